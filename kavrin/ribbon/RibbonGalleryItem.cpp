/*
 * Stores a gallery item's values by role and draws the item through the gallery's style. Text,
 * tooltip and icon are all entries of one role list, reached through the virtual data() and
 * setData(), so a subclass that overrides these also changes what is painted. Painting runs in two
 * steps: initStyleOption() turns the item and the gallery's settings into a style option, then
 * paint() lets the style draw the box and draws the label below it, with its colour corrected
 * against the ground found there.
 */
#include "RibbonGalleryItem.h"

#include "kavrin/base/RibbonGalleryItemStyleOption.h"
#include "kavrin/ribbon/RibbonGallery.h"
#include "kavrin/ribbon/RibbonGalleryGroup.h"
#include "kavrin/ribbon/RibbonGalleryItem_p.h"
#include "kavrin/ribbon/RibbonGallery_p.h"
#include "kavrin/ribbon/RibbonMainWindow.h"
#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/StyleHelper.h"

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>


namespace Kavrin {


namespace {

// A label against what lies under it, as text must read, with a little over
// body text: leaned in whole channel steps, it stopped at 4.45-4.48:1.
constexpr double LabelContrast = 4.7;

// What lies under the middle of an item's label strip: the gallery's ground,
// then the item's box, which the style draws label strip included; invalid
// where that is not opaque (a see-through gallery).
QColor labelGround(const RibbonGalleryItemStyleOption &option, const QStyleOptionFrame *frame, const QRect &label,
                   QWidget *gallery)
{
    // Draws the real frame and item into a single pixel and reads it back, so the ground is what
    // the style paints and not a guess from the palette. For a label at (10, 48) sized 64 x 14 the
    // painter moves by (-41, -49), which puts that point of the gallery on the probe's (0, 0). The
    // inner block ends the painter before the pixel is read.
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    probe.fill(Qt::transparent);
    {
        QPainter painter(&probe);
        // One pixel into the strip, at its middle: the fill, not the outline.
        painter.translate(-QPoint(label.center().x(), label.top() + 1));
        QStyle *style = gallery->style();
        if (frame)
            style->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonFrameGallery), frame, &painter, gallery);
        style->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonGalleryItem), &option, &painter, gallery);
    }
    const QRgb pixel = probe.pixel(0, 0);
    return qAlpha(pixel) == 255 ? QColor::fromRgb(pixel) : QColor();
}

int storedRole(int role)
{
    // Edit and display share one entry, so a text set under either role is read back under both.
    return role == Qt::EditRole ? int(Qt::DisplayRole) : role;
}

} // namespace

RibbonGalleryItem::RibbonGalleryItem()
    : m_d(new RibbonGalleryItemPrivate)
{
}

RibbonGalleryItem::~RibbonGalleryItem()
{
    delete m_d;
}

QVariant RibbonGalleryItem::data(int role) const
{
    role = storedRole(role);
    for (const auto &entry : m_d->values) {
        if (entry.first == role)
            return entry.second;
    }
    return QVariant();
}

void RibbonGalleryItem::setData(int role, const QVariant &value)
{
    role = storedRole(role);
    for (auto &entry : m_d->values) {
        if (entry.first == role) {
            // An equal value is left in place; either way the search ends here, which keeps one
            // entry per role.
            if (!(entry.second == value))
                entry.second = value;
            return;
        }
    }
    m_d->values.emplace_back(role, value);
}

void RibbonGalleryItem::setText(const QString &text)
{
    setData(Qt::DisplayRole, text);
}

QString RibbonGalleryItem::text() const
{
    return data(Qt::DisplayRole).toString();
}

void RibbonGalleryItem::setToolTip(const QString &text)
{
    setData(Qt::ToolTipRole, text);
}

QString RibbonGalleryItem::toolTip() const
{
    return data(Qt::ToolTipRole).toString();
}

void RibbonGalleryItem::setIcon(const QIcon &icon)
{
    setData(Qt::DecorationRole, icon);
}

int RibbonGalleryItem::getIndex() const
{
    return m_d->index;
}

RibbonGalleryGroup *RibbonGalleryItem::group() const
{
    return m_d->group;
}

bool RibbonGalleryItem::isSeparator() const
{
    return m_d->separator;
}

