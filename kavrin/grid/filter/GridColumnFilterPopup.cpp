/*
 * Fills a column's list of distinct values, turns the check marks in it into the column's filter
 * condition and paints the balloon around it. The value model's entries are the shared state:
 * updateValues() builds them, the value grid and the select links change their marks, and
 * applyFilter() reads them back. Conditions are stored in the column, and the view's layout then
 * applies them to the rows. The links for blanks take a shorter path that sets a condition without
 * reading the marks. Painting is split too: updateBackground() renders the balloon into a pixmap
 * and cuts the window mask from it, and paintEvent() copies that pixmap.
 */
#include "kavrin/grid/filter/GridColumnFilterPopup.h"

#include "kavrin/base/ColorHelpers.h"
#include "kavrin/grid/GridDistinctValues.h"
#include "kavrin/grid/GridFilter.h"
#include "kavrin/grid/GridFilterCondition.h"
#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/GridSelection.h"
#include "kavrin/grid/editors/GridEditorButton.h"
#include "kavrin/grid/filter/FilterValueGrid.h"
#include "kavrin/grid/filter/FilterValueModel.h"
#include "kavrin/grid/primitives/GridShadedPath.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridCellMetrics.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridEventArgs.h"
#include "kavrin/grid/views/GridStyleSheetInfo.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridThemeManager.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/grid/views/GridViewUpdateBracket.h"
#include "kavrin/grid/views/TreeGrid.h"
#include "kavrin/styles/StyleDrawHelpers.h"
#include "kavrin/widgets/TextLinkButton.h"

#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace Kavrin {

namespace {

// The arrow's half width, as a share of the top margin.
constexpr double ArrowHalfWidth = 0.75;
// Both margins are scaled for the screen and added to the pen width, for a styled balloon only.
constexpr int SideMargin = 3;
constexpr int ArrowMargin = 10;
// The fill of the balloon's surroundings: never painted by the balloon, so
// the window mask cuts exactly it away.
const QColor Surroundings(255, 255, 255, 1);

} // namespace

GridColumnFilterPopup::GridColumnFilterPopup(QWidget *parent, GridColumn *column)
    : EditorPopup(parent, true, true, false),
      m_view(column->view()),
      m_column(column)
{
    // The model comes before the central widget, since createCentralWidget() hands it to the value
    // grid.
    m_model = new FilterValueModel(column, this);
    setCentralWidget(createCentralWidget());
    if (GridTableView *valueView = m_valueGrid->view()) {
        m_model->setValueView(valueView);
        connect(valueView, &GridViewBase::selectionChanged, this, &GridColumnFilterPopup::selectionChanged);
    }
    m_styled = m_view->options()->isColumnFilterPopupStyled();
    // The margins around the balloon count in the first size hint.
    updateBackground();
}

GridColumnFilterPopup::~GridColumnFilterPopup() = default;

QWidget *GridColumnFilterPopup::createCentralWidget()
{
    auto *central = new QWidget(this);
    m_valueGrid = new FilterValueGrid(m_model, central);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(10, 10, 10, 10);
    // The texts stay untranslated here, marked for the translation tools, and are looked up when
    // the buttons are made. The order of the table is the order of the links above the value grid.
    const struct
    {
        const char *text;
        void (GridColumnFilterPopup::*slot)();
    } links[] = {
        {QT_TRANSLATE_NOOP("Kavrin::GridBase", "Blanks"), &GridColumnFilterPopup::selectBlanksClicked},
        {QT_TRANSLATE_NOOP("Kavrin::GridBase", "No blanks"), &GridColumnFilterPopup::selectNoBlanksClicked},
        {QT_TRANSLATE_NOOP("Kavrin::GridBase", "Select All"), &GridColumnFilterPopup::selectClicked},
        {QT_TRANSLATE_NOOP("Kavrin::GridBase", "Unselect All"), &GridColumnFilterPopup::unselectClicked},
        {QT_TRANSLATE_NOOP("Kavrin::GridBase", "Custom..."), &GridColumnFilterPopup::customClicked},
    };
    for (const auto &link : links) {
        auto *button = new TextLinkButton(central);
        button->setHyperlink(true);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // The parentheses are added after the lookup, so the translations hold the bare words.
        button->setText(QStringLiteral("(%1)").arg(GridBase::tr_compatible(link.text)));
        connect(button, &QAbstractButton::clicked, this, link.slot);
        layout->addWidget(button);
    }
    layout->addWidget(m_valueGrid, 1);
    // The popup is still hidden here; Qt remembers the request and gives the focus once the grid
    // shows.
    m_valueGrid->setFocus(Qt::OtherFocusReason);
    return central;
}

