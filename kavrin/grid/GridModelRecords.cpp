/*
 * Keeps the flat list of rows that the grid shows for a table or tree model, in display order,
 * where a record is a parent node and a row number. Beside it a node tree remembers which parents
 * are open, also while they are not listed. Model changes renumber nodes and records first and
 * then insert rows through insertModelRecords(), which filters, places and sorts them. Placing
 * relies on binary search, so list order and compareIndexes() must agree. Changes to the list
 * count up m_mutations, by which a running sort notices that a progress handler interfered.
 */
#include "kavrin/grid/GridModelRecords.h"

#include "kavrin/grid/GridFilterRowTest.h"
#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/GridRecordsPinnedRowsRule.h"
#include "kavrin/grid/GridSortColumnRules.h"

#include <QAbstractItemModel>
#include <QDate>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace Kavrin {

namespace {

// Thrown by a sort step when a progress handler changed the record list.
struct SortAborted
{
};

// Ranks are -1, 0 and 1, so that their difference orders pinned rows before or after the unpinned
// ones.
int pinnedRank(ItemPosition position)
{
    return position == AtBeginning ? -1 : (position == AtEnd ? 1 : 0);
}

} // namespace

// The abstract records: rules and the record comparison.

GridModelRecordsAbstract::GridModelRecordsAbstract()
    : m_sortRules(new GridSortColumnRules)
    , m_pinnedRowsRule(new GridRecordsPinnedRowsRule(this))
{
}

GridModelRecordsAbstract::~GridModelRecordsAbstract()
{
    delete m_pinnedRowsRule;
    delete m_sortRules;
}

void GridModelRecordsAbstract::setModel(GridModelController *controller, QAbstractItemModel *model,
                                        const QModelIndex &rootParent)
{
    m_controller = controller;
    m_model = model;
    m_rootParent = model ? rootParent : QModelIndex();
}

int GridModelRecordsAbstract::compare(int recordA, int recordB) const
{
    return compareIndexes(getModelIndex(recordA, 0), getModelIndex(recordB, 0));
}

int GridModelRecordsAbstract::compareIndexes(const QModelIndex &x, const QModelIndex &y) const
{
    if (x == y)
        return 0;
    if (!m_pinnedRowsRule->isEmpty()) {
        // The pinned rank outweighs everything else, including the tree: a pinned child stands in
        // its section and not below its parent.
        const int rx = pinnedRank(m_pinnedRowsRule->getPinnedPosition(x));
        const int ry = pinnedRank(m_pinnedRowsRule->getPinnedPosition(y));
        if (rx != ry)
            return rx - ry;
    }
    // The deeper index climbs to the other's level, so that siblings or cousins of equal depth are
    // compared. With depths 3 and 1, the first climbs two steps.
    const int dx = depth(x), dy = depth(y);
    QModelIndex a = x, b = y;
    for (int d = dx; d > dy; --d)
        a = a.parent();
    for (int d = dy; d > dx; --d)
        b = b.parent();
    const int result = compareSiblings(a, b);
    // A zero here means that one row is an ancestor of the other. The smaller depth goes first: a
    // parent at depth 1 against its child at depth 2 gives -1.
    return result != 0 ? result : dx - dy;
}

int GridModelRecordsAbstract::compareSiblings(const QModelIndex &x, const QModelIndex &y) const
{
    if (x == y)
        return 0;
    const QModelIndex px = x.parent(), py = y.parent();
    // Rows of different parents are ordered by their parents, up to the level just below the
    // common ancestor. Both must start at equal depth, or they would not meet there.
    if (px != py)
        return compareSiblings(px, py);
    // Group rules lead the rule list and apply to top-level rows alone. With two group rules,
    // deeper rows are compared from rule 2 on.
    const int firstRule = px == m_rootParent ? 0 : m_sortRules->groupRuleCount();
    const int result = compareByRules(x, y, firstRule);
    // The model row settles ties whatever the sort order, so two different siblings do not compare
    // equal. The binary search needs this to tell one row from another.
    return result != 0 ? result : x.row() - y.row();
}

int GridModelRecordsAbstract::compareByRules(const QModelIndex &x, const QModelIndex &y, int firstRule) const
{
    for (int i = firstRule; i < m_sortRules->count(); ++i) {
        const GridSortColumnRule &rule = m_sortRules->rule(i);
        QVariant vx, vy;
        // A rule without a binding compares two invalid values.
        if (rule.binding) {
            rule.binding->getValue(x, rule.binding->sortRole(), vx);
            rule.binding->getValue(y, rule.binding->sortRole(), vy);
        }
        const int c = kvr_compareSortValues(vx, vy, rule.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive,
                                            rule.localeAware);
        if (c != 0)
            return rule.order == SortAscending ? c : -c;
    }
    return 0;
}

// Records with a node tree.

GridModelRecords::Node::~Node()
{
    // A node owns its children, so deleting one takes its whole subtree along.
    qDeleteAll(children);
}

GridModelRecords::GridModelRecords() = default;

GridModelRecords::~GridModelRecords()
{
    // Records hold plain pointers to nodes, so the list is emptied before the tree is deleted.
    m_records.clear();
    m_pinnedRowsRule->clear();
    delete m_root;
    m_savedNodeIndexes.clear();
}

QModelIndex GridModelRecords::nodeIndex(const Node *node) const
{
    if (!node || !m_model)
        return QModelIndex();
    // The node without a parent is the root and stands for m_rootParent, which may itself be an
    // invalid index.
    if (!node->parent)
        return m_rootParent;
    const QModelIndex parent = nodeIndex(node->parent);
    // An invalid parent index is right for a child of the root alone. Deeper down it means that
    // the ancestor's row is gone, and index() would then return a top-level row of the same number
    // instead.
    if (node->parent->parent && !parent.isValid())
        return QModelIndex();
    return m_model->index(node->row, 0, parent);
}

