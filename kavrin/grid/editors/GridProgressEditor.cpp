#include "kavrin/grid/editors/GridProgressEditor.h"

#include "kavrin/base/GridEditorStyleOption.h"
#include "kavrin/grid/GridEditorSite.h"
#include "kavrin/grid/editors/GridProgressBar.h"

#include <QPainter>
#include <QProgressBar>
#include <QStyle>
#include <QStyleOptionProgressBar>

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
