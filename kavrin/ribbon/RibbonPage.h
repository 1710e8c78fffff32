#pragma once

#include <QColor>
#include <QIcon>
#include <QList>
#include <QWidget>

namespace Kavrin {

class RibbonBar;
class RibbonGroup;
class RibbonPagePrivate;

// One page of the ribbon: groups side by side that give way step by step
// (large, medium, small, a popup button) when the page runs out of width, and
// scroll once nothing can shrink any further.
class RibbonPage : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QString contextTitle READ contextTitle WRITE setContextTitle)
    Q_PROPERTY(QString contextGroupName READ contextGroupName WRITE setContextGroupName)
    Q_PROPERTY(QColor contextColor READ contextColor WRITE setContextColor)
    Q_PROPERTY(QColor contextTextColor READ contextTextColor WRITE setContextTextColor)
    Q_PROPERTY(int groupCount READ groupCount)
public:
    explicit RibbonPage(QWidget *parent = nullptr);
    ~RibbonPage() override;

    RibbonBar *ribbonBar() const;

    RibbonGroup *addGroup(const QString &title);
    RibbonGroup *addGroup(const QIcon &icon, const QString &title);
    void addGroup(RibbonGroup *group);
    void insertGroup(int index, RibbonGroup *group);
    void removeGroup(RibbonGroup *group);
    void detachGroup(RibbonGroup *group);
    RibbonGroup *group(int index) const;
    int groupCount() const;
    const QList<RibbonGroup *> &groups() const;

    const QString &title() const;
    const QString &contextTitle() const;
    const QString &contextGroupName() const;
    const QColor &contextColor() const;
    const QColor &contextTextColor() const;

    bool isPageVisible() const;
    void setVisible(bool visible) override;
    // setVisible that leaves the tab alone: the bar switching pages.
    void setVisibleKeepTab(bool visible);

    void updateLayout();

    QSize sizeHint() const override;

public Q_SLOTS:
    void setTitle(const QString &title);
    void setContextTitle(const QString &title);
    void setContextGroupName(const QString &groupName);
    void setContextColor(const QColor &color);
    void setContextTextColor(const QColor &color);

Q_SIGNALS:
    void titleChanged(const QString &title);

protected Q_SLOTS:
    void actionTriggered(QAction *action);
    void released();

protected:
    bool event(QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    friend class RibbonPagePrivate;
    friend class RibbonBar;
    friend class RibbonBarPrivate;
    friend class RibbonGroupPrivate;
    friend class RibbonOverflowMenu;
    Q_DISABLE_COPY_MOVE(RibbonPage)
    RibbonPagePrivate *kvr_d() const { return m_d; }
    RibbonPagePrivate *m_d;
};

} // namespace Kavrin
