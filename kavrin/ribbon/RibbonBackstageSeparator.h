#pragma once

#include <QFrame>

namespace Kavrin {

// A line between the parts of a backstage page.
class RibbonBackstageSeparator : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(Qt::Orientation orientation READ orientation WRITE setOrientation)
public:
    explicit RibbonBackstageSeparator(QWidget *parent = nullptr);
    ~RibbonBackstageSeparator() override;

    Qt::Orientation orientation() const;
    void setOrientation(Qt::Orientation orientation);

private:
    Q_DISABLE_COPY_MOVE(RibbonBackstageSeparator)
};

} // namespace Kavrin
