#pragma once

#include <QList>
#include <QSize>

class QWidget;

namespace Kavrin {

class RibbonGalleryItem;

class RibbonGalleryGroupPrivate
{
public:
    ~RibbonGalleryGroupPrivate();
    // Every gallery showing the group forgets its current and selected item
    // (quietly) and lays out again.
    void refreshGalleries();

    QSize itemSize = QSize(64, 48);
    QList<RibbonGalleryItem *> items;
    // Not owned; each gallery adds and removes itself.
    QList<QWidget *> galleries;
};

} // namespace Kavrin
