#pragma once

// The looks a grid is seen in, and what a picture of one shows, measured as
// scripts/contrast.py measures it.

#include "kavrin/base/ColorHelpers.h"
#include "kavrin/styles/AdobePhotoshopStyle.h"
#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/OfficeStyle.h"

#include <QApplication>
#include <QImage>
#include <QMap>
#include <QRect>
#include <QStyleFactory>
#include <QTest>

namespace LookPixels {

// The studio style's four themes 0 to 3, the office style and the family's own
// over Fusion.
enum { OfficeLook = -2, FamilyLook = -1 };

struct NamedLook
{
    int look;
    const char *name;
};

inline const NamedLook looks[] = {{0, "light gray"}, {1, "gray"}, {2, "dark gray"}, {3, "black"},
                                  {OfficeLook, "office"}, {FamilyLook, "family"}};

// A data table of one column "look", a row for each look.
inline void addLookRows()
{
    QTest::addColumn<int>("look");
    for (const NamedLook &look : looks)
        QTest::newRow(look.name) << look.look;
}

inline void applyLook(int look)
{
    QStyle *style = nullptr;
    if (look >= 0) {
        auto *photoshop = new Kavrin::AdobePhotoshopStyle;
        photoshop->setTheme(Kavrin::AdobePhotoshopStyle::Theme(look));
        style = photoshop;
    } else if (look == OfficeLook) {
        style = new Kavrin::OfficeStyle;
    } else {
        style = new Kavrin::CommonStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }
    QApplication::setStyle(style);
    if (auto *common = qobject_cast<Kavrin::CommonStyle *>(style))
        common->setAnimationEnabled(false);
}

inline QMap<QRgb, int> colourCounts(const QImage &image, const QRect &rect)
{
    const QRect inside = rect & image.rect();
    QMap<QRgb, int> counts;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y)];
    }
    return counts;
}

// The commonest colour inside the rectangle: the ground there.
inline QColor commonestColour(const QImage &image, const QRect &rect)
{
    const QMap<QRgb, int> counts = colourCounts(image, rect);
    QRgb ground = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            ground = it.key();
        }
    }
    return QColor::fromRgba(ground);
}

// The commonest colour inside the rectangle is the ground; the result is the
// contrast of the pixel that stands out most from it, what a text or a mark
// there reaches.
inline double strongestContrast(const QImage &image, const QRect &rect)
{
    const QMap<QRgb, int> counts = colourCounts(image, rect);
    const QRgb ground = commonestColour(image, rect).rgba();
    double strongest = 1.0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        strongest = qMax(strongest, Kavrin::kvr_contrastRatio(QColor::fromRgb(it.key()), QColor::fromRgb(ground)));
    return strongest;
}

} // namespace LookPixels
