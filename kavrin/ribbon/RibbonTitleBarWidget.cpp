#include "kavrin/ribbon/RibbonTitleBarWidget.h"

#include "kavrin/base/TitleBarStyleOption.h"
#include "kavrin/frame/WindowTitleBar.h"
#include "kavrin/ribbon/RibbonBar.h"
#include "kavrin/ribbon/RibbonBar_p.h"
#include "kavrin/ribbon/RibbonPage.h"
#include "kavrin/ribbon/RibbonSearchBar.h"
#include "kavrin/ribbon/RibbonTabBar.h"
#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/StyleDrawHelpers.h"
#include "kavrin/widgets/ToggleSwitch.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QSpacerItem>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

namespace Kavrin {


RibbonTitleBarWidget::RibbonTitleBarWidget(RibbonBar *ribbonBar)
    : QWidget(RibbonBarPrivate::get(ribbonBar)->view())
    , m_ribbonBar(ribbonBar)
    // Read before the first paint: the window may have its title already.
    , m_titleDirty(true)
{
    setAutoFillBackground(false);
    setAttribute(Qt::WA_MouseTracking);
    setAttribute(Qt::WA_NoSystemBackground);

    QWidget *parent = ribbonBar->parentWidget();
    m_filteredWindow = parent && parent->isWindow() ? parent : ribbonBar;
    m_filteredWindow->installEventFilter(this);

    m_layout = new QHBoxLayout(this);
    m_layout->setSpacing(1);
    m_layout->setContentsMargins(6, 0, 0, 0);
    m_headerSpacer = new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_titleSpacer = new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_searchSpacer = new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_layout->addItem(m_headerSpacer);
    m_layout->addItem(m_titleSpacer);
    m_searchBar = new RibbonSearchBar(ribbonBar);
    m_layout->addWidget(m_searchBar, 0);
    m_layout->addItem(m_searchSpacer);
    setSearchBarAppearance(3);
}

RibbonTitleBarWidget::~RibbonTitleBarWidget()
{
    if (m_filteredWindow)
        m_filteredWindow->removeEventFilter(this);
    if (m_filteredScrollView)
        m_filteredScrollView->removeEventFilter(this);
    clearHeaders();
}

void RibbonTitleBarWidget::addWidgetToLeftSide(QWidget *widget, int stretch)
{
    if (!widget)
        return;
    m_layout->insertWidget(m_layout->indexOf(m_headerSpacer), widget, stretch);
    updateLayout();
}

void RibbonTitleBarWidget::addWidgetToRightSide(QWidget *widget, int stretch)
{
    if (!widget)
        return;
    m_layout->addWidget(widget, stretch);
    updateLayout();
}

void RibbonTitleBarWidget::removeWidget(QWidget *widget)
{
    if (!widget)
        return;
    // Out of the strip, a tool bar takes its whole width again.
    if (qobject_cast<QToolBar *>(widget) && m_layout->indexOf(widget) >= 0)
        widget->setMaximumWidth(QWIDGETSIZE_MAX);
    m_layout->removeWidget(widget);
    updateLayout();
}

bool RibbonTitleBarWidget::containsWidget(QWidget *widget) const
{
    return widget && m_layout->indexOf(widget) >= 0;
}

void RibbonTitleBarWidget::setSearchBarAppearance(int appearance)
{
    if (appearance == m_searchBarAppearance)
        return;
    m_searchBarAppearance = appearance;
    if (appearance == 1)
        m_searchSpacer->changeSize(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
    else
        m_searchSpacer->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    if (appearance == 1 || appearance == 2) {
        m_searchBar->setCompact(appearance == 2);
        m_searchBar->show();
    } else {
        m_searchBar->hide();
    }
    m_layout->invalidate();
}

void RibbonTitleBarWidget::updateLayout()
{
    int left = 6;
    if (QToolButton *button = RibbonBarPrivate::get(m_ribbonBar)->systemButtonWidget()) {
        if (button->toolButtonStyle() == Qt::ToolButtonIconOnly)
            left += button->width();
    }
    m_layout->setContentsMargins(left, 0, 0, 0);
    for (int i = 0; i < m_layout->count(); ++i) {
        if (QWidget *widget = m_layout->itemAt(i)->widget()) {
            if (i < m_layout->indexOf(m_headerSpacer) && qobject_cast<QToolBar *>(widget))
                widget->setMaximumWidth(QWIDGETSIZE_MAX);
            widget->updateGeometry();
        }
    }
    updateContextualTabs();
    fitSimplifiedSwitch();
    fitLeftSide();
    m_layout->activate();
    update();
}

void RibbonTitleBarWidget::fitSimplifiedSwitch()
{
    auto *toggle = qobject_cast<ToggleSwitch *>(RibbonBarPrivate::get(m_ribbonBar)->simplifiedSwitch());
    QAction *action = toggle ? toggle->defaultAction() : nullptr;
    if (!action || m_layout->indexOf(toggle) < 0)
        return;
    // The document's title gives way first (it is elided into what is left),
    // then the switch's label: squeezed, the switch would paint its track over
    // the label and over the headers.
    toggle->setText(action->text());
    toggle->setVisible(action->isVisible());
    if (!action->isVisible())
        return;
    if (m_layout->sizeHint().width() > width()) {
        toggle->setText(QString());
    } else if (const QString shown = title(); !shown.isEmpty()) {
        // The label is decoration beside the document's name: it goes while
        // the name would be cut, not after the name is gone.
        m_layout->activate();
        if (titleRect().width() < fontMetrics().horizontalAdvance(shown))
            toggle->setText(QString());
    }
    // Without its label the switch may still not fit beside the other widgets:
    // laid out anyway, it ran under the caption buttons, cut in half.
    if (m_layout->minimumSize().width() > width())
        toggle->setVisible(false);
}

int RibbonTitleBarWidget::leftSideEnd() const
{
    int end = m_layout->contentsMargins().left();
    const int headers = m_layout->indexOf(m_headerSpacer);
    for (int i = 0; i < headers; ++i) {
        QLayoutItem *item = m_layout->itemAt(i);
        if (!item->isEmpty())
            end += item->sizeHint().width() + qMax(0, m_layout->spacing());
    }
    return end;
}

void RibbonTitleBarWidget::fitLeftSide()
{
    // After the title and the switch, the left side's tool bars give way:
    // narrowed, they send the commands that do not fit to their overflow.
    // Squeezed by the layout under their minimum instead, they drew a
    // command a few pixels wide.
    m_layout->invalidate();
    int over = m_layout->minimumSize().width() - width();
    for (int i = m_layout->indexOf(m_headerSpacer) - 1; i >= 0 && over > 0; --i) {
        auto *bar = qobject_cast<QToolBar *>(m_layout->itemAt(i)->widget());
        if (!bar || bar->isHidden())
            continue;
        const int hint = bar->sizeHint().width();
        const int least = qMin(hint, bar->minimumSizeHint().width());
        const int give = qMin(over, hint - least);
        bar->setMaximumWidth(hint - give);
        over -= give;
    }
    // Without room even for its first command and its overflow button, a
    // bar stands aside (no width, so nothing of it paints) until there is
    // room again. Hidden, it took the strip's height from the strip's size
    // hint, and the caption then left the strip out for good.
    for (int i = m_layout->indexOf(m_headerSpacer) - 1; i >= 0 && over > 0; --i) {
        auto *bar = qobject_cast<QToolBar *>(m_layout->itemAt(i)->widget());
        if (!bar || bar->isHidden())
            continue;
        over -= bar->maximumWidth();
        bar->setMaximumWidth(0);
    }
    m_layout->invalidate();
}

void RibbonTitleBarWidget::clearHeaders()
{
    qDeleteAll(m_headers);
    m_headers.clear();
}

void RibbonTitleBarWidget::updateContextualTabs()
{
    clearHeaders();
    RibbonBarPrivate *bar = RibbonBarPrivate::get(m_ribbonBar);
    RibbonTabBar *tabs = bar->tabBar();
    if (tabs && !m_filteredScrollView) {
        m_filteredScrollView = tabs->scrollView();
        m_filteredScrollView->installEventFilter(this);
    }
    if (m_ribbonBar->isContextualTabsVisible() && tabs) {
        ContextualTab *current = nullptr;
        for (int i = 0; i < tabs->count(); ++i) {
            RibbonTab *tab = tabs->ribbonTab(i);
            if (!tab || tab->isHidden())
                continue;
            RibbonPage *page = tab->page();
            if (!page || page->contextTitle().isEmpty()) {
                current = nullptr;
                continue;
            }
            if (current && !current->groupName().isEmpty() && current->groupName() == page->contextGroupName()) {
                // Only the run's last tab stays linked besides its first one.
                RibbonTab *previous = current->lastTab();
                if (previous && previous != current->firstTab())
                    previous->setContextualTab(nullptr);
                current->setLastTab(tab);
                tab->setContextualTab(current);
                continue;
            }
            current = new ContextualTab(m_ribbonBar, tab);
            m_headers.append(current);
        }
    }
    QRect united;
    for (const ContextualTab *header : std::as_const(m_headers))
        united = united.united(header->rect());
    // The headers keep their room over their tabs, as far as the strip reaches:
    // the switch and the title give way before a header is cut. The left
    // side's commands come first: a header over tabs scrolled under them is
    // cut rather than pushing the commands into their overflow.
    const int right = qMin(united.right(), this->width() - 1);
    const int width = m_headers.isEmpty() ? 0 : right - qMax(m_headerSpacer->geometry().left(), leftSideEnd());
    m_headerSpacer->changeSize(qMax(0, width), 0, QSizePolicy::Minimum, QSizePolicy::Expanding);
    m_layout->invalidate();
}

QRect RibbonTitleBarWidget::captionRect() const
{
    // From the end of the left-side widgets, so that it covers the headers
    // (they sit over the header spacer), to the end of the title's room.
    const QRect spacer = m_titleSpacer->geometry();
    const int left = qMax(geometry().left(), m_headerSpacer->geometry().left());
    const int right = qMin(width(), spacer.right());
    return QRect(QPoint(left, 0), QPoint(right, height() - 1));
}

QRect RibbonTitleBarWidget::titleRect() const
{
    const QRect spacer = m_titleSpacer->geometry();
    QRect rect(QPoint(qMax(0, spacer.left()), 0), QPoint(qMin(width(), spacer.right()), height() - 1));
    if (!m_headers.isEmpty()) {
        const int headersLeft = m_headers.first()->rect().left();
        const int headersRight = m_headers.last()->rect().right();
        // The free caption begins where the left-side widgets end.
        const int roomLeft = headersLeft - captionRect().left();
        const int roomRight = rect.right() - headersRight;
        rect.setLeft(headersRight);
        if (roomLeft >= roomRight)
            rect.setWidth(0);
    }
    // Apart from the headers and the widgets beside it.
    const int margin = kvr_DPIScaled(8, this);
    if (rect.width() > 2 * margin)
        return rect.adjusted(margin, 0, -margin, 0);
    return QRect(rect.topLeft(), QSize(0, rect.height()));
}

void RibbonTitleBarWidget::refreshTitle() const
{
    if (!m_titleDirty)
        return;
    m_titleDirty = false;
    m_title = currentWindowTitle();
}

QString RibbonTitleBarWidget::currentWindowTitle() const
{
    if (parentWidget() == m_ribbonBar)
        return QString();
    QWidget *window = m_ribbonBar->parentWidget();
    auto isWindow = [](QWidget *w) { return w && (w->isWindow() || qobject_cast<QMainWindow *>(w)); };
    if (window && !isWindow(window))
        window = window->parentWidget();
    if (isWindow(window) && window->windowHandle())
        return window->windowHandle()->title();
    return QString();
}

QString RibbonTitleBarWidget::title() const
{
    refreshTitle();
    return m_title;
}

void RibbonTitleBarWidget::setVisible(bool visible)
{
    QWidget::setVisible(visible);
}

void RibbonTitleBarWidget::titleChanged()
{
    m_titleDirty = true;
    m_searchBar->setFont(QApplication::font("QMdiSubWindowTitleBar"));
    updateLayout();
}

bool RibbonTitleBarWidget::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize: {
        const bool result = QWidget::event(event);
        updateLayout();
        return result;
    }
    case QEvent::ParentChange:
        m_titleDirty = true;
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

bool RibbonTitleBarWidget::eventFilter(QObject *object, QEvent *event)
{
    if (object == m_filteredWindow) {
        switch (event->type()) {
        case QEvent::WindowTitleChange:
        case QEvent::FontChange:
        case QEvent::ModifiedChange:
            titleChanged();
            break;
        default:
            break;
        }
    } else if (object == m_filteredScrollView && event->type() == QEvent::Move) {
        update();
    }
    return QWidget::eventFilter(object, event);
}

void RibbonTitleBarWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        const QRect caption = captionRect();
        const QPoint pos = event->position().toPoint();
        for (const ContextualTab *header : std::as_const(m_headers)) {
            if (!header->rect().intersected(caption).contains(pos))
                continue;
            RibbonTabBar *tabs = RibbonBarPrivate::get(m_ribbonBar)->tabBar();
            const int index = tabs ? tabs->tabIndex(header->firstTab()) : -1;
            if (index >= 0)
                m_ribbonBar->setCurrentPageIndex(index);
            return;
        }
    }
    // Left to the window's title bar: dragging, double-click to maximise.
    event->ignore();
}

void RibbonTitleBarWidget::paintEvent(QPaintEvent *)
{
    refreshTitle();
    QPainter painter(this);
    TitleBarStyleOption option;
    option.initFrom(this);
    option.backstageVisible = m_ribbonBar->isBackstageVisible();
    if (!option.backstageVisible) {
        option.leftRect = captionRect();
        for (const ContextualTab *header : std::as_const(m_headers))
            option.contextData.append({header->rect(), header->title(), header->color(), header->textColor()});
    }
    option.text = m_title;
    option.alignment = Qt::AlignCenter | Qt::TextSingleLine;
    option.titleFont = font();
    option.mdiTitleFont = QApplication::font("QMdiSubWindowTitleBar");
    option.textRect = titleRect();
    style()->drawComplexControl(static_cast<QStyle::ComplexControl>(CommonStyle::CC_RibbonTitleBarWidget), &option,
                                &painter, this);
}

} // namespace Kavrin

#include "moc_RibbonTitleBarWidget.cpp"
