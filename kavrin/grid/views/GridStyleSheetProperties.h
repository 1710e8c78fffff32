/*
 * Generates the properties and accessors that join the grid widget to its slot store. A style
 * sheet's qproperty- entry is written through the Qt property of that name, whose setter puts the
 * value into one slot; the getter reads the same slot back, converted to the property's type.
 * Three lists have to agree for this to work: the Slot enum, the Q_PROPERTY lines and the accessor
 * lines with their literal slot numbers. The compiler does not compare them, so a wrong number
 * would silently read and write another property's value.
 */
#pragma once

// The grid widget's style-sheet properties. A style sheet themes a grid by
// setting them, e.g. "Kavrin--GridBase { qproperty-cellHeight: 40; }"; the
// values are only stored (GridStyleSheetInfo) and read where they apply.
//
// The grid widget's class body names them right after its rootView property,
// so that the property of slot s has the index s + 1:
//     Q_PROPERTY(Kavrin::GridViewBase *rootView READ rootView)
//     KVR_GRID_STYLE_SHEET_PROPERTIES(m_styleSheetInfo)
// where m_styleSheetInfo is its GridStyleSheetInfo member. The macro also
// gives the public styleSheetValue and proxy accessors and the private
// property accessors; it leaves the class body in private access.

#include "kavrin/grid/views/GridStyleSheetInfo.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>

// Makes one getter and setter pair over a single slot. The setter wraps the value in its exact
// type, so the getter normally returns it without conversion. Any written value counts as set,
// even 0 or false: after setHeaderHeight(0) the slot is valid and isSet(4) is true, while an
// untouched slot also reads as 0 but is not set. Code that must tell the two apart has to ask the
// store, not the getter. The setter only stores; it asks for no layout or repaint. The info
// argument is pasted as text, so it must name a member reachable inside the class.
#define KVR_GRID_STYLE_SHEET_ACCESSORS(info, Type, Name, slot) \
    Type get##Name() const { return info.get<Type>(slot); } \
    void set##Name(const Type &value) { info.setValue(slot, QVariant::fromValue(value)); }

