/*
 * Checks the blur effect's own answers and how WinRTComposition builds, sizes, draws and releases
 * its objects, without a real composition engine. A recording platform layer replaces the engine:
 * it writes most calls down as text, hands out numbered handles and keeps a map of those still
 * alive. A test installs it through LayerScope, drives the effect or the composition, then
 * compares the recorded calls or the handles left over. The layer has to be in place before an
 * effect is constructed or a composition attached, and must outlive both, because their creation
 * and release calls go through it.
 */
#include "kavrin/base/LinuxPlatformLayer.h"
#include "kavrin/frame/ComException.h"
#include "kavrin/frame/GaussianBlurEffect.h"
#include "kavrin/frame/WinRTComposition.h"

#include <QtTest>

#include <map>
#include <memory>

using namespace Kavrin;

namespace {

using Object = PlatformLayer::CompositionObject;

// Composition as a recording: every call is written down with its
// arguments, handles are numbered in order and tagged with what they are,
// and any call can be made to fail.
class RecordingLayer : public LinuxPlatformLayer
{
public:
    // One line per recorded call: the call name first, then its arguments, with live handles
    // replaced by their tags. Tests clear the list to look at a single step in isolation.
    QStringList calls;
    // Compared with the first word of a call's text only, so "createSpriteVisual" fails whatever
    // its arguments are. While it is empty, no call fails.
    QString failing;                 // the call that answers E_FAIL
    bool wallpaperBrush = true;      // whether the system blurs the wallpaper
    // The map is ordered by handle and handles only grow, so iterating it gives creation order. An
    // entry left over after a composition is destroyed is an object that was never released.
    std::map<Object, QString> alive; // handle → what it is
    QString effectSeen;              // what the engine read from the last effect

