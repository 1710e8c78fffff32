#pragma once

#include "kavrin/grid/editors/CustomComboBox.h"

#include <QPixmap>

namespace Kavrin {

class PictureComboBoxPrivate;
class PictureEditorWidget;

// A combo field that shows and replaces a picture in its popup.
class PictureComboBox : public CustomComboBox
{
    Q_OBJECT
public:
    explicit PictureComboBox(QWidget *parent);
    ~PictureComboBox() override;

    // The picture keeps the editor's zoom.
    void setPixmap(const QPixmap &pixmap);
    QPixmap pixmap() const;
    PictureEditorWidget *editor() const;

protected:
    QWidget *editorWidget() const override;
    void undoModified() override;
    void createPopup() override;
    void saveDefaultState() override;

private Q_SLOTS:
    void pictureChanged();

private:
    Q_DISABLE_COPY_MOVE(PictureComboBox)
    PictureComboBoxPrivate *m_d;
};

} // namespace Kavrin
