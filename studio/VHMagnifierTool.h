#pragma once

#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QWidget>

class QColor;
class QPainter;

// Picks a colour anywhere on the screen: a frozen screenshot covers the
// screen, dimmed, with a magnified circle around the pointer. A click picks,
// Escape cancels. Not deleted on close: its owner reuses it for every pick.
class VHMagnifierTool : public QWidget
{
    Q_OBJECT
public:
    explicit VHMagnifierTool(QWidget *parent = nullptr);
    ~VHMagnifierTool() override;

    // Takes a fresh screenshot and shows the tool over the whole screen.
    void start();

Q_SIGNALS:
    void colorPicked(const QColor &color);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // point in the screenshot's native pixels, kept inside the screenshot.
    QPoint imagePoint() const;
    // where the lens is drawn: the pointer, moved inwards near an edge.
    QPoint lensCenter() const;
    // The sampled colour's value on a plate of its own beside a swatch of it.
    void paintReadout(QPainter &painter, const QPoint &center, const QColor &color) const;

    QPixmap pixmap;
    QImage image;
    QPoint point;

    Q_DISABLE_COPY_MOVE(VHMagnifierTool)
};
