#include "studio/VHPropLineEdit.h"

#include "studio/VHImagePixels.h"

#include <QBackingStore>
#include <QGlyphRun>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <QVarLengthArray>
#include <QtGui/private/qdrawhelper_p.h>
#include <QtGui/private/qfontengine_p.h>
#include <QtGui/private/qrawfont_p.h>
#include <QtGui/private/qtextengine_p.h>
#include <QtWidgets/private/qlineedit_p.h>
#include <QtWidgets/private/qwidgetlinecontrol_p.h>

#include <algorithm>
#include <cmath>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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
QImage *VHPropLineEdit::windowImage(const QPaintEvent *event, QRect *pixels) const
{
    QPoint offset;
    QPaintDevice *target = redirected(&offset);
    QBackingStore *store = window()->backingStore();
    // The paint region lies within the field: one rectangle as large covers it.
    if (!target || !store || target != store->paintDevice() || target->devType() != QInternal::Image
        || event->region().rectCount() != 1 || event->rect() != rect())
        return nullptr;
    auto *image = static_cast<QImage *>(target);
    const qreal ratio = image->devicePixelRatio();
    const int scale = qRound(ratio);
    if (scale < 1 || ratio != scale || image->depth() != 32)
        return nullptr;
    // The paint is redirected to the window's image by the field's place in
    // the window.
    *pixels = QRect(-offset * scale, size() * scale);
    return image->rect().contains(*pixels) ? image : nullptr;
}

void VHPropLineEdit::keepUnderText(const QPaintEvent *event, const UnderTextLook &look)
{
    m_underText = QImage();
    QRect from;
    const QImage *image = windowImage(event, &from);
    if (!image)
        return;
    m_underText = image->copy(from);
    m_underText.setDevicePixelRatio(image->devicePixelRatio());
    m_underTextLook = look;
}

void VHPropLineEdit::keepScroll(const ValuePaint &paint)
{
    // The cursor's width QLineEdit's paint sets there matters only to a
    // focused edit, which QLineEdit paints.
    QLineEditPrivate *d = QLineEditPrivate::get(this);
    d->vscroll = paint.top;
    d->hscroll = 0;
}

// The engine's blend_pixel, in its integer steps, four pixels at a time where
// the processor has the lanes for it: the same pixels either way. Flattened:
// a call for each pixel would cost as much as the blend.
[[gnu::flatten]] void VHPropLineEdit::blendGlyphRow(quint32 *to, const quint32 *source, int count)
{
#ifdef __SSE2__
    // blend_pixel's special cases fall out of the general one: a source
    // alpha of 255 scales the pixel under it to 0, a source of 0 keeps it.
    const __m128i ones = _mm_set1_epi32(-1);
    const __m128i evenChannels = _mm_set1_epi32(0x00ff00ff);
    const __m128i rounding = _mm_set1_epi16(0x80);
    const auto scale = [&rounding](__m128i channels, __m128i by) {
        // BYTE_MUL on one channel per 16-bit lane, which holds it whole.
        const __m128i t = _mm_mullo_epi16(channels, by);
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), rounding), 8);
    };
    for (; count >= 4; count -= 4, to += 4, source += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i *>(source));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i *>(to));
        __m128i inverse = _mm_srli_epi32(_mm_xor_si128(s, ones), 24);
        inverse = _mm_or_si128(inverse, _mm_slli_epi32(inverse, 16));
        const __m128i under = _mm_or_si128(scale(_mm_and_si128(d, evenChannels), inverse),
                                           _mm_slli_epi16(scale(_mm_srli_epi16(d, 8), inverse), 8));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(to), _mm_add_epi32(s, under));
    }
#endif
    for (; count > 0; --count, ++to, ++source)
        blend_pixel(*to, *source);
}

