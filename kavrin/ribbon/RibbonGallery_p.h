/*
 * Holds the layout, scroll and selection state behind a RibbonGallery, as a QObject so that it can
 * offer slots and filter events. The fields are public because RibbonGalleryGroup writes m_group,
 * m_currentItem and m_selected directly and then calls layoutItems(), layoutScrollButtons() and
 * updateScrollButtons() in that order.
 */
#pragma once

#include <QList>
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QStyleOptionFrame>
#include <QVariantAnimation>

class QMenu;

namespace Kavrin {

class RibbonGallery;
class RibbonGalleryButton;
class RibbonGalleryGroup;
class RibbonGalleryItem;

class RibbonGalleryPrivate : public QObject
{
    Q_OBJECT
public:
    explicit RibbonGalleryPrivate(RibbonGallery *gallery);
    ~RibbonGalleryPrivate() override;

    RibbonGallery *kvr_p() const { return m_gallery; }

    // Picture size scaled to the gallery's DPI, label strip included.
    QSize scaledItemSize() const;
    int labelHeight() const;
    // The gallery's ground as the style paints it, under the items.
    QStyleOptionFrame frameOption() const;
    void paintFrameOver(QPainter *painter, const QWidget *button) const;
    void updateFrame();
    QRect itemsRect() const;
    int currentOffset() const;
    int itemCount() const;

    void layoutItems();
    void layoutScrollButtons();
    void updateScrollButtons();
    int hitTest(const QPoint &point, QRect *rect = nullptr) const;
    void selectByMouse(int index);
    void closePopup();
    void animateTo(int target);
    void equip(QMenu *menu);
    void dropButtons();

public Q_SLOTS:
    void setScrollPos(int nScrollPos);
    void actionTriggered(int action);
    void pressedScrollUp();
    void pressedScrollDown();
    void scrollValueChanged(const QVariant &value);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

public:
    struct Entry
    {
        // Borrowed from the group; entries go stale when the group deletes its items and hold
        // until layoutItems() runs again.
        RibbonGalleryItem *item = nullptr;
        QRect rect;
    };

    RibbonGallery *m_gallery;
    RibbonGalleryButton *m_buttonScrollUp = nullptr;
    RibbonGalleryButton *m_buttonScrollDown = nullptr;
    RibbonGalleryButton *m_buttonPopup = nullptr;
    // Clears itself if the menu is deleted elsewhere, so test it before use.
    QPointer<QMenu> m_menu;
    QList<Entry> m_layout;
    QSize m_itemSize = QSize(64, 48);
    QMargins m_itemMargins = QMargins(4, 4, 4, 4);
    // Mutable so that const methods can write it.
    mutable int m_labelHeight = -1;
    bool m_borderVisible = false;
    bool m_showLabels = false;
    bool m_transparent = false;
    bool m_pressed = false;
    bool m_autoWidth = false;
    bool m_animatedScrolling = true;
    int m_contentHeight = 0;
    // -1 means no item; the group resets it whenever its items change.
    int m_selected = -1;
    QPoint m_pressPos;
    int m_minimumColumnCount = -1;
    int m_maximumColumnCount = -1;
    int m_columnCount = -1;
    int m_rowCount = -1;
    QVariantAnimation m_scrollAnimation;
    // Not owned. The group nulls it after deleting items, so it must not be followed in between.
    RibbonGalleryItem *m_currentItem = nullptr;
    // Not owned; set to null when the group is destroyed first.
    RibbonGalleryGroup *m_group = nullptr;
};

} // namespace Kavrin
