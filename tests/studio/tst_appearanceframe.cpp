/*
 * Checks how the fill, stroke, pen, corner and proportion controls of the property panel edit a
 * shape and follow it. A Window builds a document with the shapes "Box" and "Round" and shows it
 * in a real window, and a test then selects a shape, drives a control and compares three things:
 * the history, the value in the model and what the frame displays. The helper functions map a
 * Control number to its model value, text field or radio button, so that one data-driven test can
 * cover many controls. Each test function builds its own Window, so no document state passes from
 * one data row to the next. Baselines such as the history index are taken after the setup and
 * before the action, because the tests count steps from there.
 */
#include "CanvasFixture.h"
#include "StudioTestSupport.h"

#include "design/document/IDocumentHistory.h"
#include "design/document/IStyleDocumentTheme.h"
#include "design/document/StyleDocument.h"
#include "design/document/StyleObjectHistoryCommand.h"
#include "design/model/IStyleRoundedShape.h"
#include "design/model/StyleEllipse.h"
#include "design/model/StyleObject.h"
#include "design/model/StyleRect.h"
#include "design/model/StyleShape.h"
#include "design/model/StyleShapeCorners.h"
#include "design/model/StyleShapeStroke.h"
#include "studio/AppearanceFrame.h"
#include "studio/ColorEditButton.h"
#include "studio/RadiusCornersEditBox.h"
#include "studio/VHDocumentPanel.h"
#include "studio/VHDocumentPropertyPanel.h"
#include "studio/VHMagnifierTool.h"
#include "studio/VHPropCheckBox.h"
#include "studio/VHShortLineEdit.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// The three colours differ from each other, so an edit that lands on the wrong value or the wrong
// shape shows up in a comparison.
const QColor BoxFill(201, 31, 17);
const QColor BoxStroke(17, 41, 203);
const QColor RoundFill(20, 160, 40);

// "Box", a rectangle with a solid fill, a solid stroke of width 1 and corner
// radii of 2; "Round", an ellipse with a fill and without any stroke.
struct Window : StudioTest::CanvasFixture
{
    // Selects no object: a test does that itself once it has prepared the shapes, so that the
    // frame reads the prepared values.
    Window()
    {
        box = addShape(StyleObjectKind::Rect, board, QStringLiteral("Box"), QRectF(100, 80, 120, 60), BoxFill);
        // Apart from the colour, this stroke keeps the defaults of its class. The rows of
        // edits_data() depend on them: a row whose target equals a default fails the check at the
        // start of edits().
        StyleShapeStroke stroke;
        stroke.setColor(BoxStroke);
        StyleShape::cast(box)->setStroke(stroke);
        // The radii must differ from the 6 that the "top-left radius" row types, or that row would
        // have nothing to change.
        IStyleRoundedShape::cast(box)->setCorners(StyleShapeCorners(2, 2, 2, 2));
        round = addShape(StyleObjectKind::Ellipse, board, QStringLiteral("Round"), QRectF(250, 80, 60, 60),
                         RoundFill);
        showWindow(QSize(1000, 800), WaitFor::Active);
        properties = panel->propertyPanel();
        frame = properties->appearanceFrame();
    }

    IStyleDocumentTheme *theme() const { return document->documentTheme(); }
    // Both accessors need an object that is a shape, as the cast is used unchecked. Tests that
    // compare with an earlier state copy the result into a variable of their own before the edit.
    const StyleShapeFill &fillOf(StyleObject *object) const { return StyleShape::cast(object)->fill(); }
    const StyleShapeStroke &strokeOf(StyleObject *object) const { return StyleShape::cast(object)->stroke(); }

    // Plain pointers, filled by the constructor; Window never deletes what they point to.
    StyleObject *box = nullptr;
    StyleObject *round = nullptr;
    VHDocumentPropertyPanel *properties = nullptr;
    AppearanceFrame *frame = nullptr;
};

// Answers the colour dialog that the next action opens: cancels it, or
// accepts it with the colour. Fails the test when no dialog shows up.
class DialogAnswer : public QObject
{
public:
    // Create it before the action that opens the dialog. A modal dialog blocks the caller in its
    // own event loop, and the timer started here fires inside that loop. Without a colour argument
    // m_color is invalid, which means cancel.
    explicit DialogAnswer(const QColor &color = QColor())
        : m_color(color)
    {
        QTimer::singleShot(0, this, &DialogAnswer::answer);
    }
    // Stays false until a colour dialog was found. The test has to check it after the action,
    // since nothing in this class reports a dialog that never came.
    bool answered = false;

private:
    // Polls: as long as the active modal widget is missing or is not a colour dialog, it tries
    // again 10 ms later. The timers use this object as context, so none fires after it is
    // destroyed.
    void answer()
    {
        auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            QTimer::singleShot(10, this, &DialogAnswer::answer);
            return;
        }
        answered = true;
        if (m_color.isValid()) {
            // The colour must be set first, because accept() takes the dialog's current colour as
            // the chosen one.
            dialog->setCurrentColor(m_color);
            dialog->accept();
        } else {
            dialog->reject();
        }
    }
    QColor m_color;
};

// Names the control a row of edits_data() works on. The rows hold it as an int, so no meta type
// has to be registered for the enum.
enum Control {
    FillCheck,
    StrokeCheck,
    PenStyle,
    Outline,
    Cap,
    PenSize,
    PenGap,
    RadiusTopLeft,
    Proportional,
};

