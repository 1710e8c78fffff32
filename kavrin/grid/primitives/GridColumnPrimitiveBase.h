#pragma once

#include "kavrin/grid/graphics/Effects.h"
#include "kavrin/grid/graphics/GraphicPrimitive.h"

#include <QImage>
#include <QPalette>
#include <QStyle>
#include <QStyleOption>

class QStyle;

namespace Kavrin {

// A header section painted through the style in two layers: a background that
// cross-fades when its hover, pressed, checked or sort state changes, and a
// foreground with icon and text on top. The background is rendered once and
// kept until something it depends on changes, so that repainting an unchanged
// header (every scroll frame) costs only its label.
class GridColumnPrimitiveBase : public GraphicPrimitive
{
public:
    // How long a header fades from its old background to the new one.
    static constexpr int TransitionDuration = 150;

    explicit GridColumnPrimitiveBase(GraphicPrimitive *parent);
    ~GridColumnPrimitiveBase() override;

    virtual void initStyleOption(QStyleOptionHeader &option) const = 0;
    // Draws the section background with the control's style.
    virtual void paintBackground(QPainter *painter, const QStyleOptionHeader &option);
    virtual void paintForeground(QPainter *painter, const QStyleOptionHeader &option) = 0;

    void paintEvent(QPainter &painter) override;

    // The option and the background of the last paint.
    EffectSettings &effectSettings() { return m_settings; }
    const EffectSettings &effectSettings() const { return m_settings; }
    // How many times the background was rendered (not taken from the cache).
    int backgroundRenderCount() const { return m_backgroundRenders; }
    // How far the last paint had faded from the previous background to the
    // current one: 0 as a fade starts, 1.0 once it is over or when none runs.
    double fadeProgress() const { return m_fadeProgress; }

protected:
    // Beyond the option, what the background depends on: the zoom of its
    // view and a colour the section is filled with.
    virtual double backgroundZoom() const;
    virtual QColor backgroundFill() const;

private:
    // Everything the cached background depends on.
    struct BackgroundKey
    {
        const QStyle *style = nullptr;
        QStyle::State state;
        QStyleOptionHeader::SortIndicator sortIndicator = QStyleOptionHeader::None;
        QStyleOptionHeader::SectionPosition position = QStyleOptionHeader::OnlyOneSection;
        QStyleOptionHeader::SelectedPosition selectedPosition = QStyleOptionHeader::NotAdjacent;
        Qt::Orientation orientation = Qt::Horizontal;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        QSize size;
        qreal devicePixelRatio = 0;
        QPalette palette;
        double zoom = 1.0;
        QColor fill;
        bool matches(const BackgroundKey &other) const;
    };

    Q_DISABLE_COPY_MOVE(GridColumnPrimitiveBase)
    EffectSettings m_settings;
    BackgroundKey m_key;
    bool m_hasBackground = false;
    int m_backgroundRenders = 0;
    double m_fadeProgress = 1.0;
};

} // namespace Kavrin
