/*
 * Tests the ribbon's quick access bar, first alone and then inside a demo window. The tests on a
 * lone bar follow its commands through adding, removing and unchecking in the customize menu, and
 * check that the customize button keeps its place at the end. The window tests resize the window
 * or move the bar, let the layout settle by processing events, and then compare geometry in the
 * ribbon's private parts. A recording style set on a bar supplies the icon size and notes the
 * position the bar paints with.
 */
#include "RibbonDemo.h"
#include "common/VHTest.h"

#include "kavrin/base/RibbonQuickAccessBarStyleOption.h"
#include "kavrin/ribbon/RibbonBar.h"
#include "kavrin/ribbon/RibbonBar_p.h"
#include "kavrin/ribbon/RibbonMainWindow.h"
#include "kavrin/ribbon/RibbonQuickAccessBar.h"
#include "kavrin/ribbon/RibbonTabBar.h"
#include "kavrin/ribbon/RibbonTitleBarWidget.h"
#include "kavrin/styles/CommonStyle.h"

#include <QFontDatabase>
#include <QMenu>
#include <QProxyStyle>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

using namespace Kavrin;

namespace {

// Records the bar position that reaches the style when a quick access bar paints.
class RecordingStyle : public QProxyStyle
{
public:
    RecordingStyle()
        : QProxyStyle(QStringLiteral("Fusion"))
    {
    }
    // The method is const, hence the mutable list. The cast yields null for an option of another
    // type, so ordinary tool bars leave no record; the drawing itself goes on to Fusion either
    // way.
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (element == CE_ToolBar) {
            if (const auto *qab = qstyleoption_cast<const RibbonQuickAccessBarStyleOption *>(option))
                positions.append(qab->quickAccessBarPosition);
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    // Replaces the small icon size alone, which a test can change through the field before it sets
    // the style on a bar.
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_SmallIconSize)
            return smallIcon;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
    mutable QList<int> positions;
    int smallIcon = 16;
};

// Looks the button up by object name; null when the bar has no such child.
QToolButton *customizeButton(RibbonQuickAccessBar *bar)
{
    return bar->findChild<QToolButton *>(QStringLiteral("KvrRibbonQuickAccessButton"));
}

} // namespace

class tst_RibbonQuickAccessBar : public QObject
{
    Q_OBJECT

private:
    // Opens the ribbon's private side to the window tests, which need its caption strip, view, tab
    // bar and layout areas.
    static RibbonBarPrivate *d(RibbonBar *bar) { return RibbonBarPrivate::get(bar); }

private Q_SLOTS:
    void initTestCase()
    {
        VH_REQUIRE_FONT(QStringLiteral("DejaVu Sans"));
        // The overflow rows below depend on text widths, so one font is set for the whole run.
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        // Must come before the cast, whose result is used unchecked: by then the application style
        // has to be a CommonStyle. With animation off, geometry need not be waited for beyond the
        // pending events.
        CommonStyle::ensureStyle();
        qobject_cast<CommonStyle *>(QApplication::style())->setAnimationEnabled(false);
    }

    // Runs after each test and fails it if a window or menu of its own outlives it; the retries
    // leave time for deferred deletion.
    void cleanup() { QTRY_COMPARE(QApplication::topLevelWidgets().size(), 0); }

    void customizeButtonStaysLast_data()
    {
        QTest::addColumn<int>("count");
        // With no commands the customize action is the bar's sole action, first and last at once.
        QTest::newRow("none") << 0;
        QTest::newRow("one") << 1;
        QTest::newRow("three") << 3;
    }

