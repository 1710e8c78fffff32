/*
 * Shows recent files as a numbered, menu-like list inside the system menu and reports the chosen
 * one through openRecentFile. The widget creates its actions once and later only refills, shows or
 * hides them, while its private object holds the current action and a cache of item rectangles.
 * New files or a resize mark that cache dirty, and the next paint, hit test, key press or size
 * request rebuilds it. Mouse and keyboard both work by setting the current action and then
 * activating it, which hides the parent menu before the signal goes out.
 */
#include "kavrin/ribbon/RibbonPageSystemRecentFileList.h"

#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/CommonStyle_p.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStyleOptionMenuItem>

namespace Kavrin {

// Keeps the list's selection and layout cache. It has no QObject parent, so the widget's
// destructor must delete it.
class RibbonPageSystemRecentFileListPrivate : public QObject
{
public:
    explicit RibbonPageSystemRecentFileListPrivate(RibbonPageSystemRecentFileList *list)
        : m_list(list)
    {
    }
    RibbonPageSystemRecentFileList *kvr_p() const { return m_list; }

    void updateActionRects() const;
    void initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const;
    void setCurrentAction(QAction *action);
    void activateAction(QAction *action);
    QAction *actionAt(const QPoint &pos) const;
    bool isSelectable(int index) const;

