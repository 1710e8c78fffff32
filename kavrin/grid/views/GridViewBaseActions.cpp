// The view's actions, its context menu and the summary type menu, and the
// commands of the column under the context menu.

#include "kavrin/grid/views/GridViewBase.h"

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/primitives/GridColumnPrimitive.h"
#include "kavrin/grid/primitives/GridDataRowPrimitive.h"
#include "kavrin/grid/primitives/GridSummaryCellPrimitive.h"
#include "kavrin/grid/primitives/GridTableFooterSummaryCellGraphic.h"
#include "kavrin/grid/primitives/GridTableGroupSummaryCellPrimitive.h"
#include "kavrin/grid/primitives/GridTableCellPrimitive.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridCellMetrics.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridContextMenu.h"
#include "kavrin/grid/views/GridEventArgs.h"
#include "kavrin/grid/views/GridHitInfo.h"
#include "kavrin/grid/views/GridRowLayoutItem.h"
#include "kavrin/grid/views/GridThemeManager.h"
#include "kavrin/grid/views/GridViewBase_p.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/grid/views/GridViewport.h"

#include <QAction>
#include <QBitmap>
#include <QKeySequence>
#include <QMenu>
#include <QMetaObject>
#include <QPixmap>
#include <QPointer>

#include <iterator>
#include <utility>

