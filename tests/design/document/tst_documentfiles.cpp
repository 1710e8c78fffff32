/*
 * Tests loading and saving of a StyleDocument: opening the native format, importing XD and Figma
 * archives, and what a save does to the name and the modified flag. Many tests start from a
 * document that is already edited, so that anything left over, lost or wrongly reset after a load
 * becomes visible. A load is then judged by the return value, the caller's error string, the
 * progress values, the history index and the listener log. Shared helpers compare the document's
 * lists with its tree and render artboards to prove that texts are painted. Archives are built in
 * a temporary directory or taken from sample files.
 */
#include "RecordingDocumentListener.h"
#include "../import/figma/FigmaNodeFixture.h"
#include "../import/xd/XdTestSupport.h"

#include "design/document/DocumentHistoryManager.h"
#include "design/document/IStyleComponentRepository.h"
#include "design/document/IStyledObjectRender.h"
#include "design/document/StyleDocument.h"
#include "design/format/IStyleReaderProgress.h"
#include "design/model/IStyleShapeAppearance.h"
#include "design/model/StyleArtboard.h"
#include "design/model/StyleComponent.h"
#include "design/model/StyleObjectTheme.h"
#include "design/model/StyleObjectTreeMeta.h"
#include "design/model/StyleShapeFill.h"
#include "design/model/StyleText.h"

#include <QImage>
#include <QPainter>
#include <QtGui/private/qzipreader_p.h>
#include <QtTest>

#include <memory>
#include "common/VHTest.h"

