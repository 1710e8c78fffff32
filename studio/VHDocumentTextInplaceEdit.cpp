#include "studio/VHDocumentTextInplaceEdit.h"

#include "design/model/StyleObjectRef.h"
#include "design/model/StyleShapeFill.h"
#include "design/model/StyleText.h"
#include "studio/VHDocumentEditor.h"
#include "studio/VHDocumentPanel.h"
#include "studio/VHDocumentPropertyPanel.h"

#include <QAbstractTextDocumentLayout>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QObject>
#include <QPainter>
#include <QPointer>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QWheelEvent>
#include <QtWidgets/private/qwidgettextcontrol_p.h>

VHDocumentTextInplaceEdit::~VHDocumentTextInplaceEdit()
{
    // The base commits edit mode after this part is gone: the control must not
    // write back into the text meanwhile.
    if (m_control) {
        QObject::disconnect(m_control, nullptr, this, nullptr);
        delete m_control;
        m_control = nullptr;
    }
}

StyleObject *VHDocumentTextInplaceEdit::createObject(StyleObject *parent, int index)
{
    StyleText *text = StyleText::cast(createDocumentObject(StyleObjectKind::Text, parent, index));
    if (!text)
        return nullptr;
    text->beginUpdate();
    // A text's fill colours its glyphs: white would leave a new text unseen on
    // the white artboard it is usually drawn on.
    StyleShapeFill fill = whiteFill();
    fill.setColor(QColor(Qt::black));
    text->setFill(fill);
    text->setText(QObject::tr("Text"));
    text->endUpdate();
    return text;
}

QTransform VHDocumentTextInplaceEdit::textTransform() const
{
    StyleObject *text = object();
    if (!text)
        return QTransform();
    const QRectF bounds = text->boundingRect();
    return objectTransformTo(text, nullptr).inverted() * QTransform::fromTranslate(-bounds.left(), -bounds.top());
}

void VHDocumentTextInplaceEdit::forward(QEvent *event)
{
    if (m_control && event)
        m_control->processEvent(event, textTransform(), nullptr);
}

void VHDocumentTextInplaceEdit::forwardMouse(const QPointF &documentPoint, QMouseEvent *event)
{
    if (!m_control || !event || event->isAccepted())
        return;
    QMouseEvent copy(event->type(), textTransform().map(documentPoint), event->scenePosition(),
                     event->globalPosition(), event->button(), event->buttons(), event->modifiers(),
                     event->pointingDevice());
    copy.setTimestamp(event->timestamp());
    copy.setAccepted(false);
    m_control->processEvent(&copy, QPointF(0, 0), nullptr);
    event->setAccepted(copy.isAccepted());
}

void VHDocumentTextInplaceEdit::setActive(bool active, bool cancel)
{
    if (active == isActive())
        return;
    QPointer<QObject> guard(this);
    VHDocumentInplaceEdit::setActive(active, cancel);
    if (!guard)
        return;
    if (VHDocumentEditor *canvas = editor())
        canvas->invalidateObject(StyleObjectRef(object()), QRectF());
}

void VHDocumentTextInplaceEdit::activated()
{
    StyleText *text = StyleText::cast(object());
    VHDocumentEditor *canvas = editor();
    if (!text || !canvas)
        return;
    m_control = new QWidgetTextControl(this);
    m_control->document()->documentLayout()->setPaintDevice(canvas->viewport());
    m_control->setTextInteractionFlags(Qt::TextEditorInteraction);
    QObject::connect(m_control, &QWidgetTextControl::updateRequest, this,
                     [this](const QRectF &rect) { controlUpdateRequest(rect); });
    QObject::connect(m_control, &QWidgetTextControl::textChanged, this, [this] { controlTextChanged(); });
    // The first fill is the text itself: nothing to write back.
    const QSignalBlocker blocker(m_control);
    text->toTextDocument(*m_control->document());
    followTextBox();
    m_control->setFocus(canvas->hasFocus(), Qt::OtherFocusReason);
}

void VHDocumentTextInplaceEdit::followTextBox()
{
    // The control wraps where the text object does: at its box's width,
    // which the text has just measured for what it now holds.
    const StyleObject *text = object();
    if (!text || !m_control)
        return;
    const double width = text->boundingRect().width();
    if (m_control->textWidth() != width)
        m_control->setTextWidth(width);
}

void VHDocumentTextInplaceEdit::deactivated()
{
    delete m_control;
    m_control = nullptr;
}

