#include "kavrin/ribbon/RibbonGroupPopup.h"

#include "kavrin/base/RibbonGroupStyleOption.h"
#include "kavrin/base/ScreenHelpers.h"
#include "kavrin/ribbon/RibbonGroup.h"
#include "kavrin/ribbon/RibbonGroup_p.h"
#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/CommonStyle_p.h"

#include <QActionEvent>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionToolButton>

namespace Kavrin {

// --- RibbonGroupPopup ---

RibbonGroupPopup::RibbonGroupPopup(RibbonGroup *group)
    : QWidget(group, Qt::Popup)
    , m_group(group)
    , m_content(new QWidget(this))
{
    setFocusPolicy(Qt::NoFocus);
    // Inside the popup's one-pixel edge.
    m_content->move(1, 1);
}

RibbonGroupPopup::~RibbonGroupPopup() = default;

QSize RibbonGroupPopup::sizeHint() const
{
    return RibbonGroupPrivate::get(m_group)->sizeHint();
}

void RibbonGroupPopup::popup(const QPoint &globalPos)
{
    QFont font = m_group->font();
    font.setResolveMask(QFont::AllPropertiesResolved);
    setFont(font);
    QPalette palette = m_group->palette();
    palette.setResolveMask(0xffffffffffffffffULL);
    setPalette(palette);
    // The page placed the controls in the font the popup had then; in the
    // group's font they measure otherwise, and the popup's size follows the
    // new measure: place them again so that they fit it.
    RibbonGroupPrivate *group = RibbonGroupPrivate::get(m_group);
    group->placeControls(group->metrics(), m_group->size());

    QRect rect(globalPos, sizeHint());
    const QRect available = kvr_availableGeometry(m_group);
    const int margin = m_group->style()->pixelMetric(QStyle::PM_MenuDesktopFrameWidth, nullptr, m_group);
    if (available.height() < rect.top() + rect.height())
        rect.moveTop(available.height() - rect.height());
    if (rect.top() < 0)
        rect.moveTop(0);
    if (rect.right() > available.right() - margin)
        rect.moveLeft(available.right() - margin - rect.width() + 1);
    if (rect.left() < available.left() + margin)
        rect.moveLeft(available.left() + margin);
    setGeometry(rect);
    show();
}

void RibbonGroupPopup::mousePressEvent(QMouseEvent *event)
{
    const QPoint global = event->globalPosition().toPoint();
    if (rect().contains(event->position().toPoint())) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    // The closing click must not reach the group and open the popup again.
    const QRect groupRect(m_group->mapToGlobal(QPoint(0, 0)), m_group->size());
    if (groupRect.contains(global))
        setAttribute(Qt::WA_NoMouseReplay);
    close();
}

void RibbonGroupPopup::paintEvent(QPaintEvent *)
{
    // Painted aside first: the edge is chosen against what the frame put
    // just inside it.
    QImage image(size() * devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatioF());
    image.fill(palette().color(QPalette::Window));
    QPainter painter(&image);
    QStyleOption frame;
    frame.initFrom(this);
    style()->drawPrimitive(static_cast<QStyle::PrimitiveElement>(CommonStyle::PE_RibbonBarFrame), &frame, &painter,
                           this);

    RibbonGroupPrivate *group = RibbonGroupPrivate::get(m_group);
    RibbonGroupStyleOption option;
    group->initStyleOption(option);
    option.initFrom(this);
    style()->drawPrimitive(static_cast<QStyle::PrimitiveElement>(CommonStyle::PE_RibbonFrameGroup), &option, &painter,
                           this);

    // The caption as the group draws it in the ribbon: in the group's title
    // font and colour along the foot (in the popup's own font it stood larger
    // and darker, closer to its border).
    if (option.titleHeight > 0) {
        RibbonGroupStyleOption caption;
        group->initStyleOption(caption);
        caption.rect = rect();
        caption.palette = option.palette;
        painter.setFont(m_group->titleFont());
        style()->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonGroupLabel), &caption, &painter, this);
    }

    painter.end();

    // The popup lies over the document and the page: an edge of 3:1 against
    // both and against its own ground sets it apart, which the page's fill
    // alone did not (2.7-3.0:1 on its ground).
    QPainter widgetPainter(this);
    widgetPainter.drawImage(0, 0, image);
    const QPalette &pal = palette();
    CommonStylePrivate::drawPopupEdge(&widgetPainter, devicePixelRatioF() == 1.0 ? image : image.scaled(size()), pal.color(QPalette::Shadow),
                                      { pal.color(QPalette::Base), pal.color(QPalette::Button) });
}

void RibbonGroupPopup::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_content->setGeometry(rect().adjusted(1, 1, -1, -1));
    RibbonGroupPrivate::get(m_group)->showPopupScroll();
}

void RibbonGroupPopup::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    const QRect groupRect(m_group->mapToGlobal(QPoint(0, 0)), m_group->size());
    m_group->setAttribute(Qt::WA_UnderMouse, groupRect.contains(QCursor::pos()));
    m_group->update();
}

// --- RibbonGroupOption ---

RibbonGroupOption::RibbonGroupOption(QWidget *parent)
    : QToolButton(parent)
{
}

RibbonGroupOption::~RibbonGroupOption() = default;

QSize RibbonGroupOption::sizeHint() const
{
    QStyleOptionToolButton option;
    initStyleOption(&option);
    const int extent =
        style()->pixelMetric(static_cast<QStyle::PixelMetric>(CommonStyle::PM_RibbonOptionButtonIconSize), nullptr, this);
    option.iconSize = QSize(extent, extent);
    return style()->sizeFromContents(QStyle::CT_ToolButton, &option, option.iconSize, this);
}

void RibbonGroupOption::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    const int extent =
        style()->pixelMetric(static_cast<QStyle::PixelMetric>(CommonStyle::PM_RibbonOptionButtonIconSize), nullptr, this);
    option.iconSize = QSize(extent, extent);
    style()->drawPrimitive(static_cast<QStyle::PrimitiveElement>(CommonStyle::PE_RibbonOptionButton), &option,
                           &painter, this);
}

void RibbonGroupOption::actionEvent(QActionEvent *event)
{
    QToolButton::actionEvent(event);
    if (event->type() == QEvent::ActionChanged) {
        const bool hasMenu = event->action() && event->action()->menu();
        setPopupMode(hasMenu ? QToolButton::MenuButtonPopup : QToolButton::DelayedPopup);
    }
}

// --- RibbonGroupScrollButton ---

RibbonGroupScrollButton::RibbonGroupScrollButton(QWidget *parent, bool left)
    : QToolButton(parent)
    , m_left(left)
{
}

RibbonGroupScrollButton::~RibbonGroupScrollButton() = default;

void RibbonGroupScrollButton::leaveEvent(QEvent *event)
{
    QToolButton::leaveEvent(event);
    Q_EMIT stopScrollTimer();
}

void RibbonGroupScrollButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.arrowType = m_left ? Qt::LeftArrow : Qt::RightArrow;
    style()->drawPrimitive(static_cast<QStyle::PrimitiveElement>(CommonStyle::PE_RibbonGroupScrollButton), &option,
                           &painter, this);
}

} // namespace Kavrin

#include "moc_RibbonGroupPopup.cpp"
