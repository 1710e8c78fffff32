/*
 * Draws one data cell and hands its input to the editor that shows the value. updateData() creates
 * the editor on first need, then either embeds the editor's widget or leaves the editor to paint
 * by itself; most event methods turn to the widget first and to the editor when there is none.
 * updateButtons() works out the widths of the cell buttons and, from them, the margins left to the
 * editor, and keeps itself going by timeouts while a button slides. The cell owns the editor and
 * the buttons, but the widget belongs to the editor and is let go before the editor is deleted.
 */
#include "kavrin/grid/primitives/GridTableCellPrimitive.h"

#include "kavrin/base/ColorHelpers.h"
#include "kavrin/base/GridEditorStyleOption.h"
#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/editors/CustomComboBox.h"
#include "kavrin/grid/editors/GridCheckBox.h"
#include "kavrin/grid/editors/GridEditorRepository.h"
#include "kavrin/grid/editors/GridMemoTextEdit.h"
#include "kavrin/grid/editors/GridNumericEditor.h"
#include "kavrin/grid/editors/GridProgressBar.h"
#include "kavrin/grid/editors/GridProgressEditor.h"
#include "kavrin/grid/graphics/Effects.h"
#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/primitives/GridCellButtonInfo.h"
#include "kavrin/grid/primitives/GridCellDragObject.h"
#include "kavrin/grid/primitives/GridDropPosition.h"
#include "kavrin/grid/primitives/GridRowsPrimitiveAbstract.h"
#include "kavrin/grid/primitives/GridTableCellButtonGraphic.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridCellMetrics.h"
#include "kavrin/grid/views/GridColumn.h"
#include "kavrin/grid/views/GridEventArgs.h"
#include "kavrin/grid/views/GridRowLayoutItem.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/styles/StyleDrawHelpers.h"
#include "kavrin/widgets/ColorPickerButton.h"

#include <QAbstractItemModel>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEnterEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QStyle>
#include <QToolTip>

#include <cmath>
#include <QWheelEvent>

#include <utility>

namespace Kavrin {

namespace {

// Outside Qt's item flags: the model hides the cell's value.
constexpr int CellHiddenValueFlag = 0x10000;
// One slide step of the cell buttons.
constexpr int CellButtonStep = 2;
constexpr int CellButtonStepInterval = 10;

// The editors that show a text. Open in a cell they take its whole height
// and no frame of their own, which would cut the glyphs the closed cell
// showed whole.
bool fillsTheCell(const QWidget *widget)
{
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget)
        || qobject_cast<const QComboBox *>(widget) || qobject_cast<const CustomComboBox *>(widget)
        || qobject_cast<const GridMemoTextEdit *>(widget);
}

// The open editor's text starts where the closed cell drew it: indent is
// the cell's own space before its text.
void fitToCell(QWidget *widget, int indent, int height)
{
    if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        // The setters here are called only on a change, because updateButtons() comes through on
        // every hover and slide step.
        if (edit->hasFrame())
            edit->setFrame(false);
        // A line edit keeps 2 px of its own before its text.
        const QMargins margins(qMax(0, indent - 2), 0, qMax(0, indent - 2), 0);
        // An indent of 4 gives text margins of 2 on each side, and an indent below 2 gives 0.
        if (edit->textMargins() != margins)
            edit->setTextMargins(margins);
    } else if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget)) {
        if (spin->hasFrame())
            spin->setFrame(false);
    } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        if (combo->hasFrame())
            combo->setFrame(false);
    } else if (auto *memo = qobject_cast<GridMemoTextEdit *>(widget)) {
        memo->fitToCell(indent, height);
    }
}

bool cellSelectionPolicy(const GridViewBase *view)
{
    // Under policies 2 and 4 isSelected() asks about the single cell, under the others about the
    // whole row.
    const int policy = view->options()->selectionPolicy();
    return policy == 2 || policy == 4;
}

