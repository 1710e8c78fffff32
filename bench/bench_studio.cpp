// The studio on a large design file, against the bare document calls beneath
// it: opening 100,000 objects through the main window's job until the new
// window has painted, against StyleDocument::open alone (XML and Fast
// Infoset), with the GUI thread's longest pause meanwhile; then, on that
// window's canvas at 1920 x 1080, panning frames against the document painter
// rendering only the uncovered strip, zoom steps against a full-viewport paint,
// and move-drag steps of a plain object and of a component child whose
// instances follow; the plain move-drag step with the property panel showing
// the object against the same with the panel hidden, and a selection change
// until the panel has painted. After every drag step and every 20th pan frame
// the canvas is compared pixel by pixel with a full repaint. Prints one
//   vs-<peer>: <what> <ours ms> <peer ms> <ours/peer>
// line per pair (medians; for the panel's drag steps the ratio is the median
// of the ratios step by step). A pan frame or zoom step counts until the
// viewport is wholly drawn; its first slice, the paint the render budget
// holds, prints apart on a "first-slice:" line. Then "check:" lines; never
// run by CTest. With
// BENCH_DEBUG set, a mismatch also lists its first pixels and the shapes there.
//   bench_studio [--dir DIR] [--repeat N] [--objects N] [--png DIR] [--open-only 1] [--panel-only 1]
//                [--inspector-only 1] [--fi-first 1] [--paint-fit 1]
// --fi-first 1 opens the Fast Infoset file first, and keeps its window through
// the XML opens instead.
// --panel-only 1 skips the pans, the zoom steps, the wheel notches and the drag
// at fit-all: the drags at zoom 1 and the property panel's pairs remain.
// --paint-fit 1 times the document painter alone over the whole content at
// the fit-all zoom and half of it, against the full walk, and nothing else.

#include "design/document/IDocumentHistory.h"
#include "design/document/IStyleComponentRepository.h"
#include "design/document/StyleDocument.h"
#include "design/document/StyleDocumentPainter.h"
#include "design/model/IStyleFrame.h"
#include "design/model/IStyleShapeAppearance.h"
#include "design/model/StyleComponent.h"
#include "design/model/StyleComponentState.h"
#include "design/model/StyleEllipse.h"
#include "design/model/StyleLine.h"
#include "design/model/StyleObject.h"
#include "design/model/StyleObjectTreeMeta.h"
#include "design/model/StylePath.h"
#include "design/model/StyleRect.h"
#include "design/model/StyleShape.h"
#include "design/model/StyleShapeCorners.h"
#include "design/model/StyleShapeFill.h"
#include "design/model/StyleShapeFont.h"
#include "design/model/StyleShapeStroke.h"
#include "design/model/StyleText.h"
#include "design/model/StyleTextFrame.h"
#include "design/document/ArtboardDocumentModel.h"
#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridRow.h"
#include "kavrin/grid/views/GridTreeView.h"
#include "kavrin/grid/views/TreeGrid.h"
#include "kavrin/grid/views/GridViewport.h"
#include "studio/MainWindow.h"
#include "studio/SDApplicationSettings.h"
#include "studio/VHArtboardInspector.h"
#include "studio/VHDocumentEditor.h"
#include "studio/VHDocumentPanel.h"
#include "studio/VHDocumentPropertyPanel.h"
#include "tests/common/ImageCounts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QLineF>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QWheelEvent>
#include <QtTest/QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <tuple>
#include <vector>

namespace {

const QSize ViewportSize(1920, 1080);
const QSizeF ArtboardSize(1920, 1080);
constexpr int ArtboardColumns = 8;
constexpr double ArtboardGapX = 100;
constexpr double ArtboardGapY = 100;
constexpr int InstanceCount = 6;
const QString DragName = QStringLiteral("Drag Target");
const QString MasterName = QStringLiteral("Badge");
// A frame at 60 Hz: what a paint, or the GUI thread's longest gap, is held
// to while panning.
constexpr double FrameBudgetMs = 16.7;

QUuid uuidOf(quint32 n)
{
    return QUuid(n, 0xbe01, 0x4000, 0x80, 0, 0, 0, 0, 0, 0, 3);
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double maximum(const std::vector<double> &values)
{
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

int countOver(const std::vector<double> &values, double limit)
{
    return int(std::count_if(values.begin(), values.end(), [limit](double v) { return v >= limit; }));
}

// A comparison whose ratio is not ours / theirs, such as the median of
// ratios taken pair by pair.
void printRatio(const char *peer, const QString &what, double ours, double theirs, double ratio)
{
    std::printf("vs-%s: %s %.2f %.2f %.2f\n", peer, qPrintable(what), ours, theirs, ratio);
    std::fflush(stdout);
}

void printPair(const char *peer, const QString &what, double ours, double theirs)
{
    printRatio(peer, what, ours, theirs, theirs > 0 ? ours / theirs : 0.0);
}

double quantile(std::vector<double> values, double q)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(q * double(values.size())))];
}

double msSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

StyleShapeFill solid(const QColor &color)
{
    StyleShapeFill fill;
    fill.setColor(color);
    return fill;
}

// ---------------------------------------------------------------------------
// The document: artboards of 1920 x 1080 in rows of eight, each holding groups
// of mixed shapes laid out in cells, from a fixed seed. Artboard 0 also holds a
// row of instances of one component and the object the drag moves; the
// component's linked instance sits in the workspace above artboard 0.

struct Builder
{
    StyleDocument *document;
    std::mt19937 random{20261212};
    quint32 next = 1;
    int made = 0;

    StyleObject *create(int kind, StyleObject *parent, const QString &name, int index = -1)
    {
        StyleObject *object = document->createObject(uuidOf(next++), QUuid(), kind, StyleObjectRef(parent), index,
                                                     name);
        if (object)
            ++made;
        return object;
    }

    double uniform(double limit) { return double(random() % 100000) / 100000.0 * limit; }

    void addShape(StyleObject *group, const QSizeF &cell)
    {
        const QColor color = QColor::fromHsv(int(random() % 360), 160 + int(random() % 80), 200);
        const double x = uniform(cell.width() - 40);
        const double y = uniform(cell.height() - 40);
        const double w = 8 + uniform(32);
        const double h = 8 + uniform(32);
        const int pick = int(random() % 20);
        StyleObject *object = nullptr;
        if (pick < 8) {
            object = create(StyleObjectKind::Rect, group, QStringLiteral("Rect %1").arg(made));
            if (StyleRect *rect = StyleRect::cast(object)) {
                rect->setRect(QRectF(0, 0, w, h));
                if (pick % 3 == 0)
                    rect->setCorners(StyleShapeCorners(4, 4, 4, 4));
            }
        } else if (pick < 13) {
            object = create(StyleObjectKind::Ellipse, group, QStringLiteral("Ellipse %1").arg(made));
            if (StyleEllipse *ellipse = StyleEllipse::cast(object)) {
                ellipse->setCenter(QPointF(w / 2, h / 2));
                ellipse->setRadius(QPointF(w / 2, h / 2));
            }
        } else if (pick < 16) {
            object = create(StyleObjectKind::Path, group, QStringLiteral("Path %1").arg(made));
            if (StylePath *path = StylePath::cast(object)) {
                QList<StylePathElement> elements;
                for (int i = 0; i < 5; ++i)
                    elements.append(StylePathElement(qint8(i == 0 ? 0 : 1), QPointF(uniform(w), uniform(h))));
                path->setElements(elements);
            }
        } else if (pick < 18) {
            object = create(StyleObjectKind::Line, group, QStringLiteral("Line %1").arg(made));
            if (StyleLine *line = StyleLine::cast(object)) {
                line->setP1(QPointF(0, 0));
                line->setP2(QPointF(w, h));
            }
        } else {
            object = create(StyleObjectKind::Text, group, QStringLiteral("Text %1").arg(made));
            if (StyleText *text = StyleText::cast(object)) {
                StyleShapeFont font;
                font.setFamily(QStringLiteral("DejaVu Sans"));
                font.setSize(11);
                text->setFont(font);
                text->setText(QStringLiteral("Label %1").arg(made));
                text->setTextFrame(StyleTextFrame(StyleTextFrame::AutoWidth, -1, 16));
            }
        }
        if (StyleShape *shape = StyleShape::cast(object))
            shape->setPosition(QPointF(x, y));
        if (IStyleShapeAppearance *appearance = IStyleShapeAppearance::cast(object)) {
            appearance->setFill(solid(color));
            if (pick % 4 == 1 || (pick >= 16 && pick < 18)) {
                StyleShapeStroke stroke;
                stroke.setColor(color.darker(160));
                stroke.setWidth(2);
                appearance->setStroke(stroke);
            }
        }
    }

    StyleObject *addRect(StyleObject *parent, const QString &name, const QRectF &rect, const QColor &color,
                         int index = -1)
    {
        StyleObject *object = create(StyleObjectKind::Rect, parent, name, index);
        if (StyleRect *shape = StyleRect::cast(object)) {
            shape->setRect(QRectF(QPointF(), rect.size()));
            shape->setPosition(rect.topLeft());
            shape->setFill(solid(color));
        }
        return object;
    }
};

