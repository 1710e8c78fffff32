#pragma once

#include "kavrin/grid/graphics/ScrollableGraphicPrimitive.h"

#include <QHash>
#include <QList>

namespace Kavrin {

class GridColumnBase;
class GridFieldChooserPrimitive;
class GridFieldChooserProvider;
class GridTabColumnPrimitiveBase;

// One list of the field chooser: a tab per item of its provider, of which
// the hidden columns show (every column while the chooser takes drops), with
// the provider's caption running up the left edge and its hint while the
// list is empty. It scrolls when the tabs do not fit.
class GridFieldChooserPanel : public ScrollableGraphicPrimitive
{
public:
    // The chooser's margin at 96 DPI, around and between its lists.
    static constexpr int Margin = 5;

    GridFieldChooserPanel(GraphicPrimitive *parent, GridFieldChooserProvider *provider);
    ~GridFieldChooserPanel() override;

    GridFieldChooserProvider *provider() const { return m_provider; }
    GridFieldChooserPrimitive *fieldChooser() const;
    // The shown tabs, in the provider's item order.
    QList<GridTabColumnPrimitiveBase *> columnTabs() const;
    GridTabColumnPrimitiveBase *columnTab(const GridColumnBase *column) const;
    // No tab shows: the hint does.
    bool isEmpty() const { return m_empty; }

    // Tabs for the provider's items as they are now; tabs of items still
    // there are kept.
    void updateColumns();
    // Drops the column's tab at once.
    void removeColumn(const GridColumnBase *column);
    // The size the list wants below a top area of that height, bounded by
    // the view's height; the width grows by a scroll bar when it must scroll.
    QSize contentSize(int topHeight) const;

    void updateLayout() override;
    void paintEvent(QPainter &painter) override;
    void wheelEvent(const QPoint &point, QWheelEvent *event) override;
    DropResult checkDragDropEvent(const QPoint &point, GridDragDropObject *object) override;

private:
    bool isTabShown(const GridTabColumnPrimitiveBase *tab) const;
    QSize tabSize() const;
    int captionWidth() const;
    // Places the shown tabs one below the other and sets the view size.
    void arrangeTabs();

    QHash<const GridColumnBase *, GridTabColumnPrimitiveBase *> m_tabs;
    GridFieldChooserProvider *m_provider;
    bool m_empty = true;
};

} // namespace Kavrin
