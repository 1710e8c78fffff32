/*
 * Checks pictures in grid cells, from converting stored values to pixmaps and back, through
 * painting closed cells, to editing in place or in a combo box popup. Cell holds one editor
 * without a model and paints it on a white canvas. PictureTable shows a real table, where a value
 * goes from the model into the editor, is replaced by a paste and returns through postEditor().
 * Its edit() must succeed before there is a widget to paste into. The test pictures have one
 * yellow quarter, so scaling, clipping and placement can be read from the bounds of a colour.
 */
#include "DialogDriver.h"
#include "FakeEditorSite.h"
#include "TypedValuesModel.h"
#include "kavrin/grid/editors/CustomComboBoxPopup.h"
#include "kavrin/grid/editors/GridPictureComboBoxEditor.h"
#include "kavrin/grid/editors/GridPictureEditor.h"
#include "kavrin/grid/editors/PictureComboBox.h"
#include "kavrin/grid/editors/PictureEditorWidget.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridPixmapConversion.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/TestGridView.h"

#include <QBitmap>
#include <QBuffer>
#include <QClipboard>
#include <QIcon>
#include <QImage>
#include <QScrollBar>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Kavrin;
using GridEditorsTest::FakeEditorSite;
using GridEditorsTest::TypedValuesModel;
using GridViewsTest::TestGrid;
using GridViewsTest::TestGridView;

