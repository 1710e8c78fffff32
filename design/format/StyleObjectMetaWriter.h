/*
 * Declares a writer that extends the base one through its virtual calls, one per object kind. The
 * overrides add attributes or a nested element and leave the common output to the base class, so
 * names and placement have to stay in step with StyleObjectMetaReader.
 */
#pragma once

#include "design/format/StyleObjectWriter.h"

// The writer of meta trees: adds object uuids, export flags, state ids and
// component metainfo.
class StyleObjectMetaWriter : public StyleObjectWriter
{
public:
    StyleObjectMetaWriter(IStyleObjectTree *tree, int componentsOnly);
    ~StyleObjectMetaWriter() override;

    bool writeRect(Writer *writer, IStyleObjectTree *tree, StyleRect *rect) override;
    bool writeLine(Writer *writer, IStyleObjectTree *tree, StyleLine *line) override;
    bool writeEllipse(Writer *writer, IStyleObjectTree *tree, StyleEllipse *ellipse) override;
    bool writePolygon(Writer *writer, IStyleObjectTree *tree, StylePolygon *polygon) override;
    bool writePath(Writer *writer, IStyleObjectTree *tree, StylePath *path) override;
    bool writeText(Writer *writer, IStyleObjectTree *tree, StyleText *text) override;
    // Root and Components pass straight to the base: these containers have no export flag.
    bool writeRoot(Writer *writer, IStyleObjectTree *tree, StyleObject *root) override;
    bool writeComponents(Writer *writer, IStyleObjectTree *tree, StyleObject *container) override;
    bool writeArtboard(Writer *writer, IStyleObjectTree *tree, StyleArtboard *artboard) override;
    bool writeCompound(Writer *writer, IStyleObjectTree *tree, StyleCompound *compound) override;
    bool writeGroup(Writer *writer, IStyleObjectTree *tree, StyleGroup *group) override;
    bool writeGrid(Writer *writer, IStyleObjectTree *tree, StyleGrid *grid) override;
    // Differs from the shapes: the flag goes into the nested "Metainfo" element, not onto the
    // component's own tag.
    bool writeComponent(Writer *writer, IStyleObjectTree *tree, StyleComponent *component) override;
    // Fails on a null state; otherwise adds "stateid" ahead of the base output.
    bool writeComponentState(Writer *writer, IStyleObjectTree *tree, StyleComponent *component,
                             StyleComponentState *state) override;
    bool writeMask(Writer *writer, IStyleObjectTree *tree, StyleMask *mask) override;
    bool writeUuid(Writer *writer, StyleObject *object) override;

    // "ForExport" of a shape or artboard, from its metainfo.
    bool writeExportFlag(Writer *writer, StyleObject *object);
    // The "Metainfo" element of a component.
    bool writeMetainfo(Writer *writer, StyleComponent *component);
};
