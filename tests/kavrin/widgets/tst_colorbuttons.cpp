/*
 * Tests colour buttons, their picker variant and the text link widgets by driving them through
 * public calls and reading back signals, size hints and painted pixels. Most tests come in pairs:
 * a _data() slot fills a table, and the slot of the same name runs once per row, fetching columns
 * by name. The painting tests render a widget into an image with paint() and compare exact
 * colours, so they depend on the style that initTestCase() installs first. After every row
 * cleanup() insists that no top-level widget is left, so each test must destroy what it creates
 * before it returns.
 */
#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/StyleHelper.h"
#include "kavrin/widgets/ColorButton.h"
#include "kavrin/widgets/ColorPickerButton.h"
#include "kavrin/widgets/TextLinkButton.h"
#include "kavrin/widgets/TextLinkComboBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QColorDialog>
#include <QLinearGradient>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTimer>
#include <QtTest/QtTest>

#include <algorithm>

using namespace Kavrin;

class tst_ColorButtons : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this slot once before the tests and cleanup() after each row, going by their
    // names; renaming either one stops the call.
    void initTestCase();
    void cleanup();
    void colorSignals_data();
    void colorSignals();
    void pickerText_data();
    void pickerText();
    void pickerSizeHint();
    void pickerLabelKeepsClear_data();
    void pickerLabelKeepsClear();
    void selectColor_data();
    void selectColor();
    void textContrast_data();
    void textContrast();
    void valueShowsAroundTheLabel_data();
    void valueShowsAroundTheLabel();
    void frameStandsOut_data();
    void frameStandsOut();
    void linkText_data();
    void linkText();
    void linkPopupWidth_data();
    void linkPopupWidth();
};

namespace {

QImage paint(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32);
    // A pixel the widget leaves unpainted keeps the magenta, which linkText() leaves out of its
    // count of stray ink.
    image.fill(Qt::magenta);
    widget.render(&image);
    return image;
}

// Matches exactly, apart from the alpha byte, which the mask drops. An antialiased edge pixel is a
// blend and does not count, so callers need glyphs thick enough to have solid pixels.
int countPixels(const QImage &image, QRgb rgb)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xffffff) == (rgb & 0xffffff);
    }
    return count;
}

} // namespace