namespace Kavrin {

namespace {

using Type = GridViewBase::ActionType;

// One row of the action table. createActions turns each row into a QAction on the grid, so adding
// a plain command takes one more row here and a slot of the named signature.
struct ActionSpec
{
    // Key under which the finished action goes into the view's action map, so it must be unique in
    // the table: a second row with the same type would replace the first in the map.
    Type type;
    // skip
    const char *text;
    // May be empty, either because the row gives none or because the platform has no binding for
    // the standard key; createActions then sets no shortcut at all.
    QKeySequence shortcut;
    // As SLOT() writes it.
    const char *slot;
};

// In the order the actions are made; the alignment menu follows Center.
const ActionSpec *actionSpecs(int *count)
{
    // Being local to the function, the table is built on the first call and not at program start,
    // when the application object behind the platform's standard keys may not exist yet. The texts
    // are only marked for translation here; createActions translates them.
    static const ActionSpec specs[] = {
        {GridViewBase::FilterAction, QT_TRANSLATE_NOOP("Kavrin::GridBase", "Filter"),
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F), SLOT(executeFilterDialog())},
        {GridViewBase::FilterEditorAction, QT_TRANSLATE_NOOP("Kavrin::GridBase", "Filter Editor..."),
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E), SLOT(showFilterEditor())},
        {GridViewBase::FindPanelAction, QT_TRANSLATE_NOOP("Kavrin::GridBase", "Show Find Panel"),
         QKeySequence(QKeySequence::Find), SLOT(showFindPanel())},
        {GridViewBase::FindNextAction, QT_TRANSLATE_NOOP("Kavrin::GridBase", "Show Find Panel"),
         QKeySequence(QKeySequence::FindNext), SLOT(findNext())},
        {GridViewBase::FindPreviousAction, QT_TRANSLATE_NOOP("Kavrin::GridBase", "Show Find Panel"),
         QKeySequence(QKeySequence::FindPrevious), SLOT(findPrevious())},
        {GridViewBase::CopyAction, QT_TRANSLATE_NOOP("Kavrin::GridBase", "Copy"), QKeySequence(QKeySequence::Copy),
         SLOT(copy())},
        {GridViewBase::PasteAction, QT_TRANSLATE_NOOP("Kavrin::GridBase", "Paste"),
         QKeySequence(QKeySequence::Paste), SLOT(paste())},
        {GridViewBase::BestFitAction, QT_TRANSLATE_NOOP("Kavrin::GridBase", "Best Fit"),
         QKeySequence(QKeySequence::Refresh), SLOT(bestFit())},
        {GridViewBase::SortAscendingAction, QT_TRANSLATE_NOOP("Kavrin::GridBase", "Sort Ascending"), QKeySequence(),
         SLOT(sortAscending())},
        {GridViewBase::SortDescendingAction, QT_TRANSLATE_NOOP("Kavrin::GridBase", "Sort Descending"),
         QKeySequence(), SLOT(sortDescending())},
        {GridViewBase::ClearSortingAction, QT_TRANSLATE_NOOP("Kavrin::GridBase", "Clear Sorting"), QKeySequence(),
         SLOT(sortNone())},
        {GridViewBase::ZoomInAction, QT_TRANSLATE_NOOP("Kavrin::GridBase", "Zoom In"),
         QKeySequence(QKeySequence::ZoomIn), SLOT(zoomIn())},
        {GridViewBase::ZoomOutAction, QT_TRANSLATE_NOOP("Kavrin::GridBase", "Zoom Out"),
         QKeySequence(QKeySequence::ZoomOut), SLOT(zoomOut())},
        {GridViewBase::ExpandAllAction, QT_TRANSLATE_NOOP("Kavrin::GridBase", "Expand All"), QKeySequence(),
         SLOT(expandAll())},
        {GridViewBase::CollapseAllAction, QT_TRANSLATE_NOOP("Kavrin::GridBase", "Collapse All"), QKeySequence(),
         SLOT(collapseAll())},
        {GridViewBase::GroupByColumnAction, QT_TRANSLATE_NOOP("Kavrin::GridBase", "Group By This Column"),
         QKeySequence(), SLOT(groupByColumn())},
        {GridViewBase::GroupByBoxAction, QT_TRANSLATE_NOOP("Kavrin::GridBase", "Group By Box"), QKeySequence(),
         SLOT(groupByBox())},
        {GridViewBase::HideColumnAction, QT_TRANSLATE_NOOP("Kavrin::GridBase", "Hide This Column"), QKeySequence(),
         SLOT(hideColumn())},
        {GridViewBase::FieldChooserAction, QT_TRANSLATE_NOOP("Kavrin::GridBase", "Field Chooser"), QKeySequence(),
         SLOT(showFieldChooser())},
        {GridViewBase::FooterAction, QT_TRANSLATE_NOOP("Kavrin::GridBase", "Footer"), QKeySequence(),
         SLOT(showHideFooter())},
        {GridViewBase::GroupFootersAction, QT_TRANSLATE_NOOP("Kavrin::GridBase", "Group Footers"), QKeySequence(),
         SLOT(showHideGroupFooters())},
        {GridViewBase::AlignLeftAction, QT_TRANSLATE_NOOP("Kavrin::GridBase", "Left"), QKeySequence(),
         SLOT(alignLeftAct())},
        {GridViewBase::AlignRightAction, QT_TRANSLATE_NOOP("Kavrin::GridBase", "Right"), QKeySequence(),
         SLOT(alignRightAct())},
        {GridViewBase::AlignCenterAction, QT_TRANSLATE_NOOP("Kavrin::GridBase", "Center"), QKeySequence(),
         SLOT(alignCenterAct())},
        {GridViewBase::RemoveRowAction, QT_TRANSLATE_NOOP("Kavrin::GridBase", "Remove Row"),
         QKeySequence(QKeySequence::Delete), SLOT(slot_removeRow())},
    };
    *count = int(sizeof(specs) / sizeof(specs[0]));
    return specs;
}

// Pairs an action with its themed icon. The icons are kept apart from ActionSpec because
// setActionIcons can be run again on existing actions without making them anew.
struct IconSpec
{
    Type type;
    GridThemeManager::IconKind kind;
};