    // On a failed check QVERIFY2 returns from this function, so an unknown handle or a second
    // release marks the test as failed and is neither recorded nor erased. The tag is read before
    // the erase because the map is the only place that holds it.
    void releaseCompositionObject(Object object) override
    {
        QVERIFY2(alive.count(object), qPrintable(QStringLiteral("released twice or unknown: %1").arg(object)));
        calls << QStringLiteral("release %1").arg(alive[object]);
        alive.erase(object);
    }
    qint32 createDispatcherQueueController(Object *controller) override
    {
        return make("createDispatcherQueueController", "dispatcher", controller);
    }
    qint32 activateCompositor(Object *compositor) override { return make("activateCompositor", "compositor", compositor); }
    // Records one call for the whole chain, but each of the five devices can be made to fail by
    // its own tag. With "d2dDevice" failing, d3dDevice and dxgiDevice are already filled in and
    // alive, so the caller has to release a partly built set.
    qint32 createCompositionDevices(Object compositor, CompositionDevices *devices) override
    {
        calls << QStringLiteral("createCompositionDevices %1").arg(name(compositor));
        const std::pair<const char *, Object *> steps[] = {{"d3dDevice", &devices->d3dDevice},
                                                          {"dxgiDevice", &devices->dxgiDevice},
                                                          {"d2dDevice", &devices->d2dDevice},
                                                          {"graphicsDevice", &devices->graphicsDevice},
                                                          {"imagingFactory", &devices->imagingFactory}};
        // The table order is the creation order. It decides which devices already exist when a
        // later one fails.
        for (const auto &[tag, field] : steps) {
            if (failing == QLatin1String(tag))
                return ComStatus::Failed;
            *field = handle(tag);
        }
        return ComStatus::Ok;
    }
    qint32 createDesktopWindowTarget(Object compositor, WId window, Object *target) override
    {
        return make(QStringLiteral("createDesktopWindowTarget %1 %2").arg(name(compositor)).arg(window), "target",
                    target);
    }
    qint32 createSpriteVisual(Object compositor, Object *visual) override
    {
        return make(QStringLiteral("createSpriteVisual %1").arg(name(compositor)), "visual", visual);
    }
    qint32 setTargetRoot(Object target, Object visual) override
    {
        return call(QStringLiteral("setTargetRoot %1 %2").arg(name(target), name(visual)));
    }
    qint32 insertVisualAtTop(Object parent, Object visual) override
    {
        return call(QStringLiteral("insertVisualAtTop %1 %2").arg(name(parent), name(visual)));
    }
    qint32 setVisualBrush(Object visual, Object brush) override
    {
        return call(QStringLiteral("setVisualBrush %1 %2").arg(name(visual), name(brush)));
    }
    qint32 createColorBrush(Object, QRgb color, Object *brush) override
    {
        return make(QStringLiteral("createColorBrush %1").arg(color, 8, 16, QLatin1Char('0')), "colorBrush", brush);
    }
    qint32 createBackdropBrush(Object, Object *brush) override
    {
        return make("createBackdropBrush", "backdropBrush", brush);
    }
    qint32 createBlurredWallpaperBrush(Object, Object *brush) override
    {
        // Having no wallpaper brush is reported as success with a null brush. That is different
        // from a failure: the caller is expected to fall back to another brush instead of giving
        // up.
        if (!wallpaperBrush) {
            *brush = 0;
            return call("createBlurredWallpaperBrush");
        }
        return make("createBlurredWallpaperBrush", "wallpaperBrush", brush);
    }
    qint32 createEffectSourceParameter(const QString &parameter, Object *source) override
    {
        return make(QStringLiteral("createEffectSourceParameter %1").arg(parameter), "sourceParameter", source);
    }
    // Writes what the effect says about itself into effectSeen before the brush is made, so the
    // text is there even when the creation itself is set to fail.
    qint32 createEffectBrush(Object, const CompositionEffect &effect, Object *brush) override
    {
        // Read the effect as the engine does, through its description calls.
        QUuid id;
        QString effectName;
        quint32 properties = 0;
        quint32 sources = 0;
        effect.GetEffectId(&id);
        effect.get_Name(&effectName);
        effect.GetPropertyCount(&properties);
        effect.GetSourceCount(&sources);
        QStringList values;
        // The values are joined in index order, so a property that moves to another index changes
        // the recorded text.
        for (quint32 i = 0; i < properties; ++i) {
            QVariant value;
            effect.GetProperty(i, &value);
            values << value.toString();
        }
        // If the effect has no source, the pointer stays empty, the cast gives null and the text
        // simply ends after "source ".
        GraphicsEffectSourcePtr source;
        effect.GetSource(0, &source);
        auto *parameter = dynamic_cast<CompositionEffectSourceParameter *>(source.get());
        effectSeen = QStringLiteral("%1 %2 [%3] %4 source %5").arg(id.toString(), effectName, values.join(','))
                         .arg(sources)
                         .arg(parameter ? parameter->name() + QLatin1Char(' ') + name(parameter->handle()) : QString());
        return make("createEffectBrush", "effectBrush", brush);
    }
    qint32 setEffectBrushSource(Object effectBrush, const QString &parameter, Object brush) override
    {
        return call(QStringLiteral("setEffectBrushSource %1 %2 %3").arg(name(effectBrush), parameter, name(brush)));
    }
    qint32 createDrawingSurface(Object device, const QSize &size, Object *surface) override
    {
        return make(QStringLiteral("createDrawingSurface %1 %2x%3").arg(name(device)).arg(size.width()).arg(size.height()),
                    "surface", surface);
    }
    qint32 createSurfaceBrush(Object, Object surface, Object *brush) override
    {
        return make(QStringLiteral("createSurfaceBrush %1").arg(name(surface)), "surfaceBrush", brush);
    }
    qint32 resizeDrawingSurface(Object surface, const QSize &size) override
    {
        return call(QStringLiteral("resizeDrawingSurface %1 %2x%3").arg(name(surface)).arg(size.width()).arg(size.height()));
    }
    // A null rectangle is written as "all", and pixels are mentioned only when a pointer came in.
    // Just the first 32-bit pixel is read, as eight hex digits: "drawSurface surface 4,5 2x1
    // pixels ff102030 pitch 8".
    qint32 drawSurface(Object surface, const QRect *rect, const void *pixels, unsigned pitch) override
    {
        QString what = rect ? QStringLiteral("%1,%2 %3x%4").arg(rect->x()).arg(rect->y()).arg(rect->width()).arg(rect->height())
                            : QStringLiteral("all");
        if (pixels)
            what += QStringLiteral(" pixels %1 pitch %2").arg(*static_cast<const quint32 *>(pixels), 8, 16, QLatin1Char('0')).arg(pitch);
        return call(QStringLiteral("drawSurface %1 %2").arg(name(surface), what));
    }
    // The two property value calls stay out of the list, so expected call lists show composition
    // work only. They can still be chosen as the failing call.
    qint32 activatePropertyValueFactory() override { return call("activatePropertyValueFactory", false); }
    qint32 createPropertyValue(const QVariant &value, QVariant *property) override
    {
        // On failure the output is an invalid QVariant, so a caller that ignores the status does
        // not get the value by accident.
        const qint32 status = call("createPropertyValue", false);
        *property = status < 0 ? QVariant() : value;
        return status;
    }

