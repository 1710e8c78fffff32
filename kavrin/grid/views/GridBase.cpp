/*
 * Hosts one root view in a scroll area. The viewport holds the pointer to the view and rootView()
 * reads it back from there, so there is one place to change. Replacing the view destroys the old
 * one before the new one is attached and told that all options changed. Input goes to the
 * viewport, while palette, font, style, scroll and zoom changes are passed to the view, its
 * options or its layout. Saving and loading a layout narrow from file to device to XML and end in
 * the view. The grids share one theme manager, which is deleted with the last of them.
 */
#include "kavrin/grid/views/GridBase.h"

#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/views/GridResources.h"
#include "kavrin/grid/views/GridThemeManager.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/grid/views/GridViewport.h"
#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/StyleDrawHelpers.h"
#include "kavrin/xml/XmlStreamReader.h"
#include "kavrin/xml/XmlStreamWriter.h"

#include <QApplication>
#include <QFile>
#include <QEvent>
#include <QLocale>
#include <QPainter>
#include <QSaveFile>
#include <QScopedValueRollback>
#include <QScroller>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTranslator>
#include <QWheelEvent>

#include <functional>

namespace Kavrin {

namespace {

// Made on the first call of themeManager() and deleted by the grid destructor that leaves it
// without grids. A grid created later gets a new one, so a pointer to it must not be kept beyond
// the last grid.
GridThemeManager *s_themeManager = nullptr;
bool s_translationInstalled = false;

// Every primitive of the tree, parents before their children, skipping the
// hidden ones below the root.
void walkPrimitives(GraphicPrimitive *primitive, const std::function<void(GraphicPrimitive *)> &visit)
{
    visit(primitive);
    // A hidden child takes its whole subtree out of the walk, visible descendants included.
    for (GraphicPrimitive *child : primitive->childrenGP()) {
        if (child->visibility())
            walkPrimitives(child, visit);
    }
}

// The vertical bar's place beside what lies above the rows.
class RowsBarSpacer : public QWidget
{
public:
    explicit RowsBarSpacer(GridBase *grid)
        : m_grid(grid)
    {
        // Tells Qt that paintEvent() covers every pixel, so the fill of the whole rectangle there
        // must stay, ahead of the early return.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    int panelsBottom = 0;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        Q_UNUSED(event);
        QPainter painter(this);
        GridViewBase *view = m_grid->rootView();
        GridViewPrimitiveBase *layout = view ? view->layout() : nullptr;
        // With a height of 60 and panelsBottom at 40, the panels get the upper 40 pixels and the
        // headers the other 20. A panelsBottom of 80 is cut to 60 and leaves the headers' part
        // empty.
        const QRect panels(0, 0, width(), qMin(panelsBottom, height()));
        const QRect headers(0, panels.height(), width(), height() - panels.height());
        const QPalette &palette = m_grid->gridViewport()->palette();
        painter.fillRect(rect(), palette.brush(palette.currentColorGroup(), QPalette::Base));
        if (!layout || !view->options())
            return;
        // As the view paints them: the panels on their own ground, the
        // headers' strip past the last header on the view's.
        if (!panels.isEmpty())
            layout->paintPanelBackground(&painter, panels);
        // With a transparent background the strip keeps the base brush painted above.
        if (!headers.isEmpty() && !view->options()->isTransparentBackground())
            painter.fillRect(headers, view->options()->backgroundColor());
    }

private:
    GridBase *m_grid;
};

} // namespace

GridBase::GridBase(QWidget *parent)
    : AbstractScrollArea(parent)
{
    kvr_registerGridResources();
    m_viewport = new GridViewport(this);
    setViewport(m_viewport);
    CommonStyle::ensureStyle();
    setFocusPolicy(Qt::StrongFocus);
    m_viewport->setAutoFillBackground(false);
    m_viewport->setBackgroundRole(QPalette::Base);
    setAutoFillBackground(false);
    setBackgroundRole(QPalette::Base);
    GridThemeManager *manager = themeManager();
    manager->addGrid(this);
    manager->updateViews();
}

// The view is destroyed while the viewport that shows it still exists, and only then does the
// viewport drop its pointer.
GridBase::~GridBase()
{
    QScroller::ungrabGesture(m_viewport);
    if (GridViewBase *view = rootView())
        GridViewBase::destroyView(view);
    m_viewport->setView(nullptr);
    if (s_themeManager) {
        s_themeManager->removeGrid(this);
        if (!s_themeManager->hasGrid()) {
            delete s_themeManager;
            s_themeManager = nullptr;
        }
    }
}

void GridBase::setRowsBarInset(int panelsBottom, int rowsTop)
{
    // Overlay bars lie over the viewport: a ground there would hide it.
    const int top = isScrollBarsTransparent() ? 0 : qMax(0, rowsTop);
    // The spacer is made when a height above 0 is first needed. After that it is kept, and hidden
    // rather than deleted when the inset goes back to 0.
    if (!m_rowsBarSpacer) {
        if (top == 0)
            return;
        m_rowsBarSpacer = new RowsBarSpacer(this);
        addScrollBarWidget(m_rowsBarSpacer, Qt::AlignTop);
    }
    // The member is a plain QWidget because the spacer's type is local to this source; it is
    // assigned just above, so the cast holds.
    auto *spacer = static_cast<RowsBarSpacer *>(m_rowsBarSpacer);
    if (spacer->panelsBottom != panelsBottom) {
        spacer->panelsBottom = panelsBottom;
        spacer->update();
    }
    // isHidden() gives the spacer's own state even while the grid is not on screen, where
    // isVisible() would be false. Unchanged values cause no new layout of the bar.
    if (spacer->height() != top || spacer->isHidden() != (top == 0)) {
        spacer->setFixedHeight(top);
        spacer->setVisible(top > 0);
    }
}

int GridBase::rowsBarTop() const
{
    return m_rowsBarSpacer && !m_rowsBarSpacer->isHidden() ? m_rowsBarSpacer->height() : 0;
}

GridViewBase *GridBase::rootView() const
{
    return m_viewport ? m_viewport->view() : nullptr;
}

// Null just removes the current view, and passing the view already shown changes nothing.
// Otherwise the old view is destroyed here, so pointers to it end with this call.
void GridBase::setRootView(GridViewBase *view)
{
    if (view && view == rootView())
        return;
    if (GridViewBase *old = rootView()) {
        GridViewBase::destroyView(old);
        m_viewport->setView(nullptr);
    }
    m_viewport->setView(view);
    if (!view)
        return;
    // options() is used unchecked: a view must have its options built before it is passed in.
    view->options()->setScrollBars(GridScrollBars);
    // Qt does not polish a widget again by itself, so a grid already polished has its style taken
    // off and applied anew with the view in place. One not yet polished gets this when it is first
    // shown.
    if (testAttribute(Qt::WA_WState_Polished)) {
        style()->unpolish(this);
        style()->polish(this);
    }
    view->updateOptions(GridViewOptionsAbstract::AllChanged);
}

void GridBase::switchViewType(int type, const std::function<GridViewBase *(int)> &create)
{
    if (type == m_viewType)
        return;
    // The type is stored between the two calls, so create() runs with no root view and with
    // viewType() already giving the new type.
    setRootView(nullptr);
    m_viewType = type;
    setRootView(create(type));
}

GridModelController *GridBase::createController(GridViewInterface *view) const
{
    return new GridModelController(view);
}

GridHitInfo GridBase::hitInfo(const QPoint &point) const
{
    GraphicPrimitive *primitive = m_viewport->hitTest(point);
    return GridHitInfo::fromPrimitive(rootView(), primitive);
}

// Primitives that resolve to None are left out. The list follows the walk, so a parent's entry
// comes before those of its children.
QList<GridHitInfo> GridBase::hitInfoAll() const
{
    QList<GridHitInfo> infos;
    GraphicPrimitive *root = m_viewport->rootPrimitive();
    if (!root)
        return infos;
    GridViewBase *view = rootView();
    walkPrimitives(root, [&](GraphicPrimitive *primitive) {
        GridHitInfo info = GridHitInfo::fromPrimitive(view, primitive);
        if (info.info() != GridHitInfo::None)
            infos.append(info);
    });
    return infos;
}

bool GridBase::saveLayoutToXML(IXmlStreamWriter *writer, SaveOptionFlags flags)
{
    // The view is looked for before the flags, so a grid without one answers false even when there
    // is nothing to save.
    GridViewBase *view = rootView();
    if (!view)
        return false;
    if (flags == SaveOptionFlags())
        return true;
    return view->saveToXML(writer, flags);
}

bool GridBase::saveLayoutToDevice(QIODevice *device, SaveOptionFlags flags)
{
    // Both tests of saveLayoutToXML() are made here as well, before a writer is set up on the
    // device.
    if (!rootView())
        return false;
    if (flags == SaveOptionFlags())
        return true;
    XmlStreamWriter writer(device);
    // Formatting is a matter of the writer, so the flag is applied here; a caller of
    // saveLayoutToXML() sets up its own.
    writer.setAutoFormatting(flags.testFlag(SaveAutoFormatting));
    return saveLayoutToXML(&writer, flags);
}

bool GridBase::saveLayoutToFile(const QString &fileName, SaveOptionFlags flags)
{
    if (!rootView())
        return false;
    // Nothing to write: the file is left as it is.
    if (flags == SaveOptionFlags())
        return true;
    // Written beside the old file and put in its place only when complete,
    // so a failed save never costs the layout saved before.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!saveLayoutToDevice(&file, flags)) {
        file.cancelWriting();
        return false;
    }
    // commit() also fails if an earlier write to the file did, so an error that the save did not
    // report still leaves the old file in place.
    return file.commit();
}

