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

    // A child's part. A new child is listed before its part is taken; a
    // reported child is queued once until its part is taken again.
    struct Part
    {
        StyleChildExtents extents;
        bool joined = false;
        bool pending = false;
    };

    // Walks every child; false (and nothing kept) when some value is not finite.
    bool rebuild(const QList<StyleObject *> &children);
    // Takes the queued children's parts; false when the list must be walked.
    bool takeChanged();
    // False when an edge can no longer be told without walking the list.
    bool add(const StyleChildExtents &part);
    bool remove(const StyleChildExtents &part);
    static bool addTo(Edge &edge, double low, double high);
    static bool removeFrom(Edge &edge, double low, double high);
    QRectF result(QRectF &paintedBounds) const;

    // Layout x, layout y, painted x, painted y.
    Edge m_edges[4];
    QHash<const StyleObject *, Part> m_parts;
    // Queued children, each at most once while pending (a removed and
    // re-added child may stand twice; the second finds nothing pending).
    QList<StyleObject *> m_changed;
    int m_added = 0;
    bool m_walk = true;
};
