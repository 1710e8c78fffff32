/*
 * Tests how fills, images, list rows and component indexes travel through QMimeData into and out
 * of a document's theme tables. Most tests fill a theme, get drag data from a model or a free
 * function, offer it to the same or another document, and then compare the tables and the text of
 * the last undo step. A model and its document's theme pointer reach the same tables, so a change
 * made through one is read back through the other. Documents are declared before the models built
 * on them, so the models are destroyed first.
 */
#include "design/document/ArtboardDocumentModel.h"
#include "design/document/ComponentsDocumentModel.h"
#include "design/document/IDocumentHistory.h"
#include "design/document/IStyleComponentRepository.h"
#include "design/document/IHistoryCommand.h"
#include "design/document/IStyleDocumentTheme.h"
#include "design/document/StyleDocument.h"
#include "design/document/StyleDocumentResourceModel.h"
#include "design/document/StyleDocumentThemeColorModel.h"
#include "design/document/StyleDocumentThemeFontModel.h"
#include "design/document/StyleDragData.h"
#include "design/document/StyleFillFragment.h"
#include "design/model/StyleObject.h"
#include "design/model/StyleShapeFill.h"
#include "design/model/StyleShapeFont.h"
#include "design/model/StyleShapeTexture.h"
#include "design/model/StyleThemeResource.h"
#include "kavrin/grid/GridIndexListMimeData.h"

#include <QAbstractItemModelTester>
#include <QFont>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <memory>

namespace {

// Leaves every field but the colour at its default, so a fill read back from a fragment can be
// compared whole with a fresh one.
StyleShapeFill solid(QColor color)
{
    StyleShapeFill fill;
    fill.setColor(color);
    return fill;
}

// Makes an opaque image whose pixels depend on position and seed, so a wrong size, a shifted row
// or a mixed-up image shows in a comparison. The & 255 keeps each channel in range: x = 3, y = 2,
// seed 1 gives red 3 * 7 + 1 = 22, green 2 * 13 = 26, blue 1.
QImage pattern(int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgba((x * 7 + seed) & 255, (y * 13) & 255, seed & 255, 255));
    return image;
}

// Gives an empty string when there is nothing to undo, so a comparison with an expected text fails
// cleanly instead of reading through a null command.
QString lastStepText(StyleDocument *document)
{
    IHistoryCommand *command = document->history()->undoCommand();
    return command ? command->text() : QString();
}

// Adds the index list to the model's own drag data. Both are needed for a move inside a list: the
// model refuses an index list that lacks what its mimeData puts in. The caller owns the object
// mimeData returns, hence the unique_ptr.
std::unique_ptr<QMimeData> dragOf(QAbstractItemModel *model, const QModelIndexList &indexes)
{
    std::unique_ptr<QMimeData> data(model->mimeData(indexes));
    data->setData(Kavrin::kavrinIndexListMimeType, Kavrin::kvr_indexListToData(model, indexes));
    return data;
}

// The fill holds the uid of a resource and not the image, so it can name a resource the document
// does not have. Fit is set so that a test can tell the scale behaviour was carried over; an image
// turned into a fill by fillFromVariant gets Cover.
StyleShapeFill textureFill(const QUuid &resource)
{
    StyleShapeTexture texture;
    texture.setScaleBehavior(StyleShapeTexture::Fit);
    texture.setUid(resource);
    StyleShapeFill fill;
    fill.setTexture(texture);
    return fill;
}

} // namespace

class tst_DragDrop : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init before every test function and again for each data row. The pattern
    // matches any text, so a single warning fails the running test even when all its comparisons
    // hold.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    void solidFillTravelsBetweenDocuments();
    void textureFillCarriesItsResource();
    void fragmentReading_data();
    void fragmentReading();
    void colorDropsAreStepsAndDeduplicated();
    void listDropRowRule_data();
    void listDropRowRule();
    void imageDropsAndResourceTexts();
    void droppedImagesSurviveSaveAndOpen_data();
    void droppedImagesSurviveSaveAndOpen();
    void fontEditsMakeNoStep();
    void componentIndexPayload_data();
    void componentIndexPayload();
    void fillFromMimeDataOrder();
    void dragFormatsAreDeclared();
};

