/*
 * Gives the top of a design the rectangles of its artboards container, read from that child's
 * paint info, and takes no size of its own.
 */
#include "design/model/StyleRoot.h"

#include "design/model/StyleObjectPaintInfo.h"

StyleRoot::StyleRoot(StyleObjectTree *tree) : StyleObjectContainer(tree, StyleObjectKind::Root) {}

StyleRoot *StyleRoot::cast(StyleObject *object)
{
    return object && object->kind() == StyleObjectKind::Root ? static_cast<StyleRoot *>(object) : nullptr;
}

void StyleRoot::doSetRect(const QRectF &, int) {}

QRectF StyleRoot::calculateRects(QRectF &paintedBounds)
{
    const QList<StyleObject *> &list = children();
    // The last artboards container decides: if it has no geometry info the search still ends, and
    // both rectangles are empty.
    for (qsizetype i = list.size() - 1; i >= 0; --i) {
        StyleObject *child = list.at(i);
        if (child->kind() != StyleObjectKind::Artboards)
            continue;
        if (const StyleObjectPaintInfo *info = child->paintInfo(GeometryPart)) {
            paintedBounds = info->paintedBounds();
            return info->rect();
        }
        break;
    }
    paintedBounds = QRectF();
    return QRectF();
}
