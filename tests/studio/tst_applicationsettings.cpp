/*
 * Checks what the application settings do when values are set: the defaults, which calls count as
 * a change, how update brackets delay the effect, and the order in which panels are reached. One
 * main window with two document panels is built once and shared, while the tests make settings
 * objects of their own and so start from the defaults. Effects are observed through the panels'
 * panelUpdated signal. The setter test runs from a table whose names two helper functions turn
 * into setter and getter calls.
 */
#include "StudioTestSupport.h"

#include "design/document/StyleDocument.h"
#include "studio/MainWindow.h"
#include "studio/SDApplicationSettings.h"
#include "studio/VHDocumentPanel.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// Turns a setter name from the data table into the call, unpacking the variant to that setter's
// parameter type. A new name needs a branch here and in readBack; a name with no branch here fails
// the test.
void callSetter(SDApplicationSettings &settings, const QString &setter, const QVariant &value)
{
    if (setter == QLatin1String("statusBar"))
        settings.setStatusBarVisible(value.toBool());
    else if (setter == QLatin1String("expertMode"))
        settings.setExpertMode(value.toBool());
    else if (setter == QLatin1String("acrylic"))
        settings.setAcrylicEnabled(value.toBool());
    else if (setter == QLatin1String("gridVisible"))
        settings.setGridVisible(value.toBool());
    else if (setter == QLatin1String("gridSize"))
        settings.setGridSize(value.toDouble());
    else if (setter == QLatin1String("gridColor"))
        settings.setGridColor(value.value<QColor>());
    else if (setter == QLatin1String("style"))
        settings.setStyle(value.toString());
    else
        QFAIL("unknown setter");
}

QVariant readBack(const SDApplicationSettings &settings, const QString &setter)
{
    if (setter == QLatin1String("statusBar"))
        return settings.isStatusBarVisible();
    if (setter == QLatin1String("expertMode"))
        return settings.isExpertMode();
    if (setter == QLatin1String("acrylic"))
        return settings.isAcrylicEnabled();
    if (setter == QLatin1String("gridVisible"))
        return settings.isGridVisible();
    if (setter == QLatin1String("gridSize"))
        return settings.gridSize();
    if (setter == QLatin1String("gridColor"))
        return settings.gridColor();
    // Reached for "style", but also for any name without a branch above.
    return settings.style();
}

} // namespace

class tst_ApplicationSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void defaults();
    void settersCompare_data();
    void settersCompare();
    void nanGridSizeAlwaysChanges();
    void bracketAppliesOnce();
    void applyReachesPanelsInCreationOrder();
    void nullOwnerIsHarmless();

private:
    VHDocumentPanel *addPanel();

    // Owns the window and, through Qt's parent chain, the sub-windows and panels. The plain
    // pointers in m_panels are valid only until this is reset.
    std::unique_ptr<MainWindow> m_window;
    QList<VHDocumentPanel *> m_panels;
};

void tst_ApplicationSettings::initTestCase()
{
    StudioTest::installMessageHandler();
    QCoreApplication::setOrganizationName(QStringLiteral("Calderwick"));
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    addPanel();
    addPanel();
}

void tst_ApplicationSettings::cleanupTestCase()
{
    m_window.reset();
}

void tst_ApplicationSettings::cleanup()
{
    StudioTest::checkMessages();
}

VHDocumentPanel *tst_ApplicationSettings::addPanel()
{
    // The panel starts without a parent; addSubWindow wraps it in a sub-window that takes it over.
    // It is built on the window's own settings object, not on the ones the tests change.
    auto *panel = new VHDocumentPanel(nullptr, StyleDocument::create(), m_window->settings());
    QMdiSubWindow *window = m_window->mdiArea()->addSubWindow(panel);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    m_panels.append(panel);
    return panel;
}

