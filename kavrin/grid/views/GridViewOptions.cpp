/*
 * Holds the settings of a grid view and tells the view what a change costs. A setter stores its
 * value and then asks for a new measuring, for a layout alone, for a repaint, or for nothing when
 * the value is read on demand. Several getters first look for a value in the grid's style sheet,
 * then take the stored one, and a few fall back on the grid or the theme. Some settings are not
 * stored here but on the grid widget or the layout, so they need that object to exist.
 */
#include "GridViewOptions.h"

#include "kavrin/base/ColorHelpers.h"
#include "kavrin/grid/GridModelController.h"
#include "kavrin/grid/primitives/GridFindPanelPrimitive.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridPrintLook.h"
#include "kavrin/grid/views/GridStyleSheetInfo.h"
#include "kavrin/grid/views/GridThemeManager.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/grid/views/GridViewport.h"
#include "kavrin/styles/StyleDrawHelpers.h"

#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <cmath>

namespace Kavrin {

namespace {

// The find panel shows the placeholder and text colour of the options.
void updateFindPanelStyle(GridViewBase *view)
{
    // A view that has no layout yet, or no find panel, is left alone.
    if (GridFindPanelPrimitive *panel = view && view->layout() ? view->layout()->findPanelGP() : nullptr)
        panel->updateStyle();
}

using Sheet = GridStyleSheetInfo;

// A faint noise that keeps the group-by box from looking flat. Every view
// makes its options, so it is decoded once per process; an image rather than
// a pixmap, as it may be made on any thread and outlive the application. It
// does not depend on the palette.
QBrush noiseBrush()
{
    // A local static is initialised once even when several threads arrive together; later calls
    // copy the shared brush.
    static const QBrush brush = [] {
        const QImage noise(QStringLiteral(":/res/acrylic_noise.png"));
        QImage texture(noise.size(), QImage::Format_ARGB32_Premultiplied);
        texture.fill(Qt::transparent);
        // If the picture can't be loaded, its size is empty and the texture is a null image too,
        // on which no painter can begin.
        if (!noise.isNull()) {
            QPainter painter(&texture);
            // An opaque noise pixel ends up with an alpha of about 13 of 255.
            painter.setOpacity(0.05);
            painter.fillRect(texture.rect(), QBrush(noise));
        }
        return QBrush(texture);
    }();
    return brush;
}

// Stores value and answers whether it differed, for the setters that act only
// on a change.
template <typename T>
bool assignIfChanged(T &field, const T &value)
{
    // T is deduced from both arguments, so field and value must have exactly the same type.
    if (field == value)
        return false;
    field = value;
    return true;
}

QPen solidPen(const QBrush &brush, qreal width, Qt::PenJoinStyle join)
{
    // A width of 0 gives a cosmetic pen, which Qt draws one pixel wide at any scale.
    return QPen(brush, width, Qt::SolidLine, Qt::SquareCap, join);
}

} // namespace

GridViewOptionsAbstract::GridViewOptionsAbstract(GridViewBase *view)
    : m_view(view)
{
}

GridViewOptionsAbstract::~GridViewOptionsAbstract() = default;

GridViewBase *GridViewOptionsAbstract::view() const
{
    return m_view;
}

GridViewOptions::GridViewOptions(GridViewBase *view)
    : GridViewOptionsAbstract(view)
{
    m_groupsHeaderText = GridBase::tr_compatible("Drag a column header here to group by that column");
    m_findPanelPlaceholderText = GridBase::tr_compatible("Type here to find a text");
    m_newRowText = GridBase::tr_compatible("Click here to add a new row");
    m_previewRowText = GridBase::tr_compatible("PREVIEW");
    // The fonts start from the widget's; with no grid they keep the values they were constructed
    // with.
    if (GridBase *widget = grid()) {
        m_groupsHeaderTextFont = widget->font();
        m_columnFont = widget->font();
        m_cellFont = widget->font();
    }

    m_gridLinePen = solidPen(QBrush(Qt::gray), 1.0, Qt::BevelJoin);
    m_groupsHeaderBrush = noiseBrush();
    m_groupsHeaderBorderPen = solidPen(QBrush(Qt::transparent), 0, Qt::BevelJoin);
    // A default pen stands for "not set": columnPen() then makes one from the palette.
    m_columnPen = QPen();
}

GridViewOptions::~GridViewOptions()
{
    // Takes back from the widget what the options may have switched on, so that it accepts neither
    // drops nor touch events for options that are gone.
    GridBase *widget = grid();
    if (!widget)
        return;
    widget->setAcceptDrops(false);
    if (m_gestureEnabled) {
        m_gestureEnabled = false;
        widget->viewport()->setAttribute(Qt::WA_AcceptTouchEvents, false);
    }
}

GridBase *GridViewOptions::grid() const
{
    // Null when there is no view; callers test the result before they use it.
    return view() ? view()->grid() : nullptr;
}

void GridViewOptions::requestUpdate(bool metrics)
{
    // With metrics the cells are measured again; without it the view is only laid out anew.
    if (view())
        view()->requestUpdateLayout(metrics);
}

void GridViewOptions::repaintView()
{
    // For changes that move nothing: neither measuring nor layout is requested.
    if (view() && view()->layout())
        view()->layout()->update();
}

void GridViewOptions::updateOptions(Changes changes)
{
    GridBase *widget = grid();
    if (!widget)
        return;
    if (changes == AllChanged || changes == FontChanged) {
        // Replaces the column and cell fonts, including those given through setColumnFont and
        // setCellFont. Fonts stored for group rows stay, but take their unset attributes from the
        // new cell font.
        m_columnFont = QFont(widget->font(), widget);
        m_cellFont = QFont(widget->font(), widget);
    }
    if (changes == AllChanged || changes == PaletteChanged || changes == StyleChanged) {
        QStyleOptionViewItem option;
        option.initFrom(widget);
        // The style answers with a colour packed in an int, which has to be read back as an
        // unsigned QRgb. Setting the brush alone keeps the pen's width and line style, but
        // replaces a colour set earlier.
        const int rgba = widget->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, widget);
        m_gridLinePen.setBrush(QColor::fromRgba(QRgb(rgba)));
    }
}

