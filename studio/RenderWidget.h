#pragma once

#include <QWidget>

class VHPreviewBase;

// The drawing area of a preview window: paints its preview's render and
// resizes the rendered object with itself.
class RenderWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RenderWidget(VHPreviewBase *preview, QWidget *parent = nullptr);
    ~RenderWidget() override;

    VHPreviewBase *preview() const { return m_preview; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(RenderWidget)
    VHPreviewBase *m_preview;
};