bool GridBase::loadLayoutFromXML(IXmlStreamReader *reader)
{
    GridViewBase *view = rootView();
    return view && view->loadFromXML(reader);
}

bool GridBase::loadLayoutFromDevice(QIODevice *device)
{
    if (!rootView())
        return false;
    XmlStreamReader reader(device);
    return loadLayoutFromXML(&reader);
}

bool GridBase::loadLayoutFromFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return loadLayoutFromDevice(&file);
}

GridThemeManager *GridBase::themeManager()
{
    if (!s_themeManager)
        s_themeManager = new GridThemeManager();
    return s_themeManager;
}

bool GridBase::loadTranslation(const QString &fileName)
{
    // One translator serves the whole process: after a success later calls answer true and ignore
    // their file name. A failed load leaves the flag unset and can be tried again.
    if (s_translationInstalled)
        return true;
    const QString directory = QStringLiteral(":/translations/grid");
    // installTranslator() does not take ownership, so the application is made the parent and keeps
    // the object alive after this call.
    auto *translator = new QTranslator(QCoreApplication::instance());
    bool loaded = false;
    if (fileName.isEmpty()) {
        // The languages come in the user's order of preference, and the first that loads is taken.
        const QStringList languages = QLocale().uiLanguages();
        for (const QString &language : languages) {
            if (translator->load(QLocale(language), QString(), QString(), directory, QString())) {
                loaded = true;
                break;
            }
        }
    } else {
        loaded = translator->load(fileName, directory, QString(), QString());
    }
    if (!loaded) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    s_translationInstalled = true;
    return true;
}

