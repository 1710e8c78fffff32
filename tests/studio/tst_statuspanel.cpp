/*
 * Checks the strip of theme, artboard, zoom and panorama controls that belongs to a document
 * panel, and the preview windows that show a render. init() builds a fresh settings object,
 * document and panel, and cleanup() takes them down in the reverse order of use, so tests share no
 * state. A typical test notes the history index, works a control or its slot, then compares the
 * control, the document, the canvas and the number of undo steps. The last two tests open a
 * MainWindow of their own, because there the strip moves between the status bar and the place
 * above its canvas.
 */
#include "StudioTestSupport.h"

#include "design/document/IDocumentHistory.h"
#include "design/document/IHistoryCommand.h"
#include "design/document/IStyleComponentRepository.h"
#include "design/document/IStyleDocumentTheme.h"
#include "design/document/IStyledObjectRender.h"
#include "design/document/StyleDocument.h"
#include "design/model/StyleObject.h"
#include "kavrin/ribbon/RibbonSliderPane.h"
#include "kavrin/widgets/ToggleSwitch.h"
#include "studio/AdobeXdWidget.h"
#include "studio/ComboBoxEdit.h"
#include "studio/CustomToolButton.h"
#include "studio/MainWindow.h"
#include "studio/RenderWidget.h"
#include "studio/SDApplicationSettings.h"
#include "studio/SDDocumentEditorContainer.h"
#include "studio/SDDocumentStatusBarPanel.h"
#include "studio/SDToolButton.h"
#include "studio/VHArtboardsPreview.h"
#include "studio/VHComponentPreview.h"
#include "studio/VHDocumentEditor.h"
#include "studio/VHDocumentPanel.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QToolButton>
#include <QToolBox>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// A render that records what the preview asks of it and when it dies.
class FakeRender : public IStyledObjectRender
{
public:
    // The flag belongs to the test and has to outlive the render, because the destructor writes
    // through this pointer.
    explicit FakeRender(bool *destroyed) : m_destroyed(destroyed) {}
    ~FakeRender() override { *m_destroyed = true; }
    void paint(QPainter *painter, const QRegion &) override
    {
        ++paints;
        painter->fillRect(QRect(QPoint(0, 0), m_size), Qt::red);
    }
    // Three states, with the first one current being 1, the middle one: a box that merely
    // defaulted to its first or last entry would show the wrong index.
    int stateCount() const override { return 3; }
    QString stateName(int index) const override { return QStringLiteral("State %1").arg(index); }
    int currentState() override { return current; }
    // Logs the call even when the index stays the same, so a test can tell a box that was filled
    // silently from one that set the state it already had.
    void setCurrentState(int index) override
    {
        current = index;
        stateCalls << index;
    }
    QPointF position() const override { return QPointF(); }
    QSize size() const override { return m_size; }
    void resize(const QSize &size) override { m_size = size; }
    void save(const QString &) override {}
    void load(const QString &) override {}

    int current = 1;
    int paints = 0;
    QList<int> stateCalls;

private:
    bool *m_destroyed;
    // The starting size is what previewItemBox() counts on: 120x80 plus a one-pixel edge on both
    // sides gives the 122x82 it expects as size hint.
    QSize m_size{120, 80};
};

// Objects released through deleteLater() die only when a deferred-delete event is delivered, and a
// test body does not return to the event loop by itself. The null receiver makes this apply to
// every object with such an event pending, so a closed window can be checked as gone on the next
// line.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Goes through the hidden top-level widgets too, since QApplication lists them regardless of
// visibility. The order is not defined, so callers check that the size is 1 before they take the
// first entry.
template<typename T>
QList<T *> topLevels()
{
    QList<T *> result;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *typed = qobject_cast<T *>(widget))
            result << typed;
    }
    return result;
}

// Gives an empty string when there is nothing to undo, so comparing it with an expected step text
// fails cleanly instead of following a null command.
QString undoText(IStyleDocument *document)
{
    IHistoryCommand *command = document->history()->undoCommand();
    return command ? command->text() : QString();
}

} // namespace

// Holds what one test works on. The document is a plain pointer that this class does not delete;
// it is used between init() and cleanup() and set to null once the panel is gone.
class tst_StatusPanel : public QObject
{
    Q_OBJECT

    std::unique_ptr<SDApplicationSettings> m_settings;
    // The panel is given a raw pointer to the settings, so it is declared after them: if cleanup()
    // did not run, member destruction would still remove the panel first.
    std::unique_ptr<VHDocumentPanel> m_panel;
    StyleDocument *m_document = nullptr;

