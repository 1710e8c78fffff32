/*
 * Exercises StyleObjectTheme through a live StyleObjectTree and checks both the stored state and
 * the exact notifications that reach the tree. ThemeRecordingTree overrides the tree's callbacks
 * and turns each one into a line of text, so that a test can compare what was told and in which
 * order. The fixture builds a new tree with a bare theme before each test function or data row. A
 * test then sets up themes and items, clears the log, makes its edits and compares the log with a
 * literal list. Because the log is shared by set-up and edits, clearing it at the right moment is
 * part of nearly every expectation.
 */
#include "design/model/StyleObjectPaintInfo.h"
#include "design/model/StyleObjectTheme.h"
#include "design/model/StyleObjectTree.h"
#include "design/model/StyleRect.h"
#include "design/model/StyleText.h"

#include <QtTest>

namespace {

StyleShapeFill solid(const QColor &color)
{
    StyleShapeFill fill;
    fill.setColor(color);
    return fill;
}

// Black is the colour stored underneath the link. No test gives black to a theme colour, so a fill
// that equals solid(Qt::red) after an unlink must have taken its colour from the theme and not
// from this leftover value.
StyleShapeFill linkedTo(const QUuid &uid)
{
    StyleShapeFill fill = solid(Qt::black);
    fill.setColorLink(uid);
    return fill;
}

// A plain tree that writes down every theme notification it is given.
class ThemeRecordingTree : public StyleObjectTree
{
public:
    // Theme, colour, font, resource and object callbacks share one list, which lets a test check
    // the order between kinds, for instance that object changes come before "colorRemoved". The
    // wording is compared literally, so changing a format string below means changing the expected
    // lists too.
    QStringList log;

    void themeInserted(const QString &name, int index) override
    {
        log << QString("themeInserted %1 %2").arg(name).arg(index);
    }
    void themeAboutToBeRemoved(int index) override { log << QString("themeAboutToBeRemoved %1").arg(index); }
    void themeRemoved(int index) override { log << QString("themeRemoved %1").arg(index); }
    void currentThemeChanged(int current, int previous) override
    {
        log << QString("currentThemeChanged %1 %2").arg(current).arg(previous);
    }
    void themeNameChanged(const QString &name, const QString &oldName, int index) override
    {
        log << QString("themeNameChanged %1 %2 %3").arg(name, oldName).arg(index);
    }
    void colorInserted(const QString &name, const QUuid &, const QList<StyleThemeColorValue> &values,
                       int index) override
    {
        // Logs the number of values instead of their content. With three themes an added colour
        // gives "colorInserted Accent 0 values 3", which shows that the value list was already
        // filled for each theme when this was told.
        log << QString("colorInserted %1 %2 values %3").arg(name).arg(index).arg(values.size());
    }
    void colorRemoved(int index) override
    {
        // Still listed while this is told.
        log << QString("colorRemoved %1 of %2").arg(index).arg(theme()->colorCount());
    }
    void colorAboutToBeMoved(int from, int to) override
    {
        log << QString("colorAboutToBeMoved %1 %2").arg(from).arg(to);
    }
    void colorMoved(int from, int to) override { log << QString("colorMoved %1 %2").arg(from).arg(to); }
    // The text holds only the colour index and the theme index; the old fill goes to oldValues.
    // Both lists grow together here, so the n-th "colorValueChanged" line matches oldValues.at(n)
    // if no such line was cleared in between.
    void colorValueChanged(const StyleShapeFill &oldValue, int index, int theme) override
    {
        log << QString("colorValueChanged %1 %2").arg(index).arg(theme);
        oldValues << oldValue;
    }
    void colorNameChanged(const QString &name, const QString &oldName, int index) override
    {
        log << QString("colorNameChanged %1 %2 %3").arg(name, oldName).arg(index);
    }
    void fontInserted(const QString &name, const QUuid &, const QList<StyleThemeFontValue> &values,
                      int index) override
    {
        log << QString("fontInserted %1 %2 values %3").arg(name).arg(index).arg(values.size());
    }
    void fontRemoved(int index) override { log << QString("fontRemoved %1").arg(index); }
    void fontAboutToBeMoved(int from, int to) override
    {
        log << QString("fontAboutToBeMoved %1 %2").arg(from).arg(to);
    }
    void fontMoved(int from, int to) override { log << QString("fontMoved %1 %2").arg(from).arg(to); }
    void fontValueChanged(const StyleThemeFontValue &, int index, int theme) override
    {
        log << QString("fontValueChanged %1 %2").arg(index).arg(theme);
    }
    void fontNameChanged(const QString &name, const QString &oldName, int index) override
    {
        log << QString("fontNameChanged %1 %2 %3").arg(name, oldName).arg(index);
    }
    void resourceInserted(const StyleThemeResource &resource, int index) override
    {
        log << QString("resourceInserted %1 %2").arg(resource.name()).arg(index);
    }
    void resourceRemoved(int index) override { log << QString("resourceRemoved %1").arg(index); }
    void resourceAboutToBeMoved(int from, int to) override
    {
        log << QString("resourceAboutToBeMoved %1 %2").arg(from).arg(to);
    }
    void resourceMoved(int from, int to) override { log << QString("resourceMoved %1 %2").arg(from).arg(to); }
    void resourceNameChanged(const QString &name, const QString &oldName, int index) override
    {
        log << QString("resourceNameChanged %1 %2 %3").arg(name, oldName).arg(index);
    }
    void objectAboutToChange(StyleObject *object, quint64 mask) override
    {
        // The mask is printed in hexadecimal without padding, so expected strings read "0x400000"
        // or plain "0x0".
        log << QString("objectAboutToChange %1 0x%2").arg(object->name()).arg(mask, 0, 16);
    }
    void objectChanged(StyleObject *object, quint64 mask) override
    {
        log << QString("objectChanged %1 0x%2").arg(object->name()).arg(mask, 0, 16);
    }

