#include "kavrin/styles/AdobePhotoshopStyle_p.h"

#include "kavrin/base/ColorHelpers.h"
#include "kavrin/base/GridHeaderStyleOption.h"

#include "kavrin/styles/StyleDrawHelpers.h"
#include "kavrin/styles/StyleHelper.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QLinearGradient>
#include <QList>
#include <QMdiArea>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QPushButton>
#include <QSlider>
#include <QStyleOption>
#include <QThread>
#include <QToolButton>
#include <qdrawutil.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace Kavrin {

namespace {

// a x p% + b x (100 - p)%, per channel in integers, with a's alpha.
QColor mix(const QColor &a, const QColor &b, int p)
{
    QColor result(a.red() * p / 100 + b.red() * (100 - p) / 100, a.green() * p / 100 + b.green() * (100 - p) / 100,
                  a.blue() * p / 100 + b.blue() * (100 - p) / 100);
    result.setAlpha(a.alpha());
    return result;
}

QColor withAlpha(QColor color, int alpha)
{
    color.setAlpha(alpha);
    return color;
}

bool keyboardFocus(const QStyleOption *option)
{
    return (option->state & QStyle::State_HasFocus) && (option->state & QStyle::State_KeyboardFocusChange);
}

// With inside set the outline is kept within rect; painters that shift by
// half a pixel themselves pass the rectangle the pen is centred on.
void roundedOutline(QPainter *painter, const QRectF &rect, const QColor &fill, const QColor &border, double radius,
                    bool inside = true)
{
    const QPen pen(border, 1);
    painter->setPen(pen);
    painter->setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
    painter->drawRoundedRect(inside ? kvr_adjustRectF(pen, rect) : rect, radius, radius);
}

// The check mark of the check boxes, relative to the rectangle's top-left.
QPainterPath checkPath(const QRectF &rect, double l)
{
    const double h = rect.height();
    QPainterPath path;
    path.moveTo(rect.left() + 0.11 * h + l, rect.top() + 0.47 * h);
    path.lineTo(rect.left() + 0.5 * h, rect.top() + h - l);
    path.lineTo(rect.left() + h - l, rect.top() + l);
    return path;
}

// The rim of a field or a button. Every theme's Mid is a faint line on its
// window (1.2 to 2:1), so that a field read as a label: the rim leans towards
// the text until it stands out 3:1 from the window and from the box's face.
// Under the pointer it leans further: a face a shade darker hardly changes on
// the dark themes, the rim shows the hover on every one. A disabled rim is
// the resting one halfway into the window, a box still, fainter than the others.
QColor controlRim(const QStyleOption *option, const QColor &face)
{
    const QPalette &palette = option->palette;
    const QColor text = palette.color(QPalette::Active, QPalette::WindowText);
    const QColor window = palette.color(QPalette::Active, QPalette::Window);
    QColor rim = StyleHelper::colorStandingOut(palette.color(QPalette::Active, QPalette::Mid), window, text, 3.0);
    if (face.isValid() && face.alpha() == 255)
        rim = StyleHelper::colorStandingOut(rim, face, text, 3.0);
    if (!(option->state & QStyle::State_Enabled))
        return QColor::fromRgb(StyleHelper::blendColors(rim.rgb(), window.rgb(), 0.5));
    if (option->state & QStyle::State_MouseOver)
        rim = StyleHelper::colorStandingOut(rim, window, text, 6.0);
    return rim;
}

// The highlight as a rim or ring that tells focus and the default button: on
// the dark themes' windows the plain highlight stays under 3:1.
QColor focusRim(const QPalette &palette)
{
    return StyleHelper::colorStandingOut(palette.color(QPalette::Active, QPalette::Highlight),
                                         palette.color(QPalette::Active, QPalette::Window),
                                         palette.color(QPalette::Active, QPalette::WindowText), 3.0);
}

// Whether a check box or radio shows focus: any focus, as a field shows it,
// since the key that turns it goes where the focus is, however it came there.
bool focusRing(const QStyleOption *option)
{
    return (option->state & QStyle::State_HasFocus) && (option->state & QStyle::State_Enabled)
        && !(option->state & QStyle::State_Sunken);
}

// Fill and outline of the check and radio indicators. With markOnBox the
// box keeps its unchecked fill and the state colour goes to the mark instead.
// A disabled indicator on a dark window is painted faded (fadedDisabled).
// themeWindow and themeSelection are the style's theme's window and
// selection: the themes give their boxes a window and a highlight of their own
// (a dark window in the light themes), which are no grounds a box stands on.
void indicatorColors(const QStyleOption *option, const QColor &themeWindow, const QColor &themeSelection,
                     QColor *fill, QColor *outline, bool markOnBox = false)
{
    const QPalette &palette = option->palette;
    const bool enabled = option->state & QStyle::State_Enabled;
    const QColor window = palette.color(QPalette::Window);
    const bool dark = !kvr_isColorLight(window);
    if (!enabled) {
        // The light themes' disabled window is no shade of the ground the
        // box sits on (lighter in one palette, the ground itself in another):
        // the box keeps that ground and its outline is the disabled text
        // toned down, a ring that reads, fainter than an enabled one.
        *fill = QColor(Qt::transparent);
        *outline = withAlpha(palette.color(QPalette::Disabled, QPalette::WindowText), 150);
        return;
    }
    if ((option->state & QStyle::State_On) && !markOnBox)
        *fill = palette.color(QPalette::ButtonText);
    else
        *fill = palette.color(QPalette::Light).lighter(126);
    // Held, the face steps visibly from the one it showed at rest and under
    // the pointer: the palette's Light was a shade of the resting face.
    const QColor restFill = *fill;
    if (option->state & QStyle::State_Sunken)
        *fill = StyleHelper::heldFace(*fill);
    // On the dark themes a tenth lighter than the window hides the box.
    const bool held = (option->state & QStyle::State_Sunken) || focusRing(option);
    *outline = dark ? window.lighter(170) : window.lighter(110);
    // Where the face hardly parts from a ground the box is put on (a window,
    // a cell, an alternate row, a selected cell), the rim shows the box: it
    // leans towards the text until it stands out 3:1 there, with a margin
    // for the radio's smoothed ring, which loses more on a light ground.
    {
        const bool lightFace = kvr_isColorLight(restFill);
        const QColor text = palette.color(lightFace ? QPalette::WindowText : QPalette::ButtonText);
        const double rimContrast = lightFace ? 4.5 : 3.5;
        QList<QColor> grounds = {themeWindow, palette.color(QPalette::Base), palette.color(QPalette::AlternateBase)};
        // The light themes' own window for the box is a dark rim colour.
        if (kvr_isColorLight(window) == kvr_isColorLight(themeWindow) || !themeWindow.isValid())
            grounds.append(window);
        if (option->state & QStyle::State_Selected)
            grounds << palette.color(QPalette::Highlight) << themeSelection;
        for (const QColor &ground : std::as_const(grounds)) {
            if (ground.isValid() && kvr_contrastRatio(restFill, ground) < 3.0)
                *outline = StyleHelper::colorStandingOut(*outline, ground, text, rimContrast);
        }
    }
    // Focus and a held box take the highlight's rim; held, it leans from the
    // resting rim until it shows the press, where the two were alike (the
    // dark gray theme's).
    if (held) {
        const QColor rest = *outline;
        *outline = focusRim(palette);
        if ((option->state & QStyle::State_Sunken) && StyleHelper::contrastRatio(*outline, rest) < 2.0)
            *outline = StyleHelper::colorStandingOut(
                *outline, rest, StyleHelper::farthestFrom(themeWindow.isValid() ? themeWindow : window), 2.0);
    }
    // Under the pointer the rim leans well away from the box's face: the box
    // shows it is hot, its face and mark still say whether it is checked, and
    // the highlight stays for focus and a held button.
    // It leans away from the window the box stands on, not from the face: a
    // light checked box on a dark window took a dark rim that sank into it.
    if ((option->state & QStyle::State_MouseOver) && !held) {
        const QColor away = StyleHelper::farthestFrom(themeWindow.isValid() ? themeWindow : window);
        // With a margin for the radio's smoothed ring.
        constexpr double change = 2.0;
        QColor hot = StyleHelper::colorStandingOut(*outline, *outline, away, change);
        if (StyleHelper::contrastRatio(hot, *outline) < change)
            hot = StyleHelper::colorStandingOut(*outline, *outline, StyleHelper::farthestFrom(*outline), change);
        *outline = hot;
    }
}

// On the dark themes a disabled indicator is the enabled one, at rest, faded
// well into its ground: its own colours there (a lighter window, a grey mark)
// made it look as enabled as the others. Null for any other option.
std::optional<QStyleOption> fadedDisabled(const QStyleOption *option)
{
    if ((option->state & QStyle::State_Enabled) || kvr_isColorLight(option->palette.color(QPalette::Window)))
        return std::nullopt;
    QStyleOption enabled(*option);
    enabled.state |= QStyle::State_Enabled;
    enabled.state &= ~(QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_HasFocus);
    enabled.palette.setCurrentColorGroup(QPalette::Active);
    return enabled;
}

constexpr double DisabledOpacity = 0.4;

// A face moved by steps of a state's fill change away from where it rests,
// always towards the one of black or white farther from the ground it stands
// on, so that it stands out more, never less: stepping from each step's own
// face turned back at the middle greys, and a held face came back to the
// resting one. A face too near that end for both steps goes the other way,
// under the pointer as when held.
QColor steppedFace(const QColor &rest, const QColor &ground, int hover, int held)
{
    constexpr double change = StyleHelper::StateFillApart + 0.05;
    const auto stepped = [&](const QColor &away, int steps, bool *reached) {
        QColor face = rest;
        for (int step = 0; step < steps; ++step) {
            const QColor next = StyleHelper::colorStandingOut(face, face, away, change);
            *reached = *reached && StyleHelper::contrastRatio(next, face) >= StyleHelper::StateFillApart;
            face = next;
        }
        return face;
    };
    QColor away = StyleHelper::farthestFrom(ground);
    bool reached = true;
    stepped(away, 2, &reached);
    if (!reached)
        away = away == QColor(Qt::black) ? QColor(Qt::white) : QColor(Qt::black);
    return stepped(away, hover + held, &reached);
}


// Text leaning to white or black, whichever reads better on the ground,
// until it reads there as body text.
QColor textReadableOn(const QColor &text, const QColor &ground, double ratio = 4.5)
{
    return StyleHelper::colorStandingOutOn(text, ground, ratio);
}

// The tick or dot: the state colour when it sits on the unchecked box, else
// a shade of the base that stands out on the state-coloured box.
QColor indicatorMark(const QStyleOption *option, bool markOnBox)
{
    return markOnBox ? option->palette.color(QPalette::ButtonText) : option->palette.color(QPalette::Base).darker(120);
}

} // namespace

bool AdobePhotoshopStylePrivate::drawPanelMenu(const QStyleOption *option, QPainter *painter,
                                               const QWidget *widget) const
{
    if (CommonStylePrivate::drawPanelMenu(option, painter, widget))
        return true;
    painter->save();
    painter->fillRect(option->rect, option->palette.color(QPalette::Base));
    painter->setPen(menuEdgeColor(option->palette));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    painter->restore();
    return true;
}

