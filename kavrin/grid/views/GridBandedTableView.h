#pragma once

#include "kavrin/grid/views/GridTableView.h"

#include <QList>

namespace Kavrin {

class GridBandedTableColumn;
class GridBandedTableHeaderPanelPrimitive;
class GridBandedTableViewOptions;
class GridColumnHeaderLayout;
class GridTableBand;

// A table view whose column header is a tree: bands hold further bands or
// columns, and inside a bottom band columns stand in rows, each spanning one
// or more of them. Every record is drawn as a block of the same shape.
// Fixing works on whole top bands.
//
// The tree itself lives in the header layout; the view keeps the flat list
// of its bands, whose positions are the bands' indexes.
class GridBandedTableView : public GridTableView
{
    Q_OBJECT
public:
    ~GridBandedTableView() override;

    static GridBandedTableView *create(GridBase *grid);

    GridBandedTableViewOptions *bandedOptions() const { return m_bandedOptions; }
    GridBandedTableHeaderPanelPrimitive *bandedHeaderPanelGP() const;

    GridBandedTableColumn *addColumn(const QString &modelColumnName, const QString &caption);
    GridBandedTableColumn *addColumn(int modelColumn, const QString &caption);

    // A new band at the top of the header.
    GridTableBand *addBand(const QString &caption);
    // Null out of range.
    GridTableBand *getBand(int index) const;
    int bandCount() const { return int(m_bands.size()); }
    const QList<GridTableBand *> &bands() const { return m_bands; }
    // The bands at the top of the header, in header order.
    QList<GridTableBand *> rootBands() const;
    // Nothing happens out of range; the bands behind it move down one index.
    void removeBand(int index);
    void removeBands();
    // The topmost band above a column or band (a top band is its own); null
    // for a column outside every band.
    GridTableBand *getRootBand(const GridColumnBase *object) const;
    // Opens the quick bands list at a screen position.
    void showQuickBandsCustomization(const QPoint &globalPos);

    // The band that holds a column or band; null at the top.
    GridTableBand *parentBandOf(const GridColumnBase *object) const;
    // Puts a column or band under the band of an index (the top out of
    // range); a band never goes under itself or one of its own bands.
    void setParentBandIndex(GridColumnBase *object, int bandIndex);
    // Whether the band holds the object at some depth (a band holds itself).
    bool isBandAbove(const GridColumnBase *object, const GridTableBand *band) const;

    void addColumns() override;
    QFont getColumnFont(const GridColumnBase *column) const override;
    QPen getColumnPen(const GridColumnBase *column) const override;
    int getColumnHeight(const GridColumnBase *column) const override;
    bool hasVisibleParent(const GridColumnBase *column) const override;
    GridColumnBase *createColumn(int modelColumn, const QString &caption) override;
    void initialize() override;
    void finalize() override;
    int getColumnIndex(const GridColumnBase *column) const override;
    ItemPosition getColumnFixedPosition(const GridColumnBase *column) const override;
    void setColumnFixedPosition(GridColumnBase *column, ItemPosition position) override;
    int getColumnRowIndex(const GridColumn *column) const override;
    void setColumnVisible(GridColumnBase *column, bool visible) override;
    void columnWidthChanged(GridColumnBase *column) override;
    bool checkMove(const GridColumnBase *column) const override;
    bool checkRemove(const GridColumnBase *column) const override;
    // The bands section before the columns, and each column's band, row and
    // span after its table data. Reading never creates bands: the
    // application does, and the file addresses them by position.
    bool saveLayoutToXML(IXmlStreamWriter *writer, GridBase::SaveOptionFlags flags) override;
    bool loadLayoutFromXML(IXmlStreamReader *reader) override;
    bool saveTableColumnLayout(const GridColumn *column, IXmlStreamWriter *writer) override;
    bool loadTableColumnLayout(GridColumn *column, IXmlStreamReader *reader) override;
    void updateOptions(GridViewOptionsAbstract::Changes changes) override;
    GridViewPrimitiveBase *createLayout() override;
    bool hasGroupingIndent(const GridColumnBase *column) const override;

    GridColumnBase *getPreviousResizeColumn(GridColumnBase *column) const override;
    bool isVerticalResizable(const GridColumnBase *column) const override;
    bool isHorizontalResizable(const GridColumnBase *column) const override;
    bool checkHorSizing(const GridColumnBase *column) const override;

protected:
    explicit GridBandedTableView(GridBase *grid);

    // The band's position in the list; -1 when absent.
    int getBandIndex(const GridTableBand *band) const;
    // Nests bands for a drop on the upper (3) or lower (4) part of the
    // header of the band of targetIndex.
    void createBandRow(GridTableBand *band, int targetIndex, ColumnMovePosition position);
    // Opens a new row of the column's band at rowIndex for the column.
    void createColumnRow(int rowIndex, GridBandedTableColumn *column);
    void setColumnRowIndex(GridColumnBase *column, int rowIndex);
    bool checkVerSizing(const GridColumnBase *column) const;

private:
    friend class GridTableBand;
    friend class GridBandedTableColumn;
    friend class GridBandedTableDragColumnObject;
    Q_DISABLE_COPY_MOVE(GridBandedTableView)
    GridColumnHeaderLayout *headerLayout() const;

    QList<GridTableBand *> m_bands;
    GridBandedTableViewOptions *m_bandedOptions = nullptr;
};

} // namespace Kavrin