// Reads the model, not the widgets, so a control that merely looks changed does not pass. The
// QVariant lets bool, int and floating-point properties share one comparison in edits().
// RadiusTopLeft needs a rounded shape, and Proportional a rectangle or an ellipse.
QVariant valueOf(StyleObject *object, int control)
{
    const StyleShape *shape = StyleShape::cast(object);
    switch (control) {
    case FillCheck:
        // The check box counts as on when the fill is not transparent, so "fill off" expects false
        // here.
        return !shape->fill().isTransparent();
    case StrokeCheck:
        return !shape->stroke().fill().isTransparent();
    case PenStyle:
        return shape->stroke().style();
    case Outline:
        return shape->stroke().alignType();
    case Cap:
        return shape->stroke().cap();
    case PenSize:
        return shape->stroke().width();
    case PenGap:
        return shape->stroke().miterLimit();
    case RadiusTopLeft:
        return IStyleRoundedShape::cast(object)->corners().radiusTopLeft();
    case Proportional:
        // The cast gives null for anything but a rectangle, and the object is then taken to be an
        // ellipse.
        if (const StyleRect *rect = StyleRect::cast(object))
            return rect->isProportional();
        return StyleEllipse::cast(object)->isProportional();
    }
    return QVariant();
}

// Null for controls that are not text fields; edits() uses that to decide whether there is a text
// to compare.
QLineEdit *fieldOf(AppearanceFrame *frame, int control)
{
    switch (control) {
    case PenSize:
        return frame->penSizeEdit();
    case PenGap:
        return frame->penGapEdit();
    case RadiusTopLeft:
        // Field 0 is the top-left corner: typing 6 there must arrive in radiusTopLeft().
        return frame->radiusCornersBox()->edit(0);
    }
    return nullptr;
}

// Any control other than Outline is treated as Cap, and a name that is not matched falls back to
// the centre or the square button. A misspelt name in a row therefore clicks one of those rather
// than failing here.
QRadioButton *radioOf(AppearanceFrame *frame, int control, const QString &name)
{
    if (control == Outline) {
        return name == QLatin1String("inside")    ? frame->outlineInsideButton()
               : name == QLatin1String("outside") ? frame->outlineOutsideButton()
                                                  : frame->outlineCenterButton();
    }
    return name == QLatin1String("flat")    ? frame->capFlatButton()
           : name == QLatin1String("round") ? frame->capRoundButton()
                                            : frame->capSquareButton();
}

// Finds the button that shows the current value, for clicking it again without a change. Null when
// none is checked, which edits() tests before it clicks.
QRadioButton *checkedRadio(AppearanceFrame *frame, int control)
{
    const QList<QRadioButton *> radios =
        control == Outline
            ? QList<QRadioButton *>{frame->outlineInsideButton(), frame->outlineCenterButton(),
                                    frame->outlineOutsideButton()}
            : QList<QRadioButton *>{frame->capFlatButton(), frame->capSquareButton(), frame->capRoundButton()};
    for (QRadioButton *radio : radios) {
        if (radio->isChecked())
            return radio;
    }
    return nullptr;
}

} // namespace

using StudioTest::typeInto;

class tst_AppearanceFrame : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once, before the first test. The organisation name applies to the whole process, so it
    // is set before any Window exists.
    void initTestCase()
    {
        StudioTest::installMessageHandler();
        QCoreApplication::setOrganizationName(QStringLiteral("Calderwick"));
    }
    // Qt Test calls this after each test function and each data row, failed ones included, so a
    // message is tied to the row that caused it.
    void cleanup() { StudioTest::checkMessages(); }

    void visibility_data();
    void visibility();
    void edits_data();
    void edits();
    void strokeOnWithoutColor();
    void colorLinks_data();
    void colorLinks();
    void colorDialog_data();
    void colorDialog();
    void pickers_data();
    void pickers();
    void themeShortcutsStayOnTheirButton();
    void drops_data();
    void drops();
};

void tst_AppearanceFrame::visibility_data()
{
    QTest::addColumn<int>("kind"); // -1 the workspace artboard
    QTest::addColumn<bool>("proportional");
    QTest::addColumn<bool>("corners");
    QTest::addColumn<bool>("stroke");
    // The flags are the expected visibility of the optional controls. Artboards and groups have
    // corner radii but no "Proportional", the ellipse has it the other way round, and the line has
    // neither.
    QTest::newRow("workspace") << -1 << false << true << false;
    QTest::newRow("artboard") << int(StyleObjectKind::Artboard) << false << true << true;
    QTest::newRow("rectangle") << int(StyleObjectKind::Rect) << true << true << true;
    QTest::newRow("ellipse") << int(StyleObjectKind::Ellipse) << true << false << true;
    QTest::newRow("line") << int(StyleObjectKind::Line) << false << false << true;
    QTest::newRow("group") << int(StyleObjectKind::Group) << false << true << true;
}

