/*
 * Tests editing shapes directly on the canvas: selecting, moving, resizing, creating them, and
 * undoing the result. A test builds its own Canvas, drives it with mouse or key events or calls an
 * in-place editor directly, and then checks what the document and its history hold. Points are
 * mostly given in board coordinates and converted to viewport pixels on the way in. The history
 * index is the common yardstick: it is read after the setup, so that only the steps of the action
 * under test count against it. Many tests also check that no command is left open afterwards.
 */
#include "CanvasFixture.h"
#include "StudioTestSupport.h"

#include "design/document/IDocumentHistory.h"
#include "design/document/IHistoryCommand.h"
#include "design/document/IStyleComponentRepository.h"
#include "design/document/StyleDocument.h"
#include "design/model/IStyleObjectTree.h"
#include "design/model/StyleObjectLayout.h"
#include "design/model/StylePolygon.h"
#include "design/model/StyleShape.h"
#include "design/model/StyleShapeFill.h"
#include "design/model/StyleShapeStroke.h"
#include "studio/SDApplicationSettings.h"
#include "studio/ShapeFrame.h"
#include "studio/VHDocumentEditor.h"
#include "studio/VHDocumentInplaceEdit.h"
#include "studio/VHDocumentPanel.h"
#include "studio/VHDocumentPropertyPanel.h"
#include "studio/VHDocumentRectangleInplaceEdit.h"
#include "studio/VHPropLineEdit.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QtTest>

#include <memory>

namespace {

// A document window over a design with one artboard "Board" holding a red
// rectangle "Box", shown at zoom 1 with the artboard in view.
struct Canvas : StudioTest::CanvasFixture
{
    // The box is in the design before open() runs, so a test's first historyIndex() reading
    // already has it behind it.
    Canvas()
    {
        box = addShape(StyleObjectKind::Rect, board, QStringLiteral("Box"), QRectF(100, 80, 120, 60), Qt::red);
        open();
    }

    // Reads the model afresh on each call, so a value taken before a drag can be compared with one
    // taken after it. It needs a live box, so it can't be used once a test has removed the box and
    // cleared the pointer.
    QRectF boxGeometry() const { return StyleShape::cast(box)->geometry(); }

    // The drag in board points.
    void drag(const QPointF &from, const QPointF &to, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The qualifier matters: this overload hides the fixture's, and since a QPoint converts to
        // QPointF, an unqualified call would pick this function again and recurse without end.
        CanvasFixture::drag(boardToViewport(from), boardToViewport(to), modifiers);
    }

    // Puts the box under the editor's own in-place editor, which the drags then act on. Tests read
    // the history index after this call, so that selecting doesn't count as one of their steps. A
    // failed check returns from this function only, not from the test that called it.
    void selectBox()
    {
        document->select(StyleObjectRef(box));
        QVERIFY(editor->inplaceEdit());
        QCOMPARE(editor->inplaceEdit()->object(), box);
    }

    // A plain pointer that doesn't own the object. A test that removes the object sets it to null,
    // so that nothing reads it afterwards.
    StyleObject *box = nullptr;
};

} // namespace

// Qt Test runs each private slot as a test, apart from the special ones such as initTestCase() and
// cleanup(). A slot ending in _data supplies the rows for the slot with the same name without the
// ending, which then runs once per row with a new Canvas.
class tst_InplaceEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once, before the first test, so the handler is in place for all of them.
    void initTestCase() { StudioTest::installMessageHandler(); }
    // Runs after each test function and after each data row, so a message is tied to the row that
    // caused it.
    void cleanup() { StudioTest::checkMessages(); }

    void dragIsOneStep_data();
    void dragIsOneStep();
    void underStartDistanceRecordsNothing_data();
    void underStartDistanceRecordsNothing();
    void escapeUndoesEditMode();
    void returnKeepsObjectPainted();
    void selectingSelectedRecordsNothing();
    void handlesCoverTenPixels_data();
    void handlesCoverTenPixels();
    void frameColour();
    void editorFollowsUndoRedo();
    void undoOfCreationWhileHeld();
    void createByDrag();
    void createByClick_data();
    void createByClick();
    void componentToolWithBadIndex();
    void creationDragSizesInstance();
    void creationAfterEmptyClick();
    void objectlessEditor();
};

