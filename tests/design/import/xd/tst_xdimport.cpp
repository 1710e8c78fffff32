// Archive walk, document library, the real sample file and bad input of the
// Adobe XD importer.

#include "XdTestSupport.h"

#include "design/format/DesignFileFormat.h"
#include "design/model/IStyleShapeAppearance.h"
#include "design/model/StyleArtboard.h"
#include "design/model/StyleText.h"

#include <QFile>
#include <QFileInfo>
#include <QtGui/private/qzipreader_p.h>
#include <QtTest>
#include "common/VHTest.h"

using namespace XdTest;

namespace {

// The first id sorts before the second. archiveWalk() relies on this, because a QJsonObject keeps
// its keys sorted.
const QString ArtboardA = QStringLiteral("aaaaaaaa-0000-4000-8000-000000000001");
const QString ArtboardB = QStringLiteral("bbbbbbbb-0000-4000-8000-000000000002");
const QString LibraryEntry = QStringLiteral("resources/graphics/graphicContent.agc");

QString artworkEntry(const QString &segment)
{
    return QStringLiteral("artwork/%1/graphics/graphicContent.agc").arg(segment);
}

// The caller passes the importer in, so that it can set limits or progress before the call and
// read errorString() after it.
bool importFile(StyleObjectTreeMeta &tree, const QString &path, AdobeXdImporter &importer)
{
    return importer.import(&tree, path);
}

// Takes the dashed form with or without braces, as QUuid::fromString() accepts both. The result is
// negative when the theme has no such resource.
int resourceIndexOf(StyleObjectTreeMeta &tree, const QString &uuid)
{
    return tree.theme()->resourceIndex(QUuid::fromString(uuid));
}

} // namespace

// QtTest runs the private slots as separate test functions, and a slot ending in _data() fills the
// rows for its namesake. There are no fixture members: the tests create their tree and importer
// locally, so none depends on another having run.
class TestXdImport : public QObject
{
    Q_OBJECT

private slots:
    void archiveWalk();
    void libraryThemes();
    void libraryGroups();
    void characterStyles();
    void realFile();
    void badInput_data();
    void badInput();
    void deepNesting_data();
    void deepNesting();
    void progressWithoutArtboards();
    void deterministicUuids();
    void themeColorIndexMatchesScan();
};

