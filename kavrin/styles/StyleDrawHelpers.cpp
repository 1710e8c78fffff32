/*
 * Drawing and measuring helpers for a widget style: DPI scaling, pens and outlines, stretched
 * textures, pointer lights, and icons with text. Sizes are scaled through one factor, and the text
 * painter takes its widths from a small cache that belongs to the GUI thread. The light effects
 * work as a pair: a click starts an animation owned by the widget, and painting looks that
 * animation up again to read its progress. Helpers that change clip, opacity or render hints save
 * and restore the painter, but a few simple ones leave the painter changed for the caller.
 */
#include "StyleDrawHelpers.h"

#include "ClickLightAnimation.h"
#include "StyleHelper.h"
#include "kavrin/base/ScreenHelpers.h"

#include <QApplication>
#include <QColor>
#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QRadialGradient>
#include <QTextLayout>
#include <QThread>
#include <QVariantAnimation>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Kavrin {

namespace {

// An icon painted with a given pen: the family's font icons that follow the
// text colour take it, icons of their own colours stay as they are.
class PenIconEngine : public QIconEngine
{
public:
    // The icon is held by value, so the engine does not depend on the caller's QIcon staying
    // alive.
    PenIconEngine(const QIcon &icon, const QColor &pen)
        : m_icon(icon)
        , m_pen(pen)
    {
    }
    // The pen is set on the caller's painter, hence the save and restore around the nested paint.
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->save();
        painter->setPen(m_pen);
        m_icon.paint(painter, rect, Qt::AlignCenter, mode, state);
        painter->restore();
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return m_icon.actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        // The pixmap takes the size the icon really offers, which may be smaller than the one
        // asked for. An empty size gives a null pixmap, since a painter could not be opened on
        // one.
        const QSize actual = m_icon.actualSize(size, mode, state);
        if (actual.isEmpty())
            return QPixmap();
        QPixmap result(actual);
        // A new QPixmap has undefined content. Without this fill, the areas the icon leaves free
        // would show garbage.
        result.fill(Qt::transparent);
        QPainter painter(&result);
        paint(&painter, result.rect(), mode, state);
        return result;
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return m_icon.availableSizes(mode, state);
    }
    // QIcon calls this when a shared icon has to be detached, and the copy belongs to the caller.
    QIconEngine *clone() const override { return new PenIconEngine(m_icon, m_pen); }

private:
    QIcon m_icon;
    QColor m_pen;
};

} // namespace

QIcon kvr_iconInPen(const QIcon &icon, const QColor &pen)
{
    // The QIcon takes ownership of the engine and deletes it.
    return QIcon(new PenIconEngine(icon, pen));
}

