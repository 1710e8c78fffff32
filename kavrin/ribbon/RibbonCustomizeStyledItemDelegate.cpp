#include "kavrin/ribbon/RibbonCustomizeStyledItemDelegate.h"

#include "kavrin/base/ColorHelpers.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QColor>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QStyle>

namespace {

// How far an icon's strongest pixel stands out from the row it is drawn on,
// with headroom over the 3:1 a mark needs: the view resamples the icon as it
// paints, which softens a thin stroke's strongest pixels.
constexpr double IconContrast = 4.5;

// The icon's pixels with every colour drawn away from the ground until it
// stands out by ratio; alpha and colours that already do are kept.
QImage liftedFrom(const QImage &source, const QColor &ground, double ratio)
{
    QImage image = source;
    QHash<QRgb, QRgb> lifted;
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            if (qAlpha(pixel) == 0)
                continue;
            auto found = lifted.constFind(pixel);
            if (found == lifted.constEnd()) {
                const QColor readable =
                    Kavrin::kvr_colorWithContrast(QColor(qRed(pixel), qGreen(pixel), qBlue(pixel)), ground, ratio);
                found = lifted.insert(pixel, qRgba(readable.red(), readable.green(), readable.blue(), qAlpha(pixel)));
            }
            line[x] = found.value();
        }
    }
    return image;
}

// How far the icon's strongest pixel, laid on the ground, stands out from it.
double strongestOn(const QImage &image, const QColor &ground)
{
    double best = 1.0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const QColor shown = Kavrin::kvr_mixColors(ground, pixel.toRgb(), pixel.alphaF());
            best = qMax(best, Kavrin::kvr_contrastRatio(shown, ground));
        }
    }
    return best;
}

// The option's icon as the row will draw it, with the colours that would be
// lost on the row's ground (a command's own fixed tint, the disabled grey of
// a built-in one) drawn away from that ground until the icon reads; shape,
// alpha and colours that already read are kept.
void keepIconReadable(QStyleOptionViewItem *option, const QWidget *widget)
{
    if (option->icon.isNull() || !option->decorationSize.isValid())
        return;
    const bool enabled = option->state & QStyle::State_Enabled;
    const bool selected = option->state & QStyle::State_Selected;
    QIcon::Mode mode = QIcon::Normal;
    if (!enabled)
        mode = QIcon::Disabled;
    else if (selected)
        mode = QIcon::Selected;
    const QIcon::State state = (option->state & QStyle::State_Open) ? QIcon::On : QIcon::Off;
    QPalette::ColorGroup group = QPalette::Disabled;
    if (enabled)
        group = (option->state & QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
    const QColor ground = option->palette.color(group, selected ? QPalette::Highlight : QPalette::Base);
    const qreal ratio = widget ? widget->devicePixelRatioF() : qApp->devicePixelRatio();
    const QImage source = option->icon.pixmap(option->decorationSize, ratio, mode, state)
                              .toImage()
                              .convertToFormat(QImage::Format_ARGB32);
    if (source.isNull())
        return;
    // A small icon's thin strokes are only partly covered pixels, paler than
    // their colour: the colours go on standing out further until the
    // strongest pixel the row shows reads.
    QImage image;
    for (const double target : {IconContrast, 7.0, 10.0, 21.0}) {
        image = liftedFrom(source, ground, target);
        if (strongestOn(image, ground) >= IconContrast)
            break;
    }
    const QPixmap pixmap = QPixmap::fromImage(image);
    QIcon icon;
    // The style picks the mode from the row's state: each gets the one look
    // made for this row.
    for (const QIcon::Mode each : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
        icon.addPixmap(pixmap, each, state);
    option->icon = icon;
}

} // namespace

RibbonCustomizeRibbonStyledItemDelegate::RibbonCustomizeRibbonStyledItemDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

RibbonCustomizeRibbonStyledItemDelegate::~RibbonCustomizeRibbonStyledItemDelegate() = default;

void RibbonCustomizeRibbonStyledItemDelegate::initStyleOption(QStyleOptionViewItem *option,
                                                              const QModelIndex &index) const
{
    const QSize column = option->decorationSize;
    QStyledItemDelegate::initStyleOption(option, index);
    // Commands with and without a picture line up: where any sibling shows
    // one, every entry keeps the icon column (pages and groups have none).
    if (index.isValid() && column.isValid()) {
        const QModelIndex parent = index.parent();
        const QAbstractItemModel *model = index.model();
        for (int row = 0; row < model->rowCount(parent); ++row) {
            if (!model->index(row, index.column(), parent).data(Qt::DecorationRole).isNull()) {
                option->features |= QStyleOptionViewItem::HasDecoration;
                option->decorationSize = option->decorationSize.expandedTo(column);
                break;
            }
        }
    }
    if (m_flushTexts.contains(option->text))
        option->rect.setLeft(0);
    keepIconReadable(option, option->widget);
    // An item's own text colour (the grey of a built-in group's commands) is
    // a hint, not a reason to be unreadable: it is kept off the view's ground.
    if (index.data(Qt::ForegroundRole).isValid()) {
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            const QColor text = option->palette.color(group, QPalette::Text);
            option->palette.setColor(group, QPalette::Text,
                                     Kavrin::kvr_colorWithContrast(text, option->palette.color(group, QPalette::Base), 4.5));
        }
    }
}

