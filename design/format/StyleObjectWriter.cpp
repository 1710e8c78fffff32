/*
 * Turns a tree of style objects into a design document, as indented XML or binary Fast Infoset.
 * Control runs from save through saveToDevice, which picks the stream writer, to writeObject,
 * which chooses element and routine by kind and is entered again for children. Attributes join the
 * element started last, so a routine that adds attributes must run before one that opens a child
 * element. Many values equal to their default are left out. A false result passes up through the
 * callers and ends the save with elements still open, so the output of a failed save is unusable.
 */
#include "design/format/StyleObjectWriter.h"

#include "design/format/IStyleReaderProgress.h"
#include "design/format/StyleEnumNames.h"
#include "design/model/IStyleFrame.h"
#include "design/model/IStyleObjectContainer.h"
#include "design/model/IStyleObjectTree.h"
#include "design/model/IStyleRoundedShape.h"
#include "design/model/IStyleShapeAppearance.h"
#include "design/model/StyleArtboard.h"
#include "design/model/StyleComponent.h"
#include "design/model/StyleComponentState.h"
#include "design/model/StyleCompound.h"
#include "design/model/StyleEllipse.h"
#include "design/model/StyleGrid.h"
#include "design/model/StyleGroup.h"
#include "design/model/StyleLine.h"
#include "design/model/StyleMask.h"
#include "design/model/StyleObjectTheme.h"
#include "design/model/StylePath.h"
#include "design/model/StylePolygon.h"
#include "design/model/StyleRect.h"
#include "design/model/StyleShapeConstraint.h"
#include "design/model/StyleShapeCorners.h"
#include "design/model/StyleShapeMargins.h"
#include "design/model/StyleShapePaddings.h"
#include "design/model/StyleText.h"
#include "kavrin/xml/FastInfosetStreamWriter.h"
#include "kavrin/xml/XmlStreamGlobal.h"
#include "kavrin/xml/XmlStreamWriter.h"

#include <QBuffer>
#include <QColor>
#include <QSaveFile>
#include <QUuid>
#include <QVariant>

#include <array>
#include <cmath>
#include <utility>

namespace {

void writeReal(Kavrin::IXmlStreamWriter *writer, const QString &name, double value)
{
    writer->writeRealAttribute(name, value);
}

// Only the true state is stored. The reader's flag helpers take a missing attribute as false, so a
// switched-off flag costs nothing in the file and still reads back correctly.
void writeFlag(Kavrin::IXmlStreamWriter *writer, const QString &name, bool on)
{
    if (on)
        writer->writeAttribute(name, QStringLiteral("true"));
}

// A default-made value, compared with at every shape: made once.
template<typename T>
const T &defaultValue()
{
    // Built on first use and shared by all threads; the language makes that first construction
    // thread-safe. Callers get a reference to the one constant object, which lives until the
    // program ends.
    static const T value;
    return value;
}

// Texts remembered per thread by a small key in a fixed table, the last one
// per place: the few the writer asks for again and again become strings
// once, and a writer sees one address for each.
template<typename Key, std::size_t N>
class TextMemo
{
public:
    // The place picks one table entry, and a hit needs that entry's key to match in full. A miss
    // calls make and overwrites the entry, so two keys with the same place displace each other but
    // never get each other's text. The returned reference is good only until another key is stored
    // in that entry, so use it at once or copy it.
    template<typename Make>
    const QString &text(const Key &key, std::size_t place, Make &&make)
    {
        Entry &entry = m_entries[place % N];
        // The known mark matters for a key equal to Key{}, such as 0 for int: an untouched entry
        // already holds that key, and without the mark its empty text would be returned without
        // calling make.
        if (!entry.known || entry.key != key) {
            entry.key = key;
            entry.text = make();
            entry.known = true;
        }
        return entry.text;
    }

private:
    struct Entry
    {
        Key key{};
        bool known = false;
        QString text;
    };
    std::array<Entry, N> m_entries;
};

// An enumerated value's name lies in a constant table: by its address.
void writeEnum(Kavrin::IXmlStreamWriter *writer, const QString &name, QLatin1String value)
{
    // One table per thread, so no lock is needed. The key is the name's address and length, not
    // its characters: names must be constants that stay in place, since a buffer reused for
    // another name of the same length would give back the old text.
    thread_local TextMemo<std::pair<const char *, qsizetype>, 64> memo;
    // The product is 64 bits wide and the shift by 58 keeps the top 6, giving a place from 0 to 63
    // to suit the 64 entries. The multiplication spreads neighbouring addresses over the table; if
    // the table size changes, the shift has to change with it.
    const auto place = std::size_t((quint64(quintptr(value.data())) * 0x9E3779B97F4A7C15ull) >> 58);
    writer->writeAttribute(name, memo.text({value.data(), value.size()}, place, [&] { return QString(value); }));
}

// The same for the few alignments a document uses.
QString alignmentText(int value)
{
    // The value serves as both key and place. With 16 entries, 4 and 132 both land in place 4 (132
    // % 16 = 4) and take turns there; the key comparison keeps their texts apart. A negative value
    // is harmless as a place, because the conversion to an unsigned type happens before the
    // remainder.
    thread_local TextMemo<int, 16> memo;
    // The text comes back as a QString copy, which shares its characters with the remembered one.
    // It therefore stays valid after the entry is replaced, and the character address is still the
    // same from call to call.
    return memo.text(value, std::size_t(value), [&] { return alignmentFlagsName(value); });
}

// A resource made from a dropped or pasted image has no file bytes: it is
// stored as PNG, or the image would be gone after the next open.
QByteArray resourceBytes(const StyleThemeResource &resource)
{
    // Existing file bytes win and are passed on unchanged, so an image that came from a file is
    // not encoded again. With neither bytes nor image, the empty content is returned.
    if (!resource.content().isEmpty() || resource.image().isNull())
        return resource.content();
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !resource.image().save(&buffer, "PNG"))
        return QByteArray();
    return png;
}

// Tells writeFill whether the Texture element can be left out. All four properties must be at
// their default: a texture with a null uid but a width of 10 is still written.
bool isDefaultTexture(const StyleShapeTexture &texture)
{
    return texture.width() == 0.0 && texture.height() == 0.0 && texture.scaleBehavior() == StyleShapeTexture::Cover
        && texture.uid().isNull();
}

} // namespace

// A null tree is accepted here and refused later by saveToDevice. With componentsOnly non-zero,
// writeObject passes over artboards together with everything inside them.
StyleObjectWriter::StyleObjectWriter(IStyleObjectTree *tree_, int componentsOnly_)
    : tree(tree_), componentsOnly(componentsOnly_)
{
}

