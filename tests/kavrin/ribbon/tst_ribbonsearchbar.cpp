/*
 * Tests the ribbon's search field, which lists matching commands in a popup below it while the
 * user types. Most tests build a ribbon with makeBar, place a search field over it in a Field
 * window, send keys and read the popup's entries back by object name. They cover wildcard matching
 * and its order, the result limit, choosing entries, keys sent to the open popup, compact mode,
 * and the popup's painting and placement. Keys need an active window with the focus in the field,
 * so the tests wait for activation before typing.
 */
#include "common/ImageCounts.h"
#include "kavrin/styles/StyleHelper.h"
#include "kavrin/ribbon/RibbonBar.h"
#include "kavrin/ribbon/RibbonGroup.h"
#include "kavrin/ribbon/RibbonPage.h"
#include "kavrin/ribbon/RibbonQuickAccessBar.h"
#include "kavrin/ribbon/RibbonSearchBar.h"
#include "kavrin/widgets/PopupMenu.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace Kavrin;

namespace {

// Adds a command to a group and names it; the object name is what Field::listed reports, so it
// must be unique within a ribbon. Without a tool tip of its own, QAction derives one from the
// text.
QAction *command(RibbonGroup *group, const QString &name, const QString &text, const QString &toolTip = QString())
{
    QAction *action = group->addAction(QIcon(), text, Qt::ToolButtonTextBesideIcon);
    action->setObjectName(name);
    if (!toolTip.isEmpty())
        action->setToolTip(toolTip);
    return action;
}

// A ribbon with commands on the quick access bar and on two pages.
std::unique_ptr<RibbonBar> makeBar()
{
    // The commands made here belong to the ribbon or its groups and go with it, so a test keeps
    // the returned pointer for as long as it uses them.
    auto bar = std::make_unique<RibbonBar>();
    QAction *save = new QAction(QStringLiteral("&Save"), bar.get());
    save->setObjectName(QStringLiteral("save"));
    bar->quickAccessBar()->addAction(save);
    QAction *undo = new QAction(QStringLiteral("Undo"), bar.get());
    undo->setObjectName(QStringLiteral("undo"));
    bar->quickAccessBar()->addAction(undo);

    RibbonPage *home = bar->addPage(QStringLiteral("&Home"));
    RibbonGroup *clipboard = home->addGroup(QStringLiteral("Clipboard"));
    command(clipboard, QStringLiteral("paste"), QStringLiteral("Paste"));
    command(clipboard, QStringLiteral("cut"), QStringLiteral("Cut"), QStringLiteral("Cut the selection\nto the clipboard"));
    command(clipboard, QStringLiteral("copy"), QStringLiteral("Copy"), QStringLiteral("Copy the selection"));
    command(clipboard, QStringLiteral("formatPainter"), QStringLiteral("Format Painter"),
            QStringLiteral("Copy formatting"));
    RibbonGroup *editing = home->addGroup(QStringLiteral("Editing"));
    command(editing, QStringLiteral("findReplace"), QStringLiteral("Find/Replace"));
    command(editing, QStringLiteral("shutDown"), QStringLiteral("Shut Down"));
    // The property set at all keeps a command out, whatever its value.
    command(editing, QStringLiteral("hidden"), QStringLiteral("Hidden Copy"))
        ->setProperty("__kvr_Action_Invisible", false);
    RibbonPage *view = bar->addPage(QStringLiteral("&View"));
    command(view->addGroup(QStringLiteral("Zoom")), QStringLiteral("zoom"), QStringLiteral("Zoom [x]"));
    return bar;
}

// The search field in a window of its own, with the focus, and a second
// widget to take the focus away.
struct Field
{
    // The tests create the ribbon before the Field, so the field is destroyed first. With a null
    // ribbon the field still works, but has no commands to list.
    explicit Field(RibbonBar *bar)
    {
        window.setLayout(new QVBoxLayout);
        search = new RibbonSearchBar(bar);
        // Puts the field into the test window, which then owns it; the other line edit is the
        // window's child as well, so neither is deleted by hand.
        search->setParent(&window);
        window.layout()->addWidget(search);
        other = new QLineEdit(&window);
        window.layout()->addWidget(other);
        window.resize(400, 100);
        window.show();
        // A widget has the keyboard focus only in an active window, so activation is asked for
        // before setFocus.
        QApplication::setActiveWindow(&window);
        search->setFocus();
    }
    // Null while the field has no popup; popupVisible and listed both allow for that.
    PopupMenu *popup() const { return search->findChild<PopupMenu *>(); }
    bool popupVisible() const { return popup() && popup()->isVisible(); }
    // The commands listed, by object name; the search bar's own entries left out.
    QStringList listed() const
    {
        QStringList names;
        if (!popup())
            return names;
        for (QAction *action : popup()->actions()) {
            // The headers and the help entry are children of the search field, while ribbon
            // commands have other parents; that is how the two are told apart.
            if (action->parent() != search)
                names.append(action->objectName());
        }
        return names;
    }
    // Returns the first of the field's own actions that matches, or null. An empty text matches
    // whatever the action says.
    QAction *ownEntry(bool separator, const QString &text) const
    {
        for (QAction *action : search->findChildren<QAction *>()) {
            if (action->isSeparator() == separator && (text.isEmpty() || action->text() == text))
                return action;
        }
        return nullptr;
    }
    // The help entry's text changes with what is typed, so it is found as the first own action
    // that is not a separator.
    QAction *helpEntry() const { return ownEntry(false, QString()); }

