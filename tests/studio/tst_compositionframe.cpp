/*
 * Drives the controls of a property panel and checks together the value stored in the shape, what
 * the control shows and the step added to the document history. Each test function builds a fresh
 * Window per data row and shows one of its two objects; tests that count steps first read the
 * history index, so steps from the setup do not matter. Fields and switches travel through the
 * data tables as ints, which fieldFor(), valueFor() and a switch statement turn back into widgets
 * and model values. Undo and direct shape changes cover the way back to the widgets.
 */
#include "CanvasFixture.h"
#include "StudioTestSupport.h"

#include "design/document/IDocumentHistory.h"
#include "design/document/StyleDocument.h"
#include "design/document/StyleObjectHistoryCommand.h"
#include "design/model/IStyleFrame.h"
#include "design/model/StyleObject.h"
#include "design/model/StyleShape.h"
#include "kavrin/widgets/ToggleSwitch.h"
#include "studio/CompositionFrame.h"
#include "studio/LayoutFrame.h"
#include "studio/MarginsEditBox.h"
#include "studio/PaddingsEditBox.h"
#include "studio/SDApplicationSettings.h"
#include "studio/VHConstraintPolicyEdit.h"
#include "studio/VHDocumentPanel.h"
#include "studio/VHDocumentPropertyPanel.h"
#include "studio/VHPercentEdit.h"
#include "studio/VHPercentFactorWidget.h"
#include "studio/VHPropCheckBox.h"
#include "studio/VHShortLineEdit.h"

#include <QComboBox>
#include <functional>
#include <QtTest>

namespace {

// "Box", a rectangle docked to the top of "Board" with a vertical spacing of 4,
// margins 1, 2, 3, 4, a minimum size of 2 x 2 and an opacity of 0.8; "Group", a group docked left with
// a horizontal spacing of 6 and paddings 1, 2, 3, 4. Expert mode is on so the
// size limits show.
struct Window : StudioTest::CanvasFixture
{
    // Prepares both objects before the window opens and fetches the panel pointers afterwards. The
    // two are docked to different sides because the dock decides which spacing row shows: the top
    // dock of "Box" gives the vertical one, the left dock of "Group" the horizontal one, so
    // between them both can be typed into.
    Window()
    {
        box = addShape(StyleObjectKind::Rect, board, QStringLiteral("Box"), QRectF(100, 80, 120, 60), Qt::red);
        StyleShape *boxShape = StyleShape::cast(box);
        // The arguments are the dock, fixed width, fixed height, the left, top, right and bottom
        // anchors, then vertical and horizontal spacing. Here the last two are 4 and 0, for the
        // group below 0 and 6.
        boxShape->setConstraint(StyleShapeConstraint(StyleShapeConstraint::AlignTop, false, false, false, false,
                                                     false, false, 4, 0));
        boxShape->setMargins(StyleShapeMargins(1, 2, 3, 4));
        boxShape->setOpacity(0.8);
        boxShape->setMinimumSize(QSizeF(2, 2));
        group = document->createObject(QUuid::createUuid(), QUuid(), StyleObjectKind::Group, StyleObjectRef(board),
                                       -1, QStringLiteral("Group"));
        StyleShape *groupShape = StyleShape::cast(group);
        groupShape->setGeometry(QRectF(20, 20, 60, 60));
        groupShape->setConstraint(StyleShapeConstraint(StyleShapeConstraint::AlignLeft, false, false, false, false,
                                                       false, false, 0, 6));
        IStyleFrame::cast(group)->setPaddings(StyleShapePaddings(1, 2, 3, 4));
        showWindow(QSize(1000, 800), WaitFor::Active);
        properties = panel->propertyPanel();
        composition = properties->compositionFrame();
        layout = properties->layoutFrame();
        settings->setExpertMode(true);
        panel->settingsUpdated(settings.get());
    }

