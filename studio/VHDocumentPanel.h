#pragma once

#include "design/document/IStyleDocumentListener.h"

#include <QHash>
#include <QPointer>
#include <QUuid>
#include <QWidget>

class ComponentGalleryGroup;
class IStyleDocument;
class QAction;
class QSplitter;
class QToolBox;
class SDApplicationSettings;
class SDDocumentEditorContainer;
class SDDocumentStatusBarPanel;
class VHArtboardInspector;
class VHColorsInspector;
class VHComponentsInspector;
class VHDocumentEditor;
class VHFontsInspector;
class VHResourceInspector;
class VHDocumentPropertyPanel;
class VHScrollWidgetArea;

namespace Kavrin {
class GridViewBase;
}

// One document window: owns its document and the canvas, observes the document
// and turns each object command into one history step. The main window learns
// of every change through panelUpdated.
class VHDocumentPanel : public QWidget, public IStyleDocumentListener
{
    Q_OBJECT
public:
    // InParts builds only the first part of the window: buildNextPart adds the
    // others, one a call, so that the GUI thread can breathe in between.
    enum Building { AtOnce, InParts };
    VHDocumentPanel(QWidget *parent, IStyleDocument *document, SDApplicationSettings *settings,
                    Building building = AtOnce);
    ~VHDocumentPanel() override;

    // Builds the next part; false when the window was complete already.
    bool buildNextPart();

    IStyleDocument *document() const { return m_document; }
    QString path() const { return m_path; }
    void setPath(const QString &path);
    ComponentGalleryGroup *galleryGroup() const { return m_galleryGroup; }
    // Null once something else (the main window's status bar) has deleted it.
    SDDocumentStatusBarPanel *statusPanel() const;
    SDDocumentEditorContainer *editorContainer() const { return m_editorContainer; }
    VHDocumentEditor *documentEditor() const;
    VHDocumentPropertyPanel *propertyPanel() const { return m_propertyPanel; }
    QToolBox *toolBox() const { return m_toolBox; }
    VHArtboardInspector *artboardInspector() const { return m_artboardInspector; }
    VHComponentsInspector *componentsInspector() const { return m_componentsInspector; }
    VHColorsInspector *colorsInspector() const { return m_colorsInspector; }
    VHFontsInspector *fontsInspector() const { return m_fontsInspector; }
    VHResourceInspector *resourceInspector() const { return m_resourceInspector; }
    // Brings the tool box page of an inspector to the front.
    void showInspector(QWidget *inspector);
    QFont headerFont() const;

    int toolMode() const;
    void setSelectionTool();
    void setLineTool();
    void setPolylineTool();
    void setRectangleTool();
    void setEllipseTool();
    void setPathTool();
    void setTextTool();
    void setArtboardTool();
    void setComponentTool(int componentIndex);

    void createArtboard(const QString &name, const QSize &size);
    void setCurrentArtboard(int index);

    // A null entry stands for a separator.
    QList<QAction *> objectActions();
    void updateObjectActions(StyleObject *object);

    void fitOnce();
    void activate();
    void deactivate();
    bool isActive() const { return m_active; }
    bool isPanorama() const { return m_panorama; }
    void setPanorama(bool panorama);

    void setZoomFactor(double factor);
    double zoomFactor() const { return m_zoomFactor; }
    void settingsUpdated(SDApplicationSettings *settings);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void panelUpdated();

public Q_SLOTS:
    void cut();
    void copy();
    void paste();
    void undo();
    void redo();
    void makeGroup();
    void makeComponent();
    void deleteObject();
    void bestSizeObject();
    void insertObject();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    // IStyleDocumentListener
    void objectsInserted(StyleObject *parent, int first, int count) override;
    void objectsAboutToBeInserted(StyleObject *parent, int first, int count) override;
    void objectsInsertFinished(StyleObject *parent, int first, int count) override;
    void objectsAboutToBeRemoved(StyleObject *parent, int first, int count) override;
    void objectsRemoved(StyleObject *parent, int first, int count) override;
    void objectsAboutToBeMoved(StyleObject *parent, int first, int count, StyleObject *newParent,
                               int newIndex) override;
    void objectsMoved(StyleObject *parent, int first, int count, StyleObject *newParent, int newIndex) override;
    void objectsAboutToChange(StyleObject *parent, int first, int count) override;
    void objectsChanged(StyleObject *parent, int first, int count) override;
    void themeChanged(int code, int a, int b) override;
    void beginBatch() override;
    void endBatch() override;
    void selectionChanged(StyleObjectRef oldObject, StyleObjectRef newObject) override;
    void publishedChanged(StyleObject *component, bool published) override;
    void commandStarted() override;
    void commandFinished() override;

private:
    Q_DISABLE_COPY_MOVE(VHDocumentPanel)
    enum ActionKey { MakeGroupAction = 1, MakeComponentAction = 2, DeleteAction = 3, BestSizeAction = 4,
                     InsertAction = 5 };
    void runObjectCommand(int kind, int action);
    StyleObject *takeClearedSelection();
    // The inspectors' views, in the order batches bracket them.
    QList<Kavrin::GridViewBase *> inspectorViews() const;
    void buildWidgets();
    void buildPropertyPanel();
    void finishBuilding();
    // Where the window is too narrow for both docks beside a canvas one can
    // work in, the inspectors give way; they come back once there is room.
    void fitDocks();
    // The width the inspectors' titles, names and columns read at.
    int inspectorsWidth() const;
    static constexpr int ReadableInspectorChars = 28;

    // The parts of the construction, in their order.
    enum Part {
        WidgetsPart,
        ComponentsInspectorPart,
        ColorsInspectorPart,
        FontsInspectorPart,
        ResourceInspectorPart,
        PropertyPanelPart,
        AreaTakesPanelPart,
        SplitterTakesAreaPart,
        BuiltPart
    };

    IStyleDocument *m_document;
    int m_nextPart = WidgetsPart;
    // Until the window is complete.
    SDApplicationSettings *m_buildSettings = nullptr;
    QSplitter *m_splitter = nullptr;
    SDDocumentEditorContainer *m_editorContainer = nullptr;
    // Owned; the tool box holds them as its pages.
    QToolBox *m_toolBox = nullptr;
    VHArtboardInspector *m_artboardInspector = nullptr;
    VHComponentsInspector *m_componentsInspector = nullptr;
    VHColorsInspector *m_colorsInspector = nullptr;
    VHFontsInspector *m_fontsInspector = nullptr;
    VHResourceInspector *m_resourceInspector = nullptr;
    // Owned through its scroll area, a child of the splitter.
    VHDocumentPropertyPanel *m_propertyPanel = nullptr;
    VHScrollWidgetArea *m_propertyArea = nullptr;
    // Owned, but it may live in the main window's status bar, which deletes
    // its children with itself.
    QPointer<SDDocumentStatusBarPanel> m_statusPanel;
    ComponentGalleryGroup *m_galleryGroup = nullptr;
    QString m_path;
    double m_zoomFactor = 1.0;
    bool m_panorama = true;
    bool m_active = false;
    bool m_fitted = false;
    // The inspectors were folded away for want of room, not by the user.
    bool m_docksFolded = false;
    // The inspectors' width the user last dragged the splitter to; -1 before any drag.
    int m_toolsDragged = -1;
    QHash<int, QAction *> m_actionTable;
    // The document drops a selection that is about to be removed just before
    // it reports the removal; the panel remembers it until then, by identity
    // so that nothing can dangle.
    QUuid m_clearedSelection;
};
