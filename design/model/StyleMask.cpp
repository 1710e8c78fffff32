/*
 * Splits one child list into two runs by a stored count: mask shapes first, masked content after.
 * The accessors read that count through one clamp, so the runs never overlap and together cover
 * the list. Measuring passes on only the first run.
 */
#include "design/model/StyleMask.h"

#include <algorithm>

StyleMask::StyleMask(StyleObjectTree *tree) : StyleShapeContainer(tree, StyleObjectKind::Mask) {}

StyleMask::~StyleMask() = default;

StyleMask *StyleMask::cast(StyleObject *object)
{
    return object && object->kind() == StyleObjectKind::Mask ? static_cast<StyleMask *>(object) : nullptr;
}

const StyleMask *StyleMask::cast(const StyleObject *object)
{
    return cast(const_cast<StyleObject *>(object));
}

// The count is copied whatever mask names, provided source is a Mask too.
void StyleMask::copyFrom(const StyleObject &source, quint64 mask)
{
    StyleShapeContainer::copyFrom(source, mask);
    if (const StyleMask *other = cast(&source))
        m_maskCount = other->m_maskCount;
}

bool StyleMask::equals(const StyleObject &other) const
{
    return StyleShapeContainer::equals(other) && m_maskCount == static_cast<const StyleMask &>(other).m_maskCount;
}

int StyleMask::listedMaskCount() const
{
    // The setter stores any number, so the limit is applied on reading: 3 with two children gives
    // 2, leaving no content.
    return std::clamp(m_maskCount, 0, count());
}

void StyleMask::setMaskCount(int count)
{
    if (count == m_maskCount)
        return;
    changeValue(m_maskCount, count, StyleObjectProperty::None);
}

QList<StyleObject *> StyleMask::maskChildren() const
{
    return children().mid(0, listedMaskCount());
}

QList<StyleObject *> StyleMask::contentChildren() const
{
    return children().mid(listedMaskCount());
}

bool StyleMask::isMaskChild(const StyleObject *shape) const
{
    const int index = indexOf(shape);
    return index >= 0 && index < listedMaskCount();
}

QRectF StyleMask::calculateRects(QRectF &paintedBounds)
{
    // The mask shapes alone define the area.
    return frameRects(maskChildren(), *this, stroke(), paintedBounds);
}

void StyleMask::detach()
{
    // Stored directly, not through setMaskCount, so the reset itself announces no change.
    m_maskCount = 0;
    StyleShapeContainer::detach();
}
