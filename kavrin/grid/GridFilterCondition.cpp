/*
 * Implements the condition tree that decides whether a model row passes. A group combines the
 * results of its children from left to right with one operator; a value condition reads the row's
 * value through its column's data binding and compares it with a list of values. Groups own their
 * children and pass the filter down to them, and a value condition that cannot reach a binding
 * through its filter lets the row pass. Value conditions keep converted operands and a compiled
 * wildcard, built at the first test that needs them and marked stale whenever the values change.
 * Both kinds can also describe themselves as text and be written to and read from XML.
 */
#include "kavrin/grid/GridFilterCondition.h"

#include "kavrin/grid/GridFilter.h"
#include "kavrin/grid/GridFilterXml_p.h"
#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/GridSortColumnRules.h"
#include "kavrin/grid/GridViewInterface.h"
#include "kavrin/xml/IXmlStreamReader.h"
#include "kavrin/xml/IXmlStreamWriter.h"

#include <QCoreApplication>
#include <QDate>
#include <QMetaType>

#include <algorithm>
#include <cmath>
#include <memory>

namespace Kavrin {

namespace {

// Checked after a part has been appended, so a text can exceed it by the length of that part.
constexpr int PresentationLimit = 1024;

QString trGrid(const char *text)
{
    return QCoreApplication::translate("Kavrin::GridBase", text);
}

// Null marks an operator outside the three known ones, which a number read from XML can produce;
// callers must test for it.
const char *groupWord(int op)
{
    switch (op) {
    case GridFilterCondition::OrOperator: return "OR";
    case GridFilterCondition::AndOperator: return "AND";
    case GridFilterCondition::AndNotOperator: return "NOT";
    default: return nullptr;
    }
}

bool isNaN(const QVariant &value)
{
    const int type = value.typeId();
    // The type is tested first, because the text "nan" would also convert to NaN.
    return (type == QMetaType::Double || type == QMetaType::Float) && std::isnan(value.toDouble());
}

} // namespace

// ---------------------------------------------------------------------------

GridFilterCondition::GridFilterCondition(GridFilter *filter)
    : m_filter(filter)
{
}

GridFilterCondition::~GridFilterCondition() = default;

void GridFilterCondition::setFilter(GridFilter *filter)
{
    m_filter = filter;
}

// A condition class without an XML form of its own writes nothing and reports false; a group
// saving it is left with an empty item, which loading passes over.
bool GridFilterCondition::saveToXML(IXmlStreamWriter *)
{
    return false;
}

bool GridFilterCondition::loadFromXML(IXmlStreamReader *)
{
    return false;
}

// ---------------------------------------------------------------------------

const QString GridFilterGroupCondition::xml_name = QStringLiteral("GroupCondition");

GridFilterGroupCondition::GridFilterGroupCondition(GridFilter *filter)
    : GridFilterCondition(filter)
{
    m_typeId = gridxml::typeIdOf(xml_name);
}

// Clones the children, since each group deletes its own. The copy has no filter until setFilter is
// called, which then reaches the children as well.
GridFilterGroupCondition::GridFilterGroupCondition(const GridFilterGroupCondition &other)
    : GridFilterCondition(nullptr)
    , m_operator(other.m_operator)
{
    m_typeId = gridxml::typeIdOf(xml_name);
    for (const GridFilterCondition *child : other.m_children)
        m_children.append(child->clone());
}

GridFilterGroupCondition::GridFilterGroupCondition(GridFilterGroupCondition &&other) noexcept
    : GridFilterCondition(nullptr)
    , m_operator(other.m_operator)
    , m_children(std::move(other.m_children))
{
    m_typeId = gridxml::typeIdOf(xml_name);
    // The children now belong to this group; if the source still listed them, both destructors
    // would delete them.
    other.m_children.clear();
}

GridFilterGroupCondition &GridFilterGroupCondition::operator=(const GridFilterGroupCondition &other)
{
    if (this == &other)
        return *this;
    // The clones are collected in a local list first, because clear() empties m_children.
    QList<GridFilterCondition *> children;
    for (const GridFilterCondition *child : other.m_children)
        children.append(child->clone());
    clear();
    GridFilterCondition::operator=(other);
    m_operator = other.m_operator;
    m_children = children;
    return *this;
}

GridFilterGroupCondition &GridFilterGroupCondition::operator=(GridFilterGroupCondition &&other) noexcept
{
    // Assigning a group to itself would otherwise delete its children in clear().
    if (this == &other)
        return *this;
    clear();
    GridFilterCondition::operator=(other);
    m_operator = other.m_operator;
    m_children = std::move(other.m_children);
    other.m_children.clear();
    return *this;
}

GridFilterGroupCondition::~GridFilterGroupCondition()
{
    clear();
}

GridFilterCondition *GridFilterGroupCondition::getCondition(int index) const
{
    if (index < 0 || index >= m_children.size())
        return nullptr;
    return m_children.at(index);
}

// Takes ownership and ignores null. The condition's filter is not set here: that happens when
// setFilter is called on the group, for example when GridFilter installs the root.
void GridFilterGroupCondition::addCondition(GridFilterCondition *condition)
{
    if (condition)
        m_children.append(condition);
}

void GridFilterGroupCondition::addValue(GridFilterValueCondition *condition)
{
    addCondition(condition);
}

// The new group shares this group's filter and belongs to it; the returned pointer is for filling
// it and must not be deleted by the caller.
GridFilterGroupCondition *GridFilterGroupCondition::addGroup(GroupOperator op)
{
    auto *group = new GridFilterGroupCondition(m_filter);
    group->setGroupOperator(op);
    m_children.append(group);
    return group;
}

// The condition starts with one value and stays owned by the group; further values can be added
// through the returned pointer.
GridFilterValueCondition *GridFilterGroupCondition::addValue(int modelColumn, Qt::ItemDataRole role,
                                                             const QVariant &value, ValueOperator op)
{
    auto *condition = new GridFilterValueCondition(m_filter);
    condition->setModelColumn(modelColumn);
    condition->setModelRole(role);
    condition->addValue(value);
    condition->setValueOperator(op);
    m_children.append(condition);
    return condition;
}

// Deletes the condition, so pointers to it become invalid. An index out of range is ignored.
void GridFilterGroupCondition::removeCondition(int index)
{
    if (index < 0 || index >= m_children.size())
        return;
    delete m_children.takeAt(index);
}

void GridFilterGroupCondition::clear()
{
    // The list is emptied before the children are deleted, so m_children never holds a pointer to
    // a deleted condition.
    const QList<GridFilterCondition *> children = std::exchange(m_children, {});
    qDeleteAll(children);
}

// Passed down the whole tree, because each value condition looks up the controller through its own
// filter pointer.
void GridFilterGroupCondition::setFilter(GridFilter *filter)
{
    GridFilterCondition::setFilter(filter);
    for (GridFilterCondition *child : std::as_const(m_children))
        child->setFilter(filter);
}

// The first child sets the result whatever the operator is, and the others are combined with it in
// order. With the NOT operator, children a, b and c mean "a and not b and not c": true, false,
// false gives true. An empty group passes the row.
bool GridFilterGroupCondition::isTrue(const QModelIndex &index)
{
    // Tested before the loop because the switch is not reached for the first child: a group with
    // one child would otherwise ignore an unknown operator.
    if (!m_children.isEmpty() && !groupWord(m_operator))
        return false;
    bool result = true;
    for (int i = 0; i < m_children.size(); ++i) {
        const bool value = m_children.at(i)->isTrue(index);
        if (i == 0) {
            result = value;
            continue;
        }
        switch (m_operator) {
        case OrOperator: result = result || value; break;
        case AndOperator: result = result && value; break;
        case AndNotOperator: result = result && !value; break;
        default: return false;
        }
    }
    return result;
}

// Unlike the copy constructor, a clone keeps the filter.
GridFilterCondition *GridFilterGroupCondition::clone() const
{
    auto *group = new GridFilterGroupCondition(m_filter);
    group->m_operator = m_operator;
    for (const GridFilterCondition *child : m_children)
        group->m_children.append(child->clone());
    return group;
}

// Joins the children's texts with the translated operator word, in brackets unless the filter has
// this group marked. Without a filter, or with an unknown operator between two children, the text
// is empty.
QString GridFilterGroupCondition::createPresentation()
{
    if (!m_filter)
        return QString();
    const bool bracketed = !m_filter->isUnbracketed(this);
    QString text = bracketed ? QStringLiteral("(") : QString();
    for (int i = 0; i < m_children.size(); ++i) {
        GridFilterCondition *child = m_children.at(i);
        if (i > 0) {
            const char *word = groupWord(m_operator);
            if (!word)
                return QString();
            text += QStringLiteral(" %1 ").arg(trGrid(word));
        }
        // An unbracketed group with a single child passes the mark on. Otherwise a root holding
        // one condition with two values would still show that condition's brackets around the
        // whole text.
        const bool inherit = !bracketed && m_children.size() == 1;
        if (inherit)
            m_filter->setUnbracketed(child, true);
        text += child->createPresentation();
        if (inherit)
            m_filter->setUnbracketed(child, false);
        // Tested after the mark is taken off, so leaving early keeps no mark behind. The shortened
        // text has no closing bracket.
        if (text.size() >= PresentationLimit)
            return text;
    }
    if (bracketed)
        text += QLatin1Char(')');
    return text;
}

// Counts the values in the whole tree; a group adds nothing for itself.
int GridFilterGroupCondition::conditionCount() const
{
    int count = 0;
    for (const GridFilterCondition *child : m_children)
        count += child->conditionCount();
    return count;
}

bool GridFilterGroupCondition::saveToXML(IXmlStreamWriter *writer)
{
    writer->writeStartElement(QStringLiteral("Kavrin:") + xml_name);
    writer->writeAttribute(QStringLiteral("operator"), QString::number(int(m_operator)));
    for (GridFilterCondition *child : std::as_const(m_children)) {
        writer->writeStartElement(QStringLiteral("Kavrin:Item"));
        // The result is not checked: a child that cannot be written leaves its item empty, and the
        // rest of the group is still saved.
        child->saveToXML(writer);
        writer->writeEndElement();
    }
    writer->writeEndElement();
    return true;
}

bool GridFilterGroupCondition::loadFromXML(IXmlStreamReader *reader)
{
    return loadFromXML(reader, 1);
}

// Reads one group and, through its items, the groups nested in it. The reader must stand on the
// group's start element and ends on its end element. After a failure the group may hold the
// children read so far, so the caller has to discard it.
bool GridFilterGroupCondition::loadFromXML(IXmlStreamReader *reader, int depth)
{
    clear();
    // Bounds the recursion, so that a deeply nested document is refused before it can exhaust the
    // stack.
    if (depth > MaxDepth)
        return false;
    if (!gridxml::isStartOf(reader, QStringLiteral("Kavrin:GroupCondition")))
        return false;
    const QXmlStreamAttributes attributes = reader->attributes();
    // A missing operator means AND. A number outside the known operators is kept as it is, and
    // isTrue then rejects rows once the group has children.
    m_operator = attributes.hasAttribute(QStringLiteral("operator"))
                     ? GroupOperator(gridxml::toInt(attributes.value(QStringLiteral("operator"))))
                     : AndOperator;
    while (reader->readNextStartElement()) {
        if (!gridxml::nameIs(reader, QStringLiteral("Kavrin:Item")))
            return false;
        // An item whose condition could not be written is empty; the rest of
        // the group still loads.
        if (!reader->readNextStartElement())
            continue;
        std::unique_ptr<GridFilterCondition> child(GridFilter::createCondition(reader->name().toString()));
        // An unknown condition name refuses the whole group, since leaving one condition out would
        // change which rows pass.
        if (!child)
            return false;
        // Set before loading, so that a nested group can hand the filter to the children it
        // creates.
        child->setFilter(m_filter);
        // Nested groups must go through the overload with the depth; the general one would start
        // again at 1 and the limit would never be reached. Id 0 is Qt's unknown type and
        // identifies no class, so it does not count as a match.
        const bool loaded = child->typeId() == gridxml::typeIdOf(xml_name) && child->typeId() != 0
                                ? static_cast<GridFilterGroupCondition *>(child.get())->loadFromXML(reader, depth + 1)
                                : child->loadFromXML(reader);
        if (!loaded)
            return false;
        m_children.append(child.release());
        // The child leaves the reader on its own end element; this moves on to the end of the
        // item, where the search for the next item starts.
        reader->skipCurrentElement();
    }
    return !reader->hasError();
}

// ---------------------------------------------------------------------------

const QString GridFilterValueCondition::xml_name = QStringLiteral("ValueCondition");

GridFilterValueCondition::GridFilterValueCondition(GridFilter *filter)
    : GridFilterCondition(filter)
{
    m_typeId = gridxml::typeIdOf(xml_name);
}

// Copies the values with their lookup, but not the converted operands or the wildcard. The copy
// has no filter.
GridFilterValueCondition::GridFilterValueCondition(const GridFilterValueCondition &other)
    : GridFilterCondition(nullptr)
    , m_modelColumn(other.m_modelColumn)
    , m_modelRole(other.m_modelRole)
    , m_operator(other.m_operator)
    , m_values(other.m_values)
    , m_lookup(other.m_lookup)
    , m_hasBlank(other.m_hasBlank)
{
    m_typeId = gridxml::typeIdOf(xml_name);
}

GridFilterValueCondition::GridFilterValueCondition(GridFilterValueCondition &&other) noexcept
    : GridFilterCondition(nullptr)
    , m_modelColumn(other.m_modelColumn)
    , m_modelRole(other.m_modelRole)
    , m_operator(other.m_operator)
    , m_values(std::move(other.m_values))
    , m_lookup(std::move(other.m_lookup))
    , m_hasBlank(other.m_hasBlank)
{
    m_typeId = gridxml::typeIdOf(xml_name);
}

GridFilterValueCondition &GridFilterValueCondition::operator=(const GridFilterValueCondition &other)
{
    GridFilterCondition::operator=(other);
    m_modelColumn = other.m_modelColumn;
    m_modelRole = other.m_modelRole;
    m_operator = other.m_operator;
    m_values = other.m_values;
    m_lookup = other.m_lookup;
    m_hasBlank = other.m_hasBlank;
    // The caches still describe the values this condition had before, so they must be rebuilt.
    m_operandsReady = false;
    m_likeReady = false;
    return *this;
}

GridFilterValueCondition &GridFilterValueCondition::operator=(GridFilterValueCondition &&other) noexcept
{
    GridFilterCondition::operator=(other);
    m_modelColumn = other.m_modelColumn;
    m_modelRole = other.m_modelRole;
    m_operator = other.m_operator;
    m_values = std::move(other.m_values);
    m_lookup = std::move(other.m_lookup);
    m_hasBlank = other.m_hasBlank;
    m_operandsReady = false;
    m_likeReady = false;
    return *this;
}

// The key under which m_lookup files a value. A long list compares just the entries with the same
// key, so values that count as equal need equal keys. Different values may share one;
// containsValue still compares them.
QString GridFilterValueCondition::lookupKey(const QVariant &value)
{
    // QVariant counts true equal to 1 although their texts differ.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return value.toString();
}

namespace {

// A row value of a plain type against an entry of the same type, without
// going through QVariant's generic comparison; others take that.
bool sameValue(const QVariant &entry, int entryType, const QVariant &value, int type)
{
    // The casts below read the raw data, so both values must have exactly the type of the case.
    if (entryType == type) {
        switch (type) {
        case QMetaType::Int: return *static_cast<const int *>(entry.constData()) == *static_cast<const int *>(value.constData());
        case QMetaType::LongLong:
            return *static_cast<const qlonglong *>(entry.constData()) == *static_cast<const qlonglong *>(value.constData());
        case QMetaType::QDate: return *static_cast<const QDate *>(entry.constData()) == *static_cast<const QDate *>(value.constData());
        case QMetaType::QString:
            return *static_cast<const QString *>(entry.constData()) == *static_cast<const QString *>(value.constData());
        default: break;
        }
    }
    return entry == value;
}

// Line breaks stop a wildcard's '.', so a text holding one needs the full pattern.
bool hasLineBreak(QStringView text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x85 || u == 0x2028 || u == 0x2029)
            return true;
    }
    return false;
}

