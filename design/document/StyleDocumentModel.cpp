/*
 * Turns a document's object tree into rows for Qt views and passes the document's notifications on
 * as Qt's begin and end calls. Indexes carry the object's address; counts are read from the
 * document when asked for, with corrections while views and document briefly disagree. A
 * notification passes deferWhileBusy first, then mapParent finds the object it concerns. The
 * about-to call of an insertion, removal or move pushes one entry on m_pending and its end call
 * pops it, so the pairs must nest. Changes that arrive inside another are answered by one reset in
 * finishPending.
 */
#include "design/document/StyleDocumentModel.h"

#include "design/document/IStyleDocument.h"
#include "design/document/StyleCommandText.h"
#include "design/document/StyleDragData.h"
#include "design/model/IStyleObjectTree.h"
#include "design/model/StyleComponent.h"
#include "design/model/StyleComponentMeta.h"
#include "design/model/StyleComponentState.h"
#include "design/model/StyleObjectMeta.h"
#include "design/model/StyleShape.h"

#include <QColor>
#include <algorithm>
#include <QCoreApplication>
#include <QMimeData>
#include <QSet>

namespace {

constexpr int columns = 3;

enum : int { ChangeName = 1, ChangeVisible = 2 };

StyleComponent *componentOfState(StyleObject *object)
{
    return object && object->kind() == StyleObjectKind::ComponentState ? StyleComponent::cast(object->parent())
                                                                      : nullptr;
}

// False for objects that are not states and for a state without a component above it, so mapParent
// can ask it of each object on the way up.
bool isInactiveState(StyleObject *object)
{
    StyleComponent *component = componentOfState(object);
    return component && component->activeState() != object;
}

// Each run of line breaks (and the spaces around them) as one space.
QString singleLine(const QString &text)
{
    const auto isBreak = [](QChar c) {
        return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator || c == QChar(0x0b) || c == QChar(0x0c) || c == QChar(0x85);
    };
    // Text without breaks is returned untouched, so its leading, trailing and double spaces stay.
    if (std::none_of(text.begin(), text.end(), isBreak))
        return text;
    QString line;
    line.reserve(text.size());
    bool pending = false;
    for (QChar c : text) {
        // Blanks before a break are cut here and those after it are skipped below; the joining
        // space is written when the next visible character comes. "Top \r\n  line\n" becomes "Top
        // line", and breaks at either end leave no space.
        if (isBreak(c)) {
            while (line.endsWith(QLatin1Char(' ')) || line.endsWith(QLatin1Char('\t')))
                line.chop(1);
            pending = true;
            continue;
        }
        if (pending && (c == QLatin1Char(' ') || c == QLatin1Char('\t')))
            continue;
        if (pending && !line.isEmpty())
            line += QLatin1Char(' ');
        pending = false;
        line += c;
    }
    return line;
}

} // namespace

StyleDocumentModel::StyleDocumentModel(IStyleDocument *document, StyleObjectRef root, QObject *parent)
    : StyleDocumentModel(document, root, false, parent)
{
}

// The root is held as a plain pointer, so the model does not keep it alive.
StyleDocumentModel::StyleDocumentModel(IStyleDocument *document, StyleObjectRef root, bool componentsMode,
                                       QObject *parent)
    : StyleDocumentAbstactModel(document, parent), m_root(root.data()), m_componentsMode(componentsMode)
{
}

StyleDocumentModel::~StyleDocumentModel() = default;

// Structure -----------------------------------------------------------------------

bool StyleDocumentModel::indexOfObject(StyleObject *object, QModelIndex &index) const
{
    index = QModelIndex();
    if (!object || !m_root)
        return false;
    if (object == m_root)
        return true;
    // Walking up to the root proves that the object belongs to this tree. The root itself was
    // answered above with true and an invalid index, so callers need the return value to tell it
    // from a foreign object.
    for (StyleObject *up = object->parent(); up; up = up->parent()) {
        if (up == m_root) {
            index = createIndex(viewRow(object), 0, object);
            return true;
        }
    }
    return false;
}

StyleObject *StyleDocumentModel::objectOf(const QModelIndex &index) const
{
    if (!index.isValid())
        return m_root;
    if (index.model() != this)
        return nullptr;
    return static_cast<StyleObject *>(index.internalPointer());
}

StyleObject *StyleDocumentModel::rowsObject(StyleObject *object) const
{
    // In tree mode states are skipped as a level: a component answers with its active state, whose
    // children then appear directly under the component.
    if (!m_componentsMode) {
        if (StyleComponent *component = StyleComponent::cast(object))
            return component->activeState();
    }
    return object;
}

