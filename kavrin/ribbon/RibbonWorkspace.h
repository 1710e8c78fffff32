#pragma once

#include "kavrin/ribbon/RibbonScrollArea.h"

namespace Kavrin {

// The area below the ribbon with transparent scroll bars; a canvas derives
// from it and supplies its own content size and painting.
class RibbonWorkspace : public RibbonScrollArea
{
    Q_OBJECT
public:
    explicit RibbonWorkspace(QWidget *parent = nullptr);
    ~RibbonWorkspace() override;

private:
    Q_DISABLE_COPY_MOVE(RibbonWorkspace)
};

} // namespace Kavrin
