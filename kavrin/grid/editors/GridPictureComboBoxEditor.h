#pragma once

#include "kavrin/grid/editors/GridEditorBase.h"
#include "kavrin/grid/editors/GridEditorRepository.h"

namespace Kavrin {

class PictureComboBox;

// Pictures kept out of the cell: it shows the kind's icon, and the picture is
// edited in the popup of a combo field.
class GridPictureComboBoxEditorRepository : public GridEditorRepository
{
    Q_OBJECT
public:
    GridPictureComboBoxEditorRepository();

    GridEditor *createEditor() override;

    // Kept for the column's settings; the cell paints no picture to use them.
    Qt::TransformationMode transformMode() const { return m_transformMode; }
    void setTransformMode(Qt::TransformationMode mode);
    Qt::AspectRatioMode aspectRatioMode() const { return m_aspectRatioMode; }
    void setAspectRatioMode(Qt::AspectRatioMode mode);

public Q_SLOTS:
    void hidePictureEditor();

private:
    Qt::TransformationMode m_transformMode = Qt::FastTransformation;
    Qt::AspectRatioMode m_aspectRatioMode = Qt::KeepAspectRatio;
};

class GridPictureComboBoxEditor : public GridEditorBase
{
    Q_OBJECT
public:
    GridPictureComboBoxEditor();
    ~GridPictureComboBoxEditor() override;

    QWidget *getCellWidget() override;
    void repositoryUpdated() override;
    void updateContext(const QVariant &value) override;
    void paintEvent(QPainter &painter, const GridEditorStyleOption &option) override;

protected:
    void createEditModeContext() override;
    void destroyEditModeContext() override;
    void setValueToWidget(const QVariant &value) override;

private Q_SLOTS:
    void pictureChanged();

private:
    Kavrin::PictureComboBox *m_widget = nullptr;
};

} // namespace Kavrin
