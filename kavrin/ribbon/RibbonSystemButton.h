#pragma once

#include <QToolButton>

namespace Kavrin {

class RibbonBackstageView;
class RibbonBar;
class RibbonSystemButtonPrivate;

// The application button at the left end of the ribbon's tab row. It opens
// the system menu (its default action's menu) or, when one is attached, a
// backstage view.
class RibbonSystemButton : public QToolButton
{
    Q_OBJECT
public:
    explicit RibbonSystemButton(RibbonBar *bar);
    ~RibbonSystemButton() override;

    RibbonBar *ribbonBar() const;
    // The backstage view the button opens in place of its menu, or null.
    RibbonBackstageView *backstage() const;
    void setBackstage(RibbonBackstageView *view);

    QSize sizeHint() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(RibbonSystemButton)
    friend class RibbonSystemButtonPrivate;
    friend class RibbonSystemMenu;
    RibbonSystemButtonPrivate *kvr_d() const { return m_d; }
    RibbonSystemButtonPrivate *m_d;
};

} // namespace Kavrin
