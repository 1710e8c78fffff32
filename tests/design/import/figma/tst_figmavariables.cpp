/*
 * Imports a canvas of variable sets and variables and checks what becomes of them: modes turn into
 * document themes, colour and font variables into theme entries, and the importer's tables keep
 * the records behind them. The helpers build the JSON, and variableNodes() is the common document
 * in which nearly every node stands for one special case. Most tests hand it to importNodes with a
 * new importer and then read both the tree's theme and the importer's tables. The importer
 * therefore has to outlive those checks. The last test reuses one importer on purpose, to show
 * that an import clears what the previous one left.
 */
#include "FigmaNodeFixture.h"

#include "design/model/StyleObject.h"
#include "design/model/StyleObjectTheme.h"
#include "design/model/StyleObjectTreeMeta.h"

#include <QtTest>

using namespace FigmaTest;

namespace {

// Alpha is written even when the caller leaves it out. The case of a colour without alpha is built
// by hand in fontsAndLooseValues().
QJsonObject rgba(double r, double g, double b, double a = 1)
{
    return QJsonObject{{QStringLiteral("r"), r}, {QStringLiteral("g"), g}, {QStringLiteral("b"), b},
                       {QStringLiteral("a"), a}};
}

// Mode ids live in session 7, while nodes use session 0. An entry only finds its theme if the set
// lists the mode under the same pair of numbers.
QJsonObject colorEntry(int modeLocal, const QJsonObject &color)
{
    return QJsonObject{
        {QStringLiteral("modeID"), guidObject(modeLocal, 7)},
        {QStringLiteral("variableData"),
         QJsonObject{{QStringLiteral("dataType"), QStringLiteral("COLOR")},
                     {QStringLiteral("resolvedDataType"), QStringLiteral("COLOR")},
                     {QStringLiteral("value"), QJsonObject{{QStringLiteral("colorValue"), color}}}}}};
}

// Only dataType says that this is an alias. The resolved type stays COLOR, the kind of value
// expected at the end of the chain.
QJsonObject aliasEntry(int modeLocal, int target)
{
    return QJsonObject{
        {QStringLiteral("modeID"), guidObject(modeLocal, 7)},
        {QStringLiteral("variableData"),
         QJsonObject{{QStringLiteral("dataType"), QStringLiteral("ALIAS")},
                     {QStringLiteral("resolvedDataType"), QStringLiteral("COLOR")},
                     {QStringLiteral("value"),
                      QJsonObject{{QStringLiteral("alias"), QJsonObject{{QStringLiteral("guid"), guidObject(target)}}}}}}}};
}

// An alias to a library variable, named by its asset key.
QJsonObject aliasByKey(int modeLocal, const QString &key)
{
    // Target 0 is just a filler: the whole value object is replaced below, so no guid remains next
    // to the asset key.
    QJsonObject entry = aliasEntry(modeLocal, 0);
    QJsonObject data = entry.value(QStringLiteral("variableData")).toObject();
    data.insert(QStringLiteral("value"),
                QJsonObject{{QStringLiteral("alias"),
                             QJsonObject{{QStringLiteral("assetRef"), QJsonObject{{QStringLiteral("key"), key}}}}}});
    // QJsonObject has value semantics, so the changed data is a copy and must be put back into the
    // entry.
    entry.insert(QStringLiteral("variableData"), data);
    return entry;
}

// Type and entries always come from the arguments, while a set id in "extra" is kept. That lets a
// caller place the variable in another set or in a library's.
QJsonObject variable(int local, const QString &name, const QString &type, const QJsonArray &entries,
                     QJsonObject extra = {})
{
    extra.insert(QStringLiteral("variableResolvedType"), type);
    // By default the variable belongs to node 10, the set in both documents that use this default.
    if (!extra.contains(QStringLiteral("variableSetID")))
        extra.insert(QStringLiteral("variableSetID"), QJsonObject{{QStringLiteral("guid"), guidObject(10)}});
    extra.insert(QStringLiteral("variableDataValues"), QJsonObject{{QStringLiteral("entries"), entries}});
    return figmaNode(local, QStringLiteral("VARIABLE"), name, 0, QStringLiteral("v") + QString::number(local), extra);
}

// Mode 100 "Light" and mode 101 "Dark" of the set "Brand", in that order.
QJsonArray variableNodes()
{
    // Light is listed before Dark, the reverse of their order by name, so that a test can tell
    // sorting from file order.
    const QJsonObject set{
        {QStringLiteral("variableSetModes"),
         QJsonArray{QJsonObject{{QStringLiteral("id"), guidObject(100, 7)}, {QStringLiteral("name"), QStringLiteral("Light")}},
                    QJsonObject{{QStringLiteral("id"), guidObject(101, 7)}, {QStringLiteral("name"), QStringLiteral("Dark")}}}}};
    const QJsonObject red = rgba(1, 0, 0), blue = rgba(0, 0, 1), green = rgba(0, 1, 0), yellow = rgba(1, 1, 0);
    // Variable 13 has an alias for Dark only, and 14 is its target with different colours per
    // mode. 15 is no colour and has no values. 16 and 21 are marked as library copies, and 17
    // belongs to a set known only by asset key. 19 and 20 point at each other. 21 has its value
    // under mode 300, which no set here declares, and 22 reaches it by key. Changing a node shifts
    // the expected names, tables and colours in several tests.
    return pageWith({
        figmaNode(10, QStringLiteral("VARIABLE_SET"), QStringLiteral("Brand"), 0, QStringLiteral("s"), set),
        variable(11, QStringLiteral("Primary"), QStringLiteral("COLOR"), {colorEntry(100, red), colorEntry(101, blue)}),
        variable(12, QStringLiteral("LightOnly"), QStringLiteral("COLOR"), {colorEntry(100, red)}),
        variable(13, QStringLiteral("Aliased"), QStringLiteral("COLOR"), {aliasEntry(101, 14)}),
        variable(14, QStringLiteral("Target"), QStringLiteral("COLOR"), {colorEntry(100, green), colorEntry(101, yellow)}),
        variable(15, QStringLiteral("Spacing"), QStringLiteral("FLOAT"), {}),
        variable(16, QStringLiteral("Library"), QStringLiteral("COLOR"), {colorEntry(100, red)},
                 {{QStringLiteral("sourceLibraryKey"), QStringLiteral("lib")}}),
        variable(17, QStringLiteral("Remote"), QStringLiteral("COLOR"), {colorEntry(100, red)},
                 {{QStringLiteral("variableSetID"),
                   QJsonObject{{QStringLiteral("assetRef"), QJsonObject{{QStringLiteral("key"), QStringLiteral("abc")},
                                                                        {QStringLiteral("version"), QStringLiteral("3:1")}}}}}}),
        variable(19, QStringLiteral("LoopA"), QStringLiteral("COLOR"), {aliasEntry(100, 20)}),
        variable(20, QStringLiteral("LoopB"), QStringLiteral("COLOR"), {aliasEntry(100, 19)}),
        // A copy of a library variable and a variable of the file that names
        // it by its asset key.
        variable(21, QStringLiteral("Imported"), QStringLiteral("COLOR"), {colorEntry(300, yellow)},
                 {{QStringLiteral("sourceLibraryKey"), QStringLiteral("lib")},
                  {QStringLiteral("key"), QStringLiteral("imported-key")}}),
        variable(22, QStringLiteral("Semantic"), QStringLiteral("COLOR"),
                 {aliasByKey(100, QStringLiteral("imported-key"))}),
    });
}

// Builds the key the importer's tables use: local number in the upper 32 bits, session in the
// lower. packed(100, 7) is 100 * 4294967296 + 7 = 429496729607.
qint64 packed(int local, int session = 0)
{
    // The step through quint32 keeps a negative number from spreading its sign bits over the other
    // half.
    return qint64(quint64(quint32(local)) << 32 | quint32(session));
}

} // namespace