void tst_ColorButtons::initTestCase()
{
    // QApplication takes ownership of the style, so nothing here deletes it.
    QApplication::setStyle(new CommonStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
}

void tst_ColorButtons::cleanup()
{
    // A popup or dialog that outlives its test shows up here too, not just the widget under test.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_ColorButtons::colorSignals_data()
{
    QTest::addColumn<bool>("viaBrush");
    QTest::addColumn<QBrush>("value");
    QTest::addColumn<QColor>("color");
    // The values in each row below are streamed in the order of these columns, and QFETCH needs
    // the same types.
    QTest::addColumn<int>("emitted");

    // The colour a new ColorButton starts with, as colorSignals() checks first; setting it again
    // is therefore no change.
    const QColor start(Qt::darkGray);
    QTest::addRow("new colour") << false << QBrush(Qt::red) << QColor(Qt::red) << 1;
    QTest::addRow("same colour") << false << QBrush(start) << start << 0;
    // A brush changes the colour but emits nothing, even when the colour is new. Only setColor()
    // is expected to signal.
    QTest::addRow("brush of a new colour") << true << QBrush(Qt::blue) << QColor(Qt::blue) << 0;
    QTest::addRow("pattern brush") << true << QBrush(Qt::green, Qt::Dense4Pattern) << QColor(Qt::green) << 0;
}

void tst_ColorButtons::colorSignals()
{
    QFETCH(bool, viaBrush);
    QFETCH(QBrush, value);
    QFETCH(QColor, color);
    QFETCH(int, emitted);

    ColorButton button;
    QCOMPARE(button.color(), QColor(Qt::darkGray));
    QCOMPARE(button.sizeHint(), QSize(40, 40));
    QSignalSpy changed(&button, &ColorButton::colorChanged);
    if (viaBrush)
        button.setBrush(value);
    else
        button.setColor(value.color());
    QCOMPARE(button.color(), color);
    QCOMPARE(changed.count(), emitted);
    // The spy's list is empty when no signal is expected, so reading its first entry then would be
    // out of range.
    if (emitted)
        QCOMPARE(changed.at(0).at(0).value<QColor>(), color);
    if (viaBrush)
        QCOMPARE(button.brush(), value);
}

void tst_ColorButtons::pickerText_data()
{
    QTest::addColumn<QBrush>("brush");
    QTest::addColumn<QString>("text");

    QLinearGradient linear(0, 0, 10, 0);
    linear.setColorAt(0, Qt::red);
    linear.setColorAt(1, Qt::blue);
    QPixmap texture(4, 4);
    texture.fill(Qt::yellow);

    QTest::addRow("solid red") << QBrush(QColor(255, 0, 0)) << "#ff0000";
    QTest::addRow("pattern") << QBrush(QColor(0x12, 0x34, 0x56), Qt::DiagCrossPattern) << "#123456";
    // A brush without a style still carries QBrush's default colour, black, and the text names
    // that.
    QTest::addRow("no brush") << QBrush(Qt::NoBrush) << "#000000";
    QTest::addRow("linear gradient") << QBrush(linear) << "[Gradient]";
    QTest::addRow("radial gradient") << QBrush(QRadialGradient(5, 5, 5)) << "[Gradient]";
    QTest::addRow("conical gradient") << QBrush(QConicalGradient(5, 5, 90)) << "[Gradient]";
    QTest::addRow("texture") << QBrush(texture) << "[Texture]";
}

void tst_ColorButtons::pickerText()
{
    QFETCH(QBrush, brush);
    QFETCH(QString, text);

    ColorPickerButton picker;
    // Text set beforehand shows that setBrush() replaces it, even for a brush without a colour of
    // its own.
    picker.setText(QStringLiteral("before"));
    QSignalSpy changed(&picker, &ColorButton::colorChanged);
    picker.setBrush(brush);
    QCOMPARE(picker.text(), text);
    QCOMPARE(picker.brush(), brush);
    QCOMPARE(changed.count(), 0);

    // A colour set alone leaves the text as it is.
    picker.setColor(QColor(1, 2, 3));
    // The colour (1, 2, 3) differs from that of each row's brush, so exactly one signal is due.
    // The text still describes the brush, for example "#ff0000" after the solid red row.
    QCOMPARE(picker.text(), text);
    QCOMPARE(changed.count(), 1);
}

// The hint has a floor: an empty text and four letters ask for the same size, while twelve letters
// need more. A hint that simply followed the text would fail the first comparison.
void tst_ColorButtons::pickerSizeHint()
{
    ColorPickerButton picker;
    QCOMPARE(picker.minimumWidth(), 50);
    QVERIFY(picker.text().isEmpty());
    const QSize empty = picker.sizeHint();
    picker.setText(QStringLiteral("XXXX"));
    QCOMPARE(picker.sizeHint(), empty);
    picker.setText(QStringLiteral("XXXXXXXXXXXX"));
    QVERIFY(picker.sizeHint().width() > empty.width());
}

// An empty label means that the test keeps the text setBrush() wrote, such as "#1e90ff" for the
// first row. The text column is the pen colour that the pixel scan looks for.
void tst_ColorButtons::pickerLabelKeepsClear_data()
{
    QTest::addColumn<QBrush>("brush");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QColor>("text");

    QTest::addRow("light colour") << QBrush(QColor(0x1e, 0x90, 0xff)) << QString() << QColor(Qt::black);
    QTest::addRow("dark colour") << QBrush(QColor(0x20, 0x20, 0x60)) << QString() << QColor(Qt::white);
    QTest::addRow("long label") << QBrush(QColor(0xc0, 0xc0, 0xc0)) << QStringLiteral("[Gradient] [Texture]")
                                << QColor(Qt::black);
}

void tst_ColorButtons::pickerLabelKeepsClear()
{
    QFETCH(QBrush, brush);
    QFETCH(QString, label);
    QFETCH(QColor, text);

    // At the size it asks for, the colour's name keeps clear of the frame:
    // a label touching it reads as cut.
    ColorPickerButton picker;
    picker.setBrush(brush);
    // This must come after setBrush(), which would overwrite the label with its own text.
    if (!label.isEmpty())
        picker.setText(label);
    picker.resize(picker.sizeHint());
    const QImage image = paint(picker);
    // The two bounds start crossed, so a label that was never found leaves last at -1 and fails
    // the check after the loop. The outermost rows and columns are skipped, which keeps a frame
    // pixel of the text's colour from passing for the label.
    int first = image.width();
    int last = -1;
    for (int y = 1; y < image.height() - 1; ++y)
        for (int x = 1; x < image.width() - 1; ++x)
            if ((image.pixel(x, y) & 0xffffff) == (text.rgb() & 0xffffff)) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    QVERIFY(last >= 0);
    QVERIFY2(first >= 4, qPrintable(QStringLiteral("label from x = %1").arg(first)));
    // Both checks leave four clear columns on their side: in an image 80 wide the label may cover
    // x = 4 to 75.
    QVERIFY2(last <= image.width() - 5,
             qPrintable(QStringLiteral("label up to x = %1 of %2").arg(last).arg(image.width())));
}

// The row "same colour" accepts the dialog with the colour the picker already has, and "cancelled"
// picks a new colour but rejects it. Neither may change the picker or emit a signal.
void tst_ColorButtons::selectColor_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QColor>("chosen");
    QTest::addColumn<bool>("changes");

    QTest::addRow("new colour") << int(QDialog::Accepted) << QColor(0x20, 0x80, 0xc0) << true;
    QTest::addRow("same colour") << int(QDialog::Accepted) << QColor(Qt::darkGray) << false;
    QTest::addRow("cancelled") << int(QDialog::Rejected) << QColor(0x20, 0x80, 0xc0) << false;
}

void tst_ColorButtons::selectColor()
{
    QFETCH(int, answer);
    QFETCH(QColor, chosen);
    QFETCH(bool, changes);

    ColorPickerButton picker;
    picker.resize(80, 30);
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    QSignalSpy changed(&picker, &ColorButton::colorChanged);
    QSignalSpy selected(&picker, &ColorPickerButton::colorSelected);

    // The dialog runs modally inside the click; a timer answers it.
    QColor initial;
    bool answered = false;
    QTimer timer;
    timer.setInterval(10);
    // mouseClick() does not return until the dialog closes, so this handler runs in the dialog's
    // own event loop. The locals it captures by reference stay alive, because the test function is
    // still waiting in the click.
    connect(&timer, &QTimer::timeout, this, [&] {
        auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
        // The timer may fire before the dialog is up; it then simply tries again 10 ms later.
        if (!dialog)
            return;
        // Stopped before the dialog is answered, so that no further tick can answer it a second
        // time.
        timer.stop();
        // Read before the colour is replaced, since it shows that the dialog opened on the
        // picker's current colour.
        initial = dialog->currentColor();
        dialog->setCurrentColor(chosen);
        if (answer == QDialog::Accepted)
            dialog->accept();
        else
            dialog->reject();
        answered = true;
    });
    timer.start();
    QTest::mouseClick(&picker, Qt::LeftButton);
    // Without this check the cancelled row would pass even if the click had opened no dialog.
    QVERIFY(answered);
    QCOMPARE(initial, QColor(Qt::darkGray));

    QCOMPARE(picker.color(), changes ? chosen : QColor(Qt::darkGray));
    QCOMPARE(changed.count(), changes ? 1 : 0);
    QCOMPARE(selected.count(), changes ? 1 : 0);
    if (changes)
        QCOMPARE(selected.at(0).at(0).value<QColor>(), chosen);
}

// Each row pairs a swatch with the one pen colour, black or white, that the label must have on it.
void tst_ColorButtons::textContrast_data()
{
    QTest::addColumn<QBrush>("swatch");
    QTest::addColumn<QColor>("text");

    // Gradients and textures hold no colour of their own: the text follows
    // what they paint.
    QLinearGradient pale(0, 0, 120, 0);
    pale.setColorAt(0, QColor(0xff, 0xf0, 0xd0));
    pale.setColorAt(1, QColor(0xd0, 0xf0, 0xff));
    QPixmap checker(8, 8);
    checker.fill(QColor(0xd0, 0xe8, 0xff));
    // The painter is a temporary that ends with this statement, so the pixmap is no longer being
    // painted on when the brush takes it.
    QPainter(&checker).fillRect(0, 0, 4, 4, QColor(0xa0, 0xc0, 0xe0));
    QPixmap darkTexture(8, 8);
    darkTexture.fill(QColor(0x30, 0x10, 0x40));

    QTest::addRow("dark swatch") << QBrush(QColor(0x20, 0x20, 0x40)) << QColor(Qt::white);
    QTest::addRow("light swatch") << QBrush(QColor(0xf0, 0xe0, 0xa0)) << QColor(Qt::black);
    QTest::addRow("pale gradient") << QBrush(pale) << QColor(Qt::black);
    QTest::addRow("light texture") << QBrush(checker) << QColor(Qt::black);
    QTest::addRow("dark texture") << QBrush(darkTexture) << QColor(Qt::white);
    // Mid-light colours read better with black text, which the lightness
    // test gave white (3.2:1 on #1e90ff, 4.0:1 on red).
    QTest::addRow("dodger blue") << QBrush(QColor(0x1e, 0x90, 0xff)) << QColor(Qt::black);
    QTest::addRow("red") << QBrush(QColor(Qt::red)) << QColor(Qt::black);
    // A gradient is judged by what lies under the text: its orange end.
    QLinearGradient toOrange(0, 0, 120, 0);
    // Both gradients span 120 units, the width textContrast() gives the button. This one is dark
    // blue up to 12 and pure orange from 18 on, so a pen chosen by the first stop would be white,
    // and one chosen by the colour under the label is black.
    toOrange.setColorAt(0, QColor(0x20, 0x20, 0x80));
    toOrange.setColorAt(0.1, QColor(0x20, 0x20, 0x80));
    toOrange.setColorAt(0.15, QColor(0xff, 0xa5, 0x00));
    toOrange.setColorAt(1, QColor(0xff, 0xa5, 0x00));
    QTest::addRow("orange under the text") << QBrush(toOrange) << QColor(Qt::black);
}

// The expected pen must show in more than 20 pixels and its opposite in none. Anything drawn
// around the letters may therefore be a shade, but never pure black on white text or pure white on
// black.
void tst_ColorButtons::textContrast()
{
    QFETCH(QBrush, swatch);
    QFETCH(QColor, text);

    ColorButton button;
    button.setBrush(swatch);
    QFont font = button.font();
    // Big bold letters have strokes several pixels wide, which gives countPixels() solid pixels of
    // the exact pen colour.
    font.setPixelSize(20);
    font.setBold(true);
    button.setFont(font);
    button.resize(120, 40);
    button.setText(QStringLiteral("MMMM"));
    const QImage image = paint(button);
    // Inside the frame, which a texture's missing colour makes black.
    const QImage inside = image.copy(image.rect().adjusted(2, 2, -2, -2));

    const QColor other = text == QColor(Qt::white) ? QColor(Qt::black) : QColor(Qt::white);
    QVERIFY(countPixels(inside, text.rgb()) > 20);
    QCOMPARE(countPixels(inside, other.rgb()), 0);
    // The label keeps clear of the frame's sides.
    for (int y = 2; y < image.height() - 2; ++y)
        for (int x : { 2, 3, image.width() - 4, image.width() - 3 })
            QVERIFY(image.pixel(x, y) != text.rgb());
    if (swatch.style() == Qt::SolidPattern) {
        // The swatch fills the button up to a frame in a darker shade (one
        // that leans further where the swatch is about the window's colour:
        // frameStandsOut).
        QCOMPARE(image.pixel(3, 3), swatch.color().rgb());
        if (StyleHelper::contrastRatio(swatch.color(), button.palette().color(QPalette::Window)) >= 3.0)
            QCOMPARE(image.pixel(0, 0), swatch.color().darker(150).rgb());
    }
}

void tst_ColorButtons::valueShowsAroundTheLabel_data()
{
    QTest::addColumn<QBrush>("swatch");

    // A plate under the label hid the gradient or texture the button stands
    // for: the checks under it stood at 1.1:1.
    QPixmap checker(8, 8);
    checker.fill(QColor(0xd0, 0xe8, 0xff));
    {
        QPainter p(&checker);
        p.fillRect(0, 0, 4, 4, QColor(0x60, 0x90, 0xc0));
        p.fillRect(4, 4, 4, 4, QColor(0x60, 0x90, 0xc0));
    }
    QLinearGradient gradient(0, 0, 120, 0);
    gradient.setColorAt(0, QColor(0xff, 0x80, 0x00));
    gradient.setColorAt(1, QColor(0x40, 0x00, 0xc0));
    QTest::addRow("checker texture") << QBrush(checker);
    QTest::addRow("gradient") << QBrush(gradient);
    QTest::addRow("hatch pattern") << QBrush(QColor(0x20, 0x40, 0x80), Qt::DiagCrossPattern);
}

// Paints the same swatch twice at the same size, with and without a label. Pixels that agree show
// the value itself, and pixels that differ belong to the label.
void tst_ColorButtons::valueShowsAroundTheLabel()
{
    QFETCH(QBrush, swatch);

    ColorPickerButton picker;
    picker.setBrush(swatch);
    picker.resize(picker.sizeHint());
    const QImage image = paint(picker);
    ColorPickerButton bare;
    bare.setBrush(swatch);
    // Cleared after setBrush(), which has just written a text of its own.
    bare.setText(QString());
    bare.resize(picker.size());
    const QImage value = paint(bare);

    // Inside the frame, a good share of the swatch shows untouched, in the
    // middle third (where the label sits) too: the plate left it only at the
    // ends.
    const QRect inside = image.rect().adjusted(1, 1, -1, -1);
    const QRect middle(inside.left() + inside.width() / 3, inside.top(), inside.width() / 3, inside.height());
    // The middle third is checked apart from the whole, because bare ends could make up for a
    // covered centre.
    for (const QRect &area : {inside, middle}) {
        int same = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                same += image.pixel(x, y) == value.pixel(x, y);
        // More than a third of the area must be untouched: of 1560 pixels, at least 521.
        QVERIFY2(same * 3 > area.width() * area.height(),
                 qPrintable(QStringLiteral("%1 of %2 pixels show the value").arg(same).arg(area.width() * area.height())));
    }
    // The label is still there, in a pen that stands out from its rim.
    int pen = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            const int sum = qRed(p) + qGreen(p) + qBlue(p);
            // The three channels sum to 765 at most, so a pixel counts as pen within 60 of pure
            // black or pure white. It must also differ from the bare picture, or dark and light
            // parts of the swatch would count as label.
            pen += image.pixel(x, y) != value.pixel(x, y) && (sum < 60 || sum > 705);
        }
    }
    QVERIFY2(pen > 20, qPrintable(QString::number(pen)));
}

