/*
 * Answers questions about values stored in the slots of a KiwiDocument, without copying them out
 * first. Text comparisons and byte access try the document's buffer in place and go through a
 * QString only when that is not enough. Lookups on an object turn the key into an id once and then
 * search the member slots for that id. Values, objects and arrays built from JSON convert it into
 * a document of their own, and pass its shared owner on to whatever is read from them.
 */
#include "design/import/figma/KiwiValue.h"

#include <algorithm>

namespace {

// Converts JSON into a document held by a shared pointer, so that the slots stay in place while
// any value read from it still carries the owner.
std::shared_ptr<const KiwiDocument> documentOf(const QJsonValue &value)
{
    auto document = std::make_shared<KiwiDocument>();
    // A value too large for the slots reads as an empty document.
    document->assignJson(value);
    return document;
}

} // namespace

KiwiValue::KiwiValue(const QJsonValue &value) : m_owner(documentOf(value))
{
    // m_owner is already set by the initialiser; m_document points at the same document, so the
    // other methods need not know whether the value owns it.
    m_document = m_owner.get();
    m_slot = m_document->root();
}

QJsonValue KiwiValue::number() const
{
    switch (m_slot.tag) {
    case KiwiDocument::Bool: return QJsonValue(m_slot.integer != 0);
    case KiwiDocument::Integer: return QJsonValue(m_slot.integer);
    case KiwiDocument::Double: return QJsonValue(m_slot.real);
    case KiwiDocument::Undefined: return QJsonValue(QJsonValue::Undefined);
    // Strings, containers and null end up as a null JSON value, which makes toInt() and
    // toInteger() return the caller's default.
    default: return QJsonValue();
    }
}

QString KiwiValue::toString() const
{
    return isString() ? m_document->string(m_slot) : QString();
}

bool KiwiValue::stringUpperEquals(const char *name) const
{
    // The answer has three states: 1 for equal, 0 for different, and negative when the comparison
    // in place cannot decide and the QString has to.
    const int match = m_document->matchesName(m_slot, name);
    return match >= 0 ? match == 1 : toString().toUpper() == QLatin1String(name);
}

bool KiwiValue::stringEqualsIgnoringCase(const char *name) const
{
    const int match = m_document->matchesName(m_slot, name);
    return match >= 0 ? match == 1 : toString().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

QByteArray KiwiValue::toLatin1() const
{
    if (m_slot.tag == KiwiDocument::String) {
        const char *bytes = m_document->bufferData() + m_slot.range.first;
        const qsizetype size = qsizetype(m_slot.range.count);
        // Bytes below 0x80 mean the same in UTF-8 and Latin-1, so they need no decoding; a single
        // higher byte sends the string through toString().
        if (std::all_of(bytes, bytes + size, [](char c) { return uchar(c) < 0x80; }))
            return QByteArray(bytes, size);
    }
    return toString().toLatin1();
}

bool KiwiValue::asciiBytes(QByteArrayView &bytes) const
{
    if (m_slot.tag != KiwiDocument::String)
        return false;
    const char *data = m_document->bufferData() + m_slot.range.first;
    const qsizetype size = qsizetype(m_slot.range.count);
    if (!std::all_of(data, data + size, [](char c) { return uchar(c) < 0x80; }))
        return false;
    // The view borrows the document's buffer and must not outlive it. On a false return the
    // caller's view is left untouched.
    bytes = QByteArrayView(data, size);
    return true;
}

bool KiwiValue::stringIsEmpty() const
{
    return m_document->matchesName(m_slot, "") == 1;
}

KiwiValue KiwiValue::operator[](QLatin1String key) const
{
    return toObject().value(key);
}

KiwiValue KiwiValue::operator[](const KiwiName &key) const
{
    return toObject().value(key);
}

KiwiValue KiwiValue::operator[](qsizetype index) const
{
    return toArray().at(index);
}

QJsonValue KiwiValue::toJson() const
{
    if (!m_document)
        return isUndefined() ? QJsonValue(QJsonValue::Undefined) : QJsonValue();
    return m_document->toJson(m_slot);
}

// The temporary value owns the converted document, and toObject() copies that owner before the
// temporary goes.
KiwiObject::KiwiObject(const QJsonObject &object) : KiwiObject(KiwiValue(object).toObject()) {}

const KiwiDocument::Slot *KiwiObject::findId(qint32 id) const
{
    return KiwiDocument::findMember(m_members, m_count, id);
}

const KiwiDocument::Slot *KiwiObject::find(QLatin1String key) const
{
    // An empty object may have no document at all, so the count is tested before the key is looked
    // up.
    return m_count ? findId(m_document->keyId(key)) : nullptr;
}

const KiwiDocument::Slot *KiwiObject::find(const QString &key) const
{
    return m_count ? findId(m_document->keyId(QStringView(key))) : nullptr;
}

KiwiValue KiwiObject::value(QLatin1String key) const
{
    return valueOf(find(key));
}

KiwiValue KiwiObject::value(const QString &key) const
{
    return valueOf(find(key));
}

KiwiObject::const_iterator KiwiObject::constFind(QLatin1String key) const
{
    const KiwiDocument::Slot *slot = find(key);
    return slot ? const_iterator(this, slot) : constEnd();
}

KiwiObject::const_iterator KiwiObject::constFind(const QString &key) const
{
    const KiwiDocument::Slot *slot = find(key);
    return slot ? const_iterator(this, slot) : constEnd();
}

QJsonObject KiwiObject::toJson() const
{
    QJsonObject object;
    for (quint32 i = 0; i < m_count; ++i)
        object.insert(m_document->keyName(m_members[i]), m_document->toJson(m_members[i]));
    return object;
}

KiwiArray::KiwiArray(const QJsonArray &array) : KiwiArray(KiwiValue(array).toArray()) {}

KiwiValue KiwiArray::at(qsizetype index) const
{
    if (index < 0 || index >= size())
        return KiwiValue();
    KiwiValue value;
    value.m_owner = m_owner;
    value.m_document = m_document;
    // Bytes have no slots of their own, so an integer slot is made up for each. The quint8 cast
    // keeps them positive: 0xff reads as 255, not -1.
    if (m_slot.tag == KiwiDocument::Bytes) {
        value.m_slot = KiwiDocument::Slot();
        value.m_slot.tag = KiwiDocument::Integer;
        value.m_slot.integer = quint8(m_document->bufferData()[m_slot.range.first + index]);
    } else {
        value.m_slot = m_document->slot(m_slot.range.first + quint32(index));
    }
    return value;
}

QByteArrayView KiwiArray::byteView() const
{
    if (m_slot.tag != KiwiDocument::Bytes || m_slot.range.count == 0)
        return QByteArrayView();
    return QByteArrayView(m_document->bufferData() + m_slot.range.first, qsizetype(m_slot.range.count));
}

QJsonArray KiwiArray::toJson() const
{
    if (!m_document)
        return QJsonArray();
    return m_document->toJson(m_slot).toArray();
}
