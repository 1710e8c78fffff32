#include "kavrin/base/StyleOptionMenuScrollItem.h"
#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/StyleHelper.h"
#include "kavrin/widgets/PopupMenu.h"
#include "kavrin/widgets/PopupMenuBar.h"
#include "kavrin/widgets/PopupMenu_p.h"
#include "kavrin/widgets/ScrollWidgetBarButton.h"

#include <QCursor>
#include <QLabel>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>
#include <QWidgetAction>
#include <QtTest/QtTest>

using namespace Kavrin;

namespace {

struct PaintedItem
{
    QString text;
    QRect rect;
    int checkType;
    QString toolTip;
};

// Records what the view asks it to paint.
class RecordingMenu : public PopupMenu
{
public:
    using PopupMenu::PopupMenu;

    void paintMenuItem(QPainter *painter, QStyleOptionMenuItem *option) override
    {
        const auto *item = qstyleoption_cast<const StyleOptionMenuScrollItem *>(option);
        painted.append({ option->text, option->rect, int(option->checkType), item ? item->toolTip : QString() });
        PopupMenu::paintMenuItem(painter, option);
    }

    PaintedItem *find(const QString &text)
    {
        for (PaintedItem &item : painted) {
            if (item.text == text)
                return &item;
        }
        return nullptr;
    }

    QList<PaintedItem> painted;
};

// A menu with a private object of its own, as the ribbon's menus have.
class DerivedPrivate : public PopupMenuPrivate
{
public:
    int extra = 7;
};

class DerivedMenu : public PopupMenu
{
public:
    DerivedMenu() : PopupMenu(*new DerivedPrivate, nullptr) {}
    DerivedPrivate *derived() const { return static_cast<DerivedPrivate *>(kvr_d()); }
};

// Asks for more height than any menu here has.
class TallPreview : public QLabel
{
public:
    TallPreview() : QLabel(QStringLiteral("Preview")) {}
    QSize sizeHint() const override { return QSize(120, 400); }
    QSize minimumSizeHint() const override { return QSize(0, 0); }
};

void fill(PopupMenu &menu, int count)
{
    for (int i = 0; i < count; ++i)
        menu.addAction(QStringLiteral("Item %1").arg(i + 1));
}

bool popUp(PopupMenu &menu)
{
    menu.popup(QPoint(100, 50));
    return QTest::qWaitForWindowExposed(&menu);
}

PopupMenuBar *stripOf(PopupMenu &menu)
{
    return PopupMenuPrivate::_get(&menu)->scrollMenuBar();
}

void waitForSlide(PopupMenu &menu)
{
    QTRY_VERIFY(!stripOf(menu)->isScrollAnimationRunning());
}

// Repaints the items as the user would see them now.
void repaint(RecordingMenu &menu)
{
    menu.painted.clear();
    stripOf(menu)->viewWidget()->grab();
}

} // namespace

class tst_PopupMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void fiveOfTwelve();
    void paging_data();
    void paging();
    void pagesEndOnWholeItems_data();
    void pagesEndOnWholeItems();
    void clickAfterScrolling();
    void deletedByItsAction_data();
    void deletedByItsAction();
    void widgetAction();
    void ignoredAndSplitItems_data();
    void ignoredAndSplitItems();
    void previewWidget();
    void derivedPrivate();
    void multiColumn();
    void edgeShowsOnDark();
    void scrollArrowsInsideTheFrame_data();
    void scrollArrowsInsideTheFrame();
    void separatorBesideArrowIsOneRule_data();
    void separatorBesideArrowIsOneRule();
};

void tst_PopupMenu::initTestCase()
{
    CommonStyle::ensureStyle();
}

