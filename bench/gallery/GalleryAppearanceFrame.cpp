// The property panel's appearance frame on its own, under each studio theme:
// a rounded rectangle with a linked fill and a dashed stroke (the Pen group
// shown), and an ellipse whose stroke is off ("Proportional", no radii).

#include "Gallery.h"
#include "StudioGallery.h"

#include "design/document/IStyleDocument.h"
#include "design/document/IStyleDocumentTheme.h"
#include "design/model/IStyleRoundedShape.h"
#include "design/model/StyleObject.h"
#include "design/model/StyleShape.h"
#include "design/model/StyleShapeCorners.h"
#include "studio/AppearanceFrame.h"
#include "studio/VHDocumentPanel.h"
#include "studio/VHDocumentPropertyPanel.h"

#include <QUuid>

namespace {

using VhGallery::addShape;

const QString Area = QStringLiteral("studio");

void paintAppearanceFrame(VhGallery::Gallery &gallery)
{
    // A named object, so that it lasts until the function returns and spans the windows of all
    // themes.
    const VhGallery::StudioSettingsScope settings;
    for (const char *theme : VhGallery::studioThemes) {
        // Holds the window for one pass of the loop, so each theme starts with a window and
        // document of its own.
        const auto owner = VhGallery::studioWindow(QString::fromLatin1(theme));
        MainWindow &window = *owner;
        window.show();
        VHDocumentPanel *panel = VhGallery::newStudioDocument(window);
        // Without a document there is nothing to paint: the run is marked as failed and the
        // remaining themes are skipped.
        if (!panel) {
            gallery.fail();
            return;
        }
        IStyleDocument *document = panel->document();
        // All edits up to endCommand() belong to one command; the selections come after it has
        // ended.
        document->beginCommand(0, QString());
        const int index = document->addArtboard(QStringLiteral("Board"), QSize(400, 300));
        StyleObject *board = document->artboardAt(index).data();

        StyleObject *card = addShape(document, board, StyleObjectKind::Rect, QStringLiteral("Card"),
                                     QRectF(20, 20, 200, 120));
        StyleShape *cardShape = StyleShape::cast(card);
        StyleShapeFill fill;
        fill.setColor(QColor(0xe0, 0x6c, 0x3a));
        // The link is looked up from the fill, so the colour has to be set before.
        fill.setColorLink(document->documentTheme()->colorFor(fill));
        cardShape->setFill(fill);
        StyleShapeStroke stroke;
        stroke.setColor(QColor(0x2f, 0x6f, 0xd6));
        stroke.setWidth(2.5);
        stroke.setStyle(StyleShapeStroke::DashLine);
        stroke.setAlignType(StyleShapeStroke::Inside);
        stroke.setCap(StyleShapeStroke::RoundCap);
        cardShape->setStroke(stroke);
        // Unequal radii, two of 8 and two of 0, so the frame has differing corner values to show.
        IStyleRoundedShape::cast(card)->setCorners(StyleShapeCorners(8, 8, 0, 0));

        // Spans 260 to 324 across, clear of the card, which ends at 220, and inside the 400-wide
        // board.
        StyleObject *button = addShape(document, board, StyleObjectKind::Ellipse, QStringLiteral("Button"),
                                       QRectF(260, 40, 64, 64));
        StyleShapeFill buttonFill;
        buttonFill.setColor(QColor(0xf4, 0xf1, 0xea));
        StyleShape::cast(button)->setFill(buttonFill);
        document->endCommand(false);

        VHDocumentPropertyPanel *properties = panel->propertyPanel();
        // The frame shows the selected object, so each selection has to precede its picture; both
        // pictures are taken from the same frame.
        document->select(StyleObjectRef(card));
        gallery.save(Area, QStringLiteral("appearanceframe-rectangle"), QString::fromLatin1(theme),
                     VhGallery::panelFrameShot(properties, properties->appearanceFrame(), 6));
        document->select(StyleObjectRef(button));
        gallery.save(Area, QStringLiteral("appearanceframe-ellipse"), QString::fromLatin1(theme),
                     VhGallery::panelFrameShot(properties, properties->appearanceFrame(), 6));
    }
}

} // namespace

// Comes after the 900 of "appstyle". Asking for "studio" runs this together with any other area
// registered under that name.
VH_GALLERY_AREA(962, "studio", paintAppearanceFrame);
