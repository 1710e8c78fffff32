/*
 * Tests two widgets without a document: the constraint editor with its dock and anchor picker, and
 * the scroll area that holds one panel. Helpers turn picker states and anchor flags into short
 * strings, so a data row can spell out a whole state. Tests that count signals set a state first,
 * attach the spies, act, and then compare signals, widgets and values read back; setters must stay
 * silent, while a user's edit emits once. The scroll area tests compare ranges and positions with
 * numbers worked out from the panel and viewport sizes.
 */
#include "StudioTestSupport.h"

#include "design/model/StyleShapeConstraint.h"
#include "studio/AlignmentItem.h"
#include "studio/FixedLabel.h"
#include "studio/VHConstraintPolicyEdit.h"
#include "studio/VHScrollWidgetArea.h"
#include "studio/VHShortLineEdit.h"
#include "studio/VHStyleShapeAligmentWidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

// The nine items in a fixed order, so check states read as one string.
const char *const itemNames[9] = {"leftItem", "rightItem", "topItem", "bottomItem", "centerItem",
                                  "leftAnchor", "rightAnchor", "topAnchor", "bottomAnchor"};

// The order must match itemNames entry by entry, because itemNamed() and checkedItems() pair the
// two lists by index; a swap here would make rows look at the wrong item. Their loops also count
// on exactly nine entries.
QList<AlignmentItem *> items(const VHStyleShapeAligmentWidget *w)
{
    return {w->leftItem(), w->rightItem(), w->topItem(), w->bottomItem(), w->centerItem(),
            w->leftAnchor(), w->rightAnchor(), w->topAnchor(), w->bottomAnchor()};
}

AlignmentItem *itemNamed(const VHStyleShapeAligmentWidget *w, const QString &name)
{
    const QList<AlignmentItem *> all = items(w);
    for (int i = 0; i < 9; ++i) {
        if (name == QLatin1String(itemNames[i]))
            return all.at(i);
    }
    return nullptr;
}

// The names of the checked items joined by spaces.
QString checkedItems(const VHStyleShapeAligmentWidget *w)
{
    // Names come in table order, not in the order the items were checked, so an expected string
    // has to be written the same way: "centerItem leftAnchor" and not the reverse. No checked item
    // gives an empty string.
    QStringList names;
    const QList<AlignmentItem *> all = items(w);
    for (int i = 0; i < 9; ++i) {
        if (all.at(i)->isChecked())
            names.append(QLatin1String(itemNames[i]));
    }
    return names.join(QLatin1Char(' '));
}

// Anchor flags as "LTRB" letters of the set ones.
StyleShapeConstraint makeConstraint(int alignment, const QString &anchors, bool fixedWidth = false,
                                    bool fixedHeight = false)
{
    return StyleShapeConstraint(alignment, fixedWidth, fixedHeight, anchors.contains(QLatin1Char('L')),
                                anchors.contains(QLatin1Char('T')), anchors.contains(QLatin1Char('R')),
                                anchors.contains(QLatin1Char('B')), 0, 0);
}

// Reverses makeConstraint() for the anchors. Letters are added in LTRB order, so a row expecting
// left and bottom must say "LB"; "BL" would work as input but would not match as a result.
QString anchorsOf(const StyleShapeConstraint &c)
{
    QString s;
    if (c.constraintLeft())
        s += QLatin1Char('L');
    if (c.constraintTop())
        s += QLatin1Char('T');
    if (c.constraintRight())
        s += QLatin1Char('R');
    if (c.constraintBottom())
        s += QLatin1Char('B');
    return s;
}

// Every signal of the editor and its picker, to prove a setter silent.
struct EditorSpies {
    // A spy counts from its construction on, so build this after the setup calls whose signals
    // should not count. The picker has a spy of its own, since a setter could leave the editor
    // silent and still make the picker emit.
    explicit EditorSpies(VHConstraintPolicyEdit *edit)
        : constraint(edit, &VHConstraintPolicyEdit::constraintChanged)
        , minimum(edit, &VHConstraintPolicyEdit::minimumChanged)
        , maximum(edit, &VHConstraintPolicyEdit::maximumChanged)
        , vertical(edit, &VHConstraintPolicyEdit::verticalSpacingChanged)
        , horizontal(edit, &VHConstraintPolicyEdit::horizontalSpacingChanged)
        , picker(edit->alignWidget(), &VHStyleShapeAligmentWidget::changed)
    {
    }
    int total() const
    {
        return int(constraint.count() + minimum.count() + maximum.count() + vertical.count()
                   + horizontal.count() + picker.count());
    }
    QSignalSpy constraint, minimum, maximum, vertical, horizontal, picker;
};