// Builds about `objects` objects; false when the document refused something.
bool buildDocument(StyleDocument *document, int objects)
{
    Builder b{document};
    constexpr int GroupsPerArtboard = 50;
    constexpr int ShapesPerGroup = 49;
    const int perArtboard = 1 + GroupsPerArtboard * (1 + ShapesPerGroup);
    const int artboards = std::max(1, (objects + perArtboard - 1) / perArtboard);
    const QSizeF cell(ArtboardSize.width() / 10, ArtboardSize.height() / 5);
    StyleObject *first = nullptr;
    for (int a = 0; a < artboards && b.made < objects; ++a) {
        const int index = document->addArtboard(QStringLiteral("Screen %1").arg(a), ArtboardSize.toSize());
        StyleObject *board = document->artboardAt(index).data();
        if (!board)
            return false;
        ++b.made;
        if (StyleShape *shape = StyleShape::cast(board))
            shape->setPosition(QPointF((a % ArtboardColumns) * (ArtboardSize.width() + ArtboardGapX),
                                       (a / ArtboardColumns) * (ArtboardSize.height() + ArtboardGapY)));
        if (!first)
            first = board;
        for (int g = 0; g < GroupsPerArtboard && b.made < objects; ++g) {
            StyleObject *group = b.create(StyleObjectKind::Group, board, QStringLiteral("Group %1").arg(b.made));
            if (!group)
                return false;
            if (StyleShape *shape = StyleShape::cast(group))
                shape->setPosition(QPointF((g % 10) * cell.width(), (g / 10) * cell.height()));
            for (int s = 0; s < ShapesPerGroup && b.made < objects; ++s)
                b.addShape(group, cell);
        }
    }
    if (!first)
        return false;

    // A component made from a group of two shapes, instances of it along the
    // top of artboard 0, and the object the plain drag moves.
    // In commands, as the studio makes them: instances are tied to their
    // master only while the document synchronises, which it does inside one.
    document->beginCommand(33, MasterName);
    StyleObject *badge = b.create(StyleObjectKind::Group, first, MasterName);
    // The first child is the topmost.
    b.addRect(badge, QStringLiteral("Badge Mark"), QRectF(12, 12, 36, 36), QColor(230, 120, 20));
    b.addRect(badge, QStringLiteral("Badge Body"), QRectF(0, 0, 120, 60), QColor(30, 60, 160));
    if (StyleShape *shape = StyleShape::cast(badge))
        shape->setPosition(QPointF(40, 40));
    IStyleComponentRepository *repository = document->componentRepository();
    const StyleObjectRef master = repository->createComponent(StyleObjectRef(badge));
    document->endCommand(false);
    if (!master)
        return false;
    for (int i = 0; i < InstanceCount; ++i) {
        document->beginCommand(36, MasterName);
        const StyleObjectRef instance = repository->createInstance(master, StyleObjectRef(first), -1);
        if (StyleShape *shape = StyleShape::cast(instance.data()))
            shape->setPosition(QPointF(40 + i * 200, 40));
        document->endCommand(false);
    }
    b.addRect(first, DragName, QRectF(900, 520, 140, 90), QColor(20, 140, 90), 0);
    return true;
}

// ---------------------------------------------------------------------------
// The application: while an open is watched, notices the first paint of a new
// canvas (after it has been handled) and the longest single dispatch.

VHDocumentEditor *canvasOf(QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget || !widget->parentWidget())
        return nullptr;
    auto *editor = dynamic_cast<VHDocumentEditor *>(widget->parentWidget());
    return editor && editor->viewport() == widget ? editor : nullptr;
}

class BenchApplication : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        // While an open is watched, the longest single dispatches on the GUI
        // thread, outermost only: they make the pauses.
        const bool outermost = watchFirstPaint && clock && depth == 0;
        const qint64 start = outermost ? clock->nsecsElapsed() : 0;
        const int type = event->type();
        const QByteArray className = outermost ? QByteArray(receiver->metaObject()->className()) : QByteArray();
        if ((watchFirstPaint || recordPaints) && clock && type == QEvent::Paint)
            paintStart = clock->nsecsElapsed();
        if (listPaints && type == QEvent::Paint)
            std::printf("debug:   paint %s %s %dx%d\n", receiver->metaObject()->className(),
                        qPrintable(receiver->objectName()),
                        static_cast<QPaintEvent *>(event)->rect().width(),
                        static_cast<QPaintEvent *>(event)->rect().height());
        const qint64 paintBegin = watchFirstPaint && clock && type == QEvent::Paint ? clock->nsecsElapsed() : -1;
        ++depth;
        const bool result = QApplication::notify(receiver, event);
        --depth;
        // Slow paints while an open is watched, by widget: what holds the
        // GUI thread while the job reads.
        if (paintBegin >= 0 && listSlowPaints) {
            const double spent = double(clock->nsecsElapsed() - paintBegin) / 1e6;
            if (spent >= 20) {
                QString path;
                for (QObject *o = receiver; o; o = o->parent())
                    path += QString::fromLatin1(o->metaObject()->className()) + QLatin1Char('/');
                std::printf("debug:   slow paint %.0f ms at %.0f ms: %s %dx%d\n", spent, double(paintBegin) / 1e6,
                            qPrintable(path), static_cast<QPaintEvent *>(event)->rect().width(),
                            static_cast<QPaintEvent *>(event)->rect().height());
            }
        }
        if (recordPaints && type == QEvent::Paint && canvasOf(receiver) && clock)
            paintTimes.push_back(double(clock->nsecsElapsed() - paintStart) / 1e6);
        if (outermost && clock) {
            const qint64 spent = clock->nsecsElapsed() - start;
            if (spent > longestDispatch.spent)
                longestDispatch = {spent, start, type, className};
        }
        if (watchFirstPaint && type == QEvent::Paint && canvasOf(receiver) && !excluded.contains(canvasOf(receiver))) {
            watchFirstPaint = false;
            firstPaintAt = clock ? clock->nsecsElapsed() : 0;
            firstPaintSpent = firstPaintAt - paintStart;
            VHDocumentEditor *editor = canvasOf(receiver);
            firstPaintState = QStringLiteral("viewport %1x%2 at zoom %3, region %4x%5")
                                  .arg(editor->viewport()->width())
                                  .arg(editor->viewport()->height())
                                  .arg(editor->scaleFactor(), 0, 'f', 3)
                                  .arg(static_cast<QPaintEvent *>(event)->region().boundingRect().width())
                                  .arg(static_cast<QPaintEvent *>(event)->region().boundingRect().height());
        }
        return result;
    }

    bool watchFirstPaint = false;
    bool listPaints = false;
    bool listSlowPaints = qEnvironmentVariableIsSet("BENCH_DEBUG");
    // Durations of the canvas's paints while recordPaints is set.
    bool recordPaints = false;
    std::vector<double> paintTimes;
    qint64 firstPaintAt = 0;
    qint64 paintStart = 0;
    qint64 firstPaintSpent = 0;
    QString firstPaintState;
    struct Dispatch
    {
        qint64 spent = 0;
        qint64 at = 0;
        int type = 0;
        QByteArray receiver;
    };
    Dispatch longestDispatch;
    int depth = 0;
    // Canvases that were there before the open.
    QList<VHDocumentEditor *> excluded;
    const QElapsedTimer *clock = nullptr;
};

BenchApplication *benchApp()
{
    return static_cast<BenchApplication *>(QCoreApplication::instance());
}

// Offscreen warnings about mouse events the canvas leaves unaccepted (it
// accepts through its editor) say nothing here; everything else is shown.
QtMessageHandler previousHandler = nullptr;

void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("Mouse event")) && message.contains(QLatin1String("not accepted")))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
}

// Runs the event loop until done() holds or the time runs out, as the
// application's own would: asleep until something happens, here at least
// every few milliseconds. A loop that polls would take a core from the
// document job it waits for.
bool spinUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    QTimer wake;
    wake.start(2);
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void spinFor(int ms)
{
    QElapsedTimer timer;
    timer.start();
    spinUntil([&timer, ms] { return timer.elapsed() >= ms; }, ms + 1000);
}

// ---------------------------------------------------------------------------
// Opening through the main window.

// The longest time between ticks of a 10 ms timer on the GUI thread: how
// long the thread was kept from its event loop.
struct TickGapWatch
{
    explicit TickGapWatch(const QElapsedTimer &clock)
        : clock(clock)
    {
        ticks.setTimerType(Qt::PreciseTimer);
        ticks.setInterval(10);
        QObject::connect(&ticks, &QTimer::timeout, [this] { tickAt(this->clock.nsecsElapsed()); });
    }
    void start()
    {
        lastTick = 0;
        ticks.start();
    }
    // What the bench does itself between frames (its peer's paints, a
    // comparison with a full repaint) is no gap of the canvas's.
    void pause()
    {
        // A frame that never let a tick in is one gap.
        if (ticks.isActive())
            tickAt(clock.nsecsElapsed());
        ticks.stop();
    }
    void resume()
    {
        lastTick = clock.nsecsElapsed();
        ticks.start();
    }
    // Counts the time from the last tick to `now` as a gap too.
    void tickAt(qint64 now)
    {
        if (now - lastTick > longest) {
            longest = now - lastTick;
            longestEnd = now;
        }
        lastTick = now;
    }

    const QElapsedTimer &clock;
    QTimer ticks;
    qint64 lastTick = 0;
    qint64 longest = 0;
    qint64 longestEnd = 0;
};

