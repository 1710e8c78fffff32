/*
 * Shows one application-wide tool tip with an optional title and icon, its text in a child label
 * or painted directly, depending on the wrap mode. showToolTip updates a visible tip in place, or
 * builds a new one whose constructor deletes the last. The setters go through relayout; sizeHint,
 * contentArea and paintEvent each work out the same arrangement, so their offsets must change
 * together. An expiry timer, a short hide delay and an event filter on the whole application end
 * the tip, which then deletes itself.
 */
#include "kavrin/widgets/ToolTip.h"

#include "kavrin/base/ScreenHelpers.h"
#include "kavrin/styles/CommonStyle_p.h"
#include "kavrin/widgets/ToolTip_p.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>

namespace Kavrin {

namespace {

ToolTip *s_instance = nullptr;
// Decides in the constructor whether a tip gets a label, so a new mode takes effect with the next
// tip built.
ToolTip::WrapMode s_wrapMode = ToolTip::LabelWrap;
bool s_iconVisible = true;

// Single line, tabs expanded, mnemonics hidden.
constexpr int TitleFlags = Qt::TextSingleLine | Qt::TextExpandTabs | Qt::TextHideMnemonic;
// The painted text is stripped of its mnemonics as the label's is: its
// ampersands left are literal.
constexpr int TextFlags = Qt::TextWordWrap | Qt::TextExpandTabs;

QFont boldFont(const QFont &font)
{
    QFont bold = font;
    bold.setWeight(QFont::Bold);
    return bold;
}

} // namespace

ToolTipPrivate::ToolTipPrivate(ToolTip *owner)
    : m_owner(owner)
{
}

int ToolTipPrivate::expireTime(int textLength)
{
    // Both branches meet at 100 characters: (100 + 150) * 40 = 10000 ms; 250 characters give 16000
    // ms.
    return textLength <= 100 ? 10000 : (textLength + 150) * 40;
}

// "&File" gives "File", "A && B" gives "A & B", and a lone ampersand at the end is dropped.
QString ToolTipPrivate::removeMnemonics(const QString &text)
{
    QString result;
    result.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('(') && i + 3 < n && text.at(i + 1) == QLatin1Char('&')
            && text.at(i + 2) != QLatin1Char('&') && text.at(i + 3) == QLatin1Char(')')) {
            // "Save (&S)": the bracketed mnemonic goes with the space before it.
            while (!result.isEmpty() && result.back().isSpace())
                result.chop(1);
            i += 3;
        } else if (c == QLatin1Char('&')) {
            if (i + 1 < n)
                result += text.at(++i);
        } else {
            result += c;
        }
    }
    return result;
}

// The order matters: the tip's sizeHint asks the label, so the label is filled first, and the
// label moves last because the content area depends on the tip's new size.
void ToolTipPrivate::relayout()
{
    ToolTip *q = m_owner;
    if (label) {
        label->setText(removeMnemonics(text));
        label->setWordWrap(true);
        label->adjustSize();
    }
    q->adjustSize();
    q->updateGeometry();
    if (label)
        label->move(contentArea().topLeft());
    q->update(q->contentsRect());
}

// A null icon gives an invalid size, which callers test with isValid. large must not be null; it
// tells whether the icon stands below the title beside the text, or on the title's line. For a
// tool button the button style decides it, otherwise a height above 16 does: 16 is small, 24 is
// large.
QSize ToolTipPrivate::iconSize(bool *large) const
{
    *large = false;
    if (icon.isNull())
        return QSize();
    const ToolTip *q = m_owner;
    if (const auto *button = qobject_cast<const QToolButton *>(widget.data())) {
        *large = button->toolButtonStyle() == Qt::ToolButtonTextUnderIcon;
        const int side = q->style()->pixelMetric(*large ? QStyle::PM_LargeIconSize : QStyle::PM_SmallIconSize,
                                                 nullptr, q);
        return QSize(side, side);
    }
    const QSize size = icon.actualSize(q->rect().adjusted(3, 3, -3, -3).size());
    *large = size.height() > 16;
    return size;
}

QSize ToolTipPrivate::titleSize() const
{
    if (title.isEmpty())
        return QSize();
    // Measured in bold because paintEvent draws the title so; the spacing below it is added by the
    // callers.
    const QFontMetrics metrics(boldFont(m_owner->font()));
    return metrics.boundingRect(QRect(0, 0, 80 * metrics.averageCharWidth(), 2000), TitleFlags, title).size();
}

