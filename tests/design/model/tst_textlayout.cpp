/*
 * Tests how a text object is measured, laid out and painted, mostly by comparing one way to a
 * result with another. Texts are built in one of two object trees, then asked for their rect,
 * their painted bounds or the document that drawing uses. Which of these is asked for first
 * matters, because each question may do more layout work than the one before, and several tests
 * check what has been computed in between. References come from font metrics, from a QTextDocument
 * laid out step by step, from a second text built in the final state, or from pixels in an image.
 * Each test starts with empty trees, so nothing measured in one row reaches the next.
 */
#include "design/model/StyleArtboard.h"
#include "design/model/StyleGroup.h"
#include "design/model/StyleLayoutSupport.h"
#include "design/model/StyleObjectLayout.h"
#include "design/model/StyleObjectPainter.h"
#include "design/model/StyleObjectTree.h"
#include "design/model/StyleObjectTreeMeta.h"
#include "design/model/StyleRect.h"
#include "design/model/StyleShapeContainer.h"
#include "design/model/StyleText.h"
#include "design/model/StyleTextPaintInfo.h"
#include "design/model/VHStyleShapeLayoutItem.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QPainter>
#include <QScopeGuard>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>

#include <functional>
#include <memory>
#include <random>
#include "common/VHTest.h"

