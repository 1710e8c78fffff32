#pragma once

#include "kavrin/grid/views/GridTableColumn.h"

namespace Kavrin {

class GridBandedTableView;
class GridTableBand;

// The column of banded table views: it stands in a row of its band and may
// span several rows.
class GridBandedTableColumn : public GridTableColumn
{
    Q_OBJECT
    friend class GridBandedTableView;
public:
    ~GridBandedTableColumn() override;

    GridBandedTableView *view() const;
    // The index of the band that holds it; -1 outside every band.
    int bandIndex() const;
    // An index out of range takes it to the top of the header, which puts it
    // into the first bottom band when there are bands.
    void setBandIndex(int index);
    GridTableBand *parentBand() const;
    // Whether the band is its band or one above it.
    bool isDescendant(const GridTableBand *band) const;

    int rowIndex() const;
    void setRowIndex(int rowIndex);
    // Whether the user may change its row span.
    bool isVerSizingEnabled() const { return m_verSizingEnabled; }
    void setVerSizingEnabled(bool enabled) { m_verSizingEnabled = enabled; }

protected:
    GridBandedTableColumn(GridBandedTableView *view, int modelColumn, const QString &caption);

private:
    Q_DISABLE_COPY_MOVE(GridBandedTableColumn)
    bool m_verSizingEnabled = true;
};

} // namespace Kavrin
