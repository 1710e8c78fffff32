/*
 * Builds a fixed reference document and an empty one through the IStyleObjectTree interface, and
 * turns trees into bytes for comparison. The reference builder resets the tree, fills the theme,
 * then adds a component master, the artboards with their shapes and an instance of that master.
 * Later steps refer back to earlier ones by small uuid numbers, so a number changed in one place
 * has to change wherever it is used again. Objects stay inside an open update bracket until the
 * whole tree stands, and metadata is attached after that, on trees that carry it.
 */
#pragma once

// Documents built in code for the design file tests: every shape kind, a
// text with blocks, a mask, a component with two states and an instance, a
// theme with two themes, colours, fonts and resources. Uuids are derived
// from small numbers so that files are the same on every run.

#include "design/format/StyleObjectReader.h"
#include "design/format/StyleObjectMetaWriter.h"
#include "design/model/IStyleObjectTree.h"
#include "design/model/StyleArtboard.h"
#include "design/model/StyleComponent.h"
#include "design/model/StyleComponentState.h"
#include "design/model/StyleCompound.h"
#include "design/model/StyleEllipse.h"
#include "design/model/StyleGrid.h"
#include "design/model/StyleGroup.h"
#include "design/model/StyleLine.h"
#include "design/model/StyleMask.h"
#include "design/model/StyleObjectMeta.h"
#include "design/model/StyleObjectMetainfo.h"
#include "design/model/StyleObjectTheme.h"
#include "design/model/StyleObjectTree.h"
#include "design/model/StyleObjectTreeMeta.h"
#include "design/model/StylePath.h"
#include "design/model/StylePolygon.h"
#include "design/model/StyleRect.h"
#include "design/model/StyleShapeConstraint.h"
#include "design/model/StyleShapeCorners.h"
#include "design/model/StyleShapeMargins.h"
#include "design/model/StyleShapePaddings.h"
#include "design/model/StyleText.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QUuid>
#include "common/VHTest.h"

