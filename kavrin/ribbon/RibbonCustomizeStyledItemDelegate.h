#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

// Draws the items of the customize pages' trees; items whose text is in the
// flush list start at the view's left edge, whatever their indentation.
class RibbonCustomizeRibbonStyledItemDelegate : public QStyledItemDelegate
{
public:
    explicit RibbonCustomizeRibbonStyledItemDelegate(QObject *parent = nullptr);
    ~RibbonCustomizeRibbonStyledItemDelegate() override;

    QStringList flushTexts() const { return m_flushTexts; }
    void setFlushTexts(const QStringList &texts) { m_flushTexts = texts; }
    void clearFlushTexts() { m_flushTexts.clear(); }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    QStringList m_flushTexts;
};

namespace Kavrin {

// Draws a commands list with a fixed icon column, so that icons and texts
// line up whether or not an entry has an icon.
class RibbonCustomizeStyledItemDelegate : public QStyledItemDelegate
{
public:
    explicit RibbonCustomizeStyledItemDelegate(QWidget *widget);
    ~RibbonCustomizeStyledItemDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QWidget *m_widget;
};

} // namespace Kavrin
