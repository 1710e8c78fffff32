#pragma once

#include "kavrin/grid/graphics/GraphicPrimitive.h"
#include "kavrin/grid/primitives/GridColumnsQuickCustomization.h"

#include <QPointer>

namespace Kavrin {

class GridTableColumnFrozenPlaceButtonGraphic;
class GridTableQuickSelectButtonPrimitive;
class GridTableView;

// A button of the header's leading corner: the columns button above the row
// headers, or, in banded views, the bands button above it. It is drawn as a
// header section with a drop-down glyph while its quick customization is on,
// and opens the list that shows and hides the columns (or bands). The columns
// button also carries the row headers' pinned-place and select-all buttons.
class GridColumnQuickButtonPrimitive : public GraphicPrimitive
{
public:
    enum Kind {
        ColumnsButton = 0,
        BandsButton = 1
    };

    GridColumnQuickButtonPrimitive(GraphicPrimitive *parent, GridTableView *view, Kind kind);
    ~GridColumnQuickButtonPrimitive() override;

    GridTableView *view() const { return m_view; }
    Kind kind() const { return m_kind; }
    // The options of its kind switch the button and its list on.
    bool isButtonEnabled() const;
    bool isMenuVisible() const;
    // Items the list shows before it scrolls.
    int maxViewItemCount() const;
    void setMaxViewItemCount(int count);
    // Opens the list at a screen position, moved back inside the available
    // screen area when it would pass its right or bottom edge.
    void showPopup(const QPoint &globalPos);
    GridColumnsQuickCustomization *popup() const { return m_popup.data(); }
    GridTableColumnFrozenPlaceButtonGraphic *pinnedPlaceButton() const { return m_pinnedPlaceButton; }
    GridTableQuickSelectButtonPrimitive *quickSelectButton() const { return m_quickSelectButton; }

    // On paper the corner is an empty header section: the list it opens is
    // the screen's.
    void printSection(QPainter &painter);

    void updateLayout() override;

    QSize sizeHint() const override;
    void paintEvent(QPainter &painter) override;
    void mousePressEvent(const QPoint &point, QMouseEvent *event) override;
    void mouseReleaseEvent(const QPoint &point, QMouseEvent *event) override;
    void mouseOverEvent(const QPoint &point) override;
    void mouseOutEvent() override;
    void toolTipEvent(const QPoint &point, QHelpEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(GridColumnQuickButtonPrimitive)
    GridTableView *m_view;
    Kind m_kind;
    bool m_printing = false;
    // Parented to the grid widget, which may delete it first.
    QPointer<GridColumnsQuickCustomization> m_popup;
    GridTableColumnFrozenPlaceButtonGraphic *m_pinnedPlaceButton;
    GridTableQuickSelectButtonPrimitive *m_quickSelectButton;
};

} // namespace Kavrin
