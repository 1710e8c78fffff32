#pragma once

#include "design/format/StyleObjectReader.h"

class IStyleReaderProgress;
class StyleObjectMetainfo;

// The reader of documents: reads into a meta tree and adds what it needs
// beyond the plain objects (uuids, metainfo, state ids) and reports progress.
class StyleObjectMetaReader : public StyleObjectReader
{
public:
    // progress may be null, which turns reporting off.
    StyleObjectMetaReader(IStyleObjectTree *tree, IStyleReaderProgress *progress);
    ~StyleObjectMetaReader() override;

    // The base read, then 100 once the whole document was read with an
    // object count to report against.
    bool read(Reader *reader, IStyleObjectTree *tree) override;
    bool readDocument(Reader *reader, IStyleObjectTree *tree) override;
    bool readResources(Reader *reader, StyleObjectTheme *theme) override;
    bool readResource(Reader *reader, StyleThemeResource &resource) override;
    bool readObject(Reader *reader, StyleObject *parent) override;
    bool readRect(Reader *reader, IStyleObjectTree *tree, StyleRect *rect) override;
    bool readLine(Reader *reader, IStyleObjectTree *tree, StyleLine *line) override;
    bool readEllipse(Reader *reader, IStyleObjectTree *tree, StyleEllipse *ellipse) override;
    bool readPolygon(Reader *reader, IStyleObjectTree *tree, StylePolygon *polygon) override;
    bool readPath(Reader *reader, IStyleObjectTree *tree, StylePath *path) override;
    bool readText(Reader *reader, IStyleObjectTree *tree, StyleText *text) override;
    bool readRoot(Reader *reader, IStyleObjectTree *tree, StyleObject *root) override;
    bool readComponents(Reader *reader, IStyleObjectTree *tree, StyleObject *container) override;
    bool readArtboard(Reader *reader, IStyleObjectTree *tree, StyleArtboard *artboard) override;
    bool readCompound(Reader *reader, IStyleObjectTree *tree, StyleCompound *compound) override;
    bool readGrid(Reader *reader, IStyleObjectTree *tree, StyleGrid *grid) override;
    bool readGroup(Reader *reader, IStyleObjectTree *tree, StyleGroup *group) override;
    bool readComponent(Reader *reader, IStyleObjectTree *tree, StyleComponent *component) override;
    bool readComponentState(Reader *reader, IStyleObjectTree *tree, StyleComponent *component,
                            StyleComponentState *state) override;
    bool readMask(Reader *reader, IStyleObjectTree *tree, StyleMask *mask) override;
    bool readMetainfo(Reader *reader, StyleComponent *component) override;
    QUuid readUuid(Reader *reader) override;

    // The element's "ForExport" into the object's metainfo; always true.
    bool readObjectMetainfo(Reader *reader, StyleObject *object);

    IStyleReaderProgress *progressSink() const { return progress; }
    int resourceCountAttribute() const { return resourceCount; }
    int objectCountAttribute() const { return objectCount; }

protected:
    IStyleReaderProgress *progress;
    int resourceCount = -1;
    int objectCount = -1;

private:
    // Whole percent, kept within 0 to 100 whatever the file's counts say, and
    // only when above the last value reported: enclosing objects end after
    // their children, and counts in a file may be wrong.
    void report(double value);
    int lastReported = -1;
};
