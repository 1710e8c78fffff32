#pragma once

// Not part of the family's interface: the ribbon bar's state, its layout and
// the services that pages, groups, controls, tabs and popups read from it.

#include "kavrin/frame/MaterialWidget.h"
#include "kavrin/ribbon/RibbonBar.h"

#include <QFont>
#include <QLabel>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

class QAction;
class QContextMenuEvent;
class QKeyEvent;
class QMenu;
class QPropertyAnimation;
class QToolButton;
class QVariant;

namespace Kavrin {

class RibbonCustomizeDialog;
class RibbonGroup;
class RibbonKeyTip;
class RibbonOverflowMenuButton;
class RibbonPage;
class RibbonPagePopup;
class RibbonToolTipManager;
class RibbonTab;
class RibbonTabBar;
class RibbonTitleBarWidget;
class WindowTitleBar;

// The bar's background; parent of the tabs, the title strip and, outside
// minimized mode, the pages.
class RibbonBarView : public MaterialWidget
{
    Q_OBJECT
public:
    explicit RibbonBarView(RibbonBar *bar);
    RibbonBar *ribbonBar() const { return m_bar; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    RibbonBar *m_bar;
};

// A label beside the page row; the bar keeps it hidden unless an application shows it.
class RibbonBarBanner : public QLabel
{
    Q_OBJECT
public:
    explicit RibbonBarBanner(QWidget *parent);
    // 1 at the left of the pages, any other value at the right.
    int side = 2;
};

class RibbonBarPrivate : public QObject
{
    Q_OBJECT
public:
    explicit RibbonBarPrivate(RibbonBar *bar);
    ~RibbonBarPrivate() override;

    RibbonBar *kvr_p() const { return m_bar; }
    static RibbonBarPrivate *get(const RibbonBar *bar) { return bar ? bar->kvr_d() : nullptr; }

    void init();

    // Row metrics for pages, groups and controls.
    QMargins pageMargins() const { return m_pageMargins; }
    QMargins layoutMargins() const { return m_layoutMargins; }
    int groupTitleHeight() const { return m_groupTitleHeight; }
    int rowItemHeight() const { return m_rowHeight; }
    QFont ribbonFont() const;

    // Pages, the banner and the overflow button live here: the page popup
    // while minimized, the view otherwise.
    QWidget *pageHost() const;
    WindowTitleBar *windowTitleBar() const;

    RibbonBarView *view() const { return m_view; }
    RibbonTabBar *tabBar() const { return m_tabBar; }
    RibbonTitleBarWidget *titleWidget() const { return m_titleWidget; }
    RibbonPagePopup *pagePopup() const { return m_pagePopup; }
    RibbonOverflowMenuButton *overflowButton() const { return m_overflowButton; }
    RibbonBarBanner *banner() const { return m_banner; }
    QAction *simplifiedSwitchAction() const { return m_simplifiedAction; }
    QWidget *simplifiedSwitch() const { return m_simplifiedSwitch; }
    // The application button at the left of the tabs, when one is installed.
    QToolButton *systemButtonWidget() const { return m_systemButton; }

    // The system button, made once (RibbonSystemButton.cpp).
    void createSystemButton(const QIcon &icon, const QString &text);

    void showPagePopup();
    void hidePagePopup();
    bool isPagePopupVisible() const;
    int backstageTopOffset() const;
    void setBackstageMode(bool open);
    // Closes the backstage view that the system button opened, if any.
    void closeBackstage();

    // Layout: deferred while an update scope is open.
    bool isUpdating() const { return m_updateCount > 0; }
    void updateLayout();
    void calcLayout();
    void updateMetrics();
    void invalidateLayout(bool resetMetrics);
    void showPage(RibbonPage *page, bool animated);
    void updateOverflowButton();
    void updateWindowTitleBar();
    void updateTitleWidget();
    // Called as a popup closes: what in the bar still holds the hover but
    // lies away from the pointer is told that the pointer left.
    void leaveWherePointerIsNot();

    // Results of the last layout, in bar coordinates.
    QRect tabArea() const { return m_tabArea; }
    QRect titleArea() const { return m_titleArea; }
    QRect pageRect() const { return m_pageRect; }
    QRect pageArea() const { return m_pageArea; }
    QRect bannerArea() const { return m_bannerArea; }
    QRect overflowArea() const { return m_overflowArea; }
    QRect quickAccessArea() const { return m_quickAccessArea; }
    QRect progressArea() const { return m_progressArea; }
    // Layout passes run so far; tells a batch of changes from one pass per change.
    int layoutPassCount() const { return m_layoutPasses; }

    // Key tips and the ribbon tooltips (RibbonBarKeyTips.cpp). The private
    // object filters the whole application's events for the key tips.
    void initKeyTipsAndToolTips();
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool isKeyTipsShowing() const { return m_keyTipsShowing; }
    void setKeyTipsVisible(bool visible);
    // Builds the tips of one level: the bar, a page or a menu.
    void createKeyTips(QWidget *level);
    void clearKeyTips();
    bool handleKeyTipKey(QKeyEvent *event);
    void placeKeyTips();
    QRect tabRowKeyTipRect(const RibbonKeyTip *tip, const QSize &size) const;
    // Where each tip of a list goes (empty for those not shown), in list order.
    QList<QRect> keyTipRects(const QList<RibbonKeyTip *> &tips, bool barLevel) const;
    int tabRowLabelTop() const;
    // The tab row's scroll arrows in view, and whether a tab stands wholly in
    // view, clear of them.
    QList<QRect> tabRowArrows() const;
    bool isTabInView(const RibbonTab *tab) const;
    // Whether a tip there stays across the ribbon and off the row's arrows.
    // How many rows below the tab row the tips of the tabs (and of the system
    // button) reach; 0 without a visible tab row.
    int tabKeyTipReach() const;
    void setKeyTipRoom(int room);
    // Escape: back to the level before, or out of key-tip mode at the first.
    void keyTipsBackOneLevel(bool closeMenu);
    QList<RibbonKeyTip *> keyTips() const { return m_keyTips; }
    QList<QWidget *> keyTipLevels() const;
    RibbonToolTipManager *toolTipManager() const { return m_toolTipManager; }

