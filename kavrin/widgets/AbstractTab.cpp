/*
 * Implements a tab as a child widget that draws itself through the style and passes its drag
 * events on to the bar. The bar owns the order, the current index and the pressed index, and the
 * tab looks up its own index there when needed. initBasicStyleOption() turns that shared state
 * into a style option, from which sizing, hit testing and painting start. A left press first tests
 * the close button, then selects the tab, then reaches the bar in the bar's coordinates. The
 * destructor takes the tab out of the bar's lists if it is still there.
 */
#include "kavrin/widgets/AbstractTab.h"

#include "kavrin/base/StyleOptionTab.h"
#include "kavrin/styles/StyleDrawHelpers.h"
#include "kavrin/widgets/AbstractTabBar.h"
#include "kavrin/widgets/AbstractTabBar_p.h"
#include "kavrin/widgets/AbstractTab_p.h"

#include <QEnterEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTabBar>

namespace Kavrin {

AbstractTabPrivate::~AbstractTabPrivate() = default;

AbstractTab::AbstractTab(AbstractTabBar *bar, const QIcon &icon, const QString &text)
    : QWidget(bar)
    , m_d(new AbstractTabPrivate)
{
    init(bar, icon, text);
}

AbstractTab::AbstractTab(AbstractTabPrivate &dd, AbstractTabBar *bar, const QIcon &icon, const QString &text)
    : QWidget(bar)
    , m_d(&dd)
{
    init(bar, icon, text);
}

// Both constructors end here. The bar is stored before updateShortcut() runs, since that returns
// at once without one; a detached tab thus grabs no shortcut.
void AbstractTab::init(AbstractTabBar *bar, const QIcon &icon, const QString &text)
{
    m_d->q = this;
    m_d->tabBar = bar;
    m_d->icon = icon;
    m_d->text = text;
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_MouseTracking);
    setAttribute(Qt::WA_Hover);
    updateShortcut();
}

AbstractTab::~AbstractTab()
{
    // A tab deleted behind its bar's back must not stay in its lists.
    if (AbstractTabBar *bar = m_d->tabBar) {
        AbstractTabBarPrivate *bd = bar->kvr_d();
        // removeTab() cuts the link to the bar and the bar's destructor empties the list first, so
        // a tab deleted on either path skips this block.
        if (bd->tabs.contains(this)) {
            const int index = int(bd->tabs.indexOf(this));
            // Ending the drag walks the list and reads pressedIndex, so it must happen while this
            // tab is still in its place.
            if (bd->pressedIndex != -1 || bd->dragging)
                bd->endDrag();
            bd->tabs.removeAt(index);
            bd->visibleTabs.removeAll(this);
            if (m_d->shortcutId != 0)
                bar->releaseShortcut(m_d->shortcutId);
            // Places after the removed tab fall by one: with tab 1 deleted, a current index of 3
            // becomes 2. Deleting the current tab leaves -1, and no signal is sent.
            if (bd->currentIndex == index)
                bd->currentIndex = -1;
            else if (bd->currentIndex > index)
                --bd->currentIndex;
            bd->calcFirstLastVisible(-1, false, true);
            bar->setLayoutDirty();
        }
    }
    delete m_d->animation;
    m_d->animation = nullptr;
    delete m_d;
}

// Searches the bar's list on each call, so the answer follows inserts, moves and removals. It is
// -1 for a detached tab or one the bar has dropped.
int AbstractTab::index() const
{
    return m_d->tabBar ? m_d->tabBar->tabIndex(this) : -1;
}

bool AbstractTab::isCurrent() const
{
    const int i = index();
    return i != -1 && m_d->tabBar->currentIndex() == i;
}

AbstractTabBar *AbstractTab::tabBar() const
{
    return m_d->tabBar;
}

QObject *AbstractTab::object() const
{
    return m_d->object;
}

void AbstractTab::setObject(QObject *object)
{
    m_d->object = object;
}

int AbstractTab::shortcutId() const
{
    return m_d->shortcutId;
}

QString AbstractTab::text() const
{
    return m_d->text;
}

void AbstractTab::setText(const QString &text)
{
    if (m_d->text == text)
        return;
    m_d->text = text;
    updateShortcut();
    if (m_d->tabBar)
        m_d->tabBar->updateLayout(true);
}

QIcon AbstractTab::icon() const
{
    return m_d->icon;
}

void AbstractTab::setIcon(const QIcon &icon)
{
    m_d->icon = icon;
    if (m_d->tabBar)
        m_d->tabBar->updateLayout(true);
    update();
}

QColor AbstractTab::textColor() const
{
    return m_d->textColor;
}

