/*
 * Builds the card view out of the generic grid view by supplying its card-specific parts: the
 * options, the column type, the layout primitive and the field chooser provider. Views come from
 * the static create() functions, which construct the object and then call initialize(). Option
 * changes pass through the base class first and then reach the card options. The vertical view
 * differs only in the orientation set on its layout.
 */
#include "kavrin/grid/views/GridCardView.h"

#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridCardColumn.h"
#include "kavrin/grid/views/GridCardViewOptions.h"
#include "kavrin/grid/views/GridCardViewPrimitive.h"
#include "kavrin/grid/views/GridFieldChooserProvider.h"
#include "kavrin/grid/views/GridViewport.h"

#include <QPixmapCache>

namespace Kavrin {

GridCardView::GridCardView(GridBase *grid)
    : GridViewBase(grid)
{
}

GridCardView::~GridCardView()
{
    delete m_cardOptions;
    m_cardOptions = nullptr;
}

GridCardView *GridCardView::create(GridBase *grid)
{
    // A virtual call made inside the base constructor would not reach the card overrides, so the
    // object is completed first and initialized afterwards.
    auto *view = new GridCardView(grid);
    view->initialize();
    return view;
}

GridCardViewPrimitive *GridCardView::layout() const
{
    return static_cast<GridCardViewPrimitive *>(GridViewBase::layout());
}

void GridCardView::initialize()
{
    insertFieldChooserProvider(new GridFieldChooserCardColumnProvider(this));
    // The options exist before the base class initializes, so an override reached from there
    // already finds cardOptions() set.
    m_cardOptions = new GridCardViewOptions(this);
    GridViewBase::initialize();
}

GridViewPrimitiveBase *GridCardView::createLayout()
{
    return new GridCardViewPrimitive(grid()->gridViewport());
}

GridColumnBase *GridCardView::createColumn(int modelColumn, const QString &caption)
{
    return new GridCardColumn(this, modelColumn, caption);
}

GridCardColumn *GridCardView::addColumn(const QString &modelColumnName, const QString &caption)
{
    return static_cast<GridCardColumn *>(GridViewBase::addColumn(modelColumnName, caption));
}

GridCardColumn *GridCardView::addColumn(int modelColumn, const QString &caption)
{
    return static_cast<GridCardColumn *>(GridViewBase::addColumn(modelColumn, caption));
}

void GridCardView::showColumnOnScreen(int oldColumnIndex, int columnIndex)
{
    Q_UNUSED(oldColumnIndex);
    Q_UNUSED(columnIndex);
}

void GridCardView::updateOptions(GridViewOptionsAbstract::Changes changes)
{
    GridViewBase::updateOptions(changes);
    // The options are null until initialize() has created them.
    if (m_cardOptions)
        m_cardOptions->updateOptions(changes);
    // The card backgrounds keep their drop shadows in the pixmap cache, in
    // the colours of the palette they were drawn with.
    if (changes == GridViewOptionsAbstract::AllChanged || changes == GridViewOptionsAbstract::PaletteChanged)
        QPixmapCache::clear();
}

void GridCardView::navigateUp(Qt::KeyboardModifiers modifiers)
{
    // The fields of a card lie under one another, so the vertical keys step through columns and
    // the horizontal keys through rows.
    doNavigatePrevColumn(modifiers);
}

void GridCardView::navigateDown(Qt::KeyboardModifiers modifiers)
{
    doNavigateNextColumn(modifiers);
}

void GridCardView::navigateLeft(Qt::KeyboardModifiers modifiers)
{
    doNavigatePrevRow(modifiers);
}

void GridCardView::navigateRight(Qt::KeyboardModifiers modifiers)
{
    doNavigateNextRow(modifiers);
}

GridCardViewVertical::GridCardViewVertical(GridBase *grid)
    : GridCardView(grid)
{
}

GridCardViewVertical::~GridCardViewVertical() = default;

GridCardViewVertical *GridCardViewVertical::create(GridBase *grid)
{
    auto *view = new GridCardViewVertical(grid);
    view->initialize();
    // Orientation is a property of the layout, so this step relies on initialize() having produced
    // one.
    view->layout()->setOrientation(Qt::Vertical);
    return view;
}

} // namespace Kavrin
