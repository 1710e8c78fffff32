#pragma once

#include <QObject>
#include <QSize>

namespace Kavrin {

class RibbonGallery;
class RibbonGalleryItem;
class RibbonGalleryGroupPrivate;

// The items one or more galleries show; owns the items and tells every gallery
// that shows it to lay out again when they change.
class RibbonGalleryGroup : public QObject
{
    Q_OBJECT
public:
    explicit RibbonGalleryGroup(QObject *parent = nullptr);
    ~RibbonGalleryGroup() override;

    void appendItem(RibbonGalleryItem *item);
    void clear();

    int itemCount() const;
    // Null outside 0 .. count - 1.
    RibbonGalleryItem *item(int index) const;
    QSize size() const;

private:
    friend class RibbonGallery;
    friend class RibbonGalleryPrivate;
    Q_DISABLE_COPY_MOVE(RibbonGalleryGroup)
    RibbonGalleryGroupPrivate *kvr_d() const { return m_d; }
    RibbonGalleryGroupPrivate *m_d;
};

} // namespace Kavrin
