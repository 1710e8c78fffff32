/*
 * Tests the blob cell editor in two settings. The paint and text tests build an editor on a fake
 * cell site, then inspect the pixels it draws or ask its repository how a value reads as text. The
 * last test works in a shown grid instead: it types into the editor's popup and follows the value
 * from the popup to the editor and on to the model. The HTML switch belongs to the repository and
 * is set before the editor is created from it.
 */
#include "FakeEditorSite.h"
#include "TypedValuesModel.h"
#include "kavrin/grid/editors/CustomComboBoxPopup.h"
#include "kavrin/grid/editors/GridBlobEditor.h"
#include "kavrin/grid/editors/TextComboBox.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/TestGridView.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTextEdit>
#include <QtTest>

#include <memory>

using namespace Kavrin;
using GridEditorsTest::FakeEditorSite;
using GridEditorsTest::TypedValuesModel;
using GridViewsTest::TestGrid;
using GridViewsTest::TestGridView;

namespace {

// Member order matters. The site takes the address of the host, so the host is declared first;
// destruction runs backwards, so the editor goes before the repository and the site it was
// initialised with.
struct BlobCell
{
    // The cell is 80 by 40 at the host's origin, which puts its centre at (40, 20), the point the
    // icon test checks against.
    explicit BlobCell(bool html)
        : site(&host, QRect(0, 0, 80, 40))
        , repository(new GridBlobEditorRepository())
    {
        host.resize(300, 100);
        view = grid.setTestView();
        repository->initialize(view, nullptr);
        repository->setHTML(html);
        editor.reset(static_cast<GridBlobEditor *>(repository->createEditor()));
        editor->initEditor(repository.get(), &site);
    }

    // An RGB32 image keeps no transparency, so its pixels compare directly with the opaque values
    // that qRgb makes.
    QImage paint(const QVariant &value, bool enabled = true)
    {
        return paintCell(editor.get(), site, value, QImage::Format_RGB32, QSize(), enabled);
    }

    TestGrid grid;
    TestGridView *view = nullptr;
    QWidget host;
    FakeEditorSite site;
    std::unique_ptr<GridBlobEditorRepository> repository;
    std::unique_ptr<GridBlobEditor> editor;
};

// Unites a one-pixel rectangle for each pixel that isn't pure white, so ink at (3, 4) and (5, 4)
// gives x 3, y 4, width 3, height 1. A blank image gives an empty rectangle. A ground of another
// colour would count as ink.
QRect inkBounds(const QImage &image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

} // namespace

class tst_GridBlobEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void madeForTheKind();
    void cellShowsOnlyTheIcon();
    void iconInTheTextColour_data();
    void iconInTheTextColour();
    void openFieldIconInTheTextColour();
    void textLikeAMemo_data();
    void textLikeAMemo();
    void editedValueIsText_data();
    void editedValueIsText();
};

void tst_GridBlobEditor::initTestCase()
{
    QApplication::setEffectEnabled(Qt::UI_FadeMenu, false);
}

// The factory gets just the kind, and the cast yields null unless it chose the blob class.
// Alignments are compared as int, so both sides have one type and a failure prints numbers.
void tst_GridBlobEditor::madeForTheKind()
{
    std::unique_ptr<GridEditorRepository> repository(kvr_createEditorRepository(GridEditor::Blob));
    QVERIFY(qobject_cast<GridBlobEditorRepository *>(repository.get()));
    QCOMPARE(int(repository->alignment()), int(Qt::AlignHCenter | Qt::AlignVCenter));
    QVERIFY(!repository->icon().isNull());
}