void tst_DragDrop::solidFillTravelsBetweenDocuments()
{
    std::unique_ptr<StyleDocument> source(StyleDocument::create());
    std::unique_ptr<StyleDocument> target(StyleDocument::create());
    source->documentTheme()->addColor(QStringLiteral("Brand"), QUuid::createUuid(), solid(QColor(10, 120, 200)), -1);
    StyleDocumentThemeColorModel from(source.get(), source->documentTheme());
    StyleDocumentThemeColorModel to(target.get(), target->documentTheme());
    // Watches the model through the drop and reports a failure when its signals, row counts or
    // indexes contradict each other.
    QAbstractItemModelTester tester(&to);

    // Only the name cell is dragged, yet the data must describe the whole colour: its name and its
    // fill.
    std::unique_ptr<QMimeData> data(from.mimeData({from.index(0, 0)}));
    QCOMPARE(QString::fromUtf8(data->data(fillNameMimeType)), QStringLiteral("Brand"));
    QVERIFY(data->data(fillMimeType).startsWith("<?xml"));
    // Row -1 means that no place between rows was given; the target table is empty, so the colour
    // lands in row 0.
    QVERIFY(to.canDropMimeData(data.get(), Qt::CopyAction, -1, 0, QModelIndex()));
    const int resources = target->documentTheme()->resourceCount();
    QVERIFY(to.dropMimeData(data.get(), Qt::CopyAction, -1, 0, QModelIndex()));
    QCOMPARE(to.rowCount(), 1);
    QCOMPARE(to.index(0, 0).data().toString(), QStringLiteral("Brand"));
    // Theme -1 reads the current theme in both documents, and the whole fills are compared, not
    // just their colours.
    QCOMPARE(target->documentTheme()->colorValue(0, -1), source->documentTheme()->colorValue(0, -1));
    // A plain colour refers to no resource, so the count taken before the drop must not change.
    QCOMPARE(target->documentTheme()->resourceCount(), resources);
    QCOMPARE(lastStepText(target.get()), QStringLiteral("Add Color 'Brand'"));
}

void tst_DragDrop::textureFillCarriesItsResource()
{
    std::unique_ptr<StyleDocument> source(StyleDocument::create());
    std::unique_ptr<StyleDocument> target(StyleDocument::create());
    const QImage image = pattern(6, 5, 1);
    const QUuid sourceId = QUuid::createUuid();
    source->documentTheme()->addResource(StyleThemeResource(sourceId, QStringLiteral("wood"), image), -1);
    // The writer looks the uid up in the source document and embeds the resource it finds, which
    // lets a document that has never seen the uid resolve the fill.
    const QByteArray fragment = writeFillFragment(source.get(), textureFill(sourceId));
    QVERIFY(fragment.contains("<Resource"));

    // Unknown to the target: added under a new uid, which the fill names.
    StyleShapeFill fill;
    QVERIFY(readFillFragment(target.get(), fragment, fill));
    IStyleDocumentTheme *theme = target->documentTheme();
    QCOMPARE(theme->resourceCount(), 1);
    QCOMPARE(fill.fillType(), int(StyleShapeFill::Texture));
    QCOMPARE(fill.texture().uid(), theme->resource(0).uid());
    QCOMPARE(fill.texture().scaleBehavior(), int(StyleShapeTexture::Fit));
    // The image may come back in another pixel format, so it is converted to the one pattern()
    // uses before the pixels are compared.
    QCOMPARE(theme->resource(0).image().convertToFormat(QImage::Format_ARGB32), image);

    // Known to the target (equal image): reused, nothing added.
    const QUuid known = theme->resource(0).uid();
    StyleShapeFill again;
    QVERIFY(readFillFragment(target.get(), fragment, again));
    QCOMPARE(theme->resourceCount(), 1);
    QCOMPARE(again.texture().uid(), known);

    // The same through the colour models' drag data, in one "Add Color" step
    // that also records the resource it brings.
    std::unique_ptr<StyleDocument> third(StyleDocument::create());
    source->documentTheme()->addColor(QStringLiteral("Wood"), QUuid::createUuid(), textureFill(sourceId), -1);
    StyleDocumentThemeColorModel from(source.get(), source->documentTheme());
    StyleDocumentThemeColorModel to(third.get(), third->documentTheme());
    std::unique_ptr<QMimeData> data(from.mimeData({from.index(0, 1)}));
    QVERIFY(to.dropMimeData(data.get(), Qt::CopyAction, -1, 0, QModelIndex()));
    QCOMPARE(third->documentTheme()->resourceCount(), 1);
    QCOMPARE(third->documentTheme()->colorValue(0, -1).texture().uid(), third->documentTheme()->resource(0).uid());
    QCOMPARE(lastStepText(third.get()), QStringLiteral("Add Color 'Wood'"));
    // One undo has to take back the colour and the image together; if the resource were added
    // outside the step, it would stay behind.
    third->history()->undo();
    QCOMPARE(third->documentTheme()->resourceCount(), 0);
    QCOMPARE(third->documentTheme()->colorCount(), 0);

    // A texture whose resource the writer does not know travels without one.
    const QByteArray bare = writeFillFragment(source.get(), textureFill(QUuid::createUuid()));
    QVERIFY(!bare.contains("<Resource"));
}

