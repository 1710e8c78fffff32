// The real studio program on an X display with a window manager (run through
// the frame tests' run-xvfb.sh), driven from outside as a person would: the
// window's own caption in place of the window manager's frame, the quick
// access bar in it, maximising by a caption double click, full screen through
// the ribbon's key tips and back with Escape, the question when a window
// with unsaved work is closed, shapes drawn with the real pointer and a
// published component dragged from the ribbon gallery onto the canvas.

#include "common/VHTest.h"
#include "common/XPointer.h"
#include "design/document/IStyleComponentRepository.h"
#include "design/document/StyleDocument.h"
#include "design/model/IStyleShapeAppearance.h"
#include "design/model/StyleObject.h"
#include "design/model/StyleShapeFill.h"

#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QUuid>
#include <QWidget>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

const QString MainTitle = QStringLiteral("Calderwick - VH Studio Tool");

struct Output
{
    bool ok = false;
    QString text;
};

Output run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    Output output;
    output.ok = process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
    output.text = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    return output;
}

QString xdotool(const QStringList &arguments)
{
    return run(QStringLiteral("xdotool"), arguments).text;
}

// The program takes X's events in the order they were sent: each step after a
// key waits for what the key shows, never for a time.
bool key(const QString &keys)
{
    return XPointer::xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys});
}

// The window holding the keyboard focus, as the window manager last gave it.
QString activeWindow()
{
    return xdotool({QStringLiteral("getactivewindow")});
}

QList<qint64> numbers(const QString &text)
{
    QList<qint64> values;
    static const QRegularExpression number(QStringLiteral("-?\\d+"));
    for (auto it = number.globalMatch(text); it.hasNext();)
        values.append(it.next().captured().toLongLong());
    return values;
}

// The numbers after the '=' of an xprop line; empty when the property is unset.
QList<qint64> cardinals(const QString &window, const QString &property)
{
    const QString text = run(QStringLiteral("xprop"), window.isEmpty()
                                                          ? QStringList{QStringLiteral("-root"), property}
                                                          : QStringList{QStringLiteral("-id"), window, property})
                             .text;
    const int equals = int(text.indexOf(QLatin1Char('=')));
    return equals < 0 ? QList<qint64>() : numbers(text.mid(equals + 1));
}

QString windowState(const QString &window)
{
    return run(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("_NET_WM_STATE")}).text;
}

QRect geometryOf(const QString &window)
{
    return XPointer::serverGeometry(window);
}

QColor pixelAt(const QPoint &global)
{
    const QImage image = QGuiApplication::primaryScreen()->grabWindow(0, global.x(), global.y(), 1, 1).toImage();
    return image.isNull() ? QColor() : image.pixelColor(0, 0);
}

// Channels within a few steps: what the canvas paints after the display's
// conversion.
bool near(const QColor &a, const QColor &b, int tolerance = 6)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

// Whether any pixel within radius of the point matches.
bool anyNear(const QPoint &global, int radius, const std::function<bool(const QColor &)> &match)
{
    const QImage image = QGuiApplication::primaryScreen()
                             ->grabWindow(0, global.x() - radius, global.y() - radius, 2 * radius + 1,
                                          2 * radius + 1)
                             .toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (match(image.pixelColor(x, y)))
                return true;
        }
    }
    return false;
}

QRect workArea()
{
    const QList<qint64> area = cardinals(QString(), QStringLiteral("_NET_WORKAREA"));
    return area.size() >= 4 ? QRect(int(area[0]), int(area[1]), int(area[2]), int(area[3])) : QRect();
}

} // namespace