bool AdobePhotoshopStylePrivate::drawIndicatorArrow(QStyle::PrimitiveElement element, const QStyleOption *option,
                                                    QPainter *painter, const QWidget *widget) const
{
    if (qobject_cast<const QMenu *>(widget))
        return false;
    if (CommonStylePrivate::drawIndicatorArrow(element, option, painter, widget))
        return true;
    // A flat triangle of half the square's side in the text colour; in a
    // small square (a menu button's), as much as reads as an arrow, not a dot.
    // It is laid in runs of whole pixels, one a row or a column, widening by
    // two: a smoothed one blurred to a few pixels with half-tone edges.
    const QRect r = option->rect;
    if (r.width() <= 1 || r.height() <= 1)
        return true;
    const int square = qMin(r.width(), r.height());
    const int side = qMax(qMin(7, square), square / 2) | 1;
    const int half = side / 2;
    const int cx = r.left() + (r.width() - 1) / 2;
    const int cy = r.top() + (r.height() - 1) / 2;
    // The tip's row or column, half the triangle's depth before the middle.
    const int depth = half + 1;
    const int tip = depth / 2;
    const QPalette::ColorGroup group = option->state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    const QColor color = option->palette.color(group, QPalette::WindowText);
    for (int k = 0; k < depth; ++k) {
        switch (element) {
        case QStyle::PE_IndicatorArrowUp:
            painter->fillRect(QRect(cx - k, cy - tip + k, 2 * k + 1, 1), color);
            break;
        case QStyle::PE_IndicatorArrowDown:
            painter->fillRect(QRect(cx - k, cy + tip - k, 2 * k + 1, 1), color);
            break;
        case QStyle::PE_IndicatorArrowLeft:
            painter->fillRect(QRect(cx - tip + k, cy - k, 1, 2 * k + 1), color);
            break;
        default:
            painter->fillRect(QRect(cx + tip - k, cy - k, 1, 2 * k + 1), color);
            break;
        }
    }
    return true;
}

bool AdobePhotoshopStylePrivate::drawFrameGroupBox(const QStyleOption *option, QPainter *painter,
                                                   const QWidget *) const
{
    const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
    if (!frame)
        return true;
    painter->save();
    // The theme's Light sits close to the window in every theme: the frame
    // leans from it until it stands out.
    painter->setPen(markColor(option->palette.color(QPalette::Light), option->palette.color(QPalette::Window)));
    painter->setBrush(Qt::NoBrush);
    const QRect r = option->rect;
    if (frame->features & QStyleOptionFrame::Flat) {
        const int W = frame->midLineWidth + 2 * frame->lineWidth;
        const int t = r.y() + 1 - W / 2;
        for (int k = 0; k < frame->lineWidth; ++k) {
            const QPoint points[] = { QPoint(r.x() + k, t + W - 1 - k), QPoint(r.x() + r.width() - k, t + W - 1 - k),
                                      QPoint(r.x() + r.width() - k, t + 1 + k) };
            painter->drawPolyline(points, 3);
        }
    } else {
        painter->drawRect(r.x(), r.y(), r.width() - 2, r.height() - 2);
    }
    painter->restore();
    return true;
}

