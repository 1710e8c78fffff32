#pragma once

#include <utility>

#include "design/model/VHLayoutItem.h"

#include <QList>

// An ordered list of items that it owns.
class VHLayout : public VHLayoutItem
{
public:
    VHLayout() = default;
    ~VHLayout() override;

    bool isEmpty() const override { return m_items.isEmpty(); }
    bool isLayout() const override { return true; }
    void markDirty() override;
    // The dock parts first, then the central one: its own geometry depends on theirs.
    void refresh(bool canonical) override;
    virtual void clear();

    // Appends item and makes this layout its parent (and owner).
    void addItem(VHLayoutItem *item);
    // Makes room for count items in all.
    void reserve(qsizetype count) { m_items.reserve(count); }
    const QList<VHLayoutItem *> &items() const { return m_items; }
    // Hands the items over to the caller, who then owns them.
    QList<VHLayoutItem *> takeItems()
    {
        ++m_itemsGeneration;
        return std::exchange(m_items, {});
    }
    // Counts every change of the list and every item measured again: what
    // was derived from the items holds while the count stands.
    quint64 itemsGeneration() const { return m_itemsGeneration; }
    void itemsChanged() { ++m_itemsGeneration; }

protected:
    QList<VHLayoutItem *> m_items;
    quint64 m_itemsGeneration = 0;
};

inline void VHLayoutItem::resetValues()
{
    // The geometry is measured again: the layout above must not reuse what it
    // derived from the old one.
    if (m_parent)
        m_parent->itemsChanged();
    m_cachedAvailableSize = QSizeF(-1.0, -1.0);
    m_cachedSizeHint = QSizeF(-1.0, -1.0);
    m_geometry = QRectF();
    m_canonicalMagnitude = QSizeF(0, 0);
    m_canonicalSize = QSizeF(0, 0);
    m_spacing = 0.0;
    m_autoGap = 0.0;
}
