// The stored ribbon customization: a customized ribbon written through the
// plain XML and the Fast Infoset writer comes back in a fresh window; the
// document's examples read as they say; hostile documents are refused whole.

#include "CustomizeFixture.h"

#include "kavrin/xml/FastInfosetStreamReader.h"
#include "kavrin/xml/FastInfosetStreamWriter.h"
#include "kavrin/xml/XmlStreamReader.h"
#include "kavrin/xml/XmlStreamWriter.h"

#include <QBuffer>
#include <QMenu>
#include <QTest>

using namespace Kavrin;
using CustomizeFixture::describe;
using Parts = QHash<QString, QString>;

#ifndef Q_MOC_RUN
namespace {

// The strings here are what describe() must yield for a page: its title, a colon, then each
// group's title with its commands in brackets. Change a title or command in the fixture's window
// and these must follow, as nearly all tests compare against them.
const QString kHome = QStringLiteral("Home: Home 1(Home1Cmd1 Home1Cmd2 Home1Cmd3) Home 2(Home2Cmd1 Home2Cmd2 Home2Cmd3)");
const QString kInsert =
    QStringLiteral("Insert: Insert 1(Insert1Cmd1 Insert1Cmd2 Insert1Cmd3) Insert 2(Insert2Cmd1 Insert2Cmd2 Insert2Cmd3)");
const QString kView = QStringLiteral("View: View 1(View1Cmd1 View1Cmd2 View1Cmd3) View 2(View2Cmd1 View2Cmd2 View2Cmd3)");
// Pages come first, in tab order, then two lines on the quick access bar. "quick" lists the
// commands it shows, "items" lists hidden ones as well, and "|" marks a separator. With Save
// hidden and Redo shown, as in document(), the two lines read "quick: Redo" and "items: Redo
// Save".
const QStringList kDefault{kHome, kInsert, kView, QStringLiteral("quick: Save Undo | Redo"),
                           QStringLiteral("items: Save Undo | Redo")};

// Returns an empty array when the manager reports failure, so callers test isEmpty() before using
// the bytes. The Fast Infoset writer lives only inside its branch and is gone before the buffer is
// read.
QByteArray save(RibbonCustomizeManager *manager, bool fastInfoset)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (fastInfoset) {
        FastInfosetStreamWriter writer(&buffer, nullptr);
        if (!manager->saveState(&writer))
            return QByteArray();
    } else if (!manager->saveStateToDevice(&buffer, true)) {
        return QByteArray();
    }
    return buffer.data();
}

// Passes on the manager's verdict; on false the reason is left in manager->errorString(), which
// the tests print or check. The buffer is local, so the whole document has to be read before the
// call returns.
bool load(RibbonCustomizeManager *manager, const QByteArray &data, bool fastInfoset)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    if (fastInfoset) {
        FastInfosetStreamReader reader(&buffer);
        return manager->loadState(&reader);
    }
    return manager->loadStateFromDevice(&buffer);
}

