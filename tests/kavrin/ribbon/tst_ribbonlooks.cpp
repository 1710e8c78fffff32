// The ribbon as a person reads it in every look of the family: texts, marks
// and states measured from the rendered pixels, as scripts/contrast.py does.

#include "RibbonDemo.h"
#include "RibbonLooks.h"
#include "common/ImageCounts.h"

#include "kavrin/ribbon/RibbonBackstagePage.h"
#include "kavrin/ribbon/RibbonBackstageView.h"
#include "kavrin/ribbon/RibbonBackstageViewMenu.h"
#include "kavrin/ribbon/RibbonBackstageView_p.h"
#include "kavrin/ribbon/RibbonBar.h"
#include "kavrin/ribbon/RibbonBar_p.h"
#include "kavrin/ribbon/RibbonGallery.h"
#include "kavrin/ribbon/RibbonGalleryGroup.h"
#include "kavrin/ribbon/RibbonGalleryItem.h"
#include "kavrin/base/RibbonGroupStyleOption.h"
#include "kavrin/ribbon/RibbonGroup.h"
#include "kavrin/ribbon/RibbonGroupPopup.h"
#include "kavrin/ribbon/RibbonGroup_p.h"
#include "kavrin/ribbon/RibbonKeyTip.h"
#include "kavrin/ribbon/RibbonMainWindow.h"
#include "kavrin/ribbon/RibbonPage.h"
#include "kavrin/ribbon/RibbonPagePopup.h"
#include "kavrin/ribbon/RibbonPageSystemPopup.h"
#include "kavrin/ribbon/RibbonPageSystemRecentFileList.h"
#include "kavrin/ribbon/RibbonQuickAccessBar.h"
#include "kavrin/ribbon/RibbonSearchBar.h"
#include "kavrin/ribbon/RibbonSliderPane.h"
#include "kavrin/ribbon/RibbonStatusBar.h"
#include "kavrin/ribbon/RibbonSystemButton.h"
#include "kavrin/ribbon/RibbonSystemMenu.h"
#include "kavrin/ribbon/RibbonSystemMenuButton.h"
#include "kavrin/ribbon/RibbonTabBar.h"
#include "kavrin/ribbon/RibbonTitleBarWidget.h"
#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/StyleHelper.h"

#include <QAction>
#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QHBoxLayout>
#include <QSlider>
#include <QToolButton>
#include <QWidgetAction>

#include <iterator>
#include <memory>

using namespace Kavrin;

namespace {

using RibbonLooks::addLooks;
using RibbonLooks::makeStyle;

// The commonest colour of a rectangle of a picture: the ground there.
QRgb groundOf(const QImage &image, const QRect &rect)
{
    return VHTest::commonestColor(image.copy(rect & image.rect()));
}

// The strongest contrast of any pixel of a rectangle against a ground.
double strongest(const QImage &image, const QRect &rect, QRgb ground)
{
    double best = 1.0;
    const QRect r = rect & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x)
            best = qMax(best, StyleHelper::contrastRatio(QColor::fromRgb(image.pixel(x, y)), QColor::fromRgb(ground)));
    }
    return best;
}

// An icon is a meaningful mark on its ground: the cores of its strokes stand
// 3:1 there, a run of pixels rather than a stray one (a small icon's thin
// strokes are mostly antialiased edges).
bool iconStandsOut(const QImage &image, const QRect &rect, QRgb ground, QString *why)
{
    int ink = 0;
    int strong = 0;
    const QRect r = rect & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const double ratio = StyleHelper::contrastRatio(QColor::fromRgb(image.pixel(x, y)), QColor::fromRgb(ground));
            ink += ratio >= 1.5;
            strong += ratio >= 3.0;
        }
    }
    *why = QStringLiteral("%1 of %2 icon pixels at 3:1 on %3").arg(strong).arg(ink).arg(QColor::fromRgb(ground).name());
    return strong >= 8;
}

RibbonGroup *groupTitled(RibbonPage *page, const QString &title)
{
    for (RibbonGroup *group : page->groups()) {
        if (group->title() == title)
            return group;
    }
    return nullptr;
}

// A dark palette as a user or an application may give the window.
QPalette darkPalette()
{
    QPalette palette = QApplication::palette();
    const struct
    {
        QPalette::ColorRole role;
        QRgb rgb;
    } colours[] = { { QPalette::Window, 0x2b2b2b },   { QPalette::WindowText, 0xf0f0f0 }, { QPalette::Button, 0x3c3c3c },
                    { QPalette::ButtonText, 0xf0f0f0 }, { QPalette::Base, 0x1e1e1e },      { QPalette::Text, 0xf0f0f0 },
                    { QPalette::Light, 0x505050 },    { QPalette::Midlight, 0x454545 },   { QPalette::Mid, 0x303030 },
                    { QPalette::Dark, 0x202020 },     { QPalette::Shadow, 0x101010 } };
    for (const auto &c : colours)
        palette.setColor(c.role, QColor::fromRgb(c.rgb));
    return palette;
}

// Eight labelled items, four to a row.
struct LabelledGallery
{
    LabelledGallery()
    {
        for (int i = 0; i < 8; ++i) {
            auto *item = new RibbonGalleryItem;
            item->setText(QStringLiteral("Style %1").arg(i));
            item->setIcon(RibbonDemo::icon(600 + i));
            group.appendItem(item);
        }
        gallery.setLabelsVisible(true);
        gallery.setGalleryGroup(&group);
        gallery.resize(4 * 64 + 20, 200);
    }
    RibbonGalleryGroup group;
    RibbonGallery gallery;
};

QToolButton *buttonFor(QWidget *root, const QString &text)
{
    for (QToolButton *button : root->findChildren<QToolButton *>()) {
        if (button->defaultAction() && button->defaultAction()->text() == text)
            return button;
    }
    return nullptr;
}

QRect rectIn(const QWidget *widget, const QWidget *ancestor)
{
    return QRect(widget->mapTo(ancestor, QPoint(0, 0)), widget->size());
}

} // namespace

