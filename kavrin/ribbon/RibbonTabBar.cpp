/*
 * Implements the ribbon's tab row: tabs bound to pages, the bar that creates them, and the headers
 * that span neighbouring tabs in the caption strip. createTab links a tab and its page to each
 * other; a click then goes through the base class first and adjusts the backstage and page popup
 * afterwards. Painting gathers page, header and ribbon state into a style option and leaves the
 * drawing to the style. Tabs and headers hold raw pointers to each other, so each destructor
 * clears the links that point back at it. RibbonTitleBarWidget owns the headers and rebuilds them
 * whenever it updates its layout.
 */
#include "kavrin/ribbon/RibbonTabBar.h"

#include "kavrin/base/RibbonOptionHeaderStyleOption.h"
#include "kavrin/base/StyleOptionTab.h"
#include "kavrin/frame/WindowTitleBar.h"
#include "kavrin/ribbon/RibbonBar.h"
#include "kavrin/ribbon/RibbonBar_p.h"
#include "kavrin/ribbon/RibbonPage.h"
#include "kavrin/ribbon/RibbonPagePopup.h"
#include "kavrin/ribbon/RibbonPage_p.h"
#include "kavrin/ribbon/RibbonTitleBarWidget.h"
#include "kavrin/styles/CommonStyle.h"
#include "kavrin/widgets/AbstractTabBar_p.h"
#include "kavrin/widgets/AbstractTab_p.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidgetAction>

namespace Kavrin {

class RibbonTabPrivate
{
public:
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // Not owned, and null for a tab without a context group as well as for the inner tabs of a
    // longer run, because only a run's first and last tab stay linked.
    ContextualTab *header = nullptr;
    QWidgetAction *action = nullptr;
    bool textSet = false;
};

// --- RibbonTab ---

RibbonTab::RibbonTab(AbstractTabBar *bar, const QString &text)
    : AbstractTab(bar, QIcon(), QString())
    , m_p(new RibbonTabPrivate)
{
    m_p->action = new QWidgetAction(this);
    setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred, QSizePolicy::Label));
    // The base constructor got an empty string because virtual calls made there can't reach this
    // override; setting the text here also marks it as set and syncs the size policy.
    setText(text);
}

RibbonTab::~RibbonTab()
{
    // A header can outlive its tab until the next rebuild. With an end cleared, its rect() is
    // null, and without a first tab its title and colours are empty too.
    if (m_p->header) {
        if (m_p->header->firstTab() == this)
            m_p->header->setFirstTab(nullptr);
        if (m_p->header->lastTab() == this)
            m_p->header->setLastTab(nullptr);
    }
    delete m_p;
}

RibbonPage *RibbonTab::page() const
{
    return qobject_cast<RibbonPage *>(object());
}

RibbonBar *RibbonTab::ribbonBar() const
{
    // Null when the tab sits in some other kind of AbstractTabBar, so callers have to check the
    // result.
    auto *bar = qobject_cast<RibbonTabBar *>(tabBar());
    return bar ? bar->ribbonBar() : nullptr;
}

Qt::Alignment RibbonTab::alignment() const
{
    return m_p->alignment;
}

void RibbonTab::setAlignment(Qt::Alignment alignment)
{
    const Qt::Alignment mask = Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask;
    if ((m_p->alignment & mask) == (alignment & mask) && (m_p->alignment & Qt::TextWordWrap) == (alignment & Qt::TextWordWrap))
        return;
    m_p->alignment = (m_p->alignment & ~mask) | alignment;
    refreshPolicy();
}

ContextualTab *RibbonTab::contextualTab() const
{
    return m_p->header;
}

void RibbonTab::setContextualTab(ContextualTab *header)
{
    m_p->header = header;
}

QWidgetAction *RibbonTab::defaultAction() const
{
    return m_p->action;
}

void RibbonTab::setText(const QString &text)
{
    m_p->textSet = true;
    AbstractTab::setText(text);
    refreshPolicy();
}

void RibbonTab::refreshPolicy()
{
    // Height-for-width follows the word-wrap flag: a wrapped caption needs more height as the tab
    // narrows. The policy is written only when it differs, which avoids needless relayouts.
    if (m_p->textSet) {
        QSizePolicy policy = sizePolicy();
        const bool wrap = m_p->alignment & Qt::TextWordWrap;
        if (policy.hasHeightForWidth() != wrap) {
            policy.setHeightForWidth(wrap);
            setSizePolicy(policy);
        }
    }
    update(contentsRect());
}

void RibbonTab::initStyleOption(StyleOptionTab *option) const
{
    AbstractTab::initStyleOption(option);
    // Upper-cases the option's copy only, so the stored text keeps its case.
    if (style()->styleHint(static_cast<QStyle::StyleHint>(CommonStyle::SH_RibbonItemUpperCase), option, this))
        option->text = option->text.toUpper();
}