void AbstractTab::setTextColor(const QColor &color)
{
    if (m_d->textColor == color)
        return;
    m_d->textColor = color;
    update();
}

// The bar grabs the shortcut, so the key event arrives in the bar's event(), which finds the tab
// by this id. The old id is released first, or its key would stay claimed. A title like "&View"
// gives Alt+V; one without a mnemonic gives id 0, meaning no shortcut.
void AbstractTab::updateShortcut()
{
    AbstractTabBar *bar = m_d->tabBar;
    if (!bar)
        return;
    if (m_d->shortcutId != 0)
        bar->releaseShortcut(m_d->shortcutId);
    m_d->shortcutId = bar->grabShortcut(QKeySequence::mnemonic(m_d->text), Qt::WindowShortcut);
    if (m_d->shortcutId != 0)
        bar->setShortcutEnabled(m_d->shortcutId, isEnabled());
}

// Fills the option from the tab and the bar's shared state. For a tab without a bar, or one not in
// its list, the option is left untouched.
void AbstractTab::initBasicStyleOption(StyleOptionTab *option) const
{
    const AbstractTabBar *bar = m_d->tabBar;
    const int tabIndex = index();
    if (!bar || tabIndex == -1)
        return;
    const AbstractTabBarPrivate *bd = bar->kvr_d();

    option->initFrom(this);
    // initFrom() sets the focus flag for whichever tab has focus. It is put back below for the
    // current tab alone, so other tabs draw no focus mark.
    option->state &= ~QStyle::State_HasFocus;
    option->shape = QTabBar::RoundedNorth;
    option->row = 0;
    if (bd->pressedIndex == tabIndex)
        option->state |= QStyle::State_Sunken;
    if (bd->currentIndex == tabIndex) {
        option->state |= QStyle::State_Selected;
        if (hasFocus())
            option->state |= QStyle::State_HasFocus;
    }
    if (!isEnabled())
        option->state &= ~QStyle::State_Enabled;
    if (isActiveWindow())
        option->state |= QStyle::State_Active;

    option->text = m_d->text;
    if (m_d->textColor.isValid())
        option->palette.setBrush(QPalette::All, foregroundRole(), m_d->textColor);
    option->icon = m_d->icon;
    option->iconSize = bar->iconSize();

    if (bd->tabsClosable) {
        option->closeButtonState = QStyle::State_Enabled;
        // The style's close glyph turns red while raised.
        if (m_d->closeButtonHovered)
            option->closeButtonState |= QStyle::State_MouseOver | QStyle::State_Raised;
        if (m_d->closeButtonPressed)
            option->closeButtonState |= QStyle::State_Sunken;
        // The glyph is drawn closeButtonIndent() into the button's room.
        option->rightButtonSize =
            QSize(style()->pixelMetric(QStyle::PM_TabCloseIndicatorWidth, option, this) + closeButtonIndent(),
                  style()->pixelMetric(QStyle::PM_TabCloseIndicatorHeight, option, this));
    } else {
        // The invalid size tells closeButtonRect() and sizeForText() that there is no close
        // button.
        option->rightButtonSize = QSize();
    }
    option->documentMode = false;

    // A tab shrunk below its hint shows its text elided.
    const Qt::TextElideMode elide = bar->elideMode();
    // m_d->sizeHint is the hint stored by the bar's calcSizeHint(), so a smaller width means that
    // updateLayout() has shrunk this tab. Without a valid hint the title stays whole.
    if (elide != Qt::ElideNone && m_d->sizeHint.isValid() && width() < m_d->sizeHint.width()) {
        QRect textRect = style()->subElementRect(QStyle::SE_TabBarTabText, option, this);
        // The icon gives way before the title does.
        if (!option->icon.isNull()
            && fontMetrics().size(Qt::TextShowMnemonic, m_d->text).width() > textRect.width()) {
            option->icon = QIcon();
            textRect = style()->subElementRect(QStyle::SE_TabBarTabText, option, this);
        }
        option->text = fontMetrics().elidedText(m_d->text, elide, textRect.width(), Qt::TextShowMnemonic);
    }

    // Goes by index: with tab 2 current, tab 3 gets PreviousIsSelected and tab 1 NextIsSelected.
    if (bd->currentIndex != -1 && tabIndex == bd->currentIndex + 1)
        option->selectedPosition = QStyleOptionTab::PreviousIsSelected;
    else if (bd->currentIndex != -1 && tabIndex == bd->currentIndex - 1)
        option->selectedPosition = QStyleOptionTab::NextIsSelected;
    else
        option->selectedPosition = QStyleOptionTab::NotAdjacent;

    const bool dragging = bd->dragging && bd->pressedIndex != -1;
    // During a drag the pressed tab leaves a gap in the row, so its neighbours take the shape of
    // row ends: with tab 2 pressed, tab 3 counts as first and tab 1 as last.
    const bool first = tabIndex == bd->firstVisible || (dragging && tabIndex == bd->pressedIndex + 1);
    const bool last = tabIndex == bd->lastVisible || (dragging && tabIndex == bd->pressedIndex - 1);
    if (first && last)
        option->position = QStyleOptionTab::OnlyOneTab;
    else if (first)
        option->position = QStyleOptionTab::Beginning;
    else if (last)
        option->position = QStyleOptionTab::End;
    else
        option->position = QStyleOptionTab::Middle;
    option->tabIndex = tabIndex;
}

