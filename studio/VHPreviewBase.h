#pragma once

#include <QWidget>

class IStyledObjectRender;
class QComboBox;
class RenderWidget;

// A preview window over a render: a box to choose the item shown (a
// component's state or an artboard) above the rendered object. It owns the
// render and is deleted when closed.
class VHPreviewBase : public QWidget
{
    Q_OBJECT
public:
    VHPreviewBase(IStyledObjectRender *render, QWidget *parent = nullptr);
    ~VHPreviewBase() override;

    IStyledObjectRender *render() const { return m_render; }
    QComboBox *itemBox() const { return m_itemBox; }
    RenderWidget *renderWidget() const { return m_renderWidget; }

public Q_SLOTS:
    void itemChanged(int index);

private:
    Q_DISABLE_COPY_MOVE(VHPreviewBase)
    IStyledObjectRender *m_render;
    QComboBox *m_itemBox = nullptr;
    RenderWidget *m_renderWidget = nullptr;
};