// Customizations made the way the dialog makes them.
void customize(CustomizeFixture::Window &w, const QString &how)
{
    RibbonCustomizeManager *m = w.manager;
    RibbonPage *home = w.page("Home");
    // A "how" that matches no branch, such as "default", still goes through an edit session and a
    // commit, only with no change in it. That makes the default row a test of an untouched ribbon.
    m->setEditMode(true);
    if (how == "reordered") {
        m->movePage(2, 0);
        m->setPageHidden(w.page("Insert"), true);
        m->moveGroup(home, 1, 0);
        m->setPageTitle(home, "&Start");
        // The title holds the characters that XML must escape in an attribute value, so a round
        // trip fails if the writer leaves one bare or the reader does not turn it back.
        m->setGroupTitle(w.group("HomeGroup2"), "Two <&> \"quoted\"");
        // View keeps only its second group. On loading, a default group that the document does not
        // name must therefore disappear from the page instead of staying.
        m->removeGroup(w.page("View"), 0);
    } else if (how == "custom") {
        RibbonPage *mine = m->createPage("Mine", 1);
        RibbonGroup *box = m->createGroup(mine, "Box", -1);
        // The mark is set by hand after createGroup(). written() shows its effect: a group marked
        // this way is stored with type="CustomGroup" and its commands are listed inside it.
        box->setProperty("WidgetCustom", "__kvr_Group_Custom");
        m->setGroupActions(box, {w.action("Save"), w.action("Redo")});
        RibbonGroup *copy = m->createGroup(home, "Copy", 1);
        copy->setProperty("WidgetCopy", "__kvr_Group_Copy");
        // The qualified call picks QWidget's own addAction(), whatever overloads RibbonGroup
        // declares, so the existing Undo action itself is put into the copy.
        copy->QWidget::addAction(w.action("Undo"));
        // A custom group without a command has to survive as well: it is stored with nothing
        // inside and must come back as an empty group.
        RibbonGroup *empty = m->createGroup(w.page("View"), "Empty", -1);
        empty->setProperty("WidgetCustom", "__kvr_Group_Custom");
    } else if (how == "quick") {
        ActionGroupCustomization *customization = kvr_findActionGroupCustomization(w.quick);
        // The menu is never opened here, so its signal is raised by hand first; whatever prepares
        // the menu on aboutToShow has then run before actions() is read in the loop.
        Q_EMIT customization->menu()->aboutToShow();
        for (QAction *item : customization->menu()->actions()) {
            if (item->text() == "Undo")
                item->trigger();
        }
        // Position 0 is Save in the default order. It is taken out and inserted again, so this
        // case changes the order of the bar as well as what it shows.
        m->removeToolBarAction(w.quick, 0);
        m->insertToolBarAction(w.quick, w.action("Save"), -1);
        m->insertToolBarAction(w.quick, nullptr, -1);
    }
    // The changes are committed while edit mode is still on, and only then is the mode left;
    // written() keeps the same order.
    m->commit();
    m->setEditMode(false);
}

// A document that reorders the ribbon, makes a custom page and group and
// changes the quick access bar; each hostile row spoils one place of it.
QByteArray document(const QHash<QString, QString> &parts)
{
    // Each name in braces is a slot at one level of the document: QAT inside the quick access
    // item, GROUP inside the custom group, PAGE inside View, BAR between two pages, ROOT after
    // both parts and AFTER behind the root element. Insert is left out on purpose, so that a
    // default page the document does not name is covered too.
    QString text = QStringLiteral(R"(<?xml version="1.0"?>
<RibbonStorage xmlns:Kavrin="urn:x" type="storage" version="{VERSION}">
 <QuickAccessBar>
  <QuickAccessBarItem title="kvr_Ribbon_Quick_Access_Bar">
   <RibbonAction nameId="Redo" visible="true"/>
   <RibbonAction nameId="Save" visible="false"/>{QAT}
  </QuickAccessBarItem>
 </QuickAccessBar>
 <RibbonBar>
  <RibbonPage nameId="Mine" title="Mine" visible="true" type="CustomPage">
   <RibbonGroup nameId="Box" title="Box" type="CustomGroup"><RibbonAction nameId="Undo"/>{GROUP}</RibbonGroup>
  </RibbonPage>
  <RibbonPage nameId="View" title="Seen" visible="false">
   <RibbonGroup nameId="ViewGroup2" title="V2"/>{PAGE}
  </RibbonPage>{BAR}
  <RibbonPage nameId="Home" title="Home" visible="true"><RibbonGroup nameId="HomeGroup1" title="Home 1"/></RibbonPage>
 </RibbonBar>{ROOT}
</RibbonStorage>
{AFTER})");
    // Parts go in unescaped, which lets a row add any markup. A key that is not in this list is
    // ignored without a word, and the row then tests the plain document. The slots are filled in
    // this order, so a part must not itself contain a later slot's name in braces.
    for (const char *name : {"VERSION", "QAT", "GROUP", "PAGE", "BAR", "ROOT", "AFTER"}) {
        const QString key = QLatin1String(name);
        // A slot without a part becomes empty, except VERSION, which falls back to 2.1 because a
        // document without a valid version is refused.
        text.replace("{" + key + "}", parts.value(key, key == "VERSION" ? "2.1" : QString()));
    }
    return text.toUtf8();
}

