#pragma once

#include "kavrin/grid/primitives/GridCloseButtonPrimitive.h"
#include "kavrin/grid/primitives/GridDataRowPrimitive.h"

#include <QColor>
#include <QHash>

namespace Kavrin {

class GridCardColumnPrimitive;
class GridCardRowLayoutItem;
class GridCardViewOptions;
class GridColumnBase;

// The cross in a card's title: it removes the card's record.
class GridCardRowRemoveButtonPrimitive : public GridCloseButtonPrimitive
{
    Q_OBJECT
public:
    GridCardRowRemoveButtonPrimitive(GraphicPrimitive *parent, GridRowLayoutItem *item);

    void click(QMouseEvent *event) override;

private:
    GridRowLayoutItem *m_item;
};

// The primitive of one card: a titled box on a shadowed background, with a
// caption and a value cell per field. The value cells are the data row's
// cells; the captions are kept here.
class GridCardDataRowPrimitive : public GridDataRowPrimitive
{
public:
    // The cache key of the shadowed card background of an outer size.
    static QString backgroundKey(const QSize &outer);

    GridCardDataRowPrimitive(GraphicPrimitive *parent, GridCardRowLayoutItem *item);
    ~GridCardDataRowPrimitive() override;

    GridCardColumnPrimitive *caption(const GridColumnBase *column) const;
    const QHash<GridColumnBase *, GridCardColumnPrimitive *> &captions() const { return m_captions; }
    GridCardColumnPrimitive *addCaption(GridColumnBase *column);
    void removeCaption(GridColumnBase *column);
    GridCardRowRemoveButtonPrimitive *removeButton() const { return m_removeButton; }

    // The card without the item's alignment gap; inner: the card's box, less
    // its margin.
    QRect cellsRect(bool inner) const override;
    // The title strip at the top of the card's box.
    QRect titleRect() const;
    // The card's title: the options' text, a blank and the row index.
    QString titleText() const;

    // The colour the card's box showed at its last paint, under its fields:
    // its alternate base, or what the style's selection made of it.
    QColor cardGround() const { return m_cardGround; }

    // Cards draw no grid lines.
    void updateBorders() override;
    void paintEvent(QPainter &painter) override;
    // The card's box with its drop shadow, and over it the selection.
    void paintSelection(QPainter &painter, GridEditorStyleOption &option) override;

private:
    GridCardRowLayoutItem *cardItem() const;
    const GridCardViewOptions *cardOptions() const;
    double zoom() const;

    QHash<GridColumnBase *, GridCardColumnPrimitive *> m_captions;
    GridCardRowRemoveButtonPrimitive *m_removeButton;
    QColor m_cardGround;
};

} // namespace Kavrin
