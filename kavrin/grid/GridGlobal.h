#pragma once

namespace Kavrin {

// Where a row or column is fixed: not at all, at the start (top) or at the end (bottom).
enum ItemPosition {
    NoPosition = 0,
    AtBeginning = 1,
    AtEnd = 2
};

enum SortOrder {
    SortNone = 0,
    SortAscending = 1,
    SortDescending = 2
};

// When the views submit edited data to the model; other values submit nothing.
enum EditStrategy {
    SubmitOnCellChange = 0,
    SubmitOnRowChange = 1
};

} // namespace Kavrin
