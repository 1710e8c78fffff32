#pragma once

#include <QMenu>

class QWidgetAction;

namespace Kavrin {

class OfficePopupMenuPrivate;

// The popup of a ribbon gallery: a menu that hosts widgets and, when its
// gallery is resizable, a size grip along its bottom edge.
class OfficePopupMenu : public QMenu
{
    Q_OBJECT
    Q_PROPERTY(bool gripVisible READ isGripVisible WRITE setGripVisible)
public:
    explicit OfficePopupMenu(QWidget *parent = nullptr);
    ~OfficePopupMenu() override;

    QWidgetAction *addWidget(QWidget *widget);
    void setPopupWidget(QWidget *widget);
    QWidget *popupWidget() const;

    bool isGripVisible() const;
    void setGripVisible(bool visible);

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    friend class OfficePopupMenuPrivate;
    Q_DISABLE_COPY_MOVE(OfficePopupMenu)
    OfficePopupMenuPrivate *kvr_d() const { return m_d; }
    OfficePopupMenuPrivate *m_d;
};

} // namespace Kavrin
