// The ribbon bar's key tips: Alt alone shows letter badges over the tabs, the
// quick access commands and the system button; typing a badge's keys runs its
// item, and a tab's badge leads on to the badges of that page's controls.

#include "kavrin/ribbon/RibbonBar.h"
#include "kavrin/ribbon/RibbonBar_p.h"

#include "kavrin/base/RibbonGroupStyleOption.h"
#include "kavrin/base/StyleOptionTab.h"
#include "kavrin/frame/WindowTitleBar.h"
#include "kavrin/ribbon/RibbonBackstageView.h"
#include "kavrin/ribbon/RibbonBackstageViewMenu.h"
#include "kavrin/ribbon/RibbonBackstageView_p.h"
#include "kavrin/ribbon/RibbonButton.h"
#include "kavrin/ribbon/RibbonControl.h"
#include "kavrin/ribbon/RibbonGallery.h"
#include "kavrin/ribbon/RibbonGroup.h"
#include "kavrin/ribbon/RibbonGroup_p.h"
#include "kavrin/ribbon/RibbonKeyTip.h"
#include "kavrin/ribbon/RibbonPage.h"
#include "kavrin/ribbon/RibbonQuickAccessBar.h"
#include "kavrin/ribbon/RibbonSystemButton.h"
#include "kavrin/ribbon/RibbonTabBar.h"
#include "kavrin/ribbon/RibbonToolBarControl.h"
#include "kavrin/ribbon/RibbonToolTipManager.h"
#include "kavrin/styles/CommonStyle_p.h"
#include "kavrin/widgets/AbstractScrollWidgetBar.h"
#include "kavrin/widgets/ScrollWidgetBarButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QFont>
#include <QFontMetrics>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>
#include <QWidgetAction>

#include <climits>

