/*
 * Checks the functions that turn style enum values into the names used for them and back. A map of
 * name and parse pairs, looked up by a short text key, lets one data-driven test serve every enum:
 * the data functions add rows holding a key, an input and the expected result, and the matching
 * test looks the key up and calls one half of the pair. A last test needs no rows: it walks the
 * whole map and feeds each name it gets back through the parser. The expected texts are compared
 * exactly, so they pin spelling and case as well as values.
 */
#include "design/format/StyleEnumNames.h"

#include <QtTest>

#include <functional>

namespace {

// Gives each enum's pair of functions one common shape, with the enum value as a plain int, so
// that out-of-range values can be passed in too.
struct Table
{
    std::function<QString(int)> name;
    std::function<int(const QString &)> parse;
};

// Built on the first call and shared from then on. The keys are the strings the data rows put in
// their "table" column, so renaming one means changing those rows as well, and an enum added here
// is picked up by everyNameReadsBack() without further work.
const QMap<QString, Table> &tables()
{
    // Each name lambda yields a QString, wrapped explicitly where needed, so all of them fit the
    // same std::function type.
    static const QMap<QString, Table> map{
        {"compound", {[](int v) { return QString(compoundOperationName(v)); },
                      [](const QString &n) { return compoundOperationFromName(n); }}},
        {"dock", {[](int v) { return QString(dockSideName(v)); }, [](const QString &n) { return dockSideFromName(n); }}},
        {"gradientType", {[](int v) { return QString(gradientTypeName(v)); },
                          [](const QString &n) { return gradientTypeFromName(n); }}},
        {"gradientUnits", {[](int v) { return QString(gradientUnitsName(v)); },
                           [](const QString &n) { return gradientUnitsFromName(n); }}},
        {"texture", {[](int v) { return QString(textureScaleName(v)); },
                     [](const QString &n) { return textureScaleFromName(n); }}},
        {"pathElement", {[](int v) { return QString(pathElementName(v)); },
                         [](const QString &n) { return pathElementFromName(n); }}},
        {"distribution", {[](int v) { return QString(distributionName(v)); },
                          [](const QString &n) { return distributionFromName(n); }}},
        {"fillType", {[](int v) { return QString(fillTypeName(v)); },
                      [](const QString &n) { return fillTypeFromName(n); }}},
        {"strokeAlign", {[](int v) { return QString(strokeAlignmentName(v)); },
                         [](const QString &n) { return strokeAlignmentFromName(n); }}},
        {"cap", {[](int v) { return QString(capStyleName(v)); }, [](const QString &n) { return capStyleFromName(n); }}},
        {"join", {[](int v) { return QString(joinStyleName(v)); },
                  [](const QString &n) { return joinStyleFromName(n); }}},
        {"dash", {[](int v) { return QString(dashStyleName(v)); },
                  [](const QString &n) { return dashStyleFromName(n); }}},
        {"alignment", {[](int v) { return alignmentFlagsName(v); },
                       [](const QString &n) { return alignmentFlagsFromName(n); }}},
        {"capitalization", {[](int v) { return QString(capitalizationName(v)); },
                            [](const QString &n) { return capitalizationFromName(n); }}},
        {"weight", {[](int v) { return QString(fontWeightName(v)); },
                    [](const QString &n) { return fontWeightFromName(n); }}},
        {"fontStyle", {[](int v) { return QString(fontStyleName(v)); },
                       [](const QString &n) { return fontStyleFromName(n); }}},
        {"textFrame", {[](int v) { return QString(textFrameName(v)); },
                       [](const QString &n) { return textFrameFromName(n); }}},
    };
    return map;
}

// The text expected from a naming function for a value outside its table. It is also fed to a
// parser as input, and everyNameReadsBack() uses it to tell which values have no name.
const QString Unknown = QStringLiteral("Error - unknown value");

} // namespace

// Qt Test runs the private slots as tests and pairs names() with names_data() and parse() with
// parse_data() by the suffix, so a test and its data function must be renamed together.
class tst_EnumNames : public QObject
{
    Q_OBJECT

private slots:
    void names_data();
    void names();
    void parse_data();
    void parse();
    void everyNameReadsBack();
};

