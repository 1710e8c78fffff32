/*
 * Holds the palette, the shade colour and the icons that the registered grids share. A change of
 * style, palette or shade colour ends in updateViews(), which renews the action icons and repaints
 * the grids. Icons are looked up by kind, first among those set with setIcon() and then in the
 * built-in table, whose entries get their colour at the time of the request. Grids are kept as
 * plain pointers, so a grid must be removed before it is destroyed.
 */
#include "GridThemeManager.h"

#include "kavrin/base/ColorHelpers.h"
#include "kavrin/base/FluentIcons.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridViewBase.h"

#include <QApplication>

namespace Kavrin {

namespace {

// Shade takes the manager's shade colour as it is, Red is adjusted to the ground, and None hands
// on an invalid QColor.
enum class IconColor { Shade, Red, None };

// An entry that gives only a symbol and a colour gets the normal weight from the default below.
// The table is read at kind - 1, so its entries must keep the order of the kinds.
struct BuiltInIcon
{
    FluentIcons::IconSymbol symbol;
    IconColor color;
    // The pins are drawn at 11 pixels in the row header, where the regular
    // strokes cover no pixel whole and the glyph read about 2.5:1.
    QFont::Weight weight = QFont::Normal;
};

// By kind, from kind 1 on.
constexpr BuiltInIcon builtInIcons[GridThemeManager::LastIcon] = {
    { FluentIcons::ColumnEdit, IconColor::Shade },
    { FluentIcons::CaretRightFilled, IconColor::Shade },
    { FluentIcons::Filter, IconColor::Shade },
    { FluentIcons::FilterFilled, IconColor::Shade },
    { FluentIcons::TableSettings, IconColor::Shade },
    { FluentIcons::TextSortAscending, IconColor::Shade },
    { FluentIcons::TextSortDescending, IconColor::Shade },
    { FluentIcons::Pin, IconColor::Shade, QFont::Bold },
    { FluentIcons::PinOff, IconColor::Shade, QFont::Bold },
    { FluentIcons::ArrowLeft, IconColor::Shade },
    { FluentIcons::ArrowRight, IconColor::Shade },
    { FluentIcons::ArrowMove, IconColor::Shade },
    { FluentIcons::Edit, IconColor::Shade },
    { FluentIcons::ErrorCircle, IconColor::Shade },
    { FluentIcons::CheckmarkCircle, IconColor::Shade },
    { FluentIcons::ZoomIn, IconColor::Shade },
    { FluentIcons::ZoomOut, IconColor::Shade },
    { FluentIcons::Add, IconColor::Shade },
    { FluentIcons::CalendarLtr, IconColor::Shade },
    { FluentIcons::Delete, IconColor::Red },
    { FluentIcons::MoreHorizontal, IconColor::Shade },
    { FluentIcons::QuestionCircle, IconColor::Shade },
    { FluentIcons::ArrowSync, IconColor::Shade },
    { FluentIcons::Options, IconColor::Shade },
    { FluentIcons::Group, IconColor::Shade },
    { FluentIcons::GroupList, IconColor::Shade },
    { FluentIcons::ChevronRight, IconColor::Shade },
    { FluentIcons::ChevronDown, IconColor::Shade },
    { FluentIcons::TextAlignLeft, IconColor::Shade },
    { FluentIcons::TextAlignCenter, IconColor::Shade },
    { FluentIcons::TextAlignRight, IconColor::Shade },
    { FluentIcons::PanelLeft, IconColor::Shade },
    { FluentIcons::PanelRight, IconColor::Shade },
    { FluentIcons::ChevronDoubleDown, IconColor::Shade },
    { FluentIcons::ChevronDoubleUp, IconColor::Shade },
    { FluentIcons::AddCircle, IconColor::Shade },
    { FluentIcons::FilterAdd, IconColor::Shade },
    { FluentIcons::FilterDismiss, IconColor::Shade },
    { FluentIcons::Checkmark, IconColor::None },
    { FluentIcons::DismissCircle, IconColor::Red },
    { FluentIcons::Dismiss, IconColor::Red },
};

} // namespace

GridThemeManager::GridThemeManager()
{
    styleChanged();
}

GridThemeManager::~GridThemeManager() = default;

void GridThemeManager::addGrid(GridBase *grid)
{
    m_grids.append(grid);
    updateViews();
}

void GridThemeManager::removeGrid(GridBase *grid)
{
    m_grids.removeAll(grid);
}

bool GridThemeManager::hasGrid() const
{
    return !m_grids.isEmpty();
}

void GridThemeManager::styleChanged()
{
    m_palette = QApplication::palette(kvr_gridClassName);
    // An invalid colour means that there is no shade, which hasShadeColor() tests; a new style
    // thus drops a shade set before.
    m_shadeColor = QColor();
    updateViews();
}

void GridThemeManager::updatePalette(const QPalette &palette, const QColor &shadeColor)
{
    m_palette = palette;
    m_shadeColor = shadeColor;
    updateViews();
}

void GridThemeManager::setShadeColor(const QColor &color)
{
    // Starting from the application's palette keeps repeated calls from building on one another.
    // With an invalid colour that palette is passed on unchanged, which gives the same state as
    // styleChanged().
    QPalette palette = QApplication::palette(kvr_gridClassName);
    if (color.isValid()) {
        palette.setBrush(QPalette::Button, color);
        palette.setBrush(QPalette::Base, color);
        // The factors are percentages applied to the HSV value: darker(300) takes a value of 240
        // to 80, lighter(150) takes one of 100 to 150. Where the value would pass its maximum, Qt
        // lowers the saturation instead.
        palette.setBrush(QPalette::Dark, color.darker(300));
        palette.setBrush(QPalette::Light, color.lighter(350));
        palette.setBrush(QPalette::ButtonText, color.darker(200));
        palette.setBrush(QPalette::WindowText, color.lighter(150));
        palette.setBrush(QPalette::BrightText, color.lighter(380));
    }
    updatePalette(palette, color);
}

bool GridThemeManager::hasShadeColor() const
{
    return m_shadeColor.isValid();
}

QGradient GridThemeManager::shadeGradient(const QRect &rect) const
{
    return kvr_createShadeGradient(m_palette.color(QPalette::Mid), rect);
}

QIcon GridThemeManager::getIcon(IconKind kind) const
{
    // The check also covers the table access in builtInIcon(), which subtracts 1 and does not test
    // the range again: kind 1 reads entry 0.
    if (kind < 1 || kind > LastIcon)
        return QIcon();
    const auto found = m_icons.constFind(kind);
    if (found != m_icons.constEnd())
        return found.value();
    return builtInIcon(kind);
}

void GridThemeManager::setIcon(IconKind kind, const QIcon &icon)
{
    if (kind < 1 || kind > LastIcon)
        return;
    // A null icon takes the replacement away, so getIcon() returns the built-in one again.
    if (icon.isNull())
        m_icons.remove(kind);
    else
        m_icons.insert(kind, icon);
}

QIcon GridThemeManager::builtInIcon(IconKind kind) const
{
    const BuiltInIcon &entry = builtInIcons[kind - 1];
    QColor color;
    switch (entry.color) {
    case IconColor::Shade:
        color = m_shadeColor;
        break;
    case IconColor::Red:
        // Red stays red on a light ground and turns lighter on a dark one,
        // so that the mark stands out from the look's ground.
        color = kvr_colorWithContrast(QColor(0xC2, 0x1C, 0x14), m_palette.color(QPalette::Base), 3.5);
        break;
    case IconColor::None:
        break;
    }
    return FluentIcons::icon(entry.symbol, color, entry.weight);
}

void GridThemeManager::updateViews()
{
    for (GridBase *grid : std::as_const(m_grids)) {
        GridViewBase *view = grid->rootView();
        // A grid may have no root view, and one that is being destroyed needs no new icons; both
        // are passed over.
        if (!view || view->isDestroying())
            continue;
        view->setActionIcons();
        grid->update();
    }
}

} // namespace Kavrin
