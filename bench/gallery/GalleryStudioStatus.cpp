// The status strip of a document window, in the main window's status bar and
// above the canvas, and the preview window of all artboards, under each of
// the four themes.

#include "Gallery.h"
#include "StudioGallery.h"

#include "design/document/IStyleDocument.h"
#include "design/document/IStyleDocumentTheme.h"
#include "design/model/IStyleShape.h"
#include "design/model/IStyleShapeAppearance.h"
#include "design/model/StyleObject.h"
#include "design/model/StyleShape.h"
#include "design/model/StyleShapeFill.h"
#include "studio/ComboBoxEdit.h"
#include "studio/MainWindow.h"
#include "studio/SDApplicationSettings.h"
#include "studio/SDDocumentStatusBarPanel.h"
#include "studio/VHArtboardsPreview.h"
#include "studio/VHDocumentEditor.h"
#include "studio/VHDocumentPanel.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUuid>

namespace {

// Takes pictures of the status strip in both of its places and of the artboards preview, for each
// studio theme. One window and one document serve a whole pass, so the artboard chosen and the
// scale set for the first shot still hold in the second. The preview is opened through the strip's
// own button and then looked up among the application's top-level widgets, since the click hands
// back no pointer to it.
const QString Area = QStringLiteral("studio");

// Adds one filled rectangle under the parent. Geometry and fill are reached through separate
// casts, each checked, so an object that fails one of them simply keeps what it was created with.
void addRect(IStyleDocument *document, StyleObject *parent, const QString &name, const QRectF &rect,
             const QColor &color)
{
    StyleObject *object =
        document->createObject(QUuid::createUuid(), QUuid(), StyleObjectKind::Rect, StyleObjectRef(parent), -1, name);
    if (StyleShape *shape = StyleShape::cast(object))
        shape->setGeometry(rect, 0);
    if (IStyleShapeAppearance *appearance = IStyleShapeAppearance::cast(object)) {
        // The fill is changed in a local variable and reaches the object only through setFill,
        // which keeps its other properties as they were.
        StyleShapeFill fill = appearance->fill();
        fill.setColor(color);
        appearance->setFill(fill);
    }
}

// Two artboards and a second theme, so that both boxes have entries.
void fillDocument(IStyleDocument *document)
{
    // One command spans both artboards, their shapes and the extra theme; it must be closed by the
    // endCommand below.
    document->beginCommand(0, QString());
    const int phone = document->addArtboard(QStringLiteral("Phone"), QSize(393, 852));
    addRect(document, document->artboardAt(phone).data(), QStringLiteral("Header"), QRectF(0, 0, 393, 96),
            QColor(0x2f, 0x6f, 0xd6));
    addRect(document, document->artboardAt(phone).data(), QStringLiteral("Card"), QRectF(24, 130, 345, 220),
            QColor(0xe0, 0x6c, 0x3a));
    const int tablet = document->addArtboard(QStringLiteral("Tablet"), QSize(820, 600));
    addRect(document, document->artboardAt(tablet).data(), QStringLiteral("Banner"), QRectF(40, 40, 740, 160),
            QColor(0x3a, 0xa0, 0x6c));
    document->documentTheme()->insertTheme(QStringLiteral("Night"), -1);
    document->endCommand(false);
}

void paintStatus(VhGallery::Gallery &gallery)
{
    const VhGallery::StudioSettingsScope settings;
    for (const char *theme : VhGallery::studioThemes) {
        const QString state = QString::fromLatin1(theme);
        const auto owner = VhGallery::studioWindow(state);
        MainWindow &window = *owner;
        // Set in every pass and not left to a default, because the same pass switches it off again
        // for the second shot.
        window.settings()->setStatusBarVisible(true);
        window.show();
        VHDocumentPanel *panel = VhGallery::newStudioDocument(window);
        if (!panel || !panel->statusPanel()) {
            gallery.fail();
            return;
        }
        fillDocument(panel->document());
        // The strip is refreshed after the document was filled and before an entry is picked, as
        // index 1 needs at least two entries in the box.
        panel->statusPanel()->updateArtboards();
        panel->statusPanel()->artboardBox()->setCurrentIndex(1);
        // At half scale the Tablet artboard, 820 by 600, takes 410 by 300 on the canvas.
        panel->documentEditor()->setScaleFactor(0.5);
        gallery.save(Area, QStringLiteral("strip-statusbar"), state, VhGallery::shot(&window));

        // Only this setting changes between the two shots, and it is what moves the strip from the
        // status bar to above the canvas.
        window.settings()->setStatusBarVisible(false);
        gallery.save(Area, QStringLiteral("strip-above-canvas"), state, VhGallery::shot(&window));

        panel->statusPanel()->playAllButton()->click();
        // topLevelWidgets returns a list of its own, so closing a preview inside the loop does not
        // disturb the iteration. The cast passes over the main window and other widgets.
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *preview = qobject_cast<VHArtboardsPreview *>(widget);
            if (!preview)
                continue;
            preview->itemBox()->setCurrentIndex(1);
            // The change of entry is worked through first, so that sizeHint on the next line is
            // asked of an up-to-date preview.
            QCoreApplication::processEvents();
            preview->resize(preview->sizeHint());
            gallery.save(Area, QStringLiteral("preview-artboards"), state, VhGallery::shot(preview));
            preview->close();
        }
        // processEvents does not by itself carry out deleteLater requests made at this level.
        // Sending them here clears such widgets before the next pass searches the top-level list
        // again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

VH_GALLERY_AREA(951, "studio", paintStatus);
