// Every standard widget the style's pictures show, in every look, staged in
// its states as the pictures stage it: each state is told from its
// neighbours by the pixels alone.

#include <QtTest>
#include <QtWidgets>

#include <algorithm>
#include <cmath>
#include <map>

#include "common/StatesApart.h"
#include "common/StyleSamples.h"
#include "kavrin/ribbon/RibbonLooks.h"
#include "kavrin/base/ColorHelpers.h"
#include "kavrin/base/SegoeMDL2Font.h"
#include "kavrin/styles/AdobePhotoshopStyle.h"
#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/OfficeStyle.h"
#include "kavrin/styles/StyleHelper.h"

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
              { "focus", "normal" },          { "disabled", "normal" },
              // The keyboard's mark is not the pointer's or the press's, and
              // a held toggle never looks like one at rest.
              { "focus", "hover" },           { "focus", "pressed" },    { "checked pressed", "normal" },
              // A toggle left on is not one held down.
              { "checked", "pressed" } };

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
    void focusRingClear_data();
    void focusRingClear();
    void toolButtonLabelClear_data();
    void toolButtonLabelClear();
    void selectedTextReads_data();
    void selectedTextReads();
    void fieldIsOneBox_data();
    void fieldIsOneBox();
    void checkedStatusToolMarked_data();
    void checkedStatusToolMarked();
    void disabledSelectionFaded_data() { lookRows(); }
    void disabledSelectionFaded();
    void disabledSliderShows_data() { lookRows(); }
    void disabledSliderShows();
    void dialFocusRound_data() { lookRows(); }
    void dialFocusRound();
    void partialMarkShows_data();
    void partialMarkShows();
    void partialMarkQuietWhenDisabled_data() { lookRows(); }
    void partialMarkQuietWhenDisabled();

private:
    // How a partial mark's middle stands on the empty box's face in a state.
    struct MarkBody
    {
        QRect box;
        double weakest = 0.0;
        double strongest = 1.0;
        QPoint weakestAt;
        QColor mark;
        QColor face;
    };
    MarkBody partialMarkBody(int look, const char *state);
    void lookRows();
    // Makes the look the application's.
    void useLook(int look);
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

void tst_SampleStates::useLook(int look)
{
    QApplication::setStyle(RibbonLooks::makeStyle(look));
    if (auto *style = qobject_cast<Kavrin::CommonStyle *>(QApplication::style()))
        style->setAnimationEnabled(false);
    m_windows.insert(look, QApplication::palette().color(QPalette::Active, QPalette::Window));
}

