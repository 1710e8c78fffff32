/*
 * Checks editing a text in place on the canvas: getting into edit mode, typing, and the ways of
 * leaving it. Selecting a text gives the canvas an in-place editor, which gets a text control once
 * it is activated by Return, F2 or a double click. Typing changes the text object at once inside
 * an open document command, which leaving either records as one undo step or, with Escape, takes
 * back. The tests send real key and mouse events to the canvas and compare the control, the text
 * object, the drawn pixels and the history. Canvas sets up a window with a known text, so
 * positions in the tests are literal board coordinates.
 */
#include "CanvasFixture.h"
#include "StudioTestSupport.h"

#include "design/document/IDocumentHistory.h"
#include "design/document/IHistoryCommand.h"
#include "design/document/StyleDocument.h"
#include "design/model/StyleShape.h"
#include "design/model/StyleShapeFill.h"
#include "design/model/StyleText.h"
#include "design/model/StyleTextFrame.h"
#include "studio/ShapeFrame.h"
#include "studio/VHPropLineEdit.h"
#include "studio/SDApplicationSettings.h"
#include "studio/VHDocumentEditor.h"
#include "studio/VHDocumentPanel.h"
#include "studio/VHDocumentPropertyPanel.h"
#include "studio/VHDocumentTextInplaceEdit.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QTextCursor>
#include <QtTest>
#include <QtWidgets/private/qwidgettextcontrol_p.h>

#include <functional>
#include <memory>
#include "common/VHTest.h"

namespace {

// A document window over an artboard "Board" holding the black text "Note"
// reading "Hello world" at (100, 80), shown at zoom 1 and focused.
struct Canvas : StudioTest::CanvasFixture
{
    Canvas()
    {
        note = document->createObject(QUuid::createUuid(), QUuid(), StyleObjectKind::Text, StyleObjectRef(board),
                                      -1, QStringLiteral("Note"));
        StyleText *text = StyleText::cast(note);
        text->setText(QStringLiteral("Hello world"));
        text->setGeometry(QRectF(100, 80, 200, 40));
        // Black on the white board, so that darkPixels() can find the letters by their grey value.
        StyleShapeFill fill;
        fill.setColor(QColor(Qt::black));
        text->setFill(fill);

        // Waits for an active window and not just a visible one, since the canvas could not take
        // keyboard focus otherwise.
        showWindow(QSize(900, 700), WaitFor::Active);
        if (!editor)
            return;
        viewBoard();
        editor->setFocus(Qt::OtherFocusReason);
        QVERIFY(editor->hasFocus());
        // Selecting the text is what creates its in-place editor. It is not in edit mode yet; the
        // tests activate it themselves.
        document->select(StyleObjectRef(note));
        QVERIFY(edit());
    }

    // Null when the canvas has no in-place editor or one of another type. It asks the canvas anew
    // on each call, because a change of selection replaces the editor.
    VHDocumentTextInplaceEdit *edit() const { return dynamic_cast<VHDocumentTextInplaceEdit *>(editor->inplaceEdit()); }
    QString text() const { return StyleText::cast(note)->text(); }
    // Where the control shows the character at position, in viewport pixels.
    QPoint characterToViewport(int position) const
    {
        // The caret rectangle marks the gap before the character, so the point is moved 3 units
        // right to fall onto the character itself. It then goes from control to document
        // coordinates by the inverted text transform, and from there to the viewport by
        // mapFromViewport(), which takes a document point.
        QTextCursor cursor(edit()->control()->document());
        cursor.setPosition(position);
        const QRectF r = edit()->control()->cursorRect(cursor);
        const QPointF documentPoint = edit()->textTransform().inverted().map(r.center() + QPointF(3, 0));
        return editor->mapFromViewport(documentPoint).toPoint();
    }
    // A real double click: press, release, double click, release.
    void doubleClick(const QPoint &point)
    {
        QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier, point);
        QTest::mouseDClick(viewport(), Qt::LeftButton, Qt::NoModifier, point);
        QTest::mouseRelease(viewport(), Qt::LeftButton, Qt::NoModifier, point);
    }