const QVariant &GridViewOptions::styleSheetValue(int slot) const
{
    // The function returns a reference, so the empty answer needs an object that outlives the
    // call. Callers test isValid() to see whether the sheet sets the slot.
    static const QVariant none;
    GridBase *widget = grid();
    return widget ? widget->styleSheetValue(slot) : none;
}

bool GridViewOptions::isShowWaitCursor() const { return m_showWaitCursor; }
void GridViewOptions::setShowWaitCursor(bool show) { m_showWaitCursor = show; }
ScrollBarsMode GridViewOptions::scrollBars() const { return m_scrollBars; }
void GridViewOptions::setScrollBars(ScrollBarsMode mode) { m_scrollBars = mode; }

bool GridViewOptions::isScrollBarsTransparent() const
{
    return grid() && grid()->isScrollBarsTransparent();
}

void GridViewOptions::setScrollBarsTransparent(bool transparent)
{
    // The flag is kept by the grid, and kinetic animation is switched together with it. Without a
    // grid the call has no effect.
    if (GridBase *widget = grid()) {
        widget->setScrollBarsTransparent(transparent);
        widget->setKineticAnimationEnabled(transparent);
    }
}

bool GridViewOptions::isGroupsHeader() const { return m_groupsHeader; }

void GridViewOptions::setGroupsHeader(bool visible)
{
    if (assignIfChanged(m_groupsHeader, visible))
        requestUpdate(false);
}

ScrollItemStyle GridViewOptions::scrollRowStyle() const { return m_scrollRowStyle; }

void GridViewOptions::setScrollRowStyle(ScrollItemStyle style)
{
    if (assignIfChanged(m_scrollRowStyle, style))
        requestUpdate(false);
}

GridViewOptions::RowStyle GridViewOptions::rowStyle() const { return m_rowStyle; }

void GridViewOptions::setRowStyle(RowStyle style)
{
    if (assignIfChanged(m_rowStyle, style))
        requestUpdate(false);
}

bool GridViewOptions::isColumnAutoScroll() const { return m_columnAutoScroll; }
void GridViewOptions::setColumnAutoScroll(bool autoScroll) { m_columnAutoScroll = autoScroll; }
bool GridViewOptions::isRowsAutoScroll() const { return m_rowsAutoScroll; }
void GridViewOptions::setRowsAutoScroll(bool autoScroll) { m_rowsAutoScroll = autoScroll; }

LinesStyle GridViewOptions::gridLines() const { return m_gridLines; }

void GridViewOptions::setGridLines(LinesStyle lines)
{
    m_gridLines = lines;
    requestUpdate(true);
}

QPen GridViewOptions::gridLinePen() const
{
    // The sheet's width goes into a copy. If the stored pen is 1 wide and the sheet says 3, the
    // result is 3, and the stored 1 shows again once the sheet has no width.
    QPen pen = m_gridLinePen;
    const QVariant &width = styleSheetValue(Sheet::GridLineWidth);
    if (width.isValid())
        pen.setWidth(Sheet::convertValue<int>(width));
    return pen;
}

void GridViewOptions::setGridLinePen(const QPen &pen)
{
    m_gridLinePen = pen;
    requestUpdate(true);
}

QBrush GridViewOptions::gridLineBrush() const { return m_gridLinePen.brush(); }

void GridViewOptions::setGridLineBrush(const QBrush &brush)
{
    m_gridLinePen.setBrush(brush);
    requestUpdate(true);
}

QColor GridViewOptions::gridLineColor() const { return m_gridLinePen.color(); }
// The next paint shows it; nothing needs measuring.
void GridViewOptions::setGridLineColor(const QColor &color) { m_gridLinePen.setColor(color); }
int GridViewOptions::gridLineWidth() const { return gridLinePen().width(); }

void GridViewOptions::setGridLineWidth(int width)
{
    // Compared with the stored width, not with the one gridLineWidth() returns, which may come
    // from the sheet.
    if (m_gridLinePen.width() == width)
        return;
    m_gridLinePen.setWidth(width);
    requestUpdate(true);
}