bool AdobePhotoshopStylePrivate::drawIndicatorCheckBox(const QStyleOption *option, QPainter *painter,
                                                       const QWidget *widget) const
{
    if (const std::optional<QStyleOption> enabled = fadedDisabled(option)) {
        painter->save();
        painter->setOpacity(painter->opacity() * DisabledOpacity);
        drawIndicatorCheckBox(&*enabled, painter, widget);
        painter->restore();
        return true;
    }
    // On a light box a box filled grey reads as disabled: the tick carries the state instead.
    const bool markOnBox = kvr_isColorLight(option->palette.color(QPalette::Light).lighter(126));
    QColor fill, outline;
    indicatorColors(option, themeColor(QPalette::Window), themeColor(QPalette::Highlight), &fill, &outline,
                    markOnBox);
    const QRectF r = QRectF(option->rect).adjusted(1, 1, -1, -1);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate(0.5, 0.5);
    roundedOutline(painter, r.adjusted(0, 0, -1, -1), fill, outline, 2, false);
    // The hot rim only leaned about 2:1 from the resting one: it grows
    // inwards to twice its width, standing out 3:1 from the face it covers.
    const bool hot = (option->state & QStyle::State_MouseOver) && (option->state & QStyle::State_Enabled)
                     && !(option->state & QStyle::State_Sunken) && !focusRing(option);
    if (hot)
        roundedOutline(painter, r.adjusted(1, 1, -2, -2), QColor(),
                       StyleHelper::colorStandingOutOn(outline, fill, StyleHelper::StateMarkApart), 1, false);
    // Focus rings the box in the margin around it: a rim of another hue
    // alone hardly differs in lightness from the resting one.
    if (focusRing(option))
        roundedOutline(painter, r.adjusted(-1, -1, 0, 0), QColor(), outline, 3, false);
    // A box held down takes the Light face, dark in the dark themes, where the
    // dark tick of a checked box would vanish.
    const QColor check = textReadableOn(indicatorMark(option, markOnBox), fill);
    const double l = r.width() * 0.13 + 1;
    if (option->state & QStyle::State_NoChange) {
        if (!(option->state & QStyle::State_Enabled)) {
            // The disabled tick's colour on the ground the see-through box
            // shows, quieter than an enabled mark: leaned to an enabled
            // mark's strength on that box's face, the light themes' disabled
            // mark came out the stronger of the two (5.5:1 against 3.5:1).
            StyleHelper::drawPartialMark(*painter, r.adjusted(l, l, -l, -l), check,
                                         option->palette.color(QPalette::Window),
                                         StyleHelper::DisabledPartialApart);
        } else {
            // A dark box needs a light mark.
            const QColor mark = kvr_isColorLight(fill) ? check : option->palette.color(QPalette::ButtonText);
            StyleHelper::drawPartialMark(*painter, r.adjusted(l, l, -l, -l), mark, fill);
        }
    } else if (option->state & QStyle::State_On) {
        const double h = r.height();
        const double width = qMin(qMax(h * 0.13, dpiScaledF(1.5, widget)), h * 0.2);
        painter->translate(dpiScaledF(-0.8, widget), dpiScaledF(0.5, widget));
        painter->setPen(
            QPen(withAlpha(check, markOnBox ? 255 : 210), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(checkPath(r, l));
    }
    painter->restore();
    return true;
}

bool AdobePhotoshopStylePrivate::drawIndicatorItemCheck(const QStyleOption *option, QPainter *painter,
                                                        const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(option);
    if (!item)
        return false;
    // The theme's own check box, centred in the cell: an outline and a thin
    // tick of the text colour looked like no other box of the theme.
    const int side = int(std::lround(double(q->proxy()->pixelMetric(QStyle::PM_IndicatorWidth, option, widget))));
    QStyleOptionButton box;
    box.state = item->state;
    box.direction = item->direction;
    box.palette = item->palette;
    box.fontMetrics = item->fontMetrics;
    box.styleObject = item->styleObject;
    box.rect = QRect(option->rect.left() + (option->rect.width() - side) / 2,
                     option->rect.top() + (option->rect.height() - side) / 2, side, side);
    box.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    return drawIndicatorCheckBox(&box, painter, widget);
}

bool AdobePhotoshopStylePrivate::drawIndicatorRadioButton(const QStyleOption *option, QPainter *painter,
                                                          const QWidget *widget) const
{
    if (const std::optional<QStyleOption> enabled = fadedDisabled(option)) {
        painter->save();
        painter->setOpacity(painter->opacity() * DisabledOpacity);
        drawIndicatorRadioButton(&*enabled, painter, widget);
        painter->restore();
        return true;
    }
    // A filled disc with a hole reads as a ring, that is as off: the dot carries the state.
    QColor fill, outline;
    indicatorColors(option, themeColor(QPalette::Window), themeColor(QPalette::Highlight), &fill, &outline, true);
    const int w = option->rect.width();
    const double radius = (w + (w + 1) % 2) / 2 - 1;
    const QPointF centre = QRectF(option->rect).center() + QPointF(1, 1);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(outline, 1));
    painter->setBrush(fill);
    painter->drawEllipse(centre, radius - 0.5, radius - 0.5);
    // The hot ring only leaned 1.6:1 from the resting one: it grows inwards
    // to twice its width, standing out 3:1 from the face it now covers.
    const bool hot = (option->state & QStyle::State_MouseOver) && (option->state & QStyle::State_Enabled)
                     && !(option->state & QStyle::State_Sunken) && !focusRing(option);
    if (hot && radius > 3) {
        painter->setPen(QPen(StyleHelper::colorStandingOutOn(outline, fill, StyleHelper::StateMarkApart), 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawEllipse(centre, radius - 1, radius - 1);
    }
    if (focusRing(option)) {
        painter->setBrush(Qt::NoBrush);
        painter->drawEllipse(centre, radius + 0.5, radius + 0.5);
    }
    // Held, the ring doubles inwards: the face between ring and dot is too
    // thin a band to carry the press alone.
    if (option->state & QStyle::State_Sunken) {
        painter->setBrush(Qt::NoBrush);
        painter->drawEllipse(centre, radius - 1.5, radius - 1.5);
    }
    if (option->state & QStyle::State_On) {
        // The dot reads on a held face too.
        const QColor dot = StyleHelper::colorStandingOutOn(indicatorMark(option, true), fill,
                                                           StyleHelper::StateMarkApart);
        const double inner = radius / 2.32;
        painter->setPen(dot);
        painter->setBrush(dot);
        painter->drawEllipse(centre, inner, inner);
    }
    painter->restore();
    return true;
}

bool AdobePhotoshopStylePrivate::drawIndicatorMenuCheckMark(const QStyleOption *option, QPainter *painter,
                                                            const QWidget *widget) const
{
    // The tick of the check boxes in the item's text colour: the small tinted
    // image was a faint 5-pixel mark, and on the light menus of the dark themes
    // its theme tint hardly showed.
    const bool enabled = option->state & QStyle::State_Enabled;
    const QColor color = option->palette.color(enabled && (option->state & QStyle::State_Selected)
                                                   ? QPalette::HighlightedText
                                                   : QPalette::Text);
    const QRectF r = QRectF(option->rect);
    const double h = qMin(r.width(), r.height());
    const QRectF square(r.center().x() - h / 2, r.center().y() - h / 2, h, h);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(color, qMax(h * 0.13, dpiScaledF(1.5, widget)), Qt::SolidLine, Qt::SquareCap,
                         Qt::BevelJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(checkPath(square, h * 0.13 + 1));
    painter->restore();
    return true;
}

bool AdobePhotoshopStylePrivate::drawIndicatorToolBarHandle(const QStyleOption *option, QPainter *painter,
                                                            const QWidget *) const
{
    const QColor dot = option->palette.color(QPalette::Light).lighter(126);
    const QPoint c = option->rect.center();
    if (option->state & QStyle::State_Horizontal) {
        for (int y = c.y() - 8; y <= c.y() + 8; y += 2) {
            painter->fillRect(c.x() - 2, y, 2, 1, dot);
            painter->fillRect(c.x(), y, 2, 1, dot);
        }
    } else {
        for (int x = c.x() - 8; x <= c.x() + 10; x += 2) {
            painter->fillRect(x, c.y() - 2, 1, 2, dot);
            painter->fillRect(x, c.y(), 1, 2, dot);
        }
    }
    return true;
}

bool AdobePhotoshopStylePrivate::drawIndicatorToolBarSeparator(const QStyleOption *option, QPainter *painter,
                                                               const QWidget *) const
{
    const QRect r = option->rect;
    const QColor window = option->palette.color(QPalette::Window);
    painter->save();
    if (option->state & QStyle::State_Horizontal) {
        painter->setPen(window.darker(138));
        const int x = r.left() + r.width() / 2;
        painter->drawLine(x, r.top(), x, r.bottom());
    } else {
        painter->setPen(window.darker(110));
        const int y = r.top() + r.height() / 2;
        painter->drawLine(r.left(), y, r.right(), y);
    }
    painter->restore();
    return true;
}

bool AdobePhotoshopStylePrivate::drawIndicatorHeaderArrow(const QStyleOption *option, QPainter *painter,
                                                          const QWidget *widget) const
{
    const auto *header = qstyleoption_cast<const QStyleOptionHeader *>(option);
    if (!header || header->sortIndicator == QStyleOptionHeader::None)
        return true;
    const QSize size = headerArrowSize(widget);
    QStyleOption arrow = *option;
    arrow.rect = QRect(QPoint(option->rect.left() + (option->rect.width() - size.width()) / 2,
                              option->rect.top() + (option->rect.height() - size.height()) / 2 - 1),
                       size);
    drawIndicatorArrow(header->sortIndicator == QStyleOptionHeader::SortUp ? QStyle::PE_IndicatorArrowUp
                                                                          : QStyle::PE_IndicatorArrowDown,
                       &arrow, painter, widget);
    return true;
}

bool AdobePhotoshopStylePrivate::drawIndicatorBranch(const QStyleOption *option, QPainter *painter,
                                                     const QWidget *widget) const
{
    if (option->state & QStyle::State_Children)
        drawIndicatorArrow(option->state & QStyle::State_Open ? QStyle::PE_IndicatorArrowDown
                                                              : QStyle::PE_IndicatorArrowRight,
                           option, painter, widget);
    return true;
}

bool AdobePhotoshopStylePrivate::drawFrameFocusRect(const QStyleOption *option, QPainter *painter,
                                                    const QWidget *widget) const
{
    const auto *focus = qstyleoption_cast<const QStyleOptionFocusRect *>(option);
    if (!focus || !(option->state & QStyle::State_KeyboardFocusChange))
        return true;
    std::optional<QStyleOptionFocusRect> widened;
    if (const auto *tool = qobject_cast<const QToolButton *>(widget)) {
        // A raised tool button's panel doubles its rim for the focus: a
        // ring inside it as well ran a pixel from the label. The family's
        // own buttons paint their panels themselves.
        if (!tool->autoRaise()) {
            if (!QLatin1String(tool->metaObject()->className()).startsWith(QLatin1String("Kavrin::")))
                return true;
        } else {
            widened.emplace(toolButtonFocusRect(*focus));
            focus = &*widened;
            option = focus;
        }
    }
    QColor color = focus->backgroundColor;
    if (!color.isValid())
        color = painter->background().color();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBackgroundMode(Qt::TransparentMode);
    QPen pen(color, 1, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin);
    const QRectF r = kvr_adjustRectF(pen, QRectF(option->rect));
    if (qobject_cast<const QPushButton *>(widget)) {
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(r, r.height() / 2, r.height() / 2);
    } else if (option->state & QStyle::State_Item) {
        // An item's frame is drawn in its text colour: a wash of that colour
        // would lift the focused cell's ground towards its own text.
        painter->setRenderHint(QPainter::Antialiasing, false);
        pen.setColor(StyleHelper::colorStandingOutOn(option->palette.color(QPalette::Text), color,
                                                     StyleHelper::StateMarkApart));
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRect(option->rect).adjusted(0, 0, -1, -1));
    } else {
        const QColor top = kvr_isColorLight(color) ? color.darker(200) : color.lighter(150);
        QLinearGradient gradient(r.topLeft(), r.bottomLeft());
        gradient.setColorAt(0, withAlpha(top, 50));
        gradient.setColorAt(1, withAlpha(color, 50));
        // The tint alone was a 1.7:1 shadow of the ring a field shows: the
        // rim is the highlight, standing out from the window as a field's does.
        pen.setColor(focusRim(option->palette));
        pen.setStyle(Qt::SolidLine);
        painter->setPen(pen);
        painter->setBrush(gradient);
        painter->drawRoundedRect(r, 2, 2);
        // A flat tool button's hover rim runs where this ring does, in a
        // colour as dark: the ring doubles inwards, as a focused button's rim.
        if (widened) {
            painter->setBrush(Qt::NoBrush);
            painter->drawRoundedRect(r.adjusted(1, 1, -1, -1), 1, 1);
        }
    }
    painter->restore();
    return true;
}

bool AdobePhotoshopStylePrivate::drawPanelItemViewItem(const QStyleOption *option, QPainter *painter,
                                                       const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(option);
    if (!item)
        return false;
    const auto *view = qobject_cast<const QAbstractItemView *>(widget);
    const QAbstractItemView::SelectionBehavior behavior = view ? view->selectionBehavior()
                                                               : QAbstractItemView::SelectRows;
    const bool selectable = !view || view->selectionMode() != QAbstractItemView::NoSelection;
    const bool hover = selectable && (option->state & QStyle::State_MouseOver);
    const bool selected = option->state & QStyle::State_Selected;
    const bool enabled = option->state & QStyle::State_Enabled;
    const bool active = option->state & QStyle::State_Active;

    if (item->features & QStyleOptionViewItem::Alternate)
        painter->fillRect(option->rect, option->palette.brush(QPalette::AlternateBase));

    QRect area = q->proxy()->subElementRect(QStyle::SE_ItemViewItemFocusRect, option, widget);
    area.adjust(-1, 0, 1, 0);
    area.setTop(option->rect.top());
    area.setBottom(option->rect.bottom());
    if (item->showDecorationSelected)
        area.setSize(option->rect.size());
    if (behavior == QAbstractItemView::SelectRows)
        area.setWidth(option->rect.width());

    if ((hover || selected) && !area.isEmpty()) {
        const QPalette::ColorGroup group = !enabled ? QPalette::Disabled
                                           : active ? QPalette::Active
                                                    : QPalette::Inactive;
        const QColor highlight = option->palette.color(group, QPalette::Highlight);
        // The hovered row is tinted from the view's own ground, so that its
        // text keeps reading in the light and the dark themes alike: a step
        // towards the highlight that shows, leaning the other way where the
        // text would no longer read on it.
        const QColor base = option->palette.color(group, QPalette::Base);
        const QColor text = option->palette.color(group, QPalette::Text);
        QColor fill = highlight;
        if (!selected) {
            // On the black theme's view the highlight stands 2.4:1 from the
            // ground: a little over the step leaves room between the two.
            constexpr double change = 1.55;
            const QColor tint = QColor::fromRgb(StyleHelper::blendColors(highlight.rgb(), base.rgb(), 0.3));
            // Nor may it come near the selection's own fill.
            const auto fits = [&](const QColor &c) {
                return StyleHelper::contrastRatio(c, base) >= change
                    && StyleHelper::contrastRatio(c, text) >= StyleHelper::TextReadable
                    && StyleHelper::contrastRatio(c, highlight) >= StyleHelper::StateFillApart;
            };
            // The least share of the highlight that shows; else the tint
            // leaning to black or white.
            fill = StyleHelper::colorStandingOut(tint, base, highlight, change);
            for (int share = 20; share <= 120; ++share) {
                const QColor mixed = kvr_mixColors(base, highlight, share / 200.0);
                if (fits(mixed)) {
                    fill = mixed;
                    break;
                }
            }
            for (const QColor &towards : { StyleHelper::farthestFrom(base), StyleHelper::farthestFrom(text) }) {
                if (fits(fill))
                    break;
                const QColor other = StyleHelper::colorStandingOut(tint, base, towards, change);
                if (fits(other))
                    fill = other;
            }
        }
        const QString key = QStringLiteral("kvrvdelegate-%1-%2-%3")
                                .arg(area.width())
                                .arg(area.height())
                                .arg(fill.rgba(), 0, 16);
        QPixmap pixmap;
        if (!QPixmapCache::find(key, &pixmap)) {
            pixmap = QPixmap(area.size());
            pixmap.fill(fill);
            QPixmapCache::insert(key, pixmap);
        }
        if (item->showDecorationSelected) {
            QStyleOptionViewItem::ViewItemPosition position = item->viewItemPosition;
            if (option->direction == Qt::RightToLeft) {
                if (position == QStyleOptionViewItem::Beginning)
                    position = QStyleOptionViewItem::End;
                else if (position == QStyleOptionViewItem::End)
                    position = QStyleOptionViewItem::Beginning;
            }
            const QRect r = option->rect;
            const int w = pixmap.width();
            const int h = pixmap.height();
            switch (position) {
            case QStyleOptionViewItem::Beginning:
                painter->drawPixmap(QRect(r.left(), r.top(), 2, r.height()), pixmap, QRect(0, 0, 2, h));
                painter->drawPixmap(QRect(r.left() + 2, r.top(), r.width() - 2, r.height()), pixmap,
                                    QRect(2, 0, w - 4, h));
                break;
            case QStyleOptionViewItem::End:
                painter->drawPixmap(QRect(r.right() - 1, r.top(), 2, r.height()), pixmap, QRect(w - 2, 0, 2, h));
                painter->drawPixmap(QRect(r.left(), r.top(), r.width() - 2, r.height()), pixmap,
                                    QRect(2, 0, w - 4, h));
                break;
            case QStyleOptionViewItem::Middle:
                painter->drawPixmap(r, pixmap, QRect(2, 0, w - 4, h));
                break;
            default:
                painter->drawPixmap(r.topLeft(), pixmap);
                break;
            }
        } else {
            painter->drawPixmap(area.topLeft(), pixmap);
        }
    }
    if (item->backgroundBrush.style() != Qt::NoBrush) {
        const QPointF origin = painter->brushOrigin();
        painter->setBrushOrigin(option->rect.topLeft());
        painter->fillRect(option->rect, item->backgroundBrush);
        painter->setBrushOrigin(origin);
    }
    return true;
}

bool AdobePhotoshopStylePrivate::drawPanelItemViewRow(const QStyleOption *option, QPainter *painter,
                                                      const QWidget *) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(option);
    if (!item)
        return false;
    if (item->features & QStyleOptionViewItem::Alternate)
        painter->fillRect(option->rect, option->palette.brush(QPalette::AlternateBase));
    return true;
}

bool AdobePhotoshopStylePrivate::drawPanelTipLabel(const QStyleOption *option, QPainter *painter,
                                                   const QWidget *) const
{
    const QPalette &palette = option->palette;
    const QRgb text = palette.color(QPalette::ToolTipText).rgb();
    const QColor border = kvr_isColorLight(palette.color(QPalette::ToolTipBase))
                              ? QColor::fromRgb(StyleHelper::colorMakeLighter(text, 2.5))
                              : QColor::fromRgb(StyleHelper::colorMakeDarker(text, 0.55));
    const QBrush fill = palette.brush(QPalette::ToolTipBase);
    // The edge stands out 3:1 from the fill: on the dark themes it took
    // about the window's colour (1.3:1), and the tip merged with the window.
    qDrawPlainRect(painter, option->rect, markColor(border, fill.color()), 1, &fill);
    return true;
}

bool AdobePhotoshopStylePrivate::drawPanelButtonTool(const QStyleOption *option, QPainter *painter,
                                                     const QWidget *widget) const
{
    const bool titleButton = widget && widget->inherits("QDockWidgetTitleButton");
    const bool draw = (option->state & QStyle::State_Enabled) || (option->state & QStyle::State_On)
                      || !(option->state & QStyle::State_AutoRaise);
    if (draw && (!titleButton || (option->state & QStyle::State_MouseOver)))
        q->proxy()->drawPrimitive(QStyle::PE_PanelButtonCommand, option, painter, widget);
    drawCheckedStatusMark(option, painter, widget);
    return true;
}

// The panel under a push or command button in its state; invalid where no
// panel is drawn (a flat button at rest).
QColor AdobePhotoshopStylePrivate::buttonPanelColor(const QStyleOption *option, const QWidget *widget) const
{
    const bool hover = option->state & QStyle::State_MouseOver;
    const bool sunken = option->state & QStyle::State_Sunken;
    const bool on = option->state & QStyle::State_On;
    const bool enabled = option->state & QStyle::State_Enabled;
    if (qobject_cast<const QMdiArea *>(widget) && !hover && !sunken)
        return QColor();
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
    // A flat button shows its panel under the pointer, as the others change theirs.
    if (button && (button->features & QStyleOptionButton::Flat) && !sunken && !on && !(hover && enabled))
        return QColor();
    const QPalette &palette = option->palette;
    QColor fill = palette.color(QPalette::Button);
    if (button && (button->features & QStyleOptionButton::DefaultButton) && enabled)
        fill = mix(fill, palette.color(QPalette::Highlight).lighter(130), 90);
    if (!enabled)
        return fill;
    // Checked and held darken the face; a checked button held down moves a
    // step further, so that held, checked and both read apart (the ring of a
    // checked button tells the first two). The press must show against the
    // face the button had under the pointer: where darker hardly does (on the
    // dark themes, where it turns lighter), and from a checked face, the held
    // face leans from that face towards black or white, whichever lies farther.
    const QColor rest = on ? fill.darker(150) : fill;
    if (sunken) {
        const QColor before = hover && !on ? fill.darker(120) : rest;
        const QColor held = fill.darker(150);
        if (!on && StyleHelper::contrastRatio(held, before) >= StyleHelper::HeldFaceChange)
            return held;
        return StyleHelper::heldFace(before);
    }
    if (on)
        return rest;
    if (widget && widget->inherits("QDockWidgetTitleButton")
        && (theme == AdobePhotoshopStyle::DarkGray || theme == AdobePhotoshopStyle::Black))
        return hover ? palette.color(QPalette::Highlight) : fill;
    return hover ? fill.darker(120) : fill;
}

bool AdobePhotoshopStylePrivate::drawPanelButtonCommand(const QStyleOption *option, QPainter *painter,
                                                        const QWidget *widget) const
{
    const bool enabled = option->state & QStyle::State_Enabled;
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
    const bool isDefault = button && (button->features & QStyleOptionButton::DefaultButton) && enabled;
    const QColor fill = buttonPanelColor(option, widget);
    if (!fill.isValid()) {
        if (!isDefault || qobject_cast<const QMdiArea *>(widget))
            return true;
        const QRect r = option->rect.adjusted(0, 1, 0, -1);
        painter->save();
        painter->setPen(Qt::black);
        painter->drawLine(r.left() + 2, r.top(), r.right() - 2, r.top());
        painter->drawLine(r.left(), r.top() + 2, r.left(), r.bottom() - 2);
        painter->drawLine(r.right(), r.top() + 2, r.right(), r.bottom() - 2);
        painter->drawLine(r.left() + 2, r.bottom(), r.right() - 2, r.bottom());
        painter->drawPoint(r.left() + 1, r.top() + 1);
        painter->drawPoint(r.right() - 1, r.top() + 1);
        painter->drawPoint(r.left() + 1, r.bottom() - 1);
        painter->drawPoint(r.right() - 1, r.bottom() - 1);
        painter->restore();
        return true;
    }
    const bool focus = keyboardFocus(option) && enabled;
    QColor border = isDefault || focus ? focusRim(option->palette) : controlRim(option, fill);
    // The default button's face hardly changes under the pointer: its
    // highlight rim leans away from the window, as a plain button's rim does.
    if (isDefault && (option->state & QStyle::State_MouseOver) && !(option->state & QStyle::State_Sunken)) {
        const QColor window = option->palette.color(QPalette::Active, QPalette::Window);
        border = StyleHelper::colorStandingOut(border, border, StyleHelper::farthestFrom(window), 2.0);
    }
    // A checked push or tool button's darker fill alone is faint on the dark
    // themes, and a held one has one too: a ring in the caption's colour
    // marks it, on whole pixels: straddling two it showed at half its
    // contrast. A tool button's label comes within a few pixels of its
    // edge: the ring is its rim, clear of the icon and the text.
    const bool checked = (option->state & QStyle::State_On) && enabled;
    const bool toolRing = checked && !button && qobject_cast<const QToolButton *>(widget);
    const QColor ring = textReadableOn(option->palette.color(QPalette::ButtonText), fill, 4.5);
    if (toolRing && !focus)
        border = ring;
    const QRectF r = QRectF(option->rect);
    const double radius = qobject_cast<const QPushButton *>(widget) ? r.height() / 2 : 2;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    roundedOutline(painter, r, fill, border, radius);
    // Focus doubles the rim: the default button has the highlight rim alone,
    // and a focused button, default or not, must read apart from it. A tool
    // button's ring is two pixels wide, apart from a hover rim as light as it.
    if (focus || toolRing)
        roundedOutline(painter, r.adjusted(1, 1, -1, -1), QColor(), border, qMax(0.0, radius - 1));
    // A push button has the room for the ring inside its rim, and so the
    // ring goes there where a focused tool button's doubled rim takes its edge.
    if (checked && (button || (toolRing && focus)))
        roundedOutline(painter, r.adjusted(2, 2, -2, -2), QColor(), ring, qMax(0.0, radius - 2));
    painter->restore();
    return true;
}

// The caption keeps the palette's button text where that reads as body text
// on the panel; on the gray theme's hovered, pressed and checked panels it
// leans to black until it does.
bool AdobePhotoshopStylePrivate::drawPushButton(const QStyleOption *option, QPainter *painter,
                                                const QWidget *widget) const
{
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
    const QColor panel = button && (option->state & QStyle::State_Enabled) ? buttonPanelColor(option, widget) : QColor();
    if (!panel.isValid())
        return false;
    QStyleOptionButton readable = *button;
    // A little over body text: the glyphs' smoothed stems fall short of the full colour.
    readable.palette.setColor(QPalette::ButtonText,
                              textReadableOn(option->palette.color(QPalette::ButtonText), panel, 4.8));
    // The plain button skips a flat one's panel unless it is held or checked:
    // under the pointer the panel is drawn here.
    if ((button->features & QStyleOptionButton::Flat) && !(option->state & (QStyle::State_Sunken | QStyle::State_On)))
        q->proxy()->drawPrimitive(QStyle::PE_PanelButtonCommand, option, painter, widget);
    q->QCommonStyle::drawControl(QStyle::CE_PushButton, &readable, painter, widget);
    return true;
}

// A tool button's caption reads on its hovered, held or checked face as a
// push button's does.
bool AdobePhotoshopStylePrivate::drawToolButtonLabel(const QStyleOption *option, QPainter *painter,
                                                     const QWidget *widget) const
{
    const auto *tool = qstyleoption_cast<const QStyleOptionToolButton *>(option);
    const QStyle::State faced = QStyle::State_Sunken | QStyle::State_On | QStyle::State_MouseOver;
    if (!tool || !(option->state & QStyle::State_Enabled) || !(option->state & faced)
        || (widget && widget->inherits("QDockWidgetTitleButton")))
        return CommonStylePrivate::drawToolButtonLabel(option, painter, widget);
    const QColor panel = buttonPanelColor(option, widget);
    if (!panel.isValid())
        return CommonStylePrivate::drawToolButtonLabel(option, painter, widget);
    QStyleOptionToolButton readable = *tool;
    const QColor text = textReadableOn(option->palette.color(QPalette::ButtonText), panel, 4.8);
    readable.palette.setColor(QPalette::ButtonText, text);
    // Icons that follow the text colour follow the readable one: on the gray
    // theme's checked face the plain text colour stood at 2.3:1.
    if (!readable.icon.isNull())
        readable.icon = kvr_iconInPen(tool->icon, text);
    if (!CommonStylePrivate::drawToolButtonLabel(&readable, painter, widget))
        q->QCommonStyle::drawControl(QStyle::CE_ToolButtonLabel, &readable, painter, widget);
    return true;
}

// A closed combo box's caption stands on the panel its box paints, so it
// reads on the hovered or held face as a push button's does.
bool AdobePhotoshopStylePrivate::drawComboBoxLabel(const QStyleOption *option, QPainter *painter,
                                                   const QWidget *widget) const
{
    const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option);
    if (!combo || combo->editable || !(option->state & QStyle::State_Enabled))
        return false;
    // The face as drawComboBox gives it: an open popup holds the box down.
    QStyleOption face = *option;
    face.state &= QStyle::State_Enabled | QStyle::State_HasFocus | QStyle::State_MouseOver
                  | QStyle::State_KeyboardFocusChange;
    if (option->state & QStyle::State_On)
        face.state = (face.state & ~QStyle::State_MouseOver) | QStyle::State_Sunken;
    const QColor panel = buttonPanelColor(&face, widget);
    if (!panel.isValid())
        return false;
    // The base draws the caption in the painter's pen, which the box sets
    // to its text colour.
    painter->save();
    painter->setPen(textReadableOn(painter->pen().color(), panel, 4.8));
    q->QCommonStyle::drawControl(QStyle::CE_ComboBoxLabel, option, painter, widget);
    painter->restore();
    return true;
}

bool AdobePhotoshopStylePrivate::drawFrameLineEdit(const QStyleOption *option, QPainter *painter,
                                                   const QWidget *) const
{
    const QPalette &palette = option->palette;
    const bool focus = option->state & QStyle::State_HasFocus;
    const QColor base = palette.color(QPalette::Base);
    const QColor outline = focus ? focusRim(palette) : controlRim(option, base);
    const QColor glow = withAlpha(palette.color(QPalette::Highlight), 40);
    auto paint = [&](QPainter *p, const QRect &rect) {
        const QRectF r = QRectF(rect.adjusted(0, 0, -1, -1));
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->translate(0.5, 0.5);
        roundedOutline(p, r, base, outline, 2, false);
        if (focus)
            roundedOutline(p, r.adjusted(1, 1, -2, -2), QColor(), glow, 1.7, false);
        p->restore();
    };
    // A panel of fields paints the same frames again on every value shown:
    // each look and size is drawn once and then copied. Only where a copy
    // lands on whole pixels, and on the GUI thread, which pixmaps need.
    const QTransform &transform = painter->worldTransform();
    const QRect rect = option->rect;
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    const bool cacheable = transform.type() <= QTransform::TxTranslate && transform.dx() == std::floor(transform.dx())
        && transform.dy() == std::floor(transform.dy()) && ratio == std::floor(ratio) && ratio >= 1.0
        && rect.width() > 0 && rect.height() > 0 && rect.width() <= 1024 && rect.height() <= 256
        && painter->compositionMode() == QPainter::CompositionMode_SourceOver && painter->opacity() == 1.0
        && qApp && QThread::currentThread() == qApp->thread();
    if (!cacheable) {
        paint(painter, rect);
        return true;
    }
    // One formatting pass: this runs for every field a panel repaints. The
    // glow is never fully transparent, so it also tells focus apart.
    const QString key = QString::asprintf("kvrlineedit-%d-%d-%d-%x-%x-%x", rect.width(), rect.height(), int(ratio),
                                          base.rgba(), outline.rgba(), focus ? glow.rgba() : 0u);
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap = QPixmap(rect.size() * int(ratio));
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        paint(&p, QRect(QPoint(0, 0), rect.size()));
        p.end();
        QPixmapCache::insert(key, pixmap);
    }
    painter->drawPixmap(rect.topLeft(), pixmap);
    return true;
}

