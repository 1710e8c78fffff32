/*
 * Checks a memo cell editor by the pixels it paints, its answers to the mouse and the text its
 * edit widget gives back. MemoCell joins a test grid, a view, a repository and an editor; a value
 * goes through paint() into a QImage that the tests examine. Settings such as HTML and line wrap
 * are made on the repository, while LinkSite plays the cell and records links and cursor shapes.
 * Mouse tests must paint first, because paint() is what hands the editor its value. Positions are
 * worked out from the application font's metrics, so they follow the font in use.
 */
#include "FakeEditorSite.h"
#include "kavrin/grid/editors/GridMemoEditor.h"
#include "kavrin/grid/editors/GridMemoTextEdit.h"
#include "kavrin/grid/views/TestGridView.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTextEdit>
#include <QtTest>

#include <memory>

using namespace Kavrin;
using GridViewsTest::TestGrid;
using GridViewsTest::TestGridView;

namespace {

// A cell that also records the links it is asked to open and its cursor.
class LinkSite : public GridEditorsTest::FakeEditorSite
{
public:
    using FakeEditorSite::FakeEditorSite;

    QStringList links;
    // Starts as a shape no test expects, so a cursor comparison cannot pass unless setCursor() was
    // called.
    Qt::CursorShape cursor = Qt::BlankCursor;

    void setCursor(const QCursor &c) override { cursor = c.shape(); }
    void linkActivated(const QString &anchor) override { links.append(anchor); }
};

// A memo editor in a cell of the test grid.
struct MemoCell
{
    explicit MemoCell(bool html, const QRect &rect = QRect(0, 0, 160, 24))
        : site(&host, rect)
        , repository(new GridMemoEditorRepository())
    {
        host.resize(400, 200);
        view = grid.setTestView();
        repository->initialize(view, nullptr);
        repository->setHTML(html);
        // The unchecked downcast relies on this repository creating GridMemoEditor objects.
        editor.reset(static_cast<GridMemoEditor *>(repository->createEditor()));
        editor->initEditor(repository.get(), &site);
    }

    QImage paint(const QVariant &value)
    {
        editor->updateContext(value);
        GridEditorStyleOption option;
        site.initStyleOption(&option);
        // The image runs from the origin to the cell's far corner, so its pixels share the site's
        // coordinates: a cell of 220 by 40 at (100, 60) has its bottom right at (319, 99) and
        // gives an image of 320 by 100.
        QImage image(site.rect().bottomRight().x() + 1, site.rect().bottomRight().y() + 1,
                     QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        editor->paintEvent(painter, option);
        return image;
    }

    // Positions are in the host's coordinates, like the cell's rectangle. Any type but MouseMove
    // goes to the click handler, which is how a button release counts as a click here.
    void mouse(QEvent::Type type, const QPoint &pos)
    {
        QMouseEvent event(type, pos, pos, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        if (type == QEvent::MouseMove)
            editor->mouseMoveEvent(&event);
        else
            editor->mouseClickEvent(&event);
    }

    // Declaration order matters: host must exist before site takes its address, and destruction
    // runs backwards, so the editor goes before its repository, and both go before the site and
    // the grid.
    TestGrid grid;
    TestGridView *view = nullptr;
    QWidget host;
    LinkSite site;
    std::unique_ptr<GridMemoEditorRepository> repository;
    std::unique_ptr<GridMemoEditor> editor;
};

// True when a row of image below y has a pixel other than white.
bool inkBelow(const QImage &image, int y)
{
    // Row y itself counts, and a y at or past the bottom gives false. The match with white is
    // exact, so even a faint antialiased edge is ink.
    for (int row = y; row < image.height(); ++row)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, row) != qRgb(255, 255, 255))
                return true;
    return false;
}

} // namespace

// QtTest runs the private slots as tests; a slot ending in _data supplies the rows for the slot of
// the same name without the ending.
class tst_GridMemoEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void madeForTheKind();
    void markup_data();
    void markup();
    void anchors();
    void wrapping_data();
    void wrapping();
    void preferredSizes();
    void onlyWholeLines_data();
    void onlyWholeLines();
    void editMode_data();
    void editMode();
    void openMemoCoversItsCell();
};