// Replaces the text of a property edit the way a user does and confirms it.
void typeInto(QLineEdit *edit, const QString &text)
{
    // The edit starts out read-only and a click unlocks it; keys sent before that would change
    // nothing.
    QTest::mouseClick(edit, Qt::LeftButton);
    QVERIFY(!edit->isReadOnly());
    edit->selectAll();
    // Backspace has to empty the field by itself, because keyClicks() with an empty text sends
    // nothing; a row with "" would otherwise confirm the old value.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

} // namespace

class tst_ConstraintEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { StudioTest::installMessageHandler(); }
    void cleanup() { StudioTest::checkMessages(); }

    void pickerGeometry_data();
    void pickerGeometry();
    void clickRules_data();
    void clickRules();
    void setConstraint_data();
    void setConstraint();
    void spacing_data();
    void spacing();
    void editsEmit_data();
    void editsEmit();
    void expertMode();

    void setWidget_data();
    void setWidget();
    void scrollRanges();
    void followsPanelLayout();
    void emptySizeHint();
    void tabScrolls_data();
    void tabScrolls();
};

// The cross is built from 25 px items and 18 px deep anchors: along either axis 25 + 18 + 25 + 18
// + 25 gives the size hint of 111. The middle row and column start at 25 + 18 = 43, the far anchor
// at 68 and the far item at 86.
void tst_ConstraintEditor::pickerGeometry_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("topItem") << "topItem" << QRect(43, 0, 25, 25);
    QTest::newRow("topAnchor") << "topAnchor" << QRect(43, 25, 25, 18);
    QTest::newRow("centerItem") << "centerItem" << QRect(43, 43, 25, 25);
    QTest::newRow("bottomAnchor") << "bottomAnchor" << QRect(43, 68, 25, 18);
    QTest::newRow("bottomItem") << "bottomItem" << QRect(43, 86, 25, 25);
    QTest::newRow("leftItem") << "leftItem" << QRect(0, 43, 25, 25);
    QTest::newRow("leftAnchor") << "leftAnchor" << QRect(25, 43, 18, 25);
    QTest::newRow("rightAnchor") << "rightAnchor" << QRect(68, 43, 18, 25);
    QTest::newRow("rightItem") << "rightItem" << QRect(86, 43, 25, 25);
}

// The cross stays at the top-left corner of a larger widget.
void tst_ConstraintEditor::pickerGeometry()
{
    QFETCH(QString, item);
    QFETCH(QRect, geometry);
    VHStyleShapeAligmentWidget picker;
    QCOMPARE(picker.sizeHint(), QSize(111, 111));
    picker.resize(200, 150);
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    QCOMPARE(itemNamed(&picker, item)->geometry(), geometry);
}

// Alignment runs 0 free, 1 top, 2 bottom, 3 left, 4 right. Docks and anchors exclude each other:
// docking clears the anchors, and setting an anchor drops the dock, so top plus a click on
// leftAnchor gives 0 with "L". Without a dock the anchors toggle one by one, and centerItem stays
// checked beside them.
void tst_ConstraintEditor::clickRules_data()
{
    QTest::addColumn<int>("startAlignment");
    QTest::addColumn<QString>("startAnchors");
    QTest::addColumn<QString>("click");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QString>("anchors");
    QTest::addColumn<bool>("fixedWidth");

    QTest::newRow("left dock clears anchors")
        << 0 << "LTRB" << "leftItem" << "leftItem" << 3 << "" << false;
    QTest::newRow("anchor under top dock undocks")
        << 1 << "" << "leftAnchor" << "centerItem leftAnchor" << 0 << "L" << false;
    QTest::newRow("anchor click unsets it") << 0 << "LB" << "leftAnchor" << "centerItem bottomAnchor" << 0
                                            << "B" << false;
    QTest::newRow("centre keeps anchors") << 0 << "TB" << "centerItem" << "centerItem topAnchor bottomAnchor"
                                          << 0 << "TB" << false;
    QTest::newRow("bottom from right") << 4 << "" << "bottomItem" << "bottomItem" << 2 << "" << false;
    QTest::newRow("centre from top") << 1 << "" << "centerItem" << "centerItem" << 0 << "" << false;
    QTest::newRow("fixed width") << 3 << "" << "fixedWidthBox" << "leftItem" << 3 << "" << true;
}

