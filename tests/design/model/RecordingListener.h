/*
 * Turns tree notifications into text at the moment they happen. A hook called on RecordingTree
 * goes to its current listener, if there is one; RecordingListener formats the call with nameOf()
 * and mask(), adds the probe's text for the two change hooks, and hands the line to add(), which
 * appends it to the log unless recording is off. Since the text is fixed while the hook runs,
 * aliases and the probe must be set before the action under test. The test then reads the log,
 * usually through take(), which also empties it for the next step.
 */
#pragma once

// Test helper: records every notification of an object tree as a readable
// line, so tests can compare exact sequences, e.g.
//   "objectAboutToChange(rect,0x1) [old]", "objectChanged(rect,0x1) [new]".
// RecordingTree is a plain tree that forwards each hook to a listener (as the
// document's tree does); RecordingListener writes the lines.

#include "design/model/StyleObject.h"
#include "design/model/StyleObjectTree.h"
#include "design/model/StyleObjectTreeListener.h"
#include "design/model/StyleShapeFill.h"
#include "design/model/StyleThemeColorValue.h"
#include "design/model/StyleThemeFontValue.h"
#include "design/model/StyleThemeResource.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

class RecordingListener : public StyleObjectTreeListener
{
public:
    // Reads the watched value of an object at the time of a change hook; the
    // text is appended as " [value]" to objectAboutToChange and objectChanged.
    using Probe = std::function<QString(StyleObject *)>;

    // Lines in order of arrival. It is public, so a test can compare it without emptying it,
    // unlike with take().
    QStringList log;
    // Empty by default, in which case change lines carry no suffix. It receives the object pointer
    // just as the hook got it, so it must cope with whatever objects the test changes.
    Probe probe;
    // Only stops lines from being appended. The text is still built while this is false, so
    // nameOf() and the probe keep running; clear the probe as well if it must not be called.
    bool enabled = true;

    // Names an object in the log; unnamed objects appear by their kind
    // ("Rect", "Group", ...), a null object as "null".
    void alias(const StyleObject *object, const QString &name) { m_aliases.insert(object, name); }
    // Drops the lines only; aliases, the probe and the enabled flag stay in force for the next
    // step.
    void clear() { log.clear(); }
    // Returns the lines since the last take() or clear(), so successive calls give separate steps
    // of a test. After two notifications the first call returns two lines, and a second call
    // straight after it returns an empty list.
    QStringList take()
    {
        // The copy has to be made before the clear. Qt lists share their data until one is
        // modified, so clearing the log leaves the result intact.
        QStringList result = log;
        log.clear();
        return result;
    }

    // Null is tested first, then the alias, then the kind, so an alias wins over the kind name and
    // one registered for a null pointer never shows. Two unnamed rectangles both appear as "Rect";
    // give them aliases when a test must tell them apart.
    QString nameOf(const StyleObject *object) const
    {
        if (!object)
            return QStringLiteral("null");
        // Looking up an iterator rather than a value keeps an object with an empty alias, logged
        // as empty text, apart from one with no alias, which falls through to its kind.
        const auto it = m_aliases.constFind(object);
        if (it != m_aliases.constEnd())
            return it.value();
        // Indexed directly by kind(), so the order must match those numbers: 9 gives "Rect" and 18
        // gives "Mask". When adding a name, extend the table and the upper bound below together.
        static const char *const kinds[] = {"Null",  "Root",    "Components", "Artboards", "Link",
                                            "Kind5", "State",   "Component",  "Artboard",  "Rect",
                                            "Line",  "Ellipse", "Polygon",    "Path",      "Text",
                                            "Group", "Compound", "Grid",      "Mask"};
        const int kind = object->kind();
        // The range check keeps an unlisted kind from reading outside the table; it is logged by
        // number instead, so 19 becomes "Kind19".
        return kind >= 0 && kind <= 18 ? QString::fromLatin1(kinds[kind]) : QStringLiteral("Kind%1").arg(kind);
    }
    // Lower-case hexadecimal without padding: 26 becomes "0x1a" and 0 becomes "0x0". Expected
    // strings in tests must use the same form.
    static QString mask(quint64 value) { return QStringLiteral("0x") + QString::number(value, 16); }