    StyleObject *box = nullptr;
    StyleObject *group = nullptr;
    VHDocumentPropertyPanel *properties = nullptr;
    CompositionFrame *composition = nullptr;
    LayoutFrame *layout = nullptr;
};

// Names the fields of the data tables. The numbers mean nothing outside fieldFor() and valueFor(),
// and a new entry needs a case in both: without one the first returns null and the second 0.
enum Field {
    Opacity,
    MinimumWidth,
    MaximumHeight,
    VerticalSpacing,
    HorizontalSpacing,
    MarginLeft,
    PaddingBottom,
};

QLineEdit *fieldFor(const Window &window, int field)
{
    VHConstraintPolicyEdit *constraint = window.layout->constraintEdit();
    switch (field) {
    case Opacity:
        return window.composition->opacityWidget()->edit();
    case MinimumWidth:
        return constraint->minWidthEdit();
    case MaximumHeight:
        return constraint->maxHeightEdit();
    case VerticalSpacing:
        return constraint->verticalSpacingEdit();
    case HorizontalSpacing:
        return constraint->horizontalSpacingEdit();
    case MarginLeft:
        return window.layout->marginsBox()->edit(0);
    case PaddingBottom:
        return window.layout->paddingsBox()->edit(3);
    }
    return nullptr;
}

// Reads the model, not the widget, and in the model's own units: opacity comes back as 0.8 while
// the edit shows percent. PaddingBottom goes through the frame interface, which a rectangle lacks,
// so ask for it only on the group.
double valueFor(StyleObject *object, int field)
{
    const StyleShape *shape = StyleShape::cast(object);
    switch (field) {
    case Opacity:
        return shape->opacity();
    case MinimumWidth:
        return shape->minimumSize().width();
    case MaximumHeight:
        return shape->maximumSize().height();
    case VerticalSpacing:
        return shape->constraint().verticalSpacing();
    case HorizontalSpacing:
        return shape->constraint().horizontalSpacing();
    case MarginLeft:
        return shape->margins().marginLeft();
    case PaddingBottom:
        return IStyleFrame::cast(object)->paddings().paddingBottom();
    }
    return 0;
}


} // namespace

using StudioTest::typeInto;

class tst_CompositionFrame : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        StudioTest::installMessageHandler();
        QCoreApplication::setOrganizationName(QStringLiteral("Calderwick"));
    }
    void cleanup() { StudioTest::checkMessages(); }

    void fieldEdits_data();
    void fieldEdits();
    void switchEdits_data();
    void switchEdits();
    void opacityDisplayClamps_data();
    void opacityDisplayClamps();
    void compositionChoice();
    void layoutSlotWithoutObject_data();
    void layoutSlotWithoutObject();
};

// "typed" goes into the edit; "stored" is the model value and "shown" the edit's text afterwards,
// which differ where input is clamped or converted. "kind" and "step" describe the one history
// entry expected. The enum is cast to int because a column accepts only its declared type.
void tst_CompositionFrame::fieldEdits_data()
{
    QTest::addColumn<bool>("onGroup");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("step");

    const QString box = QStringLiteral("'Box'");
    const QString group = QStringLiteral("'Group'");
    auto step = [](const char *property, const QString &name) {
        return QStringLiteral("Change property '%1' for %2").arg(QLatin1String(property), name);
    };
    QTest::newRow("opacity") << false << int(Opacity) << "50" << 0.5 << "50" << 14 << step("Opacity", box);
    // 150 percent is limited to 100, stored as 1.0, and the edit's text is rewritten to match; -5
    // in the next row ends as 0.0 and "0". Both results still differ from the initial 0.8, so a
    // step is recorded.
    QTest::newRow("opacity above 100") << false << int(Opacity) << "150" << 1.0 << "100" << 14
                                       << step("Opacity", box);
    QTest::newRow("opacity below 0") << false << int(Opacity) << "-5" << 0.0 << "0" << 14 << step("Opacity", box);
    QTest::newRow("minimum width") << false << int(MinimumWidth) << "5" << 5.0 << "5" << 17
                                   << step("Minimum Size", box);
    QTest::newRow("maximum height") << false << int(MaximumHeight) << "500" << 500.0 << "500" << 18
                                    << step("Maximum Size", box);
    QTest::newRow("vertical spacing") << false << int(VerticalSpacing) << "9" << 9.0 << "9" << 22
                                      << step("Vertical-Spacing", box);
    // An emptied spacing field does not mean zero: it stores -1 and stays blank. Coming from 4
    // that is a change, so it counts as one step.
    QTest::newRow("vertical spacing cleared") << false << int(VerticalSpacing) << "" << -1.0 << "" << 22
                                              << step("Vertical-Spacing", box);
    QTest::newRow("horizontal spacing") << true << int(HorizontalSpacing) << "3" << 3.0 << "3" << 23
                                        << step("Horizontal-Spacing", group);
    QTest::newRow("horizontal spacing cleared") << true << int(HorizontalSpacing) << "" << -1.0 << "" << 23
                                                << step("Horizontal-Spacing", group);
    QTest::newRow("margin left") << false << int(MarginLeft) << "7" << 7.0 << "7" << 3 << step("Margins", box);
    QTest::newRow("padding bottom") << true << int(PaddingBottom) << "8" << 8.0 << "8" << 4
                                    << step("Padding", group);
}

