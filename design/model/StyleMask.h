#pragma once

#include "design/model/StyleShapeContainer.h"

// Container whose first maskCount children are the mask shapes: they define
// the mask's area and clip the remaining children, the masked content.
class StyleMask : public StyleShapeContainer
{
public:
    explicit StyleMask(StyleObjectTree *tree);
    ~StyleMask() override;

    void copyFrom(const StyleObject &source, quint64 mask) override;
    bool equals(const StyleObject &other) const override;
    QRectF calculateRects(QRectF &paintedBounds) override;
    void detach() override;

    int maskCount() const { return m_maskCount; }
    // Reported with mask 0 (a class property).
    void setMaskCount(int count);

    QList<StyleObject *> maskChildren() const;
    QList<StyleObject *> contentChildren() const;
    bool isMaskChild(const StyleObject *shape) const;

    static StyleMask *cast(StyleObject *object);
    static const StyleMask *cast(const StyleObject *object);

private:
    // maskCount limited to the children actually listed.
    int listedMaskCount() const;

    int m_maskCount = 0;
};