    SDDocumentStatusBarPanel *status() const { return m_panel->statusPanel(); }
    IStyleDocumentTheme *theme() const { return m_document->documentTheme(); }

private Q_SLOTS:
    void initTestCase()
    {
        StudioTest::installMessageHandler();
        // The tests that open a MainWindow clear the stored settings under this same organization
        // name, so the two must stay equal for the clearing to have an effect.
        QCoreApplication::setOrganizationName(QStringLiteral("Calderwick"));
    }

    // Builds the state that the literal indices in the tests rely on: the artboard "Board" is at
    // index 1, after the workspace the document starts with, and the theme "Dark" is at index 1,
    // after the first theme. The panel comes last, so its strip has to pick up entries that
    // already exist and not just later changes.
    void init()
    {
        m_settings = std::make_unique<SDApplicationSettings>(nullptr);
        m_document = StyleDocument::create();
        m_document->addArtboard(QStringLiteral("Board"), QSize(400, 300));
        theme()->insertTheme(QStringLiteral("Dark"), -1);
        m_panel = std::make_unique<VHDocumentPanel>(nullptr, m_document, m_settings.get());
        // Wide enough that the canvas beside the property panel takes the whole strip.
        // The strip is measured against the canvas beside the property panel alone.
        m_panel->toolBox()->hide();
        m_panel->resize(1200, 600);
    }

    void cleanup()
    {
        // The panel goes first because it works on both the document and the settings.
        m_panel.reset();
        m_document = nullptr;
        m_settings.reset();
        // A failed check returns from a test early and can leave its preview open, while
        // playAllOpensAPreview() requires that none exists when it starts. Deleting inside the
        // loop leaves the iteration intact, since topLevelWidgets() returns a list by value.
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<VHPreviewBase *>(widget) || qobject_cast<AdobeXdWidget *>(widget))
                delete widget;
        }
        // Comes after the widgets are gone, so messages logged while they are torn down are
        // already in when the check runs.
        StudioTest::checkMessages();
    }

    void builtWithThePanel();
    void themeCommands_data();
    void themeCommands();
    void firstThemeCannotBeRemoved();
    void renames_data();
    void renames();
    void zoomShown_data();
    void zoomShown();
    void sliderZoomsTheCanvas();
    void artboardBoxFollowsTheDocument();
    void panoramaAndArtboardChoice();
    void playAllOpensAPreview();
    void previewsDieWithTheirRender_data();
    void previewsDieWithTheirRender();
    void previewItemBox();
    void componentPreviewLeavesTheDocument();
    void stripMovesAboveTheCanvas();
    void mainWindowHostsTheStrip();
    void closedWindowDeletesItsStripOnce();
};

void tst_StatusPanel::builtWithThePanel()
{
    SDDocumentStatusBarPanel *strip = status();
    QVERIFY(strip);
    // Without a main window nobody has placed the strip, so it has no parent. The tests that need
    // it on screen either show it as its own window or have it moved above the canvas.
    QVERIFY(!strip->parentWidget());
    QCOMPARE(strip->panel(), m_panel.get());
    QCOMPARE(strip->zoomSlider()->value(), 100);
    QCOMPARE(strip->zoomButton()->text(), QStringLiteral("100%"));
    QCOMPARE(strip->themeBox()->count(), 2);
    QCOMPARE(strip->themeBox()->itemText(1), QStringLiteral("Dark"));
    QCOMPARE(strip->artboardBox()->count(), m_document->artboardCount());
    QCOMPARE(strip->artboardBox()->itemText(1), QStringLiteral("Board"));
    QVERIFY(strip->panoramaSwitch()->isOn());
    QCOMPARE(strip->panoramaSwitch()->text(), QStringLiteral("Panorama"));
    // The box becomes editable for a rename. With the default policy of QComboBox, Return would
    // append the typed name as a new entry instead of leaving it to the rename.
    QCOMPARE(strip->themeBox()->insertPolicy(), QComboBox::NoInsert);
    // The zoom button keeps one width for every percentage.
    const int width = strip->zoomButton()->sizeHint().width();
    // The factor is a multiple and not a percentage: 50.0 is shown as 5000%, the widest text, as
    // the canvas goes no higher.
    m_panel->setZoomFactor(50.0);
    QCOMPARE(strip->zoomButton()->sizeHint().width(), width);
    QVERIFY(width >= strip->zoomButton()->fontMetrics().horizontalAdvance(QStringLiteral("5000%")));
}

// A row names the action, the undo text it must record, the themes left after the first, and the
// theme that is current afterwards.
void tst_StatusPanel::themeCommands_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("stepText");
    // The themes after the first, which keeps its own name.
    QTest::addColumn<QStringList>("themes");
    QTest::addColumn<int>("current");

    // Creating appends the theme but does not switch to it: with two themes present the new one is
    // "Theme - 2", and index 0 stays current.
    QTest::newRow("create") << "create" << "Add Theme 'Theme - 2'"
                            << QStringList{QStringLiteral("Dark"), QStringLiteral("Theme - 2")} << 0;
    QTest::newRow("switch") << "switch" << "Change Theme 'Dark'" << QStringList{QStringLiteral("Dark")} << 1;
    // Removing the current theme at index 1 leaves just the first one, so the current index has to
    // fall back to 0.
    QTest::newRow("remove") << "remove" << "Remove Theme 'Dark'" << QStringList{} << 0;
}

