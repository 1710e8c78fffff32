#include "kavrin/grid/editors/GridEditorButton.h"
#include "kavrin/grid/editors/GridToolButton.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QStyleOptionButton>
#include <QtTest/QtTest>

using namespace Kavrin;

namespace {

const QRgb Ground = qRgb(255, 0, 255);

// How many pixels the button painted over a ground it never uses.
int paintedPixels(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Ground);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) != Ground ? 1 : 0;
    return count;
}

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
    void toolButtonNeverTakesFocus_data();
    void toolButtonNeverTakesFocus();
    void toolButtonMenuArrow();
};

void tst_GridButtons::initTestCase()
{
    QApplication::setStyle(QStringLiteral("Fusion"));
}

void tst_GridButtons::cleanup()
{
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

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
    button->setGeometry(10, 10, 60, 24);
    window.resize(100, 50);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (hovered) {
        QTest::mouseMove(button, QPoint(30, 12));
        QTRY_VERIFY(button->underMouse());
    } else {
        QTest::mouseMove(&window, QPoint(90, 45));
        QTRY_VERIFY(!button->underMouse());
    }

    // Without text only the texture can paint; it covers the button.
    const int painted = paintedPixels(*button);
    if (textured)
        QVERIFY2(painted > 60 * 24 / 2, qPrintable(QString::number(painted)));
    else
        QCOMPARE(painted, 0);

    // Leaves the pointer off the next row's button.
    QTest::mouseMove(&window, QPoint(90, 45));
    QTRY_VERIFY(!button->underMouse());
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
    QApplication::setActiveWindow(&window);
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());

    QSignalSpy clicked(button, &QAbstractButton::clicked);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QVERIFY(edit->hasFocus());
    QTest::keyClick(edit, Qt::Key_Tab);
    QVERIFY(!button->hasFocus());
}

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
    QMenu menu;
    button.setMenu(&menu);
    QCOMPARE(button.sizeHint().width() - plain,
             button.style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, &button));
}

QTEST_MAIN(tst_GridButtons)
#include "tst_gridbuttons.moc"
