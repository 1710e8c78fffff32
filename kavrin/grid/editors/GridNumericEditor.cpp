#include "kavrin/grid/editors/GridNumericEditor.h"

#include "kavrin/base/GridEditorStyleOption.h"
#include "kavrin/grid/GridEditorSite.h"

#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QLocale>

#include <limits>

namespace Kavrin {

GridNumericEditorRepository::GridNumericEditorRepository()
    : m_maximum(double(std::numeric_limits<float>::max()))
{
    m_defaultDisplayValue = QVariant(0);
    m_defaultEditValue = QVariant(0);
}

GridEditor *GridNumericEditorRepository::createEditor()
{
    return new GridNumericEditor();
}

void GridNumericEditorRepository::setMaximum(double maximum)
{
    m_maximum = maximum;
    changed();
}

void GridNumericEditorRepository::setMinimum(double minimum)
{
    m_minimum = minimum;
    changed();
}

void GridNumericEditorRepository::setRange(double minimum, double maximum)
{
    setMinimum(minimum);
    setMaximum(maximum);
}

void GridNumericEditorRepository::getRange(double &minimum, double &maximum) const
{
    minimum = m_minimum;
    maximum = m_maximum;
}

void GridNumericEditorRepository::setPrefix(const QString &prefix)
{
    m_prefix = prefix;
    changed();
}

void GridNumericEditorRepository::setSuffix(const QString &suffix)
{
    m_suffix = suffix;
    changed();
}

void GridNumericEditorRepository::setDecimals(int decimals)
{
    m_decimals = decimals;
    changed();
}

void GridNumericEditorRepository::setSingleStep(double step)
{
    m_singleStep = step;
    changed();
}

void GridNumericEditorRepository::setWrapping(bool wrapping)
{
    m_wrapping = wrapping;
    changed();
}

bool GridNumericEditorRepository::isGroupSeparatorShown() const
{
    return !locale().numberOptions().testFlag(QLocale::OmitGroupSeparator);
}

void GridNumericEditorRepository::setGroupSeparatorShown(bool shown)
{
    QLocale numbers = locale();
    QLocale::NumberOptions options = numbers.numberOptions();
    options.setFlag(QLocale::OmitGroupSeparator, !shown);
    numbers.setNumberOptions(options);
    setLocale(numbers);
}

QString GridNumericEditorRepository::convertToText(const QVariant &value)
{
    QString number;
    switch (value.typeId()) {
    case QMetaType::Int:
        number = locale().toString(value.toInt());
        break;
    case QMetaType::UInt:
        number = locale().toString(value.toUInt());
        break;
    case QMetaType::LongLong:
        number = locale().toString(value.toLongLong());
        break;
    case QMetaType::ULongLong:
        number = locale().toString(value.toULongLong());
        break;
    case QMetaType::Double:
        number = locale().toString(value.toDouble(), 'f', m_decimals);
        break;
    default:
        number = value.toString();
        break;
    }
    if (m_prefix.isEmpty() && m_suffix.isEmpty())
        return number;
    return m_prefix + number + m_suffix;
}

GridNumericEditor::GridNumericEditor() = default;

GridNumericEditor::~GridNumericEditor()
{
    delete m_widget;
}

QWidget *GridNumericEditor::getCellWidget()
{
    return m_widget;
}

GridNumericEditorRepository *GridNumericEditor::repository() const
{
    return static_cast<GridNumericEditorRepository *>(editorRepository());
}

void GridNumericEditor::repositoryUpdated()
{
    if (!m_widget)
        return;
    GridEditorContextUpdate guard(this);
    GridEditorStyleOption option;
    prepareWidgetUpdate(m_widget, &option);
    GridNumericEditorRepository *repo = repository();
    QDoubleSpinBox *spin = m_widget;
    setIfDiffers(spin->maximum(), repo->maximum(), [spin](double v) { spin->setMaximum(v); });
    setIfDiffers(spin->minimum(), repo->minimum(), [spin](double v) { spin->setMinimum(v); });
    setIfDiffers(spin->prefix(), repo->prefix(), [spin](const QString &v) { spin->setPrefix(v); });
    setIfDiffers(spin->suffix(), repo->suffix(), [spin](const QString &v) { spin->setSuffix(v); });
    setIfDiffers(spin->decimals(), repo->decimals(), [spin](int v) { spin->setDecimals(v); });
    setIfDiffers(spin->singleStep(), repo->singleStep(), [spin](double v) { spin->setSingleStep(v); });
    setIfDiffers(spin->wrapping(), repo->wrapping(), [spin](bool v) { spin->setWrapping(v); });
    if (repo->validator())
        spin->findChild<QLineEdit *>()->setValidator(repo->validator());
    setIfDiffers(spin->alignment(), option.displayAlignment, [spin](Qt::Alignment v) { spin->setAlignment(v); });
}

void GridNumericEditor::updateContext(const QVariant &value)
{
    GridEditorContextUpdate guard(this);
    if (m_editMode)
        setValueToWidget(value);
    GridEditorBase::updateContext(value);
}

void GridNumericEditor::setValueToWidget(const QVariant &value)
{
    if (!m_widget)
        return;
    GridEditorContextUpdate guard(this);
    const double number = value.toDouble();
    if (m_widget->value() != number)
        writeToWidget(m_widget, [this, number] { m_widget->setValue(number); });
}

void GridNumericEditor::valueChanged(double value)
{
    editingValueUpdated(QVariant(value), true);
}

void GridNumericEditor::focusInEvent(QFocusEvent *event)
{
    if (event && event->reason() != Qt::ActiveWindowFocusReason && m_widget && editorRepository()->autoSelect())
        m_widget->selectAll();
}

void GridNumericEditor::createEditModeContext()
{
    m_widget = new QDoubleSpinBox(site() ? site()->widget() : nullptr);
    connect(m_widget, &QDoubleSpinBox::valueChanged, this, &GridNumericEditor::valueChanged);
    repositoryUpdated();
}

void GridNumericEditor::destroyEditModeContext()
{
    delete m_widget;
    m_widget = nullptr;
}

} // namespace Kavrin
