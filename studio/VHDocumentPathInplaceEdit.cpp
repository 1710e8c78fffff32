/*
 * Edits a path's nodes straight on the canvas and paints the path while doing so. The path's
 * elements are unpacked into m_nodes; the mouse handlers hit-test that list, change it and call
 * applyNodes(), which writes it to the path and reads it back, then repaintNodes(). A press
 * chooses m_selectedNode and m_selectedPart, moves drag whatever they name, and a release clears
 * them. Node coordinates are local to the object and can shift on a write, so none should be kept
 * across applyNodes().
 */
#include "studio/VHDocumentPathInplaceEdit.h"

#include "design/model/StyleObject.h"
#include "design/model/StylePath.h"
#include "design/model/StyleShape.h"
#include "design/model/StyleShapeFill.h"
#include "design/model/StyleShapePaintInfo.h"
#include "design/model/StyleShapeStroke.h"
#include "studio/VHDocumentEditor.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QPointer>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

namespace {

// Nodes and control points are hit this many viewport pixels around them.
constexpr double NodeHitRadius = 10.0;
// Both dot radii are in viewport pixels: paint() undoes the zoom before drawing the dots, and
// repaintNodes() divides by the zoom to get local units.
constexpr double NodeDotRadius = 4.0;
constexpr double ControlDotRadius = 3.0;

// The tolerance is relative, about one part in 10^12, so a coordinate of exactly 0 matches only
// another 0.
bool fuzzyEqual(const QPointF &a, const QPointF &b)
{
    return qFuzzyCompare(a.x(), b.x()) && qFuzzyCompare(a.y(), b.y());
}

bool exactlyEqual(const QPointF &a, const QPointF &b)
{
    // QPointF's own == is fuzzy.
    return a.x() == b.x() && a.y() == b.y();
}

// Measures the sum of the x and y distances, so the hit area is a diamond, and its edge does not
// count. With r = 10 an offset of (6, 3) gives 9 and hits, while (6, 4) gives 10 and misses.
bool hits(const QPointF &point, const QPointF &localPoint, double r)
{
    return std::abs(point.x() - localPoint.x()) + std::abs(point.y() - localPoint.y()) < r;
}

} // namespace

VHDocumentPathInplaceEdit::~VHDocumentPathInplaceEdit()
{
    // The base destructor would no longer reach this class's deactivated().
    if (isActive())
        setActive(false, false);
}

// Gives the path its look but no elements: the first press of the creation, in mousePressEvent(),
// supplies the first segment. Returns null when no shape could be made.
StyleObject *VHDocumentPathInplaceEdit::createObject(StyleObject *parent, int index)
{
    StyleShape *shape = StyleShape::cast(createDocumentObject(StyleObjectKind::Path, parent, index));
    if (!shape)
        return nullptr;
    shape->setStroke(strokeOf(Qt::gray));
    shape->setFill(whiteFill());
    return shape;
}

// Nodes ----------------------------------------------------------------------------

// The point at fraction t of the way from the previous node to this one; a
// node that starts a figure has no way in and keeps its own point.
QPointF VHDocumentPathInplaceEdit::pointAlongSegment(int index, double t) const
{
    // An index outside the list gives (0, 0) instead of reaching at().
    if (index < 0 || index >= m_nodes.size())
        return QPointF();
    const QPointF p = m_nodes.at(index).point;
    if (index == 0 || m_nodes.at(index).type == PathNode::Move)
        return p;
    const QPointF q = m_nodes.at(index - 1).point;
    // With q = (0, 0), p = (100, 50) and t = 0.4 this gives (40, 20).
    return q + t * (p - q);
}

// Serves twice: as the handle shown on a straight line, and as the place moveNode() compares with
// to tell an untouched control point from one the user placed.
QPointF VHDocumentPathInplaceEdit::defaultControl1(int index) const
{
    return pointAlongSegment(index, 0.4);
}

QPointF VHDocumentPathInplaceEdit::defaultControl2(int index) const
{
    return pointAlongSegment(index, 0.6);
}