// Whether text holds the needle, ignoring case, when both are printable
// ASCII (the needle already folded): 1 or 0; -1 when the text is not, and
// the general search must decide.
int findFoldedAscii(QStringView text, QStringView needle)
{
    const char16_t *h = text.utf16();
    const qsizetype n = text.size();
    bool plain = true;
    for (qsizetype i = 0; i < n; ++i)
        plain &= unsigned(h[i]) - 0x20u < 0x60u;
    // Other characters can equal an ASCII letter when case is ignored, such as the Kelvin sign and
    // 'k', so a plain "not found" could be wrong here.
    if (!plain)
        return -1;
    const char16_t *p = needle.utf16();
    const qsizetype m = needle.size();
    // Must come before p[0] is read. prepareLike also relies on it to ask whether a text is plain,
    // by passing an empty needle.
    if (m == 0)
        return 1;
    const auto fold = [](char16_t c) { return char16_t(c >= u'A' && c <= u'Z' ? c + 32 : c); };
    // A needle longer than the text gives no round at all. For "Grid" and "id", the first
    // characters meet at i = 2, k then runs to 2, the length of the needle, and the result is 1.
    for (qsizetype i = 0; i + m <= n; ++i) {
        if (fold(h[i]) != p[0])
            continue;
        qsizetype k = 1;
        while (k < m && fold(h[i + k]) == p[k])
            ++k;
        if (k == m)
            return 1;
    }
    return 0;
}

} // namespace

