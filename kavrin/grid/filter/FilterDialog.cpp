/*
 * Builds a filter condition from one or two rows of column, operator and value, joined by OR, AND
 * or AND NOT. A change in a column box runs its index slot, which hands the chosen view column to
 * the value container of the same row. The second row stays disabled until one of the three radio
 * buttons is clicked. OK reads the rows into a copy of the working condition and swaps that copy
 * in only when no value was refused. Column boxes carry view column indexes and operator boxes
 * carry operator values as item data, so a position in a box must not be taken for either.
 */
#include "kavrin/grid/filter/FilterDialog.h"

#include "kavrin/grid/GridFilter.h"
#include "kavrin/grid/GridFilterCondition.h"
#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/filter/GridEditorWidgetContainer.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridViewBase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>

namespace Kavrin {

class FilterDialogPrivate
{
public:
    explicit FilterDialogPrivate(FilterDialog *q)
        : m_q(q)
    {
    }
    FilterDialog *kvr_p() const { return m_q; }

    void createForm();
    void setSecondEnabled(bool enabled);
    void hostColumn(QComboBox *columnBox, int index, GridEditorWidgetContainer *value);
    // Adds the comparison of one row; false when its value was refused.
    bool addComparison(GridFilterGroupCondition *group, GridEditorWidgetContainer *value, QComboBox *operatorBox);