namespace Kavrin {

namespace {

const char s_keyTipProperty[] = "Kavrin::KeyTip";

QString actionKeyTip(const QAction *action)
{
    return action ? action->property(s_keyTipProperty).toString() : QString();
}

QRect globalRect(const QWidget *widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// How far above their bottom edge the tips of the tabs and of the system
// button start: low enough to clear the descenders of the labels.
constexpr int TabTipRise = 7;
constexpr int SystemTipRise = 6;

QSize keyTipSize(const QWidget *bar, const QFont &font, const QString &keys)
{
    const QRect text = QFontMetrics(font).boundingRect(keys);
    return QSize(text.width() + CommonStylePrivate::dpiScaled(6, bar), text.height() + CommonStylePrivate::dpiScaled(4, bar))
        .expandedTo(QSize(16, 15));
}

bool isAltOrMeta(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Alt || event->key() == Qt::Key_Meta;
}

// A second key for a colliding tip, from its caption: the first letter of a
// later word, else a later letter. Only letters and digits: "Save (Open
// Format)..." took "(" and "Save ..." took ".", keys a person types with Shift
// or hunts for.
QChar secondKey(const QString &caption, QChar first, const QString &used)
{
    for (int i = 1; i < caption.size(); ++i) {
        const QChar previous = caption.at(i - 1);
        if (caption.at(i).isLetterOrNumber() && !previous.isLetterOrNumber() && previous != QLatin1Char('&')
            && !used.contains(caption.at(i)))
            return caption.at(i);
    }
    int start = 0;
    if (start < caption.size() && caption.at(start) == QLatin1Char('&'))
        ++start;
    if (start < caption.size() && caption.at(start) == first)
        ++start;
    for (int i = start; i < caption.size(); ++i) {
        if (caption.at(i).isLetterOrNumber() && !used.contains(caption.at(i)))
            return caption.at(i);
    }
    return QChar();
}

// Where the group caption's letters lie, in global coordinates (empty when
// the group shows no caption): centred in the strip along the group's foot.
QRect captionInk(const RibbonGroup *group)
{
    RibbonGroupStyleOption option;
    RibbonGroupPrivate::get(group)->initStyleOption(option);
    if (option.titleHeight <= 0 || group->title().isEmpty())
        return QRect();
    const QFontMetrics &metrics = option.fontMetrics;
    const QRect strip(-2, group->height() - option.titleHeight, group->width() - option.optionButtonWidth - 2,
                      option.titleHeight);
    const QString text = QString(group->title()).remove(QLatin1Char('&'));
    const QRect line = metrics.boundingRect(strip, Qt::AlignCenter, text);
    const int baseline = strip.top() + (strip.height() - metrics.height()) / 2 + metrics.ascent();
    const QRect ink(QPoint(line.left(), baseline + metrics.tightBoundingRect(text).top()), line.bottomRight());
    return QRect(group->mapToGlobal(ink.topLeft()), ink.size());
}

// The label strip of a large button, where its text lies under the icon
// (empty when the style gives none).
QRect largeButtonLabel(const QToolButton *button)
{
    QStyleOptionToolButton option;
    option.initFrom(button);
    option.rect = button->rect();
    option.toolButtonStyle = button->toolButtonStyle();
    option.iconSize = button->iconSize();
    option.text = button->text();
    option.font = button->font();
    return button->style()->subControlRect(QStyle::ComplexControl(CommonStyle::CC_RibbonButton), &option,
                                           QStyle::SC_ToolButtonMenu, button);
}

} // namespace

QString kvr_keyTipMnemonic(const QString &text)
{
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            continue;
        if (text.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text.at(i + 1).toUpper();
    }
    return QString();
}

QString kvr_widgetActionKeyTip(QWidget *group, QWidget *control, bool *explicitKeyTip)
{
    if (!group || !control)
        return QString();
    const QList<QAction *> actions = group->actions();
    for (QAction *action : actions) {
        auto *widgetAction = qobject_cast<QWidgetAction *>(action);
        if (!widgetAction || widgetAction->defaultWidget() != control)
            continue;
        QString caption = actionKeyTip(widgetAction);
        if (explicitKeyTip)
            *explicitKeyTip = !caption.isEmpty();
        if (caption.isEmpty())
            caption = widgetAction->text();
        return caption;
    }
    return QString();
}

void RibbonBarPrivate::initKeyTipsAndToolTips()
{
    m_toolTipManager = new RibbonToolTipManager(this);
    QCoreApplication::instance()->installEventFilter(this);
}

QList<QWidget *> RibbonBarPrivate::keyTipLevels() const
{
    QList<QWidget *> levels;
    for (const QPointer<QWidget> &level : m_keyTipLevels) {
        if (level)
            levels.append(level);
    }
    return levels;
}

bool RibbonBarPrivate::isOwnWindowEvent(QObject *watched) const
{
    // Alt in another window is that window's business.
    return watched && watched->isWidgetType() && static_cast<QWidget *>(watched)->window() == m_bar->window();
}

bool RibbonBarPrivate::eventFilter(QObject *watched, QEvent *event)
{
    if (m_destroying)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
        if (m_keyTipsShowing)
            setKeyTipsVisible(false);
        break;
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (!m_keyTipsShowing) {
            if (isOwnWindowEvent(watched))
                m_modifierAlone = isAltOrMeta(key);
            break;
        }
        if (key->key() == Qt::Key_Escape) {
            keyTipsBackOneLevel(true);
            return true;
        }
        // An ignored press travels on to the parents; type it once only.
        if (event == m_lastKeyEvent && m_lastKeyReceiver && watched != m_lastKeyReceiver && watched->isWidgetType()
            && m_lastKeyReceiver->isWidgetType()
            && static_cast<QWidget *>(watched)->isAncestorOf(static_cast<QWidget *>(m_lastKeyReceiver.data())))
            return false;
        m_lastKeyEvent = event;
        m_lastKeyReceiver = watched;
        const bool result = handleKeyTipKey(key);
        if (qobject_cast<QMenu *>(watched))
            return !result;
        return result;
    }
    case QEvent::KeyRelease: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (!isAltOrMeta(key))
            break;
        if (m_keyTipsShowing) {
            setKeyTipsVisible(false);
            return true;
        }
        if (m_modifierAlone && isOwnWindowEvent(watched) && m_bar->isVisible()) {
            setKeyTipsVisible(true);
            return true;
        }
        break;
    }
    case QEvent::Shortcut:
        m_modifierAlone = false;
        break;
    case QEvent::Show:
        if (auto *menu = qobject_cast<QMenu *>(watched)) {
            if (!m_keyTipLevels.isEmpty() && !m_keyTipLevels.contains(menu)) {
                clearKeyTips();
                createKeyTips(menu);
                return true;
            }
        }
        break;
    case QEvent::Hide:
        if (watched->isWidgetType() && static_cast<QWidget *>(watched)->windowType() == Qt::Popup)
            leaveWherePointerIsNot();
        break;
    case QEvent::Close:
        if (auto *menu = qobject_cast<QMenu *>(watched)) {
            if (m_keyTipLevels.indexOf(menu) >= 1) {
                keyTipsBackOneLevel(false);
                return true;
            }
        }
        break;
    case QEvent::WindowStateChange:
        if (qobject_cast<QMdiSubWindow *>(watched) && static_cast<QWindowStateChangeEvent *>(event)->isOverride()
            && !isUpdating())
            updateLayout();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void RibbonBarPrivate::keyTipsBackOneLevel(bool closeMenu)
{
    m_keyTipLevels.removeAll(QPointer<QWidget>());
    if (m_keyTipLevels.isEmpty()) {
        setKeyTipsVisible(false);
        return;
    }
    const QPointer<QWidget> left = m_keyTipLevels.takeLast();
    if (!m_keyTipLevels.isEmpty())
        createKeyTips(m_keyTipLevels.takeLast());
    else
        setKeyTipsVisible(false);
    // Escape leaves a menu level: the menu goes with its tips. It is no
    // longer a level, so its Close does not step back a second time.
    if (closeMenu) {
        if (auto *menu = qobject_cast<QMenu *>(left.data()); menu && menu->isVisible())
            menu->close();
    }
}

void RibbonBarPrivate::setKeyTipsVisible(bool visible)
{
    if (m_keyTipsShowing == visible)
        return;
    m_modifierAlone = false;
    if (visible && !m_bar->style()->styleHint(QStyle::SH_MenuBar_AltKeyNavigation, nullptr, m_bar))
        return;
    m_keyTipsShowing = visible;
    if (visible) {
        QWidget *focus = QApplication::focusWidget();
        if (focus != m_bar)
            m_focusBeforeKeyTips = focus;
        m_bar->setFocus(Qt::MenuBarFocusReason);
        if (!m_keyTipLevels.contains(m_bar))
            createKeyTips(m_bar);
    } else {
        clearKeyTips();
        m_keyTipLevels.clear();
        ++m_keyTipGeneration;
        setKeyTipRoom(0);
        if (m_focusBeforeKeyTips && m_bar->hasFocus())
            m_focusBeforeKeyTips->setFocus(Qt::MenuBarFocusReason);
        m_focusBeforeKeyTips = nullptr;
    }
    Q_EMIT m_bar->keyTipsShowed(visible);
}

void RibbonBarPrivate::clearKeyTips()
{
    if (m_keyTips.isEmpty())
        return;
    const QList<RibbonKeyTip *> tips = m_keyTips;
    m_keyTips.clear();
    for (RibbonKeyTip *tip : tips) {
        tip->hide();
        tip->deleteLater();
    }
    m_keyTipTyped = 0;
}

void RibbonBarPrivate::removeKeyTip(RibbonKeyTip *tip)
{
    m_keyTips.removeOne(tip);
    tip->hide();
    tip->deleteLater();
}

void RibbonBarPrivate::createKeyTips(QWidget *level)
{
    clearKeyTips();
    ++m_keyTipGeneration;
    // The page steps down under the tab tips before any tip is anchored, and
    // back up for the page's own.
    setKeyTipRoom(level == m_bar ? tabKeyTipReach() : 0);
    if (level == m_bar) {
        m_keyTipLevels.append(level);
        createBarKeyTips();
    } else if (auto *page = qobject_cast<RibbonPage *>(level)) {
        m_keyTipLevels.append(level);
        createPageKeyTips(page);
    } else {
        QMenu *menu = qobject_cast<QMenu *>(level);
        if (!menu)
            menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (menu) {
            m_keyTipLevels.append(menu);
            createMenuKeyTips(menu);
        }
    }
    if (m_keyTips.isEmpty())
        return;
    assignKeyTipKeys();
    placeKeyTips();
    m_bar->setFocus(Qt::OtherFocusReason);
}

void RibbonBarPrivate::assignKeyTipKeys()
{
    assignKeyTipKeys(m_keyTips);
}

void RibbonBarPrivate::assignKeyTipKeys(QList<RibbonKeyTip *> &tips)
{
    for (qsizetype i = tips.size() - 1; i >= 0; --i) {
        RibbonKeyTip *tip = tips.at(i);
        if (!tip->keys().isEmpty()) {
            tip->setKeysFixed(true);
            continue;
        }
        if (tip->caption().isEmpty()) {
            tips.removeAt(i);
            tip->hide();
            tip->deleteLater();
            continue;
        }
        const QString caption = tip->caption().toUpper();
        tip->setCaption(caption);
        QString keys = tip->prefix();
        if (keys.isEmpty())
            keys = kvr_keyTipMnemonic(caption);
        if (keys.isEmpty())
            keys = caption.left(1);
        tip->setKeys(keys);
    }

    // Tips that share a first key get a second one from their captions.
    for (qsizetype i = 0; i < tips.size(); ++i) {
        const QString keys = tips.at(i)->keys();
        if (keys.isEmpty())
            continue;
        const QChar first = keys.at(0);
        QList<RibbonKeyTip *> group{tips.at(i)};
        QString used = QStringLiteral("& ");
        for (qsizetype j = i + 1; j < tips.size(); ++j) {
            const QString other = tips.at(j)->keys();
            if (!other.startsWith(first))
                continue;
            group.append(tips.at(j));
            if (other.size() >= 2)
                used.append(other.at(1));
        }
        if (group.size() < 2)
            continue;
        int n = 1;
        for (RibbonKeyTip *tip : std::as_const(group)) {
            if (tip->keys().size() > 1)
                continue;
            QChar second = secondKey(tip->caption(), first, used);
            if (second.isNull()) {
                second = QLatin1Char(char('0' + n % 10));
                ++n;
            }
            tip->setKeys(tip->keys() + second);
            used.append(second);
        }
    }
}

void RibbonBarPrivate::createBarKeyTips()
{
    if (QWidget *window = m_bar->window())
        kvr_updateTitleBarWidgetPosition(window);
    m_keyTips.append(makeBarKeyTips(m_bar));
}

QList<RibbonKeyTip *> RibbonBarPrivate::makeBarKeyTips(QWidget *bar) const
{
    QList<RibbonKeyTip *> tips;
    if (m_quickAccessBar) {
        const QList<QAction *> actions = m_quickAccessBar->actions();
        const QList<QToolButton *> buttons = m_quickAccessBar->findChildren<QToolButton *>();
        for (QToolButton *button : buttons) {
            if (!button->isVisible() || button->objectName() == QLatin1String("KvrRibbonQuickAccessButton"))
                continue;
            QAction *action = button->defaultAction();
            QString caption = actionKeyTip(action);
            if (caption.isEmpty()) {
                int n = action ? int(actions.indexOf(action)) + 1 : 1;
                if (n <= 0)
                    n = 1;
                if (n <= 9)
                    caption = QString::number(n);
                else if (n <= 18)
                    caption = QString::number(n - 9);
                else
                    continue;
            }
            // The icon is all that tells the command: the tip goes under it,
            // from the icon's last row (a glyph's margin) down, and so stays
            // above the tab labels below the bar.
            const QRect r = globalRect(button);
            const int iconHeight = button->iconSize().height();
            const int iconBottom = r.top() + (r.height() - iconHeight) / 2 + iconHeight - 1;
            tips.append(new RibbonKeyTip(bar, button, caption, QPoint(r.center().x(), iconBottom), 1,
                                         button->isEnabled()));
        }
    }

    // An open backstage hides the tabs: its own commands take their tips.
    RibbonBackstageView *backstage = nullptr;
    if (auto *system = qobject_cast<RibbonSystemButton *>(m_systemButton); system && system->backstage()
        && system->backstage()->isVisible())
        backstage = system->backstage();
    if (backstage) {
        if (RibbonBackstageViewMenu *menu = RibbonBackstageViewPrivate::get(backstage)->m_menu;
            menu && menu->isVisible()) {
            menu->updateLayout();
            const QPoint origin = menu->mapToGlobal(QPoint(0, 0));
            for (QAction *action : backstage->actions()) {
                if (!action->isVisible() || action->isSeparator() || action->text().isEmpty())
                    continue;
                const QRect item = menu->actionRect(action);
                if (item.isEmpty() || !menu->rect().intersects(item))
                    continue;
                QString caption = actionKeyTip(action);
                if (caption.isEmpty())
                    caption = action->text();
                // Vertically centred, a few pixels into the item's start.
                const QPoint anchor = origin + QPoint(item.left() + 4, item.center().y());
                tips.append(new RibbonKeyTip(bar, menu, caption, anchor, 4, action->isEnabled(), action));
            }
        }
    }

    if (m_tabBar && m_tabBar->isVisible() && !backstage) {
        for (int i = 0; i < m_tabBar->count(); ++i) {
            RibbonTab *tab = m_tabBar->ribbonTab(i);
            if (!tab || !tab->isEnabled() || !tab->isVisible())
                continue;
            QString caption = actionKeyTip(tab->defaultAction());
            if (caption.isEmpty())
                caption = tab->text();
            if (caption.isEmpty())
                continue;
            const QRect r = globalRect(tab);
            auto *tip = new RibbonKeyTip(bar, tab, caption, QPoint(r.center().x(), r.bottom() - TabTipRise), 1, true);
            // A tab scrolled out of view, as a command clipped out of its
            // group, keeps its keys but is neither shown nor chosen.
            tip->setShown(isTabInView(tab));
            tips.append(tip);
        }
    }

    if (QToolButton *button = m_systemButton) {
        QString caption = actionKeyTip(button->defaultAction());
        if (caption.isEmpty())
            caption = button->text();
        // Under its label, in the row of the tabs' tips, not over the label.
        const QRect r = globalRect(button);
        tips.append(new RibbonKeyTip(bar, button, caption, QPoint(r.center().x(), r.bottom() - SystemTipRise), 1,
                                     button->isEnabled()));
    }
    return tips;
}

// The room a small labelled button gives its icon, where its tip lies; zero
// for any other owner.
static int besideIconArea(const QWidget *widget)
{
    auto *button = qobject_cast<const QToolButton *>(widget);
    if (!button || button->toolButtonStyle() != Qt::ToolButtonTextBesideIcon || button->icon().isNull()
        || button->text().isEmpty())
        return 0;
    return qMax(button->iconSize().width(), button->height());
}

void RibbonBarPrivate::createPageKeyTips(RibbonPage *page)
{
    if (!page)
        return;
    for (RibbonGroup *group : page->groups()) {
        const QRect groupRect = globalRect(group);
        const bool visible = group->isVisible();
        const QList<QWidget *> widgets = group->findChildren<QWidget *>();
        for (QWidget *widget : widgets)
            createControlKeyTip(group, widget, groupRect, visible);
    }
}

void RibbonBarPrivate::createControlKeyTip(RibbonGroup *group, QWidget *widget, const QRect &groupRect,
                                           bool groupVisible)
{
    auto *gallery = qobject_cast<RibbonGallery *>(widget);
    QString caption;
    if (auto *toolButton = qobject_cast<QToolButton *>(widget)) {
        caption = kvr_widgetActionKeyTip(group, widget);
        if (caption.isEmpty()) {
            if (QAction *action = toolButton->defaultAction()) {
                caption = actionKeyTip(action);
                if (caption.isEmpty())
                    caption = action->text();
            }
        }
        auto *parentGallery = qobject_cast<RibbonGallery *>(widget->parentWidget());
        if (caption.isEmpty() && parentGallery && widget->property("PopupButtonGallery").toBool()) {
            QMenu *menu = parentGallery->popupMenu();
            if (menu && menu->defaultAction())
                caption = menu->defaultAction()->text();
            else
                caption = kvr_widgetActionKeyTip(group, parentGallery);
        }
        if (caption.isEmpty() && !parentGallery)
            caption = group->title();
    } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        caption = kvr_widgetActionKeyTip(group, widget);
        if (caption.isEmpty())
            caption = button->text();
    }
    if (caption.isEmpty() && !(gallery && gallery->popupMenu()))
        caption = kvr_widgetActionKeyTip(group, widget);