    QWidget window;
    RibbonSearchBar *search = nullptr;
    QLineEdit *other = nullptr;
};

} // namespace

class tst_RibbonSearchBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void matching_data();
    void matching();
    void resultLimit();
    void laterCommandsFound();
    void entries_data();
    void entries();
    void popupKeys_data();
    void popupKeys();
    void fieldEscape();
    void compactMode_data();
    void compactMode();
    void headerClearOfFrame();
    void popupFollowsTheField();
};

// With the fade on, the popup would still be appearing when the checks run.
void tst_RibbonSearchBar::initTestCase()
{
    // Shown at once: the list is read right after each keystroke.
    QApplication::setEffectEnabled(Qt::UI_FadeMenu, false);
}

// Each row gives the typed pattern and the object names expected, in list order. A pattern may
// match anywhere in a command's text or tool tip, whatever the case; star, question mark and
// bracketed sets act as wildcards.
void tst_RibbonSearchBar::matching_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("expected");

    QTest::addRow("text, any case") << "paste" << QStringList{"paste"};
    // Copy matches by its text and again by its tip, but is listed once. Format Painter matches
    // through its tip "Copy formatting", which sorts after "Copy".
    QTest::addRow("text and tool tip, each once, in key order") << "copy" << QStringList{"copy", "formatPainter"};
    QTest::addRow("quick access bar, mnemonic kept") << "sav" << QStringList{"save"};
    QTest::addRow("mnemonic ampersand is part of the text") << "&s" << QStringList{"save"};
    QTest::addRow("slash in a command") << "d/r" << QStringList{"findReplace"};
    // Texts and tool tips are sorted together, and a command stands where its first key falls.
    // formatPainter comes before cut because "Copy formatting" sorts before "Cut", and save leads
    // because its text begins with an ampersand. The command marked invisible is missing.
    QTest::addRow("question mark matches all")
        << "?" << QStringList{"save", "copy", "formatPainter", "cut", "findReplace", "paste", "shutDown", "undo", "zoom"};
    // Sorted by their texts, Find/Replace would come first. The tip "Copy formatting" also holds
    // an f followed by an r, though, and puts formatPainter ahead.
    QTest::addRow("star inside") << "f*r" << QStringList{"formatPainter", "findReplace"};
    QTest::addRow("capitals around a star") << "SH*DOWN" << QStringList{"shutDown"};
    // Each question mark stands for one character: the t of Shut, the space, D, two letters, n.
    QTest::addRow("question marks between words") << "t?d??n" << QStringList{"shutDown"};
    QTest::addRow("tool tip on two lines") << "clipboard" << QStringList{"cut"};
    QTest::addRow("star across a line break") << "sel*clip" << QStringList{"cut"};
    QTest::addRow("set") << "[bc]ut" << QStringList{"cut"};
    // In "Shut" the letter before "ut" is h, which passes; in "Cut" it is C, which the set rules
    // out in either case.
    QTest::addRow("negated set") << "[!c]ut" << QStringList{"shutDown"};
    // Without a closing bracket there is no set, so the bracket is looked for as it stands in
    // "Zoom [x]".
    QTest::addRow("open bracket is literal") << "[x" << QStringList{"zoom"};
    QTest::addRow("regular expression characters are literal") << "e.p" << QStringList{};
    QTest::addRow("nothing found") << "zzz" << QStringList{};
}

