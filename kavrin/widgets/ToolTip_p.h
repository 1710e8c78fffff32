#pragma once

// Not part of the family's interface: used by ToolTip and its tests.

#include <QBasicTimer>
#include <QIcon>
#include <QPointer>
#include <QRectF>
#include <QString>

class QLabel;
class QWidget;

namespace Kavrin {

class ToolTip;

class ToolTipPrivate
{
public:
    explicit ToolTipPrivate(ToolTip *owner);

    ToolTip *kvr_p() const { return m_owner; }

    // 10000 ms up to 100 characters, then 40 ms more for each one.
    static int expireTime(int textLength);
    static QString removeMnemonics(const QString &text);
    void relayout();
    // Icon size and whether it goes in its own column beside the text.
    QSize iconSize(bool *large) const;
    QSize titleSize() const;
    QRect contentArea() const;

    ToolTip *m_owner;
    int margin = 0;
    int textWidth = 160;
    bool fadingOut = false;
    QLabel *label = nullptr;
    QPointer<QWidget> widget;
    QRectF tipRect;
    QString text;
    QString title;
    QIcon icon;
    QBasicTimer hideTimer;
    QBasicTimer expireTimer;
    // The lifetime the expire timer was last started with.
    int expireInterval = 0;

private:
    Q_DISABLE_COPY_MOVE(ToolTipPrivate)
};

} // namespace Kavrin
