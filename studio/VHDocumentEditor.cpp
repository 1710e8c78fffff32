#include "studio/VHDocumentEditor.h"

#include "studio/SDApplicationSettings.h"
#include "studio/SDDocumentEditorContainer.h"
#include "studio/SDDocumentStatusBarPanel.h"
#include "studio/VHDocumentInplaceEdit.h"
#include "studio/VHDocumentPanel.h"

#include "design/document/IStyleChangeWatch.h"
#include "design/document/IStyleComponentRepository.h"
#include "design/document/IStyleDocument.h"
#include "design/document/IStyleDocumentListener.h"
#include "design/document/StyleDocument.h"
#include "design/model/IStyleObjectTree.h"
#include "design/model/StyleArtboard.h"
#include "design/model/StyleObject.h"
#include "design/model/StyleObjectPaintInfo.h"
#include "design/model/StyleObjectTree.h"
#include "kavrin/styles/StyleDrawHelpers.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

int roundToInt(double value)
{
    if (!(value == value))
        return 0;
    const double rounded = value < 0 ? -std::floor(-value + 0.5) : std::floor(value + 0.5);
    return int(qBound(double(std::numeric_limits<int>::min()), rounded, double(std::numeric_limits<int>::max())));
}

bool isInside(const StyleObject *object, const StyleObject *ancestor)
{
    for (const StyleObject *o = object; o; o = o->parent()) {
        if (o == ancestor)
            return true;
    }
    return false;
}

} // namespace

// Keeps the canvas's own handles from outliving their objects: undo and redo
// free objects the canvas may still name.
// It also hears of every property change, which tells a step of the
// in-place editor which components the step changed.
class VHDocumentEditor::DocumentWatch : public IStyleDocumentListener, public IStyleChangeWatch
{
public:
    explicit DocumentWatch(VHDocumentEditor *editor) : m_editor(editor) {}

    // A walk cut short goes on by the places of objects in the tree, over
    // what it drew of them: any change starts its part anew.
    void objectsInserted(StyleObject *, int, int) override {}
    void objectsAboutToBeInserted(StyleObject *, int, int) override { m_editor->dropWalk(); }
    void objectsInsertFinished(StyleObject *, int, int) override {}
    void objectsAboutToBeRemoved(StyleObject *parent, int first, int count) override
    {
        m_editor->dropWalk();
        if (!parent)
            return;
        for (int i = first; i < first + count; ++i) {
            if (StyleObject *child = StyleObject::childAt(parent, i).data())
                m_editor->forgetObject(child);
        }
    }
    void objectsRemoved(StyleObject *, int, int) override {}
    void objectsAboutToBeMoved(StyleObject *, int, int, StyleObject *, int) override { m_editor->dropWalk(); }
    void objectsMoved(StyleObject *, int, int, StyleObject *, int) override {}
    void objectsAboutToChange(StyleObject *, int, int) override { m_editor->dropWalk(); }
    void objectsChanged(StyleObject *, int, int) override {}
    void themeChanged(int, int, int) override { m_editor->dropWalk(); }
    void beginBatch() override {}
    void endBatch() override {}
    void selectionChanged(StyleObjectRef, StyleObjectRef) override { m_editor->dropWalk(); }
    void publishedChanged(StyleObject *, bool) override {}
    void commandStarted() override {}
    void commandFinished() override {}
    void objectAboutToChange(StyleObject *object) override
    {
        m_editor->dropWalk();
        m_editor->noteComponentChange(object);
    }
    void objectChanged(StyleObject *) override {}

private:
    VHDocumentEditor *m_editor;
};

qint64 VHDocumentEditor::s_cacheByteLimit = 0;
// Unlimited unless the program asks for slices (MainWindow::prepareProcess).
int VHDocumentEditor::s_renderBudgetMs = -1;
int VHDocumentEditor::s_renderBudgetTiles = 0;
int VHDocumentEditor::s_backgroundHolds = 0;
QList<VHDocumentEditor *> VHDocumentEditor::s_editors;

