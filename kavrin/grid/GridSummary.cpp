/*
 * Holds the summary settings of a grid, for its footer and for its groups, and turns them into
 * values by reading the model records. The setters and the mark methods raise m_changed,
 * calculate() then rebuilds the value tables, and the getters read those tables by column or by
 * group and column. calculate() also keeps each record's share of every sum in m_parts, so that
 * updateForDataChange() can shift sums after a small edit instead of recounting. m_current says
 * that a calculation ran to its end, and m_keepValues makes the next markDirty() spare values that
 * are already settled. The settings, but not the values, travel through saveToXML() and
 * loadFromXML().
 */
#include "kavrin/grid/GridSummary.h"

#include "kavrin/grid/AutoOverrideCursor.h"
#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridGlobal.h"
#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/GridModelGroup.h"
#include "kavrin/grid/GridModelRecords.h"
#include "kavrin/grid/GridSortColumnRules.h"
#include "kavrin/grid/GridViewInterface.h"
#include "kavrin/xml/IXmlStreamReader.h"
#include "kavrin/xml/IXmlStreamWriter.h"

#include <QAbstractItemModel>
#include <QDate>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace Kavrin {

namespace {

// The getters return references, so a miss needs an object that outlives the call; this one is
// shared by all misses.
const GridSummary::SummaryValue &emptySummaryValue()
{
    static const GridSummary::SummaryValue empty;
    return empty;
}

// Two nulls compare false both ways, which keeps the strict weak ordering that std::stable_sort
// requires.
bool lessByColumn(const GridModelDataBinding *a, const GridModelDataBinding *b)
{
    // Null (the default group settings) first, then by model column.
    if (!a || !b)
        return !a && b;
    return a->column() < b->column();
}

// Decides which type numbers readType() lets through. A new summary kind has to be listed here
// too, or loadFromXML() refuses a section that uses it.
bool isKnownType(int type)
{
    switch (type) {
    case GridSummary::SummaryNone:
    case GridSummary::SummarySum:
    case GridSummary::SummaryMin:
    case GridSummary::SummaryMax:
    case GridSummary::SummaryCount:
    case GridSummary::SummaryAvg:
        return true;
    default:
        return false;
    }
}

// A summary section is flat: its items hold settings and nothing more.
// Anything nested deeper is not ours and is refused rather than walked.
constexpr int MaxSectionDepth = 16;

} // namespace

// Progress of one calculation, counted in values fed to accumulators rather than in records.
struct GridSummary::Progress
{
    GridModelController *controller = nullptr;
    // step() divides by this, so it must stay at least 1, even for a grid without records.
    qint64 total = 1;
    qint64 steps = 0;
    // The step count at which the percentage is next worked out; until then step() costs one
    // increment and one comparison.
    qint64 nextReport = 1;
    // The last percentage sent. It only grows, so receivers never see progress run backwards.
    int lastReported = 0;
};

// There is no QObject parent, so no parent deletes this object.
GridSummary::GridSummary(GridModelController *controller)
    : QObject(nullptr)
    , m_controller(controller)
{
}

GridSummary::~GridSummary() = default;

// Counts the columns under the controller's parent index. Without a model the result is 0, which
// makes every group value lookup fall out of range and return the empty value.
int GridSummary::columnCount() const
{
    const QAbstractItemModel *model = m_controller->model();
    return model ? model->columnCount(m_controller->parentIndex()) : 0;
}

// The pointer keys have no meaningful order of their own. Sorting by column gives footerSetting()
// stable positions and saveToXML() a repeatable order.
QList<GridModelDataBinding *> GridSummary::footerKeys() const
{
    QList<GridModelDataBinding *> keys = m_footerSettings.keys();
    std::stable_sort(keys.begin(), keys.end(), lessByColumn);
    return keys;
}

// The null key of the default settings, when present, comes first, so the defaults are also saved
// first.
QList<GridModelDataBinding *> GridSummary::groupKeys() const
{
    QList<GridModelDataBinding *> keys = m_groupSettings.keys();
    std::stable_sort(keys.begin(), keys.end(), lessByColumn);
    return keys;
}

// Gives one group table the same column order that footerKeys() gives the footer; groupSetting()
// counts its index in this order.
QList<GridModelDataBinding *> GridSummary::innerKeys(const QHash<GridModelDataBinding *, GroupSetting> &table)
{
    QList<GridModelDataBinding *> keys = table.keys();
    std::stable_sort(keys.begin(), keys.end(), lessByColumn);
    return keys;
}

// SummaryNone removes the column's footer setting, and any other type adds or replaces it. A null
// binding leaves before beginUpdate(), so the update bracket stays balanced.
void GridSummary::setFooterSetting(GridModelDataBinding *binding, Qt::ItemDataRole role, SummaryType type)
{
    if (!binding)
        return;
    m_controller->beginUpdate();
    if (type != SummaryNone) {
        m_footerSettings.insert(binding, Setting{binding, role, type});
        m_changed = true;
    } else if (m_footerSettings.remove(binding)) {
        m_changed = true;
    }
    // m_changed may still be set from an earlier change, so the controller can be told of a change
    // even when this call altered nothing.
    if (m_changed)
        m_controller->changes() |= GridModelController::SummaryChanged;
    m_controller->endUpdate();
}

// Stores a setting for one grouped column, or for the defaults when groupBinding is null.
// SummaryNone removes a default, but under a grouped column it is stored as an entry of its own,
// because getGroupSummarySettings() needs it there to hide the default for that column.
void GridSummary::setGroupSetting(GridModelDataBinding *groupBinding, GridModelDataBinding *binding,
                                  Qt::ItemDataRole role, SummaryType type)
{
    if (!binding)
        return;
    m_controller->beginUpdate();
    if (!groupBinding && type == SummaryNone) {
        auto table = m_groupSettings.find(nullptr);
        if (table != m_groupSettings.end() && table->remove(binding)) {
            // An emptied default table is dropped so that m_groupSettings.isEmpty() can again tell
            // calculate() that there is nothing to do for groups.
            if (table->isEmpty())
                m_groupSettings.erase(table);
            // With -1 this sets m_changed whatever the column, as the removed setting can no
            // longer be found by a column search.
            markChanged(-1);
        }
    } else {
        GroupSetting setting;
        setting.binding = binding;
        setting.role = role;
        setting.type = type;
        setting.groupBinding = groupBinding;
        // The index operator creates the table for this grouped column on its first setting.
        m_groupSettings[groupBinding].insert(binding, setting);
        m_changed = true;
    }
    if (m_changed)
        m_controller->changes() |= GridModelController::SummaryChanged;
    m_controller->endUpdate();
}