int GridViewOptions::columnHeight() const
{
    // The sheet wins over setColumnHeight. A height set meanwhile is stored and used when the
    // sheet has none.
    const QVariant &height = styleSheetValue(Sheet::ColumnHeight);
    return height.isValid() ? Sheet::convertValue<int>(height) : m_columnHeight;
}

void GridViewOptions::setColumnHeight(int height)
{
    m_columnHeight = height;
    requestUpdate(true);
}

QFont GridViewOptions::columnFont() const { return m_columnFont; }

void GridViewOptions::setColumnFont(const QFont &font)
{
    m_columnFont = font;
    requestUpdate(true);
}

QPen GridViewOptions::columnPen() const
{
    // A pen equal to QPen() counts as not set, so passing QPen() to setColumnPen brings back the
    // palette's text colour.
    if (m_columnPen != QPen())
        return m_columnPen;
    const QPalette palette = grid() ? grid()->palette() : QPalette();
    return solidPen(palette.brush(palette.currentColorGroup(), QPalette::Text), 1.0, Qt::BevelJoin);
}

void GridViewOptions::setColumnPen(const QPen &pen) { m_columnPen = pen; }
int GridViewOptions::cellWidth() const { return m_cellWidth; }

void GridViewOptions::setCellWidth(int width)
{
    m_cellWidth = width;
    requestUpdate(true);
}

int GridViewOptions::cellHeight() const
{
    const QVariant &height = styleSheetValue(Sheet::CellHeight);
    return height.isValid() ? Sheet::convertValue<int>(height) : m_cellHeight;
}

void GridViewOptions::setCellHeight(int height)
{
    m_cellHeight = height;
    requestUpdate(true);
}

QFont GridViewOptions::cellFont() const { return m_cellFont; }

void GridViewOptions::setCellFont(const QFont &font)
{
    // Bound to the grid as paint device, so that point sizes are converted at its resolution.
    // groupRowFont also builds on this font.
    m_cellFont = grid() ? QFont(font, grid()) : font;
    requestUpdate(true);
}

QPalette GridViewOptions::cellPalette() const { return grid() ? grid()->palette() : QPalette(); }

void GridViewOptions::setCellPalette(const QPalette &palette)
{
    // There is no palette for cells alone: this changes the palette of the whole grid widget,
    // which backgroundColor() and groupPalette() read as well.
    if (grid())
        grid()->setPalette(palette);
}

QFont GridViewOptions::groupRowFont(int level) const
{
    // Entry -1 is the default for all levels. With fonts stored for 2 and -1, level 2 gets its
    // own, level 1 gets the one of -1, and with nothing stored each level gets the cell font.
    // resolve() fills the attributes the stored font leaves open from the cell font.
    const auto found = m_groupRowFonts.constFind(level);
    if (found != m_groupRowFonts.constEnd())
        return found.value().resolve(m_cellFont);
    if (level == -1)
        return m_cellFont;
    // Ends after one more call, as level -1 returns above.
    return groupRowFont(-1);
}

void GridViewOptions::setGroupRowFont(const QFont &font, int level)
{
    // Any negative level is stored as -1, the key groupRowFont falls back on.
    m_groupRowFonts.insert(level < 0 ? -1 : level, grid() ? QFont(font, grid()) : font);
    requestUpdate(true);
}

int GridViewOptions::groupRowHeight() const { return m_groupRowHeight; }

void GridViewOptions::setGroupRowHeight(int height)
{
    if (assignIfChanged(m_groupRowHeight, height))
        requestUpdate(true);
}

QPalette GridViewOptions::groupPalette(int level) const
{
    // Builds the palette in layers, each over the one before: the theme's or the grid's palette, a
    // computed shade in Dark and caption colour in BrightText, the palette stored for the level,
    // and last the style sheet's colour. A new layer has to be put in at the right place, as a
    // later one overrides it.
    const GridThemeManager *theme = GridBase::themeManager();
    const bool shaded = theme->hasShadeColor();
    QPalette result = shaded ? theme->palette() : (grid() ? grid()->palette() : QPalette());
    const QPalette &themePalette = theme->palette();
    const QColor base = shaded ? themePalette.color(QPalette::Light) : result.color(QPalette::Window);
    const QColor text = shaded ? themePalette.color(QPalette::BrightText) : result.color(QPalette::ButtonText);
    result.setBrush(QPalette::BrightText, text);

    // Ten successive levels get ten shades; the pattern repeats after that.
    const int step = 20 * (std::abs(level) % 10);
    // Level 3 gives a step of 60: a light base becomes darker(140), a dark one lighter(180). Level
    // 13 gives the same.
    QColor shade = kvr_isColorLight(base) ? base.darker(200 - step) : base.lighter(120 + step);
    // A shade in the middle greys reads with neither white nor black: it
    // moves away from the caption's colour until the caption reads on it.
    // Over summaries the caption is three quarters size, whose smoothed
    // glyphs reach their colour in few pixels (3.8 to 4.2:1 where the colour
    // stood at 4.5:1): it asks more of the shade.
    const double wanted = groupSummaryPlace() == SummaryUnderGroupCaption ? 7.0 : 4.5;
    const QColor caption = kvr_colorWithContrast(text, shade, wanted);
    // If the adjusted caption still misses the wanted ratio, the shade gives way instead. Its
    // target lies a tenth higher: 4.6 for 4.5 and 7.1 for 7.0.
    if (kvr_contrastRatio(caption, shade) < wanted)
        shade = kvr_colorWithContrast(shade, caption, wanted + 0.1);
    // The adjusted caption colour is stored only for summaries under the caption; otherwise
    // BrightText keeps the text colour set above.
    if (wanted > 4.5)
        result.setBrush(QPalette::BrightText, caption);
    result.setBrush(QPalette::Dark, shade);

    const auto stored = m_groupPalettes.constFind(level);
    // Roles set in the stored palette win, the others come from the computed one. This follows the
    // contrast steps, so a colour set by the user is taken as given.
    if (stored != m_groupPalettes.constEnd())
        result = stored.value().resolve(result);

    // Relies on the eight level slots having successive numbers: level 3 reads GroupColorLevel0 +
    // 3. Levels beyond 7 have no slot and keep the colour found so far.
    if (level >= 0 && level <= 7) {
        const QVariant &color = styleSheetValue(Sheet::GroupColorLevel0 + level);
        if (color.isValid())
            result.setBrush(QPalette::Dark, Sheet::convertValue<QColor>(color));
    }
    return result;
}

