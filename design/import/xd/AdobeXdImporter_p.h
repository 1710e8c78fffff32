#pragma once

#include "design/import/xd/AdobeXdImporter.h"
#include "design/model/IStyleShapeAppearance.h"
#include "design/model/StyleObjectMeta.h"
#include "design/model/StyleShape.h"

#include <QFontMetricsF>

// Short JSON accessors; a missing or mistyped value reads as empty.
inline QJsonObject xdObject(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toObject();
}

inline QJsonObject xdUx(const QJsonObject &node)
{
    return xdObject(xdObject(node, "meta"), "ux");
}

inline bool xdEquals(const QJsonValue &value, const char *word)
{
    return value.toString().compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

inline void xdCommonProperties(StyleObject *object, const QJsonObject &node, const QJsonObject &ux)
{
    StyleObjectMetainfo info;
    info.ForExport = ux.value(QLatin1String("markedForExport")).toBool(false);
    setObjectMetainfo(object, info);
    object->setName(AdobeXdImporter::readName(node));
    if (StyleShape *shape = StyleShape::cast(object))
        shape->setVisible(node.value(QLatin1String("visible")).toBool(true));
}

inline void xdBlendAndOpacity(StyleObject *object, const QJsonObject &style)
{
    IStyleShapeAppearance *appearance = IStyleShapeAppearance::cast(object);
    if (!appearance)
        return;
    AdobeXdImporter::readBlendMode(style, appearance);
    const QJsonValue opacity = style.value(QLatin1String("opacity"));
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

// Bounds of the measured runs of a text (see textRunsBounds); metricsOf
// gives the metrics a run is measured with.
template<typename MetricsOf>
QRectF xdRunsBounds(const QString &text, const QList<AdobeXdTextParagraph> &paragraphs, MetricsOf &&metricsOf)
{
    bool first = true;
    double left = 0, top = 0, right = 0, bottom = 0;
    for (const AdobeXdTextParagraph &paragraph : paragraphs) {
        for (const AdobeXdTextLine &line : paragraph) {
            for (const AdobeXdTextRun &run : line) {
                const QString part = text.mid(run.from, run.to - run.from);
                const QSizeF size = metricsOf(run).boundingRect(QRectF(QRect()), 0x900, part).size();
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