// Runs one action through the strip's own controls and checks three things: one undo step with the
// right text, the document's themes, and the box showing the same list and selection.
void tst_StatusPanel::themeCommands()
{
    QFETCH(QString, action);
    QFETCH(QString, stepText);
    QFETCH(QStringList, themes);
    QFETCH(int, current);
    // The first theme's name comes from the document, which the data function has no access to, so
    // it is put in front of the expected list here.
    themes.prepend(theme()->themeName(0));

    SDDocumentStatusBarPanel *strip = status();
    // Removing applies to the current theme, so "Dark" must be chosen first. Switching is an undo
    // step itself, which is why it happens before the history index is read: only the removal may
    // then count.
    if (action == QLatin1String("remove")) {
        strip->themeBox()->setCurrentIndex(1);
        QCOMPARE(theme()->currentTheme(), 1);
        QVERIFY(strip->removeThemeButton()->isEnabled());
    }
    const int index = m_document->history()->index();
    if (action == QLatin1String("create"))
        QTest::mouseClick(strip->createThemeButton(), Qt::LeftButton);
    else if (action == QLatin1String("switch"))
        strip->themeBox()->setCurrentIndex(1);
    else
        QTest::mouseClick(strip->removeThemeButton(), Qt::LeftButton);

    QCOMPARE(m_document->history()->index(), index + 1);
    QCOMPARE(undoText(m_document), stepText);
    QStringList names;
    for (int i = 0; i < theme()->themeCount(); ++i)
        names << theme()->themeName(i);
    QCOMPARE(names, themes);
    QCOMPARE(theme()->currentTheme(), current);
    // The box shows what the document has, on the current theme.
    QStringList shown;
    for (int i = 0; i < strip->themeBox()->count(); ++i)
        shown << strip->themeBox()->itemText(i);
    QCOMPARE(shown, themes);
    QCOMPARE(strip->themeBox()->currentIndex(), current);
    // The first theme cannot be removed, so the button follows the current index: enabled after
    // "switch" (1), disabled after "create" and "remove" (both 0).
    QCOMPARE(strip->removeThemeButton()->isEnabled(), current > 0);

    m_panel->undo();
    QCOMPARE(m_document->history()->index(), index);
}

void tst_StatusPanel::firstThemeCannotBeRemoved()
{
    SDDocumentStatusBarPanel *strip = status();
    QCOMPARE(theme()->currentTheme(), 0);
    QVERIFY(!strip->removeThemeButton()->isEnabled());
    const int index = m_document->history()->index();
    // Calls the slot directly, because a disabled button would swallow a click. The guard
    // therefore has to be in the slot as well, not just in the button's state.
    strip->removeThemeClicked();
    QCOMPARE(m_document->history()->index(), index);
    QCOMPARE(theme()->themeCount(), 2);
    // Switching to the first theme again disables the button again.
    strip->themeBox()->setCurrentIndex(1);
    QVERIFY(strip->removeThemeButton()->isEnabled());
    strip->themeBox()->setCurrentIndex(0);
    QVERIFY(!strip->removeThemeButton()->isEnabled());
}

void tst_StatusPanel::renames_data()
{
    QTest::addColumn<bool>("themeBox");
    QTest::addColumn<QString>("stepText");
    QTest::newRow("theme") << true << "Rename Theme 'Dark'";
    QTest::newRow("artboard") << false << "Rename Artboard 'Board'";
}

