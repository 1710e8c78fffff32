/*
 * Sets up a table grid as a bare list of check marks and texts, with headers, grouping, grid lines
 * and menus switched off. The order matters: the view is fetched after the view type is set, and
 * the two columns are configured after the model is in place.
 */
#include "kavrin/grid/filter/FilterValueGrid.h"

#include "kavrin/grid/editors/GridCheckBoxEditor.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridTableColumn.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewOptions.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewUpdateBracket.h"

namespace Kavrin {

FilterValueGrid::FilterValueGrid(QAbstractItemModel *model, QWidget *parent)
    : Grid(parent)
{
    setObjectName(QStringLiteral("kvr_filtervaluegrid"));
    setViewType(Grid::TableView);
    // The this-> is needed, because the new variable already hides the method of the same name in
    // its own initialiser.
    GridTableView *view = this->view();
    // view() gives null when the root view is no table view; the grid then stays unconfigured.
    if (!view)
        return;
    {
        // The options and the model change inside one bracket, which closes before the columns are
        // touched.
        GridViewUpdateBracket bracket(view);
        GridViewOptions *options = view->options();
        options->setGroupingEnabled(false);
        options->setGroupsHeader(false);
        options->setFocusFollowsMouse(true);
        options->setColumnHidingEnabled(false);
        options->setGridLines(LinesNone);
        options->setFilterEnabled(false);
        options->setBorderWidth(0);
        options->setAlternatingRowColors(false);
        options->setTransparentBackground(true);
        options->setBackgroundColor(Qt::transparent);
        options->setMainMenuDisabled(true);
        options->setSelectionPolicy(GridViewOptions::NoSelection);
        options->setFindEnabled(true);
        options->setScrollBarsTransparent(true);
        options->setFocusFrameEnabled(false);
        GridTableViewOptions *table = view->tableOptions();
        table->setColumnAutoWidth(true);
        table->setColumnsQuickCustomization(false);
        table->setColumnsHeader(false);
        view->setModel(model, QModelIndex());
    }
    connect(view, &GridViewBase::editorCreated, this, &FilterValueGrid::editorCreated);

    if (auto *check = qobject_cast<GridTableColumn *>(view->getColumn(0))) {
        check->setHorSizingEnabled(false);
        // Equal minimum and maximum pin the check column at 30, so the text column is the one left
        // to take up the remaining width.
        check->setMinWidth(30);
        check->setMaxWidth(30);
        check->setEditorType(GridEditor::CheckBox);
        // A repository of another type fails the cast and keeps its own settings.
        if (auto *repository = qobject_cast<GridCheckBoxEditorRepository *>(check->editorRepository())) {
            repository->setAppearance(GridCheckBox::Appearance(0));
            repository->setImmediatePost(true);
            repository->setAlignment(Qt::AlignCenter);
        }
    }
    if (auto *text = qobject_cast<GridTableColumn *>(view->getColumn(1))) {
        text->setCaption(GridBase::tr_compatible("Set Filter by Value"));
        text->editorRepository()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
}

FilterValueGrid::~FilterValueGrid() = default;

GridTableView *FilterValueGrid::view() const
{
    return qobject_cast<GridTableView *>(rootView());
}

void FilterValueGrid::editorCreated(GridEditor *editor)
{
    Q_UNUSED(editor);
}

} // namespace Kavrin
