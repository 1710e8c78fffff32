#include "kavrin/grid/editors/GridProgressEditor.h"

#include "kavrin/base/ColorHelpers.h"
#include "kavrin/base/GridEditorStyleOption.h"
#include "kavrin/grid/GridEditorSite.h"
#include "kavrin/grid/editors/GridProgressBar.h"
#include "kavrin/styles/StyleHelper.h"

#include <QPainter>
#include <QProgressBar>
#include <QStyle>
#include <QStyleOptionProgressBar>

#include <algorithm>
#include <cmath>

namespace Kavrin {

GridProgressEditorRepository::GridProgressEditorRepository()
{
    m_maximum = 100.0;
    m_defaultDisplayValue = QVariant(0.0);
    m_defaultEditValue = QVariant(0.0);
}

GridEditor *GridProgressEditorRepository::createEditor()
{
    return new GridProgressEditor();
}

void GridProgressEditorRepository::setTextVisible(bool visible)
{
    m_textVisible = visible;
    changed();
}

void GridProgressEditorRepository::setDialEdit(bool dialEdit)
{
    m_dialEdit = dialEdit;
    changed();
}

GridProgressEditor::GridProgressEditor() = default;

GridProgressEditor::~GridProgressEditor()
{
    delete m_widget;
}

GridProgressEditorRepository *GridProgressEditor::repository() const
{
    return static_cast<GridProgressEditorRepository *>(editorRepository());
}

void GridProgressEditor::ensureWidget()
{
    if (m_widget)
        return;
    m_widget = new GridProgressBar(site() ? site()->widget() : nullptr);
    // The cell shows every new value at once, without the style's transition.
    m_widget->setProperty("_q_no_animation", true);
    connect(m_widget, &GridProgressBar::valueChanged, this, &GridProgressEditor::valueChanged);
    repositoryUpdated();
    setValueToWidget(getContextValue());
}

QWidget *GridProgressEditor::getCellWidget()
{
    ensureWidget();
    return m_widget;
}

void GridProgressEditor::setEditMode(bool editMode)
{
    m_editMode = editMode;
    ensureWidget();
    GridProgressBar::EditFieldKind kind = GridProgressBar::NoEditField;
    if (editMode)
        kind = repository()->isDialEdit() ? GridProgressBar::DialEditField : GridProgressBar::SpinEditField;
    m_widget->setEditFieldKind(kind);
}

void GridProgressEditor::repositoryUpdated()
{
    if (!m_widget)
        return;
    GridEditorContextUpdate guard(this);
    GridEditorStyleOption option;
    prepareWidgetUpdate(m_widget, &option);
    GridProgressEditorRepository *repo = repository();
    GridProgressBar *bar = m_widget;
    // Half away from zero, as every grid rounding.
    setIfDiffers(bar->maximum(), int(std::lround(repo->maximum())), [bar](int v) { bar->setMaximum(v); });
    setIfDiffers(bar->minimum(), int(std::lround(repo->minimum())), [bar](int v) { bar->setMinimum(v); });
    setIfDiffers(bar->isTextVisible(), repo->isTextVisible(), [bar](bool v) { bar->setTextVisible(v); });
    setIfDiffers(bar->singleStep(), repo->singleStep(), [bar](double v) { bar->setSingleStep(v); });
    setIfDiffers(bar->wrapping(), repo->wrapping(), [bar](bool v) { bar->setWrapping(v); });
}

void GridProgressEditor::updateContext(const QVariant &value)
{
    GridEditorContextUpdate guard(this);
    setValueToWidget(value);
    GridEditorBase::updateContext(value);
}

void GridProgressEditor::setValueToWidget(const QVariant &value)
{
    if (!m_widget)
        return;
    GridEditorContextUpdate guard(this);
    const int number = value.toInt();
    if (number != m_widget->value())
        writeToWidget(m_widget, [this, number] { m_widget->setValue(m_widget->bound(number)); });
}

void GridProgressEditor::valueChanged(int value)
{
    editingValueUpdated(QVariant(value), true);
}

void GridProgressEditor::paintEvent(QPainter &painter, const GridEditorStyleOption &option)
{
    ensureWidget();
    followCellPalette(m_widget, option);
    paintCellWidget(painter, option, m_widget);
}

namespace {

// Whether the style puts the label beside the bar, on the cell's ground,
// rather than over the groove.
bool labelBesideBar(const QProgressBar *bar)
{
    QStyleOptionProgressBar option;
    option.initFrom(bar);
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.progress = bar->value();
    option.text = bar->text();
    option.textVisible = bar->isTextVisible();
    option.textAlignment = bar->alignment();
    option.invertedAppearance = bar->invertedAppearance();
    if (bar->orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    const QRect groove = bar->style()->subElementRect(QStyle::SE_ProgressBarGroove, &option, bar);
    const QRect label = bar->style()->subElementRect(QStyle::SE_ProgressBarLabel, &option, bar);
    return !groove.contains(label.center());
}

// The done part on a selected row: the highlight, which is the selection's
// own colour, vanished there (1.0:1 in the family looks). It leans, hue
// kept, dark or light until it stands out on the selection and on either
// ground the style may give its groove.
QColor fillOnSelection(const QPalette &palette, QPalette::ColorGroup group)
{
    const QColor selection = palette.color(group, QPalette::Highlight);
    const QList<QColor> grounds = {selection, palette.color(group, QPalette::Base),
                                   palette.color(group, QPalette::Window)};
    const auto weakest = [&grounds](const QColor &color) {
        double ratio = 21.0;
        for (const QColor &ground : grounds)
            ratio = std::min(ratio, StyleHelper::contrastRatio(color, ground));
        return ratio;
    };
    const QColor groove = palette.color(group, QPalette::Base);
    const QColor far = StyleHelper::farthestFrom(groove);
    QColor best = selection;
    for (const QColor &end : {far, far == QColor(Qt::white) ? QColor(Qt::black) : QColor(Qt::white)}) {
        const bool light = end == QColor(Qt::white);
        const QColor tint = QColor::fromHslF(selection.hslHueF(), selection.hslSaturationF(), light ? 0.92f : 0.08f);
        for (const QColor &target : {tint, end}) {
            for (int step = 1; step <= 20; ++step) {
                const QColor fill = kvr_mixColors(selection, target, step / 20.0);
                if (weakest(fill) >= 3.0)
                    return fill;
                if (weakest(fill) > weakest(best))
                    best = fill;
            }
        }
    }
    return best;
}

} // namespace

void GridProgressEditor::followCellPalette(QWidget *bar, const GridEditorStyleOption &option)
{
    // The label beside the bar stands on the cell's ground, so it takes the
    // cell's text colour: the highlighted one in a selected cell. A label
    // over the groove keeps the text colour, as the groove is no selection.
    QPalette palette = option.palette;
    const auto *progress = qobject_cast<const QProgressBar *>(bar);
    const bool beside = !progress || labelBesideBar(progress);
    const QPalette::ColorRole role =
        option.state.testFlag(QStyle::State_Selected) && beside ? QPalette::HighlightedText : QPalette::Text;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor text = palette.color(group, role);
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::WindowText, text);
    }
    if (option.state.testFlag(QStyle::State_Selected)) {
        // The style takes the enabled highlight for the done part.
        // A label over it reads there: a light fill in a dark look takes dark text.
        const QColor fill = fillOnSelection(option.palette, option.palette.currentColorGroup());
        const QColor label = StyleHelper::colorStandingOutOn(
            option.palette.color(QPalette::HighlightedText), fill, StyleHelper::TextReadable);
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            palette.setColor(group, QPalette::Highlight, fill);
            palette.setColor(group, QPalette::HighlightedText, label);
        }
    }
    if (bar->palette() != palette)
        bar->setPalette(palette);
}

void GridProgressEditor::createEditModeContext()
{
    ensureWidget();
}

void GridProgressEditor::destroyEditModeContext()
{
}

} // namespace Kavrin
