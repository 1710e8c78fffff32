#pragma once

#include "kavrin/grid/views/GridColumnBase.h"

namespace Kavrin {

class GridBandedTableColumn;
class GridBandedTableView;
class GridTableBandPrimitive;

// A band of a banded table view: a captioned header over further bands or
// over columns. It shares the columns' caption, looks, limits and switches;
// where it stands in the band tree is kept by the view's header layout.
class GridTableBand : public GridColumnBase
{
    Q_OBJECT
public:
    GridTableBand(GridBandedTableView *view, const QString &caption);
    ~GridTableBand() override;

    GridBandedTableView *view() const;
    // The index of the band that holds it; -1 at the top.
    int bandIndex() const;
    // An index out of range puts it at the top. A band is never put under
    // itself or one of its own bands.
    void setBandIndex(int index);
    GridTableBand *parentBand() const;
    // Whether the band is this band or one above it.
    bool isDescendant(const GridTableBand *band) const;
    // The band above a band or banded column; null for anything else.
    static GridTableBand *getParentBand(const GridColumnBase *object);

    // 0 at the top, one more per band above.
    int depth() const;
    bool isRootBand() const;
    // A band that holds columns (or nothing), not bands.
    bool isBottomBand() const;
    // The bands under it, in header order; empty for a bottom band.
    QList<GridTableBand *> bands() const;
    // The columns of a bottom band, in header order; empty for any other.
    QList<GridBandedTableColumn *> columns() const;
    GridTableBandPrimitive *columnGP() const;

    void initStyleOption(QStyleOptionHeader &option) const override;
    void click(QMouseEvent *event) override;
    QString getToolTipText() const override;

public Q_SLOTS:
    void bestFit(Kavrin::BestFitMode mode);
    void bestFit() { bestFit(BestFitHeader); }

private:
    Q_DISABLE_COPY_MOVE(GridTableBand)
};

} // namespace Kavrin
