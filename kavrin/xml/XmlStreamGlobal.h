#pragma once

#include <QString>
#include <QVariant>

// Text form of an attribute or character value, used wherever a stream needs
// one: doubles keep 17 significant digits so they read back unchanged, byte
// arrays become Base64, uuids lose their braces.
QString kvr_variantToString(const QVariant &value);

// QString::number(value, 'g', 17), the same characters, several times faster.
QString kvr_doubleToString(double value);

// A number as attribute text: a whole number below 1e15 as an integer, the
// common case of coordinates and sizes, anything else as kvr_doubleToString
// gives it.
QString kvr_realToString(double value);
// The same characters into the buffer, without allocating; returns the
// length, or -1 for the few values that only kvr_realToString writes.
int kvr_realToChars(double value, char16_t (&buffer)[32]);

namespace Kavrin {

// The namespace the "Kavrin" prefix of every family document is bound to.
inline constexpr char kvr_familyNamespaceUri[] = "http://kavrin.vhstudio.org/components";

} // namespace Kavrin
