/*
 * Packs and unpacks drag-and-drop payloads: source marks, component indexes, images and fills. A
 * drag source takes an id from newStyleDragSourceId and stores it beside the process token; the
 * receiver checks that mark with isStyleDragFrom before it uses a component index. Fills pass
 * through two stages: fillFromMimeData picks a fragment, colour or image as a QVariant, and
 * fillFromVariant turns that value into a StyleShapeFill, using the document's theme for images.
 */
#include "design/document/StyleDragData.h"

#include "design/document/IStyleDocument.h"
#include "design/document/IStyleDocumentTheme.h"
#include "design/document/StyleFillFragment.h"
#include "design/model/StyleShapeFill.h"
#include "design/model/StyleShapeTexture.h"
#include "design/model/StyleThemeResource.h"

#include <QColor>
#include <QCoreApplication>
#include <QDataStream>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QRandomGenerator>
#include <QUrl>
#include <atomic>
#include <cstring>

namespace {

// Random per process: data from another process (or a forged drag) does
// not know it.
quint64 processToken()
{
    // A static local is initialised once, on the first call and thread-safely, so later calls
    // return the same value. Zero is drawn again and never becomes the token, because
    // isStyleDragFrom starts from a token of zero.
    static const quint64 token = [] {
        quint64 value = 0;
        while (value == 0)
            value = QRandomGenerator::system()->generate64();
        return value;
    }();
    return token;
}

// More than any drag of whole rows can carry; stops forged counts early.
constexpr quint32 maxDraggedObjects = 1u << 20;

QString dropColorName()
{
    return QCoreApplication::translate("StyleDragData", "Color");
}

} // namespace

QLatin1String componentIndexMimeType()
{
    // Static storage is needed because QLatin1String only points at the characters, which must
    // outlive this call.
    static const char type[] = "vh-data/internal-conponentIndex";
    return QLatin1String(type);
}

quint64 newStyleDragSourceId()
{
    // The atomic increment keeps two threads from receiving the same id.
    static std::atomic<quint64> next{1};
    return next++;
}

void setStyleDragSource(QMimeData *data, quint64 sourceId, const QList<QUuid> &objects)
{
    if (!data)
        return;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Order and widths must match isStyleDragFrom: 8 bytes of token, 8 of source id, 4 of count,
    // then 16 per uuid. Two objects give 20 + 32 = 52 bytes.
    out << processToken() << sourceId << quint32(objects.size());
    for (const QUuid &uuid : objects)
        out << uuid;
    data->setData(dragSourceMimeType, bytes);
}

bool isStyleDragFrom(const QMimeData *data, quint64 sourceId, QList<QUuid> *objects)
{
    if (!data || !data->hasFormat(dragSourceMimeType))
        return false;
    const QByteArray bytes = data->data(dragSourceMimeType);
    QDataStream in(bytes);
    quint64 token = 0;
    quint64 source = 0;
    quint32 count = 0;
    in >> token >> source >> count;
    if (in.status() != QDataStream::Ok || token != processToken() || source != sourceId)
        return false;
    // Tested before reserve, so a wrong count cannot ask for a huge allocation. The 20 header
    // bytes are not subtracted: a 52-byte payload claiming 3 uuids passes here (48 bytes) and
    // fails below, when the third uuid runs past the end.
    if (count > maxDraggedObjects || qsizetype(count) * 16 > bytes.size())
        return false;
    QList<QUuid> uuids;
    uuids.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        QUuid uuid;
        in >> uuid;
        uuids.append(uuid);
    }
    // Left-over bytes mean the count does not describe the payload, so they are refused as well.
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return false;
    // Written only after the last check, so a refused drag leaves the caller's list as it was.
    if (objects)
        *objects = uuids;
    return true;
}

void setComponentIndexData(QMimeData *data, int index)
{
    if (!data)
        return;
    const qint32 value = index;
    QByteArray bytes(sizeof(value), Qt::Uninitialized);
    std::memcpy(bytes.data(), &value, sizeof(value));
    data->setData(componentIndexMimeType(), bytes);
}

void setComponentIndexMimeData(QMimeData *data, quint64 sourceId, int index)
{
    if (!data)
        return;
    setComponentIndexData(data, index);
    setStyleDragSource(data, sourceId);
}