    StyleObject *note = nullptr;
};

// Dark pixels in the text's area (board rect (100, 80, 200, 40)) of an image
// of the document painter's output or of the canvas.
int darkPixels(const QImage &image, const QRect &area)
{
    int count = 0;
    // QRect::bottom() and right() are the last row and column inside the area, hence the inclusive
    // bounds. The area has to lie within the image.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // Full black is 0 and white is 255; a half-covered edge pixel of about 128 is left
            // out, so what counts is mainly the body of the letters.
            if (qGray(image.pixel(x, y)) < 100)
                ++count;
        }
    }
    return count;
}

int documentPainterDarkPixels(Canvas &canvas)
{
    // With nullptr as target the transform leads from the board to document coordinates, in which
    // the painted image is read.
    const QRect area = objectTransformTo(canvas.board, nullptr).mapRect(QRectF(100, 80, 200, 40)).toRect();
    return darkPixels(canvas.paintDocument(Qt::white), area);
}

int canvasDarkPixels(Canvas &canvas)
{
    const QImage shown = canvas.viewport()->grab().toImage();
    // Two units inside the text's frame on all sides, so that lines drawn along the frame itself
    // are not counted as letters.
    const QRect area(canvas.boardToViewport(QPointF(102, 82)), canvas.boardToViewport(QPointF(298, 118)));
    return darkPixels(shown, area);
}

} // namespace

// Each test builds its own fixture on the stack, so the window and document are gone again before
// cleanup() checks the messages.
class tst_TextEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { StudioTest::installMessageHandler(); }
    void cleanup() { StudioTest::checkMessages(); }

    void typingThenLeaving_data();
    void typingThenLeaving();
    void switchingWindowsKeepsEditMode();
    void replacedEditorCommits();
    void newTextReadsText();
    void doubleClickInEditModeSelectsWord();
    void objectHiddenWhileEditing();
    void returnIsLineBreakInEditMode();
    void panelSizeFollowsTyping();
    void sampleTextsAreClickedAndEdited_data();
    void sampleTextsAreClickedAndEdited();
};

// Escape drops the typing and records nothing. A click outside or a change of focus keeps it as
// one step, whichever way edit mode was entered.
void tst_TextEditor::typingThenLeaving_data()
{
    QTest::addColumn<bool>("byReturn");
    QTest::addColumn<QString>("leave");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("text");

    QTest::newRow("double click, Escape") << false << "escape" << 0 << "Hello world";
    QTest::newRow("Return, Escape") << true << "escape" << 0 << "Hello world";
    QTest::newRow("double click, click outside") << false << "click" << 1 << "Big Hello world";
    QTest::newRow("Return, click outside") << true << "click" << 1 << "Big Hello world";
    QTest::newRow("focus to another widget") << false << "focus" << 1 << "Big Hello world";
}

