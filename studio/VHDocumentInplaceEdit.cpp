#include "studio/VHDocumentInplaceEdit.h"

#include "design/document/IStyleDocument.h"
#include "design/model/IStyleObjectTree.h"
#include "design/model/StyleComponent.h"
#include "design/model/StyleLayoutSupport.h"
#include "design/model/StyleObjectLayout.h"
#include "design/model/StyleShape.h"
#include "design/model/StyleShapeConstraint.h"
#include "design/model/StyleShapeFill.h"
#include "design/model/StyleShapeStroke.h"
#include "design/model/StyleText.h"
#include "design/model/StyleTextFrame.h"
#include "studio/VHDocumentEditor.h"
#include "studio/VHDocumentPanel.h"
#include "studio/VHDocumentPropertyPanel.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintDevice>
#include <QPainterPath>
#include <QPalette>
#include <QPen>
#include <QPointer>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

// A handle is this many viewport pixels wide at every zoom.
constexpr double HandleSize = 10.0;
// A painted round handle's radius, in viewport pixels.
constexpr double HandleRadius = 5.0;

// A frame this small on screen (a line of text) has its handles drawn
// outside its corners, and what lies inside it is the object itself.
bool isSmallFrame(const QSizeF &onScreen)
{
    return onScreen.width() < 6 * HandleRadius || onScreen.height() < 6 * HandleRadius;
}

Qt::CursorShape cursorForHandle(int code)
{
    switch (code) {
    case VHDocumentInplaceEdit::LeftHandle:
    case VHDocumentInplaceEdit::RightHandle:
        return Qt::SizeHorCursor;
    case VHDocumentInplaceEdit::TopLeftHandle:
    case VHDocumentInplaceEdit::BottomRightHandle:
        return Qt::SizeFDiagCursor;
    case VHDocumentInplaceEdit::TopHandle:
    case VHDocumentInplaceEdit::BottomHandle:
        return Qt::SizeVerCursor;
    case VHDocumentInplaceEdit::TopRightHandle:
    case VHDocumentInplaceEdit::BottomLeftHandle:
        return Qt::SizeBDiagCursor;
    default:
        return Qt::ArrowCursor;
    }
}

void setLayoutInteractive(StyleObject *container, bool on)
{
    if (!container)
        return;
    if (StyleObjectLayout *layout = StyleLayoutSupport::layoutOf(container, true))
        layout->setInteractive(on);
}

} // namespace

VHDocumentInplaceEdit::VHDocumentInplaceEdit(VHDocumentEditor *editor, StyleObject *object)
    : m_editor(editor)
{
    setObject(object);
}

VHDocumentInplaceEdit::~VHDocumentInplaceEdit()
{
    if (isActive()) {
        setFlag(ActiveFlag, false);
        if (IStyleDocument *doc = document())
            doc->setSelectionPainted(true);
        deactivated();
        endEdit(false);
    }
}

IStyleDocument *VHDocumentInplaceEdit::document() const
{
    VHDocumentPanel *owner = panel();
    return owner ? owner->document() : nullptr;
}

VHDocumentPanel *VHDocumentInplaceEdit::panel() const
{
    return m_editor ? m_editor->panel() : nullptr;
}

double VHDocumentInplaceEdit::zoom() const
{
    const double z = m_editor ? m_editor->scaleFactor() : 1.0;
    return z > 0.0 ? z : 1.0;
}

void VHDocumentInplaceEdit::setObject(StyleObject *object)
{
    m_objectId = object ? object->uuid() : QUuid();
    setFlag(BoundFlag, object != nullptr);
}

StyleObject *VHDocumentInplaceEdit::object() const
{
    if (m_objectId.isNull())
        return nullptr;
    IStyleDocument *doc = document();
    IStyleObjectTree *tree = doc ? doc->objectTree() : nullptr;
    if (!tree)
        return nullptr;
    return doc->object(tree->find(m_objectId));
}

