/*
 * Reads a Kiwi binary schema and decodes messages described by it, either into JSON or into the
 * slots of a KiwiDocument. parse must succeed first: it stores the definitions, and compile
 * derives from them the tables both decoders use. Fields are placed by rank, their position in
 * QJsonObject's key order, so objects are filled by walking them instead of searching by name. A
 * State passed down each decode carries the nesting depth and a budget of values, and going past
 * either fails the decode. Large arrays bound for JSON may be split over threads.
 */
#include "design/import/figma/KiwiSchema.h"

#include "design/import/figma/KiwiByteReader.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QVarLengthArray>

#include <QThread>

#include <algorithm>
#include <bit>
#include <thread>
#include <vector>
#include <cstring>

namespace {

// Ids and enum values up to this bound are looked up in flat tables; larger
// ones fall back to the definition's map.
constexpr quint32 DenseLimit = 4096;
// Distinct key sets of messages remembered as prototypes, over all definitions.
constexpr int PrototypeLimit = 4096;

// Arrays at least this long and this large are split over threads, at most
// one element per this many to a thread.
constexpr quint32 ParallelMinCount = 16;
constexpr quint64 ParallelMinBytes = 1 << 20;
// With 20 elements at most 20 / 8 = 2 threads take part, however many the machine offers.
constexpr quint32 ElementsPerThread = 8;
constexpr int MaxThreads = 8;

using Entry = QPair<int, QJsonValue>;

} // namespace

// Old definitions are dropped before anything is read, and new ones are built in a local list that
// is stored only when complete, so a failed parse leaves a schema without definitions.
bool KiwiSchema::parse(KiwiByteReader &reader)
{
    m_definitions.clear();
    m_compiled.clear();
    m_prototypes.clear();
    quint32 count;
    if (!reader.readVarUint(count))
        return false;
    // Every definition takes at least three bytes (name terminator, kind, field
    // count), so a count beyond the remaining bytes cannot be real.
    if (count > reader.remaining())
        return false;
    QList<KiwiDefinition> definitions(count);
    for (KiwiDefinition &definition : definitions) {
        quint8 kind;
        quint32 fieldCount;
        if (!reader.readString(definition.name) || !reader.readByte(kind) || !reader.readVarUint(fieldCount))
            return false;
        if (kind > Message)
            return false;
        definition.kind = kind;
        if (fieldCount > reader.remaining())
            return false;
        for (quint32 i = 0; i < fieldCount; ++i) {
            KiwiField field;
            quint8 array;
            if (!reader.readString(field.name) || !reader.readVarInt(field.type) || !reader.readByte(array)
                || !reader.readVarUint(field.value))
                return false;
            field.isArray = array != 0;
            // Types from 0 up are indexes into the definitions. They are checked against the full
            // count, so a field may refer to a definition that comes later, or to its own.
            if (field.type < Uint64 || field.type >= qint32(count))
                return false;
            // A repeated key replaces the earlier field. Keys above 2147483647 are stored as
            // negative numbers, and compile casts them back.
            definition.fields.insert(qint32(field.value), field);
        }
    }
    m_definitions = std::move(definitions);
    compile();
    return true;
}

