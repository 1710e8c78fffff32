/*
 * Builds a ribbon on top of a menu bar: a tab row, a page of groups per tab, a quick access bar,
 * and a strip that can move into the window's title bar. Setters that affect the arrangement
 * change a flag in the private object and then ask for a layout; beginUpdate and endUpdate nest,
 * and the last endUpdate runs updateLayout. That pass settles the title strip, lets calcLayout
 * work out the areas and the size hint, and then places the child widgets. Minimizing moves the
 * pages into a popup, which changes their parent and the origin of their coordinates.
 */
#include "kavrin/ribbon/RibbonBar.h"
#include "kavrin/ribbon/RibbonBar_p.h"

#include "kavrin/base/RibbonStyleOption.h"
#include "kavrin/frame/WindowTitleBar.h"
#include "kavrin/ribbon/RibbonBackstageView.h"
#include "kavrin/ribbon/RibbonButton.h"
#include "kavrin/ribbon/RibbonControl.h"
#include "kavrin/ribbon/RibbonCustomizeDialog.h"
#include "kavrin/ribbon/RibbonCustomizeManager.h"
#include "kavrin/ribbon/RibbonGroup.h"
#include "kavrin/ribbon/RibbonMainWindow.h"
#include "kavrin/ribbon/RibbonOverflowMenu.h"
#include "kavrin/ribbon/RibbonOverflowMenuButton.h"
#include "kavrin/ribbon/RibbonPage.h"
#include "kavrin/ribbon/RibbonPagePopup.h"
#include "kavrin/ribbon/RibbonPage_p.h"
#include "kavrin/ribbon/RibbonProgressBar.h"
#include "kavrin/ribbon/RibbonQuickAccessBar.h"
#include "kavrin/ribbon/RibbonSystemButton.h"
#include "kavrin/ribbon/RibbonSystemMenu.h"
#include "kavrin/ribbon/RibbonTabBar.h"
#include "kavrin/ribbon/RibbonTitleBarWidget.h"
#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/StyleDrawHelpers.h"
#include "kavrin/widgets/ToggleSwitch.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QGraphicsOpacityEffect>
#include <QHoverEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QPainter>
#include <QPaintEvent>
#include <QPointer>
#include <QPropertyAnimation>
#include <QSpinBox>
#include <QStyleOption>
#include <QWheelEvent>

namespace Kavrin {

namespace {

int captionHeight(const QFont &font)
{
    return int(QFontMetrics(font).height() * 1.2);
}

QStyle::PixelMetric customMetric(int metric)
{
    return static_cast<QStyle::PixelMetric>(metric);
}

// Brushes of the tab row that the caption strip should share.
void copyDifferingBrushes(QWidget *target, const QPalette &source)
{
    QPalette palette = target->palette();
    bool changed = false;
    for (int group = QPalette::Active; group <= QPalette::Inactive; ++group) {
        const auto colorGroup = static_cast<QPalette::ColorGroup>(group);
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto colorRole = static_cast<QPalette::ColorRole>(role);
            if (palette.brush(colorGroup, colorRole) != source.brush(colorGroup, colorRole)) {
                palette.setBrush(colorGroup, colorRole, source.brush(colorGroup, colorRole));
                changed = true;
            }
        }
    }
    // setPalette makes Qt send palette change events to the widget and its children, so it is
    // skipped when nothing differs. The layout comes through here on each pass.
    if (changed)
        target->setPalette(palette);
}

} // namespace

// --- RibbonBarView, RibbonBarBanner ---

RibbonBarView::RibbonBarView(RibbonBar *bar)
    : MaterialWidget(bar)
    , m_bar(bar)
{
    setBlendType(DisabledBlend);
}

void RibbonBarView::paintEvent(QPaintEvent *event)
{
    MaterialWidget::paintEvent(event);
    const QPixmap pixmap = m_bar->titleBackground();
    if (pixmap.isNull())
        return;
    QPainter painter(this);
    painter.setOpacity(0.5);
    // The fixed direction keeps AlignRight on the right-hand side in right-to-left layouts too.
    const QRect target = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignRight | Qt::AlignTop,
                                             pixmap.deviceIndependentSize().toSize(), rect());
    painter.drawPixmap(target, pixmap);
}

RibbonBarBanner::RibbonBarBanner(QWidget *parent)
    : QLabel(parent)
{
}

// --- RibbonBarPrivate ---

RibbonBarPrivate::RibbonBarPrivate(RibbonBar *bar)
    : m_bar(bar)
{
    m_pageAnimation = new QPropertyAnimation;
    connect(m_pageAnimation, &QPropertyAnimation::finished, this, &RibbonBarPrivate::activePageAnimationFinished);
    connect(m_pageAnimation, &QPropertyAnimation::valueChanged, this,
            &RibbonBarPrivate::activePageAnimationValueChanged);
}

// The title strip may sit in the window's title bar, outside the ribbon's own children, so it is
// taken out before that title bar is removed and then deleted here. The animation has no parent
// and has to be deleted by hand.
RibbonBarPrivate::~RibbonBarPrivate()
{
    if (m_titleWidget) {
        if (WindowTitleBar *titleBar = windowTitleBar()) {
            if (titleBar->widget() == m_titleWidget)
                titleBar->setWidget(nullptr, WindowTitleBar::WidgetAlignLeft);
            titleBar->removeAndDelete();
        }
        m_titleWidget->setParent(nullptr);
        delete m_titleWidget;
        m_titleWidget = nullptr;
    }
    delete m_view;
    delete m_pageAnimation;
}

// The creation order counts: pageHost returns the popup or the view, so both exist before the
// banner and the overflow button are made, and the title strip exists before the quick access bar
// and the switch go into it.
void RibbonBarPrivate::init()
{
    RibbonBar *bar = m_bar;
    bar->setBackgroundRole(QPalette::Base);
    initKeyTipsAndToolTips();

    m_pagePopup = new RibbonPagePopup(bar);
    m_view = new RibbonBarView(bar);
    m_tabBar = new RibbonTabBar(bar);
    connect(m_tabBar, &AbstractTabBar::currentChanged, this, &RibbonBarPrivate::currentChanged);
    connect(m_tabBar, &AbstractTabBar::currentAboutToBeChanged, this, &RibbonBarPrivate::currentAboutToBeChanged);

    m_banner = new RibbonBarBanner(pageHost());
    m_banner->side = 2;
    m_banner->hide();
    m_overflowButton = new RibbonOverflowMenuButton(pageHost());
    m_overflowButton->setPopupMode(QToolButton::InstantPopup);
    m_overflowButton->hide();

    m_titleWidget = new RibbonTitleBarWidget(bar);
    m_quickAccessBar = new RibbonQuickAccessBar;
    m_quickAccessBar->setObjectName(QStringLiteral("kvr_Ribbon_Quick_Access_Bar"));
    m_quickAccessBar->hide();
    m_titleWidget->addWidgetToLeftSide(m_quickAccessBar, 0);

    m_simplifiedAction = new QAction(kvr_ribbonTranslate("Simplified Ribbon"), bar);
    m_simplifiedAction->setToolTip(kvr_ribbonTranslate("Turn on/off Ribbon Simplified Mode"));
    m_simplifiedAction->setCheckable(true);
    auto *toggle = new ToggleSwitch(m_titleWidget);
    toggle->setTextAlignment(Qt::AlignRight);
    toggle->setDefaultAction(m_simplifiedAction);
    m_simplifiedSwitch = toggle;
    m_titleWidget->addWidgetToRightSide(toggle, 0);
    connect(m_simplifiedAction, &QAction::toggled, this, &RibbonBarPrivate::toggledSimplifiedMode);

    // Keeps the bar inside the window on platforms that would move a QMenuBar to a global menu.
    bar->setNativeMenuBar(false);
    bar->setAttribute(Qt::WA_Hover);
    bar->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);
}