void VHDocumentInplaceEdit::setFlag(Flag flag, bool on)
{
    if (on)
        m_flags |= flag;
    else
        m_flags &= quint8(~flag);
}

// Virtual operations -------------------------------------------------------------

void VHDocumentInplaceEdit::setActive(bool active, bool cancel)
{
    if (isActive() == active)
        return;
    IStyleDocument *doc = document();
    StyleObject *obj = object();
    // Edit mode needs an object to name its command.
    if (active && (!doc || !obj))
        return;
    setFlag(ActiveFlag, active);
    if (doc)
        doc->setSelectionPainted(!(active && paintsObjectWhileActive()));
    if (active) {
        beginCommand(editCommandKind(), obj->name());
        activated();
    } else {
        deactivated();
        endEdit(cancel);
    }
}

void VHDocumentInplaceEdit::paint(QPainter *painter)
{
    StyleObject *obj = object();
    if (!painter || !obj)
        return;
    const double z = zoom();
    painter->save();
    painter->scale(1.0 / z, 1.0 / z);
    paintFrame(painter, obj);
    painter->restore();
}

void VHDocumentInplaceEdit::wheelEvent(const QPointF &, QWheelEvent *)
{
}

void VHDocumentInplaceEdit::focusInEvent(QFocusEvent *)
{
}

void VHDocumentInplaceEdit::focusOutEvent(QFocusEvent *)
{
}

void VHDocumentInplaceEdit::mouseMoveEvent(const QPointF &documentPoint, QMouseEvent *event)
{
    const int code = isDragging() ? m_handle : hitTest(mapToObject(documentPoint));
    updateCursor(code);
    if (event && dragTo(m_handle, event->position()))
        event->accept();
}

void VHDocumentInplaceEdit::mousePressEvent(const QPointF &documentPoint, QMouseEvent *event)
{
    if (!event)
        return;
    const QPointF local = mapToObject(documentPoint);
    if (isCreating()) {
        // The new object is sized from its top-left by its bottom-right
        // handle, which follows the pointer: an object that starts with a size
        // of its own (a component instance, a text) would otherwise keep that
        // size as a gap between its corner and the pointer.
        beginDrag(BottomRightHandle, event->position());
        m_grabDx = 0.0;
        m_grabDy = 0.0;
        event->accept();
    } else {
        const int code = hitTest(local);
        beginDrag(code, event->position());
        // A press inside is left to the canvas, which may pick another object.
        if (code != NoHandle && code != InsideHandle)
            event->accept();
    }
    if (isActive() && m_handle == NoHandle) {
        QPointer<QObject> guard(this);
        setActive(false, false);
        if (!guard)
            return;
        event->accept();
    }
    updateCursor(m_handle);
}

void VHDocumentInplaceEdit::mouseReleaseEvent(const QPointF &, QMouseEvent *event)
{
    if (isDragging() && !isActive()) {
        QPointer<QObject> guard(this);
        endEdit(false);
        if (!guard)
            return;
        if (event)
            event->accept();
    }
    setFlag(DraggingFlag, false);
    m_handle = NoHandle;
    if (StyleObject *obj = object()) {
        // Only a layout that exists can be interactive: none is made here.
        if (StyleObject *parent = obj->parent())
            if (StyleObjectLayout *layout = StyleLayoutSupport::layoutOf(parent, false))
                layout->setInteractive(false);
    }
}

void VHDocumentInplaceEdit::mouseDoubleClickEvent(const QPointF &documentPoint, QMouseEvent *event)
{
    if (!event)
        return;
    const QPointF local = mapToObject(documentPoint);
    const int code = hitTest(local);
    beginDrag(code, event->position());
    if (code == NoHandle)
        return;
    updateCursor(code);
    if (code == InsideHandle && isEditArea(local)) {
        setActive(true, false);
        event->accept();
    } else if (code != InsideHandle) {
        event->accept();
    }
}