// Mixes accepted, odd and ignored entry names in one archive, imports it once and then checks what
// became of each. Most expected counts below depend on the whole set, so adding an entry here
// changes them.
void TestXdImport::archiveWalk()
{
    QTemporaryDir dir;
    Archive zip;
    // Has no dashes on purpose; it is looked up below as 01234567-89ab-cdef-0123-456789abcdef.
    const QString hex = QStringLiteral("0123456789abcdef0123456789abcdef");
    const QString braced = QStringLiteral("{11111111-2222-4333-8444-555555555555}");
    const QString blob = QStringLiteral("22222222-3333-4444-8555-666666666666");
    zip.add("resources/" + hex, png());
    zip.add("resources/" + braced + ".png", png());
    zip.add("resources/" + blob, QByteArray("not an image"));
    // The prefix is case-sensitive: this entry is never read.
    zip.add("Resources/graphics/graphicContent.agc",
            libraryDocument(QJsonArray{colorElement(QUuid::createUuid().toString(), "Ignored", rgb(1, 2, 3))}));
    // Refers to the first resource by its undashed name, which is how that resource comes to be
    // called "Clip".
    const QJsonObject video{{"type", "application/vnd.adobe.element.video+dcx"},
                            {"name", "Clip"},
                            {"representations", QJsonArray{QJsonObject{{"content", QJsonObject{{"guid", hex}}}}}}};
    // Key order decides the artboard order, not the order in the file text.
    const QByteArray library = QByteArray("{\"artboards\":{\"") + ArtboardB.toLatin1()
        + "\":{\"name\":\"Second\",\"width\":320,\"height\":480,\"x\":400,\"y\":10},\"" + ArtboardA.toLatin1()
        + "\":{\"name\":\"First\",\"width\":375,\"height\":812,\"x\":0,\"y\":0}},\"resources\":"
        + QJsonDocument(libraryDocument(QJsonArray{video}).value("resources").toObject()).toJson(QJsonDocument::Compact)
        + "}";
    // Any letters of the rest may be capitals.
    zip.add("resources/GRAPHICS/graphicContent.AGC", library);
    zip.add("artwork/pasteboard/graphics/graphicContent.agc",
            QJsonObject{{"children", QJsonArray{QJsonObject{
                                         {"type", "shape"},
                                         {"id", "33333333-0000-4000-8000-000000000001"},
                                         {"name", "Loose"},
                                         {"shape", QJsonObject{{"type", "ellipse"}, {"cx", 5}, {"cy", 5}, {"rx", 5}, {"ry", 3}}}}}}});
    // The vertical tab in the name must arrive as a newline, and the node is hidden to check that
    // visibility is carried over.
    QJsonObject named = rectNode("33333333-0000-4000-8000-000000000005", QString("Two") + QChar(0x0B) + "Lines", 5, 5);
    named.insert("visible", false);
    zip.add(artworkEntry("artboard-a"),
            artworkDocument(ArtboardA,
                            QJsonArray{rectNode("33333333-0000-4000-8000-000000000002", "A", 10, 10),
                                       rectNode("33333333-0000-4000-8000-000000000003", "B", 10, 10),
                                       rectNode("33333333-0000-4000-8000-000000000004", "C", 10, 10), named},
                            solidStyle(255, 255, 255)));
    // Two segments between "artwork/" and the file name: not an artwork entry.
    zip.add("artwork/x/y/graphics/graphicContent.agc",
            artworkDocument(ArtboardB, QJsonArray{rectNode("33333333-0000-4000-8000-000000000009", "Deep", 1, 1)}));
    // Capitals anywhere, and an empty segment: an artwork entry all the same.
    zip.add("ARTWORK//Graphics/graphicContent.AGC",
            artworkDocument(ArtboardB, QJsonArray{rectNode("33333333-0000-4000-8000-00000000000a", "Upper", 1, 1)}));

    // The tree is handed over fresh, without a reset() call, because import() does the resetting
    // itself.
    StyleObjectTreeMeta tree;
    AdobeXdImporter importer;
    ProgressRecorder progress;
    importer.progress = &progress;
    QVERIFY2(importFile(tree, zip.write(dir), importer), qPrintable(importer.errorString()));
    QVERIFY(importer.errorString().isEmpty());

    // The Workspace comes first, filled with #E4E4E4.
    QCOMPARE(StyleObject::childCount(tree.object(tree.artboards())), 3);
    // Three children are the Workspace and the two artboards of the library, so the file's own
    // artboards are at 1 and 2.
    StyleObject *workspace = artboardAt(tree, 0);
    QCOMPARE(workspace->name(), QStringLiteral("Workspace"));
    QVERIFY(StyleArtboard::cast(workspace)->isWorkspace());
    const StyleShapeFill workspaceFill = IStyleShapeAppearance::cast(workspace)->fill();
    QCOMPARE(workspaceFill.fillType(), int(StyleShapeFill::Solid));
    QVERIFY(!workspaceFill.isTransparent());
    // 0xE4 is 228 in decimal.
    QCOMPARE(workspaceFill.color(), QColor(228, 228, 228));
    QCOMPARE(objectMetainfo(workspace)->mod, -1);

    // The library text lists "Second" before "First", but the id starting with "a" sorts ahead of
    // the one starting with "b".
    StyleObject *first = artboardAt(tree, 1);
    StyleObject *second = artboardAt(tree, 2);
    QCOMPARE(first->name(), QStringLiteral("First"));
    QCOMPARE(second->name(), QStringLiteral("Second"));
    QCOMPARE(first->uuid(), QUuid::fromString(ArtboardA));
    QCOMPARE(StyleShapeContainer::cast(second)->frameWidth(), 320.0);
    QCOMPARE(StyleShapeContainer::cast(second)->frameHeight(), 480.0);
    QCOMPARE(StyleShape::cast(second)->position(), QPointF(400, 10));
    // The white comes from the style of the artwork node; the library entry holds only the name,
    // size and position.
    QCOMPARE(IStyleShapeAppearance::cast(first)->fill().color(), QColor(Qt::white));

    // Children come in the reverse order of the JSON array.
    const QList<StyleObject *> children = childrenOf(first);
    // The array was A, B, C and the hidden node, so reversed the hidden node is at 0 and A is at
    // 3.
    QCOMPARE(children.size(), 4);
    QCOMPARE(children.at(1)->name(), QStringLiteral("C"));
    QCOMPARE(children.at(2)->name(), QStringLiteral("B"));
    QCOMPARE(children.at(3)->name(), QStringLiteral("A"));
    QCOMPARE(children.at(0)->name(), QStringLiteral("Two\nLines"));
    QVERIFY(!StyleShape::cast(children.at(0))->isVisible());
    QVERIFY(StyleShape::cast(children.at(1))->isVisible());
    QCOMPARE(objectMetainfo(children.at(1))->ForExport, false);
    // Both entries refer to the second artboard, so it would hold "Deep" as well if the
    // two-segment path were taken for artwork.
    QVERIFY(!findByName(second, "Deep"));
    QVERIFY(findByName(second, "Upper"));

    // The pasteboard fills the Workspace.
    QCOMPARE(StyleObject::childCount(workspace), 1);
    QCOMPARE(StyleObject::childAt(workspace, 0).kind(), int(StyleObjectKind::Ellipse));

    // Resources: 32 digits get their dashes, braces and extensions are fine,
    // bytes that are no image become media, the video names its resource.
    StyleObjectTheme *theme = tree.theme();
    // The three blobs only: the library document also lies under "resources/" but must not be
    // counted as a resource.
    QCOMPARE(theme->resourceCount(), 3);
    const int hexIndex = resourceIndexOf(tree, "01234567-89ab-cdef-0123-456789abcdef");
    QVERIFY(hexIndex >= 0);
    QCOMPARE(theme->resource(hexIndex).name(), QStringLiteral("Clip"));
    // This entry holds the same PNG bytes as the braced one, which stays an Image, but here a
    // video element refers to it and the format is Media.
    QCOMPARE(theme->resource(hexIndex).format(), int(StyleThemeResource::Media));
    const int bracedIndex = resourceIndexOf(tree, braced);
    QVERIFY(bracedIndex >= 0);
    QCOMPARE(theme->resource(bracedIndex).format(), int(StyleThemeResource::Image));
    QCOMPARE(theme->resource(bracedIndex).image().size(), QSize(2, 2));
    QCOMPARE(theme->resource(resourceIndexOf(tree, blob)).format(), int(StyleThemeResource::Media));
    QCOMPARE(theme->resource(resourceIndexOf(tree, blob)).content(), QByteArray("not an image"));
    QCOMPARE(theme->colorIndexByName("Ignored"), -1);

    // 10, 30, 50, one value per scene entry, 100: never beyond 100.
    QCOMPARE(progress.values.first(), 10);
    QVERIFY(progress.values.contains(30));
    QCOMPARE(progress.values.last(), 100);
    // Four fixed values plus one for each scene entry: the pasteboard, artboard-a and the entry in
    // capitals make 4 + 3 = 7.
    QCOMPARE(progress.values.size(), 7);
    for (int i = 1; i < progress.values.size(); ++i)
        QVERIFY(progress.values.at(i) >= progress.values.at(i - 1) && progress.values.at(i) <= 100);
}

