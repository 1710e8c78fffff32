/*
 * Imports small text nodes through FigmaImporter and checks the StyleText that comes out:
 * characters, blocks, font, paragraph settings and frame, and also the theme fonts made from text
 * styles. A case describes its node as JSON, writes it to a .fig file in a temporary directory,
 * imports that file into a fresh tree and looks the object up again by its node number. All tests
 * but the last share importText for this path, and four of them take their input and expected
 * model values from data rows. The last one writes its own file, since it needs two nodes and
 * imports the same file twice.
 */
#include "FigmaNodeFixtures.h"

#include "design/model/StyleObjectTheme.h"
#include "design/model/StyleText.h"
#include "design/model/StyleThemeFont.h"
#include "design/model/StyleTextBlock.h"
#include "design/model/StyleTextFrame.h"
#include "design/model/StyleTextParagraph.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace FigmaNodes;

namespace {

// The postscript name is joined as family, hyphen, style with spaces kept, so "Inter" and "Extra
// Light" give "Inter-Extra Light". weights() compares against exactly this form, so both have to
// change together.
QJsonObject fontName(const QString &family, const QString &style)
{
    return QJsonObject{{QStringLiteral("family"), family},
                       {QStringLiteral("style"), style},
                       {QStringLiteral("postscript"), family + QLatin1Char('-') + style}};
}

// The unit decides how the value is read on import: the same number can be a percentage of the
// font size, a length in pixels or a bare factor.
QJsonObject number(double value, const QString &units)
{
    return QJsonObject{{QStringLiteral("value"), value}, {QStringLiteral("units"), units}};
}

} // namespace

class tst_FigmaText : public QObject
{
    Q_OBJECT

private:
    // Returns null when writing or importing fails, or when the object for node 2 is missing or no
    // text, so callers check the pointer before using it. The result is looked up in the caller's
    // tree, which therefore has to stay alive as long as the text is used.
    StyleText *importText(StyleObjectTreeMeta &tree, QJsonObject extra)
    {
        // A size given by the caller wins. Otherwise the node is 120 by 40, the numbers
        // withoutTextData() expects in the text frame.
        if (!extra.contains(QStringLiteral("size")))
            extra.insert(QStringLiteral("size"), vec(120, 40));
        // One test object serves all data rows, so the counter keeps running and each import gets
        // a file name of its own.
        const QString file = m_dir.filePath(QStringLiteral("text%1.fig").arg(++m_count));
        // Number 2 here and in the lookup below must stay the same, or the text is not found.
        if (!writeFig(file, page({node(2, "TEXT", QStringLiteral("Label"), 1, QStringLiteral("a"), extra)})))
            return nullptr;
        FigmaImporter importer(0, false, false, nullptr);
        if (!importer.import(&tree, file))
            return nullptr;
        return StyleText::cast(objectOf(tree, 2));
    }

    // Shared by all tests; the directory and the files in it are removed when the test object is
    // destroyed.
    QTemporaryDir m_dir;
    int m_count = 0;

private slots:
    void withoutTextData();
    void runsFromOverrideTable_data();
    void runsFromOverrideTable();
    void weights_data();
    void weights();
    void spacingAndLineHeight_data();
    void spacingAndLineHeight();
    void decorationCaseAndAlignment_data();
    void decorationCaseAndAlignment();
    void textStylesAndMissingFamily();
};

// With no textData in the node the import still has to give a usable text: a single space with one
// block over it, and a frame taken from the node's size.
void tst_FigmaText::withoutTextData()
{
    StyleObjectTreeMeta tree;
    // A text that grows with its content still gets a fixed area frame.
    StyleText *text = importText(tree, {{QStringLiteral("fillPaints"), QJsonArray{solid(color(0, 0, 1))}},
                                        {QStringLiteral("textAutoResize"), QStringLiteral("WIDTH_AND_HEIGHT")}});
    QVERIFY(text);
    QCOMPARE(text->name(), QStringLiteral("Label"));
    QCOMPARE(text->text(), QStringLiteral(" "));
    QCOMPARE(text->blocks().size(), 1);
    const StyleTextBlock &block = text->blocks().first();
    QCOMPARE(block.pos, 0);
    QCOMPARE(block.len, 1);
    // The block carries no formatting of its own. The blue paint belongs to the text as a whole
    // and is checked there, with the 0 to 1 component scaled to 0 to 255.
    QVERIFY(block.font == StyleShapeFont());
    QVERIFY(block.fill.isDefault());
    QVERIFY(block.stroke == StyleShapeStroke());
    QCOMPARE(text->fill().color(), QColor(0, 0, 255));
    QCOMPARE(int(text->textFrame().type()), int(StyleTextFrame::Area));
    QCOMPARE(text->textFrame().width(), 120.0);
    QCOMPARE(text->textFrame().height(), 40.0);
}

