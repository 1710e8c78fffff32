#pragma once

#include "kavrin/ribbon/RibbonControl.h"

namespace Kavrin {

class RibbonGallery;

// Hosts a gallery in a ribbon group; the group's reduction narrows and widens
// the gallery one column at a time within each size's column range.
class RibbonGalleryControl : public RibbonWidgetControl
{
    Q_OBJECT
public:
    explicit RibbonGalleryControl(RibbonGroup *parent = nullptr, RibbonGallery *gallery = nullptr);
    ~RibbonGalleryControl() override;

    RibbonGallery *widget() const;

    bool adjustCurrentSize(bool expand) override;
    void setCurrentSize(int size) override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(RibbonGalleryControl)
};

} // namespace Kavrin