const QList<Cell> &tst_SampleStates::cells(int look, const QString &name)
{
    const auto key = std::make_pair(look, name);
    auto it = m_cells.find(key);
    if (it != m_cells.end())
        return it->second;
    useLook(look);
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

void tst_SampleStates::lookRows()
{
    QTest::addColumn<int>("look");
    for (const auto &look : looks)
        QTest::addRow("%s", look.name) << look.look;
}

void tst_SampleStates::focusRingClear_data()
{
    lookRows();
}

// A flat tool button's icon keeps off its focus ring: the ring's side and
// the column inside it run down the button's middle with no mark on them
// (the ring's fill may shade).
void tst_SampleStates::focusRingClear()
{
    QFETCH(int, look);
    const QList<Cell> &sheet = cells(look, QStringLiteral("toolbutton"));
    const auto cell = std::find_if(sheet.begin(), sheet.end(), [](const Cell &c) { return c.state == QLatin1String("focus"); });
    QVERIFY(cell != sheet.end());
    const QImage &image = cell->image;
    const int middle = image.height() / 2;
    const QRgb ground = window(look).rgb();
    int ring = 0;
    while (ring < image.width() / 2 && image.pixel(ring, middle) == ground)
        ++ring;
    QVERIFY(ring < image.width() / 2);
    for (int x = ring; x <= ring + 1; ++x) {
        for (int y = image.height() / 4; y < image.height() * 3 / 4; ++y)
            QVERIFY2(Kavrin::kvr_contrastRatio(image.pixelColor(x, y), image.pixelColor(x, middle)) < 1.5,
                     qPrintable(QStringLiteral("%1,%2: %3 in a column of %4")
                                    .arg(x)
                                    .arg(y)
                                    .arg(QColor::fromRgb(image.pixel(x, y)).name(), QColor::fromRgb(image.pixel(x, middle)).name())));
    }
}

void tst_SampleStates::toolButtonLabelClear_data()
{
    QTest::addColumn<int>("look");
    QTest::addColumn<QString>("sample");
    for (const auto &look : looks) {
        // An icon beside its text, a toolbar's glyph alone (as the studio's
        // text style switches), a text alone beside a menu part.
        for (const char *sample : { "toolbutton", "toolbutton_glyph", "toolbutton_menu" })
            QTest::addRow("%s, %s", look.name, sample) << look.look << QString::fromLatin1(sample);
    }
}

// A tool button's icon or text keeps clear of every rim and ring its panel
// draws, in every state: between the label's ink and the nearest mark lie
// two pixels of the panel's face. The button staged once as it is and once
// at the same size without its label shows where the ink lies and what the
// panel paints there.
void tst_SampleStates::toolButtonLabelClear()
{
    QFETCH(int, look);
    QFETCH(QString, sample);
    // Pixels of the face between the ink and a mark.
    constexpr int Clear = 2;
    useLook(look);
    Sample staged;
    if (sample == QLatin1String("toolbutton_glyph")) {
        staged = buttonSample<QToolButton>(sample, [] {
            auto *b = new QToolButton;
            b->setIcon(Kavrin::SegoeMDL2Font::icon(Kavrin::SegoeMDL2Font::Bold, QColor()));
            const int extent = b->style()->pixelMetric(QStyle::PM_ToolBarIconSize, nullptr, b);
            b->setIconSize(QSize(extent, extent));
            b->setToolButtonStyle(Qt::ToolButtonIconOnly);
            b->setAutoRaise(true);
            b->setCheckable(true);
            return b;
        });
    } else {
        for (const Sample &s : samples()) {
            if (s.name == sample)
                staged = s;
        }
    }
    QVERIFY(staged.create);
    const auto create = staged.create;
    staged.create = [create] {
        QWidget *w = create();
        w->setFixedSize(w->sizeHint());
        return w;
    };
    const QList<Cell> withLabel = sheetCells(staged);
    staged.create = [create] {
        auto *button = static_cast<QToolButton *>(create());
        button->setFixedSize(button->sizeHint());
        if (button->icon().isNull()) {
            button->setText(QString());
        } else {
            QPixmap clear(button->icon().actualSize(button->iconSize()));
            clear.fill(Qt::transparent);
            button->setIcon(QIcon(clear));
        }
        return button;
    };
    const QList<Cell> bare = sheetCells(staged);
    QCOMPARE(bare.size(), withLabel.size());
    for (int i = 0; i < withLabel.size(); ++i) {
        const QImage &a = withLabel.at(i).image;
        const QImage &b = bare.at(i).image;
        QCOMPARE(a.size(), b.size());
        // The ink: what the label changes visibly; in a text beside an icon,
        // the icon's, which lies left of the middle.
        const int inkRight = sample == QLatin1String("toolbutton") ? a.width() / 2 : a.width();
        QList<QPoint> ink;
        QRect inkBox;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < inkRight; ++x) {
                if (Kavrin::kvr_contrastRatio(a.pixelColor(x, y), b.pixelColor(x, y)) >= 1.2) {
                    ink.append(QPoint(x, y));
                    inkBox |= QRect(x, y, 1, 1);
                }
            }
        }
        QVERIFY2(!ink.isEmpty(), qPrintable(withLabel.at(i).state));
        // A mark: what stands out from the face under the label's middle.
        const QColor face = b.pixelColor(inkBox.center());
        const auto mark = [&](int x, int y) {
            return b.rect().contains(x, y) && Kavrin::kvr_contrastRatio(b.pixelColor(x, y), face) >= 1.4;
        };
        for (const QPoint &p : ink) {
            for (int y = p.y() - Clear; y <= p.y() + Clear; ++y) {
                for (int x = p.x() - Clear; x <= p.x() + Clear; ++x) {
                    QVERIFY2(!mark(x, y), qPrintable(QStringLiteral("%1: %2,%3 is %4 on a face of %5, %6 px from ink at %7,%8 in %9,%10 %11x%12")
                                                         .arg(withLabel.at(i).state)
                                                         .arg(x)
                                                         .arg(y)
                                                         .arg(b.pixelColor(x, y).name(), face.name())
                                                         .arg(std::max(std::abs(x - p.x()), std::abs(y - p.y())) - 1)
                                                         .arg(p.x())
                                                         .arg(p.y())
                                                         .arg(inkBox.x())
                                                         .arg(inkBox.y())
                                                         .arg(inkBox.width())
                                                         .arg(inkBox.height())));
                }
            }
        }
    }
}

