/*
 * Searches a view's cells for a text and runs the strip that slides open and shut around that
 * search. Typing and the two buttons end in searchText, which rebuilds the column lists, then
 * walks with stepCell until examineCell finds a match and focuses it. The shared m_text tells a
 * new search from a continued one, and while it is empty hasSearchBinding matches nothing.
 * setVisible starts a slide, and a single-shot timer drives updateLayoutTimeout, which sets the
 * height that sizeHint reports. Boxes and line edit are changed here with signals blocked, so the
 * slots do not run again.
 */
#include "kavrin/grid/primitives/GridFindPanelPrimitive.h"

#include "kavrin/grid/GridFilter.h"
#include "kavrin/grid/GridFilterCondition.h"
#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/GridPersistentRow.h"
#include "kavrin/grid/editors/GridCheckBox.h"
#include "kavrin/grid/editors/GridEditorRepository.h"
#include "kavrin/grid/editors/GridToolButton.h"
#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/primitives/FindFilterCondition.h"
#include "kavrin/grid/primitives/GridCloseButtonPrimitive.h"
#include "kavrin/grid/primitives/GridFindPanelWidget.h"
#include "kavrin/grid/primitives/GridRowsPrimitiveAbstract.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridPrintLook.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/styles/KavrinAnimation.h"
#include "kavrin/styles/StyleDrawHelpers.h"

#include <QAbstractItemModel>
#include <QCompleter>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStringListModel>
#include <QStyle>
#include <QTimer>

#include <cmath>

namespace Kavrin {

namespace {

// The panel's height beyond its widget row's.
constexpr int PanelPadding = 6;
// The line edit is never narrower than this, nor than its placeholder.
constexpr int MinimumEditWidth = 200;
constexpr double PlaceholderWidthFactor = 1.3;
// The opacity a slide works up to or down from. The step after an opening slide's time has run out
// sets it to 1.
constexpr double OpenOpacity = 0.7;

// Accepts null, since the widget may have been built without the boxes. With signals on,
// setCaseSensitivity would reach caseSensitiveClicked through toggled and start a new search from
// the first row.
void setCheckedQuietly(QAbstractButton *button, bool checked)
{
    if (!button || button->isChecked() == checked)
        return;
    const QSignalBlocker blocker(button);
    button->setChecked(checked);
}

// Unblocked, clearing would emit textChanged and run setText in the middle of closing or resetting
// the panel.
void clearQuietly(QLineEdit *edit)
{
    const QSignalBlocker blocker(edit);
    edit->clear();
}

} // namespace

GridFindPanelPrimitive::GridFindPanelPrimitive(GraphicPrimitive *parent, GridViewBase *view)
    : EmbedGraphicPrimitive(parent),
      m_view(view),
      m_widget(new GridFindPanelWidget(view ? view->grid() : nullptr)),
      m_closeButton(nullptr),
      m_timer(new QTimer(this)),
      m_savedFocus(std::make_unique<GridPersistentRow>(view ? view->modelController() : nullptr, QModelIndex()))
{
    connect(m_widget->lineEdit(), SIGNAL(textChanged(const QString &)), this, SLOT(textChanged(const QString &)));
    connect(m_widget->backButton(), SIGNAL(clicked()), this, SLOT(backClicked()));
    connect(m_widget->forwardButton(), SIGNAL(clicked()), this, SLOT(forwardClicked()));
    if (m_widget->matchCaseBox())
        connect(m_widget->matchCaseBox(), SIGNAL(toggled(bool)), this, SLOT(caseSensitiveClicked(bool)));
    if (m_widget->filterBox())
        connect(m_widget->filterBox(), SIGNAL(toggled(bool)), this, SLOT(filterClicked(bool)));
    setWidget(m_widget);

    m_closeButton = new GridCloseButtonPrimitive(this);
    if (m_view) {
        connect(m_closeButton, SIGNAL(clicked()), m_view, SLOT(hideFindPanel()));
        connect(m_view, &GridViewBase::columnsUpdated, this, &GridFindPanelPrimitive::columnsUpdated);
    }
    // Single-shot, so a slide goes on only as long as updateLayoutTimeout starts the timer again.
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &GridFindPanelPrimitive::updateLayoutTimeout);
    // Closed: the panel takes no room in the header area.
    setVisibility(false);
    setOpacity(0);
    updateStyle();
}

