/*
 * Draws one column's summary, such as a sum or an average, and settles its text and colours. A
 * paint starts with updateText; takeSummary formats a new value through kvr_getSummaryText, lets
 * handlers of the view's signal alter the result and keeps it in the cell, or returns early when
 * nothing the text depends on has changed. Painting then works from this kept state, either inside
 * the group row beside its caption or as a box of its own. Colours come from the signal first,
 * then the style sheet, then the palette. Mouse events are passed to the parent primitive in the
 * parent's coordinates.
 */
#include "kavrin/grid/primitives/GridSummaryCellPrimitive.h"

#include "kavrin/base/ColorHelpers.h"
#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/editors/GridEditorRepository.h"
#include "kavrin/grid/editors/GridNumericEditor.h"
#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/primitives/GridGroupRowPrimitive.h"
#include "kavrin/grid/primitives/GridRowPrimitiveAbstract.h"
#include "kavrin/grid/primitives/GridRowsPrimitiveAbstract.h"
#include "kavrin/grid/primitives/GridSummaryLayoutEngine.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridCellMetrics.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridEventArgs.h"
#include "kavrin/grid/views/GridRowLayoutItem.h"
#include "kavrin/grid/views/GridStyleSheetInfo.h"
#include "kavrin/grid/views/GridThemeManager.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/grid/views/GridViewport.h"
#include "kavrin/styles/StyleHelper.h"

#include <QContextMenuEvent>
#include <QPainter>

