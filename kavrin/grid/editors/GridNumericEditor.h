#pragma once

#include "kavrin/grid/editors/GridEditorBase.h"
#include "kavrin/grid/editors/GridEditorRepository.h"

class QDoubleSpinBox;

namespace Kavrin {

// Numbers. The minimum starts at 0: a column takes no negative input until
// its minimum is lowered.
class GridNumericEditorRepository : public GridEditorRepository
{
    Q_OBJECT
public:
    GridNumericEditorRepository();

    GridEditor *createEditor() override;

    double maximum() const { return m_maximum; }
    void setMaximum(double maximum);
    double minimum() const { return m_minimum; }
    void setMinimum(double minimum);
    void setRange(double minimum, double maximum);
    void getRange(double &minimum, double &maximum) const;
    const QString &prefix() const { return m_prefix; }
    void setPrefix(const QString &prefix);
    const QString &suffix() const { return m_suffix; }
    void setSuffix(const QString &suffix);
    int decimals() const { return m_decimals; }
    void setDecimals(int decimals);
    double singleStep() const { return m_singleStep; }
    void setSingleStep(double step);
    bool wrapping() const { return m_wrapping; }
    void setWrapping(bool wrapping);
    // Whether whole numbers and decimals show the locale's group separator
    // ("2,014"); a column of years or identifiers reads "2014". Kept in the
    // repository's locale, so cells and summaries follow it alike.
    bool isGroupSeparatorShown() const;
    void setGroupSeparatorShown(bool shown);

protected:
    QString convertToText(const QVariant &value) override;

    double m_maximum;
    double m_minimum = 0.0;

private:
    QString m_prefix;
    QString m_suffix;
    int m_decimals = 2;
    double m_singleStep = 1.0;
    bool m_wrapping = false;
};

class GridNumericEditor : public GridEditorBase
{
    Q_OBJECT
public:
    GridNumericEditor();
    ~GridNumericEditor() override;

    QWidget *getCellWidget() override;
    void repositoryUpdated() override;
    void updateContext(const QVariant &value) override;
    void focusInEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Gives the step arrows the cell's text colour, the highlighted text in a
    // selected cell; the cell calls it for the spin box it embeds.
    static void followCellPalette(QWidget *spin, const GridEditorStyleOption &option);

protected:
    void createEditModeContext() override;
    void destroyEditModeContext() override;
    void setValueToWidget(const QVariant &value) override;

private Q_SLOTS:
    void valueChanged(double value);

private:
    GridNumericEditorRepository *repository() const;
    bool isIntegral() const;
    // What the spin box shows: the decimals of the value's type.
    int shownDecimals() const;
    // A cell too narrow for the number and the arrows drops the arrows: the
    // number is what the user must read; the arrow keys still step it.
    void fitButtons();

    QDoubleSpinBox *m_widget = nullptr;
    // The type of the value last handed in: an integer value is edited and
    // posted as an integer, as the cell shows it.
    int m_valueType = QMetaType::UnknownType;
};

} // namespace Kavrin