    void customizeButtonStaysLast()
    {
        QFETCH(int, count);
        RibbonQuickAccessBar bar;
        QList<QAction *> added;
        for (int i = 0; i < count; ++i)
            added << bar.addAction(QStringLiteral("Command %1").arg(i));
        // The customize action follows the commands although it was there before them, so
        // addAction has to insert ahead of it. It is in actions but not in customizableActions.
        QList<QAction *> expected = added;
        expected << bar.customizeAction();
        QCOMPARE(bar.actions(), expected);
        QCOMPARE(bar.customizableActions(), added);
        QCOMPARE(bar.customizeAction()->property("__kvr_Action_Invisible").toBool(), true);
        QCOMPARE(bar.customizeAction()->toolTip(), QStringLiteral("Customize Quick Access Toolbar..."));
        QToolButton *button = customizeButton(&bar);
        QVERIFY(button);
        QCOMPARE(button->popupMode(), QToolButton::InstantPopup);
        QCOMPARE(button->menu(), bar.customizeMenu());
        QToolButton plain;
        // Half the width of a plain tool button at full height, in integer division: 25 wide gives
        // 12.
        QCOMPARE(button->sizeHint(), QSize(plain.sizeHint().width() / 2, plain.sizeHint().height()));
        QCOMPARE(getRibbonVersion(), QStringLiteral("7.2.0"));
    }

    void removeUnregisters()
    {
        RibbonQuickAccessBar bar;
        QAction *first = bar.addAction(QStringLiteral("First"));
        QAction *second = bar.addAction(QStringLiteral("Second"));
        bar.removeAction(first);
        QCOMPARE(bar.customizableActions(), QList<QAction *>{second});
        // Taking the customize action out and putting it back must not register it as a command.
        bar.removeAction(bar.customizeAction());
        bar.addAction(bar.customizeAction());
        QCOMPARE(bar.customizableActions(), QList<QAction *>{second});
        // A command added again counts as new: first now comes after second, yet still ahead of
        // the customize action.
        bar.addAction(first);
        QCOMPARE(bar.actions().last(), bar.customizeAction());
        QCOMPARE(bar.customizableActions(), (QList<QAction *>{second, first}));
    }

    // The menu offers one check item per command; unchecking hides the command.
    void customizeMenu()
    {
        RibbonQuickAccessBar bar;
        QAction *save = bar.addAction(QStringLiteral("Save"));
        QAction *undo = bar.addAction(QStringLiteral("Undo"));
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QStringList items;
        bool shownSignal = false;
        connect(&bar, &RibbonQuickAccessBar::showCustomizeMenu, this, [&shownSignal](QMenu *) { shownSignal = true; });
        // Queued before the click, because showing the button's menu can hold up mouseClick until
        // the menu closes. The timer then fires with the menu open, reads it, and closes it so
        // that the test can go on.
        QTimer::singleShot(0, this, [&bar, &items] {
            QMenu *menu = bar.customizeMenu();
            for (QAction *item : menu->actions()) {
                if (!item->isSeparator())
                    items << item->text() + (item->isChecked() ? QStringLiteral("+") : QStringLiteral("-"));
            }
            // The items were read before this, so both are noted as checked. The last one belongs
            // to Undo, and triggering it unchecks it.
            menu->actions().constLast()->trigger();
            menu->close();
        });
        QTest::mouseClick(customizeButton(&bar), Qt::LeftButton);
        QTRY_VERIFY(shownSignal);
        QCOMPARE(items, (QStringList{"Save+", "Undo+"}));
        // Switched off, the command leaves the bar and keeps its check item.
        QVERIFY(bar.actions().contains(save));
        QVERIFY(!bar.actions().contains(undo));
        // Unlike removeAction, unchecking keeps the command registered and in its old place, so it
        // can be switched on again from the menu.
        QCOMPARE(bar.customizableActions(), (QList<QAction *>{save, undo}));
    }