void VHDocumentInplaceEdit::enterEvent(const QPointF &)
{
}

void VHDocumentInplaceEdit::leaveEvent()
{
    if (m_editor && m_editor->viewport())
        m_editor->viewport()->setCursor(QCursor());
}

void VHDocumentInplaceEdit::keyPressEvent(QKeyEvent *event)
{
    if (!event)
        return;
    const int key = event->key();
    if (key == Qt::Key_Escape && isActive()) {
        setActive(false, true);
        event->accept();
    } else if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F2) && !isActive() && object()) {
        setActive(true, false);
        event->accept();
    }
}

void VHDocumentInplaceEdit::keyReleaseEvent(QKeyEvent *)
{
}

void VHDocumentInplaceEdit::shortcutEvent(QEvent *)
{
}

bool VHDocumentInplaceEdit::isEditArea(const QPointF &) const
{
    return false;
}

QRectF VHDocumentInplaceEdit::boundingRect() const
{
    StyleObject *obj = object();
    if (!obj)
        return QRectF();
    const double s = HandleSize / zoom();
    return obj->rect().adjusted(-s, -s, s, s).united(obj->boundingRect());
}

void VHDocumentInplaceEdit::changed()
{
    if (m_editor)
        m_editor->invalidateEditChange(this);
    refreshProperties();
}

void VHDocumentInplaceEdit::refreshProperties()
{
    if (VHDocumentPanel *owner = panel())
        if (VHDocumentPropertyPanel *properties = owner->propertyPanel())
            properties->objectChanged(nullptr);
}

void VHDocumentInplaceEdit::activated()
{
}

void VHDocumentInplaceEdit::deactivated()
{
}

int VHDocumentInplaceEdit::createCommandKind() const
{
    return 0;
}

int VHDocumentInplaceEdit::editCommandKind() const
{
    return 0;
}

StyleObject *VHDocumentInplaceEdit::createObject(StyleObject *, int)
{
    return nullptr;
}

void VHDocumentInplaceEdit::paintFrame(QPainter *painter, StyleObject *object)
{
    if (!m_editor || !m_editor->canEditObject(object))
        return;
    paintSelectionFrame(painter, object, frameColor(object));
}

int VHDocumentInplaceEdit::hitTest(const QPointF &localPoint) const
{
    StyleObject *obj = object();
    if (!obj)
        return NoHandle;
    const double s = HandleSize / zoom();
    const QRectF r = obj->rect().adjusted(-s / 2, -s / 2, s / 2, s / 2);
    if (!r.contains(localPoint))
        return NoHandle;
    // The grips around a small frame would cover all of it: a press on a
    // small text resized it and a double click never reached its editor.
    // They keep the ring outside it, where its handles are drawn.
    if (isSmallFrame(obj->rect().size() * zoom()) && obj->rect().contains(localPoint))
        return InsideHandle;
    const QPointF q = localPoint - r.topLeft();
    const double w = r.width();
    const double h = r.height();
    const struct
    {
        QRectF area;
        int code;
    } areas[] = {
        {QRectF(w - s, h - s, s, s), BottomRightHandle},
        {QRectF(0, 0, s, s), TopLeftHandle},
        {QRectF(s, 0, w - 2 * s, s), TopHandle},
        {QRectF(w - s, 0, s, s), TopRightHandle},
        {QRectF(w - s, s, s, h - 2 * s), RightHandle},
        {QRectF(s, h - s, w - 2 * s, s), BottomHandle},
        {QRectF(0, h - s, s, s), BottomLeftHandle},
        {QRectF(0, s, s, h - 2 * s), LeftHandle},
    };
    for (const auto &entry : areas) {
        if (entry.area.contains(q))
            return entry.code;
    }
    return InsideHandle;
}

bool VHDocumentInplaceEdit::paintsObjectWhileActive() const
{
    return false;
}

