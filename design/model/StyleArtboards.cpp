#include "design/model/StyleArtboards.h"

#include "design/model/StyleLayoutSupport.h"
#include "design/model/StyleObjectTree.h"

StyleArtboards::StyleArtboards(StyleObjectTree *tree) : StyleObjectContainer(tree, StyleObjectKind::Artboards) {}

StyleArtboards *StyleArtboards::cast(StyleObject *object)
{
    return object && object->kind() == StyleObjectKind::Artboards ? static_cast<StyleArtboards *>(object)
                                                                    : nullptr;
}

void StyleArtboards::doSetRect(const QRectF &, int) {}

QRectF StyleArtboards::calculateRects(QRectF &paintedBounds)
{
    QList<StyleObject *> shapes;
    for (StyleObject *child : children()) {
        if (child->kind() != StyleObjectKind::Artboard)
            continue;
        if (isWorkspaceArtboard(child)) {
            // The workspace has no bounds of its own: its content counts.
            // Its geometry is brought up to date all the same, so that a
            // change inside it still walks up to this container.
            child->rect();
            const int count = child->childCount();
            for (int i = 0; i < count; ++i) {
                if (StyleObject *grandChild = child->childAt(i).data())
                    shapes.append(grandChild);
            }
        } else {
            shapes.append(child);
        }
    }
    return childrenRect(shapes, paintedBounds);
}