// Derives flat tables from m_definitions. For enums they lead from value to name and text id; for
// structs and messages, from field to rank and interned key id. Key ids and text ids are shared
// across definitions, so one name has one id in the entire schema.
void KiwiSchema::compile()
{
    m_prototypes.clear();
    m_compiled.resize(m_definitions.size());
    m_keyNames.clear();
    // Index 0 is the empty name, to which undeclared enum values resolve in compactDefined.
    m_enumNameList = {QString()};
    QHash<QString, quint32> keyIds;
    QHash<QString, quint32> enumIds;
    for (int i = 0; i < m_definitions.size(); ++i) {
        const KiwiDefinition &definition = m_definitions.at(i);
        Compiled &compiled = m_compiled[i];
        if (definition.kind == Enum) {
            for (auto it = definition.fields.cbegin(); it != definition.fields.cend(); ++it) {
                const quint32 value = quint32(it.key());
                auto id = enumIds.constFind(it->name);
                if (id == enumIds.cend()) {
                    id = enumIds.insert(it->name, quint32(m_enumNameList.size()));
                    m_enumNameList.append(it->name);
                }
                if (value >= DenseLimit) {
                    compiled.sparseEnumIds.insert(value, *id);
                    continue;
                }
                // Values 0, 1 and 5 make tables of six entries, in which 2 to 4 keep id 0 and
                // enumPresent false.
                if (quint32(compiled.enumNames.size()) <= value) {
                    compiled.enumNames.resize(value + 1);
                    compiled.enumPresent.resize(value + 1);
                    compiled.enumIds.resize(value + 1);
                }
                compiled.enumNames[value] = it->name;
                compiled.enumPresent[value] = true;
                compiled.enumIds[value] = *id;
            }
        } else {
            // Inserting the names into a QJsonObject sorts them as Qt does and merges equal ones.
            // Fields called size and name therefore get ranks 1 and 0.
            QJsonObject all;
            for (const KiwiField &field : definition.fields)
                all.insert(field.name, QJsonValue());
            for (auto key = all.constBegin(); key != all.constEnd(); ++key) {
                compiled.rankOf.insert(key.key(), int(compiled.names.size()));
                compiled.names.append(key.key());
                auto id = keyIds.constFind(key.key());
                if (id == keyIds.cend()) {
                    id = keyIds.insert(key.key(), quint32(m_keyNames.size()));
                    m_keyNames.append(key.key());
                }
                compiled.keyIds.append(*id);
            }
            if (definition.kind == Struct) {
                compiled.structPrototype = all;
                compiled.structSlots.fill(-1, compiled.names.size());
            }
            for (auto it = definition.fields.cbegin(); it != definition.fields.cend(); ++it) {
                const Slot slot{it->name, it->type, it->isArray, true, compiled.rankOf.value(it->name)};
                if (definition.kind == Struct) {
                    // A later field of the same name wins, as it would on insertion.
                    compiled.structSlots[slot.rank] = int(compiled.ordered.size());
                    // Struct values carry no ids in the data, so the order of this list is the
                    // order in which their bytes are read.
                    compiled.ordered.append(slot);
                } else {
                    const quint32 id = quint32(it.key());
                    // Keeps one large id from setting the size of byId: id 1000000 goes to the map
                    // instead of making a million entries.
                    if (id >= DenseLimit) {
                        compiled.sparse.insert(id, slot);
                        continue;
                    }
                    if (quint32(compiled.byId.size()) <= id)
                        compiled.byId.resize(id + 1);
                    compiled.byId[id] = slot;
                }
            }
        }
    }
}

int KiwiSchema::indexOf(const QString &name) const
{
    for (int i = 0; i < m_definitions.size(); ++i) {
        if (m_definitions.at(i).name == name)
            return i;
    }
    return -1;
}

KiwiField KiwiSchema::enumField(const KiwiDefinition &definition, quint32 value) const
{
    return definition.fields.value(qint32(value));
}

QString KiwiSchema::typeName(qint32 type)
{
    switch (type) {
    case Bool: return QStringLiteral("bool");
    case Byte: return QStringLiteral("byte");
    case Int: return QStringLiteral("int");
    case Uint: return QStringLiteral("uint");
    case Float: return QStringLiteral("float");
    case String: return QStringLiteral("string");
    case Int64: return QStringLiteral("int64");
    case Uint64: return QStringLiteral("uint64");
    default: return QString();
    }
}

KiwiSchema::State KiwiSchema::initialState(const KiwiByteReader &reader) const
{
    // Every value but the objects of structs consumes input, so a budget
    // proportional to the input stops schemas whose structs expand without it.
    State state;
    state.budget = qint64(reader.remaining()) * 8 + (1 << 20);
    // The cache belongs to the schema, so shapes met in one decode stay remembered for the next.
    state.prototypes = &m_prototypes;
    return state;
}

bool KiwiSchema::decodeRoot(KiwiByteReader &reader, const QString &name, QJsonValue &value) const
{
    const int index = indexOf(name);
    if (index < 0)
        return false;
    State state = initialState(reader);
    return decodeMessageAt(reader, index, value, state);
}

// Searches by address first, which tells apart definitions of the same name; the name serves when
// the caller holds a copy.
bool KiwiSchema::decodeMessage(KiwiByteReader &reader, const KiwiDefinition &definition, QJsonValue &value) const
{
    int index = -1;
    for (int i = 0; i < m_definitions.size(); ++i) {
        if (&m_definitions.at(i) == &definition) {
            index = i;
            break;
        }
    }
    if (index < 0)
        index = indexOf(definition.name);
    if (index < 0)
        return false;
    State state = initialState(reader);
    return decodeMessageAt(reader, index, value, state);
}

bool KiwiSchema::decodeValue(KiwiByteReader &reader, qint32 type, bool isArray, QJsonValue &value) const
{
    State state = initialState(reader);
    return decodeValueAt(reader, type, isArray, value, state);
}

const KiwiSchema::Slot *KiwiSchema::findSlot(int definition, quint32 id) const
{
    const Compiled &compiled = m_compiled.at(definition);
    if (id < quint32(compiled.byId.size())) {
        const Slot &slot = compiled.byId.at(id);
        // A gap inside byId means undeclared. There is no need to try sparse, which takes only ids
        // from DenseLimit up, beyond the end of byId.
        return slot.present ? &slot : nullptr;
    }
    const auto it = compiled.sparse.constFind(id);
    return it == compiled.sparse.cend() ? nullptr : &it.value();
}

