#include "kavrin/styles/CommonStyle.h"

#include "kavrin/styles/CommonStyle_p.h"
#include "kavrin/base/ColorHelpers.h"
#include "kavrin/styles/StyleHelper.h"

#include <QPainter>
#include <QStyleOption>

#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPainterPath>
#include <QRubberBand>
#include <QTabBar>

#include <algorithm>
#include <cmath>
#include <optional>

namespace Kavrin {

namespace {

using Painter = bool (CommonStylePrivate::*)(const QStyleOption *, QPainter *, const QWidget *) const;
using ComplexPainter = bool (CommonStylePrivate::*)(const QStyleOptionComplex *, QPainter *,
                                                    const QWidget *) const;

// Painters leave the caller's painter as they found it.
class PainterState
{
public:
    explicit PainterState(QPainter *painter)
        : painter(painter)
    {
        if (painter)
            painter->save();
    }
    ~PainterState()
    {
        if (painter)
            painter->restore();
    }
    Q_DISABLE_COPY_MOVE(PainterState)

private:
    QPainter *painter;
};


// Qt's own styles, under the family style, draw several controls alike with
// and without the pointer over them, frame check boxes at about 2:1 on white
// and at nothing on a dark ground, and give a scroll bar thumb the grey of its
// groove. The family marks them over the base style's picture, in the
// palette's own colours, keeping the base style's geometry.
namespace marks {

bool hovered(const QStyleOption *option)
{
    return (option->state & QStyle::State_Enabled) && (option->state & QStyle::State_MouseOver);
}

// Stands out from both grounds a control may sit on.
QColor standingOut(const QColor &color, const QPalette &palette, double ratio)
{
    const QColor onBase =
        StyleHelper::colorStandingOut(color, palette.color(QPalette::Base), palette.color(QPalette::Text), ratio);
    return StyleHelper::colorStandingOut(onBase, palette.color(QPalette::Window), palette.color(QPalette::WindowText),
                                         ratio);
}

QColor frameColor(const QPalette &palette)
{
    return standingOut(palette.color(QPalette::Dark), palette, 3.0);
}

QColor hoverColor(const QPalette &palette)
{
    return standingOut(palette.color(QPalette::Highlight), palette, 3.0);
}

// The rim of a control under the pointer: the highlight, twice as far from
// the grounds as a resting rim, so that the change itself shows.
QColor hoverRimColor(const QPalette &palette)
{
    return standingOut(palette.color(QPalette::Highlight), palette, 6.0);
}

bool keyboardFocus(const QStyleOption *option)
{
    return (option->state & QStyle::State_HasFocus) && (option->state & QStyle::State_KeyboardFocusChange);
}

// The ground the base style gives a popup menu.
QColor menuGround(const QPalette &palette)
{
    return palette.color(QPalette::Base).lighter(108);
}

// Lines on a popup menu: its edge, its separators, the box of a checked item.
QColor menuLineColor(const QPalette &palette)
{
    const QColor onGround = StyleHelper::colorStandingOut(palette.color(QPalette::Dark), menuGround(palette),
                                                          palette.color(QPalette::Text), 3.0);
    return standingOut(onGround, palette, 3.0);
}

// The middle of the dot telling a dial's value, and its radius, where the
// base style puts it: seven tenths of the way out along the value's angle.
QPointF dialDot(const QStyleOptionSlider *dial, double *radius)
{
    const QRectF rect(dial->rect);
    const int side = int(std::min(rect.width(), rect.height()));
    const int r = side / 2;
    const int bigLine = std::min(std::max(r / 6, 4), r / 2);
    const int position = dial->upsideDown ? dial->sliderPosition : dial->maximum - dial->sliderPosition;
    double angle = M_PI / 2;
    if (dial->maximum != dial->minimum) {
        const double span = dial->maximum - dial->minimum;
        angle = dial->dialWrapping ? M_PI * 3 / 2 + (position - dial->minimum) * 2 * M_PI / span
                                   : (M_PI * 8 - (position - dial->minimum) * 10 * M_PI / span) / 6;
    }
    const double length = 0.70 * (r - bigLine - 3);
    *radius = (side / 2.0 - side / 2.0 / 50) / 7.0;
    return QPointF(rect.x() + rect.width() / 2.0 + length * std::cos(angle),
                   rect.y() + rect.height() / 2.0 - length * std::sin(angle));
}

// A wash of the highlight under the text of a hovered item or tab: a
// fifth of it stood 1.3:1 from the row or tab at rest, under half of it
// shows the pointer and keeps the dark text reading.
QColor hoverWash(const QPalette &palette)
{
    QColor color = palette.color(QPalette::Highlight);
    color.setAlpha(112);
    return color;
}

void outline(QPainter *painter, const QRectF &rect, const QColor &color, double radius = 0)
{
    painter->save();
    painter->setPen(QPen(color, 1));
    painter->setBrush(Qt::NoBrush);
    if (radius > 0) {
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    } else {
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->drawRect(rect.toRect().adjusted(0, 0, -1, -1));
    }
    painter->restore();
}

// A rim of whole pixels along the inside of the rectangle, filled rather
// than stroked: two stroked lines side by side left the ground showing at
// their corners when drawn at twice the size.
void ring(QPainter *painter, const QRectF &rect, const QColor &color, double width)
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.addRect(rect);
    path.addRect(rect.adjusted(width, width, -width, -width));
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->fillPath(path, color);
    painter->restore();
}

// The default button's face under the pointer: a tint of the highlight a
// visible step from the base style's face, which is lighter than Button.
QColor defaultHoverFace(const QPalette &palette)
{
    const QColor face = palette.color(QPalette::Button);
    return StyleHelper::colorStandingOut(face, face.lighter(108), palette.color(QPalette::Highlight), 1.6);
}

// A button's or a field's rim: the base style's 2:1 outline becomes one that
// shows on the window and on a field's ground; under the pointer it turns to
// the highlight. A focused or default control keeps the base style's
// highlighted rim, darkened under the pointer; where the base style shows a
// default button and a focused one alike, a second line inside marks focus.
void rim(QPainter *painter, const QStyleOption *option, bool highlighted, bool focusLine = false)
{
    if (!(option->state & QStyle::State_Enabled))
        return;
    const QPalette &palette = option->palette;
    // The default button's rim is the base style's dark highlight at rest,
    // and the lighter one under the pointer stood only 1.4:1 from it: its
    // face takes a tint of the highlight as well (the label is drawn after).
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
    if (button && (button->features & QStyleOptionButton::DefaultButton) && hovered(option)
        && !(option->state & QStyle::State_Sunken)) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(Qt::NoPen);
        painter->setBrush(defaultHoverFace(palette));
        painter->drawRoundedRect(QRectF(option->rect).adjusted(1, 1, -1, -1), 1.5, 1.5);
        painter->restore();
    }
    // The base style's highlighted rim is the highlight darkened, which on a
    // dark window sank to 1.9:1: it leans out until it shows at 3:1. Under
    // the pointer it leans on, a state's step further: the lighter highlight
    // stood 1.46:1 from the base style's rim and alike to the leaned one.
    const QColor baseRim = palette.color(QPalette::Highlight).darker(125);
    const QColor restRim = standingOut(baseRim, palette, 3.0);
    if (highlighted && hovered(option))
        outline(painter, option->rect,
                StyleHelper::colorStandingOut(restRim, restRim, StyleHelper::farthestFrom(palette.color(QPalette::Window)),
                                              StyleHelper::StateFillApart + 0.1),
                2);
    else if (!highlighted)
        outline(painter, option->rect, hovered(option) ? hoverRimColor(palette) : frameColor(palette), 2);
    else if (restRim != baseRim)
        outline(painter, option->rect, restRim, 2);
    if (focusLine)
        outline(painter, QRectF(option->rect).adjusted(1, 1, -1, -1), hoverColor(palette), 2);
}

// The base style gives a held, a checked and a checked held button one
// sunken face. A held face steps visibly from the resting one, as the
// studio's themes do it; a checked button carries a ring in the caption's
// colour inside its rim, two pixels wide while it is held. A tool button's
// label comes within a few pixels of its edge: its ring is its rim, and a
// checked one held steps its face from the checked face instead. Returns
// the ring's colour, invalid where there is none.
QColor heldAndChecked(QPainter *painter, const QStyleOption *option, bool ringOnRim)
{
    const bool held = option->state & QStyle::State_Sunken;
    const bool checked = option->state & QStyle::State_On;
    if (!(option->state & QStyle::State_Enabled) || !(held || checked))
        return QColor();
    const QPalette &palette = option->palette;
    // The held face sinks darker where that shows: the base style draws the
    // face lighter than the button colour, more so under the pointer on a
    // dark ground, and a lighter held face came close to that hovered one.
    // A default button steps from its tinted face under the pointer.
    const auto *command = qstyleoption_cast<const QStyleOptionButton *>(option);
    QColor button = command && (command->features & QStyleOptionButton::DefaultButton)
        ? defaultHoverFace(palette)
        : palette.color(QPalette::Button);
    // The base style's checked face, a shade under the button colour.
    if (ringOnRim && checked)
        button = button.darker(110);
    QColor face = button;
    if (held) {
        face = StyleHelper::colorStandingOut(button, button, Qt::black, StyleHelper::HeldFaceChange);
        if (StyleHelper::contrastRatio(face, button) < StyleHelper::HeldFaceChange)
            face = StyleHelper::heldFace(button);
    }
    const QRectF rect(option->rect);
    if (held) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(Qt::NoPen);
        painter->setBrush(face);
        painter->drawRoundedRect(rect.adjusted(1, 1, -1, -1), 1.5, 1.5);
        painter->restore();
    }
    // The narrow drop-down part of a menu tool button would lose its arrow
    // to the ring: the part beside it carries the mark.
    if (!checked || std::min(rect.width(), rect.height()) < 16)
        return QColor();
    const QColor ring = StyleHelper::colorStandingOutOn(palette.color(QPalette::ButtonText), face, 3.0);
    if (!ringOnRim) {
        // Held, one line two pixels wide: two rounded lines side by side let
        // the face show through at their corners.
        const double middle = held ? 3 : 2.5;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(QPen(ring, held ? 2 : 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(rect.adjusted(middle, middle, -middle, -middle), 1.5, 1.5);
        painter->restore();
    }
    return ring;
}

// A check box or radio shows any focus, as a field does: the key that
// turns it goes where the focus is, however it came there.
bool indicatorFocus(const QStyleOption *option)
{
    return (option->state & QStyle::State_HasFocus) && (option->state & QStyle::State_Enabled)
        && !(option->state & QStyle::State_Sunken);
}

// A disabled view shows its selection faded, as it fades its text: the
// palette's own disabled highlight where that is a faded one, else a third of
// the highlight over the field, with text leaning towards the text colour
// until it reads at 3:1. Only the disabled group changes, so a second pass
// over an option already faded leaves it as it is.
QPalette fadedSelection(const QPalette &palette)
{
    const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
    const QColor field = palette.color(QPalette::Disabled, QPalette::Base);
    QColor fill = palette.color(QPalette::Disabled, QPalette::Highlight);
    // A look that sets only its enabled highlight keeps a disabled one from
    // under it, as strong as its own (Office's kept the family's accent).
    if (StyleHelper::contrastRatio(fill, field) * 1.5 > StyleHelper::contrastRatio(highlight, field))
        fill = QColor(StyleHelper::blendColors(highlight.rgb(), field.rgb(), 0.35));
    QPalette faded = palette;
    faded.setColor(QPalette::Disabled, QPalette::Highlight, fill);
    faded.setColor(QPalette::Disabled, QPalette::HighlightedText,
                   StyleHelper::colorStandingOut(palette.color(QPalette::Disabled, QPalette::Text), fill,
                                                 palette.color(QPalette::Active, QPalette::Text), 3.0));
    return faded;
}

// The item's option with its selection faded when it is disabled and
// selected, kept in store; any other option as it is.
const QStyleOption *withFadedSelection(const QStyleOption *option, std::optional<QStyleOptionViewItem> *store)
{
    const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(option);
    if (!item || (item->state & QStyle::State_Enabled) || !(item->state & QStyle::State_Selected))
        return option;
    store->emplace(*item);
    (*store)->palette = fadedSelection(item->palette);
    return &**store;
}

QColor disabledVeil(const QPalette &palette)
{
    QColor veil = palette.color(QPalette::Window);
    veil.setAlpha(150);
    return veil;
}

// The edge of a disabled box or radio: the enabled rim one visible step
// towards the window. Under the veil alone the base style's frame stood
// 1.2:1 on the window, no longer a box one could tick.
QColor disabledRim(const QPalette &palette)
{
    QPalette enabled = palette;
    enabled.setCurrentColorGroup(QPalette::Active);
    const QColor rim = frameColor(enabled);
    return StyleHelper::colorStandingOut(rim, rim, palette.color(QPalette::Window), 1.5);
}

// A held box or radio: the base style's pressed face stood 1.4:1 from the
// resting one; it steps a visible way from the field's ground instead, and
// the mark is laid over it again.
QColor heldIndicatorFace(const QPalette &palette)
{
    return StyleHelper::heldFace(palette.color(QPalette::Base));
}

bool heldMark(QStyle::PrimitiveElement element, const QStyleOption *option)
{
    return (element == QStyle::PE_IndicatorCheckBox || element == QStyle::PE_IndicatorRadioButton)
           && (option->state & QStyle::State_Enabled) && (option->state & QStyle::State_Sunken)
           && (option->state & (QStyle::State_On | QStyle::State_NoChange));
}

// A disabled box's tick or radio's dot: the veil faded it with the box to
// 1.3-1.7:1 on the light window. The base style draws its shape again, its
// box and ground left out, and the shape is laid over the veil in the edge's
// colour.
bool veiledMark(QStyle::PrimitiveElement element, const QStyleOption *option)
{
    return (element == QStyle::PE_IndicatorCheckBox || element == QStyle::PE_IndicatorRadioButton)
           && !(option->state & QStyle::State_Enabled) && (option->state & (QStyle::State_On | QStyle::State_NoChange));
}

QPalette markOnlyPalette(const QPalette &palette)
{
    QPalette mark = palette;
    const QPalette::ColorGroup group = palette.currentColorGroup();
    for (int role = 0; role < QPalette::NColorRoles; ++role)
        mark.setColor(group, QPalette::ColorRole(role), Qt::transparent);
    for (const QPalette::ColorRole role : { QPalette::Text, QPalette::WindowText, QPalette::ButtonText })
        mark.setColor(group, role, Qt::black);
    return mark;
}

void primitive(QStyle::PrimitiveElement element, const QStyleOption *option, QPainter *painter)
{
    const QPalette &palette = option->palette;
    const bool enabled = option->state & QStyle::State_Enabled;
    switch (element) {
    case QStyle::PE_IndicatorCheckBox:
        if (!enabled) {
            // The base style's disabled box differs from an enabled one only
            // by a paler frame: a veil of the window fades box and mark.
            painter->fillRect(option->rect, disabledVeil(palette));
            outline(painter, option->rect, disabledRim(palette));
            break;
        }
        if (option->state & QStyle::State_Sunken)
            painter->fillRect(QRectF(option->rect).adjusted(1, 1, -1, -1), heldIndicatorFace(palette));
        ring(painter, option->rect, hovered(option) ? hoverRimColor(palette)
                                    : indicatorFocus(option) ? hoverColor(palette)
                                                             : frameColor(palette), 1);
        // Focus doubles the highlight rim, apart from the single hover rim.
        if (indicatorFocus(option))
            ring(painter, QRectF(option->rect).adjusted(1, 1, -1, -1), hoverColor(palette), 1);
        break;
    case QStyle::PE_IndicatorRadioButton: {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        const QRectF rect(option->rect);
        const double side = std::min(rect.width(), rect.height()) - 1;
        const QRectF circle = QRectF(0, 0, side, side).translated(rect.center() - QPointF(side / 2, side / 2));
        if (!enabled) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(disabledVeil(palette));
            painter->drawEllipse(circle.adjusted(-0.5, -0.5, 0.5, 0.5));
            painter->setPen(QPen(disabledRim(palette), 1));
            painter->setBrush(Qt::NoBrush);
            painter->drawEllipse(circle);
        } else {
            const bool focus = indicatorFocus(option);
            if (option->state & QStyle::State_Sunken) {
                painter->setPen(Qt::NoPen);
                painter->setBrush(heldIndicatorFace(palette));
                painter->drawEllipse(circle);
            }
            // Held, the ring doubles as focus doubles it: the face between
            // ring and dot is too thin a band to carry the press alone.
            const bool held = option->state & QStyle::State_Sunken;
            painter->setPen(QPen(hovered(option) || held ? hoverRimColor(palette)
                                 : focus                 ? hoverColor(palette)
                                                         : frameColor(palette),
                                 focus || held ? 2 : 1));
            painter->setBrush(Qt::NoBrush);
            painter->drawEllipse(focus || held ? circle.adjusted(0.5, 0.5, -0.5, -0.5) : circle);
        }
        painter->restore();
        break;
    }
    case QStyle::PE_FrameLineEdit:
        rim(painter, option, option->state & QStyle::State_HasFocus);
        break;
    case QStyle::PE_PanelButtonCommand: {
        const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
        if (button && (button->features & QStyleOptionButton::Flat))
            break;
        // A tool button's ring is its rim, in the caption's colour.
        const QColor ring = heldAndChecked(painter, option, !button);
        if (!button && ring.isValid())
            outline(painter, option->rect, ring, 2);
        else
            rim(painter, option,
                keyboardFocus(option) || (button && (button->features & QStyleOptionButton::DefaultButton)),
                button && keyboardFocus(option));
        break;
    }
    // Menus paint their panel and frame with no state at all, enabled or
    // not: the edge shows whatever the state, and the base style's frame,
    // drawn after the panel, is drawn over again.
    case QStyle::PE_PanelMenu:
    case QStyle::PE_FrameMenu:
        if (option->rect.width() < 3 || option->rect.height() < 3)
            break;
        outline(painter, option->rect, menuLineColor(palette));
        break;
    case QStyle::PE_PanelItemViewItem:
        if (hovered(option) && !(option->state & QStyle::State_Selected))
            painter->fillRect(option->rect, hoverWash(palette));
        break;
    case QStyle::PE_IndicatorProgressChunk:
        // Qt's chunk leaves three pixels free above and below, where the
        // label, which counts the chunk's whole height as done, writes in the
        // highlighted text colour: the chunk covers its rectangle.
        painter->fillRect(option->rect, palette.brush(QPalette::Highlight));
        break;
    default:
        break;
    }
}

// Over the base style's menu item: its separator and the box of a checked
// item with an icon, drawn where the base style draws them, stand out 3:1
// from the menu's ground, or from the selection under the pointer.
void menuItem(const QStyleOptionMenuItem *item, QPainter *painter)
{
    const QPalette &palette = item->palette;
    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        int skip = 0;
        if (!item->text.isEmpty())
            skip = QFontMetrics(item->font).horizontalAdvance(item->text) + 5;
        const int margin = 5;
        const bool reverse = item->direction == Qt::RightToLeft;
        const double y = item->rect.center().y() + 0.5;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(menuLineColor(palette));
        painter->drawLine(QPointF(item->rect.left() + margin + (reverse ? 0 : skip), y),
                          QPointF(item->rect.right() - margin - (reverse ? skip : 0), y));
        painter->restore();
        return;
    }
    if (item->checkType == QStyleOptionMenuItem::NotCheckable || !item->checked || item->icon.isNull()
        || item->menuItemType == QStyleOptionMenuItem::DefaultItem)
        return;
    const bool selected = (item->state & QStyle::State_Selected) && (item->state & QStyle::State_Enabled);
    const QColor color = selected ? StyleHelper::colorStandingOutOn(palette.color(QPalette::HighlightedText),
                                                                    palette.color(QPalette::Highlight), 3.0)
                                  : menuLineColor(palette);
    const QRect box = QStyle::visualRect(item->direction, item->rect,
                                         QRect(item->rect.x() + 4, item->rect.y(),
                                               std::max(item->maxIconWidth, 20), item->rect.height()));
    outline(painter, box, color, 2);
}

