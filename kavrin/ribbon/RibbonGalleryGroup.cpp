/*
 * Keeps an owned list of gallery items and passes changes of that list on to the galleries
 * registered with the group. Appending or clearing edits the list first and then runs
 * refreshGalleries(), which drops each gallery's pointers to items and rebuilds its layout and
 * scroll buttons before asking for a repaint. On destruction the items go first, and the galleries
 * then lose their pointer to the group.
 */
#include "RibbonGalleryGroup.h"

#include "kavrin/ribbon/RibbonGallery.h"
#include "kavrin/ribbon/RibbonGallery_p.h"
#include "kavrin/ribbon/RibbonGalleryGroup_p.h"
#include "kavrin/ribbon/RibbonGalleryItem.h"
#include "kavrin/ribbon/RibbonGalleryItem_p.h"

namespace Kavrin {

RibbonGalleryGroupPrivate::~RibbonGalleryGroupPrivate()
{
    for (QWidget *widget : std::as_const(galleries)) {
        if (auto *gallery = qobject_cast<RibbonGallery *>(widget))
            gallery->kvr_d()->m_group = nullptr;
    }
}

void RibbonGalleryGroupPrivate::refreshGalleries()
{
    for (QWidget *widget : std::as_const(galleries)) {
        auto *gallery = qobject_cast<RibbonGallery *>(widget);
        if (!gallery)
            continue;
        RibbonGalleryPrivate *d = gallery->kvr_d();
        // Quietly: the items the galleries pointed at may be gone.
        d->m_currentItem = nullptr;
        d->m_selected = -1;
        d->layoutItems();
        d->layoutScrollButtons();
        d->updateScrollButtons();
        gallery->invalidate(QRect());
    }
}

RibbonGalleryGroup::RibbonGalleryGroup(QObject *parent)
    : QObject(parent)
    , m_d(new RibbonGalleryGroupPrivate)
{
    setObjectName(QStringLiteral("RibbonGalleryGroup"));
}

RibbonGalleryGroup::~RibbonGalleryGroup()
{
    // Must run before m_d goes: it deletes the items and refreshes the galleries through m_d.
    clear();
    delete m_d;
}

void RibbonGalleryGroup::appendItem(RibbonGalleryItem *item)
{
    if (!item)
        return;
    m_d->items.append(item);
    // Indexes count from 0 in the order of appending: the third item gets 3 - 1 = 2.
    item->m_d->index = int(m_d->items.size()) - 1;
    item->m_d->group = this;
    m_d->refreshGalleries();
}

void RibbonGalleryGroup::clear()
{
    qDeleteAll(m_d->items);
    m_d->items.clear();
    m_d->refreshGalleries();
}

int RibbonGalleryGroup::itemCount() const
{
    return int(m_d->items.size());
}

RibbonGalleryItem *RibbonGalleryGroup::item(int index) const
{
    return index >= 0 && index < m_d->items.size() ? m_d->items.at(index) : nullptr;
}

QSize RibbonGalleryGroup::size() const
{
    return m_d->itemSize;
}

} // namespace Kavrin
