/*
 * Lays out and paints the group-by box, manages the widgets at its right end and judges column
 * drops. updateLayout() has to run first: it places the tabs, finds the height the box needs and
 * decides whether the tools stand beside the tabs or on a line below. updateToolWidgets() builds
 * on those results to place the real widgets, and leaves the x where the hint text must stop for
 * paintEvent(). The box keeps its own list of tabs, but lays them out in the order of the view's
 * group columns.
 */
#include "kavrin/grid/primitives/GridGroupPanelPrimitive.h"

#include "kavrin/base/ColorHelpers.h"
#include "kavrin/base/SegoeMDL2Font.h"
#include "kavrin/grid/editors/GridToolButton.h"
#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/graphics/GraphicsFunctions.h"
#include "kavrin/grid/primitives/GridColumnPrimitive.h"
#include "kavrin/grid/primitives/GridFieldChooserPrimitive.h"
#include "kavrin/grid/primitives/GridTabColumnCloseButtonPrimitive.h"
#include "kavrin/grid/primitives/GridTabColumnPrimitive.h"
#include "kavrin/grid/primitives/GridTableDragColumnObject.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridPrintLook.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/styles/StyleDrawHelpers.h"

#include <QPainter>
#include <QScrollBar>
#include <QStyle>

namespace Kavrin {

namespace {

// The staircase: the first tab this far from the left edge, each further
// one this far right of the previous one's end and this far lower.
constexpr int TabsLeft = 5;
// Also the connector's inset: it leaves a tab this far before the tab's right end, so a change
// here moves the lines as well as the tabs.
constexpr int TabGap = 5;
constexpr int StairStep = 7;
// Kept above and below the staircase when the box must grow for it.
constexpr int StairMargin = 7;
// The connector between two tabs drops this far below the upper tab.
constexpr int ConnectorDrop = 3;
// Thin marks need at least this contrast to their ground.
constexpr double ConnectorContrast = 3.0;
// Both tool distances go through kvr_DPIScaled() before use, unlike the staircase distances above,
// which are used as they are.
constexpr int ToolMargin = 5;
constexpr int ToolSpacing = 1;

// The texts are untranslated sources, looked up when the button is made; a null text gives a
// button with an icon only. The slot is a SLOT() string, so a misspelt or renamed slot shows up
// only at run time, when the connection fails.
struct ToolButtonInfo
{
    SegoeMDL2Font::IconSymbol symbol;
    const char *text;
    const char *toolTip;
    const char *slot;
};

// The order must follow the ToolButton enum: a row's index becomes the button's index in
// m_toolWidgets, and toolButton() and isToolEnabled() go by that index.
const ToolButtonInfo ToolButtons[GridGroupPanelPrimitive::ToolButtonCount] = {
    {SegoeMDL2Font::Settings, QT_TRANSLATE_NOOP("Kavrin::GridBase", "Fields"),
     QT_TRANSLATE_NOOP("Kavrin::GridBase", "Field Chooser"), SLOT(fieldChooserButtonClicked())},
    {SegoeMDL2Font::Filter, QT_TRANSLATE_NOOP("Kavrin::GridBase", "Filter"),
     QT_TRANSLATE_NOOP("Kavrin::GridBase", "Custom Filter"), SLOT(filterButtonClicked())},
    {SegoeMDL2Font::Search, nullptr, QT_TRANSLATE_NOOP("Kavrin::GridBase", "Show Find Panel"),
     SLOT(findButtonClicked())},
};

} // namespace

// Without a view or a layout the box still makes its buttons, but they are left unconnected and
// there is no field chooser.
GridGroupPanelPrimitive::GridGroupPanelPrimitive(GraphicPrimitive *parent, GridViewBase *view)
    : GraphicPrimitive(parent), m_view(view)
{
    setId(PrimitiveId);
    GridViewPrimitiveBase *layout = view ? view->layout() : nullptr;
    if (layout) {
        // The chooser is built on the view's layout and not on this box, as it covers part of the
        // view; the destructor deletes it explicitly.
        m_fieldChooser = new GridFieldChooserPrimitive(view, layout);
        m_fieldChooser->setVisible(false);
        m_fieldChooser->update();
    }
    for (int i = 0; i < ToolButtonCount; ++i) {
        const ToolButtonInfo &info = ToolButtons[i];
        auto *button = new GridGroupPanelToolButton(control());
        button->setIcon(SegoeMDL2Font::icon(info.symbol));
        if (info.text)
            button->setText(GridBase::tr_compatible(info.text));
        button->setToolTip(GridBase::tr_compatible(info.toolTip));
        button->setHasMenu(i == FieldChooserButton);
        // Shown by the first placement, where the box has its size.
        button->hide();
        if (layout)
            QObject::connect(button, SIGNAL(clicked()), layout, info.slot);
        // The box's own buttons go in before an application widget can be added, which gives them
        // indexes 0 to 2.
        m_toolWidgets.append(ToolWidget{button, nullptr, true});
    }
}

// A widget that was deleted elsewhere reads as null here and is skipped. If an application
// widget's former parent is gone too, setParent() gets null and the widget ends up without a
// parent, for the application to delete.
GridGroupPanelPrimitive::~GridGroupPanelPrimitive()
{
    for (const ToolWidget &tool : std::as_const(m_toolWidgets)) {
        QWidget *widget = tool.widget;
        if (!widget)
            continue;
        if (tool.own) {
            delete widget;
        } else {
            widget->hide();
            widget->setParent(tool.formerParent);
        }
    }
    m_toolWidgets.clear();
    delete m_fieldChooser;
    m_columnTabs.clear();
}

QList<QWidget *> GridGroupPanelPrimitive::toolWidgets() const
{
    QList<QWidget *> widgets;
    for (const ToolWidget &tool : m_toolWidgets) {
        if (tool.widget)
            widgets.append(tool.widget);
    }
    return widgets;
}

// Gives null for an index outside the list, for an entry that is not the box's own, and for a
// button that has already been deleted.
QWidget *GridGroupPanelPrimitive::toolButton(ToolButton button) const
{
    return button >= 0 && button < m_toolWidgets.size() && m_toolWidgets.at(button).own
        ? m_toolWidgets.at(button).widget.data()
        : nullptr;
}

GridTabColumnPrimitive *GridGroupPanelPrimitive::getColumnPrimitive(const GridColumnBase *column) const
{
    for (GridTabColumnPrimitive *tab : m_columnTabs) {
        if (tab->column() == column)
            return tab;
    }
    return nullptr;
}

void GridGroupPanelPrimitive::insertColumn(int groupIndex, GridColumnBase *column)
{
    if (!column || getColumnPrimitive(column))
        return;
    auto *tab = new GridTabColumnPrimitive(this, column);
    // The index is clamped, not refused: with two tabs, an index of 7 appends the new one at 2.
    m_columnTabs.insert(qBound(0, groupIndex, int(m_columnTabs.size())), tab);
}

// Both indexes must name existing tabs, or nothing happens. The target is the tab's final
// position: moving 0 to 2 turns A, B, C into B, C, A.
void GridGroupPanelPrimitive::moveColumn(int from, int to)
{
    const int count = int(m_columnTabs.size());
    if (from == to || from < 0 || from >= count || to < 0 || to >= count)
        return;
    m_columnTabs.move(from, to);
}

void GridGroupPanelPrimitive::removeColumnAt(int groupIndex)
{
    if (groupIndex < 0 || groupIndex >= m_columnTabs.size())
        return;
    // The tab leaves the list before it is deleted, so the list does not hold a dangling pointer
    // while the destructor runs.
    delete m_columnTabs.takeAt(groupIndex);
}

void GridGroupPanelPrimitive::removeColumn(const GridColumnBase *column)
{
    for (int i = 0; i < m_columnTabs.size(); ++i) {
        if (m_columnTabs.at(i)->column() == column) {
            removeColumnAt(i);
            // Stopping here is enough, as insertColumn() refuses a second tab for a column, and
            // the removal has shifted the indexes.
            return;
        }
    }
}

void GridGroupPanelPrimitive::addToolWidget(QWidget *widget)
{
    if (!widget || !control())
        return;
    // A second entry for the same widget would record the control as its former parent, and the
    // widget would then not get back to where it came from.
    for (const ToolWidget &tool : std::as_const(m_toolWidgets)) {
        if (tool.widget == widget)
            return;
    }
    QWidget *formerParent = widget->parentWidget();
    widget->setParent(control());
    // Hidden explicitly, so that showing the control does not bring the widget up before
    // updateToolWidgets() has given it a place.
    widget->hide();
    m_toolWidgets.append(ToolWidget{widget, formerParent, false});
}

// Entries of the box's own stay even if their widget is gone: removing one would shift the later
// entries onto indexes that isToolEnabled() ties to other options.
void GridGroupPanelPrimitive::dropDeletedToolWidgets()
{
    // The application's widgets may be gone; the box's own stay at the front.
    m_toolWidgets.removeIf([](const ToolWidget &tool) { return !tool.own && !tool.widget; });
}

// Indexes from ToolButtonCount on are application widgets, which no option switches off. Without
// options only those are enabled.
bool GridGroupPanelPrimitive::isToolEnabled(int index) const
{
    const GridViewOptions *options = m_view ? m_view->options() : nullptr;
    if (!options)
        return index >= ToolButtonCount;
    switch (index) {
    case FieldChooserButton:
        return options->isFieldChooserEnabled();
    case FilterButton:
        return options->isFilterEnabled();
    case FindButton:
        return options->isFindEnabled();
    default:
        return true;
    }
}

// Works in two passes: the first finds each tab's place as if the staircase began at y 0, the
// second moves all of them down by a common top once the total height is known. A hidden box, or
// one without options, ends with a height of 0.
void GridGroupPanelPrimitive::updateLayout()
{
    m_tabsRight = TabsLeft;
    int height = 0;
    const GridViewOptions *options = m_view ? m_view->options() : nullptr;
    if (visibility() && options) {
        const int h = options->groupsHeaderHeight();
        QList<GridTabColumnPrimitive *> tabs;
        for (int i = 0; i < m_view->groupColumnCount(); ++i) {
            if (GridTabColumnPrimitive *tab = getColumnPrimitive(m_view->groupColumnByIndex(i)))
                tabs.append(tab);
        }
        for (GridTabColumnPrimitive *tab : std::as_const(tabs)) {
            auto *column = qobject_cast<GridColumn *>(tab->column());
            tab->closeButton()->setVisibility(!column || column->isGroupingEnabled());
            // Sized at the origin first, because the staircase below needs each tab's width and
            // height before it can place the next one.
            tab->setRect(QRect(QPoint(0, 0), tab->sizeHint()));
        }
        // The staircase from y 0; a tab that would pass the box's right
        // edge starts a new line under the lowest tab, so that every tab
        // stays where it can be seen and dragged.
        const int lineEnd = width() - TabsLeft;
        // With two tabs of 100 x 20 in a box 600 wide, the places are (5, 0) and (110, 7), and
        // stack, the lowest edge so far, ends at 27. In a box 200 wide the second tab would reach
        // 210, past the line end of 195, so it goes to (5, 27) and stack becomes 47.
        QList<QPoint> places;
        int x = TabsLeft;
        int y = 0;
        int stack = 0;
        for (const GridTabColumnPrimitive *tab : std::as_const(tabs)) {
            // The test on x keeps a tab wider than the whole box on the line it starts, where a
            // wrap would gain nothing. A width of 0 means there is no size to wrap against yet.
            if (x > TabsLeft && width() > 0 && x + tab->width() > lineEnd) {
                x = TabsLeft;
                y = stack + StairMargin;
            }
            places.append(QPoint(x, y));
            stack = qMax(stack, y + tab->height());
            x += tab->width() + TabGap;
            y += StairStep;
        }
        // The staircase is centred in the header height if that leaves the margin free, else the
        // box grows. For a stack of 27, a header height of 50 gives top 11 and height 50; a header
        // height of 40 gives only 6, so top becomes 7 and height 41.
        int top = (h - stack) / 2;
        height = h;
        if (top < StairMargin) {
            top = StairMargin;
            height = stack + 2 * StairMargin;
        }
        for (int i = 0; i < tabs.size(); ++i) {
            GridTabColumnPrimitive *tab = tabs.at(i);
            tab->setRect(QRect(places.at(i) + QPoint(0, top), tab->size()));
            tab->updateLayout();
            m_tabsRight = qMax(m_tabsRight, tab->rect().left() + tab->width() + TabGap);
        }
        // Tabs that reach the tools push them onto a line of their own:
        // hidden, the commands they give could not be reached.
        m_toolsLineCentre = 0;
        const QSize tools = toolsExtent();
        // With a height of 41 and tools 24 high, the tools' centre lies at 53 and the box becomes
        // 72 high, which leaves the stair margin below them.
        if (!tabs.isEmpty() && width() > 0 && m_tabsRight >= width() - tools.width()) {
            m_toolsLineCentre = height + tools.height() / 2;
            height += tools.height() + StairMargin;
        }
    }
    m_sizeHint = QSize(0, height);
}

QSize GridGroupPanelPrimitive::sizeHint() const
{
    return m_sizeHint;
}

void GridGroupPanelPrimitive::paintEvent(QPainter &painter)
{
    const GridViewOptions *options = m_view ? m_view->options() : nullptr;
    if (!options)
        return;
    painter.save();
    if (m_columnTabs.isEmpty()) {
        QWidget *grid = m_view->grid();
        const int margin = kvr_gridPixelMetric(QStyle::PM_HeaderMargin, grid);
        // m_hintRight is 0 until updateToolWidgets() has run; until then the width the tools take
        // stands in for it.
        QRect r = boundedRect();
        // Two margins short of the first tool's icon.
        r.setRight((m_hintRight > 0 ? m_hintRight : r.right() + 1 - m_toolsWidth) - 1 - margin);
        r.adjust(margin, margin, -margin, -margin);
        const QFont font = options->groupsHeaderTextFont();
        painter.setFont(font);
        painter.setPen(options->groupsHeaderTextColor());
        const QString text = kvr_elidedAtWords(QFontMetrics(font), options->groupsHeaderText(), r.width());
        kvr_drawText(&painter, text, r, Qt::AlignLeft | Qt::AlignVCenter);
    } else {
        painter.setPen(QPen(connectorColor()));
        // For a tab at (5, 7) of 100 x 20 the line starts at x 100, y 27, drops to 30 and runs
        // right to 110, where the next tab begins.
        for (int i = 0; i + 1 < m_columnTabs.size(); ++i) {
            const QRect r = m_columnTabs.at(i)->rect();
            const QRect next = m_columnTabs.at(i + 1)->rect();
            const int x = r.left() + r.width() - TabGap;
            const int y = r.top() + r.height();
            painter.drawLine(x, y, x, y + ConnectorDrop);
            // On one line each tab starts further right than the one before, so a next tab that
            // does not must have wrapped.
            if (next.left() > r.left()) {
                painter.drawLine(x, y + ConnectorDrop, r.left() + r.width() + TabGap, y + ConnectorDrop);
            } else {
                // The next tab starts a new line: the connector turns back
                // to it and down onto its top.
                const int back = next.left() + TabGap;
                painter.drawLine(x, y + ConnectorDrop, back, y + ConnectorDrop);
                painter.drawLine(back, y + ConnectorDrop, back, next.top() - 1);
            }
        }
    }
    painter.restore();
}

QColor GridGroupPanelPrimitive::connectorColor() const
{
    // Black, unless the box stands on a ground too dark for it.
    QColor ground = control() ? control()->palette().color(control()->palette().currentColorGroup(), QPalette::Base)
                              : QColor(Qt::white);
    const QBrush brush = m_view && m_view->options() ? m_view->options()->groupsHeaderBrush() : QBrush();
    // Only a solid brush comes down to one colour, weighed by its alpha against the base. With any
    // other brush the contrast is measured against the base alone.
    if (brush.style() == Qt::SolidPattern)
        ground = kvr_mixColors(ground, brush.color(), brush.color().alphaF());
    return kvr_colorWithContrast(Qt::black, ground, ConnectorContrast);
}

// Counts the tools by their options and size hints, not by whether they are shown, so
// updateLayout() can ask before they are placed. With a margin of 5 and a spacing of 1, tools of
// 80 x 24 and 24 x 24 give 5 + 81 + 25 = 111 by 24.
QSize GridGroupPanelPrimitive::toolsExtent() const
{
    const int spacing = kvr_DPIScaled(ToolSpacing, control());
    QSize extent(kvr_DPIScaled(ToolMargin, control()), 0);
    for (int i = 0; i < m_toolWidgets.size(); ++i) {
        const QWidget *widget = m_toolWidgets.at(i).widget;
        if (!widget || !isToolEnabled(i))
            continue;
        const QSize size = widget->sizeHint();
        extent.rwidth() += size.width() + spacing;
        extent.setHeight(qMax(extent.height(), size.height()));
    }
    return extent;
}

void GridGroupPanelPrimitive::updateToolWidgets()
{
    dropDeletedToolWidgets();
    const GridViewOptions *options = m_view ? m_view->options() : nullptr;
    int margin = kvr_DPIScaled(ToolMargin, control());
    // With transparent scroll bars the margin is as wide as the vertical bar, which keeps the
    // tools out of that strip at the right edge.
    if (options && options->isScrollBarsTransparent() && m_view->verticalScrollBar())
        margin = m_view->verticalScrollBar()->sizeHint().width();
    const int spacing = kvr_DPIScaled(ToolSpacing, control());
    const int h = options ? options->groupsHeaderHeight() : height();
    const bool shown = visibleOnScreen();
    m_toolsWidth = margin;
    m_hintRight = width() - margin;
    for (int i = 0; i < m_toolWidgets.size(); ++i) {
        QWidget *widget = m_toolWidgets.at(i).widget;
        if (!widget)
            continue;
        if (!shown || !isToolEnabled(i)) {
            widget->hide();
            continue;
        }
        const QSize size = widget->sizeHint();
        const int centre = m_toolsLineCentre > 0 ? m_toolsLineCentre : h / 2;
        // In a box 600 wide with a margin of 5, a first tool 80 wide starts at 515. With a spacing
        // of 1, m_toolsWidth is then 86 and the next tool ends where that leaves off.
        const QRect rect(width() - m_toolsWidth - size.width(), centre - size.height() / 2, size.width(),
                         size.height());
        // On their own line the tools need only stay inside the left edge; beside the tabs they
        // must start past the last one. A tool that does not fit takes no width, so a narrower one
        // after it may still be shown.
        if (m_toolsLineCentre > 0 ? rect.left() >= 0 : rect.left() > m_tabsRight) {
            // The widgets are children of the control, so the box's coordinates have to be mapped
            // to the site's first.
            widget->setGeometry(QRect(mapToSite(rect.topLeft()), rect.size()));
            widget->show();
            widget->raise();
            m_toolsWidth += size.width() + spacing;
            // The hint may run into a flat button's blank, short of its icon.
            const auto *button = qobject_cast<const GridToolButton *>(widget);
            m_hintRight = rect.left() + (button ? button->contentInset() : 0);
        } else {
            widget->hide();
        }
    }

    if (!m_fieldChooser)
        return;
    GridViewPrimitiveBase *layout = m_view ? m_view->layout() : nullptr;
    if (m_fieldChooser->isVisible() && layout) {
        QWidget *chooserButton = toolButton(FieldChooserButton);
        // Opened by its button, the chooser hangs below the box's tools.
        const QPoint anchor = chooserButton && !chooserButton->isHidden()
            ? layout->mapFromSite(mapToSite(QPoint(width(), height())))
            : QPoint(layout->width(), 0);
        QSize size = m_fieldChooser->sizeHint();
        // The chooser reaches from the anchor to the bottom of the view: with the anchor at (600,
        // 41), a hint 250 wide and a layout 400 high, it covers x 350 to 600 and is 359 high.
        size.setHeight(layout->height() - anchor.y());
        m_fieldChooser->setRect(QRect(QPoint(anchor.x() - size.width(), anchor.y()), size));
        m_fieldChooser->updateLayout();
    }
    m_fieldChooser->raise();
}

// A drag that is not a table column is left undecided. For a column, taken from a header or from a
// tab, the answer is final: refused if the view does not let it be grouped, otherwise up to the
// drag object's own check of the target.
GraphicPrimitive::DropResult GridGroupPanelPrimitive::checkDragDropEvent(const QPoint &point,
                                                                          GridDragDropObject *object)
{
    auto *drag = qobject_cast<GridTableDragColumnObject *>(object);
    if (!drag)
        return DropUndecided;
    GraphicPrimitive *source = drag->source();
    GridColumnBase *column = nullptr;
    if (GridColumnPrimitive *header = kvr_columnGPCast(source))
        column = header->column();
    else if (GridTabColumnPrimitiveBase *tab = kvr_tabColumnGPCast(source))
        column = tab->column();
    auto *grouped = qobject_cast<GridColumn *>(column);
    if (!grouped || !m_view || !m_view->checkGrouping(grouped))
        return DropNone;
    return drag->checkGroupTarget(point, this, grouped) ? DropAccepted : DropNone;
}

} // namespace Kavrin
