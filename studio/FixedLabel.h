#pragma once

#include <QLabel>

// A label that keeps the size of its text; the frame sets the text.
class FixedLabel : public QLabel
{
    Q_OBJECT
public:
    FixedLabel();
    ~FixedLabel() override;

private:
    Q_DISABLE_COPY_MOVE(FixedLabel)
};