// Reads pairs of id and value until id 0 or the end of the data, keeping each value with its
// field's rank, and leaves order and duplicates to buildObject. Depth is given back only on
// success, since a failure ends the whole decode.
bool KiwiSchema::decodeMessageAt(KiwiByteReader &reader, int definition, QJsonValue &value, State &state) const
{
    if (++state.depth > m_maxDepth || --state.budget < 0)
        return false;
    QVarLengthArray<Entry, 32> entries;
    for (;;) {
        quint32 id;
        // Data that ends between fields ends the message with what was read.
        if (!reader.readVarUint(id) || id == 0)
            break;
        // An undeclared id cannot be skipped (its type is unknown).
        const Slot *slot = findSlot(definition, id);
        if (!slot)
            return false;
        QJsonValue field;
        if (!decodeValueAt(reader, slot->type, slot->isArray, field, state))
            return false;
        entries.append(Entry(slot->rank, std::move(field)));
    }
    --state.depth;
    return buildObject(definition, entries.data(), entries.size(), value, state);
}

// Copies a prototype made for the same definition and set of ranks, then fills in its values in
// sequence. The caller's entries are sorted and moved about in place.
bool KiwiSchema::buildObject(int definition, Entry *entries, qsizetype count, QJsonValue &value,
                             State &state) const
{
    PrototypeCache &prototypes = *state.prototypes;
    if (count == 0) {
        value = QJsonObject();
        return true;
    }
    // Key order; of two values under one key the later one wins.
    std::stable_sort(entries, entries + count, [](const Entry &a, const Entry &b) { return a.first < b.first; });
    // Ranks 2, 0, 2 are sorted to 0, 2, 2; the second 2 overwrites the first and unique ends at 2.
    // The sort has to be stable, or the later value could not be told from the earlier one.
    qsizetype unique = 0;
    for (qsizetype i = 0; i < count; ++i) {
        if (unique > 0 && entries[unique - 1].first == entries[i].first)
            entries[unique - 1].second = std::move(entries[i].second);
        else if (unique != i)
            entries[unique++] = std::move(entries[i]);
        else
            ++unique;
    }
    const Compiled &compiled = m_compiled.at(definition);
    // Four raw bytes for each rank, so within one definition equal signatures mean equal sets of
    // keys.
    QByteArray signature(unique * 4, Qt::Uninitialized);
    for (qsizetype i = 0; i < unique; ++i)
        std::memcpy(signature.data() + i * 4, &entries[i].first, 4);
    const auto key = qMakePair(definition, signature);
    auto prototype = prototypes.constFind(key);
    if (prototype == prototypes.cend()) {
        QJsonObject object;
        for (qsizetype i = 0; i < unique; ++i)
            object.insert(compiled.names.at(entries[i].first), QJsonValue());
        if (prototypes.size() >= PrototypeLimit) {
            // Too many shapes of messages to remember: fill this one directly.
            for (qsizetype i = 0; i < unique; ++i)
                object.insert(compiled.names.at(entries[i].first), entries[i].second);
            value = std::move(object);
            return true;
        }
        prototype = prototypes.insert(key, Prototype{object});
    }
    // The copy shares its data until begin() detaches it, so the remembered prototype keeps its
    // nulls.
    QJsonObject object = prototype->object;
    qsizetype i = 0;
    // Walking the object yields keys in rank order, which is the order of the entries, so no name
    // is looked up.
    for (auto it = object.begin(); it != object.end() && i < unique; ++it, ++i)
        it.value() = entries[i].second;
    value = std::move(object);
    return true;
}

bool KiwiSchema::decodeValueAt(KiwiByteReader &reader, qint32 type, bool isArray, QJsonValue &value,
                               State &state) const
{
    if (!isArray)
        return decodeSingle(reader, type, value, state);
    quint32 count;
    if (!reader.readVarUint(count))
        return false;
    // Elements consume input (a struct without fields aside), so the count is
    // bounded by the bytes that remain.
    if (count > reader.remaining())
        return false;
    // An array costs one level of depth and one unit of budget besides what its elements cost.
    if (++state.depth > m_maxDepth || --state.budget < 0)
        return false;
    QJsonArray array;
    if (type == Byte) {
        // The count was checked against the remaining bytes, so these reads stay inside the
        // buffer.
        const uchar *bytes = reader.data() + reader.pos();
        for (quint32 i = 0; i < count; ++i)
            array.append(int(bytes[i]));
        reader.setPos(reader.pos() + count);
        state.budget -= count;
        if (state.budget < 0)
            return false;
    } else if (count >= ParallelMinCount && reader.remaining() >= ParallelMinBytes && type >= 0
               && m_definitions.at(type).kind != Enum && m_threads != 1 && state.mayFork) {
        // Only arrays of structs or messages come here, and none from within a slice, whose State
        // has mayFork off.
        if (!decodeArrayInParallel(reader, type, count, array, state))
            return false;
    } else {
        for (quint32 i = 0; i < count; ++i) {
            QJsonValue element;
            if (!decodeSingle(reader, type, element, state))
                return false;
            array.append(element);
        }
    }
    --state.depth;
    value = std::move(array);
    return true;
}

