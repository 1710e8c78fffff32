/*
 * Translates between the numbers held in design objects and the words stored for them in a file.
 * Most enumerations are a plain table in which a name's position is its number; naming indexes the
 * table after a range check, and parsing scans it. Alignment bits and font weights are not
 * consecutive, so they use tables of pairs with loops of their own. An unknown name is never
 * reported as an error: it becomes the fallback, so a caller that must notice bad text has to
 * check it beforehand. The tables are constant, and no call depends on an earlier one.
 */
#include "design/format/StyleEnumNames.h"

#include <QStringList>

#include <array>

namespace {

// Part of no table, so when this text is read back it gives the fallback: 0 for a fill type, 1 for
// a cap style.
constexpr char UnknownValue[] = "Error - unknown value";

// Not a template over the table's size: GCC's bounds warning at -O3 mixes up
// the inlined copies of tables of different sizes.
QLatin1String nameAt(const char *const *names, std::size_t count, int value)
{
    // The sign is tested first, so the cast sees no negative number. With the four fill types, 3
    // gives "texture" while 4 and -1 give the error text.
    if (value < 0 || std::size_t(value) >= count)
        return QLatin1String(UnknownValue);
    return QLatin1String(names[value]);
}

// Deduces the count from the table, so a name added at the end widens the valid range without
// another change.
template<std::size_t N>
QLatin1String nameOf(const std::array<const char *, N> &names, int value)
{
    return nameAt(names.data(), N, value);
}

// Returns the position of the first equal name, which makes it the inverse of nameOf as long as no
// table holds a name twice.
template<std::size_t N>
int valueOf(const std::array<const char *, N> &names, QStringView name, int fallback)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (name == QLatin1String(names[i]))
            return int(i);
    }
    return fallback;
}

// The low eight bits as a signed byte, as the 8-bit fields hold them.
int signedByte(int value)
{
    // Drops the higher bits, then reads bit 7 as the sign: 258 becomes 2, and 255 becomes -1,
    // which then fails the range check in nameAt.
    return int(qint8(quint8(value & 0xff)));
}

// In the tables from here to TextFrames the position is the stored value. Inserting or reordering
// names changes what existing numbers mean, so new names go at the end.
constexpr std::array<const char *, 5> CompoundOperations{"Unknown", "Add", "Subtract", "Intersect", "Exclude"};
constexpr std::array<const char *, 5> DockSides{"none", "top", "bottom", "left", "right"};
constexpr std::array<const char *, 3> GradientTypes{"linear", "radial", "angular"};
constexpr std::array<const char *, 3> GradientUnits{"unknown", "objectBoundingBox", "space"};
constexpr std::array<const char *, 3> TextureScales{"fill", "cover", "fit"};
constexpr std::array<const char *, 5> PathElements{"Move", "Line", "Curve", "CurveData", "Close"};
constexpr std::array<const char *, 4> FillTypes{"none", "solid", "gradient", "texture"};
constexpr std::array<const char *, 3> StrokeAlignments{"central", "inside", "outside"};
constexpr std::array<const char *, 3> CapStyles{"flat", "square", "round"};
constexpr std::array<const char *, 3> JoinStyles{"miter", "bevel", "round"};
// Starts with solid at 0, one less than Qt::PenStyle, where 0 is NoPen and 1 is SolidLine, so a
// plain cast between the two picks the wrong style.
constexpr std::array<const char *, 5> DashStyles{"solid", "dash", "dot", "dash-dot", "dash-dot-dot"};
constexpr std::array<const char *, 5> Capitalizations{"MixedCase", "Uppercase", "Lowercase", "SmallCaps",
                                                      "Capitalize"};
constexpr std::array<const char *, 3> FontStyles{"Normal", "Italic", "Oblique"};
constexpr std::array<const char *, 3> TextFrames{"AutoWidth", "AutoHeight", "Area"};

struct AlignmentBit
{
    int bit;
    const char *name;
};
// The bits equal those of Qt::AlignmentFlag, and the order of the entries fixes the order of names
// in the output. Qt::AlignCenter, 0x84, becomes "hcenter|vcenter".
constexpr std::array<AlignmentBit, 8> AlignmentBits{{{0x01, "left"},
                                                     {0x02, "right"},
                                                     {0x04, "hcenter"},
                                                     {0x08, "justify"},
                                                     {0x10, "absolute"},
                                                     {0x20, "top"},
                                                     {0x40, "bottom"},
                                                     {0x80, "vcenter"}}};