    QStringList aliveNames() const
    {
        QStringList names;
        for (const auto &[object, what] : alive)
            names << what;
        return names;
    }

private:
    // Gives "null" for any handle that is not alive, which covers zero as well as one already
    // released. Using a stale handle therefore shows up in the recorded text.
    QString name(Object object) const
    {
        const auto it = alive.find(object);
        return it == alive.end() ? QStringLiteral("null") : it->second;
    }
    // Incremented before use, so the first handle is 1 and zero stays free to mean null. Numbers
    // are not reused, which lets a second release be told from a release of a newer object.
    Object handle(const QString &tag)
    {
        const Object object = ++m_next;
        alive[object] = tag;
        return object;
    }
    // Records a call (unless quiet); answers E_FAIL when it is the failing one.
    qint32 call(const QString &text, bool record = true)
    {
        // The text is compared up to its first space: "createSurfaceBrush surface" is matched as
        // "createSurfaceBrush". A failing call is recorded too, since the attempt was made.
        if (record)
            calls << text;
        return text.section(QLatin1Char(' '), 0, 0) == failing ? ComStatus::Failed : ComStatus::Ok;
    }
    // Clears the output first and makes a handle only on success, so a failed creation gives null
    // and leaves nothing in the alive map.
    qint32 make(const QString &text, const char *tag, Object *out)
    {
        *out = 0;
        const qint32 status = call(text);
        if (status >= 0)
            *out = handle(QLatin1String(tag));
        return status;
    }
    Object m_next = 0;
};

// Installs the recording layer for the lifetime of a scope. Declare it before any composition:
// locals are destroyed in reverse order, so the composition's releases still reach the recording
// before the instance is reset.
struct LayerScope
{
    LayerScope() { PlatformLayer::setInstance(&layer); }
    ~LayerScope() { PlatformLayer::setInstance(nullptr); }
    RecordingLayer layer;
};

// The text createEffectBrush produces for the backdrop's blur. In brackets are properties 0 to 2:
// deviation 50, then 1, then border mode 1, where a new effect has 3, 1 and 0. The id is in lower
// case because QUuid::toString writes it that way.
const QString blurSeen = QStringLiteral("{1feb6d69-2fe6-4ac9-8c58-1d7f93e7a6a5} Blur [50,1,1] 1 source Backdrop sourceParameter");

} // namespace

// Each test starts with its own recording or with the platform's own layer. The dispatcher
// reference count is static, so a test has to leave it at zero for the ones that follow.
class TestCompositionBackdrop : public QObject
{
    Q_OBJECT

private slots:
    // ---- the blur effect's description ----