    const QRect w = globalRect(widget);
    if (caption.isEmpty() || w.isEmpty())
        return;

    const QRect &g = groupRect;
    const QRect strip(QPoint(g.left(), g.bottom() - groupTitleHeight() + 2), g.bottomRight());
    QRect area = g;
    area.setBottom(strip.top());
    const int hx = QFontMetrics(m_bar->font()).boundingRect(QLatin1Char('X')).height() / 2;

    auto *toolButton = qobject_cast<QToolButton *>(widget);
    const int buttonStyle =
        toolButton ? int(toolButton->toolButtonStyle()) : widget->property("toolButtonStyle").toInt();
    QPoint anchor;
    int alignment = 0;
    if (w.intersects(strip)) {
        anchor = QPoint(w.center().x(), g.bottom() - 6);
        alignment = 1;
    } else if (buttonStyle == Qt::ToolButtonTextUnderIcon && w.height() > area.height() / 2) {
        anchor = QPoint(w.center().x(), w.bottom() + hx);
        alignment = 5;
        // A label on two lines reaches the tip's place: the tip sits on the
        // icon's foot instead, above the label.
        if (toolButton) {
            const QRect label = largeButtonLabel(toolButton);
            const QFontMetrics metrics(toolButton->font());
            const QRect text = metrics.boundingRect(label.adjusted(1, 0, -1, 0),
                                                    Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                                                    toolButton->text());
            if (!label.isEmpty() && qRound(double(text.height()) / metrics.lineSpacing()) > 1) {
                anchor = QPoint(w.center().x(), w.top() + label.top() - 1);
                alignment = 1 | 8;
            }
        }
        // Hung below the button, the tip reached the group's caption in a
        // low row and covered the letters under it: it rises as far as
        // clears them (a pixel of smoothing above the letters, and one
        // between).
        if (alignment == 5) {
            // Its keys come later: two letters of the caption stand for them.
            const QSize size = keyTipSize(m_bar, m_bar->font(), caption.left(2).toUpper());
            const QRect tip(anchor - QPoint(size.width() / 2, size.height() / 2), size);
            const QRect ink = captionInk(group);
            if (!ink.isEmpty() && tip.left() <= ink.right() + 1 && tip.right() >= ink.left() - 1
                && tip.bottom() >= ink.top() - 2)
                anchor.ry() -= tip.bottom() - ink.top() + 3;
        }
    } else if (toolButton && buttonStyle == Qt::ToolButtonTextBesideIcon && !toolButton->icon().isNull()
               && !toolButton->text().isEmpty()) {
        // A small button keeps its label readable: the tip covers its icon
        // only, ending where the text starts, on the button's own row (the
        // bottom row's tip would otherwise cover the group's caption).
        const int iconArea = besideIconArea(toolButton);
        if (widget->isRightToLeft()) {
            anchor = QPoint(w.right() - iconArea + 1, w.center().y());
            alignment = 4;
        } else {
            anchor = QPoint(w.left() + iconArea, w.center().y());
            alignment = 2 | 4;
        }
    } else if (gallery) {
        anchor = QPoint(w.right(), area.bottom() - 2);
        alignment = 5;
    } else {
        anchor.setX(w.left() + 11);
        alignment = 4;
        const int centre = w.center().y();
        // Two pixels down keeps the tip off the tab labels' descenders above.
        if (centre < area.top() + area.height() / 3)
            anchor.setY(area.top() + 2);
        else if (centre > area.top() + 2 * area.height() / 3)
            anchor.setY(area.bottom());
        else if (qobject_cast<RibbonButton *>(widget) && qobject_cast<RibbonToolBarControl *>(widget->parentWidget()))
            anchor.setY(w.bottom() + 2 * hx);
        else
            anchor.setY(area.center().y() - 1);
        // A field with a label before it: the tip stands at the field's end,
        // where a value seldom reaches; at the control's start it covered the
        // label that says what the field holds.
        if (auto *control = qobject_cast<RibbonWidgetControl *>(widget)) {
            QWidget *content = control->contentWidget();
            if (content && content->isVisible() && content->x() > 0 && !widget->isRightToLeft()) {
                anchor.setX(globalRect(content).right());
                alignment |= 2;
            }
        }
        // A narrow button at its group's end: the tip hung over the group's
        // separator (a few columns in from the group's edge) into the next
        // group; it shifts left to end a pixel short of it.
        if (!(alignment & 2)) {
            const int end = g.right() - 6;
            const QSize size = keyTipSize(m_bar, m_bar->font(), caption.left(2).toUpper());
            if (anchor.x() + size.width() > end)
                anchor.setX(qMax(w.left(), end - size.width()));
        }
    }
    const bool radio = qobject_cast<QRadioButton *>(widget) != nullptr;
    if (radio || qobject_cast<QCheckBox *>(widget)) {
        // Over the indicator, ending at its label: from the indicator's middle
        // the tip covered the label's first letters.
        QStyleOptionButton option;
        option.initFrom(widget);
        const QRect indicator = widget->style()->subElementRect(
            radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, widget);
        if (widget->isRightToLeft()) {
            anchor.setX(w.left() + indicator.left());
            alignment &= ~2;
        } else {
            anchor.setX(w.left() + indicator.right() + 1);
            alignment |= 2;
        }
    }