// Pairs are needed because weights run in hundreds and cannot serve as positions.
struct WeightName
{
    int weight;
    const char *name;
};
// "Semibold" stands for 500 and "Medium" for 600; "Havy" is the file's spelling.
constexpr std::array<WeightName, 8> WeightNames{{{200, "Light"},
                                                 {300, "Semilight"},
                                                 {400, "Regular"},
                                                 {500, "Semibold"},
                                                 {600, "Medium"},
                                                 {700, "Bold"},
                                                 {800, "Havy"},
                                                 {900, "Black"}}};

} // namespace

// Gives callers the text to compare a name with, since the constant itself is local to this
// source.
QLatin1String styleUnknownValueName()
{
    return QLatin1String(UnknownValue);
}

QLatin1String compoundOperationName(int value) { return nameOf(CompoundOperations, value); }
int compoundOperationFromName(QStringView name) { return valueOf(CompoundOperations, name, 0); }

QLatin1String dockSideName(int value) { return nameOf(DockSides, value); }
int dockSideFromName(QStringView name) { return valueOf(DockSides, name, 0); }

QLatin1String gradientTypeName(int value) { return nameOf(GradientTypes, value); }
// The table has no entry for an unknown type, so unrecognised text becomes 0 and is written back
// as "linear".
int gradientTypeFromName(QStringView name) { return valueOf(GradientTypes, name, 0); }

QLatin1String gradientUnitsName(int value) { return nameOf(GradientUnits, value); }
int gradientUnitsFromName(QStringView name)
{
    if (name == QLatin1String("objectBoundingBox"))
        return 1;
    if (name == QLatin1String("space"))
        return 2;
    // Covers "unknown" too, which needs no test of its own. The numbers are written out here, so
    // they must be kept in step with GradientUnits by hand.
    return 0;
}

QLatin1String textureScaleName(int value) { return nameOf(TextureScales, value); }
int textureScaleFromName(QStringView name) { return valueOf(TextureScales, name, 0); }

QLatin1String pathElementName(int value) { return nameOf(PathElements, signedByte(value)); }
int pathElementFromName(QStringView name) { return valueOf(PathElements, name, 0); }

QLatin1String distributionName(int value)
{
    // Not reversible for other numbers: 7 is written as "Space" and comes back as 0.
    return value == 1 ? QLatin1String("Centered") : QLatin1String("Space");
}
int distributionFromName(QStringView name)
{
    return name == QLatin1String("Centered") ? 1 : 0;
}

QLatin1String fillTypeName(int value) { return nameOf(FillTypes, value); }
int fillTypeFromName(QStringView name) { return valueOf(FillTypes, name, 0); }

QLatin1String strokeAlignmentName(int value) { return nameOf(StrokeAlignments, value); }
int strokeAlignmentFromName(QStringView name) { return valueOf(StrokeAlignments, name, 0); }

QLatin1String capStyleName(int value) { return nameOf(CapStyles, value); }
int capStyleFromName(QStringView name)
{
    if (name == QLatin1String("flat"))
        return 0;
    if (name == QLatin1String("round"))
        return 2;
    // Reached by "square" itself as well as by unrecognised text. A scan with fallback 0 would
    // turn the latter into flat caps.
    return 1;
}

QLatin1String joinStyleName(int value) { return nameOf(JoinStyles, value); }
int joinStyleFromName(QStringView name) { return valueOf(JoinStyles, name, 0); }

QLatin1String dashStyleName(int value) { return nameOf(DashStyles, value); }
int dashStyleFromName(QStringView name) { return valueOf(DashStyles, name, 0); }

QString alignmentFlagsName(int value)
{
    QString result;
    for (const AlignmentBit &entry : AlignmentBits) {
        if (!(value & entry.bit))
            continue;
        // The bar goes in only once a name is present, so none leads or trails: 0x21 gives
        // "left|top".
        if (!result.isEmpty())
            result += QLatin1Char('|');
        result += QLatin1String(entry.name);
    }
    return result;
}