void tst_RibbonSearchBar::matching()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, expected);

    std::unique_ptr<RibbonBar> bar = makeBar();
    Field field(bar.get());
    QVERIFY(QTest::qWaitForWindowActive(&field.window));
    QTest::keyClicks(field.search, typed);

    QCOMPARE(field.search->text(), typed);
    QCOMPARE(field.listed(), expected);
    // The help entry is offered for any text, so the list shows even when nothing matched.
    QVERIFY(field.popupVisible());
    QVERIFY(field.search->hasFocus());
    // The order holds for an empty result as well: the Actions header first, the commands if any,
    // then the Help header and the help entry as the last two.
    const QList<QAction *> entries = field.popup()->actions();
    QCOMPARE(entries.first(), field.ownEntry(true, QStringLiteral("Actions")));
    QCOMPARE(entries.at(entries.size() - 2), field.ownEntry(true, QStringLiteral("Help")));
    QCOMPARE(entries.last(), field.helpEntry());
    // The typed text appears unchanged, ampersands and wildcards included.
    QCOMPARE(field.helpEntry()->text(), QStringLiteral("Get help with \"%1\"").arg(typed));

    // Under the field, at least as wide as it.
    const QRect popup = field.popup()->geometry();
    // A y equal to the height is the first row below the field, so the popup neither covers it nor
    // leaves a gap.
    QCOMPARE(popup.topLeft(), field.search->mapToGlobal(QPoint(0, field.search->height())));
    QVERIFY(popup.width() >= field.search->width());
}

// The limit of 40 is looked at between keys and not within one, so commands that share a key are
// listed together even if they pass it.
void tst_RibbonSearchBar::resultLimit()
{
    RibbonBar bar;
    RibbonGroup *group = bar.addPage(QStringLiteral("Page"))->addGroup(QStringLiteral("Group"));
    // Numbers are padded to two digits, so the sorted order is the numeric one: "Item 02" comes
    // before "Item 10".
    for (int i = 0; i < 45; ++i)
        command(group, QStringLiteral("item%1").arg(i), QStringLiteral("Item %1").arg(i, 2, 10, QLatin1Char('0')));
    // Two more under the 39th key: that key takes the list from 38 past 40.
    command(group, QStringLiteral("extraA"), QStringLiteral("Item 38"));
    command(group, QStringLiteral("extraB"), QStringLiteral("Item 38"));
    Field field(&bar);
    QVERIFY(QTest::qWaitForWindowActive(&field.window));
    QTest::keyClicks(field.search, QStringLiteral("?"));

    const QStringList listed = field.listed();
    // The keys "Item 00" to "Item 37" give 38 commands, and "Item 38" adds three at once, which
    // makes 41. The limit is then passed, so item39 to item44 are left out.
    QCOMPARE(listed.size(), 41);
    QCOMPARE(listed.at(37), QStringLiteral("item37"));
    // Commands under the same key keep the order in which they were added.
    QCOMPARE(listed.mid(38), (QStringList{"item38", "extraA", "extraB"}));
}