void GridSummary::setDefaultGroupSetting(GridModelDataBinding *binding, Qt::ItemDataRole role, SummaryType type)
{
    setGroupSetting(nullptr, binding, role, type);
}

int GridSummary::footerSettingsCount() const
{
    return int(m_footerSettings.size());
}

// Counts the stored entries of one table, including SummaryNone entries that merely hide a
// default. Inherited defaults are not counted.
int GridSummary::groupSettingsCount(GridModelDataBinding *groupBinding) const
{
    const auto table = m_groupSettings.constFind(groupBinding);
    return table == m_groupSettings.cend() ? 0 : int(table->size());
}

int GridSummary::defaultGroupSettingsCount() const
{
    return groupSettingsCount(nullptr);
}

// Footer values are indexed by model column, not by setting. The reference points into
// m_footerValues, so don't hold it across a calculate() or clear().
const GridSummary::SummaryValue &GridSummary::getFooterSummaryValue(GridModelDataBinding *binding) const
{
    const int column = binding ? binding->column() : -1;
    if (column < 0 || column >= m_footerValues.size())
        return emptySummaryValue();
    return m_footerValues.at(column);
}

// Values lie in one flat list, a row of columns for each group index. With 5 columns, group index
// 2 and column 3 give slot 2 * 5 + 3 = 13.
const GridSummary::SummaryValue &GridSummary::getGroupSummaryValue(const GridModelGroup *group,
                                                                   GridModelDataBinding *binding) const
{
    const int column = binding ? binding->column() : -1;
    const qint64 columns = columnCount();
    if (!group || group->index < 0 || column < 0 || column >= columns)
        return emptySummaryValue();
    const qint64 at = qint64(group->index) * columns + column;
    // The list is empty when no group settings exist, and a group can be newer than the last
    // calculation, so the slot is checked against the real size.
    if (at >= m_groupValues.size())
        return emptySummaryValue();
    return m_groupValues.at(at);
}

// The index is a position in footerKeys() and is not checked: it must lie from 0 to
// footerSettingsCount() - 1. Each call sorts the keys again.
const GridSummary::Setting &GridSummary::footerSetting(int index) const
{
    return *m_footerSettings.constFind(footerKeys().at(index));
}

// A table for groupBinding must exist and the index must be below
// groupSettingsCount(groupBinding); neither is checked here.
const GridSummary::GroupSetting &GridSummary::groupSetting(GridModelDataBinding *groupBinding, int index) const
{
    const auto &table = *m_groupSettings.constFind(groupBinding);
    return *table.constFind(innerKeys(table).at(index));
}

const GridSummary::GroupSetting &GridSummary::defaultGroupSetting(int index) const
{
    return groupSetting(nullptr, index);
}

bool GridSummary::footerSettingsExists(GridModelDataBinding *binding) const
{
    return m_footerSettings.contains(binding);
}

// Looks for the binding as the summarised column, in the default table as well as in those of
// grouped columns. A SummaryNone entry counts as existing.
bool GridSummary::groupSettingsExists(GridModelDataBinding *binding) const
{
    for (const auto &table : m_groupSettings) {
        if (table.contains(binding))
            return true;
    }
    return false;
}

// Collects the settings in force for one grouped column: its own first, then the defaults it
// doesn't override. With own settings A = Sum and B = None and defaults B = Max and C = Count, the
// list gains A Sum and C Count. It appends without clearing the list, and the pointers lead into
// m_groupSettings, so they are good only while the settings stay unchanged.
void GridSummary::getGroupSummarySettings(GridModelDataBinding *groupBinding,
                                          QList<const GroupSetting *> &list) const
{
    QList<const GroupSetting *> found;
    const auto own = m_groupSettings.constFind(groupBinding);
    if (own != m_groupSettings.cend()) {
        for (GridModelDataBinding *key : innerKeys(*own))
            found.append(&*own->constFind(key));
    }
    const auto defaults = m_groupSettings.constFind(nullptr);
    // With a null groupBinding the own table already is the default table, so there is nothing to
    // inherit.
    if (groupBinding && defaults != m_groupSettings.cend()) {
        for (GridModelDataBinding *key : innerKeys(*defaults)) {
            if (own == m_groupSettings.cend() || !own->contains(key))
                found.append(&*defaults->constFind(key));
        }
    }
    // SummaryNone is filtered out only now, because during the merge above such an entry must
    // still count as an override.
    for (const GroupSetting *setting : found) {
        if (setting->type != SummaryNone)
            list.append(setting);
    }
}

// Drops settings, values and kept shares but leaves m_changed alone, so a caller that needs a
// recalculation has to raise it, as loadFromXML() does.
void GridSummary::clear()
{
    m_footerSettings.clear();
    m_groupSettings.clear();
    m_footerValues.clear();
    m_groupValues.clear();
    m_parts.clear();
    m_current = false;
}

// A binding can appear as a footer column, as a grouped column with its own table and as a
// summarised column inside other tables; it is removed from all three places.
void GridSummary::clearForDataBinding(GridModelDataBinding *binding)
{
    m_changed = true;
    m_footerSettings.remove(binding);
    m_groupSettings.remove(binding);
    for (auto &table : m_groupSettings)
        table.remove(binding);
}

// Asks for a full recalculation, unless updateForDataChange() has just settled the values. That
// exemption is used up by one call, so the next markDirty() counts again.
void GridSummary::markDirty()
{
    if (m_keepValues) {
        m_keepValues = false;
        return;
    }
    m_changed = true;
}

