#pragma once

#include "kavrin/grid/editors/GridEditorBase.h"
#include "kavrin/grid/editors/GridEditorRepository.h"

#include <QPixmap>

namespace Kavrin {

class PictureEditorWidget;

// Pictures painted in the cell itself. The model may keep a picture as image
// file bytes or as one of Qt's image types; an edited picture goes back as
// the type of the column's default edit value.
class GridPictureEditorRepository : public GridEditorRepository
{
    Q_OBJECT
public:
    GridPictureEditorRepository();

    GridEditor *createEditor() override;
    // The picture's own proportions; a value that is no picture has none.
    int widthForHeight(int height, const QFont &font, const QVariant &value) override;
    int heightForWidth(int width, const QFont &font, const QVariant &value) override;

    // The value of metaTypeId for pixmap, as an edited picture is posted.
    static QVariant convertToVariant(int metaTypeId, const QPixmap &pixmap);

    Qt::TransformationMode transformMode() const { return m_transformMode; }
    void setTransformMode(Qt::TransformationMode mode);
    Qt::AspectRatioMode aspectRatioMode() const { return m_aspectRatioMode; }
    void setAspectRatioMode(Qt::AspectRatioMode mode);
    // Off: the picture is painted at its own size, cut by the cell.
    bool isScaled() const { return m_scaled; }
    void setScaled(bool scaled);
    // Off: a scaled picture is only ever made smaller to fit the cell; one
    // that fits keeps its own size.
    bool enlarges() const { return m_enlarges; }
    void setEnlarges(bool enlarges);
    // Painted in place of a value that is no picture.
    const QString &imageEmptyText() const { return m_imageEmptyText; }
    void setImageEmptyText(const QString &text);

public Q_SLOTS:
    void hidePictureEditor();

protected:
    // "[Picture WxH]"; 0 by 0 for a value that is no picture.
    QString convertToText(const QVariant &value) override;

private:
    Qt::TransformationMode m_transformMode = Qt::FastTransformation;
    Qt::AspectRatioMode m_aspectRatioMode = Qt::KeepAspectRatio;
    bool m_scaled = true;
    bool m_enlarges = true;
    QString m_imageEmptyText;
};

// Outside edit mode the cell paints the last committed picture; in edit mode
// a picture editor widget takes the cell.
class GridPictureEditor : public GridEditorBase
{
    Q_OBJECT
public:
    GridPictureEditor();
    ~GridPictureEditor() override;

    QWidget *getCellWidget() override;
    void repositoryUpdated() override;
    void updateContext(const QVariant &value) override;
    void paintEvent(QPainter &painter, const GridEditorStyleOption &option) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    const QPixmap &cellPicture() const { return m_cellPicture; }

protected:
    void createEditModeContext() override;
    void destroyEditModeContext() override;
    void setValueToWidget(const QVariant &value) override;

private Q_SLOTS:
    void pictureChanged();

private:
    GridPictureEditorRepository *repository() const;
    // The open cell shows the whole picture, as the closed cell does: fitted
    // to the cell until the user zooms it.
    void fitPicture();

    PictureEditorWidget *m_widget = nullptr;
    QPixmap m_cellPicture;
    // The scale of the last fit; another scale is the user's own.
    double m_fittedScale = -1;
};

// The value of the column's default edit value type for an edited picture.
QVariant kvr_editedPictureValue(const GridEditorRepository *repository, const QPixmap &pixmap);

} // namespace Kavrin
