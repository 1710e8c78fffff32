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

    // Shows a preview window at its preferred size (within the screen),
    // centred on anchor's window. A preview keeps no program alive: the
    // studio ends when its main window closes.
    static void showWindow(QWidget *window, const QWidget *anchor);

public Q_SLOTS:
    void itemChanged(int index);

private:
    Q_DISABLE_COPY_MOVE(VHPreviewBase)
    IStyledObjectRender *m_render;
    QComboBox *m_itemBox = nullptr;
    RenderWidget *m_renderWidget = nullptr;
};
