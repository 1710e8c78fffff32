/*
 * Lays out a ribbon group's controls in rows and columns and moves the group through its size
 * steps, from large down to a button that opens a popup. Actions added to the group become
 * controls in actionEvent(); a change then calls requestLayout(), and the page measures through
 * sizeHint() and places through placeControls(). Measuring and placing share layoutControls(), and
 * placing relies on the m_contentSize the last measuring left. The group's own size and the size
 * its controls use are kept apart, since a reduced step may borrow a narrower layout. A reduced
 * group wider than the screen scrolls by an offset applied when placing.
 */
#include "kavrin/ribbon/RibbonGroup.h"

#include "kavrin/base/RibbonGroupStyleOption.h"
#include "kavrin/base/ScreenHelpers.h"
#include "kavrin/ribbon/RibbonBar.h"
#include "kavrin/ribbon/RibbonBar_p.h"
#include "kavrin/ribbon/RibbonButton.h"
#include "kavrin/ribbon/RibbonButtonControl.h"
#include "kavrin/ribbon/RibbonGroupPopup.h"
#include "kavrin/ribbon/RibbonGroup_p.h"
#include "kavrin/ribbon/RibbonPage.h"
#include "kavrin/ribbon/RibbonPage_p.h"
#include "kavrin/ribbon/RibbonToolBarControl.h"
#include "kavrin/styles/CommonStyle.h"

#include <QAbstractItemView>
#include <QActionEvent>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QToolBar>

#include <algorithm>
#include <utility>