// Sets m_changed only if the model column matters to a summary; -1 means that anything may have
// changed. The flag is never lowered here, so calls for several columns add up.
void GridSummary::markChanged(int modelColumn)
{
    if (modelColumn == -1) {
        m_changed = true;
        return;
    }
    for (const Setting &setting : std::as_const(m_footerSettings)) {
        if (setting.binding->column() == modelColumn) {
            m_changed = true;
            return;
        }
    }
    for (auto table = m_groupSettings.cbegin(); table != m_groupSettings.cend(); ++table) {
        // The grouped column matters as well as the summarised ones, since its values decide the
        // grouping. The default table has a null key and so no column to compare.
        if (table.key() && table.key()->column() == modelColumn) {
            m_changed = true;
            return;
        }
        for (const GroupSetting &setting : *table) {
            if (setting.binding->column() == modelColumn) {
                m_changed = true;
                return;
            }
        }
    }
}

namespace {

// toDouble() without the conversion machinery for the usual number types.
inline double toNumber(const QVariant &v)
{
    switch (v.userType()) {
    case QMetaType::Double: return *static_cast<const double *>(v.constData());
    case QMetaType::Int: return *static_cast<const int *>(v.constData());
    default: return v.toDouble();
    }
}

} // namespace

// Named, not anonymous: the accumulator, a member class, holds one.
namespace GridSummaryDetail {

// The smallest or largest value so far, with the conversions the comparison
// makes of it kept beside it: kvr_compareVariants converts its second
// argument to the type of the first, so each conversion is made once per
// new extreme instead of once per record.
class Extreme
{
public:
    // kvr_compareVariants(v, value(), Qt::CaseInsensitive, false)
    qint64 compare(const QVariant &v)
    {
        // The type of the new value picks the conversion, and the stored extreme is converted to
        // that type on first need. Mixed types in a column can therefore fill several of the
        // caches for one extreme.
        switch (v.userType()) {
        case QMetaType::Int: {
            if (!(m_ready & IntReady)) {
                m_int = m_value.toInt();
                m_ready |= IntReady;
            }
            const int x = *static_cast<const int *>(v.constData());
            return x < m_int ? -1 : (m_int < x ? 1 : 0);
        }
        case QMetaType::Double: {
            if (!(m_ready & RealReady)) {
                m_real = m_value.toDouble();
                m_ready |= RealReady;
            }
            const double x = *static_cast<const double *>(v.constData());
            // A NaN on either side counts as greater. In Accumulator::add() a Min then keeps what
            // it has and a Max takes the new value.
            if (std::isnan(x) || std::isnan(m_real))
                return 1;
            return x < m_real ? -1 : (m_real < x ? 1 : 0);
        }
        case QMetaType::QDate: {
            if (!(m_ready & DayReady)) {
                m_day = m_value.toDate().toJulianDay();
                m_ready |= DayReady;
            }
            const qint64 x = static_cast<const QDate *>(v.constData())->toJulianDay();
            return x < m_day ? -1 : (m_day < x ? 1 : 0);
        }
        case QMetaType::QString:
            if (!(m_ready & TextReady)) {
                m_text = m_value.toString();
                m_ready |= TextReady;
            }
            return QString::compare(*static_cast<const QString *>(v.constData()), m_text, Qt::CaseInsensitive);
        // Types without a cache here go to the general comparison, which converts on each call.
        default:
            return kvr_compareVariants(v, m_value, Qt::CaseInsensitive, false);
        }
    }
    bool isNull() const { return m_null; }
    const QVariant &value() const { return m_value; }
    // Makes v the new extreme. The cached conversions belong to the old value, so m_ready must be
    // reset with it, or later comparisons would run against the previous extreme.
    void take(const QVariant &v)
    {
        m_value = v;
        m_ready = 0;
        m_null = m_value.isNull();
    }

private:
    // One bit for each cached conversion, so that they can be valid independently of each other.
    enum { IntReady = 1, RealReady = 2, DayReady = 4, TextReady = 8 };

    QVariant m_value;
    int m_ready = 0;
    // True until a non-null value is taken. add() replaces a null extreme without comparing, so
    // leading null values don't block real ones.
    bool m_null = true;
    int m_int = 0;
    double m_real = 0.0;
    qint64 m_day = 0;
    QString m_text;
};

} // namespace GridSummaryDetail

// One summary being built from the values of the records it is given.
class GridSummary::Accumulator
{
public:
    // The role is not used for reading; it is only carried through to the result.
    Accumulator(SummaryType type, Qt::ItemDataRole role)
        : m_type(type)
        , m_role(role)
    {
    }

    // A value read from a record; a record whose read failed is not given.
    void add(const QVariant &v)
    {
        switch (m_type) {
        case SummarySum:
        case SummaryAvg:
            m_total += toNumber(v);
            break;
        case SummaryCount:
            m_total += 1.0;
            break;
        // Strictly less, so the first of several equal values stays. Text is compared without
        // case: "abc" followed by "ABC" leaves a Min of "abc".
        case SummaryMin:
            if (m_extreme.isNull() || m_extreme.compare(v) < 0)
                m_extreme.take(v);
            break;
        // Equal values replace the extreme, so the last one wins: "abc" followed by "ABC" leaves a
        // Max of "ABC".
        case SummaryMax:
            if (m_extreme.isNull() || m_extreme.compare(v) >= 0)
                m_extreme.take(v);
            break;
        default:
            break;
        }
        // Counts what was read for every summary type, since an average needs the number beside
        // its total.
        ++m_read;
    }

    // For an average the value is the total and the count stands beside it; no division happens
    // here. Reads of 10, 20 and 60 give value 90 and count 3. updateForDataChange() relies on
    // this, as it shifts the stored total.
    SummaryValue result() const
    {
        SummaryValue value;
        value.type = m_type;
        value.role = m_role;
        value.count = m_read;
        // Without a single read the numeric types leave the variant at its default, so an empty
        // group differs from one whose sum is 0.
        const bool numeric = m_type == SummarySum || m_type == SummaryAvg || m_type == SummaryCount;
        // Numbers add up in a plain double; the variant is made once at the end.
        if (numeric && m_read > 0)
            value.value = QVariant(0.0 + m_total);
        else if (m_type == SummaryMin || m_type == SummaryMax)
            value.value = m_extreme.value();
        return value;
    }

private:
    SummaryType m_type;
    Qt::ItemDataRole m_role;
    int m_read = 0;
    double m_total = 0.0;
    GridSummaryDetail::Extreme m_extreme;
};

