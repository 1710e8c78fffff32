#pragma once

#include <QWidget>

class IStyledObjectRender;

// A window that shows one design object on its own, drawn from a private copy
// so that the document is never touched. It owns the render.
class AdobeXdWidget : public QWidget
{
    Q_OBJECT
public:
    AdobeXdWidget(IStyledObjectRender *render, QWidget *parent = nullptr);
    ~AdobeXdWidget() override;

    IStyledObjectRender *render() const { return m_render; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(AdobeXdWidget)
    IStyledObjectRender *m_render;
};
