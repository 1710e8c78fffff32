#pragma once

#include <QFont>
#include <QMetaType>
#include <QString>
#include <QUuid>

#include <cstddef>

class IStyleObjectTree;
class StyleObjectTheme;

// Font of a text, independent of any installed face; may link a theme font.
class StyleShapeFont
{
public:
    enum Style : quint8 { Normal = 0, Italic = 1, Oblique = 2 };
    enum Capitalization : quint8 { MixedCase = 0, Uppercase = 1, Lowercase = 2, SmallCaps = 3, Capitalize = 4 };

    StyleShapeFont() = default;
    explicit StyleShapeFont(const QFont &font);
    StyleShapeFont(const StyleShapeFont &) = default;
    StyleShapeFont(StyleShapeFont &&) noexcept = default;
    StyleShapeFont &operator=(const StyleShapeFont &) = default;
    StyleShapeFont &operator=(StyleShapeFont &&) noexcept = default;

    // Takes family, capitalization, style, underline, strike-out, weight and
    // size; the PostScript name, the spacings and the link stay.
    void setFont(const QFont &font);
    QFont toFont() const;

    const QString &postscriptName() const { return m_postscriptName; }
    void setPostscriptName(const QString &name) { m_postscriptName = name; }
    const QString &family() const { return m_family; }
    void setFamily(const QString &family) { m_family = family; }
    // In the design files' scale (500 Semibold, 600 Medium); toFont and
    // setFont convert to and from QFont's.
    int weight() const { return m_weight; }
    void setWeight(int weight) { m_weight = weight; }
    Style style() const { return m_style; }
    void setStyle(Style style) { m_style = style; }
    double letterSpacing() const { return m_letterSpacing; }
    void setLetterSpacing(double spacing) { m_letterSpacing = spacing; }
    double charSpacing() const { return m_charSpacing; }
    void setCharSpacing(double spacing) { m_charSpacing = spacing; }
    double lineSpacing() const { return m_lineSpacing; }
    void setLineSpacing(double spacing) { m_lineSpacing = spacing; }
    double size() const { return m_size; }
    void setSize(double size) { m_size = size; }
    Capitalization capitalization() const { return m_capitalization; }
    void setCapitalization(Capitalization capitalization) { m_capitalization = capitalization; }
    bool underline() const { return m_underline; }
    void setUnderline(bool underline) { m_underline = underline; }
    bool strikeThrough() const { return m_strikeThrough; }
    void setStrikeThrough(bool strikeThrough) { m_strikeThrough = strikeThrough; }
    const QUuid &fontLink() const { return m_fontLink; }
    void setFontLink(const QUuid &link) { m_fontLink = link; }

    bool isDefault() const;
    // Whether the system lacks the family, so that the font is drawn with
    // another one; the default font's empty family is never missing.
    bool isFamilyMissing() const { return isFamilyMissing(m_family); }
    static bool isFamilyMissing(const QString &family);
    bool hasLink() const { return !m_fontLink.isNull(); }
    bool isLinkedTo(const QUuid &id) const { return m_fontLink == id; }
    // Takes the linked theme font's value (when there is a theme) and drops the link.
    void unlink(const IStyleObjectTree *tree);
    void unlink(const StyleObjectTheme *theme);
    void unlink(std::nullptr_t) { unlink(static_cast<const StyleObjectTheme *>(nullptr)); }

    bool operator==(const StyleShapeFont &other) const;
    bool operator!=(const StyleShapeFont &other) const { return !(*this == other); }

private:
    QString m_postscriptName;
    QString m_family;
    int m_weight = 400;
    Style m_style = Normal;
    double m_letterSpacing = 0.0;
    double m_charSpacing = 0.0;
    double m_lineSpacing = 0.0;
    double m_size = 15.0;
    Capitalization m_capitalization = MixedCase;
    bool m_underline : 1 = false;
    bool m_strikeThrough : 1 = false;
    QUuid m_fontLink;
};

Q_DECLARE_METATYPE(StyleShapeFont)