void tst_SampleStates::selectedTextReads_data()
{
    QTest::addColumn<int>("look");
    QTest::addColumn<QString>("sample");
    for (const auto &look : looks) {
        for (const char *sample : { "lineedit", "spinbox", "combobox_editable" })
            QTest::addRow("%s, %s", look.name, sample) << look.look << QString::fromLatin1(sample);
    }
}

// An editor that takes the focus selects its text: the text reads on the
// selection as body text.
void tst_SampleStates::selectedTextReads()
{
    QFETCH(int, look);
    QFETCH(QString, sample);
    const QList<Cell> &sheet = cells(look, sample);
    const auto cell = std::find_if(sheet.begin(), sheet.end(), [](const Cell &c) { return c.state == QLatin1String("focus"); });
    QVERIFY(cell != sheet.end());
    const QImage &image = cell->image;
    // The selection: its commonest colour that none of the other states shows.
    const auto normal = std::find_if(sheet.begin(), sheet.end(), [](const Cell &c) { return c.state == QLatin1String("normal"); });
    QVERIFY(normal != sheet.end());
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != normal->image.pixel(x, y))
                ++counts[image.pixel(x, y)];
    QRgb selection = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most || (it.value() == most && it.key() < selection)) {
            most = it.value();
            selection = it.key();
        }
    }
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == selection)
                area |= QRect(x, y, 1, 1);
    QVERIFY(area.width() > 4 && area.height() > 4);
    double best = 1.0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            best = std::max(best, Kavrin::kvr_contrastRatio(image.pixelColor(x, y), QColor::fromRgb(selection)));
    QVERIFY2(best >= 4.5, qPrintable(QStringLiteral("%1:1 on %2 over %3,%4 %5x%6")
                                         .arg(best)
                                         .arg(QColor::fromRgb(selection).name())
                                         .arg(area.x())
                                         .arg(area.y())
                                         .arg(area.width())
                                         .arg(area.height())));
}

void tst_SampleStates::fieldIsOneBox_data()
{
    QTest::addColumn<int>("look");
    QTest::addColumn<QString>("sample");
    QTest::addColumn<QString>("state");
    for (const auto &look : looks)
        for (const char *sample : { "spinbox", "combobox_editable" })
            for (const char *state : { "normal", "hover", "disabled" })
                QTest::addRow("%s, %s, %s", look.name, sample, state)
                    << look.look << QString::fromLatin1(sample) << QString::fromLatin1(state);
}