void RibbonGalleryItem::setSeparator(bool separator)
{
    m_d->separator = separator;
}

bool RibbonGalleryItem::isEnabled() const
{
    return m_d->enabled;
}

void RibbonGalleryItem::setEnabled(bool enabled)
{
    m_d->enabled = enabled;
}

bool RibbonGalleryItem::isVisible() const
{
    return m_d->visible;
}

void RibbonGalleryItem::setVisible(bool visible)
{
    m_d->visible = visible;
}

void RibbonGalleryItem::initStyleOption(RibbonGalleryItemStyleOption *option, QWidget *gallery, const QRect &rect,
                                        bool enabled, bool selected, bool pressed, bool checked) const
{
    option->initFrom(gallery);
    // Replaces the whole state initFrom() took from the gallery widget, so that the gallery's own
    // hover or focus does not show on every item.
    QStyle::State state = QStyle::State_None;
    if (enabled)
        state |= QStyle::State_Enabled;
    if (selected)
        state |= QStyle::State_MouseOver;
    if (pressed)
        state |= QStyle::State_Sunken;
    state |= checked ? QStyle::State_On : QStyle::State_Off;
    option->state = state;

    // The stored value may be an icon or something QVariant can convert to one; anything else, an
    // unset role included, gives an empty icon.
    const QVariant icon = data(Qt::DecorationRole);
    if (icon.typeId() == QMetaType::QIcon)
        option->icon = icon.value<QIcon>();
    else if (icon.canConvert<QIcon>())
        option->icon = icon.value<QIcon>();
    else
        option->icon = QIcon();

    option->separator = m_d->separator;
    auto *ribbonGallery = qobject_cast<RibbonGallery *>(gallery);
    // Separators, and items drawn on a widget that is no RibbonGallery, get neither label strip
    // nor margins.
    option->labelHeight = m_d->separator || !ribbonGallery ? 0 : ribbonGallery->kvr_d()->labelHeight();
    // The label strip is cut off the bottom: a 62 px high cell with a 14 px label leaves 48 px for
    // option->rect, and paint() puts the label right below that.
    option->rect = rect.adjusted(0, 0, 0, -option->labelHeight);
    option->margins = m_d->separator || !ribbonGallery ? QMargins() : ribbonGallery->kvr_d()->m_itemMargins;
    option->text = data(Qt::DisplayRole).toString();
    // An item without text shows its index, so the third one of a group reads "Item 2".
    if (!m_d->separator && option->text.isEmpty())
        option->text = kvr_ribbonTranslate("Item %1").arg(m_d->index);
}

void RibbonGalleryItem::paint(QPainter *painter, QWidget *gallery, const QRect &rect, bool enabled, bool selected,
                              bool pressed, bool checked)
{
    RibbonGalleryItemStyleOption option;
    initStyleOption(&option, gallery, rect, enabled, selected, pressed, checked);
    gallery->style()->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonGalleryItem), &option, painter,
                                  gallery);
    if (option.labelHeight > 0 && !m_d->separator) {
        const QRect label(option.rect.left(), option.rect.top() + option.rect.height(), option.rect.width(),
                          option.labelHeight);
        QPalette palette = gallery->palette();
        if (enabled) {
            // The label reads on what the style put under it: a highlighted
            // item's box holds its label, and a gallery's ground need not be
            // the window's.
            auto *ribbonGallery = qobject_cast<RibbonGallery *>(gallery);
            const QStyleOptionFrame frame = ribbonGallery ? ribbonGallery->kvr_d()->frameOption() : QStyleOptionFrame();
            const QColor ground = labelGround(option, ribbonGallery ? &frame : nullptr, label, gallery);
            // The palette's own text colour stays when it already contrasts enough, or when the
            // ground is not opaque and so cannot be judged. The change goes into a local copy of
            // the palette.
            const QColor text = palette.color(QPalette::WindowText);
            if (ground.isValid() && StyleHelper::contrastRatio(text, ground) < LabelContrast)
                palette.setColor(QPalette::WindowText, StyleHelper::colorStandingOutOn(text, ground, LabelContrast));
        }
        gallery->style()->drawItemText(painter, label, Qt::AlignHCenter | Qt::AlignVCenter, palette, enabled,
                                       option.text, QPalette::WindowText);
    }
}

} // namespace Kavrin
