// The base controls as real widgets: toggle switches of every shape in every
// state, colour and link buttons, and rich tooltips; the switches, colour
// buttons and tooltips also under each studio theme.

#include "Gallery.h"

#include "kavrin/widgets/ColorButton.h"
#include "kavrin/widgets/ColorPickerButton.h"
#include "kavrin/widgets/TextLinkButton.h"
#include "kavrin/widgets/TextLinkComboBox.h"
#include "kavrin/widgets/ToggleSwitch.h"
#include "kavrin/widgets/ToggleSwitch_p.h"
#include "kavrin/widgets/ToolTip.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCursor>
#include <QLinearGradient>
#include <QPainter>
#include <QStyle>
#include <QTest>

using namespace Kavrin;

using VhGallery::panelPalette;
using VhGallery::PanelLook;

namespace {

// Builds small throwaway panels of real controls, forces them into the wanted states and saves
// pictures of them. A state is set through attributes, private data or the animation clock, so
// most shots need no input; the hovered colour buttons also move the real pointer. Looks are
// application-wide: whichever was applied last stays in force, so a look is applied before the
// widgets that should show it are made. The pointer and the tooltip wrap mode are shared in the
// same way and are put back after use.
const QString Area = QStringLiteral("widget");

// Returns a panel without a parent, so the caller must delete it; that also deletes the controls
// placed on it. The background is filled from the palette, which lets a panel differ from the
// application's colours.
QWidget *panel(const QPalette &palette)
{
    auto *widget = new QWidget;
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
    return widget;
}

// A new value needs a row in the states table of paintToggleSwitches and, unless it is only off or
// on, a case in setState.
enum class SwitchState { Off, On, Hover, Pressed, DisabledOff, DisabledOn, Sliding };

void setState(ToggleSwitch *toggle, SwitchState state)
{
    // Without animation setOn takes effect at once, so the shot shows the switch at rest at its
    // end position.
    toggle->setAnimated(false);
    // Hover and pressed are shown on a switch that is off, to compare with "off".
    const bool on = state == SwitchState::On || state == SwitchState::DisabledOn || state == SwitchState::Sliding;
    toggle->setOn(on);
    switch (state) {
    case SwitchState::Hover:
        // No pointer is over the switch, so hovering is set by hand in two places: Qt's attribute,
        // from which style options take the mouse-over state, and the control's own flag for the
        // switch part.
        toggle->setAttribute(Qt::WA_UnderMouse);
        toggle->kvr_d()->overSwitch = true;
        break;
    case SwitchState::Pressed:
        // The switch is held down and never released, so it keeps its off value.
        toggle->setDown(true);
        break;
    case SwitchState::DisabledOff:
    case SwitchState::DisabledOn:
        toggle->setEnabled(false);
        break;
    case SwitchState::Sliding:
        // Halfway through the slide to on.
        toggle->setOn(false);
        // The order matters. The switch was set on above, so it first goes back to off while
        // animation is disabled; only then is animation enabled, and the last setOn starts a real
        // slide from off to on.
        toggle->setAnimated(true);
        toggle->setOn(true);
        // Moves the slide's clock forward instead of waiting for it. The value is tied to the
        // animation's duration: if that changes, this is no longer the midpoint.
        toggle->kvr_d()->animation->setCurrentTime(100);
        break;
    default:
        break;
    }
}

// A panel holding one switch of the shape in the state.
QWidget *switchHost(const QPalette &palette, int shape, SwitchState state)
{
    QWidget *host = panel(palette);
    auto *layout = new QVBoxLayout(host);
    auto *toggle = new ToggleSwitch(host);
    // The number is cast straight to the enum, so callers must stay within its range.
    toggle->setShape(ToggleSwitch::Shape(shape));
    toggle->setText(QStringLiteral("Snap to grid"));
    layout->addWidget(toggle);
    setState(toggle, state);
    host->resize(host->sizeHint() + QSize(20, 0));
    return host;
}

// Works in three rounds: one picture for each shape and state, one sheet per look with all of
// them, and one panel of variants per look. Six shapes in seven states make 42 pictures in the
// first round and 42 cells on each sheet.
void paintToggleSwitches(VhGallery::Gallery &g)
{
    // Names are picked by the same number that is cast to ToggleSwitch::Shape, so their order must
    // follow that enum and their count the loop bound of 6.
    static const char *const shapes[] = {"rectangle", "rectanglethin", "rounded", "roundedthin", "circle",
                                         "circlethin"};
    static const struct
    {
        SwitchState state;
        const char *name;
    } states[] = {
        {SwitchState::Off, "off"},
        {SwitchState::On, "on"},
        {SwitchState::Hover, "hover"},
        {SwitchState::Pressed, "pressed"},
        {SwitchState::DisabledOff, "disabledoff"},
        {SwitchState::DisabledOn, "disabledon"},
        {SwitchState::Sliding, "sliding"},
    };
    for (int shape = 0; shape < 6; ++shape) {
        for (const auto &state : states) {
            // This round applies no look: it uses the light panel palette and whatever style is in
            // force.
            QWidget *host = switchHost(panelPalette(false), shape, state.state);
            g.grab(Area, QStringLiteral("toggleswitch-%1").arg(QLatin1String(shapes[shape])),
                   QLatin1String(state.name), host);
            delete host;
        }
    }

    // Every shape in every state, one sheet per look.
    for (const PanelLook &look : VhGallery::panelLooks) {
        // Applied before the row loops, because the hosts made there take their style from the
        // application and their colours from the palette returned here.
        const QPalette palette = VhGallery::applyPanelLook(look);
        QList<QList<VhGallery::SheetCell>> rows;
        for (int shape = 0; shape < 6; ++shape) {
            QList<VhGallery::SheetCell> row;
            for (const auto &state : states) {
                QWidget *host = switchHost(palette, shape, state.state);
                // Shown, with its events handled, so that layout and styling are done before it is
                // rendered.
                host->show();
                QCoreApplication::processEvents();
                QImage image(host->size(), QImage::Format_ARGB32_Premultiplied);
                // A new QImage holds undefined pixels, so it is cleared before the host is drawn
                // on it.
                image.fill(Qt::transparent);
                host->render(&image);
                row.append({QStringLiteral("%1 %2").arg(QLatin1String(shapes[shape]), QLatin1String(state.name)), image});
                delete host;
            }
            rows.append(row);
        }
        g.save(Area, QStringLiteral("toggleswitch"), QLatin1String(look.name), VhGallery::sheet(rows, palette));
    }

    // Variants of the default shape in every look: the text on the other
    // side, right to left, no labels in the track, no text at all, a bigger font.
    for (const PanelLook &look : VhGallery::panelLooks) {
        QWidget *host = panel(VhGallery::applyPanelLook(look));
        auto *layout = new QVBoxLayout(host);
        // Returns the new switch so that a call can go on to set the one property its row is
        // about. No shape is set, which leaves the default one.
        const auto add = [&](const QString &text, bool on) {
            auto *toggle = new ToggleSwitch(host);
            toggle->setAnimated(false);
            toggle->setText(text);
            toggle->setOn(on);
            layout->addWidget(toggle);
            return toggle;
        };
        add(QStringLiteral("Text on the left, off"), false);
        add(QStringLiteral("Text on the left, on"), true);
        add(QStringLiteral("Text on the right"), true)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        add(QStringLiteral("Right to left"), true)->setLayoutDirection(Qt::RightToLeft);
        add(QStringLiteral("No labels"), true)->setVisibleLabels(false);
        add(QString(), false);
        add(QStringLiteral("Disabled"), true)->setEnabled(false);
        ToggleSwitch *large = add(QStringLiteral("Large font"), true);
        QFont font = large->font();
        // Scales from the current size, so 10 points become 16. This relies on a font sized in
        // points, since pointSizeF gives -1 for one sized in pixels.
        font.setPointSizeF(font.pointSizeF() * 1.6);
        large->setFont(font);
        host->resize(host->sizeHint().width() + 60, host->sizeHint().height());
        g.grab(Area, QStringLiteral("toggleswitch-variants"), QLatin1String(look.name), host);
        delete host;
    }
}

// Saves two pictures for a look: all swatches at rest, then two of them hovered. lookState joins
// the state and the look into one name.
void paintColorButtons(VhGallery::Gallery &g, const PanelLook &look)
{
    const QPalette palette = VhGallery::applyPanelLook(look);
    // The gradient runs from 0 to 120 in plain coordinates, not in proportion to the swatch it is
    // painted on.
    QLinearGradient gradient(0, 0, 120, 0);
    gradient.setColorAt(0, QColor(0xff, 0x80, 0x00));
    gradient.setColorAt(1, QColor(0x40, 0x00, 0xc0));
    QPixmap texture(8, 8);
    texture.fill(QColor(0xd0, 0xe8, 0xff));
    {
        QPainter p(&texture);
        // Two 4 by 4 squares in opposite corners of the 8 by 8 tile make a checkerboard when it
        // repeats.
        p.fillRect(0, 0, 4, 4, QColor(0x60, 0x90, 0xc0));
        p.fillRect(4, 4, 4, 4, QColor(0x60, 0x90, 0xc0));
    }

    QWidget *host = panel(palette);
    auto *layout = new QHBoxLayout(host);
    // Captures host and layout by reference. Both variables are given a new panel further down,
    // and the same lambda then fills that one; capturing by value would leave it adding to the
    // deleted panel.
    const auto addButton = [&](const QColor &color, const QString &text) {
        auto *button = new ColorButton(color, host);
        button->setText(text);
        layout->addWidget(button);
        return button;
    };
    addButton(QColor(0x20, 0x30, 0x60), QStringLiteral("Aa"));
    addButton(QColor(0xf8, 0xe8, 0x90), QStringLiteral("Aa"));
    addButton(QColor(0xc0, 0x20, 0x20), QStringLiteral("Aa"));
    addButton(Qt::white, QStringLiteral("Aa"));
    const auto addPicker = [&](const QBrush &brush) {
        // The dark grey only serves the constructor; the brush set next is what the swatch is
        // meant to show.
        auto *picker = new ColorPickerButton(Qt::darkGray, host);
        picker->setBrush(brush);
        layout->addWidget(picker);
        return picker;
    };
    addPicker(QBrush(QColor(0xff, 0x00, 0x00)));
    addPicker(QBrush(QColor(0x1e, 0x90, 0xff)));
    addPicker(QBrush(gradient));
    addPicker(QBrush(texture));
    g.grab(Area, QStringLiteral("colorbuttons"), VhGallery::lookState(QStringLiteral("normal"), look), host);
    delete host;

    // The light that follows the pointer over a hovered swatch.
    host = panel(palette);
    layout = new QHBoxLayout(host);
    ColorButton *first = nullptr;
    for (const QColor &color : {QColor(0x20, 0x30, 0x60), QColor(0xf8, 0xe8, 0x90)}) {
        ColorButton *button = addButton(color, QStringLiteral("Aa"));
        // Both swatches are marked as hovered although the pointer can be over only one; the first
        // is kept as the place to move it to.
        button->setAttribute(Qt::WA_UnderMouse);
        if (!first)
            first = button;
    }
    // The pointer over the first swatch's upper left, where the light gathers.
    host->show();
    // Global positions are dependable only once the window is on screen. If the wait times out,
    // the pointer stays where it is and the picture is still taken. For a swatch of 80 by 24 the
    // target is (20, 6).
    if (QTest::qWaitForWindowExposed(host))
        QCursor::setPos(first->mapToGlobal(QPoint(first->width() / 4, first->height() / 4)));
    g.grab(Area, QStringLiteral("colorbuttons"), VhGallery::lookState(QStringLiteral("hover"), look), host);
    delete host;
    // Takes the pointer far away so that it does not hover over the widgets of later pictures.
    QCursor::setPos(-10000, -10000);
}

void paintLinks(VhGallery::Gallery &g)
{
    for (const bool dark : {false, true}) {
        QWidget *host = panel(panelPalette(dark));
        auto *layout = new QVBoxLayout(host);
        // Each kind of control appears twice, as a hyperlink and without, so both forms can be
        // compared on one panel.
        for (const bool link : {true, false}) {
            auto *button = new TextLinkButton(host);
            button->setText(QStringLiteral("Clear filter"));
            button->setHyperlink(link);
            layout->addWidget(button);
            auto *combo = new TextLinkComboBox(host);
            combo->addItems({QStringLiteral("Equals"), QStringLiteral("Does not equal")});
            combo->setHyperlink(link);
            layout->addWidget(combo);
        }
        auto *coloured = new TextLinkButton(host);
        coloured->setText(QStringLiteral("Coloured link"));
        coloured->setHyperlink(true);
        // The text colour is fixed here and does not follow the palette, hence a lighter blue for
        // the dark panel.
        coloured->setTextColor(dark ? QColor(0x6c, 0xb4, 0xff) : QColor(0x11, 0x55, 0xcc));
        layout->addWidget(coloured);
        auto *disabled = new TextLinkButton(host);
        disabled->setText(QStringLiteral("Disabled"));
        disabled->setEnabled(false);
        layout->addWidget(disabled);
        host->resize(host->sizeHint() + QSize(40, 0));
        g.grab(Area, QStringLiteral("linkwidgets"), QLatin1String(dark ? "dark" : "light"), host);
        delete host;
    }
}

// Draws a rounded square with a white dot, scaled to the side. For 32 the square spans 1 to 31
// with a corner radius of about 5.3, and the dot starts at 9.6 and is 12.8 wide, which centres it.
// Dividing by 6.0 keeps the fraction that integer division would drop.
QIcon sampleIcon(int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x2b, 0x57, 0x9a));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(1, 1, side - 2, side - 2), side / 6.0, side / 6.0);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(side * 0.3, side * 0.3, side * 0.4, side * 0.4));
    return QIcon(pixmap);
}

