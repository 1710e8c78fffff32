#pragma once

#include "kavrin/grid/GridGlobal.h"
#include "kavrin/grid/primitives/GridColumnPrimitiveBase.h"

#include <QRect>

class QTextDocument;
class QWidget;

namespace Kavrin {

class GridCheckBoxPrimitive;
class GridColumnBase;
class GridColumnEditorPrimitive;
class GridTableColumnFilterButton;
class GridTableColumnMenuButton;
class GridViewBase;

// The header of one column: its caption (plain, or rich text from the
// column's HTML caption), the sort indicator, and up to four children: the
// column menu button at the top-left corner, a check box after it, the
// filter button at the right edge and, while the column has a column editor,
// the editor's widget over the text area. Header panels create it; the
// column's caption, options and clicks come from the column.
class GridColumnPrimitive : public GridColumnPrimitiveBase
{
public:
    // The primitive id every column header carries.
    static constexpr int PrimitiveId = 4;

    GridColumnPrimitive(GraphicPrimitive *parent, GridColumnBase *column);
    ~GridColumnPrimitive() override;

    GridColumnBase *column() const { return m_column; }
    GridViewBase *view() const;

    // Embeds the widget of the column's column editor; nothing without one.
    // The header then owns the widget: see GridColumnEditor.
    void createEditorPrimitive();
    void destroyEditorPrimitive();
    // Follows the column's HTML caption: a document while the caption is
    // visible and the HTML is not empty, none otherwise.
    void updateCaption();
    QTextDocument *captionDocument() const { return m_captionDocument; }
    // Where the caption document was drawn last; null when none was.
    const QRect &captionRect() const { return m_captionRect; }
    void setCaptionRect(const QRect &rect) { m_captionRect = rect; }
    GridTableColumnFilterButton *filterButton() const { return m_filterButton; }
    GridTableColumnMenuButton *menuButton() const { return m_menuButton; }
    GridCheckBoxPrimitive *checkBox() const { return m_checkBox; }
    // The width and height the column needs for what the flags measure.
    QSize bestFitSize(BestFitMode flags);
    // The anchor of the caption document under a point, empty when none.
    QString anchorAt(const QPoint &point) const;

    // Virtual operations, in the order every header keeps them.
    virtual GridColumnEditorPrimitive *editorPrimitive() const { return m_editorPrimitive; }
    virtual void click(QMouseEvent *event);
    // 1 left half, 2 right half, 3 top fifth, 4 bottom fifth, 0 outside.
    virtual int getMovePosition(const QPoint &point, bool allowVertical);
    virtual bool isCheckBoxVisible() const;
    virtual bool isMenuButtonVisible() const;
    virtual bool isFilterButtonVisible() const;

    void initStyleOption(QStyleOptionHeader &option) const override;
    void paintBackground(QPainter *painter, const QStyleOptionHeader &option) override;
    void paintForeground(QPainter *painter, const QStyleOptionHeader &option) override;

    void updateLayout() override;
    QSize sizeHint() const override;
    void mouseMoveEvent(const QPoint &point, QMouseEvent *event) override;
    void mousePressEvent(const QPoint &point, QMouseEvent *event) override;
    void mouseReleaseEvent(const QPoint &point, QMouseEvent *event) override;
    void mouseDoubleClickEvent(const QPoint &point, QMouseEvent *event) override;
    void mouseOverEvent(const QPoint &point) override;
    void mouseOutEvent() override;
    DropResult checkDragDropEvent(const QPoint &point, GridDragDropObject *object) override;
    void toolTipEvent(const QPoint &point, QHelpEvent *event) override;
    GridDragDropObject *createDragDropObject(const QPoint &point) override;

protected:
    double backgroundZoom() const override;
    QColor backgroundFill() const override;
    // The grid widget the header is drawn for.
    QWidget *gridWidget() const;
    double zoomFactor() const;
    // The link cursor over the caption document, else the default one.
    void updateLinkCursor(const QPoint &point);

private:
    Q_DISABLE_COPY_MOVE(GridColumnPrimitive)
    GridColumnEditorPrimitive *m_editorPrimitive = nullptr;
    GridTableColumnFilterButton *m_filterButton = nullptr;
    GridTableColumnMenuButton *m_menuButton = nullptr;
    GridCheckBoxPrimitive *m_checkBox = nullptr;
    GridColumnBase *m_column;
    QTextDocument *m_captionDocument = nullptr;
    QRect m_captionRect;
};

// Paints a header background: with a primitive the style's header section,
// without one (tab columns) a tool box tab; then the background colour,
// unless it is transparent.
void kvr_paintColumnHeaderBackground(QWidget *widget, GridColumnPrimitive *primitive, QPainter *painter,
                                     const QStyleOptionHeader &option, const QColor &background);
// Paints a header label: the sort indicator, then the text (rotated for
// vertical headers), or with paintEditor the header's column editor.
void kvr_paintColumnHeader(QWidget *widget, GridColumnPrimitive *primitive, QPainter *painter,
                           QStyleOptionHeader &option, Qt::TextElideMode elideMode, bool paintEditor,
                           int leftIndent, int rightIndent, double zoomFactor);
bool kvr_isFilterButtonVisible(QObject *column);
// The primitive as a column header, or null when it is none.
GridColumnPrimitive *kvr_columnGPCast(GraphicPrimitive *primitive);

} // namespace Kavrin
