#pragma once

#include "design/model/IStyleShapeAppearance.h"

#include <QFrame>

class QComboBox;
class VHPercentFactorWidget;

// How a shape is blended: its opacity in percent and its composition mode.
// Shows what the panel writes and reports the user's choice by signal.
class CompositionFrame : public QFrame
{
    Q_OBJECT
public:
    CompositionFrame();
    ~CompositionFrame() override;

    VHPercentFactorWidget *opacityWidget() const { return m_opacity; }
    QComboBox *compositionBox() const { return m_composition; }
    // Shows an opacity of 0..1 as a percentage, out-of-range values clamped;
    // emits nothing.
    void setOpacity(double opacity);
    // Emits nothing.
    void setComposition(IStyleShapeAppearance::Composition composition);

Q_SIGNALS:
    void opacityChanged(qreal opacity);
    void compositionChanged(IStyleShapeAppearance::Composition composition);

public Q_SLOTS:
    void compositionBoxSelected(int index);
    void opacityEditChanged(qreal value);

private:
    Q_DISABLE_COPY_MOVE(CompositionFrame)
    VHPercentFactorWidget *m_opacity;
    QComboBox *m_composition;
};
