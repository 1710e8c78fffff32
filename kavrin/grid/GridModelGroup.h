#pragma once

#include <QVariant>

namespace Kavrin {

class GridModelDataBinding;

// One group row of a grouped grid. The controller keeps its groups in display
// order, every group directly followed by its child groups.
class GridModelGroup
{
public:
    GridModelDataBinding *binding = nullptr;
    int level = 0;          // the group rule's number, 0 outermost
    int rowIndex = -1;      // the group row's grid row, -1 until numbered
    int index = -1;         // own position in the controller's list
    int parent = -1;        // position of the enclosing group, -1 at level 0
    bool last = false;      // ends together with its enclosing group
    int firstRecord = -1;
    int lastRecord = -1;    // -1 while the group is being built
    bool expanded = false;
    QVariant value;         // display value of the first record
};

} // namespace Kavrin