// Fill controls always; the stroke controls on all but the workspace
// artboard; "Proportional" and the corner radii where the kind has them.
void tst_AppearanceFrame::visibility()
{
    QFETCH(int, kind);
    QFETCH(bool, proportional);
    QFETCH(bool, corners);
    QFETCH(bool, stroke);
    Window window;
    StyleObject *object = nullptr;
    // The workspace artboard and the board already exist in the fixture; for the other kinds a
    // fresh shape is added to the board.
    if (kind == -1)
        object = window.document->workspaceArtboard().data();
    else if (kind == StyleObjectKind::Artboard)
        object = window.board;
    else
        object = window.addShape(kind, window.board, QStringLiteral("Shape"), QRectF(10, 10, 30, 30), Qt::gray);
    // Every object gets a visible stroke, even the workspace artboard whose stroke controls are
    // hidden, because the Pen group is expected in all rows. It is set before setObject() so that
    // the frame reads it when it takes the object.
    StyleShapeStroke on;
    on.setColor(Qt::black);
    StyleShape::cast(object)->setStroke(on);
    window.properties->setObject(object);

    AppearanceFrame *frame = window.frame;
    // isVisibleTo() asks whether the widget would show if the given ancestor did, so the result
    // does not depend on whether the panel itself is on screen.
    QVERIFY(frame->isVisibleTo(window.properties));
    QVERIFY(frame->fillCheckBox()->isVisibleTo(frame));
    QVERIFY(frame->fillButton()->isVisibleTo(frame));
    QVERIFY(frame->fillPicker()->isVisibleTo(frame));
    QCOMPARE(frame->proportionalBox()->isVisibleTo(frame), proportional);
    QCOMPARE(frame->radiusCornersBox()->isVisibleTo(frame), corners);
    QCOMPARE(frame->strokeCheckBox()->isVisibleTo(frame), stroke);
    QCOMPARE(frame->strokeButton()->isVisibleTo(frame), stroke);
    QCOMPARE(frame->strokeLabel()->isVisibleTo(frame), stroke);
    QCOMPARE(frame->strokePicker()->isVisibleTo(frame), stroke);
    // The Pen group follows the shown stroke, which is on.
    QVERIFY(frame->penGroup()->isVisibleTo(frame));

    // Without an object the whole frame disappears, not just its optional controls.
    window.properties->setObject(nullptr);
    QVERIFY(!frame->isVisibleTo(window.properties));
}

void tst_AppearanceFrame::edits_data()
{
    // Box serves all rows but the last. Round is there for the ellipse's own "Proportional"
    // property, which valueOf() reads through a different class than the rectangle's.
    QTest::addColumn<bool>("onRound");
    QTest::addColumn<int>("control");
    QTest::addColumn<QString>("input");
    // "stored" is what the model must hold after the edit and "shown" the text the field must then
    // display; "shown" stays empty for controls without a field. "kind" and "step" are the number
    // and the text of the history step.
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("step");

    const QString fill = QStringLiteral("Change property 'Fill' for 'Box'");
    const QString stroke = QStringLiteral("Change property 'Stroke' for 'Box'");
    QTest::newRow("fill off") << false << int(FillCheck) << "" << QVariant(false) << "" << 7 << fill;
    QTest::newRow("stroke off") << false << int(StrokeCheck) << "" << QVariant(false) << "" << 6 << stroke;
    // The input is the index in the combo box, and the same number is expected as the stored
    // style, so the order of the entries has to match the style values.
    QTest::newRow("dash style") << false << int(PenStyle) << "3" << QVariant(3) << "" << 6 << stroke;
    // There are no rows for the centre outline or the square cap: Box starts with them, and
    // edits() insists on a value that differs from the start.
    QTest::newRow("outline inside") << false << int(Outline) << "inside" << QVariant(1) << "" << 6 << stroke;
    QTest::newRow("outline outside") << false << int(Outline) << "outside" << QVariant(2) << "" << 6 << stroke;
    QTest::newRow("cap flat") << false << int(Cap) << "flat" << QVariant(0) << "" << 6 << stroke;
    QTest::newRow("cap round") << false << int(Cap) << "round" << QVariant(2) << "" << 6 << stroke;
    // A fraction is shown with two decimals, so 2.5 reads back as "2.50", while a whole number
    // such as 3 is shown without any.
    QTest::newRow("size 2.5") << false << int(PenSize) << "2.5" << QVariant(2.5) << "2.50" << 6 << stroke;
    QTest::newRow("size 3") << false << int(PenSize) << "3" << QVariant(3.0) << "3" << 6 << stroke;
    QTest::newRow("size not a number") << false << int(PenSize) << "wide" << QVariant(0.0) << "0" << 6 << stroke;
    // Kept apart from "wide" because Qt's number parsing accepts the text "nan" and yields a NaN.
    // Both inputs have to end as a size of 0, which is still a change from 1 and so still a step.
    QTest::newRow("size nan") << false << int(PenSize) << "nan" << QVariant(0.0) << "0" << 6 << stroke;
    QTest::newRow("gap 4") << false << int(PenGap) << "4" << QVariant(4.0) << "4" << 6 << stroke;
    // The blank before the closing quote belongs to the expected step text, as the comparison is
    // exact.
    QTest::newRow("top-left radius") << false << int(RadiusTopLeft) << "6" << QVariant(6.0) << "6" << 5
                                     << "Change property 'Radius Corners ' for 'Box'";
    QTest::newRow("proportional rectangle") << false << int(Proportional) << "" << QVariant(true) << "" << 21
                                            << "Change property 'Proportional' for 'Box'";
    QTest::newRow("proportional ellipse") << true << int(Proportional) << "" << QVariant(true) << "" << 21
                                          << "Change property 'Proportional' for 'Round'";
}