// Board points around Box (100, 80, 120, 60): its inside, edges and corners.
void tst_InplaceEdit::dragIsOneStep_data()
{
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<QRectF>("geometry");
    QTest::addColumn<QString>("text");

    // The drag covers (30, 20), which is added to the origin: (100, 80) becomes (130, 100) and the
    // size stays 120 x 60.
    QTest::newRow("move") << QPointF(160, 110) << QPointF(190, 130) << QRectF(130, 100, 120, 60)
                          << QStringLiteral("Move 'Box'");
    // Only the right edge follows the pointer: 40 units to the right turn the width 120 into 160.
    QTest::newRow("right edge") << QPointF(220, 110) << QPointF(260, 110) << QRectF(100, 80, 160, 60)
                                << QStringLiteral("Resize 'Box'");
    // The corner moves by (-20, -10) while the right edge stays at 220 and the bottom at 140, so
    // the size grows to 140 x 70.
    QTest::newRow("top-left corner") << QPointF(100, 80) << QPointF(80, 70) << QRectF(80, 70, 140, 70)
                                     << QStringLiteral("Resize 'Box'");
    QTest::newRow("bottom edge") << QPointF(160, 140) << QPointF(160, 170) << QRectF(100, 80, 120, 90)
                                 << QStringLiteral("Resize 'Box'");
    // Past the opposite edge the rect stops at nothing instead of flipping.
    QTest::newRow("left past right") << QPointF(100, 110) << QPointF(300, 110) << QRectF(220, 80, 0, 60)
                                     << QStringLiteral("Resize 'Box'");
    // The pointer goes down to 250, but the top edge stops at the bottom edge, 140, which leaves a
    // height of 0.
    QTest::newRow("top past bottom") << QPointF(160, 80) << QPointF(160, 250) << QRectF(100, 140, 120, 0)
                                     << QStringLiteral("Resize 'Box'");
    // Both axes stop independently: the right edge at the left one, 100, and the bottom edge at
    // the top one, 80. The origin therefore stays where it was.
    QTest::newRow("bottom-right past top-left")
        << QPointF(220, 140) << QPointF(20, 20) << QRectF(100, 80, 0, 0) << QStringLiteral("Resize 'Box'");
}

// Performs one complete drag from press to release and expects one history step with the row's
// text, with the command closed and the editor no longer dragging. The undo at the end shows that
// this step holds the whole change.
void tst_InplaceEdit::dragIsOneStep()
{
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(QRectF, geometry);
    QFETCH(QString, text);

    Canvas canvas;
    canvas.selectBox();
    const QRectF before = canvas.boxGeometry();
    const int index = canvas.historyIndex();

    canvas.drag(from, to);

    // The model keeps shapes at a minimum extent of a thousandth.
    const QRectF actual = canvas.boxGeometry();
    // Compares the four edges instead of the size, with a tolerance of 0.01. A row that expects a
    // width of 0 gets about 0.001 from the model, which an exact comparison would reject.
    QVERIFY2(qAbs(actual.left() - geometry.left()) < 0.01 && qAbs(actual.top() - geometry.top()) < 0.01
                 && qAbs(actual.right() - geometry.right()) < 0.01
                 && qAbs(actual.bottom() - geometry.bottom()) < 0.01,
             qPrintable(QStringLiteral("%1 %2 %3 %4").arg(actual.x()).arg(actual.y()).arg(actual.width())
                            .arg(actual.height())));
    QCOMPARE(canvas.historyIndex(), index + 1);
    QCOMPARE(canvas.lastStepText(), text);
    QVERIFY(!canvas.document->isCommandOpen());
    QVERIFY(!canvas.editor->inplaceEdit()->isDragging());

    canvas.document->history()->undo();
    QCOMPARE(canvas.boxGeometry(), before);
}

// The rows cover a press that would move the box and presses that would resize it by one or by two
// edges, since the start distance must hold for all of these.
void tst_InplaceEdit::underStartDistanceRecordsNothing_data()
{
    QTest::addColumn<QPointF>("from");

    QTest::newRow("inside") << QPointF(160, 110);
    QTest::newRow("right edge") << QPointF(220, 110);
    QTest::newRow("corner") << QPointF(220, 140);
}

void tst_InplaceEdit::underStartDistanceRecordsNothing()
{
    QFETCH(QPointF, from);

    Canvas canvas;
    canvas.selectBox();
    const QRectF before = canvas.boxGeometry();
    const int index = canvas.historyIndex();
    // The Manhattan distance of the drag equals the start distance: not yet a drag.
    const int distance = QApplication::startDragDistance();
    // Splits the distance over both axes without losing a unit to integer division: 10 gives (5,
    // 5) and 9 gives (5, 4), so the sum is the full distance either way. At zoom 1 board units and
    // pixels match.
    const QPointF to = from + QPointF(distance - distance / 2, distance / 2);

    canvas.drag(from, to);

    QCOMPARE(canvas.boxGeometry(), before);
    QCOMPARE(canvas.historyIndex(), index);
    QVERIFY(!canvas.document->isCommandOpen());
}

