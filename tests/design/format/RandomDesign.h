/*
 * Grows a whole design document from a seed, drawing every choice from one generator. The theme
 * comes first, then up to two component masters, then one to three artboards whose children are
 * filled in recursively. Theme entries have fixed uuids that fills can point at, and finished
 * masters leave their ids in a list from which instances are picked. A depth that shrinks on each
 * level ends the recursion. Since all draws share one sequence, adding, removing or moving a draw
 * changes everything that follows it for a given seed.
 */
#pragma once

// Random design documents for round-trip tests: every object kind, values
// off their defaults, names that need escaping. A fixed seed gives the same
// document on every run.

#include "DesignTestTrees.h"

#include <QRandomGenerator>

namespace DesignTest {

// Use a new instance for each document. The generator, the uuid counter and the list of component
// ids carry on from one build to the next, so a second build gives a different document and could
// pick ids of masters from the earlier tree.
class RandomDesign
{
public:
    explicit RandomDesign(quint32 seed) : m_random(seed) {}

    void build(IStyleObjectTree *tree)
    {
        tree->reset();
        buildTheme(tree->theme());
        // Gives 0 to 2 masters. Each id joins the list after its master is complete, so a master
        // can contain instances of earlier masters but not of itself, and no cycle can arise. The
        // null uuid asks buildComponent for a new component id.
        const int masters = bounded(3);
        for (int i = 0; i < masters; ++i)
            m_componentIds.append(buildComponent(tree, tree->components(), QUuid(), 2));
        const int boards = 1 + bounded(3);
        for (int i = 0; i < boards; ++i) {
            auto *board = StyleArtboard::cast(tree->createArtboard(nextUuid()));
            // Built as the reader builds: each object inside its update
            // bracket, so no auto layout moves what the document states.
            board->beginUpdate();
            // Nothing in this class calls endUpdate, so the bracket depends on this guard. It has
            // to live until the children are filled, which is the end of the loop body.
            StyleObjectUpdateGuard boardGuard(board);
            // Only the first board can become the workspace, with a chance of one in two. For
            // later boards the test stops at the index and uses up no draw.
            board->setWorkspace(i == 0 && chance(2));
            shapeValues(board);
            containerValues(board);
            fillChildren(tree, board, 3);
        }
    }

private:
    // Gives 0 to n - 1, so n must be at least 1. Callers that derive n from a size add one or
    // check for empty first.
    int bounded(int n) { return int(m_random.bounded(n)); }
    // True once in oneIn draws on average; chance(2) is a coin toss.
    bool chance(int oneIn) { return bounded(oneIn) == 0; }
    // Mixes five sorts of number that stress formatting in different ways: zero, whole numbers
    // from -100 to 99, long fractions between -500 and 500, tiny values within half a millionth of
    // zero, and eighths up to 124.875, which are exact in binary.
    double number()
    {
        switch (bounded(5)) {
        case 0: return 0.0;
        case 1: return double(bounded(200) - 100);
        case 2: return m_random.generateDouble() * 1000.0 - 500.0;
        case 3: return (m_random.generateDouble() - 0.5) * 1e-6;
        default: return double(bounded(1000)) / 8.0;
        }
    }
    // Lies between 0.5 and 500.5, so sizes, widths and radii built from it cannot be zero or
    // negative.
    double positive() { return std::abs(number()) + 0.5; }
    // Counts up from 1 in group 0x2000, apart from the default group that holds the theme's fixed
    // uuids.
    QUuid nextUuid() { return uuid(++m_uuid, 0x2000); }
    QColor color()
    {
        return QColor(bounded(256), bounded(256), bounded(256), chance(3) ? bounded(256) : 255);
    }
    // A quarter of the names are empty. The others bring markup characters, both kinds of quotes,
    // control characters, outer spaces and characters beyond ASCII, each of which a careless
    // writer or reader would alter.
    QString name()
    {
        static const QStringList parts{"Card", "A & B", "<tag>", "\"quoted\" 'too'", "Ünïcödé", "emoji \U0001F600",
                                       "tab\tand\nnewline", "  spaced  ", "x"};
        return chance(4) ? QString() : parts.at(bounded(int(parts.size())));
    }

