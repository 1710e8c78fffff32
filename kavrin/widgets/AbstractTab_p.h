#pragma once

// Not part of the family's interface: used by AbstractTab, AbstractTabBar and
// the classes derived from them.

#include <QColor>
#include <QIcon>
#include <QSize>
#include <QString>

class QObject;

namespace Kavrin {

class AbstractTab;
class AbstractTabBar;
class DragTabAnimation;

class AbstractTabPrivate
{
public:
    AbstractTabPrivate() = default;
    virtual ~AbstractTabPrivate();
    AbstractTab *kvr_p() const { return q; }

    int shortcutId = 0;
    QString text;
    QString toolTip;
    QIcon icon;
    // Written by the bar's size pass.
    QSize minSize;
    QSize sizeHint;
    bool closeButtonHovered = false;
    bool closeButtonPressed = false;
    QColor textColor;
    // Current when this tab became current; the SelectPreviousTab rule reads it.
    int previousCurrentIndex = -1;
    // Horizontal displacement while the tab is dragged or slides home; the
    // widget sits at its slot moved by it.
    int dragOffset = 0;
    DragTabAnimation *animation = nullptr;
    AbstractTabBar *tabBar = nullptr;
    QObject *object = nullptr;

private:
    friend class AbstractTab;
    AbstractTab *q = nullptr;
    Q_DISABLE_COPY_MOVE(AbstractTabPrivate)
};

} // namespace Kavrin
