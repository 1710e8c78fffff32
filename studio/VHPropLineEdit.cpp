#include "studio/VHPropLineEdit.h"

#include <QBackingStore>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <QtGui/private/qtextengine_p.h>
#include <QtWidgets/private/qlineedit_p.h>
#include <QtWidgets/private/qwidgetlinecontrol_p.h>

#include <algorithm>
#include <cmath>

VHPropLineEdit::VHPropLineEdit()
{
    setReadOnly(true);
}

VHPropLineEdit::~VHPropLineEdit() = default;

const QString &VHPropLineEdit::numberGlyphs()
{
    static const QString glyphs = QStringLiteral("0123456789-.");
    return glyphs;
}

QString VHPropLineEdit::numberText(double value)
{
    double whole = 0.0;
    if (!std::isnan(value) && std::modf(value, &whole) == 0.0)
        return QString::number(value, 'f', 0);
    return QString::number(value, 'f', 2);
}

void VHPropLineEdit::showText(const QString &text)
{
    setReadOnly(true);
    if (this->text() == text)
        return;
    // Opaque for one paint: the repaint then leaves the widgets beneath alone.
    if (!m_paintAlone && m_backdrop && isVisible() && !testAttribute(Qt::WA_OpaquePaintEvent)
        && m_backdrop->hasBackdrop(this)) {
        m_paintAlone = true;
        setAttribute(Qt::WA_OpaquePaintEvent, true);
    }
    setText(text);
}

void VHPropLineEdit::setBackdrop(const VHFieldBackdrop *backdrop)
{
    endPaintAlone();
    m_backdrop = backdrop;
}

void VHPropLineEdit::backdropChanged()
{
    if (!m_paintAlone)
        return;
    endPaintAlone();
    update();
}

void VHPropLineEdit::endPaintAlone()
{
    if (!m_paintAlone)
        return;
    m_paintAlone = false;
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void VHPropLineEdit::mousePressEvent(QMouseEvent *event)
{
    setReadOnly(false);
    QLineEdit::mousePressEvent(event);
}

void VHPropLineEdit::focusInEvent(QFocusEvent *event)
{
    setReadOnly(false);
    QLineEdit::focusInEvent(event);
}

void VHPropLineEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    setReadOnly(true);
}

bool VHPropLineEdit::paintsValueItself() const
{
    ValuePaint paint;
    return prepareValuePaint(&paint);
}

VHPropLineEdit::FrameKey VHPropLineEdit::frameKey() const
{
    // What QLineEdit::initStyleOption and the style read of the widget.
    const QWidget *top = window();
    FrameKey key;
    key.rect = contentsRect();
    const QPalette &colors = palette();
    key.palette = colors.cacheKey();
    key.group = colors.currentColorGroup();
    key.font = font();
    key.style = style();
    key.parent = parentWidget();
    key.state = int(isEnabled()) | int(hasFocus()) << 1 | int(top->testAttribute(Qt::WA_KeyboardFocusChange)) << 2
                | int(underMouse()) << 3 | int(top->isActiveWindow()) << 4 | int(isWindow()) << 5
                | int(isReadOnly()) << 6 | int(hasFrame()) << 7;
    return key;
}

const VHPropLineEdit::FrameCache &VHPropLineEdit::frameCache() const
{
    FrameKey key = frameKey();
    if (m_frame.valid && m_frame.key == key)
        return m_frame;
    m_frame.key = std::move(key);
    m_frame.panel = QStyleOptionFrame();
    initStyleOption(&m_frame.panel);
    m_frame.contents = style()->subElementRect(QStyle::SE_LineEditContents, &m_frame.panel, this);
    const QFontMetrics metrics = fontMetrics();
    m_frame.fontHeight = metrics.height();
    m_frame.fontAscent = metrics.ascent();
    // The glyphs' heights only add up to the extent of all of them, so all of
    // a number's glyphs within the font's height put every number within it.
    QTextLayout digits(numberGlyphs(), font());
    digits.beginLayout();
    digits.createLine();
    digits.endLayout();
    m_frame.numbersWithinHeight =
        qRound(digits.engine()->boundingBox(0, int(numberGlyphs().size())).height) <= m_frame.fontHeight;
    m_frame.valid = true;
    return m_frame;
}

