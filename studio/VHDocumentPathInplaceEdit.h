#pragma once

#include "studio/VHDocumentInplaceEdit.h"

#include <QList>
#include <QPainterPath>
#include <QPointF>

struct StylePathElement;

// One node of an edited path. The control points mean something for cubic
// nodes only; other nodes keep them at (0, 0).
struct PathNode
{
    enum Type : qint32 { Move = 0, Line = 1, Cubic = 2 };

    qint32 type = Move;
    QPointF point;
    // Near the previous node.
    QPointF control1;
    // Near this node.
    QPointF control2;
};

// Paths: created with a grey stroke and a white fill, the first segment
// following the creation drag. Edit mode edits the nodes: they and their
// control points are dragged, a line's virtual control point bends it into a
// cubic, a click inside the path adds a node and a double click removes one
// or resets a control point. Every change is written back to the path at once.
class VHDocumentPathInplaceEdit : public VHDocumentInplaceEdit
{
public:
    using VHDocumentInplaceEdit::VHDocumentInplaceEdit;
    ~VHDocumentPathInplaceEdit() override;

    void paint(QPainter *painter) override;
    void mouseMoveEvent(const QPointF &documentPoint, QMouseEvent *event) override;
    void mousePressEvent(const QPointF &documentPoint, QMouseEvent *event) override;
    void mouseReleaseEvent(const QPointF &documentPoint, QMouseEvent *event) override;
    void mouseDoubleClickEvent(const QPointF &documentPoint, QMouseEvent *event) override;
    bool isEditArea(const QPointF &localPoint) const override;
    QRectF boundingRect() const override;
    void changed() override;
    void activated() override;
    void deactivated() override;
    int createCommandKind() const override { return CreatePathCommand; }
    int editCommandKind() const override { return EditPathCommand; }
    StyleObject *createObject(StyleObject *parent, int index) override;
    bool paintsObjectWhileActive() const override { return true; }

    struct NodeHit
    {
        // 0 the node's point, 1 its first control point, 2 its second.
        int part = 0;
        // -1 when nothing was hit.
        int index = -1;
    };

    // radius is in viewport pixels; localPoint in the path's coordinates.
    NodeHit hitTestNode(const QPointF &localPoint, double radius) const;
    QPainterPath toPainterPath() const;
    QList<StylePathElement> toElements() const;
    void loadElements(const QList<StylePathElement> &elements);
    void applyNodes();
    int insertNode(const QPointF &point);
    void moveNode(int index, const QPointF &point);
    void removeNode(int index);

    // The points at 40 % and 60 % of the segment that ends at node index.
    QPointF defaultControl1(int index) const;
    QPointF defaultControl2(int index) const;

    const QList<PathNode> &nodes() const { return m_nodes; }
    bool isNodeEditing() const { return m_nodeEditing; }
    int selectedNode() const { return m_selectedNode; }
    int selectedPart() const { return m_selectedPart; }
    int hoverNode() const { return m_hoverNode; }
    int hoverPart() const { return m_hoverPart; }

private:
    QPointF pointAlongSegment(int index, double t) const;
    // The first or second control point of node index as drawn and hit.
    QPointF controlPoint(int index, int part) const;
    // Repaints what the nodes cover, before and after a change.
    void repaintNodes();
    // A press after the creation drag, while the creation command still holds
    // edit mode: frame handles resize, a press outside commits.
    void pressAfterCreation(const QPointF &localPoint, QMouseEvent *event);

    QList<PathNode> m_nodes;
    int m_selectedPart = 0;
    int m_selectedNode = -1;
    bool m_nodeEditing = false;
    int m_hoverPart = 0;
    int m_hoverNode = -1;
    // The area last repainted for the nodes, in document coordinates.
    QRectF m_paintedArea;
};
