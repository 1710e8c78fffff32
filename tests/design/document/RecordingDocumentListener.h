#pragma once

#include "design/document/IStyleDocumentListener.h"
#include "design/model/StyleObject.h"

#include <QStringList>

// Logs every document notification as one line, objects by name.
class RecordingDocumentListener : public IStyleDocumentListener
{
public:
    QStringList log;

    static QString nameOf(const StyleObject *object) { return object ? object->name() : QStringLiteral("null"); }
    static QString nameOf(StyleObjectRef ref) { return nameOf(ref.data()); }

    void clear() { log.clear(); }
    QStringList take()
    {
        QStringList result = log;
        log.clear();
        return result;
    }

    void objectsInserted(StyleObject *parent, int first, int count) override
    {
        log << QStringLiteral("inserted %1 %2 %3").arg(nameOf(parent)).arg(first).arg(count);
    }
    void objectsAboutToBeInserted(StyleObject *parent, int first, int count) override
    {
        log << QStringLiteral("aboutToBeInserted %1 %2 %3").arg(nameOf(parent)).arg(first).arg(count);
    }
    void objectsInsertFinished(StyleObject *parent, int first, int count) override
    {
        log << QStringLiteral("insertFinished %1 %2 %3").arg(nameOf(parent)).arg(first).arg(count);
    }
    void objectsAboutToBeRemoved(StyleObject *parent, int first, int count) override
    {
        log << QStringLiteral("aboutToBeRemoved %1 %2 %3").arg(nameOf(parent)).arg(first).arg(count);
    }
    void objectsRemoved(StyleObject *parent, int first, int count) override
    {
        log << QStringLiteral("removed %1 %2 %3").arg(nameOf(parent)).arg(first).arg(count);
    }
    void objectsAboutToBeMoved(StyleObject *parent, int first, int count, StyleObject *newParent,
                               int newIndex) override
    {
        log << QStringLiteral("aboutToBeMoved %1 %2 %3 %4 %5")
                   .arg(nameOf(parent))
                   .arg(first)
                   .arg(count)
                   .arg(nameOf(newParent))
                   .arg(newIndex);
    }
    void objectsMoved(StyleObject *parent, int first, int count, StyleObject *newParent, int newIndex) override
    {
        log << QStringLiteral("moved %1 %2 %3 %4 %5")
                   .arg(nameOf(parent))
                   .arg(first)
                   .arg(count)
                   .arg(nameOf(newParent))
                   .arg(newIndex);
    }
    void objectsAboutToChange(StyleObject *parent, int first, int count) override
    {
        log << QStringLiteral("aboutToChange %1 %2 %3").arg(nameOf(parent)).arg(first).arg(count);
    }
    void objectsChanged(StyleObject *parent, int first, int count) override
    {
        log << QStringLiteral("changed %1 %2 %3").arg(nameOf(parent)).arg(first).arg(count);
    }
    void themeChanged(int code, int a, int b) override
    {
        log << QStringLiteral("theme %1 %2 %3").arg(code).arg(a).arg(b);
    }
    void beginBatch() override { log << QStringLiteral("beginBatch"); }
    void endBatch() override { log << QStringLiteral("endBatch"); }
    void selectionChanged(StyleObjectRef oldObject, StyleObjectRef newObject) override
    {
        // The old object may be gone already: only its presence is logged.
        log << QStringLiteral("selection %1 %2")
                   .arg(oldObject ? QStringLiteral("some") : QStringLiteral("none"), nameOf(newObject));
    }
    void publishedChanged(StyleObject *component, bool published) override
    {
        log << QStringLiteral("published %1 %2").arg(nameOf(component)).arg(published);
    }
    void commandStarted() override { log << QStringLiteral("commandStarted"); }
    void commandFinished() override { log << QStringLiteral("commandFinished"); }
};