    void themeInserted(const QString &name, int index) override
    {
        add(QStringLiteral("themeInserted(%1,%2)").arg(name).arg(index));
    }
    void themeAboutToBeRemoved(int index) override { add(QStringLiteral("themeAboutToBeRemoved(%1)").arg(index)); }
    void themeRemoved(int index) override { add(QStringLiteral("themeRemoved(%1)").arg(index)); }
    void currentThemeChanged(int current, int previous) override
    {
        // The new index comes first: switching from theme 0 to theme 2 logs
        // "currentThemeChanged(2,0)".
        add(QStringLiteral("currentThemeChanged(%1,%2)").arg(current).arg(previous));
    }
    void themeNameChanged(const QString &name, const QString &oldName, int index) override
    {
        // The two-string arg call fills %1 and %2 together, and the next call fills the lowest
        // marker left, %3. Renaming theme 1 from Day to Night logs
        // "themeNameChanged(Night,Day,1)".
        add(QStringLiteral("themeNameChanged(%1,%2,%3)").arg(name, oldName).arg(index));
    }
    void colorInserted(const QString &name, const QUuid &uuid, const QList<StyleThemeColorValue> &values,
                       int index) override
    {
        // Only the number of values is logged, not their contents, so two insertions that differ
        // just in their values give the same line. The UUID is written without braces.
        add(QStringLiteral("colorInserted(%1,%2,%3 values,%4)")
                .arg(name, uuid.toString(QUuid::WithoutBraces))
                .arg(values.size())
                .arg(index));
    }
    void colorRemoved(int index) override { add(QStringLiteral("colorRemoved(%1)").arg(index)); }
    void colorAboutToBeMoved(int from, int to) override
    {
        add(QStringLiteral("colorAboutToBeMoved(%1,%2)").arg(from).arg(to));
    }
    void colorMoved(int from, int to) override { add(QStringLiteral("colorMoved(%1,%2)").arg(from).arg(to)); }
    // The fill is left unnamed and does not reach the log; a test that cares about the colour
    // itself has to check it separately.
    void colorValueChanged(const StyleShapeFill &, int index, int theme) override
    {
        add(QStringLiteral("colorValueChanged(%1,%2)").arg(index).arg(theme));
    }
    void colorNameChanged(const QString &name, const QString &oldName, int index) override
    {
        add(QStringLiteral("colorNameChanged(%1,%2,%3)").arg(name, oldName).arg(index));
    }
    void fontInserted(const QString &name, const QUuid &uuid, const QList<StyleThemeFontValue> &values,
                      int index) override
    {
        add(QStringLiteral("fontInserted(%1,%2,%3 values,%4)")
                .arg(name, uuid.toString(QUuid::WithoutBraces))
                .arg(values.size())
                .arg(index));
    }
    void fontRemoved(int index) override { add(QStringLiteral("fontRemoved(%1)").arg(index)); }
    void fontAboutToBeMoved(int from, int to) override
    {
        add(QStringLiteral("fontAboutToBeMoved(%1,%2)").arg(from).arg(to));
    }
    void fontMoved(int from, int to) override { add(QStringLiteral("fontMoved(%1,%2)").arg(from).arg(to)); }
    void fontValueChanged(const StyleThemeFontValue &, int index, int theme) override
    {
        add(QStringLiteral("fontValueChanged(%1,%2)").arg(index).arg(theme));
    }
    void fontNameChanged(const QString &name, const QString &oldName, int index) override
    {
        add(QStringLiteral("fontNameChanged(%1,%2,%3)").arg(name, oldName).arg(index));
    }
    // Unlike the colour and font insertions, this logs nothing but the index, so the resource's
    // identity must be checked another way.
    void resourceInserted(const StyleThemeResource &, int index) override
    {
        add(QStringLiteral("resourceInserted(%1)").arg(index));
    }
    void resourceRemoved(int index) override { add(QStringLiteral("resourceRemoved(%1)").arg(index)); }
    void resourceAboutToBeMoved(int from, int to) override
    {
        add(QStringLiteral("resourceAboutToBeMoved(%1,%2)").arg(from).arg(to));
    }
    void resourceMoved(int from, int to) override
    {
        add(QStringLiteral("resourceMoved(%1,%2)").arg(from).arg(to));
    }
    void resourceChanged(const StyleThemeResource &, int index) override
    {
        add(QStringLiteral("resourceChanged(%1)").arg(index));
    }
    void resourceNameChanged(const QString &name, const QString &oldName, int index) override
    {
        add(QStringLiteral("resourceNameChanged(%1,%2,%3)").arg(name, oldName).arg(index));
    }

