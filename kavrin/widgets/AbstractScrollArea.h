#pragma once

#include <QAbstractScrollArea>
#include <QPointF>
#include <QRect>

namespace Kavrin {

class AbstractScrollAreaPrivate;
class KineticSupport;

// The family's base for scrollable, optionally zoomable surfaces. Offsets are
// doubles so that sub-pixel positions survive while the scroll bars hold
// integers. A viewport point maps to a content point through mapToViewport;
// subclasses that scale override the mappings and the scale operations.
class AbstractScrollArea : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit AbstractScrollArea(QWidget *parent = nullptr);
    ~AbstractScrollArea() override;

    double horizontalOffset() const;
    double verticalOffset() const;
    void setHorizontalOffset(double x);
    void setVerticalOffset(double y);
    void scrollTo(double x, double y);
    // Brings contentPoint under viewportPoint at the given scale; animated when
    // kinetic animation is on.
    void scrollAndScale(const QPointF &contentPoint, const QPointF &viewportPoint, double scale);

    bool isKineticAnimationEnabled() const;
    void setKineticAnimationEnabled(bool enabled);
    bool isScrollBarsTransparent() const;
    void setScrollBarsTransparent(bool transparent);
    // The content's size grown by the room transparent bars take over the
    // viewport's end edges, where they show: scrolled to its end, the content's
    // last row and column lie clear of the bars. Unchanged with opaque bars.
    // Subclasses that scroll by pixels set their ranges from it.
    QSize withOverlayBarRoom(const QSize &content) const;

    // An empty rectangle stands for the whole viewport.
    virtual void invalidate(const QRect &rect = QRect());
    // The whole viewport, after a change of the view alone (a scroll or a
    // zoom that ended): what it shows is unchanged.
    virtual void invalidateView() { invalidate(QRect()); }
    virtual double scaleFactor() const;
    // Returns false when the area does not scale.
    virtual bool setScaleFactor(double factor);
    virtual QPointF mapToViewport(const QPointF &point) const;
    virtual QPointF mapFromViewport(const QPointF &point) const;
    // Scrolls so that contentPoint comes to lie under viewportPoint; false when
    // nothing had to move.
    virtual bool scrollToViewport(const QPointF &contentPoint, const QPointF &viewportPoint);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void setupViewport(QWidget *viewport) override;
    bool viewportEvent(QEvent *event) override;
    QSize viewportSizeHint() const override;

    AbstractScrollAreaPrivate *kvr_d() const { return m_d; }

private:
    friend class KineticSupport;
    Q_DISABLE_COPY_MOVE(AbstractScrollArea)
    AbstractScrollAreaPrivate *m_d;
};

} // namespace Kavrin
