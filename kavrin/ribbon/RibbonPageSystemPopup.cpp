/*
 * A popup menu with a caption band above its items, which places itself beside the command column
 * when its parent is a RibbonSystemMenu. captionSize() is the shared measure: sizeHint() turns its
 * height into the top margin, and paintEvent() passes the same height to the style as the caption
 * band. Drawing is left to the style, for the frame as well as for single items.
 */
#include "kavrin/ribbon/RibbonPageSystemPopup.h"

#include "kavrin/ribbon/RibbonSystemMenu.h"
#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/CommonStyle_p.h"
#include "kavrin/styles/StyleDrawHelpers.h"
#include "kavrin/widgets/PopupMenu_p.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOptionMenuItem>

namespace Kavrin {

class RibbonPageSystemPopupPrivate : public PopupMenuPrivate
{
public:
    QString m_caption;
};

RibbonPageSystemPopup::RibbonPageSystemPopup(const QString &caption, QWidget *parent)
    : PopupMenu(*new RibbonPageSystemPopupPrivate, parent)
{
    d()->m_caption = caption;
}

RibbonPageSystemPopup::~RibbonPageSystemPopup() = default;

RibbonPageSystemPopupPrivate *RibbonPageSystemPopup::d() const
{
    // The cast holds because the constructor hands the base a RibbonPageSystemPopupPrivate.
    return static_cast<RibbonPageSystemPopupPrivate *>(kvr_d());
}

QString RibbonPageSystemPopup::caption() const
{
    return d()->m_caption;
}

void RibbonPageSystemPopup::setCaption(const QString &caption)
{
    d()->m_caption = caption;
    update();
}

// Measures the caption in bold, adds the indent on both sides, then widens to the widest action.
// With text 80 x 14, indent 6, a style rectangle 22 high and a widest action of 120, the width
// goes from 92 to 120 and the height is 22. Without actions the width stays 92.
QSize RibbonPageSystemPopup::captionSize() const
{
    QStyleOptionMenuItem option;
    option.initFrom(this);
    const QRect r = style()->subElementRect(static_cast<QStyle::SubElement>(CommonStyle::SE_RibbonPopupListCaption),
                                            &option, this);
    const int indent = style()->pixelMetric(
        static_cast<QStyle::PixelMetric>(CommonStyle::PM_RibbonPopupListCaptionIndent), &option, this);
    QFont bold = font();
    bold.setWeight(QFont::Bold);
    QSize size = QFontMetrics(bold).boundingRect(d()->m_caption).size();
    size.rwidth() += 2 * indent;
    size.setHeight(qMax(size.height(), r.height()));
    for (QAction *action : actions())
        size.setWidth(qMax(size.width(), actionGeometry(action).width()));
    return size;
}

QSize RibbonPageSystemPopup::sizeHint() const
{
    const int b = kvr_DPIScaled(2, this);
    const QSize caption = captionSize();
    // A const method with a side effect: the margins are refreshed here, before the base is asked
    // for its hint. The top one reserves the caption band, the other three are a scaled 2 pixel
    // border.
    d()->setMargins(QMargins(b, caption.height(), b, b));
    QSize size = PopupMenu::sizeHint();
    size.setWidth(qMax(size.width(), caption.width()));
    return size;
}

void RibbonPageSystemPopup::paintMenuItem(QPainter *painter, QStyleOptionMenuItem *option)
{
    style()->drawControl(static_cast<QStyle::ControlElement>(CommonStyle::CE_RibbonSysMenuItem), option, painter,
                         this);
}

bool RibbonPageSystemPopup::event(QEvent *event)
{
    // The base handles the event first, so on Show the geometry set below is the last word. With
    // any other parent the popup keeps the geometry it had.
    const bool result = PopupMenu::event(event);
    if (event->type() == QEvent::Show) {
        if (auto *menu = qobject_cast<RibbonSystemMenu *>(parentWidget())) {
            // The page covers the menu's side area, beside the command column.
            const QRect strip = menu->scrollMenuRect();
            // What is left of the menu beside the strip, less a scaled 1 pixel border on each
            // side: a 400 wide menu with a 150 wide strip gives 248 at scale 1.
            const int width = menu->width() - 2 * CommonStylePrivate::dpiScaled(1, menu) - strip.width();
            setGeometry(QRect(menu->mapToGlobal(strip.topRight()), QSize(width, strip.height())));
        }
    }
    return result;
}

void RibbonPageSystemPopup::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionMenuItem option;
    option.initFrom(this);
    option.rect = rect();
    option.text = d()->m_caption;
    option.menuItemType = QStyleOptionMenuItem::Normal;
    option.checkType = QStyleOptionMenuItem::NotCheckable;
    // rect spans the whole popup, while menuRect marks only the caption band at its top.
    option.menuRect = QRect(0, 0, option.rect.width(), captionSize().height());
    style()->drawPrimitive(static_cast<QStyle::PrimitiveElement>(CommonStyle::PE_RibbonSysFramePagePopup), &option,
                           &painter, this);
}

} // namespace Kavrin
