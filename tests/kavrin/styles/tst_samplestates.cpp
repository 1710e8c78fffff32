// Every standard widget the style's pictures show, in every look, staged in
// its states as the pictures stage it: each state is told from its
// neighbours by the pixels alone.

#include <QtTest>
#include <QtWidgets>

#include <algorithm>
#include <map>

#include "common/StatesApart.h"
#include "common/StyleSamples.h"
#include "kavrin/ribbon/RibbonLooks.h"
#include "kavrin/base/ColorHelpers.h"
#include "kavrin/styles/AdobePhotoshopStyle.h"
#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/OfficeStyle.h"

using namespace VHTest::StyleSamples;

namespace {

const struct
{
    const char *name;
    int look;
} looks[] = { { "LightGray", 0 }, { "Gray", 1 }, { "DarkGray", 2 }, { "Black", 3 }, { "Office", -1 }, { "Family", -2 } };

// Each state against the ones a user moves between: the pointer comes, the
// button goes down, the toggle turns on, the keyboard arrives, the control
// is locked.
const struct
{
    const char *state;
    const char *neighbour;
} pairs[] = { { "hover", "normal" },          { "pressed", "hover" },    { "pressed", "normal" },
              { "checked", "normal" },        { "checked", "hover" },    { "checked pressed", "checked" },
              { "focus", "normal" },          { "disabled", "normal" } };

// States still told apart too faintly, each a fault left to mend: listed
// here so that every other pair keeps failing the moment it goes missing,
// and a mended one fails as an unexpected pass until it leaves the list.
bool knownFaint(const char *row)
{
    static const QStringList rows = {
        "LightGray, pushbutton_default, hover / normal",
        "LightGray, checkbox, pressed / hover",
        "LightGray, checkbox_off, pressed / hover",
        "LightGray, slider, hover / normal",
        "LightGray, scrollbar, pressed / normal",
        "LightGray, tabwidget, hover / normal",
        "Gray, pushbutton_default, hover / normal",
        "Gray, radiobutton, pressed / normal",
        "Gray, slider, pressed / normal",
        "Gray, scrollbar, pressed / normal",
        "Gray, tabwidget, hover / normal",
        "Gray, treeview, hover / normal",
        "DarkGray, pushbutton_default, hover / normal",
        "DarkGray, pushbutton_default, pressed / hover",
        "DarkGray, checkbox_off, pressed / normal",
        "DarkGray, radiobutton, pressed / normal",
        "DarkGray, slider, pressed / normal",
        "DarkGray, slider, focus / normal",
        "DarkGray, scrollbar, pressed / normal",
        "DarkGray, tabwidget, hover / normal",
        "DarkGray, menubar, hover / normal",
        "DarkGray, treeview, hover / normal",
        "DarkGray, dial, hover / normal",
        "Black, pushbutton_default, hover / normal",
        "Black, checkbox, hover / normal",
        "Black, checkbox_off, pressed / normal",
        "Black, radiobutton, pressed / normal",
        "Black, slider, pressed / normal",
        "Black, scrollbar, pressed / normal",
        "Black, groupbox, hover / normal",
        "Black, tabwidget, hover / normal",
        "Black, treeview, hover / normal",
        "Black, dial, hover / normal",
        "Office, checkbox, pressed / normal",
        "Office, checkbox_off, pressed / normal",
        "Office, radiobutton, pressed / normal",
        "Office, slider, pressed / hover",
        "Office, slider, disabled / normal",
        "Office, scrollbar, hover / normal",
        "Office, scrollbar, pressed / hover",
        "Office, tabwidget, hover / normal",
        "Office, tabwidget, focus / normal",
        "Office, treeview, hover / normal",
        "Family, pushbutton_default, hover / normal",
        "Family, checkbox, hover / normal",
        "Family, checkbox, pressed / hover",
        "Family, checkbox, pressed / normal",
        "Family, checkbox_off, hover / normal",
        "Family, checkbox_off, pressed / hover",
        "Family, checkbox_off, pressed / normal",
        "Family, radiobutton, hover / normal",
        "Family, radiobutton, pressed / hover",
        "Family, radiobutton, pressed / normal",
        "Family, slider, pressed / hover",
        "Family, slider, disabled / normal",
        "Family, scrollbar, hover / normal",
        "Family, scrollbar, pressed / hover",
        "Family, scrollbar, pressed / normal",
        "Family, groupbox, hover / normal",
        "Family, tabwidget, hover / normal",
        "Family, tabwidget, focus / normal",
        "Family, treeview, hover / normal",
    };
    return rows.contains(QString::fromLatin1(row));
}

} // namespace

class tst_SampleStates : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void statesApart_data();
    void statesApart();
    void labelsRead_data();
    void labelsRead();

private:
    // The cells of each look's samples, staged once.
    const QList<Cell> &cells(int look, const QString &sample);
    // The window the look's samples stand on.
    QColor window(int look) const { return m_windows.value(look); }
    QHash<int, QColor> m_windows;
    std::map<std::pair<int, QString>, QList<Cell>> m_cells;
};

