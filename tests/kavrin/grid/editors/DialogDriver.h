#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

// Answers the modal dialogs a command opens, one step per dialog in the order
// they come, from a timer, so that no dialog is left blocking a test. A dialog
// no step expects is rejected and remembered.
class DialogDriver : public QObject
{
public:
    // Returns false to leave the dialog for a later tick.
    using Step = std::function<bool(QWidget *dialog)>;

    explicit DialogDriver(QList<Step> steps)
        : m_steps(std::move(steps))
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
        m_timer.start();
    }

    bool done() const { return m_steps.isEmpty(); }
    int unexpected() const { return m_unexpected; }

private:
    void tick()
    {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->isVisible())
            return;
        for (const QPointer<QWidget> &seen : std::as_const(m_handled)) {
            if (seen == dialog)
                return;
        }
        if (m_steps.isEmpty()) {
            ++m_unexpected;
            m_handled.append(dialog);
            QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
            return;
        }
        if (m_steps.first()(dialog)) {
            m_steps.removeFirst();
            m_handled.append(dialog);
        }
    }

    QList<Step> m_steps;
    QList<QPointer<QWidget>> m_handled;
    QTimer m_timer;
    int m_unexpected = 0;
};

// A step that fills a file dialog's name through its own line edit and
// accepts it, in the name filter given when there is one.
inline DialogDriver::Step chooseFile(const QString &path, const QString &filter = QString())
{
    return [path, filter](QWidget *widget) {
        auto *dialog = qobject_cast<QFileDialog *>(widget);
        if (!dialog)
            return false;
        if (!filter.isEmpty())
            dialog->selectNameFilter(filter);
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!edit)
            return false;
        edit->setText(path);
        QMetaObject::invokeMethod(dialog, "accept");
        return true;
    };
}

// Every step taken and no dialog left that none expected.
inline bool runUntilDone(const DialogDriver &driver)
{
    return QTest::qWaitFor([&driver] { return driver.done(); }, 5000) && driver.unexpected() == 0;
}
