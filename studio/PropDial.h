#pragma once

#include <QDial>

// The rotation dial of the shape frame: a square a little over three text
// lines high, never squeezed below that.
class PropDial : public QDial
{
    Q_OBJECT
public:
    explicit PropDial(QWidget *parent = nullptr);
    ~PropDial() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    Q_DISABLE_COPY_MOVE(PropDial)
};