void control(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter)
{
    switch (element) {
    case QStyle::CE_PushButtonBevel:
        // The base style draws nothing for a flat button under the pointer,
        // which looked as at rest: a wash and the hover rim tell it.
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option)) {
            if ((button->features & QStyleOptionButton::Flat) && hovered(option)
                && !(option->state & (QStyle::State_Sunken | QStyle::State_On)) && option->rect.width() > 2
                && option->rect.height() > 2) {
                painter->fillRect(option->rect.adjusted(1, 1, -1, -1), hoverWash(option->palette));
                outline(painter, option->rect, hoverColor(option->palette));
            }
        }
        break;
    case QStyle::CE_MenuItem:
        if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option))
            menuItem(item, painter);
        break;
    case QStyle::CE_ProgressBarGroove:
        // The base style's groove, closed but at 1.8:1, shows where the bar ends.
        if (option->rect.width() > 2 && option->rect.height() > 2)
            outline(painter, option->rect, frameColor(option->palette), 2);
        break;
    case QStyle::CE_MenuBarItem:
        // Qt's styles show a menu bar item only while its menu is open.
        if ((option->state & QStyle::State_Enabled) && (option->state & QStyle::State_Selected)
            && !(option->state & QStyle::State_Sunken))
            outline(painter, option->rect, hoverColor(option->palette));
        break;
    case QStyle::CE_TabBarTabShape:
        if (hovered(option) && !(option->state & QStyle::State_Selected))
            painter->fillRect(option->rect.adjusted(2, 2, -2, -2), hoverWash(option->palette));
        // The current tab's shade is barely apart from the others' on a dark
        // panel: a highlight bar along its outer side tells it.
        if ((option->state & QStyle::State_Selected) && (option->state & QStyle::State_Enabled)) {
            const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option);
            QRect bar = option->rect.adjusted(1, 0, -1, 0);
            const int thickness = 2;
            switch (tab ? tab->shape : QTabBar::RoundedNorth) {
            case QTabBar::RoundedSouth:
            case QTabBar::TriangularSouth: bar.setTop(bar.bottom() - thickness + 1); break;
            case QTabBar::RoundedWest:
            case QTabBar::TriangularWest:
                bar = option->rect.adjusted(0, 1, 0, -1);
                bar.setWidth(thickness);
                break;
            case QTabBar::RoundedEast:
            case QTabBar::TriangularEast:
                bar = option->rect.adjusted(0, 1, 0, -1);
                bar.setLeft(bar.right() - thickness + 1);
                break;
            default: bar.setHeight(thickness); break;
            }
            painter->fillRect(bar, hoverColor(option->palette));
        }
        // The base style rings the focused tab's label in a tint of the
        // highlight at 1.9:1: a ring in the highlight at 3:1 inside the tab
        // tells where the keyboard is.
        if (keyboardFocus(option) && (option->state & QStyle::State_Enabled))
            outline(painter, QRectF(option->rect).adjusted(3, 4, -3, -3), hoverColor(option->palette), 2);
        break;
    default:
        break;
    }
}