namespace {

// Keeps each reported percentage in order of arrival, duplicates included, so a test can judge the
// whole sequence after the load and not just its last value.
class RecordingProgress : public IStyleReaderProgress
{
public:
    QList<int> values;
    void setProgress(int percent) override { values << percent; }
};

// Returns an empty string when the file cannot be created, which callers check before going on.
// The local QFile closes at return, so the content is flushed before a reader opens the path.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &content)
{
    const QString fileName = dir.filePath(name);
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(content);
    return fileName;
}

// A zip archive without a single entry: only the end-of-directory record.
QByteArray emptyZip()
{
    // The length is given explicitly, so exactly the four signature bytes are taken. With the 18
    // zero bytes after them that makes 22, the size of an end-of-directory record without a
    // comment; the zeros also state that there are no entries.
    QByteArray zip("PK\x05\x06", 4);
    zip.append(18, '\0');
    return zip;
}

// Names come in list order, so comparing the result with an expected list checks count, order and
// spelling at once.
QStringList artboardNames(const StyleDocument *document)
{
    QStringList names;
    for (int i = 0; i < document->artboardCount(); ++i)
        names << document->artboardName(i);
    return names;
}

// The document's lists must describe exactly what its tree holds.
void verifyListsMatchTree(StyleDocument *document)
{
    // Raw pointers are enough here: the check compares identity, and the tree is not changed while
    // they are held.
    StyleObject *artboards = document->tree()->artboards().data();
    QVERIFY(artboards);
    QList<StyleObject *> treeArtboards;
    // Children that are not artboards are left out, so list index i stands for the i-th artboard
    // and not the i-th child. With children A, another kind of object, B, the document must report
    // two artboards and give B at index 1.
    for (int i = 0; i < artboards->childCount(); ++i)
        if (StyleArtboard::cast(artboards->childAt(i).data()))
            treeArtboards << artboards->childAt(i).data();
    // The sizes are compared first, so the index loop below cannot run past the end of either
    // list.
    QCOMPARE(document->artboardCount(), treeArtboards.size());
    for (int i = 0; i < treeArtboards.size(); ++i)
        QCOMPARE(document->artboardAt(i).data(), treeArtboards.at(i));
    StyleObject *components = document->tree()->components().data();
    QVERIFY(components);
    IStyleComponentRepository *repository = document->componentRepository();
    QVERIFY(repository);
    // Unlike the artboards, each direct child of the components node counts here, without a filter
    // on its kind.
    QCOMPARE(repository->componentCount(), components->childCount());
    for (int i = 0; i < repository->componentCount(); ++i)
        QCOMPARE(repository->componentAt(i).data()->parent(), components);
}

// A document with something in every list, and unsaved edits.
// The texts under object, depth first.
void collectTexts(StyleObject *object, QList<StyleText *> &texts)
{
    // Lets the recursion pass childAt() results on without testing them first.
    if (!object)
        return;
    // A text is added before its children are visited, and the walk goes on below it, so a text
    // nested in another object or in another text is found too.
    if (StyleText *text = StyleText::cast(object))
        texts.append(text);
    for (int i = 0; i < object->childCount(); ++i)
        collectTexts(object->childAt(i).data(), texts);
}

// Every text of every artboard has a frame that holds what it paints, and
// shows in a preview of its artboard (a render of a copy, drawn without the
// canvas): pixels of more than one colour inside the frame.
void verifyTextsShow(StyleDocument *document, int &checked)
{
    // The caller's counter is reset here and raised only after a text has passed all its checks. A
    // failing check returns from this helper alone, so the caller has to ask QTest whether the
    // test has failed.
    checked = 0;
    for (int i = 0; i < document->artboardCount(); ++i) {
        StyleObject *artboard = document->artboardAt(i).data();
        QList<StyleText *> texts;
        collectTexts(artboard, texts);
        // An artboard without texts needs no render, and it adds nothing to the count.
        if (texts.isEmpty())
            continue;
        // The unique_ptr takes ownership of the render, which is released at the end of each
        // artboard's turn.
        std::unique_ptr<IStyledObjectRender> render(document->createRender(StyleObjectRef(artboard)));
        QVERIFY(render);
        QImage image(render->size(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels. Without this fill, leftover memory could count as
        // several colours and let an unpainted text pass.
        image.fill(Qt::transparent);
        {
            // The inner scope ends the painter before the pixels are read below.
            QPainter painter(&image);
            render->paint(&painter, QRegion());
        }
        for (StyleText *text : texts) {
            // Both rectangles are in the text's own coordinates: rect is the frame, boundingRect
            // the area the text paints. They can therefore be compared directly, while the lookup
            // in the image needs the transform to the artboard first.
            const QRectF rect = text->rect();
            const QRectF painted = text->boundingRect();
            const QString where = QStringLiteral("%1 '%2' in %3: frame %4,%5 %6x%7, painted %8,%9 %10x%11")
                                      .arg(text->name(), text->text(), artboard->name())
                                      .arg(rect.x())
                                      .arg(rect.y())
                                      .arg(rect.width())
                                      .arg(rect.height())
                                      .arg(painted.x())
                                      .arg(painted.y())
                                      .arg(painted.width())
                                      .arg(painted.height());
            QVERIFY2(!rect.isEmpty(), qPrintable(where));
            // Half a unit of slack on each side absorbs rounding in the text layout. A frame from
            // 0 to 100 accepts painting from -0.5 to 100.5, but not to 101.
            QVERIFY2(rect.adjusted(-0.5, -0.5, 0.5, 0.5).contains(painted), qPrintable(where));
            // The render draws its object's rect from the image's corner.
            const QRect shown = objectTransformTo(text, artboard)
                                    .mapRect(rect)
                                    .translated(-artboard->rect().topLeft())
                                    .toAlignedRect()
                                    .intersected(image.rect());
            // QRect's bottom() and right() are inclusive, hence the <= in the loops. If the frame
            // lies wholly outside the image, the intersection is empty, the loops do not run and
            // the set stays empty, which fails the check below just as a single flat colour does.
            QSet<QRgb> colours;
            for (int y = shown.top(); y <= shown.bottom(); ++y) {
                for (int x = shown.left(); x <= shown.right(); ++x)
                    colours.insert(image.pixel(x, y));
            }
            QVERIFY2(colours.size() > 1, qPrintable(QStringLiteral("not drawn: ") + where));
            ++checked;
        }
    }
}

// The edits are wrapped in one command, which leaves the document modified and its history moved
// on. Callers rely on both when they check that a load leaves these two alone.
std::unique_ptr<StyleDocument> populatedDocument()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    document->beginCommand(1, QString());
    document->addArtboard(QStringLiteral("Old"), QSize(100, 100));
    // The new artboard is fetched at index 1, so this depends on a fresh document already holding
    // one artboard at index 0.
    StyleObject *rect = document->createObject(QUuid::createUuid(), QUuid(), StyleObjectKind::Rect,
                                               document->artboardAt(1), -1, QStringLiteral("Box"));
    // Gives the component list an entry, so that a load which fails to clear or rebuild that list
    // is caught by the comparison with the tree.
    document->makeComponent(StyleObjectRef(rect));
    document->endCommand(false);
    return document;
}

// Small archives from the importers' test builders, so that the document's
// import roads run without the real samples too.
QString syntheticXd(const QTemporaryDir &dir)
{
    // The same id is used in the library document, which gives the artboard its name, and in the
    // artwork document, which holds its content. The two must agree for the import to yield an
    // artboard called "Board".
    const QString board = QStringLiteral("aaaaaaaa-0000-4000-8000-000000000001");
    XdTest::Archive zip;
    zip.add(QStringLiteral("resources/graphics/graphicContent.agc"),
            XdTest::libraryDocument({}, {}, {}, QJsonObject{{board, QJsonObject{{"name", "Board"}}}}));
    zip.add(QStringLiteral("artwork/a/graphics/graphicContent.agc"),
            XdTest::artworkDocument(board, QJsonArray{XdTest::rectNode(QString(), QStringLiteral("Box"), 10, 20)}));
    return zip.write(dir, QStringLiteral("synthetic.xd"));
}

QString syntheticFig(const QTemporaryDir &dir)
{
    using namespace FigmaTest;
    // One page with a single rectangle is the whole content, and the page name is what the import
    // is expected to return as artboard name.
    const QJsonArray nodes = pageWith(
        {figmaNode(2, QStringLiteral("ROUNDED_RECTANGLE"), QStringLiteral("Box"), 1, QStringLiteral("a"),
                   {{QStringLiteral("size"), vec(10, 20)}, {QStringLiteral("transform"), translation(5, 5)}})},
        QStringLiteral("Page 1"));
    static const NodeSchema schema;
    const QString file = dir.filePath(QStringLiteral("synthetic.fig"));
    // The canvas carries the schema as well as the message encoded with it, each deflated
    // separately. Both must come from the same NodeSchema object, or the message could not be read
    // back by the schema beside it.
    const QByteArray canvas = canvasBytes(deflateRaw(schema.schema()), deflateRaw(schema.message(nodes)));
    // An empty path reports a failed write, and importFiles() rejects it before it tries to
    // import.
    return writeZip(file, {{QStringLiteral("canvas.fig"), canvas}}) ? file : QString();
}

QString realFixture(const QString &name)
{
    return VHTest::realSample(name);
}

// The count includes dangling links too, so zero colors means that nothing was linked at all,
// which an empty dangling list alone would not reveal.
struct ThemeLinks
{
    int colors = 0;
    QStringList dangling;
};

// Counts the colour links of object and everything under it, and names
// those that lead to nothing in the theme.
void collectThemeLinks(StyleObject *object, const StyleObjectTheme *theme, ThemeLinks &links)
{
    if (IStyleShapeAppearance *appearance = IStyleShapeAppearance::cast(object)) {
        // A null id means that the fill has no link, so it is neither counted nor looked up. Any
        // other id must have an index in the theme; a negative index marks it as dangling, and the
        // object's name is kept for the failure message.
        const QUuid &color = appearance->fill().colorLink();
        if (!color.isNull()) {
            ++links.colors;
            if (theme->colorIndex(color) < 0)
                links.dangling << object->name();
        }
    }
    for (int i = 0; i < object->childCount(); ++i)
        collectThemeLinks(object->childAt(i).data(), theme, links);
}

} // namespace

// Qt Test runs the private slots as tests and pairs each one with the slot of the same name plus
// _data, which supplies its rows. Renaming one of a pair without the other breaks that link.
class tst_DocumentFiles : public QObject
{
    Q_OBJECT

private slots:
    void openNamesAndListsArtboards();
    void openFailures_data();
    void openFailures();
    void saveModifiedFlag();
    void importFailures_data();
    void importFailures();
    void importFiles_data();
    void importFiles();
    void bundledSamplesOpen_data();
    void bundledSamplesOpen();
};

// Opens a native file over an edited document. The old content must be replaced, while the
// modified flag, the history index and the caller's error text stay as they were.
void tst_DocumentFiles::openNamesAndListsArtboards()
{
    std::unique_ptr<StyleDocument> document = populatedDocument();
    QVERIFY(document->isModified());
    const int historyIndex = document->history()->index();
    RecordingProgress progress;
    // A marker text: a successful load must not touch the caller's string, not even to clear it.
    QString error = QStringLiteral("caller's");
    QVERIFY2(document->open(VHTest::testData(QStringLiteral("app.design")), error, &progress), qPrintable(error));
    QCOMPARE(error, QStringLiteral("caller's"));
    QCOMPARE(document->name(), QStringLiteral("app"));
    QCOMPARE(artboardNames(document.get()),
             (QStringList{QStringLiteral("Workspace"), QStringLiteral("Zeta"), QStringLiteral("Alpha"),
                          QStringLiteral("Mid")}));
    QCOMPARE(document->componentRepository()->componentCount(), 0);
    verifyListsMatchTree(document.get());
    // Loading is not an edit.
    QVERIFY(document->isModified());
    QCOMPARE(document->history()->index(), historyIndex);
    QVERIFY(!progress.values.isEmpty());
    // Values may repeat but not fall, and each lies within 0 to 100. So 10, 10, 40 passes and 10,
    // 40, 30 fails at the third value.
    for (int i = 0; i < progress.values.size(); ++i) {
        QVERIFY(progress.values.at(i) >= 0 && progress.values.at(i) <= 100);
        if (i > 0)
            QVERIFY(progress.values.at(i) >= progress.values.at(i - 1));
    }
}

// The %1 in the expected texts stays open here, because the path lies in a temporary directory
// that exists only once the test itself runs.
void tst_DocumentFiles::openFailures_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: the file does not exist
    QTest::addColumn<QString>("expectedStart");
    QTest::newRow("missing") << QByteArray() << QStringLiteral("Error: 1. File not found: %1");
    QTest::newRow("zip") << emptyZip() << QStringLiteral("Error: 2. Unknown file format: %1");
    // Fails after the tree was emptied and partly refilled.
    QTest::newRow("truncated") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                             "<DesignDocument version=\"1.0\" count=\"-1\"><Root><Children>"
                                             "<Components><Children/></Components><Artboards><Children>"
                                             "<Artboard name=\"Half\" width=\"10\" height=\"10\">")
                               << QStringLiteral("Error: 4. Design format error structure: %1");
}