    RibbonPageSystemRecentFileList *m_list;
    // Set whenever the actions or the widget's size change. It is mutable, like the cached values
    // below, because const queries rebuild the layout on demand.
    mutable bool m_itemsDirty = true;
    bool m_mousePressed = false;
    // Null when nothing is highlighted. It must not stay on a hidden action, since Enter activates
    // it without looking at visibility.
    QAction *m_currentAction = nullptr;
    QList<QAction *> m_actions;
    bool m_hasCheckableItems = false;
    // Runs parallel to m_actions, one rectangle for each index, and is empty until the first
    // layout. A null rectangle marks an item that is not shown, and painting, hit testing and key
    // handling skip it.
    mutable QList<QRect> m_actionRects;
    // Measured from the text before the items are stretched to the caption's width, so sizeHint
    // does not depend on how wide the pane is at the moment.
    mutable int m_widestItem = 0;
};

// Describes one action to the style, for measuring as well as for painting. The rectangle left in
// the option is that of the whole list, so a caller that paints must set its own.
void RibbonPageSystemRecentFileListPrivate::initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const
{
    RibbonPageSystemRecentFileList *list = m_list;
    option->initFrom(list);
    option->palette = list->palette();
    // initFrom filled in the state of the whole widget, such as focus and hover. It is cleared so
    // that each item shows only its own enabled and selected state.
    option->state = QStyle::State_None;
    if (list->isEnabled() && action->isEnabled())
        option->state |= QStyle::State_Enabled;
    if (action == m_currentAction)
        option->state |= QStyle::State_Selected;
    // Attributes set on the action's own font win, and the list's font supplies the rest.
    option->font = action->font().resolve(list->font());
    option->fontMetrics = QFontMetrics(option->font);
    option->checkType = QStyleOptionMenuItem::NotCheckable;
    if (action->isCheckable()) {
        option->checkType = action->actionGroup() && action->actionGroup()->isExclusive()
                                ? QStyleOptionMenuItem::Exclusive
                                : QStyleOptionMenuItem::NonExclusive;
        option->checked = action->isChecked();
    }
    option->menuHasCheckableItems = m_hasCheckableItems;
    if (action->isIconVisibleInMenu())
        option->icon = action->icon();
    QString text = action->text();
    const QKeySequence shortcut = action->shortcut();
    // Menu items carry the shortcut after a tab. Text that already holds a tab keeps its own
    // right-hand part.
    if (!text.contains(QLatin1Char('\t')) && !shortcut.isEmpty())
        text += QLatin1Char('\t') + shortcut.toString(QKeySequence::PortableText);
    option->text = text;
    option->menuRect = list->rect();
    option->menuItemType = QStyleOptionMenuItem::Normal;
}

// Rebuilds the rectangles in two passes: the first measures each visible action at the origin, the
// second stacks the results below the caption and gives them one common width. Call it before
// indexing m_actionRects.
void RibbonPageSystemRecentFileListPrivate::updateActionRects() const
{
    if (!m_itemsDirty)
        return;
    RibbonPageSystemRecentFileList *list = m_list;
    QStyle *style = list->style();
    QStyleOption option;
    option.initFrom(list);
    const int hm = style->pixelMetric(QStyle::PM_MenuHMargin, &option, list);
    const int vm = style->pixelMetric(QStyle::PM_MenuVMargin, &option, list);
    const int pw = style->pixelMetric(QStyle::PM_MenuPanelWidth, &option, list);
    const QRect caption = style->subElementRect(static_cast<QStyle::SubElement>(CommonStyle::SE_RibbonPopupListCaption),
                                                &option, list);
    // Finds the last visible action, so that measuring can stop there; it stays -1 when all are
    // hidden, and the loop below then does nothing.
    int last = -1;
    for (int i = 0; i < m_actions.size(); ++i) {
        if (m_actions.at(i)->isVisible())
            last = i;
    }
    // Starts again with null rectangles, so hidden actions and those with an empty size stay
    // marked as not shown.
    m_actionRects = QList<QRect>(m_actions.size());
    m_widestItem = 0;
    for (int i = 0; i <= last; ++i) {
        QAction *action = m_actions.at(i);
        if (!action->isVisible())
            continue;
        QStyleOptionMenuItem item;
        initStyleOption(&item, action);
        const QFontMetrics metrics(item.font);
        const int width = metrics.boundingRect(QRect(), Qt::TextShowMnemonic | Qt::TextSingleLine, item.text).width();
        const int height = qMax(list->fontMetrics().height(), metrics.height());
        const QSize size = style->sizeFromContents(QStyle::CT_MenuItem, &item, QSize(width, height), list);
        if (!size.isEmpty()) {
            m_actionRects[i] = QRect(QPoint(0, 0), size);
            m_widestItem = qMax(m_widestItem, size.width() + hm + pw + vm);
        }
    }
    // With a caption bottom of 25 and items 22 high, the first item starts at y = 29 and the
    // second at 51. Skipped items take no space.
    int y = caption.bottom() + 4;
    for (QRect &rect : m_actionRects) {
        if (rect.isNull())
            continue;
        rect.translate(hm + pw, y);
        rect.setWidth(caption.width() - pw - vm);
        y += rect.height();
    }
    m_itemsDirty = false;
}

// Gives null when the point is on the caption, in a margin or below the last item.
QAction *RibbonPageSystemRecentFileListPrivate::actionAt(const QPoint &pos) const
{
    updateActionRects();
    for (int i = 0; i < m_actions.size(); ++i) {
        if (!m_actionRects.at(i).isNull() && m_actionRects.at(i).contains(pos))
            return m_actions.at(i);
    }
    return nullptr;
}

void RibbonPageSystemRecentFileListPrivate::setCurrentAction(QAction *action)
{
    if (m_currentAction == action)
        return;
    // Brings the rectangles up to date first, because the list may still be empty and at(index)
    // would then be out of range.
    updateActionRects();
    const auto repaint = [this](QAction *a) {
        // A null action is not in the list, so indexOf gives -1 and nothing is repainted for it.
        // Otherwise only the old and the new item are redrawn.
        const int index = int(m_actions.indexOf(a));
        if (index >= 0)
            m_list->update(m_actionRects.at(index));
    };
    repaint(m_currentAction);
    m_currentAction = action;
    repaint(m_currentAction);
}

void RibbonPageSystemRecentFileListPrivate::activateAction(QAction *action)
{
    if (!action)
        return;
    // The path is copied and the widget guarded before the menu is hidden, because hiding can run
    // code that deletes this pane. After that only these locals are used, and the signal is
    // dropped if the pane is gone.
    const QString file = action->data().toString();
    const QPointer<RibbonPageSystemRecentFileList> list(m_list);
    if (QWidget *menu = m_list->parentWidget())
        menu->hide();
    if (list)
        Q_EMIT list->openRecentFile(file);
}

// Reads m_actionRects directly, so the layout must be current; keyPressEvent sees to that at its
// start. A disabled item counts only if the style lets disabled menu items become active.
bool RibbonPageSystemRecentFileListPrivate::isSelectable(int index) const
{
    if (m_actionRects.at(index).isNull())
        return false;
    QAction *action = m_actions.at(index);
    return action->isEnabled()
           || m_list->style()->styleHint(QStyle::SH_Menu_AllowActiveAndDisabled, nullptr, m_list);
}

RibbonPageSystemRecentFileList::RibbonPageSystemRecentFileList(const QString &caption, QWidget *parent)
    : QWidget(parent)
    , m_d(new RibbonPageSystemRecentFileListPrivate(this))
{
    setWindowTitle(caption);
    // The pane owns its item actions: nothing else creates them, and a pane
    // without them could never show a file.
    for (int i = 0; i < MaxRecentFiles; ++i) {
        auto *action = new QAction(this);
        action->setVisible(false);
        m_d->m_actions.append(action);
    }
}

RibbonPageSystemRecentFileList::~RibbonPageSystemRecentFileList()
{
    // The actions are children of the widget and go with it later; the private object only points
    // to them.
    delete m_d;
}

QList<QAction *> RibbonPageSystemRecentFileList::recentFileActions() const
{
    return m_d->m_actions;
}

QAction *RibbonPageSystemRecentFileList::currentAction() const
{
    return m_d->m_currentAction;
}

QRect RibbonPageSystemRecentFileList::actionRect(QAction *action) const
{
    m_d->updateActionRects();
    const int index = int(m_d->m_actions.indexOf(action));
    return index >= 0 ? m_d->m_actionRects.at(index) : QRect();
}

void RibbonPageSystemRecentFileList::updateRecentFileActions(const QStringList &files)
{
    if (m_d->m_actions.isEmpty())
        return;
    // Surplus files are dropped: with 12 files and 9 actions, count is 9. With 3 files the first
    // three actions are filled and the other six hidden.
    const int count = int(qMin(files.size(), m_d->m_actions.size()));
    for (int i = 0; i < m_d->m_actions.size(); ++i) {
        QAction *action = m_d->m_actions.at(i);
        if (i < count) {
            action->setText(entryText(i + 1, files.at(i)));
            // activateAction reads the path back from here, because the text is altered for
            // display.
            action->setData(files.at(i));
            action->setVisible(true);
        } else {
            action->setVisible(false);
        }
    }
    // Without this, Enter could still open the file of an entry that has just been hidden.
    if (m_d->m_currentAction && !m_d->m_currentAction->isVisible())
        m_d->m_currentAction = nullptr;
    m_d->m_itemsDirty = true;
    updateGeometry();
    update();
}

QString RibbonPageSystemRecentFileList::entryText(int number, const QString &file)
{
    // An ampersand of the name is shown, not taken for a mnemonic.
    const auto shown = [](QString text) { return text.replace(QLatin1Char('&'), QLatin1String("&&")); };
    const QFileInfo info(file);
    // For number 1 and /docs/A&B.txt the result is "&1", two spaces, "A&&B.txt", a dash and the
    // folder. The two-argument arg() substitutes in one pass, so a "%1" within a file name stays
    // as it is.
    QString text = QStringLiteral("&%1").arg(number) + QStringLiteral("%1 %2").arg(QStringLiteral(" "), shown(info.fileName()));
    // Two files of one name differ by their folders; a bare name has none.
    if (file.contains(QLatin1Char('/')))
        text += QStringLiteral(" \u2014 ") + shown(QDir::toNativeSeparators(info.path()));
    return text;
}

QSize RibbonPageSystemRecentFileList::sizeHint() const
{
    int height = 0;
    if (auto *menu = qobject_cast<QMenu *>(parentWidget())) {
        const QList<QAction *> actions = menu->actions();
        // Searches backwards for the last menu action that has a geometry; its bottom edge gives
        // the height that matches the menu's column.
        for (auto it = actions.crbegin(); it != actions.crend(); ++it) {
            const QRect rect = menu->actionGeometry(*it);
            if (!rect.isNull()) {
                height = rect.bottom();
                break;
            }
        }
    }
    // Tall enough for its own items too, so that a short menu does not cut them off.
    m_d->updateActionRects();
    for (const QRect &rect : std::as_const(m_d->m_actionRects)) {
        if (!rect.isNull())
            height = qMax(height, rect.bottom() + 1);
    }
    // As wide as the longest entry, so that a path shows whole, as far as the
    // screen leaves room beside the menu's command column.
    int width = CommonStylePrivate::dpiScaled(300, this);
    if (m_d->m_widestItem > width) {
        const QScreen *screen = this->screen();
        const int room = screen ? screen->availableGeometry().width() - CommonStylePrivate::dpiScaled(240, this) : width;
        // At a scale of 1 on a screen 1920 wide, room is 1680: an entry of 900 gives 900 and one
        // of 2000 gives 1680. On a very narrow screen the outer qMax still keeps the 300 minimum.
        width = qMax(width, qMin(m_d->m_widestItem, room));
    }
    return QSize(width, height);
}

void RibbonPageSystemRecentFileList::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
}