// A font is sized either in points or in pixels, and the unused one reads as -1, so just one
// branch applies: 10 points become 12, 15 pixels become 18.
QFont RibbonBarPrivate::ribbonFont() const
{
    QFont font = m_bar->font();
    if (m_simplified) {
        if (font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() * 1.2);
        else if (font.pixelSize() > 0)
            font.setPixelSize(qRound(font.pixelSize() * 1.2));
    }
    return font;
}

// Follows m_minimized, so code that flips the flag has to move the pages afterwards, as
// setMinimized does through reparentPages.
QWidget *RibbonBarPrivate::pageHost() const
{
    if (m_minimized && m_pagePopup)
        return m_pagePopup;
    return m_view;
}

// Null when the bar has no parent, when the parent is not a window, or when no title bar is found
// for it; callers have to check.
WindowTitleBar *RibbonBarPrivate::windowTitleBar() const
{
    QWidget *parent = m_bar->parentWidget();
    return parent && parent->isWindow() ? WindowTitleBar::find(parent) : nullptr;
}

// Shows the current page of a minimized ribbon below its tabs. In that state calcLayout puts the
// page area at y = 0, the popup's own origin, so the rectangle is first moved under the tab row
// and then mapped to the screen.
void RibbonBarPrivate::showPagePopup()
{
    RibbonPage *page = m_bar->currentPage();
    if (!page || !m_pagePopup)
        return;
    QRect rect = m_pageArea;
    rect.moveTop(m_tabArea.bottom() + 1);
    rect.setHeight(rect.height() + 2 * m_bar->style()->pixelMetric(QStyle::PM_MenuVMargin, nullptr, m_bar));
    page->setVisibleKeepTab(true);
    showPage(page, false);
    m_pagePopup->popup(QRect(m_bar->mapToGlobal(rect.topLeft()), rect.size()));
}

void RibbonBarPrivate::hidePagePopup()
{
    if (m_pagePopup)
        m_pagePopup->hide();
}

bool RibbonBarPrivate::isPagePopupVisible() const
{
    return m_pagePopup && m_pagePopup->isVisible();
}

int RibbonBarPrivate::backstageTopOffset() const
{
    int offset = m_tabBar ? m_tabBar->height() : 0;
    if (m_frameThemeEnabled) {
        WindowTitleBar *titleBar = windowTitleBar();
        if (titleBar && titleBar->extendViewIntoTitleBar())
            offset += m_bar->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, m_bar->window());
    }
    return offset;
}

// Takes the ribbon's own parts away while the backstage is open and brings them back afterwards.
// Only items visible at opening go on the lists, so closing does not bring up what was hidden
// before.
void RibbonBarPrivate::setBackstageMode(bool open)
{
    // Set before the style is asked, as isBackstageVisible has to be right for styles that keep
    // the tabs as well.
    m_backstageOpen = open;
    if (!m_bar->style()->styleHint(static_cast<QStyle::StyleHint>(CommonStyle::SH_RibbonBackstageHidesTabs), nullptr,
                                   m_bar))
        return;
    RibbonBarUpdateScope scope(m_bar);
    WindowTitleBar *titleBar = windowTitleBar();
    if (open) {
        for (QWidget *widget : {static_cast<QWidget *>(m_tabBar), static_cast<QWidget *>(m_quickAccessBar),
                                static_cast<QWidget *>(m_systemButton)}) {
            if (widget && !widget->isHidden()) {
                m_hiddenForBackstage.append(widget);
                widget->hide();
            }
        }
        if (m_simplifiedAction && m_simplifiedAction->isVisible()) {
            m_hiddenActionsForBackstage.append(m_simplifiedAction);
            m_simplifiedAction->setVisible(false);
        }
        if (titleBar) {
            m_sysMenuButtonWasVisible = titleBar->isSysMenuButtonVisible();
            titleBar->setSysMenuButtonVisible(false);
        }
    } else {
        // These are QPointers, since a widget or action may be deleted while the backstage is
        // open.
        for (const QPointer<QWidget> &widget : std::as_const(m_hiddenForBackstage)) {
            if (widget)
                widget->show();
        }
        m_hiddenForBackstage.clear();
        for (const QPointer<QAction> &action : std::as_const(m_hiddenActionsForBackstage)) {
            if (action)
                action->setVisible(true);
        }
        m_hiddenActionsForBackstage.clear();
        if (titleBar)
            titleBar->setSysMenuButtonVisible(m_sysMenuButtonWasVisible);
    }
}

void RibbonBarPrivate::closeBackstage()
{
    // The view reports back through setBackstageMode as it hides.
    if (RibbonBackstageView *view = m_bar->systemButton() ? m_bar->systemButton()->backstage() : nullptr)
        view->close();
}

// Finds the row height and the group title height from which calcLayout builds the page. Runs only
// when the metrics are dirty, so whatever changes fonts or style has to set that flag.
void RibbonBarPrivate::updateMetrics()
{
    if (!m_metricsDirty)
        return;
    m_metricsDirty = false;
    RibbonBar *bar = m_bar;
    QStyle *style = bar->style();
    QStyleOption option(1, 0);
    option.initFrom(bar);
    m_layoutMargins = QMargins(style->pixelMetric(QStyle::PM_LayoutLeftMargin, &option, bar),
                               style->pixelMetric(QStyle::PM_LayoutTopMargin, &option, bar),
                               style->pixelMetric(QStyle::PM_LayoutRightMargin, &option, bar),
                               style->pixelMetric(QStyle::PM_LayoutBottomMargin, &option, bar));
    const int pageMargin = style->pixelMetric(customMetric(CommonStyle::PM_RibbonPageMargin), nullptr, bar);
    m_pageMargins = QMargins(pageMargin, pageMargin, pageMargin, pageMargin);

    QFont font = ribbonFont();
    // Marking each font property as set keeps the measuring widgets from mixing in values
    // inherited from the bar or from the application's class fonts.
    font.setResolveMask(QFont::AllPropertiesResolved);
    int height = QFontMetrics(font).height();
    {
        // Measuring widgets: never shown, gone again at the end of the scope.
        QLineEdit lineEdit(bar);
        QComboBox comboBox(bar);
        QComboBox editableComboBox(bar);
        QSpinBox spinBox(bar);
        RibbonButton button(bar);
        for (QWidget *widget : {static_cast<QWidget *>(&lineEdit), static_cast<QWidget *>(&comboBox),
                                static_cast<QWidget *>(&editableComboBox), static_cast<QWidget *>(&spinBox),
                                static_cast<QWidget *>(&button)}) {
            widget->setAttribute(Qt::WA_MacSmallSize);
        }
        lineEdit.setFont(font);
        comboBox.ensurePolished();
        editableComboBox.setEditable(true);
        editableComboBox.setFont(font);
        spinBox.setFont(font);
        button.setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button.setFont(font);
        button.setText(QStringLiteral("Ag"));
        button.setIcon(QIcon(QStringLiteral(":/res/kavrin.png")));
        for (QWidget *widget : {static_cast<QWidget *>(&lineEdit), static_cast<QWidget *>(&comboBox),
                                static_cast<QWidget *>(&editableComboBox), static_cast<QWidget *>(&spinBox),
                                static_cast<QWidget *>(&button)}) {
            // The tallest control decides: a font of 16, a line edit of 22 and a combo box of 24
            // give rows of 24.
            height = qMax(height, widget->sizeHint().height());
        }
    }
    m_rowHeight = height;

    // Simplified mode has a single row without group titles, so the title height is 0 and the
    // pages are not visited here; showPage sets the font of the page it lays out.
    if (m_simplified) {
        m_rowHeight += kvr_DPIScaled(5, bar);
        m_groupTitleHeight = 0;
        return;
    }
    int caption = 0;
    const QFont pageFont = ribbonFont();
    for (RibbonPage *page : bar->pages()) {
        page->setFont(pageFont);
        for (RibbonGroup *group : page->groups())
            caption = qMax(caption, captionHeight(group->titleFont()));
    }
    if (caption == 0)
        caption = captionHeight(bar->font());
    m_groupTitleHeight = caption;
}

