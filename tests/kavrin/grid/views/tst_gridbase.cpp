#include "TestGridView.h"

#include "kavrin/base/ColorHelpers.h"
#include "kavrin/grid/views/GridThemeManager.h"
#include "kavrin/grid/views/GridViewLayoutItemPrimitive.h"
#include "kavrin/styles/StyleDrawHelpers.h"

#include <QFile>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QWheelEvent>
#include <QFileInfo>
#include <QRect>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

using namespace GridViewsTest;
using Kavrin::GridBase;

namespace {

// The logo's blue, as the logo program draws it.
const QColor LogoBlue(0x2b, 0x57, 0x9a);

// The leftmost column holding the logo's blue on the middle row, -1 when none.
// Where the logo's blue lies in the picture (empty when it is not there).
QRect logoRect(const QImage &image)
{
    // A null rectangle united with another gives the other, so the first match sets the bounds and
    // no match leaves them empty.
    QRect found;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Only exact matches count. Blended edge pixels are left out, so the bounds can be
            // slightly smaller than the drawn logo.
            if (image.pixelColor(x, y) == LogoBlue)
                found |= QRect(x, y, 1, 1);
        }
    }
    return found;
}

QByteArray readAll(const QString &path)
{
    // An unreadable file gives a marker rather than an empty array, so a comparison can tell it
    // from a file that was emptied.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// A panel that takes every wheel turned over it.
class WheelTaker : public Kavrin::GraphicPrimitive
{
public:
    using Kavrin::GraphicPrimitive::GraphicPrimitive;
    int turns = 0;
    // The height of 40 is what the wheel test's data rows rely on: y = 20 lies within the panel
    // and y = 150 below it.
    QSize sizeHint() const override { return QSize(0, 40); }
    void wheelEvent(const QPoint &, QWheelEvent *event) override
    {
        ++turns;
        // Accepting marks the wheel as used up, which is what must keep the grid from scrolling as
        // well.
        event->accept();
    }
};

} // namespace

class tst_GridBase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs these slots in the order declared. A slot ending in _data is no test itself: it
    // fills the rows that its namesake fetches, one run for each row.
    void emptyGrid();
    void placeholderPicture_data();
    void placeholderPicture();
    void layoutFiles_data();
    void layoutFiles();
    void themeManagerLivesWithTheGrids();
    void scaleFactor_data();
    void scaleFactor();
    void paletteAndFontReachTheView();
    void translation();
    void hitInfo();
    void wheelTakenByAPrimitiveDoesNotScroll_data();
    void wheelTakenByAPrimitiveDoesNotScroll();
};

void tst_GridBase::emptyGrid()
{
    GridBase grid;
    QVERIFY(!grid.rootView());
    QCOMPARE(grid.sizeHint(), Kavrin::kvr_DPIScaled(QSize(200, 200), &grid));
    // Together with the line above this holds only where DPI scaling leaves 200 at 200, so the
    // test expects an unscaled screen.
    QCOMPARE(grid.sizeHint(), QSize(200, 200));
    QCOMPARE(QByteArray(Kavrin::getGridVersion()), QByteArray("9.2.0"));
}

void tst_GridBase::placeholderPicture_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("wrapped");
    QTest::addRow("wide") << 700 << false;
    QTest::addRow("narrow") << 120 << true;
}

