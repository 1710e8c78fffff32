/*
 * Carries one library item as plain data: a decoded image, raw content bytes and a format number
 * side by side, with nothing here that derives one from another, so whoever changes one sets the
 * others as well.
 */
#pragma once

#include <QByteArray>
#include <QImage>
#include <QMetaType>
#include <QString>
#include <QUuid>

// An image or media item of the theme library, named by uid from texture fills.
class StyleThemeResource
{
public:
    enum Format { Image = 0, Media = 1 };

    StyleThemeResource() = default;
    StyleThemeResource(const QUuid &uid, const QString &name, const QImage &image, const QByteArray &content = {},
                       int format = Image)
        : m_uid(uid), m_name(name), m_image(image), m_content(content), m_format(format)
    {
    }

    const QUuid &uid() const { return m_uid; }
    void setUid(const QUuid &uid) { m_uid = uid; }
    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    const QImage &image() const { return m_image; }
    void setImage(const QImage &image) { m_image = image; }
    const QByteArray &content() const { return m_content; }
    void setContent(const QByteArray &content) { m_content = content; }
    // Kept as int rather than Format: setFormat stores the number it is given, also one outside
    // the enum.
    int format() const { return m_format; }
    void setFormat(int format) { m_format = format; }

    bool operator==(const StyleThemeResource &other) const
    {
        // The image comes last because comparing two QImages may go through their pixels; a
        // difference in the cheaper fields ends the comparison before that.
        return m_uid == other.m_uid && m_name == other.m_name && m_format == other.m_format
            && m_content == other.m_content && m_image == other.m_image;
    }
    bool operator!=(const StyleThemeResource &other) const { return !(*this == other); }

private:
    QUuid m_uid;
    QString m_name;
    QImage m_image;
    QByteArray m_content;
    int m_format = Image;
};

Q_DECLARE_METATYPE(StyleThemeResource)