// A pan's or a wheel notch's slowest canvas paint and the GUI thread's
// longest gap, each against the frame budget: a stall shows as a ratio.
void printFrameBudget(const QString &label, double slowestPaint, double longestGap)
{
    printPair("frame-budget", QStringLiteral("%1 slowest canvas paint").arg(label), slowestPaint, FrameBudgetMs);
    printPair("frame-budget", QStringLiteral("%1 GUI thread's longest gap").arg(label), longestGap, FrameBudgetMs);
}

// The canvas's paints and the GUI thread's gaps while watched: over the
// frames of a pan, not what the bench does between them.
struct PaintWatch
{
    PaintWatch()
    {
        clock.start();
        benchApp()->paintTimes.clear();
    }
    ~PaintWatch() { pause(); }
    void resume()
    {
        BenchApplication *app = benchApp();
        app->clock = &clock;
        app->recordPaints = true;
        gaps.resume();
    }
    void pause()
    {
        gaps.pause();
        BenchApplication *app = benchApp();
        app->recordPaints = false;
        if (app->clock == &clock)
            app->clock = nullptr;
    }
    void print(const QString &label)
    {
        pause();
        printFrameBudget(label, maximum(benchApp()->paintTimes), double(gaps.longest) / 1e6);
    }

    QElapsedTimer clock;
    TickGapWatch gaps{clock};
};

struct OpenResult
{
    bool ok = false;
    double ms = 0;        // dialog accepted -> first paint of the new canvas done
    double longestGap = 0; // longest time between ticks of a 10 ms timer
    double longestGapEnd = 0;
    double longestDispatch = 0; // the longest single event dispatch meanwhile
    double longestDispatchAt = 0;
    QByteArray longestDispatchWhat;
    double firstPaint = 0; // the first paint of the new canvas alone
    QString firstPaintState;
    double fitLongestGap = 0; // in the 1.5 s after the first paint
    double fittedZoom = 0;
    QMdiSubWindow *window = nullptr;
};

// A design file through Open, or with `figma` a Figma file through Import.
OpenResult openThroughStudio(MainWindow *mainWindow, const QString &path, bool figma)
{
    OpenResult result;
    QElapsedTimer clock;
    BenchApplication *app = benchApp();
    app->clock = &clock;
    app->firstPaintAt = 0;
    app->longestDispatch = {};
    const QList<QMdiSubWindow *> before = mainWindow->mdiArea()->subWindowList();
    app->excluded.clear();
    for (QMdiSubWindow *window : before) {
        if (auto *panel = qobject_cast<VHDocumentPanel *>(window->widget()))
            app->excluded.append(panel->documentEditor());
    }

    TickGapWatch gaps(clock);

    // The dialog: fill in the name and accept from the event loop, starting
    // the clock at the acceptance. The poll dies with this function.
    bool dialogSeen = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        auto *edit = dialog ? dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
        if (!edit)
            return;
        poll.stop();
        dialogSeen = true;
        edit->setText(path);
        QTimer::singleShot(0, dialog, [&, dialog] {
            clock.start();
            gaps.start();
            app->watchFirstPaint = true;
            QMetaObject::invokeMethod(dialog, "accept");
        });
    });
    poll.start();
    if (figma)
        mainWindow->importDocumentFigma();
    else
        mainWindow->openDocument();
    poll.stop();
    if (!dialogSeen) {
        std::fprintf(stderr, "open: no file dialog appeared\n");
        return result;
    }
    const bool painted = spinUntil([&] { return !app->watchFirstPaint; }, 120000);
    if (!painted) {
        gaps.ticks.stop();
        app->watchFirstPaint = false;
        std::fprintf(stderr, "open: no canvas painted within 120 s\n");
        return result;
    }
    gaps.tickAt(app->firstPaintAt);
    // The window then fits the document into view, animated: the pauses of
    // that second and a half.
    const qint64 openLongest = gaps.longest;
    result.longestGapEnd = double(gaps.longestEnd) / 1e6;
    gaps.longest = 0;
    spinFor(1500);
    gaps.ticks.stop();
    gaps.tickAt(clock.nsecsElapsed());
    result.fitLongestGap = double(gaps.longest) / 1e6;
    result.ms = double(app->firstPaintAt) / 1e6;
    result.longestGap = double(openLongest) / 1e6;
    result.longestDispatch = double(app->longestDispatch.spent) / 1e6;
    result.longestDispatchAt = double(app->longestDispatch.at) / 1e6;
    result.longestDispatchWhat = app->longestDispatch.receiver + " event "
        + QByteArray::number(app->longestDispatch.type);
    result.firstPaint = double(app->firstPaintSpent) / 1e6;
    result.firstPaintState = app->firstPaintState;
    for (QMdiSubWindow *window : mainWindow->mdiArea()->subWindowList()) {
        if (!before.contains(window))
            result.window = window;
    }
    result.ok = result.window != nullptr;
    if (auto *panel = result.window ? qobject_cast<VHDocumentPanel *>(result.window->widget()) : nullptr)
        result.fittedZoom = panel->documentEditor() ? panel->documentEditor()->scaleFactor() : 0.0;
    app->clock = nullptr;
    return result;
}

// Closes a document window; any question on the way is answered with Discard.
void closeWindow(QMdiSubWindow *window)
{
    if (!window)
        return;
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            if (QAbstractButton *discard = box->button(QMessageBox::Discard))
                discard->click();
            else
                box->reject();
        }
    });
    answer.start();
    window->close();
    answer.stop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

double openBare(const QString &path, bool figma)
{
    QElapsedTimer timer;
    timer.start();
    auto *document = new StyleDocument();
    QString error;
    const bool ok = figma ? document->importFigma(path, error, nullptr) : document->open(path, error, nullptr);
    const double ms = msSince(timer);
    if (!ok)
        std::fprintf(stderr, "bare open failed: %s\n", qPrintable(error));
    delete document;
    return ok ? ms : -1.0;
}

// ---------------------------------------------------------------------------
// The canvas.

struct Canvas
{
    VHDocumentEditor *editor;
    IStyleDocument *document;
    QImage peerImage{ViewportSize, QImage::Format_ARGB32_Premultiplied};
    QString pngDir;
    int compares = 0;
    int mismatches = 0;

    QWidget *viewport() const { return editor->viewport(); }

