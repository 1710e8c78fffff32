/*
 * Paints widgets into picture files under a chosen application style and keeps the list of areas
 * that do so. Areas enter the list during static initialisation; runAreas() later sorts a copy,
 * resets style and pointer before each area and hands it the Gallery, which writes the files and
 * remembers failures. The application style is shared state: palettes and fonts are read from
 * QApplication at the call, so a look has to be applied before a palette is fetched or a picture
 * is taken. Waiting events are handled before a widget's pixels are read.
 */
#include "Gallery.h"

#include "kavrin/styles/AdobePhotoshopStyle.h"
#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/OfficeStyle.h"

#include <QApplication>
#include <QBackingStore>
#include <QCursor>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QStyleFactory>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace VhGallery {

namespace {

struct Area
{
    int order;
    const char *name;
    AreaFunction paint;
};

std::vector<Area> &areas()
{
    // Built on first use: registerArea() runs from static initialisers of several files, whose
    // order is undefined, so a namespace-level vector might not be constructed yet.
    static std::vector<Area> list;
    return list;
}

} // namespace

int registerArea(int order, const char *name, AreaFunction paint)
{
    areas().push_back({ order, name, paint });
    return int(areas().size());
}

void runAreas(Gallery &gallery, const QString &name)
{
    // Registration order follows the link order; the run order must not.
    std::vector<Area> list = areas();
    // The name breaks ties between equal orders: 900 "appstyle" runs before 962 "studio". Areas
    // alike in both have no fixed order, as std::sort is not stable.
    std::sort(list.begin(), list.end(), [](const Area &a, const Area &b) {
        return a.order != b.order ? a.order < b.order : qstrcmp(a.name, b.name) < 0;
    });
    for (const Area &area : list) {
        // Areas may share a name, and then all of them run. An unknown name paints nothing and
        // reports nothing; hasArea() tells beforehand.
        if (!name.isEmpty() && name != QLatin1String(area.name))
            continue;
        // Each area starts from the family style, whatever the one before left,
        // and with the pointer off every window: the offscreen cursor starts at
        // the screen's corner, where it would hover whatever a window puts there.
        applyStyle(FamilyLook);
        QCursor::setPos(-10000, -10000);
        area.paint(gallery);
    }
}

bool hasArea(const QString &name)
{
    const std::vector<Area> &list = areas();
    return std::any_of(list.begin(), list.end(), [&name](const Area &area) { return name == QLatin1String(area.name); });
}

QStyle *makeStyle(int look)
{
    // The number is cast to a theme as it stands, so callers keep to 0 to 3.
    if (look >= 0) {
        auto *style = new Kavrin::AdobePhotoshopStyle;
        style->setTheme(Kavrin::AdobePhotoshopStyle::Theme(look));
        return style;
    }
    if (look == OfficeLook)
        return new Kavrin::OfficeStyle;
    return new Kavrin::CommonStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

// Each call moves the clock on by 2^30: the first returns 1073741824, the second 2147483648, which
// already needs more than a 32-bit int.
qint64 settledClock()
{
    static qint64 now = 0;
    now += qint64(1) << 30;
    return now;
}

void applyStyle(int look)
{
    // QApplication takes ownership and deletes the style it replaces, so a pointer got from
    // QApplication::style() before this call must not be used after it.
    QApplication::setStyle(makeStyle(look));
    if (auto *style = qobject_cast<Kavrin::CommonStyle *>(QApplication::style()))
        style->setAnimationEnabled(false);
}

void forEachLook(const std::function<void(const QString &state)> &paint)
{
    static const struct
    {
        int look;
        const char *state;
    } looks[] = {{0, "theme0"}, {1, "theme1"}, {2, "theme2"}, {3, "theme3"}, {OfficeLook, "office"},
                 {FamilyLook, "family"}};
    for (const auto &look : looks) {
        applyStyle(look.look);
        paint(QString::fromLatin1(look.state));
    }
}

QPalette panelPalette(bool dark)
{
    QPalette palette = QApplication::palette();
    if (!dark)
        return palette;
    palette.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    palette.setColor(QPalette::WindowText, QColor(0xf0, 0xf0, 0xf0));
    palette.setColor(QPalette::Button, QColor(0x3c, 0x3c, 0x3c));
    palette.setColor(QPalette::ButtonText, QColor(0xf0, 0xf0, 0xf0));
    palette.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    palette.setColor(QPalette::Text, QColor(0xf0, 0xf0, 0xf0));
    palette.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
    palette.setColor(QPalette::Midlight, QColor(0x45, 0x45, 0x45));
    palette.setColor(QPalette::Mid, QColor(0x30, 0x30, 0x30));
    palette.setColor(QPalette::Dark, QColor(0x20, 0x20, 0x20));
    palette.setColor(QPalette::Shadow, QColor(0x10, 0x10, 0x10));
    // A dark application's tooltips are dark too.
    palette.setColor(QPalette::ToolTipBase, QColor(0x3c, 0x3c, 0x3c));
    palette.setColor(QPalette::ToolTipText, QColor(0xf0, 0xf0, 0xf0));
    // setColor() without a group fills every group, so the disabled greys have to come after the
    // general colours or they would be overwritten.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    return palette;
}

QPalette applyPanelLook(const PanelLook &look)
{
    applyStyle(look.look);
    return panelPalette(look.dark);
}

// The first pass measures and the second draws, because the image needs its full size before
// painting. With labels 16 high, a row of a 40x20 picture (label 30 wide) and a 20x30 one (label
// 51 wide) puts the cells at x = 8 and 56 and gives a sheet of 115x62.
QImage sheet(const QList<QList<SheetCell>> &rows, const QPalette &palette)
{
    const QFont font = QApplication::font();
    const QFontMetrics metrics(font);
    const int gap = 8;
    const int labelHeight = metrics.height() + 2;
    // Each cell's label and picture rectangles, row by row.
    QList<std::pair<QRect, QRect>> places;
    int width = 0;
    int y = gap;
    for (const QList<SheetCell> &row : rows) {
        int x = gap;
        int rowHeight = 0;
        for (const SheetCell &cell : row) {
            // Logical size, so a 200-pixel picture of ratio 2 takes 100 pixels here and is scaled
            // down when drawn.
            const QSize size = cell.image.deviceIndependentSize().toSize();
            const int labelWidth = metrics.horizontalAdvance(cell.label) + 1;
            places.append({QRect(x, y, labelWidth, labelHeight), QRect(QPoint(x, y + labelHeight), size)});
            x += qMax(size.width(), labelWidth) + gap;
            rowHeight = qMax(rowHeight, size.height());
        }
        width = qMax(width, x);
        y += labelHeight + rowHeight + gap;
    }
    QImage image(QSize(width, y), QImage::Format_ARGB32_Premultiplied);
    image.fill(palette.color(QPalette::Window).rgb());
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(palette.color(QPalette::WindowText));
    int index = 0;
    for (const QList<SheetCell> &row : rows) {
        for (const SheetCell &cell : row) {
            const auto &[label, picture] = places.at(index++);
            painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, cell.label);
            painter.drawImage(picture, cell.image);
        }
    }
    return image;
}

