#pragma once

// Not part of the family's interface: animated wheel scrolling and zooming of
// an AbstractScrollArea around the point under the cursor.

#include <QPointF>
#include <QVariantAnimation>

namespace Kavrin {

class AbstractScrollArea;

class KineticSupport
{
public:
    explicit KineticSupport(AbstractScrollArea *area);
    ~KineticSupport();

    // target is a scale factor; the anchor is a viewport point that stays put.
    void startScale(double target, const QPointF &anchor);
    // target is a content point that comes to lie under the anchor.
    void startScroll(const QPointF &target, const QPointF &anchor);

    // While zooming, the anchor follows the pointer.
    void setAnchor(const QPointF &anchor) { m_anchor = anchor; }
    bool isScaling() const { return m_scale.state() == QAbstractAnimation::Running; }
    bool isScrolling() const { return m_scroll.state() == QAbstractAnimation::Running; }
    QVariantAnimation *scaleAnimation() { return &m_scale; }
    QVariantAnimation *scrollAnimation() { return &m_scroll; }

    // Called when the area pushed an override cursor of its own.
    void setOverrideCursorPushed() { m_cursorPushed = true; }

    class ScaleAnimation : public QVariantAnimation
    {
    public:
        explicit ScaleAnimation(KineticSupport *support) : m_support(support) {}

    protected:
        void updateCurrentValue(const QVariant &value) override;
        void updateState(State newState, State oldState) override;

    private:
        KineticSupport *m_support;
    };

    class ScrollAnimation : public QVariantAnimation
    {
    public:
        explicit ScrollAnimation(KineticSupport *support) : m_support(support) {}

    protected:
        void updateCurrentValue(const QVariant &value) override;
        void updateState(State newState, State oldState) override;

    private:
        KineticSupport *m_support;
    };

private:
    Q_DISABLE_COPY_MOVE(KineticSupport)
    static void restart(QVariantAnimation *animation, const QVariant &from, const QVariant &to);
    QPointF scrollPoint(double progress) const;
    void scaleFrame(double value);
    void scrollFrame(double progress);
    void animationStopped();

    AbstractScrollArea *m_area;
    QPointF m_anchor;
    QPointF m_scrollStart;
    QPointF m_scrollTarget;
    ScaleAnimation m_scale;
    ScrollAnimation m_scroll;
    // Only the cursor this area pushed is popped again: another one (a busy
    // cursor of a running job, say) belongs to someone else.
    bool m_cursorPushed = false;
    bool m_destroying = false;
};

} // namespace Kavrin
