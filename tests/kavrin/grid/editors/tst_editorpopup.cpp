/*
 * Opens combo box popups with simulated clicks, keys and drags, and checks which text the box
 * keeps, how often it reports a change and where the popup lands. Except for two tests that build
 * an EditorPopup directly, each shows a Host window, opens the box's popup and waits until it is
 * visible before reading its buttons or geometry. The _data slots feed their tests one row at a
 * time. The fade effect is switched off once before all tests, and after each one cleanup waits
 * for the open popup to go.
 */
#include "kavrin/base/ColorHelpers.h"
#include "kavrin/base/OffscreenScreens.h"
#include "kavrin/grid/editors/EditorPopup.h"
#include "kavrin/grid/editors/CustomComboBoxPopup.h"
#include "kavrin/grid/editors/GridEditorButton.h"
#include "kavrin/grid/editors/TableComboBox.h"
#include "kavrin/grid/editors/TextComboBox.h"
#include "kavrin/grid/primitives/GridTableCellPrimitive.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridRowLayoutItem.h"
#include "kavrin/grid/views/GridRowsLayoutEngine.h"
#include "kavrin/grid/views/GridTableView.h"
#include "kavrin/grid/views/GridTableViewPrimitive.h"
#include "kavrin/grid/views/GridViewport.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QSizeGrip>
#include <QStandardItemModel>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtTest/QtTest>

using namespace Kavrin;

namespace {

// A top-level window holding one combo box at a known place on the screen.
template <class Box>
struct Host
{
    explicit Host(const QPoint &position = QPoint(100, 100))
    {
        auto *layout = new QVBoxLayout(&window);
        // Without margins the box fills the window, so the window's position is also the field's,
        // which the screen tests count on.
        layout->setContentsMargins(0, 0, 0, 0);
        // The window owns the box, and both go with the Host at the end of the test.
        box = new Box(&window);
        layout->addWidget(box);
        window.setGeometry(QRect(position, QSize(200, 24)));
    }
    // False when the window is not exposed in time; callers stop there, as a popup's place depends
    // on a field that is really on the screen.
    bool show()
    {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
    QWidget window;
    Box *box = nullptr;
};


// The popup's button icons, which only the popup itself asks for.
class IconProbe : public EditorPopup
{
public:
    using EditorPopup::EditorPopup;
    using EditorPopup::getButtonIcon;
};

} // namespace

class tst_EditorPopup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void textChangeCommitsOrUndoes_data();
    void textChangeCommitsOrUndoes();
    void popupButtons_data();
    void popupButtons();
    void popupCutAtScreenBottom_data();
    void popupCutAtScreenBottom();
    void popupStaysOnScreen_data();
    void popupStaysOnScreen();
    void autoHidingBlocksClose();
    void tableRowClickCommits();
    void redMarksOnTheirButtons_data();
    void redMarksOnTheirButtons();
};

void tst_EditorPopup::initTestCase()
{
    // Popups then show at once instead of rolling down over a timer.
    QApplication::setEffectEnabled(Qt::UI_FadeMenu, false);
}

void tst_EditorPopup::cleanup()
{
    // A popup still open would take the next test's mouse and key input, so this waits for it to
    // close and fails if it does not.
    QTRY_VERIFY(!QApplication::activePopupWidget());
}

// Each row names what is typed, how the popup is closed, the text the box ends with and the number
// of dataChanged signals. Cancel alone undoes the typing; Escape commits just as OK and the close
// button do. An untouched text reports no change however the popup is closed.
void tst_EditorPopup::textChangeCommitsOrUndoes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("emitted");

    QTest::addRow("cancel after typing") << "x" << "cancel" << "abc" << 0;
    QTest::addRow("close after typing") << "x" << "close" << "xabc" << 1;
    QTest::addRow("ok after typing") << "x" << "ok" << "xabc" << 1;
    QTest::addRow("escape after typing") << "x" << "escape" << "xabc" << 1;
    QTest::addRow("close untouched") << "" << "close" << "abc" << 0;
    QTest::addRow("cancel untouched") << "" << "cancel" << "abc" << 0;
}

