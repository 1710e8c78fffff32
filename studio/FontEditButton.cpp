/*
 * Paints the swatch in the palette's Mid brush, then a text glyph at 80 percent opacity, and the
 * link mark on top when linked.
 */
#include "studio/FontEditButton.h"

#include "kavrin/base/SegoeMDL2Font.h"
#include "kavrin/styles/StyleDrawHelpers.h"

#include <QPainter>

FontEditButton::FontEditButton()
{
    setBrush(QBrush(Qt::NoBrush));
}

FontEditButton::~FontEditButton() = default;

void FontEditButton::paintEvent(QPaintEvent *event)
{
    // The swatch follows the palette; setBrush repaints only when it changes.
    setBrush(palette().brush(QPalette::Mid));
    LinkEditButton::paintEvent(event);

    QPainter painter(this);
    const int dx = static_cast<int>(width() * 0.1);
    QRect glyphRect;
    // Linked, the glyph shrinks to the lower left quarter: a 100 by 40 button gives dx 10 and a
    // glyph at (10, 20), 40 by 20.
    if (isLinked()) {
        const QRect narrowed = rect().adjusted(dx, 0, -dx, 0);
        glyphRect = QRect(narrowed.left(), narrowed.top() + narrowed.height() / 2, narrowed.width() / 2,
                          narrowed.height() / 2);
    } else {
        const int dy = static_cast<int>(height() * 0.1);
        glyphRect = rect().adjusted(dx, dy, -dx, -dy);
    }
    painter.setOpacity(0.8);
    Kavrin::SegoeMDL2Font::paintSymbol(&painter, Kavrin::SegoeMDL2Font::TextTool, glyphRect, glyphColor());
    painter.setOpacity(1.0);
    if (isLinked())
        paintLinkGlyph(&painter);
}
