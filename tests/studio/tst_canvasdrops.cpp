/*
 * Drives drops and context menus on the document canvas and checks what they leave in the
 * document. Each test builds its own canvas, then either sends synthetic drag events to the
 * viewport or calls the editor's drop functions directly, which is the way to name a drag source.
 * An accepted drop must add exactly one history step, select the new object and leave no command
 * open; a refused one must leave history and object counts as they were. Data functions supply the
 * payload variants, and the message check runs after every test.
 */
#include "CanvasFixture.h"
#include "StudioTestSupport.h"

#include "design/document/IDocumentHistory.h"
#include "design/document/IHistoryCommand.h"
#include "design/document/IStyleComponentRepository.h"
#include "design/document/IStyleDocumentTheme.h"
#include "design/document/StyleDocument.h"
#include "design/model/IStyleObjectTree.h"
#include "design/model/StyleShape.h"
#include "design/model/StyleShapeFill.h"
#include "design/model/StyleThemeResource.h"
#include "studio/SDApplicationSettings.h"
#include "studio/VHComponentGallery.h"
#include "studio/VHDocumentEditor.h"
#include "studio/VHDocumentInplaceEdit.h"
#include "studio/VHDocumentPanel.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {

// A document window over one artboard "Board" (400 x 300) holding the red
// rectangle "Box" at (100, 80, 120, 60), and one component "Badge" (made from
// a rectangle on the workspace), shown at zoom 1. The window is the current one.
struct Canvas : StudioTest::CanvasFixture
{
    Canvas()
    {
        // Covers x 100 to 220 and y 80 to 140 on the board. The tests choose their drop and hover
        // points by these bounds, so moving the box changes what lies under them.
        box = addShape(StyleObjectKind::Rect, board, QStringLiteral("Box"), QRectF(100, 80, 120, 60), Qt::red);

        // The rectangle goes on artboard 0, not on the board, so the component's master is not
        // among the board's children. It becomes the component with index 0, the only one in the
        // document.
        StyleObject *master = addShape(StyleObjectKind::Rect, document->artboardAt(0).data(), QStringLiteral("Badge"),
                                       QRectF(0, 0, 40, 20), Qt::red);
        document->beginCommand(33, QStringLiteral("Badge"));
        document->makeComponent(StyleObjectRef(master));
        document->endCommand(false);

        showWindow();
        // Without an editor there is no view to set up; box and the component exist by then, but
        // the calls below need the window.
        if (!editor)
            return;
        // Component drops are refused in a window that is not the current one, so the panel is
        // activated here; componentPayloads deactivates it again for that case.
        panel->activate();
        viewBoard();
    }

    int objectCount() const { return document->objectTree()->objectCount(); }
    int resourceCount() const { return document->documentTheme()->resourceCount(); }
    // Where a viewport point lies in the coordinates of object's children.
    QPointF viewportToLocal(const QPoint &point, StyleObject *object) const
    {
        // The object's transform to the root is inverted, which takes the point from document
        // coordinates down into the object's own.
        return objectTransformTo(object, nullptr).inverted().map(editor->mapToViewport(point));
    }

