#pragma once

#include <QColor>
#include <QObject>
#include <QPalette>
#include <QPoint>
#include <QRect>

class QWidget;

namespace Kavrin {

class StyleOptionWindowTitleBar;
class WindowTitleBarPrivate;

// The caption and frame of a top-level widget, drawn by the family style.
// A child object of the window it decorates; hidden until show() is called.
class WindowTitleBar : public QObject
{
    Q_OBJECT
public:
    enum SystemButton {
        SysMenuButton = 0x1,
        HelpButton = 0x2,
        BackButton = 0x4,
        DarkModeButton = 0x8,
        SettingsButton = 0x10,
    };
    Q_DECLARE_FLAGS(SystemButtons, SystemButton)
    Q_FLAG(SystemButtons)

    enum WidgetAlign {
        WidgetAlignLeft = 0,
        WidgetAlignRight = 1,
        WidgetAlignStretch = 2,
    };
    Q_ENUM(WidgetAlign)

    enum BlurBehindWindowEffect {
        NoBlurEffect = 0,
        AcrylicEffect = 1,
        MicaEffect = 2,
    };
    Q_ENUM(BlurBehindWindowEffect)

    ~WindowTitleBar() override;

    // The window's title bar, created on first use.
    static WindowTitleBar *get(QWidget *window);
    // The window's own title bar (a direct child) or null.
    static WindowTitleBar *find(const QWidget *window);
    // Starts moving the window as a press on its caption at pos would.
    static void startDrag(QWidget *window, const QPoint &pos);
    // Affects only title bars created afterwards.
    static void setCompositionEnabled(bool enabled);

    void show();
    void hide();
    void setVisible(bool visible);
    bool isVisible() const;

    void update();
    void updateLayout();

    void setWidget(QWidget *widget, WidgetAlign align = WidgetAlignLeft);
    QWidget *widget() const;

    // Detaches from the window and deletes the title bar, later when called
    // from inside one of its own handlers.
    void removeAndDelete();

    bool styledFrame() const;
    void setStyledFrame(bool styled);
    bool extendViewIntoTitleBar() const;
    void setExtendViewIntoTitleBar(bool extend);
    bool isResizible() const;
    void setResizible(bool resizible);
    bool isSysMenuButtonVisible() const;
    void setSysMenuButtonVisible(bool visible);
    bool isSystemButtonVisible(SystemButton button) const;
    void setSystemButtonVisible(SystemButton button, bool visible);
    bool isSystemButtonVisible(SystemButtons buttons) const;
    void setSystemButtonVisible(SystemButtons buttons, bool visible);
    bool isDarkMode() const;
    void setDarkMode(bool dark);
    bool isQWizardSupports() const;
    void setQWizardSupports(bool supports) const;

    QColor backgroundColor() const;
    void setBackgroundColor(const QColor &color);
    QColor textColor() const;
    void setTextColor(const QColor &color);
    QColor frameColor() const;
    QPalette palette() const;
    void initStyleOption(StyleOptionWindowTitleBar *option) const;

    int titleHeight() const;
    // Takes effect at the next style update.
    void setTitleHeight(int height);
    int borderThickness() const;
    void setBorderThickness(int thickness);
    QRect systemButtonsRect() const;

    BlurBehindWindowEffect blurBehindWindowEffect() const;
    void setBlurBehindWindowEffect(BlurBehindWindowEffect effect);
    void setBlurBehindWindowEnabled(bool enabled);

Q_SIGNALS:
    void backRequested();
    void darkModeActivated(bool darkMode);
    void showSettings();
    void showHelp();

protected:
    explicit WindowTitleBar(QWidget *window);

protected Q_SLOTS:
    void windowDestroyed();

private:
    Q_DISABLE_COPY_MOVE(WindowTitleBar)
    friend class WindowTitleBarPrivate;
    friend class MaterialWidget;
    friend void kvr_updateTitleBarWidgetPosition(QWidget *window);
    WindowTitleBarPrivate *kvr_d() const { return m_d; }
    WindowTitleBarPrivate *m_d;
};

// Moves the widget hosted in the window's caption to where it is drawn.
void kvr_updateTitleBarWidgetPosition(QWidget *window);

} // namespace Kavrin

Q_DECLARE_OPERATORS_FOR_FLAGS(Kavrin::WindowTitleBar::SystemButtons)
