/*
 * Draws a picture as a centred circle or square through an icon engine handed to QIcon, which
 * takes ownership of it. The constructor crops the picture once and prepares its grey copy;
 * painting then scales one of the two to the side it is given. The margin is taken off before
 * paint() runs, in actualSize() for QIcon::paint and in pixmap() for direct requests, so paint()
 * itself fills its rectangle.
 */
#include "RoundIcon.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace Kavrin {

class RoundIconEngine : public QIconEngine
{
public:
    RoundIconEngine(const QPixmap &pixmap, int margin, bool round)
        : m_margin(margin)
        , m_round(round)
    {
        // A 100 by 60 picture gives side 60 and a crop starting at (20, 0), so equal strips are
        // lost left and right.
        const int side = qMin(pixmap.width(), pixmap.height());
        m_pixmap = pixmap.copy((pixmap.width() - side) / 2, (pixmap.height() - side) / 2, side,
                               side);
        m_disabled = disabledPixmap(m_pixmap);
    }

    // A disabled command shows its picture grey and faded, as every other
    // icon of a disabled item does: in full colour a disabled Save looked as
    // ready as Save As beside it.
    static QPixmap disabledPixmap(const QPixmap &pixmap)
    {
        if (pixmap.isNull())
            return pixmap;
        // This format has 32 bits a pixel, as the QRgb cast needs, and keeps colour unmultiplied
        // by alpha. Full alpha 255 becomes 255 * 45 / 100 = 114.
        QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const int grey = qGray(line[x]);
                line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * 45 / 100);
            }
        }
        return QPixmap::fromImage(image);
    }

    // The rectangle QIcon::paint hands over is already actualSize(), margin
    // taken off: taking it again left a 16 px icon with nothing to show.
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        const int side = qMin(rect.width(), rect.height());
        const QSize size(side, side);
        if (m_pixmap.isNull() || side <= 0)
            return;
        painter->save();
        painter->setPen(Qt::NoPen);
        painter->setRenderHint(QPainter::Antialiasing, true);
        const QPoint topLeft(rect.x() + (rect.width() - size.width()) / 2,
                             rect.y() + (rect.height() - size.height()) / 2);
        const QPixmap &source = mode == QIcon::Disabled ? m_disabled : m_pixmap;
        // The picture is the brush, so the shape's smoothed edge trims it. A texture starts at the
        // logical origin, hence the translation and a shape drawn at (0, 0).
        painter->setBrush(source.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        painter->translate(topLeft);
        if (m_round)
            painter->drawEllipse(QRect(QPoint(0, 0), size));
        else
            painter->drawRect(QRect(QPoint(0, 0), size));
        painter->restore();
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        // A 32 by 24 request with margin 2 gives 20.
        const int side = qMin(size.width(), size.height()) - 2 * m_margin;
        return QSize(side, side);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        if (!size.isValid() || size.isEmpty())
            return QPixmap();
        QPixmap result(size);
        result.fill(Qt::transparent);
        QPainter painter(&result);
        paint(&painter, QRect(QPoint(0, 0), size).adjusted(m_margin, m_margin, -m_margin, -m_margin), mode, state);
        return result;
    }

    QIconEngine *clone() const override { return new RoundIconEngine(*this); }

    QString iconName() override { return QIconEngine::iconName(); }

private:
    QPixmap m_pixmap;
    QPixmap m_disabled;
    int m_margin;
    bool m_round;
};

RoundIcon::RoundIcon(const QPixmap &pixmap, int margin, bool round)
    : QIcon(new RoundIconEngine(pixmap, margin, round))
{
}

} // namespace Kavrin
