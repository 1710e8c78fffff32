#pragma once

#include "design/document/IStyleDocument.h"
#include "design/model/StyleObjectTreeListener.h"
#include "design/model/StyleThemeColor.h"
#include "design/model/StyleThemeFont.h"

#include <QList>
#include <QPair>
#include <QString>

#include <functional>

class DocumentHistoryManager;
class IStyleChangeWatch;
class StyleComponentRepository;
class StyleDocumentPainter;
class StyleDocumentTheme;
class StyleObjectHistoryCommand;
class StyleObjectTreeMeta;

// An open design document: one meta object tree with its artboard list,
// component repository, theme facade, painter, observers, undo history, the
// open command and the selection. The document is its tree's listener: tree
// notifications are recorded into the open command, then passed on to the
// observers.
class StyleDocument : public IStyleDocument, public StyleObjectTreeListener
{
public:
    StyleDocument();
    ~StyleDocument() override;

    // A new document with its workspace artboard and repository.
    static StyleDocument *create();
    // The workspace artboard, created when missing.
    StyleObjectRef ensureWorkspace();
    // Drops the selection without telling anybody.
    void clearSelection() { m_selection = StyleObjectRef(); }
    // A new repository over the components container and the artboard list
    // read afresh from the artboards container.
    void rebuildComponentRepository();
    // The requested name, or the kind's default name, made unique among the
    // object's siblings by the pattern "name - n".
    QString uniqueName(StyleObject *object, const QString &requested) const;
    static QString defaultName(int kind);

    StyleObjectTreeMeta *tree() const { return m_tree; }
    DocumentHistoryManager *historyManager() const { return m_history; }
    StyleDocumentPainter *painter() const { return m_painter; }

    // Listener batch: only the outermost begin and end reach the observers.
    void beginBatch();
    void endBatch();
    void notifyCommandStarted();
    void notifyCommandFinished();
    void notifyAboutToBeRemoved(StyleObject *parent, int first, int count);
    void notifyRemoved(StyleObject *parent, int first, int count);
    void notifyAboutToChange(StyleObject *object, quint64 mask, bool childrenReset);
    void notifyChanged(StyleObject *object, quint64 mask);
    // Tells the observers that the selection old is gone and none replaces it.
    void notifySelectionCleared(StyleObjectRef old);

