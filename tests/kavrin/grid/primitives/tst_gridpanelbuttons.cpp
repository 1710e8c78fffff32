/*
 * Drives the grid panels' shade, push and close buttons with a simulated pointer and checks what
 * they paint, signal and measure. A test builds its own Host, puts a button under its root, moves,
 * presses or releases in the root's coordinates, and reads the result from a rendered picture,
 * from the colours handed to paintTexture or from a signal spy. Expected fills come from
 * GridShadeButtonPrimitive::stateGrounds, which is itself tested against hand-made palettes.
 * GridBase::themeManager() is shared by the tests, so those that give it a shade hand it an
 * invalid colour at their end. The last test changes the look of the application, and therefore
 * sets look, theme and control palette in that order before it draws.
 */
#include "PanelHost.h"
#include "../LookPixels.h"

#include "kavrin/base/ColorHelpers.h"
#include "kavrin/grid/primitives/GridCloseButtonPrimitive.h"
#include "kavrin/grid/primitives/GridPushButtonPrimitive.h"
#include "kavrin/grid/primitives/GridShadeButtonPrimitive.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridThemeManager.h"
#include "kavrin/styles/StyleDrawHelpers.h"

#include <QSignalSpy>

using namespace Kavrin;
using namespace PanelTest;

namespace {

// Logs the colour of every background it paints.
class ShadeButton : public GridShadeButtonPrimitive
{
public:
    using GridShadeButtonPrimitive::GridShadeButtonPrimitive;
    // Records the colour and then lets the base class paint, so the picture is the same as that of
    // a plain shade button.
    void paintTexture(QPainter *painter, const QColor &color, const QRect &rect) override
    {
        textures.append(color);
        GridShadeButtonPrimitive::paintTexture(painter, color, rect);
    }
    // One entry per background painted, in paint order. A test clears it right before the picture
    // it wants to judge.
    QList<QColor> textures;
};

// The box around the pixels that are darker than the ground in rect.
QRect inked(const QImage &image, const QRect &rect, int below)
{
    // Starts as a null rectangle, which adds nothing to a union: the first dark pixel sets the box
    // and later ones stretch it.
    QRect found;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (qGray(image.pixel(x, y)) < below)
                found |= QRect(x, y, 1, 1);
        }
    }
    // Still null when no pixel was darker than the limit; callers test for that with isEmpty().
    return found;
}

// What the pointer does before the second picture is taken. PressAndLeave keeps the mouse button
// down while the pointer is elsewhere. The values travel through the data table as int.
enum Action { Rest, Hover, Press, PressAndLeave };

} // namespace

// Qt Test runs the private slots as tests in the order of their declaration, and calls the slot
// with the same name plus _data first to get the rows.
class tst_GridPanelButtons : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shadeButtonStates_data();
    void shadeButtonStates();
    void clickNeedsReleaseOnButton_data();
    void clickNeedsReleaseOnButton();
    void hoverReachesParent();
    void shadeButtonSizeHint();
    void captionKeepsOffTheEdges();
    void stateGrounds_data();
    void stateGrounds();
    void pushButtonWritesWhite();
    void captionReadsOnGlass_data();
    void captionReadsOnGlass();
    void paletteFollowsTheme();
    void closeButton_data();
    void closeButton();
    void statesStandApartInEveryLook_data();
    void statesStandApartInEveryLook();
};

// A palette role stands for a state here: Mid for rest, Light for hovered, Dark for pressed. A
// flat button differs from a normal one where the state is rest, also when the pointer has left
// during a press: there it paints no background.
void tst_GridPanelButtons::shadeButtonStates_data()
{
    QTest::addColumn<bool>("flat");
    QTest::addColumn<int>("action");
    // NoRole: no background at all.
    QTest::addColumn<int>("ground");
    // Pixels the caption moves, both to the right and down.
    QTest::addColumn<int>("shift");
    QTest::addRow("at rest") << false << int(Rest) << int(QPalette::Mid) << 0;
    QTest::addRow("flat at rest") << true << int(Rest) << int(QPalette::NoRole) << 0;
    QTest::addRow("hovered") << false << int(Hover) << int(QPalette::Light) << 0;
    QTest::addRow("flat hovered") << true << int(Hover) << int(QPalette::Light) << 0;
    QTest::addRow("pressed") << false << int(Press) << int(QPalette::Dark) << 1;
    QTest::addRow("flat pressed") << true << int(Press) << int(QPalette::Dark) << 1;
    QTest::addRow("pressed, pointer left") << false << int(PressAndLeave) << int(QPalette::Mid) << 0;
    QTest::addRow("flat pressed, pointer left") << true << int(PressAndLeave) << int(QPalette::NoRole) << 0;
}

