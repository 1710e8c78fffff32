/*
 * Turns a design file, as XML or Fast Infoset, into objects of a style tree. load opens the file,
 * loadFromDevice picks the stream reader, and read resets the tree and walks the document. From
 * there readObject and readChildren call each other: readObject creates an object for an element
 * and hands it to the reader of its kind. Attributes are read while the stream still stands on the
 * start tag, child elements after that. A false result unwinds the whole read, and the levels it
 * passes add their message to errorText.
 */
#include "design/format/StyleObjectReader.h"

#include "design/format/DesignFileFormat.h"
#include "design/format/StyleEnumNames.h"
#include "design/format/StyleObjectReader_p.h"
#include "design/format/StyleStreamReaderCache.h"
#include "design/model/IStyleFrame.h"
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
#include "design/model/StylePath.h"
#include "design/model/StylePolygon.h"
#include "design/model/StyleRect.h"
#include "design/model/StyleShapeConstraint.h"
#include "design/model/StyleShapeCorners.h"
#include "design/model/StyleShapeMargins.h"
#include "design/model/StyleShapePaddings.h"
#include "design/model/StyleText.h"
#include "kavrin/xml/FastInfosetStreamReader.h"
#include "kavrin/xml/XmlStreamReader.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace StyleReaderValues;

namespace {

// Reads to the next start element inside the current one and checks its name.
bool nextElement(Kavrin::IXmlStreamReader *reader, QLatin1String name)
{
    // The reader moves on even when the name is wrong, so a caller cannot try a second name
    // afterwards. The callers treat false as a failed object.
    return reader->readNextStartElement() && reader->name().view() == name;
}

// Size limits differ from their presets by more than rounding noise.
bool differs(double a, double b)
{
    // Against zero a relative limit is useless: it would be 1e-12 of the other value itself, so
    // even 1e-20 would count as different. A fixed limit is used instead.
    if (a == 0.0 || b == 0.0)
        return std::abs(a - b) > 1e-12;
    // The limit grows with the values: around 1000 it is 1e-9, so 1000 and 1000.0000000005 count
    // as equal.
    return std::abs(a - b) > 1e-12 * std::max(std::abs(a), std::abs(b));
}

// Counts object nesting for the depth limit.
class DepthScope
{
public:
    // Counts up here and down in the destructor, so each way out of readObject restores the depth,
    // early returns included.
    explicit DepthScope(int &depth) : m_depth(depth) { ++m_depth; }
    ~DepthScope() { --m_depth; }

private:
    // A reference to the reader's own counter, shared by all nested scopes.
    int &m_depth;
};

} // namespace

StyleObjectReader::StyleObjectReader(IStyleObjectTree *tree_) : tree(tree_) {}

StyleObjectReader::~StyleObjectReader() = default;

// The only place that clears errorText. loadFromDevice appends to it, so a caller going there
// directly keeps the earlier messages.
bool StyleObjectReader::load(const QString &fileName)
{
    errorText.clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        errorText += styleReaderErrorText(FileNotFoundError, fileName);
        return false;
    }
    const bool ok = loadFromDevice(&file, fileName);
    file.close();
    return ok;
}

// The detected format decides which stream class parses the device; the rest of the reading sees
// only the common interface. Does not open or close the device.
bool StyleObjectReader::loadFromDevice(QIODevice *device, const QString &name)
{
    std::unique_ptr<Kavrin::IXmlStreamReader> stream;
    switch (detectDesignFileFormat(device)) {
    case XmlDesignFile:
        stream = std::make_unique<Kavrin::XmlStreamReader>(device);
        break;
    case FastInfosetDesignFile:
        stream = std::make_unique<Kavrin::FastInfosetStreamReader>(device, nullptr);
        break;
    default:
        // A zip archive is no design file either: same text as unknown content.
        errorText += styleReaderErrorText(UnknownFileFormatError, name);
        return false;
    }
    // Each load counts nesting from zero.
    m_objectDepth = 0;
    // The cache works on the raw pointer. stream is declared earlier and therefore destroyed
    // later, so it outlives the cache.
    StyleStreamReaderCache cached(stream.get());
    if (read(&cached, tree))
        return true;
    // Added last, after the messages of the objects that failed, so the text goes from the
    // innermost cause to the whole document. A null tree also ends up here, because read refuses
    // it.
    errorText += styleReaderErrorText(DesignStructureError, name);
    return false;
}

bool StyleObjectReader::read(Reader *reader, IStyleObjectTree *tree_)
{
    if (!reader || !tree_)
        return false;
    // readObject works on the member, not on a parameter, so it has to point to this tree before
    // any object is read.
    tree = tree_;
    tree_->beginUpdate();
    // Declared right after beginUpdate, so that each return below passes through the guard.
    StyleObjectTreeUpdateGuard guard(tree_);
    // The reset comes before the first look at the document, so a file with the wrong top element
    // still leaves the tree reset.
    tree_->reset();
    if (!reader->readNextStartElement() || !nameIs(reader, QLatin1String("DesignDocument")))
        return false;
    if (!readDocument(reader, tree_))
        return false;
    // The very next token has to end the document. This relies on readDocument having stopped on
    // the end tag of the top element.
    return reader->readNext() == QXmlStreamReader::EndDocument;
}

