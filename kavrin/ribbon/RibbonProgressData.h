#pragma once

namespace Kavrin {

// The record of one background job. Callers derive from it and keep the job's
// input and results in the subclass; the operation only passes it along and
// never copies or deletes it.
class RibbonProgressData
{
public:
    RibbonProgressData() = default;
    RibbonProgressData(const RibbonProgressData &) = default;
    RibbonProgressData &operator=(const RibbonProgressData &) = default;
    virtual ~RibbonProgressData();
};

} // namespace Kavrin
