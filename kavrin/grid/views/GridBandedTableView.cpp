/*
 * Runs a table view whose header is a tree of bands and columns. Nesting and rows are kept by the
 * header layout, and queries climb it with parentBandOf(), while m_bands is a flat list that only
 * gives bands their indexes. Changes to either are made inside a GridViewUpdateBracket, so that a
 * move of several steps is handled as one update. Overrides that may get a band or a column test
 * which it is: bands are mostly answered from the band options, columns by GridTableView. Without
 * a layout there are no parents and no rows, and requests to move something in the tree are
 * dropped.
 */
#include "kavrin/grid/views/GridBandedTableView.h"

#include "kavrin/grid/primitives/GridBandedTableHeaderPanelPrimitive.h"
#include "kavrin/grid/primitives/GridColumnQuickButtonPrimitive.h"
#include "kavrin/grid/views/GridBandedTableColumn.h"
#include "kavrin/grid/views/GridBandedTableViewOptions.h"
#include "kavrin/grid/views/GridBandedTableViewPrimitive.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridColumnHeaderLayout.h"
#include "kavrin/grid/views/GridFieldChooserBandColumnProvider.h"
#include "kavrin/grid/views/GridTableBand.h"
#include "kavrin/grid/views/GridTableViewOptions.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewUpdateBracket.h"
#include "kavrin/grid/views/GridViewport.h"

#include <algorithm>

