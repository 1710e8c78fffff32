/*
 * Holds the settings of a grid view, from scroll bars and grid lines to fonts, selection, drag and
 * drop, zoom and the new row, with the enumerations that some of them take. Many settings are a
 * getter and setter pair over one private field, whose starting value stands at its declaration;
 * others share a field or work out their answer from one. Since a style sheet can take precedence
 * in a getter, the value read back may differ from the one last stored. Changes that affect the
 * layout go through requestUpdate(), whose argument decides whether the cell metrics are measured
 * again before the layout pass.
 */
#pragma once

#include "kavrin/grid/GridGlobal.h"
#include "kavrin/grid/views/GridViewOptionsAbstract.h"

#include <QAbstractItemView>
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QMargins>
#include <QPalette>
#include <QPen>
#include <QStringList>

namespace Kavrin {

// A forward declaration is enough because this header uses GridBase just as a pointer return type;
// code that calls into the grid needs the full class.
class GridBase;

// How the grid's scroll bars are shown; stored by the options and passed on.
// A view that becomes a grid's root view is given GridScrollBars.
enum ScrollBarsMode {
    DefaultScrollBars = 0,
    GridScrollBars = 4
};

// How rows scroll: 1 scrolls row by row over cached row positions.
enum ScrollItemStyle {
    ScrollByItem = 0,
    ScrollByPixel = 1
};

// Which grid lines the cells draw; the cell metrics read it.
enum LinesStyle {
    // These are consecutive numbers, not bit flags, so compare them with ==. LinesHorizontal (3) &
    // LinesVertical (5) gives 1, which equals LinesBoth although the two have nothing in common as
    // settings. Each separated variant is its plain style plus one: 1 and 2, 3 and 4, 5 and 6.
    LinesNone = 0,
    LinesBoth = 1,
    LinesBothSeparated = 2,
    LinesHorizontal = 3,
    LinesHorizontalSeparated = 4,
    LinesVertical = 5,
    LinesVerticalSeparated = 6
};

// How the new row draws attention while it is edited.
enum HighlightEffect {
    HighlightPulse = 0,
    HighlightSteady = 1
};

// The options every grid view owns. Getters consult the grid's style-sheet
// values first where a style sheet may theme them; setters that change the
// look or the layout ask the view for an update through its update bracket,
// so a batch of changes is applied once.
class GridViewOptions : public GridViewOptionsAbstract
{
    Q_OBJECT
public:
    // Unscoped enumerators belong to the class, so outside code writes
    // GridViewOptions::RowStyleNoGroupIndent, and they convert to int without a cast.
    enum RowStyle {
        RowStyleDefault = 0,
        RowStyleNoGroupIndent = 1
    };

    // 1 and 3 select whole rows, 2 and 4 single cells; 3 and 4 select many.
    enum SelectionPolicy {
        NoSelection = 0,
        RowSelection = 1,
        CellSelection = 2,
        MultiRowSelection = 3,
        MultiCellSelection = 4
    };

    // The places are alternatives held in a single field, so choosing one replaces the one chosen
    // before; they cannot be combined with |.
    enum GroupSummaryPlace {
        SummaryDefault = 0,
        SummaryInGroupRow = 1,
        SummaryUnderGroupCaption = 2,
        SummaryInGroupFooter = 3
    };

    // Three styles exist, so a plain yes or no cannot express the choice; see
    // setPreviewExpandButtonVisible().
    enum PreviewRowExpandStyle {
        PreviewAlwaysExpanded = 0,
        PreviewExpandButton = 1,
        // A small icon in the row's first cell instead of the tab.
        PreviewExpandIcon = 2
    };

    // Explicit, so a view pointer is not silently converted into a new set of options where a
    // function expects one.
    explicit GridViewOptions(GridViewBase *view);
    ~GridViewOptions() override;

    // Overrides the virtual of GridViewOptionsAbstract, so a caller holding the base pointer ends
    // up here; the signature has to stay in step with the base.
    void updateOptions(Changes changes) override;