// Computes rectangles and the size hint but moves no widget, so sizeHint can call it as well as
// updateLayout. From the top come the title area, the tab row, any key tip room and the page, with
// further bars below it.
void RibbonBarPrivate::calcLayout()
{
    RibbonBar *bar = m_bar;
    updateMetrics();
    QStyle *style = bar->style();
    WindowTitleBar *titleBar = windowTitleBar();
    if (m_systemButton)
        m_systemButton->setToolButtonStyle(Qt::ToolButtonTextOnly);

    const int th = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, bar->window());
    const int ov = m_minimized ? 0 : style->pixelMetric(customMetric(CommonStyle::PM_RibbonTabsOverlap), nullptr, bar);
    const bool titleBarVisible = titleBar && titleBar->isVisible();
    int off = 0;
    // If the ribbon draws into the title bar, the tab row starts one title height down either way:
    // with a height of 30, off is 30 and titleH 0 without contextual tabs, and off is 0 and titleH
    // 30 with them.
    if (titleBarVisible && titleBar->extendViewIntoTitleBar())
        off = m_contextualTabsVisible ? 0 : th;
    const bool captionOutside = titleBarVisible && !titleBar->extendViewIntoTitleBar();
    const int qb = m_quickAccessBarPosition == RibbonBar::BottomPosition ? th : 0;
    const int tabH = m_tabBar->sizeHint().height();

    int titleH = m_contextualTabsVisible ? th : 0;
    m_titleArea = QRect(0, off, bar->width(), titleH);
    if (captionOutside)
        titleH = 0;

    const int captionH = !m_simplified && m_titleGroupsVisible ? m_groupTitleHeight : 0;
    // Three rows of 24, margins adding up to 10 and a title of 19 give 72 + 10 + 19 = 101. The
    // height is computed for a minimized ribbon too, as the popup needs it; only pageRowH drops to
    // 0 then.
    const int pageH = bar->rowItemCount() * m_rowHeight + m_pageMargins.top() + m_layoutMargins.top()
                      + m_layoutMargins.bottom() + m_pageMargins.bottom() + captionH;
    const int pageRowH = m_minimized ? 0 : pageH;
    // While the tab tips show, the page makes room for them under the row.
    const int tipRoom = m_minimized || m_keyTipRoom <= 0 ? 0 : m_keyTipRoom + ov;

    m_tabArea = QRect(0, titleH + off, bar->width(), tabH);
    QWidget *corner = bar->cornerWidget(Qt::TopRightCorner);
    if (corner && corner->isVisible()) {
        // The corner widget takes its width plus a margin off the tab row: in a left-to-right
        // layout, 50 and 4 shorten a row of 800 to 746.
        const int room = style->pixelMetric(QStyle::PM_MenuBarHMargin, nullptr, bar) + corner->sizeHint().width();
        if (bar->layoutDirection() == Qt::LeftToRight)
            m_tabArea.setWidth(m_tabArea.width() - room);
        else
            m_tabArea.setLeft(m_tabArea.left() - style->pixelMetric(QStyle::PM_MenuBarHMargin, nullptr, bar)
                              + corner->sizeHint().width());
    }

    m_quickAccessArea = QRect();
    if (m_quickAccessBar) {
        const QSize hint = m_quickAccessBar->sizeHint();
        if (qb > 0) {
            m_quickAccessArea = QRect(0, titleH + (tabH - ov) + tipRoom + pageRowH + off, hint.width(), qb);
        } else if (!m_contextualTabsVisible) {
            // As tall as the tab row, so that its commands stand level with
            // the tab labels: at its own height it hung 4 px below them.
            m_quickAccessArea = QRect(m_tabArea.topLeft(), QSize(hint.width(), m_tabArea.height()));
            // setLeft keeps the right edge, so the tabs give up the width of the quick access bar:
            // 800 minus 80 leaves 720. With contextual tabs shown the bar sits in the title strip
            // instead, and its area stays null.
            m_tabArea.setLeft(m_tabArea.left() + hint.width());
        }
    }

    m_progressArea = QRect();
    int progressH = 0;
    if (m_progressBar && !m_progressBar->isHidden()) {
        progressH = m_progressBar->sizeHint().height();
        m_progressArea = QRect(0, titleH + (tabH - ov) + tipRoom + pageRowH + off, bar->width(), progressH);
    }

    // A minimized page sits in the popup, so its top is 0 there. Otherwise tipRoom includes ov to
    // cancel the overlap: tabs of 28, an overlap of 2 and a key tip room of 12 put the page at 28
    // - 2 + 14 = 40, which is 12 below the tab row.
    m_pageArea = QRect(0, m_minimized ? 0 : titleH + (tabH - ov) + tipRoom + off, bar->width(), pageH);
    // From here on m_pageArea stays the full band, which paintEvent uses, while m_pageRect shrinks
    // to what is left for the page itself.
    m_pageRect = m_pageArea;

    m_bannerArea = QRect();
    if (m_banner && !m_banner->isHidden()) {
        m_bannerArea = m_pageRect;
        const int bannerWidth = m_banner->sizeHint().width();
        if (m_banner->side == 1) {
            m_bannerArea.setWidth(bannerWidth);
            m_pageRect.setLeft(bannerWidth);
        } else {
            m_bannerArea.setLeft(m_pageRect.right() - bannerWidth);
            m_pageRect.setWidth(m_pageRect.width() - bannerWidth);
        }
    }

    m_overflowArea = QRect();
    if (m_simplified && bar->currentPage()) {
        // The overflow button gets a square as high as the page area: at 40 with a spacing of 4
        // the page loses 44 in width. The final x comes from updateOverflowButton, which moves the
        // square next to the page's content.
        const int side = m_pageArea.height();
        QRect square(m_pageRect.topLeft(), QSize(side, side));
        square.adjust(m_pageMargins.left(), m_pageMargins.top(), -m_pageMargins.right(), -m_pageMargins.bottom());
        m_pageRect.setWidth(m_pageRect.width()
                            - (style->pixelMetric(customMetric(CommonStyle::PM_RibbonOverflowButtonSpacing), nullptr, bar)
                               + side));
        square.setTop(square.top() + m_layoutMargins.top());
        square.setBottom(square.bottom() - m_layoutMargins.bottom());
        m_overflowArea = square;
    }

    // Tabs of 28 with an overlap of 2, a page of 101 and a title offset of 30 add up to a height
    // of 157. The width is a fixed, scaled value and does not depend on the pages.
    m_sizeHint = QSize(kvr_DPIScaled(400, bar), titleH + (tabH - ov) + tipRoom + progressH + pageRowH + off + qb);
}