// The index must be valid, as it goes to at() unchecked. For a Move node both parts fall on the
// node itself, so the callers skip those nodes first.
QPointF VHDocumentPathInplaceEdit::controlPoint(int index, int part) const
{
    const PathNode &node = m_nodes.at(index);
    if (node.type == PathNode::Cubic)
        return part == 1 ? node.control1 : node.control2;
    return part == 1 ? defaultControl1(index) : defaultControl2(index);
}

// Goes through the nodes in order and returns the first match, testing a node's own point before
// its two control points. Where several nodes share a position, the lowest index is therefore
// found. The radius shrinks as the view is magnified: 10 pixels at zoom 2 cover 5 local units. A
// miss returns part 0 and index -1, which callers copy as it is to clear the selection.
VHDocumentPathInplaceEdit::NodeHit VHDocumentPathInplaceEdit::hitTestNode(const QPointF &localPoint,
                                                                          double radius) const
{
    const double r = radius / zoom();
    for (int i = 0; i < m_nodes.size(); ++i) {
        const PathNode &node = m_nodes.at(i);
        if (hits(node.point, localPoint, r))
            return {0, i};
        // No segment leads into a Move node, so it has no control points to grab.
        if (node.type == PathNode::Move)
            continue;
        if (hits(controlPoint(i, 1), localPoint, r))
            return {1, i};
        if (hits(controlPoint(i, 2), localPoint, r))
            return {2, i};
    }
    return {0, -1};
}

// The outline that paint() draws during editing. A list that began with a Line or Cubic node would
// start from QPainterPath's implicit (0, 0).
QPainterPath VHDocumentPathInplaceEdit::toPainterPath() const
{
    QPainterPath path;
    for (const PathNode &node : m_nodes) {
        switch (node.type) {
        case PathNode::Move:
            path.moveTo(node.point);
            break;
        case PathNode::Line:
            path.lineTo(node.point);
            break;
        case PathNode::Cubic:
            path.cubicTo(node.control1, node.control2, node.point);
            break;
        default:
            break;
        }
    }
    return path;
}

// Counterpart of loadElements(). A cubic node becomes three elements, so Move, Line, Cubic gives
// five. No Close is written: a closed figure is held as an ordinary segment back to its start.
QList<StylePathElement> VHDocumentPathInplaceEdit::toElements() const
{
    QList<StylePathElement> elements;
    elements.reserve(m_nodes.size());
    for (const PathNode &node : m_nodes) {
        switch (node.type) {
        case PathNode::Move:
            elements.append(StylePathElement(StylePathElement::Move, node.point));
            break;
        case PathNode::Line:
            elements.append(StylePathElement(StylePathElement::Line, node.point));
            break;
        case PathNode::Cubic:
            // The end point goes first and the control points follow, unlike the argument order of
            // cubicTo(). loadElements() relies on this order.
            elements.append(StylePathElement(StylePathElement::Curve, node.point));
            elements.append(StylePathElement(StylePathElement::CurveData, node.control1));
            elements.append(StylePathElement(StylePathElement::CurveData, node.control2));
            break;
        default:
            break;
        }
    }
    return elements;
}

// Rebuilds m_nodes from the path's elements, one node for each move, line or curve. A Close
// becomes a Line node back to the figure's start where needed, so the rest of the class never
// deals with closing. Elements of other types are skipped.
void VHDocumentPathInplaceEdit::loadElements(const QList<StylePathElement> &elements)
{
    m_nodes.clear();
    // Index of the node that began the current figure; it stays -1 until a Move is seen, so a
    // Close before that is ignored.
    int lastMove = -1;
    const qsizetype count = elements.size();
    for (qsizetype i = 0; i < count; ++i) {
        const StylePathElement &element = elements.at(i);
        PathNode node;
        node.point = element.point;
        switch (element.type) {
        case StylePathElement::Move:
            lastMove = int(m_nodes.size());
            m_nodes.append(node);
            break;
        case StylePathElement::Line:
            node.type = PathNode::Line;
            m_nodes.append(node);
            break;
        case StylePathElement::Curve:
            // A curve short of its control points ends the path, as it ends
            // the path's own drawing.
            if (count - i - 1 < 2)
                return;
            node.type = PathNode::Cubic;
            node.control1 = elements.at(i + 1).point;
            node.control2 = elements.at(i + 2).point;
            m_nodes.append(node);
            // Steps over the two control points just read, so the loop goes on with the next
            // segment.
            i += 2;
            break;
        case StylePathElement::Close: {
            if (lastMove < 0 || m_nodes.isEmpty())
                break;
            // Copied, not referenced: the append below may move the list's storage.
            const QPointF first = m_nodes.at(lastMove).point;
            PathNode &last = m_nodes.last();
            // A figure ending exactly on its start needs nothing more. For (0, 0), (10, 0), (10,
            // 10) and a Close, the last point differs and a line to (0, 0) is added.
            if (exactlyEqual(last.point, first))
                break;
            // A close that misses its start by rounding only joins it, so both
            // stay one position that moves together.
            if (fuzzyEqual(last.point, first)) {
                last.point = first;
            } else {
                PathNode closing;
                closing.type = PathNode::Line;
                closing.point = first;
                m_nodes.append(closing);
            }
            break;
        }
        default:
            break;
        }
    }
}

