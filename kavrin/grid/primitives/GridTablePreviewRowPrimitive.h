#pragma once

#include "kavrin/grid/primitives/GridShadeButtonPrimitive.h"
#include "kavrin/grid/primitives/GridTableCellPrimitiveAbstract.h"

#include <QPointer>
#include <QRect>

class QTextDocument;

namespace Kavrin {

class GridPreviewExpandButtonPrimitive;

// The strip under a record's cells (beside them in vertical views) that shows
// the record's preview: rich text from the controller's preview binding, or a
// widget an application hands over through the view's previewRowChanged.
//
// Ownership: a widget put into the signal's arguments belongs to the grid
// from then on; the grid deletes it when a later emission replaces it or the
// row goes. A widget the application deletes itself is simply forgotten.
class GridTablePreviewRowPrimitive : public GridTableCellPrimitiveAbstract
{
public:
    GridTablePreviewRowPrimitive(GridViewBase *view, GraphicPrimitive *parent, GridRowLayoutItem *item);
    ~GridTablePreviewRowPrimitive() override;

    GridPreviewExpandButtonPrimitive *expandButton() const { return m_expandButton; }
    QTextDocument *document() const { return m_document; }
    // The text area of the last paint, before its 3-pixel inset.
    const QRect &textRect() const { return m_textRect; }
    // Whether the text did not fit its room at the last paint and ends in an ellipsis.
    bool isTextElided() const { return m_textElided; }
    // The anchor under a point of the preview, empty when none.
    QString anchorAt(const QPoint &point) const;
    // The least an open preview takes across its strip: one whole line of
    // text at the view's zoom, its insets, and the expand tab below it.
    static int minimumOpenSize(const GridViewBase *view);

    // Places the expand button and sets the margins of an embedded widget.
    void updateLayout() override;
    void mouseMoveEvent(const QPoint &point, QMouseEvent *event) override;
    // A preview cut short at the last paint shows all of it in a tool tip.
    void toolTipEvent(const QPoint &point, QHelpEvent *event) override;

    void updateData() override;
    void initStyleOption(GridEditorStyleOption *option) override;
    void editorMousePressEvent(const QPoint &point, QMouseEvent *event) override;
    void editorMouseDoubleClickEvent(const QPoint &point, QMouseEvent *event) override;
    // A left click on a link tells the view; unhandled, the release goes on.
    void editorMouseReleaseEvent(const QPoint &point, QMouseEvent *event) override;
    void paintEditor(QPainter &painter, GridEditorStyleOption *option) override;

private:
    QRect documentRect() const;

    GridPreviewExpandButtonPrimitive *m_expandButton;
    QTextDocument *m_document;
    // What the document was given, as rich or plain text.
    QString m_source;
    QRect m_textRect;
    bool m_textElided = false;
    // The widget last given by previewRowChanged; the application may delete it.
    QPointer<QWidget> m_previewWidget;
};

// The button that expands and collapses a preview: a labelled tab at the
// strip's end (style 1) or a small icon at the end of the row's first cell
// (style 2).
class GridPreviewExpandButtonPrimitive : public GridShadeButtonPrimitive
{
public:
    GridPreviewExpandButtonPrimitive(GraphicPrimitive *parent, GridTablePreviewRowPrimitive *previewRow);
    ~GridPreviewExpandButtonPrimitive() override;

    GridTablePreviewRowPrimitive *previewRow() const { return m_previewRow; }
    // The side of the expand icon that sits in a record's first cell.
    static int iconSide(const GridViewBase *view);

    void paintTexture(QPainter *painter, const QColor &color, const QRect &rect) override;
    QPalette palette() const override;
    QSize sizeHint() const override;
    void paintEvent(QPainter &painter) override;
    void mouseReleaseEvent(const QPoint &point, QMouseEvent *event) override;

private:
    int expandStyle() const;
    // The lightest and darkest lines of the tab's ground as they show
    // through the glass, for a state's colour; kept until it changes.
    void labelGround(const QColor &color);

    GridTablePreviewRowPrimitive *m_previewRow;
    QColor m_stateColor;
    QColor m_groundKey;
    QSize m_groundSize;
    QColor m_groundLightest;
    QColor m_groundDarkest;
};

} // namespace Kavrin