void RibbonPageSystemRecentFileList::mouseReleaseEvent(QMouseEvent *event)
{
    QAction *action = m_d->actionAt(event->position().toPoint());
    // The release counts only over the item that is already highlighted, so letting go on the
    // caption or a margin opens nothing.
    if (action && action == m_d->m_currentAction)
        m_d->activateAction(action);
}

void RibbonPageSystemRecentFileList::mouseMoveEvent(QMouseEvent *event)
{
    if (!isVisible())
        return;
    // Over an empty spot actionAt gives null, which clears the highlight.
    m_d->setCurrentAction(m_d->actionAt(event->position().toPoint()));
}

// Handles Enter, then the arrows, then mnemonics. Keys that match none of these are ignored, so
// that they travel on to the parent.
void RibbonPageSystemRecentFileList::keyPressEvent(QKeyEvent *event)
{
    m_d->updateActionRects();
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (m_d->m_currentAction) {
            m_d->activateAction(m_d->m_currentAction);
            event->accept();
            return;
        }
        event->ignore();
        return;
    }
    const int count = int(m_d->m_actions.size());
    if (key == Qt::Key_Down || key == Qt::Key_Up) {
        const bool down = key == Qt::Key_Down;
        const bool wrap = style()->styleHint(QStyle::SH_Menu_SelectionWrap, nullptr, this);
        const int current = int(m_d->m_actions.indexOf(m_d->m_currentAction));
        int index = current;
        QAction *next = nullptr;
        // Tries at most count positions, so the search ends even if nothing is selectable. With 9
        // actions, 3 of them visible and enabled, Down from index 2 passes 3 to 8 and wraps to 0;
        // without wrapping it stops at the end and the highlight stays.
        for (int step = 0; step < count; ++step) {
            if (index < 0)
                index = down ? 0 : count - 1;
            else
                index += down ? 1 : -1;
            if (index < 0 || index >= count) {
                if (!wrap)
                    break;
                index = down ? 0 : count - 1;
            }
            if (m_d->isSelectable(index)) {
                next = m_d->m_actions.at(index);
                break;
            }
        }
        if (next)
            m_d->setCurrentAction(next);
        // Accepted even if the highlight did not move, so that the parent does not act on the
        // arrow key as well.
        event->accept();
        return;
    }
    // The keypad flag is masked out, so digits on the numeric keypad work like those in the main
    // row.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const QString text = event->text();
    if (text.size() == 1 && (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier
                             || modifiers == Qt::AltModifier)) {
        // A typed 2 becomes "&2", which yields the same key sequence as an entry text starting
        // with "&2".
        const QKeySequence typed = QKeySequence::mnemonic(QLatin1Char('&') + text);
        QList<QAction *> matches;
        for (int i = 0; i < count; ++i) {
            QAction *action = m_d->m_actions.at(i);
            if (m_d->m_actionRects.at(i).isNull())
                continue;
            if (QKeySequence::mnemonic(action->text()) == typed)
                matches.append(action);
        }
        if (!matches.isEmpty()) {
            event->accept();
            // Several entries with the same mnemonic use up the key, but none of them is opened.
            if (matches.size() == 1 && !matches.first()->menu()) {
                m_d->setCurrentAction(matches.first());
                m_d->activateAction(matches.first());
            }
            return;
        }
    }
    event->ignore();
}

