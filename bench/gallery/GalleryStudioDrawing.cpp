// Drawing on the studio's canvas, under each of the four themes: every kind of
// object just made with its tool (its frame and handles shown), a text in edit
// mode, and two published components in the ribbon gallery and in its popup.

#include "Gallery.h"
#include "StudioGallery.h"

#include "design/document/IStyleComponentRepository.h"
#include "design/document/IStyleDocument.h"
#include "design/model/IStyleShapeAppearance.h"
#include "design/model/StyleObject.h"
#include "design/model/StyleShape.h"
#include "design/model/StyleShapeFill.h"
#include "design/model/StyleShapeStroke.h"
#include "studio/MainWindow.h"
#include "studio/SDApplicationSettings.h"
#include "studio/VHComponentGallery.h"
#include "studio/VHDocumentEditor.h"
#include "studio/VHDocumentPanel.h"

#include <QCoreApplication>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

namespace {

const QString Area = QStringLiteral("studio");

// A shape on the workspace made into a published component; the instance the
// conversion leaves in its place is removed again.
void addComponent(IStyleDocument *document, int kind, const QString &name, const QRectF &rect, const QColor &color)
{
    StyleObject *object =
        document->createObject(QUuid::createUuid(), QUuid(), kind, document->workspaceArtboard(), -1, name);
    if (!object)
        return;
    if (StyleShape *shape = StyleShape::cast(object))
        shape->setGeometry(rect, 0);
    if (IStyleShapeAppearance *appearance = IStyleShapeAppearance::cast(object)) {
        StyleShapeFill fill = appearance->fill();
        fill.setColor(color);
        appearance->setFill(fill);
        StyleShapeStroke stroke = appearance->stroke();
        stroke.setColor(color.darker(150));
        appearance->setStroke(stroke);
    }
    document->makeComponent(StyleObjectRef(object));
    const StyleObjectRef instance = document->selectedObject();
    document->select(StyleObjectRef());
    if (instance && instance.data()->kind() == StyleObjectKind::Component)
        document->remove(instance, false);
}

struct Drawing
{
    MainWindow *window;
    VHDocumentPanel *panel;
    VHDocumentEditor *canvas;
    StyleObject *board;

    QPoint toViewport(const QPointF &boardPoint) const
    {
        return canvas->mapFromViewport(objectTransformTo(board, nullptr).map(boardPoint)).toPoint();
    }
    // Press, a few move steps and release, in the board's points.
    void drag(const QPointF &from, const QPointF &to) const
    {
        QWidget *viewport = canvas->viewport();
        const QPoint start = toViewport(from);
        const QPoint end = toViewport(to);
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, start);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(viewport, start + (end - start) * step / 4);
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, end);
    }
    void click(const QPointF &at) const
    {
        QTest::mouseClick(canvas->viewport(), Qt::LeftButton, Qt::NoModifier, toViewport(at));
    }
};

void paintDrawing(VhGallery::Gallery &gallery)
{
    const VhGallery::StudioSettingsScope settings;
    for (const char *theme : VhGallery::studioThemes) {
        const QString state = QString::fromLatin1(theme);
        const auto owner = VhGallery::studioWindow(state);
        MainWindow &window = *owner;
        window.show();
        VHDocumentPanel *panel = VhGallery::newStudioDocument(window);
        if (!panel || !panel->documentEditor()) {
            gallery.fail();
            return;
        }
        IStyleDocument *document = panel->document();
        document->beginCommand(0, QString());
        const int index = document->addArtboard(QStringLiteral("Board"), QSize(660, 420));
        addComponent(document, StyleObjectKind::Rect, QStringLiteral("Button"), QRectF(-900, 0, 160, 56),
                     QColor(0x2f, 0x6f, 0xd6));
        addComponent(document, StyleObjectKind::Ellipse, QStringLiteral("Badge"), QRectF(-600, 0, 72, 72),
                     QColor(0xe0, 0x6c, 0x3a));
        document->endCommand(false);

        const Drawing drawing{&window, panel, panel->documentEditor(), document->artboardAt(index).data()};
        VHDocumentEditor *canvas = drawing.canvas;
        canvas->setScaleFactor(1.0);
        canvas->scrollToViewport(canvas->documentRectOf(drawing.board).topLeft(), QPointF(40, 40));

        auto save = [&](const QString &what) { gallery.save(Area, what, state, VhGallery::shot(&window)); };

        panel->setRectangleTool();
        drawing.drag(QPointF(30, 30), QPointF(180, 130));
        save(QStringLiteral("created-rectangle"));

        panel->setEllipseTool();
        drawing.drag(QPointF(230, 30), QPointF(380, 130));
        save(QStringLiteral("created-ellipse"));

        panel->setLineTool();
        drawing.drag(QPointF(430, 30), QPointF(600, 130));
        save(QStringLiteral("created-line"));

        panel->setPolylineTool();
        drawing.click(QPointF(50, 200));
        save(QStringLiteral("created-polyline"));

        panel->setPathTool();
        drawing.drag(QPointF(230, 200), QPointF(380, 300));
        save(QStringLiteral("created-path"));
        // A new path stays in node editing until a press outside commits it.
        drawing.click(QPointF(600, 390));

        panel->setTextTool();
        drawing.click(QPointF(430, 200));
        save(QStringLiteral("created-text"));

        // A new text is white, unseen on a white board: dark glyphs, as the
        // designer would pick, show the edit mode.
        if (StyleObject *text = document->selectedObject().data()) {
            if (IStyleShapeAppearance *appearance = IStyleShapeAppearance::cast(text)) {
                document->beginCommand(7, text->name());
                StyleShapeFill fill = appearance->fill();
                fill.setColor(QColor(0x20, 0x20, 0x20));
                appearance->setFill(fill);
                document->endCommand(false);
            }
        }
        // Return on the selected text turns on edit mode; the typed words
        // stay uncommitted, the last one selected, while the picture is taken.
        QTest::keyClick(canvas, Qt::Key_Return);
        QTest::keyClick(canvas, Qt::Key_End);
        QTest::keyClicks(canvas, QStringLiteral(" in place"));
        QTest::keyClick(canvas, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
        save(QStringLiteral("text-editing"));
        QTest::keyClick(canvas, Qt::Key_Escape);

        const int componentIndex = document->componentRepository()->componentCount() - 2;
        panel->setComponentTool(componentIndex);
        // Placed by a click at its own size.
        drawing.click(QPointF(40, 330));
        save(QStringLiteral("created-component"));

        // Right of the board, on the workspace.
        panel->setArtboardTool();
        drawing.drag(QPointF(720, 20), QPointF(900, 220));
        save(QStringLiteral("created-artboard"));

        // The gallery in the ribbon with its current item, as when the
        // component tool was taken from it.
        VHComponentGallery *ribbonGallery = nullptr;
        for (VHComponentGallery *candidate : window.findChildren<VHComponentGallery *>()) {
            if (candidate->isVisible())
                ribbonGallery = candidate;
        }
        if (!ribbonGallery || !ribbonGallery->popupMenu()) {
            gallery.fail();
            return;
        }
        ribbonGallery->setCurrentIndex(1);
        save(QStringLiteral("components-ribbon"));

        QMenu *popup = ribbonGallery->popupMenu();
        popup->popup(ribbonGallery->mapToGlobal(QPoint(0, 0)));
        QCoreApplication::processEvents();
        gallery.save(Area, QStringLiteral("components-popup"), state, VhGallery::withPopup(&window, popup));
        popup->hide();
        panel->setSelectionTool();
    }
}

} // namespace

VH_GALLERY_AREA(953, "studio", paintDrawing);