    // The document painter alone over a viewport region, at the canvas's
    // current zoom and origins, into an image like the cache.
    double peerPaint(const QRect &viewportRect)
    {
        const double z = editor->scaleFactor();
        const QPointF v = editor->scrollOrigin();
        const QPointF o = editor->contentOrigin();
        QPainter painter(&peerImage);
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        painter.fillRect(viewportRect, Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        painter.setClipRect(viewportRect);
        painter.translate(-v);
        painter.scale(z, z);
        painter.translate(-o);
        const QRectF documentRect(QPointF(viewportRect.topLeft()) / z + v / z + o,
                                  QSizeF(viewportRect.size()) / z);
        const QRegion region(documentRect.toAlignedRect());
        QElapsedTimer timer;
        timer.start();
        document->paint(&painter, editor->contentObject(), region, z);
        return msSince(timer);
    }

    // What the window shows of the canvas viewport now.
    QImage shown() const
    {
        QWidget *top = viewport()->window();
        const QPoint at = viewport()->mapTo(top, QPoint(0, 0));
        QScreen *screen = top->screen();
        QPixmap pixmap = screen ? screen->grabWindow(top->winId(), at.x(), at.y(), viewport()->width(),
                                                     viewport()->height())
                                : QPixmap();
        if (pixmap.isNull() || pixmap.size() != viewport()->size())
            pixmap = viewport()->grab();
        return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }

    // The shown canvas against a repaint from nothing; returns the number of
    // differing pixels (and saves both pictures of a first mismatch).
    qint64 compareWithFullRepaint(const QString &what)
    {
        // A render cut short by the budget first runs to its end; the full
        // repaint is made in one go.
        spinUntil([this] { return !editor->isRenderPending(); }, 60000);
        const QImage before = shown();
        const int budgetMs = VHDocumentEditor::renderBudgetMs();
        const int budgetTiles = VHDocumentEditor::renderBudgetTiles();
        VHDocumentEditor::setRenderBudget(-1, 0);
        editor->invalidate(QRect());
        viewport()->repaint();
        VHDocumentEditor::setRenderBudget(budgetMs, budgetTiles);
        const QImage after = shown();
        // The scroll bars lie over the viewport and fade by themselves: not
        // the canvas's pixels.
        QRegion ignored;
        for (QScrollBar *bar : {editor->horizontalScrollBar(), editor->verticalScrollBar()}) {
            if (bar->isVisible())
                ignored += QRect(bar->mapTo(viewport()->window(), QPoint())
                                     - viewport()->mapTo(viewport()->window(), QPoint()),
                                 bar->size());
        }
        ++compares;
        qint64 differing = 0;
        QRect bounds;
        if (before.size() != after.size()) {
            differing = qint64(after.width()) * after.height();
        } else {
            for (int y = 0; y < after.height(); ++y) {
                const auto *a = reinterpret_cast<const QRgb *>(before.constScanLine(y));
                const auto *b = reinterpret_cast<const QRgb *>(after.constScanLine(y));
                for (int x = 0; x < after.width(); ++x) {
                    if (a[x] != b[x] && !ignored.contains(QPoint(x, y))) {
                        if (differing < 12 && qEnvironmentVariableIsSet("BENCH_DEBUG"))
                            std::printf("debug:   (%d,%d) shown %08x full %08x\n", x, y, a[x], b[x]);
                        ++differing;
                        bounds |= QRect(x, y, 1, 1);
                    }
                }
            }
        }
        if (differing && qEnvironmentVariableIsSet("BENCH_DEBUG"))
            describeNear(editor->mapToViewport(QPointF(bounds.topLeft()) + QPointF(0.5, 0.5)));
        if (differing) {
            if (mismatches == 0 && !pngDir.isEmpty()) {
                before.save(QDir(pngDir).filePath(QStringLiteral("mismatch-shown.png")));
                after.save(QDir(pngDir).filePath(QStringLiteral("mismatch-full.png")));
            }
            ++mismatches;
            std::printf("check: %s: %lld pixels differ from a full repaint, within (%d,%d %dx%d)\n",
                        qPrintable(what), differing, bounds.x(), bounds.y(), bounds.width(), bounds.height());
        }
        return differing;
    }

    // What the event loop does next after a scroll: the window's pending
    // update request paints what the scroll uncovered (and anything else
    // that waits) and flushes. A frame is the scroll and this.
    void showUpdate()
    {
        QCoreApplication::sendPostedEvents(viewport()->window(), QEvent::UpdateRequest);
    }

    // Runs the event loop until the canvas has rendered the whole viewport:
    // a render the budget cut short goes on in slices between turns.
    void waitUntilRendered() { spinUntil([this] { return !editor->isRenderPending(); }, 60000); }

    // The first slice of each frame or step: what the budget holds a paint to.
    void printFirstSlices(const QString &what, const std::vector<double> &first)
    {
        std::printf("first-slice: %s median %.2f ms, slowest %.2f ms (render budget %d ms)\n", qPrintable(what),
                    median(first), maximum(first), VHDocumentEditor::renderBudgetMs());
    }

    // Frames of a pan by `step` viewport pixels through the scroll bars. A
    // frame lasts until the viewport is wholly drawn; its first slice, the
    // paint that shows the scroll, is printed apart.
    void pan(const QString &label, const QPoint &step, int frames)
    {
        std::vector<double> ours;
        std::vector<double> first;
        std::vector<double> peer;
        const QRect full(QPoint(), viewport()->size());
        waitUntilRendered();
        PaintWatch watch;
        for (int i = 0; i < frames; ++i) {
            watch.resume();
            benchApp()->listPaints = i == 5 && qEnvironmentVariableIsSet("BENCH_DEBUG");
            const bool pendingBefore = editor->isRenderPending();
            const int rendersBefore = editor->renderCount();
            QElapsedTimer timer;
            timer.start();
            editor->setHorizontalOffset(editor->horizontalOffset() + step.x());
            editor->setVerticalOffset(editor->verticalOffset() + step.y());
            showUpdate();
            first.push_back(msSince(timer));
            waitUntilRendered();
            ours.push_back(msSince(timer));
            watch.pause();
            benchApp()->listPaints = false;
            if (ours.back() >= 16.7 && qEnvironmentVariableIsSet("BENCH_DEBUG")) {
                const QRegion rendered = editor->lastRenderedRegion();
                qint64 area = 0;
                for (const QRect &r : rendered)
                    area += qint64(r.width()) * r.height();
                std::printf("debug:   frame %d: %.2f ms, render pending before %d after %d, %d renders, last "
                            "rendered %lld px in %d rects within (%d,%d %dx%d)\n",
                            i + 1, ours.back(), int(pendingBefore), int(editor->isRenderPending()),
                            editor->renderCount() - rendersBefore, area, int(rendered.rectCount()),
                            rendered.boundingRect().x(), rendered.boundingRect().y(),
                            rendered.boundingRect().width(), rendered.boundingRect().height());
            }
            QRect strip;
            if (step.x() > 0)
                strip = QRect(full.right() + 1 - step.x(), 0, step.x(), full.height());
            else if (step.x() < 0)
                strip = QRect(0, 0, -step.x(), full.height());
            if (step.y() > 0)
                strip |= QRect(0, full.bottom() + 1 - step.y(), full.width(), step.y());
            else if (step.y() < 0)
                strip |= QRect(0, 0, full.width(), -step.y());
            peer.push_back(peerPaint(strip));
            if ((i + 1) % 20 == 0)
                compareWithFullRepaint(QStringLiteral("%1, frame %2").arg(label).arg(i + 1));
        }
        printPair("painter-strip", QStringLiteral("%1 frame").arg(label), median(ours), median(peer));
        printFirstSlices(QStringLiteral("%1 frame").arg(label), first);
        watch.print(label);
        std::printf("check: %s: %d frames, slowest %.2f ms, %d at or over 16.7 ms\n", qPrintable(label), frames,
                    maximum(ours), countOver(ours, 16.7));
    }

    // Frames of a pan through scrollToViewport, the path of the animated wheel
    // scroll and of touch panning.
    void panByScrollTo(const QString &label, const QPointF &step, int frames)
    {
        std::vector<double> ours;
        std::vector<double> first;
        std::vector<double> peer;
        const QRect full(QPoint(), viewport()->size());
        waitUntilRendered();
        PaintWatch watch;
        for (int i = 0; i < frames; ++i) {
            watch.resume();
            const QPointF topLeft = editor->mapToViewport(QPointF(0, 0));
            QElapsedTimer timer;
            timer.start();
            editor->scrollToViewport(topLeft + step / editor->scaleFactor(), QPointF(0, 0));
            showUpdate();
            first.push_back(msSince(timer));
            waitUntilRendered();
            ours.push_back(msSince(timer));
            watch.pause();
            QRect strip;
            const QPoint s = step.toPoint();
            if (s.x() > 0)
                strip = QRect(full.right() + 1 - s.x(), 0, s.x(), full.height());
            if (s.y() > 0)
                strip |= QRect(0, full.bottom() + 1 - s.y(), full.width(), s.y());
            peer.push_back(peerPaint(strip));
        }
        printPair("painter-strip", QStringLiteral("%1 frame").arg(label), median(ours), median(peer));
        printFirstSlices(QStringLiteral("%1 frame").arg(label), first);
        watch.print(label);
        std::printf("check: %s: %d frames, slowest %.2f ms, %d at or over 16.7 ms\n", qPrintable(label), frames,
                    maximum(ours), countOver(ours, 16.7));
    }

    // One wheel notch without modifiers, as the user pans: the canvas
    // animates the scroll. Every paint of the canvas until it settles, and
    // the GUI thread's longest pause meanwhile.
    void wheelPan(const QString &label, const QPoint &angleDelta)
    {
        BenchApplication *app = benchApp();
        QElapsedTimer clock;
        clock.start();
        app->clock = &clock;
        app->paintTimes.clear();
        app->recordPaints = true;
        TickGapWatch gaps(clock);
        gaps.start();
        // What each paint was asked for and found, for the slow ones below.
        struct PaintNote : QObject
        {
            VHDocumentEditor *editor = nullptr;
            QStringList notes;
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() == QEvent::Paint) {
                    const QRegion asked = static_cast<QPaintEvent *>(event)->region();
                    const QRect b = asked.boundingRect();
                    notes.append(QStringLiteral("asked %1 rects within (%2,%3 %4x%5), pending %6, origin (%7,%8)")
                                     .arg(asked.rectCount())
                                     .arg(b.x())
                                     .arg(b.y())
                                     .arg(b.width())
                                     .arg(b.height())
                                     .arg(int(editor->isRenderPending()))
                                     .arg(editor->scrollOrigin().x(), 0, 'f', 2)
                                     .arg(editor->scrollOrigin().y(), 0, 'f', 2));
                }
                return false;
            }
        } notes;
        notes.editor = editor;
        const bool debug = qEnvironmentVariableIsSet("BENCH_DEBUG");
        if (debug)
            viewport()->installEventFilter(&notes);
        const QPointF at(viewport()->width() / 2.0, viewport()->height() / 2.0);
        QWheelEvent wheel(at, viewport()->mapToGlobal(at), QPoint(), angleDelta, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewport(), &wheel);
        spinFor(1200);
        gaps.ticks.stop();
        viewport()->removeEventFilter(&notes);
        app->recordPaints = false;
        app->clock = nullptr;
        const std::vector<double> &times = app->paintTimes;
        for (size_t i = 0; debug && i < times.size() && i < size_t(notes.notes.size()); ++i) {
            if (times[i] >= 16.7)
                std::printf("debug:   paint %zu: %.2f ms, %s\n", i + 1, times[i], qPrintable(notes.notes.at(int(i))));
        }
        printFrameBudget(label, maximum(times), double(gaps.longest) / 1e6);
        std::printf("check: %s: %zu canvas paints, median %.2f ms, slowest %.2f ms, %d at or over 16.7 ms; GUI "
                    "thread's longest gap %.1f ms\n",
                    qPrintable(label), times.size(), median(times), maximum(times), countOver(times, 16.7),
                    double(gaps.longest) / 1e6);
    }

    // Zoom steps, each until the whole viewport is rendered, against the
    // painter drawing the whole viewport; the first slice, the paint that
    // shows the step, is printed apart.
    void zoomSteps(const QString &label, int steps)
    {
        std::vector<double> first;
        std::vector<double> peer;
        std::vector<double> complete;
        const QRect full(QPoint(), viewport()->size());
        waitUntilRendered();
        for (int i = 0; i < steps; ++i) {
            const double factor = (i % 2 == 0) ? 1.1 : 1.0 / 1.1;
            QElapsedTimer timer;
            timer.start();
            editor->zoomAtCenter(editor->scaleFactor() * factor);
            viewport()->repaint();
            first.push_back(msSince(timer));
            // A render the budget cut short goes on between turns of the
            // event loop: until the last slice is shown.
            waitUntilRendered();
            complete.push_back(msSince(timer));
            peer.push_back(peerPaint(full));
        }
        printPair("painter-full", QStringLiteral("%1 zoom step").arg(label), median(complete), median(peer));
        printFirstSlices(QStringLiteral("%1 zoom step").arg(label), first);
        std::printf("check: %s zoom step until the whole viewport is rendered: slowest %.2f ms\n", qPrintable(label),
                    maximum(complete));
    }

    // Press on the object, then `steps` moves of `delta` each with a repaint;
    // the canvas is compared with a full repaint after every step, or with
    // `compareSteps` false only after the release. Returns the times of the
    // steps that moved the object; `report` false prints nothing but the
    // faults.
    std::vector<double> drag(const QString &label, StyleObject *object, const QPoint &delta, int steps,
                             bool report = true, std::vector<QLineF> *moves = nullptr,
                             bool compareSteps = true)
    {
        if (!object) {
            std::printf("check: %s: object not found, skipped\n", qPrintable(label));
            return {};
        }
        document->select(StyleObjectRef(object));
        QCoreApplication::processEvents();
        const QRectF rect = editor->documentRectOf(object);
        QPoint at = editor->mapFromViewport(rect.center()).toPoint();
        if (!QRect(QPoint(), viewport()->size()).contains(at)) {
            std::printf("check: %s: object outside the viewport at (%d,%d), skipped\n", qPrintable(label), at.x(),
                        at.y());
            return {};
        }
        const int undoBefore = historyCount();
        QTest::mousePress(viewport(), Qt::LeftButton, Qt::NoModifier, at);
        viewport()->repaint();
        const bool debug = qEnvironmentVariableIsSet("BENCH_DEBUG");
        auto selectedName = [this] {
            StyleObject *s = document->selectedObject().data();
            return s ? s->name() : QStringLiteral("(none)");
        };
        if (debug)
            std::printf("debug: %s: pressed at (%d,%d), object (%.1f,%.1f %.1fx%.1f), selected %s\n",
                        qPrintable(label), at.x(), at.y(), rect.x(), rect.y(), rect.width(), rect.height(),
                        qPrintable(selectedName()));
        // Only steps that moved the object count: the first ones stay under
        // the start distance.
        std::vector<double> ours;
        qint64 differing = 0;
        QRectF last = rect;
        for (int i = 0; i < steps; ++i) {
            at += delta;
            benchApp()->listPaints = debug && i == 5;
            QElapsedTimer timer;
            timer.start();
            QTest::mouseMove(viewport(), at);
            // The paint the step asked for, as the window gets it: a forced
            // repaint of the whole viewport would time a copy of every pixel
            // the application never makes.
            showUpdate();
            const double ms = msSince(timer);
            benchApp()->listPaints = false;
            const QRectF now = editor->documentRectOf(object);
            if (now != last) {
                ours.push_back(ms);
                if (moves)
                    moves->push_back(QLineF(last.topLeft(), now.topLeft()));
            }
            last = now;
            if (debug && i < 5)
                std::printf("debug:   step %d at (%d,%d): object at (%.1f,%.1f), selected %s\n", i + 1, at.x(),
                            at.y(), now.x(), now.y(), qPrintable(selectedName()));
            if (compareSteps)
                differing += compareWithFullRepaint(QStringLiteral("%1, step %2").arg(label).arg(i + 1)) > 0;
        }
        QTest::mouseRelease(viewport(), Qt::LeftButton, Qt::NoModifier, at);
        viewport()->repaint();
        QCoreApplication::processEvents();
        viewport()->repaint();
        differing += compareWithFullRepaint(QStringLiteral("%1, after the release").arg(label)) > 0;
        const QRectF moved = editor->documentRectOf(object);
        if (!report) {
            if (differing)
                std::printf("check: %s: %lld compares differ from a full repaint\n", qPrintable(label), differing);
            return ours;
        }
        std::printf("check: %s: %zu moving steps, median %.2f ms, slowest %.2f ms, %d at or over 16.7 ms; object "
                    "moved by (%.0f,%.0f); %lld compares differ from a full repaint; history steps added: %d\n",
                    qPrintable(label), ours.size(), median(ours), maximum(ours), countOver(ours, 16.7),
                    moved.x() - rect.x(), moved.y() - rect.y(), differing, historyCount() - undoBefore);
        printPair("frame-budget", QStringLiteral("%1 step").arg(label), median(ours), 1000.0 / 60.0);
        return ours;
    }

    // The same move-drag steps with the property panel showing the moved
    // object and with the panel hidden, in alternate rounds that each drag
    // there and back, to one side of the start and then to the other, so
    // that the object stays where it was and both make the same steps. The
    // window has no command that hides the panel: the panel itself is hidden
    // inside its scroll host, so that the canvas keeps its size.
    //
    // A step's cost depends on what lies where the object goes (over some
    // places a text's step costs three times as much) and on where it comes
    // from (both are repainted), so a step shown is compared with the same
    // step hidden, from the same place to the same place: each step's median
    // shown against its median hidden, and the median of those ratios. The
    // medians of all steps could fall between the cheap places and the dear
    // ones, and then differ by more than the panel's share.
    //
    // The canvas is compared with a full repaint only after each release: a
    // full repaint between steps would leave every step to start from caches
    // no drag leaves, and hide the panel's share in the slower steps.
    void dragPanelShownAndHidden(const QString &label, StyleObject *object, QWidget *properties,
                                 const QPoint &delta, int steps, int rounds)
    {
        using Step = std::tuple<double, double, double, double>;
        std::map<Step, std::vector<double>> byStep[2];
        std::vector<double> all[2];
        for (int r = 0; r < rounds; ++r) {
            const bool visible = r % 2 == 0;
            properties->setVisible(visible);
            QCoreApplication::processEvents();
            // There and back on one side of the start, then on the other.
            const QPoint there = r / 2 % 2 == 0 ? delta : -delta;
            for (const QPoint &step : {there, -there}) {
                std::vector<QLineF> moves;
                const std::vector<double> times = drag(QStringLiteral("%1, round %2").arg(label).arg(r + 1),
                                                       object, step, steps, false, &moves, false);
                for (size_t i = 0; i < times.size() && i < moves.size(); ++i) {
                    const QLineF &move = moves[i];
                    byStep[visible][{move.x1(), move.y1(), move.x2(), move.y2()}].push_back(times[i]);
                }
                all[visible].insert(all[visible].end(), times.begin(), times.end());
            }
        }
        properties->setVisible(true);
        QCoreApplication::processEvents();
        std::vector<double> shown;
        std::vector<double> hidden;
        std::vector<double> ratios;
        for (const auto &[move, times] : byStep[true]) {
            const auto other = byStep[false].find(move);
            if (other == byStep[false].end())
                continue;
            shown.push_back(median(times));
            hidden.push_back(median(other->second));
            ratios.push_back(shown.back() / hidden.back());
        }
        std::printf("check: %s: %zu steps shown, %zu hidden, %zu steps both made; slowest shown %.2f ms, hidden "
                    "%.2f ms; medians of all steps %.2f and %.2f ms; shown against hidden step by step: quartiles "
                    "%.2f and %.2f\n",
                    qPrintable(label), all[true].size(), all[false].size(), ratios.size(), maximum(all[true]),
                    maximum(all[false]), median(all[true]), median(all[false]), quantile(ratios, 0.25),
                    quantile(ratios, 0.75));
        printRatio("hidden", QStringLiteral("%1 step with the property panel shown").arg(label), median(shown),
                   median(hidden), median(ratios));
    }

    // Selecting two objects in turn, as a click on the canvas does, until the
    // window has painted: with the property panel shown, and hidden. Then the
    // panel's own share: the same objects shown through the panel alone, with
    // its layout and paint, while the canvas's selection stays.
    void selectionChanges(const QString &label, StyleObject *first, StyleObject *second,
                          VHDocumentPropertyPanel *properties, int changes)
    {
        if (!first || !second) {
            std::printf("check: %s: objects not found, skipped\n", qPrintable(label));
            return;
        }
        auto run = [&](bool visible, bool panelOnly) {
            properties->setVisible(visible);
            QCoreApplication::processEvents();
            std::vector<double> times;
            for (int i = 0; i < changes; ++i) {
                StyleObject *object = i % 2 ? second : first;
                QElapsedTimer timer;
                timer.start();
                if (panelOnly)
                    properties->setObject(object);
                else
                    document->select(StyleObjectRef(object));
                QCoreApplication::processEvents();
                if (visible)
                    properties->repaint();
                times.push_back(msSince(timer));
            }
            return times;
        };
        run(true, false); // the frames' first show
        const std::vector<double> shown = run(true, false);
        const std::vector<double> hidden = run(false, false);
        const std::vector<double> alone = run(true, true);
        properties->setVisible(true);
        document->select(StyleObjectRef(first));
        QCoreApplication::processEvents();
        std::printf("check: %s: %d changes, slowest %.2f ms, %d at or over 16.7 ms; the panel alone: slowest %.2f "
                    "ms, %d at or over 16.7 ms\n",
                    qPrintable(label), changes, maximum(shown), countOver(shown, 16.7), maximum(alone),
                    countOver(alone, 16.7));
        printPair("frame-budget", QStringLiteral("%1 until the window painted").arg(label), median(shown),
                  1000.0 / 60.0);
        printPair("hidden", QStringLiteral("%1 with the property panel shown").arg(label), median(shown),
                  median(hidden));
        printPair("frame-budget", QStringLiteral("%1: the property panel's refresh, layout and paint").arg(label),
                  median(alone), 1000.0 / 60.0);
    }

    // Debugging aid: the shapes whose document rect lies within 3 units of d.
    void describeNear(const QPointF &d)
    {
        std::function<void(StyleObjectRef)> walk = [&](StyleObjectRef ref) {
            StyleObject *o = ref.data();
            if (!o)
                return;
            const QRectF r = editor->documentRectOf(o);
            if (o->kind() >= StyleObjectKind::Rect && o->kind() <= StyleObjectKind::Text
                && r.adjusted(-3, -3, 3, 3).contains(d))
                std::printf("debug:   near (%.2f,%.2f): %s kind %d rect (%.2f,%.2f %.2fx%.2f)\n", d.x(), d.y(),
                            qPrintable(o->name()), o->kind(), r.x(), r.y(), r.width(), r.height());
            const int n = document->childCount(ref);
            for (int i = 0; i < n; ++i)
                walk(document->childAt(ref, i));
        };
        walk(editor->contentObject());
    }

    // Done history steps.
    int historyCount() const
    {
        IDocumentHistory *history = document->history();
        return history ? history->index() : -1;
    }
};

