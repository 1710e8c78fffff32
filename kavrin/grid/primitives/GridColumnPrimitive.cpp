/*
 * Draws and runs one column header. The inherited paint pass asks initStyleOption for the look,
 * then paintBackground and paintForeground hand the drawing to free functions that can also draw
 * tab columns without a primitive. updateLayout creates, deletes and places the buttons and check
 * box as the visibility virtuals answer, while the editor and the rich caption come and go through
 * their own create, destroy and update calls. Painting records where the caption document landed,
 * and the mouse handlers read that rect to find links, so a link reacts only after the caption has
 * been painted. A release on no link becomes a column click.
 */
#include "kavrin/grid/primitives/GridColumnPrimitive.h"

#include "kavrin/base/GridHeaderStyleOption.h"
#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/editors/GridEditorRepository.h"
#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/graphics/GridDragDropObject.h"
#include "kavrin/grid/primitives/GridCellButtonInfo.h"
#include "kavrin/grid/primitives/GridCheckBoxPrimitive.h"
#include "kavrin/grid/primitives/GridColumnEditorPrimitive.h"
#include "kavrin/grid/primitives/GridDropPosition.h"
#include "kavrin/grid/primitives/GridTableDragColumnObject.h"
#include "kavrin/grid/primitives/GridRowsPrimitiveAbstract.h"
#include "kavrin/grid/primitives/GridTableCellPrimitive.h"
#include "kavrin/grid/primitives/GridTableColumnFilterButton.h"
#include "kavrin/grid/primitives/GridTableColumnMenuButton.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridCellMetrics.h"
#include "kavrin/grid/editors/GridCheckBox.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridColumnEditor.h"
#include "kavrin/grid/views/GridColumnHeaderLayout.h"
#include "kavrin/grid/views/GridPrintLook.h"
#include "kavrin/grid/views/GridRowLayoutItem.h"
#include "kavrin/grid/views/GridRowsLayoutEngine.h"
#include "kavrin/grid/views/GridEventArgs.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/styles/StyleDrawHelpers.h"

#include <QAbstractTextDocumentLayout>
#include <QHelpEvent>
#include <QFont>
#include <QModelIndex>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTextDocument>
#include <QToolTip>
#include <QVariant>

#include <cmath>

