#pragma once

#include "kavrin/grid/graphics/GraphicPrimitive.h"

namespace Kavrin {

class GridTableView;

// A button of the header's leading corner: the columns button above the row
// headers, or, in banded views, the bands button above it. It is drawn as a
// header section with a drop-down glyph while its quick customization is on.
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
    int maxViewItemCount() const { return m_maxViewItemCount; }
    void setMaxViewItemCount(int count);
    // Opens the list at a screen position. The list of columns and bands
    // arrives with the quick customization; until then nothing opens.
    void showPopup(const QPoint &globalPos);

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
    int m_maxViewItemCount = 10;
};

} // namespace Kavrin
