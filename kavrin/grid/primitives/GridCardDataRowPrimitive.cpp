/*
 * Paints one card in layers and keeps its captions and remove button. paintEvent fills the ground
 * where needed, has paintSelection draw the shadowed box with any selection or hover frame, then
 * lays the tinted title glass and the title text on top. All geometry comes from cellsRect, which
 * takes off the layout item's content offset and the margin, so the item must have set its offset
 * before a rectangle is asked for. The costly pictures, glass and shadowed box, are kept in
 * QPixmapCache, and each is drawn again when its entry is gone.
 */
#include "kavrin/grid/primitives/GridCardDataRowPrimitive.h"

#include "kavrin/base/ColorHelpers.h"
#include "kavrin/base/GridEditorStyleOption.h"
#include "kavrin/grid/graphics/GraphicsFunctions.h"
#include "kavrin/grid/primitives/GridCardColumnPrimitive.h"
#include "kavrin/grid/primitives/GridCardRowLayoutItem.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridCardViewOptions.h"
#include "kavrin/grid/views/GridCellMetrics.h"
#include "kavrin/grid/views/GridPrintLook.h"
#include "kavrin/grid/views/GridRowsLayoutEngine.h"
#include "kavrin/grid/views/GridThemeManager.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/styles/StyleDrawHelpers.h"

#include <QGraphicsDropShadowEffect>
#include <QHash>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>