QRect ToolTipPrivate::contentArea() const
{
    const ToolTip *q = m_owner;
    // With a contents rectangle at 0, 0 and a margin of 2 the content starts at 5, 5. A small 16
    // pixel icon moves the left edge to 24, and a title 14 pixels high moves the top to 31.
    QRect content = q->contentsRect().adjusted(margin, margin, -margin, -margin).adjusted(3, 3, -3, -3);
    bool large = false;
    const QSize icon = iconSize(&large);
    if (icon.isValid() && !large)
        content.setLeft(content.left() + icon.width() + 3);
    if (!title.isEmpty())
        content.setTop(content.top() + titleSize().height() + 12);
    if (icon.isValid() && large)
        content.setLeft(content.left() + icon.width() + 4);
    return content;
}

ToolTip::ToolTip(const QString &title, const QString &text, const QIcon &icon, QWidget *parent)
    : QFrame(parent, Qt::ToolTip | Qt::BypassGraphicsProxyWidget)
    , m_d(nullptr)
{
    delete s_instance;
    s_instance = this;
    // Created before the setters and ensurePolished, since a palette change among them reaches
    // event(), which reads m_d.
    m_d = new ToolTipPrivate(this);
    if (s_wrapMode == LabelWrap) {
        m_d->label = new QLabel(this);
        m_d->label->setForegroundRole(QPalette::ToolTipText);
        m_d->label->setBackgroundRole(QPalette::ToolTipBase);
        m_d->label->setPalette(QToolTip::palette());
        m_d->label->setFont(QToolTip::font());
        m_d->label->setFrameStyle(QFrame::NoFrame);
        m_d->label->setMargin(style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this) + 1);
    }
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setFont(QToolTip::font());
    ensurePolished();
    m_d->margin = style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this) + 1;
    setFrameStyle(QFrame::NoFrame);
    // Installed on the application object, so a click or focus change in any widget can end the
    // tip.
    qApp->installEventFilter(this);
    setWindowOpacity(style()->styleHint(QStyle::SH_ToolTipLabel_Opacity, nullptr, this) / 255.0);
    setAttribute(Qt::WA_MouseTracking);
    m_d->icon = s_iconVisible ? icon : QIcon();
    reuseTip(title, text);
}

ToolTip::~ToolTip()
{
    if (s_instance == this)
        s_instance = nullptr;
    delete m_d;
}

// Empty text means hide, even with a title. A visible tip with the same content is left alone and
// its timer is not restarted; a changed one is refilled and moved, unless it is fading out.
// Otherwise a new one is built.
void ToolTip::showToolTip(const QPoint &globalPos, const QString &title, const QString &text, const QIcon &icon,
                          QWidget *widget)
{
    if (s_instance && s_instance->isVisible()) {
        if (text.isEmpty()) {
            s_instance->hideTip();
            return;
        }
        if (!s_instance->fadingOut()) {
            // tipRect is kept in the widget's coordinates, so the position is mapped before
            // comparing.
            const QPoint pos = widget ? widget->mapFromGlobal(globalPos) : globalPos;
            if (!s_instance->tipChanged(pos, text, title, widget))
                return;
            s_instance->setIcon(s_iconVisible ? icon : QIcon());
            s_instance->reuseTip(title, text);
            s_instance->setTipRect(widget, QRect());
            // Placed last, because a change of widget lays the tip out again and can alter its
            // size.
            s_instance->placeTip(globalPos, widget);
            return;
        }
    }
    if (text.isEmpty())
        return;
    auto *tip = new ToolTip(title, text, icon, widget);
    tip->setTipRect(widget, QRect());
    tip->placeTip(globalPos, widget);
    // Qt's fade and roll-in effects are private to it; the tip simply appears.
    tip->showNormal();
}

void ToolTip::hideToolTip()
{
    showToolTip(QPoint(), QString(), QString());
}

ToolTip *ToolTip::instance()
{
    return s_instance;
}

bool ToolTip::isToolTipVisible()
{
    return s_instance && s_instance->isVisible();
}

void ToolTip::setIconVisible(bool visible)
{
    s_iconVisible = visible;
}

bool ToolTip::isIconVisible()
{
    return s_iconVisible;
}

void ToolTip::setWrapMode(WrapMode mode)
{
    s_wrapMode = mode;
}

ToolTip::WrapMode ToolTip::wordWrap()
{
    return s_wrapMode;
}

QString ToolTip::title() const
{
    return m_d->title;
}

void ToolTip::setTitle(const QString &title)
{
    if (m_d->title == title)
        return;
    m_d->title = title;
    m_d->relayout();
}

QString ToolTip::text() const
{
    return m_d->text;
}