namespace {

// Every measurement uses one installed face, so relations hold whatever
// its version.
StyleShapeFont pinnedFont(double size)
{
    StyleShapeFont font;
    // Tests that compare sizes with this family's metrics start with VH_REQUIRE_FONT for the same
    // name, so a change of family here has to be made there too.
    font.setFamily(QStringLiteral("DejaVu Sans"));
    font.setSize(size);
    return font;
}

// Asking for all parts makes the text build its document, so a call changes what the text holds.
// Tests of lazy measuring use existingPaintInfo() until they want that to happen. The cast is
// unchecked, which holds because the argument is a StyleText.
const StyleTextPaintInfo *textInfo(StyleText *text)
{
    return static_cast<const StyleTextPaintInfo *>(text->paintInfo(StyleObjectPaintInfo::AllParts));
}

// The QFont made from the text's own font. Metrics taken from it can be compared with the text's
// layout, which a font put together separately would not guarantee.
QFont textFont(StyleText *text)
{
    return text->font().toFont();
}

// The document laid out at every width its measure asks for: the reference
// any shorter way to the same size must meet exactly.
QRectF measuredTheLongWay(StyleText *text, const QRectF &frameRect)
{
    // The search works on the layout rect derived from the frame, not on the frame itself, so
    // heights below are compared with the room the text is really given.
    const QRectF r = textLayoutRect(text, frameRect);
    const QFont font = textFont(text);
    QTextDocument document;
    fillTextDocument(document, text, font, textAlignment(text), QBrush(Qt::black), QPen(Qt::NoPen));
    // A text width of -1 turns wrapping off, so the ideal width read next is that of the text with
    // no line broken except where the string itself breaks.
    document.setTextWidth(-1.0);
    const double ideal = document.idealWidth();
    // Laid out again at that width, so the document has a definite width before its size is read.
    document.setTextWidth(ideal);
    QSizeF size = document.size();
    // If even the unwrapped text is too high for the frame, narrowing it could only add lines. The
    // search is skipped and the unwrapped size is the answer.
    if (size.height() <= r.height()) {
        const double lineHeight = QFontMetricsF(font).height();
        double lo = 1.0;
        double hi = ideal;
        // Halves the range between a width taken as too narrow and one known to fit, until they
        // are at most a line height apart. With an ideal width of 100 and a line height of 18:
        // 50.5 fits, 25.75 does not, 38.125 fits, and the gap of 12.375 ends the search at the
        // layout for 38.125. The result can therefore be up to a line height wider than strictly
        // needed.
        while (hi - lo > lineHeight) {
            const double mid = (lo + hi) / 2.0;
            document.setTextWidth(mid);
            if (document.size().height() <= r.height()) {
                // Kept only from a layout that fits. The last width tried may be one that did not,
                // so reading the document after the loop could give a size too high for the frame.
                size = document.size();
                hi = mid;
            } else {
                lo = mid;
            }
        }
    }
    // The size comes from the document, the position from the layout rect, as the document itself
    // is laid out from its own origin.
    return QRectF(r.topLeft(), size);
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the rows for the slot
// of the same name without the ending. The texts a test creates are plain pointers into the two
// trees held here, so they may be used only until cleanup().
class tst_TextLayout : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and again before each data row, with cleanup() after it.
    void init();
    void cleanup();

    void autoWidthNarrowsWithMoreLines_data();
    void autoWidthNarrowsWithMoreLines();
    void autoHeightKeepsWidth_data();
    void autoHeightKeepsWidth();
    void alignmentDropsHigherBits_data();
    void alignmentDropsHigherBits();
    void defaultBlockFontFallsBackToBaseFont();
    void outlineFollowsTextPen();
    void blocksResetTheLayout();
    void measureFollowsEveryChange_data();
    void measureFollowsEveryChange();
    void fixedAreaIsNotMeasured();
    void geometryMeasuresOnlyWhatItNeeds_data();
    void geometryMeasuresOnlyWhatItNeeds();
    void containerRectMeasuresNoText_data();
    void containerRectMeasuresNoText();
    void measureOutlivesUnrelatedChanges_data();
    void measureOutlivesUnrelatedChanges();
    void textDocumentRoundTrip();
    void shrinkWrapEdges();
    void oneLineMeasureMatchesTheDocument_data();
    void oneLineMeasureMatchesTheDocument();
    void oneLineMeasureOverManyTexts();
    void measureFollowsTheApplicationFont();
    void paintsInsideItsBounds_data();
    void paintsInsideItsBounds();
    void inkIgnoresTheApplicationPalette_data();
    void inkIgnoresTheApplicationPalette();
    void dockedTextInHuggingGroup_data();
    void dockedTextInHuggingGroup();
    void itemFitsFromTheGeometryItCompared();
    void frameHoldsItsText_data();
    void frameHoldsItsText();

private:
    // In parent, or alone on a workspace artboard of its own.
    StyleText *createText(bool meta, const QString &string, const StyleTextFrame &frame,
                          StyleObject *parent = nullptr);

    // The tree behind the "plain" rows. Its objects are created with null ids.
    std::unique_ptr<StyleObjectTree> m_plain;
    // The tree behind the "rich" rows, where each object gets an id of its own. Tests that set or
    // inspect text blocks use this one.
    std::unique_ptr<StyleObjectTreeMeta> m_meta;
};

// Both trees are made even when a test uses only one, so createText() can pick either without
// checking for null.
void tst_TextLayout::init()
{
    m_plain = std::make_unique<StyleObjectTree>();
    m_meta = std::make_unique<StyleObjectTreeMeta>();
}

// Destroys the trees after each row, and the objects in them with it. A pointer from createText()
// must not be kept beyond this point.
void tst_TextLayout::cleanup()
{
    m_plain.reset();
    m_meta.reset();
}

// Builds the text step by step through its public setters, so it goes through the same changes as
// a text edited by hand. A parent passed in must belong to the tree that meta selects, because the
// text is always created in that tree.
StyleText *tst_TextLayout::createText(bool meta, const QString &string, const StyleTextFrame &frame,
                                      StyleObject *parent)
{
    StyleObjectTree *tree = meta ? static_cast<StyleObjectTree *>(m_meta.get()) : m_plain.get();
    if (!parent) {
        // Called for its effect, since the result is dropped. The tests that build their objects
        // by hand also call it before they touch an artboard.
        tree->root();
        parent = tree->createArtboard(meta ? QUuid::createUuid() : QUuid());
        StyleArtboard::cast(parent)->setWorkspace(true);
    }
    auto *text = StyleText::cast(tree->object(tree->create(meta ? QUuid::createUuid() : QUuid(), QUuid(),
                                                           StyleObjectKind::Text, StyleObjectRef(parent))));
    // Font, alignment and string are set before the frame, so a side the frame leaves open is
    // measured from their final values.
    text->setFont(pinnedFont(15));
    StyleTextParagraph paragraph;
    // Set explicitly so that the expected positions do not hang on the default alignment of a
    // paragraph.
    paragraph.align = Qt::AlignLeft | Qt::AlignTop;
    text->setParagraph(paragraph);
    text->setText(string);
    text->setTextFrame(frame);
    return text;
}

// Also supplies the rows of the other tests that only need to run once per tree, so a column added
// here reaches those tests as well.
void tst_TextLayout::autoWidthNarrowsWithMoreLines_data()
{
    QTest::addColumn<bool>("meta");
    QTest::newRow("plain") << false;
    QTest::newRow("rich") << true;
}

// Checks that a frame of fixed height and automatic width becomes narrower once there is room for
// a second line, and that the narrower width is about that of the longer word.
void tst_TextLayout::autoWidthNarrowsWithMoreLines()
{
    VH_REQUIRE_FONT(QStringLiteral("DejaVu Sans"));
    QFETCH(bool, meta);
    const QString string = QStringLiteral("Wonderful weather");
    StyleText *text = createText(meta, string, StyleTextFrame(StyleTextFrame::AutoWidth, -1, 10));
    // The text is created first with some height, because the line height for the real frames can
    // only be read from the font it then has.
    const QFontMetricsF metrics(textFont(text));
    const double lineHeight = metrics.height();

    // Room for a single line, so the whole string has to stand side by side.
    text->setTextFrame(StyleTextFrame(StyleTextFrame::AutoWidth, -1, lineHeight));
    const double oneLine = textInfo(text)->rect().width();
    // Two and a half line heights hold two lines but not three, so the string breaks at its one
    // space.
    text->setTextFrame(StyleTextFrame(StyleTextFrame::AutoWidth, -1, 2.5 * lineHeight));
    const double twoLines = textInfo(text)->rect().width();

    const double wordWidth = metrics.horizontalAdvance(QStringLiteral("Wonderful"));
    QVERIFY2(oneLine > twoLines, qPrintable(QStringLiteral("%1 vs %2").arg(oneLine).arg(twoLines)));
    QVERIFY(oneLine >= metrics.horizontalAdvance(string) - 1.0);
    QVERIFY(twoLines >= wordWidth - 1.0);
    // The upper limit allows one line height because the width search stops once its range is that
    // small. With a word 75 wide and a line height of 18, any width from 74 to 94 passes.
    QVERIFY(twoLines <= wordWidth + lineHeight + 1.0);
    // The automatic side is replaced by the measured one; the fixed side stays.
    QCOMPARE(textInfo(text)->rect().height(), 2.5 * lineHeight);
}

void tst_TextLayout::autoHeightKeepsWidth_data()
{
    autoWidthNarrowsWithMoreLines_data();
}

// The mirror case: the width is given and the height is found by wrapping the words within it.
void tst_TextLayout::autoHeightKeepsWidth()
{
    VH_REQUIRE_FONT(QStringLiteral("DejaVu Sans"));
    QFETCH(bool, meta);
    StyleText *text = createText(meta, QStringLiteral("one two three four five six"),
                                 StyleTextFrame(StyleTextFrame::AutoHeight, 60, -1));
    const QRectF rect = textInfo(text)->rect();
    const double lineHeight = QFontMetricsF(textFont(text)).height();
    QCOMPARE(rect.width(), 60.0);
    // More than two and a half line heights means at least three lines, so the words did wrap at
    // 60.
    QVERIFY2(rect.height() > 2.5 * lineHeight, qPrintable(QString::number(rect.height())));
    // The small allowance covers rounding in the sums of glyph positions, not real overflow.
    QVERIFY(textInfo(text)->paintedBounds().width() <= 60.0 + 1e-9);
    // The measured height appears in the paint info's rect only. The stored frame keeps -1, so the
    // side stays automatic and can be measured again after the next change.
    QCOMPARE(text->textFrame().height(), -1.0);
}

void tst_TextLayout::alignmentDropsHigherBits_data()
{
    autoWidthNarrowsWithMoreLines_data();
}

// An alignment may carry flags besides the ones that place the text in its frame. They must
// neither show up in the laid-out alignment nor move the text.
void tst_TextLayout::alignmentDropsHigherBits()
{
    QFETCH(bool, meta);
    StyleText *text = createText(meta, QStringLiteral("Hi"), StyleTextFrame(StyleTextFrame::Area, 200, 100));
    StyleTextParagraph paragraph;
    paragraph.align = Qt::AlignRight | Qt::AlignBottom;
    text->setParagraph(paragraph);
    // Taken before the extra flag is added, as the position the second layout has to reproduce.
    const QRectF plainBits = textInfo(text)->paintedBounds();
    QCOMPARE(textInfo(text)->alignment(), int(Qt::AlignRight | Qt::AlignBottom));

    // Qt::AlignBaseline is 0x100 and right with bottom is 0x42, so the paragraph now holds 0x142
    // while the layout must still report 0x42.
    paragraph.align |= Qt::AlignBaseline;
    text->setParagraph(paragraph);
    QCOMPARE(textInfo(text)->alignment(), int(Qt::AlignRight | Qt::AlignBottom));
    QCOMPARE(textInfo(text)->paintedBounds(), plainBits);
    // Right and bottom alignment put the text in the frame's far corner.
    QVERIFY(qAbs(plainBits.right() - 200.0) < 1e-9);
    // The frame is 200 by 100 and starts at the text's own origin, so its far corner in these
    // coordinates is simply (200, 100).
    QVERIFY(qAbs(plainBits.bottom() - 100.0) < 1e-9);
}

// A block without a font of its own must be shown in the text's font, and must leave the size out
// of its character format so that the document's base font can supply it.
void tst_TextLayout::defaultBlockFontFallsBackToBaseFont()
{
    StyleText *text = createText(true, QStringLiteral("Big"), StyleTextFrame(StyleTextFrame::AutoWidth, -1, 200));
    text->setFont(pinnedFont(40));
    // Spans all three characters but sets no font, so any size seen in the layout can only come
    // from the text.
    StyleTextBlock block;
    block.pos = 0;
    block.len = 3;
    text->setBlocks({block});
    const QRectF fallback = textInfo(text)->paintedBounds();
    const QTextDocument &document = textInfo(text)->document();
    // QTextCursor takes a non-const document. The cursor is used here for reading only, so casting
    // const away does not alter the layout being tested.
    QTextCursor cursor(const_cast<QTextDocument *>(&document));
    // A cursor reports the format of the character before it, so position 1 reads the first
    // letter.
    cursor.setPosition(1);
    // Both size properties are checked because a font may carry its size in pixels or in points,
    // and either one in the block's format would override the base font.
    QVERIFY(!cursor.charFormat().hasProperty(QTextFormat::FontPixelSize));
    QVERIFY(!cursor.charFormat().hasProperty(QTextFormat::FontPointSize));

    // The same block with a font of its own. From here on neither the document nor the cursor from
    // above is used, as they belong to the earlier layout.
    block.font = pinnedFont(12);
    text->setBlocks({block});
    const QRectF small = textInfo(text)->paintedBounds();
    // Sizes 40 and 12 differ by a factor of about 3.3. Asking for more than twice the width leaves
    // room for parts that do not scale with the font.
    QVERIFY2(fallback.width() > 2 * small.width(),
             qPrintable(QStringLiteral("%1 vs %2").arg(fallback.width()).arg(small.width())));
    QVERIFY(fallback.height() > small.height());
}

// The stroke of a text is drawn as the outline of its characters, so it has to arrive in the
// character format, and only when it would paint something.
void tst_TextLayout::outlineFollowsTextPen()
{
    StyleText *text = createText(true, QStringLiteral("Edge"), StyleTextFrame(StyleTextFrame::AutoWidth, -1, 40));
    // Fetches the document anew on each call, because setting the stroke may replace the layout
    // that an earlier call looked at.
    const auto outlineAt = [text](int position) {
        QTextCursor cursor(const_cast<QTextDocument *>(&textInfo(text)->document()));
        cursor.setPosition(position);
        return cursor.charFormat().property(QTextFormat::TextOutline);
    };
    // The text's stroke paints nothing: no outline.
    QVERIFY(!outlineAt(2).isValid());

    StyleShapeStroke stroke;
    stroke.setColor(Qt::red);
    stroke.setWidth(2);
    text->setStroke(stroke);
    // If the outline were missing, the cast would yield a default pen, black and one wide, and
    // both comparisons below would fail.
    const QPen pen = qvariant_cast<QPen>(outlineAt(2));
    QCOMPARE(pen.color(), QColor(Qt::red));
    QCOMPARE(pen.widthF(), 2.0);
}

// Follows the blocks through a layout: changed blocks are laid out at the next request, a new
// string drops them, and the layout then supplies one that covers the whole string.
void tst_TextLayout::blocksResetTheLayout()
{
    StyleText *text = createText(true, QStringLiteral("abcdef"), StyleTextFrame(StyleTextFrame::AutoWidth, -1, 40));
    // The width of six letters in the base font, the yardstick for both later comparisons.
    const double before = textInfo(text)->rect().width();
    StyleTextBlock block;
    block.pos = 0;
    block.len = 3;
    block.font = pinnedFont(30);
    // Has no font, so the last three letters stay at the base size and only the first three grow.
    StyleTextBlock rest;
    rest.pos = 3;
    rest.len = 3;
    // Blocks are stored silently, yet the next paint lays the text out anew.
    text->setBlocks({block, rest});
    QVERIFY(textInfo(text)->rect().width() > before);

    text->setText(QStringLiteral("abcdefabcdef"));
    QVERIFY(text->blocks().isEmpty());
    // Twelve letters take about twice the width of six. The factor of 1.5 tells the new string
    // from the old without relying on exact glyph widths. This request for the paint info is also
    // what runs the layout that the next two checks look at.
    QVERIFY(textInfo(text)->rect().width() > before * 1.5);
    QCOMPARE(text->blocks().size(), 1); // the layout gave it a default block over the new string
    QCOMPARE(text->blocks().first().len, 12);
}

// Lets addColumn() and QFETCH carry a function as test data. It has to stand at global scope and
// ahead of the first use of the type.
Q_DECLARE_METATYPE(std::function<void(StyleText *)>)

void tst_TextLayout::measureFollowsEveryChange_data()
{
    using Change = std::function<void(StyleText *)>;
    QTest::addColumn<StyleTextFrame>("frame");
    QTest::addColumn<Change>("change");
    const StyleTextFrame area(StyleTextFrame::Area, 120, 60);
    const StyleTextFrame autoWidth(StyleTextFrame::AutoWidth, -1, 40);
    const StyleTextFrame autoHeight(StyleTextFrame::AutoHeight, 90, -1);
    // Each change is combined with each of the three frames, which gives 18 rows. A new entry in
    // this table adds three.
    const struct
    {
        const char *name;
        Change change;
    } changes[] = {
        {"text", [](StyleText *t) { t->setText(QStringLiteral("A much longer string than before, wrapping")); }},
        {"font", [](StyleText *t) { t->setFont(pinnedFont(27)); }},
        {"blocks",
         [](StyleText *t) {
             StyleTextBlock big;
             big.pos = 0;
             big.len = 5;
             big.font = pinnedFont(31);
             StyleTextBlock rest;
             rest.pos = 5;
             // The second block starts where the first ends and runs to the end of the string. For
             // the 23 characters used by the test that is 5 and 18, so no character is left
             // without a block.
             rest.len = int(t->text().size()) - 5;
             // Stored silently: callers report around it.
             t->aboutToChange(StyleObjectProperty::None);
             t->setBlocks({big, rest});
             t->changed(StyleObjectProperty::None);
         }},
        {"width", [](StyleText *t) { t->setRect(QRectF(0, 0, 45, 300)); }},
        {"frame type", [](StyleText *t) { t->setTextFrame(StyleTextFrame(StyleTextFrame::AutoWidth, -1, 20)); }},
        {"position only", [](StyleText *t) { t->setPosition(QPointF(13, 7)); }},
    };
    // The row name joins frame and change, so a failure tells which combination kept something
    // stale.
    for (const auto &c : changes) {
        const QLatin1String name(c.name);
        QTest::newRow(qPrintable(QStringLiteral("area, %1").arg(name))) << area << c.change;
        QTest::newRow(qPrintable(QStringLiteral("auto width, %1").arg(name))) << autoWidth << c.change;
        QTest::newRow(qPrintable(QStringLiteral("auto height, %1").arg(name))) << autoHeight << c.change;
    }
}

// A text measured once and then changed must measure as a text built in its
// final state: nothing kept from an earlier layout may outlive the change.
void tst_TextLayout::measureFollowsEveryChange()
{
    VH_REQUIRE_FONT(QStringLiteral("DejaVu Sans"));
    QFETCH(StyleTextFrame, frame);
    QFETCH(std::function<void(StyleText *)>, change);
    const QString string = QStringLiteral("Wonderful weather today");
    StyleText *changed = createText(true, string, frame);
    (void)changed->boundingRect();
    (void)textInfo(changed);
    // By now the text has been asked for its bounds and its full layout, so there is something old
    // that could wrongly survive the change.
    change(changed);
    // Bounds and rect are read before the document is asked for again, so they have to be right
    // without drawing having refreshed them first.
    const QRectF bounds = changed->boundingRect();
    const QRectF local = changed->rect();

    // Gets the same steps, except that nobody asks for its bounds or its document before the
    // change.
    StyleText *fresh = createText(true, string, frame);
    change(fresh);
    QCOMPARE(bounds, fresh->boundingRect());
    QCOMPARE(local, fresh->rect());
    QCOMPARE(textInfo(changed)->paintedBounds(), textInfo(fresh)->paintedBounds());
}

// Storing a frame that leaves no side open needs no layout; the default
// block a text got from the layout at that point is still given, and only
// when the layout would have run.
void tst_TextLayout::fixedAreaIsNotMeasured()
{
    // Built by hand instead of through createText(), because the first frame has to be stored
    // inside an update that is still open.
    StyleObjectTree *tree = m_meta.get();
    tree->root();
    StyleObject *board = tree->createArtboard(QUuid::createUuid());
    auto *text = StyleText::cast(tree->object(tree->create(QUuid::createUuid(), QUuid(), StyleObjectKind::Text,
                                                           StyleObjectRef(board))));
    // Stays open up to endUpdate() at the end of the test, so the checks in between see what the
    // setters themselves did.
    text->beginUpdate();
    text->setText(QStringLiteral("Fixed area"));
    QVERIFY(text->blocks().isEmpty());
    text->setTextFrame(StyleTextFrame(StyleTextFrame::Area, 200, 50));
    // Still outdated after the frame was stored, which shows that storing it ran no layout.
    QVERIFY(text->isPaintInfoOutdated());
    QCOMPARE(text->blocks().size(), 1);
    // "Fixed area" has 10 characters, so the default block covers the string from end to end.
    QCOMPARE(text->blocks().first().len, 10);

    // Laid out already: no block is added.
    QCOMPARE(text->rect(), QRectF(0, 0, 200, 50));
    // Emptied by hand, so that a block handed out by the next call would be noticed.
    text->setBlocks({});
    text->setTextFrame(StyleTextFrame(StyleTextFrame::Area, 300, 50));
    QVERIFY(text->blocks().isEmpty());

    // An open side is measured, and completed from the rectangle as before.
    text->setTextFrame(StyleTextFrame(StyleTextFrame::AutoWidth, -1, -1));
    QCOMPARE(text->blocks().size(), 1);
    // The height was left open too. It is taken from the 300 by 50 rectangle the text had before,
    // so the stored frame ends up with 50 and only the width stays automatic.
    QCOMPARE(text->textFrame().height(), 50.0);
    text->endUpdate();
}

void tst_TextLayout::geometryMeasuresOnlyWhatItNeeds_data()
{
    QTest::addColumn<StyleTextFrame>("frame");
    // Whether asking for the rect alone has to measure the text. That is so when one side of the
    // frame is open.
    QTest::addColumn<bool>("rectMeasures");
    QTest::newRow("area") << StyleTextFrame(StyleTextFrame::Area, 120, 60) << false;
    QTest::newRow("auto width") << StyleTextFrame(StyleTextFrame::AutoWidth, -1, 40) << true;
    QTest::newRow("auto height") << StyleTextFrame(StyleTextFrame::AutoHeight, 90, -1) << true;
}

// The rect of a fixed area is known without laying the text out; what it
// paints is measured when asked for, and only drawing keeps a document.
void tst_TextLayout::geometryMeasuresOnlyWhatItNeeds()
{
    VH_REQUIRE_FONT(QStringLiteral("DejaVu Sans"));
    QFETCH(StyleTextFrame, frame);
    QFETCH(bool, rectMeasures);
    const QString string = QStringLiteral("Wonderful weather today");
    StyleText *text = createText(true, string, frame);
    // Has to be the first question put to the text, since the checks below look at what this one
    // call computed.
    const QRectF local = text->rect();
    // Looks at the paint info as it stands. textInfo() would build the document and spoil the
    // checks that follow.
    const auto *info = static_cast<const StyleTextPaintInfo *>(text->existingPaintInfo());
    QVERIFY(info);
    QCOMPARE(info->hasMeasure(), rectMeasures);
    QVERIFY(!info->hasDocument());
    QCOMPARE(text->blocks().size(), 1); // as when the rect was measured

    // The painted extent depends on the string even in a fixed area, so from here on a measure
    // must exist for each kind of frame, still without a document.
    const QRectF bounds = text->boundingRect();
    QVERIFY(info->hasMeasure());
    QVERIFY(!info->hasDocument());
    QVERIFY(bounds.width() > 0.0 && bounds.height() > 0.0);

    // Must be the same object as before, filled in further. The pointer taken earlier is used
    // right after this to look for the document.
    QCOMPARE(textInfo(text), info);
    QVERIFY(info->hasDocument());
    // Having a document must not change the numbers that were worked out without one.
    QCOMPARE(text->rect(), local);
    QCOMPARE(text->boundingRect(), bounds);

    // The same text drawn first gives the same geometry.
    StyleText *drawn = createText(true, string, frame);
    // Here the document is asked for first and the geometry read from it, the reverse of the order
    // above.
    QCOMPARE(textInfo(drawn)->rect(), local);
    QCOMPARE(textInfo(drawn)->paintedBounds(), bounds);
}

void tst_TextLayout::containerRectMeasuresNoText_data()
{
    QTest::addColumn<bool>("frame");
    QTest::newRow("group") << false;
    QTest::newRow("framed artboard") << true;
}

// A container is placed from its children's rects: a fixed-area text inside
// is measured only when what the container paints is asked for, and then
// the container's painted bounds are those of a walk over its children.
void tst_TextLayout::containerRectMeasuresNoText()
{
    VH_REQUIRE_FONT(QStringLiteral("DejaVu Sans"));
    QFETCH(bool, frame);
    StyleObjectTree *tree = m_meta.get();
    tree->root();
    StyleObject *board = tree->createArtboard(QUuid::createUuid());
    // Artboard and group are both handled as shape containers from here on, so the rest of the
    // test is the same for either.
    auto *container = static_cast<StyleShapeContainer *>(board);
    if (frame) {
        // With a frame of its own the artboard has a fixed size, whereas the group in the other
        // branch takes its size from its children.
        container->setFrame(true);
        container->setFrameWidth(300);
        container->setFrameHeight(200);
    } else {
        StyleArtboard::cast(board)->setWorkspace(true);
        container = static_cast<StyleShapeContainer *>(tree->createGroup(QUuid::createUuid(), StyleObjectRef(board)));
    }
    // Too long for its area: it paints past its rect.
    StyleText *text = createText(true, QStringLiteral("Wonderful weather today, and tomorrow too"),
                                 StyleTextFrame(StyleTextFrame::Area, 40, 10), container);
    // The position is in the container's coordinates. The text's own rect still starts at its
    // origin, which is why the bounds are shifted by the position further down.
    text->setPosition(QPointF(5, 7));
    // Made before its frame, the text was measured unsized; from here on its
    // area is all the container asks of it.
    text->resetTextLayout();

    // Computes both rects directly from the children on each call. It is the reference for what
    // the container answers, and is first called only after the check that nothing was measured.
    const auto walked = [container] {
        QRectF painted;
        const QRectF local =
            StyleShapeContainer::frameRects(container->children(), *container, container->stroke(), painted);
        return std::make_pair(local, painted);
    };
    // Asked for before the painted bounds, because those would measure the text and hide whether
    // the rect needed it.
    const QRectF local = container->rect();
    const auto *info = static_cast<const StyleTextPaintInfo *>(text->existingPaintInfo());
    QVERIFY(info);
    QVERIFY(!info->hasMeasure());
    // The group hugs its only child and so has the text's area of 40 by 10. The artboard keeps its
    // frame whatever the text does.
    QCOMPARE(local.size(), frame ? QSizeF(300, 200) : QSizeF(40, 10));

    const QRectF painted = container->boundingRect();
    QVERIFY(info->hasMeasure());
    QCOMPARE(local, walked().first);
    QCOMPARE(painted, walked().second);
    QVERIFY(painted.contains(text->boundingRect().translated(text->position())));
    // Only the group shows the overflow in its height. The artboard's frame of 200 is far higher
    // than what the text paints, so there its painted bounds need not grow.
    if (!frame)
        QVERIFY(painted.height() > local.height());

    // A move is followed by both bounds.
    text->setPosition(QPointF(60, 90));
    QCOMPARE(container->rect(), walked().first);
    QCOMPARE(container->boundingRect(), walked().second);
}

void tst_TextLayout::measureOutlivesUnrelatedChanges_data()
{
    using Change = std::function<void(StyleText *)>;
    QTest::addColumn<Change>("change");
    // Whether a measure is left: frame and alignment are compared with it.
    QTest::addColumn<bool>("keeps");
    // Captured by value below, as the rows are run after this function has returned.
    StyleShapeFill red;
    red.setColor(Qt::red);
    // The lambda is wrapped because the type of the value has to match the column's type exactly,
    // and each bare lambda has a type of its own.
    QTest::newRow("fill") << Change([red](StyleText *t) { t->setFill(red); }) << true;
    QTest::newRow("opacity") << Change([](StyleText *t) { t->setOpacity(0.5); }) << true;
    QTest::newRow("position") << Change([](StyleText *t) { t->setPosition(QPointF(40, 9)); }) << true;
    QTest::newRow("name") << Change([](StyleText *t) { t->setName(QStringLiteral("Renamed")); }) << true;
    // Starts from the text's current paragraph, so the alignment is the only thing that changes.
    QTest::newRow("alignment") << Change([](StyleText *t) {
        StyleTextParagraph paragraph = t->paragraph();
        paragraph.align = Qt::AlignRight | Qt::AlignBottom;
        t->setParagraph(paragraph);
    }) << true;
    QTest::newRow("frame width") << Change([](StyleText *t) { t->setRect(QRectF(0, 0, 45, 300)); }) << true;
    QTest::newRow("text") << Change([](StyleText *t) { t->setText(QStringLiteral("Other words, longer ones")); })
                          << false;
    QTest::newRow("font") << Change([](StyleText *t) { t->setFont(pinnedFont(27)); }) << false;
}

// A property set drops the geometry but not the measure, unless it changes
// what the text is laid out from; either way the text then measures as one
// built in its final state (a stale measure is a wrong picture).
void tst_TextLayout::measureOutlivesUnrelatedChanges()
{
    VH_REQUIRE_FONT(QStringLiteral("DejaVu Sans"));
    QFETCH(std::function<void(StyleText *)>, change);
    QFETCH(bool, keeps);
    const QString string = QStringLiteral("Wonderful weather today");
    const StyleTextFrame frame(StyleTextFrame::Area, 120, 60);
    StyleText *text = createText(true, string, frame);
    // Lays the text out in full. The same paint info is looked at again after the change, so the
    // row tests what the change leaves in it.
    const auto *info = textInfo(text);
    change(text);
    // Has to come before boundingRect(), which would measure the text again and make the result
    // true for each row.
    QCOMPARE(info->hasMeasure(), keeps);
    const QRectF bounds = text->boundingRect();

    StyleText *fresh = createText(true, string, frame);
    change(fresh);
    QCOMPARE(bounds, fresh->boundingRect());
    QCOMPARE(text->rect(), fresh->rect());
    QCOMPARE(textInfo(text)->paintedBounds(), textInfo(fresh)->paintedBounds());
    // Catches a document still wrapped at an earlier width, which equal bounds alone might not
    // reveal.
    QCOMPARE(textInfo(text)->document().textWidth(), textInfo(fresh)->document().textWidth());
}

// Writes a text into a document, edits it there and reads it back. The string survives the trip
// with its new line, while the formatting does not return as blocks.
void tst_TextLayout::textDocumentRoundTrip()
{
    StyleText *text = createText(true, QStringLiteral("Red and plain"),
                                 StyleTextFrame(StyleTextFrame::Area, 300, 40));
    // The two blocks cover 3 and 10 characters, together the 13 of the string.
    StyleTextBlock red;
    red.pos = 0;
    red.len = 3;
    red.fill.setColor(Qt::red);
    StyleTextBlock plain;
    plain.pos = 3;
    plain.len = 10;
    text->setBlocks({red, plain});

    QTextDocument document;
    text->toTextDocument(document);
    QCOMPARE(document.toPlainText(), QStringLiteral("Red and plain"));
    QTextCursor cursor(&document);
    // Reads the character before the cursor, the first letter, which lies in the red block.
    cursor.setPosition(1);
    QCOMPARE(cursor.charFormat().foreground().color(), QColor(Qt::red));

    QTextCursor editor(&document);
    editor.movePosition(QTextCursor::End);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    // The line feed starts a new paragraph in the document, and has to come back as a line feed in
    // the text's string.
    editor.insertText(QStringLiteral("\nmore"), bold);
    text->setFromTextDocument(document);
    QCOMPARE(text->text(), QStringLiteral("Red and plain\nmore"));
    // Neither the red of the first word nor the bold of the added line is turned into blocks. The
    // text is left with its string and no blocks.
    QVERIFY(text->blocks().isEmpty());
}

// Calls the width search directly, without a text object, for inputs where there is little or
// nothing to narrow.
void tst_TextLayout::shrinkWrapEdges()
{
    VH_REQUIRE_FONT(QStringLiteral("DejaVu Sans"));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(15);
    const QFontMetricsF metrics(font);
    // The same wrapping flags as the text's own layout, so words break here as they do there.
    const int flags = Qt::AlignLeft | StyleTextPaintInfo::WrappingFlags;
    const double lineHeight = metrics.height();
    // An empty string and one made of spaces only have nothing to show, and both give a width of
    // exactly 0, however much height there is.
    QCOMPARE(shrinkWrapWidth(QString(), metrics, flags, lineHeight), 0.0);
    QCOMPARE(shrinkWrapWidth(QStringLiteral("   "), metrics, flags, 3 * lineHeight), 0.0);
    // Half a line height has no room even for one line. The word keeps its natural width instead
    // of being squeezed to nothing.
    QCOMPARE(shrinkWrapWidth(QStringLiteral("word"), metrics, flags, 0.5 * lineHeight),
             metrics.boundingRect(QRectF(0, 0, 0, 1000), flags, QStringLiteral("word")).width());
    // Three lines of room for three words: each word on a line of its own.
    const double three = shrinkWrapWidth(QStringLiteral("aaaa bbbb cccc"), metrics, flags, 3.2 * lineHeight);
    // The limits together leave one outcome: at least as wide as a single word, yet narrower than
    // two words with their space, so no two words share a line.
    QVERIFY(three >= metrics.horizontalAdvance(QStringLiteral("aaaa")) - 1e-9);
    QVERIFY(three < metrics.horizontalAdvance(QStringLiteral("aaaa bbbb")));
    // A single word never gets narrower than itself.
    QCOMPARE(shrinkWrapWidth(QStringLiteral("long"), metrics, flags, 5 * lineHeight),
             metrics.horizontalAdvance(QStringLiteral("long")));
}

// The rows vary what decides whether a text can be measured without a document: how many lines
// fit, whether the string can break, and which characters, capitals and faces it uses.
void tst_TextLayout::oneLineMeasureMatchesTheDocument_data()
{
    QTest::addColumn<QString>("string");
    QTest::addColumn<double>("lines"); // the frame height in the string's own line heights
    QTest::addColumn<int>("capitalization");
    // The expected return value of measureOneLine(). Where it is false, the text's own measure
    // must still match the document, only the shortcut is refused.
    QTest::addColumn<bool>("withoutDocument");
    QTest::addColumn<bool>("lowFace"); // the face "VH Low Han" in place of DejaVu Sans

    const int mixed = StyleShapeFont::MixedCase;
    QTest::newRow("under one line") << QStringLiteral("Label 6") << 0.8 << mixed << true << false;
    QTest::newRow("one line, breaks") << QStringLiteral("Label 6") << 1.2 << mixed << true << false;
    QTest::newRow("one word, no break") << QStringLiteral("Wonderful") << 1.2 << mixed << false << false;
    // With room for two lines the text could wrap, so its final width comes out of the search and
    // not from a single line.
    QTest::newRow("room for two lines") << QStringLiteral("Label 6") << 2.5 << mixed << false << false;
    QTest::newRow("trailing space") << QStringLiteral("Label 6 ") << 0.8 << mixed << false << false;
    QTest::newRow("line feed") << QStringLiteral("two\nlines") << 0.8 << mixed << false << false;
    QTest::newRow("tab") << QStringLiteral("a\tb") << 0.8 << mixed << false << false;
    QTest::newRow("small caps") << QStringLiteral("Label 6") << 0.8 << int(StyleShapeFont::SmallCaps) << false
                                << false;
    // Letters DejaVu Sans lacks: drawn by another installed face, or by none.
    QTest::newRow("other face, under one line") << QStringLiteral("Label \u6f22\u5b57") << 0.8 << mixed << true
                                                << false;
    QTest::newRow("other face, one line") << QStringLiteral("Label \u6f22\u5b57") << 1.2 << mixed << false << false;
    // The Latin word comes from a fallback face with far higher lines:
    // wrapped, its line and the face's own low one fit a frame under two
    // lines of the one-line height.
    QTest::newRow("fallback face, under one line") << QStringLiteral("Label \u6f22\u5b57") << 0.8 << mixed << true
                                                   << true;
    QTest::newRow("fallback face, lower lines fit") << QStringLiteral("Label \u6f22\u5b57") << 1.9 << mixed << false
                                                    << true;
}

void tst_TextLayout::oneLineMeasureMatchesTheDocument()
{
    VH_REQUIRE_FONT(QStringLiteral("DejaVu Sans"));
    QFETCH(QString, string);
    QFETCH(double, lines);
    QFETCH(int, capitalization);
    QFETCH(bool, withoutDocument);
    QFETCH(bool, lowFace);

    // Loaded for its rows alone: the other tests see the installed faces only.
    const int added = lowFace ? QFontDatabase::addApplicationFont(VHTest::programDir()
                                                                   + QStringLiteral("/low-face.ttf"))
                               : -1;
    // The checks return from the test as soon as one fails, so the removal cannot simply stand at
    // the end. A value of -1 means no face was added and nothing is removed.
    const auto removeFace = qScopeGuard([added] {
        if (added >= 0)
            QFontDatabase::removeApplicationFont(added);
    });
    if (lowFace && added < 0)
        VH_SKIP_MISSING(QStringLiteral("the test face low-face.ttf was not built (fontTools missing)"));

    StyleText *text = createText(true, string, StyleTextFrame(StyleTextFrame::AutoWidth, -1, 10));
    StyleShapeFont font = pinnedFont(15);
    if (lowFace)
        font.setFamily(QStringLiteral("VH Low Han"));
    // The column holds a plain int, which needs no metatype of its own, so it is turned back into
    // the enum here.
    font.setCapitalization(StyleShapeFont::Capitalization(capitalization));
    text->setFont(font);
    const QFont face = textFont(text);
    // A request for a missing family is silently met with another face. This makes sure that the
    // test face itself is in use, as the row would otherwise prove nothing.
    if (lowFace)
        QCOMPARE(QFontInfo(face).family(), QStringLiteral("VH Low Han"));
    // Letters of a fallback face can make the line higher than the face's own.
    QTextLayout probe(string, face);
    // Lays the whole string out as one line. The line gets no width of its own, so it is completed
    // by endLayout() and its height is read only after that.
    probe.beginLayout();
    QTextLine probeLine = probe.createLine();
    probeLine.setLeadingIncluded(true);
    probe.endLayout();
    // Gives the height in units of this string's real line. If the line is 18 high, 0.8 makes a
    // frame of 14.4 that is too low for it, and 1.2 makes one of 21.6 that holds it once.
    const double height = lines * probeLine.height();
    text->setTextFrame(StyleTextFrame(StyleTextFrame::AutoWidth, -1, height));
    const QRectF frame(0, 0, -1, height);
    const QRectF layoutRect = textLayoutRect(text, frame);

    const QRectF expected = measuredTheLongWay(text, frame);
    // Prints 17 significant digits, enough to tell any two doubles apart, so a difference in the
    // last places still shows in the message.
    const auto differs = [&expected](const QRectF &measured) {
        return QStringLiteral("%1 x %2, the document %3 x %4")
            .arg(measured.width(), 0, 'g', 17)
            .arg(measured.height(), 0, 'g', 17)
            .arg(expected.width(), 0, 'g', 17)
            .arg(expected.height(), 0, 'g', 17);
    };
    // Whichever way it takes, the text's own measure and its painted rect
    // are the document's.
    const QRectF own = text->measure(frame);
    QVERIFY2(own == expected, qPrintable(differs(own)));
    QCOMPARE(textInfo(text)->rect().width(), expected.width());
    QRectF measured;
    QCOMPARE(measureOneLine(text, face, textAlignment(text), layoutRect, &measured), withoutDocument);
    // The output rect is compared only when the call reports success, the one case in which it is
    // relied on.
    if (withoutDocument)
        QVERIFY2(measured == expected, qPrintable(differs(measured)));

    // Spacing that narrows the letters or the words always takes the document.
    QFont narrowed = face;
    narrowed.setLetterSpacing(QFont::AbsoluteSpacing, -1.0);
    QVERIFY(!measureOneLine(text, narrowed, textAlignment(text), layoutRect, &measured));
    // Starts again from the text's face, so that the word spacing is tested alone and not together
    // with the narrowed letters.
    narrowed = face;
    narrowed.setWordSpacing(-2.0);
    QVERIFY(!measureOneLine(text, narrowed, textAlignment(text), layoutRect, &measured));
}

// Compares the shortcut with the document over many generated texts, to reach combinations of
// words, sizes and faces that nobody would list by hand.
void tst_TextLayout::oneLineMeasureOverManyTexts()
{
    VH_REQUIRE_FONT(QStringLiteral("DejaVu Sans"));
    // Mixes short and wide words, digits, punctuation, a string with slashes and dots where a line
    // might break, and letters beyond ASCII.
    const QStringList words{QStringLiteral("Label"), QStringLiteral("6"), QStringLiteral("WAVE"),
                            QStringLiteral("fi"), QStringLiteral("iii"), QStringLiteral("\u00c4rger"),
                            QStringLiteral("12.5"), QStringLiteral("-"), QStringLiteral("(x)"),
                            QStringLiteral("\u05e9\u05dc\u05d5\u05dd"), QStringLiteral("e\u0301"),
                            QStringLiteral("http://x.y/z")};
    // Every installed face takes part: faces with a leading of their own lay
    // out lines differently from those without.
    QStringList families = QFontDatabase::families();
    // Sorted so that an index picks the same family in each run on a given machine, whatever order
    // the font database reports.
    families.sort();
    // The fixed seed makes a failure repeatable. The values are reduced with % because the
    // standard fixes the generator's sequence, but not that of its distributions. Adding or moving
    // a draw in the loop changes all the texts that follow.
    std::mt19937 random(20261213);
    int shortened = 0;
    for (int i = 0; i < 600; ++i) {
        QString string;
        const int count = 1 + int(random() % 4);
        for (int w = 0; w < count; ++w) {
            // One gap in four is a double space, which must be counted in full inside a line.
            if (w > 0)
                string += random() % 4 ? QStringLiteral(" ") : QStringLiteral("  ");
            string += words.at(int(random() % words.size()));
        }
        // Puts each text on an artboard of its own, and all of them stay in the tree until
        // cleanup().
        StyleText *text = createText(true, string, StyleTextFrame(StyleTextFrame::AutoWidth, -1, 10));
        // Gives sizes from 6.0 to 35.9 in steps of a tenth.
        StyleShapeFont font = pinnedFont(6.0 + double(random() % 300) / 10.0);
        if (random() % 2)
            font.setFamily(families.at(int(random() % families.size())));
        font.setWeight(random() % 3 == 0 ? 700 : 400);
        font.setStyle(random() % 4 == 0 ? StyleShapeFont::Italic : StyleShapeFont::Normal);
        text->setFont(font);
        StyleTextParagraph paragraph;
        paragraph.align = random() % 2 ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignHCenter | Qt::AlignVCenter;
        text->setParagraph(paragraph);
        const QFont face = textFont(text);
        // One of 0.6, 1.2 or 1.8 line spacings, so the frame is either too low for a line or holds
        // one but not two of equal height.
        const double height = double(random() % 3 + 1) * 0.6 * QFontMetricsF(face).lineSpacing();
        const QRectF frame(0, 0, -1, height);
        const QRectF expected = measuredTheLongWay(text, frame);
        QRectF measured;
        // Texts the shortcut refuses are passed over here, which is why the accepted ones are
        // counted and checked after the loop.
        if (measureOneLine(text, face, textAlignment(text), textLayoutRect(text, frame), &measured)) {
            ++shortened;
            // arg() fills the lowest marker still left, so the family is given last although its
            // marker %7 stands near the front.
            QVERIFY2(measured == expected, qPrintable(QStringLiteral("'%1' in %7 at %2: %3 x %4, the document %5 x %6")
                                                          .arg(string)
                                                          .arg(font.size())
                                                          .arg(measured.width(), 0, 'g', 17)
                                                          .arg(measured.height(), 0, 'g', 17)
                                                          .arg(expected.width(), 0, 'g', 17)
                                                          .arg(expected.height(), 0, 'g', 17)
                                                          .arg(font.family())));
        }
    }
    // Most of these are one line in one face.
    QVERIFY2(shortened > 300, qPrintable(QString::number(shortened)));
}

void tst_TextLayout::measureFollowsTheApplicationFont()
{
    VH_REQUIRE_FONT(QStringLiteral("DejaVu Sans"));
    // Texts in one face share a font made once; what the application font
    // gives them (here the spacing) must still follow it.
    const QFont saved = QGuiApplication::font();
    const QString string = QStringLiteral("Label 12");
    const StyleTextFrame frame(StyleTextFrame::AutoWidth, -1, 40);
    // Measured first, so that whatever is shared between texts of this face already exists when
    // the application font changes.
    const double plain = textInfo(createText(true, string, frame))->rect().width();
    QFont spaced = saved;
    // Absolute spacing adds 4 to each letter, about 32 over the 8 characters of the string.
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    QGuiApplication::setFont(spaced);
    const double wide = textInfo(createText(true, string, frame))->rect().width();
    // Put back before anything is checked, since a failed check returns at once and would leave
    // the other tests with the spaced font.
    QGuiApplication::setFont(saved);
    const double again = textInfo(createText(true, string, frame))->rect().width();
    // Asks for more than a single letter's share of the spacing, so it has to be applied along the
    // string.
    QVERIFY2(wide > plain + 4.0,
             qPrintable(QStringLiteral("%1 spaced vs %2 plain").arg(wide).arg(plain)));
    // A new text must go back to the first width, so the spaced font may not linger in what the
    // texts share.
    QCOMPARE(again, plain);
}

void tst_TextLayout::paintsInsideItsBounds_data()
{
    autoWidthNarrowsWithMoreLines_data();
}

// Paints a text into an image and compares the pixels it touched with the bounds it reports.
void tst_TextLayout::paintsInsideItsBounds()
{
    VH_REQUIRE_FONT(QStringLiteral("DejaVu Sans"));
    QFETCH(bool, meta);
    StyleText *text = createText(meta, QStringLiteral("Ink here"), StyleTextFrame(StyleTextFrame::Area, 180, 60));
    StyleShapeFill fill;
    fill.setColor(Qt::blue);
    text->setFill(fill);
    StyleTextParagraph paragraph;
    paragraph.align = Qt::AlignRight | Qt::AlignBottom;
    text->setParagraph(paragraph);
    text->setPosition(QPointF(10, 20));

    // Larger on all sides than the text's frame, which covers 10 to 190 across and 20 to 80 down,
    // so ink that leaves the frame still lands in the image and is counted.
    QImage image(240, 120, QImage::Format_ARGB32_Premultiplied);
    // Starts fully transparent, so each pixel with some alpha was painted.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    StyleObjectPainter(text->tree()).paint(&painter, text->parent(), QRegion(0, 0, 240, 120));
    // Painting is finished before the pixels are read.
    painter.end();

    // Moved by the text's position into image coordinates, rounded outwards to whole pixels, and
    // widened by one for smoothed glyph edges.
    const QRect bounds = textInfo(text)->paintedBounds().translated(10, 20).toAlignedRect().adjusted(-1, -1, 1, 1);
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) == 0)
                continue;
            // Pixels at smoothed edges are partly transparent but keep the hue, so each one has to
            // lean to blue.
            QVERIFY(qBlue(pixel) > qRed(pixel));
            (bounds.contains(x, y) ? inside : outside) += 1;
        }
    }
    // Without this, a text that painted nothing would pass the check for stray pixels.
    QVERIFY(inside > 20);
    QCOMPARE(outside, 0);
    // Right and bottom alignment: the ink sits in the frame's far corner.
    QVERIFY(bounds.right() >= 10 + 180 - 2);
    // The frame starts at 10. Ink that begins more than 40 further in shows that the text was
    // moved to the right and does not merely fill the frame.
    QVERIFY(bounds.left() > 10 + 40);
}