// Non-virtual operations ---------------------------------------------------------

QPointF VHDocumentInplaceEdit::mapToObject(const QPointF &documentPoint) const
{
    StyleObject *obj = object();
    if (!obj)
        return documentPoint;
    return objectTransformTo(obj, nullptr).inverted().map(documentPoint);
}

bool VHDocumentInplaceEdit::containsPoint(const QPointF &documentPoint) const
{
    if (!object())
        return false;
    return boundingRect().contains(mapToObject(documentPoint));
}

QRectF VHDocumentInplaceEdit::objectRect() const
{
    StyleObject *obj = object();
    return obj ? obj->rect() : QRectF();
}

QRectF VHDocumentInplaceEdit::toScreen(const QRectF &rect) const
{
    const double z = zoom();
    return QRectF(rect.topLeft() * z, rect.size() * z);
}

void VHDocumentInplaceEdit::beginCommand(int kind, const QString &text)
{
    IStyleDocument *doc = document();
    // A step taken in edit mode joins the edit mode's command.
    if (doc && !doc->isCommandOpen())
        doc->beginCommand(kind, text);
}

void VHDocumentInplaceEdit::endEdit(bool cancel)
{
    IStyleDocument *doc = document();
    if (doc && doc->isCommandOpen()) {
        VHDocumentPanel *owner = panel();
        if (!cancel) {
            if (isCreating()) {
                StyleObject *obj = object();
                StyleShape *shape = StyleShape::cast(obj);
                // New shapes are never exactly empty (the model keeps a minimum
                // extent, a polyline starts from its small diamond): a click that
                // sized nothing leaves both sides under one unit. A new text
                // shows its measured string until a size is given to its frame.
                const QRectF current = obj ? obj->rect() : QRectF();
                const StyleText *newText = StyleText::cast(obj);
                const bool unsized = newText
                    ? newText->textFrame().type() == StyleTextFrame::Area && !(newText->textFrame().width() > 0.0)
                        && !(newText->textFrame().height() > 0.0)
                    : current.width() < 1.0 && current.height() < 1.0;
                if (shape && unsized) {
                    if (StyleText *text = StyleText::cast(obj)) {
                        // Its one line, as wide as what is typed into it.
                        text->setTextFrame(
                            StyleTextFrame(StyleTextFrame::AutoWidth, -1.0, obj->boundingRect().height()));
                    } else {
                        shape->setRect(QRectF(current.topLeft(), QSizeF(100.0, 100.0)), 0);
                    }
                    // The document reports no geometry: the canvas and the
                    // panel hear of the size the click gave from here.
                    changed();
                }
                if (owner)
                    owner->setSelectionTool();
            }
        }
        setFlag(CreatingFlag, false);
        doc->endCommand(cancel);
        if (owner)
            Q_EMIT owner->panelUpdated();
        return;
    }
    setFlag(CreatingFlag, false);
}

