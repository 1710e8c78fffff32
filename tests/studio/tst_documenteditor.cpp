/*
 * Drives a document canvas with mouse events, scroll bar moves and paints, and checks selection,
 * undo history, geometry, render counters and pixels. Each test builds a canvas of its own on the
 * stack, so only the static cache byte limit has to be put back between tests, which cleanup()
 * does. The rendering tests share one pattern: repaint until the cache is wholly valid, make one
 * change, see which region became invalid or was rendered, then call invalidate() and compare with
 * a full render. A missing repaint before the change would leave old invalid areas in the
 * measurement. main() describes the screens before the application object exists, because the
 * platform plugin reads them as it starts.
 */
#include "CanvasFixture.h"
#include "StudioTestSupport.h"

#include "design/document/IDocumentHistory.h"
#include "design/document/IHistoryCommand.h"
#include "design/document/StyleDocument.h"
#include "design/model/IStyleShapeAppearance.h"
#include "design/model/StyleLayoutSupport.h"
#include "design/model/StyleObjectTree.h"
#include "design/model/StyleShape.h"
#include "design/model/StyleShapeFill.h"
#include "kavrin/styles/CommonStyle.h"
#include "studio/SDApplicationSettings.h"
#include "studio/VHDocumentEditor.h"
#include "studio/VHDocumentInplaceEdit.h"
#include "studio/VHDocumentPanel.h"

#include <QAnimationDriver>
#include <QApplication>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <memory>

namespace {

// Qt's animations, advanced by hand: their clock reads only what step() added.
class SteppedAnimationDriver : public QAnimationDriver
{
public:
    qint64 elapsed() const override { return m_elapsed; }

    // False when no animation runs to be advanced.
    bool step(int msecs)
    {
        // An animation just started joins the timer through queued calls,
        // each posting the next.
        for (int i = 0; i < 4 && !isRunning(); ++i)
            QCoreApplication::sendPostedEvents();
        // Four rounds bound the wait: if nothing has started by then, the caller gets false
        // instead of an endless loop.
        if (!isRunning())
            return false;
        // The clock must move before advance(), which makes the running animations read elapsed();
        // in the other order they would play this frame at the old time.
        m_elapsed += msecs;
        advance();
        // Whatever the animations posted in this frame is delivered before returning, so the
        // caller can check the result straight away.
        QCoreApplication::sendPostedEvents();
        return true;
    }

protected:
    // Sets the clock back to 0 for each run, so a second animation does not begin with the time of
    // the first. The base call has to stay: it marks the driver as running, which is what step()
    // asks through isRunning().
    void start() override
    {
        m_elapsed = 0;
        QAnimationDriver::start();
    }

private:
    qint64 m_elapsed = 0;
};

// A document window over one artboard "Board" (400 x 300) holding a group
// "Group" with the rectangles "Inner" and "Other", and beside the group a
// rectangle "Sibling". The canvas shows the board at zoom 1.
struct Canvas : StudioTest::CanvasFixture
{
    // Builds the shapes first and opens the window over the finished document. Siblings lie apart:
    // within the group Inner spans x 20 to 80 and Other 110 to 170, and on the board Group spans
    // 40 to 240 and Sibling 290 to 370. A click on one centre therefore cannot hit its neighbour,
    // and tests that draw new shapes count on the bare board below y 190.
    Canvas()
    {
        group = make(StyleObjectKind::Group, board, QStringLiteral("Group"), QRectF(40, 40, 200, 150));
        inner = make(StyleObjectKind::Rect, group, QStringLiteral("Inner"), QRectF(20, 20, 60, 60));
        other = make(StyleObjectKind::Rect, group, QStringLiteral("Other"), QRectF(110, 20, 60, 60));
        sibling = make(StyleObjectKind::Rect, board, QStringLiteral("Sibling"), QRectF(290, 60, 80, 80));
        open();
    }

    // The single fill colour lets a pixel test look for Qt::darkCyan where a shape must show, and
    // for its absence beside one.
    StyleObject *make(int kind, StyleObject *parent, const QString &name, const QRectF &geometry)
    {
        return addShape(kind, parent, name, geometry, Qt::darkCyan);
    }

    // Gives widget pixels, ready for QTest: documentRectOf() answers in document coordinates and
    // mapFromViewport() turns them into positions on the viewport widget. The point holds only
    // until the next scroll or zoom, so take it right before the click.
    QPoint centerOf(StyleObject *object) const
    {
        return editor->mapFromViewport(editor->documentRectOf(object).center()).toPoint();
    }
    // Null when nothing is selected; pickDrillDown() compares it with a null pointer in the rows
    // that start without a selection.
    StyleObject *selected() const { return document->object(document->selectedObject()); }
    // Makes the viewport paint itself into a picture, so this checks what painting produces from
    // the cache, not what stands on the screen. The fixed format keeps two pictures comparable
    // pixel by pixel.
    QImage grab() const { return viewport()->grab().toImage().convertToFormat(QImage::Format_ARGB32); }
    // What the window shows of the canvas: its backing store, whose pixels a
    // scroll moves in place.
    QImage shown() const
    {
        // The viewport is a child widget, so its corner is mapped to the top-level window, whose
        // coordinates grabWindow() expects.
        QWidget *top = viewport()->window();
        const QPoint at = viewport()->mapTo(top, QPoint(0, 0));
        const QPixmap pixmap = top->screen()->grabWindow(top->winId(), at.x(), at.y(), viewport()->width(),
                                                         viewport()->height());
        return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    }
    // The shown canvas with the scroll bars, which fade by themselves, blanked.
    QImage shownCanvas() const
    {
        QImage image = shown();
        QPainter painter(&image);
        // A scroll bar is not a child of the viewport, so both are mapped to the window they
        // share; the difference of the two positions is the bar's place inside the picture.
        QWidget *top = viewport()->window();
        for (QScrollBar *bar : {editor->horizontalScrollBar(), editor->verticalScrollBar()}) {
            if (bar->isVisible())
                painter.fillRect(QRect(bar->mapTo(top, QPoint()) - viewport()->mapTo(top, QPoint()), bar->size()),
                                 Qt::black);
        }
        return image;
    }

    StyleObject *group = nullptr;
    StyleObject *inner = nullptr;
    StyleObject *other = nullptr;
    StyleObject *sibling = nullptr;
};

// The regions of the paint events a widget receives.
struct PaintWatch : QObject
{
    // Adds up the regions and returns false, so the widget still handles its paint as usual. The
    // test clears the sum before each step it measures.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
    // United over the paint events since the last reset, in the watched widget's coordinates.
    QRegion painted;
};

} // namespace

// Qt Test runs the private slots in the order declared here. A slot ending in _data fills the
// table for the test of the same name, which runs once per row and fetches the columns by name, so
// column names and QFETCH names must change together. cleanup() runs after each row, also when a
// check has ended the test early.
class tst_DocumentEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void mapRoundTrip_data();
    void mapRoundTrip();
    void scaleClamps();
    void zoomToEmptyRect();
    void pickDrillDown_data();
    void pickDrillDown();
    void pickMenuListsAncestors_data();
    void pickMenuListsAncestors();
    void handlesForgetRemovedObjects();
    void insertObjectAt_data();
    void insertObjectAt();
    void creationAfterEmptyClick();
    void startEditComponentOutsideComponent();
    void scrollRendersOnlyStrip();
    void scrolledDashesKeepTheirPlace_data();
    void scrolledDashesKeepTheirPlace();
    void deviceRatioRemakesCache();
    void gridThresholds_data();
    void gridThresholds();
    void nullCacheIsNeverPaintedInto();
    void gridCellRepaintsWholeGrid();
    void firstMoveLeavesSiblingsAlone();
    void workspaceBackground();
    void zoomAnimationRendersWhereItSettles();
    void landsInUncoveredPart_data();
    void landsInUncoveredPart();
};

