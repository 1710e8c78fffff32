#pragma once

// Not part of the family's interface: the fields of a key tip.

#include <QObject>
#include <QPoint>
#include <QString>

class QAction;
class QWidget;

namespace Kavrin {

class RibbonKeyTip;

class RibbonKeyTipPrivate : public QObject
{
    Q_OBJECT
public:
    explicit RibbonKeyTipPrivate(RibbonKeyTip *tip)
        : m_tip(tip)
    {
    }
    RibbonKeyTip *kvr_p() const { return m_tip; }

    QString keys;
    QString caption;
    QString prefix;
    QWidget *owner = nullptr;
    QAction *action = nullptr;
    QWidget *bar = nullptr;
    QPoint anchor;
    bool enabled = true;
    bool shown = true;
    int alignment = 0;
    bool keysFixed = false;

private:
    RibbonKeyTip *m_tip;
};

} // namespace Kavrin