    void newBlurDescribesItself()
    {
        // Even a bare effect needs the layer, because its constructor turns the default values
        // into property values through it.
        LayerScope scope;
        GaussianBlurEffect blur;
        QUuid id;
        QCOMPARE(blur.GetEffectId(&id), ComStatus::Ok);
        QCOMPARE(id, QUuid(QStringLiteral("{1FEB6D69-2FE6-4AC9-8C58-1D7F93E7A6A5}")));
        // Starts at a number no answer should give, so a method that returned Ok without writing
        // its output would be caught.
        quint32 count = 99;
        QCOMPARE(blur.GetPropertyCount(&count), ComStatus::Ok);
        QCOMPARE(count, 3u);
        QCOMPARE(blur.GetSourceCount(&count), ComStatus::Ok);
        QCOMPARE(count, 0u);
        QVariant value;
        QCOMPARE(blur.GetProperty(0, &value), ComStatus::Ok);
        QCOMPARE(value, QVariant(3.0f));
        QCOMPARE(blur.GetProperty(1, &value), ComStatus::Ok);
        QCOMPARE(value, QVariant(1u));
        QCOMPARE(blur.GetProperty(2, &value), ComStatus::Ok);
        QCOMPARE(value, QVariant(0u));
        // Valid indexes are 0 to 2, so 3 is the first one refused. The count is read again to show
        // that the refused request changed nothing.
        QCOMPARE(blur.GetProperty(3, &value), ComStatus::InvalidArgument);
        QCOMPARE(blur.GetPropertyCount(&count), ComStatus::Ok);
        QCOMPARE(count, 3u);

        GraphicsEffectSourcePtr source;
        // Without a source even index 0 is out of range. Once one is set, index 0 returns the very
        // same object and index 1 is refused.
        QCOMPARE(blur.GetSource(0, &source), ComStatus::InvalidArgument);
        auto input = std::make_shared<GaussianBlurEffect>();
        blur.setSource(input);
        QCOMPARE(blur.GetSourceCount(&count), ComStatus::Ok);
        QCOMPARE(count, 1u);
        QCOMPARE(blur.GetSource(0, &source), ComStatus::Ok);
        QCOMPARE(source.get(), input.get());
        QCOMPARE(blur.GetSource(1, &source), ComStatus::InvalidArgument);

        // The setters write to fixed slots: the deviation goes to index 0 and the border mode to
        // index 2, the indexes by which the engine asks for them.
        blur.setStandardDeviation(7.5f);
        blur.setBorderMode(1);
        blur.GetProperty(0, &value);
        QCOMPARE(value, QVariant(7.5f));
        blur.GetProperty(2, &value);
        QCOMPARE(value, QVariant(1u));
        QCOMPARE(blur.GetNamedPropertyMapping(QStringLiteral("StandardDeviation"), nullptr, nullptr),
                 ComStatus::NotImplemented);
        QCOMPARE(CompositionEffect::GetIids().size(), 4);
        QVERIFY(CompositionEffect::supportsInterface(QUuid(QStringLiteral("{2FC57384-A068-44D7-A331-30982FCF7177}"))));
        QVERIFY(!CompositionEffect::supportsInterface(QUuid(QStringLiteral("{B403CA50-7F8C-4E83-985F-CC45060036D8}"))));
    }

    // The number in each row is an index into the results array of the test below, so rows and
    // array have to keep the same order.
    void nullOutputsAnswerPointerError_data()
    {
        QTest::addColumn<int>("call");
        QTest::addRow("effect id") << 0;
        QTest::addRow("property count") << 1;
        QTest::addRow("property") << 2;
        QTest::addRow("source count") << 3;
        QTest::addRow("source") << 4;
    }

    void nullOutputsAnswerPointerError()
    {
        QFETCH(int, call);
        LayerScope scope;
        const GaussianBlurEffect blur;
        // All five calls run for every row and the row picks the one to compare. This effect has
        // no source, so GetSource(0, nullptr) has a bad index as well; expecting the pointer error
        // fixes that the null check comes first.
        const qint32 results[] = {blur.GetEffectId(nullptr), blur.GetPropertyCount(nullptr),
                                  blur.GetProperty(0, nullptr), blur.GetSourceCount(nullptr),
                                  blur.GetSource(0, nullptr)};
        QCOMPARE(results[call], ComStatus::Pointer);
    }

    void names()
    {
        LayerScope scope;
        GaussianBlurEffect blur;
        QString name;
        QCOMPARE(blur.get_Name(&name), ComStatus::Ok);
        // A name that was never set is an empty string with status Ok, not an error.
        QVERIFY(name.isEmpty());
        const QString stored = QStringLiteral("Blur");
        blur.put_Name(stored);
        blur.get_Name(&name);
        QCOMPARE(name, stored);
        QCOMPARE(blur.put_Name(name), ComStatus::Ok); // the same string again
        blur.get_Name(&name);
        QCOMPARE(name, stored);
        blur.put_Name(QStringLiteral("Other"));
        blur.get_Name(&name);
        QCOMPARE(name, QStringLiteral("Other"));
    }