void tst_TextEditor::typingThenLeaving()
{
    QFETCH(bool, byReturn);
    QFETCH(QString, leave);
    QFETCH(int, steps);
    QFETCH(QString, text);

    Canvas canvas;
    // A child of the panel on the stack: declared after the canvas, it is destroyed first and
    // leaves its parent, so the panel does not delete it a second time.
    QLineEdit elsewhere(canvas.panel.get());
    elsewhere.show();
    const int index = canvas.historyIndex();

    if (byReturn)
        QTest::keyClick(canvas.editor, Qt::Key_Return);
    else
        canvas.doubleClick(canvas.boardToViewport(QPointF(150, 90)));
    VHDocumentTextInplaceEdit *edit = canvas.edit();
    QVERIFY(edit->isActive());
    QVERIFY(edit->control());
    QCOMPARE(edit->control()->toPlainText(), QStringLiteral("Hello world"));
    // Return and a double click can leave the caret in different places; Home makes "Big " go to
    // the front in both cases.
    QTest::keyClick(canvas.editor, Qt::Key_Home);
    QTest::keyClicks(canvas.editor, QStringLiteral("Big "));
    // Every keystroke reaches the text at once, inside the open command.
    QCOMPARE(canvas.text(), QStringLiteral("Big Hello world"));
    QVERIFY(canvas.document->isCommandOpen());

    if (leave == QLatin1String("escape")) {
        QTest::keyClick(canvas.editor, Qt::Key_Escape);
    } else if (leave == QLatin1String("click")) {
        // The point (350, 250) is outside the text, which covers 100 to 300 across and 80 to 120
        // down.
        QTest::mouseClick(canvas.viewport(), Qt::LeftButton, Qt::NoModifier,
                          canvas.boardToViewport(QPointF(350, 250)));
    } else {
        // The focus moves within the same window here, which ends the edit. Losing it to another
        // window does not, as switchingWindowsKeepsEditMode() shows.
        elsewhere.setFocus(Qt::TabFocusReason);
        QVERIFY(elsewhere.hasFocus());
    }

    // Leaving ends edit mode but keeps the same editor object, since the text is still selected;
    // just its control is gone.
    QCOMPARE(canvas.edit(), edit);
    QVERIFY(!edit->isActive());
    QVERIFY(!edit->control());
    QVERIFY(!canvas.document->isCommandOpen());
    QCOMPARE(canvas.text(), text);
    QCOMPARE(canvas.historyIndex(), index + steps);
    if (steps == 0)
        return;
    QCOMPARE(canvas.lastStepText(), QStringLiteral("Edit Text 'Note'"));
    // One undo takes back all four keystrokes, because they were made inside a single command.
    canvas.document->history()->undo();
    QCOMPARE(canvas.text(), QStringLiteral("Hello world"));
}

void tst_TextEditor::switchingWindowsKeepsEditMode()
{
    Canvas canvas;
    const int index = canvas.historyIndex();
    QTest::keyClick(canvas.editor, Qt::Key_Return);
    VHDocumentTextInplaceEdit *edit = canvas.edit();
    // End puts the caret at 11 and Left at 10; Shift+Left then selects from 10 back to 9, which is
    // the "l" of "world". A selection is a finer test than a caret for whether the state survives
    // the switch.
    QTest::keyClick(canvas.editor, Qt::Key_End);
    QTest::keyClick(canvas.editor, Qt::Key_Left);
    QTest::keyClick(canvas.editor, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(edit->control()->textCursor().selectedText(), QStringLiteral("l"));

    QWidget other;
    other.resize(200, 100);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(!canvas.editor->hasFocus());
    // The canvas has lost focus, yet the command stays open, so the edit can go on later as the
    // same undo step.
    QVERIFY(edit->isActive());
    QVERIFY(canvas.document->isCommandOpen());

    canvas.panel->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(canvas.panel.get()));
    QTRY_VERIFY(canvas.editor->hasFocus());
    QCOMPARE(canvas.edit(), edit);
    QVERIFY(edit->isActive());
    QCOMPARE(edit->control()->textCursor().selectedText(), QStringLiteral("l"));
    // Replaces the restored selection: "Hello world" becomes "Hello worLd". Had the selection been
    // lost, the letter would have been added instead.
    QTest::keyClicks(canvas.editor, QStringLiteral("L"));
    QCOMPARE(canvas.text(), QStringLiteral("Hello worLd"));

    // Ends the edit by a direct call with both arguments false, and the typing is kept: the
    // history grows by one.
    edit->setActive(false, false);
    QCOMPARE(canvas.historyIndex(), index + 1);
}

