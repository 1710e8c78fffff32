#pragma once

#include <QModelIndex>
#include <QObject>
#include <QSet>
#include <QString>

class QIODevice;

namespace Kavrin {

class GridFilterCondition;
class GridFilterGroupCondition;
class GridFilterHistory;
class GridModelController;
class IXmlStreamReader;
class IXmlStreamWriter;

// One filter of a grid: an active flag and a root condition deciding which
// model rows are shown, optionally with a history of earlier roots.
class GridFilter : public QObject
{
    Q_OBJECT

public:
    explicit GridFilter(GridModelController *controller);
    ~GridFilter() override;

    GridModelController *controller() const { return m_controller; }
    GridFilterGroupCondition *condition() const { return m_condition; }
    GridFilterHistory *history() const { return m_history; }

    bool isActive() const { return m_active; }
    void setActive(bool active);

    // Takes ownership. Passing the current root keeps it.
    void setCondition(GridFilterGroupCondition *condition, bool addToHistory);
    void clear();
    int conditionCount() const;
    bool validateIndex(const QModelIndex &index) const;
    void setHistoryEnabled(bool enabled);

    QString getPresentation(GridFilterCondition *condition);
    QString getName();
    void setName(const QString &name) { m_name = name; }

    // Conditions presented without their own brackets for the moment.
    bool isUnbracketed(const GridFilterCondition *condition) const;
    void setUnbracketed(const GridFilterCondition *condition, bool unbracketed);

    // Prototypes for XML element names that are not condition classes; the
    // registry owns them. A null prototype unregisters the name.
    static void addFactory(const QString &name, GridFilterCondition *prototype);
    // A new condition for an element's local name, or null when unknown.
    static GridFilterCondition *createCondition(const QString &localName);

    bool saveToXML(IXmlStreamWriter *writer);
    bool saveToDevice(QIODevice *device);
    bool saveToFile(const QString &fileName);
    // Reading is all or nothing: a refused document leaves the filter as it was.
    bool loadFromXML(IXmlStreamReader *reader);
    bool loadFromDevice(QIODevice *device);
    bool loadFromFile(const QString &fileName);

private:
    friend class GridModelController;
    friend class GridFilterHistory;
    // Its grid-state document holds the filter as one of its sections.
    friend class GridViewBase;

    bool saveDataToXML(IXmlStreamWriter *writer, bool withHistory);
    bool loadDataFromXML(IXmlStreamReader *reader);
    void replaceCondition(GridFilterGroupCondition *condition);
    void refreshController();
    // Empties the root and deactivates without refreshing or notifying.
    void reset();

    GridModelController *m_controller;
    GridFilterGroupCondition *m_condition = nullptr;
    QString m_name;
    bool m_active = false;
    QSet<const GridFilterCondition *> m_unbracketed;
    GridFilterHistory *m_history = nullptr;
};

} // namespace Kavrin
