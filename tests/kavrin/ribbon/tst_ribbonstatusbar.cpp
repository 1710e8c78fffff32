/*
 * Tests the status bar, its groups, buttons and separators by changing the actions of a widget and
 * reading back what its layout then holds. Short text scripts drive the action changes, and the
 * resulting row is compared as a list of button texts. Painting and size questions go through a
 * style that records what it is asked before Fusion handles the call. The geometry test needs a
 * real main window, because the permanent area is brought up to date on a resize. Functions ending
 * in _data supply the rows for the test of the same name.
 */
#include "kavrin/ribbon/RibbonStatusBar.h"

#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMetaType>
#include <QPainter>
#include <QProxyStyle>
#include <QSizeGrip>
#include <QStyleOption>
#include <QTest>

#include <memory>

using namespace Kavrin;

namespace {

// Records what status bar buttons and separators hand to the style.
class SpyStyle : public QProxyStyle
{
public:
    SpyStyle()
        : QProxyStyle(QStringLiteral("Fusion"))
    {
    }
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override
    {
        if (control == CC_ToolButton) {
            // The cast gives null if the option is of another type, so only a genuine tool button
            // option is recorded. Drawing then continues in Fusion.
            if (const auto *button = qstyleoption_cast<const QStyleOptionToolButton *>(option))
                iconSizes.append(button->iconSize);
        }
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        // Keeps the widget pointer too, because a separator is expected to name its bar here and
        // not itself.
        if (element == PE_IndicatorToolBarSeparator) {
            separatorStates.append(option->state);
            separatorWidgets.append(widget);
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        // Answers with a fixed width of 7, so a separator's size hint shows whether it came from
        // this metric.
        if (metric == PM_ToolBarSeparatorExtent) {
            separatorMetricWidgets.append(widget);
            return 7;
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
    // The lists are mutable because the style functions are const. They grow with every call, so a
    // test that needs a clean start has to clear them.
    mutable QList<QSize> iconSizes;
    mutable QList<QStyle::State> separatorStates;
    mutable QList<const QWidget *> separatorWidgets;
    mutable QList<const QWidget *> separatorMetricWidgets;
};

// The widgets of a layout and its nested layouts, in order.
void collectWidgets(const QLayout *layout, QList<QWidget *> &out)
{
    // Goes depth first, so widgets of a nested layout appear at the place of that layout. Items
    // that are neither widget nor layout, such as a stretch, are skipped.
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget())
            out.append(item->widget());
        else if (item->layout())
            collectWidgets(item->layout(), out);
    }
}

// What a row shows, by the texts of its buttons; "|" for a separator.
QStringList rowTexts(const QWidget *owner)
{
    QList<QWidget *> widgets;
    collectWidgets(owner->layout(), widgets);
    QStringList texts;
    for (QWidget *widget : std::as_const(widgets)) {
        // Separators are tool buttons as well, so they must be tested first or they would be
        // listed by their text. Widgets of other kinds leave no entry.
        if (qobject_cast<RibbonStatusBarSeparator *>(widget))
            texts.append(QStringLiteral("|"));
        else if (auto *button = qobject_cast<QToolButton *>(widget))
            texts.append(button->text());
    }
    return texts;
}

// Runs a script of action changes on a widget: "+a" adds action a, "-a"
// removes it, "b<a" inserts a in front of b, "~a" deletes a, "+|" and "-|"
// add and remove the separator action.
void runScript(QWidget *owner, const QString &script, std::map<QString, QAction *> &actions)
{
    // Creates an action the first time its name is used and reuses it afterwards, so "+a -a +a"
    // adds the same object twice. The reference into the map is what stores the new pointer there.
    auto actionFor = [&](const QString &name) {
        QAction *&action = actions[name];
        if (!action) {
            action = new QAction(name, owner);
            action->setSeparator(name == QLatin1String("|"));
        }
        return action;
    };
    for (const QString &step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (step.startsWith(QLatin1Char('+'))) {
            owner->addAction(actionFor(step.mid(1)));
        } else if (step.startsWith(QLatin1Char('-'))) {
            // The action need not be on the widget: "-z" creates z and removes it without its ever
            // having been added.
            owner->removeAction(actionFor(step.mid(1)));
        } else if (step.startsWith(QLatin1Char('~'))) {
            // A deleted QAction takes itself off its widgets, which is how the owner hears of it.
            // The map entry goes afterwards, so no dangling pointer stays behind and the name
            // could be used again for a new action.
            delete actions[step.mid(1)];
            actions.erase(step.mid(1));
        } else {
            // The left name is the action already in place and the right one is new: "c<b" puts b
            // in front of c. If the left action is not on the widget, as z in "z<c", Qt appends
            // the new one at the end.
            const QStringList parts = step.split(QLatin1Char('<'));
            owner->insertAction(actionFor(parts.at(0)), actionFor(parts.at(1)));
        }
    }
}

} // namespace

class tst_RibbonStatusBar : public QObject
{
    Q_OBJECT

private slots:
    void groupButtons_data();
    void groupButtons();
    void barButtons_data();
    void barButtons();
    void buttonIconSize_data();
    void buttonIconSize();
    void separator();
    void childrenPermanentRect_data();
    void childrenPermanentRect();
    void createdByMetaType_data();
    void createdByMetaType();
};

void tst_RibbonStatusBar::groupButtons_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("expected");