    // The context menu and the way into the customize dialog (RibbonBarContextMenu.cpp).
    enum CustomizePage
    {
        CustomizeKeepPage,
        CustomizeQuickAccessPage,
        CustomizeRibbonPage
    };
    QMenu *createContextMenu();
    void execContextMenu(QContextMenuEvent *event);
    int showCustomizeDialog();
    // The page that the menu's last customize command asked for.
    CustomizePage customizePage() const { return m_customizePage; }

public Q_SLOTS:
    void toggledCustomizeBar();
    void toggledQuickAccessBarPos();
    void toggledMinimized();
    void toggledSimplifiedMode(bool checked);
    void currentChanged(int index);
    void currentAboutToBeChanged(int index, bool &changed);
    void activePageAnimationFinished();
    void activePageAnimationValueChanged(const QVariant &value);

private:
    friend class RibbonBar;
    void applySimplifiedMode(bool simplified);
    void reparentPages();
    void createBarKeyTips();
    // The first level's tips, made with the given parent and not yet shown.
    QList<RibbonKeyTip *> makeBarKeyTips(QWidget *bar) const;
    void createPageKeyTips(RibbonPage *page);
    void createControlKeyTip(RibbonGroup *group, QWidget *widget, const QRect &groupRect, bool groupVisible);
    void createMenuKeyTips(QMenu *menu);
    void assignKeyTipKeys();
    static void assignKeyTipKeys(QList<RibbonKeyTip *> &tips);
    void removeKeyTip(RibbonKeyTip *tip);
    bool executeKeyTip(RibbonKeyTip *tip);
    bool isOwnWindowEvent(QObject *watched) const;

    RibbonBar *m_bar;
    bool m_metricsDirty = true;
    QMargins m_layoutMargins;
    QMargins m_pageMargins;
    QPropertyAnimation *m_pageAnimation = nullptr;
    RibbonBarView *m_view = nullptr;
    int m_rowHeight = -1;
    int m_groupTitleHeight = 0;
    QRect m_tabArea;
    QRect m_titleArea;
    QRect m_pageRect;
    QRect m_pageArea;
    QRect m_bannerArea;
    QRect m_overflowArea;
    QRect m_quickAccessArea;
    QRect m_progressArea;
    QSize m_sizeHint;
    RibbonTitleBarWidget *m_titleWidget = nullptr;
    QAction *m_simplifiedAction = nullptr;
    QWidget *m_simplifiedSwitch = nullptr;
    RibbonTabBar *m_tabBar = nullptr;
    RibbonPagePopup *m_pagePopup = nullptr;
    RibbonQuickAccessBar *m_quickAccessBar = nullptr;
    RibbonProgressBar *m_progressBar = nullptr;
    QToolButton *m_systemButton = nullptr;
    RibbonBarBanner *m_banner = nullptr;
    RibbonOverflowMenuButton *m_overflowButton = nullptr;
    QList<QPointer<QWidget>> m_hiddenForBackstage;
    QList<QPointer<QAction>> m_hiddenActionsForBackstage;
    bool m_frameThemeEnabled = false;
    bool m_sysMenuButtonWasVisible = true;
    bool m_contextualTabsVisible = true;
    bool m_simplified = false;
    bool m_minimized = false;
    bool m_titleGroupsVisible = true;
    int m_quickAccessBarPosition = RibbonBar::TopPosition;
    QPixmap m_titleBackground;
    RibbonCustomizeManager *m_customizeManager = nullptr;
    int m_rowCount = 3;
    int m_updateCount = 0;
    bool m_destroying = false;
    int m_layoutPasses = 0;
    bool m_inLayout = false;
    bool m_backstageOpen = false;

    RibbonToolTipManager *m_toolTipManager = nullptr;
    bool m_keyTipsShowing = false;
    // How far the tab tips reach below the tab row while they show.
    int m_keyTipRoom = 0;
    bool m_modifierAlone = false;
    QList<RibbonKeyTip *> m_keyTips;
    QList<QPointer<QWidget>> m_keyTipLevels;
    int m_keyTipTyped = 0;
    // Counts level changes: a click that opened a menu level leaves the tips alone.
    int m_keyTipGeneration = 0;
    QPointer<QWidget> m_focusBeforeKeyTips;
    // Propagation hands one key press to the parents too; it counts once.
    QPointer<QObject> m_lastKeyReceiver;
    const QEvent *m_lastKeyEvent = nullptr;
    CustomizePage m_customizePage = CustomizeKeepPage;
    // Built on the first request to customize and reused; a child of the bar's parent.
    QPointer<RibbonCustomizeDialog> m_customizeDialog;
    QPointer<QWidget> m_customizeQuickAccessPage;
    QPointer<QWidget> m_customizeRibbonPage;
};

} // namespace Kavrin
