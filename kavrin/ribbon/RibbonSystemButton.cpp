/*
 * Sizes and paints the ribbon's application button through the ribbon style and decides what a
 * press does: toggle the attached backstage, or else let the tool button open its menu. In
 * icon-only mode the bar's title widget covers the button, so an application-wide event filter
 * hands it the presses and hovers that land on the title. createSystemButton() builds the button
 * with its default action and puts it at the left of the tab bar.
 */
#include "kavrin/ribbon/RibbonSystemButton.h"

#include "kavrin/base/RibbonSystemButtonStyleOption.h"
#include "kavrin/ribbon/RibbonBackstageView.h"
#include "kavrin/ribbon/RibbonBar.h"
#include "kavrin/ribbon/RibbonBar_p.h"
#include "kavrin/ribbon/RibbonTabBar.h"
#include "kavrin/ribbon/RibbonTitleBarWidget.h"
#include "kavrin/styles/CommonStyle.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPointingDevice>
#include <QStylePainter>

namespace Kavrin {

class RibbonSystemButtonPrivate : public QObject
{
public:
    explicit RibbonSystemButtonPrivate(RibbonSystemButton *button)
        : m_button(button)
    {
    }
    RibbonSystemButton *kvr_p() const { return m_button; }

    // While the button shows only its icon it sits in the caption strip,
    // which paints the area around it: both repaint.
    void iconOnlyRepaint()
    {
        if (m_button->toolButtonStyle() != Qt::ToolButtonIconOnly || !m_bar)
            return;
        if (QWidget *title = RibbonBarPrivate::get(m_bar)->titleWidget())
            title->update(m_button->geometry());
        m_button->update();
    }

    RibbonSystemButton *m_button;
    QPointer<RibbonBar> m_bar;
    QPointer<QWidget> m_backstage;
};

RibbonSystemButton::RibbonSystemButton(RibbonBar *bar)
    : QToolButton(bar ? static_cast<QWidget *>(RibbonBarPrivate::get(bar)->view()) : nullptr)
    , m_d(new RibbonSystemButtonPrivate(this))
{
    m_d->m_bar = bar;
    // The filter sees the events of the whole application, so eventFilter() has to turn the
    // unrelated ones away early.
    qApp->installEventFilter(this);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

RibbonSystemButton::~RibbonSystemButton()
{
    // Must come before m_d is freed: eventFilter() reads it.
    qApp->removeEventFilter(this);
    delete m_d;
}

RibbonBar *RibbonSystemButton::ribbonBar() const
{
    return m_d->m_bar;
}

RibbonBackstageView *RibbonSystemButton::backstage() const
{
    return qobject_cast<RibbonBackstageView *>(m_d->m_backstage.data());
}

void RibbonSystemButton::setBackstage(RibbonBackstageView *view)
{
    m_d->m_backstage = view;
}

QSize RibbonSystemButton::sizeHint() const
{
    if (!m_d->m_bar)
        return QToolButton::sizeHint();
    ensurePolished();
    RibbonSystemButtonStyleOption option;
    initStyleOption(&option);
    const QFontMetrics metrics = fontMetrics();
    const int textWidth = metrics.size(Qt::TextShowMnemonic, option.text).width();
    int height = metrics.height();
    int width = textWidth;
    if (!option.icon.isNull()) {
        height = qMax(height, option.iconSize.height());
        // An icon 16 wide beside text 40 wide gives 40 + 16 + 4 = 60; the height is the larger of
        // the two.
        width += option.iconSize.width() + 4;
    }
    height = qMax(height, 0);
    return style()->sizeFromContents(static_cast<QStyle::ContentsType>(CommonStyle::CT_RibbonSystemButton), &option,
                                     QSize(width, height), this);
}

bool RibbonSystemButton::event(QEvent *event)
{
    const bool result = QToolButton::event(event);
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove: m_d->iconOnlyRepaint(); break;
    default: break;
    }
    return result;
}

// While a backstage is attached the base class does not see the press, so no menu opens. An open
// backstage closes on any mouse button; a closed one opens on the left button only.
void RibbonSystemButton::mousePressEvent(QMouseEvent *event)
{
    if (RibbonBackstageView *view = backstage()) {
        // The button toggles its backstage; the view takes the place of the menu.
        if (view->isVisible())
            view->close();
        else if (event->button() == Qt::LeftButton)
            view->open();
        return;
    }
    m_d->iconOnlyRepaint();
    // The base handler may run the menu's own event loop, during which the button can be deleted;
    // m_d is touched afterwards only if the button still exists.
    const QPointer<RibbonSystemButton> self(this);
    QToolButton::mousePressEvent(event);
    if (self)
        m_d->iconOnlyRepaint();
}

void RibbonSystemButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    RibbonSystemButtonStyleOption option;
    initStyleOption(&option);
    // initStyleOption() can change the style to suit a missing icon or text; the style set on the
    // button is put back.
    option.toolButtonStyle = toolButtonStyle();
    if (!option.icon.isNull()) {
        // The icon may have nothing as large as asked for. At ratio 2 a 48 pixel pixmap counts as
        // 24, so the style reserves the space the image really takes.
        const QPixmap pixmap = option.icon.pixmap(option.iconSize, devicePixelRatio());
        option.iconSize = pixmap.deviceIndependentSize().toSize();
    }
    style()->drawComplexControl(static_cast<QStyle::ComplexControl>(CommonStyle::CC_RibbonSystemButton), &option,
                                &painter, this);
}

