// The studio's main window: empty, and with a small document whose canvas is
// shown at zoom 1 and at zoom 4 with its grid, under each of the four themes.

#include "Gallery.h"
#include "StudioGallery.h"

#include "design/document/IStyleDocument.h"
#include "design/model/IStyleShape.h"
#include "design/model/IStyleShapeAppearance.h"
#include "design/model/StyleObject.h"
#include "design/model/StyleShape.h"
#include "design/model/StyleText.h"
#include "studio/MainWindow.h"
#include "studio/SDApplicationSettings.h"
#include "studio/VHDocumentEditor.h"
#include "studio/VHDocumentPanel.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QUuid>

namespace {

using VhGallery::addShape;

// Paints the studio's main window under each studio theme: first without a document, then with the
// one fillDocument builds, at two zooms. Each theme gets a window of its own, which is destroyed
// at the end of its pass, so nothing drawn under one theme carries over to the next. fillDocument
// returns the card it leaves selected, and the closer view is placed by that card.
const QString Area = QStringLiteral("studio");

// A phone artboard with a header bar, a card, a round button and a caption.
StyleObject *fillDocument(IStyleDocument *document)
{
    // The artboard and its objects are made between beginCommand and endCommand, so they form one
    // command; the selection is set after it has ended.
    document->beginCommand(0, QString());
    const int index = document->addArtboard(QStringLiteral("Phone"), QSize(393, 852));
    StyleObject *artboard = document->artboardAt(index).data();
    addShape(document, artboard, StyleObjectKind::Rect, QStringLiteral("Header"), QRectF(0, 0, 393, 96),
             QColor(0x2f, 0x6f, 0xd6));
    StyleObject *card = addShape(document, artboard, StyleObjectKind::Rect, QStringLiteral("Card"),
                                 QRectF(24, 130, 345, 220), QColor(0xf4, 0xf1, 0xea));
    addShape(document, artboard, StyleObjectKind::Ellipse, QStringLiteral("Button"), QRectF(300, 760, 64, 64),
             QColor(0xe0, 0x6c, 0x3a));
    // The caption is made directly, as it needs a text as well as a position. Each is set through
    // its own cast, and a failed creation or cast just leaves that part out.
    if (StyleObject *caption = document->createObject(QUuid::createUuid(), QUuid(), StyleObjectKind::Text,
                                                      StyleObjectRef(artboard), -1, QStringLiteral("Caption"))) {
        if (StyleText *text = StyleText::cast(caption))
            text->setText(QStringLiteral("Good morning"));
        if (StyleShape *shape = StyleShape::cast(caption))
            shape->setPosition(QPointF(32, 380));
    }
    document->endCommand(false);
    document->select(StyleObjectRef(card));
    return card;
}

void paintStudio(VhGallery::Gallery &gallery)
{
    // Lives until the function returns, so it covers the windows of all themes, including on the
    // early return.
    const VhGallery::StudioSettingsScope settings;
    for (const char *theme : VhGallery::studioThemes) {
        const auto owner = VhGallery::studioWindow(QString::fromLatin1(theme));
        MainWindow &window = *owner;
        window.show();
        gallery.save(Area, QStringLiteral("mainwindow-empty"), QString::fromLatin1(theme), VhGallery::shot(&window));

        VHDocumentPanel *panel = VhGallery::newStudioDocument(window);
        // Without a panel there is nothing to fill, and the themes still to come are not painted
        // either.
        if (!panel) {
            gallery.fail();
            return;
        }
        StyleObject *card = fillDocument(panel->document());
        VHDocumentEditor *canvas = panel->documentEditor();
        canvas->zoomToObject(StyleObjectRef(), 1.0);
        canvas->setScaleFactor(1.0);
        // Brings the document's origin to 40, 40 in the viewport, leaving a margin at the top and
        // left.
        canvas->scrollToViewport(QPointF(0, 0), QPointF(40, 40));
        gallery.save(Area, QStringLiteral("mainwindow-zoom1"), QString::fromLatin1(theme), VhGallery::shot(&window));

        // Zoom 4 passes the grid's threshold for a 1-point grid.
        canvas->setScaleFactor(4.0);
        // Scrolled again after the scale has changed, now by the card's corner. At zoom 4 the
        // card's 345 by 220 points take 1380 by 880 pixels, so its top left corner is put at 60,
        // 60 to stay in view.
        canvas->scrollToViewport(canvas->documentRectOf(card).topLeft(), QPointF(60, 60));
        gallery.save(Area, QStringLiteral("mainwindow-zoom4"), QString::fromLatin1(theme), VhGallery::shot(&window));
    }
}

} // namespace

VH_GALLERY_AREA(950, "studio", paintStudio);