    bool isShowWaitCursor() const;
    void setShowWaitCursor(bool show);
    ScrollBarsMode scrollBars() const;
    void setScrollBars(ScrollBarsMode mode);
    bool isScrollBarsTransparent() const;
    void setScrollBarsTransparent(bool transparent);
    bool isGroupsHeader() const;
    void setGroupsHeader(bool visible);
    ScrollItemStyle scrollRowStyle() const;
    void setScrollRowStyle(ScrollItemStyle style);
    RowStyle rowStyle() const;
    void setRowStyle(RowStyle style);
    bool isColumnAutoScroll() const;
    void setColumnAutoScroll(bool autoScroll);
    bool isRowsAutoScroll() const;
    void setRowsAutoScroll(bool autoScroll);

    LinesStyle gridLines() const;
    void setGridLines(LinesStyle lines);
    // Returned by value: changing the returned pen leaves the options alone until it is handed
    // back through setGridLinePen().
    QPen gridLinePen() const;
    void setGridLinePen(const QPen &pen);
    // The brush, colour and width have no fields of their own. They are parts of m_gridLinePen, so
    // setting a whole pen afterwards replaces all three.
    QBrush gridLineBrush() const;
    void setGridLineBrush(const QBrush &brush);
    QColor gridLineColor() const;
    void setGridLineColor(const QColor &color);
    int gridLineWidth() const;
    void setGridLineWidth(int width);

    int columnHeight() const;
    void setColumnHeight(int height);
    QFont columnFont() const;
    void setColumnFont(const QFont &font);
    QPen columnPen() const;
    void setColumnPen(const QPen &pen);
    int cellWidth() const;
    void setCellWidth(int width);
    int cellHeight() const;
    void setCellHeight(int height);
    QFont cellFont() const;
    void setCellFont(const QFont &font);
    QPalette cellPalette() const;
    void setCellPalette(const QPalette &palette);
    // Fonts are stored per group level, so setting one for level 2 leaves levels 0 and 1 without
    // an entry of their own.
    QFont groupRowFont(int level) const;
    void setGroupRowFont(const QFont &font, int level);
    // Takes no level, unlike the group fonts and palettes: one height serves all group levels, so
    // a larger font on one level has to fit the same row height as the others.
    int groupRowHeight() const;
    void setGroupRowHeight(int height);
    QPalette groupPalette(int level) const;
    // The level comes first here but last in setGroupRowFont(); mind the order when calling the
    // two side by side.
    void setGroupPalette(int level, const QPalette &palette);

    bool isSortEnabled() const;
    void setSortEnabled(bool enabled);
    bool isGroupSortEnabled() const;
    void setGroupSortEnabled(bool enabled);
    bool isModelDecoration() const;
    void setModelDecoration(bool decoration);
    double selectedDecorationOpacity() const;
    void setSelectedDecorationOpacity(double opacity);
    bool isRubberBandSelection() const;
    void setRubberBandSelection(bool rubberBand);

    QColor backgroundColor() const;
    void setBackgroundColor(const QColor &color);
    QColor borderColor() const;
    void setBorderColor(const QColor &color);
    QMargins borderMargins() const;
    void setBorderMargins(const QMargins &margins);
    bool isBorderStyled() const;
    void setBorderStyled(bool styled);
    int borderWidth() const;
    void setBorderWidth(int width);
    bool isTransparentBackground() const;
    void setTransparentBackground(bool transparent);

    QBrush groupsHeaderBrush() const;
    void setGroupsHeaderBrush(const QBrush &brush);
    // Shares m_groupsHeaderBrush with groupsHeaderBrush(), as there is no separate colour field.
    QColor groupsHeaderColor() const;
    void setGroupsHeaderColor(const QColor &color);
    QPen groupsHeaderBorderPen() const;
    void setGroupsHeaderBorderPen(const QPen &pen);
    QColor groupsHeaderTextColor() const;
    void setGroupsHeaderTextColor(const QColor &color);
    QFont groupsHeaderTextFont() const;
    void setGroupsHeaderTextFont(const QFont &font);
    int groupsHeaderHeight() const;
    void setGroupsHeaderHeight(int height);
    QString groupsHeaderText() const;
    void setGroupsHeaderText(const QString &text);

