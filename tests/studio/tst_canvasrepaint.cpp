#include "CanvasFixture.h"
#include "StudioTestSupport.h"

#include "design/document/IStyleComponentRepository.h"
#include "design/document/StyleDocument.h"
#include "design/model/StyleComponent.h"
#include "design/model/StyleComponentState.h"
#include "design/model/StyleShape.h"
#include "design/model/StyleShapeConstraint.h"
#include "design/model/StyleShapeFill.h"
#include "design/model/StyleShapeStroke.h"
#include "design/model/StyleText.h"
#include "design/model/StyleTextFrame.h"
#include "studio/VHDocumentInplaceEdit.h"
#include "studio/VHDocumentTextInplaceEdit.h"
#include "studio/SDApplicationSettings.h"
#include "studio/VHDocumentEditor.h"
#include "studio/VHDocumentPanel.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>
#include <QTimer>
#include <QtTest>
#include <QtWidgets/private/qwidgettextcontrol_p.h>

#include <memory>
#include <utility>

// A drag step repaints only the areas the step changed; after every step the
// canvas must look exactly as a repaint of the whole viewport makes it.

namespace {

enum Target { Plain, DockedResized, DockedMoved, InstanceChild };

StyleShapeFill solid(const QColor &color)
{
    StyleShapeFill fill;
    fill.setColor(color);
    return fill;
}

// A canvas fixture that compares what the window shows with a full repaint.
struct RepaintFixture : StudioTest::CanvasFixture
{
    explicit RepaintFixture(const QSize &boardSize)
        : CanvasFixture(boardSize)
    {
    }

    // What the window shows of the canvas: the backing store, where the
    // handles of earlier paints stay unless something repaints them. In
    // device pixels; null when the screen gave another size.
    QImage shown() const
    {
        QWidget *top = viewport()->window();
        const QPoint at = viewport()->mapTo(top, QPoint(0, 0));
        const QPixmap pixmap = top->screen()->grabWindow(top->winId(), at.x(), at.y(), viewport()->width(),
                                                         viewport()->height());
        if (pixmap.size() != viewport()->size() * top->devicePixelRatio())
            return QImage();
        return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }

    // Pixels of the shown canvas that differ from a repaint of everything;
    // -1 when what the window shows could not be read: a repaint compared
    // with itself would find nothing.
    int differingFromFullRepaint() const
    {
        const QImage before = shown();
        editor->invalidate(QRect());
        viewport()->repaint();
        const QImage after = shown();
        if (before.isNull() || after.isNull())
            return -1;
        const qreal ratio = viewport()->window()->devicePixelRatio();
        // The scroll bars fade by themselves: not the canvas's pixels.
        QRegion ignored;
        for (QScrollBar *bar : {editor->horizontalScrollBar(), editor->verticalScrollBar()}) {
            if (bar->isVisible())
                ignored += QRect(bar->mapTo(viewport()->window(), QPoint())
                                     - viewport()->mapTo(viewport()->window(), QPoint()),
                                 bar->size());
        }
        int differing = 0;
        for (int y = 0; y < after.height(); ++y) {
            const auto *a = reinterpret_cast<const QRgb *>(before.constScanLine(y));
            const auto *b = reinterpret_cast<const QRgb *>(after.constScanLine(y));
            for (int x = 0; x < after.width(); ++x)
                differing += a[x] != b[x] && !ignored.contains((QPointF(x, y) / ratio).toPoint());
        }
        return differing;
    }
};

// A board (500 x 400) with a rectangle "Plain" over a second one, an artboard
// "Stack" with three rectangles docked to its top, a component "Badge" with an
// instance on the board and its linked instance beside the board.
struct Scene : RepaintFixture
{
    Scene()
        : RepaintFixture(QSize(500, 400))
    {
        document->beginCommand(1, QStringLiteral("Set up"));
        make(StyleObjectKind::Rect, board, QStringLiteral("Under"), QRectF(60, 230, 90, 70), Qt::darkYellow);
        plain = make(StyleObjectKind::Rect, board, QStringLiteral("Plain"), QRectF(30, 200, 70, 50), Qt::darkCyan);
        if (StyleShape *shape = StyleShape::cast(plain)) {
            StyleShapeStroke stroke;
            stroke.setColor(Qt::black);
            stroke.setWidth(3);
            shape->setStroke(stroke);
        }

        // The auto layout stacks the rows docked to the board's top: a resized
        // row moves the ones below and grows the board.
        document->addArtboard(QStringLiteral("Stack"), QSize(140, 220));
        stack = document->object(document->artboardAt(document->artboardCount() - 1));
        StyleShape::cast(stack)->setPosition(QPointF(560, 0));
        StyleShape::cast(stack)->setFill(solid(Qt::lightGray));
        for (int i = 0; i < 3; ++i) {
            StyleObject *row = make(StyleObjectKind::Rect, stack, QStringLiteral("Row %1").arg(i),
                                    QRectF(0, 30 * i, 120, 30), QColor::fromHsv(40 + 90 * i, 200, 200));
            StyleShape *shape = StyleShape::cast(row);
            shape->beginUpdate();
            shape->setConstraint(StyleShapeConstraint(StyleShapeConstraint::AlignTop, false, false, false, false,
                                                      false, false, 0, 0));
            shape->endUpdate();
            rows.append(row);
        }
        document->endCommand(false);

        document->beginCommand(33, QStringLiteral("Badge"));
        StyleObject *badge = make(StyleObjectKind::Group, board, QStringLiteral("Badge"), QRectF(380, 200, 80, 50),
                                  Qt::transparent);
        make(StyleObjectKind::Rect, badge, QStringLiteral("Mark"), QRectF(10, 10, 24, 24), QColor(230, 120, 20));
        make(StyleObjectKind::Rect, badge, QStringLiteral("Body"), QRectF(0, 0, 80, 50), QColor(30, 60, 160));
        IStyleComponentRepository *repository = document->componentRepository();
        const StyleObjectRef master = repository->createComponent(StyleObjectRef(badge));
        document->endCommand(false);
        document->beginCommand(36, QStringLiteral("Badge"));
        instance = repository->createInstance(master, StyleObjectRef(board), -1).data();
        StyleShape::cast(instance)->setPosition(QPointF(380, 300));
        document->endCommand(false);
        document->beginCommand(35, QStringLiteral("Badge"));
        StyleObject *linked = repository->editComponent(0).data();
        StyleShape::cast(linked)->setPosition(QPointF(-150, 120));
        document->endCommand(false);
        linkedChild = firstChildOf(linked);

        // The test sets the zoom and scrolls itself.
        showWindow(QSize(1000, 750));
    }

    StyleObject *make(int kind, StyleObject *parent, const QString &name, const QRectF &geometry, const QColor &color)
    {
        return addShape(kind, parent, name, geometry, color);
    }