namespace {

// The widths of the single-line texts painted last in one font at one
// resolution. Views repaint the same cell texts frame after frame, and
// measuring each one shaped it a second time beside the drawing.
struct TextWidths
{
    QFont font;
    int dpiX = 0;
    int dpiY = 0;
    QHash<QString, int> widths;
};

// On reaching this many texts the whole table is emptied, which bounds its memory without tracking
// which entries are old.
constexpr qsizetype MaxCachedTextWidths = 4096;

// Returns a reference to the pointer itself, so callers can create the cache and reset it through
// the same function.
TextWidths *&textWidths()
{
    static TextWidths *widths = nullptr;
    return widths;
}

// Resetting the pointer lets the next measurement build a new cache. Deleting a null pointer does
// nothing, so a second call is harmless.
void dropTextWidths()
{
    delete textWidths();
    textWidths() = nullptr;
}

// The metrics must belong to the painter's current font, because the cache is keyed by that font
// and not by the metrics.
int textWidth(const QPainter &painter, const QFontMetrics &metrics, const QString &text)
{
    const QPaintDevice *device = painter.device();
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    // The cache has no lock, so other threads measure directly. So does a painter without a
    // device, which has no resolution to compare.
    if (!device || !app || QThread::currentThread() != app->thread())
        return metrics.boundingRect(text).width();
    TextWidths *&cache = textWidths();
    if (!cache) {
        cache = new TextWidths;
        // The fonts behind a request can change; the cache must not outlive
        // the application whose fonts it holds either.
        qAddPostRoutine(dropTextWidths);
        QObject::connect(app, &QGuiApplication::fontDatabaseChanged, app, dropTextWidths);
    }
    const QFont &font = painter.font();
    const int dpiX = device->logicalDpiX();
    const int dpiY = device->logicalDpiY();
    // The table serves one font at one resolution. A change in either empties it, since the stored
    // widths would be wrong for the new combination.
    if (cache->dpiX != dpiX || cache->dpiY != dpiY || !(cache->font == font)
        || cache->widths.size() >= MaxCachedTextWidths) {
        cache->widths.clear();
        cache->font = font;
        cache->dpiX = dpiX;
        cache->dpiY = dpiY;
    }
    auto found = cache->widths.constFind(text);
    if (found == cache->widths.constEnd())
        found = cache->widths.insert(text, metrics.boundingRect(text).width());
    return *found;
}

// At 144 DPI the factor is 1.5. While DPI scaling is active it is 1.0, so sizes pass through
// unchanged.
double dpiFactor(const QWidget *widget)
{
    return kvr_isDPIScalingActive() ? 1.0 : kvr_getDPI(widget) / 96.0;
}

// Half away from zero, held inside the int range.
int roundScaled(double p)
{
    const double r = p >= 0.0 ? std::trunc(p + 0.5) : std::trunc(p - 0.5);
    // Written as a negated comparison so that NaN lands here too. Converting NaN or an
    // out-of-range double to int is undefined behaviour.
    if (!(r > double(std::numeric_limits<int>::min())))
        return std::numeric_limits<int>::min();
    if (r >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(r);
}

// QGradient accepts stop positions between 0 and 1 only, so the computed ones pass through here
// first.
double clamp01(double v)
{
    return std::clamp(v, 0.0, 1.0);
}

ClickLightAnimation *findClickLight(const QWidget *widget)
{
    return widget->findChild<ClickLightAnimation *>();
}

// Pointer position in the widget and whether the left button holds the widget down.
QPoint lightPosition(const QWidget *widget, bool *pressed)
{
    // The pointer comes in global coordinates, while the gradients and the hit test need the
    // widget's own.
    const QPoint pos = widget->mapFromGlobal(kvr_cursor(widget));
    *pressed = widget->rect().contains(pos) && kvr_getMouseButtons().testFlag(Qt::LeftButton);
    return pos;
}

} // namespace

// At 144 DPI, 3 becomes 4.5 and rounds to 5, and -3 becomes -5, so opposite offsets stay
// symmetric.
int kvr_DPIScaled(int value, const QWidget *widget)
{
    return roundScaled(double(value) * dpiFactor(widget));
}

QPoint kvr_DPIScaled(const QPoint &value, const QWidget *widget)
{
    return QPoint(kvr_DPIScaled(value.x(), widget), kvr_DPIScaled(value.y(), widget));
}

QSize kvr_DPIScaled(const QSize &value, const QWidget *widget)
{
    return QSize(kvr_DPIScaled(value.width(), widget), kvr_DPIScaled(value.height(), widget));
}

// Keeps the fraction that the integer versions round away: 3 at 144 DPI stays 4.5.
QPointF kvr_DPIScaledF(const QPointF &value, const QWidget *widget)
{
    return QPointF(value.x() * dpiFactor(widget), value.y() * dpiFactor(widget));
}

QSizeF kvr_DPIScaledF(const QSizeF &value, const QWidget *widget)
{
    return QSizeF(value.width() * dpiFactor(widget), value.height() * dpiFactor(widget));
}

// Shrinks the rectangle so that an outline drawn along it stays inside. Left and top lose half the
// width rounded down, right and bottom the half rounded up, together the whole width: a pen of 1
// takes 0 and 1, a pen of 3 takes 1 and 2.
QRect kvr_adjustRect(const QPen &pen, const QRect &rect)
{
    const int w = pen.width();
    return rect.adjusted(w / 2, w / 2, -((w + 1) / 2), -((w + 1) / 2));
}

QRectF kvr_adjustRectF(const QPen &pen, const QRectF &rect)
{
    const double h = pen.widthF() * 0.5;
    return rect.adjusted(h, h, -h, -h);
}

// Square caps and mitred joins keep the corners of outlines sharp, where QPen's default bevel join
// would cut them off.
QPen kvr_createPen(const QColor &color, double width)
{
    return QPen(QBrush(color, Qt::SolidPattern), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
}

// Draws the outline inside rect by moving it in by half the pen width. The pen has to be set
// before the call, as its width decides the inset.
void kvr_drawRect(QPainter *painter, const QRect &rect)
{
    const double h = painter->pen().widthF() * 0.5;
    painter->drawRect(QRectF(rect).adjusted(h, h, -h, -h));
}

// The pen stays set on the painter afterwards.
void kvr_paint_keyboard_focus(QPainter *painter, const QRect &rect, const QColor &color)
{
    painter->setPen(kvr_createPen(color, 3.0));
    kvr_drawRect(painter, rect);
}

// Starts from the disabled colour and adjusts it for the grounds in turn, each step taking the
// result of the one before. The order of the list can therefore matter, and an empty list returns
// the disabled colour as it is.
QColor kvr_readableDisabledText(const QPalette &palette, QPalette::ColorRole role, const QList<QColor> &grounds,
                                double ratio)
{
    const QColor enabled = palette.color(QPalette::Active, role);
    QColor text = palette.color(QPalette::Disabled, role);
    for (const QColor &ground : grounds)
        text = StyleHelper::colorStandingOut(text, ground, enabled, ratio);
    return text;
}

// Painter transformations apply to the coordinates in reverse order: the centre moves to the
// origin, the half turn follows, and then it moves back. The painter stays turned, but a second
// call with the same rect undoes the first.
void kvr_turnOver(QPainter *painter, const QRectF &rect)
{
    painter->translate(rect.center());
    painter->rotate(180);
    painter->translate(-rect.center());
}

void kvr_drawCaptionIcon(QPainter *painter, const QPixmap &pixmap, const QRect &target, const QColor &ground,
                         const QColor &ring)
{
    // The outline's colour: the first opaque pixel from the left along the middle row.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    // Stays invalid when the row has no pixel that is at least half opaque, or the pixmap is null.
    // No ring is drawn then.
    QColor edge;
    for (int x = 0; x < image.width() && !edge.isValid(); ++x) {
        const QRgb pixel = image.pixel(x, image.height() / 2);
        if (qAlpha(pixel) >= 128)
            edge = QColor::fromRgb(pixel);
    }
    if (edge.isValid() && kvr_contrastRatio(edge, ground) < 1.5) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(ring, 1));
        painter->setBrush(Qt::NoBrush);
        // The line runs 1.5 pixels outside the icon with a pen of 1, so the ring covers the band
        // from 1 to 2 pixels out and leaves a gap of one pixel.
        painter->drawRoundedRect(QRectF(target).adjusted(-1.5, -1.5, 1.5, 1.5), 2, 2);
        painter->restore();
    }
    painter->drawPixmap(target, pixmap);
}