    // IStyleDocument
    const QString &name() const override { return m_name; }
    int addArtboard(const QString &name, const QSize &size) override;
    StyleObjectRef workspaceArtboard() const override;
    int artboardCount() const override { return int(m_artboards.size()); }
    StyleObjectRef artboardAt(int index) const override;
    bool removeArtboard(int index) override;
    void moveArtboard(int from, int to) override;
    int artboardIndexOf(StyleObjectRef object) const override;
    QString artboardName(int index) const override;
    void renameArtboard(int index, const QString &name) override;
    IStyleComponentRepository *componentRepository() const override;
    StyleObject *createObject(const QUuid &uuid, const QUuid &secondUuid, int kind, StyleObjectRef parent,
                              int index, const QString &name) override;
    StyleObject *object(StyleObjectRef ref) const override { return ref.data(); }
    StyleObject *objectAt(const QPointF &point, QPointF *localPoint, StyleObjectRef from,
                          bool containersOnly) override;
    QPointF mapToLocal(const QPointF &point, StyleObjectRef object, StyleObject *ancestor) const override;
    QRectF sceneRect(StyleObjectRef object) const override;
    void setGeometry(StyleObjectRef object, const QRectF &rect) override;
    void setName(StyleObjectRef object, const QString &name) override;
    void setVisible(StyleObjectRef object, bool visible) override;
    void copyFrom(StyleObjectRef target, StyleObjectRef source) override;
    bool canApplyBestSize(StyleObjectRef object) const override;
    void applyBestSize(StyleObjectRef object) override;
    bool canGroup(StyleObjectRef object) const override;
    void groupObject(StyleObjectRef object) override;
    bool canMakeComponent(StyleObjectRef object) const override;
    void makeComponent(StyleObjectRef object) override;
    bool canRemove(StyleObjectRef object) const override;
    bool remove(StyleObjectRef object, bool removeEmptyGroups) override;
    bool canReparent(StyleObjectRef object, StyleObjectRef parent, int index) const override;
    bool reparent(StyleObjectRef object, StyleObjectRef parent, int index, bool removeEmptyParent) override;
    StyleObjectRef parent(StyleObjectRef object) const override;
    int childCount(StyleObjectRef object) const override;
    StyleObjectRef childAt(StyleObjectRef object, int index) const override;
    int childIndex(StyleObjectRef object) const override;
    bool save(const QString &fileName, bool compressed, bool componentsOnly) override;
    // save in two halves, for a save on another thread: the file is written
    // by reading the document only, so it may run on any thread while
    // nothing edits the document; the document then takes the saved file's
    // name and state on its own thread.
    bool writeFile(const QString &fileName, bool compressed, bool componentsOnly,
                   IStyleReaderProgress *progress) const;
    void fileWritten(const QString &fileName, bool componentsOnly);
    bool open(const QString &fileName, QString &errorText, IStyleReaderProgress *progress) override;
    bool importReservedA(const QString &fileName, QString &errorText, IStyleReaderProgress *progress) override;
    bool importAdobeXD(const QString &fileName, QString &errorText, IStyleReaderProgress *progress) override;
    bool importReservedB(const QString &fileName, QString &errorText, IStyleReaderProgress *progress) override;
    bool importFigma(const QString &fileName, QString &errorText, IStyleReaderProgress *progress) override;
    IStyledObjectRender *createRender(StyleObjectRef object) override;
    void paint(QPainter *painter, StyleObjectRef object, const QRegion &region, double scale,
               StylePaintWalk *walk = nullptr) override;
    IStyleDocumentTheme *documentTheme() const override;
    IStyleObjectTree *objectTree() const override;
    int stateCount(StyleObjectRef component) const override;
    QString stateName(StyleObjectRef component, int index) const override;
    void renameState(StyleObjectRef component, int index, const QString &name) override;
    int activeStateIndex(StyleObjectRef component) const override;
    void setActiveState(StyleObjectRef component, int index) override;
    void addListener(IStyleDocumentListener *listener) override { m_listeners.append(listener); }
    void removeListener(IStyleDocumentListener *listener) override { m_listeners.removeAll(listener); }
    // Watches hear of every property change inside a command (see IStyleChangeWatch).
    void addChangeWatch(IStyleChangeWatch *watch) { m_changeWatches.append(watch); }
    void removeChangeWatch(IStyleChangeWatch *watch) { m_changeWatches.removeAll(watch); }
    bool isCommandOpen() const override;
    void beginCommand(int kind, const QString &text) override;
    void endCommand(bool cancel) override;
    void setCommandKind(int kind) override;
    void setCommandText(const QString &text) override;
    IDocumentHistory *history() const override;
    StyleObjectRef selectedObject() const override { return m_selection; }
    void select(StyleObjectRef object) override;
    void setSelectionPainted(bool painted) override;
    bool isBusy() const override;
    bool isModified() const override { return (m_flags & ModifiedFlag) != 0; }

