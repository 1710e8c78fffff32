#pragma once

#include <QRect>
#include <QStatusBar>
#include <QToolButton>

namespace Kavrin {

class RibbonStatusBarPrivate;
class RibbonStatusBarGroupPrivate;

// The status bar of a ribbon window. Actions added to it become flat buttons
// (separator actions become separators) placed as normal items; permanent
// widgets are added as with any status bar.
class RibbonStatusBar : public QStatusBar
{
    Q_OBJECT
    Q_PROPERTY(QRect childrenPermanentRect READ childrenPermanentRect)
public:
    explicit RibbonStatusBar(QWidget *parent = nullptr);
    ~RibbonStatusBar() override;

    // What the permanent widgets and the visible size grip cover, for styles
    // that paint that end of the bar differently.
    QRect childrenPermanentRect() const;

protected:
    bool event(QEvent *event) override;
    void actionEvent(QActionEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(RibbonStatusBar)
    friend class RibbonStatusBarPrivate;
    RibbonStatusBarPrivate *kvr_d() const { return m_d; }
    RibbonStatusBarPrivate *m_d;
};

// Buttons for its own actions side by side, so that they go into a status bar
// as one widget. Each button carries its place in "IndexGroup" and the group
// the button count in "SwitchCount".
class RibbonStatusBarGroup : public QWidget
{
    Q_OBJECT
public:
    RibbonStatusBarGroup();
    ~RibbonStatusBarGroup() override;

protected:
    void actionEvent(QActionEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(RibbonStatusBarGroup)
    friend class RibbonStatusBarGroupPrivate;
    RibbonStatusBarGroupPrivate *kvr_d() const { return m_d; }
    RibbonStatusBarGroupPrivate *m_d;
};

// The flat button of one status bar action.
class RibbonStatusBarButton : public QToolButton
{
    Q_OBJECT
public:
    explicit RibbonStatusBarButton(QWidget *parent = nullptr);
    ~RibbonStatusBarButton() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(RibbonStatusBarButton)
};

// The line between groups of status bar buttons.
class RibbonStatusBarSeparator : public QToolButton
{
    Q_OBJECT
public:
    explicit RibbonStatusBarSeparator(QWidget *parent = nullptr);
    ~RibbonStatusBarSeparator() override;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(RibbonStatusBarSeparator)
};

} // namespace Kavrin
