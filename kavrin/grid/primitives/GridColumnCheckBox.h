#pragma once

#include <QCheckBox>
#include <QPointer>

namespace Kavrin {

class GridColumnBase;

// A box of the quick customization list that shows and hides one column or band.
class GridColumnCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit GridColumnCheckBox(GridColumnBase *column, QWidget *parent = nullptr);
    ~GridColumnCheckBox() override;

    GridColumnBase *column() const { return m_column; }

private:
    Q_DISABLE_COPY_MOVE(GridColumnCheckBox)
    QPointer<GridColumnBase> m_column;
};

} // namespace Kavrin