// A field with step buttons or a list is one box: from its rim to its text
// the middle row is the field's colour, with no band of another colour
// between the rim and an inner field.
void tst_SampleStates::fieldIsOneBox()
{
    QFETCH(int, look);
    QFETCH(QString, sample);
    QFETCH(QString, state);
    const QList<Cell> &sheet = cells(look, sample);
    const auto cell = std::find_if(sheet.begin(), sheet.end(), [&](const Cell &c) { return c.state == state; });
    QVERIFY(cell != sheet.end());
    const QImage &image = cell->image;
    const int y = image.height() / 2;
    const QColor ground = window(look);
    // The rim: the first column that stands out from the window.
    int x = 0;
    while (x < image.width() && Kavrin::kvr_contrastRatio(image.pixelColor(x, y), ground) < 1.3)
        ++x;
    QVERIFY2(x < image.width() / 4, qPrintable(QStringLiteral("rim at %1").arg(x)));
    // Past the rim the field's colour runs to the text.
    const int rim = x;
    ++x;
    const QColor field = image.pixelColor(x, y);
    const int start = x;
    while (x < image.width() && Kavrin::kvr_contrastRatio(image.pixelColor(x, y), field) < 1.05)
        ++x;
    QVERIFY2(x < image.width(), "no text");
    // What ends the run is the text's ink, even faint disabled ink, not the edge
    // of a second box (1.1 to 1.3:1).
    double step = 1;
    for (int i = x; i < std::min(x + 3, image.width()); ++i)
        step = std::max(step, Kavrin::kvr_contrastRatio(image.pixelColor(i, y), field));
    QVERIFY2(step >= 1.5 && x - start >= 1,
             qPrintable(QStringLiteral("rim at %1, %2 from %3 to %4, then %5 (%6:1)")
                            .arg(rim)
                            .arg(field.name())
                            .arg(start)
                            .arg(x)
                            .arg(image.pixelColor(x, y).name())
                            .arg(step)));
    // Up and down from the row, clear of the text, the field's colour meets
    // the rim itself, not a line or band inside it. (The family looks' base
    // style shades the field's top row under the rim, a part of the rim.)
    if (look < 0)
        return;
    const int column = (start + x) / 2;
    for (int direction : { -1, 1 }) {
        int row = y;
        while (row > 0 && row < image.height() - 1
               && Kavrin::kvr_contrastRatio(image.pixelColor(column, row), field) < 1.05)
            row += direction;
        const double edge = Kavrin::kvr_contrastRatio(image.pixelColor(column, row), field);
        QVERIFY2(edge >= 1.5, qPrintable(QStringLiteral("column %1, row %2: %3 (%4:1)")
                                             .arg(column)
                                             .arg(row)
                                             .arg(image.pixelColor(column, row).name())
                                             .arg(edge)));
    }
}

void tst_SampleStates::checkedStatusToolMarked_data()
{
    QTest::addColumn<int>("look");
    QTest::addColumn<bool>("hovered");
    for (const auto &look : looks) {
        QTest::addRow("%s", look.name) << look.look << false;
        QTest::addRow("%s, hovered", look.name) << look.look << true;
    }
}

// A status bar's checked view button is told by its edge: at each side's
// middle a mark 3:1 from the bar round it, and a ring 3:1 from its own face.
void tst_SampleStates::checkedStatusToolMarked()
{
    QFETCH(int, look);
    QFETCH(bool, hovered);
    useLook(look);
    QStatusBar bar;
    bar.setSizeGripEnabled(false);
    auto *button = new QToolButton;
    button->setCheckable(true);
    button->setChecked(true);
    button->setAutoRaise(true);
    button->setFixedSize(24, 22);
    bar.addPermanentWidget(button);
    bar.resize(200, 30);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    button->setAttribute(Qt::WA_UnderMouse, hovered);
    const QImage image = bar.grab().toImage();
    const QRect r = button->geometry();
    const QColor ground = image.pixelColor(r.left() - 3, r.center().y());
    const QColor face = image.pixelColor(r.center());
    const struct
    {
        QPoint edge;
        QPoint inward;
    } sides[] = { { QPoint(r.left(), r.center().y()), QPoint(1, 0) },
                  { QPoint(r.right(), r.center().y()), QPoint(-1, 0) },
                  { QPoint(r.center().x(), r.top()), QPoint(0, 1) },
                  { QPoint(r.center().x(), r.bottom()), QPoint(0, -1) } };
    for (const auto &side : sides) {
        double onBar = 1.0;
        double onFace = 1.0;
        for (int step = 0; step < 5; ++step) {
            const QColor at = image.pixelColor(side.edge + step * side.inward);
            if (step < 3)
                onBar = qMax(onBar, Kavrin::kvr_contrastRatio(at, ground));
            onFace = qMax(onFace, Kavrin::kvr_contrastRatio(at, face));
        }
        QVERIFY2(onBar >= 3.0 && onFace >= 3.0,
                 qPrintable(QStringLiteral("at %1,%2: %3:1 on the bar %4, %5:1 on the face %6")
                                .arg(side.edge.x()).arg(side.edge.y())
                                .arg(onBar).arg(ground.name()).arg(onFace).arg(face.name())));
    }
}