    // Case 0 keeps the default fill. buildTheme uses this method too, so a theme colour may link
    // to itself or to one that is added later.
    StyleShapeFill fill()
    {
        StyleShapeFill result;
        switch (bounded(5)) {
        case 0: break;
        case 1: result.setColor(color()); break;
        case 2: {
            StyleShapeGradient gradient;
            // Type and units vary freely while all the geometry below is set regardless, so a
            // gradient also carries values that its type may not need.
            gradient.setType(bounded(3));
            gradient.setUnits(bounded(3));
            gradient.setP1(QPointF(number(), number()));
            gradient.setP2(QPointF(number(), number()));
            gradient.setCenter(QPointF(number(), number()));
            gradient.setFocal(QPointF(number(), number()));
            gradient.setRadius(number());
            gradient.setAngle(number());
            QGradientStops stops;
            const int count = 1 + bounded(4);
            // Spaces the stops evenly from 0 and stops short of 1: four stops sit at 0, 0.25, 0.5
            // and 0.75. Positions therefore rise without repeats, and a single stop sits at 0.
            for (int i = 0; i < count; ++i)
                stops.append({double(i) / count, color()});
            gradient.setStops(stops);
            result.setGradient(gradient);
            break;
        }
        case 3: {
            StyleShapeTexture texture;
            // The uuid under which buildTheme adds the image resource, so the reference resolves.
            texture.setUid(uuid(0xE1));
            texture.setWidth(positive());
            texture.setHeight(positive());
            texture.setScaleBehavior(bounded(3));
            result.setTexture(texture);
            break;
        }
        default:
            result.setColor(color());
            // Gives 0xC1 to 0xC3, the three colours buildTheme adds. The literal colour is random
            // and need not match the linked one.
            result.setColorLink(uuid(0xC1 + bounded(3)));
            break;
        }
        if (chance(3))
            result.setOpacity(m_random.generateDouble());
        // Flips whatever the fill reports instead of setting a fixed value, so it has to follow
        // the calls above, which may affect the flag.
        if (chance(4))
            result.setTransparent(!result.isTransparent());
        return result;
    }

    // Half of the strokes stay at their defaults, which covers the case where there is nothing to
    // state. The early return also skips the remaining draws.
    StyleShapeStroke stroke()
    {
        StyleShapeStroke result;
        if (chance(2))
            return result;
        result.setFill(fill());
        result.setWidth(positive());
        result.setMiterLimit(positive());
        result.setStyle(bounded(5));
        result.setCap(bounded(3));
        result.setJoin(bounded(3));
        result.setAlignType(bounded(3));
        return result;
    }

    StyleShapeFont font()
    {
        StyleShapeFont result;
        if (chance(3))
            return result;
        static const QStringList families{"Noto Sans", "Serif & Co", "Mono"};
        result.setFamily(families.at(bounded(3)));
        if (chance(2))
            result.setPostscriptName(QStringLiteral("PS-") + QString::number(bounded(10)));
        // Yields whole hundreds from 200 to 900: the draw of 0 to 7 is raised by 2 before it is
        // multiplied.
        result.setWeight((2 + bounded(8)) * 100);
        result.setStyle(StyleShapeFont::Style(bounded(3)));
        result.setSize(positive());
        result.setLetterSpacing(number());
        result.setCharSpacing(number());
        result.setLineSpacing(number());
        result.setCapitalization(StyleShapeFont::Capitalization(bounded(5)));
        result.setUnderline(chance(2));
        result.setStrikeThrough(chance(2));
        return result;
    }