void tst_DragDrop::fragmentReading_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("ok");
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    // The rows that edit this fragment start from input known to be accepted, so the edit alone
    // decides the result.
    const QByteArray good = writeFillFragment(document.get(), solid(Qt::red));
    QTest::newRow("written") << good << true;
    QByteArray unknown = good;
    // Places an unknown element with a child of its own just before the closing tag. The reader
    // has to skip the whole subtree, not only the first tag, and still return the fill.
    unknown.replace("</Object>", "<Note a=\"1\"><Deep/></Note></Object>");
    QTest::newRow("unknown child") << unknown << true;
    QTest::newRow("trailing element") << good + "<Object/>" << false;
    QTest::newRow("trailing text") << good + "junk" << false;
    QByteArray design = good;
    // Opening and closing tags are both renamed, so the XML stays well formed and is refused for
    // its root name.
    design.replace("Object", "DesignDocument");
    QTest::newRow("other root") << design << false;
    QByteArray lower = good;
    // Only the letter case differs, which pins the root name comparison as case sensitive.
    lower.replace("Object", "object");
    QTest::newRow("root case") << lower << false;
    QTest::newRow("truncated") << good.left(good.size() / 2) << false;
    QTest::newRow("empty") << QByteArray() << false;
    // The length has to be given because the data starts with a zero byte, where a plain C string
    // would end and leave this row the same as "empty".
    QTest::newRow("not xml") << QByteArray("\x00\x01\x02", 3) << false;
}

void tst_DragDrop::fragmentReading()
{
    QFETCH(QByteArray, xml);
    QFETCH(bool, ok);
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    StyleShapeFill fill;
    QCOMPARE(readFillFragment(document.get(), xml, fill), ok);
    // The fill is compared only after a successful read, so the test settles nothing about what it
    // holds after a refused one.
    if (ok)
        QCOMPARE(fill, solid(Qt::red));
}

void tst_DragDrop::colorDropsAreStepsAndDeduplicated()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    StyleDocumentThemeColorModel model(document.get(), document->documentTheme());
    QAbstractItemModelTester tester(&model);
    QMimeData data;
    data.setColorData(QColor(Qt::magenta));
    QVERIFY(model.canDropMimeData(&data, Qt::CopyAction, -1, 0, QModelIndex()));
    // Steps are counted from this index, so it does not matter where the history of a new document
    // starts.
    const int before = document->history()->index();
    QVERIFY(model.dropMimeData(&data, Qt::CopyAction, -1, 0, QModelIndex()));
    QCOMPARE(model.rowCount(), 1);
    // A bare QColor brings no name with it, so the entry is called "Color".
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("Color"));
    QCOMPARE(document->history()->index(), before + 1);
    QCOMPARE(lastStepText(document.get()), QStringLiteral("Add Color 'Color'"));

    // The same colour again: true, nothing added, no step kept.
    QVERIFY(model.dropMimeData(&data, Qt::CopyAction, 0, 0, QModelIndex()));
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(document->history()->index(), before + 1);

    // Nothing usable: false and no step.
    QMimeData text;
    text.setText(QStringLiteral("hello"));
    // The check and the drop itself have to agree: what canDropMimeData refuses must not slip in
    // through dropMimeData.
    QVERIFY(!model.canDropMimeData(&text, Qt::CopyAction, -1, 0, QModelIndex()));
    QVERIFY(!model.dropMimeData(&text, Qt::CopyAction, -1, 0, QModelIndex()));
    QCOMPARE(document->history()->index(), before + 1);

    // Edits and removal through the model are steps too.
    QVERIFY(model.setData(model.index(0, 0), QStringLiteral("Pink"), Qt::EditRole));
    // The step text uses the name from before the change, so renaming to "Pink" still reads
    // 'Color', and the later steps read 'Pink'.
    QCOMPARE(lastStepText(document.get()), QStringLiteral("Rename Color 'Color'"));
    QVERIFY(model.setData(model.index(0, 1), QColor(Qt::cyan), Qt::EditRole));
    QCOMPARE(lastStepText(document.get()), QStringLiteral("Change Color 'Pink'"));
    QCOMPARE(model.index(0, 1).data().value<QBrush>().color(), QColor(Qt::cyan));
    // The table has one row, so a count of 2 reaches past its end. The call has to be refused as a
    // whole: the next line still finds the row to remove.
    QVERIFY(!model.removeRows(0, 2));
    QVERIFY(model.removeRows(0, 1));
    QCOMPARE(lastStepText(document.get()), QStringLiteral("Remove Color 'Pink'"));
    QCOMPARE(model.rowCount(), 0);
}

