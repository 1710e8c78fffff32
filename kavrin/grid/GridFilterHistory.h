#pragma once

#include <QList>
#include <QObject>

namespace Kavrin {

class GridFilter;
class GridFilterGroupCondition;
class IXmlStreamReader;
class IXmlStreamWriter;

// The last root conditions given to a filter, oldest first, at most five.
class GridFilterHistory : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxEntries = 5;

    explicit GridFilterHistory(GridFilter *filter);
    ~GridFilterHistory() override;

    GridFilter *filter() const { return m_filter; }
    int count() const { return int(m_conditions.size()); }
    int currentIndex() const { return m_currentIndex; }
    // Null when the index is out of range.
    GridFilterGroupCondition *getCondition(int index) const;

    // Takes ownership; drops the entries after the current one.
    void addCondition(GridFilterGroupCondition *condition);
    // Installs a clone of the entry as the filter's root and activates it.
    void setCurrentIndex(int index);
    void clear();

    bool saveToXML(IXmlStreamWriter *writer);
    bool loadFromXML(IXmlStreamReader *reader);

signals:
    void changed();

private:
    friend class GridFilter;
    // Takes the other history's entries and current index in place of these.
    void adopt(GridFilterHistory &other);

    GridFilter *m_filter;
    QList<GridFilterGroupCondition *> m_conditions;
    int m_currentIndex = -1;
};

} // namespace Kavrin