// What document({}) must give. Insert is not named, so it stays whole and stands before the named
// pages. Mine is new, the "*" marking custom pages and groups. View is renamed and hidden and
// keeps only ViewGroup2, and Home loses Home 2. Undo is not named for the quick access bar, so it
// is missing even from "items". Rows below address these lines by index: 0 to 3 are pages, 4 is
// "quick", 5 is "items".
const QStringList kDocument{kInsert, "Mine*: Box*(Undo)", "Seen hidden: V2(View2Cmd1 View2Cmd2 View2Cmd3)",
                            "Home: Home 1(Home1Cmd1 Home1Cmd2 Home1Cmd3)", "quick: Redo", "items: Redo Save"};

// Turns XML into Fast Infoset by copying it token by token, so both readers can be given the same
// content. An empty result means the XML is not well-formed; hostile() relies on that to leave out
// the binary pass.
QByteArray fastInfosetOf(const QByteArray &xml)
{
    QBuffer in;
    in.setData(xml);
    in.open(QIODevice::ReadOnly);
    QXmlStreamReader reader(&in);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    FastInfosetStreamWriter writer(&out, nullptr);
    while (!reader.atEnd()) {
        reader.readNext();
        // Checked after each readNext() and before the copy, so a token from a broken document is
        // never written. An empty input ends here too, as the reader reports a premature end.
        if (reader.hasError())
            return QByteArray();
        writer.writeCurrentToken(reader);
    }
    return out.data();
}

} // namespace
#endif

// QTest pairs each slot with the _data() slot of the same name and runs it once per row. The class
// holds no data: every test builds its own windows, so rows do not depend on each other and can be
// run alone.
class tst_RibbonStorage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void loadOverAnEditedWindow_data();
    void loadOverAnEditedWindow();
    void written();
    void examples_data();
    void examples();
    void titleLookup();
    void hostile_data();
    void hostile();
    void writeFailure();
};

#ifndef Q_MOC_RUN
// moc does not follow the raw string literals below.

void tst_RibbonStorage::roundTrip_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("fastInfoset");
    // Four kinds of customization in two formats give eight rows. The names must match the
    // branches in customize(); a misspelled one would fall through as an unchanged ribbon.
    for (const char *how : {"default", "reordered", "custom", "quick"}) {
        QTest::addRow("%s, xml", how) << QString::fromLatin1(how) << false;
        QTest::addRow("%s, fast infoset", how) << QString::fromLatin1(how) << true;
    }
}

// What the user made comes back in a fresh window, and saving again
// writes the same document.
void tst_RibbonStorage::roundTrip()
{
    QFETCH(QString, how);
    QFETCH(bool, fastInfoset);
    CustomizeFixture::Window edited;
    customize(edited, how);
    const QStringList expected = describe(edited.bar);
    // Makes sure customize() really changed something. Without this, a row whose edits had no
    // effect would compare a default ribbon with a default ribbon and pass.
    if (how != "default")
        QVERIFY(expected != kDefault);
    const QByteArray data = save(edited.manager, fastInfoset);
    QVERIFY(!data.isEmpty());

    CustomizeFixture::Window fresh;
    // The second window has to start out as default, so that what is found after loading can only
    // come from the document.
    QCOMPARE(describe(fresh.bar), kDefault);
    QVERIFY2(load(fresh.manager, data, fastInfoset), qPrintable(fresh.manager->errorString()));
    QCOMPARE(describe(fresh.bar), expected);
    // Only pages are looked for here, because the window is still alive and default groups that
    // the document left out may wait without a parent until it goes. examples() checks the full
    // list once its windows are destroyed.
    QCOMPARE(CustomizeFixture::parentlessRibbonWidgets().filter("RibbonPage"), QStringList());
    if (!fastInfoset)
        QCOMPARE(save(fresh.manager, false), data);
    // Reading the same document again changes nothing more.
    QVERIFY(load(fresh.manager, data, fastInfoset));
    // A second load must not add up: custom pages and groups may not appear twice, and moved ones
    // may not move again.
    QCOMPARE(describe(fresh.bar), expected);
}

void tst_RibbonStorage::loadOverAnEditedWindow_data()
{
    QTest::addColumn<QString>("how");
    for (const char *how : {"default", "reordered", "custom", "quick"})
        QTest::newRow(how) << QString::fromLatin1(how);
}