// Charges one unit for the value, then reads a built-in type directly or goes by the kind of the
// definition that type indexes.
bool KiwiSchema::decodeSingle(KiwiByteReader &reader, qint32 type, QJsonValue &value, State &state) const
{
    if (--state.budget < 0)
        return false;
    switch (type) {
    case Bool: {
        quint8 byte;
        if (!reader.readByte(byte))
            return false;
        value = byte != 0;
        return true;
    }
    case Byte: {
        quint8 byte;
        if (!reader.readByte(byte))
            return false;
        value = int(byte);
        return true;
    }
    case Int: {
        qint32 v;
        if (!reader.readVarInt(v))
            return false;
        value = v;
        return true;
    }
    case Uint: {
        quint32 v;
        if (!reader.readVarUint(v))
            return false;
        value = qint64(v);
        return true;
    }
    case Float: {
        float v;
        if (!reader.readFloat(v))
            return false;
        value = double(v);
        return true;
    }
    case String: {
        QString v;
        if (!reader.readString(v))
            return false;
        value = std::move(v);
        return true;
    }
    case Int64: {
        qint64 v;
        if (!reader.readVarInt64(v))
            return false;
        value = v;
        return true;
    }
    case Uint64: {
        quint64 v;
        if (!reader.readVarUint64(v))
            return false;
        value = qint64(v);
        return true;
    }
    default:
        break;
    }
    if (type < 0 || type >= m_definitions.size())
        return false;
    const KiwiDefinition &definition = m_definitions.at(type);
    switch (definition.kind) {
    case Enum: {
        quint32 v;
        if (!reader.readVarUint(v))
            return false;
        const Compiled &compiled = m_compiled.at(type);
        // An undeclared number does not fail the decode; it reads as an empty name.
        if (v < quint32(compiled.enumNames.size())) {
            value = compiled.enumPresent.at(v) ? compiled.enumNames.at(v) : QString();
        } else {
            value = enumField(definition, v).name;
        }
        return true;
    }
    case Struct: {
        if (++state.depth > m_maxDepth)
            return false;
        const Compiled &compiled = m_compiled.at(type);
        QVarLengthArray<QJsonValue, 16> fields(compiled.ordered.size());
        for (qsizetype i = 0; i < compiled.ordered.size(); ++i) {
            const Slot &slot = compiled.ordered.at(i);
            if (!decodeValueAt(reader, slot.type, slot.isArray, fields[i], state))
                return false;
        }
        --state.depth;
        // The prototype has one entry for each distinct name, and structSlots tells for each rank
        // which field's value belongs there. A field whose name a later one repeats is read but
        // not stored.
        QJsonObject object = compiled.structPrototype;
        qsizetype rank = 0;
        for (auto it = object.begin(); it != object.end(); ++it, ++rank)
            it.value() = fields[compiled.structSlots.at(rank)];
        value = std::move(object);
        return true;
    }
    default:
        return decodeMessageAt(reader, type, value, state);
    }
}

// Moves past a value without making it, under the same count and depth limits as decodeValueAt but
// without a budget. Depth is passed by value, so nothing has to be undone on return.
bool KiwiSchema::skipValue(KiwiByteReader &reader, qint32 type, bool isArray, int depth) const
{
    if (!isArray)
        return skipSingle(reader, type, depth);
    quint32 count;
    if (!reader.readVarUint(count) || count > reader.remaining() || depth + 1 > m_maxDepth)
        return false;
    if (type == Byte) {
        reader.setPos(reader.pos() + count);
        return true;
    }
    for (quint32 i = 0; i < count; ++i) {
        if (!skipSingle(reader, type, depth + 1))
            return false;
    }
    return true;
}