// Reads one record's value and returns false if there is none to use. With counting set, a direct
// read may succeed without touching value, so the caller must not look at it then.
bool GridSummary::readValue(const Source &source, int record, QVariant &value, bool counting) const
{
    GridModelRecordsAbstract *records = m_controller->records();
    // A lookup has to go through the binding, which decides whether the record finds a value at
    // all.
    if (!source.direct)
        return source.binding->getValue(records->getModelIndex(record, 0), source.role, value);
    // Outside a lookup the cell is the record's row in the binding's
    // column, read without going through the row's column-0 index; whether
    // the read succeeds depends on the cell alone, so a count needs no data.
    const QModelIndex cell = source.column >= 0 ? records->getModelIndex(record, source.column) : QModelIndex();
    if (!cell.isValid())
        return false;
    if (!counting)
        value = cell.model()->data(cell, source.role);
    return true;
}

// Settles the relation mode and the column once for a whole walk, so that readValue() need not ask
// the binding again for each record.
GridSummary::Source GridSummary::sourceFor(GridModelDataBinding *binding, Qt::ItemDataRole role)
{
    Source source;
    source.binding = binding;
    source.role = role;
    source.direct = binding->relationMode() != GridModelDataBinding::RelationLookup;
    source.column = binding->column();
    return source;
}

// Counts one fed value and emits progress when the whole percentage has grown. With a total of
// 250, nextReport goes from 1 to 3, where 300 / 250 gives 1 percent, and then to 5, where 500 /
// 250 gives 2. A null progress keeps the walk silent.
void GridSummary::step(Progress *progress)
{
    if (!progress || ++progress->steps < progress->nextReport)
        return;
    // The total is an estimate: a record in overlapping groups is fed more than once, so the steps
    // can pass it and the result is capped.
    const int percent = int(qMin<qint64>(100, progress->steps * 100 / progress->total));
    if (percent > progress->lastReported) {
        progress->lastReported = percent;
        emit progress->controller->summaryProgress(percent);
    }
    // The first step count at which the whole percent grows again.
    progress->nextReport = ((progress->lastReported + 1) * progress->total + 99) / 100;
}

// Walks the records first to last, both included, for a single summary. acc is input and output:
// its type and role choose what is read, then the result replaces it. A range with last below
// first yields a count of 0.
void GridSummary::accumulate(SummaryValue &acc, GridModelDataBinding *binding, int first, int last,
                             Progress *progress) const
{
    const Source source = sourceFor(binding, acc.role);
    Accumulator accumulator(acc.type, acc.role);
    for (int record = first; record <= last; ++record) {
        QVariant v;
        if (!readValue(source, record, v))
            continue;
        accumulator.add(v);
        step(progress);
    }
    acc = accumulator.result();
}