namespace {

const QImage &stateImage(const QList<Cell> &sheet, const char *state)
{
    static const QImage none;
    for (const Cell &cell : sheet) {
        if (cell.state == QLatin1String(state))
            return cell.image;
    }
    return none;
}

QColor commonest(const QImage &image, const QRect &rect)
{
    QHash<QRgb, int> counts;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb colour = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most || (it.value() == most && it.key() < colour)) {
            most = it.value();
            colour = it.key();
        }
    }
    return QColor::fromRgb(colour);
}

double strongest(const QImage &image, const QRect &rect, const QColor &ground)
{
    double best = 1.0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            best = std::max(best, Kavrin::kvr_contrastRatio(image.pixelColor(x, y), ground));
    return best;
}

} // namespace

// A disabled tree shows its selected row faded towards its field, its text
// still reading at 3:1 on it.
void tst_SampleStates::disabledSelectionFaded()
{
    QFETCH(int, look);
    const QList<Cell> &sheet = cells(look, QStringLiteral("treeview"));
    const QImage &normal = stateImage(sheet, "normal");
    const QImage &disabled = stateImage(sheet, "disabled");
    QVERIFY(!normal.isNull() && !disabled.isNull());
    // The selected row: the enabled tree's commonest colour that the
    // disabled one lacks, over a row's height (the field may change too).
    QHash<QRgb, QRect> spans;
    QHash<QRgb, int> counts;
    for (int y = 0; y < normal.height(); ++y)
        for (int x = 0; x < normal.width(); ++x)
            if (normal.pixel(x, y) != disabled.pixel(x, y)) {
                ++counts[normal.pixel(x, y)];
                spans[normal.pixel(x, y)] |= QRect(x, y, 1, 1);
            }
    QRgb selection = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const QRect span = spans.value(it.key());
        if (span.width() > 40 && span.height() > 8 && span.height() < 40
            && (it.value() > most || (it.value() == most && it.key() < selection))) {
            most = it.value();
            selection = it.key();
        }
    }
    QVERIFY(most > 0);
    const QRect row = spans.value(selection);
    // Faded: half the way or more from the enabled selection to the field,
    // by colour, not by lightness alone (a dark theme's blue and its grey
    // field lie close in lightness).
    const QColor fill = commonest(disabled, row);
    const auto distance = [](const QColor &a, const QColor &b) {
        return std::hypot(a.red() - b.red(), a.green() - b.green(), a.blue() - b.blue());
    };
    const double full = distance(QColor::fromRgb(selection), commonest(normal, normal.rect()));
    const double faded = distance(fill, commonest(disabled, disabled.rect()));
    QVERIFY2(faded <= full / 2 && faded > 0,
             qPrintable(QStringLiteral("%1 (%2 from the field), enabled %3 (%4)")
                            .arg(fill.name()).arg(faded).arg(QColor::fromRgb(selection).name()).arg(full)));
    const double text = strongest(disabled, row, fill);
    QVERIFY2(text >= 3.0, qPrintable(QStringLiteral("%1:1 on %2").arg(text).arg(fill.name())));
}

