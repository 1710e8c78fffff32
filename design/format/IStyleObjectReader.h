/*
 * Defines the interface through which design file content is read from an XML stream into objects
 * the caller supplies. Tree objects come in by pointer and plain values by non-const reference;
 * results are stored through these, while the returned bool tells only success or failure.
 * Operations that take the tree as well as an object hand both on, so nested content can be read
 * in the same context. Everything is pure virtual, so a class that leaves out one operation cannot
 * be instantiated, and adding one here means adding it to each implementation.
 */
#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QUuid>

// Forward declarations are enough because these types appear below only behind pointers and
// references. Code that implements or calls the operations with real objects includes the full
// definitions itself.
class QColor;
class QXmlStreamAttributes;
class IStyleFrame;
class IStyleObjectTree;
class IStyleRoundedShape;
class IStyleShapeAppearance;
class StyleObject;
class StyleObjectTheme;
class StyleShape;
class StyleRect;
class StyleLine;
class StyleEllipse;
class StylePolygon;
class StylePath;
class StyleText;
class StyleArtboard;
class StyleCompound;
class StyleGroup;
class StyleGrid;
class StyleComponent;
class StyleComponentState;
class StyleMask;
class StyleCanonicalSize;
class StyleShapeMargins;
class StyleShapePaddings;
class StyleShapeConstraint;
class StyleShapeFill;
class StyleShapeTexture;
class StyleShapeGradient;
class StyleShapeStroke;
class StyleShapeFont;
class StyleThemeColor;
class StyleThemeColorValue;
class StyleThemeFont;
class StyleThemeFontValue;
class StyleThemeResource;
// Keep struct and class here as in the definitions: the Microsoft ABI puts the keyword into
// mangled names, so a mismatch can end in a link error.
struct StylePathElement;
struct StyleTextParagraph;
class StyleTextFrame;
struct StyleTextBlock;

namespace Kavrin {
class IXmlStreamReader;
}

// The design file reader as a table of operations, one per element. Each is
// called while the stream stands on the start of its element (attribute
// readers: on the element whose attributes they read) and answers whether it
// could read it.
class IStyleObjectReader
{
public:
    using Reader = Kavrin::IXmlStreamReader;