int AbstractTab::closeButtonIndent() const
{
    return kvr_DPIScaled(10, this);
}

// Takes off the left indent that initBasicStyleOption() added to the button's width, so the hit
// area matches the glyph. Without a button the null rectangle contains no point, and hit tests
// fail.
QRect AbstractTab::closeButtonRect(const StyleOptionTab &option) const
{
    if (option.rightButtonSize.isEmpty())
        return QRect();
    return style()->subElementRect(QStyle::SE_TabBarTabRightButton, &option, this).adjusted(closeButtonIndent(), 0, 0, 0);
}

void AbstractTab::initStyleOption(StyleOptionTab *option) const
{
    initBasicStyleOption(option);
}

QSize AbstractTab::sizeForText(const QString &text) const
{
    StyleOptionTab option;
    initStyleOption(&option);
    option.text = text;
    const QWidget *bar = m_d->tabBar;
    // Uses the stored icon and not option.icon, which is dropped when a narrow tab needs the room
    // for its title. The hint would otherwise depend on the width the tab has now.
    const QSize iconSize = m_d->icon.isNull() ? QSize(0, 0) : option.iconSize;
    const int hs = style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, bar);
    const int vs = style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &option, bar);
    const QFontMetrics metrics = fontMetrics();
    const int textWidth = metrics.size(Qt::TextShowMnemonic, text).width();
    const QSize closeSize = option.rightButtonSize.isValid() ? option.rightButtonSize : QSize(0, 0);
    int extra = option.rightButtonSize.isEmpty() ? 0 : 4;
    if (!m_d->icon.isNull())
        extra += 4;
    const QSize contents(extra + textWidth + iconSize.width() + closeSize.width() + hs,
                         qMax(qMax(metrics.height(), iconSize.height()), 0) + vs);
    return style()->sizeFromContents(QStyle::CT_TabBarTab, &option, contents, bar);
}

QSize AbstractTab::sizeHint() const
{
    return sizeForText(m_d->text);
}

QSize AbstractTab::minimumSizeHint() const
{
    // A sample of two letters and dots sets how far updateLayout() may shrink a tab when titles
    // can be elided.
    return sizeForText(QStringLiteral("XX..."));
}

void AbstractTab::paint(QPainter *painter, const StyleOptionTab *option)
{
    style()->drawControl(QStyle::CE_TabBarTab, option, painter, this);
    if (option->pixmap.isNull() || option->pixmapRect.isEmpty())
        return;
    painter->save();
    if (!(option->state & QStyle::State_Selected))
        painter->setOpacity(0.3);
    const QRect rect = option->pixmapRect;
    painter->fillRect(rect, option->palette.brush(QPalette::Window));
    painter->drawPixmap(rect.adjusted(0, 3, 0, -3), option->pixmap);
    painter->setPen(option->palette.color(QPalette::Shadow));
    painter->setClipRect(rect);
    const int right = option->position == QStyleOptionTab::End ? 1 : 0;
    kvr_drawRect(painter, rect.adjusted(0, 0, -right, -1));
    painter->restore();
}

// Runs dragOffset down to 0 over duration milliseconds. The layout's slot is kept apart from the
// offset, so a new layout may move the slot while the slide goes on.
void AbstractTab::startAnimation(AbstractTabBar *bar, int duration)
{
    if (!bar)
        return;
    AbstractTabBarPrivate *bd = bar->kvr_d();
    if (!bd->isAnimated() || duration <= 0) {
        // A zero-width tab gives no duration: it is home at once.
        bd->setDragOffset(this, 0);
        bd->moveTabStopped(index());
        return;
    }
    const int offset = m_d->dragOffset;
    if (!m_d->animation)
        m_d->animation = new DragTabAnimation(this, bar);
    // A plain stop() would report the end of the slide to moveTabStopped(), which clears the
    // offset. The restart must not look like an end.
    if (m_d->animation->state() != QAbstractAnimation::Stopped)
        m_d->animation->stopQuietly();
    m_d->animation->setStartValue(offset);
    m_d->animation->setEndValue(0);
    m_d->animation->setDuration(duration);
    m_d->animation->start();
}