// Goes through a rename as a user does it: the button makes the box editable, the new name is
// typed over the old one, and Return commits it as a single step and closes the edit.
void tst_StatusPanel::renames()
{
    QFETCH(bool, themeBox);
    QFETCH(QString, stepText);

    SDDocumentStatusBarPanel *strip = status();
    // The line edit can take keyboard focus only in an active window, so the parentless strip is
    // shown and activated as a window of its own.
    strip->show();
    QApplication::setActiveWindow(strip);
    QVERIFY(QTest::qWaitForWindowActive(strip));
    ComboBoxEdit *box = themeBox ? strip->themeBox() : strip->artboardBox();
    QToolButton *rename = themeBox ? strip->renameThemeButton() : strip->renameArtboardButton();
    QVERIFY(!themeBox || !qobject_cast<CustomToolButton *>(rename));
    QVERIFY(themeBox || qobject_cast<CustomToolButton *>(rename));
    // Choosing a theme records a step, so the entry is picked before the history index is noted.
    box->setCurrentIndex(1);
    const int index = m_document->history()->index();

    QTest::mouseClick(rename, Qt::LeftButton);
    QVERIFY(box->isEditable());
    QLineEdit *edit = box->lineEdit();
    QVERIFY(edit);
    QTRY_VERIFY(edit->hasFocus());
    // Without this the typed letters could be added to the old name instead of replacing it.
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("Renamed"));
    // Committing makes the box non-editable again, and QComboBox disposes of its line edit then,
    // so the edit pointer must not be used beyond this point.
    QTest::keyClick(edit, Qt::Key_Return);

    QCOMPARE(m_document->history()->index(), index + 1);
    // The step text carries the old name: renaming "Dark" to "Renamed" reads "Rename Theme
    // 'Dark'".
    QCOMPARE(undoText(m_document), stepText);
    QVERIFY(!box->isEditable());
    const QString now = themeBox ? theme()->themeName(1) : m_document->artboardName(1);
    QCOMPARE(now, QStringLiteral("Renamed"));
    QCOMPARE(box->itemText(1), QStringLiteral("Renamed"));
    QCOMPARE(box->count(), themeBox ? 2 : m_document->artboardCount());
    // Leaving the box afterwards records nothing more.
    strip->zoomButton()->setFocus();
    // Lets pending focus events arrive: a line edit reports the end of editing on Return and on
    // losing focus, and the second report must not record the same rename twice.
    QApplication::processEvents();
    QCOMPARE(m_document->history()->index(), index + 1);
    strip->hide();
}

// Percentages are rounded, not cut off: 0.125 is 12.5 and shows 13, while 0.994 is 99.4 and shows
// 99. The last row is the top of the canvas range.
void tst_StatusPanel::zoomShown_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<int>("percent");
    QTest::newRow("0.125") << 0.125 << 13;
    QTest::newRow("0.03") << 0.03 << 3;
    QTest::newRow("1") << 1.0 << 100;
    QTest::newRow("0.994") << 0.994 << 99;
    QTest::newRow("50") << 50.0 << 5000;
}

void tst_StatusPanel::zoomShown()
{
    QFETCH(double, factor);
    QFETCH(int, percent);
    SDDocumentStatusBarPanel *strip = status();
    // The slider has to follow without emitting valueChanged. If it did emit, the rounded
    // percentage would travel back to the canvas: 0.125 is shown as 13 and would return as 0.13,
    // which the exact comparison of the scale factor below rules out.
    QSignalSpy zooms(strip->zoomSlider(), &Kavrin::RibbonSliderPane::valueChanged);

    // The canvas reports its zoom to the panel, which shows it.
    QVERIFY(m_panel->documentEditor()->setScaleFactor(2.0));
    // The detour over 2.0 makes this a real change in each row, including the one that asks for
    // 1.0, the zoom the strip shows at the start.
    QVERIFY(m_panel->documentEditor()->setScaleFactor(factor));
    QCOMPARE(strip->zoomButton()->text(), QStringLiteral("%1%").arg(percent));
    QCOMPARE(strip->zoomSlider()->value(), percent);
    QCOMPARE(zooms.count(), 0);
    QCOMPARE(m_panel->documentEditor()->scaleFactor(), factor);

    // Settings put the slider back to 100; the button keeps what it shows.
    m_panel->settingsUpdated(m_settings.get());
    QCOMPARE(strip->zoomSlider()->value(), 100);
    QCOMPARE(strip->zoomButton()->text(), QStringLiteral("%1%").arg(percent));
}

