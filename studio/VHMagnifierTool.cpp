#include "studio/VHMagnifierTool.h"

#include "kavrin/base/ScreenHelpers.h"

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
    const QRect source(n.x() - SourceHalf, n.y() - SourceHalf, 2 * SourceHalf + 1, 2 * SourceHalf + 1);
    const QRect lens(point.x() - LensRadius, point.y() - LensRadius, 2 * LensRadius, 2 * LensRadius);

    painter.save();
    QPainterPath circle;
    circle.addEllipse(QPointF(point), LensRadius, LensRadius);
    painter.setClipPath(circle, Qt::ReplaceClip);
    painter.drawPixmap(lens, pixmap, source);
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawLine(point.x(), point.y() - CrossHalf, point.x(), point.y() + CrossHalf);
    painter.drawLine(point.x() - CrossHalf, point.y(), point.x() + CrossHalf, point.y());
    painter.restore();

    if (!image.isNull()) {
        const QColor color = image.pixelColor(n);
        QFont font(QStringLiteral("Monospace"));
        font.setPointSize(14);
        font.setWeight(QFont::Bold);
        font.setItalic(false);
        QPainterPath text;
        text.addText(QPointF(point.x() + 25, point.y() + 45), font, color.name().toUpper());
        painter.strokePath(text, QPen(Qt::gray, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.fillPath(text, color);
    }

    painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(point), LensRadius, LensRadius);
}