    QTest::addRow("three added") << "+a +b +c" << QStringList{"a", "b", "c"};
    QTest::addRow("middle removed") << "+a +b +c -b" << QStringList{"a", "c"};
    QTest::addRow("inserted in front") << "+a +c c<b" << QStringList{"a", "b", "c"};
    QTest::addRow("inserted at the start") << "+b +c b<a" << QStringList{"a", "b", "c"};
    // Adding an action again gives it a place at the end, not its old one, hence b before a.
    QTest::addRow("removed then added again") << "+a +b -a +a" << QStringList{"b", "a"};
    QTest::addRow("action deleted") << "+a +b +c ~b" << QStringList{"a", "c"};
    QTest::addRow("all removed") << "+a +b -a -b" << QStringList{};
    QTest::addRow("removing an action without button") << "+a -z" << QStringList{"a"};
}

// After each script the layout, the child buttons and the counters of the group must agree.
void tst_RibbonStatusBar::groupButtons()
{
    QFETCH(QString, script);
    QFETCH(QStringList, expected);

    RibbonStatusBarGroup group;
    std::map<QString, QAction *> actions;
    runScript(&group, script, actions);

    QCOMPARE(rowTexts(&group), expected);
    const QList<RibbonStatusBarButton *> buttons = group.findChildren<RibbonStatusBarButton *>();
    // No event loop runs between the script and this check, so the button of a removed action must
    // already be gone from the children. One waiting for deleteLater would still be counted.
    QCOMPARE(buttons.size(), expected.size());
    QList<QWidget *> row;
    collectWidgets(group.layout(), row);
    for (int i = 0; i < row.size(); ++i) {
        auto *button = qobject_cast<RibbonStatusBarButton *>(row.at(i));
        QVERIFY(button);
        // The index has to match the position after every change. With "+a +b +c -b", c moves from
        // 2 to 1.
        QCOMPARE(button->property("IndexGroup").toInt(), i);
        QVERIFY(button->autoRaise());
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        QCOMPARE(button->defaultAction(), actions.at(expected.at(i)));
    }
    QCOMPARE(group.property("SwitchCount").toInt(), expected.size());
}

void tst_RibbonStatusBar::barButtons_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("expected");

    // The permanent button is added before the script runs, yet it comes last in each row, because
    // permanent widgets stand to the right of the normal ones.
    QTest::addRow("buttons and a separator") << "+a +| +b" << QStringList{"a", "|", "b", "perm"};
    QTest::addRow("inserted in front") << "+a +c c<b" << QStringList{"a", "b", "c", "perm"};
    QTest::addRow("in front of a separator") << "+a +| |<b" << QStringList{"a", "b", "|", "perm"};
    QTest::addRow("in front of an action not shown appends") << "+a +b z<c" << QStringList{"a", "b", "c", "perm"};
    QTest::addRow("button removed") << "+a +b -a" << QStringList{"b", "perm"};
    QTest::addRow("separator removed") << "+a +| +b -|" << QStringList{"a", "b", "perm"};
    QTest::addRow("action deleted") << "+a +b ~a" << QStringList{"b", "perm"};
}

