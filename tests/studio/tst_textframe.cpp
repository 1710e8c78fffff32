/*
 * Drives the text section of the property panel through real mouse and key events and checks the
 * document, the widgets and the undo history after each edit. Each test builds its own Window,
 * which holds a document with one text, one rectangle and one theme font, selects an object with
 * show() and then works on the controls of the TextFrame. The helpers valueOf() and shownOf() read
 * the same property from the text and from the widgets, so a test can tell a stored value from a
 * displayed one. Tests read the history index after their set-up and compare against it, because
 * that set-up may itself add steps.
 */
#include "CanvasFixture.h"
#include "StudioTestSupport.h"

#include "design/document/IDocumentHistory.h"
#include "design/document/IStyleDocumentTheme.h"
#include "design/document/StyleDocument.h"
#include "design/document/StyleDocumentThemeFontModel.h"
#include "design/document/StyleObjectHistoryCommand.h"
#include "design/model/StyleObject.h"
#include "design/model/StyleShapeFont.h"
#include "design/model/StyleText.h"
#include "design/model/StyleTextFrame.h"
#include "studio/FontEditButton.h"
#include "studio/HorizontalLine.h"
#include "studio/TextFrame.h"
#include "studio/VHDocumentPanel.h"
#include "studio/VHDocumentPropertyPanel.h"
#include "studio/VHFontsInspector.h"
#include "studio/VHFontStyleToolBar.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

namespace {

QString familyOf(const char *preferred)
{
    // Whatever the machine has installed; the named family when it is there.
    const QStringList families = QFontDatabase::families();
    // The list is searched for the exact name, so the result is either that name or a family the
    // machine really has.
    const QString name = QString::fromLatin1(preferred);
    if (families.contains(name))
        return name;
    // Without the preferred family the middle entry is taken: with 5 families that is index 2. An
    // empty list gives an empty string, but initTestCase() stops the run before a test could meet
    // that.
    return families.isEmpty() ? QString() : families.value(families.size() / 2);
}

// "Label", a text in Area mode reading "Hello" at (100, 80), 200 by 40, in the
// first family of the machine at 15 pixels and weight 300 (Semilight); "Box",
// a rectangle beside it. The theme holds one font, "Heading", which differs
// from the text's font.
struct Window : StudioTest::CanvasFixture
{
    // The document is filled before the window is shown, and the panel is asked for its property
    // panel and text frame only afterwards. Nothing is selected here; each test calls show()
    // itself once its own set-up is done.
    Window()
    {
        label = document->createObject(QUuid::createUuid(), QUuid(), StyleObjectKind::Text, StyleObjectRef(board),
                                       -1, QStringLiteral("Label"));
        StyleText *text = StyleText::cast(label);
        text->setText(QStringLiteral("Hello"));
        text->setGeometry(QRectF(100, 80, 200, 40));
        text->setTextFrame(StyleTextFrame(StyleTextFrame::Area, 200, 40));
        // The members keep the fonts as they were set, so tests can compare against them after the
        // text's own font has changed.
        labelFont.setFamily(familyOf("DejaVu Sans"));
        labelFont.setSize(15);
        labelFont.setWeight(300);
        text->setFont(labelFont);
        box = addShape(StyleObjectKind::Rect, board, QStringLiteral("Box"), QRectF(20, 20, 40, 40), Qt::red);

        headingFont.setFamily(familyOf("DejaVu Serif"));
        headingFont.setSize(30);
        headingFont.setWeight(700);
        headingId = QUuid::createUuid();
        // This has to remain the first font added: missingFamily() expects it in row 0 of the
        // fonts inspector, and fontLink() derives the name of a new font from the count.
        document->documentTheme()->addFont(QStringLiteral("Heading"), headingId, headingFont, -1);

        // Several tests check hasFocus(), which a widget can only report in an active window, so
        // it is not enough for the window to be visible.
        showWindow(QSize(1000, 900), WaitFor::Active);
        properties = panel->propertyPanel();
        frame = properties->textFrame();
    }

    StyleText *text() const { return StyleText::cast(label); }
    IStyleDocumentTheme *theme() const { return document->documentTheme(); }

    StyleObject *label = nullptr;
    StyleObject *box = nullptr;
    StyleShapeFont labelFont;
    StyleShapeFont headingFont;
    QUuid headingId;
    VHDocumentPropertyPanel *properties = nullptr;
    TextFrame *frame = nullptr;
};

// Replaces the text of a combo box's field by typing and ends with the key.
void typeInto(QComboBox *combo, const QString &text, Qt::Key end)
{
    // Only an editable combo box has a line edit; for others this is null. The failed check then
    // leaves this helper alone, and the calling test continues, already marked as failed.
    QLineEdit *field = combo->lineEdit();
    QVERIFY(field);
    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, field->rect().center());
    // Selecting everything makes the first typed key replace the old text. Without it "22" would
    // be inserted into the "15" at the place of the click.
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, end);
}

