#pragma once

#include <QString>

class IStyleDocument;
class QAbstractItemModel;
class QMenu;
class StyleObject;
class StyleObjectRef;
class VHDocumentPanel;

namespace Kavrin {
class GridCardView;
class GridColumn;
class GridRow;
class GridTableView;
class GridViewBase;
} // namespace Kavrin

// What the five inspectors share: their view options, the head of their
// context menus, their object previews and the object behind a row.
namespace VHInspectorSupport {

// The options all inspectors set; call inside the view's update bracket.
// With dragAndDrop the view takes internal moves and offers copies.
void applyViewOptions(Kavrin::GridViewBase *view, bool dragAndDrop);
// Table and tree views: the columns share the view's width.
void applyTableOptions(Kavrin::GridTableView *view);
// Card views: cards 170 wide, no title, contents centred.
void applyCardOptions(Kavrin::GridCardView *view);
// Best fit to the header and the rows on screen. In a table whose columns
// share the view's width, no column then shrinks below what its cells show:
// a page too narrow for every column would otherwise cut each in proportion,
// names included, while the columns beside them keep room they do not use.
void bestFit(Kavrin::GridViewBase *view);
// Fits the view again whenever the model's rows change while it shows.
void fitOnChanges(Kavrin::GridViewBase *view, QAbstractItemModel *model);

// The column bound to the model column, or null.
Kavrin::GridColumn *modelColumn(Kavrin::GridViewBase *view, int column);
// Name and Type plain, the third a centred check box posted at once; none
// filterable. Used by the object trees.
void setupObjectColumns(Kavrin::GridViewBase *view);

// Clears the menu and puts the view's find panel, best fit and zoom commands in.
void fillMenuHead(QMenu *menu, Kavrin::GridViewBase *view);
// A separator, then the view's remove-row command under the given text.
void addRemoveRow(QMenu *menu, Kavrin::GridViewBase *view, const QString &text);

// The design object of a row of an object tree model; null without one.
StyleObject *rowObject(Kavrin::GridViewBase *view, const Kavrin::GridRow &row);
// A window of its own showing a copy of the object; it goes when closed.
// False when the document cannot draw the object.
bool showPreview(IStyleDocument *document, StyleObject *object);

} // namespace VHInspectorSupport
