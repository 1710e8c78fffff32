/*
 * Shows and edits a cell's colour with a single button widget that is kept in and out of edit
 * mode. The button is made when first needed, by a request for the cell widget, a paint or the
 * start of editing. From then on cell values travel through setValueToWidget to the button's
 * brush, and a colour the user picks travels through colorChanged to the base class as the new
 * editing value.
 */
#include "kavrin/grid/editors/GridColorEditor.h"

#include "kavrin/base/GridEditorStyleOption.h"
#include "kavrin/grid/GridEditorSite.h"
#include "kavrin/widgets/ColorPickerButton.h"

#include <QBrush>

namespace Kavrin {

GridColorEditorRepository::GridColorEditorRepository()
{
    m_defaultDisplayValue = QVariant(QColor(Qt::white));
    m_defaultEditValue = QVariant(QColor(Qt::white));
    setEditorActivationPolicy(GridEditor::ActivationPolicy(GridEditor::AllActivationReasons));
}

GridEditor *GridColorEditorRepository::createEditor()
{
    return new GridColorEditor();
}

QString GridColorEditorRepository::convertToText(const QVariant &value)
{
    // The alpha channel is dropped: a half-transparent red, #80ff0000, reads #ff0000.
    return value.value<QColor>().name(QColor::HexRgb);
}

GridColorEditor::GridColorEditor() = default;

GridColorEditor::~GridColorEditor()
{
    delete m_widget;
}

void GridColorEditor::ensureWidget()
{
    if (m_widget)
        return;
    // The pointer must be set before the two calls below, since both return at once while it is
    // null. They give the new button its style and the cell's present value.
    m_widget = new ColorPickerButton(QColor(), site() ? site()->widget() : nullptr);
    connect(m_widget, &ColorPickerButton::colorSelected, this, &GridColorEditor::colorChanged);
    repositoryUpdated();
    setValueToWidget(getContextValue());
}

QWidget *GridColorEditor::getCellWidget()
{
    ensureWidget();
    return m_widget;
}

void GridColorEditor::setEditMode(bool editMode)
{
    // Recording the flag is enough, because the button serves both modes.
    m_editMode = editMode;
}

void GridColorEditor::repositoryUpdated()
{
    if (!m_widget)
        return;
    GridEditorContextUpdate guard(this);
    GridEditorStyleOption option;
    prepareWidgetUpdate(m_widget, &option);
}

void GridColorEditor::updateContext(const QVariant &value)
{
    GridEditorContextUpdate guard(this);
    setValueToWidget(value);
    GridEditorBase::updateContext(value);
}

void GridColorEditor::setValueToWidget(const QVariant &value)
{
    if (!m_widget)
        return;
    GridEditorContextUpdate guard(this);
    QBrush brush;
    // Solid: a colour on an empty brush would leave the swatch unpainted.
    if (value.typeId() == QMetaType::QColor)
        brush = QBrush(value.value<QColor>());
    else if (value.canConvert<QBrush>())
        brush = value.value<QBrush>();
    // A value that is neither a colour nor convertible to a brush leaves the brush empty, which
    // clears the swatch. An equal brush is not written again.
    if (brush != m_widget->brush())
        writeToWidget(m_widget, [this, &brush] { m_widget->setBrush(brush); });
}

void GridColorEditor::colorChanged(const QColor &color)
{
    editingValueUpdated(QVariant(color), true);
}

void GridColorEditor::paintEvent(QPainter &painter, const GridEditorStyleOption &option)
{
    ensureWidget();
    paintCellWidget(painter, option, m_widget);
}

void GridColorEditor::createEditModeContext()
{
    ensureWidget();
}

// Left empty on purpose of the design: the cell goes on showing the button after editing, and the
// destructor deletes it.
void GridColorEditor::destroyEditModeContext()
{
}

} // namespace Kavrin
