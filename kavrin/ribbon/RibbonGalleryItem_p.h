#pragma once

#include <QVariant>

#include <utility>
#include <vector>

namespace Kavrin {

class RibbonGalleryGroup;

class RibbonGalleryItemPrivate
{
public:
    int index = -1;
    RibbonGalleryGroup *group = nullptr;
    bool separator = false;
    bool enabled = true;
    bool visible = true;
    // At most one entry per role, in the order they were first set.
    std::vector<std::pair<int, QVariant>> values;
};

} // namespace Kavrin
