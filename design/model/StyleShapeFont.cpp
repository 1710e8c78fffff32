#include "design/model/StyleShapeFont.h"

#include "design/model/IStyleObjectTree.h"
#include "design/model/StyleObjectTheme.h"

#include <algorithm>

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
    // Nearest multiple of 100 in the CSS range, so a weight survives a round
    // trip through a QFont unchanged.
    m_weight = std::clamp((font.weight() + 50) / 100 * 100, 100, 900);
    m_size = font.pixelSize() != -1 ? double(font.pixelSize()) : font.pointSizeF() / 72.0 * 96.0;
}

QFont StyleShapeFont::toFont() const
{
    QFont font;
    if (!m_family.isEmpty())
        font.setFamily(m_family);
    font.setStyleHint(QFont::System, QFont::PreferDevice);

    switch (m_weight) {
    case 100: case 200: case 300: case 500: case 600: case 700: case 800: case 900:
        font.setWeight(QFont::Weight(m_weight));
        break;
    default:
        font.setWeight(QFont::Normal);
        break;
    }

    font.setCapitalization(m_capitalization >= Uppercase && m_capitalization <= Capitalize
                               ? QFont::Capitalization(m_capitalization)
                               : QFont::MixedCase);
    font.setStyle(m_style == Italic ? QFont::StyleItalic : QFont::StyleNormal);
    font.setUnderline(m_underline);
    font.setStrikeOut(m_strikeThrough);

    const int pixels = m_size != 0.0 ? int(m_size) : int(QFont().pointSizeF() / 72.0 * 96.0);
    // A size below one pixel would be rejected by QFont; it keeps its default.
    if (pixels > 0)
        font.setPixelSize(pixels);
    return font;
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