// Stores the flag without repainting. updateBackground() overwrites it with the view's option
// unless a style sheet applies to the popup.
void GridColumnFilterPopup::setStyled(bool styled)
{
    if (m_styled == styled)
        return;
    m_styled = styled;
}

// ---- the value list ----

void GridColumnFilterPopup::updateValues(bool rebuild)
{
    // A slot may fill the model itself and mark the arguments handled; then neither the entries
    // nor the selection are touched and the second signal is not sent.
    ColumnFilterMenuArgs args(m_view, m_column, m_model);
    emit m_view->columnFilterMenuUpdating(&args);
    if (args.isHandled())
        return;
    GridTableView *valueView = m_valueGrid->view();
    if (valueView)
        valueView->deselectAll();

    // This column's own condition stays out of the list, otherwise the values it filters away
    // could not be offered for checking again. An active find filter counts like another column.
    QList<GridFilterCondition *> others;
    for (GridColumnBase *base : m_view->columns()) {
        auto *column = qobject_cast<GridColumn *>(base);
        if (column && column != m_column && column->filterCondition())
            others.append(column->filterCondition());
    }
    GridFilter *find = m_view->modelController()->findFilter();
    if (find && find->isActive() && find->condition())
        others.append(find->condition());

    const QModelIndex root = m_view->modelController()->parentIndex();
    QList<FilterValueModel::Entry> &entries = m_model->entries();
    QList<int> &visible = m_model->visible();
    m_model->beginChange();
    // After a rebuild `visible` maps each row to the entry of the same number, so three values
    // give 0, 1, 2. The old entries go, and their check marks with them.
    if (rebuild) {
        GridDistinctValues all;
        collectValues(root, {}, all);
        const QList<QVariant> sorted = all.sortedValues();
        entries.clear();
        entries.reserve(sorted.size());
        visible.clear();
        visible.reserve(sorted.size());
        for (const QVariant &value : sorted) {
            visible.append(int(entries.size()));
            entries.append({false, value});
        }
    }
    // A rebuild without other conditions skips this second walk, as every value shows anyway.
    // Otherwise `visible` is written anew from the entries: with A, B, C listed, B checked and
    // only C found in passing rows, it becomes 1, 2.
    if (!rebuild || !others.isEmpty()) {
        GridDistinctValues passing;
        collectValues(root, others, passing);
        visible.clear();
        for (int i = 0; i < entries.size(); ++i) {
            if (entries.at(i).checked || passing.contains(entries.at(i).value))
                visible.append(i);
        }
    }
    // The change ends before the signal, so that slots see the new row count. The value grid is
    // refreshed after it, to take in what they altered.
    m_model->endChange();

    emit m_view->columnFilterMenuUpdated(&args);
    if (valueView)
        valueView->modelController()->refresh();
}

// Walks the rows below parent, and in a tree grid goes down into each row's children before the
// next sibling. A missing model or binding counts as a finished walk that adds nothing.
bool GridColumnFilterPopup::collectValues(const QModelIndex &parent, const QList<GridFilterCondition *> &conditions,
                                          GridDistinctValues &values) const
{
    QAbstractItemModel *model = m_view->model();
    GridModelDataBinding *binding = m_column->dataBinding();
    if (!model || !binding)
        return true;
    // resetColumnCondition() gives the condition this same role, so the values collected here are
    // of the kind it is later compared with.
    const Qt::ItemDataRole role = binding->displayRole();
    const bool tree = qobject_cast<TreeGrid *>(m_view->grid()) != nullptr;
    const int rows = model->rowCount(parent);
    for (int i = 0; i < rows; ++i) {
        const QModelIndex index = model->index(i, 0, parent);
        QVariant value;
        if (!binding->getValue(index, role, value))
            continue;
        for (GridFilterCondition *condition : conditions) {
            if (!condition->isTrue(index)) {
                value = QVariant();
                break;
            }
        }
        values.insert(value);
        // The test follows the insertion, so the value that reaches the cap is still kept. The
        // false result passes up through all levels of the recursion and ends the whole walk.
        if (values.size() >= MaxValueCount)
            return false;
        if (tree && !collectValues(index, conditions, values))
            return false;
    }
    return true;
}

// ---- applying ----

void GridColumnFilterPopup::resetColumnCondition(int valueOperator)
{
    // A reference to the column's own pointer: a condition made here is stored in the column at
    // once, and the callers can add values to it right after the call.
    GridFilterValueCondition *&condition = m_column->m_filterCondition;
    if (!condition)
        condition = new GridFilterValueCondition(m_view->filter());
    // An existing condition is used again, so values from an earlier OK must go first or they
    // would be added to the new choice.
    condition->clearValues();
    GridModelDataBinding *binding = m_column->dataBinding();
    // Without a binding the condition gets column -1 and the display role.
    condition->setModelColumn(binding ? binding->column() : -1);
    condition->setModelRole(binding ? binding->displayRole() : Qt::DisplayRole);
    condition->setValueOperator(GridFilterCondition::ValueOperator(valueOperator));
}