// A copy of the event at the cell's point, not yet accepted.
class CellMouseCopy : public QMouseEvent
{
public:
    CellMouseCopy(const QPoint &point, const QMouseEvent *event)
        : QMouseEvent(event->type(), QPointF(point), event->scenePosition(), event->globalPosition(),
                      event->button(), event->buttons(), event->modifiers(), event->pointingDevice())
    {
        // The constructor used above takes no timestamp, so it is carried over by hand.
        setTimestamp(event->timestamp());
        // A new event starts out accepted. It is cleared so that mouseMoveEvent() can tell whether
        // the editor took the move.
        setAccepted(false);
    }
};

} // namespace

GridTableCellPrimitive::GridTableCellPrimitive(GridViewBase *view, GraphicPrimitive *parent, GridRowLayoutItem *item,
                                               GridColumnBase *column)
    : GridTableCellPrimitiveAbstract(view, parent, item, column)
{
    setId(CellId);
    setVisibility(false);
}

GridTableCellPrimitive::~GridTableCellPrimitive()
{
    // A cell that has an editor signals through its view here, so it must be destroyed while the
    // view is still there.
    resetEditor();
    removeButtons();
}

void GridTableCellPrimitive::resetEditor()
{
    // The widget is the editor's: it goes with the editor, not with the cell.
    setWidget(nullptr);
    if (m_editor) {
        // Handlers get the signal while the editor still exists. The exchange then clears m_editor
        // before the editor's destructor runs, so a call back into the cell from there finds no
        // editor. A later createEditor() makes a new one.
        emit view()->editorDestroying(m_editor);
        delete std::exchange(m_editor, nullptr);
    }
}

bool GridTableCellPrimitive::isEditorVisible() const
{
    // This is the editor's own flag, set by updateData() from the model's item flags; it does not
    // tell whether an embedded widget is on screen.
    return m_editor && m_editor->isVisible();
}

void GridTableCellPrimitive::updateRow()
{
    if (GridRowLayoutItem *row = item())
        row->update();
}

GridEditor *GridTableCellPrimitive::createEditor()
{
    // One editor serves the cell until resetEditor(), so repeated calls are cheap. The answer is
    // null for a column that is no GridColumn or has no repository, and callers must expect that.
    if (m_editor)
        return m_editor;
    auto *boundColumn = qobject_cast<GridColumn *>(column());
    if (!boundColumn)
        return nullptr;
    GridEditorRepository *repository = boundColumn->editorRepository();
    if (!repository)
        return nullptr;
    m_editor = repository->createEditor();
    m_editor->initEditor(repository, this);
    m_editor->setEditMode(false);
    // Sent last, so that a handler receives an editor that has its repository and cell and is out
    // of edit mode.
    emit view()->editorCreated(m_editor);
    return m_editor;
}

void GridTableCellPrimitive::updateEditorFont()
{
    QWidget *embedded = EmbedGraphicPrimitive::widget();
    if (!embedded)
        return;
    // The font comes from the same option a painted cell uses, so that embedded and painted cells
    // match.
    GridEditorStyleOption option;
    initStyleOption(&option);
    if (embedded->font() != option.font)
        embedded->setFont(option.font);
}

int GridTableCellPrimitive::leftIndent() const
{
    return m_leftIndent;
}

void GridTableCellPrimitive::initCellOption(GridEditorStyleOption *option, const QRect &rect, bool mouseOver)
{
    // The hover state is passed in because the callers differ: initStyleOption() counts the cell
    // alone, updateButtons() also what lies inside it. Without a repository the text is centred,
    // and without a row item the option is filled for an empty row that is neither selected nor
    // focused.
    auto *boundColumn = qobject_cast<GridColumn *>(column());
    GridEditorRepository *repository = boundColumn ? boundColumn->editorRepository() : nullptr;
    const int alignment = repository ? int(repository->alignment()) : int(Qt::AlignCenter);
    GridModelDataBinding *binding = dataBinding();
    if (GridRowLayoutItem *row = item())
        row->initCellStyleOption(option, binding, columnIndex(), mouseOver, isEnabled(), &rect, alignment);
    else
        kvr_initCellStyleOption(view(), option, binding, GridRow::empty(), columnIndex(), false, false, isEnabled(),
                                mouseOver, rect, alignment);
}

