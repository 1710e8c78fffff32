/*
 * Runs a menu whose items QMenu lays out but a scrolling strip shows. When the strip's layout
 * changes, it stores its view offset and calls updateActionRects(), which feeds the offset into
 * the contents margins, so that QMenu's item rectangles move along with the view. The same pass
 * measures the columns and places embedded widgets on the view. sizeHint() asks the strip for its
 * size, and updateLayout() sets the strip beside the optional preview widget. The m_updating flag
 * keeps resizes during such adjustments from starting another layout.
 */
#include "kavrin/widgets/PopupMenu.h"

#include "kavrin/widgets/PopupMenuBar.h"
#include "kavrin/widgets/PopupMenuView.h"
#include "kavrin/widgets/PopupMenu_p.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionMenuItem>
#include <QWidgetAction>

namespace Kavrin {

namespace {

// QMenu breaks long menus into columns at the screen's height; a bottom margin
// this far negative keeps a single-column menu in one column.
constexpr int noColumnBreakMargin = -32767;

// PopupMenuView reads this property by the same literal name, so the two have to change together.
const char ignorePaintProperty[] = "PopupMenuIgnorePaint";

// QWidgetAction lists the widgets it created only to subclasses; a member
// pointer taken through this type reaches the list without a cast.
struct WidgetActionAccess : QWidgetAction
{
    using QWidgetAction::createdWidgets;
};

QList<QWidget *> createdWidgets(const QWidgetAction *action)
{
    const auto list = &WidgetActionAccess::createdWidgets;
    return (action->*list)();
}

} // namespace

PopupMenuPrivate::PopupMenuPrivate() = default;
PopupMenuPrivate::~PopupMenuPrivate() = default;

void PopupMenuPrivate::setPublic(PopupMenu *menu)
{
    m_menu = menu;
}

PopupMenuPrivate *PopupMenuPrivate::_get(PopupMenu *menu)
{
    return menu->m_d;
}

const PopupMenuPrivate *PopupMenuPrivate::_get(const PopupMenu *menu)
{
    return menu->m_d;
}

QMargins PopupMenuPrivate::margins() const
{
    return m_margins;
}

void PopupMenuPrivate::setMargins(const QMargins &margins)
{
    if (m_margins == margins)
        return;
    m_margins = margins;
    // While the flag is set, resizeEvent() does not call updateLayout().
    m_updating = true;
    m_menu->setContentsMargins(margins);
    m_updating = false;
}

PopupMenuBar *PopupMenuPrivate::scrollMenuBar() const
{
    return m_scrollMenuBar;
}

void PopupMenuPrivate::styleChanged()
{
    QStyleOption option;
    option.initFrom(m_menu);
    QStyle *style = m_menu->style();
    const int pw = style->pixelMetric(QStyle::PM_MenuPanelWidth, &option, m_menu);
    const int hm = style->pixelMetric(QStyle::PM_MenuHMargin, &option, m_menu);
    const int vm = style->pixelMetric(QStyle::PM_MenuVMargin, &option, m_menu);
    // The panel width is added to both margins: with hm 2, vm 3 and pw 1 the strip gets 3 at the
    // sides and 4 at the top and bottom. These are the strip's own margins, apart from m_margins
    // around it.
    m_scrollMenuBar->setMargins(QMargins(hm + pw, vm + pw, hm + pw, vm + pw));
    m_menu->updateLayout();
}

int PopupMenuPrivate::columnOfAction(int actionIndex) const
{
    // A single-column strip counts each action as one column, so index 5 stays 5. With several
    // columns the table filled by updateActionRects() answers, and -1 means that there is nothing
    // to scroll to.
    if (!m_menu->isMultiColumn())
        return actionIndex;
    return actionIndex >= 0 && actionIndex < m_actionColumns.size() ? m_actionColumns.at(actionIndex) : -1;
}

bool PopupMenuPrivate::isCutAway(const QPoint &pos) const
{
    PopupMenuBar *bar = m_scrollMenuBar;
    if (!bar->isVisible() || !bar->geometry().contains(pos))
        return false;
    QWidget *view = bar->viewWidget();
    // An empty mask means that the view is shown whole, so no point counts as cut away.
    const QRegion shown = view->mask();
    return !shown.isEmpty() && !shown.contains(view->mapFrom(m_menu, pos));
}

void PopupMenuPrivate::updateActionRects()
{
    PopupMenu *menu = m_menu;
    const QMargins m = m_margins;
    const int s = m_scrollMenuBar->viewOffset();
    const bool multiColumn = menu->isMultiColumn();

    m_updating = true;
    // With a left margin of 4 and an offset of -120, the margins become -116 and 120: the items
    // move 120 to the left while the two sides still add up to 4. In the vertical case only the
    // top margin carries the offset.
    if (multiColumn)
        menu->setContentsMargins(m.left() + s, m.top(), -s, m.bottom());
    else
        menu->setContentsMargins(m.left(), m.top() + s, m.right(), noColumnBreakMargin);
    m_updating = false;

    const QList<QAction *> actions = menu->actions();
    if (multiColumn) {
        m_columnSizes.clear();
        // Actions without a rectangle, such as hidden ones, are skipped below and keep the -1.
        m_actionColumns.fill(-1, actions.size());
        QStyleOption option;
        option.initFrom(menu);
        const int hm = menu->style()->pixelMetric(QStyle::PM_MenuHMargin, &option, menu);
        int columnLeft = 0;
        int widest = 0;
        int height = 0;
        for (int i = 0; i < actions.size(); ++i) {
            const QRect rect = menu->actionGeometry(actions.at(i));
            if (rect.isNull())
                continue;
            // An item further right than the current column opens the next one. Left edges of 4, 4
            // and 124 make two columns, the first holding two items. The size of a column is known
            // only once its last item has been seen, so an empty size is appended and filled in
            // later.
            if (m_columnSizes.isEmpty() || rect.left() > columnLeft) {
                if (!m_columnSizes.isEmpty())
                    m_columnSizes.last() = QSize(hm + widest, height);
                m_columnSizes.append(QSize());
                columnLeft = rect.left();
                widest = 0;
                height = 0;
            }
            widest = qMax(widest, rect.width());
            height += rect.height();
            m_actionColumns[i] = int(m_columnSizes.size()) - 1;
        }
        // No further item follows to close the last column, so it gets its size here. Items of 100
        // by 20 and 110 by 20 give a width of hm + 110 and a height of 40.
        if (!m_columnSizes.isEmpty())
            m_columnSizes.last() = QSize(hm + widest, height);
    }

    // Embedded widgets move onto the sliding view so that they scroll with the
    // items; QMenu places them in its own coordinates, so they are placed again.
    QWidget *view = m_scrollMenuBar->viewWidget();
    // This is where the view lies in menu coordinates, and subtracting it gives view coordinates.
    // For a strip at (4, 4) scrolled by -60 it is (4, -56), so an item at y -40 in the menu lands
    // at y 16 on the view.
    const QPoint shift = m_scrollMenuBar->pos()
                         + (multiColumn ? QPoint(m_scrollMenuBar->viewOffset(), 0)
                                        : QPoint(0, m_scrollMenuBar->viewOffset()));
    for (QAction *action : actions) {
        auto *widgetAction = qobject_cast<QWidgetAction *>(action);
        if (!widgetAction)
            continue;
        QList<QWidget *> widgets = createdWidgets(widgetAction);
        // The loop below stops at the first widget that belongs to the menu or the view, so the
        // default widget takes precedence.
        if (QWidget *defaultWidget = widgetAction->defaultWidget())
            widgets.prepend(defaultWidget);
        QWidget *widget = nullptr;
        for (QWidget *candidate : widgets) {
            if (candidate->parentWidget() == menu) {
                candidate->setParent(view);
                // The widget now stands for the item, and the view skips actions with this mark
                // when it paints.
                action->setProperty(ignorePaintProperty, true);
                widget = candidate;
                break;
            }
            if (candidate->parentWidget() == view) {
                widget = candidate;
                break;
            }
        }
        if (!widget)
            continue;
        widget->setGeometry(menu->actionGeometry(action).translated(-shift));
        // setParent() hides a widget, so its visibility has to be set again, in step with the
        // action.
        widget->setVisible(action->isVisible());
    }
}

PopupMenu::PopupMenu(QWidget *parent)
    : QMenu(parent)
    , m_d(new PopupMenuPrivate)
{
    init();
}

PopupMenu::PopupMenu(PopupMenuPrivate &d, QWidget *parent)
    : QMenu(parent)
    , m_d(&d)
{
    init();
}

PopupMenu::~PopupMenu()
{
    delete m_d;
}

void PopupMenu::init()
{
    // The order matters: styleChanged() uses both the menu pointer and the strip.
    m_d->setPublic(this);
    m_d->m_scrollMenuBar = new PopupMenuBar(this);
    m_d->m_scrollMenuBar->viewWidget();
    m_d->styleChanged();
}

bool PopupMenu::isMultiColumn() const
{
    // The strip's orientation is the only record of the mode; no separate flag has to be kept in
    // step.
    return m_d->m_scrollMenuBar->orientation() == Qt::Horizontal;
}

void PopupMenu::setMultiColumn(bool multiColumn)
{
    m_d->m_scrollMenuBar->setOrientation(multiColumn ? Qt::Horizontal : Qt::Vertical);
}

int PopupMenu::maxItemCount() const
{
    return m_d->m_scrollMenuBar->maxViewItemCount();
}

void PopupMenu::setMaxItemCount(int count)
{
    m_d->m_scrollMenuBar->setMaxViewItemCount(count);
}

QWidget *PopupMenu::previewWidget() const
{
    return m_d->m_previewWidget;
}

void PopupMenu::setPreviewWidget(QWidget *widget)
{
    if (m_d->m_previewWidget == widget)
        return;
    m_d->m_previewWidget = widget;
    if (widget) {
        // As its parent, the menu deletes the preview widget along with itself.
        widget->setParent(this);
        widget->setFont(font());
    }
}

QRect PopupMenu::scrollMenuRect() const
{
    return m_d->m_scrollMenuBar->geometry();
}

QSize PopupMenu::sizeHint() const
{
    // The strip reports the column sizes gathered here, so this has to run before it is measured.
    m_d->updateActionRects();
    PopupMenuBar *bar = m_d->m_scrollMenuBar;
    // A limited menu scrolls and keeps room for its arrows.
    const int limit = bar->maxViewItemCount();
    // A limit of 5 with 8 columns scrolls, while 0 sets no limit. The indent has to be set before
    // the strip is asked for its size; the strip works it out again from its real length when it
    // is laid out.
    bar->setPageIndent(limit > 0 && limit < bar->getColumnCount() ? -1 : 0);
    QSize size = bar->sizeHint();
    if (m_d->m_previewWidget)
        size.rwidth() += m_d->m_previewWidget->sizeHint().width();
    const QMargins m = m_d->m_margins;
    size += QSize(m.left() + m.right(), m.top() + m.bottom());
    QStyleOption option;
    option.initFrom(this);
    size = style()->sizeFromContents(QStyle::CT_Menu, &option, size, this);
    // With several columns the minimum width acts as a cap: a hint of 600 with a minimum of 400
    // gives 400, and the columns scroll within it.
    if (isMultiColumn() && minimumWidth() > 0 && minimumWidth() < size.width())
        size.setWidth(minimumWidth());
    return size;
}

void PopupMenu::updateLayout()
{
    PopupMenuBar *bar = m_d->m_scrollMenuBar;
    QWidget *preview = m_d->m_previewWidget;
    const QMargins m = m_d->m_margins;
    // Beside a preview the strip takes just its own preferred width; alone it fills the space
    // between the margins, for instance 192 of 200 with margins of 4.
    const int width = preview ? bar->sizeHint().width() : this->width() - m.left() - m.right();
    const int height = this->height() - m.top() - m.bottom();
    const QRect stripRect(m.left(), m.top(), width, height);
    const bool resized = bar->geometry().size() != stripRect.size();
    bar->setGeometry(stripRect);
    // An unchanged strip gets no resize event, yet QMenu may have moved the
    // embedded widgets back into its own coordinates.
    if (!resized)
        bar->updateLayout();
    if (preview) {
        QSize size = preview->sizeHint();
        // A preview taller than the strip is cut to the strip's height, while its width stays as
        // hinted.
        size.setHeight(qMin(size.height(), height));
        preview->setGeometry(QRect(QPoint(m.left() + width, m.top()), size));
    }
}

void PopupMenu::paintMenuItem(QPainter *painter, QStyleOptionMenuItem *option)
{
    style()->drawControl(QStyle::CE_MenuItem, option, painter, this);
}

bool PopupMenu::event(QEvent *event)
{
    // Where the strip cuts its view away the user sees no item, so the
    // pointer finds none there: QMenu would light up or trigger the item
    // hidden past the page's end.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        if (m_d->isCutAway(static_cast<QMouseEvent *>(event)->position().toPoint())) {
            event->accept();
            return true;
        }
        break;
    default:
        break;
    }
    return QMenu::event(event);
}

