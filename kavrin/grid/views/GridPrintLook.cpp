/*
 * While a grid prints, sizes are taken from a private Fusion-based style instead of the widget's
 * own. The constructor stores the grid in a file-wide pointer and the destructor puts the former
 * one back, so nested objects must end in reverse order.
 */
#include "kavrin/grid/views/GridPrintLook.h"

#include "kavrin/styles/CommonStyle.h"

#include <QApplication>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

namespace Kavrin {

namespace {

const QWidget *printingGrid = nullptr;

// Made once, on first print, and owned by the application.
QStyle *printStyle()
{
    static QPointer<QStyle> style;
    // The QPointer goes null when the application deletes its child, so no dangling style is
    // returned.
    if (!style) {
        style = new CommonStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        style->setParent(qApp);
    }
    return style;
}

} // namespace

GridPrintLook::GridPrintLook(const QWidget *grid)
    : m_previous(printingGrid)
{
    printingGrid = grid;
}

GridPrintLook::~GridPrintLook()
{
    printingGrid = m_previous;
}

bool GridPrintLook::isPrinting(const QWidget *widget)
{
    return printingGrid && widget && (widget == printingGrid || printingGrid->isAncestorOf(widget));
}

QStyle *GridPrintLook::layoutStyle(const QWidget *widget)
{
    if (isPrinting(widget))
        return printStyle();
    return widget ? widget->style() : QApplication::style();
}

int kvr_gridPixelMetric(int metric, const QWidget *widget)
{
    return GridPrintLook::layoutStyle(widget)->pixelMetric(QStyle::PixelMetric(metric), nullptr, widget);
}

} // namespace Kavrin