void tst_DocumentEditor::initTestCase()
{
    // Runs once before the first test, so the handler is in place by the time cleanup() first
    // calls checkMessages().
    StudioTest::installMessageHandler();
}

void tst_DocumentEditor::cleanup()
{
    // The limit is static and would outlast the test that set it. nullCacheIsNeverPaintedInto()
    // can leave through a failed check while its tiny limit is in force, and 0 gives the following
    // tests their cache back.
    VHDocumentEditor::setCacheByteLimit(0);
    StudioTest::checkMessages();
}

// The zooms run from 0.03, the smallest factor that scaleClamps() expects, to 15, the largest one
// before settings are applied.
void tst_DocumentEditor::mapRoundTrip_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QPoint>("scroll");
    QTest::newRow("min zoom, origin") << 0.03 << QPoint(0, 0);
    QTest::newRow("0.5, scrolled") << 0.5 << QPoint(137, 55);
    QTest::newRow("1, scrolled") << 1.0 << QPoint(2000, 1900);
    QTest::newRow("2.75, far") << 2.75 << QPoint(5123, 4111);
    QTest::newRow("15, far") << 15.0 << QPoint(40000, 33000);
}

void tst_DocumentEditor::mapRoundTrip()
{
    QFETCH(double, zoom);
    QFETCH(QPoint, scroll);
    Canvas canvas;
    QVERIFY(canvas.editor);
    canvas.editor->setScaleFactor(zoom);
    QCOMPARE(canvas.editor->scaleFactor(), zoom);
    // A scroll bar clamps to its range, so at a small zoom these values may not be reached. That
    // does no harm: the check below reads the real offset from scrollOrigin().
    canvas.editor->horizontalScrollBar()->setValue(scroll.x());
    canvas.editor->verticalScrollBar()->setValue(scroll.y());
    // The points include fractions and positions outside the viewport, since a drag can carry the
    // pointer beyond the edge.
    for (const QPointF p : { QPointF(0, 0), QPointF(13.25, 7.5), QPointF(-40, 620), QPointF(811.125, 0.5) }) {
        QCOMPARE(canvas.editor->mapFromViewport(canvas.editor->mapToViewport(p)), p);
        // A document point shows where the formula puts it.
        const QPointF d = canvas.editor->mapToViewport(p);
        // mapToViewport() takes a widget position to the document in spite of its name. With zoom
        // 2, content origin 0 and scroll origin 100, widget x 50 is document x (50 + 100) / 2 =
        // 75, and back 75 * 2 - 100 = 50.
        QCOMPARE((d - canvas.editor->contentOrigin()) * zoom - canvas.editor->scrollOrigin(), p);
    }
}

void tst_DocumentEditor::scaleClamps()
{
    Canvas canvas;
    QVERIFY(canvas.editor);
    // A canvas that has not seen the settings stops at 15.
    VHDocumentEditor fresh(canvas.panel.get());
    // The return value tells whether the factor changed, not whether the request was met in full:
    // 100 is cut to 15 and still counts as a change.
    QVERIFY(fresh.setScaleFactor(100.0));
    QCOMPARE(fresh.scaleFactor(), 15.0);
    QVERIFY(fresh.setScaleFactor(0.0001));
    QCOMPARE(fresh.scaleFactor(), 0.03);
    // Applying settings raises the upper limit to 50 but must leave the present factor alone.
    fresh.applySettings(canvas.settings.get());
    QCOMPARE(fresh.scaleFactor(), 0.03);
    QVERIFY(fresh.setScaleFactor(100.0));
    QCOMPARE(fresh.scaleFactor(), 50.0);
    // NaN compares false with both limits, so a plain range check would let it through into the
    // mapping. It has to be refused, with the old factor kept.
    QVERIFY(!fresh.setScaleFactor(qQNaN()));
    QCOMPARE(fresh.scaleFactor(), 50.0);

    // The same value again is no change and repaints nothing.
    canvas.editor->setScaleFactor(2.0);
    // repaint() paints at once, so the cache is wholly valid before the no-change calls. Without
    // it a valid region that stayed partial would prove nothing.
    canvas.editor->viewport()->repaint();
    QVERIFY(!canvas.editor->validRegion().isEmpty());
    QVERIFY(!canvas.editor->setScaleFactor(2.0));
    QVERIFY(!canvas.editor->setScaleFactor(2.0 + 1e-13 - 1e-13));
    QCOMPARE(canvas.editor->validRegion(), QRegion(canvas.viewport()->rect()));
    QCOMPARE(canvas.panel->zoomFactor(), 2.0);
}

// Fitting divides the view's size by the object's size, which an object without extent does not
// allow. The expected answer is zoom 1 with the object's position in the middle of the view.
void tst_DocumentEditor::zoomToEmptyRect()
{
    Canvas canvas;
    QVERIFY(canvas.editor);
    // A group without children has no extent.
    StyleObject *dot = canvas.document->createObject(QUuid::createUuid(), QUuid(), StyleObjectKind::Group,
                                                     StyleObjectRef(canvas.board), -1, QStringLiteral("Dot"));
    StyleShape::cast(dot)->setPosition(QPointF(150, 120));
    QVERIFY2(canvas.editor->documentRectOf(dot).size().isEmpty(),
             qPrintable(QStringLiteral("%1 x %2").arg(canvas.editor->documentRectOf(dot).width()).arg(canvas.editor->documentRectOf(dot).height())));
    // Starting from 3.5 shows that 1.0 was really set by the fit; it is neither the old factor nor
    // the 4.0 passed in.
    canvas.editor->setScaleFactor(3.5);
    canvas.editor->zoomToObject(StyleObjectRef(dot), 4.0);
    // Read straight after the call with no events processed, so for an empty object the new scale
    // must be in force at once.
    QCOMPARE(canvas.editor->scaleFactor(), 1.0);
    const QPointF center = QRectF(canvas.viewport()->rect()).center();
    // The position is compared as a distance under one pixel, because scrolling may settle on
    // whole pixels.
    const QPointF shown = canvas.editor->mapFromViewport(canvas.editor->documentRectOf(dot).center());
    QVERIFY2(QLineF(shown, center).length() < 1.0, qPrintable(QStringLiteral("dot at %1,%2").arg(shown.x()).arg(shown.y())));
}

// The rows spell out the picking rule along the chain Board, Group, Inner. A click goes one level
// down from the selection: nothing gives Board, Board gives Group, and Group stays Group until a
// double click opens it to Inner. Ctrl goes straight to the deepest object, and siblings of the
// selected object are reached directly.
void tst_DocumentEditor::pickDrillDown_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<int>("gesture"); // 0 click, 1 Ctrl+click, 2 double click
    QTest::addColumn<QString>("expected");
    QTest::newRow("nothing selected: the artboard") << QString() << "Inner" << 0 << "Board";
    QTest::newRow("artboard selected: its child") << "Board" << "Inner" << 0 << "Group";
    QTest::newRow("ctrl+click: the deepest") << QString() << "Inner" << 1 << "Inner";
    QTest::newRow("group kept on click") << "Group" << "Inner" << 0 << "Group";
    QTest::newRow("group's child on double click") << "Group" << "Inner" << 2 << "Inner";
    QTest::newRow("sibling of the group directly") << "Group" << "Sibling" << 0 << "Sibling";
    QTest::newRow("sibling inside the group directly") << "Inner" << "Other" << 0 << "Other";
}