void GridTableCellPrimitive::initStyleOption(GridEditorStyleOption *option)
{
    initCellOption(option, boundedRect(), isMouseOver());
    option->index = modelIndex();

    const GridCellMetrics *metrics = view()->layout() ? &view()->layout()->cellMetrics() : nullptr;
    // With grid lines each cell stands by itself. Without them a style may join the cells of a row
    // into one shape, so it is told where the cell stands; a sole column is both first and last
    // and becomes OnlyOne.
    if (metrics && (metrics->verticalLineWidth > 0 || metrics->horizontalLineWidth > 0)) {
        option->viewItemPosition = QStyleOptionViewItem::Invalid;
    } else if (GridColumnBase *own = column()) {
        const bool first = own->isShowingFirst();
        const bool last = own->isShowingLast();
        option->viewItemPosition = first && last ? QStyleOptionViewItem::OnlyOne
                                   : first       ? QStyleOptionViewItem::Beginning
                                   : last        ? QStyleOptionViewItem::End
                                                 : QStyleOptionViewItem::Middle;
    }
}

void GridTableCellPrimitive::updateData()
{
    // Cleared ahead of the early returns, so that a cell with an invalid row or no editor does not
    // stay dirty.
    clearDirty();
    const GridRow &row = gridRow();
    if (!row.isValid())
        return;
    GridEditor *editor = createEditor();
    if (!editor)
        return;

    const QModelIndex index = modelIndex();
    const QAbstractItemModel *model = index.model();
    // An index without a model cannot carry the flag and counts as visible.
    editor->setVisible(!model || !(int(model->flags(index)) & CellHiddenValueFlag));
    if (editor->isVisible()) {
        QWidget *shown = EmbedGraphicPrimitive::widget();
        setWidget(editor->getCellWidget());
        // The editor may answer another widget than before, or none. The margins depend on whether
        // the widget fills the cell, so a change of widget needs a new layout.
        if (EmbedGraphicPrimitive::widget() != shown)
            updateButtons();
        if (GridModelDataBinding *binding = dataBinding()) {
            QVariant value;
            // Out of edit mode the display value is loaded each time. In edit mode the edit value
            // is loaded only until the context is modified; after that a refresh from the model
            // would overwrite what the user has entered.
            if (!editor->isEditMode()) {
                binding->getValue(index, binding->displayRole(), value);
                editor->updateContext(value);
            } else if (!editor->isContextModified()) {
                binding->getValue(index, binding->editRole(), value);
                editor->updateContext(value);
            }
        }
    } else {
        // A hidden value shows nothing at all: the widget goes, and isEditorVisible() now stops
        // both painting and the forwarding of events to the editor.
        setWidget(nullptr);
    }

    auto *boundColumn = qobject_cast<GridColumn *>(column());
    if (!boundColumn)
        return;
    for (int i = 0; i < m_buttons.size(); ++i) {
        // The args live on the stack and their answer is read right after the signal, so a handler
        // has to run during the emit, not through a queued connection.
        CellButtonEventArgs args(row, columnIndex(), i);
        emit boundColumn->buttonStateChanged(&args);
        // A handler may have taken the buttons away.
        if (i < m_buttons.size())
            m_buttons.at(i)->setEnabled(args.isEnabled());
    }
}

