#pragma once

#include "kavrin/grid/primitives/GridColumnPrimitive.h"

#include <QFont>
#include <QPixmap>

namespace Kavrin {

// The caption of one field inside a card: the column's caption and a colon,
// without a header background. A press on it focuses the card's value of
// that field.
class GridCardColumnPrimitive : public GridColumnPrimitive
{
public:
    GridCardColumnPrimitive(GraphicPrimitive *parent, GridColumnBase *column);
    ~GridCardColumnPrimitive() override;

    // The text the caption shows: the column's caption and a colon.
    static QString captionText(const GridColumnBase *column);

    void click(QMouseEvent *event) override;
    // Captions stand one under the other, whatever the card view's orientation.
    int getMovePosition(const QPoint &point, bool allowVertical) override;

    QSize sizeHint() const override;
    void paintEvent(QPainter &painter) override;
    void mousePressEvent(const QPoint &point, QMouseEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(GridCardColumnPrimitive)
    // What a plain caption's picture depends on.
    struct CaptionLook
    {
        QSize size;
        QRgb color = 0;
        QFont font;
        double zoom = 0;
        qreal ratio = 0;
        int elide = 0;
        QString text;
        bool operator==(const CaptionLook &other) const;
    };
    CaptionLook m_cachedLook;
    QPixmap m_cachedCaption;
};

} // namespace Kavrin