QModelIndex GridModelRecords::recordIndex(const Record &record, int column) const
{
    if (!m_model || record.row < 0)
        return QModelIndex();
    const QModelIndex parent = record.parent == m_root ? m_rootParent : nodeIndex(record.parent);
    return m_model->index(record.row, column, parent);
}

QModelIndex GridModelRecords::getModelIndex(int record, int column) const
{
    if (record < 0 || record >= m_records.size())
        return QModelIndex();
    return recordIndex(m_records.at(record), column);
}

GridModelRecords::Node *GridModelRecords::getNode(const QModelIndex &index) const
{
    if (!m_model || !m_root)
        return nullptr;
    // This must precede the validity test, because the root parent of a whole model is the invalid
    // index.
    if (index == m_rootParent)
        return m_root;
    if (!index.isValid() || index.model() != m_model)
        return nullptr;
    // The lookup climbs to the root and comes back down, so a node is found only if all its
    // ancestors have nodes too.
    Node *parent = getNode(index.parent());
    if (!parent)
        return nullptr;
    for (Node *child : std::as_const(parent->children)) {
        if (child->row == index.row())
            return child;
    }
    return nullptr;
}

int GridModelRecords::search(const QModelIndex &index, int &lo) const
{
    // On a miss, lo ends as the last record that sorts before index, or -1, and lo + 1 is the
    // place to insert it. On a hit, the return value counts and lo is merely where the search
    // stood.
    lo = -1;
    int hi = int(m_records.size());
    // Both bounds lie outside the range still open. With five records and an index that belongs
    // between records 1 and 2, mid is 2, 0 and 1, and the loop ends with lo 1 and hi 2.
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        const int c = compareIndexes(recordIndex(m_records.at(mid)), index);
        if (c == 0)
            return mid;
        if (c < 0)
            lo = mid;
        else
            hi = mid;
    }
    return -1;
}

int GridModelRecords::getIndex(const QModelIndex &index) const
{
    if (!m_model)
        return -1;
    const bool root = index == m_rootParent;
    if (!root && (!index.isValid() || index.model() != m_model))
        return -1;
    int lo;
    // Records are compared as column 0 indexes, so an index from another column is moved there
    // first.
    const int hit = search(root ? index : index.siblingAtColumn(0), lo);
    if (hit >= 0)
        return hit;
    // The root has no record of its own; its answer is the last record that sorts before it, or -1
    // if there is none.
    return root ? lo : -1;
}

bool GridModelRecords::isExpanded(const QModelIndex &index) const
{
    const Node *node = getNode(index.isValid() ? index.siblingAtColumn(0) : index);
    return node && node->expanded;
}

int GridModelRecords::depth(const QModelIndex &index) const
{
    int d = 0;
    // Rows directly below the root have depth 1 and the root itself 0, also when the root parent
    // lies deep inside the model.
    for (QModelIndex current = index; current.isValid() && current != m_rootParent; current = current.parent())
        ++d;
    return d;
}

bool GridModelRecords::hasChildren(const QModelIndex &index) const
{
    if (!m_model || (index.isValid() && index.model() != m_model))
        return false;
    if (index.isValid() && (m_model->flags(index) & Qt::ItemNeverHasChildren))
        return false;
    return m_model->hasChildren(index);
}

int GridModelRecords::compare(int recordA, int recordB) const
{
    return compareIndexes(getModelIndex(recordA, 0), getModelIndex(recordB, 0));
}

void GridModelRecords::RecordList::materialize()
{
    // A plain run of rows 0 to n - 1 under one parent is held as a count and that parent. Before
    // single records can change, it is written out: a run of 3 becomes rows 0, 1, 2 with the same
    // parent three times.
    if (m_sequence == 0)
        return;
    const qsizetype n = m_sequence;
    m_sequence = 0;
    m_parents.fill(m_sequenceParent, n);
    m_rows.resize(n);
    std::iota(m_rows.begin(), m_rows.end(), 0);
    m_sequenceParent = nullptr;
}

void GridModelRecords::RecordList::replace(qsizetype i, qsizetype count, const QList<Node *> &parents,
                                           const QList<int> &rows)
{
    materialize();
    // Both arrays are built anew and swapped in, so each surviving record moves once however many
    // go in. Replacing 3 of 10 records at position 2 by 5 gives 12, and the old record 5 lands at
    // 7. parents and rows must have equal length.
    const qsizetype size = m_parents.size() - count + parents.size();
    QList<Node *> newParents(size);
    QList<int> newRows(size);
    std::copy(m_parents.cbegin(), m_parents.cbegin() + i, newParents.begin());
    std::copy(parents.cbegin(), parents.cend(), newParents.begin() + i);
    std::copy(m_parents.cbegin() + i + count, m_parents.cend(), newParents.begin() + i + parents.size());
    std::copy(m_rows.cbegin(), m_rows.cbegin() + i, newRows.begin());
    std::copy(rows.cbegin(), rows.cend(), newRows.begin() + i);
    std::copy(m_rows.cbegin() + i + count, m_rows.cend(), newRows.begin() + i + rows.size());
    m_parents.swap(newParents);
    m_rows.swap(newRows);
}

