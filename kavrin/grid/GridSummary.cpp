#include "kavrin/grid/GridSummary.h"

#include "kavrin/grid/AutoOverrideCursor.h"
#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/GridModelGroup.h"
#include "kavrin/grid/GridModelRecords.h"
#include "kavrin/grid/GridSortColumnRules.h"
#include "kavrin/grid/GridViewInterface.h"
#include "kavrin/xml/IXmlStreamReader.h"
#include "kavrin/xml/IXmlStreamWriter.h"

#include <QAbstractItemModel>

#include <algorithm>

namespace Kavrin {

namespace {

const GridSummary::SummaryValue &emptySummaryValue()
{
    static const GridSummary::SummaryValue empty;
    return empty;
}

bool lessByColumn(const GridModelDataBinding *a, const GridModelDataBinding *b)
{
    // Null (the default group settings) first, then by model column.
    if (!a || !b)
        return !a && b;
    return a->column() < b->column();
}

bool equalsNoCase(QStringView name, const QString &text)
{
    return name.compare(text, Qt::CaseInsensitive) == 0;
}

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

struct GridSummary::Progress
{
    GridModelController *controller = nullptr;
    qint64 total = 1;
    qint64 steps = 0;
    qint64 nextReport = 1;
    int lastReported = 0;
};

GridSummary::GridSummary(GridModelController *controller)
    : QObject(nullptr)
    , m_controller(controller)
{
}

GridSummary::~GridSummary() = default;

int GridSummary::columnCount() const
{
    const QAbstractItemModel *model = m_controller->model();
    return model ? model->columnCount(m_controller->parentIndex()) : 0;
}

QList<GridModelDataBinding *> GridSummary::footerKeys() const
{
    QList<GridModelDataBinding *> keys = m_footerSettings.keys();
    std::stable_sort(keys.begin(), keys.end(), lessByColumn);
    return keys;
}

QList<GridModelDataBinding *> GridSummary::groupKeys() const
{
    QList<GridModelDataBinding *> keys = m_groupSettings.keys();
    std::stable_sort(keys.begin(), keys.end(), lessByColumn);
    return keys;
}

QList<GridModelDataBinding *> GridSummary::innerKeys(const QHash<GridModelDataBinding *, GroupSetting> &table)
{
    QList<GridModelDataBinding *> keys = table.keys();
    std::stable_sort(keys.begin(), keys.end(), lessByColumn);
    return keys;
}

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
    if (m_changed)
        m_controller->changes() |= GridModelController::SummaryChanged;
    m_controller->endUpdate();
}

void GridSummary::setGroupSetting(GridModelDataBinding *groupBinding, GridModelDataBinding *binding,
                                  Qt::ItemDataRole role, SummaryType type)
{
    if (!binding)
        return;
    m_controller->beginUpdate();
    if (!groupBinding && type == SummaryNone) {
        auto table = m_groupSettings.find(nullptr);
        if (table != m_groupSettings.end() && table->remove(binding)) {
            if (table->isEmpty())
                m_groupSettings.erase(table);
            markChanged(-1);
        }
    } else {
        GroupSetting setting;
        setting.binding = binding;
        setting.role = role;
        setting.type = type;
        setting.groupBinding = groupBinding;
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

int GridSummary::groupSettingsCount(GridModelDataBinding *groupBinding) const
{
    const auto table = m_groupSettings.constFind(groupBinding);
    return table == m_groupSettings.cend() ? 0 : int(table->size());
}

int GridSummary::defaultGroupSettingsCount() const
{
    return groupSettingsCount(nullptr);
}

const GridSummary::SummaryValue &GridSummary::getFooterSummaryValue(GridModelDataBinding *binding) const
{
    const int column = binding ? binding->column() : -1;
    if (column < 0 || column >= m_footerValues.size())
        return emptySummaryValue();
    return m_footerValues.at(column);
}

const GridSummary::SummaryValue &GridSummary::getGroupSummaryValue(const GridModelGroup *group,
                                                                   GridModelDataBinding *binding) const
{
    const int column = binding ? binding->column() : -1;
    const qint64 columns = columnCount();
    if (!group || group->index < 0 || column < 0 || column >= columns)
        return emptySummaryValue();
    const qint64 at = qint64(group->index) * columns + column;
    if (at >= m_groupValues.size())
        return emptySummaryValue();
    return m_groupValues.at(at);
}

const GridSummary::Setting &GridSummary::footerSetting(int index) const
{
    return *m_footerSettings.constFind(footerKeys().at(index));
}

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

bool GridSummary::groupSettingsExists(GridModelDataBinding *binding) const
{
    for (const auto &table : m_groupSettings) {
        if (table.contains(binding))
            return true;
    }
    return false;
}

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
    if (groupBinding && defaults != m_groupSettings.cend()) {
        for (GridModelDataBinding *key : innerKeys(*defaults)) {
            if (own == m_groupSettings.cend() || !own->contains(key))
                found.append(&*defaults->constFind(key));
        }
    }
    for (const GroupSetting *setting : found) {
        if (setting->type != SummaryNone)
            list.append(setting);
    }
}

void GridSummary::clear()
{
    m_footerSettings.clear();
    m_groupSettings.clear();
    m_footerValues.clear();
    m_groupValues.clear();
    m_footerParts.clear();
    m_current = false;
}

void GridSummary::clearForDataBinding(GridModelDataBinding *binding)
{
    m_changed = true;
    m_footerSettings.remove(binding);
    m_groupSettings.remove(binding);
    for (auto &table : m_groupSettings)
        table.remove(binding);
}

void GridSummary::markDirty()
{
    if (m_keepValues) {
        m_keepValues = false;
        return;
    }
    m_changed = true;
}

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

void GridSummary::accumulate(SummaryValue &acc, GridModelDataBinding *binding, int first, int last,
                             Progress *progress, QList<double> *parts) const
{
    GridModelRecordsAbstract *records = m_controller->records();
    const bool numeric = acc.type == SummarySum || acc.type == SummaryAvg || acc.type == SummaryCount;
    // Numbers add up in a plain double; the variant is made once at the end.
    double total = 0.0;
    int read = 0;
    for (int record = first; record <= last; ++record) {
        QVariant v;
        if (!binding->getValue(records->getModelIndex(record, 0), acc.role, v)) {
            if (parts)
                parts->append(0.0);
            continue;
        }
        const double number = numeric || parts ? v.toDouble() : 0.0;
        if (parts)
            parts->append(number);
        switch (acc.type) {
        case SummarySum:
        case SummaryAvg:
            total += number;
            break;
        case SummaryCount:
            total += 1.0;
            break;
        case SummaryMin:
            if (acc.value.isNull() || kvr_compareVariants(v, acc.value, Qt::CaseInsensitive, false) < 0)
                acc.value = v;
            break;
        case SummaryMax:
            if (acc.value.isNull() || kvr_compareVariants(v, acc.value, Qt::CaseInsensitive, false) >= 0)
                acc.value = v;
            break;
        default:
            break;
        }
        ++read;
        if (progress && ++progress->steps >= progress->nextReport) {
            const int percent = int(qMin<qint64>(100, progress->steps * 100 / progress->total));
            if (percent > progress->lastReported) {
                progress->lastReported = percent;
                emit progress->controller->summaryProgress(percent);
            }
            // The first step count at which the whole percent grows again.
            progress->nextReport = ((progress->lastReported + 1) * progress->total + 99) / 100;
        }
    }
    if (numeric && read > 0)
        acc.value = QVariant(acc.value.toDouble() + total);
    acc.count += read;
}

void GridSummary::calculate()
{
    m_keepValues = false;
    if (!m_changed)
        return;
    m_changed = false;
    m_current = false;
    m_footerParts.clear();

    const int columns = columnCount();
    const int groupCount = m_controller->modelGroupCount();
    m_footerValues.clear();
    if (!m_footerSettings.isEmpty())
        m_footerValues.resize(columns);
    m_groupValues.clear();
    if (!m_groupSettings.isEmpty())
        m_groupValues.resize(qsizetype(groupCount) * columns);
    if (m_footerSettings.isEmpty() && m_groupSettings.isEmpty())
        return;

    bool cancel = false;
    emit m_controller->aboutToBeSummaryCalculated(cancel);
    if (cancel)
        return;

    AutoOverrideCursor cursor(m_controller->showWaitCursor());

    const int n = m_controller->records()->count();
    const GridSortColumnRules *rules = m_controller->sortRules();
    Progress progress;
    progress.controller = m_controller;
    progress.total = qint64(n) * m_footerSettings.size();
    for (int i = 0; i < rules->groupRuleCount(); ++i) {
        QList<const GroupSetting *> list;
        getGroupSummarySettings(rules->groupRule(i)->binding, list);
        progress.total += qint64(n) * list.size();
    }
    if (progress.total < 1)
        progress.total = 1;

    if (!m_footerSettings.isEmpty()) {
        const QList<GridModelDataBinding *> keys = footerKeys();
        QHash<GridModelDataBinding *, SummaryValue> accumulators;
        QList<GridModelDataBinding *> order;
        for (GridModelDataBinding *key : keys) {
            const Setting &setting = m_footerSettings[key];
            if (setting.type == SummaryNone || accumulators.contains(setting.binding))
                continue;
            SummaryValue acc;
            acc.type = setting.type;
            acc.role = setting.role;
            accumulators.insert(setting.binding, acc);
            order.append(setting.binding);
        }
        for (GridModelDataBinding *binding : std::as_const(order)) {
            SummaryValue &acc = accumulators[binding];
            QList<double> *parts = nullptr;
            if (acc.type == SummarySum || acc.type == SummaryAvg) {
                parts = &m_footerParts[binding];
                parts->reserve(n);
            }
            accumulate(acc, binding, 0, n - 1, &progress, parts);
        }
        for (GridModelDataBinding *key : keys) {
            const Setting &setting = m_footerSettings[key];
            const int column = setting.binding->column();
            if (setting.type == SummaryNone || column < 0 || column >= m_footerValues.size())
                continue;
            m_footerValues[column] = accumulators.value(setting.binding);
        }
    }

    for (int i = 0; i < rules->groupRuleCount(); ++i)
        do_calculate_summary(rules->groupRule(i)->binding, &progress);

    m_current = true;
    emit m_controller->summaryCompleted();
    if (progress.lastReported != 100) {
        progress.lastReported = 100;
        emit m_controller->summaryProgress(100);
    }
}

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

void GridSummary::updateForDataChange(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    if (!m_changed) {
        // No summarised column was touched: the values stand.
        m_keepValues = true;
        return;
    }
    if (!m_current)
        return;
    GridModelRecordsAbstract *records = m_controller->records();
    const int n = records->count();
    const int rows = bottomRight.row() - topLeft.row() + 1;
    // A large block is cheaper to recount in one pass.
    if (rows <= 0 || rows > 64 || rows > n / 8 + 1)
        return;
    QList<int> changed;
    for (int r = topLeft.row(); r <= bottomRight.row(); ++r) {
        const int record = records->getIndex(topLeft.sibling(r, 0));
        if (record >= 0 && record < n)
            changed.append(record);
    }
    const int first = topLeft.column();
    const int last = bottomRight.column();
    const auto touched = [first, last](const GridModelDataBinding *binding) {
        return binding->column() >= first && binding->column() <= last;
    };

    for (GridModelDataBinding *key : footerKeys()) {
        const Setting &setting = *m_footerSettings.constFind(key);
        const int column = setting.binding->column();
        if (setting.type == SummaryNone || !touched(setting.binding) || column < 0
            || column >= m_footerValues.size())
            continue;
        SummaryValue &value = m_footerValues[column];
        if (setting.type == SummaryCount)
            continue; // every record still counts once
        auto parts = m_footerParts.find(setting.binding);
        if ((setting.type == SummarySum || setting.type == SummaryAvg) && parts != m_footerParts.end()
            && parts->size() == n) {
            double sum = value.value.toDouble();
            for (int record : std::as_const(changed)) {
                QVariant v;
                if (!setting.binding->getValue(records->getModelIndex(record, 0), setting.role, v))
                    continue;
                sum += v.toDouble() - parts->at(record);
                (*parts)[record] = v.toDouble();
            }
            value.value = QVariant(sum);
            continue;
        }
        SummaryValue acc;
        acc.type = setting.type;
        acc.role = setting.role;
        accumulate(acc, setting.binding, 0, n - 1, nullptr);
        value = acc;
    }

    const qint64 columns = columnCount();
    for (const GridModelGroup &group : m_controller->groups()) {
        if (group.firstRecord < 0 || group.lastRecord < group.firstRecord)
            continue;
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
            SummaryValue acc;
            acc.type = setting->type;
            acc.role = setting->role;
            accumulate(acc, setting->binding, group.firstRecord, group.lastRecord, nullptr);
            m_groupValues[at] = acc;
        }
    }
    m_changed = false;
    m_keepValues = true;
}

// XML

void kvr_saveSummaryColumn(IXmlStreamWriter *writer, GridModelDataBinding *binding)
{
    // A detached binding's id is an empty text, which still counts.
    const QVariant id = binding->id();
    if (id.isValid())
        writer->writeAttribute(QStringLiteral("columnId"), id.toString());
    else
        writer->writeAttribute(QStringLiteral("columnName"), binding->columnName());
}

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
    if (!ok || column < 0)
        return nullptr;
    return controller->getDataBinding(column);
}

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

