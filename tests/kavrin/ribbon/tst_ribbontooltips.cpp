/*
 * Checks which tooltip appears when the pointer rests on parts of a ribbon window, what it says
 * and where it is placed. One shared window is built before the tests, and a synthetic tooltip
 * event is sent to a widget in it or in a window of the test's own. The tests then read the single
 * ToolTip instance and Qt's QToolTip, which must not be showing at the same time. Both tooltips
 * are application-wide state, so they are hidden after every test row. The reduced group and the
 * gallery need layouts of their own and build separate windows.
 */
#include "RibbonDemo.h"

#include "kavrin/ribbon/RibbonBar.h"
#include "kavrin/ribbon/RibbonBar_p.h"
#include "kavrin/ribbon/RibbonGallery.h"
#include "kavrin/ribbon/RibbonGalleryGroup.h"
#include "kavrin/ribbon/RibbonGalleryItem.h"
#include "kavrin/ribbon/RibbonGroup.h"
#include "kavrin/ribbon/RibbonGroup_p.h"
#include "kavrin/ribbon/RibbonMainWindow.h"
#include "kavrin/ribbon/RibbonPage.h"
#include "kavrin/ribbon/RibbonPageSystemRecentFileList.h"
#include "kavrin/ribbon/RibbonQuickAccessBar.h"
#include "kavrin/ribbon/RibbonSystemButton.h"
#include "kavrin/ribbon/RibbonSystemMenu.h"
#include "kavrin/ribbon/RibbonToolTipManager.h"
#include "kavrin/styles/CommonStyle.h"
#include "kavrin/widgets/ToolTip.h"

#include <QDialog>
#include <QHelpEvent>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QToolTip>

#include <memory>

using namespace Kavrin;

namespace {

// Compares the text of the default action, not of the button, and the match is exact. Buttons
// without a default action are passed over, and the result is null when nothing matches, so
// callers check it before use.
QToolButton *buttonFor(QWidget *root, const QString &text)
{
    for (QToolButton *button : root->findChildren<QToolButton *>()) {
        if (button->defaultAction() && button->defaultAction()->text() == text)
            return button;
    }
    return nullptr;
}

// The height is one past the last row, so the point lies just below the widget: one that is 90
// high with its top at global y 100 gives y 190.
QPoint globalBottomLeft(const QWidget *widget)
{
    return widget->mapToGlobal(QPoint(0, widget->height()));
}

} // namespace

