#pragma once

#include "kavrin/grid/GridFilterCondition.h"

#include <QPointer>

namespace Kavrin {

class GridFindPanelPrimitive;

// The find filter's one condition: a record passes when one of the searched
// columns shows the panel's text (or, in a tree, an expanded parent has a
// child that passes). It follows the panel's text, case and columns as they
// change, and is never stored.
class FindFilterCondition : public GridFilterCondition
{
public:
    FindFilterCondition(GridFilter *filter, GridFindPanelPrimitive *panel);
    ~FindFilterCondition() override;

    GridFindPanelPrimitive *panel() const { return m_panel; }

    bool isTrue(const QModelIndex &index) override;
    GridFilterCondition *clone() const override;
    QString createPresentation() override;
    int conditionCount() const override;
    bool saveToXML(IXmlStreamWriter *writer) override;
    bool loadFromXML(IXmlStreamReader *reader) override;

private:
    // The panel is a QObject that may go before the controller's filter.
    QPointer<GridFindPanelPrimitive> m_panel;
};

} // namespace Kavrin