VHDocumentEditor::VHDocumentEditor(VHDocumentPanel *panel, QWidget *parent)
    : Kavrin::RibbonWorkspace(parent)
    , m_panel(panel)
{
    QPalette pal = palette();
    pal.setBrush(QPalette::All, QPalette::Base, QBrush(Qt::white));
    setPalette(pal);
    viewport()->setAutoFillBackground(false);
    // The canvas paints every pixel it is asked for, so the widgets below it
    // are never repainted with it.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
    // The viewport is the drop site; its events come to the handlers here.
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setKineticAnimationEnabled(true);
    if (IStyleDocument *doc = document()) {
        // Without a chosen artboard the canvas shows the whole tree.
        if (IStyleObjectTree *tree = doc->objectTree())
            m_contentObject = tree->root();
        m_watch = new DocumentWatch(this);
        doc->addListener(m_watch);
        if (auto *styleDocument = dynamic_cast<StyleDocument *>(doc))
            styleDocument->addChangeWatch(m_watch);
    }
    // Known to the release of a hold. The preparation walk starts once the
    // canvas has painted: the first paint makes what it shows itself.
    s_editors.append(this);
}

void VHDocumentEditor::holdBackgroundWork()
{
    ++s_backgroundHolds;
}

void VHDocumentEditor::releaseBackgroundWork()
{
    if (s_backgroundHolds == 0 || --s_backgroundHolds > 0)
        return;
    // In the order the canvases were made: the work resumes alike each run.
    for (VHDocumentEditor *editor : std::as_const(s_editors)) {
        if (editor->m_slicePending)
            editor->scheduleNextSlice();
        editor->schedulePreparing();
    }
}

bool VHDocumentEditor::isViewportExposed() const
{
    const QWidget *view = viewport();
    if (!view->isVisible() || view->window()->isMinimized())
        return false;
    QRegion left = view->visibleRegion();
    // Sub-windows paint a frame and content over all they cover, and stack
    // in the order of their parent's children.
    for (const QWidget *w = view; w && !left.isEmpty() && !w->isWindow(); w = w->parentWidget()) {
        const auto *own = qobject_cast<const QMdiSubWindow *>(w);
        const QWidget *area = own ? own->parentWidget() : nullptr;
        if (!area)
            continue;
        const QObjectList &siblings = area->children();
        for (qsizetype i = siblings.indexOf(const_cast<QMdiSubWindow *>(own)) + 1; i < siblings.size(); ++i) {
            const auto *above = qobject_cast<const QMdiSubWindow *>(siblings.at(i));
            if (above && above->isVisible())
                left -= QRect(view->mapFrom(area, above->pos()), above->size());
        }
    }
    return !left.isEmpty();
}

void VHDocumentEditor::startPreparing()
{
    m_preparingStarted = true;
    // The walk makes ahead only what the next pans and zoom steps draw: the
    // objects within a view's size around the view. It starts over, around
    // the view, once the view has moved half its size or zoomed in well past
    // the zoom it walked for.
    const QRectF shown = visibleDocumentRect();
    const double w = shown.width();
    const double h = shown.height();
    if (!m_preparedArea.adjusted(w / 2, h / 2, -w / 2, -h / 2).contains(shown) || m_scale > m_preparedScale * 1.5) {
        m_preparedArea = shown.adjusted(-w, -h, w, h);
        m_preparedScale = m_scale;
        m_unprepared.clear();
        if (StyleObject *root = m_contentObject.data())
            m_unprepared.append(root);
    }
    schedulePreparing();
}

void VHDocumentEditor::schedulePreparing()
{
    if (!m_preparingStarted || m_prepareScheduled || m_unprepared.isEmpty())
        return;
    m_prepareScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_prepareScheduled = false;
        prepareNextSlice();
    });
}

void VHDocumentEditor::prepareNextSlice()
{
    // A walk of the tree a slice at a time, with a turn of the event loop
    // between the slices. Held or unseen, it waits for the release or the
    // next paint.
    // A render still in slices goes first: it is what the user waits for,
    // and it makes what it draws itself. Its last paint resumes the walk.
    if (isBackgroundWorkHeld() || m_slicePending || !isViewportExposed())
        return;
    // Under zoom 1 the painter does not walk into what covers less than a
    // device pixel: neither does the walk.
    const double smallest =
        m_preparedScale < 1.0 ? 1.0 / (m_preparedScale * viewport()->devicePixelRatioF()) : 0.0;
    const QRect area = m_preparedArea.toAlignedRect();
    QElapsedTimer clock;
    clock.start();
    while (!m_unprepared.isEmpty() && clock.elapsed() < 8) {
        // A few at a time between looks at the clock: most take microseconds.
        for (int n = 0; n < 16 && !m_unprepared.isEmpty(); ++n) {
            StyleObject *object = m_unprepared.takeLast();
            if (object->isShape()) {
                const QRectF bounds = documentRectOf(object);
                if (!bounds.toAlignedRect().intersects(area)
                    || (bounds.width() < smallest && bounds.height() < smallest))
                    continue;
                const StyleObjectPaintInfo *info = object->existingPaintInfo();
                if (!info || (info->validParts() & StyleObject::AllParts) != StyleObject::AllParts)
                    object->paintInfo(StyleObject::AllParts);
            }
            for (int i = object->childCount() - 1; i >= 0; --i) {
                if (StyleObject *child = object->childAt(i).data())
                    m_unprepared.append(child);
            }
        }
    }
    schedulePreparing();
}