// The texts are returned in row order, so comparing two of these lists also checks the order and
// any repeated entry.
QStringList itemsOf(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items.append(combo->itemText(i));
    return items;
}

// Test rows store these as int(Family) and so on, because the columns are declared as int and Qt
// Test insists that the type put in matches the type fetched. Bold to Strikethrough share one font
// step, the last three stand for the frame's mode.
enum Field { Family, Size, Bold, Italic, Underline, Strikethrough, AutoWidth, AutoHeight, Area };

QString modeName(StyleTextFrame::Type type)
{
    switch (type) {
    case StyleTextFrame::AutoWidth:
        return QStringLiteral("AutoWidth");
    case StyleTextFrame::AutoHeight:
        return QStringLiteral("AutoHeight");
    // Area is also the answer for any value other than the two above.
    default:
        return QStringLiteral("Area");
    }
}

// The text's property that a field edits, as text.
QString valueOf(const StyleText *text, int field)
{
    const StyleShapeFont &font = text->font();
    switch (field) {
    case Family:
        return font.family();
    case Size:
        // Numbers are written in their shortest form, so 22.0 becomes "22" and 15.5 stays "15.5",
        // which is how the test rows spell them.
        return QString::number(font.size());
    case Bold:
    case Italic:
    case Underline:
    case Strikethrough:
        // The four style fields share one string, so a click that changes a neighbouring property
        // by mistake shows up as well. Weight 400, upright and underlined reads "400 0 underline";
        // weight 700 in italic reads "700 1".
        return QStringLiteral("%1 %2%3%4")
            .arg(font.weight())
            .arg(int(font.style()))
            .arg(font.underline() ? QStringLiteral(" underline") : QString())
            .arg(font.strikeThrough() ? QStringLiteral(" strikethrough") : QString());
    default:
        return modeName(text->textFrame().type());
    }
}

// What the frame shows of that property.
QString shownOf(const TextFrame *frame, int field)
{
    const VHFontStyleToolBar *bar = frame->styleBar();
    switch (field) {
    case Family:
        return frame->familyBox()->currentFont().family();
    case Size:
        return frame->sizeBox()->currentText();
    case Bold:
    case Italic:
    case Underline:
    case Strikethrough: {
        QStringList checked;
        // The fixed order of this list decides the order of the words: bold and italic both on
        // give "Bold Italic", and nothing checked gives an empty string.
        for (QAction *action : {bar->boldAction(), bar->italicAction(), bar->underlineAction(),
                                bar->strikethroughAction()}) {
            if (action->isChecked())
                checked.append(action->text());
        }
        return checked.join(QLatin1Char(' '));
    }
    default:
        // Area is concluded from neither of the two automatic modes being checked.
        if (frame->autoWidthButton()->isChecked())
            return QStringLiteral("AutoWidth");
        return frame->autoHeightButton()->isChecked() ? QStringLiteral("AutoHeight") : QStringLiteral("Area");
    }
}

QAction *styleAction(const TextFrame *frame, int field)
{
    const VHFontStyleToolBar *bar = frame->styleBar();
    // Callers pass one of the four style fields; whatever is not one of the first three ends at
    // strikethrough.
    switch (field) {
    case Bold:
        return bar->boldAction();
    case Italic:
        return bar->italicAction();
    case Underline:
        return bar->underlineAction();
    default:
        return bar->strikethroughAction();
    }
}

QRadioButton *modeButton(const TextFrame *frame, int field)
{
    switch (field) {
    case AutoWidth:
        return frame->autoWidthButton();
    case AutoHeight:
        return frame->autoHeightButton();
    default:
        return frame->areaButton();
    }
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot whose name ends in
// _data fills the table for the test of the same name, which then runs once for each row.
// initTestCase() runs once before them all, and a failure in it keeps the tests from running.
class tst_TextFrame : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        StudioTest::installMessageHandler();
        QCoreApplication::setOrganizationName(QStringLiteral("Calderwick"));
        // The family tests change the text from one family to another, which cannot be seen on a
        // machine with a single family.
        QVERIFY2(QFontDatabase::families().size() >= 2, "the tests need two installed font families");
    }
    // Qt Test calls this after each row of a table, not just once for each test function.
    void cleanup() { StudioTest::checkMessages(); }

    void shownOnlyForTexts();
    void fieldEdits_data();
    void fieldEdits();
    void sizeTexts_data();
    void sizeTexts();
    void styleRules_data();
    void styleRules();
    void familyList();
    void typedFamilyIsInstalled();
    void missingFamily();
    void fontDialog_data();
    void fontDialog();
    void fontLink_data();
    void fontLink();
    void linkShortcutOnlyOnFontButton();
};

