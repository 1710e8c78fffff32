/*
 * Tests how the grid's editor buttons and tool buttons paint, choose colours, measure themselves
 * and treat the focus. Editor buttons are rendered into images whose pixels are counted or
 * compared, while tool buttons are checked through real clicks and keys, their style option and
 * their size hint. Two probe classes make inherited methods callable from the tests. One style is
 * set before the first test, and after each test no top-level widget may remain.
 */
#include "kavrin/base/ColorHelpers.h"
#include "kavrin/grid/editors/GridEditorButton.h"
#include "kavrin/grid/editors/GridToolButton.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridThemeManager.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QStyleOptionButton>
#include <QtTest/QtTest>

using namespace Kavrin;

namespace {

// Opaque, so the premultiplied format stores it unchanged and an untouched pixel still compares
// equal.
const QRgb Ground = qRgb(255, 0, 255);

// How many pixels the button painted over a ground it never uses.
int paintedPixels(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Ground);
    // DrawChildren alone leaves out the window background that render() fills by default; with it,
    // even a button that draws nothing would cover the ground.
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) != Ground ? 1 : 0;
    return count;
}

class ProbeEditorButton : public GridEditorButton
{
public:
    using GridEditorButton::GridEditorButton;
    using GridEditorButton::getButtonPalette;
};

class ProbeToolButton : public GridToolButton
{
public:
    using GridToolButton::GridToolButton;
    using GridToolButton::initStyleOption;
};

} // namespace

class tst_GridButtons : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void editorButtonTexture_data();
    void editorButtonTexture();
    void editorButtonStatesApart();
    void editorButtonPalette();
    void editorButtonSizeHint();
    void toolButtonNeverTakesFocus_data();
    void toolButtonNeverTakesFocus();
    void toolButtonMenuArrow();
};

void tst_GridButtons::initTestCase()
{
    // Pins the style, so that size hints and style metrics don't follow the platform's default.
    QApplication::setStyle(QStringLiteral("Fusion"));
}