    // Failures of the property value calls surface as ComException, both from the constructor and
    // from a setter.
    void failedValuesThrow()
    {
        LayerScope scope;
        scope.layer.failing = QStringLiteral("activatePropertyValueFactory");
        QVERIFY_THROWS_EXCEPTION(ComException, GaussianBlurEffect());
        // Activation has to succeed again here, or the effect needed for the setter check could
        // not be built.
        scope.layer.failing.clear();
        GaussianBlurEffect blur;
        scope.layer.failing = QStringLiteral("createPropertyValue");
        // Written out as try and catch because the status carried by the exception is checked, not
        // only its type.
        try {
            blur.setStandardDeviation(2.0f);
            QFAIL("no exception");
        } catch (const ComException &e) {
            QCOMPARE(e.status(), ComStatus::Failed);
        }
        QVariant value;
        blur.GetProperty(0, &value);
        QCOMPARE(value, QVariant(3.0f)); // the old value stays
    }

    // ---- the backdrop ----

    void attachBuildsTheTree()
    {
        LayerScope scope;
        {
            WinRTComposition composition;
            QVERIFY(composition.attach(WId(42)));
            // The first sprite visual becomes the target's root and the second is put on top of
            // it. Both carry the tag "visual", so the order of the calls is what tells them apart.
            QCOMPARE(scope.layer.calls,
                     (QStringList{"createDispatcherQueueController", "activateCompositor",
                                  "createCompositionDevices compositor", "createDesktopWindowTarget compositor 42",
                                  "createSpriteVisual compositor", "setTargetRoot target visual",
                                  "createSpriteVisual compositor", "insertVisualAtTop visual visual"}));
            QCOMPARE(WinRTComposition::dispatcherReferences(), 1);
            // Cleared before the block ends, so the list compared below holds only what the
            // destructor does.
            scope.layer.calls.clear();
        }
        // Released in reverse order of their roles, the dispatcher first.
        QCOMPARE(scope.layer.calls,
                 (QStringList{"release dispatcher", "release visual", "release visual", "release imagingFactory",
                              "release d2dDevice", "release dxgiDevice", "release d3dDevice", "release graphicsDevice",
                              "release compositor", "release target"}));
        QVERIFY(scope.layer.alive.empty());
        QCOMPARE(WinRTComposition::dispatcherReferences(), 0);
    }