namespace Kavrin {

using Size = RibbonControlSizeDefinition;

// A group scroll arrow's width (a group shown as a window).
constexpr int ScrollButtonWidth = 14;

// ---------------------------------------------------------------------------
// RibbonButtonAction

RibbonButtonAction::RibbonButtonAction(QObject *parent, const QIcon &icon, const QString &text,
                                       Qt::ToolButtonStyle style, QMenu *menu,
                                       QToolButton::ToolButtonPopupMode mode)
    : QWidgetAction(parent)
    , m_style(style)
    , m_popupMode(mode)
{
    setIcon(icon);
    setText(text);
    // A null menu is not passed on, so the action keeps the state of having none.
    if (menu)
        setMenu(menu);
}

// Makes a fresh widget for each container that asks. A toolbar gets a plain button that follows
// the toolbar's icon size and style; a ribbon group gets a control whose look at each group size
// comes from m_style. Other parents get null, and then no widget is shown there.
QWidget *RibbonButtonAction::createWidget(QWidget *parent)
{
    if (auto *toolBar = qobject_cast<QToolBar *>(parent)) {
        auto *button = new RibbonButton(parent);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setIconSize(toolBar->iconSize());
        button->setToolButtonStyle(toolBar->toolButtonStyle());
        // The values set above are only the starting ones; these connections keep the button in
        // step when the toolbar changes later.
        connect(toolBar, &QToolBar::iconSizeChanged, button, &RibbonButton::setIconSize);
        connect(toolBar, &QToolBar::toolButtonStyleChanged, button, &RibbonButton::setToolButtonStyle);
        button->setDefaultAction(this);
        // Passes the button's triggers on as the toolbar's own actionTriggered signal.
        connect(button, &QToolButton::triggered, toolBar, &QToolBar::actionTriggered);
        return button;
    }
    if (auto *group = qobject_cast<RibbonGroup *>(parent)) {
        auto *control = new RibbonButtonControl(group);
        // The style becomes a rule per group size. Text under the icon means a large picture at
        // the large size and a label at medium; text beside it means small pictures at the large
        // and popup sizes; icon only also turns the label off at all four classic sizes.
        switch (m_style) {
        case Qt::ToolButtonTextUnderIcon:
            control->sizeDefinition(Size::GroupLarge)->setImageSize(Size::ImageLarge);
            control->sizeDefinition(Size::GroupMedium)->setLabelVisible(true);
            break;
        case Qt::ToolButtonTextBesideIcon:
            control->sizeDefinition(Size::GroupLarge)->setImageSize(Size::ImageSmall);
            control->sizeDefinition(Size::GroupPopup)->setImageSize(Size::ImageSmall);
            break;
        case Qt::ToolButtonIconOnly:
            control->sizeDefinition(Size::GroupLarge)->setImageSize(Size::ImageSmall);
            control->sizeDefinition(Size::GroupPopup)->setImageSize(Size::ImageSmall);
            for (auto size : { Size::GroupLarge, Size::GroupMedium, Size::GroupSmall, Size::GroupPopup })
                control->sizeDefinition(size)->setLabelVisible(false);
            break;
        default:
            break;
        }
        control->setDefaultAction(this);
        control->setToolButtonStyle(m_style);
        if (auto *menu = this->menu()) {
            // The menu's default action is the button's own, so the menu marks the command that a
            // plain click runs.
            control->setPopupMode(m_popupMode);
            control->setMenu(menu);
            menu->setDefaultAction(this);
        }
        return control;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// RibbonGroupPrivate

RibbonGroupPrivate::RibbonGroupPrivate(RibbonGroup *group)
    : m_group(group)
{
}

// Defined here, where the types of the members are complete.
RibbonGroupPrivate::~RibbonGroupPrivate() = default;

void RibbonGroupPrivate::init()
{
    // The option button exists from the start but stays hidden until layoutOptionButton() finds it
    // wanted. Its action is the group's own: actionEvent() and removeAllControls() both skip it,
    // so it never turns into a control.
    m_group->setAttribute(Qt::WA_MouseTracking);
    m_optionButton = new RibbonGroupOption(m_group);
    m_optionAction = new QAction(m_group);
    m_optionAction->setObjectName(QStringLiteral("__kvr_Action_Option"));
    m_optionButton->setDefaultAction(m_optionAction);
    QObject::connect(m_optionButton, &QToolButton::triggered, m_group, &RibbonGroup::actionTriggered);
    m_optionButton->hide();
}

RibbonPage *RibbonGroupPrivate::page() const
{
    // Null while the group has no parent or stands in some other widget; callers must cope with
    // that.
    return qobject_cast<RibbonPage *>(m_group->parentWidget());
}

RibbonBar *RibbonGroupPrivate::bar() const
{
    RibbonPage *page = this->page();
    // A page that is not in a bar also gives null here, so null does not tell which of the two is
    // lacking.
    return page ? RibbonPagePrivate::get(page)->m_bar : nullptr;
}

RibbonRowMetrics RibbonGroupPrivate::metrics() const
{
    return kvr_ribbonRowMetrics(bar(), m_group);
}

bool RibbonGroupPrivate::isSimplified() const
{
    return kvr_ribbonSimplified(bar());
}

int RibbonGroupPrivate::currentSize()
{
    // Corrects the stored size on reading, as the bar may have switched mode since it was set.
    // Size codes grow from large to popup and then to the two simplified ones: a popup size read
    // in simplified mode becomes GroupSimplified, and a simplified size read in classic mode
    // becomes GroupLarge. Hence the method is not const, and code that needs a valid size should
    // call it instead of reading m_currentSize.
    if (isSimplified()) {
        if (m_currentSize < Size::GroupSimplified)
            m_currentSize = Size::GroupSimplified;
    } else if (m_currentSize > Size::GroupPopup) {
        m_currentSize = Size::GroupLarge;
    }
    // The controls clamp themselves to the mode the same way.
    if (m_controlSize > Size::GroupPopup ? m_currentSize <= Size::GroupPopup : m_currentSize > Size::GroupPopup)
        m_controlSize = m_currentSize;
    return m_currentSize;
}

void RibbonGroupPrivate::setControlsSize(int size)
{
    // May differ from m_currentSize: setCurrentSize() tries other sizes through here without
    // changing the step the group reports.
    m_controlSize = size;
    for (RibbonControl *control : std::as_const(m_controls)) {
        // Controls already at that size are left alone, since setting it again could disturb what
        // they chose for themselves.
        if (control->kvr_d()->m_currentSize != size)
            control->setCurrentSize(size);
    }
}

void RibbonGroupPrivate::setCurrentSize(int size)
{
    if (m_currentSize == size)
        return;
    const int previous = m_controlSize;
    m_currentSize = size;
    // The controls take the step first, as sizeHint() below measures them at the size they have
    // now.
    setControlsSize(size);
    if (isSimplified() || (size != Size::GroupMedium && size != Size::GroupSmall))
        return;
    // A step whose own layout comes out wider than a less reduced one (a
    // large button gone small beside a full column, which then needs a
    // second column) keeps the narrower layout for its controls, so that no
    // step widens the group while the page's fitting still walks every code.
    int best = size;
    // With small at 90 px, medium at 80 and large at 120, a step to small ends with m_currentSize
    // small and the controls laid out as medium. The comparison is strict, so on a tie the step
    // keeps its own layout.
    int bestWidth = sizeHint().width();
    bool tried = false;
    for (int code : { int(Size::GroupMedium), int(Size::GroupLarge) }) {
        // Only less reduced sizes are tried: a step to medium tries large alone, a step to small
        // tries both. A mask of 0 means that nothing has been measured yet and forbids nothing.
        if (code >= size || (m_allowedSizes != 0 && !(m_allowedSizes & code)))
            continue;
        setControlsSize(code);
        tried = true;
        const int width = sizeHint().width();
        if (width < bestWidth) {
            best = code;
            bestWidth = width;
        }
    }
    // The loop leaves the controls at the last size tried, so they must be set again in either
    // case.
    if (best != size) {
        setControlsSize(best);
    } else if (tried) {
        // Back the way the step came: a gallery picks its column count by
        // the direction of the change.
        setControlsSize(previous);
        setControlsSize(size);
    }
}

// Gives the next permitted size in one direction, or 0 when there is none; 0 is no size code, so
// callers test the result as a condition. The ladder runs large, medium, small, popup and, in
// simplified mode, on to simplified and its overflow.
int RibbonGroupPrivate::nextSize(int size, bool reduce)
{
    const bool simplified = isSimplified();
    auto step = [simplified, reduce](int code) -> int {
        if (reduce) {
            switch (code) {
            case Size::GroupLarge: return Size::GroupMedium;
            case Size::GroupMedium: return Size::GroupSmall;
            case Size::GroupSmall: return Size::GroupPopup;
            case Size::GroupPopup: return simplified ? int(Size::GroupSimplified) : 0;
            case Size::GroupSimplified: return Size::GroupSimplifiedOverflow;
            default: return 0;
            }
        }
        // The way back up. In simplified mode it ends at GroupSimplified and does not cross into
        // the classic sizes.
        switch (code) {
        case Size::GroupMedium: return Size::GroupLarge;
        case Size::GroupSmall: return Size::GroupMedium;
        case Size::GroupPopup: return Size::GroupSmall;
        case Size::GroupSimplified: return simplified ? 0 : int(Size::GroupPopup);
        case Size::GroupSimplifiedOverflow: return Size::GroupSimplified;
        default: return 0;
        }
    };
    int candidate = step(size);
    // Steps over sizes the last layout ruled out: with medium and small missing from the mask,
    // reducing from large goes straight to popup.
    while (candidate != 0 && m_allowedSizes != 0 && !(m_allowedSizes & candidate))
        candidate = step(candidate);
    return candidate;
}

bool RibbonGroupPrivate::canReduce()
{
    return nextSize(currentSize(), true) != 0;
}

bool RibbonGroupPrivate::canExpand()
{
    return nextSize(currentSize(), false) != 0;
}

void RibbonGroupPrivate::reduceSize()
{
    // At the end of the ladder this does nothing.
    if (const int size = nextSize(currentSize(), true))
        setCurrentSize(size);
}

void RibbonGroupPrivate::expandSize()
{
    if (const int size = nextSize(currentSize(), false))
        setCurrentSize(size);
}

bool RibbonGroupPrivate::adjustControlSizes(bool expand)
{
    // Changes one control by one step and reports whether any could change, so the caller can
    // repeat until the width fits. Widening asks from the first control on and narrowing from the
    // last, so the controls at the front keep their room longest. The list is copied in case a
    // control's change alters m_controls.
    const QList<RibbonControl *> controls = m_controls;
    if (expand) {
        for (RibbonControl *control : controls) {
            if (control->adjustCurrentSize(true))
                return true;
        }
    } else {
        for (auto it = controls.crbegin(); it != controls.crend(); ++it) {
            if ((*it)->adjustCurrentSize(false))
                return true;
        }
    }
    return false;
}

namespace {

bool controlVisibleAt(RibbonControl *control, int size)
{
    const RibbonControlSizeDefinition *definition = control->sizeDefinition(Size::GroupSize(size));
    // The size definition has the first word; after it a column break counts only if it shows its
    // separator there, and any other control only while its action is visible. A control without
    // an action passes.
    if (!definition->isVisible())
        return false;
    if (qobject_cast<RibbonColumnBreakControl *>(control))
        return definition->showSeparator();
    QAction *action = control->defaultAction();
    return !action || action->isVisible();
}

// Finishes one column of controls no taller than a row and returns its width, that of its widest
// control. With a null parent it only measures. It empties the column in both cases, so the caller
// can start the next one at once.
int layoutColumn(QList<QPair<RibbonControl *, QSize>> &column, int x, int y, int rows, int rowHeight,
                 QWidget *parent, Qt::Alignment contentAlignment, Qt::Alignment controlsAlignment,
                 Qt::LayoutDirection direction)
{
    const int n = int(column.size());
    int offset = 0;
    // A column that is not full is shifted down as a block. Two controls in three rows of 22 px
    // start 11 px lower when centred and 22 px lower when aligned to the bottom; otherwise they
    // start at the top.
    if (contentAlignment & Qt::AlignVCenter)
        offset = int((rows - n) * rowHeight * 0.5);
    else if (contentAlignment & Qt::AlignBottom)
        offset = (rows - n) * rowHeight;
    int width = 0;
    for (const auto &entry : std::as_const(column))
        width = qMax(width, entry.second.width());
    if (parent) {
        y += offset;
        for (const auto &entry : std::as_const(column)) {
            QSize size = entry.second;
            // A control taller than its row would run into the next one, so the row height caps
            // it; a stretchable one also takes the full column width.
            size.setHeight(qMin(size.height(), rowHeight));
            const int current = entry.first->currentSize();
            if (entry.first->sizeDefinition(Size::GroupSize(current))->isStretchable())
                size.setWidth(width);
            entry.first->setGeometry(
                QStyle::alignedRect(direction, controlsAlignment, size, QRect(x, y, width, rowHeight)));
            y += rowHeight;
        }
    }
    column.clear();
    return width;
}

} // namespace

// One pass serves both uses. With a null parent it measures without setting any geometry; with a
// parent it also shows, hides and places the controls. Controls fill a column from top to bottom
// until it has metrics.rowCount of them, while taller ones and column breaks take a column of
// their own. The returned width runs from 0 and so includes the x it was given.
QSize RibbonGroupPrivate::layoutControls(QWidget *parent, int x, int y)
{
    m_overflow = false;
    // Placed, a reduced group's controls follow its window's scroll;
    // measured, never.
    if (parent && m_group->isReduced())
        x -= m_scrollOffset;
    const RibbonRowMetrics metrics = this->metrics();
    const int rows = metrics.rowCount;
    const int rowHeight = metrics.rowHeight;
    // These two stay permitted even when no control shows at them, so each mode keeps a size to
    // start from.
    int visibleSizes = Size::GroupLarge | Size::GroupSimplified;

    // Order by the visual index of the current size, else the position.
    QList<QPair<int, RibbonControl *>> ordered;
    ordered.reserve(m_controls.size());
    for (int i = 0; i < m_controls.size(); ++i) {
        RibbonControl *control = m_controls.at(i);
        const int index = control->sizeDefinition(Size::GroupSize(control->currentSize()))->visualIndex();
        // Visual indexes and list positions share one scale. Three controls of which the third has
        // visual index 0 get the keys 0, 1 and 0; the stable sort keeps ties in list order, so
        // they stand first, third, second.
        ordered.append({ index == -1 ? i : index, control });
    }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    RibbonControl *last = ordered.isEmpty() ? nullptr : ordered.last().second;

    static const int codes[] = { Size::GroupLarge,      Size::GroupMedium,     Size::GroupSmall,
                                 Size::GroupPopup,      Size::GroupSimplified, Size::GroupSimplifiedOverflow };
    QList<QPair<RibbonControl *, QSize>> column;
    const Qt::LayoutDirection direction = m_group->layoutDirection();
    for (const auto &entry : std::as_const(ordered)) {
        RibbonControl *control = entry.second;
        // Collects the sizes at which at least one control would show; a size that would leave the
        // group empty is dropped from m_allowedSizes at the end.
        for (int code : codes) {
            if (controlVisibleAt(control, code))
                visibleSizes |= code;
        }
        const int current = control->currentSize();
        // The group overflows as soon as one control is in the overflow size, a toolbar control
        // reports an overflow of its own, or a control is hidden in the row but visible in the
        // overflow. Later controls do not clear the flag again.
        if (current == Size::GroupSimplifiedOverflow) {
            m_overflow = true;
        } else if (!m_overflow && current == Size::GroupSimplified) {
            if (auto *toolBar = qobject_cast<RibbonToolBarControl *>(control))
                m_overflow = toolBar->hasOverflow();
            else
                m_overflow = !controlVisibleAt(control, Size::GroupSimplified)
                    && controlVisibleAt(control, Size::GroupSimplifiedOverflow);
        }
        // A control in the overflow size takes no room in the row, whatever its definition says.
        const bool shown = current != Size::GroupSimplifiedOverflow && controlVisibleAt(control, current);
        // Measured too, a control first moves to the window that will draw it:
        // one left in the popup of a group no longer reduced (or given back
        // parentless by the overflow menu) has that window's font, and the
        // fitting would take it for wider or narrower than the row draws it.
        if (current != Size::GroupSimplifiedOverflow) {
            QWidget *home = parent ? parent : controlsParent();
            if (control->parentWidget() != home)
                control->setParent(home);
        }
        // Acts only where the control's state differs from the wanted one. It has to follow the
        // setParent() above, because Qt hides a widget that changes its parent. While measuring,
        // visibility is left as it is.
        if (parent && control->isHidden() == shown)
            control->setVisible(shown);
        if (!shown)
            continue;
        // Brings the control's own layout up to date before its size is read.
        control->updateLayout();
        const QSize size = control->layoutSize();
        const bool isBreak = qobject_cast<RibbonColumnBreakControl *>(control) != nullptr;
        // Such a control cannot share a column, so the one being filled is closed first.
        if (isBreak || size.height() > rowHeight) {
            if (!column.isEmpty())
                x += layoutColumn(column, x, y, rows, rowHeight, parent, m_contentAlignment,
                                  m_controlsAlignment, direction);
            if (parent) {
                // The height is kept between one row and the full group: with three rows of 22 px,
                // a control 80 px high gets 66 and a break 10 px high gets 22.
                const int height = qMin(rows * rowHeight, qMax(rowHeight, size.height()));
                control->setGeometry(x, y, size.width(), height);
            }
            x += size.width();
            if (control != last)
                x += m_spacing;
            continue;
        }
        column.append({ control, size });
        // A full column is closed right away, with spacing after it unless its last control ends
        // the whole order.
        if (column.size() == rows) {
            x += layoutColumn(column, x, y, rows, rowHeight, parent, m_contentAlignment, m_controlsAlignment,
                              direction);
            if (control != last)
                x += m_spacing;
        }
    }
    // The last column may hold fewer controls than there are rows.
    if (!column.isEmpty())
        x += layoutColumn(column, x, y, rows, rowHeight, parent, m_contentAlignment, m_controlsAlignment,
                          direction);
    // Set on every pass, measuring included, so nextSize() goes by what the controls last showed.
    m_allowedSizes = m_sizeDefinition & visibleSizes;
    return QSize(x, rows * rowHeight);
}

QWidget *RibbonGroupPrivate::popup(bool create)
{
    // Made on first need; with create false a group that never opened one gives null.
    if (!m_popup && create)
        m_popup = new RibbonGroupPopup(m_group);
    return m_popup;
}

QWidget *RibbonGroupPrivate::controlsParent() const
{
    // While the group is reduced its controls live in the popup's content, so even a measuring
    // pass may create the popup.
    if (m_group->isReduced())
        return static_cast<RibbonGroupPopup *>(const_cast<RibbonGroupPrivate *>(this)->popup(true))->content();
    return m_group;
}

QSize RibbonGroupPrivate::sizeHint() const
{
    auto *self = const_cast<RibbonGroupPrivate *>(this);
    const RibbonRowMetrics metrics = this->metrics();
    const QMargins pm = metrics.pageMargins;
    const int size = self->currentSize();

    // Must come before m_measured is read below, because reducedWidth() fills it. The few pixels
    // added give each larger step a higher floor: with a reduced width of 40, large has at least
    // 43, medium 42, small 41 and popup 40. A step then still differs in width when the controls
    // alone would not need the floor.
    int minimumWidth = reducedWidth();
    if (size == Size::GroupLarge)
        minimumWidth += 3;
    else if (size == Size::GroupMedium)
        minimumWidth += 2;
    else if (size == Size::GroupSmall)
        minimumWidth += 1;

    const int contentHeight = metrics.rowHeight * metrics.rowCount + pm.top() + pm.bottom();
    // Measured only: the page's layout places the controls (in the popup
    // while the group is reduced) once the fitting has settled, so the many
    // size hints of the fitting move no widget.
    QPoint origin(0, 0);
    // The popup's content starts further in, and that start is counted in m_contentSize, since
    // layoutControls() returns the x it ends at.
    if (m_group->isReduced())
        origin = QPoint(pm.left() + pm.right(), pm.top());
    m_contentSize = self->layoutControls(nullptr, origin.x(), origin.y());
    // A simplified group with nothing to show takes no width at all, not even its margins.
    if (metrics.simplified && m_contentSize.width() == 0)
        return m_contentSize;

    int width = qMax(m_contentSize.width() + pm.left() + pm.right(), minimumWidth);
    if (metrics.simplified) {
        // A row's button keeps room before its icon and none after its text.
        // The next group's first icon stands a column past this group's
        // separator (drawn in the last column but one), its margin and that
        // room away: as much room after the last command puts the separator
        // midway between the two groups' commands.
        const int icon = m_group->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, m_group);
        // With rows of 32 px, icons of 16 and page margins of 2 on the left and 3 on the right,
        // the inset is 8 and the group grows by (1 + 2 + 8) - (3 - 2) = 10 px.
        const int inset = qMax(0, (metrics.rowHeight - icon) / 2);
        width += qMax(0, (1 + pm.left() + inset) - (pm.right() - 2));
    }
    const int optionWidth = m_group->isOptionButtonVisible() ? m_optionButton->sizeHint().width() : 0;
    int titleWidth = 0;
    // With captions shown the option button shares the caption's line and counts into its width;
    // in a simplified row it stands beside the controls and adds to the group's width directly.
    if (metrics.titleGroupsVisible) {
        titleWidth = m_measured.titleWidth + optionWidth;
    } else if (size == Size::GroupSimplified && optionWidth > 0) {
        width += m_group->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing) / 2 + optionWidth;
    }
    // An explicit minimum width replaces the caption's demand altogether. Otherwise the large
    // size, or a title that may not be elided, makes room for the whole caption. For the rest,
    // take a 4 px space and a titleWidth of 100: a width of 90 reaches 84 and grows to 92, while
    // 70 stays and the caption is cut.
    if (m_group->minimumWidth() > 0)
        width = qMax(width, m_group->minimumWidth());
    else if (size == Size::GroupLarge || m_titleElideMode == Qt::ElideNone)
        width = qMax(width, titleWidth);
    else if (metrics.titleGroupsVisible && width >= titleWidth - 4 * m_measured.titleSpace) {
        // A caption that fits whole ran up to the separators: it keeps a
        // space from either. A longer one is still cut short.
        width = qMax(width, titleWidth - 2 * m_measured.titleSpace);
    }
    // Wider content than the screen is reached by scrolling, so the width stops at the space
    // available.
    if (m_group->isMinimized() && !m_group->isHidden())
        width = qMin(width, kvr_availableGeometry(m_group).width());
    return QSize(width, contentHeight + metrics.groupTitleHeight);
}

int RibbonGroupPrivate::reducedWidth() const
{
    // The style measures the wrapped title for this: once per title, font,
    // style and height, not at every step of the page's fitting.
    QStyle *style = m_group->style();
    const QFont font = m_group->titleFont();
    const int height = m_group->height();
    // A negative width marks a cache that was never filled. A new input that changes the measured
    // width must be added to this comparison, or old values would be returned.
    if (m_measured.style != style || m_measured.height != height || m_measured.title != m_title
        || m_measured.font != font || m_measured.reducedWidth < 0) {
        RibbonGroupStyleOption option;
        initStyleOption(option);
        m_measured.style = style;
        m_measured.height = height;
        m_measured.title = m_title;
        m_measured.font = font;
        m_measured.reducedWidth
            = style->pixelMetric(QStyle::PixelMetric(CommonStyle::PM_RibbonReducedGroupWidth), &option, m_group);
        const QFontMetrics fm(font);
        m_measured.titleSpace = fm.horizontalAdvance(QLatin1Char(' '));
        // The caption's width includes two spaces on either side; sizeHint() takes up to two of
        // the four back when room is short.
        m_measured.titleWidth = fm.size(Qt::TextSingleLine, m_title).width() + 4 * m_measured.titleSpace;
        m_measured.titleAdvance = fm.horizontalAdvance(m_title);
    }
    return m_measured.reducedWidth;
}

QPair<int, int> RibbonGroupPrivate::wholeCaptionWidths() const
{
    if (!metrics().titleGroupsVisible)
        return { 0, 0 };
    // Called for its side effect: it refreshes the m_measured values read below, and its result is
    // not needed.
    reducedWidth();
    const int optionWidth = m_group->isOptionButtonVisible() ? m_optionButton->sizeHint().width() : 0;
    // Eliding weighs the text's advance.
    return { m_measured.titleAdvance + optionWidth, m_measured.titleWidth + optionWidth };
}

void RibbonGroupPrivate::initStyleOption(RibbonGroupStyleOption &option) const
{
    option.initFrom(m_group);
    RibbonPage *page = this->page();
    option.contextColor = page ? page->contextColor() : QColor();
    // Stays 0 while captions are hidden, which is how paintEvent() knows to draw no label.
    // Otherwise it is 1.2 times the font's height, cut to a whole pixel: 15 gives 18.
    option.titleHeight = 0;
    option.text = m_title;
    option.fontMetrics = QFontMetrics(m_group->titleFont());
    option.optionButtonWidth = m_group->isOptionButtonVisible() ? m_optionButton->width() : 0;
    option.textAlignment = Qt::AlignCenter;
    option.textElideMode = m_titleElideMode;
    const int icon = m_group->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, m_group);
    option.iconSize = QSize(icon, icon);
    // Without a valid title colour the palette taken from the group stands.
    if (m_titleColor.isValid())
        option.palette.setBrush(QPalette::WindowText, m_titleColor);
    if (metrics().titleGroupsVisible)
        option.titleHeight = int(QFontMetrics(m_group->titleFont()).height() * 1.2);
}

