#pragma once

#include <QImage>
#include <QLatin1String>
#include <QList>
#include <QString>
#include <QUuid>
#include <QVariant>

class IStyleDocument;
class QMimeData;
class StyleShapeFill;

// The studio's own drag-and-drop formats.
inline const QLatin1String fillMimeType("vh-data/fill");
inline const QLatin1String fillNameMimeType("vh-data/fill-name");
// Marks a drag as started in this process by one particular source (a model
// or the component gallery); see setStyleDragSource.
inline const QLatin1String dragSourceMimeType("vh-data/drag-source");
// A resource's name, which comes from design files and therefore never
// travels as a URL.
inline const QLatin1String resourceNameMimeType("vh-data/resource-name");

// "vh-data/internal-conponentIndex": 4 bytes, a component index in the
// machine's byte order.
QLatin1String componentIndexMimeType();

// A number that names one drag source of this process. Sources compare
// their own id with the one in the data before they trust any identifier
// found in it (row numbers, internal ids, component indexes).
quint64 newStyleDragSourceId();
// Stores this process's token, sourceId and the uuids of the dragged objects.
void setStyleDragSource(QMimeData *data, quint64 sourceId, const QList<QUuid> &objects = {});
// True when data was marked by setStyleDragSource in this process for
// sourceId; objects (when given) receives the stored uuids.
bool isStyleDragFrom(const QMimeData *data, quint64 sourceId, QList<QUuid> *objects = nullptr);

// Component gallery drags: the index plus this process's mark.
void setComponentIndexMimeData(QMimeData *data, quint64 sourceId, int index);
// The index alone, beside a mark the data already carries.
void setComponentIndexData(QMimeData *data, int index);
// The dragged component index, or -1 unless the data was made by
// setComponentIndexMimeData for sourceId in this process, is 4 bytes long
// and names one of count components.
int componentIndexFromMimeData(const QMimeData *data, quint64 sourceId, int count);

bool canDecodeImageMimeData(const QMimeData *data);
// The image data, or the first URL's local file (name then becomes the
// file's name); a null image otherwise.
QImage imageFromMimeData(const QMimeData *data, QString &name);
bool canDecodeFillMimeData(const QMimeData *data);
// A fill fragment (QByteArray), a colour (QColor) or an image (QImage) and
// its display name; false, and value and name untouched, when none is there.
bool fillFromMimeData(const QMimeData *data, QVariant &value, QString &name);
// Turns a dropped value into fill; an image becomes (or finds) a theme
// resource, a fragment is read with its resource. False for other values.
bool fillFromVariant(IStyleDocument *document, const QString &name, const QVariant &value, StyleShapeFill &fill);