// The tests share no members: each builds its own trees and importers, so they can run alone or in
// another order.
class TestFigmaVariables : public QObject
{
    Q_OBJECT

private slots:
    void themesFromModes();
    void colourValues_data();
    void colourValues();
    void tables();
    void aliasCycleEnds();
    void fontsAndLooseValues();
    void sameThemeNameMerges();
    void variableReference_data();
    void variableReference();
    void reusedImporterStartsAfresh();
};

void TestFigmaVariables::themesFromModes()
{
    StyleObjectTreeMeta tree;
    FigmaImporter importer(0, false, false, nullptr);
    // Both imports in this test get their own generator from the same helper. Random ids would
    // make the comparison of whole colours at the end fail.
    importer.setUuidGenerator(countingUuids());
    QVERIFY(importNodes(importer, tree, variableNodes()));
    // Sorted by name, not by the order of the modes in the file.
    QCOMPARE(tree.theme()->themeNames(), QStringList({QStringLiteral("Dark / Brand"), QStringLiteral("Light / Brand")}));
    // A theme's name is the mode's name followed by the set's. "Dark / Brand" sorts first, so mode
    // 101 gets index 0 although the set lists it second.
    QCOMPARE(importer.variableModeTable().value(packed(101, 7)).themeIndex, 0);
    QCOMPARE(importer.variableModeTable().value(packed(100, 7)).themeIndex, 1);

    // Colour variables only, in a repeatable order; the library ones and the
    // FLOAT one make none.
    QStringList names;
    for (int i = 0; i < tree.theme()->colorCount(); ++i)
        names.append(tree.theme()->color(i).name());
    // The names follow the order of the nodes: 11, 12, 13, 14, 19, 20, 22. LoopA and LoopB still
    // get a theme colour although their aliases lead nowhere.
    QCOMPARE(names, QStringList({QStringLiteral("Primary"), QStringLiteral("LightOnly"), QStringLiteral("Aliased"),
                                 QStringLiteral("Target"), QStringLiteral("LoopA"), QStringLiteral("LoopB"),
                                 QStringLiteral("Semantic")}));

    // The same file gives the same theme, identities included.
    StyleObjectTreeMeta again;
    FigmaImporter second(0, false, false, nullptr);
    second.setUuidGenerator(countingUuids());
    QVERIFY(importNodes(second, again, variableNodes()));
    QCOMPARE(again.theme()->colorCount(), tree.theme()->colorCount());
    for (int i = 0; i < tree.theme()->colorCount(); ++i)
        QCOMPARE(again.theme()->color(i), tree.theme()->color(i));
    // The theme colour takes its identity from the variable's record, which links the two sides.
    QCOMPARE(tree.theme()->color(0).uid(), importer.variableTable().value(packed(11)).uuid);
}

