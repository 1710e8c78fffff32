#pragma once

#include <QAbstractButton>
#include <QBrush>

namespace Kavrin {

class ColorButtonPrivate;

// A swatch filled with a brush, the button text drawn on it in black or white
// as the colour needs, lit while the pointer is over it.
class ColorButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit ColorButton(const QColor &color = Qt::darkGray, QWidget *parent = nullptr);
    ~ColorButton() override;

    QColor color() const;
    QBrush brush() const;

    QSize sizeHint() const override;

    ColorButtonPrivate *kvr_d() const { return m_d; }

public Q_SLOTS:
    // Emits colorChanged when the colour changes.
    virtual void setColor(const QColor &color);
    // Never emits colorChanged.
    virtual void setBrush(const QBrush &brush);

Q_SIGNALS:
    void colorChanged(const QColor &color);

protected:
    // The room a label keeps from each side of the frame.
    int labelMargin() const;

    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(ColorButton)
    ColorButtonPrivate *m_d;
};

} // namespace Kavrin
