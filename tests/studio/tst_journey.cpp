// One user's road through the studio, in process and in order: start, a new
// document with a preset artboard, a move on the canvas, shapes drawn with
// every drawing tool, edits in the property panel, undo and redo, saves that
// work and one that fails, reopening, Adobe XD and Figma imports and a bad
// file, a component published and placed from the gallery, settings across a
// restart, and closing with unsaved work. Each step builds on the one before.

#include "StudioTestSupport.h"

#include "design/document/IDocumentHistory.h"
#include "design/document/IStyleDocument.h"
#include "XdBoardFixture.h"
#include "design/document/IHistoryCommand.h"
#include "design/document/IStyleComponentRepository.h"
#include "design/import/figma/FigmaNodeFixtures.h"
#include "design/import/xd/XdTestSupport.h"
#include "design/model/IStyleObjectTree.h"
#include "design/model/IStyleShapeAppearance.h"
#include "design/model/StyleObject.h"
#include "kavrin/grid/GridRow.h"
#include "kavrin/grid/primitives/GridTableCellPrimitive.h"
#include "kavrin/grid/views/GridRowLayoutItem.h"
#include "kavrin/grid/views/GridRowsLayoutEngine.h"
#include "kavrin/grid/views/GridTreeView.h"
#include "kavrin/grid/views/GridViewport.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/grid/views/TreeGrid.h"
#include "kavrin/ribbon/RibbonGalleryItem.h"
#include "kavrin/styles/AdobePhotoshopStyle.h"
#include "studio/AppearanceFrame.h"
#include "studio/ColorEditButton.h"
#include "studio/MainWindow.h"
#include "studio/ShapeFrame.h"
#include "studio/VHArtboardInspector.h"
#include "studio/VHComponentGallery.h"
#include "studio/VHComponentsInspector.h"
#include "studio/VHDocumentEditor.h"
#include "studio/VHDocumentPanel.h"
#include "studio/VHDocumentPropertyPanel.h"
#include "studio/VHInspectorSupport.h"
#include "studio/VHPropLineEdit.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <algorithm>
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