namespace Kavrin {

RibbonCustomizeStyledItemDelegate::RibbonCustomizeStyledItemDelegate(QWidget *widget)
    : QStyledItemDelegate(widget)
    , m_widget(widget)
{
}

RibbonCustomizeStyledItemDelegate::~RibbonCustomizeStyledItemDelegate() = default;

void RibbonCustomizeStyledItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                              const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget *widget = m_widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    keepIconReadable(&opt, widget);

    painter->save();
    painter->setClipRect(opt.rect, Qt::IntersectClip);

    // A fixed icon column: entries with and without an icon line up.
    QRect iconRect = style->subElementRect(QStyle::SE_ItemViewItemDecoration, &opt, widget);
    iconRect.setLeft(3);
    iconRect.setRight(19);
    QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    textRect.moveLeft(iconRect.width() + 3);

    style->proxy()->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);

    QIcon::Mode mode = QIcon::Normal;
    if (!(opt.state & QStyle::State_Enabled))
        mode = QIcon::Disabled;
    else if (opt.state & QStyle::State_Selected)
        mode = QIcon::Selected;
    const QIcon::State state = (opt.state & QStyle::State_Open) ? QIcon::On : QIcon::Off;
    opt.icon.paint(painter, iconRect, opt.decorationAlignment, mode, state);

    if (!opt.text.isEmpty()) {
        QPalette::ColorGroup group = QPalette::Disabled;
        if (opt.state & QStyle::State_Enabled)
            group = (opt.state & QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
        painter->setPen(opt.palette.color(group, (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText
                                                                                        : QPalette::Text));
        if (opt.state & QStyle::State_Editing) {
            painter->setPen(opt.palette.color(group, QPalette::Text));
            painter->drawRect(textRect.adjusted(0, 0, -1, -1));
        }
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        textRect.adjust(margin, 0, -margin, 0);
        painter->setFont(opt.font);
        style->drawItemText(painter, textRect, QStyle::visualAlignment(opt.direction, opt.displayAlignment),
                            opt.palette, true, opt.text, QPalette::NoRole);
    }

    if (opt.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(opt);
        focus.rect = style->proxy()->subElementRect(QStyle::SE_ItemViewItemFocusRect, &opt, widget);
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        const QPalette::ColorGroup group =
            (opt.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
        focus.backgroundColor =
            opt.palette.color(group, (opt.state & QStyle::State_Selected) ? QPalette::Highlight : QPalette::Window);
        style->proxy()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
    painter->restore();
}

QSize RibbonCustomizeStyledItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Every row keeps the icon column's height, so an entry without an icon
    // (the separator) is as tall as the others.
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    opt.features |= QStyleOptionViewItem::HasDecoration;
    const QWidget *widget = m_widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    const QSize decorated = style->sizeFromContents(QStyle::CT_ItemViewItem, &opt, QSize(), widget);
    return QStyledItemDelegate::sizeHint(option, index).expandedTo(QSize(0, decorated.height()));
}

} // namespace Kavrin