// Whether the list has an entry equal to the value. Short lists are compared entry by entry;
// longer ones are narrowed through m_lookup first, whose numbers are positions in m_values.
bool GridFilterValueCondition::containsValue(const QVariant &value) const
{
    const int type = value.userType();
    // The operands' types, once they are known, spare a lookup per operand.
    const bool typed = m_operandsReady && m_valueTypes.size() == m_values.size();
    // Choosing NaN in a filter means the NaN rows, although NaN != NaN.
    const bool nan = (type == QMetaType::Double || type == QMetaType::Float) && isNaN(value);
    auto matches = [&](qsizetype i) {
        const QVariant &entry = m_values.at(i);
        return sameValue(entry, typed ? m_valueTypes.at(i) : entry.userType(), value, type) || (nan && isNaN(entry));
    };
    // A short list is scanned: cheaper than the text of every tested value.
    if (m_values.size() <= ScanLimit) {
        for (qsizetype i = 0; i < m_values.size(); ++i) {
            if (matches(i))
                return true;
        }
        return false;
    }
    const auto range = m_lookup.equal_range(lookupKey(value));
    for (auto it = range.first; it != range.second; ++it) {
        if (matches(*it))
            return true;
    }
    return false;
}

// Drops a value equal to one already listed, so the double 1.0 is not added next to the integer 1,
// and NaN is added once.
void GridFilterValueCondition::addValue(const QVariant &value)
{
    if (containsValue(value))
        return;
    // Taken before the append, when the size is still the position the new value will get.
    m_lookup.insert(lookupKey(value), int(m_values.size()));
    m_values.append(value);
    // An invalid value stands for blank cells, which matches() treats specially.
    m_hasBlank = m_hasBlank || !value.isValid();
    m_operandsReady = false;
    m_likeReady = false;
}