namespace {

// Dark cyan with a yellow top-left quarter, so that scaling and placement
// show in where the yellow lands.
QImage quartered(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QPainter painter(&image);
    // The halves are whole-number divisions: a picture of 200 by 100 gets a yellow area of 100 by
    // 50 at its top left.
    painter.fillRect(0, 0, width / 2, height / 2, Qt::yellow);
    return image;
}

QByteArray pngBytes(const QImage &image)
{
    // QImage saves to a device, so a buffer writes into the array. PNG loses nothing, which lets
    // later checks compare pixels exactly after decoding.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QImage rgb(const QImage &image)
{
    // QImage equality also requires equal formats, so both sides of a comparison are brought to
    // one format first. Any alpha is dropped on the way.
    return image.convertToFormat(QImage::Format_RGB32);
}

// The smallest rectangle holding every pixel of image that is not white,
// and the one holding every yellow pixel.
QRect inkBounds(const QImage &image, QRgb colour = 0)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // A colour of 0 means anything but white. It cannot clash with a real request made by
            // qRgb(), whose result has full alpha and is never 0. With no match the rectangle
            // stays empty.
            if (colour ? pixel == colour : pixel != qRgb(255, 255, 255))
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// An editor of a kind in a cell of the test grid, painted on a white canvas.
struct Cell
{
    Cell(GridEditor::Type kind, const QRect &rect, const QSize &canvas)
        : site(&host, rect)
        , repository(kvr_createEditorRepository(kind))
        , canvas(canvas)
    {
        host.resize(400, 300);
        view = grid.setTestView();
        // The steps build on one another: the repository gets its view, then creates the editor,
        // which is then tied to the repository and the site.
        repository->initialize(view, nullptr);
        editor.reset(repository->createEditor());
        editor->initEditor(repository.get(), &site);
    }

    GridPictureEditorRepository *pictures() const
    {
        // Null for a cell of the combo kind, whose repository is another class, so this serves
        // picture cells.
        return qobject_cast<GridPictureEditorRepository *>(repository.get());
    }

    QImage paint(const QVariant &value)
    {
        // The canvas can be larger than the cell, which makes any paint outside the cell's
        // rectangle visible to inkBounds().
        return paintCell(editor.get(), site, value, QImage::Format_RGB32, canvas);
    }

    // The site keeps the host's address, so host is declared before it. Members are destroyed in
    // reverse, which lets the editor go before its repository, and the view's grid last.
    TestGrid grid;
    TestGridView *view = nullptr;
    QWidget host;
    FakeEditorSite site;
    std::unique_ptr<GridEditorRepository> repository;
    std::unique_ptr<GridEditor> editor;
    QSize canvas;
};

// A picture column in a table, with its first cell in edit mode.
struct PictureTable
{
    // Both rows start with the same value: row 0 is edited, and row 1 shows whether an edit has
    // leaked. The model is set before column 0 is looked up, as the column's existence depends on
    // the model's data.
    PictureTable(GridEditor::Type kind, const QVariant &value)
        : model({{value}, {value}})
    {
        grid.resize(480, 320);
        grid.setViewType(Grid::TableView);
        view = grid.rootView();
        view->setModel(&model);
        grid.show();
        column = qobject_cast<GridColumn *>(view->getColumn(0));
        column->setEditorType(kind);
    }

    bool edit()
    {
        // Focus is set with no activation flags, then the editor is opened as by the F2 key. The
        // chain stops at the first step that fails, and the final test makes sure an editor is
        // really active.
        return view->setCellFocus(0, 0, Qt::NoModifier, GridEditor::ActivationPolicyFlag(0))
               && view->showEditor(GridEditor::F2Key) && view->activeEditor();
    }
    QWidget *editorWidget() const { return view->activeEditor() ? view->activeEditor()->getCellWidget() : nullptr; }

    // Declared before grid so that it is destroyed after it, and the view never outlives its
    // model.
    TypedValuesModel model;
    Grid grid;
    GridViewBase *view = nullptr;
    GridColumn *column = nullptr;
};

// Pastes a picture into the editor of the table's open cell, through the
// popup and its OK button for the combo kind.
bool pastePicture(PictureTable &table, const QImage &image)
{
    // The picture travels through the application's clipboard, replacing what was there, because
    // paste() takes no argument.
    QGuiApplication::clipboard()->setImage(image);
    QWidget *widget = table.editorWidget();
    if (auto *editor = qobject_cast<PictureEditorWidget *>(widget)) {
        editor->paste();
        return true;
    }
    // A widget of another class, or no widget at all, ends here with false, since qobject_cast
    // gives null in both cases.
    auto *box = qobject_cast<PictureComboBox *>(widget);
    if (!box)
        return false;
    box->showPopup();
    // The popup is tested for null as well as for visibility while waiting. Once this wait
    // succeeds it exists, so the lines after it use it without a check.
    if (!QTest::qWaitFor([box] { return box->popup() && box->popup()->isVisible(); }))
        return false;
    box->editor()->paste();
    box->popup()->okClick();
    // Success means the popup has closed after OK, so the caller goes on to post with the popup
    // out of the way.
    return QTest::qWaitFor([box] { return !box->popup()->isVisible(); });
}

} // namespace

class tst_GridPictureEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void conversions_data();
    void conversions();
    void madeForTheKind_data();
    void madeForTheKind();
    void textAndProportions_data();
    void textAndProportions();
    void painting_data();
    void painting();
    void comboCellShowsOnlyItsIcon();
    void editedPictureTakesTheColumnType_data();
    void editedPictureTakesTheColumnType();
    void fileThatIsNoImageKeepsTheCell();
    void openCellShowsTheWholePicture();
    void openCellKeepsThePicturesPlace_data();
    void openCellKeepsThePicturesPlace();
};

void tst_GridPictureEditor::initTestCase()
{
    // Runs once before the other tests. With the fade effect off, menus appear at once instead of
    // over an animation that would add to the waiting.
    QApplication::setEffectEnabled(Qt::UI_FadeMenu, false);
}

void tst_GridPictureEditor::conversions_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("picture");

    const QImage image = quartered(6, 4);
    QTest::newRow("PNG bytes") << QVariant(pngBytes(image)) << true;
    QTest::newRow("pixmap") << QVariant(QPixmap::fromImage(image)) << true;
    QTest::newRow("image") << QVariant(image) << true;
    // QBitmap is a kind of QPixmap but has a meta type of its own, so a variant holding one is a
    // separate case for the conversion.
    QTest::newRow("bitmap") << QVariant(QBitmap::fromImage(image.convertToFormat(QImage::Format_Mono))) << true;
    // An icon has many pictures, none of them the value's.
    QTest::newRow("icon") << QVariant(QIcon(QPixmap::fromImage(image))) << false;
    QTest::newRow("bytes of no image") << QVariant(QByteArray("no picture")) << false;
    QTest::newRow("empty bytes") << QVariant(QByteArray()) << false;
    QTest::newRow("text") << QVariant(QStringLiteral("abc")) << false;
    QTest::newRow("nothing") << QVariant() << false;
}