// These values are also the starting point of settersCompare: its "unchanged" rows expect no
// update only because they set what is checked here.
void tst_ApplicationSettings::defaults()
{
    const SDApplicationSettings settings(m_window.get());
    QVERIFY(settings.isStatusBarVisible());
    QVERIFY(!settings.isExpertMode());
    QVERIFY(settings.isAcrylicEnabled());
    QVERIFY(settings.isGridVisible());
    QCOMPARE(settings.gridSize(), 1.0);
    QCOMPARE(settings.gridColor(), QColor(Qt::gray));
    QCOMPARE(settings.style(), QStringLiteral("gray"));
    QCOMPARE(settings.minimumZoom(), 0.03);
    QCOMPARE(settings.maximumZoom(), 50.0);
}

// value is what the setter gets, stored what the getter must give back, and applies how many
// panelUpdated signals one panel must emit. The first two differ for style names the settings do
// not take: "blue" reads back as "gray", and as "gray" was already set, no update follows.
void tst_ApplicationSettings::settersCompare_data()
{
    QTest::addColumn<QString>("setter");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("applies");

    // Qt Test checks the type of each streamed value against its column, so a bare bool would not
    // fit the QVariant columns.
    const QVariant t(true);
    const QVariant f(false);
    QTest::newRow("status bar unchanged") << "statusBar" << t << t << 0;
    QTest::newRow("status bar off") << "statusBar" << f << f << 1;
    QTest::newRow("expert mode unchanged") << "expertMode" << f << f << 0;
    QTest::newRow("expert mode on") << "expertMode" << t << t << 1;
    QTest::newRow("acrylic unchanged") << "acrylic" << t << t << 0;
    QTest::newRow("acrylic off") << "acrylic" << f << f << 1;
    QTest::newRow("grid unchanged") << "gridVisible" << t << t << 0;
    QTest::newRow("grid hidden") << "gridVisible" << f << f << 1;
    QTest::newRow("grid size 1.0 to 1.0") << "gridSize" << QVariant(1.0) << QVariant(1.0) << 0;
    QTest::newRow("grid size 1.0 to 2.0") << "gridSize" << QVariant(2.0) << QVariant(2.0) << 1;
    QTest::newRow("grid colour unchanged") << "gridColor" << QVariant(QColor(Qt::gray)) << QVariant(QColor(Qt::gray))
                                           << 0;
    QTest::newRow("grid colour red") << "gridColor" << QVariant(QColor(Qt::red)) << QVariant(QColor(Qt::red)) << 1;
    QTest::newRow("style gray") << "style" << QVariant(QStringLiteral("gray")) << QVariant(QStringLiteral("gray"))
                                << 0;
    QTest::newRow("style blue reads as gray")
        << "style" << QVariant(QStringLiteral("blue")) << QVariant(QStringLiteral("gray")) << 0;
    QTest::newRow("style Default reads as gray")
        << "style" << QVariant(QStringLiteral("Default")) << QVariant(QStringLiteral("gray")) << 0;
    QTest::newRow("style Black is not black")
        << "style" << QVariant(QStringLiteral("Black")) << QVariant(QStringLiteral("gray")) << 0;
    // These names are stored as given and differ from the default "gray", so one update follows.
    // newRow copies its tag, so the temporary string behind qPrintable may go at the end of the
    // statement.
    for (const char *name : {"light", "dark", "black"}) {
        const QString style = QString::fromLatin1(name);
        QTest::newRow(qPrintable(QStringLiteral("style ") + style)) << "style" << QVariant(style) << QVariant(style)
                                                                    << 1;
    }
}

void tst_ApplicationSettings::settersCompare()
{
    QFETCH(QString, setter);
    QFETCH(QVariant, value);
    QFETCH(QVariant, stored);
    QFETCH(int, applies);
    SDApplicationSettings settings(m_window.get());
    QSignalSpy updated(m_panels.first(), &VHDocumentPanel::panelUpdated);

    callSetter(settings, setter, value);

    QCOMPARE(readBack(settings, setter), stored);
    QCOMPARE(updated.count(), applies);
}