// Unlike the fonts, palettes have no shared default entry: the level is stored as given and must
// match the one asked for.
void GridViewOptions::setGroupPalette(int level, const QPalette &palette) { m_groupPalettes.insert(level, palette); }

bool GridViewOptions::isSortEnabled() const { return m_sortEnabled; }

void GridViewOptions::setSortEnabled(bool enabled)
{
    m_sortEnabled = enabled;
    // Switching sorting off also drops the sorting in force; switching it on again does not bring
    // that back.
    if (!enabled)
        clearSorting();
}

bool GridViewOptions::isGroupSortEnabled() const { return m_groupSortEnabled; }

void GridViewOptions::setGroupSortEnabled(bool enabled)
{
    m_groupSortEnabled = enabled;
    // This clears the sorting through the same call as setSortEnabled, not just that of the
    // groups.
    if (!enabled)
        clearSorting();
}

void GridViewOptions::clearSorting()
{
    // The view is asked to clear its sorting only when it has a model controller.
    if (!view() || !view()->modelController())
        return;
    view()->clearSorting();
}

bool GridViewOptions::isModelDecoration() const { return m_modelDecoration; }

void GridViewOptions::setModelDecoration(bool decoration)
{
    if (assignIfChanged(m_modelDecoration, decoration))
        requestUpdate(true);
}

double GridViewOptions::selectedDecorationOpacity() const { return m_selectedDecorationOpacity; }
void GridViewOptions::setSelectedDecorationOpacity(double opacity) { m_selectedDecorationOpacity = opacity; }
bool GridViewOptions::isRubberBandSelection() const { return m_rubberBandSelection; }
void GridViewOptions::setRubberBandSelection(bool rubberBand) { m_rubberBandSelection = rubberBand; }

QColor GridViewOptions::backgroundColor() const
{
    // The sheet comes first, then the grid's palette in its background role. With neither sheet
    // value nor grid the colour is invalid.
    const QVariant &color = styleSheetValue(Sheet::ViewBackgroundColor);
    if (color.isValid())
        return Sheet::convertValue<QColor>(color);
    return grid() ? grid()->palette().color(grid()->backgroundRole()) : QColor();
}

void GridViewOptions::setBackgroundColor(const QColor &color)
{
    GridBase *widget = grid();
    if (!widget)
        return;
    QPalette palette = widget->palette();
    // Given a role without a colour group, setBrush changes it for active, inactive and disabled
    // widgets alike. The getter reads the same role, so the colour comes back unless the sheet
    // sets one.
    palette.setBrush(widget->backgroundRole(), color);
    widget->setPalette(palette);
}

QColor GridViewOptions::borderColor() const { return m_borderColor; }
void GridViewOptions::setBorderColor(const QColor &color) { m_borderColor = color; }
QMargins GridViewOptions::borderMargins() const { return grid() ? grid()->contentsMargins() : QMargins(); }

void GridViewOptions::setBorderMargins(const QMargins &margins)
{
    if (grid())
        grid()->setContentsMargins(margins);
}

bool GridViewOptions::isBorderStyled() const { return grid() && grid()->frameShape() == QFrame::StyledPanel; }

void GridViewOptions::setBorderStyled(bool styled)
{
    // An unstyled border is a plain panel, not a missing frame.
    if (grid())
        grid()->setFrameShape(styled ? QFrame::StyledPanel : QFrame::Panel);
}

int GridViewOptions::borderWidth() const
{
    // The setter writes both widths, so it reads back unchanged; where they differ, as with 1 and
    // 0, the larger counts.
    return grid() ? qMax(grid()->lineWidth(), grid()->midLineWidth()) : 0;
}

void GridViewOptions::setBorderWidth(int width)
{
    if (GridBase *widget = grid()) {
        widget->setLineWidth(width);
        widget->setMidLineWidth(width);
    }
}