// The base style's bar with the fill every look gives its done part, on the
// base colour its groove shows: a disabled bar kept its full highlight. The
// base style draws the fill lighter than given, by a fifth in its middle: a
// disabled one asks more of its groove to still show 1.5:1 there.
QStyleOptionProgressBar progressWithFill(const QStyleOptionProgressBar &bar,
                                         QPalette::ColorRole groove = QPalette::Base)
{
    QStyleOptionProgressBar option = bar;
    QPalette &palette = option.palette;
    QColor fill = CommonStylePrivate::progressFill(palette, bar.state & QStyle::State_Enabled, palette.color(groove), 2.0);
    // The label over the done part reads there as body text, where the base
    // style draws the fill lightest (4.3:1 in the family look before).
    if (bar.state & QStyle::State_Enabled) {
        // Never at the cost of the fill's own 3:1 on the groove.
        const QColor text = palette.color(QPalette::HighlightedText);
        const bool lightText = kvr_isColorLight(text);
        for (int step = 0; step < 20 && StyleHelper::contrastRatio(text, fill.lighter(120)) < StyleHelper::TextReadable;
             ++step) {
            const QColor next = lightText ? fill.darker(105) : fill.lighter(105);
            if (StyleHelper::contrastRatio(next, palette.color(groove)) < 3.0
                && StyleHelper::contrastRatio(fill, palette.color(groove)) >= 3.0)
                break;
            fill = next;
        }
    }
    palette.setColor(palette.currentColorGroup(), QPalette::Highlight, fill);
    return option;
}

