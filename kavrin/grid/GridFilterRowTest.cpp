/*
 * Flattens the condition trees of a controller's active filters into arrays of nodes that refer to
 * each other by index, then tests rows against them. The constructor compiles one root per active
 * filter, and accepts() requires each root to hold. Value nodes read their cell directly, while
 * conditions that cannot be flattened are asked through isTrue with the row's column-0 index.
 * Nodes keep plain pointers to the conditions, so the trees must outlive this object.
 */
#include "kavrin/grid/GridFilterRowTest.h"

#include "kavrin/grid/GridFilter.h"
#include "kavrin/grid/GridFilterCondition.h"
#include "kavrin/grid/GridFilterXml_p.h"
#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridModelDataBinding.h"

#include <QAbstractItemModel>
#include <QMetaType>

namespace Kavrin {

namespace {

bool knownGroupOperator(int op)
{
    return op == GridFilterCondition::OrOperator || op == GridFilterCondition::AndOperator
           || op == GridFilterCondition::AndNotOperator;
}

} // namespace

GridFilterRowTest::GridFilterRowTest(GridModelController *controller, QAbstractItemModel *model,
                                     const QModelIndex &parent)
    : m_model(model)
    , m_parent(parent)
{
    if (!controller || !model)
        return;
    // The order in which the controller asks its filters.
    for (GridFilter *filter : {controller->relationFilter(), controller->filter(), controller->findFilter()}) {
        if (filter && filter->isActive() && filter->condition())
            m_roots.push_back(compile(filter->condition()));
    }
    // Without roots accepts() passes each row anyway, so the row being added need not be looked
    // up.
    if (m_roots.empty() || !controller->isNewRowMode())
        return;
    const QModelIndex added = controller->newRowModelIndex();
    // A row number means something only under its own parent and model; elsewhere the same number
    // would let an unrelated row through.
    if (added.isValid() && added.model() == model && added.parent() == parent) {
        m_newRow = added.row();
        m_newRowIndex = added;
    }
}

// Adds the condition's subtree to m_nodes, children before parent, and returns the condition's own
// index. For a group A holding v1 and a group B of v2 and v3, the nodes are v1=0, v2=1, v3=2, B=3,
// A=4; m_children becomes 1, 2, 0, 3, with B starting at 0 and A at 2.
int GridFilterRowTest::compile(GridFilterCondition *condition)
{
    Node node;
    node.condition = condition;
    node.kind = Node::Other;
    // Kinds are told by type id, as everywhere else; a condition that
    // claims neither (a class of its own, or one made before the names were
    // registered) answers through its own isTrue.
    static const int groupType = gridxml::typeIdOf(GridFilterGroupCondition::xml_name);
    static const int valueType = gridxml::typeIdOf(GridFilterValueCondition::xml_name);
    const int type = condition->typeId();
    // Zero stands for a name without a registered type, so two zeros must not count as a match:
    // the casts below rely on the id.
    if (type != 0 && type == groupType) {
        auto *group = static_cast<GridFilterGroupCondition *>(condition);
        node.kind = Node::Group;
        node.groupOperator = int(group->groupOperator());
        // Collected locally because nested groups append to m_children during the recursion;
        // inserting afterwards keeps each group's children adjacent.
        std::vector<int> children;
        children.reserve(size_t(group->count()));
        for (int i = 0; i < group->count(); ++i)
            children.push_back(compile(group->getCondition(i)));
        node.firstChild = int(m_children.size());
        node.childCount = int(children.size());
        m_children.insert(m_children.end(), children.begin(), children.end());
    } else if (type != 0 && type == valueType) {
        auto *value = static_cast<GridFilterValueCondition *>(condition);
        GridModelController *controller = value->filter() ? value->filter()->controller() : nullptr;
        GridModelDataBinding *binding = controller ? controller->readDataBinding(value->modelColumn()) : nullptr;
        if (!binding) {
            // With no binding there is no cell to read, and the condition counts as true.
            node.kind = Node::Pass;
        } else if (binding->relationMode() != GridModelDataBinding::RelationLookup && controller->model() == m_model) {
            // Direct reading needs a column of this very model without a relation lookup;
            // otherwise the node stays Other and isTrue answers.
            node.kind = Node::Value;
            node.column = binding->column();
            node.role = int(value->modelRole());
        }
    }
    m_nodes.push_back(node);
    return int(m_nodes.size()) - 1;
}

// Remembers the last index built, so several Other nodes on one row share it. The reference
// changes with the next different row.
const QModelIndex &GridFilterRowTest::columnZero(int row)
{
    if (m_indexRow != row) {
        m_indexRow = row;
        m_index = m_model->index(row, 0, m_parent);
    }
    return m_index;
}

inline bool GridFilterRowTest::matchesCell(const Node &node, int row)
{
    const QModelIndex cell = m_model->index(row, node.column, m_parent);
    const QVariant value = cell.isValid() ? m_model->data(cell, node.role) : QVariant();
    return static_cast<GridFilterValueCondition *>(node.condition)->matches(value);
}

bool GridFilterRowTest::evaluate(int at, int row)
{
    const Node &node = m_nodes[size_t(at)];
    switch (node.kind) {
    case Node::Pass:
        return true;
    case Node::Value:
        return matchesCell(node, row);
    case Node::Group: {
        // An empty group is true whatever its operator; one with children and an unknown operator
        // is false.
        if (node.childCount > 0 && !knownGroupOperator(node.groupOperator))
            return false;
        // Every child is asked, as the group's own isTrue does.
        bool result = true;
        for (int i = 0; i < node.childCount; ++i) {
            const int child = m_children[size_t(node.firstChild + i)];
            const Node &childNode = m_nodes[size_t(child)];
            const bool value = childNode.kind == Node::Value ? matchesCell(childNode, row) : evaluate(child, row);
            // The first child sets the result and the operator applies from the second on, so
            // AndNot over a, b, c means a and not b and not c.
            if (i == 0)
                result = value;
            else if (node.groupOperator == GridFilterCondition::OrOperator)
                result = result || value;
            else if (node.groupOperator == GridFilterCondition::AndOperator)
                result = result && value;
            else
                result = result && !value;
        }
        return result;
    }
    case Node::Other:
        break;
    }
    return node.condition->isTrue(columnZero(row));
}

bool GridFilterRowTest::accepts(int row)
{
    // The number is compared first, so the index is built here only for the candidate row.
    if (row == m_newRow && columnZero(row) == m_newRowIndex)
        return true;
    for (const int root : m_roots) {
        if (!evaluate(root, row))
            return false;
    }
    return true;
}

} // namespace Kavrin
