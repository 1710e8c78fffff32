/*
 * Shows a record's preview in a strip of its own, as rich text drawn through a QTextDocument or as
 * a widget the application hands over, with a button that opens and closes it. updateData fetches
 * the content, updateLayout places the button and sets the margins, and paintEditor draws the
 * text. That paint also stores the text rectangle and the elided flag, which link lookup, the
 * cursor and the tool tip read later, so these answer for the last painted state.
 */
#include "kavrin/grid/primitives/GridTablePreviewRowPrimitive.h"

#include "kavrin/base/GridEditorStyleOption.h"
#include "kavrin/base/ColorHelpers.h"
#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/graphics/GraphicsFunctions.h"
#include "kavrin/grid/primitives/GridTableCellPrimitive.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridCellMetrics.h"
#include "kavrin/grid/views/GridEventArgs.h"
#include "kavrin/grid/views/GridPrintLook.h"
#include "kavrin/grid/views/GridRowLayoutItem.h"
#include "kavrin/grid/views/GridThemeManager.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/styles/StyleDrawHelpers.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTextDocument>
#include <QToolTip>

#include <cmath>

namespace Kavrin {

namespace {

// The text keeps this far from the strip's edges.
constexpr int kTextInset = 3;
// An embedded widget keeps this far from the strip's edges.
constexpr int kWidgetMargin = 5;

int roundedProduct(double value, double factor)
{
    return int(std::lround(value * factor));
}


// The style steers the button throughout: 0 shows none, 1 a labelled tab inside the strip, and
// anything else an icon in the row's first cell.
int previewExpandStyle(const GridViewBase *view)
{
    return int(view->options()->previewRowExpandStyle());
}

// The label is small: its ink is chosen to read at this contrast on the
// tab, so that its thin, smoothed strokes still read at 3:1.
constexpr double kLabelContrast = 4.5;

struct LabelInk
{
    QColor color;
    double opacity;
};

// White at 0.7 as the tab is drawn, unless its ground is too light for that:
// then white at full strength, then black, whichever reads first on the
// lightest and the darkest of the glass; the best of them when none does.
LabelInk labelInk(const QColor &lightest, const QColor &darkest)
{
    // The order is a preference: the first candidate to reach the limit wins even if a later one
    // reads better. Scores of 3.2, 4.0, 4.6 and 6.1 choose the third; with 3.2, 4.0, 2.5 and 3.9
    // none reaches it, and the second is returned as the best.
    const LabelInk candidates[] = {{Qt::white, 0.7}, {Qt::white, 1.0}, {Qt::black, 0.7}, {Qt::black, 1.0}};
    LabelInk best = candidates[0];
    double bestContrast = 0;
    for (const LabelInk &ink : candidates) {
        // An ink scores what it achieves on the worse of the two grounds, so reading well on the
        // dark part alone is not enough.
        const double contrast = qMin(kvr_contrastRatio(kvr_mixColors(lightest, ink.color, ink.opacity), lightest),
                                     kvr_contrastRatio(kvr_mixColors(darkest, ink.color, ink.opacity), darkest));
        if (contrast >= kLabelContrast)
            return ink;
        if (contrast > bestContrast) {
            best = ink;
            bestContrast = contrast;
        }
    }
    return best;
}

} // namespace

GridTablePreviewRowPrimitive::GridTablePreviewRowPrimitive(GridViewBase *view, GraphicPrimitive *parent,
                                                           GridRowLayoutItem *item)
    : GridTableCellPrimitiveAbstract(view, parent, item, nullptr)
    , m_document(new QTextDocument)
{
    setId(PreviewRowId);
    setVisibility(false);
    m_document->setDocumentMargin(0);
    // The strip is passed twice: as the graphic parent, which may become a cell under style 2, and
    // as the preview row the button serves, which stays the same.
    m_expandButton = new GridPreviewExpandButtonPrimitive(this, this);
}

GridTablePreviewRowPrimitive::~GridTablePreviewRowPrimitive()
{
    delete m_document;
    delete m_expandButton;
}

QRect GridTablePreviewRowPrimitive::documentRect() const
{
    // Rests on the last paint. Before the first one the rectangle is null and the result invalid,
    // which anchorAt takes as no link; 200 by 40 gives 194 by 34, and a side of 6 or less leaves
    // nothing.
    return m_textRect.adjusted(kTextInset, kTextInset, -kTextInset, -kTextInset);
}

int GridTablePreviewRowPrimitive::minimumOpenSize(const GridViewBase *view)
{
    if (!view || !view->grid() || !view->options())
        return 0;
    // The document's own margin, as a text document sets it by default.
    static const int documentMargin = int(std::ceil(QTextDocument().documentMargin()));
    const double zoom = view->options()->zoomFactor();
    const int line = QFontMetrics(kvr_zoomedFont(view->grid()->font(), zoom)).lineSpacing();
    // A line spacing of 15 and a document margin of 4 give 15 + 2 * (3 + 4) = 29; the tab of style
    // 1 at zoom 1 makes it 45.
    int size = line + 2 * (kTextInset + documentMargin);
    if (previewExpandStyle(view) == 1)
        size += roundedProduct(16, zoom);
    return size;
}

QString GridTablePreviewRowPrimitive::anchorAt(const QPoint &point) const
{
    const QRect area = documentRect();
    if (!area.isValid())
        return QString();
    // Undoes the turn made in paintEditor, so the two have to change together: the document's x
    // runs up from the bottom edge and its y runs to the right. With a left edge of 10 and a
    // bottom of 99, the point (14, 90) becomes (10, 4).
    if (view()->layout()->orientation() != Qt::Horizontal)
        return m_document->documentLayout()->anchorAt(QPointF(area.bottom() + 1 - point.y(), point.x() - area.left()));
    return m_document->documentLayout()->anchorAt(QPointF(point - area.topLeft()));
}

void GridTablePreviewRowPrimitive::updateData()
{
    clearDirty();
    QWidget *shown = widget();
    const GridRow &row = item()->row();
    if (!row.isValid())
        return;

    // A handler may delete the widget it handed over earlier; only a widget
    // still alive after the emission is ours to delete.
    QPointer<QWidget> guard(shown);
    PreviewRowArgs args(row, shown);
    Q_EMIT view()->previewRowChanged(&args);
    QWidget *given = args.widget();
    // The old widget died in a handler. If the arguments still carry its address, that pointer
    // dangles and counts as no widget; clearing shown keeps the delete below away from it.
    if (!guard) {
        if (given == shown)
            given = nullptr;
        shown = nullptr;
    }
    if (given != shown) {
        if (given)
            given->setAttribute(Qt::WA_NoSystemBackground);
        // The new widget goes in before the old one is deleted, so the primitive does not hold a
        // deleted one in between. Handing back the same widget skips this block; handing back none
        // returns the strip to text.
        setWidget(given);
        delete shown;
    }
    m_previewWidget = given;
    if (given)
        return;

    QVariant value;
    GridModelDataBinding *binding = view()->modelController()->previewRowDataBinding();
    // The red notice replaces a missing binding, a failed read or an invalid value. A valid but
    // empty string passes and gives an empty preview.
    if (!binding || !binding->getValue(row.modelIndex(binding->column()), binding->displayRole(), value)
        || !value.isValid())
        value = QStringLiteral("<b><font color='#FF0000'>Preview is empty.</font></b>");
    m_source = value.toString();
    m_document->setHtml(m_source);
}

void GridTablePreviewRowPrimitive::initStyleOption(GridEditorStyleOption *option)
{
    const QRect bounded = boundedRect();
    item()->initCellStyleOption(option, view()->modelController()->previewRowDataBinding(), -1, isMouseOver(), true,
                                &bounded, 0);
}

void GridTablePreviewRowPrimitive::paintEditor(QPainter &painter, GridEditorStyleOption *option)
{
    if (!view()->layout()->isPreviewRowExpanded(item()->row()))
        return;
    if (widget()) {
        EmbedGraphicPrimitive::paintEvent(painter);
        return;
    }
    m_textRect = boundedRect();
    // The tab of style 1 sits inside the strip; the icon of style 2 lives in
    // the first cell and takes nothing from the text.
    if (m_expandButton->parentGP() == this && m_expandButton->visibility()) {
        if (view()->layout()->orientation() == Qt::Horizontal)
            m_textRect.setHeight(m_textRect.height() - m_expandButton->height());
        else
            m_textRect.setWidth(m_textRect.width() - m_expandButton->width());
    }
    const QRect area = documentRect();
    const QFont font = kvr_zoomedFont(painter.font(), view()->options()->zoomFactor());
    // Setting the default font makes the document lay itself out again, so it happens only when
    // the font differs.
    if (m_document->defaultFont() != font)
        m_document->setDefaultFont(font);
    // Turned, the preview runs up its strip as the group captions do: across
    // the strip's few pixels it would wrap a letter a line.
    const bool turned = view()->layout()->orientation() != Qt::Horizontal;
    // In a selected row the preview reads as the row's cells do.
    const QPalette palette = kvr_textDocumentPalette(option->palette, option->state.testFlag(QStyle::State_Active),
                                                     option->state.testFlag(QStyle::State_Selected));
    const QBrush ground = kvr_cellTextGround(*option);
    // Whatever does not fit its room ends in an ellipsis: the tab beside the
    // text and the strip's end are no place for it.
    if (!turned) {
        m_textElided = kvr_drawTextDocumentLines(&painter, m_document, palette, area, ground);
        return;
    }
    // The origin moves to the area's bottom left corner and x then points up, so the area's height
    // becomes the line length and its width the room for lines: 20 by 200 is drawn as 200 by 20.
    painter.save();
    painter.translate(area.left(), area.bottom() + 1);
    painter.rotate(-90);
    m_textElided =
        kvr_drawTextDocumentLines(&painter, m_document, palette, QRect(0, 0, area.height(), area.width()), ground);
    painter.restore();
}

void GridTablePreviewRowPrimitive::mouseMoveEvent(const QPoint &point, QMouseEvent *event)
{
    if (widget()) {
        EmbedGraphicPrimitive::mouseMoveEvent(point, event);
        return;
    }
    if (anchorAt(point).isEmpty())
        GraphicPrimitive::setCursor(QCursor());
    else
        GraphicPrimitive::setCursor(Qt::PointingHandCursor);
}

void GridTablePreviewRowPrimitive::toolTipEvent(const QPoint &point, QHelpEvent *event)
{
    Q_UNUSED(point);
    if (widget() || !m_textElided || m_source.isEmpty()) {
        QToolTip::hideText();
        return;
    }
    // Plain text in a paragraph wraps in the tip instead of running off the screen.
    const QString text = Qt::mightBeRichText(m_source)
        ? m_source
        : QStringLiteral("<p>%1</p>").arg(m_source.toHtmlEscaped());
    QToolTip::showText(event->globalPos(), text, control());
    event->accept();
}

void GridTablePreviewRowPrimitive::editorMousePressEvent(const QPoint &point, QMouseEvent *event)
{
    EmbedGraphicPrimitive::mousePressEvent(point, event);
}

void GridTablePreviewRowPrimitive::editorMouseDoubleClickEvent(const QPoint &point, QMouseEvent *event)
{
    EmbedGraphicPrimitive::mouseDoubleClickEvent(point, event);
}

void GridTablePreviewRowPrimitive::editorMouseReleaseEvent(const QPoint &point, QMouseEvent *event)
{
    if (!widget() && checkClickEvent(event, false, Qt::LeftButton)) {
        const QString anchor = anchorAt(point);
        if (!anchor.isEmpty()) {
            PreviewRowLinkEventArgs args(item()->row(), anchor);
            // Handled is the starting value, so with no handler connected the click ends here. A
            // handler has to set the flag to false for the release to go on to the base class.
            args.setHandled(true);
            Q_EMIT view()->previewLinkActivated(&args);
            if (args.isHandled()) {
                event->accept();
                update();
                return;
            }
        }
    }
    EmbedGraphicPrimitive::mouseReleaseEvent(point, event);
}

void GridTablePreviewRowPrimitive::updateLayout()
{
    const int style = previewExpandStyle(view());
    m_expandButton->setVisibility(style != 0);
    const bool horizontal = view()->layout()->orientation() == Qt::Horizontal;
    const Qt::LayoutDirection direction = control() ? control()->layoutDirection() : Qt::LeftToRight;
    if (style == 0) {
        m_expandButton->setRect(QRect());
        setMargins(kWidgetMargin, kWidgetMargin, kWidgetMargin, kWidgetMargin);
    } else if (style == 1) {
        const QSize size = m_expandButton->sizeHint();
        if (horizontal) {
            m_expandButton->setRect(QStyle::alignedRect(direction, Qt::AlignHCenter | Qt::AlignBottom, size,
                                                        boundedRect()));
            // The bottom margin is the tab's height, so an embedded widget ends where the tab
            // begins: a strip of 300 by 60 with a tab 16 high leaves 290 by 44.
            setMargins(kWidgetMargin, 0, kWidgetMargin, size.height());
        } else {
            m_expandButton->setRect(QStyle::alignedRect(direction, Qt::AlignRight | Qt::AlignVCenter, size,
                                                        boundedRect()));
            setMargins(0, kWidgetMargin, size.width(), kWidgetMargin);
        }
    } else {
        setMargins(kWidgetMargin, kWidgetMargin, kWidgetMargin, kWidgetMargin);
        // The data row has put the button into its first cell, whose left
        // indent reserves the room at its start, turned or not: the cell's
        // text always runs across.
        if (const GridTableCellPrimitive *cell = kvr_cellGPCast(m_expandButton->parentGP())) {
            // The button lies at the far end of the indent: with an indent of 30 and a button of
            // 24, left to right, it starts 6 pixels into the cell. While its parent is no cell,
            // its rectangle is left alone.
            QRect room = cell->boundedRect();
            room.setWidth(cell->leftIndent());
            m_expandButton->setRect(QStyle::alignedRect(direction, Qt::AlignRight | Qt::AlignVCenter,
                                                        m_expandButton->sizeHint(), room));
        }
    }
    // The base layout runs last, so that it finds the margins set above.
    GridTableCellPrimitiveAbstract::updateLayout();
}

GridPreviewExpandButtonPrimitive::GridPreviewExpandButtonPrimitive(GraphicPrimitive *parent,
                                                                   GridTablePreviewRowPrimitive *previewRow)
    : GridShadeButtonPrimitive(parent)
    , m_previewRow(previewRow)
{
    GraphicPrimitive::setCursor(Qt::PointingHandCursor);
}

GridPreviewExpandButtonPrimitive::~GridPreviewExpandButtonPrimitive() = default;

int GridPreviewExpandButtonPrimitive::expandStyle() const
{
    return previewExpandStyle(m_previewRow->view());
}

QPalette GridPreviewExpandButtonPrimitive::palette() const
{
    return GridShadeButtonPrimitive::palette();
}

QSize GridPreviewExpandButtonPrimitive::sizeHint() const
{
    GridViewBase *view = m_previewRow->view();
    const double zoom = view->options()->zoomFactor();
    if (expandStyle() == 1) {
        const int pixels = roundedProduct(16, zoom);
        QFont font = control() ? control()->font() : view->grid()->font();
        font.setWeight(QFont::Bold);
        // paintEvent derives the font from the tab's height by the same division, so the width
        // measured here fits the text drawn there: 16 pixels give a font of 10. A pixel size of 0
        // is not valid, hence the lower limit.
        font.setPixelSize(qMax(1, int(pixels / 1.5)));
        const int width = QFontMetrics(font).horizontalAdvance(view->options()->previewRowText())
                          + roundedProduct(30, zoom);
        return view->layout()->orientation() == Qt::Horizontal ? QSize(width, pixels) : QSize(pixels, width);
    }
    const int side = iconSide(view);
    return QSize(side, side);
}

int GridPreviewExpandButtonPrimitive::iconSide(const GridViewBase *view)
{
    const double zoom = view->options()->zoomFactor();
    // paintEvent rounds the margin in the same way when it takes it off again. A header margin of
    // 3 at zoom 1.5 becomes 5, the side 24 + 10 = 34, and 24 remain for the icon.
    const int margin = roundedProduct(kvr_gridPixelMetric(QStyle::PM_HeaderMargin, view->grid()), zoom);
    return roundedProduct(16, zoom) + 2 * margin;
}

void GridPreviewExpandButtonPrimitive::paintEvent(QPainter &painter)
{
    GridViewBase *view = m_previewRow->view();
    const bool expanded = view->layout()->isPreviewRowExpanded(m_previewRow->item()->row());
    if (expandStyle() == 1) {
        // Cleared first, so that after the base class has painted a valid colour means
        // paintTexture ran in this pass, and tells which colour the glass was tinted with.
        m_stateColor = QColor();
        GridShadeButtonPrimitive::paintEvent(painter);
        LabelInk ink{Qt::white, 0.7};
        if (m_stateColor.isValid()) {
            labelGround(m_stateColor);
            ink = labelInk(m_groundLightest, m_groundDarkest);
        } else {
            const QColor base = control() ? control()->palette().color(QPalette::Base) : QColor(Qt::white);
            ink = labelInk(base, base);
        }
        painter.save();
        QRect area = boundedRect();
        if (view->layout()->orientation() != Qt::Horizontal) {
            painter.rotate(-90);
            // The same pixels in turned coordinates: bounds at (0, 100) of 16 by 60 become a
            // rectangle at (-160, 0) of 60 by 16.
            area = QRect(-area.top() - area.height(), area.left(), area.height(), area.width());
        }
        QFont font = painter.font();
        font.setWeight(QFont::Bold);
        font.setPixelSize(qMax(1, int(area.height() / 1.5)));
        painter.setFont(font);
        painter.setPen(ink.color);
        painter.setOpacity(painter.opacity() * ink.opacity);
        painter.drawText(area, Qt::AlignCenter, view->options()->previewRowText());
        painter.restore();
        return;
    }
    const double zoom = view->options()->zoomFactor();
    const int margin = roundedProduct(kvr_gridPixelMetric(QStyle::PM_HeaderMargin, view->grid()), zoom);
    const QRect area = boundedRect().adjusted(margin, margin, -margin, -margin);
    const QIcon icon = kvr_getGridIcon(expanded ? GridThemeManager::PreviewShownIcon
                                                : GridThemeManager::PreviewHiddenIcon,
                                       area.size(), view->grid());
    icon.paint(&painter, area, Qt::AlignCenter);
}

void GridPreviewExpandButtonPrimitive::labelGround(const QColor &color)
{
    const QSize area = size();
    // Measuring paints a whole image and reads its pixels, so the result is kept for the colour
    // and size it was made with.
    if (color == m_groundKey && area == m_groundSize)
        return;
    m_groundKey = color;
    m_groundSize = area;
    m_groundLightest = color;
    m_groundDarkest = color;
    // At 5 pixels the loops below still find one line and one pixel in it; with fewer they find
    // none, and the plain colour stands.
    if (area.width() < 5 || area.height() < 5)
        return;
    QImage image(area, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter texture(&image);
        paintTexture(&texture, color, QRect(QPoint(), area));
    }
    // The glass inside its rim, across the lines the label lies on: its shine
    // makes it lighter at the top than below.
    const bool horizontal = m_previewRow->view()->layout()->orientation() == Qt::Horizontal;
    const int across = horizontal ? area.height() : area.width();
    const int along = horizontal ? area.width() : area.height();
    // Both values start outside the range of a contrast ratio, 1 to 21, so the first line with
    // opaque pixels replaces both defaults.
    double lightest = 0;
    double darkest = 22;
    for (int line = qMax(2, across / 6); line < qMin(across - 2, across - across / 6); ++line) {
        qint64 red = 0;
        qint64 green = 0;
        qint64 blue = 0;
        int count = 0;
        for (int at = 2; at < along - 2; ++at) {
            const QRgb pixel = horizontal ? image.pixel(at, line) : image.pixel(line, at);
            if (qAlpha(pixel) != 255)
                continue;
            red += qRed(pixel);
            green += qGreen(pixel);
            blue += qBlue(pixel);
            ++count;
        }
        if (count == 0)
            continue;
        const QColor average(int(red / count), int(green / count), int(blue / count));
        // Against black, contrast grows with luminance.
        const double lightness = kvr_contrastRatio(average, Qt::black);
        if (lightness > lightest) {
            lightest = lightness;
            m_groundLightest = average;
        }
        if (lightness < darkest) {
            darkest = lightness;
            m_groundDarkest = average;
        }
    }
}

void GridPreviewExpandButtonPrimitive::paintTexture(QPainter *painter, const QColor &color, const QRect &rect)
{
    // Noted for paintEvent, which chooses the label's ink by it, and ahead of the early return, so
    // it is known even when no picture is drawn.
    m_stateColor = color;
    const QImage image(QStringLiteral(":res/Grid/preview_row_button.png"));
    if (image.isNull() || rect.isEmpty())
        return;
    QPixmap tinted(image.size());
    tinted.fill(color);
    // The mask cuts the solid fill to the picture's outline; the picture then goes on top, and the
    // tint shows through where it is translucent.
    tinted.setMask(QPixmap::fromImage(image).createHeuristicMask(true));
    {
        QPainter over(&tinted);
        over.drawImage(0, 0, image);
    }
    painter->save();
    QRect target = rect;
    if (m_previewRow->view()->layout()->orientation() != Qt::Horizontal) {
        painter->rotate(-90);
        target = QRect(-rect.top() - rect.height(), rect.left(), rect.height(), rect.width());
    }
    painter->drawPixmap(target.topLeft(),
                        tinted.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    painter->restore();
}

void GridPreviewExpandButtonPrimitive::mouseReleaseEvent(const QPoint &point, QMouseEvent *event)
{
    // The click is judged before the base class sees the release, so nothing done there to the
    // press state can change the answer.
    const bool clicked = checkClickEvent(event, false, Qt::LeftButton);
    GridShadeButtonPrimitive::mouseReleaseEvent(point, event);
    if (!clicked)
        return;
    GridViewPrimitiveBase *layout = m_previewRow->view()->layout();
    const GridRow &row = m_previewRow->item()->row();
    layout->setPreviewRowExpanded(row, !layout->isPreviewRowExpanded(row));
}

} // namespace Kavrin
