/*
 * Implements FluentIconsBold by expanding the shared macro with the fluentFilled table.
 */
#include "FluentIconsBold.h"

#include "FluentIconFont_p.h"

namespace Kavrin {

KVR_DEFINE_FLUENT_ICON_FONT(FluentIconsBold, fluentFilled, "FluentSystemIcons-Filled")

} // namespace Kavrin