void tst_RibbonStatusBar::barButtons()
{
    QFETCH(QString, script);
    QFETCH(QStringList, expected);

    RibbonStatusBar bar;
    auto *permanent = new QToolButton;
    permanent->setText(QStringLiteral("perm"));
    bar.addPermanentWidget(permanent);
    std::map<QString, QAction *> actions;
    runScript(&bar, script, actions);

    // The action buttons are normal items: left of the stretch, in order.
    QCOMPARE(rowTexts(&bar), expected);
    // Counts the separator and the permanent button too, both being tool buttons. A leftover
    // button missing from the layout but still a child of the bar would make the count too high.
    QCOMPARE(bar.findChildren<QToolButton *>(Qt::FindDirectChildrenOnly).size(), expected.size());
    for (RibbonStatusBarButton *button : bar.findChildren<RibbonStatusBarButton *>()) {
        QVERIFY(button->autoRaise());
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    }
}

void tst_RibbonStatusBar::buttonIconSize_data()
{
    QTest::addColumn<QList<int>>("offered");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("expected"); // -1: the option's own icon size

    const QList<int> three{16, 24, 32};
    // The largest offered size that is strictly smaller than the button's side wins. With 16, 24
    // and 32 on offer, 26 takes 24, while 24 itself falls back to 16.
    QTest::addRow("26 takes 24") << three << 26 << 24;
    QTest::addRow("exactly 24 takes 16") << three << 24 << 16;
    QTest::addRow("40 takes 32") << three << 40 << 32;
    // None of the sizes is below 8, so the button's own icon size stays in the option.
    QTest::addRow("8 keeps its own") << three << 8 << -1;
    QTest::addRow("order of the sizes does not matter") << QList<int>{32, 16, 24} << 26 << 24;
    QTest::addRow("no sizes offered") << QList<int>{} << 26 << -1;
}

void tst_RibbonStatusBar::buttonIconSize()
{
    QFETCH(QList<int>, offered);
    QFETCH(int, side);
    QFETCH(int, expected);

    SpyStyle style;
    QIcon icon;
    // Each pixmap adds its own size to those the icon reports as available. An empty list leaves
    // the icon null.
    for (int s : offered) {
        QPixmap pixmap(s, s);
        pixmap.fill(Qt::red);
        icon.addPixmap(pixmap);
    }
    QAction action(icon, QStringLiteral("zoom"));
    RibbonStatusBarButton button;
    button.setStyle(&style);
    button.setDefaultAction(&action);
    button.setToolButtonStyle(Qt::ToolButtonIconOnly);
    // 5 by 5 is not among the offered sizes, so finding it in the option means that no offered
    // size was chosen.
    button.setIconSize(QSize(5, 5));
    button.setFixedSize(side, side);

    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    button.render(&image);
    // One render must draw the tool button exactly once, so the first entry is the one to compare.
    QCOMPARE(style.iconSizes.size(), 1);
    QCOMPARE(style.iconSizes.first(), expected < 0 ? QSize(5, 5) : QSize(expected, expected));
}

// A separator asks the style for its width and its drawing in the name of the bar, so both
// recorded widgets are compared with the bar.
void tst_RibbonStatusBar::separator()
{
    SpyStyle style;
    RibbonStatusBar bar;
    bar.setStyle(&style);
    // Declared after the bar, so it is destroyed first and leaves its parent before the bar
    // deletes its children.
    QAction separatorAction(&bar);
    separatorAction.setSeparator(true);
    bar.addAction(&separatorAction);
    auto *separator = bar.findChild<RibbonStatusBarSeparator *>();
    QVERIFY(separator);
    // The style set on the bar does not pass to its children, so the separator needs it as well.
    separator->setStyle(&style);
    QVERIFY(!separator->defaultAction());

    // Drops whatever was recorded while the separator was being added, so the first entry belongs
    // to the size hint asked for below.
    style.separatorMetricWidgets.clear();
    QCOMPARE(separator->sizeHint().width(), 7);
    QCOMPARE(separator->sizeHint().height(), QToolButton().sizeHint().height());
    // value(0) yields null for an empty list, so a missing call fails the comparison instead of
    // stopping the program.
    QCOMPARE(style.separatorMetricWidgets.value(0), &bar);

    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    separator->resize(7, 20);
    separator->render(&image);
    QCOMPARE(style.separatorStates.size(), 1);
    // The horizontal state describes the bar, whose items run in a row. The line itself is
    // upright.
    QVERIFY(style.separatorStates.first() & QStyle::State_Horizontal);
    QCOMPARE(style.separatorWidgets.first(), &bar);
}

