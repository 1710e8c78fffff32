/*
 * Hosts widgets in a hidden window that is itself embedded in an off-screen graphics scene, and
 * reports which of their areas are about to repaint. A registry shared by the process maps a host
 * window to its hidden one, whose visibility follows the host's through an event filter. Repaints
 * are caught twice, at the window's update request and at the scene's dirty-item pass, and both
 * end in reportChanges(). Removing the last hosted widget, or destroying the window, leads to
 * teardown().
 */
#include "kavrin/frame/BackstageSharedWindow_p.h"

#include "kavrin/frame/BackstageWidget_p.h"

#include <QApplication>
#include <QGraphicsProxyWidget>
#include <QHash>
#include <QMetaMethod>
#include <QPointer>

#include <private/qcoreapplication_p.h>
#include <private/qgraphicsitem_p.h>
#include <private/qobject_p.h>
#include <private/qwidget_p.h>

namespace Kavrin {

namespace {

// Host top-level window → its shared window; exists while it holds an entry.
QHash<QWidget *, BackstageSharedWindow *> *registry = nullptr;

// The dirty areas of w's tree that Qt's repaint machinery will repaint, in
// the coordinates of w's parent moved by offset.
void collectDirty(QWidget *w, const QPoint &offset, QRegion &region)
{
    if (!w->isVisible())
        return;
    QWidgetPrivate *wd = qt_widget_private(w);
    // In these states the whole rect is reported, which already covers the children since they are
    // clipped to it, so the walk stops here.
    if (wd->isMoved || wd->isScrolled || wd->dirtyOpaqueChildren) {
        region += w->rect().translated(offset);
        return;
    }
    if (wd->inDirtyList)
        region += wd->dirty.translated(offset);
    for (QObject *object : w->children()) {
        if (QWidget *child = qobject_cast<QWidget *>(object); child && !child->isWindow())
            collectDirty(child, offset + child->pos(), region);
    }
}

} // namespace

bool kvr_sendSpontaneousEvent(QObject *receiver, QEvent *event)
{
    // QCoreApplication::sendEvent() would clear the flag again.
    QCoreApplicationPrivate::setEventSpontaneous(event, true);
    return QCoreApplication::instance()->notify(receiver, event);
}

// The slot is looked up by name as an absolute method index, the form a queued call's id has; if
// it isn't found the index is -1 and event() skips the check.
QGraphicsSceneEx::QGraphicsSceneEx(BackstageSharedWindow *window)
    : QGraphicsScene(nullptr)
    , m_window(window)
    , m_dirtyItemsSlot(metaObject()->indexOfMethod("_q_processDirtyItems()"))
{
}

QGraphicsSceneEx::~QGraphicsSceneEx() = default;

bool QGraphicsSceneEx::event(QEvent *event)
{
    if (event->type() == QEvent::MetaCall && m_dirtyItemsSlot >= 0) {
        // The scene queues its dirty-item pass as a call of its private slot;
        // report the proxies' areas before it clears them.
        auto *call = static_cast<QMetaCallEvent *>(event);
        if (call->id() == m_dirtyItemsSlot)
            m_window->reportChanges(false);
    }
    return QGraphicsScene::event(event);
}

BackstageSharedWindow::BackstageSharedWindow(QWidget *host)
    : QWidget(nullptr)
    , m_scene(this)
{
    setWindowFlags(windowFlags() | Qt::BypassGraphicsProxyWidget);
    setGeometry(0, 0, 400, 200);
    m_scene.setSceneRect(0, 0, 400, 200);
    m_windowProxy = m_scene.addWidget(this);
    setSceneActive(true);

    if (!registry)
        registry = new QHash<QWidget *, BackstageSharedWindow *>();
    registry->insert(host, this);
    host->installEventFilter(this);
    setVisible(host->isVisible());
    setSceneActive(host->isActiveWindow());
}

BackstageSharedWindow::~BackstageSharedWindow()
{
    teardown();
}

BackstageSharedWindow *BackstageSharedWindow::find(QWidget *host)
{
    return registry ? registry->value(host) : nullptr;
}

int BackstageSharedWindow::count()
{
    return registry ? int(registry->size()) : 0;
}

void BackstageSharedWindow::addHosted(BackstageWidget *backstage)
{
    if (!m_hosted.contains(backstage))
        m_hosted.append(backstage);
}

// The hosted widget loses its parent so that deleting this window cannot delete it too. An empty
// window leaves the registry at once, so find() stops returning it, but its deletion waits for the
// event loop because this call may come from one of its own handlers.
void BackstageSharedWindow::removeHosted(BackstageWidget *backstage)
{
    m_hosted.removeAll(backstage);
    BackstageWidgetPrivate *d = backstage->kvr_d();
    d->deleteProxy();
    if (d->widget)
        d->widget->setParent(nullptr);
    if (m_hosted.isEmpty()) {
        teardown();
        deleteLater();
    }
}

void BackstageSharedWindow::setSceneActive(bool active)
{
    if (m_scene.isActive() == active)
        return;
    QEvent event(active ? QEvent::WindowActivate : QEvent::WindowDeactivate);
    kvr_sendSpontaneousEvent(&m_scene, &event);
}

void BackstageSharedWindow::reportChanges(bool updateRequest)
{
    // A receiver of changed() may detach a backstage widget.
    const QList<BackstageWidget *> hosted = m_hosted;
    for (BackstageWidget *backstage : hosted) {
        // Only the pointer is compared, so an entry removed by an earlier receiver is skipped
        // without being dereferenced.
        if (!m_hosted.contains(backstage))
            continue;
        BackstageWidgetPrivate *d = backstage->kvr_d();
        if (!d->widget)
            continue;
        QRegion region;
        if (updateRequest) {
            region = d->pendingRegion;
            collectDirty(d->widget, d->widget->pos(), region);
            // Stays pending until the scene's pass, which leaves out what was reported here: after
            // (0,0 10x10), a proxy area of (0,0 10x20) emits only (0,10 10x10).
            d->pendingRegion = region;
        } else {
            region = d->pendingRegion;
            if (d->proxy) {
                const QGraphicsItemPrivate *item = QGraphicsItemPrivate::get(d->proxy);
                // A dirty item with an empty needsRepaint counts as wholly dirty. Rounding goes
                // outward, so (0.5,0.5 1x1) becomes (0,0 2x2) and no partly covered pixel is lost.
                if (item->dirty && !item->needsRepaint.isEmpty())
                    region += d->proxy->mapRectToScene(item->needsRepaint).toAlignedRect();
                else if (item->dirty || item->fullUpdatePending)
                    region += d->proxy->sceneBoundingRect().toAlignedRect();
            }
            region -= d->pendingRegion;
            d->pendingRegion = QRegion();
        }
        if (region.isEmpty())
            continue;
        QList<QRectF> rects;
        for (const QRect &rect : region)
            rects.append(QRectF(rect));
        Q_EMIT backstage->changed(rects);
    }
}

bool BackstageSharedWindow::event(QEvent *event)
{
    // Must precede the base handler, which repaints and clears the dirty state read here.
    if (event->type() == QEvent::UpdateRequest)
        reportChanges(true);
    return QWidget::event(event);
}

bool BackstageSharedWindow::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        setVisible(true);
        break;
    case QEvent::Hide:
        setVisible(false);
        break;
    case QEvent::Destroy: {
        // Iterates over a copy, as detaching may change m_hosted.
        const QList<BackstageWidget *> hosted = m_hosted;
        for (BackstageWidget *backstage : hosted)
            backstage->kvr_d()->detach();
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// May run twice, from removeHosted() and again from the destructor; the second run finds nothing
// left to undo.
void BackstageSharedWindow::teardown()
{
    if (m_windowProxy) {
        QGraphicsProxyWidget *proxy = m_windowProxy;
        m_windowProxy = nullptr;
        // A proxy deletes the widget it embeds, here this very window, so it has to let go first.
        proxy->setWidget(nullptr);
        delete proxy;
    }
    if (!registry)
        return;
    for (auto it = registry->begin(); it != registry->end(); ++it) {
        if (it.value() == this) {
            // The host must still exist at this point, and its key is read before erase()
            // invalidates the iterator.
            it.key()->removeEventFilter(this);
            registry->erase(it);
            break;
        }
    }
    if (registry->isEmpty()) {
        delete registry;
        registry = nullptr;
    }
}

} // namespace Kavrin