void tst_GridPictureEditor::conversions()
{
    QFETCH(QVariant, value);
    QFETCH(bool, picture);

    // Starts as a valid 3 by 3 picture, so the null check below proves that a failed conversion
    // clears its argument and does not just leave it alone.
    QPixmap pixmap(3, 3);
    QCOMPARE(kvr_qvariant_to_pixmap(value, pixmap), picture);
    QCOMPARE(pixmap.isNull(), !picture);
    // The two conversion functions must agree, on failure too, where both sizes are 0 by 0.
    QCOMPARE(kvr_variant_to_pixmap(value).size(), pixmap.size());
    if (!picture)
        return;
    QCOMPARE(pixmap.size(), QSize(6, 4));

    // Back to each stored type; bytes are PNG and give the same picture.
    const QByteArray bytes = kvr_pixmap_to_variant(QMetaType::QByteArray, pixmap).toByteArray();
    // These are the first four bytes of the PNG signature. The hex escape ends before P, which is
    // not a hex digit.
    QVERIFY(bytes.startsWith("\x89PNG"));
    QCOMPARE(rgb(QImage::fromData(bytes)), rgb(pixmap.toImage()));
    const QList<int> types{QMetaType::QPixmap, QMetaType::QIcon, QMetaType::QImage, QMetaType::QBitmap};
    for (int type : types) {
        const QVariant back = kvr_pixmap_to_variant(type, pixmap);
        QCOMPARE(back.typeId(), type);
    }
    // Pixels are compared for the image type. A bitmap has two colours and could not give back
    // cyan and yellow, so for that type the check stops at the type id.
    QCOMPARE(rgb(kvr_pixmap_to_variant(QMetaType::QImage, pixmap).value<QImage>()), rgb(pixmap.toImage()));
    // The icon offers exactly one size, that of the pixmap it was made from.
    QCOMPARE(kvr_pixmap_to_variant(QMetaType::QIcon, pixmap).value<QIcon>().availableSizes(),
             QList<QSize>{QSize(6, 4)});
}

void tst_GridPictureEditor::madeForTheKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QSize>("defaultSize");

    QTest::newRow("picture") << int(GridEditor::Picture) << QSize(8, 8);
    // A null image reports a size of 0 by 0, so this stands for no picture at all.
    QTest::newRow("picture combo box") << int(GridEditor::PictureComboBox) << QSize(0, 0);
}