void tst_TextFrame::shownOnlyForTexts()
{
    Window window;
    // The rectangle comes first, so that the frame has to appear for the text and then disappear
    // again when the object is taken away.
    window.show(window.box);
    // isVisibleTo() asks whether the frame would be seen if the panel were, so the result does not
    // depend on whether the panel itself is on the screen.
    QVERIFY(!window.frame->isVisibleTo(window.properties));
    window.show(window.label);
    QVERIFY(window.frame->isVisibleTo(window.properties));
    // The comparison covers the order too: the link action comes before the show action.
    QCOMPARE(window.frame->fontButton()->actions(),
             QList<QAction *>({window.properties->fontLinkAction(), window.properties->fontShowAction()}));
    window.properties->setObject(nullptr);
    QVERIFY(!window.frame->isVisibleTo(window.properties));
    // The text frame's line comes and goes with it.
    window.show(window.box);
    // The lines are counted with the rectangle selected to get a base, then again with the text,
    // since the wanted line cannot be told apart from the others. findChildren() searches all
    // levels, so the parent check leaves out lines that sit inside nested widgets.
    int visibleLines = 0;
    for (HorizontalLine *l : window.properties->findChildren<HorizontalLine *>()) {
        if (l->isVisibleTo(window.properties) && l->parentWidget() == window.properties)
            ++visibleLines;
    }
    window.show(window.label);
    int visibleLinesWithText = 0;
    for (HorizontalLine *l : window.properties->findChildren<HorizontalLine *>()) {
        if (l->isVisibleTo(window.properties) && l->parentWidget() == window.properties)
            ++visibleLinesWithText;
    }
    QCOMPARE(visibleLinesWithText, visibleLines + 1);
}

// Font rows expect step kind 26 and frame rows 27. The fixture's text has weight 300, which is why
// the italic row expects "400 1": the click sets the style and also moves the weight to regular.
void tst_TextFrame::fieldEdits_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("startMode"); // the text's frame mode before
    QTest::addColumn<QString>("input"); // typed, or the family chosen
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("step");

    const QString font = QStringLiteral("Change property 'Font' for 'Label'");
    const QString mode = QStringLiteral("Change property 'Frame' for 'Label'");
    // Copies as int are needed because the startMode column holds int, and streaming the enum
    // value itself would put another type into the row.
    const int area = StyleTextFrame::Area;
    const int autoWidth = StyleTextFrame::AutoWidth;
    const QString serif = familyOf("DejaVu Serif");
    QTest::newRow("family") << int(Family) << area << serif << serif << serif << 26 << font;
    QTest::newRow("size") << int(Size) << area << "22" << "22" << "22" << 26 << font;
    QTest::newRow("bold") << int(Bold) << area << QString() << "700 0" << "Bold" << 26 << font;
    QTest::newRow("italic") << int(Italic) << area << QString() << "400 1" << "Italic" << 26 << font;
    QTest::newRow("underline") << int(Underline) << area << QString() << "400 0 underline" << "Underline" << 26
                               << font;
    QTest::newRow("strikethrough") << int(Strikethrough) << area << QString() << "400 0 strikethrough"
                                   << "Strikethrough" << 26 << font;
    QTest::newRow("auto width") << int(AutoWidth) << area << QString() << "AutoWidth" << "AutoWidth" << 27 << mode;
    QTest::newRow("auto height") << int(AutoHeight) << area << QString() << "AutoHeight" << "AutoHeight" << 27
                                 << mode;
    // This row starts in AutoWidth, since a text already in Area mode could not show a change to
    // it.
    QTest::newRow("area") << int(Area) << autoWidth << QString() << "Area" << "Area" << 27 << mode;
}