void tst_ConstraintEditor::clickRules()
{
    QFETCH(int, startAlignment);
    QFETCH(QString, startAnchors);
    QFETCH(QString, click);
    QFETCH(QString, checked);
    QFETCH(int, alignment);
    QFETCH(QString, anchors);
    QFETCH(bool, fixedWidth);

    VHConstraintPolicyEdit edit;
    edit.setConstraint(makeConstraint(startAlignment, startAnchors), QSizeF(), QSizeF());
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    EditorSpies spies(&edit);

    QWidget *target = click == QLatin1String("fixedWidthBox") ? static_cast<QWidget *>(edit.fixedWidthBox())
                                                               : itemNamed(edit.alignWidget(), click);
    // A real mouse click, not setChecked(), so the click handling decides what else changes. One
    // constraintChanged() has to cover it all, even where leftItem replaces the centre and four
    // anchors and six items turn over.
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(target->width() / 2, target->height() / 2));

    QCOMPARE(checkedItems(edit.alignWidget()), checked);
    QCOMPARE(spies.constraint.count(), 1);
    const auto emitted = spies.constraint.at(0).at(0).value<StyleShapeConstraint>();
    QCOMPARE(emitted.alignment(), alignment);
    QCOMPARE(anchorsOf(emitted), anchors);
    QCOMPARE(emitted.constraintWidth(), fixedWidth);
    QVERIFY(emitted == edit.constraint());
}

// "readAlignment" is what constraint() returns after the setter. A docked shape keeps no anchors:
// 2 with "L" checks only bottomItem. The vertical spacing row belongs to top and bottom, the
// horizontal one to left and right, and a free shape shows neither.
void tst_ConstraintEditor::setConstraint_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QString>("anchors");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<bool>("verticalRow");
    QTest::addColumn<bool>("horizontalRow");
    QTest::addColumn<int>("readAlignment");

    QTest::newRow("bottom hides anchors") << 2 << "L" << "bottomItem" << true << false << 2;
    QTest::newRow("top") << 1 << "TB" << "topItem" << true << false << 1;
    QTest::newRow("left") << 3 << "" << "leftItem" << false << true << 3;
    QTest::newRow("right") << 4 << "R" << "rightItem" << false << true << 4;
    QTest::newRow("free with anchors") << 0 << "LTRB" << "centerItem leftAnchor rightAnchor topAnchor bottomAnchor"
                                       << false << false << 0;
    // A value from a file outside 0..4 must not leave the previous shape's dock showing.
    QTest::newRow("unknown alignment") << 7 << "L" << "" << false << false << 0;
}

