#pragma once

#include <QColor>
#include <QEasingCurve>
#include <QMargins>
#include <QPoint>
#include <QSize>
#include <QWidget>

namespace Kavrin {

class AbstractScrollWidgetBarPrivate;
class ScrollWidgetBarButton;

// A one-line strip of columns that is shorter than its content: it shows a run
// of columns from a first column on, and two arrow buttons slide the run back
// and forth. Subclasses say how many columns there are and how long each is.
class AbstractScrollWidgetBar : public QWidget
{
    Q_OBJECT
public:
    enum MoveType
    {
        MovePage = 0,
        MoveItem = 1,
    };

    AbstractScrollWidgetBar(QWidget *parent, Qt::Orientation orientation);
    ~AbstractScrollWidgetBar() override;

    void ensureVisible(int column);
    QWidget *viewWidget();

    Qt::Orientation orientation() const;
    void setOrientation(Qt::Orientation orientation);
    MoveType moveType() const;
    void setMoveType(MoveType type);
    int maxViewItemCount() const;
    void setMaxViewItemCount(int count);
    int itemIndent() const;
    void setItemIndent(int indent);
    QMargins margins() const;
    void setMargins(const QMargins &margins);
    int pageIndent() const;
    void setPageIndent(int indent);
    bool scrollButtonsBeside() const;
    void setScrollButtonsBeside(bool beside);
    void setAmimationSettings(int duration, const QEasingCurve &curve);
    int animationDuration() const;
    QEasingCurve animationEasingCurve() const;

    // The column shown first and the run laid out last (end exclusive).
    int firstColumn() const;
    int firstVisibleColumn() const;
    int endVisibleColumn() const;
    bool isScrollAnimationRunning() const;

    ScrollWidgetBarButton *prevButton() const;
    ScrollWidgetBarButton *nextButton() const;

    QSize sizeHint() const override;

    virtual int getColumnCount() const = 0;
    virtual QSize getColumnSize(int column) = 0;
    virtual void updateLayout();

public Q_SLOTS:
    void movePrev();
    void moveNext();
    void moveTo(int column);
    void scrollAnimationFinished();

protected:
    virtual QWidget *createViewWidget();
    virtual void updateItemsLayout() = 0;
    virtual QColor getButtonColor();

    int calcColumnsLength(int from, int to);
    int getColumnLength(int column);
    QPoint getViewOffset();
    bool isColumnFirst(int column) const;
    bool isColumnLast(int column) const;
    int nextColumn(int column, bool backward);
    int nextPageColumn(int column, bool backward);
    void setPrevButtonVisible(bool visible, bool enabled);
    void setNextButtonVisible(bool visible, bool enabled);
    void setTogetherButtonsVisible(bool visible, bool prevEnabled, bool nextEnabled);
    void startScrollAnimation();
    // Cuts the view away under the shown arrow buttons, which draw only an
    // arrow: the columns under them would run into it. Done whenever the
    // layout, the buttons or the view change.
    void maskViewUnderButtons();

    bool eventFilter(QObject *watched, QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    AbstractScrollWidgetBarPrivate *kvr_d() const { return m_d; }

private:
    friend class ScrollWidgetBarButton;
    Q_DISABLE_COPY_MOVE(AbstractScrollWidgetBar)
    AbstractScrollWidgetBarPrivate *m_d;
};

} // namespace Kavrin
