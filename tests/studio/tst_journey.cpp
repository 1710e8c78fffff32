// One user's road through the studio, in process and in order: start, a new
// document with a preset artboard, a move on the canvas, undo and redo, save,
// reopen, an Adobe XD import, settings across a restart, and closing with
// unsaved work. Each step builds on the one before.

#include "StudioTestSupport.h"

#include "design/document/IDocumentHistory.h"
#include "design/document/IStyleDocument.h"
#include "XdBoardFixture.h"
#include "design/import/xd/XdTestSupport.h"
#include "design/model/IStyleObjectTree.h"
#include "kavrin/styles/AdobePhotoshopStyle.h"
#include "studio/MainWindow.h"
#include "studio/VHDocumentEditor.h"
#include "studio/VHDocumentPanel.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMap>
#include <QMdiArea>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

const QString BaseTitle = QStringLiteral("Calderwick - VH Studio Tool");
const QString PresetText = QStringLiteral("IPhone 14 Pro (393, 852)");
const QString PresetName = QStringLiteral("IPhone 14 Pro");

// Waits in the event loop for the next modal widget of type T and hands it to
// act once. Modal dialogs run their own loop, so the test's code reaches them
// only through a timer.
template<typename T>
class ModalDriver
{
public:
    explicit ModalDriver(std::function<void(T *)> act) : m_act(std::move(act))
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this]() { poll(); });
        m_timer.start();
    }

    int seen() const { return m_seen; }

private:
    void poll()
    {
        T *widget = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!widget)
            return;
        if (widget == m_last) {
            // A dialog that stays after its answer would hang the test.
            if (++m_polls > 100)
                widget->reject();
            return;
        }
        m_last = widget;
        m_polls = 0;
        ++m_seen;
        m_act(widget);
    }

    std::function<void(T *)> m_act;
    QTimer m_timer;
    QPointer<T> m_last;
    int m_polls = 0;
    int m_seen = 0;
};

// Types a path into a file dialog and accepts it; remembers what the dialog
// suggested.
class FileDialogDriver : public ModalDriver<QFileDialog>
{
public:
    explicit FileDialogDriver(const QString &path)
        : ModalDriver<QFileDialog>([this, path](QFileDialog *dialog) {
              auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
              if (!edit) {
                  dialog->reject();
                  return;
              }
              suggestion = edit->text();
              edit->setText(path);
              QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
          })
    {
    }
    QString suggestion;
};

// Answers every message box with the button of the given role.
class QuestionDriver : public ModalDriver<QMessageBox>
{
public:
    explicit QuestionDriver(QMessageBox::ButtonRole role)
        : ModalDriver<QMessageBox>([this, role](QMessageBox *box) {
              const QList<QAbstractButton *> buttons = box->buttons();
              for (QAbstractButton *button : buttons)
                  roles.append(box->buttonRole(button));
              for (QAbstractButton *button : buttons) {
                  if (box->buttonRole(button) == role) {
                      QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
                      return;
                  }
              }
              box->reject();
          })
    {
    }
    QList<QMessageBox::ButtonRole> roles;
};

QAction *actionByText(QWidget *window, const QString &text)
{
    const QList<QAction *> actions = window->findChildren<QAction *>();
    for (QAction *action : actions) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// How many objects of each kind the document's tree holds, walked from its root.
void countKinds(IStyleDocument *document, StyleObjectRef object, QMap<int, int> &counts)
{
    if (!object)
        return;
    ++counts[object.kind()];
    const int children = document->childCount(object);
    for (int i = 0; i < children; ++i)
        countKinds(document, document->childAt(object, i), counts);
}

QMap<int, int> kindCounts(IStyleDocument *document)
{
    QMap<int, int> counts;
    countKinds(document, document->objectTree()->root(), counts);
    return counts;
}

QStringList artboardNames(IStyleDocument *document)
{
    QStringList names;
    for (int i = 0; i < document->artboardCount(); ++i)
        names.append(document->artboardName(i));
    return names;
}

// Ribbon controls of a page not shown yet are windows of their own, so the
// main window's children do not list them.
QList<QRadioButton *> radiosByText(const QString &text)
{
    QList<QRadioButton *> radios;
    const QList<QWidget *> widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets) {
        auto *radio = qobject_cast<QRadioButton *>(widget);
        if (radio && radio->text() == text)
            radios.append(radio);
    }
    return radios;
}

