#include "IconFontHelpers.h"

#include "kavrin/base/ColorHelpers.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPalette>

#include <cmath>

namespace Kavrin {

void kvr_ensureFluentFonts()
{
    static bool loaded = false;
    if (loaded)
        return;
    loaded = true;
    // A font of the same family installed on the system wins over ours.
    const QStringList families = QFontDatabase::families();
    for (const char *family :
         {"FluentSystemIcons-Regular", "FluentSystemIcons-Filled", "FluentSystemIcons-Resizable"}) {
        const QString name = QString::fromLatin1(family);
        if (!families.contains(name))
            QFontDatabase::addApplicationFont(QStringLiteral(":/res/Fonts/") + name + QStringLiteral(".ttf"));
    }
}

void kvr_paintIconGlyph(QPainter *painter, QFont font, int pixelSize, const QString &text,
                        const QRectF &rect, const QColor &color)
{
    if (painter == nullptr || !(rect.width() > 0) || !(rect.height() > 0) || pixelSize < 1)
        return;
    const QFont savedFont = painter->font();
    const QPen savedPen = painter->pen();
    const bool savedAntialiasing = painter->testRenderHint(QPainter::TextAntialiasing);
    // The caller's font object is a copy: a const paint leaves the font as it was.
    font.setPixelSize(pixelSize);
    painter->setFont(font);
    painter->setPen(color);
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    painter->drawText(rect, Qt::AlignCenter, text);
    painter->setFont(savedFont);
    painter->setPen(savedPen);
    painter->setRenderHint(QPainter::TextAntialiasing, savedAntialiasing);
}

QPixmap kvr_iconGlyphPixmap(const QFont &font, const QString &text, const QSize &size,
                            const QColor &color)
{
    if (!size.isValid() || size.isEmpty())
        return QPixmap();
    QPixmap result(size);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    kvr_paintIconGlyph(&painter, font, size.height(), text, QRectF(result.rect()), color);
    return result;
}

int kvr_iconGlyphSide(const QFont &font, const QString &text)
{
    const QRect bounds = QFontMetrics(font).boundingRect(text);
    return qMax(bounds.width(), bounds.height());
}

QString kvr_fluentGlyphText(const char32_t *table, int count, int symbol)
{
    if (symbol < 0 || symbol >= count)
        return QString();
    return QString::fromUcs4(&table[symbol], 1);
}

QColor kvr_iconEngineColor(const QColor &color, const QColor &fallback, QIcon::Mode mode)
{
    if (mode == QIcon::Disabled)
        return QColor(Qt::darkGray);
    if (!color.isValid())
        return fallback;
    if (mode == QIcon::Selected) {
        // Views draw selected icons on the application's highlight.
        const QPalette palette = QGuiApplication::palette();
        if (kvr_contrastRatio(color, palette.color(QPalette::Highlight)) < 3.0)
            return palette.color(QPalette::HighlightedText);
    }
    return color;
}

} // namespace Kavrin
