#pragma once

#include <QPixmap>
#include <QVariant>

namespace Kavrin {

// A model stores a picture as image file bytes or as one of Qt's image
// types; these turn such a value into a pixmap and a pixmap back into a value
// of the type the model holds.

// pixmap becomes the picture value holds: image bytes of any format Qt reads,
// a QPixmap, QImage or QBitmap. False, with a null pixmap, for anything else
// (a QIcon included: it has no single picture).
bool kvr_qvariant_to_pixmap(const QVariant &value, QPixmap &pixmap);
QPixmap kvr_variant_to_pixmap(const QVariant &value);

// A value of metaTypeId made from pixmap: PNG bytes for a QByteArray (empty
// for a null pixmap), the image types directly, any other type through
// QVariant's conversion, which may leave it invalid.
QVariant kvr_pixmap_to_variant(int metaTypeId, const QPixmap &pixmap);

} // namespace Kavrin
