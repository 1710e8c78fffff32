#pragma once

#include "design/model/StyleCanonicalSize.h"
#include "design/model/StyleShapeConstraint.h"
#include "design/model/VHLayout.h"

#include <vector>

class VHStyleShapeLayoutItem;

// The free area of a container: places each child by its pinned sides, fixed
// extents and canonical values, sharing a change of the area's size among the
// parts that are not pinned.
class VHCentralLayout : public VHLayout
{
public:
    VHCentralLayout() = default;
    ~VHCentralLayout() override;

    QRectF arrange(const QRectF &rect, int mode) override;
    bool isEmpty() const override { return false; }
    bool isCentral() const override { return true; }
    // The items refreshed as VHLayout does, and the area's own measure or
    // canonical extent joined from them in the same pass.
    void refresh(bool canonical) override;
    void computeCanonicalSize(QSizeF &magnitude, QSizeF &size) override;
    void computeMinMax() override;
    QRectF itemRectFor(VHLayoutItem *child, const QRectF &childRect, int mode) override;
    QRectF measureGeometry(double &spacing, double &autoGap) override;

private:
    QRectF measureSelf();
    // Whether measureGeometry would join the items' geometries as they stand.
    bool measuresItems() const;
    // The bounds of the items, active standing at m_activeRect; reusable
    // false where an item's bounds depend on more than its geometry (a
    // mask's content).
    // With rects, each item's rect joined is kept there, in order.
    QRectF itemBounds(const VHLayoutItem *active, bool &reusable, std::vector<QRectF> *rects = nullptr) const;
    // Whether the rects the last reusable self measure kept are this area's,
    // taken from the items and active rect as they stand: asked just after
    // the area measured itself.
    bool keptSourcesHold() const;

    bool m_measuringSelf = false;
    // The last self measure of a hugging area and what it was taken from: a
    // placement measures the same items several times over.
    struct SelfMeasure
    {
        bool valid = false;
        quint64 generation = 0;
        quint64 stamp = 0;
        const VHLayoutItem *active = nullptr;
        QRectF activeRect;
        QRectF result;
    } m_lastSelfMeasure;
};

// A change of size shared among the parts of a canonical extent that k does
// not pin, in proportion to their magnitudes.
StyleCanonicalSize shareDelta(const StyleCanonicalSize &cv, const StyleShapeConstraint &k, const QSizeF &delta);
// How the free margins follow a size change of delta (width and height carry delta).
StyleCanonicalSize marginShift(const StyleCanonicalSize &cv, const StyleShapeConstraint &k, const QSizeF &delta);
// Where child goes in rect: its rect is (left, top, width, height) relative to rect's top-left.
StyleCanonicalSize placeChild(VHCentralLayout *area, VHStyleShapeLayoutItem *child, bool framed,
                              bool fromCanonical, const QRectF &rect);
