#pragma once

#include <QWidget>

namespace Kavrin {

// The base of a page shown beside the backstage's command column.
class RibbonBackstagePage : public QWidget
{
    Q_OBJECT
public:
    explicit RibbonBackstagePage(QWidget *parent = nullptr);
    ~RibbonBackstagePage() override;

private:
    Q_DISABLE_COPY_MOVE(RibbonBackstagePage)
};

} // namespace Kavrin