// Each field: Escape while typing restores it without a step, the value
// already shown records none, a new value one step of its kind.
void tst_CompositionFrame::fieldEdits()
{
    QFETCH(bool, onGroup);
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(double, stored);
    QFETCH(QString, shown);
    QFETCH(int, kind);
    QFETCH(QString, step);
    Window window;
    StyleObject *object = onGroup ? window.group : window.box;
    window.show(object);
    QLineEdit *edit = fieldFor(window, field);
    // The field has to be visible for the object of this row, or typing into it would prove
    // nothing: vertical spacing relies on the box's top dock, horizontal spacing on the group's
    // left dock.
    QVERIFY(edit->isVisibleTo(window.properties));
    const QString before = edit->text();
    const double beforeValue = valueFor(object, field);
    const int start = window.historyIndex();

    // A row that types nothing uses 12 here, so that Escape has a changed text to discard. Focus
    // must be gone as well, which shows that Escape ended the editing and did not just reset the
    // text.
    typeInto(edit, typed.isEmpty() ? QStringLiteral("12") : typed, Qt::Key_Escape);
    QCOMPARE(edit->text(), before);
    QVERIFY(!edit->hasFocus());
    QCOMPARE(window.historyIndex(), start);
    QCOMPARE(valueFor(object, field), beforeValue);

    typeInto(edit, before, Qt::Key_Return);
    QCOMPARE(window.historyIndex(), start);
    QCOMPARE(valueFor(object, field), beforeValue);

    // Exactly one step is allowed; two would mean the edit was committed twice, for instance by
    // Return and again on loss of focus.
    typeInto(edit, typed, Qt::Key_Return);
    QCOMPARE(window.historyIndex(), start + 1);
    QCOMPARE(window.lastStepKind(), kind);
    QCOMPARE(window.lastStepText(), step);
    QCOMPARE(valueFor(object, field), stored);
    QCOMPARE(edit->text(), shown);

    window.document->history()->undo();
    QCOMPARE(valueFor(object, field), beforeValue);
    QCOMPARE(edit->text(), before);
}

enum Switch { Clipping, FixedFrame, ContentAware, FixedWidth };

void tst_CompositionFrame::switchEdits_data()
{
    QTest::addColumn<int>("control");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("step");
    QTest::newRow("clip content") << int(Clipping) << 19 << "Change property 'Clipping' for 'Group'";
    QTest::newRow("frame") << int(FixedFrame) << 20 << "Change property 'Frame' for 'Group'";
    QTest::newRow("content-aware") << int(ContentAware) << 24 << "Change property 'Content-Aware' for 'Group'";
    QTest::newRow("fixed width") << int(FixedWidth) << 16 << "Change property 'Constraint' for 'Group'";
}

// The on/off controls of a group: a click is one step of its kind that turns
// the property over; a second click turns it back with another step.
void tst_CompositionFrame::switchEdits()
{
    QFETCH(int, control);
    QFETCH(int, kind);
    QFETCH(QString, step);
    Window window;
    window.show(window.group);
    const IStyleFrame *frame = IStyleFrame::cast(window.group);
    const StyleShape *shape = StyleShape::cast(window.group);
    QAbstractButton *button = nullptr;
    std::function<bool()> value;
    switch (control) {
    case Clipping:
        button = window.layout->clippingBox();
        value = [frame] { return frame->isClipping(); };
        break;
    case FixedFrame:
        button = window.layout->frameBox();
        value = [frame] { return frame->isFrame(); };
        break;
    case ContentAware:
        button = window.layout->contentAwareSwitch();
        value = [frame] { return frame->isContentAware(); };
        break;
    case FixedWidth:
        button = window.layout->constraintEdit()->fixedWidthBox();
        value = [shape] { return shape->constraint().constraintWidth(); };
        break;
    }
    QVERIFY(button->isVisibleTo(window.properties));
    const bool before = value();
    const int start = window.historyIndex();

    // With start at 7 the clicks must give index 8 and then 9: the second is neither merged into
    // the first nor treated as its undo. Model and button are both compared, so that neither can
    // turn over alone.
    for (int click = 1; click <= 2; ++click) {
        button->click();
        QCOMPARE(window.historyIndex(), start + click);
        QCOMPARE(window.lastStepKind(), kind);
        QCOMPARE(window.lastStepText(), step);
        const bool expected = click == 1 ? !before : before;
        QCOMPARE(value(), expected);
        QCOMPARE(button->isChecked(), expected);
    }
}