// The full layout pass. The in-layout flag matters because hiding the left corner widget below
// sends HideToParent, which eventFilter answers with another updateLayout.
void RibbonBarPrivate::updateLayout()
{
    if (m_destroying || m_inLayout)
        return;
    RibbonBar *bar = m_bar;
    m_view->setGeometry(bar->rect());
    if (!m_tabBar)
        return;
    m_inLayout = true;
    ++m_layoutPasses;
    // Has to come before calcLayout, as it may move the quick access bar to another parent before
    // its size hint is read.
    updateTitleWidget();
    calcLayout();
    m_tabBar->setGeometry(m_tabArea);

    QStyle *style = bar->style();
    if (QWidget *corner = bar->cornerWidget(Qt::TopRightCorner)) {
        // Qt keeps an event filter once per object, so installing it on each pass does not make it
        // run twice.
        corner->installEventFilter(bar);
        if (corner->isVisible()) {
            const QSize size = corner->size();
            const int x = bar->width() - style->pixelMetric(QStyle::PM_MenuBarHMargin, nullptr, bar) - size.width() + 1;
            const int y = m_tabBar->y() + (m_tabBar->height() - size.height()) / 2;
            corner->setGeometry(QStyle::visualRect(bar->layoutDirection(), bar->rect(), QRect(QPoint(x, y), size)));
        }
    }
    if (QWidget *corner = bar->cornerWidget(Qt::TopLeftCorner)) {
        corner->installEventFilter(bar);
        corner->hide();
    }
    m_tabBar->layoutTabs();

    // A null area means that the widget is hidden or laid out elsewhere, so its geometry is left
    // alone.
    if (!m_quickAccessArea.isNull())
        m_quickAccessBar->setGeometry(m_quickAccessArea);
    if (!m_progressArea.isNull())
        m_progressBar->setGeometry(m_progressArea);
    if (!m_bannerArea.isNull())
        m_banner->setGeometry(m_bannerArea);

    // Leaves the page where it is while updates are pending; the last endUpdate resets the count
    // before it calls this method, so the page is laid out then.
    showPage(bar->currentPage(), false);
    updateOverflowButton();

    if (m_titleWidget->parentWidget() == m_view) {
        const QRect before = m_titleWidget->geometry();
        m_titleWidget->setGeometry(m_titleArea);
        // An unchanged geometry causes no resize event, so the strip is asked to lay itself out
        // directly.
        if (m_titleWidget->geometry() == before)
            m_titleWidget->updateLayout();
    } else {
        m_titleWidget->updateLayout();
    }
    m_inLayout = false;
}

// Sets the height kept free between the tab row and the page for key tips; 0 removes it. During a
// layout or teardown the value is only stored.
void RibbonBarPrivate::setKeyTipRoom(int room)
{
    if (m_keyTipRoom == room)
        return;
    m_keyTipRoom = room;
    if (m_destroying || m_inLayout || !m_tabBar)
        return;
    // Only what lies under the tab row moves, at its size: no page is laid
    // out again while a key press is being filtered.
    calcLayout();
    if (RibbonPage *page = m_bar->currentPage(); page && m_updateCount <= 0 && !m_minimized)
        page->move(m_pageRect.topLeft());
    if (!m_quickAccessArea.isNull())
        m_quickAccessBar->setGeometry(m_quickAccessArea);
    if (!m_progressArea.isNull())
        m_progressBar->setGeometry(m_progressArea);
    if (!m_bannerArea.isNull())
        m_banner->setGeometry(m_bannerArea);
    if (m_overflowButton && !m_overflowArea.isNull())
        m_overflowButton->move(m_overflowButton->x(), m_overflowArea.top());
    // calcLayout has changed the size hint by now, so the parent layout has to ask for it again.
    m_bar->updateGeometry();
}

// With resetMetrics the measured heights, the size hint and each control's layout are taken as
// stale; without it only the arrangement is redone.
void RibbonBarPrivate::invalidateLayout(bool resetMetrics)
{
    RibbonBarUpdateScope scope(m_bar);
    if (resetMetrics) {
        m_metricsDirty = true;
        // An empty hint makes sizeHint run calcLayout the next time it is asked.
        m_sizeHint = QSize();
        for (RibbonPage *page : m_bar->pages()) {
            for (RibbonGroup *group : page->groups()) {
                for (int i = 0; i < group->controlCount(); ++i)
                    group->control(i)->invalidateLayout();
            }
        }
    }
    m_bar->updateGeometry();
}

// Gives a page its font, place and layout, with a slide and fade if animated. A null page or
// pending updates end the call, but only after a running animation has been called off.
void RibbonBarPrivate::showPage(RibbonPage *page, bool animated)
{
    // Stopping early does not emit finished, so a page caught in mid-fade would stay half
    // transparent if its effect were not removed here.
    if (auto *previous = qobject_cast<QWidget *>(m_pageAnimation->targetObject()))
        previous->setGraphicsEffect(nullptr);
    // Qt refuses a new target while the animation runs, so the stop comes first.
    m_pageAnimation->stop();
    m_pageAnimation->setTargetObject(nullptr);
    if (!page || m_updateCount > 0)
        return;
    page->setFont(ribbonFont());
    if (!animated) {
        page->setGeometry(m_pageRect);
        page->updateLayout();
        return;
    }
    auto *effect = new QGraphicsOpacityEffect(page);
    effect->setOpacity(0.0);
    // The widget takes ownership of the effect and deletes it when another one, or null, is set.
    page->setGraphicsEffect(effect);
    // The page rises by its own height: with a target at y = 56 and a page 101 high it starts at
    // 157. The content is laid out once before the start, as only the position changes on the way.
    const QRect start = m_pageRect.translated(0, page->height());
    page->setGeometry(start);
    page->updateLayout();
    m_pageAnimation->setTargetObject(page);
    m_pageAnimation->setPropertyName("geometry");
    m_pageAnimation->setDuration(150);
    m_pageAnimation->setEasingCurve(QEasingCurve::OutExpo);
    m_pageAnimation->setStartValue(start);
    m_pageAnimation->setEndValue(m_pageRect);
    m_pageAnimation->start();
}

