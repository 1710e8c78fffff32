#pragma once

#include "kavrin/grid/GridSummary.h"
#include "kavrin/grid/graphics/GraphicPrimitive.h"

#include <QColor>
#include <QLocale>
#include <QString>
#include <QVariant>

namespace Kavrin {

class GridColumn;
class GridEditorRepository;
class GridModelDataBinding;
class GridSummaryLayoutEngine;
class GridViewBase;
class SummaryTextEventArgs;

// One summary of one column, in the footer or in a group: it reads the
// controller's value, formats it, lets the view's text signal change text,
// colours and alignment, and paints it. The text is kept until the summary
// it shows changes (or updateValues asks for it again), so painting does not
// format or signal on every frame.
class GridSummaryCellPrimitive : public GraphicPrimitive
{
public:
    GridSummaryCellPrimitive(GridSummaryLayoutEngine *engine, GridColumn *column);
    ~GridSummaryCellPrimitive() override;

    // Stores the summary type of the cell's column in the controller.
    virtual void setSummaryType(int type) = 0;
    // Reads the summary and rebuilds the text when the summary changed.
    virtual void updateText() = 0;

    GridSummaryLayoutEngine *engine() const { return m_engine; }
    GridColumn *column() const { return m_column; }
    GridViewBase *view() const;

    int summaryType() const { return m_summaryType; }
    int extra() const { return m_extra; }
    int count() const { return m_count; }
    const QVariant &value() const { return m_value; }
    const QString &text() const { return m_text; }
    const QColor &textColor() const { return m_textColor; }
    const QColor &backgroundColor() const { return m_backgroundColor; }
    Qt::Alignment alignment() const { return m_alignment; }

    // Set: the text is built again before the next paint.
    bool isChanged() const { return m_changed; }
    void setChanged(bool changed) { m_changed = changed; }
    bool isFirstCell() const { return m_firstCell; }
    void setFirstCell(bool first) { m_firstCell = first; }

    // The cell's own colour unless transparent, else the style sheet's when
    // set, else the cell's (transparent) colour.
    QColor getTextColor() const;
    QColor getBackgroundColor() const;
    // A default pen with the style sheet's border style, colour and width.
    QPen getBorderPen() const;

    void paintEvent(QPainter &painter) override;
    void mouseMoveEvent(const QPoint &point, QMouseEvent *event) override;
    void mousePressEvent(const QPoint &point, QMouseEvent *event) override;
    void mouseReleaseEvent(const QPoint &point, QMouseEvent *event) override;
    void mouseDoubleClickEvent(const QPoint &point, QMouseEvent *event) override;
    void showContextMenuEvent(const QPoint &point, QContextMenuEvent *event) override;
    GridDragDropObject *createDragDropObject(const QPoint &point) override;

protected:
    // Group cells read the group summary's style-sheet slots, footer cells
    // the footer's.
    virtual bool isGroupCell() const = 0;
    // Whether the summary sits inside the group row itself.
    bool isInRow() const;

    // Takes a summary value into the cell and, unless it is what the text
    // was built from, builds the text and lets the view's signal change it.
    // groupColumn is the grouped model column for a group cell, -1 otherwise.
    void takeSummary(GridModelDataBinding *binding, const GridSummary::SummaryValue &summary, int groupColumn);
    // The cell shows nothing: no binding, no row or no group.
    void clearSummary();

    virtual void paintInRow(QPainter &painter);
    virtual void paintBox(QPainter &painter);

private:
    // What a text is built from: when all of it is unchanged, building the
    // text again gives the same result.
    struct Source
    {
        GridModelDataBinding *binding = nullptr;
        int type = 0;
        int role = 0;
        int count = 0;
        QVariant value;
        int groupColumn = -1;
        GridEditorRepository *repository = nullptr;
        int decimals = 0;
        QLocale locale;
        bool operator==(const Source &other) const;
    };

    QVariant styleSheetValue(int footerSlot, int groupSlot) const;
    QPoint mapToParent(const QPoint &point) const;

    int m_summaryType = 0;
    int m_extra = 0;
    int m_count = 0;
    QVariant m_value;
    QString m_text;
    QColor m_textColor = Qt::transparent;
    QColor m_backgroundColor = Qt::transparent;
    Qt::Alignment m_alignment;
    GridSummaryLayoutEngine *m_engine;
    GridColumn *m_column;
    bool m_changed = true;
    bool m_firstCell = false;
    bool m_hasSource = false;
    Source m_source;
};

// The text of a summary value: "SUM=", "MIN=", "MAX=" or "AVG=" and the
// value, a count as the bare number; sums and averages in the repository's
// locale with a numeric repository's decimals. Empty without a repository,
// for other types, and for an average of no values.
QString kvr_getSummaryText(const GridSummary::SummaryValue &summary, GridEditorRepository *repository);

} // namespace Kavrin