void GridFilterValueCondition::clearValues()
{
    m_values.clear();
    m_lookup.clear();
    m_hasBlank = false;
    m_operandsReady = false;
    m_likeReady = false;
}

// Translates a wildcard into a regular expression that must cover the whole text: "a?c*" becomes
// "\A(?:a.c.*)\z". Callers looking for a part of a text put '*' on both sides.
QString GridFilterValueCondition::wildcardToPattern(const QString &wildcard)
{
    QString pattern;
    pattern.reserve(wildcard.size() * 2);
    const qsizetype n = wildcard.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = wildcard.at(i);
        if (c == QLatin1Char('*')) {
            pattern += QLatin1String(".*");
        } else if (c == QLatin1Char('?')) {
            pattern += QLatin1Char('.');
        } else if (c == QLatin1Char('[')) {
            // A set: [abc], [a-z], [!abc]; an unterminated '[' is literal.
            qsizetype j = i + 1;
            if (j < n && (wildcard.at(j) == QLatin1Char('!') || wildcard.at(j) == QLatin1Char('^')))
                ++j;
            // A ']' directly after the opening, or after its negation sign, is a member of the set
            // and does not close it: "[]a]" is the set of ']' and 'a'.
            if (j < n && wildcard.at(j) == QLatin1Char(']'))
                ++j;
            while (j < n && wildcard.at(j) != QLatin1Char(']'))
                ++j;
            if (j >= n) {
                pattern += QLatin1String("\\[");
                // Continues right after the '[', so the characters behind it are translated on
                // their own.
                continue;
            }
            pattern += QLatin1Char('[');
            qsizetype k = i + 1;
            if (wildcard.at(k) == QLatin1Char('!') || wildcard.at(k) == QLatin1Char('^')) {
                pattern += QLatin1Char('^');
                ++k;
            }
            for (; k < j; ++k) {
                const QChar s = wildcard.at(k);
                // These would change the meaning of the set. The '-' stays unescaped so that
                // ranges such as a-z work.
                if (s == QLatin1Char('\\') || s == QLatin1Char('[') || s == QLatin1Char(']') || s == QLatin1Char('^'))
                    pattern += QLatin1Char('\\');
                pattern += s;
            }
            pattern += QLatin1Char(']');
            // Stands on the closing ']', and the loop's increment steps past it.
            i = j;
        } else {
            pattern += QRegularExpression::escape(QString(c));
        }
    }
    return QStringLiteral("\\A(?:") + pattern + QStringLiteral(")\\z");
}