QSize RibbonTab::sizeHint() const
{
    QSize size = AbstractTab::sizeHint();
    // A linked tab is made wide enough for the header's title, measured in the caption strip's
    // font because the title is drawn there. With a 90 pixel title and a space of 8, the tab is at
    // least 90 + 2 * 8 = 106 pixels wide.
    if (m_p->header) {
        const QString title = m_p->header->firstTab() ? m_p->header->title() : QString();
        QFont font = this->font();
        if (RibbonBar *bar = ribbonBar()) {
            if (QWidget *strip = RibbonBarPrivate::get(bar)->titleWidget())
                font = strip->font();
        }
        const int space = style()->pixelMetric(QStyle::PM_TabBarTabVSpace, nullptr, tabBar());
        size.setWidth(qMax(size.width(), QFontMetrics(font).horizontalAdvance(title) + 2 * space));
    }
    return size;
}

void RibbonTab::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setClipRegion(event->region());
    StyleOptionTab option;
    initStyleOption(&option);
    paint(&painter, &option);
}

void RibbonTab::paint(QPainter *painter, const StyleOptionTab *tabOption)
{
    RibbonOptionHeaderStyleOption option(*tabOption);
    ContextualTab *header = m_p->header;
    option.firstTab = header && header->firstTab() == this;
    option.lastTab = header && header->lastTab() == this;
    // Each rectangle is in its own tab's coordinates, not the bar's; ContextualTab::rect() gives
    // the header's place in the ribbon bar.
    option.firstTabRect = header && header->firstTab() ? header->firstTab()->rect() : QRect();
    option.lastTabRect = header && header->lastTab() ? header->lastTab()->rect() : QRect();
    option.textAlignment = int(m_p->alignment);
    RibbonPage *page = this->page();
    option.contextColor = page ? page->contextColor() : QColor();
    RibbonBar *bar = ribbonBar();
    const bool minimized = bar && bar->isMinimized();
    const bool backstage = bar && bar->isBackstageVisible();
    option.minimized = minimized;
    // Tells the style that the tab has been squeezed below its preferred width.
    if (option.rect.width() < sizeHint().width())
        option.state |= QStyle::State_Small;
    else
        option.state &= ~QStyle::State_Small;

    // The current tab looks selected only while its page is visible and no backstage covers it. On
    // a minimized ribbon it is also sunken, and it loses the selected look while the page popup is
    // closed.
    if (!backstage && isCurrent() && page && page->isPageVisible()) {
        option.state |= QStyle::State_Selected;
        if (minimized) {
            option.state |= QStyle::State_Sunken;
            if (!(bar && RibbonBarPrivate::get(bar)->isPagePopupVisible()))
                option.state &= ~QStyle::State_Selected;
        }
    } else {
        option.state &= ~QStyle::State_Selected;
        if (minimized || backstage)
            option.state &= ~QStyle::State_Sunken;
    }
    if (const int offset = kvr_d()->dragOffset)
        option.rect.translate(offset, 0);

    auto *tabs = qobject_cast<RibbonTabBar *>(tabBar());
    if (tabs && tabs->isDraggingTab())
        return;
    style()->drawControl(static_cast<QStyle::ControlElement>(CommonStyle::CE_RibbonTab), &option, painter, this);
    style()->drawControl(static_cast<QStyle::ControlElement>(CommonStyle::CE_RibbonTabShapeLabel), &option, painter, this);
}

void RibbonTab::clicked()
{
    // Taken before the base class runs, as that call may make this tab current; the comparison
    // afterwards tells a switch from a repeated click.
    const bool wasCurrent = isCurrent();
    AbstractTab::clicked();
    const bool changed = wasCurrent != isCurrent();
    RibbonBar *bar = ribbonBar();
    if (!bar)
        return;
    RibbonBarPrivate *d = RibbonBarPrivate::get(bar);
    // Comes before the minimized check, so a click on a tab leaves the backstage whether or not
    // the ribbon is minimized.
    if (bar->isBackstageVisible())
        d->closeBackstage();
    if (!bar->isMinimized())
        return;
    // On a minimized ribbon, clicking the current tab again closes its open popup, while clicking
    // another tab shows the popup for the new page.
    if (!changed && d->isPagePopupVisible())
        d->hidePagePopup();
    else
        d->showPagePopup();
}

void RibbonTab::dblClicked()
{
    if (RibbonBar *bar = ribbonBar())
        RibbonBarPrivate::get(bar)->toggledMinimized();
}

// --- RibbonTabBar ---

RibbonTabBar::RibbonTabBar(RibbonBar *ribbonBar)
    : AbstractTabBar(RibbonBarPrivate::get(ribbonBar)->view())
    , m_ribbonBar(ribbonBar)
{
    setScrollable(true);
    setElideMode(Qt::ElideRight);
}

RibbonTabBar::~RibbonTabBar() = default;

RibbonTab *RibbonTabBar::ribbonTab(int index) const
{
    return qobject_cast<RibbonTab *>(const_cast<AbstractTab *>(tabAt(index)));
}