void VHDocumentInplaceEdit::beginEdit(StyleObject *parent, const QPointF &documentPoint)
{
    IStyleDocument *doc = document();
    if (!doc)
        return;
    if (m_flags & BoundFlag) {
        StyleObject *obj = object();
        if (!obj || doc->selectedObject().data() == obj)
            return;
        // Selecting is an undoable step of its own.
        beginCommand(SelectCommand, obj->name());
        doc->select(StyleObjectRef(obj));
        endEdit(false);
        return;
    }

    StyleObject *container = parent;
    QPointF local;
    if (!container && m_editor)
        container = m_editor->hitObject(documentPoint, &local);
    if (container && !container->isContainer())
        container = container->parent();
    local = doc->mapToLocal(documentPoint, StyleObjectRef(container), nullptr);
    int index = -1;
    if (container) {
        if (StyleObject *under = doc->objectAt(local, nullptr, StyleObjectRef(container), false))
            index = container->indexOf(under);
    }
    setLayoutInteractive(container, true);

    beginCommand(createCommandKind(), QString());
    setFlag(CreatingFlag, true);
    StyleObject *created = createObject(container, index);
    if (!created) {
        if (doc->isCommandOpen())
            doc->endCommand(true);
        setFlag(CreatingFlag, false);
        setLayoutInteractive(container, false);
        if (VHDocumentPanel *owner = panel())
            Q_EMIT owner->panelUpdated();
        return;
    }

    setObject(created);
    doc->setCommandText(created->name());
    // The document may place the object elsewhere than asked (an artboard goes
    // to the artboards, a component's child to its active state): position it
    // in the coordinates of the parent it really has.
    if (created->parent() != container) {
        local = doc->mapToLocal(documentPoint, StyleObjectRef(created->parent()), nullptr);
        // The release frees the layout of the parent the object really has.
        setLayoutInteractive(container, false);
        setLayoutInteractive(created->parent(), true);
    }
    if (StyleShape *shape = StyleShape::cast(created)) {
        created->beginUpdate();
        shape->setConstraint(StyleShapeConstraint());
        shape->setPosition(local);
        created->endUpdate();
    }
    doc->select(StyleObjectRef(created));
}

void VHDocumentInplaceEdit::beginDrag(int code, const QPointF &viewportPoint)
{
    m_handle = code;
    if (code == NoHandle)
        return;
    m_pressViewportPoint = viewportPoint;
    m_pressDocumentPoint = m_editor ? m_editor->mapToViewport(viewportPoint) : viewportPoint;
    m_lastDocumentPoint = m_pressDocumentPoint;
    m_moved = false;
    const QPointF p = mapToObject(m_pressDocumentPoint);
    const QRectF r = objectRect();
    m_grabDx = 0.0;
    m_grabDy = 0.0;
    if (code == LeftHandle || code == TopLeftHandle || code == BottomLeftHandle)
        m_grabDx = r.left() - p.x();
    if (code == TopLeftHandle || code == TopHandle || code == TopRightHandle)
        m_grabDy = r.top() - p.y();
    if (code == TopRightHandle || code == RightHandle || code == BottomRightHandle)
        m_grabDx = r.right() - p.x();
    if (code == BottomRightHandle || code == BottomHandle || code == BottomLeftHandle)
        m_grabDy = r.bottom() - p.y();
    setFlag(DraggingFlag, true);
}

bool VHDocumentInplaceEdit::dragTo(int code, const QPointF &viewportPoint)
{
    if (code == NoHandle || (isActive() && code == InsideHandle) || !m_editor)
        return false;
    StyleObject *obj = object();
    StyleShape *shape = StyleShape::cast(obj);
    if (!shape || !m_editor->canEditObject(obj))
        return false;

    if (!m_moved) {
        const double d = std::abs(viewportPoint.x() - m_pressViewportPoint.x())
            + std::abs(viewportPoint.y() - m_pressViewportPoint.y());
        if (d <= QApplication::startDragDistance())
            return true;
        m_moved = true;
        if (!isActive())
            beginCommand(code == InsideHandle ? MoveCommand : ResizeCommand, obj->name());
    }

    const QTransform inverse = objectTransformTo(obj, nullptr).inverted();
    const QPointF documentPoint = m_editor->mapToViewport(viewportPoint);
    const QPointF next = inverse.map(documentPoint);
    const QPointF last = inverse.map(m_lastDocumentPoint);
    m_lastDocumentPoint = documentPoint;

    if (code == InsideHandle) {
        shape->setPosition(shape->position() + (next - last));
    } else {
        QRectF r = objectRect();
        const double x = next.x() + m_grabDx;
        const double y = next.y() + m_grabDy;
        // Edges never cross: the rect shrinks to nothing but never flips.
        if (code == LeftHandle || code == TopLeftHandle || code == BottomLeftHandle)
            r.setLeft(std::min(x, r.right()));
        if (code == TopRightHandle || code == RightHandle || code == BottomRightHandle)
            r.setRight(std::max(x, r.left()));
        if (code == TopLeftHandle || code == TopHandle || code == TopRightHandle)
            r.setTop(std::min(y, r.bottom()));
        if (code == BottomRightHandle || code == BottomHandle || code == BottomLeftHandle)
            r.setBottom(std::max(y, r.top()));
        shape->setGeometry(r.translated(shape->position()), 0);
    }
    changed();
    return true;
}

