/*
 * Presents the theme's colours as rows of name and brush, and accepts edits as well as drops of
 * fills, plain colours and images. Changes run from setData or dropMimeData through a document
 * command into the theme, and come back as notices to themeChanged. There m_rows bridges the
 * moments when the theme's count and the count promised to the views differ. Reading and dragging
 * use liveRow for the same reason.
 */
#include "design/document/StyleDocumentThemeColorModel.h"

#include "design/document/IStyleDocument.h"
#include "design/document/IStyleDocumentTheme.h"
#include "design/document/StyleDragData.h"
#include "design/document/StyleFillFragment.h"
#include "design/model/StyleShapeFill.h"
#include "kavrin/grid/GridIndexListMimeData.h"

#include <QBrush>
#include <QMimeData>

namespace {

// The base class gets this count; data and setData treat column 0 as the name and any other column
// as the colour.
constexpr int colorColumns = 2;
enum : int { AddColor = 62, RemoveColor = 63, RenameColor = 64, ChangeColor = 65, MoveColor = 66 };

} // namespace

StyleDocumentThemeColorModel::StyleDocumentThemeColorModel(IStyleDocument *document, IStyleDocumentTheme *theme,
                                                           QObject *parent)
    : StyleDocumentThemeListModel(document, theme, colorColumns, RemoveColor, MoveColor, parent)
{
}

StyleDocumentThemeColorModel::~StyleDocumentThemeColorModel() = default;

int StyleDocumentThemeColorModel::liveCount() const
{
    return m_theme ? m_theme->colorCount() : 0;
}






QVariant StyleDocumentThemeColorModel::data(const QModelIndex &index, int role) const
{
    if (!m_theme || index.model() != this || !index.isValid() || index.row() >= rowCount())
        return QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    const int row = liveRow(index.row());
    if (index.column() == 0)
        return m_theme->colorName(row);
    // The brush is made for an area of 50 by 50. Reading works without a document, in which case
    // the fill gets no tree, while setData insists on one.
    return m_theme->colorValue(row, -1).toBrush(QSizeF(50, 50), m_document ? m_document->objectTree() : nullptr);
}

QVariant StyleDocumentThemeColorModel::headerData(int section, Qt::Orientation, int) const
{
    switch (section) {
    case 0:
        return QStringLiteral("Name");
    case 1:
        return QStringLiteral("Color");
    default:
        return QVariant();
    }
}

Qt::ItemFlags StyleDocumentThemeColorModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsDragEnabled | Qt::ItemIsEditable;
}

bool StyleDocumentThemeColorModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !m_theme || !m_document || index.model() != this || !index.isValid()
        || index.row() >= rowCount())
        return false;
    const int row = index.row();
    if (index.column() == 0) {
        // The old name is handed over before renameColor replaces it.
        m_document->beginCommand(RenameColor, m_theme->colorName(row));
        m_theme->renameColor(row, value.toString());
        m_document->endCommand(false);
    } else {
        m_document->beginCommand(ChangeColor, m_theme->colorName(row));
        // The value is read as a QColor and setColor builds a new fill from it, so the fill that
        // stood there is replaced whole, not just tinted.
        m_theme->setColor(row, value.value<QColor>(), -1);
        m_document->endCommand(false);
    }
    emit dataChanged(index, index);
    return true;
}

QStringList StyleDocumentThemeColorModel::mimeTypes() const
{
    return {fillNameMimeType, fillMimeType, dragSourceMimeType};
}

QMimeData *StyleDocumentThemeColorModel::mimeData(const QModelIndexList &indexes) const
{
    auto *data = new QMimeData;
    if (m_theme && !indexes.isEmpty() && indexes.first().model() == this && indexes.first().isValid()
        && indexes.first().row() < rowCount()) {
        const int row = liveRow(indexes.first().row());
        // Name and fill travel as separate formats, so a target can take whichever it understands.
        // Only the first index is written.
        data->setData(fillNameMimeType, m_theme->colorName(row).toUtf8());
        data->setData(fillMimeType, writeFillFragment(m_document, m_theme->colorValue(row, -1)));
    }
    setStyleDragSource(data, dragSourceId());
    return data;
}

bool StyleDocumentThemeColorModel::canDropMimeData(const QMimeData *data, Qt::DropAction, int row, int,
                                                   const QModelIndex &) const
{
    if (!data)
        return false;
    if (data->hasFormat(Kavrin::kavrinIndexListMimeType))
        return canDropRowsAt(data, row);
    // Formats that can be recognised by name are tested first, and the image check is left for
    // last.
    if (data->hasFormat(fillMimeType) || data->hasColor())
        return true;
    return canDecodeImageMimeData(data);
}

bool StyleDocumentThemeColorModel::dropMimeData(const QMimeData *data, Qt::DropAction, int row, int,
                                                const QModelIndex &)
{
    if (!m_theme || !m_document)
        return false;
    QVariant value;
    QString name;
    // Data that yields no fill is turned away before a command begins. From beginCommand on there
    // is no early return, so endCommand is reached even if the conversion fails.
    if (!fillFromMimeData(data, value, name))
        return false;
    m_document->beginCommand(AddColor, name);
    StyleShapeFill fill;
    const bool ok = fillFromVariant(m_document, name, value, fill);
    // A colour equal to an existing one is not added again, yet the drop still counts as accepted
    // and returns true. The resource model answers false in that case.
    if (ok && m_theme->indexOfColor(fill) == -1)
        m_theme->addColor(name, QUuid::createUuid(), fill, row);
    m_document->endCommand(false);
    return ok;
}




void StyleDocumentThemeColorModel::themeChanged(int code, int a, int b)
{
    // A removal announced earlier has happened by now.
    m_rows.clear();
    switch (code) {
    case ColorInserted:
        // The colour is already in the theme when this notice comes, but beginInsertRows must
        // still see the old number of rows. The record holds the new row back until it is cleared:
        // going from 3 to 4 colours, views count 3 before the insertion and 4 once it ends.
        m_rows.inserted(a, liveCount());
        beginInsertRows(QModelIndex(), a, a);
        m_rows.clear();
        endInsertRows();
        break;
    case ColorRemoved:
        beginRemoveRows(QModelIndex(), a, a);
        // The reverse of an insertion: the colour is still in the theme, so it is recorded as
        // leaving between begin and end. The record has to stay after endRemoveRows, until the
        // theme has really dropped the colour.
        m_rows.removing(a, liveCount());
        endRemoveRows();
        break;
    case CurrentThemeChanged:
    case ColorNameChanged:
    case ColorValueChanged:
    case ResourceRemoved:
        // Switching the theme changes the values behind the same rows, so they are read again
        // without any row being added or removed. The removal of a resource is handled likewise.
        updateAll();
        break;
    case ColorAboutToBeMoved:
        // The move is spread over two notices, with the theme changing its order in between.
        // m_moving tells the second one whether Qt accepted the start, as an end without a begin
        // is not allowed.
        m_moving = beginMoveRows(QModelIndex(), a, a, QModelIndex(), qBound(0, b, rowCount()));
        break;
    case ColorMoved:
        if (m_moving)
            endMoveRows();
        m_moving = false;
        break;
    default:
        break;
    }
}

QString StyleDocumentThemeColorModel::entryName(int row) const
{
    return m_theme->colorName(row);
}

void StyleDocumentThemeColorModel::removeEntry(int row)
{
    m_theme->removeColor(row);
}

// Hands both positions on unchanged; the model rows follow through the two move notices.
void StyleDocumentThemeColorModel::moveEntry(int from, int to)
{
    m_theme->moveColor(from, to);
}