void GridModelRecords::insertModelRecords(const QModelIndex &parent, int first, int last)
{
    ++m_mutations;
    // A parent without a node was not opened, so none of its rows can be listed.
    Node *node = getNode(parent);
    if (!node)
        return;
    int lo;
    const int hit = search(parent, lo);
    // Children go right behind their parent's record. For the root there is no hit, and lo already
    // names the last record before its rows.
    if (hit >= 0)
        lo = hit;
    const bool shown = parent == m_rootParent || hit >= 0;
    const bool anyPinned = !m_pinnedRowsRule->isEmpty();

    GridFilterRowTest test(m_controller, m_model, parent);
    // A first of -1 asks for all rows of the parent in one stretch; otherwise the rows first to
    // last are placed one by one, each by its own search.
    if (first >= 0) {
        for (int r = first; r <= last; ++r) {
            const QModelIndex index = m_model->index(r, 0, parent);
            if (!index.isValid() || !test.accepts(r))
                continue;
            const bool pinned = anyPinned && m_pinnedRowsRule->getPinnedPosition(index) != NoPosition;
            // Rows of a closed or unlisted parent are left out, except pinned ones, which show
            // regardless of their parent's state.
            if ((!shown || !node->expanded) && !pinned)
                continue;
            int position;
            // A row that is already listed, such as a pinned one, must not get a second record.
            if (search(index, position) >= 0)
                continue;
            m_records.insert(position + 1, Record{node, r});
        }
        return;
    }
    if (!shown)
        return;
    const int n = m_model->rowCount(parent);
    if (n <= 0)
        return;
    const int begin = lo + 1;
    int k = begin;
    if (test.passesAll() && !anyPinned) {
        // An empty list without sort rules takes the rows as a plain range, without writing a
        // record for each.
        if (m_records.size() == 0 && m_sortRules->count() == 0) {
            m_records.assignSequence(node, n);
            return;
        }
        // Room for all rows is made in one move; the row numbers, -1 until then, are filled in
        // directly below.
        m_records.insert(begin, n, Record{node, -1});
        int *rows = m_records.rows();
        for (int r = 0; r < n; ++r)
            rows[k++] = r;
    } else {
        // The rows that pass, gathered first: a filter that keeps few of
        // them then writes little, and the records move once.
        std::vector<int> kept;
        kept.reserve(size_t(n));
        for (int r = 0; r < n; ++r) {
            if (!test.passesAll() && !test.accepts(r))
                continue;
            // Pinned rows are left to the row by row branch, which puts them into their own
            // section.
            if (anyPinned && m_pinnedRowsRule->getPinnedPosition(m_model->index(r, 0, parent)) != NoPosition)
                continue;
            kept.push_back(r);
        }
        m_records.insert(begin, qsizetype(kept.size()), Record{node, -1});
        int *rows = m_records.rows();
        for (const int r : kept)
            rows[k++] = r;
    }
    // k is one past the last record written, so just the new stretch is sorted. If no row was
    // kept, k - 1 lies before begin and sort() returns at once.
    if (m_sortRules->count() > 0)
        sort(begin, k - 1, nullptr);
}

void GridModelRecords::removeModelRecords(const QModelIndex &parent, int first, int last)
{
    ++m_mutations;
    if (!getNode(parent))
        return;
    if (first < 0 && parent == m_rootParent) {
        // Everything but the pinned rows: a range search from the last row
        // pinned at the beginning would stop at that row and leave the rest,
        // and one from the start would take the rows pinned at the end too.
        if (m_pinnedRowsRule->isEmpty()) {
            m_records.clear();
            return;
        }
        // The kept records are packed towards the front in place; w does not overtake i, so no
        // record is overwritten before it is read.
        qsizetype w = 0;
        for (qsizetype i = 0; i < m_records.size(); ++i) {
            if (m_pinnedRowsRule->getPinnedPosition(recordIndex(m_records.at(i))) != NoPosition)
                m_records.set(w++, m_records.at(i));
        }
        m_records.resize(w);
        return;
    }
    if (first < 0) {
        int lo;
        const int hit = search(parent, lo);
        if (hit < 0)
            return;
        const int to = findLastRecord(hit);
        // The parent's own record stays and the ones below it go. If none are shown,
        // findLastRecord() returns hit itself.
        if (to > hit)
            m_records.remove(hit + 1, to - hit);
        return;
    }
    for (int r = first; r <= last; ++r) {
        int lo;
        const int hit = search(m_model->index(r, 0, parent), lo);
        if (hit < 0)
            continue;
        // The row goes together with its shown descendants: with hit 4 and last descendant 6,
        // three records are removed.
        const int to = findLastRecord(hit);
        m_records.remove(hit, to - hit + 1);
    }
}

void GridModelRecords::removeRowRange(const QModelIndex &parent, int first, int last, bool shift)
{
    ++m_mutations;
    Node *node = getNode(parent);
    if (!node)
        return;
    const int removed = last - first + 1;
    qsizetype w = 0;
    // The list is walked by nodes and row numbers and not searched. By this time the rows may be
    // gone from the model or hold new values, and the list order would no longer fit the
    // comparison.
    for (qsizetype i = 0; i < m_records.size(); ++i) {
        Record record = m_records.at(i);
        bool match;
        if (record.parent == node) {
            match = record.row >= first && record.row <= last;
        } else {
            // A descendant goes with the removed row it lies under, wherever
            // its record stands (pinned rows stand apart from their parents).
            match = false;
            // The climb ends at the ancestor that is a direct child of node; its row tells whether
            // the record lies under a removed row.
            for (const Node *n = record.parent; n && n->parent; n = n->parent) {
                if (n->parent == node) {
                    match = n->row >= first && n->row <= last;
                    break;
                }
            }
        }
        if (match)
            continue;
        // With rows 2 to 4 removed, row 7 becomes row 4. After a data change the rows keep their
        // numbers, and shift is false.
        if (shift && record.parent == node && record.row > last)
            record.row -= removed;
        m_records.set(w++, record);
    }
    m_records.resize(w);
}

