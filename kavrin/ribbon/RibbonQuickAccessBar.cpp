/*
 * Implements a toolbar whose last item is a narrow button that opens a customize menu. Each action
 * added to or removed from the bar passes through actionEvent, which mirrors the change in the
 * customization object that supplies that menu. The button's own action is kept out of this
 * mirroring and is moved back to the end after each addition. Painting is left to the style, which
 * also learns the bar's position and the look of the system button when a ribbon bar is found.
 */
#include "kavrin/ribbon/RibbonQuickAccessBar.h"
#include "kavrin/ribbon/RibbonQuickAccessBar_p.h"

#include "kavrin/base/RibbonQuickAccessBarStyleOption.h"
#include "kavrin/ribbon/ActionGroupCustomization.h"
#include "kavrin/ribbon/RibbonBar.h"
#include "kavrin/ribbon/RibbonBar_p.h"
#include "kavrin/ribbon/RibbonMainWindow.h"
#include "kavrin/styles/CommonStyle.h"

#include <QActionEvent>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace Kavrin {

QString getRibbonVersion()
{
    return QStringLiteral("7.2.0");
}

// --- RibbonQuickAccessButton ---

RibbonQuickAccessButton::RibbonQuickAccessButton(QWidget *parent)
    : QToolButton(parent)
{
}

RibbonQuickAccessButton::~RibbonQuickAccessButton() = default;

QSize RibbonQuickAccessButton::sizeHint() const
{
    QSize size = QToolButton::sizeHint();
    // Half the width of a normal tool button, at full height.
    size.setWidth(size.width() / 2);
    return size;
}

void RibbonQuickAccessButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    style()->drawPrimitive(static_cast<QStyle::PrimitiveElement>(CommonStyle::PE_ToolBarCustomizeButton),
                           &option, &painter, this);
}

// --- RibbonQuickAccessBarPrivate ---

RibbonQuickAccessBarPrivate::RibbonQuickAccessBarPrivate(RibbonQuickAccessBar *bar)
    : m_bar(bar)
{
}

RibbonQuickAccessBarPrivate::~RibbonQuickAccessBarPrivate() = default;

// --- RibbonQuickAccessBar ---

RibbonQuickAccessBar::RibbonQuickAccessBar(QWidget *parent)
    : QToolBar(parent)
    , m_d(new RibbonQuickAccessBarPrivate(this))
{
    // The static initializer runs the registration once per process, however many bars are
    // created.
    static const bool registered = [] {
        qRegisterMetaType<RibbonQuickAccessBar *>();
        qRegisterMetaType<QMenu *>();
        return true;
    }();
    Q_UNUSED(registered)

    setAutoFillBackground(false);
    setAttribute(Qt::WA_NoSystemBackground);
    // A fixed policy holds the bar to its size hint; event() calls adjustSize on show and hide to
    // apply it.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    // Read once per process: later bars start with the first style's size.
    static const int iconExtent = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    setIconSize(QSize(iconExtent, iconExtent));

    // Must exist before the button, which takes its menu from it.
    m_d->m_customization = new ActionGroupCustomization(this);
    connect(m_d->m_customization, &ActionGroupCustomization::showCustomizeMenu, this,
            &RibbonQuickAccessBar::showCustomizeMenu);

    m_d->m_customizeButton = new RibbonQuickAccessButton(this);
    m_d->m_customizeButton->setObjectName(QStringLiteral("KvrRibbonQuickAccessButton"));
    m_d->m_customizeButton->setPopupMode(QToolButton::InstantPopup);
    m_d->m_customizeButton->setMenu(m_d->m_customization->menu());

    // addWidget triggers actionEvent while m_customizeAction is still null, so the early return
    // there keeps the button out of the customizable actions.
    m_d->m_customizeAction = addWidget(m_d->m_customizeButton);
    m_d->m_customizeAction->setProperty("__kvr_Action_Invisible", true);
    m_d->m_customizeAction->setToolTip(kvr_ribbonTranslate("Customize Quick Access Toolbar..."));
}

RibbonQuickAccessBar::~RibbonQuickAccessBar()
{
    // The customization takes its separators off the bar while it goes.
    delete m_d->m_customization;
    m_d->m_customization = nullptr;
    delete m_d;
    m_d = nullptr;
}

QSize RibbonQuickAccessBar::sizeHint() const
{
    return QWidget::sizeHint();
}

QAction *RibbonQuickAccessBar::customizeAction() const
{
    return m_d->m_customizeAction;
}

QMenu *RibbonQuickAccessBar::customizeMenu() const
{
    return m_d->m_customization->menu();
}

QList<QAction *> RibbonQuickAccessBar::customizableActions() const
{
    QList<QAction *> result = m_d->m_customization->actions();
    // Any null entries are dropped, so callers can use each pointer without a check.
    result.removeAll(nullptr);
    return result;
}

bool RibbonQuickAccessBar::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
        if (parentWidget())
            adjustSize();
        break;
    case QEvent::StyleChange: {
        // Reads the metric afresh, unlike the constructor: if the first style gave 16 and the new
        // one gives 20, this bar changes to 20.
        const int extent = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
        setIconSize(QSize(extent, extent));
        break;
    }
    default:
        break;
    }
    return QToolBar::event(event);
}

void RibbonQuickAccessBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    RibbonQuickAccessBarStyleOption option;
    option.initFrom(this);
    // Outside a ribbon bar the option keeps its default values.
    if (RibbonBar *bar = kvr_findRibbonBar(this)) {
        option.quickAccessBarPosition = bar->quickAccessBarPosition();
        if (QToolButton *button = RibbonBarPrivate::get(bar)->systemButtonWidget())
            option.systemButtonIconOnly = button->toolButtonStyle() == Qt::ToolButtonIconOnly;
    }
    style()->drawControl(QStyle::CE_ToolBar, &option, &painter, this);
}

// Left empty, so the base class's resize handling does not run.
void RibbonQuickAccessBar::resizeEvent(QResizeEvent *)
{
}

void RibbonQuickAccessBar::actionEvent(QActionEvent *event)
{
    QToolBar::actionEvent(event);
    // Also ends the recursion: moving the customize action below raises further action events for
    // it, and these must stop here.
    if (!m_d || !m_d->m_customization || !m_d->m_customizeAction || event->action() == m_d->m_customizeAction)
        return;
    // Adding B to a bar of A and the button gives A, button, B; removing the button and adding it
    // again gives A, B, button.
    if (event->type() == QEvent::ActionAdded) {
        m_d->m_customization->addAction(event->action());
        // Keep the customize button last.
        removeAction(m_d->m_customizeAction);
        addAction(m_d->m_customizeAction);
    } else if (event->type() == QEvent::ActionRemoved) {
        m_d->m_customization->removeAction(event->action());
    }
}

} // namespace Kavrin

#include "moc_RibbonQuickAccessBar.cpp"
#include "moc_RibbonQuickAccessBar_p.cpp"