// Takes the sections in whatever order they stand and skips unknown ones. "Components" and
// "Artboards" directly under the document are skipped too: they are read only as objects below
// Root.
bool StyleObjectReader::readDocument(Reader *reader, IStyleObjectTree *tree_)
{
    while (reader->readNextStartElement()) {
        if (nameIs(reader, QLatin1String("Themes"))) {
            if (!readThemes(reader, tree_->theme()))
                return false;
        } else if (nameIs(reader, QLatin1String("Resources"))) {
            if (!readResources(reader, tree_->theme()))
                return false;
        } else if (nameIs(reader, QLatin1String("Root"))) {
            // Root has no parent. readObject finds the existing root of the tree by the element
            // name and creates nothing for it.
            if (!readObject(reader, nullptr))
                return false;
        } else {
            reader->skipCurrentElement();
        }
    }
    return true;
}

// Always true, so that it can stand in the && chains of the kind readers. The name is set even
// when the attribute is missing.
bool StyleObjectReader::readName(Reader *reader, StyleObject *object)
{
    object->setName(ElementAttributes(reader).value(QLatin1String("name")).toString());
    return true;
}

// Maps an element name to the number that readObject compares with StyleObjectKind, so the table
// and that enum have to agree. The match is exact and case-sensitive, and an unknown name gives 0.
int StyleObjectReader::elementKind(QStringView name)
{
    struct Entry
    {
        QStringView name;
        int kind;
    };
    // "Circle" shares 11 with "Ellipse", so both names create an ellipse. "Link" is listed, but
    // readObject refuses it.
    static constexpr Entry Kinds[] = {
        {u"Root", 1},      {u"Components", 2}, {u"Artboards", 3}, {u"Link", 4},      {u"Component", 7},
        {u"Artboard", 8},  {u"Rect", 9},       {u"Line", 10},     {u"Ellipse", 11},  {u"Circle", 11},
        {u"Polygon", 12},  {u"Path", 13},      {u"Text", 14},     {u"Group", 15},    {u"Compound", 16},
        {u"Grid", 17},     {u"Mask", 18}};
    for (const Entry &entry : Kinds) {
        if (name == entry.name)
            return entry.kind;
    }
    return 0;
}