void paintToolTips(VhGallery::Gallery &g, const PanelLook &look)
{
    // A tooltip is a window of its own, in its style's colours.
    VhGallery::applyPanelLook(look);
    // Long enough to need wrapping, and with both a doubled ampersand and a mnemonic, so the
    // pictures show how the tooltip treats each.
    const QString text = QStringLiteral("Rotates the selected objects by 90 degrees. Hold Shift && click to "
                                        "rotate the other way (&R)");
    // The rows vary title and icon size one against the other; the last repeats the first with the
    // other wrap mode, so those two can be compared directly.
    const struct
    {
        const char *state;
        QString title;
        QIcon icon;
        ToolTip::WrapMode mode;
    } tips[] = {
        {"titleicon", QStringLiteral("Rotate"), sampleIcon(32), ToolTip::LabelWrap},
        {"titlesmallicon", QStringLiteral("Rotate"), sampleIcon(16), ToolTip::LabelWrap},
        {"smallicon", QString(), sampleIcon(16), ToolTip::LabelWrap},
        {"title", QStringLiteral("Rotate"), QIcon(), ToolTip::LabelWrap},
        {"text", QString(), QIcon(), ToolTip::LabelWrap},
        {"paintwrap", QStringLiteral("Rotate"), sampleIcon(32), ToolTip::PaintWrap},
    };
    for (const auto &tip : tips) {
        // The wrap mode belongs to the class and not to one tooltip, so it is set before each
        // tooltip is built.
        ToolTip::setWrapMode(tip.mode);
        auto *widget = new ToolTip(tip.title, text, tip.icon, nullptr);
        widget->move(100, 100);
        g.grab(Area, QStringLiteral("tooltip"), VhGallery::lookState(QLatin1String(tip.state), look), widget);
        delete widget;
    }
    // The last row leaves PaintWrap in force, which would carry over to tooltips made later.
    ToolTip::setWrapMode(ToolTip::LabelWrap);
}

void paintControls(VhGallery::Gallery &g)
{
    paintToggleSwitches(g);
    for (const PanelLook &look : VhGallery::panelLooks)
        paintColorButtons(g, look);
    // The colour buttons leave the last panel look applied, and paintLinks sets none itself, so
    // the style is chosen here for it.
    VhGallery::applyStyle(VhGallery::FamilyLook);
    paintLinks(g);
    for (const PanelLook &look : VhGallery::panelLooks) {
        // Dark looks are passed over for tooltips, which take their colours from the style and not
        // from a panel palette.
        if (!look.dark)
            paintToolTips(g, look);
    }
}

} // namespace

VH_GALLERY_AREA(300, "widget-controls", paintControls);