int StyleDocumentModel::rowOf(StyleObject *object) const
{
    StyleObject *up = m_document ? m_document->parent(StyleObjectRef(object)).data() : nullptr;
    if (!up)
        return -1;
    // A cached row is used only while the parent still has the object
    // there; otherwise the parent's rows are read afresh in one pass.
    const auto it = m_rows.constFind(object);
    if (it != m_rows.cend() && m_document->childAt(StyleObjectRef(up), it.value()).data() == object)
        return it.value();
    // The pass notes the row of each sibling, not just the one asked for, so later questions about
    // them can be answered from the cache.
    const int count = m_document->childCount(StyleObjectRef(up));
    int found = -1;
    for (int i = 0; i < count; ++i) {
        StyleObject *child = m_document->childAt(StyleObjectRef(up), i).data();
        m_rows.insert(child, i);
        if (child == object)
            found = i;
    }
    return found;
}

// Converts a document row to a view row during a late insertion. With 3 objects inserted at row 2,
// the object now at document row 6 is still row 3 for views; the new objects at 2 to 4 are not
// shifted.
int StyleDocumentModel::viewRow(StyleObject *object) const
{
    const int row = rowOf(object);
    if (m_lateParent && object->parent() == m_lateParent && row >= m_lateFirst + m_lateCount)
        return row - m_lateCount;
    return row;
}

// The reverse of viewRow for a row asked by a view: with 3 objects inserted at row 2, view row 3
// is read from document row 6, while row 1 stays 1.
int StyleDocumentModel::liveChildRow(StyleObject *rows, int row) const
{
    if (rows == m_lateParent && row >= m_lateFirst)
        return row + m_lateCount;
    return row;
}

int StyleDocumentModel::rowCount(const QModelIndex &parent) const
{
    // As usual in Qt's tree models, children hang below column 0 alone; the other columns have
    // none.
    if (!m_document || (parent.isValid() && (parent.model() != this || parent.column() != 0)))
        return 0;
    StyleObject *object = objectOf(parent);
    if (!object)
        return 0;
    StyleObject *rows = rowsObject(object);
    int count = rows ? m_document->childCount(StyleObjectRef(rows)) : 0;
    // The late parent is the object that holds the children, so in tree mode it is compared with
    // the active state and not with the component.
    if (rows && rows == m_lateParent)
        count -= m_lateCount;
    // Overrides are keyed by the object shown as the parent row, which in tree mode is the
    // component and not its state.
    const auto override = m_countOverrides.find(object);
    if (override != m_countOverrides.end()) {
        // Views and document agree again: the override has done its work.
        if (override.value() == count)
            m_countOverrides.erase(override);
        else
            return std::max(0, override.value());
    }
    return count;
}

int StyleDocumentModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid() && parent.model() != this)
        return 0;
    return columns;
}

QModelIndex StyleDocumentModel::index(int row, int column, const QModelIndex &parent) const
{
    if (row < 0 || column < 0 || column >= columns)
        return QModelIndex();
    if (parent.isValid() && (parent.model() != this || parent.column() != 0))
        return QModelIndex();
    // The bound is the count views were told, so rows hidden by a late insertion or an override
    // cannot be reached through an index.
    if (row >= rowCount(parent))
        return QModelIndex();
    StyleObject *rows = rowsObject(objectOf(parent));
    if (!rows)
        return QModelIndex();
    const int live = liveChildRow(rows, row);
    StyleObject *child = m_document->childAt(StyleObjectRef(rows), live).data();
    if (!child)
        return QModelIndex();
    // The document row is stored, not the view row, because rowOf checks the entry against the
    // document.
    m_rows.insert(child, live);
    // parent() has no other way to place a child that does not yet name its parent.
    if (!child->parent())
        m_parentHints.insert(child, rows);
    return createIndex(row, column, child);
}