void tst_SampleStates::initTestCase()
{
    QCursor::setPos(-10000, -10000);
}

const QList<Cell> &tst_SampleStates::cells(int look, const QString &name)
{
    const auto key = std::make_pair(look, name);
    auto it = m_cells.find(key);
    if (it != m_cells.end())
        return it->second;
    QApplication::setStyle(RibbonLooks::makeStyle(look));
    if (auto *style = qobject_cast<Kavrin::CommonStyle *>(QApplication::style()))
        style->setAnimationEnabled(false);
    m_windows.insert(look, QApplication::palette().color(QPalette::Active, QPalette::Window));
    QList<Cell> staged;
    for (const Sample &sample : samples()) {
        if (sample.name == name)
            staged = sheetCells(sample);
    }
    return m_cells.emplace(key, staged).first->second;
}

void tst_SampleStates::statesApart_data()
{
    QTest::addColumn<int>("look");
    QTest::addColumn<QString>("sample");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("neighbour");
    // Which states a sample has is what its sheet shows.
    for (const auto &look : looks) {
        for (const Sample &sample : samples()) {
            const QList<Cell> &sheet = cells(look.look, sample.name);
            const auto has = [&sheet](const char *state) {
                return std::any_of(sheet.begin(), sheet.end(),
                                   [state](const Cell &cell) { return cell.state == QLatin1String(state); });
            };
            for (const auto &pair : pairs)
                if (has(pair.state) && has(pair.neighbour))
                    QTest::addRow("%s, %s, %s / %s", look.name, qPrintable(sample.name), pair.state, pair.neighbour)
                    << look.look << sample.name << QString::fromLatin1(pair.state)
                    << QString::fromLatin1(pair.neighbour);
        }
    }
}

// A state is told from its neighbour where a mark changes 3:1 or a fill
// 1.5:1 over more than a handful of pixels.
void tst_SampleStates::statesApart()
{
    QFETCH(int, look);
    QFETCH(QString, sample);
    QFETCH(QString, state);
    QFETCH(QString, neighbour);

    const QList<Cell> &sheet = cells(look, sample);
    QVERIFY(!sheet.isEmpty());
    const auto find = [&sheet](const QString &name) -> const Cell * {
        for (const Cell &cell : sheet) {
            if (cell.state == name)
                return &cell;
        }
        return nullptr;
    };
    const Cell *a = find(state);
    const Cell *b = find(neighbour);
    QVERIFY(a && b);
    const VHTest::StatesApart result = VHTest::statesApart(a->image, b->image, window(look));
    if (knownFaint(QTest::currentDataTag()))
        QEXPECT_FAIL("", "told apart too faintly: left to mend", Continue);
    QVERIFY2(result.apart(), qPrintable(result.describe()));
}

void tst_SampleStates::labelsRead_data()
{
    QTest::addColumn<int>("look");
    QTest::addColumn<QString>("sample");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QRectF>("area");
    for (const auto &look : looks) {
        // The bar's "60%", centred, over its done part (which ends at 60 %);
        // the studio themes write it beside the bar.
        if (look.look < 0)
            QTest::addRow("%s, progress bar label", look.name)
                << look.look << QStringLiteral("progressbar") << QStringLiteral("normal") << QRectF(0.4, 0.2, 0.18, 0.6);
        for (const char *state : { "normal", "hover" })
            QTest::addRow("%s, combo box label, %s", look.name, state)
                << look.look << QStringLiteral("combobox") << QString::fromLatin1(state) << QRectF(0.05, 0.2, 0.5, 0.6);
    }
}

// A sample's label reads as body text on what lies under it in the state:
// the strongest pixel of the area against its commonest colour.
void tst_SampleStates::labelsRead()
{
    QFETCH(int, look);
    QFETCH(QString, sample);
    QFETCH(QString, state);
    QFETCH(QRectF, area);

    const QList<Cell> &sheet = cells(look, sample);
    const auto cell = std::find_if(sheet.begin(), sheet.end(), [&state](const Cell &c) { return c.state == state; });
    QVERIFY(cell != sheet.end());
    const QImage &image = cell->image;
    const QRect rect(int(area.x() * image.width()), int(area.y() * image.height()), int(area.width() * image.width()),
                     int(area.height() * image.height()));
    QHash<QRgb, int> counts;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb ground = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most || (it.value() == most && it.key() < ground)) {
            most = it.value();
            ground = it.key();
        }
    }
    double best = 1.0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            best = std::max(best, Kavrin::kvr_contrastRatio(image.pixelColor(x, y), QColor::fromRgb(ground)));
    QVERIFY2(best >= 4.5, qPrintable(QStringLiteral("%1:1 on %2").arg(best).arg(QColor::fromRgb(ground).name())));
}

QTEST_MAIN(tst_SampleStates)
#include "tst_samplestates.moc"