    static StyleObject *firstChildOf(StyleObject *component)
    {
        StyleComponent *c = StyleComponent::cast(component);
        StyleObject *state = c ? c->activeState() : nullptr;
        return state && state->childCount() > 0 ? state->childAt(0).data() : nullptr;
    }

    StyleObject *plain = nullptr;
    StyleObject *stack = nullptr;
    QList<StyleObject *> rows;
    StyleObject *instance = nullptr;
    StyleObject *linkedChild = nullptr;
};

// Components nested three deep, as design systems have them: two leaf
// components of rectangles, two middle ones of rectangles and six instances
// of the leaves, two top ones of rectangles and six instances of the middle
// ones, and `count` instances of the top ones on the board. The leaves have
// 36 copies in each top instance, and a change to a leaf's master reaches
// none of them: nested copies follow only their enclosing master.
struct InstanceHeavy : RepaintFixture
{
    explicit InstanceHeavy(int count)
        : RepaintFixture(QSize(1200, 700))
    {
        repository = document->componentRepository();
        QList<StyleObject *> below;
        for (int level = 0; level < 3; ++level) {
            QList<StyleObject *> made;
            for (int set = 0; set < 2; ++set) {
                document->beginCommand(33, QStringLiteral("Level %1.%2").arg(level).arg(set));
                StyleObject *group = addShape(StyleObjectKind::Group, board, QStringLiteral("Set %1.%2").arg(level).arg(set),
                                              QRectF(0, 0, 130, 100), Qt::transparent);
                for (int i = 0; i < 3; ++i)
                    addShape(StyleObjectKind::Rect, group, QStringLiteral("Shape %1").arg(i),
                             QRectF(4 + 34 * i, 4 + 3 * level, 30, 24), QColor::fromHsv(60 * level + 20 * i, 200, 220));
                StyleObject *master = repository->createComponent(StyleObjectRef(group)).data();
                document->endCommand(false);
                document->beginCommand(36, QStringLiteral("Nested"));
                for (int i = 0; !below.isEmpty() && i < 6; ++i) {
                    StyleObject *nested =
                        repository->createInstance(StyleObjectRef(below.at((i + set) % 2)), StyleObjectRef(master), -1)
                            .data();
                    if (StyleShape *shape = StyleShape::cast(nested))
                        shape->setPosition(QPointF(6 + 40 * (i % 3), 24 + 36 * (i / 3)));
                }
                document->endCommand(false);
                made.append(master);
            }
            below = made;
        }
        document->beginCommand(36, QStringLiteral("Instances"));
        for (int i = 0; i < count; ++i) {
            StyleObject *instance =
                repository->createInstance(StyleObjectRef(below.at(i % 2)), StyleObjectRef(board), -1).data();
            if (StyleShape *shape = StyleShape::cast(instance))
                shape->setPosition(QPointF(10 + 145 * (i % 8), 10 + 115 * (i / 8)));
        }
        document->endCommand(false);
        showWindow(QSize(1000, 750));
    }

    // The linked instance of the component at index, made right of the board:
    // moving its child leaves the content's origin where it is.
    StyleObject *edit(int index)
    {
        document->beginCommand(35, repository->componentName(index));
        StyleObject *linked = repository->editComponent(index).data();
        if (StyleShape *shape = StyleShape::cast(linked))
            shape->setPosition(QPointF(1250, 60));
        document->endCommand(false);
        return linked;
    }

    static StyleObject *shapeOf(StyleObject *component)
    {
        StyleComponent *c = StyleComponent::cast(component);
        StyleObject *state = c ? c->activeState() : nullptr;
        return state && state->childCount() > 0 ? state->childAt(0).data() : nullptr;
    }

    // Where an object lies in its parent.
    static QRectF placeOf(StyleObject *object)
    {
        const StyleShape *shape = StyleShape::cast(object);
        return shape ? object->rect().translated(shape->position()) : QRectF();
    }

    // The first shape of every component with the id under parent, at any depth.
    static void collectShapes(StyleObject *parent, const QUuid &id, QList<StyleObject *> *shapes)
    {
        for (int i = 0; i < parent->childCount(); ++i) {
            StyleObject *child = parent->childAt(i).data();
            StyleComponent *component = StyleComponent::cast(child);
            if (component && component->componentId() == id) {
                if (StyleObject *shape = shapeOf(component))
                    shapes->append(shape);
            }
            collectShapes(child, id, shapes);
        }
    }

    IStyleComponentRepository *repository = nullptr;
};

int areaOf(const QRegion &region)
{
    int sum = 0;
    for (const QRect &r : region)
        sum += r.width() * r.height();
    return sum;
}

} // namespace

class tst_CanvasRepaint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void dragStepsMatchFullRepaint_data();
    void dragStepsMatchFullRepaint();
    void undoRedoMatchFullRepaint_data();
    void undoRedoMatchFullRepaint();
    void selectionChangesMatchFullRepaint_data();
    void selectionChangesMatchFullRepaint();
    void typedTextBoxFollows_data();
    void typedTextBoxFollows();
    void slicedRenderFillsIn_data();
    void slicedRenderFillsIn();
    void newerZoomCancelsOlderRender();
    void slowTilesRenderInPieces();
    void heldWorkWaitsForRelease();
    void unseenCanvasRendersNoSlices_data();
    void unseenCanvasRendersNoSlices();
    void preparationFollowsTheView();
    void panWhileRenderingMovesWhatIsDrawn();
    void zoomShowsOlderPictureUnderPendingTiles();
    void panFarOutRendersMovedEdge();
    void renderWithinBudgetIsOneWalk();
    void slicesFollowWithoutWaiting();
    void slicesStopBetweenObjects_data();
    void slicesStopBetweenObjects();
    void instanceHeavyDragTakesChangedCopies_data();
    void instanceHeavyDragTakesChangedCopies();
};

void tst_CanvasRepaint::initTestCase()
{
    StudioTest::installMessageHandler();
}

void tst_CanvasRepaint::cleanup()
{
    StudioTest::checkMessages();
}

void tst_CanvasRepaint::dragStepsMatchFullRepaint_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QPoint>("step");
    // False where the step moves the content's origin: everything shown moves.
    QTest::addColumn<bool>("partial");
    QTest::newRow("plain object, zoom 1") << int(Plain) << 1.0 << QPoint(23, 17) << true;
    QTest::newRow("plain object, zoom 0.37") << int(Plain) << 0.37 << QPoint(19, 13) << true;
    QTest::newRow("plain object, zoom 2.5") << int(Plain) << 2.5 << QPoint(27, -16) << true;
    QTest::newRow("docked child resized, siblings follow") << int(DockedResized) << 1.0 << QPoint(0, 17) << true;
    QTest::newRow("docked child moved") << int(DockedMoved) << 1.0 << QPoint(21, 16) << true;
    QTest::newRow("linked instance's child, zoom 1") << int(InstanceChild) << 1.0 << QPoint(21, 17) << true;
    QTest::newRow("linked instance's child, zoom 1.7") << int(InstanceChild) << 1.7 << QPoint(26, 18) << true;
    QTest::newRow("leftmost object leftwards") << int(InstanceChild) << 1.0 << QPoint(-21, 17) << false;
}