// Shown after a right-docked, fixed shape so every state has to change.
void tst_ConstraintEditor::setConstraint()
{
    QFETCH(int, alignment);
    QFETCH(QString, anchors);
    QFETCH(QString, checked);
    QFETCH(bool, verticalRow);
    QFETCH(bool, horizontalRow);
    QFETCH(int, readAlignment);

    VHConstraintPolicyEdit edit;
    edit.setConstraint(makeConstraint(4, QString(), true, true), QSizeF(5, 5), QSizeF(9, 9));
    EditorSpies spies(&edit);
    // Width is released while height stays fixed, so mixing up the two flags would show. Whole
    // numbers are printed plain and others with two decimals: 12 gives "12", 2.5 gives "2.50" and
    // 0.125 is rounded to "0.13".
    edit.setConstraint(makeConstraint(alignment, anchors, false, true), QSizeF(12, 2.5), QSizeF(300, 0.125));

    QCOMPARE(checkedItems(edit.alignWidget()), checked);
    // isHidden() is asked because the editor is never shown here: isVisible() would be false for
    // every row, while isHidden() reflects the child's own flag.
    QCOMPARE(edit.verticalSpacingLabel()->isHidden(), !verticalRow);
    QCOMPARE(edit.verticalSpacingEdit()->isHidden(), !verticalRow);
    QCOMPARE(edit.horizontalSpacingLabel()->isHidden(), !horizontalRow);
    QCOMPARE(edit.horizontalSpacingEdit()->isHidden(), !horizontalRow);
    QCOMPARE(edit.minWidthEdit()->text(), QStringLiteral("12"));
    QCOMPARE(edit.minHeightEdit()->text(), QStringLiteral("2.50"));
    QCOMPARE(edit.maxWidthEdit()->text(), QStringLiteral("300"));
    QCOMPARE(edit.maxHeightEdit()->text(), QStringLiteral("0.13"));
    QVERIFY(edit.minWidthEdit()->isReadOnly());
    QVERIFY(!edit.fixedWidthBox()->isChecked());
    QVERIFY(edit.fixedHeightBox()->isChecked());

    const StyleShapeConstraint read = edit.constraint();
    QCOMPARE(read.alignment(), readAlignment);
    // Anchors survive only for a shape that was given as free. The row with alignment 7 also reads
    // back as 0, but its "L" must be gone, hence the test of both numbers.
    QCOMPARE(anchorsOf(read), readAlignment == 0 && alignment == 0 ? anchors : QString());
    QCOMPARE(spies.total(), 0);
}

// Spacing below zero means automatic: it is shown as empty text over the placeholder and read back
// as exactly -1, so -0.5 and -3 lose their value. Zero is a real spacing and shows "0".
void tst_ConstraintEditor::spacing_data()
{
    QTest::addColumn<double>("vertical");
    QTest::addColumn<double>("horizontal");
    QTest::addColumn<QString>("verticalText");
    QTest::addColumn<QString>("horizontalText");
    QTest::addColumn<double>("verticalRead");
    QTest::addColumn<double>("horizontalRead");

    QTest::newRow("auto and 8") << -1.0 << 8.0 << "" << "8" << -1.0 << 8.0;
    QTest::newRow("fraction and zero") << 2.5 << 0.0 << "2.50" << "0" << 2.5 << 0.0;
    QTest::newRow("any negative is auto") << -0.5 << -3.0 << "" << "" << -1.0 << -1.0;
}

void tst_ConstraintEditor::spacing()
{
    QFETCH(double, vertical);
    QFETCH(double, horizontal);
    QFETCH(QString, verticalText);
    QFETCH(QString, horizontalText);
    QFETCH(double, verticalRead);
    QFETCH(double, horizontalRead);

    VHConstraintPolicyEdit edit;
    edit.setSpacing(4, 4);
    EditorSpies spies(&edit);
    edit.setSpacing(vertical, horizontal);

    QCOMPARE(edit.verticalSpacingEdit()->text(), verticalText);
    QCOMPARE(edit.horizontalSpacingEdit()->text(), horizontalText);
    QCOMPARE(edit.verticalSpacingEdit()->placeholderText(), QStringLiteral("Auto"));
    const StyleShapeConstraint read = edit.constraint();
    QCOMPARE(read.verticalSpacing(), verticalRead);
    QCOMPARE(read.horizontalSpacing(), horizontalRead);
    double v = 0;
    double h = 0;
    edit.spacing(v, h);
    QCOMPARE(v, verticalRead);
    QCOMPARE(h, horizontalRead);
    QCOMPARE(spies.total(), 0);
}