// Rebuilds the values when m_changed is set, otherwise returns at once. Entries are prepared
// first, then each distinct column and role is walked once, then the accumulators are written to
// the value tables. Grouped columns with overlapping groups are done last, one group at a time.
void GridSummary::calculate()
{
    // Cleared even when nothing needs recalculating, so that an old exemption can't swallow a
    // later markDirty().
    m_keepValues = false;
    if (!m_changed)
        return;
    m_changed = false;
    // Stays false until the end, so after a cancelled run updateForDataChange() won't try to patch
    // values that were never computed.
    m_current = false;
    m_parts.clear();

    const int columns = columnCount();
    const int groupCount = m_controller->modelGroupCount();
    // Clearing before resizing leaves default entries, so no value of an earlier run shows up
    // under a new setting.
    m_footerValues.clear();
    if (!m_footerSettings.isEmpty())
        m_footerValues.resize(columns);
    m_groupValues.clear();
    // The cast comes before the product so that many groups times many columns is not computed in
    // int.
    if (!m_groupSettings.isEmpty())
        m_groupValues.resize(qsizetype(groupCount) * columns);
    // This test comes after the clearing so that removing the last setting also removes the old
    // values.
    if (m_footerSettings.isEmpty() && m_groupSettings.isEmpty())
        return;

    bool cancel = false;
    // A receiver can set cancel through the reference. The value tables then stay at their
    // defaults, and m_changed is already down, so nothing is computed until another change is
    // marked.
    emit m_controller->aboutToBeSummaryCalculated(cancel);
    if (cancel)
        return;

    AutoOverrideCursor cursor(m_controller->showWaitCursor());

    const int n = m_controller->records()->count();
    const GridSortColumnRules *rules = m_controller->sortRules();
    Progress progress;
    progress.controller = m_controller;
    // One step for each record and setting: 1000 records with 2 footer settings and one grouped
    // column with 3 settings make 5000 steps.
    progress.total = qint64(n) * m_footerSettings.size();
    for (int i = 0; i < rules->groupRuleCount(); ++i) {
        QList<const GroupSetting *> list;
        getGroupSummarySettings(rules->groupRule(i)->binding, list);
        progress.total += qint64(n) * list.size();
    }
    if (progress.total < 1)
        progress.total = 1;

    // The footer and the groups of every grouped column are fed by one
    // walk over the records per summarised column and role, so a cell that
    // several summaries need is read once.
    QList<Source> sources;
    // Returns the position of a binding and role in sources, appending the pair on first use.
    // Summaries that share a pair get the same position and so share one walk.
    const auto sourceIndex = [&sources](GridModelDataBinding *binding, Qt::ItemDataRole role) {
        for (int i = 0; i < sources.size(); ++i) {
            if (sources.at(i).binding == binding && sources.at(i).role == role)
                return i;
        }
        sources.append(sourceFor(binding, role));
        return int(sources.size()) - 1;
    };

    // One footer summary under construction, tied to the source that feeds it.
    struct FooterEntry
    {
        GridModelDataBinding *binding;
        int source;
        Accumulator accumulator;
    };
    std::vector<FooterEntry> footer;
    std::vector<bool> summed; // by source: a Sum or Avg reads it
    std::vector<bool> valued; // by source: a summary looks at the values, not only counts them
    // Call it after sourceIndex(): the flags are resized to the current number of sources, and a
    // source just added would otherwise have no slot.
    const auto noteSum = [&](int source, SummaryType type) {
        summed.resize(size_t(sources.size()));
        valued.resize(size_t(sources.size()));
        if (type == SummarySum || type == SummaryAvg)
            summed[size_t(source)] = true;
        if (type != SummaryCount)
            valued[size_t(source)] = true;
    };
    const QList<GridModelDataBinding *> keys = footerKeys();
    for (GridModelDataBinding *key : keys) {
        const Setting &setting = *m_footerSettings.constFind(key);
        if (setting.type == SummaryNone)
            continue;
        const bool taken = std::any_of(footer.cbegin(), footer.cend(),
                                       [&](const FooterEntry &e) { return e.binding == setting.binding; });
        if (taken)
            continue;
        const int source = sourceIndex(setting.binding, setting.role);
        noteSum(source, setting.type);
        footer.push_back(FooterEntry{setting.binding, source, Accumulator(setting.type, setting.role)});
    }

    // One grouped column with its settings and groups. The accumulators lie group by group: with 2
    // settings, setting 1 of group 3 is at 3 * 2 + 1 = 7.
    struct Level
    {
        QList<const GroupSetting *> settings;
        std::vector<int> sources;
        std::vector<const GridModelGroup *> groups; // by first record
        std::vector<Accumulator> accumulators;      // by group, then setting
    };
    std::vector<Level> levels;
    QList<GridModelDataBinding *> separate; // grouped columns whose groups overlap
    for (int i = 0; i < rules->groupRuleCount(); ++i) {
        GridModelDataBinding *groupBinding = rules->groupRule(i)->binding;
        Level level;
        getGroupSummarySettings(groupBinding, level.settings);
        if (level.settings.isEmpty())
            continue;
        for (const GridModelGroup &group : m_controller->groups()) {
            // Groups without a first record have nothing to add. The pointers lead into the
            // controller's group list, which must therefore stay unchanged until the results are
            // stored, also while progress signals go out.
            if (group.binding == groupBinding && group.firstRecord >= 0)
                level.groups.push_back(&group);
        }
        // The walk below passes the groups with a cursor that moves only forward, which works only
        // in record order.
        std::stable_sort(level.groups.begin(), level.groups.end(),
                         [](const GridModelGroup *a, const GridModelGroup *b) { return a->firstRecord < b->firstRecord; });
        // Each group must start after the previous one ends: 0-4 and 5-9 pass, while 0-9 and 5-14
        // don't. The cursor holds one group at a time, so overlapping groups would miss records
        // and are put in separate.
        bool disjoint = true;
        for (size_t k = 1; k < level.groups.size(); ++k)
            disjoint = disjoint && level.groups[k]->firstRecord > level.groups[k - 1]->lastRecord;
        if (!disjoint) {
            separate.append(groupBinding);
            continue;
        }
        for (const GroupSetting *setting : std::as_const(level.settings)) {
            level.sources.push_back(sourceIndex(setting->binding, setting->role));
            noteSum(level.sources.back(), setting->type);
        }
        levels.push_back(std::move(level));
    }

    summed.resize(size_t(sources.size()));
    valued.resize(size_t(sources.size()));
    // Every source read by a sum or an average gets a list with one number per record, which
    // updateForDataChange() later subtracts when a record changes.
    for (int source = 0; source < sources.size(); ++source) {
        if (summed[size_t(source)])
            m_parts[{sources.at(source).binding, int(sources.at(source).role)}].resize(n);
    }
    // Taken once the table has stopped growing.
    std::vector<double *> partData;
    for (int source = 0; source < sources.size(); ++source)
        partData.push_back(summed[size_t(source)]
                                   ? m_parts[{sources.at(source).binding, int(sources.at(source).role)}].data()
                                   : nullptr);

    // Groups outside, settings inside: the walk and the storing step both compute positions from
    // this order.
    for (Level &level : levels) {
        for (size_t g = 0; g < level.groups.size(); ++g) {
            for (const GroupSetting *setting : std::as_const(level.settings))
                level.accumulators.emplace_back(setting->type, setting->role);
        }
    }

    // A tight walk per column keeps many reads of the model in flight; one
    // walk that read every column of a record would wait on each in turn.
    for (int source = 0; source < sources.size(); ++source) {
        const Source &from = sources.at(source);
        // Positions of the footer entries that read this source.
        std::vector<size_t> feeds;
        for (size_t f = 0; f < footer.size(); ++f) {
            if (footer[f].source == source)
                feeds.push_back(f);
        }
        // The cursor of one setting through the groups of its level. next is the first group that
        // does not end before the current record.
        struct Walk
        {
            Level *level;
            size_t setting;
            size_t next = 0;
        };
        std::vector<Walk> walks;
        for (Level &level : levels) {
            for (size_t k = 0; k < level.sources.size(); ++k) {
                if (level.sources[k] == source)
                    walks.push_back(Walk{&level, k});
            }
        }
        double *parts = partData[size_t(source)];
        // True when only counts use this source. parts is then null, because a sum also marks its
        // source as valued.
        const bool counting = !valued[size_t(source)];
        QVariant v;
        for (int record = 0; record < n; ++record) {
            const bool read = readValue(from, record, v, counting);
            // An unread record is kept as a share of 0.0. v is reused and can still hold the
            // previous record's value, so it may be used only after a successful read.
            if (parts)
                parts[record] = read ? toNumber(v) : 0.0;
            if (!read)
                continue;
            for (const size_t f : feeds) {
                footer[f].accumulator.add(v);
                step(&progress);
            }
            for (Walk &walk : walks) {
                const std::vector<const GridModelGroup *> &groups = walk.level->groups;
                // With groups 0-2 and 5-6, record 3 moves the cursor to the second group, but that
                // one starts at 5, so records 3 and 4 are skipped and record 5 is the first one
                // fed to it.
                while (walk.next < groups.size() && groups[walk.next]->lastRecord < record)
                    ++walk.next;
                if (walk.next >= groups.size() || groups[walk.next]->firstRecord > record)
                    continue;
                const size_t settings = walk.level->sources.size();
                walk.level->accumulators[walk.next * settings + walk.setting].add(v);
                step(&progress);
            }
        }
    }

    // g is the position in record order, while group->index is the row in which
    // getGroupSummaryValue() looks, so the results are placed by the latter.
    for (const Level &level : levels) {
        const size_t settings = level.sources.size();
        for (size_t g = 0; g < level.groups.size(); ++g) {
            const GridModelGroup *group = level.groups[g];
            for (size_t k = 0; k < settings; ++k) {
                const int column = level.settings.at(qsizetype(k))->binding->column();
                const qint64 at = qint64(group->index) * columns + column;
                if (column < 0 || column >= columns || group->index < 0 || at >= m_groupValues.size())
                    continue;
                m_groupValues[at] = level.accumulators[g * settings + k].result();
            }
        }
    }

    // Results are placed by model column, and a binding that has no column inside the table is
    // passed over.
    for (GridModelDataBinding *key : keys) {
        const Setting &setting = *m_footerSettings.constFind(key);
        const int column = setting.binding->column();
        if (setting.type == SummaryNone || column < 0 || column >= m_footerValues.size())
            continue;
        for (const FooterEntry &entry : footer) {
            if (entry.binding == setting.binding)
                m_footerValues[column] = entry.accumulator.result();
        }
    }
    for (GridModelDataBinding *groupBinding : std::as_const(separate))
        do_calculate_summary(groupBinding, &progress);

    // Set before the signal, so the values already count as complete when receivers react.
    m_current = true;
    emit m_controller->summaryCompleted();
    // Failed reads take no step, so the walk can end below 100; receivers still get a closing 100,
    // and get it only once.
    if (progress.lastReported != 100) {
        progress.lastReported = 100;
        emit m_controller->summaryProgress(100);
    }
}

