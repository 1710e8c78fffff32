#pragma once

#include <QStringList>
#include <QWidget>

class QLineEdit;

namespace Kavrin {

class GridBase;
class GridCheckBox;
class GridGroupPanelToolButton;

// The row of real widgets the find panel shows: the search line, back and
// forward buttons and, outside a column filter popup's value grid, the
// "Match Case" and "Filter" boxes. The line edit is its focus proxy.
class GridFindPanelWidget : public QWidget
{
    Q_OBJECT
public:
    explicit GridFindPanelWidget(GridBase *grid);
    ~GridFindPanelWidget() override;

    QLineEdit *lineEdit() const { return m_lineEdit; }
    GridGroupPanelToolButton *backButton() const { return m_backButton; }
    GridGroupPanelToolButton *forwardButton() const { return m_forwardButton; }
    // Null inside a column filter popup's value grid.
    GridCheckBox *matchCaseBox() const { return m_matchCaseBox; }
    GridCheckBox *filterBox() const { return m_filterBox; }

    // Texts searched again with the back or forward button, for a completer.
    QStringList &history() { return m_history; }
    const QStringList &history() const { return m_history; }

private:
    Q_DISABLE_COPY_MOVE(GridFindPanelWidget)
    QLineEdit *m_lineEdit;
    GridGroupPanelToolButton *m_backButton;
    GridGroupPanelToolButton *m_forwardButton;
    GridCheckBox *m_matchCaseBox = nullptr;
    GridCheckBox *m_filterBox = nullptr;
    QStringList m_history;
};

} // namespace Kavrin