// The label of a disabled bar keeps the grey it is given, leaned towards the
// enabled text until it reads on the grey fill and on the groove.
QStyleOptionProgressBar readableProgressLabel(const QStyleOptionProgressBar &bar)
{
    QStyleOptionProgressBar option = bar;
    QPalette &palette = option.palette;
    const QPalette::ColorGroup group = QPalette::Disabled;
    palette.setColor(group, QPalette::HighlightedText,
                     StyleHelper::colorStandingOut(palette.color(group, QPalette::HighlightedText),
                                                   palette.color(group, QPalette::Highlight),
                                                   palette.color(QPalette::Active, QPalette::Text), 4.5));
    palette.setColor(group, QPalette::Text,
                     StyleHelper::colorStandingOut(palette.color(group, QPalette::Text),
                                                   palette.color(group, QPalette::Base),
                                                   palette.color(QPalette::Active, QPalette::Text), 4.5));
    return option;
}

// A scroll bar's resting thumb, 3:1 from its groove and the grounds.
QColor thumbColor(const QPalette &palette)
{
    return standingOut(StyleHelper::colorStandingOut(palette.color(QPalette::Mid), palette.color(QPalette::Button),
                                                     palette.color(QPalette::ButtonText), 3.0),
                       palette, 3.0);
}

