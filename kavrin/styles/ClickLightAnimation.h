#pragma once

#include <QVariantAnimation>

class QWidget;

namespace Kavrin {

// The ring of one click on a colour button. Owned by the button as its Qt
// child; it repaints the button while running and deletes itself at the end,
// so a button holds at most one between clicks.
class ClickLightAnimation : public QVariantAnimation
{
    Q_OBJECT
public:
    explicit ClickLightAnimation(QWidget *widget);

private Q_SLOTS:
    void animationChanged(const QVariant &value);
    void animationFinished();

private:
    QWidget *widget;
};

} // namespace Kavrin