// Follows the zoom in the other direction, from slider and button to the canvas and back to the
// button text, including the limit and the button's switching between fit and 100%.
void tst_StatusPanel::sliderZoomsTheCanvas()
{
    SDDocumentStatusBarPanel *strip = status();
    VHDocumentEditor *editor = m_panel->documentEditor();
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
    strip->zoomSlider()->setValue(250);
    QCOMPARE(editor->scaleFactor(), 2.5);
    QCOMPARE(strip->zoomButton()->text(), QStringLiteral("250%"));
    // The canvas clamps to its range and the strip follows it.
    strip->zoomChanged(9000);
    // 9000 percent asks for a factor of 90.0. The canvas stops at 50.0, and the button shows what
    // the canvas reached instead of what was asked for.
    QCOMPARE(editor->scaleFactor(), 50.0);
    QCOMPARE(strip->zoomButton()->text(), QStringLiteral("5000%"));
    // The zoom button fits the content (at once, without the animation).
    editor->setKineticAnimationEnabled(false);
    strip->zoomButton()->click();
    // Can be read right after the click because the animation is off; with it on, the factor might
    // still be on its way.
    const double fitted = editor->scaleFactor();
    QVERIFY(fitted < 50.0);
    QCOMPARE(strip->zoomButton()->text(), QStringLiteral("%1%").arg(std::lround(fitted * 100.0)));
    // On the fitted view the button does what its tip says, 100%, with the
    // content in the middle; clicked again, it fits once more.
    QVERIFY(std::abs(fitted - 1.0) > 0.01);
    // The check above keeps the fitted factor away from 1.0; were they the same, this click could
    // not be told from one that does nothing.
    strip->zoomButton()->click();
    QCOMPARE(editor->scaleFactor(), 1.0);
    QCOMPARE(strip->zoomButton()->text(), QStringLiteral("100%"));
    // mapFromViewport() is given a point in document coordinates here and yields one in the
    // viewport, whatever its name suggests.
    const QPointF middle = editor->mapFromViewport(editor->documentRectOf(editor->contentObject().data()).center());
    QVERIFY(QLineF(middle, QRectF(editor->viewport()->rect()).center()).length() <= 1.0);
    strip->zoomButton()->click();
    QCOMPARE(editor->scaleFactor(), fitted);
    // Leaves the fitted view first, so the next call has to change the zoom. A null object at 1.0
    // must land on the same factor as the button's fit.
    strip->zoomChanged(300);
    editor->zoomToObject(StyleObjectRef(), 1.0);
    QCOMPARE(editor->scaleFactor(), fitted);
}

void tst_StatusPanel::artboardBoxFollowsTheDocument()
{
    ComboBoxEdit *box = status()->artboardBox();
    // The box moves its current index to a new artboard, yet must not emit the change: following
    // the document is not a choice made by the user.
    QSignalSpy changes(box, &QComboBox::currentIndexChanged);
    const int before = m_document->artboardCount();
    m_panel->createArtboard(QStringLiteral("Phone"), QSize(393, 852));
    QCOMPARE(m_document->artboardCount(), before + 1);
    const int index = m_document->artboardIndexOf(m_document->artboardAt(before));
    QCOMPARE(box->count(), before + 1);
    QCOMPARE(box->itemText(index), QStringLiteral("Phone"));
    QCOMPARE(box->currentIndex(), index);
    QCOMPARE(changes.count(), 0);

    // Renamed in the document, renamed in the box.
    m_document->beginCommand(49, QStringLiteral("Phone"));
    // The surrounding beginCommand() and endCommand() make the rename one undo step of its own,
    // separate from the creation before it.
    m_document->renameArtboard(index, QStringLiteral("Tablet"));
    m_document->endCommand(false);
    QCOMPARE(box->itemText(index), QStringLiteral("Tablet"));

    // The first undo takes back the rename and the second the creation. The single redo then
    // restores the creation alone, so the entry reads "Phone" and not "Tablet".
    m_panel->undo();
    m_panel->undo();
    QCOMPARE(box->count(), before);
    QCOMPARE(changes.count(), 0);
    m_panel->redo();
    QCOMPARE(box->count(), before + 1);
    QCOMPARE(box->itemText(index), QStringLiteral("Phone"));

    // A rebuild fills the box the same way.
    status()->rebuild();
    // The box is fetched from the strip again, because a pointer taken before a rebuild cannot be
    // relied on after it.
    QCOMPARE(status()->artboardBox()->count(), before + 1);
    QCOMPARE(status()->artboardBox()->itemText(index), QStringLiteral("Phone"));
}

// Choosing an artboard means two things: in panorama mode it selects the board within the whole
// tree, and out of it the canvas shows that board alone.
void tst_StatusPanel::panoramaAndArtboardChoice()
{
    SDDocumentStatusBarPanel *strip = status();
    VHDocumentEditor *editor = m_panel->documentEditor();
    const StyleObjectRef board = m_document->artboardAt(1);
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
    strip->artboardBox()->setCurrentIndex(1);
    // In panorama mode the canvas keeps the whole tree.
    QVERIFY(!editor->shownArtboard());
    QCOMPARE(m_document->selectedObject(), board);

    editor->setKineticAnimationEnabled(false);
    strip->panoramaSwitch()->click();
    QVERIFY(!m_panel->isPanorama());
    QCOMPARE(editor->shownArtboard(), board);
    const double fitted = editor->scaleFactor();
    // Turning panorama off has already fitted the board, so zooming to it at 1.0 must leave the
    // factor as it is.
    editor->zoomToObject(board, 1.0);
    QCOMPARE(editor->scaleFactor(), fitted);

    // Without a current artboard the switch only stores the flag.
    strip->artboardBox()->setCurrentIndex(-1);
    strip->panoramaClicked(true);
    QVERIFY(m_panel->isPanorama());
    // With no entry chosen there is no artboard to act on, so the canvas stays on the board it had
    // although the flag has changed.
    QCOMPARE(editor->shownArtboard(), board);

    // A rebuild takes the panorama flag without clicking.
    strip->rebuild();
    QVERIFY(status()->panoramaSwitch()->isOn());
}