// A document read into a window whose quick access bar the user changed
// (Undo hidden by its check item) shows what the document holds: a command
// the document shows comes back even when the document hides none.
void tst_RibbonStorage::loadOverAnEditedWindow()
{
    QFETCH(QString, how);
    CustomizeFixture::Window edited;
    customize(edited, how);
    const QStringList expected = describe(edited.bar);
    const QByteArray data = save(edited.manager, false);

    CustomizeFixture::Window other;
    // The window is given the "quick" edits in every row. With "default" as the document, the load
    // therefore has to undo all of them; with "quick", it meets a bar that already looks as the
    // document says.
    customize(other, QStringLiteral("quick"));
    QVERIFY2(load(other.manager, data, false), qPrintable(other.manager->errorString()));
    QCOMPARE(describe(other.bar), expected);
}

// The document as written: declaration, namespace, attribute order,
// separators without "visible", ordinary groups without children.
void tst_RibbonStorage::written()
{
    // Built with false and given its default state by hand further down, so the changes made in
    // between count as part of the default and not as customizations.
    CustomizeFixture::Window w(false);
    w.page("View")->setVisible(false);
    w.quick->removeAction(w.action("Undo"));
    // This group has no object name when the default state is taken, and the expected document
    // gives it the identifier Insert_2, with an underscore for the blank in its title.
    w.group("InsertGroup2")->setObjectName(QString());
    w.manager->setDefaultState();
    // Removed after the default state was taken, and the expected document has no entry for Home
    // at all, not even a hidden one.
    w.bar->removePage(w.page("Home"));
    // Added after the default state was taken, so it gets no identifier there. Saving falls back
    // to the title, blank included, and warns; that is why the document holds both "Insert_2" and
    // "Insert 2".
    RibbonGroup *second = w.page("Insert")->addGroup("Insert 2");
    w.manager->setEditMode(true);
    RibbonGroup *box = w.manager->createGroup(w.page("View"), "Box", 0);
    box->setProperty("WidgetCustom", "__kvr_Group_Custom");
    // Three commands are given but the expected document lists only Redo and Save: View1Cmd1 does
    // not end up in the custom group.
    w.manager->setGroupActions(box, {w.action("Redo"), w.action("View1Cmd1"), w.action("Save")});
    w.manager->commit();
    w.manager->setEditMode(false);
    Q_UNUSED(second)
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^RibbonBarCustomizeEngine::saveStateGroup\\(\\): "
                                                          "'objectName' not set for RibbonGroup 0x[0-9a-f]+ "
                                                          "'Insert 2', using 'text' instead$"));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // The warning announced above has to come from this call. QTest also fails a test when an
    // expected message never arrives, so the row guards the warning as well as the text.
    QVERIFY(w.manager->saveStateToDevice(&buffer, true));
    const QString expected = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<RibbonStorage xmlns:Kavrin="http://kavrin.vhstudio.org/components" type="storage" version="2.1">
    <QuickAccessBar>
        <QuickAccessBarItem title="kvr_Ribbon_Quick_Access_Bar">
            <RibbonAction nameId="Save" visible="true"/>
            <RibbonAction nameId=""/>
            <RibbonAction nameId="Redo" visible="true"/>
        </QuickAccessBarItem>
    </QuickAccessBar>
    <RibbonBar>
        <RibbonPage nameId="Insert" title="Insert" visible="true">
            <RibbonGroup nameId="InsertGroup1" title="Insert 1"/>
            <RibbonGroup nameId="Insert_2" title="Insert 2"/>
            <RibbonGroup nameId="Insert 2" title="Insert 2"/>
        </RibbonPage>
        <RibbonPage nameId="View" title="View" visible="false">
            <RibbonGroup nameId="Box" title="Box" type="CustomGroup">
                <RibbonAction nameId="Redo"/>
                <RibbonAction nameId="Save"/>
            </RibbonGroup>
            <RibbonGroup nameId="ViewGroup1" title="View 1"/>
            <RibbonGroup nameId="ViewGroup2" title="View 2"/>
        </RibbonPage>
    </RibbonBar>
</RibbonStorage>
)");
    QCOMPARE(QString::fromUtf8(buffer.data()), expected);
}

