#pragma once

#include <QMenu>

class QStyleOptionMenuItem;

namespace Kavrin {

class PopupMenuPrivate;

// The family's popup menu: Qt lays the items out, the family paints them on a
// sliding strip that scrolls with arrow buttons when the menu is longer than
// allowed. Optionally several columns that scroll sideways, a preview widget
// beside the items, and embedded widgets that scroll with them.
class PopupMenu : public QMenu
{
    Q_OBJECT
public:
    explicit PopupMenu(QWidget *parent = nullptr);
    ~PopupMenu() override;

    bool isMultiColumn() const;
    void setMultiColumn(bool multiColumn);

    int maxItemCount() const;
    void setMaxItemCount(int count);

    QWidget *previewWidget() const;
    void setPreviewWidget(QWidget *widget);

    QRect scrollMenuRect() const;

    QSize sizeHint() const override;

    virtual void updateLayout();
    virtual void paintMenuItem(QPainter *painter, QStyleOptionMenuItem *option);

protected:
    // For subclasses with a private object derived from PopupMenuPrivate; the menu owns it.
    PopupMenu(PopupMenuPrivate &d, QWidget *parent);

    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

    PopupMenuPrivate *kvr_d() const { return m_d; }

private:
    friend class PopupMenuPrivate;
    friend class PopupMenuBar;
    friend class PopupMenuView;
    Q_DISABLE_COPY_MOVE(PopupMenu)
    void init();
    PopupMenuPrivate *m_d;
};

} // namespace Kavrin