// Checks how colour groups steer the elements they list: a group name starting with "@" becomes a
// theme, while any other name becomes a prefix of the colour's own name.
void TestXdImport::libraryThemes()
{
    const QString dark = QStringLiteral("cccccccc-0000-4000-8000-00000000000d");
    const QString light = QStringLiteral("cccccccc-0000-4000-8000-00000000000e");
    const QString brand = QStringLiteral("cccccccc-0000-4000-8000-00000000000f");
    const QString darkPrimary = QStringLiteral("dddddddd-0000-4000-8000-000000000001");
    const QString lightPrimary = QStringLiteral("dddddddd-0000-4000-8000-000000000002");
    const QString red = QStringLiteral("dddddddd-0000-4000-8000-000000000003");
    // The parent id of the second group is in capitals because the comparison must ignore case.
    const QJsonArray groups{
        QJsonObject{{"id", dark}, {"name", "@Dark"}, {"parentId", "groupColors"}, {"elementIds", QJsonArray{darkPrimary}}},
        QJsonObject{{"id", light}, {"name", "@Light"}, {"parentId", "GROUPCOLORS"}, {"elementIds", QJsonArray{lightPrimary}}},
        QJsonObject{{"id", brand}, {"name", "Brand"}, {"parentId", "groupColors"}, {"elementIds", QJsonArray{red}}},
    };
    // Walked from the last element: the unnamed one is read after three colours.
    const QJsonArray elements{
        colorElement("dddddddd-0000-4000-8000-000000000009", QString(), rgb(9, 9, 9)),
        colorElement(red, "Red", rgb(255, 0, 0)),
        colorElement(lightPrimary, "Primary", rgb(250, 250, 250)),
        colorElement(darkPrimary, "Primary", rgb(10, 10, 10)),
    };
    QTemporaryDir dir;
    Archive zip;
    zip.add(LibraryEntry, libraryDocument(elements, groups));
    StyleObjectTreeMeta tree;
    AdobeXdImporter importer;
    QVERIFY(importer.import(&tree, zip.write(dir)));

    StyleObjectTheme *theme = tree.theme();
    // The single unnamed theme of the fresh tree takes the first name.
    QCOMPARE(theme->themeNames(), QStringList({"Dark", "Light"}));
    // Four elements give three colours: the two called "Primary" share one entry, with one value
    // for each theme.
    QCOMPARE(theme->colorCount(), 3);
    const int primary = theme->colorIndexByName("Primary");
    QVERIFY(primary >= 0);
    // Theme 0 is Dark and theme 1 is Light, in the order of themeNames() above.
    QCOMPARE(theme->colorValueAt(primary, 0).color(), QColor(10, 10, 10));
    QCOMPARE(theme->colorValueAt(primary, 1).color(), QColor(250, 250, 250));
    const int redIndex = theme->colorIndexByName("Brand / Red");
    QVERIFY(redIndex >= 0);
    // "Brand" is no theme, so the value of its colour is read from theme 0.
    QCOMPARE(theme->colorValueAt(redIndex, 0).color(), QColor(255, 0, 0));
    QCOMPARE(theme->color(redIndex).uid(), QUuid::fromString(red));
    // Going backwards, the dark Primary makes entry 0, the light one fills the same entry, Red
    // makes entry 1 and the unnamed colour lands at 2. Two colours exist by then, so its number is
    // 2 + 1 = 3.
    QCOMPARE(theme->colorIndexByName("Color - 3"), 2);
    QCOMPARE(theme->colorValueAt(2, 0).color(), QColor(9, 9, 9));
}

// Calls the importer's reading steps directly, without an archive, to check the naming of colours
// and the resolving of group paths, broken chains included.
void TestXdImport::libraryGroups()
{
    StyleObjectTreeMeta tree;
    // No import() runs here, so the test resets the tree and sets the importer's tree pointer
    // itself before calling any reading step.
    tree.reset();
    AdobeXdImporter importer;
    importer.tree = &tree;

    // "Color - %1" counts the colours already there.
    importer.readColorElement(colorElement("", QString(), rgb(1, 1, 1)));
    // The number is the count of colours plus one: none before this gives 1, and three before the
    // last one gives 4.
    QCOMPARE(tree.theme()->color(0).name(), QStringLiteral("Color - 1"));
    importer.readColorElement(colorElement("", "Two", rgb(1, 1, 1)));
    importer.readColorElement(colorElement("", "Three", rgb(1, 1, 1)));
    importer.readColorElement(colorElement("", QString(), rgb(1, 1, 1)));
    QCOMPARE(tree.theme()->color(3).name(), QStringLiteral("Color - 4"));
    // Colours without an id still get a uid of their own for fills to link to.
    QVERIFY(!tree.theme()->color(0).uid().isNull());
    QVERIFY(tree.theme()->color(0).uid() != tree.theme()->color(3).uid());

    const QString parent = QStringLiteral("eeeeeeee-0000-4000-8000-000000000001");
    const QString child = QStringLiteral("eeeeeeee-0000-4000-8000-000000000002");
    const QString early = QStringLiteral("eeeeeeee-0000-4000-8000-000000000003");
    const QString loopA = QStringLiteral("eeeeeeee-0000-4000-8000-000000000004");
    const QString loopB = QStringLiteral("eeeeeeee-0000-4000-8000-000000000005");
    const QString colorInChild = QStringLiteral("ffffffff-0000-4000-8000-000000000001");
    const QString colorInEarly = QStringLiteral("ffffffff-0000-4000-8000-000000000002");
    const QString prefixed = QStringLiteral("ffffffff-0000-4000-8000-000000000003");
    const QString colorInLoop = QStringLiteral("ffffffff-0000-4000-8000-000000000004");
    // The order matters: a group is resolved when it is reached, against the groups listed before
    // it. Moving "Early" below its parent would give its colour a prefix and fail the check for
    // "Bare".
    const QJsonArray groups{
        // Listed before its parent: its elements are not recorded.
        QJsonObject{{"id", early}, {"name", "Early"}, {"parentId", parent}, {"elementIds", QJsonArray{colorInEarly}}},
        QJsonObject{{"id", parent}, {"name", "Brand"}, {"parentId", "groupColors"}, {"elementIds", QJsonArray{prefixed}}},
        QJsonObject{{"id", child}, {"name", "Blue"}, {"parentId", parent}, {"elementIds", QJsonArray{colorInChild}}},
        // A chain that comes back to itself ends without a root.
        QJsonObject{{"id", loopA}, {"name", "A"}, {"parentId", loopB}},
        QJsonObject{{"id", loopB}, {"name", "B"}, {"parentId", loopA}, {"elementIds", QJsonArray{colorInLoop}}},
    };
    const QJsonArray elements{
        colorElement(colorInChild, "Navy", rgb(0, 0, 128)),
        colorElement(colorInEarly, "Bare", rgb(1, 2, 3)),
        colorElement(prefixed, "Brand / Gold", rgb(200, 160, 0)),
        colorElement(colorInLoop, "Looped", rgb(4, 5, 6)),
    };
    // Adds to the four colours made above, so the checks that follow look colours up by name and
    // don't rely on an index.
    importer.readDocumentLibrary(libraryDocument(elements, groups));
    StyleObjectTheme *theme = tree.theme();
    // The chain goes from "Blue" to "Brand" to the colour root, and the names are joined from the
    // outside in.
    QVERIFY(theme->colorIndexByName("Brand / Blue / Navy") >= 0);
    QVERIFY(theme->colorIndexByName("Bare") >= 0);
    // Already carrying its group path: not prefixed again.
    QVERIFY(theme->colorIndexByName("Brand / Gold") >= 0);
    // Without a root the group gives no prefix, but the colour itself must still be imported under
    // its bare name.
    QVERIFY(theme->colorIndexByName("Looped") >= 0);

    // Starts at a value the call should not leave, so the 0 below proves that groupPath() wrote
    // it.
    int kind = -1;
    AdobeXdImporter::GroupTable table;
    // Each row maps a group's id to its name and its parent's id; the two rows name each other as
    // parent.
    table.insert(QUuid::fromString(loopA), {"A", loopB});
    table.insert(QUuid::fromString(loopB), {"B", loopA});
    // The returned path is ignored. What counts is that the walk ends at all and reports kind 0
    // for a chain without a root.
    AdobeXdImporter::groupPath(table, loopA, kind);
    QCOMPARE(kind, 0);
    QCOMPARE(AdobeXdImporter::groupPath(table, "no-such-group", kind), QString());
}

