// The property panel's font frame for a selected text, under each of the four
// themes: a plain text in Area mode, and a bold, italic, underlined text of a
// fractional size whose font is linked to the theme and whose width follows it.

#include "Gallery.h"
#include "StudioGallery.h"

#include "design/document/IStyleDocument.h"
#include "design/document/IStyleDocumentTheme.h"
#include "design/model/StyleObject.h"
#include "design/model/StyleShape.h"
#include "design/model/StyleShapeFont.h"
#include "design/model/StyleText.h"
#include "design/model/StyleTextFrame.h"
#include "studio/MainWindow.h"
#include "studio/TextFrame.h"
#include "studio/VHDocumentPanel.h"
#include "studio/VHDocumentPropertyPanel.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QUuid>

namespace {

// Shows how the property panel's font frame presents two contrasting texts, for each studio theme.
// Both texts are created in a single command on one new artboard, then selected in turn, and the
// frame is shot after each selection. Only the frame is pictured, so it does not matter that the
// two texts share the same rectangle on the canvas.
const QString Area = QStringLiteral("studio");

// Creates a text and gives it either a plain font or one with every styled property set. Returns
// null if the created object is not a text.
StyleObject *addText(IStyleDocument *document, StyleObject *parent, const QString &name, bool styled)
{
    StyleObject *object =
        document->createObject(QUuid::createUuid(), QUuid(), StyleObjectKind::Text, StyleObjectRef(parent), -1, name);
    StyleText *text = StyleText::cast(object);
    if (!text)
        return nullptr;
    text->setText(QStringLiteral("Good morning"));
    text->setGeometry(QRectF(32, 380, 240, 40));
    StyleShapeFont font;
    const QStringList families = QFontDatabase::families();
    const QString family = styled ? QStringLiteral("DejaVu Serif") : QStringLiteral("DejaVu Sans");
    // The wanted family is used only if it is installed; otherwise the first installed one stands
    // in. value(0) yields an empty name when the list is empty, where indexing would be out of
    // bounds.
    font.setFamily(families.contains(family) ? family : families.value(0));
    // The half point in 10.5 makes the frame show a size that is not a whole number.
    font.setSize(styled ? 10.5 : 15);
    if (styled) {
        font.setWeight(700);
        font.setStyle(StyleShapeFont::Italic);
        font.setUnderline(true);
        // The theme is asked with the font as built so far, so family, size, weight, style and
        // underline must be set before this line.
        font.setFontLink(document->documentTheme()->fontFor(font));
        text->setTextFrame(StyleTextFrame(StyleTextFrame::AutoWidth, -1, -1));
    }
    // Comes after the branch because the font is a local value: a change made to it later would
    // not reach the text.
    text->setFont(font);
    return object;
}

void paintTextFrame(VhGallery::Gallery &gallery)
{
    const VhGallery::StudioSettingsScope settings;
    for (const char *theme : VhGallery::studioThemes) {
        const auto owner = VhGallery::studioWindow(QString::fromLatin1(theme));
        MainWindow &window = *owner;
        window.show();
        VHDocumentPanel *panel = VhGallery::newStudioDocument(window);
        if (!panel || !panel->propertyPanel()) {
            gallery.fail();
            return;
        }
        IStyleDocument *document = panel->document();
        document->beginCommand(0, QString());
        const int index = document->addArtboard(QStringLiteral("Phone"), QSize(393, 852));
        StyleObject *artboard = document->artboardAt(index).data();
        StyleObject *plain = addText(document, artboard, QStringLiteral("Caption"), false);
        StyleObject *styled = addText(document, artboard, QStringLiteral("Title"), true);
        document->endCommand(false);

        VHDocumentPropertyPanel *properties = panel->propertyPanel();
        // Fetched once and used for both shots; the selection changes what the frame shows, not
        // which frame is pictured.
        const TextFrame *frame = properties->textFrame();
        const QString state = QString::fromLatin1(theme);
        document->select(StyleObjectRef(plain));
        // Gives the panel the chance to handle the new selection and repaint before the shot.
        QCoreApplication::processEvents();
        gallery.save(Area, QStringLiteral("textframe-plain"), state,
                     VhGallery::panelFrameShot(properties, frame, 8));
        document->select(StyleObjectRef(styled));
        QCoreApplication::processEvents();
        gallery.save(Area, QStringLiteral("textframe-linked"), state,
                     VhGallery::panelFrameShot(properties, frame, 8));
    }
}

} // namespace

VH_GALLERY_AREA(955, "studio", paintTextFrame);