bool GridSummary::loadFromXML(IXmlStreamReader *reader)
{
    if (!reader || reader->tokenType() != QXmlStreamReader::StartElement
        || !equalsNoCase(reader->qualifiedName().view(), QStringLiteral("Kavrin:Summary")))
        return false;

    // Read the whole section first and apply it only when it is sound, so
    // a refused section leaves the settings as they were.
    struct Pending
    {
        bool footer = true;
        GridModelDataBinding *groupBinding = nullptr;
        GridModelDataBinding *binding = nullptr;
        SummaryType type = SummaryNone;
    };
    QList<Pending> pending;
    const auto refuse = []() { return false; };

    while (reader->readNextStartElement()) {
        const QStringView name = reader->qualifiedName().view();
        if (equalsNoCase(name, QStringLiteral("Kavrin:FooterSetting"))) {
            const int type = readType(reader);
            if (type < 0)
                return refuse();
            GridModelDataBinding *binding = kvr_loadSummaryColumn(m_controller, reader);
            if (binding && type != 0)
                pending.append(Pending{true, nullptr, binding, SummaryType(type)});
            if (!skipForeign(reader, 1))
                return refuse();
        } else if (equalsNoCase(name, QStringLiteral("Kavrin:GroupSettingItem"))) {
            const bool named = hasColumnAttributes(reader->attributes());
            GridModelDataBinding *groupBinding = named ? kvr_loadSummaryColumn(m_controller, reader) : nullptr;
            // A grouped column that is gone takes its settings with it;
            // they are not meant for every grouping.
            const bool keep = !named || groupBinding;
            while (reader->readNextStartElement()) {
                if (equalsNoCase(reader->qualifiedName().view(), QStringLiteral("Kavrin:GroupSetting"))) {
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