    // Not emptied by log.clear(). A test that uses positions in this list after earlier value
    // edits has to clear it separately, as unlinkResolvesThemeValues does.
    QList<StyleShapeFill> oldValues;
};

} // namespace

// Qt Test finds the tests through the meta-object, so a new test must be declared as a private
// slot. init() and cleanup() run around each test function and each data row, and a slot ending in
// _data supplies the rows for the test of the same name.
class tst_Theme : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newThemeIsEmpty();
    void insertThemeSeedsValues();
    void colorFallback();
    void setColorFillSeedsBaseValue();
    void shortValueListsFallBack();
    void moveColor_data();
    void moveColor();
    void removeTheme_data();
    void removeTheme();
    void currentAndRename();
    void colorEdits();
    void fontFallbackAndEdits();
    void resources();
    void unlinkResolvesThemeValues();
    void unlinkResolvesObjects();
    void unlinkTextFont();
    void removeResourceUnlinksTextures();
    void themeSwitchInvalidatesAppearance();
    void copyFrom();

private:
    // Owned by the fixture: created in init() and deleted in cleanup().
    ThemeRecordingTree *m_tree = nullptr;
    // Borrowed from m_tree, never deleted on its own, and invalid as soon as the tree is gone.
    StyleObjectTheme *m_theme = nullptr;

    // Three themes, the first current, then an empty log.
    void threeThemes();
    // Adds a named rect under the root. The name matters because object notifications are logged
    // by name.
    StyleRect *newRect(const QString &name);
};

void tst_Theme::init()
{
    // Asking for the root here brings its reset forward. Otherwise the first newRect() in a test
    // could trigger it after the themes were set up. The log is cleared last so that nothing from
    // this preparation shows up in a test's expectations.
    m_tree = new ThemeRecordingTree;
    m_theme = m_tree->theme();
    // The root comes with a reset, which leaves one unnamed theme: start bare.
    m_tree->root();
    m_theme->clear();
    m_tree->log.clear();
}

void tst_Theme::cleanup()
{
    delete m_tree;
    m_tree = nullptr;
    m_theme = nullptr;
}

void tst_Theme::threeThemes()
{
    // On a bare theme the first insertion makes index 0 current, giving Light 0, Dark 1, Contrast
    // 2. Tests rely on these names and positions. A failing QCOMPARE in here returns from this
    // helper only: the calling test is marked as failed but carries on.
    m_theme->insertTheme("Light");
    m_theme->insertTheme("Dark");
    m_theme->insertTheme("Contrast");
    QCOMPARE(m_theme->themeCount(), 3);
    m_tree->log.clear();
}

StyleRect *tst_Theme::newRect(const QString &name)
{
    StyleRect *rect = StyleRect::cast(m_tree->createRect(QUuid(), m_tree->root()));
    rect->setName(name);
    return rect;
}

void tst_Theme::newThemeIsEmpty()
{
    // A theme can be built without a tree. With nothing in it, unknown uids and out-of-range
    // indexes are answered with default values or -1, so callers need no range check before a
    // lookup.
    StyleObjectTheme theme(nullptr);
    QCOMPARE(theme.themeCount(), 0);
    QCOMPARE(theme.currentTheme(), -1);
    QCOMPARE(theme.colorCount(), 0);
    QVERIFY(theme.colorValue(QUuid::createUuid()).isDefault());
    QVERIFY(theme.colorValueAt(0, 0).isDefault());
    QCOMPARE(theme.fontValueAt(3, 0), StyleThemeFontValue());
    QCOMPARE(theme.resourceIndex(QUuid::createUuid()), -1);
}

void tst_Theme::insertThemeSeedsValues()
{
    m_theme->insertTheme("Light");
    QCOMPARE(m_theme->currentTheme(), 0);
    const QUuid uid = QUuid::createUuid();
    QCOMPARE(m_theme->addColor("Red", uid, solid(Qt::red)), 0);
    QCOMPARE(m_theme->addFont("Body", QUuid::createUuid(), StyleShapeFont()), 0);
    m_tree->log.clear();

    // Inserting in front of the current theme moves Light from 0 to 1 while the current index
    // stays 0, so Dark is now the current theme although nobody called setCurrentTheme. The log
    // holds only the insertion; no currentThemeChanged is told.
    m_theme->insertTheme("Dark", 0);
    QCOMPARE(m_tree->log, QStringList{"themeInserted Dark 0"});
    // The current index is not shifted by an insertion.
    QCOMPARE(m_theme->currentTheme(), 0);
    QCOMPARE(m_theme->themeName(0), QString("Dark"));
    QCOMPARE(m_theme->themeIndexByName("Light"), 1);
    // Existing colours and fonts get a slot at the same position as the new theme. For the colour
    // the list goes from {red} to {default, red}, so red still belongs to Light, now at index 1.
    QCOMPARE(m_theme->color(0).valueCount(), 2);
    QCOMPARE(m_theme->font(0).valueCount(), 2);
    QVERIFY(m_theme->color(0).values().at(0).fill().isDefault());
    QCOMPARE(m_theme->color(0).values().at(1).fill(), solid(Qt::red));
}

