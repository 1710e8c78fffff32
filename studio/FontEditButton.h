#pragma once

#include "studio/LinkEditButton.h"

// The font swatch: shows a text mark and the theme link, takes no drops.
class FontEditButton : public LinkEditButton
{
    Q_OBJECT
public:
    FontEditButton();
    ~FontEditButton() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(FontEditButton)
};