// Each control: the value already shown records nothing, Escape in a field
// restores it without a step, a new value is one step of its kind that the
// refresh shows and undo takes back.
void tst_AppearanceFrame::edits()
{
    QFETCH(bool, onRound);
    QFETCH(int, control);
    QFETCH(QString, input);
    QFETCH(QVariant, stored);
    QFETCH(QString, shown);
    QFETCH(int, kind);
    QFETCH(QString, step);
    Window window;
    StyleObject *object = onRound ? window.round : window.box;
    window.show(object);
    AppearanceFrame *frame = window.frame;
    const QVariant before = valueOf(object, control);
    // A row whose target equals the starting value would prove nothing, so it fails here at once.
    QVERIFY(before != stored);
    const int start = window.historyIndex();
    QLineEdit *field = fieldOf(frame, control);

    // Unchanged values.
    switch (control) {
    // Clicking the check box would switch the fill, so the signal is sent by hand with the value
    // the frame already holds. Whoever receives it must notice that nothing differs.
    case FillCheck:
        Q_EMIT frame->fillChanged(frame->fill());
        break;
    case StrokeCheck:
        Q_EMIT frame->strokeChanged(frame->stroke());
        break;
    case PenStyle:
        // Called directly, because a combo box sends no change signal when its current index is
        // set again.
        frame->penStyleSelected(frame->penStyleBox()->currentIndex());
        break;
    case Outline:
    case Cap:
        // Clicking the button that is already checked leaves the choice as it is.
        QVERIFY(checkedRadio(frame, control));
        QTest::mouseClick(checkedRadio(frame, control), Qt::LeftButton);
        break;
    case PenSize:
    case PenGap:
    case RadiusTopLeft: {
        QVERIFY(field->isVisibleTo(window.properties));
        const QString text = field->text();
        // Left without typing, then Escape while typing, then the same text.
        QTest::mouseClick(field, Qt::LeftButton);
        // Moving the focus to the frame makes the field lose it, which must not count as an edit.
        frame->setFocus();
        // Escape has to put the old text back and give up the focus, dropping the typed 12.
        typeInto(field, QStringLiteral("12"), Qt::Key_Escape);
        QCOMPARE(field->text(), text);
        QVERIFY(!field->hasFocus());
        // Return does commit, but the text equals the present value, so this attempt must not
        // leave a step either.
        typeInto(field, text, Qt::Key_Return);
        break;
    }
    case Proportional:
        Q_EMIT frame->proportionalChanged(before.toBool());
        break;
    }
    // One check for all attempts above: any of them that recorded a step would move the index.
    QCOMPARE(window.historyIndex(), start);
    QCOMPARE(valueOf(object, control), before);

    // The real edit, made through the widget where possible. For "size 2.5" the width goes from 1
    // to 2.5, the history grows by one step of kind 6, and the field then reads "2.50".
    switch (control) {
    case FillCheck:
        QTest::mouseClick(frame->fillCheckBox(), Qt::LeftButton);
        break;
    case StrokeCheck:
        QTest::mouseClick(frame->strokeCheckBox(), Qt::LeftButton);
        break;
    case PenStyle:
        // The new index differs from the current one, so setting it sends the signals that a
        // choice in the list would send.
        frame->penStyleBox()->setCurrentIndex(input.toInt());
        break;
    case Outline:
    case Cap:
        QTest::mouseClick(radioOf(frame, control, input), Qt::LeftButton);
        break;
    case PenSize:
    case PenGap:
    case RadiusTopLeft:
        typeInto(field, input, Qt::Key_Return);
        break;
    case Proportional:
        QTest::mouseClick(frame->proportionalBox(), Qt::LeftButton);
        break;
    }
    QCOMPARE(window.historyIndex(), start + 1);
    QCOMPARE(window.lastStepKind(), kind);
    QCOMPARE(window.lastStepText(), step);
    QCOMPARE(valueOf(object, control), stored);
    if (field)
        QCOMPARE(field->text(), shown);
    // Hidden after "stroke off" and in the ellipse row, where Round has no stroke; visible in the
    // other rows.
    QCOMPARE(frame->penGroup()->isVisibleTo(frame), !window.strokeOf(object).fill().isTransparent());
    // A value switched off still shows its colour.
    if (control == FillCheck)
        QCOMPARE(frame->fillButton()->brush().color(), BoxFill);
    if (control == StrokeCheck)
        QCOMPARE(frame->strokeButton()->brush().color(), BoxStroke);

    // The object stays selected, so the undo has to reach the frame as well as the model: its fill
    // and stroke are compared with the shape's.
    window.document->history()->undo();
    QCOMPARE(valueOf(object, control), before);
    QCOMPARE(frame->fill(), window.fillOf(object));
    QCOMPARE(frame->stroke(), window.strokeOf(object));
}