void tst_TextLayout::inkIgnoresTheApplicationPalette_data()
{
    QTest::addColumn<bool>("meta");
    // An invalid colour stands for a text that is never given a fill.
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("ink");
    for (const bool meta : {false, true}) {
        const char *path = meta ? "rich" : "plain";
        QTest::addRow("%s, no fill", path) << meta << QColor() << QColor(Qt::black);
        QTest::addRow("%s, blue fill", path) << meta << QColor(Qt::blue) << QColor(Qt::blue);
    }
}

// The design's own colours, never the theme's: a text without a fill is
// black under a dark application palette as under a light one.
void tst_TextLayout::inkIgnoresTheApplicationPalette()
{
    VH_REQUIRE_FONT(QStringLiteral("DejaVu Sans"));
    QFETCH(bool, meta);
    QFETCH(QColor, fill);
    QFETCH(QColor, ink);
    StyleText *text = createText(meta, QStringLiteral("Ink here"), StyleTextFrame(StyleTextFrame::Area, 180, 60));
    if (fill.isValid()) {
        StyleShapeFill paint;
        paint.setColor(fill);
        text->setFill(paint);
    }
    // Paints the same text each time, so the palette in force is the only difference between the
    // two images.
    const auto render = [text]() {
        QImage image(200, 80, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        StyleObjectPainter(text->tree()).paint(&painter, text->parent(), QRegion(0, 0, 200, 80));
        return image;
    };

    const QPalette saved = QGuiApplication::palette();
    QPalette light = saved;
    // Both roles are changed because text drawing in Qt may take its default colour from either
    // one.
    light.setColor(QPalette::Text, Qt::black);
    light.setColor(QPalette::WindowText, Qt::black);
    QPalette dark = saved;
    dark.setColor(QPalette::Text, QColor(0xf0, 0xf0, 0xf0));
    dark.setColor(QPalette::WindowText, QColor(0xf0, 0xf0, 0xf0));
    QGuiApplication::setPalette(light);
    const QImage underLight = render();
    QGuiApplication::setPalette(dark);
    const QImage underDark = render();
    // Restored before the checks, because a failed one leaves the function at once.
    QGuiApplication::setPalette(saved);

    // The darkest pixel is the ink at full coverage.
    int darkest = 255 * 3;
    // Starts from the white background, so the result stays white if no ink is found, and the
    // comparison then fails.
    QRgb inkPixel = qRgb(255, 255, 255);
    for (int y = 0; y < underDark.height(); ++y) {
        for (int x = 0; x < underDark.width(); ++x) {
            const QRgb pixel = underDark.pixel(x, y);
            // On white, full ink has the lowest sum: pure blue gives 255, blue at half coverage
            // about 511, and the background 765.
            const int sum = qRed(pixel) + qGreen(pixel) + qBlue(pixel);
            if (sum < darkest) {
                darkest = sum;
                inkPixel = pixel;
            }
        }
    }
    QCOMPARE(QColor(inkPixel), ink);
    // The darkest pixel covers only one image. Comparing the two as a whole shows that no edge
    // pixel follows the palette either.
    QVERIFY(underDark == underLight);
}

void tst_TextLayout::dockedTextInHuggingGroup_data()
{
    QTest::addColumn<bool>("meta");
    QTest::addColumn<int>("frameType");
    for (const bool meta : {false, true}) {
        const char *path = meta ? "rich" : "plain";
        QTest::addRow("%s, auto height docked top", path) << meta << int(StyleTextFrame::AutoHeight);
        QTest::addRow("%s, auto width docked left", path) << meta << int(StyleTextFrame::AutoWidth);
        QTest::addRow("%s, area docked top", path) << meta << int(StyleTextFrame::Area);
    }
}

// A hugging group holds a docked text and a rect docked after it, and is laid
// out larger than its content. An automatic side of the text keeps its
// laid-out extent and the rect takes the rest; an area text shares the room
// like any shape.
void tst_TextLayout::dockedTextInHuggingGroup()
{
    VH_REQUIRE_FONT(QStringLiteral("DejaVu Sans"));
    QFETCH(bool, meta);
    QFETCH(int, frameType);
    const auto type = StyleTextFrame::Type(frameType);
    // A text of automatic width is docked to the left and the shapes stand side by side. The other
    // two kinds are docked to the top and stacked, so most values below are chosen by this flag.
    const bool row = type == StyleTextFrame::AutoWidth;
    const int alignment = row ? StyleShapeConstraint::AlignLeft : StyleShapeConstraint::AlignTop;
    const QString string = QStringLiteral("Wonderful weather today");

    StyleObjectTree *tree = meta ? static_cast<StyleObjectTree *>(m_meta.get()) : m_plain.get();
    tree->root();
    // Numbers the ids from 1 in the order of creation, so they are distinct and the same in each
    // run.
    uint serial = 0;
    const auto create = [tree, meta, &serial](int kind, StyleObject *parent) {
        const QUuid uuid = meta ? QUuid(++serial, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1) : QUuid();
        return tree->object(tree->create(uuid, QUuid(), kind, StyleObjectRef(parent)));
    };
    auto *group = static_cast<StyleGroup *>(create(StyleObjectKind::Group, tree->object(tree->artboards())));
    // Created ahead of the rect, in the order in which the two are docked.
    auto *text = StyleText::cast(create(StyleObjectKind::Text, group));
    auto *rect = static_cast<StyleRect *>(create(StyleObjectKind::Rect, group));

    const QFontMetricsF metrics(pinnedFont(15).toFont());
    const double lineHeight = metrics.height();
    // Wide enough for "Wonderful weather" but not for the whole string.
    const double wrapWidth = metrics.horizontalAdvance(QStringLiteral("Wonderful weather")) + lineHeight;
    {
        // Set up inside the brackets, so no layout sees the set-up.
        text->beginUpdate();
        StyleObjectUpdateGuard guard(text);
        text->setFont(pinnedFont(15));
        StyleTextParagraph paragraph;
        paragraph.align = Qt::AlignLeft | Qt::AlignTop;
        text->setParagraph(paragraph);
        text->setText(string);
        // In a row, one and a half line heights keep the text on one line. Otherwise the width is
        // the one chosen for wrapping, and the height of 40 is what the area case later shares out
        // by.
        text->setTextFrame(row ? StyleTextFrame(type, -1, 1.5 * lineHeight) : StyleTextFrame(type, wrapWidth, 40));
        text->setConstraint(StyleShapeConstraint(alignment, false, false, false, false, false, false, 0, 0));
    }
    // Read after the inner block has ended and its guard is gone, so it is the geometry the
    // finished set-up gives.
    const QRectF textStart = text->geometry();
    {
        rect->beginUpdate();
        StyleObjectUpdateGuard guard(rect);
        // As long as the text across the docking direction and 20 thick along it, so the two
        // together form a plain rectangle.
        rect->setRect(row ? QRectF(0, 0, 20, textStart.height()) : QRectF(0, 0, textStart.width(), 20));
        // Touches the text's far edge, so the starting arrangement already has the order the
        // layout is expected to keep.
        rect->setPosition(row ? textStart.topRight() : textStart.bottomLeft());
        rect->setConstraint(StyleShapeConstraint(alignment, false, false, false, false, false, false, 0, 0));
    }

    StyleObjectLayout *layout = StyleLayoutSupport::layoutOf(group, true);
    QVERIFY(layout);
    // More room than needed in the docking direction only. Across it, the offer is exactly the
    // text's size, so no change there can blur the result.
    const QRectF offered = row ? QRectF(0, 0, 400, textStart.height()) : QRectF(0, 0, textStart.width(), 200);
    const QRectF taken = layout->setGeometry(offered);
    const QRectF textRect = text->geometry();
    const QRectF rectRect = rect->geometry();
    // Put together once with all the figures, because a single wrong edge is hard to explain
    // without the others.
    const QString shown = QStringLiteral("taken %1,%2 %3x%4; text %5x%6; rect at %7,%8 %9x%10")
                              .arg(taken.x()).arg(taken.y()).arg(taken.width()).arg(taken.height())
                              .arg(textRect.width()).arg(textRect.height())
                              .arg(rectRect.x()).arg(rectRect.y()).arg(rectRect.width()).arg(rectRect.height());

    // The group keeps the room it was offered, and the rect follows the text.
    QVERIFY2(qAbs(taken.width() - offered.width()) < 1e-6 && qAbs(taken.height() - offered.height()) < 1e-6,
             qPrintable(shown));
    QVERIFY2(qAbs((row ? rectRect.left() - textRect.right() : rectRect.top() - textRect.bottom())) < 1e-6,
             qPrintable(shown));
    // The rect has to end where the offered room ends, so together with the check above there is
    // neither a gap between the two shapes nor room left over.
    QVERIFY2(qAbs((row ? rectRect.right() : rectRect.bottom()) - (row ? offered.right() : offered.bottom())) < 1e-6,
             qPrintable(shown));

    // Measuring the text for more room than its lines need gives their extent.
    VHStyleShapeLayoutItem *item = layout->findItem(text);
    QVERIFY(item);
    // Asks with 1000 in the docking direction, far more than the text needs, so an item that
    // merely echoes the question is told apart from one that measures.
    const QSizeF hint = item->sizeHint(QSizeF(row ? 1000 : textStart.width(), row ? textStart.height() : 1000));
    switch (type) {
    case StyleTextFrame::AutoWidth:
        // One line: wider than its first two words, far narrower than offered.
        QVERIFY2(textRect.width() > wrapWidth - lineHeight && textRect.width() < 300, qPrintable(shown));
        QCOMPARE(textRect.height(), offered.height());
        QVERIFY2(qAbs(hint.width() - textRect.width()) < 1e-6, qPrintable(QString::number(hint.width())));
        QCOMPARE(hint.height(), textStart.height());
        break;
    case StyleTextFrame::AutoHeight:
        // Two lines at the wrap width.
        QCOMPARE(textRect.width(), offered.width());
        QVERIFY2(textRect.height() > 1.5 * lineHeight && textRect.height() < 2.5 * lineHeight, qPrintable(shown));
        QCOMPARE(hint.width(), textStart.width());
        QVERIFY2(qAbs(hint.height() - textRect.height()) < 1e-6, qPrintable(QString::number(hint.height())));
        break;
    // The two shapes take 40 + 20 = 60 of the 200 offered. The text gets 140 * 40 / 60 = 93.33 on
    // top of its 40, which makes 133.33, or 400 / 3.
    default:
        // The 140 extra share out 40 : 20 by the heights the two had.
        QVERIFY2(qAbs(textRect.height() - 400.0 / 3) < 1e-6, qPrintable(shown));
        // An area has no automatic side, so the item accepts the size it is asked about unchanged.
        QCOMPARE(hint, QSizeF(textStart.width(), 1000));
        break;
    }
}

void tst_TextLayout::itemFitsFromTheGeometryItCompared()
{
    VH_REQUIRE_FONT(QStringLiteral("DejaVu Sans"));
    // An item places its shape from the geometry it has just compared with
    // the asked rect. A text of automatic width keeps its width: asked wider
    // to the left only, it is fitted on that edge and stays where it stood.
    m_plain->root();
    const auto create = [this](int kind, StyleObject *parent) {
        return m_plain->object(m_plain->create(QUuid(), QUuid(), kind, StyleObjectRef(parent)));
    };
    StyleObject *group = create(StyleObjectKind::Group, m_plain->object(m_plain->artboards()));
    auto *rect = static_cast<StyleRect *>(create(StyleObjectKind::Rect, group));
    auto *text = StyleText::cast(create(StyleObjectKind::Text, group));
    {
        // A wide sibling at the origin keeps the text off the group's edges.
        rect->beginUpdate();
        StyleObjectUpdateGuard guard(rect);
        // With the text at (40, 30) inside this rectangle, the group's extent is set by the rect
        // and does not follow the text.
        rect->setRect(QRectF(0, 0, 300, 200));
    }
    {
        text->beginUpdate();
        StyleObjectUpdateGuard guard(text);
        text->setFont(pinnedFont(15));
        text->setText(QStringLiteral("Caption"));
        text->setTextFrame(StyleTextFrame(StyleTextFrame::AutoWidth, -1, 20));
        text->setPosition(QPointF(40, 30));
    }
    StyleObjectLayout *layout = StyleLayoutSupport::layoutOf(group, true);
    QVERIFY(layout);
    // Run before the geometry is recorded, so that what is compared at the end has already been
    // through the layout once.
    layout->updateChain();
    const QRectF before = text->geometry();
    QCOMPARE(before.topLeft(), QPointF(40, 30));
    QVERIFY(before.width() > 10.0);
    // Moves the left edge 8 to the left and leaves the right one alone, so x is asked to go from
    // 40 to 32 and the width to grow by 8.
    layout->findItem(text)->arrange(before.adjusted(-8, 0, 0, 0), 0);
    // Being fitted must not turn the text into one of fixed width, or it would no longer follow
    // its string.
    QCOMPARE(text->textFrame().type(), StyleTextFrame::AutoWidth);
    // The whole rectangle is compared, so neither the position nor the width may have taken up
    // part of the 8.
    QCOMPARE(text->geometry(), before);
}

void tst_TextLayout::frameHoldsItsText_data()
{
    QTest::addColumn<bool>("meta");
    QTest::addColumn<StyleTextFrame>("frame");
    // Frames with a side that is zero, open or too small to hold the text. Each is run in both
    // trees, which gives 12 rows.
    const QList<std::pair<const char *, StyleTextFrame>> frames = {
        {"new text, no size", StyleTextFrame(StyleTextFrame::Area, 0, 0)},
        {"area, no height", StyleTextFrame(StyleTextFrame::Area, 200, 0)},
        {"auto width, height 0", StyleTextFrame(StyleTextFrame::AutoWidth, -1, 0)},
        {"auto width, height under a line", StyleTextFrame(StyleTextFrame::AutoWidth, -1, 0.001)},
        {"auto width, open height", StyleTextFrame(StyleTextFrame::AutoWidth, -1, -1)},
        {"auto height, width 0", StyleTextFrame(StyleTextFrame::AutoHeight, 0, -1)},
    };
    for (const bool meta : {false, true}) {
        for (const auto &[name, frame] : frames)
            QTest::addRow("%s, %s", meta ? "rich" : "plain", name) << meta << frame;
    }
}

// However a text got its frame, the rect that is clicked, framed and edited
// holds the text on one line, the ink stays inside it, and a layout that
// measures the text gets the same size.
void tst_TextLayout::frameHoldsItsText()
{
    VH_REQUIRE_FONT(QStringLiteral("DejaVu Sans"));
    QFETCH(bool, meta);
    QFETCH(StyleTextFrame, frame);
    StyleText *text = createText(meta, QStringLiteral("Good morning"), frame);
    StyleTextParagraph paragraph;
    // A centred text would stick out of a rect that is too small on both sides, so the check on
    // the painted bounds would notice a rect that did not grow.
    paragraph.align = Qt::AlignHCenter | Qt::AlignVCenter;
    text->setParagraph(paragraph);
    StyleShapeFill fill;
    fill.setColor(Qt::blue);
    text->setFill(fill);
    text->setPosition(QPointF(10, 20));

    const QFontMetricsF metrics(textFont(text));
    // Read before the painted bounds, so it is the answer a caller gets who only wants the rect.
    const QRectF rect = text->rect();
    const QRectF painted = text->boundingRect();
    // Growing to hold the text must not shift the rect away from the text's own origin, although
    // the text is centred.
    QCOMPARE(rect.topLeft(), QPointF(0, 0));
    QVERIFY2(rect.height() >= metrics.height() - 1e-9, qPrintable(QString::number(rect.height())));
    // Allows one unit, as the advance of the string and the measured width need not agree to the
    // last fraction.
    QVERIFY2(rect.width() >= metrics.horizontalAdvance(QStringLiteral("Good morning")) - 1.0,
             qPrintable(QString::number(rect.width())));
    // Less than one and a half line heights means the text was not wrapped, even where the frame
    // asked for a width of 0.
    QVERIFY2(painted.height() < 1.5 * metrics.height(), qPrintable(QString::number(painted.height())));
    QVERIFY2(rect.adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(painted),
             qPrintable(QStringLiteral("%1,%2 %3x%4 outside %5x%6")
                            .arg(painted.x())
                            .arg(painted.y())
                            .arg(painted.width())
                            .arg(painted.height())
                            .arg(rect.width())
                            .arg(rect.height())));
    const StyleTextFrame stored = text->textFrame();
    // A side still stored as -1 is asked about as 0, so the size offered is never negative. The
    // answer must equal the rect, or a layout would give the text a different size from the one it
    // shows.
    QCOMPARE(text->adjustedSize(QSizeF(qMax(0.0, stored.width()), qMax(0.0, stored.height()))), rect.size());

    StyleObjectTree *tree = text->tree();
    // The rect is in the text's coordinates and the search in those of the artboard, hence the
    // shift by the position. The centre of a rect with no extent could not be hit, so this also
    // covers clicking on the text.
    QCOMPARE(tree->objectAt(rect.center() + QPointF(10, 20), nullptr, StyleObjectRef(), 0), text);

    QImage image(240, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    StyleObjectPainter(tree).paint(&painter, text->parent(), QRegion(0, 0, 240, 120));
    painter.end();
    // The rect, not the painted bounds, is the limit here. It is widened by one pixel for smoothed
    // edges.
    const QRect inside = rect.translated(10, 20).toAlignedRect().adjusted(-1, -1, 1, 1);
    int ink = 0;
    int stray = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                (inside.contains(x, y) ? ink : stray) += 1;
        }
    }
    // Makes sure that something was painted, as an empty image would have no stray pixels either.
    QVERIFY(ink > 20);
    QCOMPARE(stray, 0);
}

// Supplies main() with an application object, which the fonts, palettes and painting above depend
// on. The moc output is included after it because the class with Q_OBJECT is defined in this
// source file and not in a header.
QTEST_MAIN(tst_TextLayout)
#include "tst_textlayout.moc"