void ToolTip::setText(const QString &text)
{
    if (m_d->text == text)
        return;
    m_d->text = text;
    m_d->relayout();
}

QIcon ToolTip::icon() const
{
    return m_d->icon;
}

void ToolTip::setIcon(const QIcon &icon)
{
    m_d->icon = icon;
    m_d->relayout();
}

int ToolTip::margin() const
{
    return m_d->margin;
}

void ToolTip::setMargin(int margin)
{
    if (m_d->margin == margin)
        return;
    m_d->margin = margin;
    m_d->relayout();
}

void ToolTip::reuseTip(const QString &title, const QString &text)
{
    setText(text);
    setTitle(title);
    QSize extra(1, 0);
    // Such fonts draw their descenders one pixel below the box.
    const QFontMetrics metrics(font());
    if (metrics.descent() == 2 && metrics.ascent() > 10)
        extra.setHeight(1);
    resize(sizeHint() + extra);
    restartExpireTimer();
}

void ToolTip::placeTip(const QPoint &globalPos, QWidget *widget)
{
    const QRect screen = kvr_screenGeometry(globalPos, widget);
    QPoint p = globalPos;
    const int right = screen.x() + screen.width();
    const int bottom = screen.y() + screen.height();
    // A tip past the right edge flips to the left of the point, one past the bottom flips above
    // it: 200 wide at x 1800 on a 1920 wide screen goes to 1800 - 204 = 1596.
    if (p.x() + width() > right)
        p.rx() -= width() + 4;
    if (p.y() + height() > bottom)
        p.ry() -= height() + 24;
    p.setY(std::max(p.y(), screen.y()));
    if (p.x() + width() > right)
        p.setX(right - width());
    // Runs after the clamp to the right, so a tip wider than the screen keeps its left edge
    // visible.
    p.setX(std::max(p.x(), screen.x()));
    if (p.y() + height() > bottom)
        p.setY(bottom - height());
    move(p);
}

void ToolTip::setTipRect(QWidget *widget, const QRect &rect)
{
    // A null widget is refused once a rectangle is set, since the rectangle is in the widget's
    // coordinates.
    if (m_d->tipRect.isNull() || widget) {
        const bool changed = m_d->widget != widget;
        m_d->widget = widget;
        m_d->tipRect = rect;
        if (changed)
            m_d->relayout();
    } else {
        qWarning("ToolTip::setTipRect: Cannot pass null widget if rect is set");
    }
}

bool ToolTip::tipChanged(const QPoint &pos, const QString &text, const QString &title, QObject *widget) const
{
    if (text != m_d->text || title != m_d->title || widget != m_d->widget.data())
        return true;
    return !m_d->tipRect.isNull() && !m_d->tipRect.contains(pos);
}

void ToolTip::restartExpireTimer()
{
    m_d->expireInterval = ToolTipPrivate::expireTime(int(m_d->text.size()));
    m_d->expireTimer.start(m_d->expireInterval, this);
    // A pending hide is cancelled, or a refilled tip would vanish after the old delay.
    m_d->hideTimer.stop();
}

void ToolTip::hideTip()
{
    // A second request does not restart the 300 ms, so a stream of events cannot keep the tip
    // open.
    if (!m_d->hideTimer.isActive())
        m_d->hideTimer.start(300, this);
}

void ToolTip::closeToolTip()
{
    close();
    // This object's own event handlers call this, so the deletion waits for the event loop.
    deleteLater();
}

bool ToolTip::fadingOut() const
{
    return m_d->fadingOut;
}

QSize ToolTip::sizeHint() const
{
    // Take a margin of 2 (f = 11), a 60 by 14 title, a small 16 pixel icon, a small icon metric of
    // 16 and a 100 by 30 text. The title grows to 77 by 29, the width is 16 + max(100, 77) = 116,
    // the height 30 + 29 = 59, and the result 127 by 70.
    const int f = 3 * m_d->margin + 5;
    QSize title = m_d->titleSize();
    if (!m_d->title.isEmpty())
        title.rheight() += 15;

    bool large = false;
    const QSize icon = m_d->iconSize(&large);
    QSize column(0, 0);
    if (icon.isValid()) {
        column.setHeight(icon.height());
        // A large icon has its own column beside the text; a small one needs it only without a
        // title, else it widens the title line.
        if (large)
            column.setWidth(icon.width() + 5);
        else if (m_d->title.isEmpty())
            column.setWidth(icon.height() + 3);
        else
            title.rwidth() += icon.width() + 1;
    }

    QSize text;
    if (m_d->label)
        text = m_d->label->sizeHint();
    else
        text = fontMetrics()
                   .boundingRect(QRect(0, 0, m_d->textWidth - f, 0), TextFlags,
                                 ToolTipPrivate::removeMnemonics(m_d->text))
                   .size();

    QSize size(text.width() + column.width(), std::max(text.height(), column.height()));
    if (!m_d->title.isEmpty()) {
        size.setWidth(style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this)
                      + std::max(size.width(), title.width()));
        size.rheight() += title.height();
    }
    return size + QSize(f, f);
}