// Runs after each data row too, once the test's local widgets are destroyed. The list includes
// hidden widgets, so a parentless one that was leaked without being shown is found as well.
void tst_GridButtons::cleanup()
{
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

// Just one combination expects no texture: auto-raise with the pointer away.
void tst_GridButtons::editorButtonTexture_data()
{
    QTest::addColumn<bool>("autoRaise");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<bool>("textured");

    QTest::addRow("auto-raise, away") << true << false << false;
    QTest::addRow("auto-raise, hovered") << true << true << true;
    QTest::addRow("plain, away") << false << false << true;
    QTest::addRow("plain, hovered") << false << true << true;
}

void tst_GridButtons::editorButtonTexture()
{
    QFETCH(bool, autoRaise);
    QFETCH(bool, hovered);
    QFETCH(bool, textured);

    QWidget window;
    auto *button = new GridEditorButton(&window);
    button->setAutoRaise(autoRaise);
    // The button spans x 10 to 69 and y 10 to 33 of the window, so the window point (90, 45) lies
    // off it, and the button's own (30, 12) is its middle.
    button->setGeometry(10, 10, 60, 24);
    window.resize(100, 50);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (hovered) {
        QTest::mouseMove(button, QPoint(30, 12));
        // The hover state changes when the enter or leave event is handled, so it is waited for
        // rather than read at once.
        QTRY_VERIFY(button->underMouse());
    } else {
        QTest::mouseMove(&window, QPoint(90, 45));
        QTRY_VERIFY(!button->underMouse());
    }

    // Without text only the texture can paint; it covers the button.
    const int painted = paintedPixels(*button);
    // The button has 60 * 24 = 1440 pixels and more than 720 must be painted, which leaves room
    // for a few bare ones at the rim. Without a texture not one pixel may change.
    if (textured)
        QVERIFY2(painted > 60 * 24 / 2, qPrintable(QString::number(painted)));
    else
        QCOMPARE(painted, 0);

    // Leaves the pointer off the next row's button.
    QTest::mouseMove(&window, QPoint(90, 45));
    QTRY_VERIFY(!button->underMouse());
}

void tst_GridButtons::editorButtonStatesApart()
{
    // A theme may give the three shades one colour; the states still differ.
    QWidget window;
    QPalette palette = window.palette();
    for (const QPalette::ColorRole role : {QPalette::Mid, QPalette::Light, QPalette::Dark})
        palette.setColor(role, QColor(0x90, 0x90, 0x90));
    // The buttons are created as children of this window and take the flattened colours from it.
    window.setPalette(palette);
    window.resize(300, 40);
    QList<GridEditorButton *> buttons;
    for (int i = 0; i < 3; ++i) {
        auto *button = new GridEditorButton(&window);
        button->setGeometry(10 + i * 90, 8, 80, 24);
        buttons.append(button);
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The attribute is set by hand because two buttons must look hovered at once, which one
    // pointer cannot do. The order matches the names below: 0 at rest, 1 hovered, 2 hovered and
    // pressed.
    buttons.at(1)->setAttribute(Qt::WA_UnderMouse);
    buttons.at(2)->setAttribute(Qt::WA_UnderMouse);
    buttons.at(2)->setDown(true);

    // Pairwise, a fill 1.5:1 apart or an edge at 3:1.
    QList<QImage> images;
    for (GridEditorButton *button : buttons) {
        QImage image(button->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        button->render(&image);
        images.append(image);
    }
    const char *const names[] = {"rest", "hovered", "pressed"};
    for (int i = 0; i < 3; ++i) {
        for (int j = i + 1; j < 3; ++j) {
            const QImage &a = images.at(i);
            const QImage &b = images.at(j);
            // For 80 by 24 this samples (40, 12) for the fill and (0, 12) for the left edge. The
            // buttons have no text that could cover the centre.
            const QPoint centre(a.width() / 2, a.height() / 2);
            const QPoint edge(0, a.height() / 2);
            const double fill = kvr_contrastRatio(a.pixelColor(centre), b.pixelColor(centre));
            const double rim = kvr_contrastRatio(a.pixelColor(edge), b.pixelColor(edge));
            // Either difference is enough: fill 1.2 with edge 3.4 passes, fill 1.4 with edge 2.9
            // fails.
            QVERIFY2(fill >= 1.5 || rim >= 3.0, qPrintable(QStringLiteral("%1 against %2: fill %3:1, edge %4:1")
                                                               .arg(names[i], names[j]).arg(fill).arg(rim)));
        }
    }
}

void tst_GridButtons::editorButtonPalette()
{
    GridBase grid;
    // The plain widget in between makes the grid a grandparent, so the button has to look further
    // up than its direct parent to find the theme.
    QWidget *popup = new QWidget(&grid);
    auto *inGrid = new ProbeEditorButton(popup);
    ProbeEditorButton alone;
    QPalette own = alone.palette();
    own.setColor(QPalette::Light, QColor(1, 2, 3));
    alone.setPalette(own);
    // Both buttons get the same palette, so a different result can come only from where they sit.
    inGrid->setPalette(own);

    const QPalette &theme = GridBase::themeManager()->palette();
    for (const QPalette::ColorRole role : {QPalette::Mid, QPalette::Light, QPalette::Dark}) {
        // The expected colour is read once from the theme's current group, so the button must show
        // that same shade in all three groups, disabled included.
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            QCOMPARE(inGrid->getButtonPalette().color(group, role), theme.color(role));
    }
    QCOMPARE(alone.getButtonPalette().color(QPalette::Light), QColor(1, 2, 3));
    // The text keeps the button's own colours.
    QCOMPARE(inGrid->getButtonPalette().color(QPalette::ButtonText), own.color(QPalette::ButtonText));
}

void tst_GridButtons::editorButtonSizeHint()
{
    GridEditorButton button;
    button.setText(QStringLiteral("Cancel"));
    const QSize plain = button.sizeHint();
    QVERIFY(plain.width() > button.fontMetrics().horizontalAdvance(button.text()));
    QVERIFY(plain.height() >= button.fontMetrics().height());

    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    button.setIcon(QIcon(pixmap));
    // An icon widens the hint by the button's height plus 5 and leaves the height alone: 60 by 20
    // would become 85 by 20.
    QCOMPARE(button.sizeHint(), QSize(plain.width() + plain.height() + 5, plain.height()));
}

void tst_GridButtons::toolButtonNeverTakesFocus_data()
{
    QTest::addColumn<bool>("groupPanel");
    QTest::addRow("tool button") << false;
    QTest::addRow("group panel tool button") << true;
}

void tst_GridButtons::toolButtonNeverTakesFocus()
{
    QFETCH(bool, groupPanel);

    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    auto *edit = new QLineEdit(&window);
    GridToolButton *button = groupPanel ? new GridGroupPanelToolButton(&window) : new GridToolButton(&window);
    button->setText(QStringLiteral("Find"));
    layout->addWidget(edit);
    layout->addWidget(button);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A widget reports focus only while its window is active, so the window is activated before
    // the edit asks for it.
    QApplication::setActiveWindow(&window);
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());

    QSignalSpy clicked(button, &QAbstractButton::clicked);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QVERIFY(edit->hasFocus());
    // The button is the edit's only neighbour, so Tab would land on it if its focus policy
    // accepted tabbing.
    QTest::keyClick(edit, Qt::Key_Tab);
    QVERIFY(!button->hasFocus());
}

// Covers two separate things: setHasMenu() only turns on the arrow feature in the style option,
// while a real menu also widens the size hint.
void tst_GridButtons::toolButtonMenuArrow()
{
    ProbeToolButton button;
    // Long enough to stay clear of the style's least button width.
    button.setText(QStringLiteral("Filter by the values of the selected column"));
    QStyleOptionButton option;
    button.initStyleOption(&option);
    QVERIFY(option.features & QStyleOptionButton::Flat);
    QVERIFY(!(option.features & QStyleOptionButton::HasMenu));

    button.setHasMenu(true);
    button.initStyleOption(&option);
    QVERIFY(option.features & QStyleOptionButton::HasMenu);

    // A real menu makes room for its arrow.
    const int plain = button.sizeHint().width();
    // The button doesn't take ownership of the menu; being declared later, the menu is destroyed
    // first.
    QMenu menu;
    button.setMenu(&menu);
    QCOMPARE(button.sizeHint().width() - plain,
             button.style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, &button));
}

QTEST_MAIN(tst_GridButtons)
#include "tst_gridbuttons.moc"
