/*
 * Edits date-times, dates and times with one shared editor and two narrower subclasses. The
 * repositories keep the limits, format and time spec, and their setters end in changed();
 * repositoryUpdated carries settings over to an open widget. That widget exists only in edit mode.
 * The virtual createDateTimeWidget chooses its kind, and its change signal ends in the virtual
 * dateTimeChanged, which hands the whole value, or just its date or time, to the base class.
 */
#include "kavrin/grid/editors/GridDateTimeEditor.h"

#include "kavrin/base/GridEditorStyleOption.h"
#include "kavrin/grid/GridEditorSite.h"

#include <QDateTimeEdit>
#include <QFocusEvent>

namespace Kavrin {

namespace {

const QDate kFirstDate(1752, 9, 14);
const QDate kLastDate(7999, 12, 31);
// The last millisecond of a day, so that as a limit it leaves no part of the day out.
const QTime kLastTime(23, 59, 59, 999);

} // namespace

// Also runs for the time and date repositories, whose own constructors then replace only the
// format and the default values.
GridDateTimeEditorRepository::GridDateTimeEditorRepository()
    : m_displayFormat(locale().dateTimeFormat(QLocale::ShortFormat))
    , m_maximumDateTime(kLastDate, kLastTime)
    , m_maximumDate(kLastDate)
    , m_maximumTime(kLastTime)
    , m_minimumDate(kFirstDate)
    , m_minimumDateTime(kFirstDate, QTime(0, 0))
    , m_minimumTime(0, 0)
{
    m_defaultDisplayValue = QVariant(QDateTime());
    m_defaultEditValue = QVariant(QDateTime());
    // Clears the PassKeyToEditor and PassMouseToEditor bits and keeps the remaining reasons. The
    // time and date repositories inherit this policy.
    setEditorActivationPolicy(GridEditor::ActivationPolicy(GridEditor::AllActivationReasons
                                                           & ~(GridEditor::PassKeyToEditor
                                                               | GridEditor::PassMouseToEditor)));
}

GridEditor *GridDateTimeEditorRepository::createEditor()
{
    return new GridDateTimeEditor();
}

// Like the other setters here, this calls changed() without comparing, so setting an equal value
// counts as a change too.
void GridDateTimeEditorRepository::setCalendarPopup(bool popup)
{
    m_calendarPopup = popup;
    changed();
}

void GridDateTimeEditorRepository::setMaximumDateTime(const QDateTime &dateTime)
{
    m_maximumDateTime = dateTime;
    changed();
}

void GridDateTimeEditorRepository::setMinimumDateTime(const QDateTime &dateTime)
{
    m_minimumDateTime = dateTime;
    changed();
}

void GridDateTimeEditorRepository::setMaximumDate(QDate date)
{
    m_maximumDate = date;
    changed();
}

void GridDateTimeEditorRepository::setMinimumDate(QDate date)
{
    m_minimumDate = date;
    changed();
}

void GridDateTimeEditorRepository::setMaximumTime(QTime time)
{
    m_maximumTime = time;
    changed();
}

void GridDateTimeEditorRepository::setMinimumTime(QTime time)
{
    m_minimumTime = time;
    changed();
}

// Goes through the single setters, so changed() runs twice, the first time with the new minimum
// beside the old maximum. The date and time ranges work the same way.
void GridDateTimeEditorRepository::setDateTimeRange(const QDateTime &minimum, const QDateTime &maximum)
{
    setMinimumDateTime(minimum);
    setMaximumDateTime(maximum);
}

void GridDateTimeEditorRepository::setDateRange(QDate minimum, QDate maximum)
{
    setMinimumDate(minimum);
    setMaximumDate(maximum);
}

void GridDateTimeEditorRepository::setTimeRange(QTime minimum, QTime maximum)
{
    setMinimumTime(minimum);
    setMaximumTime(maximum);
}

void GridDateTimeEditorRepository::getDateTimeRange(QDateTime &minimum, QDateTime &maximum) const
{
    minimum = m_minimumDateTime;
    maximum = m_maximumDateTime;
}

void GridDateTimeEditorRepository::getDateRange(QDate &minimum, QDate &maximum) const
{
    minimum = m_minimumDate;
    maximum = m_maximumDate;
}

void GridDateTimeEditorRepository::getTimeRange(QTime &minimum, QTime &maximum) const
{
    minimum = m_minimumTime;
    maximum = m_maximumTime;
}

void GridDateTimeEditorRepository::setTimeSpec(Qt::TimeSpec spec)
{
    m_timeSpec = spec;
    changed();
}

void GridDateTimeEditorRepository::setDisplayFormat(const QString &format)
{
    m_displayFormat = format;
    changed();
}

QString GridDateTimeEditorRepository::convertToText(const QVariant &value)
{
    // An invalid date-time, such as the default value, gives an empty text.
    return value.toDateTime().toString(m_displayFormat);
}

GridTimeEditorRepository::GridTimeEditorRepository()
{
    // Replaces the date-time format set by the base constructor, which has already run;
    // convertToText below relies on a format with time fields only.
    m_displayFormat = locale().timeFormat(QLocale::ShortFormat);
    m_defaultDisplayValue = QVariant(QTime());
    m_defaultEditValue = QVariant(QTime());
}

GridEditor *GridTimeEditorRepository::createEditor()
{
    return new GridTimeEditor();
}

QString GridTimeEditorRepository::convertToText(const QVariant &value)
{
    return value.toTime().toString(m_displayFormat);
}

GridDateEditorRepository::GridDateEditorRepository()
{
    // As in the time repository, the base constructor's format gives way, here to one with date
    // fields only.
    m_displayFormat = locale().dateFormat(QLocale::ShortFormat);
    m_defaultDisplayValue = QVariant(QDate());
    m_defaultEditValue = QVariant(QDate());
}

GridEditor *GridDateEditorRepository::createEditor()
{
    return new GridDateEditor();
}

QString GridDateEditorRepository::convertToText(const QVariant &value)
{
    return value.toDate().toString(m_displayFormat);
}

GridDateTimeEditor::GridDateTimeEditor() = default;

GridDateTimeEditor::~GridDateTimeEditor()
{
    delete m_widget;
}

QWidget *GridDateTimeEditor::getCellWidget()
{
    return m_widget;
}

GridDateTimeEditorRepository *GridDateTimeEditor::repository() const
{
    // The cast is unchecked: the editor has to belong to a date-time repository or a subclass of
    // it, which holds for editors made by createEditor.
    return static_cast<GridDateTimeEditorRepository *>(editorRepository());
}

void GridDateTimeEditor::repositoryUpdated()
{
    if (!m_widget)
        return;
    // New limits can move the widget's value and make it emit its change signal, so the guard
    // covers the whole method.
    GridEditorContextUpdate guard(this);
    GridEditorStyleOption option;
    // Has to come before the setters below, because the alignment written last is read from
    // option.
    prepareWidgetUpdate(m_widget, &option);
    GridDateTimeEditorRepository *repo = repository();
    QDateTimeEdit *edit = m_widget;
    setIfDiffers(edit->calendarPopup(), repo->calendarPopup(), [edit](bool v) { edit->setCalendarPopup(v); });
    setIfDiffers(edit->maximumDateTime(), repo->maximumDateTime(),
                 [edit](const QDateTime &v) { edit->setMaximumDateTime(v); });
    setIfDiffers(edit->maximumDate(), repo->maximumDate(), [edit](QDate v) { edit->setMaximumDate(v); });
    setIfDiffers(edit->maximumTime(), repo->maximumTime(), [edit](QTime v) { edit->setMaximumTime(v); });
    setIfDiffers(edit->minimumDateTime(), repo->minimumDateTime(),
                 [edit](const QDateTime &v) { edit->setMinimumDateTime(v); });
    setIfDiffers(edit->minimumDate(), repo->minimumDate(), [edit](QDate v) { edit->setMinimumDate(v); });
    setIfDiffers(edit->minimumTime(), repo->minimumTime(), [edit](QTime v) { edit->setMinimumTime(v); });
    setIfDiffers(edit->timeSpec(), repo->timeSpec(), [edit](Qt::TimeSpec v) { edit->setTimeSpec(v); });
    setIfDiffers(edit->displayFormat(), repo->displayFormat(), [edit](const QString &v) { edit->setDisplayFormat(v); });
    setIfDiffers(edit->alignment(), option.displayAlignment, [edit](Qt::Alignment v) { edit->setAlignment(v); });
}

void GridDateTimeEditor::updateContext(const QVariant &value)
{
    GridEditorContextUpdate guard(this);
    // Outside edit mode there is no widget to write to, and the value goes to the base class
    // alone.
    if (m_editMode)
        setValueToWidget(value);
    GridEditorBase::updateContext(value);
}

void GridDateTimeEditor::setValueToWidget(const QVariant &value)
{
    if (!m_widget)
        return;
    GridEditorContextUpdate guard(this);
    writeToWidget(m_widget, [this, &value] {
        // The variant's type picks the setter, and setDate and setTime keep the other half: a
        // widget at 1 May 10:30 that is given the date 2 June shows 2 June 10:30. The widget
        // ignores an invalid value and keeps what it shows.
        if (value.typeId() == QMetaType::QDate)
            m_widget->setDate(value.toDate());
        else if (value.typeId() == QMetaType::QTime)
            m_widget->setTime(value.toTime());
        else
            m_widget->setDateTime(value.toDateTime());
    });
}

void GridDateTimeEditor::dateTimeChanged(const QDateTime &dateTime)
{
    // The new value is a QDateTime even where the cell held a plain date or time; the subclasses
    // narrow it.
    editingValueUpdated(QVariant(dateTime), true);
}

void GridDateTimeEditor::focusInEvent(QFocusEvent *event)
{
    // When the focus returns only because the window became active again, the section the user had
    // selected stays selected.
    if (!event || event->reason() == Qt::ActiveWindowFocusReason || !m_widget)
        return;
    if (editorRepository()->autoSelect())
        m_widget->selectAll();
    else
        m_widget->setSelectedSection(QDateTimeEdit::NoSection);
}

QDateTimeEdit *GridDateTimeEditor::createDateTimeWidget()
{
    return new QDateTimeEdit(site() ? site()->widget() : nullptr);
}

void GridDateTimeEditor::createEditModeContext()
{
    // The pointer must be set before repositoryUpdated, which returns at once while it is null.
    m_widget = createDateTimeWidget();
    // The connection names the base slot, but the call is virtual, so time and date editors
    // receive it in their own versions.
    connect(m_widget, &QDateTimeEdit::dateTimeChanged, this, &GridDateTimeEditor::dateTimeChanged);
    repositoryUpdated();
}

void GridDateTimeEditor::destroyEditModeContext()
{
    delete m_widget;
    // Null marks the end of edit mode for repositoryUpdated, setValueToWidget and focusInEvent,
    // which test for it.
    m_widget = nullptr;
}

QDateTimeEdit *GridTimeEditor::createDateTimeWidget()
{
    return new QTimeEdit(site() ? site()->widget() : nullptr);
}

void GridTimeEditor::dateTimeChanged(const QDateTime &dateTime)
{
    // The widget works with a full date-time inside. From 1 January 2000 10:30 only 10:30 is
    // handed on, so the date never reaches the cell.
    editingValueUpdated(QVariant(dateTime.time()), true);
}

QDateTimeEdit *GridDateEditor::createDateTimeWidget()
{
    return new QDateEdit(site() ? site()->widget() : nullptr);
}

void GridDateEditor::dateTimeChanged(const QDateTime &dateTime)
{
    // The counterpart for dates: from 2 June 2024 00:00 only the date is handed on.
    editingValueUpdated(QVariant(dateTime.date()), true);
}

} // namespace Kavrin