VHDocumentEditor::~VHDocumentEditor()
{
    if (VHDocumentInplaceEdit *edit = m_inplaceEdit) {
        m_inplaceEdit = nullptr;
        edit->setActive(false, false);
        delete edit;
    }
    IStyleDocument *doc = document();
    if (doc)
        doc->select(StyleObjectRef());
    m_shownArtboard = StyleObjectRef();
    s_editors.removeOne(this);
    if (doc && m_watch) {
        doc->removeListener(m_watch);
        if (auto *styleDocument = dynamic_cast<StyleDocument *>(doc))
            styleDocument->removeChangeWatch(m_watch);
    }
    delete m_watch;
}

IStyleDocument *VHDocumentEditor::document() const
{
    return m_panel ? m_panel->document() : nullptr;
}

// Coordinates ----------------------------------------------------------------------

QPointF VHDocumentEditor::scrollOrigin() const
{
    ensureCache();
    const double m = qMax(m_scale, 1.0);
    return QPointF(horizontalOffset() - m_margins.left() * m, verticalOffset() - m_margins.top() * m);
}

QPointF VHDocumentEditor::contentOrigin() const
{
    StyleObject *content = m_contentObject.data();
    if (!content)
        return QPointF();
    QRectF r = content->rect().united(content->boundingRect());
    if (const StyleArtboard *artboard = StyleArtboard::cast(content))
        r.translate(artboard->position());
    return r.topLeft();
}

QPointF VHDocumentEditor::mapToViewport(const QPointF &widgetPoint) const
{
    const QPointF v = scrollOrigin();
    return (v + widgetPoint) / m_scale + contentOrigin();
}

QPointF VHDocumentEditor::mapFromViewport(const QPointF &documentPoint) const
{
    const QPointF v = scrollOrigin();
    return (documentPoint - contentOrigin()) * m_scale - v;
}

QRectF VHDocumentEditor::visibleDocumentRect() const
{
    return QRectF(mapToViewport(QPointF(0, 0)), mapToViewport(QPointF(viewport()->width(), viewport()->height())));
}

QRect VHDocumentEditor::uncoveredRect() const
{
    const QWidget *view = viewport();
    const QRect whole = view->rect();
    if (!view->isVisible() || whole.isEmpty())
        return whole;
    // Up to the window: each ancestor clips, and what it stacks above the
    // branch that holds the canvas covers it. The canvas's own scroll bars,
    // thin and fading, are part of it.
    QRegion left(whole);
    const QWidget *branch = this;
    for (const QWidget *parent = parentWidget(); parent && !branch->isWindow() && !left.isEmpty();
         branch = parent, parent = parent->parentWidget()) {
        left &= QRect(view->mapFrom(parent, QPoint(0, 0)), parent->size());
        const QObjectList &siblings = parent->children();
        for (qsizetype i = siblings.indexOf(const_cast<QWidget *>(branch)) + 1; i < siblings.size(); ++i) {
            const auto *above = qobject_cast<const QWidget *>(siblings.at(i));
            if (above && !above->isWindow() && above->isVisible())
                left -= QRect(view->mapFrom(parent, above->pos()), above->size());
        }
    }
    if (left.isEmpty())
        return whole;
    // The largest of the bands the region is made of.
    QRect best;
    for (const QRect &part : left) {
        if (qint64(part.width()) * part.height() > qint64(best.width()) * best.height())
            best = part;
    }
    return best;
}

bool VHDocumentEditor::scrollToViewport(const QPointF &documentPoint, const QPointF &viewportPoint)
{
    const double m = qMax(m_scale, 1.0);
    const QPointF o = contentOrigin();
    const double x = m_margins.left() * m + (documentPoint.x() - o.x()) * m_scale - viewportPoint.x();
    const double y = m_margins.top() * m + (documentPoint.y() - o.y()) * m_scale - viewportPoint.y();
    const bool wasScrolling = m_scrolling;
    m_scrolling = true;
    scrollTo(x, y);
    m_scrolling = wasScrolling;
    return true;
}

