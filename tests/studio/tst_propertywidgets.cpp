/*
 * Drives the property panel's small editing widgets with simulated clicks, keys and drops, and
 * checks their texts, visibility, painting and signals. QtTest runs a test slot once for each row
 * its matching _data slot adds, and the test reads the columns back by name. The helpers build a
 * four-value box by kind, type into an edit as a user would, and turn the typed changed signals
 * into plain lists, so one test body can serve margins, paddings and corners. A signal spy is
 * attached after the initial values are set, so it counts only what the tested action emits.
 */
#include "StudioTestSupport.h"

#include "design/document/StyleDragData.h"
#include "kavrin/ribbon/RibbonSliderPane.h"
#include "kavrin/widgets/ColorButton.h"
#include "studio/ColorEditButton.h"
#include "studio/FontEditButton.h"
#include "studio/MarginsEditBox.h"
#include "studio/PaddingsEditBox.h"
#include "studio/RadiusCornersEditBox.h"
#include "studio/VHPercentEdit.h"
#include "studio/VHPercentFactorWidget.h"
#include "studio/VHPropCheckBox.h"
#include "studio/VHShortLineEdit.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

using Values = QList<double>;

namespace {

// Reads edits 0 to 3 in index order, so one list comparison catches both a wrong text and a text
// in the wrong field.
QStringList editTexts(const Value4EditBox &box)
{
    QStringList texts;
    for (int i = 0; i < 4; ++i)
        texts.append(box.edit(i)->text());
    return texts;
}

// The four values of the typed changed signal, in the order of the edits.
Values changedValues(const QVariant &value)
{
    // The exact type is compared first because value<T>() on a variant of an unrelated type yields
    // a default-constructed T, which would look like a real set of values.
    if (value.metaType() == QMetaType::fromType<StyleShapeMargins>()) {
        const auto m = value.value<StyleShapeMargins>();
        return {m.marginLeft(), m.marginTop(), m.marginRight(), m.marginBottom()};
    }
    if (value.metaType() == QMetaType::fromType<StyleShapePaddings>()) {
        const auto p = value.value<StyleShapePaddings>();
        return {p.paddingLeft(), p.paddingTop(), p.paddingRight(), p.paddingBottom()};
    }
    if (value.metaType() == QMetaType::fromType<StyleShapeCorners>()) {
        const auto c = value.value<StyleShapeCorners>();
        // Corners run row by row, top pair then bottom pair, not clockwise: index 2 is
        // bottom-left.
        return {c.radiusTopLeft(), c.radiusTopRight(), c.radiusBottomLeft(), c.radiusBottomRight()};
    }
    // An unknown type gives an empty list, which can't equal the four expected values, so the
    // caller's comparison fails.
    return {};
}

// Expects at least four values. Any kind other than "margins" or "paddings" yields a corners box.
// The values go in through the typed setter, so the mapping from each type's fields to the edits
// is tested too.
std::unique_ptr<Value4EditBox> makeBox(const QString &kind, const Values &values)
{
    if (kind == QLatin1String("margins")) {
        auto box = std::make_unique<MarginsEditBox>();
        box->setMargins(StyleShapeMargins(values[0], values[1], values[2], values[3]));
        return box;
    }
    if (kind == QLatin1String("paddings")) {
        auto box = std::make_unique<PaddingsEditBox>();
        box->setPaddings(StyleShapePaddings(values[0], values[1], values[2], values[3]));
        return box;
    }
    auto box = std::make_unique<RadiusCornersEditBox>();
    box->setCorners(StyleShapeCorners(values[0], values[1], values[2], values[3]));
    return box;
}

// Replaces the edit's text and commits it. The click has to come first, since the edits are
// read-only until clicked and would drop the keys. Selecting all makes the new text replace the
// old one instead of joining it, and Return ends the edit. The widget should be on screen before
// this is called.
void typeInto(QLineEdit *edit, const QString &text)
{
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// The caller must keep the returned object alive while drag events use it, as they hold only a
// plain pointer. A kind not listed here, such as "empty", gives data without any format.
std::unique_ptr<QMimeData> mimeData(const QString &kind)
{
    auto data = std::make_unique<QMimeData>();
    if (kind == QLatin1String("color")) {
        data->setColorData(QColor(Qt::red));
    } else if (kind == QLatin1String("text")) {
        // A colour's name as plain text carries no colour data, and the drop test expects it to be
        // refused.
        data->setText(QStringLiteral("red"));
    } else if (kind == QLatin1String("fill")) {
        // The fill and its name travel under two separate formats; the name is what the drop
        // signal is expected to report.
        data->setData(fillMimeType, QByteArrayLiteral("<fill/>"));
        data->setData(fillNameMimeType, QByteArrayLiteral("Accent"));
    } else if (kind == QLatin1String("image")) {
        QImage image(4, 3, QImage::Format_ARGB32);
        // A QImage built from a size starts with uninitialised pixels.
        image.fill(Qt::blue);
        data->setImageData(image);
    }
    return data;
}

} // namespace

class tst_PropertyWidgets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once, before the first test.
    void initTestCase() { StudioTest::installMessageHandler(); }
    // QtTest calls this after every test and every data row, including those that failed.
    void cleanup() { StudioTest::checkMessages(); }