// A disabled slider keeps its range and its value in sight: the groove and
// the handle's edge stand 3:1 on the window, the handle's face parts from the
// groove it sits on, and the face is a plain one (a one-pixel checker read as
// a see-through pattern).
void tst_SampleStates::disabledSliderShows()
{
    QFETCH(int, look);
    const QList<Cell> &sheet = cells(look, QStringLiteral("slider"));
    const QImage &image = stateImage(sheet, "disabled");
    QVERIFY(!image.isNull());
    useLook(look);
    const QColor ground = window(look);
    // The handle where the style places it on a slider of the picture's size.
    QSlider slider(Qt::Horizontal);
    for (const Sample &sample : samples()) {
        if (sample.name == QLatin1String("slider")) {
            std::unique_ptr<QWidget> made(sample.create());
            slider.setValue(static_cast<QSlider *>(made.get())->value());
        }
    }
    slider.resize(image.size() / image.devicePixelRatio());
    slider.setEnabled(false);
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.orientation = Qt::Horizontal;
    option.minimum = slider.minimum();
    option.maximum = slider.maximum();
    option.sliderPosition = option.sliderValue = slider.value();
    option.pageStep = slider.pageStep();
    option.singleStep = slider.singleStep();
    const QRect handle = slider.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider);
    const int left = handle.left();
    const int right = handle.right();
    // The groove's row: its strongest near the start.
    int middle = 0;
    for (int y = 0; y < image.height(); ++y)
        if (Kavrin::kvr_contrastRatio(image.pixelColor(8, y), ground)
            > Kavrin::kvr_contrastRatio(image.pixelColor(8, middle), ground))
            middle = y;
    const auto column = [&image](int x) { return QRect(x, 0, 1, image.height()); };
    const auto columnStrength = [&](int x) { return strongest(image, column(x), ground); };
    const QColor grooveInk = image.pixelColor(image.width() - 9, middle);
    QVERIFY2(left > 8 && right < image.width() - 8, qPrintable(QStringLiteral("handle %1..%2").arg(left).arg(right)));
    // The groove, away from its ends and the handle.
    double groove = 21.0;
    for (int x = 6; x < image.width() - 6; ++x)
        if (x < left - 3 || x > right + 3)
            groove = std::min(groove, columnStrength(x));
    QVERIFY2(groove >= 3.0, qPrintable(QStringLiteral("groove %1:1").arg(groove)));
    // The handle's edge, its sides where they stand on the window above and
    // below the groove.
    const auto side = [&](int from, int to) {
        double best = 1.0;
        for (int y = 0; y < image.height(); ++y)
            if (Kavrin::kvr_contrastRatio(image.pixelColor(8, y), ground) < 1.1)
                best = std::max(best, strongest(image, QRect(from, y, to - from + 1, 1), ground));
        return best;
    };
    const double edge = std::min(side(left - 1, left + 1), side(right - 1, right + 1));
    QVERIFY2(edge >= 3.0, qPrintable(QStringLiteral("handle edge %1:1").arg(edge)));
    // The face over the groove's row, against the groove beside it.
    const QColor face = commonest(image, QRect(left + 2, middle, right - left - 3, 1));
    const double apart = Kavrin::kvr_contrastRatio(face, grooveInk);
    QVERIFY2(apart >= 1.5, qPrintable(QStringLiteral("face %1 on groove %2: %3:1").arg(face.name(), grooveInk.name()).arg(apart)));
    // No checker: no pixel inside stands apart from both its right and its
    // lower neighbour.
    for (int y = 3; y < image.height() - 4; ++y)
        for (int x = left + 3; x <= right - 3; ++x)
            QVERIFY2(Kavrin::kvr_contrastRatio(image.pixelColor(x, y), image.pixelColor(x + 1, y)) < 1.3
                         || Kavrin::kvr_contrastRatio(image.pixelColor(x, y), image.pixelColor(x, y + 1)) < 1.3,
                     qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
}

// A dial's focus mark is round, as the dial is: nothing changes outside the
// dial's circle (a square frame stood round it in the studio themes).
void tst_SampleStates::dialFocusRound()
{
    QFETCH(int, look);
    const QList<Cell> &sheet = cells(look, QStringLiteral("dial"));
    const QImage &normal = stateImage(sheet, "normal");
    const QImage &focus = stateImage(sheet, "focus");
    QVERIFY(!normal.isNull() && !focus.isNull());
    const QPointF centre = QRectF(normal.rect()).center();
    const double radius = std::min(normal.width(), normal.height()) / 2.0;
    int inside = 0;
    for (int y = 0; y < focus.height(); ++y)
        for (int x = 0; x < focus.width(); ++x) {
            if (Kavrin::kvr_contrastRatio(focus.pixelColor(x, y), normal.pixelColor(x, y)) < 1.5)
                continue;
            const double out = std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y());
            QVERIFY2(out <= radius + 1, qPrintable(QStringLiteral("%1,%2 changed, %3 px from the middle of a dial of %4")
                                                         .arg(x).arg(y).arg(out).arg(radius)));
            ++inside;
        }
    QVERIFY2(inside > 20, qPrintable(QString::number(inside)));
}