// A failed open must leave a usable document: the lists agree with the tree, the name is
// unchanged, no listener was notified, and later edits work as usual.
void tst_DocumentFiles::openFailures()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, expectedStart);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString fileName = content.isEmpty() ? dir.filePath(QStringLiteral("absent.design"))
                                               : writeFile(dir, QStringLiteral("bad.design"), content);
    QVERIFY(!fileName.isEmpty());

    // Fills in the path that is passed to open(), so the message is checked for naming the right
    // file as well as for its number.
    expectedStart = expectedStart.arg(fileName);
    std::unique_ptr<StyleDocument> document = populatedDocument();
    RecordingDocumentListener listener;
    document->addListener(&listener);
    // The opposite of the successful case: on failure the caller's text has to be replaced, not
    // extended, so this marker must be gone afterwards.
    QString error = QStringLiteral("replaced");
    QVERIFY(!document->open(fileName, error, nullptr));
    // Failures accumulate: the reader's last line names the outcome.
    QVERIFY2(error.contains(expectedStart), qPrintable(error));
    QVERIFY(error.endsWith(QStringLiteral("\r\n")));
    QVERIFY(!error.contains(QStringLiteral("replaced")));
    QCOMPARE(document->name(), QStringLiteral("Design Document"));
    QVERIFY(listener.log.isEmpty());
    verifyListsMatchTree(document.get());

    // The document listens to its tree again: edits are recorded and reported.
    QCOMPARE(document->tree()->listener(), static_cast<StyleObjectTreeListener *>(document.get()));
    const int historyIndex = document->history()->index();
    document->beginCommand(1, QString());
    document->addArtboard(QStringLiteral("After"), QSize(10, 10));
    document->endCommand(false);
    // Everything between beginCommand() and endCommand() counts as a single history step, so the
    // index grows by exactly one.
    QCOMPARE(document->history()->index(), historyIndex + 1);
    QVERIFY(!listener.log.isEmpty());
    QCOMPARE(document->artboardName(document->artboardCount() - 1), QStringLiteral("After"));
    // The listener is a local declared after the document and so is destroyed before it. Removing
    // it here keeps the document from holding a pointer to a dead object.
    document->removeListener(&listener);
}