    // Expects a theme list that already holds theme 0, which is renamed and not inserted. With one
    // theme in all, the loops that set values for further themes do not run.
    void buildTheme(StyleObjectTheme *theme)
    {
        const int themes = 1 + bounded(3);
        theme->renameTheme(0, QStringLiteral("Theme 0"));
        for (int i = 1; i < themes; ++i)
            theme->insertTheme(name(), -1);
        for (int i = 0; i < 3; ++i) {
            const int index = theme->addColor(name(), uuid(0xC1 + i), fill());
            for (int t = 1; t < themes; ++t) {
                // About half of the further themes get a value of their own; the others are left
                // without one for this colour.
                if (chance(2))
                    theme->setColorValue(index, t, StyleThemeColorValue(fill(), chance(2)));
            }
        }
        for (int i = 0; i < 2; ++i) {
            const int index = theme->addFont(name(), uuid(0xF1 + i), font());
            for (int t = 1; t < themes; ++t) {
                if (chance(2))
                    theme->setFontValue(index, t, StyleThemeFontValue(font(), fill()));
            }
        }
        const QByteArray png = pixelPng();
        // Passes no type and so relies on the default of StyleThemeResource, unlike the media
        // resource below, which states its type.
        theme->addResource(StyleThemeResource(uuid(0xE1), name(), QImage::fromData(png), png));
        QByteArray media;
        // Between 0 and 63 bytes of any value, so empty data and embedded zero bytes both occur.
        const int size = bounded(64);
        for (int i = 0; i < size; ++i)
            media.append(char(bounded(256)));
        theme->addResource(StyleThemeResource(uuid(0xE2), name(), QImage(), media, StyleThemeResource::Media));
    }

    // Sets what all shapes share and leaves many properties at their defaults by chance.
    // Components are left out of the appearance, corner and metadata parts, because buildComponent
    // gives the look to their states and writes its own kind of metadata.
    void shapeValues(StyleShape *shape)
    {
        shape->setName(name());
        shape->setPosition(QPointF(number(), number()));
        if (chance(3))
            shape->setRotation(number());
        if (chance(3))
            shape->setOriginX(m_random.generateDouble());
        if (chance(3))
            shape->setOriginY(m_random.generateDouble());
        if (chance(4))
            shape->setVisible(false);
        shape->setScaleAlgorithmX(bounded(2));
        shape->setScaleAlgorithmY(bounded(2));
        if (chance(3))
            shape->setMinimumSize(QSizeF(positive(), positive()));
        // Adding 1000 makes the smallest maximum 1000.5, above the largest minimum of 500.5, so
        // the two limits cannot contradict each other.
        if (chance(3))
            shape->setMaximumSize(QSizeF(positive() + 1000, positive() + 1000));
        if (chance(3))
            shape->setMargins(StyleShapeMargins(number(), number(), number(), number()));
        if (chance(3))
            shape->setConstraint(StyleShapeConstraint(bounded(5), chance(2), chance(2), chance(2), chance(2), chance(2),
                                                      chance(2), number(), number()));
        if (chance(3))
            shape->setCanonicalSize(StyleCanonicalSize(positive(), positive(), number(), number(), number(), number()));
        // The cast gives null for shapes without an appearance, which then also use up none of the
        // draws inside.
        if (IStyleShapeAppearance *appearance = IStyleShapeAppearance::cast(shape)) {
            if (shape->kind() != StyleObjectKind::Component) {
                appearance->setFill(fill());
                appearance->setStroke(stroke());
                if (chance(3))
                    appearance->setOpacity(m_random.generateDouble());
                appearance->setComposition(IStyleShapeAppearance::Composition(bounded(18)));
            }
        }
        if (IStyleRoundedShape *rounded = IStyleRoundedShape::cast(shape)) {
            if (shape->kind() != StyleObjectKind::Component && chance(2)) {
                rounded->setCorners(StyleShapeCorners(positive(), 0, positive(), chance(2) ? positive() : 0));
                rounded->setBorders(QMarginsF(number(), number(), number(), number()));
            }
        }
        // Draws happen here only if the shape has metadata. The same seed can thus lead to
        // different documents in a tree with metadata and in one without, so compare trees of the
        // same sort.
        if (auto *meta = objectMetainfo(shape)) {
            StyleObjectMetainfo info;
            info.ForExport = chance(2);
            if (shape->kind() != StyleObjectKind::Component)
                setObjectMetainfo(shape, info);
            (void)meta;
        }
    }

    // Serves artboards, component states and frames among the children. A size is set only
    // together with the frame flag.
    void containerValues(IStyleFrame *frame)
    {
        frame->setClipping(chance(2));
        frame->setContentAware(chance(2));
        if (chance(2)) {
            frame->setFrame(true);
            frame->setSize(QSizeF(positive(), positive()));
        }
        if (chance(2))
            frame->setPaddings(StyleShapePaddings(number(), number(), number(), number()));
    }

