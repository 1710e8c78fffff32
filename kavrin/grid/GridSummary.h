#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QVariant>

namespace Kavrin {

class GridModelController;
class GridModelDataBinding;
class GridModelGroup;
class IXmlStreamReader;
class IXmlStreamWriter;

// The footer summaries (one value per model column over all records) and the
// group summaries (one value per group and model column) of a grid, with the
// settings that say which column gets which kind of summary.
class GridSummary : public QObject
{
    Q_OBJECT

public:
    enum SummaryType {
        SummaryNone = 0,
        SummarySum = 1,
        SummaryMin = 2,
        SummaryMax = 4,
        SummaryCount = 8,
        SummaryAvg = 16
    };
    Q_DECLARE_FLAGS(SummaryTypes, SummaryType)

    struct Setting
    {
        GridModelDataBinding *binding = nullptr;
        Qt::ItemDataRole role = Qt::DisplayRole;
        SummaryType type = SummaryNone;
    };

    struct GroupSetting : Setting
    {
        // Null for a default setting, which serves every grouped column.
        GridModelDataBinding *groupBinding = nullptr;
    };

    struct SummaryValue
    {
        SummaryType type = SummaryNone;
        Qt::ItemDataRole role = Qt::DisplayRole;
        int count = 0;
        // A double for Sum, Avg and Count; a record's value for Min and Max.
        QVariant value;
    };

    explicit GridSummary(GridModelController *controller);
    ~GridSummary() override;

    GridModelController *controller() const { return m_controller; }

    void setFooterSetting(GridModelDataBinding *binding, Qt::ItemDataRole role, SummaryType type);
    void setGroupSetting(GridModelDataBinding *groupBinding, GridModelDataBinding *binding,
                         Qt::ItemDataRole role, SummaryType type);
    void setDefaultGroupSetting(GridModelDataBinding *binding, Qt::ItemDataRole role, SummaryType type);

    int footerSettingsCount() const;
    int groupSettingsCount(GridModelDataBinding *groupBinding) const;
    int defaultGroupSettingsCount() const;

    const SummaryValue &getFooterSummaryValue(GridModelDataBinding *binding) const;
    const SummaryValue &getGroupSummaryValue(const GridModelGroup *group, GridModelDataBinding *binding) const;

    bool isChanged() const { return m_changed; }

    bool loadFromXML(IXmlStreamReader *reader);
    bool saveToXML(IXmlStreamWriter *writer) const;

protected:
    const Setting &footerSetting(int index) const;
    const GroupSetting &groupSetting(GridModelDataBinding *groupBinding, int index) const;
    const GroupSetting &defaultGroupSetting(int index) const;
    bool footerSettingsExists(GridModelDataBinding *binding) const;
    bool groupSettingsExists(GridModelDataBinding *binding) const;
    void getGroupSummarySettings(GridModelDataBinding *groupBinding, QList<const GroupSetting *> &list) const;
    void clear();
    void clearForDataBinding(GridModelDataBinding *binding);

private:
    friend class GridModelController;
    friend class GridCardSummaryLayoutEngine;

    struct Progress;
    class Accumulator;
    // Where a summary's values are read: a column with a role.
    struct Source
    {
        GridModelDataBinding *binding = nullptr;
        Qt::ItemDataRole role = Qt::DisplayRole;
        bool direct = false; // the cell itself, not a lookup through another model
        int column = -1;
    };

    void markChanged(int modelColumn);
    void markDirty();
    void calculate();
    bool do_calculate_summary(GridModelDataBinding *groupBinding, Progress *progress);
    void accumulate(SummaryValue &acc, GridModelDataBinding *binding, int first, int last, Progress *progress) const;
    static Source sourceFor(GridModelDataBinding *binding, Qt::ItemDataRole role);
    // With counting, a direct read only says whether the cell exists.
    bool readValue(const Source &source, int record, QVariant &value, bool counting = false) const;
    static void step(Progress *progress);
    // Brings the values up to date after an edit of cells that moves no
    // record and no group, touching only what the edit can change.
    void updateForDataChange(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    int columnCount() const;

    // Settings are kept in hashes, but every walk over them (positions, the
    // computation, the XML) follows the model column so the order is fixed.
    QList<GridModelDataBinding *> footerKeys() const;
    QList<GridModelDataBinding *> groupKeys() const;
    static QList<GridModelDataBinding *> innerKeys(const QHash<GridModelDataBinding *, GroupSetting> &table);

    GridModelController *m_controller;
    QHash<GridModelDataBinding *, Setting> m_footerSettings;
    QHash<GridModelDataBinding *, QHash<GridModelDataBinding *, GroupSetting>> m_groupSettings;
    QList<SummaryValue> m_footerValues;
    QList<SummaryValue> m_groupValues;
    bool m_changed = false;
    // The values match the records as the last full computation saw them.
    bool m_current = false;
    // The rebuild that follows an in-place update must not undo it.
    bool m_keepValues = false;
    // Per column and role that a footer or group Sum or Avg reads, each
    // record's share, so one edit adjusts the sums instead of redoing them.
    QHash<QPair<GridModelDataBinding *, int>, QList<double>> m_parts;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(GridSummary::SummaryTypes)

// The column attributes of a summary setting, written and looked up.
void kvr_saveSummaryColumn(IXmlStreamWriter *writer, GridModelDataBinding *binding);
GridModelDataBinding *kvr_loadSummaryColumn(GridModelController *controller, IXmlStreamReader *reader);

} // namespace Kavrin