StyleObjectWriter::~StyleObjectWriter() = default;

// Returns true only when the content was written, the last bytes were flushed and the finished
// file took the place of the target. In every other case the existing file keeps its content.
bool StyleObjectWriter::save(const QString &fileName, bool compressed)
{
    // Written next to the target and renamed over it only when complete, so
    // neither a content failure nor a full disk costs the previous file.
    QSaveFile file(fileName);
    // QSaveFile opens a temporary file here, so a failure at this point, such as a folder without
    // write permission, has not touched the target.
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // commit() does not look at the flush of the last buffered bytes: a short
    // write there (a full disk) would otherwise replace the file with a
    // truncated one and report success.
    if (!saveToDevice(&file, compressed) || !file.flush()) {
        // Marks the temporary file to be thrown away rather than renamed over the target.
        file.cancelWriting();
        return false;
    }
    // The rename happens here and can fail too, so its result is the result of the whole save.
    return file.commit();
}

// The device must already be open for writing, and it stays open afterwards. Flushing the device
// itself is left to the caller, as save does before it commits.
bool StyleObjectWriter::saveToDevice(QIODevice *device, bool compressed)
{
    if (!device || !device->isWritable() || !tree)
        return false;
    // Progress state for one run: the counter starts again at zero, so a writer object can be used
    // for several saves. The total is read once, before writing, and only scales the progress
    // value.
    m_objectsWritten = 0;
    m_objectsTotal = tree->objectCount();
    if (compressed) {
        Kavrin::FastInfosetStreamWriter writer(device, nullptr);
        if (!writer.device())
            return false;
        // writeDocument ends the document, which flushes the encoder; its
        // error state then covers every device write.
        return writeDocument(&writer, tree) && !writer.hasError();
    }
    Kavrin::XmlStreamWriter writer(device);
    writer.setAutoFormatting(true);
    return writeDocument(&writer, tree) && !writer.hasError();
}

// Collects the children of an object known only by its base type, as used for the root, the two
// collections and component states. Null or a non-container gives an empty list. The pointers are
// borrowed from the container, so the list must not outlive changes to the tree.
QList<StyleObject *> StyleObjectWriter::childList(StyleObject *object)
{
    QList<StyleObject *> children;
    const IStyleObjectContainer *container = object ? IStyleObjectContainer::cast(object) : nullptr;
    if (!container)
        return children;
    const int count = container->count();
    children.reserve(count);
    for (int i = 0; i < count; ++i) {
        // Empty places are dropped here, because writeObject treats a null object as an error and
        // would end the save.
        if (StyleObject *child = container->childAt(i).data())
            children.append(child);
    }
    return children;
}

// Wraps the content in the DesignDocument element. Its two attributes have to come before
// writeDocumentContent, which opens the first child element. On failure the closing calls are
// skipped, as the output is of no further use.
bool StyleObjectWriter::writeDocument(Writer *writer, IStyleObjectTree *tree_)
{
    writer->writeStartDocument();
    writer->writeStartElement(QStringLiteral("DesignDocument"));
    writer->writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    writer->writeAttribute(QStringLiteral("count"), QString::number(tree_->objectCount()));
    if (!writeDocumentContent(writer, tree_))
        return false;
    writer->writeEndElement();
    writer->writeEndDocument();
    return !writer->hasError();
}

// Themes and resources come before the object tree, so the colors and images that objects refer to
// by uid stand earlier in the stream than their users. A missing theme object is fine, but a
// missing root makes the save fail.
bool StyleObjectWriter::writeDocumentContent(Writer *writer, IStyleObjectTree *tree_)
{
    StyleObjectTheme *theme = tree_->theme();
    // Theme colors and fonts are written inside the Themes element, so this condition on the
    // number of themes decides about them as well.
    if (theme && theme->themeCount() > 0 && !writeThemes(writer, theme))
        return false;
    if (theme && theme->resourceCount() != 0 && !writeResources(writer, theme))
        return false;
    StyleObject *root = tree_->object(tree_->root());
    if (!root)
        return false;
    return writeObject(writer, tree_, root) && !writer->hasError();
}

// Writes three runs of sibling elements in a fixed order: the theme names, then the colors, then
// the fonts. The Color and Font elements are opened and closed here, while the routines called in
// between fill in their attributes and children.
bool StyleObjectWriter::writeThemes(Writer *writer, StyleObjectTheme *theme)
{
    writer->writeStartElement(QStringLiteral("Themes"));
    for (int i = 0; i < theme->themeCount(); ++i) {
        writer->writeStartElement(QStringLiteral("Theme"));
        writer->writeAttribute(QStringLiteral("name"), theme->themeName(i));
        writer->writeEndElement();
    }
    for (int i = 0; i < theme->colorCount(); ++i) {
        writer->writeStartElement(QStringLiteral("Color"));
        if (!writeThemeColor(writer, theme->color(i)))
            return false;
        writer->writeEndElement();
    }
    for (int i = 0; i < theme->fontCount(); ++i) {
        writer->writeStartElement(QStringLiteral("Font"));
        if (!writeThemeFont(writer, theme->font(i)))
            return false;
        writer->writeEndElement();
    }
    writer->writeEndElement();
    return !writer->hasError();
}

// Expects the caller to have just opened the Color element. The uid goes out as a typed value
// rather than as ready-made text, which leaves its encoding to the stream writer. Values keep
// their list order.
bool StyleObjectWriter::writeThemeColor(Writer *writer, const StyleThemeColor &color)
{
    writer->writeAttributeValue(QStringLiteral("uid"), QVariant::fromValue(color.uid()));
    writer->writeAttribute(QStringLiteral("name"), color.name());
    writer->writeAttribute(QStringLiteral("count"), QString::number(color.valueCount()));
    for (const StyleThemeColorValue &value : color.values()) {
        writer->writeStartElement(QStringLiteral("ColorValue"));
        if (!writeThemeColorValue(writer, value))
            return false;
        writer->writeEndElement();
    }
    return !writer->hasError();
}

// Exclusive is the unwritten state, so the attribute appears only to say false. That is the
// reverse of writeFlag, which writes only true; using writeFlag here would drop the one state that
// needs storing.
bool StyleObjectWriter::writeThemeColorValue(Writer *writer, const StyleThemeColorValue &value)
{
    if (!value.isExclusive())
        writer->writeAttributeValue(QStringLiteral("exclusive"), QVariant(QStringLiteral("false")));
    return writeFill(writer, value.fill());
}