void GridTableCellPrimitive::paintEditor(QPainter &painter, GridEditorStyleOption *option)
{
    if (QWidget *embedded = EmbedGraphicPrimitive::widget()) {
        // A progress bar writes its label beside the bar, on the cell's ground.
        if (qobject_cast<GridProgressBar *>(embedded))
            GridProgressEditor::followCellPalette(embedded, *option);
        // So do a number's step arrows.
        else if (qobject_cast<QDoubleSpinBox *>(embedded))
            GridNumericEditor::followCellPalette(embedded, *option);
        // An embedded box is painted as a widget, which knows nothing of
        // the cell's selection.
        else if (auto *box = qobject_cast<GridCheckBox *>(embedded)) {
            box->setInSelectedCell(option->state.testFlag(QStyle::State_Selected));
            box->setZoomFactor(view()->options()->zoomFactor());
        }
        EmbedGraphicPrimitive::paintEvent(painter);
        if (m_editor && m_editor->isEditMode() && qobject_cast<ColorPickerButton *>(embedded))
            paintOpenSwatch(painter, embedded->geometry().translated(boundedRect().topLeft()));
        return;
    }
    if (!isEditorVisible())
        return;
    // Narrows the caller's option to the margins set by updateButtons(), which keeps the painted
    // value clear of the buttons.
    option->rect = boundedRect().marginsRemoved(margins());
    m_editor->paintEvent(painter, *option);
}

void GridTableCellPrimitive::paintOpenSwatch(QPainter &painter, const QRect &swatch)
{
    // The open colour cell shows the swatch as a button that opens the
    // picker: a rim of both a dark and a light line, which parts from any
    // swatch, and a drop arrow in the swatch's text colour.
    const QRect rim = swatch.adjusted(1, 1, -2, -2);
    // The rim is 3 px smaller than the swatch each way, so a swatch less than 7 px wide or high
    // gets no marks.
    if (rim.width() < 4 || rim.height() < 4)
        return;
    // The cast relies on paintEditor(), which calls this only after checking that the embedded
    // widget is a ColorPickerButton.
    const auto *button = static_cast<const ColorPickerButton *>(EmbedGraphicPrimitive::widget());
    const bool light = kvr_isColorLight(button->brush().color());
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0x20, 0x20, 0x20), 1));
    painter.drawRect(rim);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(rim.adjusted(1, 1, -1, -1));
    // At zoom 1 a swatch 20 px high has a rim of 17, so the side is min(13, 8) = 8: an arrow 8 px
    // wide and 4 high, centred on the rim and ending 3 px before its right edge. Under 4 px it is
    // left out.
    const int side = qMin(rim.height() - 4, int(std::lround(8 * view()->options()->zoomFactor())));
    if (side >= 4) {
        const QRectF arrow(rim.right() - 3 - side, rim.center().y() - side / 4.0, side, side / 2.0);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(light ? Qt::black : Qt::white);
        painter.drawPolygon(QPolygonF({arrow.topLeft(), arrow.topRight(), QPointF(arrow.center().x(), arrow.bottom())}));
    }
    painter.restore();
}

void GridTableCellPrimitive::forwardMouse(const QPoint &point, QMouseEvent *event,
                                          void (GridEditor::*handler)(QMouseEvent *))
{
    if (!isEditorVisible())
        return;
    // The handler works on a copy at the cell's point, and whether it accepts that copy is not
    // carried back to the original event.
    CellMouseCopy copy(point, event);
    (m_editor->*handler)(&copy);
}

void GridTableCellPrimitive::wheelEvent(const QPoint &point, QWheelEvent *event)
{
    // Unlike the other events, the wheel goes to the widget and then to the editor as well.
    if (EmbedGraphicPrimitive::widget())
        EmbedGraphicPrimitive::wheelEvent(point, event);
    if (!isEditorVisible())
        return;
    QWheelEvent copy(QPointF(point), event->globalPosition(), event->pixelDelta(), event->angleDelta(),
                     event->buttons(), event->modifiers(), event->phase(), event->inverted(), event->source(),
                     event->pointingDevice());
    copy.setTimestamp(event->timestamp());
    copy.setAccepted(false);
    m_editor->wheelEvent(&copy);
}

