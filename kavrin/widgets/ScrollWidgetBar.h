#pragma once

#include "kavrin/widgets/AbstractScrollWidgetBar.h"

#include <QList>

namespace Kavrin {

// A scroll widget bar whose columns are arbitrary child widgets.
class ScrollWidgetBar : public AbstractScrollWidgetBar
{
    Q_OBJECT
public:
    explicit ScrollWidgetBar(QWidget *parent = nullptr, Qt::Orientation orientation = Qt::Horizontal);
    ~ScrollWidgetBar() override;

    void addWidget(QWidget *widget);
    void removeWidget(QWidget *widget);
    // No bounds check: callers pass a valid index.
    QWidget *getWidget(int index) const;
    int getWidgetCount() const;

    void beginUpdate();
    void endUpdate();
    bool isUpdating() const;

    int getColumnCount() const override;
    QSize getColumnSize(int column) override;
    virtual int getColumnIndex(QWidget *widget) const;

protected:
    void updateItemsLayout() override;
    bool focusNextPrevChild(bool next) override;

private:
    Q_DISABLE_COPY_MOVE(ScrollWidgetBar)
    QList<QWidget *> m_widgets;
    int m_updateCount = 0;
};

} // namespace Kavrin