void GridModelRecords::addNodeRecords(Node *node)
{
    if (!node || !node->expanded)
        return;
    const QModelIndex index = nodeIndex(node);
    // A node whose row is gone must not pass for the root.
    if (node != m_root && !index.isValid())
        return;
    // The node's own rows must be listed before its children's turn, since insertModelRecords()
    // looks for the child's record and lists nothing below a row that is not shown, as one
    // filtered out.
    insertModelRecords(index, -1, -1);
    for (Node *child : std::as_const(node->children))
        addNodeRecords(child);
}

void GridModelRecords::openNodesBelow(Node *node, const QModelIndex &index, int levels)
{
    // A parent's nodes by row: looked up one at a time, each lookup would
    // go through all of them.
    const int n = m_model->rowCount(index);
    std::vector<Node *> byRow(size_t(std::max(n, 0)), nullptr);
    for (Node *child : std::as_const(node->children)) {
        if (child->row >= 0 && child->row < n)
            byRow[size_t(child->row)] = child;
    }
    for (int r = 0; r < n; ++r) {
        const QModelIndex child = m_model->index(r, 0, index);
        // Leaves get no node, which keeps the tree as small as the set of branches opened.
        if (!hasChildren(child))
            continue;
        Node *&childNode = byRow[size_t(r)];
        if (!childNode) {
            childNode = new Node(node, r);
            node->children.append(childNode);
        }
        // As a single expand: rows fetched now arrive under a closed node.
        if (m_model->canFetchMore(child))
            m_model->fetchMore(child);
        childNode->expanded = true;
        // levels counts down with the depth: 1 opens the direct children, 2 their children as
        // well.
        if (levels > 1)
            openNodesBelow(childNode, child, levels - 1);
    }
}

void GridModelRecords::listOpenRows(Node *node, const QModelIndex &index, QList<Node *> &parents,
                                    QList<int> &rows) const
{
    const int n = m_model->rowCount(index);
    std::vector<Node *> open(size_t(std::max(n, 0)), nullptr);
    for (Node *child : std::as_const(node->children)) {
        if (child->expanded && child->row >= 0 && child->row < n)
            open[size_t(child->row)] = child;
    }
    // A row is followed at once by its open subtree. If row 0 of two rows is open and has two
    // children, the row numbers come out as 0, 0, 1, 1, the middle two under the child's node.
    for (int r = 0; r < n; ++r) {
        parents.append(node);
        rows.append(r);
        if (Node *child = open[size_t(r)])
            listOpenRows(child, m_model->index(r, 0, index), parents, rows);
    }
}

void GridModelRecords::addExpandedDescendantRecords(const QModelIndex &parent, int first, int last)
{
    const Node *node = getNode(parent);
    if (!node)
        return;
    // Just the direct children in the changed range are visited; addNodeRecords() goes on to the
    // deeper open nodes by itself.
    for (Node *child : node->children) {
        if (child->row >= first && child->row <= last)
            addNodeRecords(child);
    }
}

bool GridModelRecords::expand(const QModelIndex &index)
{
    if (!m_model)
        return false;
    if (index.isValid() && index.model() != m_model)
        return false;
    const QModelIndex index0 = index.isValid() ? index.siblingAtColumn(0) : index;
    if (!hasChildren(index0))
        return false;
    Node *node = getNode(index0);
    if (!node) {
        // Nodes are made on demand, but a chain without gaps up to the root is required, so a row
        // whose parent has no node cannot be opened.
        Node *parent = getNode(index0.parent());
        if (!parent)
            return false;
        node = new Node(parent, index0.row());
        parent->children.append(node);
    }
    // More rows are fetched before the node is marked open. Insertions signalled meanwhile find it
    // closed and list nothing unpinned, and addNodeRecords() then lists the rows in one go.
    if (m_model->canFetchMore(index0))
        m_model->fetchMore(index0);
    if (node->expanded)
        return false;
    node->expanded = true;
    addNodeRecords(node);
    return true;
}

bool GridModelRecords::collapse(const QModelIndex &index)
{
    Node *node = getNode(index.isValid() ? index.siblingAtColumn(0) : index);
    if (!node || !node->expanded)
        return false;
    // Just this node is closed. Open nodes further down keep their flag, so a later expand()
    // brings the subtree back as it was.
    node->expanded = false;
    const QModelIndex nodeRow = nodeIndex(node);
    // A vanished row gives an invalid index, which could pass for the root and empty the list.
    if (node == m_root || nodeRow.isValid())
        removeModelRecords(nodeRow, -1, -1);
    return true;
}

void GridModelRecords::filterRecords()
{
    ++m_mutations;
    m_records.clear();
    if (!m_model || !m_root)
        return;
    // While the root is closed, the single inserts below list a top-level row only if it is
    // pinned.
    m_root->expanded = false;
    m_pinnedRowsRule->update();
    const QList<QModelIndex> pinned = m_pinnedRowsRule->pinnedIndexes();
    for (const QModelIndex &index : pinned)
        insertModelRecords(index.parent(), index.row(), index.row());
    // The pins are in place now, and the remaining rows are listed between the two pinned
    // sections.
    m_root->expanded = true;
    // Unsorted, unfiltered and unpinned, the open rows stand in the model's
    // order and are listed in one pass; node by node, each node's rows would
    // go in among all listed before them. A flat list keeps its plain range.
    const bool openRows = std::any_of(m_root->children.cbegin(), m_root->children.cend(),
                                      [](const Node *child) { return child->expanded; });
    if (openRows && pinned.isEmpty() && m_sortRules->count() == 0
        && GridFilterRowTest(m_controller, m_model, m_rootParent).passesAll()) {
        QList<Node *> parents;
        QList<int> rows;
        listOpenRows(m_root, m_rootParent, parents, rows);
        m_records.replace(0, 0, parents, rows);
        return;
    }
    addNodeRecords(m_root);
}

