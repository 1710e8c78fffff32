/*
 * Runs the filter bar of a grid view: a line of buttons around the filter's text, a line of counts
 * below it, and a history popup that lives on the view's layout instead of inside the panel.
 * updateLayout() replays resizeEvent(), which first calls updateFilterText() and then places the
 * buttons by the new text. updateFilterText() also composes m_text, which paintEvent() draws. The
 * button handlers change the filter, the view or its options and leave the bar's texts to the next
 * layout. Without a view the handlers do nothing.
 */
#include "kavrin/grid/primitives/GridFilterPanelPrimitive.h"

#include "kavrin/grid/GridFilter.h"
#include "kavrin/grid/GridFilterCondition.h"
#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/editors/GridCheckBox.h"
#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/graphics/GraphicsFunctions.h"
#include "kavrin/grid/graphics/ScrollableGraphicPrimitive.h"
#include "kavrin/grid/primitives/FilterHistoryPopupPrimitive.h"
#include "kavrin/grid/primitives/GridCheckBoxPrimitive.h"
#include "kavrin/grid/primitives/GridCloseButtonPrimitive.h"
#include "kavrin/grid/primitives/GridFilterHistoryCloseButtonPrimitive.h"
#include "kavrin/grid/primitives/GridPinButtonPrimitive.h"
#include "kavrin/grid/primitives/GridPushButtonPrimitive.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridCellMetrics.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/grid/views/GridViewUpdateBracket.h"
#include "kavrin/styles/StyleDrawHelpers.h"

#include <QAction>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>
#include <QTextOption>

