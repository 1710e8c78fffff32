#include "kavrin/grid/editors/GridProgressEditor.h"

#include "kavrin/base/GridEditorStyleOption.h"
#include "kavrin/grid/GridEditorSite.h"
#include "kavrin/grid/editors/GridProgressBar.h"

#include <QPainter>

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

void GridProgressEditor::followCellPalette(QWidget *bar, const GridEditorStyleOption &option)
{
    // The label beside the bar stands on the cell's ground, so it takes the
    // cell's text colour: the highlighted one in a selected cell.
    QPalette palette = option.palette;
    const QPalette::ColorRole role =
        option.state.testFlag(QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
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
