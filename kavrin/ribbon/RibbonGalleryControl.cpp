/*
 * Hosts a gallery in a ribbon group and lets it give or take width one column at a time. The
 * constructor stores a column range for several group sizes; setCurrentSize() starts at one end of
 * the range, and adjustCurrentSize() steps through it until the count stops changing, then defers
 * to the base class. The height hint comes from the ribbon bar's rows.
 */
#include "RibbonGalleryControl.h"

#include "kavrin/ribbon/RibbonBar.h"
#include "kavrin/ribbon/RibbonGallery.h"
#include "kavrin/ribbon/RibbonGroup.h"

namespace Kavrin {

using Size = RibbonControlSizeDefinition;

RibbonGalleryControl::RibbonGalleryControl(RibbonGroup *parent, RibbonGallery *gallery)
    : RibbonWidgetControl(parent, true)
{
    const int side = horizontalMargin();
    setMargins(side, 3, side, 3);

    const struct
    {
        Size::GroupSize size;
        int minimum;
        int maximum;
    } columns[] = {
        { Size::GroupLarge, 6, 6 }, { Size::GroupMedium, 3, 5 }, { Size::GroupSmall, 2, 2 }, { Size::GroupPopup, 6, 6 },
    };
    // Sizes not in the table, such as GroupSimplified, keep the item counts their definitions
    // already have.
    for (const auto &c : columns) {
        sizeDefinition(c.size)->setMinimumItemCount(c.minimum);
        sizeDefinition(c.size)->setMaximumItemCount(c.maximum);
    }
    sizeDefinition(Size::GroupSimplifiedOverflow)->setVisible(false);

    if (!gallery)
        gallery = new RibbonGallery(this);
    setContentWidget(gallery);
    gallery->setGeometry(0, 0, 0, 0);
    gallery->updateLayout();
}

RibbonGalleryControl::~RibbonGalleryControl() = default;

// Null when the content widget is missing or isn't a RibbonGallery, so callers check the result.
RibbonGallery *RibbonGalleryControl::widget() const
{
    return qobject_cast<RibbonGallery *>(contentWidget());
}

void RibbonGalleryControl::setCurrentSize(int size)
{
    const Size *overflow = sizeDefinition(Size::GroupSimplifiedOverflow);
    if (size == Size::GroupSimplifiedOverflow && (overflow->minimumItemCount() != -1 || overflow->isVisible()))
        size = Size::GroupSimplified;
    const Size *definition = sizeDefinition(Size::GroupSize(size));
    if (RibbonGallery *gallery = widget()) {
        // A smaller appearance starts at its widest column count, a larger one
        // at its narrowest.
        gallery->setColumnCount(size > storedSize() ? definition->maximumItemCount()
                                                     : definition->minimumItemCount());
    }
    // Comes last because the comparison above needs the size stored before this change.
    RibbonWidgetControl::setCurrentSize(size);
}

bool RibbonGalleryControl::adjustCurrentSize(bool expand)
{
    const int k = currentSize();
    const Size *definition = sizeDefinition(Size::GroupSize(k));
    RibbonGallery *gallery = widget();
    if (!gallery)
        return RibbonControl::adjustCurrentSize(expand);
    if (definition->isVisible() && k == Size::GroupSimplifiedOverflow) {
        if (definition->minimumItemCount() != -1) {
            gallery->setColumnCount(definition->minimumItemCount());
            return true;
        }
    }
    const int n = gallery->columnCount();
    int target = expand ? n + 1 : n - 1;
    // With the medium range 3 to 5, shrinking from 5 gives 4, then 3; the next try computes 2, is
    // raised back to 3, and the unchanged count passes the request to the base class. The minimum
    // is applied last, so it wins if the limits conflict.
    target = qMin(definition->maximumItemCount(), target);
    target = qMax(definition->minimumItemCount(), target);
    gallery->setColumnCount(target);
    if (gallery->columnCount() != n)
        return true;
    return RibbonControl::adjustCurrentSize(expand);
}

QSize RibbonGalleryControl::sizeHint() const
{
    QSize hint = RibbonWidgetControl::sizeHint();
    RibbonGroup *group = parentGroup();
    if (!widget() || !group)
        return hint;
    // With rows 22 high and 3 rows, the hint is 66 high; without a bar the base height stays.
    if (RibbonBar *bar = group->ribbonBar())
        hint.setHeight(bar->rowItemHeight() * bar->rowItemCount());
    hint = hint.boundedTo(maximumSize()).expandedTo(minimumSize());
    return hint;
}

void RibbonGalleryControl::resizeEvent(QResizeEvent *event)
{
    RibbonWidgetControl::resizeEvent(event);
    if (RibbonGallery *gallery = widget())
        gallery->updateLayout();
}

} // namespace Kavrin