    auto *tip = new RibbonKeyTip(m_bar, widget, caption, anchor, alignment, widget->isEnabled());
    // Scrolled or clipped out of its group: kept for typing, never shown or run.
    tip->setShown(groupVisible && g.contains(w) && widget->isVisible());
    m_keyTips.append(tip);
}

void RibbonBarPrivate::createMenuKeyTips(QMenu *menu)
{
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions) {
        QString caption = actionKeyTip(action);
        if (caption.isEmpty())
            caption = action->text();
        if (!action->isVisible() || caption.isEmpty())
            continue;
        // On the icon, level with the row's middle: hung from near its
        // bottom, the last row's tip reached down over the labels below it.
        const QRect item = menu->actionGeometry(action);
        const QPoint anchor = menu->mapToGlobal(QPoint(item.left() + 12, item.center().y()));
        m_keyTips.append(new RibbonKeyTip(m_bar, menu, caption, anchor, 4, action->isEnabled(), action));
    }
    const QList<QWidget *> widgets = menu->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        QString caption;
        if (auto *button = qobject_cast<QToolButton *>(widget); button && button->defaultAction()) {
            caption = actionKeyTip(button->defaultAction());
            if (caption.isEmpty())
                caption = button->defaultAction()->text();
        }
        if (!widget->isVisible() || caption.isEmpty())
            continue;
        // Beside the button, before its start and level with its middle:
        // over it, the tip covered the label that says what it does. The
        // system menu's buttons stand side by side along its bottom, where
        // that place is the label of the button before: their tips hang
        // centred below them, past the menu's edge.
        const QRect r = globalRect(widget);
        const bool bottomRow = widget->inherits("Kavrin::RibbonSystemMenuButton");
        const QPoint anchor = bottomRow ? QPoint(r.center().x(), r.bottom() + 1) : QPoint(r.left() - 2, r.center().y());
        m_keyTips.append(new RibbonKeyTip(m_bar, widget, caption, anchor, bottomRow ? 1 : 2 | 4, widget->isEnabled()));
    }
}

