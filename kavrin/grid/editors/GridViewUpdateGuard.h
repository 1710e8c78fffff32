#pragma once

#include "kavrin/grid/views/GridViewBase.h"

namespace Kavrin {

// Holds a view's update bracket open for one scope, whichever way it ends.
class GridViewUpdateGuard
{
public:
    explicit GridViewUpdateGuard(GridViewBase *view)
        : m_view(view)
    {
        m_view->beginUpdate();
    }
    ~GridViewUpdateGuard() { m_view->endUpdate(); }

private:
    Q_DISABLE_COPY_MOVE(GridViewUpdateGuard)
    GridViewBase *m_view;
};

} // namespace Kavrin