void tst_DocumentEditor::pickDrillDown()
{
    QFETCH(QString, selected);
    QFETCH(QString, clicked);
    QFETCH(int, gesture);
    QFETCH(QString, expected);
    Canvas canvas;
    QVERIFY(canvas.editor);
    const QHash<QString, StyleObject *> named = { { "Board", canvas.board }, { "Group", canvas.group },
                                                  { "Inner", canvas.inner }, { "Other", canvas.other },
                                                  { "Sibling", canvas.sibling } };
    // For a row without a selection, value() finds no entry and returns null, so this clears the
    // selection instead of choosing an object.
    canvas.document->select(StyleObjectRef(named.value(selected)));
    QCOMPARE(canvas.selected(), named.value(selected));

    const QPoint at = canvas.centerOf(named.value(clicked));
    if (gesture == 2) {
        // As a platform delivers it: a click, then a press that doubles it.
        QTest::mouseClick(canvas.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mousePress(canvas.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(canvas.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(canvas.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
    else
        QTest::mouseClick(canvas.viewport(), Qt::LeftButton, gesture == 1 ? Qt::ControlModifier : Qt::NoModifier,
                          at);
    QVERIFY(canvas.selected());
    QCOMPARE(canvas.selected()->name(), expected);
    QVERIFY(canvas.editor->inplaceEdit());
    // The in-place editor has to follow the selection; one left on the earlier object would let
    // the next drag change the wrong shape.
    QCOMPARE(canvas.editor->inplaceEdit()->object(), canvas.selected());
    // A grab left behind by any of the gestures would send later mouse events to the wrong widget.
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
}

void tst_DocumentEditor::pickMenuListsAncestors_data()
{
    QTest::addColumn<int>("choice"); // -1 dismiss
    QTest::addColumn<QString>("expected");
    QTest::newRow("dismissed keeps the selection") << -1 << "Sibling";
    QTest::newRow("the group chosen") << 1 << "Group";
}

void tst_DocumentEditor::pickMenuListsAncestors()
{
    // The choice is an index into the menu's actions, so 1 is "Group" in the expected list Inner,
    // Group, Board.
    QFETCH(int, choice);
    QFETCH(QString, expected);
    Canvas canvas;
    QVERIFY(canvas.editor);
    canvas.document->select(StyleObjectRef(canvas.sibling));

    QStringList texts;
    bool seen = false;
    // The menu runs its own event loop inside mouseClick(), which returns only when the menu has
    // closed. Whatever reads and closes the menu must therefore be queued before the click, and
    // the zero timer fires inside that loop.
    QTimer::singleShot(0, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        // Stays false when no menu came up, so the test fails at QVERIFY(seen) and not on an empty
        // list that could mean several things.
        seen = true;
        const QList<QAction *> actions = menu->actions();
        for (const QAction *action : actions)
            texts.append(action->text());
        // Covers the dismissing row with -1 and also a menu shorter than expected. Either way the
        // menu has to be closed, or the click that opened it would never return.
        if (choice < 0 || choice >= actions.size()) {
            menu->close();
            return;
        }
        menu->setActiveAction(actions.at(choice));
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QTest::mouseClick(canvas.viewport(), Qt::RightButton, Qt::ControlModifier, canvas.centerOf(canvas.inner));
    QVERIFY(seen);
    // Deepest object first, then its ancestors up to the artboard. Sibling is selected but does
    // not lie under the pointer, so it is absent.
    QCOMPARE(texts, QStringList({ "Inner", "Group", "Board" }));
    QCOMPARE(canvas.selected()->name(), expected);
    // No grab survives the menu's own event loop.
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
    QCOMPARE(QWidget::keyboardGrabber(), nullptr);
    // The canvas still takes plain clicks afterwards.
    canvas.document->select(StyleObjectRef(canvas.group));
    // Sibling lies beside the selected group, so one plain click reaches it, as in the matching
    // row of pickDrillDown_data().
    QTest::mouseClick(canvas.viewport(), Qt::LeftButton, Qt::NoModifier, canvas.centerOf(canvas.sibling));
    QCOMPARE(canvas.selected(), canvas.sibling);
}

void tst_DocumentEditor::handlesForgetRemovedObjects()
{
    Canvas canvas;
    QVERIFY(canvas.editor);
    canvas.panel->createArtboard(QStringLiteral("Extra"), QSize(200, 100));
    // A new artboard goes to the end of the list, so the last index finds it.
    StyleObject *extra = canvas.document->object(canvas.document->artboardAt(canvas.document->artboardCount() - 1));
    QCOMPARE(extra->name(), QStringLiteral("Extra"));
    // This shape adds no undo step of its own: the single undo below has to take the artboard back
    // together with the child.
    StyleObject *child = canvas.make(StyleObjectKind::Rect, extra, QStringLiteral("Child"), QRectF(10, 10, 20, 20));
    canvas.editor->setContentObject(StyleObjectRef(extra));
    canvas.editor->setHoverObject(StyleObjectRef(child));
    QCOMPARE(canvas.editor->shownArtboard().data(), extra);
    QCOMPARE(canvas.editor->contentObject().data(), extra);

    // Undoing the creation frees the artboard the canvas shows.
    canvas.document->history()->undo();
    // From here on extra and child point to removed objects and must not be used; the test only
    // asks the editor for its own references.
    QCOMPARE(canvas.document->artboardCount(), 2);
    QVERIFY(!canvas.editor->shownArtboard());
    QVERIFY(!canvas.editor->hoverObject());
    // With its content gone the canvas falls back to the root of the object tree, so that it shows
    // the remaining artboards and not an empty view.
    QCOMPARE(canvas.editor->contentObject(), canvas.document->objectTree()->root());
    // Painting after the removal makes the editor walk its shown, hovered and content objects once
    // more, which would bring out a reference that was kept too long.
    canvas.viewport()->repaint();
    QVERIFY(canvas.editor->horizontalScrollBar()->maximum() > 0);
    // A plain move (no button), sent directly: QTest would move the cursor.
    const QPointF at = canvas.centerOf(canvas.sibling);
    QMouseEvent move(QEvent::MouseMove, at, canvas.viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(canvas.viewport(), &move);
    QCOMPARE(canvas.editor->hoverObject().data(), canvas.sibling);
}

// Modes 0, 7 and 9 must leave both the history and the board as they were, while 3 and 4 each add
// one child. The row with emptyEditorFirst repeats mode 3 with an in-place editor that holds no
// object, a state a click on empty canvas can lead to.
void tst_DocumentEditor::insertObjectAt_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("emptyEditorFirst");
    QTest::addColumn<QString>("step"); // empty: nothing recorded
    QTest::newRow("selection mode") << 0 << false << QString();
    QTest::newRow("artboard mode") << 7 << false << QString();
    QTest::newRow("no such mode") << 9 << false << QString();
    QTest::newRow("rectangle") << 3 << false << "Create Rectangle 'Rectangle'";
    QTest::newRow("rectangle over an editor without object") << 3 << true << "Create Rectangle 'Rectangle'";
    QTest::newRow("ellipse") << 4 << false << "Create Ellipse 'Ellipse'";
}

void tst_DocumentEditor::insertObjectAt()
{
    QFETCH(int, mode);
    QFETCH(bool, emptyEditorFirst);
    QFETCH(QString, step);
    Canvas canvas;
    QVERIFY(canvas.editor);
    canvas.document->select(StyleObjectRef(canvas.sibling));
    if (emptyEditorFirst) {
        // The null object makes an in-place editor that edits nothing; the two checks below
        // confirm that state before the insertion relies on it.
        canvas.editor->ensureInplaceEdit(0, QPointF(), nullptr, false);
        QVERIFY(canvas.editor->inplaceEdit());
        QVERIFY(!canvas.editor->inplaceEdit()->object());
    }
    const int index = canvas.document->history()->index();
    const int children = canvas.board->childCount();
    canvas.editor->insertObjectAt(mode, QPointF(0, 0), canvas.board, -1);
    if (step.isEmpty()) {
        QCOMPARE(canvas.document->history()->index(), index);
        QCOMPARE(canvas.board->childCount(), children);
        return;
    }
    // Exactly one step more, so a single undo removes the new object again.
    QCOMPARE(canvas.document->history()->index(), index + 1);
    QCOMPARE(canvas.document->history()->undoCommand()->text(), step);
    QCOMPARE(canvas.board->childCount(), children + 1);
    QCOMPARE(canvas.editor->componentIndex(), -1);
    QVERIFY(canvas.editor->inplaceEdit());
    // The new object is selected and the in-place editor has moved on to it, also when an editor
    // without object was there before.
    QCOMPARE(canvas.editor->inplaceEdit()->object(), canvas.selected());
}

void tst_DocumentEditor::creationAfterEmptyClick()
{
    Canvas canvas;
    QVERIFY(canvas.editor);
    // A click far right of every artboard leaves no object under the pointer.
    const QPoint empty(canvas.viewport()->width() - 30, canvas.viewport()->height() - 30);
    QTest::mouseClick(canvas.viewport(), Qt::LeftButton, Qt::NoModifier, empty);
    QVERIFY(canvas.editor->inplaceEdit());
    // The editor may exist after such a click, but what it holds must not count as editable.
    QVERIFY(!canvas.editor->canEditObject(canvas.editor->inplaceEdit()->object()));
    // However the click ended, an editor without object must not block creation.
    canvas.editor->ensureInplaceEdit(0, QPointF(), nullptr, false);
    QVERIFY(!canvas.editor->inplaceEdit()->object());
    canvas.panel->setRectangleTool();
    const int children = canvas.board->childCount();
    // Board point (30, 220) is bare: the group ends at y 190 and Sibling at y 140. The drag
    // therefore starts on the artboard itself and not on a shape.
    const QPoint from = canvas.editor->mapFromViewport(canvas.editor->documentRectOf(canvas.board).topLeft()
                                                       + QPointF(30, 220))
                            .toPoint();
    QTest::mousePress(canvas.viewport(), Qt::LeftButton, Qt::NoModifier, from);
    // Two moves show that the size follows the last position: the first would give 20 x 10, the
    // second gives the 50 x 30 checked below, pixels and units being equal at zoom 1.
    QTest::mouseMove(canvas.viewport(), from + QPoint(20, 10));
    QTest::mouseMove(canvas.viewport(), from + QPoint(50, 30));
    QTest::mouseRelease(canvas.viewport(), Qt::LeftButton, Qt::NoModifier, from + QPoint(50, 30));
    QCOMPARE(canvas.board->childCount(), children + 1);
    QCOMPARE(canvas.document->history()->undoCommand()->text(), QStringLiteral("Create Rectangle 'Rectangle'"));
    QCOMPARE(StyleShape::cast(canvas.selected())->geometry().size(), QSizeF(50, 30));
    // Drawing one shape ends the tool and returns to mode 0, the selection mode, so the next drag
    // does not create another.
    QCOMPARE(canvas.editor->toolMode(), 0);
}

// Both a plain shape and an empty reference have to be ignored: no undo step appears and the zoom
// stays.
void tst_DocumentEditor::startEditComponentOutsideComponent()
{
    Canvas canvas;
    QVERIFY(canvas.editor);
    const int index = canvas.document->history()->index();
    const double zoom = canvas.editor->scaleFactor();
    canvas.editor->startEditComponent(StyleObjectRef(canvas.sibling));
    canvas.editor->startEditComponent(StyleObjectRef());
    QCOMPARE(canvas.document->history()->index(), index);
    QCOMPARE(canvas.editor->scaleFactor(), zoom);
}

void tst_DocumentEditor::scrollRendersOnlyStrip()
{
    Canvas canvas;
    QVERIFY(canvas.editor);
    // Two zooms, because the width of the band that renders again depends on the zoom.
    for (const double zoom : { 1.0, 2.0 }) {
        canvas.editor->setScaleFactor(zoom);
        canvas.editor->scrollToViewport(canvas.editor->documentRectOf(canvas.board).center(),
                                        QRectF(canvas.viewport()->rect()).center());
        canvas.viewport()->repaint();
        // The counter rises by one for each render, so everything below is counted relative to
        // this settled state.
        const int before = canvas.editor->renderCount();
        const QRect view = canvas.viewport()->rect();
        QCOMPARE(canvas.editor->validRegion(), QRegion(view));

        QScrollBar *bar = canvas.editor->verticalScrollBar();
        // Moving down by 10 shifts the picture up: the old pixels still serve for all but the
        // bottom 10 rows.
        bar->setValue(bar->value() + 10);
        canvas.viewport()->repaint();
        QCOMPARE(canvas.editor->renderCount(), before + 1);
        // The band renders again along the edges across the move only.
        const int band = int(2 * zoom + 0.5);
        // Shrinks the reusable rectangle at the two edges the scroll runs across: top and bottom
        // for a vertical step, left and right for a horizontal one, all four for a diagonal one.
        auto kept = [band](const QRect &r, const QPoint &step) {
            const int x = step.x() ? band : 0;
            const int y = step.y() ? band : 0;
            return r.adjusted(x, y, -x, -y);
        };
        const QRect keptRect = kept(QRect(0, 0, view.width(), view.height() - 10), QPoint(0, 10));
        // Example for a view 600 rows high at zoom 1: rows 0 to 589 could be reused, the band
        // leaves 2 to 587, so the top 2 and the bottom 12 rows are rendered.
        QCOMPARE(canvas.editor->lastRenderedRegion(), QRegion(view) - keptRect);

        // The moved pixels equal a full render of the same view.
        const QImage reused = canvas.grab();
        // Unchanged although the viewport painted again: with the whole cache valid, a grab copies
        // from it and renders nothing.
        QCOMPARE(canvas.editor->renderCount(), before + 1);
        canvas.editor->invalidate();
        const QImage full = canvas.grab();
        QCOMPARE(canvas.editor->renderCount(), before + 2);
        QCOMPARE(canvas.editor->lastRenderedRegion(), QRegion(view));
        QCOMPARE(reused, full);

        // The canvas's own scrolling (wheel, anchors, animations) moves the
        // cache just the same.
        const int scrolled = canvas.editor->renderCount();
        // The document point now 10 pixels below the top corner is brought to the corner, which is
        // the same move as the bar's step of 10. Hence the same region is expected.
        canvas.editor->scrollToViewport(canvas.editor->mapToViewport(QPointF(0, 10)), QPointF(0, 0));
        canvas.viewport()->repaint();
        QCOMPARE(canvas.editor->renderCount(), scrolled + 1);
        QCOMPARE(canvas.editor->lastRenderedRegion(), QRegion(view) - keptRect);
        const QImage moved = canvas.grab();
        canvas.editor->invalidate();
        QCOMPARE(moved, canvas.grab());

        // A scroll as the window makes it: the pixels on screen move, and the
        // paint the scroll asks for renders only what it uncovered and the
        // band along the moved edges. The selection's handles and the hover
        // outline move with the content; then the screen equals a repaint of
        // everything.
        canvas.document->select(StyleObjectRef(canvas.inner));
        canvas.editor->setHoverObject(StyleObjectRef(canvas.sibling));
        canvas.viewport()->repaint();
        QWidget *window = canvas.viewport()->window();
        QScrollBar *across = canvas.editor->horizontalScrollBar();
        // The bars float over the viewport's edges, as in the studio: beside
        // the uncovered strip, only what they cover paints again.
        Kavrin::CommonStyle style;
        for (QWidget *w : {static_cast<QWidget *>(canvas.editor), static_cast<QWidget *>(across),
                           static_cast<QWidget *>(bar)})
            w->setStyle(&style);
        canvas.editor->setScrollBarsTransparent(true);
        // Floating bars take no room, so the viewport must now fill the editor's whole contents.
        // That changes its size, and the rectangle taken earlier in view no longer applies.
        QCOMPARE(canvas.viewport()->size(), canvas.editor->contentsRect().size());
        canvas.viewport()->repaint();
        const QRect floating = canvas.viewport()->rect();
        QRegion bars;
        for (QScrollBar *b : {across, bar}) {
            // Each bar sits in a container widget inside the editor, so the container's place
            // relative to the viewport gives the area it covers.
            if (b->isVisible())
                bars += QRect(b->parentWidget()->geometry().topLeft() - canvas.viewport()->geometry().topLeft(),
                              b->parentWidget()->size());
        }
        PaintWatch watch;
        canvas.viewport()->installEventFilter(&watch);
        // One vertical step, one horizontal and one diagonal, in both directions, so each side of
        // the view gets uncovered or banded at least once.
        for (const QPoint &step : {QPoint(0, 10), QPoint(-16, 0), QPoint(7, -3)}) {
            const int count = canvas.editor->renderCount();
            watch.painted = QRegion();
            // A diagonal step sets both bars before any paint is delivered, and the two moves must
            // still end in a single render.
            across->setValue(across->value() + step.x());
            bar->setValue(bar->value() + step.y());
            // Delivers just the window's pending repaint, without running the event loop, so no
            // other timer or event can slip a paint of its own in between.
            QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest);
            // For step (7, -3) at zoom 1 the old pixels land from x 0 to width - 7 and from y 3
            // down. With the band of 2 this leaves the right 9 and left 2 columns and the top 5
            // and bottom 2 rows to render.
            const QRegion uncovered = QRegion(floating) - kept(floating & floating.translated(-step), step);
            QCOMPARE(canvas.editor->renderCount(), count + 1);
            QCOMPARE(canvas.editor->lastRenderedRegion(), uncovered);
            // The part of the viewport beside the bars. Pixels under a floating bar cannot simply
            // be moved, since the bar itself would move along.
            const QRect moved = (QRegion(floating) - bars).boundingRect();
            QVERIFY(!watch.painted.isEmpty());
            // Tests for a subset: after taking away the expected strip and the bars, nothing
            // painted may remain. The check above for a non-empty region keeps this from passing
            // when no paint came at all.
            QCOMPARE(watch.painted - (QRegion(moved) - kept(moved & moved.translated(-step), step)) - bars,
                     QRegion());
            // Taken before invalidate(), because the full repaint replaces the moved pixels this
            // picture is meant to catch.
            const QImage scrolled = canvas.shownCanvas();
            canvas.editor->invalidate();
            canvas.viewport()->repaint();
            QCOMPARE(scrolled, canvas.shownCanvas());
        }
        canvas.viewport()->removeEventFilter(&watch);

        // A change from elsewhere moves the selected object, then a scroll;
        // a drag right after repaints where the object was and where it is.
        canvas.document->select(StyleObjectRef(canvas.sibling));
        canvas.editor->setHoverObject(StyleObjectRef());
        QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest);
        // Remembered so that the shape can be put back at the end of this pass and the next zoom
        // starts from the same document.
        const QRectF geometry = StyleShape::cast(canvas.sibling)->geometry();
        canvas.document->setGeometry(StyleObjectRef(canvas.sibling), geometry.translated(0, 90));
        canvas.editor->invalidate();
        QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest);
        bar->setValue(bar->value() - 10);
        QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest);
        const QRectF placed = canvas.editor->documentRectOf(canvas.sibling);
        const QPoint grip = canvas.editor->mapFromViewport(placed.center()).toPoint();
        QTest::mousePress(canvas.viewport(), Qt::LeftButton, Qt::NoModifier, grip);
        // The first move must clear the shape from its resting place, the second from where the
        // first move left it.
        for (const QPoint &offset : {QPoint(12, 0), QPoint(40, 0)}) {
            QTest::mouseMove(canvas.viewport(), grip + offset);
            QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest);
            const QImage dragged = canvas.shownCanvas();
            canvas.editor->invalidate();
            canvas.viewport()->repaint();
            QCOMPARE(dragged, canvas.shownCanvas());
        }
        QTest::mouseRelease(canvas.viewport(), Qt::LeftButton, Qt::NoModifier, grip + QPoint(40, 0));
        // The pointer travels 40 pixels, which is 40 units at zoom 1 but only 20 at zoom 2.
        QCOMPARE(canvas.editor->documentRectOf(canvas.sibling), placed.translated(QPointF(40, 0) / zoom));
        // The undo takes back the drag, which leaves the shape 90 units lower; setting the saved
        // geometry then cancels that earlier move as well.
        canvas.document->history()->undo();
        canvas.document->setGeometry(StyleObjectRef(canvas.sibling), geometry);
        canvas.editor->setScrollBarsTransparent(false);
        // The style is local to this pass and setStyle() does not take ownership, so the widgets
        // have to let go of it before the loop body ends.
        for (QWidget *w : {static_cast<QWidget *>(canvas.editor), static_cast<QWidget *>(across),
                           static_cast<QWidget *>(bar)})
            w->setStyle(nullptr);
        canvas.document->select(StyleObjectRef());
        canvas.editor->setHoverObject(StyleObjectRef());
    }
}

// Horizontal steps only: the dashed edges run along x, and scrolling along them is what can break
// the pattern at the seam.
void tst_DocumentEditor::scrolledDashesKeepTheirPlace_data()
{
    QTest::addColumn<QPoint>("step");
    QTest::newRow("left") << QPoint(-16, 0);
    QTest::newRow("right") << QPoint(16, 0);
}

// The selected group's dashed frames run across the view and on beyond its
// sides: the dashes a scroll moves on screen must meet those a full repaint
// draws.
void tst_DocumentEditor::scrolledDashesKeepTheirPlace()
{
    QFETCH(QPoint, step);
    Canvas canvas;
    QVERIFY(canvas.editor);
    // At zoom 5 the 200 x 150 group measures 1000 x 750 pixels, wider than the view but not
    // higher.
    canvas.editor->setScaleFactor(5.0);
    canvas.editor->scrollToViewport(canvas.editor->documentRectOf(canvas.group).center(),
                                    QRectF(canvas.viewport()->rect()).center());
    canvas.document->select(StyleObjectRef(canvas.group));
    QVERIFY(canvas.editor->inplaceEdit());
    QWidget *window = canvas.viewport()->window();
    QScrollBar *across = canvas.editor->horizontalScrollBar();
    QScrollBar *down = canvas.editor->verticalScrollBar();
    // The centring leaves the origin between whole pixels; the bars put it on them.
    across->setValue(across->value() + 1);
    down->setValue(down->value() + 1);
    canvas.viewport()->repaint();
    const QRectF group = canvas.editor->documentRectOf(canvas.group);
    const QRectF frame(canvas.editor->mapFromViewport(group.topLeft()),
                       canvas.editor->mapFromViewport(group.bottomRight()));
    const QRectF view = canvas.viewport()->rect();
    // The margin of 100 outlasts the five steps of 16, 80 pixels in all, so both ends of the frame
    // stay outside the view throughout the loop.
    QVERIFY(frame.left() < view.left() - 100 && frame.right() > view.right() + 100);
    // The top and bottom edges have to be inside the view, otherwise no dashes would be seen and
    // the comparison would pass for nothing.
    QVERIFY(frame.top() > view.top() + 60 && frame.bottom() < view.bottom() - 60);
    for (int i = 0; i < 5; ++i) {
        across->setValue(across->value() + step.x());
        down->setValue(down->value() + step.y());
        QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest);
        // Compared after each step and not only at the end, because invalidate() below redraws
        // everything and so wipes out any seam the step left.
        const QImage scrolled = canvas.shownCanvas();
        canvas.editor->invalidate();
        canvas.viewport()->repaint();
        QCOMPARE(scrolled, canvas.shownCanvas());
    }
}