// Actions without a row here, such as Copy or Expand All, get no icon from setActionIcons.
const IconSpec iconSpecs[] = {
    {GridViewBase::SortAscendingAction, GridThemeManager::SortAscendingIcon},
    {GridViewBase::SortDescendingAction, GridThemeManager::SortDescendingIcon},
    {GridViewBase::GroupByColumnAction, GridThemeManager::GroupByColumnIcon},
    {GridViewBase::GroupByBoxAction, GridThemeManager::GroupByBoxIcon},
    {GridViewBase::FieldChooserAction, GridThemeManager::FieldChooserIcon},
    {GridViewBase::AlignLeftAction, GridThemeManager::AlignLeftIcon},
    {GridViewBase::AlignRightAction, GridThemeManager::AlignRightIcon},
    {GridViewBase::AlignCenterAction, GridThemeManager::AlignCenterIcon},
    {GridViewBase::FilterAction, GridThemeManager::ColumnFilterIcon},
    {GridViewBase::FilterEditorAction, GridThemeManager::FilterEditorActionIcon},
    {GridViewBase::ZoomInAction, GridThemeManager::ZoomInIcon},
    {GridViewBase::ZoomOutAction, GridThemeManager::ZoomOutIcon},
    {GridViewBase::RemoveRowAction, GridThemeManager::RemoveRowIcon},
};

// The menu's groups, a separator between each two.
const Type menuGroups[][4] = {
    {GridViewBase::FindPanelAction},
    {GridViewBase::FilterAction, GridViewBase::FilterEditorAction},
    {GridViewBase::SortAscendingAction, GridViewBase::SortDescendingAction, GridViewBase::ClearSortingAction},
    {GridViewBase::BestFitAction, GridViewBase::ZoomInAction, GridViewBase::ZoomOutAction},
    {GridViewBase::ExpandAllAction, GridViewBase::CollapseAllAction, GridViewBase::GroupByColumnAction,
     GridViewBase::GroupByBoxAction},
    {GridViewBase::HideColumnAction, GridViewBase::FieldChooserAction},
    {GridViewBase::FooterAction, GridViewBase::GroupFootersAction, GridViewBase::AlignmentAction},
    {GridViewBase::RemoveRowAction},
};
// Number of real entries in each row of menuGroups, in the same order. Shorter rows are padded
// with zero values that nothing marks as padding, so a change to a group must change its count
// too: the fifth row has four entries and the count 4, the last has one and the count 1.
const int menuGroupSizes[] = {1, 2, 3, 3, 4, 2, 3, 1};

// One entry of the summary type menu. The type is also the key by which showSummaryContextMenu
// finds the entry again after the menu has closed.
struct SummarySpec
{
    GridSummary::SummaryType type;
    const char *text;
    const char *icon;
};

// None is not in the table, as createSummaryContextMenu adds it by itself after a separator and
// without an icon.
const SummarySpec summarySpecs[] = {
    {GridSummary::SummarySum, QT_TRANSLATE_NOOP("Kavrin::GridBase", "Sum"), ":res/Grid/summaryMenuSum.png"},
    {GridSummary::SummaryMin, QT_TRANSLATE_NOOP("Kavrin::GridBase", "Min"), ":res/Grid/summaryMenuMin.png"},
    {GridSummary::SummaryMax, QT_TRANSLATE_NOOP("Kavrin::GridBase", "Max"), ":res/Grid/summaryMenuMax.png"},
    {GridSummary::SummaryCount, QT_TRANSLATE_NOOP("Kavrin::GridBase", "Count"), ":res/Grid/summaryMenuCount.png"},
    {GridSummary::SummaryAvg, QT_TRANSLATE_NOOP("Kavrin::GridBase", "Average"), ":res/Grid/summaryMenuAvg.png"},
};

// The column a header primitive stands for, or, with cells, the column at a
// table cell's index.
GridColumn *columnOf(const GridViewBase *view, GraphicPrimitive *primitive, bool cells)
{
    // A header answers whatever the cells flag says. Only the primitive itself is looked at, not
    // its parents, and the result is null when the column is not a GridColumn.
    if (GridColumnPrimitive *header = kvr_columnGPCast(primitive))
        return qobject_cast<GridColumn *>(header->column());
    // With cells false a table cell yields null, which is how the sort, group and hide commands
    // are confined to headers while alignment also works from a cell.
    GridTableCellPrimitive *cell = cells ? kvr_cellGPCast(primitive) : nullptr;
    return cell ? qobject_cast<GridColumn *>(view->getColumn(cell->columnIndex())) : nullptr;
}

} // namespace