// Three saves in a fixed order: one that fails, one with the last argument set, and a plain one.
// Only the plain save may clear the modified flag and rename the document, so it has to come last;
// after it the flag could no longer show what the other two do.
void tst_DocumentFiles::saveModifiedFlag()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    std::unique_ptr<StyleDocument> document = populatedDocument();
    QVERIFY(document->isModified());
    // The directories in this path do not exist, so the file cannot be created and the save must
    // report failure.
    QVERIFY(!document->save(dir.filePath(QStringLiteral("missing/dir/x.design")), false, false));
    QVERIFY(document->isModified());
    QCOMPARE(document->name(), QStringLiteral("Design Document"));
    QVERIFY(document->save(dir.filePath(QStringLiteral("parts.co-design")), false, true));
    QVERIFY(document->isModified());
    QCOMPARE(document->name(), QStringLiteral("Design Document"));
    QVERIFY(document->save(dir.filePath(QStringLiteral("kept.design")), false, false));
    QVERIFY(!document->isModified());
    QCOMPARE(document->name(), QStringLiteral("kept"));
}

// Only the start of each message is given, up to the error number. The wording after it is left
// free.
void tst_DocumentFiles::importFailures_data()
{
    QTest::addColumn<bool>("figma");
    QTest::addColumn<QByteArray>("content"); // empty: the file does not exist
    QTest::addColumn<QString>("expectedStart");
    QTest::newRow("xd missing") << false << QByteArray() << QStringLiteral("Error: 1. ");
    QTest::newRow("xd empty zip") << false << emptyZip() << QStringLiteral("Error: 6. ");
    // The Figma importer has no text for a file it cannot open: the document
    // makes one, as for the other failures.
    QTest::newRow("fig missing") << true << QByteArray() << QStringLiteral("Error: 1. ");
    QTest::newRow("fig not a zip") << true << QByteArray("garbage") << QStringLiteral("Error: 6. ");
    QTest::newRow("fig empty zip") << true << emptyZip() << QStringLiteral("Error: 6. ");
}

