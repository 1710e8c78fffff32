#pragma once

#include <QList>
#include <QObject>
#include <QRectF>

class QWidget;

namespace Kavrin {

class BackstageSharedWindow;

// A real widget shown inside a surface that paints itself (a title bar
// caption, a grid cell): the widget lives off screen, the surface paints it
// and forwards input to it, and repaints what changed() reports.
class BackstageWidgetBase : public QObject
{
    Q_OBJECT
public:
    explicit BackstageWidgetBase(QWidget *viewWidget, QObject *parent = nullptr);
    ~BackstageWidgetBase() override;

    // The surface the content is shown on.
    QWidget *viewWidget() const { return m_viewWidget; }
    virtual QWidget *widget() const = 0;

Q_SIGNALS:
    // Areas of the backstage area (its own coordinates) that need repainting.
    void changed(const QList<QRectF> &region);

protected:
    BackstageSharedWindow *sharedWindow() const { return m_sharedWindow; }
    void setSharedWindow(BackstageSharedWindow *window) { m_sharedWindow = window; }

private:
    Q_DISABLE_COPY_MOVE(BackstageWidgetBase)
    QWidget *m_viewWidget;
    BackstageSharedWindow *m_sharedWindow = nullptr;
};

} // namespace Kavrin