void tst_PopupMenu::cleanup()
{
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_PopupMenu::fiveOfTwelve()
{
    PopupMenu menu;
    fill(menu, 12);
    const QSize fullHint = menu.sizeHint();
    menu.setMaxItemCount(5);
    QCOMPARE(menu.maxItemCount(), 5);
    QVERIFY(popUp(menu));

    PopupMenuBar *strip = stripOf(menu);
    const QList<QAction *> actions = menu.actions();
    const int itemHeight = menu.actionGeometry(actions.at(0)).height();
    QVERIFY(itemHeight > 0);
    const QMargins stripMargins = strip->margins();
    const int arrow = strip->nextButton()->sizeHint().height();
    QVERIFY(arrow > 0);
    // Five items tall plus the strip's margins and room for the two arrows; the
    // rest is reached by scrolling.
    QCOMPARE(menu.scrollMenuRect().height(),
             5 * itemHeight + stripMargins.top() + stripMargins.bottom() + 2 * arrow);
    QCOMPARE(menu.height(), menu.sizeHint().height());
    QVERIFY(menu.height() < fullHint.height());
    QCOMPARE(strip->firstVisibleColumn(), 0);
    QCOMPARE(strip->endVisibleColumn(), 5);
    QVERIFY(strip->nextButton()->isVisible());
    QVERIFY(!strip->prevButton()->isVisible());
    // The next arrow sits at the strip's bottom edge, as wide as the strip.
    QCOMPARE(strip->nextButton()->geometry().bottom(), strip->rect().bottom());
    QCOMPARE(strip->nextButton()->width(), strip->width());
    // The arrow covers none of the five items.
    const QPoint stripInMenu = menu.scrollMenuRect().topLeft();
    QVERIFY(menu.actionGeometry(actions.at(0)).top() >= stripInMenu.y() + arrow);
    QVERIFY(menu.actionGeometry(actions.at(4)).bottom() < stripInMenu.y() + strip->nextButton()->geometry().top());

    // A menu whose items all fit keeps no room for arrows.
    PopupMenu small;
    fill(small, 3);
    const int smallItem = small.actionGeometry(small.actions().at(0)).height();
    QCOMPARE(small.sizeHint().height(), 3 * smallItem + stripMargins.top() + stripMargins.bottom());
    QCOMPARE(strip->animationDuration(), 300);
    QCOMPARE(strip->animationEasingCurve(), QEasingCurve(QEasingCurve::OutCubic));
    menu.close();
}

void tst_PopupMenu::paging_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("expectedFirst");

    QTest::addRow("next arrow") << QStringLiteral("click") << 5;
    QTest::addRow("wheel down") << QStringLiteral("wheel") << 5;
    QTest::addRow("keys down to item 7") << QStringLiteral("keys") << 5;
}