namespace Kavrin {

namespace {

// Rounds to the nearest pixel, halves away from zero: 3 at zoom 1.5 is 4.5 and gives 5, while 5 at
// zoom 1.25 is 6.25 and gives 6.
int scaled(int value, double zoom)
{
    return int(std::lround(value * zoom));
}

} // namespace

// The column is kept as a raw pointer and used without a null check throughout, so it must be
// non-null and outlive the header.
GridColumnPrimitive::GridColumnPrimitive(GraphicPrimitive *parent, GridColumnBase *column)
    : GridColumnPrimitiveBase(parent), m_column(column)
{
    // kvr_columnGPCast recognises a header by this id alone, so a subclass that sets another id is
    // no longer found by it.
    setId(PrimitiveId);
}

GridColumnPrimitive::~GridColumnPrimitive()
{
    // The children go with the primitive; the document is not one.
    delete m_captionDocument;
}

GridViewBase *GridColumnPrimitive::view() const
{
    return m_column->view();
}

// Metrics and style calls need a widget even when the column has no view or the view no grid; the
// control stands in then.
QWidget *GridColumnPrimitive::gridWidget() const
{
    if (GridViewBase *view = this->view(); view && view->grid())
        return view->grid();
    return control();
}

// Without a view or its options the header is drawn unzoomed.
double GridColumnPrimitive::zoomFactor() const
{
    GridViewBase *view = this->view();
    return view && view->options() ? view->options()->zoomFactor() : 1.0;
}

// Part of the background cache key: a zoom change renders the background anew even when the header
// keeps its size.
double GridColumnPrimitive::backgroundZoom() const
{
    return zoomFactor();
}

// The column's colour is no part of the style option, so it reaches the cache key through here.
// Without it a new colour would stay hidden behind the cached picture.
QColor GridColumnPrimitive::backgroundFill() const
{
    return m_column->backgroundColor();
}

// Calling this again while an editor primitive exists changes nothing. To take up a different
// column editor, call destroyEditorPrimitive first.
void GridColumnPrimitive::createEditorPrimitive()
{
    if (m_editorPrimitive || !m_column->columnEditor())
        return;
    // The editor primitive takes the border and the widget from the editor.
    m_editorPrimitive = new GridColumnEditorPrimitive(this, m_column);
}

void GridColumnPrimitive::destroyEditorPrimitive()
{
    delete m_editorPrimitive;
    // Painting, layout and the size hint all test this pointer to learn whether an editor covers
    // the caption, so it must not dangle.
    m_editorPrimitive = nullptr;
}

void GridColumnPrimitive::updateCaption()
{
    if (m_column->isCaptionVisible() && !m_column->htmlCaption().isEmpty()) {
        if (!m_captionDocument) {
            m_captionDocument = new QTextDocument;
            // With no margin the text starts exactly at the corner of the caption rect, which lets
            // anchorAt use the offset from that corner as a document position.
            m_captionDocument->setDocumentMargin(0);
        }
        m_captionDocument->setHtml(m_column->htmlCaption());
    } else {
        // Dropping the document brings back the plain caption, since paintForeground clears the
        // text while a document exists. The rect goes too, as it described the document's place.
        delete m_captionDocument;
        m_captionDocument = nullptr;
        m_captionRect = QRect();
    }
}

QString GridColumnPrimitive::anchorAt(const QPoint &point) const
{
    // A null rect means the document has not been drawn, or an editor covers it, so no link can be
    // under the pointer.
    if (!m_captionDocument || m_captionRect.isNull())
        return QString();
    QPoint local = point - m_captionRect.topLeft();
    if (m_column->textOrientation() == Qt::Vertical)
        local = QPoint(m_captionRect.height() - local.y(), local.x());
    return m_captionDocument->documentLayout()->anchorAt(local);
}

void GridColumnPrimitive::updateLinkCursor(const QPoint &point)
{
    setCursor(anchorAt(point).isEmpty() ? QCursor() : QCursor(Qt::PointingHandCursor));
}

void GridColumnPrimitive::click(QMouseEvent *event)
{
    m_column->click(event);
}

// A column without a view or a view layout is treated as lying in a horizontal header.
int GridColumnPrimitive::getMovePosition(const QPoint &point, bool allowVertical)
{
    GridViewBase *view = this->view();
    const Qt::Orientation orientation = view && view->layout() ? view->layout()->orientation() : Qt::Horizontal;
    return kvr_getMovePosition(this, point, int(orientation), allowVertical);
}

// The plain header shows none of the three optional children; subclasses override these answers.
// updateLayout acts on them, so a changed answer takes effect only with the next layout pass.
bool GridColumnPrimitive::isCheckBoxVisible() const
{
    return false;
}

bool GridColumnPrimitive::isMenuButtonVisible() const
{
    return false;
}

bool GridColumnPrimitive::isFilterButtonVisible() const
{
    return false;
}

void GridColumnPrimitive::initStyleOption(QStyleOptionHeader &option) const
{
    m_column->initStyleOption(option);
    GraphicControl *control = this->control();
    // In drag state 2 the pointer no longer decides the look: headers are drawn raised, and only
    // the one being dragged is highlighted. Otherwise the press and hover state is used. The state
    // set here also enters the background cache key, so a change of it renders a new background.
    if (control && control->dragDropState() == 2) {
        option.state |= QStyle::State_Raised;
        if (GridDragDropObject *object = control->getDragDropObject(); object && object->source() == this)
            option.state |= QStyle::State_MouseOver;
    } else {
        option.state |= isLeftButtonPressed() ? QStyle::State_Sunken : QStyle::State_Raised;
        // The children are the editor and the buttons: hovering any of them hovers the header.
        if (isMouseOverRecursive())
            option.state |= QStyle::State_MouseOver;
    }
    // The rect starts at 0, 0 because the header paints in its own coordinates, not its parent's.
    option.rect = QRect(0, 0, width(), height());
}

void GridColumnPrimitive::paintBackground(QPainter *painter, const QStyleOptionHeader &option)
{
    kvr_paintColumnHeaderBackground(gridWidget(), this, painter, option, m_column->backgroundColor());
}

void GridColumnPrimitive::paintForeground(QPainter *painter, const QStyleOptionHeader &constOption)
{
    // A copy, because the text, palette and font metrics are changed below and the caller's option
    // is const.
    QStyleOptionHeader option = constOption;
    QWidget *grid = gridWidget();
    const double zoom = zoomFactor();
    const int margin = kvr_gridPixelMetric(QStyle::PM_HeaderMargin, grid);

    // The buttons take room from the caption only while they show (under the
    // pointer, or while the column filters): at rest a caption that fits is
    // not elided for them.
    int rightIndent = 0;
    // The indent matches the room updateLayout reserves. With a margin of 4 and a button 16 wide
    // it is 20; the label painter takes another 4, so in a header 200 wide the text ends at 176.
    if (m_filterButton && m_filterButton->iconKind() != 0)
        rightIndent = m_filterButton->width() + scaled(margin, zoom);
    int leftIndent = 0;
    if (m_menuButton && m_menuButton->iconOpacity() > 0.0)
        leftIndent = m_menuButton->left() + m_menuButton->width();
    if (m_checkBox)
        leftIndent += m_checkBox->width();

    // A rich caption is drawn from its document. Leaving the plain text in the option as well
    // would hand the style two captions.
    if (!m_column->isCaptionVisible() || m_captionDocument)
        option.text.clear();

    // Pen and font come from the view, not the column, so the view can decide them per column. The
    // pen's brush also goes into the palette, because styles take the label colour from
    // ButtonText. The font is still unzoomed here; kvr_paintColumnHeader scales it.
    if (GridViewBase *view = this->view()) {
        const QPen pen = view->getColumnPen(m_column);
        option.palette.setBrush(QPalette::All, QPalette::ButtonText, pen.brush());
        painter->setPen(pen);
        const QFont font = view->getColumnFont(m_column);
        option.fontMetrics = QFontMetrics(font);
        painter->setFont(font);
    }
    kvr_paintColumnHeader(grid, this, painter, option, m_column->textElideMode(), false, leftIndent, rightIndent,
                          zoom);
}

void GridColumnPrimitive::updateLayout()
{
    if (!isFilterButtonVisible()) {
        delete m_filterButton;
        m_filterButton = nullptr;
    } else if (!m_filterButton) {
        // Only a GridColumn can have a filter button. For other column kinds the pointer stays
        // null, so the later steps test the pointer and not the visibility answer.
        if (auto *bound = qobject_cast<GridColumn *>(m_column)) {
            m_filterButton = new GridTableColumnFilterButton(bound, this);
            m_filterButton->setCursor(Qt::PointingHandCursor);
        }
    }
    if (!isMenuButtonVisible()) {
        delete m_menuButton;
        m_menuButton = nullptr;
    } else if (!m_menuButton) {
        m_menuButton = new GridTableColumnMenuButton(m_column, this);
        m_menuButton->setCursor(Qt::PointingHandCursor);
    }

    if (!isCheckBoxVisible()) {
        delete m_checkBox;
        m_checkBox = nullptr;
    } else {
        auto *bound = qobject_cast<GridColumn *>(m_column);
        if (!m_checkBox) {
            m_checkBox = new GridCheckBoxPrimitive(this, true);
            // Connected only when the box is created, so repeated layout passes do not add further
            // connections. The column is the receiver, so Qt drops the connection when the column
            // is destroyed.
            if (GridCheckBox *box = m_checkBox->checkBox(); box && bound)
                QObject::connect(box, &GridCheckBox::clicked, bound, &GridColumn::setChecked);
        }
        // The box is brought in line with the column on each layout pass, not only when it is
        // created.
        if (bound)
            m_checkBox->setChecked(bound->isChecked());
    }

    QWidget *grid = gridWidget();
    const double zoom = zoomFactor();
    const int m = scaled(kvr_gridPixelMetric(QStyle::PM_HeaderMargin, grid), zoom);
    const int g = scaled(kvr_gridPixelMetric(QStyle::PM_CustomBase + 11, grid), zoom);
    const int s = scaled(kvr_gridPixelMetric(QStyle::PM_SmallIconSize, grid), zoom);
    const int W = width();
    const int H = height();

    // From here x is the first free pixel on the left. The menu button and check box push it right
    // in that order, so the check box must be placed after the menu button.
    int x = m;
    if (m_menuButton) {
        const int t = scaled(2, zoom);
        m_menuButton->setRect(QRect(t, t, g, g));
        x = m_menuButton->left() + m_menuButton->width();
    }
    if (m_checkBox) {
        const QSize hint = m_checkBox->sizeHint();
        m_checkBox->setRect(QRect(x, (H - hint.height()) / 2, hint.width(), hint.height()));
        x += hint.width();
    }
    int rightReserve = m;
    if (m_filterButton) {
        const QSize hint = m_filterButton->sizeHint();
        const int w = scaled(hint.width(), zoom);
        const int h = scaled(hint.height(), zoom);
        m_filterButton->setRect(QRect(W - m - w, m, w, h));
        // One margin lies right of the button and one left of it: with a margin of 4 and a button
        // 16 wide, 24 pixels are kept.
        rightReserve = w + 2 * m;
    }
    if (m_editorPrimitive) {
        // The sort indicator keeps its room only while the column sorts.
        if (auto *bound = qobject_cast<GridColumn *>(m_column); bound && bound->sortOrder() != SortNone)
            x += m + s;
        // The editor gets what is left between both sides. In a 200 by 24 header with margin 4, a
        // sort icon of 16 and a filter button of 16, x is 4 + 4 + 16 = 24 and the width 200 - 24 -
        // 24 = 152. The editor ends at 176, one margin before the button at 180.
        m_editorPrimitive->setRect(QRect(x, m, W - rightReserve - x, H - 2 * m));
    }
    // Called last, so that the base class's layout step finds the children at their new places.
    GraphicPrimitive::updateLayout();
}

QSize GridColumnPrimitive::sizeHint() const
{
    GridViewBase *view = this->view();
    const double zoom = zoomFactor();
    const QFont font = view ? view->getColumnFont(m_column) : m_column->font();
    QSize hint = kvr_getItemSizeHint(gridWidget(), m_column, font, zoom, m_column->caption(), m_captionDocument);
    // A height of zero or less from the view means no fixed height, and the measured one stays.
    if (view && view->getColumnHeight(m_column) > 0)
        hint.setHeight(scaled(view->getColumnHeight(m_column), zoom));
    if (m_column->textOrientation() == Qt::Vertical)
        hint.transpose();
    // Added after the transpose, so the extra width and the editor's room widen the header
    // whichever way the caption runs.
    hint.rwidth() += m_column->extraWidth();
    if (m_editorPrimitive) {
        const int m = kvr_gridPixelMetric(QStyle::PM_HeaderMargin, gridWidget());
        hint.rwidth() += scaled(m_editorPrimitive->sizeHint().width(), zoom) + 2 + 2 * m;
    }
    return hint;
}

// Starts from the header's own hint and lets measured rows only widen it. Without BestFitHeader
// the width starts at 0, so the cells alone decide. The early returns hand back that starting
// size, which has width 0 when the header was not asked for and nothing could be measured. The
// height is always the header's.
QSize GridColumnPrimitive::bestFitSize(BestFitMode flags)
{
    QSize size = sizeHint();
    if (!(flags & BestFitHeader))
        size.setWidth(0);
    auto *column = qobject_cast<GridColumn *>(m_column);
    GridViewBase *view = this->view();
    GridModelController *controller = view ? view->modelController() : nullptr;
    if (!column || !controller || controller->getGridRowCount() < 1)
        return size;
    GridViewPrimitiveBase *layout = view->layout();
    if (!layout || layout->orientation() != Qt::Horizontal)
        return size;

    const double zoom = zoomFactor();
    QWidget *grid = gridWidget();
    int buttonsWidth = 0;
    for (const GridCellButtonInfo *button : column->buttons())
        buttonsWidth += qMax(0, button->width());
    // Room a cell needs beside its value: an icon, the column's buttons and a small gap. With an
    // icon of 16, buttons of 20 and a gap of 4 at zoom 1.5 this is 60. Negative button widths
    // count as 0.
    const int extra =
        scaled(kvr_gridPixelMetric(QStyle::PM_SmallIconSize, grid) + buttonsWidth + kvr_DPIScaled(4, grid), zoom);
    GridModelDataBinding *binding = column->dataBinding();
    GridEditorRepository *repository = column->editorRepository();
    if (!binding || !repository)
        return size;
    const QFont font = view->getColumnFont(column);
    int widest = size.width();
    const bool modelFonts = view->options() && view->options()->isModelDecoration();
    auto measure = [&](const GridRow &row, int height, int indent) {
        QVariant value;
        const QModelIndex index = row.modelIndex(binding->column());
        // A row whose value cannot be read is left out and does not affect the width.
        if (!binding->getValue(index, binding->displayRole(), value))
            return;
        // A cell shows the model's own font where it gives one (a bold name).
        const QVariant own = modelFonts ? index.data(Qt::FontRole) : QVariant();
        // resolve fills in only what the model's font leaves unset: a font that sets just bold
        // stays bold and takes family and size from the column's font.
        const QFont shown = own.typeId() == QMetaType::QFont ? own.value<QFont>().resolve(font) : font;
        widest = qMax(widest, repository->widthForHeight(height, shown, value) + extra + indent);
    };
    // Reads each data row of the model, so the time grows with the row count. When both row flags
    // are set this branch wins and the on-screen one is skipped.
    if (flags & BestFitAllRows) {
        // Every row at one cell height: only memo-like repositories wrap to it.
        if (layout->headerLayout() && layout->headerLayout()->getItem(column)) {
            const int height = scaled(layout->cellMetrics().cellSize.height(), zoom);
            const int count = controller->getGridRowCount();
            for (int i = 0; i < count; ++i) {
                const GridRow row = controller->getGridRow(i);
                if (row.type() == GridRow::DataRow)
                    measure(row, height, 0);
            }
        }
    } else if (flags & BestFitRowsOnScreen) {
        GridRowsPrimitiveAbstract *rows = layout->rowsGP();
        if (GridRowsLayoutEngine *engine = rows ? rows->layoutEngine() : nullptr) {
            for (int i = 0; i < engine->itemCount(); ++i) {
                GridRowLayoutItem *item = engine->itemAt(i);
                if (!item || !item->isBound() || item->kind() != 3)
                    continue;
                // A tree's first column starts its text after the row's
                // levels and branch: the value needs that room on top.
                const GridTableCellPrimitive *cell = item->getCellGP(column);
                // Uses the row's real height on screen, unlike the branch above, so a wrapping
                // value in a tall row asks for less width.
                measure(item->row(), item->rect().height(), cell ? cell->leftIndent() : 0);
            }
        }
    }
    size.setWidth(widest);
    return size;
}

void GridColumnPrimitive::mouseMoveEvent(const QPoint &point, QMouseEvent *event)
{
    Q_UNUSED(event);
    updateLinkCursor(point);
}

void GridColumnPrimitive::mousePressEvent(const QPoint &point, QMouseEvent *event)
{
    Q_UNUSED(point);
    Q_UNUSED(event);
    // The repaint lets initStyleOption pick up the button state and show the header sunken; the
    // release handler repaints to raise it again.
    update();
}

void GridColumnPrimitive::mouseReleaseEvent(const QPoint &point, QMouseEvent *event)
{
    if (checkClickEvent(event, false, Qt::LeftButton)) {
        const QString anchor = anchorAt(point);
        bool handled = false;
        if (!anchor.isEmpty()) {
            ColumnLinkEventArgs args(m_column, anchor);
            // A link counts as handled unless a listener says otherwise. Calling setHandled(false)
            // turns the release into an ordinary header click as well. The arguments live on the
            // stack, so listeners must use them during the signal.
            args.setHandled(true);
            if (GridViewBase *view = this->view())
                Q_EMIT view->columnLinkActivated(&args);
            handled = args.isHandled();
        }
        if (handled)
            event->accept();
        else
            click(event);
    }
    update();
}

void GridColumnPrimitive::mouseDoubleClickEvent(const QPoint &point, QMouseEvent *event)
{
    Q_UNUSED(point);
    Q_UNUSED(event);
    update();
}

void GridColumnPrimitive::mouseOverEvent(const QPoint &point)
{
    Q_UNUSED(point);
    update();
}

void GridColumnPrimitive::mouseOutEvent()
{
    update();
}

GraphicPrimitive::DropResult GridColumnPrimitive::checkDragDropEvent(const QPoint &point, GridDragDropObject *object)
{
    // A dragged column decides for itself whether this header is a valid target; other drag
    // objects get the base class's answer.
    if (auto *drag = qobject_cast<GridTableDragColumnObject *>(object))
        return drag->checkColumnTarget(point, this) ? DropAccepted : DropNone;
    return GraphicPrimitive::checkDragDropEvent(point, object);
}

void GridColumnPrimitive::toolTipEvent(const QPoint &point, QHelpEvent *event)
{
    Q_UNUSED(point);
    GridViewBase *view = this->view();
    // With header hints turned off the event is not accepted here. Otherwise it is, even when the
    // text is empty and only an older tip is hidden.
    if (!view || !view->options() || !view->options()->isColumnHeaderHints())
        return;
    const QString text = m_column->getToolTipText();
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPos(), text, control(), QRect(), -1);
    event->accept();
}

