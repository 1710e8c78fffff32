/*
 * Shows and edits multi-line text, either plain or HTML. The repository holds the text settings
 * and copies them into whichever document is at hand: a temporary one for measuring and
 * converting, the editor's m_document for painting and link hits, or that of the text edit in edit
 * mode. Values come in through updateContext, which feeds the widget while editing and m_document
 * otherwise; what the user types goes back through textChanged. Painting must come before mouse
 * handling, as it records where the text begins.
 */
#include "kavrin/grid/editors/GridMemoEditor.h"
#include "kavrin/grid/editors/GridMemoTextEdit.h"

#include "kavrin/base/GridEditorStyleOption.h"
#include "kavrin/grid/GridEditorSite.h"
#include "kavrin/grid/graphics/GraphicsFunctions.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridCellMetrics.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QList>
#include <QMouseEvent>
#include <QPainter>
#include <QPair>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>

namespace Kavrin {

namespace {

// An unchanged setting is not set again: setting one relayouts the text.
template <typename T, typename Set>
void setIfDifferent(const T &current, const T &value, Set set)
{
    if (!(current == value))
        set(value);
}

} // namespace

GridMemoEditorRepository::GridMemoEditorRepository()
{
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // The defaults are empty strings rather than invalid variants, so the binding is given values
    // of the string type.
    m_defaultDisplayValue = QString();
    m_defaultEditValue = QString();
}

GridEditor *GridMemoEditorRepository::createEditor()
{
    return new GridMemoEditor();
}

void GridMemoEditorRepository::setCurrentCharFormat(const QTextCharFormat &format)
{
    // store, unlike the base's setIfChanged, tells the editors even when the value is the same;
    // the comparisons in setProperties then keep unchanged widgets from being laid out again.
    store(m_currentCharFormat, format);
}

void GridMemoEditorRepository::setAutoFormatting(QTextEdit::AutoFormatting formatting)
{
    store(m_autoFormatting, formatting);
}

void GridMemoEditorRepository::setTabChangesFocus(bool changesFocus)
{
    store(m_tabChangesFocus, changesFocus);
}

void GridMemoEditorRepository::setDocumentTitle(const QString &title)
{
    store(m_documentTitle, title);
}

void GridMemoEditorRepository::setUndoRedoEnabled(bool enabled)
{
    store(m_undoRedoEnabled, enabled);
}

void GridMemoEditorRepository::setLineWrapMode(QTextEdit::LineWrapMode mode)
{
    store(m_lineWrapMode, mode);
}

void GridMemoEditorRepository::setLineWrapColumnOrWidth(int columnOrWidth)
{
    store(m_lineWrapColumnOrWidth, columnOrWidth);
}

void GridMemoEditorRepository::setWordWrapMode(QTextOption::WrapMode mode)
{
    store(m_wordWrapMode, mode);
}

void GridMemoEditorRepository::setOverwriteMode(bool overwrite)
{
    store(m_overwriteMode, overwrite);
}

void GridMemoEditorRepository::setTabStopWidth(int width)
{
    store(m_tabStopWidth, width);
}

void GridMemoEditorRepository::setCursorWidth(int width)
{
    store(m_cursorWidth, width);
}

void GridMemoEditorRepository::setAcceptRichText(bool accept)
{
    store(m_acceptRichText, accept);
}

void GridMemoEditorRepository::setHTML(bool html)
{
    store(m_html, html);
}

void GridMemoEditorRepository::setProperties(QTextDocument *document) const
{
    QTextOption option = document->defaultTextOption();
    // Of the line wrap modes only NoWrap counts for a document, where it overrides the word wrap
    // mode; with the others the word wrap mode applies as set.
    const QTextOption::WrapMode wrap =
        m_lineWrapMode == QTextEdit::NoWrap ? QTextOption::NoWrap : m_wordWrapMode;
    // Alignment and wrap travel in one option, so both are compared first and set in a single
    // call. The option starts as the document's own, which keeps its other fields, such as the tab
    // stops.
    if (option.alignment() != alignment() || option.wrapMode() != wrap) {
        option.setAlignment(alignment());
        option.setWrapMode(wrap);
        document->setDefaultTextOption(option);
    }
    setIfDifferent(document->metaInformation(QTextDocument::DocumentTitle), m_documentTitle,
                 [document](const QString &v) { document->setMetaInformation(QTextDocument::DocumentTitle, v); });
}

void GridMemoEditorRepository::setProperties(QTextEdit *edit) const
{
    // The line wrap mode stays the edit's own: the cell decides the width.
    setIfDifferent(edit->currentCharFormat(), m_currentCharFormat,
                 [edit](const QTextCharFormat &v) { edit->setCurrentCharFormat(v); });
    setIfDifferent(edit->autoFormatting(), m_autoFormatting,
                 [edit](QTextEdit::AutoFormatting v) { edit->setAutoFormatting(v); });
    setIfDifferent(edit->tabChangesFocus(), m_tabChangesFocus, [edit](bool v) { edit->setTabChangesFocus(v); });
    setIfDifferent(edit->document()->isUndoRedoEnabled(), m_undoRedoEnabled,
                 [edit](bool v) { edit->document()->setUndoRedoEnabled(v); });
    setIfDifferent(edit->lineWrapColumnOrWidth(), m_lineWrapColumnOrWidth,
                 [edit](int v) { edit->setLineWrapColumnOrWidth(v); });
    setIfDifferent(edit->wordWrapMode(), m_wordWrapMode, [edit](QTextOption::WrapMode v) { edit->setWordWrapMode(v); });
    setIfDifferent(edit->overwriteMode(), m_overwriteMode, [edit](bool v) { edit->setOverwriteMode(v); });
    // The edit holds a fractional distance, so it is rounded before the comparison: 79.6 counts as
    // 80. QTextEdit ignores a negative distance, so the default of -1 leaves its own in force.
    setIfDifferent(int(std::lround(edit->tabStopDistance())), m_tabStopWidth,
                 [edit](int v) { edit->setTabStopDistance(v); });
    setIfDifferent(edit->cursorWidth(), m_cursorWidth, [edit](int v) { edit->setCursorWidth(v); });
    setIfDifferent(edit->acceptRichText(), m_acceptRichText, [edit](bool v) { edit->setAcceptRichText(v); });
    setProperties(edit->document());
}

void GridMemoEditorRepository::setDocumentText(QTextDocument *document, const QString &text) const
{
    if (m_html)
        document->setHtml(text);
    else
        document->setPlainText(text);
}

void GridMemoEditorRepository::layOut(QTextDocument *document, const QFont &font, const QVariant &value) const
{
    // Wrap, alignment and font are in place before the text arrives, so the text is laid out with
    // them from the start.
    setProperties(document);
    document->setDefaultFont(font);
    setDocumentText(document, value.toString());
}

QString GridMemoEditorRepository::convertToText(const QVariant &value)
{
    QFont font = QApplication::font();
    if (GridViewBase *v = view())
        font = kvr_zoomedFont(v->grid() ? v->grid()->font() : font, v->options()->zoomFactor());
    QTextDocument document;
    layOut(&document, font, value);
    // The document drops the markup, so in HTML mode a bold word comes out as the bare word. Raw
    // text parts paragraphs with the Unicode paragraph separator, not a newline: callers that
    // split on a newline find none between two paragraphs.
    return document.toRawText();
}

int GridMemoEditorRepository::heightForWidth(int width, const QFont &font, const QVariant &value)
{
    QTextDocument document;
    layOut(&document, font, value);
    // The height is known only once the width is set, as wrapping decides the number of lines.
    // With NoWrap just the breaks in the text itself count, whatever the width.
    document.setTextWidth(width);
    return int(document.size().height());
}

int GridMemoEditorRepository::widthForHeight(int height, const QFont &font, const QVariant &value)
{
    // The text measured here may come from a handler of the view, while heightForWidth lays out
    // the value itself.
    const QString text = valueToText(value);
    if (text.isEmpty())
        return -1;
    // The rectangle is zero wide, so word wrap breaks the text wherever it may, and the result is
    // about the width of the longest word, not of the longest line.
    return QFontMetrics(font).boundingRect(QRect(0, 0, 0, height), Qt::TextWordWrap, text).width();
}

GridMemoEditor::GridMemoEditor()
    : m_document(new QTextDocument(this))
{
}

GridMemoEditor::~GridMemoEditor()
{
    // The widget's parent is the site's widget, not this editor, so it would not go with the
    // editor by itself. Outside edit mode the pointer is null and the delete does nothing.
    delete m_widget;
}

QWidget *GridMemoEditor::getCellWidget()
{
    return m_widget;
}

GridMemoEditorRepository *GridMemoEditor::repository() const
{
    // The cast is unchecked: the editor must have been set up with a memo repository, as those
    // from createEditor are meant to be.
    return static_cast<GridMemoEditorRepository *>(editorRepository());
}

void GridMemoEditor::repositoryUpdated()
{
    GridEditorContextUpdate guard(this);
    GridMemoEditorRepository *repo = repository();
    // The document is refreshed even without a widget, because the closed cell is painted from it.
    repo->setProperties(m_document);
    if (!m_widget)
        return;
    GridEditorStyleOption option;
    prepareWidgetUpdate(m_widget, &option);
    repo->setProperties(m_widget);
    QTextEdit *edit = m_widget;
    setIfDiffers(edit->alignment(), option.displayAlignment, [edit](Qt::Alignment v) { edit->setAlignment(v); });
}

void GridMemoEditor::updateContext(const QVariant &value)
{
    GridEditorContextUpdate guard(this);
    // While editing only the widget takes the value; m_document keeps its earlier text until an
    // update comes outside edit mode.
    if (m_editMode)
        setValueToWidget(value);
    else
        repository()->setDocumentText(m_document, value.toString());
    GridEditorBase::updateContext(value);
}

void GridMemoEditor::setValueToWidget(const QVariant &value)
{
    if (!m_widget)
        return;
    GridEditorContextUpdate guard(this);
    writeToWidget(m_widget, [this, &value] { repository()->setDocumentText(m_widget->document(), value.toString()); });
}

void GridMemoEditor::textChanged()
{
    // In HTML mode the value becomes the complete HTML document that Qt writes, not the fragment
    // once set, so even a small edit can change the whole string.
    editingValueUpdated(QVariant(repository()->isHTML() ? m_widget->toHtml() : m_widget->toPlainText()), true);
}

void GridMemoEditor::createEditModeContext()
{
    // m_widget must be set before repositoryUpdated, which otherwise stops after the document and
    // leaves the edit with Qt's own settings.
    m_widget = new GridMemoTextEdit(site() ? site()->widget() : nullptr);
    connect(m_widget, &QTextEdit::textChanged, this, &GridMemoEditor::textChanged);
    repositoryUpdated();
}

void GridMemoEditor::destroyEditModeContext()
{
    delete m_widget;
    // A null pointer is how the other methods know that no widget is open, and it keeps the
    // destructor from deleting the widget twice.
    m_widget = nullptr;
}

void GridMemoEditor::focusInEvent(QFocusEvent *event)
{
    // Returning to the window is no new entry into the cell: selecting everything then would lose
    // the user's cursor and selection.
    if (event && event->reason() != Qt::ActiveWindowFocusReason && m_widget && editorRepository()->autoSelect())
        m_widget->selectAll();
}

void GridMemoEditor::paintEvent(QPainter &painter, const GridEditorStyleOption &option)
{
    const QPalette palette = kvr_textDocumentPalette(option.palette, option.state.testFlag(QStyle::State_Active),
                                                     option.state.testFlag(QStyle::State_Selected));

    painter.save();
    painter.setFont(option.font);
    // The painter's font is compared, not the option's, since setFont resolves it against the
    // paint device. Setting it only on a difference spares a new layout at each paint.
    if (m_document->defaultFont() != painter.font())
        m_document->setDefaultFont(painter.font());
    const QBrush ground = kvr_cellTextGround(option);
    // Lines left out end the last one shown with an ellipsis, which the
    // tool tip's full text answers.
    QPoint origin;
    setTextElided(kvr_drawTextDocumentLines(&painter, m_document, palette, option.rect, ground, &origin));
    // Only the top left corner is used later, to map the mouse into the document. Before the first
    // paint it is (0, 0) and points pass unchanged.
    m_paintedRect = QRect(origin, option.rect.bottomRight());
    painter.restore();
}

QPoint GridMemoEditor::translateMouseToTextDocument(const QPoint &point) const
{
    // With the text drawn from (24, 8), a point at (30, 20) in the cell's painting coordinates
    // becomes (6, 12) in the document.
    return point - m_paintedRect.topLeft();
}

QString GridMemoEditor::anchorAt(const QPoint &point) const
{
    return m_document->documentLayout()->anchorAt(translateMouseToTextDocument(point));
}

void GridMemoEditor::mouseClickEvent(QMouseEvent *event)
{
    const QString anchor = anchorAt(event->position().toPoint());
    if (!anchor.isEmpty() && site())
        site()->linkActivated(anchor);
}

void GridMemoEditor::mouseMoveEvent(QMouseEvent *event)
{
    if (!site())
        return;
    // The cursor is set at every move, so leaving a link brings the plain arrow back.
    if (anchorAt(event->position().toPoint()).isEmpty())
        site()->setCursor(QCursor());
    else
        site()->setCursor(QCursor(Qt::PointingHandCursor));
}

} // namespace Kavrin
