#pragma once

#include "kavrin/grid/views/GridViewPrimitiveBase.h"

namespace Kavrin {

class GridCardView;
class GridCardViewOptions;

// The primitive tree of a card view. The column header layout, always in its
// vertical form, gives each visible field one line of the card and all
// captions one shared width; the rows area places one card per record row
// in lines (GridCardRowsLayoutEngine). Every extent here is zoomed.
class GridCardViewPrimitive : public GridViewPrimitiveBase
{
    Q_OBJECT
public:
    explicit GridCardViewPrimitive(GraphicControl *viewport);
    ~GridCardViewPrimitive() override;

    GridCardView *cardView() const;
    const GridCardViewOptions *cardOptions() const;

    // Card geometry.
    int captionWidth() const;
    int valueWidth() const;
    int cardWidth() const;
    // The card of a row; an invalid row gives the card of an empty record.
    int cardHeight(const GridRow &row) const;
    // The extent of one card along a line: its width in horizontal views,
    // the height of an empty card in vertical ones.
    int cardExtentAlong() const;
    // How many cards a line holds now; never below 1.
    int cardsPerLine() const;
    int cardsPerLineCache() const { return m_cardsPerLineCache; }
    // The longer of the rows area and a full line of cards.
    int lineLength() const;
    // The columns in the order the cards show them.
    QList<GridColumnBase *> fieldOrder() const;

    void initialize(GridViewBase *view) override;
    void columnAdded(GridColumnBase *column) override;
    void columnRemoved(GridColumnBase *column) override;
    void columnCaptionChanged(GridColumnBase *column) override;
    void columnEditorChanged(GridColumnBase *column, GridColumnEditor *editor) override;
    void setBandVisible(GridColumnBase *band, bool visible) override;
    void reservedHook() override;
    int columnsWidth() const override;
    int columnsHeight() const override;
    int rowHeaderWidth() const override;
    int fixedLeftExtent() const override;
    int fixedRightExtent() const override;
    GridNativeDragObject *createCellDragObject(const QPoint &point) override;
    bool isColumnAfter(const GridColumnBase *column, const GridColumnBase *other) const override;
    // One entry per visible field, in the order the cards show the fields:
    // moving a field takes its height with it.
    void calculateAutoRowHeights(const GridRow &row, quint16 *heights) override;
    int calculateAutoHeightCellRowCount() override;
    GridDragDropObject *createDragColumnObject(GridColumnBase *column, const QPoint &point,
                                               GraphicPrimitive *source) override;
    int rowHeight(const GridRow &row, bool withGroupFooters) const override;
    int groupFooterHeight(const GridRow &row) const override;
    int newRowHeight() const override;
    QSize bestFitSize(GridColumnBase *column, int flags) override;
    // Cards are counted in lines that restart after every group row.
    int lineStart(int rowIndex, int *count) const override;
    bool isAlternateRow(const GridRow &row) const override;
    // Cards print no header: only the cards of a line that still fit are counted.
    bool printHeader(QPainter *painter, int *extent, int *column) override;
    GridRowsPrimitiveAbstract *createRowsPrimitive(GraphicPrimitive *parent) override;
    GraphicPrimitive *createFooterSummaryPrimitive(GraphicPrimitive *parent) override;
    void columnsScrollRange(int *min, int *max, int *page, int *step) override;

    void updateLayout() override;

private:
    Q_DISABLE_COPY_MOVE(GridCardViewPrimitive)
    int rowsExtentAlong() const;
    void updateCardsPerLine();
    void updateRowsMask();

    int m_cardsPerLineCache = 0;
    // The visible fields, in card order, the cached row heights were made for.
    QList<GridColumnBase *> m_heightFields;
};

} // namespace Kavrin
