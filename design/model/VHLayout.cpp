#include "design/model/VHLayout.h"

#include "design/model/VHStyleShapeLayoutItem.h"

VHLayout::~VHLayout()
{
    VHLayout::clear();
}

void VHLayout::markDirty()
{
    for (VHLayoutItem *item : std::as_const(m_items))
        item->markDirty();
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
    const QList<VHLayoutItem *> items = m_items;
    m_items.clear();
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
