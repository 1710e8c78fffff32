#pragma once

#include "design/import/xd/AdobeXdImporter.h"
#include "design/import/xd/AdobeXdJsonObject.h"
#include "design/model/IStyleShapeAppearance.h"
#include "design/model/StyleObjectMeta.h"
#include "design/model/StyleShape.h"

#include <QFontMetricsF>

// Short JSON accessors; a missing or mistyped value reads as empty, or as the
// default given. Each finds its key once.
inline AdobeXdJsonObject xdObject(const AdobeXdJsonObject &object, const char *key)
{
    return object.value(QLatin1StringView(key)).toObject();
}

inline AdobeXdJsonArray xdArray(const AdobeXdJsonObject &object, const char *key)
{
    return object.value(QLatin1StringView(key)).toArray();
}

inline QString xdString(const AdobeXdJsonObject &object, const char *key)
{
    return object.value(QLatin1StringView(key)).toString();
}

// Whether the string at key is word, ignoring case, without copying it out.
inline bool xdStringIs(const AdobeXdJsonObject &object, const char *key, const char *word)
{
    return object.value(QLatin1StringView(key)).equals(QLatin1StringView(word));
}

inline double xdNumber(const AdobeXdJsonObject &object, const char *key, double defaultValue = 0.0)
{
    return object.value(QLatin1StringView(key)).toDouble(defaultValue);
}

inline int xdInt(const AdobeXdJsonObject &object, const char *key, int defaultValue = 0)
{
    return object.value(QLatin1StringView(key)).toInt(defaultValue);
}

inline bool xdBool(const AdobeXdJsonObject &object, const char *key, bool defaultValue)
{
    return object.value(QLatin1StringView(key)).toBool(defaultValue);
}

// Calls set with the value at key, when the object has one.
template<typename Set>
void xdIfPresent(const AdobeXdJsonObject &object, const char *key, Set &&set)
{
    const AdobeXdJsonValue value = object.value(QLatin1StringView(key));
    if (!value.isUndefined())
        set(value);
}

// The value at key, else the one at a second name XD also writes; undefined
// for neither.
inline AdobeXdJsonValue xdFindEither(const AdobeXdJsonObject &object, const char *key, const char *other)
{
    const AdobeXdJsonValue value = object.value(QLatin1StringView(key));
    return value.isUndefined() ? object.value(QLatin1StringView(other)) : value;
}

inline AdobeXdJsonObject xdUx(const AdobeXdJsonObject &node)
{
    return xdObject(xdObject(node, "meta"), "ux");
}

inline bool xdEquals(const QString &text, const char *word)
{
    return text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// The same for a value of the document: a missing or non-string value reads as
// an empty string.
inline bool xdEquals(const AdobeXdJsonValue &value, const char *word)
{
    return value.equals(QLatin1StringView(word));
}

// The uuid the string at key spells; null for none.
inline QUuid xdUuid(const AdobeXdJsonObject &object, const char *key)
{
    return QUuid::fromString(xdString(object, key));
}

inline void xdCommonProperties(StyleObject *object, const AdobeXdJsonObject &node, const AdobeXdJsonObject &ux)
{
    StyleObjectMetainfo info;
    info.ForExport = xdBool(ux, "markedForExport", false);
    setObjectMetainfo(object, info);
    object->setName(AdobeXdImporter::readName(node));
    if (StyleShape *shape = StyleShape::cast(object))
        shape->setVisible(xdBool(node, "visible", true));
}

inline void xdBlendAndOpacity(StyleObject *object, const AdobeXdJsonObject &style)
{
    IStyleShapeAppearance *appearance = IStyleShapeAppearance::cast(object);
    if (!appearance)
        return;
    AdobeXdImporter::readBlendMode(style, appearance);
    const AdobeXdJsonValue opacity = style.value(QLatin1StringView("opacity"));
    if (!opacity.isUndefined())
        appearance->setOpacity(opacity.toDouble());
}

// Fuzzy equality of geometry; a zero compares as zero.
inline bool xdFuzzyEqual(double a, double b)
{
    if (qFuzzyIsNull(a) || qFuzzyIsNull(b))
        return qFuzzyIsNull(a - b);
    return qFuzzyCompare(a, b);
}

inline bool xdFuzzyEqual(const QSizeF &a, const QSizeF &b)
{
    return xdFuzzyEqual(a.width(), b.width()) && xdFuzzyEqual(a.height(), b.height());
}

inline bool xdFuzzyEqual(const QPointF &a, const QPointF &b)
{
    return xdFuzzyEqual(a.x(), b.x()) && xdFuzzyEqual(a.y(), b.y());
}

inline QSizeF xdMeasure(const QFontMetricsF &metrics, const QString &part)
{
    return metrics.boundingRect(QRectF(QRect()), 0x900, part).size();
}

// Bounds of the measured runs of a text (see textRunsBounds); sizeOf(run,
// part) measures a run's part of the text.
template<typename SizeOf>
QRectF xdRunsBounds(const QString &text, const QList<AdobeXdTextParagraph> &paragraphs, SizeOf &&sizeOf)
{
    bool first = true;
    double left = 0, top = 0, right = 0, bottom = 0;
    for (const AdobeXdTextParagraph &paragraph : paragraphs) {
        for (const AdobeXdTextLine &line : paragraph) {
            for (const AdobeXdTextRun &run : line) {
                const QString part = text.mid(run.from, run.to - run.from);
                const QSizeF size = sizeOf(run, part);
                const QRectF r(run.x, run.y, size.width(), size.height());
                if (first) {
                    left = r.left();
                    top = r.top();
                    right = r.right();
                    bottom = r.bottom();
                    first = false;
                } else {
                    left = qMin(left, r.left());
                    top = qMin(top, r.top());
                    right = qMax(right, r.right());
                    bottom = qMax(bottom, r.bottom());
                }
            }
        }
    }
    if (first)
        return QRectF();
    return QRectF(left, top, right - left, bottom - top);
}

template<typename Content>
StyleObject *AdobeXdImporter::readObject(const AdobeXdJsonObject &node, StyleObject *object,
                                         const QTransform &parentTransform, Content &&content)
{
    if (!object)
        return nullptr;
    const AdobeXdJsonObject ux = xdUx(node);
    const AdobeXdJsonObject style = xdObject(node, "style");
    object->beginUpdate();
    StyleObjectUpdateGuard guard(object);
    xdCommonProperties(object, node, ux);
    xdBlendAndOpacity(object, style);
    readConstraints(ux, object);
    content(object, ux, style);
    readTransform(node, ux, parentTransform, object);
    return object;
}
