#pragma once

#include "kavrin/ribbon/RibbonButton.h"

namespace Kavrin {

// The simplified ribbon's "more" button at the right of the single row.
class RibbonOverflowMenuButton : public RibbonButton
{
public:
    explicit RibbonOverflowMenuButton(QWidget *parent = nullptr);
    ~RibbonOverflowMenuButton() override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(RibbonOverflowMenuButton)
};

} // namespace Kavrin