void tst_DragDrop::listDropRowRule_data()
{
    QTest::addColumn<int>("dropRow");
    QTest::addColumn<bool>("accepted");
    // The dragged row is always 2, in a list of four. Dropping at 2 or at 3, the gap right below
    // it, would leave it where it is, so both are refused. 4 is the gap after the last row, and -1
    // gives no gap at all; both count as real targets.
    QTest::newRow("onto itself") << 2 << false;
    QTest::newRow("just below") << 3 << false;
    QTest::newRow("top") << 0 << true;
    QTest::newRow("end") << 4 << true;
    QTest::newRow("onto an item") << -1 << true;
}

void tst_DragDrop::listDropRowRule()
{
    QFETCH(int, dropRow);
    QFETCH(bool, accepted);
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    IStyleDocumentTheme *theme = document->documentTheme();
    const QColor colors[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    for (const QColor &color : colors) {
        theme->addColor(color.name(), QUuid::createUuid(), solid(color), -1);
        theme->addFont(color.name(), QUuid::createUuid(), StyleShapeFont(QFont(QStringLiteral("DejaVu Sans"), 10)), -1);
        theme->addResource(StyleThemeResource(QUuid::createUuid(), color.name(), pattern(2, 2, color.red() + color.green())), -1);
    }
    StyleDocumentThemeColorModel colorModel(document.get(), theme);
    StyleDocumentThemeFontModel fontModel(document.get(), theme);
    StyleDocumentResourceModel resourceModel(document.get(), theme);
    // The three models must follow one rule, so each goes through the same checks by way of the
    // common base class.
    for (QAbstractItemModel *model : QList<QAbstractItemModel *>{&colorModel, &fontModel, &resourceModel}) {
        QAbstractItemModelTester tester(model);
        // Both indexes lie in row 2, so the drag stands for a single row although it holds two
        // cells.
        const std::unique_ptr<QMimeData> drag = dragOf(model, {model->index(2, 0), model->index(2, 1)});
        QCOMPARE(model->canDropMimeData(drag.get(), Qt::MoveAction, dropRow, 0, QModelIndex()), accepted);
        // The same payload from another model, or without its mark, is refused.
        QMimeData bare;
        // Carries the right index list but nothing else from the drag. It is offered at row 0,
        // which the complete drag is accepted at, so the refusal comes from what is left out.
        bare.setData(Kavrin::kavrinIndexListMimeType, drag->data(Kavrin::kavrinIndexListMimeType));
        QVERIFY(!model->canDropMimeData(&bare, Qt::MoveAction, 0, 0, QModelIndex()));
        // Takes drag data from a different model: the font model when the colour model is being
        // tested, the colour model otherwise. The cast gives both branches of the conditional the
        // same type.
        const std::unique_ptr<QMimeData> other = dragOf(&colorModel == model ? static_cast<QAbstractItemModel *>(&fontModel)
                                                                               : &colorModel,
                                                        {model->index(2, 0)});
        // Puts this model's own index list into the foreign drag, so the list cannot be the reason
        // for the refusal.
        other->setData(Kavrin::kavrinIndexListMimeType, drag->data(Kavrin::kavrinIndexListMimeType));
        QVERIFY(!model->canDropMimeData(other.get(), Qt::MoveAction, 0, 0, QModelIndex()));
    }
    // The moves do not depend on the drop row, so a single data row runs them.
    if (dropRow == 0) {
        // The name is read before the move, since row 2 holds another colour afterwards.
        const QString name = theme->colorName(2);
        QVERIFY(colorModel.moveRows(QModelIndex(), 2, 1, QModelIndex(), 0));
        QCOMPARE(theme->colorName(0), name);
        QCOMPARE(lastStepText(document.get()), QStringLiteral("Move Color '%1'").arg(name));
        const QString font = theme->fontName(3);
        QVERIFY(fontModel.moveRows(QModelIndex(), 3, 1, QModelIndex(), 1));
        QCOMPARE(theme->fontName(1), font);
        QCOMPARE(lastStepText(document.get()), QStringLiteral("Move Font '%1'").arg(font));
        // The destination is counted before the move, so 4 is the gap after the last of four rows
        // and sends row 0 to the end.
        QVERIFY(resourceModel.moveRows(QModelIndex(), 0, 1, QModelIndex(), 4));
        // Compares the first 15 characters, up to and including the opening quote, and leaves the
        // name open.
        QCOMPARE(lastStepText(document.get()).left(15), QStringLiteral("Move Resource '"));
        // Row 9 does not exist, so the move has to be refused.
        QVERIFY(!colorModel.moveRows(QModelIndex(), 9, 1, QModelIndex(), 0));
    }
}

void tst_DragDrop::imageDropsAndResourceTexts()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    IStyleDocumentTheme *theme = document->documentTheme();
    StyleDocumentResourceModel model(document.get(), theme);
    QAbstractItemModelTester tester(&model);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QImage image = pattern(640, 480, 3);
    // The resource takes its name from the file name, without the directory; the name and step
    // text checks depend on it.
    const QString file = dir.filePath(QStringLiteral("photo.png"));
    QVERIFY(image.save(file));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    QVERIFY(canDecodeImageMimeData(&data));
    QVERIFY(model.canDropMimeData(&data, Qt::CopyAction, -1, 0, QModelIndex()));
    QVERIFY(model.dropMimeData(&data, Qt::CopyAction, -1, 0, QModelIndex()));
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("photo.png"));
    QCOMPARE(model.index(0, 2).data().toString(), QStringLiteral("640x480"));
    // The edit role hands out the image at full size, where a view might otherwise be given a
    // reduced one.
    QCOMPARE(model.index(0, 0).data(Qt::EditRole).value<QImage>().size(), QSize(640, 480));
    QCOMPARE(lastStepText(document.get()), QStringLiteral("Add Resource 'photo.png'"));

    // The same image again is refused and adds nothing.
    const int steps = document->history()->index();
    // Unlike a colour, where a repeated drop returns true, a repeated image returns false; in both
    // cases nothing is added and no step is kept.
    QVERIFY(!model.dropMimeData(&data, Qt::CopyAction, -1, 0, QModelIndex()));
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(document->history()->index(), steps);

    // Drag data: the image and the name as text, never a URL.
    theme->renameResource(0, QStringLiteral("file:///etc/passwd"));
    std::unique_ptr<QMimeData> drag(model.mimeData({model.index(0, 1)}));
    QVERIFY(!drag->hasUrls());
    QVERIFY(drag->hasImage());
    QCOMPARE(drag->text(), QStringLiteral("file:///etc/passwd"));
    QCOMPARE(drag->data(resourceNameMimeType), QByteArray("file:///etc/passwd"));

    // Editing the Image cell changes nothing and leaves the history alone.
    QVERIFY(model.setData(model.index(0, 0), QImage(), Qt::EditRole));
    QCOMPARE(document->history()->index(), steps);
    QCOMPARE(theme->resourceCount(), 1);
    // Column 2 shows the size worked out from the image, so it cannot be edited.
    QVERIFY(!model.setData(model.index(0, 2), QStringLiteral("1x1"), Qt::EditRole));
    QVERIFY(model.setData(model.index(0, 1), QStringLiteral("cover"), Qt::EditRole));
    QCOMPARE(lastStepText(document.get()), QStringLiteral("Rename Resource 'file:///etc/passwd'"));

    // A dropped image becomes a texture fill of an equal, existing resource.
    StyleShapeFill fill;
    QVERIFY(fillFromVariant(document.get(), QStringLiteral("x"), QVariant(image), fill));
    QCOMPARE(theme->resourceCount(), 1);
    QCOMPARE(fill.texture().uid(), theme->resource(0).uid());
    QCOMPARE(fill.texture().scaleBehavior(), int(StyleShapeTexture::Cover));
    // A number is neither a colour, an image nor a written fill, so no fill can be made from it.
    QVERIFY(!fillFromVariant(document.get(), QString(), QVariant(42), fill));

    // A URL that is no readable image is no image drop.
    QMimeData broken;
    // This file was never created, so a local path ending in .png is not enough; the image has to
    // be readable.
    broken.setUrls({QUrl::fromLocalFile(dir.filePath(QStringLiteral("missing.png")))});
    QVERIFY(!canDecodeImageMimeData(&broken));
    QVERIFY(!model.dropMimeData(&broken, Qt::CopyAction, -1, 0, QModelIndex()));
    QMimeData remote;
    // The address also ends in .png but is not a local file, and it has to be turned down all the
    // same.
    remote.setUrls({QUrl(QStringLiteral("https://example.invalid/a.png"))});
    QVERIFY(!canDecodeImageMimeData(&remote));
}

