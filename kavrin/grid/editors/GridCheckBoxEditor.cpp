/*
 * Shows and edits a check state with one GridCheckBox, which serves as the live editor and also
 * supplies state and style when the cell is merely painted. ensureWidget creates the box on first
 * need, and it stays when edit mode ends. Values reach it through setValueToWidget; a toggle comes
 * back through stateChanged, which reports it in edit mode and reverts it otherwise.
 */
#include "kavrin/grid/editors/GridCheckBoxEditor.h"

#include "kavrin/base/GridEditorStyleOption.h"
#include "kavrin/grid/GridEditorSite.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridViewBase.h"

#include <QStyleOptionButton>

namespace Kavrin {

GridCheckBoxEditorRepository::GridCheckBoxEditorRepository()
{
    m_defaultDisplayValue = QVariant(false);
    m_defaultEditValue = QVariant(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    setEditorActivationPolicy(GridEditor::ActivationPolicy(GridEditor::AllActivationReasons));
}

GridEditor *GridCheckBoxEditorRepository::createEditor()
{
    return new GridCheckBoxEditor();
}

void GridCheckBoxEditorRepository::setTristate(bool tristate)
{
    m_tristate = tristate;
    changed();
}

void GridCheckBoxEditorRepository::setAppearance(GridCheckBox::Appearance appearance)
{
    m_appearance = appearance;
    changed();
}

// In a tristate column the partly checked state, stored as 1, also converts to the text for true.
QString GridCheckBoxEditorRepository::convertToText(const QVariant &value)
{
    return value.toBool() ? GridBase::tr_compatible("true") : GridBase::tr_compatible("false");
}

GridCheckBoxEditor::GridCheckBoxEditor() = default;

GridCheckBoxEditor::~GridCheckBoxEditor()
{
    delete m_widget;
}

GridCheckBoxEditorRepository *GridCheckBoxEditor::repository() const
{
    return static_cast<GridCheckBoxEditorRepository *>(editorRepository());
}

void GridCheckBoxEditor::ensureWidget()
{
    if (m_widget)
        return;
    GridViewBase *v = view();
    m_widget = new GridCheckBox(v ? v->grid() : nullptr, site() ? site()->widget() : nullptr);
    m_widget->setHitAnywhereEnabled(true);
    connect(m_widget, &QCheckBox::stateChanged, this, &GridCheckBoxEditor::stateChanged);
    // The box must be in m_widget before these two calls, since both return early without it. The
    // signal is already connected, but the context guard inside each makes stateChanged ignore the
    // initial writes.
    repositoryUpdated();
    setValueToWidget(getContextValue());
}

QWidget *GridCheckBoxEditor::getCellWidget()
{
    ensureWidget();
    return m_widget;
}

void GridCheckBoxEditor::setEditMode(bool editMode)
{
    // Only the flag changes: the box is neither created nor destroyed here, and stateChanged reads
    // the flag to decide whether a toggle counts.
    m_editMode = editMode;
}

void GridCheckBoxEditor::repositoryUpdated()
{
    if (!m_widget)
        return;
    GridEditorContextUpdate guard(this);
    GridEditorStyleOption option;
    prepareWidgetUpdate(m_widget, &option);
    GridCheckBoxEditorRepository *repo = repository();
    GridCheckBox *box = m_widget;
    setIfDiffers(box->isTristate(), repo->isTristate(), [box](bool v) { box->setTristate(v); });
    setIfDiffers(box->appearance(), repo->appearance(), [box](GridCheckBox::Appearance v) { box->setAppearance(v); });
    setIfDiffers(box->alignment(), option.displayAlignment, [box](Qt::Alignment v) { box->setAlignment(v); });
    // The cached indicator size depends on the appearance, so it is dropped and paintEvent
    // measures again.
    m_checkSize = QSize();
}

void GridCheckBoxEditor::updateContext(const QVariant &value)
{
    GridEditorContextUpdate guard(this);
    setValueToWidget(value);
    GridEditorBase::updateContext(value);
}

Qt::CheckState GridCheckBoxEditor::stateOf(const QVariant &value) const
{
    if (!repository()->isTristate())
        return value.toBool() ? Qt::Checked : Qt::Unchecked;
    // The number is the state itself: 0 is unchecked, 1 partly checked and 2 checked. Anything
    // outside that range, such as 5 or -1, counts as unchecked.
    const int state = value.toInt();
    return state >= Qt::Unchecked && state <= Qt::Checked ? Qt::CheckState(state) : Qt::Unchecked;
}

void GridCheckBoxEditor::setValueToWidget(const QVariant &value)
{
    if (!m_widget)
        return;
    GridEditorContextUpdate guard(this);
    const Qt::CheckState state = stateOf(value);
    if (state == m_widget->checkState())
        return;
    // The new state shows at once, without the style's transition.
    m_widget->setProperty("_kvr_no_transition", true);
    writeToWidget(m_widget, [this, state] { m_widget->setCheckState(state); });
}

void GridCheckBoxEditor::stateChanged(int state)
{
    // The change came from the editor's own write, not from the user, and must not be reported as
    // an edit.
    if (isContextUpdating())
        return;
    // Putting the old state back fires this slot again, but setValueToWidget holds the context
    // guard, so the nested call returns above.
    if (!m_editMode) {
        // Only an open editor changes the cell.
        setValueToWidget(getContextValue());
        return;
    }
    // Matches what stateOf reads back: a tristate column gets the number 0, 1 or 2, a two-state
    // one a bool that is true just for 2.
    const QVariant value = repository()->isTristate() ? QVariant(state) : QVariant(state == Qt::Checked);
    editingValueUpdated(value, true);
}

void GridCheckBoxEditor::paintEvent(QPainter &painter, const GridEditorStyleOption &option)
{
    ensureWidget();
    // The indicator as the box draws it, straight into the cell: cells are
    // painted far more often than a widget could be rendered.
    const bool radio = m_widget->appearance() == GridCheckBox::RadioButtonAppearance;
    QStyleOptionButton button;
    // The box learns that it stands in a selected cell, whose ground it must
    // part from as well.
    button.state = (option.state & (QStyle::State_Enabled | QStyle::State_Selected)) | QStyle::State_Active;
    // The state is read from the box, not from the option, so updateContext must have brought the
    // box up to date before the cell is painted.
    switch (m_widget->checkState()) {
    case Qt::Checked:
        button.state |= QStyle::State_On;
        break;
    case Qt::PartiallyChecked:
        button.state |= QStyle::State_NoChange;
        break;
    case Qt::Unchecked:
        button.state |= QStyle::State_Off;
        break;
    }
    button.direction = option.direction;
    button.palette = option.palette;
    button.fontMetrics = option.fontMetrics;
    const QStyle *style = m_widget->style();
    // Measured on the first paint and then kept until repositoryUpdated clears it.
    if (m_checkSize.isEmpty())
        m_checkSize = style->sizeFromContents(radio ? QStyle::CT_RadioButton : QStyle::CT_CheckBox, &button,
                                              QSize(0, 0), m_widget)
            + QSize(1, 1);
    // A cell lower than the indicator shows the box's own scaled picture.
    if (option.rect.height() < m_checkSize.height()) {
        // For example, an indicator 18 high in a cell 12 high takes this path.
        paintCellWidget(painter, option, m_widget);
        return;
    }
    button.rect = QStyle::alignedRect(option.direction, m_widget->alignment(), m_checkSize, option.rect);
    style->drawControl(radio ? QStyle::CE_RadioButton : QStyle::CE_CheckBox, &button, &painter, m_widget);
}

void GridCheckBoxEditor::createEditModeContext()
{
    ensureWidget();
}

// Nothing is released: paintEvent still needs the box after editing ends, and the destructor
// deletes it.
void GridCheckBoxEditor::destroyEditModeContext()
{
}

} // namespace Kavrin