// Runs the same checks for both importers. As after a failed open, the document keeps its name and
// modified flag, its lists match its tree, and it listens to that tree again.
void tst_DocumentFiles::importFailures()
{
    QFETCH(bool, figma);
    QFETCH(QByteArray, content);
    QFETCH(QString, expectedStart);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString name = figma ? QStringLiteral("in.fig") : QStringLiteral("in.xd");
    const QString fileName = content.isEmpty() ? dir.filePath(name) : writeFile(dir, name, content);
    QVERIFY(!fileName.isEmpty());

    std::unique_ptr<StyleDocument> document = populatedDocument();
    QString error = QStringLiteral("replaced");
    const bool imported = figma ? document->importFigma(fileName, error, nullptr)
                                : document->importAdobeXD(fileName, error, nullptr);
    QVERIFY(!imported);
    if (expectedStart.isEmpty())
        QVERIFY2(error.isEmpty(), qPrintable(error));
    else
        QVERIFY2(error.startsWith(expectedStart), qPrintable(error));
    QCOMPARE(document->name(), QStringLiteral("Design Document"));
    QVERIFY(document->isModified());
    verifyListsMatchTree(document.get());
    QCOMPARE(document->tree()->listener(), static_cast<StyleObjectTreeListener *>(document.get()));
}