// Each control: Escape while typing restores it without a step, the value
// already shown records none, a change one step of its kind, and undo shows
// the old value again.
void tst_TextFrame::fieldEdits()
{
    QFETCH(int, field);
    QFETCH(int, startMode);
    QFETCH(QString, input);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(int, kind);
    QFETCH(QString, step);
    Window window;
    window.text()->setTextFrame(StyleTextFrame(StyleTextFrame::Type(startMode), -1, -1));
    window.show(window.label);
    TextFrame *frame = window.frame;
    // Both the stored and the shown value are kept, to be compared again after the undo at the
    // end.
    const QString before = valueOf(window.text(), field);
    const QString shownBefore = shownOf(frame, field);
    const QRectF rectBefore = window.text()->rect();
    // An empty rectangle here would make the later checks that the text keeps its size
    // meaningless.
    QVERIFY(!rectBefore.isEmpty());
    // Read after the set-up and the selection, so whatever steps those made do not count as edits.
    const int start = window.historyIndex();
    QSignalSpy modes(frame, &TextFrame::textFrameChanged);

    switch (field) {
    case Family: {
        QFontComboBox *combo = frame->familyBox();
        QAbstractItemView *view = combo->view();
        // A family missing from the box gives row -1 and with it an invalid index, so the test
        // stops here rather than clicking at an empty rectangle.
        const QModelIndex chosen = view->model()->index(combo->findText(input), 0);
        QVERIFY(chosen.isValid());
        // Opening the list and leaving it with Escape must neither choose a family nor add a step.
        combo->showPopup();
        QTest::keyClick(view, Qt::Key_Escape);
        QVERIFY(!view->isVisible());
        QCOMPARE(window.historyIndex(), start);
        // Picking the family already shown emits nothing.
        QSignalSpy fonts(frame, &TextFrame::textFontChanged);
        frame->familyActivated(QFont(shownBefore));
        QCOMPARE(fonts.size(), 0);
        combo->showPopup();
        // The row may lie outside the visible part of a long list. visualRect() would then give a
        // point beyond the viewport and the click would miss it.
        view->scrollTo(chosen);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(chosen).center());
        QVERIFY(!view->isVisible());
        break;
    }
    case Size: {
        QComboBox *combo = frame->sizeBox();
        // Three passes over the same field: "22" ended with Escape goes back to "15", "15" typed
        // again with Return adds nothing, and only "22" with Return makes a step.
        typeInto(combo, input, Qt::Key_Escape);
        QCOMPARE(shownOf(frame, field), shownBefore);
        QCOMPARE(combo->currentText(), shownBefore);
        QCOMPARE(window.historyIndex(), start);
        typeInto(combo, combo->currentText(), Qt::Key_Return);
        QCOMPARE(window.historyIndex(), start);
        typeInto(combo, input, Qt::Key_Return);
        break;
    }
    case Bold:
    case Italic:
    case Underline:
    case Strikethrough: {
        QAction *action = styleAction(frame, field);
        // The button must start unchecked, as the expected values describe it being switched on.
        QVERIFY(!action->isChecked());
        // The click goes to the tool button that shows the action, so it takes the same way as a
        // user's click instead of triggering the action directly.
        QTest::mouseClick(frame->styleBar()->widgetForAction(action), Qt::LeftButton);
        break;
    }
    // The rows start in Area or in AutoWidth, so choosing between these two buttons is enough to
    // find the checked one.
    default: {
        // The radio of the present mode changes nothing.
        QRadioButton *current = modeButton(frame, startMode == StyleTextFrame::Area ? int(Area) : int(AutoWidth));
        QVERIFY(current->isChecked());
        QTest::mouseClick(current, Qt::LeftButton);
        QCOMPARE(window.historyIndex(), start);
        QTest::mouseClick(modeButton(frame, field), Qt::LeftButton);
        break;
    }
    }
    // All cases meet here: however many attempts were made above, exactly one of them may have
    // reached the history.
    QCOMPARE(window.historyIndex(), start + 1);
    QCOMPARE(window.lastStepKind(), kind);
    QCOMPARE(window.lastStepText(), step);
    QCOMPARE(valueOf(window.text(), field), stored);
    QCOMPARE(shownOf(frame, field), shown);
    if (kind == 27) {
        // The frame asks for the sizes as the text stands; the text keeps
        // its rectangle rather than shrinking to nothing.
        QCOMPARE(modes.size(), 2);
        const auto sent = modes.last().at(0).value<StyleTextFrame>();
        QCOMPARE(modeName(sent.type()), stored);
        QCOMPARE(sent.width(), 0.0);
        QCOMPARE(sent.height(), 0.0);
        QVERIFY(!window.text()->rect().isEmpty());
        // Only the side the mode controls may change. AutoWidth may alter the width but must keep
        // the height, AutoHeight the reverse, and Area has to keep both.
        if (field != AutoWidth)
            QCOMPARE(window.text()->rect().width(), rectBefore.width());
        if (field != AutoHeight)
            QCOMPARE(window.text()->rect().height(), rectBefore.height());
    }

    // The undo acts on the document alone, so the second comparison proves that the widgets follow
    // the text without a new selection.
    window.document->history()->undo();
    QCOMPARE(valueOf(window.text(), field), before);
    QCOMPARE(shownOf(frame, field), shownBefore);
}

void tst_TextFrame::sizeTexts_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("whole") << "18" << 18.0 << "18";
    QTest::newRow("not in the list") << "15.5" << 15.5 << "15.5";
    QTest::newRow("half") << "10.5" << 10.5 << "10.5";
    QTest::newRow("small fraction") << "2.5" << 2.5 << "2.5";
    // Unreadable input is not refused: it stores 0 and still counts as a step. "nan" and "inf"
    // have rows of their own because Qt's number parsing accepts them as doubles, while it fails
    // on "big".
    QTest::newRow("not a number") << "big" << 0.0 << "0";
    QTest::newRow("nan") << "nan" << 0.0 << "0";
    QTest::newRow("infinite") << "inf" << 0.0 << "0";
}