    // Enter, move and drop at point; returns whether the enter and the drop
    // were accepted.
    QPair<bool, bool> dragAndDrop(const QMimeData *data, const QPoint &point)
    {
        // The events are delivered synchronously, so their accepted flags can be read as soon as
        // sendEvent returns. The drop is sent even when the enter was refused, which a real drag
        // would not do; this way the drop handler has to refuse by itself.
        QDragEnterEvent enter(point, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        // Cleared first, so that a true value afterwards can only come from the canvas.
        enter.setAccepted(false);
        QApplication::sendEvent(viewport(), &enter);
        QDragMoveEvent move(point, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport(), &move);
        QDropEvent drop(QPointF(point), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        drop.setAccepted(false);
        QApplication::sendEvent(viewport(), &drop);
        return {enter.isAccepted(), drop.isAccepted()};
    }

    StyleObject *box = nullptr;
};

QImage testImage()
{
    // The 30 x 20 size is what counts: a dropped image must make a rectangle of exactly that size.
    QImage image(30, 20, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    QPainter painter(&image);
    painter.fillRect(0, 0, 10, 10, Qt::yellow);
    return image;
}

// Packs the index as the four bytes of a qint32 in the machine's own byte order, under the
// gallery's mime type. The byte array copies them, so the local value may go. The caller owns the
// result.
QMimeData *componentData(int index)
{
    auto *data = new QMimeData;
    const qint32 value = index;
    data->setData(QString::fromLatin1(VHComponentIndexMimeType),
                  QByteArray(reinterpret_cast<const char *>(&value), sizeof(value)));
    return data;
}

} // namespace

class tst_CanvasDrops : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { StudioTest::installMessageHandler(); }
    void cleanup() { StudioTest::checkMessages(); }

    void imageDrops_data();
    void imageDrops();
    void refusedDrops_data();
    void refusedDrops();
    void componentDrop();
    void componentPayloads_data();
    void componentPayloads();
    void hoverFollowsDrag();
    void contextMenu_data();
    void contextMenu();
    void dropsAfterEmptyClick_data();
    void dropsAfterEmptyClick();

private:
    // Shared by the tests that drop files, and removed together with the test object.
    QTemporaryDir m_dir;
};

void tst_CanvasDrops::imageDrops_data()
{
    QTest::addColumn<bool>("asFile");
    QTest::newRow("image data") << false;
    QTest::newRow("image file") << true;
}

// Two drops of one image: one theme resource, two rectangles of its size
// filled with it, one step each.
void tst_CanvasDrops::imageDrops()
{
    QFETCH(bool, asFile);
    Canvas canvas;
    const QImage image = testImage();
    QMimeData data;
    // Stays empty for raw image data, which carries no file name; a dropped file gives its name to
    // the theme resource.
    QString expectedName;
    if (asFile) {
        QVERIFY(m_dir.isValid());
        const QString path = m_dir.filePath(QStringLiteral("photo.png"));
        QVERIFY(image.save(path));
        data.setUrls({QUrl::fromLocalFile(path)});
        expectedName = QStringLiteral("photo.png");
    } else {
        data.setImageData(image);
    }
    const int resources = canvas.resourceCount();
    // Both points lie on the board but clear of the box, whose right edge is at 220 and whose
    // bottom is at 140, so the new rectangles must become children of the board.
    const QList<QPointF> points{QPointF(250, 150), QPointF(20, 200)};
    QList<StyleObject *> created;
    for (const QPointF &boardPoint : points) {
        // Read again for every drop, so that each one has to account for a single step of its own.
        const int index = canvas.historyIndex();
        const QPoint point = canvas.boardToViewport(boardPoint);
        const QPair<bool, bool> accepted = canvas.dragAndDrop(&data, point);
        QVERIFY(accepted.first);
        QVERIFY(accepted.second);
        QCOMPARE(canvas.historyIndex(), index + 1);
        QVERIFY(canvas.lastStepText().startsWith(QStringLiteral("Create Rectangle '")));
        StyleObject *object = canvas.document->selectedObject().data();
        QVERIFY(object);
        QCOMPARE(object->kind(), int(StyleObjectKind::Rect));
        QCOMPARE(object->parent(), canvas.board);
        const StyleShape *shape = StyleShape::cast(object);
        QCOMPARE(shape->geometry().size(), QSizeF(image.size()));
        // The expected corner is computed back from the whole-pixel viewport point that was sent,
        // not from boardPoint, so rounding to pixels does not count as an error. The tolerance is
        // left for floating-point noise.
        const QPointF at = canvas.viewportToLocal(point, canvas.board);
        QVERIFY(QLineF(shape->geometry().topLeft(), at).length() < 1e-6);
        QCOMPARE(shape->fill().fillType(), int(StyleShapeFill::Texture));
        QCOMPARE(shape->fill().texture().scaleBehavior(), int(StyleShapeTexture::Fill));
        QCOMPARE(canvas.panel->toolMode(), 0);
        QVERIFY(!canvas.document->isCommandOpen());
        created.append(object);
    }
    // One more, not two: the second drop of the same image has to find and reuse the resource the
    // first one added.
    QCOMPARE(canvas.resourceCount(), resources + 1);
    IStyleDocumentTheme *theme = canvas.document->documentTheme();
    const StyleThemeResource &resource = theme->resource(canvas.resourceCount() - 1);
    QCOMPARE(resource.name(), expectedName);
    QCOMPARE(resource.image().size(), image.size());
    QVERIFY(!resource.uid().isNull());
    QVERIFY(created.at(0) != created.at(1));
    for (StyleObject *object : created)
        QCOMPARE(StyleShape::cast(object)->fill().texture().uid(), resource.uid());
}

void tst_CanvasDrops::refusedDrops_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<bool>("entered");
    // entered says whether the drag enter is accepted. The broken image file is the case where it
    // differs from the drop: the enter lets it in, and only the drop turns it down.
    QTest::newRow("text") << QStringLiteral("text") << false;
    QTest::newRow("text file") << QStringLiteral("text file") << false;
    QTest::newRow("broken image file") << QStringLiteral("broken image file") << true;
    // Synthetic drags have no source: such a drag comes from elsewhere.
    QTest::newRow("component without source") << QStringLiteral("component") << false;
}