// Runs after the page has settled on sizes. It needs the m_contentSize of the last sizeHint() to
// align the controls, and the width layoutControls() returns here is dropped so that this measure
// stays.
void RibbonGroupPrivate::placeControls(const RibbonRowMetrics &metrics, QSize groupSize)
{
    QWidget *parent = controlsParent();
    QWidget *frame = m_group;
    const QMargins pm = metrics.pageMargins;
    QRect content(QPoint(0, 0), groupSize);
    // A reduced group is only a button on the page, so the room to fill is the popup's.
    if (m_group->isReduced()) {
        frame = popup(true);
        content.setSize(frame->sizeHint());
    }
    // A group of 200 x 100 with margins of 2 and a caption of 18 leaves the controls 196 x 78,
    // starting at (2, 2).
    content.adjust(pm.left(), pm.top(), -pm.right(), -(pm.bottom() + metrics.groupTitleHeight));
    // The rectangle is worked out in the frame's coordinates, but the controls are children of the
    // popup's content; mapTo() gives the shift between the two, which is zero when the group holds
    // them itself.
    const QRect aligned = QStyle::alignedRect(Qt::LeftToRight, m_controlsAlignment, m_contentSize, content)
                              .translated(-parent->mapTo(frame, QPoint(0, 0)));
    layoutControls(parent, aligned.left(), aligned.top());
    layoutOptionButton(frame);
}

