#include "studio/VHPreviewBase.h"

#include "design/document/IStyledObjectRender.h"
#include "studio/RenderWidget.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QScreen>

VHPreviewBase::VHPreviewBase(IStyledObjectRender *render, QWidget *parent)
    : QWidget(parent), m_render(render)
{
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    // A preview holds a whole copy of its object; closing must free it rather
    // than keep a hidden window until the program ends.
    setAttribute(Qt::WA_DeleteOnClose);

    m_itemBox = new QComboBox(this);
    if (m_render) {
        const int count = m_render->stateCount();
        for (int i = 0; i < count; ++i)
            m_itemBox->addItem(m_render->stateName(i));
        m_itemBox->setCurrentIndex(m_render->currentState());
    }
    // Connected only now, so that filling the box changes nothing.
    connect(m_itemBox, &QComboBox::currentIndexChanged, this, &VHPreviewBase::itemChanged);

    m_renderWidget = new RenderWidget(this, this);

    auto *layout = new QGridLayout(this);
    layout->addWidget(m_itemBox, 0, 0);
    layout->addWidget(m_renderWidget, 1, 0, 1, 2);
}

VHPreviewBase::~VHPreviewBase()
{
    delete m_itemBox;
    m_itemBox = nullptr;
    delete m_renderWidget;
    m_renderWidget = nullptr;
    delete m_render;
    m_render = nullptr;
}

void VHPreviewBase::itemChanged(int index)
{
    if (!m_render)
        return;
    m_render->setCurrentState(index);
    if (m_renderWidget) {
        // Items differ in size, and the window prefers the shown one's.
        m_renderWidget->updateGeometry();
        m_renderWidget->update();
    }
}

void VHPreviewBase::showWindow(QWidget *window, const QWidget *anchor)
{
    if (!window)
        return;
    window->setAttribute(Qt::WA_QuitOnClose, false);
    const QWidget *over = anchor ? anchor->window() : QApplication::activeWindow();
    const QScreen *screen = over ? over->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    QSize size = window->sizeHint().expandedTo(window->minimumSizeHint());
    // The render follows the window's size, so the window takes the shown
    // object's own size wherever the screen has room for it.
    if (available.isValid())
        size = size.boundedTo(available.size() * 0.9);
    window->resize(size);
    if (available.isValid()) {
        QRect frame(QPoint(), size);
        frame.moveCenter(over && over->isVisible() ? over->frameGeometry().center() : available.center());
        frame.moveLeft(qBound(available.left(), frame.left(), qMax(available.left(), available.right() - size.width())));
        frame.moveTop(qBound(available.top(), frame.top(), qMax(available.top(), available.bottom() - size.height())));
        window->move(frame.topLeft());
    }
    window->show();
}