// "dark" is theme 0 and "light" theme 1, following the sorted names. An invalid QColor stands for
// a value whose fill is left at its default.
void TestFigmaVariables::colourValues_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("dark");
    QTest::addColumn<bool>("darkExclusive");
    QTest::addColumn<QColor>("light");
    QTest::addColumn<bool>("lightExclusive");

    // Each theme has a value of its own, so both are exclusive.
    QTest::newRow("both modes") << QStringLiteral("Primary") << QColor(Qt::blue) << true << QColor(Qt::red) << true;
    // Only Light, theme 1, has a value. Theme 0 shows the same red but is not exclusive, which
    // marks it as filled in rather than set.
    QTest::newRow("second theme only: first takes it too")
        << QStringLiteral("LightOnly") << QColor(Qt::red) << false << QColor(Qt::red) << true;
    // The alias takes the target's first value (its Light one) for Dark.
    QTest::newRow("alias") << QStringLiteral("Aliased") << QColor(Qt::green) << true << QColor() << false;
    // LoopA leads to LoopB and back. Neither theme gets a colour, and there is nothing for theme 0
    // to take over either.
    QTest::newRow("alias cycle leaves defaults") << QStringLiteral("LoopA") << QColor() << false << QColor() << false;
    // Variable 22 has an entry for Light alone and finds yellow through the key of variable 21.
    // Dark then takes it over as in the LightOnly row.
    QTest::newRow("alias to a library variable by key")
        << QStringLiteral("Semantic") << QColor(Qt::yellow) << false << QColor(Qt::yellow) << true;
}