void GridTableCellPrimitive::focusInEvent(QFocusEvent *event)
{
    if (EmbedGraphicPrimitive::widget())
        EmbedGraphicPrimitive::focusInEvent(event);
    else if (isEditorVisible())
        m_editor->focusInEvent(event);
}

void GridTableCellPrimitive::focusOutEvent(QFocusEvent *event)
{
    if (EmbedGraphicPrimitive::widget())
        EmbedGraphicPrimitive::focusOutEvent(event);
    else if (isEditorVisible())
        m_editor->focusOutEvent(event);
}

void GridTableCellPrimitive::keyPressEvent(QKeyEvent *event)
{
    if (EmbedGraphicPrimitive::widget()) {
        EmbedGraphicPrimitive::keyPressEvent(event);
        return;
    }
    // The key stays unaccepted unless the editor takes it, so the caller can tell that it is still
    // to be handled.
    event->setAccepted(false);
    if (isEditorVisible())
        m_editor->keyPressEvent(event);
}

void GridTableCellPrimitive::mouseMoveEvent(const QPoint &point, QMouseEvent *event)
{
    if (EmbedGraphicPrimitive::widget()) {
        EmbedGraphicPrimitive::mouseMoveEvent(point, event);
    } else if (isEditorVisible()) {
        CellMouseCopy copy(point, event);
        m_editor->mouseMoveEvent(&copy);
        // A move the painted editor accepts ends here and does not shift the focus. With an
        // embedded widget the code below runs in any case.
        if (copy.isAccepted())
            return;
    }

    GridViewBase *view = this->view();
    if (!view->options()->isFocusFollowsMouse())
        return;
    const int row = gridRow().rowIndex();
    const int column = columnIndex();
    // Moves arrive in a stream while the mouse crosses a cell; the focus is set only on entering
    // another one.
    if (row == view->focusedRowIndex() && column == view->focusedColumnIndex())
        return;
    // In new row mode only the column changes, so that the focus does not leave the row being
    // added.
    if (view->modelController()->isNewRowMode())
        view->setFocusedColumnIndex(column, Qt::NoModifier, GridEditor::FocusFollowsMouse);
    else
        view->setCellFocus(row, column, Qt::NoModifier, GridEditor::FocusFollowsMouse);
}

void GridTableCellPrimitive::mouseOverEvent(const QPoint &point)
{
    // The buttons are laid out first, since hovering may show one and so change the room left to
    // the editor.
    updateButtons();
    if (EmbedGraphicPrimitive::widget()) {
        EmbedGraphicPrimitive::mouseOverEvent(point);
    } else if (isEditorVisible()) {
        const QPoint global = mapToGlobal(point);
        // The local point also stands in for the scene position.
        QEnterEvent enter{QPointF(point), QPointF(point), QPointF(global)};
        m_editor->mouseOverEvent(&enter);
    }
    updateRow();
}

void GridTableCellPrimitive::mouseOutEvent()
{
    updateButtons();
    if (EmbedGraphicPrimitive::widget())
        EmbedGraphicPrimitive::mouseOutEvent();
    else if (isEditorVisible())
        m_editor->mouseOutEvent();
    updateRow();
}

void GridTableCellPrimitive::editorMousePressEvent(const QPoint &point, QMouseEvent *event)
{
    if (EmbedGraphicPrimitive::widget())
        EmbedGraphicPrimitive::mousePressEvent(point, event);
    else
        forwardMouse(point, event, &GridEditor::mousePressEvent);
}

void GridTableCellPrimitive::editorMouseDoubleClickEvent(const QPoint &point, QMouseEvent *event)
{
    if (EmbedGraphicPrimitive::widget())
        EmbedGraphicPrimitive::mouseDoubleClickEvent(point, event);
    else
        forwardMouse(point, event, &GridEditor::mouseDblClickEvent);
}