bool GridViewOptions::isTransparentBackground() const { return m_transparentBackground; }

void GridViewOptions::setTransparentBackground(bool transparent)
{
    if (assignIfChanged(m_transparentBackground, transparent))
        requestUpdate(false);
}

QBrush GridViewOptions::groupsHeaderBrush() const
{
    const QVariant &brush = styleSheetValue(Sheet::HeaderBrush);
    return brush.isValid() ? Sheet::convertValue<QBrush>(brush) : m_groupsHeaderBrush;
}

void GridViewOptions::setGroupsHeaderBrush(const QBrush &brush) { m_groupsHeaderBrush = brush; }
QColor GridViewOptions::groupsHeaderColor() const { return groupsHeaderBrush().color(); }
// Replaces the whole brush, so the noise texture gives way to a plain colour.
void GridViewOptions::setGroupsHeaderColor(const QColor &color) { m_groupsHeaderBrush = QBrush(color); }

QPen GridViewOptions::groupsHeaderBorderPen() const
{
    // The three slots work separately: a sheet that sets just the colour leaves style and width to
    // the stored pen. The references are held side by side, so a later lookup must not invalidate
    // an earlier one.
    const QVariant &style = styleSheetValue(Sheet::HeaderBorderStyle);
    const QVariant &color = styleSheetValue(Sheet::HeaderBorderColor);
    const QVariant &size = styleSheetValue(Sheet::HeaderBorderSize);
    QPen pen = m_groupsHeaderBorderPen;
    if (style.isValid())
        pen.setStyle(kvr_toPenStyle(Sheet::convertValue<int>(style)));
    if (color.isValid())
        pen.setColor(Sheet::convertValue<QColor>(color));
    if (size.isValid())
        pen.setWidth(Sheet::convertValue<int>(size));
    return pen;
}

void GridViewOptions::setGroupsHeaderBorderPen(const QPen &pen)
{
    m_groupsHeaderBorderPen = pen;
    requestUpdate(true);
}

QColor GridViewOptions::groupsHeaderTextColor() const
{
    const QVariant &color = styleSheetValue(Sheet::HeaderTextColor);
    if (color.isValid())
        return Sheet::convertValue<QColor>(color);
    // An invalid colour stands for "not set" and leads on to the theme's button text.
    if (m_groupsHeaderTextColor.isValid())
        return m_groupsHeaderTextColor;
    const QPalette &palette = GridBase::themeManager()->palette();
    return palette.color(palette.currentColorGroup(), QPalette::ButtonText);
}

void GridViewOptions::setGroupsHeaderTextColor(const QColor &color)
{
    m_groupsHeaderTextColor = color;
    // The find panel uses this colour too and has to be told.
    updateFindPanelStyle(view());
}

QFont GridViewOptions::groupsHeaderTextFont() const
{
    const QVariant &sheetFont = styleSheetValue(Sheet::HeaderTextFont);
    // Size and family are applied after the font, so they refine the sheet's font as well as the
    // stored one. The size is in pixels and replaces a point size.
    QFont font = sheetFont.isValid() ? Sheet::convertValue<QFont>(sheetFont) : m_groupsHeaderTextFont;
    const QVariant &size = styleSheetValue(Sheet::HeaderTextFontSize);
    if (size.isValid())
        font.setPixelSize(Sheet::convertValue<int>(size));
    const QVariant &family = styleSheetValue(Sheet::HeaderTextFontFamily);
    if (family.isValid())
        font.setFamily(Sheet::convertValue<QString>(family));
    return font;
}

void GridViewOptions::setGroupsHeaderTextFont(const QFont &font)
{
    m_groupsHeaderTextFont = font;
}

int GridViewOptions::groupsHeaderHeight() const
{
    const QVariant &height = styleSheetValue(Sheet::HeaderHeight);
    if (height.isValid())
        return Sheet::convertValue<int>(height);
    // -1 stands for "not set" and is replaced by the grid's pixel metric. Without a grid the
    // stored value goes out as it is, so a caller may receive -1.
    if (m_groupsHeaderHeight != -1 || !grid())
        return m_groupsHeaderHeight;
    return kvr_gridPixelMetric(QStyle::PM_CustomBase + 10, grid());
}

void GridViewOptions::setGroupsHeaderHeight(int height)
{
    if (assignIfChanged(m_groupsHeaderHeight, height))
        requestUpdate(true);
}

QString GridViewOptions::groupsHeaderText() const { return m_groupsHeaderText; }
void GridViewOptions::setGroupsHeaderText(const QString &text) { m_groupsHeaderText = text; }
bool GridViewOptions::isFilterEnabled() const { return m_filterEnabled; }

void GridViewOptions::setFilterEnabled(bool enabled)
{
    if (assignIfChanged(m_filterEnabled, enabled))
        requestUpdate(false);
}

bool GridViewOptions::isFilterAutoHide() const
{
    // The flag lives in the layout, not here; without a layout the answer is false.
    return view() && view()->layout() && view()->layout()->isFooterAutoHide();
}

void GridViewOptions::setFilterAutoHide(bool autoHide)
{
    // Takes hold only once the view has a layout to keep the flag.
    if (view() && view()->layout())
        view()->layout()->setFooterAutoHide(autoHide);
    requestUpdate(false);
}

