#pragma once

#include <QToolBar>
#include <QToolButton>

class QMenu;

namespace Kavrin {

class RibbonQuickAccessBarPrivate;

// The narrow drop-down at the end of the quick access bar; opens its customize menu.
class RibbonQuickAccessButton : public QToolButton
{
public:
    explicit RibbonQuickAccessButton(QWidget *parent = nullptr);
    ~RibbonQuickAccessButton() override;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(RibbonQuickAccessButton)
};

// The small tool bar of frequent commands, in the caption, at the left of the
// tabs or in a row below the ribbon, as the ribbon bar decides. Its customize
// button always stays last.
class RibbonQuickAccessBar : public QToolBar
{
    Q_OBJECT
public:
    explicit RibbonQuickAccessBar(QWidget *parent = nullptr);
    ~RibbonQuickAccessBar() override;

    QSize sizeHint() const override;

    // The customize button's action and the menu it opens.
    QAction *customizeAction() const;
    QMenu *customizeMenu() const;
    // The commands offered in the customize menu, in the order added.
    QList<QAction *> customizableActions() const;

Q_SIGNALS:
    void showCustomizeMenu(QMenu *menu);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void actionEvent(QActionEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(RibbonQuickAccessBar)
    friend class RibbonQuickAccessBarPrivate;
    RibbonQuickAccessBarPrivate *kvr_d() const { return m_d; }
    RibbonQuickAccessBarPrivate *m_d;
};

// The version of the ribbon component.
QString getRibbonVersion();

} // namespace Kavrin

Q_DECLARE_METATYPE(Kavrin::RibbonQuickAccessBar *)