class xvfb_Studio : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_config;
    QProcess m_studio;
    QString m_window;

    // The visible windows of the program whose name matches the pattern.
    QStringList windows(const QString &pattern) const
    {
        // --all: every criterion must hold, not any one of them.
        const QString text =
            xdotool({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                     QStringLiteral("--pid"), QString::number(m_studio.processId()),
                     QStringLiteral("--name"), pattern});
        return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    }
    QString windowName(const QString &window) const
    {
        return xdotool({QStringLiteral("getwindowname"), window});
    }
    // Asks the window manager to activate the window and waits for its answer,
    // the active window it announces on the root.
    bool activate()
    {
        return XPointer::xdotool({QStringLiteral("windowactivate"), m_window})
            && QTest::qWaitFor([this] { return activeWindow() == m_window; }, 10000);
    }
    QPoint captionPoint() const
    {
        // Right of the middle, clear of the quick access bar and the title
        // text, left of the caption buttons.
        const QRect r = geometryOf(m_window);
        return r.topLeft() + QPoint(r.width() * 2 / 3, 8);
    }
    // The key tips the ribbon shows after Alt: small windows of the program,
    // in reading order.
    QList<QRect> keyTips() const
    {
        QList<QRect> tips;
        for (const QString &window : windows(QStringLiteral(".*"))) {
            if (window == m_window)
                continue;
            const QRect r = geometryOf(window);
            // Only the small windows are tips.
            if (r.width() > 4 && r.width() < 60 && r.height() > 4 && r.height() < 60)
                tips.append(r);
        }
        std::sort(tips.begin(), tips.end(), [](const QRect &a, const QRect &b) {
            return std::pair(a.top(), a.left()) < std::pair(b.top(), b.left());
        });
        return tips;
    }
    // Ctrl+N; returns the new document's canvas colour at the point once it
    // is on screen (invalid when it never shows). The title changes before
    // that. The empty window is one ground (read near its sides, clear of the
    // hint in its middle), which the canvas and the property panel beside it
    // both leave.
    QColor newDocument(const QPoint &at)
    {
        const QRect r = geometryOf(m_window);
        const QPoint panel = r.topLeft() + QPoint(r.width() * 19 / 20, at.y() - r.top());
        const QPoint side = r.topLeft() + QPoint(r.width() / 20, at.y() - r.top());
        QColor ground;
        if (!QTest::qWaitFor([&] { return (ground = pixelAt(side)).isValid() && ground == pixelAt(panel); }, 10000)
            || !key(QStringLiteral("ctrl+n")))
            return QColor();
        // The panel beside the canvas tells that the document shows: the
        // canvas's pasteboard may be the colour the empty work area had.
        QColor canvas;
        const bool shown = QTest::qWaitFor(
            [&] {
                canvas = pixelAt(at);
                const QColor beside = pixelAt(panel);
                return canvas.isValid() && beside.isValid() && beside != ground && canvas != beside;
            },
            10000);
        return shown ? canvas : QColor();
    }
    // Each letter once the tips it answers are on screen: a letter typed
    // while a level's tips are still being replaced meets the old ones. Each
    // letter but the last opens a level or narrows the tips, so they change;
    // the last leaves them. Starts with Alt, or from the tips already shown.
    bool typeTips(const QStringList &letters, QList<QRect> shown = {})
    {
        const bool fromAlt = shown.isEmpty();
        if (fromAlt && !key(QStringLiteral("alt")))
            return false;
        const auto tipsChanged = [&] {
            const QList<QRect> now = keyTips();
            if (now.isEmpty() || now == shown)
                return false;
            shown = now;
            return true;
        };
        for (qsizetype i = 0; i < letters.size(); ++i) {
            if ((fromAlt || i > 0) && !QTest::qWaitFor(tipsChanged, 10000))
                return false;
            if (!key(letters.at(i)))
                return false;
        }
        return QTest::qWaitFor([this] { return keyTips().isEmpty(); }, 10000);
    }
    // Whether the ribbon button above a key tip shows checked: its white fill
    // runs through most of the column just above the tip.
    static bool checkedAbove(const QRect &tip)
    {
        const int height = 60;
        const QImage column = QGuiApplication::primaryScreen()
                                  ->grabWindow(0, tip.center().x(), tip.top() - height, 1, height)
                                  .toImage();
        int white = 0;
        for (int y = 0; y < column.height(); ++y)
            white += column.pixelColor(0, y) == QColor(Qt::white) ? 1 : 0;
        return white > height / 2;
    }
    // A tool of the Shapes page, by its place in the row of tools (Selection
    // first) and its key tips. A tip clicks its button with an animation, and
    // only the click chooses the tool: this returns once the ribbon shows the
    // tool checked and Selection not, as a press on the canvas before that
    // would meet the Selection tool.
    bool chooseTool(const QStringList &letters, int place)
    {
        if (!key(QStringLiteral("alt")) || !QTest::qWaitFor([this] { return !keyTips().isEmpty(); }, 10000)
            || !key(QStringLiteral("s")))
            return false;
        // The page's tips: one below each of its eight tools, along the row
        // of tools (one over the group's caption stands higher). Until then
        // some of the bar's may still be shown, or not all of these.
        QList<QRect> tools;
        QList<QRect> row;
        const auto toolTips = [&] {
            tools = keyTips();
            row = tools;
            std::sort(row.begin(), row.end(), [](const QRect &a, const QRect &b) { return a.left() < b.left(); });
            return tools.size() == 8 && row.constFirst().top() == row.constLast().top();
        };
        if (!QTest::qWaitFor(toolTips, 10000) || place <= 0 || place >= row.size() || !typeTips(letters, tools))
            return false;
        return QTest::qWaitFor(
            [&] { return checkedAbove(row.at(place)) && !checkedAbove(row.constFirst()); }, 10000);
    }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void ownCaptionWithQuickAccessBar();
    void maximiseByCaptionDoubleClick();
    void fullScreenAndEscape();
    void closingAsksForUnsavedWork();
    void drawWithTool_data();
    void drawWithTool();
    void dragComponentFromGallery();
    void selectingLeavesTheSampleUnchanged();
};