void tst_StatusPanel::playAllOpensAPreview()
{
    QVERIFY(topLevels<VHArtboardsPreview>().isEmpty());
    // The preview opens on the board, at its size, not on the empty
    // workspace that comes first.
    QVERIFY(m_document->artboardName(0) != QLatin1String("Board"));
    QTest::mouseClick(status()->playAllButton(), Qt::LeftButton);
    const QList<VHArtboardsPreview *> previews = topLevels<VHArtboardsPreview>();
    QCOMPARE(previews.size(), 1);
    // The window deletes itself after closing, so it is held in a QPointer, which turns null when
    // that happens.
    QPointer<VHArtboardsPreview> preview = previews.first();
    QVERIFY(preview->isVisible());
    QVERIFY(!preview->parentWidget());
    // Qt quits when the last window with this attribute closes; without it, a preview left open
    // does not keep the application running.
    QVERIFY(!preview->testAttribute(Qt::WA_QuitOnClose));
    QCOMPARE(preview->itemBox()->count(), m_document->artboardCount());
    QCOMPARE(preview->itemBox()->itemText(1), QStringLiteral("Board"));
    QCOMPARE(preview->itemBox()->currentIndex(), 1);
    QCOMPARE(preview->render()->size(), QSize(400, 300));
    QVERIFY2(preview->renderWidget()->width() >= 400 && preview->renderWidget()->height() >= 300,
             qPrintable(QStringLiteral("%1x%2").arg(preview->width()).arg(preview->height())));
    QVERIFY(preview->close());
    flushDeletes();
    QVERIFY(preview.isNull());

    // A second board holding the selection is the one opened.
    m_document->beginCommand(48, QStringLiteral("Wide"));
    const int wide = m_document->addArtboard(QStringLiteral("Wide"), QSize(500, 120));
    m_document->endCommand(false);
    // The selection decides which artboard the preview starts on, so the first "Board" is no
    // longer the one expected.
    m_document->select(m_document->artboardAt(wide));
    QTest::mouseClick(status()->playAllButton(), Qt::LeftButton);
    QCOMPARE(topLevels<VHArtboardsPreview>().size(), 1);
    preview = topLevels<VHArtboardsPreview>().first();
    QCOMPARE(preview->itemBox()->currentText(), QStringLiteral("Wide"));
    QCOMPARE(preview->render()->size(), QSize(500, 120));
    // The preview pages through its own copy.
    const StyleObjectRef selected = m_document->selectedObject();
    // Index 1 is "Board" again, so the render changes from 500x120 to 400x300 while the document's
    // selection must stay on "Wide".
    preview->itemBox()->setCurrentIndex(1);
    QCOMPARE(preview->render()->currentState(), 1);
    QCOMPARE(preview->render()->size(), QSize(400, 300));
    // The window's preferred size follows the artboard shown.
    QVERIFY(preview->sizeHint().width() >= 400);
    QVERIFY(preview->sizeHint().height() >= 300);
    QCOMPARE(m_document->selectedObject(), selected);

    QVERIFY(preview->close());
    flushDeletes();
    QVERIFY(preview.isNull());
}

void tst_StatusPanel::previewsDieWithTheirRender_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("object") << 0;
    QTest::newRow("component") << 1;
    QTest::newRow("artboards") << 2;
}

void tst_StatusPanel::previewsDieWithTheirRender()
{
    QFETCH(int, kind);
    bool destroyed = false;
    // Allocated on the heap and handed to the window, which owns it from then on; the test does
    // not delete it but watches the flag.
    auto *render = new FakeRender(&destroyed);
    QWidget *window = nullptr;
    if (kind == 0)
        window = new AdobeXdWidget(render);
    else if (kind == 1)
        window = new VHComponentPreview(render);
    else
        window = new VHArtboardsPreview(render);
    QPointer<QWidget> guard = window;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Shows that the window draws through the render it was given, not just that it opened.
    QVERIFY(render->paints > 0);
    QVERIFY(window->close());
    flushDeletes();
    QVERIFY(guard.isNull());
    QVERIFY(destroyed);
}