// The background follows the state and the caption goes down a pixel while
// the button is held under the pointer.
void tst_GridPanelButtons::shadeButtonStates()
{
    QFETCH(bool, flat);
    QFETCH(int, action);
    QFETCH(int, ground);
    QFETCH(int, shift);
    Host host;
    auto *button = new ShadeButton(host.root);
    button->setRect(QRect(20, 20, 120, 40));
    button->setText(QStringLiteral("IIII"));
    button->setFlat(flat);
    QVERIFY(host.show());
    // Within the button, which covers x 20 to 139 and y 20 to 59.
    const QPoint inside(60, 40);

    // The caption at rest, for the shift.
    button->textures.clear();
    // Taken before the pointer does anything, so its caption box is the reference for the shift.
    const QImage rest = host.picture();
    switch (Action(action)) {
    case Rest:
        break;
    case Hover:
        host.moveTo(inside);
        break;
    case Press:
        host.press(inside);
        break;
    case PressAndLeave:
        host.press(inside);
        // Right of and below the button, with the mouse button still down.
        host.moveTo(QPoint(200, 120));
        break;
    }
    // Drops the fills of the rest picture and of any repaint the pointer events caused, so that
    // the count below is that of one picture.
    button->textures.clear();
    const QImage now = host.picture();
    if (ground == QPalette::NoRole) {
        QVERIFY(button->textures.isEmpty());
    } else {
        // Exactly one fill: a second one would mean that the state's ground is painted over
        // another.
        QCOMPARE(button->textures.size(), 1);
        const GridShadeButtonPrimitive::StateGrounds grounds = GridShadeButtonPrimitive::stateGrounds(button->palette());
        // The colours are taken from stateGrounds and not from the palette roles, because it may
        // replace palette colours that lie too close together or leave the caption unreadable.
        const QColor expected = ground == QPalette::Mid ? grounds.rest
            : ground == QPalette::Light                 ? grounds.hovered
                                                        : grounds.pressed;
        QCOMPARE(button->textures.first(), expected);
    }
    // The glyphs only: the text pen is dark, every ground here is light.
    const QRect face(20 + 3, 20 + 3, 120 - 6, 40 - 6);
    // Three pixels are cut off at each side, leaving x 23 to 136 and y 23 to 56, so that an edge
    // drawn around the button does not count as caption. Grey values below 60 are taken as glyphs.
    const QRect before = inked(rest, face, 60);
    const QRect after = inked(now, face, 60);
    QVERIFY(!before.isEmpty());
    // Compares the whole box, so the caption must keep its size as well as move. For a press, a
    // box starting at (70, 33) has to start at (71, 34).
    QCOMPARE(after, before.translated(shift, shift));
    // Ends the press begun above before the host is destroyed.
    if (action == Press || action == PressAndLeave)
        host.release(inside);
}

// The press is at (60, 40) in both rows; the rows differ in where the pointer lets go.
void tst_GridPanelButtons::clickNeedsReleaseOnButton_data()
{
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<int>("clicks");
    QTest::addRow("released on the button") << QPoint(60, 40) << 1;
    QTest::addRow("released beside it") << QPoint(200, 120) << 0;
}

void tst_GridPanelButtons::clickNeedsReleaseOnButton()
{
    QFETCH(QPoint, release);
    QFETCH(int, clicks);
    Host host;
    auto *button = new GridShadeButtonPrimitive(host.root);
    button->setRect(QRect(20, 20, 120, 40));
    // Connected before the press, so a click signalled too early, on the press itself, would be
    // counted too.
    QSignalSpy clicked(button, &GridShadeButtonPrimitive::clicked);
    QVERIFY(host.show());
    host.press(QPoint(60, 40));
    // The pointer travels to the release point with the button held, as a real drag does, before
    // it lets go.
    host.moveTo(release);
    host.release(release);
    QCOMPARE(clicked.count(), clicks);
}

