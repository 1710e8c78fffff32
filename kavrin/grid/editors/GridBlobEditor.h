#pragma once

#include "kavrin/grid/editors/GridMemoEditor.h"

namespace Kavrin {

class TextComboBox;

// Long text kept out of the cell: the cell shows the kind's icon, and the
// text is edited in the popup of a combo field with the memo's settings.
class GridBlobEditorRepository : public GridMemoEditorRepository
{
    Q_OBJECT
public:
    GridBlobEditorRepository();

    GridEditor *createEditor() override;
};

class GridBlobEditor : public GridEditorBase
{
    Q_OBJECT
public:
    GridBlobEditor();
    ~GridBlobEditor() override;

    QWidget *getCellWidget() override;
    void repositoryUpdated() override;
    void updateContext(const QVariant &value) override;
    void paintEvent(QPainter &painter, const GridEditorStyleOption &option) override;
    void focusInEvent(QFocusEvent *event) override;

protected:
    void createEditModeContext() override;
    void destroyEditModeContext() override;
    void setValueToWidget(const QVariant &value) override;

private Q_SLOTS:
    void textChanged();

private:
    GridBlobEditorRepository *repository() const;

    TextComboBox *m_widget = nullptr;
};

} // namespace Kavrin
