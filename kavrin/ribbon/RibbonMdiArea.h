#pragma once

#include <QMdiArea>

namespace Kavrin {

// An MDI area that places its own tab bar inside its contents margins.
class RibbonMdiArea : public QMdiArea
{
public:
    explicit RibbonMdiArea(QWidget *parent = nullptr);
    ~RibbonMdiArea() override;

protected:
    bool event(QEvent *event) override;
    static void fixupTabBar(RibbonMdiArea *area);

private:
    Q_DISABLE_COPY_MOVE(RibbonMdiArea)
};

} // namespace Kavrin