namespace Kavrin {

namespace {

// The counts line is drawn a little smaller than the control's font.
constexpr double CountsZoom = 0.9;
// Gap between neighbours on the button line and at its two ends.
constexpr int Spacing = 3;
// Height the button line has beyond the filter text; paintEvent() starts the counts below the same
// sum.
constexpr int LinePadding = 6;
// Has to cover LinePadding: of these 9, 6 go to the button line and 3 are left for the counts
// line.
constexpr int CountsPadding = 9;
// The history popup keeps this far from the panel's edges, and is never wider
// than MaxHistoryWidth.
constexpr int HistoryInset = 7;
constexpr int MaxHistoryWidth = 900;

} // namespace

GridFilterPanelPrimitive::GridFilterPanelPrimitive(GraphicPrimitive *parent, GridViewBase *view)
    : GraphicPrimitive(parent),
      m_view(view),
      m_activeBox(new GridCheckBoxPrimitive(this, true)),
      m_filterTextButton(new GridShadeButtonPrimitive(this)),
      m_autoHideButton(new GridPinButtonPrimitive(this, view)),
      m_editButton(new GridPushButtonPrimitive(this)),
      m_closeButton(new GridCloseButtonPrimitive(this))
{
    if (GridCheckBox *box = m_activeBox->checkBox()) {
        box->setToolTip(GridBase::tr_compatible("Filter is Active"));
        // clicked() is not emitted by setChecked(), so the refresh in updateFilterText() does not
        // come back as a change of the filter.
        connect(box, &QAbstractButton::clicked, this, &GridFilterPanelPrimitive::checkFilterActive);
    }
    m_filterTextButton->setToolTip(GridBase::tr_compatible("Show Filter History..."));
    m_filterTextButton->setFlat(true);
    m_autoHideButton->setToolTip(GridBase::tr_compatible("Panel Auto-Hide"));
    m_editButton->setText(GridBase::tr_compatible("Edit Filter"));
    m_editButton->setToolTip(GridBase::tr_compatible("Start Filter Editing..."));
    for (GridShadeButtonPrimitive *button : {m_filterTextButton, static_cast<GridShadeButtonPrimitive *>(m_autoHideButton),
                                             static_cast<GridShadeButtonPrimitive *>(m_editButton),
                                             static_cast<GridShadeButtonPrimitive *>(m_closeButton)})
        button->setHoverToParent(true);
    connect(m_filterTextButton, &GridShadeButtonPrimitive::clicked, this, &GridFilterPanelPrimitive::filterTextClicked);
    connect(m_autoHideButton, &GridShadeButtonPrimitive::clicked, this, &GridFilterPanelPrimitive::autoHideClicked);
    connect(m_editButton, &GridShadeButtonPrimitive::clicked, this, &GridFilterPanelPrimitive::editFilterClicked);
    connect(m_closeButton, &GridShadeButtonPrimitive::clicked, this, &GridFilterPanelPrimitive::closeFilterClicked);

    // The popup needs both a layout to live on and a filter to take the history from. If either is
    // lacking now it is not made later, and the methods that show it return at once.
    if (m_view && m_view->layout() && m_view->filter()) {
        m_historyPopup = new FilterHistoryPopupPrimitive(m_view->layout(), m_view->filter()->history());
        m_historyPopup->setVisibility(false);
        m_historyPopup->update();
        ScrollableGraphicPrimitive::setFixedGPX(m_historyPopup, true);
        ScrollableGraphicPrimitive::setFixedGPY(m_historyPopup, true);
    }
}

// The popup is a child of the view's layout, so it would not go with the panel's own children and
// is deleted by hand.
GridFilterPanelPrimitive::~GridFilterPanelPrimitive()
{
    delete m_historyPopup.data();
}

FilterHistoryPopupPrimitive *GridFilterPanelPrimitive::historyPopup() const
{
    return m_historyPopup;
}

void GridFilterPanelPrimitive::relayoutView()
{
    if (GridViewPrimitiveBase *layout = m_view ? m_view->layout() : nullptr) {
        layout->updateLayout();
        // The layout may hand the panel the same rectangle: no resize then.
        updateFilterText();
        layout->update();
    }
}

void GridFilterPanelPrimitive::setHistoryVisible(bool visible)
{
    if (!m_historyPopup)
        return;
    // Made visible before the layout runs, because updateFilterText() gives the popup a rectangle
    // only while it is visible.
    kvr_setPrimitiveVisible(m_historyPopup, visible);
    if (visible)
        relayoutView();
}

// Does two separate jobs: placing the open history popup, which happens even while the panel
// itself is hidden, and refreshing the texts, which does not.
void GridFilterPanelPrimitive::updateFilterText()
{
    if (m_historyPopup && m_historyPopup->visibility() && m_view && m_view->layout()) {
        const int inset = kvr_DPIScaled(HistoryInset, control());
        // The panel's top when it stands at the layout's bottom: bottomLeft() of a layout 600 high
        // has y 599, and a panel 40 high gives 599 + 1 - 40 = 560.
        const QPoint corner = m_view->layout()->rect().bottomLeft() + QPoint(0, 1 - height());
        const QSize hint = m_historyPopup->sizeHint();
        // The narrowest of three: in a panel 800 wide with an inset of 7, a popup that wants 1000
        // gets 786.
        const int width = qMin(hint.width(), qMin(this->width() - 2 * inset, MaxHistoryWidth));
        // The popup ends two insets above the panel: from 560, with a height of 200, it starts at
        // 560 - 14 - 200 = 346.
        m_historyPopup->setRect(QRect(corner.x() + inset, corner.y() - 2 * inset - hint.height(), width, hint.height()));
        m_historyPopup->updateLayout();
    }
    // A hidden panel keeps its old texts, so it needs a layout after it is shown again.
    if (!visibility() || !m_view || !m_view->filter() || !m_view->modelController())
        return;
    GridFilter *filter = m_view->filter();
    m_filterTextButton->setText(filter->getPresentation(filter->condition()));
    m_activeBox->setChecked(filter->isActive());
    const GridModelController *controller = m_view->modelController();
    // The text is HTML, since paintEvent() hands it to a text document; the bold tags are markup,
    // not words.
    m_text = GridBase::tr_compatible("Quantity %1  <b>Filtered %2</b>   Conditions %3   ")
                 .arg(controller->getPureRowCount(), 0)
                 .arg(controller->getRecordCount(), 0)
                 .arg(filter->conditionCount(), 0);
}

void GridFilterPanelPrimitive::updateLayout()
{
    // Placed anew at its current rectangle: the texts and buttons follow the
    // filter even when the view's layout gives the same rectangle again.
    if (visibility())
        resizeEvent(rect());
}

bool GridFilterPanelPrimitive::scrollable() const
{
    return false;
}

bool GridFilterPanelPrimitive::embeded() const
{
    return false;
}

// The width is 0 because only the height is asked of the panel. A positive height from the options
// goes before the measured one.
QSize GridFilterPanelPrimitive::sizeHint() const
{
    const GridViewOptions *options = m_view ? m_view->options() : nullptr;
    if (options && options->filterPanelHeight() > 0)
        return QSize(0, options->filterPanelHeight());
    QWidget *widget = control();
    const QFont font = widget ? widget->font() : QFont();
    // The sample has a tall letter and one with a descender, so the line is high enough for
    // ordinary text.
    const int counts = kvr_getItemSizeHint(widget, nullptr, font, CountsZoom, QStringLiteral("Ag"), nullptr).height();
    // With a text button of 22 and counts of 14 this is 22 + 14 + 9 = 45.
    return QSize(0, m_filterTextButton->sizeHint().height() + counts + CountsPadding);
}

void GridFilterPanelPrimitive::resizeEvent(const QRect &rect)
{
    Q_UNUSED(rect);
    // Comes before the measuring, as the text button's size hint depends on the text just set.
    updateFilterText();
    const Qt::LayoutDirection direction = control() ? control()->layoutDirection() : Qt::LeftToRight;
    const QSize text = m_filterTextButton->sizeHint();
    QRect line = boundedRect().adjusted(Spacing, 0, -Spacing, 0);
    line.setHeight(text.height() + LinePadding);
    // Puts a primitive at one end of what is left of the line and returns its width, by which the
    // caller then shortens the line. The order of the calls is therefore the order of the buttons
    // from the edge inwards.
    auto place = [&](GraphicPrimitive *primitive, Qt::Alignment side) {
        const QRect placed = QStyle::alignedRect(direction, side | Qt::AlignVCenter, primitive->sizeHint(), line);
        primitive->setRect(placed);
        return placed.width();
    };
    // In a panel 400 wide the line runs from 3 to 396. A pin and a check box of 16 each move its
    // left end to 22 and then 41.
    line.setLeft(line.left() + place(m_autoHideButton, Qt::AlignLeft) + Spacing);
    line.setLeft(line.left() + place(m_activeBox, Qt::AlignLeft) + Spacing);
    // Room for the vertical scroll bar is taken off before the right-hand buttons are placed, so
    // that they stand clear of it.
    if (m_view && m_view->options() && m_view->options()->isScrollBarsTransparent() && m_view->verticalScrollBar())
        line.setRight(line.right() - m_view->verticalScrollBar()->sizeHint().width());
    // Continuing the example, a close button of 16 moves the right end to 374, and an edit button
    // of 60 moves it on to 311.
    line.setRight(line.right() - place(m_closeButton, Qt::AlignRight) - LinePadding);
    const bool editable = m_view && m_view->options() && m_view->options()->isAllowFilterEditor();
    m_editButton->setVisibility(editable);
    // Only a shown edit button takes room; otherwise the filter text gets it.
    if (editable)
        line.setRight(line.right() - place(m_editButton, Qt::AlignRight) - Spacing);
    // The text is cut to what is left: from 41 to 311 that is 271, so a text of 300 loses its end
    // and a shorter one is centred.
    const QSize textSize(qMin(text.width(), line.width()), text.height());
    m_filterTextButton->setRect(QStyle::alignedRect(direction, Qt::AlignCenter, textSize, line));
}

void GridFilterPanelPrimitive::paintEvent(QPainter &painter)
{
    if (!m_view || !m_view->options() || !control())
        return;
    const GridViewOptions *options = m_view->options();
    QRect area = boundedRect();
    // Starts where the button line ends, by the same sum of text height and padding that
    // resizeEvent() uses.
    area.setTop(area.top() + m_filterTextButton->height() + LinePadding);
    painter.save();
    painter.setFont(kvr_zoomedFont(control()->font(), CountsZoom));
    painter.setRenderHint(QPainter::Antialiasing, true);
    QTextDocument document;
    document.setUndoRedoEnabled(false);
    document.setHtml(m_text);
    // Right alignment needs a width to align to; without one the document would be only as wide as
    // its text.
    document.setTextWidth(area.width());
    document.setUseDesignMetrics(true);
    QTextOption option = document.defaultTextOption();
    option.setAlignment(Qt::AlignRight);
    document.setDefaultTextOption(option);
    document.setDefaultFont(kvr_zoomedFont(options->groupsHeaderTextFont(), CountsZoom));
    QPalette palette = control()->palette();
    // The HTML names no colour, so the text is drawn in the palette's Text brush.
    palette.setBrush(QPalette::Text, options->groupsHeaderTextColor());
    kvr_drawTextDocument(&painter, &document, palette, area);
    painter.restore();
}

// Asks for the footer on every such event, without looking at the auto-hide option here.
void GridFilterPanelPrimitive::mouseOverEvent(const QPoint &point)
{
    GraphicPrimitive::mouseOverEvent(point);
    if (m_view && m_view->layout())
        m_view->layout()->showFooter();
}

void GridFilterPanelPrimitive::mouseOutEvent()
{
    GraphicPrimitive::mouseOutEvent();
    // Onto one of its own buttons is still over the panel.
    if (m_view && m_view->layout() && !isMouseOverRecursive())
        m_view->layout()->hideFooter();
}

// A state the filter already has is not set again, so no update is started for it. The bracket
// closes when the method returns, after the change.
void GridFilterPanelPrimitive::checkFilterActive(bool checked)
{
    GridFilter *filter = m_view ? m_view->filter() : nullptr;
    if (!filter || checked == filter->isActive())
        return;
    GridViewUpdateBracket bracket(m_view);
    filter->setActive(checked);
}

void GridFilterPanelPrimitive::filterTextClicked()
{
    if (!m_historyPopup)
        return;
    // Toggled first: the new state decides whether a layout is needed. Opening needs one to place
    // the popup, closing only the repaint.
    m_historyPopup->setVisibility(!m_historyPopup->visibility());
    m_historyPopup->update();
    if (m_historyPopup->visibility())
        relayoutView();
}

void GridFilterPanelPrimitive::closeFilterClicked()
{
    if (!m_view)
        return;
    // Opened before the first change and closed after the layout request, so hiding the panel,
    // clearing the filter and switching it off all fall inside one update.
    GridViewUpdateBracket bracket(m_view);
    // Hidden first, so that the view lays out once without the footer.
    m_view->hideFilterPanel();
    if (GridFilter *filter = m_view->filter()) {
        // Clearing comes with switching off, so a filter set up later starts without the old
        // conditions and inactive until it is activated.
        filter->clear();
        filter->setActive(false);
    }
    m_view->requestUpdateLayout(false);
}

// Only the option is flipped here; the panel neither moves nor hides itself.
void GridFilterPanelPrimitive::autoHideClicked()
{
    if (GridViewOptions *options = m_view ? m_view->options() : nullptr)
        options->setFilterAutoHide(!options->isFilterAutoHide());
}

void GridFilterPanelPrimitive::editFilterClicked()
{
    // The filter editor is the view's own command.
    if (QAction *action = m_view ? m_view->action(GridViewBase::FilterEditorAction) : nullptr)
        action->trigger();
}

} // namespace Kavrin
