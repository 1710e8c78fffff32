#pragma once

#include <QLatin1String>
#include <QString>
#include <QStringView>

// Names under which the design file stores enumerated values, both ways.
// A naming function returns a constant (never allocating); a value outside
// its table gives "Error - unknown value" unless the table says otherwise.
// A parsing function compares exactly, with case, and maps any other text
// (the empty one included) to the table's fallback.

QLatin1String styleUnknownValueName();

QLatin1String compoundOperationName(int value);
int compoundOperationFromName(const QString &name);
int compoundOperationFromName(QStringView name);

QLatin1String dockSideName(int value);
int dockSideFromName(const QString &name);
int dockSideFromName(QStringView name);

QLatin1String gradientTypeName(int value);
int gradientTypeFromName(const QString &name);
int gradientTypeFromName(QStringView name);

// Parsing: 1 "objectBoundingBox", 2 "space", 0 for anything else.
QLatin1String gradientUnitsName(int value);
int gradientUnitsFromName(const QString &name);
int gradientUnitsFromName(QStringView name);

QLatin1String textureScaleName(int value);
int textureScaleFromName(const QString &name);
int textureScaleFromName(QStringView name);

// 8-bit value: the low byte of value, read as a signed number, is named.
QLatin1String pathElementName(int value);
int pathElementFromName(const QString &name);
int pathElementFromName(QStringView name);

// Naming: "Centered" for 1, "Space" for anything else (never the error text).
QLatin1String distributionName(int value);
int distributionFromName(const QString &name);
int distributionFromName(QStringView name);

QLatin1String fillTypeName(int value);
int fillTypeFromName(const QString &name);
int fillTypeFromName(QStringView name);

QLatin1String strokeAlignmentName(int value);
int strokeAlignmentFromName(const QString &name);
int strokeAlignmentFromName(QStringView name);

// Parsing: square (1) is the default cap for anything but "flat" and "round".
QLatin1String capStyleName(int value);
int capStyleFromName(const QString &name);
int capStyleFromName(QStringView name);

QLatin1String joinStyleName(int value);
int joinStyleFromName(const QString &name);
int joinStyleFromName(QStringView name);

QLatin1String dashStyleName(int value);
int dashStyleFromName(const QString &name);
int dashStyleFromName(QStringView name);

// The named bits of a Qt alignment joined by "|" (empty without any); other
// bits are ignored both ways.
QString alignmentFlagsName(int value);
int alignmentFlagsFromName(const QString &name);
int alignmentFlagsFromName(QStringView name);

// 8-bit value.
QLatin1String capitalizationName(int value);
int capitalizationFromName(const QString &name);
int capitalizationFromName(QStringView name);

// Naming: "Regular" for any weight without a name (never the error text).
// Parsing also takes the old misspelling "Semiight" for 300; 400 otherwise.
QLatin1String fontWeightName(int value);
int fontWeightFromName(const QString &name);
int fontWeightFromName(QStringView name);

// 8-bit value.
QLatin1String fontStyleName(int value);
int fontStyleFromName(const QString &name);
int fontStyleFromName(QStringView name);

// 8-bit value. Parsing: area (2) for anything but the two automatic modes.
QLatin1String textFrameName(int value);
int textFrameFromName(const QString &name);
int textFrameFromName(QStringView name);
