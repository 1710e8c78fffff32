#pragma once

#include "kavrin/ribbon/RibbonGallery.h"
#include "kavrin/ribbon/RibbonGalleryGroup.h"
#include "kavrin/ribbon/RibbonGalleryItem.h"

#include <QColor>
#include <QPixmap>

class StyleDocument;

// The drag format of a component: its repository index as 4 bytes in the
// machine's byte order.
inline constexpr char VHComponentIndexMimeType[] = "vh-data/internal-conponentIndex";

// The published components of one document, refilled whenever they change.
class ComponentGalleryGroup : public Kavrin::RibbonGalleryGroup
{
    Q_OBJECT
public:
    explicit ComponentGalleryGroup(StyleDocument *document);
    ~ComponentGalleryGroup() override;

    void updateComponents();

private:
    Q_DISABLE_COPY_MOVE(ComponentGalleryGroup)
    StyleDocument *m_document;
};

// One published component with a thumbnail per item size it is shown at.
class ComponentGalleryItem : public Kavrin::RibbonGalleryItem
{
public:
    ComponentGalleryItem(StyleDocument *document, int componentIndex);
    ~ComponentGalleryItem() override;

    int componentIndex() const { return m_componentIndex; }
    void paint(QPainter *painter, QWidget *gallery, const QRect &rect, bool enabled, bool selected, bool pressed,
               bool checked) override;
    // How often a thumbnail was rendered; repaints at an unchanged size reuse it.
    int thumbnailRenderCount() const { return m_renderCount; }

private:
    Q_DISABLE_COPY_MOVE(ComponentGalleryItem)
    QPixmap renderThumbnail(const QRect &rect, const QMargins &margins, const QColor &background);

    QPixmap m_ribbonThumbnail;
    QPixmap m_popupThumbnail;
    StyleDocument *m_document;
    int m_componentIndex;
    int m_renderCount = 0;
};

class VHComponentGallery : public Kavrin::RibbonGallery
{
    Q_OBJECT
public:
    explicit VHComponentGallery(QWidget *parent = nullptr);
    ~VHComponentGallery() override;

    QMimeData *createMimeData(Kavrin::RibbonGalleryItem *item) override;

private:
    Q_DISABLE_COPY_MOVE(VHComponentGallery)
};
