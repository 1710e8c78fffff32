#include "RoundIcon.h"

#include <QIconEngine>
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
        const int side = qMin(pixmap.width(), pixmap.height());
        m_pixmap = pixmap.copy((pixmap.width() - side) / 2, (pixmap.height() - side) / 2, side,
                               side);
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const int side = qMin(rect.width(), rect.height());
        const QSize size = actualSize(QSize(side, side), mode, state);
        if (m_pixmap.isNull() || size.isEmpty())
            return;
        painter->save();
        painter->setPen(Qt::NoPen);
        painter->setRenderHint(QPainter::Antialiasing, true);
        const QPoint topLeft(rect.x() + (rect.width() - size.width()) / 2,
                             rect.y() + (rect.height() - size.height()) / 2);
        painter->setBrush(m_pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        painter->translate(topLeft);
        if (m_round)
            painter->drawEllipse(QRect(QPoint(0, 0), size));
        else
            painter->drawRect(QRect(QPoint(0, 0), size));
        painter->restore();
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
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
        paint(&painter, result.rect(), mode, state);
        return result;
    }

    QIconEngine *clone() const override { return new RoundIconEngine(*this); }

    QString iconName() override { return QIconEngine::iconName(); }

private:
    QPixmap m_pixmap;
    int m_margin;
    bool m_round;
};

RoundIcon::RoundIcon(const QPixmap &pixmap, int margin, bool round)
    : QIcon(new RoundIconEngine(pixmap, margin, round))
{
}

} // namespace Kavrin
