#pragma once

#include <QPixmap>
#include <QScrollArea>

namespace Kavrin {

class PictureEditorWidgetPrivate;

// Shows one picture and lets the user load, save, copy, paste, zoom and print
// it from a context menu; the menu's shortcuts work on the widget itself.
class PictureEditorWidget : public QScrollArea
{
    Q_OBJECT
public:
    explicit PictureEditorWidget(QWidget *parent);
    ~PictureEditorWidget() override;

    // Shows the picture at its natural size; not a change of the user's.
    void setPixmap(const QPixmap &pixmap);
    QPixmap pixmap() const;
    bool isModified() const;
    void setModified(bool modified);
    double scaleFactor() const;

public Q_SLOTS:
    void load();
    void save();
    void copy();
    void paste();
    void zoomIn();
    void zoomOut();
    void adjustSize();
    void actualSize();
    void print();

Q_SIGNALS:
    void pictureChanged();

protected:
    virtual void create();
    void setPixmapInternal(const QPixmap &pixmap, bool changed);

    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(PictureEditorWidget)
    void loadImage(const QString &fileName);
    void saveImage(const QString &fileName, const QString &format);
    void zoomImage(double factor);
    PictureEditorWidgetPrivate *m_d;
};

} // namespace Kavrin
