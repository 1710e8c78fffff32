#pragma once

#include "kavrin/grid/editors/GridNumericEditor.h"

namespace Kavrin {

class GridProgressBar;

// A numeric column shown as a live progress bar, edited with a spin or a
// dial field.
class GridProgressEditorRepository : public GridNumericEditorRepository
{
    Q_OBJECT
public:
    GridProgressEditorRepository();

    GridEditor *createEditor() override;

    bool isTextVisible() const { return m_textVisible; }
    void setTextVisible(bool visible);
    bool isDialEdit() const { return m_dialEdit; }
    void setDialEdit(bool dialEdit);

private:
    bool m_textVisible = true;
    bool m_dialEdit = false;
};

// Keeps its bar from the first getCellWidget to its own end, so the cell
// always shows the real widget.
class GridProgressEditor : public GridEditorBase
{
    Q_OBJECT
public:
    GridProgressEditor();
    ~GridProgressEditor() override;

    QWidget *getCellWidget() override;
    void setEditMode(bool editMode) override;
    void repositoryUpdated() override;
    void updateContext(const QVariant &value) override;
    void paintEvent(QPainter &painter, const GridEditorStyleOption &option) override;

    // Gives the bar the cell's palette, the highlighted text in a selected
    // cell; the cell calls it for the bar it embeds.
    static void followCellPalette(QWidget *bar, const GridEditorStyleOption &option);

protected:
    void createEditModeContext() override;
    void destroyEditModeContext() override;
    void setValueToWidget(const QVariant &value) override;

private Q_SLOTS:
    void valueChanged(int value);

private:
    GridProgressEditorRepository *repository() const;
    void ensureWidget();

    GridProgressBar *m_widget = nullptr;
};

} // namespace Kavrin