// Must consume exactly the bytes decodeSingle would, because the positions it leaves become the
// starts of elements in decodeArrayInParallel.
bool KiwiSchema::skipSingle(KiwiByteReader &reader, qint32 type, int depth) const
{
    quint8 byte;
    quint32 u32;
    quint64 u64;
    float f;
    quint64 begin, length;
    switch (type) {
    case Bool:
    case Byte: return reader.readByte(byte);
    // Zigzag does not change the length, so signed integers are skipped as unsigned ones.
    case Int:
    case Uint: return reader.readVarUint(u32);
    case Float: return reader.readFloat(f);
    case String: return reader.skipString(begin, length);
    case Int64:
    case Uint64: return reader.readVarUint64(u64);
    default: break;
    }
    if (type < 0 || type >= m_definitions.size())
        return false;
    switch (m_definitions.at(type).kind) {
    case Enum: return reader.readVarUint(u32);
    case Struct:
        if (depth + 1 > m_maxDepth)
            return false;
        for (const Slot &slot : m_compiled.at(type).ordered) {
            if (!skipValue(reader, slot.type, slot.isArray, depth + 1))
                return false;
        }
        return true;
    default:
        if (depth + 1 > m_maxDepth)
            return false;
        for (;;) {
            quint32 id;
            if (!reader.readVarUint(id) || id == 0)
                return true;
            const Slot *slot = findSlot(type, id);
            if (!slot || !skipValue(reader, slot->type, slot->isArray, depth + 1))
                return false;
        }
    }
}

// Expects the reader at the first element, behind the count, and the array's depth already counted
// by decodeValueAt. On success the reader stands behind the last element and array holds the
// elements in input order.
bool KiwiSchema::decodeArrayInParallel(KiwiByteReader &reader, qint32 type, quint32 count, QJsonArray &array,
                                       State &state) const
{
    // A scan without values finds where each element starts; the elements are
    // then decoded in slices, each on its own thread with its own prototypes.
    const quint64 first = reader.pos();
    // Holds one more entry than there are elements, so that element i spans starts[i] to starts[i
    // + 1].
    QVector<quint64> starts;
    starts.reserve(count + 1);
    for (quint32 i = 0; i < count; ++i) {
        starts.append(reader.pos());
        if (!skipSingle(reader, type, state.depth)) {
            // Let the plain decoder meet the fault and fail the same way.
            reader.setPos(first);
            for (quint32 j = 0; j < count; ++j) {
                QJsonValue element;
                if (!decodeSingle(reader, type, element, state))
                    return false;
                array.append(element);
            }
            return true;
        }
    }
    starts.append(reader.pos());

    // Zero or less in m_threads leaves the number to Qt; either way MaxThreads caps it.
    int threads = m_threads > 0 ? m_threads : QThread::idealThreadCount();
    threads = qBound(1, threads, MaxThreads);
    threads = int(qMin<quint32>(quint32(threads), count / ElementsPerThread));
    // decodeValueAt could only compare the rest of the input with this limit; the array itself may
    // turn out much shorter.
    if (starts.last() - first < ParallelMinBytes)
        threads = 1;
    threads = qMax(threads, 1);

    struct Slice
    {
        quint32 begin = 0;
        quint32 end = 0;
        QVector<QJsonValue> values;
        bool ok = false;
    };
    QVector<Slice> slices(threads);
    // Slices of about equal bytes.
    const quint64 total = starts.last() - first;
    quint32 next = 0;
    for (int t = 0; t < threads; ++t) {
        // For 4 MiB in four slices the targets lie 1, 2, 3 and 4 MiB past first. An element
        // belongs to the first slice whose target is above its start, even if it ends beyond that
        // target.
        const quint64 target = first + total * quint64(t + 1) / quint64(threads);
        Slice &slice = slices[t];
        slice.begin = next;
        // The last slice takes whatever is left, including elements of no bytes that start right
        // at the end and so never lie below the target.
        while (next < count && (starts.at(next) < target || t == threads - 1))
            ++next;
        slice.end = next;
    }
    // Captures locals by reference, so every thread must be joined before this function returns.
    // The input bytes, the schema's tables and starts are shared between threads, which only read
    // them.
    auto work = [&](Slice &slice) {
        const quint64 begin = starts.at(slice.begin);
        const quint64 end = starts.at(slice.end);
        KiwiByteReader part(reinterpret_cast<const char *>(reader.data() + begin), qint64(end - begin));
        PrototypeCache prototypes;
        State local;
        // Starts at the array's own depth, so nesting is refused at the same level as in a
        // sequential decode.
        local.depth = state.depth;
        local.budget = qint64(end - begin) * 8 + (1 << 20);
        // Only the first slice begins at 0, because it takes at least the first element. It runs
        // on the calling thread, so no worker touches the shared cache.
        local.prototypes = slice.begin == 0 ? state.prototypes : &prototypes;
        // Arrays inside a slice are decoded where they are.
        local.mayFork = false;
        slice.values.reserve(slice.end - slice.begin);
        for (quint32 i = slice.begin; i < slice.end; ++i) {
            QJsonValue element;
            // Leaving early keeps ok false, which is how the failure reaches the calling thread.
            if (!decodeSingle(part, type, element, local))
                return;
            slice.values.append(std::move(element));
        }
        slice.ok = true;
    };
    std::vector<std::thread> workers;
    if (threads == 1) {
        // Too small to share out: decode in place, arrays inside may still fork.
        reader.setPos(first);
        for (quint32 i = 0; i < count; ++i) {
            QJsonValue element;
            if (!decodeSingle(reader, type, element, state))
                return false;
            array.append(element);
        }
        return true;
    }
    for (int t = 1; t < threads; ++t)
        workers.emplace_back(work, std::ref(slices[t]));
    work(slices[0]);
    // All are joined before any result is looked at, so a failed slice cannot make the function
    // return while others still run.
    for (std::thread &worker : workers)
        worker.join();
    for (const Slice &slice : std::as_const(slices)) {
        if (!slice.ok)
            return false;
        for (const QJsonValue &element : slice.values)
            array.append(element);
    }
    // The slices spent budgets of their own; the caller's is charged one unit for each element.
    state.budget -= count;
    reader.setPos(starts.last());
    return state.budget >= 0;
}

