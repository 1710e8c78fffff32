/*
 * Lets an ordinary Qt item delegate paint and edit cells of the grid. The repository holds the
 * delegate and listens to its signals, while each editor stands for a cell and shows the delegate
 * an index of its own FakeDelegateModel instead of the grid's model. Events and painting go to the
 * delegate with a freshly completed style option. In edit mode the delegate creates the widget,
 * and the repository's m_widgets map leads from that widget back to its editor when the delegate
 * commits data.
 */
#include "kavrin/grid/editors/GridDelegateAdapterEditor.h"

#include "kavrin/base/GridEditorStyleOption.h"
#include "kavrin/grid/GridEditorSite.h"
#include "kavrin/grid/editors/FakeDelegateModel.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridViewBase.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace Kavrin {

namespace {

// The styled delegate completes an option from the model's roles, but only
// for itself and its subclasses; this reaches that step from outside.
struct StyledDelegateAccess : QStyledItemDelegate
{
    using QStyledItemDelegate::initStyleOption;
};

void completeStyleOption(const QAbstractItemDelegate *delegate, GridEditorStyleOption *option,
                         const QModelIndex &index)
{
    // The using declaration makes the protected method nameable, yet the pointer has the type of a
    // QStyledItemDelegate member and so fits any styled delegate. The call stays virtual and
    // reaches an override in the delegate. Other kinds of delegate leave the option as it was.
    if (const auto *styled = qobject_cast<const QStyledItemDelegate *>(delegate))
        (styled->*(&StyledDelegateAccess::initStyleOption))(option, index);
}

} // namespace

GridDelegateAdapterEditorRepository::GridDelegateAdapterEditorRepository()
{
    setTransparentBackground(false);
    // The close request is queued, so its hint must travel through a variant.
    qRegisterMetaType<QAbstractItemDelegate::EndEditHint>();
}

GridDelegateAdapterEditorRepository::~GridDelegateAdapterEditorRepository() = default;

GridEditor *GridDelegateAdapterEditorRepository::createEditor()
{
    return new GridDelegateAdapterEditor();
}

void GridDelegateAdapterEditorRepository::setDelegate(QAbstractItemDelegate *delegate)
{
    // The old connections go first. Otherwise setting the same delegate twice would write each
    // commit twice, and a replaced delegate could still close editors.
    if (m_delegate) {
        disconnect(m_delegate, &QAbstractItemDelegate::closeEditor, this,
                   &GridDelegateAdapterEditorRepository::delegateCloseEditor);
        disconnect(m_delegate, &QAbstractItemDelegate::commitData, this,
                   &GridDelegateAdapterEditorRepository::delegateCommitData);
        disconnect(m_delegate, &QAbstractItemDelegate::sizeHintChanged, this,
                   &GridDelegateAdapterEditorRepository::delegateSizeHintChanged);
    }
    m_delegate = delegate;
    if (!delegate)
        return;
    // Queued: the delegate finishes handling its event before the editor goes.
    connect(delegate, &QAbstractItemDelegate::closeEditor, this,
            &GridDelegateAdapterEditorRepository::delegateCloseEditor, Qt::QueuedConnection);
    // Not queued, unlike the close request: a delegate that emits commitData and then closeEditor
    // has its data stored while the widget still exists.
    connect(delegate, &QAbstractItemDelegate::commitData, this,
            &GridDelegateAdapterEditorRepository::delegateCommitData);
    connect(delegate, &QAbstractItemDelegate::sizeHintChanged, this,
            &GridDelegateAdapterEditorRepository::delegateSizeHintChanged);
    changed();
}

void GridDelegateAdapterEditorRepository::delegateCloseEditor(QWidget *, QAbstractItemDelegate::EndEditHint)
{
    // The view closes its editor whatever the hint says, so EditNextItem acts like NoHint.
    if (GridViewBase *v = view())
        v->closeEditor();
}

void GridDelegateAdapterEditorRepository::delegateCommitData(QWidget *widget)
{
    // A widget that is not registered, or no longer, gives null and its commit is ignored. The
    // data goes into the editor's own model, not directly into the grid's.
    GridDelegateAdapterEditor *editor = m_widgets.value(widget);
    if (editor && m_delegate)
        m_delegate->setModelData(widget, editor->model(), editor->modelIndex());
}

void GridDelegateAdapterEditorRepository::delegateSizeHintChanged(const QModelIndex &)
{
}

GridDelegateAdapterEditor::GridDelegateAdapterEditor()
    : m_model(new FakeDelegateModel(this))
{
}

GridDelegateAdapterEditor::~GridDelegateAdapterEditor()
{
    // Also takes this editor out of the repository's map, which would otherwise keep a pointer to
    // a destroyed object.
    destroyEditModeContext();
}

GridDelegateAdapterEditorRepository *GridDelegateAdapterEditor::repository() const
{
    return static_cast<GridDelegateAdapterEditorRepository *>(editorRepository());
}

QAbstractItemDelegate *GridDelegateAdapterEditor::delegate() const
{
    return repository() ? repository()->getDelegate() : nullptr;
}

QAbstractItemModel *GridDelegateAdapterEditor::model() const
{
    return m_model;
}

QModelIndex GridDelegateAdapterEditor::modelIndex() const
{
    const QModelIndex cell = site() ? site()->modelIndex() : QModelIndex();
    // Carries only the row and column over: cell (4, 2) of the grid becomes index (4, 2) of the
    // editor's model. Without a site or a valid cell the index is invalid.
    return cell.isValid() ? m_model->index(cell.row(), cell.column()) : QModelIndex();
}