void tst_RibbonSearchBar::laterCommandsFound()
{
    std::unique_ptr<RibbonBar> bar = makeBar();
    Field field(bar.get());
    QVERIFY(QTest::qWaitForWindowActive(&field.window));
    QTest::keyClicks(field.search, QStringLiteral("new"));
    QCOMPARE(field.listed(), QStringList{});
    // Escape has to empty the field as well as close the list: otherwise the next search would
    // read "newnew" and find nothing.
    QTest::keyClick(field.search, Qt::Key_Escape);
    QVERIFY(!field.popupVisible());

    // A search that starts with the list closed looks at the ribbon afresh.
    command(bar->page(0)->group(0), QStringLiteral("newThing"), QStringLiteral("New Thing"));
    QTest::keyClicks(field.search, QStringLiteral("new"));
    QCOMPARE(field.listed(), QStringList{"newThing"});
    QTest::keyClick(field.search, Qt::Key_Escape);

    // So are renamed commands, and commands since marked invisible.
    bar->findChild<QAction *>(QStringLiteral("newThing"))->setText(QStringLiteral("Old Thing"));
    QTest::keyClicks(field.search, QStringLiteral("new"));
    QCOMPARE(field.listed(), QStringList{});
    QTest::keyClick(field.search, Qt::Key_Escape);
    // Found by its new text; the list shows the object name, which the renaming left alone.
    QTest::keyClicks(field.search, QStringLiteral("thing"));
    QCOMPARE(field.listed(), QStringList{"newThing"});
    QTest::keyClick(field.search, Qt::Key_Escape);
    // The value 0 counts too, as it is the presence of the property that hides a command.
    bar->findChild<QAction *>(QStringLiteral("newThing"))->setProperty("__kvr_Action_Invisible", 0);
    QTest::keyClicks(field.search, QStringLiteral("thing"));
    QCOMPARE(field.listed(), QStringList{});
}

// A row names the entry to click and the text the help signal should carry; an empty expectedHelp
// means that no help signal may come.
void tst_RibbonSearchBar::entries_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("entry"); // empty: the help entry
    QTest::addColumn<QString>("expectedHelp");

    QTest::addRow("help") << "x y" << QString() << "x y";
    QTest::addRow("help with quotes") << "say \"hi\"" << QString() << "say \"hi\"";
    // "cop" finds Format Painter through its tool tip alone, and the click must still reach that
    // command.
    QTest::addRow("command") << "cop" << "formatPainter" << QString();
}

void tst_RibbonSearchBar::entries()
{
    QFETCH(QString, typed);
    QFETCH(QString, entry);
    QFETCH(QString, expectedHelp);

    std::unique_ptr<RibbonBar> bar = makeBar();
    Field field(bar.get());
    QVERIFY(QTest::qWaitForWindowActive(&field.window));
    QSignalSpy help(field.search, &RibbonSearchBar::showHelp);
    // Fetched before anything is typed, so the help entry has to exist from the start and be the
    // same action later, or the spy would watch the wrong one.
    QAction *target = entry.isEmpty() ? field.helpEntry() : bar->findChild<QAction *>(entry);
    QVERIFY(target);
    QSignalSpy triggered(target, &QAction::triggered);

    QTest::keyClicks(field.search, typed);
    QVERIFY(field.popupVisible());
    PopupMenu *popup = field.popup();
    // The rectangle is in the popup's coordinates and empty for an action that is not laid out
    // there. The click goes to the popup itself, since a menu's entries are not widgets.
    const QRect place = popup->actionGeometry(target);
    QVERIFY(!place.isEmpty());
    QTest::mouseClick(popup, Qt::LeftButton, {}, place.center());

    QCOMPARE(triggered.size(), 1);
    // A click on help triggers the entry and sends showHelp once; a click on a command triggers
    // the command and must not send it.
    QCOMPARE(help.size(), expectedHelp.isEmpty() ? 0 : 1);
    if (!expectedHelp.isEmpty())
        QCOMPARE(help.first().first().toString(), expectedHelp);
    // The list closes and takes the typed text with it.
    QVERIFY(!field.popupVisible());
    QCOMPARE(field.search->text(), QString());
}

