#pragma once

#include "design/format/IStyleReaderProgress.h"

namespace Kavrin {
class RibbonProgressBar;
}

// Passes a reader's progress to the ribbon's bar from the worker thread. A
// repeated value is dropped, so that each percentage crosses threads once.
class StyleReaderProgress : public IStyleReaderProgress
{
public:
    explicit StyleReaderProgress(Kavrin::RibbonProgressBar *progressBar);
    ~StyleReaderProgress() override;

    void setProgress(int percent) override;

    int lastValue() const { return m_lastValue; }
    // For a value sent to the bar by other means.
    void setLastValue(int value) { m_lastValue = value; }

private:
    Kavrin::RibbonProgressBar *m_progressBar;
    int m_lastValue = -1;
};