// The percentage drops its fraction instead of rounding up: 0.375 is 37.5 percent and shows as 37.
// 1.7 would be 170 and shows 100, -0.4 would be -40 and shows 0.
void tst_CompositionFrame::opacityDisplayClamps_data()
{
    QTest::addColumn<double>("opacity");
    QTest::addColumn<QString>("shown");
    QTest::newRow("whole") << 1.0 << "100";
    QTest::newRow("above 1") << 1.7 << "100";
    QTest::newRow("negative") << -0.4 << "0";
    QTest::newRow("fraction") << 0.375 << "37";
}

// Values outside 0..1 come from files; the display keeps to 0..100.
void tst_CompositionFrame::opacityDisplayClamps()
{
    QFETCH(double, opacity);
    QFETCH(QString, shown);
    Window window;
    window.show(window.box);
    // Set straight on the shape, past the history and the widgets, so the panel has to be told
    // through objectChanged(), which refreshes the edit and returns false here.
    StyleShape::cast(window.box)->setOpacity(opacity);
    QVERIFY(!window.properties->objectChanged(window.box));
    QCOMPARE(window.composition->opacityWidget()->edit()->text(), shown);
}

// The combo index is compared directly with the enum value, so the entry for Normal has to sit at
// that index. PassThrough is found by its text instead, and the stored value proves that the entry
// maps to the right mode.
void tst_CompositionFrame::compositionChoice()
{
    Window window;
    window.show(window.box);
    QComboBox *combo = window.composition->compositionBox();
    QCOMPARE(combo->count(), 18);
    QCOMPARE(combo->currentIndex(), int(IStyleShapeAppearance::Normal));
    const int start = window.historyIndex();

    combo->setCurrentIndex(IStyleShapeAppearance::Normal);
    QCOMPARE(window.historyIndex(), start);

    combo->setCurrentIndex(combo->findText(QStringLiteral("PassThrough")));
    QCOMPARE(window.historyIndex(), start + 1);
    QCOMPARE(window.lastStepKind(), 15);
    QCOMPARE(window.lastStepText(), QStringLiteral("Change property 'Composition' for 'Box'"));
    QCOMPARE(StyleShape::cast(window.box)->composition(), IStyleShapeAppearance::PassThrough);

    window.document->history()->undo();
    QCOMPARE(StyleShape::cast(window.box)->composition(), IStyleShapeAppearance::Normal);
    QCOMPARE(combo->currentIndex(), int(IStyleShapeAppearance::Normal));
}

void tst_CompositionFrame::layoutSlotWithoutObject_data()
{
    QTest::addColumn<bool>("showBox"); // false: nothing shown
    QTest::addColumn<int>("slot");
    for (bool showBox : {false, true}) {
        const char *prefix = showBox ? "rectangle" : "nothing";
        // A rectangle has no frame: only the frame slots must refuse it.
        const int first = showBox ? 5 : 0;
        // The limit has to follow the cases in the test below: a number without a case would call
        // nothing and pass.
        for (int slot = first; slot < 9; ++slot)
            QTest::addRow("%s %d", prefix, slot) << showBox << slot;
    }
}

// Slots reached while the shown object cannot take the edit record nothing.
void tst_CompositionFrame::layoutSlotWithoutObject()
{
    QFETCH(bool, showBox);
    QFETCH(int, slot);
    Window window;
    // For the empty case the group is shown first and then taken away, so the panel has held an
    // object that a slot could wrongly go on editing.
    window.show(showBox ? window.box : window.group);
    if (!showBox)
        window.properties->setObject(nullptr);
    LayoutFrame *layout = window.layout;
    const int start = window.historyIndex();
    switch (slot) {
    case 0:
        layout->constraintChanged(StyleShapeConstraint(StyleShapeConstraint::AlignBottom, true, true, false, false,
                                                       false, false, 2, 2));
        break;
    case 1:
        layout->minimumChanged(QSizeF(5, 5));
        break;
    case 2:
        layout->maximumChanged(QSizeF(50, 50));
        break;
    case 3:
        layout->verticalSpacingChanged();
        break;
    case 4:
        layout->marginsChanged(StyleShapeMargins(5, 5, 5, 5));
        break;
    case 5:
        layout->paddingsChanged(StyleShapePaddings(5, 5, 5, 5));
        break;
    case 6:
        // setChecked() does not emit clicked(), so the slot still has to be called by hand. It
        // then finds the box already in its new state, as it would after a real click.
        layout->clippingBox()->setChecked(true);
        layout->clippingClicked();
        break;
    case 7:
        layout->frameBox()->setChecked(true);
        layout->frameClicked();
        break;
    case 8:
        layout->contentAwareSwitch()->setOn(true);
        layout->contentAwareClicked();
        break;
    }
    QCOMPARE(window.historyIndex(), start);
}

QTEST_MAIN(tst_CompositionFrame)
#include "tst_compositionframe.moc"
