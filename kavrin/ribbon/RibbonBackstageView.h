#pragma once

#include <QWidget>

namespace Kavrin {

class RibbonBackstageViewMenu;
class RibbonBackstageViewPrivate;

// The full-window "backstage" a ribbon's system button can open instead of a
// drop-down menu: a command column listing the view's actions and, beside it,
// the page of the selected page action. QWidgetActions whose default widget is
// a page select that page; plain actions are commands and close the view
// unless closing is prevented.
class RibbonBackstageView : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int closePrevented READ closePrevented WRITE setClosePrevented)
public:
    explicit RibbonBackstageView(QWidget *parent = nullptr);
    ~RibbonBackstageView() override;

    // 0 or 1; any non-zero value prevents closing.
    int closePrevented() const;
    void setClosePrevented(int prevented);

    QWidget *activePage() const;
    void setActivePage(QWidget *page);

    RibbonBackstageViewMenu *menu() const;

    bool eventFilter(QObject *watched, QEvent *event) override;

public Q_SLOTS:
    void open();

Q_SIGNALS:
    void aboutToShow();
    void aboutToHide();

protected:
    bool event(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void actionEvent(QActionEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(RibbonBackstageView)
    friend class RibbonBackstageViewPrivate;
    friend class RibbonBackstageViewMenu;
    RibbonBackstageViewPrivate *kvr_d() const { return m_d; }
    RibbonBackstageViewPrivate *m_d;
};

} // namespace Kavrin