void TestFigmaVariables::colourValues()
{
    QFETCH(QString, name);
    QFETCH(QColor, dark);
    QFETCH(bool, darkExclusive);
    QFETCH(QColor, light);
    QFETCH(bool, lightExclusive);

    StyleObjectTreeMeta tree;
    FigmaImporter importer(0, false, false, nullptr);
    QVERIFY(importNodes(importer, tree, variableNodes()));
    const int index = tree.theme()->colorIndexByName(name);
    QVERIFY(index >= 0);
    const QList<StyleThemeColorValue> values = tree.theme()->color(index).values();
    // Checked before the values are indexed: there is one per theme, even where the variable has
    // no entry for it.
    QCOMPARE(values.size(), 2);
    // Compares fill and exclusive flag together. A theme that was never filled has to show a
    // default fill, not merely some other colour.
    auto check = [](const StyleThemeColorValue &value, const QColor &color, bool exclusive) {
        if (!color.isValid())
            return value.fill().isDefault() && value.isExclusive() == exclusive;
        // The colour alone is not enough: a transparent or half opaque fill could carry the right
        // colour too.
        return value.fill().fillType() == StyleShapeFill::Solid && !value.fill().isTransparent()
            && value.fill().opacity() == 1.0 && value.fill().color() == color && value.isExclusive() == exclusive;
    };
    QVERIFY(check(values.at(0), dark, darkExclusive));
    QVERIFY(check(values.at(1), light, lightExclusive));
}

void TestFigmaVariables::tables()
{
    StyleObjectTreeMeta tree;
    FigmaImporter importer(0, false, false, nullptr);
    QVERIFY(importNodes(importer, tree, variableNodes()));
    const auto &variables = importer.variableTable();
    // The FLOAT variable makes no theme colour but does get a record. Its type is stored as 1,
    // where COLOR is 4.
    QVERIFY(variables.contains(packed(15)));
    QCOMPARE(variables.value(packed(15)).resolvedType, 1);
    // Variables that come from a library are left out of the table, both those with a
    // sourceLibraryKey and the one whose set is an asset reference. The alias of variable 22 still
    // resolves to 21, so being absent here does not make a value unreachable.
    QVERIFY(!variables.contains(packed(16)));
    QVERIFY(!variables.contains(packed(17)));
    QVERIFY(!variables.contains(packed(21)));
    // Key and version of the set that variable 17 names, joined with a bar. The key used by
    // variable 22 has no entry here.
    QCOMPARE(importer.assetReferenceTable().values(), QStringList({QStringLiteral("abc|3:1")}));
    // Set and mode are stored as packed guids, so a record can be followed into the set and mode
    // tables directly.
    QCOMPARE(variables.value(packed(11)).setGuid, packed(10));
    QCOMPARE(variables.value(packed(11)).values.first().modeGuid, packed(100, 7));
    QCOMPARE(importer.variableSetTable().value(packed(10)).name, QStringLiteral("Brand"));
    // Variables make no design objects.
    QCOMPARE(tree.object(tree.artboards())->childCount(), 2);
}

// Resolving follows aliases from variable to variable and gives null when no real value is
// reached, be it for a cycle or for a missing target.
void TestFigmaVariables::aliasCycleEnds()
{
    StyleObjectTreeMeta tree;
    FigmaImporter importer(0, false, false, nullptr);
    QVERIFY(importNodes(importer, tree, variableNodes()));
    const auto &variables = importer.variableTable();
    QCOMPARE(importer.resolveVariableValue(variables.value(packed(19)).values, 0), nullptr);
    // Variable 13 points at 14, whose first value is the green one for Light. The target's first
    // value counts, not the one for the mode that holds the alias.
    const FigmaImporter::VariableValue *value = importer.resolveVariableValue(variables.value(packed(13)).values, 0);
    QVERIFY(value);
    QCOMPARE(value->colorValue, QColor(Qt::green));
    // A target that is not in the file.
    FigmaImporter::VariableValue dangling;
    // 3 is the stored type for an alias, as variableReference() shows, and 999 matches no node in
    // the document.
    dangling.dataType = 3;
    dangling.aliasGuid = packed(999);
    QCOMPARE(importer.resolveVariableValue({dangling}, 0), nullptr);
    QCOMPARE(importer.resolveVariableValue({dangling}, 1), nullptr);
}