class tst_RibbonLooks : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<RibbonMainWindow> m_window;

    // The demo window under a look, with a checked tool in the Clipboard group.
    bool makeWindow(int look)
    {
        QApplication::setStyle(makeStyle(look));
        if (auto *style = qobject_cast<CommonStyle *>(QApplication::style()))
            style->setAnimationEnabled(false);
        m_window.reset(RibbonDemo::makeWindow(1000));
        RibbonGroup *clipboard = groupTitled(m_window->ribbonBar()->page(0), QStringLiteral("Clipboard"));
        if (!clipboard)
            return false;
        QAction *ruler = clipboard->addAction(RibbonDemo::icon(610), QStringLiteral("Ruler"), Qt::ToolButtonTextBesideIcon);
        ruler->setCheckable(true);
        ruler->setChecked(true);
        QAction *grid = clipboard->addAction(RibbonDemo::icon(611), QStringLiteral("Grid"), Qt::ToolButtonTextBesideIcon);
        grid->setCheckable(true);
        m_window->show();
        return QTest::qWaitForWindowExposed(m_window.get());
    }

    QImage shot() const { return m_window->grab().toImage(); }

    // The File menu of the window's system button.
    RibbonSystemMenu *fileMenu()
    {
        QAction *file = m_window->ribbonBar()->addSystemButton(QStringLiteral("&File"));
        return qobject_cast<RibbonSystemMenu *>(file->menu());
    }

    bool openMenu(RibbonSystemMenu *menu)
    {
        menu->popup(m_window->ribbonBar()->systemButton()->mapToGlobal(QPoint(0, 20)));
        return QTest::qWaitForWindowExposed(menu);
    }

    // The backstage of the window's system button: the page "Info", then
    // "Save", a separator and "Close"; open on its page.
    struct Backstage
    {
        RibbonBackstageView *view = nullptr;
        RibbonBackstageViewMenu *menu = nullptr;
        QWidgetAction *info = nullptr;
        QAction *save = nullptr;
        QAction *separator = nullptr;
        QAction *close = nullptr;
    };
    Backstage openBackstage()
    {
        Backstage b;
        m_window->ribbonBar()->addSystemButton(QStringLiteral("&File"));
        b.view = new RibbonBackstageView(m_window.get());
        auto *page = new RibbonBackstagePage;
        b.info = new QWidgetAction(b.view);
        b.info->setText(QStringLiteral("Info"));
        b.info->setIcon(RibbonDemo::icon(946));
        b.info->setDefaultWidget(page);
        b.view->addAction(b.info);
        b.save = b.view->addAction(RibbonDemo::icon(65), QStringLiteral("Save"));
        b.separator = new QAction(b.view);
        b.separator->setSeparator(true);
        b.view->addAction(b.separator);
        b.close = b.view->addAction(QStringLiteral("Close"));
        m_window->ribbonBar()->systemButton()->setBackstage(b.view);
        b.view->open();
        b.view->setActivePage(page);
        QCoreApplication::processEvents();
        b.menu = b.view->findChild<RibbonBackstageViewMenu *>();
        return b;
    }