void tst_DragDrop::droppedImagesSurviveSaveAndOpen_data()
{
    QTest::addColumn<bool>("compressed");
    // The flag goes straight to save(), while open() is not told which form the file has and must
    // find out by itself.
    QTest::newRow("xml") << false;
    QTest::newRow("fast infoset") << true;
}

// A dropped image has no file bytes of its own; it must still be in the file.
void tst_DragDrop::droppedImagesSurviveSaveAndOpen()
{
    QFETCH(bool, compressed);
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    IStyleDocumentTheme *theme = document->documentTheme();
    StyleDocumentResourceModel model(document.get(), theme);
    QImage listed = pattern(7, 5, 2);
    // pattern() makes opaque pixels only, so one pixel gets alpha 90 to show that transparency
    // survives the file too.
    listed.setPixel(3, 2, qRgba(40, 80, 120, 90));
    QMimeData data;
    data.setImageData(listed);
    QVERIFY(model.dropMimeData(&data, Qt::CopyAction, -1, 0, QModelIndex()));
    StyleShapeFill fill;
    const QImage painted = pattern(3, 9, 77);
    // The second image enters through a fill instead of the resource model, so both ways of adding
    // one are covered.
    QVERIFY(fillFromVariant(document.get(), QStringLiteral("painted"), QVariant(painted), fill));
    QCOMPARE(theme->resourceCount(), 2);
    // Neither resource holds encoded bytes before saving, so the content found after reopening
    // must have been produced on the way through the file.
    QVERIFY(theme->resource(0).content().isEmpty());
    QVERIFY(theme->resource(1).content().isEmpty());

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("dropped.vhd"));
    QVERIFY(document->save(file, compressed, false));
    std::unique_ptr<StyleDocument> reopened(StyleDocument::create());
    QString error;
    QVERIFY2(reopened->open(file, error, nullptr), qPrintable(error));
    IStyleDocumentTheme *loaded = reopened->documentTheme();
    QCOMPARE(loaded->resourceCount(), 2);
    const QList<QImage> images = {listed, painted};
    for (int i = 0; i < 2; ++i) {
        const StyleThemeResource &resource = loaded->resource(i);
        QCOMPARE(resource.uid(), theme->resource(i).uid());
        QCOMPARE(resource.name(), theme->resource(i).name());
        QCOMPARE(resource.format(), int(StyleThemeResource::Image));
        // These are the first four bytes of the PNG signature: the pixels were encoded without
        // loss, which is why the images can be compared exactly.
        QVERIFY(resource.content().startsWith("\x89PNG"));
        QCOMPARE(resource.image().convertToFormat(QImage::Format_ARGB32), images.at(i));
    }
    // The fill itself was not saved. Its uid still leads to the right image in the reopened
    // document because resources keep their uids.
    QCOMPARE(fill.texture().uid(), loaded->resource(1).uid());
}

