/*
 * Builds and feeds a window's composition tree through handles that PlatformLayer supplies.
 * attach() has to succeed first, since it creates the compositor, devices and visuals;
 * setBackdrop() then paints the root visual, and resize() creates the surface that draw() fills.
 * Inside, a failing status becomes a ComException, which the public methods turn into false.
 * Finished objects live in the fields and are released by replace() or the destructor, while
 * half-made ones sit in a Holder that releases them if a later step throws.
 */
#include "kavrin/frame/WinRTComposition.h"

#include "kavrin/frame/ComException.h"
#include "kavrin/frame/GaussianBlurEffect.h"

namespace Kavrin {

namespace {

// Shared by the whole process: created by the first attach that needs it and released when the
// number of objects holding it falls to 0.
PlatformLayer::CompositionObject dispatcherController = 0;
int dispatcherCount = 0;

// Releases a handle when it goes out of scope, as a COM smart pointer would.
class Holder
{
public:
    Holder() = default;
    ~Holder()
    {
        if (m_object)
            PlatformLayer::instance()->releaseCompositionObject(m_object);
    }
    PlatformLayer::CompositionObject *out() { return &m_object; }
    PlatformLayer::CompositionObject get() const { return m_object; }
    // Hands the reference to the caller and empties the holder, so that the destructor does not
    // release it a second time.
    PlatformLayer::CompositionObject take()
    {
        const PlatformLayer::CompositionObject object = m_object;
        m_object = 0;
        return object;
    }

private:
    Q_DISABLE_COPY_MOVE(Holder)
    PlatformLayer::CompositionObject m_object = 0;
};

} // namespace

WinRTComposition::WinRTComposition() = default;

WinRTComposition::~WinRTComposition()
{
    // Only the reference this object took is given back.
    if (m_holdsDispatcher && --dispatcherCount == 0) {
        // With two attached objects the count is 2; destroying one leaves 1 and the controller
        // stays, destroying the other gives 0 and releases it.
        PlatformLayer::instance()->releaseCompositionObject(dispatcherController);
        dispatcherController = 0;
    }
    for (Object *field : {&m_drawingSurface, &m_contentVisual, &m_rootVisual, &m_imagingFactory, &m_d2dDevice,
                          &m_dxgiDevice, &m_d3dDevice, &m_graphicsDevice, &m_compositor, &m_windowTarget}) {
        if (*field)
            PlatformLayer::instance()->releaseCompositionObject(*field);
        *field = 0;
    }
}

int WinRTComposition::dispatcherReferences()
{
    return dispatcherCount;
}

// Takes over the caller's reference to value and gives back the one the field held. Passing 0 just
// empties the field.
void WinRTComposition::replace(Object &field, Object value)
{
    if (field)
        PlatformLayer::instance()->releaseCompositionObject(field);
    field = value;
}

// After a failure the objects made so far stay in their fields, where a later attach replaces them
// or the destructor releases them.
bool WinRTComposition::attach(WId window)
{
    try {
        attachSteps(window);
        return true;
    } catch (const ComException &) {
        return false;
    }
}

void WinRTComposition::attachSteps(WId window)
{
    PlatformLayer *system = PlatformLayer::instance();
    if (!m_holdsDispatcher) {
        if (!dispatcherController) {
            Holder controller;
            ComException::check(system->createDispatcherQueueController(controller.out()));
            dispatcherController = controller.take();
        }
        // Counted once per object, however often it is attached, to match the single decrement in
        // the destructor.
        ++dispatcherCount;
        m_holdsDispatcher = true;
    }

    // The field is emptied first because the call below writes straight into it; an old handle
    // still there would be overwritten and never released. The target and the visuals follow the
    // same pattern.
    replace(m_compositor, 0);
    ComException::check(system->activateCompositor(&m_compositor));

    PlatformLayer::CompositionDevices devices;
    // The status is checked only after the handles are stored, so devices created before a partial
    // failure are owned by the fields and get released.
    const qint32 status = system->createCompositionDevices(m_compositor, &devices);
    replace(m_d3dDevice, devices.d3dDevice);
    replace(m_dxgiDevice, devices.dxgiDevice);
    replace(m_d2dDevice, devices.d2dDevice);
    replace(m_graphicsDevice, devices.graphicsDevice);
    replace(m_imagingFactory, devices.imagingFactory);
    ComException::check(status);

    replace(m_windowTarget, 0);
    ComException::check(system->createDesktopWindowTarget(m_compositor, window, &m_windowTarget));

    replace(m_rootVisual, 0);
    ComException::check(system->createSpriteVisual(m_compositor, &m_rootVisual));
    ComException::check(system->setTargetRoot(m_windowTarget, m_rootVisual));

    replace(m_contentVisual, 0);
    ComException::check(system->createSpriteVisual(m_compositor, &m_contentVisual));
    ComException::check(system->insertVisualAtTop(m_rootVisual, m_contentVisual));
}

bool WinRTComposition::setBackdrop(int kind)
{
    if (!m_rootVisual)
        return false;
    try {
        // The holder gives back this function's own reference on return, whether or not the visual
        // accepted the brush.
        Holder brush;
        *brush.out() = makeBackdropBrush(kind);
        ComException::check(PlatformLayer::instance()->setVisualBrush(m_rootVisual, brush.get()));
        return true;
    } catch (const ComException &) {
        return false;
    }
}

// Returns a brush whose reference the caller owns. A kind outside the enum ends in the plain white
// brush.
WinRTComposition::Object WinRTComposition::makeBackdropBrush(int kind)
{
    if (kind == WallpaperBackdrop) {
        Holder wallpaper;
        ComException::check(PlatformLayer::instance()->createBlurredWallpaperBrush(m_compositor, wallpaper.out()));
        // A call that succeeds without yielding a brush leads to the blurred backdrop; a failing
        // status has already thrown above and makes setBackdrop() answer false.
        if (wallpaper.get())
            return wallpaper.take();
        return makeBlurredBackdropBrush();
    }
    if (kind == BlurredBackdrop)
        return makeBlurredBackdropBrush();
    Holder white;
    ComException::check(PlatformLayer::instance()->createColorBrush(m_compositor, qRgba(255, 255, 255, 255), white.out()));
    return white.take();
}

// The blur does not read the backdrop directly: its source is a named parameter, and the backdrop
// brush is bound to that name at the end. The name "Backdrop" must therefore be the same in all
// three places.
WinRTComposition::Object WinRTComposition::makeBlurredBackdropBrush()
{
    PlatformLayer *system = PlatformLayer::instance();
    auto blur = std::make_shared<GaussianBlurEffect>();
    ComException::check(blur->put_Name(QStringLiteral("Blur")));
    blur->setStandardDeviation(50.0f);
    blur->setBorderMode(1);
    Holder parameter;
    ComException::check(system->createEffectSourceParameter(QStringLiteral("Backdrop"), parameter.out()));
    blur->setSource(std::make_shared<CompositionEffectSourceParameter>(QStringLiteral("Backdrop"), parameter.take()));

    Holder effectBrush;
    ComException::check(system->createEffectBrush(m_compositor, *blur, effectBrush.out()));
    Holder backdrop;
    ComException::check(system->createBackdropBrush(m_compositor, backdrop.out()));
    ComException::check(system->setEffectBrushSource(effectBrush.get(), QStringLiteral("Backdrop"), backdrop.get()));
    return effectBrush.take();
}

bool WinRTComposition::resize(const QSize &size)
{
    if (!m_graphicsDevice)
        return false;
    try {
        PlatformLayer *system = PlatformLayer::instance();
        // An existing surface is resized in place and keeps its brush; only the first call creates
        // both and ties them to the content visual.
        if (m_drawingSurface) {
            ComException::check(system->resizeDrawingSurface(m_drawingSurface, size));
        } else {
            Holder surface;
            ComException::check(system->createDrawingSurface(m_graphicsDevice, size, surface.out()));
            Holder brush;
            ComException::check(system->createSurfaceBrush(m_compositor, surface.get(), brush.out()));
            replace(m_drawingSurface, surface.take());
            ComException::check(system->setVisualBrush(m_contentVisual, brush.get()));
        }
    } catch (const ComException &) {
        return false;
    }
    // Drawing without pixels or a rectangle clears the surface, so the window's content has to be
    // drawn again after each resize.
    return draw(nullptr, nullptr, 0);
}

bool WinRTComposition::draw(const void *pixels, const QRect *updateRect, unsigned pitch)
{
    if (!m_drawingSurface)
        return false;
    try {
        // Pixels count only together with a rectangle that says where they go; without one they
        // are dropped and the call just clears.
        ComException::check(PlatformLayer::instance()->drawSurface(m_drawingSurface, updateRect, updateRect ? pixels : nullptr, pitch));
        return true;
    } catch (const ComException &) {
        return false;
    }
}

} // namespace Kavrin