// Imports one complete character style and one without representations, and checks that only the
// first becomes a theme font.
void TestXdImport::characterStyles()
{
    const QString style = QStringLiteral("abababab-0000-4000-8000-000000000001");
    const QString empty = QStringLiteral("abababab-0000-4000-8000-000000000002");
    const QString darkGroup = QStringLiteral("abababab-0000-4000-8000-000000000003");
    const QJsonObject content{{"fontFamily", "DejaVu Sans"}, {"fontStyle", "Bold Italic"}, {"fontSize", 18},
                              {"fontColor", rgb(0, 128, 0)}};
    const QJsonArray elements{
        QJsonObject{{"type", "application/vnd.adobe.element.characterstyle+dcx"},
                    {"id", style},
                    {"name", "Heading"},
                    {"representations", QJsonArray{QJsonObject{{"type", "application/vnd.adobe.characterstyle+json"},
                                                               {"content", content}}}}},
        QJsonObject{{"type", "application/vnd.adobe.element.characterstyle+dcx"}, {"id", empty}, {"name", "Nothing"}},
    };
    // The "@" rule holds for character style groups as well, so the theme is named "Night".
    const QJsonArray groups{QJsonObject{
        {"id", darkGroup}, {"name", "@Night"}, {"parentId", "groupCharacterStyles"}, {"elementIds", QJsonArray{style}}}};
    QTemporaryDir dir;
    Archive zip;
    zip.add(LibraryEntry, libraryDocument(elements, groups));
    StyleObjectTreeMeta tree;
    AdobeXdImporter importer;
    QVERIFY(importer.import(&tree, zip.write(dir)));
    StyleObjectTheme *theme = tree.theme();
    QCOMPARE(theme->themeNames(), QStringList{"Night"});
    QCOMPARE(theme->fontCount(), 1);
    QCOMPARE(theme->font(0).name(), QStringLiteral("Heading"));
    QCOMPARE(theme->font(0).uid(), QUuid::fromString(style));
    const StyleThemeFontValue &value = theme->fontValueAt(0, 0);
    QCOMPARE(value.font().family(), QStringLiteral("DejaVu Sans"));
    // The single string "Bold Italic" has to be split in two: "Bold" gives the weight 700 and
    // "Italic" gives the style.
    QCOMPARE(value.font().weight(), 700);
    QCOMPARE(value.font().style(), StyleShapeFont::Italic);
    QCOMPARE(value.font().size(), 18.0);
    QCOMPARE(value.fill().color(), QColor(0, 128, 0));
    // An element without content adds no entry, not even an empty one; the count of 1 above says
    // the same.
    QCOMPARE(theme->fontIndexByName("Nothing"), -1);
}

