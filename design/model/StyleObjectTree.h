#pragma once

#include "design/model/IStyleObjectTree.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <Qt>

#include <utility>

class StyleObjectLayout;
class StyleShapeFill;
class StyleThemeColorValue;
class StyleThemeFontValue;
class StyleThemeResource;

// Owner of every design object of one design. The plain tree reports nothing
// to anybody: each hook below is empty; the meta tree forwards them to its
// listener.
class StyleObjectTree : public IStyleObjectTree
{
public:
    StyleObjectTree();
    ~StyleObjectTree() override;

    void reset() override;
    StyleObjectRef create(const QUuid &uuid, const QUuid &id, int kind, StyleObjectRef parent,
                          int index = -1) override;
    void remove(StyleObjectRef object) override;
    StyleObject *object(StyleObjectRef ref) const final { return ref.data(); }
    StyleObjectRef find(const QUuid &uuid) const override;
    StyleObjectRef clone(StyleObjectRef source, StyleObjectRef parent, int index, bool deep,
                         ICloneObjectHandler *handler) override;
    void assign(StyleObject *target, const StyleObject *source, quint64 mask) override;
    void copyTheme(IStyleObjectTree *other) override;
    StyleObject *createArtboard(const QUuid &uuid) override;
    StyleObject *createGroup(const QUuid &uuid, StyleObjectRef parent) override;
    StyleObject *createCompound(const QUuid &uuid, StyleObjectRef parent) override;
    StyleObject *createGrid(const QUuid &uuid, StyleObjectRef parent) override;
    StyleObject *createComponent(const QUuid &uuid, StyleObjectRef parent, const QUuid &componentId) override;
    StyleObject *createLink(const QUuid &uuid, StyleObjectRef parent) override;
    StyleObject *createMask(const QUuid &uuid, StyleObjectRef parent) override;
    StyleObject *createRect(const QUuid &uuid, StyleObjectRef parent) override;
    StyleObject *createLine(const QUuid &uuid, StyleObjectRef parent) override;
    StyleObject *createPolygon(const QUuid &uuid, StyleObjectRef parent) override;
    StyleObject *createEllipse(const QUuid &uuid, StyleObjectRef parent) override;
    StyleObject *createPath(const QUuid &uuid, StyleObjectRef parent) override;
    StyleObject *createText(const QUuid &uuid, StyleObjectRef parent) override;
    StyleObjectRef root() override;
    StyleObjectRef components() override;
    StyleObjectRef artboards() override;
    StyleObjectTheme *theme() const override { return m_theme; }
    StyleObject *objectAt(const QPointF &point, QPointF *localPoint, StyleObjectRef from,
                          int kindFilter) override;
    bool isMeta() const override;
    int objectCount() const override;
    void beginUpdate() override { ++m_updateCount; }
    void endUpdate() override { --m_updateCount; }
    int updateCount() const { return m_updateCount; }
    // Counts the changes of objects (values, geometry, parents): two equal
    // stamps mean that nothing changed in between.
    quint64 changeStamp() const { return m_changeStamp; }
    // Whether the whole tree is going (see beginDiscarding).
    bool isDiscarding() const { return m_discarding; }
    void noteChange(const StyleObject *subject) { noteChanges(subject, 1); }
    // noteChange count times over, for a subject whose steps nobody hears
    // in between.
    void noteChanges(const StyleObject *subject, quint64 count)
    {
        if (subject != m_lastSubject) {
            m_lastSubject = subject;
            m_subjectSince = m_changeStamp;
        }
        m_changeStamp += count;
    }
    // Whether every change counted since stamp was one of subject's own.
    bool onlyChangedSince(const StyleObject *subject, quint64 stamp) const
    {
        return m_changeStamp == stamp || (subject && subject == m_lastSubject && m_subjectSince <= stamp);
    }
    // Whether objectAboutToChange and objectChanged may do anything. Every
    // change of every object makes both calls: a tree whose hooks are idle
    // says so, and the objects leave them out.
    bool hearsObjectChanges() const { return m_hearsObjectChanges; }
    // The object whose change report under way left every value as it was:
    // some reports are made without comparing (a canonical size reset), and
    // what follows a change (component copies) has nothing to follow. Read
    // once, by the report's objectChanged: takeUnchangedSubject clears it.
    void setUnchangedSubject(const StyleObject *subject) { m_unchangedSubject = subject; }
    const StyleObject *takeUnchangedSubject() { return std::exchange(m_unchangedSubject, nullptr); }

