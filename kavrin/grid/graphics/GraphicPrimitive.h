#pragma once

#include <QCursor>
#include <QList>
#include <QPen>
#include <QRect>
#include <QRegion>
#include <QVariant>

#include <memory>

class QPainter;
class QWheelEvent;
class QFocusEvent;
class QMouseEvent;
class QKeyEvent;
class QInputMethodEvent;
class QContextMenuEvent;
class QHelpEvent;
class QEvent;

namespace Kavrin {

class GraphicControl;
class GraphicPrimitive;
class GridDragDropObject;
class Effects;

// The clip rectangle a primitive gives its masked children, in its content
// coordinates.
class GridGraphicMask
{
public:
    explicit GridGraphicMask(GraphicPrimitive *owner)
        : m_owner(owner)
    {
    }
    GraphicPrimitive *owner() const { return m_owner; }
    const QRect &rect() const { return m_rect; }
    void setRect(const QRect &rect) { m_rect = rect; }

private:
    GraphicPrimitive *m_owner;
    QRect m_rect;
};

// What one step of the paint traversal knows about one primitive.
struct KvrPaintData
{
    GraphicPrimitive *primitive = nullptr;
    double opacity = 1.0;
    int left = 0;
    int top = 0;
    QRegion clip;
    // The painter's clip already holds the whole primitive: left as it is.
    bool keepClip = false;
};

// A node of a retained scene hosted by a GraphicControl: a rectangle with
// optional borders that paints itself and owns its children (first painted
// first, the last on top). Not a QObject: a grid view holds thousands.
//
// Coordinates: rect() is in the parent's content coordinates (inside the
// parent's borders, shifted by the parent's scroll unless fixed on that axis).
// Handlers get points in event coordinates: the primitive's own coordinates
// plus its own scroll offsets.
class GraphicPrimitive
{
public:
    // What checkDragDropEvent answers.
    enum DropResult {
        DropUndecided = 0, // ask the parent
        DropNone = 1,      // no drop target here, stop
        DropAccepted = 2,  // this primitive is the target
    };

    // A child of parent, in parent's control.
    explicit GraphicPrimitive(GraphicPrimitive *parent);
    // A root (parent null) or a primitive whose parent is given later.
    GraphicPrimitive(GraphicControl *control, GraphicPrimitive *parent);
    // Unlinks from the parent, deletes the children, and lets the control
    // forget this primitive wherever it holds it.
    virtual ~GraphicPrimitive();

    virtual QRect clipRect() const;
    virtual int borderLeft() const;
    virtual int borderRight() const;
    virtual int borderTop() const;
    virtual int borderBottom() const;
    virtual const QPen &borderPen() const;
    virtual QRect viewRect() const;
    virtual QCursor cursor() const;
    virtual bool hasCursor() const;
    virtual void updateLayout();
    virtual bool scrollable() const;
    virtual bool embeded() const;
    virtual QSize sizeHint() const;
    // The painter's origin is the primitive's top-left corner, clipped to clipRect().
    virtual void paintEvent(QPainter &painter);
    virtual void resizeEvent(const QRect &rect);
    virtual void wheelEvent(const QPoint &point, QWheelEvent *event);
    virtual void focusInEvent(QFocusEvent *event);
    virtual void focusOutEvent(QFocusEvent *event);
    virtual void mouseMoveEvent(const QPoint &point, QMouseEvent *event);
    virtual void mousePressEvent(const QPoint &point, QMouseEvent *event);
    virtual void mouseReleaseEvent(const QPoint &point, QMouseEvent *event);
    virtual void mouseDoubleClickEvent(const QPoint &point, QMouseEvent *event);
    virtual void mouseOverEvent(const QPoint &point);
    virtual void mouseOutEvent();
    // Left unaccepted, a key goes on to the parent.
    virtual void keyPressEvent(QKeyEvent *event);
    virtual void keyReleaseEvent(QKeyEvent *event);
    virtual void shortcutOverrideEvent(QKeyEvent *event);
    virtual QVariant inputMethodQuery(Qt::InputMethodQuery query) const;
    virtual void inputMethodEvent(QInputMethodEvent *event);
    virtual void windowBlockedEvent(QEvent *event);
    virtual void windowUnBlockedEvent(QEvent *event);
    virtual DropResult checkDragDropEvent(const QPoint &point, GridDragDropObject *object);
    // Passes the request on to the parent.
    virtual void showContextMenuEvent(const QPoint &point, QContextMenuEvent *event);
    virtual void toolTipEvent(const QPoint &point, QHelpEvent *event);
    // A timeout started with the control's effects has expired.
    virtual void timeoutEvent();
    virtual void paintBorder(QPainter &painter);
    // Asked on a left press: a drag, sizing or selection object, or null.
    virtual GridDragDropObject *createDragDropObject(const QPoint &point);

    // Tree.
    void setParentGP(GraphicPrimitive *parent);
    GraphicPrimitive *parentGP() const { return m_parent; }
    const QList<GraphicPrimitive *> &childrenGP() const { return m_children; }
    GraphicControl *control() const { return m_control; }
    void raise();
    void lower();

    // Identity and flags.
    void setId(int id) { m_id = id; }
    int id() const { return m_id; }
    void setVisibility(bool visible);
    bool visibility() const { return m_visibility; }
    bool visibleOnScreen() const;
    void setTransparent(bool transparent) { m_transparent = transparent; }
    bool transparent() const { return m_transparent; }
    void setChildrenDrawable(bool drawable) { m_childrenDrawable = drawable; }
    bool childrenDrawable() const { return m_childrenDrawable; }
    void setMasked(bool masked) { m_masked = masked; }
    bool isMasked() const { return m_masked; }
    GridGraphicMask &mask() { return m_mask; }
    const GridGraphicMask &mask() const { return m_mask; }
    void setOpacity(double opacity) { m_opacity = opacity; }
    double opacity() const { return m_opacity; }
    void setCursor(const QCursor &cursor);
    bool isLeftButtonPressed() const { return m_leftButtonPressed; }
    bool isLeftButtonDblClicked() const { return m_leftButtonDblClicked; }