int GridViewOptions::filterPanelHeight() const { return m_filterPanelHeight; }

void GridViewOptions::setFilterPanelHeight(int height)
{
    if (assignIfChanged(m_filterPanelHeight, height))
        requestUpdate(false);
}

bool GridViewOptions::isAllowFilterEditor() const { return m_allowFilterEditor; }

void GridViewOptions::setAllowFilterEditor(bool allow)
{
    if (assignIfChanged(m_allowFilterEditor, allow))
        requestUpdate(false);
}

QString GridViewOptions::findPanelPlaceholderText() const { return m_findPanelPlaceholderText; }

void GridViewOptions::setFindPanelPlaceholderText(const QString &text)
{
    m_findPanelPlaceholderText = text;
    // The panel takes the text over through its style update; no layout is needed.
    updateFindPanelStyle(view());
}

bool GridViewOptions::isColumnFilterPopupStyled() const { return m_columnFilterPopupStyled; }

void GridViewOptions::setColumnFilterPopupStyled(bool styled)
{
    if (assignIfChanged(m_columnFilterPopupStyled, styled))
        requestUpdate(false);
}

QPen GridViewOptions::columnFilterPopupBorder() const
{
    // A pen equal to QPen(Qt::NoPen) counts as not set, so setting it brings back the computed
    // edge and does not remove the border.
    if (m_columnFilterPopupBorder != QPen(Qt::NoPen))
        return m_columnFilterPopupBorder;
    const QPalette &palette = GridBase::themeManager()->palette();
    // The balloon's edge parts it from the grid under it: 3:1 on the
    // balloon's ground, which in a dark theme lies close to the grid's.
    const QColor edge = kvr_colorWithContrast(palette.color(QPalette::Light), palette.color(QPalette::Window), 3.0);
    return solidPen(QBrush(edge), 1.0, Qt::MiterJoin);
}

void GridViewOptions::setColumnFilterPopupBorder(const QPen &pen)
{
    if (assignIfChanged(m_columnFilterPopupBorder, pen))
        requestUpdate(false);
}

bool GridViewOptions::isDragEnabled() const { return m_dragEnabled; }
void GridViewOptions::setDragEnabled(bool enabled) { m_dragEnabled = enabled; }
bool GridViewOptions::isDropEnabled() const { return grid() && grid()->acceptDrops(); }

void GridViewOptions::setDropEnabled(bool enabled)
{
    if (grid())
        grid()->setAcceptDrops(enabled);
}

QAbstractItemView::DragDropMode GridViewOptions::dragDropMode() const { return m_dragDropMode; }

void GridViewOptions::setDragDropMode(QAbstractItemView::DragDropMode mode)
{
    m_dragDropMode = mode;
    // The mode overrides an earlier setDragEnabled or setDropEnabled: DragOnly leaves drag on and
    // drop off, DropOnly the reverse, DragDrop and InternalMove switch both on, and NoDragDrop
    // switches both off. Dropping is kept by the grid, so without one only the drag half takes
    // effect.
    m_dragEnabled = mode == QAbstractItemView::DragOnly || mode == QAbstractItemView::DragDrop
        || mode == QAbstractItemView::InternalMove;
    setDropEnabled(mode == QAbstractItemView::DropOnly || mode == QAbstractItemView::DragDrop
                   || mode == QAbstractItemView::InternalMove);
}

Qt::DropActions GridViewOptions::supportedDropActions() const { return m_supportedDropActions; }
void GridViewOptions::setSupportedDropActions(Qt::DropActions actions) { m_supportedDropActions = actions; }
bool GridViewOptions::isModelItemsDragEnabled() const { return m_modelItemsDragEnabled; }
void GridViewOptions::setModelItemsDragEnabled(bool enabled) { m_modelItemsDragEnabled = enabled; }
bool GridViewOptions::isZoomEnabled() const { return m_zoomEnabled; }

void GridViewOptions::setZoomEnabled(bool enabled)
{
    if (assignIfChanged(m_zoomEnabled, enabled))
        requestUpdate(true);
}

// The stored factor survives while zoom is disabled and applies again when it is enabled.
double GridViewOptions::zoomFactor() const { return m_zoomEnabled ? m_zoomFactor : 1.0; }

void GridViewOptions::setZoomFactor(double factor)
{
    // A factor that is not a number would make every measure meaningless.
    if (!std::isfinite(factor))
        return;
    // The lower limit is a quarter: 0.1 becomes 0.25. It also keeps zero away from qFuzzyCompare,
    // which can't compare sensibly with it. No upper limit is set here.
    factor = qMax(0.25, factor);
    if (qFuzzyCompare(m_zoomFactor, factor))
        return;
    // Stored before the view is tested, so a factor set without a view is kept.
    m_zoomFactor = factor;
    GridViewBase *owner = view();
    if (!owner)
        return;
    if (owner->layout())
        owner->layout()->showZoomIndicator();
    owner->markColumnsChanged();
    // The signal carries whole percent. Rounding matters: 1.15 * 100 is slightly under 115 in a
    // double, and a plain cast would give 114.
    emit owner->zoomChanged(int(std::lround(factor * 100)));
    // Measured again, not only laid out: without the indicator nothing else
    // would measure the cells for the new zoom.
    requestUpdate(true);
}

