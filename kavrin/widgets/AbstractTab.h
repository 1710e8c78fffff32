#pragma once

#include <QColor>
#include <QIcon>
#include <QString>
#include <QWidget>

class QPainter;

namespace Kavrin {

class AbstractTabBar;
class AbstractTabPrivate;
class StyleOptionTab;

// One tab of an AbstractTabBar. Every tab is a child widget of its own so that
// it can be styled, hovered and animated by itself; a bar creates its tabs
// through AbstractTabBar::createTab.
class AbstractTab : public QWidget
{
    Q_OBJECT
public:
    // A null bar gives a detached tab, useful only to carry the class name.
    AbstractTab(AbstractTabBar *bar, const QIcon &icon, const QString &text);
    ~AbstractTab() override;

    int index() const;
    bool isCurrent() const;
    AbstractTabBar *tabBar() const;

    QObject *object() const;
    void setObject(QObject *object);
    int shortcutId() const;

    QString text() const;
    virtual void setText(const QString &text);
    QIcon icon() const;
    void setIcon(const QIcon &icon);
    // When valid, the tab's foreground role is painted in it.
    QColor textColor() const;
    void setTextColor(const QColor &color);

    virtual void initStyleOption(StyleOptionTab *option) const;
    virtual void paint(QPainter *painter, const StyleOptionTab *option);

    // Slides the tab from its drag offset back to its slot.
    void startAnimation(AbstractTabBar *bar, int duration);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public Q_SLOTS:
    virtual void clicked();
    virtual void dblClicked();

protected:
    AbstractTab(AbstractTabPrivate &dd, AbstractTabBar *bar, const QIcon &icon, const QString &text);

    void updateShortcut();
    void initBasicStyleOption(StyleOptionTab *option) const;

    bool event(QEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    AbstractTabPrivate *kvr_d() const { return m_d; }

private:
    friend class AbstractTabBar;
    friend class AbstractTabBarPrivate;
    friend class DragTabAnimation;
    Q_DISABLE_COPY_MOVE(AbstractTab)
    void init(AbstractTabBar *bar, const QIcon &icon, const QString &text);
    QSize sizeForText(const QString &text) const;
    int closeButtonIndent() const;
    QRect closeButtonRect(const StyleOptionTab &option) const;
    AbstractTabPrivate *m_d;
};

} // namespace Kavrin