void tst_Theme::colorFallback()
{
    threeThemes();
    const QUuid uid = QUuid::createUuid();
    const int k = m_theme->addColor("Accent", uid, solid(Qt::red));
    QCOMPARE(m_tree->log, QStringList{"colorInserted Accent 0 values 3"});
    // The exclusive flag marks a value that a theme holds as its own. Adding a colour marks theme
    // 0 only; the slots of the other themes are not exclusive and read through to theme 0.
    QVERIFY(m_theme->color(k).values().at(0).isExclusive());
    QVERIFY(!m_theme->color(k).values().at(2).isExclusive());

    QCOMPARE(m_theme->colorValueAt(k, 2), solid(Qt::red));
    // Gives theme 2 its own value. Themes 0 and 1 still read red: theme 0 from its own slot, theme
    // 1 by falling back to it.
    m_theme->setColorFill(k, solid(Qt::blue), 2);
    QCOMPARE(m_theme->colorValueAt(k, 2), solid(Qt::blue));
    QCOMPARE(m_theme->colorValueAt(k, 1), solid(Qt::red));
    QCOMPARE(m_theme->colorValueAt(k, 0), solid(Qt::red));

    // colorValue follows the current theme.
    QCOMPARE(m_theme->colorValue(uid), solid(Qt::red));
    m_theme->setCurrentTheme(2);
    QCOMPARE(m_theme->colorValue(uid), solid(Qt::blue));
    // A theme index of -1 means the current theme, here 2, hence blue. A colour index of -1 has no
    // such meaning and yields a default fill, as does one past the end.
    QCOMPARE(m_theme->colorValueAt(k, -1), solid(Qt::blue));
    QVERIFY(m_theme->colorValueAt(k + 1, 0).isDefault());
    QVERIFY(m_theme->colorValueAt(-1, 0).isDefault());

    // A default fill added to theme 0 is not exclusive.
    const int plain = m_theme->addColor("Plain", QUuid::createUuid(), StyleShapeFill());
    QVERIFY(!m_theme->color(plain).values().at(0).isExclusive());
}

void tst_Theme::setColorFillSeedsBaseValue()
{
    threeThemes();
    const int k = m_theme->addColor("Later", QUuid::createUuid(), StyleShapeFill());
    m_tree->log.clear();

    // One call stores two values when theme 0 is still default: green goes to theme 2 as its own
    // value and to theme 0 as a non-exclusive base. Theme 1 then reads green through that base.
    // Only the edit of theme 2 is told, so the log has a single line.
    m_theme->setColorFill(k, solid(Qt::green), 2);
    QCOMPARE(m_tree->log, QStringList{"colorValueChanged 0 2"});
    QVERIFY(m_tree->oldValues.value(0).isDefault());
    const auto &values = m_theme->color(k).values();
    QCOMPARE(values.at(0).fill(), solid(Qt::green));
    QVERIFY(!values.at(0).isExclusive());
    QCOMPARE(values.at(2).fill(), solid(Qt::green));
    QVERIFY(values.at(2).isExclusive());
    QCOMPARE(m_theme->colorValueAt(k, 1), solid(Qt::green));

    // Once theme 0 has a value a later theme edit leaves it alone.
    m_theme->setColorFill(k, solid(Qt::blue), 1);
    QCOMPARE(m_theme->colorValueAt(k, 0), solid(Qt::green));
    QCOMPARE(m_theme->colorValueAt(k, 1), solid(Qt::blue));
    // The old value reported is what theme 1 showed before the edit, the green it borrowed from
    // theme 0, and not an empty slot.
    QCOMPARE(m_tree->oldValues.value(1), solid(Qt::green));

    // Theme -1 is the current theme.
    m_theme->setCurrentTheme(2);
    m_theme->setColorFill(k, solid(Qt::yellow));
    QCOMPARE(m_theme->colorValueAt(k, 2), solid(Qt::yellow));
    QCOMPARE(m_tree->log.last(), QString("colorValueChanged 0 2"));
}

