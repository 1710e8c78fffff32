#pragma once

#include <QFont>
#include <QIcon>
#include <QSize>
#include <QString>

class QObject;
class QRect;
class QTextDocument;
class QWidget;

namespace Kavrin {

class GridEditorStyleOption;
class GridModelDataBinding;
class GridRow;
class GridViewBase;
class GridViewOptions;

// The few measurements every size of a view derives from, stored unzoomed
// with the zoom factor they were taken at; readers multiply by the factor.
class GridCellMetrics
{
public:
    // The grid-line styles of the options, 0 to 6.
    static int verticalLineWidthFor(int gridLines, int lineWidth);
    static int horizontalLineWidthFor(int gridLines, int lineWidth);
    static bool rowSeparatorsFor(int gridLines, Qt::Orientation orientation);

    void update(GridViewBase *view);

    double zoomFactor = 1.0;
    QSize cellSize;
    QSize footerSummaryItemSize;
    QSize groupSummaryItemSize;
    QSize checkBoxSize;
    QSize radioButtonSize;
    int verticalLineWidth = 0;
    int horizontalLineWidth = 0;
    bool rowSeparators = false;
};

// A copy of the font at the zoom: unchanged at exactly 1.0, otherwise its point
// size (its pixel size when that is set) scaled and rounded.
QFont kvr_zoomedFont(const QFont &font, double zoom);
// The size of a header-like item: margins, one line of text in the zoomed
// font (or the document's ideal width), the column's icon and, for a sortable
// column, room for the sort indicator.
QSize kvr_getItemSizeHint(QWidget *widget, QObject *column, const QFont &font, double zoom,
                          const QString &text, QTextDocument *document);
QFont kvr_getGroupRowFont(int level, const GridViewOptions &options);
int kvr_getGroupRowHeight(int level, QWidget *widget, const GridViewOptions &options);
int kvr_getSummaryItemHeight(QWidget *grid, const GridViewOptions &options, bool group);
// A grid icon: for the kinds a style sheet can set, the sheet's picture scaled
// into size keeping its proportions; otherwise the theme's icon.
QIcon kvr_getGridIcon(int kind, const QSize &size, QObject *grid);
bool kvr_isTreeGrid(const GridViewBase *view);
// Fills the style option of one cell: state, focus, alternate rows, and the
// model's colours, icon, alignment and font when the view shows them.
void kvr_initCellStyleOption(GridViewBase *view, GridEditorStyleOption *option, GridModelDataBinding *binding,
                             const GridRow &row, int columnIndex, bool newRow, bool selected, bool enabled,
                             bool mouseOver, const QRect &rect, int alignment);

} // namespace Kavrin