// Each row starts from "cop" in the field with the list open, and gives the text and the list's
// state after one more key. Keys that close the list also clear the text.
void tst_RibbonSearchBar::popupKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("stillShown");
    QTest::addColumn<QString>("text");

    const int none = Qt::NoModifier;
    QTest::addRow("letter goes on in the field") << int(Qt::Key_Y) << none << true << "copy";
    QTest::addRow("backspace") << int(Qt::Key_Backspace) << none << true << "co";
    QTest::addRow("up does nothing") << int(Qt::Key_Up) << none << true << "cop";
    QTest::addRow("down does nothing") << int(Qt::Key_Down) << none << true << "cop";
    QTest::addRow("home moves in the field") << int(Qt::Key_Home) << none << true << "cop";
    QTest::addRow("F4 alone does nothing") << int(Qt::Key_F4) << none << true << "cop";
    QTest::addRow("escape closes") << int(Qt::Key_Escape) << none << false << "";
    QTest::addRow("return closes") << int(Qt::Key_Return) << none << false << "";
    // Qt reports the Enter key of the number pad with KeypadModifier, so the row sends it the same
    // way.
    QTest::addRow("enter closes") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false << "";
    QTest::addRow("tab closes") << int(Qt::Key_Tab) << none << false << "";
    QTest::addRow("alt F4 closes") << int(Qt::Key_F4) << int(Qt::AltModifier) << false << "";
}