// Return starts an edit mode that holds one command open over several drags. Escape throws all of
// them away, while leaving the mode normally records them as a single step. Both ways out start
// from the same box, so the second part also shows that the editor can be used again after a
// cancel.
void tst_InplaceEdit::escapeUndoesEditMode()
{
    Canvas canvas;
    canvas.selectBox();
    VHDocumentInplaceEdit *edit = canvas.editor->inplaceEdit();
    const QRectF before = canvas.boxGeometry();
    const int index = canvas.historyIndex();

    // Outside edit mode Escape is not the editor's.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // A new QKeyEvent starts out accepted. Only after ignore() does isAccepted() tell whether the
    // handler took the key.
    escape.ignore();
    edit->keyPressEvent(&escape);
    QVERIFY(!escape.isAccepted());

    QTest::keyClick(canvas.editor, Qt::Key_Return);
    QVERIFY(edit->isActive());
    QVERIFY(canvas.document->isCommandOpen());
    // The right edge goes from 220 to 280 and then the bottom edge from 140 to 180, which gives
    // 180 x 100. The second press at x = 160 still meets the bottom edge, because the first drag
    // changed only the width.
    canvas.drag(QPointF(220, 110), QPointF(280, 110));
    canvas.drag(QPointF(160, 140), QPointF(160, 180));
    QCOMPARE(canvas.boxGeometry(), QRectF(100, 80, 180, 100));
    // The same editor object must survive the drags, as the rest of the test goes on using this
    // pointer.
    QCOMPARE(canvas.editor->inplaceEdit(), edit);
    QVERIFY(edit->isActive());

    QTest::keyClick(canvas.editor, Qt::Key_Escape);
    QVERIFY(!edit->isActive());
    QCOMPARE(canvas.boxGeometry(), before);
    QCOMPARE(canvas.historyIndex(), index);
    QVERIFY(!canvas.document->isCommandOpen());

    // Committed instead, the two resizes are the edit mode's one step.
    QTest::keyClick(canvas.editor, Qt::Key_Return);
    // The second drag starts at 250, where the first one left the right edge. The width goes from
    // 120 to 150 and then to 180, yet the history must grow by one step only.
    canvas.drag(QPointF(220, 110), QPointF(250, 110));
    canvas.drag(QPointF(250, 110), QPointF(280, 110));
    edit->setActive(false, false);
    QCOMPARE(canvas.boxGeometry(), QRectF(100, 80, 180, 60));
    QCOMPARE(canvas.historyIndex(), index + 1);
    QCOMPARE(canvas.lastStepText(), QStringLiteral("Edit Rectangle 'Box'"));
}

// Entering edit mode must not make the object vanish from view. The middle of the box is sampled
// before and after, so the first check proves that the point is red to begin with.
void tst_InplaceEdit::returnKeepsObjectPainted()
{
    Canvas canvas;
    canvas.selectBox();
    const QPointF centre(160, 110);
    QCOMPARE(canvas.documentColor(centre), QColor(Qt::red));

    QTest::keyClick(canvas.editor, Qt::Key_Return);
    QVERIFY(canvas.editor->inplaceEdit()->isActive());
    QCOMPARE(canvas.documentColor(centre), QColor(Qt::red));
    // On the canvas as well.
    const QImage shown = canvas.viewport()->grab().toImage();
    QCOMPARE(shown.pixelColor(canvas.boardToViewport(centre)), QColor(Qt::red));
}

