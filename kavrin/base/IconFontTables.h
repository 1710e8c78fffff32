#pragma once

#include <QtGlobal>

namespace Kavrin::IconFontTables {

// Symbol tables of the icon fonts, indexed by symbol value. They are written by
// resources/Fonts/make_icon_fonts.py from the same font files that are compiled
// in, so every entry names a glyph the font really has.

struct SegoeMDL2Entry
{
    qint32 symbol;           // equal to the entry's index
    quint16 replacementCode; // code point in the built-in "micon_nb"
    quint16 mdl2Code;        // code point in an installed "Segoe MDL2 Assets"
};

inline constexpr int segoeMDL2Count = 1266;
inline constexpr int fluentResizableCount = 5332;
inline constexpr int fluentFilledCount = 9039;
inline constexpr int fluentRegularCount = 8914;

extern const SegoeMDL2Entry segoeMDL2[segoeMDL2Count];
extern const char32_t fluentResizable[fluentResizableCount];
extern const char32_t fluentFilled[fluentFilledCount];
extern const char32_t fluentRegular[fluentRegularCount];

} // namespace Kavrin::IconFontTables