void tst_GridBlobEditor::cellShowsOnlyTheIcon()
{
    BlobCell cell(true);
    const QImage empty = cell.paint(QString());
    const QRect icon = inkBounds(empty);
    QVERIFY(!icon.isEmpty());
    QVERIFY(icon.width() <= 16 && icon.height() <= 16);
    // One pixel of slack covers rounding: an icon 16 wide over x 32 to 47 has its centre at 39,
    // not 40.
    QVERIFY(qAbs(icon.center().x() - 40) <= 1 && qAbs(icon.center().y() - 20) <= 1);
    // Image equality covers each pixel, so a single dot of text drawn beside the icon would fail
    // here.
    QCOMPARE(cell.paint(QStringLiteral("<b>a long text</b> that would fill the cell")), empty);
    QCOMPARE(cell.paint(QByteArray("bytes")), empty);

    // Disabling may change the icon's colour but not its place or extent.
    const QImage disabled = cell.paint(QStringLiteral("x"), false);
    QVERIFY(disabled != empty);
    QCOMPARE(inkBounds(disabled), icon);
}

void tst_GridBlobEditor::iconInTheTextColour_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QPalette::ColorGroup>("group");
    QTest::addColumn<QPalette::ColorRole>("role");
    QTest::newRow("plain") << false << true << QPalette::Active << QPalette::Text;
    QTest::newRow("selected") << true << true << QPalette::Active << QPalette::HighlightedText;
    QTest::newRow("disabled") << false << false << QPalette::Disabled << QPalette::Text;
}

// The icon is a glyph like the text it stands for: it takes the cell's text
// colour, so that a dark theme's light text shows it as well as a light one's.
void tst_GridBlobEditor::iconInTheTextColour()
{
    QFETCH(bool, selected);
    QFETCH(bool, enabled);
    QFETCH(QPalette::ColorGroup, group);
    QFETCH(QPalette::ColorRole, role);
    const QPalette before = QApplication::palette();
    QPalette palette = before;
    // The three colours have the hues 0, 240 and 120, so an icon drawn with the wrong palette
    // entry cannot pass the hue check below.
    palette.setColor(QPalette::Active, QPalette::Text, QColor(200, 0, 0));
    palette.setColor(QPalette::Active, QPalette::HighlightedText, QColor(0, 0, 200));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0, 150, 0));
    QApplication::setPalette(palette);
    BlobCell cell(false);
    cell.site.selected = selected;
    const QImage image = cell.paint(QString(), enabled);
    // Restored before the first check, because a failing QVERIFY returns at once and would leave
    // the test palette to the tests that follow.
    QApplication::setPalette(before);

    const QRect ink = inkBounds(image);
    QVERIFY(!ink.isEmpty());
    QSet<QRgb> colours;
    for (int y = ink.top(); y <= ink.bottom(); ++y) {
        for (int x = ink.left(); x <= ink.right(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                colours.insert(image.pixel(x, y));
        }
    }
    // The glyph's solid pixels are the colour itself; its edges blend it
    // with the ground.
    QVERIFY(colours.contains(palette.color(group, role).rgb()));
    // Blending with white keeps the hue, since the two lower channels stay equal: half of (200, 0,
    // 0) on white is about (228, 128, 128), still hue 0. Greys have no hue and report -1, so they
    // are let through by their zero saturation.
    const QColor wanted = palette.color(group, role);
    for (QRgb colour : std::as_const(colours)) {
        const QColor c = QColor::fromRgb(colour);
        QVERIFY2(c.hue() == wanted.hue() || c.saturation() == 0,
                 qPrintable(QStringLiteral("ink %1 is not a shade of %2").arg(c.name(), wanted.name())));
    }
}

// The open field shows the icon in its own text colour too: drawn as it is,
// the dark glyph was lost on the dark themes' field.
void tst_GridBlobEditor::openFieldIconInTheTextColour()
{
    BlobCell cell(false);
    cell.editor->setEditMode(true);
    QWidget *field = cell.editor->getCellWidget();
    QVERIFY(field);
    const QColor ink(200, 0, 0);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Text, ink);
    field->setPalette(palette);
    field->resize(120, 24);
    QImage image(field->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    field->render(&image);
    // Counts exact matches only, so the glyph's blended edges don't add to the total.
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inked += image.pixelColor(x, y) == ink ? 1 : 0;
    QVERIFY2(inked >= 8, qPrintable(QString::number(inked)));
}