// Finds the row a primitive belongs to by climbing from it through its parents. The nearest table
// cell or data row decides, so a hit on something drawn inside a cell still leads to that cell's
// row.
GridRow kvr_contextRow(GraphicPrimitive *primitive)
{
    for (GraphicPrimitive *p = primitive; p; p = p->parentGP()) {
        if (const GridTableCellPrimitive *cell = kvr_cellGPCast(p))
            return cell->gridRow();
        // A data row always has its item.
        if (const GridDataRowPrimitive *row = kvr_dataRowGPCast(p))
            return row->item()->row();
    }
    // No cell or data row was on the way up, or the primitive was null. The caller tells this case
    // by isValid().
    return GridRow();
}

// ---- the actions ----

const QMap<GridViewBase::ActionType, QAction *> &GridViewBase::actions() const
{
    return m_d->actions;
}

QAction *GridViewBase::action(ActionType type) const
{
    // Gives null for a type that is not in the map, which holds for every type before
    // createActions and after removeActions.
    return m_d->actions.value(type);
}

GraphicPrimitive *GridViewBase::contextPrimitive() const
{
    // showContextMenu sets this before it emits contextMenu, so handlers and the column commands
    // can read it, and clears it on the way out. It can turn null earlier if the primitive is
    // deleted.
    return m_d->contextPrimitive;
}

// Makes the whole set of actions in one go, or none. Other methods rely on this: showContextMenu
// takes a map that is not empty to hold every type it looks up.
void GridViewBase::createActions()
{
    // A repeated call does nothing while actions exist; they have to be removed first to be built
    // again, for instance to pick up newly translated texts.
    if (!m_d->grid || !m_d->actions.isEmpty())
        return;
    int count = 0;
    const ActionSpec *specs = actionSpecs(&count);
    for (int i = 0; i < count; ++i) {
        const ActionSpec &spec = specs[i];
        // The grid is the parent, so the actions go with it if removeActions has not deleted them
        // before.
        auto *action = new QAction(QIcon(), GridBase::tr_compatible(spec.text), m_d->grid);
        if (!spec.shortcut.isEmpty()) {
            action->setShortcut(spec.shortcut);
            // Only while the grid has the keyboard: two grids in one window
            // must not fight over the same keys.
            action->setShortcutContext(Qt::WidgetShortcut);
        }
        // A command whose slot a view kind does not have stays inert
        // rather than warn at every view's creation.
        const QByteArray slot = QMetaObject::normalizedSignature(spec.slot + 1);
        // SLOT() puts one code character before the signature, which the + 1 above skips to get
        // the bare name for the lookup. metaObject() is virtual, so slots declared in a subclass
        // are found only if this runs once the subclass's own constructor has been entered.
        if (metaObject()->indexOfSlot(slot.constData()) >= 0)
            connect(action, SIGNAL(triggered()), this, spec.slot);
        // Being a child of the grid is not enough for a shortcut with widget context: the action
        // must also be added to the widget whose focus it depends on.
        m_d->grid->addAction(action);
        m_d->actions.insert(spec.type, action);
        // Left and Right must already be in the map at this point, so their rows have to stay
        // ahead of Center in the table; otherwise null actions would go into the menu.
        if (spec.type == AlignCenterAction) {
            auto *menu = new QMenu(GridBase::tr_compatible("Alignment"), m_d->grid);
            menu->addAction(m_d->actions.value(AlignLeftAction));
            menu->addAction(m_d->actions.value(AlignRightAction));
            menu->addAction(action);
            // skip
            m_d->actions.insert(AlignmentAction, menu->menuAction());
        }
    }
    // Comes last because it looks the actions up in the map filled by the loop.
    setActionIcons();
}