void tst_Theme::shortValueListsFallBack()
{
    threeThemes();
    // As a file may bring it: fewer values than themes.
    StyleThemeColor color("Short", QUuid::createUuid());
    // One value for three themes. Reading theme 2 lands past the end of the list and falls back to
    // the value at 0, which is red. With no values at all, as in "Empty" below, there is nothing
    // to fall back to and the result is a default fill.
    color.appendValue(StyleThemeColorValue(solid(Qt::red), true));
    const int k = m_theme->insertColor(color);
    QCOMPARE(m_theme->colorValueAt(k, 2), solid(Qt::red));
    const int empty = m_theme->insertColor(StyleThemeColor("Empty", QUuid::createUuid()));
    QVERIFY(m_theme->colorValueAt(empty, 1).isDefault());

    StyleThemeFont font("Short", QUuid::createUuid());
    StyleShapeFont bold;
    bold.setWeight(700);
    font.appendValue(StyleThemeFontValue(bold, StyleShapeFill()));
    const int f = m_theme->insertFont(font);
    QCOMPARE(m_theme->fontValueAt(f, 2).font().weight(), 700);

    // Storing a value past the end grows the list instead of failing.
    m_theme->setColorFill(k, solid(Qt::blue), 2);
    QCOMPARE(m_theme->colorValueAt(k, 2), solid(Qt::blue));
    // The list had one value and now reaches index 2, so a slot for theme 1 was added on the way.
    // That filler must not count as theme 1's own value, or this would no longer read red.
    QCOMPARE(m_theme->colorValueAt(k, 1), solid(Qt::red));
    // Removing a theme the short lists do not reach is harmless.
    m_theme->removeTheme(2);
    m_theme->removeTheme(1);
    QCOMPARE(m_theme->themeCount(), 1);
    QCOMPARE(m_theme->colorValueAt(empty, 0), StyleShapeFill());
}

void tst_Theme::moveColor_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("finalPosition");

    // The target names a gap in the list as it was before the move, so a move towards the end
    // lands one lower: 0 -> 3 takes C0 out and leaves it at 3 - 1 = 2. A move towards the front
    // lands on the target itself. With five colours 99 is clamped to 5, which gives 4.
    QTest::newRow("0 -> 3") << 0 << 3 << 2;
    QTest::newRow("4 -> 0") << 4 << 0 << 0;
    QTest::newRow("1 -> 5 (end)") << 1 << 5 << 4;
    QTest::newRow("2 -> 2") << 2 << 2 << 2;
    QTest::newRow("2 -> 3 (own slot)") << 2 << 3 << 2;
    QTest::newRow("3 -> 99 clamped") << 3 << 99 << 4;
}

void tst_Theme::moveColor()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, finalPosition);

    threeThemes();
    QList<QUuid> uids;
    for (int i = 0; i < 5; ++i) {
        uids << QUuid::createUuid();
        // The red channel carries the index, so each colour is unique and a mix-up between uid and
        // value shows in the last comparison.
        m_theme->addColor(QString("C%1").arg(i), uids.last(), solid(QColor(i, 0, 0)));
    }
    m_tree->log.clear();

    m_theme->moveColor(from, to);
    const QString args = QString("%1 %2").arg(from).arg(to);
    // The notifications repeat the arguments as passed. The row 3 -> 99 logs "3 99" and not the
    // clamped target, and moves that change nothing, such as 2 -> 2, are told as well. A receiver
    // has to cope with both.
    QCOMPARE(m_tree->log, (QStringList{"colorAboutToBeMoved " + args, "colorMoved " + args}));
    QCOMPARE(m_theme->color(finalPosition).name(), QString("C%1").arg(from));
    // The uid index follows the list.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(m_theme->color(m_theme->colorIndex(uids.at(i))).uid(), uids.at(i));
    QCOMPARE(m_theme->colorIndex(uids.at(from)), finalPosition);
    QCOMPARE(m_theme->colorValue(uids.at(from)), solid(QColor(from, 0, 0)));
}

void tst_Theme::removeTheme_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("removed");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("currentName");
    QTest::addColumn<QStringList>("log");

    // Theme 0 holds the values the other themes fall back to, so it can't be removed. This refusal
    // and the two out-of-range rows leave the count at 3 and tell nothing.
    QTest::newRow("theme 0 refused") << 1 << 0 << 3 << "Dark" << QStringList();
    QTest::newRow("out of range") << 1 << 3 << 3 << "Dark" << QStringList();
    QTest::newRow("negative") << 1 << -1 << 3 << "Dark" << QStringList();
    // Removing the current theme makes the one before it current: index 2 was Contrast, and
    // afterwards Dark at index 1 is current. This is not announced with currentThemeChanged; the
    // log has the two removal lines only.
    QTest::newRow("the current one") << 2 << 2 << 2 << "Dark"
                                     << QStringList{"themeAboutToBeRemoved 2", "themeRemoved 2"};
    // The current index has to drop from 2 to 1 so that it still points at Contrast. This too
    // happens without currentThemeChanged.
    QTest::newRow("before the current") << 2 << 1 << 2 << "Contrast"
                                        << QStringList{"themeAboutToBeRemoved 1", "themeRemoved 1"};
    QTest::newRow("after the current") << 0 << 2 << 2 << "Light"
                                       << QStringList{"themeAboutToBeRemoved 2", "themeRemoved 2"};
}