void xvfb_Studio::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display; run through run-xvfb.sh");
    QVERIFY(m_config.isValid());
    QVERIFY2(QFileInfo(VHTest::fromProgram(VH_STUDIO_PROGRAM_REL)).isExecutable(), VH_STUDIO_PROGRAM_REL);
}

void xvfb_Studio::init()
{
    // A failed init() is followed by no cleanup(): its studio is still running.
    cleanup();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A settings store of its own; nothing is ever written to it, so every
    // start is a first start.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config.path());
    m_studio.setProcessEnvironment(environment);
    m_studio.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_studio.start(VHTest::fromProgram(VH_STUDIO_PROGRAM_REL), QStringList());
    QVERIFY(m_studio.waitForStarted(10000));
    const QString title = QStringLiteral("^%1$").arg(QRegularExpression::escape(MainTitle));
    QTRY_VERIFY_WITH_TIMEOUT(!windows(title).isEmpty(), 20000);
    m_window = windows(title).constFirst();
    QVERIFY(activate());
    // The window manager gives up its frame once it has read the hints.
    QTRY_COMPARE(cardinals(m_window, QStringLiteral("_NET_FRAME_EXTENTS")), QList<qint64>({0, 0, 0, 0}));
}

void xvfb_Studio::cleanup()
{
    if (m_studio.state() != QProcess::NotRunning) {
        m_studio.kill();
        m_studio.waitForFinished(10000);
    }
    m_window.clear();
}

void xvfb_Studio::ownCaptionWithQuickAccessBar()
{
    // A plain window shows that the window manager does frame windows here.
    QWidget plain;
    plain.setWindowTitle(QStringLiteral("Plain"));
    plain.setGeometry(40, 40, 200, 120);
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    const QString plainId = QString::number(plain.winId());
    QTRY_VERIFY(cardinals(plainId, QStringLiteral("_NET_FRAME_EXTENTS")).value(2) > 0);
    plain.close();
    QVERIFY(activate());

    // The studio's window has no frame of the window manager around it: the
    // client area is all of the window.
    const QRect window = geometryOf(m_window);
    QCOMPARE(cardinals(m_window, QStringLiteral("_NET_FRAME_EXTENTS")), QList<qint64>({0, 0, 0, 0}));
    QVERIFY(window.isValid());

    // Alt shows the key tips: those of the quick access bar's buttons (Undo
    // and Redo; the AutoSave switch is no button and has none) sit in one row
    // in the caption, above the File button's and the tabs' tips.
    QVERIFY(key(QStringLiteral("alt")));
    QTRY_VERIFY(keyTips().size() >= 5);
    const QList<QRect> tips = keyTips();
    const int top = tips.constFirst().top();
    const auto firstRow =
        std::count_if(tips.cbegin(), tips.cend(), [top](const QRect &r) { return r.top() - top <= 2; });
    QVERIFY2(firstRow == 2, qPrintable(QStringLiteral("%1 tips in the top row").arg(firstRow)));
    QVERIFY2(top - window.top() < 24, qPrintable(QStringLiteral("top row at %1").arg(top - window.top())));
    QVERIFY(tips.at(2).top() > top + 10);
    // No two tips touch: each reads as its own, the quick access bar's above
    // the tabs' included.
    for (qsizetype i = 0; i < tips.size(); ++i) {
        for (qsizetype j = i + 1; j < tips.size(); ++j)
            QVERIFY2(!tips.at(i).adjusted(-2, -2, 2, 2).intersects(tips.at(j)),
                     qPrintable(QStringLiteral("tips %1 and %2 less than 2 px apart").arg(i).arg(j)));
    }
    QVERIFY(key(QStringLiteral("Escape")));
    QTRY_VERIFY(keyTips().isEmpty());
}

