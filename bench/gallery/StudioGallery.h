// What the studio's gallery areas share: the four studio themes, and a main
// window whose settings stay out of the user's own.
#pragma once

#include "studio/MainWindow.h"
#include "design/document/IStyleDocument.h"
#include "design/model/IStyleShapeAppearance.h"
#include "design/model/StyleObjectRef.h"
#include "design/model/StyleShape.h"
#include "design/model/StyleShapeFill.h"
#include "design/model/StyleShapeStroke.h"
#include "kavrin/styles/CommonStyle.h"
#include "studio/SDApplicationSettings.h"
#include "studio/VHDocumentEditor.h"
#include "studio/VHDocumentPanel.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QWidget>
#include <QSettings>
#include <QTemporaryDir>
#include <QUuid>

#include <memory>

namespace VhGallery {

inline constexpr const char *studioThemes[] = {"light", "gray", "dark", "black"};

// While it lives, the studio's settings are read from and written to a
// folder of its own.
class StudioSettingsScope
{
public:
    StudioSettingsScope()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
        QCoreApplication::setOrganizationName(QStringLiteral("Calderwick"));
    }

private:
    QTemporaryDir m_dir;
};

// A main window under the theme at the gallery's size, not shown yet.
inline std::unique_ptr<MainWindow> studioWindow(const QString &theme)
{
    auto window = std::make_unique<MainWindow>();
    window->settings()->setStyle(theme);
    // The window brings its own style, with the scroll bars' fades on: a
    // picture would show wherever a fade happened to be.
    if (auto *style = qobject_cast<Kavrin::CommonStyle *>(QApplication::style()))
        style->setAnimationEnabled(false);
    window->resize(1280, 760);
    return window;
}

// A new document in the window, fitted at once: the canvas's animated fit
// would leave each picture wherever the animation happened to be.
inline VHDocumentPanel *newStudioDocument(MainWindow &window)
{
    window.newDocument();
    VHDocumentPanel *panel = window.activeDocumentPanel();
    if (panel && panel->documentEditor()) {
        panel->documentEditor()->setKineticAnimationEnabled(false);
        panel->documentEditor()->zoomToObject(StyleObjectRef(), 1.0);
    }
    return panel;
}

// A shape made in the document; with a fill colour it is painted in it and
// outlined a shade darker, strokeWidth wide when that is above 0.
inline StyleObject *addShape(IStyleDocument *document, StyleObject *parent, int kind, const QString &name,
                             const QRectF &rect, const QColor &fill = QColor(), double strokeWidth = 0)
{
    StyleObject *object = document->createObject(QUuid::createUuid(), QUuid(), kind, StyleObjectRef(parent), -1, name);
    if (!object)
        return nullptr;
    if (StyleShape *shape = StyleShape::cast(object))
        shape->setGeometry(rect, 0);
    IStyleShapeAppearance *appearance = IStyleShapeAppearance::cast(object);
    if (appearance && fill.isValid()) {
        StyleShapeFill paint = appearance->fill();
        paint.setColor(fill);
        appearance->setFill(paint);
        StyleShapeStroke stroke = appearance->stroke();
        stroke.setColor(fill.darker(160));
        if (strokeWidth > 0)
            stroke.setWidth(strokeWidth);
        appearance->setStroke(stroke);
    }
    return object;
}

// A frame of the property panel as the panel paints it, with margin pixels
// of the panel around it; the whole panel is painted, as the frame may lie
// below the scrolled view. A refresh that hides controls settles over a few
// rounds of layout requests, each posted by the one before.
inline QImage panelFrameShot(QWidget *panel, const QWidget *frame, int margin)
{
    for (int round = 0; round < 4; ++round)
        QCoreApplication::processEvents();
    const QImage image = panel->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    const QRect area =
        QRect(frame->mapTo(panel, QPoint(0, 0)), frame->size()).adjusted(-margin, -margin, margin, margin);
    const QRect pixels(area.topLeft() * ratio, area.size() * ratio);
    QImage cropped = image.copy(pixels);
    cropped.setDevicePixelRatio(ratio);
    return cropped;
}

} // namespace VhGallery