    // Builds a master when id is null and an instance when it is the id of an existing master;
    // both get a new object uuid. An instance is not a copy: its states and their content are
    // drawn afresh. The component id is returned so that build can collect it.
    QUuid buildComponent(IStyleObjectTree *tree, StyleObjectRef parent, const QUuid &id, int depth)
    {
        const QUuid componentId = id.isNull() ? nextUuid() : id;
        auto *component = StyleComponent::cast(tree->createComponent(nextUuid(), parent, componentId));
        component->beginUpdate();
        StyleObjectUpdateGuard componentGuard(component);
        shapeValues(component);
        component->setPublished(chance(2));
        const int states = 1 + bounded(3);
        for (int i = 0; i < states; ++i) {
            // The second id depends on the index alone, so state 0 of an instance has the same one
            // as state 0 of its master. The first id is new for every state object.
            StyleComponentState *state = component->createState(nextUuid(), uuid(0x5000 + i, 0x3000));
            state->beginUpdate();
            StyleObjectUpdateGuard stateGuard(state);
            state->setName(name());
            containerValues(state);
            state->setFill(fill());
            state->setStroke(stroke());
            state->setOpacity(chance(2) ? 1.0 : m_random.generateDouble());
            if (chance(2))
                state->setCorners(StyleShapeCorners(positive(), positive(), 0, 0));
            fillChildren(tree, state, depth - 1);
        }
        // There is at least one state, so the index is valid. The choice has to wait until the
        // loop has created them all.
        component->setActiveState(component->states().at(bounded(states)));
        if (tree->isMeta()) {
            StyleComponentMetainfo info;
            // Is -1 in about a third of the cases, otherwise a number below 86400000, the
            // milliseconds in a day.
            info.mod = chance(3) ? -1 : bounded(86400000);
            info.ForExport = chance(2);
            const int links = bounded(4);
            // Up to three links share three possible keys, so a key can repeat with another value.
            // The values are new uuids that belong to no object in the tree.
            for (int i = 0; i < links; ++i)
                info.Inherited.insert(uuid(0x6000 + bounded(3), 0x4000), nextUuid());
            setObjectMetainfo(component, info);
        }
        return componentId;
    }

