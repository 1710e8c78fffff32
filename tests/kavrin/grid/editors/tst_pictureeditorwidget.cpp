/*
 * Runs the picture editor through its menu actions, shortcut keys, the clipboard and the file
 * dialogs, and checks the zoom factor, the files written and the modified flag after each. Tests
 * that meet a dialog first build a list of steps, give it to a DialogDriver, then call save() or
 * load() and wait with runUntilDone. A step returns false for a dialog that is not its own and
 * true once it has dealt with it. One test runs the editor inside a PictureComboBox's popup,
 * because loading there must neither close the popup nor report a change.
 */
#include "DialogDriver.h"
#include "kavrin/grid/editors/CustomComboBoxPopup.h"
#include "kavrin/grid/editors/GridEditorButton.h"
#include "kavrin/grid/editors/PictureComboBox.h"
#include "kavrin/grid/editors/PictureEditorWidget.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest/QtTest>

using namespace Kavrin;

namespace {

// Only the top left quarter is yellow, so a blank, mirrored or turned copy differs from the
// original when pixels are compared.
QPixmap picture(int width, int height)
{
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::darkCyan);
    QPainter painter(&pixmap);
    painter.fillRect(0, 0, width / 2, height / 2, Qt::yellow);
    return pixmap;
}

// Finds a menu entry by its exact text, mnemonic included: "&Print" matches, "Print" would not.
// Gives nullptr when no entry matches, so callers verify the result before use. The widget must
// already own its QMenu.
QAction *action(const PictureEditorWidget &widget, const QString &text)
{
    const QList<QAction *> actions = widget.findChild<QMenu *>()->actions();
    for (QAction *action : actions) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// Builds a step that accepts a message box only if it has the given icon and offers the given
// button. The text is copied before the click, since the click ends the dialog. The string behind
// the pointer must outlive the driver that holds the step.
DialogDriver::Step answer(QMessageBox::Icon icon, QMessageBox::StandardButton button, QString *text = nullptr)
{
    return [icon, button, text](QWidget *widget) {
        auto *box = qobject_cast<QMessageBox *>(widget);
        if (!box || box->icon() != icon || !box->button(button))
            return false;
        if (text)
            *text = box->text();
        box->button(button)->click();
        return true;
    };
}

// The format is named outright, so that the check does not lean on the file's suffix. A file that
// cannot be read gives a null image, which then fails the comparison with the picture.
QImage fileImage(const QString &path)
{
    QImage image;
    image.load(path, "PNG");
    return image;
}

} // namespace

// Qt Test runs the private slots in the order declared; saveNaming runs once for each row that
// saveNaming_data adds, and initTestCase once before them all.
class tst_PictureEditorWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void zoomSteps();
    void keysWorkButPrintHasNone();
    void saveNaming_data();
    void saveNaming();
    void loadKeepsPopupOpen();
    void loadRefusesNonPicture();
};

void tst_PictureEditorWidget::initTestCase()
{
    // Menus and popups then come and go without a fade, so that visibility checks do not meet a
    // half finished animation.
    QApplication::setEffectEnabled(Qt::UI_FadeMenu, false);
}

void tst_PictureEditorWidget::zoomSteps()
{
    PictureEditorWidget widget(nullptr);
    QAction *zoomIn = action(widget, QStringLiteral("Zoom In"));
    QAction *zoomOut = action(widget, QStringLiteral("Zoom Out"));
    QVERIFY(zoomIn && zoomOut);

    // Without a picture nothing moves, not even the factor.
    widget.zoomIn();
    widget.zoomOut();
    QCOMPARE(widget.scaleFactor(), 1.0);

    widget.setPixmap(picture(100, 50));
    QCOMPARE(widget.widget()->size(), QSize(100, 50));
    // Each step in multiplies the factor by 1.25, up to 1.25^5 = 3.0517578125, where the action
    // turns itself off.
    const QList<double> in{1.25, 1.5625, 1.953125, 2.44140625, 3.0517578125};
    for (double expected : in) {
        QVERIFY(zoomIn->isEnabled());
        widget.zoomIn();
        QCOMPARE(widget.scaleFactor(), expected);
    }
    QVERIFY(!zoomIn->isEnabled());
    // Sizes are rounded, not cut: 100 * 3.0518 = 305.18 gives 305, and 50 * 3.0518 = 152.59 gives
    // 153.
    QCOMPARE(widget.widget()->size(), QSize(305, 153));

    widget.actualSize();
    QCOMPARE(widget.scaleFactor(), 1.0);
    QVERIFY(zoomIn->isEnabled());
    // Each step out multiplies by 0.8, the inverse of a step in. Five steps from 1.0 give 0.8^5 =
    // 0.32768, and 100x50 becomes 32.77x16.38, rounded to 33x16.
    for (int i = 0; i < 5; ++i) {
        QVERIFY(zoomOut->isEnabled());
        widget.zoomOut();
    }
    QCOMPARE(widget.scaleFactor(), 0.32768);
    QVERIFY(!zoomOut->isEnabled());
    QCOMPARE(widget.widget()->size(), QSize(33, 16));
    // Zooming changes the view, not the picture, so it must not mark the editor as modified.
    QVERIFY(!widget.isModified());
}