    virtual bool read(Reader *reader, IStyleObjectTree *tree) = 0;
    virtual bool readDocument(Reader *reader, IStyleObjectTree *tree) = 0;
    virtual bool readThemes(Reader *reader, StyleObjectTheme *theme) = 0;
    // The value is an output parameter. The interface does not settle what it holds after a false
    // result, so check the result before using it.
    virtual bool readThemeColor(Reader *reader, StyleThemeColor &color) = 0;
    virtual bool readThemeColorValue(Reader *reader, StyleThemeColorValue &value) = 0;
    virtual bool readThemeFont(Reader *reader, StyleThemeFont &font) = 0;
    virtual bool readThemeFontValue(Reader *reader, StyleThemeFontValue &value) = 0;
    virtual bool readResources(Reader *reader, StyleObjectTheme *theme) = 0;
    virtual bool readResource(Reader *reader, StyleThemeResource &resource) = 0;
    virtual bool readName(Reader *reader, StyleObject *object) = 0;
    // Takes the parent, not an object to fill, unlike readRect and its siblings, which receive an
    // object that already exists.
    virtual bool readObject(Reader *reader, StyleObject *parent) = 0;
    virtual bool readTransform(Reader *reader, StyleShape *shape) = 0;
    virtual bool readAppearance(Reader *reader, IStyleShapeAppearance *appearance) = 0;
    virtual bool readCorners(Reader *reader, IStyleRoundedShape *shape) = 0;
    virtual bool readContainer(Reader *reader, IStyleFrame *frame) = 0;
    virtual bool readRect(Reader *reader, IStyleObjectTree *tree, StyleRect *rect) = 0;
    virtual bool readLine(Reader *reader, IStyleObjectTree *tree, StyleLine *line) = 0;
    virtual bool readEllipse(Reader *reader, IStyleObjectTree *tree, StyleEllipse *ellipse) = 0;
    virtual bool readPolygon(Reader *reader, IStyleObjectTree *tree, StylePolygon *polygon) = 0;
    virtual bool readPath(Reader *reader, IStyleObjectTree *tree, StylePath *path) = 0;
    virtual bool readPathPart(Reader *reader, StylePathElement &element) = 0;
    virtual bool readText(Reader *reader, IStyleObjectTree *tree, StyleText *text) = 0;
    // The element name is a parameter, so one operation can serve child lists stored under
    // different names. The order is tree, then name; writeChildren in the writer interface has
    // them the other way round.
    virtual bool readChildren(Reader *reader, IStyleObjectTree *tree, const QString &name, StyleObject *parent) = 0;
    virtual bool readRoot(Reader *reader, IStyleObjectTree *tree, StyleObject *root) = 0;
    virtual bool readComponents(Reader *reader, IStyleObjectTree *tree, StyleObject *container) = 0;
    virtual bool readArtboards(Reader *reader, IStyleObjectTree *tree, StyleObject *container) = 0;
    virtual bool readArtboard(Reader *reader, IStyleObjectTree *tree, StyleArtboard *artboard) = 0;
    virtual bool readCompound(Reader *reader, IStyleObjectTree *tree, StyleCompound *compound) = 0;
    virtual bool readGrid(Reader *reader, IStyleObjectTree *tree, StyleGrid *grid) = 0;
    virtual bool readGroup(Reader *reader, IStyleObjectTree *tree, StyleGroup *group) = 0;
    virtual bool readComponent(Reader *reader, IStyleObjectTree *tree, StyleComponent *component) = 0;
    // Receives the owning component next to the state, so an implementation need not find its way
    // back from the state.
    virtual bool readComponentState(Reader *reader, IStyleObjectTree *tree, StyleComponent *component,
                                    StyleComponentState *state) = 0;
    // Has no counterpart in the writer interface, so a change here has no matching write operation
    // to keep in step.
    virtual bool readMetainfo(Reader *reader, StyleComponent *component) = 0;
    virtual bool readMask(Reader *reader, IStyleObjectTree *tree, StyleMask *mask) = 0;
    virtual bool readMargins(Reader *reader, StyleShapeMargins &margins) = 0;
    virtual bool readPaddings(Reader *reader, StyleShapePaddings &paddings) = 0;
    virtual bool readConstraint(Reader *reader, StyleShapeConstraint &constraint) = 0;
    virtual bool readFill(Reader *reader, StyleShapeFill &fill) = 0;
    virtual bool readTexture(Reader *reader, StyleShapeTexture &texture) = 0;
    virtual bool readGradient(Reader *reader, StyleShapeGradient &gradient) = 0;
    virtual bool readStroke(Reader *reader, StyleShapeStroke &stroke) = 0;
    virtual bool readFont(Reader *reader, StyleShapeFont &font) = 0;
    // Gets the attributes alone and no stream, so it cannot move the read position; the caller
    // fetches the attributes while it stands on the element.
    virtual bool readColor(const QXmlStreamAttributes &attributes, QColor &color) = 0;
    virtual bool readColorLink(const QXmlStreamAttributes &attributes, QUuid &link) = 0;
    virtual bool readTextAttributes(Reader *reader, StyleTextParagraph &paragraph) = 0;
    virtual bool readTextFrame(Reader *reader, StyleTextFrame &frame) = 0;
    // A reference to a list of a type that is only declared is valid here; code that appends to
    // the list needs the full StyleTextBlock.
    virtual bool readTextBlocks(Reader *reader, QList<StyleTextBlock> &blocks) = 0;
    virtual bool readTextBlock(Reader *reader, StyleTextBlock &block) = 0;
    virtual bool readRectAttributes(Reader *reader, QRectF &rect) = 0;
    virtual bool readPoint(Reader *reader, const QString &name, QPointF &point) = 0;
    virtual bool readColorElement(Reader *reader, const QString &name, QColor &color) = 0;
    // An int reference binds neither to an enum nor to an 8-bit field. Read into a local int
    // first, then convert it and store it.
    virtual bool readIntElement(Reader *reader, const QString &name, int &value) = 0;
    virtual bool readDoubleElement(Reader *reader, const QString &name, double &value) = 0;
    virtual bool readStringElement(Reader *reader, const QString &name, QString &value) = 0;
    virtual bool readBoolElement(Reader *reader, const QString &name, bool &value) = 0;
    // The one operation that returns its value instead of a bool, so a caller has no separate sign
    // of failure.
    virtual QUuid readUuid(Reader *reader) = 0;

protected:
    // Never deleted through the interface: readers live on their user's stack.
    ~IStyleObjectReader() = default;
};