void tst_GridPictureEditor::madeForTheKind()
{
    QFETCH(int, kind);
    QFETCH(QSize, defaultSize);

    // A new row takes the column's defaults: a transparent 8 by 8 picture
    // for the picture kind, none for the combo kind.
    QStandardItemModel model(1, 1);
    // The existing row holds PNG bytes, so the column is one of byte arrays and the new row's
    // value is expected as bytes too.
    model.setData(model.index(0, 0), pngBytes(quartered(10, 10)), Qt::EditRole);
    Grid grid;
    grid.resize(480, 320);
    grid.setViewType(Grid::TableView);
    GridViewBase *view = grid.rootView();
    view->setModel(&model);
    grid.show();
    auto *column = qobject_cast<GridColumn *>(view->getColumn(0));
    column->setEditorType(GridEditor::Type(kind));
    GridEditorRepository *repository = column->editorRepository();
    const bool picture = kind == GridEditor::Picture;
    QCOMPARE(bool(qobject_cast<GridPictureEditorRepository *>(repository)), picture);
    QCOMPARE(bool(qobject_cast<GridPictureComboBoxEditorRepository *>(repository)), !picture);
    // Centred until the view gives it the column's alignment.
    const std::unique_ptr<GridEditorRepository> own(kvr_createEditorRepository(GridEditor::Type(kind)));
    QCOMPARE(int(own->alignment()), int(Qt::AlignHCenter | Qt::AlignVCenter));

    // With the new row placed at the end, it gets index 1, which the checks below read.
    view->options()->setNewRowPlace(AtEnd);
    QVERIFY(view->showNewRowEditor());
    QCOMPARE(model.rowCount(), 2);
    // QStandardItemModel keeps one value for the display and edit roles, so both reads must give
    // the same default.
    for (Qt::ItemDataRole role : {Qt::DisplayRole, Qt::EditRole}) {
        const QVariant value = model.data(model.index(1, 0), role);
        QCOMPARE(value.typeId(), int(QMetaType::QByteArray));
        const QImage image = QImage::fromData(value.toByteArray());
        QCOMPARE(image.size(), defaultSize);
        // For the combo kind the image is 0 by 0 and the loops do not run; for the picture kind
        // all 64 pixels must be fully transparent.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                QCOMPARE(qAlpha(image.pixel(x, y)), 0);
    }
    if (picture) {
        Cell cell(GridEditor::Picture, QRect(0, 0, 40, 40), QSize(40, 40));
        const QVariant shown = model.data(model.index(1, 0), Qt::EditRole);
        QCOMPARE(cell.repository->valueToText(shown), QStringLiteral("[Picture 8x8]"));
        // Being transparent, the default picture must look the same as a cell without a value,
        // even though its text reports a size.
        QCOMPARE(cell.paint(shown), cell.paint(QVariant()));
        return;
    }
    // The combo kind's icon with its magenta key made transparent.
    const QImage icon = repository->icon().pixmap(QSize(16, 16)).toImage();
    QVERIFY(!icon.isNull());
    int clear = 0;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            const QRgb pixel = icon.pixel(x, y);
            // The mask drops alpha and compares just the colour. Magenta is accepted where the
            // pixel is fully transparent, since such a pixel shows nothing.
            QVERIFY(qAlpha(pixel) == 0 || (pixel & 0xffffff) != 0xff00ff);
            clear += qAlpha(pixel) == 0;
        }
    }
    // An icon without a single transparent pixel would pass the loop above, so at least one is
    // required.
    QVERIFY(clear > 0);
}

void tst_GridPictureEditor::textAndProportions_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("heightAt100");
    QTest::addColumn<int>("widthAt200");

    const QImage image = quartered(200, 100);
    // The proportions are kept: 200 by 100 at width 100 is 100 * 100 / 200 = 50 high, and at
    // height 200 it is 200 * 200 / 100 = 400 wide.
    QTest::newRow("PNG bytes") << QVariant(pngBytes(image)) << "[Picture 200x100]" << 50 << 400;
    QTest::newRow("pixmap") << QVariant(QPixmap::fromImage(image)) << "[Picture 200x100]" << 50 << 400;
    QTest::newRow("image") << QVariant(image) << "[Picture 200x100]" << 50 << 400;
    // Fractions are cut, not rounded: 100 * 70 / 30 = 233.3 gives 233, and 200 * 30 / 70 = 85.7
    // gives 85.
    QTest::newRow("tall image, truncated") << QVariant(quartered(30, 70)) << "[Picture 30x70]" << 233 << 85;
    // No picture: no preferred height, the width of the text.
    QTest::newRow("bytes of no image") << QVariant(QByteArray("abc")) << "[Picture 0x0]" << -1 << 0;
    QTest::newRow("text") << QVariant(QStringLiteral("abc")) << "[Picture 0x0]" << -1 << 0;
}

void tst_GridPictureEditor::textAndProportions()
{
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    QFETCH(int, heightAt100);
    QFETCH(int, widthAt200);

    // Used without a view or an editor: the text and the preferred sizes need just the value and
    // the font.
    GridPictureEditorRepository repository;
    const QFont font = QApplication::font();
    QCOMPARE(repository.valueToText(value), text);
    QCOMPARE(repository.heightForWidth(100, font, value), heightAt100);
    if (widthAt200) {
        QCOMPARE(repository.widthForHeight(200, font, value), widthAt200);
    } else {
        // A 0 in the data row marks a value without a picture. The expected width is then that of
        // the text plus one font height as spare room.
        const QFontMetrics metrics(font);
        QCOMPARE(repository.widthForHeight(200, font, value),
                 metrics.size(Qt::TextSingleLine, text).width() + metrics.height());
    }
}

