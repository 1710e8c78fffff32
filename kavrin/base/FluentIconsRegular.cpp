/*
 * Implements FluentIconsRegular by expanding the shared macro with the fluentRegular table.
 */
#include "FluentIconsRegular.h"

#include "FluentIconFont_p.h"

namespace Kavrin {

KVR_DEFINE_FLUENT_ICON_FONT(FluentIconsRegular, fluentRegular, "FluentSystemIcons-Regular")

} // namespace Kavrin