// Where QLineEdit::paintEvent would draw the text, for the cases where that
// is plain; false for everything else, which QLineEdit paints itself.
bool VHPropLineEdit::prepareValuePaint(ValuePaint *paint) const
{
    // QLineEdit keeps its text and scroll state in its private part.
    const QLineEditPrivate *d = QLineEditPrivate::get(const_cast<VHPropLineEdit *>(this));
    const QWidgetLineControl *control = d->control;
    if (!control || !isReadOnly() || hasFocus() || echoMode() != Normal || control->hasSelectedText()
        || !control->preeditAreaText().isEmpty() || !inputMask().isEmpty()
        || layoutDirection() != Qt::LeftToRight || control->layoutDirection() != Qt::LeftToRight
        || d->hasSideWidgets() || !textMargins().isNull() || testAttribute(Qt::WA_StyleSheet))
        return false;
    const QString text = control->text();
    if (text.isEmpty())
        return false;
    const Qt::Alignment aligned = QStyle::visualAlignment(Qt::LeftToRight, QFlag(d->alignment));
    if ((aligned & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute) != Qt::AlignLeft
        || (aligned & (Qt::AlignTop | Qt::AlignBottom)))
        return false;
    const FrameCache &frame = frameCache();
    paint->panel = &frame.panel;
    paint->contents = frame.contents;
    const QRect &r = paint->contents;
    int height = frame.fontHeight;
    const auto numberGlyph = [](QChar c) { return numberGlyphs().contains(c); };
    if (!frame.numbersWithinHeight || !std::all_of(text.begin(), text.end(), numberGlyph)) {
        // The height of the text's glyphs, from the shaping the line edit
        // has already done rather than shaping the text again.
        const QTextEngine *engine = control->textLayout()->engine();
        height = qMax(qRound(engine->boundingBox(0, int(text.size())).height), height);
    }
    // QLineEdit's text margins: 2 pixels on either side.
    const int margin = 2;
    paint->top = r.y() + (r.height() - height + 1) / 2;
    if (qRound(control->naturalTextWidth()) + 1 > r.width() - 2 * margin)
        return false; // scrolled to the cursor
    paint->textAt = QPoint(r.x() + margin, paint->top - (control->ascent() - frame.fontAscent));
    return true;
}

VHPropLineEdit::UnderTextLook VHPropLineEdit::underTextLook(const QStyleOptionFrame &panel) const
{
    UnderTextLook look;
    look.rect = panel.rect;
    look.state = panel.state;
    look.direction = panel.direction;
    look.palette = panel.palette.cacheKey();
    look.group = panel.palette.currentColorGroup();
    look.lineWidth = panel.lineWidth;
    look.midLineWidth = panel.midLineWidth;
    look.features = int(panel.features);
    look.frameShape = int(panel.frameShape);
    look.style = style();
    look.ratio = devicePixelRatio();
    look.backdrop = m_backdrop ? m_backdrop->serial() : 0;
    return look;
}

// The field's pixels as just painted into the window's backing store, when
// the paint covered all of them.
void VHPropLineEdit::keepUnderText(const QPaintEvent *event, const UnderTextLook &look)
{
    m_underText = QImage();
    QPoint offset;
    const QPaintDevice *target = redirected(&offset);
    QBackingStore *store = window()->backingStore();
    if (!target || !store || target != store->paintDevice() || target->devType() != QInternal::Image
        || !(QRegion(rect()) - event->region()).isEmpty())
        return;
    const auto *image = static_cast<const QImage *>(target);
    const qreal ratio = image->devicePixelRatio();
    const int scale = qRound(ratio);
    if (scale < 1 || ratio != scale || image->depth() != 32)
        return;
    const QRect from(mapTo(window(), QPoint(0, 0)) * scale, size() * scale);
    if (!image->rect().contains(from))
        return;
    m_underText = image->copy(from);
    m_underText.setDevicePixelRatio(scale);
    m_underTextLook = look;
}

void VHPropLineEdit::paintEvent(QPaintEvent *event)
{
    const bool alone = m_paintAlone;
    endPaintAlone();
    ValuePaint paint;
    const bool itself = prepareValuePaint(&paint);
    QPainter painter(this);
    bool panelDrawn = false;
    if (alone) {
        const UnderTextLook look = itself ? underTextLook(*paint.panel) : UnderTextLook();
        if (itself && !m_underText.isNull() && look == m_underTextLook && m_backdrop->hasBackdrop(this)) {
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(QPoint(0, 0), m_underText);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            panelDrawn = true;
        } else if (m_backdrop->paintBackdrop(&painter, this)) {
            if (itself) {
                style()->drawPrimitive(QStyle::PE_PanelLineEdit, paint.panel, &painter, this);
                keepUnderText(event, look);
                panelDrawn = true;
            }
        } else {
            // The copy went stale since the value came: what lies beneath is
            // painted anew on the next round.
            QMetaObject::invokeMethod(this, qOverload<>(&QWidget::update), Qt::QueuedConnection);
        }
    }
    if (!itself) {
        painter.end();
        QLineEdit::paintEvent(event);
        return;
    }
    if (!panelDrawn)
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, paint.panel, &painter, this);
    painter.setClipRect(paint.contents);
    // The scroll state QLineEdit's own paint leaves, which its mouse and
    // cursor handling read. The cursor's width it sets there matters only to
    // a focused edit, which QLineEdit paints.
    QLineEditPrivate *d = QLineEditPrivate::get(this);
    d->vscroll = paint.top;
    d->hscroll = 0;
    painter.setPen(palette().text().color());
    d->control->draw(&painter, paint.textAt, paint.contents, QWidgetLineControl::DrawText);
}

void VHPropLineEdit::hideEvent(QHideEvent *event)
{
    endPaintAlone();
    QLineEdit::hideEvent(event);
}

void VHPropLineEdit::changeEvent(QEvent *event)
{
    // Style, palette, font, enabled state, window activation: any of them
    // may change the frame's look.
    m_underText = QImage();
    m_frame.valid = false;
    QLineEdit::changeEvent(event);
}

void VHPropLineEdit::resizeEvent(QResizeEvent *event)
{
    m_underText = QImage();
    QLineEdit::resizeEvent(event);
}

void VHPropLineEdit::moveEvent(QMoveEvent *event)
{
    m_underText = QImage();
    QLineEdit::moveEvent(event);
}
