#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

class StyleShapeConstraint;
class StyleShapeMargins;

// Geometry of a shape inside its parent: visibility, rotation about the
// origin, position, dock constraint, size limits and margins. Reached through
// StyleShape::cast.
class IStyleShape
{
public:
    virtual ~IStyleShape() = default;

    virtual bool isVisible() const = 0;
    virtual void setVisible(bool visible) = 0;
    virtual double rotation() const = 0;
    virtual void setRotation(double rotation) = 0;
    virtual double originX() const = 0;
    virtual void setOriginX(double originX) = 0;
    virtual double originY() const = 0;
    virtual void setOriginY(double originY) = 0;
    // The origin point in local coordinates.
    virtual QPointF origin() const = 0;
    virtual void setOrigin(const QPointF &origin) = 0;
    virtual QPointF position() const = 0;
    virtual void setPosition(const QPointF &position) = 0;
    virtual const StyleShapeMargins &margins() const = 0;
    virtual void setMargins(const StyleShapeMargins &margins) = 0;
    virtual int scaleAlgorithmX() const = 0;
    virtual void setScaleAlgorithmX(int algorithm) = 0;
    virtual int scaleAlgorithmY() const = 0;
    virtual void setScaleAlgorithmY(int algorithm) = 0;
    virtual const StyleShapeConstraint &constraint() const = 0;
    virtual void setConstraint(const StyleShapeConstraint &constraint) = 0;
    virtual QSizeF minimumSize() const = 0;
    virtual void setMinimumSize(const QSizeF &size) = 0;
    virtual QSizeF maximumSize() const = 0;
    virtual void setMaximumSize(const QSizeF &size) = 0;
    // The local rectangle moved by the position (parent content coordinates).
    virtual QRectF geometry() const = 0;
    virtual void setGeometry(const QRectF &rect, int flags = 0) = 0;
};