namespace DesignTest {

// The number lands in the first field and the group in the second, so uuid(0xC1) reads
// 000000c1-1000-4000-8000-000000000001. Equal arguments give equal uuids, which is how links are
// made here. A different group keeps a set of ids from colliding with the numbers used in the
// default group.
inline QUuid uuid(uint n, ushort group = 0x1000)
{
    return QUuid(n, group, 0x4000, 0x80, 0, 0, 0, 0, 0, 0, 1);
}

// An unreadable file gives an empty array and no error. The image decoded from it would then be
// null, while the resource would still be added to the theme.
inline QByteArray pixelPng()
{
    QFile file((VHTest::sourceDir() + QStringLiteral("/tests/design/format/data/pixel.png")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline StyleShapeFill solid(const QColor &color)
{
    StyleShapeFill fill;
    fill.setColor(color);
    return fill;
}

// Object must really be of kind T: the builders below pass the result straight to hold, which
// dereferences it without a null check.
template<class T>
T *as(StyleObject *object)
{
    return T::cast(object);
}

// Fills the tree (reset first) with the reference document.
inline void buildReferenceDocument(IStyleObjectTree *tree)
{
    // Every object is set up inside its update bracket, as the reader does,
    // so that no auto layout moves what the document states.
    QList<StyleObject *> placing;
    // Opens the update bracket and remembers the object so that the loop at the end can close it.
    // Returning the pointer with its own type lets a call be chained, as in
    // hold(...)->setRect(...). An object created without hold would take its values outside a
    // bracket.
    auto hold = [&placing](auto *object) {
        object->beginUpdate();
        placing.append(object);
        return object;
    };
    // Must come first, because the theme and the containers used below belong to the document that
    // the reset leaves.
    tree->reset();
    StyleObjectTheme *theme = tree->theme();
    theme->renameTheme(0, QStringLiteral("Light"));
    // The values set for index 1 further down belong to this theme, which follows the renamed
    // theme 0.
    theme->insertTheme(QStringLiteral("Dark"), -1);

    // Theme colours: one with an exclusive dark value, one left to follow theme 0.
    const int accent = theme->addColor(QStringLiteral("Accent"), uuid(0xC1), solid(QColor(0x20, 0x40, 0x80)));
    theme->setColorValue(accent, 1, StyleThemeColorValue(solid(QColor(0x80, 0x40, 0x20, 0x80)), true));
    StyleShapeFill gradientFill;
    StyleShapeGradient gradient;
    gradient.setType(StyleShapeGradient::Radial);
    gradient.setUnits(StyleShapeGradient::ObjectBoundingBox);
    gradient.setRadius(0.5);
    gradient.setCenter(QPointF(0.5, 0.5));
    // The last stop is black at alpha 0x40, about a quarter opaque, so a stop's alpha has to
    // survive as well as its colour.
    gradient.setStops({{0.0, QColor(Qt::white)}, {1.0, QColor(0, 0, 0, 0x40)}});
    gradientFill.setGradient(gradient);
    theme->addColor(QStringLiteral("Glow"), uuid(0xC2), gradientFill);

    StyleShapeFont heading;
    heading.setFamily(QStringLiteral("Noto Sans"));
    heading.setPostscriptName(QStringLiteral("NotoSans-Bold"));
    heading.setWeight(700);
    heading.setSize(24.0);
    const int headingIndex = theme->addFont(QStringLiteral("Heading"), uuid(0xF1), heading);
    // Copied from the light heading, so the dark value differs in the italic style alone and
    // brings its own white fill. The Body font below gets no value for theme 1.
    StyleShapeFont darkHeading = heading;
    darkHeading.setStyle(StyleShapeFont::Italic);
    theme->setFontValue(headingIndex, 1, StyleThemeFontValue(darkHeading, solid(Qt::white)));
    StyleShapeFont body;
    body.setFamily(QStringLiteral("Noto Serif"));
    body.setLineSpacing(1.5);
    theme->addFont(QStringLiteral("Body"), uuid(0xF2), body);

    const QByteArray png = pixelPng();
    theme->addResource(StyleThemeResource(uuid(0xE1), QStringLiteral("pixel.png"), QImage::fromData(png), png,
                                          StyleThemeResource::Image));
    // The length is passed because the data starts with a zero byte: read as a C string it would
    // be empty. The nine bytes are 00 01 02, the five letters of media and ff, so the content is
    // neither text nor valid UTF-8.
    theme->addResource(StyleThemeResource(uuid(0xE2), QStringLiteral("clip.mp4"), QImage(),
                                          QByteArray("\x00\x01\x02media\xff", 9), StyleThemeResource::Media));

    StyleObjectRef root = tree->root();
    (void)root;

    // Component master with two states, under the components container.
    auto *component = hold(as<StyleComponent>(tree->createComponent(uuid(0x70), tree->components(), uuid(0x71))));
    component->setName(QStringLiteral("Button"));
    component->setPosition(QPointF(10, 20));
    // The second id, 0x73, is given again to the Normal state of the instance, while the first,
    // 0x72, belongs to this state object alone.
    StyleComponentState *normal = hold(component->createState(uuid(0x72), uuid(0x73)));
    normal->setName(QStringLiteral("Normal"));
    normal->setFill(solid(QColor(0x33, 0x66, 0x99)));
    normal->setCorners(StyleShapeCorners(4, 4, 4, 4));
    normal->setPaddings(StyleShapePaddings(8, 4, 8, 4));
    auto *label = hold(as<StyleRect>(tree->createRect(uuid(0x74), StyleObjectRef(normal))));
    label->setRect(QRectF(0, 0, 80, 24));
    StyleComponentState *hover = hold(component->createState(uuid(0x75), uuid(0x76)));
    hover->setName(QStringLiteral("Hover"));
    hover->setOpacity(0.75);
    hover->setClipping(true);
    auto *hoverLabel = hold(as<StyleRect>(tree->createRect(uuid(0x77), StyleObjectRef(hover))));
    hoverLabel->setRect(QRectF(0, 0, 80, 24));
    // Makes the second state the active one, so the choice cannot be mistaken for the first state
    // in the list. Both states have to exist by now.
    component->setActiveState(hover);

    // The workspace and one artboard holding every shape kind.
    auto *workspace = hold(as<StyleArtboard>(tree->createArtboard(uuid(0x80))));
    workspace->setName(QStringLiteral("Workspace"));
    workspace->setWorkspace(true);
    auto *board = hold(as<StyleArtboard>(tree->createArtboard(uuid(0x81))));
    board->setName(QStringLiteral("Phone"));
    board->setFrame(true);
    board->setSize(QSizeF(375, 812));
    board->setPosition(QPointF(100, 0));
    board->setFill(solid(Qt::white));
    const StyleObjectRef boardRef(board);

    auto *rect = hold(as<StyleRect>(tree->createRect(uuid(0x90), boardRef)));
    rect->setName(QStringLiteral("Card"));
    rect->setRect(QRectF(0, 0, 120.5, 60));
    rect->setProportional(true);
    // 0.1 has no exact binary form, so this position shows whether a number keeps its value
    // through text.
    rect->setPosition(QPointF(0.1, 16));
    rect->setRotation(15);
    // Negative and fractional entries are deliberate here and in the borders below: signs and
    // decimals have to come through unchanged, next to plain zeros.
    rect->setCorners(StyleShapeCorners(8, -2, 0, 2.25));
    rect->setBorders(QMarginsF(1, 0, -2, 0));
    StyleShapeFill linked = solid(QColor(0x20, 0x40, 0x80));
    // Points at the Accent colour added to the theme above. The fill also holds that colour's
    // theme 0 value, 20 40 80 in hex, so link and literal colour agree.
    linked.setColorLink(uuid(0xC1));
    rect->setFill(linked);
    StyleShapeStroke stroke;
    stroke.setColor(QColor(0, 0, 0, 128));
    stroke.setWidth(2);
    stroke.setStyle(StyleShapeStroke::DashLine);
    stroke.setCap(StyleShapeStroke::RoundCap);
    stroke.setJoin(StyleShapeStroke::BevelJoin);
    stroke.setAlignType(StyleShapeStroke::Inside);
    rect->setStroke(stroke);
    rect->setMinimumSize(QSizeF(10, 0.001));
    // Together with the 0.001 minimum height this puts very small and very large numbers on one
    // shape, where a short number format would switch to exponents or lose digits.
    rect->setMaximumSize(QSizeF(1000000, 500));
    rect->setMargins(StyleShapeMargins(0, 4, 0, 0));
    rect->setConstraint(StyleShapeConstraint(1, true, false, true, false, false, false, 0, 6));

    auto *line = hold(as<StyleLine>(tree->createLine(uuid(0x91), boardRef)));
    line->setP1(QPointF(0, 0));
    // A height of 0.00001 is close to zero but not zero, so rounding it away would change the
    // document.
    line->setP2(QPointF(100, 0.00001));
    line->setVisible(false);
    line->setScaleAlgorithmX(1);

    auto *ellipse = hold(as<StyleEllipse>(tree->createEllipse(uuid(0x92), boardRef)));
    ellipse->setName(QStringLiteral("Dot"));
    ellipse->setProportional(true);
    ellipse->setCenter(QPointF(5, 5));
    // The radii differ although the ellipse is marked proportional; the bracket opened by hold
    // keeps both as stated while the document is built.
    ellipse->setRadius(QPointF(5, 3));
    ellipse->setOpacity(0.5);
    ellipse->setComposition(IStyleShapeAppearance::Multiply);
    StyleShapeFill texture;
    StyleShapeTexture tex;
    // Refers to the pixel.png resource in the theme by its uuid. The texture carries the reference
    // and its own size, not the image data.
    tex.setUid(uuid(0xE1));
    tex.setWidth(2);
    tex.setHeight(2);
    tex.setScaleBehavior(StyleShapeTexture::Fit);
    texture.setTexture(tex);
    ellipse->setFill(texture);

    auto *polygon = hold(as<StylePolygon>(tree->createPolygon(uuid(0x93), boardRef)));
    polygon->setPolygon(QPolygonF({QPointF(0, 0), QPointF(10, 0), QPointF(5, 8.5)}));
    polygon->setOriginX(0);
    polygon->setOriginY(1);

    auto *path = hold(as<StylePath>(tree->createPath(uuid(0x94), boardRef)));
    // One curve takes three entries in a row, a Curve and two CurveData, so they must stay
    // together and in order. Close needs no position and gets a null point.
    path->setElements({StylePathElement(StylePathElement::Move, QPointF(0, 0)),
                       StylePathElement(StylePathElement::Curve, QPointF(10, 10)),
                       StylePathElement(StylePathElement::CurveData, QPointF(2, 0)),
                       StylePathElement(StylePathElement::CurveData, QPointF(8, 10)),
                       StylePathElement(StylePathElement::Line, QPointF(0, 10)),
                       StylePathElement(StylePathElement::Close, QPointF())});

    auto *text = hold(as<StyleText>(tree->createText(uuid(0x95), boardRef)));
    text->setName(QStringLiteral("Title"));
    // Holds angle brackets, an ampersand and quotes, all of which XML has to escape. The block
    // positions below count the characters of this plain string, not of its escaped form.
    text->setText(QStringLiteral("Hello <design> & \"world\""));
    StyleShapeFont font;
    font.setFamily(QStringLiteral("Noto Sans"));
    font.setSize(18);
    font.setCapitalization(StyleShapeFont::SmallCaps);
    font.setUnderline(true);
    text->setFont(font);
    StyleTextParagraph paragraph;
    paragraph.lineHeight = 1.25;
    paragraph.align = Qt::AlignLeft | Qt::AlignTop;
    paragraph.afterSpacing = 4;
    text->setParagraph(paragraph);
    // The height is -1 because AutoHeight leaves it to the text; 200 is the fixed width.
    text->setTextFrame(StyleTextFrame(StyleTextFrame::AutoHeight, 200, -1));
    // Covers characters 0 to 4, Hello, and changes just the weight. The space at 5 lies in no
    // block.
    StyleTextBlock first;
    first.pos = 0;
    first.len = 5;
    first.font.setWeight(700);
    // Starts at 6 and runs for 8 characters, exactly the word design with its angle brackets. The
    // text from 14 on is again outside the blocks. Changing the string means working out both
    // ranges anew.
    StyleTextBlock second;
    second.pos = 6;
    second.len = 8;
    second.fill = solid(Qt::red);
    second.stroke.setWidth(0.5);
    text->setBlocks({first, second});

    auto *group = hold(as<StyleGroup>(tree->createGroup(uuid(0x96), boardRef)));
    group->setName(QStringLiteral("Row"));
    group->setContentAware(true);
    group->setPaddings(StyleShapePaddings(0, 2, 0, 0));
    hold(as<StyleRect>(tree->createRect(uuid(0x97), StyleObjectRef(group))))->setRect(QRectF(0, 0, 4, 4));

    auto *compound = hold(as<StyleCompound>(tree->createCompound(uuid(0x98), boardRef)));
    compound->setOperation(StyleCompound::Subtract);
    hold(as<StyleEllipse>(tree->createEllipse(uuid(0x99), StyleObjectRef(compound))))->setRadius(QPointF(3, 3));

    auto *grid = hold(as<StyleGrid>(tree->createGrid(uuid(0x9A), boardRef)));
    grid->setGridSize(QSizeF(100, 50));
    grid->setGridPaddingX(4);
    hold(as<StyleRect>(tree->createRect(uuid(0x9B), StyleObjectRef(grid))))->setRect(QRectF(0, 0, 20, 20));

    auto *mask = hold(as<StyleMask>(tree->createMask(uuid(0x9C), boardRef)));
    mask->setClipping(true);
    hold(as<StyleEllipse>(tree->createEllipse(uuid(0x9D), StyleObjectRef(mask))))->setRadius(QPointF(10, 10));
    hold(as<StyleRect>(tree->createRect(uuid(0x9E), StyleObjectRef(mask))))->setRect(QRectF(0, 0, 30, 30));
    hold(as<StyleRect>(tree->createRect(uuid(0x9F), StyleObjectRef(mask))))->setRect(QRectF(5, 5, 30, 30));
    // Set once the three children are in place, so that a count of 1 lies within the number of
    // children.
    mask->setMaskCount(1);

    // An instance of the component placed on the artboard.
    auto *instance = hold(as<StyleComponent>(tree->createComponent(uuid(0xA0), boardRef, uuid(0x71))));
    instance->setName(QStringLiteral("Button 1"));
    instance->setPosition(QPointF(20, 300));
    // Matches the master's Normal state through 0x73. The instance has no counterpart for Hover,
    // so the two differ in their number of states.
    StyleComponentState *instanceState = hold(instance->createState(uuid(0xA1), uuid(0x73)));
    instanceState->setName(QStringLiteral("Normal"));
    hold(as<StyleRect>(tree->createRect(uuid(0xA2), StyleObjectRef(instanceState))))->setRect(QRectF(0, 0, 80, 24));
    instance->setPublished(false);
    // Closes the brackets in reverse order of creation. Parents were held before their children,
    // so each child is finished while its parent's bracket is still open.
    for (auto it = placing.crbegin(); it != placing.crend(); ++it)
        (*it)->endUpdate();

    // Trees without metadata skip this block, so the same builder serves both kinds.
    if (tree->isMeta()) {
        StyleObjectMetainfo exported;
        exported.ForExport = true;
        setObjectMetainfo(rect, exported);
        setObjectMetainfo(board, exported);
        StyleComponentMetainfo componentInfo;
        // Comes to 36000250: ten hours in milliseconds plus 250, so a format that drops the
        // milliseconds would show.
        componentInfo.mod = 10 * 3600 * 1000 + 250;
        componentInfo.ForExport = true;
        setObjectMetainfo(component, componentInfo);
        StyleComponentMetainfo instanceInfo;
        instanceInfo.mod = 999;
        // Keys are uuids from the master, values those from the instance: the label 0x74 maps to
        // 0xA2 and the Normal state 0x72 to 0xA1. Key 0x72 then comes a second time with 0xA3,
        // which is no object in this document.
        instanceInfo.Inherited.insert(uuid(0x74), uuid(0xA2));
        instanceInfo.Inherited.insert(uuid(0x72), uuid(0xA1));
        instanceInfo.Inherited.insert(uuid(0x72), uuid(0xA3));
        setObjectMetainfo(instance, instanceInfo);
    }
}

// A tree of a root and its two empty containers, theme without names or resources.
inline void buildEmptyDocument(IStyleObjectTree *tree)
{
    tree->reset();
    tree->theme()->clear();
    tree->components();
    tree->artboards();
}

// The document as XML bytes through the given writer kind.
inline QByteArray saveToBytes(StyleObjectWriter &writer, bool compressed, bool *ok = nullptr)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const bool written = writer.saveToDevice(&buffer, compressed);
    if (ok)
        *ok = written;
    return buffer.data();
}

// Saves uncompressed so that the result can be compared and read as text. componentsOnly goes to
// the writer unchanged.
inline QByteArray metaXml(IStyleObjectTree *tree, int componentsOnly = 0)
{
    StyleObjectMetaWriter writer(tree, componentsOnly);
    return saveToBytes(writer, false);
}

} // namespace DesignTest