// Reads the row's value in the condition's own column and role, then leaves the decision to
// matches().
bool GridFilterValueCondition::isTrue(const QModelIndex &index)
{
    GridModelController *controller = m_filter ? m_filter->controller() : nullptr;
    GridModelDataBinding *binding = controller ? controller->readDataBinding(m_modelColumn) : nullptr;
    // A condition without a filter, controller or column binding restricts nothing.
    if (!binding)
        return true;
    QVariant v;
    binding->getValue(index, Qt::ItemDataRole(m_modelRole), v);
    return matches(v);
}

// Converts each value once to the types that ordered comparisons read directly. The lists run
// parallel to m_values, which containsValue relies on when it takes a type by position. A value
// that does not convert to a number counts as 0.
void GridFilterValueCondition::prepareOperands()
{
    m_operandsReady = true;
    m_intOperands.clear();
    m_dayOperands.clear();
    m_realOperands.clear();
    m_valueTypes.clear();
    for (const QVariant &w : std::as_const(m_values)) {
        m_valueTypes.append(w.userType());
        m_intOperands.append(w.toInt());
        m_dayOperands.append(w.toDate().toJulianDay());
        m_realOperands.append(w.toDouble());
    }
}

// Prepares the search for the first value; further ones play no part in Like. The compiled
// expression is always built, as it is needed for wildcards, for row values that are not strings
// and for texts with line breaks.
void GridFilterValueCondition::prepareLike()
{
    m_likeReady = true;
    m_likeSource = m_values.isEmpty() ? QString() : m_values.first().toString();
    const QString &source = m_likeSource;
    m_likeExpression = QRegularExpression(wildcardToPattern(QStringLiteral("*%1*").arg(source)),
                                          QRegularExpression::CaseInsensitiveOption);
    // Without wildcards "contains" means the same as the expression, so a plain search can replace
    // it.
    m_likeLiteral = !source.contains(QLatin1Char('*')) && !source.contains(QLatin1Char('?'))
                    && !source.contains(QLatin1Char('[')) && !hasLineBreak(source);
    // The empty needle turns the call into a test for printable ASCII.
    m_likeAscii = m_likeLiteral && findFoldedAscii(source, QString()) >= 0;
    // findFoldedAscii folds the row's text but expects the needle in lower case already.
    m_likeFolded = m_likeAscii ? source.toLower() : QString();
}

