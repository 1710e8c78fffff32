#pragma once

#include "kavrin/grid/graphics/GraphicPrimitive.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QPixmap>

namespace Kavrin {

// The base of the grid's popup-like primitives (field chooser, filter
// history): the content a subclass paints, with a soft drop shadow around
// it. It stays where it is when its parent scrolls.
//
// The shadow is a 30-pixel blur, far dearer than the content: the finished
// picture is kept and drawn again while the size, the device pixel ratio and
// the control's palette and font stay the same. A subclass whose content
// changes for other reasons calls contentChanged().
class GridWinShadowedPrimitive : public GraphicPrimitive
{
public:
    explicit GridWinShadowedPrimitive(GraphicPrimitive *parent);
    ~GridWinShadowedPrimitive() override;

    // The rectangle grown by the room of the shadow on every side.
    QRect clipRect() const override;
    void paintEvent(QPainter &painter) override;
    void resizeEvent(const QRect &rect) override;
    // Paints the popup itself, its top-left corner at the painter's origin.
    virtual void paintContent(QPainter *painter) = 0;
    // The line drawn just outside the popup: it stands out 3:1 from the rows
    // (Base and AlternateBase) it lies over, where a dark shadow on dark rows
    // would show no edge at all.
    static QColor edgeColor(const QPalette &palette);
    // The shadow's colour: darker than the rows it falls on.
    static QColor shadowColor(const QPalette &palette);

protected:
    // A popup whose shape is no rectangle (a balloon) draws its own edge: the
    // square line around it showed as a frame behind the balloon.
    virtual bool drawsOwnEdge() const { return false; }
    // The kept picture no longer shows the content: the next paint renders it anew.
    void contentChanged();

private:
    // The room the shadow takes on every side.
    int shadowMargin() const;
    QPixmap renderPicture(qreal pixelRatio);

    QPixmap m_picture;
    QPalette m_palette;
    QFont m_font;
};

} // namespace Kavrin
