#pragma once

#include <QList>
#include <QPainter>

#include <algorithm>

class QRegion;
class StyleObject;
class StylePaintWalk;
class StyleObjectTree;
struct StyleContainerSummary;

// Draws design objects and whole trees into a QPainter: walks containers
// from the last child to the first (so the first child ends on top), sets
// each object's transform, opacity and composition, clips where the object
// asks for it, repeats grid cells, masks content, and lets each object's
// paint info draw the object itself. Only objects meeting the exposed region
// are visited. Painter state is the caller's: save and restore around calls.
class StyleObjectPainter
{
public:
    // Upper bound of the grid cells one paint of one grid draws, whatever
    // the file's geometry says.
    static constexpr int MaximumPaintedCells = 100000;
    // Device pixels a container drawn from its summary spans at most each
    // way: its picture is kept while nothing in it changes.
    static constexpr int MaximumSummaryCells = 16;

    explicit StyleObjectPainter(StyleObjectTree *tree);
    virtual ~StyleObjectPainter();

    // Draws object in the painter's current coordinates, which must be the
    // object's own; exposed is in the same coordinates.
    virtual void paint(QPainter *painter, StyleObject *object, const QRegion &exposed);
    // The same as a walk that may stop between two objects, or go on from
    // where the last walk of walk stopped; null walks to the end.
    void paintWalk(QPainter *painter, StyleObject *object, const QRegion &exposed, StylePaintWalk *walk);
    // Draws one shape after setting its opacity and composition; leaves the
    // painter's opacity, composition, translation and clip changed.
    virtual void paintObject(QPainter *painter, StyleObject *object, const QRegion &exposed);
    // Draws children of a container in the container's content coordinates.
    void paintChildren(QPainter *painter, const QList<StyleObject *> &children, const QRegion &exposed);

    StyleObjectTree *tree() const { return m_tree; }

    // Rectangles, lines and texts whose painted bounds span less than this
    // many device pixels both ways are drawn as one fill of the ink they
    // would leave there, and groups and artboards up to the summary limit
    // whose shapes are all that small from a picture of them drawn so, kept
    // while nothing in them changes; 0 (the default) draws everything in
    // full.
    void setDetailLimit(double devicePixels) { m_detailLimit = devicePixels; }
    double detailLimit() const { return m_detailLimit; }
    // Groups and artboards up to this many device pixels big each way are
    // drawn from their summary where there is a detail limit; 0 walks them.
    void setSummaryLimit(int devicePixels) { m_summaryLimit = std::clamp(devicePixels, 0, MaximumSummaryCells); }
    int summaryLimit() const { return m_summaryLimit; }

    // The painter mode a composition value selects; false for 0 (Normal),
    // which keeps the painter's current mode.
    static bool compositionMode(int composition, QPainter::CompositionMode *mode);

protected:
    // Objects the painter leaves out, with everything inside them.
    virtual bool leavesOut(StyleObject *) const { return false; }
    // Whether anything the painter leaves out lies inside object.
    virtual bool leavesOutWithin(StyleObject *) const { return false; }

private:
    struct Ink;
    // Draws a child too small to walk as the ink it leaves over its mapped
    // bounds; false when it cannot be told that way and must be drawn.
    bool paintInk(QPainter *painter, StyleObject *child, const QTransform &transform, const QRectF &mapped);
    bool addInk(StyleObject *object, double areaScale, double area, Ink &ink) const;
    // The ink of a shape's own fill and stroke, share being the part of the
    // area it is spread over that a unit of its own covers.
    bool shapeInk(StyleObject *object, double share, Ink &own) const;
    // Draws a group or artboard too small to walk from its summary; false
    // when it cannot be told that way and must be walked.
    bool paintSummary(QPainter *painter, StyleObject *child, const QTransform &transform, double deviceScale);
    // Whether everything inside container can be drawn into a picture of its
    // own and laid over what lies below as the walk would draw it there.
    bool survey(StyleObject *container, double &largest) const;
    void paintContainerContent(QPainter *painter, StyleObject *object, const QList<StyleObject *> &children,
                               QRegion exposed);
    void paintGridCells(QPainter *painter, StyleObject *grid, const QRegion &exposed);

    StyleObjectTree *m_tree;
    StylePaintWalk *m_walk = nullptr;
    double m_detailLimit = 0.0;
    int m_summaryLimit = MaximumSummaryCells;

    Q_DISABLE_COPY(StyleObjectPainter)
};