// Reads one element and everything below it. On success the reader stands on the end tag of that
// element, which the loops in readChildren and readDocument depend on. On failure the position is
// undefined and the whole read is given up.
bool StyleObjectReader::readObject(Reader *reader, StyleObject *parent)
{
    // Copied, because the name is needed again for the final check and the error text, when the
    // reader has moved on.
    const QString element = reader->name().toString();
    const int kind = elementKind(element);
    // An unknown element among the children is an error here, whereas readDocument skips unknown
    // sections.
    if (kind == StyleObjectKind::Null || kind == StyleObjectKind::Link) {
        errorText += styleReaderErrorText(UnknownObjectError, QString::number(kind), element);
        return false;
    }
    DepthScope depth(m_objectDepth);
    // The limit keeps deeply nested files from exhausting the call stack, since each level is a
    // recursion. An object exactly at MaximumObjectDepth is still read; one level deeper fails.
    if (m_objectDepth > MaximumObjectDepth || !tree) {
        errorText += styleReaderErrorText(ObjectReadError, element);
        return false;
    }

    bool ok = false;
    // Relies on the numbering: Root, Components and Artboards are 1 to 3, and the kinds that have
    // to be created come after them.
    if (kind <= StyleObjectKind::Artboards) {
        // The fixed containers exist once; their elements read into them
        // wherever they stand in the file.
        StyleObjectRef ref = kind == StyleObjectKind::Root         ? tree->root()
                             : kind == StyleObjectKind::Components ? tree->components()
                                                                   : tree->artboards();
        StyleObject *container = tree->object(ref);
        // Without a container ok stays false, and the error is reported below.
        if (container) {
            if (kind == StyleObjectKind::Root)
                ok = readRoot(reader, tree, container);
            else if (kind == StyleObjectKind::Components)
                ok = readComponents(reader, tree, container);
            else
                ok = readArtboards(reader, tree, container);
        }
    } else {
        // The id is needed before the object exists, and the reader still stands on its tag. In
        // this class readUuid gives a null id; the meta reader overrides it.
        const QUuid objectId = readUuid(reader);
        const StyleObjectRef parentRef(parent);
        StyleObject *object = nullptr;
        switch (kind) {
        case StyleObjectKind::Component:
            object = tree->createComponent(objectId, parentRef, uuid(ElementAttributes(reader), QLatin1String("class")));
            break;
        // An artboard is created without a parent reference, and for that reason it is left out of
        // the parent check below.
        case StyleObjectKind::Artboard: object = tree->createArtboard(objectId); break;
        case StyleObjectKind::Rect: object = tree->createRect(objectId, parentRef); break;
        case StyleObjectKind::Line: object = tree->createLine(objectId, parentRef); break;
        case StyleObjectKind::Ellipse: object = tree->createEllipse(objectId, parentRef); break;
        case StyleObjectKind::Polygon: object = tree->createPolygon(objectId, parentRef); break;
        case StyleObjectKind::Path: object = tree->createPath(objectId, parentRef); break;
        case StyleObjectKind::Text: object = tree->createText(objectId, parentRef); break;
        case StyleObjectKind::Group: object = tree->createGroup(objectId, parentRef); break;
        case StyleObjectKind::Compound: object = tree->createCompound(objectId, parentRef); break;
        case StyleObjectKind::Grid: object = tree->createGrid(objectId, parentRef); break;
        case StyleObjectKind::Mask: object = tree->createMask(objectId, parentRef); break;
        default: break;
        }
        // A parent that refuses the kind would leave the object nowhere.
        if (object && kind != StyleObjectKind::Artboard && object->parent() != parent) {
            tree->remove(StyleObjectRef(object));
            object = nullptr;
        }
        if (object) {
            // Opened before the kind reader sets any property or adds children; the guard covers
            // the whole switch and goes out of scope before the result is looked at.
            object->beginUpdate();
            StyleObjectUpdateGuard objectGuard(object);
            // The casts may give null. The kind readers test for it first and return false, which
            // becomes an ordinary read error.
            switch (kind) {
            case StyleObjectKind::Component:
                ok = readComponent(reader, tree, StyleComponent::cast(object));
                break;
            case StyleObjectKind::Artboard: ok = readArtboard(reader, tree, StyleArtboard::cast(object)); break;
            case StyleObjectKind::Rect: ok = readRect(reader, tree, StyleRect::cast(object)); break;
            case StyleObjectKind::Line: ok = readLine(reader, tree, StyleLine::cast(object)); break;
            case StyleObjectKind::Ellipse: ok = readEllipse(reader, tree, StyleEllipse::cast(object)); break;
            case StyleObjectKind::Polygon: ok = readPolygon(reader, tree, StylePolygon::cast(object)); break;
            case StyleObjectKind::Path: ok = readPath(reader, tree, StylePath::cast(object)); break;
            case StyleObjectKind::Text: ok = readText(reader, tree, StyleText::cast(object)); break;
            case StyleObjectKind::Group: ok = readGroup(reader, tree, StyleGroup::cast(object)); break;
            case StyleObjectKind::Compound: ok = readCompound(reader, tree, StyleCompound::cast(object)); break;
            case StyleObjectKind::Grid: ok = readGrid(reader, tree, StyleGrid::cast(object)); break;
            case StyleObjectKind::Mask: ok = readMask(reader, tree, StyleMask::cast(object)); break;
            default: break;
            }
        }
    }

    // Two endings are possible. A Group stops on the end tag of "Children", so the skip runs on to
    // the end of the Group; a Text reads to its own end tag and needs no skip.
    if (ok) {
        // The kind readers stop after their last fixed part; later children
        // of the object are skipped unread.
        if (reader->name().view() != QStringView(element))
            reader->skipCurrentElement();
        return true;
    }
    if (reader->hasError())
        errorText += styleReaderErrorText(XmlStreamError, reader->errorString());
    // Each enclosing object adds its own line while the failure unwinds: a bad Rect in a Group
    // under Root lists Rect, then Group, then Root.
    errorText += styleReaderErrorText(ObjectReadError, element);
    return false;
}

// Expects the reader on the list element itself, "Children" or "Clip". An empty list succeeds. The
// first child that fails ends the list, and the objects read before it stay in the tree.
bool StyleObjectReader::readChildren(Reader *reader, IStyleObjectTree *, const QString &name, StyleObject *parent)
{
    if (!nameIs(reader, name))
        return false;
    while (reader->readNextStartElement()) {
        if (!readObject(reader, parent))
            return false;
    }
    // readNextStartElement also gives false on a stream error. Only an end tag shows that the list
    // was really complete.
    return reader->tokenType() == QXmlStreamReader::EndElement;
}

// The first child element of Root has to be "Children"; a Root without it, or with another element
// ahead of it, fails. The two other containers follow the same rule.
bool StyleObjectReader::readRoot(Reader *reader, IStyleObjectTree *tree_, StyleObject *root)
{
    if (!nameIs(reader, QLatin1String("Root")))
        return false;
    readName(reader, root);
    return reader->readNextStartElement() && readChildren(reader, tree_, QStringLiteral("Children"), root);
}

