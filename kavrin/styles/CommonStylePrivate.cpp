/*
 * Sets up and refreshes the state that the style's image and palette code draws on. init() loads
 * the drawing resources and icon fonts and, where isKavrinStyle() is false, a default
 * configuration and the built-in images. updateStyle() empties the pixmap tables and reads the
 * tint of each image state from the configuration; the tables then fill again as images are asked
 * for. widgetStyleSupport() decides whether a widget gets this style's look or the base style's.
 */
#include "kavrin/styles/CommonStyle_p.h"

#include "kavrin/base/FluentIconsRegular.h"
#include "kavrin/base/PlatformHelpers.h"
#include "kavrin/base/SegoeMDL2Font.h"
#include "kavrin/styles/KavrinAnimation.h"

#include <QCoreApplication>
#include <QWidget>

namespace Kavrin {

const QColor CommonStylePrivate::m_clrCloseButton = QColor(224, 67, 67);
const QColor CommonStylePrivate::m_clrCloseButtonHighlight = QColor(199, 30, 30);

CommonStylePrivate::CommonStylePrivate()
    : QObject(nullptr)
{
}

CommonStylePrivate::~CommonStylePrivate()
{
    timer.stop();
    // Take the list first: a scroll bar animation hides its bar when deleted,
    // which must not reach back into a half-emptied list.
    const QList<KavrinAnimation *> running = std::exchange(animations, {});
    qDeleteAll(running);
}

void CommonStylePrivate::init()
{
    kvr_initializeDrawingResources();
    // Constructing the icon fonts loads them once, before the first paint.
    SegoeMDL2Font();
    FluentIconsRegular();
    q->setProperty("kvr_win32_glow", QVariant::fromValue(2u));
    // The configuration comes first and the images second: updateStyle() clears the same tables,
    // so a refresh after initStandardImages() would drop the built-in images.
    if (!isKavrinStyle()) {
        q->setStyleConfig(QStringLiteral(":/res/Base/"), QStringLiteral("Default"));
        initStandardImages();
    }
}

void CommonStylePrivate::initStandardPalette(QPalette &palette) const
{
    static const QPalette::ColorGroup groups[] = {QPalette::Active, QPalette::Disabled, QPalette::Inactive};
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        for (QPalette::ColorGroup group : groups)
            setPaletteFromGlobal(group, QPalette::ColorRole(role), palette);
    }
}

bool CommonStylePrivate::isKavrinStyle() const
{
    return false;
}

void CommonStylePrivate::setPaletteFromGlobal(QPalette::ColorGroup group, QPalette::ColorRole role,
                                              QPalette &palette) const
{
    config.setPaletteFromGlobal(group, role, palette);
}

void CommonStylePrivate::updateStyle()
{
    for (int state = 0; state < ImageStateCount; ++state) {
        // Pixmaps tinted with the old colours must go, because updateStandardPixmap() skips a name
        // that is already in the table.
        pixmaps[state].clear();
        colors[state] = config.standardColorPixmap(unsigned(state));
    }
}

bool CommonStylePrivate::widgetStyleSupport(const QWidget *widget) const
{
    // Without a widget there is nothing to exclude, so the style applies.
    if (!widget)
        return true;
    if (ignoreScrollBars && widget->inherits("QScrollBar"))
        return false;
    if (ignoreDialogs) {
        // The walk starts at the widget itself and climbs its parents, so a button deep inside a
        // dialog is refused like the dialog.
        for (const QObject *object = widget; object; object = object->parent()) {
            if (object->inherits("QDialog"))
                return false;
        }
    }
    return true;
}

bool CommonStylePrivate::isUse96Dpi()
{
    return QCoreApplication::testAttribute(Qt::AA_Use96Dpi);
}

int CommonStylePrivate::basePixelMetric(QStyle::PixelMetric metric, const QStyleOption *option,
                                        const QWidget *widget) const
{
    Q_UNUSED(option);
    if (metric == QStyle::PixelMetric(CommonStyle::PM_ToggleSwitchThumbSize))
        return config.pixelMetric(widget, QString(), QStringLiteral("ToggleSwitchThumbSize"), 0);
    return NotHandled;
}

} // namespace Kavrin