void GridModelRecords::modelReset()
{
    ++m_mutations;
    // Records and saved indexes refer to nodes by pointer, so they are dropped along with the old
    // tree.
    m_records.clear();
    m_pinnedRowsRule->clear();
    delete m_root;
    m_root = nullptr;
    m_savedNodeIndexes.clear();
    // Row -1 and no parent mark the root, at which the climbs through the tree end.
    if (m_model)
        m_root = new Node(nullptr, -1);
}

void GridModelRecords::modelRowsInserted(const QModelIndex &parent, int first, int last)
{
    ++m_mutations;
    Node *node = getNode(parent);
    if (!node)
        return;
    const int n = last - first + 1;
    // Without branches: in sorted order the rows above first are scattered
    // at random, and a mispredicted branch per record costs more than a store.
    int *rows = m_records.rows();
    const qsizetype size = m_records.size();
    if (node == m_root && m_root->children.isEmpty()) {
        // Without nodes below the root every record is a top-level row.
        for (qsizetype i = 0; i < size; ++i)
            rows[i] += n * int(rows[i] >= first);
    } else {
        Node *const *parents = m_records.parents();
        for (qsizetype i = 0; i < size; ++i)
            rows[i] += n * int((parents[i] == node) & (rows[i] >= first));
    }
    // Nodes shift like the records, or open branches would pass to the rows now standing at their
    // old numbers.
    for (Node *child : std::as_const(node->children)) {
        if (child->row >= first)
            child->row += n;
    }
    insertModelRecords(parent, first, last);
}

void GridModelRecords::modelRowsRemoved(const QModelIndex &parent, int first, int last)
{
    ++m_mutations;
    Node *node = getNode(parent);
    if (!node)
        return;
    // Records go first: the climb from a descendant needs the nodes and their old row numbers,
    // which the loop below deletes or changes.
    removeRowRange(parent, first, last, true);
    const int n = last - first + 1;
    // The loop runs from the back, so that removeAt() does not move children still to be visited.
    for (qsizetype i = node->children.size() - 1; i >= 0; --i) {
        Node *child = node->children.at(i);
        if (child->row >= first && child->row <= last) {
            node->children.removeAt(i);
            delete child;
        } else if (child->row > last) {
            child->row -= n;
        }
    }
}

void GridModelRecords::modelDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    const QModelIndex parent = topLeft.parent();
    // Changed values may have put the rows out of order, so they are taken out without a search
    // and then placed again by the new values.
    removeRowRange(parent, topLeft.row(), bottomRight.row(), false);
    insertModelRecords(parent, topLeft.row(), bottomRight.row());
    // The changed rows moved with their records only; their open subtrees
    // follow them to the new place.
    addExpandedDescendantRecords(parent, topLeft.row(), bottomRight.row());
}

void GridModelRecords::modelRowsAboutToBeMoved(const QModelIndex &sourceParent, int first, int last,
                                               const QModelIndex &destinationParent, int destinationRow)
{
    ++m_mutations;
    Node *source = getNode(sourceParent);
    Node *destination = getNode(destinationParent);
    // Closing both parents takes their unpinned rows off the list while the model still has the
    // old order that the search relies on. After that, mainly the nodes need new row numbers.
    if (source)
        collapse(sourceParent);
    if (destination && destination != source)
        collapse(destinationParent);
    const int n = last - first + 1;
    // The destination's later rows move down also when the rows come from a
    // parent without a node.
    if (source != destination && destination) {
        for (Node *child : std::as_const(destination->children)) {
            if (child->row >= destinationRow)
                child->row += n;
        }
    }
    if (!source)
        return;
    if (source == destination) {
        for (Node *child : std::as_const(source->children)) {
            const int r = child->row;
            // Moving up within one parent: when rows 5 and 6 go to 2, they become 2 and 3, and the
            // rows 2 to 4 move down by two to 4 to 6.
            if (last >= destinationRow) {
                if (r >= first && r <= last)
                    child->row = destinationRow + (r - first);
                else if (r >= destinationRow && r < first)
                    child->row = r + n;
            } else {
                // Moving down, destinationRow still counts the moved rows above it, hence the
                // minus n. When rows 1 and 2 go before row 5, they become 3 and 4, and the rows 3
                // and 4 become 1 and 2.
                if (r >= first && r <= last)
                    child->row = destinationRow - n + (r - first);
                else if (r > last && r < destinationRow)
                    child->row = r - n;
            }
        }
        return;
    }
    for (qsizetype i = source->children.size() - 1; i >= 0; --i) {
        Node *child = source->children.at(i);
        const int r = child->row;
        if (r >= first && r <= last) {
            source->children.removeAt(i);
            // A moved node takes its subtree and the open state along to the new parent. Without a
            // node there it could not be reached from the root, so it is deleted.
            if (destination) {
                child->row = destinationRow + (r - first);
                child->parent = destination;
                destination->children.append(child);
            } else {
                delete child;
            }
        } else if (r > last) {
            // Rows behind the moved block close the gap: with 3 rows gone, row 8 becomes row 5.
            child->row = r - n;
        }
    }
}

void GridModelRecords::modelRowsMoved(const QModelIndex &sourceParent, int, int,
                                      const QModelIndex &destinationParent, int)
{
    Node *source = getNode(sourceParent);
    Node *destination = getNode(destinationParent);
    if (!m_pinnedRowsRule->isEmpty()) {
        // Records of pinned rows stand apart from their parents and keep the
        // old row numbers; the list is rebuilt from the moved pins instead.
        if (source)
            source->expanded = true;
        if (destination)
            destination->expanded = true;
        // The root may be the one closed before the move; filterRecords() opens it again in any
        // case.
        filterRecords();
        return;
    }
    if (source && !source->expanded) {
        source->expanded = true;
        addNodeRecords(source);
    }
    if (destination && destination != source && !destination->expanded) {
        destination->expanded = true;
        addNodeRecords(destination);
    }
}