QRectF VHDocumentEditor::documentRectOf(StyleObject *object) const
{
    if (!object)
        return QRectF();
    const QRectF r = object->rect().united(object->boundingRect());
    return objectTransformTo(object, nullptr).mapRect(r);
}

QSize VHDocumentEditor::viewportSizeHint() const
{
    StyleObject *content = m_contentObject.data();
    if (!content)
        return QSize();
    QSizeF size = documentRectOf(content).size();
    if (size.isEmpty())
        size = QSizeF(0, 0);
    const double m = qMax(m_scale, 1.0);
    const double w = size.width() * m_scale + (m_margins.left() + m_margins.right()) * m;
    const double h = size.height() * m_scale + (m_margins.top() + m_margins.bottom()) * m;
    const double limit = std::numeric_limits<int>::max();
    return QSize(int(qBound(0.0, w, limit)), int(qBound(0.0, h, limit)));
}

// Zoom -----------------------------------------------------------------------------

double VHDocumentEditor::scaleFactor() const
{
    return m_scale;
}

bool VHDocumentEditor::setScaleFactor(double factor)
{
    if (!std::isfinite(factor))
        return false;
    const double clamped = qBound(m_minimumScale, factor, m_maximumScale);
    if (clamped == m_scale)
        return false;
    m_scale = clamped;
    if (m_panel)
        m_panel->setZoomFactor(m_scale);
    // The last render still shows the document as it is, at another scale:
    // a running zoom shows it rescaled.
    const bool whole = m_cacheWhole;
    updateScrollBars();
    invalidateView();
    m_cacheWhole = whole;
    return true;
}

double VHDocumentEditor::fitScale(const QRectF &documentRect) const
{
    const int d = Kavrin::kvr_DPIScaled(25, this);
    const QRectF grown = documentRect.adjusted(-d, -d, d, d);
    const QSizeF s = grown.size().scaled(QSizeF(uncoveredRect().size()), Qt::KeepAspectRatio);
    return std::abs(s.width()) / std::abs(grown.width());
}

void VHDocumentEditor::zoomToObject(StyleObjectRef object, double factor)
{
    fitObject(object, factor, true);
}

void VHDocumentEditor::fitAtOnce(StyleObjectRef object, double factor)
{
    fitObject(object, factor, false);
}

void VHDocumentEditor::fitObject(StyleObjectRef object, double factor, bool animated)
{
    const QRectF r = documentRectOf(object ? object.data() : m_contentObject.data());
    const QPointF viewCenter = QRectF(uncoveredRect()).center();
    if (r.size().isEmpty() || !animated) {
        // Scale first so that the point really ends in the middle.
        setScaleFactor(r.size().isEmpty() ? 1.0 : fitScale(r) * factor);
        scrollToViewport(r.center(), viewCenter);
        return;
    }
    scrollAndScale(r.center(), viewCenter, fitScale(r) * factor);
}

bool VHDocumentEditor::showsFitted(StyleObjectRef object, double factor) const
{
    const QRectF r = documentRectOf(object ? object.data() : m_contentObject.data());
    if (r.size().isEmpty())
        return false;
    const double scale = qBound(m_minimumScale, fitScale(r) * factor, m_maximumScale);
    const QPointF shown = mapFromViewport(r.center());
    const QPointF centre = QRectF(uncoveredRect()).center();
    return std::abs(scale - m_scale) <= 1e-6 * scale && std::abs(shown.x() - centre.x()) <= 1.0
        && std::abs(shown.y() - centre.y()) <= 1.0;
}

void VHDocumentEditor::centreObject(StyleObjectRef object, double scale)
{
    const QRectF r = documentRectOf(object ? object.data() : m_contentObject.data());
    scrollAndScale(r.center(), QRectF(uncoveredRect()).center(), scale);
}

void VHDocumentEditor::bringIntoView(StyleObjectRef object)
{
    if (!object)
        return;
    const QRectF r = documentRectOf(object.data());
    const QRectF view(uncoveredRect());
    const QRectF shown = QRectF(mapFromViewport(r.topLeft()), mapFromViewport(r.bottomRight())).normalized();
    if (view.isEmpty() || view.contains(shown))
        return;
    const double m = std::min({double(Kavrin::kvr_DPIScaled(25, this)), view.width() / 4, view.height() / 4});
    const QRectF room = view.adjusted(m, m, -m, -m);
    const auto along = [](double low, double high, double roomLow, double roomHigh) {
        if (high - low > roomHigh - roomLow || low < roomLow)
            return roomLow - low;
        return high > roomHigh ? roomHigh - high : 0.0;
    };
    const QPointF shift(along(shown.left(), shown.right(), room.left(), room.right()),
                        along(shown.top(), shown.bottom(), room.top(), room.bottom()));
    scrollToViewport(r.topLeft(), shown.topLeft() + shift);
    // The pointer and command handlers put the view back where they found
    // it when they end: from here on, that is here.
    saveScrollAnchor();
    invalidateView();
}