void tst_ColorButtons::frameStandsOut_data()
{
    QTest::addColumn<QColor>("swatch");
    QTest::addColumn<QColor>("ground");

    // A swatch of about the ground's colour is told from it by its frame
    // alone; a darker shade of the swatch was 1.1-2.7:1.
    QTest::addRow("white on a light panel") << QColor(Qt::white) << QColor(0xef, 0xef, 0xef);
    QTest::addRow("pale yellow on a light panel") << QColor(0xf8, 0xe8, 0x90) << QColor(0xef, 0xef, 0xef);
    QTest::addRow("navy on a dark panel") << QColor(0x20, 0x30, 0x60) << QColor(0x2b, 0x2b, 0x2b);
    QTest::addRow("dark red on a dark panel") << QColor(0x60, 0x10, 0x10) << QColor(0x2b, 0x2b, 0x2b);
    // The one row whose swatch stands out by itself, and so the one that reaches the check for the
    // darker shade. darker(150) divides the brightness by 1.5: navy's strongest channel, 96,
    // becomes 64 in the frame.
    QTest::addRow("navy on a light panel") << QColor(0x20, 0x30, 0x60) << QColor(0xef, 0xef, 0xef);
}

void tst_ColorButtons::frameStandsOut()
{
    QFETCH(QColor, swatch);
    QFETCH(QColor, ground);

    QWidget panel;
    QPalette palette = panel.palette();
    palette.setColor(QPalette::Window, ground);
    // Set on the panel, the ground colour reaches the button through palette inheritance, so the
    // button can know what it stands on.
    panel.setPalette(palette);
    panel.setAutoFillBackground(true);
    panel.resize(80, 60);
    // The panel owns the button and deletes it at the end of the test.
    auto *button = new ColorButton(swatch, &panel);
    button->setGeometry(10, 10, 40, 40);
    const QImage image = paint(panel);
    // The button covers x and y from 10 to 49. This point is halfway down its left edge, on the
    // frame; (5, 5) is bare panel and (30, 30) the middle of the swatch.
    const QColor frame = image.pixelColor(10, 30);
    QCOMPARE(image.pixelColor(5, 5), ground);
    // Either the frame or the swatch has to reach 3:1 against the panel; one of them is enough to
    // make the button visible.
    QVERIFY2(StyleHelper::contrastRatio(frame, ground) >= 3.0
                 || StyleHelper::contrastRatio(swatch, ground) >= 3.0,
             qPrintable(QStringLiteral("frame %1 on %2: %3:1")
                            .arg(frame.name(), ground.name())
                            .arg(StyleHelper::contrastRatio(frame, ground), 0, 'f', 2)));
    // A swatch that stands out by itself keeps the darker shade of its colour.
    if (StyleHelper::contrastRatio(swatch, ground) >= 3.0)
        QCOMPARE(frame.rgb(), swatch.darker(150).rgb());
    QCOMPARE(image.pixelColor(30, 30), swatch);
}