void tst_PopupMenu::paging()
{
    QFETCH(QString, how);
    QFETCH(int, expectedFirst);

    RecordingMenu menu;
    fill(menu, 12);
    menu.setMaxItemCount(5);
    QVERIFY(popUp(menu));
    PopupMenuBar *strip = stripOf(menu);
    const QList<QAction *> actions = menu.actions();
    const int firstTop = menu.actionGeometry(actions.at(0)).top();

    if (how == QLatin1String("click")) {
        QTest::mouseClick(strip->nextButton(), Qt::LeftButton);
        QVERIFY(strip->isScrollAnimationRunning());
    } else if (how == QLatin1String("wheel")) {
        const QPointF position(10, 10);
        QWheelEvent event(position, strip->mapToGlobal(position), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(strip, &event);
        QVERIFY(event.isAccepted());
    } else {
        for (int i = 0; i < 7; ++i)
            QTest::keyClick(&menu, Qt::Key_Down);
        QCOMPARE(menu.activeAction(), actions.at(6));
    }
    waitForSlide(menu);

    QCOMPARE(strip->firstColumn(), expectedFirst);
    QVERIFY(strip->prevButton()->isVisible());
    // QMenu's own layout follows: the first shown item sits where the first item sat.
    QCOMPARE(menu.actionGeometry(actions.at(expectedFirst)).top(), firstTop);
    repaint(menu);
    const PaintedItem *shown = menu.find(QStringLiteral("Item %1").arg(expectedFirst + 1));
    QVERIFY(shown);
    // The first item of the page is clear of the arrow above it.
    QVERIFY(shown->rect.translated(strip->viewWidget()->pos()).top() >= strip->prevButton()->geometry().bottom());
    const PaintedItem *gone = menu.find(QStringLiteral("Item 1"));
    // Painted or not, the first item now lies above the strip's window on the view.
    QVERIFY(gone);
    QVERIFY(!strip->rect().intersects(gone->rect.translated(strip->viewWidget()->pos())));
    QVERIFY(strip->rect().contains(shown->rect.translated(strip->viewWidget()->pos()).topLeft()));

    // And back to the top.
    QTest::mouseClick(strip->prevButton(), Qt::LeftButton);
    waitForSlide(menu);
    QCOMPARE(strip->firstColumn(), 0);
    QCOMPARE(menu.actionGeometry(actions.at(0)).top(), firstTop);
    QVERIFY(!strip->prevButton()->isVisible());
    menu.close();
}

void tst_PopupMenu::pagesEndOnWholeItems_data()
{
    QTest::addColumn<int>("separatorAt");
    // The first page is as tall as its five rows: a separator among them
    // leaves a later page of items a row's part short of a whole item.
    QTest::addRow("separator on the first page") << 4;
    QTest::addRow("separator on the second page") << 7;
}

// At rest on every page, each item is shown whole or not at all: the room
// left between the last whole item and the next arrow shows no part of the
// item after it.
void tst_PopupMenu::pagesEndOnWholeItems()
{
    QFETCH(int, separatorAt);
    PopupMenu menu;
    fill(menu, 12);
    menu.insertSeparator(menu.actions().at(separatorAt));
    menu.setMaxItemCount(5);
    QVERIFY(popUp(menu));
    PopupMenuBar *strip = stripOf(menu);
    QWidget *view = strip->viewWidget();
    const QList<QAction *> actions = menu.actions();
    for (int page = 0; page < 4; ++page) {
        // What the strip shows: the view where its mask lets it through.
        QRegion shown = view->mask().isEmpty() ? QRegion(view->rect()) : view->mask();
        shown = shown.translated(view->pos()) & strip->rect();
        int whole = 0;
        for (QAction *action : actions) {
            const QRect geometry = menu.actionGeometry(action);
            const QRect item(strip->mapFrom(&menu, geometry.topLeft()), geometry.size());
            const QRegion part = shown & item;
            QVERIFY2(part.isEmpty() || part == QRegion(item),
                     qPrintable(QStringLiteral("page %1: %2 shown %3 of %4 rows").arg(page).arg(action->text())
                                    .arg(part.boundingRect().height()).arg(item.height())));
            if (!part.isEmpty() && !action->isSeparator())
                ++whole;
        }
        QVERIFY(whole > 0);
        if (strip->nextButton()->isHidden())
            break;
        // The room left above the next arrow shows nothing, and the pointer
        // there finds nothing either: no hidden item lights up or triggers.
        const QRect arrow = strip->nextButton()->geometry();
        const QPoint gap(arrow.center().x(), arrow.top() - 1);
        if (!shown.contains(gap)) {
            QAction *before = menu.activeAction();
            QSignalSpy triggered(&menu, &QMenu::triggered);
            QTest::mouseMove(strip, gap);
            QCOMPARE(menu.activeAction(), before);
            QTest::mouseClick(strip, Qt::LeftButton, Qt::NoModifier, gap);
            QCOMPARE(triggered.count(), 0);
            QVERIFY(menu.isVisible());
        }
        strip->moveNext();
        waitForSlide(menu);
    }
    QVERIFY(strip->nextButton()->isHidden());
    menu.close();
}

void tst_PopupMenu::clickAfterScrolling()
{
    PopupMenu menu;
    fill(menu, 12);
    menu.setMaxItemCount(5);
    QVERIFY(popUp(menu));
    PopupMenuBar *strip = stripOf(menu);
    QTest::mouseClick(strip->nextButton(), Qt::LeftButton);
    waitForSlide(menu);

    QSignalSpy triggered(&menu, &QMenu::triggered);
    QAction *target = menu.actions().at(6);
    QWidget *view = strip->viewWidget();
    const QPoint inView = view->mapFrom(&menu, menu.actionGeometry(target).center());
    QVERIFY(view->rect().contains(inView));
    QTest::mouseMove(view, inView);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, inView);
    QCOMPARE(triggered.count(), 1);
    QCOMPARE(triggered.at(0).at(0).value<QAction *>(), target);
}