VHPropLineEdit::GlyphMask &VHPropLineEdit::glyphMask(const GlyphKey &key)
{
    const auto found = m_masks.find(key);
    if (found != m_masks.end())
        return found->second;
    // Drawn alone in opaque white over nothing, the glyph leaves the
    // engine's coverage of each pixel as its alpha.
    const QRectF bounds = m_maskFont.boundingRect(key.glyph);
    const int pad = 4;
    const QPoint origin(pad - qFloor(bounds.left()), pad - qFloor(bounds.top()));
    QImage canvas(qCeil(bounds.width()) + 2 * pad + 2, qCeil(bounds.height()) + 2 * pad + 2,
                  QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        painter.setPen(Qt::white);
        QGlyphRun run;
        run.setRawFont(m_maskFont);
        run.setGlyphIndexes({key.glyph});
        run.setPositions({QPointF()});
        painter.drawGlyphRun(QPointF(origin) + QPointF(key.fractionX / 64.0, key.fractionY / 64.0), run);
    }
    const int canvasWidth = canvas.width();
    int left = canvasWidth;
    int right = -1;
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < canvas.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(canvas.constScanLine(y));
        for (int x = 0; x < canvasWidth; ++x) {
            if (qAlpha(line[x])) {
                left = qMin(left, x);
                right = qMax(right, x);
                top = top < 0 ? y : top;
                bottom = y;
            }
        }
    }
    const QRect covered = right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
    GlyphMask mask;
    // Coverage at the canvas's edge may go on beyond it.
    mask.valid = covered.isEmpty() || canvas.rect().adjusted(1, 1, -1, -1).contains(covered);
    if (mask.valid && !covered.isEmpty()) {
        mask.offset = covered.topLeft() - origin;
        // Rows in whole spans of four: the blend then has no pixels left
        // over, and a coverage of 0 keeps the pixel under it as it is.
        mask.width = (covered.width() + 3) / 4 * 4;
        mask.height = covered.height();
        mask.coverage.fill(0, qsizetype(mask.width) * mask.height);
        for (int y = 0; y < mask.height; ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(canvas.constScanLine(covered.top() + y)) + left;
            char *to = mask.coverage.data() + qsizetype(y) * mask.width;
            for (int x = 0; x < covered.width(); ++x)
                to[x] = char(qAlpha(line[x]));
        }
    }
    return m_masks.emplace(key, std::move(mask)).first->second;
}