// The first object of the kind, depth first.
StyleObject *findByKind(IStyleDocument *document, StyleObjectRef from, int kind, int depth)
{
    if (!from || depth < 0)
        return nullptr;
    const int count = document->childCount(from);
    for (int i = 0; i < count; ++i) {
        const StyleObjectRef child = document->childAt(from, i);
        if (child.data() && child.data()->kind() == kind)
            return child.data();
        if (StyleObject *found = findByKind(document, child, kind, depth - 1))
            return found;
    }
    return nullptr;
}

StyleObject *findByName(IStyleDocument *document, StyleObjectRef from, const QString &name, int depth)
{
    if (!from || depth < 0)
        return nullptr;
    const int count = document->childCount(from);
    for (int i = 0; i < count; ++i) {
        const StyleObjectRef child = document->childAt(from, i);
        if (child.data() && child.data()->name() == name)
            return child.data();
    }
    for (int i = 0; i < count; ++i) {
        if (StyleObject *found = findByName(document, document->childAt(from, i), name, depth - 1))
            return found;
    }
    return nullptr;
}

// The first shape inside the active state of the linked instance of the
// first component (made on the way when the file holds none).
StyleObject *linkedInstanceChild(IStyleDocument *document, const QPointF &place)
{
    IStyleComponentRepository *repository = document->componentRepository();
    if (!repository || repository->componentCount() < 1)
        return nullptr;
    // As the canvas's Start Edit Component does it: one command.
    document->beginCommand(35, repository->componentName(0));
    const StyleObjectRef instance = repository->editComponent(0);
    StyleShape *shape = StyleShape::cast(instance.data());
    if (shape)
        shape->setPosition(place);
    document->endCommand(false);
    if (!shape)
        return nullptr;
    StyleComponent *component = StyleComponent::cast(instance.data());
    StyleObject *state = component ? component->activeState() : nullptr;
    if (!state || state->childCount() < 2)
        return nullptr;
    // The mark, over the body.
    return state->childAt(0).data();
}

