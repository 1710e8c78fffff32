#pragma once

#include <QLineEdit>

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

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(VHPropLineEdit)
};