bool GridViewOptions::isZoomIndicatorActive() const { return m_zoomIndicatorActive; }
void GridViewOptions::setZoomIndicatorActive(bool active) { m_zoomIndicatorActive = active; }
bool GridViewOptions::isCellButtonAutoRaise() const { return m_cellButtonAutoRaise; }

void GridViewOptions::setCellButtonAutoRaise(bool autoRaise)
{
    m_cellButtonAutoRaise = autoRaise;
    // The buttons keep their size, so painting them again is enough.
    repaintView();
}

bool GridViewOptions::isAutoCreateColumns() const { return m_autoCreateColumns; }
void GridViewOptions::setAutoCreateColumns(bool autoCreate) { m_autoCreateColumns = autoCreate; }
bool GridViewOptions::isMainMenuDisabled() const { return m_mainMenuDisabled; }
void GridViewOptions::setMainMenuDisabled(bool disabled) { m_mainMenuDisabled = disabled; }
bool GridViewOptions::isSummaryMenuDisabled() const { return m_summaryMenuDisabled; }
void GridViewOptions::setSummaryMenuDisabled(bool disabled) { m_summaryMenuDisabled = disabled; }
bool GridViewOptions::isFieldChooserEnabled() const { return m_fieldChooserEnabled; }

void GridViewOptions::setFieldChooserEnabled(bool enabled)
{
    if (assignIfChanged(m_fieldChooserEnabled, enabled))
        requestUpdate(false);
}

bool GridViewOptions::isFindEnabled() const { return m_findEnabled; }

void GridViewOptions::setFindEnabled(bool enabled)
{
    m_findEnabled = enabled;
    // Switching find off closes an open panel; switching it on does not open one.
    if (!enabled && view())
        view()->hideFindPanel();
}

QStringList GridViewOptions::findColumnList() const { return m_findColumnList; }
void GridViewOptions::setFindColumnList(const QStringList &columns) { m_findColumnList = columns; }
GridViewOptions::SelectionPolicy GridViewOptions::selectionPolicy() const { return m_selectionPolicy; }
void GridViewOptions::setSelectionPolicy(SelectionPolicy policy) { m_selectionPolicy = policy; }

bool GridViewOptions::isMultiSelect() const
{
    return m_selectionPolicy == MultiRowSelection || m_selectionPolicy == MultiCellSelection;
}

ItemPosition GridViewOptions::newRowPlace() const { return m_newRowPlace; }

void GridViewOptions::setNewRowPlace(ItemPosition place)
{
    if (assignIfChanged(m_newRowPlace, place))
        requestUpdate(false);
}

QString GridViewOptions::newRowText() const { return m_newRowText; }
void GridViewOptions::setNewRowText(const QString &text) { m_newRowText = text; }
HighlightEffect GridViewOptions::newRowHighlightEffect() const { return m_newRowHighlightEffect; }
void GridViewOptions::setNewRowHighlightEffect(HighlightEffect effect) { m_newRowHighlightEffect = effect; }
int GridViewOptions::newRowFlashInterval() const { return m_newRowFlashInterval; }
void GridViewOptions::setNewRowFlashInterval(int msecs) { m_newRowFlashInterval = msecs; }
double GridViewOptions::newRowOpacity() const { return m_newRowOpacity; }
void GridViewOptions::setNewRowOpacity(double opacity) { m_newRowOpacity = opacity; }
bool GridViewOptions::isAlternatingRowColors() const { return m_alternatingRowColors; }
void GridViewOptions::setAlternatingRowColors(bool alternating) { m_alternatingRowColors = alternating; }
bool GridViewOptions::isFocusFrameEnabled() const { return m_focusFrameEnabled; }

void GridViewOptions::setFocusFrameEnabled(bool enabled)
{
    // Only a repaint: the frame changes no measure.
    if (assignIfChanged(m_focusFrameEnabled, enabled))
        repaintView();
}

bool GridViewOptions::isFooterSummaryVisible() const { return m_footerSummaryVisible; }

void GridViewOptions::setFooterSummaryVisible(bool visible)
{
    if (assignIfChanged(m_footerSummaryVisible, visible))
        requestUpdate(true);
}

GridViewOptions::GroupSummaryPlace GridViewOptions::groupSummaryPlace() const { return m_groupSummaryPlace; }

void GridViewOptions::setGroupSummaryPlace(GroupSummaryPlace place)
{
    if (assignIfChanged(m_groupSummaryPlace, place))
        requestUpdate(true);
}

bool GridViewOptions::isColumnHidingEnabled() const { return m_columnHidingEnabled; }
void GridViewOptions::setColumnHidingEnabled(bool enabled) { m_columnHidingEnabled = enabled; }
bool GridViewOptions::isColumnMovingEnabled() const { return m_columnMovingEnabled; }
void GridViewOptions::setColumnMovingEnabled(bool enabled) { m_columnMovingEnabled = enabled; }
bool GridViewOptions::isLastColumnMovingEnabled() const { return m_lastColumnMovingEnabled; }
void GridViewOptions::setLastColumnMovingEnabled(bool enabled) { m_lastColumnMovingEnabled = enabled; }
bool GridViewOptions::isColumnHidingOnGroupingEnabled() const { return m_columnHidingOnGroupingEnabled; }

