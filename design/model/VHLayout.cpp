#include "design/model/VHLayout.h"

#include "design/model/VHStyleShapeLayoutItem.h"

#include <utility>

VHLayout::~VHLayout()
{
    VHLayout::clear();
}

void VHLayout::markDirty()
{
    // Shape items, marked after every refresh, without a virtual call each.
    for (VHLayoutItem *item : std::as_const(m_items)) {
        if (item->isShapeItem())
            static_cast<VHStyleShapeLayoutItem *>(item)->markItemDirty();
        else
            item->markDirty();
    }
    m_dirty = true;
}

void VHLayout::refresh(bool canonical)
{
    VHLayoutItem *central = nullptr;
    for (VHLayoutItem *item : std::as_const(m_items)) {
        // Shape items, refreshed on every placement, without a virtual call each.
        if (item->isShapeItem())
            static_cast<VHStyleShapeLayoutItem *>(item)->refreshItem(canonical);
        else if (item->isCentral())
            central = item;
        else
            item->refresh(canonical);
    }
    if (central)
        central->refresh(canonical);
    VHLayoutItem::refresh(canonical);
}

void VHLayout::clear()
{
    // Taken whole: clearing the list while a copy shares it would give it a
    // new block, which a destructor at once frees again.
    const QList<VHLayoutItem *> items = std::exchange(m_items, {});
    ++m_itemsGeneration;
    for (VHLayoutItem *item : items)
        VHLayoutItem::dispose(item);
}

void VHLayout::addItem(VHLayoutItem *item)
{
    if (!item)
        return;
    m_items.append(item);
    item->setParent(this);
    ++m_itemsGeneration;
}
