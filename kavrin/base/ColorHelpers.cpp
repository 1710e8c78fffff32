#include "ColorHelpers.h"

namespace Kavrin {

bool kvr_isColorLight(const QColor &color)
{
    return 0.299 * color.red() + 0.587 * color.green() + 0.114 * color.blue() > 150.0;
}

} // namespace Kavrin