// A tab keeps its hover look while the pointer is on its close button: the
// button passes its over, move and out on to it.
void tst_GridPanelButtons::hoverReachesParent()
{
    // Stands in for the tab and writes down the three hover events it receives, without passing
    // them to the base class.
    struct Tab : GraphicPrimitive
    {
        using GraphicPrimitive::GraphicPrimitive;
        void mouseOverEvent(const QPoint &) override { log.append(QStringLiteral("over")); }
        void mouseMoveEvent(const QPoint &, QMouseEvent *) override { log.append(QStringLiteral("move")); }
        void mouseOutEvent() override { log.append(QStringLiteral("out")); }
        QStringList log;
    };
    // Indexed by the flag given to setHoverToParent: 0 holds the log without passing on, 1 the log
    // with it.
    QStringList logs[2];
    for (const bool toParent : {false, true}) {
        Host host;
        auto *tab = new Tab(host.root);
        tab->setRect(QRect(20, 20, 160, 60));
        auto *button = new GridShadeButtonPrimitive(tab);
        // Relative to the tab, whose corner is at (20, 20): in the root's coordinates the button
        // covers x 140 to 169 and y 30 to 59.
        button->setRect(QRect(120, 10, 30, 30));
        button->setHoverToParent(toParent);
        QVERIFY(host.show());
        host.moveTo(QPoint(30, 30));
        // The pointer is now on the tab itself. Clearing here leaves out the events of its
        // arrival, which are the same in both runs.
        tab->log.clear();
        // Onto the button, a move within it, and back to the bare tab: one over, at least one move
        // and one out for the button to pass on.
        host.moveTo(QPoint(150, 40));
        host.moveTo(QPoint(152, 42));
        host.moveTo(QPoint(30, 30));
        logs[toParent] = tab->log;
    }
    const QStringList &own = logs[0];
    const QStringList &passed = logs[1];
    // The tab may get events of its own when the pointer crosses to its child and back, so the run
    // without passing on is the base line. Over and out must come exactly once more; for moves it
    // is enough that there are more, as their number is not fixed.
    QCOMPARE(passed.count(QStringLiteral("over")), own.count(QStringLiteral("over")) + 1);
    QCOMPARE(passed.count(QStringLiteral("out")), own.count(QStringLiteral("out")) + 1);
    QVERIFY(passed.count(QStringLiteral("move")) > own.count(QStringLiteral("move")));
}

void tst_GridPanelButtons::shadeButtonSizeHint()
{
    Host host;
    auto *button = new GridShadeButtonPrimitive(host.root);
    button->setText(QStringLiteral("Filter"));
    const QFontMetrics metrics(host.control->font());
    const int iconSize = host.grid.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &host.grid);
    // The host's recording style answers the header margin with this constant, so the expected
    // size does not depend on the platform's style.
    const int margin = RecordingStyle::HeaderMargin;
    const QRect text = metrics.boundingRect(QRect(), Qt::TextSingleLine, QStringLiteral("Filter"));
    // The height leaves room for a small icon even while the button has none, so setting one later
    // changes the width alone.
    const QSize plain(2 * margin + text.width(), 2 * margin + qMax(iconSize, text.height()));
    QCOMPARE(button->sizeHint(), plain);
    // The margin is the grid's, not the control's.
    QVERIFY(std::any_of(host.style->asked.cbegin(), host.style->asked.cend(), [&](const RecordingStyle::Query &q) {
        return q.metric == QStyle::PM_HeaderMargin && q.widget == &host.grid;
    }));
    QPixmap square(8, 8);
    square.fill(Qt::red);
    button->setIcon(QIcon(square));
    // An icon adds a square as wide as the button is high, plus 6 pixels. The pixmap's own 8 by 8
    // pixels do not enter into it: a plain hint of 60 by 24 becomes 90 by 24.
    QCOMPARE(button->sizeHint(), QSize(plain.width() + plain.height() + 6, plain.height()));
}