// The compact decode reads exactly as the one into JSON above does, check for
// check, so that a message fails at the same byte either way.
bool KiwiSchema::decodeDocument(const QByteArray &message, const QString &name, KiwiDocument &document,
                                quint64 *failedAt) const
{
    // The document is emptied first and again on failure, so a false return leaves nothing half
    // decoded. failedAt stays 0 when the decode is refused before reading.
    document.clear();
    if (failedAt)
        *failedAt = 0;
    const int index = indexOf(name);
    if (index < 0)
        return false;
    // Comes before any reading, as the offsets narrowed to quint32 in compactArray and
    // compactSingle have no check of their own.
    if (!fitsDocument(message.size()))
        return false;
    // The reader runs over the document's own buffer from offset 0, so its positions are the very
    // offsets that String and Bytes slots store.
    document.m_buffer = message;
    // Slots store ids given out by compile, so the names and texts must be handed over in the same
    // order.
    document.m_keys = m_keyNames;
    document.m_texts = m_enumNameList;
    // About one value per four bytes of a typical canvas; the guess holds
    // the slots within three times the message.
    document.m_slots.reserve(qMax<qsizetype>(message.size() / 4, 16));
    KiwiByteReader reader(document.m_buffer.constData(), document.m_buffer.size());
    State state = initialState(reader);
    // One scratch area serves the definition with the most names: 130 ranks take (130 + 63) / 64 =
    // 3 words. All messages share it, and nested ones are done with it before the outer one begins
    // to use it.
    qsizetype ranks = 0;
    for (const Compiled &compiled : m_compiled)
        ranks = qMax(ranks, compiled.names.size());
    QVector<quint64> rankBits((ranks + 63) / 64, 0);
    QVector<quint32> rankLast(ranks);
    state.rankBits = rankBits.data();
    state.rankLast = rankLast.data();
    Cell root;
    if (!compactMessage(reader, index, document, root, state)) {
        if (failedAt)
            *failedAt = reader.pos();
        document.clear();
        return false;
    }
    document.m_slots.resize(state.usedSlots);
    document.m_root = root;
    // Given back only when the guess above was far off: the copy would touch
    // as much new memory as it frees.
    if (document.m_slots.capacity() - document.m_slots.size() > document.m_slots.size() / 8)
        document.m_slots.squeeze();
    // Gives the document a new serial, so ids that a KiwiName cached for another document are not
    // used for this one.
    document.buildKeyTable();
    return true;
}

// Takes count consecutive slots behind those in use and reports the index of the first. The
// pointer returned holds only until the next call, which may move the array. Null means that
// indexes would no longer fit 32 bits.
KiwiSchema::Cell *KiwiSchema::takeSlots(KiwiDocument &document, State &state, quint64 count, quint32 &first)
{
    const quint64 end = quint64(state.usedSlots) + count;
    if (end > std::numeric_limits<quint32>::max())
        return nullptr;
    // The array is sized a stretch at a time within what is reserved, so that
    // most runs are a step of a counter and no page is touched far ahead.
    if (qsizetype(end) > document.m_slots.size()) {
        constexpr qsizetype Stretch = 1 << 16;
        const qsizetype ahead = qMin(document.m_slots.size() + Stretch, document.m_slots.capacity());
        // With 65536 slots sized and 100000 reserved, asking for one more sizes all 100000. Past
        // the reservation the array is sized to just the end needed.
        document.m_slots.resize(qMax(qsizetype(end), ahead));
    }
    first = quint32(state.usedSlots);
    state.usedSlots = qsizetype(end);
    return document.m_slots.data() + first;
}