// A stroke that never had a colour is switched on as a solid, invisible one,
// and the refresh shows its pen.
void tst_AppearanceFrame::strokeOnWithoutColor()
{
    Window window;
    window.show(window.round);
    AppearanceFrame *frame = window.frame;
    // Makes sure of the start: a fill type of NoFill, not a solid stroke that was switched off.
    QCOMPARE(window.strokeOf(window.round).fill().fillType(), int(StyleShapeFill::NoFill));
    QVERIFY(!frame->strokeCheckBox()->isChecked());
    QVERIFY(!frame->penGroup()->isVisibleTo(frame));
    const int start = window.historyIndex();

    QTest::mouseClick(frame->strokeCheckBox(), Qt::LeftButton);
    QCOMPARE(window.historyIndex(), start + 1);
    QCOMPARE(window.lastStepKind(), 6);
    const StyleShapeStroke &stroke = window.strokeOf(window.round);
    // isTransparent() does not look at the alpha value here: the stroke counts as switched on
    // although its colour is fully transparent. Its rgba() is 0 in all four channels, so the pen
    // controls appear before anything can be seen on the canvas.
    QCOMPARE(stroke.fill().fillType(), int(StyleShapeFill::Solid));
    QVERIFY(!stroke.fill().isTransparent());
    QCOMPARE(stroke.fill().color().rgba(), QColor(Qt::transparent).rgba());
    QVERIFY(frame->strokeCheckBox()->isChecked());
    QVERIFY(frame->penGroup()->isVisibleTo(frame));
    // The pen values of a stroke on which nothing but the switch was touched: first style, centre,
    // square cap, size 1 and gap 1.
    QCOMPARE(frame->penStyleBox()->currentIndex(), 0);
    QVERIFY(frame->outlineCenterButton()->isChecked());
    QVERIFY(frame->capSquareButton()->isChecked());
    QCOMPARE(frame->penSizeEdit()->text(), QStringLiteral("1"));
    QCOMPARE(frame->penGapEdit()->text(), QStringLiteral("1"));

    // Off again: the Pen group goes, the swatch keeps the colour it had.
    QTest::mouseClick(frame->strokeCheckBox(), Qt::LeftButton);
    // Switching off is a step of its own, not an undo of the first one, hence two steps.
    QCOMPARE(window.historyIndex(), start + 2);
    QVERIFY(window.strokeOf(window.round).fill().isTransparent());
    QVERIFY(!frame->penGroup()->isVisibleTo(frame));
}

void tst_AppearanceFrame::colorLinks_data()
{
    QTest::addColumn<bool>("stroke");
    QTest::addColumn<bool>("equalInTheme");
    QTest::newRow("fill, new theme colour") << false << false;
    QTest::newRow("fill, equal theme colour") << false << true;
    QTest::newRow("stroke, new theme colour") << true << false;
    QTest::newRow("stroke, equal theme colour") << true << true;
}

// Linking reuses a theme colour equal to the value or adds "Color - N";
// unlinking keeps what the theme colour holds by then, as the value's own.
void tst_AppearanceFrame::colorLinks()
{
    QFETCH(bool, stroke);
    QFETCH(bool, equalInTheme);
    Window window;
    IStyleDocumentTheme *theme = window.theme();
    // A colour that does not match, so that reuse has to compare values and cannot simply take the
    // first entry.
    theme->addColor(QStringLiteral("Other"), QUuid::createUuid(), StyleShapeFill(), -1);
    if (equalInTheme)
        theme->addColor(QStringLiteral("Brand"), QUuid::createUuid(),
                        stroke ? window.strokeOf(window.box).fill() : window.fillOf(window.box), -1);
    // Counted after the additions, so "Brand" is the last entry at colors - 1, and a colour added
    // by linking lands at colors. With "Other" as the sole entry, colors is 1 and the new one gets
    // index 1 and the name "Color - 2".
    const int colors = theme->colorCount();
    window.show(window.box);
    QAction *link = stroke ? window.properties->strokeLinkAction() : window.properties->fillLinkAction();
    ColorEditButton *button = stroke ? window.frame->strokeButton() : window.frame->fillButton();
    // Hides the function of the same name within this test. It reads the shape anew at each call,
    // so the checks after linking and unlinking see the current value.
    auto valueOf = [&]() -> const StyleShapeFill & {
        return stroke ? window.strokeOf(window.box).fill() : window.fillOf(window.box);
    };
    // A copy of the value that is not being linked; it must come through unchanged.
    const StyleShapeFill other = stroke ? window.fillOf(window.box) : window.strokeOf(window.box).fill();
    QVERIFY(!link->isChecked());
    QVERIFY(!button->isLinked());
    const int start = window.historyIndex();

    link->trigger();
    QCOMPARE(window.historyIndex(), start + 1);
    // Creating a link has its own step kinds, 77 for the fill and 78 for the stroke, whereas
    // unlinking below is an ordinary fill or stroke change, 7 or 6.
    QCOMPARE(window.lastStepKind(), stroke ? 78 : 77);
    QCOMPARE(window.lastStepText(), stroke ? QStringLiteral("Create stroke color link for 'Box'")
                                           : QStringLiteral("Create fill color link for 'Box'"));
    const int index = equalInTheme ? colors - 1 : colors;
    QCOMPARE(theme->colorCount(), equalInTheme ? colors : colors + 1);
    QCOMPARE(theme->colorName(index),
             equalInTheme ? QStringLiteral("Brand") : QStringLiteral("Color - %1").arg(colors + 1));
    // The value refers to the theme colour by its id, not by its position in the theme.
    QCOMPARE(valueOf().colorLink(), theme->colorId(index));
    QCOMPARE(theme->colorValue(index, -1).color(), stroke ? BoxStroke : BoxFill);
    QVERIFY(link->isChecked());
    QVERIFY(button->isLinked());
    QCOMPARE(stroke ? window.fillOf(window.box) : window.strokeOf(window.box).fill(), other);

    // Changes the theme colour while Box is linked to it. After unlinking, Box must hold yellow
    // rather than its former colour. The change is made on the theme directly and adds no step, so
    // the index below is start + 2.
    theme->setColor(index, Qt::yellow, -1);
    link->trigger();
    QCOMPARE(window.historyIndex(), start + 2);
    QCOMPARE(window.lastStepKind(), stroke ? 6 : 7);
    QVERIFY(valueOf().colorLink().isNull());
    QCOMPARE(valueOf().color(), QColor(Qt::yellow));
    QCOMPARE(theme->colorCount(), equalInTheme ? colors : colors + 1);
    QVERIFY(!link->isChecked());
    QVERIFY(!button->isLinked());
}