void tst_GridMemoEditor::madeForTheKind()
{
    std::unique_ptr<GridEditorRepository> repository(kvr_createEditorRepository(GridEditor::Memo));
    QVERIFY(qobject_cast<GridMemoEditorRepository *>(repository.get()));
    QCOMPARE(int(repository->alignment()), int(Qt::AlignHCenter | Qt::AlignVCenter));
}

void tst_GridMemoEditor::markup_data()
{
    QTest::addColumn<bool>("html");
    QTest::addColumn<QString>("text");

    QTest::newRow("HTML on: bold x reads x") << true << QStringLiteral("x");
    QTest::newRow("HTML off: the tags are kept") << false << QStringLiteral("<b>x</b>");
}

void tst_GridMemoEditor::markup()
{
    QFETCH(bool, html);
    QFETCH(QString, text);

    const QString bold = QStringLiteral("<b>x</b>");
    MemoCell cell(html);
    QCOMPARE(cell.repository->valueToText(bold), text);
    const QImage painted = cell.paint(bold);
    MemoCell plain(false);
    // Holds for both rows: with HTML on the x is bold, with it off the tags are painted too, and
    // neither looks like a plain x.
    QVERIFY(painted != plain.paint(QStringLiteral("x")));
    if (!html) {
        // Tags painted as they stand: the picture of the escaped markup.
        MemoCell escaped(true);
        QCOMPARE(painted, escaped.paint(QStringLiteral("&lt;b&gt;x&lt;/b&gt;")));
    }
}

void tst_GridMemoEditor::anchors()
{
    // Away from the origin, so that a click must be moved into the text.
    const QRect rect(100, 60, 220, 40);
    MemoCell cell(true, rect);
    // Left and top alignment puts the link at a known place, so a point 8 pixels in and half a
    // line down lands on it.
    cell.repository->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cell.paint(QStringLiteral("<a href=\"https://example.org/a\">link</a> and plain text"));
    const int line = QFontMetrics(QApplication::font()).height();
    const QPoint onLink = rect.topLeft() + QPoint(8, 4 + line / 2);
    // Near the right edge on the same line, at x = 315 for this cell, well clear of the link at
    // the left.
    const QPoint beside = QPoint(rect.right() - 4, onLink.y());

    cell.mouse(QEvent::MouseMove, onLink);
    QCOMPARE(cell.site.cursor, Qt::PointingHandCursor);
    cell.mouse(QEvent::MouseMove, beside);
    QCOMPARE(cell.site.cursor, Qt::ArrowCursor);

    cell.mouse(QEvent::MouseButtonRelease, beside);
    QVERIFY(cell.site.links.isEmpty());
    // The same place in the cell's own coordinates is outside the text.
    cell.mouse(QEvent::MouseButtonRelease, onLink - rect.topLeft());
    QVERIFY(cell.site.links.isEmpty());
    // The hit comes after both misses, so the list must hold exactly one link; a miss that had
    // opened it would show as a second entry.
    cell.mouse(QEvent::MouseButtonRelease, onLink);
    QCOMPARE(cell.site.links, QStringList{QStringLiteral("https://example.org/a")});
}

void tst_GridMemoEditor::wrapping_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("wraps");

    QTest::newRow("no wrap") << int(QTextEdit::NoWrap) << false;
    QTest::newRow("widget width") << int(QTextEdit::WidgetWidth) << true;
    QTest::newRow("fixed column width") << int(QTextEdit::FixedColumnWidth) << true;
}

