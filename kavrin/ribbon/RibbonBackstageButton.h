#pragma once

#include <QToolButton>

namespace Kavrin {

class RibbonBackstageButtonPrivate;

// A tool button for backstage pages; tabStyle gives it the look of a page tab.
class RibbonBackstageButton : public QToolButton
{
    Q_OBJECT
    Q_PROPERTY(bool tabStyle READ tabStyle WRITE setTabStyle)
public:
    explicit RibbonBackstageButton(QWidget *parent = nullptr);
    ~RibbonBackstageButton() override;

    bool tabStyle() const;
    void setTabStyle(bool tabStyle);

private:
    Q_DISABLE_COPY_MOVE(RibbonBackstageButton)
    RibbonBackstageButtonPrivate *kvr_d() const { return m_d; }
    RibbonBackstageButtonPrivate *m_d;
};

} // namespace Kavrin
