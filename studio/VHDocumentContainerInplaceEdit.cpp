/*
 * Paints a container's frame in two layers: a dashed outline of its client area, then the base
 * frame on top.
 */
#include "studio/VHDocumentContainerInplaceEdit.h"

#include "design/model/IStyleClient.h"
#include "design/model/StyleObject.h"

#include <QPainter>
#include <QPen>

void VHDocumentContainerInplaceEdit::paintFrame(QPainter *painter, StyleObject *object)
{
    if (!painter || !object)
        return;
    // An object that is no client, or has an empty client area, gets the base frame alone.
    if (IStyleClient *client = IStyleClient::cast(object)) {
        const QRectF clientRect = client->clientRect();
        if (!clientRect.isEmpty()) {
            drawDashedRect(painter, toScreen(clientRect),
                           QPen(frameColor(object), 1.0, Qt::DashLine, Qt::FlatCap, Qt::MiterJoin));
        }
    }
    VHDocumentInplaceEdit::paintFrame(painter, object);
}
