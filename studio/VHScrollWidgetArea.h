#pragma once

#include "kavrin/widgets/AbstractScrollArea.h"

#include <QPointer>
#include <QSize>

// Scrolls one widget, which it owns and keeps as wide as the viewport, with
// the family's overlay scroll bars and kinetic scrolling.
class VHScrollWidgetArea : public Kavrin::AbstractScrollArea
{
    Q_OBJECT
public:
    explicit VHScrollWidgetArea(QWidget *parent = nullptr);
    ~VHScrollWidgetArea() override;

    QWidget *widget() const { return m_widget; }
    // Deletes the widget shown before.
    void setWidget(QWidget *widget);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool focusNextPrevChild(bool next) override;
    QSize viewportSizeHint() const override;

private:
    void updateScrollBars();
    void updateWidgetPosition();
    void ensureWidgetVisible(QWidget *child, int xMargin, int yMargin);

    QPointer<QWidget> m_widget;
    mutable QSize m_widgetSize;
    bool m_widgetResizable = true;
    Qt::Alignment m_alignment;

    Q_DISABLE_COPY_MOVE(VHScrollWidgetArea)
};
