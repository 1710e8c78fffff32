/*
 * A swatch button that accepts whatever the fill decoder can read from mime data and draws a link
 * glyph while it is linked.
 */
#include "studio/ColorEditButton.h"

#include "design/document/StyleDragData.h"

#include <QPainter>

ColorEditButton::ColorEditButton()
{
    // Without this Qt sends the widget no drag or drop events.
    setAcceptDrops(true);
}

ColorEditButton::~ColorEditButton() = default;

bool ColorEditButton::canDropMimeData(const QMimeData *data)
{
    return canDecodeFillMimeData(data);
}

bool ColorEditButton::dropMimeData(const QMimeData *mimeData, QVariant &data, QString &name)
{
    return fillFromMimeData(mimeData, data, name);
}

// The base class paints first so that the glyph lies on top of the swatch.
void ColorEditButton::paintEvent(QPaintEvent *event)
{
    LinkEditButton::paintEvent(event);
    if (!isLinked())
        return;
    QPainter painter(this);
    paintLinkGlyph(&painter);
}
