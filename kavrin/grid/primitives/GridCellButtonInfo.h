#pragma once

#include <QIcon>
#include <QString>

class QStyleOptionToolButton;

namespace Kavrin {

class GridColumn;

// One cell button of a column, as every cell of the column shows it. Owned by
// its column.
class GridCellButtonInfo
{
public:
    GridCellButtonInfo(GridColumn *column, int kind, const QIcon &icon, const QString &text,
                       const QString &toolTip, int position, int activatePolicy);

    GridColumn *column() const { return m_column; }
    // The column's CellButtonIcon value; a button with its own icon has kind 2.
    int kind() const { return m_kind; }
    const QIcon &icon() const { return m_icon; }
    const QString &text() const { return m_text; }
    const QString &toolTip() const { return m_toolTip; }
    // 1 places the button at the cell's start, anything else at its end.
    int position() const { return m_position; }
    int activatePolicy() const { return m_activatePolicy; }
    // The button's full width at the view's zoom.
    int width() const { return m_width; }

    // Measures the button again, after a zoom change.
    void updateWidth();
    // The option the button is measured and painted with.
    void initStyleOption(QStyleOptionToolButton *option) const;

private:
    GridColumn *m_column;
    int m_kind;
    QIcon m_icon;
    QString m_text;
    QString m_toolTip;
    int m_position;
    int m_activatePolicy;
    int m_width = -1;
};

} // namespace Kavrin
