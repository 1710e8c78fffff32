#pragma once

#include "kavrin/grid/views/GridViewOptionsAbstract.h"

#include <QColor>
#include <QPen>
#include <QString>

namespace Kavrin {

class GridBase;

// The options only table views have: the column header, its quick
// customization, the fixed-column separator and the user's sizing of columns
// and rows. The options every view has stay in GridViewOptions.
class GridTableViewOptions : public GridViewOptionsAbstract
{
    Q_OBJECT
public:
    explicit GridTableViewOptions(GridViewBase *view);
    ~GridTableViewOptions() override;

    // The table options of a table view (or of one derived from it); null for
    // any other view.
    static GridTableViewOptions *get(GridViewBase *view);

    void updateOptions(Changes changes) override;

    // A style sheet's columnAutoWidth wins over the stored value.
    bool columnAutoWidth() const;
    void setColumnAutoWidth(bool autoWidth);
    bool columnsHeader() const { return m_columnsHeader; }
    void setColumnsHeader(bool visible);
    bool columnsQuickMenuVisible() const { return m_columnsQuickMenuVisible; }
    void setColumnsQuickMenuVisible(bool visible);
    bool columnsQuickCustomization() const { return m_columnsQuickCustomization; }
    void setColumnsQuickCustomization(bool enabled);
    // Empty means the button's own translated text.
    QString columnsQuickCustomizationToolTip() const { return m_columnsQuickCustomizationToolTip; }
    void setColumnsQuickCustomizationToolTip(const QString &toolTip);
    bool rowsQuickSelection() const { return m_rowsQuickSelection; }
    void setRowsQuickSelection(bool enabled);
    bool isRowFrozenButtonVisible() const { return m_rowFrozenButtonVisible; }
    void setRowFrozenButtonVisible(bool visible);
    bool frozenPlaceQuickSelection() const { return m_frozenPlaceQuickSelection; }
    void setFrozenPlaceQuickSelection(bool enabled);
    int columnsQuickCustomizationMaxDropDownCount() const { return m_columnsQuickCustomizationMaxDropDownCount; }
    void setColumnsQuickCustomizationMaxDropDownCount(int count);

    // The own pen with what a style sheet sets of style, colour and width.
    QPen fixedSeparatorPen() const;
    void setFixedSeparatorPen(const QPen &pen);
    QColor fixedSeparatorColor() const;
    void setFixedSeparatorColor(const QColor &color);
    int fixedSeparatorWidth() const;
    void setFixedSeparatorWidth(int width);

    bool isColumnHorSizingEnabled() const { return m_columnHorSizingEnabled; }
    void setColumnHorSizingEnabled(bool enabled);
    // False: a column sized by mouse gets its width when the button is released.
    bool showResizeContent() const { return m_showResizeContent; }
    void setShowResizeContent(bool show);
    bool rowSizingEnabled() const { return m_rowSizingEnabled; }
    void setRowSizingEnabled(bool enabled);

private:
    Q_DISABLE_COPY_MOVE(GridTableViewOptions)
    GridBase *grid() const;
    void requestRelayout();
    void repaintView();

    bool m_columnAutoWidth = false;
    bool m_columnsHeader = true;
    bool m_columnsQuickMenuVisible = true;
    bool m_columnsQuickCustomization = true;
    QString m_columnsQuickCustomizationToolTip;
    bool m_rowsQuickSelection = false;
    bool m_rowFrozenButtonVisible = false;
    bool m_frozenPlaceQuickSelection = false;
    int m_columnsQuickCustomizationMaxDropDownCount = 15;
    QPen m_fixedSeparatorPen;
    bool m_columnHorSizingEnabled = true;
    bool m_showResizeContent = true;
    bool m_rowSizingEnabled = false;
};

} // namespace Kavrin