void tst_RibbonSearchBar::popupKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, stillShown);
    QFETCH(QString, text);

    std::unique_ptr<RibbonBar> bar = makeBar();
    Field field(bar.get());
    QVERIFY(QTest::qWaitForWindowActive(&field.window));
    QTest::keyClicks(field.search, QStringLiteral("cop"));
    QVERIFY(field.popupVisible());

    // While the list is open, keys reach it first.
    QTest::keyClick(field.popup(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(field.popupVisible(), stillShown);
    QCOMPARE(field.search->text(), text);
    // "co", "cop" and "copy" all find the same two commands.
    if (stillShown)
        QCOMPARE(field.listed(), (QStringList{"copy", "formatPainter"}));
}

void tst_RibbonSearchBar::fieldEscape()
{
    std::unique_ptr<RibbonBar> bar = makeBar();
    Field field(bar.get());
    QVERIFY(QTest::qWaitForWindowActive(&field.window));

    // Clearing the field lists nothing and offers no help: the list closes.
    QTest::keyClicks(field.search, QStringLiteral("cu"));
    QCOMPARE(field.listed(), QStringList{"cut"});
    QTest::keyClick(field.search, Qt::Key_Backspace);
    // One letter is left, so there is still something to offer help for and the list stays.
    QVERIFY(field.popupVisible());
    QTest::keyClick(field.search, Qt::Key_Backspace);
    QVERIFY(!field.popupVisible());
    QVERIFY(field.search->hasFocus());

    // Escape with the list open only closes it; without it, and outside
    // compact mode, the focus stays.
    QTest::keyClicks(field.search, QStringLiteral("cu"));
    QTest::keyClick(field.search, Qt::Key_Escape);
    QVERIFY(!field.popupVisible());
    QTest::keyClick(field.search, Qt::Key_Escape);
    QVERIFY(field.search->hasFocus());
}

void tst_RibbonSearchBar::compactMode_data()
{
    QTest::addColumn<bool>("compact");

    QTest::addRow("full") << false;
    QTest::addRow("compact") << true;
}

void tst_RibbonSearchBar::compactMode()
{
    QFETCH(bool, compact);

    // No ribbon is needed here: width, painting and focus are the field's own matter.
    Field field(nullptr);
    QVERIFY(QTest::qWaitForWindowActive(&field.window));
    // The focus starts in the field, so it is moved away to bring about the collapsed state.
    field.other->setFocus();
    QVERIFY(field.other->hasFocus());
    // Compact mode is switched on first in both rows, so the full row also checks the way back out
    // of it.
    field.search->setCompact(true);
    field.search->setCompact(compact);
    // The widths are multiples of the field's height. At a height of 24, a compact field is 36
    // wide when collapsed and 168 when expanded, and a full one is 480 in either state.
    const int h = field.search->sizeHint().height();
    const int expanded = compact ? 7 * h : 20 * h;
    const int collapsed = compact ? int(h * 1.5) : expanded;
    QCOMPARE(field.search->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(field.search->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);

    // Without the focus: read-only in compact mode, at the narrow width at once.
    QCOMPARE(field.search->maximumWidth(), collapsed);
    QCOMPARE(field.search->isReadOnly(), compact);
    // The window starts 400 wide, which may be less than a full field's limit; at 800 the layout
    // has more room to reach it.
    field.window.resize(800, 100);
    QTRY_COMPARE(field.search->width(), collapsed);

    // Compact and unfocused shows the icon alone, in the window-text colour:
    // nothing is painted outside the icon's square at the end of the field.
    QImage image(field.search->size(), QImage::Format_ARGB32_Premultiplied);
    // The image starts transparent and the render flags leave out the window background, so a
    // pixel with alpha 0 was not painted by the field.
    image.fill(Qt::transparent);
    field.search->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    const QColor text = field.search->palette().color(QPalette::WindowText);
    const QColor base = field.search->palette().color(QPalette::Base);
    // The icon's square is as wide as the field is high and sits at the right end: in a picture of
    // 36 by 24 it starts at column 12.
    const int squareLeft = image.width() - image.height();
    // Colours count as equal when each channel is within 12, which allows for blending at the
    // icon's edges.
    auto near = [](const QColor &a, const QColor &b) {
        return qAbs(a.red() - b.red()) <= 12 && qAbs(a.green() - b.green()) <= 12 && qAbs(a.blue() - b.blue()) <= 12;
    };
    int outside = 0;
    int iconInk = 0;
    int otherInk = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() == 0)
                continue;
            if (x < squareLeft) {
                ++outside;
            } else if (compact && c.alpha() >= 64) {
                ++(near(c, text) ? iconInk : otherInk);
            } else if (!compact && x < image.width() - 3 && y > 2 && y < image.height() - 3 && !near(c, base)) {
                ++iconInk;
            }
        }
    }
    // Holds in both directions: compact paints nothing left of the square, and the full field must
    // paint something there.
    QCOMPARE(outside == 0, compact);
    QVERIFY(iconInk > 0);
    QCOMPARE(otherInk, 0);

    // The focus widens it, animated in compact mode, and makes it editable.
    field.search->setFocus();
    QVERIFY(field.search->hasFocus());
    QTRY_COMPARE(field.search->maximumWidth(), expanded);
    QVERIFY(!field.search->isReadOnly());
    QTest::keyClicks(field.search, QStringLiteral("ab"));
    QCOMPARE(field.search->text(), QStringLiteral("ab"));
    // With no commands to find, the list is open for the help entry alone.
    QVERIFY(field.popupVisible());
    QTest::keyClick(field.popup(), Qt::Key_Escape);
    QVERIFY(!field.popupVisible());
    // The list coming and going leaves the width alone.
    QCOMPARE(field.search->maximumWidth(), expanded);

    // Escape in compact mode hands the focus on, and the field narrows again.
    QTest::keyClick(field.search, Qt::Key_Escape);
    // The list is already closed, so this Escape acts on the field itself: a full one keeps the
    // focus, a compact one gives it up.
    QCOMPARE(field.search->hasFocus(), !compact);
    // Retried because the narrowing can be animated; in full mode the width stays as it is.
    QTRY_COMPARE(field.search->maximumWidth(), compact ? collapsed : expanded);
    QCOMPARE(field.search->isReadOnly(), compact);
}