// Computes the groups of one grouped column with a separate walk per group and setting. This costs
// more reads than the shared walk, but a record may lie in several groups and is counted in each.
// Returns false when the column has no setting in force.
bool GridSummary::do_calculate_summary(GridModelDataBinding *groupBinding, Progress *progress)
{
    QList<const GroupSetting *> settings;
    getGroupSummarySettings(groupBinding, settings);
    if (settings.isEmpty())
        return false;
    const qint64 columns = columnCount();
    const QList<GridModelGroup> &groups = m_controller->groups();
    for (const GridModelGroup &group : groups) {
        if (group.binding != groupBinding || group.firstRecord < 0)
            continue;
        for (const GroupSetting *setting : std::as_const(settings)) {
            SummaryValue acc;
            acc.type = setting->type;
            acc.role = setting->role;
            accumulate(acc, setting->binding, group.firstRecord, group.lastRecord, progress);
            const int column = setting->binding->column();
            const qint64 at = qint64(group.index) * columns + column;
            if (column < 0 || column >= columns || group.index < 0 || at >= m_groupValues.size())
                continue;
            m_groupValues[at] = acc;
        }
    }
    return true;
}

// Patches the values after a small edit. Each early return below the first test leaves m_changed
// set, so the next calculate() does a full recount instead. Sums and averages move by the
// difference in their shares, counts of direct cells stand, and the rest is counted again over its
// own range.
void GridSummary::updateForDataChange(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    // A clear m_changed is read as proof that no summary is affected, so markChanged() must have
    // seen the edited columns before this call.
    if (!m_changed) {
        // No summarised column was touched: the values stand.
        m_keepValues = true;
        return;
    }
    // Without a completed calculation there are no values or shares to start from.
    if (!m_current)
        return;
    GridModelRecordsAbstract *records = m_controller->records();
    const int n = records->count();
    // Patching is limited to 64 rows and to an eighth of the records plus one. With 80 records the
    // limit is 80 / 8 + 1 = 11 rows; with 1000 it is 64.
    const int rows = bottomRight.row() - topLeft.row() + 1;
    // A large block is cheaper to recount in one pass.
    if (rows <= 0 || rows > 64 || rows > n / 8 + 1)
        return;
    QList<int> changed;
    for (int r = topLeft.row(); r <= bottomRight.row(); ++r) {
        // Model rows are translated to record numbers, as shares and groups are kept by record.
        // Rows that map to no record are left out.
        const int record = records->getIndex(topLeft.sibling(r, 0));
        if (record >= 0 && record < n)
            changed.append(record);
    }
    const int first = topLeft.column();
    const int last = bottomRight.column();
    const auto touched = [first, last](const GridModelDataBinding *binding) {
        return binding->column() >= first && binding->column() <= last;
    };

    // What the edit adds to each kept share: read once, before any sum is
    // adjusted, and stored once every sum has been.
    struct Share
    {
        // Points into m_parts, which gets no new entries during the update, so the address holds.
        QList<double> *parts;
        QList<double> after; // by position in changed
    };
    QHash<QPair<GridModelDataBinding *, int>, Share> shares;
    for (auto it = m_parts.begin(); it != m_parts.end(); ++it) {
        // A list whose length differs from the record count belongs to another state of the
        // records. Without a share, the summaries of that column are recounted below.
        if (!touched(it.key().first) || it->size() != n)
            continue;
        Share share{&*it, {}};
        for (int record : std::as_const(changed)) {
            QVariant v;
            share.after.append(readValue(sourceFor(it.key().first, Qt::ItemDataRole(it.key().second)), record, v)
                                       ? toNumber(v)
                                       : 0.0);
        }
        shares.insert(it.key(), share);
    }
    // The sum over the changed records that lie in [from, to].
    const auto shift = [&](const Share &share, int from, int to) {
        // If record 4 went from 10 to 25 and record 9 from 7 to 5, the range 0 to n - 1 gives 15 -
        // 2 = 13, while the range 5 to 9 gives -2.
        double delta = 0.0;
        for (int i = 0; i < changed.size(); ++i) {
            if (changed.at(i) >= from && changed.at(i) <= to)
                delta += share.after.at(i) - share.parts->at(changed.at(i));
        }
        return delta;
    };

    for (GridModelDataBinding *key : footerKeys()) {
        const Setting &setting = *m_footerSettings.constFind(key);
        const int column = setting.binding->column();
        if (setting.type == SummaryNone || !touched(setting.binding) || column < 0
            || column >= m_footerValues.size())
            continue;
        SummaryValue &value = m_footerValues[column];
        // A cell read straight from the model is read whatever it holds, so
        // the count stands; a lookup may now find a row or lose it.
        if (setting.type == SummaryCount && sourceFor(setting.binding, setting.role).direct)
            continue;
        const auto share = shares.constFind({setting.binding, int(setting.role)});
        if ((setting.type == SummarySum || setting.type == SummaryAvg) && share != shares.cend()) {
            // The stored value of an average is its total, so the same shift serves both types.
            value.value = QVariant(value.value.toDouble() + shift(*share, 0, n - 1));
            continue;
        }
        SummaryValue acc;
        acc.type = setting.type;
        acc.role = setting.role;
        // A Min or Max can't be shifted: the edit may have overwritten the old extreme, and the
        // next best value is only found by reading the range again.
        accumulate(acc, setting.binding, 0, n - 1, nullptr);
        value = acc;
    }

    const qint64 columns = columnCount();
    for (const GridModelGroup &group : m_controller->groups()) {
        if (group.firstRecord < 0 || group.lastRecord < group.firstRecord)
            continue;
        // A group without a changed record keeps its values and costs no reads.
        bool holds = false;
        for (int record : std::as_const(changed))
            holds = holds || (record >= group.firstRecord && record <= group.lastRecord);
        if (!holds)
            continue;
        QList<const GroupSetting *> settings;
        getGroupSummarySettings(group.binding, settings);
        for (const GroupSetting *setting : std::as_const(settings)) {
            const int column = setting->binding->column();
            const qint64 at = qint64(group.index) * columns + column;
            // A changed grouped column reorders the groups, which never
            // reaches this path; only the summarised columns matter here.
            if (!touched(setting->binding) || column < 0 || column >= columns || at >= m_groupValues.size())
                continue;
            SummaryValue &value = m_groupValues[at];
            // As for the footer; a sum moves by what the edit changed.
            const bool direct = sourceFor(setting->binding, setting->role).direct;
            if (direct && setting->type == SummaryCount && value.type == SummaryCount)
                continue;
            // A shift needs a stored total of the same type with at least one read behind it. In
            // other cases the group is recounted in full.
            const auto share = shares.constFind({setting->binding, int(setting->role)});
            if (direct && (setting->type == SummarySum || setting->type == SummaryAvg) && value.type == setting->type
                && value.count > 0 && share != shares.cend()) {
                value.value = QVariant(value.value.toDouble() + shift(*share, group.firstRecord, group.lastRecord));
                continue;
            }
            SummaryValue acc;
            acc.type = setting->type;
            acc.role = setting->role;
            accumulate(acc, setting->binding, group.firstRecord, group.lastRecord, nullptr);
            value = acc;
        }
    }
    // This has to come last: the footer and each group subtract the old shares, and once the new
    // ones were written every remaining difference would be 0.
    for (const Share &share : std::as_const(shares)) {
        for (int i = 0; i < changed.size(); ++i)
            (*share.parts)[changed.at(i)] = share.after.at(i);
    }
    // The values are settled: calculate() has nothing to do, and the markDirty() that follows the
    // same edit is ignored.
    m_changed = false;
    m_keepValues = true;
}