void tst_RibbonStatusBar::childrenPermanentRect_data()
{
    QTest::addColumn<int>("permanentCount");
    QTest::addColumn<bool>("sizeGrip");

    QTest::addRow("nothing permanent, no grip") << 0 << false;
    QTest::addRow("one permanent") << 1 << false;
    QTest::addRow("two permanent") << 2 << false;
    QTest::addRow("grip only") << 0 << true;
    QTest::addRow("permanent and grip") << 2 << true;
}

// Builds the expected rectangle from the geometries of the permanent widgets and the size grip,
// then compares it with what the bar reports by method and by property.
void tst_RibbonStatusBar::childrenPermanentRect()
{
    QFETCH(int, permanentCount);
    QFETCH(bool, sizeGrip);

    QMainWindow window;
    auto *bar = new RibbonStatusBar;
    bar->setSizeGripEnabled(sizeGrip);
    // The window takes ownership of the bar, and the bar does the same for the widgets added to
    // it.
    window.setStatusBar(bar);
    QAction action(QStringLiteral("action"));
    bar->addAction(&action);
    auto *normal = new QLabel(QStringLiteral("normal"));
    bar->addWidget(normal);
    QList<QWidget *> permanent;
    for (int i = 0; i < permanentCount; ++i) {
        permanent.append(new QLabel(QStringLiteral("permanent %1").arg(i)));
        bar->addPermanentWidget(permanent.last());
    }
    window.resize(500, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The lists follow the layout at the next resize.
    window.resize(520, 200);
    // A resize may reach the window later than the call, so the width is polled until it arrives.
    QTRY_COMPARE(bar->width(), 520);

    QRect expected;
    // Uniting with a null rectangle gives the other one unchanged, so the first widget sets the
    // start.
    for (QWidget *widget : std::as_const(permanent))
        expected |= widget->geometry();
    auto *grip = bar->findChild<QSizeGrip *>();
    if (sizeGrip) {
        QVERIFY(grip);
        // A grip can exist and still be hidden, and then it takes no part in the rectangle.
        if (grip->isVisible())
            expected |= grip->geometry();
    }
    QCOMPARE(bar->childrenPermanentRect(), expected);
    QCOMPARE(bar->property("childrenPermanentRect").toRect(), expected);
    if (permanentCount == 0 && !sizeGrip)
        QVERIFY(expected.isNull());
    // The normal items are never part of it.
    const QRect rect = bar->childrenPermanentRect();
    // With nothing permanent the rectangle is null and intersects nothing, so the check holds for
    // that row too.
    QVERIFY(!rect.intersects(normal->geometry()));
    QVERIFY(!rect.intersects(bar->findChild<RibbonStatusBarButton *>()->geometry()));
    // Items of the bar stretch to its height.
    for (QWidget *widget : std::as_const(permanent))
        QCOMPARE(widget->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(normal->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);

    // A permanent widget taken out leaves the rectangle with the next resize.
    if (permanentCount > 0) {
        // takeLast removes the pointer from the list before the widget is deleted, so the loop
        // below does not touch it. With one permanent widget and no grip, the rectangle must
        // become null again.
        delete permanent.takeLast();
        window.resize(540, 200);
        QTRY_COMPARE(bar->width(), 540);
        QRect after;
        for (QWidget *widget : std::as_const(permanent))
            after |= widget->geometry();
        if (grip && grip->isVisible())
            after |= grip->geometry();
        QCOMPARE(bar->childrenPermanentRect(), after);
    }
}

void tst_RibbonStatusBar::createdByMetaType_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addRow("bar") << QByteArray("Kavrin::RibbonStatusBar");
    QTest::addRow("group") << QByteArray("Kavrin::RibbonStatusBarGroup");
    QTest::addRow("button") << QByteArray("Kavrin::RibbonStatusBarButton");
    QTest::addRow("separator") << QByteArray("Kavrin::RibbonStatusBarSeparator");
}

// Creates each type by name alone, which needs both a registration and a default constructor.
void tst_RibbonStatusBar::createdByMetaType()
{
    QFETCH(QByteArray, name);
    const QMetaType type = QMetaType::fromName(name);
    QVERIFY2(type.isValid(), name.constData());
    std::unique_ptr<QWidget> widget(static_cast<QWidget *>(type.create()));
    QVERIFY(widget);
    // className gives the name of the nearest class with Q_OBJECT, so a type without that macro
    // would report its base class and fail here.
    QCOMPARE(QByteArray(widget->metaObject()->className()), name);
}

QTEST_MAIN(tst_RibbonStatusBar)
#include "tst_ribbonstatusbar.moc"