void tst_DragDrop::fontEditsMakeNoStep()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    IStyleDocumentTheme *theme = document->documentTheme();
    theme->addFont(QStringLiteral("Body"), QUuid::createUuid(), StyleShapeFont(QFont(QStringLiteral("DejaVu Sans"), 11)), -1);
    StyleDocumentThemeFontModel model(document.get(), theme);
    QAbstractItemModelTester tester(&model);
    const int steps = document->history()->index();
    QVERIFY(model.setData(model.index(0, 0), QStringLiteral("Text"), Qt::EditRole));
    QCOMPARE(theme->fontName(0), QStringLiteral("Text"));
    QVERIFY(model.setData(model.index(0, 1), QFont(QStringLiteral("DejaVu Serif"), 14), Qt::EditRole));
    QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("DejaVu Serif"));
    // The expected size is taken from a StyleShapeFont made from the same QFont, so the test does
    // not assume that 14 points are stored as the number 14.
    QCOMPARE(model.index(0, 2).data().toDouble(), StyleShapeFont(QFont(QStringLiteral("DejaVu Serif"), 14)).size());
    QVERIFY(!model.setData(model.index(0, 3), 1, Qt::EditRole));
    // Two accepted edits and one refused edit have passed without moving the history index,
    // whereas the same kind of edit in the colour model records a step each time.
    QCOMPARE(document->history()->index(), steps);
    QCOMPARE(model.index(0, 0).data(Qt::FontRole).value<QFont>().weight(), int(QFont::Bold));
    QVERIFY(model.index(0, 4).data().toString().startsWith(QStringLiteral("Lorem ipsum dolor sit amet")));
    QCOMPARE(model.headerData(4, Qt::Horizontal).toString(), QStringLiteral("Preview"));
    // Fonts accept no outside drops.
    QMimeData color;
    color.setColorData(QColor(Qt::red));
    QVERIFY(!model.canDropMimeData(&color, Qt::CopyAction, -1, 0, QModelIndex()));
}

