#pragma once

#include <QBrush>
#include <QColor>
#include <QWidget>

namespace Kavrin {

class MaterialWidgetPrivate;

// An acrylic-like surface: what lies behind the widget, blurred, under a tint
// colour and a fine grey noise. Subclasses call paintEvent() (or
// paintBackground()) from their own painting and draw over it.
class MaterialWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(BlendType blend READ blendType WRITE setBlendType)
    Q_PROPERTY(QColor tintColor READ tintColor WRITE setTintColor)
    Q_PROPERTY(double tintOpacity READ tintOpacity WRITE setTintOpacity)
    Q_PROPERTY(double noiseOpacity READ noiseOpacity WRITE setNoiseOpacity)
public:
    enum BlendType {
        DisabledBlend = 0,   // the widget paints nothing itself
        InAppBlend = 1,      // the window's own content behind the widget
        BackgroundBlend = 2, // the desktop behind the window, from its title bar
    };
    Q_ENUM(BlendType)

    explicit MaterialWidget(QWidget *parent = nullptr, Qt::WindowFlags flags = {});
    ~MaterialWidget() override;

    BlendType blendType() const;
    void setBlendType(BlendType type);
    // Qt::transparent (the default) follows the palette's background role.
    const QColor &tintColor() const;
    void setTintColor(const QColor &color);
    double tintOpacity() const;
    void setTintOpacity(double opacity);
    double noiseOpacity() const;
    void setNoiseOpacity(double opacity);

protected:
    MaterialWidget(MaterialWidgetPrivate &d, QWidget *parent, Qt::WindowFlags flags);

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

    // An empty region paints the whole widget.
    void paintBackground(QPainter *painter, const QRegion &region);
    QBrush createAcrylicBrush();
    // Copies what the window has painted under region so far; true when any
    // pixel differs from the last copy.
    bool grabBackstageToBuffer(const QRegion &region);
    // The reverse of the grab: puts image (widget-sized, device pixels) into
    // the window's backing store.
    void setBackstageToWindow(const QImage &image, const QRegion &region);
    QRect clipRect() const;

    MaterialWidgetPrivate *kvr_d() const { return m_d; }

private:
    Q_DISABLE_COPY_MOVE(MaterialWidget)
    void makeBlur();
    MaterialWidgetPrivate *m_d;
};

} // namespace Kavrin
