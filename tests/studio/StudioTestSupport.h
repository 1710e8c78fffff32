#pragma once

#include "common/VHTest.h"
#include "common/WideScreen.h"

#include <QApplication>
#include <QByteArray>
#include <QLineEdit>
#include <QList>
#include <QString>
#include <QtTest/QTest>

// Fails the running test on Qt warnings that point at real faults: objects
// used across threads, and shortcuts that compete. Other warnings (the
// offscreen platform prints some) stay harmless.
namespace StudioTest {

inline QtMessageHandler &previousHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

inline QList<QString> &fatalMessages()
{
    static QList<QString> messages;
    return messages;
}

inline bool isFatalPattern(const QString &message)
{
    static const char *const patterns[] = {
        "QPixmap: It is not safe to use pixmaps outside the GUI thread",
        "Cannot create children for a parent that is in a different thread",
        "QBasicTimer can only be used with threads started with QThread",
        "Timers cannot be started from another thread",
        "Ambiguous shortcut overload",
    };
    for (const char *pattern : patterns) {
        if (message.contains(QLatin1String(pattern)))
            return true;
    }
    return false;
}

inline void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (isFatalPattern(message))
        fatalMessages().append(message);
    if (previousHandler())
        previousHandler()(type, context, message);
}

// Installs the handler; call in initTestCase. checkMessages() in cleanup()
// turns a recorded message into a failure of the test that caused it.
inline void installMessageHandler()
{
    previousHandler() = qInstallMessageHandler(messageHandler);
}

inline void checkMessages()
{
    const QList<QString> messages = fatalMessages();
    fatalMessages().clear();
    if (!messages.isEmpty())
        QFAIL(qPrintable(QStringLiteral("Qt reported: ") + messages.join(QStringLiteral(" | "))));
}

// Clicks a property field (which makes it editable), replaces its text by
// typing (an empty text clears it) and ends with the key.
inline void typeInto(QLineEdit *field, const QString &text, Qt::Key end)
{
    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, field->rect().center());
    QVERIFY(!field->isReadOnly());
    field->selectAll();
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
    else
        QTest::keyClicks(field, text);
    QTest::keyClick(field, end);
}

} // namespace StudioTest
