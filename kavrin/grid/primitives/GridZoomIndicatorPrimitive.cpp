#include "kavrin/grid/primitives/GridZoomIndicatorPrimitive.h"

#include "kavrin/base/ColorHelpers.h"
#include "kavrin/grid/graphics/Effects.h"
#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/graphics/ScrollableGraphicPrimitive.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextOption>

#include <cmath>

namespace Kavrin {

namespace {

constexpr int FadeDuration = 300;
// Bold text of 14 points, at 96 DPI, is large: it reads at 3:1.
constexpr int LargeBoldPixels = 19;

} // namespace

GridZoomIndicatorPrimitive::GridZoomIndicatorPrimitive(GraphicPrimitive *parent, GridViewBase *view)
    : GraphicPrimitive(parent)
    , m_view(view)
{
    ScrollableGraphicPrimitive::setFixedGPX(this, true);
    ScrollableGraphicPrimitive::setFixedGPY(this, true);
}

GridZoomIndicatorPrimitive::~GridZoomIndicatorPrimitive() = default;

QFont GridZoomIndicatorPrimitive::font() const
{
    QFont result = control() ? control()->font() : QFont();
    result.setWeight(QFont::Bold);
    const QSize area = parentGP() ? parentGP()->size() : size();
    result.setPixelSize(qBound(10, qMin(area.width(), area.height()) / 4, 100));
    return result;
}

void GridZoomIndicatorPrimitive::showIndicator()
{
    const QSize area = parentGP() ? parentGP()->size() : QSize();
    QRect r = QFontMetrics(font()).boundingRect(QStringLiteral("000%"));
    r.moveTo(area.width() / 2 - r.width() / 2, area.height() / 2 - r.height() / 2);
    // Larger than its parent: the left or top edge stays at 0, the others where they were.
    if (r.left() < 0)
        r.setLeft(0);
    if (r.top() < 0)
        r.setTop(0);
    setRect(r);
    setOpacity(1.0);
    m_active = true;
    setVisibility(true);
    raise();
    update();
}

void GridZoomIndicatorPrimitive::paintEvent(QPainter &painter)
{
    Effects *engine = effects();
    if (!engine)
        return;
    auto *effect = static_cast<SmoothEffect *>(engine->smoothEffect(this));
    if (m_active) {
        if (!effect) {
            effect = new SmoothEffect(this);
            engine->addSmoothEffect(effect);
        }
        // Starting empties the picture: the new value is drawn into it below.
        effect->start(FadeDuration);
    }
    if (!effect) {
        setVisibility(false);
        return;
    }
    if (effect->size() != size()) {
        effect->setSize(size());
        QImage &picture = effect->image();
        QPainter p(&picture);
        p.translate(-rect().topLeft());
        p.setFont(font());
        // Grey over the rows, lightened over dark ones until it reads: large
        // bold figures at 3:1, a small grid's smaller ones as body text.
        const QColor ground = control() ? control()->palette().color(QPalette::Base) : QColor(Qt::white);
        const double needed = p.font().pixelSize() >= LargeBoldPixels ? 3.0 : 4.5;
        p.setPen(kvr_colorWithContrast(Qt::darkGray, ground, needed));
        const double zoom = m_view && m_view->options() ? m_view->options()->zoomFactor() : 1.0;
        const QString text = QStringLiteral("%1%").arg(std::lround(zoom * 100.0));
        p.drawText(QRectF(rect()), text, QTextOption());
        m_active = false;
    }
    effect->paint(painter);
}

} // namespace Kavrin
