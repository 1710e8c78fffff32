/*
 * Adds a theme link to a colour swatch: a linked flag that repaints on change, a context menu made
 * from the widget's own actions, and drops. A drop runs through two virtual hooks, canDropMimeData
 * while dragging in and dropMimeData on release, and ends in the dropData signal. This class
 * refuses all data in both; a subclass overrides them to take some.
 */
#include "studio/LinkEditButton.h"

#include "kavrin/base/SegoeMDL2Font.h"
#include "kavrin/styles/StyleDrawHelpers.h"
#include "kavrin/styles/StyleHelper.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>

LinkEditButton::LinkEditButton()
    : Kavrin::ColorButton(Qt::darkGray, nullptr)
{
}

LinkEditButton::~LinkEditButton() = default;

void LinkEditButton::setLinked(bool linked)
{
    if (m_linked == linked)
        return;
    m_linked = linked;
    update();
}

bool LinkEditButton::canDropMimeData(const QMimeData *)
{
    return false;
}

bool LinkEditButton::dropMimeData(const QMimeData *, QVariant &, QString &)
{
    return false;
}

void LinkEditButton::contextMenuEvent(QContextMenuEvent *event)
{
    // Without theme actions there is nothing to offer; leave the event to the parent.
    if (actions().isEmpty()) {
        event->ignore();
        return;
    }
    QMenu menu;
    // The menu borrows the widget's actions without owning them, so they outlive this local menu.
    menu.addActions(actions());
    menu.exec(event->globalPos());
}

void LinkEditButton::dragEnterEvent(QDragEnterEvent *event)
{
    // The base class handles the event first, so an acceptance by canDropMimeData has the last
    // word.
    Kavrin::ColorButton::dragEnterEvent(event);
    if (event->mimeData() && canDropMimeData(event->mimeData()))
        event->acceptProposedAction();
}

void LinkEditButton::dragMoveEvent(QDragMoveEvent *event)
{
    Kavrin::ColorButton::dragMoveEvent(event);
}

void LinkEditButton::dragLeaveEvent(QDragLeaveEvent *event)
{
    Kavrin::ColorButton::dragLeaveEvent(event);
}

void LinkEditButton::dropEvent(QDropEvent *event)
{
    Kavrin::ColorButton::dropEvent(event);
    QVariant data;
    QString name;
    // dropData is emitted only after a successful decode, so receivers never see the empty data
    // and name.
    if (dropMimeData(event->mimeData(), data, name)) {
        Q_EMIT dropData(data, name);
        event->acceptProposedAction();
    }
}

QColor LinkEditButton::glyphColor() const
{
    // Black or white, whichever reads better: a mid grey is "dark" by its
    // lightness, yet white on it falls short.
    const QColor ground = brush().color();
    using Kavrin::StyleHelper;
    return StyleHelper::contrastRatio(ground, Qt::black) >= StyleHelper::contrastRatio(ground, Qt::white)
        ? QColor(Qt::black)
        : QColor(Qt::white);
}

void LinkEditButton::paintLinkGlyph(QPainter *painter) const
{
    // A 50 by 30 button gives margins of 10 and 6, leaving a 30 by 18 glyph.
    const int dx = static_cast<int>(width() * 0.2);
    const int dy = static_cast<int>(height() * 0.2);
    const QRect glyphRect = rect().adjusted(dx, dy, -dx, -dy);
    painter->setOpacity(0.8);
    Kavrin::SegoeMDL2Font::paintSymbol(painter, Kavrin::SegoeMDL2Font::Link, glyphRect, glyphColor());
    painter->setOpacity(1.0);
}
