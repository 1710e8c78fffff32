#pragma once

#include <QList>
#include <QRectF>

#include <cstdint>
#include <optional>
#include <vector>

class StyleObject;
class StyleShape;

// What one child adds to one of its container's bounds, layout or painted,
// as low/high pairs (each axis only when it counts).
struct StyleChildExtents
{
    double values[4] = {}; // left, right, top, bottom
    bool countsX = false;
    bool countsY = false;
    bool shape = false;
    // A layout part only: a free child of no negative size.
    bool fits = false;

    // The child's layout part: its rect, which needs no painted bounds.
    static StyleChildExtents layoutOf(const StyleObject *child);
    // The layout part shape would have with layoutRect (in its parent, margins included).
    static StyleChildExtents layoutIn(const StyleShape *shape, const QRectF &layoutRect);
    // The child's painted part.
    static StyleChildExtents paintedOf(const StyleObject *child);
    // Whether both hold the same values, bit for bit.
    bool sameAs(const StyleChildExtents &other) const;
    // Whether every value is finite (the running bounds hold no NaN or infinity).
    bool isOrdered() const;
};

// The bounds of a container's children (layout and painted, as childrenRect
// gives them) kept up to date child by child: a changed child only swaps its
// own part in, and the children on each edge are counted; when the last one
// leaves an edge, the kept parts are joined again without measuring the
// children, and the list is walked only where zeros of both signs tie on an
// edge. The two bounds are kept apart, so that the layout never waits for what
// children paint (a text measured only to be placed). A child's geometry
// change, and every change of the list, must be reported.
class StyleChildrenBounds
{
public:
    StyleChildrenBounds() = default;

    // The bounds of children (the container's list, last to first).
    QRectF layoutRect(const QList<StyleObject *> &children) { return m_layout.rect(children); }
    QRectF paintedRect(const QList<StyleObject *> &children) { return m_painted.rect(children); }

    // The layout bounds with child standing where moved puts it, walking the
    // list where the edges cannot tell; nothing when a value is not finite.
    std::optional<QRectF> layoutRectWith(const QList<StyleObject *> &children, const StyleObject *child,
                                         const StyleChildExtents &moved)
    {
        return m_layout.rectWith(children, child, moved);
    }

    void childChanged(StyleObject *child)
    {
        m_layout.childChanged(child);
        m_painted.childChanged(child);
    }
    // Whether every child is free, of no negative size, and without a
    // margin of a sign in the layout bounds: known from the last request
    // that took all parts at once, until the next report.
    bool layoutFits() const { return m_layout.fits(); }
    // Whether the layout bounds stand as last answered and their far sides,
    // low plus extent, reach the highest high side of the parts joined.
    bool layoutReachesHighs() const { return m_layout.reachesHighs(); }
    // Whether asking for the layout bounds would take or walk nothing: they
    // stand as they were last answered.
    bool layoutCurrent() const { return m_layout.current(); }
    // Every child is about to be reported (the container's content placed
    // whole): the reports are not queued one by one, and the next call takes
    // every part again in one pass.
    void allChildrenChanging()
    {
        m_layout.allChanging();
        m_painted.allChanging();
    }
    // Changes of the list; child is still listed when either is called.
    void childAdded(StyleObject *child)
    {
        m_layout.childAdded(child);
        m_painted.childAdded(child);
    }
    void childRemoved(StyleObject *child)
    {
        m_layout.childRemoved(child);
        m_painted.childRemoved(child);
    }
    void childMoved()
    {
        m_layout.childMoved();
        m_painted.childMoved();
    }
    // Anything else about the list changed: the next call walks every child.
    void listChanged()
    {
        m_layout.listChanged();
        m_painted.listChanged();
    }

private:
    // One of the two bounds.
    class Tracker
    {
    public:
        using Measure = StyleChildExtents (*)(const StyleObject *);
        explicit Tracker(Measure measure) : m_measure(measure) {}

        QRectF rect(const QList<StyleObject *> &children);
        std::optional<QRectF> rectWith(const QList<StyleObject *> &children, const StyleObject *child,
                                       const StyleChildExtents &moved);
        // Reported for every child a placement moves: a tracker walking its
        // list anyway answers inline.
        void childChanged(StyleObject *child)
        {
            m_fits = false;
            if (!m_walk && !m_allChanged)
                queueChanged(child);
        }
        bool fits() const { return m_fits; }
        bool current() const { return !m_walk && !m_allChanged && m_changed.empty(); }
        bool reachesHighs() const
        {
            if (!current())
                return false;
            const QRectF bounds = result();
            return bounds.right() >= m_edges[0].high && bounds.bottom() >= m_edges[1].high;
        }
        void allChanging();
        // Any change but a report: neither the fit nor a foreseen join holds.
        void forgetFindings()
        {
            m_fits = false;
            m_joinedChild = nullptr;
        }
        void childAdded(StyleObject *child);
        void childRemoved(StyleObject *child);
        void childMoved();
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