GridFindPanelPrimitive::~GridFindPanelPrimitive()
{
    // The timer is also a child of this object. Deleting it here takes it off the child list and
    // stops its timeouts before the base classes are destroyed.
    delete m_timer;
}

bool GridFindPanelPrimitive::isFilterEnabled() const
{
    // Reads the box, not the model's filter: a widget without a filter box gives false here even
    // after setFilterEnabled(true).
    return m_widget->filterBox() && m_widget->filterBox()->isChecked();
}

bool GridFindPanelPrimitive::hasEditorFocus() const
{
    return m_visible && hasFocus() && m_widget->focusWidget() == m_widget->lineEdit();
}

bool GridFindPanelPrimitive::hasSearchBinding(const GridModelDataBinding *binding) const
{
    // The bindings stay in the list after the text is cleared, so the empty text is what stops
    // cells from matching.
    if (m_text.isEmpty() || !binding)
        return false;
    for (const QPointer<GridModelDataBinding> &searched : m_searchBindings) {
        if (searched.data() == binding)
            return true;
    }
    return false;
}

int GridFindPanelPrimitive::searchBindingCount() const
{
    if (!m_searchBindingsBuilt)
        return -1;
    int count = 0;
    for (const QPointer<GridModelDataBinding> &searched : m_searchBindings)
        count += searched ? 1 : 0;
    return count;
}

void GridFindPanelPrimitive::updateStyle()
{
    GridBase *grid = m_view ? m_view->grid() : nullptr;
    GridViewOptions *options = m_view ? m_view->options() : nullptr;
    if (!grid || !options)
        return;
    // The font goes to the widget before the line edit's metrics are read below, so the
    // placeholder is measured in the font the line edit inherits.
    m_widget->setFont(grid->font());
    QPalette palette = grid->palette();
    palette.setBrush(QPalette::WindowText, options->groupsHeaderTextColor());
    m_widget->setPalette(palette);
    QLineEdit *edit = m_widget->lineEdit();
    const QString placeholder = options->findPanelPlaceholderText();
    edit->setPlaceholderText(placeholder);
    const double advance = edit->fontMetrics().horizontalAdvance(placeholder) * PlaceholderWidthFactor;
    // The larger value becomes the upper limit of the width: a placeholder 100 pixels wide gives
    // 130, so 200 is used, while one 200 pixels wide gives 260.
    edit->setMaximumWidth(qMax(MinimumEditWidth, int(std::lround(advance))));
}

QSize GridFindPanelPrimitive::sizeHint() const
{
    // The height of the current slide step, not the widget's own. Each step asks the view for a
    // new layout so that this value is read again.
    return QSize(0, m_currentHeight);
}

void GridFindPanelPrimitive::paintEvent(QPainter &painter)
{
    EmbedGraphicPrimitive::paintEvent(painter);
}

void GridFindPanelPrimitive::resizeEvent(const QRect &rect)
{
    GridBase *grid = m_view ? m_view->grid() : nullptr;
    const int margin = kvr_gridPixelMetric(QStyle::PM_HeaderMargin, grid);
    int rightInset = margin;
    // Transparent scroll bars add their width to the right inset, which keeps the close button
    // clear of the vertical bar.
    if (m_view && m_view->options() && m_view->options()->isScrollBarsTransparent() && m_view->verticalScrollBar())
        rightInset += m_view->verticalScrollBar()->sizeHint().width();
    const QRect area = boundedRect().adjusted(margin, 0, -rightInset, 0);
    const Qt::LayoutDirection direction = control() ? control()->layoutDirection() : Qt::LeftToRight;
    const QSize closeSize = m_closeButton->sizeHint();
    m_closeButton->setRect(QStyle::alignedRect(direction, Qt::AlignRight | Qt::AlignVCenter, closeSize, area));
    // The widget's right margin includes the close button: an inset of 4 and a button 16 wide give
    // 20, so the two do not overlap.
    setMargins(margin, 0, rightInset + closeSize.width(), 0);
    EmbedGraphicPrimitive::resizeEvent(rect);
}

void GridFindPanelPrimitive::mousePressEvent(const QPoint &point, QMouseEvent *event)
{
    setFocus();
    EmbedGraphicPrimitive::mousePressEvent(point, event);
}