void complex(const QStyle *style, QStyle::ComplexControl control, const QStyleOptionComplex *option,
             QPainter *painter, const QWidget *widget)
{
    const QPalette &palette = option->palette;
    switch (control) {
    case QStyle::CC_Slider:
        // The base style draws a disabled slider as an enabled one, its
        // value in the full highlight: a veil of the window greys it. Under
        // the veil the groove stood 1.3:1 on the window and the handle's rim
        // blurred into it: both take one rim that shows at 3:1, the handle's
        // pale face parting it from the groove.
        if (!(option->state & QStyle::State_Enabled)) {
            painter->fillRect(option->rect, disabledVeil(palette));
            const QColor rim = StyleHelper::colorStandingOutOn(disabledRim(palette), palette.color(QPalette::Window), 3.0);
            if (option->subControls & QStyle::SC_SliderGroove)
                outline(painter, style->subControlRect(control, option, QStyle::SC_SliderGroove, widget), rim, 1.5);
            if (option->subControls & QStyle::SC_SliderHandle) {
                const QRect handle = style->subControlRect(control, option, QStyle::SC_SliderHandle, widget);
                painter->save();
                painter->setRenderHint(QPainter::Antialiasing, true);
                painter->setPen(QPen(rim, 1));
                painter->setBrush(palette.color(QPalette::Window));
                painter->drawRoundedRect(QRectF(handle).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
                painter->restore();
            }
            break;
        }
        if ((option->activeSubControls & QStyle::SC_SliderHandle)
            && (option->state & (QStyle::State_MouseOver | QStyle::State_Sunken))) {
            const QRect handle = style->subControlRect(control, option, QStyle::SC_SliderHandle, widget);
            QColor color = hoverColor(palette);
            const bool held = option->state & QStyle::State_Sunken;
            if (held)
                color = StyleHelper::colorStandingOut(color, palette.color(QPalette::Window),
                                                      palette.color(QPalette::WindowText), 6.0);
            outline(painter, handle, color, 2);
            // Held, the rim doubles: a darker rim alone stood 1.4:1 from the hovered one.
            if (held)
                outline(painter, QRectF(handle).adjusted(1, 1, -1, -1), color, 1.5);
        }
        break;
    case QStyle::CC_ScrollBar:
        if (option->subControls & QStyle::SC_ScrollBarSlider) {
            const QRect slider = style->subControlRect(control, option, QStyle::SC_ScrollBarSlider, widget);
            if (slider.width() < 3 || slider.height() < 3)
                break;
            const bool on = option->activeSubControls & QStyle::SC_ScrollBarSlider;
            QColor fill = thumbColor(palette);
            // The base style gives a disabled thumb its groove's grey
            // (1.1:1): it still tells where the view lies, about halfway
            // between the groove (a shade off the button colour) and the
            // enabled thumb, a fill's step from either.
            if (!(option->state & QStyle::State_Enabled)) {
                QPalette enabled = palette;
                enabled.setCurrentColorGroup(QPalette::Active);
                const QColor button = enabled.color(QPalette::Button);
                painter->fillRect(slider.adjusted(1, 1, -1, -1),
                                  StyleHelper::colorStandingOut(button, button, thumbColor(enabled), 1.75));
                break;
            }
            // Under the pointer the thumb steps darker, held it turns to the
            // highlight a step darker still: the highlight at the resting
            // thumb's depth stood 1.4:1 from it.
            const QColor hot = StyleHelper::colorStandingOut(fill, fill, StyleHelper::farthestFrom(palette.color(QPalette::Button)),
                                                             StyleHelper::StateFillApart + 0.1);
            if (on && (option->state & QStyle::State_Sunken))
                fill = StyleHelper::colorStandingOut(hoverColor(palette), hot,
                                                     StyleHelper::farthestFrom(palette.color(QPalette::Button)),
                                                     StyleHelper::StateFillApart + 0.1);
            else if (on && (option->state & QStyle::State_MouseOver))
                fill = hot;
            painter->fillRect(slider.adjusted(1, 1, -1, -1), fill);
        }
        break;
    case QStyle::CC_SpinBox:
    case QStyle::CC_ComboBox: {
        bool framed = true;
        if (const auto *spin = qstyleoption_cast<const QStyleOptionSpinBox *>(option))
            framed = spin->frame;
        else if (const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option))
            framed = combo->frame;
        if (framed)
            rim(painter, option, option->state & QStyle::State_HasFocus);
        break;
    }
    case QStyle::CC_Dial:
        // The base style's focus glow stood 1.4:1 on the window: a ring in
        // the highlight at 3:1 tells where the keyboard is.
        if (keyboardFocus(option) && (option->state & QStyle::State_Enabled)) {
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing, true);
            painter->setPen(QPen(hoverColor(palette), 2));
            painter->setBrush(Qt::NoBrush);
            const QRectF rect(option->rect);
            const double side = std::min(rect.width(), rect.height()) - 2;
            painter->drawEllipse(QRectF(0, 0, side, side).translated(rect.center() - QPointF(side / 2, side / 2)));
            painter->restore();
        }
        // The base style rings a focused dial in the highlight: a hovered one
        // gets a wash of it over its knob instead, so that the two read apart
        // and together.
        if (hovered(option)) {
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing, true);
            painter->setPen(Qt::NoPen);
            // Stronger than an item's: the knob's own shading must not swallow it.
            QColor wash = hoverWash(palette);
            wash.setAlpha(96);
            painter->setBrush(wash);
            const QRectF rect(option->rect);
            // The knob: the base style's face, a sixth of the radius in from the edge.
            const double radius = std::min(rect.width(), rect.height()) / 2;
            const double side = 2 * radius - radius / 3 - 2;
            painter->drawEllipse(QRectF(0, 0, side, side).translated(rect.center() - QPointF(side / 2, side / 2)));
            painter->restore();
        }
        // The dot telling the value stood 2.9:1 on the knob (2.1:1 under the
        // wash): it is drawn again, solid, to show on either.
        if (const auto *dial = qstyleoption_cast<const QStyleOptionSlider *>(option);
            dial && (option->state & QStyle::State_Enabled) && dial->rect.width() > 8 && dial->rect.height() > 8) {
            double radius = 0;
            const QPointF dot = dialDot(dial, &radius);
            // The knob's face as the base style lights it: never darker than a light grey.
            QColor face = palette.color(QPalette::Button);
            face.setHsv(face.hue(), std::min(140, face.saturation()), std::max(180, face.value()));
            const QColor ink = StyleHelper::colorStandingOut(palette.color(QPalette::Dark), face, Qt::black, 4.5);
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing, true);
            painter->setPen(Qt::NoPen);
            painter->setBrush(ink);
            painter->drawEllipse(dot, radius, radius);
            painter->restore();
        }
        break;
    default:
        break;
    }
}

// A disabled item's icon on a dark menu, faded into the menu as its text is:
// the base style greys a disabled icon against the application's palette,
// and a light icon stayed as bright as an enabled one.
QIcon fadedIcon(const QIcon &icon, int extent, qreal ratio)
{
    const QPixmap source = icon.pixmap(QSize(extent, extent), ratio, QIcon::Normal);
    QPixmap faded(source.size());
    faded.setDevicePixelRatio(source.devicePixelRatio());
    faded.fill(Qt::transparent);
    QPainter painter(&faded);
    painter.setOpacity(0.4);
    painter.drawPixmap(0, 0, source);
    painter.end();
    return QIcon(faded);
}

} // namespace marks

Painter customPrimitivePainter(int element)
{
    switch (element) {
    case CommonStyle::PE_RibbonBarArea: return &CommonStylePrivate::drawRibbonBarArea;
    case CommonStyle::PE_RibbonBarFrame: return &CommonStylePrivate::drawRibbonBarFrame;
    case CommonStyle::PE_RibbonFrameGroup: return &CommonStylePrivate::drawRibbonFrameGroup;
    case CommonStyle::PE_RibbonFrameGallery: return &CommonStylePrivate::drawRibbonFrameGallery;
    case CommonStyle::PE_RibbonSysFrameMenu: return &CommonStylePrivate::drawRibbonSysFrameMenu;
    case CommonStyle::PE_RibbonSysFramePagePopupList: return &CommonStylePrivate::drawRibbonSysFramePagePopupList;
    case CommonStyle::PE_RibbonSysFramePagePopup: return &CommonStylePrivate::drawRibbonSysFramePagePopup;
    case CommonStyle::PE_RibbonPanelButton: return &CommonStylePrivate::drawRibbonPanelButton;
    case CommonStyle::PE_RibbonOptionButton: return &CommonStylePrivate::drawRibbonOptionButton;
    case CommonStyle::PE_RibbonBackstageFrame: return &CommonStylePrivate::drawRibbonBackstageFrame;
    case CommonStyle::PE_RibbonBackstagePanelButton: return &CommonStylePrivate::drawRibbonBackstagePanelButton;
    case CommonStyle::PE_RibbonBackstageCloseButton: return &CommonStylePrivate::drawRibbonBackstageCloseButton;
    case CommonStyle::PE_RibbonGroupScrollButton: return &CommonStylePrivate::drawRibbonGroupScrollButton;
    case CommonStyle::PE_RibbonPopupBarButton: return &CommonStylePrivate::drawRibbonPopupBarButton;
    case CommonStyle::PE_RibbonSliderButton: return &CommonStylePrivate::drawRibbonSliderButton;
    case CommonStyle::PE_KeyTip: return &CommonStylePrivate::drawKeyTip;
    case CommonStyle::PE_DockAutoHideFrameWindow: return &CommonStylePrivate::drawDockAutoHideFrameWindow;
    case CommonStyle::PE_DockWidgetPhantom: return &CommonStylePrivate::drawDockWidgetPhantom;
    case CommonStyle::PE_Workspace: return &CommonStylePrivate::drawWorkspace;
    case CommonStyle::PE_ToolBarCustomizeButton: return &CommonStylePrivate::drawToolBarCustomizeButton;
    default: return nullptr;
    }
}