void xvfb_Studio::maximiseByCaptionDoubleClick()
{
    const QRect normal = geometryOf(m_window);
    const QRect area = workArea();
    QVERIFY(area.isValid());
    QVERIFY(normal != area);

    QVERIFY(XPointer::click(captionPoint(), 2));
    QTRY_COMPARE_WITH_TIMEOUT(geometryOf(m_window), area, 5000);
    QTRY_VERIFY(windowState(m_window).contains(QLatin1String("_NET_WM_STATE_MAXIMIZED_VERT")));
    QVERIFY(windowState(m_window).contains(QLatin1String("_NET_WM_STATE_MAXIMIZED_HORZ")));
    QCOMPARE(cardinals(m_window, QStringLiteral("_NET_FRAME_EXTENTS")), QList<qint64>({0, 0, 0, 0}));
}

void xvfb_Studio::fullScreenAndEscape()
{
    const QRect normal = geometryOf(m_window);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();

    // "&View", then "&Full Screen", through the ribbon's key tips.
    QVERIFY(typeTips({QStringLiteral("v"), QStringLiteral("f")}));
    QTRY_VERIFY_WITH_TIMEOUT(windowState(m_window).contains(QLatin1String("_NET_WM_STATE_FULLSCREEN")), 5000);
    QTRY_COMPARE(geometryOf(m_window), screen);
    QVERIFY(keyTips().isEmpty());

    QVERIFY(key(QStringLiteral("Escape")));
    QTRY_VERIFY_WITH_TIMEOUT(!windowState(m_window).contains(QLatin1String("_NET_WM_STATE_FULLSCREEN")), 5000);
    QTRY_COMPARE(geometryOf(m_window), normal);
}

