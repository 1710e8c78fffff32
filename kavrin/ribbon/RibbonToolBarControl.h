#pragma once

#include "kavrin/ribbon/RibbonControl.h"

#include <QToolButton>
#include <QWidgetAction>

class QMenu;

namespace Kavrin {

class RibbonToolBarControlPrivate;

// Many small commands of one group packed into one to three rows; separators
// split them into runs drawn as joined strips.
class RibbonToolBarControl : public RibbonControl
{
    Q_OBJECT
public:
    explicit RibbonToolBarControl(RibbonGroup *parent = nullptr);
    ~RibbonToolBarControl() override;

    using QWidget::addAction;
    QAction *addAction(const QIcon &icon, const QString &text, Qt::ToolButtonStyle style, QMenu *menu = nullptr,
                       QToolButton::ToolButtonPopupMode mode = QToolButton::MenuButtonPopup);
    QAction *addAction(QAction *action, Qt::ToolButtonStyle style, QMenu *menu = nullptr,
                       QToolButton::ToolButtonPopupMode mode = QToolButton::MenuButtonPopup);
    QAction *addSeparator();
    QWidgetAction *addWidget(QWidget *widget);
    QWidgetAction *addWidget(const QIcon &icon, const QString &text, QWidget *widget);
    QWidget *widgetForAction(QAction *action) const;

    // The menu that holds the runs pushed out of the rows in simplified mode.
    QMenu *overflowMenu() const;
    // True when some run has no place in the rows.
    bool hasOverflow() const;
    // Rows used by the last packing (0 when it failed).
    int rowsUsed() const;

    QSize sizeHint() const override;

    bool adjustCurrentSize(bool expand) override;
    void setCurrentSize(int size) override;
    void updateLayout() override;
    void invalidateLayout() override;

protected:
    void actionEvent(QActionEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    friend class RibbonToolBarControlPrivate;
    friend class RibbonToolBarOverflowMenu;
    Q_DISABLE_COPY_MOVE(RibbonToolBarControl)
    RibbonToolBarControlPrivate *kvr_d() const { return m_d; }
    RibbonToolBarControlPrivate *m_d;
};

} // namespace Kavrin