    void objectInserted(StyleObject *object) override
    {
        add(QStringLiteral("objectInserted(%1)").arg(nameOf(object)));
    }
    void objectAboutToBeRemoved(StyleObject *object) override
    {
        add(QStringLiteral("objectAboutToBeRemoved(%1)").arg(nameOf(object)));
    }
    // For an object without an alias nameOf() calls kind(), so both the object and its old parent
    // must still be alive when this hook runs, unless the parent is null, which logs as "null".
    void objectRemoved(StyleObject *object, StyleObject *oldParent) override
    {
        add(QStringLiteral("objectRemoved(%1,%2)").arg(nameOf(object), nameOf(oldParent)));
    }
    void objectAboutToBeMoved(StyleObject *object, StyleObject *newParent, int index) override
    {
        add(QStringLiteral("objectAboutToBeMoved(%1,%2,%3)").arg(nameOf(object), nameOf(newParent)).arg(index));
    }
    void objectMoved(StyleObject *object, StyleObject *oldParent, StyleObject *newParent, int index) override
    {
        // The three names fill %1 to %3 in one call and the index takes %4. Moving an unnamed
        // rectangle from a group to the root at index 2 logs "objectMoved(Rect,Group,Root,2)".
        add(QStringLiteral("objectMoved(%1,%2,%3,%4)")
                .arg(nameOf(object), nameOf(oldParent), nameOf(newParent))
                .arg(index));
    }
    // The parameter is called value because one called mask would hide the static mask() used in
    // the body.
    void objectAboutToChange(StyleObject *object, quint64 value) override
    {
        add(QStringLiteral("objectAboutToChange(%1,%2)").arg(nameOf(object), mask(value)) + probed(object));
    }
    void objectChanged(StyleObject *object, quint64 value) override
    {
        add(QStringLiteral("objectChanged(%1,%2)").arg(nameOf(object), mask(value)) + probed(object));
    }
    void objectCloned(StyleObject *source, StyleObject *copy) override
    {
        add(QStringLiteral("objectCloned(%1,%2)").arg(nameOf(source), nameOf(copy)));
    }
    void objectCloneFinished(StyleObject *source, StyleObject *copy) override
    {
        add(QStringLiteral("objectCloneFinished(%1,%2)").arg(nameOf(source), nameOf(copy)));
    }

private:
    // Every hook ends here, so this one check switches the whole recording on or off.
    void add(const QString &line)
    {
        if (enabled)
            log.append(line);
    }
    // An empty std::function throws when called, hence the test first. The brackets appear
    // whenever a probe is set, so a probe that returns empty text still adds " []".
    QString probed(StyleObject *object) const
    {
        return probe ? QStringLiteral(" [") + probe(object) + QLatin1Char(']') : QString();
    }

    // Keyed by address, and the pointers are never dereferenced through this table. Entries stay
    // until the same address is registered again, so a new object placed where an old one was
    // freed would take over its name; register it anew.
    QHash<const StyleObject *, QString> m_aliases;
};

// A plain tree whose hooks reach a listener.
class RecordingTree : public StyleObjectTree
{
public:
    // Without a listener the tree still works and its hooks do nothing, so a test can build its
    // starting objects silently and attach the listener afterwards.
    explicit RecordingTree(StyleObjectTreeListener *listener = nullptr) : m_listener(listener) {}
    // Removals during teardown leave no lines in a log. To record them, remove the objects while
    // the tree is still alive.
    ~RecordingTree() override
    {
        // The base destructor removes every object; nobody listens by then.
        m_listener = nullptr;
    }

    // Takes effect from the next hook on, and null detaches. Replacing the listener between an
    // about-to hook and its follow-up would split the pair between two logs.
    void setListener(StyleObjectTreeListener *listener) { m_listener = listener; }
    StyleObjectTreeListener *listener() const { return m_listener; }

