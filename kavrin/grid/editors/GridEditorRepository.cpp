/*
 * Keeps one column's editor settings and turns its values into the text the grid shows. initialize
 * ties the repository to a view and a data binding; without a binding the default values read as
 * invalid and writes to them are dropped, and without a view valueToText goes straight to
 * convertToText. The setters, apart from setImmediatePost, lead to changed, which walks m_editors
 * and has each registered editor take the settings again.
 */
#include "kavrin/grid/editors/GridEditorRepository.h"

#include "kavrin/grid/editors/GridEditorBase.h"

#include "kavrin/grid/GridModelDataBinding.h"
#include "kavrin/grid/views/GridEventArgs.h"
#include "kavrin/grid/views/GridViewBase.h"

#include <QFontMetrics>
#include <QMetaMethod>

namespace Kavrin {

bool GridEditor::acceptsReason(ActivationPolicy policy, ActivationPolicyFlag reason)
{
    // Every bit of reason must be in the policy: a policy of 0110 accepts 0010 but not 0011. A
    // reason without bits is turned down first, since the mask test alone would let it match.
    const int bits = int(reason);
    return policy != ActivationPolicy() && bits != 0 && (int(policy) & bits) == bits;
}

GridEditorRepository::GridEditorRepository() = default;

GridEditorRepository::~GridEditorRepository()
{
    // Cells drop their editors before their column deletes its repository;
    // an editor held elsewhere (a filter value field) is let go here so that
    // its own end touches nothing freed.
    for (GridEditor *editor : std::as_const(m_editors))
        static_cast<GridEditorBase *>(editor)->m_repository = nullptr;
}

int GridEditorRepository::widthForHeight(int height, const QFont &font, const QVariant &value)
{
    Q_UNUSED(height);
    const QString text = valueToText(value);
    if (text.isEmpty())
        return -1;
    // One font height is added as room beside the text: a text 60 pixels wide in a font 16 high
    // asks for 76.
    const QFontMetrics metrics(font);
    return metrics.size(Qt::TextSingleLine, text).width() + metrics.height();
}

int GridEditorRepository::heightForWidth(int width, const QFont &font, const QVariant &value)
{
    Q_UNUSED(width);
    Q_UNUSED(font);
    Q_UNUSED(value);
    return -1;
}

void GridEditorRepository::initialize(GridViewBase *view, GridModelDataBinding *binding)
{
    // Neither pointer is owned, and either may be null; the methods below test them before use.
    m_view = view;
    m_dataBinding = binding;
    if (m_dataBinding && !m_dataBinding->isAutoValue()) {
        m_dataBinding->setDefaultValue(m_defaultDisplayValue, Qt::DisplayRole);
        m_dataBinding->setDefaultValue(m_defaultEditValue, Qt::EditRole);
    }
}

QString GridEditorRepository::valueToText(const QVariant &value)
{
    // Every painted, found and copied cell comes here: the arguments are a
    // QObject, built only when a handler can read them.
    static const QMetaMethod valueToTextSignal = QMetaMethod::fromSignal(&GridViewBase::editorValueToText);
    if (m_view && m_view->isSignalConnected(valueToTextSignal)) {
        EditorValueToTextEventArgs args(this, value);
        Q_EMIT m_view->editorValueToText(&args);
        // A handler that reads the value without marking the event handled leaves the conversion
        // to the kind.
        if (args.isHandled())
            return args.text();
    }
    return convertToText(value);
}

QVariant GridEditorRepository::defaultValue(Qt::ItemDataRole role) const
{
    return m_dataBinding ? m_dataBinding->defaultValue(role) : QVariant();
}

void GridEditorRepository::setDefaultValue(const QVariant &value, Qt::ItemDataRole role)
{
    if (m_dataBinding)
        m_dataBinding->setDefaultValue(value, role);
}

void GridEditorRepository::removeDefaultValue(Qt::ItemDataRole role)
{
    if (m_dataBinding)
        m_dataBinding->removeDefaultValue(role);
}

void GridEditorRepository::setAlignment(Qt::Alignment alignment)
{
    setIfChanged(m_alignment, alignment);
}

void GridEditorRepository::setIcon(const QIcon &icon)
{
    // QIcon has no equality operator, so setIfChanged cannot serve here.
    m_icon = icon;
    changed();
}

void GridEditorRepository::setIconAlignment(Qt::Alignment alignment)
{
    setIfChanged(m_iconAlignment, alignment);
}

void GridEditorRepository::setEnabled(bool enabled)
{
    setIfChanged(m_enabled, enabled);
}

void GridEditorRepository::setEditable(bool editable)
{
    setIfChanged(m_editable, editable);
}

void GridEditorRepository::setTransparentBackground(bool transparent)
{
    setIfChanged(m_transparentBackground, transparent);
}

void GridEditorRepository::setEditorActivationPolicy(GridEditor::ActivationPolicy policy)
{
    setIfChanged(m_activationPolicy, policy);
}

void GridEditorRepository::setAutoSelect(bool autoSelect)
{
    setIfChanged(m_autoSelect, autoSelect);
}

void GridEditorRepository::setHintVisible(bool visible)
{
    setIfChanged(m_hintVisible, visible);
}

void GridEditorRepository::setValidateOnEnter(bool onEnter)
{
    setIfChanged(m_validateOnEnter, onEnter);
}

void GridEditorRepository::setValidationEnabled(bool enabled)
{
    m_validationEnabled = enabled;
    changed();
}

void GridEditorRepository::setValidator(QValidator *validator)
{
    // Only the pointers are compared, so altering the settings of the validator already in place
    // tells the editors nothing.
    setIfChanged(m_validator, validator);
}

void GridEditorRepository::setLocale(const QLocale &locale)
{
    m_locale = locale;
    changed();
}

void GridEditorRepository::setImmediatePost(bool immediate)
{
    m_immediatePost = immediate;
}

void GridEditorRepository::changed()
{
    // The loop runs over the live list, so a repositoryUpdated must not create or destroy editors
    // of this repository.
    for (GridEditor *editor : std::as_const(m_editors))
        editor->repositoryUpdated();
}

QString GridEditorRepository::convertToText(const QVariant &value)
{
    // A value that QVariant cannot turn into a string gives an empty text, for which
    // widthForHeight then answers -1.
    return value.toString();
}

} // namespace Kavrin