// Like writeThemeColor, this fills an element the caller has opened. The values are stored by
// position, so an unset one is replaced by the base value rather than skipped, which would shift
// all later ones.
bool StyleObjectWriter::writeThemeFont(Writer *writer, const StyleThemeFont &font)
{
    writer->writeAttributeValue(QStringLiteral("uid"), QVariant::fromValue(font.uid()));
    writer->writeAttribute(QStringLiteral("name"), font.name());
    writer->writeAttribute(QStringLiteral("count"), QString::number(font.valueCount()));
    const QList<StyleThemeFontValue> &values = font.values();
    // Both font and fill must be at their default for a value to count as unset. For values A,
    // default, B the file gets A, A, B; a value with the default font but its own fill is written
    // as it is. Both branches yield a reference into the list, so nothing is copied.
    for (int i = 0; i < values.size(); ++i) {
        // A value a later theme never set shows the base theme's value.
        const StyleThemeFontValue &value =
            (i > 0 && values.at(i).font() == defaultValue<StyleShapeFont>()
             && values.at(i).fill() == defaultValue<StyleShapeFill>())
                ? values.at(0)
                : values.at(i);
        writer->writeStartElement(QStringLiteral("FontValue"));
        if (!writeThemeFontValue(writer, value))
            return false;
        writer->writeEndElement();
    }
    return !writer->hasError();
}

bool StyleObjectWriter::writeThemeFontValue(Writer *writer, const StyleThemeFontValue &value)
{
    return writeFill(writer, value.fill()) && writeFont(writer, value.font());
}

// The caller leaves this out when there are no resources, so the file then has no Resources
// element at all instead of an empty one.
bool StyleObjectWriter::writeResources(Writer *writer, StyleObjectTheme *theme)
{
    writer->writeStartElement(QStringLiteral("Resources"));
    writer->writeAttribute(QStringLiteral("count"), QString::number(theme->resourceCount()));
    for (int i = 0; i < theme->resourceCount(); ++i) {
        if (!writeResource(writer, theme->resource(i)))
            return false;
    }
    writer->writeEndElement();
    return !writer->hasError();
}

bool StyleObjectWriter::writeResource(Writer *writer, const StyleThemeResource &resource)
{
    writer->writeStartElement(QStringLiteral("Resource"));
    writer->writeAttributeValue(QStringLiteral("uid"), QVariant::fromValue(resource.uid()));
    writer->writeAttributeValue(QStringLiteral("name"), QVariant(resource.name()));
    // The format is stored by name. A resource with any other format gets no format attribute but
    // is still written with its uid, name and content.
    if (resource.format() == StyleThemeResource::Image)
        writer->writeAttributeValue(QStringLiteral("format"), QVariant(QStringLiteral("Image")));
    else if (resource.format() == StyleThemeResource::Media)
        writer->writeAttributeValue(QStringLiteral("format"), QVariant(QStringLiteral("Media")));
    // The bytes go through resourceBytes, so an image without file bytes is encoded to PNG at this
    // moment. The resource object itself is not changed by that.
    writer->writeAttributeValue(QStringLiteral("content"), QVariant(resourceBytes(resource)));
    writer->writeEndElement();
    return !writer->hasError();
}

// Adds to the element that is currently open, so it has to run before any child element. An empty
// name is left out.
bool StyleObjectWriter::writeName(Writer *writer, StyleObject *object)
{
    if (!object->name().isEmpty())
        writer->writeAttribute(QStringLiteral("name"), object->name());
    return writeUuid(writer, object);
}

// Writes one object with its whole subtree and calls itself again through writeChildren, so the
// call depth follows the nesting of the document. The per-kind routines find their element already
// started and must close any child elements they open; the object's own element is closed here.
bool StyleObjectWriter::writeObject(Writer *writer, IStyleObjectTree *tree_, StyleObject *object)
{
    if (!object)
        return false;
    const int kind = object->kind();
    // Skipping counts as success and happens before anything is written. The surrounding Artboards
    // element therefore still appears, with an empty list of children.
    if (kind == StyleObjectKind::Artboard && componentsOnly)
        return true;
    // The name is settled before the element is started, so an unsupported kind fails without
    // leaving a stray start tag. The two switches must list the same kinds: one added only to the
    // first would start its element and then fail, because ok stays false.
    QString element;
    switch (kind) {
    case StyleObjectKind::Root: element = QStringLiteral("Root"); break;
    case StyleObjectKind::Components: element = QStringLiteral("Components"); break;
    case StyleObjectKind::Artboards: element = QStringLiteral("Artboards"); break;
    case StyleObjectKind::Component: element = QStringLiteral("Component"); break;
    case StyleObjectKind::Artboard: element = QStringLiteral("Artboard"); break;
    case StyleObjectKind::Rect: element = QStringLiteral("Rect"); break;
    case StyleObjectKind::Line: element = QStringLiteral("Line"); break;
    case StyleObjectKind::Ellipse: element = QStringLiteral("Ellipse"); break;
    case StyleObjectKind::Polygon: element = QStringLiteral("Polygon"); break;
    case StyleObjectKind::Path: element = QStringLiteral("Path"); break;
    case StyleObjectKind::Text: element = QStringLiteral("Text"); break;
    case StyleObjectKind::Group: element = QStringLiteral("Group"); break;
    case StyleObjectKind::Compound: element = QStringLiteral("Compound"); break;
    case StyleObjectKind::Grid: element = QStringLiteral("Grid"); break;
    case StyleObjectKind::Mask: element = QStringLiteral("Mask"); break;
    default:
        // Links and states have no element of their own here.
        return false;
    }
    writer->writeStartElement(element);
    bool ok = false;
    // The casts give each routine its concrete type. Those routines test for null, so an object
    // whose kind does not match its class ends the save instead of being dereferenced.
    switch (kind) {
    case StyleObjectKind::Root: ok = writeRoot(writer, tree_, object); break;
    case StyleObjectKind::Components: ok = writeComponents(writer, tree_, object); break;
    case StyleObjectKind::Artboards: ok = writeArtboards(writer, tree_, object); break;
    case StyleObjectKind::Component: ok = writeComponent(writer, tree_, StyleComponent::cast(object)); break;
    case StyleObjectKind::Artboard: ok = writeArtboard(writer, tree_, StyleArtboard::cast(object)); break;
    case StyleObjectKind::Rect: ok = writeRect(writer, tree_, StyleRect::cast(object)); break;
    case StyleObjectKind::Line: ok = writeLine(writer, tree_, StyleLine::cast(object)); break;
    case StyleObjectKind::Ellipse: ok = writeEllipse(writer, tree_, StyleEllipse::cast(object)); break;
    case StyleObjectKind::Polygon: ok = writePolygon(writer, tree_, StylePolygon::cast(object)); break;
    case StyleObjectKind::Path: ok = writePath(writer, tree_, StylePath::cast(object)); break;
    case StyleObjectKind::Text: ok = writeText(writer, tree_, StyleText::cast(object)); break;
    case StyleObjectKind::Group: ok = writeGroup(writer, tree_, StyleGroup::cast(object)); break;
    case StyleObjectKind::Compound: ok = writeCompound(writer, tree_, StyleCompound::cast(object)); break;
    case StyleObjectKind::Grid: ok = writeGrid(writer, tree_, StyleGrid::cast(object)); break;
    case StyleObjectKind::Mask: ok = writeMask(writer, tree_, StyleMask::cast(object)); break;
    default: break;
    }
    if (!ok)
        return false;
    writer->writeEndElement();
    // Counted after the subtree, so children are counted before their parent. Component states do
    // not pass through here and are not counted.
    objectWritten();
    return !writer->hasError();
}

