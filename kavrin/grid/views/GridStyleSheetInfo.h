#pragma once

#include <QAbstractItemView>
#include <QList>
#include <QMetaType>
#include <QVariant>

class QWidget;

namespace Kavrin {

class GridBase;
class GridRowCheckBox;
class GridRowRadioButton;

// The values a style sheet sets through the grid widget's properties, kept
// until the grid's next style change without a style sheet. The readers
// (options, summaries, icons, separators) prefer a set value to their own.
class GridStyleSheetInfo
{
public:
    // Slots of the values; the grid's property of a slot has the index slot + 1.
    enum Slot {
        FixedSeparatorColor = 0,
        FixedSeparatorWidth,
        FixedSeparatorStyle,
        ViewBackgroundColor,
        HeaderHeight,
        HeaderColor,
        HeaderBrush,
        HeaderTextColor,
        HeaderTextFont,
        HeaderTextFontSize,
        HeaderTextFontFamily,
        HeaderBorderColor,
        HeaderBorderSize,
        HeaderBorderStyle,
        SummaryItemHeight,
        SummaryItemTextColor,
        SummaryItemBackgroundColor,
        SummaryItemBorderColor,
        SummaryItemBorderSize,
        SummaryItemBorderStyle,
        SummaryGroupItemHeight,
        SummaryGroupItemTextColor,
        SummaryGroupItemBackgroundColor,
        SummaryGroupItemBorderColor,
        SummaryGroupItemBorderSize,
        SummaryGroupItemBorderStyle,
        GroupColorLevel0,
        GroupColorLevel7 = GroupColorLevel0 + 7,
        KeepGroupLevelExpanded,
        ColumnAutoWidth,
        RowAutoHeight,
        FocusRowIndicatorIcon,
        SortAscendingIcon,
        SortDescendingIcon,
        ColumnFilterToolIcon,
        ColumnFilterToolBoldIcon,
        ColumnMenuToolIcon,
        EditorPopupOkIcon,
        EditorPopupCancelIcon,
        EditorPopupCrossIcon,
        GridLineWidth,
        ColumnHeight,
        CellHeight,
        SlotCount
    };

    GridStyleSheetInfo();
    virtual ~GridStyleSheetInfo();

    // The stored value; invalid when no style sheet set it. Slots outside
    // 0..SlotCount-1 are not allowed.
    QVariant &value(int slot);
    const QVariant &value(int slot) const;
    bool isSet(int slot) const { return value(slot).isValid(); }
    void setValue(int slot, const QVariant &value);
    // Forgets every value: what code set through the grid's properties lasts
    // only until its next style change without a style sheet.
    void reset();

    // The value as T: directly when it holds a T, else converted; the type's
    // default when it is not set or does not convert.
    template <typename T>
    T get(int slot) const
    {
        return convertValue<T>(value(slot));
    }

    template <typename T>
    static T convertValue(const QVariant &value)
    {
        const QMetaType target = QMetaType::fromType<T>();
        if (value.metaType() == target)
            return value.value<T>();
        T result{};
        if (value.isValid())
            QMetaType::convert(value.metaType(), value.constData(), target, &result);
        return result;
    }

    // The widget the style measures and paints rows with: the grid itself
    // under a style sheet (so that its rules apply), else one hidden table
    // view shared by all grids, set to the behaviour and the grid's
    // alternating colours.
    static QWidget *itemViewProxy(GridBase *grid, QAbstractItemView::SelectionBehavior behavior);
    // Hidden button proxies of the grid, made on first use.
    GridRowCheckBox *rowCheckBoxProxy(GridBase *grid);
    GridRowRadioButton *rowRadioButtonProxy(GridBase *grid);

private:
    Q_DISABLE_COPY_MOVE(GridStyleSheetInfo)
    QList<QVariant> m_values;
    GridRowCheckBox *m_rowCheckBox = nullptr;
    GridRowRadioButton *m_rowRadioButton = nullptr;
};

// Border styles of the style sheet's grid properties: 25 dotted, 26 dashed,
// 27 dash-dot, 28 dash-dot-dot, anything else solid.
Qt::PenStyle kvr_toPenStyle(int style);

} // namespace Kavrin