// Returns null, so there is nothing to drag, when the view does not let this column move or has no
// layout.
GridDragDropObject *GridColumnPrimitive::createDragDropObject(const QPoint &point)
{
    update();
    GridViewBase *view = this->view();
    if (!view || !view->checkMove(m_column) || !view->layout())
        return nullptr;
    return view->layout()->createDragColumnObject(m_column, point, this);
}

void kvr_paintColumnHeaderBackground(QWidget *widget, GridColumnPrimitive *primitive, QPainter *painter,
                                     const QStyleOptionHeader &option, const QColor &background)
{
    painter->save();
    if (primitive) {
        widget->style()->drawControl(QStyle::CE_HeaderSection, &option, painter, widget);
    } else {
        QStyleOptionToolBox tab;
        // initFrom fills state, rect, palette and direction from the widget, so the header's own
        // values must be set after it.
        tab.initFrom(widget);
        tab.state = option.state;
        tab.rect = option.rect;
        tab.palette = option.palette;
        tab.direction = option.direction;
        // Both Qt enums list beginning, middle, end and only one in the same order, so the cast
        // keeps the position.
        tab.position = QStyleOptionToolBox::TabPosition(option.position);
        tab.selectedPosition = QStyleOptionToolBox::SelectedPosition(option.selectedPosition);
        widget->style()->drawControl(QStyle::CE_ToolBoxTabShape, &tab, painter, widget);
    }
    // Filled over the style's section, so a translucent colour tints it and an opaque one hides
    // it.
    if (background != QColor(Qt::transparent))
        painter->fillRect(option.rect, background);
    painter->restore();
}