void GridViewBase::setActionIcons()
{
    if (m_d->actions.isEmpty())
        return;
    for (const IconSpec &spec : iconSpecs) {
        if (QAction *action = m_d->actions.value(spec.type))
            action->setIcon(kvr_getGridIcon(spec.kind, QSize(64, 64), m_d->grid));
    }
    // Clear Sorting has no row in the icon table, so it is set to an empty icon here.
    if (QAction *clear = m_d->actions.value(ClearSortingAction))
        clear->setIcon(QIcon());
    // Columns have icons or states of their own to bring up to date; those that are not a
    // GridColumn are passed over. as_const keeps the loop from detaching the shared container.
    for (GridColumnBase *column : std::as_const(m_d->columns)) {
        if (auto *bound = qobject_cast<GridColumn *>(column))
            bound->updateActions();
    }
}

void GridViewBase::removeActions()
{
    // The map is emptied before anything is deleted, so code that runs during the deletions finds
    // no action instead of a dangling one, and createActions may build a new set afterwards.
    const QMap<ActionType, QAction *> actions = std::exchange(m_d->actions, {});
    for (auto it = actions.cbegin(); it != actions.cend(); ++it) {
        // The alignment entry is the menu's own menuAction(), which belongs to the menu, so the
        // menu is deleted and takes it along. The three actions listed in that menu belong to the
        // grid and are deleted under their own keys.
        if (it.key() == AlignmentAction)
            delete it.value()->menu();
        else
            delete it.value();
    }
}

// ---- the context menu ----