void tst_PopupMenu::deletedByItsAction_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::addRow("click") << false;
    QTest::addRow("return key") << true;
}

void tst_PopupMenu::deletedByItsAction()
{
    QFETCH(bool, byKey);

    QPointer<PopupMenu> menu = new PopupMenu;
    fill(*menu, 12);
    menu->setMaxItemCount(5);
    QVERIFY(popUp(*menu));
    QAction *target = menu->actions().at(2);
    // As with QMenu, whose trigger path touches the menu after the handlers
    // ran, a handler lets go of the menu with deleteLater.
    connect(target, &QAction::triggered, menu, [&menu] { menu->deleteLater(); });
    if (byKey) {
        menu->setActiveAction(target);
        QTest::keyClick(menu.data(), Qt::Key_Return);
    } else {
        QWidget *view = stripOf(*menu)->viewWidget();
        const QPoint inView = view->mapFrom(menu.data(), menu->actionGeometry(target).center());
        QTest::mouseMove(view, inView);
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, inView);
    }
    QVERIFY(!menu.isNull() && !menu->isVisible());
    QTRY_VERIFY(menu.isNull());
}

void tst_PopupMenu::widgetAction()
{
    RecordingMenu menu;
    fill(menu, 3);
    auto *action = new QWidgetAction(&menu);
    auto *label = new QLabel(QStringLiteral("Embedded"));
    label->setMinimumHeight(30);
    action->setDefaultWidget(label);
    action->setText(QStringLiteral("Widget item"));
    menu.addAction(action);
    fill(menu, 8);
    menu.setMaxItemCount(5);
    QVERIFY(popUp(menu));

    PopupMenuBar *strip = stripOf(menu);
    QWidget *view = strip->viewWidget();
    QCOMPARE(label->parentWidget(), view);
    QVERIFY(action->property("PopupMenuIgnorePaint").toBool());
    QVERIFY(label->isVisible());
    const QRect itemInView(view->mapFrom(&menu, menu.actionGeometry(action).topLeft()),
                           menu.actionGeometry(action).size());
    QCOMPARE(label->geometry(), itemInView);
    repaint(menu);
    QVERIFY(!menu.find(QStringLiteral("Widget item")));
    QVERIFY(menu.find(QStringLiteral("Item 3")));
    // The arrows draw only an arrow: the view, embedded widgets included, is
    // cut away under them.
    QVERIFY(strip->nextButton()->isVisible());
    QVERIFY(!view->mask().contains(view->mapFrom(strip, strip->nextButton()->geometry().center())));
    QVERIFY(view->mask().contains(label->geometry().center()));

    // It scrolls with the items: after a page it still sits on its slot.
    QTest::mouseClick(strip->nextButton(), Qt::LeftButton);
    waitForSlide(menu);
    QCOMPARE(strip->firstColumn(), 5);
    const QRect movedInView(view->mapFrom(&menu, menu.actionGeometry(action).topLeft()),
                            menu.actionGeometry(action).size());
    QCOMPARE(label->geometry(), movedInView);
    QVERIFY(label->mapTo(&menu, QPoint(0, 0)).y() < strip->y());
    QVERIFY(!view->mask().contains(view->mapFrom(strip, strip->prevButton()->geometry().center())));
    menu.close();
}