int RibbonBarPrivate::tabKeyTipReach() const
{
    if (!m_tabBar || !m_tabBar->isVisible())
        return 0;
    // The tips as Alt would place them now, made only to be measured.
    QList<RibbonKeyTip *> tips = makeBarKeyTips(nullptr);
    assignKeyTipKeys(tips);
    const QList<QRect> rects = keyTipRects(tips, true);
    const int rowBottom = m_bar->mapToGlobal(QPoint(0, m_tabArea.bottom())).y();
    int lowest = rowBottom;
    for (qsizetype i = 0; i < tips.size(); ++i) {
        QWidget *owner = tips.at(i)->owner();
        if (qobject_cast<RibbonTab *>(owner) || (owner && owner == m_systemButton))
            lowest = qMax(lowest, rects.at(i).bottom());
    }
    qDeleteAll(tips);
    return lowest - rowBottom;
}

// The ink of a centred one-line label: its text without the mnemonic's
// ampersand, as wide as the owner's font draws it.
static QRect labelRect(const QWidget *owner, const QString &text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && ++i >= text.size())
            break;
        shown.append(text.at(i));
    }
    const QFontMetrics metrics(owner->font());
    const QRect r = globalRect(owner);
    const int width = metrics.horizontalAdvance(shown);
    return QRect(r.center().x() - width / 2, r.center().y() - metrics.height() / 2, width, metrics.height());
}