// The counter advances only while a progress receiver is set. The mask lets every 1024th object
// through, so a document with fewer objects reports nothing.
void StyleObjectWriter::objectWritten()
{
    // Every thousandth object: a percent of a million-object document.
    if (!progress || (++m_objectsWritten & 1023) != 0 || m_objectsTotal <= 0)
        return;
    // At 2048 of 5000 objects this gives 204800 / 5000 = 40. The limit of 99 holds back the last
    // percent, since the closing elements, the flush and the commit are still to come. The test
    // for a positive total above also guards this division.
    progress->setProgress(int(qMin<qint64>(99, m_objectsWritten * 100 / m_objectsTotal)));
}

// Adds attributes only, including those for margins and constraint, so it has to be called before
// writeAppearance or anything else that opens a child element. The position is written even at
// zero; rotation, origin and scale algorithms appear only when they differ from 0, 0.5 and 0.
bool StyleObjectWriter::writeTransform(Writer *writer, IStyleObjectTree *, StyleShape *shape)
{
    if (!shape)
        return false;
    if (shape->rotation() != 0.0)
        writeReal(writer, QStringLiteral("rotation"), shape->rotation());
    if (shape->originX() != 0.5)
        writeReal(writer, QStringLiteral("cx"), shape->originX());
    if (shape->originY() != 0.5)
        writeReal(writer, QStringLiteral("cy"), shape->originY());
    const QPointF position = shape->position();
    writeReal(writer, QStringLiteral("tx"), position.x());
    writeReal(writer, QStringLiteral("ty"), position.y());
    if (shape->scaleAlgorithmX() != 0)
        writeEnum(writer, QStringLiteral("scaleAlgorithmX"), distributionName(shape->scaleAlgorithmX()));
    if (shape->scaleAlgorithmY() != 0)
        writeEnum(writer, QStringLiteral("scaleAlgorithmY"), distributionName(shape->scaleAlgorithmY()));
    // Visible is the unwritten state, so only a hidden shape gets this attribute, and writeFlag
    // would store the wrong half.
    if (!shape->isVisible())
        writer->writeAttribute(QStringLiteral("visible"), QStringLiteral("false"));
    // Width and height go out whenever a canonical size exists, even when they are zero, while the
    // four sides appear only when non-zero. A shape without a canonical size therefore has none of
    // these attributes.
    if (shape->hasCanonicalSize()) {
        const StyleCanonicalSize &size = shape->canonicalSize();
        if (size.canonicalLeft != 0.0)
            writeReal(writer, QStringLiteral("canonicalLeft"), size.canonicalLeft);
        if (size.canonicalRight != 0.0)
            writeReal(writer, QStringLiteral("canonicalRight"), size.canonicalRight);
        if (size.canonicalTop != 0.0)
            writeReal(writer, QStringLiteral("canonicalTop"), size.canonicalTop);
        if (size.canonicalBottom != 0.0)
            writeReal(writer, QStringLiteral("canonicalBottom"), size.canonicalBottom);
        writeReal(writer, QStringLiteral("canonicalWidth"), size.canonicalWidth);
        writeReal(writer, QStringLiteral("canonicalHeight"), size.canonicalHeight);
    }
    const QSizeF minimum = shape->minimumSize();
    // The two extent constants act as "no limit". A minimum is worth storing only above the
    // smallest extent and a maximum only below the largest, and each direction is decided
    // separately.
    if (minimum.width() > StyleShape::MinimumExtent)
        writeReal(writer, QStringLiteral("minimumWidth"), minimum.width());
    if (minimum.height() > StyleShape::MinimumExtent)
        writeReal(writer, QStringLiteral("minimumHeight"), minimum.height());
    const QSizeF maximum = shape->maximumSize();
    if (maximum.width() < StyleShape::MaximumExtent)
        writeReal(writer, QStringLiteral("maximumWidth"), maximum.width());
    if (maximum.height() < StyleShape::MaximumExtent)
        writeReal(writer, QStringLiteral("maximumHeight"), maximum.height());
    if (!writeMargins(writer, shape->margins()))
        return false;
    if (!writeConstraint(writer, shape->constraint()))
        return false;
    return !writer->hasError();
}

// The Appearance element is written even when everything in it is at its default. It is a child
// element, so from here on the object can receive no more attributes; callers place it after the
// name, transform and corners.
bool StyleObjectWriter::writeAppearance(Writer *writer, IStyleShapeAppearance *appearance)
{
    if (!appearance)
        return false;
    writer->writeStartElement(QStringLiteral("Appearance"));
    if (appearance->opacity() != 1.0)
        writeReal(writer, QStringLiteral("opacity"), appearance->opacity());
    // Stored as a number, unlike most enumerated values here, which are stored by name.
    // Renumbering the enumeration would change the meaning of files already saved.
    if (appearance->composition() != IStyleShapeAppearance::Normal)
        writer->writeAttribute(QStringLiteral("composition"), QString::number(int(appearance->composition())));
    if (appearance->stroke() != defaultValue<StyleShapeStroke>() && !writeStroke(writer, appearance->stroke()))
        return false;
    if (appearance->fill() != defaultValue<StyleShapeFill>() && !writeFill(writer, appearance->fill()))
        return false;
    writer->writeEndElement();
    return !writer->hasError();
}