bool AdobePhotoshopStylePrivate::drawPanelLineEdit(const QStyleOption *, QPainter *, const QWidget *widget) const
{
    // Inside a combo box the box paints the field.
    return widget && qobject_cast<const QComboBox *>(widget->parentWidget());
}

bool AdobePhotoshopStylePrivate::drawComboBox(const QStyleOptionComplex *option, QPainter *painter,
                                              const QWidget *widget) const
{
    const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option);
    if (!combo)
        return true;
    const QStyle *proxy = q->proxy();
    const QRect arrowRect = proxy->subControlRect(QStyle::CC_ComboBox, combo, QStyle::SC_ComboBoxArrow, widget);
    const QStyle::State kept = option->state & (QStyle::State_Enabled | QStyle::State_HasFocus
                                                | QStyle::State_MouseOver | QStyle::State_KeyboardFocusChange);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (combo->editable) {
        QStyleOptionFrame frame;
        frame.QStyleOption::operator=(*option);
        frame.state = (kept | QStyle::State_KeyboardFocusChange);
        if (option->state & QStyle::State_On)
            frame.state = (frame.state & ~QStyle::State_MouseOver) | QStyle::State_Sunken;
        proxy->drawPrimitive(QStyle::PE_PanelButtonCommand, &frame, painter, widget);
        // The box is one field reaching the rim (two rows in with the focus
        // ring), its arrow on it; under the pointer or held, the arrow's part
        // shows the button's face. A field inset in the face with a line of
        // its own read as a box in a box.
        const QRect field = proxy->subControlRect(QStyle::CC_ComboBox, combo, QStyle::SC_ComboBoxEditField, widget);
        const int rim = frame.state & QStyle::State_HasFocus ? 2 : 1;
        const QRectF inside = QRectF(option->rect).adjusted(rim, rim, -rim, -rim);
        QRectF part = inside;
        const bool faced = (option->state & QStyle::State_Enabled)
                           && (frame.state & (QStyle::State_MouseOver | QStyle::State_Sunken));
        if (faced && arrowRect.center().x() >= field.center().x())
            part.setRight(std::min(inside.right(), qreal(field.right() + 1)));
        else if (faced)
            part.setLeft(std::max(inside.left(), qreal(field.left())));
        QPainterPath within;
        within.addRoundedRect(inside, 1, 1);
        painter->save();
        painter->setClipPath(within, Qt::IntersectClip);
        painter->fillRect(part, option->palette.color(QPalette::Base));
        painter->restore();
    } else {
        QStyleOptionButton button;
        button.QStyleOption::operator=(*option);
        button.state = kept;
        if (option->state & QStyle::State_On)
            button.state = (button.state & ~QStyle::State_MouseOver) | QStyle::State_Sunken;
        proxy->drawPrimitive(QStyle::PE_PanelButtonCommand, &button, painter, widget);
    }
    if (combo->subControls & QStyle::SC_ComboBoxArrow) {
        const int side = dpiScaled(10, widget);
        QStyleOption arrow = *option;
        arrow.rect = QRect(arrowRect.left() + (arrowRect.width() - side) / 2,
                           arrowRect.top() + (arrowRect.height() - side) / 2, side, side);
        drawIndicatorArrow(QStyle::PE_IndicatorArrowDown, &arrow, painter, widget);
    }
    painter->restore();
    return true;
}