// Writes the nodes to the path and then takes back what the path holds, because the model may have
// shifted the elements along with the object's position. References into m_nodes are dead
// afterwards. Since toElements() writes no Close, reading back adds no node of its own, and
// m_selectedNode goes on naming the same node as long as the path returns the elements it was
// given.
void VHDocumentPathInplaceEdit::applyNodes()
{
    StylePath *path = StylePath::cast(object());
    if (!path)
        return;
    path->setElements(toElements());
    loadElements(path->elements());
    // The panel hears of no element change from the document: while the
    // nodes are dragged it would keep the size the path had before.
    refreshProperties();
}

// Changes only m_nodes and returns the new node's index; the caller selects it, applies and
// repaints. Without a selection the point is appended, and the first node of an empty path becomes
// a Move. With one, the point goes right after the selected node.
int VHDocumentPathInplaceEdit::insertNode(const QPointF &point)
{
    const int n = int(m_nodes.size());
    // A selection left over from a longer list counts as none.
    const int s = m_selectedNode >= 0 && m_selectedNode < n ? m_selectedNode : -1;
    PathNode line;
    line.type = PathNode::Line;
    line.point = point;
    if (s == -1) {
        if (m_nodes.isEmpty())
            line.type = PathNode::Move;
        m_nodes.append(line);
        return n;
    }
    // With nodes A, B, C, B selected and a new point X, the result is A, B, X, a Move back to B,
    // then C. The segment to C still starts at B.
    if (s > 0 && s < n - 1) {
        // A spur: out to the new point, then on from node s as before.
        PathNode back;
        back.type = PathNode::Move;
        back.point = m_nodes.at(s).point;
        m_nodes.insert(s + 1, line);
        m_nodes.insert(s + 2, back);
        return s + 1;
    }
    // After the last node this extends the path. After the first of several, the old second node
    // is now reached from the new point.
    m_nodes.insert(s + 1, line);
    return s + 1;
}

// Moves each node lying at the same position as this one, so a closed figure stays closed:
// dragging the start of a triangle takes its closing node along. The caller still has to call
// applyNodes().
void VHDocumentPathInplaceEdit::moveNode(int index, const QPointF &point)
{
    if (index < 0 || index >= m_nodes.size())
        return;
    const QPointF origin = m_nodes.at(index).point;
    const int n = int(m_nodes.size());
    // Which control points sit at their default places, noted before anything
    // moves: those follow the move, the ones the user placed stay.
    QList<quint8> atDefault(n, 0);
    QList<bool> moving(n, false);
    for (int k = 0; k < n; ++k) {
        const PathNode &node = m_nodes.at(k);
        moving[k] = fuzzyEqual(node.point, origin);
        if (node.type != PathNode::Cubic)
            continue;
        // Bit 1 stands for control1 and bit 2 for control2. QPointF's tolerant comparison is
        // wanted here, as the default place is the outcome of a calculation.
        if (node.control1 == defaultControl1(k))
            atDefault[k] |= 1;
        if (node.control2 == defaultControl2(k))
            atDefault[k] |= 2;
    }
    for (int k = 0; k < n; ++k) {
        if (moving.at(k))
            m_nodes[k].point = point;
    }
    // Runs only after all points are set, because a default place depends on both ends of its
    // segment; that is also why a node counts when just its predecessor moved. For a segment from
    // (0, 0) to (100, 0), control1 at (40, 0) goes to (80, 0) when the end moves to (200, 0).
    for (int k = 0; k < n; ++k) {
        if (!atDefault.at(k) || !(moving.at(k) || (k > 0 && moving.at(k - 1))))
            continue;
        if (atDefault.at(k) & 1)
            m_nodes[k].control1 = defaultControl1(k);
        if (atDefault.at(k) & 2)
            m_nodes[k].control2 = defaultControl2(k);
    }
    m_nodes[index].point = point;
    repaintNodes();
}