// Only a change of selection may add a step. The first click moves the index by one, and it must
// then stay there through a repeated Ctrl click, a plain click and a new editor on the same
// object.
void tst_InplaceEdit::selectingSelectedRecordsNothing()
{
    Canvas canvas;
    const int index = canvas.historyIndex();
    const QPoint inside = canvas.boardToViewport(QPointF(160, 110));

    // Ctrl picks the deepest object at once: one "Select" step.
    QTest::mouseClick(canvas.viewport(), Qt::LeftButton, Qt::ControlModifier, inside);
    QCOMPARE(canvas.document->selectedObject().data(), canvas.box);
    QCOMPARE(canvas.historyIndex(), index + 1);
    QCOMPARE(canvas.lastStepText(), QStringLiteral("Select 'Box'"));

    QTest::mouseClick(canvas.viewport(), Qt::LeftButton, Qt::ControlModifier, inside);
    QTest::mouseClick(canvas.viewport(), Qt::LeftButton, Qt::NoModifier, inside);
    QCOMPARE(canvas.document->selectedObject().data(), canvas.box);
    QCOMPARE(canvas.historyIndex(), index + 1);

    // A fresh editor over the selected object records nothing either.
    std::unique_ptr<VHDocumentInplaceEdit> edit(canvas.editor->createInplaceEdit(0, canvas.box));
    edit->beginEdit(nullptr, QPointF());
    QCOMPARE(canvas.historyIndex(), index + 1);
}

void tst_InplaceEdit::handlesCoverTenPixels_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QPointF>("local");
    QTest::addColumn<int>("code");

    // Box's local rect is (0, 0, 120, 60); at zoom 4 a handle is 2.5 units.
    QTest::newRow("4 left edge out") << 4.0 << QPointF(-1.2, 30) << int(VHDocumentInplaceEdit::LeftHandle);
    QTest::newRow("4 beyond left") << 4.0 << QPointF(-1.3, 30) << int(VHDocumentInplaceEdit::NoHandle);
    QTest::newRow("4 left edge in") << 4.0 << QPointF(1.2, 30) << int(VHDocumentInplaceEdit::LeftHandle);
    QTest::newRow("4 inside") << 4.0 << QPointF(1.3, 30) << int(VHDocumentInplaceEdit::InsideHandle);
    // The point lies within reach of the left and the top edge at once, and the corner must win
    // over both.
    QTest::newRow("4 top-left") << 4.0 << QPointF(-1.2, 1.2) << int(VHDocumentInplaceEdit::TopLeftHandle);
    QTest::newRow("4 top") << 4.0 << QPointF(60, -1.2) << int(VHDocumentInplaceEdit::TopHandle);
    QTest::newRow("4 top-right") << 4.0 << QPointF(121.2, -1.2) << int(VHDocumentInplaceEdit::TopRightHandle);
    QTest::newRow("4 right") << 4.0 << QPointF(118.8, 30) << int(VHDocumentInplaceEdit::RightHandle);
    QTest::newRow("4 bottom-right") << 4.0 << QPointF(121.2, 61.2) << int(VHDocumentInplaceEdit::BottomRightHandle);
    QTest::newRow("4 bottom") << 4.0 << QPointF(60, 58.8) << int(VHDocumentInplaceEdit::BottomHandle);
    QTest::newRow("4 bottom-left") << 4.0 << QPointF(0, 60) << int(VHDocumentInplaceEdit::BottomLeftHandle);
    QTest::newRow("4 below") << 4.0 << QPointF(60, 61.3) << int(VHDocumentInplaceEdit::NoHandle);
    // At zoom 1 the reach is 5 units to each side, so the rows sit just short of it at 4.9 and
    // just past it at 5.1.
    QTest::newRow("1 left edge out") << 1.0 << QPointF(-4.9, 30) << int(VHDocumentInplaceEdit::LeftHandle);
    QTest::newRow("1 beyond left") << 1.0 << QPointF(-5.1, 30) << int(VHDocumentInplaceEdit::NoHandle);
    QTest::newRow("1 inside") << 1.0 << QPointF(5.1, 30) << int(VHDocumentInplaceEdit::InsideHandle);
    // At zoom 0.25 the box is 30 x 15 pixels, a line of text's size: the
    // grips keep the ring outside it (a handle is 40 units), all inside is
    // the box to move or edit.
    QTest::newRow("small inside top") << 0.25 << QPointF(60, 5) << int(VHDocumentInplaceEdit::InsideHandle);
    QTest::newRow("small inside left") << 0.25 << QPointF(2, 30) << int(VHDocumentInplaceEdit::InsideHandle);
    // Only 2 units from both edges, far within a handle of 40 units, yet the inside wins on a box
    // this small.
    QTest::newRow("small inside corner") << 0.25 << QPointF(118, 58) << int(VHDocumentInplaceEdit::InsideHandle);
    QTest::newRow("small top out") << 0.25 << QPointF(60, -5) << int(VHDocumentInplaceEdit::TopHandle);
    QTest::newRow("small top-left out") << 0.25 << QPointF(-5, -5) << int(VHDocumentInplaceEdit::TopLeftHandle);
    QTest::newRow("small right out") << 0.25 << QPointF(125, 30) << int(VHDocumentInplaceEdit::RightHandle);
    // Half of the 40 units lies outside the box, so 5 units out still hits a grip and 21 units out
    // hits nothing.
    QTest::newRow("small beyond") << 0.25 << QPointF(60, -21) << int(VHDocumentInplaceEdit::NoHandle);
}