    GridViewBase *view = nullptr;
    // Owned here: a successful OK deletes and replaces it, and the dialog's destructor deletes the
    // last one, so a pointer taken from condition() must not be kept across either.
    GridFilterGroupCondition *condition = nullptr;
    QTabWidget *tabs = nullptr;
    QWidget *page = nullptr;
    QComboBox *column1 = nullptr;
    QComboBox *column2 = nullptr;
    QComboBox *operator1 = nullptr;
    QComboBox *operator2 = nullptr;
    GridEditorWidgetContainer *value1 = nullptr;
    GridEditorWidgetContainer *value2 = nullptr;
    QHBoxLayout *row1 = nullptr;
    // Kept as a member because the form finds the label of this row by its field, and the field is
    // the layout itself.
    QHBoxLayout *row2 = nullptr;
    QCheckBox *searchInResults = nullptr;
    QRadioButton *orButton = nullptr;
    QRadioButton *andButton = nullptr;
    QRadioButton *andNotButton = nullptr;
    QDialogButtonBox *buttons = nullptr;
    QFormLayout *form = nullptr;

private:
    FilterDialog *m_q;
};

namespace {

QString trGrid(const char *text)
{
    return GridBase::tr_compatible(text);
}

QComboBox *namedComboBox(QWidget *parent, const char *name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

} // namespace

namespace {

// A null column, or one that is not a GridColumn, fails the cast and counts as not filterable, so
// callers may pass the result of a lookup unchecked.
bool isFilterColumn(const GridColumnBase *column)
{
    const auto *filterColumn = qobject_cast<const GridColumn *>(column);
    return filterColumn && filterColumn->isFilterButtonVisible();
}

} // namespace

// Box positions and view indexes drift apart as soon as a column is left out. With columns 0, 1
// and 2, where 1 hides its filter button, the box holds two items whose data are 0 and 2. Items
// are appended; the box is not cleared first.
void kvr_fillColumnComboBox(GridViewBase *view, QComboBox *comboBox)
{
    if (!view || !comboBox)
        return;
    for (int i = 0; i < view->getColumnCount(); ++i) {
        GridColumnBase *column = view->getColumn(i);
        if (isFilterColumn(column))
            comboBox->addItem(QIcon(), column->caption(), i);
    }
}

int kvr_filterColumnIndex(GridViewBase *view, int modelColumn)
{
    GridColumnBase *column = view ? view->getColumnByModelColumn(modelColumn) : nullptr;
    // The view is dereferenced only for a column that was found, which implies a view that is not
    // null.
    return isFilterColumn(column) ? view->getColumnIndex(column) : -1;
}

void kvr_fillOperatorComboBox(QComboBox *comboBox)
{
    // The table is built once and holds the untranslated texts, only marked for translation; each
    // is translated when a box is filled.
    static const struct
    {
        const char *text;
        GridFilterCondition::ValueOperator op;
    } operators[] = {
        {QT_TRANSLATE_NOOP("Kavrin::GridBase", "Equal"), GridFilterCondition::EqualOperator},
        {QT_TRANSLATE_NOOP("Kavrin::GridBase", "Not Equal"), GridFilterCondition::NotEqualOperator},
        {QT_TRANSLATE_NOOP("Kavrin::GridBase", "Like"), GridFilterCondition::LikeOperator},
        {QT_TRANSLATE_NOOP("Kavrin::GridBase", "Not Like"), GridFilterCondition::NotLikeOperator},
        {QT_TRANSLATE_NOOP("Kavrin::GridBase", "Less"), GridFilterCondition::LessOperator},
        {QT_TRANSLATE_NOOP("Kavrin::GridBase", "Less or Equal"), GridFilterCondition::LessOrEqualOperator},
        {QT_TRANSLATE_NOOP("Kavrin::GridBase", "Greater"), GridFilterCondition::GreaterOperator},
        {QT_TRANSLATE_NOOP("Kavrin::GridBase", "Greater or Equal"), GridFilterCondition::GreaterOrEqualOperator},
    };
    if (!comboBox)
        return;
    for (const auto &entry : operators)
        comboBox->addItem(trGrid(entry.text), int(entry.op));
}

// Creates the widgets, connects them and fills the column boxes last. It reads the view, so that
// member must be set before the call.
void FilterDialogPrivate::createForm()
{
    FilterDialog *q = kvr_p();
    q->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    q->setWindowTitle(trGrid("Custom Filter"));

    tabs = new QTabWidget(q);
    page = new QWidget(tabs);
    tabs->addTab(page, trGrid("Settings"));
    form = new QFormLayout(page);

    column1 = namedComboBox(page, "column1");
    QObject::connect(column1, SIGNAL(currentIndexChanged(int)), q, SLOT(column1IndexChanged(int)));
    value1 = new GridEditorWidgetContainer(page);
    value1->setObjectName(QStringLiteral("value1"));
    operator1 = namedComboBox(page, "operator1");
    kvr_fillOperatorComboBox(operator1);
    column2 = namedComboBox(page, "column2");
    QObject::connect(column2, SIGNAL(currentIndexChanged(int)), q, SLOT(column2IndexChanged(int)));
    value2 = new GridEditorWidgetContainer(page);
    value2->setObjectName(QStringLiteral("value2"));
    operator2 = namedComboBox(page, "operator2");
    kvr_fillOperatorComboBox(operator2);
    operator1->setMaximumWidth(100);
    operator2->setMaximumWidth(100);

    row1 = new QHBoxLayout();
    row1->addWidget(operator1, 0);
    row1->addWidget(value1, 0);
    row2 = new QHBoxLayout();
    row2->addWidget(operator2, 0);
    row2->addWidget(value2, 0);

    orButton = new QRadioButton(trGrid("OR"), page);
    orButton->setObjectName(QStringLiteral("orButton"));
    andButton = new QRadioButton(trGrid("AND"), page);
    andButton->setObjectName(QStringLiteral("andButton"));
    andNotButton = new QRadioButton(trGrid("AND NOT"), page);
    andNotButton->setObjectName(QStringLiteral("andNotButton"));
    // The clicked signal comes from the user's click and not from setChecked(), so unchecking the
    // buttons on a reset does not enable the second row again.
    QObject::connect(orButton, SIGNAL(clicked(bool)), q, SLOT(clickedOR(bool)));
    QObject::connect(andButton, SIGNAL(clicked(bool)), q, SLOT(clickedAND(bool)));
    QObject::connect(andNotButton, SIGNAL(clicked(bool)), q, SLOT(clickedANDNOT(bool)));
    auto *radios = new QHBoxLayout();
    radios->addWidget(orButton);
    radios->addWidget(andButton);
    radios->addWidget(andNotButton);

    searchInResults = new QCheckBox(trGrid("Search in results"), page);
    searchInResults->setObjectName(QStringLiteral("searchInResults"));

    form->addRow(trGrid("Column:"), column1);
    form->addRow(trGrid("Find what:"), row1);
    form->addRow(radios);
    form->addRow(trGrid("Column:"), column2);
    form->addRow(trGrid("Find what:"), row2);
    form->addRow(searchInResults);

    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::RestoreDefaults,
                                   q);
    buttons->button(QDialogButtonBox::RestoreDefaults)->setText(trGrid("Reset"));
    QObject::connect(buttons, SIGNAL(accepted()), q, SLOT(dialogOk()));
    QObject::connect(buttons, SIGNAL(rejected()), q, SLOT(dialogCancel()));
    QObject::connect(buttons, SIGNAL(clicked(QAbstractButton *)), q, SLOT(dialogClicked(QAbstractButton *)));

    auto *layout = new QVBoxLayout(q);
    layout->addWidget(tabs);
    layout->addWidget(buttons);