QString shownTitle(QWidget *window)
{
    return window->windowHandle() ? window->windowHandle()->title() : QString();
}

} // namespace

class tst_Journey : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QTemporaryDir m_config;
    std::unique_ptr<MainWindow> m_window;
    QString m_savedPath;
    QMap<int, int> m_savedCounts;
    QStringList m_savedArtboards;
    QRectF m_beforeMove;

    QString undoTip() const
    {
        QAction *undo = actionByText(m_window.get(), QStringLiteral("Undo"));
        return undo ? undo->toolTip() : QStringLiteral("<no Undo action>");
    }
    VHDocumentPanel *panel() const { return m_window ? m_window->activeDocumentPanel() : nullptr; }
    void startWindow();
    bool trigger(const QString &text);
    void press(QKeySequence::StandardKey key);

    // The journey's steps, each going on from where the one before left.
    void start();
    void newDocumentWithPreset();
    void moveArtboard();
    void undoRedo();
    void save();
    void reopen();
    void importAdobeXd();
    void settingsAcrossRestart();
    void closeWithUnsavedWork();

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void journey();
};

void tst_Journey::startWindow()
{
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

bool tst_Journey::trigger(const QString &text)
{
    QAction *action = actionByText(m_window.get(), text);
    if (!action || !action->isEnabled())
        return false;
    action->trigger();
    return true;
}

// Keys go where a person's keys go: to the focus widget of the active
// window. Offscreen, nothing gives the activation back after a dialog; a
// window manager would.
void tst_Journey::press(QKeySequence::StandardKey key)
{
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : m_window.get();
    QTest::keySequence(focus, key);
}

void tst_Journey::initTestCase()
{
    StudioTest::installMessageHandler();
    QVERIFY(m_dir.isValid());
    QVERIFY(m_config.isValid());
    // A fresh settings store for every run: the settings step writes to it.
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    QCoreApplication::setOrganizationName(QStringLiteral("Calderwick"));
}

void tst_Journey::cleanup()
{
    m_window.reset();
    StudioTest::checkMessages();
}

// One person's session from the first start to the last close: one test, so
// that it runs whole also when it is asked for by name.
void tst_Journey::journey()
{
    using Step = void (tst_Journey::*)();
    const Step steps[] = {&tst_Journey::start,    &tst_Journey::newDocumentWithPreset,
                          &tst_Journey::moveArtboard, &tst_Journey::undoRedo,
                          &tst_Journey::save,     &tst_Journey::reopen,
                          &tst_Journey::importAdobeXd, &tst_Journey::settingsAcrossRestart,
                          &tst_Journey::closeWithUnsavedWork};
    for (Step step : steps) {
        (this->*step)();
        if (QTest::currentTestFailed())
            return;
        StudioTest::checkMessages();
        if (QTest::currentTestFailed())
            return;
    }
}

void tst_Journey::start()
{
    startWindow();
    if (QTest::currentTestFailed())
        return;
    QVERIFY(m_window->mdiArea()->subWindowList().isEmpty());
    QCOMPARE(shownTitle(m_window.get()), BaseTitle);
    // The road starts from the look a first start gives.
    auto *style = qobject_cast<Kavrin::AdobePhotoshopStyle *>(QApplication::style());
    QVERIFY(style);
    QCOMPARE(style->theme(), Kavrin::AdobePhotoshopStyle::Gray);
}

void tst_Journey::newDocumentWithPreset()
{
    QVERIFY(m_window);
    press(QKeySequence::New);
    QTRY_COMPARE(m_window->mdiArea()->subWindowList().size(), 1);
    QVERIFY(panel());
    IStyleDocument *document = panel()->document();
    QCOMPARE(document->artboardCount(), 1);
    QCOMPARE(shownTitle(m_window.get()), BaseTitle + QStringLiteral(" (Design Document)"));
    QVERIFY(!m_window->isWindowModified());

    QVERIFY2(trigger(PresetText), "the preset is offered and enabled");
    QCOMPARE(document->artboardCount(), 2);
    QCOMPARE(document->artboardName(1), PresetName);
    QCOMPARE(document->sceneRect(document->artboardAt(1)).size(), QSizeF(393, 852));
    QCOMPARE(undoTip(), QStringLiteral("Create Artboard 'IPhone 14 Pro'"));
    QCOMPARE(shownTitle(m_window.get()), BaseTitle + QStringLiteral(" (Design Document)*"));
}

void tst_Journey::moveArtboard()
{
    QVERIFY(panel());
    IStyleDocument *document = panel()->document();
    VHDocumentEditor *editor = panel()->documentEditor();
    QVERIFY(editor);
    QWidget *viewport = editor->viewport();
    const StyleObjectRef artboard = document->artboardAt(1);
    const QRectF before = document->sceneRect(artboard);

    // A press point on the part of the artboard that the viewport shows.
    const QRectF shown = QRectF(editor->mapFromViewport(before.topLeft()),
                                editor->mapFromViewport(before.bottomRight()))
                             .normalized()
                             .intersected(QRectF(viewport->rect()).adjusted(20, 20, -80, -80));
    QVERIFY2(!shown.isEmpty(), "the new artboard is in view");
    const QPoint press = shown.center().toPoint();

    // The first press selects the artboard.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, press);
    QTRY_COMPARE(document->selectedObject(), artboard);
    const int stepsBefore = document->history()->index();

    const QPoint delta(60, 40);
    QTest::mousePress(viewport, Qt::LeftButton, {}, press);
    for (int i = 1; i <= 6; ++i)
        QTest::mouseMove(viewport, press + delta * i / 6);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, press + delta);

    const QRectF after = document->sceneRect(artboard);
    const QPointF expected = before.topLeft() + QPointF(delta) / editor->scaleFactor();
    QVERIFY2(qAbs(after.left() - expected.x()) <= 1.0 && qAbs(after.top() - expected.y()) <= 1.0,
             qPrintable(QStringLiteral("moved to (%1, %2), expected (%3, %4)")
                            .arg(after.left()).arg(after.top()).arg(expected.x()).arg(expected.y())));
    QCOMPARE(after.size(), before.size());
    QCOMPARE(document->history()->index(), stepsBefore + 1);
    m_beforeMove = before;
    QCOMPARE(undoTip(), QStringLiteral("Move '%1'").arg(PresetName));
}