void RibbonGroupPrivate::layoutOptionButton(QWidget *parent)
{
    // The button moves between group and popup along with the controls. Changing the parent hides
    // it, so the visibility is set afterwards.
    if (parent && m_optionButton->parentWidget() != parent)
        m_optionButton->setParent(parent);
    const bool visible = m_group->isOptionButtonVisible();
    m_optionButton->setVisible(visible);
    if (!visible)
        return;
    RibbonGroupStyleOption option;
    initStyleOption(option);
    // The option carries the group's rectangle; in the popup its size is replaced by the popup's,
    // to put the button in the popup's corner.
    QRect rect = option.rect;
    if (parent && parent == m_popup)
        rect.setSize(m_popup->sizeHint());
    const QSize size = m_optionButton->sizeHint();
    QStyle *style = m_group->style();
    const int hs = style->pixelMetric(QStyle::PM_LayoutHorizontalSpacing);
    const int vs = style->pixelMetric(QStyle::PM_LayoutVerticalSpacing);
    // The button is centred in a band at the bottom. With captions that band is the caption: a
    // bottom of 99 and a title height of 18 start it at 81, and a button 14 px high lands at 81 +
    // 2 = 83. In a simplified row the band is the button's height plus half the layout spacing
    // above and below.
    const int bandTop = currentSize() == Size::GroupSimplified ? rect.bottom() - (vs / 2) * 2 - size.height()
                                                               : rect.bottom() - option.titleHeight;
    const int bandHeight = rect.bottom() - bandTop;
    const QRect button(rect.right() - hs / 2 - size.width(), bandTop + (bandHeight - size.height()) / 2,
                       size.width(), size.height());
    // The place was worked out for left to right; this mirrors it for the other direction.
    m_optionButton->setGeometry(QStyle::visualRect(m_group->layoutDirection(), rect, button));
}

