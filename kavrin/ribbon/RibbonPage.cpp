/*
 * Lays out the groups of a ribbon page and keeps them reachable when they are wider than it. A
 * layout adds up the groups' width hints, steps groups to smaller or larger size codes until they
 * fit, gives spare room to cut captions and places the visible groups, shifted by the scroll
 * offset. Arrow presses start a timer-driven slide that repeats the layout at each step. An event
 * filter on the groups mirrors their actions onto the page's tab. Without a bar, the page takes
 * default metrics and lays itself out when resized.
 */
#include "kavrin/ribbon/RibbonPage.h"

#include "kavrin/ribbon/RibbonBar.h"
#include "kavrin/ribbon/RibbonBar_p.h"
#include "kavrin/ribbon/RibbonButton.h"
#include "kavrin/ribbon/RibbonGroup.h"
#include "kavrin/ribbon/RibbonGroupPopup.h"
#include "kavrin/ribbon/RibbonGroup_p.h"
#include "kavrin/ribbon/RibbonMainWindow.h"
#include "kavrin/ribbon/RibbonOverflowMenu.h"
#include "kavrin/ribbon/RibbonPagePopup.h"
#include "kavrin/ribbon/RibbonPage_p.h"
#include "kavrin/ribbon/RibbonTitleBarWidget.h"
#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/CommonStyle_p.h"
#include "kavrin/styles/StyleDrawHelpers.h"
#include "kavrin/widgets/AbstractTab.h"
#include "kavrin/widgets/AbstractTabBar.h"

#include <QAction>
#include <QActionEvent>
#include <QApplication>
#include <QChildEvent>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QPixmap>
#include <QMenu>
#include <QStyle>
#include <QTimerEvent>

#include <cmath>