bool VHPropLineEdit::paintValueIntoWindow(const QPaintEvent *event, const ValuePaint &paint)
{
    QRect at;
    QImage *image = windowImage(event, &at);
    if (!image)
        return false;
    const QImage::Format format = image->format();
    if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied)
        || m_underText.format() != format || image->devicePixelRatio() != 1.0 || m_underText.size() != size())
        return false;
    // The pen as the engine blends it: premultiplied, and opaque here, where
    // a glyph's full coverage takes the pen's colour as it is.
    const quint32 pen = qPremultiply(palette().text().color().rgba64()).toArgb32();
    if (qAlpha(pen) != 255)
        return false;

    // The glyphs as the line edit's layout shaped them: one line, one item
    // of one font's grayscale glyphs.
    const QTextEngine *text = QLineEditPrivate::get(this)->control->textLayout()->engine();
    if (!text->layoutData || text->layoutData->items.size() != 1 || text->lines.size() != 1)
        return false;
    const QScriptItem &item = text->layoutData->items.at(0);
    const QGlyphLayout glyphs = text->shapedGlyphs(&item);
    QFontEngine *engine = text->fontEngine(item);
    if (!engine || glyphs.numGlyphs < 1)
        return false;
    // A glyph of a fallback font carries its font's number in its top byte.
    if (engine->type() == QFontEngine::Multi)
        engine = static_cast<QFontEngineMulti *>(engine)->engine(0);
    // One coverage per pixel, blended as it is; subpixel, monochrome and
    // gamma-corrected glyphs go the engine's own way.
    if (!engine || engine->glyphFormat != QFontEngine::Format_A8 || engine->expectsGammaCorrectedBlending())
        return false;
    struct Placed
    {
        const GlyphMask *mask;
        QPoint at;
    };
    // Numbers need a dozen masks; anything else shown stays bounded. Masks go
    // only here, before any is placed.
    if (engine != QRawFontPrivate::get(m_maskFont)->fontEngine || m_masks.size() + glyphs.numGlyphs > 256) {
        m_masks.clear();
        // The raw font holds the engine, so the pointer compared stays its.
        m_maskFont = QRawFont();
        QRawFontPrivate::get(m_maskFont)->setFontEngine(engine);
    }
    QVarLengthArray<Placed, 16> placed;
    const QScriptLine &line = text->lines.at(0);
    QFixed x = line.x;
    const QFixed baseline = line.y + line.base();
    for (int i = 0; i < glyphs.numGlyphs; ++i) {
        if ((glyphs.glyphs[i] & 0xff000000) || glyphs.justifications[i].nKashidas)
            return false;
        if (!glyphs.attributes[i].dontPrint) {
            const QFixed gx = QFixed(paint.textAt.x()) + x + glyphs.offsets[i].x;
            const QFixed gy = QFixed(paint.textAt.y()) + baseline + glyphs.offsets[i].y;
            const QPoint whole(gx.floor().toInt(), gy.floor().toInt());
            const GlyphKey key{glyphs.glyphs[i], (gx - gx.floor()).value(), (gy - gy.floor()).value()};
            GlyphMask &mask = glyphMask(key);
            if (!mask.valid)
                return false;
            if (mask.sourcePen != pen || mask.source.size() != mask.coverage.size()) {
                // A coverage of 255 gives the pen itself, 0 nothing.
                mask.sourcePen = pen;
                mask.source.resize(mask.coverage.size());
                for (qsizetype n = 0; n < mask.coverage.size(); ++n)
                    mask.source[n] = BYTE_MUL(pen, uchar(mask.coverage.at(n)));
            }
            if (mask.width > 0)
                placed.append({&mask, whole + mask.offset});
        }
        x += glyphs.effectiveAdvance(i);
    }

    uchar *bits = image->bits();
    const qsizetype stride = image->bytesPerLine();
    const auto pixels = [&](int px, int py) {
        return reinterpret_cast<quint32 *>(bits + (at.y() + py) * stride) + at.x() + px;
    };
    copyImagePixels(*image, at.topLeft(), m_underText, m_underText.rect());
    const QRect clip = paint.contents & rect();
    for (const Placed &glyph : placed) {
        const QRect drawn = QRect(glyph.at, QSize(glyph.mask->width, glyph.mask->height)) & clip;
        for (int y = drawn.top(); y <= drawn.bottom(); ++y) {
            const quint32 *source = glyph.mask->source.constData() + (y - glyph.at.y()) * glyph.mask->width
                                    + (drawn.left() - glyph.at.x());
            blendGlyphRow(pixels(drawn.left(), y), source, drawn.width());
        }
    }
    keepScroll(paint);
    return true;
}

void VHPropLineEdit::paintEvent(QPaintEvent *event)
{
    const bool alone = m_paintAlone;
    endPaintAlone();
    ValuePaint paint;
    const bool itself = prepareValuePaint(&paint);
    const UnderTextLook look = alone && itself ? underTextLook(*paint.panel) : UnderTextLook();
    const bool underTextKept =
        alone && itself && !m_underText.isNull() && look == m_underTextLook && m_backdrop->hasBackdrop(this);
    if (underTextKept && paintValueIntoWindow(event, paint))
        return;
    QPainter painter(this);
    bool panelDrawn = false;
    if (alone) {
        if (underTextKept) {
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
    keepScroll(paint);
    painter.setPen(palette().text().color());
    QLineEditPrivate::get(this)->control->draw(&painter, paint.textAt, paint.contents, QWidgetLineControl::DrawText);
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
    m_masks.clear();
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