// A size row lists both halves, since the signal carries the whole size: with a minimum of 10 x
// 20, clearing the width gives 0 x 20. Text that is no number also counts as 0. In a spacing field
// empty means -1 instead.
void tst_ConstraintEditor::editsEmit_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<double>("spacing");

    QTest::newRow("empty min width is 0") << "minWidth" << "" << "minimum" << QSizeF(0, 20) << 0.0;
    QTest::newRow("min height") << "minHeight" << "7.5" << "minimum" << QSizeF(10, 7.5) << 0.0;
    QTest::newRow("max width not a number") << "maxWidth" << "abc" << "maximum" << QSizeF(0, 400) << 0.0;
    QTest::newRow("cleared vertical spacing") << "vertical" << "" << "vertical" << QSizeF() << -1.0;
    QTest::newRow("horizontal spacing") << "horizontal" << "6" << "horizontal" << QSizeF() << 6.0;
}

void tst_ConstraintEditor::editsEmit()
{
    QFETCH(QString, edit);
    QFETCH(QString, text);
    QFETCH(QString, signal);
    QFETCH(QSizeF, size);
    QFETCH(double, spacing);

    VHConstraintPolicyEdit editor;
    // Docked top and left in turn would hide one spacing row; free shows neither,
    // so both rows are forced visible for typing.
    editor.setConstraint(makeConstraint(0, QString()), QSizeF(10, 20), QSizeF(300, 400));
    editor.setSpacing(3, 3);
    editor.verticalSpacingEdit()->show();
    editor.horizontalSpacingEdit()->show();
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    EditorSpies spies(&editor);

    QLineEdit *target = edit == QLatin1String("minWidth") ? static_cast<QLineEdit *>(editor.minWidthEdit())
        : edit == QLatin1String("minHeight")              ? editor.minHeightEdit()
        : edit == QLatin1String("maxWidth")               ? editor.maxWidthEdit()
        : edit == QLatin1String("vertical")               ? editor.verticalSpacingEdit()
                                                          : editor.horizontalSpacingEdit();
    typeInto(target, text);

    QSignalSpy *expected = signal == QLatin1String("minimum") ? &spies.minimum
        : signal == QLatin1String("maximum")                 ? &spies.maximum
        : signal == QLatin1String("vertical")                ? &spies.vertical
                                                             : &spies.horizontal;
    QCOMPARE(expected->count(), 1);
    QCOMPARE(spies.total(), 1);
    // QSizeF() is -1 x -1 and therefore invalid, which marks the spacing rows; 0 x 20 is still
    // valid. Spacing values are read from the editor and not from the signal.
    if (size.isValid()) {
        QCOMPARE(expected->at(0).at(0).toSizeF(), size);
    } else {
        double v = 0;
        double h = 0;
        editor.spacing(v, h);
        QCOMPARE(signal == QLatin1String("vertical") ? v : h, spacing);
    }
}

void tst_ConstraintEditor::expertMode()
{
    VHConstraintPolicyEdit edit;
    // Docked to the top, so the vertical spacing row is visible and the horizontal one hidden.
    // Expert mode must change neither, and above all must not reveal the hidden row when it is
    // switched on.
    edit.setConstraint(makeConstraint(1, QString()), QSizeF(), QSizeF());
    const QList<QWidget *> rows = {edit.minWidthLabel(), edit.minWidthEdit(), edit.maxWidthLabel(),
                                   edit.maxWidthEdit(), edit.minHeightLabel(), edit.minHeightEdit(),
                                   edit.maxHeightLabel(), edit.maxHeightEdit()};
    for (QWidget *row : rows)
        QVERIFY(!row->isHidden());

    EditorSpies spies(&edit);
    for (bool on : {false, true}) {
        edit.setExpertMode(on);
        for (QWidget *row : rows)
            QCOMPARE(row->isHidden(), !on);
        QVERIFY(!edit.fixedWidthBox()->isHidden());
        QVERIFY(!edit.fixedHeightBox()->isHidden());
        QVERIFY(!edit.verticalSpacingEdit()->isHidden());
        QVERIFY(edit.horizontalSpacingEdit()->isHidden());
    }
    QCOMPARE(spies.total(), 0);
}

// The same widget or null leaves the current one and its scroll position alone; a different widget
// takes its place and the old one is deleted.
void tst_ConstraintEditor::setWidget_data()
{
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<bool>("oldSurvives");

    QTest::newRow("same widget") << "same" << true;
    QTest::newRow("null") << "null" << true;
    QTest::newRow("other widget") << "other" << false;
    QTest::newRow("child of the old one") << "child" << false;
}