void GridViewBase::showContextMenu(const QPoint &pos)
{
    GridViewport *viewport = m_d->grid ? m_d->grid->gridViewport() : nullptr;
    // All of these are used further down without another null check, except the layout, which is
    // tested again after the handlers have run.
    if (!m_d->layout || !viewport || m_d->actions.isEmpty() || !m_d->options)
        return;
    const auto &actions = m_d->actions;
    // A guarded pointer, because the menu is a child of the grid and goes with it if a handler or
    // command deletes the grid while the menu is up.
    QPointer<GridContextMenu> menu = new GridContextMenu(m_d->grid);
    for (int group = 0; group < int(std::size(menuGroupSizes)); ++group) {
        if (group > 0)
            menu->addSeparator();
        // These are the view's shared actions, not copies, and the menu does not own them. Their
        // visible, enabled and checked states are therefore worked out afresh below at each
        // showing.
        for (int i = 0; i < menuGroupSizes[group]; ++i)
            menu->addAction(actions.value(menuGroups[group][i]));
    }

    GraphicPrimitive *hit = viewport->hitTest(pos);
    m_d->contextPrimitive = hit;
    // A handler or a command may delete the primitive (a model reset drops
    // the rows); the commands must then find none rather than a dangling one.
    const QMetaObject::Connection forget =
        connect(viewport, &GraphicControl::primitiveDeleted, this, [this](GraphicPrimitive *primitive) {
            // Deletions of other primitives are of no concern; only the remembered one is dropped.
            if (m_d->contextPrimitive == primitive)
                m_d->contextPrimitive = nullptr;
        });

    // Null unless a header was hit. On a data cell, then, sorting, hiding and grouping are
    // disabled, while alignment, which asks columnOf with cells true, stays available.
    GridColumn *column = columnOf(this, hit, false);
    const GridRow row = kvr_contextRow(hit);
    const GridViewOptions *options = m_d->options;
    const bool zoom = options->isZoomEnabled();
    actions.value(FindPanelAction)->setVisible(options->isFindEnabled());
    actions.value(FilterAction)->setVisible(options->isFilterEnabled());
    actions.value(FilterEditorAction)->setVisible(options->isFilterEnabled());
    actions.value(ZoomInAction)->setVisible(zoom);
    actions.value(ZoomOutAction)->setVisible(zoom);
    // The limits themselves are excluded: at a factor of 3.0 Zoom In is disabled and Zoom Out
    // enabled, at 0.25 it is the other way round, and at 1.0 both are enabled.
    actions.value(ZoomInAction)->setEnabled(zoom && options->zoomFactor() < 3.0);
    actions.value(ZoomOutAction)->setEnabled(zoom && options->zoomFactor() > 0.25);
    const bool grouped = m_d->controller && m_d->controller->hasGrouping();
    actions.value(ExpandAllAction)->setEnabled(grouped);
    actions.value(CollapseAllAction)->setEnabled(grouped);
    // The view and the column must both allow sorting. Clear Sorting follows the same condition,
    // whether or not the column is sorted at the moment.
    const bool sortable = column && options->isSortEnabled() && column->isSortEnabled();
    for (ActionType type : {ClearSortingAction, SortAscendingAction, SortDescendingAction})
        actions.value(type)->setEnabled(sortable);
    actions.value(HideColumnAction)->setEnabled(column && checkRemove(column));
    actions.value(GroupByColumnAction)->setEnabled(column && checkGrouping(column));

    GridColumn *aligned = columnOf(this, hit, true);
    actions.value(AlignmentAction)->setEnabled(aligned != nullptr);
    // Without a column this is empty, so none of the three items is checked. With AlignRight |
    // AlignVCenter only Right is, as the vertical bit is not tested.
    const Qt::Alignment alignment = aligned ? aligned->textAlignment() : Qt::Alignment();
    const std::pair<ActionType, Qt::AlignmentFlag> alignments[] = {
        {AlignLeftAction, Qt::AlignLeft}, {AlignRightAction, Qt::AlignRight}, {AlignCenterAction, Qt::AlignHCenter}};
    for (const auto &[type, flag] : alignments) {
        QAction *action = actions.value(type);
        action->setCheckable(true);
        action->setChecked(alignment.testFlag(flag));
    }
    actions.value(RemoveRowAction)->setVisible(options->isRowRemoveEnabled());
    // Enabled from anywhere within a valid row, since kvr_contextRow climbs the parents; the
    // option alone decides whether the item is seen.
    actions.value(RemoveRowAction)->setEnabled(row.isValid());
    // The items that switch a part of the view on and off show whether it is on.
    const std::pair<ActionType, bool> switches[] = {
        {GroupByBoxAction, options->isGroupsHeader()},
        {FooterAction, options->isFooterSummaryVisible()},
        {GroupFootersAction, options->groupSummaryPlace() != GridViewOptions::SummaryDefault}};
    for (const auto &[type, on] : switches) {
        QAction *action = actions.value(type);
        action->setCheckable(true);
        action->setChecked(on);
        // A check box, as its neighbours show: a checked item with an icon
        // shows the icon framed instead, which read as a different kind.
        action->setIconVisibleInMenu(false);
    }

    // Handlers and commands run inside emit and exec and may delete the view. Each use of m_d
    // after them has to come after a test of self.
    const QPointer<GridViewBase> self(this);
    {
        // The inner block ends the life of args before the menu it was given is deleted.
        ContextMenuEventArgs args(this, menu, GridHitInfo::fromPrimitive(this, hit));
        // A handler can change the menu, or mark the event handled to keep it from opening; the
        // cleanup below runs in both cases.
        emit contextMenu(&args);
        // A handler may have let the view, or the whole grid, go.
        if (self && menu && !args.isHandled() && m_d->layout)
            menu->exec(m_d->layout->mapToGlobal(pos));
    }
    // Harmless if the menu has already gone, as the guarded pointer is null then.
    delete menu.data();
    if (!self)
        return;
    // On the early return above this is not needed: the connection has the view as its context and
    // ends with it.
    disconnect(forget);
    // Cleared only now, because a chosen command runs while exec is still under way and reads the
    // primitive to find its column.
    m_d->contextPrimitive = nullptr;
}