void GridTableCellPrimitive::editorMouseReleaseEvent(const QPoint &point, QMouseEvent *event)
{
    if (EmbedGraphicPrimitive::widget()) {
        EmbedGraphicPrimitive::mouseReleaseEvent(point, event);
        return;
    }
    // The click handler runs before the release handler, and the release follows whether or not
    // there was a click. forwardMouse() looks at m_editor afresh each time, so if the click led to
    // resetEditor(), the old editor is not called again.
    if (checkClickEvent(event, false, Qt::LeftButton))
        forwardMouse(point, event, &GridEditor::mouseClickEvent);
    forwardMouse(point, event, &GridEditor::mouseReleaseEvent);
}

GraphicPrimitive::DropResult GridTableCellPrimitive::checkDragDropEvent(const QPoint &point,
                                                                        GridDragDropObject *object)
{
    // Whole rows are the data row's to judge, and so is every other drag.
    auto *drag = qobject_cast<GridCellDragObject *>(object);
    if (!drag || !view() || !view()->layout() || GridCellDragObject::selectsWholeRows(view()))
        return GridTableCellPrimitiveAbstract::checkDragDropEvent(point, object);
    // The drag's record orientation decides how the point is turned into a drop position; the drag
    // object then judges that position for this cell.
    const int position = kvr_getRowMovePosition(this, point, drag->recordOrientation(), false);
    return drag->checkDropTarget(position, true, this) ? DropAccepted : DropNone;
}

GridDragDropObject *GridTableCellPrimitive::createDragDropObject(const QPoint &point)
{
    GridViewBase *view = this->view();
    const GridViewOptions *options = view ? view->options() : nullptr;
    if (!options || !item())
        return GridTableCellPrimitiveAbstract::createDragDropObject(point);
    if (options->isDragEnabled() && !view->isEditing()) {
        // A press drags cells only where the selection already is: on a selected row when whole
        // rows are selected, otherwise on a selected cell. With dragging off, during editing or on
        // an unselected cell, the press falls through to the rows area.
        if (GridCellDragObject::selectsWholeRows(view) ? item()->isSelected() : item()->isCellSelected(columnIndex()))
            return new GridCellDragObject(view, this, point);
    }
    // Anywhere else a press over the cells is the rows area's gesture.
    GridRowsPrimitiveAbstract *rows = view->layout() ? view->layout()->rowsGP() : nullptr;
    if (!rows)
        return nullptr;
    // The point is in the cell's coordinates and goes through the site's to reach those of the
    // rows area.
    return rows->createDragDropObject(rows->mapViewportFromSite(mapViewportToSite(point)));
}

void GridTableCellPrimitive::toolTipEvent(const QPoint &point, QHelpEvent *event)
{
    Q_UNUSED(point);
    QString text;
    if (isEditorVisible()) {
        QVariant value;
        if (GridModelDataBinding *binding = dataBinding())
            binding->getValue(modelIndex(), Qt::ToolTipRole, value);
        // Any valid value from the model wins over the editor's own text, even an empty string,
        // which then hides the tip.
        text = value.isValid() ? value.toString() : m_editor->getToolTipText();
    }
    if (text.isEmpty()) {
        QToolTip::hideText();
        return;
    }
    QToolTip::showText(event->globalPos(), text, control());
    event->accept();
}

void GridTableCellPrimitive::timeoutEvent()
{
    // Takes the next slide step, which asks for another timeout if one is needed, and then
    // repaints the row without the rest of the view.
    updateButtons();
    update(false);
}

void GridTableCellPrimitive::paintBorder(QPainter &painter)
{
    GridTableCellPrimitiveAbstract::paintBorder(painter);
}

void GridTableCellPrimitive::update(bool wholeView)
{
    if (wholeView) {
        if (GridViewPrimitiveBase *layout = view()->layout())
            layout->update();
    } else if (GridRowLayoutItem *row = item()) {
        // Without a row item the cell has only itself to repaint.
        row->update();
    } else {
        GraphicPrimitive::update();
    }
}

