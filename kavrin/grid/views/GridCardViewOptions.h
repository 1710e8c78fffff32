#pragma once

#include "kavrin/grid/views/GridViewOptionsAbstract.h"

#include <QString>

namespace Kavrin {

// The options only card views have: how many cards a line holds, how a line
// uses its free space, and the margins and title of each card.
class GridCardViewOptions : public GridViewOptionsAbstract
{
    Q_OBJECT
public:
    explicit GridCardViewOptions(GridViewBase *view);
    ~GridCardViewOptions() override;

    // The card options of a card view (or of one derived from it); null for
    // any other view.
    static GridCardViewOptions *get(GridViewBase *view);

    void updateOptions(Changes changes) override;

    int minimumItemCount() const { return m_minimumItemCount; }
    // Values of 0 or less are stored as 1.
    void setMinimumItemCount(int count);
    int maximumItemCount() const { return m_maximumItemCount; }
    // Negative values are stored as -1.
    void setMaximumItemCount(int count);
    Qt::Alignment itemAlignment() const { return m_itemAlignment; }
    void setItemAlignment(Qt::Alignment alignment);
    int itemMargin() const { return m_itemMargin; }
    void setItemMargin(int margin);
    int itemPadding() const { return m_itemPadding; }
    void setItemPadding(int padding);
    // Kept for the application; the view does not read it.
    int itemWidth() const { return m_itemWidth; }
    void setItemWidth(int width);
    int itemTitleHeight() const { return m_itemTitleHeight; }
    void setItemTitleHeight(int height);
    QString itemTitleText() const { return m_itemTitleText; }
    // Read at the next paint; nothing is laid out again.
    void setItemTitleText(const QString &text);

private:
    Q_DISABLE_COPY_MOVE(GridCardViewOptions)
    void requestRelayout();
    template <typename T>
    void store(T &field, const T &value);

    int m_minimumItemCount = 1;
    int m_maximumItemCount = 10;
    Qt::Alignment m_itemAlignment = Qt::AlignLeft;
    int m_itemMargin = 10;
    int m_itemPadding = 5;
    int m_itemWidth = 250;
    int m_itemTitleHeight = 30;
    QString m_itemTitleText;
};

} // namespace Kavrin