// The list's first header keeps a few pixels between its text and the
// popup's frame (the family look sized its row to the text: 1 px).
void tst_RibbonSearchBar::headerClearOfFrame()
{
    std::unique_ptr<RibbonBar> bar = makeBar();
    Field field(bar.get());
    QVERIFY(QTest::qWaitForWindowActive(&field.window));
    QTest::keyClicks(field.search, QStringLiteral("co"));
    QVERIFY(field.popupVisible());
    const QImage image = field.popup()->grab().toImage();
    // Most of the popup is bare background, so its commonest colour is taken as the list's ground.
    const QColor ground = QColor::fromRgb(VHTest::commonestColor(image));
    // The frame: the rows at the top that are not the list's ground.
    const int middle = image.width() / 2;
    int frame = 0;
    while (frame < image.height() && QColor::fromRgb(image.pixel(middle, frame)) != ground)
        ++frame;
    // Without a frame, or if no ground turned up in the upper half, the measurements below would
    // mean nothing.
    QVERIFY(frame > 0 && frame < image.height() / 2);
    const QRect header = field.popup()->actionGeometry(field.ownEntry(true, QStringLiteral("Actions")));
    // Runs from the first row below the frame to the header's last row; with a frame of 1 and a
    // bottom row of 24 that is 24 rows. It starts two pixels inside the left frame and takes a
    // quarter of the width.
    const QRect strip(frame + 2, frame, image.width() / 4, header.bottom() + 1 - frame);
    const QRect ink = VHTest::boundsOf(image.copy(strip), [&](QRgb pixel) {
        // A contrast of 3 or more picks out the text and drops the faint pixels at the edges of
        // letters.
        return StyleHelper::contrastRatio(QColor::fromRgb(pixel), ground) >= 3.0;
    });
    QVERIFY(!ink.isEmpty());
    // Rows count from the strip's top, just under the frame, so a top of 3 means that rows 0, 1
    // and 2 are clear of text.
    QVERIFY2(ink.top() >= 3, qPrintable(QString::number(ink.top())));
}

// The field widening while its list is open (a compact field still growing
// when the first letters are typed): the list follows, never ending short.
void tst_RibbonSearchBar::popupFollowsTheField()
{
    std::unique_ptr<RibbonBar> bar = makeBar();
    Field field(bar.get());
    QVERIFY(QTest::qWaitForWindowActive(&field.window));
    QTest::keyClicks(field.search, QStringLiteral("co"));
    QVERIFY(field.popupVisible());
    const int before = field.search->width();
    field.window.resize(900, 100);
    // The layout widens the field only once events are handled, hence the retry.
    QTRY_VERIFY(field.search->width() > before);
    // Read with no further wait: the popup must have moved along with the field's own resizing.
    const QRect popup = field.popup()->geometry();
    const QRect search(field.search->mapToGlobal(QPoint(0, 0)), field.search->size());
    QCOMPARE(popup.left(), search.left());
    // bottom() is the field's last row, so the popup starts on the row right after it.
    QCOMPARE(popup.top(), search.bottom() + 1);
    QVERIFY2(popup.right() >= search.right(), qPrintable(QStringLiteral("%1 < %2").arg(popup.right()).arg(search.right())));
}

QTEST_MAIN(tst_RibbonSearchBar)
#include "tst_ribbonsearchbar.moc"
