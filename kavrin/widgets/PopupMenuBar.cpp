#include "kavrin/widgets/PopupMenuBar.h"

#include "kavrin/widgets/PopupMenu.h"
#include "kavrin/widgets/PopupMenuView.h"
#include "kavrin/widgets/PopupMenu_p.h"

#include <QKeyEvent>

namespace Kavrin {

PopupMenuBar::PopupMenuBar(PopupMenu *menu)
    : AbstractScrollWidgetBar(menu, Qt::Vertical)
    , m_menu(menu)
{
    setPageIndent(0);
    setItemIndent(0);
    setMargins(QMargins());
    setAmimationSettings(300, QEasingCurve::OutCubic);
    setFocusProxy(menu);
}

PopupMenuBar::~PopupMenuBar() = default;

int PopupMenuBar::getColumnCount() const
{
    const PopupMenuPrivate *d = PopupMenuPrivate::_get(m_menu);
    if (orientation() == Qt::Horizontal)
        return int(d->m_columnSizes.size());
    return int(m_menu->actions().size());
}

QSize PopupMenuBar::getColumnSize(int column)
{
    const PopupMenuPrivate *d = PopupMenuPrivate::_get(m_menu);
    if (orientation() == Qt::Horizontal)
        return column >= 0 && column < d->m_columnSizes.size() ? d->m_columnSizes.at(column) : QSize();
    const QList<QAction *> actions = m_menu->actions();
    if (column < 0 || column >= actions.size())
        return QSize();
    return m_menu->actionGeometry(actions.at(column)).size();
}

bool PopupMenuBar::needsScrolling(int length)
{
    const int count = getColumnCount();
    if (count == 0)
        return false;
    const QMargins m = margins();
    const int along = orientation() == Qt::Vertical ? m.top() + m.bottom() : m.left() + m.right();
    return along + (count - 1) * itemIndent() + calcColumnsLength(0, count - 1) > length;
}

void PopupMenuBar::updatePageIndent(int length)
{
    // The arrows get room of their own whenever the items scroll, so that
    // they never cover the first or the last item shown.
    setPageIndent(needsScrolling(length) ? -1 : 0);
}

void PopupMenuBar::updateLayout()
{
    updatePageIndent(orientation() == Qt::Vertical ? height() : width());
    AbstractScrollWidgetBar::updateLayout();
    const QPoint offset = getViewOffset();
    m_viewOffset = orientation() == Qt::Vertical ? offset.y() : offset.x();
    PopupMenuPrivate::_get(m_menu)->updateActionRects();
}

QWidget *PopupMenuBar::createViewWidget()
{
    // Embedded widgets are children of the view, cut away under the arrows
    // with it.
    return new PopupMenuView(m_menu, this);
}

void PopupMenuBar::updateItemsLayout()
{
}

void PopupMenuBar::keyPressEvent(QKeyEvent *)
{
    QAction *active = m_menu->activeAction();
    if (!active)
        return;
    // In multi-column mode the strip scrolls by columns, not by actions.
    const int column = PopupMenuPrivate::_get(m_menu)->columnOfAction(int(m_menu->actions().indexOf(active)));
    if (column >= 0)
        ensureVisible(column);
}

} // namespace Kavrin