void tst_EditorPopup::textChangeCommitsOrUndoes()
{
    QFETCH(QString, typed);
    QFETCH(QString, how);
    QFETCH(QString, text);
    QFETCH(int, emitted);

    Host<TextComboBox> host;
    QVERIFY(host.show());
    TextComboBox *box = host.box;
    box->setText(QStringLiteral("abc"));
    // Created after setText, so the starting text is not among the counted signals.
    QSignalSpy changed(box, &CustomComboBox::dataChanged);

    box->showPopup();
    CustomComboBoxPopup *popup = box->popup();
    QVERIFY(popup);
    QTRY_VERIFY(popup->isVisible());
    // OK stays disabled until the text differs from the one the popup opened with.
    QVERIFY(!popup->okButton()->isEnabled());
    QTRY_VERIFY(box->textEdit()->hasFocus());
    // With the cursor at the start a typed x lands before the old text and gives xabc, the text
    // the data rows expect.
    box->textEdit()->moveCursor(QTextCursor::Start);
    if (!typed.isEmpty()) {
        QTest::keyClicks(box->textEdit(), typed);
        QVERIFY(popup->okButton()->isEnabled());
        QVERIFY(box->isModified());
    }

    // Any other word than escape, cancel or ok means the close button.
    if (how == QLatin1String("escape"))
        QTest::keyClick(box->textEdit(), Qt::Key_Escape);
    else
        QTest::mouseClick(how == QLatin1String("cancel") ? popup->cancelButton()
                          : how == QLatin1String("ok")   ? popup->okButton()
                                                         : popup->crossButton(),
                          Qt::LeftButton);

    QTRY_VERIFY(!popup->isVisible());
    QCOMPARE(box->text(), text);
    QCOMPARE(changed.count(), emitted);
    if (how == QLatin1String("cancel")) {
        QVERIFY(!box->isModified());
        // A second opening starts from the restored text, OK disabled again.
        box->showPopup();
        QTRY_VERIFY(popup->isVisible());
        QVERIFY(!popup->okButton()->isEnabled());
        // Closing would commit a changed text, so a count still at 0 shows that the cancelled
        // typing has left nothing behind.
        popup->closeClick();
        QCOMPARE(changed.count(), 0);
    }
}

// The number is a set of bits: 4 is the close button alone and 3 the OK and Cancel buttons
// together, so 7 shows all three.
void tst_EditorPopup::popupButtons_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<bool>("cross");

    QTest::addRow("all") << 7 << true << true << true;
    QTest::addRow("close only") << 4 << false << false << true;
    QTest::addRow("ok and cancel") << 3 << true << true << false;
}

void tst_EditorPopup::popupButtons()
{
    QFETCH(int, buttons);
    QFETCH(bool, ok);
    QFETCH(bool, cancel);
    QFETCH(bool, cross);

    // A field narrower than the popup's minimum width: the popup opens as
    // wide as its buttons need, never narrower than the minimum.
    Host<TextComboBox> host;
    host.window.resize(100, 24);
    QVERIFY(host.show());
    host.box->setPopupButtons(buttons);
    host.box->showPopup();
    CustomComboBoxPopup *popup = host.box->popup();
    QTRY_VERIFY(popup->isVisible());
    QCOMPARE(popup->okButton()->isVisible(), ok);
    QCOMPARE(popup->cancelButton()->isVisible(), cancel);
    QCOMPARE(popup->crossButton()->isVisible(), cross);
    // 150 is the floor, and the layout's own minimum takes over when the visible buttons need
    // more.
    QCOMPARE(popup->minimumWidth(), qMax(150, popup->layout()->totalMinimumSize().width()));
    QVERIFY(popup->minimumHeight() >= 100);
    // True when every visible button is at least as wide as its size hint and lies wholly inside
    // the popup. Hidden buttons are skipped, and the first that fails is printed with its
    // measures.
    const auto buttonsWhole = [&](const char *when) {
        for (GridEditorButton *button : {popup->okButton(), popup->cancelButton(), popup->crossButton()}) {
            if (!button->isVisible())
                continue;
            if (button->width() < button->sizeHint().width() || !popup->rect().contains(button->geometry())) {
                qWarning("%s: %s %d of %d wide, at %d in a popup %d wide", when, qPrintable(button->text()),
                         button->width(), button->sizeHint().width(), button->x(), popup->width());
                return false;
            }
        }
        return true;
    };
    QVERIFY(buttonsWhole("opened"));
    // The size grip dragged far up and left: the popup stops where its
    // buttons still show whole.
    auto *grip = popup->findChild<QSizeGrip *>();
    QVERIFY(grip);
    const QPoint held = grip->rect().center();
    QTest::mousePress(grip, Qt::LeftButton, Qt::NoModifier, held);
    // A drag of 400 pixels each way asks for less than the minimum size, so the popup has to stop
    // exactly there.
    QTest::mouseMove(grip, held - QPoint(400, 400));
    QTest::mouseRelease(grip, Qt::LeftButton, Qt::NoModifier, held - QPoint(400, 400));
    QTRY_COMPARE(popup->size(), popup->minimumSize());
    QVERIFY(popup->width() >= 150);
    QVERIFY(buttonsWhole("shrunk by the grip"));
    popup->close();
}

