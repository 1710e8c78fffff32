#pragma once

#include <QFrame>

// The sunken line between groups of a property frame.
class HorizontalLine : public QFrame
{
    Q_OBJECT
public:
    explicit HorizontalLine(QWidget *parent);
    ~HorizontalLine() override;

private:
    Q_DISABLE_COPY_MOVE(HorizontalLine)
};
