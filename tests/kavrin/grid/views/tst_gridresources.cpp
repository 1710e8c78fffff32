/*
 * Checks the pictures and translations built into the grid's Qt resources, first by opening them
 * directly and then through GridBase's own translation loading. Registration runs before
 * everything else, since the data rows refer to resource paths. Qt Test runs the slots in the
 * order they are declared, and the last one installs a translation for the whole process, so a new
 * test that expects untranslated text belongs above it.
 */
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridResources.h"

#include "common/ImageCounts.h"

#include <QFile>
#include <QImage>
#include <QTranslator>
#include <QtTest>
#include <QtWidgets>

using namespace Kavrin;

namespace {

// Compares colour and alpha separately, so only fully opaque magenta counts: 0xFFFF00FF is a key
// pixel, 0x80FF00FF is not.
bool isKey(QRgb pixel)
{
    return (pixel & 0xFFFFFFu) == 0xFF00FFu && qAlpha(pixel) == 255;
}

} // namespace

class TestGridResources : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        kvr_registerGridResources();
        // A second registration (every grid makes one) changes nothing.
        kvr_registerGridResources();
    }

    // The pictures the grid's users draw: cursors and menu icons on magenta
    // (which their users make transparent), glass faces on a transparent
    // ground whose outline is the mask of a colour fill.
    void images_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("keyed");
        // Uses the file name both as the row's name and as the end of its path, so
        // "remove_cursor.png" is looked up as ":res/Grid/remove_cursor.png". Pictures outside that
        // folder, or without a key colour, get their rows written out below.
        const auto keyed = [](const char *name, QSize size) {
            QTest::newRow(name) << QStringLiteral(":res/Grid/") + QLatin1String(name) << size << true;
        };
        keyed("remove_cursor.png", QSize(24, 24));
        keyed("scroll_left_cursor.png", QSize(24, 24));
        keyed("scroll_right_cursor.png", QSize(24, 24));
        keyed("summaryMenuSum.png", QSize(16, 16));
        keyed("summaryMenuMin.png", QSize(16, 16));
        keyed("summaryMenuMax.png", QSize(16, 16));
        keyed("summaryMenuAvg.png", QSize(16, 16));
        keyed("summaryMenuCount.png", QSize(16, 16));
        keyed("combobox_table_icon.png", QSize(16, 16));
        keyed("combobox_text_icon.png", QSize(16, 16));
        keyed("combobox_image_icon.png", QSize(16, 16));
        QTest::newRow("preview_row_button.png") << QStringLiteral(":res/Grid/preview_row_button.png") << QSize(16, 16)
                                                << false;
        QTest::newRow("grid_glass_bg.png") << QStringLiteral(":res/grid_glass_bg.png") << QSize(24, 22) << false;
        QTest::newRow("glass_background.png") << QStringLiteral(":res/glass_background.png") << QSize(16, 16) << false;
        QTest::newRow("widget_bar_arrow_prev.png") << QStringLiteral(":res/Grid/widget_bar_arrow_prev.png")
                                                   << QSize(16, 16) << false;
        QTest::newRow("widget_bar_arrow_next.png") << QStringLiteral(":res/Grid/widget_bar_arrow_next.png")
                                                   << QSize(16, 16) << false;
        QTest::newRow("default_background_pattern.png")
            << QStringLiteral(":res/Grid/default_background_pattern.png") << QSize(8, 8) << false;
    }

    void images()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        QFETCH(bool, keyed);
        const QImage image(path);
        // A file that is absent or can't be decoded gives a null image, so this comes before the
        // size check and names the path in the failure.
        QVERIFY2(!image.isNull(), qPrintable(path));
        QCOMPARE(image.size(), size);
        const int all = size.width() * size.height();
        if (keyed) {
            // The key colour surrounds a drawing, and nothing is translucent.
            const int key = VHTest::countPixels(image, isKey);
            // For a 24 by 24 cursor the count must be 1 to 575: 0 would mean no ground to make
            // transparent, 576 a picture with nothing drawn on it.
            QVERIFY(key > 0 && key < all);
            QCOMPARE(VHTest::countPixels(image, [](QRgb p) { return qAlpha(p) != 255; }), 0);
        } else {
            const int painted = VHTest::paintedPixels(image);
            // Both limits are excluded here too, so a 16 by 16 face needs 1 to 255 painted pixels;
            // an empty or completely filled picture fails.
            QVERIFY(painted > 0 && painted < all);
        }
    }

    // The glass faces give a colour fill their outline: the corners stay out
    // of the heuristic mask, the middle is in it.
    void glassMask_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("shade button") << QStringLiteral(":res/grid_glass_bg.png");
        QTest::newRow("push button") << QStringLiteral(":res/glass_background.png");
        QTest::newRow("preview button") << QStringLiteral(":res/Grid/preview_row_button.png");
    }

    void glassMask()
    {
        QFETCH(QString, path);
        const QImage image(path);
        // Qt takes the ground colour from the corners and removes pixels of that colour inwards
        // from the edges, which is why the corners below must be ground and the middle must not.
        const QImage mask = image.createHeuristicMask(true);
        // Set bits (color1) are the kept pixels.
        const auto kept = [&mask](int x, int y) { return mask.pixelIndex(x, y) == 1; };
        QVERIFY(!kept(0, 0));
        QVERIFY(!kept(image.width() - 1, image.height() - 1));
        QVERIFY(kept(image.width() / 2, image.height() / 2));
        // The second row from the top must already belong to the shape, so a face with a wide
        // empty margin above it fails even if its middle is kept. For the 24 by 22 picture this is
        // the pixel at (12, 1).
        QVERIFY(kept(image.width() / 2, 1));
    }

    // Every language compiles to a file the grid can load, and it translates
    // the grid's own texts.
    void translations_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("translation");
        // The first six rows ask each language for the same word; the later ones sample longer
        // texts from different places in the grid.
        QTest::newRow("de_DE") << "de_DE" << "Cancel" << QStringLiteral("Abbrechen");
        QTest::newRow("fr_FR") << "fr_FR" << "Cancel" << QStringLiteral("Annuler");
        QTest::newRow("it_IT") << "it_IT" << "Cancel" << QStringLiteral("Annulla");
        QTest::newRow("pl_PL") << "pl_PL" << "Cancel" << QStringLiteral("Anuluj");
        QTest::newRow("ru_RU") << "ru_RU" << "Cancel" << QStringLiteral("Отмена");
        QTest::newRow("zh_CN") << "zh_CN" << "Cancel" << QStringLiteral("取消");
        QTest::newRow("de_DE model text") << "de_DE" << "Filter is Empty" << QStringLiteral("Filter ist leer");
        QTest::newRow("fr_FR options text")
            << "fr_FR" << "Click here to add a new row" << QStringLiteral("Cliquez ici pour ajouter une nouvelle ligne");
        // The ampersand marks the shortcut letter and has to be present in the translation as
        // well.
        QTest::newRow("ru_RU accelerator") << "ru_RU" << "&Print" << QStringLiteral("&Печать");
        QTest::newRow("de_DE error title") << "de_DE" << "Data Error" << QStringLiteral("Datenfehler");
        QTest::newRow("zh_CN error text")
            << "zh_CN" << "Can't submit row data to model." << QStringLiteral("无法将行数据提交到模型。");
        QTest::newRow("pl_PL action text") << "pl_PL" << "Remove Row" << QStringLiteral("Usuń wiersz");
        // The source text is the lookup key, so its double and trailing spaces must match exactly,
        // and the translation has to keep all three place markers.
        QTest::newRow("de_DE filter panel counts")
            << "de_DE" << "Quantity %1  <b>Filtered %2</b>   Conditions %3   "
            << QStringLiteral("Anzahl %1  <b>Gefiltert %2</b>   Bedingungen %3   ");
    }

    void translations()
    {
        QFETCH(QString, language);
        QFETCH(QString, source);
        QFETCH(QString, translation);
        // Checked apart from loading, so a file that was never built in is told from one that
        // can't be read.
        QVERIFY(QFile::exists(QStringLiteral(":/translations/grid/%1.qm").arg(language)));
        QTranslator translator;
        QVERIFY(translator.load(QLocale(language), QString(), QString(), QStringLiteral(":/translations/grid")));
        // Asks the translator directly without installing it, so the application's texts stay as
        // they were for the following rows. A text not found comes back empty and fails the
        // comparison.
        QCOMPARE(translator.translate("Kavrin::GridBase", source.toUtf8().constData()), translation);
    }

    // Last: the installed translation lasts for the rest of the process.
    void loadTranslation()
    {
        QCOMPARE(GridBase::tr_compatible("Cell"), QStringLiteral("Cell"));
        // An unknown language must report failure and leave the source text in use, as the next
        // line confirms.
        QVERIFY(!GridBase::loadTranslation(QStringLiteral("xx_XX")));
        QCOMPARE(GridBase::tr_compatible("Cell"), QStringLiteral("Cell"));

        QVERIFY(GridBase::loadTranslation(QStringLiteral("de_DE")));
        // The same call returned "Cell" above, so the change shows that the German file was
        // installed and not merely found.
        QCOMPARE(GridBase::tr_compatible("Cell"), QStringLiteral("Zelle"));
        QCOMPARE(GridBase::tr_compatible("Drag a column header here to group by that column"),
                 QStringLiteral("Ziehen Sie eine Spaltenüberschrift hierher, um nach dieser Spalte zu gruppieren"));
        // A text the grid model translates in the same context.
        QCOMPARE(QCoreApplication::translate("Kavrin::GridBase", "Greater or Equal"), QStringLiteral("Größer oder gleich"));
        // Once installed, later requests change nothing.
        QVERIFY(GridBase::loadTranslation(QStringLiteral("fr_FR")));
        // The French request above returned true although the text is still German, so true does
        // not prove that the requested language is the one in use.
        QCOMPARE(GridBase::tr_compatible("Cell"), QStringLiteral("Zelle"));
    }
};

QTEST_MAIN(TestGridResources)
#include "tst_gridresources.moc"