void tst_DocumentEditor::deviceRatioRemakesCache()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    // On the offscreen platform main() sets up two such screens; on other platforms the machine's
    // own screens decide whether the test can run.
    if (screens.size() < 2 || screens.at(0)->devicePixelRatio() == screens.at(1)->devicePixelRatio())
        QSKIP("needs two screens of different device pixel ratios");
    Canvas canvas;
    QVERIFY(canvas.editor);
    canvas.viewport()->repaint();
    QCOMPARE(canvas.editor->validRegion(), QRegion(canvas.viewport()->rect()));
    const double before = canvas.viewport()->devicePixelRatioF();
    const QImage atFirst = canvas.grab();

    int rendered = canvas.editor->renderCount();
    canvas.panel->windowHandle()->setScreen(screens.at(1));
    // The new ratio arrives with events after the screen change, so the check is retried while
    // they are processed.
    QTRY_VERIFY(canvas.viewport()->devicePixelRatioF() != before);
    canvas.viewport()->repaint();
    // Only an increase is asked for, since changing the screen may cause more than one paint.
    QVERIFY(canvas.editor->renderCount() > rendered);
    const QImage atSecond = canvas.grab();
    QCOMPARE(atSecond.devicePixelRatio(), canvas.viewport()->devicePixelRatioF());
    canvas.editor->invalidate();
    QCOMPARE(canvas.grab(), atSecond);

    // And back: the larger cache fits, yet its pixels were made at the other
    // ratio and must render again.
    rendered = canvas.editor->renderCount();
    canvas.panel->windowHandle()->setScreen(screens.at(0));
    QTRY_COMPARE(canvas.viewport()->devicePixelRatioF(), before);
    canvas.viewport()->repaint();
    QVERIFY(canvas.editor->renderCount() > rendered);
    QCOMPARE(canvas.grab(), atFirst);
}