// XML

void kvr_saveSummaryColumn(IXmlStreamWriter *writer, GridModelDataBinding *binding)
{
    // A detached binding's id is an empty text, which still counts.
    const QVariant id = binding->id();
    // The id is preferred, and kvr_loadSummaryColumn() also tries it first; the name serves
    // bindings without one.
    if (id.isValid())
        writer->writeAttribute(QStringLiteral("columnId"), id.toString());
    else
        writer->writeAttribute(QStringLiteral("columnName"), binding->columnName());
}

// Finds the binding that an element's attributes name. The first attribute present decides, in the
// order columnId, columnName, groupColumn, column; if its lookup finds nothing, the others are not
// tried. The two numeric forms are accepted here although saveToXML() doesn't write them.
GridModelDataBinding *kvr_loadSummaryColumn(GridModelController *controller, IXmlStreamReader *reader)
{
    const QXmlStreamAttributes attributes = reader->attributes();
    if (attributes.hasAttribute(QStringLiteral("columnId")))
        return controller->getDataBindingById(
                QVariant(attributes.value(QStringLiteral("columnId")).toString()));
    if (attributes.hasAttribute(QStringLiteral("columnName")))
        return controller->getDataBindingByName(attributes.value(QStringLiteral("columnName")).toString());
    QStringView number;
    if (attributes.hasAttribute(QStringLiteral("groupColumn")))
        number = attributes.value(QStringLiteral("groupColumn"));
    else if (attributes.hasAttribute(QStringLiteral("column")))
        number = attributes.value(QStringLiteral("column"));
    else
        return nullptr;
    bool ok = false;
    const int column = number.toInt(&ok);
    // Text that is not a number and negative columns count as no column, which the loader skips
    // without refusing the section.
    if (!ok || column < 0)
        return nullptr;
    return controller->getDataBinding(column);
}

// Writes footer settings first, then one item for each group table. The role is not written;
// loadFromXML() takes it from the binding's summaryRole().
bool GridSummary::saveToXML(IXmlStreamWriter *writer) const
{
    writer->writeStartElement(QStringLiteral("Kavrin:Summary"));
    for (GridModelDataBinding *key : footerKeys()) {
        const Setting &setting = *m_footerSettings.constFind(key);
        writer->writeStartElement(QStringLiteral("Kavrin:FooterSetting"));
        writer->writeAttribute(QStringLiteral("type"), QString::number(int(setting.type)));
        kvr_saveSummaryColumn(writer, setting.binding);
        writer->writeEndElement();
    }
    for (GridModelDataBinding *groupKey : groupKeys()) {
        const auto &table = *m_groupSettings.constFind(groupKey);
        writer->writeStartElement(QStringLiteral("Kavrin:GroupSettingItem"));
        // The default table has no column to name, and the absence of column attributes is how the
        // loader recognises it.
        if (groupKey)
            kvr_saveSummaryColumn(writer, groupKey);
        for (GridModelDataBinding *key : innerKeys(table)) {
            const GroupSetting &setting = *table.constFind(key);
            writer->writeStartElement(QStringLiteral("Kavrin:GroupSetting"));
            writer->writeAttribute(QStringLiteral("type"), QString::number(int(setting.type)));
            kvr_saveSummaryColumn(writer, setting.binding);
            writer->writeEndElement();
        }
        writer->writeEndElement();
    }
    writer->writeEndElement();
    return true;
}