void RibbonPageSystemRecentFileList::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    if (QWidget *menu = parentWidget()) {
        // Qt sends a parent no Leave when the pointer moves into its child, so the menu is told
        // here. sendEvent delivers at once, which allows an event on the stack.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(menu, &leave);
    }
    // Takes the keyboard while the pointer is inside; leaveEvent hands it back to the menu.
    setFocus(Qt::OtherFocusReason);
}

void RibbonPageSystemRecentFileList::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_d->setCurrentAction(nullptr);
    if (QWidget *menu = parentWidget())
        menu->setFocus(Qt::OtherFocusReason);
}

void RibbonPageSystemRecentFileList::paintEvent(QPaintEvent *)
{
    m_d->updateActionRects();
    QPainter painter(this);
    QStyleOption frame;
    frame.initFrom(this);
    style()->drawPrimitive(static_cast<QStyle::PrimitiveElement>(CommonStyle::PE_RibbonSysFramePagePopupList), &frame,
                           &painter, this);
    for (int i = 0; i < m_d->m_actions.size(); ++i) {
        const QRect rect = m_d->m_actionRects.at(i);
        if (rect.isNull())
            continue;
        QStyleOptionMenuItem option;
        m_d->initStyleOption(&option, m_d->m_actions.at(i));
        option.rect = rect;
        painter.save();
        // Keeps a long entry from drawing over its neighbours; save and restore confine the clip
        // to this item.
        painter.setClipRect(rect);
        style()->drawControl(static_cast<QStyle::ControlElement>(CommonStyle::CE_RibbonSysRecentFileItem), &option,
                             &painter, this);
        painter.restore();
    }
}

void RibbonPageSystemRecentFileList::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Item widths come from the caption's rectangle, which can change with the widget's size.
    m_d->m_itemsDirty = true;
}

} // namespace Kavrin
