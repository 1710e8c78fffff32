/*
 * A plain value: a scale mode, two sizes and the id of an image resource, compared member by
 * member and declared as a Qt metatype so that it can travel in a QVariant.
 */
#pragma once

#include <QMetaType>
#include <QUuid>

// Texture part of a fill: names a theme resource whose image is painted.
class StyleShapeTexture
{
public:
    enum ScaleBehavior { Fill = 0, Cover = 1, Fit = 2 };

    StyleShapeTexture() = default;

    int scaleBehavior() const { return m_scaleBehavior; }
    void setScaleBehavior(int behavior) { m_scaleBehavior = behavior; }
    double width() const { return m_width; }
    void setWidth(double width) { m_width = width; }
    double height() const { return m_height; }
    void setHeight(double height) { m_height = height; }
    const QUuid &uid() const { return m_uid; }
    void setUid(const QUuid &uid) { m_uid = uid; }

    bool operator==(const StyleShapeTexture &other) const
    {
        return m_scaleBehavior == other.m_scaleBehavior && m_width == other.m_width
            && m_height == other.m_height && m_uid == other.m_uid;
    }
    bool operator!=(const StyleShapeTexture &other) const { return !(*this == other); }

private:
    // Held as an int and stored as given, so a reader may meet a number outside ScaleBehavior.
    int m_scaleBehavior = Cover;
    double m_width = 0.0;
    double m_height = 0.0;
    QUuid m_uid;
};

Q_DECLARE_METATYPE(StyleShapeTexture)