// The progress column holds milestones that must occur in this order, not the full sequence: an
// importer may report other values between them.
void tst_DocumentFiles::importFiles_data()
{
    QTest::addColumn<bool>("figma");
    QTest::addColumn<QString>("file"); // a real sample; empty: a synthetic archive
    QTest::addColumn<QString>("baseName");
    QTest::addColumn<QList<int>>("expectedProgress");
    QTest::addColumn<QStringList>("expectedArtboards");
    // One artboard entry in the XD file: 50 + 40 * 1 / 1 after it. Its
    // importer puts the Workspace first.
    QTest::newRow("xd") << false << QStringLiteral("single-artboard.xd") << QStringLiteral("single-artboard")
                        << QList<int>{10, 30, 50, 90, 100}
                        << QStringList{QStringLiteral("Workspace"), QString::fromUtf8("Artboard \u2013 1")};
    // One page and no internal canvas: the Figma importer appends a Workspace.
    QTest::newRow("fig") << true << QStringLiteral("shapes-sample.fig") << QStringLiteral("shapes-sample")
                         << QList<int>{10, 30, 40, 90, 100}
                         << QStringList{QStringLiteral("Page 1"), QStringLiteral("Workspace")};
    QTest::newRow("synthetic xd") << false << QString() << QStringLiteral("synthetic")
                                  << QList<int>{10, 30, 50, 90, 100}
                                  << QStringList{QStringLiteral("Workspace"), QStringLiteral("Board")};
    QTest::newRow("synthetic fig") << true << QString() << QStringLiteral("synthetic")
                                   << QList<int>{10, 30, 40, 60, 90, 100}
                                   << QStringList{QStringLiteral("Page 1"), QStringLiteral("Workspace")};
}

// Imports over a document that already holds an artboard "Old" and a component, so leftovers would
// show up in the artboard names or in the comparison of lists and tree.
void tst_DocumentFiles::importFiles()
{
    QFETCH(bool, figma);
    QFETCH(QString, file);
    QFETCH(QString, baseName);
    QFETCH(QList<int>, expectedProgress);
    QFETCH(QStringList, expectedArtboards);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString fileName = !file.isEmpty() ? realFixture(file) : figma ? syntheticFig(dir) : syntheticXd(dir);
    QVERIFY(!fileName.isEmpty());
    if (!QFileInfo::exists(fileName))
        VH_SKIP_MISSING(QStringLiteral("real sample %1 is absent").arg(fileName));

    std::unique_ptr<StyleDocument> document = populatedDocument();
    RecordingDocumentListener listener;
    document->addListener(&listener);
    const int historyIndex = document->history()->index();
    RecordingProgress progress;
    QString error = QStringLiteral("caller's");
    const bool imported = figma ? document->importFigma(fileName, error, &progress)
                                : document->importAdobeXD(fileName, error, &progress);
    QVERIFY2(imported, qPrintable(error));
    QCOMPARE(error, QStringLiteral("caller's"));
    QCOMPARE(document->name(), baseName);
    // The importer's own reports reach the caller's sink: its milestones in
    // order, ending at 100.
    QVERIFY(!progress.values.isEmpty());
    QCOMPARE(progress.values.last(), 100);
    // Looks for the milestones as an ordered subsequence; next is the index of the one awaited.
    // For 10, 30, 50, 90, 100, the reports 10, 20, 30, 50, 90, 100 skip the 20 and end with next
    // at 5, a pass. With 10, 50, 30, 90, 100 the 50 comes too early, next stops at 2 and the check
    // fails.
    qsizetype next = 0;
    for (int value : progress.values)
        if (next < expectedProgress.size() && value == expectedProgress.at(next))
            ++next;
    QVERIFY2(next == expectedProgress.size(), qPrintable(QString::number(next)));
    // An import goes by without a single listener call or history step, the same contract as for
    // opening a native file.
    QVERIFY(listener.log.isEmpty());
    QCOMPARE(document->history()->index(), historyIndex);
    QVERIFY(document->isModified());
    verifyListsMatchTree(document.get());

    // Exactly the file's artboards with one Workspace among them; nothing of
    // the document before the import is left.
    QCOMPARE(artboardNames(document.get()), expectedArtboards);
    // Checks the workspace property of each artboard against its expected name, so an artboard
    // that is merely called Workspace does not pass.
    for (int i = 0; i < document->artboardCount(); ++i)
        QCOMPARE(StyleArtboard::cast(document->artboardAt(i).data())->isWorkspace(),
                 expectedArtboards.at(i) == QLatin1String("Workspace"));
    // With a workspace present, this call must return the existing one. The unchanged count on the
    // next line shows that it did not add a second.
    QCOMPARE(document->ensureWorkspace().data()->name(), QStringLiteral("Workspace"));
    QCOMPARE(document->artboardCount(), expectedArtboards.size());
    QCOMPARE(document->tree()->listener(), static_cast<StyleObjectTreeListener *>(document.get()));
    document->removeListener(&listener);
}