void tst_CanvasRepaint::dragStepsMatchFullRepaint()
{
    QFETCH(int, target);
    QFETCH(double, zoom);
    QFETCH(QPoint, step);
    QFETCH(bool, partial);
    Scene scene;
    if (QTest::currentTestFailed())
        return;
    VHDocumentEditor *editor = scene.editor;
    StyleObject *object = target == Plain ? scene.plain
        : target == InstanceChild        ? scene.linkedChild
                                         : scene.rows.at(0);
    QVERIFY(object);
    // The object that has to follow the drag, and where it starts.
    StyleObject *follower = target == InstanceChild ? Scene::firstChildOf(scene.instance)
        : target == DockedResized                   ? scene.rows.at(2)
                                                    : nullptr;
    const QRectF followerStart = follower ? editor->documentRectOf(follower) : QRectF();

    editor->setScaleFactor(zoom);
    editor->scrollToViewport(editor->documentRectOf(object).center(), QPointF(300, 250));
    scene.document->select(StyleObjectRef(object));
    scene.viewport()->repaint();

    const QRectF start = editor->documentRectOf(object);
    // Steps are longer than the handles reach, so that every old place shows
    // clear of the new one. A resize takes the bottom edge's middle, a move the centre.
    QPoint at = editor->mapFromViewport(target == DockedResized ? QPointF(start.center().x(), start.bottom())
                                                                : start.center())
                    .toPoint();
    QTest::mousePress(scene.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    scene.viewport()->repaint();
    QCOMPARE(scene.differingFromFullRepaint(), 0);

    const int viewportArea = scene.viewport()->width() * scene.viewport()->height();
    int movingSteps = 0;
    for (int i = 0; i < 12; ++i) {
        at += step;
        const QRectF before = editor->documentRectOf(object);
        QTest::mouseMove(scene.viewport(), at);
        scene.viewport()->repaint();
        if (editor->documentRectOf(object) != before) {
            ++movingSteps;
            // Only what changed was rendered again.
            QVERIFY2(!partial || areaOf(editor->lastRenderedRegion()) < viewportArea / 2,
                     qPrintable(QStringLiteral("step %1 rendered %2 of %3 pixels")
                                    .arg(i + 1)
                                    .arg(areaOf(editor->lastRenderedRegion()))
                                    .arg(viewportArea)));
        }
        const int differing = scene.differingFromFullRepaint();
        QVERIFY2(differing == 0, qPrintable(QStringLiteral("step %1: %2 pixels differ").arg(i + 1).arg(differing)));
    }
    QTest::mouseRelease(scene.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    scene.viewport()->repaint();
    QCOMPARE(scene.differingFromFullRepaint(), 0);

    QVERIFY(movingSteps >= 8);
    if (follower)
        QVERIFY(editor->documentRectOf(follower) != followerStart);
}

void tst_CanvasRepaint::selectionChangesMatchFullRepaint_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("editing");
    QTest::newRow("object to object") << "plain" << "row" << false;
    QTest::newRow("object to instance child") << "plain" << "child" << false;
    QTest::newRow("object to nothing") << "plain" << QString() << false;
    QTest::newRow("nothing to object") << QString() << "plain" << false;
    QTest::newRow("rectangle in edit mode to object") << "plain" << "row" << true;
    // The text editor hides its text from the document painter while it edits.
    QTest::newRow("text in edit mode to object") << "text" << "plain" << true;
}

// A selection change redraws the editors' frames over the cache and renders
// only the two objects' places, unless an editor gives its object back.
void tst_CanvasRepaint::selectionChangesMatchFullRepaint()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, editing);
    Scene scene;
    if (QTest::currentTestFailed())
        return;
    VHDocumentEditor *editor = scene.editor;
    scene.document->beginCommand(42, QStringLiteral("Note"));
    StyleObject *text =
        scene.make(StyleObjectKind::Text, scene.board, QStringLiteral("Note"), QRectF(200, 60, 160, 40), Qt::white);
    StyleText::cast(text)->setText(QStringLiteral("Hello world"));
    scene.document->endCommand(false);
    auto objectFor = [&](const QString &name) -> StyleObject * {
        if (name == QLatin1String("plain"))
            return scene.plain;
        if (name == QLatin1String("row"))
            return scene.rows.at(1);
        if (name == QLatin1String("child"))
            return Scene::firstChildOf(scene.instance);
        if (name == QLatin1String("text"))
            return text;
        return nullptr;
    };
    editor->setScaleFactor(1.0);
    editor->scrollToViewport(editor->documentRectOf(scene.board).topLeft(), QPointF(20, 20));
    scene.document->select(StyleObjectRef(objectFor(from)));
    scene.viewport()->repaint();
    if (editing) {
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_Return);
        QVERIFY(editor->inplaceEdit() && editor->inplaceEdit()->isActive());
        scene.viewport()->repaint();
    }
    QCOMPARE(scene.differingFromFullRepaint(), 0);

    const int renders = editor->renderCount();
    scene.document->select(StyleObjectRef(objectFor(to)));
    // Painted at once, so that this paint's render is the change's only one.
    scene.viewport()->repaint();
    const int viewportArea = scene.viewport()->width() * scene.viewport()->height();
    if (!editing) {
        QVERIFY2(editor->renderCount() == renders || areaOf(editor->lastRenderedRegion()) < viewportArea / 2,
                 qPrintable(QStringLiteral("rendered %1 of %2 pixels")
                                .arg(areaOf(editor->lastRenderedRegion()))
                                .arg(viewportArea)));
    }
    QCOMPARE(scene.differingFromFullRepaint(), 0);
}

void tst_CanvasRepaint::typedTextBoxFollows_data()
{
    QTest::addColumn<bool>("autoWidth");
    QTest::newRow("new text, automatic width") << true;
    QTest::newRow("fixed width, automatic height") << false;
}