namespace Kavrin {

GridBandedTableView::GridBandedTableView(GridBase *grid)
    : GridTableView(grid)
{
}

GridBandedTableView::~GridBandedTableView()
{
    delete m_bandedOptions;
    m_bandedOptions = nullptr;
}

GridBandedTableView *GridBandedTableView::create(GridBase *grid)
{
    auto *view = new GridBandedTableView(grid);
    // initialize() is virtual, and a call from a base constructor would not reach this class's
    // override, so it runs only once the object is complete.
    view->initialize();
    return view;
}

void GridBandedTableView::initialize()
{
    // The provider and the band options are in place before the base initializes, so whatever it
    // calls back into this class finds them there.
    insertFieldChooserProvider(new GridFieldChooserBandColumnProvider(this));
    m_bandedOptions = new GridBandedTableViewOptions(this);
    GridTableView::initialize();
}

void GridBandedTableView::finalize()
{
    // The bands go first, because removing them still uses the update bracket and the column
    // bookkeeping of the base.
    removeBands();
    GridTableView::finalize();
}

GridViewPrimitiveBase *GridBandedTableView::createLayout()
{
    return new GridBandedTableViewPrimitive(grid()->gridViewport());
}

GridColumnBase *GridBandedTableView::createColumn(int modelColumn, const QString &caption)
{
    return new GridBandedTableColumn(this, modelColumn, caption);
}

GridBandedTableColumn *GridBandedTableView::addColumn(const QString &modelColumnName, const QString &caption)
{
    // The cast relies on createColumn(), which makes nothing but banded columns.
    return static_cast<GridBandedTableColumn *>(GridViewBase::addColumn(modelColumnName, caption));
}

GridBandedTableColumn *GridBandedTableView::addColumn(int modelColumn, const QString &caption)
{
    return static_cast<GridBandedTableColumn *>(GridViewBase::addColumn(modelColumn, caption));
}

GridBandedTableHeaderPanelPrimitive *GridBandedTableView::bandedHeaderPanelGP() const
{
    // The banded view primitive makes only banded header panels.
    GridTableViewPrimitive *layout = this->layout();
    return layout ? static_cast<GridBandedTableHeaderPanelPrimitive *>(layout->headerPanelGP()) : nullptr;
}

GridColumnHeaderLayout *GridBandedTableView::headerLayout() const
{
    GridTableViewPrimitive *layout = this->layout();
    return layout ? layout->headerLayout() : nullptr;
}

void GridBandedTableView::updateOptions(GridViewOptionsAbstract::Changes changes)
{
    GridTableView::updateOptions(changes);
    // The band options take their font from the column font of the view options, so they follow
    // after the base has handled the change. The test covers calls before initialize() has made
    // them.
    if (m_bandedOptions)
        m_bandedOptions->updateOptions(changes);
}

// ---- bands ----

GridTableBand *GridBandedTableView::addBand(const QString &caption)
{
    GridViewUpdateBracket bracket(this);
    auto *band = new GridTableBand(this, caption);
    m_bands.append(band);
    // The band is already in m_bands here, so getBandIndex() can find it while it initializes.
    band->initialize();
    markColumnsChanged();
    return band;
}

GridTableBand *GridBandedTableView::getBand(int index) const
{
    return index >= 0 && index < m_bands.size() ? m_bands.at(index) : nullptr;
}

QList<GridTableBand *> GridBandedTableView::rootBands() const
{
    // Only group items are bands; a column standing at the top of the header is passed over.
    // Without a layout the list is empty even if m_bands is not.
    QList<GridTableBand *> result;
    if (GridColumnHeaderLayout *header = headerLayout()) {
        for (const GridColumnHeaderItem *item : header->topItems()) {
            if (item->isGroup())
                result.append(static_cast<GridTableBand *>(item->object()));
        }
    }
    return result;
}

void GridBandedTableView::removeBand(int index)
{
    if (index < 0 || index >= m_bands.size())
        return;
    GridViewUpdateBracket bracket(this);
    // The band leaves the list before it is finalized, so getBand() can no longer hand it out. The
    // bands behind it move down, so their cached indexes are dropped: with four bands, removing
    // index 1 turns 2 and 3 into 1 and 2, and getBandIndex() looks each up again when next asked.
    GridTableBand *band = m_bands.takeAt(index);
    for (int i = index; i < m_bands.size(); ++i)
        m_bands.at(i)->m_index = -1;
    band->finalize();
    delete band;
    markColumnsChanged();
}

void GridBandedTableView::removeBands()
{
    GridViewUpdateBracket bracket(this);
    // Going from the end leaves no bands behind the removed one whose cached index would have to
    // be dropped. The outer bracket joins all the removals into one update.
    while (!m_bands.isEmpty())
        removeBand(int(m_bands.size()) - 1);
}

int GridBandedTableView::getBandIndex(const GridTableBand *band) const
{
    if (!band)
        return -1;
    // The cached index counts only while the list really holds this band at that position;
    // otherwise the list is searched and the result cached. A band that is not in the list gets -1
    // and is searched for again on each call.
    const int cached = band->m_index;
    if (cached < 0 || cached >= m_bands.size() || m_bands.at(cached) != band)
        band->m_index = int(m_bands.indexOf(const_cast<GridTableBand *>(band)));
    return band->m_index;
}

GridTableBand *GridBandedTableView::parentBandOf(const GridColumnBase *object) const
{
    GridColumnHeaderLayout *header = headerLayout();
    // The cast relies on bands being the only objects in the header that hold others.
    return header ? static_cast<GridTableBand *>(header->getParentObject(object)) : nullptr;
}

GridTableBand *GridBandedTableView::getRootBand(const GridColumnBase *object) const
{
    // A band starts from itself, a column from the band that holds it. For a column in band B,
    // which stands in band A, the loop starts at B, steps to A and stops there, since A has no
    // parent. A column outside every band gives null at once, and the loop never runs.
    auto *band = qobject_cast<GridTableBand *>(const_cast<GridColumnBase *>(object));
    if (!band)
        band = parentBandOf(object);
    while (GridTableBand *above = band ? parentBandOf(band) : nullptr)
        band = above;
    return band;
}

void GridBandedTableView::setParentBandIndex(GridColumnBase *object, int bandIndex)
{
    GridColumnHeaderLayout *header = headerLayout();
    if (!object || !header)
        return;
    GridViewUpdateBracket bracket(this);
    header->setParentItem(object, getBand(bandIndex));
}

bool GridBandedTableView::isBandAbove(const GridColumnBase *object, const GridTableBand *band) const
{
    GridColumnHeaderLayout *header = headerLayout();
    const GridColumnHeaderItem *item = header ? header->getItem(object) : nullptr;
    const GridColumnHeaderItem *bandItem = header ? header->getItem(band) : nullptr;
    // Both objects need an item in the header. Without a layout the answer is false, even for a
    // band asked about itself.
    return item && bandItem && kvr_isDescendantItem(item, bandItem);
}

void GridBandedTableView::showQuickBandsCustomization(const QPoint &globalPos)
{
    if (GridBandedTableHeaderPanelPrimitive *panel = bandedHeaderPanelGP())
        panel->quickBandsButton()->showPopup(globalPos);
}

void GridBandedTableView::addColumns()
{
    GridTableView::addColumns();
    GridColumnHeaderLayout *header = headerLayout();
    if (!header)
        return;
    GridViewUpdateBracket bracket(this);
    // A column outside every band has no visible parent for hasVisibleParent(), so each one still
    // outside goes into the first band. "Band 1" is made only when such a column turns up and
    // there are no bands at all, so at most once in a call.
    for (GridColumnBase *column : columns()) {
        if (parentBandOf(column))
            continue;
        if (m_bands.isEmpty())
            addBand(QStringLiteral("Band 1"));
        header->setParentItem(column, m_bands.first());
    }
}

void GridBandedTableView::createBandRow(GridTableBand *band, int targetIndex, ColumnMovePosition position)
{
    GridTableBand *target = getBand(targetIndex);
    if (!band || !target || band == target)
        return;
    GridViewUpdateBracket bracket(this);
    // The moves below name the new parent by its index in m_bands. Changing parents leaves that
    // list alone, so the index stays right throughout.
    const int bandIndex = getBandIndex(band);
    if (position == MoveBottom) {
        // The dropped band slips in between the target and its children. If T holds A and B and X
        // is dropped, A and B go under X first, then X goes under T.
        for (GridTableBand *child : target->bands())
            child->setBandIndex(bandIndex);
        band->setBandIndex(targetIndex);
    } else if (position == MoveTop) {
        // The dropped band takes the target's place and the target becomes its first child. The
        // place is read before anything moves, since the moves change it: with T at visual index 2
        // in P, X goes into P at 2, then T goes into X at 0.
        const int visualIndex = target->visualIndex();
        band->setBandIndex(target->bandIndex());
        band->setVisualIndex(visualIndex);
        target->setBandIndex(bandIndex);
        target->setVisualIndex(0);
    }
}

void GridBandedTableView::createColumnRow(int rowIndex, GridBandedTableColumn *column)
{
    GridTableBand *band = column ? column->parentBand() : nullptr;
    if (!band)
        return;
    // One bracket over all the moves: a layout pass between them would
    // close the row gaps they open and put the column back beside the others.
    GridViewUpdateBracket bracket(this);
    column->setGroupIndex(-1);
    // Columns at or below the new row move down by one, which frees rowIndex for the column. With
    // a, b and c in rows 0, 1 and 2 and a new row at 1, b goes to 2, c to 3, and the column then
    // takes row 1. The column itself is left out of the loop, as its row is set last.
    for (GridBandedTableColumn *other : band->columns()) {
        const int row = other->rowIndex();
        if (other != column && row >= rowIndex)
            setColumnRowIndex(other, row + 1);
    }
    setColumnRowIndex(column, rowIndex);
}

void GridBandedTableView::setColumnRowIndex(GridColumnBase *column, int rowIndex)
{
    GridColumnHeaderLayout *header = headerLayout();
    if (!header)
        return;
    GridViewUpdateBracket bracket(this);
    header->setRowIndex(column, rowIndex);
}

// ---- what the view base asks ----

QFont GridBandedTableView::getColumnFont(const GridColumnBase *column) const
{
    if (!qobject_cast<const GridTableBand *>(column))
        return GridTableView::getColumnFont(column);
    // The band's own font wins over the band font of the options, which wins over the grid's font.
    // QFont::resolve() fills in attributes but keeps the mask of the font it is called on, so
    // those taken from the band font would still count as unset. Without the merged mask the last
    // resolve() would overwrite them: the bold weight of the band font would give way to the
    // grid's weight.
    QFont font = column->font();
    if (m_bandedOptions) {
        const QFont bandFont = m_bandedOptions->bandFont();
        font = font.resolve(bandFont);
        font.setResolveMask(font.resolveMask() | bandFont.resolveMask());
    }
    return font.resolve(grid()->font());
}

QPen GridBandedTableView::getColumnPen(const GridColumnBase *column) const
{
    if (qobject_cast<const GridTableBand *>(column) && m_bandedOptions)
        return m_bandedOptions->bandPen();
    return GridTableView::getColumnPen(column);
}

int GridBandedTableView::getColumnHeight(const GridColumnBase *column) const
{
    if (qobject_cast<const GridTableBand *>(column) && m_bandedOptions)
        return m_bandedOptions->bandHeight();
    return GridTableView::getColumnHeight(column);
}

int GridBandedTableView::getColumnIndex(const GridColumnBase *column) const
{
    if (auto *band = qobject_cast<const GridTableBand *>(column))
        return getBandIndex(band);
    return GridTableView::getColumnIndex(column);
}

int GridBandedTableView::getColumnRowIndex(const GridColumn *column) const
{
    GridColumnHeaderLayout *header = headerLayout();
    return header ? header->getRowIndex(column) : -1;
}

ItemPosition GridBandedTableView::getColumnFixedPosition(const GridColumnBase *column) const
{
    GridTableBand *root = getRootBand(column);
    // A column or inner band reports the position of its topmost band; outside every band it has
    // none. The base version is named outright because a top band is its own root, so calling this
    // override with it would never end.
    return root ? GridTableView::getColumnFixedPosition(root) : NoPosition;
}

void GridBandedTableView::setColumnFixedPosition(GridColumnBase *column, ItemPosition position)
{
    if (GridTableBand *root = getRootBand(column))
        GridTableView::setColumnFixedPosition(root, position);
}

void GridBandedTableView::setColumnVisible(GridColumnBase *column, bool visible)
{
    if (!qobject_cast<GridTableBand *>(column)) {
        GridTableView::setColumnVisible(column, visible);
        return;
    }
    GridViewUpdateBracket bracket(this);
    // A band is shown or hidden through the layout. The columns are marked as changed even when
    // there is no layout to tell.
    if (GridViewPrimitiveBase *layout = GridViewBase::layout())
        layout->setBandVisible(column, visible);
    markColumnsChanged();
}

void GridBandedTableView::columnWidthChanged(GridColumnBase *column)
{
    // The width handling of GridTableView is not called for banded views.
    Q_UNUSED(column);
}

bool GridBandedTableView::hasVisibleParent(const GridColumnBase *column) const
{
    // A column needs a band to be shown, while a band at the top needs nothing above it. One
    // hidden band at any depth is enough for false; the object's own visibility is not looked at.
    if (qobject_cast<const GridBandedTableColumn *>(column) && !parentBandOf(column))
        return false;
    for (GridTableBand *band = parentBandOf(column); band; band = parentBandOf(band)) {
        if (!band->isVisible())
            return false;
    }
    return true;
}

bool GridBandedTableView::hasGroupingIndent(const GridColumnBase *column) const
{
    if (!column)
        return false;
    // The loop would judge a column outside every band by itself alone, so it is turned away here.
    // For others each level must agree: a column that is first in its band still gets no indent if
    // that band is not first in its own level.
    if (qobject_cast<const GridBandedTableColumn *>(column) && !parentBandOf(column))
        return false;
    // The indent stands before the first item of every level down to it.
    for (const GridColumnBase *object = column; object; object = parentBandOf(object)) {
        if (!GridTableView::hasGroupingIndent(object))
            return false;
    }
    return true;
}

// ---- moving, hiding and sizing by mouse ----

bool GridBandedTableView::checkMove(const GridColumnBase *column) const
{
    auto *band = qobject_cast<const GridTableBand *>(column);
    if (!band)
        return GridTableView::checkMove(column);
    // Unless the view allows moving the last one, the only visible top band stays put. With two
    // top bands, one of them hidden, the visible one cannot be moved, but the hidden one can.
    // Nested bands are not held back by this test.
    if (!options()->isLastColumnMovingEnabled() && band->isRootBand() && band->isVisible()) {
        const QList<GridTableBand *> roots = rootBands();
        const bool another = std::any_of(roots.cbegin(), roots.cend(), [band](const GridTableBand *other) {
            return other != band && other->isVisible();
        });
        if (!another)
            return false;
    }
    // The option for all bands and the band's own setting must both allow it; hiding and sizing
    // below work the same way.
    return m_bandedOptions->isBandMovingEnabled() && band->isMovingEnabled();
}

bool GridBandedTableView::checkRemove(const GridColumnBase *column) const
{
    if (auto *band = qobject_cast<const GridTableBand *>(column))
        return m_bandedOptions->isBandHidingEnabled() && band->isHidingEnabled();
    return GridTableView::checkRemove(column);
}

bool GridBandedTableView::checkHorSizing(const GridColumnBase *column) const
{
    if (auto *band = qobject_cast<const GridTableBand *>(column))
        return m_bandedOptions->isBandHorSizingEnabled() && band->isHorSizingEnabled();
    return GridTableView::checkHorSizing(column);
}

bool GridBandedTableView::checkVerSizing(const GridColumnBase *column) const
{
    auto *banded = qobject_cast<const GridBandedTableColumn *>(column);
    // A band fails the cast and so can never be sized vertically.
    return banded && m_bandedOptions->isColumnVerSizingEnabled() && banded->isVerSizingEnabled();
}

bool GridBandedTableView::isHorizontalResizable(const GridColumnBase *column) const
{
    // With auto width, an item that fills its band sizes with the band.
    for (const GridColumnBase *object = column; object; object = parentBandOf(object)) {
        if (!checkHorSizing(object))
            return false;
        // Without auto width, the object's own permission settles it on the first round. With auto
        // width, an object the base calls not resizable passes the question to its band. A lone
        // column in a band that has a neighbour can thus be sized through the band, but a level
        // that forbids sizing on the way up ends the search with false.
        if (!tableOptions()->columnAutoWidth() || GridTableView::isHorizontalResizable(object))
            return true;
    }
    return false;
}

bool GridBandedTableView::isVerticalResizable(const GridColumnBase *column) const
{
    return checkVerSizing(column);
}

GridColumnBase *GridBandedTableView::getPreviousResizeColumn(GridColumnBase *column) const
{
    if (!column)
        return nullptr;
    GridColumnBase *result = nullptr;
    if (layout()->orientation() == Qt::Vertical) {
        // In a vertical layout only columns in row 0 border on their band, so they size that band.
        // Columns in later rows have nothing to size at this edge.
        auto *banded = qobject_cast<GridBandedTableColumn *>(column);
        if (banded && banded->rowIndex() != 0)
            return nullptr;
        result = parentBandOf(column);
    } else if (column->isShowingFirst()) {
        // The edge before the first item of a band sizes the item before the
        // nearest band above that has one.
        for (GridTableBand *band = parentBandOf(column); band && !result; band = parentBandOf(band))
            result = getPrevious(band);
    } else {
        result = getPrevious(column);
    }
    if (!result)
        return nullptr;
    // The edge where the bands fixed at the end begin sizes nothing, because the item before it
    // belongs to another part of the view.
    const GridTableBand *root = getRootBand(column);
    const GridTableBand *resultRoot = getRootBand(result);
    if (root && root->fixedPosition() == AtEnd && resultRoot && resultRoot->fixedPosition() != AtEnd)
        return nullptr;
    return result;
}

} // namespace Kavrin
