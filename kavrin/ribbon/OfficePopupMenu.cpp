/*
 * Runs a menu whose bottom margin serves as a resize grip once a resizable gallery has been added.
 * showEvent() works out the smallest allowed size, a press in the grip's corner starts the drag,
 * each move resizes the galleries and then the menu, and a release ends it. The override cursor
 * set on the way is given back on leaving the corner, on hiding and on destruction.
 */
#include "OfficePopupMenu.h"

#include "kavrin/ribbon/RibbonGallery.h"
#include "kavrin/styles/CommonStyle.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionSizeGrip>
#include <QWidgetAction>

namespace Kavrin {

class OfficePopupMenuPrivate
{
public:
    explicit OfficePopupMenuPrivate(OfficePopupMenu *menu)
        : m_menu(menu)
    {
    }

    int gripHeight() const
    {
        return m_menu->style()->pixelMetric(QStyle::PixelMetric(CommonStyle::PM_OfficePopupSizeGripHeight), nullptr,
                                            m_menu);
    }
    // QRect edges are inclusive, so the strip is one pixel taller than the grip height: in a menu
    // 200 high with a grip of 10 it runs from 189 to 199.
    QRect gripStrip() const
    {
        QRect strip = m_menu->rect();
        strip.setTop(strip.bottom() - gripHeight());
        return strip;
    }
    QRect gripSquare() const
    {
        QRect square = gripStrip();
        square.setLeft(square.right() - square.height());
        return square;
    }
    // While set, Qt passes over the children when it looks for the widget under the mouse, so the
    // menu itself gets the events of a drag.
    void setChildrenTransparent(bool transparent)
    {
        for (QWidget *child : m_menu->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!child->isWindow() && (transparent ? !child->isHidden() : child->isVisible()))
                child->setAttribute(Qt::WA_TransparentForMouseEvents, transparent);
        }
    }
    // Override cursors stack in QApplication, so the flag matches each set with exactly one
    // restore.
    void restoreCursor()
    {
        if (m_cursorSet) {
            QApplication::restoreOverrideCursor();
            m_cursorSet = false;
        }
    }

    OfficePopupMenu *m_menu;
    QPointer<QWidget> m_popupWidget;
    bool m_resizable = false;
    bool m_resizing = false;
    bool m_gripVisible = true;
    bool m_cursorSet = false;
    // Old height minus new, so negative while the menu grows.
    int m_heightChange = 0;
    // Both minimums are -1 until showEvent() has measured a resizable menu that has a popup
    // widget.
    int m_minimumHeight = -1;
    int m_minimumWidth = -1;
};

OfficePopupMenu::OfficePopupMenu(QWidget *parent)
    : QMenu(parent)
    , m_d(new OfficePopupMenuPrivate(this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAttribute(Qt::WA_MouseTracking);
    setContentsMargins(1, 1, 1, 1);
}

OfficePopupMenu::~OfficePopupMenu()
{
    m_d->restoreCursor();
    delete m_d;
}

QWidgetAction *OfficePopupMenu::addWidget(QWidget *widget)
{
    auto *action = new QWidgetAction(this);
    action->setDefaultWidget(widget);
    addAction(action);
    if (auto *gallery = qobject_cast<RibbonGallery *>(widget))
        m_d->m_resizable = gallery->isResizable();
    // A grip of 10 gives a bottom margin of 12, which keeps the actions clear of it.
    setContentsMargins(1, 1, 1, m_d->m_resizable ? m_d->gripHeight() + 2 : 1);
    return action;
}

void OfficePopupMenu::setPopupWidget(QWidget *widget)
{
    m_d->m_popupWidget = widget;
}

QWidget *OfficePopupMenu::popupWidget() const
{
    return m_d->m_popupWidget;
}

bool OfficePopupMenu::isGripVisible() const
{
    return m_d->m_gripVisible;
}

void OfficePopupMenu::setGripVisible(bool visible)
{
    m_d->m_gripVisible = visible;
}

bool OfficePopupMenu::event(QEvent *event)
{
    // A child added later may lower the minimum height here but not raise it.
    if (event->type() == QEvent::ChildAdded && m_d->m_resizable) {
        const QSize hint = sizeHint();
        if (hint.isValid() && m_d->m_minimumHeight > hint.height())
            m_d->m_minimumHeight = hint.height();
    }
    const bool result = QMenu::event(event);
    if (event->type() == QEvent::Resize) {
        // mouseMoveEvent() changes only the height of a gallery; the hosted widgets get their new
        // width here.
        for (QAction *action : actions()) {
            auto *widgetAction = qobject_cast<QWidgetAction *>(action);
            if (widgetAction && widgetAction->defaultWidget())
                widgetAction->defaultWidget()->resize(width() - 3, actionGeometry(action).height());
        }
    }
    return result;
}

void OfficePopupMenu::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_d->m_heightChange = 0;
    if (m_d->m_popupWidget && m_d->m_resizable) {
        m_d->m_minimumWidth = m_d->m_popupWidget->width() + 4;
        // Sums the grip and the smallest height of each action: with a grip of 10, a gallery of
        // minimum 60 and a plain item of 22 the menu stops at 92. A widget whose minimum hint is
        // -1 counts with its sizeHint().
        int height = m_d->gripHeight();
        for (QAction *action : actions()) {
            if (auto *widgetAction = qobject_cast<QWidgetAction *>(action)) {
                if (QWidget *widget = widgetAction->defaultWidget()) {
                    const int minimum = widget->minimumSizeHint().height();
                    height += minimum == -1 ? widget->sizeHint().height() : minimum;
                }
            } else {
                height += actionGeometry(action).height();
            }
        }
        m_d->m_minimumHeight = height;
    }
    if (m_d->m_popupWidget) {
        setMinimumHeight(qMax(0, m_d->m_minimumHeight));
        setMinimumWidth(qMax(0, m_d->m_minimumWidth));
    }
}