    void setValues_data();
    void setValues();
    void typedSetters_data();
    void typedSetters();
    void uncheckEmitsZeros();
    void lineEditReadOnlyUntilClicked();
    void percentFactor_data();
    void percentFactor();
    void percentSliderButton();
    void linkButtonDrops_data();
    void linkButtonDrops();
    void colorButtonPaint();
};

// The box is checked when at least one value differs from zero. Whole numbers show without
// decimals, others with two: 12.5 becomes "12.50", and 1e-9 is not whole, so it shows "0.00"
// rather than "0".
void tst_PropertyWidgets::setValues_data()
{
    QTest::addColumn<Values>("values");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QStringList>("texts");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("all zero") << Values{0, 0, 0, 0} << false << QStringList{"0", "0", "0", "0"};
    // Only the last value is set, so a check that stopped at the first fields would miss it.
    QTest::newRow("one fraction") << Values{0, 0, 0, 0.5} << true << QStringList{"0", "0", "0", "0.50"};
    QTest::newRow("whole") << Values{2, 2, 2, 2} << true << QStringList{"2", "2", "2", "2"};
    QTest::newRow("mixed") << Values{12.5, -3, 0, 1e-9} << true << QStringList{"12.50", "-3", "0", "0.00"};
    // NaN compares unequal to zero, hence checked. Its expected text comes from Qt's own
    // formatting, not from a fixed spelling.
    QTest::newRow("nan counts as set") << Values{nan, 0, 0, 0} << true
                                       << QStringList{QString::number(nan, 'f', 2), "0", "0", "0"};
    // Negative zero equals zero, so the box stays unchecked and no minus sign may appear.
    QTest::newRow("negative zero") << Values{-0.0, 0, 0, 0} << false << QStringList{"0", "0", "0", "0"};
}

void tst_PropertyWidgets::setValues()
{
    QFETCH(Values, values);
    QFETCH(bool, checked);
    QFETCH(QStringList, texts);

    MarginsEditBox box;
    // Texts a previous shape left, so the first call has to write.
    box.setValues(7, 7, 7, 7);
    QSignalSpy spy(&box, &MarginsEditBox::changed);

    box.setValues(values[0], values[1], values[2], values[3]);
    QCOMPARE(box.enabledBox()->isChecked(), checked);
    QCOMPARE(editTexts(box), texts);
    for (int i = 0; i < 4; ++i) {
        // The box is never shown here, so isVisible() would be false in every row; isHidden()
        // reads the edit's own state.
        QCOMPARE(box.edit(i)->isHidden(), !checked);
        QVERIFY(box.edit(i)->isReadOnly());
        // A rewrite would move the cursor to the end and clear the modified flag.
        box.edit(i)->setCursorPosition(0);
        box.edit(i)->setModified(true);
    }

    // The same values again must leave the edits untouched. The NaN row is the telling one: NaN
    // differs from itself, so comparing numbers would see a change where the texts are equal.
    box.setValues(values[0], values[1], values[2], values[3]);
    QCOMPARE(editTexts(box), texts);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(box.edit(i)->cursorPosition(), 0);
        QVERIFY(box.edit(i)->isModified());
    }
    // Covers both calls: setting values from code emits nothing, even when the texts change.
    QCOMPARE(spy.count(), 0);
}

