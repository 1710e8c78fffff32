/*
 * Filters the application's tooltip requests and answers those of ribbon widgets with a rich
 * tooltip. An event goes from the filter to a scope test, which decides whether the request is
 * swallowed, left to the usual handling or dealt with here. A request dealt with here first gets a
 * position, then its title, text and icon. The filter sits on the application object, so that
 * object has to exist before a manager is made.
 */
#include "kavrin/ribbon/RibbonToolTipManager.h"

#include "kavrin/ribbon/RibbonGallery.h"
#include "kavrin/ribbon/RibbonGalleryItem.h"
#include "kavrin/ribbon/RibbonGroup.h"
#include "kavrin/ribbon/RibbonGroupPopup.h"
#include "kavrin/ribbon/RibbonPage.h"
#include "kavrin/ribbon/RibbonPageSystemRecentFileList.h"
#include "kavrin/ribbon/RibbonToolBarControl.h"
#include "kavrin/styles/CommonStyle_p.h"
#include "kavrin/widgets/ToolTip.h"

#include <QAction>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QKeySequence>
#include <QToolButton>

namespace Kavrin {

namespace {

enum class Scope { Ribbon, Suppressed, Standard };

// The nearest matching ancestor decides, the widget itself included: a dialog parented to a ribbon
// bar meets QDialog first and keeps plain tooltips. Null, or a widget with no match up to the top,
// is Standard.
Scope tooltipScope(const QWidget *widget)
{
    // Tested before the walk, so that a gallery inside a dialog or a system menu still counts as
    // ribbon.
    if (qobject_cast<const RibbonGallery *>(widget))
        return Scope::Ribbon;
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (w->inherits("Kavrin::RibbonSystemMenu"))
            return Scope::Suppressed;
        if (w->inherits("QDialog"))
            return Scope::Standard;
        if (w->inherits("Kavrin::RibbonQuickAccessBar") || w->inherits("Kavrin::RibbonBar")
            || w->inherits("Kavrin::RibbonStatusBar") || w->inherits("Kavrin::RibbonTitleBarWidget"))
            return Scope::Ribbon;
    }
    return Scope::Standard;
}

QString shortcutsText(const QAction *action)
{
    QStringList texts;
    for (const QKeySequence &sequence : action->shortcuts())
        texts.append(sequence.toString(QKeySequence::NativeText));
    return texts.join(QStringLiteral(", "));
}

} // namespace

RibbonToolTipManager::RibbonToolTipManager(QObject *parent)
    : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

RibbonToolTipManager::~RibbonToolTipManager()
{
    // The application object may already be gone when this runs; instance() is null then.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool RibbonToolTipManager::eventFilter(QObject *watched, QEvent *event)
{
    // An application filter also sees events of objects that are no widgets; the check makes the
    // cast below valid.
    if (event->type() == QEvent::ToolTip && watched->isWidgetType()) {
        auto *help = static_cast<QHelpEvent *>(event);
        if (showRibbonToolTip(help->globalPos(), static_cast<QWidget *>(watched)))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

bool RibbonToolTipManager::showRibbonToolTip(const QPoint &globalPos, QWidget *widget)
{
    switch (tooltipScope(widget)) {
    case Scope::Suppressed:
        // True without showing anything: the request is used up and no plain tooltip follows.
        return true;
    case Scope::Standard:
        return false;
    case Scope::Ribbon:
        break;
    }

    auto *gallery = qobject_cast<RibbonGallery *>(widget);
    // Used as it stands for a widget outside a group: a pointer at (300, 120) gives (302, 136).
    QPoint pos(globalPos.x() + 2, globalPos.y() + 16);

    // Under the group's page (or under the group's popup), from the left of
    // the group's control that holds the widget.
    RibbonGroup *group = nullptr;
    QWidget *child = nullptr;
    // child is overwritten on the way up, so it ends as the outermost eligible widget below the
    // group.
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if ((group = qobject_cast<RibbonGroup *>(w)))
            break;
        // The popup's content, which holds a reduced group's controls, is
        // no control of the group.
        if (!w->isWindow() && !qobject_cast<RibbonGroupPopup *>(w->parentWidget()))
            child = w;
    }
    if (group) {
        // The widget's own left edge is the fallback. It stays for a gallery without a selected
        // item and for the buttons of a tool bar control, which would otherwise all share the
        // control's left edge.
        pos.setX(widget->mapToGlobal(QPoint(0, 0)).x());
        if (widget != group && child) {
            if (gallery) {
                const int hovered = gallery->selectedIndex();
                if (hovered >= 0) {
                    const QPoint left = gallery->mapTo(child, gallery->itemRect(hovered).topLeft());
                    pos.setX(child->mapToGlobal(left).x());
                }
            } else if (!qobject_cast<RibbonToolBarControl *>(child)) {
                pos.setX(child->mapToGlobal(QPoint(0, 0)).x());
            }
        }
        const int gap = CommonStylePrivate::dpiScaled(2, widget);
        if (group->isWindow()) {
            pos.setY(group->mapToGlobal(QPoint(0, group->height())).y() + gap);
        } else {
            // With neither page nor popup found, y keeps its place under the pointer.
            QWidget *page = group->parentWidget();
            while (page && !qobject_cast<RibbonPage *>(page))
                page = page->parentWidget();
            // A reduced group's controls sit in its popup, a window of its own.
            QWidget *popup = widget->window() != group->window() ? widget->window() : nullptr;
            if (popup)
                pos.setY(popup->mapToGlobal(QPoint(0, popup->height())).y() + gap);
            else if (page)
                pos.setY(page->mapToGlobal(QPoint(0, page->height())).y() + gap);
        }
    }

    QString title;
    QString text;
    QIcon icon;
    if (gallery) {
        text = gallery->toolTip();
        const int hovered = gallery->selectedIndex();
        // An item's tooltip replaces the gallery's even when it is empty.
        if (RibbonGalleryItem *item = hovered >= 0 ? gallery->item(hovered) : nullptr)
            text = item->toolTip();
    } else if (auto *button = qobject_cast<QToolButton *>(widget)) {
        text = button->toolTip();
        icon = button->icon();
        // A caption equal to the tooltip is not shown twice. A button "Paste" with Ctrl+V and the
        // tooltip "Paste" gets the text "Paste (Ctrl+V)" and no title; with a different tooltip
        // the title becomes "Paste (Ctrl+V)".
        if (button->text() != text)
            title = button->text();
        if (QAction *action = button->defaultAction(); action && !action->shortcuts().isEmpty()) {
            const QString keys = QStringLiteral(" (") + shortcutsText(action) + QStringLiteral(")");
            if (title.isEmpty())
                text += keys;
            else
                title += keys;
        }
    } else if (qobject_cast<RibbonGroup *>(widget->parentWidget())) {
        // Other direct children of a group keep their own tooltip handling.
        return false;
    } else if (auto *recent = qobject_cast<RibbonPageSystemRecentFileList *>(widget)) {
        if (QAction *action = recent->currentAction()) {
            text = action->data().toString();
            icon = action->icon();
            if (action->text() != text)
                title = action->text();
        }
    }

    // An icon alone is enough to show; with nothing at all the request goes on to the widget.
    if (title.isEmpty() && text.isEmpty() && icon.isNull())
        return false;
    ToolTip::showToolTip(pos, title, text, icon, widget);
    return true;
}

} // namespace Kavrin

#include "moc_RibbonToolTipManager.cpp"