bool GridFilterValueCondition::matches(const QVariant &v)
{
    // Comes first because containsValue also uses the types collected here.
    if (!m_operandsReady)
        prepareOperands();
    switch (m_operator) {
    case EqualOperator:
        if (containsValue(v))
            return true;
        // A blank entry accepts empty texts as well as invalid values.
        return m_hasBlank && v.toString().isEmpty();
    case NotEqualOperator:
        if (containsValue(v))
            return false;
        // The exact opposite of Equal: with a blank entry, rows with an empty text are rejected
        // too.
        return !m_hasBlank || !v.toString().isEmpty();
    case LessOperator:
    case LessOrEqualOperator:
    case GreaterOperator:
    case GreaterOrEqualOperator: {
        // Turns the sign of a comparison into a verdict. The row must pass against every value in
        // the list: 5 is Less for 10 and 7, but not for 10 and 3. An empty list passes all rows.
        const auto passes = [this](qint64 r) {
            return m_operator == LessOperator          ? r < 0
                   : m_operator == LessOrEqualOperator ? r <= 0
                   : m_operator == GreaterOperator     ? r > 0
                                                       : r >= 0;
        };
        const int type = v.userType();
        if (type == QMetaType::Int || type == QMetaType::QDate || type == QMetaType::Double) {
            // The comparison of such a row converts every operand to the
            // row's type; that conversion is done once.
            if (type == QMetaType::Double) {
                const double x = *static_cast<const double *>(v.constData());
                for (const double y : std::as_const(m_realOperands)) {
                    // A NaN on either side counts as greater, so such a pair passes Greater and
                    // Greater or Equal and fails the other two.
                    const qint64 r = std::isnan(x) || std::isnan(y) ? 1 : (x < y ? -1 : (y < x ? 1 : 0));
                    if (!passes(r))
                        return false;
                }
                return true;
            }
            const qint64 x = type == QMetaType::Int ? qint64(*static_cast<const int *>(v.constData()))
                                                    : static_cast<const QDate *>(v.constData())->toJulianDay();
            for (const qint64 y : std::as_const(type == QMetaType::Int ? m_intOperands : m_dayOperands)) {
                // Compared rather than subtracted: an invalid date has the smallest 64-bit day
                // number, and a difference with it could overflow.
                if (!passes(x < y ? -1 : (y < x ? 1 : 0)))
                    return false;
            }
            return true;
        }
        for (const QVariant &w : std::as_const(m_values)) {
            if (!passes(kvr_compareVariants(v, w, Qt::CaseInsensitive, false)))
                return false;
        }
        return true;
    }
    case LikeOperator:
    case NotLikeOperator: {
        // Without a pattern both Like and Not Like let the row pass.
        if (m_values.isEmpty())
            return true;
        if (!m_likeReady)
            prepareLike();
        int found = -1;
        if (m_likeLiteral && v.userType() == QMetaType::QString) {
            const QString &text = *static_cast<const QString *>(v.constData());
            if (m_likeAscii)
                found = findFoldedAscii(text, m_likeFolded);
            // Still -1 when the pattern or the row's text is not plain ASCII; the search that
            // knows all of Unicode decides then.
            if (found < 0) {
                found = text.contains(m_likeSource, Qt::CaseInsensitive) ? 1 : 0;
                // A '.' does not match a line break, so a hit in such a text must be confirmed:
                // "cd" is contained in "ab\ncd", yet the expression for "*cd*" does not match it.
                if (found && hasLineBreak(text))
                    found = m_likeExpression.match(text).hasMatch() ? 1 : 0;
            }
        } else {
            found = m_likeExpression.match(v.toString()).hasMatch() ? 1 : 0;
        }
        return (m_operator == LikeOperator) == (found == 1);
    }
    default:
        // An unknown operator rejects the row as soon as there are values to compare.
        return m_values.isEmpty();
    }
}