void tst_EnumNames::names_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("name");

    // Tables whose values count up from 0 without gaps. The position in the list is the enum
    // value, so order matters: "left" is third under "dock" and is therefore expected for 3 - 1 =
    // 2.
    const struct
    {
        const char *table;
        QStringList names;
    } plain[] = {
        {"compound", {"Unknown", "Add", "Subtract", "Intersect", "Exclude"}},
        {"dock", {"none", "top", "bottom", "left", "right"}},
        {"gradientType", {"linear", "radial", "angular"}},
        {"gradientUnits", {"unknown", "objectBoundingBox", "space"}},
        {"texture", {"fill", "cover", "fit"}},
        {"pathElement", {"Move", "Line", "Curve", "CurveData", "Close"}},
        {"fillType", {"none", "solid", "gradient", "texture"}},
        {"strokeAlign", {"central", "inside", "outside"}},
        {"cap", {"flat", "square", "round"}},
        {"join", {"miter", "bevel", "round"}},
        {"dash", {"solid", "dash", "dot", "dash-dot", "dash-dot-dot"}},
        {"capitalization", {"MixedCase", "Uppercase", "Lowercase", "SmallCaps", "Capitalize"}},
        {"fontStyle", {"Normal", "Italic", "Oblique"}},
        {"textFrame", {"AutoWidth", "AutoHeight", "Area"}},
    };
    for (const auto &t : plain) {
        for (int i = 0; i < t.names.size(); ++i)
            QTest::addRow("%s %d", t.table, i) << QString(t.table) << i << t.names.at(i);
        // The list size is the first value without a name: "dock" has five names for 0 to 4, so 5
        // must give the error text. A name added to the enum but not to the list makes this row
        // fail.
        QTest::addRow("%s past end", t.table) << QString(t.table) << int(t.names.size()) << Unknown;
        QTest::addRow("%s negative", t.table) << QString(t.table) << -1 << Unknown;
    }
    QTest::newRow("fill type 7") << "fillType" << 7 << Unknown;
    // The 8-bit tables name the low byte, read as signed.
    QTest::newRow("path 0x81") << "pathElement" << 0x81 << Unknown;
    // The low byte of 0x102 is 2, which names the third entry, "Curve"; the higher bits are
    // dropped.
    QTest::newRow("path 0x102") << "pathElement" << 0x102 << "Curve";
    QTest::newRow("capitalization 0x104") << "capitalization" << 0x104 << "Capitalize";
    // The low byte 0xff reads as -1 when signed, so this ends up outside the table just like the
    // negative rows above.
    QTest::newRow("font style 0x1ff") << "fontStyle" << 0x1ff << Unknown;
    QTest::newRow("text frame 0x302") << "textFrame" << 0x302 << "Area";
    // Tables that never give the error text.
    QTest::newRow("distribution 0") << "distribution" << 0 << "Space";
    // Only 1 gives "Centered"; the other values tried, negative ones included, give "Space".
    QTest::newRow("distribution 1") << "distribution" << 1 << "Centered";
    QTest::newRow("distribution 2") << "distribution" << 2 << "Space";
    QTest::newRow("distribution -5") << "distribution" << -5 << "Space";
    // Weights are matched by exact value, not rounded to the nearest: 450, 100 and 0 have no entry
    // of their own and give "Regular", the same as 400.
    const QList<QPair<int, QString>> weights{{200, "Light"},    {300, "Semilight"}, {400, "Regular"},
                                             {500, "Semibold"}, {600, "Medium"},    {700, "Bold"},
                                             {800, "Havy"},     {900, "Black"},     {450, "Regular"},
                                             {100, "Regular"},  {0, "Regular"}};
    for (const auto &w : weights)
        QTest::addRow("weight %d", w.first) << "weight" << w.first << w.second;
    // No flags give an empty string, not the error text.
    QTest::newRow("align 0") << "alignment" << 0 << "";
    // The value is a set of bits, and the names are joined with a bar from the lowest bit up: 0x84
    // is 0x04 (hcenter) plus 0x80 (vcenter).
    QTest::newRow("align 0x84") << "alignment" << 0x84 << "hcenter|vcenter";
    QTest::newRow("align 0x21") << "alignment" << 0x21 << "left|top";
    QTest::newRow("align all") << "alignment" << 0xff << "left|right|hcenter|justify|absolute|top|bottom|vcenter";
    // Bits above the low eight have no name and are left out silently, so 0x100 alone gives an
    // empty string and 0x1040 in the next row gives just "bottom".
    QTest::newRow("align other bits") << "alignment" << 0x100 << "";
    QTest::newRow("align mixed") << "alignment" << (0x1000 | 0x40) << "bottom";
}