        // The parts by child: looked up for every reported child of every
        // placement, so kept flat, an open table of indexes into the parts.
        class PartTable
        {
        public:
            Part *find(const StyleObject *child);
            // The child's part, a new one when it has none.
            Part &operator[](const StyleObject *child);
            // Removes the child's part; a default part when it had none.
            Part take(const StyleObject *child);
            qsizetype size() const { return qsizetype(m_entries.size()); }
            // In the order the parts were kept, not the list's.
            const StyleObject *childAt(qsizetype index) const { return m_entries[std::size_t(index)].child; }
            Part &partAt(qsizetype index) { return m_entries[std::size_t(index)].part; }
            template<typename F>
            void forEach(F f) const
            {
                for (const Entry &entry : m_entries)
                    f(entry.child, entry.part);
            }
            // Keeps the room: a container's parts are taken again at once.
            void clear();

        private:
            struct Entry
            {
                const StyleObject *child;
                Part part;
            };
            std::size_t slotOf(const StyleObject *child) const;
            // The slot holding child's index, or an empty one.
            std::size_t probe(const StyleObject *child) const;
            void grow();

            std::vector<Entry> m_entries;
            // -1 where empty; at most half full.
            std::vector<std::int32_t> m_slots;
            int m_shift = 64;
        };

        void queueChanged(StyleObject *child);
        // Walks every child; false (and nothing kept) when some value is not finite.
        bool rebuild(const QList<StyleObject *> &children);
        // Joins every child's part into edges, moved standing for child's,
        // and keeps the parts where asked; false at a value not finite.
        bool joinAll(const QList<StyleObject *> &children, Edge *edges, const StyleObject *child,
                     const StyleChildExtents &moved, PartTable *kept) const;
        // Takes the queued children's parts, swapping each in the edges or,
        // with rejoinAll, joining the edges from all parts once; false when
        // the list must be walked.
        bool takeChanged(bool rejoinAll);
        // Takes every part again and joins the edges from them; false when
        // the list must be walked. allFit: whether every part fits.
        bool takeAll(bool &allFit);
        // Joins the edges again from the kept parts; false when only a walk
        // of the list can tell them.
        bool rejoin();
        // Joins every kept part into edges, moved standing for child's;
        // false when only a walk of the list can tell them.
        bool joinParts(Edge *edges, const StyleObject *child, const StyleChildExtents &moved) const;
        // True when the parts were not kept, so that the report cannot be
        // followed: the next walk keeps them.
        bool needParts();
        // False when an edge can no longer be told without walking the list.
        static bool add(Edge *edges, const StyleChildExtents &part);
        static bool remove(Edge *edges, const StyleChildExtents &part);
        static bool addTo(Edge &edge, double low, double high);
        static bool removeFrom(Edge &edge, double low, double high);
        // Whether the edge stands at zero reached by zeros of both signs,
        // whose sign only the order of the list tells.
        static bool mixesZeros(const Edge &edge);
        QRectF result() const { return rectOf(m_edges); }
        static QRectF rectOf(const Edge *edges);

        // x, then y.
        Edge m_edges[2];
        PartTable m_parts;
        // Queued children, each at most once while pending (a removed and
        // re-added child may stand twice; the second finds nothing pending).
        std::vector<StyleObject *> m_changed;
        // The queue's room between two takes.
        std::vector<StyleObject *> m_spare;
        int m_added = 0;
        bool m_walk = true;
        // Every kept part is to be taken again: reports need no queue.
        bool m_allChanged = false;
        // See layoutFits.
        bool m_fits = false;
        // The edges rectWith last joined from the kept parts, joinedChild
        // standing at joinedPart: where that child's report alone follows
        // and its part is taken as joinedPart, they are the rejoined edges.
        const StyleObject *m_joinedChild = nullptr;
        StyleChildExtents m_joinedPart;
        Edge m_joinedEdges[2];
        // Children's parts are kept once a report has come: a container
        // whose bounds are asked for once (a file being read) walks its
        // children without filling a table.
        bool m_keepParts = false;
        bool m_partsKept = false;
        Measure m_measure;
    };

    Tracker m_layout{&StyleChildExtents::layoutOf};
    Tracker m_painted{&StyleChildExtents::paintedOf};
};