void tst_GridPictureEditor::painting_data()
{
    QTest::addColumn<bool>("scaled");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QRect>("ink");
    QTest::addColumn<QRect>("yellow");

    // The cell is 100 by 100 at (100, 50) of a larger canvas: the 200 by 100
    // picture must stay inside it.
    const int centred = Qt::AlignHCenter | Qt::AlignVCenter;
    // Fitting 200 by 100 into the cell halves it to 100 by 50. Centring leaves 25 pixels above, so
    // the top is 50 + 25 = 75; bottom alignment puts it at 150 - 50 = 100.
    QTest::newRow("scaled, centred") << true << centred << QRect(100, 75, 100, 50) << QRect(100, 75, 50, 25);
    QTest::newRow("scaled, bottom right") << true << int(Qt::AlignRight | Qt::AlignBottom)
                                          << QRect(100, 100, 100, 50) << QRect(100, 100, 50, 25);
    // At its own size the picture is 100 pixels too wide, so centring cuts 50 from either side. Of
    // the 100 yellow columns the right-hand 50 remain, starting at the cell's left edge.
    QTest::newRow("own size, centred") << false << centred << QRect(100, 50, 100, 100) << QRect(100, 50, 50, 50);
    // Aligned left, the cut falls wholly on the right: the visible 100 columns are the yellow
    // ones, in the upper 50 rows.
    QTest::newRow("own size, top left") << false << int(Qt::AlignLeft | Qt::AlignTop) << QRect(100, 50, 100, 100)
                                        << QRect(100, 50, 100, 50);
}

void tst_GridPictureEditor::painting()
{
    QFETCH(bool, scaled);
    QFETCH(int, alignment);
    QFETCH(QRect, ink);
    QFETCH(QRect, yellow);

    Cell cell(GridEditor::Picture, QRect(100, 50, 100, 100), QSize(320, 220));
    // Scaling and alignment are set after the editor was made, so painting has to follow the
    // repository's current settings.
    cell.pictures()->setScaled(scaled);
    cell.repository->setAlignment(Qt::Alignment(alignment));
    const QImage painted = cell.paint(QPixmap::fromImage(quartered(200, 100)));
    QCOMPARE(inkBounds(painted), ink);
    QCOMPARE(inkBounds(painted, qRgb(255, 255, 0)), yellow);
}

void tst_GridPictureEditor::comboCellShowsOnlyItsIcon()
{
    // Whatever the value, the cell shows the icon centred; greyed when the
    // cell is disabled.
    Cell cell(GridEditor::PictureComboBox, QRect(0, 0, 60, 24), QSize(60, 24));
    const QImage empty = cell.paint(QVariant());
    const QRect icon = inkBounds(empty);
    QVERIFY(!icon.isEmpty());
    QVERIFY(icon.width() <= 16 && icon.height() <= 16);
    // One pixel of slack covers whole-number centring: an icon 16 wide in a cell 60 wide spans x
    // from 22 to 37, and QRect gives its centre as 29, not 30.
    QVERIFY(qAbs(icon.center().x() - 30) <= 1 && qAbs(icon.center().y() - 12) <= 1);
    QCOMPARE(cell.paint(QPixmap::fromImage(quartered(200, 100))), empty);
    QCOMPARE(cell.paint(pngBytes(quartered(8, 8))), empty);
    // Painted by hand rather than through paint(), which offers no way to change the option;
    // clearing the enabled flag is what makes the cell disabled.
    GridEditorStyleOption option;
    cell.site.initStyleOption(&option);
    option.state &= ~QStyle::State_Enabled;
    QImage disabled(cell.canvas, QImage::Format_RGB32);
    disabled.fill(Qt::white);
    QPainter painter(&disabled);
    cell.editor->paintEvent(painter, option);
    painter.end();
    QVERIFY(disabled != empty);
    // Greying may change the colours but not the place or extent of the icon.
    QCOMPARE(inkBounds(disabled), icon);
}