// The smallest zoom that shows a grid depends on its size: 3 for size 1, 5 for size 0.5 and 2 for
// size 5. In pixels these are spacings of 3, 2.5 and 10, so no single spacing describes the limit.
// Each pair of rows takes one zoom just below and one at the limit.
void tst_DocumentEditor::gridThresholds_data()
{
    QTest::addColumn<double>("size");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<bool>("shown");
    QTest::newRow("size 1 at 2.9") << 1.0 << 2.9 << false;
    QTest::newRow("size 1 at 3.0") << 1.0 << 3.0 << true;
    QTest::newRow("size 0.5 at 4.9") << 0.5 << 4.9 << false;
    QTest::newRow("size 0.5 at 5.0") << 0.5 << 5.0 << true;
    QTest::newRow("size 5 at 1.9") << 5.0 << 1.9 << false;
    QTest::newRow("size 5 at 2.0") << 5.0 << 2.0 << true;
}

void tst_DocumentEditor::gridThresholds()
{
    QFETCH(double, size);
    QFETCH(double, zoom);
    QFETCH(bool, shown);
    Canvas canvas;
    QVERIFY(canvas.editor);
    canvas.settings->setGridSize(size);
    // Whatever its own alpha, the grid is drawn at 0.3.
    canvas.settings->setGridColor(QColor(0, 0, 0, 200));
    canvas.settings->setGridVisible(false);
    // The editor is told of each settings change through applySettings(), so the call follows the
    // setter here and again when the grid is turned on.
    canvas.editor->applySettings(canvas.settings.get());
    canvas.editor->setScaleFactor(zoom);
    // Over the white artboard, away from its content.
    const QPointF spot = canvas.editor->documentRectOf(canvas.board).topLeft() + QPointF(size * 3.0, size * 3.0);
    canvas.editor->scrollToViewport(spot, QPointF(100, 100));
    const QImage plain = canvas.grab();
    canvas.settings->setGridVisible(true);
    canvas.editor->applySettings(canvas.settings.get());
    const QImage gridded = canvas.grab();
    // Below the limit the two pictures must be identical; above it they must differ before single
    // pixels are looked at.
    QCOMPARE(gridded != plain, shown);
    if (!shown)
        return;
    // A line at a multiple of the grid size, one device pixel wide.
    const double lineX = std::ceil((spot.x() + size * 0.25) / size) * size;
    const int column = qRound(canvas.editor->mapFromViewport(QPointF(lineX, spot.y())).x());
    // Lines lie at least two pixels apart here: the row below the horizontal
    // line at 100 and the column beside the vertical one are free of lines.
    const int row = 101;
    const QColor under = plain.pixelColor(column, row);
    const QColor over = gridded.pixelColor(column, row);
    QCOMPARE(under, QColor(Qt::white));
    // Black at 0.3 over white leaves 255 * 0.7 = 178.5, and 2 levels either way allow for
    // rounding. The colour's own alpha of 200 would give 55 and fail.
    QVERIFY2(qAbs(over.red() - qRound(255 * 0.7)) <= 2,
             qPrintable(QStringLiteral("line pixel %1").arg(over.name())));
    // Between two lines nothing changed.
    QCOMPARE(gridded.pixelColor(column + 1, row), plain.pixelColor(column + 1, row));
}