void tst_GridMemoEditor::wrapping()
{
    QFETCH(int, mode);
    QFETCH(bool, wraps);

    // Narrow enough that the six words cannot share a line, and tall enough for further lines to
    // be painted.
    MemoCell cell(false, QRect(0, 0, 60, 120));
    cell.repository->setLineWrapMode(QTextEdit::LineWrapMode(mode));
    const QImage image = cell.paint(QStringLiteral("one two three four five six"));
    // The first line has no descenders: below it only a second line paints.
    const int secondLine = 4 + QFontMetrics(QApplication::font()).height();
    // Without this check an editor that painted nothing would pass the row that expects no second
    // line.
    QVERIFY(inkBelow(image, 0));
    QCOMPARE(inkBelow(image, secondLine), wraps);

    // The edit of edit mode keeps its own line wrap mode.
    cell.editor->setEditMode(true);
    auto *edit = qobject_cast<QTextEdit *>(cell.editor->getCellWidget());
    QVERIFY(edit);
    // Holds for every row, even the one without wrapping: that setting reaches the edit through
    // its document's text option, checked next.
    QCOMPARE(edit->lineWrapMode(), QTextEdit::WidgetWidth);
    QCOMPARE(edit->document()->defaultTextOption().wrapMode(),
             wraps ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
}

void tst_GridMemoEditor::preferredSizes()
{
    MemoCell cell(false);
    const QFont font = QApplication::font();
    // Empty text has no preferred width, which is reported as -1 rather than 0.
    QCOMPARE(cell.repository->widthForHeight(40, font, QString()), -1);
    QVERIFY(cell.repository->widthForHeight(40, font, QStringLiteral("abc")) > 0);

    const QString words = QStringLiteral("one two three four five six");
    const int narrow = cell.repository->heightForWidth(40, font, words);
    const int wide = cell.repository->heightForWidth(1000, font, words);
    QVERIFY(narrow > wide);
    // An independent layout of the same words at the same width and font gives the expected
    // height; its fraction is cut off by the conversion to int.
    QTextDocument reference;
    reference.setDefaultFont(font);
    reference.setPlainText(words);
    reference.setTextWidth(40);
    QCOMPARE(narrow, int(reference.size().height()));
    // Shows that the font passed in decides the height: same words, same width, three times the
    // point size.
    QFont large = font;
    large.setPointSizeF(font.pointSizeF() * 3);
    QVERIFY(cell.repository->heightForWidth(1000, large, words) > wide);
}

void tst_GridMemoEditor::editMode_data()
{
    QTest::addColumn<bool>("html");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown");

    QTest::newRow("plain") << false << QStringLiteral("<i>ab</i>") << QStringLiteral("<i>ab</i>");
    QTest::newRow("HTML") << true << QStringLiteral("<i>ab</i>") << QStringLiteral("ab");
}

void tst_GridMemoEditor::editMode()
{
    QFETCH(bool, html);
    QFETCH(QString, value);
    QFETCH(QString, shown);

    MemoCell cell(html);
    // Watches from before the edit opens, so that a signal sent while the value is loaded would be
    // counted and fail the zero check below.
    QSignalSpy modifying(cell.view, &GridViewBase::editorModifying);
    cell.editor->setEditMode(true);
    cell.editor->updateContext(value);
    auto *edit = qobject_cast<QTextEdit *>(cell.editor->getCellWidget());
    QVERIFY(edit);
    QCOMPARE(edit->parentWidget(), &cell.host);
    QCOMPARE(edit->toPlainText(), shown);
    QCOMPARE(modifying.count(), 0);

    // The cursor goes to the end first, so that the typed letter follows the text instead of
    // landing at its start.
    edit->moveCursor(QTextCursor::End);
    QTest::keyClicks(edit, QStringLiteral("c"));
    QCOMPARE(edit->toPlainText(), shown + QLatin1Char('c'));
    // One key press may send the signal more than once, so just a lower bound is checked.
    QVERIFY(modifying.count() >= 1);
    const QVariant editing = cell.editor->getEditingValue();
    QCOMPARE(editing.metaType(), QMetaType::fromType<QString>());
    // With HTML on, the editing value is the edit's whole HTML document, not the short markup that
    // was loaded; the plain text inside it is compared after this.
    QCOMPARE(editing.toString(), html ? edit->toHtml() : shown + QLatin1Char('c'));
    if (html)
        QCOMPARE(cell.repository->valueToText(editing), QStringLiteral("abc"));

    cell.editor->setEditMode(false);
    QVERIFY(!cell.editor->getCellWidget());
}

void tst_GridMemoEditor::onlyWholeLines_data()
{
    QTest::addColumn<double>("lines");
    QTest::newRow("a line and a half: the second line stays out") << 1.5;
    QTest::newRow("barely a line: the first line shows whole") << 1.1;
}

// A cell lower than its memo shows the lines that fit whole and nothing of
// the next: the picture of the first line alone.
void tst_GridMemoEditor::onlyWholeLines()
{
    QFETCH(double, lines);
    const int lineHeight = QFontMetrics(QApplication::font()).height();
    // With a line height of 16, the factor 1.5 gives a cell 24 pixels high and 1.1 gives 17, the
    // fraction being dropped; neither holds two lines.
    const QRect cellRect(0, 0, 160, int(lineHeight * lines));
    MemoCell two(false, cellRect);
    const QImage cut = two.paint(QStringLiteral("Hg one\nHg two"));
    MemoCell one(false, QRect(0, 0, 160, lineHeight * 4));
    const QImage whole = one.paint(QStringLiteral("Hg one"));

    // Bounds of the clearly dark pixels; the threshold leaves out pale antialiased edges. Uniting
    // with the initial null rectangle yields the other one, so an image without ink gives an empty
    // result.
    const auto ink = [](const QImage &image) {
        QRect bounds;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 160)
                    bounds |= QRect(x, y, 1, 1);
        return bounds;
    };
    const QRect shown = ink(cut);
    const QRect expected = ink(whole);
    QVERIFY(!expected.isEmpty());
    // Height and left edge are enough to show that one whole line was painted. The right edge is
    // not compared, as the ellipsis makes the cut line wider.
    QCOMPARE(shown.height(), expected.height());
    QCOMPARE(shown.left(), expected.left());

    // What is left out is told: an ellipsis after the line shown, the whole
    // text in the tool tip; a memo that fits has neither.
    bool marked = false;
    // The search starts one column clear of the reference text, past any pale edge of its last
    // letter, and accepts lighter pixels than ink() does, so that thin dots still count.
    for (int y = expected.top(); y <= expected.bottom() && !marked; ++y)
        for (int x = expected.right() + 2; x < cut.width() && !marked; ++x)
            marked = qGray(cut.pixel(x, y)) < 200;
    QVERIFY2(marked, "no ellipsis after the line shown");
    // The tool tip may part its paragraphs with the Unicode paragraph separator, so that is turned
    // into a newline before the comparison.
    QCOMPARE(two.editor->getToolTipText().replace(QChar(0x2029), QLatin1Char('\n')), QStringLiteral("Hg one\nHg two"));
    QCOMPARE(one.editor->getToolTipText(), QString());
    for (int y = 0; y < whole.height(); ++y)
        for (int x = expected.right() + 2; x < whole.width(); ++x)
            QCOMPARE(whole.pixel(x, y), qRgb(255, 255, 255));
}

