#pragma once

#include "design/format/IStyleObjectReader.h"

#include <QString>

class QIODevice;

// Reads a design file (XML or Fast Infoset, told apart by its first bytes)
// into an object tree. Objects are read strictly, in their fixed order, and
// any failure ends the load with numbered error lines; elements the tolerant
// loops do not know are skipped whole.
class StyleObjectReader : public IStyleObjectReader
{
public:
    // Nesting of object elements deeper than this fails the load: each level
    // costs stack, and no design nests anywhere near it.
    static constexpr int MaximumObjectDepth = 256;

    // tree may be null when only readFill and readResource are used.
    explicit StyleObjectReader(IStyleObjectTree *tree);
    virtual ~StyleObjectReader();

    // Opens, recognises and reads the file; true when the whole document was
    // read. Failures append lines to errorString().
    bool load(const QString &fileName);
    // Reads from an open device the same way; name stands for the file in
    // error lines.
    bool loadFromDevice(QIODevice *device, const QString &name);
    QString errorString() const { return errorText; }
    IStyleObjectTree *objectTree() const { return tree; }

    bool read(Reader *reader, IStyleObjectTree *tree) override;
    bool readDocument(Reader *reader, IStyleObjectTree *tree) override;
    bool readThemes(Reader *reader, StyleObjectTheme *theme) override;
    bool readThemeColor(Reader *reader, StyleThemeColor &color) override;
    bool readThemeColorValue(Reader *reader, StyleThemeColorValue &value) override;
    bool readThemeFont(Reader *reader, StyleThemeFont &font) override;
    bool readThemeFontValue(Reader *reader, StyleThemeFontValue &value) override;
    bool readResources(Reader *reader, StyleObjectTheme *theme) override;
    bool readResource(Reader *reader, StyleThemeResource &resource) override;
    bool readName(Reader *reader, StyleObject *object) override;
    bool readObject(Reader *reader, StyleObject *parent) override;
    bool readTransform(Reader *reader, StyleShape *shape) override;
    bool readAppearance(Reader *reader, IStyleShapeAppearance *appearance) override;
    bool readCorners(Reader *reader, IStyleRoundedShape *shape) override;
    bool readContainer(Reader *reader, IStyleFrame *frame) override;
    bool readRect(Reader *reader, IStyleObjectTree *tree, StyleRect *rect) override;
    bool readLine(Reader *reader, IStyleObjectTree *tree, StyleLine *line) override;
    bool readEllipse(Reader *reader, IStyleObjectTree *tree, StyleEllipse *ellipse) override;
    bool readPolygon(Reader *reader, IStyleObjectTree *tree, StylePolygon *polygon) override;
    bool readPath(Reader *reader, IStyleObjectTree *tree, StylePath *path) override;
    bool readPathPart(Reader *reader, StylePathElement &element) override;
    bool readText(Reader *reader, IStyleObjectTree *tree, StyleText *text) override;
    bool readChildren(Reader *reader, IStyleObjectTree *tree, const QString &name, StyleObject *parent) override;
    bool readRoot(Reader *reader, IStyleObjectTree *tree, StyleObject *root) override;
    bool readComponents(Reader *reader, IStyleObjectTree *tree, StyleObject *container) override;
    bool readArtboards(Reader *reader, IStyleObjectTree *tree, StyleObject *container) override;
    bool readArtboard(Reader *reader, IStyleObjectTree *tree, StyleArtboard *artboard) override;
    bool readCompound(Reader *reader, IStyleObjectTree *tree, StyleCompound *compound) override;
    bool readGrid(Reader *reader, IStyleObjectTree *tree, StyleGrid *grid) override;
    bool readGroup(Reader *reader, IStyleObjectTree *tree, StyleGroup *group) override;
    bool readComponent(Reader *reader, IStyleObjectTree *tree, StyleComponent *component) override;
    bool readComponentState(Reader *reader, IStyleObjectTree *tree, StyleComponent *component,
                            StyleComponentState *state) override;
    bool readMetainfo(Reader *reader, StyleComponent *component) override;
    bool readMask(Reader *reader, IStyleObjectTree *tree, StyleMask *mask) override;
    bool readMargins(Reader *reader, StyleShapeMargins &margins) override;
    bool readPaddings(Reader *reader, StyleShapePaddings &paddings) override;
    bool readConstraint(Reader *reader, StyleShapeConstraint &constraint) override;
    bool readFill(Reader *reader, StyleShapeFill &fill) override;
    bool readTexture(Reader *reader, StyleShapeTexture &texture) override;
    bool readGradient(Reader *reader, StyleShapeGradient &gradient) override;
    bool readStroke(Reader *reader, StyleShapeStroke &stroke) override;
    bool readFont(Reader *reader, StyleShapeFont &font) override;
    bool readColor(const QXmlStreamAttributes &attributes, QColor &color) override;
    bool readColorLink(const QXmlStreamAttributes &attributes, QUuid &link) override;
    bool readTextAttributes(Reader *reader, StyleTextParagraph &paragraph) override;
    bool readTextFrame(Reader *reader, StyleTextFrame &frame) override;
    bool readTextBlocks(Reader *reader, QList<StyleTextBlock> &blocks) override;
    bool readTextBlock(Reader *reader, StyleTextBlock &block) override;
    bool readRectAttributes(Reader *reader, QRectF &rect) override;
    bool readPoint(Reader *reader, const QString &name, QPointF &point) override;
    bool readColorElement(Reader *reader, const QString &name, QColor &color) override;
    bool readIntElement(Reader *reader, const QString &name, int &value) override;
    bool readDoubleElement(Reader *reader, const QString &name, double &value) override;
    bool readStringElement(Reader *reader, const QString &name, QString &value) override;
    bool readBoolElement(Reader *reader, const QString &name, bool &value) override;
    QUuid readUuid(Reader *reader) override;

    // The object kind an element name stands for; 0 for none.
    static int elementKind(QStringView name);
    // The canonical attributes of the current element over a preset size.
    static void readCanonicalSize(Reader *reader, StyleCanonicalSize &size);

protected:
    IStyleObjectTree *tree;
    QString errorText;

private:
    int m_objectDepth = 0;
};
