/*
 * Paints a header as a cached background picture with a foreground drawn afresh on top. paintEvent
 * takes the current look from initStyleOption, compares it with the last one to start or drop a
 * fade, and calls paintBackground only when the cache key differs. The last option and picture are
 * shared between paints, so the fade must take the old picture before the new one replaces it.
 */
#include "kavrin/grid/primitives/GridColumnPrimitiveBase.h"

#include "kavrin/grid/graphics/GraphicControl.h"

#include <QPaintDevice>
#include <QPainter>
#include <QStyle>

#include <cmath>

namespace Kavrin {

// The palette comes last because it costs most to compare. Equal cache keys settle it quickly;
// palettes built separately with the same colours have different keys and need the full
// comparison.
bool GridColumnPrimitiveBase::BackgroundKey::matches(const BackgroundKey &other) const
{
    return style == other.style && state == other.state && sortIndicator == other.sortIndicator
        && position == other.position && selectedPosition == other.selectedPosition
        && orientation == other.orientation && direction == other.direction && size == other.size
        && devicePixelRatio == other.devicePixelRatio && zoom == other.zoom && fill == other.fill
        && (palette.cacheKey() == other.palette.cacheKey() || palette == other.palette);
}

GridColumnPrimitiveBase::GridColumnPrimitiveBase(GraphicPrimitive *parent)
    : GraphicPrimitive(parent)
{
}

GridColumnPrimitiveBase::~GridColumnPrimitiveBase() = default;

void GridColumnPrimitiveBase::paintBackground(QPainter *painter, const QStyleOptionHeader &option)
{
    QWidget *widget = control()->parentWidget();
    painter->save();
    control()->style()->drawControl(QStyle::CE_HeaderSection, &option, painter, widget);
    painter->restore();
}

// Whatever paintBackground uses beyond the style option must enter the key, through this or
// backgroundFill.
double GridColumnPrimitiveBase::backgroundZoom() const
{
    return 1.0;
}

QColor GridColumnPrimitiveBase::backgroundFill() const
{
    return Qt::transparent;
}

void GridColumnPrimitiveBase::paintEvent(QPainter &painter)
{
    QStyleOptionHeader option;
    initStyleOption(option);
    const QRect target = boundedRect();

    const QStyleOptionHeader &previous = m_settings.option();
    const QStyle::State changed = previous.state ^ option.state;
    Effects *engine = effects();
    EffectAbstract *effect = engine ? engine->smoothEffect(this) : nullptr;
    if (changed & (QStyle::State_Enabled | QStyle::State_Active)) {
        // A disabled or inactive view switches at once.
        if (effect)
            engine->removeSmoothEffect(effect);
        effect = nullptr;
    } else if (m_hasBackground && engine
               && (previous.sortIndicator != option.sortIndicator
                   || (changed & (QStyle::State_Sunken | QStyle::State_On | QStyle::State_MouseOver)))) {
        if (!effect) {
            auto *smooth = new SmoothEffect(this);
            smooth->start(TransitionDuration);
            engine->addSmoothEffect(smooth);
            smooth->setImage(m_settings.image());
            effect = smooth;
        }
    }
    m_settings.setOption(option);

    BackgroundKey key;
    key.style = control()->style();
    key.state = option.state;
    key.sortIndicator = option.sortIndicator;
    key.position = option.position;
    key.selectedPosition = option.selectedPosition;
    key.orientation = option.orientation;
    key.direction = option.direction;
    key.size = target.size();
    key.devicePixelRatio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    key.palette = option.palette;
    key.zoom = backgroundZoom();
    key.fill = backgroundFill();
    if (!m_hasBackground || !key.matches(m_key)) {
        const qreal ratio = key.devicePixelRatio;
        QImage image(int(std::lround(target.width() * ratio)), int(std::lround(target.height() * ratio)),
                     QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        // An empty header gives a null image, which cannot be painted on. The key is stored all
        // the same, so it is not tried again until something changes.
        if (!image.isNull()) {
            QPainter background(&image);
            background.setFont(painter.font());
            paintBackground(&background, option);
        }
        m_settings.setImage(image);
        m_key = key;
        m_hasBackground = true;
        ++m_backgroundRenders;
    }

    const double opacity = painter.opacity();
    m_fadeProgress = 1.0;
    // The cast relies on smoothEffect returning only SmoothEffect objects for this primitive.
    if (auto *smooth = static_cast<SmoothEffect *>(effect)) {
        m_fadeProgress = smooth->progress();
        // The old look only while the fade runs: where the new look is
        // transparent it would show on until the next tick ends the effect.
        const QImage &old = smooth->image();
        if (m_fadeProgress < 1.0 && !old.isNull())
            painter.drawImage(target, old);
        // Scales the painter's own opacity: 0.5 at progress 0.4 gives 0.2. It is reset before the
        // foreground, so the caption does not fade.
        painter.setOpacity(opacity * m_fadeProgress);
    }
    painter.drawImage(target, m_settings.image());
    painter.setOpacity(opacity);

    paintForeground(&painter, option);
}

} // namespace Kavrin