namespace Kavrin {

namespace {

// True tells the caller to try the next source of colour. Besides an invalid colour only
// Qt::transparent itself, black with alpha 0, counts: QColor(255, 255, 255, 0) is taken as a
// colour that was set.
bool isUnset(const QColor &color)
{
    return !color.isValid() || color == QColor(Qt::transparent);
}

// The shade of the footer and group summary boxes when nothing sets one.
constexpr int BoxShadeAlpha = 25;
// Below this luminance ratio a summary does not read as text on its box.
constexpr double MinTextContrast = 4.5;

// Mixes each channel by the alpha of color and returns an opaque result; the alpha of ground is
// ignored. Black at alpha 25 over white leaves 1 - 25/255, about 0.90 of each channel, or 230 of
// 255.
QColor over(const QColor &ground, const QColor &color)
{
    const double a = color.alphaF();
    return QColor::fromRgbF(float(color.redF() * a + ground.redF() * (1 - a)),
                            float(color.greenF() * a + ground.greenF() * (1 - a)),
                            float(color.blueF() * a + ground.blueF() * (1 - a)));
}

} // namespace

QString kvr_getSummaryText(const GridSummary::SummaryValue &summary, GridEditorRepository *repository)
{
    if (!repository)
        return QString();
    const auto *numeric = qobject_cast<const GridNumericEditorRepository *>(repository);
    // Without a numeric repository sums and averages are rounded to whole numbers, so 2.6 shows as
    // 3.
    const int decimals = numeric ? numeric->decimals() : 0;
    const QLocale &locale = repository->locale();
    const QString pattern = QStringLiteral("=%1");
    switch (summary.type) {
    case GridSummary::SummarySum:
        return GridBase::tr_compatible("SUM")
            + pattern.arg(locale.toString(summary.value.toDouble(), 'f', decimals));
    // Minimum and maximum go through QVariant::toString, so neither the repository's locale nor
    // its decimals affect them.
    case GridSummary::SummaryMin:
        return GridBase::tr_compatible("MIN") + pattern.arg(summary.value.toString());
    case GridSummary::SummaryMax:
        return GridBase::tr_compatible("MAX") + pattern.arg(summary.value.toString());
    case GridSummary::SummaryCount:
        return QString::number(summary.value.toInt());
    case GridSummary::SummaryAvg:
        // An average of no values has no value to show (not "nan" or "inf").
        if (summary.count == 0)
            return QString();
        // The value of an average arrives as the undivided sum: 10 with a count of 4 and two
        // decimals gives 2.50 in a locale with a decimal point.
        return GridBase::tr_compatible("AVG")
            + pattern.arg(locale.toString(summary.value.toDouble() / summary.count, 'f', decimals));
    default:
        return QString();
    }
}

// The metatypes are compared as well because QVariant can call an int 1 and a double 1.0 equal,
// while the signal's handlers would receive a different type.
bool GridSummaryCellPrimitive::Source::operator==(const Source &other) const
{
    return binding == other.binding && type == other.type && role == other.role && count == other.count
        && groupColumn == other.groupColumn && repository == other.repository && decimals == other.decimals
        && locale == other.locale && value.metaType() == other.value.metaType() && value == other.value;
}

// The cell starts under the parent the engine has at this moment; a later parent reaches it
// through the engine's setParentPrimitive.
GridSummaryCellPrimitive::GridSummaryCellPrimitive(GridSummaryLayoutEngine *engine, GridColumn *column)
    : GraphicPrimitive(engine->view()->grid()->gridViewport(), engine->parentPrimitive())
    , m_engine(engine)
    , m_column(column)
{
}

GridSummaryCellPrimitive::~GridSummaryCellPrimitive() = default;

GridViewBase *GridSummaryCellPrimitive::view() const
{
    return m_engine->view();
}

// A footer's engine has no row item, so a footer cell is always painted as a box, whatever the
// option says.
bool GridSummaryCellPrimitive::isInRow() const
{
    return m_engine->rowItem() && view()->options()->groupSummaryPlace() == GridViewOptions::SummaryInGroupRow;
}

// Dropping m_hasSource matters as much as emptying the text: if the same summary came back,
// takeSummary would otherwise find it equal to m_source and leave the cell blank.
void GridSummaryCellPrimitive::clearSummary()
{
    m_summaryType = 0;
    m_extra = 0;
    m_count = 0;
    m_value = QVariant();
    m_text.clear();
    m_hasSource = false;
    m_changed = false;
}

void GridSummaryCellPrimitive::takeSummary(GridModelDataBinding *binding, const GridSummary::SummaryValue &summary,
                                           int groupColumn)
{
    m_summaryType = int(summary.type);
    m_extra = int(summary.role);
    m_count = summary.count;
    m_value = summary.value;

    GridEditorRepository *repository = m_column->editorRepository();
    const auto *numeric = qobject_cast<const GridNumericEditorRepository *>(repository);
    Source source;
    source.binding = binding;
    source.type = m_summaryType;
    source.role = m_extra;
    source.count = m_count;
    source.value = m_value;
    source.groupColumn = groupColumn;
    source.repository = repository;
    source.decimals = numeric ? numeric->decimals() : 0;
    source.locale = repository ? repository->locale() : QLocale();
    // An unchanged summary keeps the text, colours and alignment the handlers last gave it, and no
    // signal goes out. After setChanged(true) or clearSummary this return is not taken.
    if (!m_changed && m_hasSource && source == m_source)
        return;
    m_source = source;
    m_hasSource = true;
    // Reset before the signal goes out, so that a handler calling setChanged(true) still gets its
    // rebuild on the next call.
    m_changed = false;

    // Type 0 gives an empty text, yet the signal below is still sent, so a handler can supply one.
    const QString text = m_summaryType != 0 ? kvr_getSummaryText(summary, repository) : QString();
    QVariant value = m_value;
    // Handlers receive the finished average, while m_value keeps the sum. No values give an
    // invalid QVariant instead of a division by zero.
    if (m_summaryType == GridSummary::SummaryAvg)
        value = m_count != 0 ? QVariant(m_value.toDouble() / m_count) : QVariant();

    // Runs after the signal and copies the outcome into the cell, since the argument objects live
    // on the stack only until the end of their branch.
    auto take = [this](const SummaryTextEventArgs &args) {
        m_text = args.text();
        m_textColor = args.textColor();
        m_backgroundColor = args.backgroundColor();
        m_alignment = args.textAlignment();
    };
    const auto type = GridSummary::SummaryType(m_summaryType);
    if (isGroupCell()) {
        SummaryGroupTextEventArgs args(binding, type, value, groupColumn, text);
        Q_EMIT view()->summaryGroupTextChanging(&args);
        take(args);
    } else {
        SummaryTextEventArgs args(binding, type, value, text);
        Q_EMIT view()->summaryFooterTextChanging(&args);
        take(args);
    }
}

// An invalid QVariant means that no sheet value applies, and the callers then keep their own
// default.
QVariant GridSummaryCellPrimitive::styleSheetValue(int footerSlot, int groupSlot) const
{
    GridBase *grid = view()->grid();
    return grid ? grid->styleSheetValue(isGroupCell() ? groupSlot : footerSlot) : QVariant();
}

// The result can still be unset; paintInRow and paintBox test for that and turn to the palette.
QColor GridSummaryCellPrimitive::getTextColor() const
{
    if (!isUnset(m_textColor))
        return m_textColor;
    const QVariant sheet =
        styleSheetValue(GridStyleSheetInfo::SummaryItemTextColor, GridStyleSheetInfo::SummaryGroupItemTextColor);
    return sheet.isValid() ? sheet.value<QColor>() : m_textColor;
}

QColor GridSummaryCellPrimitive::getBackgroundColor() const
{
    if (!isUnset(m_backgroundColor))
        return m_backgroundColor;
    const QVariant sheet = styleSheetValue(GridStyleSheetInfo::SummaryItemBackgroundColor,
                                           GridStyleSheetInfo::SummaryGroupItemBackgroundColor);
    return sheet.isValid() ? sheet.value<QColor>() : m_backgroundColor;
}

// Each property is applied only when the sheet has it. With none set the result equals QPen(),
// which paintBox reads as no border.
QPen GridSummaryCellPrimitive::getBorderPen() const
{
    QPen pen;
    const QVariant style =
        styleSheetValue(GridStyleSheetInfo::SummaryItemBorderStyle, GridStyleSheetInfo::SummaryGroupItemBorderStyle);
    if (style.isValid())
        pen.setStyle(kvr_toPenStyle(style.toInt()));
    const QVariant color =
        styleSheetValue(GridStyleSheetInfo::SummaryItemBorderColor, GridStyleSheetInfo::SummaryGroupItemBorderColor);
    if (color.isValid())
        pen.setColor(color.value<QColor>());
    const QVariant size =
        styleSheetValue(GridStyleSheetInfo::SummaryItemBorderSize, GridStyleSheetInfo::SummaryGroupItemBorderSize);
    if (size.isValid())
        pen.setWidth(size.toInt());
    return pen;
}

void GridSummaryCellPrimitive::paintEvent(QPainter &painter)
{
    // Must come first: the empty text check and both paint methods use what it leaves in the cell.
    // In the row an empty text does not stop painting, as the first cell also draws the group's
    // caption.
    updateText();
    if (isInRow())
        paintInRow(painter);
    else if (!m_text.isEmpty())
        paintBox(painter);
}

void GridSummaryCellPrimitive::paintInRow(QPainter &painter)
{
    GridRowLayoutItem *item = m_engine->rowItem();
    const GridViewOptions *options = view()->options();
    const bool selected = item->isSelected();
    const int depth = item->row().isValid() ? item->row().depth() : 0;
    const QPalette palette = options->groupPalette(depth);

    QColor pen = getTextColor();
    if (isUnset(pen))
        pen = kvr_groupRowTextColor(palette, selected);
    painter.setPen(pen);
    painter.setFont(kvr_zoomedFont(kvr_getGroupRowFont(depth, *options), options->zoomFactor()));

    QRect r = boundedRect();
    QColor background = getBackgroundColor();
    if (!isUnset(background)) {
        // The handler's or sheet's alpha is scaled, not replaced, so that the selection shows
        // through: alpha 0.8 at an opacity of 0.5 becomes 0.4.
        if (selected)
            background.setAlphaF(float(background.alphaF() * options->selectedDecorationOpacity()));
        painter.fillRect(r, background);
    }
    r.adjust(1, 1, -5, -1);
    if (m_firstCell) {
        // The caption takes what the value leaves, and only when the value fits.
        const QRect b = painter.fontMetrics().boundingRect(r, int(m_alignment), m_text);
        // With 194 pixels left and a value 60 wide, the caption gets 134 and the value the last
        // 60. The strict comparison leaves the caption at least one pixel; otherwise the value
        // takes the whole width.
        if (b.width() < r.width()) {
            r.setWidth(r.width() - b.width());
            const QString caption = painter.fontMetrics().elidedText(kvr_groupRowText(item), Qt::ElideRight, r.width());
            painter.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, caption);
            // QRect::right() is the last column inside the rectangle, so the value's part starts
            // one pixel after it.
            r = QRect(r.right() + 1, r.top(), b.width(), r.height());
        }
    }
    // A value wider than its column keeps its start readable.
    painter.drawText(r, int(m_alignment), painter.fontMetrics().elidedText(m_text, Qt::ElideRight, r.width()));
}