void tst_GridBase::placeholderPicture()
{
    QFETCH(int, width);
    QFETCH(bool, wrapped);
    GridBase grid;
    // Without a frame the viewport fills the whole widget, so image coordinates can be worked out
    // from the width and 100 alone.
    grid.setFrameShape(QFrame::NoFrame);
    grid.resize(width, 100);
    QWidget *viewport = grid.viewport();
    const QImage image = viewport->grab().toImage();
    QCOMPARE(image.size(), QSize(width, 100));

    // The gray frame round the viewport, moved until it stands out 3:1 from
    // the ground.
    const QColor frame = Kavrin::kvr_colorWithContrast(QColor(Qt::gray),
                                                       viewport->palette().color(viewport->backgroundRole()), 3.0);
    QCOMPARE(image.pixelColor(0, 50).rgb(), frame.rgb());
    QCOMPARE(image.pixelColor(width - 1, 50).rgb(), frame.rgb());
    QCOMPARE(image.pixelColor(width / 2, 0).rgb(), frame.rgb());

    const QString text = GridBase::tr_compatible("The grid is not configured to show data.");
    // The width of logo and note side by side. It is measured with the viewport's own font and the
    // text in force, so the expected position follows whatever font the machine has.
    const int wanted = QFontMetrics(viewport->font()).horizontalAdvance(text) + 10 + 32;
    const QRect logo = logoRect(image);
    QVERIFY(!logo.isEmpty());
    QRect textArea;
    if (wrapped) {
        // Narrower than the note beside the logo: the logo is centred above
        // and the note wraps under it.
        QVERIFY2(wanted > width, "the case needs a viewport narrower than the note");
        QVERIFY2(qAbs(logo.left() - (width - logo.width()) / 2) <= 2, qPrintable(QString::number(logo.left())));
        // Starts under the logo and stops one pixel short of the frame: with a width of 120 it
        // covers columns 1 to 118, and its last row is 98. Frame pixels are gray too and would
        // otherwise be counted as text.
        textArea = QRect(1, logo.bottom() + 1, width - 2, 100 - logo.bottom() - 2);
    } else {
        // The block is centred as a whole, so the logo starts where the block does. If the block
        // were 300 wide, the logo would be expected at (700 - 300) / 2 = 200, give or take 2.
        const int expectedLeft = (width - wanted) / 2;
        QVERIFY2(qAbs(logo.left() - expectedLeft) <= 2, qPrintable(QString::number(logo.left())));
        // Gray text right of the logo.
        textArea = QRect(logo.left() + 34, 30, width - 1 - (logo.left() + 34), 40);
    }
    int grayText = 0;
    for (int x = textArea.left(); x <= textArea.right(); ++x) {
        for (int y = textArea.top(); y <= textArea.bottom(); ++y) {
            const QColor c = image.pixelColor(x, y);
            // Counts pixels that differ from the ground and are nearly neutral. The logo's blue
            // has red 43 and blue 154, a difference of 111, so it can't pass for text.
            if (c != viewport->palette().color(viewport->backgroundRole()) && qAbs(c.red() - c.blue()) < 8)
                ++grayText;
        }
    }
    QVERIFY(grayText > 20);
}

void tst_GridBase::layoutFiles_data()
{
    QTest::addColumn<bool>("withView");
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("saveSucceeds");
    QTest::addColumn<bool>("toDirectory");
    QTest::addColumn<bool>("expected");
    // The save would succeed here, yet the old bytes are expected afterwards: with flags 0 the
    // call reports success without touching the file.
    QTest::addRow("flags 0 leave the file") << true << 0 << true << false << true;
    QTest::addRow("no view") << false << 0x01 << true << false << false;
    QTest::addRow("no view, flags 0") << false << 0 << true << false << false;
    QTest::addRow("a failed save keeps the old file") << true << 0x04 << false << false << false;
    // The view's save succeeds in this row, so the failure has to come from the path, which names
    // an existing folder.
    QTest::addRow("a folder cannot be written") << true << 0x04 << true << true << false;
}

void tst_GridBase::layoutFiles()
{
    QFETCH(bool, withView);
    QFETCH(int, flags);
    QFETCH(bool, saveSucceeds);
    QFETCH(bool, toDirectory);
    QFETCH(bool, expected);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = toDirectory ? dir.filePath(QStringLiteral("folder")) : dir.filePath(QStringLiteral("layout.xml"));
    const QByteArray old("<old layout/>\n");
    if (toDirectory) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    // The file object above has gone out of scope and closed the file, so the time read here
    // already includes the write.
    const QDateTime modified = QFileInfo(path).lastModified();

    TestGrid grid;
    if (withView)
        grid.setTestView()->saveSucceeds = saveSucceeds;
    QCOMPARE(grid.saveLayoutToFile(path, GridBase::SaveOptionFlags(flags)), expected);

    if (toDirectory) {
        QVERIFY(QFileInfo(path).isDir());
    } else {
        QCOMPARE(readAll(path), old);
        // The unchanged time also catches a file rewritten with the same bytes, as far as the file
        // system's time resolution allows.
        QCOMPARE(QFileInfo(path).lastModified(), modified);
    }
    // Only the original file or folder may be left. A stray temporary file would raise the count
    // to 2, though a hidden one would not be listed.
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), 1);
}

