#pragma once

// Reading numbers of the grid-state document, shared by the views that keep
// a section of their own in it.

#include <QString>
#include <QXmlStreamAttributes>

#include <algorithm>
#include <cmath>

namespace Kavrin {

// A width from a file is the unzoomed width of one column or band: beyond
// this no screen shows it, and zoomed sums of such widths would leave int's
// range.
constexpr double kvr_maxLoadedWidth = 1e6;

// A decimal int attribute; false when absent or not a number.
inline bool kvr_intAttribute(const QXmlStreamAttributes &attributes, const QString &name, int &value)
{
    if (!attributes.hasAttribute(name))
        return false;
    bool ok = false;
    value = attributes.value(name).toInt(&ok, 10);
    return ok;
}

inline bool kvr_doubleAttribute(const QXmlStreamAttributes &attributes, const QString &name, double &value)
{
    if (!attributes.hasAttribute(name))
        return false;
    bool ok = false;
    value = attributes.value(name).toDouble(&ok);
    return ok;
}

// A width a header item can hold: absent, malformed, negative, NaN and
// infinite values are refused, huge ones bounded.
inline bool kvr_widthAttribute(const QXmlStreamAttributes &attributes, const QString &name, double &width)
{
    if (!kvr_doubleAttribute(attributes, name, width) || !std::isfinite(width) || width < 0)
        return false;
    width = std::min(width, kvr_maxLoadedWidth);
    return true;
}

} // namespace Kavrin