bool RibbonSystemButton::eventFilter(QObject *watched, QEvent *event)
{
    if (toolButtonStyle() != Qt::ToolButtonIconOnly || !m_d->m_bar)
        return QToolButton::eventFilter(watched, event);
    QWidget *title = RibbonBarPrivate::get(m_d->m_bar)->titleWidget();
    if (!title || watched != title)
        return QToolButton::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // The caption strip lies over the icon-only button: a press there is meant for it.
        const QPoint pos = window()->mapFromGlobal(mouse->globalPosition().toPoint());
        // Both are in window coordinates, since the event belongs to another widget.
        const QRect area(mapTo(window(), QPoint(0, 0)), size());
        if (area.contains(pos)) {
            const QPoint corner = geometry().bottomRight();
            QMouseEvent press(QEvent::MouseButtonPress, corner, corner, mouse->button(), mouse->buttons(),
                              mouse->modifiers(), QPointingDevice::primaryPointingDevice());
            // sendEvent() runs the button's press handling at once, before the title gets its
            // event. The sent event passes this filter too, but watched is then the button, so it
            // goes straight through.
            QApplication::sendEvent(this, &press);
        }
        break;
    }
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::HoverLeave: {
        // The title on top takes the hover, so the button's under-mouse mark, which styles read
        // for highlighting, is kept here by hand.
        const QPoint pos = window()->mapFromGlobal(QCursor::pos());
        const bool inside = QRect(mapTo(window(), QPoint(0, 0)), size()).contains(pos);
        if (inside)
            setAttribute(Qt::WA_UnderMouse, true);
        else if (event->type() == QEvent::HoverLeave)
            setAttribute(Qt::WA_UnderMouse, false);
        m_d->iconOnlyRepaint();
        break;
    }
    default: break;
    }
    return QToolButton::eventFilter(watched, event);
}

} // namespace Kavrin

namespace Kavrin {

void RibbonBarPrivate::createSystemButton(const QIcon &icon, const QString &text)
{
    auto *action = new QAction(text, m_bar);
    if (!icon.isNull()) {
        action->setIcon(icon);
    } else {
        QIcon fallback;
        fallback.addPixmap(QPixmap(QStringLiteral(":/res/kavrin.png")).scaled(64, 56), QIcon::Normal, QIcon::Off);
        fallback.addPixmap(QPixmap(QStringLiteral(":/res/kavrinlogo32x32.png")).scaled(32, 32), QIcon::Normal,
                           QIcon::Off);
        action->setIcon(fallback);
    }
    auto *button = new RibbonSystemButton(m_bar);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setDefaultAction(action);
    button->setPopupMode(QToolButton::InstantPopup);
    // An explicit icon text keeps the mnemonic: left unset, it would be derived from the text with
    // the ampersand stripped.
    action->setIconText(action->text());
    m_systemButton = button;
    if (m_tabBar)
        m_tabBar->addWidgetToLeftSide(button);
}

} // namespace Kavrin