void tst_DocumentEditor::nullCacheIsNeverPaintedInto()
{
    Canvas canvas;
    QVERIFY(canvas.editor);
    canvas.editor->invalidate();
    // The reference picture, drawn while a cache exists, that painting without one has to match.
    const QImage cached = canvas.grab();
    QVERIFY(canvas.editor->hasCache());

    // A cache that cannot be had leaves null images; painting goes straight
    // to the screen and shows the same.
    VHDocumentEditor::setCacheByteLimit(16);
    // Resizing makes the editor need a cache of another size while the limit forbids it. The
    // second resize returns to the old size, so the pictures can be compared.
    canvas.panel->resize(canvas.panel->width() + 40, canvas.panel->height());
    QCoreApplication::processEvents();
    canvas.panel->resize(canvas.panel->width() - 40, canvas.panel->height());
    QCoreApplication::processEvents();
    const int rendered = canvas.editor->renderCount();
    const QImage direct = canvas.grab();
    QVERIFY(!canvas.editor->hasCache());
    // Without a cache no pixel is kept, so nothing may be reported as valid; a leftover region
    // would make a later paint skip its drawing.
    QVERIFY(canvas.editor->validRegion().isEmpty());
    // Without a cache the grab has to render by itself, and it should do so once, not once per
    // try.
    QCOMPARE(canvas.editor->renderCount(), rendered + 1);
    QCOMPARE(direct, cached);
    // Scrolling and zooming without a cache keep working.
    canvas.editor->verticalScrollBar()->setValue(canvas.editor->verticalScrollBar()->value() + 10);
    canvas.editor->setScaleFactor(2.0);
    canvas.viewport()->repaint();
    QVERIFY(!canvas.editor->hasCache());

    // With the limit lifted the next paint alone must bring the cache back, without a resize or a
    // zoom.
    VHDocumentEditor::setCacheByteLimit(0);
    canvas.viewport()->repaint();
    QVERIFY(canvas.editor->hasCache());
}