void tst_PopupMenu::ignoredAndSplitItems_data()
{
    QTest::addColumn<int>("cursorFromRight"); // pixels from the split item's right edge
    QTest::addColumn<int>("expectedCheckType");

    QTest::addRow("over the main part") << 40 << int(QStyleOptionMenuItem::Exclusive);
    QTest::addRow("over the arrow part") << 8 << int(QStyleOptionMenuItem::NotCheckable);
}

void tst_PopupMenu::ignoredAndSplitItems()
{
    QFETCH(int, cursorFromRight);
    QFETCH(int, expectedCheckType);

    RecordingMenu menu;
    fill(menu, 2);
    QAction *hidden = menu.addAction(QStringLiteral("Not painted"));
    hidden->setProperty("PopupMenuIgnorePaint", true);
    QAction *split = menu.addAction(QStringLiteral("Split"));
    split->setProperty("SplitActionPopup_", true);
    split->setToolTip(QStringLiteral("Split tip"));
    fill(menu, 1);
    QVERIFY(popUp(menu));

    const QRect splitRect = menu.actionGeometry(split);
    QCursor::setPos(menu.mapToGlobal(QPoint(splitRect.right() - cursorFromRight, splitRect.center().y())));
    repaint(menu);

    QVERIFY(!menu.find(QStringLiteral("Not painted")));
    // The ignored action keeps its slot: the items after it do not move up.
    QWidget *view = stripOf(menu)->viewWidget();
    const PaintedItem *splitItem = menu.find(QStringLiteral("SplitActionPopup_Split"));
    QVERIFY(splitItem);
    QCOMPARE(splitItem->rect, QRect(view->mapFrom(&menu, splitRect.topLeft()), splitRect.size()));
    QCOMPARE(splitItem->checkType, expectedCheckType);
    QCOMPARE(splitItem->toolTip, QStringLiteral("Split tip"));
    const PaintedItem *second = menu.find(QStringLiteral("Item 2"));
    QVERIFY(second);
    QCOMPARE(splitItem->rect.top() - second->rect.bottom() - 1, menu.actionGeometry(hidden).height());
    menu.close();
}

void tst_PopupMenu::previewWidget()
{
    PopupMenu menu;
    fill(menu, 6);
    const QSize plain = menu.sizeHint();
    auto *preview = new TallPreview;
    menu.setPreviewWidget(preview);
    QCOMPARE(menu.previewWidget(), preview);
    QCOMPARE(preview->parentWidget(), &menu);
    QCOMPARE(menu.sizeHint(), QSize(plain.width() + 120, plain.height()));

    // Setting it again changes nothing, the font included.
    QFont other = preview->font();
    other.setPointSize(other.pointSize() + 5);
    preview->setFont(other);
    menu.setPreviewWidget(preview);
    QCOMPARE(preview->font(), other);

    QVERIFY(popUp(menu));
    const QRect strip = menu.scrollMenuRect();
    // Right of the strip, cut to the strip's height.
    QCOMPARE(preview->geometry(), QRect(strip.right() + 1, strip.top(), 120, strip.height()));
    menu.close();
}

void tst_PopupMenu::derivedPrivate()
{
    DerivedMenu menu;
    QCOMPARE(menu.derived()->extra, 7);
    QCOMPARE(PopupMenuPrivate::_get(&menu), menu.derived());
    QCOMPARE(menu.derived()->kvr_p(), &menu);
    QVERIFY(menu.derived()->scrollMenuBar());
    QCOMPARE(menu.derived()->scrollMenuBar()->parentWidget(), &menu);
    QCOMPARE(menu.metaObject()->className(), "Kavrin::PopupMenu");

    menu.derived()->setMargins(QMargins(4, 5, 6, 7));
    QCOMPARE(menu.derived()->margins(), QMargins(4, 5, 6, 7));
    fill(menu, 3);
    menu.resize(menu.sizeHint());
    menu.updateLayout();
    QCOMPARE(menu.scrollMenuRect().topLeft(), QPoint(4, 5));
    QCOMPARE(menu.scrollMenuRect().size(), QSize(menu.width() - 10, menu.height() - 12));
}

