#pragma once

#include "kavrin/grid/graphics/ScrollableGraphicPrimitive.h"

#include <QElapsedTimer>
#include <QObject>

class QTimer;

namespace Kavrin {

class GridViewBottomRowsPrimitive;
class GridViewCentralRowsPrimitive;
class GridViewColumnsPrimitive;
class GridViewFooterPrimitive;
class GridViewHeaderPrimitive;
class GridViewTopRowsPrimitive;

// The root of a view's primitive tree: splits the view into header, columns,
// rows pinned at the start, central rows, rows pinned at the end and a
// footer, which may slide over the rows while auto-hide is on.
class GridViewLayoutPrimitive : public QObject, public ScrollableGraphicPrimitive
{
    Q_OBJECT
public:
    explicit GridViewLayoutPrimitive(GraphicControl *control);
    ~GridViewLayoutPrimitive() override;

    GridViewHeaderPrimitive *headerGP() const { return m_headerGP; }
    GridViewColumnsPrimitive *columnsGP() const { return m_columnsGP; }
    GridViewFooterPrimitive *footerGP() const { return m_footerGP; }
    GridViewTopRowsPrimitive *topRowsGP() const { return m_topRowsGP; }
    GridViewBottomRowsPrimitive *bottomRowsGP() const { return m_bottomRowsGP; }
    GridViewCentralRowsPrimitive *centralRowsGP() const { return m_centralRowsGP; }

    Qt::Orientation orientation() const { return m_orientation; }
    void setOrientation(Qt::Orientation orientation);
    bool isFooterAutoHide() const { return m_footerAutoHide; }
    void setFooterAutoHide(bool autoHide);
    bool isFooterShown() const { return m_footerShown; }
    // The extent reserved for the footer at the bottom; -1 before the first layout.
    int footerExtent() const { return m_footerExtent; }
    // The footer's top when it is slid out.
    int footerHiddenTop() const { return m_footerHiddenTop; }
    void showFooter();
    void hideFooter();
    void updateFooterPosition(bool repaint);

    QSize rowsAreaSize() const;
    QRect scrollableRowsRect() const;
    QRect columnsViewRect() const;

    void updateLayout() override;

    // The extents reserved for the rows pinned at the start and at the end.
    virtual int topPinnedExtent() const;
    virtual int bottomPinnedExtent() const;
    virtual int rowHeaderWidth() const;

protected:
    // The area layout; views run it between steps of their own.
    void layoutAreas();
    // After each area layout: where, in the control, the panels above the
    // column headers end and the rows begin.
    virtual void areasLaidOut(int panelsBottom, int rowsTop);

private Q_SLOTS:
    void footerUpdateTimeout();

private:
    Q_DISABLE_COPY_MOVE(GridViewLayoutPrimitive)
    int footerSlideDistance() const;

    int m_footerHiddenTop = -1;
    int m_footerExtent = -1;
    GridViewHeaderPrimitive *m_headerGP;
    GridViewColumnsPrimitive *m_columnsGP;
    GridViewFooterPrimitive *m_footerGP;
    GridViewTopRowsPrimitive *m_topRowsGP;
    GridViewBottomRowsPrimitive *m_bottomRowsGP;
    GridViewCentralRowsPrimitive *m_centralRowsGP;
    Qt::Orientation m_orientation = Qt::Horizontal;
    bool m_footerAutoHide = false;
    QTimer *m_footerTimer;
    bool m_footerShown = false;
    int m_footerSlideDuration = 150;
    // Invalid while no slide has started (a hide delay may be pending).
    QElapsedTimer m_footerSlideStart;
};

} // namespace Kavrin