void GridSummaryCellPrimitive::paintBox(QPainter &painter)
{
    painter.setFont(view()->getColumnFont(m_column));
    const QPalette &shade = GridBase::themeManager()->palette();
    const bool horizontal = !view()->layout() || view()->layout()->orientation() == Qt::Horizontal;
    // The box keeps 4 pixels free on three sides and reaches the cell's edge on the fourth: the
    // right one when horizontal, the bottom one when vertical. A view without a layout counts as
    // horizontal.
    const QRect r = boundedRect().adjusted(4, 4, horizontal ? 0 : -4, horizontal ? -4 : 0);
    QColor background = getBackgroundColor();
    if (isUnset(background)) {
        background = shade.color(QPalette::WindowText);
        background.setAlpha(BoxShadeAlpha);
    }
    painter.fillRect(r, background);

    QColor pen = getTextColor();
    // Only a palette colour is adjusted for contrast; one from a handler or the sheet is used as
    // it is.
    if (isUnset(pen)) {
        const QPalette::ColorGroup group = shade.currentColorGroup();
        pen = shade.color(group, isGroupCell() ? QPalette::WindowText : QPalette::Dark);
        // The box lies on the grid's window, or under a group's caption on
        // that group row's own shade.
        QColor under = control() ? control()->palette().color(QPalette::Window) : shade.color(QPalette::Window);
        const GridRowLayoutItem *item = m_engine ? m_engine->rowItem() : nullptr;
        if (item && item->kind() == GridRowLayoutItem::GroupRow) {
            under = item->isSelected() ? view()->grid()->palette().color(QPalette::Highlight)
                                       : view()->options()
                                             ->groupPalette(item->row().isValid() ? item->row().depth() : 0)
                                             .color(QPalette::Dark);
        }
        // The background may be translucent, so contrast is measured against the mix that ends up
        // on screen.
        const QColor ground = over(under, background);
        // A theme whose dark shade is pale on the box keeps the text readable.
        if (StyleHelper::contrastRatio(pen, ground) < MinTextContrast)
            pen = shade.color(group, QPalette::WindowText);
        // WindowText may fall short too, so whichever colour was chosen goes through this last
        // adjustment.
        pen = kvr_colorWithContrast(pen, ground, MinTextContrast);
    }
    painter.setPen(pen);

    const QPen border = getBorderPen();
    // The text inset grows with the border: a width of 1, or no border, gives 4 pixels at the
    // sides and 2 above and below.
    const bool framed = border != QPen();
    const int g = framed ? border.width() : 1;
    const QRect textRect = r.adjusted(g + 3, g + 1, -g - 3, -g - 1);
    painter.drawText(textRect, int(m_alignment),
                     painter.fontMetrics().elidedText(m_text, Qt::ElideRight, textRect.width()));
    if (framed) {
        painter.setPen(border);
        // The pen is centred on the outline, and drawRect reaches one pixel past the right and
        // bottom. Width 1 gives offsets 0 and -1, width 3 gives 1 and -2, which keeps the frame
        // within the box.
        painter.drawRect(r.adjusted(g / 2, g / 2, -(g + 1) / 2, -(g + 1) / 2));
    }
}

