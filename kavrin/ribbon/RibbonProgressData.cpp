/*
 * Holds the out-of-line definition of the job record's virtual destructor.
 */
#include "kavrin/ribbon/RibbonProgressData.h"

namespace Kavrin {

RibbonProgressData::~RibbonProgressData() = default;

} // namespace Kavrin