bool ToolTip::event(QEvent *event)
{
    const bool result = QFrame::event(event);
    // The label was given its own palette in the constructor, so a change is passed on by hand.
    if (event->type() == QEvent::PaletteChange && m_d->label)
        m_d->label->setPalette(palette());
    return result;
}

// Sees events of the whole application. Clicks, the wheel, focus and activation changes close the
// tip at once; leaving a widget starts the delayed hide. Returning false lets each event go on to
// its receiver.
bool ToolTip::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::Wheel:
        closeToolTip();
        break;
    case QEvent::Leave:
        hideTip();
        break;
    case QEvent::MouseMove:
        if (watched == m_d->widget && !m_d->tipRect.isNull()) {
            const QPointF pos = static_cast<QMouseEvent *>(event)->position();
            if (!m_d->tipRect.contains(pos))
                hideTip();
        }
        break;
    default:
        break;
    }
    return false;
}

void ToolTip::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_d->hideTimer.timerId() || event->timerId() == m_d->expireTimer.timerId()) {
        m_d->hideTimer.stop();
        m_d->expireTimer.stop();
        closeToolTip();
        return;
    }
    QFrame::timerEvent(event);
}

void ToolTip::mouseMoveEvent(QMouseEvent *event)
{
    if (m_d->tipRect.isNull())
        return;
    // The event is in the tip's coordinates; going through global ones brings it to those of
    // tipRect.
    const QPoint pos = m_d->widget ? m_d->widget->mapFromGlobal(event->globalPosition().toPoint())
                                   : event->globalPosition().toPoint();
    if (!m_d->tipRect.contains(pos))
        hideTip();
    QFrame::mouseMoveEvent(event);
}

void ToolTip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    drawFrame(&painter);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    style()->drawPrimitive(QStyle::PE_PanelTipLabel, &frame, &painter, this);

    const int m = m_d->margin;
    QRect content = contentsRect().adjusted(m, m, -m, -m).adjusted(3, 3, -3, -3);
    QRect titleBox(content.topLeft() + QPoint(m, m), content.bottomRight());

    bool large = false;
    const QSize icon = m_d->iconSize(&large);
    if (icon.isValid() && !large) {
        m_d->icon.paint(&painter, QRect(QPoint(content.left(), titleBox.top()), icon), Qt::AlignCenter);
        titleBox.setLeft(titleBox.left() + icon.width() + 1);
        content.setLeft(content.left() + icon.width() + 3);
    }
    if (!m_d->title.isEmpty()) {
        painter.save();
        painter.setFont(boldFont(font()));
        style()->drawItemText(&painter, titleBox, TitleFlags, palette(), isEnabled(), m_d->title,
                              QPalette::ToolTipText);
        painter.restore();
        content.setTop(content.top() + m_d->titleSize().height() + 12);
    }
    // Painted after the top has moved, so a large icon stands below the title.
    if (icon.isValid() && large) {
        const QPixmap pixmap =
            CommonStylePrivate::preparePixmap(m_d->icon, icon, QIcon::Normal, QIcon::Off, this);
        style()->drawItemPixmap(&painter, QRect(content.topLeft(), icon), Qt::AlignCenter, pixmap);
        content.setLeft(content.left() + icon.width() + 4);
    }
    if (m_d->label) {
        if (m_d->label->pos() != content.topLeft())
            m_d->label->move(content.topLeft());
    } else {
        style()->drawItemText(&painter, content, TextFlags, palette(), isEnabled(),
                              ToolTipPrivate::removeMnemonics(m_d->text), QPalette::ToolTipText);
    }
}

void ToolTip::resizeEvent(QResizeEvent *event)
{
    QStyleHintReturnMask mask;
    QStyleOption option(1);
    option.initFrom(this);
    // The mask depends on the size, so it is asked for again on each resize.
    if (style()->styleHint(QStyle::SH_ToolTip_Mask, &option, this, &mask))
        setMask(mask.region);
    if (m_d->label)
        m_d->label->move(m_d->contentArea().topLeft());
    QFrame::resizeEvent(event);
}

} // namespace Kavrin