void tst_GridPictureEditor::editedPictureTakesTheColumnType_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QVariant>("stored");

    const QImage before = quartered(10, 10);
    // Crosses two kinds with three stored types, giving six rows; the kind's name keeps the row
    // titles distinct.
    for (int kind : {int(GridEditor::Picture), int(GridEditor::PictureComboBox)}) {
        const char *name = kind == GridEditor::Picture ? "picture" : "picture combo box";
        QTest::addRow("%s, PNG bytes", name) << kind << QVariant(pngBytes(before));
        QTest::addRow("%s, pixmap", name) << kind << QVariant(QPixmap::fromImage(before));
        QTest::addRow("%s, image", name) << kind << QVariant(before);
    }
}

void tst_GridPictureEditor::editedPictureTakesTheColumnType()
{
    QFETCH(int, kind);
    QFETCH(QVariant, stored);

    PictureTable table(GridEditor::Type(kind), stored);
    // The view gives the column's default the type of the column's values
    // (the kind's own PNG bytes stay for a column of bytes), so an edited
    // picture goes back as that type.
    QCOMPARE(table.column->editorRepository()->defaultValue(Qt::EditRole).typeId(), stored.typeId());
    QVERIFY(table.edit());
    QVERIFY(table.editorWidget());
    // Its size of 12 by 6 differs from the stored 10 by 10, so the old picture cannot be taken for
    // the pasted one.
    const QImage pasted = quartered(12, 6);
    QVERIFY(pastePicture(table, pasted));
    QVERIFY(table.view->postEditor());

    const QVariant posted = table.model.data(table.model.index(0, 0), Qt::EditRole);
    QCOMPARE(posted.typeId(), stored.typeId());
    if (posted.typeId() == QMetaType::QByteArray)
        QVERIFY(posted.toByteArray().startsWith("\x89PNG"));
    // Going through a pixmap lets one comparison serve bytes, pixmaps and images alike.
    QCOMPARE(rgb(kvr_variant_to_pixmap(posted).toImage()), rgb(pasted));
    // The other row keeps its picture.
    const QVariant other = table.model.data(table.model.index(1, 0), Qt::EditRole);
    QCOMPARE(other.typeId(), stored.typeId());
    QCOMPARE(rgb(kvr_variant_to_pixmap(other).toImage()), rgb(kvr_variant_to_pixmap(stored).toImage()));
}

