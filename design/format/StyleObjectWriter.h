#pragma once

#include "design/format/IStyledObjectWriter.h"

class IStyleReaderProgress;
class QIODevice;

// Writes an object tree and its theme as a design file, XML or Fast Infoset.
// Lives on its caller's stack for one save and owns nothing but its settings.
class StyleObjectWriter : public IStyledObjectWriter
{
public:
    StyleObjectWriter(IStyleObjectTree *tree, int componentsOnly);
    virtual ~StyleObjectWriter();

    // Writes the whole file (Fast Infoset when compressed). The file is
    // replaced only when everything was written: a failure of any kind
    // leaves an existing file as it was and answers false.
    bool save(const QString &fileName, bool compressed);
    // Writes the document onto an open device; false on any content or
    // device error. What was written stays on the device.
    bool saveToDevice(QIODevice *device, bool compressed);

    IStyleObjectTree *objectTree() const { return tree; }
    bool isComponentsOnly() const { return componentsOnly != 0; }

    bool writeDocument(Writer *writer, IStyleObjectTree *tree) override;
    bool writeDocumentContent(Writer *writer, IStyleObjectTree *tree) override;
    bool writeThemes(Writer *writer, StyleObjectTheme *theme) override;
    bool writeThemeColor(Writer *writer, const StyleThemeColor &color) override;
    bool writeThemeColorValue(Writer *writer, const StyleThemeColorValue &value) override;
    bool writeThemeFont(Writer *writer, const StyleThemeFont &font) override;
    bool writeThemeFontValue(Writer *writer, const StyleThemeFontValue &value) override;
    bool writeResources(Writer *writer, StyleObjectTheme *theme) override;
    bool writeResource(Writer *writer, const StyleThemeResource &resource) override;
    bool writeName(Writer *writer, StyleObject *object) override;
    bool writeObject(Writer *writer, IStyleObjectTree *tree, StyleObject *object) override;
    bool writeTransform(Writer *writer, IStyleObjectTree *tree, StyleShape *shape) override;
    bool writeAppearance(Writer *writer, IStyleShapeAppearance *appearance) override;
    bool writeCorners(Writer *writer, IStyleRoundedShape *shape) override;
    bool writeContainer(Writer *writer, IStyleFrame *frame) override;
    bool writeRect(Writer *writer, IStyleObjectTree *tree, StyleRect *rect) override;
    bool writeLine(Writer *writer, IStyleObjectTree *tree, StyleLine *line) override;
    bool writeEllipse(Writer *writer, IStyleObjectTree *tree, StyleEllipse *ellipse) override;
    bool writePolygon(Writer *writer, IStyleObjectTree *tree, StylePolygon *polygon) override;
    bool writePath(Writer *writer, IStyleObjectTree *tree, StylePath *path) override;
    bool writePathPart(Writer *writer, const StylePathElement &element) override;
    bool writeText(Writer *writer, IStyleObjectTree *tree, StyleText *text) override;
    bool writeRoot(Writer *writer, IStyleObjectTree *tree, StyleObject *root) override;
    bool writeComponents(Writer *writer, IStyleObjectTree *tree, StyleObject *container) override;
    bool writeArtboards(Writer *writer, IStyleObjectTree *tree, StyleObject *container) override;
    bool writeArtboard(Writer *writer, IStyleObjectTree *tree, StyleArtboard *artboard) override;
    bool writeCompound(Writer *writer, IStyleObjectTree *tree, StyleCompound *compound) override;
    bool writeGroup(Writer *writer, IStyleObjectTree *tree, StyleGroup *group) override;
    bool writeGrid(Writer *writer, IStyleObjectTree *tree, StyleGrid *grid) override;
    bool writeComponent(Writer *writer, IStyleObjectTree *tree, StyleComponent *component) override;
    bool writeComponentState(Writer *writer, IStyleObjectTree *tree, StyleComponent *component,
                             StyleComponentState *state) override;
    bool writeMask(Writer *writer, IStyleObjectTree *tree, StyleMask *mask) override;
    bool writeChildren(Writer *writer, const QString &name, IStyleObjectTree *tree,
                       const QList<StyleObject *> &children) override;
    bool writeMargins(Writer *writer, const StyleShapeMargins &margins) override;
    bool writePaddings(Writer *writer, const StyleShapePaddings &paddings) override;
    bool writeConstraint(Writer *writer, const StyleShapeConstraint &constraint) override;
    bool writeFill(Writer *writer, const StyleShapeFill &fill) override;
    bool writeTexture(Writer *writer, const StyleShapeTexture &texture) override;
    bool writeGradient(Writer *writer, const StyleShapeGradient &gradient) override;
    bool writeStroke(Writer *writer, const StyleShapeStroke &stroke) override;
    bool writeFont(Writer *writer, const StyleShapeFont &font) override;
    bool writeColor(Writer *writer, const QColor &color) override;
    bool writeColorLink(Writer *writer, const QUuid &link) override;
    bool writeTextAttributes(Writer *writer, const StyleTextParagraph &paragraph) override;
    bool writeTextFrame(Writer *writer, const StyleTextFrame &frame) override;
    bool writeTextBlocks(Writer *writer, const QList<StyleTextBlock> &blocks) override;
    bool writeTextBlock(Writer *writer, const StyleTextBlock &block) override;
    bool writeRectAttributes(Writer *writer, const QRectF &rect) override;
    bool writePoint(Writer *writer, const QString &name, const QPointF &point) override;
    bool writeUuid(Writer *writer, StyleObject *object) override;

    // The children of a container object, in order; empty for other kinds.
    static QList<StyleObject *> childList(StyleObject *object);

    // Told the share of the tree's objects written, in whole percent; not
    // owned. A save of a large document takes long enough to show it.
    IStyleReaderProgress *progress = nullptr;

protected:
    IStyleObjectTree *tree;
    int componentsOnly;

private:
    void objectWritten();

    qint64 m_objectsWritten = 0;
    qint64 m_objectsTotal = 0;
};