void tst_Theme::removeTheme()
{
    QFETCH(int, current);
    QFETCH(int, removed);
    QFETCH(int, count);
    QFETCH(QString, currentName);
    QFETCH(QStringList, log);

    threeThemes();
    const int k = m_theme->addColor("Accent", QUuid::createUuid(), solid(Qt::red));
    const int f = m_theme->addFont("Body", QUuid::createUuid(), StyleShapeFont());
    // Only Contrast gets its own colour value. When Dark is removed, Contrast slides from 2 to 1
    // and its blue must slide with it; a value list that was not shortened at the same position
    // would show red there.
    m_theme->setColorFill(k, solid(Qt::blue), 2);
    m_theme->setCurrentTheme(current);
    m_tree->log.clear();

    m_theme->removeTheme(removed);
    QCOMPARE(m_tree->log, log);
    QCOMPARE(m_theme->themeCount(), count);
    QCOMPARE(m_theme->themeName(m_theme->currentTheme()), currentName);
    QCOMPARE(m_theme->color(k).valueCount(), count);
    QCOMPARE(m_theme->font(f).valueCount(), count);
    // Theme "Contrast" keeps its own value wherever it ends up.
    const int contrast = m_theme->themeIndexByName("Contrast");
    // In the rows that remove theme 2, Contrast no longer exists and the lookup gives -1, so there
    // is no value to check.
    if (contrast >= 0)
        QCOMPARE(m_theme->colorValueAt(k, contrast), solid(Qt::blue));
}

void tst_Theme::currentAndRename()
{
    threeThemes();
    m_theme->setCurrentTheme(2);
    m_theme->setCurrentTheme(2); // told again even when unchanged
    // There are three themes, so 5 is out of range: the call is ignored and the current theme
    // stays 2.
    m_theme->setCurrentTheme(5);
    m_theme->renameTheme(1, "Night");
    // Renaming to the name already held is silent, unlike setting the current theme again. An
    // index out of range, as in the next line, is ignored too, which leaves one themeNameChanged
    // in the log.
    m_theme->renameTheme(1, "Night");
    m_theme->renameTheme(7, "Nowhere");
    QCOMPARE(m_tree->log, (QStringList{"currentThemeChanged 2 0", "currentThemeChanged 2 2",
                                       "themeNameChanged Night Dark 1"}));
    QCOMPARE(m_theme->currentTheme(), 2);
}

void tst_Theme::colorEdits()
{
    threeThemes();
    const QUuid a = QUuid::createUuid();
    const QUuid b = QUuid::createUuid();
    m_theme->addColor("A", a, solid(Qt::red));
    // Inserting at 0 pushes A to 1. The lookup by uid has to be updated for the colours that
    // moved, not just for the new one.
    QCOMPARE(m_theme->addColor("B", b, solid(Qt::green), 0), 0);
    QCOMPARE(m_theme->colorIndex(a), 1);
    QCOMPARE(m_theme->colorIndexByName("A"), 1);
    QCOMPARE(m_theme->colorIndexByName("Z"), -1);
    m_tree->log.clear();

    // Same name, so nothing is told; the log below has only the rename to Alpha.
    m_theme->renameColor(1, "A");
    m_theme->renameColor(1, "Alpha");
    m_theme->removeColor(0);
    QCOMPARE(m_tree->log, (QStringList{"colorNameChanged Alpha A 1", "colorRemoved 0 of 2"}));
    QCOMPARE(m_theme->colorIndex(a), 0);
    QCOMPARE(m_theme->colorIndex(b), -1);
    QVERIFY(m_theme->colorValue(b).isDefault());

    // Appended after a removal: found at its place, the others where they were.
    const QUuid c = QUuid::createUuid();
    QCOMPARE(m_theme->addColor("C", c, solid(Qt::blue)), 1);
    QCOMPARE(m_theme->colorIndex(c), 1);
    QCOMPARE(m_theme->colorIndex(a), 0);
    QVERIFY(m_theme->colorValue(c) == solid(Qt::blue));
}