// Text typed in edit mode: its box, and the selection frame drawn along it,
// follow the text, both when it grows and when it shrinks again.
void tst_CanvasRepaint::typedTextBoxFollows()
{
    QFETCH(bool, autoWidth);
    Scene scene;
    if (QTest::currentTestFailed())
        return;
    scene.viewBoard();
    VHDocumentEditor *editor = scene.editor;
    editor->setFocus();
    StyleText *text = nullptr;
    if (autoWidth) {
        scene.panel->setTextTool();
        QTest::mouseClick(scene.viewport(), Qt::LeftButton, Qt::NoModifier,
                          editor->mapFromViewport(editor->documentRectOf(scene.board).topLeft() + QPointF(40, 40))
                              .toPoint());
        text = StyleText::cast(scene.document->selectedObject().data());
    } else {
        scene.document->beginCommand(42, QStringLiteral("Note"));
        text = StyleText::cast(scene.make(StyleObjectKind::Text, scene.board, QStringLiteral("Note"),
                                          QRectF(40, 40, 120, 20), Qt::white));
        text->setText(QStringLiteral("Text"));
        text->setTextFrame(StyleTextFrame(StyleTextFrame::AutoHeight, 120, -1));
        scene.document->endCommand(false);
        scene.document->select(StyleObjectRef(text));
    }
    QVERIFY(text);
    QCOMPARE(text->text(), QObject::tr("Text"));
    const QSizeF start = text->rect().size();
    QVERIFY(!start.isEmpty());

    QTest::keyClick(editor, Qt::Key_Return);
    auto *edit = dynamic_cast<VHDocumentTextInplaceEdit *>(editor->inplaceEdit());
    QVERIFY(edit && edit->isActive() && edit->control());
    QTest::keyClick(editor, Qt::Key_End);
    const QString typed = QStringLiteral(" typed in place, word after word");
    QTest::keyClicks(editor, typed);
    QCOMPARE(text->text(), QObject::tr("Text") + typed);
    QTextDocument *shown = edit->control()->document();
    // Laid out now: the lines are counted from the layout.
    const QSizeF laidOut = shown->size();
    const QSizeF grown = text->rect().size();
    if (autoWidth) {
        // One line, as wide as the words: none of them broken onto a line of its own.
        QVERIFY2(grown.width() > 4 * start.width(), qPrintable(QString::number(grown.width())));
        QCOMPARE(grown.height(), start.height());
        QVERIFY(laidOut.height() < 1.5 * start.height());
    } else {
        QCOMPARE(grown.width(), start.width());
        QVERIFY2(grown.height() >= 2 * start.height(), qPrintable(QString::number(grown.height())));
        QCOMPARE(laidOut.height(), grown.height());
    }
    // The control lays the words out in the box, not past it.
    QVERIFY2(laidOut.width() <= grown.width() + 0.5 && laidOut.height() <= grown.height() + 0.5,
             qPrintable(QStringLiteral("%1x%2 in %3x%4")
                            .arg(laidOut.width())
                            .arg(laidOut.height())
                            .arg(grown.width())
                            .arg(grown.height())));
    QCoreApplication::processEvents();
    scene.viewport()->repaint();
    QCOMPARE(scene.differingFromFullRepaint(), 0);

    for (int i = 0; i < typed.size(); ++i)
        QTest::keyClick(editor, Qt::Key_Backspace);
    QCOMPARE(text->text(), QObject::tr("Text"));
    QCOMPARE(text->rect().size(), start);
    QCoreApplication::processEvents();
    scene.viewport()->repaint();
    QCOMPARE(scene.differingFromFullRepaint(), 0);
}


namespace {

// Renders one tile of the cache per paint until the guard goes; then as
// much as a paint is asked for again.
struct OneTilePerPaint
{
    OneTilePerPaint() { VHDocumentEditor::setRenderBudget(-1, 1); }
    ~OneTilePerPaint() { VHDocumentEditor::setRenderBudget(-1, 0); }
};

int tilesOf(const QRect &rect)
{
    const int t = VHDocumentEditor::RenderTileSize;
    return ((rect.width() + t - 1) / t) * ((rect.height() + t - 1) / t);
}

// Lets the event loop turn a few times: a canvas's background work, if it
// were to go on, would have rendered by then.
void turnEventLoop()
{
    for (int turn = 0; turn < 4; ++turn) {
        bool turned = false;
        QTimer::singleShot(0, [&turned] { turned = true; });
        QTRY_VERIFY(turned);
    }
}

// Holds the canvases' background work until it goes, or until release().
struct BackgroundHold
{
    BackgroundHold() { VHDocumentEditor::holdBackgroundWork(); }
    ~BackgroundHold() { release(); }
    void release()
    {
        if (std::exchange(held, false))
            VHDocumentEditor::releaseBackgroundWork();
    }
    bool held = true;
};

} // namespace

void tst_CanvasRepaint::slicedRenderFillsIn_data()
{
    QTest::addColumn<QPoint>("pan");
    QTest::addColumn<bool>("slanted");
    QTest::newRow("view kept") << QPoint() << false;
    QTest::newRow("panned while rendering") << QPoint(37, -23) << false;
    // Antialiased edges that cross the tiles' borders.
    QTest::newRow("ellipse over tile borders") << QPoint() << true;
    QTest::newRow("ellipse over tile borders, panned") << QPoint(-16, 0) << true;
}

// A render the budget cuts short shows what it drew, goes on between turns of
// the event loop, follows a pan made meanwhile, and ends as a full render.
void tst_CanvasRepaint::slicedRenderFillsIn()
{
    QFETCH(QPoint, pan);
    QFETCH(bool, slanted);
    Scene scene;
    if (QTest::currentTestFailed())
        return;
    if (slanted) {
        scene.document->beginCommand(1, QStringLiteral("Ellipse"));
        scene.make(StyleObjectKind::Ellipse, scene.board, QStringLiteral("Ellipse"), QRectF(10, 10, 300, 200),
                   QColor(200, 40, 90));
        scene.document->endCommand(false);
    }
    VHDocumentEditor *editor = scene.editor;
    editor->setScaleFactor(0.8);
    editor->scrollToViewport(editor->documentRectOf(scene.board).topLeft(), QPointF(20, 20));
    scene.viewport()->repaint();
    const QImage expected = scene.shown();
    QVERIFY(!expected.isNull());
    {
        OneTilePerPaint budget;
        editor->invalidate(QRect());
        const int before = editor->renderCount();
        scene.viewport()->repaint();
        const QRect firstTile(0, 0, VHDocumentEditor::RenderTileSize, VHDocumentEditor::RenderTileSize);
        QCOMPARE(editor->renderCount(), before + 1);
        QCOMPARE(editor->lastRenderedRegion(), QRegion(firstTile));
        QCOMPARE(editor->validRegion(), QRegion(firstTile));
        QVERIFY(editor->isRenderPending());
        // The tile drawn shows at once.
        const QImage partial = scene.shown();
        QCOMPARE(partial.copy(firstTile), expected.copy(firstTile));
        QVERIFY(partial != expected);
        if (!pan.isNull()) {
            editor->setHorizontalOffset(editor->horizontalOffset() + pan.x());
            editor->setVerticalOffset(editor->verticalOffset() + pan.y());
        }
        QTRY_VERIFY(!editor->isRenderPending());
        QVERIFY(editor->renderCount() - before >= tilesOf(scene.viewport()->rect()) - 1);
    }
    QCOMPARE(scene.differingFromFullRepaint(), 0);
}

