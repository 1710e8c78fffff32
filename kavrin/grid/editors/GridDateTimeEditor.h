/*
 * Offers three pairs of repository and editor, for date-times, for dates and for times, the last
 * two derived from the first. A repository creates the matching kind of editor, and that editor
 * reads its settings back through repository(). The derived repositories change the format, the
 * default value and the text conversion; the derived editors change the widget and the part of the
 * value that is handed on.
 */
#pragma once

#include "kavrin/grid/editors/GridEditorBase.h"
#include "kavrin/grid/editors/GridEditorRepository.h"

#include <QDateTime>

class QDateTimeEdit;

namespace Kavrin {

class GridDateTimeEditorRepository : public GridEditorRepository
{
    Q_OBJECT
public:
    GridDateTimeEditorRepository();

    GridEditor *createEditor() override;

    bool calendarPopup() const { return m_calendarPopup; }
    void setCalendarPopup(bool popup);
    // Refers to the member itself, so it follows later changes and is valid only as long as the
    // repository; copy it to keep a value.
    const QDateTime &maximumDateTime() const { return m_maximumDateTime; }
    void setMaximumDateTime(const QDateTime &dateTime);
    const QDateTime &minimumDateTime() const { return m_minimumDateTime; }
    void setMinimumDateTime(const QDateTime &dateTime);
    QDate maximumDate() const { return m_maximumDate; }
    void setMaximumDate(QDate date);
    QDate minimumDate() const { return m_minimumDate; }
    void setMinimumDate(QDate date);
    QTime maximumTime() const { return m_maximumTime; }
    void setMaximumTime(QTime time);
    QTime minimumTime() const { return m_minimumTime; }
    void setMinimumTime(QTime time);
    void setDateTimeRange(const QDateTime &minimum, const QDateTime &maximum);
    void setDateRange(QDate minimum, QDate maximum);
    void setTimeRange(QTime minimum, QTime maximum);
    void getDateTimeRange(QDateTime &minimum, QDateTime &maximum) const;
    void getDateRange(QDate &minimum, QDate &maximum) const;
    void getTimeRange(QTime &minimum, QTime &maximum) const;
    Qt::TimeSpec timeSpec() const { return m_timeSpec; }
    void setTimeSpec(Qt::TimeSpec spec);
    const QString &displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString &format);

protected:
    QString convertToText(const QVariant &value) override;

    // Protected because the derived constructors replace it and each convertToText formats with
    // it.
    QString m_displayFormat;

private:
    bool m_calendarPopup = true;
    // The six limits are stored independently: setting one leaves the other five as they were.
    QDateTime m_maximumDateTime;
    QDate m_maximumDate;
    QTime m_maximumTime;
    QDate m_minimumDate;
    QDateTime m_minimumDateTime;
    QTime m_minimumTime;
    Qt::TimeSpec m_timeSpec = Qt::LocalTime;
};

class GridTimeEditorRepository : public GridDateTimeEditorRepository
{
    Q_OBJECT
public:
    GridTimeEditorRepository();

    GridEditor *createEditor() override;

protected:
    QString convertToText(const QVariant &value) override;
};

class GridDateEditorRepository : public GridDateTimeEditorRepository
{
    Q_OBJECT
public:
    GridDateEditorRepository();

    GridEditor *createEditor() override;

protected:
    QString convertToText(const QVariant &value) override;
};

class GridDateTimeEditor : public GridEditorBase
{
    Q_OBJECT
public:
    GridDateTimeEditor();
    ~GridDateTimeEditor() override;

    QWidget *getCellWidget() override;
    void repositoryUpdated() override;
    void updateContext(const QVariant &value) override;
    void focusInEvent(QFocusEvent *event) override;

protected:
    void createEditModeContext() override;
    void destroyEditModeContext() override;
    void setValueToWidget(const QVariant &value) override;
    // An override must return a new widget on each call, since the editor deletes it when edit
    // mode ends.
    virtual QDateTimeEdit *createDateTimeWidget();

protected Q_SLOTS:
    // The date and time kinds hand on only their part of the value.
    virtual void dateTimeChanged(const QDateTime &dateTime);

protected:
    GridDateTimeEditorRepository *repository() const;

    // Null outside edit mode. The editor owns the widget, even though the grid's widget may be its
    // parent.
    QDateTimeEdit *m_widget = nullptr;
};

// Needs no Q_OBJECT of its own: it only overrides a slot that the base class declares, and the
// signal reaches it by virtual call.
class GridTimeEditor : public GridDateTimeEditor
{
protected:
    QDateTimeEdit *createDateTimeWidget() override;
    void dateTimeChanged(const QDateTime &dateTime) override;
};

class GridDateEditor : public GridDateTimeEditor
{
protected:
    QDateTimeEdit *createDateTimeWidget() override;
    void dateTimeChanged(const QDateTime &dateTime) override;
};

} // namespace Kavrin