bool AdobePhotoshopStylePrivate::drawDial(const QStyleOptionComplex *option, QPainter *painter,
                                          const QWidget *widget) const
{
    const auto *dial = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (!dial)
        return false;
    // Disabled, the dial is the enabled one at rest, faded well into the
    // window, as the indicators are: its own disabled colours left it
    // 1.5:1 from an enabled one.
    if (!(dial->state & QStyle::State_Enabled)) {
        QStyleOptionSlider enabled = *dial;
        enabled.state |= QStyle::State_Enabled;
        enabled.state &= ~(QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_HasFocus);
        enabled.palette.setCurrentColorGroup(QPalette::Active);
        painter->save();
        painter->setOpacity(painter->opacity() * DisabledOpacity);
        drawDial(&enabled, painter, widget);
        painter->restore();
        return true;
    }
    // The plain dial shades its rim and its pointer's edges in the palette's
    // light and dark, a shade off its face in every theme here: both lean
    // towards the text until they stand out from the face, with a margin for
    // the smoothing of their thin lines.
    QStyleOptionSlider readable = *dial;
    QPalette &palette = readable.palette;
    const auto faceRole = QPalette::ColorRole(q->proxy()->styleHint(QStyle::SH_Dial_BackgroundRole, dial, widget));
    const QColor face = palette.color(faceRole);
    const QColor text = palette.color(QPalette::WindowText);
    for (const QPalette::ColorRole role : { QPalette::Light, QPalette::Dark })
        palette.setColor(role, StyleHelper::colorStandingOut(palette.color(role), face, text, 4.5));
    // Under the pointer the pointer's fill takes a tint of the highlight: the
    // plain dial had no hover look at all.
    // On the dark themes the tint sat as deep as the face it replaced: it
    // leans from that face until it shows.
    if ((dial->state & QStyle::State_Enabled) && (dial->state & QStyle::State_MouseOver)) {
        const QColor button = palette.color(QPalette::Button);
        const QColor tint = kvr_mixColors(button, palette.color(QPalette::Highlight), 0.45);
        palette.setColor(QPalette::Button, StyleHelper::colorStandingOut(tint, button, StyleHelper::farthestFrom(button),
                                                                         StyleHelper::StateFillApart + 0.1));
    }
    // Focus rings the dial itself: the plain dial's square frame stood
    // round a round control.
    const bool focus = readable.state & QStyle::State_HasFocus;
    readable.state &= ~QStyle::State_HasFocus;
    q->QCommonStyle::drawComplexControl(QStyle::CC_Dial, &readable, painter, widget);
    if (focus) {
        const QRectF rect(dial->rect);
        const double side = std::min(rect.width(), rect.height());
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(QPen(focusRim(dial->palette), 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawEllipse(rect.center(), side / 2 - 1, side / 2 - 1);
        painter->restore();
    }
    return true;
}

bool AdobePhotoshopStylePrivate::drawSlider(const QStyleOptionComplex *option, QPainter *painter,
                                            const QWidget *widget) const
{
    const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (!slider)
        return true;
    const QStyle *proxy = q->proxy();
    const QPalette &palette = option->palette;
    const bool enabled = option->state & QStyle::State_Enabled;
    const bool horizontal = slider->orientation == Qt::Horizontal;
    const QRect groove = proxy->subControlRect(QStyle::CC_Slider, slider, QStyle::SC_SliderGroove, widget);
    const QRect handle = proxy->subControlRect(QStyle::CC_Slider, slider, QStyle::SC_SliderHandle, widget);
    const bool hot = enabled && (slider->activeSubControls & QStyle::SC_SliderHandle)
                     && (option->state & (QStyle::State_Sunken | QStyle::State_MouseOver));
    const QColor button = palette.color(QPalette::Button);
    const QColor shadow = palette.color(QPalette::Shadow);
    painter->save();
    if (widget && widget->inherits("Kavrin::RibbonSliderSlider")) {
        if (horizontal) {
            // The zoom slider's groove and handle are its only marks: the
            // shadow colour is taken further from the bar until they reach 3:1.
            const QColor mark = markColor(shadow, palette.color(QPalette::Window));
            painter->fillRect(QRect(groove.left(), groove.top(), groove.width(), 1), mark);
            const QColor fill = hot ? QColor::fromRgb(StyleHelper::colorMakePale(button.rgb(), 0.9)) : button;
            const QColor line = hot ? QColor::fromRgb(StyleHelper::colorMakeDarker(mark.rgb(), 0.14)) : mark;
            painter->fillRect(handle, fill);
            painter->setPen(line);
            painter->drawRect(handle.adjusted(0, 0, -1, -1));
        }
        painter->restore();
        return true;
    }
    const int handleThickness = horizontal ? handle.height() : handle.width();
    const bool above = slider->tickPosition & QSlider::TicksAbove;
    const bool below = slider->tickPosition & QSlider::TicksBelow;
    // Disabled, the groove stays, fainter: without it a locked slider showed
    // its handle alone and no range.
    if ((slider->subControls & QStyle::SC_SliderGroove) && groove.isValid()) {
        int across;
        const int start = horizontal ? groove.top() : groove.left();
        if (below && !above)
            across = start + 2 + handleThickness / 2;
        else if (above && !below)
            across = start + 2 - handleThickness / 2;
        else
            across = start + 2 - proxy->pixelMetric(QStyle::PM_SliderControlThickness, option, widget) / 2;
        // Keep the line on the groove's middle when the groove is thin.
        across = qBound(start, across, start + (horizontal ? groove.height() : groove.width()) - 2);
        const QRect line = horizontal ? QRect(groove.left(), across, groove.width() - 1, 2)
                                      : QRect(across, groove.top(), 2, groove.height() - 1);
        const QColor window = palette.color(QPalette::Window);
        const QColor text = palette.color(QPalette::WindowText);
        // The groove is a mark of the control: at 3:1 on the window, and the
        // stretch up to the handle in the highlight tells the value as the
        // handle alone hardly did. Disabled, the groove greys as far as it
        // still shows the range and the value stretch goes.
        painter->fillRect(line, enabled ? StyleHelper::colorStandingOut(shadow, window, text, StyleHelper::StateMarkApart)
                                        : StyleHelper::colorStandingOutOn(kvr_mixColors(shadow, window, 0.5), window,
                                                                          StyleHelper::StateMarkApart));
        if (enabled && handle.isValid()) {
            // From the end the minimum sits at, as the style places it.
            QStyleOptionSlider least = *slider;
            least.sliderPosition = least.sliderValue = slider->minimum;
            const QRect start = proxy->subControlRect(QStyle::CC_Slider, &least, QStyle::SC_SliderHandle, widget);
            QRect value = line;
            if (horizontal && start.center().x() <= handle.center().x())
                value.setRight(handle.left() - 1);
            else if (horizontal)
                value.setLeft(handle.right() + 1);
            else if (start.center().y() <= handle.center().y())
                value.setBottom(handle.top() - 1);
            else
                value.setTop(handle.bottom() + 1);
            if (value.isValid())
                painter->fillRect(value, focusRim(palette));
        }
    }
    if (slider->subControls & QStyle::SC_SliderTickmarks) {
        const int length = proxy->pixelMetric(QStyle::PM_SliderLength, option, widget);
        const int offset = proxy->pixelMetric(QStyle::PM_SliderTickmarkOffset, option, widget);
        const int span = (horizontal ? slider->rect.width() : slider->rect.height()) - length;
        int interval = slider->tickInterval;
        if (interval < 1)
            interval = slider->singleStep;
        if (QStyle::sliderPositionFromValue(slider->minimum, slider->maximum, interval, span)
                - QStyle::sliderPositionFromValue(slider->minimum, slider->maximum, 0, span)
            < 3)
            interval = slider->pageStep;
        interval = qMax(1, interval);
        painter->setPen(enabled ? markColor(shadow, palette.color(QPalette::Window)) : shadow);
        const QRect r = slider->rect;
        for (int value = slider->minimum; value <= slider->maximum; value += interval) {
            const int pos = QStyle::sliderPositionFromValue(slider->minimum, slider->maximum, value, span,
                                                            slider->upsideDown)
                            + length / 2;
            const int inset = value == slider->minimum || value == slider->maximum ? 1 : 2;
            if (horizontal) {
                if (above)
                    painter->drawLine(r.left() + pos, r.top() + inset, r.left() + pos, r.top() + offset);
                if (below)
                    painter->drawLine(r.left() + pos, r.bottom() - inset, r.left() + pos, r.bottom() - offset);
            } else {
                if (above)
                    painter->drawLine(r.left() + inset, r.top() + pos, r.left() + offset, r.top() + pos);
                if (below)
                    painter->drawLine(r.right() - inset, r.top() + pos, r.right() - offset, r.top() + pos);
            }
            if (value > slider->maximum - interval)
                break;
        }
    }
    if (slider->subControls & QStyle::SC_SliderHandle) {
        // Under the pointer the handle steps from its resting face, held a
        // step further the same way: a paler face hardly showed on the light
        // themes, and held and resting handles looked alike on the others.
        const bool held = hot && (option->state & QStyle::State_Sunken);
        // Disabled, the handle is a plain face: a dotted one read as a
        // see-through pattern, and its dots were all that showed of it. The
        // face sinks into the window, as far from an enabled handle's as a
        // state needs where the window lies close to that (the gray theme's),
        // and apart from the groove it sits on.
        const QColor window = palette.color(QPalette::Window);
        const QColor resting = steppedFace(button, window, 0, 0);
        const QBrush fill = enabled ? QBrush(steppedFace(button, window, hot ? 1 : 0, held ? 1 : 0))
                                    : QBrush(StyleHelper::colorStandingOut(window, resting, StyleHelper::farthestFrom(resting),
                                                                           StyleHelper::StateFillApart));
        // The light themes' handles are as light as the window around them:
        // their edge leans towards the text until the handle stands out,
        // disabled too, where it tells the value.
        // Focus takes the highlight's rim, doubled inside, as a button's.
        const bool focus = enabled && keyboardFocus(option);
        QColor dark = enabled ? StyleHelper::colorStandingOut(palette.color(QPalette::Dark), palette.color(QPalette::Window),
                                                              palette.color(QPalette::WindowText), 3.0)
                              : StyleHelper::colorStandingOutOn(palette.color(QPalette::Dark),
                                                                palette.color(QPalette::Window), 3.0);
        // The highlight's rim leans from the resting one where the two are
        // alike (the dark gray theme's).
        if (focus) {
            const QColor rest = dark;
            dark = focusRim(palette);
            if (StyleHelper::contrastRatio(dark, rest) < 2.0)
                dark = StyleHelper::colorStandingOut(dark, rest, StyleHelper::farthestFrom(palette.color(QPalette::Window)),
                                                     2.0);
        }
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(0.5, 0.5);
        if (above == below) {
            painter->setPen(dark);
            painter->setBrush(fill);
            painter->drawRect(handle.adjusted(0, 0, -1, -1));
            if (focus) {
                painter->setBrush(Qt::NoBrush);
                painter->drawRect(handle.adjusted(1, 1, -2, -2));
            }
        } else {
            // A pointed end towards the ticks.
            const QRectF h = QRectF(handle).adjusted(0, 0, -1, -1);
            const double tip = (horizontal ? h.width() : h.height()) / 2;
            QPolygonF shape;
            if (horizontal && below)
                shape << h.topLeft() << h.topRight() << QPointF(h.right(), h.bottom() - tip)
                      << QPointF(h.center().x(), h.bottom()) << QPointF(h.left(), h.bottom() - tip);
            else if (horizontal)
                shape << QPointF(h.center().x(), h.top()) << QPointF(h.right(), h.top() + tip) << h.bottomRight()
                      << h.bottomLeft() << QPointF(h.left(), h.top() + tip);
            else if (below)
                shape << h.topLeft() << QPointF(h.right() - tip, h.top()) << QPointF(h.right(), h.center().y())
                      << QPointF(h.right() - tip, h.bottom()) << h.bottomLeft();
            else
                shape << QPointF(h.left(), h.center().y()) << QPointF(h.left() + tip, h.top()) << h.topRight()
                      << h.bottomRight() << QPointF(h.left() + tip, h.bottom());
            painter->setPen(focus ? QPen(dark, 2) : QPen(dark));
            painter->setBrush(fill);
            painter->drawPolygon(shape);
        }
    }
    painter->restore();
    return true;
}

bool AdobePhotoshopStylePrivate::drawSpinBox(const QStyleOptionComplex *option, QPainter *painter,
                                             const QWidget *widget) const
{
    const auto *spin = qstyleoption_cast<const QStyleOptionSpinBox *>(option);
    if (!spin)
        return true;
    const QStyle *proxy = q->proxy();
    const QPalette &palette = option->palette;
    const qreal ratio = qApp->devicePixelRatio();
    QPixmap canvas((QSizeF(option->rect.size()) * ratio).toSize());
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(Qt::transparent);

    QStyleOptionSpinBox local = *spin;
    local.rect = QRect(QPoint(0, 0), option->rect.size());
    const QRect up = proxy->subControlRect(QStyle::CC_SpinBox, &local, QStyle::SC_SpinBoxUp, widget);
    const QRect down = proxy->subControlRect(QStyle::CC_SpinBox, &local, QStyle::SC_SpinBoxDown, widget);
    const bool focus = option->state & QStyle::State_HasFocus;
    const QColor border = focus ? focusRim(palette) : controlRim(option, palette.color(QPalette::Base));
    const QColor arrow = withAlpha(palette.color(QPalette::WindowText), 220);
    const QColor disabledArrow = mix(arrow, palette.color(QPalette::Button), 50);
    const bool upEnabled = spin->stepEnabled & QAbstractSpinBox::StepUpEnabled;
    const bool downEnabled = spin->stepEnabled & QAbstractSpinBox::StepDownEnabled;
    {
        QPainter p(&canvas);
        const QRect r = local.rect;
        // A step button under the pointer or held shows it, framed or not.
        const bool active = option->state & QStyle::State_Active;
        auto stepFill = [&](QStyle::SubControl control, bool stepEnabled, const QRect &rect) {
            if (!active || !stepEnabled || spin->activeSubControls != control)
                return;
            if (option->state & QStyle::State_Sunken)
                p.fillRect(rect, palette.color(QPalette::Button).darker(150));
            else if (option->state & QStyle::State_MouseOver)
                p.fillRect(rect, palette.color(QPalette::Button).darker(120));
        };
        if (spin->frame) {
            p.setRenderHint(QPainter::Antialiasing);
            p.translate(0.5, 0.5);
            // The box is one field, its step buttons in it: the editor's own
            // field alone left a band of the window inside the rim, a box in
            // a box on the dark themes.
            // The editor fills its part in its own palette, which may differ
            // from the box's (the locked Black box): the box takes its colour.
            QColor field = palette.color(QPalette::Base);
            if (widget) {
                if (const auto *edit = widget->findChild<const QLineEdit *>(QString(), Qt::FindDirectChildrenOnly))
                    field = edit->palette().color(palette.currentColorGroup(), QPalette::Base);
            }
            roundedOutline(&p, QRectF(r.adjusted(0, 1, -1, -2)), field, Qt::transparent, 2, false);
            stepFill(QStyle::SC_SpinBoxUp, upEnabled, up.adjusted(0, -1, 0, 0));
            stepFill(QStyle::SC_SpinBoxDown, downEnabled, down.adjusted(0, 0, 0, 1));
            roundedOutline(&p, QRectF(r.adjusted(0, 1, -1, -2)), QColor(), border, 2, false);
            if (focus)
                roundedOutline(&p, QRectF(r.adjusted(1, 2, -2, -3)), QColor(),
                               withAlpha(palette.color(QPalette::Highlight), 40), 1.7, false);
            p.setRenderHint(QPainter::Antialiasing, false);
            p.resetTransform();
        } else {
            stepFill(QStyle::SC_SpinBoxUp, upEnabled, up);
            stepFill(QStyle::SC_SpinBoxDown, downEnabled, down);
        }
        if (!up.isEmpty()) {
            p.setPen(border);
            const int x = option->direction == Qt::RightToLeft ? up.right() : up.left();
            p.drawLine(x, up.top() - 1, x, down.bottom() + 1);
            p.drawLine(up.left(), r.height() / 2, up.right(), r.height() / 2);
        }
        if (spin->buttonSymbols == QAbstractSpinBox::PlusMinus) {
            QPoint c = up.center();
            p.setPen(upEnabled ? arrow : disabledArrow);
            p.drawLine(c.x() - 1, c.y(), c.x() + 3, c.y());
            p.drawLine(c.x() + 1, c.y() - 2, c.x() + 1, c.y() + 2);
            c = down.center();
            p.setPen(downEnabled ? arrow : disabledArrow);
            p.drawLine(c.x() - 1, c.y(), c.x() + 3, c.y());
        } else if (spin->buttonSymbols == QAbstractSpinBox::UpDownArrows) {
            // The arrow takes half the square it is given: a square across
            // the button's width makes a triangle that reads as one, not a dot.
            const auto arrowSquare = [](const QRect &button) {
                const int side = qMax(2, qMin(button.width() - 2, 2 * button.height()));
                return QRect(0, 0, side, side).translated(button.center() - QPoint(side / 2, side / 2) + QPoint(1, 0));
            };
            QStyleOption arrowOption = *option;
            arrowOption.rect = arrowSquare(up);
            if (!upEnabled)
                arrowOption.state &= ~QStyle::State_Enabled;
            drawIndicatorArrow(QStyle::PE_IndicatorArrowUp, &arrowOption, &p, widget);
            arrowOption = *option;
            arrowOption.rect = arrowSquare(down);
            if (!downEnabled)
                arrowOption.state &= ~QStyle::State_Enabled;
            drawIndicatorArrow(QStyle::PE_IndicatorArrowDown, &arrowOption, &p, widget);
        }
    }
    painter->drawPixmap(option->rect.topLeft(), canvas);
    return true;
}

bool AdobePhotoshopStylePrivate::drawMenuBarItem(const QStyleOption *option, QPainter *painter,
                                                 const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (!item || !widget)
        return true;
    const_cast<QWidget *>(widget)->setAttribute(Qt::WA_Hover);
    const QPalette &palette = option->palette;
    const bool enabled = option->state & QStyle::State_Enabled;
    const bool selected = option->state & QStyle::State_Selected;
    const QRect textRect = option->rect.adjusted(0, 1, 0, -3);
    painter->save();
    if (enabled && selected) {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(0.5, -0.5);
        // The dark gray theme's highlight lies as deep as its window (1.4:1):
        // the hovered item's fill leans away from its text until it shows.
        QColor fill = option->state & QStyle::State_Sunken ? palette.color(QPalette::Light)
                                                           : palette.color(QPalette::Highlight);
        if (!(option->state & QStyle::State_Sunken))
            fill = StyleHelper::colorStandingOut(fill, palette.color(QPalette::Window),
                                                 StyleHelper::farthestFrom(palette.color(QPalette::HighlightedText)),
                                                 StyleHelper::StateFillApart + 0.1);
        roundedOutline(painter, QRectF(option->rect.adjusted(2, 2, -3, -3)), fill,
                       palette.color(QPalette::Highlight).lighter(144), 2, false);
        painter->resetTransform();
        painter->setRenderHint(QPainter::Antialiasing, false);
    }
    int flags = Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip;
    flags |= q->proxy()->styleHint(QStyle::SH_UnderlineShortcut, option, widget) ? Qt::TextShowMnemonic
                                                                                  : Qt::TextHideMnemonic;
    const QPalette::ColorRole role = selected ? QPalette::HighlightedText
                                     : enabled ? QPalette::ButtonText
                                               : QPalette::Text;
    q->proxy()->drawItemText(painter, textRect, flags, palette, true, item->text, role);
    painter->restore();
    return true;
}

bool AdobePhotoshopStylePrivate::drawMenuItem(const QStyleOption *option, QPainter *painter,
                                              const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (!item)
        return true;
    const QStyle *proxy = q->proxy();
    const QPalette &palette = option->palette;
    const QRect r = option->rect;
    const bool enabled = option->state & QStyle::State_Enabled;
    const bool selected = option->state & QStyle::State_Selected;
    const bool checked = item->checked;
    const bool rtl = option->direction == Qt::RightToLeft;
    const int mnemonic = proxy->styleHint(QStyle::SH_UnderlineShortcut, option, widget) ? Qt::TextShowMnemonic
                                                                                         : Qt::TextHideMnemonic;
    painter->save();
    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        int b = 0;
        if (!item->text.isEmpty()) {
            painter->setFont(item->font);
            proxy->drawItemText(painter, r.adjusted(5, 0, -5, 0), Qt::AlignLeft | Qt::AlignVCenter, palette, enabled,
                                item->text, QPalette::Text);
            b = QFontMetrics(item->font).horizontalAdvance(item->text) + 5;
        }
        // Dark lies close to Base in the dark themes: the line must still part the menu.
        const QColor base = palette.color(QPalette::Base);
        const QColor line = StyleHelper::colorStandingOutOn(palette.color(QPalette::Dark).lighter(106), base, 3.0);
        painter->setPen(line);
        const int y = r.center().y();
        if (rtl)
            painter->drawLine(r.left() + 5, y, r.right() - b - 5, y);
        else
            painter->drawLine(r.left() + b + 5, y, r.right() - 5, y);
        painter->restore();
        return true;
    }
    if (enabled && selected) {
        painter->fillRect(r, palette.color(QPalette::Highlight));
        painter->setPen(palette.color(QPalette::Highlight));
        painter->drawRect(r.adjusted(0, 0, -1, -1));
    }
    const QObject *styleObject = option->styleObject;
    const bool comboPopup = qobject_cast<const QComboBox *>(widget)
                            || (styleObject && styleObject->property("_q_isComboBoxPopupItem").toBool());
    int checkColumn = qMax(item->maxIconWidth, 20);
    if (comboPopup) {
        checkColumn = item->icon.isNull() ? 0 : item->maxIconWidth;
    } else if (item->checkType != QStyleOptionMenuItem::NotCheckable) {
        const QRect check = QStyle::visualRect(option->direction, r,
                                               QRect(r.left() + 7, r.center().y() - 6, 14, 14));
        if (item->checkType & QStyleOptionMenuItem::Exclusive) {
            if (checked || (option->state & QStyle::State_Sunken)) {
                painter->setRenderHint(QPainter::Antialiasing);
                painter->setPen(Qt::NoPen);
                painter->setBrush(palette.color(selected  ? QPalette::HighlightedText
                                                : enabled ? QPalette::ButtonText
                                                          : QPalette::Text));
                painter->drawEllipse(check.adjusted(4, 4, -4, -4));
                painter->setRenderHint(QPainter::Antialiasing, false);
            }
        } else if (checked && item->icon.isNull()) {
            QStyleOptionMenuItem mark = *item;
            mark.rect = check;
            mark.state |= QStyle::State_On;
            proxy->drawPrimitive(QStyle::PE_IndicatorMenuCheckMark, &mark, painter, widget);
        } else if (item->icon.isNull()) {
            // Off, an on/off item keeps an empty box: without one it read as
            // a plain command.
            const QColor ground = palette.color(enabled && selected ? QPalette::Highlight : QPalette::Base);
            const QColor text = palette.color(selected  ? QPalette::HighlightedText
                                              : enabled ? QPalette::ButtonText
                                                        : QPalette::Text);
            painter->setPen(enabled ? StyleHelper::colorStandingOutOn(mix(text, ground, 70), ground, 3.0) : mix(text, ground, 50));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(check.adjusted(1, 1, -2, -2));
        }
    }
    const QRect iconRect = QStyle::visualRect(option->direction, r,
                                              QRect(r.left() + 4, r.top(), checkColumn, r.height()));
    if (!item->icon.isNull()) {
        if (checked && !comboPopup && item->checkType != QStyleOptionMenuItem::NotCheckable) {
            QStyleOption panel = *option;
            panel.rect = iconRect;
            panel.state |= QStyle::State_Sunken;
            if (selected) {
                const QColor button = mix(palette.color(QPalette::Window), palette.color(QPalette::Highlight), 50);
                panel.palette.setColor(QPalette::Button, button);
            }
            proxy->drawPrimitive(QStyle::PE_PanelButtonCommand, &panel, painter, widget);
        }
        int extent = proxy->pixelMetric(QStyle::PM_SmallIconSize, option, widget);
        if (const auto *combo = qobject_cast<const QComboBox *>(widget))
            extent = combo->iconSize().height();
        // On the highlight an icon is drawn as item views draw a selected
        // one, so that a mark of the highlight's own hue does not vanish.
        const QIcon::Mode mode = !enabled ? QIcon::Disabled : selected ? QIcon::Selected : QIcon::Normal;
        const QPixmap pixmap = item->icon.pixmap(QSize(extent, extent), painter->device()->devicePixelRatioF(), mode,
                                                 checked ? QIcon::On : QIcon::Off);
        const QSize size = pixmap.deviceIndependentSize().toSize();
        painter->drawPixmap(QRect(iconRect.center() - QPoint(size.width() / 2, size.height() / 2), size), pixmap);
    }
    const QRect textRect = QStyle::visualRect(
        option->direction, r,
        QRect(r.left() + checkColumn + 7, r.top() + 2, r.width() - checkColumn - item->reservedShortcutWidth - 21,
              r.height() - 4));
    QFont font = item->font;
    font.setPointSizeF(QFontInfo(item->font).pointSizeF());
    if (item->menuItemType == QStyleOptionMenuItem::DefaultItem)
        font.setWeight(QFont::Bold);
    painter->setFont(font);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip | mnemonic;
    QString text = item->text;
    QString shortcut;
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    if (tab >= 0) {
        shortcut = text.mid(tab + 1);
        text = text.left(tab);
    }
    const QRect shortcutRect = QStyle::visualRect(
        option->direction, r, QRect(textRect.right() + 1, textRect.top(), r.right() - textRect.right(), textRect.height()));
    auto drawTexts = [&](const QColor &color, const QPoint &shift) {
        painter->setPen(color);
        painter->drawText(textRect.translated(shift), flags, text);
        if (!shortcut.isEmpty())
            painter->drawText(shortcutRect.translated(shift), flags, shortcut);
    };
    // The etched copy reads as engraved on a light menu only: on a dark one
    // it doubled the disabled text.
    if (!enabled && !selected && proxy->styleHint(QStyle::SH_EtchDisabledText, option, widget)
        && kvr_isColorLight(palette.color(QPalette::Window)))
        drawTexts(palette.color(QPalette::Light), QPoint(1, 1));
    // The dark gray theme's highlighted text is a light grey that reads at
    // 3.4:1 on its blue: it leans to white or black, whichever reads better
    // there, until it reads as text.
    const QColor selectedText = textReadableOn(palette.color(QPalette::HighlightedText), palette.color(QPalette::Highlight));
    drawTexts(enabled && selected ? selectedText : palette.color(QPalette::Text), QPoint());
    if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
        const int side = (r.height() - 4) / 2;
        QStyleOptionMenuItem arrow = *item;
        arrow.rect = QStyle::visualRect(option->direction, r,
                                        QRect(r.right() - side - 3, r.center().y() - (r.height() - 4) / 4, side, side));
        arrow.state = option->state & QStyle::State_Enabled;
        if (selected)
            arrow.palette.setColor(QPalette::WindowText, selectedText);
        // The base style draws a disabled arrow in Mid over a Light etch,
        // which vanish on the menus' grounds: it takes the disabled text's
        // colour, unetched.
        if (!enabled) {
            arrow.palette.setColor(QPalette::Mid, palette.color(QPalette::Disabled, QPalette::Text));
            arrow.palette.setColor(QPalette::Light, palette.color(QPalette::Base));
        }
        proxy->drawPrimitive(rtl ? QStyle::PE_IndicatorArrowLeft : QStyle::PE_IndicatorArrowRight, &arrow, painter,
                             widget);
    }
    painter->restore();
    return true;
}

