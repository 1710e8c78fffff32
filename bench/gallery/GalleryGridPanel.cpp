// The grid widget and its panel parts: the empty grid wide and narrow, the
// shade, push and close buttons in their states, a shadowed popup over the
// grid, and the zoom indicator at 125 % and 50 %, under each application
// style and theme.

#include "Gallery.h"
#include "GalleryGridTable.h"

#include "kavrin/grid/graphics/Effects.h"
#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/primitives/GridCloseButtonPrimitive.h"
#include "kavrin/grid/primitives/GridPushButtonPrimitive.h"
#include "kavrin/grid/primitives/GridShadeButtonPrimitive.h"
#include "kavrin/grid/primitives/GridWinShadowedPrimitive.h"
#include "kavrin/grid/primitives/GridZoomIndicatorPrimitive.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridThemeManager.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewport.h"
// No table view exists yet: the view tests' small view shows the zoom.
#include "tests/kavrin/grid/views/TestGridView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

using namespace Kavrin;

namespace {

// A bare control that makes setRoot() callable from outside and deletes the root itself. A
// primitive given to setRoot() therefore belongs to the control and must not be deleted elsewhere.
class Control : public GraphicControl
{
public:
    using GraphicControl::setRoot;
    ~Control() override { delete rootPrimitive(); }
};

// The ground of a panel with a caption under its button.
class Cell : public GraphicPrimitive
{
public:
    // The null parent makes the cell a root; its button is created as its child.
    Cell(GraphicControl *control, const QString &caption)
        : GraphicPrimitive(control, nullptr)
        , m_caption(caption)
    {
    }
    void paintEvent(QPainter &painter) override
    {
        const QPalette &palette = control()->palette();
        painter.fillRect(QRect(QPoint(0, 0), size()), palette.color(QPalette::Window));
        painter.setPen(palette.color(QPalette::WindowText));
        // The caption takes the lowest 20 pixels. In a control 64 high that is from 44 down, clear
        // of the buttons, which end at 36.
        painter.drawText(QRect(0, height() - 20, width(), 20), Qt::AlignCenter, m_caption);
    }

private:
    QString m_caption;
};

// The values index stateNames in addButton(), so both must keep the same order.
enum State { Rest, Hovered, Pressed };

// One button in one state, in a control of its own so that every state
// shows at once. The state is made with the control's own event handling.
void addButton(QWidget *host, QGridLayout *grid, int row, int column, int kind, bool flat, State state)
{
    static const char *const stateNames[] = {"rest", "hovered", "pressed"};
    QString caption = QString::fromLatin1(stateNames[state]);
    if (flat)
        caption = QStringLiteral("flat, ") + caption;
    auto *control = new Control;
    // Kind 0 is the shade button, 1 the push button and 2 the close button, whose small square
    // needs less width.
    control->setFixedSize(kind == 2 ? 70 : 120, 64);
    auto *cell = new Cell(control, caption);
    control->setRoot(cell);
    cell->setRect(QRect(QPoint(0, 0), control->size()));
    // The push and close buttons are held through this type too, so the flat setting and the
    // rectangle are applied once for all three.
    GridShadeButtonPrimitive *button = nullptr;
    QRect place(10, 8, 100, 28);
    if (kind == 0) {
        button = new GridShadeButtonPrimitive(cell);
        button->setText(QStringLiteral("Customer"));
    } else if (kind == 1) {
        button = new GridPushButtonPrimitive(cell);
        button->setText(QStringLiteral("Edit Filter"));
    } else {
        button = new GridCloseButtonPrimitive(cell);
        // A square of 16 around (35, 22): the middle of the 70 pixel control, and the same height
        // as the middle of the other buttons, 8 + 28 / 2 = 22.
        place = QRect(QPoint(35 - 8, 22 - 8), QSize(16, 16));
    }
    button->setFlat(flat);
    button->setRect(place);
    // The layout is installed on the host, so this makes the control a child of the host, which
    // deletes it.
    grid->addWidget(control, row, column);
    Q_UNUSED(host);
    const QPointF centre = place.center();
    // A pressed button is hovered first, as it would be under a real pointer. The cell starts at
    // the control's corner, so the button's rectangle serves as control coordinates.
    if (state != Rest)
        control->mouseOverUpdate(centre.toPoint(), true);
    if (state == Pressed) {
        // No release is sent, which leaves the button down when the host is grabbed.
        QMouseEvent press(QEvent::MouseButtonPress, centre, control->mapToGlobal(centre), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(control, &press);
    }
}

// A column for each state; the rows are shade, flat shade, push and close. The host lives on the
// stack and takes its controls with it once the picture is grabbed.
void paintButtons(VhGallery::Gallery &g, const QString &state)
{
    QWidget host;
    host.setPalette(QApplication::palette());
    auto *grid = new QGridLayout(&host);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(2);
    const State states[] = {Rest, Hovered, Pressed};
    int column = 0;
    for (const State state : states) {
        addButton(&host, grid, 0, column, 0, false, state);
        addButton(&host, grid, 1, column, 0, true, state);
        addButton(&host, grid, 2, column, 1, false, state);
        addButton(&host, grid, 3, column, 2, false, state);
        ++column;
    }
    g.grab(QStringLiteral("grid"), QStringLiteral("panelbuttons"), state, &host);
}

// A popup in the look of the field chooser: a framed panel with a caption and
// tabs of shade buttons.
class Popup : public GridWinShadowedPrimitive
{
public:
    // The positions are fixed numbers for the 160 by 124 rectangle that paintPopup() sets. The
    // tabs start at 30, 58 and 86, so the last ends at 110, and the close button starts at 160 - 5
    // - 13 = 142. Another popup size needs new numbers here.
    explicit Popup(GraphicPrimitive *parent)
        : GridWinShadowedPrimitive(parent)
    {
        const char *const names[] = {"Customer", "Country", "Order date"};
        int top = 30;
        for (const char *name : names) {
            auto *tab = new GridShadeButtonPrimitive(this);
            tab->setText(QString::fromLatin1(name));
            tab->setRect(QRect(10, top, 140, 24));
            top += 28;
        }
        auto *close = new GridCloseButtonPrimitive(this);
        close->setRect(QRect(QPoint(160 - 5 - 13, 5), QSize(13, 13)));
    }
    void paintContent(QPainter *painter) override
    {
        // Only the frame's colour comes from the grid's theme; the ground and the caption both use
        // the control's palette, so that they match.
        const QPalette &palette = GridBase::themeManager()->palette();
        const QRect r(QPoint(0, 0), size());
        // The window's ground keeps the caption readable in every look.
        painter->fillRect(r, control()->palette().color(QPalette::Window));
        painter->setPen(palette.color(QPalette::Light));
        // drawRect() draws its right and bottom lines one pixel beyond the given size, so the
        // rectangle is made one smaller to keep them inside.
        painter->drawRect(r.adjusted(0, 0, -1, -1));
        painter->setPen(control()->palette().color(QPalette::WindowText));
        QFont bold = control()->font();
        bold.setBold(true);
        painter->setFont(bold);
        painter->drawText(QRect(10, 4, 130, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Customization"));
    }
};

// Stripes of cells for the popup to lie over.
class Sheet : public GraphicPrimitive
{
public:
    using GraphicPrimitive::GraphicPrimitive;
    void paintEvent(QPainter &painter) override
    {
        const QPalette &palette = control()->palette();
        // Stripes of 24 pixels that alternate from Base: at a height of 240 they run from "Row 1"
        // to "Row 10".
        for (int y = 0; y < height(); y += 24) {
            const QRect row(0, y, width(), 24);
            painter.fillRect(row, palette.color((y / 24) % 2 ? QPalette::AlternateBase : QPalette::Base));
            painter.setPen(palette.color(QPalette::Text));
            painter.drawText(row.adjusted(6, 0, 0, 0), Qt::AlignVCenter, QStringLiteral("Row %1").arg(y / 24 + 1));
        }
    }
};

void paintPopup(VhGallery::Gallery &g, const QString &state)
{
    Control control;
    control.setPalette(QApplication::palette());
    control.resize(300, 240);
    auto *sheet = new Sheet(&control, nullptr);
    // From here the control owns the sheet, and the popup is the sheet's child.
    control.setRoot(sheet);
    sheet->setRect(QRect(0, 0, 300, 240));
    auto *popup = new Popup(sheet);
    // Ends at (230, 154) in a control of 300 by 240, so stripes stay visible on all four sides.
    popup->setRect(QRect(70, 30, 160, 124));
    g.grab(QStringLiteral("grid"), QStringLiteral("shadowedpopup"), state, &control);
}

// Shows the indicator's picture as its first frame draws it, before the fade
// has taken anything away.
class Indicator : public GridZoomIndicatorPrimitive
{
public:
    using GridZoomIndicatorPrimitive::GridZoomIndicatorPrimitive;
    // Gives a null image when no effect is registered for this indicator, so it has to be called
    // after showIndicator() and before the indicator is hidden.
    QImage picture()
    {
        auto *fade = static_cast<SmoothEffect *>(effects()->smoothEffect(this));
        return fade ? fade->image() : QImage();
    }
};

void paintZoom(VhGallery::Gallery &g, const QString &state)
{
    for (const double zoom : {1.25, 0.5}) {
        GridViewsTest::TestGrid grid;
        grid.resize(360, 220);
        GridViewsTest::TestGridView *view = grid.setTestView();
        // Switched off before the factor changes, so that the indicator created below is the one
        // in the picture.
        view->options()->setZoomIndicatorActive(false);
        view->options()->setZoomFactor(zoom);
        VhGallery::alignTextColumns(view);
        grid.show();
        QCoreApplication::processEvents();
        auto *indicator = new Indicator(view->layout(), view);
        indicator->showIndicator();
        // repaint() paints at once, where update() would only schedule it, so the first frame is
        // drawn before the effect's image is read.
        grid.gridViewport()->repaint();
        const QImage value = indicator->picture();
        // Hidden before the grid is rendered, or the render could add a partly faded copy beneath
        // the image drawn on top.
        indicator->setVisibility(false);
        QImage image(grid.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        grid.render(&image);
        {
            // The inner block ends the painter before the image is saved.
            QPainter painter(&image);
            // The indicator's rectangle is in viewport coordinates, while the image covers the
            // whole grid.
            painter.drawImage(grid.gridViewport()->mapTo(&grid, indicator->rect().topLeft()), value);
        }
        // 1.25 and 0.5 give exactly 125 and 50. The cast cuts off rather than rounds, so a factor
        // such as 0.29 would be named 28.
        g.save(QStringLiteral("grid"), QStringLiteral("zoomindicator"),
               QStringLiteral("%1-%2").arg(int(zoom * 100)).arg(state), image);
    }
}

void paintEmptyGrid(VhGallery::Gallery &g, const QString &state)
{
    const struct
    {
        const char *name;
        QSize size;
    } sizes[] = {{"wide", QSize(420, 260)}, {"narrow", QSize(110, 200)}};
    // A bare GridBase with no view set; the size's name goes in front of the look's, as in "wide-"
    // and "narrow-".
    for (const auto &size : sizes) {
        GridBase grid;
        grid.resize(size.size);
        g.grab(QStringLiteral("grid"), QStringLiteral("emptygrid"),
               QStringLiteral("%1-%2").arg(QString::fromLatin1(size.name), state), &grid);
    }
}

void paintGridPanel(VhGallery::Gallery &g)
{
    // The four painters build their own widgets and share nothing but the gallery and the look's
    // name, so their order is free.
    VhGallery::forEachLook([&g](const QString &state) {
        paintEmptyGrid(g, state);
        paintButtons(g, state);
        paintPopup(g, state);
        paintZoom(g, state);
    });
}

} // namespace

VH_GALLERY_AREA(710, "grid", paintGridPanel);