    void iconSize()
    {
        RecordingStyle style;
        style.smallIcon = 16;
        RibbonQuickAccessBar bar;
        const QSize first = bar.iconSize();
        // Changed before setStyle, so the bar has to read the new size when its style changes.
        style.smallIcon = 30;
        bar.setStyle(&style);
        QCOMPARE(bar.iconSize(), QSize(30, 30));
        // A later bar starts with the size read at the first construction.
        RibbonQuickAccessBar later;
        later.setStyle(&style);
        // The 30 pixels bar took from its own style must not carry over to a bar built afterwards.
        RibbonQuickAccessBar fresh(nullptr);
        QCOMPARE(fresh.iconSize(), first);
        bar.setStyle(nullptr);
        later.setStyle(nullptr);
    }

    // Short of room in the caption, the document's title is elided first, then
    // commands go to the bar's overflow: no command is squeezed below its
    // size, and the bar keeps at least its own minimum.
    void narrowCaptionOverflows_data()
    {
        // Widths are those of the whole window, in pixels; overflow tells whether some command has
        // to leave the bar at that width.
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("overflow");
        QTest::newRow("1000") << 1000 << false;
        QTest::newRow("400") << 400 << false;
        QTest::newRow("250") << 250 << true;
        QTest::newRow("200") << 200 << true;
    }

    void narrowCaptionOverflows()
    {
        QFETCH(int, width);
        QFETCH(bool, overflow);
        std::unique_ptr<RibbonMainWindow> window(RibbonDemo::makeWindow(1000, 300));
        RibbonBar *bar = window->ribbonBar();
        bar->setFrameThemeEnabled(true);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The window is laid out at 1000 first and then narrowed, so the test covers the shrinking
        // of a finished layout; the pending events must run before anything is measured.
        window->resize(width, 300);
        QCoreApplication::processEvents();
        RibbonQuickAccessBar *quick = bar->quickAccessBar();
        RibbonTitleBarWidget *strip = d(bar)->titleWidget();
        QCOMPARE(quick->parentWidget(), static_cast<QWidget *>(strip));
        // The object name QToolBar gives its own overflow button.
        const auto *extension = quick->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
        QVERIFY(extension);
        QVERIFY(quick->isVisible());
        if (quick->width() > 0) {
            QVERIFY2(quick->width() >= quick->minimumSizeHint().width(),
                     qPrintable(QStringLiteral("%1 of %2 in a strip of %3")
                                    .arg(quick->width())
                                    .arg(quick->minimumSizeHint().width())
                                    .arg(strip->width())));
            // right() is left plus width minus 1, so a right edge below the strip's width means
            // that the bar lies wholly inside.
            QVERIFY(quick->geometry().right() < strip->width());
            int hidden = 0;
            for (QAction *action : quick->customizableActions()) {
                QWidget *button = quick->widgetForAction(action);
                QVERIFY(button);
                // A hidden button stands for a command moved to the overflow. It is counted and
                // skipped, as its size says nothing about squeezing.
                if (!button->isVisible()) {
                    ++hidden;
                    continue;
                }
                QVERIFY2(button->width() >= button->sizeHint().width(),
                         qPrintable(QStringLiteral("%1: %2 of %3")
                                        .arg(action->text())
                                        .arg(button->width())
                                        .arg(button->sizeHint().width())));
                QVERIFY(button->geometry().right() < quick->width());
            }
            // Hidden commands and the overflow button must go together: either both are there or
            // neither.
            QCOMPARE(hidden > 0, overflow);
            QCOMPARE(extension->isVisible(), overflow);
        } else {
            // No room even for one command beside the overflow button: the
            // bar stands aside, with no width, rather than draw a sliver of one.
            QVERIFY(overflow);
            // Standing aside is accepted only when the strip cannot hold the bar's minimum width
            // next to its left margin.
            QVERIFY2(strip->width() < quick->minimumSizeHint().width() + strip->layout()->contentsMargins().left(),
                     qPrintable(QString::number(strip->width())));
        }
        // The title gave way before any command did.
        if (overflow)
            QCOMPARE(strip->titleRect().width(), 0);

        // Room again: the bar and every command are back.
        window->resize(1000, 300);
        QCoreApplication::processEvents();
        QVERIFY(quick->isVisible());
        for (QAction *action : quick->customizableActions())
            QVERIFY(quick->widgetForAction(action)->isVisible());
        QVERIFY(!extension->isVisible());
    }