namespace {

// Separates an item that names no column, which means the defaults, from one whose column can't be
// found. It has to list the same attributes that kvr_loadSummaryColumn() reads.
bool hasColumnAttributes(const QXmlStreamAttributes &attributes)
{
    return attributes.hasAttribute(QStringLiteral("columnId"))
            || attributes.hasAttribute(QStringLiteral("columnName"))
            || attributes.hasAttribute(QStringLiteral("groupColumn"))
            || attributes.hasAttribute(QStringLiteral("column"));
}

// The "type" attribute: 0 when absent or not a number, -1 when it names no
// summary kind.
int readType(IXmlStreamReader *reader)
{
    const QStringView text = reader->attributes().value(QStringLiteral("type"));
    bool ok = false;
    const int type = text.toInt(&ok);
    if (!ok)
        return 0;
    return isKnownType(type) ? type : -1;
}

// Skips an element that is not ours, refusing one nested beyond any sense.
bool skipForeign(IXmlStreamReader *reader, int depth)
{
    // Starts on an open element and reads up to its end tag. At depth 1 with one child, level goes
    // 1, 2, 1, 0, and the drop below 1 ends the loop. Input that ends before that counts as a
    // failure.
    int level = depth;
    while (!reader->atEnd()) {
        const auto token = reader->readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (++level > MaxSectionDepth)
                return false;
        } else if (token == QXmlStreamReader::EndElement) {
            if (--level < depth)
                return true;
        } else if (token == QXmlStreamReader::Invalid) {
            return false;
        }
    }
    return false;
}

} // namespace

// Expects the reader on the start tag of the section. An unknown type number, too deep nesting or
// a reader error makes it return false with the settings untouched, while a setting whose column
// is not found is just left out.
bool GridSummary::loadFromXML(IXmlStreamReader *reader)
{
    if (!reader || reader->tokenType() != QXmlStreamReader::StartElement
        || !kvr_equalsNoCase(reader->qualifiedName().view(), QStringLiteral("Kavrin:Summary")))
        return false;

    // Read the whole section first and apply it only when it is sound, so
    // a refused section leaves the settings as they were.
    struct Pending
    {
        // For a group entry, a null groupBinding stands for the default settings.
        bool footer = true;
        GridModelDataBinding *groupBinding = nullptr;
        GridModelDataBinding *binding = nullptr;
        SummaryType type = SummaryNone;
    };
    QList<Pending> pending;
    const auto refuse = []() { return false; };

    // The loop ends at the section's end tag but also on a reader error, which is why hasError()
    // is asked after it.
    while (reader->readNextStartElement()) {
        const QStringView name = reader->qualifiedName().view();
        if (kvr_equalsNoCase(name, QStringLiteral("Kavrin:FooterSetting"))) {
            const int type = readType(reader);
            if (type < 0)
                return refuse();
            GridModelDataBinding *binding = kvr_loadSummaryColumn(m_controller, reader);
            // A footer setting of type 0 says nothing, because an absent footer setting means the
            // same.
            if (binding && type != 0)
                pending.append(Pending{true, nullptr, binding, SummaryType(type)});
            // The attributes must be read before this call, which moves the reader on to the
            // element's end so that the loop continues with the next sibling.
            if (!skipForeign(reader, 1))
                return refuse();
        } else if (kvr_equalsNoCase(name, QStringLiteral("Kavrin:GroupSettingItem"))) {
            const bool named = hasColumnAttributes(reader->attributes());
            GridModelDataBinding *groupBinding = named ? kvr_loadSummaryColumn(m_controller, reader) : nullptr;
            // A grouped column that is gone takes its settings with it;
            // they are not meant for every grouping.
            const bool keep = !named || groupBinding;
            while (reader->readNextStartElement()) {
                if (kvr_equalsNoCase(reader->qualifiedName().view(), QStringLiteral("Kavrin:GroupSetting"))) {
                    const int type = readType(reader);
                    if (type < 0)
                        return refuse();
                    GridModelDataBinding *binding = kvr_loadSummaryColumn(m_controller, reader);
                    const bool attributeMissing = !reader->attributes().hasAttribute(QStringLiteral("type"));
                    // A type-0 setting under a grouped column hides a default.
                    const bool usable = type != 0 || (groupBinding && !attributeMissing);
                    if (keep && binding && usable)
                        pending.append(Pending{false, groupBinding, binding, SummaryType(type)});
                }
                // Runs for known settings and foreign elements alike, so the inner loop always
                // resumes between siblings.
                if (!skipForeign(reader, 1))
                    return refuse();
            }
            if (reader->hasError())
                return refuse();
        } else if (!skipForeign(reader, 1)) {
            return refuse();
        }
    }
    if (reader->hasError())
        return refuse();

    // One bracket: the summaries are rebuilt once, however many settings.
    m_controller->beginUpdate();
    // clear() doesn't mark a change, and with no pending entries no setter would either, so the
    // flag and the controller's change bit are raised here. Otherwise an empty section would
    // remove the settings without a recalculation.
    clear();
    m_changed = true;
    m_controller->changes() |= GridModelController::SummaryChanged;
    for (const Pending &entry : std::as_const(pending)) {
        if (entry.footer)
            setFooterSetting(entry.binding, entry.binding->summaryRole(), entry.type);
        else
            setGroupSetting(entry.groupBinding, entry.binding, entry.binding->summaryRole(), entry.type);
    }
    m_controller->endUpdate();
    return true;
}

} // namespace Kavrin