int componentIndexFromMimeData(const QMimeData *data, quint64 sourceId, int count)
{
    if (!data || !data->hasFormat(componentIndexMimeType()) || !isStyleDragFrom(data, sourceId))
        return -1;
    const QByteArray bytes = data->data(componentIndexMimeType());
    qint32 value = -1;
    // memcpy below reads a fixed 4 bytes, so the length has to match first.
    if (bytes.size() != qsizetype(sizeof(value)))
        return -1;
    std::memcpy(&value, bytes.constData(), sizeof(value));
    // With count 5 the values 0 to 4 pass, while 5 or a negative value gives -1.
    return (value >= 0 && value < count) ? int(value) : -1;
}

bool canDecodeImageMimeData(const QMimeData *data)
{
    if (!data)
        return false;
    if (data->hasImage())
        return true;
    if (data->hasUrls()) {
        const QList<QUrl> urls = data->urls();
        if (urls.isEmpty() || !urls.first().isLocalFile())
            return false;
        // The empty format leaves detection to Qt. canRead only probes the file, so loading the
        // whole image later can still fail.
        QImageReader reader(urls.first().toLocalFile(), QByteArray());
        return reader.canRead();
    }
    return false;
}

QImage imageFromMimeData(const QMimeData *data, QString &name)
{
    if (!data)
        return QImage();
    // Direct image data wins over URLs and leaves name as the caller set it.
    if (data->hasImage())
        return qvariant_cast<QImage>(data->imageData());
    if (data->hasUrls()) {
        const QList<QUrl> urls = data->urls();
        if (urls.isEmpty() || !urls.first().isLocalFile())
            return QImage();
        const QString file = urls.first().toLocalFile();
        QImage image;
        if (image.load(file)) {
            name = QFileInfo(file).fileName();
            return image;
        }
    }
    return QImage();
}

bool canDecodeFillMimeData(const QMimeData *data)
{
    if (!data)
        return false;
    return data->hasFormat(fillMimeType) || data->hasColor() || canDecodeImageMimeData(data);
}

bool fillFromMimeData(const QMimeData *data, QVariant &value, QString &name)
{
    if (!data)
        return false;
    // The order of these tests is the order of preference when a drag offers several forms. The
    // fragment is passed on unparsed; fillFromVariant does the reading.
    if (data->hasFormat(fillMimeType)) {
        name = QString::fromUtf8(data->data(fillNameMimeType));
        value = QVariant(data->data(fillMimeType));
        return true;
    }
    if (data->hasColor()) {
        value = QVariant(qvariant_cast<QColor>(data->colorData()));
        name = dropColorName();
        return true;
    }
    // A copy of the name is handed on, so name changes only when an image really comes out.
    QString imageName = name;
    const QImage image = imageFromMimeData(data, imageName);
    if (!image.isNull()) {
        name = imageName;
        value = QVariant(image);
        return true;
    }
    return false;
}

bool fillFromVariant(IStyleDocument *document, const QString &name, const QVariant &value, StyleShapeFill &fill)
{
    switch (value.metaType().id()) {
    case QMetaType::QImage: {
        IStyleDocumentTheme *theme = document ? document->documentTheme() : nullptr;
        const QImage image = value.value<QImage>();
        // The texture refers to its image by resource uid, so without a theme there is nowhere to
        // keep the image.
        if (!theme || image.isNull())
            return false;
        const StyleThemeResource &resource = theme->resourceFor(
            StyleThemeResource(QUuid(), name, image, QByteArray(), StyleThemeResource::Image));
        StyleShapeTexture texture;
        texture.setScaleBehavior(StyleShapeTexture::Cover);
        texture.setWidth(0);
        texture.setHeight(0);
        // The uid comes from the resource the theme returned, which may be one it already had.
        texture.setUid(resource.uid());
        fill.setTexture(texture);
        return true;
    }
    case QMetaType::QColor:
        fill.setColor(value.value<QColor>());
        return true;
    case QMetaType::QByteArray:
        return readFillFragment(document, value.toByteArray(), fill);
    default:
        return false;
    }
}
