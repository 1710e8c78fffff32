/*
 * Holds the sizing, action handling and hosted-widget layout for what a ribbon group shows. A
 * control keeps six size definitions, picked by size code, and its stored code decides which one
 * applies. A change of label or image size, or a mismatch between the stored code and the bar's
 * mode, goes through the virtual setCurrentSize(), where derived controls refresh what they cache.
 * Hosted content is measured, painted and placed from one shared style option, so the three
 * calculations must keep the same order and gaps. Column breaks reuse that base without content
 * and take their height from the group's row metrics.
 */
#include "kavrin/ribbon/RibbonControl.h"

#include "kavrin/ribbon/RibbonControl_p.h"
#include "kavrin/ribbon/RibbonGroup.h"
#include "kavrin/ribbon/RibbonGroup_p.h"

#include <QAction>
#include <QApplication>
#include <QChildEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>

namespace Kavrin {

// ---------------------------------------------------------------------------
// RibbonControlSizeDefinition

bool RibbonControlSizeDefinitionPrivate::set(Flag flag, bool on)
{
    // An unchanged flag returns false, which lets setLabelVisible() skip restyling the control.
    if (test(flag) == on)
        return false;
    flags = on ? quint8(flags | flag) : quint8(flags & ~flag);
    return true;
}

// This runs while the control's own private object is still being built, so the constructor writes
// the fields directly and makes no call on the control. There is no QObject parent;
// RibbonControlPrivate deletes the definitions.
RibbonControlSizeDefinition::RibbonControlSizeDefinition(RibbonControl *control, GroupSize size)
    : QObject(nullptr)
    , m_d(new RibbonControlSizeDefinitionPrivate)
{
    m_d->definition = this;
    m_d->control = control;
    m_d->flags = RibbonControlSizeDefinitionPrivate::LabelVisible
        | RibbonControlSizeDefinitionPrivate::ShowSeparator
        | RibbonControlSizeDefinitionPrivate::Visible | RibbonControlSizeDefinitionPrivate::Enabled
        | RibbonControlSizeDefinitionPrivate::Stretchable
        | RibbonControlSizeDefinitionPrivate::WordWrap;
    // Popup starts with the large image like GroupLarge. GroupSmall is the one size that starts
    // without a label; medium and both simplified sizes fall to the default, a small image with
    // the label kept.
    switch (size) {
    case GroupLarge:
    case GroupPopup:
        m_d->imageSize = ImageLarge;
        break;
    case GroupSmall:
        m_d->imageSize = ImageSmall;
        m_d->set(RibbonControlSizeDefinitionPrivate::LabelVisible, false);
        break;
    default:
        m_d->imageSize = ImageSmall;
        break;
    }
}

RibbonControlSizeDefinition::~RibbonControlSizeDefinition()
{
    delete m_d;
}

RibbonControlSizeDefinition::ControlImageSize RibbonControlSizeDefinition::imageSize() const
{
    return m_d->imageSize;
}

void RibbonControlSizeDefinition::setImageSize(ControlImageSize size)
{
    if (m_d->imageSize == size)
        return;
    m_d->imageSize = size;
    // Setting the current code again looks redundant, but it is what makes the virtual setter pick
    // up the changed definition. currentSize() may already have called that setter once if the
    // bar's mode had changed.
    if (m_d->control)
        m_d->control->setCurrentSize(m_d->control->currentSize());
}

bool RibbonControlSizeDefinition::isLabelVisible() const
{
    return m_d->test(RibbonControlSizeDefinitionPrivate::LabelVisible);
}

void RibbonControlSizeDefinition::setLabelVisible(bool visible)
{
    // The order of the test matters: set() must run even when there is no control, so that the
    // flag is stored, and the control is restyled only on a real change.
    if (m_d->set(RibbonControlSizeDefinitionPrivate::LabelVisible, visible) && m_d->control)
        m_d->control->setCurrentSize(m_d->control->currentSize());
}

bool RibbonControlSizeDefinition::isVisible() const
{
    return m_d->test(RibbonControlSizeDefinitionPrivate::Visible);
}

// The flag is just stored. Unlike the label and the image size, it does not make the control apply
// its size again.
void RibbonControlSizeDefinition::setVisible(bool visible)
{
    m_d->set(RibbonControlSizeDefinitionPrivate::Visible, visible);
}

bool RibbonControlSizeDefinition::isEnabled() const
{
    return m_d->test(RibbonControlSizeDefinitionPrivate::Enabled);
}

void RibbonControlSizeDefinition::setEnabled(bool enabled)
{
    m_d->set(RibbonControlSizeDefinitionPrivate::Enabled, enabled);
}

bool RibbonControlSizeDefinition::isStretchable() const
{
    return m_d->test(RibbonControlSizeDefinitionPrivate::Stretchable);
}

void RibbonControlSizeDefinition::setStretchable(bool stretchable)
{
    m_d->set(RibbonControlSizeDefinitionPrivate::Stretchable, stretchable);
}

bool RibbonControlSizeDefinition::isWordWrap() const
{
    return m_d->test(RibbonControlSizeDefinitionPrivate::WordWrap);
}

void RibbonControlSizeDefinition::setWordWrap(bool wordWrap)
{
    m_d->set(RibbonControlSizeDefinitionPrivate::WordWrap, wordWrap);
}

bool RibbonControlSizeDefinition::showSeparator() const
{
    return m_d->test(RibbonControlSizeDefinitionPrivate::ShowSeparator);
}

void RibbonControlSizeDefinition::setShowSeparator(bool show)
{
    m_d->set(RibbonControlSizeDefinitionPrivate::ShowSeparator, show);
}

int RibbonControlSizeDefinition::visualIndex() const
{
    return m_d->visualIndex;
}

void RibbonControlSizeDefinition::setVisualIndex(int index)
{
    m_d->visualIndex = index;
}

int RibbonControlSizeDefinition::minimumItemCount() const
{
    return m_d->minimumItemCount;
}

void RibbonControlSizeDefinition::setMinimumItemCount(int count)
{
    m_d->minimumItemCount = count;
}

int RibbonControlSizeDefinition::maximumItemCount() const
{
    return m_d->maximumItemCount;
}

void RibbonControlSizeDefinition::setMaximumItemCount(int count)
{
    m_d->maximumItemCount = count;
}

// ---------------------------------------------------------------------------
// RibbonControl

RibbonControlPrivate::RibbonControlPrivate(RibbonControl *control)
    : m_control(control)
{
    // The order must match indexOfSize(), which turns a size code into a position in this list. A
    // size added here needs its case there as well.
    static const RibbonControlSizeDefinition::GroupSize sizes[] = {
        RibbonControlSizeDefinition::GroupLarge,      RibbonControlSizeDefinition::GroupMedium,
        RibbonControlSizeDefinition::GroupSmall,      RibbonControlSizeDefinition::GroupPopup,
        RibbonControlSizeDefinition::GroupSimplified, RibbonControlSizeDefinition::GroupSimplifiedOverflow,
    };
    for (auto size : sizes)
        m_definitions.append(new RibbonControlSizeDefinition(control, size));
}

RibbonControlPrivate::~RibbonControlPrivate()
{
    qDeleteAll(m_definitions);
}

// Maps the bit-like codes to list positions, for example 16 (GroupSimplified) to 4. A code outside
// the enum, or a combination of codes, falls back to 0, the large definition, so the lookup in
// sizeDefinition() stays within the list.
int RibbonControlPrivate::indexOfSize(int size)
{
    switch (size) {
    case RibbonControlSizeDefinition::GroupMedium: return 1;
    case RibbonControlSizeDefinition::GroupSmall: return 2;
    case RibbonControlSizeDefinition::GroupPopup: return 3;
    case RibbonControlSizeDefinition::GroupSimplified: return 4;
    case RibbonControlSizeDefinition::GroupSimplifiedOverflow: return 5;
    default: return 0;
    }
}

// The group argument is not used: the widget starts without a parent and m_parentGroup stays null,
// so parentGroup() answers null until the control is attached to a group.
RibbonControl::RibbonControl(RibbonGroup *)
    : QWidget(nullptr)
    , m_d(new RibbonControlPrivate(this))
{
}

RibbonControl::~RibbonControl()
{
    // The control leaves its group while m_d still exists, because parentGroup(), defaultAction()
    // and the size calls all read it.
    if (m_d->m_parentGroup)
        m_d->m_parentGroup->removeControl(this);
    delete m_d;
}

RibbonGroup *RibbonControl::parentGroup() const
{
    return m_d->m_parentGroup;
}

RibbonControlSizeDefinition *RibbonControl::sizeDefinition(RibbonControlSizeDefinition::GroupSize size) const
{
    return m_d->m_definitions.at(RibbonControlPrivate::indexOfSize(size));
}

QAction *RibbonControl::defaultAction() const
{
    return m_d->m_defaultAction;
}

void RibbonControl::setDefaultAction(QAction *action)
{
    if (m_d->m_defaultAction == action)
        return;
    // The action is stored before the hook runs, so an override of actionChanged() already sees it
    // through defaultAction(). A null action is passed on too, and overrides must accept it.
    m_d->m_defaultAction = action;
    actionChanged(action);
}

int RibbonControl::currentSize() const
{
    const RibbonGroup *group = m_d->m_parentGroup;
    // A control without a group counts as not simplified.
    const bool simplified = group && kvr_ribbonSimplified(group->ribbonBar());
    // The comparisons below rely on the numeric order of the codes: 1 to 8 are the normal sizes,
    // 16 and 32 the simplified ones. A stored 2 under a simplified bar becomes 16; a stored 32
    // under a normal bar becomes 1, not the size it had before.
    int size = m_d->m_currentSize;
    if (simplified && size < RibbonControlSizeDefinition::GroupSimplified)
        size = RibbonControlSizeDefinition::GroupSimplified;
    else if (!simplified && size > RibbonControlSizeDefinition::GroupPopup)
        size = RibbonControlSizeDefinition::GroupLarge;
    // The correction goes through the virtual setter so that derived controls restyle too, hence
    // the const_cast. An override must not call currentSize() before the base has stored the new
    // code, or the two would call each other without end.
    if (size != m_d->m_currentSize)
        const_cast<RibbonControl *>(this)->setCurrentSize(size);
    return m_d->m_currentSize;
}

// Expanding takes 32 to 16 and shrinking takes 16 to 32. A control already at the requested end
// keeps its code, and the answer is false.
bool RibbonControl::adjustCurrentSize(bool expand)
{
    const int size = currentSize();
    if (size < RibbonControlSizeDefinition::GroupSimplified)
        return false;
    if (expand && size == RibbonControlSizeDefinition::GroupSimplifiedOverflow)
        setCurrentSize(RibbonControlSizeDefinition::GroupSimplified);
    else if (!expand && size == RibbonControlSizeDefinition::GroupSimplified)
        setCurrentSize(RibbonControlSizeDefinition::GroupSimplifiedOverflow);
    // The code is read again instead of assumed, so an override of setCurrentSize() that keeps the
    // old code is reported as no change.
    return currentSize() != size;
}

int RibbonControl::storedSize() const
{
    return m_d->m_currentSize;
}

// The base only records the code. It neither compares it with the old one nor asks for a new
// layout, and setImageSize() depends on the call going through with an equal code.
void RibbonControl::setCurrentSize(int size)
{
    m_d->m_currentSize = size;
}

void RibbonControl::actionChanged(QAction *)
{
}

void RibbonControl::updateLayout()
{
}

void RibbonControl::invalidateLayout()
{
}

// The maximum is applied last and wins a conflict: a hint of 50, a minimum hint of 60 and a
// maximum of 40 give 40.
QSize RibbonControl::layoutSize() const
{
    QSize size = sizeHint();
    const QSize minimum = minimumSizeHint().expandedTo(minimumSize());
    size = size.expandedTo(minimum);
    return size.boundedTo(maximumSize());
}

// ---------------------------------------------------------------------------
// RibbonWidgetControl

namespace {

// Shared by sizeHint(), paintEvent() and resizeEvent(), so that they agree on the room beside the
// content. With widgetOnly set or no action, icon and text stay empty and take no room.
void initWidgetControlOption(const RibbonWidgetControl *control, const RibbonWidgetControlPrivate *d,
                             QStyleOptionButton &option)
{
    option.initFrom(control);
    QAction *action = control->defaultAction();
    if (d->widgetOnly || !action)
        return;
    option.icon = action->icon();
    option.text = d->labelVisible ? action->text() : QString();
    // The icon is fitted to the widget's present rectangle, so its width can change as the control
    // is resized.
    option.iconSize = option.icon.actualSize(option.rect.size(), QIcon::Normal, QIcon::Off);
}

} // namespace

RibbonWidgetControl::RibbonWidgetControl(RibbonGroup *parent, bool widgetOnly)
    : RibbonControl(parent)
    , m_wd(new RibbonWidgetControlPrivate)
{
    m_wd->control = this;
    m_wd->widgetOnly = widgetOnly;
    if (!widgetOnly) {
        // These values equal the ones the definitions start with, so setLabelVisible() finds no
        // change and does not call setCurrentSize() from inside this constructor.
        sizeDefinition(RibbonControlSizeDefinition::GroupLarge)->setLabelVisible(true);
        sizeDefinition(RibbonControlSizeDefinition::GroupMedium)->setLabelVisible(true);
        sizeDefinition(RibbonControlSizeDefinition::GroupSmall)->setLabelVisible(false);
        sizeDefinition(RibbonControlSizeDefinition::GroupPopup)->setLabelVisible(true);
        // Hover makes Qt repaint the widget when the mouse enters or leaves it.
        setAttribute(Qt::WA_Hover);
    }
    // A new control starts at GroupLarge, so the cached label flag is taken from that definition.
    m_wd->labelVisible = sizeDefinition(RibbonControlSizeDefinition::GroupLarge)->isLabelVisible();
}

RibbonWidgetControl::~RibbonWidgetControl()
{
    // The content widget is a child and goes with the widget; the child
    // event it sends must not reach a half-destroyed control.
    m_wd->contentWidget = nullptr;
    delete m_wd;
    m_wd = nullptr;
}

QWidget *RibbonWidgetControl::contentWidget() const
{
    return m_wd->contentWidget;
}

// The control takes ownership of the widget and deletes the one it held before. Null simply
// empties the control.
void RibbonWidgetControl::setContentWidget(QWidget *widget)
{
    if (m_wd->contentWidget == widget)
        return;
    QWidget *old = m_wd->contentWidget;
    // The pointer is cleared before the delete. Otherwise childEvent() would recognise the leaving
    // child as the content and remove the action from the group during a mere exchange.
    m_wd->contentWidget = nullptr;
    delete old;
    m_wd->contentWidget = widget;
    if (!widget)
        return;
    // A default font drops one set on the widget itself, so that it follows the font inherited
    // from this control.
    widget->setFont(QFont());
    widget->setParent(this);
    // Qt hides a widget when its parent changes, so it has to be shown again.
    widget->show();
    widget->setAttribute(Qt::WA_MacSmallSize);
}

int RibbonWidgetControl::horizontalMargin() const
{
    return m_wd->marginLeft;
}

// Nothing is laid out here; the values count when the size, painting and resize code next read
// them. The left margin also serves as the gap after the icon and after the text.
void RibbonWidgetControl::setMargins(int left, int top, int right, int bottom)
{
    m_wd->marginLeft = left;
    m_wd->marginTop = top;
    m_wd->marginRight = right;
    m_wd->marginBottom = bottom;
}

void RibbonWidgetControl::setCurrentSize(int size)
{
    RibbonControl::setCurrentSize(size);
    // The passed code is used instead of currentSize(), which may itself be the caller of this
    // setter.
    m_wd->labelVisible = sizeDefinition(RibbonControlSizeDefinition::GroupSize(size))->isLabelVisible();
}

// Adds the icon and the text, each followed by the left margin, to the content's width. Content
// 100 wide, a 16 pixel icon, text 30 wide and a margin of 4 give 100 + 20 + 34 = 154. The height
// is the content's alone.
QSize RibbonWidgetControl::sizeHint() const
{
    QWidget *content = m_wd->contentWidget;
    if (!content)
        return QWidget::sizeHint();
    QSize size = content->sizeHint().expandedTo(content->minimumSizeHint().expandedTo(content->minimumSize()))
                     .boundedTo(content->maximumSize());
    QStyleOptionButton option;
    initWidgetControlOption(this, m_wd, option);
    int width = size.width();
    if (!option.icon.isNull())
        width += m_wd->marginLeft + option.iconSize.width();
    if (!option.text.isEmpty())
        width += m_wd->marginLeft
            + QFontMetrics(option.fontMetrics).boundingRect(option.text).width();
    return QSize(width, size.height());
}

// Reacts to the content being deleted or given another parent from outside: the pointer is dropped
// and the action leaves the group with it. The child is only compared by address, since it may
// already be partly destroyed.
void RibbonWidgetControl::childEvent(QChildEvent *event)
{
    QWidget::childEvent(event);
    if (!m_wd || event->type() != QEvent::ChildRemoved || event->child() != m_wd->contentWidget)
        return;
    m_wd->contentWidget = nullptr;
    RibbonGroup *group = parentGroup();
    if (group && defaultAction())
        group->removeAction(defaultAction());
}

void RibbonWidgetControl::paintEvent(QPaintEvent *)
{
    if (m_wd->widgetOnly || !m_wd->contentWidget)
        return;
    QPainter painter(this);
    QStyleOptionButton option;
    initWidgetControlOption(this, m_wd, option);
    // Painting runs from the left in the order icon, gap, text, which is the room resizeEvent()
    // leaves free before the content.
    int left = option.rect.left();
    if (!option.icon.isNull()) {
        const QRect iconRect(left, option.rect.top(), option.iconSize.width(), option.rect.height());
        // The icon looks disabled when the content widget is, even if the control itself is still
        // enabled.
        const QIcon::Mode mode = m_wd->contentWidget->isEnabled() ? QIcon::Normal : QIcon::Disabled;
        option.icon.paint(&painter, iconRect, Qt::AlignLeft | Qt::AlignVCenter, mode, QIcon::Off);
        left += m_wd->marginLeft + option.iconSize.width();
    }
    if (!option.text.isEmpty()) {
        const int width = option.fontMetrics.boundingRect(option.text).width();
        const QRect textRect(left, option.rect.top(), width, option.rect.height());
        style()->drawItemText(&painter, textRect, Qt::AlignVCenter | Qt::TextHideMnemonic, option.palette,
                              option.state & QStyle::State_Enabled, option.text);
    }
}

// Gives the content what the icon and text leave over. With a width of 200, an icon of 16, text of
// 30 and a margin of 4, the content area starts at 54 and is 146 wide. Content limited to 100 is
// then set against the right end in a left-to-right layout, at 100.
void RibbonWidgetControl::resizeEvent(QResizeEvent *event)
{
    if (QWidget *content = m_wd->contentWidget) {
        QStyleOptionButton option;
        initWidgetControlOption(this, m_wd, option);
        int labelWidth = 0;
        if (!option.icon.isNull())
            labelWidth += option.iconSize.width() + m_wd->marginLeft;
        if (!option.text.isEmpty())
            labelWidth += option.fontMetrics.boundingRect(option.text).width() + m_wd->marginLeft;
        const QSize available(width() - labelWidth, height() - m_wd->marginTop - m_wd->marginBottom);
        const QRect contentRect(QPoint(labelWidth, m_wd->marginTop), available);
        QSize size = available;
        size.setWidth(qMin(size.width(), content->maximumWidth()));
        content->setGeometry(QStyle::alignedRect(layoutDirection(), Qt::AlignRight, size, contentRect));
    }
    QWidget::resizeEvent(event);
}

// ---------------------------------------------------------------------------
// RibbonColumnBreakControl

RibbonColumnBreakControl::RibbonColumnBreakControl(RibbonGroup *parent)
    : RibbonWidgetControl(parent, true)
    , m_bd(new RibbonColumnBreakControlPrivate)
{
    QFont font = QApplication::font("QMenuBar");
    // A font sized in pixels reports a point size of -1 and is left alone; a 10 point font becomes
    // 8 points.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * 0.8);
    setFont(font);
}

RibbonColumnBreakControl::~RibbonColumnBreakControl()
{
    delete m_bd;
}

Qt::Alignment RibbonColumnBreakControl::alignmentText() const
{
    return m_bd->textAlignment;
}

void RibbonColumnBreakControl::setAlignmentText(Qt::Alignment alignment)
{
    if (m_bd->textAlignment == alignment)
        return;
    m_bd->textAlignment = alignment;
    // Only a repaint is requested, since sizeHint() does not use the alignment in its own sums.
    update();
}

namespace {

void initBreakOption(const RibbonColumnBreakControl *control, QStyleOptionGroupBox &option)
{
    option.initFrom(control);
    // For a toolbar separator the horizontal state describes the bar, so the style draws the line
    // upright.
    option.state |= QStyle::State_Horizontal;
    option.textAlignment = control->alignmentText();
    option.text = control->defaultAction() ? control->defaultAction()->text() : QString();
}

} // namespace

// The width is the style's separator extent, plus one line height of the font, not the text's
// length, when the action has a text. The height spans all rows of the group, 3 * 22 = 66 with the
// default metrics. Without a group there are no metrics, so the plain widget hint is returned.
QSize RibbonColumnBreakControl::sizeHint() const
{
    RibbonGroup *group = parentGroup();
    if (!group)
        return QWidget::sizeHint();
    QStyleOptionGroupBox option;
    initBreakOption(this, option);
    int width = style()->pixelMetric(QStyle::PM_ToolBarSeparatorExtent, &option, group);
    if (!option.text.isEmpty())
        width += option.fontMetrics.height();
    const RibbonRowMetrics metrics = RibbonGroupPrivate::get(group)->metrics();
    return QSize(width, metrics.rowCount * metrics.rowHeight);
}

void RibbonColumnBreakControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionGroupBox option;
    initBreakOption(this, option);
    style()->drawPrimitive(QStyle::PE_IndicatorToolBarSeparator, &option, &painter, parentGroup());
}

} // namespace Kavrin
