#pragma once

#include "kavrin/grid/editors/GridEditorRepository.h"

namespace Kavrin {

// Cells that look up a row of the column's relation model, or show the
// detail records of their key, in a table popup.
class GridTableEditorRepository : public GridEditorRepository
{
public:
    GridTableEditorRepository();

    GridEditor *createEditor() override;
};

} // namespace Kavrin
