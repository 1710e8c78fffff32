/*
 * Helpers that draw text documents, elided text, pixmaps with effects and focus frames for cells,
 * keeping no state between calls. The palette and ground functions produce values of the kind
 * kvr_drawTextDocumentLines takes. That function lays the document out, finds the lines that fit,
 * and leaves the drawing to kvr_drawTextDocument under a narrower clip. Both save and restore the
 * painter around their changes.
 */
#include "kavrin/grid/graphics/GraphicsFunctions.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QGraphicsEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStyleOptionViewItem>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextDocument>
#include <QWidget>

#include <cmath>

namespace Kavrin {

QPalette kvr_textDocumentPalette(const QPalette &palette, bool active, bool selected)
{
    QPalette shown = palette;
    // color() without a group reads the current group, so this has to come before the text colour
    // is looked up. The colour found is then written to every group.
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
    // Clip and layout work in the document's coordinates, with zero at rect's top-left. For a rect
    // at (50, 20) and a visible area starting at (60, 20), region starts at (10, 0).
    const QRect region = (visible & rect).translated(-origin);
    painter->translate(origin);
    painter->setClipRect(region, Qt::IntersectClip);
    QAbstractTextDocumentLayout::PaintContext context;
    context.cursorPosition = -1;
    context.palette = palette;
    // Lets the layout skip blocks outside the region; the painter's clip does the exact cutting.
    context.clip = QRectF(region);
    document->documentLayout()->draw(painter, context);
    painter->restore();
}

QBrush kvr_cellTextGround(const QStyleOptionViewItem &option)
{
    // Selection wins over the cell's own brush, so highlighted text lies on the highlight colour.
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    if (!selected && option.backgroundBrush.style() != Qt::NoBrush)
        return option.backgroundBrush;
    return option.palette.brush(selected ? QPalette::Highlight
                                : option.features.testFlag(QStyleOptionViewItem::Alternate) ? QPalette::AlternateBase
                                                                                           : QPalette::Base);
}

bool kvr_drawTextDocumentLines(QPainter *painter, QTextDocument *document, const QPalette &palette,
                               const QRect &rect, const QBrush &ground, QPoint *origin)
{
    if (document->textWidth() != rect.width())
        document->setTextWidth(rect.width());
    // Asking the size lays the document out, which gives its blocks lines.
    const qreal documentHeight = document->size().height();
    // Each line's box, with the width its text takes.
    QList<QRectF> lines;
    // Line rectangles are relative to their block's layout, so its position is added to compare
    // them all in document coordinates.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        for (int i = 0; layout && i < layout->lineCount(); ++i)
            lines.append(layout->lineAt(i).naturalTextRect().translated(layout->position()));
    }
    int shift = 0;
    int shown = rect.height();
    int lastShown = -1;
    if (!lines.isEmpty() && documentHeight > rect.height()) {
        // With a height of 18 and a first line from 4 to 20, shift becomes 4: the line then ends
        // at 16 and fits, and the document is drawn 4 higher.
        if (lines.first().bottom() > rect.height())
            shift = int(std::floor(lines.first().top()));
        int bottom = 0;
        for (int i = 0; i < lines.size(); ++i) {
            if (lines.at(i).bottom() - shift <= rect.height()) {
                bottom = int(std::ceil(lines.at(i).bottom())) - shift;
                lastShown = i;
            }
        }
        // If not even the first line fits, bottom stays 0 and the full height is shown, without an
        // ellipsis.
        if (bottom > 0)
            shown = bottom;
    }
    const QRect drawn = rect.adjusted(0, -shift, 0, 0);
    if (origin)
        *origin = drawn.topLeft();
    painter->save();
    painter->setClipRect(QRect(rect.left(), rect.top(), rect.width(), shown), Qt::IntersectClip);
    kvr_drawTextDocument(painter, document, palette, drawn);
    const bool cut = lastShown >= 0 && lastShown < lines.size() - 1;
    if (cut) {
        const QFontMetrics metrics(document->defaultFont());
        const QString ellipsis(QChar(0x2026));
        const int width = metrics.horizontalAdvance(ellipsis) + 2;
        const QRectF line = lines.at(lastShown).translated(drawn.topLeft());
        // The ellipsis follows the text but stays inside rect. With rect spanning 0 to 99 and a
        // width of 12, a line ending at 60 puts it at 61, while one ending at 95 puts it at 88,
        // where the plate covers the end of the text.
        const qreal x = qMin(line.right() + 1, qreal(rect.right() + 1 - width));
        const QRectF plate(x, line.top(), rect.right() + 1 - x, line.height());
        painter->setFont(document->defaultFont());
        painter->fillRect(plate, ground);
        painter->setPen(palette.color(QPalette::Text));
        painter->drawText(plate, Qt::AlignLeft | Qt::AlignVCenter, ellipsis);
    }
    painter->restore();
    return cut;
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
        // The inner scope ends the painter before the pixmap is returned.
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

QString kvr_elidedAtWords(const QFontMetrics &metrics, const QString &text, int width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    const QString ellipsis(QChar(0x2026));
    // Tries ever shorter prefixes: "one two three" gives "one two…", then "one…". Stopping at 0
    // also keeps -1 from being passed as the start, which would search from the end again.
    for (qsizetype space = text.lastIndexOf(QLatin1Char(' ')); space > 0;
         space = text.lastIndexOf(QLatin1Char(' '), space - 1)) {
        const QString shown = text.left(space).trimmed() + ellipsis;
        if (!shown.startsWith(ellipsis) && metrics.horizontalAdvance(shown) <= width)
            return shown;
    }
    return metrics.elidedText(text, Qt::ElideRight, qMax(0, width));
}

void kvr_drawFocusRect(QPainter *painter, const QColor &background, const QRect &rect, const QWidget *widget)
{
    QStyleOptionFocusRect option;
    // initFrom fills in the state and rectangle from the widget, so the cell's own values must be
    // set after it. The widget must not be null.
    option.initFrom(widget);
    option.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
    option.backgroundColor = background;
    option.rect = rect;
    widget->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, painter, widget);
}

} // namespace Kavrin