// A typed size is stored as read and shown back in the size list, which
// holds the family's own sizes with the shown size added when they lack it.
void tst_TextFrame::sizeTexts()
{
    QFETCH(QString, typed);
    QFETCH(double, stored);
    QFETCH(QString, shown);
    Window window;
    window.show(window.label);
    QComboBox *sizes = window.frame->sizeBox();

    QStringList expected;
    for (int size : QFontDatabase::pointSizes(window.labelFont.family(), QString()))
        expected.append(QString::number(size));
    // This copy is taken before "15" may be added. It is needed again below, because a size added
    // for display must be gone once another size is shown.
    const QStringList familySizes = expected;
    if (!expected.contains(QStringLiteral("15")))
        expected.append(QStringLiteral("15"));
    // An added size stands at the end, not in numeric order. If the family offers 14 and 16 but no
    // 15, "15" comes after the largest size.
    QCOMPARE(itemsOf(sizes), expected);
    QCOMPARE(sizes->currentText(), QStringLiteral("15"));

    const int start = window.historyIndex();
    typeInto(sizes, typed, Qt::Key_Return);
    QCOMPARE(window.historyIndex(), start + 1);
    QCOMPARE(window.text()->font().size(), stored);
    QCOMPARE(sizes->currentText(), shown);
    // Starting again from the family's own sizes shows that the extra entry was replaced: after
    // typing 15.5 the list ends in "15.5", and an added "15" is no longer there.
    expected = familySizes;
    if (!expected.contains(shown))
        expected.append(shown);
    QCOMPARE(itemsOf(sizes), expected);
}

void tst_TextFrame::styleRules_data()
{
    QTest::addColumn<int>("weight");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("storedWeight");
    QTest::addColumn<int>("storedStyle");
    QTest::addColumn<QString>("shownBefore");
    QTest::newRow("italic on 300") << 300 << 0 << int(Italic) << 400 << 1 << "";
    QTest::newRow("underline on 300") << 300 << 0 << int(Underline) << 400 << 0 << "";
    // 600 is the border case: only weights above it count as bold, so the bar shows nothing
    // checked and the click writes 400.
    QTest::newRow("italic on medium") << 600 << 0 << int(Italic) << 400 << 1 << "";
    // 800 shows as bold, so switching italic on keeps bold on and writes the bar's own bold
    // weight, 700, in place of 800.
    QTest::newRow("italic on 800") << 800 << 0 << int(Italic) << 700 << 1 << "Bold";
    QTest::newRow("bold off") << 700 << 1 << int(Bold) << 400 << 1 << "Bold Italic";
    QTest::newRow("italic off") << 900 << 1 << int(Italic) << 700 << 0 << "Bold Italic";
    // Style 2 leaves the italic button unchecked. The click therefore switches italic on and
    // stores 1, instead of switching it off and storing 0.
    QTest::newRow("oblique shown upright") << 400 << 2 << int(Italic) << 400 << 1 << "";
}

// The bar knows regular and bold, upright and italic: any click writes one
// of these, whatever the font had; above 600 shows as bold.
void tst_TextFrame::styleRules()
{
    QFETCH(int, weight);
    QFETCH(int, style);
    QFETCH(int, field);
    QFETCH(int, storedWeight);
    QFETCH(int, storedStyle);
    QFETCH(QString, shownBefore);
    Window window;
    StyleShapeFont font = window.labelFont;
    font.setWeight(weight);
    font.setStyle(StyleShapeFont::Style(style));
    window.text()->setFont(font);
    window.show(window.label);
    // Bold stands for the whole bar here: shownOf() returns all checked buttons for any of the
    // four style fields.
    QCOMPARE(shownOf(window.frame, Bold), shownBefore);

    QSignalSpy fonts(window.frame, &TextFrame::textFontChanged);
    QTest::mouseClick(window.frame->styleBar()->widgetForAction(styleAction(window.frame, field)), Qt::LeftButton);
    // Weight and style may both change, as with italic on 300, yet they have to arrive together in
    // one signal.
    QCOMPARE(fonts.size(), 1);
    QCOMPARE(window.lastStepKind(), 26);
    QCOMPARE(window.text()->font().weight(), storedWeight);
    QCOMPARE(int(window.text()->font().style()), storedStyle);
    // The bar knows nothing of family and size, so a click must pass them on as they were.
    QCOMPARE(window.text()->font().family(), font.family());
    QCOMPARE(window.text()->font().size(), font.size());
}

// The family box offers what the machine has, and starts at the text's family.
void tst_TextFrame::familyList()
{
    Window window;
    window.show(window.label);
    QFontComboBox *families = window.frame->familyBox();
    QStringList expected;
    for (const QString &family : QFontDatabase::families()) {
        // Private families are meant for the system's own user interface, and the font combo box
        // does not offer them.
        if (!QFontDatabase::isPrivateFamily(family))
            expected.append(family);
    }
    QCOMPARE(itemsOf(families), expected);
    QCOMPARE(families->currentText(), window.labelFont.family());
}