bool StyleObjectReader::readComponents(Reader *reader, IStyleObjectTree *tree_, StyleObject *container)
{
    if (!nameIs(reader, QLatin1String("Components")))
        return false;
    readName(reader, container);
    return reader->readNextStartElement() && readChildren(reader, tree_, QStringLiteral("Children"), container);
}

// Artboards are read as children of this container, though createArtboard is not told about it.
bool StyleObjectReader::readArtboards(Reader *reader, IStyleObjectTree *tree_, StyleObject *container)
{
    if (!nameIs(reader, QLatin1String("Artboards")))
        return false;
    readName(reader, container);
    return reader->readNextStartElement() && readChildren(reader, tree_, QStringLiteral("Children"), container);
}

// The values already in size serve as defaults, so a missing attribute leaves its field alone. The
// caller has to pass an initialised size.
void StyleObjectReader::readCanonicalSize(Reader *reader, StyleCanonicalSize &size)
{
    const ElementAttributes attributes(reader);
    size.canonicalWidth = realOr(attributes, QLatin1String("canonicalWidth"), size.canonicalWidth);
    size.canonicalHeight = realOr(attributes, QLatin1String("canonicalHeight"), size.canonicalHeight);
    size.canonicalLeft = realOr(attributes, QLatin1String("canonicalLeft"), size.canonicalLeft);
    size.canonicalRight = realOr(attributes, QLatin1String("canonicalRight"), size.canonicalRight);
    size.canonicalTop = realOr(attributes, QLatin1String("canonicalTop"), size.canonicalTop);
    size.canonicalBottom = realOr(attributes, QLatin1String("canonicalBottom"), size.canonicalBottom);
}

// Reads only attributes of the shape's own tag and does not move the reader, so it can be chained
// with the other attribute readers. It has to run before any child element is read.
bool StyleObjectReader::readTransform(Reader *reader, StyleShape *shape)
{
    if (!shape)
        return false;
    const ElementAttributes attributes(reader);
    // An optional attribute is set only if present; otherwise the shape keeps the value it was
    // created with.
    if (attributes.hasAttribute(QLatin1String("rotation")))
        shape->setRotation(real(attributes, QLatin1String("rotation")));
    if (attributes.hasAttribute(QLatin1String("cx")))
        shape->setOriginX(real(attributes, QLatin1String("cx")));
    if (attributes.hasAttribute(QLatin1String("cy")))
        shape->setOriginY(real(attributes, QLatin1String("cy")));
    // Unlike its neighbours the position is set in any case, with or without tx and ty.
    shape->setPosition(QPointF(real(attributes, QLatin1String("tx")), real(attributes, QLatin1String("ty"))));
    // Only the exact text "false" hides the shape; any other value shows it.
    if (attributes.hasAttribute(QLatin1String("visible")))
        shape->setVisible(attributes.value(QLatin1String("visible")) != QLatin1String("false"));
    if (attributes.hasAttribute(QLatin1String("scaleAlgorithmX")))
        shape->setScaleAlgorithmX(distributionFromName(attributes.value(QLatin1String("scaleAlgorithmX"))));
    if (attributes.hasAttribute(QLatin1String("scaleAlgorithmY")))
        shape->setScaleAlgorithmY(distributionFromName(attributes.value(QLatin1String("scaleAlgorithmY"))));

    StyleCanonicalSize canonical;
    readCanonicalSize(reader, canonical);
    shape->setCanonicalSize(canonical);

    const double minimumWidth = realOr(attributes, QLatin1String("minimumWidth"), StyleShape::MinimumExtent);
    const double minimumHeight = realOr(attributes, QLatin1String("minimumHeight"), StyleShape::MinimumExtent);
    // Width and height are set together as soon as one of them differs. With only
    // minimumWidth="50" the call gets 50 and MinimumExtent. If both equal the presets, the setter
    // is not called at all.
    if (differs(minimumWidth, StyleShape::MinimumExtent) || differs(minimumHeight, StyleShape::MinimumExtent))
        shape->setMinimumSize(QSizeF(minimumWidth, minimumHeight));
    const double maximumWidth = realOr(attributes, QLatin1String("maximumWidth"), StyleShape::MaximumExtent);
    const double maximumHeight = realOr(attributes, QLatin1String("maximumHeight"), StyleShape::MaximumExtent);
    if (differs(maximumWidth, StyleShape::MaximumExtent) || differs(maximumHeight, StyleShape::MaximumExtent))
        shape->setMaximumSize(QSizeF(maximumWidth, maximumHeight));

    // Margins and constraint are built as whole values and set once each. readConstraint always
    // succeeds, so its result is not tested.
    StyleShapeMargins margins;
    if (!readMargins(reader, margins))
        return false;
    shape->setMargins(margins);
    StyleShapeConstraint constraint;
    readConstraint(reader, constraint);
    shape->setConstraint(constraint);
    return !reader->hasError();
}