// Adds attributes to the shape's own element and so belongs before writeAppearance. A radius is
// written only when positive, whereas a border is written for any non-zero value, negative ones
// included.
bool StyleObjectWriter::writeCorners(Writer *writer, IStyleRoundedShape *shape)
{
    if (!shape)
        return false;
    const StyleShapeCorners &corners = shape->corners();
    if (corners.radiusTopLeft() > 0.0)
        writeReal(writer, QStringLiteral("radiusTopLeft"), corners.radiusTopLeft());
    if (corners.radiusTopRight() > 0.0)
        writeReal(writer, QStringLiteral("radiusTopRight"), corners.radiusTopRight());
    if (corners.radiusBottomLeft() > 0.0)
        writeReal(writer, QStringLiteral("radiusBottomLeft"), corners.radiusBottomLeft());
    if (corners.radiusBottomRight() > 0.0)
        writeReal(writer, QStringLiteral("radiusBottomRight"), corners.radiusBottomRight());
    const QMarginsF borders = shape->borders();
    if (borders.left() != 0.0)
        writeReal(writer, QStringLiteral("borderLeft"), borders.left());
    if (borders.right() != 0.0)
        writeReal(writer, QStringLiteral("borderRight"), borders.right());
    if (borders.top() != 0.0)
        writeReal(writer, QStringLiteral("borderTop"), borders.top());
    if (borders.bottom() != 0.0)
        writeReal(writer, QStringLiteral("borderBottom"), borders.bottom());
    return !writer->hasError();
}

// Adds the attributes shared by frame-like objects to their open element. The size is stored only
// when isFrame() holds, so a container that is not a frame has no width or height in the file.
bool StyleObjectWriter::writeContainer(Writer *writer, IStyleFrame *frame)
{
    if (!frame)
        return false;
    writeFlag(writer, QStringLiteral("clipping"), frame->isClipping());
    writeFlag(writer, QStringLiteral("adaptive"), frame->isContentAware());
    if (frame->isFrame()) {
        const QSizeF size = frame->size();
        writeReal(writer, QStringLiteral("width"), size.width());
        writeReal(writer, QStringLiteral("height"), size.height());
    }
    // writePaddings can fail only through the writer's error state, which the routines called next
    // check again, so its result is not needed here.
    writePaddings(writer, frame->paddings());
    return true;
}

// Geometry, flag, name, transform and corners are all attributes, and writeAppearance opens the
// first child element. The chain must keep that order; it also stops at the first routine that
// fails.
bool StyleObjectWriter::writeRect(Writer *writer, IStyleObjectTree *tree_, StyleRect *rect)
{
    if (!rect)
        return false;
    if (!writeRectAttributes(writer, rect->localRect()))
        return false;
    writeFlag(writer, QStringLiteral("proportional"), rect->isProportional());
    return writeName(writer, rect) && writeTransform(writer, tree_, rect) && writeCorners(writer, rect)
        && writeAppearance(writer, rect);
}

bool StyleObjectWriter::writeLine(Writer *writer, IStyleObjectTree *tree_, StyleLine *line)
{
    if (!line)
        return false;
    // The end points are child elements, so they follow the Appearance element. A line has no
    // corners to write.
    return writeName(writer, line) && writeTransform(writer, tree_, line) && writeAppearance(writer, line)
        && writePoint(writer, QStringLiteral("P1"), line->p1())
        && writePoint(writer, QStringLiteral("P2"), line->p2());
}

// Center and Radius are both written as points; for the radius, x and y hold the horizontal and
// the vertical half-axis.
bool StyleObjectWriter::writeEllipse(Writer *writer, IStyleObjectTree *tree_, StyleEllipse *ellipse)
{
    if (!ellipse)
        return false;
    writeFlag(writer, QStringLiteral("proportional"), ellipse->isProportional());
    return writeName(writer, ellipse) && writeTransform(writer, tree_, ellipse) && writeAppearance(writer, ellipse)
        && writePoint(writer, QStringLiteral("Center"), ellipse->center())
        && writePoint(writer, QStringLiteral("Radius"), ellipse->radius());
}

bool StyleObjectWriter::writePolygon(Writer *writer, IStyleObjectTree *tree_, StylePolygon *polygon)
{
    if (!polygon)
        return false;
    if (!writeName(writer, polygon) || !writeTransform(writer, tree_, polygon) || !writeAppearance(writer, polygon))
        return false;
    writer->writeStartElement(QStringLiteral("Points"));
    // Held as a const copy, so looping over it does not detach the point list that Qt shares
    // between copies.
    const QPolygonF points = polygon->polygon();
    for (const QPointF &point : points) {
        if (!writePoint(writer, QStringLiteral("Point"), point))
            return false;
    }
    writer->writeEndElement();
    return !writer->hasError();
}

// Parts keep the order of the path's elements. Each one stores only its own type and point, so the
// outline depends on that order. A path without elements still gets an empty Parts element.
bool StyleObjectWriter::writePath(Writer *writer, IStyleObjectTree *tree_, StylePath *path)
{
    if (!path)
        return false;
    if (!writeName(writer, path) || !writeTransform(writer, tree_, path) || !writeAppearance(writer, path))
        return false;
    writer->writeStartElement(QStringLiteral("Parts"));
    for (const StylePathElement &element : path->elements()) {
        if (!writePathPart(writer, element))
            return false;
    }
    writer->writeEndElement();
    return !writer->hasError();
}

bool StyleObjectWriter::writePathPart(Writer *writer, const StylePathElement &element)
{
    writer->writeStartElement(QStringLiteral("Part"));
    writeEnum(writer, QStringLiteral("type"), pathElementName(element.type));
    writeReal(writer, QStringLiteral("x"), element.point.x());
    writeReal(writer, QStringLiteral("y"), element.point.y());
    writer->writeEndElement();
    return !writer->hasError();
}

// Everything after writeAppearance is a child element: raw text, font, paragraph attributes,
// frame, and blocks if there are any. The Font element is always present here, even if the font is
// the default and the element stays empty.
bool StyleObjectWriter::writeText(Writer *writer, IStyleObjectTree *tree_, StyleText *text)
{
    if (!text)
        return false;
    if (!writeName(writer, text) || !writeTransform(writer, tree_, text) || !writeAppearance(writer, text))
        return false;
    writer->writeTextElement(QStringLiteral("RawText"), text->text());
    if (!writeFont(writer, text->font()) || !writeTextAttributes(writer, text->paragraph()))
        return false;
    writer->writeStartElement(QStringLiteral("Frame"));
    if (!writeTextFrame(writer, text->textFrame()))
        return false;
    writer->writeEndElement();
    return writeTextBlocks(writer, text->blocks());
}

// The object is used without a null test, because writeObject has already refused null. The same
// holds for the two collection routines that follow.
bool StyleObjectWriter::writeRoot(Writer *writer, IStyleObjectTree *tree_, StyleObject *root)
{
    return writeName(writer, root) && writeChildren(writer, QStringLiteral("Children"), tree_, childList(root));
}