void tst_Theme::fontFallbackAndEdits()
{
    threeThemes();
    StyleShapeFont body;
    body.setFamily("DejaVu Sans");
    const QUuid uid = QUuid::createUuid();
    // addFont takes a font without a fill and supplies the fill itself, which is what the next
    // checks look at.
    const int f = m_theme->addFont("Body", uid, body);
    QCOMPARE(m_tree->log, QStringList{"fontInserted Body 0 values 3"});
    // Theme 0 holds the font with a solid fill of no explicit colour.
    const StyleThemeFontValue base = m_theme->fontValueAt(f, 0);
    QCOMPARE(base.font(), body);
    QCOMPARE(base.fill().fillType(), 1);
    QVERIFY(!base.fill().color().isValid());
    QVERIFY(!base.fill().isTransparent());
    // Default values in other themes fall back.
    QCOMPARE(m_theme->fontValueAt(f, 2), base);

    StyleShapeFont big = body;
    big.setSize(30);
    m_theme->setFont(f, big, 1);
    QCOMPARE(m_theme->fontValueAt(f, 1).font(), big);
    QCOMPARE(m_theme->fontValueAt(f, 2), base);
    // Looked up by uid the value comes from the current theme, still 0, so the edit of theme 1 is
    // not visible until setCurrentTheme(1).
    QCOMPARE(m_theme->fontValue(uid), base);
    m_theme->setCurrentTheme(1);
    QCOMPARE(m_theme->fontValue(uid).font(), big);

    // A value stored while theme 0 is still default seeds theme 0.
    const int later = m_theme->addFont("Later", QUuid::createUuid(), StyleShapeFont());
    // addFont gives theme 0 an explicit solid fill, so it is not default.
    QVERIFY(!m_theme->font(later).values().at(0).isDefault());
    // Built by hand because addFont never leaves theme 0 default. Both values are default, so
    // storing one for theme 1 has to copy it to theme 0 as well, the same rule as for colours.
    StyleThemeFont bare("Bare", QUuid::createUuid(), {StyleThemeFontValue(), StyleThemeFontValue()});
    const int b = m_theme->insertFont(bare);
    const StyleThemeFontValue value(big, solid(Qt::red));
    m_theme->setFontValue(b, 1, value);
    QCOMPARE(m_theme->font(b).values().at(0), value);
    QCOMPARE(m_theme->font(b).values().at(1), value);

    m_tree->log.clear();
    // The fonts are Body, Later, Bare. Moving 0 to gap 3 gives Later, Bare, Body, so Body is
    // renamed and removed at index 2, and Bare ends up at 1.
    m_theme->moveFont(0, 3);
    m_theme->renameFont(2, "Body text");
    m_theme->removeFont(2);
    QCOMPARE(m_tree->log, (QStringList{"fontAboutToBeMoved 0 3", "fontMoved 0 3", "fontNameChanged Body text Body 2",
                                       "fontRemoved 2"}));
    QCOMPARE(m_theme->fontIndex(uid), -1);
    QCOMPARE(m_theme->fontIndexByName("Bare"), 1);
}

void tst_Theme::resources()
{
    threeThemes();
    const QUuid uid = QUuid::createUuid();
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QCOMPARE(m_theme->addResource(StyleThemeResource(uid, "logo", image)), 0);
    // Inserted in front, so "logo" moves to index 1, where the edits below address it.
    QCOMPARE(m_theme->addResource(StyleThemeResource(QUuid::createUuid(), "first", QImage()), 0), 0);
    QCOMPARE(m_tree->log, (QStringList{"resourceInserted logo 0", "resourceInserted first 0"}));
    m_tree->log.clear();

    // A uid that is already there: refused, silently.
    QCOMPARE(m_theme->addResource(StyleThemeResource(uid, "again", QImage())), -1);
    QCOMPARE(m_theme->resourceCount(), 2);
    QVERIFY(m_tree->log.isEmpty());

    QCOMPARE(m_theme->resourceIndex(uid), 1);
    m_theme->setResourceName(1, "logo");
    m_theme->setResourceName(1, "brand");
    QCOMPARE(m_theme->resourceName(1), QString("brand"));
    // Replacing the content keeps the uid and tells nobody.
    m_theme->setResource(1, StyleThemeResource(QUuid::createUuid(), "media", QImage(), "bytes", 1));
    QCOMPARE(m_theme->resource(1).uid(), uid);
    QCOMPARE(m_theme->resource(1).format(), 1);
    QCOMPARE(m_theme->resource(1).content(), QByteArray("bytes"));
    m_theme->moveResource(1, 0);
    QCOMPARE(m_theme->resourceIndex(uid), 0);
    // Only two resources exist, so this is ignored and leaves no line in the log.
    m_theme->removeResource(5);
    m_theme->removeResource(0);
    QCOMPARE(m_tree->log, (QStringList{"resourceNameChanged brand logo 1", "resourceAboutToBeMoved 1 0",
                                       "resourceMoved 1 0", "resourceRemoved 0"}));
    QCOMPARE(m_theme->resourceIndex(uid), -1);
    QCOMPARE(m_theme->resourceCount(), 1);

    // Resources survive clear.
    m_theme->clear();
    QCOMPARE(m_theme->resourceCount(), 1);
    QCOMPARE(m_theme->themeCount(), 0);
    QCOMPARE(m_theme->currentTheme(), -1);
}

