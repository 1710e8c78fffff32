/*
 * Stores the two pointers without owning them; destroying the arguments leaves both objects alone.
 */
#include "kavrin/grid/RelationEventArgs.h"

namespace Kavrin {

RelationEventArgs::RelationEventArgs(GridModelController *controller, GridModelDataBinding *binding)
    : m_controller(controller)
    , m_binding(binding)
{
}

RelationEventArgs::~RelationEventArgs() = default;

} // namespace Kavrin