GridModelDataBinding *GridTableCellPrimitive::dataBinding() const
{
    auto *boundColumn = qobject_cast<GridColumn *>(column());
    return boundColumn ? boundColumn->dataBinding() : nullptr;
}

QModelIndex GridTableCellPrimitive::modelIndex() const
{
    GridModelDataBinding *binding = dataBinding();
    if (!binding || !view())
        return QModelIndex();
    // The model column is the binding's, not columnIndex(), which is the column's place in the
    // view. Without a binding the index is invalid.
    return gridRow().modelIndex(binding->column());
}

QWidget *GridTableCellPrimitive::widget() const
{
    // Even inside this class a plain widget() answers null, which is why the other methods name
    // EmbedGraphicPrimitive::widget() to reach the embedded one.
    return nullptr;
}

QRect GridTableCellPrimitive::rect() const
{
    return boundedRect();
}

bool GridTableCellPrimitive::isEnabled() const
{
    auto *boundColumn = qobject_cast<GridColumn *>(column());
    GridEditorRepository *repository = boundColumn ? boundColumn->editorRepository() : nullptr;
    // A cell is enabled only if its repository, its row and the model's flags all agree. The row
    // is checked first, so the model is not asked about an invalid one.
    if (!repository || !gridRow().isValid() || !repository->isEnabled())
        return false;
    GridModelDataBinding *binding = dataBinding();
    return binding && binding->getFlags(modelIndex()).testFlag(Qt::ItemIsEnabled);
}

bool GridTableCellPrimitive::isSelected() const
{
    GridRowLayoutItem *row = item();
    if (!row)
        return false;
    return cellSelectionPolicy(view()) ? row->isCellSelected(columnIndex()) : row->isSelected();
}

void GridTableCellPrimitive::showToolTip(const QString &text)
{
    GraphicControl *host = control();
    // GraphicPrimitive::rect() is named because rect() of this class answers boundedRect()
    // instead.
    QToolTip::showText(host->mapToGlobal(translateToSiteRect(GraphicPrimitive::rect()).topLeft()), text, host,
                       QRect());
}

void GridTableCellPrimitive::setCursor(const QCursor &cursor)
{
    GraphicPrimitive::setCursor(cursor);
}

void GridTableCellPrimitive::linkActivated(const QString &anchor)
{
    EditorLinkEventArgs args(column(), gridRow(), anchor);
    emit view()->editorLinkActivated(&args);
}

GridTableCellButtonGraphic *GridTableCellPrimitive::createButton(GridCellButtonInfo *info)
{
    auto *button = new GridTableCellButtonGraphic(this, info);
    // The order of creation is the order on screen and the index that the column's button signals
    // report. A new button has no width and is not shown until updateButtons() runs.
    m_buttons.append(button);
    return button;
}

void GridTableCellPrimitive::removeButtons()
{
    // The list is emptied before the first delete, so a call back into the cell never meets a
    // deleted button. updateData() relies on this too when a handler removes the buttons.
    const QList<GridTableCellButtonGraphic *> buttons = std::exchange(m_buttons, {});
    for (GridTableCellButtonGraphic *button : buttons)
        delete button;
}