// ---- the summary menu ----

QMenu *GridViewBase::createSummaryContextMenu(QHash<GridSummary::SummaryType, QAction *> &actions)
{
    // Parent of the menu, or null without a grid. The caller deletes the menu either way; the
    // parent only covers the case that the viewport goes first.
    QWidget *control = m_d->grid ? static_cast<QWidget *>(m_d->grid->gridViewport()) : nullptr;
    auto *menu = new QMenu(control);
    auto add = [&](GridSummary::SummaryType type, const char *text, const char *icon) {
        QIcon keyed;
        if (icon) {
            QPixmap pixmap(QString::fromLatin1(icon));
            // The images mark their background in magenta. The mask makes the pixels of exactly
            // that colour transparent.
            pixmap.setMask(pixmap.createMaskFromColor(Qt::magenta, Qt::MaskInColor));
            keyed = QIcon(pixmap);
        }
        QAction *action = menu->addAction(keyed, GridBase::tr_compatible(text));
        action->setCheckable(true);
        // Handed back to the caller, who needs the entries by type to check, enable and later
        // recognise them.
        actions.insert(type, action);
    };
    for (const SummarySpec &spec : summarySpecs)
        add(spec.type, spec.text, spec.icon);
    menu->addSeparator();
    add(GridSummary::SummaryNone, QT_TRANSLATE_NOOP("Kavrin::GridBase", "None"), nullptr);
    return menu;
}

void GridViewBase::showSummaryContextMenu(const QPoint &pos)
{
    // skip
    GridViewport *viewport = m_d->grid ? m_d->grid->gridViewport() : nullptr;
    if (!m_d->layout || !viewport)
        return;
    GraphicPrimitive *hit = viewport->hitTest(pos);
    const int id = hit ? hit->id() : 0;
    // Only group summary cells and footer summary cells have this menu. With no hit the id is 0,
    // and the cast below would still turn a null hit away.
    if (id != GridTableGroupSummaryCellPrimitive::CellId && id != GridTableFooterSummaryCellGraphic::CellId)
        return;
    auto *cell = dynamic_cast<GridSummaryCellPrimitive *>(hit);
    if (!cell)
        return;
    // The type shown is the one the controller holds now, not the last one
    // painted.
    cell->updateText();

    QHash<GridSummary::SummaryType, QAction *> entries;
    QPointer<QMenu> menu = createSummaryContextMenu(entries);
    // A summary type without an entry in the menu gives null here, and nothing is checked.
    if (QAction *current = entries.value(GridSummary::SummaryType(cell->summaryType())))
        current->setChecked(true);
    GridModelDataBinding *binding = cell->column() ? cell->column()->dataBinding() : nullptr;
    // A cell without a column or a binding supports nothing, which leaves None as the sole enabled
    // entry, so an existing summary can still be taken off.
    const GridSummary::SummaryTypes supported = binding ? binding->supportedSummaryTypes() : GridSummary::SummaryTypes();
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        if (it.key() != GridSummary::SummaryNone)
            it.value()->setEnabled(supported.testFlag(it.key()));
    }

    // A handler or the menu's own loop may let the cell go (a model reset
    // drops the rows and their group summaries).
    bool cellGone = false;
    // The lambda refers to a local variable, so the connection must not outlive this call. It is
    // cut right after the menu, or ends with the view, its context.
    const QMetaObject::Connection forget =
        connect(viewport, &GraphicControl::primitiveDeleted, this, [&cellGone, cell](GraphicPrimitive *primitive) {
            if (primitive == cell)
                cellGone = true;
        });
    const QPointer<GridViewBase> self(this);
    QAction *chosen = nullptr;
    {
        ContextMenuEventArgs args(this, menu, GridHitInfo::fromPrimitive(this, hit));
        emit contextMenu(&args);
        // self is tested first, since m_d must not be touched once the view is gone. exec returns
        // null when the menu is dismissed without a choice.
        if (self && menu && !args.isHandled() && !cellGone && m_d->layout)
            chosen = menu->exec(m_d->layout->mapToGlobal(pos));
    }
    // The entries belong to the menu and die with it. From here on chosen and the values in
    // entries serve only as addresses to compare, and must not be dereferenced.
    delete menu.data();
    if (!self)
        return;
    disconnect(forget);
    if (!chosen || cellGone || !m_d->layout)
        return;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        if (it.value() != chosen)
            continue;
        // The change is bracketed so that the controller treats it as one update. Each call tests
        // the controller by itself, as it may be absent.
        if (m_d->controller)
            m_d->controller->beginUpdate();
        cell->setSummaryType(int(it.key()));
        if (m_d->controller)
            m_d->controller->endUpdate();
        m_d->layout->update();
        // Each type has one entry, so there is nothing more to find.
        return;
    }
}

