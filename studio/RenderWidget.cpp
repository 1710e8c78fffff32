#include "studio/RenderWidget.h"

#include "design/document/IStyledObjectRender.h"
#include "studio/VHPreviewBase.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

RenderWidget::RenderWidget(VHPreviewBase *preview, QWidget *parent)
    : QWidget(parent), m_preview(preview)
{
}

RenderWidget::~RenderWidget() = default;

QSize RenderWidget::sizeHint() const
{
    IStyledObjectRender *render = m_preview ? m_preview->render() : nullptr;
    return render ? render->size() : QWidget::sizeHint();
}

QSize RenderWidget::minimumSizeHint() const
{
    return QWidget::minimumSizeHint();
}

void RenderWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (IStyledObjectRender *render = m_preview ? m_preview->render() : nullptr)
        render->paint(&painter, event->region());
}

void RenderWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (IStyledObjectRender *render = m_preview ? m_preview->render() : nullptr)
        render->resize(event->size());
}