bool StyleObjectReader::readCorners(Reader *reader, IStyleRoundedShape *shape)
{
    if (!shape)
        return false;
    const ElementAttributes attributes(reader);
    // The constructor takes the corners row by row, top left, top right, bottom left, bottom
    // right, and not clockwise. All four are doubles, so a swapped pair would compile unnoticed.
    shape->setCorners(StyleShapeCorners(real(attributes, QLatin1String("radiusTopLeft")), real(attributes, QLatin1String("radiusTopRight")),
                                        real(attributes, QLatin1String("radiusBottomLeft")),
                                        real(attributes, QLatin1String("radiusBottomRight"))));
    // QMarginsF takes left, top, right, bottom.
    shape->setBorders(QMarginsF(real(attributes, QLatin1String("borderLeft")), real(attributes, QLatin1String("borderTop")),
                                real(attributes, QLatin1String("borderRight")), real(attributes, QLatin1String("borderBottom"))));
    return !reader->hasError();
}

// Sets the frame properties shared by groups, grids, compounds, masks, artboards and component
// states, again from attributes of the current tag only.
bool StyleObjectReader::readContainer(Reader *reader, IStyleFrame *frame)
{
    if (!frame)
        return false;
    const ElementAttributes attributes(reader);
    frame->setClipping(flag(attributes, QLatin1String("clipping")));
    frame->setContentAware(flag(attributes, QLatin1String("adaptive")));
    // One of the two attributes is enough to make this a frame. The missing one becomes -1: with
    // only width="300" the size is 300 by -1.
    if (attributes.hasAttribute(QLatin1String("width")) || attributes.hasAttribute(QLatin1String("height"))) {
        frame->setFrame(true);
        frame->setSize(QSizeF(realOr(attributes, QLatin1String("width"), -1.0), realOr(attributes, QLatin1String("height"), -1.0)));
    }
    StyleShapePaddings paddings;
    const bool ok = readPaddings(reader, paddings);
    // Set even when reading failed; the result still goes back to the caller.
    frame->setPaddings(paddings);
    return ok;
}

bool StyleObjectReader::readMargins(Reader *reader, StyleShapeMargins &margins)
{
    const ElementAttributes attributes(reader);
    margins = StyleShapeMargins(real(attributes, QLatin1String("marginLeft")), real(attributes, QLatin1String("marginTop")),
                                real(attributes, QLatin1String("marginRight")), real(attributes, QLatin1String("marginBottom")));
    return !reader->hasError();
}

bool StyleObjectReader::readPaddings(Reader *reader, StyleShapePaddings &paddings)
{
    const ElementAttributes attributes(reader);
    paddings = StyleShapePaddings(real(attributes, QLatin1String("paddingLeft")), real(attributes, QLatin1String("paddingTop")),
                                  real(attributes, QLatin1String("paddingRight")), real(attributes, QLatin1String("paddingBottom")));
    return !reader->hasError();
}

bool StyleObjectReader::readConstraint(Reader *reader, StyleShapeConstraint &constraint)
{
    const ElementAttributes attributes(reader);
    // Everything goes by position: the side, six flags for width, height, left, top, right and
    // bottom, then the vertical spacing before the horizontal one.
    constraint = StyleShapeConstraint(dockSideFromName(attributes.value(QLatin1String("constraintAlign"))),
                                      flag(attributes, QLatin1String("constraintWidth")), flag(attributes, QLatin1String("constraintHeight")),
                                      flag(attributes, QLatin1String("constraintLeft")), flag(attributes, QLatin1String("constraintTop")),
                                      flag(attributes, QLatin1String("constraintRight")), flag(attributes, QLatin1String("constraintBottom")),
                                      real(attributes, QLatin1String("verticalSpacing")),
                                      real(attributes, QLatin1String("horizontalSpacing")));
    return true;
}

bool StyleObjectReader::readRectAttributes(Reader *reader, QRectF &rect)
{
    const ElementAttributes attributes(reader);
    rect = QRectF(real(attributes, QLatin1String("left")), real(attributes, QLatin1String("top")), real(attributes, QLatin1String("width")),
                  real(attributes, QLatin1String("height")));
    return true;
}

// Unlike the attribute readers it uses up its element and ends on the end tag, so the caller's
// next step finds the sibling. If the name is wrong, neither the reader nor point changes.
bool StyleObjectReader::readPoint(Reader *reader, const QString &name, QPointF &point)
{
    if (!nameIs(reader, name))
        return false;
    // Taken before the skip, which leaves the start tag and its attributes behind.
    const ElementAttributes attributes(reader);
    point = QPointF(real(attributes, QLatin1String("x")), real(attributes, QLatin1String("y")));
    reader->skipCurrentElement();
    return true;
}

