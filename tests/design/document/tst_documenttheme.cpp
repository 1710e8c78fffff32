/*
 * Exercises the theme interface a StyleDocument hands out: theme names, and the colour, font and
 * resource tables that can be searched by value. Each test creates its own document, takes the
 * theme pointer from it and drives the tables through that pointer, so no state passes between
 * tests. A unique_ptr keeps the document alive for as long as the pointer is used. Where a test
 * adds a second theme, it selects it before repeating the lookups, because their results depend on
 * it.
 */
#include "RecordingDocumentListener.h"

#include "design/document/IStyleDocumentTheme.h"
#include "design/document/StyleDocument.h"
#include "design/model/StyleObjectTheme.h"
#include "design/model/StyleObjectTreeMeta.h"

#include <QtTest>

#include <memory>

namespace {

// Sets only the colour and leaves the other fields at their defaults, so two fills made from the
// same colour compare equal; the lookups by value rely on that.
StyleShapeFill solid(QColor color)
{
    StyleShapeFill fill;
    fill.setColor(color);
    return fill;
}

} // namespace

class tst_DocumentTheme : public QObject
{
    Q_OBJECT

private slots:
    void themeNames();
    void colorForReusesOrAppends();
    void addColorResolvesLinks();
    void fontFor();
    void resourceFor();
    void survivesLoadOfTheTree();
};

void tst_DocumentTheme::themeNames()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    IStyleDocumentTheme *theme = document->documentTheme();
    QCOMPARE(theme->themeCount(), 1);
    QCOMPARE(theme->themeName(0), QStringLiteral("Default1"));
    // Index -1 stands for the current theme, which is theme 0 here; after setCurrentTheme(1) the
    // same argument reads "Dark".
    QCOMPARE(theme->themeName(-1), QStringLiteral("Default1"));
    // Position -1 appends, so the new theme gets index 1, which the next call selects.
    theme->insertTheme(QStringLiteral("Dark"), -1);
    theme->setCurrentTheme(1);
    QCOMPARE(theme->themeName(-1), QStringLiteral("Dark"));
    theme->renameTheme(0, QStringLiteral("Light"));
    QCOMPARE(theme->themeName(0), QStringLiteral("Light"));
    // Only an unnamed first theme reads "Default1".
    theme->renameTheme(1, QString());
    QCOMPARE(theme->themeName(1), QString());
    // Theme 1 is the current one when it goes, so the current index has to fall back to 0, the
    // only theme left.
    theme->removeTheme(1);
    QCOMPARE(theme->themeCount(), 1);
    QCOMPARE(theme->currentTheme(), 0);
}

void tst_DocumentTheme::colorForReusesOrAppends()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    IStyleDocumentTheme *theme = document->documentTheme();
    // Nothing matches yet, so this call appends an entry and returns its id. Generated names count
    // from one: row 0 is "Color - 1", and row 3 further down is "Color - 4".
    const QUuid red = theme->colorFor(solid(Qt::red));
    QCOMPARE(theme->colorCount(), 1);
    QCOMPARE(theme->colorName(0), QStringLiteral("Color - 1"));
    theme->addColor(QStringLiteral("green"), QUuid::createUuid(), solid(Qt::green), -1);
    theme->addColor(QStringLiteral("blue"), QUuid::createUuid(), solid(Qt::blue), -1);
    QCOMPARE(theme->colorFor(solid(Qt::red)), red);
    QCOMPARE(theme->colorFor(solid(Qt::blue)), theme->colorId(2));
    QCOMPARE(theme->colorCount(), 3);
    // Equality covers every field, opacity included.
    StyleShapeFill faint = solid(Qt::red);
    faint.setOpacity(0.5);
    // indexOfColor only searches: it answers -1 and adds nothing, while colorFor with the same
    // fill raises the count from 3 to 4.
    QCOMPARE(theme->indexOfColor(faint), -1);
    const QUuid added = theme->colorFor(faint);
    QCOMPARE(theme->colorCount(), 4);
    QCOMPARE(theme->colorName(3), QStringLiteral("Color - 4"));
    QCOMPARE(theme->colorId(3), added);
    QCOMPARE(theme->indexOfColor(faint), 3);
    // The comparison uses the value the current theme shows.
    theme->insertTheme(QStringLiteral("Dark"), -1);
    // The arguments are row, colour and theme: row 1 stays green in theme 0 and turns black in
    // theme 1 alone.
    theme->setColor(1, Qt::black, 1);
    theme->setCurrentTheme(1);
    QCOMPARE(theme->indexOfColor(solid(Qt::green)), -1);
    QCOMPARE(theme->indexOfColor(solid(Qt::black)), 1);
    QCOMPARE(theme->colorValue(1, 0).color(), QColor(Qt::green));
    // Row 2 was never set for theme 1, so reading it there gives theme 0's blue.
    QCOMPARE(theme->colorValue(2, 1).color(), QColor(Qt::blue));
}