// A tab's label as it is drawn: elided in a shrunk tab, upper case where the
// look wants it.
static QString shownText(const RibbonTab *tab)
{
    StyleOptionTab option;
    tab->initStyleOption(&option);
    return option.text;
}

// Where a label's glyphs lie, with the mnemonic's underline that Alt reveals.
static QRect labelInkRect(const QWidget *owner, const QString &text)
{
    const QRect line = labelRect(owner, text);
    const QFontMetrics metrics(owner->font());
    const int baseline = line.top() + metrics.ascent();
    QString shown = text;
    shown.remove(QLatin1Char('&'));
    int bottom = baseline + qMax(0, metrics.tightBoundingRect(shown).bottom());
    if (!kvr_keyTipMnemonic(text).isEmpty())
        bottom = qMax(bottom, baseline + metrics.underlinePos() + metrics.lineWidth());
    // A pixel of smoothing under the glyphs, and one between them and a tip.
    return QRect(line.topLeft(), QPoint(line.right(), bottom + 2));
}

QRect RibbonBarPrivate::tabRowKeyTipRect(const RibbonKeyTip *tip, const QSize &size) const
{
    QWidget *owner = tip->owner();
    QString text;
    if (auto *tab = qobject_cast<RibbonTab *>(owner))
        text = shownText(tab);
    else if (owner && owner == m_systemButton)
        text = m_systemButton->text();
    else
        return QRect();
    // One place for every tab's tip: centred under its tab, hanging from
    // the tab's foot into the room the page leaves while the tips show, and
    // never over the label's descenders or the mnemonic's underline.
    const QRect tab = globalRect(owner);
    const QRect ink = labelInkRect(owner, text);
    const int top = qMax(tab.bottom() - 9, ink.bottom() + 1);
    const QRect bar = globalRect(m_bar);
    const int left = qBound(bar.left(), tab.center().x() - size.width() / 2, bar.right() - size.width() + 1);
    return QRect(QPoint(left, top), size);
}