void RibbonGroupPrivate::requestLayout()
{
    // A group that is not on a page has nothing to lay it out, so the setters may call this before
    // the group is placed.
    RibbonPage *page = this->page();
    if (!page)
        return;
    RibbonBar *bar = this->bar();
    kvr_ribbonBeginUpdate(bar);
    kvr_ribbonEndUpdate(bar, page);
}

void RibbonGroupPrivate::removeAllControls(bool deleteControls)
{
    // Actions first: each takes the control the group made for it, as any
    // removeAction does; only controls placed from outside remain to be
    // handed back. The other order orphaned the group's own buttons.
    const QList<QAction *> actions = m_group->actions();
    for (QAction *action : actions) {
        // Sends an ActionRemoved event, so actionEvent() decides who deletes the control.
        if (action != m_optionAction)
            m_group->removeAction(action);
    }
    // Taken only now, after the actions have shortened m_controls, and as a copy, because
    // removeControl() edits the list.
    const QList<RibbonControl *> controls = m_controls;
    for (RibbonControl *control : controls) {
        m_group->removeControl(control);
        if (deleteControls)
            delete control;
    }
}

void RibbonGroupPrivate::updateGroupScroll()
{
    // Only a reduced group has a content of its own to scroll.
    const bool reduced = m_group->isReduced();
    const int available = kvr_availableGeometry(m_group).width();
    const int content = m_contentSize.width();
    if (reduced) {
        // Keeps the offset within the content after a change of size: with 1500 px of content,
        // 1200 available and an offset of 400, it becomes 300. Then only the left arrow shows, as
        // nothing remains on the right. Content that fits gives 0.
        m_scrollOffset = qMax(0, qMin(content - available, m_scrollOffset));
    } else {
        m_scrollOffset = 0;
        m_scrollIndex = 0;
    }
    showGroupScroll(reduced && m_scrollOffset > 0, reduced && content - m_scrollOffset - available > 0);
}

void RibbonGroupPrivate::showGroupScroll(bool left, bool right)
{
    // Remembered so that showPopupScroll() can be run again on its own with the same answer.
    m_scrollLeftShown = left;
    m_scrollRightShown = right;
    showPopupScroll();
    // Both arrows are made together at the first need, so a test of the left one also answers for
    // the right.
    if ((left || right) && !m_buttonScrollLeft) {
        auto *backward = new RibbonGroupScrollButton(m_group, true);
        backward->hide();
        QObject::connect(backward, &QAbstractButton::pressed, this, &RibbonGroupPrivate::pressLeftScrollButton);
        m_buttonScrollLeft = backward;
        auto *forward = new RibbonGroupScrollButton(m_group, false);
        forward->hide();
        QObject::connect(forward, &QAbstractButton::pressed, this, &RibbonGroupPrivate::pressRightScrollButton);
        m_buttonScrollRight = forward;
    }
    if (!m_buttonScrollLeft)
        return;
    const RibbonRowMetrics metrics = this->metrics();
    const int height = metrics.rowHeight * metrics.rowCount + 4;
    m_buttonScrollLeft->setGeometry(-1, 0, ScrollButtonWidth, height);
    m_buttonScrollRight->setGeometry(m_group->width() - ScrollButtonWidth + 1, 0, ScrollButtonWidth, height);
    for (const auto &[button, shown] : { std::pair(m_buttonScrollLeft, left), std::pair(m_buttonScrollRight, right) }) {
        if (shown) {
            // The controls are siblings of the arrows, which must be raised to stay above them.
            button->raise();
            button->show();
        } else {
            // An arrow can vanish under the very press that scrolled to the end; released here, it
            // does not come back looking pressed.
            button->setDown(false);
            button->hide();
        }
    }
}