void tst_GridBase::themeManagerLivesWithTheGrids()
{
    using Kavrin::GridThemeManager;
    QPixmap mark(8, 8);
    mark.fill(Qt::red);
    // Copies of an icon share its cache key, so comparing keys shows whether the manager hands
    // back this very icon.
    const QIcon custom(mark);

    // Created on the heap so that the test picks the moment each one dies. The other tests keep
    // their grids as locals, so none of those is still alive here to hold the manager.
    auto *first = new GridBase;
    auto *second = new GridBase;
    auto *third = new GridBase;
    GridBase::themeManager()->setIcon(GridThemeManager::FilterEditorAddIcon, custom);
    delete second;
    delete first;
    // One grid still lives: the manager and its override stay.
    QCOMPARE(GridBase::themeManager()->getIcon(GridThemeManager::FilterEditorAddIcon).cacheKey(), custom.cacheKey());

    delete third;
    // The last grid took the manager with it; the next one starts afresh.
    GridBase fourth;
    QVERIFY(GridBase::themeManager()->getIcon(GridThemeManager::FilterEditorAddIcon).cacheKey() != custom.cacheKey());
}

void tst_GridBase::scaleFactor_data()
{
    QTest::addColumn<bool>("zoomEnabled");
    QTest::addColumn<double>("factor");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<double>("stored");
    QTest::addColumn<double>("effective");
    QTest::addRow("below the floor") << true << 0.1 << true << 0.25 << 0.25;
    QTest::addRow("plain") << true << 2.0 << true << 2.0 << 2.0;
    QTest::addRow("unchanged") << true << 1.0 << false << 1.0 << 1.0;
    // The factor is kept but has no effect: 2.0 is stored, scaleFactor() still gives 1.0, and the
    // call reports no change.
    QTest::addRow("zoom disabled") << false << 2.0 << false << 2.0 << 1.0;
}

void tst_GridBase::scaleFactor()
{
    QFETCH(bool, zoomEnabled);
    QFETCH(double, factor);
    QFETCH(bool, changed);
    QFETCH(double, stored);
    QFETCH(double, effective);
    TestGrid grid;
    TestGridView *view = grid.setTestView();
    view->options()->setZoomEnabled(zoomEnabled);
    QCOMPARE(grid.setScaleFactor(factor), changed);
    QCOMPARE(grid.scaleFactor(), effective);
    // Zoom goes back on before the stored factor is read, so the disabled row can show that its
    // 2.0 was kept.
    view->options()->setZoomEnabled(true);
    QCOMPARE(view->options()->zoomFactor(), stored);
}

void tst_GridBase::paletteAndFontReachTheView()
{
    TestGrid grid;
    TestGridView *view = grid.setTestView();
    QCOMPARE(view->optionChanges, QList<Kavrin::GridViewOptionsAbstract::Changes>{Kavrin::GridViewOptionsAbstract::AllChanged});
    // Setting the view has already recorded one AllChanged. Clearing it leaves only what the
    // palette and font changes add.
    view->optionChanges.clear();

    QPalette palette = grid.palette();
    palette.setColor(QPalette::Base, QColor(10, 20, 30));
    grid.setPalette(palette);
    QCOMPARE(grid.viewport()->palette().color(QPalette::Base), QColor(10, 20, 30));

    QFont font = grid.font();
    font.setPointSize(font.pointSize() + 5);
    grid.setFont(font);

    // Compares the whole list, so a repeated notice or a swapped order fails as well as a missing
    // one.
    QCOMPARE(view->optionChanges,
             (QList<Kavrin::GridViewOptionsAbstract::Changes>{Kavrin::GridViewOptionsAbstract::PaletteChanged,
                                                              Kavrin::GridViewOptionsAbstract::FontChanged}));
}

void tst_GridBase::translation()
{
    const char *source = "The grid is not configured to show data.";
    QCOMPARE(GridBase::tr_compatible(source), QString::fromLatin1(source));
    // An unknown locale must be refused and must leave the source text in place, since a
    // successful load could not be undone by a later one.
    QVERIFY(!GridBase::loadTranslation(QStringLiteral("xx_XX")));
    QCOMPARE(GridBase::tr_compatible(source), QString::fromLatin1(source));

    QVERIFY(GridBase::loadTranslation(QStringLiteral("de_DE")));
    // The two escapes are the UTF-8 bytes of ü. A hex escape runs on for as long as hex digits
    // follow; here the letter r ends it.
    QCOMPARE(GridBase::tr_compatible(source),
             QString::fromUtf8("Die Tabelle ist nicht f\xc3\xbcr die Anzeige von Daten eingerichtet."));
    // Once installed, the translation stays.
    QVERIFY(GridBase::loadTranslation(QStringLiteral("fr_FR")));
    // The French load reports true, yet the text stays German. The result therefore tells that a
    // translation is installed, not that the requested one is.
    QCOMPARE(GridBase::tr_compatible(source),
             QString::fromUtf8("Die Tabelle ist nicht f\xc3\xbcr die Anzeige von Daten eingerichtet."));
}