void tst_EnumNames::names()
{
    QFETCH(QString, table);
    QFETCH(int, value);
    QFETCH(QString, name);
    // value() returns a default Table for a key that is not in the map, and calling its empty
    // std::function throws std::bad_function_call. A mistyped key in a row therefore shows up as
    // an exception, not as a failed comparison.
    QCOMPARE(tables().value(table).name(value), name);
}

void tst_EnumNames::parse_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("value");

    QTest::newRow("compound Exclude") << "compound" << "Exclude" << 4;
    // Matching is case-sensitive, so "add" is not "Add" (1) and falls back to 0.
    QTest::newRow("compound case") << "compound" << "add" << 0;
    QTest::newRow("dock right") << "dock" << "right" << 4;
    QTest::newRow("dock empty") << "dock" << "" << 0;
    QTest::newRow("gradient angular") << "gradientType" << "angular" << 2;
    QTest::newRow("gradient junk") << "gradientType" << "conic" << 0;
    QTest::newRow("units bbox") << "gradientUnits" << "objectBoundingBox" << 1;
    QTest::newRow("units space") << "gradientUnits" << "space" << 2;
    // Here 0 is both the value of a real name and the fallback, so the result alone cannot tell
    // "unknown" from junk.
    QTest::newRow("units unknown") << "gradientUnits" << "unknown" << 0;
    QTest::newRow("units junk") << "gradientUnits" << "Space" << 0;
    QTest::newRow("texture fit") << "texture" << "fit" << 2;
    QTest::newRow("texture junk") << "texture" << "Cover" << 0;
    QTest::newRow("path CurveData") << "pathElement" << "CurveData" << 3;
    QTest::newRow("path junk") << "pathElement" << "curve" << 0;
    QTest::newRow("fill texture") << "fillType" << "texture" << 3;
    // The error text is not a name: parsing it gives the fallback, here 0, which is "none".
    QTest::newRow("fill error text") << "fillType" << Unknown << 0;
    QTest::newRow("stroke outside") << "strokeAlign" << "outside" << 2;
    QTest::newRow("stroke junk") << "strokeAlign" << "" << 0;
    QTest::newRow("cap flat") << "cap" << "flat" << 0;
    QTest::newRow("cap round") << "cap" << "round" << 2;
    QTest::newRow("cap square") << "cap" << "square" << 1;
    // The fallback is not 0 for every enum: an empty or unmatched cap gives 1, which is "square",
    // while "flat" is 0.
    QTest::newRow("cap empty") << "cap" << "" << 1;
    QTest::newRow("cap junk") << "cap" << "Flat" << 1;
    QTest::newRow("join round") << "join" << "round" << 2;
    QTest::newRow("join empty") << "join" << "" << 0;
    QTest::newRow("dash dash-dot-dot") << "dash" << "dash-dot-dot" << 4;
    QTest::newRow("dash empty") << "dash" << "" << 0;
    QTest::newRow("caps SmallCaps") << "capitalization" << "SmallCaps" << 3;
    QTest::newRow("caps junk") << "capitalization" << "smallcaps" << 0;
    QTest::newRow("style Oblique") << "fontStyle" << "Oblique" << 2;
    QTest::newRow("style junk") << "fontStyle" << "italic" << 0;
    QTest::newRow("frame AutoWidth") << "textFrame" << "AutoWidth" << 0;
    QTest::newRow("frame AutoHeight") << "textFrame" << "AutoHeight" << 1;
    QTest::newRow("frame Area") << "textFrame" << "Area" << 2;
    // Text frames fall back to the last value, 2 ("Area"), for unmatched and empty input alike.
    QTest::newRow("frame Auto") << "textFrame" << "Auto" << 2;
    QTest::newRow("frame empty") << "textFrame" << "" << 2;
    QTest::newRow("distribution Centered") << "distribution" << "Centered" << 1;
    QTest::newRow("distribution Space") << "distribution" << "Space" << 0;
    QTest::newRow("distribution junk") << "distribution" << "centered" << 0;
    // Two spellings are read as 300, but the naming function gives only "Semilight".
    QTest::newRow("weight Semiight") << "weight" << "Semiight" << 300;
    QTest::newRow("weight Semilight") << "weight" << "Semilight" << 300;
    QTest::newRow("weight Semibold") << "weight" << "Semibold" << 500;
    QTest::newRow("weight Medium") << "weight" << "Medium" << 600;
    QTest::newRow("weight Havy") << "weight" << "Havy" << 800;
    QTest::newRow("weight Heavy") << "weight" << "Heavy" << 400;
    // Unmatched weights fall back to 400, the value of "Regular", and not to 0.
    QTest::newRow("weight bold") << "weight" << "bold" << 400;
    QTest::newRow("weight Black") << "weight" << "Black" << 900;
    // Whitespace is dropped wherever it stands, even inside a word as in the next row, and tabs
    // and line breaks count too.
    QTest::newRow("align spaced") << "alignment" << " left | top " << 0x21;
    QTest::newRow("align inner spaces") << "alignment" << "le ft|top" << 0x21;
    // Empty parts between bars add no bits.
    QTest::newRow("align double bar") << "alignment" << "left||top" << 0x21;
    // A part that is not recognised is skipped and the rest is kept, so this gives 0x01 for "left"
    // instead of failing as a whole.
    QTest::newRow("align unknown part") << "alignment" << "left|middle" << 0x01;
    QTest::newRow("align tabs") << "alignment" << "\thcenter\t|\nvcenter" << 0x84;
    QTest::newRow("align case") << "alignment" << "Left" << 0;
    QTest::newRow("align empty") << "alignment" << "" << 0;
}