// The popup showed the scrolled content cut at both ends with no arrows, so
// nothing told that more lay beyond its edges.
void RibbonGroupPrivate::showPopupScroll()
{
    if (!m_popup)
        return;
    // The flags may date from before the group was widened again; a group no longer reduced shows
    // no arrows in its popup.
    const bool left = m_scrollLeftShown && m_group->isReduced();
    const bool right = m_scrollRightShown && m_group->isReduced();
    if ((left || right) && !m_popupScrollLeft) {
        auto *backward = new RibbonGroupScrollButton(m_popup, true);
        QObject::connect(backward, &QAbstractButton::pressed, this, &RibbonGroupPrivate::pressLeftScrollButton);
        m_popupScrollLeft = backward;
        auto *forward = new RibbonGroupScrollButton(m_popup, false);
        QObject::connect(forward, &QAbstractButton::pressed, this, &RibbonGroupPrivate::pressRightScrollButton);
        m_popupScrollRight = forward;
    }
    // The popup's arrows are separate buttons from the group's, though their presses reach the
    // same slots.
    if (!m_popupScrollLeft || !m_popupScrollRight)
        return;
    const RibbonRowMetrics metrics = this->metrics();
    const int height = metrics.rowHeight * metrics.rowCount + 4;
    // Set 1 px inside the popup's edges, unlike the group's arrows, which stand 1 px outside.
    m_popupScrollLeft->setGeometry(1, 1, ScrollButtonWidth, height);
    m_popupScrollRight->setGeometry(m_popup->width() - ScrollButtonWidth - 1, 1, ScrollButtonWidth, height);
    for (const auto &[button, shown] : { std::pair(m_popupScrollLeft.data(), left),
                                         std::pair(m_popupScrollRight.data(), right) }) {
        if (shown) {
            button->raise();
            button->show();
        } else {
            button->setDown(false);
            button->hide();
        }
    }
}

QMargins RibbonGroupPrivate::scrollArrowsRoom() const
{
    // Leaves no room while the group sits on a page or has not yet needed arrows.
    if (!m_group->isWindow() || !m_buttonScrollLeft)
        return QMargins();
    // The arrows stand 1 px past the group's edges, 14 px wide.
    const int room = ScrollButtonWidth - 1;
    // isHidden() gives an arrow's own state even while the group is not on screen, where
    // isVisible() would say no for both.
    return QMargins(m_buttonScrollLeft->isHidden() ? 0 : room, 0, m_buttonScrollRight->isHidden() ? 0 : room, 0);
}

void RibbonGroupPrivate::pressLeftScrollButton()
{
    scrollGroup(false);
}

void RibbonGroupPrivate::pressRightScrollButton()
{
    scrollGroup(true);
}

void RibbonGroupPrivate::scrollGroup(bool forward)
{
    // The screen's width is the window's room; no animation here.
    const int available = kvr_availableGeometry(m_group).width();
    // The step comes first, then the limits and arrows, then the layout; the controls move only
    // when layoutControls() places them with the new offset.
    m_scrollOffset = kvr_ribbonScrollStep(m_scrollOffset, m_scrollIndex, m_contentSize.width(), available, forward);
    updateGroupScroll();
    requestLayout();
}

// ---------------------------------------------------------------------------
// RibbonGroup

RibbonGroup::RibbonGroup(QWidget *parent)
    : QWidget(parent)
    , m_d(new RibbonGroupPrivate(this))
{
    // Run from the body, once m_d is set, since it creates children of this widget.
    m_d->init();
}

RibbonGroup::RibbonGroup(QWidget *parent, const QString &title)
    : RibbonGroup(parent)
{
    setTitle(title);
}

RibbonGroup::~RibbonGroup()
{
    // Has to happen while this is still a RibbonGroup: removing the actions reaches actionEvent(),
    // which the QWidget destructor would no longer call. Controls placed from outside are deleted
    // too, unlike in clear().
    m_d->removeAllControls(true);
    delete m_d;
    // ribbonBar() and removeControl() test for null, so a call that arrives after this returns at
    // once.
    m_d = nullptr;
}

RibbonBar *RibbonGroup::ribbonBar() const
{
    return m_d ? m_d->bar() : nullptr;
}

bool RibbonGroup::isReduced() const
{
    // A single control that does not stretch at the large size gains nothing from a popup, so such
    // a group never counts as reduced, even at the popup size, and keeps its control in itself.
    if (m_d->m_controls.size() == 1
        && !m_d->m_controls.first()->sizeDefinition(Size::GroupLarge)->isStretchable())
        return false;
    return m_d->currentSize() == Size::GroupPopup;
}

const QString &RibbonGroup::title() const
{
    return m_d->m_title;
}

void RibbonGroup::setTitle(const QString &title)
{
    if (m_d->m_title == title)
        return;
    m_d->m_title = title;
    // The caption takes part in the group's width, so a new one needs a layout and not just a
    // repaint.
    m_d->requestLayout();
    Q_EMIT titleChanged(title);
}

QFont RibbonGroup::titleFont() const
{
    // A font equal to the default QFont counts as unset and gives way to the widget's own.
    if (m_d->m_titleFont != QFont())
        return m_d->m_titleFont;
    return font();
}

void RibbonGroup::setTitleFont(const QFont &font)
{
    if (m_d->m_titleFont == font)
        return;
    // Bound to this widget, so that it is measured at the widget's resolution.
    m_d->m_titleFont = QFont(font, this);
    m_d->requestLayout();
    Q_EMIT titleFontChanged(m_d->m_titleFont);
}

QColor RibbonGroup::titleColor() const
{
    return m_d->m_titleColor;
}

void RibbonGroup::setTitleColor(const QColor &color)
{
    if (m_d->m_titleColor == color)
        return;
    m_d->m_titleColor = color;
    // Colour changes no size, so a repaint is enough.
    update();
}

const QIcon &RibbonGroup::icon() const
{
    return m_d->m_icon;
}

