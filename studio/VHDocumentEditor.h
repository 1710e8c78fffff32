#pragma once

#include "design/model/StyleObjectRef.h"
#include "design/model/StylePaintWalk.h"
#include "kavrin/ribbon/RibbonWorkspace.h"

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QRegion>
#include <QSet>
#include <QUuid>

class IStyleDocument;
class QMimeData;
class QPainter;
class QStyle;
class SDApplicationSettings;
class StyleObject;
class VHDocumentInplaceEdit;
class VHDocumentPanel;

// The canvas of a document window: a zoomable, scrollable view of the
// document's content. Every pointer, key, wheel and focus event goes to the one
// in-place editor first. A document point d shows at viewport point
// p = (d - O) * z - V, O the content origin and V the scroll origin.
class VHDocumentEditor : public Kavrin::RibbonWorkspace
{
public:
    VHDocumentEditor(VHDocumentPanel *panel, QWidget *parent = nullptr);
    ~VHDocumentEditor() override;

    VHDocumentPanel *panel() const { return m_panel; }

    // Coordinates
    QPointF scrollOrigin() const;
    QPointF contentOrigin() const;
    QPointF mapToViewport(const QPointF &widgetPoint) const override;
    QPointF mapFromViewport(const QPointF &documentPoint) const override;
    // The document area the viewport shows.
    QRectF visibleDocumentRect() const;
    // The part of the viewport a person sees: widgets stacked over the canvas
    // (a pane pushed over its edge, a sub-window above it) and the edges of
    // the panes around it cover the rest. The whole viewport while nothing
    // is shown. Fitting, centring and bringing into view aim at this part.
    QRect uncoveredRect() const;
    bool scrollToViewport(const QPointF &documentPoint, const QPointF &viewportPoint) override;
    QRectF documentRectOf(StyleObject *object) const;

    // Zoom
    double scaleFactor() const override;
    bool setScaleFactor(double factor) override;
    double minimumScale() const { return m_minimumScale; }
    double maximumScale() const { return m_maximumScale; }
    // Fits the object (the content when null), times factor, into the view.
    void zoomToObject(StyleObjectRef object, double factor);
    // The same at once, with no zoom animation: for a view that has shown
    // nothing yet, whose frames would each lay out and paint for nothing.
    void fitAtOnce(StyleObjectRef object, double factor);
    // Whether the view shows what zoomToObject(object, factor) would.
    bool showsFitted(StyleObjectRef object, double factor) const;
    // The object (the content when null) in the middle of the view at scale.
    void centreObject(StyleObjectRef object, double scale);
    // Scrolls, at the same scale, just far enough that the object shows whole
    // in the uncovered part (its top left when it is larger); nothing when it
    // does.
    void bringIntoView(StyleObjectRef object);
    void zoomAtCenter(double factor);

    // Content, tool and state
    void setContentObject(StyleObjectRef artboard);
    StyleObjectRef contentObject() const { return m_contentObject; }
    StyleObjectRef shownArtboard() const { return m_shownArtboard; }
    void setToolMode(int mode, int componentIndex);
    int toolMode() const { return m_toolMode; }
    int componentIndex() const { return m_componentIndex; }
    StyleObjectRef hoverObject() const { return m_hoverObject; }
    void setHoverObject(StyleObjectRef object);
    void assignHoverObject(StyleObjectRef object) { m_hoverObject = object; }
    void saveScrollAnchor();
    void restoreScrollAnchor();
    void selectionChanged(StyleObjectRef oldObject, StyleObjectRef newObject);
    void startEditComponent(StyleObjectRef object);
    void insertObjectAt(int mode, const QPointF &viewportPoint, StyleObject *parent, int componentIndex);
    void applySettings(SDApplicationSettings *settings);
    VHDocumentInplaceEdit *inplaceEdit() const { return m_inplaceEdit; }

    bool isGridVisible() const { return m_gridVisible; }
    double gridSize() const { return m_gridSize; }
    QColor gridColor() const { return m_gridColor; }

