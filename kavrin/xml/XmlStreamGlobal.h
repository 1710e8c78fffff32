#pragma once

#include <QString>
#include <QVariant>

// Text form of an attribute or character value, used wherever a stream needs
// one: doubles keep 17 significant digits so they read back unchanged, byte
// arrays become Base64, uuids lose their braces.
QString kvr_variantToString(const QVariant &value);

// QString::number(value, 'g', 17), the same characters, several times faster.
QString kvr_doubleToString(double value);