// ---- the context column's commands ----

void GridViewBase::sortNone()
{
    // The order alone changes: the column's own case and locale settings are passed back in, as in
    // the two commands below. Without a header under the menu nothing happens.
    if (GridColumn *column = columnOf(this, m_d->contextPrimitive, false))
        setColumnSortOrder(column, SortNone, column->sortCaseSensitivity(), column->isSortLocaleAware());
}

void GridViewBase::sortAscending()
{
    if (GridColumn *column = columnOf(this, m_d->contextPrimitive, false))
        setColumnSortOrder(column, SortAscending, column->sortCaseSensitivity(), column->isSortLocaleAware());
}

void GridViewBase::sortDescending()
{
    if (GridColumn *column = columnOf(this, m_d->contextPrimitive, false))
        setColumnSortOrder(column, SortDescending, column->sortCaseSensitivity(), column->isSortLocaleAware());
}

void GridViewBase::hideColumn()
{
    if (GridColumn *column = columnOf(this, m_d->contextPrimitive, false))
        column->setVisible(false);
}

void GridViewBase::groupByColumn()
{
    // The current number of grouped columns is passed as the new index, which puts this column
    // after the others: with two already grouped it asks for index 2.
    if (GridColumn *column = columnOf(this, m_d->contextPrimitive, false))
        setColumnGroupIndex(column, groupColumnCount(), column->sortCaseSensitivity(), column->isSortLocaleAware());
}

namespace {

// Sets one horizontal alignment, keeping the vertical and other bits.
void alignContextColumn(GridViewBase *view, GraphicPrimitive *context, Qt::AlignmentFlag flag)
{
    GridColumn *column = columnOf(view, context, true);
    if (!column)
        return;
    const Qt::Alignment horizontal = Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter;
    // Only the other two horizontal bits are cleared before the flag is set. From AlignRight |
    // AlignVCenter with AlignLeft asked for, AlignRight and AlignHCenter are masked out,
    // AlignVCenter remains, and the result is AlignLeft | AlignVCenter.
    const Qt::Alignment alignment = (column->textAlignment() & ~(horizontal & ~Qt::Alignment(flag))) | flag;
    column->setTextAlignment(alignment);
    // The rows are laid out after the column holds its new alignment; a view without a layout just
    // keeps the setting.
    if (GridViewPrimitiveBase *layout = view->layout())
        layout->layoutRows(true);
}

} // namespace

void GridViewBase::alignLeftAct()
{
    alignContextColumn(this, m_d->contextPrimitive, Qt::AlignLeft);
}

void GridViewBase::alignRightAct()
{
    alignContextColumn(this, m_d->contextPrimitive, Qt::AlignRight);
}

void GridViewBase::alignCenterAct()
{
    // AlignHCenter and not AlignCenter, which also contains AlignVCenter and would change the
    // vertical alignment as well.
    alignContextColumn(this, m_d->contextPrimitive, Qt::AlignHCenter);
}

} // namespace Kavrin