// Data that gives no image, and a component from another program, change
// nothing and stay unaccepted.
void tst_CanvasDrops::refusedDrops()
{
    QFETCH(QString, payload);
    QFETCH(bool, entered);
    Canvas canvas;
    QVERIFY(m_dir.isValid());
    std::unique_ptr<QMimeData> data;
    if (payload == QLatin1String("component")) {
        // Index 0 names an existing component, so the payload itself is valid and the missing
        // source is what has to cause the refusal.
        data.reset(componentData(0));
        data->setText(QStringLiteral("Badge"));
    } else {
        data = std::make_unique<QMimeData>();
        if (payload == QLatin1String("text")) {
            data->setText(QStringLiteral("hello"));
        } else {
            const bool broken = payload == QLatin1String("broken image file");
            const QString path = m_dir.filePath(broken ? QStringLiteral("broken.png") : QStringLiteral("notes.txt"));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // A PNG signature with nothing decodable after it.
            file.write(broken ? QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, 'x') : QByteArray("notes\n"));
            // Closed before the drop, so that the bytes are on disk when the canvas reads the
            // file.
            file.close();
            data->setUrls({QUrl::fromLocalFile(path)});
        }
    }
    const int index = canvas.historyIndex();
    const int objects = canvas.objectCount();
    const int resources = canvas.resourceCount();

    const QPair<bool, bool> accepted = canvas.dragAndDrop(data.get(), canvas.boardToViewport(QPointF(250, 150)));
    QCOMPARE(accepted.first, entered);
    QVERIFY(!accepted.second);
    QCOMPARE(canvas.historyIndex(), index);
    QCOMPARE(canvas.objectCount(), objects);
    QCOMPARE(canvas.resourceCount(), resources);
    QVERIFY(!canvas.document->isCommandOpen());
}

// The gallery's own drag data, from a source in the studio: one step that
// inserts an instance where it was dropped.
void tst_CanvasDrops::componentDrop()
{
    Canvas canvas;
    VHComponentGallery gallery;
    // Stands for the gallery's entry of component 0, the fixture's badge.
    ComponentGalleryItem item(canvas.document, 0);
    std::unique_ptr<QMimeData> data(gallery.createMimeData(&item));
    QVERIFY(data);
    const int index = canvas.historyIndex();
    const int objects = canvas.objectCount();
    const QPoint point = canvas.boardToViewport(QPointF(250, 150));

    // The editor is called directly with the gallery as source, because a drag event made by hand
    // would arrive without one.
    QVERIFY(canvas.editor->canDropData(data.get(), &gallery));
    QVERIFY(canvas.editor->dropData(data.get(), &gallery, point));

    QCOMPARE(canvas.historyIndex(), index + 1);
    QVERIFY(canvas.objectCount() > objects);
    StyleObject *instance = canvas.document->selectedObject().data();
    QVERIFY(instance);
    QCOMPARE(instance->kind(), int(StyleObjectKind::Component));
    QCOMPARE(instance->parent(), canvas.board);
    QCOMPARE(canvas.lastStepText(), QStringLiteral("Insert Component '%1'").arg(instance->name()));
    const QPointF at = canvas.viewportToLocal(point, canvas.board);
    QVERIFY(QLineF(StyleShape::cast(instance)->geometry().topLeft(), at).length() < 1e-6);
    // The tool's own component index is back.
    QCOMPARE(canvas.editor->componentIndex(), -1);
    QVERIFY(!canvas.document->isCommandOpen());
}