void TestFigmaVariables::fontsAndLooseValues()
{
    // Members the fixture schema cannot express (a colour without alpha, a
    // mode id without localID, font values) go in as a decoded canvas.
    auto font = [](int mode, const QJsonObject &value, const QString &type) {
        // The mode's value may be a font or an alias, so "type" only sets dataType. The resolved
        // type is FONT_STYLE in both cases.
        return QJsonObject{{QStringLiteral("modeID"), guidObject(mode, 7)},
                           {QStringLiteral("variableData"),
                            QJsonObject{{QStringLiteral("dataType"), type},
                                        {QStringLiteral("resolvedDataType"), QStringLiteral("FONT_STYLE")},
                                        {QStringLiteral("value"), value}}}};
    };
    const QJsonObject inter{{QStringLiteral("fontValue"),
                             QJsonObject{{QStringLiteral("fontName"),
                                          QJsonObject{{QStringLiteral("family"), QStringLiteral("Inter")},
                                                      {QStringLiteral("style"), QStringLiteral("Regular")}}},
                                         {QStringLiteral("fontSize"), 20}}}};
    // The target exists, but it is the colour variable 11.
    const QJsonObject toOther{{QStringLiteral("alias"), QJsonObject{{QStringLiteral("guid"), guidObject(11)}}}};
    QJsonArray nodes = variableNodes();
    nodes.append(variable(30, QStringLiteral("Body"), QStringLiteral("FONT_STYLE"),
                          {font(100, inter, QStringLiteral("FONT_STYLE")), font(101, toOther, QStringLiteral("ALIAS"))}));
    QJsonObject noAlpha = colorEntry(100, QJsonObject{{QStringLiteral("r"), 0.0}, {QStringLiteral("g"), 0.0}, {QStringLiteral("b"), 0.0}});
    QJsonObject broken = colorEntry(101, rgba(1, 1, 1));
    // Without localID the mode cannot be identified, so this entry has to be skipped. Its white
    // must not turn up in the record.
    broken.insert(QStringLiteral("modeID"), QJsonObject{{QStringLiteral("sessionID"), 7}});
    nodes.append(variable(31, QStringLiteral("Opaque"), QStringLiteral("COLOR"),
                          {noAlpha, broken, colorEntry(101, rgba(0, 0, 0, 0.5))}));

    StyleObjectTreeMeta tree;
    FigmaImporter importer(0, false, false, nullptr);
    // importCanvas takes the decoded JSON directly, so these nodes never pass through the
    // fixture's schema.
    QVERIFY(importer.importCanvas(&tree, QJsonObject{{QStringLiteral("nodeChanges"), nodes}}));

    const int fontIndex = tree.theme()->fontIndexByName(QStringLiteral("Body"));
    QVERIFY(fontIndex >= 0);
    const QList<StyleThemeFontValue> fonts = tree.theme()->font(fontIndex).values();
    QCOMPARE(fonts.size(), 2);
    // Light (theme 1) has Inter. Dark (theme 0) is an alias, which font values
    // do not follow: its own default font replaces the fallback.
    QCOMPARE(fonts.at(1).font().family(), QStringLiteral("Inter"));
    QCOMPARE(fonts.at(1).font().size(), 20.0);
    // The font value names no paint, yet the theme font comes with a solid fill.
    QCOMPARE(fonts.at(1).fill().fillType(), int(StyleShapeFill::Solid));
    // In the LightOnly case a theme without an entry takes the other's value. Here Dark does have
    // an entry, and although it yields no font, it keeps Inter from being taken over.
    QVERIFY(fonts.at(0).font().isDefault());

    const FigmaImporter::VariableRecord opaque = importer.variableTable().value(packed(31));
    // Three entries went in and the one without a usable mode id is gone, so index 1 below is the
    // half opaque black.
    QCOMPARE(opaque.values.size(), 2);
    // A missing alpha means opaque, not 0.
    QCOMPARE(opaque.values.at(0).colorValue.alpha(), 255);
    // 0.5 * 255 is 127.5, rounded up to 128.
    QCOMPARE(opaque.values.at(1).colorValue.alpha(), 128);
}

