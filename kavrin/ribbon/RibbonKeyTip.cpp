/*
 * Draws the small label of a key tip and keeps its data in a private object, which the constructor
 * fills and the destructor deletes. The setters store a value and do nothing else, so a caller
 * that changes the keys must also size, place and repaint the tip. Painting reads the stored keys
 * and enabled flag, and each resize cuts the window to a rounded shape.
 */
#include "kavrin/ribbon/RibbonKeyTip.h"
#include "kavrin/ribbon/RibbonKeyTip_p.h"

#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/StyleHelper.h"
#include "kavrin/styles/StyleDrawHelpers.h"

#include <QBitmap>
#include <QPainter>
#include <QStyleOption>

namespace Kavrin {

// The bar is the Qt parent and deletes the tip with itself. Owner and action are kept as plain
// pointers, so the tip must not outlive their use.
RibbonKeyTip::RibbonKeyTip(QWidget *bar, QWidget *owner, const QString &caption, const QPoint &anchor,
                           int alignment, bool enabled, QAction *action)
    : QFrame(bar, Qt::Popup | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::BypassGraphicsProxyWidget)
    , m_d(new RibbonKeyTipPrivate(this))
{
    setFocusPolicy(Qt::NoFocus);
    m_d->bar = bar;
    m_d->owner = owner;
    m_d->caption = caption;
    m_d->anchor = anchor;
    m_d->alignment = alignment;
    m_d->enabled = enabled;
    m_d->action = action;
    setEnabled(enabled);
    if (!enabled)
        setWindowOpacity(0.5);
}

RibbonKeyTip::~RibbonKeyTip()
{
    // The private object is a QObject without a parent, so nothing else deletes it.
    delete m_d;
    m_d = nullptr;
}

QString RibbonKeyTip::keys() const { return m_d->keys; }
void RibbonKeyTip::setKeys(const QString &keys) { m_d->keys = keys; }
QString RibbonKeyTip::caption() const { return m_d->caption; }
void RibbonKeyTip::setCaption(const QString &caption) { m_d->caption = caption; }
QString RibbonKeyTip::prefix() const { return m_d->prefix; }
void RibbonKeyTip::setPrefix(const QString &prefix) { m_d->prefix = prefix; }
QWidget *RibbonKeyTip::owner() const { return m_d->owner; }
QAction *RibbonKeyTip::action() const { return m_d->action; }
QPoint RibbonKeyTip::anchor() const { return m_d->anchor; }
int RibbonKeyTip::alignment() const { return m_d->alignment; }
bool RibbonKeyTip::isEnabledTip() const { return m_d->enabled; }
bool RibbonKeyTip::isShown() const { return m_d->shown; }
void RibbonKeyTip::setShown(bool shown) { m_d->shown = shown; }
bool RibbonKeyTip::isKeysFixed() const { return m_d->keysFixed; }
void RibbonKeyTip::setKeysFixed(bool fixed) { m_d->keysFixed = fixed; }

void RibbonKeyTip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    // The owner's state counts, not the tip widget's own.
    if (m_d->enabled)
        option.state |= QStyle::State_Enabled;
    else
        option.state &= ~QStyle::State_Enabled;
    style()->drawPrimitive(static_cast<QStyle::PrimitiveElement>(CommonStyle::PE_KeyTip), &option, &painter, this);
    // A disabled command's letter is greyed as disabled text is: drawn from
    // the tip's ground towards its ink only until it reads at 3:1 on both ends
    // of the tip's shade, where the palettes keep one black letter for every
    // state.
    if (!m_d->enabled) {
        const QColor ink = option.palette.color(QPalette::ToolTipText);
        const QColor top = option.palette.color(QPalette::Base);
        const QColor bottom = option.palette.color(QPalette::Midlight);
        // The end of the shade that contrasts less with the ink is the harder one to read on. With
        // ratios of 12 at the top and 9 at the bottom, the bottom colour is taken; a tie also
        // gives the bottom.
        const QColor nearer = StyleHelper::contrastRatio(top, ink) < StyleHelper::contrastRatio(bottom, ink) ? top : bottom;
        option.palette.setColor(QPalette::ToolTipText, StyleHelper::colorStandingOut(nearer, nearer, ink, 3.0));
    }
    style()->drawItemText(&painter, option.rect,
                          Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextWordWrap,
                          option.palette, m_d->enabled, m_d->keys, QPalette::ToolTipText);
}

void RibbonKeyTip::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    QBitmap mask(size());
    // A new bitmap starts with undefined pixels, so all of it is first marked as outside the
    // window; the rounded rectangle then marks the part that stays.
    mask.fill(Qt::color0);
    {
        // The inner block ends the painter before setMask() reads the bitmap.
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::color1);
        // AbsoluteSize makes the radius a length in pixels instead of a percentage of the tip's
        // size.
        const qreal radius = kvr_DPIScaled(2, this);
        painter.drawRoundedRect(QRectF(QPointF(0, 0), QSizeF(size())), radius, radius, Qt::AbsoluteSize);
    }
    setMask(mask);
}

} // namespace Kavrin

#include "moc_RibbonKeyTip.cpp"
#include "moc_RibbonKeyTip_p.cpp"
