#pragma once

#include "design/model/StyleThemeColorValue.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QUuid>

// A named theme colour with one value per theme, by theme index.
class StyleThemeColor
{
public:
    StyleThemeColor() = default;
    StyleThemeColor(const QString &name, const QUuid &uid, const QList<StyleThemeColorValue> &values = {})
        : m_name(name), m_uid(uid), m_values(values)
    {
    }

    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    const QUuid &uid() const { return m_uid; }
    void setUid(const QUuid &uid) { m_uid = uid; }
    const QList<StyleThemeColorValue> &values() const { return m_values; }
    void setValues(const QList<StyleThemeColorValue> &values) { m_values = values; }
    void appendValue(const StyleThemeColorValue &value) { m_values.append(value); }
    int valueCount() const { return int(m_values.size()); }

    // Stores the value's fill as this theme's own value; a base value still
    // unset takes the same fill so other themes have something to show.
    void setValue(int theme, const StyleThemeColorValue &value);

    bool operator==(const StyleThemeColor &other) const
    {
        return m_name == other.m_name && m_uid == other.m_uid && m_values == other.m_values;
    }
    bool operator!=(const StyleThemeColor &other) const { return !(*this == other); }

private:
    friend class StyleObjectTheme;

    QString m_name;
    QUuid m_uid;
    QList<StyleThemeColorValue> m_values;
};

Q_DECLARE_METATYPE(StyleThemeColor)