// With a style whose header margin is small, the caption still keeps six
// pixels (at 96 DPI) from either edge of a button sized to its hint.
void tst_GridPanelButtons::captionKeepsOffTheEdges()
{
    Host host;
    QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    // QWidget::setStyle does not take ownership, so the grid is made the style's parent and
    // deletes it.
    fusion->setParent(&host.grid);
    host.grid.setStyle(fusion);
    // The precondition of the test: with a header margin of 6 or more, the margin alone would keep
    // the caption off the edges and the minimum would go untested.
    QVERIFY(fusion->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &host.grid) < 6);
    auto *button = new GridShadeButtonPrimitive(host.root);
    button->setText(QStringLiteral("Customer"));
    // The text has to be set first, since the hint is measured from it.
    button->setRect(QRect(QPoint(0, 0), button->sizeHint()));
    QImage image(button->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&image);
        // A flat button at rest paints no background, so what stands out from the white image is
        // the caption.
        button->setFlat(true);
        button->paintEvent(painter);
    }
    // Both start outside the image, on the far side, so the first caption pixel found replaces
    // them.
    int first = image.width();
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The 2:1 limit passes over the faintest pixels of the antialiased glyph edges.
            if (kvr_contrastRatio(image.pixelColor(x, y), Qt::white) >= 2.0) {
                first = qMin(first, x);
                last = qMax(last, x);
            }
        }
    }
    const int inset = Kavrin::kvr_DPIScaled(6, &host.grid);
    QVERIFY2(first >= inset, qPrintable(QString::number(first)));
    QVERIFY2(last < image.width() - inset + 1, qPrintable(QString::number(last)));
    delete button;
}

void tst_GridPanelButtons::stateGrounds_data()
{
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("mid");
    QTest::addColumn<QColor>("light");
    QTest::addColumn<QColor>("dark");
    // Whether stateGrounds must hand back Mid, Light and Dark unchanged as the fills for rest,
    // hovered and pressed.
    QTest::addColumn<bool>("asGiven");
    QTest::addRow("distinct and readable") << QColor(Qt::black) << QColor(0xc8c8c8) << QColor(Qt::white)
                                           << QColor(0x9c9c9c) << true;
    // Under the WCAG formula 0xb8b8b8 and 0x9f9f9f are about 1.33:1 apart, less than the 1.5:1
    // wanted between fills. In the row above, the neighbouring fills are about 1.6:1 apart or
    // more, and black reads on each of them.
    QTest::addRow("pressed near rest") << QColor(Qt::black) << QColor(0xb8b8b8) << QColor(Qt::white)
                                       << QColor(0x9f9f9f) << false;
    QTest::addRow("light theme, all but one colour") << QColor(Qt::black) << QColor(0xe0e0e0) << QColor(0xdadada)
                                                     << QColor(0xe1e1e1) << false;
    QTest::addRow("one colour, light theme") << QColor(0x292929) << QColor(0xcccccc) << QColor(0xcccccc)
                                             << QColor(0xcccccc) << false;
    QTest::addRow("one colour, dark theme") << QColor(0xe1e1e1) << QColor(0x262626) << QColor(0x262626)
                                            << QColor(0x262626) << false;
    QTest::addRow("nearly one colour") << QColor(0xe1e1e1) << QColor(0x3e3e3e) << QColor(0x383838)
                                       << QColor(0x3e3e3e) << false;
    // White text on a white hover fill has a ratio of 1:1, so the fills have to give way here for
    // the caption's sake, not just for the distance between states.
    QTest::addRow("white text on light shades") << QColor(Qt::white) << QColor(0xb8b8b8) << QColor(Qt::white)
                                                << QColor(0x9f9f9f) << false;
}