enum DialogCase { FillButton, StrokeButton, FillLink, StrokeLink };

void tst_AppearanceFrame::colorDialog_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<int>("kind");
    // The -1 is a filler: a cancelled row returns before the step kind is compared.
    QTest::newRow("fill button cancelled") << int(FillButton) << false << -1;
    QTest::newRow("stroke button cancelled") << int(StrokeButton) << false << -1;
    QTest::newRow("fill link without colour cancelled") << int(FillLink) << false << -1;
    QTest::newRow("stroke link without colour cancelled") << int(StrokeLink) << false << -1;
    QTest::newRow("fill button on a linked fill") << int(FillButton) << true << 7;
    QTest::newRow("stroke button on a linked stroke") << int(StrokeButton) << true << 6;
    QTest::newRow("fill link without colour") << int(FillLink) << true << 77;
    QTest::newRow("stroke link without colour") << int(StrokeLink) << true << 78;
}

// The buttons ask for a colour; so does linking a value that has none. A
// cancelled dialog records nothing and adds no theme colour. A chosen colour
// replaces a link without touching the theme colour.
void tst_AppearanceFrame::colorDialog()
{
    QFETCH(int, target);
    QFETCH(bool, accept);
    QFETCH(int, kind);
    Window window;
    IStyleDocumentTheme *theme = window.theme();
    StyleShape *shape = StyleShape::cast(window.box);
    const bool linkCase = target == FillLink || target == StrokeLink;
    const bool strokeCase = target == StrokeButton || target == StrokeLink;
    // Two different starts: the link rows need values without a colour, since only then does
    // linking ask for one; the button rows need linked values, so that a chosen colour has a link
    // to replace.
    if (linkCase) {
        // Values of no colour at all.
        shape->setFill(StyleShapeFill());
        shape->setStroke(StyleShapeStroke());
    } else {
        StyleShapeFill themed;
        themed.setColor(Qt::cyan);
        const QUuid id = QUuid::createUuid();
        theme->addColor(QStringLiteral("Theme"), id, themed, -1);
        // Fill and stroke are changed on a copy and set back whole. This goes straight to the
        // shape and comes before the baselines below, so it is not counted as an edit.
        StyleShapeFill fill = shape->fill();
        fill.setColorLink(id);
        shape->setFill(fill);
        StyleShapeStroke stroke = shape->stroke();
        stroke.setColorLink(id);
        shape->setStroke(stroke);
    }
    window.show(window.box);
    const int colors = theme->colorCount();
    const StyleShapeFill fillBefore = shape->fill();
    const StyleShapeStroke strokeBefore = shape->stroke();
    const int start = window.historyIndex();
    const QColor chosen(90, 100, 110);

    // Has to come before the switch: the click or trigger returns only after the dialog is closed,
    // so an answer created later would come too late.
    DialogAnswer answer(accept ? chosen : QColor());
    switch (target) {
    case FillButton:
        QTest::mouseClick(window.frame->fillButton(), Qt::LeftButton);
        break;
    case StrokeButton:
        QTest::mouseClick(window.frame->strokeButton(), Qt::LeftButton);
        break;
    case FillLink:
        window.properties->fillLinkAction()->trigger();
        break;
    case StrokeLink:
        window.properties->strokeLinkAction()->trigger();
        break;
    }
    QVERIFY(answer.answered);

    // All four checks matter, as a link action could add its theme colour before asking and leave
    // it behind on cancel.
    if (!accept) {
        QCOMPARE(window.historyIndex(), start);
        QCOMPARE(theme->colorCount(), colors);
        QCOMPARE(shape->fill(), fillBefore);
        QCOMPARE(shape->stroke(), strokeBefore);
        return;
    }
    QCOMPARE(window.historyIndex(), start + 1);
    QCOMPARE(window.lastStepKind(), kind);
    const StyleShapeFill &changed = strokeCase ? shape->stroke().fill() : shape->fill();
    QCOMPARE(changed.fillType(), int(StyleShapeFill::Solid));
    QVERIFY(!changed.isTransparent());
    // A link puts the chosen colour into the theme as a new last entry at index colors, and the
    // value points to it.
    if (linkCase) {
        QCOMPARE(theme->colorCount(), colors + 1);
        QCOMPARE(changed.colorLink(), theme->colorId(colors));
        QCOMPARE(theme->colorValue(colors, -1).color(), chosen);
    } else {
        QCOMPARE(changed.color(), chosen);
        QVERIFY(changed.colorLink().isNull());
        QCOMPARE(theme->colorCount(), colors);
        // "Theme" was added last, so it sits at colors - 1 and must still be cyan.
        QCOMPARE(theme->colorValue(colors - 1, -1).color(), QColor(Qt::cyan));
    }
    // The value that was not the target must equal its copy from before the dialog.
    if (strokeCase)
        QCOMPARE(shape->fill(), fillBefore);
    else
        QCOMPARE(shape->stroke(), strokeBefore);
}

void tst_AppearanceFrame::pickers_data()
{
    QTest::addColumn<bool>("stroke");
    QTest::newRow("fill picker") << false;
    QTest::newRow("stroke picker") << true;
}

