#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QAction;
class QIODevice;
class QToolBar;

namespace Kavrin {

class IXmlStreamReader;
class IXmlStreamWriter;
class RibbonBar;
class RibbonPage;
class RibbonGroup;
class RibbonCustomizeManagerPrivate;

// The ribbon customization's face towards the rest of the system, one per
// bar (RibbonBar::customizeManager). Edit mode works on a copy of the bar:
// every change goes to the copy, and the bar changes only at commit().
// Pages and groups made while editing have no parent until commit; leaving
// the edit state without a commit deletes them.
class RibbonCustomizeManager : public QObject
{
public:
    explicit RibbonCustomizeManager(RibbonBar *ribbonBar);
    ~RibbonCustomizeManager() override;

    RibbonBar *ribbonBar() const;

    // Records the ribbon as the application built it: call once, after the
    // pages, groups and quick access bar exist and before loading a state.
    void setDefaultState();

    bool isEditMode() const;
    void setEditMode(bool on = true);
    void commit();
    void cancel();
    // Back to the default state: one tool bar's commands, or with null the pages.
    void reset(QToolBar *toolBar = nullptr);

    // The command categories offered by the customize pages.
    QStringList categories() const;
    // Files a command under a category those pages offer ("Choose commands from:").
    void addToCategory(const QString &category, QAction *action);

    QList<QAction *> toolBarActions(QToolBar *toolBar) const;
    void insertToolBarAction(QToolBar *toolBar, QAction *action, int index);
    void removeToolBarAction(QToolBar *toolBar, int index);
    bool containsToolBarAction(QToolBar *toolBar, QAction *action) const;

    QList<QAction *> actionsOfCategory(const QString &category) const;
    QList<RibbonPage *> pagesOfCategory(const QString &category) const;

    QList<RibbonPage *> pages() const;
    int pageIndex(RibbonPage *page) const;
    void movePage(int from, int to);
    RibbonPage *createPage(const QString &title, int index = -1);
    void removePage(RibbonPage *page);
    QString pageTitle(RibbonPage *page) const;
    void setPageTitle(RibbonPage *page, const QString &title);
    bool isPageHidden(RibbonPage *page) const;
    void setPageHidden(RibbonPage *page, bool hidden);

    QList<RibbonGroup *> pageGroups(RibbonPage *page) const;
    RibbonGroup *createGroup(RibbonPage *page, const QString &title, int index = -1);
    void removeGroup(RibbonPage *page, int index);
    void moveGroup(RibbonPage *page, int from, int to);
    QString groupTitle(RibbonGroup *group) const;
    void setGroupTitle(RibbonGroup *group, const QString &title);

    QList<QAction *> groupActions(RibbonGroup *group) const;
    void setGroupActions(RibbonGroup *group, const QList<QAction *> &actions);
    void insertGroupAction(RibbonGroup *group, QAction *action, int index);
    void removeGroupAction(RibbonGroup *group, int index);
    void removeGroupActions(RibbonGroup *group);
    bool containsGroupAction(RibbonGroup *group, QAction *action) const;

    // The stored customization ("RibbonStorage" document). Loading is all or
    // nothing: a document that is refused leaves the ribbon as it was, and
    // errorString() says why.
    bool saveStateToDevice(QIODevice *device, bool autoFormatting = true);
    bool loadStateFromDevice(QIODevice *device);
    bool saveState(IXmlStreamWriter *writer);
    bool loadState(IXmlStreamReader *reader);
    QString errorString() const;

private:
    Q_DISABLE_COPY_MOVE(RibbonCustomizeManager)
    friend class RibbonCustomizeManagerPrivate;
    RibbonCustomizeManagerPrivate *kvr_d() const { return m_d; }
    RibbonCustomizeManagerPrivate *m_d;
};

} // namespace Kavrin