// Asks hitTest() directly in the object's own coordinates, without mouse events, so fractions of a
// pixel can be tested. The editor is fetched after the zoom change, and the answer must fit the
// scale in force at that moment.
void tst_InplaceEdit::handlesCoverTenPixels()
{
    QFETCH(double, zoom);
    QFETCH(QPointF, local);
    QFETCH(int, code);

    Canvas canvas;
    canvas.selectBox();
    canvas.editor->setScaleFactor(zoom);
    QCOMPARE(canvas.editor->inplaceEdit()->hitTest(local), code);
}

void tst_InplaceEdit::frameColour()
{
    Canvas canvas;
    // Paints a new editor for the object into an image of its own and returns one pixel of the
    // frame. The painter is shifted by (10, 10), so the top edge falls on pixel row 10, and for
    // the box, 120 wide, the sample is at x = 10 + 60 = 70.
    const auto frameAt = [&](StyleObject *object) {
        std::unique_ptr<VHDocumentInplaceEdit> edit(canvas.editor->createInplaceEdit(0, object));
        QImage image(300, 200, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        {
            // The inner scope ends the painter before the pixel is read from the image.
            QPainter painter(&image);
            painter.translate(10, 10);
            edit->paint(&painter);
        }
        // The middle of the frame's top edge.
        return image.pixelColor(10 + int(object->rect().width() / 2), 10);
    };

    QCOMPARE(frameAt(canvas.box), canvas.editor->palette().color(QPalette::Highlight));
    canvas.document->makeComponent(StyleObjectRef(canvas.box));
    // The component is taken from the selection after the conversion instead of relying on the old
    // box pointer.
    StyleObject *component = canvas.document->selectedObject().data();
    QVERIFY(component);
    QCOMPARE(component->kind(), int(StyleObjectKind::Component));
    QCOMPARE(frameAt(component), QColor(Qt::darkGreen));
}

// An in-place editor can outlive its object. While the object is removed, the editor must answer
// as if it had none, and once an undo brings the object back, it must find it again by itself.
void tst_InplaceEdit::editorFollowsUndoRedo()
{
    Canvas canvas;
    // Read while the box still exists. The id is what finds the object again after the undo, since
    // its address may differ.
    const QUuid id = canvas.box->uuid();
    VHDocumentRectangleInplaceEdit edit(canvas.editor, canvas.box);
    QCOMPARE(edit.object(), canvas.box);

    // Wrapping the removal in a command makes it a step that the undo further down can take back.
    canvas.document->beginCommand(0, QStringLiteral("Box"));
    QVERIFY(canvas.document->remove(StyleObjectRef(canvas.box), false));
    canvas.document->endCommand(false);
    canvas.box = nullptr;

    // Gone: every operation sees no object instead of freed memory.
    QCOMPARE(edit.object(), nullptr);
    // With the box present this point would count as inside, being 10 units from the nearest edges
    // where the handles reach only 5.
    QCOMPARE(edit.hitTest(QPointF(10, 10)), int(VHDocumentInplaceEdit::NoHandle));
    QVERIFY(!edit.containsPoint(QPointF(150, 100)));
    QVERIFY(edit.boundingRect().isEmpty());
    // Without an object there is nothing to map into, so the point comes back unchanged.
    QCOMPARE(edit.mapToObject(QPointF(3, 4)), QPointF(3, 4));
    QVERIFY(!edit.dragTo(VHDocumentInplaceEdit::InsideHandle, QPointF(50, 50)));
    QTest::keyClick(canvas.editor, Qt::Key_Return);
    edit.setActive(true, false);
    QVERIFY(!edit.isActive());
    {
        // No pixel is checked, so the image needs no fill. The call only has to return without
        // touching the removed object.
        QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        edit.paint(&painter);
    }

    canvas.document->history()->undo();
    StyleObject *restored = canvas.document->object(canvas.document->objectTree()->find(id));
    QVERIFY(restored);
    QCOMPARE(edit.object(), restored);
    QCOMPARE(StyleShape::cast(restored)->geometry(), QRectF(100, 80, 120, 60));
}

// Undoes the creation of an object that the canvas is still editing, then redoes it. Between the
// two, hovering and repainting must neither reach the removed object nor record anything, and
// afterwards the restored one must take a drag again.
void tst_InplaceEdit::undoOfCreationWhileHeld()
{
    Canvas canvas;
    canvas.panel->setRectangleTool();
    canvas.drag(QPointF(10, 10), QPointF(60, 40));
    // A QPointer turns null when its object is deleted, so the check after the undo can tell a
    // kept editor from a deleted one without reading freed memory.
    QPointer<QObject> edit = canvas.editor->inplaceEdit();
    QVERIFY(edit);
    StyleObject *created = canvas.editor->inplaceEdit()->object();
    QVERIFY(created);
    QCOMPARE(created->kind(), int(StyleObjectKind::Rect));
    const QUuid id = created->uuid();
    // Counted with the new rectangle included, so the redo must bring back exactly this number.
    const int count = canvas.document->objectTree()->objectCount();

    canvas.panel->undo();
    QVERIFY(!canvas.document->objectTree()->find(id));
    // Whether the canvas kept or replaced the editor, none resolves to the removed object.
    if (edit)
        QCOMPARE(static_cast<VHDocumentInplaceEdit *>(edit.data())->object(), nullptr);
    if (VHDocumentInplaceEdit *current = canvas.editor->inplaceEdit())
        QVERIFY(!current->object() || current->object()->uuid() != id);
    // Hover and painting over the place where it was (a click would record a
    // selection and drop the redo).
    QTest::mouseMove(canvas.viewport(), canvas.boardToViewport(QPointF(30, 20)));
    QTest::mouseMove(canvas.viewport(), canvas.boardToViewport(QPointF(60, 40)));
    canvas.viewport()->grab();
    QVERIFY(canvas.document->history()->canRedo());

    canvas.panel->redo();
    QVERIFY(canvas.document->objectTree()->find(id));
    QCOMPARE(canvas.document->objectTree()->objectCount(), count);
    // Starts inside the restored rectangle, which spans (10, 10) to (60, 40). Nothing is compared
    // afterwards: the drag and the repaint only have to run through.
    canvas.drag(QPointF(30, 20), QPointF(70, 50));
    canvas.viewport()->grab();
}

// Covers a creation from picking the tool to the undo: geometry, default fill and stroke, parent,
// step text and the tool's reset. The drag from (10, 10) to (60, 40) must give a rectangle of 50 x
// 30, recorded as one step although it is both created and sized.
void tst_InplaceEdit::createByDrag()
{
    Canvas canvas;
    const int index = canvas.historyIndex();
    canvas.panel->setRectangleTool();
    QCOMPARE(canvas.editor->toolMode(), 3);

    canvas.drag(QPointF(10, 10), QPointF(60, 40));

    StyleObject *created = canvas.document->selectedObject().data();
    QVERIFY(created);
    QCOMPARE(created->kind(), int(StyleObjectKind::Rect));
    QCOMPARE(created->parent(), canvas.board);
    StyleShape *shape = StyleShape::cast(created);
    QCOMPARE(shape->geometry(), QRectF(10, 10, 50, 30));
    QCOMPARE(shape->fill().fillType(), int(StyleShapeFill::Solid));
    QVERIFY(!shape->fill().isTransparent());
    QCOMPARE(shape->fill().opacity(), 1.0);
    QCOMPARE(shape->fill().color(), QColor(Qt::white));
    QCOMPARE(shape->stroke().fill().color(), QColor(Qt::darkGray));
    QCOMPARE(shape->stroke().width(), 1.0);
    QCOMPARE(shape->stroke().style(), int(StyleShapeStroke::SolidLine));
    QCOMPARE(canvas.historyIndex(), index + 1);
    QCOMPARE(canvas.lastStepText(), QStringLiteral("Create Rectangle 'Rectangle'"));
    // A tool serves for one object. Editor and panel keep a mode each, and both must be back at 0.
    QCOMPARE(canvas.editor->toolMode(), 0);
    QCOMPARE(canvas.panel->toolMode(), 0);
    QVERIFY(!canvas.document->isCommandOpen());

    canvas.panel->undo();
    // After the undo, created is only compared as an address and not dereferenced, since its
    // object has left the design.
    QVERIFY(!canvas.document->selectedObject() || canvas.document->selectedObject().data() != created);
    // The box is the one child left on the board.
    QCOMPARE(StyleObject::childCount(canvas.board), 1);
}

void tst_InplaceEdit::createByClick_data()
{
    // The number picks the panel call in the test's switch and matches no other column. Number 3,
    // the rectangle, is covered by createByDrag().
    QTest::addColumn<int>("tool");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("textPrefix");

    // The text stops after the opening quote, because the name is only known once the object
    // exists. The test adds the name and the closing quote.
    QTest::newRow("line") << 1 << int(StyleObjectKind::Line) << QStringLiteral("Create Line '");
    QTest::newRow("polyline") << 2 << int(StyleObjectKind::Polygon) << QStringLiteral("Create Polyline '");
    QTest::newRow("ellipse") << 4 << int(StyleObjectKind::Ellipse) << QStringLiteral("Create Ellipse '");
    QTest::newRow("text") << 6 << int(StyleObjectKind::Text) << QStringLiteral("Create Text '");
    QTest::newRow("artboard") << 7 << int(StyleObjectKind::Artboard) << QStringLiteral("Create Artboard '");
}

// A click without a drag must still give an object of usable size, in one step, and the tool must
// reset itself. Which size is right depends on the kind, hence the second switch at the end.
void tst_InplaceEdit::createByClick()
{
    QFETCH(int, tool);
    QFETCH(int, kind);
    QFETCH(QString, textPrefix);

    Canvas canvas;
    const int index = canvas.historyIndex();
    switch (tool) {
    case 1: canvas.panel->setLineTool(); break;
    case 2: canvas.panel->setPolylineTool(); break;
    case 4: canvas.panel->setEllipseTool(); break;
    case 6: canvas.panel->setTextTool(); break;
    case 7: canvas.panel->setArtboardTool(); break;
    default: QFAIL("no such tool");
    }
    QTest::mouseClick(canvas.viewport(), Qt::LeftButton, Qt::NoModifier,
                      canvas.boardToViewport(QPointF(300, 200)));

    StyleObject *created = canvas.document->selectedObject().data();
    QVERIFY(created);
    QCOMPARE(created->kind(), kind);
    QCOMPARE(canvas.historyIndex(), index + 1);
    QCOMPARE(canvas.lastStepText(), textPrefix + created->name() + QLatin1Char('\''));
    QCOMPARE(canvas.panel->toolMode(), 0);
    // The layout under the pointer is left as it was: not interactive.
    if (StyleObjectLayout *layout = StyleLayoutSupport::layoutOf(canvas.board, false))
        QVERIFY(!layout->isInteractive());
    const QRectF rect = created->rect();
    // The panel shows the size the click gave, not the empty one it began with.
    const ShapeFrame *shapeFrame = canvas.panel->propertyPanel()->shapeFrame();
    // The expected text goes through the same number formatting as the field, so only the value is
    // compared and not a way of writing it.
    QCOMPARE(shapeFrame->widthEdit()->text(), VHPropLineEdit::numberText(rect.width()));
    QCOMPARE(shapeFrame->heightEdit()->text(), VHPropLineEdit::numberText(rect.height()));
    switch (kind) {
    case StyleObjectKind::Text:
        QVERIFY(!rect.isEmpty());
        // Text has no fixed default size: its rect must match the bounds of its content.
        QCOMPARE(rect.size(), created->boundingRect().size());
        break;
    case StyleObjectKind::Artboard:
        QCOMPARE(rect.size(), QSizeF(10, 10));
        // Placed where it was clicked.
        QCOMPARE(objectTransformTo(created, nullptr).map(QPointF(0, 0)),
                 objectTransformTo(canvas.board, nullptr).map(QPointF(300, 200)));
        break;
    case StyleObjectKind::Polygon:
        QCOMPARE(StylePolygon::cast(created)->polygon().size(), 5);
        QCOMPARE(rect.size(), QSizeF(100, 100));
        break;
    // Lines and ellipses end up here, with the default size of 100 x 100 and the default stroke
    // colour.
    default:
        QCOMPARE(rect.size(), QSizeF(100, 100));
        QCOMPARE(StyleShape::cast(created)->stroke().fill().color(), QColor(Qt::darkGray));
        break;
    }
}

// The design has no components, so index 3 refers to nothing. The drag that would place an
// instance must then leave the objects, the history and the command state as they were.
void tst_InplaceEdit::componentToolWithBadIndex()
{
    Canvas canvas;
    QCOMPARE(canvas.document->componentRepository()->componentCount(), 0);
    const int index = canvas.historyIndex();
    const int count = canvas.document->objectTree()->objectCount();

    canvas.panel->setComponentTool(3);
    canvas.drag(QPointF(10, 10), QPointF(60, 40));

    QCOMPARE(canvas.historyIndex(), index);
    QCOMPARE(canvas.document->objectTree()->objectCount(), count);
    QVERIFY(!canvas.document->isCommandOpen());
}

// An instance starts with its component's size; a drag still puts its corner
// under the pointer instead of that size away from it.
void tst_InplaceEdit::creationDragSizesInstance()
{
    Canvas canvas;
    canvas.document->makeComponent(StyleObjectRef(canvas.box));
    QCOMPARE(canvas.document->componentRepository()->componentCount(), 1);
    // Read after makeComponent(), so that the conversion doesn't count and only the new instance
    // is expected as a step.
    const int index = canvas.historyIndex();

    canvas.panel->setComponentTool(0);
    canvas.drag(QPointF(250, 200), QPointF(330, 240));

    StyleObject *created = canvas.document->selectedObject().data();
    QVERIFY(created);
    QCOMPARE(created->kind(), int(StyleObjectKind::Component));
    // The selection must be a new instance and not the component it was made from.
    QVERIFY(created != canvas.document->componentRepository()->componentAt(0).data());
    QCOMPARE(canvas.historyIndex(), index + 1);
    // Maps the rect through the object's transform, so the check is on the size as shown, whether
    // it comes from the rect or from a scale. The drag from (250, 200) to (330, 240) asks for 80 x
    // 40, not the 120 x 60 the component has. The tolerance of 1.5 allows for rounding to pixels.
    const QRectF shown = objectTransformTo(created, nullptr).mapRect(created->rect());
    const QRectF expected = objectTransformTo(canvas.board, nullptr).mapRect(QRectF(250, 200, 80, 40));
    QVERIFY2(qAbs(shown.width() - expected.width()) < 1.5 && qAbs(shown.height() - expected.height()) < 1.5,
             qPrintable(QStringLiteral("%1x%2").arg(shown.width()).arg(shown.height())));
    QVERIFY(qAbs(shown.left() - expected.left()) < 1.5 && qAbs(shown.top() - expected.top()) < 1.5);
}

// A click on empty space must not decide where the next object goes. The rectangle drawn
// afterwards on the board has to become the board's child, even though the click before it landed
// outside the board.
void tst_InplaceEdit::creationAfterEmptyClick()
{
    Canvas canvas;
    QVERIFY(canvas.panel->isPanorama());
    // Far off every artboard but the workspace.
    QTest::mouseClick(canvas.viewport(), Qt::LeftButton, Qt::NoModifier, canvas.boardToViewport(QPointF(-300, 500)));

    canvas.panel->setRectangleTool();
    canvas.drag(QPointF(10, 10), QPointF(60, 40));
    StyleObject *created = canvas.document->selectedObject().data();
    QVERIFY(created);
    QCOMPARE(created->kind(), int(StyleObjectKind::Rect));
    QCOMPARE(created->parent(), canvas.board);
    QCOMPARE(canvas.lastStepText(), QStringLiteral("Create Rectangle 'Rectangle'"));
}

// An editor made without an object must stay harmless throughout: it ignores Return, hits nothing,
// has empty bounds and maps points to themselves.
void tst_InplaceEdit::objectlessEditor()
{
    Canvas canvas;
    const int index = canvas.historyIndex();
    std::unique_ptr<VHDocumentInplaceEdit> edit(canvas.editor->createInplaceEdit(0, nullptr));
    QVERIFY(!edit->object());

    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    enter.ignore();
    edit->keyPressEvent(&enter);
    QVERIFY(!enter.isAccepted());
    QVERIFY(!edit->isActive());
    QVERIFY(!canvas.document->isCommandOpen());
    QCOMPARE(edit->hitTest(QPointF(0, 0)), int(VHDocumentInplaceEdit::NoHandle));
    QVERIFY(edit->boundingRect().isEmpty());
    QVERIFY(!edit->containsPoint(QPointF(0, 0)));
    QCOMPARE(edit->mapToObject(QPointF(7, 8)), QPointF(7, 8));

    // Its creation makes nothing and leaves no step or open command behind.
    edit->beginEdit(canvas.board, QPointF(10, 10));
    edit->endEdit(false);
    QVERIFY(!edit->object());
    QCOMPARE(canvas.historyIndex(), index);
    QVERIFY(!canvas.document->isCommandOpen());
}

// Supplies main() with the application object that the widgets need. The moc output is included
// below it because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(tst_InplaceEdit)
#include "tst_inplaceedit.moc"
