#pragma once

#include <QList>
#include <QMenuBar>
#include <QPixmap>

class QContextMenuEvent;
class QMenu;

namespace Kavrin {

class RibbonBarPrivate;
class RibbonCustomizeManager;
class RibbonPage;
class RibbonProgressBar;
class RibbonQuickAccessBar;
class RibbonSystemButton;

// The ribbon: page tabs, one page per tab, the caption strip with the quick
// access bar and the contextual tab headers, and the progress bar. Installed
// by RibbonMainWindow as the window's menu widget.
class RibbonBar : public QMenuBar
{
    Q_OBJECT
    Q_PROPERTY(BarPosition quickAccessBarPosition READ quickAccessBarPosition WRITE setQuickAccessBarPosition)
    Q_PROPERTY(SearchBarAppearance searchBarAppearance READ searchBarAppearance WRITE setSearchBarAppearance)
    Q_PROPERTY(QPixmap titleBackground READ titleBackground WRITE setTitleBackground)
    Q_PROPERTY(int currentPageIndex READ currentPageIndex WRITE setCurrentPageIndex NOTIFY currentPageIndexChanged)
    Q_PROPERTY(bool minimized READ isMinimized WRITE setMinimized NOTIFY minimizationChanged)
    Q_PROPERTY(bool frameThemeEnabled READ isFrameThemeEnabled WRITE setFrameThemeEnabled NOTIFY frameThemeChanged)
    // Named after its setter: stored settings and scripts address it so.
    Q_PROPERTY(bool setAcrylicEnabled READ isAcrylicEnabled WRITE setAcrylicEnabled)
    Q_PROPERTY(bool contextualTabsVisible READ isContextualTabsVisible WRITE setContextualTabsVisible)
    Q_PROPERTY(bool titleGroupsVisible READ isTitleGroupsVisible WRITE setTitleGroupsVisible)
    Q_PROPERTY(bool backstageVisible READ isBackstageVisible)
    Q_PROPERTY(bool simplifiedMode READ isSimplifiedMode WRITE setSimplifiedMode NOTIFY simplifiedModeChanged)
    Q_PROPERTY(bool movableTabs READ isMovableTabs WRITE setMovableTabs)
    Q_PROPERTY(Qt::TextElideMode tabsElideMode READ tabsElideMode WRITE setTabsElideMode)

public:
    enum BarPosition
    {
        TopPosition = 1,
        BottomPosition = 2
    };
    Q_ENUM(BarPosition)

    enum SearchBarAppearance
    {
        SearchBarExpanded = 1,
        SearchBarCompact = 2,
        SearchBarHidden = 3
    };
    Q_ENUM(SearchBarAppearance)

    explicit RibbonBar(QWidget *parent = nullptr);
    ~RibbonBar() override;

    // Pages, identified by pointer; a page's index is its tab's index.
    RibbonPage *addPage(const QString &title);
    void addPage(RibbonPage *page);
    void insertPage(int index, RibbonPage *page);
    void detachPage(RibbonPage *page);
    void removePage(RibbonPage *page);
    RibbonPage *page(int index) const;
    int pageCount() const;
    QList<RibbonPage *> pages() const;
    RibbonPage *currentPage() const;
    int currentPageIndex() const;

    // Creates the system button on the first call; every call gives it a new
    // system menu. Returns the button's action, whose menu is that menu.
    QAction *addSystemButton(const QString &text);
    QAction *addSystemButton(const QIcon &icon, const QString &text);
    RibbonSystemButton *systemButton() const;
    RibbonQuickAccessBar *quickAccessBar() const;
    RibbonProgressBar *progressBar() const;
    RibbonCustomizeManager *customizeManager();

    // Structural changes nest inside beginUpdate/endUpdate; the bar lays
    // itself out once, when the outermost scope ends.
    void beginUpdate();
    void endUpdate();

    BarPosition quickAccessBarPosition() const;
    void setQuickAccessBarPosition(BarPosition position);
    SearchBarAppearance searchBarAppearance() const;
    void setSearchBarAppearance(SearchBarAppearance appearance);
    QPixmap titleBackground() const;
    void setTitleBackground(const QPixmap &pixmap);

    bool isMinimized() const;
    void setMinimized(bool minimized);
    bool isSimplifiedMode() const;
    void setSimplifiedMode(bool simplified);
    void setSimplifiedModeSwitchVisible(bool visible);
    bool isFrameThemeEnabled() const;
    bool isAcrylicEnabled() const;
    bool isContextualTabsVisible() const;
    bool isTitleGroupsVisible() const;
    bool isBackstageVisible() const;
    bool isMovableTabs() const;
    void setMovableTabs(bool movable);
    Qt::TextElideMode tabsElideMode() const;
    void setTabsElideMode(Qt::TextElideMode mode);

    // Height of one row of small controls (-1 before the first layout) and
    // the rows per group (1 in simplified mode).
    int rowItemHeight() const;
    int rowItemCount() const;

    bool event(QEvent *event) override;
    bool eventFilter(QObject *object, QEvent *event) override;
    void setVisible(bool visible) override;
    QSize sizeHint() const override;
    int heightForWidth(int width) const override;

public Q_SLOTS:
    void setCurrentPageIndex(int index);
    // The customize dialog's result.
    int showCustomizeDialog();
    void setFrameThemeEnabled(bool enabled = true);
    void setAcrylicEnabled(bool enabled);
    void setContextualTabsVisible(bool visible);
    void setTitleGroupsVisible(bool visible);

Q_SIGNALS:
    void simplifiedModeChanged(bool enabled);
    void minimizationChanged(bool minimized);
    void pageAboutToBeChanged(Kavrin::RibbonPage *page, bool &changed);
    void currentPageIndexChanged(int index);
    void currentPageChanged(Kavrin::RibbonPage *page);
    void keyTipsShowed(bool showed);
    void showRibbonContextMenu(QMenu *menu, QContextMenuEvent *event);
    void frameThemeChanged(bool enabled);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(RibbonBar)
    friend class RibbonBarPrivate;
    RibbonBarPrivate *kvr_d() const { return m_d; }
    RibbonBarPrivate *m_d;
};

// Bar update as a scope: ends also on an early return; a null bar does nothing.
class RibbonBarUpdateScope
{
public:
    explicit RibbonBarUpdateScope(RibbonBar *bar)
        : m_bar(bar)
    {
        if (m_bar)
            m_bar->beginUpdate();
    }
    ~RibbonBarUpdateScope()
    {
        if (m_bar)
            m_bar->endUpdate();
    }

private:
    Q_DISABLE_COPY_MOVE(RibbonBarUpdateScope)
    RibbonBar *m_bar;
};

// Texts of the bar's context menu, translated at use with kvr_ribbonTranslate.
extern const char KvrRibbonCustomizeQuickAccessToolBarDotString[];
extern const char KvrRibbonCustomizeQuickAccessToolBarString[];
extern const char KvrRibbonShowQuickAccessToolBarBelowString[];
extern const char KvrRibbonShowQuickAccessToolBarAboveString[];
extern const char KvrRibbonCustomizeActionString[];
extern const char KvrRibbonMinimizeActionString[];

// The first RibbonBar among the widget's ancestors; a title strip on the way
// (hosted in a window caption, outside the bar) leads to the bar that owns it.
RibbonBar *kvr_findRibbonBar(const QWidget *widget);

} // namespace Kavrin
