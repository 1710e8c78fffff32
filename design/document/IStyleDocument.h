/*
 * Gathers what callers can do with a design document: artboards, the object tree, files, painting,
 * component states, selection and undo steps. Objects are mostly addressed by StyleObjectRef
 * handles, and object() turns a handle into the object itself. An edit that should become a step
 * in the history sits between beginCommand and endCommand. Changes are reported back through the
 * registered listeners, so views need not poll.
 */
#pragma once

#include "design/model/StyleObjectRef.h"

#include <QPointF>
#include <QRectF>
#include <QRegion>
#include <QSize>
#include <QString>
#include <QUuid>

// Declarations are enough here because these types appear only as pointers; code that calls into
// them includes their own headers.
class IDocumentHistory;
class IStyleComponentRepository;
class IStyleDocumentListener;
class IStyleDocumentTheme;
class IStyledObjectRender;
class IStyleObjectTree;
class IStyleReaderProgress;
class QPainter;
class StyleObject;
class StylePaintWalk;

// The one access path to a design document for the user interface and the
// job code. A shape is an object of kind 7 or more; operations given a null
// handle do nothing and answer the neutral value.
class IStyleDocument
{
public:
    virtual ~IStyleDocument() = default;

    virtual const QString &name() const = 0;
    virtual int addArtboard(const QString &name, const QSize &size) = 0;
    virtual StyleObjectRef workspaceArtboard() const = 0;
    virtual int artboardCount() const = 0;
    virtual StyleObjectRef artboardAt(int index) const = 0;
    virtual bool removeArtboard(int index) = 0;
    virtual void moveArtboard(int from, int to) = 0;
    virtual int artboardIndexOf(StyleObjectRef object) const = 0;
    virtual QString artboardName(int index) const = 0;
    virtual void renameArtboard(int index, const QString &name) = 0;
    // Component masters are edited through this separate interface, whose calls take a component's
    // index rather than a handle.
    virtual IStyleComponentRepository *componentRepository() const = 0;
    virtual StyleObject *createObject(const QUuid &uuid, const QUuid &secondUuid, int kind, StyleObjectRef parent,
                                      int index, const QString &name) = 0;
    virtual StyleObject *object(StyleObjectRef ref) const = 0;
    // The pointer argument lets the call hand back a second result beside the object found.
    virtual StyleObject *objectAt(const QPointF &point, QPointF *localPoint, StyleObjectRef from,
                                  bool containersOnly) = 0;
    virtual QPointF mapToLocal(const QPointF &point, StyleObjectRef object, StyleObject *ancestor) const = 0;
    virtual QRectF sceneRect(StyleObjectRef object) const = 0;
    virtual void setGeometry(StyleObjectRef object, const QRectF &rect) = 0;
    virtual void setName(StyleObjectRef object, const QString &name) = 0;
    virtual void setVisible(StyleObjectRef object, bool visible) = 0;
    virtual void copyFrom(StyleObjectRef target, StyleObjectRef source) = 0;
    virtual bool canApplyBestSize(StyleObjectRef object) const = 0;
    virtual void applyBestSize(StyleObjectRef object) = 0;
    virtual bool canGroup(StyleObjectRef object) const = 0;
    virtual void groupObject(StyleObjectRef object) = 0;
    virtual bool canMakeComponent(StyleObjectRef object) const = 0;
    virtual void makeComponent(StyleObjectRef object) = 0;
    // The can... queries are const and leave the document as it is, so a menu or a drag in
    // progress may ask them repeatedly before the matching operation is run.
    virtual bool canRemove(StyleObjectRef object) const = 0;
    virtual bool remove(StyleObjectRef object, bool removeEmptyGroups) = 0;
    virtual bool canReparent(StyleObjectRef object, StyleObjectRef parent, int index) const = 0;
    // Like remove(), the result tells whether the operation took place, so a caller should test it
    // rather than assume that an earlier canReparent still holds.
    virtual bool reparent(StyleObjectRef object, StyleObjectRef parent, int index, bool removeEmptyParent) = 0;
    virtual StyleObjectRef parent(StyleObjectRef object) const = 0;
    // Together with childAt this walks the tree by handles: a count of 3 means indexes 0 to 2.
    // Removing or moving children while looping shifts the later indexes.
    virtual int childCount(StyleObjectRef object) const = 0;
    virtual StyleObjectRef childAt(StyleObjectRef object, int index) const = 0;
    virtual int childIndex(StyleObjectRef object) const = 0;
    virtual bool save(const QString &fileName, bool compressed, bool componentsOnly) = 0;
    // This and the imports below share one signature, so a caller can choose by file format and
    // then treat result, error text and progress alike.
    virtual bool open(const QString &fileName, QString &errorText, IStyleReaderProgress *progress) = 0;
    virtual bool importReservedA(const QString &fileName, QString &errorText, IStyleReaderProgress *progress) = 0;
    virtual bool importAdobeXD(const QString &fileName, QString &errorText, IStyleReaderProgress *progress) = 0;
    virtual bool importReservedB(const QString &fileName, QString &errorText, IStyleReaderProgress *progress) = 0;
    virtual bool importFigma(const QString &fileName, QString &errorText, IStyleReaderProgress *progress) = 0;
    virtual IStyledObjectRender *createRender(StyleObjectRef object) = 0;
    // With a walk, a paint that may stop between two objects, or go on from
    // where the walk stopped (StylePaintWalk).
    virtual void paint(QPainter *painter, StyleObjectRef object, const QRegion &region, double scale,
                       StylePaintWalk *walk = nullptr) = 0;
    virtual IStyleDocumentTheme *documentTheme() const = 0;
    virtual IStyleObjectTree *objectTree() const = 0;
    // States are addressed by the component's handle and an index below this count.
    virtual int stateCount(StyleObjectRef component) const = 0;
    virtual QString stateName(StyleObjectRef component, int index) const = 0;
    virtual void renameState(StyleObjectRef component, int index, const QString &name) = 0;
    virtual int activeStateIndex(StyleObjectRef component) const = 0;
    virtual void setActiveState(StyleObjectRef component, int index) = 0;
    // Listeners are held from here until removeListener, so one that is about to be destroyed has
    // to be taken out first.
    virtual void addListener(IStyleDocumentListener *listener) = 0;
    virtual void removeListener(IStyleDocumentListener *listener) = 0;
    virtual bool isCommandOpen() const = 0;
    // The component model passes 34 and the component's name, say "Button", the pair that
    // styleCommandText turns into "Remove Component 'Button'". Each begin there is matched by an
    // endCommand.
    virtual void beginCommand(int kind, const QString &text) = 0;
    // False keeps the work done since beginCommand as a finished step.
    virtual void endCommand(bool cancel) = 0;
    virtual void setCommandKind(int kind) = 0;
    virtual void setCommandText(const QString &text) = 0;
    // The returned interface has no way to add a command: callers can step through the list but
    // not extend it.
    virtual IDocumentHistory *history() const = 0;
    virtual StyleObjectRef selectedObject() const = 0;
    // Listeners receive both the old and the new handle of a selection change.
    virtual void select(StyleObjectRef object) = 0;
    virtual void setSelectionPainted(bool painted) = 0;
    virtual bool isBusy() const = 0;
    virtual bool isModified() const = 0;
};
