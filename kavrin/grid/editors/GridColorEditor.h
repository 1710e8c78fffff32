/*
 * Pairs a repository, which supplies white as the default value and turns colours into text, with
 * the editor it creates. The editor owns one colour button that serves for display as well as
 * editing.
 */
#pragma once

#include "kavrin/grid/editors/GridEditorBase.h"
#include "kavrin/grid/editors/GridEditorRepository.h"

#include <QColor>

namespace Kavrin {

class ColorPickerButton;

class GridColorEditorRepository : public GridEditorRepository
{
public:
    GridColorEditorRepository();

    GridEditor *createEditor() override;

protected:
    // The form #rrggbb.
    QString convertToText(const QVariant &value) override;
};

// The cell shows the real colour button at all times.
class GridColorEditor : public GridEditorBase
{
    Q_OBJECT
public:
    GridColorEditor();
    ~GridColorEditor() override;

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
    void colorChanged(const QColor &color);

private:
    void ensureWidget();

    // Null until ensureWidget makes the button, then kept until the destructor deletes it. Methods
    // that can run earlier check for null.
    ColorPickerButton *m_widget = nullptr;
};

} // namespace Kavrin