// Answers the message boxes in turn with the buttons of the given roles (the
// last one for any further box); remembers their titles and the roles each
// offered.
class QuestionDriver : public ModalDriver<QMessageBox>
{
public:
    explicit QuestionDriver(QMessageBox::ButtonRole role) : QuestionDriver(QList<QMessageBox::ButtonRole>{role}) {}
    explicit QuestionDriver(const QList<QMessageBox::ButtonRole> &answers)
        : ModalDriver<QMessageBox>([this, answers](QMessageBox *box) {
              titles.append(box->windowTitle());
              const QMessageBox::ButtonRole role = answers.value(titles.size() - 1, answers.constLast());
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
    QStringList titles;
    QList<QMessageBox::ButtonRole> roles;
};

// Picks a colour in the colour dialog.
class ColorDialogDriver : public ModalDriver<QColorDialog>
{
public:
    explicit ColorDialogDriver(const QColor &color)
        : ModalDriver<QColorDialog>([color](QColorDialog *dialog) {
              dialog->setCurrentColor(color);
              QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
          })
    {
    }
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

// The centre of a cell of a grid view's row, in its viewport; (-1, -1) when
// the row is not laid out.
QPoint cellCentre(Kavrin::GridViewBase *view, int row, int column)
{
    Kavrin::GridRowsLayoutEngine *engine = view->layout()->rowsLayoutEngine();
    const Kavrin::GridRowLayoutItem *item = engine ? engine->findItem(row, false) : nullptr;
    const Kavrin::GridTableCellPrimitive *cell = item ? item->getCellGP(view->getColumn(column)) : nullptr;
    return cell ? cell->mapToSite(QPoint(cell->width() / 2, cell->height() / 2)) : QPoint(-1, -1);
}

// The object of the row the view has focused.
StyleObject *focusedObject(Kavrin::GridViewBase *view)
{
    const int row = view->focusedRowIndex();
    return row < 0 ? nullptr : VHInspectorSupport::rowObject(view, view->getRow(row));
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The first child of the parent of the kind.
StyleObjectRef childOfKind(IStyleDocument *document, StyleObjectRef parent, int kind)
{
    const int children = document->childCount(parent);
    for (int i = 0; i < children; ++i) {
        const StyleObjectRef child = document->childAt(parent, i);
        if (child.kind() == kind)
            return child;
    }
    return StyleObjectRef();
}

QColor fillColor(StyleObject *object)
{
    const IStyleShapeAppearance *appearance = object ? IStyleShapeAppearance::cast(object) : nullptr;
    return appearance ? appearance->fill().color() : QColor();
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
    QString m_packedPath;
    QMap<int, int> m_packedCounts;
    QRectF m_drawnRect;

    QString undoTip() const
    {
        QAction *undo = actionByText(m_window.get(), QStringLiteral("Undo"));
        return undo ? undo->toolTip() : QStringLiteral("<no Undo action>");
    }
    VHDocumentPanel *panel() const { return m_window ? m_window->activeDocumentPanel() : nullptr; }
    void startWindow();
    bool trigger(const QString &text);
    void press(QKeySequence::StandardKey key);
    void press(const QKeySequence &keys);
    // The part of a scene rectangle the canvas shows, in viewport points.
    QRect shownOnCanvas(const QRectF &scene) const;
    void drag(const QPoint &from, const QPoint &to);
    int historyIndex() const { return panel()->document()->history()->index(); }
    // The panel of the window whose document has the name.
    VHDocumentPanel *panelNamed(const QString &name) const;

    // The journey's steps, each going on from where the one before left.
    void start();
    void newDocumentWithPreset();
    void moveArtboard();
    void drawShapes();
    void editInPropertyPanel();
    void undoRedo();
    void save();
    void failedSave();
    void saveCompressed();
    void reopen();
    void importAdobeXd();
    void importFigma();
    void importBadFile();
    void components();
    void settingsAcrossRestart();
    void closeAll();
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

void tst_Journey::press(const QKeySequence &keys)
{
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : m_window.get();
    QTest::keySequence(focus, keys);
}

QRect tst_Journey::shownOnCanvas(const QRectF &scene) const
{
    VHDocumentEditor *editor = panel()->documentEditor();
    return QRectF(editor->mapFromViewport(scene.topLeft()), editor->mapFromViewport(scene.bottomRight()))
        .normalized()
        .toAlignedRect()
        .intersected(editor->viewport()->rect());
}

// A person's press, drag and release: the pointer moves in steps.
void tst_Journey::drag(const QPoint &from, const QPoint &to)
{
    QWidget *viewport = panel()->documentEditor()->viewport();
    QTest::mouseMove(viewport, from);
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    for (int i = 1; i <= 6; ++i)
        QTest::mouseMove(viewport, from + (to - from) * i / 6);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
}

VHDocumentPanel *tst_Journey::panelNamed(const QString &name) const
{
    const QList<QMdiSubWindow *> windows = m_window->mdiArea()->subWindowList();
    for (QMdiSubWindow *window : windows) {
        auto *candidate = qobject_cast<VHDocumentPanel *>(window->widget());
        if (candidate && candidate->document()->name() == name)
            return candidate;
    }
    return nullptr;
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
    const Step steps[] = {&tst_Journey::start,         &tst_Journey::newDocumentWithPreset,
                          &tst_Journey::moveArtboard,  &tst_Journey::drawShapes,
                          &tst_Journey::editInPropertyPanel, &tst_Journey::undoRedo,
                          &tst_Journey::save,          &tst_Journey::failedSave,
                          &tst_Journey::saveCompressed, &tst_Journey::reopen,
                          &tst_Journey::importAdobeXd, &tst_Journey::importFigma,
                          &tst_Journey::importBadFile, &tst_Journey::components,
                          &tst_Journey::settingsAcrossRestart, &tst_Journey::closeAll,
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

// Every drawing tool by press, drag and release on the new artboard: one step
// each, the tool goes back to Selection, and the property panel and the
// artboard inspector show the new object. The rectangle comes last, so that
// undoing the edits below comes back to its creation.
void tst_Journey::drawShapes()
{
    QVERIFY(panel());
    IStyleDocument *document = panel()->document();
    VHDocumentEditor *editor = panel()->documentEditor();
    const StyleObjectRef artboard = document->artboardAt(1);
    const QRect shown = shownOnCanvas(document->sceneRect(artboard)).adjusted(10, 10, -10, -10);
    QVERIFY2(shown.width() >= 100 && shown.height() >= 150,
             qPrintable(QStringLiteral("the artboard is in view: %1 x %2 at (%3, %4), scale %5")
                            .arg(shown.width()).arg(shown.height()).arg(shown.left()).arg(shown.top())
                            .arg(editor->scaleFactor())));
    const struct
    {
        const char *tool;
        int kind;
    } shapes[] = {{"Ellipse", StyleObjectKind::Ellipse},
                  {"Line", StyleObjectKind::Line},
                  {"Text", StyleObjectKind::Text},
                  {"Path", StyleObjectKind::Path},
                  {"Rectangle", StyleObjectKind::Rect}};
    const int band = shown.height() / int(std::size(shapes));
    QAction *selection = actionByText(m_window.get(), QStringLiteral("Selection"));
    QVERIFY(selection);
    for (int i = 0; i < int(std::size(shapes)); ++i) {
        const QString tool = QString::fromLatin1(shapes[i].tool);
        const QPoint from(shown.left() + 4, shown.top() + i * band + 4);
        const QPoint to(from.x() + std::min(90, shown.width() / 2), from.y() + std::min(60, band - 12));
        const int children = document->childCount(artboard);
        const int index = historyIndex();
        QVERIFY2(trigger(tool), qPrintable(tool));
        QVERIFY2(!selection->isChecked(), qPrintable(tool));
        drag(from, to);
        if (shapes[i].kind == StyleObjectKind::Path) {
            // A new path stays in node editing until a click elsewhere on
            // the artboard ends it.
            QCOMPARE(historyIndex(), index);
            QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, QPoint(shown.right() - 4, to.y()));
        }
        QTRY_COMPARE(document->childCount(artboard), children + 1);
        QCOMPARE(historyIndex(), index + 1);
        QCOMPARE(undoTip(), QStringLiteral("Create %1 '%1'").arg(tool));
        QVERIFY2(selection->isChecked(), qPrintable(tool + QStringLiteral(": the tool goes back to Selection")));
        QCOMPARE(panel()->toolMode(), 0);

        const StyleObjectRef made = childOfKind(document, artboard, shapes[i].kind);
        QVERIFY2(made, qPrintable(tool));
        if (shapes[i].kind != StyleObjectKind::Path)
            QCOMPARE(document->selectedObject(), made);
        else
            document->select(made);
        QTRY_COMPARE(panel()->propertyPanel()->currentObject(), made.data());
        QTRY_COMPARE(focusedObject(panel()->artboardInspector()->view()), made.data());
    }
    m_drawnRect = document->sceneRect(document->selectedObject());
}

// The rectangle's fill through the property panel's colour button, then a
// width typed in: one step each.
void tst_Journey::editInPropertyPanel()
{
    QVERIFY(panel());
    IStyleDocument *document = panel()->document();
    const StyleObjectRef rect = document->selectedObject();
    QCOMPARE(rect.kind(), int(StyleObjectKind::Rect));
    VHDocumentPropertyPanel *properties = panel()->propertyPanel();
    QVERIFY(properties->appearanceFrame()->fillButton()->isVisible());

    const int index = historyIndex();
    const QColor red(200, 40, 20);
    {
        ColorDialogDriver dialog(red);
        QTest::mouseClick(properties->appearanceFrame()->fillButton(), Qt::LeftButton);
        QCOMPARE(dialog.seen(), 1);
    }
    QCOMPARE(historyIndex(), index + 1);
    QCOMPARE(fillColor(rect.data()), red);
    QCOMPARE(undoTip(), QStringLiteral("Change property 'Fill' for 'Rectangle'"));

    StudioTest::typeInto(properties->shapeFrame()->widthEdit(), QStringLiteral("150"), Qt::Key_Return);
    QCOMPARE(historyIndex(), index + 2);
    QCOMPARE(document->sceneRect(rect).width(), 150.0);
    QCOMPARE(document->sceneRect(rect).height(), m_drawnRect.height());
    QCOMPARE(undoTip(), QStringLiteral("Change property 'Size' for 'Rectangle'"));
}

// Ctrl+Z twice takes the width and the fill back to the rectangle as drawn;
// the Redo keys bring both again.
void tst_Journey::undoRedo()
{
    QVERIFY(panel());
    IStyleDocument *document = panel()->document();
    const StyleObjectRef artboard = document->artboardAt(1);
    const StyleObjectRef rect = childOfKind(document, artboard, StyleObjectKind::Rect);
    QVERIFY(rect);
    const QRectF edited = document->sceneRect(rect);
    const QColor fill = fillColor(rect.data());
    const int index = historyIndex();

    // The keys go to the canvas, as after a click on the selected rectangle
    // (which records nothing); in the width field they would undo its text.
    QTest::mouseClick(panel()->documentEditor()->viewport(), Qt::LeftButton, {},
                      shownOnCanvas(edited).center());
    QCOMPARE(document->selectedObject(), rect);
    QCOMPARE(historyIndex(), index);
    press(QKeySequence::Undo);
    QTRY_VERIFY2(historyIndex() == index - 1, "Ctrl+Z from the canvas undoes the width");
    press(QKeySequence::Undo);
    QTRY_VERIFY2(historyIndex() == index - 2, "Ctrl+Z again undoes the fill");
    QCOMPARE(undoTip(), QStringLiteral("Create Rectangle 'Rectangle'"));
    StyleObject *drawn = document->object(childOfKind(document, artboard, StyleObjectKind::Rect));
    QVERIFY(drawn);
    QCOMPARE(document->sceneRect(StyleObjectRef(drawn)).size(), m_drawnRect.size());
    QVERIFY(fillColor(drawn) != fill);

    press(QKeySequence::Redo);
    QTRY_VERIFY2(historyIndex() == index - 1, "the Redo keys from the canvas redo the fill");
    press(QKeySequence::Redo);
    QTRY_VERIFY2(historyIndex() == index, "the Redo keys again redo the width");
    StyleObject *redone = document->object(childOfKind(document, artboard, StyleObjectKind::Rect));
    QVERIFY(redone);
    QCOMPARE(document->sceneRect(StyleObjectRef(redone)), edited);
    QCOMPARE(fillColor(redone), fill);
    QCOMPARE(undoTip(), QStringLiteral("Change property 'Size' for 'Rectangle'"));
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

// A save that cannot be written (its folder does not exist) shows an error
// and changes nothing: the path, the unsaved work and the file saved before.
void tst_Journey::failedSave()
{
    QVERIFY(panel());
    IStyleDocument *document = panel()->document();
    StudioTest::typeInto(panel()->propertyPanel()->shapeFrame()->widthEdit(), QStringLiteral("180"), Qt::Key_Return);
    QVERIFY(document->isModified());
    const QByteArray saved = fileBytes(m_savedPath);
    QVERIFY(!saved.isEmpty());

    const QString unwritable = m_dir.filePath(QStringLiteral("missing/journey.design"));
    QuestionDriver error(QMessageBox::AcceptRole);
    FileDialogDriver dialog(unwritable);
    QVERIFY(trigger(QStringLiteral("Save (Open Format)...")));
    QCOMPARE(dialog.seen(), 1);
    QCOMPARE(error.titles, QStringList{QStringLiteral("File Save Error")});
    QCOMPARE(panel()->path(), m_savedPath);
    QCOMPARE(document->name(), QStringLiteral("journey"));
    QVERIFY(document->isModified());
    QCOMPARE(shownTitle(m_window.get()), BaseTitle + QStringLiteral(" (journey)*"));
    QCOMPARE(fileBytes(m_savedPath), saved);
    QVERIFY(!QFileInfo::exists(unwritable));
}

// The compressed save: a file that is not the open format, named like the
// open-format save, and the unsaved work is saved.
void tst_Journey::saveCompressed()
{
    QVERIFY(panel());
    IStyleDocument *document = panel()->document();
    m_packedPath = m_dir.filePath(QStringLiteral("journey-packed.design"));
    FileDialogDriver dialog(m_packedPath);
    QVERIFY(trigger(QStringLiteral("Save ...")));
    QCOMPARE(dialog.seen(), 1);
    // The current file is suggested.
    QCOMPARE(dialog.suggestion, QStringLiteral("journey.design"));
    QCOMPARE(panel()->path(), m_packedPath);
    QCOMPARE(document->name(), QStringLiteral("journey-packed"));
    QCOMPARE(shownTitle(m_window.get()), BaseTitle + QStringLiteral(" (journey-packed)"));
    QVERIFY(!document->isModified());
    const QByteArray packed = fileBytes(m_packedPath);
    QVERIFY(!packed.isEmpty());
    QVERIFY2(!packed.startsWith('<') && packed != fileBytes(m_savedPath), "the compressed form is not the XML");
    m_packedCounts = kindCounts(document);
}

// Both saved files open again through the worker, each in a window of its
// own, with what was saved in them.
void tst_Journey::reopen()
{
    QVERIFY(!m_savedPath.isEmpty() && !m_packedPath.isEmpty());
    VHDocumentPanel *first = panel();
    QVERIFY(first);
    const StyleObjectRef artboard = first->document()->artboardAt(1);
    const QRectF moved = first->document()->sceneRect(artboard);
    const QRectF packedRect =
        first->document()->sceneRect(childOfKind(first->document(), artboard, StyleObjectKind::Rect));
    QCOMPARE(packedRect.width(), 180.0);
    {
        // The file is still open in its window: Open shows that window again.
        FileDialogDriver dialog(m_packedPath);
        press(QKeySequence::Open);
        QCOMPARE(dialog.seen(), 1);
        QVERIFY(!m_window->pendingJob());
        QCOMPARE(m_window->mdiArea()->subWindowList().size(), 1);
        QCOMPARE(panel(), first);
    }

    // Closed (it is saved, so nothing is asked) and opened from the files.
    QVERIFY(trigger(QStringLiteral("Cl&ose")));
    QTRY_VERIFY(m_window->mdiArea()->subWindowList().isEmpty());
    const struct
    {
        QString path;
        QMap<int, int> counts;
        qreal width;
    } files[] = {{m_savedPath, m_savedCounts, 150}, {m_packedPath, m_packedCounts, 180}};
    for (const auto &file : files) {
        const int windows = m_window->mdiArea()->subWindowList().size();
        FileDialogDriver dialog(file.path);
        press(QKeySequence::Open);
        // The worker reads the file; its completion opens the window.
        QTRY_COMPARE_WITH_TIMEOUT(m_window->mdiArea()->subWindowList().size(), windows + 1, 5000);
        QCOMPARE(dialog.seen(), 1);
        VHDocumentPanel *reopened = panel();
        QVERIFY(reopened);
        QCOMPARE(reopened->path(), file.path);
        IStyleDocument *document = reopened->document();
        QCOMPARE(kindCounts(document), file.counts);
        QCOMPARE(artboardNames(document), m_savedArtboards);
        QCOMPARE(document->sceneRect(document->artboardAt(1)), moved);
        const StyleObjectRef rect = childOfKind(document, document->artboardAt(1), StyleObjectKind::Rect);
        QCOMPARE(document->sceneRect(rect).width(), file.width);
        QCOMPARE(fillColor(rect.data()), QColor(200, 40, 20));
        QVERIFY(!document->isModified());
    }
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

// A Figma file built as the importer's tests build theirs: its page becomes
// an artboard holding the shapes.
void tst_Journey::importFigma()
{
    using namespace FigmaNodes;
    const QString path = m_dir.filePath(QStringLiteral("screens.fig"));
    QVERIFY(writeFig(path, page({node(2, "ROUNDED_RECTANGLE", QStringLiteral("Card"), 1, QStringLiteral("a"),
                                      {{QStringLiteral("size"), vec(120, 40)},
                                       {QStringLiteral("fillPaints"), QJsonArray{solid(color(0.1, 0.5, 0.9))}}}),
                                 node(3, "ELLIPSE", QStringLiteral("Dot"), 1, QStringLiteral("b"),
                                      {{QStringLiteral("size"), vec(30, 30)}})})));

    const int windows = m_window->mdiArea()->subWindowList().size();
    FileDialogDriver dialog(path);
    QVERIFY(trigger(QStringLiteral("&Figma")));
    QTRY_COMPARE_WITH_TIMEOUT(m_window->mdiArea()->subWindowList().size(), windows + 1, 5000);
    QCOMPARE(dialog.seen(), 1);
    VHDocumentPanel *imported = panel();
    QVERIFY(imported);
    QCOMPARE(imported->path(), QFileInfo(path).absolutePath());
    IStyleDocument *document = imported->document();
    QCOMPARE(document->name(), QStringLiteral("screens"));
    // Pages come before the workspace the importer adds.
    QCOMPARE(artboardNames(document), QStringList({QStringLiteral("Page"), QStringLiteral("Workspace")}));
    const StyleObjectRef page = document->artboardAt(0);
    QCOMPARE(document->childCount(page), 2);
    QVERIFY(childOfKind(document, page, StyleObjectKind::Rect));
    QVERIFY(childOfKind(document, page, StyleObjectKind::Ellipse));
    QCOMPARE(shownTitle(m_window.get()), BaseTitle + QStringLiteral(" (screens)"));
}

// A file that is no Adobe XD archive: the "File Load Error" box, and no window.
void tst_Journey::importBadFile()
{
    const QString path = m_dir.filePath(QStringLiteral("broken.xd"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("not an archive at all\n").repeated(20));
    }
    const int windows = m_window->mdiArea()->subWindowList().size();
    VHDocumentPanel *before = panel();
    QuestionDriver error(QMessageBox::AcceptRole);
    FileDialogDriver dialog(path);
    QVERIFY(trigger(QStringLiteral("Adobe &XD")));
    QTRY_COMPARE_WITH_TIMEOUT(error.seen(), 1, 5000);
    QCOMPARE(dialog.seen(), 1);
    QCOMPARE(error.titles, QStringList{QStringLiteral("File Load Error")});
    QTRY_VERIFY(!m_window->pendingJob());
    QCOMPARE(m_window->mdiArea()->subWindowList().size(), windows);
    QCOMPARE(panel(), before);
}

// The rectangle drawn before becomes a component (Ctrl+T). Made components
// start published: the check box in the Components inspector takes it off the
// ribbon's gallery and puts it back, one step each. Its components are saved
// alone in the open format; then the gallery's item and a click on the canvas
// place an instance.
void tst_Journey::components()
{
    VHDocumentPanel *journey = panelNamed(QStringLiteral("journey-packed"));
    QVERIFY(journey);
    m_window->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(journey->parentWidget()));
    QTRY_COMPARE(panel(), journey);
    IStyleDocument *document = journey->document();
    IStyleComponentRepository *repository = document->componentRepository();
    QVERIFY(repository);
    QCOMPARE(repository->componentCount(), 0);
    const StyleObjectRef artboard = document->artboardAt(1);
    const StyleObjectRef rect = childOfKind(document, artboard, StyleObjectKind::Rect);
    QVERIFY(rect);

    // Chosen in the artboard inspector: one "Select" step.
    VHArtboardInspector *artboards = journey->artboardInspector();
    journey->setCurrentArtboard(1);
    journey->showInspector(artboards);
    QTRY_VERIFY(artboards->isVisible());
    int index = historyIndex();
    int row = -1;
    for (int i = 0; i < artboards->view()->getRowCount() && row < 0; ++i) {
        if (VHInspectorSupport::rowObject(artboards->view(), artboards->view()->getRow(i)) == rect.data())
            row = i;
    }
    QVERIFY(row >= 0);
    QTest::mouseClick(artboards->grid()->gridViewport(), Qt::LeftButton, {}, cellCentre(artboards->view(), row, 0));
    QCOMPARE(document->selectedObject(), rect);
    QCOMPARE(historyIndex(), index + 1);
    QCOMPARE(undoTip(), QStringLiteral("Select 'Rectangle'"));

    QWidget *viewport = journey->documentEditor()->viewport();
    index = historyIndex();
    press(QKeySequence(Qt::CTRL | Qt::Key_T));
    QTRY_COMPARE(historyIndex(), index + 1);
    QCOMPARE(undoTip(), QStringLiteral("Make a Component from 'Rectangle'"));
    QCOMPARE(repository->componentCount(), 1);
    QVERIFY(repository->isPublished(0));

    VHComponentGallery *gallery = nullptr;
    const QList<VHComponentGallery *> galleries = m_window->findChildren<VHComponentGallery *>();
    for (VHComponentGallery *candidate : galleries) {
        if (candidate->isVisible())
            gallery = candidate;
    }
    QVERIFY2(gallery, "the ribbon shows the component gallery");
    QTRY_VERIFY(gallery->item(0));

    VHComponentsInspector *inspector = journey->componentsInspector();
    journey->showInspector(inspector);
    QTRY_VERIFY(inspector->isVisible());
    Kavrin::GridTreeView *view = inspector->view();
    QTRY_VERIFY(view->getRowCount() >= 1);
    const QString name = QStringLiteral("Component - Rectangle");
    QCOMPARE(view->getRow(0).modelIndex(0).data().toString(), name);
    for (const bool published : {false, true}) {
        index = historyIndex();
        const QPoint check = cellCentre(view, 0, 2);
        QVERIFY(check.x() >= 0);
        QTest::mouseClick(inspector->grid()->gridViewport(), Qt::LeftButton, {}, check);
        QTRY_COMPARE(repository->isPublished(0), published);
        QCOMPARE(historyIndex(), index + 1);
        QCOMPARE(undoTip(), QStringLiteral("Component '%1' is %2").arg(name, published ? "published" : "unpublished"));
        QTRY_COMPARE(bool(gallery->item(0)), published);
    }
    QCOMPARE(gallery->item(0)->text(), name);
    QVERIFY(!gallery->item(1));

    {
        const QString path = m_dir.filePath(QStringLiteral("journey.co-design"));
        FileDialogDriver dialog(path);
        QVERIFY(trigger(QStringLiteral("Save Components (Open Format)...")));
        QCOMPARE(dialog.seen(), 1);
        QCOMPARE(dialog.suggestion, QStringLiteral("journey-packed.co-design"));
        const QByteArray saved = fileBytes(path);
        QVERIFY2(saved.startsWith('<') && saved.contains(name.toUtf8()), saved.left(200).constData());
        QCOMPARE(journey->path(), m_packedPath);
    }

    // The gallery's item, then a click on the artboard's free part.
    const int children = document->childCount(artboard);
    index = historyIndex();
    // The pointer comes onto the item before it presses, as a hand's does.
    QWidget *items = gallery->viewport();
    const QPoint item = gallery->itemRect(0).center();
    QTest::mouseMove(items, item - QPoint(2, 2));
    QTest::mouseMove(items, item);
    QTest::mouseClick(items, Qt::LeftButton, {}, item);
    QTRY_VERIFY(journey->toolMode() != 0);
    const QRect board = shownOnCanvas(document->sceneRect(artboard));
    // A point of the artboard clear of its objects and of the selected one's
    // handles, which take a press before any tool: where the shapes drawn
    // before lie follows the canvas's size, so no fixed corner is sure to be
    // free.
    QList<QRect> taken;
    for (int i = 0; i < document->childCount(artboard); ++i)
        taken << shownOnCanvas(document->sceneRect(document->childAt(artboard, i))).adjusted(-16, -16, 16, 16);
    QPoint free(-1, -1);
    for (int y = board.bottom() - 20; y > board.top() + 20 && free.x() < 0; y -= 8) {
        for (int x = board.right() - 20; x > board.left() + 20 && free.x() < 0; x -= 8) {
            if (std::none_of(taken.cbegin(), taken.cend(), [&](const QRect &r) { return r.contains(x, y); }))
                free = QPoint(x, y);
        }
    }
    QVERIFY2(free.x() >= 0, "the artboard shows a free part");
    QTest::mouseMove(viewport, free - QPoint(4, 4));
    QTest::mouseMove(viewport, free);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, free);
    QTRY_VERIFY2(document->childCount(artboard) == children + 1,
                 qPrintable(QStringLiteral("tool %1, steps %2 -> %3, last '%4', artboard shown at (%5, %6) %7 x %8")
                                .arg(journey->toolMode()).arg(index).arg(historyIndex()).arg(undoTip())
                                .arg(board.left()).arg(board.top()).arg(board.width()).arg(board.height())));
    QCOMPARE(historyIndex(), index + 1);
    QCOMPARE(undoTip(), QStringLiteral("Insert Component '%1'").arg(name));
    QCOMPARE(journey->toolMode(), 0);
    QCOMPARE(document->selectedObject().kind(), int(StyleObjectKind::Component));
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

    // Quit with four documents open, some of them unsaved imports or edits:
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

// Close All asks for each modified document: Cancel keeps it open; then Save
// (through the name dialog) and Discard close them.
void tst_Journey::closeAll()
{
    QVERIFY(m_window);
    for (int i = 1; i <= 2; ++i) {
        QVERIFY(trigger(QStringLiteral("&New...")));
        QTRY_COMPARE(m_window->mdiArea()->subWindowList().size(), i);
        QVERIFY(trigger(PresetText));
        QVERIFY(panel()->document()->isModified());
    }
    {
        // Every modified document is asked about, each on its own.
        QuestionDriver cancel(QMessageBox::RejectRole);
        QVERIFY(trigger(QStringLiteral("Close &All")));
        QCOMPARE(cancel.seen(), 2);
        QCOMPARE(cancel.titles, QStringList(2, QStringLiteral("Save Changes")));
        QCOMPARE(m_window->mdiArea()->subWindowList().size(), 2);
        QVERIFY(m_window->isVisible());
    }
    const QString path = m_dir.filePath(QStringLiteral("closed.design"));
    QuestionDriver answers({QMessageBox::AcceptRole, QMessageBox::DestructiveRole});
    FileDialogDriver dialog(path);
    QVERIFY(trigger(QStringLiteral("Close &All")));
    QTRY_VERIFY(m_window->mdiArea()->subWindowList().isEmpty());
    QCOMPARE(answers.seen(), 2);
    QCOMPARE(dialog.seen(), 1);
    QVERIFY(QFileInfo(path).isFile());
    QVERIFY(m_window->isVisible());
    QCOMPARE(shownTitle(m_window.get()), BaseTitle);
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

VH_WIDE_SCREEN_MAIN(tst_Journey)
#include "tst_journey.moc"