void tst_PropertyWidgets::typedSetters_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<QString>("firstToolTip");

    QTest::newRow("margins") << "margins" << "Margins" << "Left Margin";
    QTest::newRow("paddings") << "paddings" << "Paddings" << "Left Padding";
    QTest::newRow("corners") << "corners" << "Radius Corners" << "Top-Left Radius";
}

// Each typed box shows its fields in edit order and reports typed values in
// the same order.
void tst_PropertyWidgets::typedSetters()
{
    QFETCH(QString, kind);
    QFETCH(QString, boxText);
    QFETCH(QString, firstToolTip);

    std::unique_ptr<Value4EditBox> box = makeBox(kind, {1, 2, 3.25, 4});
    QCOMPARE(box->enabledBox()->text(), boxText);
    QCOMPARE(box->edit(0)->toolTip(), firstToolTip);
    QCOMPARE(editTexts(*box), (QStringList{"1", "2", "3.25", "4"}));

    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    // The box is held by its base type while each kind has a changed signal with its own argument
    // type, so the signal is looked up by signature at run time. The lookup gives -1 when no such
    // signal exists.
    const int changedIndex = box->metaObject()->indexOfSignal(
        QMetaObject::normalizedSignature(kind == QLatin1String("margins")    ? "changed(StyleShapeMargins)"
                                         : kind == QLatin1String("paddings") ? "changed(StyleShapePaddings)"
                                                                             : "changed(StyleShapeCorners)"));
    QVERIFY(changedIndex >= 0);
    QSignalSpy changed(box.get(), box->metaObject()->method(changedIndex));

    typeInto(box->edit(2), QStringLiteral("9.5"));
    // Three keys and Return give one signal, so the box reports on commit and not on each key.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changedValues(changed.at(0).at(0)), (Values{1, 2, 9.5, 4}));

    // Text that is no number reads as zero.
    typeInto(box->edit(0), QStringLiteral("x"));
    // The box builds on the previous edit: 9.5 stays at index 2 while index 0 drops from 1 to 0.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changedValues(changed.at(1).at(0)), (Values{0, 2, 9.5, 4}));
}

// Unchecking clears the values, reports them once as zeros and hides the edits. Checking again
// only reveals the edits and stays silent, as the values are still zero. That leaves a checked box
// with four zeros, a state setValues would show as unchecked.
void tst_PropertyWidgets::uncheckEmitsZeros()
{
    MarginsEditBox box;
    box.setMargins(StyleShapeMargins(1, 2, 3, 4));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QSignalSpy spy(&box, &MarginsEditBox::changed);

    QTest::mouseClick(box.enabledBox(), Qt::LeftButton);
    QVERIFY(!box.enabledBox()->isChecked());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<StyleShapeMargins>(), StyleShapeMargins(0, 0, 0, 0));
    QCOMPARE(editTexts(box), (QStringList{"0", "0", "0", "0"}));
    QVERIFY(box.edit(0)->isHidden());

    QTest::mouseClick(box.enabledBox(), Qt::LeftButton);
    QVERIFY(box.enabledBox()->isChecked());
    QVERIFY(!box.edit(3)->isHidden());
    QCOMPARE(spy.count(), 1);
}