void xvfb_Studio::closingAsksForUnsavedWork()
{
    // A new document, the Rectangle tool through the key tips, then a drag
    // on the canvas in the middle of the window.
    const QRect r = geometryOf(m_window);
    const QPoint from = r.topLeft() + QPoint(r.width() / 2, r.height() * 3 / 5);
    QVERIFY(newDocument(from).isValid());
    const QString documentTitle = MainTitle + QStringLiteral(" (Design Document)");
    QCOMPARE(windowName(m_window), documentTitle);
    QVERIFY(chooseTool({QStringLiteral("r")}, 3));
    QVERIFY(XPointer::drag(from, from + QPoint(80, 50)));
    QTRY_COMPARE(windowName(m_window), documentTitle + QLatin1Char('*'));
    // The new rectangle's white fill shows where it was drawn.
    const QPoint middle = from + QPoint(40, 25);
    QTRY_COMPARE(pixelAt(middle), QColor(Qt::white));

    // The window manager's close: a question, as its own window. The window
    // manager hands it the keyboard some time after it shows; a key sent
    // before would go to the blocked main window and be lost.
    QVERIFY(key(QStringLiteral("alt+F4")));
    QTRY_VERIFY_WITH_TIMEOUT(!windows(QStringLiteral("^Save Changes$")).isEmpty(), 5000);
    QTRY_COMPARE(activeWindow(), windows(QStringLiteral("^Save Changes$")).value(0));
    // Escape is the question's Cancel: the document and the program stay.
    QVERIFY(key(QStringLiteral("Escape")));
    QTRY_VERIFY(windows(QStringLiteral("^Save Changes$")).isEmpty());
    QTRY_COMPARE(activeWindow(), m_window);
    QCOMPARE(m_studio.state(), QProcess::Running);
    QCOMPARE(windowName(m_window), documentTitle + QLatin1Char('*'));
    QVERIFY(!windows(QStringLiteral("^%1\\*$").arg(QRegularExpression::escape(documentTitle))).isEmpty());

    // The document is still there to work on: Ctrl+Z takes the rectangle
    // away, Ctrl+Shift+Z brings it back.
    QCOMPARE(pixelAt(middle), QColor(Qt::white));
    QVERIFY(key(QStringLiteral("ctrl+z")));
    QTRY_VERIFY2(pixelAt(middle) != QColor(Qt::white), "Ctrl+Z undoes the rectangle");
    QVERIFY(key(QStringLiteral("ctrl+shift+z")));
    QTRY_COMPARE(pixelAt(middle), QColor(Qt::white));

    // Exit by its keys asks the same question.
    QVERIFY(key(QStringLiteral("ctrl+q")));
    QTRY_VERIFY_WITH_TIMEOUT(!windows(QStringLiteral("^Save Changes$")).isEmpty(), 5000);
    QTRY_COMPARE(activeWindow(), windows(QStringLiteral("^Save Changes$")).value(0));
    QVERIFY(key(QStringLiteral("Escape")));
    QTRY_VERIFY(windows(QStringLiteral("^Save Changes$")).isEmpty());
    QCOMPARE(m_studio.state(), QProcess::Running);
}

// The tool by its key tips on the Shapes page, then one gesture on the canvas.
void xvfb_Studio::drawWithTool_data()
{
    QTest::addColumn<QStringList>("tipKeys");
    QTest::addColumn<int>("place");
    QTest::addColumn<bool>("drag");

    // Polyline and Path share P, Text shares T with another tip: two letters.
    QTest::newRow("Rectangle") << QStringList{QStringLiteral("r")} << 3 << true;
    QTest::newRow("Ellipse") << QStringList{QStringLiteral("e")} << 4 << true;
    QTest::newRow("Line") << QStringList{QStringLiteral("l")} << 1 << true;
    QTest::newRow("Path") << QStringList{QStringLiteral("p"), QStringLiteral("a")} << 5 << true;
    QTest::newRow("Text") << QStringList{QStringLiteral("t"), QStringLiteral("e")} << 6 << false;
}

