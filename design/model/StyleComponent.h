#pragma once

#include "design/model/IStyleClient.h"
#include "design/model/IStyleFrame.h"
#include "design/model/IStyleObjectContainer.h"
#include "design/model/IStyleRoundedShape.h"
#include "design/model/StyleShape.h"

#include <QList>

class StyleComponentState;

// A reusable shape whose content and looks come from its active state. Its
// children are its states; its appearance, corners, frame and client area
// are those of the active state. Masters, instances and their states are
// tied together by the meta subclasses, which override the state operations.
class StyleComponent : public StyleShape,
                       public IStyleObjectContainer,
                       public IStyleRoundedShape,
                       public IStyleFrame,
                       public IStyleClient
{
public:
    explicit StyleComponent(StyleObjectTree *tree);
    ~StyleComponent() override;

    // Null here; meta components answer their stored component id.
    virtual const QUuid &componentId() const;
    // 0 not placed, 1 master, 2 linked instance, 3 unlinked instance; 0 here.
    virtual int role() const;
    virtual void setRole(int role);
    virtual int stateCount() const;
    virtual const QString &stateName(int index) const;
    virtual StyleComponentState *state(int index);
    virtual int stateIndex(const StyleComponentState *state) const;
    virtual bool isDefaultState(const StyleComponentState *state) const;
    virtual StyleComponentState *defaultState();
    virtual bool inUnlinkedComponent() const;

    void copyFrom(const StyleObject &source, quint64 mask) override;
    bool equals(const StyleObject &other) const override;
    void doSetRect(const QRectF &rect, int flags) override;
    QRectF calculateRects(QRectF &paintedBounds) override;
    void detach() override;
    QSizeF adjustedSize(const QSizeF &offered) override;

    const QList<StyleComponentState *> &states() const { return m_states; }
    StyleComponentState *activeState() const;
    int activeStateIndex() const;
    // A null state means the first one. Does nothing once the component is
    // being removed.
    void setActiveState(StyleComponentState *state);
    // Switches the state and, unless an update bracket is open, lays the new
    // state out at the component's previous size.
    void setActiveStateIndex(int index);
    bool isChangingActiveState() const { return m_changingActiveState; }

    bool isPublished() const { return m_published; }
    void setPublished(bool published);

    // Creates a state through the tree and appends it (the first one becomes active).
    StyleComponentState *createState(const QUuid &uuid, const QUuid &stateId);

    // The component's own first state with that state id; null / -1 when none.
    static StyleComponentState *stateById(const StyleComponent *component, const QUuid &id);
    static int indexOfStateId(const StyleComponent *component, const QUuid &id);

    // IStyleObjectContainer: only states are accepted, and they cannot be
    // reordered.
    StyleObjectRef childAt(int index) const override;
    int count() const override { return int(m_states.size()); }
    int indexOf(const StyleObject *object) const override;
    int append(StyleObject *object) override;
    bool remove(StyleObject *object) override;
    int insert(int index, StyleObject *object) override;
    int move(int from, int to) override;

    // IStyleShapeAppearance, from the active state.
    Composition composition() const override;
    void setComposition(Composition composition) override;
    double opacity() const override;
    void setOpacity(double opacity) override;
    const StyleShapeFill &fill() const override;
    void setFill(const StyleShapeFill &fill) override;
    const StyleShapeStroke &stroke() const override;
    void setStroke(const StyleShapeStroke &stroke) override;

    // IStyleRoundedShape, from the active state.
    const StyleShapeCorners &corners() const override;
    void setCorners(const StyleShapeCorners &corners) override;
    QMarginsF borders() const override;
    void setBorders(const QMarginsF &borders) override;

    // IStyleFrame, from the active state.
    bool isClipping() const override;
    void setClipping(bool clipping) override;
    bool isFrame() const override;
    void setFrame(bool frame) override;
    QSizeF size() const override;
    void setSize(const QSizeF &size) override;
    const StyleShapePaddings &paddings() const override;
    void setPaddings(const StyleShapePaddings &paddings) override;
    bool isContentAware() const override;
    void setContentAware(bool contentAware) override;

    // IStyleClient, from the active state.
    QRectF clientRect() override;
    void setClientRect(const QRectF &rect, int flags) override;

    static StyleComponent *cast(StyleObject *object);
    static const StyleComponent *cast(const StyleObject *object);

private:
    static StyleComponentState *asState(StyleObject *object);

    QList<StyleComponentState *> m_states;
    int m_activeIndex = -1;
    bool m_published = true;
    bool m_changingActiveState = false;
    bool m_locked = false;
};