void kvr_paintColumnHeader(QWidget *widget, GridColumnPrimitive *primitive, QPainter *painter,
                           QStyleOptionHeader &option, Qt::TextElideMode elideMode, bool paintEditor,
                           int leftIndent, int rightIndent, double zoomFactor)
{
    QStyle *style = widget->style();
    const int m = scaled(kvr_gridPixelMetric(QStyle::PM_HeaderMargin, widget), zoomFactor);
    // The indents come already scaled; only the margin is scaled here.
    QRect textRect = option.rect.adjusted(leftIndent + m, m, -m - rightIndent, -m);

    // The icon's room is taken off before the editor check, so an editor and a sort icon can show
    // side by side; updateLayout shifts the editor by the same margin plus icon size. A text rect
    // starting at 4 with margin 4 and icon 16 then starts at 24.
    if (option.sortIndicator != QStyleOptionHeader::None) {
        const int s = scaled(kvr_gridPixelMetric(QStyle::PM_SmallIconSize, widget), zoomFactor);
        const QIcon icon = kvr_getGridIcon(option.sortIndicator == QStyleOptionHeader::SortUp ? 6 : 7, QSize(s, s),
                                           widget);
        QRect iconRect;
        if (option.orientation == Qt::Vertical) {
            iconRect = QStyle::alignedRect(widget->layoutDirection(), Qt::AlignTop | Qt::AlignHCenter, QSize(s, s),
                                           textRect);
            textRect.setTop(textRect.top() + m + s);
        } else {
            iconRect = QStyle::alignedRect(widget->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter, QSize(s, s),
                                           textRect);
            textRect.setLeft(textRect.left() + m + s);
        }
        icon.paint(painter, iconRect, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    }

    if (primitive && primitive->editorPrimitive()) {
        // The caption is not drawn under an editor, and an empty rect keeps anchorAt from finding
        // links there.
        primitive->setCaptionRect(QRect());
        if (!paintEditor)
            return;
        // Drag pictures carry the editor as the header shows it, faded.
        GridColumnEditorPrimitive *editor = primitive->editorPrimitive();
        painter->save();
        painter->setOpacity(0.7);
        painter->translate(editor->rect().topLeft());
        editor->paintEvent(*painter);
        editor->paintBorder(*painter);
        painter->restore();
        return;
    }
    if (!textRect.isValid())
        return;

    painter->save();
    if (option.orientation == Qt::Vertical) {
        painter->rotate(-90);
        // After the turn by -90 degrees the text runs upwards, and the rect must be given in
        // turned coordinates. A rect at 10, 4 sized 20 by 60 becomes -64, 10 sized 60 by 20, which
        // lands on the same pixels.
        textRect = QRect(-textRect.top() - textRect.height(), textRect.left(), textRect.height(), textRect.width());
    }
    if (zoomFactor != 1.0)
        painter->setFont(kvr_zoomedFont(painter->font(), zoomFactor));

    if (primitive) {
        GridHeaderStyleOption header(option);
        header.rect = textRect;
        header.textElideMode = elideMode;
        header.document = primitive->captionDocument();
        // The family style, when it draws the document, writes back where.
        QRect drawn;
        // The style writes through this pointer during drawControl, so the local rect only has to
        // live until that call returns.
        header.documentRect = &drawn;
        style->drawControl(QStyle::CE_HeaderLabel, &header, painter, widget);
        if (header.document)
            primitive->setCaptionRect(drawn.isNull() ? header.rect : drawn);
    } else {
        QStyleOptionToolBox tab;
        tab.initFrom(widget);
        tab.state = option.state;
        tab.rect = textRect;
        tab.palette = option.palette;
        tab.direction = option.direction;
        tab.position = QStyleOptionToolBox::TabPosition(option.position);
        tab.selectedPosition = QStyleOptionToolBox::SelectedPosition(option.selectedPosition);
        tab.text = option.text;
        style->drawControl(QStyle::CE_ToolBoxTabLabel, &tab, painter, widget);
    }
    painter->restore();
}

// False for null and for columns that are not a GridColumn.
bool kvr_isFilterButtonVisible(QObject *column)
{
    auto *bound = qobject_cast<GridColumn *>(column);
    return bound && bound->isFilterButtonVisible();
}

// The id check is what makes the static cast valid, so no other kind of primitive may use the same
// id.
GridColumnPrimitive *kvr_columnGPCast(GraphicPrimitive *primitive)
{
    return primitive && primitive->id() == GridColumnPrimitive::PrimitiveId
        ? static_cast<GridColumnPrimitive *>(primitive)
        : nullptr;
}

} // namespace Kavrin
