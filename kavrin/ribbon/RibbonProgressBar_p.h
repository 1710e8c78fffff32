#pragma once

// Not part of the family's interface: used by RibbonProgressBar only.

#include <QObject>

namespace Kavrin {

class RibbonProgressBar;

// Lives in the bar's thread and carries values posted from other threads.
class RibbonProgressBarPrivate : public QObject
{
    Q_OBJECT
public:
    explicit RibbonProgressBarPrivate(RibbonProgressBar *bar);
    RibbonProgressBar *kvr_p() const { return m_bar; }

Q_SIGNALS:
    void setValueThreadSafe(int value);

private:
    RibbonProgressBar *m_bar;
};

} // namespace Kavrin
