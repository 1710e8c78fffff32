/*
 * Defines the interface through which a tree of design objects is written to an XML stream, as the
 * counterpart of the reader interface. The stream is handed to each operation, so the interface
 * itself holds no state between calls, and output appears in the order in which operations are
 * called. Objects of the tree come in by pointer, plain values by const reference, which keeps an
 * implementation from changing the values through them. Because operations call one another, a
 * false result has to be passed upwards by each caller, or an incomplete document would be
 * reported as written.
 */
#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

// Names alone suffice for the pointers and references below, which keeps the object headers out of
// code that merely passes a writer on.
class QColor;
class QUuid;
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
struct StylePathElement;
struct StyleTextParagraph;
class StyleTextFrame;
struct StyleTextBlock;

namespace Kavrin {
// Declared by name only; an implementation needs the full definition before it can call the
// stream.
class IXmlStreamWriter;
}

// The design file writer as a table of operations, one per element or
// attribute group. They call one another through the table, so a subclass
// changes one element by overriding one operation. Each returns false when
// the stream failed or the content cannot be written.
class IStyledObjectWriter
{
public:
    using Writer = Kavrin::IXmlStreamWriter;

    virtual bool writeDocument(Writer *writer, IStyleObjectTree *tree) = 0;
    // Takes the same arguments as writeDocument but is a separate operation, so a subclass can
    // replace one and keep the other.
    virtual bool writeDocumentContent(Writer *writer, IStyleObjectTree *tree) = 0;
    virtual bool writeThemes(Writer *writer, StyleObjectTheme *theme) = 0;
    virtual bool writeThemeColor(Writer *writer, const StyleThemeColor &color) = 0;
    virtual bool writeThemeColorValue(Writer *writer, const StyleThemeColorValue &value) = 0;
    virtual bool writeThemeFont(Writer *writer, const StyleThemeFont &font) = 0;
    virtual bool writeThemeFontValue(Writer *writer, const StyleThemeFontValue &value) = 0;
    virtual bool writeResources(Writer *writer, StyleObjectTheme *theme) = 0;
    virtual bool writeResource(Writer *writer, const StyleThemeResource &resource) = 0;
    virtual bool writeName(Writer *writer, StyleObject *object) = 0;
    // Takes the tree, which readObject does not; the two signatures are not mirror images, so do
    // not derive one from the other.
    virtual bool writeObject(Writer *writer, IStyleObjectTree *tree, StyleObject *object) = 0;
    virtual bool writeTransform(Writer *writer, IStyleObjectTree *tree, StyleShape *shape) = 0;
    virtual bool writeAppearance(Writer *writer, IStyleShapeAppearance *appearance) = 0;
    virtual bool writeCorners(Writer *writer, IStyleRoundedShape *shape) = 0;
    virtual bool writeContainer(Writer *writer, IStyleFrame *frame) = 0;
    virtual bool writeRect(Writer *writer, IStyleObjectTree *tree, StyleRect *rect) = 0;
    virtual bool writeLine(Writer *writer, IStyleObjectTree *tree, StyleLine *line) = 0;
    virtual bool writeEllipse(Writer *writer, IStyleObjectTree *tree, StyleEllipse *ellipse) = 0;
    virtual bool writePolygon(Writer *writer, IStyleObjectTree *tree, StylePolygon *polygon) = 0;
    virtual bool writePath(Writer *writer, IStyleObjectTree *tree, StylePath *path) = 0;
    // Handles a single element; the path as a whole goes through writePath.
    virtual bool writePathPart(Writer *writer, const StylePathElement &element) = 0;
    virtual bool writeText(Writer *writer, IStyleObjectTree *tree, StyleText *text) = 0;
    virtual bool writeRoot(Writer *writer, IStyleObjectTree *tree, StyleObject *root) = 0;
    virtual bool writeComponents(Writer *writer, IStyleObjectTree *tree, StyleObject *container) = 0;
    virtual bool writeArtboards(Writer *writer, IStyleObjectTree *tree, StyleObject *container) = 0;
    virtual bool writeArtboard(Writer *writer, IStyleObjectTree *tree, StyleArtboard *artboard) = 0;
    virtual bool writeCompound(Writer *writer, IStyleObjectTree *tree, StyleCompound *compound) = 0;
    virtual bool writeGroup(Writer *writer, IStyleObjectTree *tree, StyleGroup *group) = 0;
    virtual bool writeGrid(Writer *writer, IStyleObjectTree *tree, StyleGrid *grid) = 0;
    virtual bool writeComponent(Writer *writer, IStyleObjectTree *tree, StyleComponent *component) = 0;
    virtual bool writeComponentState(Writer *writer, IStyleObjectTree *tree, StyleComponent *component,
                                     StyleComponentState *state) = 0;
    virtual bool writeMask(Writer *writer, IStyleObjectTree *tree, StyleMask *mask) = 0;
    // The list is const but its pointers lead to mutable objects, so const does not protect the
    // children. A list of raw pointers owns nothing, so the objects must outlive the call.
    virtual bool writeChildren(Writer *writer, const QString &name, IStyleObjectTree *tree,
                               const QList<StyleObject *> &children) = 0;
    virtual bool writeMargins(Writer *writer, const StyleShapeMargins &margins) = 0;
    virtual bool writePaddings(Writer *writer, const StyleShapePaddings &paddings) = 0;
    virtual bool writeConstraint(Writer *writer, const StyleShapeConstraint &constraint) = 0;
    virtual bool writeFill(Writer *writer, const StyleShapeFill &fill) = 0;
    virtual bool writeTexture(Writer *writer, const StyleShapeTexture &texture) = 0;
    virtual bool writeGradient(Writer *writer, const StyleShapeGradient &gradient) = 0;
    virtual bool writeStroke(Writer *writer, const StyleShapeStroke &stroke) = 0;
    virtual bool writeFont(Writer *writer, const StyleShapeFont &font) = 0;
    // Writes to the stream directly, whereas the reading side gets a set of attributes already
    // taken from it.
    virtual bool writeColor(Writer *writer, const QColor &color) = 0;
    virtual bool writeColorLink(Writer *writer, const QUuid &link) = 0;
    virtual bool writeTextAttributes(Writer *writer, const StyleTextParagraph &paragraph) = 0;
    virtual bool writeTextFrame(Writer *writer, const StyleTextFrame &frame) = 0;
    virtual bool writeTextBlocks(Writer *writer, const QList<StyleTextBlock> &blocks) = 0;
    virtual bool writeTextBlock(Writer *writer, const StyleTextBlock &block) = 0;
    // XML keeps attributes inside the start tag, so a call that writes them belongs after the
    // element is opened and before its text or child elements.
    virtual bool writeRectAttributes(Writer *writer, const QRectF &rect) = 0;
    // The caller supplies the name, so points with different meanings can share this operation.
    virtual bool writePoint(Writer *writer, const QString &name, const QPointF &point) = 0;
    // Takes the whole object rather than an id, unlike writeColorLink, which gets the QUuid
    // itself.
    virtual bool writeUuid(Writer *writer, StyleObject *object) = 0;

protected:
    // Never deleted through the interface: writers live on their caller's stack.
    ~IStyledObjectWriter() = default;
};
