#pragma once

#include <QObject>

namespace Kavrin {

// Base of the argument objects that widgets pass with their signals. A
// connected slot marks the event handled; the emitter reads the flag once
// the signal returns and then skips its own handling.
class BaseEventArgs : public QObject
{
public:
    BaseEventArgs();
    ~BaseEventArgs() override;

    bool isHandled() const;
    void setHandled(bool handled);

private:
    Q_DISABLE_COPY_MOVE(BaseEventArgs)
    bool m_handled = false;
};

} // namespace Kavrin