QIcon swatchIcon(const QColor &color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(color);
    painter.setPen(color.darker(150));
    // The half-pixel offset lets the one-pixel outline cover whole pixels, from 1 to 15, with a
    // transparent pixel left around it.
    painter.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
    return QIcon(pixmap);
}

namespace {

// Handles what is waiting, then what that posted in turn: a timer that came
// in the meantime (a combo box fitting itself to its items) resizes a widget
// and asks its layout to place it again, and that request would otherwise
// wait until after the picture.
void handleWaitingEvents()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
}

} // namespace

QImage shot(QWidget *window)
{
    handleWaitingEvents();
    window->repaint();
    QPaintDevice *device = window->backingStore() ? window->backingStore()->paintDevice() : nullptr;
    // Only an image-backed store can be read directly; without one the window is rendered instead,
    // which leaves out a caption drawn outside the widget.
    if (!device || device->devType() != QInternal::Image) {
        QImage image(window->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        window->render(&image);
        return image;
    }
    // A deep copy, since the store's own pixels change with the next repaint.
    return static_cast<QImage *>(device)->copy();
}

QImage withPopup(QWidget *window, QWidget *popup)
{
    const QRect windowRect(window->mapToGlobal(QPoint(0, 0)), window->size());
    const QRect popupRect(popup->mapToGlobal(QPoint(0, 0)), popup->size());
    // In global coordinates, a 200x100 window at (100, 100) and a 120x80 popup at (250, 150) unite
    // to 270x130; the window is then drawn at (0, 0) and the popup at (150, 50).
    const QRect all = windowRect.united(popupRect);
    QImage image(all.size(), QImage::Format_ARGB32_Premultiplied);
    // A popup may hang past a window kept narrow on purpose: the corners
    // beside it show the window's ground, not holes.
    image.fill(window->palette().color(QPalette::Window).rgb());
    QPainter painter(&image);
    painter.drawImage(windowRect.topLeft() - all.topLeft(), shot(window));
    painter.drawImage(popupRect.topLeft() - all.topLeft(), shot(popup));
    return image;
}

bool Gallery::grab(const QString &area, const QString &what, const QString &state, QWidget *widget)
{
    // A widget already on screen, such as a menu opened with popup(), is left where it is.
    if (!widget->isVisible())
        widget->show();
    handleWaitingEvents();
    // Device pixels: a 300x200 widget at ratio 2 gets a 600x400 image, and the ratio set next lets
    // render() go on in logical coordinates.
    QImage image(widget->size() * widget->devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(widget->devicePixelRatioF());
    image.fill(Qt::transparent);
    widget->render(&image);
    return save(area, what, state, image);
}

} // namespace VhGallery