// Every tile of a render cut short belongs to the zoom it was started for: a
// newer zoom leaves the older render's tiles undrawn and renders its own.
void tst_CanvasRepaint::newerZoomCancelsOlderRender()
{
    Scene scene;
    if (QTest::currentTestFailed())
        return;
    VHDocumentEditor *editor = scene.editor;
    // Scroll bars beside the viewport: the style's fading bars over it ask
    // for paints of the strips under them, which render tiles of their own.
    editor->setScrollBarsTransparent(false);
    editor->setScaleFactor(1.0);
    scene.viewport()->repaint();
    {
        OneTilePerPaint budget;
        editor->zoomAtCenter(0.8);
        scene.viewport()->repaint();
        QVERIFY(editor->isRenderPending());
        editor->zoomAtCenter(0.6);
        const int before = editor->renderCount();
        QTRY_VERIFY(!editor->isRenderPending());
        // One tile a paint: exactly the tiles of the viewport at the new zoom.
        QCOMPARE(editor->renderCount() - before, tilesOf(scene.viewport()->rect()));
        QCOMPARE(editor->scaleFactor(), 0.6);
    }
    QCOMPARE(scene.differingFromFullRepaint(), 0);
}

// A paint that spends its whole budget on one tile renders the next ones in
// smaller pieces, which meet without seams.
void tst_CanvasRepaint::slowTilesRenderInPieces()
{
    Scene scene;
    if (QTest::currentTestFailed())
        return;
    VHDocumentEditor *editor = scene.editor;
    editor->setScaleFactor(0.8);
    editor->scrollToViewport(editor->documentRectOf(scene.board).topLeft(), QPointF(20, 20));
    scene.viewport()->repaint();
    const int t = VHDocumentEditor::RenderTileSize;
    const int p = VHDocumentEditor::MinimumRenderPiece;
    {
        // No time at all: one piece a paint.
        struct NoTime
        {
            NoTime() { VHDocumentEditor::setRenderBudget(0); }
            ~NoTime() { VHDocumentEditor::setRenderBudget(-1); }
        } budget;
        editor->invalidate(QRect());
        scene.viewport()->repaint();
        // Nothing was known of the cost yet: one whole tile.
        QCOMPARE(editor->lastRenderedRegion(), QRegion(0, 0, t, t));
        scene.viewport()->repaint();
        QCOMPARE(editor->lastRenderedRegion(), QRegion(t, 0, p, p));
        QTRY_VERIFY(!editor->isRenderPending());
    }
    QCOMPARE(scene.differingFromFullRepaint(), 0);
}

// While a document job holds the canvases, a render cut short and the
// preparation walk wait; once released, both finish as one render would.
void tst_CanvasRepaint::heldWorkWaitsForRelease()
{
    BackgroundHold hold;
    Scene scene;
    if (QTest::currentTestFailed())
        return;
    VHDocumentEditor *editor = scene.editor;
    editor->setScaleFactor(0.8);
    scene.viewport()->repaint();
    turnEventLoop();
    // The scroll bars float over the canvas and fade out on the style's timer;
    // each step of the fade repaints the canvas under them, which renders what
    // is missing there as any paint does. Only held work may render in the
    // turns below: the fades end first, and with them the style's timer.
    QTRY_VERIFY_WITH_TIMEOUT(QAbstractEventDispatcher::instance()->registeredTimers(QApplication::style()).isEmpty(),
                             10000);
    {
        OneTilePerPaint budget;
        editor->invalidate(QRect());
        scene.viewport()->repaint();
        QVERIFY(editor->isRenderPending());
        const int rendered = editor->renderCount();
        turnEventLoop();
        QCOMPARE(editor->renderCount(), rendered);
        QVERIFY(editor->isRenderPending());
        QVERIFY(editor->isPreparing());
        hold.release();
        QTRY_VERIFY(!editor->isRenderPending());
        QTRY_VERIFY(!editor->isPreparing());
    }
    QCOMPARE(scene.differingFromFullRepaint(), 0);
}

void tst_CanvasRepaint::unseenCanvasRendersNoSlices_data()
{
    QTest::addColumn<bool>("minimise");
    QTest::newRow("covered by another sub-window") << false;
    QTest::newRow("minimised") << true;
}

// A canvas nobody can see leaves the rest of a sliced render and the walk
// ahead of its paints until it is seen again, then finishes both.
void tst_CanvasRepaint::unseenCanvasRendersNoSlices()
{
    QFETCH(bool, minimise);
    SDApplicationSettings settings(nullptr);
    StyleDocument *document = StyleDocument::create();
    document->addArtboard(QStringLiteral("Board"), QSize(400, 300));
    QMdiArea area;
    area.resize(900, 700);
    auto *panel = new VHDocumentPanel(nullptr, document, &settings);
    if (panel->toolBox())
        panel->toolBox()->hide();
    QMdiSubWindow *under = area.addSubWindow(panel);
    under->setGeometry(0, 0, 600, 500);
    QMdiSubWindow *cover = area.addSubWindow(new QWidget);
    cover->setGeometry(under->geometry().adjusted(-5, -5, 5, 5));
    cover->hide();
    VHDocumentEditor *editor = panel->documentEditor();
    QVERIFY(editor);
    {
        // The first paint starts the walk, which then waits for the hold.
        BackgroundHold hold;
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QTRY_VERIFY(editor->renderCount() > 0);
        OneTilePerPaint budget;
        editor->invalidate(QRect());
        editor->viewport()->repaint();
        QVERIFY(editor->isRenderPending());
        QVERIFY(editor->isPreparing());
        if (minimise) {
            under->showMinimized();
        } else {
            cover->show();
            cover->raise();
        }
    }
    OneTilePerPaint budget;
    const int rendered = editor->renderCount();
    turnEventLoop();
    QCOMPARE(editor->renderCount(), rendered);
    QVERIFY(editor->isRenderPending());
    QVERIFY(editor->isPreparing());

    if (minimise)
        under->showNormal();
    else
        cover->hide();
    QTRY_VERIFY(!editor->isRenderPending());
    QTRY_VERIFY(!editor->isPreparing());
    QCOMPARE(editor->validRegion(), QRegion(editor->viewport()->rect()));
}

