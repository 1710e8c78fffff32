#pragma once

#include "kavrin/grid/views/GridViewOptionsAbstract.h"

#include <QFont>
#include <QPen>
#include <QString>

namespace Kavrin {

// The options of the bands of a banded table view: their header rows, their
// quick customization, what the user may do with them, and how columns stand
// in rows inside them. A banded view has the table options as well.
class GridBandedTableViewOptions : public GridViewOptionsAbstract
{
    Q_OBJECT
public:
    explicit GridBandedTableViewOptions(GridViewBase *view);
    ~GridBandedTableViewOptions() override;

    // The band options of a banded view (or of one derived from it); null for
    // any other view.
    static GridBandedTableViewOptions *get(GridViewBase *view);

    // On attaching and on a font change the band font follows the columns'
    // font, in bold.
    void updateOptions(Changes changes) override;

    bool bandsHeader() const { return m_bandsHeader; }
    void setBandsHeader(bool visible);
    bool bandsQuickMenuVisible() const { return m_bandsQuickMenuVisible; }
    void setBandsQuickMenuVisible(bool visible);
    bool bandsQuickCustomization() const { return m_bandsQuickCustomization; }
    void setBandsQuickCustomization(bool enabled);
    // Empty means the button's own translated text.
    QString bandsQuickCustomizationToolTip() const { return m_bandsQuickCustomizationToolTip; }
    void setBandsQuickCustomizationToolTip(const QString &toolTip);
    bool bandHeaderHints() const { return m_bandHeaderHints; }
    void setBandHeaderHints(bool hints);
    int bandsQuickCustomizationMaxDropDownCount() const { return m_bandsQuickCustomizationMaxDropDownCount; }
    void setBandsQuickCustomizationMaxDropDownCount(int count);
    bool isBandHidingEnabled() const { return m_bandHidingEnabled; }
    void setBandHidingEnabled(bool enabled);
    bool isBandMovingEnabled() const { return m_bandMovingEnabled; }
    void setBandMovingEnabled(bool enabled);
    bool changeNestedBandOnMoving() const { return m_changeNestedBandOnMoving; }
    void setChangeNestedBandOnMoving(bool enabled);
    bool changeColumnRowOnMoving() const { return m_changeColumnRowOnMoving; }
    void setChangeColumnRowOnMoving(bool enabled);
    bool isColumnVerSizingEnabled() const { return m_columnVerSizingEnabled; }
    void setColumnVerSizingEnabled(bool enabled);
    bool isBandHorSizingEnabled() const { return m_bandHorSizingEnabled; }
    void setBandHorSizingEnabled(bool enabled);
    // While no pen of its own is set, the columns' pen.
    QPen bandPen() const;
    void setBandPen(const QPen &pen);
    const QFont &bandFont() const { return m_bandFont; }
    void setBandFont(const QFont &font);
    // Unzoomed; 0 or less: as high as a line of the band font.
    int bandHeight() const { return m_bandHeight; }
    void setBandHeight(int height);
    bool ignoreRowSpanForCells() const { return m_ignoreRowSpanForCells; }
    void setIgnoreRowSpanForCells(bool ignore);

private:
    Q_DISABLE_COPY_MOVE(GridBandedTableViewOptions)
    void requestRelayout();

    bool m_bandsHeader = true;
    bool m_bandsQuickMenuVisible = true;
    bool m_bandsQuickCustomization = true;
    QString m_bandsQuickCustomizationToolTip;
    bool m_bandHeaderHints = true;
    int m_bandsQuickCustomizationMaxDropDownCount = 10;
    bool m_bandHidingEnabled = true;
    bool m_bandMovingEnabled = true;
    bool m_changeNestedBandOnMoving = true;
    bool m_changeColumnRowOnMoving = true;
    bool m_columnVerSizingEnabled = true;
    bool m_bandHorSizingEnabled = true;
    QPen m_bandPen;
    QFont m_bandFont;
    int m_bandHeight = -1;
    bool m_ignoreRowSpanForCells = false;
};

} // namespace Kavrin