void tst_EditorPopup::popupCutAtScreenBottom_data()
{
    // The free pixels between the field's bottom edge and the screen's.
    QTest::addColumn<int>("room");
    QTest::addColumn<bool>("cut");

    QTest::addRow("near the bottom") << 150 << true;
    QTest::addRow("room enough") << 700 << false;
}

void tst_EditorPopup::popupCutAtScreenBottom()
{
    QFETCH(int, room);
    QFETCH(bool, cut);
    // One 1920 x 1080 screen at the origin.
    VH_ON_SCREENS(QStringLiteral("dpi96.json"), false);

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // QRect::bottom() is the last row inside the screen, 1079 here. With a room of 150 the field's
    // top is 1079 + 1 - 150 - 24 = 906, it covers rows 906 to 929, and rows 930 to 1079 stay free
    // below it.
    Host<TextComboBox> host(QPoint(100, screen.bottom() + 1 - room - 24));
    QVERIFY(host.show());
    TextComboBox *box = host.box;
    box->showPopup();
    CustomComboBoxPopup *popup = box->popup();
    QTRY_VERIFY(popup->isVisible());

    // The first row of pixels under the field, where the popup starts in both cases: with 150
    // pixels free it is shortened and not moved above.
    const QPoint below = box->mapToGlobal(QPoint(0, box->height()));
    QCOMPARE(popup->geometry().topLeft(), below);
    // Makes sure the popup wants more than the 150 pixels of the first data row; otherwise nothing
    // would have to be cut.
    QVERIFY(popup->sizeHint().height() > 150);
    if (cut)
        QCOMPARE(popup->geometry().bottom(), screen.bottom());
    else
        QCOMPARE(popup->geometry().height(), popup->sizeHint().height());
    // The popup is as wide as the field unless its own minimum is larger.
    QCOMPARE(popup->width(), qMax(qMax(popup->minimumWidth(), popup->minimumSizeHint().width()), box->width()));
    popup->close();
}

void tst_EditorPopup::popupStaysOnScreen_data()
{
    // The field's top-left corner, measured from the screen's bottom-right
    // corner; where the popup's top-left lands, measured the same way (its
    // height is its preferred one; an x of 0, its right edge on the
    // screen's).
    QTest::addColumn<QPoint>("fromCorner");
    // A 0 is a marker and not a distance: in x the popup's right edge meets the screen's, in y the
    // popup sits directly above the field.
    QTest::addColumn<QPoint>("expected");

    // A narrow field at the right edge: the popup is wider, and moves left.
    QTest::addRow("right edge") << QPoint(-100, -700) << QPoint(0, -676);
    // No room below and more above: the popup opens above the field.
    QTest::addRow("bottom edge") << QPoint(-1000, -24) << QPoint(-1000, 0);
    // The field covers rows 1020 to 1043 of 1080, which leaves 36 pixels below it, and the popup
    // goes above. It moves left as well, being wider than the 100 pixels from the field to the
    // edge.
    QTest::addRow("bottom-right corner") << QPoint(-100, -60) << QPoint(0, 0);
}