bool StyleObjectWriter::writeComponents(Writer *writer, IStyleObjectTree *tree_, StyleObject *container)
{
    return writeName(writer, container)
        && writeChildren(writer, QStringLiteral("Children"), tree_, childList(container));
}

bool StyleObjectWriter::writeArtboards(Writer *writer, IStyleObjectTree *tree_, StyleObject *container)
{
    return writeName(writer, container)
        && writeChildren(writer, QStringLiteral("Children"), tree_, childList(container));
}

// The workspace flag, name, container data, transform and corners are attributes of the Artboard
// element; Appearance and then Children follow as elements. The compound, group, grid and mask
// routines keep the same order.
bool StyleObjectWriter::writeArtboard(Writer *writer, IStyleObjectTree *tree_, StyleArtboard *artboard)
{
    if (!artboard)
        return false;
    writeFlag(writer, QStringLiteral("workspace"), artboard->isWorkspace());
    return writeName(writer, artboard) && writeContainer(writer, artboard) && writeTransform(writer, tree_, artboard)
        && writeCorners(writer, artboard) && writeAppearance(writer, artboard)
        && writeChildren(writer, QStringLiteral("Children"), tree_, artboard->children());
}

bool StyleObjectWriter::writeCompound(Writer *writer, IStyleObjectTree *tree_, StyleCompound *compound)
{
    if (!compound)
        return false;
    writeEnum(writer, QStringLiteral("type"), compoundOperationName(compound->operation()));
    return writeName(writer, compound) && writeContainer(writer, compound) && writeTransform(writer, tree_, compound)
        && writeCorners(writer, compound) && writeAppearance(writer, compound)
        && writeChildren(writer, QStringLiteral("Children"), tree_, compound->children());
}

bool StyleObjectWriter::writeGroup(Writer *writer, IStyleObjectTree *tree_, StyleGroup *group)
{
    if (!group)
        return false;
    return writeName(writer, group) && writeContainer(writer, group) && writeTransform(writer, tree_, group)
        && writeCorners(writer, group) && writeAppearance(writer, group)
        && writeChildren(writer, QStringLiteral("Children"), tree_, group->children());
}

// The cell size uses its own attribute names because writeContainer may add width and height to
// this same element, and XML does not allow an attribute name twice in one element.
bool StyleObjectWriter::writeGrid(Writer *writer, IStyleObjectTree *tree_, StyleGrid *grid)
{
    if (!grid)
        return false;
    const QSizeF size = grid->gridSize();
    writeReal(writer, QStringLiteral("gridWidth"), size.width());
    writeReal(writer, QStringLiteral("gridHeight"), size.height());
    if (grid->gridPaddingX() != 0.0)
        writeReal(writer, QStringLiteral("gridPaddingX"), grid->gridPaddingX());
    if (grid->gridPaddingY() != 0.0)
        writeReal(writer, QStringLiteral("gridPaddingY"), grid->gridPaddingY());
    return writeName(writer, grid) && writeContainer(writer, grid) && writeTransform(writer, tree_, grid)
        && writeCorners(writer, grid) && writeAppearance(writer, grid)
        && writeChildren(writer, QStringLiteral("Children"), tree_, grid->children());
}

// A component stores only identity, transform and states. Frame data, corners, appearance and
// children belong to each state, so none of them is written at this level.
bool StyleObjectWriter::writeComponent(Writer *writer, IStyleObjectTree *tree_, StyleComponent *component)
{
    if (!component)
        return false;
    if (!component->componentId().isNull())
        writer->writeAttributeValue(QStringLiteral("class"), QVariant::fromValue(component->componentId()));
    // The role is stored as a number, so its values are part of the file format.
    writer->writeAttribute(QStringLiteral("kind"), QString::number(component->role()));
    writeFlag(writer, QStringLiteral("published"), component->isPublished());
    if (!writeName(writer, component) || !writeTransform(writer, tree_, component))
        return false;
    writer->writeStartElement(QStringLiteral("States"));
    for (StyleComponentState *state : component->states()) {
        writer->writeStartElement(QStringLiteral("State"));
        if (!writeComponentState(writer, tree_, component, state))
            return false;
        writer->writeEndElement();
    }
    writer->writeEndElement();
    return !writer->hasError();
}

bool StyleObjectWriter::writeComponentState(Writer *writer, IStyleObjectTree *tree_, StyleComponent *component,
                                            StyleComponentState *state)
{
    if (!state)
        return false;
    // The active state is found by comparing pointers with the component's current one, so at most
    // one distinct state carries the flag.
    writeFlag(writer, QStringLiteral("active"), component && component->activeState() == state);
    return writeName(writer, state) && writeContainer(writer, state) && writeCorners(writer, state)
        && writeAppearance(writer, state)
        && writeChildren(writer, QStringLiteral("Children"), tree_, childList(state));
}

// A mask has two child lists, kept apart by their element names: Clip for the masking shapes and
// Children for the masked content.
bool StyleObjectWriter::writeMask(Writer *writer, IStyleObjectTree *tree_, StyleMask *mask)
{
    if (!mask)
        return false;
    return writeName(writer, mask) && writeContainer(writer, mask) && writeTransform(writer, tree_, mask)
        && writeCorners(writer, mask) && writeAppearance(writer, mask)
        && writeChildren(writer, QStringLiteral("Clip"), tree_, mask->maskChildren())
        && writeChildren(writer, QStringLiteral("Children"), tree_, mask->contentChildren());
}

// The element is written even for an empty list. Unlike childList, this does not filter: a null
// entry reaches writeObject and makes the save fail, while a skipped artboard counts as written.
bool StyleObjectWriter::writeChildren(Writer *writer, const QString &name, IStyleObjectTree *tree_,
                                      const QList<StyleObject *> &children)
{
    writer->writeStartElement(name);
    for (StyleObject *child : children) {
        if (!writeObject(writer, tree_, child))
            return false;
    }
    writer->writeEndElement();
    return !writer->hasError();
}

// Adds attributes to the open element. Margins equal to the default need no further tests;
// otherwise each side is decided alone, so a left margin of 8 with the rest zero gives just
// marginLeft.
bool StyleObjectWriter::writeMargins(Writer *writer, const StyleShapeMargins &margins)
{
    if (margins == StyleShapeMargins())
        return true;
    if (margins.marginLeft() != 0.0)
        writeReal(writer, QStringLiteral("marginLeft"), margins.marginLeft());
    if (margins.marginTop() != 0.0)
        writeReal(writer, QStringLiteral("marginTop"), margins.marginTop());
    if (margins.marginRight() != 0.0)
        writeReal(writer, QStringLiteral("marginRight"), margins.marginRight());
    if (margins.marginBottom() != 0.0)
        writeReal(writer, QStringLiteral("marginBottom"), margins.marginBottom());
    return !writer->hasError();
}