void tst_StatusPanel::previewItemBox()
{
    bool destroyed = false;
    auto *render = new FakeRender(&destroyed);
    // This preview lives on the stack and must not be closed: close() would schedule its deletion,
    // as the test above relies on. The flag is declared before it and so outlives the render.
    VHComponentPreview preview(render);
    // Filled on the render's own state without telling the render anything.
    QCOMPARE(preview.itemBox()->count(), 3);
    QCOMPARE(preview.itemBox()->itemText(2), QStringLiteral("State 2"));
    QCOMPARE(preview.itemBox()->currentIndex(), 1);
    QVERIFY(render->stateCalls.isEmpty());
    preview.itemBox()->setCurrentIndex(2);
    QCOMPARE(render->stateCalls, QList<int>{2});
    // The window wants the object's size inside its one-pixel edge, and
    // resizing the drawing area resizes the object.
    QCOMPARE(preview.renderWidget()->sizeHint(), QSize(122, 82));
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    preview.resize(400, 300);
    // The drawing area keeps one pixel on each side for its edge, so the object gets two less in
    // both directions. The comparison waits, since the layout reacts to the resize through events.
    QTRY_COMPARE(render->size(), preview.renderWidget()->size() - QSize(2, 2));
    QVERIFY(render->size().width() > 300);

    // A window without a render has no size to ask for. grab() forces a paint although the window
    // is not shown, so painting has to cope with the null render too.
    AdobeXdWidget bare(nullptr);
    QVERIFY(!bare.sizeHint().isValid());
    bare.resize(50, 40);
    QVERIFY(!bare.grab().isNull());
}

void tst_StatusPanel::componentPreviewLeavesTheDocument()
{
    StyleObject *board = m_document->artboardAt(1).data();
    StyleObject *rect = m_document->createObject(QUuid::createUuid(), QUuid(), StyleObjectKind::Rect,
                                                 StyleObjectRef(board), -1, QStringLiteral("Master"));
    const StyleObjectRef component = m_document->componentRepository()->createComponent(StyleObjectRef(rect));
    QVERIFY(component);
    m_document->componentRepository()->addState(component);
    // The preview needs a second state to switch to, or changing the index would prove nothing.
    QVERIFY(m_document->stateCount(component) >= 2);
    const int state = m_document->activeStateIndex(component);
    IStyledObjectRender *render = m_document->createRender(component);
    QVERIFY(render);
    VHComponentPreview preview(render);
    // Picks a state that differs from the document's active one, so a preview that wrote through
    // to the document would be noticed below.
    const int other = state == 0 ? 1 : 0;
    preview.itemBox()->setCurrentIndex(other);
    QCOMPARE(render->currentState(), other);
    QCOMPARE(m_document->activeStateIndex(component), state);
}

void tst_StatusPanel::stripMovesAboveTheCanvas()
{
    SDDocumentStatusBarPanel *strip = status();
    SDDocumentEditorContainer *container = m_panel->editorContainer();
    VHDocumentEditor *editor = m_panel->documentEditor();
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
    const QSize full = container->size();
    QCOMPARE(editor->geometry(), QRect(QPoint(0, 0), full));

    m_settings->setStatusBarVisible(false);
    // No main window is there to pass the change on, so the test hands the settings to the panel
    // itself.
    m_panel->settingsUpdated(m_settings.get());
    QCOMPARE(strip->parentWidget(), container);
    QVERIFY(strip->isVisible());
    const int h = strip->sizeHint().height();
    QVERIFY(h > 0);
    QCOMPARE(strip->geometry(), QRect(0, 0, full.width(), h));
    // Strip and canvas share the container without overlap: with a container 600 high and a strip
    // of 30, the canvas starts at 30 and gets 570.
    QCOMPARE(editor->geometry(), QRect(0, h, full.width(), full.height() - h));
    // Rebuilt on the way in: the boxes hold the document's entries.
    QCOMPARE(strip->artboardBox()->count(), m_document->artboardCount());
    QCOMPARE(strip->themeBox()->count(), 2);
    // Applying the same settings again leaves it where it is.
    ComboBoxEdit *box = strip->artboardBox();
    m_panel->settingsUpdated(m_settings.get());
    // Compares pointers, not contents: a rebuild could bring the same entries in a new box, and
    // applying unchanged settings must not cause one.
    QCOMPARE(strip->artboardBox(), box);
    container->resize(full.width() - 100, full.height());
    QCOMPARE(editor->geometry(), QRect(0, h, full.width() - 100, full.height() - h));
    container->resize(full);

    m_settings->setStatusBarVisible(true);
    m_panel->settingsUpdated(m_settings.get());
    QVERIFY(!strip->parentWidget());
    QCOMPARE(editor->geometry(), QRect(QPoint(0, 0), full));
    QCOMPARE(m_panel->statusPanel(), strip);
}