QString GridBase::tr_compatible(const char *sourceText, const char *disambiguation)
{
    // The context is fixed, so translation files must list every text fetched through here under
    // Kavrin::GridBase, whichever class asks. The -1 means there is no plural count.
    return QCoreApplication::translate("Kavrin::GridBase", sourceText, disambiguation, -1);
}

double GridBase::scaleFactor() const
{
    GridViewBase *view = rootView();
    if (!view)
        return AbstractScrollArea::scaleFactor();
    return view->options()->zoomFactor();
}

bool GridBase::setScaleFactor(double factor)
{
    GridViewBase *view = rootView();
    if (!view)
        return AbstractScrollArea::setScaleFactor(factor);
    // The factor is read back from the options instead of trusting the argument, so the answer
    // tells whether the zoom really changed. Setting 1.5 over 1.5 gives false, as does a value the
    // options do not take.
    const double before = scaleFactor();
    view->options()->setZoomFactor(factor);
    return !qFuzzyCompare(before, scaleFactor());
}

QSize GridBase::sizeHint() const
{
    // The view's size, inside the grid's frame.
    if (GridViewBase *view = rootView(); view && view->layout())
        return view->layout()->sizeHint() + 2 * QSize(frameWidth(), frameWidth());
    // Used while there is no view or layout to ask.
    return kvr_DPIScaled(QSize(200, 200), this);
}

