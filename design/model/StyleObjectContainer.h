#pragma once

#include "design/model/IStyleObjectContainer.h"
#include "design/model/StyleObject.h"

#include <QList>

// Plain child list (root, components and artboards containers, component
// states). Every list change first invalidates the container's geometry.
class StyleObjectContainer : public StyleObject, public IStyleObjectContainer
{
public:
    ~StyleObjectContainer() override;

    void detach() override;

    StyleObjectRef childAt(int index) const override;
    int count() const override { return int(m_children.size()); }
    int indexOf(const StyleObject *object) const override;
    int append(StyleObject *object) override;
    bool remove(StyleObject *object) override;
    int insert(int index, StyleObject *object) override;
    int move(int from, int to) override;

    const QList<StyleObject *> &children() const { return m_children; }

    // Kinds 1, 2, 3 and 6.
    static StyleObjectContainer *cast(StyleObject *object);
    static const StyleObjectContainer *cast(const StyleObject *object);
    // Whether a child list names some object more than once (only a list
    // edited through the raw container calls can).
    static bool hasRepeatedChild(const QList<StyleObject *> &children);

protected:
    StyleObjectContainer(StyleObjectTree *tree, int kind);

    // Removes the children through the tree, last to first, keeping a
    // components container for the very end.
    void removeChildren();

private:
    QList<StyleObject *> m_children;
    // Set while the container hands its children to the tree for removal.
    bool m_removingChildren = false;
    // An added child was listed somewhere already: it may be listed twice here.
    bool m_mayRepeat = false;
};
