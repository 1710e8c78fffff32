#pragma once

#include "kavrin/grid/GridFilterHistory.h"
#include "kavrin/grid/primitives/GridWinShadowedPrimitive.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>

namespace Kavrin {

class GridFilterHistoryCloseButtonPrimitive;
class GridPushButtonPrimitive;
class GridViewLayoutPrimitive;

// The balloon over the filter panel's text that lists the filter's history,
// one button an entry, under the title "Filter History"; a click makes the
// entry current and shows the filter panel.
class FilterHistoryPopupPrimitive : public QObject, public GridWinShadowedPrimitive
{
    Q_OBJECT
public:
    FilterHistoryPopupPrimitive(GridViewLayoutPrimitive *layout, GridFilterHistory *history);
    ~FilterHistoryPopupPrimitive() override;

    GridFilterHistory *history() const { return m_history; }
    const QList<GridPushButtonPrimitive *> &items() const { return m_items; }
    GridFilterHistoryCloseButtonPrimitive *closeButton() const { return m_closeButton; }
    // The title's height: the bold font's plus the scaled margin above and below.
    int headerHeight() const;

    void updateLayout() override;
    QSize sizeHint() const override;
    void paintContent(QPainter *painter) override;

protected:
    bool drawsOwnEdge() const override { return true; }

public Q_SLOTS:
    void itemClicked();
    void fillItems();

private:
    Q_DISABLE_COPY_MOVE(FilterHistoryPopupPrimitive)
    QList<GridPushButtonPrimitive *> m_items;
    QPointer<GridFilterHistory> m_history;
    GridFilterHistoryCloseButtonPrimitive *m_closeButton;
    QSize m_size;
};

} // namespace Kavrin
