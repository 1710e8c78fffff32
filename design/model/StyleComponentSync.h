#pragma once

#include <QList>
#include <QtGlobal>

class StyleComponentMeta;
class StyleObject;
class StyleObjectTreeMeta;

// The steps by which a meta tree keeps component masters, their linked
// instance, their instances and the master's other states in step. Each runs
// from one tree hook, for the outermost component around the object, and only
// while synchronisation is on and no tree update bracket is open.
class StyleComponentSync
{
public:
    static void change(StyleObjectTreeMeta *tree, StyleComponentMeta *outermost, StyleObject *object,
                       quint64 mask);
    static void insertion(StyleObjectTreeMeta *tree, StyleComponentMeta *outermost, StyleObject *object);
    static void removal(StyleObjectTreeMeta *tree, StyleComponentMeta *outermost, StyleObject *object);
    // Before object moves under newParent: leaving its state counts as a removal.
    static void leavingState(StyleObjectTreeMeta *tree, StyleComponentMeta *outermost, StyleObject *object,
                             StyleObject *newParent);
    static void move(StyleObjectTreeMeta *tree, StyleComponentMeta *outermost, StyleObject *object,
                     StyleObject *oldParent, int index);
    // Records which master-side object a fresh copy follows.
    static void recordLinks(StyleComponentMeta *outermost, StyleObject *source, StyleObject *copy);

    // The objects inside component that correspond to object, chain being
    // the components around object (or around the parent it stands for).
    static QList<StyleObject *> correspondingObjects(StyleComponentMeta *component,
                                                     const QList<StyleComponentMeta *> &chain,
                                                     const StyleObject *object);
    // Copies the plain properties of mask from source onto target, reported
    // as one change; nothing when they are already equal.
    static void applyChange(StyleObject *target, const StyleObject *source, quint64 mask);
    // A component copied from a component nested in another master.
    static bool isNestedCopy(StyleComponentMeta *component);
    // Re-points the links of x's descendants (x == stop excluded) at the
    // objects they ultimately come from.
    static void relinkInherited(StyleObject *x, StyleObject *stop);
    static StyleObject *ultimateSource(StyleComponentMeta *outermost, StyleObject *object);

    // Instances looked at by master-side steps so far, all trees together.
    static quint64 instanceVisits();
    // How many times an instance index has been built, for the same purpose.
    static quint64 instanceIndexBuilds();
    // Off, every step walks every instance: for checking the index against.
    static void setInstanceIndexEnabled(bool enabled);
};