// To add a property at the end, put its enum entry before SlotCount, its Q_PROPERTY line after
// cellHeight and its accessor line with number 49, giving it index 50. One inserted in the middle
// shifts each later number. For example, cellHeight: 40 calls setCellHeight(40), which fills slot
// 48, the property at index 49. Accessor names may differ from the property's, as
// getFilterToolIcon does for columnFilterToolIcon, but READ and WRITE must match the generated
// names. The proxy accessors pass this as a GridBase, so the macro suits only that class or one
// derived from it. Comments inside must be block comments, since the joined lines would extend a
// line comment.
#define KVR_GRID_STYLE_SHEET_PROPERTIES(info) \
    Q_PROPERTY(QColor fixedSeparatorColor READ getFixedSeparatorColor WRITE setFixedSeparatorColor) \
    Q_PROPERTY(int fixedSeparatorWidth READ getFixedSeparatorWidth WRITE setFixedSeparatorWidth) \
    Q_PROPERTY(int fixedSeparatorStyle READ getFixedSeparatorStyle WRITE setFixedSeparatorStyle) \
    Q_PROPERTY(QColor viewBackgroundColor READ getViewBackgroundColor WRITE setViewBackgroundColor) \
    Q_PROPERTY(int headerHeight READ getHeaderHeight WRITE setHeaderHeight) \
    Q_PROPERTY(QColor headerColor READ getHeaderColor WRITE setHeaderColor) \
    Q_PROPERTY(QBrush headerBrush READ getHeaderBrush WRITE setHeaderBrush) \
    Q_PROPERTY(QColor headerTextColor READ getHeaderTextColor WRITE setHeaderTextColor) \
    Q_PROPERTY(QFont headerTextFont READ getHeaderTextFont WRITE setHeaderTextFont) \
    Q_PROPERTY(int headerTextFontSize READ getHeaderTextFontSize WRITE setHeaderTextFontSize) \
    Q_PROPERTY(QString headerTextFontFamily READ getHeaderTextFontFamily WRITE setHeaderTextFontFamily) \
    Q_PROPERTY(QColor headerBorderColor READ getHeaderBorderColor WRITE setHeaderBorderColor) \
    Q_PROPERTY(int headerBorderSize READ getHeaderBorderSize WRITE setHeaderBorderSize) \
    Q_PROPERTY(int headerBorderStyle READ getHeaderBorderStyle WRITE setHeaderBorderStyle) \
    Q_PROPERTY(int summaryItemHeight READ getSummaryItemHeight WRITE setSummaryItemHeight) \
    Q_PROPERTY(QColor summaryItemTextColor READ getSummaryItemTextColor WRITE setSummaryItemTextColor) \
    Q_PROPERTY(QColor summaryItemBackgroundColor READ getSummaryItemBackgroundColor WRITE setSummaryItemBackgroundColor) \
    Q_PROPERTY(QColor summaryItemBorderColor READ getSummaryItemBorderColor WRITE setSummaryItemBorderColor) \
    Q_PROPERTY(int summaryItemBorderSize READ getSummaryItemBorderSize WRITE setSummaryItemBorderSize) \
    Q_PROPERTY(int summaryItemBorderStyle READ getSummaryItemBorderStyle WRITE setSummaryItemBorderStyle) \
    Q_PROPERTY(int summaryGroupItemHeight READ getSummaryGroupItemHeight WRITE setSummaryGroupItemHeight) \
    Q_PROPERTY(QColor summaryGroupItemTextColor READ getSummaryGroupItemTextColor WRITE setSummaryGroupItemTextColor) \
    Q_PROPERTY(QColor summaryGroupItemBackgroundColor READ getSummaryGroupItemBackgroundColor WRITE setSummaryGroupItemBackgroundColor) \
    Q_PROPERTY(QColor summaryGroupItemBorderColor READ getSummaryGroupItemBorderColor WRITE setSummaryGroupItemBorderColor) \
    Q_PROPERTY(int summaryGroupItemBorderSize READ getSummaryGroupItemBorderSize WRITE setSummaryGroupItemBorderSize) \
    Q_PROPERTY(int summaryGroupItemBorderStyle READ getSummaryGroupItemBorderStyle WRITE setSummaryGroupItemBorderStyle) \
    Q_PROPERTY(QColor groupColorLevel0 READ getGroupColorLevel0 WRITE setGroupColorLevel0) \
    Q_PROPERTY(QColor groupColorLevel1 READ getGroupColorLevel1 WRITE setGroupColorLevel1) \
    Q_PROPERTY(QColor groupColorLevel2 READ getGroupColorLevel2 WRITE setGroupColorLevel2) \
    Q_PROPERTY(QColor groupColorLevel3 READ getGroupColorLevel3 WRITE setGroupColorLevel3) \
    Q_PROPERTY(QColor groupColorLevel4 READ getGroupColorLevel4 WRITE setGroupColorLevel4) \
    Q_PROPERTY(QColor groupColorLevel5 READ getGroupColorLevel5 WRITE setGroupColorLevel5) \
    Q_PROPERTY(QColor groupColorLevel6 READ getGroupColorLevel6 WRITE setGroupColorLevel6) \
    Q_PROPERTY(QColor groupColorLevel7 READ getGroupColorLevel7 WRITE setGroupColorLevel7) \
    Q_PROPERTY(int keepGroupLevelExpanded READ getKeepGroupLevelExpanded WRITE setKeepGroupLevelExpanded) \
    Q_PROPERTY(bool columnAutoWidth READ getColumnAutoWidth WRITE setColumnAutoWidth) \
    Q_PROPERTY(bool rowAutoHeight READ getRowAutoHeight WRITE setRowAutoHeight) \
    Q_PROPERTY(QPixmap focusRowIndicatorIcon READ getFocusRowIndicatorIcon WRITE setFocusRowIndicatorIcon) \
    Q_PROPERTY(QPixmap sortAscendingIcon READ getSortAscendingIcon WRITE setSortAscendingIcon) \
    Q_PROPERTY(QPixmap sortDescendingIcon READ getSortDescendingIcon WRITE setSortDescendingIcon) \
    Q_PROPERTY(QPixmap columnFilterToolIcon READ getFilterToolIcon WRITE setFilterToolIcon) \
    Q_PROPERTY(QPixmap columnFilterToolBoldIcon READ getFilterToolBoldIcon WRITE setFilterToolBoldIcon) \
    Q_PROPERTY(QPixmap columnMenuToolIcon READ getColumnMenuToolIcon WRITE setColumnMenuToolIcon) \
    Q_PROPERTY(QPixmap editorPopupOkIcon READ getEditorPopupOkIcon WRITE setEditorPopupOkIcon) \
    Q_PROPERTY(QPixmap editorPopupCancelIcon READ getEditorPopupCancelIcon WRITE setEditorPopupCancelIcon) \
    Q_PROPERTY(QPixmap editorPopupCrossIcon READ getEditorPopupCrossIcon WRITE setEditorPopupCrossIcon) \
    Q_PROPERTY(int gridLineWidth READ getGridLineWidth WRITE setGridLineWidth) \
    Q_PROPERTY(int columnHeight READ getColumnHeight WRITE setColumnHeight) \
    Q_PROPERTY(int cellHeight READ getCellHeight WRITE setCellHeight) \
