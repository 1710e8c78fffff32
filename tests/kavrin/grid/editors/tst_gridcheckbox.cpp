/*
 * Clicks, measures and renders the in-cell check box and radio button widget, and checks the
 * results against sizes taken from the style in force. Each data function supplies rows, and the
 * test of the same name builds new widgets for every row. ProbeBox gives access to the indicator's
 * size, while paintedRect reduces a rendering to the rectangle that was covered, so measured and
 * painted sizes can be compared. The style is fixed once for the whole run, and after each row
 * cleanup checks that no window is left.
 */
#include "kavrin/grid/editors/GridCheckBox.h"
#include "kavrin/grid/editors/GridRowCheckBox.h"
#include "kavrin/grid/editors/GridRowRadioButton.h"
#include "kavrin/grid/views/GridBase.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QStyleOptionButton>
#include <QtTest/QtTest>

using namespace Kavrin;

namespace {

class ProbeBox : public GridCheckBox
{
public:
    explicit ProbeBox(GridBase *grid = nullptr, QWidget *parent = nullptr)
        : GridCheckBox(grid, parent)
    {
    }

    // Fills a new option on each call and keeps nothing, so a size taken before a style change can
    // be compared with one taken after it.
    QSize checkSize() const
    {
        QStyleOptionButton option;
        initStyleOption(&option);
        return checkSizeHint(option);
    }
};

// Records the keys that reach the cell below the check box.
class Cell : public QWidget
{
public:
    QList<int> keys;

protected:
    // The base handler is not called, so the event stays accepted and travels no further up.
    void keyPressEvent(QKeyEvent *event) override { keys.append(event->key()); }
};

// The box around every pixel the widget painted over a white ground.
QRect paintedRect(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    // DrawChildren alone leaves out the window background. With it, the whole widget would count
    // as painted and the rectangle would say nothing about the indicator.
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // Uniting a null rectangle with a pixel gives that pixel, so a blank rendering returns an
    // empty rectangle.
    QRect painted;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                painted |= QRect(x, y, 1, 1);
    return painted;
}

} // namespace

class tst_GridCheckBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void hit_data();
    void hit();
    void emptyTextIsTheCheckSize_data();
    void emptyTextIsTheCheckSize();
    void lowCell_data();
    void lowCell();
    void keyReachesTheCell();
    void measuredByTheGridsProxy_data();
    void measuredByTheGridsProxy();
};

void tst_GridCheckBox::initTestCase()
{
    // Indicator sizes differ between platform styles, and the tests compare them with fixed
    // numbers such as 9 and 31 pixels.
    QApplication::setStyle(QStringLiteral("Fusion"));
}

void tst_GridCheckBox::cleanup()
{
    // Hidden windows are listed too, so a box that was never shown still fails here if it is not
    // destroyed.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_GridCheckBox::hit_data()
{
    QTest::addColumn<int>("appearance");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("hitAnywhere");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("toggles");

    // A 120 by 24 cell.
    const int check = GridCheckBox::CheckBoxAppearance;
    const int radio = GridCheckBox::RadioButtonAppearance;
    const int centred = Qt::AlignCenter;
    const int left = Qt::AlignLeft | Qt::AlignVCenter;
    // The end points lie 4 pixels inside the cell: x is 4 on the left, and 115 on the right where
    // the last column is 119. A left-aligned indicator covers x = 4, a centred one does not.
    const QPoint middle(60, 12);
    const QPoint leftEnd(4, 12);
    const QPoint rightEnd(115, 12);
    QTest::addRow("centred, on the indicator") << check << centred << false << middle << true;
    QTest::addRow("centred, beside it") << check << centred << false << leftEnd << false;
    QTest::addRow("centred, beside it on the right") << check << centred << false << rightEnd << false;
    QTest::addRow("centred, anywhere") << check << centred << true << leftEnd << true;
    QTest::addRow("left, on the indicator") << check << left << false << leftEnd << true;
    QTest::addRow("left, in the middle") << check << left << false << middle << false;
    QTest::addRow("radio, centred, on it") << radio << centred << false << middle << true;
    QTest::addRow("radio, centred, beside it") << radio << centred << false << leftEnd << false;
}

void tst_GridCheckBox::hit()
{
    QFETCH(int, appearance);
    QFETCH(int, alignment);
    QFETCH(bool, hitAnywhere);
    QFETCH(QPoint, point);
    QFETCH(bool, toggles);

    GridCheckBox box(nullptr, nullptr);
    box.setAppearance(GridCheckBox::Appearance(appearance));
    box.setAlignment(Qt::Alignment(alignment));
    box.setHitAnywhereEnabled(hitAnywhere);
    box.resize(120, 24);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // The box starts unchecked, so after one click its state equals the expected toggles value.
    QSignalSpy toggled(&box, &QAbstractButton::toggled);

    QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, point);
    QCOMPARE(box.isChecked(), toggles);
    QCOMPARE(toggled.count(), toggles ? 1 : 0);
}