bool StyleObjectWriter::writePaddings(Writer *writer, const StyleShapePaddings &paddings)
{
    if (paddings == StyleShapePaddings())
        return true;
    if (paddings.paddingLeft() != 0.0)
        writeReal(writer, QStringLiteral("paddingLeft"), paddings.paddingLeft());
    if (paddings.paddingTop() != 0.0)
        writeReal(writer, QStringLiteral("paddingTop"), paddings.paddingTop());
    if (paddings.paddingRight() != 0.0)
        writeReal(writer, QStringLiteral("paddingRight"), paddings.paddingRight());
    if (paddings.paddingBottom() != 0.0)
        writeReal(writer, QStringLiteral("paddingBottom"), paddings.paddingBottom());
    return !writer->hasError();
}

// An unconstrained shape, the common default, adds nothing. Otherwise the alignment, the flags and
// the spacings are each left out when zero or false, so a reader has to take a missing one as
// exactly that.
bool StyleObjectWriter::writeConstraint(Writer *writer, const StyleShapeConstraint &constraint)
{
    if (constraint == StyleShapeConstraint())
        return true;
    if (constraint.alignment() != 0)
        writeEnum(writer, QStringLiteral("constraintAlign"), dockSideName(constraint.alignment()));
    writeFlag(writer, QStringLiteral("constraintWidth"), constraint.constraintWidth());
    writeFlag(writer, QStringLiteral("constraintHeight"), constraint.constraintHeight());
    writeFlag(writer, QStringLiteral("constraintLeft"), constraint.constraintLeft());
    writeFlag(writer, QStringLiteral("constraintTop"), constraint.constraintTop());
    writeFlag(writer, QStringLiteral("constraintRight"), constraint.constraintRight());
    writeFlag(writer, QStringLiteral("constraintBottom"), constraint.constraintBottom());
    if (constraint.verticalSpacing() != 0.0)
        writeReal(writer, QStringLiteral("verticalSpacing"), constraint.verticalSpacing());
    if (constraint.horizontalSpacing() != 0.0)
        writeReal(writer, QStringLiteral("horizontalSpacing"), constraint.horizontalSpacing());
    return !writer->hasError();
}

// Serves appearances, strokes, theme values and text blocks. It writes the element
// unconditionally; callers that want to leave out a default fill compare it first.
bool StyleObjectWriter::writeFill(Writer *writer, const StyleShapeFill &fill)
{
    writer->writeStartElement(QStringLiteral("Fill"));
    writeEnum(writer, QStringLiteral("fillType"), fillTypeName(fill.fillType()));
    writeFlag(writer, QStringLiteral("transparent"), fill.isTransparent());
    if (fill.opacity() != 1.0)
        writeReal(writer, QStringLiteral("opacity"), fill.opacity());
    // Link and color are both stored when set, so a fill tied to a theme color also carries a
    // color of its own. Both are attributes and must come before Texture and Gradient.
    if (!writeColorLink(writer, fill.colorLink()) || !writeColor(writer, fill.color()))
        return false;
    if (!isDefaultTexture(fill.texture())) {
        writer->writeStartElement(QStringLiteral("Texture"));
        if (!writeTexture(writer, fill.texture()))
            return false;
        writer->writeEndElement();
    }
    if (fill.gradient() != defaultValue<StyleShapeGradient>()) {
        writer->writeStartElement(QStringLiteral("Gradient"));
        if (!writeGradient(writer, fill.gradient()))
            return false;
        writer->writeEndElement();
    }
    writer->writeEndElement();
    return !writer->hasError();
}

bool StyleObjectWriter::writeTexture(Writer *writer, const StyleShapeTexture &texture)
{
    writer->writeAttributeValue(QStringLiteral("uid"), QVariant::fromValue(texture.uid()));
    writeReal(writer, QStringLiteral("width"), texture.width());
    writeReal(writer, QStringLiteral("height"), texture.height());
    writeEnum(writer, QStringLiteral("ScaleBehavior"), textureScaleName(texture.scaleBehavior()));
    return !writer->hasError();
}

// Fills a Gradient element opened by the caller. Units, type, radius and angle are attributes and
// come first; the points and stops are child elements. A point at the origin is left out, so a
// missing one stands for (0, 0).
bool StyleObjectWriter::writeGradient(Writer *writer, const StyleShapeGradient &gradient)
{
    writeEnum(writer, QStringLiteral("units"), gradientUnitsName(gradient.units()));
    writeEnum(writer, QStringLiteral("type"), gradientTypeName(gradient.type()));
    if (gradient.radius() != 0.0)
        writeReal(writer, QStringLiteral("r"), gradient.radius());
    if (gradient.angle() != 0.0)
        writeReal(writer, QStringLiteral("a"), gradient.angle());
    // QPointF compares fuzzily.
    const QPointF origin(0.0, 0.0);
    if (gradient.p1() != origin && !writePoint(writer, QStringLiteral("P1"), gradient.p1()))
        return false;
    if (gradient.p2() != origin && !writePoint(writer, QStringLiteral("P2"), gradient.p2()))
        return false;
    if (gradient.center() != origin && !writePoint(writer, QStringLiteral("Center"), gradient.center()))
        return false;
    if (gradient.focal() != origin && !writePoint(writer, QStringLiteral("Focal"), gradient.focal()))
        return false;
    // Stops keep their list order. Offset and color are attributes of the Stop element, and a stop
    // with an invalid color gets the offset alone.
    for (const QGradientStop &stop : gradient.stops()) {
        writer->writeStartElement(QStringLiteral("Stop"));
        writeReal(writer, QStringLiteral("offset"), stop.first);
        if (!writeColor(writer, stop.second))
            return false;
        writer->writeEndElement();
    }
    return !writer->hasError();
}

// Solid line, square cap and miter join are the unwritten values, so a reader must assume exactly
// these when the attributes are missing. Alignment, width and miter limit are stored every time.
bool StyleObjectWriter::writeStroke(Writer *writer, const StyleShapeStroke &stroke)
{
    writer->writeStartElement(QStringLiteral("Stroke"));
    if (stroke.style() != StyleShapeStroke::SolidLine)
        writeEnum(writer, QStringLiteral("style"), dashStyleName(stroke.style()));
    if (stroke.cap() != StyleShapeStroke::SquareCap)
        writeEnum(writer, QStringLiteral("cap"), capStyleName(stroke.cap()));
    if (stroke.join() != StyleShapeStroke::MiterJoin)
        writeEnum(writer, QStringLiteral("join"), joinStyleName(stroke.join()));
    // The flag comes from the stroke's fill and is stored twice: here on the Stroke element and
    // again by writeFill on the nested Fill element.
    writeFlag(writer, QStringLiteral("transparent"), stroke.fill().isTransparent());
    writeEnum(writer, QStringLiteral("alignType"), strokeAlignmentName(stroke.alignType()));
    writeReal(writer, QStringLiteral("width"), stroke.width());
    writeReal(writer, QStringLiteral("miterLimit"), stroke.miterLimit());
    if (!writeFill(writer, stroke.fill()))
        return false;
    writer->writeEndElement();
    return !writer->hasError();
}

