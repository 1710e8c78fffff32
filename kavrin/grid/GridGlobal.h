#pragma once

#include <QFlags>
#include <QMetaType>

namespace Kavrin {

// Values read from the grid's XML sections come back only as plain scalars:
// converting to an arbitrary type named by a file would construct containers
// or user types.
inline bool kvr_isScalarValueType(int typeId)
{
    switch (typeId) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::QChar:
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
        return true;
    default:
        return false;
    }
}

// The namespace the "Kavrin" prefix of the family's documents is bound to.
inline constexpr char kvr_familyNamespaceUri[] = "http://kavrin.vhstudio.org/components";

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

// What a best fit measures: the header, the rows laid out on screen, every row.
enum BestFitModeFlag {
    BestFitHeader = 0x1,
    BestFitRowsOnScreen = 0x2,
    BestFitAllRows = 0x4
};
Q_DECLARE_FLAGS(BestFitMode, BestFitModeFlag)

// Where a dragged column or band lands on a header: before or after it, or
// in a new row above or below it.
enum ColumnMovePosition {
    MoveLeft = 1,
    MoveRight = 2,
    MoveTop = 3,
    MoveBottom = 4
};

} // namespace Kavrin

Q_DECLARE_OPERATORS_FOR_FLAGS(Kavrin::BestFitMode)