void RibbonBarPrivate::activePageAnimationValueChanged(const QVariant &)
{
    auto *page = qobject_cast<QWidget *>(m_pageAnimation->targetObject());
    if (!page || m_pageAnimation->duration() <= 0)
        return;
    // Opacity follows the elapsed time and not the eased value: at 75 of 150 ms it is 0.5, while
    // the position is already close to its end.
    if (auto *effect = qobject_cast<QGraphicsOpacityEffect *>(page->graphicsEffect()))
        effect->setOpacity(double(m_pageAnimation->currentTime()) / m_pageAnimation->duration());
}

void RibbonBarPrivate::activePageAnimationFinished()
{
    auto *page = qobject_cast<QWidget *>(m_pageAnimation->targetObject());
    if (!page)
        return;
    // m_pageRect may have moved since the start, for example through setKeyTipRoom, so the page is
    // set to the present rectangle and not left at the animation's end value.
    page->setGeometry(m_pageRect);
    page->setGraphicsEffect(nullptr);
}

void RibbonBarPrivate::updateOverflowButton()
{
    if (m_destroying || !m_overflowButton)
        return;
    RibbonPage *page = m_bar->currentPage();
    RibbonPagePrivate *pageData = page ? RibbonPagePrivate::get(page) : nullptr;
    RibbonOverflowMenu *menu = pageData ? pageData->overflowMenu() : nullptr;
    const bool visible = !m_overflowArea.isNull() && menu && !menu->isEmpty();
    if (visible) {
        m_overflowButton->setMenu(menu);
        // A negative content width counts as the full page. A page at x = 2 that is 500 wide with
        // 300 used puts the button at 302 plus the spacing.
        const int used = pageData->contentWidth() < 0 ? page->width() : qMin(pageData->contentWidth(), page->width());
        const int x = page->x() + used
                      + m_bar->style()->pixelMetric(customMetric(CommonStyle::PM_RibbonOverflowButtonSpacing), nullptr,
                                                    m_bar);
        QRect area = m_overflowArea;
        area.moveLeft(x);
        m_overflowButton->setGeometry(area);
        m_overflowButton->raise();
    }
    m_overflowButton->setVisible(visible);
}

// Applies the style's frame settings to the title bar. Without the frame theme it still goes on to
// show the title bar if a material blend is active, and does nothing if neither applies.
void RibbonBarPrivate::updateWindowTitleBar()
{
    WindowTitleBar *titleBar = windowTitleBar();
    if (!titleBar || !(m_frameThemeEnabled || m_view->blendType() != MaterialWidget::DisabledBlend))
        return;
    QStyle *style = m_bar->style();
    if (m_frameThemeEnabled) {
        const bool styled =
            style->styleHint(static_cast<QStyle::StyleHint>(CommonStyle::SH_RibbonStyledFrame), nullptr, m_bar) != 0;
        titleBar->setExtendViewIntoTitleBar(styled);
        titleBar->setStyledFrame(styled);
        titleBar->setSysMenuButtonVisible(
            style->styleHint(static_cast<QStyle::StyleHint>(CommonStyle::SH_RibbonSysMenuButtonVisible), nullptr,
                             m_bar)
            != 0);
    }
    titleBar->setVisible(true);
    titleBar->update();
}

void RibbonBarPrivate::leaveWherePointerIsNot()
{
    // A popup that opens over a hovered button takes the pointer, and the
    // window system tells the window under it nothing of the pointer moving
    // on meanwhile: the button would keep its hover, through a dialog opened
    // from the popup too, until the pointer crosses it again.
    const QPoint pointer = QCursor::pos();
    QWidget *topLevel = QApplication::topLevelAt(pointer);
    QList<QWidget *> widgets = m_bar->findChildren<QWidget *>();
    widgets.prepend(m_bar);
    // Deepest first, as the window sends its leaves; a leave may delete a widget.
    QList<QPointer<QWidget>> away;
    for (auto it = widgets.crbegin(); it != widgets.crend(); ++it) {
        QWidget *widget = *it;
        // Lying inside the rectangle is not enough: with a popup on top, the pointer belongs to
        // another window.
        const bool under = widget->isVisible() && widget->window() == topLevel
            && widget->rect().contains(widget->mapFromGlobal(pointer));
        if (widget->underMouse() && !under)
            away.append(widget);
    }
    for (const QPointer<QWidget> &widget : std::as_const(away)) {
        if (!widget)
            continue;
        // The application clears the under-mouse state as it passes the leave on.
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(widget, &leave);
        if (widget && widget->testAttribute(Qt::WA_Hover)) {
            QHoverEvent hoverLeave(QEvent::HoverLeave, QPointF(-1, -1), pointer,
                                   widget->mapFromGlobal(QPointF(pointer)), QGuiApplication::keyboardModifiers());
            QCoreApplication::sendEvent(widget, &hoverLeave);
        }
    }
}

// Decides who holds the title strip and the quick access bar. With the frame theme the strip goes
// to the window's title bar if that has no widget yet; without the theme it lives in the ribbon's
// view and shows only along with contextual tabs.
void RibbonBarPrivate::updateTitleWidget()
{
    WindowTitleBar *titleBar = windowTitleBar();
    const QPalette tabPalette = m_tabBar->palette();
    if (m_frameThemeEnabled) {
        if (titleBar && !titleBar->widget()) {
            m_titleWidget->setParent(nullptr);
            titleBar->setWidget(m_titleWidget, WindowTitleBar::WidgetAlignStretch);
        }
    } else {
        if (titleBar && titleBar->widget() == m_titleWidget)
            titleBar->setWidget(nullptr, WindowTitleBar::WidgetAlignLeft);
        if (m_titleWidget->parentWidget() != m_view)
            m_titleWidget->setParent(m_view);
        m_titleWidget->setVisible(m_contextualTabsVisible);
    }
    copyDifferingBrushes(m_titleWidget, tabPalette);
    m_titleWidget->setFont(m_bar->font());

    // With contextual tabs and the top position the quick access bar shares the title strip;
    // otherwise it belongs to the view, where the rectangle from calcLayout applies.
    if (m_contextualTabsVisible && m_quickAccessBarPosition == RibbonBar::TopPosition) {
        if (!m_titleWidget->containsWidget(m_quickAccessBar))
            m_titleWidget->addWidgetToLeftSide(m_quickAccessBar, 0);
    } else {
        if (m_titleWidget->containsWidget(m_quickAccessBar))
            m_titleWidget->removeWidget(m_quickAccessBar);
        if (m_quickAccessBar->parentWidget() != m_view)
            m_quickAccessBar->setParent(m_view);
    }
    // setParent hides a widget, so the bar has to be shown again after a move.
    m_quickAccessBar->show();
}