void PopupMenu::keyPressEvent(QKeyEvent *event)
{
    // The key may trigger an action whose handler deletes the menu.
    const QPointer<PopupMenu> self(this);
    // QMenu goes first because the strip then scrolls to whichever action is active after the key.
    QMenu::keyPressEvent(event);
    if (self)
        m_d->m_scrollMenuBar->keyPressEvent(event);
}

// Draws only the empty area and the panel. QMenu's own painting is not called, as the items are
// painted by PopupMenuView.
void PopupMenu::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionMenuItem option;
    option.initFrom(this);
    option.rect = rect();
    option.menuRect = rect();
    option.state = QStyle::State_None;
    option.maxIconWidth = 0;
    option.checkType = QStyleOptionMenuItem::NotCheckable;
    option.menuItemType = QStyleOptionMenuItem::EmptyArea;
    style()->drawControl(QStyle::CE_MenuEmptyArea, &option, &painter, this);
    option.menuItemType = QStyleOptionMenuItem::Normal;
    style()->drawPrimitive(QStyle::PE_PanelMenu, &option, &painter, this);
}

void PopupMenu::resizeEvent(QResizeEvent *event)
{
    QMenu::resizeEvent(event);
    // The flag is also set while PopupMenuView widens the menu for a mouse event, a resize the
    // strip must not follow.
    if (!m_d->m_updating)
        updateLayout();
}

void PopupMenu::changeEvent(QEvent *event)
{
    QMenu::changeEvent(event);
    // The strip's margins come from style metrics, so a new style means reading them again.
    if (event->type() == QEvent::StyleChange)
        m_d->styleChanged();
}

} // namespace Kavrin
