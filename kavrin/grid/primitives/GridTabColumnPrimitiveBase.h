#pragma once

#include "kavrin/grid/primitives/GridShadeButtonPrimitive.h"

namespace Kavrin {

class GridColumnBase;

// A column shown as a small tab outside the header (the group-by box, the
// field chooser): its caption and sort mark in the tool box tab look, a click
// as on its header, and a drag that moves the column.
class GridTabColumnPrimitiveBase : public GridShadeButtonPrimitive
{
    Q_OBJECT
public:
    // The primitive id of every tab column.
    static constexpr int PrimitiveId = 5;
    // The width a tab keeps, whatever its caption.
    static constexpr int MinimumWidth = 40;
    static constexpr int MaximumWidth = 250;

    GridTabColumnPrimitiveBase(GraphicPrimitive *parent, GridColumnBase *column);
    ~GridTabColumnPrimitiveBase() override;

    GridColumnBase *column() const { return m_column; }

    void click(QMouseEvent *event) override;
    void paintTexture(QPainter *painter, const QColor &color, const QRect &rect) override;
    QPalette palette() const override;

    // Room the tab keeps for a close button, and at its start and end for
    // what it places there; margin is the header margin.
    virtual QSize closeButtonSizeHint(int margin) const = 0;
    virtual int leftIndent(int margin) const = 0;
    virtual int rightIndent(int margin) const = 0;

    QSize sizeHint() const override;
    void paintEvent(QPainter &painter) override;
    void toolTipEvent(const QPoint &point, QHelpEvent *event) override;
    GridDragDropObject *createDragDropObject(const QPoint &point) override;

protected:
    // The grid widget the tab is drawn for; null once the column has no view.
    QWidget *gridWidget() const;

private:
    Q_DISABLE_COPY_MOVE(GridTabColumnPrimitiveBase)
    GridColumnBase *m_column;
};

// The tab a primitive under the mouse belongs to, known by its primitive id;
// null for any other primitive and for null.
GridTabColumnPrimitiveBase *kvr_tabColumnGPCast(GraphicPrimitive *primitive);

} // namespace Kavrin