bool StyleObjectReader::readRect(Reader *reader, IStyleObjectTree *, StyleRect *rect)
{
    if (!rect)
        return false;
    QRectF local;
    readRectAttributes(reader, local);
    rect->setRect(local);
    rect->setProportional(flag(ElementAttributes(reader), QLatin1String("proportional")));
    // The order counts: && stops at the first failure, and the attribute readers run while the
    // reader still stands on the tag.
    return readName(reader, rect) && readTransform(reader, rect) && readCorners(reader, rect)
        && readAppearance(reader, rect);
}

bool StyleObjectReader::readLine(Reader *reader, IStyleObjectTree *, StyleLine *line)
{
    if (!line)
        return false;
    if (!readName(reader, line) || !readTransform(reader, line) || !readAppearance(reader, line))
        return false;
    QPointF point;
    // P1 and P2 are required, in this order. nextElement moves to the tag and readPoint checks the
    // name again and uses the element up.
    if (!nextElement(reader, QLatin1String("P1")) || !readPoint(reader, QStringLiteral("P1"), point))
        return false;
    // Stored at once, because the same variable is reused for P2.
    line->setP1(point);
    if (!nextElement(reader, QLatin1String("P2")) || !readPoint(reader, QStringLiteral("P2"), point))
        return false;
    line->setP2(point);
    return true;
}

bool StyleObjectReader::readEllipse(Reader *reader, IStyleObjectTree *, StyleEllipse *ellipse)
{
    if (!ellipse)
        return false;
    readName(reader, ellipse);
    ellipse->setProportional(flag(ElementAttributes(reader), QLatin1String("proportional")));
    if (!readTransform(reader, ellipse) || !readAppearance(reader, ellipse))
        return false;
    QPointF point;
    if (!nextElement(reader, QLatin1String("Center")) || !readPoint(reader, QStringLiteral("Center"), point))
        return false;
    ellipse->setCenter(point);
    // The radius is stored like a point: x is the horizontal radius, y the vertical one.
    if (!nextElement(reader, QLatin1String("Radius")) || !readPoint(reader, QStringLiteral("Radius"), point))
        return false;
    ellipse->setRadius(point);
    return true;
}

bool StyleObjectReader::readPolygon(Reader *reader, IStyleObjectTree *, StylePolygon *polygon)
{
    if (!polygon)
        return false;
    if (!readName(reader, polygon) || !readTransform(reader, polygon) || !readAppearance(reader, polygon))
        return false;
    // "Points" has to be there, but it may be empty, which gives an empty polygon.
    if (!nextElement(reader, QLatin1String("Points")))
        return false;
    QPolygonF points;
    const QString pointName = QStringLiteral("Point");
    while (reader->readNextStartElement()) {
        QPointF point;
        // The list ends at the first foreign child; readObject skips it.
        if (!readPoint(reader, pointName, point))
            break;
        points.append(point);
    }
    // The points are collected first and set in one call.
    polygon->setPolygon(points);
    return true;
}

bool StyleObjectReader::readPath(Reader *reader, IStyleObjectTree *, StylePath *path)
{
    if (!path)
        return false;
    if (!readName(reader, path) || !readTransform(reader, path) || !readAppearance(reader, path))
        return false;
    if (!nextElement(reader, QLatin1String("Parts")))
        return false;
    // "count" is not trusted for sizing: the list grows with what is read.
    QList<StylePathElement> elements;
    while (reader->readNextStartElement()) {
        StylePathElement element;
        // Stricter than the polygon: a child that is not a "Part" fails the whole path.
        if (!readPathPart(reader, element))
            return false;
        elements.append(element);
    }
    // Reached only when all parts were read, so a failed path never gets a partial list.
    path->setElements(elements);
    return !reader->hasError();
}

// Same contract as readPoint: checks the name, takes the attributes, then moves to the end tag.
bool StyleObjectReader::readPathPart(Reader *reader, StylePathElement &element)
{
    if (!nameIs(reader, QLatin1String("Part")))
        return false;
    const ElementAttributes attributes(reader);
    // The type is stored in eight bits, so the values from pathElementFromName have to fit a
    // qint8.
    element.type = qint8(pathElementFromName(attributes.value(QLatin1String("type"))));
    element.point = QPointF(real(attributes, QLatin1String("x")), real(attributes, QLatin1String("y")));
    reader->skipCurrentElement();
    return true;
}

