#pragma once

#include "kavrin/grid/primitives/GridTranslucentWindow.h"

#include <QColor>

namespace Kavrin {

// One of the two arrows that point at the place a dragged column would go.
// direction: 1 and 2 the two carets as drawn, 3 and 4 the second turned by a
// quarter turn either way.
class ColumnArrowWidget : public GridTranslucentWindow
{
    Q_OBJECT
public:
    ColumnArrowWidget(QWidget *grid, int direction);
    ~ColumnArrowWidget() override;

    int direction() const { return m_direction; }
    // Dark red on a light window palette, red on a dark one.
    QColor color() const { return m_color; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(ColumnArrowWidget)
    QColor m_color;
    int m_direction;
};

} // namespace Kavrin