namespace Kavrin {

using Size = RibbonControlSizeDefinition;

// ---------------------------------------------------------------------------
// Row metrics and bar updates shared by pages, groups and controls

namespace {

// The row a bar would measure: the tallest of a line edit, a combo box and a
// small ribbon button beside its text. Measured once per style and font.
int defaultRowHeight(const QWidget *widget)
{
    const int minimum = kvr_DPIScaled(22, widget);
    if (!widget)
        return minimum;
    static QHash<QString, int> cache;
    QStyle *style = widget->style();
    const QFont font = widget->font();
    // The style's address alone is not enough, since a later style can get the address of a
    // deleted one; the class name helps to tell them apart. The scaled minimum keeps widgets with
    // different scaling apart.
    const QString key = QString::number(quintptr(style), 16) + QLatin1Char('|')
        + QLatin1String(style->metaObject()->className()) + QLatin1Char('|') + font.key() + QLatin1Char('|')
        + QString::number(minimum);
    const auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return it.value();
    int height = qMax(minimum, QFontMetrics(font).height());
    // The three widgets are local, without a parent and not shown; they exist to be asked for
    // their size hints.
    QLineEdit edit;
    edit.setStyle(style);
    edit.setFont(font);
    height = qMax(height, edit.sizeHint().height());
    QComboBox combo;
    combo.setStyle(style);
    combo.setFont(font);
    height = qMax(height, combo.sizeHint().height());
    RibbonButton button;
    button.setStyle(style);
    button.setFont(font);
    button.setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button.setText(QStringLiteral("Ag"));
    // An empty transparent icon is enough to make the button measure itself with an icon beside
    // the text.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    button.setIcon(QIcon(pixmap));
    height = qMax(height, button.sizeHint().height());
    cache.insert(key, height);
    return height;
}

} // namespace

// A bar with a known row height supplies all the measures. A bar whose row height is still 0 gives
// its modes, direction and row count, and the rest comes from the defaults below. Bar and widget
// may both be null.
RibbonRowMetrics kvr_ribbonRowMetrics(const RibbonBar *bar, const QWidget *widget)
{
    RibbonRowMetrics metrics;
    if (bar) {
        metrics.simplified = bar->isSimplifiedMode();
        metrics.minimized = bar->isMinimized();
        metrics.titleGroupsVisible = bar->isTitleGroupsVisible();
        metrics.layoutDirection = bar->layoutDirection();
        metrics.rowCount = bar->rowItemCount();
        if (bar->rowItemHeight() > 0) {
            const RibbonBarPrivate *d = RibbonBarPrivate::get(bar);
            metrics.rowHeight = bar->rowItemHeight();
            metrics.layoutMargins = d->layoutMargins();
            metrics.pageMargins = d->pageMargins();
            metrics.groupTitleHeight = d->groupTitleHeight();
            return metrics;
        }
    }
    // No bar (or none laid out yet): the family's defaults.
    metrics.rowHeight = defaultRowHeight(widget);
    if (!bar)
        metrics.rowCount = 3;
    const int margin = widget ? widget->style()->pixelMetric(QStyle::PixelMetric(CommonStyle::PM_RibbonPageMargin),
                                                             nullptr, widget)
                              : 3;
    metrics.pageMargins = QMargins(margin, margin, margin, margin);
    // A font height of 16 gives 19.2, cut to 19. In simplified mode the title height is left as it
    // was initialised.
    if (!metrics.simplified)
        metrics.groupTitleHeight = int(QFontMetrics(widget ? widget->font() : QApplication::font()).height() * 1.2);
    return metrics;
}

bool kvr_ribbonSimplified(const RibbonBar *bar)
{
    return bar && bar->isSimplifiedMode();
}

void kvr_ribbonBeginUpdate(RibbonBar *bar)
{
    if (bar)
        bar->beginUpdate();
}

// Closes a kvr_ribbonBeginUpdate() for the same bar. Without a bar nothing was held back, so the
// page is laid out at once; with neither bar nor page nothing happens.
void kvr_ribbonEndUpdate(RibbonBar *bar, RibbonPage *page)
{
    if (bar)
        bar->endUpdate();
    else if (page)
        RibbonPagePrivate::get(page)->updateLayout(true);
}

// ---------------------------------------------------------------------------
// RibbonPagePrivate

RibbonPagePrivate::RibbonPagePrivate(RibbonPage *page)
    : m_page(page)
{
}

RibbonPagePrivate::~RibbonPagePrivate()
{
    // The menu is also a child of the page. Deleting it here, before the page's base class deletes
    // its children, takes it off that list, so it is deleted once.
    delete m_overflowMenu;
}

RibbonOverflowMenu *RibbonPagePrivate::overflowMenu() const
{
    return static_cast<RibbonOverflowMenu *>(m_overflowMenu);
}

bool RibbonPagePrivate::isMinimized() const
{
    return m_bar && m_bar->isMinimized();
}

void RibbonPagePrivate::setRibbonBar(RibbonBar *bar)
{
    if (m_bar == bar)
        return;
    m_bar = bar;
    // Reparenting hides a widget, so the page has to be shown again by whoever moves it. Without a
    // bar it has no parent and nobody else owns it.
    m_page->setParent(bar ? RibbonBarPrivate::get(bar)->pageHost() : nullptr);
}

void RibbonPagePrivate::setAssociatedTab(QWidget *tab)
{
    if (m_tab == tab)
        return;
    // A page moves between tabs when the ribbon is customized: the list holds
    // the actions of the present tab only, or it would grow with every move.
    if (m_tab) {
        for (QAction *action : std::as_const(m_mirroredActions))
            m_tab->removeAction(action);
    }
    m_mirroredActions.clear();
    m_tab = tab;
    if (!tab)
        return;
    // Hands over the actions the groups have now; later changes arrive through eventFilter().
    for (RibbonGroup *group : std::as_const(m_groups)) {
        const QList<QAction *> actions = group->actions();
        for (QAction *action : actions) {
            m_mirroredActions.append(action);
            tab->addAction(action);
        }
    }
}

void RibbonPagePrivate::insertGroup(int index, RibbonGroup *group)
{
    RibbonBarUpdateScope scope(m_bar);
    // The page receives a ChildAdded event here, and its handler installs the event filter on the
    // group.
    group->setParent(m_page);
    // A negative or too large index, such as the -1 that addGroup() passes, means the end of the
    // list.
    if (index < 0 || index >= m_groups.size())
        index = int(m_groups.size());
    m_groups.insert(index, group);
    // Queued, so the page reacts only after the group's signal has returned to the event loop.
    // Closing a popup is then not done in the middle of the group's own handling.
    QObject::connect(group, &RibbonGroup::actionTriggered, m_page, &RibbonPage::actionTriggered,
                     Qt::QueuedConnection);
    QObject::connect(group, &RibbonGroup::released, m_page, &RibbonPage::released);
    // setParent() left the group hidden.
    group->show();
    if (!m_bar)
        updateLayout(true);
}

// The group is deleted, or handed to the caller without a parent. An index out of range is
// ignored, which covers the -1 that a search for an unknown group gives.
void RibbonPagePrivate::removeGroupAt(int index, bool deleteGroup)
{
    if (index < 0 || index >= m_groups.size())
        return;
    RibbonGroup *group = m_groups.at(index);
    // Taken off first, so that the group's later action events no longer reach this object.
    group->removeEventFilter(this);
    const QList<QAction *> actions = group->actions();
    // Removes one entry for each action: an action in two groups is listed twice and must stay
    // listed for the other group.
    for (auto it = actions.crbegin(); it != actions.crend(); ++it)
        m_mirroredActions.removeOne(*it);
    // Both lists drop the group before it is deleted, so the ChildRemoved handler of the page
    // finds nothing left to remove and no layout meets a dead pointer.
    m_groups.removeAt(index);
    m_overflowGroups.removeAll(group);
    if (deleteGroup)
        delete group;
    else
        group->setParent(nullptr);
    updateLayout(true);
}

bool RibbonPagePrivate::eventFilter(QObject *watched, QEvent *event)
{
    // Keeps the tab's actions in step with those of the watched groups. The event itself is passed
    // on, so the group still handles it. While there is no tab the actions are only collected in
    // the list.
    if (event->type() == QEvent::ActionAdded || event->type() == QEvent::ActionRemoved) {
        if (qobject_cast<RibbonGroup *>(watched)) {
            QAction *action = static_cast<QActionEvent *>(event)->action();
            if (event->type() == QEvent::ActionAdded) {
                m_mirroredActions.append(action);
                if (m_tab)
                    m_tab->addAction(action);
            } else {
                if (m_tab)
                    m_tab->removeAction(action);
                m_mirroredActions.removeOne(action);
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

// With updateScroll false, the offset and arrows are left alone; the steps of a slide use this, as
// they set the offset themselves.
void RibbonPagePrivate::updateLayout(bool updateScroll)
{
    const RibbonRowMetrics metrics = kvr_ribbonRowMetrics(m_bar, m_page);
    const QMargins lm = metrics.layoutMargins;
    const int available = m_page->width() - lm.left() - lm.right();

    int total = 0;
    for (RibbonGroup *group : std::as_const(m_groups)) {
        if (!group->isHidden())
            total += group->sizeHint().width();
    }
    m_contentWidth = fitGroupsToWidth(total, available);
    // Room the fitting left over goes to captions the groups' own widths
    // would cut, first group first: a caption is cut only where the page
    // has no room for it. Without room the fitting's widths stand.
    QList<int> captionRoom(m_groups.size(), 0);
    int spare = available - m_contentWidth;
    for (qsizetype i = 0; i < m_groups.size() && spare > 0; ++i) {
        RibbonGroup *group = m_groups.at(i);
        if (group->isHidden() || group->isReduced())
            continue;
        const int width = group->sizeHint().width();
        // With a width of 60, whole-caption widths of 80 and 90 and 25 to spare, the group lacks
        // 20, which fits. It gets min(90, 85) - 60 = 25 and nothing is left for later groups. Had
        // only 15 been spare, it would get nothing, since the caption would be cut anyway.
        const auto [least, best] = RibbonGroupPrivate::get(group)->wholeCaptionWidths();
        if (least <= width || least - width > spare)
            continue;
        captionRoom[i] = qMin(best, width + spare) - width;
        spare -= captionRoom.at(i);
        m_contentWidth += captionRoom.at(i);
    }
    // Must come before the placing below, because it can correct the scroll offset that every
    // group's position uses.
    if (updateScroll)
        updateScrollButtons(false);

    // Both lists are built anew by the loop below; without the clearing, each layout would add the
    // same groups again.
    if (m_overflowMenu)
        overflowMenu()->clearGroups();
    m_overflowGroups.clear();

    int x = lm.left();
    const QRect pageRect = m_page->rect();
    for (qsizetype i = 0; i < m_groups.size(); ++i) {
        RibbonGroup *group = m_groups.at(i);
        if (group->isHidden())
            continue;
        RibbonGroupPrivate *gd = RibbonGroupPrivate::get(group);
        const QSize hint = group->sizeHint() + QSize(captionRoom.at(i), 0);
        // Positions are worked out from left to right and mirrored by visualRect() for a
        // right-to-left page. The offset shifts each rectangle but not x, which keeps running in
        // unscrolled coordinates.
        QRect rect(x - m_scrollOffset, lm.top(), hint.width(), m_page->height() - lm.top() - lm.bottom());
        group->setGeometry(QStyle::visualRect(m_page->layoutDirection(), pageRect, rect));
        x += rect.width();

        gd->placeControls(metrics, hint);
        if (gd->hasOverflow()) {
            m_overflowGroups.append(group);
            if (m_overflowMenu)
                overflowMenu()->addGroup(group);
        }
    }
}

// Returns the width reached, which can still exceed the available one. Each doubling of the size
// code is one step smaller. Growing therefore starts from the highest code among the visible
// groups, and shrinking from the lowest.
int RibbonPagePrivate::fitGroupsToWidth(int total, int available)
{
    const bool simplified = kvr_ribbonSimplified(m_bar);
    if (total < available) {
        int size = 1;
        for (RibbonGroup *group : std::as_const(m_groups)) {
            if (!group->isHidden())
                size = qMax(size, RibbonGroupPrivate::get(group)->currentSize());
        }
        while (total < available) {
            // Steps of single controls are tried before a step of the whole group. The same code
            // is tried again as long as a pass reports success, and only then does the search move
            // on to the next larger size.
            if (expandPass(total, available, size, true) || expandPass(total, available, size, false))
                continue;
            if (size == Size::GroupSimplifiedOverflow)
                size = Size::GroupSimplified;
            else if (size == Size::GroupSimplified && !simplified)
                size = Size::GroupPopup;
            else if (size > Size::GroupLarge && size <= Size::GroupPopup)
                size /= 2;
            else
                break;
        }
    }
    // Growing can end one step past the limit, and this stage takes that back. With 500 available,
    // a group that grows by 40 from a total of 480 gives 520, so reducing starts.
    if (total > available) {
        int size = Size::GroupSimplifiedOverflow;
        for (RibbonGroup *group : std::as_const(m_groups)) {
            if (!group->isHidden())
                size = qMin(size, RibbonGroupPrivate::get(group)->currentSize());
        }
        while (total > available) {
            if (reducePass(total, available, size, true) || reducePass(total, available, size, false))
                continue;
            // Outside simplified mode the popup size is the last step from here. Groups that are
            // still too wide together are then scrolled.
            if (size < Size::GroupPopup || (size == Size::GroupPopup && simplified) || size == Size::GroupSimplified)
                size *= 2;
            else
                break;
        }
    }
    return total;
}

// Reduces the visible groups that are at exactly this code, the last one first, and keeps total in
// step with their hints. Returns true when a width changed or the total now fits, which tells the
// caller to check the total and try the same code again.
bool RibbonPagePrivate::reducePass(int &total, int available, int size, bool controlMode)
{
    bool result = false;
    const QList<RibbonGroup *> groups = m_groups;
    for (auto it = groups.crbegin(); it != groups.crend(); ++it) {
        RibbonGroup *group = *it;
        RibbonGroupPrivate *gd = RibbonGroupPrivate::get(group);
        if (group->isHidden() || gd->currentSize() != size)
            continue;
        for (;;) {
            if (!controlMode && !gd->canReduce())
                break;
            const int before = group->sizeHint().width();
            // Stays false when the whole group steps, so each group takes one such step in a pass.
            // In control mode the loop repeats while the controls report a change and the group
            // keeps its code.
            bool changed = false;
            if (controlMode)
                changed = gd->adjustControlSizes(false);
            else
                gd->reduceSize();
            const int after = group->sizeHint().width();
            // A group going from 120 to 90 lowers a total of 530 to 500. A step that changes no
            // width does not count as a result, or the caller's loop could run without progress.
            total -= before - after;
            if (before != after)
                result = true;
            if (total <= available)
                return true;
            if (!changed || gd->currentSize() != size)
                break;
        }
    }
    return result;
}

// Returns true when a width changed or the total went past the limit. It stops right at the step
// that goes past, and fitGroupsToWidth() then reduces again.
bool RibbonPagePrivate::expandPass(int &total, int available, int size, bool controlMode)
{
    bool result = false;
    // The mirror of the reduce pass: the group that gave way last (the first
    // one at the largest code) grows back first, in either layout direction.
    // Growing the last group first let the reduce stage take back a different
    // group, so that a group grew while the window narrowed.
    const QList<RibbonGroup *> groups = m_groups;
    for (RibbonGroup *group : groups) {
        RibbonGroupPrivate *gd = RibbonGroupPrivate::get(group);
        if (group->isHidden() || gd->currentSize() != size)
            continue;
        for (;;) {
            if (!controlMode && !gd->canExpand())
                break;
            const int before = group->sizeHint().width();
            bool changed = false;
            if (controlMode)
                changed = gd->adjustControlSizes(true);
            else
                gd->expandSize();
            const int after = group->sizeHint().width();
            total += after - before;
            if (before != after)
                result = true;
            if (total > available)
                return true;
            if (!changed || gd->currentSize() != size)
                break;
        }
    }
    return result;
}

// Cuts the content into pieces of the page's width plus the rest: 1000 in a width of 400 gives
// 400, 400 and 200, while 800 gives 400 and 400. Content that fits, or a width of zero or less,
// gives one piece.
QList<int> kvr_ribbonScrollChunks(int content, int width)
{
    QList<int> chunks;
    if (content > width && width > 0) {
        int rest = content;
        while (rest > width) {
            chunks.append(width);
            rest -= width;
        }
        chunks.append(rest);
    } else {
        chunks.append(content);
    }
    return chunks;
}

// Moves by the piece at the index, which counts the pieces already passed. With pieces of 400, 400
// and 200, going forward from 0 gives 400 and then 800. The result is not limited here, so the
// caller must clamp it.
int kvr_ribbonScrollStep(int offset, int &index, int content, int width, bool forward)
{
    const QList<int> chunks = kvr_ribbonScrollChunks(content, width);
    if (forward) {
        // value() gives 0 for an index beyond the list, which can happen when the page has become
        // wider since the last scroll.
        offset += chunks.value(index);
        if (index < chunks.size() - 1)
            ++index;
    } else {
        if (index > 0)
            --index;
        offset -= chunks.value(index);
    }
    return offset;
}

// Limits the offset to the content and, unless clampOnly is set, shows or hides the arrows to
// match.
void RibbonPagePrivate::updateScrollButtons(bool clampOnly)
{
    const int pageWidth = m_page->width();
    if (m_contentWidth > 0) {
        // Content of 1000 on a page of 400 allows offsets up to 600. If the content is narrower
        // than the page the limit is negative, and the next check sets the offset to 0.
        m_scrollOffset = qMin(m_scrollOffset, m_contentWidth - pageWidth);
        if (!(pageWidth < m_contentWidth && m_scrollOffset >= 0))
            m_scrollOffset = 0;
        if (!clampOnly)
            showScrollButtons(m_scrollOffset > 0, m_contentWidth - m_scrollOffset - pageWidth > 0);
    } else if (!clampOnly) {
        for (QToolButton *button : { m_buttonScrollLeft, m_buttonScrollRight }) {
            if (button) {
                button->setDown(false);
                button->hide();
            }
        }
        m_scrollIndex = 0;
    }
}

void RibbonPagePrivate::showScrollButtons(bool left, bool right)
{
    // Each arrow is made when it is first needed and afterwards only shown or hidden, so its
    // signals are connected once.
    if (left && !m_buttonScrollLeft) {
        auto *button = new RibbonGroupScrollButton(m_page, true);
        // Connected to the press, so that scrolling starts without waiting for the release.
        connect(button, &QAbstractButton::pressed, this, &RibbonPagePrivate::pressLeftScrollButton);
        connect(button, &RibbonGroupScrollButton::stopScrollTimer, this, &RibbonPagePrivate::forcedStopScrollTimer);
        m_buttonScrollLeft = button;
    }
    if (right && !m_buttonScrollRight) {
        auto *button = new RibbonGroupScrollButton(m_page, false);
        connect(button, &QAbstractButton::pressed, this, &RibbonPagePrivate::pressRightScrollButton);
        connect(button, &RibbonGroupScrollButton::stopScrollTimer, this, &RibbonPagePrivate::forcedStopScrollTimer);
        m_buttonScrollRight = button;
    }
    const int width = qMax(m_page->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, m_page),
                           CommonStylePrivate::dpiScaled(11, m_page));
    // In a minimized bar the page's size hint is 2 pixels shorter than its groups; the arrow adds
    // them back.
    const int height = m_page->height() + (isMinimized() ? 2 : 0);
    const struct
    {
        QToolButton *button;
        bool shown;
        int x;
    } buttons[] = { { m_buttonScrollLeft, left, 0 }, { m_buttonScrollRight, right, m_page->width() - width } };
    for (const auto &entry : buttons) {
        if (!entry.button)
            continue;
        if (entry.shown) {
            entry.button->setGeometry(entry.x, 0, width, height);
            // The groups are children of the same page and could otherwise cover the arrow.
            entry.button->raise();
            entry.button->show();
        } else {
            // A button hidden while it is held down would still look pressed when it is shown
            // again.
            entry.button->setDown(false);
            entry.button->hide();
        }
    }
    // With nothing left to scroll, the next scroll has to begin at the first piece.
    if (!left && !right)
        m_scrollIndex = 0;
}

void RibbonPagePrivate::pressLeftScrollButton()
{
    scrollBy(false);
}

void RibbonPagePrivate::pressRightScrollButton()
{
    scrollBy(true);
}

void RibbonPagePrivate::scrollBy(bool forward)
{
    const int old = m_scrollOffset;
    // With content of 1000 on a page of 400, two steps forward give 400 and then 800, which the
    // clamp below cuts to 600. Going back gives 200 and then -200, which becomes 0.
    m_scrollOffset = kvr_ribbonScrollStep(m_scrollOffset, m_scrollIndex, m_contentWidth, m_page->width(), forward);
    // Only clamps: the arrows are updated when the slide has reached its target.
    updateScrollButtons(true);
    startScrollAnimation(old, m_scrollOffset);
}

void RibbonPagePrivate::startScrollAnimation(int from, int to)
{
    m_animating = true;
    m_scrollTarget = to;
    // The caller has already moved the offset to the target, so it is put back to where the slide
    // starts.
    m_scrollOffset = from;
    m_scrollDuration = QApplication::doubleClickInterval() * 4 / 5;
    // A double-click interval of 400 ms gives a duration of 320 and thus eight steps: from 0 to
    // 400 the page moves 50 pixels every 40 ms. At a duration of 200 or less it takes three steps.
    double step = (to - from) / (m_scrollDuration > 200 ? 8.0 : 3.0);
    // A smaller step could be lost when the offset is cut to a whole number. From 0 to 3 the step
    // would be 0.375, the offset would stay 0 and the slide would not end.
    if (step > 0 && step < 1)
        step = 1;
    else if (step < 0 && step > -1)
        step = -1;
    m_scrollStep = step;
    // The timer's events go to the page, whose timerEvent() calls scrollTick().
    m_scrollTimer.start(40, m_page);
    // The first step is taken at once instead of after the first 40 ms.
    scrollTick();
}

void RibbonPagePrivate::scrollTick()
{
    // The last stretch, no longer than one step, is covered in one go, so the slide ends exactly
    // on the target and does not run past it.
    if (std::abs(m_scrollOffset - m_scrollTarget) > std::abs(m_scrollStep)) {
        m_scrollOffset = int(m_scrollOffset + m_scrollStep);
    } else {
        m_scrollOffset = m_scrollTarget;
        m_animating = false;
        m_scrollDuration = 0;
        m_scrollTimer.stop();
        updateScrollButtons(false);
    }
    // Places the groups at the new offset without touching offset or arrows.
    updateLayout(false);
}

// Ends a slide where it is: the offset reached so far is kept within its limits, and the arrows
// are set for it.
void RibbonPagePrivate::forcedStopScrollTimer()
{
    m_scrollTimer.stop();
    updateScrollButtons(false);
}

// ---------------------------------------------------------------------------
// RibbonPage

RibbonPage::RibbonPage(QWidget *parent)
    : QWidget(parent)
    , m_d(new RibbonPagePrivate(this))
{
    m_d->m_title = kvr_ribbonTranslate("Untitled");
    m_d->m_overflowMenu = new RibbonOverflowMenu(this);
    // An explicit hide() keeps the page from appearing together with its parent. It ends in
    // setVisible() of this class, which needs m_d to exist.
    hide();
}

RibbonPage::~RibbonPage()
{
    // The bar lets go of the page while the page's data still exists.
    if (m_d->m_bar)
        m_d->m_bar->detachPage(this);
    delete m_d;
    m_d = nullptr;
}

RibbonBar *RibbonPage::ribbonBar() const
{
    return m_d->m_bar;
}

RibbonGroup *RibbonPage::addGroup(const QString &title)
{
    // Made without a parent, so that insertGroup() parents a finished group. A ChildAdded event
    // sent during construction would meet a plain QWidget and fail the cast in event().
    auto *group = new RibbonGroup(nullptr, title);
    insertGroup(-1, group);
    return group;
}

RibbonGroup *RibbonPage::addGroup(const QIcon &icon, const QString &title)
{
    // Spans both the adding and the icon, so that the bar's update covers the two changes
    // together.
    RibbonBarUpdateScope scope(m_d->m_bar);
    RibbonGroup *group = addGroup(title);
    group->setIcon(icon);
    return group;
}

void RibbonPage::addGroup(RibbonGroup *group)
{
    insertGroup(-1, group);
}

void RibbonPage::insertGroup(int index, RibbonGroup *group)
{
    // A group may be in the list only once; the removal code relies on this when it stops at the
    // first match.
    if (!group || m_d->m_groups.contains(group))
        return;
    m_d->insertGroup(index, group);
}

void RibbonPage::removeGroup(RibbonGroup *group)
{
    // Deletes the group as well. A group of another page gives index -1 and is left alone.
    m_d->removeGroupAt(int(m_d->m_groups.indexOf(group)), true);
}

void RibbonPage::detachGroup(RibbonGroup *group)
{
    // The group lives on without a parent, and the caller has to own it from here.
    m_d->removeGroupAt(int(m_d->m_groups.indexOf(group)), false);
}

RibbonGroup *RibbonPage::group(int index) const
{
    return m_d->m_groups.value(index, nullptr);
}

int RibbonPage::groupCount() const
{
    return int(m_d->m_groups.size());
}

const QList<RibbonGroup *> &RibbonPage::groups() const
{
    return m_d->m_groups;
}

const QString &RibbonPage::title() const
{
    return m_d->m_title;
}

const QString &RibbonPage::contextTitle() const
{
    return m_d->m_contextTitle;
}

const QString &RibbonPage::contextGroupName() const
{
    return m_d->m_contextGroupName;
}

const QColor &RibbonPage::contextColor() const
{
    return m_d->m_contextColor;
}

const QColor &RibbonPage::contextTextColor() const
{
    return m_d->m_contextTextColor;
}

void RibbonPage::setTitle(const QString &title)
{
    if (m_d->m_title == title)
        return;
    m_d->m_title = title;
    // The page can have no tab yet, or one of another type; the title is stored in either case.
    if (auto *tab = qobject_cast<AbstractTab *>(m_d->m_tab.data()))
        tab->setText(title);
    Q_EMIT titleChanged(title);
}

void RibbonPage::setContextTitle(const QString &title)
{
    m_d->m_contextTitle = title;
}

void RibbonPage::setContextGroupName(const QString &groupName)
{
    m_d->m_contextGroupName = groupName;
}

namespace {

// The tab and the title bar are repainted together after a change of context colour. Without a bar
// or tab there is nothing to repaint.
void repaintContext(RibbonPagePrivate *d)
{
    if (!d->m_bar || !d->m_tab)
        return;
    d->m_tab->update();
    if (RibbonTitleBarWidget *title = RibbonBarPrivate::get(d->m_bar)->titleWidget())
        title->update();
}

} // namespace

void RibbonPage::setContextColor(const QColor &color)
{
    if (m_d->m_contextColor == color)
        return;
    m_d->m_contextColor = color;
    repaintContext(m_d);
}

void RibbonPage::setContextTextColor(const QColor &color)
{
    if (m_d->m_contextTextColor == color)
        return;
    m_d->m_contextTextColor = color;
    repaintContext(m_d);
}

// Tells whether the page can be chosen, not whether it is on screen: with a tab, a page behind
// another one still counts as visible as long as its tab is not hidden.
bool RibbonPage::isPageVisible() const
{
    if (auto *tab = qobject_cast<AbstractTab *>(m_d->m_tab.data()))
        return !tab->isHidden();
    return isVisible();
}

// With a tab, the call shows or hides the tab, and the page itself appears only if that tab is the
// current one. Showing a page behind another one thus brings back its tab but leaves the page
// hidden.
void RibbonPage::setVisible(bool visible)
{
    auto *tab = qobject_cast<AbstractTab *>(m_d->m_tab.data());
    if (tab)
        tab->update();
    if (m_d->m_visibilityGuard == 0 && tab) {
        if (AbstractTabBar *tabBar = tab->tabBar()) {
            const int index = tabBar->tabIndex(tab);
            if (index >= 0 && tabBar->isTabVisible(index) != visible) {
                RibbonBarUpdateScope scope(m_d->m_bar);
                tabBar->setTabVisible(index, visible);
            }
        }
        visible = visible && tab->isCurrent();
    }
    QWidget::setVisible(visible);
}

// Shows or hides the page alone, without touching the tab or asking whether it is current. The
// guard is a counter, so nested calls do not lift it too early.
void RibbonPage::setVisibleKeepTab(bool visible)
{
    ++m_d->m_visibilityGuard;
    setVisible(visible);
    --m_d->m_visibilityGuard;
}

void RibbonPage::updateLayout()
{
    m_d->updateLayout(true);
}

QSize RibbonPage::sizeHint() const
{
    QSize size = QWidget::sizeHint();
    int height = 0;
    // Hidden groups count too, so the height does not change when a group is hidden.
    for (RibbonGroup *group : std::as_const(m_d->m_groups))
        height = qMax(height, group->sizeHint().height());
    if (m_d->isMinimized())
        height -= 2;
    size.setHeight(height);
    return size;
}

void RibbonPage::actionTriggered(QAction *action)
{
    // Actions in the mirrored list, and pages without a bar, need no closing here.
    if (!m_d->m_bar || m_d->m_mirroredActions.contains(action))
        return;
    // In a minimized bar the page sits in a popup, which closes once a command has been chosen. An
    // action with a menu leaves it open, since the choice is still to be made there.
    if (m_d->m_bar->isMinimized() && isPageVisible() && !action->menu()) {
        if (auto *popup = qobject_cast<RibbonPagePopup *>(parentWidget()))
            popup->close();
    }
}

void RibbonPage::released()
{
    if (m_d->m_bar && m_d->m_bar->isMinimized() && isPageVisible() && QApplication::activePopupWidget() == this)
        hide();
}

bool RibbonPage::event(QEvent *event)
{
    if (m_d && (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved)) {
        QObject *child = static_cast<QChildEvent *>(event)->child();
        if (child && child->isWidgetType() && qobject_cast<RibbonGroup *>(child)) {
            // The filter goes on and off with the parent link, so a group is watched however it
            // came to the page.
            if (event->type() == QEvent::ChildAdded)
                child->installEventFilter(m_d);
            else
                child->removeEventFilter(m_d);
        }
        // A group deleted by its owner (not through removeGroup) is already
        // past its own destructor here: drop it by address, or the list
        // would keep a dangling pointer.
        if (event->type() == QEvent::ChildRemoved) {
            for (int i = 0; i < m_d->m_groups.size(); ++i) {
                if (static_cast<QObject *>(m_d->m_groups.at(i)) == child) {
                    m_d->m_overflowGroups.removeAll(m_d->m_groups.at(i));
                    m_d->m_groups.removeAt(i);
                    break;
                }
            }
        }
    }
    if (m_d && event->type() == QEvent::Resize && !m_d->m_bar) {
        // Without a bar nobody else lays the page out.
        const bool result = QWidget::event(event);
        m_d->updateLayout(true);
        return result;
    }
    return QWidget::event(event);
}

void RibbonPage::timerEvent(QTimerEvent *event)
{
    // Other timers of the widget go on to the base class.
    if (event->timerId() == m_d->m_scrollTimer.timerId()) {
        m_d->scrollTick();
        event->accept();
        return;
    }
    QWidget::timerEvent(event);
}

} // namespace Kavrin
