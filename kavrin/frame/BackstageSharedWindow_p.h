#pragma once

// Not part of the family's interface: the hidden window behind BackstageWidget.

#include <QGraphicsScene>
#include <QList>
#include <QWidget>

class QGraphicsProxyWidget;

namespace Kavrin {

class BackstageWidget;
class BackstageSharedWindow;

// Delivers event as if it came from the window system, so that Qt applies
// click focus, propagation and the other rules of real input.
bool kvr_sendSpontaneousEvent(QObject *receiver, QEvent *event);

// The off-screen scene that holds a shared window; it tells the window when
// the scene is about to repaint its dirty items.
class QGraphicsSceneEx : public QGraphicsScene
{
    Q_OBJECT
public:
    explicit QGraphicsSceneEx(BackstageSharedWindow *window);
    ~QGraphicsSceneEx() override;

protected:
    bool event(QEvent *event) override;

private:
    BackstageSharedWindow *m_window;
    int m_dirtyItemsSlot;
};

// The hidden window that carries the hosted widgets of every backstage
// widget shown on one top-level host window. It lives in an off-screen scene,
// so its widgets work (focus, input methods, repaint) without being on screen.
class BackstageSharedWindow : public QWidget
{
    Q_OBJECT
public:
    explicit BackstageSharedWindow(QWidget *host);
    ~BackstageSharedWindow() override;

    static BackstageSharedWindow *find(QWidget *host);
    // Number of host windows that have a shared window.
    static int count();

    QGraphicsScene *scene() { return &m_scene; }
    QGraphicsProxyWidget *windowProxy() const { return m_windowProxy; }
    const QList<BackstageWidget *> &hosted() const { return m_hosted; }
    void addHosted(BackstageWidget *backstage);
    // Removes backstage and its proxy; an empty window is torn down and deleted later.
    void removeHosted(BackstageWidget *backstage);
    void setSceneActive(bool active);

    // Reports the areas about to be repainted through the hosted widgets'
    // changed() signal: at the window's update request (updateRequest true)
    // from the widgets' dirty state, at the scene's dirty-item pass from the
    // proxies' dirty state, each area once.
    void reportChanges(bool updateRequest);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void teardown();

    QGraphicsSceneEx m_scene;
    QList<BackstageWidget *> m_hosted;
    QGraphicsProxyWidget *m_windowProxy = nullptr;
};

} // namespace Kavrin
