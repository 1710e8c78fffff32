#pragma once

#include <QWidget>

namespace Kavrin {

class GridColumnCheckBox;
class GridColumnCustomizationBar;
class GridViewBase;
class TextLinkButton;

// The popup of a corner quick button: one box per column (or band) that
// shows or hides it, under two links that check or uncheck them all. The
// header panels add and remove the boxes as the view's columns come and go.
class GridColumnsQuickCustomization : public QWidget
{
    Q_OBJECT
public:
    explicit GridColumnsQuickCustomization(GridViewBase *view);
    ~GridColumnsQuickCustomization() override;

    GridViewBase *view() const { return m_view; }
    GridColumnCustomizationBar *bar() const { return m_bar; }
    TextLinkButton *selectAllButton() const { return m_selectAll; }
    TextLinkButton *unselectAllButton() const { return m_unselectAll; }
    GridColumnCheckBox *checkBoxOf(const QObject *column) const;

    void columnAdded(QObject *column);
    void columnRemoved(QObject *column);
    // Brings the boxes in line with their columns and sizes the popup to them.
    void updateLayout();
    // Its button is going: the popup closes without touching the view again.
    void detach();

public Q_SLOTS:
    void columnBoxClicked(bool checked);
    void selectClicked();
    void unselectClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(GridColumnsQuickCustomization)
    GridViewBase *m_view;
    TextLinkButton *m_selectAll = nullptr;
    TextLinkButton *m_unselectAll = nullptr;
    GridColumnCustomizationBar *m_bar = nullptr;
};

} // namespace Kavrin
