/*
 * Fits one RibbonButton to the size its group currently gives the control. Text and icons are
 * taken from the default action in actionChanged() and kept here, while setToolButtonStyle()
 * records the wanted look in the four size definitions. setCurrentSize() brings the two together:
 * it reads the definition for the size and sets the button's icon, text, style and wrapping from
 * it. A look set on the button alone therefore lasts only until the next setCurrentSize(), which
 * also runs on action, font and style changes.
 */
#include "kavrin/ribbon/RibbonButtonControl.h"

#include "kavrin/ribbon/RibbonButton.h"
#include "kavrin/ribbon/RibbonControl_p.h"
#include "kavrin/ribbon/RibbonGroup.h"
#include "kavrin/ribbon/RibbonGroup_p.h"

#include <QAction>
#include <QEvent>
#include <QMenu>

namespace Kavrin {

class RibbonButtonControlPrivate
{
public:
    RibbonButton *button = nullptr;
    QIcon largeIcon;
    QIcon smallIcon;
    // Kept apart from the button's own text and icon, because setCurrentSize() may show the button
    // without an icon and has to bring it back at another size.
    QString text;
};

RibbonButtonControl::RibbonButtonControl(RibbonGroup *parent)
    : RibbonWidgetControl(parent, true)
    , m_bd(new RibbonButtonControlPrivate)
{
    sizeDefinition(RibbonControlSizeDefinition::GroupLarge)->setStretchable(false);
    sizeDefinition(RibbonControlSizeDefinition::GroupMedium)->setStretchable(false);
    sizeDefinition(RibbonControlSizeDefinition::GroupSmall)->setStretchable(false);
    sizeDefinition(RibbonControlSizeDefinition::GroupPopup)->setStretchable(false);
    m_bd->button = new RibbonButton(this);
    setContentWidget(m_bd->button);
}

RibbonButtonControl::~RibbonButtonControl()
{
    // Only the private data is freed here; the button was created as a child widget of this
    // control.
    delete m_bd;
}

RibbonButton *RibbonButtonControl::button() const
{
    return m_bd->button;
}

Qt::ToolButtonStyle RibbonButtonControl::toolButtonStyle() const
{
    return m_bd->button ? m_bd->button->toolButtonStyle() : Qt::ToolButtonIconOnly;
}

void RibbonButtonControl::setToolButtonStyle(Qt::ToolButtonStyle style)
{
    // The definitions have no case for following the style, so it is treated as text under the
    // icon.
    if (style == Qt::ToolButtonFollowStyle)
        style = Qt::ToolButtonTextUnderIcon;
    if (m_bd->button)
        m_bd->button->setToolButtonStyle(style);
    auto *large = sizeDefinition(RibbonControlSizeDefinition::GroupLarge);
    auto *medium = sizeDefinition(RibbonControlSizeDefinition::GroupMedium);
    auto *small = sizeDefinition(RibbonControlSizeDefinition::GroupSmall);
    auto *popup = sizeDefinition(RibbonControlSizeDefinition::GroupPopup);
    switch (style) {
    case Qt::ToolButtonIconOnly:
        // Image sizes stay as they are, so an icon-only control can still be large at one size and
        // small at another.
        for (auto *definition : { large, medium, small, popup })
            definition->setLabelVisible(false);
        break;
    case Qt::ToolButtonTextOnly:
        for (auto *definition : { large, medium, small, popup }) {
            definition->setImageSize(RibbonControlSizeDefinition::ImageNone);
            definition->setLabelVisible(true);
        }
        break;
    case Qt::ToolButtonTextBesideIcon:
        for (auto *definition : { large, medium, small, popup })
            definition->setImageSize(RibbonControlSizeDefinition::ImageSmall);
        break;
    case Qt::ToolButtonTextUnderIcon:
        // Only the large definition gets the large image here. The small one gives up its label to
        // save width, while medium and popup keep theirs.
        large->setImageSize(RibbonControlSizeDefinition::ImageLarge);
        medium->setLabelVisible(true);
        small->setLabelVisible(false);
        popup->setLabelVisible(true);
        break;
    default:
        break;
    }
}

void RibbonButtonControl::setPopupMode(QToolButton::ToolButtonPopupMode mode)
{
    if (m_bd->button)
        m_bd->button->setPopupMode(mode);
}

void RibbonButtonControl::setMenu(QMenu *menu)
{
    if (m_bd->button)
        m_bd->button->setMenu(menu);
}

void RibbonButtonControl::actionChanged(QAction *)
{
    QAction *action = defaultAction();
    if (!action)
        return;
    // Qt derives the icon text from the action's text when none was set, without mnemonic and
    // trailing dots: "&Open..." gives "Open". The plain text is the fallback for an empty result.
    m_bd->text = action->iconText().isEmpty() ? action->text() : action->iconText();
    m_bd->largeIcon = action->icon();
    m_bd->smallIcon = action->icon();
    // The action may change while the control shows it: restyle at once.
    setCurrentSize(currentSize());
}

void RibbonButtonControl::setCurrentSize(int size)
{
    RibbonWidgetControl::setCurrentSize(size);
    RibbonButton *button = m_bd->button;
    if (!button)
        return;
    // This has to come before the settings below, since setDefaultAction() copies the action's own
    // text and icon into the button and would overwrite them. The comparison avoids repeating that
    // copy on each size change.
    if (defaultAction() && button->defaultAction() != defaultAction())
        button->setDefaultAction(defaultAction());
    // The size must be a GroupSize value that has a definition, as the result is used directly.
    const RibbonControlSizeDefinition *definition
        = sizeDefinition(RibbonControlSizeDefinition::GroupSize(size));
    bool wordWrap = button->wordWrap();
    switch (definition->imageSize()) {
    case RibbonControlSizeDefinition::ImageLarge:
        button->setLargeIcon(true);
        button->setIcon(m_bd->largeIcon);
        if (definition->isLabelVisible()) {
            button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            button->setText(m_bd->text);
        } else {
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        }
        // Wrapping is taken from the definition only for large images; the small and image-less
        // layouts have a single line of text and switch it off.
        wordWrap = definition->isWordWrap();
        break;
    case RibbonControlSizeDefinition::ImageSmall:
        button->setLargeIcon(false);
        button->setIcon(m_bd->smallIcon);
        if (definition->isLabelVisible()) {
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            button->setText(m_bd->text);
        } else {
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        }
        wordWrap = false;
        break;
    case RibbonControlSizeDefinition::ImageNone:
        button->setLargeIcon(false);
        button->setIcon(QIcon());
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setText(m_bd->text);
        wordWrap = false;
        break;
    }
    // Either branch ends in one updateIconSize(), which the button needs after setLargeIcon().
    // setWordWrap() returns early on an unchanged value, so that case calls it directly.
    if (wordWrap != button->wordWrap())
        button->setWordWrap(wordWrap);
    else
        button->updateIconSize();
}

QSize RibbonButtonControl::sizeHint() const
{
    QSize size = RibbonWidgetControl::sizeHint();
    RibbonButton *button = m_bd->button;
    RibbonGroup *group = parentGroup();
    if (!button || !group)
        return size;
    const RibbonRowMetrics metrics = RibbonGroupPrivate::get(group)->metrics();
    const Qt::ToolButtonStyle style = button->toolButtonStyle();
    // The height snaps to whole rows, while the width stays that of the base class. With a row
    // height of 22 and 3 rows, a large button gets 66 and a small icon or text-beside-icon button
    // 22. Text under an icon that is not large matches neither branch and keeps the base height.
    if (button->isLargeIcon() && (style == Qt::ToolButtonIconOnly || style == Qt::ToolButtonTextUnderIcon))
        size.setHeight(metrics.rowHeight * metrics.rowCount);
    else if (style == Qt::ToolButtonIconOnly || style == Qt::ToolButtonTextOnly
             || style == Qt::ToolButtonTextBesideIcon)
        size.setHeight(metrics.rowHeight);
    return size;
}

bool RibbonButtonControl::event(QEvent *event)
{
    const bool result = QWidget::event(event);
    // A new font or style can change text widths and icon sizes, so the current size is applied
    // again to refresh the button.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        setCurrentSize(currentSize());
    return result;
}

} // namespace Kavrin
