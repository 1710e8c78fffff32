#include "kavrin/grid/editors/TableComboBox.h"

#include "kavrin/grid/editors/TableComboBoxPopup.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridColumnBase.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewOptions.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewport.h"

#include <QLayout>
#include <QScrollBar>
#include <QStyleOptionComboBox>

namespace Kavrin {

class TableComboBoxPrivate
{
public:
    Grid *grid = nullptr;
    int savedRow = -1;
    int modelColumn = 0;
    QString fixedText;
};

TableComboBox::TableComboBox(QWidget *parent)
    : CustomComboBox(parent)
    , m_d(new TableComboBoxPrivate)
{
    m_d->grid = new Grid;
}

TableComboBox::~TableComboBox()
{
    delete m_d->grid;
    delete m_d;
}

void TableComboBox::setModel(QAbstractItemModel *model)
{
    m_d->grid->setViewType(Grid::TableView);
    GridTableView *view = this->view();
    if (view) {
        view->options()->setBorderWidth(0);
        view->options()->setAutoCreateColumns(false);
        view->tableOptions()->setColumnAutoWidth(true);
        connect(view, &GridViewBase::focusRowChanged, this, &TableComboBox::grid_focusRowChanged,
                Qt::UniqueConnection);
        connect(view, &GridViewBase::rowClicked, this, &TableComboBox::grid_rowClicked, Qt::UniqueConnection);
        view->setModel(model, QModelIndex());
    }
    setModified(false);
}

int TableComboBox::modelColumn() const
{
    return m_d->modelColumn;
}

void TableComboBox::setModelColumn(int column)
{
    m_d->modelColumn = column;
    update();
}

Grid *TableComboBox::grid() const
{
    return m_d->grid;
}

GridTableView *TableComboBox::view() const
{
    return qobject_cast<GridTableView *>(m_d->grid->rootView());
}

QString TableComboBox::currentText() const
{
    if (!m_d->fixedText.isNull())
        return m_d->fixedText;
    const GridTableView *view = this->view();
    if (!view)
        return QString();
    const GridRow row = view->focusedRow();
    if (!row.isValid())
        return QString();
    return row.modelIndex(m_d->modelColumn).data(Qt::DisplayRole).toString();
}

void TableComboBox::setFixedText(const QString &text)
{
    m_d->fixedText = text;
    update();
}

QWidget *TableComboBox::editorWidget() const
{
    return m_d->grid;
}

void TableComboBox::undoModified()
{
    GridTableView *view = this->view();
    if (view && m_d->savedRow != -1)
        view->setFocusedRowIndex(m_d->savedRow, Qt::NoModifier, GridEditor::ActivationPolicyFlag(0));
}

void TableComboBox::showPopup()
{
    // The columns share the popup's width in the proportions of their best
    // fits, so that each shows its caption and values whole.
    if (GridTableView *view = this->view())
        view->bestFit(BestFitMode(BestFitHeader | BestFitAllRows));
    CustomComboBox::showPopup();
}

void TableComboBox::createPopup()
{
    if (!popup())
        installPopup(new TableComboBoxPopup(this), QSize(400, 320));
}

void TableComboBox::saveDefaultState()
{
    const GridTableView *view = this->view();
    m_d->savedRow = view ? view->focusedRowIndex() : -1;
}

int TableComboBox::popupWidthHint() const
{
    // Every column at its best fit for its caption and all its values, beside
    // the row indicator, within the popup's frame and a vertical scroll bar:
    // the popup's columns share its width and would otherwise be cut to a few
    // letters in a popup only as wide as the cell.
    GridTableView *view = this->view();
    auto *layout = view ? qobject_cast<GridTableViewPrimitive *>(view->layout()) : nullptr;
    CustomComboBoxPopup *popup = this->popup();
    if (!layout || !popup)
        return 0;
    // The popup may not have been shown yet: its grid has its width from
    // the popup's layout, but not yet its viewport.
    if (QLayout *popupLayout = popup->layout())
        popupLayout->activate();
    const QScrollBar *bar = m_d->grid->verticalScrollBar();
    int width = popup->width() - m_d->grid->maximumViewportSize().width() + bar->sizeHint().width()
        + layout->rowHeaderWidth();
    for (GridColumnBase *column : view->columns()) {
        if (column->isVisible())
            width += layout->bestFitSize(column, BestFitHeader | BestFitAllRows).width();
    }
    return width;
}

void TableComboBox::initStyleOption(QStyleOptionComboBox *option) const
{
    CustomComboBox::initStyleOption(option);
    option->currentText = currentText();
}

void TableComboBox::grid_focusRowChanged(int oldRowIndex, int rowIndex)
{
    Q_UNUSED(oldRowIndex);
    Q_UNUSED(rowIndex);
    setModified(true);
}

void TableComboBox::grid_rowClicked(RowClickEventArgs *args)
{
    Q_UNUSED(args);
    if (popup())
        popup()->okClick();
}

} // namespace Kavrin