bool kvr_titleBarClosable(Qt::WindowFlags flags)
{
    // The close hint counts on its own. Without CustomizeWindowHint a window has the default
    // buttons, so it is closable even if the hint is missing.
    return (flags & Qt::WindowCloseButtonHint) || !(flags & Qt::CustomizeWindowHint);
}

// A palette whose inactive colour differs from the active one is respected as it is. If the two
// are equal, the active colour is blended with the ground, unless the ground is invalid or fully
// transparent and there is nothing to blend with.
QColor kvr_inactiveCaptionColor(const QPalette &palette, QPalette::ColorRole role, const QColor &ground,
                                double minContrast)
{
    const QColor active = palette.color(QPalette::Active, role);
    const QColor inactive = palette.color(QPalette::Inactive, role);
    if (inactive != active || !ground.isValid() || ground.alpha() == 0)
        return inactive;
    // Halfway at most: further, a caption no longer reads as text at a glance.
    for (int step = 10; step > 0; --step) {
        // The blend factor falls from 0.5 to 0.05 in steps of 0.05, and the first mix with enough
        // contrast wins. If none reaches it, the plain active colour is returned.
        const QColor mixed(StyleHelper::blendColors(ground.rgb(), active.rgb(), step * 0.05));
        if (StyleHelper::contrastRatio(mixed, ground) >= minContrast)
            return mixed;
    }
    return active;
}