void VHDocumentInplaceEdit::updateCursor(int code)
{
    if (!m_editor || !m_editor->viewport())
        return;
    if (code != NoHandle && m_editor->canEditObject(object()))
        m_editor->viewport()->setCursor(cursorForHandle(code));
    else
        m_editor->viewport()->setCursor(QCursor());
}

StyleObject *VHDocumentInplaceEdit::createDocumentObject(int kind, StyleObject *parent, int index) const
{
    IStyleDocument *doc = document();
    if (!doc || !parent)
        return nullptr;
    return doc->createObject(QUuid::createUuid(), QUuid(), kind, StyleObjectRef(parent), index, QString());
}

StyleShapeFill VHDocumentInplaceEdit::whiteFill()
{
    StyleShapeFill fill;
    fill.setFillType(StyleShapeFill::Solid);
    fill.setColor(QColor(Qt::white));
    fill.setTransparent(false);
    fill.setOpacity(1.0);
    return fill;
}

StyleShapeStroke VHDocumentInplaceEdit::strokeOf(const QColor &color)
{
    StyleShapeStroke stroke;
    stroke.setColor(color);
    return stroke;
}

QColor VHDocumentInplaceEdit::frameColor(StyleObject *object) const
{
    if (object && object->kind() == StyleObjectKind::Component)
        return QColor(Qt::darkGreen);
    return m_editor ? m_editor->palette().color(QPalette::Highlight) : QColor(Qt::blue);
}

