#include "studio/AdobeXdWidget.h"

#include "design/document/IStyledObjectRender.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

AdobeXdWidget::AdobeXdWidget(IStyledObjectRender *render, QWidget *parent)
    : QWidget(parent), m_render(render)
{
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    // A preview holds a whole copy of its object; closing must free it rather
    // than keep a hidden window until the program ends.
    setAttribute(Qt::WA_DeleteOnClose);
}

AdobeXdWidget::~AdobeXdWidget()
{
    delete m_render;
    m_render = nullptr;
}

QSize AdobeXdWidget::sizeHint() const
{
    return m_render ? m_render->size() : QSize();
}

QSize AdobeXdWidget::minimumSizeHint() const
{
    return m_render ? m_render->size() : QSize();
}

void AdobeXdWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (m_render)
        m_render->paint(&painter, event->region());
}

void AdobeXdWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_render)
        m_render->resize(size());
}