// Removes one node and keeps the selection on a neighbour, or on nothing once the list is empty.
// It does not write to the path; the double click handler does that next.
void VHDocumentPathInplaceEdit::removeNode(int index)
{
    if (index < 0 || index >= m_nodes.size())
        return;
    if (m_nodes.at(index).type != PathNode::Move) {
        m_nodes.removeAt(index);
        if (m_nodes.isEmpty()) {
            m_selectedPart = 0;
            m_selectedNode = -1;
        } else {
            // Selects the node that took the removed one's place, or the new last node: removing
            // index 2 of three selects index 1.
            m_selectedNode = std::min(index, int(m_nodes.size()) - 1);
        }
    } else if (m_nodes.size() == 1) {
        m_nodes.clear();
        m_selectedNode = -1;
        m_selectedPart = 0;
    } else {
        m_nodes.removeAt(index);
        // The next node starts the subpath now.
        if (index < m_nodes.size()) {
            PathNode &next = m_nodes[index];
            // Left as a Line or Cubic, this node would be joined to the figure before it. Its old
            // segment goes with the removed start, and its control points return to (0, 0) as for
            // other nodes that are not cubic.
            next.type = PathNode::Move;
            next.control1 = QPointF();
            next.control2 = QPointF();
        }
        m_selectedNode = std::max(index - 1, 0);
    }
    repaintNodes();
}

void VHDocumentPathInplaceEdit::repaintNodes()
{
    VHDocumentEditor *canvas = editor();
    StyleObject *obj = object();
    if (!canvas || !obj)
        return;
    // The dots reach a little past the points they mark.
    const double m = (NodeDotRadius + 2.0) / zoom();
    const QRectF area = boundingRect().adjusted(-m, -m, m, m);
    // What the nodes covered before goes too, or a shrinking path leaves its
    // old outline behind. Kept in document coordinates: the model moves a
    // path's elements and position when its outline grows up or left.
    const QTransform toDocument = objectTransformTo(obj, nullptr);
    QRectF dirty = area;
    // The area is null on the first call after activation, when there is nothing old to clear.
    if (!m_paintedArea.isNull())
        dirty = dirty.united(toDocument.inverted().mapRect(m_paintedArea));
    canvas->invalidateObject(StyleObjectRef(obj), dirty);
    // Only the present extent is kept, without the union, so the repainted area does not grow from
    // one step to the next.
    m_paintedArea = toDocument.mapRect(area);
}

// Overrides ------------------------------------------------------------------------

bool VHDocumentPathInplaceEdit::isEditArea(const QPointF &localPoint) const
{
    // Tests the object's own rectangle, so control points lying outside it do not widen the edit
    // area.
    return objectRect().contains(localPoint);
}

