#pragma once

#include <QToolButton>

namespace Kavrin {

// Scroll up, scroll down or popup button at a gallery's right edge; the style
// tells them apart by their dynamic property.
class RibbonGalleryButton : public QToolButton
{
    Q_OBJECT
public:
    explicit RibbonGalleryButton(QWidget *parent = nullptr);
    ~RibbonGalleryButton() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(RibbonGalleryButton)
};

} // namespace Kavrin