    setSecondEnabled(false);
    // The first item added to an empty QComboBox becomes current and runs the index slot at once.
    // The connections and both value containers must therefore exist by now, and each row starts
    // out with the first filterable column.
    kvr_fillColumnComboBox(view, column1);
    kvr_fillColumnComboBox(view, column2);
}

// Turns the whole second row on or off, form labels included. dialogOk() reads the enabled state
// of column2 to decide whether the second comparison counts.
void FilterDialogPrivate::setSecondEnabled(bool enabled)
{
    column2->setEnabled(enabled);
    value2->setEnabled(enabled);
    operator2->setEnabled(enabled);
    if (QWidget *label = form->labelForField(column2))
        label->setEnabled(enabled);
    if (QWidget *label = form->labelForField(row2))
        label->setEnabled(enabled);
}

// Translates a position in the box to a view column through the item data and hands that column to
// the value container. A position of -1, which a box without a selection reports, gives the
// container a null column.
void FilterDialogPrivate::hostColumn(QComboBox *columnBox, int index, GridEditorWidgetContainer *value)
{
    GridColumn *column = nullptr;
    if (view && index >= 0)
        column = qobject_cast<GridColumn *>(view->getColumn(columnBox->itemData(index).toInt()));
    value->setColumn(column);
}

bool FilterDialogPrivate::addComparison(GridFilterGroupCondition *group, GridEditorWidgetContainer *value,
                                        QComboBox *operatorBox)
{
    return value->addComparison(group, GridFilterCondition::ValueOperator(operatorBox->currentData().toInt()));
}

FilterDialog::FilterDialog(GridViewBase *view, GridFilterGroupCondition *condition, QWidget *parent)
    : QDialog(parent)
    , m_d(new FilterDialogPrivate(this))
{
    // Must precede createForm(), which fills the column boxes from the view.
    m_d->view = view;
    m_d->condition = condition ? static_cast<GridFilterGroupCondition *>(condition->clone())
                               : new GridFilterGroupCondition(view ? view->filter() : nullptr);
    m_d->createForm();
}

FilterDialog::~FilterDialog()
{
    delete m_d->condition;
    delete m_d;
}

GridFilterGroupCondition *FilterDialog::condition() const
{
    return m_d->condition;
}

// The search is by item data, so index is a view column index and not a box position. A box that
// does not offer the column keeps its selection; in one that changes, the index slot updates the
// value container too.
void FilterDialog::selectColumn(int index)
{
    for (QComboBox *box : {m_d->column1, m_d->column2}) {
        const int found = box->findData(index);
        if (found >= 0)
            box->setCurrentIndex(found);
    }
}

void FilterDialog::dialogOk()
{
    // Built aside and installed only once every value was read: a refused
    // value leaves the working condition as it was, so that another OK
    // cannot add the first comparison twice.
    std::unique_ptr<GridFilterGroupCondition> built(static_cast<GridFilterGroupCondition *>(m_d->condition->clone()));
    // Unchecked, the new comparisons replace the earlier conditions; checked, they join those the
    // copy brought along.
    if (!m_d->searchInResults->isChecked())
        built->clear();
    // Returning without accept() keeps the dialog open for a correction, and the copy is freed on
    // the way out.
    if (!m_d->addComparison(built.get(), m_d->value1, m_d->operator1))
        return;
    // The second row counts only with a column hosted and the row enabled by a radio button. After
    // a reset it is ignored, even if its value is still filled in.
    if (m_d->value2->column() && m_d->column2->isEnabled()) {
        // AND is the fallback when neither OR nor AND NOT is checked.
        const GridFilterCondition::GroupOperator op = m_d->orButton->isChecked() ? GridFilterCondition::OrOperator
                                                      : m_d->andNotButton->isChecked()
                                                          ? GridFilterCondition::AndNotOperator
                                                          : GridFilterCondition::AndOperator;
        built->setGroupOperator(op);
        if (!m_d->addComparison(built.get(), m_d->value2, m_d->operator2))
            return;
    }
    // Past this point nothing can be refused, so the old condition may go; release() hands the
    // copy's ownership to the dialog.
    delete m_d->condition;
    m_d->condition = built.release();
    accept();
}

void FilterDialog::dialogCancel()
{
    reject();
}

// Handles Reset only: it disables the second row and unchecks the three operators. Columns, values
// and the working condition are left alone.
void FilterDialog::dialogClicked(QAbstractButton *button)
{
    // The button box emits clicked for OK and Cancel as well, and those already arrive through
    // accepted and rejected.
    if (button != m_d->buttons->button(QDialogButtonBox::RestoreDefaults))
        return;
    m_d->setSecondEnabled(false);
    // An exclusive group always keeps one button checked.
    for (QRadioButton *radio : {m_d->orButton, m_d->andButton, m_d->andNotButton}) {
        // While a button is auto-exclusive, Qt ignores unchecking the checked one, so the property
        // is lifted for the moment of the change.
        radio->setAutoExclusive(false);
        radio->setChecked(false);
        radio->setAutoExclusive(true);
    }
}

void FilterDialog::clickedOR(bool checked)
{
    Q_UNUSED(checked);
    m_d->setSecondEnabled(true);
}

void FilterDialog::clickedAND(bool checked)
{
    Q_UNUSED(checked);
    m_d->setSecondEnabled(true);
}

void FilterDialog::clickedANDNOT(bool checked)
{
    Q_UNUSED(checked);
    m_d->setSecondEnabled(true);
}

// Also runs while the box is being filled, not only when the user picks a column.
void FilterDialog::column1IndexChanged(int index)
{
    m_d->hostColumn(m_d->column1, index, m_d->value1);
}

void FilterDialog::column2IndexChanged(int index)
{
    m_d->hostColumn(m_d->column2, index, m_d->value2);
}

} // namespace Kavrin