// The position, in document coordinates, of the first child of the first
// (not linked) instance on the artboard.
QPointF instanceMarkPosition(IStyleDocument *document, StyleObjectRef board)
{
    const int count = document->childCount(board);
    for (int i = 0; i < count; ++i) {
        StyleObject *child = document->childAt(board, i).data();
        if (!child || child->kind() != StyleObjectKind::Component)
            continue;
        StyleComponent *component = StyleComponent::cast(child);
        StyleObject *state = component ? component->activeState() : nullptr;
        StyleObject *mark = state && state->childCount() > 0 ? state->childAt(0).data() : nullptr;
        if (mark)
            return objectTransformTo(mark, nullptr).map(mark->rect().topLeft());
    }
    return QPointF(qQNaN(), qQNaN());
}

// Moves the linked instance's first child by (50, 30) in one command and
// tells whether the first instance on the artboard followed.
void checkInstancesFollow(IStyleDocument *document, StyleObjectRef board, const char *what)
{
    const QPointF before = instanceMarkPosition(document, board);
    StyleObject *mark = linkedInstanceChild(document, QPointF(360, -220));
    StyleShape *shape = StyleShape::cast(mark);
    if (!shape) {
        std::printf("check: %s: no linked instance child\n", what);
        return;
    }
    document->beginCommand(1, QStringLiteral("Move"));
    shape->setPosition(shape->position() + QPointF(50, 30));
    document->endCommand(false);
    const QPointF after = instanceMarkPosition(document, board);
    document->beginCommand(1, QStringLiteral("Fill"));
    if (IStyleShapeAppearance *appearance = IStyleShapeAppearance::cast(mark))
        appearance->setFill(solid(Qt::magenta));
    document->endCommand(false);
    QColor instanceFill;
    const int count = document->childCount(board);
    for (int i = 0; i < count && !instanceFill.isValid(); ++i) {
        StyleComponent *component = StyleComponent::cast(document->childAt(board, i).data());
        StyleObject *state = component ? component->activeState() : nullptr;
        StyleObject *child = state && state->childCount() > 0 ? state->childAt(0).data() : nullptr;
        if (IStyleShapeAppearance *appearance = IStyleShapeAppearance::cast(child))
            instanceFill = appearance->fill().color();
    }
    std::printf("check: %s: moving the linked instance's child by (50,30) moves an instance's child by (%.1f,%.1f); "
                "its fill set to magenta gives the instance's child %s\n",
                what, after.x() - before.x(), after.y() - before.y(), qPrintable(instanceFill.name()));
}