void GridModelRecords::modelLayoutAboutToBeChanged()
{
    m_savedNodeIndexes.clear();
    if (!m_root)
        return;
    QList<Node *> stack{m_root};
    while (!stack.isEmpty()) {
        Node *node = stack.takeLast();
        const QModelIndex index = nodeIndex(node);
        // Persistent indexes follow their rows through the layout change, which a node's plain row
        // number cannot. A root with an invalid index is not saved and needs no update.
        if (index.isValid())
            m_savedNodeIndexes.insert(node, QPersistentModelIndex(index));
        for (qsizetype i = node->children.size() - 1; i >= 0; --i)
            stack.append(node->children.at(i));
    }
}

void GridModelRecords::modelLayoutChanged()
{
    ++m_mutations;
    // Nodes get their new rows here, while the records keep the old row numbers; the list has to
    // be rebuilt before it is used again.
    for (auto it = m_savedNodeIndexes.cbegin(); it != m_savedNodeIndexes.cend(); ++it) {
        const QModelIndex current = it.value();
        if (it.key()->parent) {
            if (current.isValid())
                it.key()->row = current.row();
        } else if (current != m_rootParent) {
            // The grid's root may be a row of the model that moved with the layout as well.
            m_rootParent = current;
        }
    }
    m_savedNodeIndexes.clear();
}

// Sorting: Hoare's quicksort with a middle pivot, counting a progress step
// for every move of a scan position.

void GridModelRecords::sort(int first, int last, GridSortProgress *progress)
{
    // Fewer than two records, or a range outside the list, need no sorting.
    if (first >= last || first < 0 || last >= m_records.size())
        return;
    // The fast path reads the sort values once per record. The sorter below handles what it
    // declines, such as lists with pinned rows, and reads the values anew at each comparison.
    if (sortByCachedKeys(first, last, progress))
        return;

    struct Sorter {
        GridModelRecords *records;
        GridSortProgress *progress;
        quint64 mutations;
        int compare(int i, const QModelIndex &pivot) const
        {
            return records->compareIndexes(records->recordIndex(records->m_records.at(i)), pivot);
        }
        void step() const
        {
            if (!progress)
                return;
            progress->step();
            // After a change by the progress handler the scan positions no longer fit the list, so
            // the sort is left through all levels of recursion at once.
            if (records->m_mutations != mutations)
                throw SortAborted();
        }
        void run(int lo, int hi)
        {
            while (lo < hi) {
                // The pivot is held as an index and not as a position, because swaps may move its
                // record.
                const QModelIndex pivot = records->recordIndex(records->m_records.at(lo + (hi - lo) / 2));
                int i = lo, j = hi;
                do {
                    // Neither scan checks the range: the pivot, and after a swap the records
                    // already exchanged, stop it in time.
                    while (compare(i, pivot) < 0) {
                        step();
                        ++i;
                    }
                    while (compare(j, pivot) > 0) {
                        step();
                        --j;
                    }
                    if (i <= j) {
                        if (i != j)
                            records->m_records.swapItemsAt(i, j);
                        ++i;
                        --j;
                    }
                } while (i <= j);
                if (lo < j)
                    run(lo, j);
                // The left part is sorted by recursion and the right one by the next turn of the
                // loop, which ends when the right part has fewer than two records.
                if (i >= hi)
                    return;
                lo = i;
            }
        }
    } sorter{this, progress, m_mutations};
    try {
        sorter.run(first, last);
    } catch (const SortAborted &) {
        // A progress handler changed the records; the controller rebuilds them.
    }
}

namespace {

// Sort keys of one rule, read once per record; compared as the record
// comparison compares the values.
struct KeyColumn
{
    // Generic compares the variants themselves; the other kinds compare plain arrays filled by
    // specialise().
    enum Kind { Integer, Real, Text, Generic };
    Kind kind = Generic;
    bool descending = false;
    Qt::CaseSensitivity caseSensitivity = Qt::CaseInsensitive;
    bool localeAware = false;
    std::vector<qint64> integers;
    std::vector<double> reals;
    std::vector<QString> texts;
    std::vector<QVariant> values;

    int compare(int a, int b) const
    {
        int c;
        switch (kind) {
        case Integer:
            c = integers[a] < integers[b] ? -1 : (integers[b] < integers[a] ? 1 : 0);
            break;
        case Real: {
            const double x = reals[a], y = reals[b];
            const bool nx = std::isnan(x), ny = std::isnan(y);
            // NaN sorts behind all numbers and equals another NaN. With plain < it would look
            // equal to every number, and the order would contradict itself.
            if (nx || ny)
                c = nx == ny ? 0 : (nx ? 1 : -1);
            else
                c = x < y ? -1 : (y < x ? 1 : 0);
            break;
        }
        case Text:
            c = localeAware ? QString::localeAwareCompare(texts[a], texts[b])
                            : QString::compare(texts[a], texts[b], caseSensitivity);
            // String comparison may return any integer; reduced to -1, 0 or 1, it can be negated
            // without overflow.
            c = c < 0 ? -1 : (c > 0 ? 1 : 0);
            break;
        default:
            c = kvr_compareSortValues(values[a], values[b], caseSensitivity, localeAware);
            break;
        }
        return descending ? -c : c;
    }

