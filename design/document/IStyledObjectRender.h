#pragma once

#include <QPointF>
#include <QSize>
#include <QString>

class QPainter;
class QRegion;

// Draws one object of a document off-screen, from a private copy, and pages
// through a component's states or the artboards of an artboards container.
class IStyledObjectRender
{
public:
    virtual ~IStyledObjectRender() = default;
    virtual void paint(QPainter *painter, const QRegion &region) = 0;
    virtual int stateCount() const = 0;
    virtual QString stateName(int index) const = 0;
    virtual int currentState() = 0;
    virtual void setCurrentState(int index) = 0;
    virtual QPointF position() const = 0;
    virtual QSize size() const = 0;
    virtual void resize(const QSize &size) = 0;
    virtual void save(const QString &fileName) = 0;
    virtual void load(const QString &fileName) = 0;
};