void tst_EditorPopup::popupStaysOnScreen()
{
    QFETCH(QPoint, fromCorner);
    QFETCH(QPoint, expected);
    VH_ON_SCREENS(QStringLiteral("dpi96.json"), false);

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // bottomRight() is the last pixel inside, so one is added to measure from the edge itself:
    // 1920, 1080.
    const QPoint corner = screen.bottomRight() + QPoint(1, 1);
    Host<TextComboBox> host(corner + fromCorner);
    // Narrower than the popup's minimum width of 150, so that a field at the right edge forces the
    // popup to move.
    host.window.resize(100, 24);
    QVERIFY(host.show());
    TextComboBox *box = host.box;
    box->showPopup();
    CustomComboBoxPopup *popup = box->popup();
    QTRY_VERIFY(popup->isVisible());

    const QRect field(box->mapToGlobal(QPoint(0, 0)), box->size());
    const QRect shown = popup->geometry();
    QVERIFY2(screen.contains(shown), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(shown.x()).arg(shown.y())
                                                    .arg(shown.width()).arg(shown.height())));
    // Moving the popup onto the screen must not make it cover the field.
    QVERIFY(!shown.intersects(field));
    QCOMPARE(shown.width(), qMax(150, popup->minimumSizeHint().width()));
    // A popup 150 wide with the marker 0 is expected at 1920 - 150 = 1770.
    const int x = corner.x() + (expected.x() == 0 ? -shown.width() : expected.x());
    QCOMPARE(shown.x(), x);
    if (expected.y() == 0)
        QCOMPARE(shown.bottom(), field.top() - 1);
    else
        QCOMPARE(shown.y(), corner.y() + expected.y());
    // In the right edge row the popup starts at 1080 - 676 = 404, so 676 pixels are free down to
    // the last row, and it is shorter than its hint only if it wants more.
    QCOMPARE(shown.height(), qMin(popup->sizeHint().height(), screen.bottom() - shown.top() + 1));
    popup->close();
}

void tst_EditorPopup::autoHidingBlocksClose()
{
    EditorPopup popup(nullptr, true, true, true);
    auto *central = new QWidget;
    // The popup becomes the widget's parent and so deletes it; the test never does.
    popup.setCentralWidget(central);
    QCOMPARE(central->parentWidget(), &popup);
    popup.show();
    QTRY_VERIFY(popup.isVisible());

    // While this is set, neither close() nor a click on Cancel may hide the popup.
    popup.setAutoHiding(true);
    popup.close();
    QVERIFY(popup.isVisible());
    popup.cancelClick();
    QVERIFY(popup.isVisible());

    popup.setAutoHiding(false);
    popup.close();
    QVERIFY(!popup.isVisible());
}

void tst_EditorPopup::tableRowClickCommits()
{
    // Declared before the host so that it is destroyed after the view that shows it.
    QStandardItemModel model(3, 2);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 2; ++column)
            model.setItem(row, column, new QStandardItem(QStringLiteral("%1,%2").arg(row).arg(column)));
    Host<TableComboBox> host;
    host.box->setModel(&model);
    // The box takes its text from column 1 whichever cell is clicked: the click below hits column
    // 0 of row 2, yet the text is 2,1.
    host.box->setModelColumn(1);
    GridTableView *view = host.box->view();
    view->addColumn(0, QStringLiteral("A"));
    view->addColumn(1, QStringLiteral("B"));
    QVERIFY(host.show());
    QSignalSpy changed(host.box, &CustomComboBox::dataChanged);
    host.box->showPopup();
    CustomComboBoxPopup *popup = host.box->popup();
    QTRY_VERIFY(popup->isVisible());
    QWidget *viewport = host.box->grid()->gridViewport();
    QPoint at(-1, -1);
    // The rows are laid out some time after the popup shows, so the cell is looked up again until
    // the engine has one for row 2. The same lookup stores the cell's centre, so the point is set
    // once the wait succeeds.
    QTRY_VERIFY([&] {
        GridRowsLayoutEngine *engine = view->layout()->rowsLayoutEngine();
        const GridRowLayoutItem *item = engine ? engine->findItem(2, false) : nullptr;
        const GridTableCellPrimitive *cell = item ? item->getCellGP(view->getColumn(0)) : nullptr;
        if (cell)
            at = cell->mapToSite(QPoint(cell->width() / 2, cell->height() / 2));
        return cell != nullptr;
    }());
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(view->focusedRowIndex(), 2);
    QTRY_VERIFY(!popup->isVisible());
    // One click both closes the popup and commits, and must report the change a single time.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(host.box->currentText(), QStringLiteral("2,1"));
}