// The artboard inspector beside a QTreeView over the same ArtboardDocumentModel:
// an artboard of `objects` objects (groups of 100 rectangles, and a chain of
// nested groups with the deep target at its end), switching to it until the
// first frame, selecting the deep object until it is focused and shown, and
// one batch grouping 1,000 objects, whose refreshes of the inspector are
// counted.
void runInspectorPairs(int repeat, int objects)
{
    StyleDocument *document = StyleDocument::create();
    const int small = document->addArtboard(QStringLiteral("Small"), QSize(400, 300));
    const int big = document->addArtboard(QStringLiteral("Big"), QSize(1920, 1080));
    const StyleObjectRef bigRef = document->artboardAt(big);
    const auto make = [document](int kind, StyleObject *parent, const QString &name) {
        return document->createObject(QUuid::createUuid(), QUuid(), kind, StyleObjectRef(parent), -1, name);
    };
    make(StyleObjectKind::Rect, document->artboardAt(small).data(), QStringLiteral("Lone"));
    int made = 0;
    for (int g = 0; made < objects - 20; ++g) {
        StyleObject *group = make(StyleObjectKind::Group, bigRef.data(), QStringLiteral("Group %1").arg(g));
        ++made;
        for (int r = 0; r < 99 && made < objects - 20; ++r, ++made)
            make(StyleObjectKind::Rect, group, QStringLiteral("Rect %1.%2").arg(g).arg(r));
    }
    StyleObject *chain = bigRef.data();
    for (int depth = 0; depth < 10; ++depth)
        chain = make(StyleObjectKind::Group, chain, QStringLiteral("Level %1").arg(depth));
    StyleObject *deep = make(StyleObjectKind::Rect, chain, QStringLiteral("Deep"));

    SDApplicationSettings settings(nullptr);
    VHDocumentPanel panel(nullptr, document, &settings);
    panel.resize(1200, 800);
    panel.show();
    if (!QTest::qWaitForWindowExposed(&panel))
        std::printf("check: the document window was never exposed\n");
    VHArtboardInspector *inspector = panel.artboardInspector();
    QWidget *gridViewport = inspector->grid()->gridViewport();
    QTreeView tree;
    tree.resize(gridViewport->size());
    tree.show();
    if (!QTest::qWaitForWindowExposed(&tree))
        std::printf("check: the tree view was never exposed\n");
    QCoreApplication::processEvents();

    std::vector<double> oursSwitch, theirsSwitch, oursSelect, theirsSelect;
    ArtboardDocumentModel *peerModel = nullptr;
    const auto peerShow = [&](StyleObjectRef artboard) {
        auto *model = new ArtboardDocumentModel(document, artboard, &tree);
        tree.setModel(model);
        tree.expandToDepth(3);
        delete std::exchange(peerModel, model);
    };
    for (int i = 0; i < repeat; ++i) {
        inspector->setArtboard(document->artboardAt(small));
        gridViewport->repaint();
        QElapsedTimer timer;
        timer.start();
        inspector->setArtboard(bigRef);
        gridViewport->repaint();
        oursSwitch.push_back(msSince(timer));

        peerShow(document->artboardAt(small));
        tree.viewport()->repaint();
        timer.restart();
        peerShow(bigRef);
        tree.viewport()->repaint();
        theirsSwitch.push_back(msSince(timer));

        timer.restart();
        inspector->selectObject(deep);
        gridViewport->repaint();
        oursSelect.push_back(msSince(timer));

        timer.restart();
        QModelIndex index;
        peerModel->indexOfObject(deep, index);
        for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
            tree.expand(up);
        tree.setCurrentIndex(index);
        tree.scrollTo(index);
        tree.viewport()->repaint();
        theirsSelect.push_back(msSince(timer));
    }
    const QString size = QString::number(objects);
    printPair("treeview", QStringLiteral("switch-to-artboard-%1").arg(size), median(oursSwitch),
              median(theirsSwitch));
    printPair("treeview", QStringLiteral("select-deep-object-%1").arg(size), median(oursSelect),
              median(theirsSelect));
    QModelIndex focused;
    const bool found = inspector->model()->indexOfObject(deep, focused);
    std::printf("check: deep object focused %s\n",
                found && inspector->view()->focusedRow().modelIndex(0) == focused ? "yes" : "NO");

    // One batch of 1,000 groupings, as one command.
    inspector->setArtboard(bigRef);
    int refreshes = 0;
    QObject::connect(inspector->view()->modelController(), &Kavrin::GridModelController::changed,
                     [&refreshes] { ++refreshes; });
    std::vector<StyleObject *> targets;
    for (int g = 0; g < bigRef.data()->childCount() && int(targets.size()) < 1000; ++g) {
        StyleObject *group = bigRef.data()->childAt(g).data();
        for (int r = 0; r < group->childCount() && int(targets.size()) < 1000; ++r)
            targets.push_back(group->childAt(r).data());
    }
    QElapsedTimer timer;
    timer.start();
    document->beginCommand(32, QStringLiteral("batch"));
    document->beginBatch();
    for (StyleObject *target : targets)
        document->groupObject(StyleObjectRef(target));
    document->endBatch();
    const int inBatch = refreshes;
    const double batchMs = msSince(timer);
    document->endCommand(false);
    QCoreApplication::processEvents();
    // Closing the command brackets the history push, a pass with nothing to change.
    std::printf("check: grouping %d objects in one batch refreshed the inspector %d time(s) in %.1f ms "
                "(%d pass(es) with the command closed)\n",
                int(targets.size()), inBatch, batchMs, refreshes);
    std::fflush(stdout);
    tree.setModel(nullptr);
    delete peerModel;
}

} // namespace

// ---------------------------------------------------------------------------
// The document painter alone over the whole content at the fit-all zoom (and
// at a half and a quarter of it): the first paint, the second (small containers' pictures
// made), the later ones, and the full walk drawing every object, with the
// mean difference of the last paint to it and the process's memory.

long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

