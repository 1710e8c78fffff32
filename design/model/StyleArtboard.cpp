/*
 * Implements the artboard as a framed container whose workspace flag overrides the frame state.
 * The flag takes part in copying and comparing, and while it is set the frame reads as off and
 * cannot be changed.
 */
#include "design/model/StyleArtboard.h"

StyleArtboard::StyleArtboard(StyleObjectTree *tree) : StyleShapeContainer(tree, StyleObjectKind::Artboard)
{
    initFrame(true);
}

StyleArtboard::~StyleArtboard() = default;

bool StyleArtboard::calculateRectAlone(QRectF &rect)
{
    rect = childrenLayoutRect();
    return true;
}

StyleArtboard *StyleArtboard::cast(StyleObject *object)
{
    return object && object->kind() == StyleObjectKind::Artboard ? static_cast<StyleArtboard *>(object) : nullptr;
}

const StyleArtboard *StyleArtboard::cast(const StyleObject *object)
{
    return cast(const_cast<StyleObject *>(object));
}

void StyleArtboard::copyFrom(const StyleObject &source, quint64 mask)
{
    StyleShapeContainer::copyFrom(source, mask);
    // The flag is copied whatever the mask holds; a source of another kind leaves it as it was.
    if (const StyleArtboard *other = cast(&source))
        m_workspace = other->m_workspace;
}

bool StyleArtboard::equals(const StyleObject &other) const
{
    // The downcast is reached only after the base comparison succeeds, and relies on it to turn
    // away other kinds.
    return StyleShapeContainer::equals(other) && m_workspace == static_cast<const StyleArtboard &>(other).m_workspace;
}

void StyleArtboard::setWorkspace(bool workspace)
{
    m_workspace = workspace;
    invalidate();
}

bool StyleArtboard::isFrame() const
{
    return !m_workspace && StyleShapeContainer::isFrame();
}

void StyleArtboard::setFrame(bool frame)
{
    if (m_workspace)
        return;
    StyleShapeContainer::setFrame(frame);
}
