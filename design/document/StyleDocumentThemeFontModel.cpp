/*
 * Presents the theme's fonts as rows of name, family, size, style and a sample text drawn in the
 * font itself. Each cell is read from the theme when a view asks, with liveRow skipping a font
 * whose removal has been announced but not yet carried out. Notices from the theme arrive in
 * themeChanged, which resets the list for added and removed fonts, refreshes it for changed values
 * and brackets moves. Drops are limited to rows; no outside data becomes a font here.
 */
#include "design/document/StyleDocumentThemeFontModel.h"

#include "design/document/IStyleDocument.h"
#include "design/document/IStyleDocumentTheme.h"
#include "design/model/StyleShapeFont.h"
#include "design/model/StyleThemeFontValue.h"
#include "design/document/StyleDragData.h"

#include <QMimeData>

#include <QFont>
#include <QFontInfo>

namespace {

constexpr int fontColumns = 5;
enum : int { RemoveFont = 68, MoveFont = 71 };

// The two literals join into one string. Keep it to Latin-1 characters, since data converts it
// with fromLatin1.
const char previewText[] = "Lorem ipsum dolor sit amet, consectetur adipiscing elit. Nullam sodales, libero at "
                           "hendrerit commodo, urna velit vestibulum purus, cursus dignissim tellus ante non leo.";

} // namespace

StyleDocumentThemeFontModel::StyleDocumentThemeFontModel(IStyleDocument *document, IStyleDocumentTheme *theme,
                                                         QObject *parent)
    : StyleDocumentThemeListModel(document, theme, fontColumns, RemoveFont, MoveFont, parent)
{
}

StyleDocumentThemeFontModel::~StyleDocumentThemeFontModel() = default;

int StyleDocumentThemeFontModel::liveCount() const
{
    return m_theme ? m_theme->fontCount() : 0;
}






QVariant StyleDocumentThemeFontModel::data(const QModelIndex &index, int role) const
{
    if (!m_theme || index.model() != this || !index.isValid() || index.row() >= rowCount())
        return QVariant();
    const int row = liveRow(index.row());
    // Fetched before the role is looked at, because the text, the tool tip and the font role all
    // draw on it.
    const StyleShapeFont &font = m_theme->fontValue(row, -1).font();
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        switch (index.column()) {
        case 0:
            return m_theme->fontName(row);
        case 1:
            // A family the system lacks is marked where it is read; edited,
            // it is the name alone.
            if (role == Qt::DisplayRole && font.isFamilyMissing())
                return QStringLiteral("%1 (missing)").arg(font.family());
            // An editor gets the bare family name, so the "(missing)" mark cannot end up in the
            // stored font.
            return font.family();
        case 2:
            return font.size();
        case 3:
            // The style goes out as the number of its enum value, so a view that wants a word has
            // to translate it.
            return int(font.style());
        default:
            return QString::fromLatin1(previewText);
        }
    }
    // The hint is given on the family and the preview, the columns that name or draw the font.
    // QFontInfo reports the font really used, while family() is the one asked for: if Foo is
    // wanted and Bar is drawn, Foo is named first and Bar second.
    if (role == Qt::ToolTipRole && (index.column() == 1 || index.column() == 4) && font.isFamilyMissing()) {
        return QStringLiteral("The font \"%1\" is not installed: it is drawn with \"%2\" instead.")
            .arg(font.family(), QFontInfo(font.toFont()).family());
    }
    // The name is bold and the preview uses the font it describes. The other columns return
    // nothing here, so views keep their own font for them.
    if (role == Qt::FontRole) {
        if (index.column() == 0) {
            QFont bold;
            bold.setWeight(QFont::Bold);
            return bold;
        }
        if (index.column() == 4)
            return font.toFont();
    }
    return QVariant();
}

QVariant StyleDocumentThemeFontModel::headerData(int section, Qt::Orientation, int) const
{
    switch (section) {
    case 0:
        return QStringLiteral("Name");
    case 1:
        return QStringLiteral("Family");
    case 2:
        return QStringLiteral("Size");
    case 3:
        return QStringLiteral("Style");
    case 4:
        return QStringLiteral("Preview");
    default:
        return QVariant();
    }
}

Qt::ItemFlags StyleDocumentThemeFontModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsDragEnabled | Qt::ItemIsEditable;
}

bool StyleDocumentThemeFontModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !m_theme || index.model() != this || !index.isValid() || index.row() >= rowCount())
        return false;
    switch (index.column()) {
    case 0:
        m_theme->renameFont(index.row(), value.toString());
        break;
    case 1:
        // The value is read as a complete QFont and replaces the whole entry, so more than the
        // family can change.
        m_theme->setFont(index.row(), StyleShapeFont(value.value<QFont>()), -1);
        break;
    default:
        // Size, style and preview are refused here, before dataChanged, so views are not told of a
        // change that did not happen.
        return false;
    }
    emit dataChanged(index, index);
    return true;
}

QMimeData *StyleDocumentThemeFontModel::mimeData(const QModelIndexList &indexes) const
{
    // Qt's own version is called by name, and it returns null for an empty index list. The new
    // object below covers that case, so the drag source can be set either way.
    QMimeData *data = QAbstractItemModel::mimeData(indexes);
    if (!data)
        data = new QMimeData;
    setStyleDragSource(data, dragSourceId());
    return data;
}

bool StyleDocumentThemeFontModel::canDropMimeData(const QMimeData *data, Qt::DropAction, int row, int,
                                                  const QModelIndex &) const
{
    return canDropRowsAt(data, row);
}




void StyleDocumentThemeFontModel::themeChanged(int code, int a, int b)
{
    // A removal announced earlier has happened by now.
    m_rows.clear();
    switch (code) {
    case FontInserted:
        // A full reset needs no row position, so a is not used for an added font.
        beginResetModel();
        endResetModel();
        break;
    case FontRemoved:
        // The font leaves after this call: the reset already leaves it out.
        beginResetModel();
        // With five fonts and a = 2, liveCount() is still 5 at this point. The record makes the
        // list one shorter before endResetModel sends the views back to count it.
        m_rows.removing(a, liveCount());
        endResetModel();
        break;
    case CurrentThemeChanged:
    case FontNameChanged:
    case FontValueChanged:
        // The values shown belong to the current theme, so a switch of theme calls for the same
        // refresh as an edited font.
        updateAll();
        break;
    case FontAboutToBeMoved:
        // Qt takes the target as the gap before an old row: with a = 1 and b = 3 the font ends up
        // in row 2. A target below 0 becomes 0, and one past the end becomes the row count.
        m_moving = beginMoveRows(QModelIndex(), a, a, QModelIndex(), qBound(0, b, rowCount()));
        break;
    case FontMoved:
        // Skipped if the move was refused at its start, since endMoveRows needs a matching begin.
        if (m_moving)
            endMoveRows();
        m_moving = false;
        break;
    default:
        break;
    }
}

// Uses the theme unchecked, like the two methods below, so the base class may call them only while
// a theme is set.
QString StyleDocumentThemeFontModel::entryName(int row) const
{
    return m_theme->fontName(row);
}

void StyleDocumentThemeFontModel::removeEntry(int row)
{
    m_theme->removeFont(row);
}

void StyleDocumentThemeFontModel::moveEntry(int from, int to)
{
    m_theme->moveFont(from, to);
}