// Goes by way of the control's coordinates, which both primitives share. Callers check parentGP()
// first, as it is dereferenced here.
QPoint GridSummaryCellPrimitive::mapToParent(const QPoint &point) const
{
    return parentGP()->mapViewportFromSite(mapViewportToSite(point));
}

void GridSummaryCellPrimitive::mouseMoveEvent(const QPoint &point, QMouseEvent *event)
{
    if (parentGP())
        parentGP()->mouseMoveEvent(mapToParent(point), event);
}

void GridSummaryCellPrimitive::mousePressEvent(const QPoint &point, QMouseEvent *event)
{
    if (parentGP())
        parentGP()->mousePressEvent(mapToParent(point), event);
}

void GridSummaryCellPrimitive::mouseReleaseEvent(const QPoint &point, QMouseEvent *event)
{
    if (parentGP())
        parentGP()->mouseReleaseEvent(mapToParent(point), event);
}

void GridSummaryCellPrimitive::mouseDoubleClickEvent(const QPoint &point, QMouseEvent *event)
{
    if (parentGP())
        parentGP()->mouseDoubleClickEvent(mapToParent(point), event);
}

void GridSummaryCellPrimitive::showContextMenuEvent(const QPoint &point, QContextMenuEvent *event)
{
    if (view()->options()->isSummaryMenuDisabled())
        return;
    // The menu finds the cell again under the point, in the control's
    // coordinates.
    view()->showSummaryContextMenu(event ? event->pos() : mapViewportToSite(point));
}

// A drag is handed to the view's rows primitive rather than to the parent, with the point mapped
// into its coordinates. Without a layout or rows there is nothing to drag.
GridDragDropObject *GridSummaryCellPrimitive::createDragDropObject(const QPoint &point)
{
    GridViewPrimitiveBase *layout = view()->layout();
    GridRowsPrimitiveAbstract *rows = layout ? layout->rowsGP() : nullptr;
    if (!rows)
        return nullptr;
    return rows->createDragDropObject(rows->mapViewportFromSite(mapViewportToSite(point)));
}

} // namespace Kavrin