void GridViewOptions::setColumnHidingOnGroupingEnabled(bool enabled)
{
    m_columnHidingOnGroupingEnabled = enabled;
}

bool GridViewOptions::isGroupingEnabled() const { return m_groupingEnabled; }
void GridViewOptions::setGroupingEnabled(bool enabled) { m_groupingEnabled = enabled; }
bool GridViewOptions::isRowRemoveEnabled() const { return m_rowRemoveEnabled; }

void GridViewOptions::setRowRemoveEnabled(bool enabled)
{
    if (assignIfChanged(m_rowRemoveEnabled, enabled))
        requestUpdate(false);
}

bool GridViewOptions::isKeepFocusedRow() const { return m_keepFocusedRow; }
void GridViewOptions::setKeepFocusedRow(bool keep) { m_keepFocusedRow = keep; }
bool GridViewOptions::isFastScrollEffect() const { return m_fastScrollEffect; }
void GridViewOptions::setFastScrollEffect(bool fast) { m_fastScrollEffect = fast; }
bool GridViewOptions::isFocusFollowsMouse() const { return m_focusFollowsMouse; }
void GridViewOptions::setFocusFollowsMouse(bool follows) { m_focusFollowsMouse = follows; }
bool GridViewOptions::isColumnHeaderHints() const { return m_columnHeaderHints; }
void GridViewOptions::setColumnHeaderHints(bool hints) { m_columnHeaderHints = hints; }

int GridViewOptions::keepGroupLevelExpanded() const
{
    // The sheet's level wins over the stored one. The controller gets the result through
    // GridViewInterfaceImpl.
    const QVariant &level = styleSheetValue(Sheet::KeepGroupLevelExpanded);
    return level.isValid() ? Sheet::convertValue<int>(level) : m_keepGroupLevelExpanded;
}

// Stores the level and nothing more; it counts the next time it is asked for.
void GridViewOptions::setGroupKeepLevelExpanded(int level) { m_keepGroupLevelExpanded = level; }
bool GridViewOptions::isPreviewRowEnabled() const { return m_previewRowEnabled; }

void GridViewOptions::setPreviewRowEnabled(bool enabled)
{
    if (assignIfChanged(m_previewRowEnabled, enabled))
        requestUpdate(false);
}

GridViewOptions::PreviewRowExpandStyle GridViewOptions::previewRowExpandStyle() const
{
    return m_previewRowExpandStyle;
}

void GridViewOptions::setPreviewRowExpandStyle(PreviewRowExpandStyle style)
{
    if (m_previewRowExpandStyle != style)
        setPreviewExpandStyle(style);
}

void GridViewOptions::setPreviewExpandButtonVisible(bool visible)
{
    // A shorthand for two of the styles: true gives PreviewExpandButton, false
    // PreviewAlwaysExpanded. Whichever style was set before is replaced.
    const PreviewRowExpandStyle style = visible ? PreviewExpandButton : PreviewAlwaysExpanded;
    if (m_previewRowExpandStyle != style)
        setPreviewExpandStyle(style);
}

void GridViewOptions::setPreviewExpandStyle(PreviewRowExpandStyle style)
{
    // Doesn't test for a change; both callers do so before they come here.
    m_previewRowExpandStyle = style;
    requestUpdate(true);
}

int GridViewOptions::previewRowHeight() const { return m_previewRowHeight; }

void GridViewOptions::setPreviewRowHeight(int height)
{
    if (assignIfChanged(m_previewRowHeight, height))
        requestUpdate(true);
}

QString GridViewOptions::previewRowText() const { return m_previewRowText; }

void GridViewOptions::setPreviewRowText(const QString &text)
{
    if (assignIfChanged(m_previewRowText, text))
        requestUpdate(true);
}

bool GridViewOptions::isRowAutoHeight() const
{
    // While the sheet sets this, setRowAutoHeight stores its value and requests an update, but the
    // sheet's answer stands.
    const QVariant &autoHeight = styleSheetValue(Sheet::RowAutoHeight);
    return autoHeight.isValid() ? Sheet::convertValue<bool>(autoHeight) : m_rowAutoHeight;
}

void GridViewOptions::setRowAutoHeight(bool autoHeight)
{
    if (assignIfChanged(m_rowAutoHeight, autoHeight))
        requestUpdate(true);
}

bool GridViewOptions::isGestureEnabled() const { return m_gestureEnabled; }

void GridViewOptions::setGestureEnabled(bool enabled)
{
    // assignIfChanged has to come first: it stores the flag even when there is no grid. The
    // attribute goes to the viewport, the widget from which the destructor removes it again.
    if (assignIfChanged(m_gestureEnabled, enabled) && grid())
        grid()->viewport()->setAttribute(Qt::WA_AcceptTouchEvents, enabled);
}

} // namespace Kavrin
