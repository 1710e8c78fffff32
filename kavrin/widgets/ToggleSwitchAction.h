#pragma once

#include <QWidgetAction>

namespace Kavrin {

// Puts a toggle switch into menus and tool bars; the switch follows the
// action's checked state and sets it when clicked.
class ToggleSwitchAction : public QWidgetAction
{
public:
    ToggleSwitchAction(const QString &text, QObject *parent);

protected:
    QWidget *createWidget(QWidget *parent) override;
};

} // namespace Kavrin
