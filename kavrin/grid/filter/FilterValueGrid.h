#pragma once

#include "kavrin/grid/views/Grid.h"

namespace Kavrin {

class GridEditor;
class GridTableView;

// The value list of a column filter popup: a plain table of check marks and
// texts over a FilterValueModel, without headers, lines, grouping or menus.
// Its object name, "kvr_filtervaluegrid", lets styles and the find panel
// tell it apart.
class FilterValueGrid : public Grid
{
    Q_OBJECT
public:
    FilterValueGrid(QAbstractItemModel *model, QWidget *parent);
    ~FilterValueGrid() override;

    GridTableView *view() const;

private Q_SLOTS:
    void editorCreated(Kavrin::GridEditor *editor);

private:
    Q_DISABLE_COPY_MOVE(FilterValueGrid)
};

} // namespace Kavrin