// What the studio offers a new user in resources/samples must open as the
// studio opens it: a design file through the reader, an archive through its
// importer, and without a single error line.
void tst_DocumentFiles::bundledSamplesOpen_data()
{
    QTest::addColumn<QString>("fileName");
    const QDir samples(VHTest::sourceDir() + QStringLiteral("/resources/samples"));
    const QFileInfoList files = samples.entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo &file : files)
        QTest::newRow(qPrintable(file.fileName())) << file.absoluteFilePath();
    // A table without rows would run no check at all. This row passes the directory's own path,
    // which is not a file, so the test fails visibly when the samples are missing.
    if (files.isEmpty())
        QTest::newRow("no samples") << samples.absolutePath();
}

void tst_DocumentFiles::bundledSamplesOpen()
{
    QFETCH(QString, fileName);
    const QFileInfo info(fileName);
    QVERIFY2(info.isFile(), qPrintable(fileName));
    const QString suffix = info.suffix().toLower();
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    // Starts empty and must still be empty after success, so a load that returns true but leaves
    // messages behind fails as well.
    QString error;
    bool opened = false;
    if (suffix == QLatin1String("design"))
        opened = document->open(fileName, error, nullptr);
    else if (suffix == QLatin1String("xd"))
        opened = document->importAdobeXD(fileName, error, nullptr);
    else if (suffix == QLatin1String("fig"))
        opened = document->importFigma(fileName, error, nullptr);
    else
        QFAIL(qPrintable(QStringLiteral("no way to open %1").arg(fileName)));
    QVERIFY2(opened, qPrintable(error));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    verifyListsMatchTree(document.get());
    QVERIFY(document->artboardCount() > 1);
    int texts = 0;
    verifyTextsShow(document.get(), texts);
    // A failed check inside a helper returns only from that helper. This stops the test after a
    // failure in either of the two helpers above, before the checks that build on their results.
    if (QTest::currentTestFailed())
        return;
    if (suffix != QLatin1String("design")) {
        // The archives are written again whenever the samples are made; one
        // fixed stamp on every entry keeps their bytes from changing with the day.
        QZipReader zip(fileName);
        // The sample is read a second time, now as a plain zip, to reach the entry times that the
        // import does not expose. An empty list is refused first, as the loop would then check
        // nothing.
        const QList<QZipReader::FileInfo> entries = zip.fileInfoList();
        QVERIFY(!entries.isEmpty());
        for (const QZipReader::FileInfo &entry : entries)
            QCOMPARE(entry.lastModified, QDateTime(QDate(1980, 1, 1), QTime(0, 0)));
        return;
    }

    // The design sample is the tour of the format: artboards, a component
    // with states, texts, and themes with fonts and colours that objects link to.
    QVERIFY(texts > 0);
    QVERIFY(document->componentRepository()->componentCount() > 0);
    const StyleObjectRef component = document->componentRepository()->componentAt(0);
    QVERIFY(document->stateCount(component) > 1);
    const StyleObjectTheme *theme = document->tree()->theme();
    QVERIFY(theme->themeCount() > 1);
    QVERIFY(theme->fontCount() > 0);
    ThemeLinks links;
    // Starting at the root covers the components as well as the artboards, so a broken link inside
    // a component is found too.
    collectThemeLinks(document->tree()->root().data(), theme, links);
    // Without at least one link, the check for dangling ones would pass without having tested
    // anything.
    QVERIFY(links.colors > 0);
    QVERIFY2(links.dangling.isEmpty(), qPrintable(links.dangling.join(QStringLiteral(", "))));
}

// The test class is declared in this source file and not in a header, so the moc output has to be
// included here for its slots to be found.
QTEST_MAIN(tst_DocumentFiles)
#include "tst_documentfiles.moc"
