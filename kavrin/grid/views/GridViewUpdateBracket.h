#pragma once

#include "kavrin/grid/views/GridViewBase.h"

namespace Kavrin {

// Opens a view's update bracket for the lifetime of a scope.
class GridViewUpdateBracket
{
public:
    explicit GridViewUpdateBracket(GridViewBase *view)
        : m_view(view)
    {
        m_view->beginUpdate();
    }
    ~GridViewUpdateBracket() { m_view->endUpdate(); }

private:
    Q_DISABLE_COPY_MOVE(GridViewUpdateBracket)
    GridViewBase *m_view;
};

} // namespace Kavrin
