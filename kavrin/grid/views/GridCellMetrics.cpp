/*
 * Turns a view's options, the widget style and the grid's style sheet into the sizes, fonts, icons
 * and style options its cells are laid out and painted with. GridCellMetrics::update takes a
 * snapshot of one view, and its fields keep those values until it runs again. The free functions
 * store nothing: measured group row and summary heights go through kvr_getItemSizeHint, and zoomed
 * fonts through kvr_zoomedFont. kvr_initCellStyleOption prepares one cell at a time, laying the
 * cell's own state and the model's roles over what the grid widget supplies.
 */
#include "kavrin/grid/views/GridCellMetrics.h"

#include "kavrin/base/ColorHelpers.h"
#include "kavrin/base/GridEditorStyleOption.h"
#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/GridRow.h"
#include "kavrin/grid/primitives/GridFindPanelPrimitive.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridPrintLook.h"
#include "kavrin/grid/views/GridThemeManager.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/styles/StyleDrawHelpers.h"

#include <QBitmap>
#include <QFontMetrics>
#include <QImage>
#include <QModelRoleData>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionViewItem>
#include <QTextDocument>

#include <array>
#include <cmath>

namespace Kavrin {

namespace {

// The least a model's text colour must read against the grid's ground.
constexpr double ModelTextContrast = 4.5;

// Half away from zero, as every zoomed size of the grid.
int roundedProduct(int value, double zoom)
{
    return int(std::lround(value * zoom));
}

// What each grid-line style draws: lines between columns, between rows, and
// whether the row lines are separator strips (for horizontal and for
// vertical views).
struct LinesStyleRow
{
    bool vertical;
    bool horizontal;
    bool separatorsHorizontalView;
    bool separatorsVerticalView;
};

// The grid-line style number is the index, so the order of the rows must not change; a new style
// goes at the end.
constexpr LinesStyleRow LinesStyles[] = {
    {false, false, false, false}, // 0 none
    {true, true, false, false},   // 1 both
    {true, true, true, true},     // 2 both, row separators
    {false, true, false, false},  // 3 horizontal
    {false, true, true, false},   // 4 horizontal, row separators
    {true, false, false, false},  // 5 vertical
    {true, false, false, true},   // 6 vertical, separators in vertical views
};

const LinesStyleRow &linesStyle(int gridLines)
{
    // A style outside the table, such as -1 or 7, counts as style 0 and draws no lines.
    return LinesStyles[gridLines >= 0 && gridLines < int(std::size(LinesStyles)) ? gridLines : 0];
}

} // namespace

int GridCellMetrics::verticalLineWidthFor(int gridLines, int lineWidth)
{
    return linesStyle(gridLines).vertical ? lineWidth : 0;
}

int GridCellMetrics::horizontalLineWidthFor(int gridLines, int lineWidth)
{
    return linesStyle(gridLines).horizontal ? lineWidth : 0;
}

bool GridCellMetrics::rowSeparatorsFor(int gridLines, Qt::Orientation orientation)
{
    const LinesStyleRow &row = linesStyle(gridLines);
    return orientation == Qt::Horizontal ? row.separatorsHorizontalView : row.separatorsVerticalView;
}

// The view, its options and its grid must exist. A view that has no layout is measured as a
// horizontal one.
void GridCellMetrics::update(GridViewBase *view)
{
    const GridViewOptions &options = *view->options();
    GridBase *grid = view->grid();
    zoomFactor = options.zoomFactor();

    const int gridLines = int(options.gridLines());
    verticalLineWidth = verticalLineWidthFor(gridLines, options.gridLineWidth());
    horizontalLineWidth = horizontalLineWidthFor(gridLines, options.gridLineWidth());
    const Qt::Orientation orientation = view->layout() ? view->layout()->orientation() : Qt::Horizontal;
    rowSeparators = rowSeparatorsFor(gridLines, orientation);

    QStyleOptionViewItem item;
    item.initFrom(grid);
    item.viewItemPosition = verticalLineWidth <= 0 && horizontalLineWidth <= 0 ? QStyleOptionViewItem::OnlyOne
                                                                              : QStyleOptionViewItem::Invalid;
    // The cell font goes in without the zoom; a zoomed font here would make readers of cellSize
    // apply the factor twice.
    item.font = options.cellFont();
    item.fontMetrics = QFontMetrics(item.font);
    item.text = QStringLiteral("Hg");
    item.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay
        | QStyleOptionViewItem::HasDecoration;
    QStyle *style = GridPrintLook::layoutStyle(grid);
    cellSize = style->sizeFromContents(QStyle::CT_ItemViewItem, &item, QSize(), grid);
    // -1 stands for not set, and each dimension is overridden by itself: a fixed width of 120
    // leaves the measured height in place.
    if (options.cellWidth() != -1)
        cellSize.setWidth(options.cellWidth());
    if (options.cellHeight() != -1)
        cellSize.setHeight(options.cellHeight());

    footerSummaryItemSize = QSize(80, kvr_getSummaryItemHeight(grid, options, false));
    groupSummaryItemSize = QSize(80, kvr_getSummaryItemHeight(grid, options, true));

    QStyleOptionButton button;
    button.initFrom(grid);
    // Empty contents leave just the indicator with what the style adds round it, and one pixel is
    // added each way: 13 by 13 becomes 14 by 14.
    checkBoxSize = QSize(1, 1) + style->sizeFromContents(QStyle::CT_CheckBox, &button, QSize(0, 0), grid);
    radioButtonSize = QSize(1, 1) + style->sizeFromContents(QStyle::CT_RadioButton, &button, QSize(0, 0), grid);
}

QFont kvr_zoomedFont(const QFont &font, double zoom)
{
    QFont zoomed = font;
    // Returning early keeps fractional sizes: 8.25 points stay 8.25 at zoom 1.0, while the
    // rounding below would make them 8.
    if (zoom == 1.0)
        return zoomed;
    // pixelSize() is -1 for a font set in points, so just the unit in use is scaled. 9 points at
    // 1.25 give 11.25, rounded to 11. The floor of 1 is there because Qt rejects a pixel size of
    // zero.
    if (font.pixelSize() == -1)
        zoomed.setPointSizeF(double(std::lround(font.pointSizeF() * zoom)));
    else
        zoomed.setPixelSize(qMax(1, int(std::lround(font.pixelSize() * zoom))));
    return zoomed;
}

// With a margin of 4, icons of 16 and text of 50 by 14, a sortable column with an icon needs 8 +
// 50 + 20 + 20 = 98 in width and 8 + 16 = 24 in height.
QSize kvr_getItemSizeHint(QWidget *widget, QObject *column, const QFont &font, double zoom, const QString &text,
                          QTextDocument *document)
{
    // qobject_cast gives null for a null column, so the group row and summary callers, which pass
    // none, get no room for an icon or indicator. An icon needs just a GridColumnBase, the sort
    // indicator a GridColumn.
    const auto *columnBase = qobject_cast<const GridColumnBase *>(column);
    const bool hasIcon = columnBase && !columnBase->icon().isNull();
    const auto *bound = qobject_cast<const GridColumn *>(column);
    const bool sortable = bound && bound->isSortEnabled();

    const QFont zoomed = kvr_zoomedFont(font, zoom);
    const int margin = roundedProduct(kvr_gridPixelMetric(QStyle::PM_HeaderMargin, widget), zoom);
    const int iconSize = roundedProduct(kvr_gridPixelMetric(QStyle::PM_SmallIconSize, widget), zoom);
    QSize textSize = QFontMetrics(zoomed).size(Qt::TextSingleLine, text);
    if (document)
        textSize.setWidth(int(document->idealWidth()));

    int width = 2 * margin + textSize.width();
    if (hasIcon)
        width += iconSize + margin;
    if (sortable)
        width += iconSize + margin;
    // The icon size counts in the height even without an icon, so items with and without one come
    // out equally high.
    return QSize(width, 2 * margin + qMax(textSize.height(), iconSize));
}

QFont kvr_getGroupRowFont(int level, const GridViewOptions &options)
{
    const QFont font = options.groupRowFont(level);
    // At place 2 the font shrinks to three quarters, rounded here and again by the zoom: 10 points
    // become 8, then 12 at zoom 1.5.
    return int(options.groupSummaryPlace()) == 2 ? kvr_zoomedFont(font, 0.75) : font;
}

int kvr_getGroupRowHeight(int level, QWidget *widget, const GridViewOptions &options)
{
    // A height set in the options wins over the measured one. It is cut, not rounded: 25 at zoom
    // 1.5 is 37.5 and gives 37.
    if (options.groupRowHeight() > 0)
        return int(options.zoomFactor() * options.groupRowHeight());
    return kvr_getItemSizeHint(widget, nullptr, kvr_getGroupRowFont(level, options), options.zoomFactor(),
                               QStringLiteral("Ag"), nullptr)
        .height();
}

int kvr_getSummaryItemHeight(QWidget *grid, const GridViewOptions &options, bool group)
{
    // A valid style sheet value is returned as it stands, without the zoom; the measured fallback
    // has the zoom in it. A widget that is no GridBase goes straight to the fallback.
    if (auto *gridBase = qobject_cast<GridBase *>(grid)) {
        const QVariant &sheet = gridBase->styleSheetValue(group ? GridStyleSheetInfo::SummaryGroupItemHeight
                                                                : GridStyleSheetInfo::SummaryItemHeight);
        if (sheet.isValid())
            return sheet.toInt();
    }
    return kvr_getItemSizeHint(grid, nullptr, options.cellFont(), options.zoomFactor(), QStringLiteral("Ag"),
                               nullptr)
        .height();
}

QIcon kvr_getGridIcon(int kind, const QSize &size, QObject *grid)
{
    int slot = -1;
    switch (kind) {
    case GridThemeManager::FocusRowIndicatorIcon: slot = GridStyleSheetInfo::FocusRowIndicatorIcon; break;
    case GridThemeManager::ColumnFilterIcon: slot = GridStyleSheetInfo::ColumnFilterToolIcon; break;
    case GridThemeManager::ColumnFilterBoldIcon: slot = GridStyleSheetInfo::ColumnFilterToolBoldIcon; break;
    case GridThemeManager::ColumnMenuIcon: slot = GridStyleSheetInfo::ColumnMenuToolIcon; break;
    case GridThemeManager::SortAscendingIcon: slot = GridStyleSheetInfo::SortAscendingIcon; break;
    case GridThemeManager::SortDescendingIcon: slot = GridStyleSheetInfo::SortDescendingIcon; break;
    case GridThemeManager::EditorPopupOkIcon: slot = GridStyleSheetInfo::EditorPopupOkIcon; break;
    case GridThemeManager::EditorPopupCancelIcon: slot = GridStyleSheetInfo::EditorPopupCancelIcon; break;
    case GridThemeManager::EditorPopupCrossIcon: slot = GridStyleSheetInfo::EditorPopupCrossIcon; break;
    default: break;
    }
    auto *gridBase = qobject_cast<GridBase *>(grid);
    if (gridBase && slot >= 0) {
        const QVariant &value = gridBase->styleSheetValue(slot);
        // A sheet value that is unset or no picture ends as a null pixmap and falls through to the
        // theme. The size applies to sheet pictures only: 32 by 16 fitted into 16 by 16 becomes 16
        // by 8.
        const QPixmap pixmap = value.canConvert<QPixmap>() ? value.value<QPixmap>() : QPixmap();
        if (!pixmap.isNull())
            return QIcon(pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    return GridBase::themeManager()->getIcon(GridThemeManager::IconKind(kind));
}

// The order matters: initFrom comes first because it overwrites state, rectangle and palette, and
// the model's colours come after the Alternate flag they depend on. The icon, background brush and
// search text are written only when there is one and never cleared here, so an option used again
// carries them over.
void kvr_initCellStyleOption(GridViewBase *view, GridEditorStyleOption *option, GridModelDataBinding *binding,
                             const GridRow &row, int columnIndex, bool newRow, bool selected, bool enabled,
                             bool mouseOver, const QRect &rect, int alignment)
{
    GridBase *grid = view->grid();
    const GridViewOptions &options = *view->options();
    const double zoom = options.zoomFactor();
    option->initFrom(grid);
    option->features = QStyleOptionViewItem::HasDisplay;
    option->viewItemPosition = QStyleOptionViewItem::Invalid;
    if (!enabled)
        option->state &= ~QStyle::State_Enabled;
    option->palette.setCurrentColorGroup(!enabled ? QPalette::Disabled
                                         : option->state.testFlag(QStyle::State_Active) ? QPalette::Active
                                                                                       : QPalette::Inactive);

    GridModelController *controller = view->modelController();
    const bool focused = newRow ? columnIndex == controller->focusedColumnIndex()
                                : controller->isCellFocused(row, columnIndex);
    // initFrom copies the grid widget's own focus, so without the clearing branch each cell of a
    // focused grid would look focused. The mouse-over flag below is cleared for the same reason.
    if (focused)
        option->state |= QStyle::State_HasFocus;
    else
        option->state &= ~QStyle::State_HasFocus;
    if (!newRow && view->layout() && view->layout()->isAlternateRow(row))
        option->features |= QStyleOptionViewItem::Alternate;
    option->showDecorationSelected = grid->style()->styleHint(QStyle::SH_ItemView_ShowDecorationSelected,
                                                              nullptr, grid) != 0;
    if (selected)
        option->state |= QStyle::State_Selected;
    if (mouseOver)
        option->state |= QStyle::State_MouseOver;
    else
        option->state &= ~QStyle::State_MouseOver;
    // Must come after initFrom, which stores the widget's rectangle, and before the icon size
    // below is fitted to it.
    option->rect = rect;

    QFont font = kvr_zoomedFont(options.cellFont(), zoom);
    if (binding && row.isValid() && options.isModelDecoration()) {
        std::array<QModelRoleData, 5> roles = {QModelRoleData(Qt::ForegroundRole),
                                               QModelRoleData(Qt::DecorationRole),
                                               QModelRoleData(Qt::BackgroundRole),
                                               QModelRoleData(Qt::TextAlignmentRole),
                                               QModelRoleData(Qt::FontRole)};
        QModelRoleDataSpan span(roles);
        binding->getMultiValue(row.modelIndex(binding->column()), span);
        auto brushOf = [](const QVariant &value, QBrush *brush) {
            if (value.typeId() == QMetaType::QColor)
                *brush = QBrush(value.value<QColor>());
            else if (value.typeId() == QMetaType::QBrush)
                *brush = value.value<QBrush>();
            else
                return false;
            return true;
        };

        QBrush text;
        const bool hasText = brushOf(roles[0].data(), &text);
        QBrush background;
        bool hasBackground = false;
        QIcon icon;
        const QVariant decoration = roles[1].data();
        // A colour in the decoration role fills the cell instead of becoming an icon. The
        // background role is read after it and wins when both are set.
        if (brushOf(decoration, &background))
            hasBackground = true;
        else if (decoration.typeId() == QMetaType::QIcon)
            icon = decoration.value<QIcon>();
        else if (decoration.canConvert<QPixmap>())
            icon = QIcon(decoration.value<QPixmap>());
        if (brushOf(roles[2].data(), &background))
            hasBackground = true;
        if (roles[3].data().isValid())
            alignment = roles[3].data().toInt();
        if (roles[4].data().isValid())
            font = kvr_zoomedFont(roles[4].data().value<QFont>(), zoom);

        if (hasText) {
            // A model picks its text colour without knowing the look: on the
            // grid's own ground a colour that does not read is moved until it
            // does, keeping its hue. Over the model's own background the model
            // chose both.
            const bool ownGround = hasBackground && background.style() != Qt::NoBrush;
            const QPalette::ColorRole groundRole = option->features.testFlag(QStyleOptionViewItem::Alternate)
                ? QPalette::AlternateBase
                : QPalette::Base;
            // A selected row's ground is the highlight, on which the colour
            // must read as well.
            const auto readable = [&](QPalette::ColorGroup group, QPalette::ColorRole role) {
                QBrush shown = text;
                // Gradients, textures and patterns have no single colour to compare and are left
                // as the model gave them.
                if (!ownGround && text.style() == Qt::SolidPattern) {
                    const QColor ground = option->palette.color(group, role);
                    if (kvr_contrastRatio(text.color(), ground) < ModelTextContrast)
                        shown.setColor(kvr_colorWithContrast(text.color(), ground, ModelTextContrast));
                }
                return shown;
            };
            // Each group can have its own ground colours, so the text is checked group by group
            // and may differ between an active and an inactive window. HighlightedText is set too,
            // or selected rows would lose the model's colour.
            for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
                const QBrush shown = readable(group, groundRole);
                option->palette.setBrush(group, QPalette::Text, shown);
                option->palette.setBrush(group, QPalette::WindowText, shown);
                option->palette.setBrush(group, QPalette::HighlightedText, readable(group, QPalette::Highlight));
            }
        }
        if (hasBackground && background.style() != Qt::NoBrush) {
            if (selected) {
                QColor color = background.color();
                color.setAlphaF(float(color.alphaF() * options.selectedDecorationOpacity()));
                background.setColor(color);
            }
            option->backgroundBrush = background;
        }
        if (!icon.isNull()) {
            option->icon = icon;
            option->features |= QStyleOptionViewItem::HasDecoration;
        }
    }
    option->font = font;
    option->displayAlignment = Qt::Alignment(alignment);
    // Cut, not rounded: 16 at zoom 1.1 is 17.6 and gives 17. With an icon, actualSize may give
    // less than the cell's size but not more.
    const int smallIcon = int(kvr_gridPixelMetric(QStyle::PM_SmallIconSize, grid) * zoom);
    option->decorationSize = option->icon.isNull() ? QSize(smallIcon, smallIcon)
                                                   : option->icon.actualSize(option->rect.size());
    option->fontMetrics = QFontMetrics(option->font);
    // The case setting is copied whenever there is a find panel, the text only for a column the
    // search covers.
    if (const GridFindPanelPrimitive *find = view->layout() ? view->layout()->findPanelGP() : nullptr) {
        option->searchCaseSensitivity = find->caseSensitivity();
        if (find->hasSearchBinding(binding))
            option->searchText = find->text();
    }
}

bool kvr_isTreeGrid(const GridViewBase *view)
{
    // Compared by class name, which spares this code the TreeGrid header; renaming the class or
    // its namespace must change this string too.
    return view && view->grid() && view->grid()->inherits("Kavrin::TreeGrid");
}

} // namespace Kavrin
