#include "studio/VHMagnifierTool.h"

#include "kavrin/base/ScreenHelpers.h"
#include "kavrin/styles/StyleHelper.h"

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include <algorithm>

namespace {

constexpr int LensRadius = 50;
constexpr int SourceHalf = 16; // the 33 x 33 native pixels shown in the lens
constexpr int CrossHalf = 15;
constexpr int RingWidth = 2;
// The readout's corner nearest the lens, diagonally off its centre: far
// enough that the plate clears the ring in whichever quadrant it sits.
constexpr int ReadoutGap = 40;
constexpr int PlatePadding = 5;
// The plate is dark and its text light on any sampled colour; neither is the
// ring's pure white.
const QColor PlateColor(0x20, 0x20, 0x20);
const QColor PlateEdge(0x80, 0x80, 0x80);
const QColor PlateText(0xf2, 0xf2, 0xf2);
const QColor OffScreen(0x70, 0x70, 0x70);
const QColor OffScreenHatch(0x90, 0x90, 0x90);

} // namespace

VHMagnifierTool::VHMagnifierTool(QWidget *parent)
    : QWidget(parent)
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setWindowState(Qt::WindowFullScreen);
    setAttribute(Qt::WA_MouseTracking);
    setCursor(Qt::BlankCursor);
}

VHMagnifierTool::~VHMagnifierTool() = default;

void VHMagnifierTool::start()
{
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        pixmap = screen->grabWindow(0);
        image = pixmap.toImage();
        // Some window managers keep a tool window out of the full screen
        // state; the screen's own geometry covers it all the same.
        setGeometry(screen->geometry());
    }
    showFullScreen();
    // The tool covers the primary screen, whose origin need not be the desktop's.
    point = mapFromGlobal(QCursor::pos());
    grabKeyboard();
}

QPoint VHMagnifierTool::lensCenter() const
{
    // Near an edge the lens moves inwards, so the whole circle stays on the
    // screen; it still shows the pixels around the pointer.
    const int reach = LensRadius + RingWidth;
    if (width() < 2 * reach || height() < 2 * reach)
        return point;
    return QPoint(std::clamp(point.x(), reach, width() - 1 - reach),
                  std::clamp(point.y(), reach, height() - 1 - reach));
}

QPoint VHMagnifierTool::imagePoint() const
{
    const QPoint native = Kavrin::kvr_toNativeDPI(point, this, false);
    if (image.isNull())
        return native;
    // The pointer may leave the screenshot (a grab smaller than the tool, a
    // move past the edge); the nearest pixel is the one under it.
    return QPoint(std::clamp(native.x(), 0, image.width() - 1), std::clamp(native.y(), 0, image.height() - 1));
}

void VHMagnifierTool::mousePressEvent(QMouseEvent *event)
{
    releaseKeyboard();
    close();
    event->accept();
    // Without a screenshot there is no colour; an invalid one would be stored
    // by whoever listens.
    if (image.isNull())
        return;
    Q_EMIT colorPicked(image.pixelColor(imagePoint()));
}

void VHMagnifierTool::mouseMoveEvent(QMouseEvent *event)
{
    point = event->position().toPoint();
    update();
}

void VHMagnifierTool::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape) {
        event->ignore();
        return;
    }
    releaseKeyboard();
    close();
}

void VHMagnifierTool::paintReadout(QPainter &painter, const QPoint &center, const QColor &color) const
{
    QFont font(QStringLiteral("Monospace"));
    font.setPointSize(12);
    font.setWeight(QFont::Bold);
    font.setItalic(false);
    const QString text = color.name().toUpper();
    const QFontMetrics metrics(font);
    const int swatch = metrics.height();
    const QSize size(PlatePadding * 3 + swatch + metrics.horizontalAdvance(text), PlatePadding * 2 + swatch);

    // Below right of the lens; where that would leave the screen, the plate
    // goes to the lens's other side on that axis.
    const QRect area = rect().adjusted(RingWidth, RingWidth, -RingWidth, -RingWidth);
    QRect plate(center + QPoint(ReadoutGap, ReadoutGap), size);
    if (plate.right() > area.right())
        plate.moveRight(center.x() - ReadoutGap);
    if (plate.bottom() > area.bottom())
        plate.moveBottom(center.y() - ReadoutGap);

    painter.save();
    painter.setPen(QPen(PlateEdge, 1));
    painter.setBrush(PlateColor);
    painter.drawRoundedRect(QRectF(plate).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    const QRect chip(plate.left() + PlatePadding, plate.top() + PlatePadding, swatch, swatch);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(chip, color);
    painter.setPen(PlateEdge);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(chip.adjusted(0, 0, -1, -1));
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setFont(font);
    painter.setPen(PlateText);
    painter.drawText(QRect(chip.right() + 1 + PlatePadding, plate.top(), metrics.horizontalAdvance(text) + 1,
                           plate.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, text);
    painter.restore();
}

void VHMagnifierTool::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect whole = rect();
    painter.drawPixmap(whole, pixmap);
    painter.fillRect(whole, QColor(0, 0, 0, 140));

    const QPoint n = imagePoint();
    const QPoint center = lensCenter();
    const QRect source(n.x() - SourceHalf, n.y() - SourceHalf, 2 * SourceHalf + 1, 2 * SourceHalf + 1);
    const QRect lens(center.x() - LensRadius, center.y() - LensRadius, 2 * LensRadius, 2 * LensRadius);
    const QColor color = image.isNull() ? QColor() : image.pixelColor(n);

    painter.save();
    QPainterPath circle;
    circle.addEllipse(QPointF(center), LensRadius, LensRadius);
    painter.setClipPath(circle, Qt::ReplaceClip);
    // Past the screen's edge the lens has no pixels to show: a neutral hatch
    // there, not the dimmed backdrop, which reads as part of the screen.
    painter.fillRect(lens, OffScreen);
    painter.fillRect(lens, QBrush(OffScreenHatch, Qt::BDiagPattern));
    painter.drawPixmap(lens, pixmap, source);
    // Black or white, whichever stands out on the sampled colour; drawn on
    // the pixel centres so the hair is not smeared into a gray pair.
    const bool white = color.isValid()
        && Kavrin::StyleHelper::contrastRatio(color, Qt::black) < Kavrin::StyleHelper::contrastRatio(color, Qt::white);
    painter.setPen(QPen(white ? Qt::white : Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    const QPointF hair = QPointF(center) + QPointF(0.5, 0.5);
    painter.drawLine(hair + QPointF(0, -CrossHalf), hair + QPointF(0, CrossHalf));
    painter.drawLine(hair + QPointF(-CrossHalf, 0), hair + QPointF(CrossHalf, 0));
    painter.restore();

    if (color.isValid())
        paintReadout(painter, center, color);

    painter.setPen(QPen(Qt::white, RingWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(center), LensRadius, LensRadius);
}
