#pragma once

#include <QColor>
#include <QGradient>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QPalette>
#include <QRect>

namespace Kavrin {

class GridBase;

// The one theme of all grid widgets: the palette their own decorations
// (group rows, group-by box, filter popups, shade buttons) are painted with,
// optionally derived from a shade colour, and the grid's icons by kind with
// the application's overrides. It knows every living grid and refreshes their
// views when the theme changes; the grids create and delete it.
class GridThemeManager
{
public:
    enum IconKind {
        NoIcon = 0,
        ColumnQuickButtonIcon = 1,
        FocusRowIndicatorIcon = 2,
        ColumnFilterIcon = 3,
        ColumnFilterBoldIcon = 4,
        ColumnMenuIcon = 5,
        SortAscendingIcon = 6,
        SortDescendingIcon = 7,
        PinIcon = 8,
        UnpinIcon = 9,
        FrozenPlaceLeftIcon = 10,
        FrozenPlaceRightIcon = 11,
        CellDragIcon = 12,
        EditingRowIcon = 13,
        EditingRowInvalidIcon = 14,
        EditingRowValidIcon = 15,
        ZoomInIcon = 16,
        ZoomOutIcon = 17,
        NewRowIcon = 18,
        CellButtonCalendarIcon = 19,
        RemoveRowIcon = 20,
        CellButtonMoreIcon = 21,
        HelpIcon = 22,
        CellButtonRefreshIcon = 23,
        FieldChooserIcon = 24,
        GroupByBoxIcon = 25,
        GroupByColumnIcon = 26,
        GroupCollapsedIcon = 27,
        GroupExpandedIcon = 28,
        AlignLeftIcon = 29,
        AlignCenterIcon = 30,
        AlignRightIcon = 31,
        FixColumnLeftIcon = 32,
        FixColumnRightIcon = 33,
        PreviewHiddenIcon = 34,
        PreviewShownIcon = 35,
        FilterEditorAddIcon = 36,
        FilterEditorActionIcon = 37,
        FilterEditorIcon = 38,
        EditorPopupOkIcon = 39,
        EditorPopupCancelIcon = 40,
        EditorPopupCrossIcon = 41,
        LastIcon = EditorPopupCrossIcon
    };

    virtual ~GridThemeManager();

    // Derives the theme palette from color; an invalid colour goes back to
    // the application's palette for the grid class.
    void setShadeColor(const QColor &color);
    bool hasShadeColor() const;
    QColor shadeColor() const { return m_shadeColor; }
    const QPalette &palette() const { return m_palette; }
    QGradient shadeGradient(const QRect &rect) const;

    // The override of the kind when one is set, else the built-in icon; null
    // for a kind outside 1..41.
    QIcon getIcon(IconKind kind) const;
    // A null icon removes the override; views are not refreshed. Kinds
    // outside 1..41 take no override.
    void setIcon(IconKind kind, const QIcon &icon);

    // Every registered grid re-applies its view's icons and repaints.
    void updateViews();

protected:
    GridThemeManager();

    void addGrid(GridBase *grid);
    void removeGrid(GridBase *grid);
    bool hasGrid() const;
    // Back to the application's palette for the grid class, without a shade.
    void styleChanged();
    void updatePalette(const QPalette &palette, const QColor &shadeColor);

private:
    friend class GridBase;
    // A printout lends the theme its own look for the time it prints.
    friend class GridViewPrimitiveBase;
    Q_DISABLE_COPY_MOVE(GridThemeManager)
    QIcon builtInIcon(IconKind kind) const;

    QList<GridBase *> m_grids;
    QPalette m_palette;
    QColor m_shadeColor;
    QHash<IconKind, QIcon> m_icons;
};

// The class name whose application palette themes every grid.
inline constexpr char kvr_gridClassName[] = "Kavrin::GridBase";

} // namespace Kavrin