namespace {

// Expected number of objects of each kind, gathered from the raw JSON and later compared with
// countKind() on the imported tree.
struct SceneCounts
{
    int rects = 0, texts = 0, paths = 0, ellipses = 0, lines = 0;
};

// Counts the nodes the importer turns into objects, following its rules:
// a repeat grid keeps its first child only, syncrefs are not counted.
void countScene(const QJsonArray &children, bool grid, SceneCounts &counts)
{
    for (qsizetype i = 0; i < children.size(); ++i) {
        // Applies to the direct children of the grid only; nodes inside the first child are
        // counted in full.
        if (grid && i != 0)
            continue;
        const QJsonObject node = children.at(i).toObject();
        const QString type = node.value("type").toString().toLower();
        if (type == "text") {
            ++counts.texts;
        } else if (type == "shape") {
            const QJsonObject shape = node.value("shape").toObject();
            const QString kind = shape.value("type").toString().toLower();
            // A comparison gives 0 or 1, so at most one of these counters goes up for a shape.
            counts.rects += kind == "rect";
            counts.paths += kind == "path";
            counts.lines += kind == "line";
            counts.ellipses += kind == "circle" || kind == "ellipse";
            // The compound itself has no counter, but its operands are imported as objects and so
            // are counted.
            if (kind == "compound")
                countScene(shape.value("children").toArray(), false, counts);
        } else if (type == "group") {
            const QJsonObject ux = node.value("meta").toObject().value("ux").toObject();
            // The flag is worked out afresh for each group, so a plain group inside a repeat grid
            // has all its children counted.
            countScene(node.value("group").toObject().value("children").toArray(), ux.contains("repeatGrid"), counts);
        }
    }
}

// Searches depth first through groups, but not into compounds, and returns an empty object when
// nothing fits. Text nodes without a name are passed over, because realFile() compares the name.
const QJsonObject firstText(const QJsonArray &children)
{
    for (const QJsonValue &value : children) {
        const QJsonObject node = value.toObject();
        if (node.value("type").toString() == "text" && !node.value("name").toString().isEmpty())
            return node;
        const QJsonObject found = firstText(node.value("group").toObject().value("children").toArray());
        if (!found.isEmpty())
            return found;
    }
    return {};
}

// Missing a and d count as 1 and the rest as 0, so a node without a transform gets the identity
// matrix.
QTransform nodeMatrix(const QJsonObject &node)
{
    const QJsonObject t = node.value("transform").toObject();
    return QTransform(t.value("a").toDouble(1), t.value("b").toDouble(), t.value("c").toDouble(),
                      t.value("d").toDouble(1), t.value("tx").toDouble(), t.value("ty").toDouble());
}

// Visits the shapes of plain groups with XD's own placement: each node's
// matrix composed with its groups' ones.
template<typename Visit>
void placeShapes(const QJsonArray &children, const QTransform &parent, Visit &&visit)
{
    for (const QJsonValue &value : children) {
        const QJsonObject node = value.toObject();
        const QString type = node.value("type").toString();
        // Groups with any of these keys are skipped with everything below them, so only shapes
        // whose place follows from the plain chain of matrices are visited. QTransform applies the
        // left operand first, hence the node's matrix stands before its parent's.
        const QJsonObject ux = node.value("meta").toObject().value("ux").toObject();
        if (type == "shape" && node.value("shape").toObject().value("type").toString() != "compound")
            visit(node, nodeMatrix(node) * parent);
        else if (type == "group" && !ux.contains("repeatGrid") && !ux.contains("symbolId") && !ux.contains("clipPathResources")
                 && !node.value("style").toObject().contains("clipPath") && !ux.contains("contentPadding"))
            placeShapes(node.value("group").toObject().value("children").toArray(), nodeMatrix(node) * parent, visit);
    }
}

} // namespace

