/*
 * Records the notifications of a document as lines of text, so that a test can compare the exact
 * sequence of calls. Each override appends one line to the shared log, made of a fixed word and
 * the arguments in the order of the call. Objects go through label(), which prints the name, or
 * "stale" for an object that the optional tree does not hold. A test reads the log directly or
 * through take(), which also empties it for the next step.
 */
#pragma once

#include "design/document/IStyleDocumentListener.h"
#include "design/model/IStyleObjectTree.h"
#include "design/model/StyleObject.h"

#include <QStringList>

#include <functional>

// Logs every document notification as one line, objects by name.
class RecordingDocumentListener : public IStyleDocumentListener
{
public:
    // Lines stand in the order of the calls, so an "aboutTo" line can be checked to come before
    // its counterpart.
    QStringList log;
    // When set, every object a call hands over must be in this tree: one that
    // is not is logged as "stale" and never touched, as it may be freed.
    IStyleObjectTree *tree = nullptr;

    static QString nameOf(const StyleObject *object) { return object ? object->name() : QStringLiteral("null"); }
    // Both overloads end in the pointer version, so an empty reference reads "null" just like a
    // null pointer.
    static QString nameOf(StyleObjectRef ref) { return nameOf(ref.data()); }

    // Found by walking the tree, so a freed object is never read.
    bool isInTree(const StyleObject *object) const
    {
        // A depth-first search that compares addresses and follows child links from the roots. The
        // object asked about is not dereferenced, which is what makes the question allowed for a
        // freed one. The function refers to itself by name, hence std::function rather than a
        // plain lambda.
        const std::function<bool(const StyleObject *)> contains = [&](const StyleObject *at) {
            if (!at)
                return false;
            if (at == object)
                return true;
            for (int i = 0; i < at->childCount(); ++i) {
                if (contains(at->childAt(i).data()))
                    return true;
            }
            return false;
        };
        // The root, the components and the artboards are each searched, and a match in one of them
        // is enough. The tree pointer must be set here; label() checks that before it calls.
        return contains(tree->root().data()) || contains(tree->components().data())
            || contains(tree->artboards().data());
    }
    QString label(const StyleObject *object) const
    {
        // The conditions are ordered: a null object skips the search and reads "null", and without
        // a tree the name is read directly. In that last case the caller must know that the object
        // is still alive.
        return object && tree && !isInTree(object) ? QStringLiteral("stale") : nameOf(object);
    }
    QString label(StyleObjectRef ref) const { return label(ref.data()); }

    void clear() { log.clear(); }
    // Returns the lines gathered since the last take() or clear() and leaves the log empty, so a
    // test can check one step at a time.
    QStringList take()
    {
        QStringList result = log;
        log.clear();
        return result;
    }

    // The range is logged as first index and count, not as the objects themselves: two objects
    // inserted at index 3 of "Card" give "inserted Card 3 2".
    void objectsInserted(StyleObject *parent, int first, int count) override
    {
        log << QStringLiteral("inserted %1 %2 %3").arg(label(parent)).arg(first).arg(count);
    }
    void objectsAboutToBeInserted(StyleObject *parent, int first, int count) override
    {
        log << QStringLiteral("aboutToBeInserted %1 %2 %3").arg(label(parent)).arg(first).arg(count);
    }
    void objectsInsertFinished(StyleObject *parent, int first, int count) override
    {
        log << QStringLiteral("insertFinished %1 %2 %3").arg(label(parent)).arg(first).arg(count);
    }
    void objectsAboutToBeRemoved(StyleObject *parent, int first, int count) override
    {
        log << QStringLiteral("aboutToBeRemoved %1 %2 %3").arg(label(parent)).arg(first).arg(count);
    }
    void objectsRemoved(StyleObject *parent, int first, int count) override
    {
        log << QStringLiteral("removed %1 %2 %3").arg(label(parent)).arg(first).arg(count);
    }
    // Source and target parent are labelled separately, so one may read "stale" while the other
    // shows its name. The index in the new parent comes last.
    void objectsAboutToBeMoved(StyleObject *parent, int first, int count, StyleObject *newParent,
                               int newIndex) override
    {
        log << QStringLiteral("aboutToBeMoved %1 %2 %3 %4 %5")
                   .arg(label(parent))
                   .arg(first)
                   .arg(count)
                   .arg(label(newParent))
                   .arg(newIndex);
    }
    void objectsMoved(StyleObject *parent, int first, int count, StyleObject *newParent, int newIndex) override
    {
        log << QStringLiteral("moved %1 %2 %3 %4 %5")
                   .arg(label(parent))
                   .arg(first)
                   .arg(count)
                   .arg(label(newParent))
                   .arg(newIndex);
    }
    void objectsAboutToChange(StyleObject *parent, int first, int count) override
    {
        log << QStringLiteral("aboutToChange %1 %2 %3").arg(label(parent)).arg(first).arg(count);
    }
    void objectsChanged(StyleObject *parent, int first, int count) override
    {
        log << QStringLiteral("changed %1 %2 %3").arg(label(parent)).arg(first).arg(count);
    }
    // The three numbers are logged as they come, without any interpretation.
    void themeChanged(int code, int a, int b) override
    {
        log << QStringLiteral("theme %1 %2 %3").arg(code).arg(a).arg(b);
    }
    void beginBatch() override { log << QStringLiteral("beginBatch"); }
    void endBatch() override { log << QStringLiteral("endBatch"); }
    // The two sides treat null differently: an empty old object reads "none", an empty new one
    // "null". Clearing a selection of "Box" gives "selection Box null".
    void selectionChanged(StyleObjectRef oldObject, StyleObjectRef newObject) override
    {
        log << QStringLiteral("selection %1 %2")
                   .arg(oldObject ? label(oldObject) : QStringLiteral("none"), label(newObject));
    }
    // The flag prints as 0 or 1, so publishing "Card" gives "published Card 1".
    void publishedChanged(StyleObject *component, bool published) override
    {
        log << QStringLiteral("published %1 %2").arg(label(component)).arg(published);
    }
    void commandStarted() override { log << QStringLiteral("commandStarted"); }
    void commandFinished() override { log << QStringLiteral("commandFinished"); }
};
