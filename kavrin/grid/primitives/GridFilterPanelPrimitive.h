#pragma once

#include "kavrin/grid/graphics/GraphicPrimitive.h"

#include <QObject>
#include <QPointer>
#include <QString>

namespace Kavrin {

class FilterHistoryPopupPrimitive;
class GridCheckBoxPrimitive;
class GridCloseButtonPrimitive;
class GridPinButtonPrimitive;
class GridPushButtonPrimitive;
class GridShadeButtonPrimitive;
class GridViewBase;

// The bar at the bottom of a view while its user filter is set: a pin, a box
// that switches the filter on and off, the filter's text (a click shows the
// filter history), "Edit Filter" and a close button on the first line, the
// counts of rows and conditions on the second.
class GridFilterPanelPrimitive : public QObject, public GraphicPrimitive
{
    Q_OBJECT
public:
    GridFilterPanelPrimitive(GraphicPrimitive *parent, GridViewBase *view);
    ~GridFilterPanelPrimitive() override;

    GridViewBase *view() const { return m_view; }
    GridCheckBoxPrimitive *activeBox() const { return m_activeBox; }
    GridShadeButtonPrimitive *filterTextButton() const { return m_filterTextButton; }
    GridPinButtonPrimitive *autoHideButton() const { return m_autoHideButton; }
    GridPushButtonPrimitive *editButton() const { return m_editButton; }
    GridCloseButtonPrimitive *closeButton() const { return m_closeButton; }
    FilterHistoryPopupPrimitive *historyPopup() const;
    // The counts line, as rich text.
    const QString &text() const { return m_text; }

    void setHistoryVisible(bool visible);
    void updateFilterText();

    void updateLayout() override;
    bool scrollable() const override;
    bool embeded() const override;
    QSize sizeHint() const override;
    void paintEvent(QPainter &painter) override;
    void resizeEvent(const QRect &rect) override;
    void mouseOverEvent(const QPoint &point) override;
    void mouseOutEvent() override;

public Q_SLOTS:
    void checkFilterActive(bool checked);
    void filterTextClicked();
    void closeFilterClicked();
    void autoHideClicked();
    void editFilterClicked();

private:
    Q_DISABLE_COPY_MOVE(GridFilterPanelPrimitive)
    void relayoutView();

    GridViewBase *m_view;
    GridCheckBoxPrimitive *m_activeBox;
    GridShadeButtonPrimitive *m_filterTextButton;
    GridPinButtonPrimitive *m_autoHideButton;
    GridPushButtonPrimitive *m_editButton;
    GridCloseButtonPrimitive *m_closeButton;
    QString m_text;
    // A child of the view's layout primitive, which may delete it first.
    QPointer<FilterHistoryPopupPrimitive> m_historyPopup;
};

} // namespace Kavrin
