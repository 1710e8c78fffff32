#pragma once

#include <QMetaType>

// Paragraph attributes of a text; -1 means the font's own value.
struct StyleTextParagraph
{
    double lineHeight = -1.0;
    int align = 132; // Qt::AlignCenter
    double afterSpacing = -1.0;

    bool operator==(const StyleTextParagraph &other) const
    {
        return lineHeight == other.lineHeight && align == other.align && afterSpacing == other.afterSpacing;
    }
    bool operator!=(const StyleTextParagraph &other) const { return !(*this == other); }
};

Q_DECLARE_METATYPE(StyleTextParagraph)
