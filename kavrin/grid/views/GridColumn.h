#pragma once

#include "kavrin/grid/GridSummary.h"
#include "kavrin/grid/editors/GridEditor.h"
#include "kavrin/grid/views/GridColumnBase.h"

#include <QIcon>
#include <QList>
#include <QPointer>
#include <QString>

class QWidget;

namespace Kavrin {

class CellButtonClickEventArgs;
class CellButtonEventArgs;
class GridCellButtonInfo;
class GridEditorRepository;
class GridColumnFilterPopup;
class GridFilterValueCondition;
class GridModelDataBinding;

// A column bound to one model column through a data binding of the view's
// controller; the binding lives as long as the column. It sorts, groups,
// filters and summarizes through its view, keeps its cell buttons, and owns
// the editor repository that paints and edits its cells.
class GridColumn : public GridColumnBase
{
    Q_OBJECT
    Q_PROPERTY(bool checkable READ isCheckable WRITE setCheckable)
    Q_PROPERTY(bool checked READ isChecked WRITE setChecked NOTIFY toggled)
public:
    // The theme icon of a cell button added without an icon of its own; a
    // button with its own icon counts as RemoveButton.
    enum CellButtonIcon {
        EllipsisButton = 0,
        RefreshButton = 1,
        RemoveButton = 2,
        CalendarButton = 3
    };
    Q_ENUM(CellButtonIcon)

    // When a cell shows a button, and whether it slides in.
    enum CellButtonActivatePolicy {
        AlwaysShow = 0,
        AlwaysShowSliding = 1,
        ShowOnMouseOver = 2,
        ShowOnMouseOverSliding = 3,
        ShowOnFocus = 4,
        ShowOnFocusSliding = 5
    };
    Q_ENUM(CellButtonActivatePolicy)

    GridColumn(GridViewBase *view, int modelColumn, const QString &caption = QString());
    ~GridColumn() override;

    GridModelDataBinding *dataBinding() const { return m_binding; }
    // The bound model column; -1 without a binding.
    int modelColumn() const;

    // Editing. The repository is made by the view on first use and owned by
    // the column; the editor type 0 lets the view choose by the first row's
    // value.
    GridEditor::Type editorType() const { return m_editorType; }
    void setEditorType(GridEditor::Type type);
    GridEditorRepository *editorRepository();
    // Whether the repository was made already (editorRepository makes it).
    bool hasEditorRepository() const { return m_editorRepository != nullptr; }
    // Takes the repository (null leaves none) and deletes the previous one.
    void setEditorRepository(GridEditorRepository *repository);

    // Sorting.
    SortOrder sortOrder() const;
    void setSortOrder(SortOrder order);
    int sortIndex() const { return -1; }
    void setSortIndex(int index) { Q_UNUSED(index); }
    bool isSortEnabled() const { return m_sortEnabled; }
    void setSortEnabled(bool enabled);
    bool isGroupSortEnabled() const { return m_groupSortEnabled; }
    void setGroupSortEnabled(bool enabled);
    bool sortCaseSensitivity() const { return m_sortCaseSensitivity; }
    void setSortCaseSensitivity(bool caseSensitive) { m_sortCaseSensitivity = caseSensitive; }
    bool isSortLocaleAware() const { return m_sortLocaleAware; }
    void setSortLocaleAware(bool localeAware) { m_sortLocaleAware = localeAware; }

    // Grouping.
    int groupIndex() const;
    void setGroupIndex(int index);
    bool isGroupingEnabled() const { return m_groupingEnabled; }
    void setGroupingEnabled(bool enabled);
    bool isHidingOnGroupingEnabled() const { return m_hidingOnGroupingEnabled; }
    void setHidingOnGroupingEnabled(bool enabled) { m_hidingOnGroupingEnabled = enabled; }

    // Summaries of the footer and of the group rows.
    void setFooterSummary(GridSummary::SummaryType type);
    void setDefaultGroupSummary(GridSummary::SummaryType type);
    // The summary shown in the group rows of groupColumn (null: of every
    // grouping column without a setting of its own).
    void setGroupSummary(GridColumn *groupColumn, GridSummary::SummaryType type);

    // Filtering.
    bool isFilterButtonVisible() const;
    void setFilterButtonVisible(bool visible);
    const QString &filterButtonToolTip() const { return m_filterButtonToolTip; }
    void setFilterButtonToolTip(const QString &toolTip) { m_filterButtonToolTip = toolTip; }
    GridFilterValueCondition *filterCondition() const { return m_filterCondition; }
    // Opens the column's filter popup at a global position (its arrow's tip),
    // made on the first showing and kept, with its check marks, until an OK
    // leaves nothing checked or deleteFilterPopup.
    void showFilterPopup(const QPoint &position);
    GridColumnFilterPopup *filterPopup() const;
    // Drops the column's value condition and its popup.
    void deleteFilterPopup();

    // The header's check box.
    bool isCheckable() const { return m_checkable; }
    void setCheckable(bool checkable);
    // The model's header check state when it has one, else the stored flag.
    bool isChecked() const;

    int rowSpan() const;
    void setRowSpan(int rowSpan);

    // Cell buttons; each call returns the new button's index.
    int addButton(CellButtonIcon icon, ItemPosition position = AtEnd,
                  CellButtonActivatePolicy policy = AlwaysShow, const QString &text = QString(),
                  const QString &toolTip = QString());
    int addButton(const QIcon &icon, ItemPosition position = AtEnd,
                  CellButtonActivatePolicy policy = AlwaysShow, const QString &text = QString(),
                  const QString &toolTip = QString());
    bool removeButton(int index);
    int buttonCount() const { return int(m_buttons.size()); }
    GridCellButtonInfo *button(int index) const;
    const QList<GridCellButtonInfo *> &buttons() const { return m_buttons; }

    int extraWidth() const override;
    void initStyleOption(QStyleOptionHeader &option) const override;
    void click(QMouseEvent *event) override;
    QString getToolTipText() const override;
    // Refreshes the column's own actions (the table column's fixing actions).
    virtual void updateActions();

public Q_SLOTS:
    void setChecked(bool checked);

Q_SIGNALS:
    void buttonClicked(Kavrin::CellButtonClickEventArgs *args);
    void buttonStateChanged(Kavrin::CellButtonEventArgs *args);
    void toggled(bool checked);

private:
    // The popup keeps the column's value condition and lets go of itself.
    friend class GridColumnFilterPopup;
    // Every shown cell of the column made anew.
    void updateCells();
    int appendButton(int kind, const QIcon &icon, ItemPosition position, CellButtonActivatePolicy policy,
                     const QString &text, const QString &toolTip);
    // Drops the repository's defaults from the binding and deletes it.
    // A column being destroyed has no cells left to make anew.
    void releaseEditorRepository(bool remakeCells = true);

    Q_DISABLE_COPY_MOVE(GridColumn)
    GridModelDataBinding *m_binding;
    GridEditorRepository *m_editorRepository = nullptr;
    GridEditor::Type m_editorType = GridEditor::Auto;
    bool m_filterButtonVisible = true;
    QString m_filterButtonToolTip;
    GridFilterValueCondition *m_filterCondition = nullptr;
    QPointer<GridColumnFilterPopup> m_filterPopup;
    QList<GridCellButtonInfo *> m_buttons;
    bool m_sortLocaleAware = false;
    bool m_sortCaseSensitivity = false;
    bool m_sortEnabled = true;
    bool m_groupSortEnabled = true;
    bool m_groupingEnabled = true;
    bool m_hidingOnGroupingEnabled = true;
    bool m_checkable = false;
    bool m_checked = false;
};

} // namespace Kavrin
