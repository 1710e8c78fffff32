/*
 * Fills a ribbon gallery with the published components of a document, paints a thumbnail for each
 * and packs a component's index for dragging. An item holds only the document and a repository
 * index, and looks the component up again whenever it needs it. Painting draws the style's item
 * first and then a cached pixmap, which renderThumbnail makes anew when the size differs.
 */
#include "studio/VHComponentGallery.h"

#include "design/document/IStyleComponentRepository.h"
#include "design/document/StyleDocument.h"
#include "design/model/StyleObject.h"
#include "kavrin/base/RibbonGalleryItemStyleOption.h"
#include "kavrin/ribbon/OfficePopupMenu.h"
#include "kavrin/styles/CommonStyle.h"

#include <QGraphicsDropShadowEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QMimeData>
#include <QPainter>
#include <QStyle>

namespace {

// The handle of the component at index, empty when the index names none.
StyleObjectRef componentHandle(StyleDocument *document, int index)
{
    // The index is checked against the current count at each lookup: with 3 components, 0 to 2
    // give a handle, while -1 and 3 give an empty one.
    IStyleComponentRepository *repository = document ? document->componentRepository() : nullptr;
    if (!repository || index < 0 || index >= repository->componentCount())
        return StyleObjectRef();
    return repository->componentAt(index);
}

} // namespace

// The group starts empty; updateComponents has to be called to fill it.
ComponentGalleryGroup::ComponentGalleryGroup(StyleDocument *document)
    : Kavrin::RibbonGalleryGroup(nullptr)
    , m_document(document)
{
}

ComponentGalleryGroup::~ComponentGalleryGroup() = default;

void ComponentGalleryGroup::updateComponents()
{
    // Clearing comes before the checks, so a group whose document has no components left ends up
    // empty instead of keeping old items.
    clear();
    IStyleComponentRepository *repository = m_document ? m_document->componentRepository() : nullptr;
    if (!repository || repository->componentCount() <= 0)
        return;
    for (int i = 0; i < repository->componentCount(); ++i) {
        if (!repository->isPublished(i))
            continue;
        // The item gets the repository index, not its place in the group: if component 1 of three
        // is unpublished, the two items hold 0 and 2.
        auto *item = new ComponentGalleryItem(m_document, i);
        const QString name = repository->componentName(i);
        item->setText(name);
        item->setToolTip(name);
        appendItem(item);
    }
}

ComponentGalleryItem::ComponentGalleryItem(StyleDocument *document, int componentIndex)
    : m_document(document)
    , m_componentIndex(componentIndex)
{
}

ComponentGalleryItem::~ComponentGalleryItem() = default;

void ComponentGalleryItem::paint(QPainter *painter, QWidget *gallery, const QRect &rect, bool enabled, bool selected,
                                 bool pressed, bool checked)
{
    Kavrin::RibbonGalleryItemStyleOption option;
    initStyleOption(&option, gallery, rect, enabled, selected, pressed, checked);
    gallery->style()->drawControl(QStyle::ControlElement(Kavrin::CommonStyle::CE_RibbonGalleryItem), &option,
                                  painter, gallery);
    if (option.rect.isEmpty() || !m_document)
        return;

    // A component without painted extent has no scale to fit it by.
    const StyleObjectRef handle = componentHandle(m_document, m_componentIndex);
    StyleObject *object = handle ? m_document->object(handle) : nullptr;
    if (object && object->boundingRect().isEmpty())
        return;

    // Popup and ribbon may show the item at different sizes. With a pixmap for each, switching
    // between them does not force a new rendering.
    const bool inPopup = qobject_cast<Kavrin::OfficePopupMenu *>(gallery->parentWidget()) != nullptr;
    QPixmap &thumbnail = inPopup ? m_popupThumbnail : m_ribbonThumbnail;
    // Size alone decides whether the pixmap is reused. A component changed at the same size
    // therefore shows in new items, which updateComponents creates with empty pixmaps.
    if (thumbnail.size() != option.rect.size()) {
        const QColor background = option.palette.color(QPalette::Current, QPalette::Light);
        thumbnail = renderThumbnail(option.rect, option.margins, background);
    }
    painter->drawPixmap(option.rect, thumbnail);
}

