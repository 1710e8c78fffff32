#include "kavrin/widgets/ToggleSwitchAction.h"

#include "kavrin/widgets/ToggleSwitch.h"

namespace Kavrin {

ToggleSwitchAction::ToggleSwitchAction(const QString &text, QObject *parent)
    : QWidgetAction(parent)
{
    setText(text);
    // An action that cannot be checked reports itself off forever, and the
    // switch would fall back to off on every change of the action.
    setCheckable(true);
}

QWidget *ToggleSwitchAction::createWidget(QWidget *parent)
{
    auto *toggle = new ToggleSwitch(parent);
    toggle->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    toggle->setText(text());
    toggle->setDefaultAction(this);
    return toggle;
}

} // namespace Kavrin