// Qt Test calls initTestCase() once, then each test slot once per row of its _data() slot, with
// cleanup() after every row. Rows therefore share the window and whatever earlier rows changed in
// it.
class tst_RibbonToolTips : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<RibbonMainWindow> m_window;
    RibbonPage *m_page = nullptr;

    RibbonBar *bar() const { return m_window->ribbonBar(); }

    // Returns the action it was given, so it can wrap the call that creates it. An empty key
    // sequence leaves the action without a shortcut.
    static QAction *command(QAction *action, const QString &toolTip, const QKeySequence &shortcut)
    {
        action->setToolTip(toolTip);
        action->setShortcut(shortcut);
        return action;
    }

    // Sends the tooltip request that Qt sends when the pointer rests on widget.
    static void hover(QWidget *widget, const QPoint &pos = QPoint(4, 4))
    {
        // The event carries the same point twice, in widget and in global coordinates. sendEvent()
        // delivers it before returning and takes no ownership, so the event can live on the stack
        // and callers can check the tooltip at once.
        QHelpEvent event(QEvent::ToolTip, pos, widget->mapToGlobal(pos));
        QCoreApplication::sendEvent(widget, &event);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Has to come before the cast below, whose result is used unchecked: the application style
        // must already be a CommonStyle.
        CommonStyle::ensureStyle();
        qobject_cast<CommonStyle *>(QApplication::style())->setAnimationEnabled(false);

        m_window.reset(new RibbonMainWindow);
        m_window->setCentralWidget(new QTextEdit);
        RibbonBar *ribbon = m_window->ribbonBar();
        {
            RibbonBarUpdateScope scope(ribbon);
            m_page = ribbon->addPage(QStringLiteral("Home"));
            RibbonGroup *clipboard = m_page->addGroup(QStringLiteral("Clipboard"));
            command(clipboard->addAction(RibbonDemo::icon(12), QStringLiteral("Paste"), Qt::ToolButtonTextUnderIcon),
                    QStringLiteral("Paste from clipboard"), QKeySequence(QStringLiteral("Ctrl+V")));
            // Text and tooltip are deliberately equal here; content() expects such a command to
            // get a tooltip without a title.
            command(clipboard->addAction(RibbonDemo::icon(60), QStringLiteral("Cut"), Qt::ToolButtonTextBesideIcon),
                    QStringLiteral("Cut"), QKeySequence(QStringLiteral("Ctrl+X")));
            command(clipboard->addAction(RibbonDemo::icon(61), QStringLiteral("Copy"), Qt::ToolButtonTextBesideIcon),
                    QStringLiteral("Copy to clipboard"), QKeySequence());
        }
        command(ribbon->quickAccessBar()->addAction(RibbonDemo::icon(800), QStringLiteral("Save")),
                QStringLiteral("Save the document"), QKeySequence(QStringLiteral("Ctrl+S")));

        // Owned by the window and left hidden. outsideTheRibbon() finds it by its object name.
        auto *dialog = new QDialog(m_window.get());
        dialog->setObjectName(QStringLiteral("dialog"));
        auto *dialogButton = new QToolButton(dialog);
        dialogButton->setDefaultAction(new QAction(QStringLiteral("Apply"), dialog));
        dialogButton->defaultAction()->setToolTip(QStringLiteral("Apply the settings"));

        m_window->resize(760, 480);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        // The first half guards the second: until the button is found, isVisible() is not called
        // on null.
        QTRY_VERIFY(buttonFor(m_page, QStringLiteral("Paste")) && buttonFor(m_page, "Paste")->isVisible());
    }

    // Also runs after a failed check has made a test return early, so restoring shared state
    // belongs here and not at the end of a test. galleryItem() leaves the shared window hidden,
    // and it is shown again here.
    void cleanup()
    {
        ToolTip::hideToolTip();
        QToolTip::hideText();
        if (!m_window->isVisible()) {
            m_window->show();
            QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        }
    }

    void cleanupTestCase() { m_window.reset(); }

    void managerPerBar()
    {
        QVERIFY(RibbonBarPrivate::get(bar())->toolTipManager());
    }

    // The shortcut goes in brackets after the title. When the tooltip only repeats the command's
    // text, the title stays empty and the shortcut follows the text instead, as in "Cut (Ctrl+X)".
    void content_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addRow("title with shortcut") << "Paste" << "Paste (Ctrl+V)" << "Paste from clipboard";
        QTest::addRow("text equals tooltip") << "Cut" << "" << "Cut (Ctrl+X)";
        QTest::addRow("no shortcut") << "Copy" << "Copy" << "Copy to clipboard";
        QTest::addRow("quick access") << "Save" << "Save (Ctrl+S)" << "Save the document";
    }

    void content()
    {
        QFETCH(QString, command);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QToolButton *button = buttonFor(bar(), command);
        QVERIFY(button);
        hover(button);
        QVERIFY(ToolTip::isToolTipVisible());
        ToolTip *tip = ToolTip::instance();
        QCOMPARE(tip->title(), title);
        QCOMPARE(tip->text(), text);
        QVERIFY(!tip->icon().isNull());
        QVERIFY(!QToolTip::isVisible());
    }

    void placement_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("underPage");
        QTest::addRow("large button") << "Paste" << true;
        QTest::addRow("small button") << "Copy" << true;
        QTest::addRow("quick access, under the pointer") << "Save" << false;
    }

    void placement()
    {
        QFETCH(QString, command);
        QFETCH(bool, underPage);
        QToolButton *button = buttonFor(bar(), command);
        QVERIFY(button);
        const QPoint pointer(5, 6);
        hover(button, pointer);
        QVERIFY(ToolTip::isToolTipVisible());
        // Starts as the place for a tooltip that follows the pointer: from (5, 6) in the button it
        // comes to (7, 22).
        QPoint expected = button->mapToGlobal(pointer) + QPoint(2, 16);
        if (underPage) {
            // From the left of the button's control in its group, just under the page.
            QWidget *control = button->parentWidget();
            // Confirms the nesting that the expected x relies on: the button sits in a control,
            // and that control directly in the group.
            QVERIFY(qobject_cast<RibbonGroup *>(control->parentWidget()));
            expected = QPoint(control->mapToGlobal(QPoint(0, 0)).x(), globalBottomLeft(m_page).y() + 2);
        }
        QCOMPARE(ToolTip::instance()->pos(), expected);
    }

    void reducedGroupPopup()
    {
        // Too narrow for the group: it shrinks to a button that opens its controls.
        RibbonMainWindow window;
        RibbonGroup *group = window.ribbonBar()->addPage(QStringLiteral("Home"))->addGroup(QStringLiteral("Styles"));
        for (int i = 0; i < 16; ++i)
            command(group->addAction(RibbonDemo::icon(362 + i), QStringLiteral("Style %1").arg(i + 1),
                                     Qt::ToolButtonTextUnderIcon),
                    QStringLiteral("Apply style %1").arg(i + 1), QKeySequence());
        group->setSizeDefinition(RibbonControlSizeDefinition::GroupPopup);
        window.resize(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(group->isReduced());
        QTest::mouseClick(group, Qt::LeftButton, {}, QPoint(5, 5));
        QWidget *popup = RibbonGroupPrivate::get(group)->popup(false);
        QVERIFY(popup);
        QTRY_VERIFY(popup->isVisible());
        // Searched from the popup, since that is where the reduced group shows its controls.
        QToolButton *button = buttonFor(popup, QStringLiteral("Style 2"));
        QVERIFY(button);
        QTRY_VERIFY(button->isVisible());
        hover(button);
        QVERIFY(ToolTip::isToolTipVisible());
        QCOMPARE(ToolTip::instance()->text(), QStringLiteral("Apply style 2"));
        // Measured from the popup's lower edge, not the page's as for a group at full size.
        QCOMPARE(ToolTip::instance()->pos().y(), globalBottomLeft(popup).y() + 2);
        popup->close();
    }

    // Indexes start at 0 and the labels at 1, so item 1 is "Style 2". With -1 no item is hovered
    // and the gallery's own tooltip is expected.
    void galleryItem_data()
    {
        QTest::addColumn<int>("hovered");
        QTest::addColumn<QString>("text");
        QTest::addRow("item under the pointer") << 1 << "Apply style 2";
        QTest::addRow("no item") << -1 << "Quick styles";
    }

    // Qt asks the gallery's viewport, where the pointer is, for the tooltip.
    void galleryItem()
    {
        QFETCH(int, hovered);
        QFETCH(QString, text);
        // The pointer must reach this window, not the shared one over it.
        m_window->hide();
        RibbonGalleryGroup items; // outlives the gallery that shows it
        // Locals are destroyed in reverse order, so declaring the window after the items makes it
        // and its gallery go first.
        RibbonMainWindow window;
        RibbonPage *page = window.ribbonBar()->addPage(QStringLiteral("Home"));
        RibbonGroup *group = page->addGroup(QStringLiteral("Styles"));
        for (int i = 0; i < 6; ++i) {
            auto *item = new RibbonGalleryItem;
            item->setText(QStringLiteral("Style %1").arg(i + 1));
            item->setToolTip(QStringLiteral("Apply style %1").arg(i + 1));
            items.appendItem(item);
        }
        auto *gallery = new RibbonGallery;
        gallery->setToolTip(QStringLiteral("Quick styles"));
        gallery->setGalleryGroup(&items);
        group->addWidget(gallery);
        window.resize(700, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(gallery->isVisible() && gallery->width() > 0);
        QWidget *viewport = gallery->viewport();
        // One pixel in from the bottom right corner. The "no item" row depends on the six items
        // leaving this spot free.
        QPoint pos(viewport->width() - 2, viewport->height() - 2);
        if (hovered >= 0) {
            pos = gallery->itemRect(hovered).center();
            // Two different points, so the viewport sees movement even if the pointer was already
            // at one of them. The item has to be selected before the tooltip is requested.
            QTest::mouseMove(viewport, pos + QPoint(1, 1));
            QTest::mouseMove(viewport, pos);
            QCOMPARE(gallery->selectedIndex(), hovered);
        }
        hover(viewport, pos);
        QVERIFY(ToolTip::isToolTipVisible());
        QCOMPARE(ToolTip::instance()->text(), text);
        QCOMPARE(ToolTip::instance()->pos().y(), globalBottomLeft(page).y() + 2);
        if (hovered >= 0)
            QCOMPARE(ToolTip::instance()->pos().x(), viewport->mapToGlobal(gallery->itemRect(hovered).topLeft()).x());
    }

    void insideTheSystemMenu_data()
    {
        QTest::addColumn<bool>("pane");
        QTest::addRow("bottom button") << false;
        QTest::addRow("recent documents pane") << true;
    }

    // The system menu shows no tooltip at all, neither the ribbon's nor Qt's.
    void insideTheSystemMenu()
    {
        QFETCH(bool, pane);
        auto *menu = qobject_cast<RibbonSystemMenu *>(bar()->addSystemButton(QStringLiteral("&File"))->menu());
        QVERIFY(menu);
        menu->addAction(QStringLiteral("&Open..."));
        QAction *options = menu->addSystemMenuButton(QStringLiteral("Options"));
        options->setToolTip(QStringLiteral("Change the settings"));
        RibbonPageSystemRecentFileList *recent = menu->addPageSystemRecentFileList();
        recent->updateRecentFileActions({QStringLiteral("/p/one.vhd")});
        RibbonSystemButton *button = bar()->systemButton();
        // popup() returns at once, unlike exec(), so the test can go on while the menu is open.
        menu->popup(button->mapToGlobal(QPoint(0, button->height())));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QWidget *widget = menu->systemMenuButtons().constFirst();
        if (pane) {
            // Makes an entry current, so the pane has an action that a tooltip could be about.
            QTest::keyClick(recent, Qt::Key_Down);
            QVERIFY(recent->currentAction());
            widget = recent;
        }
        RibbonToolTipManager *manager = RibbonBarPrivate::get(bar())->toolTipManager();
        // True means the manager has dealt with the request, even though it shows nothing.
        // outsideTheRibbon() expects false, which leaves the request to Qt.
        QVERIFY(manager->showRibbonToolTip(widget->mapToGlobal(QPoint(4, 4)), widget));
        hover(widget);
        // Gives a late tooltip time to appear; a retrying check for absence would pass at its
        // first try.
        QTest::qWait(50);
        QVERIFY(!ToolTip::isToolTipVisible());
        QVERIFY(!QToolTip::isVisible());
        menu->close();
        QTRY_VERIFY(!menu->isVisible());
    }

    void outsideTheRibbon_data()
    {
        QTest::addColumn<bool>("dialog");
        QTest::addRow("button in a dialog") << true;
        QTest::addRow("central widget") << false;
    }

    void outsideTheRibbon()
    {
        QFETCH(bool, dialog);
        QWidget *widget = m_window->centralWidget();
        if (dialog) {
            auto *box = m_window->findChild<QDialog *>(QStringLiteral("dialog"));
            box->show();
            QVERIFY(QTest::qWaitForWindowExposed(box));
            widget = box->findChild<QToolButton *>();
        } else {
            widget->setToolTip(QStringLiteral("The document"));
        }
        RibbonToolTipManager *manager = RibbonBarPrivate::get(bar())->toolTipManager();
        QVERIFY(!manager->showRibbonToolTip(widget->mapToGlobal(QPoint(4, 4)), widget));
        hover(widget);
        QVERIFY(!ToolTip::isToolTipVisible());
        // Qt's own tooltip takes over.
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), dialog ? QStringLiteral("Apply the settings") : QStringLiteral("The document"));
        // Only closes the dialog; it still belongs to the shared window.
        if (dialog)
            widget->window()->close();
    }
};

QTEST_MAIN(tst_RibbonToolTips)
#include "tst_ribbontooltips.moc"