// Fields wait in a local list until all are read, as nested values take slots meanwhile and this
// object's members must lie side by side. The runs of nested values thus come before their
// parent's.
bool KiwiSchema::compactMessage(KiwiByteReader &reader, int definition, KiwiDocument &document, Cell &value,
                                State &state) const
{
    if (++state.depth > m_maxDepth || --state.budget < 0)
        return false;
    struct Field
    {
        int rank;
        Cell cell;
    };
    QVarLengthArray<Field, 32> fields;
    for (;;) {
        quint32 id;
        if (!reader.readVarUint(id) || id == 0)
            break;
        const Slot *slot = findSlot(definition, id);
        if (!slot)
            return false;
        Field field{slot->rank, Cell()};
        if (!compactValue(reader, slot->type, slot->isArray, document, field.cell, state))
            return false;
        fields.append(field);
    }
    --state.depth;
    // Key order; of two values under one key the later one wins. Fields
    // that come in key order are stored as they are; others are placed by
    // their ranks' bits, which takes a step per field and per 64 ranks
    // spanned, where sorting took up to a step per pair of fields.
    const Compiled &compiled = m_compiled.at(definition);
    const qsizetype size = fields.size();
    bool ordered = true;
    // Strictly rising ranks also prove that no key is repeated.
    for (qsizetype i = 1; i < size && ordered; ++i)
        ordered = fields[i - 1].rank < fields[i].rank;
    // Room for every field at once; repeated keys give some back below.
    quint32 first;
    Cell *out = takeSlots(document, state, quint64(size), first);
    if (!out)
        return false;
    quint32 count = 0;
    if (ordered) {
        for (qsizetype i = 0; i < size; ++i) {
            out[i] = fields[i].cell;
            out[i].key = compiled.keyIds.at(fields[i].rank);
        }
        count = quint32(size);
    } else {
        // Ranks 5, 2, 5 set bits 2 and 5, with last[2] = 1 and last[5] = 2. Reading the bits
        // upwards stores field 1 and then field 2, so count is 2 and one of the three slots is
        // given back.
        quint64 *bits = state.rankBits;
        quint32 *last = state.rankLast;
        qsizetype low = std::numeric_limits<qsizetype>::max();
        qsizetype high = 0;
        for (qsizetype i = 0; i < size; ++i) {
            const int rank = fields[i].rank;
            bits[rank >> 6] |= quint64(1) << (rank & 63);
            last[rank] = quint32(i);
            low = qMin<qsizetype>(low, rank >> 6);
            high = qMax<qsizetype>(high, rank >> 6);
        }
        // Each word is cleared as it is read, ready for the next message.
        for (qsizetype word = low; word <= high; ++word) {
            // Clearing the lowest set bit each time brings the ranks out in rising order.
            for (quint64 set = bits[word]; set; set &= set - 1) {
                const int rank = int(word * 64 + std::countr_zero(set));
                out[count] = fields[last[rank]].cell;
                out[count++].key = compiled.keyIds.at(rank);
            }
            bits[word] = 0;
        }
    }
    // Possible only because nothing else has taken slots since this run was taken.
    state.usedSlots = qsizetype(first) + count;
    value = Cell();
    value.tag = KiwiDocument::Object;
    value.range = {first, count};
    return true;
}

// Works in the opposite order to compactMessage: the count is known in advance, so the run is
// taken first. Two structs of three plain members each give slots 0 to 1 to the array, then 2 to 4
// and 5 to 7 to the members, counted from first.
bool KiwiSchema::compactArray(KiwiByteReader &reader, qint32 type, KiwiDocument &document, Cell &value,
                              State &state) const
{
    quint32 count;
    if (!reader.readVarUint(count))
        return false;
    if (count > reader.remaining())
        return false;
    if (++state.depth > m_maxDepth || --state.budget < 0)
        return false;
    value = Cell();
    if (type == Byte) {
        value.tag = KiwiDocument::Bytes;
        // Only the place of the bytes is kept; KiwiDocument::toJson spells them out when asked.
        value.range = {quint32(reader.pos()), count};
        reader.setPos(reader.pos() + count);
        // The same charge as in decodeValueAt, so both decoders run out of budget at the same
        // point.
        state.budget -= count;
        if (state.budget < 0)
            return false;
        --state.depth;
        return true;
    }
    // The elements take a run of their own; what they contain goes after it.
    // Slots are counted in 32 bits; structs without fields could otherwise
    // outgrow that within the value budget.
    quint32 first;
    if (!takeSlots(document, state, count, first))
        return false;
    for (quint32 i = 0; i < count; ++i) {
        // Decoded into a local, for a reference into the slots would dangle once a nested run made
        // them grow.
        Cell element;
        if (!compactSingle(reader, type, document, element, state))
            return false;
        // Taken again each time: the elements' own runs may move the array.
        document.m_slots.data()[first + i] = element;
    }
    --state.depth;
    value.tag = KiwiDocument::Array;
    value.range = {first, count};
    return true;
}

