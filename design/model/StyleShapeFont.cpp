#include "design/model/StyleShapeFont.h"

#include "design/model/IStyleObjectTree.h"
#include "design/model/StyleObjectTheme.h"

#include <QFontDatabase>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace {

struct WeightPair
{
    int stored;
    int drawn;
};

// Stored weights follow the design files' own names (200 Light, 300
// Semilight, 500 Semibold, 600 Medium), which is not the scale QFont draws
// with; each name is drawn at the weight fonts usually give it.
constexpr std::array<WeightPair, 9> Weights{{{100, 100},
                                             {200, 300},
                                             {300, 350},
                                             {400, 400},
                                             {500, 600},
                                             {600, 500},
                                             {700, 700},
                                             {800, 800},
                                             {900, 900}}};

int drawnWeight(int stored)
{
    for (const WeightPair &pair : Weights) {
        if (pair.stored == stored)
            return pair.drawn;
    }
    return 400;
}

// The stored weight drawn nearest to the given one; a tie goes to the
// heavier, so an extra-light face is kept as Light.
int storedWeight(int drawn)
{
    const WeightPair *best = &Weights.front();
    for (const WeightPair &pair : Weights) {
        const int distance = std::abs(pair.drawn - drawn);
        const int bestDistance = std::abs(best->drawn - drawn);
        if (distance < bestDistance || (distance == bestDistance && pair.drawn > best->drawn))
            best = &pair;
    }
    return best->stored;
}

} // namespace

StyleShapeFont::StyleShapeFont(const QFont &font)
{
    setFont(font);
}

void StyleShapeFont::setFont(const QFont &font)
{
    m_family = font.family();
    const int caps = int(font.capitalization());
    m_capitalization = (caps >= 1 && caps <= 4) ? Capitalization(caps) : MixedCase;
    m_style = font.style() != QFont::StyleNormal ? Italic : Normal;
    m_underline = font.underline();
    m_strikeThrough = font.strikeOut();
    // The inverse of toFont, so a stored weight survives a round trip.
    m_weight = storedWeight(font.weight());
    m_size = font.pixelSize() != -1 ? double(font.pixelSize()) : font.pointSizeF() / 72.0 * 96.0;
}

QFont StyleShapeFont::toFont() const
{
    QFont font;
    if (!m_family.isEmpty())
        font.setFamily(m_family);
    font.setStyleHint(QFont::System, QFont::PreferDevice);

    font.setWeight(QFont::Weight(drawnWeight(m_weight)));

    font.setCapitalization(m_capitalization >= Uppercase && m_capitalization <= Capitalize
                               ? QFont::Capitalization(m_capitalization)
                               : QFont::MixedCase);
    font.setStyle(m_style == Italic ? QFont::StyleItalic : QFont::StyleNormal);
    font.setUnderline(m_underline);
    font.setStrikeOut(m_strikeThrough);

    // Sizes come from files: one that is not a number reads as unset, and
    // one past what a font engine can scale to (0xffff pixels) is held there,
    // since its conversion to int would be undefined.
    constexpr double MaxPixels = 65535.0;
    const double size = std::isfinite(m_size) && m_size != 0.0 ? std::min(m_size, MaxPixels)
                                                                : QFont().pointSizeF() / 72.0 * 96.0;
    const int pixels = int(size);
    // A size below one pixel would be rejected by QFont; it keeps its default.
    if (pixels > 0)
        font.setPixelSize(pixels);
    return font;
}

bool StyleShapeFont::isFamilyMissing(const QString &family)
{
    return !family.isEmpty() && !QFontDatabase::hasFamily(family);
}

bool StyleShapeFont::isDefault() const
{
    return *this == StyleShapeFont();
}

void StyleShapeFont::unlink(const IStyleObjectTree *tree)
{
    unlink(tree ? tree->theme() : nullptr);
}

void StyleShapeFont::unlink(const StyleObjectTheme *theme)
{
    if (!m_fontLink.isNull() && theme)
        *this = theme->fontValue(m_fontLink).font();
    m_fontLink = QUuid();
}

bool StyleShapeFont::operator==(const StyleShapeFont &other) const
{
    // An empty PostScript name on either side matches any name.
    if (!m_postscriptName.isEmpty() && !other.m_postscriptName.isEmpty()
        && m_postscriptName != other.m_postscriptName)
        return false;
    return m_family == other.m_family && m_weight == other.m_weight && m_style == other.m_style
        && m_size == other.m_size && m_letterSpacing == other.m_letterSpacing
        && m_charSpacing == other.m_charSpacing && m_lineSpacing == other.m_lineSpacing
        && m_underline == other.m_underline && m_strikeThrough == other.m_strikeThrough
        && m_capitalization == other.m_capitalization && m_fontLink == other.m_fontLink;
}
