// The five inspector pages of a document window over a small design (two
// artboards of shapes, a published component with two states, theme colours
// and fonts, one image), each page in front, under each of the four themes.

#include "Gallery.h"
#include "StudioGallery.h"

#include "design/document/IStyleComponentRepository.h"
#include "design/document/IStyleDocument.h"
#include "design/document/IStyleDocumentTheme.h"
#include "design/model/StyleObject.h"
#include "design/model/StyleShapeFill.h"
#include "design/model/StyleShapeFont.h"
#include "design/model/StyleThemeResource.h"
#include "studio/MainWindow.h"
#include "kavrin/grid/views/GridTreeView.h"
#include "studio/VHArtboardInspector.h"
#include "studio/VHComponentsInspector.h"
#include "studio/VHDocumentPanel.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QToolBox>
#include <QUuid>

#include <iterator>
#include <utility>

namespace {

// Builds the same small design in a new document window for each studio theme and saves pictures
// of the toolbox pages beside it. The design is written first, as one command, because the
// artboard choice, the expanded component tree and the selection that follow all refer to objects
// it adds. The loop then brings one page at a time to the front and cuts it out of a shot of the
// whole window. If the panel or its toolbox is missing, the area is marked as failed and the
// remaining themes are not drawn.
const QString Area = QStringLiteral("studio");

void fillDocument(IStyleDocument *document)
{
    // Everything down to endCommand belongs to one command. The two calls must stay paired, so an
    // early return added in between would leave the command open.
    document->beginCommand(0, QString());
    // The index comes from addArtboard and is not assumed to be 0, since the document may already
    // hold artboards.
    const int phone = document->addArtboard(QStringLiteral("Phone"), QSize(393, 852));
    StyleObject *board = document->artboardAt(phone).data();
    VhGallery::addShape(document, board, StyleObjectKind::Rect, QStringLiteral("Header"), QRectF(0, 0, 393, 96),
                        QColor(0x2f, 0x6f, 0xd6));
    // The next two shapes take this group as parent instead of the artboard, which gives the
    // design a nested level. Avatar (40 to 88 across, 150 to 198 down) lies inside Card back (24
    // to 369, 130 to 350).
    StyleObject *group = document->createObject(QUuid::createUuid(), QUuid(), StyleObjectKind::Group,
                                                StyleObjectRef(board), -1, QStringLiteral("Card"));
    VhGallery::addShape(document, group, StyleObjectKind::Rect, QStringLiteral("Card back"),
                        QRectF(24, 130, 345, 220), QColor(0xe0, 0x6c, 0x3a));
    VhGallery::addShape(document, group, StyleObjectKind::Ellipse, QStringLiteral("Avatar"),
                        QRectF(40, 150, 48, 48), QColor(0x3a, 0xa0, 0x6c));
    StyleObject *button = VhGallery::addShape(document, board, StyleObjectKind::Rect, QStringLiteral("Button"),
                                              QRectF(24, 400, 160, 44), QColor(0x6c, 0x3a, 0xe0));
    const int tablet = document->addArtboard(QStringLiteral("Tablet"), QSize(820, 600));
    VhGallery::addShape(document, document->artboardAt(tablet).data(), StyleObjectKind::Rect,
                        QStringLiteral("Banner"), QRectF(40, 40, 740, 160), QColor(0x3a, 0xa0, 0x6c));

    IStyleComponentRepository *repository = document->componentRepository();
    // The name and the state go to the reference returned here, not to the button the component
    // was made from.
    const StyleObjectRef component = repository->createComponent(StyleObjectRef(button));
    document->setName(component, QStringLiteral("Primary button"));
    repository->addState(component);
    // Publishing works by index, so the reference is first turned into its position in the
    // repository.
    repository->setPublished(repository->componentIndexOf(component), true);

    IStyleDocumentTheme *theme = document->documentTheme();
    const std::pair<const char *, QColor> colors[] = {{"Accent", QColor(0x2f, 0x6f, 0xd6)},
                                                      {"Warning", QColor(0xe0, 0x6c, 0x3a)},
                                                      {"Success", QColor(0x3a, 0xa0, 0x6c)}};
    // The three colours repeat fills used above, Accent that of Header for instance, but the
    // shapes got plain values and no link is made here.
    for (const auto &[name, color] : colors) {
        StyleShapeFill fill;
        fill.setColor(color);
        theme->addColor(QString::fromLatin1(name), QUuid::createUuid(), fill, -1);
    }
    theme->addFont(QStringLiteral("Title"), QUuid::createUuid(), StyleShapeFont(QFont(QStringLiteral("Sans"), 20)),
                   -1);
    theme->addFont(QStringLiteral("Body"), QUuid::createUuid(), StyleShapeFont(QFont(QStringLiteral("Serif"), 11)),
                   -1);
    QImage image(64, 48, QImage::Format_ARGB32);
    image.fill(QColor(0xf4, 0xd0, 0x3f));
    {
        // The inner block ends the painter before the image is handed on. The circle is centred:
        // (64 - 32) / 2 = 16 across and (48 - 32) / 2 = 8 down.
        QPainter painter(&image);
        painter.setBrush(QColor(0x2f, 0x6f, 0xd6));
        painter.drawEllipse(QRect(16, 8, 32, 32));
    }
    theme->addResource(StyleThemeResource(QUuid::createUuid(), QStringLiteral("sun.png"), image), -1);
    document->endCommand(false);
}

void paintInspectors(VhGallery::Gallery &gallery)
{
    // Declared outside the loop so that it outlives every window: each owner is destroyed at the
    // end of its pass, this scope only when the function returns.
    const VhGallery::StudioSettingsScope settings;
    // The order must follow the order of the toolbox pages, because one index picks both the page
    // and its name.
    const char *const pages[] = {"inspector-artboard", "inspector-components", "inspector-colors",
                                 "inspector-fonts", "inspector-assets"};
    for (const char *theme : VhGallery::studioThemes) {
        const QString state = QString::fromLatin1(theme);
        const auto owner = VhGallery::studioWindow(state);
        MainWindow &window = *owner;
        window.show();
        VHDocumentPanel *panel = VhGallery::newStudioDocument(window);
        if (!panel || !panel->toolBox()) {
            gallery.fail();
            return;
        }
        fillDocument(panel->document());
        panel->setCurrentArtboard(1);
        // The component came after the page was made: open it as a loaded file shows it.
        panel->componentsInspector()->view()->expandToLevel(2);
        // Index 1 counts all artboards of the document, and childAt(1) needs a second child there.
        // Of the artboards added above, Phone gets several children and Tablet only Banner.
        panel->document()->select(StyleObjectRef(panel->document()->artboardAt(1).data()->childAt(1).data()));
        QToolBox *box = panel->toolBox();
        // The shorter of the two lists ends the loop, so a toolbox page without a name here gets
        // no picture.
        for (int i = 0; i < box->count() && i < int(std::size(pages)); ++i) {
            box->setCurrentIndex(i);
            // Lets the layout and paint events of the page change run before the box is measured
            // and the window is shot.
            QCoreApplication::processEvents();
            // The page beside a sliver of the canvas, cut from the window.
            const QRect area(box->mapTo(&window, QPoint(0, 0)), box->size() + QSize(40, 0));
            gallery.save(Area, QString::fromLatin1(pages[i]), state, VhGallery::shot(&window).copy(area));
        }
    }
}

} // namespace

VH_GALLERY_AREA(954, "studio", paintInspectors);
