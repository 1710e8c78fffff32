#include "IconFontHelpers.h"

#include "kavrin/base/ColorHelpers.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QPainter>
#include <QPalette>

#include <algorithm>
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

namespace {

// The pixels the glyph covers, relative to its origin on the baseline, as it
// is drawn at the font's pixel size; measured once per font, size and text.
QRect glyphInk(const QFont &font, const QString &text)
{
    static QMutex mutex;
    static QHash<QString, QRect> measured;
    const QString key = font.key() + QLatin1Char('|') + text;
    const QMutexLocker locker(&mutex);
    const auto found = measured.constFind(key);
    if (found != measured.constEnd())
        return *found;
    const QFontMetrics metrics(font);
    const int side = std::min(2048, 2 * std::max(metrics.height(), metrics.horizontalAdvance(text)) + 4);
    const QPoint origin(side / 4, side * 3 / 4);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(origin, text);
    }
    QRect ink;
    for (int y = 0; y < side; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < side; ++x)
            if (qAlpha(line[x]) > 64)
                ink |= QRect(x, y, 1, 1);
    }
    ink.translate(-origin);
    // Symbols times sizes are few; a program that asks for ever new ones
    // starts the table again rather than grow it without end.
    if (measured.size() >= 4096)
        measured.clear();
    measured.insert(key, ink);
    return ink;
}

} // namespace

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
    // Centred by its ink, not by its advance: the symbols' advance is wider
    // on the right, which set small glyphs a pixel or more left of centre.
    // The ink is measured as the glyph is drawn, hinting included; the origin
    // stays on whole pixels, so the strokes keep the pixel grid.
    const QRect ink = glyphInk(font, text);
    if (!ink.isEmpty()) {
        const QPointF centre = rect.center();
        const double x = std::round(centre.x() - ink.width() / 2.0 - ink.left());
        const double y = std::round(centre.y() - ink.height() / 2.0 - ink.top());
        painter->drawText(QPointF(x, y), text);
    } else {
        painter->drawText(rect, Qt::AlignCenter, text);
    }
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
