#include "studio/VHDocumentEditor.h"

#include "studio/VHComponentGallery.h"
#include "studio/VHDocumentInplaceEdit.h"
#include "studio/VHDocumentPanel.h"

#include "design/document/IStyleComponentRepository.h"
#include "design/document/IStyleDocument.h"
#include "design/document/IStyleDocumentTheme.h"
#include "design/document/StyleDragData.h"
#include "design/model/StyleObject.h"
#include "design/model/StyleShape.h"
#include "design/model/StyleShapeFill.h"
#include "design/model/StyleShapeTexture.h"
#include "design/model/StyleThemeResource.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>

#include <cstring>

namespace {

constexpr int RectangleToolMode = 3;
constexpr int ComponentToolMode = 8;

} // namespace

// The index a component drag names, or -1. Only drags started in this studio
// (they have a source) into the current window count, and the payload comes
// from outside the canvas: it must hold a whole index of an existing component.
int VHDocumentEditor::droppedComponentIndex(const QMimeData *data, const QObject *source) const
{
    if (!data || !source || !m_panel || !m_panel->isActive())
        return -1;
    const QString type = QString::fromLatin1(VHComponentIndexMimeType);
    if (!data->hasFormat(type))
        return -1;
    const QByteArray bytes = data->data(type);
    qint32 index = -1;
    if (bytes.size() < qsizetype(sizeof(index)))
        return -1;
    std::memcpy(&index, bytes.constData(), sizeof(index));
    IStyleDocument *doc = document();
    IStyleComponentRepository *repository = doc ? doc->componentRepository() : nullptr;
    if (!repository || index < 0 || index >= repository->componentCount())
        return -1;
    return int(index);
}

bool VHDocumentEditor::canDropData(const QMimeData *data, const QObject *source) const
{
    return droppedComponentIndex(data, source) >= 0 || canDecodeImageMimeData(data);
}

bool VHDocumentEditor::dropData(const QMimeData *data, const QObject *source, const QPointF &viewportPoint)
{
    const int component = droppedComponentIndex(data, source);
    if (component >= 0) {
        // Any editor gives way, one left by an empty click too, so the drop
        // always inserts.
        insertObjectAt(ComponentToolMode, viewportPoint, nullptr, component);
        return true;
    }
    if (!data)
        return false;
    QString name;
    const QImage image = imageFromMimeData(data, name);
    if (image.isNull())
        return false;
    return dropImage(image, name, viewportPoint);
}

bool VHDocumentEditor::dropImage(const QImage &image, const QString &name, const QPointF &viewportPoint)
{
    IStyleDocument *doc = document();
    IStyleDocumentTheme *theme = doc ? doc->documentTheme() : nullptr;
    if (!theme)
        return false;
    const QPointF anchor = mapToViewport(QPointF(0, 0));
    const QPointF d = mapToViewport(viewportPoint);
    StyleObject *parent = pickObject(viewportPoint, 2);

    // Any editor gives way, one left by an empty click too.
    replaceInplaceEdit(nullptr);
    VHDocumentInplaceEdit *edit = createInplaceEdit(RectangleToolMode, nullptr);
    replaceInplaceEdit(edit);
    if (edit)
        edit->beginEdit(parent, d);
    StyleShape *shape = edit && m_inplaceEdit == edit ? StyleShape::cast(edit->object()) : nullptr;
    if (shape) {
        const QRectF rect(shape->rect().topLeft(), QSizeF(image.width(), image.height()));
        shape->setRect(rect, 0);
        // An equal image already in the theme is shared, not added again.
        const StyleThemeResource &resource = theme->resourceFor(
            StyleThemeResource(QUuid(), name, image, QByteArray(), StyleThemeResource::Image));
        StyleShapeTexture texture;
        texture.setScaleBehavior(StyleShapeTexture::Fill);
        texture.setWidth(0);
        texture.setHeight(0);
        texture.setUid(resource.uid());
        StyleShapeFill fill = shape->fill();
        fill.setTexture(texture);
        shape->setFill(fill);
    }
    if (edit && m_inplaceEdit == edit)
        edit->endEdit(false);
    updateScrollBars();
    scrollToViewport(anchor, QPointF(0, 0));
    return true;
}

void VHDocumentEditor::dragEnterEvent(QDragEnterEvent *event)
{
    if (canDropData(event->mimeData(), event->source()))
        event->acceptProposedAction();
}

void VHDocumentEditor::dragMoveEvent(QDragMoveEvent *event)
{
    // The answer given on entering holds; the drop checks the data again.
    Kavrin::RibbonWorkspace::dragMoveEvent(event);
    const QPointF d = mapToViewport(event->position());
    setHoverObject(StyleObjectRef(hitObject(d, nullptr)));
}

void VHDocumentEditor::dragLeaveEvent(QDragLeaveEvent *event)
{
    Kavrin::RibbonWorkspace::dragLeaveEvent(event);
    setHoverObject(StyleObjectRef());
}

void VHDocumentEditor::dropEvent(QDropEvent *event)
{
    setHoverObject(StyleObjectRef());
    if (!dropData(event->mimeData(), event->source(), event->position())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void VHDocumentEditor::contextMenuEvent(QContextMenuEvent *event)
{
    // Ctrl with the right button already showed the pick menu on the press.
    if (event->reason() == QContextMenuEvent::Mouse && (event->modifiers() & Qt::ControlModifier)) {
        event->accept();
        return;
    }
    QMenu menu(this);
    if (m_panel) {
        const QList<QAction *> actions = m_panel->objectActions();
        for (QAction *action : actions) {
            if (action)
                menu.addAction(action);
            else
                menu.addSeparator();
        }
    }
    // A grab held across the menu's own loop would survive it.
    releaseGrabs();
    menu.exec(event->globalPos());
    event->accept();
}
