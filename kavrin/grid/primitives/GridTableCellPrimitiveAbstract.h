#pragma once

#include "kavrin/grid/graphics/EmbedGraphicPrimitive.h"

namespace Kavrin {

class GridColumnBase;
class GridEditorStyleOption;
class GridRow;
class GridRowLayoutItem;
class GridViewBase;

// What a table cell and a preview row share: the editor-painted content with
// its fade-in, and the mouse handling that turns clicks into focus changes,
// editor activation and the view's click signals.
class GridTableCellPrimitiveAbstract : public EmbedGraphicPrimitive
{
public:
    // The primitive ids of the table cell and of the preview row.
    enum { CellId = 8, PreviewRowId = 9 };

    // column is null for the preview row; item may be null outside a row.
    GridTableCellPrimitiveAbstract(GridViewBase *view, GraphicPrimitive *parent, GridRowLayoutItem *item,
                                   GridColumnBase *column);
    ~GridTableCellPrimitiveAbstract() override;

    void paintEvent(QPainter &painter) override;
    void mousePressEvent(const QPoint &point, QMouseEvent *event) override;
    void mouseReleaseEvent(const QPoint &point, QMouseEvent *event) override;
    void mouseDoubleClickEvent(const QPoint &point, QMouseEvent *event) override;

    virtual void updateData() = 0;
    virtual void initStyleOption(GridEditorStyleOption *option) = 0;
    virtual void editorMousePressEvent(const QPoint &point, QMouseEvent *event) = 0;
    virtual void editorMouseDoubleClickEvent(const QPoint &point, QMouseEvent *event) = 0;
    virtual void editorMouseReleaseEvent(const QPoint &point, QMouseEvent *event) = 0;
    virtual void paintEditor(QPainter &painter, GridEditorStyleOption *option) = 0;

    GridViewBase *view() const { return m_view; }
    GridColumnBase *column() const { return m_column; }
    GridRowLayoutItem *item() const { return m_item; }
    // The column's index, or the focused column's when the cell has none.
    int columnIndex() const;
    // The item's row; the empty row without item.
    const GridRow &gridRow() const;

    // The cell reads its data again and may fade in at its next paint.
    void setDirty();
    bool isDirty() const { return m_dirty; }

protected:
    void paintBackground(QPainter &painter, const GridEditorStyleOption &option);
    void clearDirty() { m_dirty = false; }

private:
    using EditorForward = void (GridTableCellPrimitiveAbstract::*)(const QPoint &, QMouseEvent *);
    // Focusing may have moved or replaced the primitives under the mouse:
    // the one under the event gets what the cell started.
    void forwardToPressed(QMouseEvent *event, const QPoint &point, EditorForward forward);
    bool isToggle(QMouseEvent *event) const;

    GridViewBase *m_view;
    GridColumnBase *m_column;
    GridRowLayoutItem *m_item;
    bool m_dirty = true;
    bool m_fadePending = false;
    bool m_fadeAllowed = true;
};

// The primitive as a table cell or preview row, else null.
GridTableCellPrimitiveAbstract *kvr_cellOrPreviewGPCast(GraphicPrimitive *primitive);

} // namespace Kavrin