    bool isFilterEnabled() const;
    void setFilterEnabled(bool enabled);
    bool isFilterAutoHide() const;
    void setFilterAutoHide(bool autoHide);
    int filterPanelHeight() const;
    void setFilterPanelHeight(int height);
    bool isAllowFilterEditor() const;
    void setAllowFilterEditor(bool allow);
    QString findPanelPlaceholderText() const;
    void setFindPanelPlaceholderText(const QString &text);
    bool isColumnFilterPopupStyled() const;
    void setColumnFilterPopupStyled(bool styled);
    QPen columnFilterPopupBorder() const;
    void setColumnFilterPopupBorder(const QPen &pen);

    bool isDragEnabled() const;
    void setDragEnabled(bool enabled);
    bool isDropEnabled() const;
    void setDropEnabled(bool enabled);
    QAbstractItemView::DragDropMode dragDropMode() const;
    void setDragDropMode(QAbstractItemView::DragDropMode mode);
    Qt::DropActions supportedDropActions() const;
    void setSupportedDropActions(Qt::DropActions actions);
    bool isModelItemsDragEnabled() const;
    void setModelItemsDragEnabled(bool enabled);

    bool isZoomEnabled() const;
    void setZoomEnabled(bool enabled);
    // The stored factor while zoom is enabled, else 1.0.
    double zoomFactor() const;
    // While zoom is disabled, zoomFactor() reports 1.0 whatever is passed here: after
    // setZoomFactor(1.5) with zoom off, layout code asking for the factor still gets 1.0.
    void setZoomFactor(double factor);
    bool isZoomIndicatorActive() const;
    void setZoomIndicatorActive(bool active);

    bool isCellButtonAutoRaise() const;
    void setCellButtonAutoRaise(bool autoRaise);
    bool isAutoCreateColumns() const;
    void setAutoCreateColumns(bool autoCreate);
    bool isMainMenuDisabled() const;
    // The sense is negative here and in setSummaryMenuDisabled(): true switches the menu off,
    // whereas for the enabled options around them true switches the feature on.
    void setMainMenuDisabled(bool disabled);
    bool isSummaryMenuDisabled() const;
    void setSummaryMenuDisabled(bool disabled);
    bool isFieldChooserEnabled() const;
    void setFieldChooserEnabled(bool enabled);
    bool isFindEnabled() const;
    void setFindEnabled(bool enabled);
    QStringList findColumnList() const;
    void setFindColumnList(const QStringList &columns);

    SelectionPolicy selectionPolicy() const;
    void setSelectionPolicy(SelectionPolicy policy);
    // Has no setter or field; the answer follows from the selection policy. MultiRowSelection (3)
    // and MultiCellSelection (4) allow many, the default RowSelection (1) does not.
    bool isMultiSelect() const;

    ItemPosition newRowPlace() const;
    void setNewRowPlace(ItemPosition place);
    QString newRowText() const;
    void setNewRowText(const QString &text);
    HighlightEffect newRowHighlightEffect() const;
    void setNewRowHighlightEffect(HighlightEffect effect);
    int newRowFlashInterval() const;
    void setNewRowFlashInterval(int msecs);
    double newRowOpacity() const;
    void setNewRowOpacity(double opacity);

    bool isAlternatingRowColors() const;
    void setAlternatingRowColors(bool alternating);
    bool isFocusFrameEnabled() const;
    void setFocusFrameEnabled(bool enabled);