void tst_GridPictureEditor::fileThatIsNoImageKeepsTheCell()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The name ends in .png though the content is text, so the extension alone must not make the
    // file pass as a picture.
    const QString path = dir.filePath(QStringLiteral("notes.png"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("plain words, no picture");
    // Closing flushes the words to disk, so that the editor finds them when it reads the file.
    file.close();

    const QByteArray stored = pngBytes(quartered(10, 10));
    PictureTable table(GridEditor::Picture, stored);
    QVERIFY(table.edit());
    auto *widget = qobject_cast<PictureEditorWidget *>(table.editorWidget());
    QVERIFY(widget);
    // Created once the editor is open, so it counts signals from the failed load and not from
    // opening.
    QSignalSpy modifying(table.view, &GridViewBase::editorModifying);
    // The driver holds its step before load() asks for a file, so that the choice is ready when
    // the dialog comes up.
    DialogDriver driver({chooseFile(path)});
    widget->load();
    QVERIFY(runUntilDone(driver));
    QCOMPARE(modifying.count(), 0);
    QVERIFY(!table.view->activeEditor()->isContextModified());
    QCOMPARE(widget->pixmap().size(), QSize(10, 10));
    QVERIFY(table.view->closeEditor());
    // The stored bytes must come back identical; a picture decoded and encoded again on closing
    // could differ here.
    QCOMPARE(table.model.data(table.model.index(0, 0), Qt::EditRole), QVariant(stored));
}

// A picture taller than its row opens fitted to the cell, as the closed
// cell shows it, not at its own size under a scroll bar; zooming it is
// still the user's.
void tst_GridPictureEditor::openCellShowsTheWholePicture()
{
    PictureTable table(GridEditor::Picture, QVariant(QPixmap::fromImage(quartered(64, 40))));
    QVERIFY(QTest::qWaitForWindowExposed(&table.grid));
    QVERIFY(table.edit());
    // Lets pending layout and resize events run, so that the geometry read below is the settled
    // one.
    QCoreApplication::processEvents();
    auto *widget = qobject_cast<PictureEditorWidget *>(table.editorWidget());
    QVERIFY(widget);
    // A precondition: if the row were as high as the picture, nothing would have to shrink and the
    // test would prove nothing.
    QVERIFY2(widget->height() < 40, "the row is lower than the picture");
    QVERIFY(!widget->horizontalScrollBar()->isVisible());
    QVERIFY(!widget->verticalScrollBar()->isVisible());
    const QWidget *label = widget->widget();
    QVERIFY(label->isVisible());
    // The label's geometry is relative to the viewport, so the whole picture is in view when the
    // viewport's rectangle contains it.
    QVERIFY(QRect(QPoint(0, 0), widget->viewport()->size()).contains(label->geometry()));
    // Fitted means touching the viewport in at least one direction, with a pixel of slack for
    // rounding: in a viewport 20 high, 64 by 40 becomes 32 by 20 and fills the height.
    QVERIFY(label->height() >= widget->viewport()->height() - 1 || label->width() >= widget->viewport()->width() - 1);

    widget->zoomIn();
    widget->zoomIn();
    const double zoomed = widget->scaleFactor();
    // A resize is the moment at which a fitted picture would be fitted again; after zooming by
    // hand the factor has to stay as it was.
    widget->resize(widget->width() + 10, widget->height());
    QCoreApplication::processEvents();
    QCOMPARE(widget->scaleFactor(), zoomed);
}

// A picture smaller than its cell stays where the closed cell drew it once
// the cell opens, on whichever side the column aligns it.
void tst_GridPictureEditor::openCellKeepsThePicturesPlace_data()
{
    QTest::addColumn<int>("alignment");
    QTest::newRow("right") << int(Qt::AlignRight | Qt::AlignVCenter);
    QTest::newRow("left") << int(Qt::AlignLeft | Qt::AlignVCenter);
    QTest::newRow("centred") << int(Qt::AlignHCenter | Qt::AlignVCenter);
}

void tst_GridPictureEditor::openCellKeepsThePicturesPlace()
{
    QFETCH(int, alignment);
    PictureTable table(GridEditor::Picture, QVariant(QPixmap::fromImage(quartered(12, 8))));
    table.column->setWidth(120);
    table.column->setTextAlignment(Qt::Alignment(alignment));
    QVERIFY(QTest::qWaitForWindowExposed(&table.grid));
    QVERIFY(table.edit());
    QCoreApplication::processEvents();
    auto *widget = qobject_cast<PictureEditorWidget *>(table.editorWidget());
    QVERIFY(widget);
    const QRect label = widget->widget()->geometry();
    const int room = widget->viewport()->width();
    // A precondition: in a picture nearly as wide as the cell, left, right and centred placement
    // could hardly be told apart.
    QVERIFY2(label.width() < room / 2, "the picture is much narrower than its cell");
    const int before = label.left();
    // QRect::right() is the last column inside the rectangle, hence the extra 1. With 120 pixels
    // of room and a picture 12 wide at the right, before is 108, right() is 119 and after is 0.
    const int after = room - label.right() - 1;
    // The three horizontal flags are separate bits, so a centred value fails both tests and
    // reaches the last branch, where the two gaps may differ by one pixel. A failure prints both
    // gaps.
    if (alignment & Qt::AlignRight)
        QVERIFY2(after <= 1 && before > room / 2, qPrintable(QStringLiteral("%1 | %2").arg(before).arg(after)));
    else if (alignment & Qt::AlignLeft)
        QVERIFY2(before <= 1 && after > room / 2, qPrintable(QStringLiteral("%1 | %2").arg(before).arg(after)));
    else
        QVERIFY2(qAbs(before - after) <= 1, qPrintable(QStringLiteral("%1 | %2").arg(before).arg(after)));
}

QTEST_MAIN(tst_GridPictureEditor)
#include "tst_gridpictureeditor.moc"
