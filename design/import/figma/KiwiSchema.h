#pragma once

#include "design/import/figma/KiwiDocument.h"

#include <QJsonValue>
#include <QList>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QPair>
#include <QString>
#include <QVector>

#include <limits>

class KiwiByteReader;

// One field of a Kiwi definition; in an enum, one named value.
struct KiwiField
{
    QString name;
    qint32 type = 0;
    bool isArray = false;
    quint32 value = 0;
};

struct KiwiDefinition
{
    QString name;
    quint8 kind = 0;
    QMap<qint32, KiwiField> fields;
};

// A Kiwi schema read from its binary form, and the schema-driven decoder that
// turns a message encoded with it into JSON. The decoder knows nothing about
// the documents it reads: keys are the schema's field names.
class KiwiSchema
{
public:
    enum Kind : quint8 { Enum = 0, Struct = 1, Message = 2 };
    enum TypeCode : qint32 {
        Bool = -1,
        Byte = -2,
        Int = -3,
        Uint = -4,
        Float = -5,
        String = -6,
        Int64 = -7,
        Uint64 = -8,
    };

    // Nesting of messages, structs and arrays beyond this fails the decode.
    static constexpr int DefaultMaxDepth = 256;

    bool parse(KiwiByteReader &reader);
    bool decodeRoot(KiwiByteReader &reader, const QString &name, QJsonValue &value) const;
    bool decodeMessage(KiwiByteReader &reader, const KiwiDefinition &definition, QJsonValue &value) const;
    bool decodeValue(KiwiByteReader &reader, qint32 type, bool isArray, QJsonValue &value) const;
    // The same decode into the compact form, which keeps message (the whole
    // decompressed buffer) for its strings and byte arrays. On failure,
    // failedAt tells where the reading stopped.
    bool decodeDocument(const QByteArray &message, const QString &name, KiwiDocument &document,
                        quint64 *failedAt = nullptr) const;
    // Whether a message of size bytes fits the compact form: its offsets and
    // this schema's field names must fit the slots.
    bool fitsDocument(qint64 size) const
    {
        return size >= 0 && quint64(size) <= std::numeric_limits<quint32>::max()
            && m_keyNames.size() < KiwiDocument::MaxKeys;
    }
    KiwiField enumField(const KiwiDefinition &definition, quint32 value) const;

    const QList<KiwiDefinition> &definitions() const { return m_definitions; }
    int indexOf(const QString &name) const;
    void setMaxDepth(int depth) { m_maxDepth = depth; }
    // Threads that decode the elements of a long array of messages or structs
    // side by side: 0 picks from the machine, 1 decodes on the calling thread.
    void setThreadCount(int threads) { m_threads = threads; }
    int maxDepth() const { return m_maxDepth; }

    static QString typeName(qint32 type);

private:
    struct Slot
    {
        QString name;
        qint32 type = 0;
        bool isArray = false;
        bool present = false;
        int rank = -1; // place of the name among the definition's keys in object order
    };
    // An object with a given set of keys and null values: copying it and
    // filling the values in key order allocates once, where inserting key by
    // key grows the object again and again.
    struct Prototype
    {
        QJsonObject object;
    };
    // Decoding tables derived from the definitions once after parsing.
    struct Compiled
    {
        QVector<Slot> byId;           // message fields by id (dense ids)
        QHash<quint32, Slot> sparse;  // message fields with larger ids
        QVector<Slot> ordered;        // struct fields in ascending value order
        QVector<QString> enumNames;   // enum names by value (dense values only)
        QVector<bool> enumPresent;
        QVector<QString> names;       // distinct field names by rank
        QHash<QString, int> rankOf;
        QJsonObject structPrototype;  // every field of a struct
        QVector<int> structSlots;     // for each rank, the struct field that fills it
        QVector<quint32> keyIds;      // interned name of each rank
        QVector<quint32> enumIds;     // interned enum names by value (dense values only)
        QHash<quint32, quint32> sparseEnumIds;
    };
    using Cell = KiwiDocument::Slot;
    using PrototypeCache = QHash<QPair<int, QByteArray>, Prototype>;
    struct State
    {
        int depth = 0;
        qint64 budget = 0;
        PrototypeCache *prototypes = nullptr;
        bool mayFork = true;
        // For putting a compact message's fields in key order: a bit per
        // rank, all clear between messages, and the last field of each rank.
        quint64 *rankBits = nullptr;
        quint32 *rankLast = nullptr;
        // Slots of a compact document in use; the array is sized ahead of them.
        qsizetype usedSlots = 0;
    };

    void compile();
    const Slot *findSlot(int definition, quint32 id) const;
    bool decodeMessageAt(KiwiByteReader &reader, int definition, QJsonValue &value, State &state) const;
    bool decodeValueAt(KiwiByteReader &reader, qint32 type, bool isArray, QJsonValue &value,
                       State &state) const;
    bool decodeSingle(KiwiByteReader &reader, qint32 type, QJsonValue &value, State &state) const;
    bool decodeArrayInParallel(KiwiByteReader &reader, qint32 type, quint32 count, QJsonArray &array,
                               State &state) const;
    bool skipSingle(KiwiByteReader &reader, qint32 type, int depth) const;
    bool skipValue(KiwiByteReader &reader, qint32 type, bool isArray, int depth) const;
    State initialState(const KiwiByteReader &reader) const;
    bool compactMessage(KiwiByteReader &reader, int definition, KiwiDocument &document, Cell &value,
                        State &state) const;
    // A run of count slots at the end of those in use, for the caller to
    // fill; null past what the ranges hold.
    static Cell *takeSlots(KiwiDocument &document, State &state, quint64 count, quint32 &first);
    bool compactValue(KiwiByteReader &reader, qint32 type, bool isArray, KiwiDocument &document, Cell &value,
                      State &state) const
    {
        return isArray ? compactArray(reader, type, document, value, state)
                       : compactSingle(reader, type, document, value, state);
    }
    Q_NEVER_INLINE bool compactArray(KiwiByteReader &reader, qint32 type, KiwiDocument &document, Cell &value,
                                     State &state) const;
    bool compactSingle(KiwiByteReader &reader, qint32 type, KiwiDocument &document, Cell &value,
                       State &state) const;
    // Values of enums, structs and messages: apart from the primitives, whose
    // path stays short.
    Q_NEVER_INLINE bool compactDefined(KiwiByteReader &reader, qint32 type, KiwiDocument &document, Cell &value,
                                       State &state) const;

    QList<KiwiDefinition> m_definitions;
    bool buildObject(int definition, QPair<int, QJsonValue> *entries, qsizetype count, QJsonValue &value,
                     State &state) const;

    QVector<Compiled> m_compiled;
    QVector<QString> m_keyNames;      // field names, interned over all definitions
    QVector<QString> m_enumNameList;  // enum names, interned; the first is the empty name
    // Prototypes of message objects by definition and key set; bounded.
    mutable PrototypeCache m_prototypes;
    int m_threads = 0;
    int m_maxDepth = DefaultMaxDepth;
};
