#pragma once

#include "kavrin/xml/XmlStreamGlobal.h"

#include <QFlags>
#include <QString>
#include <QStringView>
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

// Element names of the grid's XML are matched regardless of letter case, so
// that documents written by hand or by older versions still read.
inline bool kvr_equalsNoCase(QStringView name, const QString &expected)
{
    return name.compare(expected, Qt::CaseInsensitive) == 0;
}

// A flag attribute: empty, "false" in any letter case and exactly "0" are
// false, anything else is true.
inline bool kvr_attributeToBool(QStringView value)
{
    return !(value.isEmpty() || value == u"0" || value.compare(u"false", Qt::CaseInsensitive) == 0);
}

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