void tst_Journey::undoRedo()
{
    QVERIFY(panel());
    IStyleDocument *document = panel()->document();
    const StyleObjectRef artboard = document->artboardAt(1);
    const QRectF moved = document->sceneRect(artboard);
    const int index = document->history()->index();

    press(QKeySequence::Undo);
    QTRY_VERIFY2(document->history()->index() == index - 1, "Ctrl+Z from the canvas undoes the move");
    QCOMPARE(document->sceneRect(document->artboardAt(1)), m_beforeMove);
    QCOMPARE(document->artboardCount(), 2);

    press(QKeySequence::Redo);
    QTRY_VERIFY2(document->history()->index() == index, "the Redo keys from the canvas redo the move");
    QCOMPARE(document->sceneRect(document->artboardAt(1)), moved);
    QCOMPARE(undoTip(), QStringLiteral("Move '%1'").arg(PresetName));
    QVERIFY(m_window->isWindowModified());
}

void tst_Journey::save()
{
    QVERIFY(panel());
    IStyleDocument *document = panel()->document();
    m_savedPath = m_dir.filePath(QStringLiteral("journey.design"));
    FileDialogDriver dialog(m_savedPath);
    // Chosen from the File menu's Save As page.
    QVERIFY(trigger(QStringLiteral("Save (Open Format)...")));
    QCOMPARE(dialog.seen(), 1);
    QVERIFY2(dialog.suggestion.endsWith(QStringLiteral("Design Document.design")), qPrintable(dialog.suggestion));

    QVERIFY(QFileInfo(m_savedPath).isFile());
    QCOMPARE(panel()->path(), m_savedPath);
    QCOMPARE(document->name(), QStringLiteral("journey"));
    QCOMPARE(shownTitle(m_window.get()), BaseTitle + QStringLiteral(" (journey)"));
    QVERIFY(!document->isModified());
    m_savedCounts = kindCounts(document);
    m_savedArtboards = artboardNames(document);
    QCOMPARE(m_savedArtboards.size(), 2);
}

