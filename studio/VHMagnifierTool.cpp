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
const QPoint ReadoutOffset(25, 45); // the readout's base line from the lens centre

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

    if (color.isValid()) {
        QFont font(QStringLiteral("Monospace"));
        font.setPointSize(14);
        font.setWeight(QFont::Bold);
        font.setItalic(false);
        QPainterPath text;
        text.addText(QPointF(center + ReadoutOffset), font, color.name().toUpper());
        // Where the readout would leave the screen it goes to the lens's
        // other side, mirrored through the centre on that axis.
        const QRectF area = QRectF(rect()).adjusted(RingWidth, RingWidth, -RingWidth, -RingWidth);
        const QRectF box = text.boundingRect();
        QPointF shift;
        if (box.right() > area.right())
            shift.setX(2 * center.x() - box.right() - box.left());
        if (box.bottom() > area.bottom())
            shift.setY(2 * center.y() - box.bottom() - box.top());
        text.translate(shift);
        painter.strokePath(text, QPen(Qt::gray, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.fillPath(text, color);
    }

    painter.setPen(QPen(Qt::white, RingWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(center), LensRadius, LensRadius);
}
