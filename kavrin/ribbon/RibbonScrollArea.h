#pragma once

#include "kavrin/widgets/AbstractScrollArea.h"

namespace Kavrin {

// The family's scroll area on the ribbon's workspace colour: its scroll ranges
// follow viewportSizeHint, which subclasses answer with their content size.
class RibbonScrollArea : public AbstractScrollArea
{
    Q_OBJECT
public:
    explicit RibbonScrollArea(QWidget *parent = nullptr);
    ~RibbonScrollArea() override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    QSize viewportSizeHint() const override;
    void updateScrollBars();

private:
    Q_DISABLE_COPY_MOVE(RibbonScrollArea)
};

} // namespace Kavrin