// Each row pairs a string with one style id per character and says which blocks should result.
// Neighbouring characters with equal ids form one block.
void tst_FigmaText::runsFromOverrideTable_data()
{
    QTest::addColumn<QString>("characters");
    QTest::addColumn<QJsonArray>("ids");
    QTest::addColumn<QJsonObject>("entry");
    // A flat list: {0, 2, 2, 3} means one block at 0 with length 2 and another at 2 with length 3.
    QTest::addColumn<QList<int>>("runs");       // position, length pairs
    // Needs one entry for each pair in "runs", since the test indexes both lists with the same
    // block number.
    QTest::addColumn<QList<bool>>("overridden"); // per run: override font and fill

    // The only entry of the override table. Id 1 in a row selects it, id 0 stands for the base
    // style of the text.
    const QJsonObject red{{QStringLiteral("styleID"), 1},
                          {QStringLiteral("fontName"), fontName(QStringLiteral("Serif"), QStringLiteral("Bold"))},
                          {QStringLiteral("fontSize"), 30},
                          {QStringLiteral("fillPaints"), QJsonArray{solid(color(1, 0, 0))}}};
    // The ids split "Hello" into "He" in the base style and "llo" in red Serif Bold.
    QTest::newRow("two runs") << "Hello" << QJsonArray{0, 0, 1, 1, 1} << red << QList<int>{0, 2, 2, 3}
                              << QList<bool>{false, true};
    // Two ids cover only "H" and "e". The remaining "llo" gets no block at all, although it stays
    // in the text.
    QTest::newRow("ids shorter than text") << "Hello" << QJsonArray{0, 1} << red << QList<int>{0, 1, 1, 1}
                                           << QList<bool>{false, true};
    // The three surplus ids are dropped, so no block reaches past the two characters of "Hi".
    QTest::newRow("ids longer than text") << "Hi" << QJsonArray{1, 1, 1, 0, 0} << red << QList<int>{0, 2}
                                          << QList<bool>{true};
    // An entry that names an inherited text style loses its own font and fill: the run falls back
    // to the base font. The split at position 2 remains.
    QJsonObject inherited = red;
    inherited.insert(QStringLiteral("inheritTextStyleID"), guid(77));
    QTest::newRow("inherited style uses base") << "Hello" << QJsonArray{0, 0, 1, 1, 1} << inherited
                                               << QList<int>{0, 2, 2, 3} << QList<bool>{false, false};
    // Id 2 is not in the table, yet it still differs from 0, so the text is split in two blocks
    // that look alike.
    QTest::newRow("unknown id uses base") << "Hello" << QJsonArray{0, 0, 2, 2, 2} << red << QList<int>{0, 2, 2, 3}
                                          << QList<bool>{false, false};
    // An empty id list differs from a list of zeros: the one block keeps a default font instead of
    // a copy of the text's font, which the test checks in a branch of its own.
    QTest::newRow("no ids, one block") << "Hello" << QJsonArray() << red << QList<int>{0, 5} << QList<bool>{false};
}

void tst_FigmaText::runsFromOverrideTable()
{
    QFETCH(QString, characters);
    QFETCH(QJsonArray, ids);
    QFETCH(QJsonObject, entry);
    QFETCH(QList<int>, runs);
    QFETCH(QList<bool>, overridden);

    const QJsonObject textData{{QStringLiteral("characters"), characters},
                               {QStringLiteral("characterStyleIDs"), ids},
                               {QStringLiteral("styleOverrideTable"), QJsonArray{entry}},
                               {QStringLiteral("layoutSize"), vec(50, 20)}};
    StyleObjectTreeMeta tree;
    StyleText *text =
        importText(tree, {{QStringLiteral("fontName"), fontName(QStringLiteral("Sans"), QStringLiteral("Regular"))},
                          {QStringLiteral("fontSize"), 12},
                          {QStringLiteral("textData"), textData}});
    QVERIFY(text);
    QCOMPARE(text->text(), characters);
    QCOMPARE(text->font().family(), QStringLiteral("Sans"));
    const QList<StyleTextBlock> blocks = text->blocks();
    // A failed QCOMPARE leaves the function, so the loop cannot index past the end of "runs".
    QCOMPARE(blocks.size(), runs.size() / 2);
    for (int i = 0; i < blocks.size(); ++i) {
        const StyleTextBlock &b = blocks.at(i);
        QCOMPARE(b.pos, runs.at(2 * i));
        QCOMPARE(b.len, runs.at(2 * i + 1));
        QVERIFY(b.stroke == StyleShapeStroke());
        if (overridden.at(i)) {
            QCOMPARE(b.font.family(), QStringLiteral("Serif"));
            QCOMPARE(b.font.weight(), 700);
            QCOMPARE(b.font.size(), 30.0);
            QCOMPARE(b.fill.color(), QColor(255, 0, 0));
        } else if (ids.isEmpty()) {
            // Without identifiers the one block leaves everything to the text.
            QCOMPARE(b.font, StyleShapeFont());
            QVERIFY(b.fill.isDefault());
        } else {
            // Base runs hold a full copy of the text's font, but their fill stays default.
            QCOMPARE(b.font, text->font());
            QVERIFY(b.fill.isDefault());
        }
    }
}

