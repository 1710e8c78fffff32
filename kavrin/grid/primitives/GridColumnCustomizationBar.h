#pragma once

#include "kavrin/widgets/ScrollWidgetBar.h"

namespace Kavrin {

class GridColumnCheckBox;
class GridViewBase;

// The scrolling list of column boxes inside the quick customization popup.
class GridColumnCustomizationBar : public ScrollWidgetBar
{
    Q_OBJECT
public:
    GridColumnCustomizationBar(GridViewBase *view, QWidget *parent = nullptr);
    ~GridColumnCustomizationBar() override;

    GridViewBase *view() const { return m_view; }
    GridColumnCheckBox *checkBox(int index) const;
    // Shows or hides every column of the list in one view update, those
    // whose boxes are disabled as well.
    void setChecked(bool checked);
    // Lays the boxes and the bar out again after their texts or states changed.
    void refreshLayout();

protected:
    QColor getButtonColor() override;

private:
    Q_DISABLE_COPY_MOVE(GridColumnCustomizationBar)
    GridViewBase *m_view;
};

} // namespace Kavrin