void tst_StatusPanel::mainWindowHostsTheStrip()
{
    // The temporary object clears the user's stored settings and is destroyed at the end of the
    // statement, which writes the change out before MainWindow is built. The test then starts from
    // the defaults, with the status bar enabled.
    std::unique_ptr<QSettings>(new QSettings(QSettings::NativeFormat, QSettings::UserScope,
                                             QStringLiteral("Calderwick"), QCoreApplication::applicationName()))
        ->clear();
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!window.statusBar()->isVisible());

    window.newDocument();
    window.newDocument();
    const QList<QMdiSubWindow *> windows = window.mdiArea()->subWindowList(QMdiArea::CreationOrder);
    QCOMPARE(windows.size(), 2);
    auto *first = qobject_cast<VHDocumentPanel *>(windows.at(0)->widget());
    auto *second = qobject_cast<VHDocumentPanel *>(windows.at(1)->widget());
    // Creating the second document made its window the newest, so the first is activated
    // explicitly before its strip is expected in the bar.
    window.mdiArea()->setActiveSubWindow(windows.at(0));
    QVERIFY(window.settings()->isStatusBarVisible());
    QVERIFY(window.statusBar()->isVisible());
    QCOMPARE(first->statusPanel()->parentWidget(), window.statusBar());
    QVERIFY(first->statusPanel()->isVisible());
    QCOMPARE(first->statusPanel()->artboardBox()->count(), first->document()->artboardCount());

    // Only the current document's strip shows.
    window.mdiArea()->setActiveSubWindow(windows.at(1));
    QCOMPARE(second->statusPanel()->parentWidget(), window.statusBar());
    QVERIFY(second->statusPanel()->isVisible());
    QVERIFY(!first->statusPanel()->isVisible());
    window.mdiArea()->setActiveSubWindow(windows.at(0));
    QVERIFY(first->statusPanel()->isVisible());
    QVERIFY(!second->statusPanel()->isVisible());

    // Off: every strip goes above its canvas and the status bar hides.
    window.settings()->setStatusBarVisible(false);
    QVERIFY(!window.statusBar()->isVisible());
    for (VHDocumentPanel *panel : {first, second}) {
        QCOMPARE(panel->statusPanel()->parentWidget(), panel->editorContainer());
        // The canvas begins right below the strip, and this has to hold for the window that is not
        // current as well.
        QCOMPARE(panel->documentEditor()->y(), panel->statusPanel()->height());
    }
    QVERIFY(first->statusPanel()->isVisible());

    // On: the current one goes back into the status bar, the other waits
    // outside until its window becomes current.
    window.settings()->setStatusBarVisible(true);
    QVERIFY(window.statusBar()->isVisible());
    QCOMPARE(first->statusPanel()->parentWidget(), window.statusBar());
    QVERIFY(first->statusPanel()->isVisible());
    QVERIFY(!second->statusPanel()->parentWidget());
    QCOMPARE(first->documentEditor()->y(), 0);
    QCOMPARE(second->documentEditor()->y(), 0);
}

void tst_StatusPanel::closedWindowDeletesItsStripOnce()
{
    std::unique_ptr<QSettings>(new QSettings(QSettings::NativeFormat, QSettings::UserScope,
                                             QStringLiteral("Calderwick"), QCoreApplication::applicationName()))
        ->clear();
    // Kept on the heap so that the test can destroy the main window midway and look at the result.
    auto window = std::make_unique<MainWindow>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->newDocument();
    window->newDocument();
    const QList<QMdiSubWindow *> windows = window->mdiArea()->subWindowList(QMdiArea::CreationOrder);
    QCOMPARE(windows.size(), 2);
    window->mdiArea()->setActiveSubWindow(windows.at(0));
    auto *panel = qobject_cast<VHDocumentPanel *>(windows.at(0)->widget());
    QPointer<SDDocumentStatusBarPanel> strip = panel->statusPanel();
    QCOMPARE(strip->parentWidget(), window->statusBar());
    // Counts the signal, since a null QPointer alone would not show how often the deletion ran.
    QSignalSpy destroyed(strip.data(), &QObject::destroyed);

    QVERIFY(windows.at(0)->close());
    flushDeletes();
    QCOMPARE(window->mdiArea()->subWindowList().size(), 1);
    QCOMPARE(destroyed.count(), 1);
    QVERIFY(strip.isNull());
    // The next window's strip takes the bar.
    auto *other = qobject_cast<VHDocumentPanel *>(window->mdiArea()->subWindowList().constFirst()->widget());
    // Waits, because the remaining window may become current only after further events.
    QTRY_COMPARE(other->statusPanel()->parentWidget(), window->statusBar());
    QVERIFY(window->statusBar()->isVisible());

    // The status bar goes first with the main window when the strip is still
    // in it; the panel must not delete it again.
    QPointer<SDDocumentStatusBarPanel> last = other->statusPanel();
    QSignalSpy lastDestroyed(last.data(), &QObject::destroyed);
    window.reset();
    QCOMPARE(lastDestroyed.count(), 1);
    QVERIFY(last.isNull());
}

// The class uses Q_OBJECT inside a .cpp, so the moc output is included after it, where the class
// is already defined.
VH_WIDE_SCREEN_MAIN(tst_StatusPanel)
#include "tst_statuspanel.moc"
