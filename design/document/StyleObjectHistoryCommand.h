#pragma once

#include "design/document/IHistoryCommand.h"
#include "design/model/StyleObjectRef.h"
#include "design/model/StyleThemeColorValue.h"
#include "design/model/StyleThemeFontValue.h"
#include "design/model/StyleThemeResource.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

class DocumentHistoryManager;
class StyleDocument;
class StyleObject;

// One side of a recorded theme edit. Colour and font values are kept as the
// theme stores them, per theme and with their exclusive flags, so that replay
// gives back exactly what was there, text colours of fonts included.
struct StyleThemeItemState
{
    int index = -1;
    QString name;
    QList<StyleThemeColorValue> colorValues;
    QList<StyleThemeFontValue> fontValues;
    StyleThemeResource resource;
    // The current theme, for the removal of a theme.
    int current = -1;
};

struct StyleThemeHistoryEntry
{
    enum Type : int {
        ThemeInserted = 0,
        ThemeRemoved = 1,
        CurrentThemeChanged = 2,
        ThemeRenamed = 3,
        ColorInserted = 4,
        ColorRemoved = 5,
        ColorValueChanged = 6,
        ColorRenamed = 7,
        ColorMoved = 8,
        FontInserted = 9,
        FontRemoved = 10,
        FontValueChanged = 11,
        FontRenamed = 12,
        FontMoved = 13,
        ResourceInserted = 14,
        ResourceRemoved = 15,
        ResourceMoved = 16,
        ResourceChanged = 17,
        ResourceRenamed = 18
    };

    int type = 0;
    QUuid id;
    int theme = -1;
    StyleThemeItemState before;
    StyleThemeItemState after;
};

struct StyleObjectHistoryEntry
{
    enum Type : int { Inserted = 0, Removed = 1, Moved = 2 };

    int type = Inserted;
    int kind = 0;
    QUuid id;
    // The second id the factory needs: a component's id, a state's id.
    QUuid componentId;
    QUuid oldParent;
    int oldIndex = -1;
    QUuid newParent;
    int newIndex = -1;
};

// Detached copies of one object from before its first and after its last
// change inside a command; either may be missing.
struct StyleObjectStateCopies
{
    StyleObject *before = nullptr;
    StyleObject *after = nullptr;
};

// The snapshots of one command: what the tree and the theme reported while
// the command was open, and copies of every object it touched.
class StyleObjectHistoryData
{
public:
    explicit StyleObjectHistoryData(StyleDocument *document);
    ~StyleObjectHistoryData();

    StyleDocument *document() const { return m_document; }
    bool isEmpty() const { return m_themeChanges.isEmpty() && m_objectChanges.isEmpty() && m_objectStates.isEmpty(); }
    const QList<StyleThemeHistoryEntry> &themeChanges() const { return m_themeChanges; }
    const QList<StyleObjectHistoryEntry> &objectChanges() const { return m_objectChanges; }
    int objectStateCount() const { return int(m_objectStates.size()); }

    void themeInserted(const QString &name, int index);
    void themeAboutToBeRemoved(int index);
    void currentThemeChanged(int current, int previous);
    void themeNameChanged(const QString &name, const QString &oldName, int index);
    void colorInserted(const QString &name, const QUuid &uuid, const QList<StyleThemeColorValue> &values, int index);
    void colorRemoved(int index);
    void colorMoved(int from, int to);
    void colorValueChanged(const StyleShapeFill &oldValue, int index, int theme);
    void colorNameChanged(const QString &name, const QString &oldName, int index);
    void fontInserted(const QString &name, const QUuid &uuid, const QList<StyleThemeFontValue> &values, int index);
    void fontRemoved(int index);
    void fontMoved(int from, int to);
    void fontValueChanged(const StyleThemeFontValue &oldValue, int index, int theme);
    void fontNameChanged(const QString &name, const QString &oldName, int index);
    void resourceInserted(const StyleThemeResource &resource, int index);
    void resourceRemoved(int index);
    void resourceMoved(int from, int to);
    void resourceChanged(const StyleThemeResource &oldResource, int index);
    void resourceNameChanged(const QString &name, const QString &oldName, int index);
    void objectInserted(StyleObject *object);
    void objectAboutToBeRemoved(StyleObject *object);
    void objectRemoved(StyleObject *object, StyleObject *oldParent);
    void objectAboutToBeMoved(StyleObject *object, StyleObject *newParent, int index);
    void objectAboutToChange(StyleObject *object, quint64 mask);
    void objectChanged(StyleObject *object, quint64 mask);

    void apply(bool undo);
    void clear();

private:
    void applyTheme(const StyleThemeHistoryEntry &entry, bool undo);
    void applyObject(const StyleObjectHistoryEntry &entry, bool undo);
    void applyStates(bool undo);
    StyleObject *copyOf(StyleObject *object) const;
    void deleteCopy(StyleObject *copy) const;
    StyleObject *findObject(const QUuid &uuid) const;
    void appendMove(int type, int from, int to, int count);

    StyleDocument *m_document;
    QList<StyleThemeHistoryEntry> m_themeChanges;
    QList<StyleObjectHistoryEntry> m_objectChanges;
    QHash<QUuid, StyleObjectStateCopies> m_objectStates;
};

// The one kind of undo step: records everything the tree and the theme report
// while it is open and replays it from its snapshots.
class StyleObjectHistoryCommand : public HistoryCommand
{
public:
    StyleObjectHistoryCommand(DocumentHistoryManager *history, int kind, const QString &subject);
    ~StyleObjectHistoryCommand() override;

    void setSelectionBefore(StyleObjectRef object);
    void setDescription(int kind, const QString &subject);
    int kind() const { return m_kind; }
    const QString &subject() const { return m_subject; }
    const QUuid &selectionBefore() const { return m_selectionBefore; }
    const QUuid &selectionAfter() const { return m_selectionAfter; }
    StyleObjectHistoryData *data() const { return m_data; }
    DocumentHistoryManager *history() const { return m_history; }

    // Whether the step is worth keeping: something was recorded or the
    // selection moved. Fixes the display text.
    bool finish(StyleObjectRef selected);

    void undo() override;
    void redo() override;

private:
    void replay(bool undo);

    DocumentHistoryManager *m_history;
    StyleObjectHistoryData *m_data;
    QUuid m_selectionBefore;
    QUuid m_selectionAfter;
    int m_kind;
    QString m_subject;
};
