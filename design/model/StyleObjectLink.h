#pragma once

#include "design/model/StyleShapeContainer.h"

#include <QUuid>

// A shape that shows another shape of the same tree, found by its uuid.
class StyleObjectLink : public StyleShapeContainer
{
public:
    explicit StyleObjectLink(StyleObjectTree *tree);
    ~StyleObjectLink() override;

    void copyFrom(const StyleObject &source, quint64 mask) override;
    bool equals(const StyleObject &other) const override;
    void doSetRect(const QRectF &rect, int flags) override;
    QRectF calculateRects(QRectF &paintedBounds) override;

    const QUuid &targetUuid() const { return m_targetUuid; }
    // Stores without reporting (readers and importers).
    void setTargetUuid(const QUuid &uuid);

    // Looks the target up; true when it is a shape. The first time a target is
    // found, the link takes its name and visibility.
    bool resolve();
    // The target shape; null when the link has no tree or nothing is found.
    StyleObject *target();

    static StyleObjectLink *cast(StyleObject *object);
    static const StyleObjectLink *cast(const StyleObject *object);

private:
    QUuid m_targetUuid;
    // The object last found under the uuid. Only compared, never followed:
    // every use looks the uuid up again, so a removed target cannot be reached.
    const StyleObject *m_lastTarget = nullptr;
};