// The document's own cases.
void tst_RibbonStorage::examples_data()
{
    QTest::addColumn<Parts>("parts");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("as written") << QHash<QString, QString>{} << kDocument;
    // 3.0 is read just like 2.1, while hostile_data() has 2.2 and " 2.1" refused. Accepted
    // versions are thus neither a range of numbers nor trimmed before the comparison.
    QTest::newRow("version 3.0") << QHash<QString, QString>{{"VERSION", "3.0"}} << kDocument;
    QStringList upper = kDocument;
    // Index 5 is the "items" line. Undo joins the bar but "quick" stays as it was, since for a
    // command only the exact text "true" means shown. The page row below expects the opposite for
    // the same value.
    upper[5] = "items: Redo Save Undo";
    QTest::newRow("quick command TRUE is hidden")
        << QHash<QString, QString>{{"QAT", R"(<RibbonAction nameId="Undo" visible="TRUE"/>)"}} << upper;
    QStringList page = kDocument;
    // Insert leaves the front and takes the place of its entry, between Seen and Home. Index 3 is
    // counted while the old first line is still there; after removeFirst() the new line stands at
    // 2.
    page.insert(3, "Insert: Insert 1(Insert1Cmd1 Insert1Cmd2 Insert1Cmd3)");
    page.removeFirst();
    QTest::newRow("page TRUE is shown")
        << QHash<QString, QString>{{"BAR", R"(<RibbonPage nameId="Insert" title="Insert" visible="TRUE">)"
                                           R"(<RibbonGroup nameId="InsertGroup1" title="Insert 1"/></RibbonPage>)"}}
        << page;
    // Identifiers that match nothing are passed over without an error, and a command named again
    // is not added twice. HomeGroup2 inside the unknown page goes with that page. A command
    // without nameId is skipped inside a custom group, yet in the quick access bar the same thing
    // makes the document hostile.
    QTest::newRow("unknown and empty ids skipped")
        << QHash<QString, QString>{{"QAT", R"(<RibbonAction nameId="Nope"/><RibbonAction nameId="Redo"/>)"},
                                   {"PAGE", R"(<RibbonGroup nameId="Nope" title="x"/><RibbonGroup nameId="" title="y"/>)"},
                                   {"GROUP", R"(<RibbonAction nameId="Nope"/><RibbonAction/><RibbonAction nameId="Undo"/>)"},
                                   {"BAR", R"(<RibbonPage nameId="Nope" title="x" visible="true"><RibbonGroup nameId="HomeGroup2" title="h"/></RibbonPage>)"
                                           R"(<RibbonPage nameId="" title="y" visible="true"/>)"}}
        << kDocument;
    QStringList trailing = kDocument;
    trailing[5] = "items: Redo Save |";
    QTest::newRow("trailing separator")
        << QHash<QString, QString>{{"QAT", R"(<RibbonAction nameId=""/>)"}} << trailing;
    // The content of an ordinary group is skipped whatever it is, so neither Save nor the unknown
    // element has any effect. V1 follows V2 because groups take the order of the document. In a
    // custom group an unknown element is refused instead.
    QTest::newRow("command inside an ordinary group not read")
        << QHash<QString, QString>{{"PAGE", R"(<RibbonGroup nameId="ViewGroup1" title="V1"><RibbonAction nameId="Save"/>)"
                                            R"(<Anything/></RibbonGroup>)"}}
        << QStringList{kInsert, "Mine*: Box*(Undo)",
                       "Seen hidden: V2(View2Cmd1 View2Cmd2 View2Cmd3) V1(View1Cmd1 View1Cmd2 View1Cmd3)",
                       kDocument[3], kDocument[4], kDocument[5]};
    // The entry names no groups, so the page comes back renamed and empty, as "Put:", and moves
    // from the front to the place of its entry.
    QTest::newRow("page found by its title")
        << QHash<QString, QString>{{"BAR", R"(<RibbonPage nameId="Insert" title="Put" visible="true"/>)"}}
        << QStringList{"Mine*: Box*(Undo)", kDocument[2], "Put:", kDocument[3], kDocument[4], kDocument[5]};
    // The second entry for View changes neither its place, its title nor its hidden state; all
    // three stay as the first entry set them. Two, which lies between, is still added after Seen.
    QTest::newRow("a page named twice keeps its first place")
        << QHash<QString, QString>{{"BAR", R"(<RibbonPage nameId="Mine2" title="Two" visible="true" type="CustomPage"/>)"
                                           R"(<RibbonPage nameId="View" title="Again" visible="true"/>)"}}
        << QStringList{kInsert, "Mine*: Box*(Undo)", kDocument[2], "Two*:", kDocument[3], kDocument[4],
                       kDocument[5]};
}

