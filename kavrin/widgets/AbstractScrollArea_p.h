#pragma once

// Not part of the family's interface: the state of AbstractScrollArea.

#include <QLineF>

#include <memory>

namespace Kavrin {

class AbstractScrollArea;
class KineticSupport;

class AbstractScrollAreaPrivate
{
public:
    explicit AbstractScrollAreaPrivate(AbstractScrollArea *area);
    ~AbstractScrollAreaPrivate();
    AbstractScrollArea *kvr_p() const { return m_area; }

    AbstractScrollArea *m_area;
    std::unique_ptr<KineticSupport> kinetic;
    // The line between the two fingers when the pinch began; null when none runs.
    QLineF pinchStartLine;
    // Fingers 0 and 1 of the previous touch event (finger 0 twice with one finger).
    QLineF lastTouchPoints;
    double pinchBaseScale = 1.0;
    double touchBeginScale = 1.0;
    double touchBeginX = 0.0;
    double touchBeginY = 0.0;
    // The offsets last set, kept while the bars still hold their rounded values.
    double cachedX = -1.0;
    double cachedY = -1.0;
};

} // namespace Kavrin