void GridTableCellPrimitive::updateButtons()
{
    // The mouse over a button counts as over the cell; otherwise a button shown on hover would go
    // away as soon as the mouse reached it.
    bool over = isMouseOver();
    for (GridTableCellButtonGraphic *button : std::as_const(m_buttons))
        over = over || button->isMouseOver();
    const bool focused = view()->modelController()->isCellFocused(gridRow(), columnIndex());

    int startSum = 0;
    int endSum = 0;
    bool stepPending = false;
    for (GridTableCellButtonGraphic *button : std::as_const(m_buttons)) {
        const GridCellButtonInfo *info = button->info();
        const int full = info->width();
        const int policy = info->activatePolicy();
        if (policy == GridColumn::AlwaysShow || (policy == GridColumn::ShowOnMouseOver && over)
            || (policy == GridColumn::ShowOnFocus && focused)) {
            button->setShown(true);
            button->setCurrentWidth(full);
            button->setVisibility(true);
        } else if (policy == GridColumn::AlwaysShowSliding || (policy == GridColumn::ShowOnMouseOverSliding && over)
                   || (policy == GridColumn::ShowOnFocusSliding && focused)) {
            button->setShown(true);
            // Each call adds one step: a button 20 px wide takes 2, 4, 6 and so on from the cell,
            // and becomes visible on the tenth call, when its room is whole.
            button->setCurrentWidth(qMin(button->currentWidth() + CellButtonStep, full));
            button->setVisibility(button->currentWidth() >= full);
        } else {
            // The button vanishes at once, but the room it took closes step by step, for policies
            // without sliding too: a width of 5 goes to 3, 1 and 0.
            button->setShown(false);
            button->setVisibility(false);
            const int width = button->currentWidth();
            button->setCurrentWidth(width <= CellButtonStep ? 0 : width - CellButtonStep);
        }
        if (info->position() == AtBeginning)
            startSum += button->currentWidth();
        else
            endSum += button->currentWidth();
        // Sliding until a shown button is whole and a hidden one is gone;
        // a hidden button's width is not a step to wait for.
        stepPending = stepPending || button->currentWidth() != (button->isShown() ? full : 0);
    }

    const GridCellMetrics *metrics = view()->layout() ? &view()->layout()->cellMetrics() : nullptr;
    setBorder(0, metrics ? metrics->verticalLineWidth : 0, 0, metrics ? metrics->horizontalLineWidth : 0);
    setBorderPen(view()->options()->gridLinePen());

    const QRect bounds = boundedRect();
    GridEditorStyleOption option;
    initCellOption(&option, bounds, isMouseOverRecursive());
    QWidget *grid = view()->grid();
    const QRect text = grid->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, control());
    const int indent = leftIndent();
    QWidget *embedded = EmbedGraphicPrimitive::widget();
    const bool whole = fillsTheCell(embedded);
    // With bounds from 0 to 99, text from 3 to 96, no indent and one whole 20 px button at the
    // end, the left margin is 3 and the right one 20 + 99 - 96 = 23. A widget that fills the cell
    // gets no top or bottom margin.
    setMargins(indent + startSum + text.left() - bounds.left(), whole ? 0 : text.top() - bounds.top(),
               endSum + bounds.right() - text.right(), whole ? 0 : bounds.bottom() - text.bottom());
    if (whole)
        fitToCell(embedded, kvr_DPIScaled(4, grid), bounds.height());

    int startX = indent + text.left();
    // right() is the last pixel inside, hence the 1. With the text ending at 96 and a 20 px
    // button, endX is 77 and the button covers 77 to 96.
    int endX = text.right() + 1 - endSum;
    for (GridTableCellButtonGraphic *button : std::as_const(m_buttons)) {
        const int full = button->info()->width();
        // A reference, so that adding the width below moves the start or the end position on for
        // the next button of the same side.
        int &x = button->info()->position() == AtBeginning ? startX : endX;
        button->setRect(QRect(x, text.top(), full, text.height()));
        x += full;
    }

    if (stepPending) {
        // timeoutEvent() calls this method again, which asks for another timeout until every
        // button has reached its width. Without effects the slide goes on only with the next hover
        // or update.
        if (Effects *effects = this->effects())
            effects->startTimeout(this, CellButtonStepInterval);
    }
}

GridTableCellPrimitive *kvr_cellGPCast(GraphicPrimitive *primitive)
{
    // The id alone vouches for the cast, so CellId must not be given to a primitive of another
    // class.
    return primitive && primitive->id() == GridTableCellPrimitive::CellId
        ? static_cast<GridTableCellPrimitive *>(primitive)
        : nullptr;
}

} // namespace Kavrin