// Stores a tag and payload that KiwiDocument::toJson turns into the value decodeSingle would have
// given. value must not refer into the document's slots, which nested values may move.
bool KiwiSchema::compactSingle(KiwiByteReader &reader, qint32 type, KiwiDocument &document, Cell &value,
                               State &state) const
{
    if (--state.budget < 0)
        return false;
    value = Cell();
    switch (type) {
    case Bool: {
        quint8 byte;
        if (!reader.readByte(byte))
            return false;
        value.tag = KiwiDocument::Bool;
        value.integer = byte != 0;
        return true;
    }
    case Byte: {
        quint8 byte;
        if (!reader.readByte(byte))
            return false;
        value.tag = KiwiDocument::Integer;
        value.integer = byte;
        return true;
    }
    case Int: {
        qint32 v;
        if (!reader.readVarInt(v))
            return false;
        value.tag = KiwiDocument::Integer;
        value.integer = v;
        return true;
    }
    case Uint: {
        quint32 v;
        if (!reader.readVarUint(v))
            return false;
        value.tag = KiwiDocument::Integer;
        value.integer = qint64(v);
        return true;
    }
    case Float: {
        float v;
        if (!reader.readFloat(v))
            return false;
        value.tag = KiwiDocument::Double;
        value.real = double(v);
        return true;
    }
    case String: {
        quint64 begin, length;
        if (!reader.skipString(begin, length))
            return false;
        // The bytes stay in the buffer until KiwiDocument::string decodes them; the range leaves
        // out the terminator.
        value.tag = KiwiDocument::String;
        value.range = {quint32(begin), quint32(length)};
        return true;
    }
    case Int64: {
        qint64 v;
        if (!reader.readVarInt64(v))
            return false;
        value.tag = KiwiDocument::Integer;
        value.integer = v;
        return true;
    }
    case Uint64: {
        quint64 v;
        if (!reader.readVarUint64(v))
            return false;
        value.tag = KiwiDocument::Integer;
        value.integer = qint64(v);
        return true;
    }
    default:
        return compactDefined(reader, type, document, value, state);
    }
}

// Built-in types were dealt with in compactSingle, so what arrives here must index m_definitions.
bool KiwiSchema::compactDefined(KiwiByteReader &reader, qint32 type, KiwiDocument &document, Cell &value,
                                State &state) const
{
    if (type < 0 || type >= m_definitions.size())
        return false;
    const KiwiDefinition &definition = m_definitions.at(type);
    switch (definition.kind) {
    case Enum: {
        quint32 v;
        if (!reader.readVarUint(v))
            return false;
        const Compiled &compiled = m_compiled.at(type);
        // The range's first indexes m_texts, a copy of m_enumNameList. Gaps in enumIds hold 0 and
        // unknown larger values default to 0, so an undeclared number reads as the empty name.
        value.tag = KiwiDocument::Text;
        value.range = {v < quint32(compiled.enumIds.size()) ? compiled.enumIds.at(v)
                                                             : compiled.sparseEnumIds.value(v, 0),
                       0};
        return true;
    }
    case Struct: {
        if (++state.depth > m_maxDepth)
            return false;
        const Compiled &compiled = m_compiled.at(type);
        // Indexed by position in the data, not by rank. The members' run is taken after all fields
        // are read, as in compactMessage.
        QVarLengthArray<Cell, 16> fields(compiled.ordered.size());
        for (qsizetype i = 0; i < compiled.ordered.size(); ++i) {
            const Slot &slot = compiled.ordered.at(i);
            if (!compactValue(reader, slot.type, slot.isArray, document, fields[i], state))
                return false;
        }
        --state.depth;
        const quint32 count = quint32(compiled.structSlots.size());
        quint32 first;
        Cell *out = takeSlots(document, state, count, first);
        if (!out)
            return false;
        for (quint32 rank = 0; rank < count; ++rank) {
            // The same rank picks the field and its key, which keeps members in the key order that
            // KiwiDocument::objectOf relies on.
            Cell cell = fields[compiled.structSlots.at(rank)];
            cell.key = compiled.keyIds.at(rank);
            out[rank] = cell;
        }
        value.tag = KiwiDocument::Object;
        value.range = {first, count};
        return true;
    }
    default:
        return compactMessage(reader, type, document, value, state);
    }
}
