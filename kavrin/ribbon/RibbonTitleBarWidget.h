#pragma once

#include <QList>
#include <QWidget>

class QHBoxLayout;
class QSpacerItem;

namespace Kavrin {

class ContextualTab;
class RibbonBar;
class RibbonSearchBar;

// The caption strip of the ribbon: quick access bar, contextual tab headers,
// window title and, at the right, the simplified-mode switch. Hosted by the
// window's title bar under the frame theme, else placed above the tabs.
class RibbonTitleBarWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RibbonTitleBarWidget(RibbonBar *ribbonBar);
    ~RibbonTitleBarWidget() override;

    RibbonBar *ribbonBar() const { return m_ribbonBar; }

    void addWidgetToLeftSide(QWidget *widget, int stretch = 0);
    void addWidgetToRightSide(QWidget *widget, int stretch = 0);
    void removeWidget(QWidget *widget);
    bool containsWidget(QWidget *widget) const;

    RibbonSearchBar *searchBar() const { return m_searchBar; }
    int searchBarAppearance() const { return m_searchBarAppearance; }
    void setSearchBarAppearance(int appearance);

    void updateLayout();
    void updateContextualTabs();
    const QList<ContextualTab *> &contextualTabs() const { return m_headers; }
    // The area in which the title is centred, in widget coordinates.
    QRect captionRect() const;
    // Where the title is drawn; empty when the headers leave it no room.
    QRect titleRect() const;
    QString title() const;

    void setVisible(bool visible) override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *object, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(RibbonTitleBarWidget)
    void clearHeaders();
    void refreshTitle() const;
    void fitSimplifiedSwitch();
    void fitLeftSide();
    // Where the left-side widgets end at their full widths.
    int leftSideEnd() const;
    // The window's title as it stands now.
    QString currentWindowTitle() const;
    void titleChanged();

    RibbonBar *m_ribbonBar;
    QWidget *m_filteredWindow = nullptr;
    QWidget *m_filteredScrollView = nullptr;
    QHBoxLayout *m_layout = nullptr;
    QSpacerItem *m_headerSpacer = nullptr;
    QSpacerItem *m_titleSpacer = nullptr;
    QSpacerItem *m_searchSpacer = nullptr;
    int m_searchBarAppearance = 1;
    RibbonSearchBar *m_searchBar = nullptr;
    QList<ContextualTab *> m_headers;
    mutable QString m_title;
    mutable bool m_titleDirty = false;
};

} // namespace Kavrin