    bool isFooterSummaryVisible() const;
    void setFooterSummaryVisible(bool visible);
    GroupSummaryPlace groupSummaryPlace() const;
    void setGroupSummaryPlace(GroupSummaryPlace place);

    bool isColumnHidingEnabled() const;
    void setColumnHidingEnabled(bool enabled);
    bool isColumnMovingEnabled() const;
    void setColumnMovingEnabled(bool enabled);
    bool isLastColumnMovingEnabled() const;
    void setLastColumnMovingEnabled(bool enabled);
    bool isColumnHidingOnGroupingEnabled() const;
    void setColumnHidingOnGroupingEnabled(bool enabled);
    bool isGroupingEnabled() const;
    void setGroupingEnabled(bool enabled);
    bool isRowRemoveEnabled() const;
    void setRowRemoveEnabled(bool enabled);
    bool isKeepFocusedRow() const;
    void setKeepFocusedRow(bool keep);
    bool isFastScrollEffect() const;
    void setFastScrollEffect(bool fast);
    bool isFocusFollowsMouse() const;
    void setFocusFollowsMouse(bool follows);
    bool isColumnHeaderHints() const;
    void setColumnHeaderHints(bool hints);

    int keepGroupLevelExpanded() const;
    // The counterpart of keepGroupLevelExpanded(), despite the different word order in the name.
    void setGroupKeepLevelExpanded(int level);

    bool isPreviewRowEnabled() const;
    void setPreviewRowEnabled(bool enabled);
    PreviewRowExpandStyle previewRowExpandStyle() const;
    void setPreviewRowExpandStyle(PreviewRowExpandStyle style);
    // A shorthand for choosing the expand style by a bool. There is no matching getter or field,
    // so the result is read back through previewRowExpandStyle().
    void setPreviewExpandButtonVisible(bool visible);
    int previewRowHeight() const;
    void setPreviewRowHeight(int height);
    QString previewRowText() const;
    void setPreviewRowText(const QString &text);

    bool isRowAutoHeight() const;
    void setRowAutoHeight(bool autoHeight);
    bool isGestureEnabled() const;
    void setGestureEnabled(bool enabled);

protected:
    GridBase *grid() const;
    // Asks the view for a layout pass; with metrics, the cell metrics are
    // measured again first.
    void requestUpdate(bool metrics);

private:
    // Deletes the copy and move operations, so options cannot be duplicated along with their link
    // to a view; passing settings to another view means calling its setters.
    Q_DISABLE_COPY_MOVE(GridViewOptions)
    void setPreviewExpandStyle(PreviewRowExpandStyle style);
    void repaintView();
    // A sort order that sorting switched off no longer allows.
    void clearSorting();
    // A style-sheet value of the grid; invalid when none is set.
    const QVariant &styleSheetValue(int slot) const;