void tst_SampleStates::partialMarkShows_data()
{
    QTest::addColumn<int>("look");
    QTest::addColumn<QString>("state");
    for (const auto &look : looks)
        for (const char *state : { "normal", "hover", "pressed", "focus" })
            QTest::addRow("%s, %s", look.name, state) << look.look << QString::fromLatin1(state);
}

tst_SampleStates::MarkBody tst_SampleStates::partialMarkBody(int look, const char *state)
{
    MarkBody result;
    const QImage &partial = stateImage(cells(look, QStringLiteral("checkbox_partial")), state);
    const QImage &empty = stateImage(cells(look, QStringLiteral("checkbox_off")), state);
    if (partial.isNull() || empty.isNull() || partial.height() != empty.height())
        return result;
    useLook(look);
    QCheckBox probe;
    probe.resize(partial.size() / partial.devicePixelRatio());
    QStyleOptionButton option;
    option.initFrom(&probe);
    result.box = probe.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &probe);
    if (result.box.width() < 9 || result.box.height() < 9)
        return result;
    // The mark's middle third, away from its edge.
    const QRect &box = result.box;
    const QRect body(box.x() + box.width() / 3, box.y() + box.height() / 3, (box.width() + 2) / 3,
                     (box.height() + 2) / 3);
    result.weakest = 21.0;
    for (int y = body.top(); y <= body.bottom(); ++y)
        for (int x = body.left(); x <= body.right(); ++x) {
            const double ratio = Kavrin::kvr_contrastRatio(partial.pixelColor(x, y), empty.pixelColor(x, y));
            if (ratio < result.weakest) {
                result.weakest = ratio;
                result.weakestAt = QPoint(x, y);
                result.mark = partial.pixelColor(x, y);
                result.face = empty.pixelColor(x, y);
            }
            result.strongest = std::max(result.strongest, ratio);
        }
    return result;
}

// A box checked for part of a selection shows its mark 3:1 on the face it
// lies on, its body as well as its edge: the face is what an empty box shows
// there in the same state.
void tst_SampleStates::partialMarkShows()
{
    QFETCH(int, look);
    QFETCH(QString, state);
    const MarkBody body = partialMarkBody(look, qPrintable(state));
    QVERIFY(body.box.isValid());
    QVERIFY2(body.weakest >= 3.0, qPrintable(QStringLiteral("%1:1, %2 on %3 at %4,%5 in the box %6,%7 %8x%9")
                                                 .arg(body.weakest, 0, 'f', 2)
                                                 .arg(body.mark.name(), body.face.name())
                                                 .arg(body.weakestAt.x()).arg(body.weakestAt.y())
                                                 .arg(body.box.x()).arg(body.box.y())
                                                 .arg(body.box.width()).arg(body.box.height())));
}

// A disabled partial mark is quieter than the enabled one, as a disabled
// tick is, and still shows on its box: LightGray's was the stronger of the
// two (5.5:1 against 3.5:1).
void tst_SampleStates::partialMarkQuietWhenDisabled()
{
    QFETCH(int, look);
    const MarkBody enabled = partialMarkBody(look, "normal");
    const MarkBody disabled = partialMarkBody(look, "disabled");
    QVERIFY(enabled.box.isValid() && disabled.box.isValid());
    const QString figures = QStringLiteral("disabled %1-%2:1 (%3 on %4), enabled %5-%6:1")
                                .arg(disabled.weakest, 0, 'f', 2)
                                .arg(disabled.strongest, 0, 'f', 2)
                                .arg(disabled.mark.name(), disabled.face.name())
                                .arg(enabled.weakest, 0, 'f', 2)
                                .arg(enabled.strongest, 0, 'f', 2);
    QVERIFY2(disabled.strongest < enabled.weakest, qPrintable(figures));
    QVERIFY2(disabled.weakest >= Kavrin::StyleHelper::StateFillApart, qPrintable(figures));
}

QTEST_MAIN(tst_SampleStates)
#include "tst_samplestates.moc"