    // Painting and invalidation
    void invalidate(const QRect &rect = QRect()) override;
    void invalidateView() override;
    void invalidateObject(StyleObjectRef object, const QRectF &rect = QRectF());
    // Repaints what a step of the in-place editor changed: where its object,
    // its handles and the objects that follow it (instances, siblings an auto
    // layout moved, containers that resized) were at the last paint, and where
    // they are now. Without a record of the last paint, the whole viewport.
    void invalidateEditChange(VHDocumentInplaceEdit *edit);
    void ensureCache() const;
    // The scale at which the document rectangle, with a margin, fills the view.
    double fitScale(const QRectF &documentRect) const;
    QRegion validRegion() const { return m_validRegion; }
    bool hasCache() const { return !m_cacheImage.isNull(); }
    // What the last paint rendered into the cache, and how many paints
    // rendered at all: a scroll should render only the uncovered strip.
    QRegion lastRenderedRegion() const { return m_lastRendered; }
    int renderCount() const { return m_renderCount; }
    // How many walks of the document the last render took: one when all it
    // was asked for fits the budget.
    int lastRenderWalks() const { return m_lastRenderWalks; }
    // How many objects the last render drew: a walk the budget cut short
    // stops between two objects, and the next slice goes on from there.
    int lastRenderObjects() const { return m_lastRenderObjects; }
    // How many object areas the last step of the in-place editor took: its
    // object's, those of the containers and siblings that follow it, and
    // those of the components the step changed, before and after.
    int editStepAreaCount() const { return m_editStepAreaCount; }
    // Caches above this many bytes are not allocated (0: no limit); the canvas
    // then paints straight to the screen.
    static void setCacheByteLimit(qint64 bytes) { s_cacheByteLimit = bytes; }
    // A paint renders tiles of the cache until it has spent this many
    // milliseconds (negative: no limit) or rendered this many tiles (0: no
    // limit); the rest follows in slices, each at the next turn of the event
    // loop (input that came meanwhile goes first, and whatever changes the
    // view decides what is left to render), without waiting for a frame.
    static void setRenderBudget(int milliseconds, int tiles = 0)
    {
        s_renderBudgetMs = milliseconds;
        s_renderBudgetTiles = tiles;
    }
    static int renderBudgetMs() { return s_renderBudgetMs; }
    static int renderBudgetTiles() { return s_renderBudgetTiles; }
    static constexpr int RenderTileSize = 64;
    // The smallest square a tile is split into to keep within the budget.
    static constexpr int MinimumRenderPiece = 16;
    // How far an artboard's edge stands out from the canvas around it: a
    // meaningful mark's least contrast.
    static constexpr double ArtboardEdgeContrast = 3.0;
    // Whether part of the viewport still waits for its render.
    bool isRenderPending() const { return m_slicePending; }
    // While held, canvases render only what a paint asks for: the rest of a
    // sliced render and the preparation walk wait for the release, leaving
    // the GUI thread and the allocator to a document job's worker. Holds nest.
    static void holdBackgroundWork();
    static void releaseBackgroundWork();
    static bool isBackgroundWorkHeld() { return s_backgroundHolds > 0; }
    // Whether the preparation walk has objects left to visit.
    bool isPreparing() const { return !m_unprepared.isEmpty(); }

    // Editing
    VHDocumentInplaceEdit *createInplaceEdit(int mode, StyleObject *object);
    bool ensureInplaceEdit(int mode, const QPointF &documentPoint, StyleObject *picked, bool finish);
    StyleObject *hitObject(const QPointF &documentPoint, QPointF *local) const;
    StyleObject *pickObject(const QPointF &viewportPoint, int pickMode);
    bool canEditObject(StyleObject *object) const;

    // Drops: a component from this studio or an image. The drag events hand
    // their data and source here; source is null for drags from elsewhere.
    bool canDropData(const QMimeData *data, const QObject *source) const;
    bool dropData(const QMimeData *data, const QObject *source, const QPointF &viewportPoint);

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    QSize viewportSizeHint() const override;

private:
    Q_DISABLE_COPY_MOVE(VHDocumentEditor)
    class DocumentWatch;
    friend class DocumentWatch;