    // The operation names the step to run and failing the call that breaks it. For "backdrop" rows
    // the last character is the backdrop kind; "resize2" and "draw" first need a surface from a
    // successful resize.
    void failuresAnswerFalse_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("failing");
        for (const char *call : {"createDispatcherQueueController", "activateCompositor", "d3dDevice", "dxgiDevice",
                                 "d2dDevice", "graphicsDevice", "imagingFactory", "createDesktopWindowTarget",
                                 "createSpriteVisual", "setTargetRoot", "insertVisualAtTop"})
            QTest::addRow("attach: %s", call) << "attach" << call;
        // The last two names make the blur effect throw a ComException while it is built, so these
        // rows also show that setBackdrop turns the exception into false.
        for (const char *call : {"createEffectSourceParameter", "createEffectBrush", "createBackdropBrush",
                                 "setEffectBrushSource", "setVisualBrush", "activatePropertyValueFactory",
                                 "createPropertyValue"})
            QTest::addRow("blurred backdrop: %s", call) << "backdrop1" << call;
        for (const char *call : {"createBlurredWallpaperBrush", "setVisualBrush"})
            QTest::addRow("wallpaper backdrop: %s", call) << "backdrop2" << call;
        QTest::addRow("white backdrop: createColorBrush") << "backdrop0" << "createColorBrush";
        for (const char *call : {"createDrawingSurface", "createSurfaceBrush", "setVisualBrush", "drawSurface"})
            QTest::addRow("first resize: %s", call) << "resize" << call;
        QTest::addRow("second resize: resizeDrawingSurface") << "resize2" << "resizeDrawingSurface";
        QTest::addRow("draw: drawSurface") << "draw" << "drawSurface";
    }

    void failuresAnswerFalse()
    {
        QFETCH(QString, operation);
        QFETCH(QString, failing);
        LayerScope scope;
        {
            WinRTComposition composition;
            if (operation != "attach") {
                QVERIFY(composition.attach(WId(7)));
                if (operation == "resize2" || operation == "draw")
                    QVERIFY(composition.resize(QSize(10, 10)));
            }
            // Set only after the preparation, so attach and the first resize succeed and the
            // failure hits the operation under test.
            scope.layer.failing = failing;
            bool result = true;
            const quint32 pixel = 0xFF102030;
            const QRect rect(0, 0, 1, 1);
            // For "backdrop2" the last character gives kind 2. The "resize" prefix matches
            // "resize2" too; that row differs only in the 10x10 surface made beforehand, so 20x20
            // goes through resizeDrawingSurface.
            if (operation == "attach")
                result = composition.attach(WId(7));
            else if (operation.startsWith("backdrop"))
                result = composition.setBackdrop(operation.right(1).toInt());
            else if (operation.startsWith("resize"))
                result = composition.resize(QSize(20, 20));
            else
                result = composition.draw(&pixel, &rect, 4);
            QVERIFY(!result);
        }
        // Nothing made on the way is kept once the object is gone.
        QCOMPARE(scope.layer.aliveNames(), QStringList());
        // A failed attach must not keep the shared dispatcher either, or later tests would start
        // with a count above zero.
        QCOMPARE(WinRTComposition::dispatcherReferences(), 0);
    }

    // Kind 2 falls back to the blur when the system offers no wallpaper brush, and an unknown kind
    // such as 5 is treated as plain white.
    void backdrops_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("wallpaper");
        QTest::addColumn<QString>("rootBrush");
        QTest::addColumn<bool>("blurBuilt");
        QTest::addRow("white") << 0 << true << "colorBrush" << false;
        QTest::addRow("blurred") << 1 << true << "effectBrush" << true;
        QTest::addRow("wallpaper") << 2 << true << "wallpaperBrush" << false;
        QTest::addRow("wallpaper unavailable") << 2 << false << "effectBrush" << true;
        QTest::addRow("other kind") << 5 << true << "colorBrush" << false;
    }

    void backdrops()
    {
        QFETCH(int, kind);
        QFETCH(bool, wallpaper);
        QFETCH(QString, rootBrush);
        QFETCH(bool, blurBuilt);
        LayerScope scope;
        scope.layer.wallpaperBrush = wallpaper;
        WinRTComposition composition;
        QVERIFY(composition.attach(WId(1)));
        scope.layer.calls.clear();
        QVERIFY(composition.setBackdrop(kind));
        QVERIFY(scope.layer.calls.contains(QStringLiteral("setVisualBrush visual %1").arg(rootBrush)));
        if (kind == 0 || kind == 5)
            QVERIFY(scope.layer.calls.contains(QStringLiteral("createColorBrush ffffffff")));
        // The recorded effect text proves which path was taken: it matches the blur when one was
        // built and stays empty otherwise. The source brush is bound under "Backdrop", the same
        // name the effect's source parameter carries.
        if (blurBuilt) {
            QCOMPARE(scope.layer.effectSeen, blurSeen);
            QVERIFY(scope.layer.calls.contains(QStringLiteral("setEffectBrushSource effectBrush Backdrop backdropBrush")));
        } else {
            QVERIFY(scope.layer.effectSeen.isEmpty());
        }
        // The visual holds the brush now: every temporary was given back.
        QStringList alive = scope.layer.aliveNames();
        // Sorted because aliveNames gives creation order, while only the set of survivors matters
        // here. No brush is among them.
        alive.sort();
        QCOMPARE(alive, (QStringList{"compositor", "d2dDevice", "d3dDevice", "dispatcher", "dxgiDevice",
                                     "graphicsDevice", "imagingFactory", "target", "visual", "visual"}));
    }

    // Calls made too early answer false without reaching the layer at all, which the empty call
    // list shows.
    void nothingBeforeAttach()
    {
        LayerScope scope;
        WinRTComposition composition;
        const quint32 pixel = 0;
        const QRect rect(0, 0, 1, 1);
        QVERIFY(!composition.setBackdrop(1));
        QVERIFY(!composition.resize(QSize(10, 10)));
        QVERIFY(!composition.draw(&pixel, &rect, 4));
        QVERIFY(scope.layer.calls.isEmpty());
        // Attached but never sized: still no surface to draw on.
        QVERIFY(composition.attach(WId(3)));
        scope.layer.calls.clear();
        QVERIFY(!composition.draw(&pixel, &rect, 4));
        QVERIFY(scope.layer.calls.isEmpty());
    }

    // The first resize creates the surface, puts it on the visual through a brush and clears it.
    // Later ones resize and clear the same surface, so the brush does not have to be set again.
    void resizeKeepsOneSurface()
    {
        LayerScope scope;
        WinRTComposition composition;
        QVERIFY(composition.attach(WId(3)));
        scope.layer.calls.clear();
        QVERIFY(composition.resize(QSize(300, 200)));
        QVERIFY(composition.resize(QSize(640, 480)));
        QCOMPARE(scope.layer.calls,
                 (QStringList{"createDrawingSurface graphicsDevice 300x200", "createSurfaceBrush surface",
                              "setVisualBrush visual surfaceBrush", "release surfaceBrush", "drawSurface surface all",
                              "resizeDrawingSurface surface 640x480", "drawSurface surface all"}));
    }

    // A null rectangle wins over the pixels: they are dropped and the whole surface is cleared.
    // With a rectangle but no pixels, only that rectangle is passed on.
    void drawCopiesPixels_data()
    {
        QTest::addColumn<bool>("withRect");
        QTest::addColumn<bool>("withPixels");
        QTest::addColumn<QString>("recorded");
        QTest::addRow("rect and pixels") << true << true << "drawSurface surface 4,5 2x1 pixels ff102030 pitch 8";
        QTest::addRow("null rect clears all") << false << true << "drawSurface surface all";
        QTest::addRow("no pixels clears rect") << true << false << "drawSurface surface 4,5 2x1";
    }

    void drawCopiesPixels()
    {
        QFETCH(bool, withRect);
        QFETCH(bool, withPixels);
        QFETCH(QString, recorded);
        LayerScope scope;
        WinRTComposition composition;
        QVERIFY(composition.attach(WId(3)));
        QVERIFY(composition.resize(QSize(10, 10)));
        scope.layer.calls.clear();
        // Two pixels of four bytes make the row pitch of 8. The recording shows only the first
        // one, as ff102030.
        const quint32 pixels[2] = {0xFF102030, 0xFF405060};
        const QRect rect(4, 5, 2, 1);
        QVERIFY(composition.draw(withPixels ? pixels : nullptr, withRect ? &rect : nullptr, 8));
        QCOMPARE(scope.layer.calls, QStringList{recorded});
    }

    // One dispatcher queue controller serves all attached compositions. The first attach creates
    // it, each further attached object adds one reference, and the last one destroyed releases it.
    void dispatcherIsShared()
    {
        LayerScope scope;
        auto first = std::make_unique<WinRTComposition>();
        auto second = std::make_unique<WinRTComposition>();
        QVERIFY(first->attach(WId(1)));
        QVERIFY(second->attach(WId(2)));
        QVERIFY(first->attach(WId(1))); // attaching again takes no second reference
        // The call list is never cleared in this test, so the counts are totals: one creation up
        // to here, and two once a composition attaches after the last release.
        QCOMPARE(scope.layer.calls.count(QStringLiteral("createDispatcherQueueController")), 1);
        QCOMPARE(WinRTComposition::dispatcherReferences(), 2);
        {
            WinRTComposition neverAttached; // holds no reference, gives none back
        }
        QCOMPARE(WinRTComposition::dispatcherReferences(), 2);
        first.reset();
        QVERIFY(!scope.layer.calls.contains(QStringLiteral("release dispatcher")));
        second.reset();
        QCOMPARE(scope.layer.calls.count(QStringLiteral("release dispatcher")), 1);
        QCOMPARE(WinRTComposition::dispatcherReferences(), 0);
        WinRTComposition third;
        QVERIFY(third.attach(WId(3)));
        QCOMPARE(scope.layer.calls.count(QStringLiteral("createDispatcherQueueController")), 2);
    }

    void linuxHasNoComposition()
    {
        // The platform's own layer: every composition call fails, nothing is made.
        PlatformLayer::setInstance(nullptr);
        // Outside a LayerScope the calls go to the platform's own layer, so a refused attach must
        // leave the dispatcher count untouched and the effect's constructor throws.
        WinRTComposition composition;
        QVERIFY(!composition.attach(WId(1)));
        QVERIFY(!composition.setBackdrop(1));
        QVERIFY(!composition.resize(QSize(10, 10)));
        QCOMPARE(WinRTComposition::dispatcherReferences(), 0);
        QVERIFY_THROWS_EXCEPTION(ComException, GaussianBlurEffect());
    }
};

// The moc output is included below because the Q_OBJECT class is defined in a source file rather
// than in a header.
QTEST_MAIN(TestCompositionBackdrop)
#include "tst_compositionbackdrop.moc"
