#pragma once

#include <QCheckBox>

// One cell of the dock picker's cross: a dock position (anchor false) or an
// anchor to a side of the container (anchor true). alignment holds Qt
// alignment flags: left, right, top, bottom or, for the middle, centre.
class AlignmentItem : public QCheckBox
{
    Q_OBJECT
public:
    AlignmentItem(int alignment, bool anchor, QWidget *parent);
    ~AlignmentItem() override;

    int alignment() const { return m_alignment; }
    bool isAnchor() const { return m_anchor; }

    QSize sizeHint() const override;

protected:
    bool hitButton(const QPoint &pos) const override;
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    int m_alignment;
    bool m_anchor;

    Q_DISABLE_COPY_MOVE(AlignmentItem)
};