bool AdobePhotoshopStylePrivate::drawToolBoxTabShape(const QStyleOption *option, QPainter *painter,
                                                     const QWidget *) const
{
    const bool down = option->state & (QStyle::State_Sunken | QStyle::State_On);
    QBrush fill = option->palette.brush(QPalette::Button);
    // A hovered tab leans towards its text, so that it stands apart from one
    // at rest in light and dark themes alike.
    if (!down && (option->state & QStyle::State_MouseOver))
        fill = kvr_mixColors(fill.color(), option->palette.color(QPalette::ButtonText), 0.15);
    qDrawShadePanel(painter, option->rect, option->palette, down, 1, &fill);
    return true;
}

bool AdobePhotoshopStylePrivate::drawScrollBarAddSubLine(QStyle::ControlElement element, const QStyleOption *option,
                                                         QPainter *painter, const QWidget *widget) const
{
    const QPalette &palette = option->palette;
    painter->fillRect(option->rect, option->state & QStyle::State_Sunken
                                        ? palette.color(QPalette::Dark)
                                        : palette.color(QPalette::Light).lighter(132));
    const bool horizontal = option->state & QStyle::State_Horizontal;
    const bool add = element == QStyle::CE_ScrollBarAddLine;
    QStyle::PrimitiveElement arrow;
    if (horizontal) {
        const bool right = add != (option->direction == Qt::RightToLeft);
        arrow = right ? QStyle::PE_IndicatorArrowRight : QStyle::PE_IndicatorArrowLeft;
    } else {
        arrow = add ? QStyle::PE_IndicatorArrowDown : QStyle::PE_IndicatorArrowUp;
    }
    QStyleOption arrowOption = *option;
    arrowOption.rect = option->rect.adjusted(1, 1, -1, -1);
    q->proxy()->drawPrimitive(arrow, &arrowOption, painter, widget);
    return true;
}