// Attributes are compared with a default-made font, so the file records only differences. Changing
// the defaults of StyleShapeFont would therefore change how existing files read back.
bool StyleObjectWriter::writeFont(Writer *writer, const StyleShapeFont &font)
{
    const StyleShapeFont &base = defaultValue<StyleShapeFont>();
    writer->writeStartElement(QStringLiteral("Font"));
    if (font.postscriptName() != base.postscriptName())
        writer->writeAttribute(QStringLiteral("postscriptName"), font.postscriptName());
    if (font.family() != base.family())
        writer->writeAttribute(QStringLiteral("family"), font.family());
    if (font.weight() != base.weight())
        writeEnum(writer, QStringLiteral("weight"), fontWeightName(font.weight()));
    if (font.style() != base.style())
        writeEnum(writer, QStringLiteral("style"), fontStyleName(font.style()));
    if (font.size() != base.size())
        writeReal(writer, QStringLiteral("size"), font.size());
    if (font.letterSpacing() != base.letterSpacing())
        writeReal(writer, QStringLiteral("letterSpacing"), font.letterSpacing());
    if (font.charSpacing() != base.charSpacing())
        writeReal(writer, QStringLiteral("charSpacing"), font.charSpacing());
    if (font.lineSpacing() != base.lineSpacing())
        writeReal(writer, QStringLiteral("lineSpacing"), font.lineSpacing());
    if (font.underline() != base.underline())
        writeFlag(writer, QStringLiteral("underline"), font.underline());
    if (font.strikeThrough() != base.strikeThrough())
        writeFlag(writer, QStringLiteral("strikeThrough"), font.strikeThrough());
    if (font.capitalization() != base.capitalization())
        writeEnum(writer, QStringLiteral("capitalization"), capitalizationName(font.capitalization()));
    writer->writeEndElement();
    return !writer->hasError();
}

bool StyleObjectWriter::writeColor(Writer *writer, const QColor &color)
{
    // An invalid color is left out. The text form puts alpha first and uses two digits per
    // channel, so red at alpha 128 becomes #80ff0000.
    if (color.isValid())
        writer->writeAttribute(QStringLiteral("color"), color.name(QColor::HexArgb));
    return !writer->hasError();
}

bool StyleObjectWriter::writeColorLink(Writer *writer, const QUuid &link)
{
    if (!link.isNull())
        writer->writeAttributeValue(QStringLiteral("colorLink"), QVariant::fromValue(link));
    return !writer->hasError();
}

// Line height and spacing are stored every time, while an alignment of 0 is left out. Other values
// are stored as the text that alignmentText builds from the flags.
bool StyleObjectWriter::writeTextAttributes(Writer *writer, const StyleTextParagraph &paragraph)
{
    writer->writeStartElement(QStringLiteral("Attributes"));
    writeReal(writer, QStringLiteral("lineHeight"), paragraph.lineHeight);
    writeReal(writer, QStringLiteral("afterSpacing"), paragraph.afterSpacing);
    if (paragraph.align != 0)
        writer->writeAttribute(QStringLiteral("Align"), alignmentText(paragraph.align));
    writer->writeEndElement();
    return true;
}

bool StyleObjectWriter::writeTextFrame(Writer *writer, const StyleTextFrame &frame)
{
    writer->writeAttributeValue(QStringLiteral("width"), QVariant(frame.width()));
    writer->writeAttributeValue(QStringLiteral("height"), QVariant(frame.height()));
    writeEnum(writer, QStringLiteral("type"), textFrameName(frame.type()));
    return !writer->hasError();
}

// Unlike the child lists, an empty block list writes no element at all.
bool StyleObjectWriter::writeTextBlocks(Writer *writer, const QList<StyleTextBlock> &blocks)
{
    if (blocks.isEmpty())
        return true;
    writer->writeStartElement(QStringLiteral("Blocks"));
    for (const StyleTextBlock &block : blocks) {
        if (!writeTextBlock(writer, block))
            return false;
    }
    writer->writeEndElement();
    return !writer->hasError();
}

// Position and length are stored every time; fill, stroke and font appear only when the block
// changes them from the defaults. The position and length have to come first, since the other
// three are child elements.
bool StyleObjectWriter::writeTextBlock(Writer *writer, const StyleTextBlock &block)
{
    writer->writeStartElement(QStringLiteral("Block"));
    writer->writeAttribute(QStringLiteral("pos"), QString::number(block.pos));
    writer->writeAttribute(QStringLiteral("len"), QString::number(block.len));
    if (block.fill != defaultValue<StyleShapeFill>() && !writeFill(writer, block.fill))
        return false;
    if (block.stroke != defaultValue<StyleShapeStroke>() && !writeStroke(writer, block.stroke))
        return false;
    if (block.font != defaultValue<StyleShapeFont>() && !writeFont(writer, block.font))
        return false;
    writer->writeEndElement();
    return !writer->hasError();
}

// Stores the corner and the extent, not the opposite corner: a rectangle from (10, 20) to (110,
// 70) gives left 10, top 20, width 100 and height 50.
bool StyleObjectWriter::writeRectAttributes(Writer *writer, const QRectF &rect)
{
    writeReal(writer, QStringLiteral("left"), rect.left());
    writeReal(writer, QStringLiteral("top"), rect.top());
    writeReal(writer, QStringLiteral("width"), rect.width());
    writeReal(writer, QStringLiteral("height"), rect.height());
    return !writer->hasError();
}

// Makes a child element of the given name, so callers use it only after the attributes of the
// surrounding element are complete. Both coordinates are written, zero included; leaving out a
// whole point is the caller's decision.
bool StyleObjectWriter::writePoint(Writer *writer, const QString &name, const QPointF &point)
{
    writer->writeStartElement(name);
    writeReal(writer, QStringLiteral("x"), point.x());
    writeReal(writer, QStringLiteral("y"), point.y());
    writer->writeEndElement();
    return !writer->hasError();
}

bool StyleObjectWriter::writeUuid(Writer *, StyleObject *)
{
    return true;
}
