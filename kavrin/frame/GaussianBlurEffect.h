#pragma once

#include "kavrin/frame/CompositionEffect.h"

namespace Kavrin {

// The Direct2D Gaussian blur: property 0 standard deviation (3.0), 1
// optimisation (balanced), 2 border mode (soft); source 0 is its input.
class GaussianBlurEffect : public CompositionEffect
{
public:
    enum Property : quint32 {
        StandardDeviation = 0,
        Optimization = 1,
        BorderMode = 2,
    };
    // CLSID_D2D1GaussianBlur.
    static const QUuid EffectId;

    GaussianBlurEffect();

    void setStandardDeviation(float deviation);
    void setBorderMode(unsigned mode);
    void setSource(const GraphicsEffectSourcePtr &source);
};

} // namespace Kavrin
