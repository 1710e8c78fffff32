#pragma once

#include <QElapsedTimer>
#include <QList>

// A walk of the object painter that may stop between two objects once its
// time is up, and a later walk of the same region goes on from there: drawn
// over what the stopped one left, the two make the picture one walk makes.
// Objects are drawn in order, each over those before it, and the painter
// keeps no layer open across objects, so nothing but the place is kept.
class StylePaintWalk
{
public:
    // The next walk stops before the first object it would draw once clock
    // has passed deadlineNs, having drawn one object at least; a negative
    // deadline (the default) never stops.
    void setDeadline(const QElapsedTimer *clock, qint64 deadlineNs)
    {
        m_clock = clock;
        m_deadlineNs = deadlineNs;
    }
    // Whether the last walk stopped before its end: the next goes on.
    bool isStopped() const { return !m_stop.isEmpty(); }
    // Forgets where a walk stopped: the next starts from the beginning.
    void restart()
    {
        m_stop.clear();
        m_resume.clear();
        m_drawn = 0;
    }
    // Objects the last walk drew, counting the containers it walked into
    // and not those it only went through again to go on.
    int objectsDrawn() const { return m_drawn; }

private:
    friend class StyleObjectPainter;

    bool isDue() const
    {
        return m_drawn > 0 && m_clock && m_deadlineNs >= 0 && m_clock->nsecsElapsed() >= m_deadlineNs;
    }

    const QElapsedTimer *m_clock = nullptr;
    qint64 m_deadlineNs = -1;
    // The child indices from the walk's top object down to the object it
    // stopped before.
    QList<qsizetype> m_stop;
    // While a walk goes on: the place it goes on from, and the indices down
    // to the object being drawn.
    QList<qsizetype> m_resume;
    QList<qsizetype> m_path;
    // Set while the walk goes into a container it had drawn already: its
    // own fill is not drawn again.
    bool m_entering = false;
    int m_drawn = 0;
    unsigned m_passed = 0;
};