QModelIndex StyleDocumentModel::parent(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this || !m_document)
        return QModelIndex();
    StyleObject *object = objectOf(index);
    if (!object || object == m_root)
        return QModelIndex();
    StyleObject *up = m_document->parent(StyleObjectRef(object)).data();
    if (!up) {
        // A container may list a child a moment before the child points
        // back at it (a component's first state); the parent this model
        // found the child under is used when it still lists the child.
        const auto hint = m_parentHints.constFind(object);
        const auto row = m_rows.constFind(object);
        if (hint != m_parentHints.cend() && row != m_rows.cend()
            && m_document->childAt(StyleObjectRef(hint.value()), row.value()).data() == object)
            up = hint.value();
    }
    if (!up || up == m_root)
        return QModelIndex();
    // A state is not a row in tree mode, so the parent row of its children is the component one
    // level further up.
    if (!m_componentsMode && up->kind() == StyleObjectKind::ComponentState) {
        up = up->parent();
        if (!up || up == m_root)
            return QModelIndex();
    }
    return createIndex(viewRow(up), 0, up);
}

bool StyleDocumentModel::hasChildren(const QModelIndex &parent) const
{
    if (parent.isValid() && parent.model() != this)
        return false;
    return rowCount(parent) >= 1 && columnCount(parent) >= 1;
}

// The result is invalid both for the root and for an object outside the tree; the notification
// code calls it with objects that mapParent has already placed.
QModelIndex StyleDocumentModel::indexFor(StyleObject *object) const
{
    QModelIndex index;
    indexOfObject(object, index);
    return index;
}

bool StyleDocumentModel::isLive(const QModelIndex &index) const
{
    // The range test follows the index's object to its parent, so the object must still exist.
    // Pointers out of drag data are matched by draggedObjects instead.
    if (!index.isValid() || index.model() != this || index.column() >= columns)
        return false;
    return index.row() < rowCount(parent(index));
}

// Data ----------------------------------------------------------------------------

QString StyleDocumentModel::toolTip(StyleObject *object) const
{
    QString text = objectUuid(object).toString(QUuid::WithBraces);
    // The second line needs both an inherited object and a component above it; otherwise the text
    // is the object's own uuid alone.
    if (isInheritedObject(object)) {
        if (StyleComponentMeta *component = parentComponent(object)) {
            text += QLatin1Char('\n') + QLatin1String("Inherited: ")
                + component->inherited(objectUuid(object)).toString(QUuid::WithBraces);
        }
    }
    return text;
}

QVariant StyleDocumentModel::data(const QModelIndex &index, int role) const
{
    // Past this test the index names a row within the current counts, so the object can be used
    // without a null test below.
    if (!isLive(index))
        return QVariant();
    StyleObject *object = objectOf(index);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        switch (index.column()) {
        case 0:
            // States are rows in components mode. One without a name shows this word, and because
            // both roles share the case, its editor opens with the word too.
            if (object->kind() == StyleObjectKind::ComponentState && object->name().isEmpty())
                return QCoreApplication::translate("StyleDocumentModel", "Default");
            // A row holds one line: a name with line breaks (a text's
            // content taken as its name, an import) is shown on one, and
            // edited as it is.
            return role == Qt::DisplayRole ? singleLine(object->name()) : object->name();
        case 1:
            return objectKindName(object);
        // isLive has limited the column to 2 by now. The value is the opposite of visibility, and
        // objects that are not shapes count as not hidden.
        default: {
            const StyleShape *shape = object->isShape() ? StyleShape::cast(object) : nullptr;
            return QVariant(shape != nullptr && !shape->isVisible());
        }
        }
    case Qt::ToolTipRole: {
        QString text = toolTip(object);
        if (StyleComponentMeta *component = StyleComponentMeta::cast(object)) {
            // The active state is mentioned only when the outermost component is not a Master.
            StyleComponentMeta *outer = outermostComponent(object, nullptr);
            if (outer && outer->role() != StyleComponentMeta::Master) {
                if (StyleObject *state = component->activeState())
                    text += QLatin1Char('\n') + QLatin1String("Active State: ") + toolTip(state);
            }
        }
        return text;
    }
    case Qt::ForegroundRole:
        if (isInheritedObject(object))
            return QColor(Qt::red).lighter(150);
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant StyleDocumentModel::headerData(int section, Qt::Orientation, int) const
{
    switch (section) {
    case 0:
        return QStringLiteral("Name");
    case 1:
        return QStringLiteral("Type");
    case 2:
        return QStringLiteral("Hide");
    default:
        return QVariant();
    }
}

Qt::ItemFlags StyleDocumentModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // No drop flag is set, in line with canDropMimeData and dropMimeData, which refuse everything
    // in this class.
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsDragEnabled;
    if (index.column() != 1)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool StyleDocumentModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !isLive(index))
        return false;
    StyleObject *object = objectOf(index);
    const StyleObjectRef ref(object);
    switch (index.column()) {
    case 0:
        // The name is read before setName runs, so the command is labelled with the old one. Begin
        // and end must stay paired around the change.
        m_document->beginCommand(ChangeName, object->name());
        m_document->setName(ref, value.toString());
        m_document->endCommand(false);
        return true;
    case 2:
        m_document->beginCommand(ChangeVisible, object->name());
        // The column says hidden while the document stores visible, so a value of true becomes
        // setVisible(false), the reverse of what data() does.
        m_document->setVisible(ref, !value.toBool());
        m_document->endCommand(false);
        return true;
    default:
        return true;
    }
}