    // Adds up to four children and descends into those that are frames. Passing depth - 1 at each
    // step bounds the nesting.
    void fillChildren(IStyleObjectTree *tree, StyleObject *parent, int depth)
    {
        // Tests for zero or less because the depth can skip zero: a component placed at depth 1 is
        // built with 0 and fills its states with -1.
        const int count = depth <= 0 ? 0 : bounded(5);
        const StyleObjectRef parentRef(parent);
        for (int i = 0; i < count; ++i) {
            // Relies on the twelve kinds from Component onwards having consecutive values. A new
            // kind outside that range would not be drawn until this line changes.
            const int kind = StyleObjectKind::Component + bounded(12);
            if (kind == StyleObjectKind::Component || kind == StyleObjectKind::Artboard) {
                // Component and Artboard draws both become an instance of a finished master.
                // Without any master the slot stays empty, so a parent can end up with fewer
                // children than count.
                if (!m_componentIds.isEmpty())
                    buildComponent(tree, parentRef, m_componentIds.at(bounded(int(m_componentIds.size()))), depth - 1);
                continue;
            }
            StyleObject *object = tree->object(tree->create(nextUuid(), QUuid(), kind, parentRef));
            object->beginUpdate();
            StyleObjectUpdateGuard objectGuard(object);
            // Common values go in before the switch adds those of the kind, and kinds without a
            // case there keep just these.
            shapeValues(StyleShape::cast(object));
            switch (kind) {
            case StyleObjectKind::Rect:
                StyleRect::cast(object)->setRect(QRectF(number(), number(), positive(), positive()));
                StyleRect::cast(object)->setProportional(chance(2));
                break;
            case StyleObjectKind::Line:
                StyleLine::cast(object)->setP1(QPointF(number(), number()));
                StyleLine::cast(object)->setP2(QPointF(number(), number()));
                break;
            case StyleObjectKind::Ellipse:
                StyleEllipse::cast(object)->setCenter(QPointF(number(), number()));
                StyleEllipse::cast(object)->setRadius(QPointF(positive(), positive()));
                StyleEllipse::cast(object)->setProportional(chance(2));
                break;
            case StyleObjectKind::Polygon: {
                QPolygonF points;
                // Anything from no points to five, so empty and degenerate polygons are covered.
                const int n = bounded(6);
                for (int p = 0; p < n; ++p)
                    points.append(QPointF(number(), number()));
                StylePolygon::cast(object)->setPolygon(points);
                break;
            }
            case StyleObjectKind::Path: {
                QList<StylePathElement> elements;
                const int n = bounded(8);
                for (int p = 0; p < n; ++p)
                    elements.append(StylePathElement(qint8(bounded(5)), QPointF(number(), number())));
                StylePath::cast(object)->setElements(elements);
                break;
            }
            case StyleObjectKind::Text: {
                auto *text = StyleText::cast(object);
                // Includes the CDATA end mark, a line break, outer spaces, a character beyond 16
                // bits and a run of 1000 letters.
                static const QStringList texts{"Hello", "a < b && c > d", "line one\nline two", "  padded  ",
                                               "\U0001F600 smile", "x]]>y", QString(1000, QChar('w'))};
                const QString string = texts.at(bounded(int(texts.size())));
                text->setText(string);
                text->setFont(font());
                StyleTextParagraph paragraph;
                paragraph.lineHeight = number();
                paragraph.afterSpacing = number();
                // Alignment 0 is not written and reads back as the centred preset.
                paragraph.align = 1 + bounded(255);
                text->setParagraph(paragraph);
                // The dimension that the text determines is passed as -1: the width for AutoWidth
                // and the height for AutoHeight. Area fixes both.
                switch (bounded(3)) {
                case 0: text->setTextFrame(StyleTextFrame(StyleTextFrame::AutoWidth, -1, positive())); break;
                case 1: text->setTextFrame(StyleTextFrame(StyleTextFrame::AutoHeight, positive(), -1)); break;
                default: text->setTextFrame(StyleTextFrame(StyleTextFrame::Area, positive(), positive())); break;
                }
                QList<StyleTextBlock> blocks;
                int pos = 0;
                // Lays blocks end to end from the start, without gaps or overlaps, until the text
                // is used up, four blocks exist or a one in three draw ends the run. Text after
                // the last block stays uncovered.
                while (pos < string.size() && chance(3) == false && blocks.size() < 4) {
                    StyleTextBlock block;
                    block.pos = pos;
                    // Lies between 1 and the characters left. In Hello, a first block of 2 leaves
                    // 3, so the next is 1 to 3 long and cannot run past the end. Lengths count
                    // UTF-16 units, so a block may part the two halves of the emoji.
                    block.len = 1 + bounded(int(string.size()) - pos);
                    block.font = font();
                    block.fill = fill();
                    block.stroke = stroke();
                    pos += block.len;
                    blocks.append(block);
                }
                text->setBlocks(blocks);
                break;
            }
            case StyleObjectKind::Grid:
                StyleGrid::cast(object)->setGridSize(QSizeF(positive(), positive()));
                StyleGrid::cast(object)->setGridPaddingX(number());
                StyleGrid::cast(object)->setGridPaddingY(number());
                break;
            case StyleObjectKind::Compound:
                StyleCompound::cast(object)->setOperation(bounded(5));
                break;
            default:
                break;
            }
            // Non-frames give null and end the descent here.
            if (IStyleFrame *frame = IStyleFrame::cast(object)) {
                containerValues(frame);
                fillChildren(tree, object, depth - 1);
            }
            // Comes after the children are filled, since the range is taken from count(): with
            // three counted, the draw gives 0 to 3, which includes none and all of them.
            if (auto *mask = StyleMask::cast(object))
                mask->setMaskCount(bounded(mask->count() + 1));
        }
    }

    // The single source of chance; its state after the constructor depends on the seed alone.
    QRandomGenerator m_random;
    uint m_uuid = 0;
    // Component ids of completed masters, in the order built; read by fillChildren to place
    // instances.
    QList<QUuid> m_componentIds;
};

} // namespace DesignTest