void tst_ApplicationSettings::nanGridSizeAlwaysChanges()
{
    SDApplicationSettings settings(m_window.get());
    QSignalSpy updated(m_panels.first(), &VHDocumentPanel::panelUpdated);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN compares unequal to itself, so setting it a second time counts as a change again: two
    // calls, two updates. Setting 3.0 afterwards makes the third.
    settings.setGridSize(nan);
    QVERIFY(std::isnan(settings.gridSize()));
    settings.setGridSize(nan);
    QCOMPARE(updated.count(), 2);
    settings.setGridSize(3.0);
    QCOMPARE(settings.gridSize(), 3.0);
    QCOMPARE(updated.count(), 3);
}

void tst_ApplicationSettings::bracketAppliesOnce()
{
    SDApplicationSettings settings(m_window.get());
    QSignalSpy first(m_panels.at(0), &VHDocumentPanel::panelUpdated);
    QSignalSpy second(m_panels.at(1), &VHDocumentPanel::panelUpdated);

    settings.beginUpdate();
    settings.setGridSize(5.0);
    settings.setStyle(QStringLiteral("dark"));
    settings.setExpertMode(true);
    // Three values have changed by now, yet the panels hear nothing until the bracket closes, and
    // then once rather than three times.
    QCOMPARE(first.count(), 0);
    settings.endUpdate();
    QCOMPARE(first.count(), 1);
    QCOMPARE(second.count(), 1);
    QCOMPARE(settings.gridSize(), 5.0);
    QCOMPARE(settings.style(), QStringLiteral("dark"));
    QVERIFY(settings.isExpertMode());

    // Nested brackets apply at the outermost end only; an explicit apply
    // inside a bracket waits as well.
    settings.beginUpdate();
    settings.beginUpdate();
    settings.setGridVisible(false);
    settings.apply();
    settings.endUpdate();
    // The inner end leaves one bracket open, so the count stays at 1; the outer end takes it to 2,
    // for the setter and the explicit apply together.
    QCOMPARE(first.count(), 1);
    settings.endUpdate();
    QCOMPARE(first.count(), 2);

    // A bracket in which nothing changed still applies once at its end.
    settings.beginUpdate();
    settings.setGridVisible(false);
    settings.endUpdate();
    QCOMPARE(first.count(), 3);
}

void tst_ApplicationSettings::applyReachesPanelsInCreationOrder()
{
    // Activation and stacking order now differ from creation order.
    m_window->mdiArea()->setActiveSubWindow(m_window->mdiArea()->subWindowList(QMdiArea::CreationOrder).first());
    QList<int> order;
    QList<QMetaObject::Connection> connections;
    for (int i = 0; i < m_panels.size(); ++i)
        connections << connect(m_panels.at(i), &VHDocumentPanel::panelUpdated, this, [&order, i] { order << i; });

    SDApplicationSettings settings(m_window.get());
    settings.setGridColor(Qt::blue);

    // The lambdas refer to the local order, while their context object, the test itself, outlives
    // this function. Disconnecting comes before the comparison because a failing QCOMPARE returns
    // at once.
    for (const QMetaObject::Connection &connection : std::as_const(connections))
        disconnect(connection);
    QCOMPARE(order, (QList<int>{0, 1}));
}

void tst_ApplicationSettings::nullOwnerIsHarmless()
{
    // Without a window the values are still kept and brackets still work, but no panel is told:
    // the one in the shared window must stay at zero updates.
    SDApplicationSettings settings(nullptr);
    QSignalSpy updated(m_panels.first(), &VHDocumentPanel::panelUpdated);
    settings.setStyle(QStringLiteral("black"));
    settings.setGridSize(2.5);
    settings.beginUpdate();
    settings.setExpertMode(true);
    settings.endUpdate();
    settings.apply();
    QCOMPARE(settings.style(), QStringLiteral("black"));
    QCOMPARE(settings.gridSize(), 2.5);
    QVERIFY(settings.isExpertMode());
    QCOMPARE(updated.count(), 0);
}

QTEST_MAIN(tst_ApplicationSettings)
#include "tst_applicationsettings.moc"