void tst_CanvasDrops::componentPayloads_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<bool>("active");
    // Gives the same four-byte form as componentData, but as a bare array that a row can cut
    // short.
    const auto bytes = [](qint32 value) {
        return QByteArray(reinterpret_cast<const char *>(&value), sizeof(value));
    };
    QTest::newRow("empty") << QByteArray() << true;
    // The first three bytes of a valid index: the size alone must rule it out.
    QTest::newRow("three bytes") << bytes(0).left(3) << true;
    QTest::newRow("index -1") << bytes(-1) << true;
    // With one component in the document 0 is the only valid index, so 1 is the nearest one past
    // the end.
    QTest::newRow("index past the last") << bytes(1) << true;
    QTest::newRow("huge index") << bytes(0x7fffffff) << true;
    // The payload is valid here, so the refusal can only come from the inactive window.
    QTest::newRow("not the current window") << bytes(0) << false;
}

// A payload that names no component, or a window that is not the current one,
// is refused even from a studio source.
void tst_CanvasDrops::componentPayloads()
{
    QFETCH(QByteArray, payload);
    QFETCH(bool, active);
    Canvas canvas;
    // The row with index 1 relies on this count; with a second component that index would be
    // valid.
    QCOMPARE(canvas.document->componentRepository()->componentCount(), 1);
    if (!active)
        canvas.panel->deactivate();
    QMimeData data;
    data.setData(QString::fromLatin1(VHComponentIndexMimeType), payload);
    QObject source;
    const int index = canvas.historyIndex();
    const int objects = canvas.objectCount();

    QVERIFY(!canvas.editor->canDropData(&data, &source));
    // Called although canDropData has just said no: dropData must make the same checks itself and
    // not rely on the caller having asked.
    QVERIFY(!canvas.editor->dropData(&data, &source, canvas.boardToViewport(QPointF(250, 150))));
    QCOMPARE(canvas.historyIndex(), index);
    QCOMPARE(canvas.objectCount(), objects);
    QVERIFY(!canvas.document->isCommandOpen());
}

void tst_CanvasDrops::hoverFollowsDrag()
{
    Canvas canvas;
    QMimeData data;
    data.setImageData(testImage());
    // The point (150, 100) is inside the box. The later one, (350, 250), is outside it but still
    // on the 400 x 300 board, so the hover must pass to the board, and leaving must clear it.
    const QPoint overBox = canvas.boardToViewport(QPointF(150, 100));
    QDragEnterEvent enter(overBox, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas.viewport(), &enter);
    QDragMoveEvent move(overBox, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas.viewport(), &move);
    QCOMPARE(canvas.editor->hoverObject().data(), canvas.box);

    QDragMoveEvent onBoard(canvas.boardToViewport(QPointF(350, 250)), Qt::CopyAction, &data, Qt::LeftButton,
                           Qt::NoModifier);
    QApplication::sendEvent(canvas.viewport(), &onBoard);
    QCOMPARE(canvas.editor->hoverObject().data(), canvas.board);

    QDragLeaveEvent leave;
    QApplication::sendEvent(canvas.viewport(), &leave);
    QVERIFY(!canvas.editor->hoverObject());
}

void tst_CanvasDrops::contextMenu_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<bool>("shown");
    QTest::newRow("mouse") << int(QContextMenuEvent::Mouse) << false << true;
    QTest::newRow("keyboard") << int(QContextMenuEvent::Keyboard) << false << true;
    QTest::newRow("keyboard with ctrl") << int(QContextMenuEvent::Keyboard) << true << true;
    // Ctrl with the right button shows the pick menu on the press instead.
    QTest::newRow("mouse with ctrl") << int(QContextMenuEvent::Mouse) << true << false;
}