void xvfb_Studio::drawWithTool()
{
    QFETCH(QStringList, tipKeys);
    QFETCH(int, place);
    QFETCH(bool, drag);
    const QString tag = QString::fromLatin1(QTest::currentDataTag());

    const QRect r = geometryOf(m_window);
    const QPoint from = r.topLeft() + QPoint(r.width() / 2, r.height() * 3 / 5);
    const QPoint to = from + QPoint(80, 48);
    const QPoint middle = (from + to) / 2;
    const QColor canvas = newDocument(middle);
    QVERIFY(canvas.isValid());
    const QString documentTitle = MainTitle + QStringLiteral(" (Design Document)");
    QCOMPARE(windowName(m_window), documentTitle);

    QVERIFY(chooseTool(tipKeys, place));
    QVERIFY(drag ? XPointer::drag(from, to) : XPointer::click(from));
    // The pointer off the window, so that neither it nor a hover shows.
    QVERIFY(XPointer::moveMouse(QPoint(2, 2)));

    const auto darker = [&canvas](const QColor &c) { return c.lightness() < canvas.lightness() - 8; };
    if (tag == QLatin1String("Rectangle")) {
        QTRY_COMPARE(pixelAt(middle), QColor(Qt::white));
        QTRY_COMPARE(pixelAt(to - QPoint(3, 3)), QColor(Qt::white));
    } else if (tag == QLatin1String("Ellipse")) {
        // White inside, the canvas in the corners of its box (clear of the
        // selection's handles on the corners themselves).
        QTRY_COMPARE(pixelAt(middle), QColor(Qt::white));
        QCOMPARE(pixelAt(to - QPoint(7, 7)), canvas);
        QCOMPARE(pixelAt(from + QPoint(7, 7)), canvas);
    } else if (tag == QLatin1String("Line")) {
        // A thin dark stroke across the box's diagonal, nothing beside it.
        QTRY_VERIFY(anyNear(middle, 1, darker));
        QTRY_VERIFY(!anyNear(middle + QPoint(12, -12), 2, darker));
        QCOMPARE(pixelAt(middle + QPoint(0, 12)), canvas);
    } else if (tag == QLatin1String("Path")) {
        // Still in node editing: a node at each end of the stroke.
        const auto red = [](const QColor &c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; };
        QTRY_VERIFY(anyNear(from, 2, red));
        QVERIFY(anyNear(to, 2, red));
        QVERIFY(!anyNear(middle + QPoint(0, 14), 3, red));
    } else if (tag == QLatin1String("Text")) {
        // "Text" in dark glyphs right of and below the click, nothing far
        // below it. Ink well under the canvas: neither the frame's blue line
        // nor the handles' white passes for a glyph.
        const auto ink = [&canvas](const QColor &c) { return c.lightness() < canvas.lightness() - 80; };
        QTRY_VERIFY(anyNear(from + QPoint(16, 9), 8, ink));
        QVERIFY(!anyNear(from + QPoint(16, 60), 12, ink));
    } else {
        QFAIL(qPrintable(tag));
    }

    // A new path stays in node editing until a click elsewhere records it
    // (Escape would cancel it); the others are recorded as they are made and
    // Escape only leaves their handles. Undo takes the shape away again.
    if (tag == QLatin1String("Path")) {
        QVERIFY(XPointer::click(from - QPoint(200, 120)));
        QVERIFY(XPointer::moveMouse(QPoint(2, 2)));
        // Its stroke (lighter than the line's) stays, the nodes go.
        QTRY_VERIFY(anyNear(middle, 1, [&canvas](const QColor &c) { return !near(c, canvas, 7); }));
        QVERIFY(!anyNear(from, 2, [](const QColor &c) { return c.red() > 200 && c.green() < 60; }));
    } else {
        QVERIFY(key(QStringLiteral("Escape")));
    }
    QTRY_COMPARE(windowName(m_window), documentTitle + QLatin1Char('*'));
    QVERIFY(key(QStringLiteral("ctrl+z")));
    QTRY_VERIFY2(!anyNear(drag ? middle : from + QPoint(16, 9), drag ? 1 : 12,
                          [&canvas](const QColor &c) { return !near(c, canvas, 2); }),
                 "Ctrl+Z removes the shape");
}

