#pragma once

#include "kavrin/grid/views/GridViewBase.h"

namespace Kavrin {

class GridCardColumn;
class GridCardViewOptions;
class GridCardViewPrimitive;

// Shows each record as a card: a titled box with one line per field, the
// field's caption beside its value. The cards flow in lines across the view,
// from left to right and line under line; the vertical card view flows them
// from top to bottom, line beside line.
class GridCardView : public GridViewBase
{
    Q_OBJECT
public:
    ~GridCardView() override;

    static GridCardView *create(GridBase *grid);

    GridCardViewOptions *cardOptions() const { return m_cardOptions; }
    GridCardViewPrimitive *layout() const;

    GridCardColumn *addColumn(const QString &modelColumnName, const QString &caption);
    GridCardColumn *addColumn(int modelColumn, const QString &caption);

    // Up and down walk the fields of a card, left and right the cards, in
    // both orientations.
    void navigateUp(Qt::KeyboardModifiers modifiers) override;
    void navigateDown(Qt::KeyboardModifiers modifiers) override;
    void navigateLeft(Qt::KeyboardModifiers modifiers) override;
    void navigateRight(Qt::KeyboardModifiers modifiers) override;
    GridColumnBase *createColumn(int modelColumn, const QString &caption) override;
    void initialize() override;
    // A card shows all its fields: no column needs bringing on screen.
    void showColumnOnScreen(int oldColumnIndex, int columnIndex) override;
    void updateOptions(GridViewOptionsAbstract::Changes changes) override;
    GridViewPrimitiveBase *createLayout() override;

protected:
    explicit GridCardView(GridBase *grid);

private:
    Q_DISABLE_COPY_MOVE(GridCardView)
    GridCardViewOptions *m_cardOptions = nullptr;
};

// The card view whose lines run from top to bottom.
class GridCardViewVertical : public GridCardView
{
    Q_OBJECT
public:
    ~GridCardViewVertical() override;

    static GridCardViewVertical *create(GridBase *grid);

protected:
    explicit GridCardViewVertical(GridBase *grid);

private:
    Q_DISABLE_COPY_MOVE(GridCardViewVertical)
};

} // namespace Kavrin
