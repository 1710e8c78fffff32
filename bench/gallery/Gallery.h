// The picture writer of vh-gallery and the registry of its areas: every
// bench/gallery/*.cpp registers the areas it paints with VH_GALLERY_AREA, and
// vh-gallery runs them in (order, name) order after the built-in style area.
#pragma once

#include <QIcon>
#include <QImage>
#include <QList>
#include <QPalette>
#include <QString>

#include <cstdio>
#include <functional>

class QStyle;
class QWidget;

namespace VhGallery {

class Gallery
{
public:
    explicit Gallery(const QString &folder)
        : m_folder(folder)
    {
    }

    bool save(const QString &area, const QString &what, const QString &state, const QImage &image)
    {
        const QString file = QStringLiteral("%1/%2-%3-%4.png").arg(m_folder, area, what, state);
        if (!image.save(file)) {
            std::fprintf(stderr, "vh-gallery: cannot write %s\n", qPrintable(file));
            m_failed = true;
            return false;
        }
        ++m_count;
        return true;
    }

    // Shows the widget (a window of its own when it has no parent), lets it
    // lay out and paints it into an image; the widget stays with the caller.
    bool grab(const QString &area, const QString &what, const QString &state, QWidget *widget);

    QString folder() const { return m_folder; }
    int count() const { return m_count; }
    bool failed() const { return m_failed; }
    void fail() { m_failed = true; }

private:
    QString m_folder;
    int m_count = 0;
    bool m_failed = false;
};

// The looks the areas paint under: the studio style's four themes (0 to 3),
// the office style, and the family style over Fusion.
constexpr int OfficeLook = -1;
constexpr int FamilyLook = -2;
QStyle *makeStyle(int look);
// The gallery's animation clock: every animation and fade is over by the
// next time it reads the clock, so that a picture shows where it ends and not
// how far the run's timing took it.
qint64 settledClock();
// Sets the look on the application, animations off so that pictures are final.
void applyStyle(int look);
// Applies each look in turn, the studio themes first, and paints under it;
// state names the look in the picture's file name ("theme0" ... "family").
void forEachLook(const std::function<void(const QString &state)> &paint);

// The looks a subject painted on the gallery's own panels is shown in: the
// family style on the light and the dark panel, then the studio's four
// themes, each on its own palette. name goes into the picture's file name.
struct PanelLook
{
    const char *name;
    int look;
    bool dark;
};
inline constexpr PanelLook panelLooks[] = {{"light", FamilyLook, false}, {"dark", FamilyLook, true},
                                           {"lightgray", 0, false},     {"gray", 1, false},
                                           {"darkgray", 2, false},      {"black", 3, false}};
// A picture's state under the look: the light look keeps the plain state,
// the others add their name.
inline QString lookState(const QString &state, const PanelLook &look)
{
    if (look.look == FamilyLook && !look.dark)
        return state;
    return state + QLatin1Char('-') + QLatin1String(look.name);
}
// Sets the look's style on the application and returns the palette of its
// panel: the dark one, or the application's under that style.
QPalette applyPanelLook(const PanelLook &look);

// One picture of a sheet, with the state it shows written above it.
struct SheetCell
{
    QString label;
    QImage image;
};
// Rows of cells side by side on the palette's window colour, each under its
// label, so that one subject's states are seen at once.
QImage sheet(const QList<QList<SheetCell>> &rows, const QPalette &palette);

// A 16-pixel rounded swatch of the colour, for demo actions and items.
QIcon swatchIcon(const QColor &color);

// The application palette, or a dark one for pictures on a dark panel.
QPalette panelPalette(bool dark);

// What a window shows, its family caption included: the backing store after a
// full repaint (render() leaves a caption drawn outside the widget out).
QImage shot(QWidget *window);
// A popup is a window of its own: painted over the window it belongs to, on
// an opaque ground of the window's colour where the two leave room.
QImage withPopup(QWidget *window, QWidget *popup);

using AreaFunction = void (*)(Gallery &);

// Returns a dummy so that the macro can run at static initialisation.
int registerArea(int order, const char *name, AreaFunction paint);
// Every area, or only those named name when it is not empty.
void runAreas(Gallery &gallery, const QString &name = QString());
// True when an area of that name is registered.
bool hasArea(const QString &name);

} // namespace VhGallery

#define VH_GALLERY_AREA(order, name, function) \
    static const int vhGalleryArea_##function = VhGallery::registerArea(order, name, function)
