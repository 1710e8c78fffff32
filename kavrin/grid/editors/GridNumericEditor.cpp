/*
 * Edits numbers in a spin box and formats them for the closed cell with the same locale, prefix,
 * suffix and decimals. The spin box works in doubles, so the editor remembers the type of the last
 * value written to it in m_valueType; that type decides whether decimals are shown and what type
 * an edited number is returned in. Settings reach an open widget through repositoryUpdated and
 * values through setValueToWidget. Whenever the text, size or font changes, fitButtons decides
 * again whether the step buttons leave enough room for the number.
 */
#include "kavrin/grid/editors/GridNumericEditor.h"

#include "kavrin/base/GridEditorStyleOption.h"
#include "kavrin/grid/GridEditorSite.h"

#include <QDoubleSpinBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionSpinBox>

#include <cmath>
#include <limits>

namespace Kavrin {

// The spin box's own maximum is 99.99; the largest float, about 3.4e38, takes its place unless a
// column sets less.
GridNumericEditorRepository::GridNumericEditorRepository()
    : m_maximum(double(std::numeric_limits<float>::max()))
{
    // The defaults are of type int, so they show as 0 without decimals and are edited as whole
    // numbers.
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
    // The change is made on a copy that keeps the language and the other number options, then
    // handed to setLocale, which also tells the open editors.
    QLocale numbers = locale();
    QLocale::NumberOptions options = numbers.numberOptions();
    options.setFlag(QLocale::OmitGroupSeparator, !shown);
    numbers.setNumberOptions(options);
    setLocale(numbers);
}

QString GridNumericEditorRepository::convertToText(const QVariant &value)
{
    QString number;
    // The stored type picks the format. In a US English locale with grouping and two decimals, the
    // int 1234 gives 1,234 and the double 1234.5 gives 1,234.50. Integers are formatted from their
    // own type, never through a double, so large ones keep all their digits. Types not listed,
    // float and string among them, take QVariant's plain text without the locale.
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
    // The site's widget is the parent, so the spin box has to be deleted here if the editor goes
    // while it is still open.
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

bool GridNumericEditor::isIntegral() const
{
    // m_valueType is that of the value last given to the widget, not of the column; the answer can
    // change from one value to the next.
    switch (m_valueType) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

int GridNumericEditor::shownDecimals() const
{
    // A whole-number type gets no decimals, so the user cannot type a fraction that the value
    // could not hold.
    return isIntegral() ? 0 : repository()->decimals();
}

void GridNumericEditor::repositoryUpdated()
{
    // Nothing needs refreshing while the editor is closed: it keeps no copy of these settings, and
    // convertToText reads them from the repository.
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
    setIfDiffers(spin->decimals(), shownDecimals(), [spin](int v) { spin->setDecimals(v); });
    // The open editor writes the number as the cell does, grouped in the
    // repository's locale.
    setIfDiffers(spin->locale(), repo->locale(), [spin](const QLocale &v) { spin->setLocale(v); });
    // The spin box has its own grouping switch, off by default, so the locale's option alone would
    // not bring the separators up.
    const bool grouped = !repo->locale().numberOptions().testFlag(QLocale::OmitGroupSeparator);
    setIfDiffers(spin->isGroupSeparatorShown(), grouped, [spin](bool v) { spin->setGroupSeparatorShown(v); });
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
    // The order matters: shownDecimals reads m_valueType, and the spin box rounds a new value to
    // its current decimals. If an int had left it at 0 decimals, 2.75 would become 3 before the
    // two decimals were set.
    m_valueType = value.typeId();
    if (m_widget->decimals() != shownDecimals())
        writeToWidget(m_widget, [this] { m_widget->setDecimals(shownDecimals()); });
    // A value that does not convert to a number is shown as 0.
    const double number = value.toDouble();
    if (m_widget->value() != number)
        writeToWidget(m_widget, [this, number] { m_widget->setValue(number); });
    // New decimals or a new value change the length of the text, so the room for the buttons is
    // worked out again.
    fitButtons();
}

void GridNumericEditor::fitButtons()
{
    if (!m_widget)
        return;
    QStyleOptionSpinBox option;
    option.initFrom(m_widget);
    option.rect = m_widget->rect();
    option.frame = m_widget->hasFrame();
    // The field is measured as if the buttons were shown, whatever the widget has now. Say it is
    // 50 wide with buttons and 66 without, and 56 are needed: measured as it stands, the field
    // would lose its buttons, then seem wide enough and get them back, and so on at each call.
    option.buttonSymbols = QAbstractSpinBox::UpDownArrows;
    option.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField | QStyle::SC_SpinBoxUp
                         | QStyle::SC_SpinBoxDown;
    const QRect field =
        m_widget->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, m_widget);
    // The line edit keeps a margin of two pixels on each side of its text.
    const int needed = m_widget->fontMetrics().horizontalAdvance(m_widget->text()) + 4;
    // A text 52 pixels wide needs 56, so a field of 56 keeps the buttons and one of 55 loses them.
    const auto symbols = field.width() >= needed ? QAbstractSpinBox::UpDownArrows : QAbstractSpinBox::NoButtons;
    if (m_widget->buttonSymbols() != symbols)
        m_widget->setButtonSymbols(symbols);
}

bool GridNumericEditor::eventFilter(QObject *watched, QEvent *event)
{
    // The widget already has its new size when the resize event arrives. The event is only
    // observed here; the base decides whether it goes on.
    if (watched == m_widget && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange))
        fitButtons();
    return GridEditorBase::eventFilter(watched, event);
}

void GridNumericEditor::valueChanged(double value)
{
    fitButtons();
    if (isIntegral()) {
        // A whole number goes back in the type it came in: 7.0 becomes the 64-bit integer 7 and
        // then, for an int value, the int 7. If that conversion fails, the double is reported
        // below instead.
        QVariant number(qint64(std::llround(value)));
        if (number.convert(QMetaType(m_valueType))) {
            editingValueUpdated(number, true);
            return;
        }
    }
    editingValueUpdated(QVariant(value), true);
}

void GridNumericEditor::focusInEvent(QFocusEvent *event)
{
    // Switching back to the window keeps the selection as the user left it.
    if (event && event->reason() != Qt::ActiveWindowFocusReason && m_widget && editorRepository()->autoSelect())
        m_widget->selectAll();
}

void GridNumericEditor::followCellPalette(QWidget *spin, const GridEditorStyleOption &option)
{
    // The field keeps its own ground and text; the step buttons are drawn
    // without a face, on the cell's ground, so their arrows take the cell's
    // ink. The window's text read 2.1 to 2.8:1 on the selection.
    const QPalette::ColorRole role =
        option.state.testFlag(QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
    QPalette palette = spin->palette();
    // All three groups are set, or the arrows would fall back to the old colour once the window
    // turns inactive or the editor is disabled.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor ink = option.palette.color(group, role);
        palette.setColor(group, QPalette::WindowText, ink);
        palette.setColor(group, QPalette::ButtonText, ink);
    }
    // An equal palette is not set again, which spares the widget a needless palette change and
    // repaint.
    if (spin->palette() != palette)
        spin->setPalette(palette);
}

void GridNumericEditor::createEditModeContext()
{
    // repositoryUpdated returns at once on a null m_widget, so the widget is stored first. No
    // value has arrived yet, so the decimals follow whatever type m_valueType holds until
    // setValueToWidget sets them for the real value.
    m_widget = new QDoubleSpinBox(site() ? site()->widget() : nullptr);
    connect(m_widget, &QDoubleSpinBox::valueChanged, this, &GridNumericEditor::valueChanged);
    m_widget->installEventFilter(this);
    repositoryUpdated();
}

void GridNumericEditor::destroyEditModeContext()
{
    delete m_widget;
    // Cleared so that fitButtons and the other methods see that no widget is open, and the
    // destructor has nothing left to delete.
    m_widget = nullptr;
}

} // namespace Kavrin