void tst_PictureEditorWidget::keysWorkButPrintHasNone()
{
    PictureEditorWidget widget(nullptr);
    widget.resize(200, 200);
    widget.setPixmap(picture(40, 20));
    widget.show();
    widget.activateWindow();
    // Shortcuts reach only an active window, and the focus can be taken only once the window is
    // active; hence the order of these waits.
    QVERIFY(QTest::qWaitForWindowActive(&widget));
    widget.setFocus();
    QTRY_VERIFY(widget.hasFocus());

    // Print stands in the menu, but has neither a key sequence nor a place among the widget's own
    // actions.
    QAction *print = action(widget, QStringLiteral("&Print"));
    QVERIFY(print);
    QVERIFY(print->shortcut().isEmpty());
    QVERIFY(!widget.actions().contains(print));

    QTest::keySequence(&widget, QKeySequence(QKeySequence::ZoomIn));
    QCOMPARE(widget.scaleFactor(), 1.25);
    QTest::keySequence(&widget, QKeySequence(QKeySequence::ZoomOut));
    QCOMPARE(widget.scaleFactor(), 1.0);

    // An empty clipboard first, so that the 40x20 image found afterwards can only come from the
    // Copy key.
    QGuiApplication::clipboard()->clear();
    QTest::keySequence(&widget, QKeySequence(QKeySequence::Copy));
    QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(40, 20));

    // The spy starts after setPixmap, so the count covers the paste alone.
    QSignalSpy changed(&widget, &PictureEditorWidget::pictureChanged);
    QGuiApplication::clipboard()->setPixmap(picture(7, 9));
    QTest::keySequence(&widget, QKeySequence(QKeySequence::Paste));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(widget.pixmap().size(), QSize(7, 9));
    QVERIFY(widget.isModified());

    // Text on the clipboard is no picture.
    QGuiApplication::clipboard()->setText(QStringLiteral("words"));
    widget.paste();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(widget.pixmap().size(), QSize(7, 9));
}

void tst_PictureEditorWidget::saveNaming_data()
{
    QTest::addColumn<QString>("chosen");
    // What stands at photo.PNG before: nothing, a file or a directory.
    QTest::addColumn<QString>("existing");
    // The button pressed on the replace question; 0 means that no question is expected and no step
    // is added for it.
    QTest::addColumn<int>("reply");
    // The one name that must stand in the directory afterwards; blank when the save must leave
    // everything as it was.
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("failed");

    // All that follows the first dot gives way to the format: photo.old.jpeg becomes photo.PNG. In
    // the next row photo.png keeps its spelling, since its suffix matches the format apart from
    // case.
    QTest::addRow("suffix rebuilt") << "photo.old.jpeg" << "" << 0 << "photo.PNG" << false;
    QTest::addRow("suffix already the format") << "photo.png" << "" << 0 << "photo.png" << false;
    QTest::addRow("existing file, replace declined") << "photo.old.jpeg" << "file" << int(QMessageBox::No) << ""
                                                     << false;
    QTest::addRow("existing file, replaced") << "photo.old.jpeg" << "file" << int(QMessageBox::Yes) << "photo.PNG"
                                             << false;
    // A directory of that name cannot be overwritten by a file, whatever rights the user has, so
    // the write fails even after Yes.
    QTest::addRow("write fails") << "photo.old.jpeg" << "directory" << int(QMessageBox::Yes) << "" << true;
}