bool StyleObjectReader::readText(Reader *reader, IStyleObjectTree *, StyleText *text)
{
    if (!text)
        return false;
    if (!readName(reader, text) || !readTransform(reader, text) || !readAppearance(reader, text))
        return false;
    // The children are optional and may come in any order; a repeated one replaces what was set
    // before. The loop ends on the end tag of Text, so readObject has nothing left to skip.
    while (reader->readNextStartElement()) {
        if (nameIs(reader, QLatin1String("RawText"))) {
            QString raw;
            if (!readStringElement(reader, QStringLiteral("RawText"), raw))
                return false;
            text->setText(raw);
        } else if (nameIs(reader, QLatin1String("Font"))) {
            StyleShapeFont font;
            if (!readFont(reader, font))
                return false;
            text->setFont(font);
        } else if (nameIs(reader, QLatin1String("Attributes"))) {
            StyleTextParagraph paragraph;
            // Starting values for a paragraph whose attributes are not given: centred both ways,
            // with -1 for the line height and the spacing after it.
            paragraph.lineHeight = -1.0;
            paragraph.align = Qt::AlignHCenter | Qt::AlignVCenter;
            paragraph.afterSpacing = -1.0;
            if (!readTextAttributes(reader, paragraph))
                return false;
            text->setParagraph(paragraph);
        } else if (nameIs(reader, QLatin1String("Frame"))) {
            // Starts as an area frame of zero size, for readTextFrame to fill in.
            StyleTextFrame frame(StyleTextFrame::Area, 0.0, 0.0);
            if (!readTextFrame(reader, frame))
                return false;
            // Completing the frame measures the text, and measuring gives a
            // text without blocks a default one: the file said none.
            const bool hadBlocks = !text->blocks().isEmpty();
            // If "Frame" comes before "Blocks", the list was empty, so a block made here is
            // removed again. If "Blocks" came first, hadBlocks is true and the file's blocks stay.
            text->setTextFrame(frame);
            if (!hadBlocks && !text->blocks().isEmpty())
                text->setBlocks(QList<StyleTextBlock>());
        } else if (nameIs(reader, QLatin1String("Blocks"))) {
            QList<StyleTextBlock> blocks;
            if (!readTextBlocks(reader, blocks))
                return false;
            text->setBlocks(blocks);
        } else {
            reader->skipCurrentElement();
        }
    }
    // Block ranges come from the file: keep them inside the string so that
    // layout never indexes past it.
    if (!text->blocks().isEmpty()) {
        // Done after the loop, because "RawText" may follow "Blocks" and the final length is known
        // only now.
        const int length = int(text->text().size());
        QList<StyleTextBlock> blocks = text->blocks();
        bool clamped = false;
        for (StyleTextBlock &block : blocks) {
            // For a text of length 10, pos 8 with len 5 becomes 8 and 2, pos 12 becomes 10 with
            // len 0, and pos -3 becomes 0. The position goes first, so that length - pos below
            // cannot be negative.
            const int pos = std::clamp(block.pos, 0, length);
            const int len = std::clamp(block.len, 0, length - pos);
            if (pos != block.pos || len != block.len) {
                block.pos = pos;
                block.len = len;
                clamped = true;
            }
        }
        // The list was changed in a copy, so it has to be set again, but only if a range was
        // really corrected.
        if (clamped)
            text->setBlocks(blocks);
    }
    return true;
}

bool StyleObjectReader::readGroup(Reader *reader, IStyleObjectTree *tree_, StyleGroup *group)
{
    if (!group)
        return false;
    // The steps run strictly left to right: first the attributes of the tag, then the step to
    // "Children", then the recursion. "Children" is required even if empty. Grid and compound use
    // the same chain.
    return readName(reader, group) && readContainer(reader, group) && readTransform(reader, group)
        && readCorners(reader, group) && readAppearance(reader, group) && nextElement(reader, QLatin1String("Children"))
        && readChildren(reader, tree_, QStringLiteral("Children"), group);
}

bool StyleObjectReader::readGrid(Reader *reader, IStyleObjectTree *tree_, StyleGrid *grid)
{
    if (!grid)
        return false;
    const ElementAttributes attributes(reader);
    // The grid's own settings are made before its children are read into it. The size is always
    // set, the paddings only if the file has them.
    grid->setGridSize(QSizeF(real(attributes, QLatin1String("gridWidth")), real(attributes, QLatin1String("gridHeight"))));
    if (attributes.hasAttribute(QLatin1String("gridPaddingX")))
        grid->setGridPaddingX(real(attributes, QLatin1String("gridPaddingX")));
    if (attributes.hasAttribute(QLatin1String("gridPaddingY")))
        grid->setGridPaddingY(real(attributes, QLatin1String("gridPaddingY")));
    return readName(reader, grid) && readContainer(reader, grid) && readTransform(reader, grid)
        && readCorners(reader, grid) && readAppearance(reader, grid) && nextElement(reader, QLatin1String("Children"))
        && readChildren(reader, tree_, QStringLiteral("Children"), grid);
}

bool StyleObjectReader::readCompound(Reader *reader, IStyleObjectTree *tree_, StyleCompound *compound)
{
    if (!compound)
        return false;
    // Set first, while the "type" attribute of the tag can still be read and before any child is
    // added.
    compound->setOperation(compoundOperationFromName(ElementAttributes(reader).value(QLatin1String("type"))));
    return readName(reader, compound) && readContainer(reader, compound) && readTransform(reader, compound)
        && readCorners(reader, compound) && readAppearance(reader, compound) && nextElement(reader, QLatin1String("Children"))
        && readChildren(reader, tree_, QStringLiteral("Children"), compound);
}

