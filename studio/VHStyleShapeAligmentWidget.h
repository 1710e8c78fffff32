/*
 * Declares a widget that takes a constraint in through setConstraint() and reports through
 * changed(), its items split into two sets, each with a button group and a click slot of its own.
 */
#pragma once

#include <QWidget>

class AlignmentItem;
class QAbstractButton;
class QButtonGroup;
class StyleShapeConstraint;

// The cross-shaped picker of a shape's dock position (the five dock items)
// or, without dock, of the container sides it is anchored to.
class VHStyleShapeAligmentWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VHStyleShapeAligmentWidget(QWidget *parent = nullptr);
    ~VHStyleShapeAligmentWidget() override;

    // Shows the constraint; emits nothing.
    void setConstraint(const StyleShapeConstraint &constraint);

    // These accessors are const but return pointers to non-const items, so a caller can alter an
    // item without going through setConstraint().
    AlignmentItem *leftItem() const { return m_leftItem; }
    AlignmentItem *rightItem() const { return m_rightItem; }
    AlignmentItem *topItem() const { return m_topItem; }
    AlignmentItem *bottomItem() const { return m_bottomItem; }
    AlignmentItem *centerItem() const { return m_centerItem; }
    AlignmentItem *leftAnchor() const { return m_leftAnchor; }
    AlignmentItem *rightAnchor() const { return m_rightAnchor; }
    AlignmentItem *topAnchor() const { return m_topAnchor; }
    AlignmentItem *bottomAnchor() const { return m_bottomAnchor; }

    QSize sizeHint() const override;

Q_SIGNALS:
    // Carries no value, so a receiver has to read the new state back, for instance through the
    // item accessors.
    void changed();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private Q_SLOTS:
    void alignClicked(QAbstractButton *button);
    void anchorClicked(QAbstractButton *button);

private:
    // None of these pointers has an initialiser here, so the constructor must set them all before
    // an accessor is used.
    QButtonGroup *m_alignGroup;
    QButtonGroup *m_anchorGroup;
    AlignmentItem *m_leftItem;
    AlignmentItem *m_rightItem;
    AlignmentItem *m_topItem;
    AlignmentItem *m_bottomItem;
    AlignmentItem *m_centerItem;
    AlignmentItem *m_leftAnchor;
    AlignmentItem *m_rightAnchor;
    AlignmentItem *m_topAnchor;
    AlignmentItem *m_bottomAnchor;

    Q_DISABLE_COPY_MOVE(VHStyleShapeAligmentWidget)
};
