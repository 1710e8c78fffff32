#pragma once

#include <QObject>

class QAbstractButton;
class QEvent;

namespace Kavrin {

// Gives a customize page's Move up or Move down button the style's arrow in
// the button's own text colour, fainter while disabled, and renews it
// whenever the button's palette or style changes: the style's picture alone
// is one fixed colour, lost on a dark button, and its generated disabled look
// can be the darker of the two.
class RibbonCustomizeArrowTint : public QObject
{
    Q_OBJECT
public:
    RibbonCustomizeArrowTint(QAbstractButton *button, unsigned pixmap);
    ~RibbonCustomizeArrowTint() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void apply();

    QAbstractButton *m_button;
    unsigned m_pixmap;
};

} // namespace Kavrin
