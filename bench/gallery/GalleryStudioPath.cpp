// A path in node editing on the canvas, under each of the four themes: a
// closed outline (its shared start blue), a line bent into a cubic by one of
// its virtual control points, and a node held by the pointer (yellow).

#include "Gallery.h"
#include "StudioGallery.h"

#include "design/document/StyleDocument.h"
#include "design/model/StylePath.h"
#include "design/model/StyleShape.h"
#include "design/model/StyleShapeConstraint.h"
#include "design/model/StyleShapeFill.h"
#include "design/model/StyleShapeStroke.h"
#include "studio/SDApplicationSettings.h"
#include "studio/VHDocumentEditor.h"
#include "studio/VHDocumentPanel.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <memory>

namespace {

const QString Area = QStringLiteral("studio");

StylePath *addPath(IStyleDocument *document, StyleObject *parent)
{
    StylePath *path = StylePath::cast(document->createObject(QUuid::createUuid(), QUuid(), StyleObjectKind::Path,
                                                             StyleObjectRef(parent), -1, QStringLiteral("Leaf")));
    if (!path)
        return nullptr;
    path->setConstraint(StyleShapeConstraint());
    path->setPosition(QPointF(80, 60));
    path->setElements({
        StylePathElement(StylePathElement::Move, QPointF(0, 120)),
        StylePathElement(StylePathElement::Line, QPointF(160, 0)),
        StylePathElement(StylePathElement::Line, QPointF(320, 120)),
        StylePathElement(StylePathElement::Line, QPointF(160, 240)),
        StylePathElement(StylePathElement::Close, QPointF()),
    });
    StyleShapeFill fill;
    fill.setColor(QColor(0x9c, 0xd3, 0x8a));
    path->setFill(fill);
    StyleShapeStroke stroke;
    stroke.setColor(QColor(0x3b, 0x6e, 0x2c));
    path->setStroke(stroke);
    return path;
}

void paintPathEditing(VhGallery::Gallery &gallery)
{
    const VhGallery::StudioSettingsScope settingsScope;
    const auto &themes = VhGallery::studioThemes;
    for (int look = 0; look < 4; ++look) {
        VhGallery::applyStyle(look);
        StyleDocument *document = StyleDocument::create();
        document->addArtboard(QStringLiteral("Board"), QSize(480, 360));
        StyleObject *board = document->object(document->artboardAt(document->artboardCount() - 1));
        StylePath *path = addPath(document, board);
        SDApplicationSettings settings(nullptr);
        auto panel = std::make_unique<VHDocumentPanel>(nullptr, document, &settings);
        panel->resize(640, 480);
        panel->show();
        VHDocumentEditor *canvas = panel->documentEditor();
        if (!path || !canvas) {
            gallery.fail();
            return;
        }
        // Half size: the narrow window leaves the canvas about 256 pixels,
        // and the whole path with the node held at its right stays in view.
        canvas->setScaleFactor(0.5);
        canvas->scrollToViewport(canvas->documentRectOf(board).topLeft(), QPointF(20, 40));
        document->select(StyleObjectRef(path));
        QTest::keyClick(canvas, Qt::Key_Return);

        auto toViewport = [&](const QPointF &local) {
            return canvas->mapFromViewport(objectTransformTo(path, nullptr).map(local)).toPoint();
        };
        QWidget *viewport = canvas->viewport();
        // The first line's virtual point at 40 %, pulled out into a curve.
        const QPoint from = toViewport(QPointF(64, 72));
        const QPoint to = toViewport(QPointF(20, 20));
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(viewport, from + (to - from) * step / 4);
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to);
        gallery.save(Area, QStringLiteral("path-editing"), QString::fromLatin1(themes[look]),
                     VhGallery::shot(panel.get()));

        // The right-hand node held: it shows selected while the pointer drags it.
        const QPoint node = toViewport(QPointF(320, 120));
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, node);
        QTest::mouseMove(viewport, node + QPoint(-20, 10));
        gallery.save(Area, QStringLiteral("path-node-held"), QString::fromLatin1(themes[look]),
                     VhGallery::shot(panel.get()));
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, node + QPoint(-20, 10));
        QTest::keyClick(canvas, Qt::Key_Escape);
    }
}

} // namespace

VH_GALLERY_AREA(952, "studio", paintPathEditing);