void tst_RibbonStorage::examples()
{
    QFETCH(Parts, parts);
    QFETCH(QStringList, expected);
    {
        // Both windows live in this inner block so that they are destroyed before the last check
        // looks for ribbon widgets without a parent.
        CustomizeFixture::Window w;
        const QByteArray data = document(parts);
        QVERIFY2(load(w.manager, data, false), qPrintable(w.manager->errorString()));
        QCOMPARE(describe(w.bar), expected);
        QVERIFY(w.manager->errorString().isEmpty());
        // The same document as Fast Infoset reads the same.
        CustomizeFixture::Window binary;
        const QByteArray fi = fastInfosetOf(data);
        QVERIFY(!fi.isEmpty());
        QVERIFY2(load(binary.manager, fi, true), qPrintable(binary.manager->errorString()));
        QCOMPARE(describe(binary.bar), expected);
    }
    // Default groups the document left out go with their window.
    QCOMPARE(CustomizeFixture::parentlessRibbonWidgets(), QStringList());
}

void tst_RibbonStorage::titleLookup()
{
    // A page whose object name is its identifier is also found by title.
    CustomizeFixture::Window w(false);
    // Renamed before the default state is taken, so "pageHome" becomes the identifier and the
    // document's "Home" can only match the title.
    w.page("Home")->setObjectName("pageHome");
    w.manager->setDefaultState();
    QVERIFY(load(w.manager, document({{"BAR", R"(<RibbonPage nameId="Home" title="Begin" visible="true"/>)"}}),
                 false));
    // contains() compares whole lines, so this asks for a page titled Begin with no groups. The
    // document's own Home entry comes later and names the same page again; by the rule of the
    // first entry it adds neither its title nor Home 1.
    QVERIFY(describe(w.bar).contains("Begin:"));
}

