#include "kavrin/styles/CommonStyle_p.h"

#include "kavrin/base/ScreenHelpers.h"
#include "kavrin/styles/StyleDrawHelpers.h"
#include "kavrin/styles/StyleHelper.h"

#include <QImage>
#include <QPainter>
#include <QStyleOption>

namespace Kavrin {

QBrush CommonStylePrivate::brushSubControl(const QString &className, const QString &subControl,
                                           QPalette::ColorGroup group, QPalette::ColorRole role) const
{
    return config.brushSubControl(className, subControl, group, role);
}

QColor CommonStylePrivate::colorSubControl(const QString &className, const QString &subControl,
                                           QPalette::ColorGroup group, QPalette::ColorRole role) const
{
    return config.colorSubControl(className, subControl, group, role);
}

int CommonStylePrivate::colorBrightness(const QColor &color)
{
    return (299 * color.red() + 587 * color.green() + 114 * color.blue()) / 1000;
}

QColor CommonStylePrivate::darkBackground(const QPalette &palette) const
{
    return palette.color(QPalette::Base);
}

QColor CommonStylePrivate::darkBackgroundLight(const QPalette &palette) const
{
    // Lightening or darkening by the factor 100 keeps the colour as it is.
    return palette.color(QPalette::Base);
}

QColor CommonStylePrivate::buttonHighlightColor(const QPalette &palette, bool pressed, bool sampleCorner,
                                                const QWidget *widget) const
{
    Q_UNUSED(palette);
    Q_UNUSED(widget);
    // The colour the style itself gives a hot tool button, whatever the
    // base style: paint one and sample it.
    QImage image(3, 3, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QStyleOption option;
    option.rect = QRect(0, 0, 3, 3);
    option.state = QStyle::State_Enabled | (pressed ? QStyle::State_Sunken : QStyle::State_MouseOver);
    {
        QPainter painter(&image);
        q->proxy()->drawPrimitive(QStyle::PE_PanelButtonTool, &option, &painter, nullptr);
    }
    return sampleCorner ? image.pixelColor(2, 2) : image.pixelColor(1, 1);
}

int CommonStylePrivate::dpiScaled(int value, const QWidget *widget)
{
    return kvr_DPIScaled(value, widget);
}

double CommonStylePrivate::dpiScaledF(double value, const QWidget *widget)
{
    return value * dpiScaleFactor(widget);
}

double CommonStylePrivate::dpiScaleFactor(const QWidget *widget)
{
    if (kvr_isDPIScalingActive())
        return 1.0;
    return kvr_getDPI(widget) / 96.0;
}

bool CommonStylePrivate::drawWidgetPixmap(const QString &className, const QString &imageName, const QRect &rect,
                                          QPainter *painter, const QMargins &margins,
                                          const QColor &colorKey) const
{
    const QPixmap pixmap = getCachedPixmap(className, imageName, rect.size(), margins, colorKey);
    if (pixmap.isNull())
        return false;
    painter->drawPixmap(rect, pixmap);
    return true;
}

bool CommonStylePrivate::drawWidgetPixmap(const QString &className, const QString &imageName, const QRect &rect,
                                          QPainter *painter, int index, int count, const QMargins &margins,
                                          const QColor &colorKey) const
{
    const QPixmap pixmap = getCachedPixmap(className, imageName, rect.size(), index, count, margins, colorKey);
    if (pixmap.isNull())
        return false;
    painter->drawPixmap(rect, pixmap);
    return true;
}

uint CommonStyle::darkColor(const uint &rgb, int factor)
{
    return StyleHelper::darkColor(rgb, factor);
}

QImage CommonStyle::addaptColors(const QImage &image, uint baseColor, uint toneColor, bool flag)
{
    return StyleHelper::addaptColors(image, baseColor, toneColor, flag);
}

QColor CommonStyle::contextColorToColor(ContextColor color)
{
    switch (color) {
    case ContextColorGreen: return QColor(113, 190, 89);
    case ContextColorBlue: return QColor(128, 181, 196);
    case ContextColorRed: return QColor(255, 160, 160);
    case ContextColorYellow: return QColor(253, 229, 27);
    case ContextColorCyan: return QColor(114, 163, 224);
    case ContextColorPurple: return QColor(214, 178, 209);
    case ContextColorOrange: return QColor(239, 189, 55);
    default: return QColor();
    }
}

} // namespace Kavrin