void tst_TextEditor::replacedEditorCommits()
{
    Canvas canvas;
    const int index = canvas.historyIndex();
    QTest::keyClick(canvas.editor, Qt::Key_Return);
    // Editor and control are deleted during the test, so they are held in pointers that turn null
    // by themselves.
    QPointer<VHDocumentTextInplaceEdit> edit = canvas.edit();
    QPointer<QWidgetTextControl> control = edit->control();
    QTest::keyClick(canvas.editor, Qt::Key_Home);
    QTest::keyClicks(canvas.editor, QStringLiteral("Big "));

    // Another object selected elsewhere (the layers, say): the editor goes,
    // and what was typed stays.
    canvas.document->select(StyleObjectRef(canvas.board));
    // No events are processed in between, so the old editor must be gone, and its typing recorded,
    // by the time select() returns.
    QVERIFY(!edit);
    QVERIFY(!control);
    QVERIFY(!canvas.document->isCommandOpen());
    QCOMPARE(canvas.text(), QStringLiteral("Big Hello world"));
    QCOMPARE(canvas.historyIndex(), index + 1);
    QCOMPARE(canvas.lastStepText(), QStringLiteral("Edit Text 'Note'"));
    canvas.document->history()->undo();
    QCOMPARE(canvas.text(), QStringLiteral("Hello world"));
}

void tst_TextEditor::newTextReadsText()
{
    Canvas canvas;
    canvas.panel->setTextTool();
    // An empty spot to the left of and below "Note", so that the click creates a text and does not
    // hit the existing one.
    QTest::mouseClick(canvas.viewport(), Qt::LeftButton, Qt::NoModifier, canvas.boardToViewport(QPointF(60, 200)));
    StyleObject *created = canvas.document->selectedObject().data();
    QVERIFY(created && created != canvas.note);
    QCOMPARE(created->kind(), int(StyleObjectKind::Text));
    QCOMPARE(StyleText::cast(created)->text(), QObject::tr("Text"));
    QCOMPARE(canvas.lastStepText(), QStringLiteral("Create Text '%1'").arg(created->name()));
    // And it can be seen on the white board.
    const QRect shown = objectTransformTo(created, nullptr).mapRect(created->rect()).toAlignedRect();
    // The text is created without a fill being set here, so dark pixels show that it comes with a
    // visible one. The aligned rectangle is rounded outwards and cuts off no edge.
    QVERIFY(darkPixels(canvas.paintDocument(Qt::white), shown) > 0);

    // Its editor is a text editor, and the control starts from that text.
    QTest::keyClick(canvas.editor, Qt::Key_Return);
    VHDocumentTextInplaceEdit *edit = canvas.edit();
    QVERIFY(edit);
    QCOMPARE(edit->object(), created);
    QVERIFY(edit->control());
    QCOMPARE(edit->control()->toPlainText(), QObject::tr("Text"));
}

void tst_TextEditor::doubleClickInEditModeSelectsWord()
{
    Canvas canvas;
    canvas.doubleClick(canvas.boardToViewport(QPointF(150, 90)));
    VHDocumentTextInplaceEdit *edit = canvas.edit();
    QVERIFY(edit->isActive());
    // The double click that opens the editor just places the caret; selecting a word takes another
    // one in edit mode.
    QVERIFY(!edit->control()->textCursor().hasSelection());

    // "world" starts at 6.
    canvas.doubleClick(canvas.characterToViewport(7));
    QCOMPARE(canvas.edit(), edit);
    QVERIFY(edit->isActive());
    QCOMPARE(edit->control()->textCursor().selectedText(), QStringLiteral("world"));
    QVERIFY(canvas.document->isCommandOpen());

    // A click into the text moves the cursor and keeps edit mode.
    QTest::mouseClick(canvas.viewport(), Qt::LeftButton, Qt::NoModifier, canvas.characterToViewport(2));
    QVERIFY(edit->isActive());
    QVERIFY(!edit->control()->textCursor().hasSelection());
    // The click lands 3 units into the character at index 2, the narrow "l" of "Hello". That is
    // past its middle, so the caret goes to the gap after it, 3, and not to 2.
    QCOMPARE(edit->control()->textCursor().position(), 3);
}