void tst_DragDrop::componentIndexPayload_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<int>("expected");
    const qint32 two = 2;
    // The payload is the raw memory of a 32-bit integer, in the byte order of the machine. The
    // test reads it with a count of 3, so 2 is the last valid index.
    const QByteArray four(reinterpret_cast<const char *>(&two), 4);
    QTest::newRow("own, in range") << four << true << 2;
    QTest::newRow("unmarked") << four << false << -1;
    QTest::newRow("two bytes") << four.left(2) << true << -1;
    // The first four bytes alone would give a valid 2, so this row shows that the length must be
    // exactly four and not merely enough.
    QTest::newRow("eight bytes") << four + four << true << -1;
    const qint32 big = 99;
    QTest::newRow("out of range") << QByteArray(reinterpret_cast<const char *>(&big), 4) << true << -1;
    const qint32 negative = -5;
    QTest::newRow("negative") << QByteArray(reinterpret_cast<const char *>(&negative), 4) << true << -1;
}

void tst_DragDrop::componentIndexPayload()
{
    QFETCH(QByteArray, payload);
    QFETCH(bool, marked);
    QFETCH(int, expected);
    // Pins the format name letter by letter, odd spelling included; changing it in one place would
    // stop the two sides of a drag from recognising each other.
    QCOMPARE(componentIndexMimeType(), QLatin1String("vh-data/internal-conponentIndex"));
    const quint64 gallery = newStyleDragSourceId();
    QMimeData data;
    // The order matters: this call writes the mark together with index 0, and the next line
    // replaces only the index. The other way round, every marked row would be read as 0.
    if (marked)
        setComponentIndexMimeData(&data, gallery, 0);
    data.setData(componentIndexMimeType(), payload);
    QCOMPARE(componentIndexFromMimeData(&data, gallery, 3), expected);
    // Another source never accepts it.
    QCOMPARE(componentIndexFromMimeData(&data, newStyleDragSourceId(), 3), -1);
    // Null data is answered with -1 like any other unusable payload.
    QCOMPARE(componentIndexFromMimeData(nullptr, gallery, 3), -1);
}