// Drag and drop -------------------------------------------------------------------

QMimeData *StyleDocumentModel::mimeData(const QModelIndexList &indexes) const
{
    // Qt's own version returns null for an empty index list, hence the fresh object: the source id
    // below always has something to be written to.
    QMimeData *data = QAbstractItemModel::mimeData(indexes);
    if (!data)
        data = new QMimeData;
    // The grid adds the index list; the uuids let a drop check every
    // pointer in it against live objects.
    QList<QUuid> uuids;
    // A selected row can come as one index per column, all with the same object; its three cells
    // yield one uuid.
    QSet<StyleObject *> seen;
    for (const QModelIndex &index : indexes) {
        StyleObject *object = isLive(index) ? objectOf(index) : nullptr;
        if (object && !seen.contains(object)) {
            seen.insert(object);
            uuids.append(objectUuid(object));
        }
    }
    // The source id lets ownDraggedRows recognise this model's drags when they come back.
    setStyleDragSource(data, dragSourceId(), uuids);
    return data;
}

bool StyleDocumentModel::draggedObjects(const QMimeData *data, QList<StyleObject *> &objects) const
{
    objects.clear();
    QList<QModelIndex> rows;
    QList<QUuid> uuids;
    if (!m_document || !ownDraggedRows(data, rows, &uuids))
        return false;
    // Each uuid is looked up among the document's objects and kept if the object found lies below
    // the root. The root itself is left out, as it has no row to drag.
    IStyleObjectTree *tree = m_document->objectTree();
    QSet<quintptr> live;
    for (const QUuid &uuid : uuids) {
        StyleObject *object = (tree && !uuid.isNull()) ? tree->find(uuid).data() : nullptr;
        QModelIndex unused;
        if (object && object != m_root && indexOfObject(object, unused))
            live.insert(quintptr(object));
    }
    // Only identifiers equal to a live object's address are ever used as
    // pointers; anything else refuses the whole drop.
    for (const QModelIndex &row : rows) {
        // The id is compared as a number before it is used as a pointer. On refusal objects may
        // already hold earlier rows, so callers must go by the return value.
        if (!live.contains(row.internalId()))
            return false;
        objects.append(static_cast<StyleObject *>(row.internalPointer()));
    }
    return true;
}

bool StyleDocumentModel::canDropMimeData(const QMimeData *, Qt::DropAction, int, int, const QModelIndex &) const
{
    return false;
}

bool StyleDocumentModel::dropMimeData(const QMimeData *, Qt::DropAction, int, int, const QModelIndex &)
{
    return false;
}

// Notifications -------------------------------------------------------------------

StyleObject *StyleDocumentModel::mapParent(StyleObject *parent) const
{
    if (!parent || !m_root)
        return nullptr;
    if (!m_componentsMode) {
        // The direct children of a component are its states, which are not rows in tree mode, so
        // changes to that list do not concern views.
        if (parent->kind() == StyleObjectKind::Component)
            return nullptr;
        // The walk starts at parent itself and goes to the top: an inactive state at any height
        // hides everything below it, even where the nearer states are active.
        for (StyleObject *up = parent; up; up = up->parent()) {
            if (isInactiveState(up))
                return nullptr;
        }
        // The rows of an active state are shown under its component, so the component is the
        // object views know.
        if (parent->kind() == StyleObjectKind::ComponentState)
            parent = parent->parent();
    }
    // Objects outside the root's tree are dropped here; the root passes, although its index is
    // invalid.
    QModelIndex unused;
    return indexOfObject(parent, unused) ? parent : nullptr;
}

// When this returns true the caller tells views nothing. An about-to call must still push an empty
// entry, or its end call would pop the entry of the outer change. Empty entries do not count as
// busy, because views were told nothing about them.
bool StyleDocumentModel::deferWhileBusy()
{
    // Views cannot take a change announced inside another one (component
    // synchronisation mirrors a change while the document reports it): the
    // model is read afresh once the outer change is over.
    if (m_pending.isEmpty() || std::all_of(m_pending.cbegin(), m_pending.cend(),
                                           [](const PendingCall &call) { return call.kind == Pending::None; }))
        return false;
    m_resetNeeded = true;
    return true;
}

