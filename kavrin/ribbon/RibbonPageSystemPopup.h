#pragma once

#include "kavrin/widgets/PopupMenu.h"

namespace Kavrin {

class RibbonPageSystemPopupPrivate;

// A side page of the system menu: a captioned list of choices that covers the
// menu's side area while its command is hovered.
class RibbonPageSystemPopup : public PopupMenu
{
    Q_OBJECT
public:
    explicit RibbonPageSystemPopup(const QString &caption = QString(), QWidget *parent = nullptr);
    ~RibbonPageSystemPopup() override;

    QString caption() const;
    void setCaption(const QString &caption);

    QSize sizeHint() const override;
    void paintMenuItem(QPainter *painter, QStyleOptionMenuItem *option) override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(RibbonPageSystemPopup)
    RibbonPageSystemPopupPrivate *d() const;
    QSize captionSize() const;
};

} // namespace Kavrin