void tst_Theme::unlinkResolvesThemeValues()
{
    threeThemes();
    const QUuid a = QUuid::createUuid();
    m_theme->addColor("A", a, solid(Qt::red));
    // A is red in themes 0 and 1 and blue in theme 2, which is then made current. The different
    // colours show which theme a link is resolved in: here it is the current one, even for values
    // that belong to other themes.
    m_theme->setColorFill(0, solid(Qt::blue), 2);
    m_theme->setCurrentTheme(2);
    // B links to A in theme 0 and, with its own value, in theme 1.
    const int b = m_theme->addColor("B", QUuid::createUuid(), linkedTo(a));
    m_theme->setColorFill(b, linkedTo(a), 1);
    // C has no link, so the removal must not report any change for it.
    const int c = m_theme->addColor("C", QUuid::createUuid(), solid(Qt::gray));
    // A font in theme 1 links to a font about to go.
    const QUuid heading = QUuid::createUuid();
    StyleShapeFont headingFont;
    headingFont.setWeight(800);
    m_theme->addFont("Heading", heading, headingFont);
    StyleShapeFont linkedFont;
    linkedFont.setFontLink(heading);
    const int body = m_theme->addFont("Body", QUuid::createUuid(), StyleShapeFont());
    m_theme->setFont(body, linkedFont, 1);
    m_tree->log.clear();
    m_tree->oldValues.clear();

    // B is told with index 1 because A is still listed while its links are resolved. "0 of 3"
    // confirms that A leaves the list only after that.
    m_theme->removeColor(0);
    // Theme 0 resolves B's base value; theme 1 its own; theme 2 then shows the
    // already resolved base value. All in the current theme's colour (blue).
    QCOMPARE(m_tree->log, (QStringList{"colorValueChanged 1 0", "colorValueChanged 1 1", "colorRemoved 0 of 3"}));
    QCOMPARE(m_tree->oldValues.at(0), linkedTo(a));
    // Removing A at index 0 moves B from 1 to 0.
    const int bNow = b - 1;
    Q_UNUSED(c);
    for (int t = 0; t < 3; ++t) {
        QVERIFY(!m_theme->colorValueAt(bNow, t).hasLink());
        QCOMPARE(m_theme->colorValueAt(bNow, t), solid(Qt::blue));
    }

    m_tree->log.clear();
    // Only Body's value in theme 1 links to Heading, hence a single value change. It carries index
    // 1, Body's position before the removal; afterwards Body is read at index 0.
    m_theme->removeFont(0);
    QCOMPARE(m_tree->log, (QStringList{"fontValueChanged 1 1", "fontRemoved 0"}));
    QCOMPARE(m_theme->fontValueAt(0, 1).font(), headingFont);
    QVERIFY(!m_theme->fontValueAt(0, 1).font().hasLink());
}

void tst_Theme::unlinkResolvesObjects()
{
    threeThemes();
    const QUuid accent = QUuid::createUuid();
    const QUuid other = QUuid::createUuid();
    m_theme->addColor("Accent", accent, solid(Qt::red));
    m_theme->addColor("Other", other, solid(Qt::green));
    // Enough objects that the set of linked objects has long probe chains.
    const int count = 200;
    QList<StyleRect *> rects;
    for (int i = 0; i < count; ++i) {
        rects << newRect(QString("r%1").arg(i));
        // Odd rects link to Accent and even ones to Other, so removing Accent must change exactly
        // half of the fills and leave the rest registered.
        rects.last()->setFill(linkedTo(i % 2 ? accent : other));
    }
    // r0 is even, so its fill links to Other while its stroke links to Accent. An object with
    // links to two colours must stay registered when just one of them is resolved. Setting black
    // after the link does not drop the link, since the stroke turns red below.
    StyleShapeStroke stroke;
    stroke.setColorLink(accent);
    stroke.setColor(Qt::black);
    rects.at(0)->setStroke(stroke);
    // The set holds each object once: r0 has two links but counts as one, so the size is 200.
    QCOMPARE(m_theme->linkedObjects().size(), count);
    m_tree->log.clear();

    // Each object's unlink re-registers it while the theme walks its objects.
    m_theme->removeColor(0);
    for (int i = 0; i < count; ++i) {
        StyleRect *rect = rects.at(i);
        if (i % 2) {
            QCOMPARE(rect->fill(), solid(Qt::red));
            QVERIFY(!rect->hasLinks());
            QVERIFY(!m_theme->linkedObjects().contains(rect));
            // Exactly one notification per rect. If re-registering made the walk visit an object
            // twice, or skip one, this count would differ from 1.
            QCOMPARE(m_tree->log.count(QString("objectChanged r%1 0x400000").arg(i)), 1);
        } else {
            QCOMPARE(rect->fill().colorLink(), other);
            QVERIFY(m_theme->linkedObjects().contains(rect));
        }
    }
    // r0 keeps its fill link but its stroke was resolved.
    QCOMPARE(rects.at(0)->stroke().fill(), solid(Qt::red));
    QVERIFY(m_tree->log.contains("objectChanged r0 0x800000"));
    QCOMPARE(m_theme->linkedObjects().size(), count / 2);
    // Objects come first, then the theme item leaves.
    QCOMPARE(m_tree->log.last(), QString("colorRemoved 0 of 2"));

    // A removed object is no longer linked.
    m_tree->remove(StyleObjectRef(rects.at(2)));
    // r2 is an even rect and so still linked to Other, which takes the set from 100 to 99.
    QCOMPARE(m_theme->linkedObjects().size(), count / 2 - 1);
}

void tst_Theme::unlinkTextFont()
{
    threeThemes();
    const QUuid heading = QUuid::createUuid();
    StyleShapeFont headingFont;
    headingFont.setWeight(800);
    headingFont.setSize(40);
    m_theme->addFont("Heading", heading, headingFont);
    auto *text = StyleText::cast(m_tree->createText(QUuid(), m_tree->root()));
    text->setName("t");
    StyleShapeFont linked;
    linked.setFontLink(heading);
    text->setFont(linked);
    QVERIFY(text->hasLinks());
    QVERIFY(m_theme->linkedObjects().contains(text));
    m_tree->log.clear();

    m_theme->removeFont(0);
    QCOMPARE(text->font(), headingFont);
    QVERIFY(!text->hasLinks());
    QVERIFY(!m_theme->linkedObjects().contains(text));
    // A text's font change is told with an empty mask, unlike a fill change with 0x400000. The
    // before and after notifications still come as a pair, ahead of the removal of the font.
    QCOMPARE(m_tree->log, (QStringList{"objectAboutToChange t 0x0", "objectChanged t 0x0", "fontRemoved 0"}));
}