void tst_DragDrop::fillFromMimeDataOrder()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    QMimeData data;
    // Both outputs start with recognisable contents, so the test can tell that a failed call
    // leaves them as they were.
    QVariant value(7);
    QString name = QStringLiteral("kept");
    QVERIFY(!canDecodeFillMimeData(&data));
    QVERIFY(!fillFromMimeData(&data, value, name));
    QCOMPARE(value, QVariant(7));
    QCOMPARE(name, QStringLiteral("kept"));

    data.setImageData(pattern(3, 3, 9));
    QVERIFY(fillFromMimeData(&data, value, name));
    QCOMPARE(value.metaType().id(), int(QMetaType::QImage));
    // An image brings no name, so the caller's text stays in place.
    QCOMPARE(name, QStringLiteral("kept"));
    // The image is still in the data, so this shows that a colour is preferred to an image.
    data.setColorData(QColor(Qt::blue));
    QVERIFY(fillFromMimeData(&data, value, name));
    QCOMPARE(value.value<QColor>(), QColor(Qt::blue));
    QCOMPARE(name, QStringLiteral("Color"));
    data.setData(fillMimeType, writeFillFragment(document.get(), solid(Qt::green)));
    QVERIFY(fillFromMimeData(&data, value, name));
    // The written fill wins over colour and image. No name format was set beside it, so the name
    // becomes empty instead of keeping "Color" from the call before.
    QCOMPARE(name, QString());
    StyleShapeFill fill;
    // The value still has to be turned into a fill, and that step takes the document because a
    // written fill may bring a resource along.
    QVERIFY(fillFromVariant(document.get(), name, value, fill));
    QCOMPARE(fill, solid(Qt::green));
    QVERIFY(canDecodeFillMimeData(&data));
}

// The grid asks a model for its drag data only when the model's list of
// formats names more than the plain item data: every format the data carries
// must be in that list, or dragging a row out carries none of it.
void tst_DragDrop::dragFormatsAreDeclared()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    IStyleDocumentTheme *theme = document->documentTheme();
    theme->addColor(QStringLiteral("Brand"), QUuid::createUuid(), solid(Qt::red), -1);
    theme->addFont(QStringLiteral("Body"), QUuid::createUuid(), StyleShapeFont(QFont(QStringLiteral("Sans"), 12)), -1);
    theme->addResource(StyleThemeResource(QUuid::createUuid(), QStringLiteral("leaf.png"), pattern(4, 3, 1)), -1);
    document->addArtboard(QStringLiteral("Board"), QSize(100, 100));
    // The board just added is taken as the last one, so the test does not depend on how many a new
    // document has.
    StyleObjectRef board = document->artboardAt(document->artboardCount() - 1);
    StyleObject *master = document->createObject(QUuid::createUuid(), QUuid(), StyleObjectKind::Rect, board, -1,
                                                 QStringLiteral("Master"));
    document->createObject(QUuid::createUuid(), QUuid(), StyleObjectKind::Rect, board, -1, QStringLiteral("Other"));
    IStyleComponentRepository *repository = document->componentRepository();
    // Turns one of the two rectangles into a component; without it the components model would have
    // no row to drag.
    repository->createComponent(StyleObjectRef(master));

    StyleDocumentThemeColorModel colors(document.get(), theme);
    StyleDocumentThemeFontModel fonts(document.get(), theme);
    StyleDocumentResourceModel resources(document.get(), theme);
    ArtboardDocumentModel objects(document.get(), board);
    ComponentsDocumentModel components(document.get(), repository);
    // Pairs each model with a format its drag must contain. An empty string means that only the
    // source mark, required of all five, is looked for.
    const QList<QPair<QAbstractItemModel *, QString>> models = {
        {&colors, fillMimeType}, {&fonts, QString()}, {&resources, QStringLiteral("application/x-qt-image")},
        {&objects, QString()}, {&components, componentIndexMimeType()}};
    for (const auto &[model, own] : models) {
        const QStringList types = model->mimeTypes();
        QVERIFY(types.size() > 1);
        QVERIFY(model->rowCount() > 0);
        // Collects every column of the first row, as when a whole row is dragged, so formats that
        // depend on a certain column are included.
        QModelIndexList row;
        for (int column = 0; column < model->columnCount(); ++column)
            row << model->index(0, column);
        std::unique_ptr<QMimeData> data(model->mimeData(row));
        QVERIFY(data);
        QVERIFY(data->hasFormat(dragSourceMimeType));
        if (!own.isEmpty())
            QVERIFY2(data->hasFormat(own), qPrintable(own));
        // The check runs one way: each format carried must be declared, while a declared format
        // may be absent from this particular drag.
        for (const QString &format : data->formats())
            QVERIFY2(types.contains(format), qPrintable(format));
    }
}

// QTEST_MAIN creates the application object, which QFont needs, before any test runs. The moc
// include has to follow the class, since it holds the generated code for it.
QTEST_MAIN(tst_DragDrop)
#include "tst_dragdrop.moc"