void tst_TextEditor::objectHiddenWhileEditing()
{
    Canvas canvas;
    const int idleDocument = documentPainterDarkPixels(canvas);
    const int idleCanvas = canvasDarkPixels(canvas);
    // Makes sure there are letters to see before editing starts; otherwise the later count of 0
    // would prove nothing.
    QVERIFY(idleDocument > 20);
    QVERIFY(idleCanvas > 20);

    QTest::keyClick(canvas.editor, Qt::Key_Return);
    QVERIFY(canvas.edit()->isActive());
    // The document painter leaves the text out; the editor draws it instead.
    QCOMPARE(documentPainterDarkPixels(canvas), 0);
    const int editingCanvas = canvasDarkPixels(canvas);
    // The control may draw the letters slightly differently from the document painter, so the
    // counts may differ by less than a third: with 300 dark pixels before, 201 to 399 pass.
    QVERIFY2(qAbs(editingCanvas - idleCanvas) < idleCanvas / 3,
             qPrintable(QStringLiteral("%1 %2").arg(editingCanvas).arg(idleCanvas)));

    QTest::keyClick(canvas.editor, Qt::Key_Escape);
    QCOMPARE(documentPainterDarkPixels(canvas), idleDocument);
}

void tst_TextEditor::returnIsLineBreakInEditMode()
{
    Canvas canvas;
    QTest::keyClick(canvas.editor, Qt::Key_Return);
    VHDocumentTextInplaceEdit *edit = canvas.edit();
    QTest::keyClick(canvas.editor, Qt::Key_End);
    // The first Return opened the editor from the canvas. This one must go to the control and end
    // up in the text object as a plain "\n".
    QTest::keyClick(canvas.editor, Qt::Key_Return);
    QTest::keyClicks(canvas.editor, QStringLiteral("again"));
    QVERIFY(edit->isActive());
    QCOMPARE(canvas.text(), QStringLiteral("Hello world\nagain"));
}

// Typing in place into a text that grows with its content: the property
// panel's W follows each keystroke, not only the end of the edit.
void tst_TextEditor::panelSizeFollowsTyping()
{
    Canvas canvas;
    StyleText *text = StyleText::cast(canvas.note);
    // The fixture's text has a frame of fixed size; with automatic width it grows as letters are
    // added.
    text->setTextFrame(StyleTextFrame(StyleTextFrame::AutoWidth, 0, 0));
    // Selecting nothing and then the text again makes the property panel load it with its new
    // frame.
    canvas.document->select(StyleObjectRef());
    canvas.document->select(StyleObjectRef(canvas.note));
    VHPropLineEdit *width = canvas.panel->propertyPanel()->shapeFrame()->widthEdit();
    // A function and not a stored number, since the width has to be measured anew after the
    // typing.
    const auto sceneWidth = [&] { return canvas.document->sceneRect(StyleObjectRef(canvas.note)).width(); };
    QCOMPARE(width->text(), VHPropLineEdit::numberText(sceneWidth()));

    QTest::keyClick(canvas.editor, Qt::Key_Return);
    QVERIFY(canvas.edit()->isActive());
    QTest::keyClick(canvas.editor, Qt::Key_End);
    const double before = sceneWidth();
    QTest::keyClicks(canvas.editor, QStringLiteral(", and a good morning to everyone"));
    // The text must have become clearly wider, or the comparison of the panel's field below could
    // pass with the old value.
    QVERIFY2(sceneWidth() > before + 50, qPrintable(QString::number(sceneWidth())));
    QCOMPARE(width->text(), VHPropLineEdit::numberText(sceneWidth()));
    QTest::keyClick(canvas.editor, Qt::Key_Escape);
}

// A start value other than 0 is the key pressed after a single click; 0 stands for a double click.
// Names and contents have to match the bundled sample, and the last row covers a text nested in a
// group.
void tst_TextEditor::sampleTextsAreClickedAndEdited_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("content");
    QTest::addColumn<int>("start");
    QTest::newRow("click, Return") << QStringLiteral("Title") << QStringLiteral("Welcome back") << int(Qt::Key_Return);
    QTest::newRow("click, F2") << QStringLiteral("Title") << QStringLiteral("Welcome back") << int(Qt::Key_F2);
    QTest::newRow("double click") << QStringLiteral("Title") << QStringLiteral("Welcome back") << 0;
    QTest::newRow("in a group, double click") << QStringLiteral("Name") << QStringLiteral("Ada Berg") << 0;
}

