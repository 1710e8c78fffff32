/*
 * Keeps a font's name and uid beside a list whose positions are the theme indexes, so the order of
 * appendValue calls decides which theme a value belongs to.
 */
#pragma once

#include "design/model/StyleThemeFontValue.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QUuid>

// A named theme font with one value per theme, by theme index.
class StyleThemeFont
{
public:
    StyleThemeFont() = default;
    StyleThemeFont(const QString &name, const QUuid &uid, const QList<StyleThemeFontValue> &values = {})
        : m_name(name), m_uid(uid), m_values(values)
    {
    }

    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    const QUuid &uid() const { return m_uid; }
    void setUid(const QUuid &uid) { m_uid = uid; }
    const QList<StyleThemeFontValue> &values() const { return m_values; }
    void setValues(const QList<StyleThemeFontValue> &values) { m_values = values; }
    void appendValue(const StyleThemeFontValue &value) { m_values.append(value); }
    int valueCount() const { return int(m_values.size()); }

    bool operator==(const StyleThemeFont &other) const
    {
        // The value lists compare by length and order: two fonts differ even when one merely has
        // an extra default value at its end.
        return m_name == other.m_name && m_uid == other.m_uid && m_values == other.m_values;
    }
    bool operator!=(const StyleThemeFont &other) const { return !(*this == other); }

private:
    // StyleObjectTheme reaches the fields directly, so the setters are not their only way of being
    // written.
    friend class StyleObjectTheme;

    QString m_name;
    QUuid m_uid;
    QList<StyleThemeFontValue> m_values;
};

Q_DECLARE_METATYPE(StyleThemeFont)