void VHDocumentEditor::zoomAtCenter(double factor)
{
    const QPointF w = QRectF(uncoveredRect()).center();
    const QPointF d = mapToViewport(w);
    setScaleFactor(factor);
    scrollToViewport(d, w);
    invalidateView();
}

void VHDocumentEditor::invalidateView()
{
    // Only the view moved: the areas an edit repaints are the document's,
    // and taking them again walks every instance of an edited component.
    const bool shown = m_shownCurrent;
    invalidate(QRect());
    m_shownCurrent = shown;
}

// Content, tool and state ---------------------------------------------------------

void VHDocumentEditor::setContentObject(StyleObjectRef artboard)
{
    StyleObjectRef target = artboard;
    if (!target) {
        IStyleDocument *doc = document();
        IStyleObjectTree *tree = doc ? doc->objectTree() : nullptr;
        target = tree ? tree->root() : StyleObjectRef();
    }
    if (target == m_contentObject)
        return;
    m_contentObject = target;
    m_shownArtboard = artboard;
    // What showed before is other content: never shown under a new render.
    m_previewActive = false;
    m_shownRendered = QRegion();
    updateScrollBars();
    invalidate(QRect());
}

void VHDocumentEditor::setToolMode(int mode, int componentIndex)
{
    m_toolMode = mode;
    m_componentIndex = componentIndex;
}

void VHDocumentEditor::setHoverObject(StyleObjectRef object)
{
    if (object == m_hoverObject)
        return;
    // An empty handle would repaint everything; only real objects are outlined.
    if (m_hoverObject)
        invalidateObject(m_hoverObject);
    m_hoverObject = object;
    if (m_hoverObject)
        invalidateObject(m_hoverObject);
}

void VHDocumentEditor::saveScrollAnchor()
{
    m_scrollAnchor = mapToViewport(QPointF(0, 0));
}

void VHDocumentEditor::restoreScrollAnchor()
{
    updateScrollBars();
    scrollToViewport(m_scrollAnchor, QPointF(0, 0));
}

void VHDocumentEditor::selectionChanged(StyleObjectRef oldObject, StyleObjectRef newObject)
{
    if (oldObject)
        invalidateObject(oldObject);
    if (newObject)
        invalidateObject(newObject);
    if (m_inplaceEdit && m_inplaceEdit->object() == newObject.data())
        return;
    // The document paints every object the same whatever is selected, so
    // the cache stays: only the two objects' places and the editors' frames,
    // drawn over it, change. An editor in edit mode may hide its object from
    // the document painter, and leaving it gives the object back.
    if (m_inplaceEdit && m_inplaceEdit->isActive()) {
        replaceInplaceEdit(nullptr);
        replaceInplaceEdit(createInplaceEdit(m_toolMode, newObject.data()));
        return;
    }
    swapInplaceEdit(nullptr);
    swapInplaceEdit(createInplaceEdit(m_toolMode, newObject.data()));
    viewport()->update();
}

void VHDocumentEditor::replaceInplaceEdit(VHDocumentInplaceEdit *edit)
{
    swapInplaceEdit(edit);
    invalidate(QRect());
}

void VHDocumentEditor::swapInplaceEdit(VHDocumentInplaceEdit *edit)
{
    // Detached first: ending the old editor's edit mode ends a command, whose
    // notifications may come back here.
    if (VHDocumentInplaceEdit *old = m_inplaceEdit) {
        m_inplaceEdit = nullptr;
        old->setActive(false, false);
        delete old;
    }
    m_flags &= quint8(~1u);
    m_inplaceEdit = edit;
    m_shownCurrent = false;
}

void VHDocumentEditor::startEditComponent(StyleObjectRef object)
{
    IStyleDocument *doc = document();
    IStyleComponentRepository *repository = doc ? doc->componentRepository() : nullptr;
    if (!repository)
        return;
    const int index = repository->componentIndexOf(object);
    if (index == -1)
        return;
    doc->beginCommand(35, repository->componentName(index));
    const StyleObjectRef target = repository->editComponent(index);
    doc->endCommand(false);
    zoomToObject(target, 0.5);
}