    // Above the ribbon in the caption strip, at the left of the tabs, or in a
    // row of its own below the pages.
    void positions_data()
    {
        // The position travels as an int, which needs no metatype of its own, and is cast back in
        // the test.
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("contextualTabs");
        QTest::newRow("caption") << int(RibbonBar::TopPosition) << true;
        QTest::newRow("beside the tabs") << int(RibbonBar::TopPosition) << false;
        QTest::newRow("below") << int(RibbonBar::BottomPosition) << true;
        QTest::newRow("below, no caption") << int(RibbonBar::BottomPosition) << false;
    }

    void positions()
    {
        QFETCH(int, position);
        QFETCH(bool, contextualTabs);
        std::unique_ptr<RibbonMainWindow> window(RibbonDemo::makeWindow(1000));
        RibbonBar *bar = window->ribbonBar();
        RecordingStyle style;
        RibbonQuickAccessBar *quick = bar->quickAccessBar();
        quick->setStyle(&style);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        bar->setContextualTabsVisible(contextualTabs);
        bar->setQuickAccessBarPosition(static_cast<RibbonBar::BarPosition>(position));
        QCoreApplication::processEvents();
        QVERIFY(quick->isVisible());
        // The bar's parent changes with its position, so its rectangle is mapped to the ribbon,
        // where it can be compared with the tab and page areas.
        const QRect global(quick->mapTo(bar, QPoint(0, 0)), quick->size());
        const QRect tabs = d(bar)->tabArea();
        if (position == RibbonBar::BottomPosition) {
            QCOMPARE(quick->parentWidget(), static_cast<QWidget *>(d(bar)->view()));
            QVERIFY(global.top() >= d(bar)->pageArea().bottom());
            QCOMPARE(global.height(), bar->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window.get()));
        } else if (contextualTabs) {
            QCOMPARE(quick->parentWidget(), static_cast<QWidget *>(d(bar)->titleWidget()));
            QVERIFY(global.bottom() < tabs.top());
            QVERIFY(d(bar)->titleWidget()->isVisible());
        } else {
            QCOMPARE(quick->parentWidget(), static_cast<QWidget *>(d(bar)->view()));
            QCOMPARE(global.topLeft(), QPoint(0, tabs.top()));
            // The tabs start where the bar's preferred width ends, so the two do not overlap.
            QCOMPARE(tabs.left(), quick->sizeHint().width());
            QVERIFY(!d(bar)->titleWidget()->isVisible());
            // Its commands stand level with the tab labels.
            const QWidget *command = quick->widgetForAction(quick->actions().constFirst());
            const RibbonTab *tab = d(bar)->tabBar()->ribbonTab(0);
            const int commandMiddle = command->mapTo(bar, command->rect().center()).y();
            const int tabMiddle = tab->mapTo(bar, tab->rect().center()).y();
            // One pixel is allowed for rounding: the centre of a height of 22 is row 10, that of
            // 23 is row 11.
            QVERIFY2(qAbs(commandMiddle - tabMiddle) <= 1,
                     qPrintable(QStringLiteral("command %1, tab %2").arg(commandMiddle).arg(tabMiddle)));
        }
        // The bar paints with its ribbon's position wherever it lives.
        style.positions.clear();
        // repaint paints before it returns, so after the clearing the list holds records of this
        // paint and not of those before the move.
        quick->repaint();
        QVERIFY(!style.positions.isEmpty());
        QCOMPARE(style.positions.last(), position);
        // The style was declared after the window and is destroyed before it, so the bar must let
        // go of it first.
        quick->setStyle(nullptr);
    }
};

QTEST_MAIN(tst_RibbonQuickAccessBar)
#include "tst_ribbonquickaccessbar.moc"
