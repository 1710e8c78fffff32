#pragma once

// Not part of the family's interface: the state of PopupMenu, extended by the
// private objects of menus that derive from it.

#include <QList>
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QSize>

namespace Kavrin {

class PopupMenu;
class PopupMenuBar;

class PopupMenuPrivate : public QObject
{
    Q_OBJECT
public:
    PopupMenuPrivate();
    ~PopupMenuPrivate() override;

    void setPublic(PopupMenu *menu);
    PopupMenu *kvr_p() const { return m_menu; }

    static PopupMenuPrivate *_get(PopupMenu *menu);
    static const PopupMenuPrivate *_get(const PopupMenu *menu);

    QMargins margins() const;
    // The space between the menu's edge and the strip (and the preview widget).
    void setMargins(const QMargins &margins);
    PopupMenuBar *scrollMenuBar() const;
    void styleChanged();
    // The strip column that shows the action: its index, or in multi-column mode its column.
    int columnOfAction(int actionIndex) const;
    // Whether the point (menu coordinates) lies on the strip where its view is
    // cut away: under an arrow, or past a page's last whole item.
    bool isCutAway(const QPoint &pos) const;

protected:
    // Steers QMenu's own item layout through the contents margins.
    void updateActionRects();

private:
    friend class PopupMenu;
    friend class PopupMenuBar;
    friend class PopupMenuView;
    Q_DISABLE_COPY_MOVE(PopupMenuPrivate)

    PopupMenu *m_menu = nullptr;
    QMargins m_margins;
    QWidget *m_previewWidget = nullptr;
    PopupMenuBar *m_scrollMenuBar = nullptr;
    QList<QSize> m_columnSizes;
    // Multi-column only: the column of each action, by action index (-1: not laid out).
    QList<int> m_actionColumns;
    bool m_updating = false;
};

} // namespace Kavrin