void tst_PopupMenu::multiColumn()
{
    // QMenu breaks a menu into columns at the screen's height.
    RecordingMenu menu;
    menu.setMultiColumn(true);
    QVERIFY(menu.isMultiColumn());
    const int screenHeight = menu.screen()->geometry().height();
    fill(menu, 1);
    const int itemHeight = menu.actionGeometry(menu.actions().at(0)).height();
    const int perColumnAtMost = screenHeight / itemHeight;
    fill(menu, 4 * perColumnAtMost - 1);
    menu.setMaxItemCount(2);
    QVERIFY(popUp(menu));

    PopupMenuBar *strip = stripOf(menu);
    QVERIFY(strip->getColumnCount() >= 4);
    QCOMPARE(strip->endVisibleColumn(), 2);
    QVERIFY(strip->nextButton()->isVisible());
    const QList<QAction *> actions = menu.actions();
    // Every column is an item's width plus the menu's margin.
    QStyleOption option;
    option.initFrom(&menu);
    const int hm = menu.style()->pixelMetric(QStyle::PM_MenuHMargin, &option, &menu);
    QCOMPARE(strip->getColumnSize(0).width(), menu.actionGeometry(actions.at(0)).width() + hm);

    // Keyboard navigation brings the column of the active action into view.
    QAction *last = actions.last();
    menu.setActiveAction(actions.at(actions.size() - 2));
    QTest::keyClick(&menu, Qt::Key_Down);
    QCOMPARE(menu.activeAction(), last);
    waitForSlide(menu);
    const int lastColumn = strip->getColumnCount() - 1;
    QVERIFY(strip->firstVisibleColumn() <= lastColumn);
    QVERIFY(lastColumn < strip->endVisibleColumn());
    menu.close();
}

// On a dark panel the menu's edge parts it from the window under it and from
// its own ground, though the menu paints its panel with no state.
namespace {

QPalette darkPalette()
{
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    palette.setColor(QPalette::WindowText, QColor(0xf0, 0xf0, 0xf0));
    palette.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    palette.setColor(QPalette::Text, QColor(0xf0, 0xf0, 0xf0));
    palette.setColor(QPalette::Button, QColor(0x3c, 0x3c, 0x3c));
    palette.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
    palette.setColor(QPalette::Mid, QColor(0x30, 0x30, 0x30));
    palette.setColor(QPalette::Dark, QColor(0x20, 0x20, 0x20));
    return palette;
}

} // namespace

void tst_PopupMenu::edgeShowsOnDark()
{
    const QPalette palette = darkPalette();
    PopupMenu menu;
    menu.setPalette(palette);
    fill(menu, 3);
    QVERIFY(popUp(menu));
    const QImage image = menu.grab().toImage();
    menu.close();
    const QColor window = palette.color(QPalette::Window);
    const QColor ground = QColor::fromRgb(image.pixel(image.width() - 3, image.height() / 2));
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    for (const QPoint &point :
         { QPoint(0, bottom / 2), QPoint(right, bottom / 2), QPoint(right / 2, 0), QPoint(right / 2, bottom) }) {
        const QColor edge = QColor::fromRgb(image.pixel(point));
        QVERIFY2(StyleHelper::contrastRatio(edge, window) >= 3.0, qPrintable(edge.name() + window.name()));
        QVERIFY2(StyleHelper::contrastRatio(edge, ground) >= 3.0, qPrintable(edge.name() + ground.name()));
    }
}

void tst_PopupMenu::scrollArrowsInsideTheFrame_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addRow("light") << false;
    QTest::addRow("dark") << true;
}

