/*
 * Keeps the settings, the arrow buttons, the view and the range of columns on show that an
 * AbstractScrollWidgetBar reaches through its m_d pointer, with the defaults a new strip starts
 * from.
 */
#pragma once

// Not part of the family's interface: the state of AbstractScrollWidgetBar.

#include "kavrin/widgets/AbstractScrollWidgetBar.h"

#include <QMargins>
#include <QPointer>

class QPropertyAnimation;

namespace Kavrin {

class ScrollWidgetBarButton;

class AbstractScrollWidgetBarPrivate
{
public:
    explicit AbstractScrollWidgetBarPrivate(AbstractScrollWidgetBar *bar) : m_bar(bar) {}
    AbstractScrollWidgetBar *kvr_p() const { return m_bar; }

    AbstractScrollWidgetBar *m_bar;
    ScrollWidgetBarButton *prevButton = nullptr;
    ScrollWidgetBarButton *nextButton = nullptr;
    Qt::Orientation orientation = Qt::Horizontal;
    AbstractScrollWidgetBar::MoveType moveType = AbstractScrollWidgetBar::MovePage;
    int firstColumn = 0;
    int firstVisibleColumn = 0;
    // One past the last column, so equal first and end values, as at the start, mean an empty run.
    int endVisibleColumn = 0;
    QWidget *viewWidget = nullptr;
    int pageIndent = -1;
    QMargins margins;
    int itemIndent = 20;
    QPropertyAnimation *animation = nullptr;
    int maxViewItemCount = 0;
    bool scrollButtonsBeside = false;
};

} // namespace Kavrin
