/*
 * Caches a tool button's size hint and leaves both measuring and painting to the style through the
 * ribbon elements of CommonStyle. The cache is dropped in updateIconSize(), which word wrap,
 * simplified mode, events and action changes all go through, and sizeHint() fills it again on
 * demand. setLargeIcon() only stores its flag, so a caller has to follow it with a refresh, as
 * RibbonButtonControl::setCurrentSize() does.
 */
#include "kavrin/ribbon/RibbonButton.h"

#include "kavrin/ribbon/RibbonButton_p.h"
#include "kavrin/ribbon/RibbonControl.h"
#include "kavrin/ribbon/RibbonControl_p.h"
#include "kavrin/ribbon/RibbonGroup.h"
#include "kavrin/ribbon/RibbonGroup_p.h"
#include "kavrin/styles/CommonStyle.h"

#include <QActionEvent>
#include <QPainter>
#include <QStyleOptionToolButton>

namespace Kavrin {

RibbonButton::RibbonButton(QWidget *parent)
    : QToolButton(parent)
    , m_d(new RibbonButtonPrivate(this))
{
    setAutoRaise(true);
}

RibbonButton::~RibbonButton()
{
    delete m_d;
}

bool RibbonButton::wordWrap() const
{
    return m_d->m_wordWrap;
}

void RibbonButton::setWordWrap(bool wordWrap)
{
    if (m_d->m_wordWrap == wordWrap)
        return;
    m_d->m_wordWrap = wordWrap;
    // Wrapping is not among the values sizeHint() compares, so the cached hint has to be dropped
    // here.
    updateIconSize();
}

bool RibbonButton::isLargeIcon() const
{
    return m_d->m_largeIcon;
}

void RibbonButton::setLargeIcon(bool large)
{
    m_d->m_largeIcon = large;
}

bool RibbonButton::isSimplified() const
{
    return m_d->m_simplified;
}

void RibbonButton::setSimplified(bool simplified)
{
    if (m_d->m_simplified == simplified)
        return;
    m_d->m_simplified = simplified;
    updateIconSize();
    if (simplified) {
        // Only a text-under-icon button changes its look: it becomes a small icon, and the saved
        // style lets leaving simplified mode restore it. The large flag flips after the refresh
        // above, so the new icon size is picked up by a later refresh, such as the one sizeHint()
        // makes when the style differs from the one it last measured.
        if (toolButtonStyle() == Qt::ToolButtonTextUnderIcon) {
            m_d->m_savedStyle = Qt::ToolButtonTextUnderIcon;
            setToolButtonStyle(Qt::ToolButtonIconOnly);
            m_d->m_largeIcon = false;
        }
    } else if (m_d->m_savedStyle == Qt::ToolButtonTextUnderIcon
               && toolButtonStyle() != Qt::ToolButtonTextUnderIcon) {
        setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        m_d->m_largeIcon = true;
    }
}

void RibbonButton::updateIconSize()
{
    m_d->m_sizeHint = QSize();
    const int extent = style()->pixelMetric(m_d->m_largeIcon ? QStyle::PM_LargeIconSize : QStyle::PM_SmallIconSize,
                                            nullptr, this);
    if (iconSize() != QSize(extent, extent))
        setIconSize(QSize(extent, extent));
}

QSize RibbonButton::sizeHint() const
{
    // Style and arrow type can change through QToolButton's own setters, which bypass this class,
    // so they are compared with the values of the last measurement. The cast is needed because a
    // refresh may set the icon size.
    if (toolButtonStyle() != m_d->m_cachedStyle || arrowType() != m_d->m_cachedArrow)
        const_cast<RibbonButton *>(this)->updateIconSize();
    if (m_d->m_sizeHint.isValid())
        return m_d->m_sizeHint;
    m_d->m_cachedStyle = toolButtonStyle();
    m_d->m_cachedArrow = arrowType();
    QStyleOptionToolButton option;
    initStyleOption(&option);
    QSize size = style()->sizeFromContents(QStyle::ContentsType(CommonStyle::CT_RibbonButton), &option, QSize(),
                                           this);
    // A style outside the family knows no ribbon button: size it as a tool button.
    if (!size.isValid())
        size = QToolButton::sizeHint();
    m_d->m_sizeHint = size;
    return size;
}

QSize RibbonButton::minimumSizeHint() const
{
    QSize size = sizeHint();
    if (auto *control = qobject_cast<RibbonControl *>(parentWidget())) {
        RibbonGroup *group = control->parentGroup();
        if (group) {
            const RibbonRowMetrics metrics = RibbonGroupPrivate::get(group)->metrics();
            // A large button fills all rows and any other button one: with a row height of 22 and
            // 3 rows, that is 66 or 22. The width stays that of the hint.
            size.setHeight(metrics.rowHeight * (m_d->m_largeIcon ? metrics.rowCount : 1));
        }
    }
    return size;
}

bool RibbonButton::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::LayoutRequest:
    case QEvent::FontChange:
    case QEvent::StyleChange:
        updateIconSize();
        break;
    default:
        break;
    }
    return QToolButton::event(event);
}

void RibbonButton::actionEvent(QActionEvent *event)
{
    // The base class runs first, so that a changed default action has already updated the button's
    // text and icon when the hint is dropped.
    QToolButton::actionEvent(event);
    switch (event->type()) {
    case QEvent::ActionChanged:
    case QEvent::ActionAdded:
    case QEvent::ActionRemoved:
        updateIconSize();
        break;
    default:
        break;
    }
}

void RibbonButton::changeEvent(QEvent *event)
{
    QToolButton::changeEvent(event);
}

void RibbonButton::initStyleOption(QStyleOptionToolButton *option) const
{
    QToolButton::initStyleOption(option);
}

void RibbonButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    style()->drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_RibbonButton), &option, &painter, this);
}

} // namespace Kavrin
