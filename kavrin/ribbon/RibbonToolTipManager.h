#pragma once

#include <QObject>

class QPoint;
class QWidget;

namespace Kavrin {

// Shows the family's rich tooltip (title, text, icon, shortcuts) for ribbon
// widgets, placed under the ribbon instead of under the pointer. Every ribbon
// bar makes one; it filters the whole application's tooltip events.
class RibbonToolTipManager : public QObject
{
    Q_OBJECT
public:
    explicit RibbonToolTipManager(QObject *parent = nullptr);
    ~RibbonToolTipManager() override;

    // True when the tooltip request has been dealt with (shown or suppressed).
    bool showRibbonToolTip(const QPoint &globalPos, QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(RibbonToolTipManager)
};

} // namespace Kavrin