bool AdobePhotoshopStylePrivate::drawScrollBarAddSubPage(QStyle::ControlElement, const QStyleOption *option,
                                                         QPainter *painter, const QWidget *) const
{
    painter->fillRect(option->rect, option->palette.color(QPalette::Light).lighter(132));
    return true;
}

bool AdobePhotoshopStylePrivate::drawScrollBarSlider(const QStyleOption *option, QPainter *painter,
                                                     const QWidget *) const
{
    const QPalette &palette = option->palette;
    const QColor groove = palette.color(QPalette::Light).lighter(132);
    // The black theme's button and groove are both nearly the window colour:
    // the thumb leans towards the text until it stands out from the groove.
    // Disabled, it still shows where the view lies, fainter: the dark
    // themes' Light sank into the groove (1.3:1).
    QColor fill = option->state & QStyle::State_Enabled
        ? StyleHelper::colorStandingOut(palette.color(QPalette::Button).lighter(125), groove,
                                        palette.color(QPalette::ButtonText), 3.0)
        : StyleHelper::colorStandingOutOn(palette.color(QPalette::Light), groove, StyleHelper::StateFillApart);
    // Under the pointer the thumb moves a step away from its resting face,
    // and held a step further the same way: both showed the resting thumb.
    if (option->state & QStyle::State_Enabled)
        fill = steppedFace(fill, groove, option->state & (QStyle::State_MouseOver | QStyle::State_Sunken) ? 1 : 0,
                           option->state & QStyle::State_Sunken ? 1 : 0);
    painter->save();
    painter->fillRect(option->rect, fill);
    painter->setPen(groove);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    painter->restore();
    return true;
}