QPixmap ComponentGalleryItem::renderThumbnail(const QRect &rect, const QMargins &margins, const QColor &background)
{
    ++m_renderCount;
    QPixmap pixmap(rect.size());
    pixmap.fill(Qt::transparent);
    const QRect inner = rect.marginsRemoved(margins);
    // The area starts at 0,0 because the painter is moved by the margins below. A 100x80 rect with
    // margins of 10 gives an 80x60 area, and the rim left around it is where the shadow falls.
    const QRect area(0, 0, inner.width(), inner.height());
    {
        // The inner block ends this painter before the pixmap is handed to the scene.
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.translate(margins.left(), margins.top());
        QColor opaque = background;
        opaque.setAlpha(255);
        painter.fillRect(area, opaque);

        const StyleObjectRef handle = componentHandle(m_document, m_componentIndex);
        StyleObject *object = handle ? m_document->object(handle) : nullptr;
        if (object && !area.isEmpty()) {
            const QRectF bounds = object->boundingRect();
            const QSizeF fitted = bounds.size().scaled(QSizeF(area.size()), Qt::KeepAspectRatio);
            // For bounds of 200x100 in an 80x60 area, fitted is 80x40, the factor 0.4 and the
            // aligned top left (0, 10). The width is above zero, since paint turns empty bounds
            // away.
            const qreal factor = fitted.width() / bounds.width();
            const QRect aligned =
                QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, fitted.toSize(), area);
            // Painter transforms take effect in reverse order of the calls: the bounds' corner
            // goes to the origin, then the drawing is scaled, then moved to its centred place.
            painter.translate(aligned.topLeft());
            painter.scale(factor, factor);
            painter.translate(-bounds.topLeft());
            m_document->paint(&painter, handle, QRegion(bounds.toRect()), 1.0);
        }
    }

    // Graphics effects work on scene items, so the pixmap goes through a temporary scene to get
    // its shadow. The scene owns the item and the item owns the effect, so both go when the
    // function returns.
    QGraphicsScene scene;
    auto *item = new QGraphicsPixmapItem(pixmap);
    auto *shadow = new QGraphicsDropShadowEffect;
    shadow->setColor(QColor(40, 40, 40, 200));
    shadow->setOffset(0, 3);
    shadow->setBlurRadius(margins.left());
    item->setGraphicsEffect(shadow);
    item->setOpacity(1.0);
    scene.addItem(item);

    QPixmap result(pixmap.size());
    result.fill(Qt::transparent);
    QPainter painter(&result);
    scene.render(&painter, QRectF(0, 0, result.width(), result.height()), QRectF(),
                 Qt::KeepAspectRatio);
    painter.end();
    return result;
}

VHComponentGallery::VHComponentGallery(QWidget *parent)
    : Kavrin::RibbonGallery(parent)
{
}

VHComponentGallery::~VHComponentGallery() = default;

QMimeData *VHComponentGallery::createMimeData(Kavrin::RibbonGalleryItem *item)
{
    // ComponentGalleryItem has no Q_OBJECT, so qobject_cast is not available. Items of other types
    // yield no drag data.
    auto *component = dynamic_cast<ComponentGalleryItem *>(item);
    if (!component)
        return nullptr;
    const qint32 index = component->componentIndex();
    auto *data = new QMimeData;
    // QByteArray copies the bytes, so the local index need not outlive this call.
    data->setData(QString::fromLatin1(VHComponentIndexMimeType),
                  QByteArray(reinterpret_cast<const char *>(&index), sizeof(index)));
    return data;
}
