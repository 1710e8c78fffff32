/*
 * Keeps the handled flag of an event argument, built without a QObject parent to delete it.
 */
#include "kavrin/base/BaseEventArgs.h"

namespace Kavrin {

BaseEventArgs::BaseEventArgs()
    : QObject(nullptr)
{
}

BaseEventArgs::~BaseEventArgs() = default;

bool BaseEventArgs::isHandled() const
{
    return m_handled;
}

void BaseEventArgs::setHandled(bool handled)
{
    m_handled = handled;
}

} // namespace Kavrin