    void specialise()
    {
        if (values.empty())
            return;
        // The first value proposes the kind and the remaining ones must fit it.
        const int type = values.front().userType();
        Kind target;
        switch (type) {
        case QMetaType::Int: case QMetaType::LongLong: case QMetaType::QDate: target = Integer; break;
        case QMetaType::Double: target = Real; break;
        case QMetaType::QString: target = Text; break;
        default: return;
        }
        for (const QVariant &v : values) {
            const int t = v.userType();
            // Int and LongLong may be mixed, since both fit qint64, but dates and numbers may not.
            // For a first value of type Int, a later LongLong passes and a QDate does not; for a
            // first QDate it is the other way round.
            const bool same = target == Integer ? (t == QMetaType::Int || t == QMetaType::LongLong) == (type != QMetaType::QDate)
                                                        && (type != QMetaType::QDate || t == QMetaType::QDate)
                                                : t == type;
            // A single value of another type, such as an invalid one, leaves the whole column
            // Generic, since kind is set only at the end.
            if (!same)
                return;
        }
        const size_t n = values.size();
        switch (target) {
        case Integer:
            integers.resize(n);
            // Dates are compared by their Julian day number, which grows by one per day.
            for (size_t i = 0; i < n; ++i)
                integers[i] = type == QMetaType::QDate ? values[i].toDate().toJulianDay() : values[i].toLongLong();
            break;
        case Real:
            reals.resize(n);
            for (size_t i = 0; i < n; ++i)
                reals[i] = values[i].toDouble();
            break;
        default:
            texts.resize(n);
            for (size_t i = 0; i < n; ++i)
                texts[i] = values[i].toString();
            break;
        }
        kind = target;
        // Swapping with an empty vector releases the memory, which clear() would keep.
        std::vector<QVariant>().swap(values);
    }
};

// Hoare's quicksort with a middle pivot over a plain array; step() runs for
// every move of a scan position.
template<typename T, typename Compare, typename Step>
void hoareSort(T *a, int lo, int hi, const Compare &compare, const Step &step)
{
    while (lo < hi) {
        // The pivot is copied, because the swaps may move its element. For 3, 1, 2 the pivot is 1,
        // and the first pass swaps 3 and 1; the rest, 3 and 2, is sorted by the next turn of the
        // loop.
        const T pivot = a[lo + (hi - lo) / 2];
        int i = lo, j = hi;
        do {
            while (compare(a[i], pivot) < 0) {
                step();
                ++i;
            }
            while (compare(a[j], pivot) > 0) {
                step();
                --j;
            }
            if (i <= j) {
                if (i != j)
                    std::swap(a[i], a[j]);
                ++i;
                --j;
            }
        } while (i <= j);
        if (lo < j)
            hoareSort(a, lo, j, compare, step);
        if (i >= hi)
            return;
        lo = i;
    }
}

// Up to two integer keys and the row, compared without leaving the array.
template<int K>
struct PackedRecord
{
    qint64 key[K];
    int row;
};

template<int K, typename Step>
std::vector<int> sortPacked(const std::vector<KeyColumn> &keys, const std::vector<int> &rows, const Step &step)
{
    const size_t n = rows.size();
    std::vector<PackedRecord<K>> items(n);
    bool descending[K];
    for (int k = 0; k < K; ++k)
        descending[k] = keys[size_t(k)].descending;
    for (size_t i = 0; i < n; ++i) {
        // This reads the integer arrays, so the first K keys must be of kind Integer; the caller
        // checks that.
        for (int k = 0; k < K; ++k)
            items[i].key[k] = keys[size_t(k)].integers[i];
        items[i].row = rows[i];
    }
    const auto compare = [&descending](const PackedRecord<K> &a, const PackedRecord<K> &b) {
        for (int k = 0; k < K; ++k) {
            // A descending key flips the outcome: for 5 against 3 the test is false != true, which
            // gives -1 and puts 5 first.
            if (a.key[k] != b.key[k])
                return (a.key[k] < b.key[k]) != descending[k] ? -1 : 1;
        }
        // The row breaks ties in ascending order even under descending keys. Rows are not negative
        // here, so the difference cannot overflow.
        return a.row - b.row;
    };
    hoareSort(items.data(), 0, int(n) - 1, compare, step);
    std::vector<int> sorted(n);
    for (size_t i = 0; i < n; ++i)
        sorted[i] = items[i].row;
    return sorted;
}

} // namespace