void GridDelegateAdapterEditor::initStyleOption(GridEditorStyleOption *option, const QModelIndex &index) const
{
    // The site fills the option first, so that a styled delegate can then complete or override it
    // from the model's roles.
    if (site())
        site()->initStyleOption(option);
    completeStyleOption(delegate(), option, index);
}

void GridDelegateAdapterEditor::sendEventToDelegate(QEvent *event)
{
    QAbstractItemDelegate *d = delegate();
    // Without a delegate the event is dropped. With one, its answer whether it used the event is
    // not passed on.
    if (!d)
        return;
    const QModelIndex index = modelIndex();
    GridEditorStyleOption option;
    initStyleOption(&option, index);
    d->editorEvent(event, m_model, option, index);
}

void GridDelegateAdapterEditor::createEditModeContext()
{
    QAbstractItemDelegate *d = delegate();
    if (!d)
        return;
    // A delegate may return null here, as the Qt base class does. The cell is then in edit mode
    // without a widget, and the methods below allow for that.
    m_widget = d->createEditor(site() ? site()->widget() : nullptr, QStyleOptionViewItem(), modelIndex());
    // This entry is how delegateCommitData finds the editor, and with it the model and index to
    // write to.
    if (m_widget)
        repository()->m_widgets.insert(m_widget, this);
    repositoryUpdated();
}

void GridDelegateAdapterEditor::destroyEditModeContext()
{
    if (!m_widget)
        return;
    // Unregistered before it is deleted, so that a commit sent while the widget goes away no
    // longer finds this editor.
    if (GridDelegateAdapterEditorRepository *repo = repository())
        repo->m_widgets.remove(m_widget);
    delete m_widget;
    m_widget = nullptr;
}

void GridDelegateAdapterEditor::setValueToWidget(const QVariant &)
{
    QAbstractItemDelegate *d = delegate();
    if (!m_widget || !d)
        return;
    GridEditorContextUpdate guard(this);
    // The delegate reads the value itself, through the model's edit role.
    d->setEditorData(m_widget, modelIndex());
}

void GridDelegateAdapterEditor::updateContext(const QVariant &value)
{
    GridEditorContextUpdate guard(this);
    if (m_editMode) {
        // The delegate reads the editing value, which must be the new one.
        setEditingValue(value);
        setValueToWidget(value);
    }
    GridEditorBase::updateContext(value);
}

void GridDelegateAdapterEditor::repositoryUpdated()
{
    // With the attribute on, Qt does not fill the widget's background before it paints, so what
    // lies behind can show through.
    if (m_widget)
        m_widget->setAttribute(Qt::WA_NoSystemBackground, editorRepository()->transparentBackground());
}

void GridDelegateAdapterEditor::paintEvent(QPainter &painter, const GridEditorStyleOption &option)
{
    if (QAbstractItemDelegate *d = delegate()) {
        // The delegate paints with an option built here from the site and the model; the option
        // passed in serves only the message drawn when there is no delegate.
        const QModelIndex index = modelIndex();
        GridEditorStyleOption cell;
        initStyleOption(&cell, index);
        d->paint(&painter, cell, index);
        return;
    }
    QPalette palette = option.palette;
    palette.setCurrentColorGroup(option.state.testFlag(QStyle::State_Active) ? QPalette::Active
                                                                             : QPalette::Inactive);
    const QString text = option.fontMetrics.elidedText(
        GridBase::tr_compatible("Qt-delegate is not configured properly."), Qt::ElideRight, option.rect.width());
    // Saved and restored so that the pen and font set here do not carry over to whatever is
    // painted next.
    painter.save();
    painter.setPen(palette.color(option.state.testFlag(QStyle::State_Selected) ? QPalette::HighlightedText
                                                                               : QPalette::Text));
    painter.setFont(option.font);
    painter.drawText(option.rect, int(editorRepository()->alignment()), text);
    painter.restore();
}

void GridDelegateAdapterEditor::mouseMoveEvent(QMouseEvent *event)
{
    // Passed on as it came, like the events below: positions are not translated here, so the
    // delegate has to read them against the option's rectangle.
    sendEventToDelegate(event);
}

void GridDelegateAdapterEditor::mousePressEvent(QMouseEvent *event)
{
    sendEventToDelegate(event);
}

void GridDelegateAdapterEditor::mouseReleaseEvent(QMouseEvent *event)
{
    sendEventToDelegate(event);
}

void GridDelegateAdapterEditor::mouseDblClickEvent(QMouseEvent *event)
{
    sendEventToDelegate(event);
}

void GridDelegateAdapterEditor::mouseOverEvent(QEnterEvent *event)
{
    sendEventToDelegate(event);
}

void GridDelegateAdapterEditor::mouseOutEvent()
{
    // Leaving brings no event object, so one is made for the delegate. It lives only until this
    // method returns and must not be kept.
    QEvent leave(QEvent::Leave);
    sendEventToDelegate(&leave);
}

void GridDelegateAdapterEditor::wheelEvent(QWheelEvent *event)
{
    sendEventToDelegate(event);
}

void GridDelegateAdapterEditor::focusInEvent(QFocusEvent *event)
{
    sendEventToDelegate(event);
}

void GridDelegateAdapterEditor::focusOutEvent(QFocusEvent *event)
{
    sendEventToDelegate(event);
}

void GridDelegateAdapterEditor::keyPressEvent(QKeyEvent *event)
{
    sendEventToDelegate(event);
}

} // namespace Kavrin