private Q_SLOTS:
    void cleanup() { m_window.reset(); }

    // Group captions are text: 4.5:1 against the page.
    void groupLabelReads_data() { addLooks(); }
    void groupLabelReads()
    {
        QFETCH(int, look);
        QVERIFY(makeWindow(look));
        RibbonGroup *group = groupTitled(m_window->ribbonBar()->page(0), QStringLiteral("Paragraph"));
        QVERIFY(group);
        const QImage image = shot();
        const QRect r = rectIn(group, m_window.get());
        const int caption = RibbonBarPrivate::get(m_window->ribbonBar())->groupTitleHeight();
        const QRect strip(r.left() + 4, r.bottom() - caption + 1, r.width() - 12, caption);
        const QRgb ground = groundOf(image, strip);
        const double ratio = strongest(image, strip, ground);
        QVERIFY2(ratio >= 4.5, qPrintable(QString::number(ratio)));
    }

    // The bars that set the contextual tabs apart are a quiet divider, as in
    // the light looks, not a bright stripe in the dark ones.
    void contextDividerIsQuiet_data() { addLooks(); }
    void contextDividerIsQuiet()
    {
        QFETCH(int, look);
        QVERIFY(makeWindow(look));
        RibbonTabBar *tabs = RibbonBarPrivate::get(m_window->ribbonBar())->tabBar();
        RibbonTab *design = nullptr;
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->ribbonTab(i)->text() == QLatin1String("Design"))
                design = tabs->ribbonTab(i);
        }
        QVERIFY(design && design->isVisible());
        const QImage image = shot();
        const QRect r = rectIn(design, m_window.get());
        const QRect divider(r.left() - 1, r.top() + 2, 3, r.height() - 6);
        const QRgb ground = groundOf(image, QRect(r.left() - 12, r.top() + 2, 8, r.height() - 6));
        const double ratio = strongest(image, divider, ground);
        QVERIFY2(ratio < 3.0, qPrintable(QString::number(ratio)));
    }

    // A checked tool tells its state by a mark of 3:1 against the page, and
    // looks apart from an unchecked one.
    void checkedToolStandsOut_data() { addLooks(); }
    void checkedToolStandsOut()
    {
        QFETCH(int, look);
        QVERIFY(makeWindow(look));
        QToolButton *ruler = buttonFor(m_window.get(), QStringLiteral("Ruler"));
        QVERIFY(ruler && ruler->isChecked() && ruler->isVisible());
        const QImage image = ruler->grab().toImage();
        const QRect frame = image.rect();
        // The button's edge: its outline or the edge of its fill.
        QRect edge(frame.left(), frame.top() + frame.height() / 2 - 2, 3, 4);
        const QRgb page = groundOf(m_window->grab(QRect(ruler->mapTo(m_window.get(), QPoint(-6, 0)), QSize(4, ruler->height()))).toImage(),
                                   QRect(0, 0, 4, ruler->height()));
        const double ratio = strongest(image, edge, page);
        QVERIFY2(ratio >= 3.0, qPrintable(QString::number(ratio)));

        // Pressed is another state: its edge is not the checked one.
        QToolButton *grid = buttonFor(m_window.get(), QStringLiteral("Grid"));
        QVERIFY(grid && !grid->isChecked());
        QTest::mousePress(grid, Qt::LeftButton, {}, QPoint(4, grid->height() / 2));
        QVERIFY(grid->isDown());
        const QImage pressed = grid->grab().toImage();
        QTest::mouseRelease(grid, Qt::LeftButton, {}, QPoint(4, grid->height() / 2));
        const QColor checkedEdge = QColor::fromRgb(image.pixel(0, frame.height() / 2));
        const QColor pressedEdge = QColor::fromRgb(pressed.pixel(0, pressed.height() / 2));
        const double apart = StyleHelper::contrastRatio(checkedEdge, pressedEdge);
        QVERIFY2(apart >= 1.5, qPrintable(QStringLiteral("%1 %2 %3").arg(checkedEdge.name(), pressedEdge.name()).arg(apart)));
    }

    // The checked view of the status bar stands out from the bar, as a
    // checked ribbon tool does.
    void checkedStatusViewStandsOut_data() { addLooks(); }
    void checkedStatusViewStandsOut()
    {
        QFETCH(int, look);
        QVERIFY(makeWindow(look));
        auto *status = new RibbonStatusBar;
        m_window->setStatusBar(status);
        auto *views = new RibbonStatusBarGroup;
        for (int i = 0; i < 3; ++i) {
            auto *action = new QAction(RibbonDemo::icon(600 + i), QStringLiteral("View %1").arg(i + 1), views);
            action->setCheckable(true);
            views->addAction(action);
        }
        views->actions().first()->setChecked(true);
        status->addPermanentWidget(views);
        m_window->resize(1000, 501);
        QCoreApplication::processEvents();
        QToolButton *view = buttonFor(views, QStringLiteral("View 1"));
        QVERIFY(view && view->isChecked() && view->isVisible());
        const QImage bar = status->grab().toImage();
        const QRect r = rectIn(view, status);
        const QRgb ground = groundOf(bar, QRect(r.left() - 40, r.top(), 30, r.height()));
        const double ratio = strongest(bar, QRect(r.left(), r.top() + r.height() / 2 - 2, 2, 4), ground);
        QVERIFY2(ratio >= 3.0, qPrintable(QString::number(ratio)));
    }

    // The File button's label reads on its colour, at rest and hovered, in
    // every look and on a dark palette of the family look.
    void fileLabelReads_data()
    {
        addLooks();
        QTest::addRow("Common on dark") << -3;
    }
    void fileLabelReads()
    {
        QFETCH(int, look);
        QVERIFY(makeWindow(look == -3 ? -2 : look));
        if (look == -3)
            m_window->setPalette(darkPalette());
        m_window->ribbonBar()->addSystemButton(QStringLiteral("&File"));
        RibbonSystemButton *file = m_window->ribbonBar()->systemButton();
        QVERIFY(file);
        QTRY_VERIFY(file->isVisible());
        for (const bool hovered : {false, true}) {
            if (hovered) {
                QTest::mouseMove(file, file->rect().center());
                QEnterEvent enter(file->rect().center(), file->mapTo(m_window.get(), file->rect().center()),
                                  file->mapToGlobal(file->rect().center()));
                QCoreApplication::sendEvent(file, &enter);
                QTRY_VERIFY(file->underMouse() || file->testAttribute(Qt::WA_UnderMouse));
            }
            const QImage image = file->grab().toImage();
            const QRgb ground = groundOf(image, image.rect());
            const double ratio = strongest(image, image.rect().adjusted(2, 2, -2, -2), ground);
            QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1 %2").arg(hovered).arg(ratio)));
        }
    }

    // The ribbon's own images (a group's dialog launcher, the quick access
    // bar's menu arrow) stand out from a dark window in the family look.
    void imagesOnDarkWindow()
    {
        QVERIFY(makeWindow(-2));
        m_window->setPalette(darkPalette());
        RibbonGroup *clipboard = groupTitled(m_window->ribbonBar()->page(0), QStringLiteral("Clipboard"));
        clipboard->setOptionButtonVisible(true);
        QCoreApplication::processEvents();
        auto *launcher = clipboard->findChild<RibbonGroupOption *>();
        QVERIFY(launcher && launcher->isVisible());
        QToolButton *arrow = nullptr;
        for (QToolButton *button : m_window->ribbonBar()->quickAccessBar()->findChildren<QToolButton *>()) {
            if (button->objectName() == QLatin1String("KvrRibbonQuickAccessButton"))
                arrow = button;
        }
        QVERIFY(arrow && arrow->isVisible());
        for (QWidget *mark : {static_cast<QWidget *>(launcher), static_cast<QWidget *>(arrow)}) {
            const QImage image = m_window->grab(QRect(mark->mapTo(m_window.get(), QPoint(0, 0)), mark->size())).toImage();
            const QRgb ground = groundOf(image, image.rect());
            const double ratio = strongest(image, image.rect(), ground);
            QVERIFY2(ratio >= 3.0, qPrintable(QStringLiteral("%1 %2").arg(mark->metaObject()->className()).arg(ratio)));
        }
    }

    // The quick access bar's overflow chevron in the caption strip, the one
    // way to the commands that no longer fit, is a mark of 3:1 there.
    void quickAccessOverflowStandsOut_data() { addLooks(); }
    void quickAccessOverflowStandsOut()
    {
        QFETCH(int, look);
        QApplication::setStyle(makeStyle(look));
        m_window.reset(RibbonDemo::makeWindow(250, 300));
        m_window->ribbonBar()->setFrameThemeEnabled(true);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        const auto *extension = m_window->ribbonBar()->quickAccessBar()->findChild<QToolButton *>(
            QStringLiteral("qt_toolbar_ext_button"));
        QVERIFY(extension && extension->isVisible());
        // The caption the frame draws is on the window's own surface.
        m_window->repaint();
        QPaintDevice *device = m_window->backingStore()->paintDevice();
        QCOMPARE(device->devType(), int(QInternal::Image));
        const QImage surface = static_cast<QImage *>(device)->copy();
        const QRect rect(extension->mapToGlobal(QPoint(0, 0)) - m_window->mapToGlobal(QPoint(0, 0)), extension->size());
        const QImage image = surface.copy(rect);
        const QRgb ground = groundOf(image, image.rect());
        QString why;
        QVERIFY2(iconStandsOut(image, image.rect(), ground, &why), qPrintable(why));
    }

    // The search field's magnifier, the only sign of what the field is for,
    // stands out from the field at 3:1.
    void searchMagnifierStandsOut_data() { addLooks(); }
    void searchMagnifierStandsOut()
    {
        QFETCH(int, look);
        QVERIFY(makeWindow(look));
        QWidget host;
        auto *layout = new QHBoxLayout(&host);
        auto *search = new RibbonSearchBar(m_window->ribbonBar());
        layout->addWidget(search);
        search->setCompact(false);
        host.resize(400, 40);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        const QImage image = search->grab().toImage();
        const int side = image.height();
        const QRect square(image.width() - side, 0, side, side);
        const QRgb ground = groundOf(image, square.adjusted(2, 2, -2, -2));
        const double ratio = strongest(image, square.adjusted(3, 3, -3, -3), ground);
        QVERIFY2(ratio >= 3.0, qPrintable(QString::number(ratio)));
        // Big enough to tell what it is: the studio looks' wide frame metric
        // shrank it twice, to 7 px in an 18 px field.
        const QRect ink = VHTest::boundsOf(image.copy(square.adjusted(3, 3, -3, -3)), [&](QRgb pixel) {
            return StyleHelper::contrastRatio(QColor::fromRgb(pixel), QColor::fromRgb(ground)) >= 3.0;
        });
        QVERIFY2(ink.height() * 2 >= side, qPrintable(QStringLiteral("%1 of %2").arg(ink.height()).arg(side)));
    }

    // The status bar's zoom slider: its groove and handle are marks of 3:1
    // against the bar.
    void zoomSliderStandsOut_data() { addLooks(); }
    void zoomSliderStandsOut()
    {
        QFETCH(int, look);
        QVERIFY(makeWindow(look));
        auto *status = new RibbonStatusBar;
        m_window->setStatusBar(status);
        auto *zoom = new RibbonSliderPane;
        zoom->setRange(10, 400);
        zoom->setValue(100);
        zoom->setFixedWidth(160);
        status->addPermanentWidget(zoom);
        m_window->resize(1000, 501);
        QCoreApplication::processEvents();
        QSlider *slider = zoom->findChild<QSlider *>();
        QVERIFY(slider && slider->isVisible());
        const QImage bar = status->grab().toImage();
        const QRect r = rectIn(slider, status);
        const QRgb ground = groundOf(bar, QRect(0, r.top(), 40, r.height()));
        const double ratio = strongest(bar, r, ground);
        QVERIFY2(ratio >= 3.0, qPrintable(QString::number(ratio)));
    }

    // A reduced group's popup and the minimized ribbon's page popup lie over
    // the document: each edge reaches 3:1 against the document and against
    // the popup's own ground just inside it (2.7-3.0:1 on the group popup's
    // ground, 1.4-1.9:1 at the page popup's bottom).
    void popupsHaveEdges_data() { addLooks(); }
    void popupsHaveEdges()
    {
        QFETCH(int, look);
        QVERIFY(makeWindow(look));
        RibbonBar *bar = m_window->ribbonBar();
        RibbonGroup *editing = groupTitled(bar->page(0), QStringLiteral("Editing"));
        QVERIFY(editing);
        QWidget *groupPopup = RibbonGroupPrivate::get(editing)->popup(true);
        QVERIFY(groupPopup);
        groupPopup->resize(groupPopup->sizeHint());
        const QImage groupImage = groupPopup->grab().toImage();

        RibbonPagePopup *pagePopup = RibbonBarPrivate::get(bar)->pagePopup();
        bar->setMinimized(true);
        QTest::mouseClick(RibbonBarPrivate::get(bar)->tabBar()->ribbonTab(0), Qt::LeftButton);
        QTRY_VERIFY(pagePopup->isVisible());
        const QImage pageImage = pagePopup->grab().toImage();
        pagePopup->hide();

        const QColor document = m_window->centralWidget()->palette().color(QPalette::Base);
        for (const auto &[name, image] : { std::pair{ "group", &groupImage }, std::pair{ "page", &pageImage } }) {
            const int right = image->width() - 1;
            const int bottom = image->height() - 1;
            // Each side's edge pixel, and the step inwards past it; the page
            // popup's top lies against the tabs.
            QList<std::pair<QPoint, QPoint>> sides = { { QPoint(0, bottom / 2), QPoint(2, 0) },
                                                       { QPoint(right, bottom / 2), QPoint(-2, 0) },
                                                       { QPoint(4, bottom), QPoint(0, -2) } };
            if (image == &groupImage)
                sides.append({ QPoint(right / 2, 0), QPoint(0, 2) });
            for (const auto &[point, inwards] : sides) {
                const QColor edge = QColor::fromRgb(image->pixel(point));
                const QColor ground = QColor::fromRgb(image->pixel(point + inwards));
                const double over = StyleHelper::contrastRatio(edge, document);
                const double on = StyleHelper::contrastRatio(edge, ground);
                QVERIFY2(over >= 3.0 && on >= 3.0,
                         qPrintable(QStringLiteral("%1 popup at (%2, %3): edge %4, %5:1 over the document %6, "
                                                   "%7:1 on its ground %8")
                                        .arg(QLatin1String(name))
                                        .arg(point.x())
                                        .arg(point.y())
                                        .arg(edge.name())
                                        .arg(over)
                                        .arg(document.name())
                                        .arg(on)
                                        .arg(ground.name())));
            }
        }
    }

    // The open page's tab is outlined at 3:1 against the tab row.
    void selectedTabStandsOut_data() { addLooks(); }
    void selectedTabStandsOut()
    {
        QFETCH(int, look);
        QVERIFY(makeWindow(look));
        RibbonTabBar *tabs = RibbonBarPrivate::get(m_window->ribbonBar())->tabBar();
        RibbonTab *home = tabs->ribbonTab(0);
        QVERIFY(home && home->isVisible());
        const QImage image = shot();
        const QRect r = rectIn(home, m_window.get());
        const QRgb ground = groundOf(image, QRect(r.right() + 8, r.top() + 4, 20, r.height() / 2));
        const double ratio = strongest(image, QRect(r.left(), r.top() + r.height() / 2, 2, 4), ground);
        QVERIFY2(ratio >= 3.0, qPrintable(QString::number(ratio)));
    }

    // A contextual tab wears its context's colour, as its header does.
    void contextualTabWearsItsColour_data() { addLooks(); }
    void contextualTabWearsItsColour()
    {
        QFETCH(int, look);
        QVERIFY(makeWindow(look));
        RibbonTabBar *tabs = RibbonBarPrivate::get(m_window->ribbonBar())->tabBar();
        RibbonTab *layout = nullptr;
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->ribbonTab(i)->text() == QLatin1String("Layout"))
                layout = tabs->ribbonTab(i);
        }
        QVERIFY(layout && layout->isVisible());
        const QColor context = layout->page()->contextColor();
        const QImage image = shot();
        const QColor fill = QColor::fromRgb(groundOf(image, rectIn(layout, m_window.get()).adjusted(3, 3, -3, -6)));
        QVERIFY2(fill.hsvSaturation() >= 15 && qAbs(fill.hsvHue() - context.hsvHue()) <= 20,
                 qPrintable(fill.name()));
    }

    // Gallery items: each of rest, hover, current and pressed is told from
    // every other by a rim 3:1 from the other's or a fill 1.5:1 from it (the
    // pressed item shared the current one's fill, the studio hover stood
    // 1.3:1 beside current, the family hover rim 2.5:1); on a dark palette
    // no state lights the item up (near-white hover, light-grey current).
    void galleryItemStates_data()
    {
        addLooks();
        QTest::addRow("Common, dark palette") << -3;
    }
    void galleryItemStates()
    {
        QFETCH(int, look);
        QVERIFY(makeWindow(look));
        LabelledGallery labelled;
        RibbonGallery &gallery = labelled.gallery;
        if (look == -3)
            gallery.setPalette(darkPalette());
        gallery.show();
        QVERIFY(QTest::qWaitForWindowExposed(&gallery));
        gallery.setCurrentIndex(1);
        gallery.setSelectedIndex(2);
        const QImage resting = gallery.grab().toImage();
        const QPoint at = gallery.itemRect(3).center();
        gallery.setSelectedIndex(3);
        QTest::mousePress(gallery.viewport(), Qt::LeftButton, {}, at);
        const QImage pressedImage = gallery.grab().toImage();
        QTest::mouseRelease(gallery.viewport(), Qt::LeftButton, {}, QPoint(-5, -5));

        struct Look
        {
            const char *name;
            QColor rim; // the left edge, halfway down the label strip
            QColor fill; // just inside it, clear of the label
        };
        const auto sample = [&](const char *name, const QImage &image, int index) {
            const QRect item = gallery.itemRect(index).translated(gallery.viewport()->pos());
            return Look{ name, QColor::fromRgb(image.pixel(item.left(), item.bottom() - 4)),
                         QColor::fromRgb(image.pixel(item.left() + 2, item.bottom() - 4)) };
        };
        const Look states[] = { sample("rest", resting, 0), sample("current", resting, 1),
                                sample("hover", resting, 2), sample("pressed", pressedImage, 3) };
        for (size_t i = 0; i < std::size(states); ++i) {
            for (size_t j = i + 1; j < std::size(states); ++j) {
                const Look &a = states[i];
                const Look &b = states[j];
                const double rims = StyleHelper::contrastRatio(a.rim, b.rim);
                const double fills = StyleHelper::contrastRatio(a.fill, b.fill);
                QVERIFY2(rims >= 3.0 || fills >= 1.5,
                         qPrintable(QStringLiteral("%1 / %2: rims %3 %4 at %5:1, fills %6 %7 at %8:1")
                                        .arg(QLatin1String(a.name), QLatin1String(b.name), a.rim.name(), b.rim.name())
                                        .arg(rims)
                                        .arg(a.fill.name(), b.fill.name())
                                        .arg(fills)));
            }
        }
        if (look == -3) {
            for (const Look &state : states) {
                const double towardsWhite = StyleHelper::contrastRatio(state.fill, Qt::white);
                QVERIFY2(towardsWhite >= 3.0, qPrintable(QStringLiteral("%1 fill %2 lights up: %3:1 from white")
                                                             .arg(QLatin1String(state.name), state.fill.name())
                                                             .arg(towardsWhite)));
            }
        }
    }

    // Every label reads on what lies under it: the box of a checked, hovered
    // or pressed item, which holds its label, and the gallery's own ground
    // (dark text on the studio blue at 2.1-3.1:1, white on the family look's
    // light fill on a dark palette at 1.05:1, DarkGray's ground 3.66:1).
    void galleryLabelsRead_data()
    {
        addLooks();
        QTest::addRow("Common, dark palette") << -3;
    }
    void galleryLabelsRead()
    {
        QFETCH(int, look);
        QVERIFY(makeWindow(look));
        LabelledGallery labelled;
        RibbonGallery &gallery = labelled.gallery;
        if (look == -3)
            gallery.setPalette(darkPalette());
        gallery.show();
        QVERIFY(QTest::qWaitForWindowExposed(&gallery));
        gallery.setCurrentIndex(1);
        gallery.setSelectedIndex(2);
        const QImage resting = gallery.grab().toImage();
        const QPoint at = gallery.itemRect(2).center();
        QTest::mousePress(gallery.viewport(), Qt::LeftButton, {}, at);
        const QImage pressed = gallery.grab().toImage();
        QTest::mouseRelease(gallery.viewport(), Qt::LeftButton, {}, QPoint(-5, -5));
        const int labelHeight = gallery.fontMetrics().height();
        for (const QImage *image : { &resting, &pressed }) {
            for (int index = 0; index < 8; ++index) {
                const QRect item = gallery.itemRect(index).translated(gallery.viewport()->pos());
                if (item.height() < labelHeight)
                    continue;
                const QRect label(item.left() + 2, item.bottom() - labelHeight + 1, item.width() - 4, labelHeight - 1);
                const QRgb ground = groundOf(*image, label);
                const double ratio = strongest(*image, label, ground);
                QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("item %1%2: %3 on %4")
                                                      .arg(index)
                                                      .arg(image == &pressed ? QStringLiteral(" pressed") : QString())
                                                      .arg(ratio)
                                                      .arg(QColor::fromRgb(ground).name())));
            }
        }
    }

    // The system menu's recent documents, their caption and its buttons read
    // on the menu's ground (DarkGray's light menu showed them in light grey:
    // 1.20, 2.13 and 2.13:1), and the menu shows where it ends.
    void systemMenuReads_data() { addLooks(); }
    void systemMenuReads()
    {
        QFETCH(int, look);
        QVERIFY(makeWindow(look));
        RibbonSystemMenu *menu = fileMenu();
        QVERIFY(menu);
        for (const char *text : { "&New", "&Open...", "&Save" })
            menu->addAction(QString::fromLatin1(text));
        RibbonPageSystemRecentFileList *recent = menu->addPageSystemRecentFileList();
        recent->updateRecentFileActions({ QStringLiteral("/home/designer/landing page.vhd"),
                                          QStringLiteral("/home/designer/icons.vhd") });
        menu->addSystemMenuButton(QStringLiteral("Options"));
        QVERIFY(openMenu(menu));
        const QImage image = menu->grab().toImage();
        const QList<QAction *> entries = recent->recentFileActions();
        QVERIFY(!entries.isEmpty());
        const QRect entry(recent->mapTo(menu, recent->actionRect(entries.first()).topLeft()),
                          recent->actionRect(entries.first()).size());
        const QRgb entryGround = groundOf(image, entry);
        const double entryRatio = strongest(image, entry, entryGround);
        QVERIFY2(entryRatio >= 4.5, qPrintable(QStringLiteral("entry %1 on %2").arg(entryRatio).arg(QColor::fromRgb(entryGround).name())));
        // The pane's caption, above its first entry and the caption's rule.
        const QPoint paneTop = recent->mapTo(menu, QPoint(0, 0));
        const QRect caption(paneTop, QSize(recent->width() / 2, entry.top() - paneTop.y() - 3));
        const QRgb captionGround = groundOf(image, caption);
        const double captionRatio = strongest(image, caption, captionGround);
        QVERIFY2(captionRatio >= 4.5, qPrintable(QStringLiteral("caption %1 on %2").arg(captionRatio).arg(QColor::fromRgb(captionGround).name())));
        auto *button = menu->findChild<RibbonSystemMenuButton *>();
        QVERIFY(button);
        const QRect buttonRect(button->mapTo(menu, QPoint(0, 0)), button->size());
        const QRgb buttonGround = groundOf(image, buttonRect);
        const double buttonRatio = strongest(image, buttonRect.adjusted(3, 3, -3, -3), buttonGround);
        QVERIFY2(buttonRatio >= 4.5, qPrintable(QStringLiteral("button %1 on %2").arg(buttonRatio).arg(QColor::fromRgb(buttonGround).name())));
        // The menu's edge, or its fill, stands out from the window it opens over.
        const QColor window = m_window->palette().color(QPalette::Window);
        const QColor edge = QColor::fromRgb(image.pixel(image.width() - 1, image.height() / 2));
        const QColor fill = QColor::fromRgb(image.pixel(image.width() - 4, image.height() / 2));
        const double edgeRatio = qMax(StyleHelper::contrastRatio(edge, window), StyleHelper::contrastRatio(fill, window));
        QVERIFY2(edgeRatio >= 3.0, qPrintable(QStringLiteral("edge %1 %2 on %3").arg(edgeRatio).arg(edge.name(), window.name())));
        menu->close();
    }

    // The backstage's menu: the open page is told apart from a hovered
    // command, the page item shows the arrow of what opens from it, and the
    // labels start in one column whatever their icons.
    void backstageMenuReads_data() { addLooks(); }
    void backstageMenuReads()
    {
        QFETCH(int, look);
        QVERIFY(makeWindow(look));
        const Backstage backstage = openBackstage();
        RibbonBackstageView *view = backstage.view;
        RibbonBackstageViewMenu *menu = backstage.menu;
        QWidgetAction *info = backstage.info;
        QAction *save = backstage.save;
        QAction *close = backstage.close;
        QTRY_VERIFY(view->isVisible());
        QVERIFY(menu && menu->isVisible());
        const QRect infoRect = menu->actionRect(info);
        const QRect saveRect = menu->actionRect(save);
        // From outside the item first: the pointer may rest there from before.
        QTest::mouseMove(menu, QPoint(saveRect.center().x(), menu->height() - 2));
        QTest::mouseMove(menu, saveRect.center());
        QTRY_VERIFY(RibbonBackstageViewPrivate::get(view)->m_hoveredAction == save);
        const QImage image = menu->grab().toImage();
        // The open page and the hovered command stand apart by their rims at
        // 3:1 or their fills at 1.5:1 (the office look's 2.9:1 and 1.26:1).
        const auto at = [&](const QRect &item, int dx) { return QColor::fromRgb(image.pixel(item.left() + dx, item.center().y())); };
        const double rims = StyleHelper::contrastRatio(at(infoRect, 1), at(saveRect, 1));
        const double fills = StyleHelper::contrastRatio(at(infoRect, 4), at(saveRect, 4));
        // On both fills the icon follows its label: the label 4.5:1, the icon
        // 3:1 (the window's dark icon stood 1.76:1 on Gray's selection).
        const int large = m_window->style()->pixelMetric(QStyle::PM_LargeIconSize);
        for (const QRect &item : { infoRect, saveRect }) {
            const QRgb fill = image.pixel(item.left() + 4, item.center().y());
            const QRect icon(item.left() + 15, item.top() + 2, large, item.height() - 4);
            QString why;
            QVERIFY2(iconStandsOut(image, icon, fill, &why), qPrintable(why));
            const QRect label(icon.right() + 4, item.top() + 2, 60, item.height() - 4);
            const double text = strongest(image, label, fill);
            QVERIFY2(text >= 4.5, qPrintable(QStringLiteral("label %1:1 on %2").arg(text).arg(QColor::fromRgb(fill).name())));
        }
        QVERIFY2(rims >= 3.0 || fills >= 1.5,
                 qPrintable(QStringLiteral("rims %1 %2 at %3:1, fills %4 %5 at %6:1")
                                .arg(at(infoRect, 1).name(), at(saveRect, 1).name())
                                .arg(rims)
                                .arg(at(infoRect, 4).name(), at(saveRect, 4).name())
                                .arg(fills)));

        // The first ink column of each label, right of the icon column.
        const int from = infoRect.left() + 15 + m_window->style()->pixelMetric(QStyle::PM_LargeIconSize) + 2;
        const auto labelStart = [&](const QRect &item) {
            const QRgb ground = groundOf(image, QRect(from, item.top() + 2, item.width() - from - 30, item.height() - 4));
            for (int x = from; x < item.right() - 30; ++x) {
                for (int y = item.top() + 2; y < item.bottom() - 2; ++y) {
                    if (StyleHelper::contrastRatio(QColor::fromRgb(image.pixel(x, y)), QColor::fromRgb(ground)) >= 3.0)
                        return x;
                }
            }
            return -1;
        };
        const int infoStart = labelStart(infoRect);
        QVERIFY(infoStart > 0);
        QVERIFY2(qAbs(labelStart(saveRect) - infoStart) <= 1, qPrintable(QString::number(labelStart(saveRect))));
        QVERIFY2(qAbs(labelStart(menu->actionRect(close)) - infoStart) <= 1,
                 qPrintable(QString::number(labelStart(menu->actionRect(close)))));

        // The page item's arrow at its right end.
        const QRect arrowArea(infoRect.right() - 24, infoRect.top() + 4, 20, infoRect.height() - 8);
        const QRgb ground = groundOf(image, arrowArea);
        const double arrow = strongest(image, arrowArea, ground);
        QVERIFY2(arrow >= 3.0, qPrintable(QString::number(arrow)));
        view->close();
    }

    // The page's frame and the minimized bar's bottom line are quiet lines:
    // they show against the grounds beside them at least as much as the
    // faintest light look's page frame does (Gray, 1.38:1). DarkGray's frame
    // was the bar's own colour, Black's 1.04:1.
    void barLinesShow_data() { addLooks(); }
    void barLinesShow()
    {
        QFETCH(int, look);
        QVERIFY(makeWindow(look));
        constexpr double quiet = 1.38;
        RibbonBar *bar = m_window->ribbonBar();
        const QRect page = RibbonBarPrivate::get(bar)->pageArea();
        QVERIFY(page.isValid());
        const QImage image = bar->grab().toImage();
        // At the page's right end, clear of the tabs and the groups.
        const int x = page.right() - 12;
        const auto at = [&](int y) { return QColor::fromRgb(image.pixel(x, y)); };
        const QColor fill = at(page.top() + 4);
        const QColor row = at(page.top() - 3);
        for (const int y : { page.top(), page.bottom() }) {
            const double onFill = StyleHelper::contrastRatio(at(y), fill);
            QVERIFY2(onFill >= quiet, qPrintable(QStringLiteral("row %1: %2 on the page %3: %4")
                                                     .arg(y).arg(at(y).name(), fill.name()).arg(onFill)));
        }
        const double onRow = StyleHelper::contrastRatio(at(page.top()), row);
        QVERIFY2(onRow >= quiet, qPrintable(QStringLiteral("%1 on the tab row %2: %3")
                                                .arg(at(page.top()).name(), row.name()).arg(onRow)));

        bar->setMinimized(true);
        QCoreApplication::processEvents();
        const QImage minimized = bar->grab().toImage();
        const QColor edge = QColor::fromRgb(minimized.pixel(x, minimized.height() - 1));
        const QColor ground = QColor::fromRgb(minimized.pixel(x, minimized.height() - 4));
        const double edgeRatio = StyleHelper::contrastRatio(edge, ground);
        QVERIFY2(edgeRatio >= quiet, qPrintable(QStringLiteral("minimized: %1 on %2: %3")
                                                    .arg(edge.name(), ground.name()).arg(edgeRatio)));
    }

    // The system menu's separators part its groups of commands: the one
    // between commands, the line between the commands and the recent
    // documents, the rule under their caption and the one above the bottom
    // buttons each stand out 3:1 on the menu (1.1-1.8:1 in the studio themes).
    void systemMenuSeparatorsShow_data() { addLooks(); }
    void systemMenuSeparatorsShow()
    {
        QFETCH(int, look);
        QVERIFY(makeWindow(look));
        RibbonSystemMenu *menu = fileMenu();
        QVERIFY(menu);
        menu->addAction(QStringLiteral("&New"));
        menu->addAction(QStringLiteral("&Open..."));
        QAction *separator = menu->addSeparator();
        menu->addAction(QStringLiteral("&Save"));
        RibbonPageSystemRecentFileList *recent = menu->addPageSystemRecentFileList();
        recent->updateRecentFileActions({ QStringLiteral("/home/designer/landing page.vhd") });
        menu->addSystemMenuButton(QStringLiteral("Options"));
        QVERIFY(openMenu(menu));
        auto *options = menu->findChild<RibbonSystemMenuButton *>();
        QVERIFY(options);
        const QImage image = menu->grab().toImage();
        const QRgb base = menu->palette().color(QPalette::Base).rgb();
        const auto check = [&](const char *what, const QRect &rect, QRgb ground) {
            const double ratio = strongest(image, rect, ground);
            return ratio >= 3.0 ? QString()
                                : QStringLiteral("%1 %2:1 on %3").arg(QLatin1String(what)).arg(ratio)
                                      .arg(QColor::fromRgb(ground).name());
        };
        const QRect item = menu->actionGeometry(separator);
        QStringList faults;
        faults << check("separator", item.adjusted(item.width() / 2, 0, -8, 0), base);
        const QPoint pane = recent->mapTo(menu, QPoint(0, 0));
        faults << check("pane line", QRect(pane.x() - 4, pane.y() + recent->height() / 2, 4, 1), base);
        const QList<QAction *> entries = recent->recentFileActions();
        QVERIFY(!entries.isEmpty());
        const int firstEntry = pane.y() + recent->actionRect(entries.first()).top();
        faults << check("caption rule", QRect(pane.x() + recent->width() / 2, firstEntry - 4, 1, 4),
                        recent->palette().color(recent->backgroundRole()).rgb());
        const QPoint button = options->mapTo(menu, QPoint(0, 0));
        faults << check("bottom rule", QRect(menu->width() / 3, button.y() - 6, 1, 6), base);
        menu->close();
        faults.removeAll(QString());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    // The backstage's separator parts its commands, and the studio themes'
    // line between its menu and the page is the menu's edge on their shared
    // ground: 3:1 (1.18 in Black).
    void backstageSeparatorsShow_data() { addLooks(); }
    void backstageSeparatorsShow()
    {
        QFETCH(int, look);
        QVERIFY(makeWindow(look));
        const Backstage backstage = openBackstage();
        RibbonBackstageView *view = backstage.view;
        RibbonBackstageViewMenu *menu = backstage.menu;
        QTRY_VERIFY(view->isVisible());
        QVERIFY(menu && menu->isVisible());
        const QImage image = view->grab().toImage();
        const QRect item = menu->actionRect(backstage.separator).translated(menu->mapTo(view, QPoint(0, 0)));
        QVERIFY(item.isValid());
        const QRect line = item.adjusted(item.width() / 2, 0, -8, 0);
        const QRgb ground = groundOf(image, QRect(line.left(), item.bottom() + 8, line.width(), 8));
        QStringList faults;
        const double ratio = strongest(image, line, ground);
        if (ratio < 3.0)
            faults << QStringLiteral("separator %1:1 on %2").arg(ratio).arg(QColor::fromRgb(ground).name());
        // The menu's edge, seen across a row below its items; the family and
        // office looks draw none there, their menu and page being one ground.
        if (look >= 0) {
            const int edgeX = menu->mapTo(view, QPoint(menu->width(), 0)).x();
            const double edge = strongest(image, QRect(edgeX - 4, item.bottom() + 40, 8, 1), ground);
            if (edge < 3.0)
                faults << QStringLiteral("edge %1:1").arg(edge);
        }
        view->close();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    // A disabled button of the system menu looks disabled, as other
    // disabled text: "Option" showed as the enabled "Exit" beside it.
    void disabledMenuButtonGreys_data() { addLooks(); }
    void disabledMenuButtonGreys()
    {
        QFETCH(int, look);
        QVERIFY(makeWindow(look));
        RibbonSystemMenu *menu = fileMenu();
        QVERIFY(menu);
        menu->addAction(QStringLiteral("&New"));
        menu->addSystemMenuButton(QStringLiteral("Exit"));
        menu->addSystemMenuButton(QStringLiteral("Option"))->setEnabled(false);
        QVERIFY(openMenu(menu));
        const QList<RibbonSystemMenuButton *> buttons = menu->findChildren<RibbonSystemMenuButton *>();
        QCOMPARE(buttons.size(), 2);
        const QImage image = menu->grab().toImage();
        const auto ink = [&](const QWidget *button) {
            const QRect r = rectIn(button, menu).adjusted(3, 3, -3, -3);
            return strongest(image, r, groundOf(image, r));
        };
        const bool firstEnabled = buttons.first()->isEnabled();
        const double enabled = ink(firstEnabled ? buttons.first() : buttons.last());
        const double disabled = ink(firstEnabled ? buttons.last() : buttons.first());
        menu->close();
        QVERIFY2(enabled >= 4.5, qPrintable(QString::number(enabled)));
        QVERIFY2(disabled >= 3.0 && disabled <= enabled / 1.5,
                 qPrintable(QStringLiteral("%1:1, enabled %2:1").arg(disabled).arg(enabled)));
    }

    // An inactive window's title is visibly dimmer than an active one's and
    // still reads at 4.5:1 on the caption: the themes give both the same
    // colour, and the title looked the same either way.
    void inactiveTitleDims_data() { addLooks(); }
    void inactiveTitleDims()
    {
        QFETCH(int, look);
        QVERIFY(makeWindow(look));
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        RibbonTitleBarWidget *title = RibbonBarPrivate::get(m_window->ribbonBar())->titleWidget();
        QVERIFY(title && title->isVisible() && !title->titleRect().isEmpty());
        // The title's own ink: the pixel of its text rect farthest from the
        // ground there.
        const auto ink = [&](double *ratio) {
            const QImage image = shot();
            const QRect r = QRect(title->mapTo(m_window.get(), title->titleRect().topLeft()), title->titleRect().size())
                & image.rect();
            const QColor ground = QColor::fromRgb(groundOf(image, r));
            QColor best = ground;
            *ratio = 1.0;
            for (int y = r.top(); y <= r.bottom(); ++y) {
                for (int x = r.left(); x <= r.right(); ++x) {
                    const QColor pixel = QColor::fromRgb(image.pixel(x, y));
                    const double c = StyleHelper::contrastRatio(pixel, ground);
                    if (c > *ratio) {
                        *ratio = c;
                        best = pixel;
                    }
                }
            }
            return best;
        };
        double activeRatio = 0;
        const QColor active = ink(&activeRatio);
        QWidget other;
        other.resize(100, 100);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QTRY_VERIFY(!m_window->isActiveWindow());
        double inactiveRatio = 0;
        const QColor inactive = ink(&inactiveRatio);
        const double apart = StyleHelper::contrastRatio(active, inactive);
        QVERIFY2(inactiveRatio >= 4.5 && apart >= 1.3,
                 qPrintable(QStringLiteral("active %1 (%2:1), inactive %3 (%4:1), %5:1 apart")
                                .arg(active.name()).arg(activeRatio).arg(inactive.name()).arg(inactiveRatio).arg(apart)));
    }

    // An open reduced group's caption reads at 4.5:1 on the darker panel
    // the open group shows (Gray's stood 2.99:1 on #7b7b7b).
    void openReducedGroupReads_data() { addLooks(); }
    void openReducedGroupReads()
    {
        QFETCH(int, look);
        QVERIFY(makeWindow(look));
        RibbonGroup *editing = groupTitled(m_window->ribbonBar()->page(0), QStringLiteral("Editing"));
        QVERIFY(editing);
        // Painted as the group paints itself open, without its pop-up.
        RibbonGroupStyleOption option;
        option.initFrom(editing);
        option.rect = QRect(0, 0, 64, 90);
        option.state |= QStyle::State_Sunken | QStyle::State_On;
        option.features = QStyleOptionToolButton::ToolButtonFeatures(0x10);
        option.text = QStringLiteral("Editing");
        option.icon = RibbonDemo::icon(410);
        option.iconSize = QSize(32, 32);
        option.fontMetrics = QFontMetrics(editing->titleFont());
        QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(editing->palette().color(QPalette::Window));
        {
            QPainter painter(&image);
            editing->style()->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonReducedGroup), &option,
                                          &painter, editing);
        }
        // The caption on the open panel, inside the panel's rim.
        const QRect inside = image.rect().adjusted(4, 4, -4, -4);
        const QRgb ground = groundOf(image, inside);
        const QRect below = inside.adjusted(0, 32 + 24, 0, 0);
        const double ratio = strongest(image, below, ground);
        QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1:1 on %2").arg(ratio).arg(QColor::fromRgb(ground).name())));
        // Its icon too, in its box at the top (Gray's stood 2.24:1).
        const QRect icon((image.width() - 32) / 2 + 4, 3 + 12 + 4, 24, 24);
        QString why;
        QVERIFY2(iconStandsOut(image, icon, groundOf(image, icon.adjusted(-4, -4, 4, 4)), &why), qPrintable(why));
    }

    // A side page's item holds its bold caption and three lines of
    // description whole: the third line lost its descenders below the item.
    void pageItemHoldsDescription_data() { addLooks(); }
    void pageItemHoldsDescription()
    {
        QFETCH(int, look);
        QApplication::setStyle(makeStyle(look));
        RibbonPageSystemPopup page(QStringLiteral("Save a copy of the design"));
        const QString description = QStringLiteral("Keep the design\nin one file\nfor faster loading");
        QAction *save = page.addAction(QStringLiteral("Save design"));
        save->setToolTip(description);
        page.addAction(QStringLiteral("Other"))->setToolTip(QStringLiteral("x"));
        page.resize(page.sizeHint().expandedTo(QSize(400, 0)));
        const QRect item = page.actionGeometry(save);
        QVERIFY(item.height() > 0);
        // The lines as the item lays them out: the caption 10 px down in the
        // bold font, the description right under it.
        QFont bold = page.font();
        bold.setWeight(QFont::Bold);
        const QFontMetrics metrics(page.font());
        const QRect caption(item.left(), item.top() + 10, item.width(), QFontMetrics(bold).height());
        QRect lines = caption;
        int top = caption.bottom() + 1;
        for (const QString &line : description.split(QLatin1Char('\n'))) {
            const QRect r = metrics.boundingRect(line).translated(item.left(), top + metrics.ascent());
            lines |= r;
            top += metrics.lineSpacing();
        }
        lines |= QRect(item.left(), top - metrics.lineSpacing(), 1, metrics.height());
        QVERIFY2(item.contains(QRect(item.left(), lines.top(), 1, lines.height())),
                 qPrintable(QStringLiteral("lines %1..%2 in item %3..%4")
                                .arg(lines.top()).arg(lines.bottom()).arg(item.top()).arg(item.bottom())));
    }

    // On a side page's selected item the icon follows the item's text: the
    // window's own icon colour stood 2.06:1 on the hover blue.
    void pageItemIconFollowsSelection_data() { addLooks(); }
    void pageItemIconFollowsSelection()
    {
        QFETCH(int, look);
        QApplication::setStyle(makeStyle(look));
        RibbonPageSystemPopup page(QStringLiteral("Save a copy of the design"));
        QAction *save = page.addAction(RibbonDemo::icon(65), QStringLiteral("Design file"));
        save->setToolTip(QStringLiteral("Keep the whole design in one file"));
        page.resize(page.sizeHint().expandedTo(QSize(400, 0)));
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.setActiveAction(save);
        const QImage image = page.grab().toImage();
        const QRect item = page.actionGeometry(save);
        const QRgb fill = image.pixel(item.left() + 3, item.top() + 3);
        const int column = page.style()->pixelMetric(QStyle::PM_LargeIconSize, nullptr, &page) + 6;
        QString why;
        QVERIFY2(iconStandsOut(image, QRect(item.left() + 2, item.top() + 2, column - 2, item.height() - 4), fill, &why),
                 qPrintable(why));
    }

    // A key tip whose command is disabled shows its letter greyed, as other
    // disabled text: its frame alone faded while the letter stayed black.
    void disabledKeyTipFades_data() { addLooks(); }
    void disabledKeyTipFades()
    {
        QFETCH(int, look);
        QApplication::setStyle(makeStyle(look));
        QWidget bar;
        const auto letter = [&bar](bool enabled) {
            RibbonKeyTip tip(&bar, &bar, QStringLiteral("&Home"), QPoint(), 0, enabled, nullptr);
            tip.setKeys(QStringLiteral("H"));
            tip.resize(18, 20);
            const QImage image = tip.grab().toImage();
            const QRect inside = image.rect().adjusted(2, 2, -2, -2);
            return strongest(image, inside, groundOf(image, inside));
        };
        const double enabled = letter(true);
        const double disabled = letter(false);
        QVERIFY2(enabled >= 4.5, qPrintable(QString::number(enabled)));
        QVERIFY2(disabled >= 3.0 && disabled <= enabled / 1.5,
                 qPrintable(QStringLiteral("%1:1, enabled %2:1").arg(disabled).arg(enabled)));
    }
};

QTEST_MAIN(tst_RibbonLooks)
#include "tst_ribbonlooks.moc"
