#pragma once

#include <QLineEdit>

class QPainter;

// What lies under a field, as the widgets beneath it last painted it there.
class VHFieldBackdrop
{
public:
    virtual ~VHFieldBackdrop() = default;
    virtual bool hasBackdrop(const QWidget *field) const = 0;
    // Copies the field's rectangle over what the painter holds; false, with
    // nothing painted, when not all of it is known.
    virtual bool paintBackdrop(QPainter *painter, const QWidget *field) const = 0;
};

// A line edit that reads like a label until the user clicks or tabs into it.
class VHPropLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    VHPropLineEdit();
    ~VHPropLineEdit() override;

    // Whole numbers without decimals, everything else (NaN included) with two.
    static QString numberText(double value);
    // Programmatic update: back to read-only, and the text touched only when
    // it changes, so the cursor and undo state of an unchanged edit stay.
    void showText(const QString &text);

    // With a backdrop, a value that changes repaints the field alone, over
    // the backdrop's copy, instead of every widget beneath it as well. The
    // backdrop must outlive the field or be taken away first.
    void setBackdrop(const VHFieldBackdrop *backdrop);
    // The backdrop's copy went stale: a repaint still to come paints what
    // lies beneath too.
    void backdropChanged();

    QSize minimumSizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(VHPropLineEdit)
    void endPaintAlone();

    const VHFieldBackdrop *m_backdrop = nullptr;
    // Opaque until the next paint, which draws the backdrop first.
    bool m_paintAlone = false;
};