void xvfb_Studio::dragComponentFromGallery()
{
    // A document with one published component: a rectangle in a colour the
    // studio itself never paints.
    const QColor colour(46, 139, 87);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString fileName = folder.filePath(QStringLiteral("Cards.design"));
    {
        std::unique_ptr<StyleDocument> document(StyleDocument::create());
        StyleObject *workspace = document->artboardAt(0).data();
        StyleObject *rect = document->createObject(QUuid::createUuid(), QUuid(), StyleObjectKind::Rect,
                                                   StyleObjectRef(workspace), -1, QStringLiteral("Card"));
        document->setGeometry(StyleObjectRef(rect), QRectF(40, 40, 120, 80));
        StyleShapeFill fill;
        fill.setColor(colour);
        IStyleShapeAppearance::cast(rect)->setFill(fill);
        IStyleComponentRepository *repository = document->componentRepository();
        QVERIFY(repository->createComponent(StyleObjectRef(rect)));
        QCOMPARE(repository->componentCount(), 1);
        repository->setPublished(0, true);
        QVERIFY(repository->isPublished(0));
        QVERIFY(document->save(fileName, false, false));
    }

    // Ctrl+O, the path typed into the file dialog.
    QVERIFY(key(QStringLiteral("ctrl+o")));
    QTRY_VERIFY_WITH_TIMEOUT(!windows(QStringLiteral("^Open Style Design Document from File$")).isEmpty(), 5000);
    QTRY_COMPARE(activeWindow(), windows(QStringLiteral("^Open Style Design Document from File$")).value(0));
    QVERIFY(XPointer::xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), fileName}));
    QVERIFY(key(QStringLiteral("Return")));
    QTRY_VERIFY_WITH_TIMEOUT(windows(QStringLiteral("^Open Style Design Document from File$")).isEmpty(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(windowName(m_window).startsWith(MainTitle + QStringLiteral(" (")), 10000);
    const QString documentTitle = windowName(m_window);
    QVERIFY2(!documentTitle.endsWith(QLatin1Char('*')), qPrintable(documentTitle));
    QVERIFY(activate());

    // The Shapes page, through its key tip, then out of the tips again: back
    // to the bar's tips, then none.
    QVERIFY(key(QStringLiteral("alt")));
    QTRY_VERIFY(!keyTips().isEmpty());
    const QList<QRect> barTips = keyTips();
    QVERIFY(key(QStringLiteral("s")));
    QTRY_VERIFY(!keyTips().isEmpty() && keyTips() != barTips);
    QVERIFY(key(QStringLiteral("Escape")));
    QTRY_COMPARE(keyTips(), barTips);
    QVERIFY(key(QStringLiteral("Escape")));
    QTRY_VERIFY(keyTips().isEmpty());

    // The gallery sits in the ribbon's second group, right of the tools: its
    // first thumbnail is the leftmost patch of the component's colour in the
    // band of the ribbon's controls, grabbed in the window's upper left.
    const QRect r = geometryOf(m_window);
    QRect thumbnail;
    const auto findItem = [&]() {
        const QRect band(r.left(), r.top() + 50, std::min(r.width(), 1000), 100);
        const QImage image =
            QGuiApplication::primaryScreen()->grabWindow(0, band.x(), band.y(), band.width(), band.height()).toImage();
        thumbnail = QRect();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (near(image.pixelColor(x, y), colour))
                    thumbnail |= QRect(band.x() + x, band.y() + y, 1, 1);
            }
        }
        return thumbnail.width() >= 16 && thumbnail.height() >= 10;
    };
    QTRY_VERIFY2(findItem(), "the gallery shows the component's thumbnail");
    const QPoint item = thumbnail.center();

    // Left of the middle: the property panel takes the window's right side.
    const QPoint drop = r.topLeft() + QPoint(r.width() * 2 / 5, r.height() * 2 / 3);
    QVERIFY(!near(pixelAt(drop + QPoint(5, 5)), colour));
    // A hand's press first moves a little within the thumbnail: the gallery
    // starts a drag only on a motion that is still over the pressed item, so
    // that motion must reach the program before any further one (X would
    // hand it over together with them, and only the last would count). The
    // drag shows the thumbnail in a window of its own, 100 pixels square,
    // its bottom edge's middle at the pointer.
    QVERIFY(XPointer::moveMouse(item));
    QVERIFY(XPointer::xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}));
    const QPoint start = item + QPoint(6, 6);
    QVERIFY(XPointer::moveMouse(start));
    const auto dragShown = [&] {
        const QStringList shown = windows(QStringLiteral(".*"));
        return std::any_of(shown.cbegin(), shown.cend(), [&](const QString &window) {
            const QRect r = geometryOf(window);
            return r.size() == QSize(100, 100) && (QPoint(r.center().x(), r.bottom() + 1) - start).manhattanLength() <= 2;
        });
    };
    QTRY_VERIFY2(dragShown(), "a drag starts from the thumbnail");
    for (int i = 1; i <= 8; ++i)
        QVERIFY(XPointer::moveMouse(start + (drop - start) * i / 8));
    QVERIFY(XPointer::xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
    QVERIFY(XPointer::moveMouse(QPoint(2, 2)));
    QTRY_COMPARE_WITH_TIMEOUT(windowName(m_window), documentTitle + QLatin1Char('*'), 5000);
    QTRY_VERIFY2(anyNear(drop + QPoint(5, 5), 4, [&colour](const QColor &c) { return near(c, colour); }),
                 "the instance shows at the drop point");
    // One step: Ctrl+Z takes the instance away.
    QVERIFY(key(QStringLiteral("ctrl+z")));
    QTRY_VERIFY2(!anyNear(drop + QPoint(5, 5), 4, [&colour](const QColor &c) { return near(c, colour); }),
                 "Ctrl+Z removes the instance");
}

