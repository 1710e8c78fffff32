// The screen colour picker over a frozen screen: the lens in the middle of
// the screen and at its bottom right corner, where the colour name runs off.

#include "Gallery.h"

#include "studio/VHMagnifierTool.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <memory>

namespace {

const QString Area = QStringLiteral("studio");

// Something to pick from: colour bands, a gradient and fine lines that show
// the magnification.
class Screen : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QColor bands[] = {QColor(0xE0, 0x30, 0x10), QColor(0x20, 0x90, 0xD0), QColor(0xF0, 0xC0, 0x20),
                                QColor(0x30, 0xA0, 0x50)};
        const int band = height() / 4;
        for (int i = 0; i < 4; ++i)
            painter.fillRect(0, i * band, width() / 2, band, bands[i]);
        QLinearGradient gradient(width() / 2, 0, width(), 0);
        gradient.setColorAt(0, Qt::white);
        gradient.setColorAt(1, QColor(0x40, 0x10, 0x80));
        painter.fillRect(width() / 2, 0, width() - width() / 2, height(), gradient);
        painter.setPen(Qt::black);
        for (int y = 8; y < height(); y += 6)
            painter.drawLine(width() / 2 - 60, y, width() / 2 + 60, y);
    }
};

void pointAt(VHMagnifierTool *tool, const QPoint &pos)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(pos), tool->mapToGlobal(QPointF(pos)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(tool, &move);
}

void paintMagnifier(VhGallery::Gallery &gallery)
{
    VhGallery::applyStyle(0);
    QScreen *primary = QGuiApplication::primaryScreen();
    if (!primary)
        return;
    const QRect whole = primary->geometry();
    auto screen = std::make_unique<Screen>();
    screen->setWindowFlags(Qt::FramelessWindowHint);
    screen->setGeometry(whole);
    screen->show();
    QCoreApplication::processEvents();

    VHMagnifierTool tool;
    tool.start();
    QCoreApplication::processEvents();
    // Between two of the fine lines, so that the name is the band's colour.
    pointAt(&tool, QPoint(whole.width() / 2 - 20, whole.height() / 4 + 33));
    gallery.save(Area, QStringLiteral("magnifier"), QStringLiteral("middle"), tool.grab().toImage());
    pointAt(&tool, QPoint(whole.width() - 8, whole.height() - 10));
    gallery.save(Area, QStringLiteral("magnifier"), QStringLiteral("corner"), tool.grab().toImage());
    tool.close();
}

} // namespace

VH_GALLERY_AREA(962, "studio", paintMagnifier);