void AbstractTab::clicked()
{
    if (m_d->tabBar)
        m_d->tabBar->setCurrentIndex(index());
}

void AbstractTab::dblClicked()
{
}

bool AbstractTab::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::HoverMove:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave: update(); break;
    default: break;
    }
    return QWidget::event(event);
}

void AbstractTab::enterEvent(QEnterEvent *event)
{
    update();
    QWidget::enterEvent(event);
}

void AbstractTab::leaveEvent(QEvent *event)
{
    // Once the pointer is outside, no more plain moves come to clear this flag, and the close
    // glyph would stay highlighted.
    m_d->closeButtonHovered = false;
    update();
    QWidget::leaveEvent(event);
}

namespace {

// The tab takes the implicit mouse grab on a press, so the bar's drag handlers
// get the press and what follows from the tab, in the bar's coordinates.
void forwardToBar(AbstractTab *tab, AbstractTabBar *bar, QMouseEvent *event,
                  void (AbstractTabBar::*handler)(QMouseEvent *))
{
    // Adds the tab's place in the bar: a press at x 5 in a tab that sits at x 120 reaches the bar
    // as x 125.
    const QPointF pos = QPointF(tab->mapTo(bar, QPoint(0, 0))) + event->position();
    QMouseEvent mapped(event->type(), pos, event->scenePosition(), event->globalPosition(), event->button(),
                       event->buttons(), event->modifiers(), event->pointingDevice());
    (bar->*handler)(&mapped);
}

} // namespace

void AbstractTab::mousePressEvent(QMouseEvent *event)
{
    AbstractTabBar *bar = m_d->tabBar;
    if (event->button() != Qt::LeftButton || !bar) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    update();
    if (bar->tabsClosable()) {
        StyleOptionTab option;
        initStyleOption(&option);
        // A press on the close button neither selects the tab nor starts a drag. It is just
        // remembered, and mouseReleaseEvent() decides whether it becomes a close request.
        if (closeButtonRect(option).contains(event->pos())) {
            m_d->closeButtonPressed = true;
            return;
        }
    }
    clicked();
    forwardToBar(this, bar, event, &AbstractTabBar::mousePressEvent);
    event->accept();
}

void AbstractTab::mouseMoveEvent(QMouseEvent *event)
{
    AbstractTabBar *bar = m_d->tabBar;
    if (bar && bar->tabsClosable()) {
        StyleOptionTab option;
        initStyleOption(&option);
        const QRect button = closeButtonRect(option);
        const bool hovered = button.contains(event->pos());
        if (hovered != m_d->closeButtonHovered) {
            m_d->closeButtonHovered = hovered;
            update(button);
        }
        if (hovered)
            event->accept();
    }
    if (bar && bar->kvr_d()->pressedIndex != -1 && bar->isMovable()) {
        forwardToBar(this, bar, event, &AbstractTabBar::mouseMoveEvent);
        event->accept();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void AbstractTab::mouseReleaseEvent(QMouseEvent *event)
{
    AbstractTabBar *bar = m_d->tabBar;
    if (event->button() != Qt::LeftButton || !bar) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    if (m_d->closeButtonPressed) {
        StyleOptionTab option;
        initStyleOption(&option);
        // The close request needs the release over the button too. Moving off it first cancels the
        // request, and the release goes on to the bar.
        const bool over = closeButtonRect(option).contains(event->pos());
        m_d->closeButtonPressed = false;
        update();
        if (over) {
            // A slot behind this call may remove this very tab. removeTab() puts off the deletion,
            // so the handler can still finish.
            bar->closeButtonPressed(index());
            event->accept();
            return;
        }
    }
    m_d->closeButtonPressed = false;
    update();
    forwardToBar(this, bar, event, &AbstractTabBar::mouseReleaseEvent);
    event->accept();
}

// Qt sends the second press of a double click here and not to mousePressEvent(), so the bar gets
// no press for it.
void AbstractTab::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        dblClicked();
        event->accept();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

void AbstractTab::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    StyleOptionTab option;
    initStyleOption(&option);
    const AbstractTabBar *bar = m_d->tabBar;
    // While dragging, the floating image stands in for the pressed tab.
    if (bar && bar->kvr_d()->dragging && bar->kvr_d()->pressedIndex != -1
        && bar->kvr_d()->pressedIndex == index())
        return;
    paint(&painter, &option);
}

} // namespace Kavrin