    // StyleObjectTreeListener: the tree bridge.
    void themeInserted(const QString &name, int index) override;
    void themeAboutToBeRemoved(int index) override;
    void themeRemoved(int index) override;
    void currentThemeChanged(int current, int previous) override;
    void themeNameChanged(const QString &name, const QString &oldName, int index) override;
    void colorInserted(const QString &name, const QUuid &uuid, const QList<StyleThemeColorValue> &values,
                       int index) override;
    void colorRemoved(int index) override;
    void colorAboutToBeMoved(int from, int to) override;
    void colorMoved(int from, int to) override;
    void colorValueChanged(const StyleShapeFill &oldValue, int index, int theme) override;
    void colorNameChanged(const QString &name, const QString &oldName, int index) override;
    void fontInserted(const QString &name, const QUuid &uuid, const QList<StyleThemeFontValue> &values,
                      int index) override;
    void fontRemoved(int index) override;
    void fontAboutToBeMoved(int from, int to) override;
    void fontMoved(int from, int to) override;
    void fontValueChanged(const StyleThemeFontValue &oldValue, int index, int theme) override;
    void fontNameChanged(const QString &name, const QString &oldName, int index) override;
    void resourceInserted(const StyleThemeResource &resource, int index) override;
    void resourceRemoved(int index) override;
    void resourceAboutToBeMoved(int from, int to) override;
    void resourceMoved(int from, int to) override;
    void resourceChanged(const StyleThemeResource &oldResource, int index) override;
    void resourceNameChanged(const QString &name, const QString &oldName, int index) override;
    void objectInserted(StyleObject *object) override;
    void objectAboutToBeRemoved(StyleObject *object) override;
    void objectRemoved(StyleObject *object, StyleObject *oldParent) override;
    void objectAboutToBeMoved(StyleObject *object, StyleObject *newParent, int index) override;
    void objectMoved(StyleObject *object, StyleObject *oldParent, StyleObject *newParent, int index) override;
    void objectAboutToChange(StyleObject *object, quint64 mask) override;
    void objectChanged(StyleObject *object, quint64 mask) override;
    void objectCloned(StyleObject *source, StyleObject *copy) override;
    void objectCloneFinished(StyleObject *source, StyleObject *copy) override;

    // The colour and font lists as they stood after the last theme
    // notification, so that a value change can be recorded with the exact
    // stored values (and exclusive flags) it replaced. Implicitly shared: a
    // copy costs nothing until the theme changes.
    const QList<StyleThemeColor> &themeColorsBefore() const { return m_colorsBefore; }
    const QList<StyleThemeFont> &themeFontsBefore() const { return m_fontsBefore; }

private:
    enum Flag : quint8 { SelectionPaintedFlag = 0x1, ModifiedFlag = 0x2 };

    // A change of properties reaches observers only inside a command.
    bool reportsPropertyChanges() const;
    void refreshThemeSnapshot();
    void broadcastTheme(int code, int a, int b);
    void attachToTree();
    void detachFromTree();
    // True when moving object under parent would put a component inside
    // itself, directly or through instances.
    bool wouldNestComponentInItself(const StyleObject *object, const StyleObject *parent) const;
    // True when parent or one of its ancestors is a synchronised copy of
    // object or of something inside it.
    bool followsMovedObject(const StyleObject *object, const StyleObject *parent) const;
    struct LoadResult
    {
        bool loaded = false;
        QString errorText;
    };
    // Runs one reader or importer over the detached tree.
    bool loadTree(const QString &fileName, QString &errorText, const std::function<LoadResult()> &load);
    template<typename F>
    void broadcast(F &&f);

    QString m_name;
    StyleObjectTreeMeta *m_tree = nullptr;
    StyleComponentRepository *m_repository = nullptr;
    QList<StyleObject *> m_artboards;
    StyleDocumentTheme *m_documentTheme = nullptr;
    StyleDocumentPainter *m_painter = nullptr;
    QList<IStyleDocumentListener *> m_listeners;
    QList<IStyleChangeWatch *> m_changeWatches;
    DocumentHistoryManager *m_history = nullptr;
    StyleObjectHistoryCommand *m_openCommand = nullptr;
    StyleObjectRef m_selection;
    int m_batchDepth = 0;
    int m_commandDepth = 0;
    quint8 m_flags = SelectionPaintedFlag;
    QList<QPair<StyleObjectRef, int>> m_removeStack;
    QList<QPair<StyleObjectRef, int>> m_moveStack;
    QList<bool> m_publishedStack;
    QList<bool> m_resetStack;
    QList<StyleThemeColor> m_colorsBefore;
    QList<StyleThemeFont> m_fontsBefore;
};

// Closes a listener batch at the end of a scope.
class StyleDocumentBatchGuard
{
public:
    explicit StyleDocumentBatchGuard(StyleDocument *document) : m_document(document)
    {
        if (m_document)
            m_document->beginBatch();
    }
    ~StyleDocumentBatchGuard()
    {
        if (m_document)
            m_document->endBatch();
    }
    StyleDocumentBatchGuard(const StyleDocumentBatchGuard &) = delete;
    StyleDocumentBatchGuard &operator=(const StyleDocumentBatchGuard &) = delete;

private:
    StyleDocument *m_document;
};