void StyleDocumentModel::finishPending()
{
    const bool idle = std::all_of(m_pending.cbegin(), m_pending.cend(),
                                  [](const PendingCall &call) { return call.kind == Pending::None; });
    // While an outer change is still open the flag stays set, and the end call that closes it
    // comes here again.
    if (!idle || !m_resetNeeded)
        return;
    m_resetNeeded = false;
    // The caches are emptied between begin and end, since views start asking for rows as soon as
    // the reset ends. Dropping the overrides makes the counts those of the document again.
    beginResetModel();
    m_rows.clear();
    m_parentHints.clear();
    m_countOverrides.clear();
    endResetModel();
}

void StyleDocumentModel::objectsInserted(StyleObject *parent, int first, int count)
{
    if (deferWhileBusy())
        return;
    StyleObject *target = mapParent(parent);
    if (!target || count <= 0)
        return;
    // The rows are in already: while views hear that they are about to
    // come, they see the list as it was.
    m_lateParent = parent;
    // The late fields must be set before beginInsertRows, as views may read counts and rows from
    // within it. With 5 children of which 2 are new, rowCount then answers 3.
    m_lateFirst = first;
    m_lateCount = count;
    beginInsertRows(indexFor(target), first, first + count - 1);
    // Cleared before endInsertRows, whose listeners expect to find the new rows. Begin and end
    // both happen in this call, so nothing is pushed on m_pending.
    m_lateParent = nullptr;
    m_lateCount = 0;
    endInsertRows();
}

// The document announces insertions ahead only to hand back the rows of a
// component whose shown state was reset (state switch, restore); the rows
// were announced as removed just before, or the old state had none.
void StyleDocumentModel::objectsAboutToBeInserted(StyleObject *parent, int first, int count)
{
    if (deferWhileBusy()) {
        m_pending.append(PendingCall());
        return;
    }
    // In components mode objectsRemoved has brought the rows back itself, so announcing them here
    // would count them twice.
    StyleObject *target = m_componentsMode ? nullptr : mapParent(parent);
    if (!target || count <= 0) {
        m_pending.append(PendingCall());
        return;
    }
    // The children are already counted by the document: with 3 children and 3 announced, views are
    // held at 0. An override left by objectsRemoved is kept, because it is the count views were
    // last told.
    if (!m_countOverrides.contains(target))
        m_countOverrides.insert(target, m_document->childCount(StyleObjectRef(parent)) - count);
    // Pushed before beginInsertRows, so a change set off by a listener of that signal finds the
    // model busy and is deferred.
    m_pending.append(PendingCall{Pending::Insert, parent, target, first, count, 0});
    beginInsertRows(indexFor(target), first, first + count - 1);
}

void StyleDocumentModel::objectsInsertFinished(StyleObject *, int, int)
{
    // An end call without an open entry is treated as an empty one, so no end signal is sent that
    // had no begin.
    const PendingCall call = m_pending.isEmpty() ? PendingCall() : m_pending.takeLast();
    if (call.kind == Pending::Insert) {
        // The override goes first, so that views asking during endInsertRows get the full count.
        m_countOverrides.remove(call.target);
        endInsertRows();
    }
    finishPending();
}

void StyleDocumentModel::objectsAboutToBeRemoved(StyleObject *parent, int first, int count)
{
    if (deferWhileBusy()) {
        m_pending.append(PendingCall());
        return;
    }
    StyleObject *target = mapParent(parent);
    if (!target || count <= 0) {
        m_pending.append(PendingCall());
        return;
    }
    // Taken while the children are still there; objectsRemoved compares it with the count
    // afterwards to tell a removal from a reset.
    const int live = m_document->childCount(StyleObjectRef(parent));
    // Cached rows are keyed by address, so entries of leaving objects are dropped while they can
    // still be listed. The second bound keeps the loop inside the list when the announced range
    // runs past its end.
    for (int i = first; i < first + count && i < live; ++i)
        m_rows.remove(m_document->childAt(StyleObjectRef(parent), i).data());
    // Hints only bridge a moment of construction; none may outlive an
    // object that goes.
    m_parentHints.clear();
    m_pending.append(PendingCall{Pending::Remove, parent, target, first, count, live});
    beginRemoveRows(indexFor(target), first, first + count - 1);
}