int alignmentFlagsFromName(QStringView name)
{
    int flags = 0;
    QString text = name.toString().simplified();
    // simplified() has turned tabs and line breaks into single spaces, so removing spaces clears
    // all white space: " left |\n top" becomes "left|top".
    text.remove(QLatin1Char(' '));
    // Empty parts do no harm, as they equal no entry: "left||top" still gives 0x21, and empty text
    // gives 0.
    const QStringList parts = text.split(QLatin1Char('|'), Qt::KeepEmptyParts);
    for (const QString &part : parts) {
        for (const AlignmentBit &entry : AlignmentBits) {
            if (part == QLatin1String(entry.name)) {
                // Combining with OR makes order and repetition irrelevant; "left|left" is 1.
                flags |= entry.bit;
                break;
            }
        }
    }
    return flags;
}

QLatin1String capitalizationName(int value) { return nameOf(Capitalizations, signedByte(value)); }
int capitalizationFromName(QStringView name) { return valueOf(Capitalizations, name, 0); }

QLatin1String fontWeightName(int value)
{
    for (const WeightName &entry : WeightNames) {
        if (entry.weight == value)
            return QLatin1String(entry.name);
    }
    // Weights must match exactly and are not rounded: 450 is written as "Regular" and comes back
    // as 400.
    return QLatin1String("Regular");
}

int fontWeightFromName(QStringView name)
{
    for (const WeightName &entry : WeightNames) {
        if (name == QLatin1String(entry.name))
            return entry.weight;
    }
    // Kept out of WeightNames so that it is accepted but never written; a weight read this way is
    // saved as "Semilight".
    if (name == QLatin1String("Semiight"))
        return 300;
    return 400;
}

QLatin1String fontStyleName(int value) { return nameOf(FontStyles, signedByte(value)); }
int fontStyleFromName(QStringView name) { return valueOf(FontStyles, name, 0); }

QLatin1String textFrameName(int value) { return nameOf(TextFrames, signedByte(value)); }
int textFrameFromName(QStringView name)
{
    if (name == QLatin1String("AutoWidth"))
        return 0;
    if (name == QLatin1String("AutoHeight"))
        return 1;
    // "Area" itself ends up here too, so it needs no comparison.
    return 2;
}

// Text-object forms of the parsing functions.
int compoundOperationFromName(const QString &name) { return compoundOperationFromName(QStringView(name)); }
// The explicit QStringView selects the other overload in this and the neighbouring functions;
// passing name unchanged would make the function call itself without end. The view copies no text
// and is used only during the call.
int dockSideFromName(const QString &name) { return dockSideFromName(QStringView(name)); }
int gradientTypeFromName(const QString &name) { return gradientTypeFromName(QStringView(name)); }
int gradientUnitsFromName(const QString &name) { return gradientUnitsFromName(QStringView(name)); }
int textureScaleFromName(const QString &name) { return textureScaleFromName(QStringView(name)); }
int pathElementFromName(const QString &name) { return pathElementFromName(QStringView(name)); }
int distributionFromName(const QString &name) { return distributionFromName(QStringView(name)); }
int fillTypeFromName(const QString &name) { return fillTypeFromName(QStringView(name)); }
int strokeAlignmentFromName(const QString &name) { return strokeAlignmentFromName(QStringView(name)); }
// Fallbacks pass through unchanged, so a null or empty QString gives 1 here, not 0.
int capStyleFromName(const QString &name) { return capStyleFromName(QStringView(name)); }
int joinStyleFromName(const QString &name) { return joinStyleFromName(QStringView(name)); }
int dashStyleFromName(const QString &name) { return dashStyleFromName(QStringView(name)); }
int alignmentFlagsFromName(const QString &name) { return alignmentFlagsFromName(QStringView(name)); }
int capitalizationFromName(const QString &name) { return capitalizationFromName(QStringView(name)); }
// Text that converts to QString but not to QStringView, such as a QLatin1String, also arrives
// through these forms.
int fontWeightFromName(const QString &name) { return fontWeightFromName(QStringView(name)); }
int fontStyleFromName(const QString &name) { return fontStyleFromName(QStringView(name)); }
int textFrameFromName(const QString &name) { return textFrameFromName(QStringView(name)); }