void VHDocumentEditor::insertObjectAt(int mode, const QPointF &viewportPoint, StyleObject *parent, int componentIndex)
{
    if (mode < 1 || mode > 8 || mode == 7)
        return;
    const QPointF d = mapToViewport(viewportPoint);
    const int savedIndex = m_componentIndex;
    m_componentIndex = componentIndex;
    // An editor left over from a click on empty canvas must not block the
    // insertion, so any current editor gives way.
    replaceInplaceEdit(nullptr);
    VHDocumentInplaceEdit *edit = createInplaceEdit(mode, nullptr);
    replaceInplaceEdit(edit);
    if (edit) {
        edit->beginEdit(parent, d);
        if (m_inplaceEdit == edit)
            edit->endEdit(false);
    }
    m_componentIndex = savedIndex;
}

void VHDocumentEditor::applySettings(SDApplicationSettings *settings)
{
    if (!settings)
        return;
    m_minimumScale = settings->minimumZoom();
    m_maximumScale = settings->maximumZoom();
    m_gridVisible = settings->isGridVisible();
    m_gridSize = settings->gridSize();
    m_gridColor = settings->gridColor();
    viewport()->update();
    update();

    // The status strip sits in the main window's status bar, or above the
    // canvas when the status bar is off.
    SDDocumentStatusBarPanel *status = m_panel ? m_panel->statusPanel() : nullptr;
    auto *container = qobject_cast<SDDocumentEditorContainer *>(parentWidget());
    if (!status || !container)
        return;
    if (settings->isStatusBarVisible()) {
        if (status->parentWidget() == container) {
            status->setParent(nullptr);
            container->layoutChildren();
        }
    } else if (status->parentWidget() != container) {
        status->rebuild();
        status->setParent(container);
        if (QLayout *layout = status->layout())
            layout->activate();
        status->show();
        container->layoutChildren();
    }
}

// Editing --------------------------------------------------------------------------

bool VHDocumentEditor::ensureInplaceEdit(int mode, const QPointF &documentPoint, StyleObject *picked, bool finish)
{
    StyleObject *wanted = mode == 0 ? picked : nullptr;
    bool changed = false;
    // In creation modes every press makes a new object, so an editor without
    // object gives way too: a click on empty canvas must not stop the tools.
    if (m_inplaceEdit && (m_inplaceEdit->object() != wanted || mode != 0)) {
        replaceInplaceEdit(nullptr);
        changed = true;
    }
    if (!m_inplaceEdit) {
        VHDocumentInplaceEdit *edit = createInplaceEdit(mode, wanted);
        replaceInplaceEdit(edit);
        if (edit) {
            // A fresh editor takes the same press, so a creation drag starts
            // and a picked object can be moved at once.
            changed = true;
            edit->beginEdit(picked, documentPoint);
            if (finish && m_inplaceEdit == edit)
                edit->endEdit(false);
        }
    }
    return changed;
}

StyleObject *VHDocumentEditor::hitObject(const QPointF &documentPoint, QPointF *local) const
{
    IStyleDocument *doc = document();
    StyleObject *content = m_contentObject.data();
    if (!doc || !content)
        return nullptr;
    const QPointF point = doc->mapToLocal(documentPoint, m_contentObject, nullptr);
    QPointF found = point;
    StyleObject *hit = doc->objectAt(point, &found, m_contentObject, false);
    if (!hit)
        hit = doc->objectAt(point, &found, m_contentObject, true);
    // The fixed containers are no objects the user can pick.
    if (hit && hit->kind() >= StyleObjectKind::Root && hit->kind() <= StyleObjectKind::Artboards)
        hit = nullptr;
    if (!hit && content->kind() == StyleObjectKind::Artboard) {
        hit = content;
        found = point;
    }
    if (local)
        *local = hit ? found : QPointF();
    return hit;
}

StyleObject *VHDocumentEditor::pickObject(const QPointF &viewportPoint, int pickMode)
{
    StyleObject *hit = hitObject(mapToViewport(viewportPoint), nullptr);
    if (pickMode == 4) {
        IStyleDocument *doc = document();
        StyleObject *selected = doc ? doc->object(doc->selectedObject()) : nullptr;
        return pickFromMenu(hit, viewportPoint, selected);
    }
    return resolvePick(hit, pickMode);
}