// The weight and slant are read from words in the style name. The stored weight and the weight
// drawn by QFont are separate scales, so both are listed: "Medium" is stored as 600 and drawn at
// 500, "Semi Bold" is stored as 500 and drawn at 600.
void tst_FigmaText::weights_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("weight");
    QTest::addColumn<int>("italic");
    QTest::addColumn<int>("drawn"); // the QFont weight the text is drawn at

    QTest::newRow("Thin") << "Thin" << 100 << 0 << 100;
    // Shares its stored weight of 200 with "Light", so both are drawn at 300.
    QTest::newRow("Extra Light") << "Extra Light" << 200 << 0 << 300;
    QTest::newRow("Light") << "Light" << 200 << 0 << 300;
    QTest::newRow("Regular Condensed") << "Regular Condensed" << 400 << 0 << 400;
    QTest::newRow("Medium") << "Medium" << 600 << 0 << 500;
    QTest::newRow("Semi Bold") << "Semi Bold" << 500 << 0 << 600;
    // The spelling without a space has to match too, and must not be taken for plain "Bold", which
    // would give 700.
    QTest::newRow("SemiBold") << "SemiBold" << 500 << 0 << 600;
    QTest::newRow("Extra Bold") << "Extra Bold" << 800 << 0 << 800;
    QTest::newRow("ExtraBold Italic") << "ExtraBold Italic" << 800 << 1 << 800;
    QTest::newRow("Bold") << "Bold" << 700 << 0 << 700;
    QTest::newRow("Bold Italic") << "Bold Italic" << 700 << 1 << 700;
    // The value is lower case while the row name is not: matching ignores case.
    QTest::newRow("Black") << "black" << 900 << 0 << 900;
    // No word here names a weight, so the result is 400, the same as for "Regular".
    QTest::newRow("Condensed keeps weight") << "Condensed" << 400 << 0 << 400;
    QTest::newRow("ITALIC keeps weight") << "ITALIC" << 400 << 1 << 400;
    QTest::newRow("regular keeps weight") << "regular" << 400 << 0 << 400;
}

void tst_FigmaText::weights()
{
    QFETCH(QString, style);
    QFETCH(int, weight);
    QFETCH(int, italic);
    QFETCH(int, drawn);

    StyleObjectTreeMeta tree;
    StyleText *text = importText(tree, {{QStringLiteral("fontName"), fontName(QStringLiteral("Inter"), style)},
                                        {QStringLiteral("fontSize"), 14}});
    QVERIFY(text);
    const StyleShapeFont font = text->font();
    QCOMPARE(font.family(), QStringLiteral("Inter"));
    // The name from the file is kept as it is, not rebuilt from the parsed weight and slant.
    QCOMPARE(font.postscriptName(), QStringLiteral("Inter-") + style);
    QCOMPARE(font.weight(), weight);
    QCOMPARE(int(font.style()), italic);
    QCOMPARE(font.size(), 14.0);
    QCOMPARE(int(font.toFont().weight()), drawn);
}