void VHDocumentTextInplaceEdit::controlUpdateRequest(const QRectF &rect)
{
    StyleObject *text = object();
    VHDocumentEditor *canvas = editor();
    if (!text || !canvas)
        return;
    // A null rect asks for the whole text.
    if (rect.isNull()) {
        canvas->invalidateObject(StyleObjectRef(text), QRectF());
        return;
    }
    const QRectF bounds = text->boundingRect();
    const QRectF area = rect.translated(bounds.topLeft()).intersected(bounds.adjusted(-5, -5, 5, 5));
    if (!area.isEmpty())
        canvas->invalidateObject(StyleObjectRef(text), area);
}

void VHDocumentTextInplaceEdit::controlTextChanged()
{
    StyleText *text = StyleText::cast(object());
    if (!text || !m_control)
        return;
    text->setFromTextDocument(*m_control->document());
    followTextBox();
    // The string is no property the document reports, yet it sizes the
    // text's automatic sides: the panel's W and H follow each keystroke.
    if (VHDocumentPanel *owner = panel(); owner && owner->propertyPanel())
        owner->propertyPanel()->objectChanged(object());
}

void VHDocumentTextInplaceEdit::paint(QPainter *painter)
{
    VHDocumentInplaceEdit::paint(painter);
    StyleObject *text = object();
    if (!painter || !text || !m_control)
        return;
    const QRectF bounds = text->boundingRect();
    followTextBox();
    painter->save();
    painter->translate(bounds.topLeft());
    m_control->drawContents(painter, QRectF(), nullptr);
    painter->restore();
}

void VHDocumentTextInplaceEdit::wheelEvent(const QPointF &documentPoint, QWheelEvent *event)
{
    VHDocumentInplaceEdit::wheelEvent(documentPoint, event);
    if (event && !event->isAccepted())
        forward(event);
}

void VHDocumentTextInplaceEdit::focusInEvent(QFocusEvent *event)
{
    VHDocumentInplaceEdit::focusInEvent(event);
    forward(event);
}

void VHDocumentTextInplaceEdit::focusOutEvent(QFocusEvent *event)
{
    VHDocumentInplaceEdit::focusOutEvent(event);
    // Another window taking the focus leaves edit mode on, cursor included.
    if (event && event->reason() != Qt::ActiveWindowFocusReason) {
        QPointer<QObject> guard(this);
        setActive(false, false);
        if (!guard)
            return;
    }
    forward(event);
}

void VHDocumentTextInplaceEdit::mouseMoveEvent(const QPointF &documentPoint, QMouseEvent *event)
{
    QPointer<QObject> guard(this);
    VHDocumentInplaceEdit::mouseMoveEvent(documentPoint, event);
    if (guard)
        forwardMouse(documentPoint, event);
}

void VHDocumentTextInplaceEdit::mousePressEvent(const QPointF &documentPoint, QMouseEvent *event)
{
    QPointer<QObject> guard(this);
    VHDocumentInplaceEdit::mousePressEvent(documentPoint, event);
    if (guard)
        forwardMouse(documentPoint, event);
}

void VHDocumentTextInplaceEdit::mouseReleaseEvent(const QPointF &documentPoint, QMouseEvent *event)
{
    QPointer<QObject> guard(this);
    VHDocumentInplaceEdit::mouseReleaseEvent(documentPoint, event);
    if (guard)
        forwardMouse(documentPoint, event);
}

void VHDocumentTextInplaceEdit::mouseDoubleClickEvent(const QPointF &documentPoint, QMouseEvent *event)
{
    QPointer<QObject> guard(this);
    VHDocumentInplaceEdit::mouseDoubleClickEvent(documentPoint, event);
    if (guard)
        forwardMouse(documentPoint, event);
}

void VHDocumentTextInplaceEdit::keyPressEvent(QKeyEvent *event)
{
    QPointer<QObject> guard(this);
    // Escape cancels edit mode, Return opens it; in edit mode Return is a line
    // break for the control.
    VHDocumentInplaceEdit::keyPressEvent(event);
    if (guard && event && !event->isAccepted())
        forward(event);
}

void VHDocumentTextInplaceEdit::keyReleaseEvent(QKeyEvent *event)
{
    keyPressEvent(event);
}

void VHDocumentTextInplaceEdit::shortcutEvent(QEvent *event)
{
    forward(event);
}

bool VHDocumentTextInplaceEdit::isEditArea(const QPointF &localPoint) const
{
    // In edit mode double clicks belong to the control (word selection).
    return !isActive() && objectRect().contains(localPoint);
}
