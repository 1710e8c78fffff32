#pragma once

#include <QToolButton>
#include <QWidget>

namespace Kavrin {

class RibbonGroup;

// Shows the full content of a group that the page has reduced to one button.
class RibbonGroupPopup : public QWidget
{
    Q_OBJECT
public:
    explicit RibbonGroupPopup(RibbonGroup *group);
    ~RibbonGroupPopup() override;

    RibbonGroup *group() const { return m_group; }
    // Opens at the global position, kept on the available area of its screen.
    void popup(const QPoint &globalPos);
    QSize sizeHint() const override;
    // Holds the group's controls inside the frame: scrolled past a side,
    // they are cut off there instead of drawn over the frame.
    QWidget *content() const { return m_content; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(RibbonGroupPopup)
    RibbonGroup *m_group;
    QWidget *m_content;
};

// The option (launcher) button in a group's caption.
class RibbonGroupOption : public QToolButton
{
    Q_OBJECT
public:
    explicit RibbonGroupOption(QWidget *parent);
    ~RibbonGroupOption() override;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void actionEvent(QActionEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(RibbonGroupOption)
};

// Left or right arrow of a page or group whose content is wider than its room.
class RibbonGroupScrollButton : public QToolButton
{
    Q_OBJECT
public:
    RibbonGroupScrollButton(QWidget *parent, bool left);
    ~RibbonGroupScrollButton() override;

    bool isLeft() const { return m_left; }

Q_SIGNALS:
    void stopScrollTimer();

protected:
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(RibbonGroupScrollButton)
    bool m_left;
};

} // namespace Kavrin
