#include "design/import/figma/KiwiDocument.h"

#include <QVarLengthArray>

namespace {

constexpr qsizetype PrototypeLimit = 4096;

} // namespace

void KiwiDocument::clear()
{
    m_buffer = QByteArray();
    m_slots = QVector<Slot>();
    m_keys = QVector<QString>();
    m_enumNames = QVector<QString>();
    m_root = Slot();
    m_prototypes = QHash<quint64, QVector<Prototype>>();
    m_prototypeCount = 0;
}

qint64 KiwiDocument::footprint() const
{
    return qint64(m_slots.capacity()) * qint64(sizeof(Slot));
}

const KiwiDocument::Slot *KiwiDocument::member(const Slot &object, QLatin1String key) const
{
    if (object.tag != Object)
        return nullptr;
    const Slot *it = m_slots.constData() + object.range.first;
    const Slot *end = it + object.range.count;
    for (; it != end; ++it) {
        if (m_keys.at(it->key) == key)
            return it;
    }
    return nullptr;
}

QString KiwiDocument::string(const Slot &value) const
{
    if (value.tag == EnumName)
        return m_enumNames.at(value.range.first);
    if (value.tag != String)
        return QString();
    return QString::fromUtf8(m_buffer.constData() + value.range.first, qsizetype(value.range.count));
}

QByteArray KiwiDocument::bytes(const Slot &value) const
{
    if (value.tag != Bytes)
        return QByteArray();
    return QByteArray(m_buffer.constData() + value.range.first, qsizetype(value.range.count));
}

QJsonValue KiwiDocument::toJson(const Slot &value) const
{
    switch (value.tag) {
    case Bool: return QJsonValue(value.integer != 0);
    case Integer: return QJsonValue(value.integer);
    case Double: return QJsonValue(value.real);
    case String:
    case EnumName: return QJsonValue(string(value));
    case Object: {
        QVarLengthArray<const Slot *, 64> members(value.range.count);
        for (quint32 i = 0; i < value.range.count; ++i)
            members[i] = &m_slots.at(value.range.first + i);
        return objectOf(members.constData(), members.size());
    }
    case Array: {
        QJsonArray array;
        for (quint32 i = 0; i < value.range.count; ++i)
            array.append(toJson(m_slots.at(value.range.first + i)));
        return array;
    }
    case Bytes: {
        QJsonArray array;
        const auto *bytes = reinterpret_cast<const uchar *>(m_buffer.constData()) + value.range.first;
        for (quint32 i = 0; i < value.range.count; ++i)
            array.append(int(bytes[i]));
        return array;
    }
    default: return QJsonValue();
    }
}

QJsonObject KiwiDocument::toObject(const Slot &object, const QList<QLatin1String> &keys) const
{
    if (object.tag != Object)
        return QJsonObject();
    QVarLengthArray<const Slot *, 16> members;
    const Slot *it = m_slots.constData() + object.range.first;
    for (quint32 i = 0; i < object.range.count; ++i, ++it) {
        const QString &name = m_keys.at(it->key);
        for (const QLatin1String &key : keys) {
            if (name == key) {
                members.append(it);
                break;
            }
        }
    }
    return objectOf(members.constData(), members.size());
}

QJsonObject KiwiDocument::objectOf(const Slot *const *members, qsizetype count) const
{
    if (count == 0)
        return QJsonObject();
    quint64 hash = 14695981039346656037ull ^ quint64(count);
    for (qsizetype i = 0; i < count; ++i)
        hash = (hash ^ members[i]->key) * 1099511628211ull;
    auto found = m_prototypes.find(hash);
    if (found == m_prototypes.end() && m_prototypeCount < PrototypeLimit)
        found = m_prototypes.insert(hash, QVector<Prototype>());
    static const QVector<Prototype> None;
    const QVector<Prototype> &candidates = found == m_prototypes.end() ? None : *found;
    const Prototype *prototype = nullptr;
    for (const Prototype &candidate : candidates) {
        if (candidate.keys.size() != count)
            continue;
        qsizetype i = 0;
        while (i < count && candidate.keys.at(i) == members[i]->key)
            ++i;
        if (i == count) {
            prototype = &candidate;
            break;
        }
    }
    if (!prototype) {
        // Members are stored in the object's own key order, so each insert
        // lands at the end.
        Prototype made;
        for (qsizetype i = 0; i < count; ++i) {
            made.keys.append(members[i]->key);
            made.object.insert(m_keys.at(members[i]->key), QJsonValue());
        }
        if (found == m_prototypes.end() || m_prototypeCount >= PrototypeLimit) {
            QJsonObject object = made.object;
            for (qsizetype i = 0; i < count; ++i)
                object.insert(m_keys.at(members[i]->key), toJson(*members[i]));
            return object;
        }
        ++m_prototypeCount;
        found->append(made);
        prototype = &found->last();
    }
    QJsonObject object = prototype->object;
    qsizetype i = 0;
    for (auto it = object.begin(); it != object.end() && i < count; ++it, ++i)
        it.value() = toJson(*members[i]);
    return object;
}