// The bundled sample as a new user meets it: a click that only selects an
// artboard changes nothing, so the title gets no '*' and closing the window
// asks nothing and ends the program.
void xvfb_Studio::selectingLeavesTheSampleUnchanged()
{
    const QString fileName = VHTest::sourceDir() + QStringLiteral("/resources/samples/sample.design");
    QVERIFY2(QFileInfo::exists(fileName), qPrintable(fileName));
    QVERIFY(key(QStringLiteral("ctrl+o")));
    QTRY_VERIFY_WITH_TIMEOUT(!windows(QStringLiteral("^Open Style Design Document from File$")).isEmpty(), 5000);
    QTRY_COMPARE(activeWindow(), windows(QStringLiteral("^Open Style Design Document from File$")).value(0));
    QVERIFY(XPointer::xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), fileName}));
    QVERIFY(key(QStringLiteral("Return")));
    const QString documentTitle = MainTitle + QStringLiteral(" (sample)");
    QTRY_COMPARE_WITH_TIMEOUT(windowName(m_window), documentTitle, 10000);
    QVERIFY(activate());

    // An artboard's white in the canvas, which lies in the window's middle
    // (the inspectors on its left, the property panel's white check boxes on
    // its right): a stretch of it, as no check box is that wide.
    const QRect r = geometryOf(m_window);
    const QRect band(r.left() + r.width() * 38 / 100, r.top() + r.height() * 2 / 5, r.width() / 5,
                     r.height() * 2 / 5);
    const QRect canvas(r.left() + r.width() / 5, r.top() + r.height() / 4, r.width() * 9 / 20, r.height() * 7 / 10);
    const auto grabCanvas = [&] {
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, canvas.x(), canvas.y(), canvas.width(), canvas.height())
            .toImage();
    };
    QVERIFY(XPointer::moveMouse(QPoint(2, 2)));
    QPoint white;
    QImage before;
    const auto findWhite = [&] {
        before = grabCanvas();
        white = QPoint();
        for (int y = band.top() - canvas.top(); y <= band.bottom() - canvas.top() && white.isNull(); ++y) {
            for (int x = band.left() - canvas.left(); x + 24 <= band.right() - canvas.left(); ++x) {
                bool stretch = true;
                for (int i = 0; i <= 24 && stretch; ++i)
                    stretch = before.pixelColor(x + i, y) == QColor(Qt::white);
                if (stretch) {
                    white = canvas.topLeft() + QPoint(x + 12, y + 3);
                    break;
                }
            }
        }
        return !white.isNull();
    };
    QTRY_VERIFY2(findWhite(), "an artboard shows in the canvas");
    QVERIFY(XPointer::click(white));
    QVERIFY(XPointer::moveMouse(QPoint(2, 2)));
    // The selection's frame and handles show.
    const auto selectionShown = [&] {
        const QImage after = grabCanvas();
        int changed = 0;
        for (int y = 0; y < after.height(); ++y) {
            for (int x = 0; x < after.width(); ++x)
                changed += after.pixel(x, y) != before.pixel(x, y) ? 1 : 0;
        }
        return changed > 40;
    };
    QTRY_VERIFY2(selectionShown(), "the click selects what it hit");
    QCOMPARE(windowName(m_window), documentTitle);

    // The window manager's close: no question, the program ends.
    QVERIFY(key(QStringLiteral("alt+F4")));
    QVERIFY2(m_studio.waitForFinished(10000), "closing an unchanged document asks nothing");
    QCOMPARE(m_studio.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_studio.exitCode(), 0);
}

QTEST_MAIN(xvfb_Studio)
#include "xvfb_studio.moc"
