#pragma once

//
//  W A R N I N G
//  -------------
// Not part of the family's API: the title bar's back-end interface and the
// state its back-ends share. It may change from version to version.
//

#include "kavrin/frame/WindowTitleBar.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QIcon>
#include <QMargins>
#include <QMarginsF>
#include <QObject>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QRectF>
#include <QRegion>
#include <QSizeF>
#include <QVariant>
#include <QWidget>

class QContextMenuEvent;
class QInputMethodEvent;
class QMouseEvent;
class QPainter;
class QScreen;

namespace Kavrin {

class BackstageWidget;
class StyleOptionWindowFrame;
class WindowTitleBarPrivate;

// Sub-control codes of the title bar's own buttons, above the style's.
constexpr int BackButton = 0x200;
constexpr int DarkModeButton = 0x400;
constexpr int SettingsButton = 0x800;

// What a window needs from whoever draws its frame.
class WindowStyleHelperAbstract
{
public:
    virtual ~WindowStyleHelperAbstract();
    virtual void setWindow(QWidget *window) = 0;
    // Region in title-bar coordinates.
    virtual void update(const QRegion &region) = 0;
    virtual void update(const QRect &rect);
    virtual bool isActive() const = 0;
    virtual bool isMouseOver() const = 0;
    virtual void showSystemMenu(const QPoint &globalPos) = 0;
    virtual void activationChanged(bool active) = 0;
    virtual void paint(QPainter *painter, const QRegion &region) = 0;
    virtual void paintTitleBar(QPainter *painter) = 0;
    virtual void mousePressEvent(QMouseEvent *event) = 0;
    virtual void mouseReleaseEvent(QMouseEvent *event) = 0;
    virtual void mouseDoubleClickEvent(QMouseEvent *event) = 0;
    virtual void mouseMoveEvent(QMouseEvent *event) = 0;
    virtual void mouseOverEvent(const QPoint &pos) = 0;
    virtual void mouseOutEvent(const QPoint &pos) = 0;
    virtual void contextMenuEvent(QContextMenuEvent *event) = 0;
    virtual void resize(const QSizeF &size) = 0;
};

// Paints the caption over a client area that reaches up to the top edge.
// Spelled as the family has always spelled it.
class ExendedView : public QWidget
{
    Q_OBJECT
public:
    ExendedView(WindowTitleBarPrivate *titleBar, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    WindowTitleBarPrivate *m_titleBar;
};

// State and logic all back-ends share: the geometry, hit testing and painting
// of the caption, and its mouse handling.
class WindowTitleBarPrivate : public QObject, public WindowStyleHelperAbstract
{
    Q_OBJECT
public:
    explicit WindowTitleBarPrivate(WindowTitleBar *q);
    ~WindowTitleBarPrivate() override;

    // The one place that picks a back-end for a new title bar.
    static WindowTitleBarPrivate *create(WindowTitleBar *q);
    // The process-wide switch of WindowTitleBar::setCompositionEnabled.
    static bool &compositionEnabled();
    // Whether a back-end drawn over the system's composition would be chosen.
    static bool compositionTest();
    // Puts backend (owned from then on) in the place of the title bar's
    // back-end, on the same window: for driving a back-end that create()
    // does not choose on this system.
    static void setBackend(WindowTitleBar *q, WindowTitleBarPrivate *backend)
    {
        WindowTitleBarPrivate *old = q->m_d;
        QWidget *w = old->window;
        old->setWindow(nullptr);
        q->m_d = backend;
        delete old;
        backend->setWindow(w);
    }

    WindowTitleBar *kvr_p() const { return m_q; }
    static WindowTitleBarPrivate *get(const WindowTitleBar *titleBar);

    // Back-end interface.
    bool eventFilter(QObject *watched, QEvent *event) override;
    virtual bool nonClientMousePress(Qt::MouseButton button, const QPointF &globalPos, int frameSection) = 0;
    virtual QVariant inputMethodQuery(Qt::InputMethodQuery query) const;
    virtual void inputMethodEvent(QInputMethodEvent *event);
    virtual bool install();
    virtual void uninstall();
    virtual bool hasGlowWindow() const;
    virtual bool isExtendedViewVisible() const;
    virtual QRectF subControlRect(int subControl) const;
    virtual int hitTestSubControl(const QPointF &pos) const;
    virtual void updateStyle();
    virtual void updateSystemButtonsRect();
    virtual int hitTestNativeButton(const QPointF &pos) const;
    virtual void drawSysMenuButton(QPainter *painter, const StyleOptionWindowTitleBar *option);
    virtual void drawCaptionText(QPainter *painter, const StyleOptionWindowTitleBar *option);
    virtual QPointF mapFromGlobal(const QPointF &pos) const = 0;
    virtual QPointF mapToGlobal(const QPointF &pos) const = 0;
    virtual QPointF mapToFrame(const QPointF &pos) const = 0;
    virtual QMarginsF systemFrameMargins() const;
    virtual void updateWindowState(bool force);
    virtual void updateBlurBehind();
    virtual bool filterMouseEvent(QObject *watched, QEvent *event);
    virtual void contextMenuMouseEvent(QMouseEvent *event);
    virtual QRect windowRect() const;
    virtual void updateSize();

