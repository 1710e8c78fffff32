/*
 * Shows the conditions of a filter history as a column of buttons in a balloon with a title, a
 * close button and an arrow pointing down. fillItems rebuilds the buttons at construction and
 * whenever the history reports a change, and stores the size that sizeHint returns. updateLayout
 * then places the buttons, and paintContent draws the balloon and title. Clicking a button makes
 * its condition current, hides the popup and has the view show its filter panel.
 */
#include "kavrin/grid/primitives/FilterHistoryPopupPrimitive.h"

#include "kavrin/base/ColorHelpers.h"
#include "kavrin/grid/GridFilter.h"
#include "kavrin/grid/GridFilterCondition.h"
#include "kavrin/grid/GridFilterHistory.h"
#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/primitives/GridFilterHistoryCloseButtonPrimitive.h"
#include "kavrin/grid/primitives/GridPushButtonPrimitive.h"
#include "kavrin/grid/primitives/GridShadedPath.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridThemeManager.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/styles/StyleDrawHelpers.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace Kavrin {

namespace {

// Also the height of the arrow; scaled for the control's DPI at each use.
constexpr int Margin = 10;
constexpr int CornerRadius = 5;
constexpr int ItemSpacing = 3;
// The arrow's half width, as a share of the margin.
constexpr double ArrowHalfWidth = 0.75;

QFont boldFont(const GraphicControl *control)
{
    // headerHeight measures with this font and paintContent draws with it, so the two must stay
    // the same.
    QFont font = control ? control->font() : QFont();
    font.setWeight(QFont::Bold);
    return font;
}

GridViewBase *viewOf(const GraphicPrimitive *primitive)
{
    // Null when the parent is not a view's layout, so callers check the result.
    auto *layout = dynamic_cast<GridViewPrimitiveBase *>(primitive->parentGP());
    return layout ? layout->view() : nullptr;
}

} // namespace

FilterHistoryPopupPrimitive::FilterHistoryPopupPrimitive(GridViewLayoutPrimitive *layout, GridFilterHistory *history)
    : GridWinShadowedPrimitive(layout),
      m_history(history),
      m_closeButton(new GridFilterHistoryCloseButtonPrimitive(this))
{
    if (history)
        connect(history, &GridFilterHistory::changed, this, &FilterHistoryPopupPrimitive::fillItems);
    fillItems();
}

FilterHistoryPopupPrimitive::~FilterHistoryPopupPrimitive()
{
    // The history is not deleted here, only disconnected, so a later change cannot call into a
    // half-destroyed popup.
    if (m_history)
        disconnect(m_history, nullptr, this, nullptr);
    m_history = nullptr;
}

int FilterHistoryPopupPrimitive::headerHeight() const
{
    // A bold font 16 pixels high and a scaled margin of 10 give 36.
    return QFontMetrics(boldFont(control())).height() + 2 * kvr_DPIScaled(Margin, control());
}

void FilterHistoryPopupPrimitive::fillItems()
{
    // Buttons are rebuilt from scratch in history order, so a button's position in m_items is its
    // condition's index; itemClicked relies on this.
    qDeleteAll(m_items);
    m_items.clear();
    const int margin = kvr_DPIScaled(Margin, control());
    const int header = headerHeight();
    int width = 0;
    int height = 0;
    if (GridFilterHistory *history = m_history) {
        GridFilter *filter = history->filter();
        for (int i = 0; i < history->count(); ++i) {
            auto *item = new GridPushButtonPrimitive(this);
            connect(item, &GridShadeButtonPrimitive::clicked, this, &FilterHistoryPopupPrimitive::itemClicked);
            item->setText(filter ? filter->getPresentation(history->getCondition(i)) : QString());
            m_items.append(item);
            const QSize hint = item->sizeHint();
            width = qMax(width, hint.width());
            height += hint.height();
        }
    }
    // One header height lies above the buttons and one below, where the arrow also goes: a header
    // of 36 and three buttons of 25 give 72 + 75 = 147.
    m_size = QSize(width + 2 * margin, 2 * header + height);
    contentChanged();
    if (visibility()) {
        updateLayout();
        update();
    }
}

void FilterHistoryPopupPrimitive::updateLayout()
{
    const int margin = kvr_DPIScaled(Margin, control());
    const QSize closeSize = m_closeButton->sizeHint();
    // Set against the right margin: in a width of 200 with a margin of 10, a 16 pixel button
    // starts at 174.
    m_closeButton->setRect(QRect(QPoint(width() - margin - closeSize.width(), margin), closeSize));
    int top = headerHeight();
    for (GridPushButtonPrimitive *item : std::as_const(m_items)) {
        const int height = item->sizeHint().height();
        item->setRect(QRect(margin, top, width() - 2 * margin, height));
        // With a header of 36 and buttons 25 high, the tops are 36, 64 and 92.
        top += height + ItemSpacing;
    }
}