void tst_EditorPopup::redMarksOnTheirButtons_data()
{
    QTest::addColumn<QColor>("ground");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<int>("kind");
    const struct
    {
        const char *name;
        QColor ground;
        QColor text;
    } buttons[] = {{"light button", QColor(0xf0, 0xf0, 0xf0), QColor(0x29, 0x29, 0x29)},
                   {"dark grey button", QColor(0x53, 0x53, 0x53), QColor(0xe1, 0xe1, 0xe1)},
                   {"black button", QColor(0x26, 0x26, 0x26), QColor(0xe1, 0xe1, 0xe1)}};
    // Three grounds with two marks each make six data rows.
    for (const auto &button : buttons) {
        QTest::addRow("cancel on a %s", button.name) << button.ground << button.text << int(EditorPopup::CancelButton);
        QTest::addRow("close on a %s", button.name) << button.ground << button.text << int(EditorPopup::CrossButton);
    }
}

// The Cancel and Close marks stay red and read on their button's glass as
// it is painted (its shine lighter than its tint), on the dark themes'
// buttons too: each mark pixel against the glass under it.
void tst_EditorPopup::redMarksOnTheirButtons()
{
    QFETCH(QColor, ground);
    QFETCH(QColor, text);
    QFETCH(int, kind);
    IconProbe popup(nullptr, true, true, true);
    QPalette palette = popup.palette();
    for (const QPalette::ColorRole role : {QPalette::Mid, QPalette::Light, QPalette::Dark})
        palette.setColor(role, ground);
    palette.setColor(QPalette::Text, text);
    popup.setPalette(palette);
    GridEditorButton *button = kind == EditorPopup::CancelButton ? popup.cancelButton() : popup.crossButton();
    // Asked for again after the palette is set, so that the icon is made with the button colours
    // under test.
    button->setIcon(popup.getButtonIcon(EditorPopup::Buttons(kind)));
    // Sized while the caption is still there. The size then stays fixed, so the pictures with and
    // without the icon match pixel for pixel.
    button->resize(button->sizeHint());
    // Without a caption only the mark tells the two pictures apart.
    button->setText(QString());
    const QImage marked = button->grab().toImage();
    button->setIcon(QIcon());
    const QImage glass = button->grab().toImage();
    QCOMPARE(marked.size(), glass.size());
    // The lowest contrast ratio there is, that of two equal colours.
    double strongest = 1.0;
    bool reddish = false;
    for (int y = 0; y < marked.height(); ++y) {
        for (int x = 0; x < marked.width(); ++x) {
            const QColor c = marked.pixelColor(x, y);
            // A pixel equal in both pictures is bare glass and says nothing about the mark.
            if (c == glass.pixelColor(x, y))
                continue;
            strongest = qMax(strongest, kvr_contrastRatio(c, glass.pixelColor(x, y)));
            // Red must lead both green and blue by more than 60: 200, 80, 80 counts, while 200,
            // 150, 80 does not.
            reddish = reddish || (c.red() > c.green() + 60 && c.red() > c.blue() + 60);
        }
    }
    // A mark's 3:1, with a margin for its smoothed strokes.
    QVERIFY2(strongest >= 3.5, qPrintable(QString::number(strongest)));
    QVERIFY(reddish);
}

// Supplies main() with a QApplication and runs the private slots. The test class is declared in a
// source file, so its moc output has to be included after it.
QTEST_MAIN(tst_EditorPopup)
#include "tst_editorpopup.moc"