// The walk ahead of the paints makes what objects within a view's size of the
// view lack, not the whole document's, and follows the view where it goes.
void tst_CanvasRepaint::preparationFollowsTheView()
{
    StudioTest::CanvasFixture fixture;
    IStyleDocument *document = fixture.document;
    auto boardAt = [&](const QString &name, const QPointF &at) {
        fixture.document->addArtboard(name, QSize(300, 200));
        StyleObject *board = fixture.document->object(document->artboardAt(document->artboardCount() - 1));
        StyleShape::cast(board)->setPosition(at);
        return fixture.addShape(StyleObjectKind::Rect, board, name + QStringLiteral(" rect"), QRectF(20, 20, 100, 60),
                                Qt::darkGreen);
    };
    // Beyond the view's right edge at zoom 1, and far beyond.
    StyleObject *near = boardAt(QStringLiteral("Near"), QPointF(650, 0));
    StyleObject *far = boardAt(QStringLiteral("Far"), QPointF(40000, 0));
    auto prepared = [](StyleObject *object) {
        const StyleObjectPaintInfo *info = object->existingPaintInfo();
        return info && (info->validParts() & StyleObject::AllParts) == StyleObject::AllParts;
    };

    BackgroundHold hold;
    fixture.showWindow();
    if (QTest::currentTestFailed())
        return;
    VHDocumentEditor *editor = fixture.editor;
    // Wherever the window first showed, the view then moves well away.
    editor->setScaleFactor(1.0);
    editor->scrollToViewport(QPointF(20000, 0), QPointF(0, 0));
    fixture.viewport()->repaint();
    fixture.viewBoard();
    fixture.viewport()->repaint();
    const QRectF shown = editor->visibleDocumentRect();
    QVERIFY(!shown.intersects(editor->documentRectOf(near)));
    QVERIFY(shown.adjusted(-shown.width(), 0, shown.width(), 0).contains(editor->documentRectOf(near)));
    // Whatever earlier paints at other zooms made goes: the walk is tested.
    near->deletePaintInfo();
    far->deletePaintInfo();
    hold.release();
    QTRY_VERIFY(!editor->isPreparing());
    QVERIFY(prepared(near));
    QVERIFY(!prepared(far));

    editor->scrollToViewport(editor->documentRectOf(far).topLeft() - QPointF(600, 0), QPointF(40, 40));
    fixture.viewport()->repaint();
    QVERIFY(!editor->visibleDocumentRect().intersects(editor->documentRectOf(far)));
    QTRY_VERIFY(prepared(far));
}

namespace {

// The regions of the paints a widget gets.
struct PaintSpy : QObject
{
    explicit PaintSpy(QWidget *widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            regions.append(static_cast<QPaintEvent *>(event)->region());
        return false;
    }
    QList<QRegion> regions;
};

} // namespace

// A pan while a render is cut short moves what is drawn on screen and in the
// cache; only the uncovered strip and the tiles still to render paint.
void tst_CanvasRepaint::panWhileRenderingMovesWhatIsDrawn()
{
    Scene scene;
    if (QTest::currentTestFailed())
        return;
    VHDocumentEditor *editor = scene.editor;
    editor->setScaleFactor(0.8);
    editor->scrollToViewport(editor->documentRectOf(scene.board).topLeft(), QPointF(20, 20));
    scene.viewport()->repaint();
    const int t = VHDocumentEditor::RenderTileSize;
    {
        OneTilePerPaint budget;
        editor->invalidate(QRect());
        for (int i = 0; i < 3; ++i)
            scene.viewport()->repaint();
        QCOMPARE(editor->validRegion(), QRegion(0, 0, 3 * t, t));
        QVERIFY(editor->isRenderPending());
        PaintSpy spy(scene.viewport());
        editor->setHorizontalOffset(editor->horizontalOffset() + 16);
        QCoreApplication::sendPostedEvents(scene.viewport()->window(), QEvent::UpdateRequest);
        QVERIFY(!spy.regions.isEmpty());
        const QRegion painted = spy.regions.first();
        const QRect view = scene.viewport()->rect();
        // The rendered tiles moved 16 px left, less a band along their edges.
        QVERIFY(!painted.intersects(QRect(8, 8, 3 * t - 32, t - 16)));
        QVERIFY(painted.contains(QPoint(view.right() - 4, view.center().y())));
        QVERIFY(painted.contains(view.center()));
        QVERIFY(editor->validRegion().contains(QRect(8, 8, 3 * t - 32, t - 16)));
        QTRY_VERIFY(!editor->isRenderPending());
    }
    QCOMPARE(scene.differingFromFullRepaint(), 0);
}

// A zoom whose render is cut short shows the picture from before, rescaled,
// under the tiles it has not drawn; a newer zoom keeps showing it under its
// own; the render at the end is a full one.
void tst_CanvasRepaint::zoomShowsOlderPictureUnderPendingTiles()
{
    Scene scene;
    if (QTest::currentTestFailed())
        return;
    VHDocumentEditor *editor = scene.editor;
    editor->setScaleFactor(1.0);
    editor->scrollToViewport(editor->documentRectOf(scene.board).topLeft(), QPointF(20, 20));
    scene.viewport()->repaint();
    const QPointF inside = editor->documentRectOf(scene.plain).center();
    const QRgb fill = QColor(Qt::darkCyan).rgb();
    const qreal ratio = scene.viewport()->window()->devicePixelRatio();
    auto shownAt = [&](const QImage &image) {
        const QPoint p = (editor->mapFromViewport(inside) * ratio).toPoint();
        return image.pixel(p);
    };
    QCOMPARE(shownAt(scene.shown()), fill);
    const QRect firstTile(0, 0, VHDocumentEditor::RenderTileSize, VHDocumentEditor::RenderTileSize);
    {
        OneTilePerPaint budget;
        for (double zoom : {0.8, 0.6}) {
            editor->zoomAtCenter(zoom);
            scene.viewport()->repaint();
            QCOMPARE(editor->lastRenderedRegion(), QRegion(firstTile));
            QVERIFY(editor->isRenderPending());
            QVERIFY(!editor->validRegion().contains(editor->mapFromViewport(inside).toPoint()));
            QCOMPARE(shownAt(scene.shown()), fill);
        }
        QTRY_VERIFY(!editor->isRenderPending());
    }
    QCOMPARE(scene.differingFromFullRepaint(), 0);
}