namespace Kavrin {

namespace {

const QColor CardShadowColor(40, 40, 40, 245);
constexpr int CardShadowOffset = 3;
constexpr int CardShadowBlur = 15;

// The contrast ratio WCAG asks for normal text at level AA; titleGlass holds the title's colour to
// it on the weakest row behind the glyphs.
constexpr double TitleContrast = 4.5;

struct TitleGlass
{
    QPixmap pixmap;
    // The title's colour: it reads on every shade of the glass its glyphs
    // stand on.
    QColor pen;
};

// Allocates in device pixels but draws in logical ones: a 200 x 20 title at ratio 2 gets a 400 x
// 40 pixmap. The rows inkRows returns are device rows too, so the two can be compared directly.
QPixmap drawTitleGlass(const QSize &size, const QColor &color, qreal ratio)
{
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const QPixmap glass = kvr_tinted_texture(QImage(QStringLiteral(":res/glass_background.png")), color);
    kvr_draw_pixmap_texture(&painter, QRect(QPoint(0, 0), size), glass, 2, 2, 2, 2);
    return pixmap;
}

// The device pixel rows the text's glyphs touch, drawn in rect as the title is.
QPair<int, int> inkRows(const QSize &size, const QRect &rect, const QFont &font, const QString &text, qreal ratio)
{
    // Finds the rows by a trial drawing on a transparent image, which must use the same rectangle,
    // font and alignment as paintEvent, or the contrast would be checked on the wrong rows. Text
    // that leaves no mark gives {-1, -1}.
    QImage ink(size * ratio, QImage::Format_ARGB32_Premultiplied);
    ink.setDevicePixelRatio(ratio);
    ink.fill(Qt::transparent);
    {
        QPainter painter(&ink);
        painter.setPen(Qt::black);
        painter.setFont(font);
        painter.drawText(rect, int(Qt::AlignLeft | Qt::AlignVCenter), text);
    }
    int first = -1;
    int last = -1;
    for (int y = 0; y < ink.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(ink.constScanLine(y));
        for (int x = 0; x < ink.width(); ++x) {
            // Faint antialiased edges count as ink as well, and one such pixel is enough to settle
            // the row.
            if (qAlpha(line[x]) > 0) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

// The title bar's tinted glass stretched over a title's size, and the colour
// its text takes, made once per size, colour and text: every card of a view
// draws the same. The glass shades from a light top to a darker middle; where
// no colour of the text's own side (towards white on a dark glass, black on a
// light one) reads on every shade behind the glyphs, the glass's tint gives
// way, as little as it must.
TitleGlass titleGlass(const QSize &size, const QColor &color, const QColor &textColor, const QRect &textRect,
                      const QFont &font, const QString &sample, qreal ratio)
{
    static QHash<QString, QColor> pens;
    // Whatever changes the glass, the glyph rows or the pen has to be part of this key, or a card
    // would be given another look's picture.
    const QString key = QStringLiteral("card_title_%1x%2_%3_%4_%5_%6_%7_%8")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(color.rgba(), 8, 16, QLatin1Char('0'))
                            .arg(textColor.rgba(), 8, 16, QLatin1Char('0'))
                            .arg(ratio)
                            .arg(font.key(), sample)
                            .arg(textRect.left());
    QPixmap pixmap;
    const auto known = pens.constFind(key);
    // Both halves must be present: QPixmapCache may drop an entry at any time while the pen is
    // still remembered, and then both are made again.
    if (known != pens.constEnd() && QPixmapCache::find(key, &pixmap))
        return {pixmap, *known};

    const QPair<int, int> rows = inkRows(size, textRect, font, sample, ratio);
    QColor pen = textColor;
    QColor tint = color;
    constexpr int Steps = 20;
    // Two nested searches. The inner one moves the pen from the text colour towards black or white
    // in steps of 5% and stops at the first that reads, so the pen stays as close to the wanted
    // colour as it can. Only when even pure black or white fails does the outer one change the
    // tint by another 5% and draw the glass again.
    for (int tintStep = 0; tintStep <= Steps; ++tintStep) {
        pixmap = drawTitleGlass(size, tint, ratio);
        const QImage image = pixmap.toImage();
        const QColor mean = kvr_meanGroundColor(image);
        const QColor far = kvr_isColorLight(mean) ? QColor(Qt::black) : QColor(Qt::white);
        // Without ink there are no rows to test, so the pen is fitted to the glass's mean colour
        // and the tint stays as given.
        if (tintStep == 0 && rows.first < 0) {
            pen = kvr_colorWithContrast(textColor, mean, TitleContrast);
            break;
        }
        // One column stands for the whole width, as the glass shades from top to bottom.
        const int x = image.width() / 2;
        const auto weakest = [&](const QColor &candidate) {
            // 21 is the ratio of black to white, the highest there is, so any measured row can
            // only lower it.
            double least = 21.0;
            for (int y = qMax(0, rows.first); y <= rows.second && y < image.height(); ++y)
                least = qMin(least, kvr_contrastRatio(candidate, image.pixelColor(x, y)));
            return least;
        };
        bool reads = false;
        for (int step = 0; step <= Steps && !reads; ++step) {
            pen = kvr_mixColors(textColor, far, step / double(Steps));
            reads = weakest(pen) >= TitleContrast;
        }
        // Leaves before the tint changes again, so the pixmap and the pen returned belong to the
        // same round. On the last round the pen is plain black or white, whether it reads or not.
        if (reads || tintStep == Steps)
            break;
        // Away from the text's side: a darker glass under light text.
        const QColor near = far == QColor(Qt::white) ? QColor(Qt::black) : QColor(Qt::white);
        // Mixed from the original colour each time, not from the last tint, so the shares don't
        // compound: the first retry takes 1/20 of black or white, the second 2/20.
        tint = kvr_mixColors(color, near, (tintStep + 1) / double(Steps));
    }
    QPixmapCache::insert(key, pixmap);
    pens.insert(key, pen);
    return {pixmap, pen};
}

} // namespace

GridCardRowRemoveButtonPrimitive::GridCardRowRemoveButtonPrimitive(GraphicPrimitive *parent,
                                                                   GridRowLayoutItem *item)
    : GridCloseButtonPrimitive(parent), m_item(item)
{
}

void GridCardRowRemoveButtonPrimitive::click(QMouseEvent *event)
{
    Q_UNUSED(event);
    // The row index is asked for at the click and not stored, because the item is recycled and may
    // show a different row than when the button was made.
    if (GridViewBase *view = m_item->view())
        view->removeRowByIndex(m_item->rowIndex());
}

QString GridCardDataRowPrimitive::backgroundKey(const QSize &outer)
{
    return QStringLiteral("bg_key_%1_%2").arg(outer.width()).arg(outer.height());
}

GridCardDataRowPrimitive::GridCardDataRowPrimitive(GraphicPrimitive *parent, GridCardRowLayoutItem *item)
    : GridDataRowPrimitive(parent, item)
{
    m_removeButton = new GridCardRowRemoveButtonPrimitive(this, item);
    // Stays hidden until the layout item's setDataRowVisible finds that rows may be removed.
    m_removeButton->setVisibility(false);
}

GridCardDataRowPrimitive::~GridCardDataRowPrimitive()
{
    delete m_removeButton;
    m_removeButton = nullptr;
    // The hash is emptied before the captions are deleted, so a lookup during their destruction
    // finds nothing instead of a dying caption.
    const QList<GridCardColumnPrimitive *> captions = m_captions.values();
    m_captions.clear();
    qDeleteAll(captions);
}

GridCardRowLayoutItem *GridCardDataRowPrimitive::cardItem() const
{
    // The cast holds because the constructor accepts no other kind of item.
    return static_cast<GridCardRowLayoutItem *>(item());
}

const GridCardViewOptions *GridCardDataRowPrimitive::cardOptions() const
{
    return GridCardViewOptions::get(view());
}

double GridCardDataRowPrimitive::zoom() const
{
    return view()->options()->zoomFactor();
}

GridCardColumnPrimitive *GridCardDataRowPrimitive::caption(const GridColumnBase *column) const
{
    // The const_cast serves the lookup only, as the hash is keyed by non-const pointers; the
    // column isn't changed. An unknown column gives null.
    return m_captions.value(const_cast<GridColumnBase *>(column), nullptr);
}

GridCardColumnPrimitive *GridCardDataRowPrimitive::addCaption(GridColumnBase *column)
{
    // Adding a column twice returns the caption it already has. A new one starts hidden, and the
    // item's layoutFields shows and places it.
    if (GridCardColumnPrimitive *existing = caption(column))
        return existing;
    auto *primitive = new GridCardColumnPrimitive(this, column);
    primitive->setVisibility(false);
    m_captions.insert(column, primitive);
    return primitive;
}

void GridCardDataRowPrimitive::removeCaption(GridColumnBase *column)
{
    // take returns null for a column without a caption, and deleting null does nothing.
    delete m_captions.take(column);
}

QRect GridCardDataRowPrimitive::cellsRect(bool inner) const
{
    // The offset is cut from the start along the line only: the left when horizontal, the top
    // otherwise. From a base rectangle at 0 and 300 wide, an offset of 40 leaves 40 to 300; with
    // inner and a margin of 8, the box runs from 48 to 292.
    QRect cells = GridRowPrimitiveAbstract::cellsRect(false);
    const int offset = cardItem()->contentOffset();
    if (orientation() == Qt::Horizontal)
        cells.setLeft(cells.left() + offset);
    else
        cells.setTop(cells.top() + offset);
    if (inner) {
        const int margin = cardOptions() ? cardOptions()->itemMargin() : 0;
        cells.adjust(margin, margin, -margin, -margin);
    }
    return cells;
}

QRect GridCardDataRowPrimitive::titleRect() const
{
    const GridCardViewOptions *options = cardOptions();
    const int padding = options ? options->itemPadding() : 0;
    QRect title = cellsRect(true).adjusted(padding, padding, -padding, -padding);
    // Rounded down just as in GridCardRowLayoutItem::layoutFields, where the first field starts:
    // 22 at zoom 1.25 is 27 in both. Change one without the other and the fields overlap the title
    // or leave a gap.
    title.setHeight(int((options ? options->itemTitleHeight() : 0) * zoom()));
    return title;
}

QString GridCardDataRowPrimitive::titleText() const
{
    const GridCardViewOptions *options = cardOptions();
    // Numbered by the record, not by the row: among group rows the row index
    // skips a number for each group, and the same record's number would
    // change with the grouping.
    const QModelIndex record = item()->row().modelIndex(0);
    // The number is the model's own row, counted from 0. A row without a valid model index falls
    // back to its row index.
    const int number = record.isValid() ? record.row() : item()->rowIndex();
    return QStringLiteral("%1 %2").arg(options ? options->itemTitleText() : QString()).arg(number);
}

void GridCardDataRowPrimitive::updateBorders()
{
    setBorder(0, 0, 0, 0);
}

void GridCardDataRowPrimitive::paintEvent(QPainter &painter)
{
    // Only the first card of a line stands in the group indent and paints
    // its bands; the others paint their ground alone.
    if (item()->isLineStart()) {
        GridRowPrimitiveAbstract::paintEvent(painter);
    } else if (!view()->options()->isTransparentBackground()) {
        // The fill is skipped when the grid's own brush equals the view's background colour.
        const QWidget *grid = view()->grid();
        const QBrush background = grid->palette().brush(grid->backgroundRole());
        if (background != QBrush(view()->options()->backgroundColor()))
            painter.fillRect(boundedRect(), background);
    }
    GridEditorStyleOption option;
    // The option carries the box without its margin; paintSelection adds the margin back for the
    // shadow. It has to run before the title is drawn, since its pixmap covers the whole card.
    initRowStyleOption(option, cellsRect(true));
    // Printed cards don't show the selection.
    if (item()->isSelected() && !item()->engine()->isPrintMode())
        option.state |= QStyle::State_Selected;
    paintSelection(painter, option);

    // The title bar.
    const QRect title = titleRect();
    if (title.isEmpty())
        return;
    const QPalette &shade = GridBase::themeManager()->palette();
    QWidget *grid = view()->grid();
    const int metric = kvr_gridPixelMetric(QStyle::PM_HeaderMargin, grid);
    // Relative to the title's own corner, as the glass is, so that inkRows and the glass share
    // coordinates; the text is moved to the card's place only when it is drawn.
    const QRect textRect = QRect(QPoint(0, 0), title.size()).adjusted(metric, 0, -metric, 0);
    const QFont font = kvr_zoomedFont(view()->options()->cellFont(), zoom());
    // Every digit: the cards' numbers then share one glass and colour.
    const GridCardViewOptions *options = cardOptions();
    const QString sample = QStringLiteral("%1 0123456789").arg(options ? options->itemTitleText() : QString());
    const TitleGlass glass = titleGlass(title.size(), shade.color(QPalette::Light), shade.color(QPalette::Dark),
                                        textRect, font, sample, painter.device()->devicePixelRatioF());
    painter.drawPixmap(title.topLeft(), glass.pixmap);
    painter.save();
    painter.setPen(QPen(glass.pen, 1));
    painter.setFont(font);
    painter.drawText(textRect.translated(title.topLeft()), int(Qt::AlignLeft | Qt::AlignVCenter), titleText());
    painter.restore();
}

void GridCardDataRowPrimitive::paintSelection(QPainter &painter, GridEditorStyleOption &option)
{
    const int margin = cardOptions() ? cardOptions()->itemMargin() : 0;
    const QRect card = option.rect;
    const QRect outer = card.adjusted(-margin, -margin, margin, margin);
    if (outer.isEmpty())
        return;
    const QBrush ground = option.palette.brush(option.palette.currentColorGroup(), QPalette::AlternateBase);
    // Holds for a plain card; a selected or hovered one may replace it below with the colour
    // actually painted.
    m_cardGround = ground.color();
    const QString key = backgroundKey(outer.size());
    QPixmap background;
    if (!QPixmapCache::find(key, &background)) {
        // The box is drawn inside a transparent margin, which leaves the shadow room to spread
        // around it.
        QPixmap box(outer.size());
        box.fill(Qt::transparent);
        {
            QPainter boxPainter(&box);
            boxPainter.translate(margin, margin);
            boxPainter.fillRect(QRect(QPoint(0, 0), card.size()), ground);
        }
        auto *shadow = new QGraphicsDropShadowEffect;
        shadow->setColor(CardShadowColor);
        shadow->setOffset(0, CardShadowOffset);
        shadow->setBlurRadius(CardShadowBlur);
        background = kvr_renderPixmapWithEffect(box, shadow, 1.0);
        QPixmapCache::insert(key, background);
    }
    if (option.state & (QStyle::State_Selected | QStyle::State_MouseOver)) {
        // The frame goes onto a copy: the cached box stays plain.
        QPixmap framed = background.copy();
        QPainter framePainter(&framed);
        GridEditorStyleOption shifted = option;
        // The style paints into the pixmap here, so the rectangle is moved from the card's
        // coordinates to the pixmap's, where the box starts at the margin.
        shifted.rect = QRect(QPoint(margin, margin), card.size());
        GridRowPrimitiveAbstract::paintSelection(framePainter, shifted);
        framePainter.end();
        // Some styles fill the selected card: its captions must stand out
        // from what is there now. Read below the title, left of the values.
        const int padding = cardOptions() ? cardOptions()->itemPadding() : 0;
        // With margin 8, padding 4 and a card 120 high this is the point (13, 122), near the
        // bottom left corner of the box.
        const QPoint probe(margin + padding + 1, margin + card.height() - padding - 2);
        // In a card too small to hold the probe, the alternate base stays as the ground.
        if (QRect(QPoint(0, 0), outer.size()).contains(probe)) {
            // The probe is in logical pixels and copy works in device pixels, hence the ratio.
            // Cutting out one pixel first avoids converting the whole pixmap to an image.
            const QRect pixel(probe * framed.devicePixelRatio(), QSize(1, 1));
            m_cardGround = framed.copy(pixel).toImage().pixelColor(0, 0);
        }
        painter.drawPixmap(outer.topLeft(), framed);
        return;
    }
    painter.drawPixmap(outer.topLeft(), background);
}

} // namespace Kavrin