// Reads all entries and not just `visible`, so a mark counts whether or not its row shows. The
// bracket lives until the function returns and so spans both the change of the condition and the
// layout's pass.
void GridColumnFilterPopup::applyFilter()
{
    GridViewUpdateBracket bracket(m_view);
    bool any = false;
    for (const FilterValueModel::Entry &entry : std::as_const(m_model->entries())) {
        if (!entry.checked)
            continue;
        // The old filter is cleared at the first checked entry only. With A and C checked, A
        // clears and resets, then both are added to the one condition; a reset at C would lose A.
        if (!any) {
            m_view->filter()->clear();
            resetColumnCondition(GridFilterCondition::EqualOperator);
            any = true;
        }
        m_column->m_filterCondition->addValue(entry.value);
    }
    if (!any) {
        delete m_column->m_filterCondition;
        m_column->m_filterCondition = nullptr;
        // The next showing builds a new popup; this one still runs.
        m_column->m_filterPopup = nullptr;
        // okClick() and cancelClick() still call close() on this object after applyFilter()
        // returns, so the deletion has to wait for the event loop.
        deleteLater();
    }
    // The panel follows the layout's answer; a view without a layout hides it.
    GridViewPrimitiveBase *layout = m_view->layout();
    if (layout && layout->applyColumnFilters())
        m_view->showFilterPanel();
    else
        m_view->hideFilterPanel();
}

// The value grid's editor is closed before applyFilter() reads the entries, so no edit is open
// while they are evaluated.
void GridColumnFilterPopup::okClick()
{
    if (GridTableView *valueView = m_valueGrid->view())
        valueView->closeEditor();
    applyFilter();
    close();
}

// Cancel takes the column's filter away instead of restoring earlier marks: with nothing checked,
// applyFilter() deletes the condition and gives up this popup.
void GridColumnFilterPopup::cancelClick()
{
    setAllChecked(false);
    applyFilter();
    close();
}

// Writes the entries directly, including those the list hides at the moment, then brings the
// grid's selection in line. The refresh is needed because the marks change without a call to
// setData().
void GridColumnFilterPopup::setAllChecked(bool checked)
{
    for (FilterValueModel::Entry &entry : m_model->entries())
        entry.checked = checked;
    if (GridTableView *valueView = m_valueGrid->view()) {
        if (checked)
            valueView->selectAll();
        else
            valueView->deselectAll();
        valueView->modelController()->refresh();
    }
}

// Filters by one null value, equal for the blanks and not equal for the rest. The reset must come
// before addValue(), since it makes a missing condition. The inner block ends the update bracket
// before the popup closes.
void GridColumnFilterPopup::selectBlanks(int valueOperator)
{
    {
        GridViewUpdateBracket bracket(m_view);
        m_view->filter()->clear();
        resetColumnCondition(valueOperator);
        m_column->m_filterCondition->addValue(QVariant());
        if (GridViewPrimitiveBase *layout = m_view->layout())
            layout->applyColumnFilters();
        m_view->showFilterPanel();
    }
    close();
}

void GridColumnFilterPopup::selectBlanksClicked()
{
    selectBlanks(GridFilterCondition::EqualOperator);
}

void GridColumnFilterPopup::selectNoBlanksClicked()
{
    selectBlanks(GridFilterCondition::NotEqualOperator);
}

void GridColumnFilterPopup::selectClicked()
{
    setAllChecked(true);
}

void GridColumnFilterPopup::unselectClicked()
{
    setAllChecked(false);
}

void GridColumnFilterPopup::customClicked()
{
    // The custom filter dialog opens on this column.
    m_view->showFilterDialog(m_view->getColumnIndex(m_column));
}

// OK stays enabled without a selection while the column has a condition, so that the user can
// uncheck everything and remove the filter that way. A null selection counts as empty.
void GridColumnFilterPopup::selectionChanged(GridSelection *selection, GridSelection *oldSelection)
{
    Q_UNUSED(oldSelection);
    okButton()->setEnabled(m_column->filterCondition() || (selection && !selection->isEmpty()));
}

QIcon GridColumnFilterPopup::getButtonIcon(Buttons kind) const
{
    // -1 stands for a kind without a theme icon; that case and a null theme icon both fall back to
    // the base class.
    int icon = -1;
    switch (kind) {
    case OkButton: icon = GridThemeManager::EditorPopupOkIcon; break;
    case CancelButton: icon = GridThemeManager::EditorPopupCancelIcon; break;
    case CrossButton: icon = GridThemeManager::EditorPopupCrossIcon; break;
    }
    const QIcon result = icon < 0 ? QIcon() : kvr_getGridIcon(icon, QSize(16, 16), m_view->grid());
    return result.isNull() ? EditorPopup::getButtonIcon(kind) : result;
}