// Reads the sample twice, once as plain zip and JSON to work out the expected values and once
// through the importer, and compares the two. Apart from the number of turned shapes, nothing
// about the sample's content is written into the test.
void TestXdImport::realFile()
{
    const QString path = VHTest::realSample(QStringLiteral("single-artboard.xd"));
    // The sample is optional, so a checkout without it skips this test and doesn't fail.
    if (!QFileInfo::exists(path))
        VH_SKIP_MISSING(QStringLiteral("The real sample single-artboard.xd is not available beside the repository."));

    // What the file itself says.
    QZipReader reader(path);
    int resources = 0;
    QJsonObject library;
    QJsonObject artwork;
    for (const QZipReader::FileInfo &info : reader.fileInfoList()) {
        // The library has to be tested first: its path also starts with "resources/" and would
        // otherwise be counted as a resource.
        if (info.filePath == LibraryEntry)
            library = QJsonDocument::fromJson(reader.fileData(info.filePath)).object();
        else if (info.filePath.startsWith("resources/") && info.isFile)
            ++resources;
        else if (info.filePath.startsWith("artwork/artboard"))
            artwork = QJsonDocument::fromJson(reader.fileData(info.filePath)).object();
    }
    const QJsonObject artboards = library.value("artboards").toObject();
    // Everything below assumes one artboard: begin() is read without another check, and just one
    // artwork document is kept.
    QCOMPARE(artboards.size(), 1);
    const QJsonObject artboardInfo = artboards.begin().value().toObject();
    const QJsonArray sceneChildren =
        artwork.value("children").toArray().at(0).toObject().value("artboard").toObject().value("children").toArray();
    SceneCounts expected;
    countScene(sceneChildren, false, expected);

    StyleObjectTreeMeta tree;
    AdobeXdImporter importer;
    QVERIFY2(importer.import(&tree, path), qPrintable(importer.errorString()));
    QVERIFY(importer.errorString().isEmpty());

    // The Workspace plus the single artboard of the file.
    QCOMPARE(StyleObject::childCount(tree.object(tree.artboards())), 2);
    QCOMPARE(artboardAt(tree, 0)->name(), QStringLiteral("Workspace"));
    StyleObject *artboard = artboardAt(tree, 1);
    QCOMPARE(artboard->uuid(), QUuid::fromString(artboards.begin().key()));
    QCOMPARE(artboard->name(), artboardInfo.value("name").toString());
    QCOMPARE(StyleShapeContainer::cast(artboard)->frameWidth(), artboardInfo.value("width").toDouble());
    QCOMPARE(StyleShapeContainer::cast(artboard)->frameHeight(), artboardInfo.value("height").toDouble());
    QCOMPARE(tree.theme()->resourceCount(), resources);
    for (const StyleThemeResource &resource : tree.theme()->resources())
        QVERIFY(!resource.content().isEmpty());

    // Makes sure the comparisons below are not passed by 0 == 0, which would happen if the scene
    // had not been read.
    QVERIFY(expected.texts > 0 && expected.rects > 0);
    QCOMPARE(countKind(artboard, StyleObjectKind::Text), expected.texts);
    QCOMPARE(countKind(artboard, StyleObjectKind::Rect), expected.rects);
    QCOMPARE(countKind(artboard, StyleObjectKind::Path), expected.paths);
    QCOMPARE(countKind(artboard, StyleObjectKind::Ellipse), expected.ellipses);
    QCOMPARE(countKind(artboard, StyleObjectKind::Line), expected.lines);

    const QJsonObject textNode = firstText(sceneChildren);
    // Ids in the file are kept as object uuids, so a node can be found again without knowing where
    // it sits in the tree.
    StyleObject *text = tree.find(QUuid::fromString(textNode.value("id").toString())).data();
    QVERIFY(text);
    QCOMPARE(text->kind(), int(StyleObjectKind::Text));
    QCOMPARE(text->name(), textNode.value("name").toString());
    QString raw = textNode.value("text").toObject().value("rawText").toString();
    // Both the vertical tab and the form feed must come out of the importer as a newline.
    raw.replace(QChar(0x0B), QChar(0x0A)).replace(QChar(0x0C), QChar(0x0A));
    QCOMPARE(StyleText::cast(text)->text(), raw);

    // Rectangles filled with pictures point at resources of the file.
    int textured = 0;
    // A std::function, because a lambda held by auto can't call itself by name. A failing QVERIFY
    // leaves only the current call, so the rest of the walk still runs.
    std::function<void(StyleObject *)> walk = [&](StyleObject *object) {
        if (IStyleShapeAppearance *appearance = IStyleShapeAppearance::cast(object)) {
            if (appearance->fill().fillType() == StyleShapeFill::Texture) {
                ++textured;
                QVERIFY(tree.theme()->resourceIndex(appearance->fill().texture().uid()) >= 0);
            }
        }
        for (StyleObject *child : childrenOf(object))
            walk(child);
    };
    walk(artboard);
    // Without this the check inside the walk could pass by never being reached.
    QVERIFY(textured > 0);

    // Every shape lands where the file's chain of matrices puts it, the
    // turned ones (whose files give no ux rotation) included.
    const QTransform toArtboard = QTransform::fromTranslate(-artboardInfo.value("x").toDouble(),
                                                            -artboardInfo.value("y").toDouble());
    int shapes = 0;
    int turned = 0;
    // The scene's matrices are in canvas coordinates, so the start matrix takes the artboard's
    // position away. With an artboard at (400, 10), a shape at canvas (410, 30) has to land at
    // (10, 20).
    placeShapes(sceneChildren, toArtboard, [&](const QJsonObject &node, const QTransform &xd) {
        StyleObject *object = tree.find(QUuid::fromString(node.value("id").toString())).data();
        QVERIFY2(object, qPrintable(node.value("name").toString()));
        const QTransform placed = objectTransformTo(object, artboard);
        const QRectF local = object->rect();
        // All four corners are compared, because a wrong rotation, scale or skew can still leave a
        // single corner in the right place.
        for (const QPointF &p : {local.topLeft(), local.topRight(), local.bottomRight(), local.bottomLeft()}) {
            const QPointF d = placed.map(p) - xd.map(p);
            QVERIFY2(qAbs(d.x()) < 0.01 && qAbs(d.y()) < 0.01,
                     qPrintable(QStringLiteral("%1 is off by (%2, %3)").arg(object->name()).arg(d.x()).arg(d.y())));
        }
        ++shapes;
        // Adds 1 for a shape with a rotation and 0 for the others.
        turned += StyleShape::cast(object)->rotation() != 0.0;
    });
    QVERIFY(shapes > 0);
    // A fixed fact about the sample; it shows that the corner check really covered turned shapes.
    // It changes if the sample is replaced.
    QCOMPARE(turned, 3);
}

// The variant number picks the case in badInput() that prepares the file, so the two lists have to
// be kept in step.
void TestXdImport::badInput_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<QString>("expectedCode");
    // Variant 0 has no case of its own: the default branch leaves the path at a file that was
    // never created.
    QTest::newRow("missing file") << 0 << "Error: 1. File not found: ";
    QTest::newRow("not a zip") << 1 << "Error: 6. Zip file error structure: ";
    QTest::newRow("library JSON broken") << 2 << "Error: 6. Zip file error structure: ";
    QTest::newRow("artwork JSON broken") << 3 << "Error: 6. Zip file error structure: ";
    QTest::newRow("entry above the size cap") << 4 << "Error: 6. Zip file error structure: ";
    QTest::newRow("JSON is no object") << 5 << "Error: 6. Zip file error structure: ";
    QTest::newRow("directory understates the size") << 6 << "Error: 6. Zip file error structure: ";
    QTest::newRow("compressed size beyond the file") << 7 << "Error: 6. Zip file error structure: ";
    QTest::newRow("checksum mismatch") << 8 << "Error: 6. Zip file error structure: ";
    QTest::newRow("too many entries") << 9 << "Error: 6. Zip file error structure: ";
}

namespace {

// Overwrites a 32-bit field of the first central directory record.
void patchDirectory(const QString &path, int fieldOffset, quint32 value)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // These four bytes open a central directory record. The length is given explicitly, and the
    // first match in the file is taken, so the bytes must not occur earlier in the entry data.
    const qsizetype at = bytes.indexOf(QByteArray("PK\x01\x02", 4));
    QVERIFY(at >= 0);
    // Zip fields are little-endian: 0x7fffffff is written as ff ff ff 7f.
    for (int i = 0; i < 4; ++i)
        bytes[at + fieldOffset + i] = char((value >> (8 * i)) & 0xff);
    // The length doesn't change, so writing from the start replaces the whole file and leaves no
    // old tail behind.
    file.seek(0);
    file.write(bytes);
}

} // namespace