// The widget must not be null, since its style answers the query.
int kvr_getPixelMetric(int metric, const QWidget *widget)
{
    return widget->style()->pixelMetric(QStyle::PixelMetric(metric), nullptr, widget);
}

// Lays the glass picture over a solid fill of the colour, so the colour shows wherever the glass
// is translucent.
QPixmap kvr_tinted_texture(const QImage &glass, const QColor &color)
{
    QPixmap pixmap(glass.size());
    pixmap.fill(color);
    // The mask cuts away the outside of the shape, which Qt guesses from the corner colour
    // inwards. It is set before a painter is opened, because a pixmap's mask must not change while
    // it is painted on.
    pixmap.setMask(QPixmap::fromImage(glass).createHeuristicMask(true));
    {
        QPainter glassPainter(&pixmap);
        glassPainter.drawImage(0, 0, glass);
    }
    return pixmap;
}

void kvr_draw_tinted_texture(QPainter *painter, const QRect &rect, const QImage &glass, const QColor &color,
                             int left, int top, int right, int bottom)
{
    kvr_draw_pixmap_texture(painter, rect, kvr_tinted_texture(glass, color), left, top, right, bottom);
}

// Averages the middle column from top to bottom, which suits a vertical gradient. Differences
// across the width do not count, and the result is opaque.
QColor kvr_meanGroundColor(const QImage &picture)
{
    double red = 0, green = 0, blue = 0;
    const int x = picture.width() / 2;
    for (int y = 0; y < picture.height(); ++y) {
        const QColor c = picture.pixelColor(x, y);
        red += c.redF();
        green += c.greenF();
        blue += c.blueF();
    }
    // Keeps the division defined for a picture without rows, which then gives black.
    const int n = qMax(1, picture.height());
    return QColor::fromRgbF(float(red / n), float(green / n), float(blue / n));
}