void tst_GridBlobEditor::textLikeAMemo_data()
{
    QTest::addColumn<bool>("html");
    QTest::addColumn<QVariant>("value");
    // The plain literals in the rows fit this column because QTestData turns a const char pointer
    // into a QString.
    QTest::addColumn<QString>("text");

    QTest::newRow("HTML on: bold x reads x") << true << QVariant(QStringLiteral("<b>x</b>")) << "x";
    QTest::newRow("HTML off: the tags are kept") << false << QVariant(QStringLiteral("<b>x</b>")) << "<b>x</b>";
    QTest::newRow("bytes read as text") << false << QVariant(QByteArray("ab")) << "ab";
}

void tst_GridBlobEditor::textLikeAMemo()
{
    QFETCH(bool, html);
    QFETCH(QVariant, value);
    QFETCH(QString, text);

    BlobCell cell(html);
    QCOMPARE(cell.repository->valueToText(value), text);
}

void tst_GridBlobEditor::editedValueIsText_data()
{
    QTest::addColumn<QVariant>("stored");

    QTest::newRow("bytes column") << QVariant(QByteArray("old"));
    QTest::newRow("text column") << QVariant(QStringLiteral("old"));
}

// Takes one edit from opening to posting. Both rows start as "old" and must end as a QString, even
// where the column held bytes.
void tst_GridBlobEditor::editedValueIsText()
{
    QFETCH(QVariant, stored);

    // Declared before the grid, so that the grid is destroyed first and doesn't outlive its model.
    TypedValuesModel model({{stored}});
    Grid grid;
    grid.resize(480, 320);
    grid.setViewType(Grid::TableView);
    GridViewBase *view = grid.rootView();
    view->setModel(&model);
    grid.show();
    auto *column = qobject_cast<GridColumn *>(view->getColumn(0));
    column->setEditorType(GridEditor::Blob);
    // The default has the type of the column's values: the kind's own empty
    // bytes for a column of bytes, an empty text for a text column.
    QCOMPARE(column->editorRepository()->defaultValue(Qt::EditRole).metaType(), stored.metaType());

    // Focus moves with no activation reason, so the editor is opened by the explicit F2 request on
    // the next line.
    QVERIFY(view->setCellFocus(0, 0, Qt::NoModifier, GridEditor::ActivationPolicyFlag(0)));
    QVERIFY(view->showEditor(GridEditor::F2Key));
    auto *box = qobject_cast<TextComboBox *>(view->activeEditor()->getCellWidget());
    QVERIFY(box);
    QCOMPARE(box->popupButtons(), 3);
    QCOMPARE(box->text(), QStringLiteral("old"));

    box->showPopup();
    QTRY_VERIFY(box->popup() && box->popup()->isVisible());
    // Typing in the popup must not count as a modification; accepting with OK must count as
    // exactly one. The cursor goes to the end first, so that the keys append to "old" wherever it
    // stood.
    QSignalSpy modifying(view, &GridViewBase::editorModifying);
    box->textEdit()->moveCursor(QTextCursor::End);
    QTest::keyClicks(box->textEdit(), QStringLiteral(" text"));
    QCOMPARE(modifying.count(), 0);
    box->popup()->okClick();
    QTRY_VERIFY(!box->popup()->isVisible());
    QCOMPARE(modifying.count(), 1);
    // Read between accepting and posting: the editor already holds the new text, and postEditor is
    // what takes it to the model.
    const QVariant editing = static_cast<GridEditorBase *>(view->activeEditor())->getEditingValue();
    QCOMPARE(editing, QVariant(QStringLiteral("old text")));

    QVERIFY(view->postEditor());
    QCOMPARE(model.data(model.index(0, 0), Qt::EditRole), QVariant(QStringLiteral("old text")));
}

QTEST_MAIN(tst_GridBlobEditor)
#include "tst_gridblobeditor.moc"