void tst_EnumNames::parse()
{
    QFETCH(QString, table);
    QFETCH(QString, name);
    QFETCH(int, value);
    QCOMPARE(tables().value(table).parse(name), value);
}

// Every name a naming function can give reads back to a value of that name.
void tst_EnumNames::everyNameReadsBack()
{
    for (auto it = tables().cbegin(); it != tables().cend(); ++it) {
        // The range goes past 255, so byte-wide tables see values that wrap, and past 900, so it
        // takes in the highest named weight.
        for (int value = 0; value < 1000; ++value) {
            const QString name = it.value().name(value);
            // The error text cannot read back: for fill types it parses to 0, whose name is
            // "none". Alignment is left to the stricter loop below.
            if (name == Unknown || it.key() == "alignment")
                continue;
            // 8-bit tables repeat every 256 values; the catch-all names of
            // weight and distribution stand for many values.
            QVERIFY2(it.value().name(it.value().parse(name)) == name, qPrintable(it.key() + " " + name));
        }
    }
    // Flags must come back as the same number, not merely the same name. This holds for all 256
    // combinations of the eight named bits, with 0 passing through the empty string; higher bits
    // are lost in the name, so the loop stops there.
    for (int flags = 0; flags < 256; ++flags)
        QCOMPARE(alignmentFlagsFromName(alignmentFlagsName(flags)), flags);
}

// Runs the tests without creating an application object, so a test added here cannot rely on one
// or on its event loop. The moc output is included below because the Q_OBJECT class is declared in
// this source file.
QTEST_APPLESS_MAIN(tst_EnumNames)
#include "tst_enumnames.moc"