// The open memo keeps the cell's indent beside its text, and that indent is
// the editor's own ground: the selection painted under the cell never shows
// through at its edges.
void tst_GridMemoEditor::openMemoCoversItsCell()
{
    QWidget cell;
    cell.resize(160, 24);
    QPalette selected = cell.palette();
    // Red plays the selection colour: whatever the memo leaves uncovered shows up as pure red in
    // the picture.
    selected.setColor(QPalette::Window, Qt::red);
    cell.setPalette(selected);
    cell.setAutoFillBackground(true);
    // The parent owns the memo and deletes it when the cell leaves scope.
    auto *memo = new GridMemoTextEdit(&cell);
    memo->setGeometry(cell.rect());
    memo->setPlainText(QStringLiteral("Hg one"));
    memo->fitToCell(4, cell.height());
    QCOMPARE(memo->viewport()->geometry().left(), 4);
    // Grabbing renders the cell with its child and needs no shown window. RGB32 makes the pixels
    // opaque, so they can be compared with qRgb() directly.
    const QImage picture = cell.grab().toImage().convertToFormat(QImage::Format_RGB32);
    int red = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            red += picture.pixel(x, y) == qRgb(255, 0, 0);
    QCOMPARE(red, 0);
}

// The moc output is included below because the Q_OBJECT class is declared in this source file, not
// in a header.
QTEST_MAIN(tst_GridMemoEditor)
#include "tst_gridmemoeditor.moc"