public: \
    /* The value of a slot, for reading. */ \
    QVariant &styleSheetValue(int slot) { return info.value(slot); } \
    QWidget *itemViewProxy(QAbstractItemView::SelectionBehavior behavior) \
    { \
        return Kavrin::GridStyleSheetInfo::itemViewProxy(this, behavior); \
    } \
    Kavrin::GridRowCheckBox *rowCheckBoxProxy() { return info.rowCheckBoxProxy(this); } \
    Kavrin::GridRowRadioButton *rowRadioButtonProxy() { return info.rowRadioButtonProxy(this); } \
\
private: \
    KVR_GRID_STYLE_SHEET_ACCESSORS(info, QColor, FixedSeparatorColor, 0) \
    KVR_GRID_STYLE_SHEET_ACCESSORS(info, int, FixedSeparatorWidth, 1) \
    KVR_GRID_STYLE_SHEET_ACCESSORS(info, int, FixedSeparatorStyle, 2) \
    KVR_GRID_STYLE_SHEET_ACCESSORS(info, QColor, ViewBackgroundColor, 3) \
    KVR_GRID_STYLE_SHEET_ACCESSORS(info, int, HeaderHeight, 4) \
    KVR_GRID_STYLE_SHEET_ACCESSORS(info, QColor, HeaderColor, 5) \
    KVR_GRID_STYLE_SHEET_ACCESSORS(info, QBrush, HeaderBrush, 6) \
    KVR_GRID_STYLE_SHEET_ACCESSORS(info, QColor, HeaderTextColor, 7) \
    KVR_GRID_STYLE_SHEET_ACCESSORS(info, QFont, HeaderTextFont, 8) \
    KVR_GRID_STYLE_SHEET_ACCESSORS(info, int, HeaderTextFontSize, 9) \
    KVR_GRID_STYLE_SHEET_ACCESSORS(info, QString, HeaderTextFontFamily, 10) \
    KVR_GRID_STYLE_SHEET_ACCESSORS(info, QColor, HeaderBorderColor, 11) \
    KVR_GRID_STYLE_SHEET_ACCESSORS(info, int, HeaderBorderSize, 12) \
    KVR_GRID_STYLE_SHEET_ACCESSORS(info, int, HeaderBorderStyle, 13) \
    KVR_GRID_STYLE_SHEET_ACCESSORS(info, int, SummaryItemHeight, 14) \
    KVR_GRID_STYLE_SHEET_ACCESSORS(info, QColor, SummaryItemTextColor, 15) \
    KVR_GRID_STYLE_SHEET_ACCESSORS(info, QColor, SummaryItemBackgroundColor, 16) \
    KVR_GRID_STYLE_SHEET_ACCESSORS(info, QColor, SummaryItemBorderColor, 17) \
    KVR_GRID_STYLE_SHEET_ACCESSORS(info, int, SummaryItemBorderSize, 18) \
    KVR_GRID_STYLE_SHEET_ACCESSORS(info, int, SummaryItemBorderStyle, 19) \
    KVR_GRID_STYLE_SHEET_ACCESSORS(info, int, SummaryGroupItemHeight, 20) \
    KVR_GRID_STYLE_SHEET_ACCESSORS(info, QColor, SummaryGroupItemTextColor, 21) \
    KVR_GRID_STYLE_SHEET_ACCESSORS(info, QColor, SummaryGroupItemBackgroundColor, 22) \
    KVR_GRID_STYLE_SHEET_ACCESSORS(info, QColor, SummaryGroupItemBorderColor, 23) \
    KVR_GRID_STYLE_SHEET_ACCESSORS(info, int, SummaryGroupItemBorderSize, 24) \
    KVR_GRID_STYLE_SHEET_ACCESSORS(info, int, SummaryGroupItemBorderStyle, 25) \
    KVR_GRID_STYLE_SHEET_ACCESSORS(info, QColor, GroupColorLevel0, 26) \
    KVR_GRID_STYLE_SHEET_ACCESSORS(info, QColor, GroupColorLevel1, 27) \
    KVR_GRID_STYLE_SHEET_ACCESSORS(info, QColor, GroupColorLevel2, 28) \
    KVR_GRID_STYLE_SHEET_ACCESSORS(info, QColor, GroupColorLevel3, 29) \
    KVR_GRID_STYLE_SHEET_ACCESSORS(info, QColor, GroupColorLevel4, 30) \
    KVR_GRID_STYLE_SHEET_ACCESSORS(info, QColor, GroupColorLevel5, 31) \
    KVR_GRID_STYLE_SHEET_ACCESSORS(info, QColor, GroupColorLevel6, 32) \
    KVR_GRID_STYLE_SHEET_ACCESSORS(info, QColor, GroupColorLevel7, 33) \
    KVR_GRID_STYLE_SHEET_ACCESSORS(info, int, KeepGroupLevelExpanded, 34) \
    KVR_GRID_STYLE_SHEET_ACCESSORS(info, bool, ColumnAutoWidth, 35) \
    KVR_GRID_STYLE_SHEET_ACCESSORS(info, bool, RowAutoHeight, 36) \
    KVR_GRID_STYLE_SHEET_ACCESSORS(info, QPixmap, FocusRowIndicatorIcon, 37) \
    KVR_GRID_STYLE_SHEET_ACCESSORS(info, QPixmap, SortAscendingIcon, 38) \
    KVR_GRID_STYLE_SHEET_ACCESSORS(info, QPixmap, SortDescendingIcon, 39) \
    KVR_GRID_STYLE_SHEET_ACCESSORS(info, QPixmap, FilterToolIcon, 40) \
    KVR_GRID_STYLE_SHEET_ACCESSORS(info, QPixmap, FilterToolBoldIcon, 41) \
    KVR_GRID_STYLE_SHEET_ACCESSORS(info, QPixmap, ColumnMenuToolIcon, 42) \
    KVR_GRID_STYLE_SHEET_ACCESSORS(info, QPixmap, EditorPopupOkIcon, 43) \
    KVR_GRID_STYLE_SHEET_ACCESSORS(info, QPixmap, EditorPopupCancelIcon, 44) \
    KVR_GRID_STYLE_SHEET_ACCESSORS(info, QPixmap, EditorPopupCrossIcon, 45) \
    KVR_GRID_STYLE_SHEET_ACCESSORS(info, int, GridLineWidth, 46) \
    KVR_GRID_STYLE_SHEET_ACCESSORS(info, int, ColumnHeight, 47) \
    KVR_GRID_STYLE_SHEET_ACCESSORS(info, int, CellHeight, 48)