QList<QRect> RibbonBarPrivate::tabRowArrows() const
{
    QList<QRect> arrows;
    if (!m_tabBar)
        return arrows;
    if (auto *row = qobject_cast<AbstractScrollWidgetBar *>(m_tabBar->scrollView()->parentWidget())) {
        const QWidget *prev = row->prevButton();
        const QWidget *next = row->nextButton();
        for (const QWidget *arrow : {prev, next}) {
            if (arrow && arrow->isVisible())
                arrows.append(globalRect(arrow));
        }
    }
    return arrows;
}

bool RibbonBarPrivate::isTabInView(const RibbonTab *tab) const
{
    // Across the row: whatever holds the tab cuts it off at its sides.
    const QRect r = globalRect(tab);
    for (const QWidget *w = tab->parentWidget(); w; w = w == m_bar ? nullptr : w->parentWidget()) {
        const QRect holder = globalRect(w);
        if (r.left() < holder.left() || r.right() > holder.right())
            return false;
    }
    for (const QRect &arrow : tabRowArrows()) {
        if (arrow.intersects(r))
            return false;
    }
    return true;
}

int RibbonBarPrivate::tabRowLabelTop() const
{
    int top = INT_MAX;
    if (QToolButton *button = m_systemButton; button && button->isVisible())
        top = qMin(top, labelRect(button, button->text()).top() + QFontMetrics(button->font()).ascent()
                            - QFontMetrics(button->font()).capHeight());
    if (m_tabBar && m_tabBar->isVisible()) {
        for (int i = 0; i < m_tabBar->count(); ++i) {
            if (RibbonTab *tab = m_tabBar->ribbonTab(i); tab && tab->isVisible()) {
                const QFontMetrics metrics(tab->font());
                top = qMin(top, labelRect(tab, shownText(tab)).top() + metrics.ascent() - metrics.capHeight());
            }
        }
    }
    return top;
}

QList<QRect> RibbonBarPrivate::keyTipRects(const QList<RibbonKeyTip *> &tips, bool barLevel) const
{
    const int labelTop = barLevel ? tabRowLabelTop() : INT_MAX;
    QList<QRect> rects(tips.size());
    QList<QRect> placed;
    // The tab row's tips are placed from its start: the system button's
    // before the tabs'.
    QList<qsizetype> order;
    for (qsizetype i = 0; i < tips.size(); ++i) {
        if (!qobject_cast<RibbonTab *>(tips.at(i)->owner()))
            order.append(i);
    }
    if (m_systemButton) {
        for (qsizetype i = 0; i < order.size(); ++i) {
            if (tips.at(order.at(i))->owner() == m_systemButton)
                order.move(i, order.size() - 1);
        }
    }
    for (qsizetype i = 0; i < tips.size(); ++i) {
        if (qobject_cast<RibbonTab *>(tips.at(i)->owner()))
            order.append(i);
    }
    for (const qsizetype index : std::as_const(order)) {
        RibbonKeyTip *tip = tips.at(index);
        if (!tip->isShown())
            continue;
        QRect &rect = rects[index];
        QSize size = keyTipSize(m_bar, tip->font(), tip->keys());
        if (barLevel && (qobject_cast<RibbonTab *>(tip->owner()) || (tip->owner() && tip->owner() == m_systemButton))) {
            rect = tabRowKeyTipRect(tip, size);
            if (!rect.isEmpty()) {
                placed.append(rect);
                continue;
            }
        }
        // A small button's tip covers its icon whole: narrower, it left a
        // sliver of the icon showing beside it.
        if (!barLevel && !(tip->alignment() & 1))
            size.setWidth(qMax(size.width(), besideIconArea(tip->owner())));
        // A quick access tip hangs from its icon down to the labels of the
        // tab row below, never over them.
        if (barLevel && m_quickAccessBar && tip->owner() && tip->owner()->parentWidget() == m_quickAccessBar
            && tip->anchor().y() < labelTop)
            size.setHeight(qMin(size.height(), labelTop - tip->anchor().y()));
        QPoint pos = tip->anchor();
        const int alignment = tip->alignment();
        if (alignment & 1)
            pos.rx() -= size.width() / 2;
        else if (alignment & 2)
            pos.rx() -= size.width();
        if (alignment & 4)
            pos.ry() -= size.height() / 2;
        else if (alignment & 8)
            pos.ry() -= size.height();
        rect = QRect(pos, size);
        placed.append(rect);
    }
    return rects;
}