// The bundled sample as a new user meets it: a click on a text's middle
// selects that text, and the ways into editing open its editor there.
void tst_TextEditor::sampleTextsAreClickedAndEdited()
{
    QFETCH(QString, name);
    QFETCH(QString, content);
    QFETCH(int, start);
    StudioTest::CanvasFixture canvas;
    QString error;
    QVERIFY2(canvas.document->open(VHTest::sourceDir() + QStringLiteral("/resources/samples/sample.design"), error,
                                   nullptr),
             qPrintable(error));
    // Opening the sample replaces the document's content, so the fixture's earlier board is
    // dropped until the one from the sample is found.
    canvas.board = nullptr;
    int phone = -1;
    for (int i = 0; i < canvas.document->artboardCount(); ++i) {
        if (canvas.document->artboardName(i) == QLatin1String("Phone"))
            phone = i;
    }
    canvas.board = canvas.document->artboardAt(phone).data();
    QVERIFY(canvas.board);
    StyleText *text = nullptr;
    // Searches the whole tree below the board, groups included. It is a std::function because the
    // lambda calls itself. The search does not stop at a match, so of several texts with the same
    // name the last one visited is taken.
    const std::function<void(StyleObject *)> find = [&](StyleObject *object) {
        if (StyleText *found = StyleText::cast(object); found && found->name() == name)
            text = found;
        for (int i = 0; object && i < object->childCount(); ++i)
            find(object->childAt(i).data());
    };
    find(canvas.board);
    QVERIFY(text);
    QCOMPARE(text->text(), content);

    canvas.showWindow(QSize(900, 700), StudioTest::CanvasFixture::WaitFor::Active);
    QVERIFY(canvas.editor);
    // The board chosen in the status bar, as a user picks it.
    canvas.panel->setCurrentArtboard(phone);
    canvas.viewBoard();
    canvas.editor->setFocus(Qt::OtherFocusReason);
    // Computed after the board has been brought into view, because the viewport point depends on
    // the current scroll position and zoom.
    const QPointF middle = objectTransformTo(text, nullptr).map(text->rect().center());
    const QPoint at = canvas.editor->mapFromViewport(middle).toPoint();
    VHDocumentTextInplaceEdit *edit = nullptr;
    if (start) {
        QTest::mouseClick(canvas.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        // If something lying above the text takes the click, the message names the object that was
        // selected instead.
        QVERIFY2(canvas.document->selectedObject().data() == text,
                 qPrintable(canvas.document->selectedObject().data()->name()));
        QTest::keyClick(canvas.editor, Qt::Key(start));
    } else {
        QTest::mouseClick(canvas.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(canvas.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(canvas.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
    edit = dynamic_cast<VHDocumentTextInplaceEdit *>(canvas.editor->inplaceEdit());
    QVERIFY(edit);
    QCOMPARE(edit->object(), text);
    QVERIFY(edit->isActive());
    QCOMPARE(edit->control()->toPlainText(), content);
    // The editor lays the text out where the text itself is drawn: its first
    // line sits inside the frame.
    QTextCursor cursor(edit->control()->document());
    // A new cursor starts at position 0, so this is the caret at the start of the first line.
    const QRectF caret = edit->control()->cursorRect(cursor);
    // The inverted text transform leads from the control to document coordinates, in which the
    // text's frame is compared.
    const QPointF caretInDocument = edit->textTransform().inverted().map(caret.center());
    QVERIFY2(objectTransformTo(text, nullptr).mapRect(text->rect()).contains(caretInDocument),
             qPrintable(QStringLiteral("%1,%2").arg(caretInDocument.x()).arg(caretInDocument.y())));
    QTest::keyClick(canvas.editor, Qt::Key_Escape);
    QVERIFY(!edit->isActive());
}

// Supplies a main() with a QApplication, which the widgets need. The moc output follows because
// the test class with Q_OBJECT is defined in this .cpp.
QTEST_MAIN(tst_TextEditor)
#include "tst_texteditor.moc"