void tst_ConstraintEditor::setWidget()
{
    QFETCH(QString, replacement);
    QFETCH(bool, oldSurvives);

    VHScrollWidgetArea area;
    area.resize(200, 200);
    auto *first = new QWidget();
    first->setMinimumSize(150, 600);
    area.setWidget(first);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    area.verticalScrollBar()->setValue(100);
    QPointer<QWidget> old(first);

    QWidget *next = nullptr;
    if (replacement == QLatin1String("same"))
        next = first;
    else if (replacement == QLatin1String("other"))
        next = new QWidget();
    else if (replacement == QLatin1String("child"))
        next = new QWidget(first);
    // Guarded pointers turn null when their widget is destroyed, which plain ones do not. In the
    // child row "next" would die with its parent unless setWidget() takes it out of "first" before
    // deleting that.
    QPointer<QWidget> guardedNext(next);
    area.setWidget(next);

    QCOMPARE(!old.isNull(), oldSurvives);
    if (oldSurvives) {
        QCOMPARE(area.widget(), first);
        QCOMPARE(area.verticalScrollBar()->value(), 100);
        QCOMPARE(first->pos(), QPoint(0, -100));
    } else {
        QVERIFY(!guardedNext.isNull());
        QCOMPARE(area.widget(), next);
        // A replacement starts at the top, as a child of the viewport. Qt keeps a widget added to
        // a visible parent hidden until it is shown, so setWidget() has to show it.
        QCOMPARE(next->parentWidget(), area.viewport());
        QCOMPARE(area.verticalScrollBar()->value(), 0);
        QVERIFY(next->isVisible());
    }
}

// A panel taller than the viewport scrolls a page of one viewport height;
// the width follows the viewport, so nothing scrolls sideways.
void tst_ConstraintEditor::scrollRanges()
{
    VHScrollWidgetArea area;
    area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto *panel = new QWidget();
    panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    panel->setMinimumSize(120, 900);
    area.setWidget(panel);
    area.resize(250, 300);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));

    const QSize view = area.viewport()->size();
    QCOMPARE(panel->width(), view.width());
    QCOMPARE(panel->height(), 900);
    QCOMPARE(area.verticalScrollBar()->maximum(), 900 - view.height());
    QCOMPARE(area.verticalScrollBar()->pageStep(), view.height());
    QCOMPARE(area.horizontalScrollBar()->maximum(), 0);
    QVERIFY(!area.horizontalScrollBar()->isVisible());

    area.verticalScrollBar()->setValue(200);
    QCOMPARE(panel->pos(), QPoint(0, -200));
    // Taller than the panel: no scrolling left, and the panel grows.
    area.resize(250, 1200);
    // The position of 200 has to fall back to 0 together with the range, or the panel would stay
    // shifted up by 200 px in a viewport that could show it whole.
    QCOMPARE(area.verticalScrollBar()->maximum(), 0);
    QCOMPARE(panel->pos(), QPoint(0, 0));
    QCOMPARE(panel->height(), area.viewport()->height());
}

// Frames shown and hidden inside the panel change its height; the scroll
// range follows without the area being resized.
void tst_ConstraintEditor::followsPanelLayout()
{
    VHScrollWidgetArea area;
    area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *panel = new QWidget();
    auto *layout = new QVBoxLayout(panel);
    // Without margins or spacing the panel needs exactly 100 px per visible frame: 1000 for ten
    // and 500 for five.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QList<QWidget *> frames;
    for (int i = 0; i < 10; ++i) {
        auto *frame = new QWidget(panel);
        frame->setFixedHeight(100);
        layout->addWidget(frame);
        frames.append(frame);
    }
    area.setWidget(panel);
    area.resize(200, 300);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    QCOMPARE(area.verticalScrollBar()->maximum(), 1000 - area.viewport()->height());

    for (int i = 0; i < 5; ++i)
        frames.at(i)->hide();
    // QTRY_COMPARE runs the event loop until the values match. Qt posts layout changes as events,
    // so the range need not be up to date right after hide().
    QTRY_COMPARE(area.verticalScrollBar()->maximum(), 500 - area.viewport()->height());
    for (int i = 0; i < 5; ++i)
        frames.at(i)->show();
    QTRY_COMPARE(area.verticalScrollBar()->maximum(), 1000 - area.viewport()->height());
}