StyleObject *VHDocumentEditor::resolvePick(StyleObject *hit, int pickMode)
{
    if (pickMode == 1)
        return hit;
    IStyleDocument *doc = document();
    StyleObject *selected = doc ? doc->object(doc->selectedObject()) : nullptr;
    if (pickMode == 2 && selected && selected->kind() == StyleObjectKind::Artboard)
        pickMode = 3;
    if (pickMode != 2 && pickMode != 3)
        return hit;
    if (!hit)
        return nullptr;
    QList<StyleObject *> chain;
    for (StyleObject *o = selected; o; o = o->frameParent())
        chain.append(o);
    if (chain.contains(hit))
        return hit;
    StyleObject *current = hit;
    StyleObject *up = nullptr;
    for (;;) {
        up = current->frameParent();
        if (!up || chain.contains(up))
            break;
        current = up;
    }
    if (up && up == selected && pickMode == 2)
        return selected;
    return current;
}

StyleObject *VHDocumentEditor::pickFromMenu(StyleObject *hit, const QPointF &viewportPoint, StyleObject *selected)
{
    if (!hit)
        return selected;
    QList<StyleObject *> chain;
    for (StyleObject *o = hit; o; o = o->frameParent())
        chain.append(o);
    QMenu menu(this);
    for (int i = 0; i < chain.size(); ++i) {
        QAction *action = menu.addAction(chain.at(i)->name());
        action->setData(i);
    }
    const QPointF global = viewport()->mapToGlobal(viewportPoint);
    // A grab held across the menu's own loop would survive it.
    releaseGrabs();
    const QAction *chosen = menu.exec(QPoint(roundToInt(global.x()), roundToInt(global.y())));
    if (!chosen)
        return selected;
    const int index = chosen->data().toInt();
    return index >= 0 && index < chain.size() ? chain.at(index) : selected;
}

bool VHDocumentEditor::canEditObject(StyleObject *object) const
{
    return object && object != m_contentObject.data() && !isWorkspaceArtboard(object);
}

void VHDocumentEditor::forgetObject(StyleObject *object)
{
    // The walk that prepares paint info ahead holds objects, not ids: it
    // gives way to any removal, and starts over with the next paint.
    m_unprepared.clear();
    m_preparedArea = QRectF();
    if (isInside(m_hoverObject.data(), object))
        m_hoverObject = StyleObjectRef();
    if (isInside(m_shownArtboard.data(), object) || isInside(m_contentObject.data(), object)) {
        IStyleDocument *doc = document();
        IStyleObjectTree *tree = doc ? doc->objectTree() : nullptr;
        const StyleObjectRef root = tree ? tree->root() : StyleObjectRef();
        m_contentObject = root.data() == object ? StyleObjectRef() : root;
        m_shownArtboard = StyleObjectRef();
        m_validRegion = QRegion();
        m_shownCurrent = false;
        viewport()->update();
        // The tree is mid-change now; the extent is measured once it settled.
        QMetaObject::invokeMethod(
            this, [this] { updateScrollBars(); }, Qt::QueuedConnection);
    }
}

void VHDocumentEditor::releaseGrabs()
{
    if (QWidget::mouseGrabber() == viewport() || QWidget::mouseGrabber() == this)
        QWidget::mouseGrabber()->releaseMouse();
    if (QWidget::keyboardGrabber() == viewport() || QWidget::keyboardGrabber() == this)
        QWidget::keyboardGrabber()->releaseKeyboard();
}

// Events ---------------------------------------------------------------------------

void VHDocumentEditor::trackInside(const QPointF &documentPoint)
{
    if (!m_inplaceEdit)
        return;
    const bool inside = m_inplaceEdit->containsPoint(documentPoint) || m_inplaceEdit->isDragging();
    if (inside == bool(m_flags & 1u))
        return;
    if (inside) {
        m_flags |= 1u;
        m_inplaceEdit->enterEvent(m_inplaceEdit->mapToObject(documentPoint));
    } else {
        m_flags &= quint8(~1u);
        m_inplaceEdit->leaveEvent();
    }
}

bool VHDocumentEditor::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
        if (m_inplaceEdit)
            m_inplaceEdit->shortcutEvent(event);
        break;
    case QEvent::HoverLeave:
        setHoverObject(StyleObjectRef());
        break;
    default:
        break;
    }
    return Kavrin::RibbonWorkspace::event(event);
}