void tst_GridBase::hitInfo()
{
    TestGrid grid;
    grid.setFrameShape(QFrame::NoFrame);
    grid.resize(300, 200);
    // Without a view both queries must still answer, with an empty list and None.
    QVERIFY(grid.hitInfoAll().isEmpty());
    QCOMPARE(grid.hitInfo(QPoint(10, 10)).info(), Kavrin::GridHitInfo::None);

    TestGridView *view = grid.setTestView();
    // The view's own box stands aside for the stand-ins below.
    view->options()->setGroupsHeader(false);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // A group-by box in the header and a hidden field chooser below it.
    auto *box = new Kavrin::GraphicPrimitive(view->layout()->headerGP());
    box->setId(Kavrin::GridHitInfo::GroupByBox);
    box->setRect(QRect(10, 5, 100, 20));
    auto *chooser = new Kavrin::GraphicPrimitive(view->layout()->headerGP());
    chooser->setId(Kavrin::GridHitInfo::FieldChooser);
    // Hidden, so it must be missing from hitInfoAll(); this is why a single entry is expected
    // below.
    chooser->setVisibility(false);
    view->requestUpdateLayout();

    const QList<Kavrin::GridHitInfo> all = grid.hitInfoAll();
    QCOMPARE(all.size(), 1);
    QCOMPARE(all.first().info(), Kavrin::GridHitInfo::GroupByBox);
    QCOMPARE(all.first().view(), view);
    // Hit rectangles are in site coordinates, while the box's own are relative to its parent, so
    // its origin is mapped before comparing.
    QCOMPARE(all.first().rect(), QRect(box->mapToSite(QPoint(0, 0)), box->size()));
    const Kavrin::GridHitInfo hit = grid.hitInfo(all.first().rect().center());
    QCOMPARE(hit.info(), Kavrin::GridHitInfo::GroupByBox);
}

void tst_GridBase::wheelTakenByAPrimitiveDoesNotScroll_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("turns");
    QTest::addColumn<bool>("scrolled");
    QTest::addRow("over the panel") << QPoint(100, 20) << 1 << false;
    QTest::addRow("over the rows") << QPoint(100, 150) << 0 << true;
}

void tst_GridBase::wheelTakenByAPrimitiveDoesNotScroll()
{
    QFETCH(QPoint, at);
    QFETCH(int, turns);
    QFETCH(bool, scrolled);
    TestGrid grid;
    grid.setFrameShape(QFrame::NoFrame);
    grid.resize(300, 200);
    TestGridView *view = grid.setTestView();
    view->options()->setGroupsHeader(false);
    // Enough rows that the view's own scroll range leaves room to scroll.
    QStandardItemModel model(200, 2);
    view->setModel(&model);
    auto *panel = new WheelTaker(view->layout()->headerGP());
    view->requestUpdateLayout();
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // The scroll range may be set only after the window is shown, so this waits for it. With a
    // maximum of 0 the wheel could not move anything and the second row would fail.
    QTRY_VERIFY(grid.verticalScrollBar()->maximum() > 0);
    const int before = grid.verticalScrollBar()->value();

    QWidget *viewport = grid.viewport();
    // An angle of -120 is one notch towards the user and scrolls down. The other way would show
    // nothing with the bar at its top.
    QWheelEvent wheel(QPointF(at), QPointF(viewport->mapToGlobal(at)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent() delivers before it returns, so the counter and the scroll bar can be read
    // straight after.
    QApplication::sendEvent(viewport, &wheel);

    QCOMPARE(panel->turns, turns);
    QCOMPARE(grid.verticalScrollBar()->value() != before, scrolled);
}

// The class is declared in a source file, so the moc output has to be included below for its
// Q_OBJECT code to be built.
QTEST_MAIN(tst_GridBase)
#include "tst_gridbase.moc"
