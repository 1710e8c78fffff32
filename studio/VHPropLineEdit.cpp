#include "studio/VHPropLineEdit.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

VHPropLineEdit::VHPropLineEdit()
{
    setReadOnly(true);
}

VHPropLineEdit::~VHPropLineEdit() = default;

QString VHPropLineEdit::numberText(double value)
{
    double whole = 0.0;
    if (!std::isnan(value) && std::modf(value, &whole) == 0.0)
        return QString::number(value, 'f', 0);
    return QString::number(value, 'f', 2);
}

void VHPropLineEdit::showText(const QString &text)
{
    setReadOnly(true);
    if (this->text() == text)
        return;
    // Opaque for one paint: the repaint then leaves the widgets beneath alone.
    if (!m_paintAlone && m_backdrop && isVisible() && !testAttribute(Qt::WA_OpaquePaintEvent)
        && m_backdrop->hasBackdrop(this)) {
        m_paintAlone = true;
        setAttribute(Qt::WA_OpaquePaintEvent, true);
    }
    setText(text);
}

void VHPropLineEdit::setBackdrop(const VHFieldBackdrop *backdrop)
{
    endPaintAlone();
    m_backdrop = backdrop;
}

void VHPropLineEdit::backdropChanged()
{
    if (!m_paintAlone)
        return;
    endPaintAlone();
    update();
}

void VHPropLineEdit::endPaintAlone()
{
    if (!m_paintAlone)
        return;
    m_paintAlone = false;
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

QSize VHPropLineEdit::minimumSizeHint() const
{
    // QLineEdit keeps room for the face's widest glyph of any script, which
    // a face with wide symbols (Noto Sans) makes half as wide again as its
    // Latin capitals; the field then holds the whole panel wider. Room for
    // one wide capital is what the field needs at its least.
    QSize size = QLineEdit::minimumSizeHint();
    const QFontMetrics metrics = fontMetrics();
    size.rwidth() -= qMax(0, metrics.maxWidth() - metrics.horizontalAdvance(QLatin1Char('W')));
    return size;
}

void VHPropLineEdit::mousePressEvent(QMouseEvent *event)
{
    setReadOnly(false);
    QLineEdit::mousePressEvent(event);
}

void VHPropLineEdit::focusInEvent(QFocusEvent *event)
{
    setReadOnly(false);
    QLineEdit::focusInEvent(event);
}

void VHPropLineEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    setReadOnly(true);
}

void VHPropLineEdit::paintEvent(QPaintEvent *event)
{
    if (m_paintAlone) {
        endPaintAlone();
        QPainter painter(this);
        if (!m_backdrop->paintBackdrop(&painter, this)) {
            // The copy went stale since the value came: what lies beneath is
            // painted anew on the next round.
            QMetaObject::invokeMethod(this, qOverload<>(&QWidget::update), Qt::QueuedConnection);
        }
    }
    QLineEdit::paintEvent(event);
}

void VHPropLineEdit::hideEvent(QHideEvent *event)
{
    endPaintAlone();
    QLineEdit::hideEvent(event);
}
