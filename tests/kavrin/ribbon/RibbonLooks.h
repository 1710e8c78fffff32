#pragma once

// The looks the ribbon tests run under: the studio style in each of its
// themes, the office style and the family style over Fusion.

#include "kavrin/styles/AdobePhotoshopStyle.h"
#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/OfficeStyle.h"

#include <QStyleFactory>
#include <QList>
#include <QTest>

#include <utility>

namespace RibbonLooks {

// 0 to 3 the studio themes, -1 the office style, -2 the family style.
inline QStyle *makeStyle(int look)
{
    if (look >= 0) {
        auto *style = new Kavrin::AdobePhotoshopStyle;
        style->setTheme(Kavrin::AdobePhotoshopStyle::Theme(look));
        return style;
    }
    if (look == -1)
        return new Kavrin::OfficeStyle;
    return new Kavrin::CommonStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

// Each look's row name and number.
inline QList<std::pair<const char *, int>> looks()
{
    return {{"LightGray", 0}, {"Gray", 1}, {"DarkGray", 2}, {"Black", 3}, {"Office", -1}, {"Common", -2}};
}

// A data column "look" with a row for each.
inline void addLooks()
{
    QTest::addColumn<int>("look");
    for (const auto &[name, look] : looks())
        QTest::addRow("%s", name) << look;
}

} // namespace RibbonLooks
