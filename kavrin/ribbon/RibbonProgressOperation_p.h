#pragma once

// Not part of the family's interface: used by RibbonProgressOperation only.

#include <QThread>

namespace Kavrin {

class RibbonProgressBar;
class RibbonProgressData;
class RibbonProgressOperation;

// The worker thread. The object itself lives in the operation's thread, where
// finishedThread() runs.
class RibbonProgressOperationPrivate : public QThread
{
    Q_OBJECT
public:
    explicit RibbonProgressOperationPrivate(RibbonProgressOperation *operation);
    RibbonProgressOperation *kvr_p() const { return m_operation; }

    RibbonProgressOperation *m_operation;
    RibbonProgressBar *m_progressBar = nullptr;
    RibbonProgressData *m_data = nullptr;
    // From an accepted start() until its completed(): the worker may have
    // ended already while the notice is still queued.
    bool m_pending = false;

public Q_SLOTS:
    void finishedThread();

protected:
    void run() override;
};

} // namespace Kavrin