void GridFindPanelPrimitive::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    if (visible) {
        // Refused before any state changes, so a view with find disabled keeps its panel closed
        // and its focus where it was.
        if (!m_view || !m_view->options() || !m_view->options()->isFindEnabled())
            return;
        setFocus();
        m_visible = true;
        if (m_timer->isActive() && m_animationStart == -1) {
            // A close asked for but not yet begun: the panel simply stays open.
            m_animationStart = KavrinAnimation::now();
            m_timer->stop();
            return;
        }
        // With no slide running, -1 lets the first timeout set the start. If that timeout comes 10
        // ms after this call, the slide is timed from there and not from the call.
        if (!m_timer->isActive())
            m_animationStart = -1;
        // Every slide lasts the same, the first opening included.
        m_animationDuration = SlideDuration;
    } else {
        m_visible = false;
        m_animationDuration = SlideDuration;
        if (!m_timer->isActive())
            m_animationStart = -1;
    }
    // A reversal keeps the running slide's start, so the new direction
    // continues from the time already passed.
    m_timer->start(SlideStep);
    if (visible) {
        // Taken on opening, before a search moves the view's focus to a match.
        m_savedFocus->set(m_view->focusedRow());
        m_savedFocus->setColumnIndex(m_view->focusedColumnIndex());
        return;
    }
    // The search state is reset at once, while the strip is still sliding shut. The text goes
    // first, so cells painted during the slide no longer match.
    m_text.clear();
    clearQuietly(m_widget->lineEdit());
    setFilterEnabled(false);
    setCaseSensitivity(Qt::CaseInsensitive);
}

void GridFindPanelPrimitive::updateLayoutTimeout()
{
    const qint64 now = KavrinAnimation::now();
    if (m_animationStart == -1)
        m_animationStart = now;
    const int full = m_widget->sizeHint().height() + PanelPadding;
    const qint64 elapsed = now - m_animationStart;
    int height = 0;
    double opacity = 0;
    // At half time, 75 of 150 ms, a full height of 36 gives 18 and an opacity of 0.35 in either
    // direction. Past the duration the timer is not started again, and the other branch sets the
    // exact end values.
    if (m_animationDuration != 0 && elapsed <= m_animationDuration) {
        m_timer->start(SlideStep);
        const double ratio = double(elapsed) / m_animationDuration;
        const int shown = int(full * ratio);
        height = m_visible ? shown : full - shown;
        opacity = OpenOpacity * (m_visible ? ratio : 1 - ratio);
    } else {
        height = m_visible ? full : 0;
        opacity = m_visible ? 1 : 0;
    }
    m_currentHeight = height;
    setOpacity(opacity);
    // A zero height would stand for the whole header area.
    setVisibility(height > 0);
    if (m_view)
        m_view->requestUpdateLayout(false);
}

void GridFindPanelPrimitive::setCaseSensitivity(Qt::CaseSensitivity caseSensitivity)
{
    m_caseSensitivity = caseSensitivity;
    setCheckedQuietly(m_widget->matchCaseBox(), caseSensitivity == Qt::CaseSensitive);
}

void GridFindPanelPrimitive::setFilterEnabled(bool on)
{
    GridModelController *controller = m_view ? m_view->modelController() : nullptr;
    GridFilter *filter = controller ? controller->findFilter() : nullptr;
    // Without a find filter nothing changes, and the box keeps its state.
    if (!filter)
        return;
    if (!on) {
        filter->clear();
        filter->setActive(false);
    } else if (!filter->isActive()) {
        // A new condition is built only when the filter is inactive, so enabling it twice does not
        // add a second one. It is given this panel, and is in place before the filter becomes
        // active.
        auto *group = new GridFilterGroupCondition(filter);
        group->addCondition(new FindFilterCondition(filter, this));
        filter->setCondition(group, false);
        filter->setActive(true);
    }
    setCheckedQuietly(m_widget->filterBox(), on);
}

void GridFindPanelPrimitive::find(const QString &text, Qt::CaseSensitivity caseSensitivity, bool filter)
{
    // Enabled before the text is set, because setText refreshes the model only if the filter is
    // already active. The case setting also has to precede the search that uses it.
    if (filter)
        setFilterEnabled(true);
    setCaseSensitivity(caseSensitivity);
    setText(text);
}

void GridFindPanelPrimitive::findClear()
{
    m_text.clear();
    clearQuietly(m_widget->lineEdit());
    setFilterEnabled(false);
    setCaseSensitivity(Qt::CaseInsensitive);
}