void tst_DocumentEditor::gridCellRepaintsWholeGrid()
{
    Canvas canvas;
    QVERIFY(canvas.editor);
    StyleObject *grid = canvas.make(StyleObjectKind::Grid, canvas.board, QStringLiteral("Grid"), QRectF(20, 200, 300, 80));
    StyleObject *cell = canvas.make(StyleObjectKind::Rect, grid, QStringLiteral("Cell"), QRectF(0, 0, 20, 20));
    QCOMPARE(cell->parent(), grid);
    const QRect view = canvas.viewport()->rect();
    canvas.viewport()->repaint();
    QCOMPARE(canvas.editor->validRegion(), QRegion(view));

    // One object alone: its area grown by 5 pixels.
    canvas.editor->invalidateObject(StyleObjectRef(canvas.sibling));
    const QRectF siblingArea = canvas.editor->documentRectOf(canvas.sibling);
    // The size is used unscaled, which holds only because the canvas stands at zoom 1.
    const QRectF shown(canvas.editor->mapFromViewport(siblingArea.topLeft()), siblingArea.size());
    // What invalidateObject() took out of the valid region is the view minus what is left. The 80
    // x 80 shape grows to 90 x 90, rounded outward to whole pixels.
    QCOMPARE(QRegion(view) - canvas.editor->validRegion(), QRegion(shown.adjusted(-5, -5, 5, 5).toAlignedRect()));
    // Makes the whole view valid again, so the next difference shows the cell's invalidation
    // alone.
    canvas.viewport()->repaint();

    // A cell repeats across its grid: the whole grid repaints.
    canvas.editor->invalidateObject(StyleObjectRef(cell), QRectF(0, 0, 2, 2));
    // Only a 2 x 2 corner of the cell was named, yet the expected area is the 300 x 80 grid, grown
    // to 310 x 90.
    const QRectF gridArea = canvas.editor->documentRectOf(grid);
    const QRectF gridShown(canvas.editor->mapFromViewport(gridArea.topLeft()), gridArea.size());
    QCOMPARE(QRegion(view) - canvas.editor->validRegion(), QRegion(gridShown.adjusted(-5, -5, 5, 5).toAlignedRect()));
}

