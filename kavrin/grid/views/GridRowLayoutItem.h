#pragma once

#include "kavrin/grid/GridRow.h"

#include <QRect>

namespace Kavrin {

class GraphicPrimitive;
class GridColumnBase;
class GridEditorStyleOption;
class GridModelDataBinding;
class GridRowsLayoutEngine;
class GridSummaryLayoutEngine;
class GridTableCellPrimitive;
class GridViewBase;

// One recycled visible row: the primitives one row needs, bound in every
// layout pass to whichever row the engine hands it. Items are made only by
// an engine's createItem and live as long as the engine.
class GridRowLayoutItem
{
public:
    // What the item shows.
    enum Kind {
        Unbound = 0,
        NewRow = 1,
        PinnedRow = 2,
        DataRow = 3,
        GroupRow = 4,
        GroupFooter = 5
    };

    explicit GridRowLayoutItem(GridRowsLayoutEngine *engine);
    virtual ~GridRowLayoutItem();

    // Virtual operations, in the order every item kind keeps them.
    virtual bool isLineStart() const;
    virtual void createPrimitives();
    virtual void attachGroupSummary();
    virtual void addColumn(GridColumnBase *column) = 0;
    virtual void removeColumn(GridColumnBase *column) = 0;
    virtual void setDataRowVisible(bool visible);
    virtual void setGroupRowVisible(bool visible);
    virtual void setGroupFooterVisible(bool visible);
    virtual void createDataRow() = 0;
    virtual void createGroupRow() = 0;
    virtual void createGroupFooter() = 0;

    GridRowsLayoutEngine *engine() const { return m_engine; }
    GridViewBase *view() const { return m_view; }
    int kind() const { return m_kind; }
    int rowIndex() const { return m_rowIndex; }
    const GridRow &row() const { return m_row; }
    const QRect &rect() const { return m_rect; }
    void setRect(const QRect &rect) { m_rect = rect; }
    const QRect &indentRect() const { return m_indentRect; }
    bool isBound() const { return m_bound; }
    bool isRebound() const { return m_rebound; }
    double opacity() const { return m_opacity; }
    GridRowLayoutItem *nextLineItem() const { return m_nextLineItem; }

    GraphicPrimitive *rowHeaderGP() const { return m_rowHeaderGP; }
    GraphicPrimitive *dataRowGP() const { return m_dataRowGP; }
    GraphicPrimitive *groupRowGP() const { return m_groupRowGP; }
    GraphicPrimitive *groupFooterGP() const { return m_groupFooterGP; }
    GridSummaryLayoutEngine *summaryLayout() const { return m_summaryLayout; }

    // Reads the row of the index; a kind of 0 hides every primitive.
    void setRow(int rowIndex, int kind);
    void updateMask(GraphicPrimitive *primitive);
    void updateLayout();
    // Marks what the row shows for a new paint: cells for record rows.
    void updateRowContent();
    void update();
    void toggleGroupExpanded();

    bool isRecordRow() const;
    bool isGroupRow() const;
    bool isFocused() const;
    bool hasRowStyle1() const;
    bool isSelected() const;
    // The row being added, shown among the rows while the new-row line edits it.
    bool isNewRowCopy() const;
    bool isCellSelected(int column) const;
    // Fills the style option of one cell of the row; a print engine's items
    // show neither focus, hover nor selection.
    void initCellStyleOption(GridEditorStyleOption *option, GridModelDataBinding *binding, int columnIndex,
                             bool mouseOver, bool enabled, const QRect *rect, int alignment) const;
    // The column's cell in the item's data row; null when there is none.
    GridTableCellPrimitive *getCellGP(const GridColumnBase *column) const;

protected:
    void setDataRowGP(GraphicPrimitive *primitive) { m_dataRowGP = primitive; }
    void setGroupRowGP(GraphicPrimitive *primitive) { m_groupRowGP = primitive; }
    void setGroupFooterGP(GraphicPrimitive *primitive) { m_groupFooterGP = primitive; }
    void setSummaryLayout(GridSummaryLayoutEngine *layout) { m_summaryLayout = layout; }
    void setRowHeaderGP(GraphicPrimitive *primitive) { m_rowHeaderGP = primitive; }
    // The row primitive shown or hidden by the visibility operations.
    void showPrimitive(GraphicPrimitive *primitive, bool visible, bool masked);

private:
    friend class GridRowsLayoutEngine;
    Q_DISABLE_COPY_MOVE(GridRowLayoutItem)

    GridRowsLayoutEngine *m_engine;
    GridViewBase *m_view;
    int m_kind = Unbound;
    int m_rowIndex = -1;
    GridRow m_row;
    QRect m_rect;
    bool m_bound = false;
    bool m_rebound = true;
    double m_opacity = 1.0;
    GridRowLayoutItem *m_nextLineItem = nullptr;
    QRect m_indentRect;
    GraphicPrimitive *m_rowHeaderGP = nullptr;
    GraphicPrimitive *m_dataRowGP = nullptr;
    GraphicPrimitive *m_groupRowGP = nullptr;
    GraphicPrimitive *m_groupFooterGP = nullptr;
    GridSummaryLayoutEngine *m_summaryLayout = nullptr;
};

} // namespace Kavrin