    IStyleDocument *document() const;
    StyleObject *resolvePick(StyleObject *hit, int pickMode);
    StyleObject *pickFromMenu(StyleObject *hit, const QPointF &viewportPoint, StyleObject *selected);
    int droppedComponentIndex(const QMimeData *data, const QObject *source) const;
    bool dropImage(const QImage &image, const QString &name, const QPointF &viewportPoint);
    void replaceInplaceEdit(VHDocumentInplaceEdit *edit);
    // The same, keeping the cache: for callers that invalidated what changes.
    void swapInplaceEdit(VHDocumentInplaceEdit *edit);
    void updateHover(bool accepted, const QPointF &documentPoint);
    void trackInside(const QPointF &documentPoint);
    void releaseGrabs();
    void forgetObject(StyleObject *object);
    // grow: viewport pixels around region within which objects are drawn
    // (clipped to region), for what they paint beyond their bounds. Under a
    // deadline the walk may stop between two objects: false then, and with
    // goOn the walk goes on from where it stopped.
    bool renderContent(QPainter *painter, const QRegion &region, int grow = 1, bool goOn = false);
    // Returns what it rendered whole; a part whose walk stopped is left in
    // m_walkRegion.
    QRegion renderPieces(QPainter *painter, const QRegion &region, int grow = 1);
    // Renders tiles of region within the budget, first going on with the
    // walk of goOn (a part of region) where it stopped; returns what it
    // rendered.
    QRegion renderSlice(QPainter *painter, const QRegion &region, const QRegion &goOn = QRegion());
    // Forgets a walk cut short: its part renders anew.
    void dropWalk() const;
    // What of rest the next slice takes, by the cost known: all of it when
    // it fits the budget, else whole tiles in the order a render takes them.
    QRegion nextSlice(const QRegion &rest) const;
    void scheduleNextSlice();
    void renderNextSlice();
    void fitObject(StyleObjectRef object, double factor, bool animated);
    bool isScaleAnimating() const;
    // Paints image, rendered at scale z0 with origins v0 and o0, where the
    // current view shows the same document points.
    void paintRescaled(QPainter *painter, const QImage &image, double z0, const QPointF &v0, const QPointF &o0,
                       const QRegion &region);
    // Keeps what the screen showed at the last paint (the render where it
    // was drawn, the older picture under the rest) to show under the tiles a
    // render at a new zoom has not drawn yet.
    void keepPreview(const QRegion &rendered);
    // Brings the screen to the current scroll origin: moves the pixels it
    // shows when the view moved by whole device pixels at an unchanged zoom,
    // so that only the uncovered strips paint; else repaints the viewport.
    void scrollShown();
    void recordShownAreas();
    // Lays the ring of the cache out flat again: viewport pixel p at cache
    // pixel p.
    void unwrapCache();
    // Makes, a slice at a time between turns of the event loop, the paint
    // info that objects near the view lack, so that the first pans and zoom
    // steps that show them need not (a text's layout is the costly part).
    void prepareNextSlice();
    void startPreparing();
    void schedulePreparing();
    // Whether any of the viewport can be seen: shown, in a window that is
    // not minimised, and not covered by the sub-windows stacked above.
    bool isViewportExposed() const;
    void paintOverlay(QPainter *painter, const QRegion &region);
    void paintBackground(QPainter *painter);
    // The workspace behind the content: the style's, then the workspace
    // artboard's fill.
    void paintBackdrop(QPainter *painter, const QRegion &region);
    // The backdrop's colour when it is one opaque colour; else invalid.
    QColor uniformBackdrop();
    // Outlines the artboards shown, against a backdrop of one colour.
    void paintArtboardEdges(QPainter *painter, const QRegion &region);

