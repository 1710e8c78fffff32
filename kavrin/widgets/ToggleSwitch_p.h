#pragma once

// Not part of the family's interface: used by ToggleSwitch and its tests.

#include <QSize>
#include <QString>
#include <QVariantAnimation>

class QAction;
class QRect;

namespace Kavrin {

class ToggleSwitch;
class ToggleSwitchPrivate;
class ToggleSwitchStyleOption;

// Slides the thumb: the remaining travel runs from 1 (the old end) to 0.
class SwitchAnimation : public QVariantAnimation
{
public:
    explicit SwitchAnimation(ToggleSwitchPrivate *d);

protected:
    void updateCurrentValue(const QVariant &value) override;
    void updateState(QAbstractAnimation::State newState, QAbstractAnimation::State oldState) override;

private:
    ToggleSwitchPrivate *m_d;
};

class ToggleSwitchPrivate
{
public:
    explicit ToggleSwitchPrivate(ToggleSwitch *owner);
    ~ToggleSwitchPrivate();

    ToggleSwitch *kvr_p() const { return m_owner; }

    void initStyleOption(ToggleSwitchStyleOption *option) const;
    // Where the style draws the track for this option.
    QRect trackRect(const ToggleSwitchStyleOption &option) const;
    void syncFromAction();

    ToggleSwitch *m_owner;
    bool animated = true;
    bool overSwitch = false;
    bool visibleLabels = true;
    int duration = 200;
    double animationProgress = 0.0;
    Qt::Orientation orientation = Qt::Horizontal;
    Qt::Alignment textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    QString labelOff;
    QString labelOn;
    mutable QSize cachedSizeHint;
    // setText sends the switch no event, so the hint remembers its text.
    mutable QString cachedSizeHintText;
    int shape = 4;
    SwitchAnimation *animation = nullptr;
    QAction *defaultAction = nullptr;

private:
    Q_DISABLE_COPY_MOVE(ToggleSwitchPrivate)
};

} // namespace Kavrin
