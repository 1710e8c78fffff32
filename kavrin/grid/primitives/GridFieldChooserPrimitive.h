#pragma once

#include "kavrin/grid/primitives/GridCloseButtonPrimitive.h"
#include "kavrin/grid/primitives/GridWinShadowedPrimitive.h"

#include <QSize>

namespace Kavrin {

class GridColumnBase;
class GridFieldChooserPanel;
class GridViewBase;

// The field chooser's close button: hides the chooser through its view.
class GridFieldChooserCloseButtonPrimitive : public GridCloseButtonPrimitive
{
    Q_OBJECT
public:
    GridFieldChooserCloseButtonPrimitive(GraphicPrimitive *parent, GridViewBase *view);
    ~GridFieldChooserCloseButtonPrimitive() override;

    void click(QMouseEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(GridFieldChooserCloseButtonPrimitive)
    GridViewBase *m_view;
};

// The field chooser: a floating, shadowed panel at the right edge of a view
// that lists the view's hidden columns as tabs, one list per field chooser
// provider of the view (the second stands on the left). Card views let
// fields be dropped onto it to reorder them.
class GridFieldChooserPrimitive : public GridWinShadowedPrimitive
{
public:
    static constexpr int PrimitiveId = 2;

    GridFieldChooserPrimitive(GridViewBase *view, GraphicPrimitive *parent);
    ~GridFieldChooserPrimitive() override;

    GridViewBase *view() const { return m_view; }
    GridFieldChooserCloseButtonPrimitive *closeButton() const { return m_closeButton; }
    GridFieldChooserPanel *panel1() const { return m_panel1; }
    GridFieldChooserPanel *panel2() const { return m_panel2; }

    // The tabs follow the view's columns again.
    void updateColumns();
    // Drops the tabs of a column that is going, at once.
    void removeColumn(const GridColumnBase *column);
    void setVisible(bool visible);
    bool isVisible() const;
    void setDropEnabled(bool enabled);
    bool isDropEnabled() const { return m_dropEnabled; }
    // A column is dragged over the chooser: its frame stands out.
    void showDropTarget(bool show);
    bool isDropTargetShown() const { return m_dropTarget; }

    // The one colour of the captions and hints: the theme's light colour,
    // moved until it reads on the chooser's ground; the shade keeps it
    // readable in every corner.
    QColor textColor() const;

    void updateLayout() override;
    QSize sizeHint() const override;
    void paintContent(QPainter *painter) override;

private:
    QPen framePen() const;
    QBrush groundBrush() const;
    // The room above the lists: none while the group-by box's field chooser
    // button shows, as the chooser then hangs below the box; else the close
    // button.
    QSize topArea() const;
    // How far below the layout's top the chooser hangs: the box's height
    // while its field chooser button shows.
    int hangingDepth() const;
    bool isChooserButtonShown() const;

    GridViewBase *m_view;
    GridFieldChooserCloseButtonPrimitive *m_closeButton;
    GridFieldChooserPanel *m_panel1 = nullptr;
    GridFieldChooserPanel *m_panel2 = nullptr;
    mutable QSize m_size;
    bool m_dropTarget = false;
    bool m_dropEnabled = false;
};

} // namespace Kavrin
