#pragma once

#include "studio/LinkEditButton.h"

// The fill and stroke swatch: takes dropped fills, colours and images.
class ColorEditButton : public LinkEditButton
{
    Q_OBJECT
public:
    ColorEditButton();
    ~ColorEditButton() override;

    bool canDropMimeData(const QMimeData *data) override;
    bool dropMimeData(const QMimeData *mimeData, QVariant &data, QString &name) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(ColorEditButton)
};