void RibbonBarPrivate::placeKeyTips()
{
    const bool barLevel = !m_keyTipLevels.isEmpty() && m_keyTipLevels.constLast() == m_bar;
    const QList<QRect> rects = keyTipRects(m_keyTips, barLevel);
    for (qsizetype i = 0; i < m_keyTips.size(); ++i) {
        RibbonKeyTip *tip = m_keyTips.at(i);
        if (!tip->isShown())
            continue;
        tip->setGeometry(rects.at(i));
        tip->show();
    }
}

bool RibbonBarPrivate::handleKeyTipKey(QKeyEvent *event)
{
    const QString typed = event->text().toUpper();
    if (typed.isEmpty())
        return false;
    const QChar key = typed.at(0);
    const QList<RibbonKeyTip *> tips = m_keyTips;
    for (RibbonKeyTip *tip : tips) {
        const QString keys = tip->keys();
        if (keys.size() <= m_keyTipTyped || keys.at(m_keyTipTyped) != key)
            continue;
        if (keys.size() > m_keyTipTyped + 1) {
            ++m_keyTipTyped;
            const QString prefix = keys.left(m_keyTipTyped);
            for (RibbonKeyTip *other : tips) {
                if (!other->keys().startsWith(prefix))
                    removeKeyTip(other);
            }
            return false;
        }
        return executeKeyTip(tip);
    }
    return false;
}

bool RibbonBarPrivate::executeKeyTip(RibbonKeyTip *tip)
{
    QWidget *owner = tip->owner();
    if (auto *button = qobject_cast<QAbstractButton *>(owner)) {
        if (!tip->isEnabledTip() || !tip->isShown())
            return false;
        // A system button with a backstage opens or closes that, as its click
        // does; a click animation would open the drop-down menu instead.
        if (auto *system = qobject_cast<RibbonSystemButton *>(button); system && system->backstage()) {
            RibbonBackstageView *view = system->backstage();
            setKeyTipsVisible(false);
            if (view->isVisible())
                view->close();
            else
                view->open();
            return false;
        }
        // Opening a menu runs it here; a level made and left meanwhile
        // (Escape out of the menu) keeps the tips that it went back to.
        const int generation = m_keyTipGeneration;
        auto *toolButton = qobject_cast<QToolButton *>(button);
        if (toolButton && toolButton->popupMode() == QToolButton::MenuButtonPopup)
            toolButton->showMenu();
        else
            button->animateClick();
        if (generation == m_keyTipGeneration)
            setKeyTipsVisible(false);
        return false;
    }
    if (auto *column = qobject_cast<RibbonBackstageViewMenu *>(owner)) {
        QAction *action = tip->action();
        if (!tip->isEnabledTip() || !tip->isShown() || !action)
            return false;
        // As a click does: a page shows, a command closes the view and runs.
        RibbonBackstageView *view = column->view();
        setKeyTipsVisible(false);
        if (QWidget *page = RibbonBackstageViewPrivate::get(view)->m_widgets.value(action)) {
            view->setActivePage(page);
            return false;
        }
        const QPointer<QAction> guard(action);
        if (!view->closePrevented())
            view->close();
        if (guard)
            guard->activate(QAction::Trigger);
        return false;
    }
    if (auto *menu = qobject_cast<QMenu *>(owner)) {
        QAction *action = tip->action();
        if (!tip->isEnabledTip() || !tip->isShown() || !action)
            return false;
        if (action->menu() && action->menu()->inherits("Kavrin::RibbonPageSystemPopup")
            && menu->inherits("Kavrin::RibbonSystemMenu")) {
            menu->setActiveAction(action);
            return false;
        }
        action->activate(QAction::Trigger);
        QMenu *systemMenu = nullptr;
        if (menu->inherits("Kavrin::RibbonPageSystemPopup")) {
            for (QWidget *w = menu->parentWidget(); w && !systemMenu; w = w->parentWidget()) {
                if (w->inherits("Kavrin::RibbonSystemMenu"))
                    systemMenu = qobject_cast<QMenu *>(w);
            }
        }
        menu->close();
        if (systemMenu)
            systemMenu->close();
        setKeyTipsVisible(false);
        return false;
    }
    if (auto *tab = qobject_cast<RibbonTab *>(owner)) {
        if (!tip->isShown())
            return false;
        {
            RibbonBarUpdateScope scope(m_bar);
            m_tabBar->setCurrentIndex(tab->index());
        }
        if (m_minimized)
            showPagePopup();
        createKeyTips(m_bar->currentPage());
        return true;
    }
    if (owner && tip->isEnabledTip() && tip->isShown()) {
        owner->setFocus(Qt::OtherFocusReason);
        setKeyTipsVisible(false);
    }
    return false;
}

} // namespace Kavrin
