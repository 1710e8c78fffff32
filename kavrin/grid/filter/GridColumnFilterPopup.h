#pragma once

#include "kavrin/grid/editors/EditorPopup.h"

#include <QColor>
#include <QPixmap>

namespace Kavrin {

class FilterValueGrid;
class GridDistinctValues;
class GridFilterCondition;
class FilterValueModel;
class GridColumn;
class GridSelection;
class GridViewBase;

// The popup of a column's filter button: a balloon below the button with the
// links "Blanks", "No blanks", "Select All", "Unselect All" and "Custom...",
// and the column's distinct values with a check mark each. OK filters the
// view to the checked values. A column keeps its popup, and the check marks
// in it, between showings.
class GridColumnFilterPopup : public EditorPopup
{
    Q_OBJECT
    Q_PROPERTY(bool styled READ isStyled WRITE setStyled)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor)
    Q_PROPERTY(int borderSize READ borderSize WRITE setBorderSize)
    Q_PROPERTY(int borderStyle READ borderStyle WRITE setBorderStyle)
public:
    // A column lists at most this many distinct values.
    static constexpr int MaxValueCount = 100000;

    GridColumnFilterPopup(QWidget *parent, GridColumn *column);
    ~GridColumnFilterPopup() override;

    GridViewBase *view() const { return m_view; }
    GridColumn *column() const { return m_column; }
    FilterValueModel *valueModel() const { return m_model; }
    FilterValueGrid *valueGrid() const { return m_valueGrid; }

    // Fills the value list. A rebuild lists every distinct value of the
    // column anew, unchecked; otherwise the entries stay and only those in
    // rows passing the other columns' filters (and the checked ones) show.
    void updateValues(bool rebuild);

    bool isStyled() const { return m_styled; }
    void setStyled(bool styled);
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor &color) { m_borderColor = color; }
    int borderSize() const { return m_borderSize; }
    void setBorderSize(int size) { m_borderSize = size; }
    int borderStyle() const { return m_borderStyle; }
    void setBorderStyle(int style) { m_borderStyle = style; }

public Q_SLOTS:
    void okClick() override;
    void cancelClick() override;
    void selectionChanged(Kavrin::GridSelection *selection, Kavrin::GridSelection *oldSelection);

private Q_SLOTS:
    void selectBlanksClicked();
    void selectNoBlanksClicked();
    void selectClicked();
    void unselectClicked();
    void customClicked();

protected:
    QIcon getButtonIcon(Buttons kind) const override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(GridColumnFilterPopup)
    QWidget *createCentralWidget();
    // False once the cap is reached: the collecting stops altogether.
    bool collectValues(const QModelIndex &parent, const QList<GridFilterCondition *> &conditions,
                       GridDistinctValues &values) const;
    void setAllChecked(bool checked);
    void applyFilter();
    // The column's condition, made when missing and emptied, for one operator.
    void resetColumnCondition(int valueOperator);
    void selectBlanks(int valueOperator);
    void updateBackground();

    GridViewBase *m_view;
    GridColumn *m_column;
    QPixmap m_background;
    bool m_styled = false;
    QColor m_borderColor;
    int m_borderSize = -1;
    int m_borderStyle = -1;
    FilterValueModel *m_model = nullptr;
    FilterValueGrid *m_valueGrid = nullptr;
};

} // namespace Kavrin