Painter qtPrimitivePainter(QStyle::PrimitiveElement element)
{
    switch (element) {
    case QStyle::PE_Frame: return &CommonStylePrivate::drawFrame;
    case QStyle::PE_FrameDockWidget: return &CommonStylePrivate::drawFrameDockWidget;
    case QStyle::PE_FrameFocusRect: return &CommonStylePrivate::drawFrameFocusRect;
    case QStyle::PE_FrameGroupBox: return &CommonStylePrivate::drawFrameGroupBox;
    case QStyle::PE_FrameLineEdit: return &CommonStylePrivate::drawFrameLineEdit;
    case QStyle::PE_FrameMenu: return &CommonStylePrivate::drawFrameMenu;
    case QStyle::PE_FrameStatusBarItem: return &CommonStylePrivate::drawFrameStatusBarItem;
    case QStyle::PE_FrameTabWidget: return &CommonStylePrivate::drawFrameTabWidget;
    case QStyle::PE_FrameWindow: return &CommonStylePrivate::drawFrameWindow;
    case QStyle::PE_FrameTabBarBase: return &CommonStylePrivate::drawFrameTabBarBase;
    case QStyle::PE_PanelButtonCommand: return &CommonStylePrivate::drawPanelButtonCommand;
    case QStyle::PE_PanelButtonBevel: return &CommonStylePrivate::drawPanelButtonBevel;
    case QStyle::PE_PanelButtonTool: return &CommonStylePrivate::drawPanelButtonTool;
    case QStyle::PE_PanelMenuBar: return &CommonStylePrivate::drawPanelMenuBar;
    case QStyle::PE_PanelLineEdit: return &CommonStylePrivate::drawPanelLineEdit;
    case QStyle::PE_IndicatorBranch: return &CommonStylePrivate::drawIndicatorBranch;
    case QStyle::PE_IndicatorButtonDropDown: return &CommonStylePrivate::drawIndicatorButtonDropDown;
    case QStyle::PE_IndicatorItemViewItemCheck: return &CommonStylePrivate::drawIndicatorItemCheck;
    case QStyle::PE_IndicatorCheckBox: return &CommonStylePrivate::drawIndicatorCheckBox;
    case QStyle::PE_IndicatorHeaderArrow: return &CommonStylePrivate::drawIndicatorHeaderArrow;
    case QStyle::PE_IndicatorMenuCheckMark: return &CommonStylePrivate::drawIndicatorMenuCheckMark;
    case QStyle::PE_IndicatorRadioButton: return &CommonStylePrivate::drawIndicatorRadioButton;
    case QStyle::PE_IndicatorToolBarHandle: return &CommonStylePrivate::drawIndicatorToolBarHandle;
    case QStyle::PE_IndicatorToolBarSeparator: return &CommonStylePrivate::drawIndicatorToolBarSeparator;
    case QStyle::PE_PanelTipLabel: return &CommonStylePrivate::drawPanelTipLabel;
    case QStyle::PE_PanelItemViewItem: return &CommonStylePrivate::drawPanelItemViewItem;
    case QStyle::PE_PanelItemViewRow: return &CommonStylePrivate::drawPanelItemViewRow;
    case QStyle::PE_PanelStatusBar: return &CommonStylePrivate::drawPanelStatusBar;
    case QStyle::PE_IndicatorTabClose: return &CommonStylePrivate::drawIndicatorTabClose;
    case QStyle::PE_PanelMenu: return &CommonStylePrivate::drawPanelMenu;
    default: return nullptr;
    }
}

Painter customControlPainter(int element)
{
    switch (unsigned(element)) {
    case CommonStyle::CE_RibbonTabShapeLabel: return &CommonStylePrivate::drawRibbonTabShapeLabel;
    case CommonStyle::CE_RibbonTab: return &CommonStylePrivate::drawRibbonTab;
    case CommonStyle::CE_RibbonTabBar: return &CommonStylePrivate::drawRibbonTabBar;
    case CommonStyle::CE_RibbonGroupLabel: return &CommonStylePrivate::drawRibbonGroupLabel;
    case CommonStyle::CE_RibbonSysMenuItem: return &CommonStylePrivate::drawRibbonSysMenuItem;
    case CommonStyle::CE_RibbonBackstageMenuItem: return &CommonStylePrivate::drawRibbonBackstageMenuItem;
    case CommonStyle::CE_RibbonBackstageButtonLabel: return &CommonStylePrivate::drawRibbonBackstageButtonLabel;
    case CommonStyle::CE_RibbonSysRecentFileItem: return &CommonStylePrivate::drawRibbonSysRecentFileItem;
    case CommonStyle::CE_RibbonGalleryItem: return &CommonStylePrivate::drawRibbonGalleryItem;
    case CommonStyle::CE_RibbonReducedGroup: return &CommonStylePrivate::drawRibbonReducedGroup;
    case CommonStyle::CE_OfficePopupSizeGrip: return &CommonStylePrivate::drawOfficePopupSizeGrip;
    case CommonStyle::CE_RibbonTitleBarButton: return &CommonStylePrivate::drawRibbonTitleBarButton;
    case CommonStyle::CE_NavigationBackButton: return &CommonStylePrivate::drawNavigationBackButton;
    case CommonStyle::CE_ToggleSwitch: return &CommonStylePrivate::drawToggleSwitch;
    default: return nullptr;
    }
}

Painter qtControlPainter(QStyle::ControlElement element)
{
    switch (element) {
    case QStyle::CE_PushButton: return &CommonStylePrivate::drawPushButton;
    case QStyle::CE_CheckBox: return &CommonStylePrivate::drawCheckBox;
    case QStyle::CE_RadioButton: return &CommonStylePrivate::drawRadionButton;
    case QStyle::CE_TabBarTab: return &CommonStylePrivate::drawTabBarTab;
    case QStyle::CE_TabBarTabShape: return &CommonStylePrivate::drawTabBarTabShape;
    case QStyle::CE_TabBarTabLabel: return &CommonStylePrivate::drawTabBarTabLabel;
    case QStyle::CE_ProgressBar: return &CommonStylePrivate::drawProgressBar;
    case QStyle::CE_ProgressBarGroove: return &CommonStylePrivate::drawProgressBarGroove;
    case QStyle::CE_ProgressBarContents: return &CommonStylePrivate::drawProgressBarContents;
    case QStyle::CE_MenuScroller: return &CommonStylePrivate::drawMenuScroller;
    case QStyle::CE_ProgressBarLabel: return &CommonStylePrivate::drawProgressBarLabel;
    case QStyle::CE_MenuItem: return &CommonStylePrivate::drawMenuItem;
    case QStyle::CE_MenuBarItem: return &CommonStylePrivate::drawMenuBarItem;
    case QStyle::CE_MenuBarEmptyArea: return &CommonStylePrivate::drawMenuBarEmptyArea;
    case QStyle::CE_ToolButtonLabel: return &CommonStylePrivate::drawToolButtonLabel;
    case QStyle::CE_Header: return &CommonStylePrivate::drawHeader;
    case QStyle::CE_HeaderSection: return &CommonStylePrivate::drawHeaderSection;
    case QStyle::CE_HeaderLabel: return &CommonStylePrivate::drawHeaderLabel;
    case QStyle::CE_ToolBoxTab: return &CommonStylePrivate::drawToolBoxTab;
    case QStyle::CE_SizeGrip: return &CommonStylePrivate::drawSizeGrip;
    case QStyle::CE_Splitter: return &CommonStylePrivate::drawSplitter;
    case QStyle::CE_DockWidgetTitle: return &CommonStylePrivate::drawDockWidgetTitle;
    case QStyle::CE_ScrollBarSlider: return &CommonStylePrivate::drawScrollBarSlider;
    case QStyle::CE_ComboBoxLabel: return &CommonStylePrivate::drawComboBoxLabel;
    case QStyle::CE_ToolBar: return &CommonStylePrivate::drawToolBar;
    case QStyle::CE_ToolBoxTabShape: return &CommonStylePrivate::drawToolBoxTabShape;
    case QStyle::CE_ToolBoxTabLabel: return &CommonStylePrivate::drawToolBoxTabLabel;
    case QStyle::CE_ItemViewItem: return &CommonStylePrivate::drawItemViewItem;
    case QStyle::CE_ShapedFrame: return &CommonStylePrivate::drawShapedFrame;
    default: return nullptr;
    }
}