// Moves the pages, the banner and the overflow button into the present page host, so it has to run
// after m_minimized has changed.
void RibbonBarPrivate::reparentPages()
{
    QWidget *host = pageHost();
    RibbonPage *current = m_bar->currentPage();
    for (RibbonPage *page : m_bar->pages()) {
        if (page->parentWidget() != host) {
            // setParent hides a visible page; the guard is raised just for the move, and
            // setVisibleKeepTab sets the wanted state afterwards.
            ++RibbonPagePrivate::get(page)->m_visibilityGuard;
            page->setParent(host);
            --RibbonPagePrivate::get(page)->m_visibilityGuard;
        }
        page->setVisibleKeepTab(page == current);
    }
    for (QWidget *widget : {static_cast<QWidget *>(m_banner), static_cast<QWidget *>(m_overflowButton)}) {
        // Read before setParent, which hides the widget and would lose the answer.
        const bool hidden = widget->isHidden();
        widget->setParent(host);
        widget->setVisible(!hidden);
    }
}

void RibbonBarPrivate::applySimplifiedMode(bool simplified)
{
    m_simplified = simplified;
    // m_simplified has to be set first: setChecked fires toggled, which comes back through
    // setSimplifiedMode and ends there because the value already matches.
    m_simplifiedAction->setChecked(simplified);
    if (m_minimized)
        m_bar->setMinimized(false);
    else
        invalidateLayout(true);
    Q_EMIT m_bar->simplifiedModeChanged(simplified);
}

void RibbonBarPrivate::toggledCustomizeBar()
{
    m_bar->showCustomizeDialog();
}

void RibbonBarPrivate::toggledQuickAccessBarPos()
{
    m_bar->setQuickAccessBarPosition(m_quickAccessBarPosition == RibbonBar::TopPosition ? RibbonBar::BottomPosition
                                                                                       : RibbonBar::TopPosition);
}

void RibbonBarPrivate::toggledMinimized()
{
    m_bar->setMinimized(!m_minimized);
}

void RibbonBarPrivate::toggledSimplifiedMode(bool checked)
{
    m_bar->setSimplifiedMode(checked);
}

// Shows the page of the new tab and hides the others; an index of -1 hides them all. The signals
// come last, so listeners find the new page in place.
void RibbonBarPrivate::currentChanged(int index)
{
    if (m_destroying)
        return;
    bool animated = true;
    if (auto *style = qobject_cast<CommonStyle *>(QApplication::style()))
        animated = style->isAnimationEnabled();
    const QList<RibbonPage *> pages = m_bar->pages();
    RibbonPage *current = nullptr;
    for (int i = 0; i < pages.size(); ++i) {
        RibbonPage *page = pages.at(i);
        page->setVisibleKeepTab(i == index);
        if (i == index) {
            current = page;
            showPage(page, animated && !m_minimized);
            updateOverflowButton();
        }
    }
    if (m_minimized)
        m_pagePopup->update();
    else
        m_bar->update(m_pageArea);
    Q_EMIT m_bar->currentPageIndexChanged(index);
    Q_EMIT m_bar->currentPageChanged(current);
}

void RibbonBarPrivate::currentAboutToBeChanged(int index, bool &changed)
{
    Q_EMIT m_bar->pageAboutToBeChanged(m_bar->page(index), changed);
}

// --- RibbonBar ---

RibbonBar::RibbonBar(QWidget *parent)
    : QMenuBar(parent)
    , m_d(new RibbonBarPrivate(this))
{
    m_d->init();
    CommonStyle::ensureStyle();
}

RibbonBar::~RibbonBar()
{
    // From here on updateLayout and currentChanged return at once, even if removing pages and tabs
    // calls them.
    m_d->m_destroying = true;
    // The customize pages point at this bar; the dialog lives with the bar's parent.
    delete m_d->m_customizeDialog;
    {
        RibbonBarUpdateScope scope(this);
        while (m_d->m_tabBar && m_d->m_tabBar->count() > 0) {
            if (RibbonPage *page = this->page(0)) {
                // The page is cut off from its tab and the bar before it is deleted. removeTab
                // runs even for a tab without a page, so the loop moves on.
                RibbonPagePrivate::get(page)->setAssociatedTab(nullptr);
                RibbonPagePrivate::get(page)->setRibbonBar(nullptr);
                delete page;
            }
            m_d->m_tabBar->removeTab(0);
        }
    }
    delete m_d;
    m_d = nullptr;
}

RibbonPage *RibbonBar::addPage(const QString &title)
{
    auto *page = new RibbonPage;
    page->setTitle(title);
    insertPage(-1, page);
    return page;
}

void RibbonBar::addPage(RibbonPage *page)
{
    insertPage(-1, page);
}

static int indexOfPage(const RibbonTabBar *tabs, const RibbonPage *page)
{
    if (!tabs || !page)
        return -1;
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->tabAt(i) && tabs->tabAt(i)->object() == page)
            return i;
    }
    return -1;
}

void RibbonBar::insertPage(int index, RibbonPage *page)
{
    if (!page)
        return;
    if (indexOfPage(m_d->m_tabBar, page) >= 0) {
        qWarning("RibbonBar::insertPage: Can't add page twice.");
        return;
    }
    RibbonBarUpdateScope scope(this);
    RibbonPagePrivate::get(page)->setRibbonBar(this);
    m_d->m_tabBar->insertTab(index, page->title(), page);
}

// Takes the page out but leaves the object alive; removePage does the same and deletes it.
void RibbonBar::detachPage(RibbonPage *page)
{
    const int index = indexOfPage(m_d->m_tabBar, page);
    if (index < 0)
        return;
    RibbonBarUpdateScope scope(this);
    RibbonPagePrivate::get(page)->setAssociatedTab(nullptr);
    RibbonPagePrivate::get(page)->setRibbonBar(nullptr);
    m_d->m_tabBar->removeTab(index);
}

void RibbonBar::removePage(RibbonPage *page)
{
    const int index = indexOfPage(m_d->m_tabBar, page);
    if (index < 0)
        return;
    RibbonBarUpdateScope scope(this);
    RibbonPagePrivate::get(page)->setAssociatedTab(nullptr);
    RibbonPagePrivate::get(page)->setRibbonBar(nullptr);
    delete page;
    m_d->m_tabBar->removeTab(index);
}

RibbonPage *RibbonBar::page(int index) const
{
    if (!m_d || !m_d->m_tabBar)
        return nullptr;
    const AbstractTab *tab = m_d->m_tabBar->tabAt(index);
    return tab ? qobject_cast<RibbonPage *>(tab->object()) : nullptr;
}

int RibbonBar::pageCount() const
{
    return m_d && m_d->m_tabBar ? m_d->m_tabBar->count() : 0;
}

// Tabs without a page are left out. currentChanged compares positions in this list with tab
// indexes, so the two agree only while each tab has a page.
QList<RibbonPage *> RibbonBar::pages() const
{
    QList<RibbonPage *> result;
    for (int i = 0; i < pageCount(); ++i) {
        if (RibbonPage *p = page(i))
            result.append(p);
    }
    return result;
}

RibbonPage *RibbonBar::currentPage() const
{
    return page(currentPageIndex());
}

int RibbonBar::currentPageIndex() const
{
    return m_d && m_d->m_tabBar ? m_d->m_tabBar->currentIndex() : -1;
}

void RibbonBar::setCurrentPageIndex(int index)
{
    m_d->m_tabBar->setCurrentIndex(index);
}

QAction *RibbonBar::addSystemButton(const QString &text)
{
    return addSystemButton(QIcon(), text);
}