// Keys typed on the family box search its list: whatever reaches the text is
// an installed family, never a partly typed name.
void tst_TextFrame::typedFamilyIsInstalled()
{
    Window window;
    window.show(window.label);
    QFontComboBox *families = window.frame->familyBox();
    // Focus is set directly because a mouse click could open the list, and the keys would then go
    // to the popup.
    families->setFocus(Qt::OtherFocusReason);
    QVERIFY(families->hasFocus());
    const int start = window.historyIndex();
    QTest::keyClicks(families, familyOf("DejaVu Serif"));
    // Each key may move the search to another family and add a step of its own, so the number of
    // steps is left open.
    QVERIFY(window.historyIndex() > start);
    // The typed name itself is not demanded, only that the text ended at some installed family.
    QVERIFY2(QFontDatabase::families().contains(window.text()->font().family()),
             qPrintable(window.text()->font().family()));
    QCOMPARE(families->currentText(), window.text()->font().family());
}

// A family the machine lacks is shown by the design's own name, marked, in
// the family box and the fonts inspector; the text keeps it until another is
// picked, and the mark goes with it.
void tst_TextFrame::missingFamily()
{
    Window window;
    const QString absent = QStringLiteral("Vhs Absent Grotesk");
    // These three checks secure the ground for the test: the invented name is missing, the text's
    // own family is not, and an empty family does not count as missing.
    QVERIFY(StyleShapeFont::isFamilyMissing(absent));
    QVERIFY(!StyleShapeFont::isFamilyMissing(window.labelFont.family()));
    QVERIFY(!StyleShapeFont::isFamilyMissing(QString()));
    StyleShapeFont font = window.labelFont;
    font.setFamily(absent);
    window.text()->setFont(font);
    StyleShapeFont themed = window.headingFont;
    themed.setFamily(absent);
    // Added after "Heading", this font is the last one in the theme, and the inspector check
    // further down finds it in the last row.
    window.theme()->addFont(QStringLiteral("Absent"), QUuid::createUuid(), themed, -1);
    window.show(window.label);

    QFontComboBox *families = window.frame->familyBox();
    const int installed = int(QFontDatabase::families().size());
    const QString marked = absent + QStringLiteral(" (missing)");
    QCOMPARE(families->currentText(), marked);
    QCOMPARE(families->itemText(0), marked);
    // The marked row adds one entry to the installed families. The count may be lower than that,
    // since the box leaves out private families.
    QVERIFY(families->count() <= installed + 1);
    QCOMPARE(families->findText(marked), 0);
    // QFontInfo names the family Qt really draws with in place of the absent one. The tooltip has
    // to mention both names.
    const QString drawn = QFontInfo(font.toFont()).family();
    QVERIFY2(families->toolTip().contains(absent) && families->toolTip().contains(drawn),
             qPrintable(families->toolTip()));
    // A refresh keeps one marked row.
    window.frame->setFont(window.text()->font());
    QCOMPARE(families->currentText(), marked);
    // Setting the same font again must not put a second marked row in front of the first.
    QCOMPARE(itemsOf(families).count(marked), 1);

    // The fonts inspector marks the theme's font, and edits the bare name.
    const QAbstractItemModel *fonts = window.panel->fontsInspector()->model();
    QVERIFY(fonts);
    const QModelIndex family = fonts->index(fonts->rowCount() - 1, 1);
    QCOMPARE(fonts->data(family, Qt::DisplayRole).toString(), marked);
    // An editor starts from the edit role. If that carried the mark, confirming it unchanged would
    // store a family whose name ends in "(missing)".
    QCOMPARE(fonts->data(family, Qt::EditRole).toString(), absent);
    QVERIFY(fonts->data(family, Qt::ToolTipRole).toString().contains(drawn));
    const QModelIndex heading = fonts->index(0, 1);
    QCOMPARE(fonts->data(heading, Qt::DisplayRole).toString(), window.headingFont.family());
    // An installed family has no substitute to explain, so the tooltip is a null value.
    QVERIFY(fonts->data(heading, Qt::ToolTipRole).isNull());

    // The marked row is the text's own family: picking it changes nothing.
    const int start = window.historyIndex();
    QSignalSpy changes(window.frame, &TextFrame::textFontChanged);
    // The font passed in carries the marked name rather than the bare one, and must still be
    // recognised as the family the text already has.
    window.frame->familyActivated(QFont(marked));
    QCOMPARE(changes.size(), 0);
    QCOMPARE(window.text()->font().family(), absent);

    // An installed family picked from the list replaces it, and the mark goes.
    families->setCurrentIndex(families->findText(window.labelFont.family()));
    QCOMPARE(window.text()->font().family(), window.labelFont.family());
    QVERIFY(window.historyIndex() > start);
    QCOMPARE(families->findText(marked), -1);
    QCOMPARE(families->currentText(), window.labelFont.family());
    QVERIFY(families->toolTip().isEmpty());
}

enum DialogAnswer { Cancel, Choose, Keep };