QSize FilterHistoryPopupPrimitive::sizeHint() const
{
    return m_size;
}

void FilterHistoryPopupPrimitive::paintContent(QPainter *painter)
{
    const QRect r(QPoint(0, 0), size());
    const int arrow = kvr_DPIScaled(Margin, control());
    const int radius = kvr_DPIScaled(CornerRadius, control());
    QPainterPath path;
    path.addRoundedRect(QRectF(r.left(), r.top(), r.width(), r.height() - arrow), radius, radius);
    const double centre = r.left() + r.width() / 2.0;
    const double base = r.top() + r.height() - arrow;
    QPainterPath triangle;
    // The triangle starts one pixel inside the body, so that united() merges the two into a single
    // outline. With a height of 100 and an arrow of 10, the base is 15 wide at y 89 and the tip is
    // at y 100.
    triangle.moveTo(centre + ArrowHalfWidth * arrow, base - 1);
    triangle.lineTo(centre, r.top() + r.height());
    triangle.lineTo(centre - ArrowHalfWidth * arrow, base - 1);
    triangle.closeSubpath();
    path = path.united(triangle);

    GridViewBase *view = viewOf(this);
    // A look writing light text on dark windows keeps its window, unshaded:
    // a light metallic balloon stood out of it as a lit patch.
    const QPalette own = control() ? control()->palette() : QPalette();
    const bool dark = control() && kvr_isColorLight(own.color(QPalette::WindowText))
                      && !kvr_isColorLight(own.color(QPalette::Window));
    // White is the fallback for a popup whose parent gives no view or whose view has no options.
    const QBrush brush = dark                            ? own.brush(QPalette::Window)
                         : view && view->options()       ? view->options()->groupsHeaderBrush()
                                                         : QBrush(Qt::white);
    QPalette shade = GridBase::themeManager()->palette();
    const QColor light = shade.color(shade.currentColorGroup(), QPalette::Light);
    // The title reads on the shade's darkest corner too.
    const QColor text = kvr_shadedPathTextColor(brush, light);
    // The balloon's own edge parts it from the rows it lies over.
    QPen edge(light);
    // The pen is passed in with the light colour and then recoloured, and the text colour is an
    // input, so both must exist before this step.
    edge.setColor(kvr_shadedPathEdgeColor(path, brush, edge, !dark, text, own.color(QPalette::Base)));
    kvr_drawShadedPath(painter, path, brush, edge, !dark, text);
    // The close button needs the colour behind it. An unshaded balloon has the brush colour
    // everywhere; a shaded one varies, so the colour is taken at the button's rectangle, using the
    // final edge.
    m_closeButton->setGround(dark ? brush.color()
                                  : kvr_shadedPathGroundColor(path, brush, edge, m_closeButton->rect(), text));

    const QFont bold = boldFont(control());
    const int margin = kvr_DPIScaled(Margin, control());
    const QRect title(margin, m_closeButton->top(), m_closeButton->rect().right() - margin - margin + 1,
                      QFontMetrics(bold).height());
    // Keeps the bold font and title pen from leaking into whatever is painted next.
    painter->save();
    painter->setFont(bold);
    painter->setPen(text);
    QPalette palette = control() ? control()->palette() : QPalette();
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    kvr_paint_icon_and_text(*painter, control() ? control()->layoutDirection() : Qt::LeftToRight, palette, title,
                            QIcon(), QSize(), !control() || control()->isEnabled(), Qt::AlignLeft,
                            GridBase::tr_compatible("Filter History"), Qt::AlignLeft | Qt::AlignTop, Qt::ElideRight,
                            0, nullptr, QString(), Qt::CaseInsensitive);
    painter->restore();
}

void FilterHistoryPopupPrimitive::itemClicked()
{
    GridFilterHistory *history = m_history;
    if (!history)
        return;
    auto *item = qobject_cast<GridPushButtonPrimitive *>(sender());
    // Looked up before the history is touched, because a change signal rebuilds m_items. A sender
    // that is not one of the buttons gives -1.
    const int index = item ? int(m_items.indexOf(item)) : -1;
    history->setCurrentIndex(index);
    kvr_setPrimitiveVisible(this, false);
    if (GridViewBase *view = viewOf(this))
        view->showFilterPanel();
}

} // namespace Kavrin