// The states stay apart and the caption readable, whatever the theme gives.
void tst_GridPanelButtons::stateGrounds()
{
    QFETCH(QColor, text);
    QFETCH(QColor, mid);
    QFETCH(QColor, light);
    QFETCH(QColor, dark);
    QFETCH(bool, asGiven);
    QPalette palette;
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Mid, mid);
    palette.setColor(QPalette::Light, light);
    palette.setColor(QPalette::Dark, dark);
    const GridShadeButtonPrimitive::StateGrounds grounds = GridShadeButtonPrimitive::stateGrounds(palette);
    // Used twice: the caption must read on the three fills, and a rim, where there is one, must
    // show on them.
    const QColor all[] = {grounds.rest, grounds.hovered, grounds.pressed};
    for (const QColor &ground : all)
        QVERIFY2(kvr_contrastRatio(text, ground) >= 4.5, qPrintable(ground.name()));
    // Fills 1.5:1 apart tell the states; a hover or press whose fill stays
    // nearer the rest one has a rim at 3:1 on both fills. A press always
    // differs from a hover by its fill.
    const auto apart = [](const QColor &a, const QColor &b) { return kvr_contrastRatio(a, b) >= 1.5; };
    QVERIFY2(apart(grounds.pressed, grounds.hovered), qPrintable(grounds.pressed.name() + grounds.hovered.name()));
    // Pressed against hovered is left out because the line above has already required it.
    const bool fillsTell = apart(grounds.hovered, grounds.rest) && apart(grounds.pressed, grounds.rest);
    // Checked in both directions: a rim is required where the fills are too close to rest, and
    // none may be given where they tell the states by themselves.
    QCOMPARE(grounds.rim.isValid(), !fillsTell);
    if (!fillsTell) {
        for (const QColor &ground : all)
            QVERIFY2(kvr_contrastRatio(grounds.rim, ground) >= 3.0, qPrintable(grounds.rim.name() + ground.name()));
    }
    // A row marked false also fails if the palette's colours come back untouched.
    QCOMPARE(grounds.rest == mid && grounds.hovered == light && grounds.pressed == dark, asGiven);
}

// Twelve rows: four shades, each with a push button, whose text is white, and with a panel button
// in dark and in light text. The invalid colour of the first shade asks the theme for its default.
void tst_GridPanelButtons::captionReadsOnGlass_data()
{
    QTest::addColumn<bool>("push");
    QTest::addColumn<QColor>("shade");
    QTest::addColumn<QColor>("text");
    const struct
    {
        const char *name;
        QColor color;
    } shades[] = {{"default shade", QColor()},
                  {"blue shade", QColor(0x2b, 0x57, 0x9a)},
                  {"light shade", QColor(0xd8, 0xd8, 0xd8)},
                  {"dark shade", QColor(0x40, 0x40, 0x40)}};
    for (const auto &shade : shades) {
        QTest::addRow("push button, %s", shade.name) << true << shade.color << QColor(Qt::white);
        QTest::addRow("panel button, dark text, %s", shade.name) << false << shade.color << QColor(0x29, 0x29, 0x29);
        QTest::addRow("panel button, light text, %s", shade.name) << false << shade.color << QColor(0xe1, 0xe1, 0xe1);
    }
}

// Measured on the painted glass, across the rows the caption covers, in each
// state: the caption stands out 4.5:1 everywhere, and keeps the palette's
// colour wherever that colour would.
void tst_GridPanelButtons::captionReadsOnGlass()
{
    QFETCH(bool, push);
    QFETCH(QColor, shade);
    QFETCH(QColor, text);
    Host host;
    QPalette palette = host.control->palette();
    palette.setColor(QPalette::Text, text);
    // The button takes its text colour from the control's palette, so this comes before its
    // palette is read. The comparison with the row's text below makes sure that it arrived.
    host.control->setPalette(palette);
    GridThemeManager *theme = GridBase::themeManager();
    theme->setShadeColor(shade);
    // Declared after the host, so that on an early return from a failed check the button is
    // destroyed while its root still exists.
    std::unique_ptr<GridShadeButtonPrimitive> button(push ? new GridPushButtonPrimitive(host.root)
                                                          : new GridShadeButtonPrimitive(host.root));
    const QPalette pal = button->palette();
    const QColor pen = pal.color(QPalette::Text);
    QCOMPARE(pen, text);
    const GridShadeButtonPrimitive::StateGrounds grounds = GridShadeButtonPrimitive::stateGrounds(pal);
    const QRect rect(0, 0, 100, 22);
    for (const QColor &ground : {grounds.rest, grounds.hovered, grounds.pressed}) {
        QImage image(rect.size(), QImage::Format_ARGB32_Premultiplied);
        // Transparent, so that the pixels measured below hold what paintTexture put there and
        // nothing else.
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            button->paintTexture(&painter, ground, rect);
        }
        // The lowest ratio between a colour and the glass, starting from 21, the highest there is.
        // For the height of 22 it covers rows 6 to 14, the middle where the caption sits. One
        // column is enough for a texture that varies from top to bottom.
        const auto worst = [&](const QColor &color) {
            double result = 21.0;
            for (int y = rect.height() * 3 / 10; y < rect.height() * 7 / 10; ++y)
                result = qMin(result, kvr_contrastRatio(color, image.pixelColor(rect.width() / 2, y)));
            return result;
        };
        // Takes the height as well as the ground, because the glass shades the ground differently
        // from row to row and the caption must suit the rows it covers.
        const QColor caption = GridShadeButtonPrimitive::captionColor(pen, ground, button->glass(), rect.height());
        QVERIFY2(worst(caption) >= 4.5, qPrintable(ground.name() + caption.name() + QString::number(worst(caption))));
        // Changing the colour is a last resort: where the palette's own text already reaches 4.5:1
        // on the worst row, the caption must be that very colour.
        if (worst(pen) >= 4.5)
            QVERIFY2(caption == pen, qPrintable(ground.name() + QString::number(worst(pen)) + " " + QString::number(worst(caption))));
    }
    button.reset();
    // The theme manager outlives this test, so the shade is taken back for the tests that follow.
    theme->setShadeColor(QColor());
}