// Themes are told apart by name alone. Two modes called "Mode" in the set "Set" both give "Mode /
// Set", so they have to share one theme.
void TestFigmaVariables::sameThemeNameMerges()
{
    const QJsonObject modes{
        {QStringLiteral("variableSetModes"),
         QJsonArray{QJsonObject{{QStringLiteral("id"), guidObject(100, 7)}, {QStringLiteral("name"), QStringLiteral("Mode")}},
                    QJsonObject{{QStringLiteral("id"), guidObject(101, 7)}, {QStringLiteral("name"), QStringLiteral("Mode")}}}}};
    const QJsonArray nodes = pageWith({
        figmaNode(10, QStringLiteral("VARIABLE_SET"), QStringLiteral("Set"), 0, QStringLiteral("s"), modes),
        variable(11, QStringLiteral("C"), QStringLiteral("COLOR"),
                 {colorEntry(100, rgba(1, 0, 0)), colorEntry(101, rgba(0, 0, 1))}),
    });
    StyleObjectTreeMeta tree;
    FigmaImporter importer(0, false, false, nullptr);
    QVERIFY(importNodes(importer, tree, nodes));
    QCOMPARE(tree.theme()->themeNames(), QStringList({QStringLiteral("Mode / Set")}));
    // The later mode keeps the theme; the other's value is left out.
    QCOMPARE(importer.variableModeTable().value(packed(100, 7)).themeIndex, -1);
    // Index -1 marks a mode that owns no theme. The red of mode 100 has nowhere to go, and the
    // blue of mode 101 is the single value left.
    const QList<StyleThemeColorValue> values = tree.theme()->color(0).values();
    QCOMPARE(values.size(), 1);
    QCOMPARE(values.at(0).fill().color(), QColor(Qt::blue));
    QVERIFY(values.at(0).isExclusive());
}

// The result and the guid are separate: -1 means that no guid was read, while false is returned
// only if an alias is present but gives no usable guid.
void TestFigmaVariables::variableReference_data()
{
    QTest::addColumn<QJsonObject>("alias");
    QTest::addColumn<bool>("result");
    QTest::addColumn<qint64>("aliasGuid");

    // packed(5) leaves the lower half empty, so adding the session with a bitwise or equals
    // packed(5, 2).
    QTest::newRow("guid") << QJsonObject{{QStringLiteral("guid"), guidObject(5, 2)}} << true << (packed(5) | 2);
    // An asset key alone counts as not readable here, since the reader has to deliver a guid.
    QTest::newRow("library variable") << QJsonObject{{QStringLiteral("assetRef"), QJsonObject{{QStringLiteral("key"), QStringLiteral("k")}}}}
                                      << false << qint64(-1);
    // A guid needs both numbers. A missing session is not taken as 0.
    QTest::newRow("incomplete guid") << QJsonObject{{QStringLiteral("guid"), QJsonObject{{QStringLiteral("localID"), 5}}}}
                                     << false << qint64(-1);
    // An empty alias object is accepted: the types are read and the guid stays -1.
    QTest::newRow("no alias") << QJsonObject() << true << qint64(-1);
}

void TestFigmaVariables::variableReference()
{
    QFETCH(QJsonObject, alias);
    QFETCH(bool, result);
    QFETCH(qint64, aliasGuid);
    // The type is written in lower case here and in capitals by aliasEntry(). Both have to be
    // recognised.
    const QJsonObject reference{{QStringLiteral("dataType"), QStringLiteral("alias")},
                                {QStringLiteral("resolvedDataType"), QStringLiteral("COLOR")},
                                {QStringLiteral("value"), QJsonObject{{QStringLiteral("alias"), alias}}}};
    FigmaImporter importer(0, false, false, nullptr);
    FigmaImporter::VariableValue value;
    QCOMPARE(importer.readVariableReference(reference, value), result);
    // Both types are expected for the failing rows as well, so they are filled in even when the
    // alias cannot be read.
    QCOMPARE(value.dataType, 3);
    QCOMPARE(value.resolvedType, 4);
    QCOMPARE(value.aliasGuid, aliasGuid);
}