void GridFindPanelPrimitive::setText(const QString &text)
{
    // Always a new search: from the first row forwards.
    m_text.clear();
    // With m_text emptied above, even the same text counts as new and the search starts again at
    // the first row.
    searchText(text, true);
    GridModelController *controller = m_view ? m_view->modelController() : nullptr;
    if (controller && controller->findFilter() && controller->findFilter()->isActive())
        controller->refresh();
    // Repaints the rows even when no cell matched, as the text to be shown in them has changed.
    if (m_view && m_view->layout() && m_view->layout()->rowsGP())
        m_view->layout()->rowsGP()->update();
    QLineEdit *edit = m_widget->lineEdit();
    // Equal when the call came from typing. A text set from code is copied in with signals
    // blocked, or textChanged would run the search a second time.
    if (edit->text() != text) {
        const QSignalBlocker blocker(edit);
        edit->setText(text);
    }
}

void GridFindPanelPrimitive::caseSensitiveClicked(bool checked)
{
    setCaseSensitivity(checked ? Qt::CaseSensitive : Qt::CaseInsensitive);
    // The copy is needed: setText takes a reference and clears m_text first, so passing m_text
    // itself would search for an empty text.
    const QString text = m_text;
    setText(text);
}

void GridFindPanelPrimitive::filterClicked(bool checked)
{
    setFilterEnabled(checked);
}

void GridFindPanelPrimitive::textChanged(const QString &text)
{
    setText(text);
}

void GridFindPanelPrimitive::backClicked()
{
    // Passing the current text unchanged makes searchText continue from the focused cell instead
    // of starting over.
    const QString text = m_text;
    searchText(text, false);
}

void GridFindPanelPrimitive::forwardClicked()
{
    const QString text = m_text;
    searchText(text, true);
}

void GridFindPanelPrimitive::columnsUpdated()
{
    // A removed column's binding must not be matched by the cells painted
    // before the next search.
    if (m_searchBindingsBuilt)
        updateSearchColumns();
}

void GridFindPanelPrimitive::addSearchColumn(GridColumn *column)
{
    GridModelDataBinding *binding = column->dataBinding();
    if (!binding)
        return;
    const QStringList names = m_view->options() ? m_view->options()->findColumnList() : QStringList();
    // An empty list of names means every column with a binding is searched. Otherwise the name
    // must match exactly, case included.
    if (names.isEmpty() || names.contains(binding->columnName(), Qt::CaseSensitive))
        m_searchBindings.append(binding);
}

void GridFindPanelPrimitive::updateSearchColumns()
{
    m_dataColumns.clear();
    m_groupColumns.clear();
    m_searchBindings.clear();
    m_searchBindingsBuilt = true;
    if (!m_view)
        return;
    for (GridColumn *column = m_view->getFirstColumn(); column; column = m_view->getNextColumn(column)) {
        // Columns that are not searched are listed too, because positions in this list are what
        // stepCell counts. examineCell passes over them through hasSearchBinding.
        m_dataColumns.append(column);
        addSearchColumn(column);
    }
    for (int i = 0; i < m_view->groupColumnCount(); ++i) {
        auto *column = qobject_cast<GridColumn *>(m_view->groupColumnByIndex(i));
        if (!column)
            continue;
        m_groupColumns.append(column);
        addSearchColumn(column);
    }
}

// Finds which group column a group row belongs to by comparing model columns. Gives -1 if none
// fits, which examineCell takes as no match.
int GridFindPanelPrimitive::groupColumnPosition(int row) const
{
    const GridRow gridRow = m_view->modelController()->getGridRow(row);
    for (int i = 0; i < m_groupColumns.size(); ++i) {
        const GridModelDataBinding *binding = m_groupColumns.at(i)->dataBinding();
        if (binding && binding->column() == gridRow.groupColumn())
            return i;
    }
    return -1;
}

// Tests one cell and, on a match, also moves the view's focus to it. The position counts in
// m_dataColumns for a data row and in m_groupColumns for any other.
bool GridFindPanelPrimitive::examineCell(int row, int position) const
{
    GridModelController *controller = m_view->modelController();
    const GridRow gridRow = controller->getGridRow(row);
    if (!gridRow.isValid() || position < 0)
        return false;
    const bool dataRow = gridRow.type() == GridRow::DataRow;
    const QList<GridColumn *> &columns = dataRow ? m_dataColumns : m_groupColumns;
    if (position >= columns.size())
        return false;
    GridColumn *column = columns.at(position);
    GridModelDataBinding *binding = column->dataBinding();
    if (!hasSearchBinding(binding))
        return false;
    QVariant value;
    if (dataRow)
        binding->getValue(gridRow.modelIndex(binding->column()), binding->displayRole(), value);
    else
        value = gridRow.groupValue();
    GridEditorRepository *repository = column->editorRepository();
    // Compares the text the column's editor makes of the value, not the raw value. A match
    // anywhere in it counts: "an" is found in "Banana".
    const QString cellText = repository ? repository->valueToText(value) : value.toString();
    if (cellText.indexOf(m_text, 0, m_caseSensitivity) == -1)
        return false;
    m_view->setCellFocus(row, column->index(), Qt::NoModifier, GridEditor::ActivationPolicyFlag(0));
    return true;
}

