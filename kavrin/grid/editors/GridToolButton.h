#pragma once

#include <QPushButton>

namespace Kavrin {

class GridToolButtonPrivate;

// A flat push button of the grid's group and find panels. It never takes the
// focus, so a click leaves the keyboard with the grid.
class GridToolButton : public QPushButton
{
    Q_OBJECT
public:
    explicit GridToolButton(QWidget *parent = nullptr);
    ~GridToolButton() override;

    bool hasMenu() const;
    // Shows the menu arrow without a menu set: the panel opens its own popup.
    void setHasMenu(bool hasMenu);

    QSize sizeHint() const override;
    // The blank the style leaves between the button's left edge and its
    // icon or text: what stands beside the button may reach into it.
    int contentInset() const;

    GridToolButtonPrivate *kvr_d() const { return m_d; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void initStyleOption(QStyleOptionButton *option) const override;

private:
    Q_DISABLE_COPY_MOVE(GridToolButton)
    QSize contentSize() const;
    GridToolButtonPrivate *m_d;
};

// The tool buttons of the group panel, told apart from the find panel's by
// their class (style sheets and the panel's layout look for it).
class GridGroupPanelToolButton : public GridToolButton
{
    Q_OBJECT
public:
    explicit GridGroupPanelToolButton(QWidget *parent = nullptr);

private:
    Q_DISABLE_COPY_MOVE(GridGroupPanelToolButton)
};

} // namespace Kavrin