// The themes and tables of a second document read with the same importer are
// those a new importer gives: nothing of the first document carries over.
void TestFigmaVariables::reusedImporterStartsAfresh()
{
    // The second document shares no set, variable or mode number with variableNodes(). Any key
    // from the first one that survives is therefore visible.
    const QJsonObject mode{{QStringLiteral("variableSetModes"),
                            QJsonArray{QJsonObject{{QStringLiteral("id"), guidObject(200, 7)},
                                                   {QStringLiteral("name"), QStringLiteral("Only")}}}}};
    // The variable names set 40 itself, because the helper's default set 10 does not exist in this
    // document.
    const QJsonArray second = pageWith({
        figmaNode(40, QStringLiteral("VARIABLE_SET"), QStringLiteral("Other"), 0, QStringLiteral("s"), mode),
        variable(41, QStringLiteral("Fresh"), QStringLiteral("COLOR"), {colorEntry(200, rgba(0, 1, 0))},
                 {{QStringLiteral("variableSetID"), QJsonObject{{QStringLiteral("guid"), guidObject(40)}}}}),
    });
    auto colorNames = [](StyleObjectTreeMeta &tree) {
        QStringList names;
        for (int i = 0; i < tree.theme()->colorCount(); ++i)
            names.append(tree.theme()->color(i).name());
        return names;
    };

    // The result of an unused importer is the yardstick for the comparisons below.
    StyleObjectTreeMeta fresh;
    FigmaImporter newImporter(0, false, false, nullptr);
    QVERIFY(importNodes(newImporter, fresh, second));
    QCOMPARE(fresh.theme()->themeNames(), QStringList({QStringLiteral("Only / Other")}));
    QCOMPARE(colorNames(fresh), QStringList({QStringLiteral("Fresh")}));

    FigmaImporter importer(0, false, false, nullptr);
    StyleObjectTreeMeta first;
    QVERIFY(importNodes(importer, first, variableNodes()));
    // The tables must hold something first, or finding them empty after the reset would prove
    // nothing.
    QVERIFY(!importer.variableTable().isEmpty());
    QVERIFY(!importer.variableModeTable().isEmpty());
    QVERIFY(!importer.assetReferenceTable().isEmpty());
    importer.reset();
    QVERIFY(importer.variableTable().isEmpty());
    QVERIFY(importer.variableModeTable().isEmpty());
    QVERIFY(importer.assetReferenceTable().isEmpty());
    QVERIFY(importer.nodeRecords().isEmpty());

    // Again without the explicit reset: the import starts with one itself.
    for (bool resetFirst : {true, false}) {
        // New trees in each pass: only the importer carries anything over.
        StyleObjectTreeMeta previous, tree;
        // Imported again in each pass so that there is old state to clear, also after the explicit
        // reset above.
        QVERIFY(importNodes(importer, previous, variableNodes()));
        if (resetFirst)
            importer.reset();
        QString error;
        // On failure the importer's message is printed with the test result.
        QVERIFY2(importNodes(importer, tree, second, &error), qPrintable(error));
        QCOMPARE(tree.theme()->themeNames(), fresh.theme()->themeNames());
        QCOMPARE(colorNames(tree), colorNames(fresh));
        QCOMPARE(importer.variableTable().keys(), newImporter.variableTable().keys());
        QCOMPARE(importer.variableModeTable().keys(), newImporter.variableModeTable().keys());
        // The second document has no asset references, so an entry here could only be left from
        // the first.
        QVERIFY(importer.assetReferenceTable().isEmpty());
        // The node records are compared by number, as they are another place where nodes of the
        // first document could pile up.
        QCOMPARE(importer.nodeRecords().size(), newImporter.nodeRecords().size());
        QCOMPARE(tree.object(tree.artboards())->childCount(), fresh.object(fresh.artboards())->childCount());
    }
}

// Runs on a QCoreApplication without a display. The tests only compare colours and stored font
// data; one that builds a QFont or asks for installed families would need QTEST_MAIN.
QTEST_GUILESS_MAIN(TestFigmaVariables)
#include "tst_figmavariables.moc"