// Button and action are reused once they exist, and later calls then ignore the new icon and text.
// The menu is replaced each time, so pointers to the previous one become invalid.
QAction *RibbonBar::addSystemButton(const QIcon &icon, const QString &text)
{
    RibbonBarUpdateScope scope(this);
    if (!m_d->m_systemButton)
        m_d->createSystemButton(icon, text);
    QToolButton *button = m_d->m_systemButton;
    QAction *action = button->defaultAction();
    if (!action) {
        action = new QAction(text, this);
        button->setDefaultAction(action);
    }
    delete action->menu();
    action->setMenu(new RibbonSystemMenu(this));
    updateGeometry();
    return action;
}

RibbonSystemButton *RibbonBar::systemButton() const
{
    return static_cast<RibbonSystemButton *>(m_d->m_systemButton);
}

RibbonQuickAccessBar *RibbonBar::quickAccessBar() const
{
    return m_d->m_quickAccessBar;
}

// Merely asking creates the progress bar and makes it visible, and calcLayout then reserves a row
// for it.
RibbonProgressBar *RibbonBar::progressBar() const
{
    if (!m_d->m_progressBar) {
        m_d->m_progressBar = new RibbonProgressBar(m_d->m_view);
        m_d->m_progressBar->setVisible(true);
        auto *self = const_cast<RibbonBar *>(this);
        RibbonBarUpdateScope scope(self);
        self->updateGeometry();
    }
    return m_d->m_progressBar;
}

RibbonCustomizeManager *RibbonBar::customizeManager()
{
    if (!m_d->m_customizeManager)
        m_d->m_customizeManager = new RibbonCustomizeManager(this);
    return m_d->m_customizeManager;
}

int RibbonBar::showCustomizeDialog()
{
    return m_d->showCustomizeDialog();
}

void RibbonBar::beginUpdate()
{
    ++m_d->m_updateCount;
}

// After two beginUpdate calls the first endUpdate leaves 1 and does nothing more; the second
// reaches 0 and lays out. A surplus call is brought back to 0 but still causes a layout.
void RibbonBar::endUpdate()
{
    --m_d->m_updateCount;
    if (m_d->m_updateCount <= 0) {
        m_d->m_updateCount = 0;
        m_d->updateLayout();
    }
}

RibbonBar::BarPosition RibbonBar::quickAccessBarPosition() const
{
    return static_cast<BarPosition>(m_d->m_quickAccessBarPosition);
}

void RibbonBar::setQuickAccessBarPosition(BarPosition position)
{
    if (m_d->m_quickAccessBarPosition == position)
        return;
    m_d->m_quickAccessBarPosition = position;
    RibbonBarUpdateScope scope(this);
    updateGeometry();
}

RibbonBar::SearchBarAppearance RibbonBar::searchBarAppearance() const
{
    return static_cast<SearchBarAppearance>(m_d->m_titleWidget->searchBarAppearance());
}

void RibbonBar::setSearchBarAppearance(SearchBarAppearance appearance)
{
    m_d->m_titleWidget->setSearchBarAppearance(appearance);
}

QPixmap RibbonBar::titleBackground() const
{
    return m_d->m_titleBackground;
}

void RibbonBar::setTitleBackground(const QPixmap &pixmap)
{
    m_d->m_titleBackground = pixmap;
    update();
    m_d->m_view->update();
}

bool RibbonBar::isMinimized() const
{
    return m_d->m_minimized;
}

void RibbonBar::setMinimized(bool minimized)
{
    if (m_d->m_minimized == minimized)
        return;
    // The flag comes first, since pageHost reads it when reparentPages asks where the pages
    // belong.
    m_d->m_minimized = minimized;
    m_d->hidePagePopup();
    // The pages are measured in their host's font from here on.
    if (minimized && m_d->m_pagePopup)
        m_d->m_pagePopup->adoptBarLook();
    m_d->reparentPages();
    m_d->invalidateLayout(true);
    Q_EMIT minimizationChanged(minimized);
}

bool RibbonBar::isSimplifiedMode() const
{
    return m_d->m_simplified;
}

void RibbonBar::setSimplifiedMode(bool simplified)
{
    if (m_d->m_simplified == simplified)
        return;
    m_d->applySimplifiedMode(simplified);
}

void RibbonBar::setSimplifiedModeSwitchVisible(bool visible)
{
    if (!m_d->m_simplifiedAction)
        return;
    // Once the switch is gone the user could no longer leave simplified mode with it, so the mode
    // is ended first.
    if (!visible && m_d->m_simplified)
        m_d->applySimplifiedMode(false);
    m_d->m_simplifiedAction->setVisible(visible);
    m_d->m_simplifiedSwitch->setVisible(visible);
    m_d->invalidateLayout(true);
}

bool RibbonBar::isFrameThemeEnabled() const
{
    return m_d->m_frameThemeEnabled;
}

void RibbonBar::setFrameThemeEnabled(bool enabled)
{
    if (m_d->m_frameThemeEnabled == enabled)
        return;
    QWidget *parent = parentWidget();
    // The theme needs the ribbon to be the menu bar of its parent's layout. If it is not, a
    // request to enable ends in the branch that switches off, and the signal below reports false.
    if (enabled && parent && parent->layout() && parent->layout()->menuBar() == this) {
        m_d->m_frameThemeEnabled = true;
        WindowTitleBar::get(parent);
        m_d->updateWindowTitleBar();
    } else {
        m_d->m_frameThemeEnabled = false;
        if (WindowTitleBar *titleBar = m_d->windowTitleBar()) {
            titleBar->setWidget(nullptr, WindowTitleBar::WidgetAlignLeft);
            // The strip comes home before its host goes away.
            m_d->m_titleWidget->setParent(m_d->m_view);
            titleBar->removeAndDelete();
        }
    }
    {
        RibbonBarUpdateScope scope(this);
        updateGeometry();
    }
    Q_EMIT frameThemeChanged(m_d->m_frameThemeEnabled);
}

bool RibbonBar::isAcrylicEnabled() const
{
    return m_d->m_view->blendType() != MaterialWidget::DisabledBlend;
}

void RibbonBar::setAcrylicEnabled(bool enabled)
{
    // The blend goes first because updateWindowTitleBar checks it.
    m_d->m_view->setBlendType(enabled ? MaterialWidget::BackgroundBlend : MaterialWidget::DisabledBlend);
    if (enabled) {
        if (QWidget *parent = parentWidget()) {
            WindowTitleBar::get(parent)->setBlurBehindWindowEnabled(true);
            m_d->updateWindowTitleBar();
        }
    } else if (WindowTitleBar *titleBar = m_d->windowTitleBar()) {
        titleBar->setBlurBehindWindowEnabled(false);
    }
    RibbonBarUpdateScope scope(this);
    updateGeometry();
}

bool RibbonBar::isContextualTabsVisible() const
{
    return m_d->m_contextualTabsVisible;
}

void RibbonBar::setContextualTabsVisible(bool visible)
{
    if (m_d->m_contextualTabsVisible == visible)
        return;
    m_d->m_contextualTabsVisible = visible;
    RibbonBarUpdateScope scope(this);
    updateGeometry();
}

