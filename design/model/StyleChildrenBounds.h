#pragma once

#include <QHash>
#include <QList>
#include <QRectF>

class StyleObject;

// What one child adds to its container's bounds: its layout extents (each
// axis only when it counts) and its painted extents, as low/high pairs.
struct StyleChildExtents
{
    double layout[4] = {}; // left, right, top, bottom
    double painted[4] = {};
    bool layoutX = false;
    bool layoutY = false;
    bool shape = false;

    // Computes the child's part; its paint info is brought up to date.
    static StyleChildExtents of(const StyleObject *child);
    // Whether both hold the same values, bit for bit.
    bool sameAs(const StyleChildExtents &other) const;
    // Whether every value is finite (the running bounds hold no NaN or infinity).
    bool isOrdered() const;
};

// The bounds of a container's children (layout and painted, as childrenRect
// gives them) kept up to date child by child: a changed child only swaps its
// own part in, and the children on each edge are counted so that the whole
// list is walked again only when the last one leaves an edge. A child's
// geometry change, and every change of the list, must be reported.
class StyleChildrenBounds
{
public:
    StyleChildrenBounds() = default;

    // The bounds of children (the container's list, last to first).
    QRectF rect(const QList<StyleObject *> &children, QRectF &paintedBounds);

    void childChanged(StyleObject *child);
    // Changes of the list; child is still listed when either is called.
    void childAdded(StyleObject *child);
    void childRemoved(StyleObject *child);
    void childMoved();
    // Anything else about the list changed: the next call walks every child.
    void listChanged();

private:
    struct Edge
    {
        double low = 0.0;
        double high = 0.0;
        int lowCount = 0;
        int highCount = 0;
        // How many of the children on each edge stand there at -0.
        int lowNegativeZeros = 0;
        int highNegativeZeros = 0;
        int joined = 0;
    };

    // Walks every child; false (and nothing kept) when some value is not finite.
    bool rebuild(const QList<StyleObject *> &children);
    // False when an edge can no longer be told without walking the list.
    bool add(const StyleChildExtents &part);
    bool remove(const StyleChildExtents &part);
    static bool addTo(Edge &edge, double low, double high);
    static bool removeFrom(Edge &edge, double low, double high);
    QRectF result(QRectF &paintedBounds) const;

    // Layout x, layout y, painted x, painted y.
    Edge m_edges[4];
    QHash<const StyleObject *, StyleChildExtents> m_parts;
    QList<StyleObject *> m_changed;
    QList<StyleObject *> m_added;
    bool m_walk = true;
};