// Zoomed far out, small outlined text along the viewport's left edge is
// drawn unlike inside: a pan that moves it inside renders it again.
void tst_CanvasRepaint::panFarOutRendersMovedEdge()
{
    Scene scene;
    if (QTest::currentTestFailed())
        return;
    scene.document->beginCommand(42, QStringLiteral("Labels"));
    for (int i = 0; i < 40; ++i) {
        StyleText *text = StyleText::cast(scene.make(StyleObjectKind::Text, scene.board, QStringLiteral("Label"),
                                                     QRectF(13.7 * (i % 8), 9.3 * i, 60, 16), Qt::black));
        QVERIFY(text);
        text->setText(QStringLiteral("Label %1").arg(i));
        text->setTextFrame(StyleTextFrame(StyleTextFrame::AutoWidth, -1, 16));
        StyleShapeStroke stroke;
        stroke.setColor(Qt::darkBlue);
        stroke.setWidth(2);
        text->setStroke(stroke);
    }
    scene.document->endCommand(false);
    VHDocumentEditor *editor = scene.editor;
    editor->setScaleFactor(0.117);
    // The labels start left of the viewport.
    editor->scrollToViewport(editor->documentRectOf(scene.board).topLeft(), QPointF(-20.37, 20.61));
    scene.viewport()->repaint();
    for (int i = 0; i < 3; ++i) {
        editor->setHorizontalOffset(editor->horizontalOffset() - 16);
        QCoreApplication::sendPostedEvents(scene.viewport()->window(), QEvent::UpdateRequest);
    }
    QCOMPARE(scene.differingFromFullRepaint(), 0);
}

// What the painter draws within the budget is drawn in one walk of the
// document, not tile by tile.
void tst_CanvasRepaint::renderWithinBudgetIsOneWalk()
{
    Scene scene;
    if (QTest::currentTestFailed())
        return;
    VHDocumentEditor *editor = scene.editor;
    editor->setScaleFactor(0.8);
    editor->scrollToViewport(editor->documentRectOf(scene.board).topLeft(), QPointF(20, 20));
    scene.viewport()->repaint();
    {
        struct AmpleTime
        {
            AmpleTime() { VHDocumentEditor::setRenderBudget(3600 * 1000); }
            ~AmpleTime() { VHDocumentEditor::setRenderBudget(-1); }
        } budget;
        // The first render under a budget learns what a pixel costs.
        editor->invalidate(QRect());
        scene.viewport()->repaint();
        QVERIFY(!editor->isRenderPending());
        const QRect view = scene.viewport()->rect();
        QVERIFY(tilesOf(view) > 1);
        editor->invalidate(QRect());
        const int before = editor->renderCount();
        scene.viewport()->repaint();
        QCOMPARE(editor->renderCount(), before + 1);
        QVERIFY(!editor->isRenderPending());
        QCOMPARE(editor->lastRenderedRegion(), QRegion(view));
        QCOMPARE(editor->lastRenderWalks(), 1);
    }
    QCOMPARE(scene.differingFromFullRepaint(), 0);
}

// The slices of a render cut short follow each other at every turn of the
// event loop, with no timer or frame to wait for, and each paints only its
// own tiles; an event posted meanwhile is handled between two slices.
void tst_CanvasRepaint::slicesFollowWithoutWaiting()
{
    Scene scene;
    if (QTest::currentTestFailed())
        return;
    VHDocumentEditor *editor = scene.editor;
    // Scroll bars beside the viewport: the style's fading bars over it ask
    // for paints of the strips under them, which render tiles of their own.
    editor->setScrollBarsTransparent(false);
    editor->setScaleFactor(0.8);
    editor->scrollToViewport(editor->documentRectOf(scene.board).topLeft(), QPointF(20, 20));
    scene.viewport()->repaint();
    const int tiles = tilesOf(scene.viewport()->rect());
    QVERIFY(tiles > 2);
    {
        OneTilePerPaint budget;
        // The paint the invalidation asks for, as the window takes it.
        editor->invalidate(QRect());
        QCoreApplication::sendPostedEvents(scene.viewport()->window(), QEvent::UpdateRequest);
        QVERIFY(editor->isRenderPending());
        int pendingWhenHandled = -1;
        QObject receiver;
        QMetaObject::invokeMethod(
            &receiver, [&] { pendingWhenHandled = int(editor->isRenderPending()); }, Qt::QueuedConnection);
        PaintSpy spy(scene.viewport());
        int turns = 0;
        while (editor->isRenderPending() && turns < tiles) {
            const int before = editor->renderCount();
            // Posted events alone: no timer fires, no window system event
            // comes in.
            QCoreApplication::sendPostedEvents();
            ++turns;
            QCOMPARE(editor->renderCount(), before + 1);
            QCOMPARE(spy.regions.constLast(), editor->lastRenderedRegion());
        }
        QCOMPARE(turns, tiles - 1);
        QVERIFY(!editor->isRenderPending());
        QCOMPARE(pendingWhenHandled, 1);
    }
    QCOMPARE(scene.differingFromFullRepaint(), 0);
}

void tst_CanvasRepaint::slicesStopBetweenObjects_data()
{
    QTest::addColumn<bool>("strip");
    QTest::newRow("whole viewport") << false;
    // A pan renders the uncovered strip through the ring of the cache.
    QTest::newRow("strip uncovered by a pan") << true;
}

// Out of time, a slice stops its walk of the document between two objects,
// inside a container too, and the next slice goes on from there: nothing is
// drawn twice (translucent shapes would darken) and nothing is left out.
void tst_CanvasRepaint::slicesStopBetweenObjects()
{
    QFETCH(bool, strip);
    Scene scene;
    if (QTest::currentTestFailed())
        return;
    scene.document->beginCommand(1, QStringLiteral("Overlaps"));
    StyleObject *group = scene.make(StyleObjectKind::Group, scene.board, QStringLiteral("Overlaps"),
                                    QRectF(0, 0, 460, 360), QColor(40, 160, 90, 90));
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 8; ++column)
            scene.make(StyleObjectKind::Rect, group, QStringLiteral("Cell"),
                       QRectF(10 + 55 * column, 10 + 55 * row, 70, 70),
                       QColor::fromHsv(40 * column + 10 * row, 200, 220, 110));
    }
    scene.document->endCommand(false);
    VHDocumentEditor *editor = scene.editor;
    // Scroll bars beside the viewport: the style's fading bars over it ask
    // for paints of the strips under them.
    editor->setScrollBarsTransparent(false);
    editor->setScaleFactor(0.8);
    // The board reaches beyond the viewport's right edge, which a pan to the
    // right uncovers.
    const QPointF at(strip ? scene.viewport()->width() - 200 : 20, 20);
    editor->scrollToViewport(editor->documentRectOf(scene.board).topLeft(), at);
    scene.viewport()->repaint();
    {
        struct NoTime
        {
            NoTime() { VHDocumentEditor::setRenderBudget(0); }
            ~NoTime() { VHDocumentEditor::setRenderBudget(-1); }
        } budget;
        if (strip) {
            editor->setHorizontalOffset(editor->horizontalOffset() + 48);
            QCoreApplication::sendPostedEvents(scene.viewport()->window(), QEvent::UpdateRequest);
        } else {
            editor->invalidate(QRect());
            scene.viewport()->repaint();
        }
        // No time at all: each slice draws one object at most, the least
        // that keeps the render going (a walk over empty tiles draws none).
        int slices = 1;
        int objects = editor->lastRenderObjects();
        QVERIFY2(objects <= 1, qPrintable(QString::number(objects)));
        while (editor->isRenderPending() && slices < 10000) {
            QCoreApplication::sendPostedEvents();
            ++slices;
            QVERIFY2(editor->lastRenderObjects() <= 1, qPrintable(QString::number(editor->lastRenderObjects())));
            objects += editor->lastRenderObjects();
        }
        QVERIFY(!editor->isRenderPending());
        // The board, the group and the cells in view, each in one slice or
        // more of its own.
        QVERIFY2(objects >= (strip ? 12 : 50), qPrintable(QString::number(objects)));
    }
    QCOMPARE(scene.differingFromFullRepaint(), 0);
}