void tst_ConstraintEditor::emptySizeHint()
{
    VHScrollWidgetArea area;
    const int h = area.fontMetrics().height();
    // Twelve by eight font heights plus the frame on both sides is the hint without a widget: a
    // font height of 16 and a frame width of 1 give 194 x 130.
    QCOMPARE(area.sizeHint(), QSize(12 * h, 8 * h) + QSize(2, 2) * area.frameWidth());
    area.setFrameShape(QFrame::Box);
    area.setLineWidth(3);
    QCOMPARE(area.sizeHint(), QSize(12 * h, 8 * h) + QSize(2, 2) * area.frameWidth());
    QVERIFY(area.frameWidth() > 0);
}

void tst_ConstraintEditor::tabScrolls_data()
{
    QTest::addColumn<int>("startValue");
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("backward");
    QTest::addColumn<int>("expectedValue");

    // Buttons of 30 px at y = 10, 150, 600 and 900 (the last 400 px tall) in a
    // 1400 px panel shown through a 200 px viewport.
    QTest::newRow("down to a field below") << 0 << 1 << false << 600 + 30 + 50 - 200;
    // Tab goes to the field at y = 150, which ends at 180 and would reach 230 with the 50 px
    // margin, yet nothing moves: the margin counts only once the field itself is out of view.
    QTest::newRow("already visible") << 0 << 0 << false << 0;
    // Going up, the field's top edge less the 50 px margin comes to the top of the view: 100.
    // Going down, in the first row, its bottom edge plus the margin meets the lower end: 680 - 200
    // = 480.
    QTest::newRow("back up to a field above") << 500 << 2 << true << 150 - 50;
    // Grown by the margins it spans 850..1349, whose centre 1099 comes to the
    // middle of the view.
    QTest::newRow("taller than the view is centred") << 0 << 2 << false << 1099 - 100;
}

void tst_ConstraintEditor::tabScrolls()
{
    QFETCH(int, startValue);
    QFETCH(int, from);
    QFETCH(bool, backward);
    QFETCH(int, expectedValue);

    VHScrollWidgetArea area;
    area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *panel = new QWidget();
    panel->setMinimumSize(200, 1400);
    QList<QPushButton *> fields;
    const QList<QRect> places = {QRect(10, 10, 100, 30), QRect(10, 150, 100, 30), QRect(10, 600, 100, 30),
                                 QRect(10, 900, 100, 400)};
    for (const QRect &place : places) {
        auto *field = new QPushButton(QStringLiteral("Field"), panel);
        field->setFocusPolicy(Qt::StrongFocus);
        field->setGeometry(place);
        fields.append(field);
    }
    area.setWidget(panel);
    area.resize(200, 200);
    area.show();
    QVERIFY(QTest::qWaitForWindowActive(&area));
    // The expected values are worked out for a view of exactly 200 px, so a frame round the
    // viewport would make them wrong.
    QCOMPARE(area.viewport()->height(), 200);

    fields.at(from)->setFocus();
    // Set after the focus, so that any scrolling caused by setFocus() is overwritten and the key
    // press starts from the position of the row.
    area.verticalScrollBar()->setValue(startValue);
    QCOMPARE(area.verticalScrollBar()->value(), startValue);
    QTest::keyClick(fields.at(from), backward ? Qt::Key_Backtab : Qt::Key_Tab,
                    backward ? Qt::ShiftModifier : Qt::NoModifier);

    QCOMPARE(QApplication::focusWidget(), fields.at(backward ? from - 1 : from + 1));
    QCOMPARE(area.verticalScrollBar()->value(), expectedValue);
    QCOMPARE(panel->pos().y(), -expectedValue);
}

QTEST_MAIN(tst_ConstraintEditor)
#include "tst_constrainteditor.moc"
