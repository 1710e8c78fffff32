#include "GridResources.h"

#include <QtCore/qglobal.h>

// The resource initializers are declared where Q_INIT_RESOURCE stands, and
// they live outside any namespace.
static void kvr_initGridResources()
{
    Q_INIT_RESOURCE(kavrin_grid_images);
    Q_INIT_RESOURCE(kavrin_grid_translations);
}

namespace Kavrin {

void kvr_registerGridResources()
{
    kvr_initGridResources();
}

} // namespace Kavrin
