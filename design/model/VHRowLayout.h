#pragma once

#include "design/model/VHLayout.h"

#include <QVarLengthArray>

// Items stacked along one axis; the space along it is shared out among them
// from their canonical values or current sizes.
class VHRowLayout : public VHLayout
{
public:
    enum Orientation { Horizontal = 1, Vertical = 2 };

    // What one item gets from a share-out.
    struct Share
    {
        QSizeF size{0.0, 0.0};
        bool fixed = false;
        double spacingAfter = 0.0;
    };

    // A row holds a few parts: the records of a share-out stay on the stack.
    using Shares = QVarLengthArray<Share, 8>;

    explicit VHRowLayout(int orientation = Vertical) : m_orientation(orientation) {}
    ~VHRowLayout() override;

    QRectF arrange(const QRectF &rect, int mode) override;
    void computeCanonicalSize(QSizeF &magnitude, QSizeF &size) override;
    void computeMinMax() override;
    QRectF itemRectFor(VHLayoutItem *child, const QRectF &childRect, int mode) override;
    QRectF measureGeometry(double &spacing, double &autoGap) override;

    // Shares out available (main extent -1: sized from the active item's
    // requested rect) into one record per item; returns the cross extent
    // taken and the sum along the main axis.
    QSizeF distribute(const QSizeF &available, Shares &records, int mode);
    // Off, a row of one item takes the general share-out: for comparing the two.
    static void setLoneShareOut(bool on);

    int orientation() const { return m_orientation; }
    void setOrientation(int orientation) { m_orientation = orientation; }

protected:
    int m_orientation;

private:
    // The central area without canonical extent, which takes what the other
    // items leave.
    static bool isStretch(const VHLayoutItem *item);
    // distribute for a row of one item that is not stretched, without rescaling.
    QSizeF distributeLone(const QSizeF &available, Share &record, bool sizeFromActive, const QSizeF &delta);
};

class VHVerticalLayout : public VHRowLayout
{
public:
    VHVerticalLayout() : VHRowLayout(Vertical) {}
};

class VHHorizontalLayout : public VHRowLayout
{
public:
    VHHorizontalLayout() : VHRowLayout(Horizontal) {}
};

// The row of left part, central area and right part of a container that has
// docks on both axes.
class VHMiddleLayout : public VHHorizontalLayout
{
public:
    bool isCentral() const override { return true; }
};
