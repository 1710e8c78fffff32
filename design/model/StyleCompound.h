#pragma once

#include "design/model/StyleShapeContainer.h"

// Container whose children's outlines combine into one outline.
class StyleCompound : public StyleShapeContainer
{
public:
    // How the outlines combine; the names are those of the design file.
    enum Operation { Unknown = 0, Add = 1, Subtract = 2, Intersect = 3, Exclude = 4 };

    explicit StyleCompound(StyleObjectTree *tree);
    ~StyleCompound() override;

    void copyFrom(const StyleObject &source, quint64 mask) override;
    bool equals(const StyleObject &other) const override;

    int operation() const { return m_operation; }
    // Stores without reporting (readers and importers).
    void setOperation(int operation);

    static StyleCompound *cast(StyleObject *object);
    static const StyleCompound *cast(const StyleObject *object);

private:
    int m_operation = Unknown;
};