// Each picker applies the picked colour to its own value: the stroke's to
// the stroke, as the fill's to the fill. Escape picks nothing.
void tst_AppearanceFrame::pickers()
{
    QFETCH(bool, stroke);
    Window window;
    window.show(window.box);
    AppearanceFrame *frame = window.frame;
    const StyleShapeFill fillBefore = window.fillOf(window.box);
    const StyleShapeStroke strokeBefore = window.strokeOf(window.box);
    const int start = window.historyIndex();
    QToolButton *picker = stroke ? frame->strokePicker() : frame->fillPicker();

    QTest::mouseClick(picker, Qt::LeftButton);
    // Fetched after the click, because the magnifier comes into being with the first use of its
    // picker; the other picker's is still null.
    VHMagnifierTool *magnifier = stroke ? frame->strokeMagnifier() : frame->fillMagnifier();
    QVERIFY(magnifier);
    QVERIFY(!(stroke ? frame->fillMagnifier() : frame->strokeMagnifier()));
    // A window may take a few turns of the event loop to show or hide, so the state is awaited
    // rather than checked once.
    QTRY_VERIFY(magnifier->isVisible());
    QTest::keyClick(magnifier, Qt::Key_Escape);
    QTRY_VERIFY(!magnifier->isVisible());
    QCOMPARE(window.historyIndex(), start);

    QTest::mouseClick(picker, Qt::LeftButton);
    // The second click must bring back the same magnifier, not create another.
    QCOMPARE(stroke ? frame->strokeMagnifier() : frame->fillMagnifier(), magnifier);
    QTRY_VERIFY(magnifier->isVisible());
    // The spy has to exist before the click, as it records only what is sent from then on.
    QSignalSpy picked(magnifier, &VHMagnifierTool::colorPicked);
    QTest::mouseMove(magnifier, QPoint(3, 3));
    QTest::mouseClick(magnifier, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    QCOMPARE(picked.count(), 1);
    // The picked colour depends on what is on screen, so the expected value is taken from the
    // signal instead of being fixed here.
    const QColor color = picked.constFirst().constFirst().value<QColor>();
    QVERIFY(color.isValid());
    // Picking Box's own colour would change nothing and record no step, and the checks below would
    // then fail for the wrong reason.
    QVERIFY(color != (stroke ? BoxStroke : BoxFill));

    QCOMPARE(window.historyIndex(), start + 1);
    QCOMPARE(window.lastStepKind(), stroke ? 6 : 7);
    if (stroke) {
        QCOMPARE(window.strokeOf(window.box).fill().color(), color);
        QCOMPARE(window.fillOf(window.box), fillBefore);
        // The stroke as a whole now differs by its colour, so the width stands for the parts that
        // must be kept.
        QCOMPARE(window.strokeOf(window.box).width(), strokeBefore.width());
    } else {
        QCOMPARE(window.fillOf(window.box).color(), color);
        QCOMPARE(window.strokeOf(window.box), strokeBefore);
    }
}

// Ctrl+L and Ctrl+R reach only the actions of the focused colour button;
// elsewhere they do nothing. Competing shortcuts would be reported by Qt and
// fail the test.
void tst_AppearanceFrame::themeShortcutsStayOnTheirButton()
{
    Window window;
    window.show(window.box);
    VHDocumentPropertyPanel *properties = window.properties;
    // The order matters: the lists compared with counts() below follow it, as link and show for
    // fill, stroke and font.
    QList<QAction *> actions{properties->fillLinkAction(),   properties->fillShowAction(),
                             properties->strokeLinkAction(), properties->strokeShowAction(),
                             properties->fontLinkAction(),   properties->fontShowAction()};
    // A QSignalSpy is a QObject and cannot be copied into a list, so the list holds shared
    // pointers to them.
    QList<std::shared_ptr<QSignalSpy>> spies;
    for (QAction *action : actions)
        spies.append(std::make_shared<QSignalSpy>(action, &QAction::triggered));
    auto counts = [&spies] {
        QList<int> list;
        for (const auto &spy : spies)
            list.append(int(spy->count()));
        return list;
    };
    QCOMPARE(window.frame->fillButton()->actions(),
             (QList<QAction *>{properties->fillLinkAction(), properties->fillShowAction()}));
    QCOMPARE(window.frame->strokeButton()->actions(),
             (QList<QAction *>{properties->strokeLinkAction(), properties->strokeShowAction()}));
    const int start = window.historyIndex();

    ColorEditButton *fill = window.frame->fillButton();
    fill->setFocus();
    QTRY_VERIFY(fill->hasFocus());
    QTest::keyClick(fill, Qt::Key_R, Qt::ControlModifier);
    // Ctrl+R on the fill button triggers the second action alone, the fill's "show". The stroke
    // and font actions stay at 0.
    QCOMPARE(counts(), (QList<int>{0, 1, 0, 0, 0, 0}));
    QTest::keyClick(fill, Qt::Key_L, Qt::ControlModifier);
    QCOMPARE(counts(), (QList<int>{1, 1, 0, 0, 0, 0}));
    // One step after both keys: linking with Ctrl+L records it, while Ctrl+R leaves the history
    // alone.
    QCOMPARE(window.historyIndex(), start + 1);
    QCOMPARE(window.lastStepKind(), 77);
    QVERIFY(!window.fillOf(window.box).colorLink().isNull());
    QVERIFY(window.strokeOf(window.box).fill().colorLink().isNull());

    ColorEditButton *stroke = window.frame->strokeButton();
    stroke->setFocus();
    QTRY_VERIFY(stroke->hasFocus());
    QTest::keyClick(stroke, Qt::Key_L, Qt::ControlModifier);
    QTest::keyClick(stroke, Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(counts(), (QList<int>{1, 1, 1, 1, 0, 0}));
    QCOMPARE(window.historyIndex(), start + 2);
    QCOMPARE(window.lastStepKind(), 78);
    QVERIFY(!window.strokeOf(window.box).fill().colorLink().isNull());

    // A widget of the same frame that is not a colour button: with the focus here neither key may
    // raise a count or add a step.
    QCheckBox *check = window.frame->fillCheckBox();
    check->setFocus();
    QTRY_VERIFY(check->hasFocus());
    QTest::keyClick(check, Qt::Key_L, Qt::ControlModifier);
    QTest::keyClick(check, Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(counts(), (QList<int>{1, 1, 1, 1, 0, 0}));
    QCOMPARE(window.historyIndex(), start + 2);
}

enum DropTarget { OnFill, OnStroke };

void tst_AppearanceFrame::drops_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<QVariant>("data");
    QTest::addColumn<int>("kind"); // -1: nothing recorded
    QTest::addColumn<int>("fillType");
    QTest::addColumn<int>("resources");
    // A small image in memory is enough: the row expects a texture fill and one new theme resource
    // for it.
    QImage image(8, 6, QImage::Format_ARGB32);
    image.fill(Qt::magenta);
    QTest::newRow("colour on fill") << int(OnFill) << QVariant(QColor(Qt::darkCyan)) << 7
                                    << int(StyleShapeFill::Solid) << 0;
    QTest::newRow("colour on stroke") << int(OnStroke) << QVariant(QColor(Qt::darkCyan)) << 6
                                      << int(StyleShapeFill::Solid) << 0;
    QTest::newRow("image on fill") << int(OnFill) << QVariant(image) << 7 << int(StyleShapeFill::Texture) << 1;
    // Where kind is -1 the fill type is a filler that is not compared, but the resource count of 0
    // is.
    QTest::newRow("number on fill") << int(OnFill) << QVariant(42) << -1 << 0 << 0;
    QTest::newRow("number on stroke") << int(OnStroke) << QVariant(42) << -1 << 0 << 0;
    // Markup cut off in the middle, so no fill can be read from it.
    QTest::newRow("broken fragment on fill") << int(OnFill) << QVariant(QByteArray("<fill")) << -1 << 0 << 0;
}

// A drop on a colour button: the fill made from the data becomes the fill,
// or the stroke's fill with the rest of the stroke kept, in one step together
// with the theme resource an image needs. Data that makes no fill changes
// nothing.
void tst_AppearanceFrame::drops()
{
    QFETCH(int, target);
    QFETCH(QVariant, data);
    QFETCH(int, kind);
    QFETCH(int, fillType);
    QFETCH(int, resources);
    Window window;
    StyleShape *shape = StyleShape::cast(window.box);
    // Width 3 and a dashed line are not the defaults, so a drop that replaced the whole stroke
    // instead of its fill would be noticed.
    StyleShapeStroke wide = shape->stroke();
    wide.setWidth(3);
    wide.setStyle(StyleShapeStroke::DashLine);
    shape->setStroke(wide);
    window.show(window.box);
    const StyleShapeFill fillBefore = shape->fill();
    const StyleShapeStroke strokeBefore = shape->stroke();
    const int resourceCount = window.theme()->resourceCount();
    const int start = window.historyIndex();

    ColorEditButton *button = target == OnFill ? window.frame->fillButton() : window.frame->strokeButton();
    // Sends the button's own signal in place of a real drag, so the test covers what happens to
    // the data and not the drag handling.
    Q_EMIT button->dropData(data, QStringLiteral("dropped"));
    // Checked ahead of the early return, so rejected data must not leave a resource in the theme
    // either.
    QCOMPARE(window.theme()->resourceCount(), resourceCount + resources);
    if (kind < 0) {
        QCOMPARE(window.historyIndex(), start);
        QCOMPARE(shape->fill(), fillBefore);
        QCOMPARE(shape->stroke(), strokeBefore);
        return;
    }
    QCOMPARE(window.historyIndex(), start + 1);
    QCOMPARE(window.lastStepKind(), kind);
    const StyleShapeFill &dropped = target == OnFill ? shape->fill() : shape->stroke().fill();
    QCOMPARE(dropped.fillType(), fillType);
    QVERIFY(!dropped.isTransparent());
    if (fillType == StyleShapeFill::Solid)
        QCOMPARE(dropped.color(), QColor(Qt::darkCyan));
    if (target == OnStroke) {
        QCOMPARE(shape->stroke().width(), 3.0);
        QCOMPARE(shape->stroke().style(), int(StyleShapeStroke::DashLine));
        QCOMPARE(shape->fill(), fillBefore);
    } else {
        QCOMPARE(shape->stroke(), strokeBefore);
    }

    // A single undo has to take back both the fill and the resource, which shows that they were
    // recorded as one step.
    window.document->history()->undo();
    QCOMPARE(shape->fill(), fillBefore);
    QCOMPARE(shape->stroke(), strokeBefore);
    QCOMPARE(window.theme()->resourceCount(), resourceCount);
}

// Provides main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in a source file rather than a header.
QTEST_MAIN(tst_AppearanceFrame)
#include "tst_appearanceframe.moc"
