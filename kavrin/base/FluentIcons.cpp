/*
 * Implements FluentIcons by expanding the shared macro with the fluentResizable table.
 */
#include "FluentIcons.h"

#include "FluentIconFont_p.h"

namespace Kavrin {

KVR_DEFINE_FLUENT_ICON_FONT(FluentIcons, fluentResizable, "FluentSystemIcons-Resizable")

} // namespace Kavrin