// Simplified mode overrides the stored flag, which takes effect again when that mode ends.
bool RibbonBar::isTitleGroupsVisible() const
{
    return !m_d->m_simplified && m_d->m_titleGroupsVisible;
}

void RibbonBar::setTitleGroupsVisible(bool visible)
{
    if (m_d->m_titleGroupsVisible == visible)
        return;
    m_d->m_titleGroupsVisible = visible;
    m_d->invalidateLayout(true);
}

bool RibbonBar::isBackstageVisible() const
{
    return m_d->m_backstageOpen;
}

bool RibbonBar::isMovableTabs() const
{
    return m_d->m_tabBar->isMovable();
}

void RibbonBar::setMovableTabs(bool movable)
{
    m_d->m_tabBar->setMovable(movable);
}

Qt::TextElideMode RibbonBar::tabsElideMode() const
{
    return m_d->m_tabBar->elideMode();
}

void RibbonBar::setTabsElideMode(Qt::TextElideMode mode)
{
    m_d->m_tabBar->setElideMode(mode);
}

int RibbonBar::rowItemHeight() const
{
    return m_d->m_rowHeight;
}

int RibbonBar::rowItemCount() const
{
    return m_d->m_simplified ? 1 : m_d->m_rowCount;
}

// The base class handles the event first; the ribbon then refreshes what the event has made stale.
// A style change also goes through the font case, as both alter the measured sizes.
bool RibbonBar::event(QEvent *event)
{
    const bool result = QMenuBar::event(event);
    if (!m_d)
        return result;
    switch (event->type()) {
    case QEvent::WindowTitleChange:
    case QEvent::Style:
    case QEvent::WindowStateChange:
        m_d->invalidateLayout(false);
        break;
    case QEvent::StyleChange:
        CommonStyle::ensureStyle();
        m_d->updateWindowTitleBar();
        Q_FALLTHROUGH();
    case QEvent::FontChange:
        if (m_d->m_pagePopup)
            m_d->m_pagePopup->adoptBarLook();
        m_d->m_metricsDirty = true;
        m_d->m_sizeHint = QSize();
        if (isVisible())
            m_d->invalidateLayout(true);
        break;
    case QEvent::ActionChanged:
    case QEvent::ActionRemoved:
        if (m_d->m_tabBar)
            QCoreApplication::sendEvent(m_d->m_tabBar, event);
        break;
    default:
        break;
    }
    return result;
}

bool RibbonBar::eventFilter(QObject *object, QEvent *event)
{
    if ((event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
        && (object == cornerWidget(Qt::TopLeftCorner) || object == cornerWidget(Qt::TopRightCorner))) {
        // Room for a corner widget is reserved only while it is visible, so showing or hiding one
        // calls for a new layout.
        m_d->updateLayout();
        return false;
    }
    // Alt on its own belongs to the key tips, not to QMenuBar's menu navigation.
    if (event->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Alt || key == Qt::Key_Meta)
            return false;
    }
    return QMenuBar::eventFilter(object, event);
}

void RibbonBar::setVisible(bool visible)
{
    QMenuBar::setVisible(visible);
}

// The hint is cached until something empties it; then calcLayout fills it again without moving any
// widget.
QSize RibbonBar::sizeHint() const
{
    if (m_d->m_sizeHint.isEmpty())
        m_d->calcLayout();
    return m_d->m_sizeHint;
}

// The width plays no part: the ribbon does not wrap its content as a QMenuBar does.
int RibbonBar::heightForWidth(int) const
{
    return sizeHint().height();
}

// Goes past QMenuBar to QWidget, which ignores the press, so the parent widget receives it and no
// menu handling starts.
void RibbonBar::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
}

void RibbonBar::mouseDoubleClickEvent(QMouseEvent *event)
{
    QWidget::mouseDoubleClickEvent(event);
}

// Wheel turns over the ribbon's body are handed to the tab row. Over the row itself, with a popup
// open or when minimized, nothing is done here.
void RibbonBar::wheelEvent(QWheelEvent *event)
{
    if (QApplication::activePopupWidget() || m_d->m_minimized)
        return;
    const QPoint pos = event->position().toPoint();
    if (m_d->m_tabBar->geometry().contains(pos))
        return;
    m_d->m_tabBar->forwardWheel(event);
    // Ignored, so the parent widget gets the wheel event as well.
    event->ignore();
}

void RibbonBar::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setClipRegion(event->region(), Qt::ReplaceClip);
    RibbonStyleOption option;
    option.initFrom(this);
    option.tabBarRect = m_d->m_tabBar->geometry();
    WindowTitleBar *titleBar = m_d->windowTitleBar();
    const bool titleBarVisible = titleBar && titleBar->isVisible();
    // The style is told of a title band if the visible title bar has a styled frame, or if there
    // is no visible title bar and calcLayout has put the title area for contextual tabs inside the
    // ribbon.
    if ((titleBarVisible && titleBar->styledFrame()) || (!titleBarVisible && m_d->m_contextualTabsVisible))
        option.titleBarHeight = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window());
    option.minimized = m_d->m_minimized;
    option.quickAccessBarPosition = m_d->m_quickAccessBarPosition;
    option.backstageVisible = isBackstageVisible();
    if (AbstractTab *tab = m_d->m_tabBar->currentTab())
        option.currentTabRect = QRect(tab->mapTo(this, QPoint(0, 0)), tab->size());
    if (RibbonPage *page = currentPage())
        option.contextColor = page->contextColor();
    style()->drawPrimitive(static_cast<QStyle::PrimitiveElement>(CommonStyle::PE_RibbonBarArea), &option, &painter,
                           this);
    if (!m_d->m_minimized) {
        QRect frame = m_d->m_pageArea;
        // A null progress area has a height of 0, so the frame then covers just the page. The
        // intersecting clip keeps the drawing inside both this band and the region being
        // repainted.
        frame.setHeight(frame.height() + m_d->m_progressArea.height());
        painter.setClipRect(frame, Qt::IntersectClip);
        option.rect = frame;
        style()->drawPrimitive(static_cast<QStyle::PrimitiveElement>(CommonStyle::PE_RibbonBarFrame), &option,
                               &painter, this);
    }
}

void RibbonBar::resizeEvent(QResizeEvent *event)
{
    QMenuBar::resizeEvent(event);
    if (!m_d->isUpdating())
        m_d->updateLayout();
}

void RibbonBar::contextMenuEvent(QContextMenuEvent *event)
{
    m_d->execContextMenu(event);
}

void RibbonBar::changeEvent(QEvent *event)
{
    QMenuBar::changeEvent(event);
}

// Climbs the parents to the nearest ribbon. The title strip may be a child of the window's title
// bar and not of the ribbon, so its own link is followed; null if neither turns up.
RibbonBar *kvr_findRibbonBar(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *bar = qobject_cast<RibbonBar *>(const_cast<QWidget *>(w)))
            return bar;
        if (auto *strip = qobject_cast<const RibbonTitleBarWidget *>(w)) {
            if (strip->ribbonBar())
                return strip->ribbonBar();
        }
    }
    return nullptr;
}

} // namespace Kavrin

#include "moc_RibbonBar.cpp"
#include "moc_RibbonBar_p.cpp"