    // Helper interface.
    void setWindow(QWidget *window) override;
    void update(const QRegion &region) override;
    using WindowStyleHelperAbstract::update;
    bool isMouseOver() const override { return mouseOver; }
    void activationChanged(bool active) override;
    void paint(QPainter *painter, const QRegion &region) override;
    void paintTitleBar(QPainter *painter) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseOverEvent(const QPoint &pos) override;
    void mouseOutEvent(const QPoint &pos) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void resize(const QSizeF &size) override;

    // Shared values.
    double effectiveBorder() const { return fullScreen ? 0.0 : borderThickness; }
    double effectiveTitleHeight() const { return fullScreen ? 0.0 : titleHeight; }
    double maximizedInset() const;
    // False where the system draws the caption and the frame itself.
    virtual bool isStyled() const;

    // Geometry and hit testing.
    QRegion frameRegion() const;
    bool isInFrameRegion(const QPointF &pos) const;
    Qt::WindowFrameSection frameSectionAt(const QPointF &pos) const;
    int hitTest(const QPointF &pos, int *frameSection) const;
    void layoutCaption();
    void updateExtendedViewGeometry();
    void updateLayout();
    int sysMenuButtonWidth() const;
    QString windowTitle() const;
    void initTitleBarOption(StyleOptionWindowTitleBar *option) const;
    void initFrameOption(StyleOptionWindowFrame *option) const;
    QRectF clientRect() const;
    void setWidget(QWidget *widget, WindowTitleBar::WidgetAlign align);
    QWidget *hostedWidget() const;
    void paintWindowBackground(QPainter *painter, QWidget *widget);
    QPixmap desktopPixmap();
    void repaintMaterialWidgets();
    void updateFrame();

    // Mouse input.
    void updateHover(const QPointF &pos);
    void setPressedSubControl(int subControl);
    void updateCursor();
    void setWindowCursor(const QCursor &cursor);
    void restoreWindowCursor();
    void clickSubControl(QMouseEvent *event);
    bool forwardToWindow(QEvent *event);
    bool isDoubleClick(const QPointF &globalPos);

    static bool isResizeSection(int section) { return section >= Qt::LeftSection && section <= Qt::BottomLeftSection; }

    QWidget *window = nullptr;
    QMarginsF clientMargins;
    QSizeF size = QSizeF(-1, -1);
    bool destroying = false;
    uint installed : 1;
    uint visible : 1;
    uint resizible : 1;
    uint nativeBorder : 1;
    uint mouseOver : 1;
    uint styledFrame : 1;
    uint extendViewIntoTitleBar : 1;
    uint maximized : 1;
    uint minimized : 1;
    uint fullScreen : 1;
    uint darkMode : 1;
    uint cursorOverridden : 1;
    uint qwizardSupports : 1;
    uint forwardingToWindow : 1;
    uint recreatingWindow : 1;
    int blurBehindWindowEffect = 0;
    int windowFlags = 0;
    BackstageWidget *backstageWidget = nullptr;
    int widgetAlign = -1;
    QRect captionTextRect;
    int frameSection = Qt::NoSection;
    int hoverSubControl = 0;
    int pressedSubControl = 0;
    QRectF systemButtonsRect;
    double borderThickness = -1;
    double titleHeight = -1;
    double requestedBorderThickness = -1;
    double requestedTitleHeight = -1;
    QIcon icon;
    int systemButtons = WindowTitleBar::SysMenuButton;
    QElapsedTimer doubleClickTimer;
    QPointF lastPressPos;
    QColor backgroundColor;
    QColor textColor;
    QPalette palette;
    QMarginsF hiddenFrameMargins;
    ExendedView *extendedView = nullptr;
    QMargins savedContentsMargins;
    QPixmap desktopPixmapCache;
    int eventDepth = 0;

protected:
    QMetaObject::Connection m_screenConnection;

protected Q_SLOTS:
    void backstageWidgetUpdate(const QList<QRectF> &region);
    void screenChanged(QScreen *screen);

private:
    Q_DISABLE_COPY_MOVE(WindowTitleBarPrivate)
    WindowTitleBar *m_q;
};

// Raises eventDepth for the lifetime of a handler, so that the title bar is
// not deleted under it.
class EventDepthScope
{
public:
    explicit EventDepthScope(WindowTitleBarPrivate *d)
        : m_d(d)
    {
        ++m_d->eventDepth;
    }
    ~EventDepthScope() { --m_d->eventDepth; }

private:
    Q_DISABLE_COPY_MOVE(EventDepthScope)
    WindowTitleBarPrivate *m_d;
};

} // namespace Kavrin
