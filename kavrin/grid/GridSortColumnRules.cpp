/*
 * Supplies what a grid sort needs: value comparisons, the ordered group and sort rules, and
 * progress reports. kvr_compareSortValues() settles values of different kinds by rank and handles
 * numbers, byte arrays and unranked types itself, passing the remaining kinds to
 * kvr_compareVariants(). The rules live in two lists that are edited through one helper and read
 * as a single sequence by rule(). GridSortProgress turns step counts into percent signals and does
 * its arithmetic only when a new percent is due.
 */
#include "kavrin/grid/GridSortColumnRules.h"

#include "kavrin/grid/GridModelController.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cmath>
#include <limits>

namespace Kavrin {

namespace {

// Uses only operator<, so it works for any type that has one and cannot overflow as a subtraction
// could.
template<typename T>
qint64 sign(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// The order of the enumerators is the sort order between kinds of values; moving one changes how
// mixed columns are sorted.
enum TypeRank {
    RankInvalid,
    RankBool,
    RankNumber,
    RankChar,
    RankString,
    RankBytes,
    RankDate,
    RankTime,
    RankDateTime,
    RankOther
};

bool isSignedInteger(int type)
{
    switch (type) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Short:
    case QMetaType::Long: case QMetaType::SChar: case QMetaType::Char:
        return true;
    default:
        return false;
    }
}

bool isUnsignedInteger(int type)
{
    switch (type) {
    case QMetaType::UInt: case QMetaType::ULongLong: case QMetaType::UShort:
    case QMetaType::ULong: case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

TypeRank rankOf(int type)
{
    if (isSignedInteger(type) || isUnsignedInteger(type))
        return RankNumber;
    switch (type) {
    case QMetaType::UnknownType: return RankInvalid;
    case QMetaType::Bool: return RankBool;
    case QMetaType::Double: case QMetaType::Float: return RankNumber;
    case QMetaType::QChar: return RankChar;
    case QMetaType::QString: return RankString;
    case QMetaType::QByteArray: return RankBytes;
    case QMetaType::QDate: return RankDate;
    case QMetaType::QTime: return RankTime;
    case QMetaType::QDateTime: return RankDateTime;
    default: return RankOther;
    }
}

// Two integers are compared without going through double, which cannot hold every 64-bit value
// exactly.
int compareNumbers(const QVariant &a, int ta, const QVariant &b, int tb)
{
    const bool sa = isSignedInteger(ta), ua = isUnsignedInteger(ta);
    const bool sb = isSignedInteger(tb), ub = isUnsignedInteger(tb);
    if ((sa || ua) && (sb || ub)) {
        if (sa && sb)
            return int(sign(a.toLongLong(), b.toLongLong()));
        if (ua && ub)
            return int(sign(a.toULongLong(), b.toULongLong()));
        // One signed, one unsigned: a negative value is below every unsigned one.
        const qint64 s = sa ? a.toLongLong() : b.toLongLong();
        const quint64 u = ua ? a.toULongLong() : b.toULongLong();
        // The sign is tested before the cast because -1 as quint64 would be the largest value. For
        // a = -1 (signed) and b = 5 (unsigned) r is -1 and is returned as it is; with the two
        // swapped r is still -1, and the result is negated to 1.
        const int r = s < 0 ? -1 : int(sign(quint64(s), u));
        return sa ? r : -r;
    }
    const double x = a.toDouble(), y = b.toDouble();
    const bool nx = std::isnan(x), ny = std::isnan(y);
    // NaN sorts after all other numbers and equals another NaN. A plain < would be false both ways
    // and make it equal to every number.
    if (nx || ny)
        return nx == ny ? 0 : (nx ? 1 : -1);
    return int(sign(x, y));
}

int clampSign(qint64 v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

} // namespace

// The result follows the type of a, so swapping the arguments can change the conversion and not
// just the sign. String comparison may return values beyond -1 and 1; callers should test only the
// sign.
qint64 kvr_compareVariants(const QVariant &a, const QVariant &b,
                           Qt::CaseSensitivity caseSensitivity, bool localeAware)
{
    switch (a.userType()) {
    case QMetaType::UnknownType:
        return b.userType() == QMetaType::UnknownType ? 0 : -1;
    case QMetaType::Bool:
        return sign(a.toBool(), b.toBool());
    case QMetaType::Int:
        return sign(a.toInt(), b.toInt());
    case QMetaType::UInt:
        // toInt() would wrap values above INT_MAX.
        return sign(a.toUInt(), b.toUInt());
    case QMetaType::LongLong:
        return sign(a.toLongLong(), b.toLongLong());
    case QMetaType::ULongLong:
        return sign(a.toULongLong(), b.toULongLong());
    case QMetaType::Double: {
        const double x = a.toDouble(), y = b.toDouble();
        // Any NaN gives 1 on whichever side it stands, so this branch is no basis for sorting;
        // kvr_compareSortValues() sends numbers to compareNumbers() instead.
        if (std::isnan(x) || std::isnan(y))
            return 1;
        return sign(x, y);
    }
    case QMetaType::QChar:
        return sign(a.toChar().unicode(), b.toChar().unicode());
    case QMetaType::QString:
        // The locale-aware comparison takes no case setting, so caseSensitivity has no effect
        // here.
        if (localeAware)
            return QString::localeAwareCompare(a.toString(), b.toString());
        return QString::compare(a.toString(), b.toString(), caseSensitivity);
    case QMetaType::QDate:
        return sign(a.toDate().toJulianDay(), b.toDate().toJulianDay());
    case QMetaType::QTime: {
        const QTime x = a.toTime(), y = b.toTime();
        // An invalid time counts as midnight.
        return sign(x.isValid() ? x.msecsSinceStartOfDay() : 0, y.isValid() ? y.msecsSinceStartOfDay() : 0);
    }
    case QMetaType::QDateTime:
        return sign(a.toDateTime().toMSecsSinceEpoch(), b.toDateTime().toMSecsSinceEpoch());
    default:
        if (a == b)
            return 0;
        // Values that differ but have no defined order fall to -1.
        return QVariant::compare(a, b) == QPartialOrdering::Greater ? 1 : -1;
    }
}

int kvr_compareSortValues(const QVariant &a, const QVariant &b,
                          Qt::CaseSensitivity caseSensitivity, bool localeAware)
{
    const int ta = a.userType(), tb = b.userType();
    const TypeRank ra = rankOf(ta), rb = rankOf(tb);
    // Different kinds are never converted to each other: the string "1" sorts after the number
    // 500, because RankString is above RankNumber.
    if (ra != rb)
        return ra < rb ? -1 : 1;
    switch (ra) {
    case RankInvalid:
        return 0;
    case RankNumber:
        return compareNumbers(a, ta, b, tb);
    case RankOther: {
        // Unranked types are grouped by type id first. Within one type, values without a defined
        // order count as equal, so the answer is the same from both sides.
        if (ta != tb)
            return ta < tb ? -1 : 1;
        const QPartialOrdering order = QVariant::compare(a, b);
        if (order == QPartialOrdering::Less)
            return -1;
        return order == QPartialOrdering::Greater ? 1 : 0;
    }
    case RankBytes:
        return int(sign(a.toByteArray(), b.toByteArray()));
    default:
        // Each rank that gets here stands for a single type, so converting b to the type of a
        // changes nothing. The clamp also keeps the narrowing to int from losing the sign.
        return clampSign(kvr_compareVariants(a, b, caseSensitivity, localeAware));
    }
}

GridSortColumnRules::GridSortColumnRules(GridSortColumnRules &&other) noexcept
    : m_sortRules(std::move(other.m_sortRules))
    , m_groupRules(std::move(other.m_groupRules))
{
    // Clearing leaves the source with no rules, whatever state the list's move leaves behind.
    other.m_sortRules.clear();
    other.m_groupRules.clear();
}

GridSortColumnRules &GridSortColumnRules::operator=(GridSortColumnRules &&other) noexcept
{
    // Without this check a self-move would clear its own rules.
    if (this != &other) {
        m_sortRules = std::move(other.m_sortRules);
        m_groupRules = std::move(other.m_groupRules);
        other.m_sortRules.clear();
        other.m_groupRules.clear();
    }
    return *this;
}

void GridSortColumnRules::clear()
{
    m_sortRules.clear();
    m_groupRules.clear();
}

void GridSortColumnRules::clearGrouping()
{
    m_groupRules.clear();
}

void GridSortColumnRules::clearSorting()
{
    m_sortRules.clear();
}

// With 2 group rules, rule(1) is the second group rule and rule(3) is sort rule 3 - 2 = 1. The
// range is checked only by the assertion.
const GridSortColumnRule &GridSortColumnRules::rule(int i) const
{
    Q_ASSERT(i >= 0 && i < count());
    const int groups = int(m_groupRules.size());
    return i < groups ? m_groupRules.at(i) : m_sortRules.at(i - groups);
}

// Returns null when out of range. The pointer leads into the list, so it must not be used after
// the rules change; the same goes for the other lookups below.
const GridSortColumnRule *GridSortColumnRules::groupRule(int i) const
{
    return i >= 0 && i < m_groupRules.size() ? &m_groupRules.at(i) : nullptr;
}

const GridSortColumnRule *GridSortColumnRules::sortRule(int i) const
{
    return i >= 0 && i < m_sortRules.size() ? &m_sortRules.at(i) : nullptr;
}

const GridSortColumnRule *GridSortColumnRules::groupRuleByColumn(GridModelDataBinding *binding) const
{
    for (const GridSortColumnRule &r : m_groupRules) {
        if (r.binding == binding)
            return &r;
    }
    return nullptr;
}

const GridSortColumnRule *GridSortColumnRules::sortRuleByColumn(GridModelDataBinding *binding) const
{
    for (const GridSortColumnRule &r : m_sortRules) {
        if (r.binding == binding)
            return &r;
    }
    return nullptr;
}

// Keeps at most one rule per binding by removing the old one before inserting the new. SortNone
// stops after the removal.
void GridSortColumnRules::setRule(QList<GridSortColumnRule> &list, GridModelDataBinding *binding, int index,
                                  SortOrder order, bool caseSensitive, bool localeAware)
{
    int position = -1;
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).binding == binding) {
            position = i;
            list.removeAt(i);
            break;
        }
    }
    if (order == SortNone)
        return;
    // A negative index keeps the rule's old place, or appends a new rule. Other indexes count in
    // the list after the removal: moving A to 2 in A, B, C leaves B, C and gives B, C, A. An index
    // past the end appends.
    if (index < 0)
        index = position;
    if (index < 0 || index > list.size())
        index = int(list.size());
    list.insert(index, GridSortColumnRule{order, caseSensitive, localeAware, binding});
}

void GridSortColumnRules::setSortRule(GridModelDataBinding *binding, int index, SortOrder order,
                                      bool caseSensitive, bool localeAware)
{
    setRule(m_sortRules, binding, index, order, caseSensitive, localeAware);
    // A column that is also grouped follows the new direction. Its group rule stays when sorting
    // is removed and then falls back to ascending, as a group still needs an order. Its case and
    // locale settings are not touched.
    for (GridSortColumnRule &r : m_groupRules) {
        if (r.binding == binding)
            r.order = order == SortNone ? SortAscending : order;
    }
}

void GridSortColumnRules::setGroupRule(GridModelDataBinding *binding, int index, SortOrder order,
                                       bool caseSensitive, bool localeAware)
{
    setRule(m_groupRules, binding, index, order, caseSensitive, localeAware);
}

// A total of at least 1 keeps report() from dividing by zero. The first report is due at
// ceil(total / 100) steps, which is step 3 for a total of 250.
GridSortProgress::GridSortProgress(GridModelController *controller, qint64 total)
    : m_controller(controller)
    , m_total(qMax<qint64>(1, total))
    , m_nextReport((m_total + 99) / 100)
{
}

GridSortProgress::~GridSortProgress()
{
    // The total is an estimate, so the steps may end short of it; this sends the closing 100
    // unless it was already sent.
    if (m_last != 100) {
        m_last = 100;
        if (m_controller)
            emit m_controller->sortProgress(100);
    }
}

void GridSortProgress::report()
{
    // Capped at 100, since a sort may take more steps than estimated. With a small total, percents
    // are skipped: for a total of 10, the first step reports 10.
    const int percent = int(qMin<qint64>(100, m_steps * 100 / m_total));
    if (percent > m_last) {
        m_last = percent;
        if (m_controller)
            emit m_controller->sortProgress(percent);
    }
    // Percent p is reached at ceil(p * total / 100) steps.
    m_nextReport = m_last >= 100 ? std::numeric_limits<qint64>::max() : ((m_last + 1) * m_total + 99) / 100;
}

// For 1000 records this gives 333 + 2303 = 2636. Zero or negative counts skip the logarithm, which
// is not defined there, and give 1.
qint64 GridSortProgress::totalFor(int n)
{
    const double r = n > 0 ? double(n) * std::log(double(n)) / 3.0 : 0.0;
    return qMax<qint64>(1, qint64(n / 3) + qint64(std::llround(r)));
}

} // namespace Kavrin