int runPaintFit(int objects, int repeat)
{
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    if (!buildDocument(document.get(), objects)) {
        std::fprintf(stderr, "building the document failed\n");
        return 1;
    }
    StyleObject *root = document->tree()->root().data();
    const QRectF content = root->rect().united(root->boundingRect());
    std::printf("paint-fit: %d objects, %d artboards, built in %.0f ms; RSS %ld MB\n", objects,
                document->artboardCount(), msSince(timer), residentKb() / 1024);
    // The canvas's viewport in the studio's main window.
    const QSize viewport(876, 858);
    const double fit = std::min(viewport.width() / content.width(), viewport.height() / content.height());
    for (const double zoom : {fit, fit / 2, fit / 4}) {
        const QSize size = (content.size() * zoom).toSize().boundedTo(viewport);
        auto render = [&](const std::function<void(QPainter *, const QRegion &)> &paint, double *ms) {
            QImage image(size, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
            painter.scale(zoom, zoom);
            painter.translate(-content.topLeft());
            QElapsedTimer paintTimer;
            paintTimer.start();
            paint(&painter, QRegion(content.toAlignedRect()));
            *ms = msSince(paintTimer);
            return image;
        };
        auto documentPaint = [&](QPainter *p, const QRegion &region) {
            document->paint(p, StyleObjectRef(), region, zoom);
        };
        double first = 0.0;
        const QImage detail = render(documentPaint, &first);
        const long afterDetail = residentKb();
        std::vector<double> later;
        QImage latest;
        for (int r = 0; r < std::max(repeat, 3); ++r) {
            double ms = 0.0;
            latest = render(documentPaint, &ms);
            later.push_back(ms);
        }
        // The same walk without summaries: shapes under a pixel as their ink.
        document->painter()->setSummaryLimit(0);
        double inkMs = 0.0;
        const QImage inkImage = render(documentPaint, &inkMs);
        document->painter()->setSummaryLimit(StyleObjectPainter::MaximumSummaryCells);
        std::vector<double> full;
        QImage fullImage;
        for (int r = 0; r < std::max(1, std::min(repeat, 3)); ++r) {
            double ms = 0.0;
            fullImage = render(
                [&](QPainter *p, const QRegion &region) {
                    StyleDocumentPainter painter(document->tree());
                    painter.paint(p, root, region);
                },
                &ms);
            full.push_back(ms);
        }
        std::printf("paint-fit zoom %.4f (%dx%d): first %.0f ms, second %.0f ms, later %.1f ms (median of %zu); full "
                    "walk %.0f ms (median of %zu); mean difference %.3f; RSS after the first %ld MB, after the full walk "
                    "%ld MB\n",
                    zoom, size.width(), size.height(), first, later.front(), median(later), later.size(), median(full),
                    full.size(), VHTest::meanChannelDifference(latest, fullImage), afterDetail / 1024, residentKb() / 1024);
        std::printf("paint-fit zoom %.4f: without summaries %.0f ms, mean difference %.3f to the full walk, %.3f to "
                    "the last paint\n",
                    zoom, inkMs, VHTest::meanChannelDifference(inkImage, fullImage), VHTest::meanChannelDifference(inkImage, latest));
        if (VHTest::meanChannelDifference(detail, latest) > 1.0)
            std::printf("check: paint-fit zoom %.4f: the first and the last paint differ by %.3f\n", zoom,
                        VHTest::meanChannelDifference(detail, latest));
    }
    return 0;
}

int main(int argc, char **argv)
{
    QTemporaryDir temporary;
    if (!temporary.isValid())
        return 1;
    // A screen that holds a 1920 x 1080 canvas beside the ribbon, and a
    // settings store of our own.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        const QString config = temporary.filePath(QStringLiteral("screen.json"));
        QFile file(config);
        if (file.open(QIODevice::WriteOnly)) {
            file.write("{ \"screens\": [ { \"name\": \"bench\", \"x\": 0, \"y\": 0, \"width\": 2560, \"height\": "
                       "1600, \"logicalDpi\": 96, \"logicalDpiX\": 96, \"logicalDpiY\": 96, \"dpr\": 1 } ] }\n");
            file.close();
            qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.toLocal8Bit());
        } else {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
    }
    qputenv("XDG_CONFIG_HOME", temporary.filePath(QStringLiteral("config")).toLocal8Bit());
    // As the studio starts: its allocator settings count in what is timed.
    MainWindow::prepareProcess();
    BenchApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Calderwick"));
    previousHandler = qInstallMessageHandler(messageHandler);

    QString dir = temporary.path();
    QString pngDir;
    int repeat = 5;
    int objects = 100000;
    bool openOnly = false;
    bool panelOnly = false;
    bool inspectorOnly = false;
    bool fiFirst = false;
    bool paintFit = false;
    QString figPath;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--dir"))
            dir = args[i + 1];
        else if (args[i] == QLatin1String("--repeat"))
            repeat = std::max(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--objects"))
            objects = std::max(1000, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--png"))
            pngDir = args[i + 1];
        else if (args[i] == QLatin1String("--open-only"))
            openOnly = args[i + 1] == QLatin1String("1");
        else if (args[i] == QLatin1String("--fig"))
            figPath = args[i + 1];
        else if (args[i] == QLatin1String("--panel-only"))
            panelOnly = args[i + 1] == QLatin1String("1");
        else if (args[i] == QLatin1String("--inspector-only"))
            inspectorOnly = args[i + 1] == QLatin1String("1");
        else if (args[i] == QLatin1String("--fi-first"))
            fiFirst = args[i + 1] == QLatin1String("1");
        else if (args[i] == QLatin1String("--paint-fit"))
            paintFit = args[i + 1] == QLatin1String("1");
    }
    if (paintFit)
        return runPaintFit(objects, repeat);
    if (inspectorOnly) {
        runInspectorPairs(repeat, 10000);
        return 0;
    }
    QDir().mkpath(dir);
    if (!pngDir.isEmpty())
        QDir().mkpath(pngDir);
    const QString xmlPath = QDir(dir).filePath(QStringLiteral("bench-studio.design"));
    const QString fiPath = QDir(dir).filePath(QStringLiteral("bench-studio-fi.design"));

    // The file, once, as XML and as Fast Infoset; or the Figma file given.
    if (figPath.isEmpty()) {
        QElapsedTimer timer;
        timer.start();
        StyleDocument *document = StyleDocument::create();
        if (!buildDocument(document, objects)) {
            std::fprintf(stderr, "building the document failed\n");
            return 1;
        }
        const double built = msSince(timer);
        if (!document->save(xmlPath, false, false) || !document->save(fiPath, true, false)) {
            std::fprintf(stderr, "saving the document failed\n");
            return 1;
        }
        std::printf("document: %d artboards, built in %.0f ms; XML %lld bytes, Fast Infoset %lld bytes\n",
                    document->artboardCount(), built, QFileInfo(xmlPath).size(), QFileInfo(fiPath).size());
        // The instance drag below means something only when instances follow.
        checkInstancesFollow(document, document->artboardAt(1), "built document");
        delete document;
    }

    auto *mainWindow = new MainWindow();
    mainWindow->show();
    if (!QTest::qWaitForWindowExposed(mainWindow))
        std::fprintf(stderr, "main window not exposed\n");
    std::printf("main window %dx%d, %d open repetitions, medians\n", mainWindow->width(), mainWindow->height(),
                repeat);

    // Opening: ours and the peer alternately, XML then Fast Infoset, or the
    // Figma file's import; the window of the first kind's last run stays.
    QMdiSubWindow *kept = nullptr;
    std::vector<std::pair<QString, QString>> files{{QStringLiteral("XML"), xmlPath},
                                                   {QStringLiteral("Fast Infoset"), fiPath}};
    if (fiFirst)
        std::swap(files.front(), files.back());
    if (!figPath.isEmpty())
        files = {{QStringLiteral("Figma import"), figPath}};
    const bool figma = !figPath.isEmpty();
    for (const auto &[label, path] : files) {
        openBare(path, figma); // warms the file cache and the allocator alike for both
        std::vector<double> ours;
        std::vector<double> peer;
        std::vector<double> gaps;
        std::vector<double> fitGaps;
        for (int r = 0; r < repeat; ++r) {
            const OpenResult opened = openThroughStudio(mainWindow, path, figma);
            if (!opened.ok) {
                std::printf("check: open %s through the studio failed\n", qPrintable(label));
                break;
            }
            ours.push_back(opened.ms);
            gaps.push_back(opened.longestGap);
            std::printf("  open %s run %d: %.0f ms; longest gap %.0f ms until %.0f ms; longest GUI dispatch %.0f ms "
                        "from %.0f ms (%s); the canvas's first paint %.0f ms (%s); then fitting to zoom %.3f: "
                        "longest gap %.0f ms\n",
                        qPrintable(label), r + 1, opened.ms, opened.longestGap, opened.longestGapEnd,
                        opened.longestDispatch, opened.longestDispatchAt,
                        opened.longestDispatchWhat.constData(), opened.firstPaint, qPrintable(opened.firstPaintState),
                        opened.fittedZoom, opened.fitLongestGap);
            fitGaps.push_back(opened.fitLongestGap);
            const bool keep = label == files.front().first && r == repeat - 1;
            if (keep)
                kept = opened.window;
            else
                closeWindow(opened.window);
            peer.push_back(openBare(path, figma));
        }
        if (ours.empty())
            continue;
        printPair("document-open", QStringLiteral("open %1 %2 objects until painted")
                                                     .arg(label, figma ? QStringLiteral("(file's)")
                                                                       : QString::number(objects)),
                  median(ours), median(peer));
        std::printf("check: open %s: GUI thread's longest gap between 10 ms ticks %.1f ms (median), %.1f ms "
                    "(worst); in the fit that follows %.1f ms (median)\n",
                    qPrintable(label), median(gaps), maximum(gaps), median(fitGaps));
    }
    if (openOnly) {
        closeWindow(kept);
        delete mainWindow;
        return 0;
    }
    if (!kept) {
        std::fprintf(stderr, "no document window to pan\n");
        delete mainWindow;
        return 1;
    }

    // The canvas at 1920 x 1080: the document window maximised in the MDI
    // area, the main window grown until the viewport has the size.
    mainWindow->mdiArea()->setActiveSubWindow(kept);
    kept->showMaximized();
    auto *panel = qobject_cast<VHDocumentPanel *>(kept->widget());
    VHDocumentEditor *editor = panel ? panel->documentEditor() : nullptr;
    if (!editor) {
        std::fprintf(stderr, "the document window has no canvas\n");
        delete mainWindow;
        return 1;
    }
    for (int i = 0; i < 4 && editor->viewport()->size() != ViewportSize; ++i) {
        const QSize delta = ViewportSize - editor->viewport()->size();
        mainWindow->resize(mainWindow->size() + delta);
        spinFor(50);
    }
    std::printf("canvas viewport %dx%d\n", editor->viewport()->width(), editor->viewport()->height());

    Canvas canvas{editor, panel->document(), QImage(ViewportSize, QImage::Format_ARGB32_Premultiplied),
                  pngDir};
    IStyleDocument *document = panel->document();
    const StyleObjectRef firstBoard = document->artboardAt(document->artboardCount() > 1 ? 1 : 0);
    StyleObject *instanceChild = linkedInstanceChild(document, QPointF(360, -220));
    StyleObject *dragTarget = findByName(document, firstBoard, DragName, 0);
    spinFor(100);

    if (!panelOnly) {
        // Fit-all: the whole content in the viewport.
        editor->zoomToObject(StyleObjectRef(), 1.0);
        spinFor(1000);
        editor->viewport()->repaint();
        std::printf("fit-all zoom %.4f\n", editor->scaleFactor());
        // The content spans the viewport's width at fit-all: start 960 px to the
        // right and pan left, so that every uncovered strip holds content.
        editor->setHorizontalOffset(editor->horizontalOffset() + 960);
        editor->viewport()->repaint();
        canvas.pan(QStringLiteral("pan fit-all 16 px left"), QPoint(-16, 0), 60);
        canvas.zoomSteps(QStringLiteral("fit-all"), 6);
        canvas.wheelPan(QStringLiteral("wheel notch down at fit-all"), QPoint(0, -120));

        // Zoom 1 over the top-left corner of artboard 0 and the workspace above.
        editor->setScaleFactor(1.0);
        editor->scrollToViewport(QPointF(-40, -300), QPointF(0, 0));
        spinFor(50);
        editor->viewport()->repaint();
        if (!pngDir.isEmpty())
            canvas.shown().save(QDir(pngDir).filePath(QStringLiteral("canvas-zoom1.png")));
        canvas.pan(QStringLiteral("pan zoom 1 16 px right"), QPoint(16, 0), 60);
        canvas.pan(QStringLiteral("pan zoom 1 16 px down"), QPoint(0, 16), 60);
        editor->scrollToViewport(QPointF(-40, -300), QPointF(0, 0));
        editor->viewport()->repaint();
        canvas.panByScrollTo(QStringLiteral("pan zoom 1 16 px right by scrollToViewport"), QPointF(16, 0), 30);
        editor->scrollToViewport(QPointF(-40, -300), QPointF(0, 0));
        editor->viewport()->repaint();
        canvas.zoomSteps(QStringLiteral("zoom 1"), 10);
        editor->setScaleFactor(1.0);
        editor->scrollToViewport(QPointF(-40, -300), QPointF(0, 0));
        editor->viewport()->repaint();
        canvas.wheelPan(QStringLiteral("wheel notch down at zoom 1"), QPoint(0, -120));
    }

    // Drags at zoom 1.
    editor->setScaleFactor(1.0);
    editor->scrollToViewport(QPointF(-40, -300), QPointF(0, 0));
    spinFor(50);
    editor->viewport()->repaint();
    canvas.drag(QStringLiteral("move-drag plain object"), dragTarget, QPoint(4, 3), 30);
    canvas.drag(QStringLiteral("move-drag linked instance child"), instanceChild, QPoint(3, 2), 30);
    if (!pngDir.isEmpty())
        canvas.shown().save(QDir(pngDir).filePath(QStringLiteral("canvas-after-drags.png")));

    // The property panel refreshes on every drag step and on every selection
    // change; hidden, it still refreshes but neither lays out nor paints.
    if (VHDocumentPropertyPanel *properties = panel->propertyPanel()) {
        canvas.dragPanelShownAndHidden(QStringLiteral("move-drag plain object"), dragTarget, properties,
                                       QPoint(4, 3), 30, 8 * repeat);
        StyleObject *text = findByKind(document, firstBoard, StyleObjectKind::Text, 2);
        canvas.dragPanelShownAndHidden(QStringLiteral("move-drag text"), text, properties, QPoint(4, 3), 30,
                                       8 * repeat);
        canvas.selectionChanges(QStringLiteral("selection change rectangle/text"), dragTarget, text, properties, 40);
    }

    // A drag step while the whole document is in view.
    if (!panelOnly) {
        editor->zoomToObject(StyleObjectRef(), 1.0);
        spinFor(1000);
        editor->viewport()->repaint();
        canvas.drag(QStringLiteral("move-drag plain object at fit-all"), dragTarget, QPoint(3, 2), 8);
    }

    std::printf("check: %d pixel compares, %d differing\n", canvas.compares, canvas.mismatches);
    closeWindow(kept);
    delete mainWindow;
    return 0;
}