bool AdobePhotoshopStylePrivate::drawTabBarTabShape(const QStyleOption *option, QPainter *painter,
                                                    const QWidget *widget) const
{
    const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option);
    if (!tab)
        return true;
    // A disabled tab takes the other tabs' colours, its label shows it
    // disabled: the Gray theme's disabled window is its lightest colour, and
    // a tab drawn in it looked current.
    QStyleOptionTab enabledColours;
    if (!(option->state & QStyle::State_Enabled)) {
        enabledColours = *tab;
        for (const QPalette::ColorRole role : { QPalette::Button, QPalette::Window })
            enabledColours.palette.setColor(QPalette::Disabled, role, tab->palette.color(QPalette::Active, role));
        option = &enabledColours;
    }
    switch (tab->shape) {
    case QTabBar::TriangularNorth:
    case QTabBar::TriangularSouth:
    case QTabBar::TriangularWest:
    case QTabBar::TriangularEast:
        q->QCommonStyle::drawControl(QStyle::CE_TabBarTabShape, option, painter, widget);
        return true;
    default:
        break;
    }
    QRect rect = option->rect;
    const bool rtlHorizontal = option->direction == Qt::RightToLeft
                               && (tab->shape == QTabBar::RoundedNorth || tab->shape == QTabBar::RoundedSouth);
    const bool lastInRow = tab->position == QStyleOptionTab::OnlyOneTab
                           || (rtlHorizontal ? tab->position == QStyleOptionTab::Beginning
                                             : tab->position == QStyleOptionTab::End);
    const bool vertical = tab->shape == QTabBar::RoundedWest || tab->shape == QTabBar::RoundedEast;
    if (!lastInRow) {
        const int overlap = q->proxy()->pixelMetric(QStyle::PM_TabBarTabOverlap, option, widget);
        if (vertical)
            rect.setBottom(rect.bottom() + overlap);
        else
            rect.setRight(rect.right() + overlap);
    }
    painter->save();
    // Every shape is drawn as a north tab through a transform.
    int w = rect.width();
    int h = rect.height();
    painter->translate(rect.topLeft());
    switch (tab->shape) {
    case QTabBar::RoundedSouth:
        // Half a turn and a mirror: upside down, left kept on the left.
        painter->translate(0, h);
        painter->scale(1, -1);
        break;
    case QTabBar::RoundedWest:
        painter->rotate(270);
        painter->scale(-1, 1);
        std::swap(w, h);
        break;
    case QTabBar::RoundedEast:
        painter->translate(rect.width(), 0);
        painter->rotate(90);
        std::swap(w, h);
        break;
    default:
        break;
    }
    const QRect north(0, 0, w, h);
    const bool selected = option->state & QStyle::State_Selected;
    const QColor base = tab->features & QStyleOptionTab::HasFrame ? option->palette.color(QPalette::Button)
                                                                  : option->palette.color(QPalette::Window);
    const bool enabled = option->state & QStyle::State_Enabled;
    const QColor highlight = option->palette.color(QPalette::Highlight);
    // A tab apart from the others (the current one, one under the pointer)
    // leans from their shade towards the colour given, or away from the
    // label where it would no longer read as body text there (a light label
    // on a mid-grey bar).
    // The current tab of a framed tab widget opens into its pane: it takes
    // the page's colour and runs over the pane's edge that the bar overlaps,
    // which otherwise ran under it as under the other tabs.
    const bool opens = selected && (tab->features & QStyleOptionTab::HasFrame) && !tab->documentMode;
    const QColor others = base.darker(110);
    const QColor label = option->palette.color(QPalette::WindowText);
    constexpr double change = 1.6;
    const auto apart = [&](const QColor &from, const QColor &towards, double ratio) {
        const QColor leaned = StyleHelper::colorStandingOut(from, others, towards, ratio);
        if (StyleHelper::contrastRatio(leaned, label) >= StyleHelper::TextReadable)
            return leaned;
        return StyleHelper::colorStandingOut(from, others, StyleHelper::farthestFrom(label), ratio);
    };
    // A shade darker stood 1.04 to 1.11:1 from the other tabs: a tint of the
    // highlight shows the pointer plainly.
    const QColor hovered = apart(kvr_mixColors(others, highlight, 0.22), label, change);
    QColor fill = others;
    // The current tab's lighter shade stood 1.1 to 1.3:1 from the others,
    // less than a hovered tab's tint, so the current one was the fainter: it
    // stands as far apart (or is white), in the bar's own grey, beside its
    // highlight bar.
    if (opens)
        fill = tab->palette.color(QPalette::Window);
    else if (selected)
        fill = enabled ? apart(base.lighter(104), Qt::white, qMax(change, StyleHelper::contrastRatio(hovered, others)))
                       : base.lighter(104);
    else if (enabled && (option->state & QStyle::State_MouseOver))
        fill = hovered;
    painter->setClipRect(north.adjusted(-1, -1, 1, opens ? 0 : selected ? -2 : -3));
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate(0.5, 0.5);
    const QColor outline = option->palette.color(QPalette::Light).lighter(110);
    // An opening tab's bottom edge falls below the clip: its sides meet the pane's.
    roundedOutline(painter, QRectF(north.adjusted(0, 0, -1, opens ? 3 : -1)), fill, outline, 2, false);
    // The current tab's lighter shade stood 1.1 to 1.3:1 from the others: a
    // highlight bar along its outer edge tells it at 3:1, from its own fill
    // and from the other tabs' edges.
    if (selected && enabled) {
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->translate(-0.5, -0.5);
        painter->fillRect(QRect(1, 0, w - 2, 2), markColor(markColor(highlight, fill), outline));
    }
    painter->restore();
    return true;
}

namespace {

// Darkening barely shows on the dark themes: there a hot or pressed section
// is drawn towards the text colour instead, no further than a light caption
// still reads on it.
QColor headerSectionFill(const QPalette &palette, bool sunken)
{
    const QColor button = palette.color(QPalette::Button);
    const QColor text = palette.color(QPalette::ButtonText);
    if (kvr_isColorLight(button))
        return button.darker(sunken ? 135 : 120);
    return kvr_mixColors(button, text, sunken ? 0.24 : 0.12);
}

// The caption drawn away from the ground in twentieths until it reads at
// ratio: on its own side of the ground first (a light caption lightens),
// across only when that side cannot reach it.
QColor readableCaption(const QColor &caption, const QColor &ground, double ratio)
{
    if (kvr_contrastRatio(caption, ground) >= ratio)
        return caption;
    const QColor white(Qt::white), black(Qt::black);
    const bool lighter = caption.lightnessF() >= ground.lightnessF();
    const QColor first = lighter ? white : black;
    const QColor target = kvr_contrastRatio(first, ground) >= ratio ? first : (lighter ? black : white);
    return StyleHelper::colorStandingOut(caption, ground, target, ratio);
}

} // namespace

// A hot or pressed section's fill leans towards the caption: the caption
// then leans away from it, as little as reads at 4.5:1.
bool AdobePhotoshopStylePrivate::drawHeaderLabel(const QStyleOption *option, QPainter *painter,
                                                 const QWidget *widget) const
{
    const auto *section = qstyleoption_cast<const QStyleOptionHeader *>(option);
    const bool sunken = option->state & QStyle::State_Sunken;
    if (!section || !(sunken || (option->state & QStyle::State_MouseOver)))
        return CommonStylePrivate::drawHeaderLabel(option, painter, widget);
    auto readable = [&](QPalette palette) {
        const QColor fill = headerSectionFill(palette, sunken);
        palette.setColor(QPalette::ButtonText, readableCaption(palette.color(QPalette::ButtonText), fill, 4.5));
        return palette;
    };
    if (const auto *record = qstyleoption_cast<const GridHeaderStyleOption *>(option)) {
        GridHeaderStyleOption header = *record;
        header.palette = readable(header.palette);
        return CommonStylePrivate::drawHeaderLabel(&header, painter, widget);
    }
    QStyleOptionHeader header = *section;
    header.palette = readable(header.palette);
    return CommonStylePrivate::drawHeaderLabel(&header, painter, widget);
}

bool AdobePhotoshopStylePrivate::drawHeaderSection(const QStyleOption *option, QPainter *painter,
                                                   const QWidget *widget) const
{
    const auto *header = qstyleoption_cast<const QStyleOptionHeader *>(option);
    if (!header)
        return true;
    const QPalette &palette = option->palette;
    const QRect r = option->rect;
    const bool horizontal = header->orientation == Qt::Horizontal;
    const bool sunken = option->state & QStyle::State_Sunken;
    const bool hover = option->state & QStyle::State_MouseOver;
    painter->save();
    if (widget && widget->inherits("Kavrin::GridBase") && !sunken && !hover)
        painter->fillRect(r, palette.color(QPalette::Button));
    const QRect inner = r.adjusted(0, 0, horizontal ? -2 : -1, horizontal ? -2 : -1);
    if (sunken || hover)
        painter->fillRect(inner, headerSectionFill(palette, sunken));
    const QColor line = palette.color(QPalette::Window).darker(138);
    painter->setPen(line);
    painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    if (horizontal) {
        if (header->position != QStyleOptionHeader::End && header->position != QStyleOptionHeader::OnlyOneSection) {
            const int top = r.top() + r.height() * 15 / 100;
            const int bottom = r.top() + r.height() * 85 / 100;
            painter->setPen(line.lighter(130));
            painter->drawLine(r.right(), top, r.right(), bottom);
            painter->setPen(line);
            painter->drawLine(r.right() - 1, top, r.right() - 1, bottom);
        }
    } else {
        painter->drawLine(r.right(), r.top(), r.right(), r.bottom());
    }
    painter->restore();
    return true;
}

// The label beside the bar, as QCommonStyle places it, stays in the text
// colour; only a label over the bar changes colour where the chunk runs.
bool AdobePhotoshopStylePrivate::drawProgressBarLabel(const QStyleOption *option, QPainter *painter,
                                                      const QWidget *widget) const
{
    const auto *bar = qstyleoption_cast<const QStyleOptionProgressBar *>(option);
    if (!bar)
        return true;
    // The label's option carries the label's rectangle; the bar is the widget's.
    if (!widget)
        return CommonStylePrivate::drawProgressBarLabel(option, painter, widget);
    QStyleOptionProgressBar whole = *bar;
    whole.rect = widget->rect();
    // A widget may give the bar only part of its width (spin buttons or a
    // dial beside it): the bar then ends at the label's far edge.
    if (bar->state & QStyle::State_Horizontal) {
        if (bar->direction == Qt::RightToLeft)
            whole.rect.setLeft(std::max(whole.rect.left(), option->rect.left()));
        else
            whole.rect.setRight(std::min(whole.rect.right(), option->rect.right()));
    }
    const QRect groove = q->proxy()->subElementRect(QStyle::SE_ProgressBarGroove, &whole, widget);
    // Beside the bar the two share one column at most.
    if (groove.contains(option->rect.center()))
        return CommonStylePrivate::drawProgressBarLabel(option, painter, widget);
    QPalette palette = option->palette;
    if (!(option->state & QStyle::State_Enabled)) {
        // The themes' disabled text stood about 2:1 on the ground beside the
        // bar, which the enabled parent paints: dimmer than the enabled label,
        // but it leans towards it until it still reads.
        palette.setColor(QPalette::Disabled, QPalette::Text,
                         kvr_readableDisabledText(palette, QPalette::Text,
                                                  {palette.color(QPalette::Active, QPalette::Window),
                                                   palette.color(QPalette::Active, QPalette::Base)},
                                                  3.0));
    }
    // Keep the label off the groove's end.
    QRect text = option->rect;
    if (bar->state & QStyle::State_Horizontal) {
        if (text.center().x() >= groove.center().x())
            text.setLeft(std::max(text.left(), groove.right() + 5));
        else
            text.setRight(std::min(text.right(), groove.left() - 5));
    }
    q->proxy()->drawItemText(painter, text, int(bar->textAlignment) | Qt::AlignVCenter | Qt::TextSingleLine,
                             palette, option->state & QStyle::State_Enabled, bar->text, QPalette::Text);
    return true;
}

} // namespace Kavrin