void tst_GridPanelButtons::pushButtonWritesWhite()
{
    Host host;
    GridPushButtonPrimitive push(host.root);
    GridShadeButtonPrimitive shade(host.root);
    push.setText(QStringLiteral("Edit"));
    QCOMPARE(push.text(), QStringLiteral("Edit"));
    // Text is overridden in the disabled and inactive groups too, while the shades stay those of a
    // shade button.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        QCOMPARE(push.palette().color(group, QPalette::Text), QColor(Qt::white));
        QCOMPARE(push.palette().color(group, QPalette::Mid), shade.palette().color(group, QPalette::Mid));
    }
    QCOMPARE(shade.palette().color(QPalette::Button), shade.palette().color(QPalette::Dark));
}

// The shades come from the grids' theme, whatever the control's palette says.
void tst_GridPanelButtons::paletteFollowsTheme()
{
    Host host;
    GridShadeButtonPrimitive shade(host.root);
    GridThemeManager *theme = GridBase::themeManager();
    // Set after the button was made: its palette has to follow a later change of theme and not
    // keep the colours of its construction.
    theme->setShadeColor(QColor(40, 120, 200));
    const QPalette pal = shade.palette();
    const QPalette &themed = theme->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // The theme's current group serves for the three groups alike, so a disabled or inactive
        // button keeps the same shades. Button is filled with the theme's Dark as well.
        QCOMPARE(pal.color(group, QPalette::Mid), themed.color(QPalette::Current, QPalette::Mid));
        QCOMPARE(pal.color(group, QPalette::Light), themed.color(QPalette::Current, QPalette::Light));
        QCOMPARE(pal.color(group, QPalette::Dark), themed.color(QPalette::Current, QPalette::Dark));
        QCOMPARE(pal.color(group, QPalette::Button), themed.color(QPalette::Current, QPalette::Dark));
        // The rest is the control's.
        QCOMPARE(pal.color(group, QPalette::Text), host.control->palette().color(group, QPalette::Text));
    }
    // darker(300) divides the HSV value by three, here from 200 to about 66, with hue and
    // saturation kept.
    QCOMPARE(pal.color(QPalette::Dark), QColor(40, 120, 200).darker(300));
    theme->setShadeColor(QColor());
}

void tst_GridPanelButtons::closeButton_data()
{
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<QColor>("ground");
    QTest::addRow("at rest") << false << QColor(Qt::white);
    QTest::addRow("hovered") << true << QColor(Qt::white);
    QTest::addRow("at rest on a dark ground") << false << QColor(0x30, 0x30, 0x30);
    QTest::addRow("at rest on a mid grey ground") << false << QColor(0x53, 0x53, 0x53);
    QTest::addRow("hovered on a dark ground") << true << QColor(0x30, 0x30, 0x30);
    QTest::addRow("hovered on a mid grey ground") << true << QColor(0x53, 0x53, 0x53);
    QTest::addRow("hovered on a light grey ground") << true << QColor(0xb8, 0xb8, 0xb8);
    QTest::addRow("at rest on a light grey ground") << false << QColor(0xb8, 0xb8, 0xb8);
}