// The decoration depends on widget and mode: the button puts brackets around plain text, the combo
// box puts quotes around a link. Only the plain button is bold.
void tst_ColorButtons::linkText_data()
{
    QTest::addColumn<bool>("combo");
    QTest::addColumn<bool>("hyperlink");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("bold");

    QTest::addRow("button, link") << false << true << "Reset filter" << false;
    QTest::addRow("button, plain") << false << false << "[Reset filter]" << true;
    QTest::addRow("combo, link") << true << true << "'Reset filter'" << false;
    QTest::addRow("combo, plain") << true << false << "Reset filter" << false;
}

void tst_ColorButtons::linkText()
{
    QFETCH(bool, combo);
    QFETCH(bool, hyperlink);
    QFETCH(QString, shown);
    QFETCH(bool, bold);

    std::unique_ptr<QWidget> widget;
    if (combo) {
        auto *box = new TextLinkComboBox;
        // The first item added becomes the current one, so the combo box shows the same words as
        // the button.
        box->addItems({QStringLiteral("Reset filter"), QStringLiteral("Other")});
        box->setHyperlink(hyperlink);
        QCOMPARE(box->isHyperlink(), hyperlink);
        box->setTextColor(QColor(0x11, 0x66, 0xcc));
        widget.reset(box);
    } else {
        auto *button = new TextLinkButton;
        button->setText(QStringLiteral("Reset filter"));
        button->setHyperlink(hyperlink);
        QCOMPARE(button->isHyperlink(), hyperlink);
        button->setTextColor(QColor(0x11, 0x66, 0xcc));
        widget.reset(button);
    }
    QCOMPARE(widget->cursor().shape(), hyperlink ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // The disabled group is read because a colour set on the active group alone would leave it
    // unchanged.
    QCOMPARE(widget->palette().color(QPalette::Disabled, QPalette::ButtonText), QColor(0x11, 0x66, 0xcc));
    // Large enough that the stems of any face cover whole pixels in the ink
    // itself; at a UI size a thin face draws only blends of it.
    QFont large = widget->font();
    large.setPixelSize(32);
    widget->setFont(large);

    // Rebuilds the font the widget is expected to draw with, since underline and weight both
    // affect the measured size.
    QFont font = widget->font();
    font.setUnderline(hyperlink);
    if (bold)
        font.setWeight(QFont::Bold);
    const QSize text = QFontMetrics(font).boundingRect(shown).size();
    // The hint is the bounding box of the decorated text plus 4 pixels of width: a text of 150 by
    // 30 asks for 154 by 30.
    QCOMPARE(widget->sizeHint(), text + QSize(4, 0));

    // Only the text is drawn, in the chosen colour, with no frame or arrow.
    widget->resize(widget->sizeHint() + QSize(20, 10));
    // The widget is now larger than its hint, which leaves room at the sides where a frame or an
    // arrow would show.
    const QImage image = paint(*widget);
    int ink = 0;
    int other = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y) & 0xffffff;
            if (pixel == 0x1166cc)
                ++ink;
            else if (pixel != (QColor(Qt::magenta).rgb() & 0xffffff) && qGray(pixel) < 0x80
                     && qAbs(qRed(pixel) - qBlue(pixel)) < 20)
                ++other;
        }
    }
    QVERIFY(ink > 10);
    QCOMPARE(other, 0);
}

