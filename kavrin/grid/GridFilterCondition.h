#pragma once

#include <QList>
#include <QModelIndex>
#include <QMultiHash>
#include <QRegularExpression>
#include <QString>
#include <QVariant>

namespace Kavrin {

class GridFilter;
class GridFilterValueCondition;
class IXmlStreamReader;
class IXmlStreamWriter;

// One node of a filter's condition tree. Groups and value conditions are
// told apart by typeId(), not by run-time type information.
class GridFilterCondition
{
public:
    // Stored values may lie outside the enumerators (files, callers), hence int.
    enum GroupOperator : int {
        OrOperator = 0,
        AndOperator = 1,
        AndNotOperator = 2
    };

    enum ValueOperator : int {
        EqualOperator = 0,
        NotEqualOperator = 1,
        LessOperator = 2,
        LessOrEqualOperator = 3,
        GreaterOperator = 4,
        GreaterOrEqualOperator = 5,
        LikeOperator = 6,
        NotLikeOperator = 7
    };

    // Group nesting the XML reader accepts; deeper files are refused so that
    // reading, testing and deleting the tree cannot exhaust the stack.
    static constexpr int MaxDepth = 64;

    explicit GridFilterCondition(GridFilter *filter = nullptr);
    virtual ~GridFilterCondition();

    GridFilter *filter() const { return m_filter; }
    int typeId() const { return m_typeId; }

    virtual void setFilter(GridFilter *filter);
    virtual bool isTrue(const QModelIndex &index) = 0;
    virtual GridFilterCondition *clone() const = 0;
    virtual QString createPresentation() = 0;
    virtual int conditionCount() const = 0;
    virtual bool saveToXML(IXmlStreamWriter *writer);
    virtual bool loadFromXML(IXmlStreamReader *reader);

protected:
    GridFilterCondition(const GridFilterCondition &) = default;
    GridFilterCondition &operator=(const GridFilterCondition &) = default;

    GridFilter *m_filter = nullptr;
    int m_typeId = -1;
};

class GridFilterGroupCondition : public GridFilterCondition
{
public:
    static const QString xml_name;

    explicit GridFilterGroupCondition(GridFilter *filter = nullptr);
    // Copies own their children: a copy holds clones, never shared pointers.
    GridFilterGroupCondition(const GridFilterGroupCondition &other);
    GridFilterGroupCondition(GridFilterGroupCondition &&other) noexcept;
    GridFilterGroupCondition &operator=(const GridFilterGroupCondition &other);
    GridFilterGroupCondition &operator=(GridFilterGroupCondition &&other) noexcept;
    ~GridFilterGroupCondition() override;

    GroupOperator groupOperator() const { return m_operator; }
    void setGroupOperator(GroupOperator op) { m_operator = op; }

    int count() const { return int(m_children.size()); }
    GridFilterCondition *getCondition(int index) const;
    void addCondition(GridFilterCondition *condition);
    void addValue(GridFilterValueCondition *condition);
    GridFilterGroupCondition *addGroup(GroupOperator op);
    GridFilterValueCondition *addValue(int modelColumn, Qt::ItemDataRole role, const QVariant &value,
                                       ValueOperator op);
    void removeCondition(int index);
    void clear();

    void setFilter(GridFilter *filter) override;
    bool isTrue(const QModelIndex &index) override;
    GridFilterCondition *clone() const override;
    QString createPresentation() override;
    int conditionCount() const override;
    bool saveToXML(IXmlStreamWriter *writer) override;
    bool loadFromXML(IXmlStreamReader *reader) override;

private:
    friend class GridFilter;
    friend class GridFilterHistory;
    bool loadFromXML(IXmlStreamReader *reader, int depth);

    GroupOperator m_operator = AndOperator;
    QList<GridFilterCondition *> m_children;
};

class GridFilterValueCondition : public GridFilterCondition
{
public:
    static const QString xml_name;

    explicit GridFilterValueCondition(GridFilter *filter = nullptr);
    GridFilterValueCondition(const GridFilterValueCondition &other);
    GridFilterValueCondition(GridFilterValueCondition &&other) noexcept;
    GridFilterValueCondition &operator=(const GridFilterValueCondition &other);
    GridFilterValueCondition &operator=(GridFilterValueCondition &&other) noexcept;

    int modelColumn() const { return m_modelColumn; }
    void setModelColumn(int column) { m_modelColumn = column; }
    Qt::ItemDataRole modelRole() const { return Qt::ItemDataRole(m_modelRole); }
    void setModelRole(Qt::ItemDataRole role) { m_modelRole = int(role); }
    ValueOperator valueOperator() const { return m_operator; }
    void setValueOperator(ValueOperator op) { m_operator = op; }

    // The operands in the order they were added; that order drives the
    // presentation, the XML and the entry Like uses. Equal entries are kept once.
    const QList<QVariant> &values() const { return m_values; }
    bool containsValue(const QVariant &value) const;
    void addValue(const QVariant &value);
    void clearValues();

    bool isTrue(const QModelIndex &index) override;
    GridFilterCondition *clone() const override;
    QString createPresentation() override;
    int conditionCount() const override;
    bool saveToXML(IXmlStreamWriter *writer) override;
    bool loadFromXML(IXmlStreamReader *reader) override;

    // The test on a value already read from the column (invalid when the
    // read failed): what isTrue answers once it has the row's value.
    bool matches(const QVariant &value);

    // The text of a value as the lookup keys it; values equal under QVariant's
    // rules (true and 1, 1 and 1.0) get the same key.
    static QString lookupKey(const QVariant &value);
    // Wildcard pattern (* ? [set]) to a regular expression in which the
    // wildcards also span '/', unlike Qt's file-name conversion.
    static QString wildcardToPattern(const QString &wildcard);

private:
    int m_modelColumn = -1;
    int m_modelRole = Qt::DisplayRole; // any role a model answers, not only the named ones
    ValueOperator m_operator = ValueOperator(-1);
    QList<QVariant> m_values;
    QMultiHash<QString, int> m_lookup;
    static constexpr qsizetype ScanLimit = 8;
    bool m_hasBlank = false; // an invalid value is among the values
    void prepareLike();
    void prepareOperands();
    // Compiled from the values when first needed and dropped when they
    // change, so a row costs no parsing or conversion of them.
    bool m_likeReady = false;
    QString m_likeSource;
    QRegularExpression m_likeExpression;
    bool m_likeLiteral = false; // no wildcards: a plain substring test will do
    bool m_likeAscii = false; // ... and plain ASCII, kept folded in m_likeFolded
    QString m_likeFolded;
    // The operands' types, and the operands as the ordering comparison
    // converts them for an int, a date or a double row.
    bool m_operandsReady = false;
    QList<int> m_valueTypes;
    QList<qint64> m_intOperands;
    QList<qint64> m_dayOperands;
    QList<double> m_realOperands;
};

} // namespace Kavrin

Q_DECLARE_METATYPE(Kavrin::GridFilterGroupCondition)
Q_DECLARE_METATYPE(Kavrin::GridFilterValueCondition)