// At rest an opaque cross in a colour that reads, hovered a clear red (the
// button's own red where it stands out), on light and dark grounds alike:
// drawn large, in colours that stand out as body text does; at its own 13
// pixels, where no stroke covers a pixel whole, at rest and hovered, still
// the 3:1 of a mark in the pixels.
void tst_GridPanelButtons::closeButton()
{
    QFETCH(bool, hovered);
    QFETCH(QColor, ground);
    // The large size shows the strokes' full colour; 13 is the size the button asks for in its
    // hint.
    for (const int side : {64, 13}) {
        Host host;
        host.root->ground = ground;
        QPalette palette = host.control->palette();
        palette.setColor(QPalette::Window, ground);
        // The control's text colour is matched to the ground, as a theme would do, so the cross
        // has a readable colour to start from.
        palette.setColor(QPalette::WindowText, kvr_isColorLight(ground) ? QColor(0x29, 0x29, 0x29)
                                                                        : QColor(0xe1, 0xe1, 0xe1));
        host.control->setPalette(palette);
        auto *button = new GridCloseButtonPrimitive(host.root);
        QCOMPARE(button->toolTip(), QStringLiteral("Close"));
        QCOMPARE(button->sizeHint(), QSize(13, 13));
        const QRect area(QPoint(40, 40), QSize(side, side));
        button->setRect(area);
        QVERIFY(host.show());
        if (hovered)
            host.moveTo(area.center());
        const QImage image = host.picture();
        // 1:1 is the ratio of the ground to itself, the result if no cross is drawn.
        double strongest = 1.0;
        bool ownRed = false;
        bool reddish = false;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                strongest = qMax(strongest, kvr_contrastRatio(c, ground));
                // An exact match, which needs a pixel that a stroke covers whole.
                ownRed = ownRed || c.rgb() == qRgb(0xC2, 0x1C, 0x14);
                // Red must lead both other channels by more than 60, which holds for the button's
                // own red (194, 28, 20) and for lighter or darker reds, but not for greys.
                reddish = reddish || (c.red() > c.green() + 60 && c.red() > c.blue() + 60);
            }
        }
        // Colours are judged at the large size alone, since at 13 pixels they are blended with the
        // ground. On white the hovered cross must have the button's own red; on the other grounds
        // it must be red, but a different one.
        if (side == 64) {
            QCOMPARE(reddish, hovered);
            QCOMPARE(ownRed, hovered && ground == QColor(Qt::white));
        }
        QVERIFY2(strongest >= (side == 64 ? 4.5 : 3.0), qPrintable(QString::number(strongest)));
    }
}

void tst_GridPanelButtons::statesStandApartInEveryLook_data()
{
    QTest::addColumn<int>("look");
    QTest::addColumn<int>("kind");
    // The position in this list is the kind that the test receives: 1 makes a shade button flat, 2
    // and 3 choose the push and close button classes.
    const char *const kinds[] = {"panel button", "flat panel button", "push button", "close button"};
    for (const LookPixels::NamedLook &look : LookPixels::looks) {
        for (int kind = 0; kind < 4; ++kind)
            QTest::addRow("%s, %s", look.name, kinds[kind]) << look.look << kind;
    }
}

