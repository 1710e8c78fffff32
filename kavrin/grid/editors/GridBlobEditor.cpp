/*
 * Edits long text in a combo field, while a cell that is not being edited shows just an icon. The
 * field lives from createEditModeContext to destroyEditModeContext, and a null m_widget means that
 * none is open. Settings reach it through repositoryUpdated and values through setValueToWidget;
 * what the user types comes back through textChanged.
 */
#include "kavrin/grid/editors/GridBlobEditor.h"

#include "kavrin/base/GridEditorStyleOption.h"
#include "kavrin/grid/GridEditorSite.h"
#include "kavrin/grid/editors/EditorPopup.h"
#include "kavrin/grid/editors/GridPixmapHelpers.h"
#include "kavrin/grid/editors/TextComboBox.h"

#include <QFocusEvent>
#include <QTextEdit>

namespace Kavrin {

GridBlobEditorRepository::GridBlobEditorRepository()
{
    setIcon(kvr_keyedIcon(QStringLiteral(":res/Grid/combobox_text_icon.png")));
    m_defaultDisplayValue = QByteArray();
    m_defaultEditValue = QByteArray();
}

GridEditor *GridBlobEditorRepository::createEditor()
{
    return new GridBlobEditor();
}

GridBlobEditor::GridBlobEditor() = default;

GridBlobEditor::~GridBlobEditor()
{
    delete m_widget;
}

QWidget *GridBlobEditor::getCellWidget()
{
    return m_widget;
}

GridBlobEditorRepository *GridBlobEditor::repository() const
{
    // The cast is unchecked, so this editor must be paired with a GridBlobEditorRepository or a
    // class derived from it.
    return static_cast<GridBlobEditorRepository *>(editorRepository());
}

void GridBlobEditor::repositoryUpdated()
{
    if (!m_widget)
        return;
    GridEditorContextUpdate guard(this);
    GridBlobEditorRepository *repo = repository();
    // In the open field the glyph takes the field's text colour, as it does
    // in the cell: drawn as it is it was dark on the dark themes' field.
    m_widget->setIcon(kvr_penGlyphIcon(repo->icon()));
    GridEditorStyleOption option;
    prepareWidgetUpdate(m_widget, &option);
    QTextEdit *edit = m_widget->textEdit();
    setIfDiffers(edit->alignment(), option.displayAlignment, [edit](Qt::Alignment v) { edit->setAlignment(v); });
    TextComboBox *box = m_widget;
    setIfDiffers(box->isHTML(), repo->isHTML(), [box](bool v) { box->setHTML(v); });
    repo->setProperties(edit);
}

void GridBlobEditor::setValueToWidget(const QVariant &value)
{
    if (!m_widget)
        return;
    GridEditorContextUpdate guard(this);
    writeToWidget(m_widget, [this, &value] { m_widget->setText(repository()->valueToText(value)); });
}

void GridBlobEditor::updateContext(const QVariant &value)
{
    GridEditorContextUpdate guard(this);
    // Outside edit mode the value goes to the base class alone.
    if (m_editMode)
        setValueToWidget(value);
    GridEditorBase::updateContext(value);
}

void GridBlobEditor::textChanged()
{
    // Text whatever the column holds: bytes would lose the text's encoding.
    editingValueUpdated(QVariant(m_widget->text()), true);
}

void GridBlobEditor::createEditModeContext()
{
    m_widget = new TextComboBox(site() ? site()->widget() : nullptr);
    m_widget->setPopupButtons(EditorPopup::OkButton | EditorPopup::CancelButton);
    connect(m_widget, &TextComboBox::dataChanged, this, &GridBlobEditor::textChanged);
    // Comes after the field is created, since it returns at once while m_widget is null.
    repositoryUpdated();
}

void GridBlobEditor::destroyEditModeContext()
{
    delete m_widget;
    // The other methods test this pointer, and getCellWidget hands it out, so it must not keep the
    // deleted field's address.
    m_widget = nullptr;
}

void GridBlobEditor::focusInEvent(QFocusEvent *event)
{
    // When the window merely becomes active again, the selection the user had made must survive,
    // so everything is selected only for other focus reasons.
    if (event && event->reason() != Qt::ActiveWindowFocusReason && m_widget && editorRepository()->autoSelect())
        m_widget->textEdit()->selectAll();
}

void GridBlobEditor::paintEvent(QPainter &painter, const GridEditorStyleOption &option)
{
    // There is no case for an inactive window: an enabled cell keeps its active colours there.
    const QPalette::ColorGroup group =
        option.state.testFlag(QStyle::State_Enabled) ? QPalette::Active : QPalette::Disabled;
    const QPalette::ColorRole role =
        option.state.testFlag(QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
    kvr_paintKindGlyph(painter, editorRepository()->icon(), option.rect, option.palette.color(group, role));
}

} // namespace Kavrin
