#pragma once

#include "kavrin/ribbon/RibbonControl.h"

#include <QToolButton>

class QMenu;

namespace Kavrin {

class RibbonButton;
class RibbonButtonControlPrivate;

// One command of a group as a ribbon button whose look follows the group's
// size: large with the text under the icon, small beside it, icon or text only.
class RibbonButtonControl : public RibbonWidgetControl
{
    Q_OBJECT
public:
    explicit RibbonButtonControl(RibbonGroup *parent = nullptr);
    ~RibbonButtonControl() override;

    RibbonButton *button() const;

    Qt::ToolButtonStyle toolButtonStyle() const;
    void setToolButtonStyle(Qt::ToolButtonStyle style);
    void setPopupMode(QToolButton::ToolButtonPopupMode mode);
    void setMenu(QMenu *menu);

    void actionChanged(QAction *action) override;
    void setCurrentSize(int size) override;
    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(RibbonButtonControl)
    RibbonButtonControlPrivate *m_bd;
};

} // namespace Kavrin