// As drawn in each look: rest, hovered and pressed differ pairwise by a fill
// 1.5:1 apart or by an edge at 3:1; a close button held by its ground. Some themes' fills came within 1.01 to
// 1.4:1 of each other, the states told apart by nothing.
void tst_GridPanelButtons::statesStandApartInEveryLook()
{
    QFETCH(int, look);
    QFETCH(int, kind);
    // Comes before the host is made, so that its widgets are created under the new look.
    LookPixels::applyLook(look);
    // The theme follows the look's palette.
    GridBase::themeManager()->setShadeColor(QColor());
    Host host;
    // Gives the control the look's palette explicitly, so text and window colours belong to the
    // same look as the theme's shades.
    host.control->setPalette(QApplication::palette());
    const bool close = kind == 3;
    GridShadeButtonPrimitive *button = nullptr;
    if (close)
        button = new GridCloseButtonPrimitive(host.root);
    else if (kind == 2)
        button = new GridPushButtonPrimitive(host.root);
    else
        button = new GridShadeButtonPrimitive(host.root);
    const QRect place = close ? QRect(20, 20, 16, 16) : QRect(20, 20, 120, 28);
    button->setRect(place);
    if (close) {
        // On the panel's ground, as on the group-by box and the popups.
        host.root->ground = host.control->palette().color(QPalette::Window);
    } else {
        button->setText(QStringLiteral("Customer"));
        button->setFlat(kind == 1);
    }
    QVERIFY(host.show());
    const QPoint inside = place.center();
    // Rest, hovered and pressed, in this order: the first picture has to be taken before the
    // pointer reaches the button, and the press follows from the hover.
    QImage pictures[3];
    pictures[0] = host.picture();
    host.moveTo(inside);
    pictures[1] = host.picture();
    host.press(inside);
    pictures[2] = host.picture();
    // Released before the checks, because a failing check returns from the test at once.
    host.release(inside);
    const char *const names[] = {"rest", "hovered", "pressed"};
    if (close) {
        // The cross turns red under the pointer (closeButton); held, it was
        // the same red one pixel lower. A press shows on the ground under it.
        const QColor pressedGround = LookPixels::commonestColour(pictures[2], place);
        // The commonest colour in the button's square is its ground, as the thin cross covers
        // fewer pixels. Rest and hovered are not compared here, since the cross tells those two
        // apart.
        for (const int i : {0, 1}) {
            const QColor before = LookPixels::commonestColour(pictures[i], place);
            const double fill = kvr_contrastRatio(before, pressedGround);
            QVERIFY2(fill >= 1.5, qPrintable(QStringLiteral("%1 %2 against pressed %3: %4:1")
                                                 .arg(names[i], before.name(), pressedGround.name())
                                                 .arg(fill, 0, 'f', 2)));
        }
        // And the cross stands out on it.
        const double cross = LookPixels::strongestContrast(pictures[2], place);
        QVERIFY2(cross >= 3.0, qPrintable(QStringLiteral("pressed cross %1:1").arg(cross, 0, 'f', 2)));
        delete button;
        return;
    }
    // The face right of the caption, and the button's outermost pixels.
    const QPoint face(place.right() - 6, place.center().y());
    // Goes through the pairs rest and hovered, rest and pressed, hovered and pressed.
    for (int i = 0; i < 3; ++i) {
        for (int j = i + 1; j < 3; ++j) {
            const double fill = kvr_contrastRatio(pictures[i].pixelColor(face), pictures[j].pixelColor(face));
            // The strongest difference found at one spot along the four sides, comparing the same
            // pixel in both pictures. It stays at 1 when the edges are alike.
            double edge = 1.0;
            for (int x = place.left(); x <= place.right(); ++x) {
                for (const int y : {place.top(), place.bottom()})
                    edge = qMax(edge, kvr_contrastRatio(pictures[i].pixelColor(x, y), pictures[j].pixelColor(x, y)));
            }
            for (int y = place.top(); y <= place.bottom(); ++y) {
                for (const int x : {place.left(), place.right()})
                    edge = qMax(edge, kvr_contrastRatio(pictures[i].pixelColor(x, y), pictures[j].pixelColor(x, y)));
            }
            // Either sign is enough: a fill only 1.2:1 apart passes if a rim appears or goes at
            // 3:1 or more.
            QVERIFY2(fill >= 1.5 || edge >= 3.0,
                     qPrintable(QStringLiteral("%1 against %2: fill %3:1, edge %4:1")
                                    .arg(names[i], names[j]).arg(fill, 0, 'f', 2).arg(edge, 0, 'f', 2)));
        }
    }
    delete button;
}

// Creates the QApplication that widgets, styles and palettes need and runs the slots. The moc
// output is included below because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(tst_GridPanelButtons)
#include "tst_gridpanelbuttons.moc"