// The expected -1 for line height and paragraph spacing means that the node sets none. Letter
// spacing has no such marker and is 0 then.
void tst_FigmaText::spacingAndLineHeight_data()
{
    QTest::addColumn<QJsonObject>("extra");
    QTest::addColumn<double>("letterSpacing");
    QTest::addColumn<double>("lineHeight");
    QTest::addColumn<double>("afterSpacing");

    // A percentage is taken of the font size: 10 % of 20 gives 2.
    QTest::newRow("percent spacing")
        << QJsonObject{{QStringLiteral("fontSize"), 20}, {QStringLiteral("letterSpacing"), number(10, "PERCENT")}}
        << 2.0 << -1.0 << -1.0;
    QTest::newRow("pixel spacing")
        << QJsonObject{{QStringLiteral("fontSize"), 20}, {QStringLiteral("letterSpacing"), number(1.5, "PIXELS")}}
        << 1.5 << -1.0 << -1.0;
    QTest::newRow("raw spacing ignored")
        << QJsonObject{{QStringLiteral("fontSize"), 20}, {QStringLiteral("letterSpacing"), number(3, "RAW")}}
        << 0.0 << -1.0 << -1.0;
    // 150 % of 12 gives 18, stored as a length.
    QTest::newRow("percent line height")
        << QJsonObject{{QStringLiteral("fontSize"), 12}, {QStringLiteral("lineHeight"), number(150, "PERCENT")}}
        << 0.0 << 18.0 << -1.0;
    // A raw line height stays the bare factor 1.25 and is not multiplied out to 15. The same field
    // thus holds either a factor or a length.
    QTest::newRow("raw line height")
        << QJsonObject{{QStringLiteral("fontSize"), 12}, {QStringLiteral("lineHeight"), number(1.25, "RAW")},
                       {QStringLiteral("paragraphSpacing"), 6}}
        << 0.0 << 1.25 << 6.0;
    QTest::newRow("pixel line height")
        << QJsonObject{{QStringLiteral("fontSize"), 12}, {QStringLiteral("lineHeight"), number(20, "PIXELS")}}
        << 0.0 << 20.0 << -1.0;
}

void tst_FigmaText::spacingAndLineHeight()
{
    QFETCH(QJsonObject, extra);
    QFETCH(double, letterSpacing);
    QFETCH(double, lineHeight);
    QFETCH(double, afterSpacing);

    StyleObjectTreeMeta tree;
    StyleText *text = importText(tree, extra);
    QVERIFY(text);
    // An absolute tolerance is used because QCOMPARE on doubles is relative, which allows no
    // rounding error at all when 0 is expected.
    QVERIFY(qAbs(text->font().letterSpacing() - letterSpacing) < 1e-5);
    // Both accessors have to report the same spacing.
    QVERIFY(qAbs(text->font().charSpacing() - letterSpacing) < 1e-5);
    QVERIFY(qAbs(text->paragraph().lineHeight - lineHeight) < 1e-5);
    QCOMPARE(text->paragraph().afterSpacing, afterSpacing);
}

// The alignment combines Qt::Alignment flags: the low digit is horizontal (1 left, 2 right, 4
// centre, 8 justify), the high one vertical (0x20 top, 0x40 bottom, 0x80 centre). Capitalization
// uses the numbers of QFont::Capitalization.
void tst_FigmaText::decorationCaseAndAlignment_data()
{
    QTest::addColumn<QJsonObject>("extra");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<bool>("strikeThrough");
    QTest::addColumn<int>("capitalization");
    QTest::addColumn<int>("align");

    QTest::newRow("defaults") << QJsonObject() << false << false << 0 << 0x21;
    // Bottom 0x40 and justify 0x08 make 0x48.
    QTest::newRow("underline, upper, justified bottom")
        << QJsonObject{{QStringLiteral("textDecoration"), QStringLiteral("UNDERLINE")},
                       {QStringLiteral("textCase"), QStringLiteral("UPPER")},
                       {QStringLiteral("textAlignHorizontal"), QStringLiteral("JUSTIFIED")},
                       {QStringLiteral("textAlignVertical"), QStringLiteral("BOTTOM")}}
        << true << false << 1 << 0x48;
    // "strikethrough" and "center" are in lower case to show that the names match in either case.
    QTest::newRow("strike, small caps forced, centred")
        << QJsonObject{{QStringLiteral("textDecoration"), QStringLiteral("strikethrough")},
                       {QStringLiteral("textCase"), QStringLiteral("SMALL_CAPS_FORCED")},
                       {QStringLiteral("textAlignHorizontal"), QStringLiteral("center")},
                       {QStringLiteral("textAlignVertical"), QStringLiteral("CENTER")}}
        << false << true << 3 << 0x84;
    // "MIDDLE" is not a known vertical value, so top is used: 0x20 with right 0x02 makes 0x22.
    QTest::newRow("title, right, unknown vertical")
        << QJsonObject{{QStringLiteral("textCase"), QStringLiteral("TITLE")},
                       {QStringLiteral("textAlignHorizontal"), QStringLiteral("RIGHT")},
                       {QStringLiteral("textAlignVertical"), QStringLiteral("MIDDLE")}}
        << false << false << 4 << 0x22;
    // An unknown decoration sets neither flag.
    QTest::newRow("lower, unknown decoration")
        << QJsonObject{{QStringLiteral("textCase"), QStringLiteral("LOWER")},
                       {QStringLiteral("textDecoration"), QStringLiteral("OVERLINE")}}
        << false << false << 2 << 0x21;
}