void VHDocumentInplaceEdit::paintSelectionFrame(QPainter *painter, StyleObject *object, const QColor &color)
{
    if (!painter || !object)
        return;
    const QRectF frame = toScreen(object->rect());
    const QRectF bounds = toScreen(object->boundingRect());

    int handleStyle = 0;
    if (const StyleComponent *component = StyleComponent::cast(object))
        handleStyle = component->role() == 3 ? 1 : 2;

    // The bounds first: drawn last, their red dots showed through the
    // handles' white.
    drawDashedRect(painter, bounds, QPen(QColor(Qt::red), 0.5, Qt::DotLine, Qt::FlatCap, Qt::MiterJoin));

    const QPen framePen(color, 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    painter->setPen(framePen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(frame);

    // While the editor draws the object itself (a text being typed) nothing
    // is resized: handles would only cover its first and last letters.
    if (isActive() && paintsObjectWhileActive())
        return;
    painter->setBrush(handleStyle == 2 ? QColor(Qt::green) : QColor(Qt::white));
    constexpr double radius = HandleRadius;
    // On a small frame (a line of text) handles centred on the corners
    // cover what is drawn there: they move out until they only touch them.
    const bool small = isSmallFrame(frame.size());
    const double out = small ? radius * 0.75 : 0.0;
    const struct
    {
        QPointF point;
        QPointF outward;
    } corners[] = {{frame.topLeft(), {-out, -out}},
                   {frame.topRight(), {out, -out}},
                   {frame.bottomLeft(), {-out, out}},
                   {frame.bottomRight(), {out, out}}};
    for (const auto &corner : corners) {
        const QPointF centre = corner.point + corner.outward;
        QPainterPath path;
        if (handleStyle == 0) {
            path.addEllipse(centre, radius, radius);
        } else {
            QPainterPath square;
            square.addRect(QRectF(-4.0, -4.0, 8.0, 8.0));
            QTransform t;
            t.translate(centre.x(), centre.y());
            t.rotate(45.0);
            path = t.map(square);
        }
        painter->drawPath(path);
    }
}

void VHDocumentInplaceEdit::drawDashedRect(QPainter *painter, const QRectF &rect, const QPen &pen)
{
    // Where the painter cuts an outline at the device or at the clip, its
    // dashing starts the pattern over there: the dashes would shift with the
    // scroll position, and pixels a scroll moves would not meet those drawn
    // after it. The outline is cut here first, at those bounds, and each
    // piece carries the pattern on from the rect's top-left corner.
    painter->setBrush(Qt::NoBrush);
    painter->setPen(pen);
    bool invertible = false;
    const QTransform inverse = painter->transform().inverted(&invertible);
    const QPaintDevice *device = painter->device();
    if (pen.style() == Qt::SolidLine || pen.style() == Qt::NoPen || !invertible || !device) {
        painter->drawRect(rect);
        return;
    }
    QRectF view = inverse.mapRect(QRectF(0, 0, device->width(), device->height()));
    if (painter->hasClipping())
        view &= painter->clipBoundingRect();

    // The outline runs as the painter draws a rect: clockwise from the top left.
    const QPointF corners[5] = {rect.topLeft(), rect.topRight(), rect.bottomRight(), rect.bottomLeft(),
                                rect.topLeft()};
    double at[5] = {0.0};
    for (int i = 0; i < 4; ++i)
        at[i + 1] = at[i] + QLineF(corners[i], corners[i + 1]).length();
    auto pointAt = [&](double distance) {
        int i = 0;
        while (i < 3 && distance > at[i + 1])
            ++i;
        const double length = at[i + 1] - at[i];
        return length > 0.0 ? corners[i] + (corners[i + 1] - corners[i]) * ((distance - at[i]) / length) : corners[i];
    };

    // The stretches of the outline in view, joined where they meet at a corner.
    QList<QPair<double, double>> shown;
    for (int i = 0; i < 4; ++i) {
        const QPointF a = corners[i];
        const QPointF b = corners[i + 1];
        double from = 0.0;
        double to = 1.0;
        const double d[2] = {b.x() - a.x(), b.y() - a.y()};
        const double lo[2] = {view.left() - a.x(), view.top() - a.y()};
        const double hi[2] = {view.right() - a.x(), view.bottom() - a.y()};
        for (int axis = 0; axis < 2 && from <= to; ++axis) {
            if (d[axis] == 0.0) {
                if (lo[axis] > 0.0 || hi[axis] < 0.0)
                    to = -1.0;
                continue;
            }
            const double t0 = lo[axis] / d[axis];
            const double t1 = hi[axis] / d[axis];
            from = std::max(from, std::min(t0, t1));
            to = std::min(to, std::max(t0, t1));
        }
        if (from > to)
            continue;
        const double start = at[i] + from * (at[i + 1] - at[i]);
        const double end = at[i] + to * (at[i + 1] - at[i]);
        if (!shown.isEmpty() && shown.last().second >= start)
            shown.last().second = end;
        else
            shown.append({start, end});
    }
    if (shown.size() == 1 && shown.first().first == 0.0 && shown.first().second == at[4]) {
        painter->drawRect(rect);
        return;
    }
    // The pattern counts in pen widths, and in whole pixels for thinner pens.
    const double unit = std::max(pen.widthF(), 1.0);
    for (const auto &[start, end] : std::as_const(shown)) {
        if (!(end > start))
            continue;
        QPolygonF piece;
        piece << pointAt(start);
        for (int c = 1; c < 4; ++c) {
            if (at[c] > start && at[c] < end)
                piece << corners[c];
        }
        piece << pointAt(end);
        QPen carried = pen;
        carried.setDashOffset(pen.dashOffset() + start / unit);
        painter->setPen(carried);
        painter->drawPolyline(piece);
    }
    painter->setPen(pen);
}