void tst_PictureEditorWidget::saveNaming()
{
    QFETCH(QString, chosen);
    QFETCH(QString, existing);
    QFETCH(int, reply);
    QFETCH(QString, written);
    QFETCH(bool, failed);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString occupied = dir.filePath(QStringLiteral("photo.PNG"));
    const QByteArray oldBytes("not replaced");
    if (existing == QLatin1String("file")) {
        // The file closes at the end of this block, so its bytes are on disk before save() runs.
        QFile file(occupied);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(oldBytes);
    } else if (existing == QLatin1String("directory")) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("photo.PNG")));
    }
    const QStringList before = QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);

    PictureEditorWidget widget(nullptr);
    const QPixmap shown = picture(30, 20);
    widget.setPixmap(shown);
    // The steps stand in the order the dialogs appear: the file choice, then the replace question,
    // then the error report.
    QList<DialogDriver::Step> steps{chooseFile(dir.filePath(chosen), QStringLiteral("PNG"))};
    if (reply)
        steps.append(answer(QMessageBox::Question, QMessageBox::StandardButton(reply)));
    QString report;
    if (failed)
        steps.append(answer(QMessageBox::Critical, QMessageBox::Ok, &report));
    // Built before save(), so that the steps are ready when the first dialog opens.
    DialogDriver driver(steps);
    widget.save();
    QVERIFY(runUntilDone(driver));

    const QStringList after = QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
    if (written.isEmpty()) {
        // Nothing written, no stray file left beside the old ones.
        QCOMPARE(after, before);
        if (existing == QLatin1String("file")) {
            QFile file(occupied);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), oldBytes);
        } else if (existing == QLatin1String("directory")) {
            QVERIFY(QFileInfo(occupied).isDir());
        }
    } else {
        // The whole listing is compared, so a leftover temporary file or a second spelling of the
        // name fails the test too.
        QCOMPARE(after, QStringList{written});
        // QImage's comparison also looks at the pixel format, which a trip through a file may
        // change; both sides are therefore brought to the same one.
        QCOMPARE(fileImage(dir.filePath(written)).convertToFormat(QImage::Format_RGB32),
                 shown.toImage().convertToFormat(QImage::Format_RGB32));
    }
    // The report is filled only by the step for the error box, so it shows whether that box came
    // up.
    QCOMPARE(failed, !report.isEmpty());
    if (failed)
        QVERIFY2(report.contains(QStringLiteral("photo.PNG")), qPrintable(report));
    QVERIFY(!widget.isModified());
}

void tst_PictureEditorWidget::loadKeepsPopupOpen()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("in.png"));
    QVERIFY(picture(12, 8).save(path, "PNG"));

    QWidget window;
    window.setGeometry(100, 100, 200, 24);
    PictureComboBox box(&window);
    box.resize(200, 24);
    // A size other than the loaded 12x8, so that the checks can tell the former picture from the
    // new one.
    box.setPixmap(picture(5, 5));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    box.showPopup();
    CustomComboBoxPopup *popup = box.popup();
    QTRY_VERIFY(popup->isVisible());
    QSignalSpy changed(&box, &CustomComboBox::dataChanged);

    bool heldDuringDialog = false;
    const DialogDriver::Step choose = chooseFile(path);
    DialogDriver driver({[&](QWidget *dialog) {
        if (!qobject_cast<QFileDialog *>(dialog))
            return false;
        // Sampled before choose() closes the file dialog: the popup's auto-hiding flag is set only
        // while the dialog is open and is clear again after the load.
        heldDuringDialog = popup->isVisible() && popup->isAutoHiding();
        return choose(dialog);
    }});
    box.editor()->load();
    QVERIFY(runUntilDone(driver));
    QVERIFY(heldDuringDialog);
    QVERIFY(popup->isVisible());
    QVERIFY(!popup->isAutoHiding());
    QCOMPARE(box.pixmap().size(), QSize(12, 8));
    // The field already holds the new picture and counts as modified, yet dataChanged stays silent
    // while the popup is open.
    QVERIFY(box.isModified());
    QVERIFY(popup->okButton()->isEnabled());
    QCOMPARE(changed.count(), 0);

    // Cancel puts the former picture back; nothing is reported.
    popup->cancelClick();
    QTRY_VERIFY(!popup->isVisible());
    QCOMPARE(box.pixmap().size(), QSize(5, 5));
    QCOMPARE(changed.count(), 0);
}

void tst_PictureEditorWidget::loadRefusesNonPicture()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The suffix says PNG but the content is text, so the refusal has to come from reading the
    // file, not from its name.
    const QString path = dir.filePath(QStringLiteral("notes.png"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("plain words, no picture");
    // Closed before the load, so that the text is on disk and not still in the buffer.
    file.close();

    PictureEditorWidget widget(nullptr);
    widget.setPixmap(picture(6, 4));
    QSignalSpy changed(&widget, &PictureEditorWidget::pictureChanged);
    DialogDriver driver({chooseFile(path)});
    widget.load();
    QVERIFY(runUntilDone(driver));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(widget.pixmap().size(), QSize(6, 4));
    QVERIFY(!widget.isModified());
}

// Makes the QApplication that widgets need. The moc include after it is required because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_PictureEditorWidget)
#include "tst_pictureeditorwidget.moc"