void VHDocumentEditor::mousePressEvent(QMouseEvent *event)
{
    QAbstractScrollArea::mousePressEvent(event);
    // Qt's implicit grab holds the pointer until the release; an explicit one
    // would outlive a lost release or a menu's loop.
    const QPointF d = mapToViewport(event->position());
    saveScrollAnchor();
    event->setAccepted(false);
    if (m_inplaceEdit)
        m_inplaceEdit->mousePressEvent(d, event);
    if (!event->isAccepted()) {
        int pickMode = 0;
        const bool ctrl = event->modifiers() & Qt::ControlModifier;
        if (event->button() == Qt::LeftButton)
            pickMode = ctrl ? 1 : 2;
        else if (event->button() == Qt::RightButton && ctrl)
            pickMode = 4;
        // Other buttons pick nothing.
        if (pickMode != 0) {
            const QPointF anchor = m_scrollAnchor;
            StyleObject *picked = pickObject(event->position(), pickMode);
            const bool changed = ensureInplaceEdit(m_toolMode, d, picked, false);
            m_scrollAnchor = anchor;
            restoreScrollAnchor();
            if (changed && m_inplaceEdit)
                m_inplaceEdit->mousePressEvent(mapToViewport(event->position()), event);
        }
    }
    updateHover(event->isAccepted(), d);
    restoreScrollAnchor();
}

// The editor's object while it took the event, else the object under the pointer.
void VHDocumentEditor::updateHover(bool accepted, const QPointF &documentPoint)
{
    StyleObject *hover = nullptr;
    if (accepted)
        hover = m_inplaceEdit ? m_inplaceEdit->object() : nullptr;
    else
        hover = hitObject(documentPoint, nullptr);
    setHoverObject(StyleObjectRef(hover));
}

void VHDocumentEditor::mouseMoveEvent(QMouseEvent *event)
{
    Kavrin::AbstractScrollArea::mouseMoveEvent(event);
    const QPointF d = mapToViewport(event->position());
    saveScrollAnchor();
    event->setAccepted(false);
    if (m_inplaceEdit) {
        trackInside(d);
        if (m_inplaceEdit)
            m_inplaceEdit->mouseMoveEvent(d, event);
    }
    updateHover(event->isAccepted(), d);
    restoreScrollAnchor();
}

void VHDocumentEditor::mouseReleaseEvent(QMouseEvent *event)
{
    QAbstractScrollArea::mouseReleaseEvent(event);
    releaseGrabs();
    const QPointF d = mapToViewport(event->position());
    saveScrollAnchor();
    event->setAccepted(false);
    if (m_inplaceEdit)
        m_inplaceEdit->mouseReleaseEvent(d, event);
    trackInside(mapToViewport(event->position()));
    restoreScrollAnchor();
}

void VHDocumentEditor::mouseDoubleClickEvent(QMouseEvent *event)
{
    QAbstractScrollArea::mouseDoubleClickEvent(event);
    const QPointF d = mapToViewport(event->position());
    saveScrollAnchor();
    event->setAccepted(false);
    if (m_inplaceEdit)
        m_inplaceEdit->mouseDoubleClickEvent(d, event);
    if (!event->isAccepted() && m_toolMode == 0 && event->button() == Qt::LeftButton) {
        const QPointF anchor = m_scrollAnchor;
        StyleObject *picked = pickObject(event->position(), 3);
        const bool changed = ensureInplaceEdit(0, d, picked, false);
        m_scrollAnchor = anchor;
        if (changed && m_inplaceEdit)
            m_inplaceEdit->mouseDoubleClickEvent(mapToViewport(event->position()), event);
    }
    updateHover(event->isAccepted(), d);
    restoreScrollAnchor();
}

void VHDocumentEditor::wheelEvent(QWheelEvent *event)
{
    if (m_inplaceEdit)
        m_inplaceEdit->wheelEvent(QPointF(0, 0), event);
    Kavrin::AbstractScrollArea::wheelEvent(event);
}

void VHDocumentEditor::keyPressEvent(QKeyEvent *event)
{
    event->setAccepted(false);
    if (m_inplaceEdit)
        m_inplaceEdit->keyPressEvent(event);
    if (event->key() == Qt::Key_F5) {
        if (m_panel)
            m_panel->bestSizeObject();
        event->accept();
    }
    if (event->isAccepted())
        invalidate(QRect());
    else
        QAbstractScrollArea::keyPressEvent(event);
}

void VHDocumentEditor::keyReleaseEvent(QKeyEvent *event)
{
    if (m_inplaceEdit)
        m_inplaceEdit->keyReleaseEvent(event);
    QWidget::keyReleaseEvent(event);
}

void VHDocumentEditor::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    if (m_inplaceEdit)
        m_inplaceEdit->focusInEvent(event);
}

void VHDocumentEditor::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    releaseGrabs();
    if (m_inplaceEdit)
        m_inplaceEdit->focusOutEvent(event);
}

void VHDocumentEditor::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
}