    // Hooks, one per listener notification, in the listener's order.
    virtual void themeInserted(const QString &name, int index);
    virtual void themeAboutToBeRemoved(int index);
    virtual void themeRemoved(int index);
    virtual void currentThemeChanged(int current, int previous);
    virtual void themeNameChanged(const QString &name, const QString &oldName, int index);
    virtual void colorInserted(const QString &name, const QUuid &uuid,
                               const QList<StyleThemeColorValue> &values, int index);
    virtual void colorRemoved(int index);
    virtual void colorAboutToBeMoved(int from, int to);
    virtual void colorMoved(int from, int to);
    virtual void colorValueChanged(const StyleShapeFill &oldValue, int index, int theme);
    virtual void colorNameChanged(const QString &name, const QString &oldName, int index);
    virtual void fontInserted(const QString &name, const QUuid &uuid,
                              const QList<StyleThemeFontValue> &values, int index);
    virtual void fontRemoved(int index);
    virtual void fontAboutToBeMoved(int from, int to);
    virtual void fontMoved(int from, int to);
    virtual void fontValueChanged(const StyleThemeFontValue &oldValue, int index, int theme);
    virtual void fontNameChanged(const QString &name, const QString &oldName, int index);
    virtual void resourceInserted(const StyleThemeResource &resource, int index);
    virtual void resourceRemoved(int index);
    virtual void resourceAboutToBeMoved(int from, int to);
    virtual void resourceMoved(int from, int to);
    virtual void resourceChanged(const StyleThemeResource &oldResource, int index);
    virtual void resourceNameChanged(const QString &name, const QString &oldName, int index);
    virtual void objectInserted(StyleObject *object);
    virtual void objectAboutToBeRemoved(StyleObject *object);
    virtual void objectRemoved(StyleObject *object, StyleObject *oldParent);
    virtual void objectAboutToBeMoved(StyleObject *object, StyleObject *newParent, int index);
    virtual void objectMoved(StyleObject *object, StyleObject *oldParent, StyleObject *newParent, int index);
    virtual void objectAboutToChange(StyleObject *object, quint64 mask);
    virtual void objectChanged(StyleObject *object, quint64 mask);
    // Around a layout's placement, which resets and derives again the
    // canonical sizes of the children it places: nests.
    virtual void beginLayoutPass() {}
    virtual void endLayoutPass() {}
    virtual void objectCloned(StyleObject *source, StyleObject *copy);
    virtual void objectCloneFinished(StyleObject *source, StyleObject *copy);

    // A new auto layout for a container, which owns it (made on demand by
    // StyleLayoutSupport::layoutOf); null while auto layouts are off.
    virtual StyleObjectLayout *createLayout(StyleObject *container);
    // The auto layout that arranges object inside its parent; null without a parent.
    virtual StyleObjectLayout *parentLayout(StyleObject *object);

    static bool setObjectParent(StyleObject *object, StyleObject *parent, int index);

    static const QUuid &artboardsUuid();
    static const QUuid &componentsUuid();

protected:
    // Builds a new, detached object of kind with its class defaults; null for
    // kinds that have no class. The meta tree builds its own classes.
    virtual StyleObject *newObject(const QUuid &uuid, const QUuid &id, int kind);
    // From here on every object goes with the tree: removals keep only the
    // lists and tell the listeners.
    void beginDiscarding();
    // Off only while both change hooks would return at once.
    void setHearsObjectChanges(bool on) { m_hearsObjectChanges = on; }

private:
    void removeFixedContainers();
    StyleObject *objectAtImpl(StyleObject *object, const QPointF &point, QPointF *localPoint, int kindFilter);

    StyleObject *m_root = nullptr;
    StyleObject *m_artboards = nullptr;
    StyleObject *m_components = nullptr;
    StyleObjectTheme *m_theme = nullptr;
    int m_updateCount = 0;
    // Numbers the fresh identities of copies (see clone).
    quint64 m_copyCount = 0;
    quint64 m_changeStamp = 1;
    // The object of the latest run of changes, and the stamp the run began at.
    const StyleObject *m_lastSubject = nullptr;
    const StyleObject *m_unchangedSubject = nullptr;
    quint64 m_subjectSince = 0;
    bool m_discarding = false;
    bool m_hearsObjectChanges = true;
};

// Floating-point counterpart of QStyle::alignedRect.
QRectF alignedRect(Qt::LayoutDirection direction, Qt::Alignment alignment, const QSizeF &size,
                   const QRectF &rect);