    VHDocumentPanel *m_panel;
    StyleObjectRef m_contentObject;
    double m_scale = 1.0;
    StyleObjectRef m_shownArtboard;
    int m_toolMode = 0;
    VHDocumentInplaceEdit *m_inplaceEdit = nullptr;
    quint8 m_flags = 0;
    QMargins m_margins{2100, 2100, 2100, 2100};
    mutable QRegion m_validRegion;
    mutable QImage m_cacheImage;
    mutable QImage m_scratchImage;
    // The cache is a ring: a viewport device pixel p lives at cache pixel
    // p + m_cacheShift, wrapped around the cache's size.
    mutable QPoint m_cacheShift;
    mutable double m_cacheDevicePixelRatio = 1.0;
    double m_lastPaintScale = 0.0;
    QPointF m_lastViewportOrigin;
    QPointF m_lastContentOrigin;
    // Whether the cache held the whole viewport after the last render.
    bool m_cacheWhole = false;
    // While a zoom animates, frames show the last render rescaled: a large
    // document renders once, where the zoom settles.
    bool m_previewShown = false;
    // The backdrop the cache holds under the content; 0: none, transparent.
    QRgb m_cacheBackdrop = 0;
    // What the last backdrop probe was drawn from, and what it gave: a probe
    // drawn from the same draws alike, and paints come every frame.
    struct BackdropProbe
    {
        QPointer<QStyle> style;
        qint64 palette = 0;
        int state = 0;
        int direction = 0;
        // The workspace's own fill; no brush when it has none.
        QBrush fill;
        QColor colour;
        // A probe never drawn has no style, and matches nothing.
        bool drawnFrom(const BackdropProbe &other) const;
    };
    BackdropProbe m_backdropProbe;
    QList<StyleObject *> m_unprepared;
    bool m_preparingStarted = false;
    bool m_prepareScheduled = false;
    // The document area and the zoom the walk prepares for.
    QRectF m_preparedArea;
    double m_preparedScale = 0.0;
    double m_minimumScale = 0.03;
    double m_maximumScale = 15.0;
    bool m_gridVisible = true;
    double m_gridSize = 1.0;
    QColor m_gridColor = Qt::gray;
    StyleObjectRef m_hoverObject;
    int m_componentIndex = -1;
    QPointF m_scrollAnchor;
    DocumentWatch *m_watch = nullptr;
    // Set while the base scrolls for us: moving the view keeps the cache.
    bool m_scrolling = false;
    // What the pixels on screen show: the scroll origin, zoom and content
    // origin they were painted or last moved for.
    QPointF m_screenOrigin;
    QPointF m_screenContentOrigin;
    double m_screenScale = 0.0;
    int m_renderCount = 0;
    QRegion m_lastRendered;
    // Document areas of the in-place editor's object and its followers as
    // the last paint showed them; ids only, undo may free the objects.
    struct ShownArea
    {
        QUuid id;
        QRectF frame;
        QRectF area;
        bool always = true;
    };
    static ShownArea shownAreaOf(StyleObject *object, bool always);
    void collectShownAreas(VHDocumentInplaceEdit *edit, QList<ShownArea> *areas) const;
    void invalidateDocumentRect(const QRectF &documentRect);
    // Synchronisation carries a change inside a component to its master, its
    // linked instance and instances: each component whose content changed
    // since the last paint, with its area before its first change.
    void noteComponentChange(StyleObject *object);
    QList<ShownArea> m_shownAreas;
    QList<ShownArea> m_changedComponents;
    QSet<const StyleObject *> m_changedComponentSet;
    int m_editStepAreaCount = 0;
    QUuid m_shownObject;
    QPointF m_shownContentOrigin;
    bool m_shownValid = false;
    // What m_shownAreas holds still stands: nothing changed since it was
    // taken but where the view shows it.
    bool m_shownCurrent = false;
    bool m_slicePending = false;
    bool m_sliceScheduled = false;
    // What a sliced render still owes beyond what the last paint was asked
    // for: a slice paints only its own tiles.
    QRegion m_sliceLeft;
    int m_lastRenderWalks = 0;
    int m_lastRenderObjects = 0;
    // The walk of the document the budget last cut short, and the part of
    // the viewport it renders (in the cache, what it drew so far): a later
    // slice goes on with it while the view, the cache and the document stay
    // as they are.
    mutable StylePaintWalk m_walk;
    mutable QRegion m_walkRegion;
    // Nanoseconds the last pieces of a sliced render took per pixel, at the
    // zoom they were rendered at.
    double m_renderCostPerPixel = 0.0;
    double m_renderCostScale = 0.0;
    // The same over the last render of most of the viewport, at the same
    // zoom: what a pixel costs on average, which an empty part of the view
    // says nothing about. Summed over the slices of the render under way.
    double m_renderCostAverage = 0.0;
    qint64 m_renderNs = 0;
    qint64 m_renderPixels = 0;
    // Where the cache held the render the screen showed at the last paint.
    QRegion m_shownRendered;
    // The picture shown under tiles still to render, as a view at
    // m_previewScale, m_previewOrigin and m_previewContentOrigin showed it.
    mutable QImage m_previewImage;
    double m_previewScale = 0.0;
    QPointF m_previewOrigin;
    QPointF m_previewContentOrigin;
    mutable bool m_previewActive = false;
    static qint64 s_cacheByteLimit;
    static int s_renderBudgetMs;
    static int s_renderBudgetTiles;
    static int s_backgroundHolds;
    static QList<VHDocumentEditor *> s_editors;
};

void paintGrid(QPainter *painter, const QRectF &documentRect, double step, double lineWidth, const QColor &color);
void paintHoverOutline(QPainter *painter, StyleObject *object, double scale, const QColor &color);
