#pragma once

class QStyle;
class QWidget;

namespace Kavrin {

// A printout does not depend on the screen's theme: while a grid prints, its
// rows, headers and footers are measured with a look of its own, the plain
// family look, whatever style the screen shows. Only one grid prints at a
// time; the grid's own style is left alone (no re-polish, no style change).
class GridPrintLook
{
public:
    // The grid (or any widget of it) measures with the print look until the
    // object goes.
    explicit GridPrintLook(const QWidget *grid);
    ~GridPrintLook();
    GridPrintLook(const GridPrintLook &) = delete;
    GridPrintLook &operator=(const GridPrintLook &) = delete;

    // The style whose sizes lay out widget: the print look while its grid
    // prints, else the widget's own style.
    static QStyle *layoutStyle(const QWidget *widget);
    // Whether widget's grid is printing: what only the screen shows (the row
    // headers' buttons and marks) takes no room then.
    static bool isPrinting(const QWidget *widget);

private:
    const QWidget *m_previous;
};

// A pixel metric of a grid's widget, from its layout style.
int kvr_gridPixelMetric(int metric, const QWidget *widget);

} // namespace Kavrin
