#pragma once

// The looks the ribbon tests run under: the studio style in each of its
// themes, the office style and the family style over Fusion.

#include "kavrin/styles/AdobePhotoshopStyle.h"
#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/OfficeStyle.h"

#include <QStyleFactory>
#include <QTest>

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

// A data column "look" with a row for each.
inline void addLooks()
{
    QTest::addColumn<int>("look");
    QTest::addRow("LightGray") << 0;
    QTest::addRow("Gray") << 1;
    QTest::addRow("DarkGray") << 2;
    QTest::addRow("Black") << 3;
    QTest::addRow("Office") << -1;
    QTest::addRow("Common") << -2;
}

} // namespace RibbonLooks