void tst_ColorButtons::linkPopupWidth_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("capped");

    QTest::addRow("short items") << "Ascending" << false;
    QTest::addRow("long items") << QString(60, QLatin1Char('W')) << true;
}

void tst_ColorButtons::linkPopupWidth()
{
    QFETCH(QString, item);
    QFETCH(bool, capped);

    TextLinkComboBox box;
    box.addItems({item, QStringLiteral("Descending")});
    box.setHyperlink(true);
    box.resize(box.sizeHint());
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // Calls the base class by name to get the width a normal combo box would ask for, not the
    // text-only hint that linkText() checks.
    const int natural = box.QComboBox::sizeHint().width();
    // Confirms that the row fits the font in use: sixty letters W must really pass 250 pixels, and
    // "Ascending" must not.
    QCOMPARE(natural > 250, capped);

    box.showPopup();
    // The view sits in a popup window of its own, so its window() is the popup and not the box.
    QWidget *popup = box.view()->window();
    QVERIFY(popup != &box);
    QTRY_VERIFY(popup->isVisible());
    // The minimum is the natural width, limited to 250: an item list needing 180 pixels gives 180,
    // one needing 900 gives 250.
    QCOMPARE(popup->minimumWidth(), capped ? 250 : natural);
    QVERIFY(popup->width() >= std::min(natural, 250));
    box.hidePopup();
}

QTEST_MAIN(tst_ColorButtons)
#include "tst_colorbuttons.moc"
