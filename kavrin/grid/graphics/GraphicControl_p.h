#pragma once

// Not part of the family's interface: the graphic control's state.

#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/graphics/GraphicPrimitive.h"

#include <QBasicTimer>
#include <QKeyEvent>
#include <QMimeData>
#include <QPoint>
#include <QSet>

namespace Kavrin {

class GraphicControlPrivate
{
public:
    explicit GraphicControlPrivate(GraphicControl *q)
        : m_q(q)
    {
    }
    GraphicControl *kvr_p() const { return m_q; }

    // The point in the primitive's event coordinates.
    QPoint localPoint(const GraphicPrimitive *primitive, const QPoint &widgetPoint) const;
    QPoint cursorPoint() const;
    bool dragActive() const;
    void startDragDropObject();
    void updateCursor(GraphicPrimitive *primitive);
    // Offers a key to the focused primitive, then up its parents, until one accepts it.
    bool offerKey(QKeyEvent *event, void (GraphicPrimitive::*handler)(QKeyEvent *));
    // Copies what a toolkit drag carries into a native drag object.
    void syncNativeDrag(const QMimeData *mime, Qt::DropAction action, QObject *source);

    GraphicPrimitive *overGP = nullptr;
    GraphicPrimitive *pressedGP = nullptr;
    GraphicPrimitive *activeGP = nullptr;
    GraphicPrimitive *focusedGP = nullptr;
    GraphicPrimitive *root = nullptr;
    GridDragDropObject *dragDropObject = nullptr;
    bool dragFromOutside = false;
    QPoint dragStartPos;
    Effects *effects = nullptr;
    QBasicTimer releaseTimer;
    QSet<EmbedGraphicPrimitive *> embedded;

private:
    GraphicControl *m_q;
};

} // namespace Kavrin
