/*
 * Draws an icon in the cell in place of its picture and opens a combo box on the picture for
 * editing. A value handed to updateContext in edit mode is turned into a pixmap for the combo box;
 * a change made there comes back through pictureChanged, which converts the pixmap to the type of
 * the column's default edit value and passes it to the base editor. The combo box lives from
 * createEditModeContext to destroyEditModeContext, and m_widget is null outside that span.
 */
#include "kavrin/grid/editors/GridPictureComboBoxEditor.h"

#include "kavrin/base/GridEditorStyleOption.h"
#include "kavrin/grid/GridEditorSite.h"
#include "kavrin/grid/editors/EditorPopup.h"
#include "kavrin/grid/editors/GridPictureEditor.h"
#include "kavrin/grid/editors/GridPixmapHelpers.h"
#include "kavrin/grid/editors/PictureComboBox.h"
#include "kavrin/grid/views/GridPixmapConversion.h"
#include "kavrin/grid/views/GridViewBase.h"

namespace Kavrin {

GridPictureComboBoxEditorRepository::GridPictureComboBoxEditorRepository()
{
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    setIcon(kvr_keyedIcon(QStringLiteral(":res/Grid/combobox_image_icon.png")));
    // The byte array type matters more than the empty picture: kvr_editedPictureValue posts an
    // edited picture in the type of the default edit value.
    m_defaultDisplayValue = kvr_pixmap_to_variant(QMetaType::QByteArray, QPixmap());
    m_defaultEditValue = m_defaultDisplayValue;
}

GridEditor *GridPictureComboBoxEditorRepository::createEditor()
{
    return new GridPictureComboBoxEditor();
}

void GridPictureComboBoxEditorRepository::setTransformMode(Qt::TransformationMode mode)
{
    m_transformMode = mode;
    changed();
}

void GridPictureComboBoxEditorRepository::setAspectRatioMode(Qt::AspectRatioMode mode)
{
    m_aspectRatioMode = mode;
    changed();
}

void GridPictureComboBoxEditorRepository::hidePictureEditor()
{
    if (GridViewBase *v = view())
        v->closeEditor();
}

GridPictureComboBoxEditor::GridPictureComboBoxEditor() = default;

GridPictureComboBoxEditor::~GridPictureComboBoxEditor()
{
    delete m_widget;
}

QWidget *GridPictureComboBoxEditor::getCellWidget()
{
    return m_widget;
}

void GridPictureComboBoxEditor::repositoryUpdated()
{
    if (!m_widget)
        return;
    GridEditorContextUpdate guard(this);
    m_widget->setIcon(editorRepository()->icon());
    m_widget->setAttribute(Qt::WA_NoSystemBackground, editorRepository()->transparentBackground());
}

void GridPictureComboBoxEditor::setValueToWidget(const QVariant &value)
{
    if (!m_widget)
        return;
    GridEditorContextUpdate guard(this);
    writeToWidget(m_widget, [this, &value] { m_widget->setPixmap(kvr_variant_to_pixmap(value)); });
}

void GridPictureComboBoxEditor::updateContext(const QVariant &value)
{
    GridEditorContextUpdate guard(this);
    if (m_editMode)
        setValueToWidget(value);
    GridEditorBase::updateContext(value);
}

void GridPictureComboBoxEditor::pictureChanged()
{
    editingValueUpdated(kvr_editedPictureValue(editorRepository(), m_widget->pixmap()), true);
}

void GridPictureComboBoxEditor::createEditModeContext()
{
    m_widget = new Kavrin::PictureComboBox(site() ? site()->widget() : nullptr);
    m_widget->setPopupButtons(EditorPopup::OkButton | EditorPopup::CancelButton);
    connect(m_widget, &Kavrin::PictureComboBox::dataChanged, this, &GridPictureComboBoxEditor::pictureChanged);
    // Has to follow the creation, since repositoryUpdated returns early without a widget; it gives
    // the new one its icon and background attribute.
    repositoryUpdated();
}

void GridPictureComboBoxEditor::destroyEditModeContext()
{
    delete m_widget;
    // The destructor deletes m_widget too, so the pointer must not outlive the widget.
    m_widget = nullptr;
}

void GridPictureComboBoxEditor::paintEvent(QPainter &painter, const GridEditorStyleOption &option)
{
    kvr_paintKindIcon(painter, editorRepository()->icon(), option.rect,
                      option.state.testFlag(QStyle::State_Enabled));
}

} // namespace Kavrin