void StyleDocumentModel::objectsRemoved(StyleObject *, int, int)
{
    const PendingCall call = m_pending.isEmpty() ? PendingCall() : m_pending.takeLast();
    // Nothing was begun for this entry, but its end may be the moment a deferred reset can run.
    if (call.kind != Pending::Remove) {
        finishPending();
        return;
    }
    // With 4 children and 2 announced, a count of 2 now means they are gone, while a count still
    // at 4 means the rows were merely reset.
    if (m_document->childCount(StyleObjectRef(call.parent)) != call.liveBefore) {
        // A real removal: no reset is under way, and the objects counted
        // for one may be gone.
        m_countOverrides.clear();
        endRemoveRows();
        finishPending();
        return;
    }
    // Nothing left: the rows of a component's shown state were reset. Views
    // see them gone until the document hands them back.
    m_countOverrides.insert(call.target, call.liveBefore - call.count);
    // The override must be in place by now: the document still counts the children, and views
    // would otherwise find rows they have just been told are gone.
    endRemoveRows();
    if (m_componentsMode) {
        // Here states are rows of their own and keep their children: the
        // rows come straight back.
        beginInsertRows(indexFor(call.target), call.first, call.first + call.count - 1);
        // Removed between the two calls, so views see the reduced count when the insertion is
        // announced and the full one when it ends.
        m_countOverrides.remove(call.target);
        endInsertRows();
    }
    finishPending();
}

void StyleDocumentModel::objectsAboutToBeMoved(StyleObject *parent, int first, int count, StyleObject *newParent,
                                               int newIndex)
{
    if (deferWhileBusy()) {
        m_pending.append(PendingCall());
        return;
    }
    // Either side may map to null, for example inside an inactive state or outside the root. What
    // views are told depends on which sides they can see.
    StyleObject *source = mapParent(parent);
    StyleObject *target = mapParent(newParent);
    if (count <= 0 || (!source && !target)) {
        m_pending.append(PendingCall());
        return;
    }
    if (target) {
        const int size = m_document->childCount(StyleObjectRef(newParent));
        // A position outside the list is read as the end, because Qt needs a real row there.
        if (newIndex < 0 || newIndex > size)
            newIndex = size;
    }
    if (source && target) {
        // Qt refuses a move that changes nothing, such as row 2 to position 2 or 3 of the same
        // parent. endMoveRows must not follow then, so the entry is pushed as None.
        const bool moving = beginMoveRows(indexFor(source), first, first + count - 1, indexFor(target), newIndex);
        m_pending.append(PendingCall{moving ? Pending::Move : Pending::None, parent, target, first, count, 0});
    } else if (source) {
        // The destination is not shown, so for views the rows simply disappear.
        beginRemoveRows(indexFor(source), first, first + count - 1);
        m_pending.append(PendingCall{Pending::MoveOut, parent, source, first, count, 0});
    } else {
        // The source is not shown, so for views the rows are new, and the range is that of the new
        // parent.
        beginInsertRows(indexFor(target), newIndex, newIndex + count - 1);
        m_pending.append(PendingCall{Pending::MoveIn, newParent, target, newIndex, count, 0});
    }
}

void StyleDocumentModel::objectsMoved(StyleObject *, int, int, StyleObject *, int)
{
    const PendingCall call = m_pending.isEmpty() ? PendingCall() : m_pending.takeLast();
    // The entry alone decides which end call is due; the arguments are ignored, as the mapping may
    // give another answer once the objects have moved.
    switch (call.kind) {
    case Pending::Move:
        endMoveRows();
        break;
    case Pending::MoveOut:
        endRemoveRows();
        break;
    case Pending::MoveIn:
        endInsertRows();
        break;
    default:
        break;
    }
    finishPending();
}

void StyleDocumentModel::objectsChanged(StyleObject *parent, int first, int count)
{
    if (deferWhileBusy())
        return;
    StyleObject *target = mapParent(parent);
    if (!target)
        return;
    const QModelIndex up = indexFor(target);
    // Each row is reported from its first to its last column, and the empty role list tells views
    // that every role may have changed. index() gives an invalid index for rows beyond the current
    // count, which are skipped.
    for (int r = first; r < first + count; ++r) {
        const QModelIndex left = index(r, 0, up);
        const QModelIndex right = index(r, columnCount(up) - 1, up);
        if (left.isValid() && right.isValid())
            emit dataChanged(left, right, {});
    }
}