// Prepares one damaged file for each row, then checks the same contract for all of them: import()
// returns false, and the message starts with the right code, names the path and ends with a line
// break.
void TestXdImport::badInput()
{
    QFETCH(int, variant);
    QFETCH(QString, expectedCode);
    QTemporaryDir dir;
    QString path = dir.filePath("missing.xd");
    AdobeXdImporter importer;
    Archive zip;
    switch (variant) {
    case 1: {
        // The file is closed when this block ends, so its text is on disk before the import opens
        // it.
        QFile file(dir.filePath("plain.xd"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("this is not a zip archive at all");
        path = file.fileName();
        break;
    }
    case 2:
        zip.add(LibraryEntry, QByteArray("{\"resources\": {"));
        path = zip.write(dir);
        break;
    case 3:
        // The library is valid here, so the failure can only come from the artwork entry.
        zip.add(LibraryEntry, libraryDocument({}));
        zip.add(artworkEntry("a"), QByteArray("{\"children\": [}"));
        path = zip.write(dir);
        break;
    case 4: {
        AdobeXdImportLimits limits;
        limits.maxEntrySize = 1024;
        importer.setLimits(limits);
        // 4096 equal bytes pack into far fewer than 1024, so the row fails only if the limit is
        // held against the unpacked size.
        zip.add("resources/0123456789abcdef0123456789abcdef", QByteArray(4096, 'x'));
        path = zip.write(dir);
        break;
    }
    case 5:
        // Valid JSON, but an array at the top level where an object is needed.
        zip.add(artworkEntry("a"), QByteArray("[1, 2, 3]"));
        path = zip.write(dir);
        break;
    case 6: // uncompressed size
    case 7: // compressed size
    case 8: // crc
        // Leading blanks are allowed in JSON, so the entry is sound until its directory record is
        // patched. They also make its real size much larger than the 16 bytes written below.
        zip.add(LibraryEntry, QByteArray(4096, ' ') + QJsonDocument(libraryDocument({})).toJson());
        path = zip.write(dir);
        // Inside a central directory record the checksum is at offset 16, the compressed size at
        // 20 and the uncompressed size at 24. The compressed size gets a value far beyond the
        // file's length; the other two fields get 16.
        patchDirectory(path, variant == 6 ? 24 : variant == 7 ? 20 : 16, variant == 7 ? 0x7fffffffu : 16u);
        break;
    case 9: {
        AdobeXdImportLimits limits;
        limits.maxEntryCount = 2;
        importer.setLimits(limits);
        // None of these names is one the importer reads, so this row shows that entries count
        // towards the limit whatever they are called.
        for (int i = 0; i < 3; ++i)
            zip.add(QStringLiteral("other/%1").arg(i), QByteArray("x"));
        path = zip.write(dir);
        break;
    }
    default:
        break;
    }
    StyleObjectTreeMeta tree;
    QVERIFY(!importer.import(&tree, path));
    QVERIFY2(importer.errorString().startsWith(expectedCode), qPrintable(importer.errorString()));
    QVERIFY(importer.errorString().contains(path));
    QVERIFY(importer.errorString().endsWith("\r\n"));
    // The tree was reset all the same.
    QVERIFY(tree.object(tree.root()));
    // The counter has to be back at zero on the failure path too, so that no update stays open on
    // the tree.
    QCOMPARE(tree.updateCount(), 0);
}

void TestXdImport::deepNesting_data()
{
    QTest::addColumn<bool>("pasteboard");
    QTest::addColumn<int>("groups");
    QTest::addColumn<bool>("imported");
    // The artboard's children are level 1, so 199 groups put the leaf at the
    // last level the default limit of 200 allows.
    QTest::newRow("artboard at the limit") << false << 199 << true;
    // With 200 groups the leaf is at level 201, one past the limit.
    QTest::newRow("artboard one level deeper") << false << 200 << false;
    QTest::newRow("pasteboard far deeper") << true << 300 << false;
}

// Wraps a leaf in the given number of groups and checks that the scene is either imported whole or
// refused with an error.
void TestXdImport::deepNesting()
{
    QFETCH(bool, pasteboard);
    QFETCH(int, groups);
    QFETCH(bool, imported);
    QJsonObject node = rectNode("", "Leaf", 1, 1);
    // Builds from the inside out, so group "0" is next to the leaf. Each group adds three levels
    // of JSON: the node, its "group" object and the children array. 300 groups make about 900,
    // still under the 1024 levels Qt's parser accepts, so it is the importer's own limit that is
    // tested and not a parse error.
    for (int i = 0; i < groups; ++i)
        node = groupNode("", QString::number(i), QJsonArray{node});
    QTemporaryDir dir;
    Archive zip;
    zip.add(LibraryEntry, libraryDocument({}, {}, {}, QJsonObject{{ArtboardA, QJsonObject{{"name", "Deep"}}}}));
    if (pasteboard)
        zip.add("artwork/pasteboard/graphics/graphicContent.agc", QJsonObject{{"children", QJsonArray{node}}});
    else
        zip.add(artworkEntry("a"), artworkDocument(ArtboardA, QJsonArray{node}));
    const QString path = zip.write(dir);
    StyleObjectTreeMeta tree;
    AdobeXdImporter importer;
    ProgressRecorder progress;
    importer.progress = &progress;
    QCOMPARE(importer.import(&tree, path), imported);
    if (imported) {
        StyleObject *artboard = artboardAt(tree, 1);
        // Counts the groups as well as finding the leaf, so a level left out in between would
        // show.
        QCOMPARE(countKind(artboard, StyleObjectKind::Group), groups);
        QVERIFY(findByName(artboard, "Leaf"));
        QVERIFY(importer.errorString().isEmpty());
        QCOMPARE(progress.values.last(), 100);
    } else {
        // Never a document with its deep part silently missing.
        QCOMPARE(importer.errorString(), styleReaderErrorText(ZipStructureError, path));
        // A failed import must not report 100, which a listener would take for completion.
        QVERIFY(!progress.values.contains(100));
    }
    QCOMPARE(tree.updateCount(), 0);
}

// Imports a pasteboard with no library beside it. The import must still succeed, with a Workspace
// to put the shape in.
void TestXdImport::progressWithoutArtboards()
{
    QTemporaryDir dir;
    Archive zip;
    zip.add("artwork/pasteboard/graphics/graphicContent.agc",
            QJsonObject{{"children", QJsonArray{rectNode("", "Only", 4, 4)}}});
    StyleObjectTreeMeta tree;
    AdobeXdImporter importer;
    ProgressRecorder progress;
    importer.progress = &progress;
    QVERIFY(importer.import(&tree, zip.write(dir)));
    // Compared with archiveWalk(), the 30 is missing because there is no library document, and the
    // one scene entry accounts for the 90.
    QCOMPARE(progress.values, QList<int>({10, 50, 90, 100}));
    QCOMPARE(StyleObject::childCount(artboardAt(tree, 0)), 1);
}

namespace {

// Kind, name and uuid of every object in tree order, and the theme colours.
void describe(StyleObject *object, QStringList &out)
{
    // The name and the uuid go into one arg() call, so a "%3" inside a name is not mistaken for a
    // placeholder.
    out << QStringLiteral("%1 %2 %3").arg(object->kind()).arg(object->name(), object->uuid().toString());
    for (StyleObject *child : childrenOf(object))
        describe(child, out);
}

} // namespace

// Imports one file three times, with nodes that have no usable id, and checks that the made-up
// uuids depend on the seed and the file and not on the run.
void TestXdImport::deterministicUuids()
{
    QTemporaryDir dir;
    Archive zip;
    // The same object is used as a library symbol and as a node on the pasteboard, and it carries
    // a state, so uuids made in these places are covered too.
    const QJsonObject symbol = groupNode("", "Button", QJsonArray{rectNode("", "Face", 10, 10)},
                                         QJsonObject{{"symbolId", "5e000000-0000-4000-8000-000000000001"},
                                                     {"states", QJsonArray{groupNode("", "Hover", {}, QJsonObject{
                                                         {"stateId", "5a000000-0000-4000-8000-00000000000a"}})}}});
    // The colour has an empty id and the artboard's key is no uuid, so both need an identity made
    // for them.
    zip.add(LibraryEntry, libraryDocument(QJsonArray{colorElement("", QString(), rgb(1, 2, 3))}, {},
                                          QJsonArray{symbol}, QJsonObject{{"not-a-uuid", QJsonObject{{"name", "Odd"}}}}));
    zip.add("artwork/pasteboard/graphics/graphicContent.agc",
            QJsonObject{{"children", QJsonArray{rectNode("", "NoId", 4, 4), symbol}}});
    const QString path = zip.write(dir);
    // Each run starts with a new tree and importer, so nothing but the seed and the file can
    // influence the result. A failed import returns from the lambda only, leaving the list empty.
    auto run = [&](const QUuid &seed, QStringList &out) {
        StyleObjectTreeMeta tree;
        AdobeXdImporter importer;
        importer.setUuidSeed(seed);
        QVERIFY(importer.import(&tree, path));
        describe(tree.object(tree.root()), out);
        for (const StyleThemeColor &color : tree.theme()->colors())
            out << color.name() + color.uid().toString();
    };
    QStringList first, second, seeded;
    run(QUuid(), first);
    run(QUuid(), second);
    // Two empty lists would compare equal, so this makes sure that the import produced something
    // to compare.
    QVERIFY(first.size() > 8);
    QCOMPARE(first, second);
    // Every object but the root, which the tree makes itself, has an identity.
    QCOMPARE(first.filter(QUuid().toString()).size(), 1);
    run(QUuid::fromString(QStringLiteral("{12345678-1234-4234-8234-123456789abc}")), seeded);
    // Names and kinds are the same with any seed, so the difference has to come from the uuids.
    QVERIFY(seeded != first);
}

// Compares two ways of finding the theme colour for a fill, themeColorFor() and the static
// findThemeColor(), which have to agree on hits and misses alike.
void TestXdImport::themeColorIndexMatchesScan()
{
    StyleObjectTreeMeta tree;
    tree.reset();
    AdobeXdImporter importer;
    importer.tree = &tree;
    StyleObjectTheme *theme = tree.theme();
    // Light becomes theme 0 and Dark theme 1; the index 1 passed to setColorValue() below depends
    // on this order.
    AdobeXdImporter::ensureTheme(theme, "Light");
    AdobeXdImporter::ensureTheme(theme, "Dark");
    for (int i = 0; i < 50; ++i) {
        StyleShapeFill fill;
        fill.setColor(QColor(i, i * 2, 255 - i));
        const int index = theme->addColor(QString::number(i), QUuid::createUuid(), fill);
        // Every fifth colour also gets a value of its own in Dark, so the lookups meet colours
        // that differ between themes.
        if (i % 5 == 0) {
            StyleShapeFill other;
            other.setColor(QColor(255, i, 0));
            theme->setColorValue(index, 1, StyleThemeColorValue(other, true));
        }
    }
    for (int i = 0; i < 60; ++i) {
        StyleShapeFill fill;
        // The values 0 to 49 repeat colours added above and 50 to 54 were never added. From 55 on
        // the fill is (255, 0, 0) to (255, 4, 0), of which only the first exists, as the Dark
        // value of colour 0.
        fill.setColor(i < 55 ? QColor(i, i * 2, 255 - i) : QColor(255, i - 55, 0));
        QCOMPARE(importer.themeColorFor(fill), AdobeXdImporter::findThemeColor(theme, fill));
    }
    StyleShapeFill dark;
    // Only the Dark value of colour 5 looks like this, so the lookup must cover more than the
    // first theme.
    dark.setColor(QColor(255, 5, 0));
    QCOMPARE(importer.themeColorFor(dark), theme->color(5).uid());
    StyleShapeFill transparent;
    // Exactly the value of colour 1, so nothing but the transparent flag can keep it from
    // matching.
    transparent.setColor(QColor(1, 2, 254));
    transparent.setTransparent(true);
    QVERIFY(importer.themeColorFor(transparent).isNull());
}

// Creates the application object and runs the slots. The .moc include after it is needed because
// the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestXdImport)
#include "tst_xdimport.moc"