// Moves to the neighbouring cell, wrapping at both ends. With 10 rows and 3 data columns, forward
// from row 4, position 2 leads to row 5, position 0, and back from row 0, position 0 leads to row
// 9, position 2. False means the current row is invalid or there are no rows.
bool GridFindPanelPrimitive::stepCell(int *row, int *position, bool forward) const
{
    GridModelController *controller = m_view->modelController();
    const int rowCount = controller->getGridRowCount();
    const GridRow current = controller->getGridRow(*row);
    if (!current.isValid() || rowCount <= 0)
        return false;
    const bool dataRow = current.type() == GridRow::DataRow;
    const int last = int(m_dataColumns.size()) - 1;
    if (forward) {
        if (*position >= 0)
            ++*position;
        // A row that is not a data row counts as a single cell, so any step leaves it.
        if (!dataRow || *position > last) {
            *position = 0;
            *row = *row + 1 >= rowCount ? 0 : *row + 1;
        }
    } else {
        if (*position >= 0)
            --*position;
        if (!dataRow || *position < 0) {
            *position = last;
            *row = *row - 1 < 0 ? rowCount - 1 : *row - 1;
        }
    }
    // The position was worked out for a data row. On a group row it is replaced by that row's
    // group column, and -1 marks a place with nothing to examine.
    const GridRow next = controller->getGridRow(*row);
    if (!next.isValid())
        *position = -1;
    else if (next.type() != GridRow::DataRow)
        *position = groupColumnPosition(*row);
    else if (*position > last)
        *position = -1;
    return true;
}

void GridFindPanelPrimitive::searchText(const QString &text, bool forward)
{
    updateSearchColumns();
    // An empty text counts as new as well, which keeps it out of the history. Texts are recorded
    // when a button repeats the search, so the partial words typed on the way are not.
    const bool newSearch = text.isEmpty() || text != m_text;
    if (newSearch) {
        forward = true;
    } else if (QCompleter *completer = m_widget->lineEdit()->completer()) {
        QStringList &history = m_widget->history();
        if (!history.contains(text, Qt::CaseSensitive))
            history.append(text);
        if (auto *model = qobject_cast<QStringListModel *>(completer->model()))
            model->setStringList(history);
    }
    m_text = text;
    GridModelController *controller = m_view ? m_view->modelController() : nullptr;
    if (!controller || controller->getGridRowCount() <= 0 || m_dataColumns.isEmpty() || m_text.isEmpty())
        return;

    int row = 0;
    int position = 0;
    // A new search examines the first cell itself. A continued one starts at the focused cell
    // without testing it, or it would find the same match again.
    if (newSearch) {
        if (examineCell(row, position))
            return;
    } else {
        row = controller->focusedRowIndex();
        const GridRow focused = controller->getGridRow(row);
        if (!focused.isValid())
            return;
        if (focused.type() == GridRow::DataRow) {
            position = -1;
            for (int i = 0; i < m_dataColumns.size(); ++i) {
                if (m_dataColumns.at(i)->index() == controller->focusedColumnIndex())
                    position = i;
            }
        } else {
            position = groupColumnPosition(row);
        }
        // The focused column is not among those listed, so there is no cell to continue from.
        if (position < 0)
            return;
    }
    const int startRow = row;
    const int startPosition = position;
    for (;;) {
        if (!stepCell(&row, &position, forward))
            return;
        // Ends after one full round. From row 2, position 1 going forward, the walk returns to row
        // 2, position 0, which is still examined, and stops at position 1. A group row has one
        // cell, so reaching it again is enough.
        if (row == startRow) {
            const GridRow start = controller->getGridRow(row);
            if (start.type() == GridRow::GroupRow || position == startPosition)
                return;
        }
        if (examineCell(row, position))
            return;
    }
}

} // namespace Kavrin