void OfficePopupMenu::hideEvent(QHideEvent *event)
{
    m_d->restoreCursor();
    QMenu::hideEvent(event);
}

void OfficePopupMenu::moveEvent(QMoveEvent *event)
{
    QMenu::moveEvent(event);
    if (m_d->m_resizing)
        setCursor(Qt::SizeFDiagCursor);
}

void OfficePopupMenu::mousePressEvent(QMouseEvent *event)
{
    if (m_d->m_resizable && event->button() == Qt::LeftButton) {
        const QPoint pos = event->position().toPoint();
        if (m_d->gripSquare().contains(pos)) {
            m_d->setChildrenTransparent(true);
            m_d->m_resizing = true;
            m_d->m_heightChange = 0;
            return;
        }
        // The rest of the strip swallows the press, so QMenu does not take it for a click.
        if (m_d->gripStrip().contains(pos))
            return;
    }
    QMenu::mousePressEvent(event);
}

void OfficePopupMenu::mouseMoveEvent(QMouseEvent *event)
{
    if (m_d->m_resizable) {
        if (m_d->m_resizing || m_d->gripSquare().contains(event->position().toPoint())) {
            if (!m_d->m_cursorSet) {
                QApplication::setOverrideCursor(Qt::SizeFDiagCursor);
                m_d->m_cursorSet = true;
            }
        } else {
            m_d->restoreCursor();
        }
        if (m_d->m_resizing) {
            // As a popup window the menu has its geometry in global coordinates, so the mouse
            // position can serve as an edge. With the left edge at 100 and a minimum width of 200,
            // a mouse at 350 puts the right edge there, while one at 250 leaves the width at 200.
            QRect g = geometry();
            const QPoint global = event->globalPosition().toPoint();
            if (global.x() - g.left() > m_d->m_minimumWidth)
                g.setRight(global.x());
            else
                g.setWidth(m_d->m_minimumWidth);
            if (global.y() - g.top() > m_d->m_minimumHeight)
                g.setBottom(global.y());
            else
                g.setHeight(m_d->m_minimumHeight);
            // Growing from 300 to 340 gives -40, and subtracting that makes a gallery 40 taller.
            m_d->m_heightChange = height() - g.height();
            for (auto *gallery : findChildren<RibbonGallery *>()) {
                if (!gallery->isResizable())
                    continue;
                gallery->resize(gallery->width(), gallery->height() - m_d->m_heightChange);
                gallery->updateLayout();
            }
            resize(g.size());
            return;
        }
    } else if (m_d->m_resizing) {
        return;
    }
    QMenu::mouseMoveEvent(event);
}

void OfficePopupMenu::mouseReleaseEvent(QMouseEvent *event)
{
    m_d->m_resizing = false;
    m_d->m_heightChange = 0;
    m_d->setChildrenTransparent(false);
    QMenu::mouseReleaseEvent(event);
}

void OfficePopupMenu::paintEvent(QPaintEvent *event)
{
    QMenu::paintEvent(event);
    if (windowOpacity() == 0.0)
        setWindowOpacity(0.99);
    if (!m_d->m_resizable)
        return;
    QPainter painter(this);
    QStyleOptionSizeGrip option;
    option.initFrom(this);
    // Keeps the grip inside the one pixel border at the sides and the bottom.
    option.rect.adjust(1, 0, -1, -1);
    option.rect.setTop(option.rect.bottom() - m_d->gripHeight());
    style()->drawControl(QStyle::ControlElement(CommonStyle::CE_OfficePopupSizeGrip), &option, &painter, this);
}

} // namespace Kavrin