// ---- the balloon ----

void GridColumnFilterPopup::updateBackground()
{
    const GridViewOptions *options = m_view->options();
    if (!testAttribute(Qt::WA_StyleSheet)) {
        // Without a sheet the border follows the view's options again.
        m_styled = options->isColumnFilterPopupStyled();
        m_borderColor = QColor();
        m_borderSize = -1;
        m_borderStyle = -1;
    }
    QPen pen = options->columnFilterPopupBorder();
    // -1, like an invalid colour below, means not set, so each part of the options' pen is
    // replaced on its own.
    if (m_borderSize != -1)
        pen.setWidth(m_borderSize);
    if (m_borderColor.isValid())
        pen.setBrush(m_borderColor);
    if (m_borderStyle != -1)
        pen.setStyle(kvr_toPenStyle(m_borderStyle));
    const int penWidth = pen.style() == Qt::NoPen ? 0 : pen.width();
    // With a 1 pixel pen and no scaling, a styled balloon gets 1 + 3 = 4 at the sides and 1 + 10 =
    // 11 at the top, where the arrow needs the room. Unstyled, both are just the pen width.
    const int side = penWidth + (m_styled ? kvr_DPIScaled(SideMargin, this) : 0);
    const int top = penWidth + (m_styled ? kvr_DPIScaled(ArrowMargin, this) : 0);
    if (QLayout *layout = this->layout())
        layout->setContentsMargins(side, top, side, side);

    m_background = QPixmap(size());
    m_background.fill(Surroundings);
    // A brush set in the palette for the background role wins over the theme and the options, and
    // is painted unshaded.
    const bool explicitBrush = palette().isBrushSet(QPalette::Active, backgroundRole());
    // The header brush and the shade make a light balloon: the light text of
    // a dark theme would not read on it, so such a theme has its own window
    // colour, unshaded.
    const bool lightText = kvr_isColorLight(palette().color(QPalette::WindowText));
    const QBrush brush = explicitBrush ? palette().brush(backgroundRole())
                         : lightText   ? palette().brush(QPalette::Window)
                                       : options->groupsHeaderBrush();
    const bool shade = !explicitBrush && !lightText;
    QPainterPath path;
    if (m_styled) {
        // For a 200 by 300 popup with side 4 and top 11, r runs from (4, 4) with size 192 by 292.
        // The rounded body starts at y 15, and the arrow's tip is at (100, 4).
        const QRectF r = QRectF(m_background.rect()).adjusted(side, side, -side, -side);
        path.addRoundedRect(QRectF(r.left(), r.top() + top, r.width(), r.height() - top), side, side);
        const double centre = r.center().x();
        QPainterPath arrow;
        // The arrow's base lies one pixel inside the body, so that united() melts both into one
        // outline with no edge between them. With top 11 it reaches 8.25 to each side of the
        // centre.
        arrow.moveTo(centre - ArrowHalfWidth * top, r.top() + top + 1);
        arrow.lineTo(centre, r.top());
        arrow.lineTo(centre + ArrowHalfWidth * top, r.top() + top + 1);
        arrow.closeSubpath();
        path = path.united(arrow);
    } else {
        path.addRect(QRectF(m_background.rect()));
    }
    const QColor text = palette().color(QPalette::WindowText);
    // The options' edge was made for the window colour: on a shaded balloon
    // it came within 1.8:1 of the gradient. A sheet's own colour is kept.
    if (!m_borderColor.isValid() && pen.style() != Qt::NoPen && pen.brush().style() == Qt::SolidPattern)
        pen.setColor(kvr_shadedPathEdgeColor(path, brush, pen, shade, text, m_view->grid()->palette().color(QPalette::Base)));
    {
        QPainter painter(&m_background);
        // The items' text reads on the shade's darkest corner too.
        kvr_drawShadedPath(&painter, path, brush, pen, shade, text);
    }
    // Taken after the painting, when only pixels outside the balloon still have the fill colour;
    // those become transparent in the mask.
    setMask(m_background.createMaskFromColor(Surroundings, Qt::MaskInColor));
}

void GridColumnFilterPopup::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_background);
}

// While hidden, a new size needs no rendering, because showEvent() does it before the next
// showing.
void GridColumnFilterPopup::resizeEvent(QResizeEvent *event)
{
    EditorPopup::resizeEvent(event);
    if (isVisible())
        updateBackground();
}

// Rendered before the base class handles the event, so the mask and margins match the current
// size, palette and options.
void GridColumnFilterPopup::showEvent(QShowEvent *event)
{
    updateBackground();
    EditorPopup::showEvent(event);
}

} // namespace Kavrin