// A scrolling menu's arrows are part of it: its frame runs round them as
// round its items, and they lie on its ground. They lay outside the frame on
// the window's colour, 1.00:1 against what lay under the popup.
void tst_PopupMenu::scrollArrowsInsideTheFrame()
{
    QFETCH(bool, dark);
    // The family's style over a base style, as the studio's family look.
    QApplication::setStyle(new CommonStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    PopupMenu menu;
    if (dark)
        menu.setPalette(darkPalette());
    fill(menu, 12);
    menu.setMaxItemCount(5);
    QVERIFY(popUp(menu));
    PopupMenuBar *strip = stripOf(menu);
    const QImage image = menu.grab().toImage();
    QList<QRect> arrows;
    for (QWidget *button : {static_cast<QWidget *>(strip->prevButton()), static_cast<QWidget *>(strip->nextButton())}) {
        if (button->isVisible())
            arrows.append(QRect(button->mapTo(&menu, QPoint(0, 0)), button->size()));
    }
    menu.close();
    QVERIFY(!arrows.isEmpty());
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    const QColor frame = QColor::fromRgb(image.pixel(0, bottom / 2));
    const QColor ground = QColor::fromRgb(image.pixel(right - 3, bottom / 2));
    QVERIFY(StyleHelper::contrastRatio(frame, ground) >= 3.0);
    for (const QRect &r : std::as_const(arrows)) {
        // The menu's outer edge beside and beyond the arrow is its frame.
        const int outer = r.center().y() < bottom / 2 ? 0 : bottom;
        for (const QPoint &edge : {QPoint(3, outer), QPoint(right / 2 + 12, outer), QPoint(0, r.center().y()),
                                   QPoint(right, r.center().y())})
            QVERIFY2(StyleHelper::contrastRatio(QColor::fromRgb(image.pixel(edge)), frame) < 1.2,
                     qPrintable(QStringLiteral("%1 at %2,%3, frame %4")
                                    .arg(QColor::fromRgb(image.pixel(edge)).name())
                                    .arg(edge.x()).arg(edge.y()).arg(frame.name())));
        // Its ground beside the arrow is the menu's.
        const QColor beside = QColor::fromRgb(image.pixel(r.left() + 4, r.center().y()));
        QVERIFY2(StyleHelper::contrastRatio(beside, ground) < 1.05, qPrintable(beside.name() + ground.name()));
    }
}

void tst_PopupMenu::separatorBesideArrowIsOneRule_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addRow("light") << false;
    QTest::addRow("dark") << true;
}

// A page that ends on a separator shows one rule above the forward arrow:
// the arrow's own parting line stood 2 px below it, a doubled line.
void tst_PopupMenu::separatorBesideArrowIsOneRule()
{
    QFETCH(bool, dark);
    QApplication::setStyle(new CommonStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    PopupMenu menu;
    if (dark)
        menu.setPalette(darkPalette());
    fill(menu, 4);
    menu.addSeparator();
    fill(menu, 7);
    menu.setMaxItemCount(5);
    QVERIFY(popUp(menu));
    QWidget *next = stripOf(menu)->nextButton();
    QVERIFY(next->isVisible());
    const QRect arrow(next->mapTo(&menu, QPoint(0, 0)), next->size());
    const QImage image = menu.grab().toImage();
    menu.close();
    // Up the menu's right side from the arrow's far side to halfway up the last
    // item above it: runs of rows that stand out from the menu's ground.
    const int x = image.width() - 10;
    const QColor ground = QColor::fromRgb(image.pixel(x, arrow.center().y()));
    int rules = 0;
    bool inRule = false;
    for (int y = arrow.bottom() - 2; y >= arrow.top() - 10; --y) {
        const bool marked = StyleHelper::contrastRatio(QColor::fromRgb(image.pixel(x, y)), ground) >= 1.5;
        rules += marked && !inRule;
        inRule = marked;
    }
    QCOMPARE(rules, 1);
}

QTEST_MAIN(tst_PopupMenu)
#include "tst_popupmenu.moc"

