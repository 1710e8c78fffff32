// The property panel of a document window in its scroll host, for a
// rectangle, a text, a group, an artboard and a component, with Expert Mode
// on, under each of the four themes: at the width the window gives it, the
// component once more at the window's usual height, where the panel scrolls,
// and all at 300 pixels wide, where a user may narrow it to.

#include "Gallery.h"
#include "StudioGallery.h"

#include "design/document/IStyleDocument.h"
#include "design/model/IStyleShapeAppearance.h"
#include "design/model/StyleObject.h"
#include "design/model/StyleRect.h"
#include "design/model/StyleShape.h"
#include "design/model/StyleShapeCorners.h"
#include "design/model/StyleShapeFont.h"
#include "design/model/StyleText.h"
#include "design/model/StyleTextFrame.h"
#include "studio/MainWindow.h"
#include "studio/SDApplicationSettings.h"
#include "studio/VHDocumentPanel.h"
#include "studio/VHDocumentPropertyPanel.h"
#include "studio/VHScrollWidgetArea.h"

#include <QCoreApplication>
#include <QSplitter>
#include <QUuid>

#include <cstdio>
#include <utility>

namespace {

using VhGallery::addShape;

const QString Area = QStringLiteral("studio");
constexpr int PanelWidth = 300;

struct Objects
{
    StyleObject *rectangle = nullptr;
    StyleObject *text = nullptr;
    StyleObject *group = nullptr;
    StyleObject *artboard = nullptr;
    StyleObject *component = nullptr;
};

// A phone artboard with a rounded card, a caption, a group of two buttons and
// a badge made a component.
Objects fillDocument(IStyleDocument *document)
{
    Objects made;
    document->beginCommand(0, QString());
    const int index = document->addArtboard(QStringLiteral("Phone"), QSize(393, 852));
    made.artboard = document->artboardAt(index).data();
    made.rectangle = addShape(document, made.artboard, StyleObjectKind::Rect, QStringLiteral("Card"),
                              QRectF(24, 130, 345, 220), QColor(0xf4, 0xf1, 0xea), 2);
    if (StyleRect *rect = StyleRect::cast(made.rectangle))
        rect->setCorners(StyleShapeCorners(12, 12, 12, 12));
    made.text = document->createObject(QUuid::createUuid(), QUuid(), StyleObjectKind::Text,
                                       StyleObjectRef(made.artboard), -1, QStringLiteral("Caption"));
    if (StyleText *text = StyleText::cast(made.text)) {
        StyleShapeFont font = text->font();
        font.setFamily(QStringLiteral("DejaVu Sans"));
        font.setSize(18);
        text->setFont(font);
        text->setText(QStringLiteral("Good morning"));
        text->setTextFrame(StyleTextFrame(StyleTextFrame::AutoWidth, -1, 24));
        text->setPosition(QPointF(32, 380));
    }
    made.group = document->createObject(QUuid::createUuid(), QUuid(), StyleObjectKind::Group,
                                        StyleObjectRef(made.artboard), -1, QStringLiteral("Buttons"));
    addShape(document, made.group, StyleObjectKind::Rect, QStringLiteral("OK"), QRectF(0, 0, 96, 40),
             QColor(0x2f, 0x6f, 0xd6), 2);
    addShape(document, made.group, StyleObjectKind::Rect, QStringLiteral("Cancel"), QRectF(112, 0, 96, 40),
             QColor(0xd0, 0xd4, 0xdc), 2);
    if (StyleShape *shape = StyleShape::cast(made.group))
        shape->setPosition(QPointF(160, 780));
    StyleObject *badge = document->createObject(QUuid::createUuid(), QUuid(), StyleObjectKind::Group,
                                                StyleObjectRef(made.artboard), -1, QStringLiteral("Badge"));
    addShape(document, badge, StyleObjectKind::Ellipse, QStringLiteral("Dot"), QRectF(0, 0, 48, 48),
             QColor(0xe0, 0x6c, 0x3a), 2);
    if (StyleShape *shape = StyleShape::cast(badge))
        shape->setPosition(QPointF(24, 40));
    document->endCommand(false);

    document->beginCommand(33, QStringLiteral("Badge"));
    document->makeComponent(StyleObjectRef(badge));
    document->endCommand(false);
    StyleObject *selected = document->object(document->selectedObject());
    if (selected && selected->kind() == StyleObjectKind::Component)
        made.component = selected;
    return made;
}

// The window's picture cut to the panel's scroll host.
QImage hostShot(QWidget *window, QWidget *host)
{
    const QImage whole = VhGallery::shot(window);
    const qreal ratio = whole.devicePixelRatio();
    const QRect rect(host->mapTo(window, QPoint(0, 0)) * ratio, host->size() * ratio);
    return whole.copy(rect);
}

// The scroll host of the property panel: the splitter's pane that holds it.
VHScrollWidgetArea *propertyHost(VHDocumentPropertyPanel *properties)
{
    QWidget *widget = properties;
    while (widget && !qobject_cast<VHScrollWidgetArea *>(widget))
        widget = widget->parentWidget();
    return static_cast<VHScrollWidgetArea *>(widget);
}

// True when the host, on screen and of some width, shows the panel in it.
bool hostShowsPanel(QWidget *host, VHDocumentPropertyPanel *properties)
{
    return host->isVisible() && host->width() > 50 && properties->isVisible()
           && properties->visibleRegion().boundingRect().width() > 50;
}

void paintPropertyPanel(VhGallery::Gallery &gallery)
{
    const VhGallery::StudioSettingsScope settings;
    for (const char *theme : VhGallery::studioThemes) {
        const QString state = QString::fromLatin1(theme);
        const auto owner = VhGallery::studioWindow(state);
        MainWindow &window = *owner;
        window.settings()->setExpertMode(true);
        // Tall enough for the longest panel to show whole.
        window.resize(1280, 1240);
        window.show();
        VHDocumentPanel *panel = VhGallery::newStudioDocument(window);
        VHDocumentPropertyPanel *properties = panel ? panel->propertyPanel() : nullptr;
        VHScrollWidgetArea *host = properties ? propertyHost(properties) : nullptr;
        auto *splitter = host ? qobject_cast<QSplitter *>(host->parentWidget()) : nullptr;
        if (!splitter) {
            std::fprintf(stderr, "vh-gallery: no property panel in its pane under %s\n", theme);
            gallery.fail();
            return;
        }
        const Objects objects = fillDocument(panel->document());
        const std::pair<const char *, StyleObject *> shown[] = {
            {"rectangle", objects.rectangle}, {"text", objects.text},         {"group", objects.group},
            {"artboard", objects.artboard},   {"component", objects.component},
        };
        auto shoot = [&](const char *what, const QString &suffix) {
            const QString name = QStringLiteral("propertypanel-%1%2").arg(QLatin1String(what), suffix);
            if (!hostShowsPanel(host, properties)) {
                std::fprintf(stderr, "vh-gallery: %s under %s: the property panel is not on screen\n",
                             qPrintable(name), theme);
                gallery.fail();
                return;
            }
            gallery.save(Area, name, state, hostShot(&window, host));
        };
        auto shootAll = [&](const QString &suffix) {
            for (const auto &[what, object] : shown) {
                if (!object) {
                    std::fprintf(stderr, "vh-gallery: no %s for the property panel\n", what);
                    gallery.fail();
                    continue;
                }
                panel->document()->select(StyleObjectRef(object));
                // Frames shown or hidden settle over a few layout passes.
                for (int pass = 0; pass < 4; ++pass)
                    QCoreApplication::processEvents();
                shoot(what, suffix);
            }
        };
        shootAll(QString());
        // At the usual window height the component's panel scrolls.
        window.resize(1280, 760);
        QCoreApplication::processEvents();
        if (objects.component) {
            panel->document()->select(StyleObjectRef(objects.component));
            for (int pass = 0; pass < 4; ++pass)
                QCoreApplication::processEvents();
            shoot("component", QStringLiteral("-scrolling"));
        }
        window.resize(1280, 1240);
        QCoreApplication::processEvents();
        // The pane narrowed to PanelWidth; the canvas beside it takes the rest.
        QList<int> sizes = splitter->sizes();
        const int pane = splitter->indexOf(host);
        const int canvas = pane > 0 ? pane - 1 : pane + 1;
        if (pane < 0 || canvas >= sizes.size()) {
            gallery.fail();
            return;
        }
        sizes[canvas] += sizes.at(pane) - PanelWidth;
        sizes[pane] = PanelWidth;
        splitter->setSizes(sizes);
        QCoreApplication::processEvents();
        shootAll(QStringLiteral("-narrow"));
    }
}

} // namespace

VH_GALLERY_AREA(955, "studio", paintPropertyPanel);