    // Borders: none of these repaints or lays out.
    void setBorder(int width);
    void setBorder(int left, int right, int top, int bottom);
    void setBorderLeft(int width) { m_borderLeft = width; }
    void setBorderRight(int width) { m_borderRight = width; }
    void setBorderTop(int width) { m_borderTop = width; }
    void setBorderBottom(int width) { m_borderBottom = width; }
    void setBorderPen(const QPen &pen) { m_borderPen = pen; }
    void setBorderColor(const QColor &color) { m_borderPen.setColor(color); }
    void setBorderBrush(const QBrush &brush) { m_borderPen.setBrush(brush); }
    QColor borderColor() const { return m_borderPen.color(); }
    QBrush borderBrush() const { return m_borderPen.brush(); }

    // Geometry: a setter calls resizeEvent only when the rectangle changed.
    const QRect &rect() const { return m_rect; }
    int left() const { return m_rect.left(); }
    int top() const { return m_rect.top(); }
    int right() const { return m_rect.right(); }
    int bottom() const { return m_rect.bottom(); }
    int width() const { return m_rect.width(); }
    int height() const { return m_rect.height(); }
    QSize size() const { return m_rect.size(); }
    void setRect(const QRect &rect);
    void setLeft(int left);
    void setTop(int top);
    void setWidth(int width);
    void setHeight(int height);
    // The content area in own coordinates: the rectangle inside the borders.
    QRect boundedRect() const;

    // Focus and hover, as the control sees them.
    bool hasFocus() const;
    void setFocus();
    bool isMouseOver() const;
    bool isMouseOverRecursive() const;

    // Repaint requests; update() coalesces until the primitive is painted.
    void update();
    void update(const QRect &rect);
    void repaint();
    void repaint(const QRect &rect);
    bool isUpdating() const { return m_updating; }

    QPoint mapToSite(const QPoint &point) const;
    QPoint mapFromSite(const QPoint &point) const;
    QPoint mapToGlobal(const QPoint &point) const;
    QPoint mapFromGlobal(const QPoint &point) const;
    QPoint mapViewportToSite(const QPoint &point) const;
    QPoint mapViewportFromSite(const QPoint &point) const;
    QPoint mapViewportToGlobal(const QPoint &point) const;
    QPoint mapViewportFromGlobal(const QPoint &point) const;

    // Printing keeps the painter's clip for what lies whole inside it.
    void paint(QPainter &painter, int x, int y, int scrollX, int scrollY, double opacity, const QRegion &region,
               bool printing = false);
    // The primitive and its subtree at the painter's origin.
    void print(QPainter &painter);
    static void drawBorderPrimitive(QPainter &painter, QPen pen, const QRect &rect, const QRect &second, int left,
                                    int right, int top, int bottom);

protected:
    void layoutChanged() { m_layoutChanged = true; }
    bool isLayoutChanged() const { return m_layoutChanged; }
    QRect translateToSiteRect(const QRect &rect) const;
    QRect translateFromSiteRect(const QRect &rect) const;
    static void paintData(QPainter &painter, KvrPaintData &data, bool prepareOnly);
    GraphicPrimitive *hitTest(const QPoint &point, int x, int y, int scrollX, int scrollY, const QRect &clip);
    // Whether a release (or double click) with button completes a click on this primitive.
    bool checkClickEvent(QMouseEvent *event, bool dblClick, Qt::MouseButton button) const;
    Effects *effects() const;

private:
    friend class GraphicControl;
    friend class GraphicControlPrivate;
    friend class ScrollableGraphicPrimitive;
    Q_DISABLE_COPY_MOVE(GraphicPrimitive)

    // The site offset of this primitive's parent content origin, scroll included.
    QPoint siteOffset() const;
    QPoint ownScroll() const;
    // The content area of this primitive at (dx, dy) less its scroll bars,
    // which clips every child.
    QRect childArea(int dx, int dy) const;
    void setRectInternal(const QRect &rect);
    void requestUpdate(const QRect &rect, bool immediate);
    // The parent's index of its children no longer holds: this primitive
    // came, went, moved or changed what it scrolls with.
    void placementChanged();
    struct ChildIndex;
    const ChildIndex &childIndex();

    GraphicControl *m_control;
    int m_id = 0;
    QRect m_rect = QRect(0, 0, 100, 50);
    QPen m_borderPen = QPen(QBrush(Qt::black), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    int m_borderLeft = 0;
    int m_borderRight = 0;
    int m_borderTop = 0;
    int m_borderBottom = 0;
    GraphicPrimitive *m_parent;
    QList<GraphicPrimitive *> m_children;
    // Built by the first hit test over many children; dropped on any change.
    std::unique_ptr<ChildIndex> m_childIndex;
    bool m_visibility = true;
    double m_opacity = 1.0;
    QCursor m_cursor;
    bool m_leftButtonPressed = false;
    bool m_leftButtonDblClicked = false;
    GridGraphicMask m_mask;
    bool m_transparent = false;
    bool m_layoutChanged = false;
    bool m_fixedX = false;
    bool m_fixedY = false;
    bool m_masked = false;
    bool m_childrenDrawable = true;
    bool m_updating = false;
    bool m_hasCursor = false;
};

} // namespace Kavrin