// The menu holds the panel's object actions in order, separators for gaps.
void tst_CanvasDrops::contextMenu()
{
    QFETCH(int, reason);
    QFETCH(bool, ctrl);
    QFETCH(bool, shown);
    Canvas canvas;
    canvas.document->select(StyleObjectRef(canvas.box));
    const QList<QAction *> expected = canvas.panel->objectActions();
    // A null entry in the list stands for a separator. At least one is required, or the separator
    // check at the end would never run.
    QVERIFY(expected.contains(nullptr));

    // Read while the menu is open: its separators go with it.
    QList<QAction *> seen;
    QList<bool> separators;
    bool opened = false;
    QTimer closer;
    closer.setSingleShot(true);
    // An open menu keeps sendEvent from returning, so this has to run from the menu's own event
    // loop: it notes what the menu holds and then closes it, which lets the test go on.
    connect(&closer, &QTimer::timeout, this, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        opened = true;
        seen = menu->actions();
        for (const QAction *action : std::as_const(seen))
            separators.append(action->isSeparator());
        menu->close();
    });
    closer.start(0);
    const QPoint point = canvas.boardToViewport(QPointF(150, 100));
    QContextMenuEvent event(QContextMenuEvent::Reason(reason), point, canvas.viewport()->mapToGlobal(point),
                            ctrl ? Qt::ControlModifier : Qt::NoModifier);
    // Cleared so that acceptance shows the canvas took the event. It must do so even for Ctrl with
    // the mouse, where no menu opens.
    event.ignore();
    QApplication::sendEvent(canvas.viewport(), &event);
    // When no menu opened, the timer may not have fired yet and must not do so later.
    closer.stop();

    QVERIFY(event.isAccepted());
    QCOMPARE(opened, shown);
    if (!shown)
        return;
    // Equal sizes make the comparison by index below valid. Real actions must be the panel's own
    // objects, not copies; separators are judged by the flags noted while the menu was open.
    QCOMPARE(seen.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        if (expected.at(i))
            QCOMPARE(seen.at(i), expected.at(i));
        else
            QVERIFY(separators.at(i));
    }
}

void tst_CanvasDrops::dropsAfterEmptyClick_data()
{
    QTest::addColumn<bool>("clearSelection");
    QTest::newRow("click on empty canvas") << false;
    QTest::newRow("selection cleared") << true;
}

// After a click on empty canvas in panorama mode, or a cleared selection, the
// canvas holds an editor with nothing it may edit; image and component drops
// still create.
void tst_CanvasDrops::dropsAfterEmptyClick()
{
    QFETCH(bool, clearSelection);
    Canvas canvas;
    // The click case depends on panorama mode, so the mode is checked before anything else.
    QVERIFY(canvas.panel->isPanorama());
    // Brings the canvas into the state under test. The click at (-300, 500) lands left of and
    // below the 400 x 300 board. An in-place editor must remain in both cases, but its object is
    // required to be null only when the selection was cleared.
    const auto leaveNothingEditable = [&] {
        if (clearSelection)
            canvas.document->select(StyleObjectRef());
        else
            QTest::mouseClick(canvas.viewport(), Qt::LeftButton, Qt::NoModifier,
                              canvas.boardToViewport(QPointF(-300, 500)));
        VHDocumentInplaceEdit *edit = canvas.editor->inplaceEdit();
        QVERIFY(edit);
        QVERIFY(!canvas.editor->canEditObject(edit->object()));
        if (clearSelection)
            QVERIFY(!edit->object());
    };

    // Starts from a selected object, so that there is an editable one to lose.
    canvas.document->select(StyleObjectRef(canvas.box));
    leaveNothingEditable();
    QMimeData image;
    image.setImageData(testImage());
    int index = canvas.historyIndex();
    QVERIFY(canvas.dragAndDrop(&image, canvas.boardToViewport(QPointF(250, 150))).second);
    QCOMPARE(canvas.historyIndex(), index + 1);
    QCOMPARE(canvas.document->selectedObject().data()->kind(), int(StyleObjectKind::Rect));

    // Needed again because the image drop has just selected its new rectangle.
    leaveNothingEditable();
    std::unique_ptr<QMimeData> component(componentData(0));
    // Any object will do as the source; the component drop needs one that is not null.
    QObject source;
    index = canvas.historyIndex();
    QVERIFY(canvas.editor->dropData(component.get(), &source, canvas.boardToViewport(QPointF(20, 200))));
    QCOMPARE(canvas.historyIndex(), index + 1);
    QCOMPARE(canvas.document->selectedObject().data()->kind(), int(StyleObjectKind::Component));
}

QTEST_MAIN(tst_CanvasDrops)
#include "tst_canvasdrops.moc"
