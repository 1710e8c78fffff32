#pragma once

#include <QModelIndex>

#include <vector>

class QAbstractItemModel;

namespace Kavrin {

class GridFilterCondition;
class GridModelController;

// The active filters of a controller, laid out once for a pass over the
// rows of one parent: a value condition reads its own cell straight from
// the model instead of going through the row's column-0 index, its binding
// and the condition tree's virtual calls. Answers what
// GridModelController::validateIndex answers for the row's column-0 index.
// Valid while the filters, the bindings and the model stay as they are.
class GridFilterRowTest
{
public:
    GridFilterRowTest(GridModelController *controller, QAbstractItemModel *model, const QModelIndex &parent);

    // No active filter: every row passes without being read.
    bool passesAll() const { return m_roots.empty(); }
    bool accepts(int row);

private:
    struct Node
    {
        enum Kind { Pass, Group, Value, Other };
        Kind kind = Pass;
        GridFilterCondition *condition = nullptr;
        int groupOperator = 0;
        int firstChild = 0; // into m_children
        int childCount = 0;
        int column = -1;
        int role = 0;
    };

    int compile(GridFilterCondition *condition);
    bool evaluate(int node, int row);
    bool matchesCell(const Node &node, int row);
    const QModelIndex &columnZero(int row);

    QAbstractItemModel *m_model;
    QModelIndex m_parent;
    std::vector<Node> m_nodes;
    std::vector<int> m_children;
    std::vector<int> m_roots;
    // The row being added under this parent, which every filter lets through.
    int m_newRow = -1;
    QModelIndex m_newRowIndex;
    int m_indexRow = -1;
    QModelIndex m_index;
};

} // namespace Kavrin
