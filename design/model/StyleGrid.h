#pragma once

#include "design/model/StyleShapeContainer.h"

// Container whose content is one cell repeated over the grid area, in
// columns and rows separated by the grid paddings.
class StyleGrid : public StyleShapeContainer
{
public:
    // Upper bound of the column and of the row count: the counts come from
    // file geometry and must stay finite and small enough to walk.
    static constexpr int MaximumCellCount = 100000;

    explicit StyleGrid(StyleObjectTree *tree);
    ~StyleGrid() override;

    void copyFrom(const StyleObject &source, quint64 mask) override;
    bool equals(const StyleObject &other) const override;
    void doSetRect(const QRectF &rect, int flags) override;
    QRectF calculateRects(QRectF &paintedBounds) override;
    QSizeF adjustedSize(const QSizeF &offered) override;

    // The area over which the cell repeats.
    QSizeF gridSize() const { return m_gridSize; }
    // Stores without reporting (readers and importers).
    void setGridSize(const QSizeF &size);
    double gridPaddingX() const { return m_gridPaddingX; }
    void setGridPaddingX(double padding);
    double gridPaddingY() const { return m_gridPaddingY; }
    void setGridPaddingY(double padding);

    // Computed with the geometry, which is brought up to date first (so not
    // for use while that geometry is being computed).
    QRectF cellRect() const;
    int columns() const;
    int rows() const;

    // How many cells of extent cell plus gap cover area; 0 when the cell
    // does not advance (no finite count) and never above MaximumCellCount.
    static int cellCount(double area, double cell, double gap);

    static StyleGrid *cast(StyleObject *object);
    static const StyleGrid *cast(const StyleObject *object);

private:
    QSizeF m_gridSize{-1.0, -1.0};
    QRectF m_cellRect;
    double m_gridPaddingX = 0.0;
    double m_gridPaddingY = 0.0;
    int m_columns = 0;
    int m_rows = 0;
};