bool RibbonTabBar::isDraggingTab() const
{
    return kvr_d()->dragging;
}

int RibbonTabBar::overlapping() const
{
    return style()->pixelMetric(static_cast<QStyle::PixelMetric>(CommonStyle::PM_RibbonTabsOverlap), nullptr, this);
}

bool RibbonTabBar::event(QEvent *event)
{
    // While minimized, the wheel must not switch pages. Returning true skips the base handler, and
    // the ignored event can still travel on to the parent.
    if (event->type() == QEvent::Wheel && m_ribbonBar && m_ribbonBar->isMinimized()) {
        event->ignore();
        return true;
    }
    return AbstractTabBar::event(event);
}

void RibbonTabBar::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Calls QWidget directly to bypass AbstractTabBar's handler; QWidget's version forwards to
    // mousePressEvent.
    event->ignore();
    QWidget::mouseDoubleClickEvent(event);
}

void RibbonTabBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    style()->drawControl(static_cast<QStyle::ControlElement>(CommonStyle::CE_RibbonTabBar), &option, &painter, this);
}

AbstractTab *RibbonTabBar::createTab(const QIcon &icon, const QString &text, QObject *object)
{
    Q_UNUSED(icon)
    auto *tab = new RibbonTab(this, text);
    // Centred text carries no wrap flag, so new tabs start without height-for-width.
    tab->setAlignment(Qt::AlignCenter);
    tab->setObject(object);
    // The page needs the way back to its tab; the tab finds its page through object().
    if (auto *page = qobject_cast<RibbonPage *>(object))
        RibbonPagePrivate::get(page)->setAssociatedTab(tab);
    return tab;
}

void RibbonTabBar::paintTabBarBase(QPainter *, const QStyleOptionTabBarBase *)
{
    // The whole strip is painted in paintEvent.
}

// --- ContextualTab ---

ContextualTab::ContextualTab(RibbonBar *owner, RibbonTab *tab)
    : m_owner(owner)
    , m_firstTab(tab)
    , m_lastTab(tab)
{
    // A new header covers one tab that is both first and last; the title bar extends the run with
    // setLastTab().
    if (tab)
        tab->setContextualTab(this);
}

ContextualTab::~ContextualTab()
{
    // The check matters because a tab may already belong to a newer header, whose link must
    // survive.
    if (m_firstTab && m_firstTab->contextualTab() == this)
        m_firstTab->setContextualTab(nullptr);
    if (m_lastTab && m_lastTab->contextualTab() == this)
        m_lastTab->setContextualTab(nullptr);
}

static RibbonPage *headerPage(const RibbonTab *tab)
{
    return tab ? tab->page() : nullptr;
}

QString ContextualTab::title() const
{
    // Title, group name and colours are read from the first tab's page on each call, so changes to
    // the page show without a rebuild.
    RibbonPage *page = headerPage(m_firstTab);
    return page ? page->contextTitle() : QString();
}

QString ContextualTab::groupName() const
{
    RibbonPage *page = headerPage(m_firstTab);
    return page ? page->contextGroupName() : QString();
}

QColor ContextualTab::color() const
{
    RibbonPage *page = headerPage(m_firstTab);
    return page ? page->contextColor() : QColor();
}

QColor ContextualTab::textColor() const
{
    RibbonPage *page = headerPage(m_firstTab);
    return page ? page->contextTextColor() : QColor();
}

QRect ContextualTab::rect() const
{
    if (!m_firstTab || !m_lastTab || !m_owner)
        return QRect();
    QRect first = m_firstTab->geometry();
    // Tabs are placed relative to their parent, so both ends are mapped to the ribbon bar, which
    // must be an ancestor for mapTo.
    first.moveTopLeft(m_firstTab->parentWidget()->mapTo(m_owner, first.topLeft()));
    QRect last = m_lastTab->geometry();
    last.moveTopLeft(m_lastTab->parentWidget()->mapTo(m_owner, last.topLeft()));
    QWidget *strip = RibbonBarPrivate::get(m_owner)->titleWidget();
    // Spans from the first tab's left edge to the last tab's right edge over the strip's height.
    // Tabs at x 100 and 160, each 60 wide, under a 30 pixel strip give x 100 to 219 and y 0 to 29.
    // Without a strip the bottom is -1, which makes the height 0.
    QRect result(QPoint(first.left(), 0), QPoint(last.right(), (strip ? strip->height() : 0) - 1));
    // When the window's title bar hosts the strip, the strip's own x is taken out and the frame's
    // border added.
    if (WindowTitleBar *titleBar = RibbonBarPrivate::get(m_owner)->windowTitleBar()) {
        if (strip && titleBar->widget() == strip)
            result.translate(titleBar->borderThickness() - strip->x(), 0);
    }
    return result;
}

} // namespace Kavrin

#include "moc_RibbonTabBar.cpp"