void RibbonGroup::setIcon(const QIcon &icon)
{
    m_d->m_icon = icon;
    m_d->requestLayout();
}

bool RibbonGroup::isOptionButtonVisible() const
{
    if (!m_d->m_optionButtonVisible)
        return false;
    // A simplified row has no captions but still has a place for the button. At other sizes the
    // button sits in the caption and goes when the bar hides captions; without a bar it shows.
    if (m_d->m_currentSize == Size::GroupSimplified)
        return true;
    RibbonBar *bar = m_d->bar();
    return !bar || bar->isTitleGroupsVisible();
}

void RibbonGroup::setOptionButtonVisible(bool visible)
{
    if (m_d->m_optionButtonVisible == visible)
        return;
    m_d->m_optionButtonVisible = visible;
    m_d->requestLayout();
}

QAction *RibbonGroup::optionButtonAction() const
{
    return m_d->m_optionButton->defaultAction();
}

void RibbonGroup::setOptionButtonAction(QAction *action)
{
    m_d->m_optionButton->setDefaultAction(action);
}

Qt::Alignment RibbonGroup::contentAlignment() const
{
    return m_d->m_contentAlignment;
}

void RibbonGroup::setContentAlignment(Qt::Alignment alignment)
{
    if (m_d->m_contentAlignment == alignment)
        return;
    m_d->m_contentAlignment = alignment;
    m_d->requestLayout();
}

Qt::Alignment RibbonGroup::controlsAlignment() const
{
    return m_d->m_controlsAlignment;
}

void RibbonGroup::setControlsAlignment(Qt::Alignment alignment)
{
    if (m_d->m_controlsAlignment == alignment)
        return;
    m_d->m_controlsAlignment = alignment;
    m_d->requestLayout();
}

int RibbonGroup::spacing() const
{
    return m_d->m_spacing;
}

void RibbonGroup::setSpacing(int spacing)
{
    if (m_d->m_spacing == spacing)
        return;
    m_d->m_spacing = spacing;
    m_d->requestLayout();
}

Qt::TextElideMode RibbonGroup::titleElideMode() const
{
    return m_d->m_titleElideMode;
}

void RibbonGroup::setTitleElideMode(Qt::TextElideMode mode)
{
    if (m_d->m_titleElideMode == mode)
        return;
    m_d->m_titleElideMode = mode;
    m_d->requestLayout();
}

RibbonControlSizeDefinition::GroupSizes RibbonGroup::sizeDefinition() const
{
    return RibbonControlSizeDefinition::GroupSizes(m_d->m_sizeDefinition);
}

void RibbonGroup::setSizeDefinition(RibbonControlSizeDefinition::GroupSizes sizes)
{
    // Large and simplified are put in whatever the caller passes, so each mode keeps a size to
    // return to. The mask takes effect when layoutControls() next works out m_allowedSizes.
    m_d->m_sizeDefinition = int(sizes) | Size::GroupLarge | Size::GroupSimplified;
}

int RibbonGroup::controlCount() const
{
    return int(m_d->m_controls.size());
}

RibbonControl *RibbonGroup::control(int index) const
{
    // The index must lie in 0 .. controlCount() - 1; it is not checked for the caller.
    return m_d->m_controls.at(index);
}

RibbonControl *RibbonGroup::controlByAction(QAction *action) const
{
    // The first match in list order wins; a null action finds the first control that has none.
    for (RibbonControl *control : std::as_const(m_d->m_controls)) {
        if (control->defaultAction() == action)
            return control;
    }
    return nullptr;
}

void RibbonGroup::addControl(RibbonControl *control)
{
    // Null and a control already in the group are ignored, so an action's control is not listed
    // twice.
    if (!control || m_d->m_controls.contains(control))
        return;
    control->kvr_d()->m_parentGroup = this;
    m_d->m_controls.append(control);
    // Called for its side effect: it brings m_controlSize in line with the bar's mode before the
    // new control takes it over.
    m_d->currentSize();
    control->setCurrentSize(m_d->m_controlSize);
    m_d->requestLayout();
}

void RibbonGroup::removeControl(RibbonControl *control)
{
    if (!m_d || m_d->m_controls.removeAll(control) == 0)
        return;
    control->kvr_d()->m_parentGroup = nullptr;
    // The control is handed back without a parent and hidden; from here on the caller owns it.
    control->setParent(nullptr);
    m_d->requestLayout();
}

void RibbonGroup::clear()
{
    // Controls placed from outside survive this without a parent; those made for actions are
    // released by actionEvent().
    m_d->removeAllControls(false);
}

QAction *RibbonGroup::addAction(const QIcon &icon, const QString &text, Qt::ToolButtonStyle style, QMenu *menu,
                                QToolButton::ToolButtonPopupMode mode)
{
    auto *action = new RibbonButtonAction(this, icon, text, style, menu, mode);
    // Delivers ActionAdded at once, so actionEvent() has made and added the control through
    // createWidget() by the time this returns.
    QWidget::addAction(action);
    return action;
}

QAction *RibbonGroup::addAction(QAction *action, Qt::ToolButtonStyle style, QMenu *menu,
                                QToolButton::ToolButtonPopupMode mode)
{
    QWidget::addAction(action);
    // The control was made by actionEvent() in the call above. An action shown by another kind of
    // control keeps its look, and style, menu and mode are not applied.
    if (auto *control = qobject_cast<RibbonButtonControl *>(controlByAction(action))) {
        control->setToolButtonStyle(style);
        // An action that brings its own menu gets just the popup mode; a menu passed here is set
        // on this control and not on the action.
        if (menu || action->menu()) {
            control->setPopupMode(mode);
            if (menu)
                control->setMenu(menu);
        }
    }
    return action;
}

QAction *RibbonGroup::addSeparator()
{
    auto *action = new QAction(this);
    action->setSeparator(true);
    // actionEvent() turns the separator into a column break.
    QWidget::addAction(action);
    return action;
}

QWidgetAction *RibbonGroup::addWidget(QWidget *widget)
{
    return addWidget(QIcon(), QString(), widget);
}

QWidgetAction *RibbonGroup::addWidget(const QIcon &icon, const QString &text, QWidget *widget)
{
    auto *action = new QWidgetAction(this);
    action->setIcon(icon);
    action->setText(text);
    auto *control = new RibbonWidgetControl(this, false);
    control->setContentWidget(widget);
    // The action owns the wrapper from here on, and the removal branch of actionEvent() recognises
    // it by this.
    action->setDefaultWidget(control);
    control->setDefaultAction(action);
    // Goes in before the action does: actionEvent() then finds a control for it and does not make
    // a second one.
    addControl(control);
    QWidget::addAction(action);
    return action;
}

