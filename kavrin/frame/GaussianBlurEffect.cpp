/*
 * Describes a Gaussian blur to CompositionEffect: its identity, three properties and one input,
 * with setters that write to the same property indices as the constructor.
 */
#include "kavrin/frame/GaussianBlurEffect.h"

namespace Kavrin {

const QUuid GaussianBlurEffect::EffectId(0x1FEB6D69, 0x2FE6, 0x4AC9, 0x8C, 0x58, 0x1D, 0x7F, 0x93, 0xE7, 0xA6, 0xA5);

GaussianBlurEffect::GaussianBlurEffect()
    : CompositionEffect(EffectId)
{
    // The variants hold float and unsigned, the same types the setters store.
    setProperty(StandardDeviation, QVariant(3.0f));
    setProperty(Optimization, QVariant(1u));
    setProperty(BorderMode, QVariant(0u));
}

void GaussianBlurEffect::setStandardDeviation(float deviation)
{
    setProperty(StandardDeviation, QVariant(deviation));
}

void GaussianBlurEffect::setBorderMode(unsigned mode)
{
    setProperty(BorderMode, QVariant(mode));
}

void GaussianBlurEffect::setSource(const GraphicsEffectSourcePtr &source)
{
    setSourceAt(0, source);
}

} // namespace Kavrin