void tst_DocumentEditor::firstMoveLeavesSiblingsAlone()
{
    // An artboard read from a file has no layout until the first step of a
    // drag makes it. The siblings that step leaves where they were keep
    // their pixels, as at every later step.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("board.design"));
    {
        // The document is built and saved in a scope of its own, so that the canvas below knows
        // the shapes only from the file.
        StudioTest::CanvasFixture made;
        for (const auto &[name, x] : {std::pair(QStringLiteral("Inner"), 20.0), std::pair(QStringLiteral("Other"), 200.0)})
            made.addShape(StyleObjectKind::Rect, made.board, name, QRectF(x, 20, 60, 60), Qt::darkCyan);
        QVERIFY(made.document->save(path, false, false));
        delete made.document;
    }
    StudioTest::CanvasFixture canvas;
    delete canvas.document;
    // Replaced before open(), so the window is built over the loaded document and not over the one
    // the fixture started with.
    canvas.document = new StyleDocument();
    QString error;
    QVERIFY2(canvas.document->open(path, error, nullptr), qPrintable(error));
    canvas.board = canvas.document->object(canvas.document->artboardAt(canvas.document->artboardCount() - 1));
    canvas.open();
    QVERIFY(canvas.editor);
    QCOMPARE(canvas.board->childCount(), 2);
    StyleObject *inner = canvas.board->childAt(0).data();
    StyleObject *other = canvas.board->childAt(1).data();
    QCOMPARE(other->name(), QStringLiteral("Other"));
    // The starting condition of the test: with a layout already present, the first step would be
    // like any later one and nothing would be proved.
    QVERIFY(!StyleLayoutSupport::layoutOf(canvas.board, false));

    canvas.document->select(StyleObjectRef(inner));
    QCoreApplication::processEvents();
    const QRect view = canvas.viewport()->rect();
    const QRectF otherArea = canvas.editor->documentRectOf(other);
    const QRect otherShown =
        QRectF(canvas.editor->mapFromViewport(otherArea.topLeft()), otherArea.size()).toAlignedRect();
    const QPointF innerAt = canvas.editor->documentRectOf(inner).topLeft();
    QPoint at = canvas.editor->mapFromViewport(canvas.editor->documentRectOf(inner).center()).toPoint();
    QTest::mousePress(canvas.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    // The press itself may invalidate something, and this paint clears it away before the first
    // step is measured.
    canvas.viewport()->repaint();
    for (int step = 1; step <= 3; ++step) {
        // Holds at the start of each pass because the pass before ended with a repaint, so the
        // difference taken below belongs to this one move.
        QCOMPARE(canvas.editor->validRegion(), QRegion(view));
        at += QPoint(0, 12);
        QTest::mouseMove(canvas.viewport(), at);
        // Must be read before the repaint at the end of the pass, which makes the whole view valid
        // again.
        const QRegion invalid = QRegion(view) - canvas.editor->validRegion();
        QVERIFY2(!invalid.isEmpty(), qPrintable(QStringLiteral("step %1").arg(step)));
        QVERIFY2(!invalid.intersects(otherShown), qPrintable(QStringLiteral("step %1").arg(step)));
        canvas.viewport()->repaint();
    }
    // Confirms that the drag did create the layout, so the first pass really went through that
    // case.
    QVERIFY(StyleLayoutSupport::layoutOf(canvas.board, false));
    QTest::mouseRelease(canvas.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    // Three steps of 12 pixels at zoom 1 make 36 units, and Other has not moved at all.
    QCOMPARE(canvas.editor->documentRectOf(inner).topLeft(), innerAt + QPointF(0, 36));
    QCOMPARE(canvas.editor->documentRectOf(other), otherArea);
}

void tst_DocumentEditor::workspaceBackground()
{
    Canvas canvas;
    QVERIFY(canvas.editor);
    StyleObject *workspace = canvas.document->object(canvas.document->workspaceArtboard());
    QVERIFY(workspace);
    // Left of the board's viewport corner lies bare workspace.
    const QPoint bare(10, 10);
    const QImage defaultFill = canvas.grab();
    // Rules out that the spot is magenta to begin with, which would make the checks below pass
    // without any fill being drawn.
    QVERIFY(defaultFill.pixelColor(bare) != QColor(Qt::magenta));

    StyleShapeFill fill;
    fill.setColor(QColor(Qt::magenta));
    fill.setTransparent(false);
    fill.setOpacity(1.0);
    IStyleShapeAppearance::cast(workspace)->setFill(fill);
    canvas.editor->invalidate();
    QCOMPARE(canvas.grab().pixelColor(bare), QColor(Qt::magenta));

    canvas.editor->setContentObject(StyleObjectRef(workspace));
    QCOMPARE(canvas.grab().pixelColor(bare), QColor(Qt::magenta));

    // Another artboard shown alone: no workspace behind it.
    canvas.editor->setContentObject(StyleObjectRef(canvas.board));
    // Puts the board's corner at (40, 40), so the probed pixel at (10, 10) stays outside it.
    canvas.editor->scrollToViewport(canvas.editor->documentRectOf(canvas.board).topLeft(), QPointF(40, 40));
    const QImage alone = canvas.grab();
    // Back to the plain background although the workspace's fill is still magenta.
    QCOMPARE(alone.pixelColor(bare), defaultFill.pixelColor(bare));

    // The style's workspace follows the palette, each time it changes.
    QPalette palette = canvas.viewport()->palette();
    // Two colours in turn: a background colour remembered from the first change would show up at
    // the second.
    for (const QColor &colour : {QColor(Qt::green), QColor(Qt::blue)}) {
        palette.setColor(QPalette::Dark, colour);
        canvas.viewport()->setPalette(palette);
        canvas.editor->invalidate();
        QCOMPARE(canvas.grab().pixelColor(bare), colour);
    }
}

void tst_DocumentEditor::zoomAnimationRendersWhereItSettles()
{
    // The zoom's time goes by as the test says, not as the machine is able.
    SteppedAnimationDriver time;
    // The driver is declared before the canvas, so it is destroyed after it and outlives the
    // canvas's animations; it is installed before any of them can start.
    time.install();
    Canvas canvas;
    QVERIFY(canvas.editor);
    canvas.viewport()->repaint();
    // The count and the scale before the zoom; the first must stay while the animation runs, the
    // second must not.
    const int before = canvas.editor->renderCount();
    const double start = canvas.editor->scaleFactor();
    canvas.editor->zoomToObject(StyleObjectRef(canvas.board), 0.25);
    QVERIFY(time.step(100));
    QVERIFY(canvas.editor->scaleFactor() != start);

    // A frame of the running zoom renders nothing: it shows the last render
    // rescaled, each object where the new scale puts it.
    const QImage frame = canvas.grab();
    QCOMPARE(canvas.editor->renderCount(), before);
    const QPoint inner = canvas.centerOf(canvas.inner);
    QCOMPARE(frame.pixelColor(inner), QColor(Qt::darkCyan));
    // Six pixels up and left of the board's corner, where no shape lies once the picture is
    // rescaled correctly.
    const QPoint outside = canvas.editor->mapFromViewport(canvas.editor->documentRectOf(canvas.board).topLeft()).toPoint()
        - QPoint(6, 6);
    QVERIFY(frame.pixelColor(outside) != QColor(Qt::darkCyan));

    // Where it settles, the view is rendered anew, as a full repaint shows it.
    const double moving = canvas.editor->scaleFactor();
    // Goes well beyond the first 100 ms, so that the animation can reach its end in this one step;
    // the scale read just before shows that it was still under way.
    QVERIFY(time.step(1000));
    QVERIFY(canvas.editor->scaleFactor() != moving);
    const QImage settled = canvas.grab();
    QVERIFY(canvas.editor->renderCount() > before);
    canvas.editor->invalidate();
    QCOMPARE(settled, canvas.grab());
}

void tst_DocumentEditor::landsInUncoveredPart_data()
{
    // How the object comes: 0 fitted with zoomToObject, 1 centred with
    // centreObject, 2 a rectangle dragged from the board past the view's
    // right edge, 3 an artboard dragged wholly right of the view.
    QTest::addColumn<int>("how");
    QTest::addColumn<bool>("covered");
    QTest::newRow("fitted, pane over the right") << 0 << true;
    QTest::newRow("centred, pane over the right") << 1 << true;
    QTest::newRow("drawn past the edge, pane over the right") << 2 << true;
    QTest::newRow("artboard off the view, pane over the right") << 3 << true;
    QTest::newRow("drawn past the edge, nothing over it") << 2 << false;
    QTest::newRow("artboard off the view, nothing over it") << 3 << false;
}

// What a fit, a centring or a new object shows lies in the part of the canvas
// a person sees, not under a pane stacked over the canvas's right side.
void tst_DocumentEditor::landsInUncoveredPart()
{
    QFETCH(int, how);
    QFETCH(bool, covered);
    Canvas canvas;
    QVERIFY(canvas.editor);
    // Where the view settles is measured, not its way there.
    canvas.editor->setKineticAnimationEnabled(false);
    QWidget *view = canvas.viewport();
    const QRect bare = view->rect();
    // With nothing laid over it, the canvas counts its whole viewport as seen.
    QCOMPARE(canvas.editor->uncoveredRect(), bare);
    int paneLeft = view->width();
    // Declared after the canvas, so it is destroyed first. The pane is a child of a widget in the
    // canvas's window, and if that window went first it would delete the pane and this pointer
    // would delete it again.
    std::unique_ptr<QWidget> pane;
    if (covered) {
        // A pane laid over the canvas's right third, as one pushed over its edge.
        QWidget *host = canvas.editor->parentWidget();
        // Its parent is the editor's parent, so the pane is stacked over the editor as a sibling
        // and is not part of the canvas.
        pane = std::make_unique<QWidget>(host);
        pane->setAutoFillBackground(true);
        const QRect viewInHost(view->mapTo(host, QPoint(0, 0)), view->size());
        // For a view 900 pixels wide the pane starts at 600 and covers the rest, so only x 0 to
        // 599 is left to be seen.
        paneLeft = view->width() * 2 / 3;
        pane->setGeometry(viewInHost.adjusted(paneLeft, 0, 0, 0));
        pane->show();
        pane->raise();
        QCoreApplication::processEvents();
    }
    const QRect seen = canvas.editor->uncoveredRect();
    QCOMPARE(seen, covered ? bare.intersected(QRect(0, 0, paneLeft, view->height())) : bare);

    StyleObject *shown = nullptr;
    switch (how) {
    case 0:
        canvas.editor->zoomToObject(StyleObjectRef(canvas.board), 1.0);
        shown = canvas.board;
        break;
    case 1:
        canvas.editor->centreObject(StyleObjectRef(canvas.sibling), 1.0);
        shown = canvas.sibling;
        break;
    default: {
        const bool artboard = how == 3;
        artboard ? canvas.panel->setArtboardTool() : canvas.panel->setRectangleTool();
        // Board point (300, 200) is bare, below Sibling, which ends at y 140. The artboard starts
        // 60 pixels right of the view instead, where no part of it can be seen while it is drawn.
        const QPoint start = artboard ? QPoint(view->width() + 60, 40) : canvas.boardToViewport(QPointF(300, 200));
        canvas.drag(start, QPoint(view->width() + (artboard ? 260 : 120), start.y() + 120));
        shown = canvas.selected();
        // The drag selects what it made; if an older object is still selected, nothing was
        // created.
        QVERIFY(shown && shown != canvas.board && shown != canvas.sibling);
        QCOMPARE(shown->kind(), artboard ? StyleObjectKind::Artboard : StyleObjectKind::Rect);
        break;
    }
    }
    const QRectF r = canvas.editor->documentRectOf(shown);
    // Mapped only now, after the view has moved, and by both corners, so the size includes the
    // present zoom.
    const QRectF onView =
        QRectF(canvas.editor->mapFromViewport(r.topLeft()), canvas.editor->mapFromViewport(r.bottomRight()));
    // The object has to fit completely into the seen part; overlapping it is not enough.
    QVERIFY2(QRectF(seen).contains(onView),
             qPrintable(QStringLiteral("(%1,%2 %3x%4) outside (%5,%6 %7x%8)")
                            .arg(onView.x()).arg(onView.y()).arg(onView.width()).arg(onView.height())
                            .arg(seen.x()).arg(seen.y()).arg(seen.width()).arg(seen.height())));
    if (how < 2) {
        // Centred in what is seen, not in the whole viewport.
        QVERIFY(std::abs(onView.center().x() - QRectF(seen).center().x()) <= 1.0);
        QVERIFY(std::abs(onView.center().y() - QRectF(seen).center().y()) <= 1.0);
    }
}

int main(int argc, char **argv)
{
    // Two offscreen screens of device pixel ratios 1 and 2, so that a window
    // can change its ratio by changing its screen.
    QTemporaryDir dir;
    // A platform chosen by the caller is respected: the screens are set up only when none is named
    // or when it is plain "offscreen".
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (dir.isValid() && (platform.isEmpty() || platform == "offscreen")) {
        QFile file(dir.filePath(QStringLiteral("screens.json")));
        if (file.open(QIODevice::WriteOnly)) {
            file.write(R"({ "screens": [
                { "name": "one", "x": 0, "y": 0, "width": 1600, "height": 1000, "logicalDpi": 96, "dpr": 1 },
                { "name": "two", "x": 1600, "y": 0, "width": 1600, "height": 1000, "logicalDpi": 96, "dpr": 2 } ] })");
            // Closed here so that the text is written out before the platform plugin opens the
            // file.
            file.close();
            // Has to happen before QApplication is constructed, which loads the platform plugin
            // with this setting. The directory is declared outside the block, so the file still
            // exists then.
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + file.fileName().toLocal8Bit());
        }
    }
    QApplication app(argc, argv);
    tst_DocumentEditor test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_documenteditor.moc"
