#pragma once

#include "kavrin/grid/editors/GridCheckBox.h"
#include "kavrin/grid/editors/GridEditorBase.h"
#include "kavrin/grid/editors/GridEditorRepository.h"

namespace Kavrin {

class GridCheckBoxEditorRepository : public GridEditorRepository
{
    Q_OBJECT
public:
    GridCheckBoxEditorRepository();

    GridEditor *createEditor() override;

    // Values are check states 0 to 2 rather than booleans.
    bool isTristate() const { return m_tristate; }
    void setTristate(bool tristate);
    GridCheckBox::Appearance appearance() const { return m_appearance; }
    void setAppearance(GridCheckBox::Appearance appearance);

protected:
    QString convertToText(const QVariant &value) override;

private:
    bool m_tristate = false;
    GridCheckBox::Appearance m_appearance = GridCheckBox::CheckBoxAppearance;
};

// The cell shows the real check box at all times. A click outside edit mode
// does not change the cell: the box goes back to the cell's value.
class GridCheckBoxEditor : public GridEditorBase
{
    Q_OBJECT
public:
    GridCheckBoxEditor();
    ~GridCheckBoxEditor() override;

    QWidget *getCellWidget() override;
    void setEditMode(bool editMode) override;
    void repositoryUpdated() override;
    void updateContext(const QVariant &value) override;
    void paintEvent(QPainter &painter, const GridEditorStyleOption &option) override;

protected:
    void createEditModeContext() override;
    void destroyEditModeContext() override;
    void setValueToWidget(const QVariant &value) override;

private Q_SLOTS:
    void stateChanged(int state);

private:
    GridCheckBoxEditorRepository *repository() const;
    Qt::CheckState stateOf(const QVariant &value) const;
    void ensureWidget();

    GridCheckBox *m_widget = nullptr;
    // The indicator's size in the widget's style, measured at the first paint.
    QSize m_checkSize;
};

} // namespace Kavrin