    // This and the hooks below share one pattern: do nothing without a listener, otherwise pass
    // the arguments on unchanged. A hook added without the null check would crash a tree that has
    // no listener.
    void themeInserted(const QString &name, int index) override { if (m_listener) m_listener->themeInserted(name, index); }
    void themeAboutToBeRemoved(int index) override { if (m_listener) m_listener->themeAboutToBeRemoved(index); }
    void themeRemoved(int index) override { if (m_listener) m_listener->themeRemoved(index); }
    void currentThemeChanged(int current, int previous) override
    {
        if (m_listener) m_listener->currentThemeChanged(current, previous);
    }
    void themeNameChanged(const QString &name, const QString &oldName, int index) override
    {
        if (m_listener) m_listener->themeNameChanged(name, oldName, index);
    }
    void colorInserted(const QString &name, const QUuid &uuid, const QList<StyleThemeColorValue> &values,
                       int index) override
    {
        if (m_listener) m_listener->colorInserted(name, uuid, values, index);
    }
    void colorRemoved(int index) override { if (m_listener) m_listener->colorRemoved(index); }
    void colorAboutToBeMoved(int from, int to) override { if (m_listener) m_listener->colorAboutToBeMoved(from, to); }
    void colorMoved(int from, int to) override { if (m_listener) m_listener->colorMoved(from, to); }
    void colorValueChanged(const StyleShapeFill &oldValue, int index, int theme) override
    {
        if (m_listener) m_listener->colorValueChanged(oldValue, index, theme);
    }
    void colorNameChanged(const QString &name, const QString &oldName, int index) override
    {
        if (m_listener) m_listener->colorNameChanged(name, oldName, index);
    }
    void fontInserted(const QString &name, const QUuid &uuid, const QList<StyleThemeFontValue> &values,
                      int index) override
    {
        if (m_listener) m_listener->fontInserted(name, uuid, values, index);
    }
    void fontRemoved(int index) override { if (m_listener) m_listener->fontRemoved(index); }
    void fontAboutToBeMoved(int from, int to) override { if (m_listener) m_listener->fontAboutToBeMoved(from, to); }
    void fontMoved(int from, int to) override { if (m_listener) m_listener->fontMoved(from, to); }
    void fontValueChanged(const StyleThemeFontValue &oldValue, int index, int theme) override
    {
        if (m_listener) m_listener->fontValueChanged(oldValue, index, theme);
    }
    void fontNameChanged(const QString &name, const QString &oldName, int index) override
    {
        if (m_listener) m_listener->fontNameChanged(name, oldName, index);
    }
    void resourceInserted(const StyleThemeResource &resource, int index) override
    {
        if (m_listener) m_listener->resourceInserted(resource, index);
    }
    void resourceRemoved(int index) override { if (m_listener) m_listener->resourceRemoved(index); }
    void resourceAboutToBeMoved(int from, int to) override
    {
        if (m_listener) m_listener->resourceAboutToBeMoved(from, to);
    }
    void resourceMoved(int from, int to) override { if (m_listener) m_listener->resourceMoved(from, to); }
    void resourceChanged(const StyleThemeResource &oldResource, int index) override
    {
        if (m_listener) m_listener->resourceChanged(oldResource, index);
    }
    void resourceNameChanged(const QString &name, const QString &oldName, int index) override
    {
        if (m_listener) m_listener->resourceNameChanged(name, oldName, index);
    }
    void objectInserted(StyleObject *object) override { if (m_listener) m_listener->objectInserted(object); }
    void objectAboutToBeRemoved(StyleObject *object) override
    {
        if (m_listener) m_listener->objectAboutToBeRemoved(object);
    }
    void objectRemoved(StyleObject *object, StyleObject *oldParent) override
    {
        if (m_listener) m_listener->objectRemoved(object, oldParent);
    }
    void objectAboutToBeMoved(StyleObject *object, StyleObject *newParent, int index) override
    {
        if (m_listener) m_listener->objectAboutToBeMoved(object, newParent, index);
    }
    void objectMoved(StyleObject *object, StyleObject *oldParent, StyleObject *newParent, int index) override
    {
        if (m_listener) m_listener->objectMoved(object, oldParent, newParent, index);
    }
    // One call in gives one call out, with the mask passed whole. Nothing is merged or split here,
    // so the number of change lines in a log equals the number of hook calls made while recording.
    void objectAboutToChange(StyleObject *object, quint64 mask) override
    {
        if (m_listener) m_listener->objectAboutToChange(object, mask);
    }
    void objectChanged(StyleObject *object, quint64 mask) override
    {
        if (m_listener) m_listener->objectChanged(object, mask);
    }
    void objectCloned(StyleObject *source, StyleObject *copy) override
    {
        if (m_listener) m_listener->objectCloned(source, copy);
    }
    void objectCloneFinished(StyleObject *source, StyleObject *copy) override
    {
        if (m_listener) m_listener->objectCloneFinished(source, copy);
    }

private:
    // Not owned. A listener destroyed before the tree must first be detached with setListener() if
    // the tree will still change.
    StyleObjectTreeListener *m_listener;
};