    bool m_showWaitCursor = true;
    ScrollBarsMode m_scrollBars = DefaultScrollBars;
    bool m_groupsHeader = true;
    ScrollItemStyle m_scrollRowStyle = ScrollByItem;
    RowStyle m_rowStyle = RowStyleDefault;
    bool m_columnAutoScroll = true;
    bool m_rowsAutoScroll = true;
    LinesStyle m_gridLines = LinesBothSeparated;
    // A default constructed QPen is a solid black line of width 1, so without further setup this
    // pen does draw.
    QPen m_gridLinePen;
    // Starts at -1, which is no usable height. Code that reads the field directly has to deal with
    // that before doing arithmetic; the same goes for the other sizes that start at -1.
    int m_columnHeight = -1;
    QFont m_columnFont;
    QPen m_columnPen;
    int m_cellWidth = -1;
    int m_cellHeight = -1;
    QFont m_cellFont;
    // Keyed by group level and sparse. Test for an entry before relying on it, since
    // QHash::value() returns a default constructed font for a level that was not set.
    QHash<int, QFont> m_groupRowFonts;
    bool m_sortEnabled = true;
    // Kept apart from m_sortEnabled, so the two can hold different values.
    bool m_groupSortEnabled = true;
    bool m_modelDecoration = true;
    // A fraction, not a percentage: 0.5 means half opaque.
    double m_selectedDecorationOpacity = 0.5;
    bool m_rubberBandSelection = true;
    QColor m_borderColor = Qt::black;
    QBrush m_groupsHeaderBrush;
    QPen m_groupsHeaderBorderPen;
    // A default constructed QColor is invalid, so isValid() can tell an unset text colour from a
    // chosen one, black included.
    QColor m_groupsHeaderTextColor;
    QFont m_groupsHeaderTextFont;
    int m_groupsHeaderHeight = -1;
    QString m_groupsHeaderText;
    bool m_transparentBackground = false;
    bool m_filterEnabled = true;
    int m_filterPanelHeight = -1;
    bool m_allowFilterEditor = true;
    QString m_findPanelPlaceholderText;
    bool m_columnFilterPopupStyled = true;
    // Qt::NoPen must be spelled out, because a default constructed QPen would draw a black border.
    QPen m_columnFilterPopupBorder = QPen(Qt::NoPen);
    bool m_dragEnabled = true;
    QAbstractItemView::DragDropMode m_dragDropMode = QAbstractItemView::NoDragDrop;
    // A real flag set, unlike the enumerations above: copy (1) and move (2) combine to 3. Link is
    // not included until a caller adds it.
    Qt::DropActions m_supportedDropActions = Qt::CopyAction | Qt::MoveAction;
    bool m_modelItemsDragEnabled = false;
    bool m_zoomEnabled = true;
    // Holds the raw factor; use zoomFactor() for measuring, since this field does not show whether
    // zoom is enabled.
    double m_zoomFactor = 1.0;
    bool m_zoomIndicatorActive = true;
    bool m_cellButtonAutoRaise = false;
    bool m_autoCreateColumns = true;
    bool m_mainMenuDisabled = false;
    bool m_summaryMenuDisabled = false;
    bool m_fieldChooserEnabled = true;
    bool m_findEnabled = true;
    QStringList m_findColumnList;
    SelectionPolicy m_selectionPolicy = RowSelection;
    ItemPosition m_newRowPlace = NoPosition;
    QString m_newRowText;
    bool m_alternatingRowColors = true;
    bool m_focusFrameEnabled = true;
    int m_groupRowHeight = -1;
    QHash<int, QPalette> m_groupPalettes;
    bool m_footerSummaryVisible = false;
    GroupSummaryPlace m_groupSummaryPlace = SummaryDefault;
    bool m_columnHidingEnabled = true;
    bool m_columnMovingEnabled = true;
    // Starts off while m_columnMovingEnabled starts on, so allowing columns to move does not by
    // itself set this one.
    bool m_lastColumnMovingEnabled = false;
    bool m_columnHidingOnGroupingEnabled = true;
    bool m_groupingEnabled = true;
    bool m_rowRemoveEnabled = true;
    bool m_keepFocusedRow = true;
    bool m_fastScrollEffect = false;
    bool m_focusFollowsMouse = false;
    bool m_previewRowEnabled = false;
    int m_keepGroupLevelExpanded = -1;
    PreviewRowExpandStyle m_previewRowExpandStyle = PreviewAlwaysExpanded;
    // Starts with a real height, unlike the fields that begin at -1, so it can be used as it
    // stands.
    int m_previewRowHeight = 50;
    QString m_previewRowText;
    HighlightEffect m_newRowHighlightEffect = HighlightPulse;
    // In milliseconds: at 170 there are just under six intervals in a second. A smaller number
    // makes the effect faster.
    int m_newRowFlashInterval = 170;
    double m_newRowOpacity = 0.7;
    bool m_rowAutoHeight = false;
    bool m_columnHeaderHints = true;
    // Off by default, so a view has to opt in through setGestureEnabled().
    bool m_gestureEnabled = false;
};

} // namespace Kavrin