// Draws the pixmap as nine pieces: the corners keep their size, the edges stretch along one
// direction and the centre along both. With a target 100 wide, margins of 10 and a pixmap 30 wide,
// the 10 pixels in the middle are stretched to 80.
void kvr_draw_pixmap_texture(QPainter *painter, const QRect &rect, const QPixmap &pixmap,
                             int left, int top, int right, int bottom)
{
    const int x = rect.x();
    const int y = rect.y();
    const int w = rect.width();
    const int h = rect.height();
    const int pw = pixmap.width();
    const int ph = pixmap.height();

    painter->save();
    // In a target smaller than the margins the unscaled corners would reach outside it.
    // Intersecting also keeps a clip the caller has set.
    painter->setClipRect(rect, Qt::IntersectClip);

    painter->drawPixmap(x, y, pixmap, 0, 0, left, top);
    painter->drawPixmap(x, y + h - bottom, pixmap, 0, ph - bottom, left, bottom);
    painter->drawPixmap(x + w - right, y, pixmap, pw - right, 0, right, top);
    painter->drawPixmap(x + w - right, y + h - bottom, pixmap, pw - right, ph - bottom, right, bottom);

    const auto piece = [&](const QRect &source, const QSize &size, const QPoint &at) {
        // A target with no room for the piece (narrower than the margins) draws nothing.
        if (source.isEmpty() || size.isEmpty())
            return;
        // The piece is cut out before scaling, so the smoothing cannot mix in pixels from the
        // neighbouring pieces.
        painter->drawPixmap(at, pixmap.copy(source).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    };
    const int midW = w - left - right;
    const int midH = h - top - bottom;
    piece(QRect(left, 0, pw - left - right, top), QSize(midW, top), QPoint(x + left, y));
    piece(QRect(0, top, left, ph - top - bottom), QSize(left, midH), QPoint(x, y + top));
    piece(QRect(pw - right, top, right, ph - top - bottom), QSize(right, midH), QPoint(x + w - right, y + top));
    piece(QRect(left, ph - bottom, pw - left - right, bottom), QSize(midW, bottom), QPoint(x + left, y + h - bottom));
    piece(QRect(left, top, pw - left - right, ph - top - bottom), QSize(midW, midH), QPoint(x + left, y + top));

    painter->restore();
}

void kvr_restartClickLight(QVariantAnimation *animation)
{
    // start() does nothing on a running animation, so without the stop a second click would not
    // rewind the ring to 0.
    animation->stop();
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    // KeepWhenStopped leaves the object alive at the end, so the next click can find and restart
    // it.
    animation->start(QAbstractAnimation::KeepWhenStopped);
}

// The first click creates the animation and the later ones restart it. Connections are made once
// at creation, because repeating them would call the slots several times per step.
void kvr_clickLight(const QWidget *widget)
{
    if (ClickLightAnimation *running = findClickLight(widget)) {
        kvr_restartClickLight(running);
        return;
    }
    // The widget owns the ring as its Qt child; it stays const for its callers.
    auto *animation = new ClickLightAnimation(const_cast<QWidget *>(widget));
    animation->setDuration(1000);
    animation->setEasingCurve(QEasingCurve::InCirc);
    // These string-based connections are resolved at run time, so renaming a slot would still
    // compile and then fail when the program runs.
    QObject::connect(animation, SIGNAL(valueChanged(QVariant)), animation, SLOT(animationChanged(QVariant)));
    QObject::connect(animation, SIGNAL(finished()), animation, SLOT(animationFinished()));
    kvr_restartClickLight(animation);
}

// Paints a glow around the pointer in the painter's pen colour, at half alpha, so the pen must be
// set first. While a click animation has a value, a ring is added that moves outwards and fades.
void kvr_paintLight(const QWidget *widget, QPainter *painter, const QRect &rect)
{
    QColor base = painter->pen().color();
    base.setAlpha(128);
    bool pressed = false;
    const QPoint pos = lightPosition(widget, &pressed);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (kvr_isColorLight(base))
        painter->setOpacity(pressed ? 0.7 : 0.5);
    else
        painter->setOpacity(pressed ? 0.5 : 0.3);

    const int d = kvr_DPIScaled(1, widget);
    // The glow reaches about as far as the longer side: a rectangle of 100 by 30 gives a radius of
    // 100.
    const int radius = 2 * std::max(rect.width() / 2, rect.height() / 2);
    QRadialGradient gradient(pos, radius, pos);

    double v = 0.0;
    if (const ClickLightAnimation *animation = findClickLight(widget))
        v = animation->currentValue().toDouble();

    gradient.setColorAt(0, base);
    // The ring is three stops around v, each fainter the further it has travelled. At v = 0.5 they
    // lie at 0.3, 0.5 and 0.7. Early on, the inner stop is clamped to 0 and replaces the base
    // colour there.
    if (v != 0.0) {
        const double a = base.alphaF();
        QColor m = base;
        m.setAlphaF(clamp01(a * (1.0 - (v - 0.2))));
        gradient.setColorAt(clamp01(v - 0.2), m);
        m.setAlphaF(clamp01((a + 0.1) * (1.0 - v)));
        gradient.setColorAt(clamp01(v), m);
        m.setAlphaF(clamp01(a * (1.0 - (v + 0.2))));
        gradient.setColorAt(clamp01(v + 0.2), m);
    }
    // Set last because a stop at the same position replaces the earlier one. Once v + 0.2 reaches
    // 1, the ring's outer stop would otherwise leave a visible edge.
    gradient.setColorAt(1, Qt::transparent);

    painter->fillRect(rect.adjusted(d, d, -d, -d), QBrush(gradient));
    painter->restore();
}

// The same pointer glow, limited to a frame along the border. The pen colour is used with its own
// alpha.
void kvr_paintLightFrame(const QWidget *widget, QPainter *painter, const QRect &rect)
{
    const QColor base = painter->pen().color();
    bool pressed = false;
    const QPoint pos = lightPosition(widget, &pressed);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setOpacity(pressed ? 0.8 : 0.5);

    const int d = kvr_DPIScaled(2, widget);
    const int radius = std::min(rect.width(), rect.height());
    QRadialGradient gradient(pos, radius, pos);
    gradient.setSpread(QGradient::PadSpread);
    gradient.setColorAt(0, base);
    gradient.setColorAt(1, Qt::transparent);

    // Subtracting the inner rectangle leaves a band 2 scaled pixels wide. If rect is too small to
    // have an inside, all of it is painted. The caller's clip is replaced and comes back with
    // restore().
    painter->setClipRegion(QRegion(rect) - QRegion(rect.adjusted(d, d, -d, -d)), Qt::ReplaceClip);
    painter->fillRect(rect, QBrush(gradient));
    painter->restore();
}

// Goes together with the text colour below: both are opaque constants, so a match looks the same
// under any palette.
QColor kvr_findMatchBackground()
{
    return QColor(0xff, 0xd5, 0x4f);
}

QColor kvr_findMatchText()
{
    return QColor(0x1a, 0x1a, 0x1a);
}

namespace {

// The matches, found in the whole text, moved onto its elided form: the
// elided part is what lies between the longest common start and end of
// the two, and the ellipsis is never marked.
QList<QTextLayout::FormatRange> matchesInElided(const QList<QTextLayout::FormatRange> &matches,
                                               const QString &text, const QString &elided)
{
    // Bounding both counts by the shorter text, and the tail by what the head left over, keeps the
    // two parts from overlapping in texts with repeated characters.
    const qsizetype most = std::min(text.size(), elided.size());
    qsizetype head = 0;
    while (head < most && text.at(head) == elided.at(head))
        ++head;
    qsizetype tail = 0;
    while (tail < most - head && text.at(text.size() - 1 - tail) == elided.at(elided.size() - 1 - tail))
        ++tail;
    // Example: "abcdefgh" elided to "abc…gh" has a head of 3 and a tail of 2, so the tail starts
    // at 6 in the text and at 4 in the elided form.
    const qsizetype tailInText = text.size() - tail;
    const qsizetype tailInElided = elided.size() - tail;
    QList<QTextLayout::FormatRange> moved;
    for (const QTextLayout::FormatRange &range : matches) {
        const qsizetype start = range.start;
        const qsizetype end = range.start + range.length;
        // A match can reach into both parts and then yields two ranges. With the example above, a
        // match from 2 to 7 becomes one character at 2 and one at 4, while a match lying wholly in
        // the elided part yields none.
        if (start < head) {
            QTextLayout::FormatRange part = range;
            part.length = int(std::min(end, head) - start);
            moved.append(part);
        }
        if (end > tailInText) {
            QTextLayout::FormatRange part = range;
            const qsizetype from = std::max(start, tailInText);
            part.start = int(tailInElided + (from - tailInText));
            part.length = int(end - from);
            moved.append(part);
        }
    }
    return moved;
}

} // namespace

// Draws the icon, then the text in the room left beside it, and returns that room. The text goes
// through the cached width, is elided if it is too wide, and uses the slower text layout only when
// there are matches to mark.
QRect kvr_paint_icon_and_text(QPainter &painter, Qt::LayoutDirection direction, const QPalette &palette,
                              const QRect &rect, const QIcon &icon, const QSize &iconSize, bool enabled,
                              Qt::Alignment iconAlignment, const QString &text, Qt::Alignment textAlignment,
                              Qt::TextElideMode elideMode, int spacing, bool *fits,
                              const QString &highlight, Qt::CaseSensitivity cs)
{
    // Set up front so that the early return for lack of room also reports that the text does not
    // fit.
    if (fits)
        *fits = false;
    QRect r = rect;

    if (!icon.isNull()) {
        const QRect iconRect = QStyle::alignedRect(direction, iconAlignment, iconSize, r);
        icon.paint(&painter, iconRect, Qt::AlignCenter, enabled ? QIcon::Normal : QIcon::Disabled, QIcon::Off);
        // The icon's width and the spacing come off the leading side, whatever iconAlignment says.
        // In a rect 100 wide, an icon of 16 with a spacing of 4 leaves 80 for the text.
        if (direction == Qt::RightToLeft)
            r.setRight(r.right() - spacing - iconSize.width());
        else
            r.setLeft(r.left() + spacing + iconSize.width());
    }
    if (r.isEmpty())
        return r;

    // The palette's selection colours are not the marker's: a match in a
    // selected row would vanish in them.
    Q_UNUSED(palette);
    QList<QTextLayout::FormatRange> matches;
    // An empty search text is found at every position without moving forward, so the loop below
    // would not end.
    if (!highlight.isEmpty()) {
        qsizetype from = 0;
        while ((from = text.indexOf(highlight, from, cs)) >= 0) {
            QTextLayout::FormatRange range;
            range.start = int(from);
            range.length = int(highlight.size());
            range.format.setBackground(kvr_findMatchBackground());
            range.format.setForeground(kvr_findMatchText());
            matches.append(range);
            // Continuing after the whole match keeps the ranges apart: "aa" in "aaaa" is marked at
            // 0 and 2, not at 1.
            from += highlight.size();
        }
    }

    QString t = text;
    const QFontMetrics metrics = painter.fontMetrics();
    // One pixel of slack: text exactly as wide as the room is elided rather
    // than drawn touching the edge.
    const int width = textWidth(painter, metrics, t) + 1;
    if (fits)
        *fits = width <= r.width();
    if (width > r.width()) {
        t = metrics.elidedText(t, elideMode, r.width());
        // The ranges were found in the full text, and their positions would mark the wrong
        // characters in the shortened one.
        matches = matchesInElided(matches, text, t);
    }
    if (t.isEmpty())
        return r;

    if (matches.isEmpty()) {
        painter.drawText(r, int(textAlignment | Qt::AlignVCenter | Qt::TextSingleLine), t);
        return r;
    }

    // Given the painter's device so that the layout measures at the resolution it is drawn with.
    QTextLayout layout(t, painter.font(), painter.device());
    QTextOption option(textAlignment | Qt::AlignVCenter);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    const int leading = metrics.leading();
    double height = 0.0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(r.width());
        height += leading;
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    // A layout knows no vertical alignment, so it is worked out here: bottom if asked for, else
    // centred. The offset is cut to whole pixels, so a height of 17 in 30 gives 6 and not 6.5.
    const double offset = option.alignment().testFlag(Qt::AlignBottom) ? r.height() - height
                                                                       : (r.height() - height) * 0.5;
    layout.draw(&painter, QPointF(r.left(), r.top() + int(offset)), matches);
    return r;
}

void kvr_set_shadecolor(QImage &image, const QColor &newColor, const QColor &oldColor)
{
    // Compares red, green and blue only and passes over fully transparent pixels. Partly
    // transparent edge pixels of the old colour match too.
    const auto matches = [&](QRgb c) {
        return qAlpha(c) != 0 && qRed(c) == oldColor.red() && qGreen(c) == oldColor.green()
            && qBlue(c) == oldColor.blue();
    };
    // Keeping each pixel's own alpha preserves smooth edges.
    const auto recoloured = [&](QRgb c) {
        return qRgba(newColor.red(), newColor.green(), newColor.blue(), qAlpha(c));
    };
    // Pixels of an indexed image are table indexes: writing a colour into one
    // would pick an unrelated entry, so the table is recoloured instead.
    if (image.colorCount() > 0) {
        QList<QRgb> table = image.colorTable();
        for (QRgb &c : table) {
            if (matches(c))
                c = recoloured(c);
        }
        image.setColorTable(table);
        return;
    }
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            const QRgb c = image.pixel(x, y);
            if (matches(c))
                image.setPixel(x, y, recoloured(c));
        }
    }
}