void tst_Journey::reopen()
{
    QVERIFY(!m_savedPath.isEmpty());
    VHDocumentPanel *first = panel();
    QVERIFY(first);
    const QRectF moved = first->document()->sceneRect(first->document()->artboardAt(1));
    {
        // The file is still open in its window: Open shows that window again.
        FileDialogDriver dialog(m_savedPath);
        press(QKeySequence::Open);
        QCOMPARE(dialog.seen(), 1);
        QVERIFY(!m_window->pendingJob());
        QCOMPARE(m_window->mdiArea()->subWindowList().size(), 1);
        QCOMPARE(panel(), first);
    }

    // Closed (it is saved, so nothing is asked) and opened from the file.
    QVERIFY(trigger(QStringLiteral("Cl&ose")));
    QTRY_VERIFY(m_window->mdiArea()->subWindowList().isEmpty());
    FileDialogDriver dialog(m_savedPath);
    press(QKeySequence::Open);
    // The worker reads the file; its completion opens the window.
    QTRY_COMPARE_WITH_TIMEOUT(m_window->mdiArea()->subWindowList().size(), 1, 5000);
    QCOMPARE(dialog.seen(), 1);
    VHDocumentPanel *reopened = panel();
    QVERIFY(reopened);
    QCOMPARE(reopened->path(), m_savedPath);
    QCOMPARE(kindCounts(reopened->document()), m_savedCounts);
    QCOMPARE(artboardNames(reopened->document()), m_savedArtboards);
    QCOMPARE(reopened->document()->sceneRect(reopened->document()->artboardAt(1)), moved);
    QVERIFY(!reopened->document()->isModified());
}

void tst_Journey::importAdobeXd()
{
    using namespace XdTest;
    const QString path = StudioTest::writeBoardXd(
        m_dir, QStringLiteral("board.xd"),
        QJsonArray{rectNode("33333333-0000-4000-8000-0000000000a1", "Header", 375, 80, solidStyle(20, 40, 200)),
                   rectNode("33333333-0000-4000-8000-0000000000a2", "Button", 120, 40, solidStyle(200, 40, 20),
                            translate(20, 200))});

    const int windows = m_window->mdiArea()->subWindowList().size();
    FileDialogDriver dialog(path);
    QVERIFY(trigger(QStringLiteral("Adobe &XD")));
    QTRY_COMPARE_WITH_TIMEOUT(m_window->mdiArea()->subWindowList().size(), windows + 1, 5000);
    QCOMPARE(dialog.seen(), 1);
    VHDocumentPanel *imported = panel();
    QVERIFY(imported);
    QCOMPARE(imported->path(), QFileInfo(path).absolutePath());
    IStyleDocument *document = imported->document();
    QCOMPARE(document->name(), QStringLiteral("board"));
    QCOMPARE(artboardNames(document), QStringList({QStringLiteral("Workspace"), QStringLiteral("Phone")}));
    QCOMPARE(document->childCount(document->artboardAt(1)), 2);
    QCOMPARE(shownTitle(m_window.get()), BaseTitle + QStringLiteral(" (board)"));
}