QSize RibbonGroup::sizeHint() const
{
    // Run even for a reduced group, whose width is replaced below, because it also measures the
    // content for the popup and the scrolling.
    QSize size = m_d->sizeHint();
    if (isReduced()) {
        const QMargins arrows = m_d->scrollArrowsRoom();
        // Each visible arrow adds its 13 px: a reduced width of 45 with only the right one showing
        // gives 58.
        size.setWidth(m_d->reducedWidth() + arrows.left() + arrows.right());
    }
    return size;
}

void RibbonGroup::currentIndexChanged(int)
{
    if (!isVisible())
        return;
    if (auto *combo = qobject_cast<QComboBox *>(sender())) {
        // A change while the list is closed, by wheel, arrow key or program, is no finished choice
        // and must not report one.
        if (combo->view() && !combo->view()->isVisible())
            return;
    }
    Q_EMIT released();
}

bool RibbonGroup::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        QWidget *focus = focusWidget();
        // Enter in an edit or combo box ends the input and is reported as released(); the key
        // still goes on to QWidget below.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter)
            && (qobject_cast<QComboBox *>(focus) || qobject_cast<QLineEdit *>(focus)))
            Q_EMIT released();
        break;
    }
    case QEvent::Show:
        if (isMinimized()) {
            m_d->updateGroupScroll();
            // The page skips a hidden group, so the offset reset on hiding
            // reaches the controls only now.
            m_d->requestLayout();
        }
        break;
    case QEvent::Resize:
        // A group shown as a window: its right arrow keeps to its right edge.
        if (isWindow() && m_d->m_buttonScrollLeft)
            m_d->updateGroupScroll();
        break;
    case QEvent::Hide:
        if (isMinimized()) {
            // The next showing starts at the beginning again, not where the last one was scrolled
            // to.
            m_d->m_scrollIndex = 0;
            m_d->m_scrollOffset = 0;
            m_d->requestLayout();
            if (windowFlags() & Qt::Popup)
                Q_EMIT hidePopup();
        }
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void RibbonGroup::mousePressEvent(QMouseEvent *event)
{
    // A reduced group is its own button: a left press opens the popup below its left corner. Other
    // buttons, and a group that is not reduced, take the usual way.
    if (isReduced() && event->button() == Qt::LeftButton) {
        auto *popup = static_cast<RibbonGroupPopup *>(m_d->popup(true));
        popup->popup(mapToGlobal(rect().bottomLeft()));
        event->accept();
        // Repaints for the pressed look, which paintEvent() takes from the popup being visible.
        update();
        return;
    }
    QWidget::mousePressEvent(event);
}

void RibbonGroup::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    // The hover state reaches the style through initFrom(), so a repaint is needed on entering and
    // on leaving.
    update();
}

void RibbonGroup::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    update();
}

void RibbonGroup::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    RibbonGroupStyleOption option;
    m_d->initStyleOption(option);
    // Reduced, the group draws only its button, with neither frame nor caption, and stops there.
    if (isReduced()) {
        option.icon = m_d->m_icon;
        const int icon = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
        option.iconSize = QSize(icon, icon);
        if (m_d->m_popup && m_d->m_popup->isVisible()) {
            option.state |= QStyle::State_Sunken;
            option.features = QStyleOptionToolButton::ToolButtonFeatures(0x10);
        }
        option.rect.adjust(0, 0, 0, -2);
        // Scrolled as a window, the group's own button keeps clear of its
        // arrows, which would otherwise cover its title.
        option.rect = option.rect.marginsRemoved(m_d->scrollArrowsRoom());
        style()->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonReducedGroup), &option, &painter, this);
        return;
    }
    painter.setClipRect(event->rect());
    style()->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonFrameGroup), &option, &painter, this);
    if (option.titleHeight > 0) {
        // The painter starts with the widget's font, while the caption was measured in
        // titleFont().
        painter.setFont(titleFont());
        style()->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonGroupLabel), &option, &painter, this);
    }
}

void RibbonGroup::actionEvent(QActionEvent *event)
{
    QAction *action = event->action();
    switch (event->type()) {
    case QEvent::ActionAdded: {
        // The option action gets no control, and one that addWidget() has already placed is not
        // given a second.
        if (action == m_d->m_optionAction || controlByAction(action))
            break;
        if (auto *widgetAction = qobject_cast<QWidgetAction *>(action)) {
            // Yields the action's default widget or one that createWidget() makes for this group;
            // null means there is nothing to place.
            QWidget *widget = widgetAction->requestWidget(this);
            if (!widget)
                break;
            if (auto *control = qobject_cast<RibbonControl *>(widget)) {
                control->setDefaultAction(action);
                addControl(control);
            } else {
                // A widget that is no ribbon control cannot take part in sizes and columns, so a
                // wrapper control carries it.
                auto *wrapper = new RibbonWidgetControl(this, false);
                wrapper->setContentWidget(widget);
                widgetAction->setDefaultWidget(wrapper);
                wrapper->setDefaultAction(action);
                addControl(wrapper);
            }
        } else if (action->isSeparator()) {
            auto *control = new RibbonColumnBreakControl(this);
            control->setDefaultAction(action);
            addControl(control);
        } else {
            auto *control = new RibbonButtonControl(this);
            control->setDefaultAction(action);
            addControl(control);
        }
        break;
    }
    case QEvent::ActionChanged:
        if (RibbonControl *control = controlByAction(action)) {
            // The control updates itself first, since the layout then reads its visibility and
            // size.
            control->actionChanged(action);
            m_d->requestLayout();
        }
        break;
    case QEvent::ActionRemoved: {
        RibbonControl *control = controlByAction(action);
        if (!control)
            break;
        // Taken off the list before anything is deleted, so no layout can meet a dead control.
        // What follows only settles who deletes it.
        removeControl(control);
        auto *widgetAction = qobject_cast<QWidgetAction *>(action);
        // The group made the control of a plain action or separator itself, so it deletes it here.
        if (!widgetAction) {
            control->hide();
            delete control;
        } else if (widgetAction->defaultWidget() == control) {
            widgetAction->releaseWidget(control);
        } else if (auto *wrapper = qobject_cast<RibbonWidgetControl *>(control);
                   wrapper && wrapper->contentWidget()
                   && !qobject_cast<RibbonButtonControl *>(control)) {
            QWidget *content = wrapper->contentWidget();
            const bool isDefault = content == widgetAction->defaultWidget();
            // The content is released before the wrapper goes: a default widget leaves its parent
            // that way and is not deleted along with the wrapper.
            widgetAction->releaseWidget(content);
            if (isDefault)
                delete wrapper;
        } else {
            // A control the action made for this group: the action deletes it.
            widgetAction->releaseWidget(control);
        }
        break;
    }
    default:
        break;
    }
    QWidget::actionEvent(event);
}

} // namespace Kavrin