// Chooses the largest picture that does not exceed 10 scaled pixels by much: 96 DPI gives 10 and
// the 9x9 file, 120 DPI gives 13 and 13x13, 192 DPI gives 20 and 18x18.
QString kvr_standardPixmapSizeSuffix(const QWidget *widget)
{
    const int s = kvr_DPIScaled(QSize(10, 10), widget).width();
    if (s >= 18)
        return QStringLiteral("18x18.png");
    if (s >= 13)
        return QStringLiteral("13x13.png");
    if (s >= 11)
        return QStringLiteral("11x11.png");
    return QStringLiteral("9x9.png");
}

// Gives the stripped form of class name that the widget lookups of StyleConfig expect, or an empty
// string for a null widget.
QString kvr_widgetClassName(const QWidget *widget)
{
    if (!widget)
        return QString();
    return QString::fromLatin1(widget->metaObject()->className()).remove(QStringLiteral("Kavrin::"));
}

// className is compared with the meta-object names along the inheritance chain, so it needs its
// namespace, and subclasses match as well.
QWidget *kvr_findChildWidget(const QObject *parent, const char *className)
{
    if (!parent || !className)
        return nullptr;
    const QObjectList &children = parent->children();
    for (QObject *child : children) {
        if (child->inherits(className))
            return child->isWidgetType() ? static_cast<QWidget *>(child) : nullptr;
    }
    // Descends only after all direct children were checked, so a direct child is preferred to a
    // deeper one under an earlier sibling.
    for (QObject *child : children) {
        if (QWidget *found = kvr_findChildWidget(child, className))
            return found;
    }
    return nullptr;
}