// Keeps the filter, unlike the copy constructor, and leaves the prepared operands and wildcard
// behind.
GridFilterCondition *GridFilterValueCondition::clone() const
{
    auto *condition = new GridFilterValueCondition(m_filter);
    condition->m_modelColumn = m_modelColumn;
    condition->m_modelRole = m_modelRole;
    condition->m_operator = m_operator;
    condition->m_values = m_values;
    condition->m_lookup = m_lookup;
    condition->m_hasBlank = m_hasBlank;
    return condition;
}

// Repeats the caption and operator for each value, as in "('Size' Equal '1' OR 'Size' Equal '2')".
// Brackets appear from two values on, unless the filter has this condition marked. Without a model
// or with an unknown operator the text is empty.
QString GridFilterValueCondition::createPresentation()
{
    if (!m_filter || !m_filter->controller() || !m_filter->controller()->model())
        return QString();
    GridViewInterface *view = m_filter->controller()->view();
    const bool bracketed = m_values.size() > 1 && !m_filter->isUnbracketed(this);
    QString text = bracketed ? QStringLiteral("(") : QString();
    const QString caption = view ? view->getColumnCaption(m_modelColumn) : QString();
    // A lookup column's condition holds keys: the text names their rows.
    GridModelDataBinding *binding = m_filter->controller()->readDataBinding(m_modelColumn);
    // Holds when the condition tests the role used for filtering and the column displays a
    // different one; a condition on the display role already holds the readable text.
    const bool keys = binding && binding->relationMode() == GridModelDataBinding::RelationLookup
                      && m_modelRole == binding->filterRole() && m_modelRole != binding->displayRole();
    for (int i = 0; i < m_values.size(); ++i) {
        const QVariant &w = m_values.at(i);
        const QVariant name = keys && w.isValid() ? binding->relationValue(w, binding->displayRole()) : QVariant();
        if (i > 0)
            text += QStringLiteral(" %1 ").arg(trGrid("OR"));
        text += QLatin1Char('\'') + caption + QLatin1Char('\'');
        switch (m_operator) {
        case EqualOperator:
            text += w.isValid() ? QStringLiteral(" %1 ").arg(trGrid("Equal"))
                                : QStringLiteral(" %1").arg(trGrid("is Blank"));
            break;
        case NotEqualOperator:
            text += w.isValid() ? QStringLiteral(" %1 ").arg(trGrid("Not Equal"))
                                : QStringLiteral(" %1").arg(trGrid("is not Blank"));
            break;
        case LessOperator: text += QStringLiteral(" %1 ").arg(trGrid("Less")); break;
        case LessOrEqualOperator: text += QStringLiteral(" %1 ").arg(trGrid("Less or Equal")); break;
        case GreaterOperator: text += QStringLiteral(" %1 ").arg(trGrid("Greater")); break;
        case GreaterOrEqualOperator: text += QStringLiteral(" %1 ").arg(trGrid("Greater or Equal")); break;
        case LikeOperator: text += QStringLiteral(" %1 ").arg(trGrid("Like")); break;
        case NotLikeOperator: text += QStringLiteral(" %1 ").arg(trGrid("Not Like")); break;
        default: return QString();
        }
        // A key for which the relation gives no value is shown as it is.
        const QVariant &shown = name.isValid() ? name : w;
        text += QLatin1Char('\'') + (view ? view->getColumnText(m_modelColumn, shown) : shown.toString())
                + QLatin1Char('\'');
        // A shortened text ends without its closing bracket.
        if (text.size() >= PresentationLimit)
            return text;
    }
    if (bracketed)
        text += QLatin1Char(')');
    return text;
}