void tst_DocumentTheme::addColorResolvesLinks()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    IStyleDocumentTheme *theme = document->documentTheme();
    const QUuid source = QUuid::createUuid();
    theme->addColor(QStringLiteral("base"), source, solid(Qt::magenta), -1);
    StyleShapeFill linked = solid(Qt::gray);
    // The link names the stored magenta entry, so the fill's own grey has to give way to it. Link
    // and transparent flag are set here and must both be gone from the stored value.
    linked.setColorLink(source);
    linked.setTransparent(true);
    theme->addColor(QStringLiteral("copy"), QUuid::createUuid(), linked, -1);
    const StyleShapeFill &stored = theme->colorValue(1, 0);
    QCOMPARE(stored.color(), QColor(Qt::magenta));
    QVERIFY(stored.colorLink().isNull());
    QVERIFY(!stored.isTransparent());
    // setColorFill prepares the same way.
    theme->setColorFill(1, linked, 0);
    QVERIFY(theme->colorValue(1, 0).colorLink().isNull());
    QVERIFY(!theme->colorValue(1, 0).isTransparent());
}

void tst_DocumentTheme::fontFor()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    IStyleDocumentTheme *theme = document->documentTheme();
    StyleShapeFont body;
    body.setFamily(QStringLiteral("DejaVu Sans"));
    body.setSize(12);
    const QUuid id = theme->fontFor(body);
    QCOMPARE(theme->fontCount(), 1);
    QCOMPARE(theme->fontName(0), QStringLiteral("Font - 1"));
    QCOMPARE(theme->fontFor(body), id);
    StyleShapeFont title = body;
    // The size alone, 20 against 12, makes this a different font, so it becomes row 1.
    title.setSize(20);
    theme->fontFor(title);
    QCOMPARE(theme->fontName(1), QStringLiteral("Font - 2"));
    QCOMPARE(theme->indexOfFont(title), 1);
    // A theme without its own value shows theme 0's font.
    theme->insertTheme(QStringLiteral("Dark"), -1);
    theme->setCurrentTheme(1);
    QCOMPARE(theme->indexOfFont(title), 1);
    theme->setFont(1, body, 1);
    QCOMPARE(theme->indexOfFont(title), -1);
    // Theme 1 now shows the body font in both rows, inherited in row 0 and set in row 1; the lower
    // row is the one returned.
    QCOMPARE(theme->indexOfFont(body), 0);
    QCOMPARE(theme->fontValue(1, 1).font(), body);
}

void tst_DocumentTheme::resourceFor()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    IStyleDocumentTheme *theme = document->documentTheme();
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::red);
    const StyleThemeResource stored(QUuid::createUuid(), QStringLiteral("red"), image);
    QCOMPARE(theme->addResource(stored, -1), 0);
    QCOMPARE(theme->addResource(stored, -1), -1);

    // Another image object with the same pixels is the same resource.
    QImage copy(8, 8, QImage::Format_ARGB32);
    copy.fill(Qt::red);
    const StyleThemeResource &found =
        theme->resourceFor(StyleThemeResource(QUuid::createUuid(), QStringLiteral("other"), copy));
    QCOMPARE(found.uid(), stored.uid());
    QCOMPARE(theme->resourceCount(), 1);

    QImage blue(8, 8, QImage::Format_ARGB32);
    blue.fill(Qt::blue);
    const QUuid asked = QUuid::createUuid();
    const QUuid addedId = theme->resourceFor(StyleThemeResource(asked, QStringLiteral("blue"), blue)).uid();
    QCOMPARE(theme->resourceCount(), 2);
    // The new entry does not keep the uid that was passed in, so a caller has to go on with the
    // uid of the returned resource.
    QVERIFY(addedId != asked);
    QCOMPARE(theme->resourceIndex(addedId), 1);

    // Media match on their bytes, never against images.
    const StyleThemeResource media(QUuid::createUuid(), QStringLiteral("clip"), QImage(), QByteArray("abc"), 1);
    theme->addResource(media, -1);
    // The null uid and empty name do not hinder the match. One changed byte, or 0 instead of 1 as
    // the last argument, gives -1.
    QCOMPARE(theme->indexOfResource(StyleThemeResource(QUuid(), QString(), QImage(), QByteArray("abc"), 1)), 2);
    QCOMPARE(theme->indexOfResource(StyleThemeResource(QUuid(), QString(), QImage(), QByteArray("abd"), 1)), -1);
    QCOMPARE(theme->indexOfResource(StyleThemeResource(QUuid(), QString(), QImage(), QByteArray("abc"), 0)), -1);
    theme->renameResource(2, QStringLiteral("movie"));
    QCOMPARE(theme->resourceName(2), QStringLiteral("movie"));
    // The move shifts the two images down by one, so removing row 0 takes out the renamed entry
    // and leaves the images.
    theme->moveResource(2, 0);
    QCOMPARE(theme->resource(0).name(), QStringLiteral("movie"));
    theme->removeResource(0);
    QCOMPARE(theme->resourceCount(), 2);
}

void tst_DocumentTheme::survivesLoadOfTheTree()
{
    // The facade reaches the theme anew on every call.
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    IStyleDocumentTheme *theme = document->documentTheme();
    theme->colorFor(solid(Qt::red));
    document->tree()->theme()->clear();
    // Puts one unnamed theme back after the clear, so index 0 exists again when its name is read.
    document->tree()->theme()->insertTheme(QString(), -1);
    QCOMPARE(theme->colorCount(), 0);
    QCOMPARE(theme->themeName(0), QStringLiteral("Default1"));
}

// The Q_OBJECT class is declared in this source file, so its generated moc code has to be included
// after it; without that the test would not link.
QTEST_MAIN(tst_DocumentTheme)
#include "tst_documenttheme.moc"
