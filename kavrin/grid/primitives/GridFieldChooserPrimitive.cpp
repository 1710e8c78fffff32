/*
 * Builds a floating panel of up to two field lists, sizes it by what the lists ask for and paints
 * its frame, ground and close button. The lists are created with the chooser but hold no tabs
 * until updateColumns() has run. sizeHint() and updateLayout() measure the lists with the same top
 * area and hanging depth, and have to change together, or the lists no longer fill the rectangle
 * the hint asked for. Both depend on whether the group panel shows its chooser button. The ground
 * brush is shared by the painting, the text colour and the close button.
 */
#include "kavrin/grid/primitives/GridFieldChooserPrimitive.h"

#include "kavrin/base/ColorHelpers.h"
#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/primitives/GridFieldChooserPanel.h"
#include "kavrin/grid/primitives/GridGroupPanelPrimitive.h"
#include "kavrin/grid/primitives/GridShadedPath.h"
#include "kavrin/grid/primitives/GridTabColumnPrimitiveBase.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridThemeManager.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/styles/StyleDrawHelpers.h"

#include <QPainter>
#include <QPainterPath>

namespace Kavrin {

GridFieldChooserCloseButtonPrimitive::GridFieldChooserCloseButtonPrimitive(GraphicPrimitive *parent,
                                                                           GridViewBase *view)
    : GridCloseButtonPrimitive(parent), m_view(view)
{
}

GridFieldChooserCloseButtonPrimitive::~GridFieldChooserCloseButtonPrimitive() = default;

void GridFieldChooserCloseButtonPrimitive::click(QMouseEvent *event)
{
    Q_UNUSED(event);
    if (m_view)
        m_view->hideFieldChooser();
}

// The providers are read once, here: one the view gains later gets no list, and a third or further
// one is passed over.
GridFieldChooserPrimitive::GridFieldChooserPrimitive(GridViewBase *view, GraphicPrimitive *parent)
    : GridWinShadowedPrimitive(parent), m_view(view),
      m_closeButton(new GridFieldChooserCloseButtonPrimitive(this, view))
{
    // The panels recognise their chooser by this id; without it their fieldChooser() returns null
    // and they neither show tabs nor paint.
    setId(PrimitiveId);
    const QList<GridFieldChooserProvider *> providers =
        view ? view->fieldChooserProviders() : QList<GridFieldChooserProvider *>();
    if (!providers.isEmpty())
        m_panel1 = new GridFieldChooserPanel(this, providers.at(0));
    // A second panel never exists without the first, and the size and layout code relies on that
    // by looking at m_panel2 only inside the test for m_panel1.
    if (providers.size() > 1)
        m_panel2 = new GridFieldChooserPanel(this, providers.at(1));
}

GridFieldChooserPrimitive::~GridFieldChooserPrimitive() = default;

void GridFieldChooserPrimitive::updateColumns()
{
    if (m_panel1)
        m_panel1->updateColumns();
    if (m_panel2)
        m_panel2->updateColumns();
}

void GridFieldChooserPrimitive::removeColumn(const GridColumnBase *column)
{
    if (m_panel1)
        m_panel1->removeColumn(column);
    if (m_panel2)
        m_panel2->removeColumn(column);
}

void GridFieldChooserPrimitive::setVisible(bool visible)
{
    setVisibility(visible);
    if (!visible)
        updateLayout();
}

bool GridFieldChooserPrimitive::isVisible() const
{
    return visibility();
}

void GridFieldChooserPrimitive::setDropEnabled(bool enabled)
{
    if (enabled == m_dropEnabled)
        return;
    // Set before the tabs are listed: once drops are on, columnTabs() returns the tabs of visible
    // columns too, so no plain tab is left for the panel to cast to the card kind.
    m_dropEnabled = enabled;
    // Tabs of the other kind are made again.
    for (GridFieldChooserPanel *panel : {m_panel1, m_panel2}) {
        if (!panel)
            continue;
        // The list is a copy, so taking tabs out of the panel's hash does not disturb the loop.
        const QList<GridTabColumnPrimitiveBase *> tabs = panel->columnTabs();
        for (GridTabColumnPrimitiveBase *tab : tabs)
            panel->removeColumn(tab->column());
    }
    updateColumns();
}

// The early return spares a repaint for each further move of the drag while nothing changes;
// framePen() reads the flag at the next painting.
void GridFieldChooserPrimitive::showDropTarget(bool show)
{
    if (show == m_dropTarget)
        return;
    m_dropTarget = show;
    contentChanged();
    update();
}

// True also means that the view, its layout and the group panel exist, and hangingDepth() follows
// these pointers on that promise. isHidden() is asked rather than isVisible(), so the answer is
// right even while the window itself is not on screen yet.
bool GridFieldChooserPrimitive::isChooserButtonShown() const
{
    GridViewPrimitiveBase *layout = m_view ? m_view->layout() : nullptr;
    GridGroupPanelPrimitive *box = layout ? layout->groupPanelGP() : nullptr;
    QWidget *button = box ? box->toolButton(GridGroupPanelPrimitive::FieldChooserButton) : nullptr;
    return button && !button->isHidden();
}

// With a margin of 5 and a close button of 16x16 this gives 26x21. The size and layout code takes
// only the height from it.
QSize GridFieldChooserPrimitive::topArea() const
{
    const int m = kvr_DPIScaled(GridFieldChooserPanel::Margin, control());
    if (isChooserButtonShown())
        return QSize(0, 0);
    return m_closeButton->sizeHint() + QSize(2 * m, m);
}

int GridFieldChooserPrimitive::hangingDepth() const
{
    // Hung from the box's top, the chooser covered the tools left of its
    // button and cut through them; below the box it leaves them whole.
    return isChooserButtonShown() ? m_view->layout()->groupPanelGP()->height() : 0;
}

QSize GridFieldChooserPrimitive::sizeHint() const
{
    const int m = kvr_DPIScaled(GridFieldChooserPanel::Margin, control());
    const QSize top = topArea();
    // The hanging depth shortens what the lists may take of the view, but is not added to the
    // chooser's own size, as it lies above the chooser.
    const int above = top.height() + hangingDepth();
    QSize size;
    if (m_panel1) {
        const QSize s1 = m_panel1->contentSize(above);
        size = s1;
        if (m_panel2) {
            const QSize s2 = m_panel2->contentSize(above);
            size = QSize(s1.width() + s2.width(), qMax(s1.height(), s2.height()));
        }
    }
    // Lists of 100x200 and 120x150 with a margin of 5 and a top area of 21 give 220x200, and with
    // the margins and the top 230x231.
    size += QSize(2 * m, 2 * m + top.height());
    m_size = size;
    return size;
}

void GridFieldChooserPrimitive::updateLayout()
{
    const int m = kvr_DPIScaled(GridFieldChooserPanel::Margin, control());
    const bool buttonShown = isChooserButtonShown();
    m_closeButton->setVisibility(!buttonShown);
    const int top = topArea().height();
    const int above = top + hangingDepth();
    if (m_panel1) {
        const QSize s1 = m_panel1->contentSize(above);
        m_panel1->setVisibility(true);
        if (m_panel2) {
            // The second provider's list stands on the left.
            const QSize s2 = m_panel2->contentSize(above);
            // Both lists get the height of the taller one, so their captions are centred along the
            // same length.
            const int h = qMax(s1.height(), s2.height());
            m_panel2->setVisibility(true);
            m_panel2->setRect(QRect(m, m + top, s2.width(), h));
            // With a margin of 5 and a left list 120 wide this one starts at 125. Being 100 wide
            // it ends at 225, one margin short of the 230 that sizeHint() asked for.
            m_panel1->setRect(QRect(s2.width() + m, m + top, s1.width(), h));
        } else {
            m_panel1->setRect(QRect(QPoint(m, m + top), s1));
        }
    }
    if (!buttonShown) {
        const QSize hint = m_closeButton->sizeHint();
        m_closeButton->setRect(QRect(QPoint(width() - m - hint.width(), m), hint));
    }
    GridWinShadowedPrimitive::updateLayout();
}

QPen GridFieldChooserPrimitive::framePen() const
{
    const QPalette &shade = GridBase::themeManager()->palette();
    // A cosmetic pen of width 0 stays one pixel wide whatever the painter's scale.
    QPen pen(shade.color(shade.currentColorGroup(), m_dropTarget ? QPalette::ButtonText : QPalette::Light), 0,
             Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    pen.setCosmetic(true);
    return pen;
}

namespace {

// A look writing light text on dark windows: a light metallic panel stood
// out of it as a lit patch (#9D9D9D to #C2C2C2 on #292929).
bool darkLook(const GraphicControl *control)
{
    // Both tests must hold; light text alone does not make a dark look. No control counts as not
    // dark, which lets groundBrush() use control() unchecked after a true answer.
    return control && kvr_isColorLight(control->palette().color(QPalette::WindowText))
        && !kvr_isColorLight(control->palette().color(QPalette::Window));
}

} // namespace

// A dark look takes the window's own brush, other looks the group header's, and white serves when
// there is no view or no options.
QBrush GridFieldChooserPrimitive::groundBrush() const
{
    if (darkLook(control()))
        return control()->palette().brush(QPalette::Window);
    return m_view && m_view->options() ? m_view->options()->groupsHeaderBrush() : QBrush(Qt::white);
}

QColor GridFieldChooserPrimitive::textColor() const
{
    const QPalette &shade = GridBase::themeManager()->palette();
    return kvr_shadedPathTextColor(groundBrush(), shade.color(shade.currentColorGroup(), QPalette::Light));
}

void GridFieldChooserPrimitive::paintContent(QPainter *painter)
{
    QPainterPath path;
    path.addRect(QRectF(QPoint(0, 0), QSizeF(size())));
    // A dark look's panel is its window, unshaded.
    const bool shade = !darkLook(control());
    kvr_drawShadedPath(painter, path, groundBrush(), framePen(), shade, textColor());
    // The shading varies over the panel, so the button is given the colour found under its own
    // rectangle. It is set at each painting because the ground, the frame and the button's place
    // may have changed since the last.
    m_closeButton->setGround(shade ? kvr_shadedPathGroundColor(path, groundBrush(), framePen(), m_closeButton->rect(),
                                                               textColor())
                                   : groundBrush().color());
}

} // namespace Kavrin
