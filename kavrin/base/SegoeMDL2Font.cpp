#include "SegoeMDL2Font.h"

#include "IconFontHelpers.h"
#include "IconFontTables.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QRegion>

namespace Kavrin {

namespace {

const QString segoeFamily = QStringLiteral("Segoe MDL2 Assets");
const QString replacementFamily = QStringLiteral("micon_nb");

bool fontsChecked = false;
bool segoeInstalled = false;

void ensureFonts()
{
    if (fontsChecked)
        return;
    fontsChecked = true;
    const QStringList families = QFontDatabase::families();
    if (families.contains(segoeFamily))
        segoeInstalled = true;
    else if (!families.contains(replacementFamily))
        QFontDatabase::addApplicationFont(QStringLiteral(":/res/Fonts/micon.ttf"));
}

QString iconFamily()
{
    ensureFonts();
    return segoeInstalled ? segoeFamily : replacementFamily;
}

// The square a chrome glyph's ink takes in rect: half its side, as the
// font's chrome symbols fill half their em, on whole pixels; in a small
// picture (the 9-pixel standard ones) seven pixels, so that the restore
// glyph's two windows still read.
QRect chromeInk(const QRect &rect)
{
    const int side = qMin(rect.width(), rect.height());
    const int ink = qMax(qMin(side, 7), (side + 1) / 2);
    return QRect(rect.left() + (rect.width() - ink) / 2, rect.top() + (rect.height() - ink) / 2, ink, ink);
}

// One stroke width for every chrome glyph of one size: a pixel up to an
// ink of 17 pixels, so that a title bar's glyphs never mix weights.
int chromeStroke(const QRect &ink)
{
    return qMax(1, ink.width() / 9);
}

// Two overlapping squares on whole pixels. The font's back square has
// strokes half a pixel off the grid, which blur to a faint shade at the
// small sizes of caption and menu-bar buttons.
bool paintRestoreSquares(QPainter *painter, const QRect &rect, const QColor &color)
{
    const QRect ink = chromeInk(rect);
    const int side = ink.width();
    if (side < 5)
        return false;
    const int stroke = chromeStroke(ink);
    const int offset = qMax(2, side / 5);
    const int box = side - offset;
    const QRect front(ink.left(), ink.top() + offset, box, box);
    const QRect back(ink.left() + offset, ink.top(), box, box);
    const auto outline = [stroke](const QRect &square) {
        return QRegion(square) - QRegion(square.adjusted(stroke, stroke, -stroke, -stroke));
    };
    // Only what the front square leaves uncovered of the back one.
    const QRegion region = outline(front) + (outline(back) - QRegion(front));
    for (const QRect &r : region)
        painter->fillRect(r, color);
    return true;
}

// The font's close, maximise, minimise, chevron and back glyphs have
// diagonal or half-pixel strokes that blur over two pixels at caption sizes:
// they are drawn here in square blocks of the stroke, on whole pixels.
bool paintChromeSymbol(QPainter *painter, SegoeMDL2Font::IconSymbol symbol, const QRect &rect, const QColor &color)
{
    const QRect ink = chromeInk(rect);
    const int n = ink.width();
    if (n < 5)
        return false;
    const int s = chromeStroke(ink);
    const auto block = [&](int x, int y) { painter->fillRect(QRect(x, y, s, s), color); };
    switch (symbol) {
    case SegoeMDL2Font::ChromeClose: {
        // The arms cross on one block only where the ink and the stroke
        // differ by an even count: else they met in a knot twice as wide, and
        // the cross is a pixel smaller.
        const int m = (n - s) % 2 ? n - 1 : n;
        for (int i = 0; i <= m - s; ++i) {
            block(ink.left() + i, ink.top() + i);
            block(ink.left() + m - s - i, ink.top() + i);
        }
        return true;
    }
    case SegoeMDL2Font::ChromeMaximize:
        for (const QRect &r : QRegion(ink) - QRegion(ink.adjusted(s, s, -s, -s)))
            painter->fillRect(r, color);
        return true;
    case SegoeMDL2Font::ChromeMinimize:
        painter->fillRect(QRect(ink.left(), ink.top() + (n - s) / 2, n, s), color);
        return true;
    case SegoeMDL2Font::ChevronDown: {
        // A V as wide as the ink, half as high, its arms a block a row.
        const int arm = (n - s) / 2;
        const int left = ink.left() + (n - (2 * arm + s)) / 2;
        const int top = ink.top() + (n - (arm + s)) / 2;
        for (int k = 0; k <= arm; ++k) {
            block(left + k, top + k);
            block(left + 2 * arm - k, top + k);
        }
        return true;
    }
    case SegoeMDL2Font::ChromeBack: {
        // An arrow pointing left: a shaft and a head of two arms.
        const int middle = ink.top() + (n - s) / 2;
        const int arm = qMin((n - s) / 2, n / 2);
        painter->fillRect(QRect(ink.left(), middle, n, s), color);
        for (int k = 1; k <= arm; ++k) {
            block(ink.left() + k, middle - k);
            block(ink.left() + k, middle + k);
        }
        return true;
    }
    case SegoeMDL2Font::QuestionMark: {
        // Six blocks wide and nine high, as wide as a quarter of a caption
        // button, in the rect's height where the ink is too short for them.
        static const char *const rows[] = { ".####.", "#....#", ".....#", "....#.", "...#..",
                                            "..#...", "..#...", "......", "..#..." };
        const int height = 9 * s;
        const int width = 6 * s;
        if (height > qMin(rect.width(), rect.height()))
            return false;
        const int left = ink.left() + (n - width) / 2;
        const int top = rect.top() + (rect.height() - height) / 2;
        for (int row = 0; row < 9; ++row) {
            for (int column = 0; column < 6; ++column) {
                if (rows[row][column] == '#')
                    block(left + column * s, top + row * s);
            }
        }
        return true;
    }
    default:
        return false;
    }
}

// An upright push pin on whole pixels: head, crossbar and needle. The
// font's slanted pin blurs to a smudge at the sizes of caption buttons.
// Pinned fills the head; the loose pin leaves it open.
bool paintPin(QPainter *painter, const QRect &rect, const QColor &color, bool pinned)
{
    const int side = qMin(rect.width(), rect.height());
    if (side < 7)
        return false;
    const QPoint origin(rect.left() + (rect.width() - side) / 2, rect.top() + (rect.height() - side) / 2);
    const int centre = origin.x() + side / 2;
    const int half = qMax(1, (side - 3) / 4);
    const QRect head(centre - half, origin.y() + side / 9, 2 * half + 1, side * 4 / 9 - side / 9 + 1);
    const int bar = head.bottom() + 1;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    if (pinned) {
        painter->fillRect(head, color);
    } else {
        painter->setPen(QPen(color, 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(head.adjusted(0, 0, -1, -1));
    }
    painter->fillRect(QRect(centre - half - 1, bar, 2 * half + 3, 1), color);
    painter->fillRect(QRect(centre, bar + 1, 1, origin.y() + side - bar - 1), color);
    painter->restore();
    return true;
}

// The symbols drawn on whole pixels rather than from the font.
bool paintDrawnSymbol(QPainter *painter, SegoeMDL2Font::IconSymbol symbol, const QRect &rect, const QColor &color)
{
    switch (symbol) {
    case SegoeMDL2Font::ChromeRestore:
        return paintRestoreSquares(painter, rect, color);
    case SegoeMDL2Font::Pin:
    case SegoeMDL2Font::Pinned:
        return paintPin(painter, rect, color, symbol == SegoeMDL2Font::Pinned);
    default:
        return paintChromeSymbol(painter, symbol, rect, color);
    }
}

} // namespace

class SegoeMDL2IconEngine : public QIconEngine
{
public:
    SegoeMDL2IconEngine(SegoeMDL2Font::IconSymbol symbol, const QColor &color)
        : m_symbol(symbol)
        , m_color(color)
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        const QColor color = kvr_iconEngineColor(m_color, painter->pen().color(), mode);
        const int inset = int(0.1 * rect.height());
        SegoeMDL2Font::paintSymbol(painter, m_symbol, rect.adjusted(inset, inset, -inset, -inset),
                                   color);
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = qMin(size.width(), size.height());
        return QSize(side, side);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        if (!size.isValid() || size.isEmpty())
            return QPixmap();
        QPixmap result(size);
        result.fill(Qt::transparent);
        const QPalette palette = QGuiApplication::palette();
        QPainter painter(&result);
        painter.setPen(kvr_iconEngineColor(
            m_color, palette.color(palette.currentColorGroup(), QPalette::Text),
            mode));
        paint(&painter, result.rect(), mode, state);
        return result;
    }

    QIconEngine *clone() const override { return new SegoeMDL2IconEngine(m_symbol, m_color); }

    QString iconName() override { return QIconEngine::iconName(); }

private:
    SegoeMDL2Font::IconSymbol m_symbol;
    QColor m_color;
};

SegoeMDL2Font::SegoeMDL2Font()
    : QFont(iconFamily())
{
}

SegoeMDL2Font::SegoeMDL2Font(const QFont &font)
    : SegoeMDL2Font()
{
    if (font.pointSize() > 0)
        setPointSize(font.pointSize());
    if (font.pixelSize() > 0)
        setPixelSize(font.pixelSize());
    setWeight(font.weight() <= QFont::Medium ? QFont::Normal : QFont::Bold);
}

ushort SegoeMDL2Font::code(IconSymbol symbol)
{
    ensureFonts();
    if (symbol <= NoSymbol || symbol >= IconFontTables::segoeMDL2Count)
        return 0;
    const IconFontTables::SegoeMDL2Entry &entry = IconFontTables::segoeMDL2[symbol];
    return segoeInstalled ? entry.mdl2Code : entry.replacementCode;
}

bool SegoeMDL2Font::isDrawnSymbol(IconSymbol symbol)
{
    switch (symbol) {
    case ChromeRestore:
    case ChromeClose:
    case ChromeMaximize:
    case ChromeMinimize:
    case ChevronDown:
    case ChromeBack:
    case QuestionMark:
    case Pin:
    case Pinned:
        return true;
    default:
        return false;
    }
}

QIcon SegoeMDL2Font::icon(IconSymbol symbol, const QColor &color)
{
    ensureFonts();
    return QIcon(new SegoeMDL2IconEngine(symbol, color));
}

void SegoeMDL2Font::paintSymbol(QPainter *painter, IconSymbol symbol, const QRect &rect,
                                const QColor &color)
{
    if (paintDrawnSymbol(painter, symbol, rect, color))
        return;
    SegoeMDL2Font().paint(painter, code(symbol), rect, color);
}

void SegoeMDL2Font::paint(QPainter *painter, IconSymbol symbol, const QRect &rect, const QColor &color) const
{
    // The drawn symbols keep one stroke whatever the weight: a title bar
    // whose glyphs came some bold and some regular mixed two weights.
    if (paintDrawnSymbol(painter, symbol, rect, color))
        return;
    paint(painter, code(symbol), rect, color);
}

QPixmap SegoeMDL2Font::pixmap(ushort code, const QSize &size, const QColor &color)
{
    if (code == 0)
        return QPixmap();
    return kvr_iconGlyphPixmap(SegoeMDL2Font(), QString(QChar(code)), size, color);
}

QPixmap SegoeMDL2Font::pixmap(IconSymbol symbol, const QSize &size, const QColor &color)
{
    if (isDrawnSymbol(symbol) && size.isValid() && !size.isEmpty()) {
        QPixmap result(size);
        result.fill(Qt::transparent);
        QPainter painter(&result);
        paintSymbol(&painter, symbol, result.rect(), color);
        return result;
    }
    return pixmap(code(symbol), size, color);
}

void SegoeMDL2Font::paint(QPainter *painter, ushort code, const QRect &rect,
                          const QColor &color) const
{
    kvr_paintIconGlyph(painter, *this, rect.height(), QString(QChar(code)), QRectF(rect), color);
}

QPixmap SegoeMDL2Font::pixmap(ushort code, const QColor &color) const
{
    if (code == 0)
        return QPixmap();
    const QString text{QChar(code)};
    const int side = kvr_iconGlyphSide(*this, text);
    return kvr_iconGlyphPixmap(*this, text, QSize(side, side), color);
}

QPixmap SegoeMDL2Font::pixmap(IconSymbol symbol, const QColor &color) const
{
    return pixmap(code(symbol), color);
}

} // namespace Kavrin