ComplexPainter customComplexPainter(int control)
{
    switch (unsigned(control)) {
    case CommonStyle::CC_RibbonSystemButton: return &CommonStylePrivate::drawRibbonSystemButton;
    case CommonStyle::CC_RibbonTitleBarWidget: return &CommonStylePrivate::drawRibbonTitleBarWidget;
    case CommonStyle::CC_RibbonGalleryButton: return &CommonStylePrivate::drawRibbonGalleryButton;
    case CommonStyle::CC_RibbonBackstageButton: return &CommonStylePrivate::drawRibbonBackstageButton;
    case CommonStyle::CC_RibbonButton: return &CommonStylePrivate::drawRibbonButton;
    case CommonStyle::CC_GuideDiamond: return &CommonStylePrivate::drawGuideDiamond;
    default: return nullptr;
    }
}

ComplexPainter qtComplexPainter(QStyle::ComplexControl control)
{
    switch (control) {
    case QStyle::CC_SpinBox: return &CommonStylePrivate::drawSpinBox;
    case QStyle::CC_ComboBox: return &CommonStylePrivate::drawComboBox;
    case QStyle::CC_Slider: return &CommonStylePrivate::drawSlider;
    case QStyle::CC_Dial: return &CommonStylePrivate::drawDial;
    case QStyle::CC_ToolButton: return &CommonStylePrivate::drawToolButton;
    case QStyle::CC_TitleBar: return &CommonStylePrivate::drawTitleBar;
    case QStyle::CC_GroupBox: return &CommonStylePrivate::drawGroupBox;
    case QStyle::CC_MdiControls: return &CommonStylePrivate::drawMdiControls;
    default: return nullptr;
    }
}

// Elements that cross-fade between states before their painter runs.
bool transitionFirst(const CommonStylePrivate *d, CommonStylePrivate::TypePaint type, int element)
{
    if (type == CommonStylePrivate::Primitive) {
        if (element == CommonStyle::PE_RibbonFrameGroup || element == CommonStyle::PE_RibbonPanelButton)
            return true;
        if (element == QStyle::PE_IndicatorCheckBox || element == QStyle::PE_IndicatorRadioButton)
            return d->isKavrinStyle();
        return false;
    }
    return type == CommonStylePrivate::Control && unsigned(element) == CommonStyle::CE_RibbonTab;
}

bool paintPrimitive(const CommonStylePrivate *d, QStyle::PrimitiveElement element, const QStyleOption *option,
                    QPainter *painter, const QWidget *widget)
{
    if (transitionFirst(d, CommonStylePrivate::Primitive, element)
        && d->paintAnimation(CommonStylePrivate::Primitive, element, option, painter, widget))
        return true;

    PainterState state(painter);
    switch (element) {
    case QStyle::PE_IndicatorArrowDown:
    case QStyle::PE_IndicatorArrowLeft:
    case QStyle::PE_IndicatorArrowRight:
    case QStyle::PE_IndicatorArrowUp:
        return d->drawIndicatorArrow(element, option, painter, widget);
    default:
        break;
    }
    Painter painterOf = customPrimitivePainter(element);
    if (!painterOf)
        painterOf = qtPrimitivePainter(element);
    return painterOf && (d->*painterOf)(option, painter, widget);
}

bool paintControl(const CommonStylePrivate *d, QStyle::ControlElement element, const QStyleOption *option,
                  QPainter *painter, const QWidget *widget)
{
    if (transitionFirst(d, CommonStylePrivate::Control, element)
        && d->paintAnimation(CommonStylePrivate::Control, element, option, painter, widget))
        return true;

    PainterState state(painter);
    switch (element) {
    case QStyle::CE_ScrollBarAddLine:
    case QStyle::CE_ScrollBarSubLine:
        return d->drawScrollBarAddSubLine(element, option, painter, widget);
    case QStyle::CE_ScrollBarAddPage:
    case QStyle::CE_ScrollBarSubPage:
        return d->drawScrollBarAddSubPage(element, option, painter, widget);
    default:
        break;
    }
    Painter painterOf = customControlPainter(element);
    if (!painterOf)
        painterOf = qtControlPainter(element);
    return painterOf && (d->*painterOf)(option, painter, widget);
}

bool paintComplexControl(const CommonStyle *style, const CommonStylePrivate *d, QStyle::ComplexControl control,
                         const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget)
{
    PainterState state(painter);
    if (control == QStyle::CC_ScrollBar) {
        if (style->proxy()->styleHint(QStyle::SH_ScrollBar_Transient, option, widget) != 0
            && d->drawScrollBarTransient(option, painter, widget))
            return true;
        return d->drawScrollBar(option, painter, widget);
    }
    ComplexPainter painterOf = customComplexPainter(control);
    if (!painterOf)
        painterOf = qtComplexPainter(control);
    return painterOf && (d->*painterOf)(option, painter, widget);
}

// A see-through tint of the selection inside a rim of it, as the looks over a
// base style sweep: the rows a band takes stay readable under it. A band that
// is a window of its own has nothing to show through and takes the tint as it
// would lie on the window's ground.
bool drawRubberBand(const QStyleOption *option, QPainter *painter)
{
    const auto *band = qstyleoption_cast<const QStyleOptionRubberBand *>(option);
    if (!band || !painter)
        return false;
    const QColor highlight = band->palette.color(QPalette::Active, QPalette::Highlight);
    QColor tint = highlight;
    tint.setAlphaF(0.3);
    if (band->opaque)
        tint = kvr_mixColors(band->palette.color(QPalette::Active, QPalette::Base), highlight, 0.3);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(highlight, 1));
    painter->setBrush(tint);
    const QRect rect = band->rect.adjusted(0, 0, -1, -1);
    if (band->shape == QRubberBand::Line)
        painter->fillRect(band->rect, highlight);
    else
        painter->drawRect(rect);
    painter->restore();
    return true;
}

} // namespace

void CommonStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                const QWidget *widget) const
{
    // Ignored widgets go to the base style even when this style paints
    // everything itself.
    if (!d->widgetStyleSupport(widget)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    if (paintPrimitive(d, element, option, painter, widget))
        return;
    // A chunk a caller lays in its own groove takes the fill a bar's done
    // part takes, on the groove this style draws; a disabled one keeps the
    // caller's grey, moved off that fill where it came too near it.
    std::optional<QStyleOptionProgressBar> chunk;
    if (element == PE_IndicatorProgressChunk && option) {
        if (const auto *bar = qstyleoption_cast<const QStyleOptionProgressBar *>(option)) {
            const QPalette::ColorRole groove = d->isKavrinStyle() ? QPalette::Window : QPalette::Base;
            QStyleOptionProgressBar enabled = *bar;
            enabled.state |= State_Enabled;
            chunk = marks::progressWithFill(enabled, groove);
            if (!(option->state & State_Enabled)) {
                const QColor shown = chunk->palette.color(QPalette::Highlight);
                chunk = *bar;
                QPalette &palette = chunk->palette;
                palette.setColor(palette.currentColorGroup(), QPalette::Highlight,
                                 StyleHelper::colorStandingOutOn(palette.color(QPalette::Highlight), shown, 1.5));
            }
            option = &*chunk;
        }
    }
    std::optional<QStyleOptionViewItem> fadedItem;
    if (element == PE_PanelItemViewItem || element == PE_PanelItemViewRow)
        option = marks::withFadedSelection(option, &fadedItem);
    if (d->isKavrinStyle()) {
        QCommonStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // A box checked for part of a selection is drawn empty, in its state,
    // and its mark laid over it: the base style's mark body stood 2.6-2.8:1
    // on the box.
    std::optional<QStyleOptionButton> emptyBox;
    if (element == PE_IndicatorCheckBox && option && (option->state & State_NoChange)
        && (option->state & State_Enabled)) {
        emptyBox.emplace();
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option))
            *emptyBox = *button;
        else
            emptyBox->QStyleOption::operator=(*option);
        emptyBox->state &= ~State_NoChange;
        option = &*emptyBox;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (!option || !painter)
        return;
    marks::primitive(element, option, painter);
    if (emptyBox) {
        const QPalette &palette = option->palette;
        const QRectF mark = QRectF(option->rect).adjusted(3, 3, -4, -4);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        // Held, the mark is solid, as a held tick is laid over its face again:
        // its shades moved with the face and hardly told the press.
        if (option->state & State_Sunken)
            painter->fillRect(mark.adjusted(0, 0, 1, 1),
                              StyleHelper::colorStandingOutOn(palette.color(QPalette::Text),
                                                              marks::heldIndicatorFace(palette),
                                                              StyleHelper::StateMarkApart));
        else
            StyleHelper::drawPartialMark(*painter, mark, palette.color(QPalette::Text), palette.color(QPalette::Base));
        painter->restore();
    }
    const bool veiled = marks::veiledMark(element, option);
    if ((veiled || marks::heldMark(element, option)) && !option->rect.isEmpty()) {
        QStyleOptionButton mark;
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option))
            mark = *button;
        else
            mark.QStyleOption::operator=(*option);
        mark.palette = marks::markOnlyPalette(option->palette);
        // At the painter's own scale, a picture's pixel ratio or a zoom: the
        // shape drawn at one and stretched came out stepped beside smooth marks.
        const QTransform toDevice = painter->deviceTransform();
        const qreal ratio = std::max(1.0, std::max(std::hypot(toDevice.m11(), toDevice.m12()),
                                                   std::hypot(toDevice.m21(), toDevice.m22())));
        QImage shape(option->rect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        shape.setDevicePixelRatio(ratio);
        shape.fill(Qt::transparent);
        QPainter shapePainter(&shape);
        shapePainter.translate(-option->rect.topLeft());
        QProxyStyle::drawPrimitive(element, &mark, &shapePainter, widget);
        shapePainter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        shapePainter.fillRect(option->rect,
                              veiled ? marks::disabledRim(option->palette)
                                     : StyleHelper::colorStandingOutOn(option->palette.color(QPalette::Text),
                                                                       marks::heldIndicatorFace(option->palette),
                                                                       StyleHelper::StateMarkApart));
        shapePainter.end();
        painter->drawImage(option->rect.topLeft(), shape);
    }
}

void CommonStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                              const QWidget *widget) const
{
    if (!d->widgetStyleSupport(widget)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    if (paintControl(d, element, option, painter, widget))
        return;
    std::optional<QStyleOptionViewItem> fadedItem;
    if (element == CE_ItemViewItem)
        option = marks::withFadedSelection(option, &fadedItem);
    if (d->isKavrinStyle()) {
        if (element == CE_RubberBand && drawRubberBand(option, painter))
            return;
        QCommonStyle::drawControl(element, option, painter, widget);
        return;
    }
    if (element == CE_ProgressBarContents || element == CE_ProgressBarLabel) {
        if (const auto *bar = qstyleoption_cast<const QStyleOptionProgressBar *>(option)) {
            // A disabled label reads on the fill given, which a caller may
            // have painted itself, and on the fill this style gives.
            const bool disabledLabel = element == CE_ProgressBarLabel && !(option->state & State_Enabled);
            QStyleOptionProgressBar filled =
                marks::progressWithFill(disabledLabel ? marks::readableProgressLabel(*bar) : *bar);
            if (disabledLabel)
                filled = marks::readableProgressLabel(filled);
            QProxyStyle::drawControl(element, &filled, painter, widget);
            return;
        }
    }
    if (element == CE_ToolButtonLabel) {
        // The base style sets an icon beside its text two pixels in from the
        // label's edge, a pixel from the ring a flat button's focus or check
        // draws at its edge: the label moves a pixel into the room the text
        // keeps at its end.
        const auto *tool = qstyleoption_cast<const QStyleOptionToolButton *>(option);
        if (tool && tool->toolButtonStyle == Qt::ToolButtonTextBesideIcon && !tool->icon.isNull()
            && (tool->state & State_AutoRaise) && widget && !widget->inherits("Kavrin::RibbonButton")) {
            QStyleOptionToolButton inset = *tool;
            inset.rect = visualRect(tool->direction, tool->rect, tool->rect.adjusted(1, 0, 0, 0));
            QProxyStyle::drawControl(element, &inset, painter, widget);
            return;
        }
    }
    if (element == CE_MenuItem && option && painter && !(option->state & State_Enabled)) {
        const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        if (item && !item->icon.isNull() && !kvr_isColorLight(item->palette.color(QPalette::Window))) {
            QStyleOptionMenuItem faded = *item;
            faded.icon = marks::fadedIcon(item->icon, proxy()->pixelMetric(PM_SmallIconSize, option, widget),
                                          painter->device() ? painter->device()->devicePixelRatio() : 1.0);
            QProxyStyle::drawControl(element, &faded, painter, widget);
            marks::control(element, &faded, painter);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
    if (option && painter)
        marks::control(element, option, painter);
}

void CommonStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                     const QWidget *widget) const
{
    if (!d->widgetStyleSupport(widget)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    if (paintComplexControl(this, d, control, option, painter, widget))
        return;
    // Qt's styles warn about every complex control they do not know, where the
    // family's styles quietly ignore a code they do not paint: a family code
    // whose painter declined goes on only to a family base style.
    if (uint(control) >= uint(CC_CustomBase)
        && (d->isKavrinStyle() || !qobject_cast<const CommonStyle *>(baseStyle())))
        return;
    if (d->isKavrinStyle()) {
        QCommonStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (option && painter)
        marks::complex(proxy(), control, option, painter, widget);
}

} // namespace Kavrin
