// The view's editor repositories: the kind of a column's editor, chosen by
// the column or by the value of the first row.

#include "kavrin/grid/views/GridViewBase.h"

#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/editors/GridCheckBoxEditor.h"
#include "kavrin/grid/editors/GridNumericEditor.h"
#include "kavrin/grid/views/GridColumn.h"

#include <QAbstractItemModel>

namespace Kavrin {

namespace {

using Summaries = GridSummary::SummaryTypes;

const Summaries kAllSummaries(GridSummary::SummarySum | GridSummary::SummaryMin | GridSummary::SummaryMax
                              | GridSummary::SummaryCount | GridSummary::SummaryAvg);
const Summaries kNoAverage(GridSummary::SummarySum | GridSummary::SummaryMin | GridSummary::SummaryMax
                           | GridSummary::SummaryCount);
// For values that can be compared but not added up, such as dates and single characters: no sum
// and no average.
const Summaries kOrdered(GridSummary::SummaryMin | GridSummary::SummaryMax | GridSummary::SummaryCount);
const Summaries kCountOnly(GridSummary::SummaryCount);

// The defaults are the fallback: a value type without a case of its own gets a string editor with
// a count only.
struct RepositoryChoice
{
    GridEditor::Type type = GridEditor::String;
    Summaries summaries = kCountOnly;
    // Integers show no decimals.
    bool integral = false;
};

// The automatic kind: what the first row's value is.
RepositoryChoice choiceForValue(const QVariant &value)
{
    // An int 5 gives a numeric editor with integral set, which later becomes zero decimals. The
    // same 5 as a LongLong gives a numeric editor whose decimals are left alone. An invalid value,
    // as from a model without rows, ends in the default case.
    switch (value.typeId()) {
    case QMetaType::Bool:
        return {GridEditor::CheckBox, kNoAverage, false};
    case QMetaType::Int:
    case QMetaType::UInt:
        return {GridEditor::Numeric, kAllSummaries, true};
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return {GridEditor::Numeric, kAllSummaries, false};
    case QMetaType::QChar:
        return {GridEditor::String, kOrdered, false};
    case QMetaType::QVariantMap:
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        return {GridEditor::ComboBox, kCountOnly, false};
    case QMetaType::QDate:
        return {GridEditor::Date, kOrdered, false};
    case QMetaType::QTime:
        return {GridEditor::Time, kAllSummaries, false};
    case QMetaType::QDateTime:
        return {GridEditor::DateTime, kOrdered, false};
    case QMetaType::QPixmap:
    case QMetaType::QIcon:
    case QMetaType::QImage:
    case QMetaType::QBitmap:
        return {GridEditor::PictureComboBox, kCountOnly, false};
    case QMetaType::QColor:
        return {GridEditor::Color, kCountOnly, false};
    default:
        return {};
    }
}

// The summaries a kind set by the column offers; the check box keeps the
// binding's.
Summaries summariesForType(GridEditor::Type type, Summaries current)
{
    switch (type) {
    case GridEditor::Numeric:
    case GridEditor::Time:
    case GridEditor::Progress:
        return kAllSummaries;
    case GridEditor::DateTime:
    case GridEditor::Date:
        return kOrdered;
    case GridEditor::CheckBox:
        return current;
    default:
        return kCountOnly;
    }
}

} // namespace

// Picks the editor kind from the column's setting or, when that is Auto, from the first row's
// display value. It also changes the column's binding: its summaries, for tristate check boxes its
// roles, and through the repository its default values.
GridEditorRepository *GridViewBase::createEditorRepository(const GridColumn *column)
{
    GridModelDataBinding *binding = column->dataBinding();
    const QAbstractItemModel *model = this->model();

    QModelIndex first;
    // Row 0 under the controller's parent index speaks for the whole column; later rows holding
    // other types have no say.
    if (model && binding)
        first = model->index(0, binding->column(), modelController()->parentIndex());
    // Without a first row the usual flags of an editable item are assumed. They lack the tristate
    // flag, so a check box then has two states.
    const Qt::ItemFlags flags = first.isValid() ? model->flags(first)
                                                : Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
    QVariant display;
    QVariant edit;
    if (first.isValid()) {
        binding->getValue(first, binding->displayRole(), display);
        binding->getValue(first, binding->editRole(), edit);
        // A model that answers only the display role still gives the edit default a type to
        // follow.
        if (!edit.isValid())
            edit = display;
    }

    const GridEditor::Type columnType = GridEditor::Type(column->editorType());
    RepositoryChoice choice;
    if (columnType == GridEditor::Auto) {
        choice = choiceForValue(display);
    } else {
        // The test relies on the order of the enum: a value outside String to Progress falls back
        // to String.
        choice.type = columnType >= GridEditor::String && columnType <= GridEditor::Progress ? columnType
                                                                                              : GridEditor::String;
        choice.summaries = summariesForType(choice.type, binding ? binding->supportedSummaryTypes() : Summaries());
    }

    GridEditorRepository *repository = kvr_createEditorRepository(choice.type);
    // Null for every kind but the check box, which the steps below use as their test.
    auto *checkBoxes = qobject_cast<GridCheckBoxEditorRepository *>(repository);
    const bool tristate = flags.testFlag(Qt::ItemIsAutoTristate);
    if (binding) {
        binding->setSupportedSummaryTypes(choice.summaries);
        // A tristate item needs Qt::CheckStateRole, since a bool cannot hold the partly checked
        // state. The roles change only after the values above were read, and before initialize
        // receives the binding.
        if (checkBoxes && tristate) {
            binding->setDisplayRole(Qt::CheckStateRole);
            binding->setEditRole(Qt::CheckStateRole);
        }
    }
    // The cast holds because integral is set only together with the Numeric type in
    // choiceForValue.
    if (choice.integral)
        static_cast<GridNumericEditorRepository *>(repository)->setDecimals(0);

    repository->initialize(this, binding);
    if (binding) {
        // A kind's own default of the column's type stays (a colour column's
        // white, not an invalid colour); one of another type gives way to an
        // empty value of the column's.
        if (display.isValid() && binding->defaultValue(Qt::DisplayRole).metaType() != display.metaType())
            repository->setDefaultValue(QVariant(display.metaType()), Qt::DisplayRole);
        // Judged apart from the display role, as the two may differ in type. If a cell shows a
        // string but edits an int, and the edit default is not an int, that default becomes 0.
        if (edit.isValid() && binding->defaultValue(Qt::EditRole).metaType() != edit.metaType())
            repository->setDefaultValue(QVariant(edit.metaType()), Qt::EditRole);
    }
    if (checkBoxes)
        checkBoxes->setTristate(tristate);
    repository->setAlignment(column->textAlignment());
    // Sent last, so a handler gets the configured repository and its own settings are not
    // overwritten here.
    Q_EMIT editorRepositoryCreated(column, repository);
    return repository;
}

// Asks the column that has the focus now. setCellFocus calls this after the move is applied, so
// the policy of the newly focused column decides whether the editor opens.
bool GridViewBase::checkActivationEditorPolicy(GridEditor::ActivationPolicyFlag reason) const
{
    auto *column = qobject_cast<GridColumn *>(getColumn(focusedColumnIndex()));
    GridEditorRepository *repository = column ? column->editorRepository() : nullptr;
    return repository && GridEditor::acceptsReason(repository->editorActivationPolicy(), reason);
}

} // namespace Kavrin
