/*
 * Presents the theme's resources as rows of image, name and size, and turns edits and image drops
 * into theme changes between beginCommand and endCommand. The theme answers through themeChanged,
 * which passes the change on to the views. A removal is announced while the resource is still in
 * the theme, so m_rows records it and data reads its rows through liveRow. That record lasts until
 * the next notice clears it.
 */
#include "design/document/StyleDocumentResourceModel.h"

#include "design/document/IStyleDocument.h"
#include "design/document/IStyleDocumentTheme.h"
#include "design/document/StyleDragData.h"
#include "design/model/StyleThemeResource.h"
#include "kavrin/grid/GridIndexListMimeData.h"

#include <QMimeData>

namespace {

constexpr int resourceColumns = 3;
// The add, rename and change codes go to beginCommand in this class; the remove and move codes are
// handed to the base constructor instead.
enum : int { AddResource = 72, RemoveResource = 73, RenameResource = 74, MoveResource = 75,
                         ChangeResource = 76 };

} // namespace

StyleDocumentResourceModel::StyleDocumentResourceModel(IStyleDocument *document, IStyleDocumentTheme *theme,
                                                       QObject *parent)
    : StyleDocumentThemeListModel(document, theme, resourceColumns, RemoveResource, MoveResource, parent)
{
}

StyleDocumentResourceModel::~StyleDocumentResourceModel() = default;

// Counts what the theme holds right now, which during a removal notice still includes the resource
// that is leaving. Without a theme the list is empty.
int StyleDocumentResourceModel::liveCount() const
{
    return m_theme ? m_theme->resourceCount() : 0;
}






QVariant StyleDocumentResourceModel::data(const QModelIndex &index, int role) const
{
    // The row is checked against rowCount() before the theme is asked, so an index beyond the end
    // gives an empty value instead of a lookup out of range.
    if (!m_theme || index.model() != this || !index.isValid() || index.row() >= rowCount())
        return QVariant();
    const StyleThemeResource &resource = m_theme->resource(liveRow(index.row()));
    if (index.column() == 0) {
        // The image is no display text: views take it as the decoration.
        if (role == Qt::EditRole || role == Qt::DecorationRole)
            return resource.image();
        return QVariant();
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    switch (index.column()) {
    case 1:
        return resource.name();
    default:
        // The size is worked out from the image, so one of 64 by 32 pixels reads "64x32" and a
        // null image "0x0". It follows from the image, which is why setData refuses this column.
        return QStringLiteral("%1x%2").arg(resource.image().width()).arg(resource.image().height());
    }
}

QVariant StyleDocumentResourceModel::headerData(int section, Qt::Orientation, int) const
{
    switch (section) {
    case 0:
        return QStringLiteral("Image");
    case 1:
        return QStringLiteral("Name");
    case 2:
        return QStringLiteral("Size");
    default:
        return QVariant();
    }
}

Qt::ItemFlags StyleDocumentResourceModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsDragEnabled | Qt::ItemIsEditable;
}

bool StyleDocumentResourceModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !m_theme || !m_document || index.model() != this || !index.isValid()
        || index.row() >= rowCount())
        return false;
    const int row = index.row();
    switch (index.column()) {
    case 1:
        // The command is given the name as it was before the rename, so it has to begin first.
        m_document->beginCommand(RenameResource, m_theme->resourceName(row));
        m_theme->renameResource(row, value.toString());
        m_document->endCommand(false);
        break;
    case 0:
        // The image itself is not edited here; the empty step is dropped.
        m_document->beginCommand(ChangeResource, m_theme->resourceName(row));
        m_document->endCommand(false);
        break;
    default:
        return false;
    }
    emit dataChanged(index, index);
    return true;
}

QStringList StyleDocumentResourceModel::mimeTypes() const
{
    return {QStringLiteral("application/x-qt-image"), QStringLiteral("text/plain"), resourceNameMimeType,
            dragSourceMimeType};
}

QMimeData *StyleDocumentResourceModel::mimeData(const QModelIndexList &indexes) const
{
    // An object is returned in any case, and the caller takes it over. Just the first index is
    // carried, however many are selected; with no usable index the data holds the drag source
    // alone.
    auto *data = new QMimeData;
    if (m_theme && !indexes.isEmpty() && indexes.first().model() == this && indexes.first().isValid()
        && indexes.first().row() < rowCount()) {
        const StyleThemeResource &resource = m_theme->resource(liveRow(indexes.first().row()));
        data->setImageData(resource.image());
        data->setText(resource.name());
        data->setData(resourceNameMimeType, resource.name().toUtf8());
    }
    setStyleDragSource(data, dragSourceId());
    return data;
}

bool StyleDocumentResourceModel::canDropMimeData(const QMimeData *data, Qt::DropAction, int row, int,
                                                 const QModelIndex &) const
{
    if (!data)
        return false;
    // Data with the index list format is judged as a row drop only, even if it also holds an image
    // that could be decoded.
    if (data->hasFormat(Kavrin::kavrinIndexListMimeType))
        return canDropRowsAt(data, row);
    return canDecodeImageMimeData(data);
}

bool StyleDocumentResourceModel::dropMimeData(const QMimeData *data, Qt::DropAction, int row, int,
                                              const QModelIndex &)
{
    if (!m_theme || !m_document)
        return false;
    QString name;
    const QImage image = imageFromMimeData(data, name);
    // Both refusals, no image and a duplicate, come before beginCommand, so a rejected drop opens
    // no command.
    if (image.isNull())
        return false;
    const StyleThemeResource resource(QUuid::createUuid(), name, image, QByteArray(), StyleThemeResource::Image);
    // The fresh uid does not hide a duplicate: StyleDocumentTheme compares format and image here,
    // not uid or name. The same picture dropped twice under two names is refused the second time.
    if (m_theme->indexOfResource(resource) != -1)
        return false;
    m_document->beginCommand(AddResource, name);
    m_theme->addResource(resource, row);
    m_document->endCommand(false);
    return true;
}




void StyleDocumentResourceModel::themeChanged(int code, int a, int b)
{
    // A removal announced earlier has happened by now.
    m_rows.clear();
    switch (code) {
    case ResourceInserted:
        beginResetModel();
        endResetModel();
        break;
    case ResourceRemoved:
        // The resource leaves after this call: the reset already leaves it out.
        beginResetModel();
        // This must come before endResetModel, since views count and read the rows again as soon
        // as the reset ends.
        m_rows.removing(a, liveCount());
        endResetModel();
        break;
    case ResourceChanged:
    case ResourceNameChanged:
        updateAll();
        break;
    case ResourceAboutToBeMoved:
        // Qt refuses to move a row onto its own place, which for row a means a target of a or a +
        // 1. endMoveRows may then not be called, so the answer is kept in m_moving until
        // ResourceMoved arrives. The target is clamped: with 4 rows, 9 becomes 4, the place after
        // the last row.
        m_moving = beginMoveRows(QModelIndex(), a, a, QModelIndex(), qBound(0, b, rowCount()));
        break;
    case ResourceMoved:
        if (m_moving)
            endMoveRows();
        m_moving = false;
        break;
    default:
        break;
    }
}

QString StyleDocumentResourceModel::entryName(int row) const
{
    return m_theme->resourceName(row);
}

// Calls the theme without a null check, as entryName and moveEntry do, so a theme must be set
// before the base class uses them.
void StyleDocumentResourceModel::removeEntry(int row)
{
    m_theme->removeResource(row);
}

void StyleDocumentResourceModel::moveEntry(int from, int to)
{
    m_theme->moveResource(from, to);
}
