// The ribbon's application menu, opened from the system button: commands with
// a split "Save As" whose side page lists choices, the recent-documents pane
// and the button row; and the backstage view with its page and command column,
// below the tabs and (under a full-window style) with its close button.

#include "Gallery.h"

#include "tests/kavrin/ribbon/RibbonDemo.h"

#include "kavrin/ribbon/RibbonBackstagePage.h"
#include "kavrin/ribbon/RibbonBackstageView.h"
#include "kavrin/ribbon/RibbonBackstageViewMenu.h"
#include "kavrin/ribbon/RibbonBar.h"
#include "kavrin/ribbon/RibbonMainWindow.h"
#include "kavrin/ribbon/RibbonPageSystemPopup.h"
#include "kavrin/ribbon/RibbonPageSystemRecentFileList.h"
#include "kavrin/ribbon/RibbonSystemButton.h"
#include "kavrin/ribbon/RibbonSystemMenu.h"
#include "kavrin/styles/AdobePhotoshopStyle.h"
#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/OfficeStyle.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <memory>

using namespace Kavrin;

using VhGallery::shot;

namespace {

// Pictures the ribbon's application menu and then its backstage view, each under six looks. Both
// halves apply the look, build a fresh window and wait until it is exposed before taking a
// picture, because popup positions are read from the screen. The menu half merges separate popup
// windows into one image, while the backstage half needs a picture of the main window alone. A
// round whose window is not exposed in time is skipped and the loop goes on.
const QString Area = QStringLiteral("ribbon");

// One row of the table below: the name goes into the state label of each picture, and the number
// selects the style.
struct Look
{
    const char *name;
    int theme; // a VhGallery look
};

const Look Looks[] = {{"common", -2}, {"office", -1}, {"lightgray", 0}, {"gray", 1}, {"darkgray", 2}, {"black", 3}};

// The result becomes the base of a FullWindowStyle, and a proxy style takes ownership of its base,
// so this has to be a separate object and not the style the application is using.
QStyle *makeStyle(const Look &look)
{
    return VhGallery::makeStyle(look.theme);
}

void applyStyle(const Look &look)
{
    VhGallery::applyStyle(look.theme);
}

// Asks for the full-window backstage.
class FullWindowStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;
    // Answers one custom hint with 1 and forwards the others. Drawing is not overridden either, so
    // it still comes from the base style and the picture keeps the colours of its look.
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *data) const override
    {
        if (hint == QStyle::SH_CustomBase + 5)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

// Returns the window still hidden, so that callers can add the system button and its menu or
// backstage before showing it. The unique_ptr also frees the window when a caller leaves a round
// early with continue.
std::unique_ptr<RibbonMainWindow> makeWindow()
{
    auto window = std::make_unique<RibbonMainWindow>();
    window->setCentralWidget(new QTextEdit);
    RibbonDemo::fill(window->ribbonBar());
    window->setGeometry(40, 40, 900, 520);
    return window;
}

// Window, menu and side page as they lie on the screen.
QImage compose(QWidget *window, const QList<QWidget *> &popups)
{
    // The image covers the union of all the rectangles in screen coordinates, and each part is
    // drawn at its offset from the union's corner. With a 900x520 window at (40,40) and a 200x500
    // popup at (30,100), the image is 910x560, the window lands at (10,0) and the popup at (0,60).
    QRect all(window->mapToGlobal(QPoint(0, 0)), window->size());
    for (QWidget *popup : popups)
        all |= QRect(popup->mapToGlobal(QPoint(0, 0)), popup->size());
    QImage image(all.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and a popup reaching past the window leaves areas that
    // no part covers.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.drawImage(window->mapToGlobal(QPoint(0, 0)) - all.topLeft(), shot(window));
    // Later entries are painted over earlier ones, so the list runs from the lowest popup to the
    // topmost.
    for (QWidget *popup : popups)
        painter.drawImage(popup->mapToGlobal(QPoint(0, 0)) - all.topLeft(), shot(popup));
    return image;
}

void paintSystemMenu(VhGallery::Gallery &g)
{
    for (const Look &look : Looks) {
        applyStyle(look);
        auto window = makeWindow();
        QAction *file = window->ribbonBar()->addSystemButton(QStringLiteral("&File"));
        // The menu is the one hanging on the action that addSystemButton returns; the commands,
        // side page, recent list and bottom buttons below are all added to it.
        auto *menu = qobject_cast<RibbonSystemMenu *>(file->menu());
        const struct
        {
            const char *text;
            int symbol;
        } commands[] = {{"&New", 52}, {"&Open...", 398}, {"&Save", 65}, {"Save &As", 385}, {"&Print", 116},
                        {"&Close", 202}};
        QAction *saveAs = nullptr;
        for (const auto &command : commands) {
            QAction *action = menu->addAction(RibbonDemo::icon(command.symbol), QString::fromLatin1(command.text));
            // The entry is recognised by its exact text, ampersand included. If the label changes
            // in the table, this comparison has to change too, or saveAs stays null when the side
            // page is attached and placed.
            if (QLatin1String(command.text) == QLatin1String("Save &As"))
                saveAs = action;
        }
        RibbonPageSystemPopup *page = menu->addPageSystemPopup(QStringLiteral("Save a copy of the design"), saveAs, true);
        QAction *design = page->addAction(RibbonDemo::icon(385), QStringLiteral("&Design file"));
        design->setToolTip(QStringLiteral("Keep the whole design, pages and components, in one file"));
        QAction *pdf = page->addAction(RibbonDemo::icon(116), QStringLiteral("&PDF document"));
        pdf->setToolTip(QStringLiteral("A read-only copy to share or print"));
        RibbonPageSystemRecentFileList *recent = menu->addPageSystemRecentFileList();
        recent->updateRecentFileActions({"/home/designer/landing page.vhd", "/home/designer/checkout flow.vhd",
                                         "/home/designer/projects/a rather long folder/dashboard with charts.vhd",
                                         "/home/designer/icons.vhd", "/home/designer/onboarding.vhd"});
        menu->addSystemMenuButton(QStringLiteral("Options"));
        menu->addSystemMenuButton(QStringLiteral("E&xit"));

        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            continue;
        RibbonSystemButton *button = window->ribbonBar()->systemButton();
        g.save(Area, QStringLiteral("sysbutton"), QString::fromLatin1(look.name),
               shot(window.get()).copy(0, 0, 300, 80));
        // A click would run the menu's own modal loop; open it as the click places it.
        menu->popup(button->mapToGlobal(QPoint(0, button->height())));
        // The menu's place on the screen is read by compose, so it has to be exposed first.
        if (!QTest::qWaitForWindowExposed(menu))
            continue;
        g.save(Area, QStringLiteral("sysmenu"), QString::fromLatin1(look.name), compose(window.get(), {menu}));

        // A recent document under the keyboard.
        QTest::keyClick(recent, Qt::Key_Down);
        // The keys are sent straight to the list, so it need not hold the focus.
        QTest::keyClick(recent, Qt::Key_Down);
        g.save(Area, QStringLiteral("sysmenu"), QStringLiteral("%1_recent").arg(QString::fromLatin1(look.name)),
               compose(window.get(), {menu}));

        // The side page of "Save As", opened by making it the active item as
        // hovering does; popping it up again would move it off the side area.
        menu->setActiveAction(saveAs);
        // Runs only if activating the item has not already opened the page; it then goes to the
        // top right corner of the "Save As" item.
        if (!page->isVisible())
            page->popup(menu->mapToGlobal(menu->actionGeometry(saveAs).topRight()));
        // If the page is not exposed in time, only its picture is dropped; the page and the menu
        // are still closed below.
        if (QTest::qWaitForWindowExposed(page)) {
            page->setActiveAction(design);
            g.save(Area, QStringLiteral("sysmenu"), QStringLiteral("%1_page").arg(QString::fromLatin1(look.name)),
                   compose(window.get(), {menu, page}));
        }
        page->close();
        menu->close();
    }
}

// The order of the actions matters: two pages take indexes 0 and 1, so "Save" is index 2, the
// command that paintBackstage hovers. An entry inserted before it would move the highlight
// elsewhere.
void addBackstageContent(RibbonBackstageView *view)
{
    const struct
    {
        const char *title;
        const char *text;
        int symbol;
    } pages[] = {{"&Info", "Landing page.vhd\n\nPages: 4   Components: 37\nLast saved today at 14:05", 946},
                 {"&Open", "Recent designs\n\nlanding page.vhd\ncheckout flow.vhd\ndashboard with charts.vhd", 398}};
    for (const auto &entry : pages) {
        auto *page = new RibbonBackstagePage;
        auto *layout = new QVBoxLayout(page);
        auto *label = new QLabel(QString::fromLatin1(entry.text));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        QFont font = label->font();
        // Scales the label's own font, so a 10 point font becomes 12 points and keeps its family.
        font.setPointSizeF(font.pointSizeF() * 1.2);
        label->setFont(font);
        layout->addWidget(label);
        layout->addStretch();
        auto *action = new QWidgetAction(view);
        action->setText(QString::fromLatin1(entry.title));
        action->setIcon(RibbonDemo::icon(entry.symbol));
        // The action takes ownership of the page. Entries with a widget are the pages, while the
        // plain actions added after the loop are commands.
        action->setDefaultWidget(page);
        view->addAction(action);
    }
    view->addAction(RibbonDemo::icon(65), QStringLiteral("&Save"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    view->addAction(RibbonDemo::icon(385), QStringLiteral("Save &As"));
    view->addAction(QString())->setSeparator(true);
    view->addAction(QStringLiteral("Save & Close"));
    view->addAction(QStringLiteral("&Close"));
}

void paintBackstage(VhGallery::Gallery &g)
{
    for (const Look &look : Looks) {
        applyStyle(look);
        for (const bool fullWindow : {false, true}) {
            // Over a style of the same look: the proxy owns its base.
            std::unique_ptr<FullWindowStyle> style(fullWindow ? new FullWindowStyle(makeStyle(look)) : nullptr);
            // Declared after the style so that it is destroyed first, also on continue: setStyle
            // does not take ownership, and the view must not outlive the style it uses.
            auto window = makeWindow();
            window->ribbonBar()->addSystemButton(QStringLiteral("&File"));
            auto *view = new RibbonBackstageView(window.get());
            window->ribbonBar()->systemButton()->setBackstage(view);
            if (style) {
                view->setStyle(style.get());
                // A style set on a widget does not pass to its children, so the command column
                // needs it as well.
                view->menu()->setStyle(style.get());
            }
            addBackstageContent(view);
            window->show();
            if (!QTest::qWaitForWindowExposed(window.get()))
                continue;
            // Here a real click can open the backstage, unlike the system menu above, which is
            // popped up directly.
            QTest::mouseClick(window->ribbonBar()->systemButton(), Qt::LeftButton);
            // Hover a command so that its highlight shows next to the selected page.
            RibbonBackstageViewMenu *menu = view->menu();
            const QPoint hovered = menu->actionRect(view->actions().at(2)).center();
            // The first move lands one pixel off, so the second is a change of position even if
            // the pointer already stood at the centre.
            QTest::mouseMove(menu, hovered + QPoint(1, 1));
            QTest::mouseMove(menu, hovered);
            // Keeps the two pictures of a look apart, for example "gray" and "gray_fullwindow".
            const QString state = QString::fromLatin1(look.name) + (fullWindow ? QStringLiteral("_fullwindow") : QString());
            g.save(Area, QStringLiteral("backstage"), state, shot(window.get()));
            view->close();
            window.reset();
        }
    }
}

void paintRibbonBackstage(VhGallery::Gallery &g)
{
    paintSystemMenu(g);
    paintBackstage(g);
}

} // namespace

VH_GALLERY_AREA(340, "ribbon", paintRibbonBackstage);