void GridBase::paletteChanged()
{
    GridViewBase *view = rootView();
    if (!view)
        return;
    // The viewport gets the new palette before the view updates; the spacer above the vertical bar
    // reads its colours from there too.
    m_viewport->setPalette(palette());
    view->updateOptions(GridViewOptionsAbstract::PaletteChanged);
}

void GridBase::fontChanged()
{
    if (GridViewBase *view = rootView())
        view->updateOptions(GridViewOptionsAbstract::FontChanged);
}

void GridBase::styleChanged()
{
    CommonStyle::ensureStyle();
    // Without a style sheet on the grid, the values an earlier one left behind must not stay in
    // force.
    if (!testAttribute(Qt::WA_StyleSheet))
        m_styleSheetInfo.reset();
    themeManager()->styleChanged();
    if (GridViewBase *view = rootView())
        view->updateOptions(GridViewOptionsAbstract::StyleChanged);
}

bool GridBase::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::Shortcut:
    case QEvent::InputMethodQuery: {
        if (m_forwardingToViewport)
            return false;
        // Puts the flag back on leaving the block, so the next event is forwarded again.
        const QScopedValueRollback<bool> forwarding(m_forwardingToViewport, true);
        return QCoreApplication::sendEvent(m_viewport, event);
    }
    // Palette and font changes end here and do not reach the base class, while a style change is
    // passed on to it after the view has been updated.
    case QEvent::PaletteChange:
        paletteChanged();
        event->accept();
        return true;
    case QEvent::FontChange:
        fontChanged();
        event->accept();
        return true;
    case QEvent::StyleChange:
        styleChanged();
        return AbstractScrollArea::event(event);
    default:
        return AbstractScrollArea::event(event);
    }
}

void GridBase::initStyleOption(QStyleOptionFrame *option) const
{
    AbstractScrollArea::initStyleOption(option);
    GridViewBase *view = rootView();
    // Only the option's copy of the palette is changed, for all colour groups; the grid's own
    // palette keeps its base colour.
    if (view && view->options()->isTransparentBackground())
        option->palette.setBrush(QPalette::All, QPalette::Base, QBrush(Qt::transparent));
}

bool GridBase::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::Wheel) {
        event->setAccepted(false);
        // event() is protected in QWidget but public in QObject, hence the cast; being virtual, it
        // still runs the viewport's handler. The wheel goes on to the base class unless the
        // viewport both handles and accepts it.
        if (static_cast<QObject *>(m_viewport)->event(event) && event->isAccepted())
            return true;
    }
    // Qt events start out accepted, so the mark is cleared to let isAccepted() tell below whether
    // a handler took this one.
    event->setAccepted(false);
    const bool result = AbstractScrollArea::viewportEvent(event);
    if (event->isAccepted())
        return result;
    // True would stop the event at the scroll area. For these types an event left unaccepted is
    // answered with false, whatever the base class returned, so that it goes on to the viewport
    // widget.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Paint:
    case QEvent::Resize:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return false;
    default:
        return result;
    }
}

void GridBase::scrollContentsBy(int dx, int dy)
{
    GridViewBase *view = rootView();
    if (!view || !view->layout()) {
        AbstractScrollArea::scrollContentsBy(dx, dy);
        return;
    }
    // The deltas only tell which axis moved. The layout gets the absolute offset, cut to a whole
    // number: 120.7 is passed as 120.
    if (dx != 0)
        view->layout()->scrollHorChanged(int(horizontalOffset()));
    if (dy != 0)
        view->layout()->scrollVerChanged(int(verticalOffset()));
}

const char *getGridVersion()
{
    return "9.2.0";
}

} // namespace Kavrin