QColor kvr_scrollBarButtonColor(const QPalette &palette)
{
    QColor col = palette.brush(QPalette::Current, QPalette::Button).color();
    const int gray = qGray(col.rgb());
    // Dark buttons are lightened more than light ones: a gray of 60 gives 20 and so 120 percent,
    // while from 180 upwards the value is 0 or negative and the minimum of 1 applies.
    const int k = (180 - gray) / 6;
    col = col.lighter(100 + std::max(1, k));
    // Takes a quarter off the saturation, so 200 becomes 150, and makes the colour opaque.
    col.setHsv(col.hue(), int(col.saturation() * 0.75), col.value(), 255);
    return col;
}

QPixmap kvr_toolButtonIconPixmap(const QIcon &icon, const QRect &rect, const QSize &iconSize,
                                 QStyle::State state, const QWidget *widget)
{
    if (icon.isNull())
        return QPixmap();
    const QSize size = rect.size().boundedTo(iconSize);
    const qreal ratio = widget ? widget->devicePixelRatio() : qApp->devicePixelRatio();
    const QIcon::State iconState = state.testFlag(QStyle::State_On) ? QIcon::On : QIcon::Off;
    // Disabled wins over hovering. The active picture is reserved for hovered buttons that raise
    // themselves, and other hovered buttons keep the normal one.
    QIcon::Mode mode = QIcon::Normal;
    if (!state.testFlag(QStyle::State_Enabled))
        mode = QIcon::Disabled;
    else if (state.testFlag(QStyle::State_MouseOver) && state.testFlag(QStyle::State_AutoRaise))
        mode = QIcon::Active;

    QPixmap p = icon.pixmap(size, ratio, mode, iconState);
    const qreal dpr = p.devicePixelRatio();
    // Pixels are converted to logical size before comparing: a pixmap 32 pixels wide at a ratio of
    // 2 counts as 16.
    const QSize logical(roundScaled(p.width() / dpr), roundScaled(p.height() / dpr));
    // QIcon may return less than was asked for, as it does not enlarge its pixmaps. The areas are
    // compared in 64 bits so that large sizes cannot overflow.
    if (qint64(logical.width()) * logical.height() < qint64(iconSize.width()) * iconSize.height())
        p = p.scaled(iconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return p;
}

} // namespace Kavrin
