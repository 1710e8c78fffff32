#pragma once

#include <QLabel>

// A label that keeps the size of its text; the frame sets the text. It is
// as tall as its buddy field: set against the field's top or bottom edge,
// its text then sits on the field's line.
class FixedLabel : public QLabel
{
    Q_OBJECT
public:
    FixedLabel();
    ~FixedLabel() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    Q_DISABLE_COPY_MOVE(FixedLabel)
};