// Reads two lists into the same object: the clip shapes first, then the masked content. Both
// elements are required, in this order.
bool StyleObjectReader::readMask(Reader *reader, IStyleObjectTree *tree_, StyleMask *mask)
{
    if (!mask)
        return false;
    if (!readName(reader, mask) || !readContainer(reader, mask) || !readTransform(reader, mask)
        || !readCorners(reader, mask) || !readAppearance(reader, mask))
        return false;
    if (!nextElement(reader, QLatin1String("Clip")) || !readChildren(reader, tree_, QStringLiteral("Clip"), mask))
        return false;
    // Marks where the clip shapes end. With two shapes in "Clip" and three in "Children" it is 2;
    // taken after the second list it would be 5.
    mask->setMaskCount(mask->count());
    return nextElement(reader, QLatin1String("Children")) && readChildren(reader, tree_, QStringLiteral("Children"), mask);
}

bool StyleObjectReader::readArtboard(Reader *reader, IStyleObjectTree *tree_, StyleArtboard *artboard)
{
    if (!artboard)
        return false;
    // Only ever switched on here; a missing or false attribute leaves the artboard as it was
    // created.
    if (flag(ElementAttributes(reader), QLatin1String("workspace")))
        artboard->setWorkspace(true);
    if (!readName(reader, artboard) || !readContainer(reader, artboard) || !readTransform(reader, artboard)
        || !readCorners(reader, artboard) || !readAppearance(reader, artboard))
        return false;
    // More lenient than a group: "Children" may be missing, and foreign elements are skipped. The
    // loop ends on the artboard's own end tag.
    while (reader->readNextStartElement()) {
        if (nameIs(reader, QLatin1String("Children"))) {
            if (!readChildren(reader, tree_, QStringLiteral("Children"), artboard))
                return false;
        } else {
            reader->skipCurrentElement();
        }
    }
    return true;
}

// The component itself gets only a role, a name and a transform; corners, container and appearance
// belong to its states. "States" and "Metainfo" may come in either order, and both are optional.
bool StyleObjectReader::readComponent(Reader *reader, IStyleObjectTree *tree_, StyleComponent *component)
{
    if (!component)
        return false;
    const ElementAttributes attributes(reader);
    component->setRole(integer(attributes, QLatin1String("kind")));
    component->setPublished(flag(attributes, QLatin1String("published")));
    if (!readName(reader, component) || !readTransform(reader, component))
        return false;
    while (reader->readNextStartElement()) {
        if (nameIs(reader, QLatin1String("States"))) {
            while (reader->readNextStartElement()) {
                // The state is created before its element name is checked. A child that is not a
                // "State" is then refused by readComponentState, which fails the component.
                StyleComponentState *state = component->createState(readUuid(reader), QUuid());
                if (!state)
                    return false;
                state->beginUpdate();
                // Lives for one pass of the loop, so each state finishes its update before the
                // next one is created.
                StyleObjectUpdateGuard stateGuard(state);
                if (!readComponentState(reader, tree_, component, state))
                    return false;
            }
        } else if (nameIs(reader, QLatin1String("Metainfo"))) {
            // A virtual call: this class skips the element, the meta reader takes its contents.
            if (!readMetainfo(reader, component))
                return false;
        } else {
            reader->skipCurrentElement();
        }
    }
    return true;
}

// Has to end on the end tag of "State", since readComponent, unlike readObject, does not skip what
// is left. The loop over the children sees to that.
bool StyleObjectReader::readComponentState(Reader *reader, IStyleObjectTree *tree_, StyleComponent *component,
                                           StyleComponentState *state)
{
    if (!state || !nameIs(reader, QLatin1String("State")))
        return false;
    // Read now, because the reader has left the tag by the time the flag is used.
    const bool active = flag(ElementAttributes(reader), QLatin1String("active"));
    if (!readName(reader, state) || !readContainer(reader, state) || !readCorners(reader, state)
        || !readAppearance(reader, state))
        return false;
    while (reader->readNextStartElement()) {
        if (nameIs(reader, QLatin1String("Children"))) {
            if (!readChildren(reader, tree_, QStringLiteral("Children"), state))
                return false;
        } else {
            reader->skipCurrentElement();
        }
    }
    // Made active only after its contents were read. If several states carry the flag, the last
    // one wins.
    if (active && component)
        component->setActiveState(state);
    return true;
}

bool StyleObjectReader::readMetainfo(Reader *reader, StyleComponent *)
{
    // The element has to be used up even though nothing is kept, or the loop in readComponent
    // would step into its children.
    reader->skipCurrentElement();
    return true;
}

QUuid StyleObjectReader::readUuid(Reader *)
{
    // Objects read by this class get no id from the file; an override supplies one where the
    // format has it.
    return QUuid();
}