void tst_CanvasRepaint::instanceHeavyDragTakesChangedCopies_data()
{
    QTest::addColumn<int>("component");
    QTest::addColumn<bool>("instancesFollow");
    // The leaf's copies are all nested: only its master follows.
    QTest::newRow("leaf component's child") << 0 << false;
    QTest::newRow("top component's child") << 4 << true;
}

// A drag step on a child of a linked instance repaints where the copies the
// step changed were and are, not every instance of every component that
// holds one: the work follows what changed.
void tst_CanvasRepaint::instanceHeavyDragTakesChangedCopies()
{
    QFETCH(int, component);
    QFETCH(bool, instancesFollow);
    constexpr int Instances = 48;
    InstanceHeavy scene(Instances);
    if (QTest::currentTestFailed())
        return;
    StyleObject *master = scene.repository->componentAt(component).data();
    StyleObject *linked = scene.edit(component);
    StyleObject *object = InstanceHeavy::shapeOf(linked);
    QVERIFY(master && object);
    const QUuid id = StyleComponent::cast(master)->componentId();
    QList<StyleObject *> copies;
    InstanceHeavy::collectShapes(scene.board, id, &copies);
    // Every instance on the board holds the leaves nested; the top
    // component stands there itself, for every other instance.
    QCOMPARE(copies.size(), instancesFollow ? Instances / 2 : Instances * 18);
    const QRectF start = InstanceHeavy::placeOf(object);
    QCOMPARE(InstanceHeavy::placeOf(InstanceHeavy::shapeOf(master)), start);
    for (StyleObject *copy : std::as_const(copies))
        QCOMPARE(InstanceHeavy::placeOf(copy), start);

    VHDocumentEditor *editor = scene.editor;
    editor->setScaleFactor(1.0);
    editor->scrollToViewport(QPointF(700, 0), QPointF(0, 0));
    scene.document->select(StyleObjectRef(object));
    scene.viewport()->repaint();

    // The components a step changes: the linked instance, the master and,
    // for the top component, its instances. Each is taken before and after;
    // the dragged object, its handles, its state and the state's other
    // children add a few more, before and after.
    const int changed = 2 + (instancesFollow ? Instances / 2 : 0);
    const int bound = 2 * changed + 2 * 16;
    const QPoint step(9, 7);
    QPoint at = editor->mapFromViewport(editor->documentRectOf(object).center()).toPoint();
    QTest::mousePress(scene.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    scene.viewport()->repaint();
    int movingSteps = 0;
    for (int i = 0; i < 6; ++i) {
        at += step;
        const QRectF before = InstanceHeavy::placeOf(object);
        QTest::mouseMove(scene.viewport(), at);
        scene.viewport()->repaint();
            if (InstanceHeavy::placeOf(object) == before)
            continue;
        ++movingSteps;
        QVERIFY2(editor->editStepAreaCount() <= bound,
                 qPrintable(QStringLiteral("step %1 took %2 areas, for %3 components changed")
                                .arg(i + 1)
                                .arg(editor->editStepAreaCount())
                                .arg(changed)));
    }
    QCOMPARE(scene.differingFromFullRepaint(), 0);
    QTest::mouseRelease(scene.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    scene.viewport()->repaint();
    QCOMPARE(scene.differingFromFullRepaint(), 0);
    QVERIFY(movingSteps >= 4);

    // The master follows, and the instances where they follow; one undo step
    // puts all of them back.
    const QRectF moved = InstanceHeavy::placeOf(object);
    QVERIFY(moved != start);
    QCOMPARE(InstanceHeavy::placeOf(InstanceHeavy::shapeOf(master)), moved);
    for (StyleObject *copy : std::as_const(copies))
        QCOMPARE(InstanceHeavy::placeOf(copy), instancesFollow ? moved : start);
    scene.document->history()->undo();
    QCOMPARE(InstanceHeavy::placeOf(object), start);
    QCOMPARE(InstanceHeavy::placeOf(InstanceHeavy::shapeOf(master)), start);
    for (StyleObject *copy : std::as_const(copies))
        QCOMPARE(InstanceHeavy::placeOf(copy), start);
}

QTEST_MAIN(tst_CanvasRepaint)
#include "tst_canvasrepaint.moc"

void tst_CanvasRepaint::undoRedoMatchFullRepaint_data()
{
    QTest::addColumn<bool>("selected");
    QTest::newRow("created object selected") << true;
    QTest::newRow("created object not selected") << false;
}

// Undo and redo add and remove objects the canvas may not be showing as
// selected: what it shows afterwards equals a full repaint.
void tst_CanvasRepaint::undoRedoMatchFullRepaint()
{
    QFETCH(bool, selected);
    Scene scene;
    if (QTest::currentTestFailed())
        return;
    VHDocumentEditor *editor = scene.editor;
    editor->setScaleFactor(1.0);
    editor->scrollToViewport(editor->documentRectOf(scene.board).topLeft(), QPointF(20, 20));
    scene.document->beginCommand(42, QStringLiteral("Extra"));
    StyleObject *extra =
        scene.make(StyleObjectKind::Rect, scene.board, QStringLiteral("Extra"), QRectF(200, 40, 120, 90), Qt::red);
    scene.document->endCommand(false);
    QVERIFY(extra);
    scene.document->select(StyleObjectRef(selected ? extra : scene.plain));
    scene.viewport()->repaint();
    QCOMPARE(scene.differingFromFullRepaint(), 0);

    auto settle = [&scene] {
        QCoreApplication::processEvents();
        scene.viewport()->repaint();
    };
    scene.document->history()->undo();
    settle();
    QCOMPARE(scene.differingFromFullRepaint(), 0);
    scene.document->history()->redo();
    settle();
    QCOMPARE(scene.differingFromFullRepaint(), 0);
}
