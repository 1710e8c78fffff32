#pragma once

// Not part of the family's interface: the tool bar control's runs, their
// packing into rows and its overflow menu.

#include "kavrin/ribbon/RibbonToolBarControl.h"
#include "kavrin/widgets/PopupMenu.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QRect>

namespace Kavrin {

class RibbonToolBarControlItem
{
public:
    QRect rect;
    QAction *action = nullptr;
    QWidget *widget = nullptr;
    // Where the widget was before the overflow menu borrowed it.
    QRect savedGeometry;
};

// A run of items up to and including a separator, drawn as one joined strip.
class RibbonToolBarControlRun
{
public:
    enum { NotPlaced = -1, TallRow = 1000 };
    int row = 0;
    QRect rect;
    QSize size;
    QList<RibbonToolBarControlItem> items;
};

class RibbonToolBarOverflowMenu : public PopupMenu
{
    Q_OBJECT
public:
    explicit RibbonToolBarOverflowMenu(RibbonToolBarControl *control);
    RibbonToolBarControl *control() const { return m_control; }

private:
    void fill();
    void release();
    RibbonToolBarControl *m_control;
};

class RibbonToolBarSeparator : public QWidget
{
    Q_OBJECT
public:
    explicit RibbonToolBarSeparator(QWidget *parent);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

class RibbonToolBarControlPrivate : public QObject
{
    Q_OBJECT
public:
    explicit RibbonToolBarControlPrivate(RibbonToolBarControl *control);
    RibbonToolBarControl *kvr_p() const { return m_control; }

    void appendItem(QAction *action, QWidget *widget);
    void removeItem(QAction *action);
    void calcRunSizes(int rowHeight);
    void calcWidths(int height);
    void packRuns(QRect rect, bool useCache);
    void applyGeometry();
    void markStrips();
    int rowHeight() const;

    RibbonToolBarControl *m_control;
    RibbonToolBarOverflowMenu *m_overflowMenu = nullptr;
    QList<RibbonToolBarControlRun> m_runs;
    int m_margin = 0;
    int m_rowMode = 2;
    QSize m_sizeHint;
    QList<int> m_widths;
    QMap<int, int> m_widthMap;
    bool m_dirty = true;
    int m_rowsUsed = -1;
    int m_simplifiedLevel = 0;
    int m_packedWidth = 0;
    int m_separatorExtent = 0;
};

} // namespace Kavrin
