/*
 * Declares a widget that lays out, paints and handles input for the items of a group, keeping its
 * data behind a private pointer. A host assigns a group, sets an item size and column counts, and
 * calls updateLayout() when the available space changes. Selection and current item are tracked
 * separately, each with its own accessors and signal. Virtual methods let a subclass replace the
 * borders, the group syncing and the drag data.
 */
#pragma once

#include "kavrin/ribbon/RibbonGalleryItem.h"
#include "kavrin/ribbon/RibbonScrollArea.h"

#include <QMargins>

class QMenu;
class QMimeData;

namespace Kavrin {

class RibbonGalleryGroup;
// Only declared here, so code that calls through kvr_d() must also include RibbonGallery_p.h, as
// RibbonGalleryButton.cpp does.
class RibbonGalleryPrivate;

// A scrollable grid of gallery items taken from one group: rows wrap at the
// gallery's width, group captions take rows of their own; it scrolls by rows,
// highlights the item under the mouse and marks one item current. Galleries
// showing the same group mirror each other's selection and current item.
class RibbonGallery : public RibbonScrollArea
{
    Q_OBJECT
    Q_PROPERTY(bool borderVisible READ isBorderVisible WRITE setBorderVisible)
    Q_PROPERTY(bool transparent READ isTransparent WRITE setTransparent)
    Q_PROPERTY(bool showLabels READ isLabelsVisible WRITE setLabelsVisible)
    Q_PROPERTY(int minimumColumnCount READ minimumColumnCount WRITE setMinimumColumnCount)
    Q_PROPERTY(int maximumColumnCount READ maximumColumnCount WRITE setMaximumColumnCount)
    Q_PROPERTY(Qt::ScrollBarPolicy scrollBarPolicy READ scrollBarPolicy WRITE setScrollBarPolicy)
    Q_PROPERTY(bool resizable READ isResizable)
    Q_PROPERTY(bool autoWidth READ isAutoWidth WRITE setAutoWidth)
public:
    explicit RibbonGallery(QWidget *parent = nullptr);
    ~RibbonGallery() override;

    void setGalleryGroup(RibbonGalleryGroup *group);
    RibbonGalleryGroup *galleryGroup() const;

    QSize itemSize() const;
    void setItemSize(const QSize &size);

    bool isBorderVisible() const;
    void setBorderVisible(bool visible);
    bool isTransparent() const;
    void setTransparent(bool transparent);
    bool isLabelsVisible() const;
    void setLabelsVisible(bool visible);

    int minimumColumnCount() const;
    void setMinimumColumnCount(int count);
    int maximumColumnCount() const;
    void setMaximumColumnCount(int count);
    int columnCount() const;
    // The resulting count need not be the requested one. RibbonGalleryControl reads columnCount()
    // before and after this call and takes an unchanged value as having no step left at the
    // current size.
    void setColumnCount(int count);
    int rowCount() const;
    void setRowCount(int count);

    bool isAutoWidth() const;
    void setAutoWidth(bool autoWidth);

    Qt::ScrollBarPolicy scrollBarPolicy() const;
    void setScrollBarPolicy(Qt::ScrollBarPolicy policy);
    // Has no setter, so the matching property is read-only.
    bool isResizable() const;

    void setCurrentIndex(int index);
    RibbonGalleryItem *currentItem() const;
    int selectedIndex() const;
    void setSelectedIndex(int index);
    void clearSelection();
    RibbonGalleryItem *item(int index) const;
    QRect itemRect(int index) const;

    QMenu *popupMenu() const;
    QAction *setPopupMenu(QMenu *menu);

    // RibbonGalleryControl calls this once the gallery is attached and again on each resize,
    // because the wrapping of rows depends on the width.
    void updateLayout();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    virtual QMargins borders() const;
    virtual void syncGroupSelection();
    virtual void syncGroupCurrentItem();
    virtual bool startDrag(RibbonGalleryItem *item);
    virtual QMimeData *createMimeData(RibbonGalleryItem *item);

Q_SIGNALS:
    void itemPressed(Kavrin::RibbonGalleryItem *item);
    // The slot answers by writing to handled, which refers to a variable of the emitter, so it
    // must run during the emit; a queued connection can't bring the answer back.
    void itemClicking(Kavrin::RibbonGalleryItem *item, bool &handled);
    void itemClicked(Kavrin::RibbonGalleryItem *item);
    void currentItemChanged(Kavrin::RibbonGalleryItem *current, Kavrin::RibbonGalleryItem *previous);
    void selectionChanged(int index);

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    QSize viewportSizeHint() const override;

private:
    // Friends can reach kvr_d(); RibbonGalleryButton needs it to have the gallery's frame painted
    // over itself.
    friend class RibbonGalleryPrivate;
    friend class RibbonGalleryButton;
    friend class RibbonGalleryItem;
    friend class RibbonGalleryGroup;
    friend class RibbonGalleryGroupPrivate;
    // A copy would share the raw m_d pointer with its source.
    Q_DISABLE_COPY_MOVE(RibbonGallery)
    RibbonGalleryPrivate *kvr_d() const { return m_d; }
    void ensureVisible(int index);
    RibbonGalleryPrivate *m_d;
};

} // namespace Kavrin