void tst_TextFrame::fontDialog_data()
{
    QTest::addColumn<bool>("linked");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("weight"); // of the text's font when not linked
    QTest::newRow("cancelled") << false << int(Cancel) << 300;
    QTest::newRow("cancelled, linked") << true << int(Cancel) << 300;
    QTest::newRow("chosen") << false << int(Choose) << 300;
    QTest::newRow("chosen, linked") << true << int(Choose) << 300;
    QTest::newRow("kept") << false << int(Keep) << 400;
    // No face may exist for weight 300, and the dialog can then come back with another weight. For
    // this row the test checks family, size and style but neither full equality nor the step
    // count.
    QTest::newRow("kept, weight without a face") << false << int(Keep) << 300;
}

// The font button opens the font dialog: cancelling changes nothing, a
// chosen font is taken over as one step and drops a theme link; accepting
// what the dialog showed keeps the size and the upright face.
void tst_TextFrame::fontDialog()
{
    QFETCH(bool, linked);
    QFETCH(int, answer);
    QFETCH(int, weight);
    const bool accept = answer != Cancel;
    Window window;
    StyleShapeFont font = window.labelFont;
    font.setWeight(weight);
    window.text()->setFont(font);
    // The linked text gets the theme font's own value along with its id, so link and value agree
    // before the dialog opens.
    if (linked) {
        font = window.headingFont;
        font.setFontLink(window.headingId);
        window.text()->setFont(font);
    }
    window.show(window.label);
    QCOMPARE(window.frame->fontButton()->isLinked(), linked);
    QCOMPARE(window.properties->fontLinkAction()->isChecked(), linked);
    const int start = window.historyIndex();

    QFont chosen;
    // Tells a dialog that was answered from one that never opened, which the checks on the
    // cancelled rows could not distinguish.
    bool seen = false;
    // Polls until the dialog is up, then answers it.
    QTimer poll;
    poll.setInterval(10);
    // The click below does not return while the modal dialog is open, so the answer has to come
    // from a timer running in the dialog's event loop. The lambda refers to local variables, which
    // is sound because the timer is declared after them and destroyed first.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QFontDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped before the dialog is answered, so a later timeout cannot answer a second time.
        poll.stop();
        seen = true;
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Select Font"));
        QCOMPARE(dialog->currentFont().family(), font.family());
        if (!accept) {
            dialog->reject();
            return;
        }
        if (answer == Keep) {
            chosen = dialog->currentFont();
            dialog->accept();
            return;
        }
        QFont other(familyOf("DejaVu Sans Mono"));
        other.setPointSize(12);
        other.setItalic(true);
        dialog->setCurrentFont(other);
        // Read back from the dialog rather than taken from the font above, as the dialog may
        // settle on a different font when the requested one has no matching face.
        chosen = dialog->currentFont();
        dialog->accept();
    });
    poll.start();
    QTest::mouseClick(window.frame->fontButton(), Qt::LeftButton);
    // Has an effect only if no dialog appeared; otherwise the timer has already stopped itself.
    poll.stop();
    QVERIFY(seen);

    if (!accept) {
        QCOMPARE(window.historyIndex(), start);
        QCOMPARE(window.text()->font(), font);
        return;
    }
    if (answer == Keep) {
        const StyleShapeFont &kept = window.text()->font();
        QCOMPARE(kept.family(), font.family());
        QCOMPARE(kept.size(), font.size());
        QCOMPARE(kept.style(), StyleShapeFont::Normal);
        // At regular weight the dialog can return exactly what it was given, and an unchanged font
        // must not leave a step.
        if (weight == 400) {
            QCOMPARE(kept, font);
            QCOMPARE(window.historyIndex(), start);
        }
        return;
    }
    StyleShapeFont expected = font;
    expected.setFontLink(QUuid());
    // The expected font is built with the same conversion from QFont that StyleShapeFont offers,
    // so the test need not repeat how point size and weight are translated.
    expected.setFont(chosen);
    QCOMPARE(window.historyIndex(), start + 1);
    QCOMPARE(window.lastStepKind(), 26);
    QCOMPARE(window.text()->font(), expected);
    QVERIFY(!window.text()->font().hasLink());
    QCOMPARE(window.text()->font().style(), StyleShapeFont::Italic);
    QVERIFY(!window.frame->fontButton()->isLinked());
    QVERIFY(!window.properties->fontLinkAction()->isChecked());
}

// Linking is recorded as a step of kind 79, while unlinking is an ordinary font change of kind 26.
// Only a link without a matching theme font makes the theme grow.
void tst_TextFrame::fontLink_data()
{
    QTest::addColumn<bool>("linked");     // the text's font starts linked to "Heading"
    QTest::addColumn<bool>("equalFont");  // the theme holds a font equal to the text's
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("addedFonts");
    QTest::newRow("link, new theme font") << false << false << 79 << "Create font link for 'Label'" << 1;
    QTest::newRow("link, equal theme font") << false << true << 79 << "Create font link for 'Label'" << 0;
    QTest::newRow("unlink") << true << false << 26 << "Change property 'Font' for 'Label'" << 0;
}