// The number of values, so a condition without values counts as 0.
int GridFilterValueCondition::conditionCount() const
{
    return int(m_values.size());
}

// Column, role and operator are written as numbers, and loading requires all three; each value
// gets an element of its own.
bool GridFilterValueCondition::saveToXML(IXmlStreamWriter *writer)
{
    writer->writeStartElement(QStringLiteral("Kavrin:") + xml_name);
    writer->writeAttribute(QStringLiteral("column"), QString::number(m_modelColumn));
    writer->writeAttribute(QStringLiteral("role"), QString::number(m_modelRole));
    writer->writeAttribute(QStringLiteral("operator"), QString::number(int(m_operator)));
    for (const QVariant &value : std::as_const(m_values)) {
        writer->writeStartElement(QStringLiteral("Kavrin:Value"));
        writer->writeCharacters(gridxml::encodeVariant(value));
        writer->writeEndElement();
    }
    writer->writeEndElement();
    return true;
}

// Expects the reader on the condition's start element and leaves it on the end element. A failure
// can leave the condition partly filled; the group that is loading it then deletes it.
bool GridFilterValueCondition::loadFromXML(IXmlStreamReader *reader)
{
    if (!gridxml::isStartOf(reader, QStringLiteral("Kavrin:") + xml_name))
        return false;
    const QXmlStreamAttributes attributes = reader->attributes();
    const QString column = QStringLiteral("column"), role = QStringLiteral("role"), op = QStringLiteral("operator");
    if (!attributes.hasAttribute(column) || !attributes.hasAttribute(role) || !attributes.hasAttribute(op))
        return false;
    m_modelColumn = gridxml::toInt(attributes.value(column));
    m_modelRole = gridxml::toInt(attributes.value(role));
    m_operator = ValueOperator(gridxml::toInt(attributes.value(op)));
    // Drops the old values with their lookup and caches, so the ones read below do not mix with
    // them.
    clearValues();
    while (reader->readNextStartElement()) {
        if (!gridxml::nameIs(reader, QStringLiteral("Kavrin:Value")))
            return false;
        // An element without text is refused here, because its end follows at once.
        if (reader->readNext() != QXmlStreamReader::Characters)
            return false;
        QVariant value;
        if (!gridxml::decodeVariant(reader->text(), value))
            return false;
        // Goes through addValue so that the lookup and the blank flag are rebuilt along with the
        // list.
        addValue(value);
        reader->skipCurrentElement();
    }
    return !reader->hasError();
}

} // namespace Kavrin
