/*
 * Describes a Direct2D effect to the composition engine by its id, its property values and its
 * sources, the last two kept in maps by index. Subclasses fill the maps with setProperty() and
 * setSourceAt(), and the description calls hand out copies. Construction and setProperty() throw
 * ComException on failure, while the description calls return status codes.
 */
#include "kavrin/frame/CompositionEffect.h"

#include "kavrin/base/PlatformLayer.h"
#include "kavrin/frame/ComException.h"

namespace Kavrin {

namespace {

// IGraphicsEffect, IWeakReferenceSource, IGraphicsEffectSource, IGraphicsEffectD2D1Interop.
const QUuid listedInterfaces[] = {
    QUuid(0xCB51C0CE, 0x8FE6, 0x4636, 0xB2, 0x02, 0x86, 0x1F, 0xAA, 0x07, 0xD8, 0xF3),
    QUuid(0x00000038, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46),
    QUuid(0x2D8F9DDC, 0x4339, 0x4EB9, 0x92, 0x16, 0xF9, 0xDE, 0xB7, 0x56, 0x58, 0xA2),
    QUuid(0x2FC57384, 0xA068, 0x44D7, 0xA3, 0x31, 0x30, 0x98, 0x2F, 0xCF, 0x71, 0x77),
};

// IUnknown, IInspectable, IMarshal and IAgileObject, answered but not listed.
const QUuid unlistedInterfaces[] = {
    QUuid(0x00000000, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46),
    QUuid(0xAF86E2E0, 0xB12D, 0x4C6A, 0x9C, 0x5A, 0xD7, 0xAA, 0x65, 0x10, 0x1E, 0x90),
    QUuid(0x00000003, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46),
    QUuid(0x94EA2B94, 0xE9CC, 0x49E0, 0xC0, 0xFF, 0xEE, 0x64, 0xCA, 0x8F, 0x5B, 0x90),
};

} // namespace

GraphicsEffectSource::~GraphicsEffectSource() = default;

CompositionEffectSourceParameter::CompositionEffectSourceParameter(const QString &name, quintptr handle)
    : m_name(name)
    , m_handle(handle)
{
}

CompositionEffectSourceParameter::~CompositionEffectSourceParameter()
{
    // Handle 0 stands for no object, so nothing is released for it.
    if (m_handle)
        PlatformLayer::instance()->releaseCompositionObject(m_handle);
}

CompositionEffect::CompositionEffect(const QUuid &effectId)
    : m_effectId(effectId)
{
    // setProperty() needs values made by the system, so a missing factory stops construction here.
    ComException::check(PlatformLayer::instance()->activatePropertyValueFactory());
}

CompositionEffect::~CompositionEffect() = default;

bool CompositionEffect::supportsInterface(const QUuid &iid)
{
    // Searches both tables, so an interface can be supported without being reported by GetIids().
    for (const QUuid &known : listedInterfaces)
        if (known == iid)
            return true;
    for (const QUuid &known : unlistedInterfaces)
        if (known == iid)
            return true;
    return false;
}

QList<QUuid> CompositionEffect::GetIids()
{
    return QList<QUuid>(std::begin(listedInterfaces), std::end(listedInterfaces));
}

qint32 CompositionEffect::get_Name(QString *name) const
{
    if (!name)
        return ComStatus::Pointer;
    *name = m_name;
    return ComStatus::Ok;
}

qint32 CompositionEffect::put_Name(const QString &name)
{
    // Strings sharing one buffer are already equal, so the assignment is skipped.
    if (!name.isSharedWith(m_name))
        m_name = name;
    return ComStatus::Ok;
}

qint32 CompositionEffect::GetEffectId(QUuid *id) const
{
    if (!id)
        return ComStatus::Pointer;
    *id = m_effectId;
    return ComStatus::Ok;
}

qint32 CompositionEffect::GetNamedPropertyMapping(const QString &, quint32 *, int *) const
{
    // The output arguments are left untouched.
    return ComStatus::NotImplemented;
}

qint32 CompositionEffect::GetPropertyCount(quint32 *count) const
{
    if (!count)
        return ComStatus::Pointer;
    *count = quint32(m_properties.size());
    return ComStatus::Ok;
}

qint32 CompositionEffect::GetProperty(quint32 index, QVariant *value) const
{
    if (!value)
        return ComStatus::Pointer;
    // A gap in the indexes is reported as an invalid argument, with *value unchanged.
    const auto it = m_properties.find(index);
    if (it == m_properties.end())
        return ComStatus::InvalidArgument;
    *value = it->second;
    return ComStatus::Ok;
}

qint32 CompositionEffect::GetSourceCount(quint32 *count) const
{
    if (!count)
        return ComStatus::Pointer;
    *count = quint32(m_sources.size());
    return ComStatus::Ok;
}

qint32 CompositionEffect::GetSource(quint32 index, GraphicsEffectSourcePtr *source) const
{
    if (!source)
        return ComStatus::Pointer;
    // Indexes have to run from 0 without gaps. With sources at 0 and 2 the count is 2, so index 2
    // is refused here although it is stored, and index 1 passes but fails the lookup below.
    if (index >= m_sources.size())
        return ComStatus::InvalidArgument;
    const auto it = m_sources.find(index);
    if (it == m_sources.end())
        return ComStatus::InvalidArgument;
    *source = it->second;
    return ComStatus::Ok;
}

void CompositionEffect::setProperty(quint32 index, const QVariant &value)
{
    QVariant property;
    // The value is made before the map is touched, so a failure throws and leaves the earlier
    // property in place.
    ComException::check(PlatformLayer::instance()->createPropertyValue(value, &property));
    m_properties[index] = property;
}

void CompositionEffect::setSourceAt(quint32 index, const GraphicsEffectSourcePtr &source)
{
    // Replaces any source at this index and shares ownership of the new one. A null pointer is
    // stored as well and counts as a source.
    m_sources[index] = source;
}

} // namespace Kavrin
