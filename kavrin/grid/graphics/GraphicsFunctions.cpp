#include "kavrin/grid/graphics/GraphicsFunctions.h"

#include <QAbstractTextDocumentLayout>
#include <QGraphicsEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTextDocument>
#include <QWidget>

namespace Kavrin {

QPalette kvr_textDocumentPalette(const QPalette &palette, bool active, bool selected)
{
    QPalette shown = palette;
    shown.setCurrentColorGroup(active ? QPalette::Active : QPalette::Inactive);
    shown.setBrush(QPalette::All, QPalette::Text,
                   QBrush(shown.color(selected ? QPalette::HighlightedText : QPalette::Text)));
    return shown;
}

void kvr_drawTextDocument(QPainter *painter, QTextDocument *document, const QPalette &palette, const QRect &rect)
{
    painter->save();
    const QPoint origin = rect.topLeft();
    QRect visible;
    if (painter->hasClipping()) {
        visible = painter->clipBoundingRect().toAlignedRect();
    } else if (const QPaintDevice *device = painter->device()) {
        visible = QRect(0, 0, device->width(), device->height());
    }
    const QRect region = (visible & rect).translated(-origin);
    painter->translate(origin);
    painter->setClipRect(region, Qt::IntersectClip);
    QAbstractTextDocumentLayout::PaintContext context;
    context.cursorPosition = -1;
    context.palette = palette;
    context.clip = QRectF(region);
    document->documentLayout()->draw(painter, context);
    painter->restore();
}

QPixmap kvr_renderPixmapWithEffect(const QPixmap &source, QGraphicsEffect *effect, double opacity)
{
    QGraphicsScene scene;
    auto *item = new QGraphicsPixmapItem(source);
    item->setGraphicsEffect(effect);
    item->setOpacity(opacity);
    scene.addItem(item);
    QPixmap result(source.size());
    result.fill(Qt::transparent);
    {
        QPainter painter(&result);
        scene.render(&painter, QRectF(result.rect()), QRectF(0, 0, source.width(), source.height()),
                     Qt::KeepAspectRatio);
    }
    // The scene deletes the item and with it the effect.
    return result;
}

void kvr_drawText(QPainter *painter, const QString &text, const QRect &rect, int flags)
{
    painter->drawText(rect, flags, text);
}

void kvr_drawFocusRect(QPainter *painter, const QColor &background, const QRect &rect, const QWidget *widget)
{
    QStyleOptionFocusRect option;
    option.initFrom(widget);
    option.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
    option.backgroundColor = background;
    option.rect = rect;
    widget->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, painter, widget);
}

} // namespace Kavrin