bool GridModelRecords::sortByCachedKeys(int first, int last, GridSortProgress *progress)
{
    // Only siblings outside any pinned section compare by their own values
    // and row alone.
    if (!m_pinnedRowsRule->isEmpty())
        return false;
    // Records of different parents would have to be compared by their ancestors, which the cached
    // keys do not hold.
    Node *parent = m_records.at(first).parent;
    for (int i = first; i <= last; ++i) {
        if (m_records.at(i).parent != parent || m_records.at(i).row < 0)
            return false;
    }
    const QModelIndex parentIndex = parent == m_root ? m_rootParent : nodeIndex(parent);
    const int n = last - first + 1;
    // The same first rule as in compareSiblings(); otherwise the searches would expect another
    // order than the one produced here.
    const int firstRule = parent == m_root ? 0 : m_sortRules->groupRuleCount();
    std::vector<KeyColumn> keys(size_t(qMax(0, m_sortRules->count() - firstRule)));
    for (int k = 0; k < int(keys.size()); ++k) {
        const GridSortColumnRule &rule = m_sortRules->rule(firstRule + k);
        KeyColumn &key = keys[size_t(k)];
        key.descending = rule.order != SortAscending;
        key.caseSensitivity = rule.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
        key.localeAware = rule.localeAware;
        key.values.resize(size_t(n));
        if (rule.binding) {
            const Qt::ItemDataRole role = rule.binding->sortRole();
            for (int i = 0; i < n; ++i) {
                const QModelIndex index = m_model->index(m_records.at(first + i).row, 0, parentIndex);
                // A value that cannot be read stays invalid, as it does in compareByRules().
                rule.binding->getValue(index, role, key.values[size_t(i)]);
            }
        }
        key.specialise();
    }
    std::vector<int> rows(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        rows[size_t(i)] = m_records.at(first + i).row;

    // The count is taken after the keys are read, so a change from here on means that a progress
    // handler caused it.
    const quint64 mutations = m_mutations;
    const auto step = [this, progress, mutations] {
        if (!progress)
            return;
        progress->step();
        if (m_mutations != mutations)
            throw SortAborted();
    };
    // Packing takes one or two keys. Without keys the general branch runs, and the row number
    // alone decides.
    bool packed = !keys.empty() && keys.size() <= 2;
    for (const KeyColumn &key : keys)
        packed = packed && key.kind == KeyColumn::Integer;
    std::vector<int> sorted;
    // The sort works on copies, so an abort leaves the record list as the handler made it. The
    // true returned then keeps sort() from starting over on the changed list.
    try {
        if (packed) {
            sorted = keys.size() == 1 ? sortPacked<1>(keys, rows, step) : sortPacked<2>(keys, rows, step);
        } else {
            // order holds positions into the key arrays; once sorted, it is translated into row
            // numbers.
            std::vector<int> order(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i)
                order[size_t(i)] = i;
            const auto compare = [&](int a, int b) {
                for (const KeyColumn &key : keys) {
                    if (const int c = key.compare(a, b))
                        return c;
                }
                return rows[size_t(a)] - rows[size_t(b)];
            };
            hoareSort(order.data(), 0, n - 1, compare, step);
            sorted.resize(size_t(n));
            for (int i = 0; i < n; ++i)
                sorted[size_t(i)] = rows[size_t(order[size_t(i)])];
        }
    } catch (const SortAborted &) {
        // A progress handler changed the records; the controller rebuilds them.
        return true;
    }
    // The records share one parent, so writing the row numbers back is enough.
    for (int i = 0; i < n; ++i)
        m_records.setRow(first + i, sorted[size_t(i)]);
    return true;
}

// Table and tree variants.

bool GridModelRecordsTable::hasMoreSiblings(int) const
{
    return false;
}

int GridModelRecordsTable::findLastRecord(int record) const
{
    // In a table a row has no descendants, so its last record is itself; -1 stands for the root
    // and gives the end of the list.
    return record < 0 ? count() - 1 : record;
}

int GridModelRecords::pinnedSection(int record) const
{
    // The sections are 1 for the rows pinned at the beginning, 2 for those at the end and 0 for
    // the rest between them.
    if (record < m_pinnedRowsRule->countAtBeginning)
        return 1;
    if (record >= count() - m_pinnedRowsRule->countAtEnd)
        return 2;
    return 0;
}

bool GridModelRecords::isDescendantRecord(int probe, int record) const
{
    const Record &target = m_records.at(record);
    const Record &start = m_records.at(probe);
    const Node *node = start.parent;
    int row = start.row;
    // The climb compares pairs of parent node and row. For row 2 under a node at top-level row 5,
    // these are that node with 2, then the root with 5. A record counts as its own descendant,
    // which the binary search in findLastRecord() starts from.
    while (node) {
        if (node == target.parent && row == target.row)
            return true;
        row = node->row;
        node = node->parent;
    }
    return false;
}

bool GridModelRecordsTree::hasMoreSiblings(int record) const
{
    if (record < 0 || record >= count())
        return false;
    const int last = findLastRecord(record);
    // The record behind the subtree is a sibling if it has the same parent node; otherwise it
    // belongs to a level further out.
    return last + 1 < count() && m_records.at(last + 1).parent == m_records.at(record).parent;
}

bool GridModelRecordsTree::expandBelow(const QModelIndex &index, int levels, bool list)
{
    if (!m_model || levels <= 0)
        return false;
    const QModelIndex index0 = index.isValid() ? index.siblingAtColumn(0) : index;
    Node *node = getNode(index0);
    // A rebuild to come lists every open node's rows, whatever the rules.
    if (node && node->expanded && !list) {
        // The nodes are opened without touching the records, so the caller has to rebuild the list
        // afterwards.
        ++m_mutations;
        openNodesBelow(node, index0, levels);
        return true;
    }
    // Rows listed in the model's order stand where they belong only while
    // nothing sorts, filters or pins them.
    if (!node || !node->expanded || m_sortRules->count() != 0 || !m_pinnedRowsRule->isEmpty()
        || !GridFilterRowTest(m_controller, m_model, index0).passesAll())
        return false;
    int first = -1;
    if (node != m_root) {
        int lo;
        first = search(index0, lo);
        // Under a closed ancestor nothing is listed, and opening it lists all.
        if (first < 0)
            return false;
    }
    ++m_mutations;
    // Opened one by one, each node's rows would go in among all listed
    // before them: the subtree is listed once instead.
    openNodesBelow(node, index0, levels);
    // first stays -1 for the root, for which this is the end of the list. With first 3 and last 7,
    // the four records 4 to 7 give way to the newly listed subtree, and record 3 stays.
    const int last = findLastRecord(first);
    QList<Node *> parents;
    QList<int> rows;
    listOpenRows(node, index0, parents, rows);
    m_records.replace(first + 1, last - first, parents, rows);
    return true;
}

int GridModelRecordsTree::findLastRecord(int record) const
{
    if (record < 0)
        return count() - 1;
    if (record >= count())
        return -1;
    // Pinned rows stand apart from the tree, so the search must not run on into another section.
    const int section = pinnedSection(record);
    int lo = record, hi = count();
    // Shown descendants follow their record without a gap, so they can be bisected. For record 4
    // of 10 with descendants 5 and 6, mid is 7, 5 and 6, and the loop ends with lo 6.
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        if (pinnedSection(mid) == section && isDescendantRecord(mid, record))
            lo = mid;
        else
            hi = mid;
    }
    return lo;
}

} // namespace Kavrin