QRectF VHDocumentPathInplaceEdit::boundingRect() const
{
    // Widens the base rectangle to take in nodes and cubic control points during editing. The
    // handles of straight lines need no adding, since they lie between two nodes that are already
    // covered.
    QRectF rect = VHDocumentInplaceEdit::boundingRect();
    if (!m_nodeEditing || m_nodes.isEmpty() || rect.isNull())
        return rect;
    double left = rect.left();
    double top = rect.top();
    double right = rect.right();
    double bottom = rect.bottom();
    // Points are added one by one, as QRectF::united() would ignore a rectangle that has no size.
    auto add = [&](const QPointF &p) {
        left = std::min(left, p.x());
        top = std::min(top, p.y());
        right = std::max(right, p.x());
        bottom = std::max(bottom, p.y());
    };
    for (const PathNode &node : m_nodes) {
        add(node.point);
        if (node.type == PathNode::Cubic) {
            add(node.control1);
            add(node.control2);
        }
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// Keeps m_nodes in step with changes to the object. The selection is left alone and may then point
// past the end, which is why mouseMoveEvent() and insertNode() check its range.
void VHDocumentPathInplaceEdit::changed()
{
    VHDocumentInplaceEdit::changed();
    if (!m_nodeEditing)
        return;
    if (StylePath *path = StylePath::cast(object()))
        loadElements(path->elements());
}

void VHDocumentPathInplaceEdit::activated()
{
    // Set before the repaint below, because boundingRect() takes the nodes in only while this flag
    // is on.
    m_nodeEditing = true;
    m_selectedPart = 0;
    m_selectedNode = -1;
    StylePath *path = StylePath::cast(object());
    if (path)
        loadElements(path->elements());
    else
        m_nodes.clear();
    // The canvas keeps the object in its cache; from now on this editor draws it.
    if (VHDocumentEditor *canvas = editor())
        canvas->invalidateObject(StyleObjectRef(path));
    // An area from an earlier session must not be mapped back and repainted, so it goes before
    // repaintNodes().
    m_paintedArea = QRectF();
    repaintNodes();
}

// Ends node editing but leaves m_nodes filled; activated() loads them afresh. The marks' area and
// the object are invalidated separately, since the marks can reach beyond the object.
void VHDocumentPathInplaceEdit::deactivated()
{
    m_nodeEditing = false;
    m_hoverNode = -1;
    m_hoverPart = 0;
    StyleObject *obj = object();
    VHDocumentEditor *canvas = editor();
    if (canvas && obj) {
        if (!m_paintedArea.isNull())
            canvas->invalidateObject(StyleObjectRef(obj),
                                     objectTransformTo(obj, nullptr).inverted().mapRect(m_paintedArea));
        canvas->invalidateObject(StyleObjectRef(obj));
    }
    m_paintedArea = QRectF();
}

void VHDocumentPathInplaceEdit::paint(QPainter *painter)
{
    if (!painter)
        return;
    painter->save();
    VHDocumentInplaceEdit::paint(painter);
    painter->restore();
    StyleObject *obj = object();
    if (!m_nodeEditing || !obj)
        return;

    painter->save();
    // The document painter leaves the object out meanwhile: it is drawn here
    // from the nodes, so every change shows at once.
    if (obj->kind() == StyleObjectKind::Path) {
        // Without paint info the outline is skipped, but the marks below are still drawn.
        if (auto *info = static_cast<StyleShapePaintInfo *>(obj->paintInfo(StyleObject::AllParts))) {
            painter->setPen(info->pen());
            painter->setBrush(info->brush());
            painter->drawPath(toPainterPath());
        }
    }

    // Marks are sized in viewport pixels.
    const double z = zoom();
    // From here on coordinates are multiplied by z while pens and radii are not. At zoom 2 the
    // point (30, 10) is drawn at (60, 20) under a scale of one half, so it stays in place and a 4
    // pixel dot stays 4 pixels.
    painter->scale(1.0 / z, 1.0 / z);
    const int n = int(m_nodes.size());

    painter->setPen(QPen(QColor(Qt::gray), 1.0, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(Qt::NoBrush);
    // The first control point is tied to the previous node and the second to its own node, showing
    // which end each one bends.
    for (int i = 0; i < n; ++i) {
        if (m_nodes.at(i).type == PathNode::Move)
            continue;
        if (i > 0)
            painter->drawLine(m_nodes.at(i - 1).point * z, controlPoint(i, 1) * z);
        painter->drawLine(m_nodes.at(i).point * z, controlPoint(i, 2) * z);
    }

    // A held mark is yellow, which vanishes on a white board: it is ringed
    // in black.
    const QPen heldRing(QColor(Qt::black), 1.0);
    for (int i = 0; i < n; ++i) {
        if (m_nodes.at(i).type == PathNode::Move)
            continue;
        for (int part = 1; part <= 2; ++part) {
            const bool selected = i == m_selectedNode && m_selectedPart == part;
            painter->setPen(selected ? heldRing : QPen(Qt::NoPen));
            painter->setBrush(QColor(selected ? Qt::yellow : Qt::blue));
            painter->drawEllipse(controlPoint(i, part) * z, ControlDotRadius, ControlDotRadius);
        }
    }

    // The nodes go on top, as they win the hit test. A position that several
    // nodes share (a closed subpath, a spur) is blue, a lone one red.
    std::map<std::pair<double, double>, int> counts;
    // Positions are counted by exact value. That works because loadElements() snaps a nearly
    // closed figure onto its start and moveNode() gives all nodes it moves the same point.
    for (const PathNode &node : m_nodes)
        ++counts[{node.point.x(), node.point.y()}];
    // Only the first node at a position is drawn. hitTestNode() also finds the lowest index there,
    // so the node picked is the one that can turn yellow.
    std::set<std::pair<double, double>> drawn;
    for (int i = 0; i < n; ++i) {
        const QPointF p = m_nodes.at(i).point;
        const std::pair<double, double> key(p.x(), p.y());
        if (!drawn.insert(key).second)
            continue;
        QColor colour = counts[key] > 1 ? QColor(Qt::blue) : QColor(Qt::red);
        const bool selected = i == m_selectedNode && m_selectedPart == 0;
        if (selected)
            colour = QColor(Qt::yellow);
        painter->setPen(selected ? heldRing : QPen(Qt::NoPen));
        painter->setBrush(colour);
        painter->drawEllipse(p * z, NodeDotRadius, NodeDotRadius);
    }
    painter->restore();
}

// Tries several steps in turn: starting a new path, grabbing a mark, the base or post-creation
// handling, and adding a node inside the path. The later steps run only while the event is
// unaccepted, so the caller must not pass in one that is accepted already.
void VHDocumentPathInplaceEdit::mousePressEvent(const QPointF &documentPoint, QMouseEvent *event)
{
    if (!event)
        return;
    const QPointF p = mapToObject(documentPoint);

    if (isCreating() && m_nodes.isEmpty()) {
        // The creation command is open already and takes the edit mode's steps.
        setActive(true, false);
        if (isActive()) {
            // Arms the drag; moving the whole path stays refused in edit mode.
            beginDrag(InsideHandle, event->position());
            PathNode start;
            start.point = p;
            PathNode end;
            end.type = PathNode::Line;
            // The small offset keeps the two nodes apart. At the very same point moveNode() would
            // treat them as one position, and the creation drag would pull the start along with
            // the end.
            end.point = p + QPointF(0.01, 0.01);
            m_nodes = {start, end};
            m_selectedPart = 0;
            m_selectedNode = 1;
            applyNodes();
            repaintNodes();
            event->accept();
            return;
        }
    }

    if (m_nodeEditing && event->button() == Qt::LeftButton) {
        const NodeHit hit = hitTestNode(p, NodeHitRadius);
        // A miss stores -1, so an earlier selection does not survive a left press on empty ground.
        m_selectedPart = hit.part;
        m_selectedNode = hit.index;
        if (hit.index != -1) {
            beginDrag(InsideHandle, event->position());
            repaintNodes();
            event->accept();
        }
    }

    if (!event->isAccepted()) {
        // Handling the press may destroy this editor. The guard turns null then, and no member may
        // be touched any more.
        QPointer<QObject> guard(this);
        if (isCreating() && m_nodeEditing)
            pressAfterCreation(p, event);
        else
            VHDocumentInplaceEdit::mousePressEvent(documentPoint, event);
        if (!guard)
            return;
    }

    if (m_nodeEditing && !event->isAccepted() && objectRect().contains(p)) {
        m_selectedNode = insertNode(p);
        m_selectedPart = 0;
        applyNodes();
        repaintNodes();
        event->accept();
    }
}

void VHDocumentPathInplaceEdit::pressAfterCreation(const QPointF &localPoint, QMouseEvent *event)
{
    // The base would take every press of a creation for the sizing drag, so
    // the path could be neither committed by a press outside nor extended.
    const int code = hitTest(localPoint);
    // The handle is recorded even for a press inside the path. That press is left unaccepted, so
    // mousePressEvent() adds a node there, and the drag armed here lets the next move carry it.
    beginDrag(code, event->position());
    if (code == NoHandle) {
        QPointer<QObject> guard(this);
        setActive(false, false);
        if (!guard)
            return;
        event->accept();
    } else if (code != InsideHandle) {
        event->accept();
    }
    updateCursor(handle());
}

// Updates the hover mark, then drags the selected node or control point if a drag is armed. The
// base class gets the event only when neither claimed it.
void VHDocumentPathInplaceEdit::mouseMoveEvent(const QPointF &documentPoint, QMouseEvent *event)
{
    if (!event)
        return;
    const QPointF p = mapToObject(documentPoint);
    if (m_nodeEditing) {
        const NodeHit hit = hitTestNode(p, NodeHitRadius);
        m_hoverPart = hit.part;
        m_hoverNode = hit.index;
        if (hit.index != -1)
            event->accept();
    }
    if (isDragging() && m_selectedNode >= 0 && m_selectedNode < m_nodes.size()) {
        // The dragged mark stays the hovered one, so the cursor does not flicker when the pointer
        // passes over other marks.
        m_hoverPart = m_selectedPart;
        m_hoverNode = m_selectedNode;
        const int i = m_selectedNode;
        if (m_selectedPart == 0) {
            moveNode(i, p);
        } else if (m_nodes.at(i).type == PathNode::Line) {
            // The other control point keeps its natural place.
            const QPointF c1 = defaultControl1(i);
            // Grabbing either handle of a line turns it into a cubic. For a line from (0, 0) to
            // (100, 0), pulling the first handle to (40, 30) leaves the second at (60, 0).
            const QPointF c2 = defaultControl2(i);
            PathNode &node = m_nodes[i];
            node.type = PathNode::Cubic;
            node.control1 = m_selectedPart == 1 ? p : c1;
            node.control2 = m_selectedPart == 2 ? p : c2;
        } else if (m_nodes.at(i).type == PathNode::Cubic) {
            if (m_selectedPart == 1)
                m_nodes[i].control1 = p;
            else
                m_nodes[i].control2 = p;
        }
        applyNodes();
        repaintNodes();
        event->accept();
    }
    if (VHDocumentEditor *canvas = editor()) {
        if (QWidget *viewport = canvas->viewport())
            viewport->setCursor(m_hoverNode != -1 ? QCursor(Qt::PointingHandCursor) : QCursor());
    }
    if (!event->isAccepted())
        VHDocumentInplaceEdit::mouseMoveEvent(documentPoint, event);
}

void VHDocumentPathInplaceEdit::mouseReleaseEvent(const QPointF &documentPoint, QMouseEvent *event)
{
    // Without a selected node mouseMoveEvent() has nothing to drag, so clearing it ends the node
    // drag before the base class finishes its own.
    if (m_nodeEditing) {
        m_selectedPart = 0;
        m_selectedNode = -1;
        repaintNodes();
    }
    VHDocumentInplaceEdit::mouseReleaseEvent(documentPoint, event);
}

// Removes a node, or puts a cubic's control point back on its default place. The handle of a
// straight line is there already, so nothing changes, yet the event is still taken and does not
// reach the base class.
void VHDocumentPathInplaceEdit::mouseDoubleClickEvent(const QPointF &documentPoint, QMouseEvent *event)
{
    if (!event)
        return;
    if (m_nodeEditing && event->button() == Qt::LeftButton) {
        const QPointF p = mapToObject(documentPoint);
        const NodeHit hit = hitTestNode(p, NodeHitRadius);
        if (hit.index != -1) {
            // No drag is armed: the pointer's jitter before the release would
            // pull the node that took the removed one's place onto the pointer.
            const int i = hit.index;
            if (hit.part == 0) {
                removeNode(i);
            } else if (m_nodes.at(i).type == PathNode::Cubic) {
                if (hit.part == 1)
                    m_nodes[i].control1 = defaultControl1(i);
                else
                    m_nodes[i].control2 = defaultControl2(i);
            }
            applyNodes();
            repaintNodes();
            event->accept();
            return;
        }
    }
    VHDocumentInplaceEdit::mouseDoubleClickEvent(documentPoint, event);
}
