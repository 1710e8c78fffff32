#pragma once

#include "design/import/xd/AdobeXdImporter.h"
#include "design/model/IStyleShapeAppearance.h"
#include "design/model/StyleObjectMeta.h"
#include "design/model/StyleShape.h"

#include <QFontMetricsF>

// Short JSON accessors; a missing or mistyped value reads as empty, or as the
// default given. Each finds its key once and reads the value in place, with
// no QJsonValue made in between.
inline QJsonObject xdObject(const QJsonObject &object, const char *key)
{
    const auto it = object.constFind(QLatin1String(key));
    return it == object.constEnd() ? QJsonObject() : it->toObject();
}

inline QJsonArray xdArray(const QJsonObject &object, const char *key)
{
    const auto it = object.constFind(QLatin1String(key));
    return it == object.constEnd() ? QJsonArray() : it->toArray();
}

inline QString xdString(const QJsonObject &object, const char *key)
{
    const auto it = object.constFind(QLatin1String(key));
    return it == object.constEnd() ? QString() : it->toString();
}

inline double xdNumber(const QJsonObject &object, const char *key, double defaultValue = 0.0)
{
    const auto it = object.constFind(QLatin1String(key));
    return it == object.constEnd() ? defaultValue : it->toDouble(defaultValue);
}

inline int xdInt(const QJsonObject &object, const char *key, int defaultValue = 0)
{
    const auto it = object.constFind(QLatin1String(key));
    return it == object.constEnd() ? defaultValue : it->toInt(defaultValue);
}

inline bool xdBool(const QJsonObject &object, const char *key, bool defaultValue)
{
    const auto it = object.constFind(QLatin1String(key));
    return it == object.constEnd() ? defaultValue : it->toBool(defaultValue);
}

// Calls set with the value at key, when the object has one.
template<typename Set>
void xdIfPresent(const QJsonObject &object, const char *key, Set &&set)
{
    const auto it = object.constFind(QLatin1String(key));
    if (it != object.constEnd())
        set(*it);
}

// The value at key, else the one at a second name XD also writes; end() for
// neither.
inline QJsonObject::const_iterator xdFindEither(const QJsonObject &object, const char *key, const char *other)
{
    const auto it = object.constFind(QLatin1String(key));
    return it != object.constEnd() ? it : object.constFind(QLatin1String(other));
}

inline QJsonObject xdUx(const QJsonObject &node)
{
    return xdObject(xdObject(node, "meta"), "ux");
}

inline bool xdEquals(const QString &text, const char *word)
{
    return text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

inline void xdCommonProperties(StyleObject *object, const QJsonObject &node, const QJsonObject &ux)
{
    StyleObjectMetainfo info;
    info.ForExport = xdBool(ux, "markedForExport", false);
    setObjectMetainfo(object, info);
    object->setName(AdobeXdImporter::readName(node));
    if (StyleShape *shape = StyleShape::cast(object))
        shape->setVisible(xdBool(node, "visible", true));
}

inline void xdBlendAndOpacity(StyleObject *object, const QJsonObject &style)
{
    IStyleShapeAppearance *appearance = IStyleShapeAppearance::cast(object);
    if (!appearance)
        return;
    AdobeXdImporter::readBlendMode(style, appearance);
    const auto opacity = style.constFind(QLatin1String("opacity"));
    if (opacity != style.constEnd())
        appearance->setOpacity(opacity->toDouble());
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
StyleObject *AdobeXdImporter::readObject(const QJsonObject &node, StyleObject *object,
                                         const QTransform &parentTransform, Content &&content)
{
    if (!object)
        return nullptr;
    const QJsonObject ux = xdUx(node);
    const QJsonObject style = xdObject(node, "style");
    object->beginUpdate();
    StyleObjectUpdateGuard guard(object);
    xdCommonProperties(object, node, ux);
    xdBlendAndOpacity(object, style);
    readConstraints(ux, object);
    content(object, ux, style);
    readTransform(node, ux, parentTransform, object);
    return object;
}