void tst_RibbonStorage::hostile_data()
{
    QTest::addColumn<QByteArray>("data");
    // Every row built this way differs from the accepted document in one slot only, so a refusal
    // can be put down to that slot.
    auto row = [](const char *name, const QHash<QString, QString> &parts) {
        QTest::newRow(name) << document(parts);
    };
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not XML") << QByteArray("RibbonStorage version=2.1");
    QTest::newRow("other root") << QByteArray(R"(<Storage version="2.1"><QuickAccessBar/><RibbonBar/></Storage>)");
    QTest::newRow("no version") << QByteArray(R"(<RibbonStorage><QuickAccessBar/><RibbonBar/></RibbonStorage>)");
    row("unknown version", {{"VERSION", "2.2"}});
    row("version with blank", {{"VERSION", " 2.1"}});
    row("unknown element in an item", {{"QAT", "<Bogus/>"}});
    row("command without id", {{"QAT", R"(<RibbonAction visible="true"/>)"}});
    // RibbonAction is a valid element in other places; what is refused is where it stands. The row
    // with a group straight in the bar does the same one level up.
    row("unknown element in a page", {{"PAGE", R"(<RibbonAction nameId="Save"/>)"}});
    row("group without title", {{"PAGE", R"(<RibbonGroup nameId="ViewGroup1"/>)"}});
    row("unknown group type", {{"PAGE", R"(<RibbonGroup nameId="ViewGroup1" title="x" type="Strange"/>)"}});
    row("unknown element in a custom group", {{"GROUP", "<RibbonCommand/>"}});
    row("page without visible", {{"BAR", R"(<RibbonPage nameId="Insert" title="Insert"/>)"}});
    row("page without id", {{"BAR", R"(<RibbonPage title="Insert" visible="true"/>)"}});
    row("unknown page type", {{"BAR", R"(<RibbonPage nameId="Insert" title="I" visible="true" type="Other"/>)"}});
    row("group straight in the bar", {{"BAR", R"(<RibbonGroup nameId="HomeGroup2" title="x"/>)"}});
    row("third part", {{"ROOT", "<RibbonBar/>"}});
    row("content after the root", {{"AFTER", "<RibbonStorage/>"}});
    row("deep nesting",
        {{"QAT", R"(<RibbonAction nameId="Undo">)" + QString("<a>").repeated(100) + QString("</a>").repeated(100)
                     + "</RibbonAction>"}});
    // The nesting sits inside an ordinary group, whose content is otherwise skipped unread. The
    // limit on depth therefore has to hold while skipping too.
    row("very deep nesting", {{"PAGE", R"(<RibbonGroup nameId="ViewGroup1" title="x">)"
                                           + QString("<a>").repeated(20000) + QString("</a>").repeated(20000)
                                           + "</RibbonGroup>"}});
    // Each repeated element would be accepted by itself, as examples_data() shows for the empty
    // identifier; it is the number that must be refused. The page, group and custom group rows
    // follow the same idea.
    row("huge command count", {{"QAT", QString(R"(<RibbonAction nameId=""/>)").repeated(5000)}});
    row("huge page count", {{"BAR", QString(R"(<RibbonPage nameId="P" title="P" visible="true" type="CustomPage"/>)")
                                        .repeated(1100)}});
    row("huge group count", {{"PAGE", QString(R"(<RibbonGroup nameId="ViewGroup1" title="x"/>)").repeated(1100)}});
    row("huge command count in a custom group", {{"GROUP", QString(R"(<RibbonAction nameId="Redo"/>)").repeated(5000)}});
    // Elements in skipped content count as well: 70000 siblings, one level deep, pass any limit on
    // depth and must be stopped by their number.
    row("huge element count", {{"PAGE", R"(<RibbonGroup nameId="ViewGroup1" title="x">)"
                                            + QString("<a/>").repeated(70000) + "</RibbonGroup>"}});
    row("huge title", {{"BAR", R"(<RibbonPage nameId="Insert" visible="true" title=")" + QString(5000, 'x')
                                   + R"("/>)"}});
    QByteArray truncated = document({});
    // Cuts just before the last page, with the bar and the root still open. Everything up to there
    // is valid, so the reader has seen usable pages before it fails and must still apply none. The
    // search depends on the exact text of that entry in document().
    truncated.truncate(truncated.indexOf("<RibbonPage nameId=\"Home\""));
    QTest::newRow("truncated") << truncated;
    QByteArray broken = document({});
    // Changes both closing group tags of the document; the one of Box already ends the parse.
    broken.replace("</RibbonGroup>", "</RibbonGrop>");
    QTest::newRow("mismatched tag") << broken;
}

// Refused whole: the reader says why, and the ribbon is as it was with no
// page or group left over.
void tst_RibbonStorage::hostile()
{
    QFETCH(QByteArray, data);
    for (const bool fastInfoset : {false, true}) {
        CustomizeFixture::Window w;
        const QByteArray input = fastInfoset ? fastInfosetOf(data) : data;
        // Empty, truncated or otherwise malformed rows run as XML only; the rest must be refused
        // in both formats.
        if (fastInfoset && input.isEmpty())
            continue; // not well-formed, so no Fast Infoset form exists
        QVERIFY(!load(w.manager, input, fastInfoset));
        QVERIFY(!w.manager->errorString().isEmpty());
        QCOMPARE(describe(w.bar), kDefault);
        QCOMPARE(CustomizeFixture::parentlessRibbonWidgets(), QStringList());
        // A refusal may not leave the manager in edit mode, even if loading had switched it on
        // before the error was met.
        QVERIFY(!w.manager->isEditMode());
    }
}

// A failed write is not reported as saved.
void tst_RibbonStorage::writeFailure()
{
    CustomizeFixture::Window w;
    // Never opened, so nothing can be written to it and saving has to return false. Loading from a
    // null device must be refused in the same way, without a crash.
    QBuffer closed;
    QVERIFY(!w.manager->saveStateToDevice(&closed, false));
    QVERIFY(!w.manager->loadStateFromDevice(nullptr));
}

#endif

// The class declaration stands outside both Q_MOC_RUN guards, so moc sees its slots although it
// skips the bodies. The generated file is included below because the class is declared in this
// source and not in a header.
QTEST_MAIN(tst_RibbonStorage)
#include "tst_ribbonstorage.moc"