void tst_Journey::settingsAcrossRestart()
{
    QVERIFY(m_window);
    QAction *autoSave = actionByText(m_window.get(), QStringLiteral("&AutoSave"));
    QVERIFY(autoSave);
    QVERIFY(!autoSave->isChecked());
    autoSave->trigger();
    QVERIFY(autoSave->isChecked());
    QCOMPARE(radiosByText(QStringLiteral("Black Theme")).size(), 1);
    radiosByText(QStringLiteral("Black Theme")).constFirst()->click();
    auto *style = qobject_cast<Kavrin::AdobePhotoshopStyle *>(QApplication::style());
    QVERIFY(style);
    QCOMPARE(style->theme(), Kavrin::AdobePhotoshopStyle::Black);

    // Quit with three documents open, two of them unsaved imports or edits:
    // destroying the window is the restart, and asks nothing.
    m_window.reset();
    {
        QSettings settings;
        QCOMPARE(settings.value(QStringLiteral("autosave")).toBool(), true);
        QCOMPARE(settings.value(QStringLiteral("style")).toString(), QStringLiteral("black"));
    }
    // Whatever the next window shows comes from the store, not from the style
    // still installed.
    style = qobject_cast<Kavrin::AdobePhotoshopStyle *>(QApplication::style());
    QVERIFY(style);
    style->setTheme(Kavrin::AdobePhotoshopStyle::Gray);

    startWindow();
    if (QTest::currentTestFailed())
        return;
    style = qobject_cast<Kavrin::AdobePhotoshopStyle *>(QApplication::style());
    QVERIFY(style);
    QCOMPARE(style->theme(), Kavrin::AdobePhotoshopStyle::Black);
    QVERIFY(actionByText(m_window.get(), QStringLiteral("&AutoSave"))->isChecked());
    // One set of radios: the old window's went with it.
    const QStringList themes{QStringLiteral("Light Theme"), QStringLiteral("Gray Theme"),
                             QStringLiteral("DarkGray Theme"), QStringLiteral("Black Theme")};
    for (const QString &theme : themes) {
        const QList<QRadioButton *> radios = radiosByText(theme);
        QCOMPARE(radios.size(), 1);
        QCOMPARE(radios.constFirst()->isChecked(), theme == QLatin1String("Black Theme"));
    }
    QVERIFY(m_window->mdiArea()->subWindowList().isEmpty());
}

void tst_Journey::closeWithUnsavedWork()
{
    QVERIFY(m_window);
    QVERIFY(trigger(QStringLiteral("&New...")));
    QTRY_COMPARE(m_window->mdiArea()->subWindowList().size(), 1);
    QVERIFY(trigger(PresetText));
    QVERIFY(panel()->document()->isModified());

    {
        // The window's own close, as its caption button gives it.
        QuestionDriver cancel(QMessageBox::RejectRole);
        QVERIFY(!m_window->close());
        QCOMPARE(cancel.seen(), 1);
        QVERIFY2(cancel.roles.contains(QMessageBox::AcceptRole) && cancel.roles.contains(QMessageBox::DestructiveRole)
                     && cancel.roles.contains(QMessageBox::RejectRole),
                 "the question offers Save, Discard and Cancel");
        QVERIFY(m_window->isVisible());
        QCOMPARE(m_window->mdiArea()->subWindowList().size(), 1);
        QVERIFY(panel());
        QCOMPARE(panel()->document()->artboardCount(), 2);
    }
    {
        // Exit from the File menu this time.
        QuestionDriver discard(QMessageBox::DestructiveRole);
        QVERIFY(trigger(QStringLiteral("E&xit")));
        QCOMPARE(discard.seen(), 1);
        QVERIFY(!m_window->isVisible());
        QTRY_VERIFY(m_window->mdiArea()->subWindowList().isEmpty());
    }
    m_window.reset();
}

STUDIO_WIDE_SCREEN_MAIN(tst_Journey)
#include "tst_journey.moc"