// The font link action links the text's font to an equal theme font, or to
// a new "Font - N"; turned off it keeps the theme's value without the link.
void tst_TextFrame::fontLink()
{
    QFETCH(bool, linked);
    QFETCH(bool, equalFont);
    QFETCH(int, kind);
    QFETCH(QString, step);
    QFETCH(int, addedFonts);
    Window window;
    IStyleDocumentTheme *theme = window.theme();
    QUuid equalId;
    if (equalFont) {
        equalId = QUuid::createUuid();
        theme->addFont(QStringLiteral("Body"), equalId, window.labelFont, -1);
    }
    if (linked) {
        // The text shows an old copy; the theme's value is what counts.
        StyleShapeFont stale = window.labelFont;
        stale.setFontLink(window.headingId);
        window.text()->setFont(stale);
    }
    window.show(window.label);
    QAction *link = window.properties->fontLinkAction();
    QCOMPARE(link->isChecked(), linked);
    // Counted after the set-up, so it includes "Body" when that was added: 1 font in the plain
    // rows, 2 in the row with an equal font.
    const int fonts = theme->fontCount();
    const int start = window.historyIndex();

    // toggle() flips the check state and emits toggled() but not triggered(), so the link has to
    // hang on the state change.
    link->toggle();
    QCOMPARE(window.historyIndex(), start + 1);
    QCOMPARE(window.lastStepKind(), kind);
    QCOMPARE(window.lastStepText(), step);
    QCOMPARE(theme->fontCount(), fonts + addedFonts);
    const StyleShapeFont &font = window.text()->font();
    QCOMPARE(link->isChecked(), !linked);
    QCOMPARE(window.frame->fontButton()->isLinked(), !linked);
    if (linked) {
        QVERIFY(!font.hasLink());
        // The text held the label's font with the link to "Heading". Ending up with the heading
        // font shows that the value was taken from the theme, not from the old copy.
        QCOMPARE(font, window.headingFont);
    } else {
        // The link is removed from a copy so that only the font's value is compared: linking must
        // not change how the text looks.
        StyleShapeFont unlinked = font;
        unlinked.setFontLink(QUuid());
        QCOMPARE(unlinked, window.labelFont);
        // Needed only when a new font was made, which then is the last one. With "Heading" alone
        // before, the count is now 2, the index 1 and the expected name "Font - 2".
        const int index = theme->fontCount() - (equalFont ? 1 : 0) - 1;
        QCOMPARE(font.fontLink(), equalFont ? equalId : theme->fontId(index));
        if (!equalFont)
            QCOMPARE(theme->fontName(index), QStringLiteral("Font - %1").arg(fonts + 1));
    }

    // One undo takes the link and a font made for it away.
    window.document->history()->undo();
    // The new theme font and the text's link were made together, so a single undo must not leave
    // the font behind in the theme.
    QCOMPARE(theme->fontCount(), fonts);
    QCOMPARE(window.text()->font().hasLink(), linked);
    QCOMPARE(link->isChecked(), linked);
}

// Ctrl+L links the font only while the font button has the focus; elsewhere
// the key does nothing, and no two link actions ever compete for it.
void tst_TextFrame::linkShortcutOnlyOnFontButton()
{
    Window window;
    window.show(window.label);
    const int start = window.historyIndex();
    // The size field belongs to the same text frame as the font button, so this checks that the
    // shortcut is limited to the button and not merely to the frame.
    QLineEdit *sizeField = window.frame->sizeBox()->lineEdit();
    sizeField->setFocus(Qt::OtherFocusReason);
    QVERIFY(sizeField->hasFocus());
    QTest::keyClick(sizeField, Qt::Key_L, Qt::ControlModifier);
    QCOMPARE(window.historyIndex(), start);

    FontEditButton *button = window.frame->fontButton();
    button->setFocus(Qt::OtherFocusReason);
    QVERIFY(button->hasFocus());
    QTest::keyClick(button, Qt::Key_L, Qt::ControlModifier);
    // Two actions sharing the key in this focus would make the shortcut ambiguous, and Qt would
    // then trigger neither. The single step shows that exactly one took it.
    QCOMPARE(window.historyIndex(), start + 1);
    QCOMPARE(window.lastStepKind(), 79);
    QVERIFY(window.text()->font().hasLink());
    QVERIFY(window.properties->fontLinkAction()->isChecked());
    // The colour links of the same text stay as they were.
    QVERIFY(!window.text()->fill().hasLink());
    QVERIFY(!window.text()->stroke().hasLink());
    QVERIFY(!window.properties->fillLinkAction()->isChecked());
    // Ctrl+R reaches the show action, which has nothing to show yet.
    QTest::keyClick(button, Qt::Key_R, Qt::ControlModifier);
    // Showing something is not an edit, so the history has to stay at the step made by the link.
    QCOMPARE(window.historyIndex(), start + 1);
}

// Creates the application object and runs the tests. The include after it is required because a
// class with Q_OBJECT is declared in a source file, so its generated meta-object code has to be
// compiled here.
QTEST_MAIN(tst_TextFrame)
#include "tst_textframe.moc"