void tst_GridCheckBox::emptyTextIsTheCheckSize_data()
{
    QTest::addColumn<int>("appearance");
    QTest::addRow("check box") << int(GridCheckBox::CheckBoxAppearance);
    QTest::addRow("radio button") << int(GridCheckBox::RadioButtonAppearance);
}

void tst_GridCheckBox::emptyTextIsTheCheckSize()
{
    QFETCH(int, appearance);

    ProbeBox box;
    box.setAppearance(GridCheckBox::Appearance(appearance));
    QCOMPARE(box.sizeHint(), box.checkSize());
    // Two empty sizes would also compare equal, so the size has to be a real one.
    QVERIFY(!box.checkSize().isEmpty());

    box.setText(QStringLiteral("Paid"));
    // The width must exceed indicator plus text, which proves that there is a gap between them.
    QVERIFY(box.sizeHint().width() > box.checkSize().width() + box.fontMetrics().horizontalAdvance(box.text()));
}

void tst_GridCheckBox::lowCell_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("scaled");

    QTest::addRow("a cell taller than the indicator") << 40 << false;
    QTest::addRow("a cell of 9 pixels") << 9 << true;
    QTest::addRow("a cell of 6 pixels") << 6 << true;
}

void tst_GridCheckBox::lowCell()
{
    QFETCH(int, height);
    QFETCH(bool, scaled);

    ProbeBox box;
    box.setAlignment(Qt::AlignCenter);
    box.setChecked(true);
    box.resize(80, height);
    const QSize check = box.checkSize();
    // Makes sure that the rows of 9 and 6 pixels really are lower than the indicator; otherwise
    // they would not test scaling.
    QVERIFY(check.height() > 9);

    const QRect painted = paintedRect(box);
    QVERIFY(!painted.isEmpty());
    if (scaled) {
        // The width is held to the cell's height although the cell is 80 wide. An indicator
        // cropped to 6 high but still 10 wide would fail.
        QVERIFY2(painted.height() <= height && painted.width() <= height, qPrintable(QString::number(painted.width())));
    } else {
        // The whole indicator, unscaled, centred.
        QVERIFY(painted.width() <= check.width());
        QVERIFY(painted.height() <= check.height());
        QVERIFY(painted.width() > check.width() / 2);
        // In a cell 80 wide the middle is 40, so a centre from 38 to 42 passes.
        QVERIFY(std::abs(painted.center().x() - box.width() / 2) <= 2);
    }
}

void tst_GridCheckBox::keyReachesTheCell()
{
    Cell cell;
    auto *box = new GridCheckBox(nullptr, &cell);
    box->resize(40, 20);
    // Space does both things: it toggles the box and still arrives at the parent cell. Down,
    // below, arrives without changing the check.
    QTest::keyClick(box, Qt::Key_Space);
    QVERIFY(box->isChecked());
    QCOMPARE(cell.keys, QList<int>{Qt::Key_Space});

    QTest::keyClick(box, Qt::Key_Down);
    QVERIFY(box->isChecked());
    QCOMPARE(cell.keys, (QList<int>{Qt::Key_Space, Qt::Key_Down}));
}

void tst_GridCheckBox::measuredByTheGridsProxy_data()
{
    QTest::addColumn<int>("appearance");
    QTest::addColumn<QString>("styleSheet");

    QTest::addRow("check box") << int(GridCheckBox::CheckBoxAppearance)
                               << QStringLiteral("QCheckBox::indicator { width: 31px; height: 31px; }");
    QTest::addRow("radio button") << int(GridCheckBox::RadioButtonAppearance)
                                  << QStringLiteral("QRadioButton::indicator { width: 31px; height: 31px; }");
}

void tst_GridCheckBox::measuredByTheGridsProxy()
{
    QFETCH(int, appearance);
    QFETCH(QString, styleSheet);

    // A style sheet aimed at the grid's hidden proxy reaches every check box
    // of the grid, and only those.
    GridBase grid;
    ProbeBox inGrid(&grid);
    ProbeBox alone;
    for (ProbeBox *box : {&inGrid, &alone})
        box->setAppearance(GridCheckBox::Appearance(appearance));
    QWidget *proxy = appearance == GridCheckBox::RadioButtonAppearance
                         ? static_cast<QWidget *>(grid.rowRadioButtonProxy())
                         : grid.rowCheckBoxProxy();
    const QSize before = inGrid.checkSize();
    // The indicator must start out smaller than the 31 pixels of the style sheet, or growth could
    // not be seen.
    QVERIFY(before.width() < 31);
    proxy->setStyleSheet(styleSheet);

    QVERIFY2(inGrid.checkSize().width() >= 32, qPrintable(QString::number(inGrid.checkSize().width())));
    // The box made without a grid keeps the old size, so the sheet has not spread beyond the
    // grid's own boxes.
    QCOMPARE(alone.checkSize(), before);
    // The box is given its new preferred size first, so that the larger indicator has room to be
    // painted unscaled.
    inGrid.resize(inGrid.sizeHint());
    QVERIFY(paintedRect(inGrid).width() > before.width());
}

QTEST_MAIN(tst_GridCheckBox)
#include "tst_gridcheckbox.moc"