void tst_Theme::removeResourceUnlinksTextures()
{
    threeThemes();
    const QUuid image = QUuid::createUuid();
    m_theme->addResource(StyleThemeResource(image, "pattern", QImage(2, 2, QImage::Format_ARGB32)));
    StyleShapeTexture texture;
    texture.setUid(image);
    StyleShapeFill textured;
    textured.setTexture(texture);
    // The texture refers to the resource by uid, so a theme colour and a rect now both depend on
    // it.
    m_theme->addColor("Pattern", QUuid::createUuid(), textured);
    StyleRect *rect = newRect("textured");
    rect->setFill(textured);
    QVERIFY(m_theme->linkedObjects().contains(rect));
    m_tree->log.clear();

    m_theme->removeResource(0);
    // Objects are unlinked first, then the theme's own colours, and the resource leaves last. The
    // colour is reported for theme 0 only, since the other themes have no value of their own.
    QCOMPARE(m_tree->log, (QStringList{"objectAboutToChange textured 0x400000", "objectChanged textured 0x400000",
                                       "colorValueChanged 0 0", "resourceRemoved 0"}));
    // A removed resource leaves no colour to resolve to, so these fills become empty and
    // transparent, where a removed theme colour would have left its last colour behind.
    for (const StyleShapeFill &fill : {rect->fill(), m_theme->colorValueAt(0, 0)}) {
        QCOMPARE(fill.fillType(), 0);
        QVERIFY(fill.isTransparent());
        QVERIFY(!fill.hasLink());
    }
    QVERIFY(!m_theme->linkedObjects().contains(rect));
}

void tst_Theme::themeSwitchInvalidatesAppearance()
{
    threeThemes();
    const QUuid accent = QUuid::createUuid();
    m_theme->addColor("Accent", accent, solid(Qt::red));
    StyleRect *linked = newRect("linked");
    linked->setRect(QRectF(0, 0, 10, 10));
    linked->setFill(linkedTo(accent));
    StyleRect *plain = newRect("plain");
    plain->setRect(QRectF(0, 0, 10, 10));
    plain->setFill(solid(Qt::red));
    for (StyleRect *rect : {linked, plain}) {
        StyleObjectPaintInfo *info = rect->paintInfo(StyleObjectPaintInfo::Geometry);
        QVERIFY(info);
        // Marks the appearance as valid by hand, without painting, so that its loss can be
        // observed.
        info->addValidParts(StyleObjectPaintInfo::Appearance);
    }

    // Theme 1 has no value of its own, so Accent reads red before and after the switch. The
    // appearance of linked objects is dropped all the same: no comparison of the resulting colours
    // spares them.
    m_theme->setCurrentTheme(1);
    // Only the appearance of linked objects goes; geometry stays.
    QCOMPARE(linked->existingPaintInfo()->validParts(), int(StyleObjectPaintInfo::Geometry));
    QCOMPARE(plain->existingPaintInfo()->validParts(),
             int(StyleObjectPaintInfo::Geometry | StyleObjectPaintInfo::Appearance));

    // Value edits invalidate as well.
    linked->existingPaintInfo()->addValidParts(StyleObjectPaintInfo::Appearance);
    // Edits the current theme. The appearance had to be marked valid again first, or the check
    // below would pass without the edit doing anything.
    m_theme->setColorFill(0, solid(Qt::blue), 1);
    QCOMPARE(linked->existingPaintInfo()->validParts(), int(StyleObjectPaintInfo::Geometry));
}

void tst_Theme::copyFrom()
{
    threeThemes();
    const QUuid accent = QUuid::createUuid();
    m_theme->addColor("Accent", accent, solid(Qt::red));
    m_theme->addResource(StyleThemeResource(QUuid::createUuid(), "img", QImage()));
    m_theme->setCurrentTheme(1);
    StyleRect *rect = newRect("linked");
    // Gives the source theme a linked object, so that the empty set checked in the copy at the end
    // means something.
    rect->setFill(linkedTo(accent));

    ThemeRecordingTree other;
    other.theme()->copyFrom(*m_theme);
    // Copying is silent: the receiving tree is told nothing and has to refresh by itself. The copy
    // keeps its own tree, while the uid lookup works for the copied colours.
    QVERIFY(other.log.isEmpty());
    QCOMPARE(other.theme()->tree(), &other);
    QCOMPARE(other.theme()->themeNames(), m_theme->themeNames());
    QCOMPARE(other.theme()->currentTheme(), 1);
    QCOMPARE(other.theme()->colors(), m_theme->colors());
    QCOMPARE(other.theme()->colorIndex(accent), 0);
    QCOMPARE(other.theme()->resourceCount(), 1);
    // Linked objects belong to their own tree.
    QVERIFY(other.theme()->linkedObjects().isEmpty());
}

// The class with Q_OBJECT lives in this source file, so the moc output has to be included after
// it; without that the meta-object which Qt Test uses to find the slots would not be defined.
QTEST_MAIN(tst_Theme)
#include "tst_theme.moc"
