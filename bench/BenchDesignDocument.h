/*
 * Fills a StyleObjectTreeMeta with artboards, groups and leaf shapes whose content is the same on
 * each call. buildDocument clears the tree, adds fifty theme colours, then makes one object per
 * pass of a loop, opening a new artboard or group when the current one has reached its limit.
 * Uuids come from a running counter through uuidOf, while kinds, colours and coordinates come from
 * one seeded generator, so adding, dropping or reordering a draw changes everything built after
 * it.
 */
#pragma once

// One large design document for the benches: artboards of groups of shapes,
// mixed kinds with typical attributes, from a fixed seed.

#include "design/model/StyleArtboard.h"
#include "design/model/StyleEllipse.h"
#include "design/model/StyleGroup.h"
#include "design/model/StyleLine.h"
#include "design/model/StyleObjectTheme.h"
#include "design/model/StyleObjectTreeMeta.h"
#include "design/model/StylePath.h"
#include "design/model/StyleRect.h"
#include "design/model/StyleShapeStroke.h"
#include "design/model/StyleText.h"

#include <QUuid>

#include <random>

namespace BenchDesign {

// Distinct n give distinct uuids, as n fills the first field and the rest is constant. Objects
// count up from 1 and theme colours from 0x100000, so the two ranges stay apart while fewer than
// 1048576 objects are made.
inline QUuid uuidOf(quint32 n)
{
    return QUuid(n, 0xbe00, 0x4000, 0x80, 0, 0, 0, 0, 0, 0, 2);
}

// Every run builds the same document.
inline void buildDocument(StyleObjectTreeMeta &tree, int objects)
{
    std::mt19937 random(42);
    // Gives 0.00 to 999.99 in steps of 0.01: a remainder of 12345 becomes 123.45. Each call
    // advances the shared generator.
    auto coordinate = [&] { return double(random() % 100000) / 100.0; };
    tree.reset();
    StyleObjectTheme *theme = tree.theme();
    theme->renameTheme(0, QStringLiteral("Light"));
    for (int i = 0; i < 50; ++i) {
        StyleShapeFill fill;
        fill.setColor(QColor::fromRgb(random() & 0xffffff));
        theme->addColor(QStringLiteral("Colour %1").arg(i), uuidOf(0x100000 + i), fill);
    }
    // next stays one ahead of made, as every object created raises both.
    quint32 next = 1;
    int made = 0;
    StyleObject *board = nullptr;
    StyleObject *group = nullptr;
    while (made < objects) {
        // This test comes before the group test, so the pass that follows an artboard's hundredth
        // group opens a new artboard.
        if (!board || StyleObject::childCount(board) >= 100) {
            board = tree.createArtboard(uuidOf(next++));
            board->setName(QStringLiteral("Screen %1").arg(made));
            ++made;
            // Without this, the next shapes would still go into a group of the previous artboard.
            group = nullptr;
            continue;
        }
        if (!group || StyleObject::childCount(group) >= 50) {
            group = tree.createGroup(uuidOf(next++), StyleObjectRef(board));
            StyleShape::cast(group)->setPosition(QPointF(coordinate(), coordinate()));
            ++made;
            continue;
        }
        const StyleObjectRef parent(group);
        StyleObject *object = nullptr;
        switch (random() % 5) {
        case 0: {
            auto *rect = StyleRect::cast(tree.createRect(uuidOf(next++), parent));
            rect->setRect(QRectF(0, 0, coordinate(), coordinate()));
            StyleShapeFill fill;
            fill.setColor(QColor::fromRgb(random() & 0xffffff));
            // The offset 0 to 49 matches the uuids given to the theme colours above, so each link
            // names an existing colour.
            fill.setColorLink(uuidOf(0x100000 + random() % 50));
            rect->setFill(fill);
            object = rect;
            break;
        }
        case 1: {
            auto *ellipse = StyleEllipse::cast(tree.createEllipse(uuidOf(next++), parent));
            ellipse->setCenter(QPointF(coordinate(), coordinate()));
            ellipse->setRadius(QPointF(coordinate(), coordinate()));
            StyleShapeStroke stroke;
            stroke.setColor(Qt::black);
            stroke.setWidth(1.5);
            ellipse->setStroke(stroke);
            object = ellipse;
            break;
        }
        case 2: {
            auto *text = StyleText::cast(tree.createText(uuidOf(next++), parent));
            text->setText(QStringLiteral("Label number %1").arg(made));
            object = text;
            break;
        }
        case 3: {
            auto *path = StylePath::cast(tree.createPath(uuidOf(next++), parent));
            QList<StylePathElement> elements;
            for (int i = 0; i < 6; ++i)
                elements.append(StylePathElement(qint8(i == 0 ? 0 : 1), QPointF(coordinate(), coordinate())));
            path->setElements(elements);
            object = path;
            break;
        }
        default: {
            auto *line = StyleLine::cast(tree.createLine(uuidOf(next++), parent));
            line->setP1(QPointF(coordinate(), coordinate()));
            line->setP2(QPointF(coordinate(), coordinate()));
            object = line;
            break;
        }
        }
        // made counts artboards and groups as well, so the first shape, after one of each, is
        // "Shape 2".
        object->setName(QStringLiteral("Shape %1").arg(made));
        StyleShape::cast(object)->setPosition(QPointF(coordinate(), coordinate()));
        ++made;
    }
}

} // namespace BenchDesign
