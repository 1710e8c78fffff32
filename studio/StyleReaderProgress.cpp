/*
 * Hands new percentages to a progress bar, if there is one; the start value of -1 lets a first 0
 * through.
 */
#include "studio/StyleReaderProgress.h"

#include "kavrin/ribbon/RibbonProgressBar.h"

StyleReaderProgress::StyleReaderProgress(Kavrin::RibbonProgressBar *progressBar)
    : m_progressBar(progressBar)
{
}

StyleReaderProgress::~StyleReaderProgress() = default;

void StyleReaderProgress::setProgress(int percent)
{
    if (percent == m_lastValue)
        return;
    if (m_progressBar)
        m_progressBar->setValueSafe(percent);
    m_lastValue = percent;
}
