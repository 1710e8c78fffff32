#pragma once

#include "kavrin/grid/editors/GridEditorBase.h"
#include "kavrin/grid/editors/GridEditorRepository.h"

#include <QRect>
#include <QTextCharFormat>
#include <QTextEdit>
#include <QTextOption>

class QTextDocument;

namespace Kavrin {

// Multi-line text, plain or HTML. The text settings serve both the cell's
// own document and the text edit of edit mode.
class GridMemoEditorRepository : public GridEditorRepository
{
    Q_OBJECT
public:
    GridMemoEditorRepository();

    GridEditor *createEditor() override;
    int widthForHeight(int height, const QFont &font, const QVariant &value) override;
    int heightForWidth(int width, const QFont &font, const QVariant &value) override;

    const QTextCharFormat &currentCharFormat() const { return m_currentCharFormat; }
    void setCurrentCharFormat(const QTextCharFormat &format);
    QTextEdit::AutoFormatting autoFormatting() const { return m_autoFormatting; }
    void setAutoFormatting(QTextEdit::AutoFormatting formatting);
    bool tabChangesFocus() const { return m_tabChangesFocus; }
    void setTabChangesFocus(bool changesFocus);
    const QString &documentTitle() const { return m_documentTitle; }
    void setDocumentTitle(const QString &title);
    bool isUndoRedoEnabled() const { return m_undoRedoEnabled; }
    void setUndoRedoEnabled(bool enabled);
    QTextEdit::LineWrapMode lineWrapMode() const { return m_lineWrapMode; }
    void setLineWrapMode(QTextEdit::LineWrapMode mode);
    int lineWrapColumnOrWidth() const { return m_lineWrapColumnOrWidth; }
    void setLineWrapColumnOrWidth(int columnOrWidth);
    QTextOption::WrapMode wordWrapMode() const { return m_wordWrapMode; }
    void setWordWrapMode(QTextOption::WrapMode mode);
    bool overwriteMode() const { return m_overwriteMode; }
    void setOverwriteMode(bool overwrite);
    int tabStopWidth() const { return m_tabStopWidth; }
    void setTabStopWidth(int width);
    int cursorWidth() const { return m_cursorWidth; }
    void setCursorWidth(int width);
    bool acceptRichText() const { return m_acceptRichText; }
    void setAcceptRichText(bool accept);
    bool isHTML() const { return m_html; }
    void setHTML(bool html);

protected:
    QString convertToText(const QVariant &value) override;
    // Copy the text settings into a document or a text edit; only what
    // differs is set, so an unchanged widget keeps its layout.
    void setProperties(QTextDocument *document) const;
    void setProperties(QTextEdit *edit) const;
    // Gives text to document as HTML or as plain text, as configured.
    void setDocumentText(QTextDocument *document, const QString &text) const;
    // A document holding value's text laid out with font.
    void layOut(QTextDocument *document, const QFont &font, const QVariant &value) const;

private:
    friend class GridMemoEditor;
    friend class GridBlobEditor;

    template <typename T>
    void store(T &field, const T &value)
    {
        field = value;
        changed();
    }

    QTextCharFormat m_currentCharFormat;
    QTextEdit::AutoFormatting m_autoFormatting = QTextEdit::AutoNone;
    bool m_tabChangesFocus = false;
    QString m_documentTitle;
    bool m_undoRedoEnabled = true;
    QTextEdit::LineWrapMode m_lineWrapMode = QTextEdit::WidgetWidth;
    int m_lineWrapColumnOrWidth = 0;
    QTextOption::WrapMode m_wordWrapMode = QTextOption::WrapAtWordBoundaryOrAnywhere;
    bool m_overwriteMode = false;
    int m_tabStopWidth = -1;
    int m_cursorWidth = 1;
    bool m_acceptRichText = true;
    bool m_html = false;
};

// Outside edit mode the cell lays its text out in a document of its own,
// so anchors in it can be clicked without opening the editor.
class GridMemoEditor : public GridEditorBase
{
    Q_OBJECT
public:
    GridMemoEditor();
    ~GridMemoEditor() override;

    QWidget *getCellWidget() override;
    void repositoryUpdated() override;
    void updateContext(const QVariant &value) override;
    void paintEvent(QPainter &painter, const GridEditorStyleOption &option) override;
    void mouseClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

    QTextDocument *document() const { return m_document; }

protected:
    void createEditModeContext() override;
    void destroyEditModeContext() override;
    void setValueToWidget(const QVariant &value) override;

private Q_SLOTS:
    void textChanged();

private:
    GridMemoEditorRepository *repository() const;
    QString anchorAt(const QPoint &point) const;
    QPoint translateMouseToTextDocument(const QPoint &point) const;

    QTextEdit *m_widget = nullptr;
    QTextDocument *m_document;
    QRect m_paintedRect;
};

} // namespace Kavrin