void tst_PropertyWidgets::lineEditReadOnlyUntilClicked()
{
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    // The first focus goes elsewhere: a focused edit is editable.
    auto *start = new QPushButton(QStringLiteral("Start"));
    layout->addWidget(start);
    start->setFocus();
    auto *edit = new VHShortLineEdit;
    auto *other = new VHPercentEdit(true);
    layout->addWidget(edit);
    layout->addWidget(other);
    window.show();
    // Waits for activation, not just exposure, because keyboard focus takes effect only in an
    // active window.
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QVERIFY(edit->isReadOnly());
    QVERIFY(other->isReadOnly());
    // keyClicks sends straight to the widget whether or not it has focus, so it is the read-only
    // state that discards these keys.
    QTest::keyClicks(edit, QStringLiteral("12"));
    QCOMPARE(edit->text(), QString());

    QTest::mouseClick(edit, Qt::LeftButton);
    QVERIFY(!edit->isReadOnly());
    QTest::keyClicks(edit, QStringLiteral("12"));
    QCOMPARE(edit->text(), QStringLiteral("12"));

    // Moving on returns the edit to a label; tabbing in makes it editable.
    other->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(other->hasFocus());
    QVERIFY(edit->isReadOnly());
    QVERIFY(!other->isReadOnly());

    // A programmatic update makes even a focused edit read-only again.
    other->showText(QStringLiteral("5"));
    QVERIFY(other->isReadOnly());
}

// Values are cut toward zero to whole percents. The text and the signal keep a number outside 0 to
// 100, while the slider stops at its ends: typing 150 emits 150 with the slider at 100. Values set
// from code emit nothing.
void tst_PropertyWidgets::percentFactor_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("slider");
    QTest::addColumn<QList<double>>("emitted");

    QTest::newRow("typed above range") << "type" << "150" << "150" << 100 << QList<double>{150};
    QTest::newRow("typed in range") << "type" << "42" << "42" << 42 << QList<double>{42};
    QTest::newRow("typed no number") << "type" << "abc" << "0" << 0 << QList<double>{0};
    QTest::newRow("typed fraction") << "type" << "12.5" << "12" << 12 << QList<double>{12};
    QTest::newRow("typed negative fraction") << "type" << "-0.5" << "0" << 0 << QList<double>{0};
    QTest::newRow("slider") << "slider" << "37" << "37" << 37 << QList<double>{37};
    QTest::newRow("set fraction") << "set" << "37.9" << "37" << 37 << QList<double>{};
    // Cut toward zero, -5.5 becomes -5, not -6; the text shows it while the slider rests at 0.
    QTest::newRow("set negative") << "set" << "-5.5" << "-5" << 0 << QList<double>{};
    QTest::newRow("set nan") << "set" << "nan" << "0" << 0 << QList<double>{};
    // Far beyond what an int can hold, so the result has to saturate at the largest int.
    QTest::newRow("set huge") << "set" << "1e300" << QString::number(std::numeric_limits<int>::max()) << 100
                              << QList<double>{};
}

void tst_PropertyWidgets::percentFactor()
{
    QFETCH(QString, action);
    QFETCH(QString, input);
    QFETCH(QString, text);
    QFETCH(int, slider);
    QFETCH(QList<double>, emitted);

    VHPercentFactorWidget widget;
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    // The slider starts at 100, so rows expecting 100 show that it stays there, and the others
    // that it moves.
    QCOMPARE(widget.slider()->sliderPosition(), 100);
    QSignalSpy spy(&widget, &VHPercentFactorWidget::valueChanged);

    if (action == QLatin1String("type"))
        typeInto(widget.edit(), input);
    else if (action == QLatin1String("slider"))
        widget.slider()->setValue(input.toInt());
    else
        widget.setValue(input == QLatin1String("nan") ? std::nan("") : input.toDouble());

    QCOMPARE(widget.edit()->text(), text);
    QCOMPARE(widget.slider()->sliderPosition(), slider);
    QList<double> values;
    for (const QList<QVariant> &arguments : spy)
        values.append(arguments.at(0).toDouble());
    // Comparing the whole list also catches a repeated signal, as when the slider and the edit
    // update each other.
    QCOMPARE(values, emitted);
}

void tst_PropertyWidgets::percentSliderButton()
{
    VHPercentFactorWidget widget;
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QSignalSpy spy(&widget, &VHPercentFactorWidget::valueChanged);

    Kavrin::RibbonSliderButton *minus = nullptr;
    // The button that lowers the value is recognised by its down arrow. One click steps from the
    // initial 100 to 99.
    for (auto *button : widget.findChildren<Kavrin::RibbonSliderButton *>()) {
        if (button->arrow() == QStyle::PE_IndicatorArrowDown)
            minus = button;
    }
    QVERIFY(minus);
    QTest::mouseClick(minus, Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toDouble(), 99.0);
    QCOMPARE(widget.edit()->text(), QStringLiteral("99"));
}