void tst_FigmaText::decorationCaseAndAlignment()
{
    QFETCH(QJsonObject, extra);
    QFETCH(bool, underline);
    QFETCH(bool, strikeThrough);
    QFETCH(int, capitalization);
    QFETCH(int, align);

    StyleObjectTreeMeta tree;
    StyleText *text = importText(tree, extra);
    QVERIFY(text);
    QCOMPARE(text->font().underline(), underline);
    QCOMPARE(text->font().strikeThrough(), strikeThrough);
    QCOMPARE(int(text->font().capitalization()), capitalization);
    QCOMPARE(text->paragraph().align, align);
}

// The design's text styles become the document's theme fonts, and a text
// whose family the system lacks keeps that family and the design's box: only
// drawing it takes another face.
void tst_FigmaText::textStylesAndMissingFamily()
{
    const QString absent = QStringLiteral("Vhs Absent Grotesk");
    // Precondition: on a system that has this family the checks below would prove nothing.
    QVERIFY(StyleShapeFont::isFamilyMissing(absent));
    // The styleType member is what turns a TEXT node into a style definition.
    const QJsonObject style{{QStringLiteral("styleType"), QStringLiteral("TEXT")},
                            {QStringLiteral("fontName"), fontName(absent, QStringLiteral("Bold"))},
                            {QStringLiteral("fontSize"), 28}};
    // The title repeats the font instead of referring to the style, so its checks do not depend on
    // the link between them.
    const QJsonObject title{{QStringLiteral("size"), vec(160, 34)},
                            {QStringLiteral("transform"), matrix(1, 0, 10, 0, 1, 20)},
                            {QStringLiteral("fontName"), fontName(absent, QStringLiteral("Bold"))},
                            {QStringLiteral("fontSize"), 28},
                            {QStringLiteral("textData"), QJsonObject{{QStringLiteral("characters"),
                                                                      QStringLiteral("Weekly digest")}}}};
    const QString file = m_dir.filePath(QStringLiteral("styles.fig"));
    QVERIFY(writeFig(file, page({node(5, "TEXT", QStringLiteral("Heading/Large"), 1, QStringLiteral("a"), style),
                                 node(2, "TEXT", QStringLiteral("Title"), 1, QStringLiteral("b"), title)})));
    StyleObjectTreeMeta tree;
    FigmaImporter importer(0, false, false, nullptr);
    QVERIFY(importer.import(&tree, file));

    // The style made no object of its own, only the theme font.
    QVERIFY(!objectOf(tree, 5));
    const StyleObjectTheme *theme = tree.theme();
    QCOMPARE(theme->fontCount(), 1);
    QCOMPARE(theme->font(0).name(), QStringLiteral("Heading/Large"));
    // A theme font holds one value per theme of the document.
    QCOMPARE(theme->font(0).valueCount(), theme->themeCount());
    const StyleShapeFont &styleFont = theme->font(0).values().at(0).font();
    QCOMPARE(styleFont.family(), absent);
    QCOMPARE(styleFont.weight(), 700);
    QCOMPARE(styleFont.size(), 28.0);

    StyleText *text = StyleText::cast(objectOf(tree, 2));
    QVERIFY(text);
    QCOMPARE(text->font().family(), absent);
    QVERIFY(text->font().isFamilyMissing());
    QCOMPARE(int(text->textFrame().type()), int(StyleTextFrame::Area));
    // The box is the node's 160 by 34, not one measured again with the substitute face.
    QCOMPARE(text->textFrame().width(), 160.0);
    QCOMPARE(text->textFrame().height(), 34.0);

    // A second import of the same file names the same theme font.
    StyleObjectTreeMeta again;
    FigmaImporter second(0, false, false, nullptr);
    QVERIFY(second.import(&again, file));
    // Tree and importer are both new, so an equal uid cannot come from state they share.
    QCOMPARE(again.theme()->font(0).uid(), theme->font(0).uid());
}

// Font lookup and QFont need a GUI application object, which this macro creates when the test is
// built with Qt GUI.
QTEST_MAIN(tst_FigmaText)
#include "tst_figmatext.moc"
