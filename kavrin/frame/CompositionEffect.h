#pragma once

#include <QList>
#include <QString>
#include <QUuid>
#include <QVariant>

#include <map>
#include <memory>

namespace Kavrin {

// Anything the composition engine accepts as the input of an effect: another
// effect, or a named parameter that a brush fills in later.
class GraphicsEffectSource
{
public:
    virtual ~GraphicsEffectSource();
};

using GraphicsEffectSourcePtr = std::shared_ptr<GraphicsEffectSource>;

// A named source made by the composition engine (its handle belongs to the
// platform layer and is released with this object).
class CompositionEffectSourceParameter : public GraphicsEffectSource
{
public:
    CompositionEffectSourceParameter(const QString &name, quintptr handle);
    ~CompositionEffectSourceParameter() override;
    const QString &name() const { return m_name; }
    quintptr handle() const { return m_handle; }

private:
    QString m_name;
    quintptr m_handle;
};

// The description of a Direct2D effect as the composition engine reads it:
// the effect's identifier, property values by index and sources by index.
// The description calls answer status codes (ComStatus) and never throw;
// construction and the setters of subclasses throw ComException.
class CompositionEffect : public GraphicsEffectSource
{
public:
    explicit CompositionEffect(const QUuid &effectId);
    ~CompositionEffect() override;

    // Interfaces the object answers to, and the ones it lists.
    static bool supportsInterface(const QUuid &iid);
    static QList<QUuid> GetIids();

    qint32 get_Name(QString *name) const;
    qint32 put_Name(const QString &name);
    qint32 GetEffectId(QUuid *id) const;
    qint32 GetNamedPropertyMapping(const QString &name, quint32 *index, int *mapping) const;
    qint32 GetPropertyCount(quint32 *count) const;
    qint32 GetProperty(quint32 index, QVariant *value) const;
    qint32 GetSourceCount(quint32 *count) const;
    qint32 GetSource(quint32 index, GraphicsEffectSourcePtr *source) const;

protected:
    // Stores a value made by the system's property value factory.
    void setProperty(quint32 index, const QVariant &value);
    void setSourceAt(quint32 index, const GraphicsEffectSourcePtr &source);

private:
    QUuid m_effectId;
    QString m_name;
    std::map<quint32, QVariant> m_properties;
    std::map<quint32, GraphicsEffectSourcePtr> m_sources;
};

} // namespace Kavrin