// For refused payloads the type and name columns are never compared. A font button refuses even
// the payloads a colour button takes.
void tst_PropertyWidgets::linkButtonDrops_data()
{
    QTest::addColumn<bool>("font");
    QTest::addColumn<QString>("payload");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");

    QTest::newRow("colour") << false << "color" << true << int(QMetaType::QColor) << "Color";
    QTest::newRow("fill") << false << "fill" << true << int(QMetaType::QByteArray) << "Accent";
    QTest::newRow("image") << false << "image" << true << int(QMetaType::QImage) << "";
    QTest::newRow("text") << false << "text" << false << 0 << "";
    QTest::newRow("empty") << false << "empty" << false << 0 << "";
    QTest::newRow("font colour") << true << "color" << false << 0 << "";
    QTest::newRow("font fill") << true << "fill" << false << 0 << "";
    QTest::newRow("font image") << true << "image" << false << 0 << "";
}

void tst_PropertyWidgets::linkButtonDrops()
{
    QFETCH(bool, font);
    QFETCH(QString, payload);
    QFETCH(bool, accepted);
    QFETCH(int, type);
    QFETCH(QString, name);

    std::unique_ptr<LinkEditButton> button;
    if (font)
        button = std::make_unique<FontEditButton>();
    else
        button = std::make_unique<ColorEditButton>();
    QCOMPARE(button->acceptDrops(), !font);
    button->resize(40, 40);
    QSignalSpy spy(button.get(), &LinkEditButton::dropData);

    const std::unique_ptr<QMimeData> data = mimeData(payload);
    const QPoint pos(20, 20);
    // The enter event must precede the drop: QApplication passes a drop on to the widget that
    // accepted the drag.
    QDragEnterEvent enter(pos, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button.get(), &enter);
    QCOMPARE(enter.isAccepted(), accepted);

    QDropEvent drop(QPointF(pos), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button.get(), &drop);
    QCOMPARE(drop.isAccepted(), accepted);
    QCOMPARE(spy.count(), accepted ? 1 : 0);
    if (accepted) {
        // The payload's own type tells the cases apart: a colour, the raw bytes of a fill, or an
        // image.
        QCOMPARE(spy.at(0).at(0).value<QVariant>().metaType().id(), type);
        QCOMPARE(spy.at(0).at(1).toString(), name);
    }
}

// Unlinked, the colour swatch is a plain colour button; linked, it carries the mark.
void tst_PropertyWidgets::colorButtonPaint()
{
    // The link mark has to change the picture on a dark swatch as well as on a light one.
    const QColor colors[] = {QColor(Qt::darkGray), QColor(Qt::yellow)};
    for (const QColor &color : colors) {
        Kavrin::ColorButton plain(color);
        ColorEditButton button;
        button.setColor(color);
        // Both need the same size, since images of different sizes never compare equal.
        plain.resize(40, 30);
        button.resize(40, 30);
        const QImage plainImage = plain.grab().toImage();
        QCOMPARE(button.grab().toImage(), plainImage);
        button.setLinked(true);
        QVERIFY(button.grab().toImage() != plainImage);
    }

    // The font swatch shows its mark either way, and a different one when linked.
    FontEditButton fontButton;
    fontButton.resize(40, 30);
    const QImage unlinked = fontButton.grab().toImage();
    // Compared with the button's own palette, so the check holds under whatever palette the
    // application runs with.
    QCOMPARE(fontButton.brush(), fontButton.palette().brush(QPalette::Mid));
    fontButton.setLinked(true);
    QVERIFY(fontButton.grab().toImage() != unlinked);
}

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header; without it the class would lack its meta-object and fail to link.
QTEST_MAIN(tst_PropertyWidgets)
#include "tst_propertywidgets.moc"
