#pragma once

#include <QPointF>
#include <QRectF>

#include <algorithm>

// Running union of rects (minimum left and top, maximum right and bottom),
// empty until the first rect joins.
struct VHLayoutBounds
{
    bool set = false;
    double left = 0, top = 0, right = 0, bottom = 0;

    void join(const QRectF &r)
    {
        if (!set) {
            left = r.left();
            top = r.top();
            right = r.right();
            bottom = r.bottom();
            set = true;
            return;
        }
        left = std::min(left, r.left());
        top = std::min(top, r.top());
        right = std::max(right, r.right());
        bottom = std::max(bottom, r.bottom());
    }
    double width() const { return set ? right - left : 0.0; }
    double height() const { return set ? bottom - top : 0.0; }
    QRectF rect() const { return set ? QRectF(QPointF(left, top), QPointF(right, bottom)) : QRectF(); }
};
