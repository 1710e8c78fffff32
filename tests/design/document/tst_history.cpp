/*
 * Exercises the document's undo history: edits run between beginCommand() and endCommand() on a
 * real StyleDocument, steps are undone and redone, and the result is checked. A textual dump
 * compares whole document states, while a recording listener shows which notifications went out
 * and in what order. Three tests push hand-made logging steps straight into the history manager to
 * pin down replay order and ownership; the later ones go through object, theme, selection and
 * component edits. Edits made outside a command leave no step, so tests use them for setup that
 * undo must not touch.
 */
#include "DocumentDump.h"
#include "RecordingDocumentListener.h"

#include "design/document/DocumentHistoryManager.h"
#include "design/document/IHistoryCommand.h"
#include "design/document/IStyleComponentRepository.h"
#include "design/document/IStyleDocumentTheme.h"
#include "design/document/StyleDocument.h"
#include "design/document/StyleObjectHistoryCommand.h"
#include "design/model/StyleComponent.h"
#include "design/model/StyleComponentSync.h"
#include "design/model/StyleShape.h"
#include "design/model/StyleShapeStroke.h"

#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// A step that logs what happens to it and checks the document's replay state.
class LoggingCommand : public HistoryCommand
{
public:
    // Neither pointer is owned. The log has to outlive the document, because the history deletes
    // its steps when the document goes and the destructor still writes a line; the tests therefore
    // declare the log before the document.
    LoggingCommand(QStringList *log, StyleDocument *document, const QString &name)
        : m_log(log), m_document(document), m_name(name)
    {
        setText(name);
    }
    // Writes the name alone and leaves m_document untouched, since this may run while the document
    // itself is being destroyed.
    ~LoggingCommand() override { *m_log << QStringLiteral("delete %1").arg(m_name); }
    void undo() override
    {
        *m_log << QStringLiteral("undo %1 %2").arg(m_name).arg(replayState());
    }
    void redo() override
    {
        *m_log << QStringLiteral("redo %1 %2").arg(m_name).arg(replayState());
    }

private:
    // Packs three flags into one word in the order replaying, command open, busy. Each bool prints
    // as 1 or 0, so 111 means that all three hold at the moment of the call.
    QString replayState() const
    {
        return QStringLiteral("%1%2%3")
            .arg(m_document->historyManager()->isReplaying())
            .arg(m_document->isCommandOpen())
            .arg(m_document->isBusy());
    }

    QStringList *m_log;
    StyleDocument *m_document;
    QString m_name;
};

// Makes a rectangle with a fresh uuid below parent; an index of -1 puts it after the existing
// children. The raw pointer should not be relied on once the creation is undone: tests note the
// uuid first and ask the tree again.
StyleObject *makeRect(StyleDocument *document, StyleObject *parent, const QString &name = QString(),
                      int index = -1)
{
    return document->createObject(QUuid::createUuid(), QUuid(), StyleObjectKind::Rect, StyleObjectRef(parent),
                                  index, name);
}

// Searches depth first and stops at the first hit. The object itself counts, so a component
// answers true without a look at its children. Needs a non-null object; the callers in the random
// script test the shape first.
bool containsComponent(StyleObject *object)
{
    if (object->kind() == StyleObjectKind::Component)
        return true;
    for (int i = 0; i < object->childCount(); ++i) {
        if (containsComponent(object->childAt(i).data()))
            return true;
    }
    return false;
}

StyleShapeFill solid(QColor color)
{
    StyleShapeFill fill;
    fill.setColor(color);
    return fill;
}

} // namespace

// QtTest calls the private slots one by one in declaration order. Each builds its own document, so
// a slot can be run alone or moved; the exception to keep in mind is the instance index switch of
// StyleComponentSync, which is set through a static call and outlives a document.
class tst_History : public QObject
{
    Q_OBJECT

private slots:
    void freshHistory();
    void pushCutsRedoSteps();
    void setIndexReplaysInOrder();
    void destructionDeletesOldestFirst();

    void createThenChange();
    void originUndoRedo();
    void deleteAfterChange();
    void moveWithinParent();
    void colorMove();
    void themeRemovalRestoresEverything();
    void valueUndoKeepsExclusiveFlags();
    void fontTextColourSurvivesUndo();
    void resourceEdits();
    void selectionRestore();
    void undoToNoSelectionTellsObservers();
    void removingTheSelectionTellsObservers();
    void containersAreNeverCopied();
    void componentRemovalUndoKeepsActiveStates();

    void randomizedEditScript();
    void componentEditsAgreeWithInstanceWalk();
};

void tst_History::freshHistory()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    IDocumentHistory *history = document->history();
    QCOMPARE(history->index(), 0);
    QCOMPARE(document->historyManager()->count(), 0);
    QVERIFY(!history->canUndo());
    QVERIFY(!history->canRedo());
    QVERIFY(!history->undoCommand());
    QVERIFY(!history->redoCommand());
    RecordingDocumentListener listener;
    document->addListener(&listener);
    // Undo, redo and a jump to the current index must be silent on an empty history: not even a
    // commandStarted may reach the listener, since there is no step to replay.
    history->undo();
    history->redo();
    history->setIndex(0);
    QVERIFY(listener.log.isEmpty());
}

void tst_History::pushCutsRedoSteps()
{
    QStringList log;
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    DocumentHistoryManager *history = document->historyManager();
    for (const char *name : {"a", "b", "c"})
        history->push(new LoggingCommand(&log, document.get(), QString::fromLatin1(name)));
    // The index counts applied steps: 3 after three pushes, and it is also the position of the
    // next step to redo. With two undone it is 1, so commandAt(0), "a", is the undo step and
    // commandAt(1), "b", the redo step.
    QCOMPARE(history->index(), 3);
    QCOMPARE(history->undoCommand()->text(), QStringLiteral("c"));
    history->undo();
    history->undo();
    QCOMPARE(history->index(), 1);
    QCOMPARE(history->redoCommand()->text(), QStringLiteral("b"));
    QCOMPARE(history->undoCommand()->text(), QStringLiteral("a"));
    // Drops the lines from the two undos. The comparison after the push then proves two things:
    // what gets deleted, and that push() does not call redo(), because no "redo d" shows up. A
    // step handed to push() counts as already done.
    log.clear();
    history->push(new LoggingCommand(&log, document.get(), QStringLiteral("d")));
    // The undone steps are gone for good, newest first.
    QCOMPARE(log, QStringList({"delete c", "delete b"}));
    QCOMPARE(history->count(), 2);
    QCOMPARE(history->index(), 2);
    QCOMPARE(history->commandAt(0)->text(), QStringLiteral("a"));
    QCOMPARE(history->commandAt(1)->text(), QStringLiteral("d"));
    QVERIFY(!history->canRedo());
}

void tst_History::setIndexReplaysInOrder()
{
    QStringList log;
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    DocumentHistoryManager *history = document->historyManager();
    for (const char *name : {"0", "1", "2"})
        history->push(new LoggingCommand(&log, document.get(), QString::fromLatin1(name)));
    RecordingDocumentListener listener;
    document->addListener(&listener);
    log.clear();
    // Going from 3 to 0 runs three undos from the top down, yet listeners see one commandStarted
    // and one commandFinished around the whole jump, not a pair for each step.
    history->setIndex(0);
    // While a step replays the document reports itself busy in a command.
    QCOMPARE(log, QStringList({"undo 2 111", "undo 1 111", "undo 0 111"}));
    QCOMPARE(listener.take(), QStringList({"commandStarted", "commandFinished"}));
    QVERIFY(!history->isReplaying());
    QVERIFY(!document->isCommandOpen());
    log.clear();
    history->setIndex(3);
    QCOMPARE(log, QStringList({"redo 0 111", "redo 1 111", "redo 2 111"}));
    QCOMPARE(listener.take(), QStringList({"commandStarted", "commandFinished"}));
    // A jump to the present index replays nothing and sends no notification; take() emptied the
    // log just before, so an entry found here would be new.
    history->setIndex(3);
    QVERIFY(listener.log.isEmpty());
    // Outside the list the target is clamped.
    history->setIndex(-4);
    // With three steps the valid range is 0 to 3: -4 ends at 0 and 99 at 3.
    QCOMPARE(history->index(), 0);
    history->setIndex(99);
    QCOMPARE(history->index(), 3);
}

void tst_History::destructionDeletesOldestFirst()
{
    QStringList log;
    auto *document = StyleDocument::create();
    for (const char *name : {"x", "y", "z"})
        document->historyManager()->push(new LoggingCommand(&log, document, QString::fromLatin1(name)));
    // Leaves "z" undone. It belongs to the history all the same and has to be deleted with the
    // applied steps. The order runs from the bottom up here, unlike the cut in push(), which
    // deletes from the top down.
    document->history()->undo();
    log.clear();
    delete document;
    QCOMPARE(log, QStringList({"delete x", "delete y", "delete z"}));
}

void tst_History::createThenChange()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    StyleObject *workspace = document->artboardAt(0).data();
    makeRect(document.get(), workspace, QStringLiteral("first"));
    makeRect(document.get(), workspace, QStringLiteral("last"));

    // Creation and three property changes share one step. Redo cannot just make a bare rectangle
    // again: it has to end with the opacity, position and fill that the object had when the
    // command closed, and at index 1 between the two neighbours.
    document->beginCommand(42, QStringLiteral("Box"));
    StyleObject *rect = makeRect(document.get(), workspace, QStringLiteral("Box"), 1);
    StyleShape::cast(rect)->setOpacity(0.4);
    StyleShape::cast(rect)->setPosition(QPointF(7, 8));
    StyleShape::cast(rect)->setFill(solid(Qt::green));
    document->endCommand(false);
    const QUuid id = rect->uuid();
    const QString after = DocumentDump::dump(document.get());

    document->history()->undo();
    QVERIFY(!document->tree()->find(id));
    QCOMPARE(workspace->childCount(), 2);
    document->history()->redo();
    StyleObject *again = document->tree()->find(id).data();
    QVERIFY(again);
    QCOMPARE(again->parent(), workspace);
    QCOMPARE(workspace->indexOf(again), 1);
    QCOMPARE(StyleShape::cast(again)->opacity(), 0.4);
    QCOMPARE(StyleShape::cast(again)->position(), QPointF(7, 8));
    QCOMPARE(StyleShape::cast(again)->fill().color(), QColor(Qt::green));
    QCOMPARE(again->name(), QStringLiteral("Box"));
    QCOMPARE(DocumentDump::dump(document.get()), after);
}

void tst_History::originUndoRedo()
{
    // Copies leave the rotation origin out; the history must not.
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    StyleObject *workspace = document->artboardAt(0).data();
    StyleShape *rect = StyleShape::cast(makeRect(document.get(), workspace, QStringLiteral("Box")));
    // Set outside the command, so 0.25 is the value undo has to return to. The vertical origin is
    // left alone, and undo must bring back its default, 0.5.
    rect->setOriginX(0.25);

    document->beginCommand(13, QStringLiteral("Box"));
    rect->setOriginX(0.75);
    rect->setOriginY(0.1);
    document->endCommand(false);
    document->history()->undo();
    QCOMPARE(rect->originX(), 0.25);
    QCOMPARE(rect->originY(), 0.5);
    document->history()->redo();
    QCOMPARE(rect->originX(), 0.75);
    QCOMPARE(rect->originY(), 0.1);

    // A made object comes back with the origin it was made with.
    document->beginCommand(42, QStringLiteral("Pivot"));
    StyleObject *made = makeRect(document.get(), workspace, QStringLiteral("Pivot"));
    // The origin is changed after the object is made but within the same command, so redo has to
    // take the value from the end of the step, 0.9, and not the default 0.5.
    StyleShape::cast(made)->setOriginY(0.9);
    document->endCommand(false);
    const QUuid id = made->uuid();
    document->history()->undo();
    QVERIFY(!document->tree()->find(id));
    document->history()->redo();
    QVERIFY(document->tree()->find(id));
    QCOMPARE(StyleShape::cast(document->tree()->find(id).data())->originY(), 0.9);
}

void tst_History::deleteAfterChange()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    StyleObject *workspace = document->artboardAt(0).data();
    StyleObject *rect = makeRect(document.get(), workspace, QStringLiteral("Box"));
    StyleShape::cast(rect)->setOpacity(0.9);
    const QUuid id = rect->uuid();
    const QString before = DocumentDump::dump(document.get());

    // The object is changed, renamed and removed in one step. Undo must go back to the state
    // before the command, opacity 0.9 and name "Box"; a copy taken at the moment of removal would
    // hold 0.1 and "Renamed" instead.
    document->beginCommand(38, QStringLiteral("Box"));
    StyleShape::cast(rect)->setOpacity(0.1);
    rect->setName(QStringLiteral("Renamed"));
    document->remove(StyleObjectRef(rect), false);
    document->endCommand(false);
    QVERIFY(!document->tree()->find(id));

    document->history()->undo();
    StyleObject *back = document->tree()->find(id).data();
    QVERIFY(back);
    QCOMPARE(StyleShape::cast(back)->opacity(), 0.9);
    QCOMPARE(back->name(), QStringLiteral("Box"));
    QCOMPARE(DocumentDump::dump(document.get()), before);
    document->history()->redo();
    QVERIFY(!document->tree()->find(id));
}

void tst_History::moveWithinParent()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    StyleObject *workspace = document->artboardAt(0).data();
    QList<StyleObject *> rects;
    // Index -1 appends, so r0 to r5 stand at 0 to 5 and a position in the checks can be read off
    // the name.
    for (int i = 0; i < 6; ++i)
        rects << makeRect(document.get(), workspace, QStringLiteral("r%1").arg(i));
    document->beginCommand(40, QString());
    QVERIFY(document->reparent(StyleObjectRef(rects.at(4)), StyleObjectRef(workspace), 1, false));
    document->endCommand(false);
    QCOMPARE(workspace->indexOf(rects.at(4)), 1);
    document->history()->undo();
    QCOMPARE(workspace->indexOf(rects.at(4)), 4);
    for (int i = 0; i < 6; ++i)
        QCOMPARE(workspace->indexOf(rects.at(i)), i);
    document->history()->redo();
    QCOMPARE(workspace->indexOf(rects.at(4)), 1);

    // Downwards, and to the end with -1.
    document->beginCommand(40, QString());
    // Starts from r0 r4 r1 r2 r3 r5. The first move shifts siblings before the second one runs, so
    // undo must take back both effects together: r0 returns to 0, r4 to 1 and r2 to 3.
    QVERIFY(document->reparent(StyleObjectRef(rects.at(0)), StyleObjectRef(workspace), 4, false));
    // Goes to the tree directly instead of through the document. The history has to record it as
    // well, otherwise r2 would still be last after the undo.
    StyleObjectTree::setObjectParent(rects.at(2), workspace, -1);
    document->endCommand(false);
    const QString moved = DocumentDump::dump(document.get());
    document->history()->undo();
    QCOMPARE(workspace->indexOf(rects.at(0)), 0);
    QCOMPARE(workspace->indexOf(rects.at(4)), 1);
    QCOMPARE(workspace->indexOf(rects.at(2)), 3);
    document->history()->redo();
    QCOMPARE(DocumentDump::dump(document.get()), moved);
}

void tst_History::colorMove()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    IStyleDocumentTheme *theme = document->documentTheme();
    // Added outside a command, so the five colours are still there at history index 0.
    for (int i = 0; i < 5; ++i)
        theme->addColor(QStringLiteral("c%1").arg(i), QUuid::createUuid(), solid(QColor(i * 40, 0, 0)), -1);
    auto names = [&] {
        QStringList list;
        for (int i = 0; i < theme->colorCount(); ++i)
            list << theme->colorName(i);
        return list;
    };
    document->beginCommand(66, QStringLiteral("c1"));
    // The target is a gap in the list as it stands before the move: 3 means in front of c3. Once
    // c1 is taken out that gap is position 2, which gives c0 c2 c1 c3 c4.
    theme->moveColor(1, 3);
    document->endCommand(false);
    QCOMPARE(names(), QStringList({"c0", "c2", "c1", "c3", "c4"}));
    document->history()->undo();
    QCOMPARE(names(), QStringList({"c0", "c1", "c2", "c3", "c4"}));
    document->history()->redo();
    QCOMPARE(names(), QStringList({"c0", "c2", "c1", "c3", "c4"}));

    document->beginCommand(66, QStringLiteral("c4"));
    // c4 goes to the front, then from 0 to 9. A target past the end is taken as the end, so the
    // list is c4 c0 c2 c1 c3 in between and the same as before the command at its close.
    theme->moveColor(4, 0);
    theme->moveColor(0, 9);
    document->endCommand(false);
    QCOMPARE(names(), QStringList({"c0", "c2", "c1", "c3", "c4"}));
    document->beginCommand(66, QStringLiteral("c3"));
    theme->moveColor(3, 0);
    document->endCommand(false);
    QCOMPARE(names(), QStringList({"c3", "c0", "c2", "c1", "c4"}));
    // Jumps to the start rather than counting undos, so the check holds whether or not the command
    // without a net change left a step.
    document->history()->setIndex(0);
    QCOMPARE(names(), QStringList({"c0", "c1", "c2", "c3", "c4"}));
}

void tst_History::themeRemovalRestoresEverything()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    StyleObjectTheme *theme = document->tree()->theme();
    theme->insertTheme(QStringLiteral("Dark"), -1);
    theme->insertTheme(QStringLiteral("Night"), -1);
    theme->addColor(QStringLiteral("ink"), QUuid::createUuid(), solid(Qt::black), -1);
    theme->addColor(QStringLiteral("paper"), QUuid::createUuid(), solid(Qt::white), -1);
    // The theme is the last argument here but the second one in setFontValue() and colorValueAt().
    // Gray is stored for theme 1, Dark, to have a value that the removal would lose.
    theme->setColorFill(0, solid(Qt::gray), 1);
    StyleShapeFont font;
    font.setFamily(QStringLiteral("DejaVu Sans"));
    font.setSize(11);
    theme->addFont(QStringLiteral("body"), QUuid::createUuid(), font, -1);
    StyleShapeFont bold = font;
    bold.setWeight(700);
    theme->setFontValue(0, 1, StyleThemeFontValue(bold, solid(Qt::red)));
    theme->setCurrentTheme(2);
    const QString before = DocumentDump::dump(document.get());

    document->beginCommand(59, QStringLiteral("Dark"));
    theme->removeTheme(1);
    document->endCommand(false);
    QCOMPARE(theme->themeCount(), 2);
    // Night was current at 2 and slid down to 1 when Dark went, so the index changes although the
    // current theme does not. Undo must turn it back to 2.
    QCOMPARE(theme->currentTheme(), 1);
    const QString after = DocumentDump::dump(document.get());

    document->history()->undo();
    QCOMPARE(theme->themeName(1), QStringLiteral("Dark"));
    QCOMPARE(theme->currentTheme(), 2);
    QCOMPARE(theme->colorValueAt(0, 1).color(), QColor(Qt::gray));
    // The font keeps its text colour in the restored theme.
    QCOMPARE(theme->fontValueAt(0, 1).fill().color(), QColor(Qt::red));
    QCOMPARE(theme->fontValueAt(0, 1).font().weight(), 700);
    QCOMPARE(DocumentDump::dump(document.get()), before);
    document->history()->redo();
    QCOMPARE(DocumentDump::dump(document.get()), after);

    // Removing the current theme and undoing brings the same theme back as current.
    document->history()->undo();
    // Set outside the command, so that the state to return to has Dark itself as the current
    // theme. Its removal falls back to theme 0, and undo has to bring back both the theme and the
    // choice.
    theme->setCurrentTheme(1);
    const QString current = DocumentDump::dump(document.get());
    document->beginCommand(59, QStringLiteral("Dark"));
    theme->removeTheme(1);
    document->endCommand(false);
    QCOMPARE(theme->currentTheme(), 0);
    document->history()->undo();
    QCOMPARE(DocumentDump::dump(document.get()), current);
}

void tst_History::valueUndoKeepsExclusiveFlags()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    StyleObjectTheme *theme = document->tree()->theme();
    theme->insertTheme(QStringLiteral("B"), -1);
    theme->insertTheme(QStringLiteral("C"), -1);
    theme->addColor(QStringLiteral("blank"), QUuid::createUuid(), StyleShapeFill(), -1);
    theme->addColor(QStringLiteral("set"), QUuid::createUuid(), solid(Qt::blue), -1);
    const QList<StyleThemeColorValue> blank = theme->color(0).values();
    const QList<StyleThemeColorValue> set = theme->color(1).values();
    QVERIFY(!blank.at(0).isExclusive());

    document->beginCommand(65, QStringLiteral("blank"));
    // A default base value is seeded as well; theme 1 stays inherited.
    theme->setColorFill(0, solid(Qt::red), 2);
    theme->setColorFill(1, solid(Qt::green), 2);
    // A second edit of the same value in one step: undo must pass over green and go back to the
    // first state, and redo must end on yellow.
    theme->setColorFill(1, solid(Qt::yellow), 2);
    document->endCommand(false);
    QCOMPARE(theme->colorValueAt(0, 0).color(), QColor(Qt::red));

    document->history()->undo();
    QCOMPARE(theme->color(0).values(), blank);
    QCOMPARE(theme->color(1).values(), set);
    // Theme 1 still follows theme 0.
    theme->setColorFill(1, solid(Qt::cyan), 0);
    // The edit of theme 0 reaches theme 2 as well, which works only if undo also took back its
    // status as a value of its own. Had the flag stayed, theme 2 would keep its earlier blue.
    // Being made outside a command, the edit does not discard the undone step, so redo still
    // works.
    QCOMPARE(theme->colorValueAt(1, 1).color(), QColor(Qt::cyan));
    QCOMPARE(theme->colorValueAt(1, 2).color(), QColor(Qt::cyan));
    document->history()->redo();
    QCOMPARE(theme->colorValueAt(1, 2).color(), QColor(Qt::yellow));
    QCOMPARE(theme->colorValueAt(0, 1).color(), QColor(Qt::red));
}

void tst_History::fontTextColourSurvivesUndo()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    StyleObjectTheme *theme = document->tree()->theme();
    theme->insertTheme(QStringLiteral("B"), -1);
    StyleShapeFont font;
    font.setFamily(QStringLiteral("DejaVu Sans"));
    font.setSize(10);
    theme->addFont(QStringLiteral("title"), QUuid::createUuid(), font, -1);
    theme->setFontValue(0, 0, StyleThemeFontValue(font, solid(Qt::darkBlue)));
    const QString before = DocumentDump::dump(document.get());

    document->beginCommand(70, QStringLiteral("title"));
    StyleShapeFont larger = font;
    larger.setSize(20);
    // Replaces the font of theme 0 without passing a text colour, whereas the next call gives
    // theme 1 a font and a colour. Undo must recover the dark blue that was set before the
    // command.
    theme->setFont(0, larger, 0);
    theme->setFontValue(0, 1, StyleThemeFontValue(larger, solid(Qt::green)));
    document->endCommand(false);
    const QString after = DocumentDump::dump(document.get());
    document->history()->undo();
    QCOMPARE(theme->fontValueAt(0, 0).fill().color(), QColor(Qt::darkBlue));
    QCOMPARE(DocumentDump::dump(document.get()), before);
    document->history()->redo();
    QCOMPARE(DocumentDump::dump(document.get()), after);

    document->beginCommand(68, QStringLiteral("title"));
    // Removal takes the values of both themes with it. Undo has to bring back the complete entry,
    // including green in theme 1, which a copy of the font alone would lose.
    theme->removeFont(0);
    document->endCommand(false);
    QCOMPARE(theme->fontCount(), 0);
    document->history()->undo();
    QCOMPARE(theme->fontValueAt(0, 1).fill().color(), QColor(Qt::green));
    QCOMPARE(DocumentDump::dump(document.get()), after);
}

void tst_History::resourceEdits()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    IStyleDocumentTheme *theme = document->documentTheme();
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    const StyleThemeResource first(QUuid::createUuid(), QStringLiteral("one"), image);
    const StyleThemeResource second(QUuid::createUuid(), QStringLiteral("two"), QImage(), QByteArray("abc"), 1);
    const QString empty = DocumentDump::dump(document.get());
    document->beginCommand(72, QStringLiteral("one"));
    theme->addResource(first, -1);
    theme->addResource(second, -1);
    theme->renameResource(0, QStringLiteral("uno"));
    // Target 2 is the gap after the last of two entries: "uno" moves behind "two" and ends at
    // index 1.
    theme->moveResource(0, 2);
    document->endCommand(false);
    const QString added = DocumentDump::dump(document.get());
    QCOMPARE(theme->resourceName(1), QStringLiteral("uno"));

    // A changed resource reported through the tree is put back too.
    document->beginCommand(76, QStringLiteral("uno"));
    StyleObjectTheme *objectTheme = document->tree()->theme();
    // Copied before the change, because resourceChanged() is handed the former value; by then the
    // theme already holds the blue one.
    const StyleThemeResource old = objectTheme->resource(1);
    StyleThemeResource changed = old;
    QImage blue(4, 4, QImage::Format_ARGB32);
    blue.fill(Qt::blue);
    changed.setImage(blue);
    objectTheme->setResource(1, changed);
    document->tree()->resourceChanged(old, 1);
    document->endCommand(false);
    QCOMPARE(theme->resource(1).image(), blue);

    document->beginCommand(73, QStringLiteral("two"));
    theme->removeResource(0);
    document->endCommand(false);
    // Takes back the removal, then the image change, which leads to the state after the first
    // command. The third undo returns to the state without resources.
    document->history()->undo();
    document->history()->undo();
    QCOMPARE(DocumentDump::dump(document.get()), added);
    document->history()->undo();
    QCOMPARE(DocumentDump::dump(document.get()), empty);
    // Replays the three steps in one jump. What is left is "uno" at index 0 with the blue image,
    // since "two" was removed in the third step.
    document->history()->setIndex(3);
    QCOMPARE(theme->resourceCount(), 1);
    QCOMPARE(theme->resource(0).image(), blue);
}

void tst_History::selectionRestore()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    StyleObject *workspace = document->artboardAt(0).data();
    StyleObject *a = makeRect(document.get(), workspace, QStringLiteral("A"));
    StyleObject *b = makeRect(document.get(), workspace, QStringLiteral("B"));
    document->select(StyleObjectRef(a));
    // A command that merely changes the selection still makes a step, and undoing it brings A
    // back.
    document->beginCommand(0, QStringLiteral("B"));
    document->select(StyleObjectRef(b));
    document->endCommand(false);
    RecordingDocumentListener listener;
    document->addListener(&listener);
    document->history()->undo();
    QCOMPARE(document->selectedObject().data(), a);
    // The selection is announced after the batch has ended but before commandFinished, and the
    // entry names "none" as the former object although B was selected until then.
    QCOMPARE(listener.take(), QStringList({"commandStarted", "beginBatch", "endBatch", "selection none A",
                                           "commandFinished"}));
    document->history()->redo();
    QCOMPARE(document->selectedObject().data(), b);
}

void tst_History::undoToNoSelectionTellsObservers()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    StyleObject *workspace = document->artboardAt(0).data();
    document->beginCommand(42, QStringLiteral("Box"));
    StyleObject *rect = makeRect(document.get(), workspace, QStringLiteral("Box"));
    document->select(StyleObjectRef(rect));
    document->endCommand(false);
    RecordingDocumentListener listener;
    listener.tree = document->objectTree();
    document->addListener(&listener);
    document->history()->undo();
    // The created object is gone and so is the selection, openly and while
    // the object is still there to be looked at.
    QVERIFY(!document->selectedObject());
    QCOMPARE(listener.take(), QStringList({"commandStarted", "beginBatch", "selection Box null",
                                           "aboutToBeRemoved Workspace 0 1", "removed Workspace 0 1", "endBatch",
                                           "commandFinished"}));
    document->history()->redo();
    QCOMPARE(document->selectedObject().data()->name(), QStringLiteral("Box"));
    QCOMPARE(listener.log.filter(QStringLiteral("selection")), QStringList({"selection none Box"}));
    QCOMPARE(listener.log.filter(QStringLiteral("stale")), QStringList());
    QCOMPARE(listener.log.constLast(), QStringLiteral("commandFinished"));

    // No selection before and after: nothing is said.
    document->clearSelection();
    document->beginCommand(14, QString());
    StyleShape::cast(workspace->childAt(0).data())->setOpacity(0.5);
    document->endCommand(false);
    listener.clear();
    document->history()->undo();
    QVERIFY(!listener.log.join(' ').contains(QStringLiteral("selection")));
}

// Whatever removes the selected object, or the object holding it, observers
// hear the selection go once, before the object does, and never get handed
// an object that has left the tree.
void tst_History::removingTheSelectionTellsObservers()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    StyleObject *workspace = document->artboardAt(0).data();
    StyleObject *a = makeRect(document.get(), workspace, QStringLiteral("A"));
    RecordingDocumentListener listener;
    listener.tree = document->objectTree();
    document->addListener(&listener);
    // Collects what the listener recorded throughout, because take() empties its log before the
    // next action. The checks after an action need a fresh log, the search for "stale" at the end
    // needs it whole.
    QStringList heard;

    // Removed outside any command.
    document->select(StyleObjectRef(a));
    heard += listener.take();
    QVERIFY(document->remove(StyleObjectRef(a), false));
    QVERIFY(!document->selectedObject());
    QCOMPARE(listener.log.filter(QStringLiteral("selection")), QStringList({"selection A null"}));
    // The first entry is known to be there from the check above. If the removal entry were
    // missing, indexOf() would give -1 and the comparison would fail, so this also proves that the
    // removal was announced.
    QVERIFY(listener.log.indexOf(QStringLiteral("selection A null"))
            < listener.log.indexOf(QStringLiteral("aboutToBeRemoved Workspace 0 1")));

    // Another selection comes back on undo: the removed object is let go
    // during the replay, the restored one chosen after it.
    StyleObject *keep = makeRect(document.get(), workspace, QStringLiteral("Keep"));
    document->select(StyleObjectRef(keep));
    document->beginCommand(42, QStringLiteral("New"));
    // The new object is selected in the same command that makes it; undo therefore has to drop the
    // selection with the object and return to Keep.
    document->select(StyleObjectRef(makeRect(document.get(), workspace, QStringLiteral("New"))));
    document->endCommand(false);
    heard += listener.take();
    document->history()->undo();
    QCOMPARE(document->selectedObject().data(), keep);
    QCOMPARE(listener.log.filter(QStringLiteral("selection")),
             QStringList({"selection New null", "selection none Keep"}));
    heard += listener.take();
    document->history()->redo();
    QCOMPARE(document->selectedObject().data()->name(), QStringLiteral("New"));
    QCOMPARE(listener.log.filter(QStringLiteral("selection")), QStringList({"selection none New"}));

    // The selection inside a group that is removed, then undone and redone.
    StyleObject *group = document->createObject(QUuid::createUuid(), QUuid(), StyleObjectKind::Group,
                                                 StyleObjectRef(workspace), -1, QStringLiteral("G"));
    StyleObject *child = makeRect(document.get(), group, QStringLiteral("C"));
    document->select(StyleObjectRef(child));
    heard += listener.take();
    document->beginCommand(0, QStringLiteral("G"));
    QVERIFY(document->remove(StyleObjectRef(group), false));
    document->endCommand(false);
    QVERIFY(!document->selectedObject());
    QCOMPARE(listener.log.filter(QStringLiteral("selection")), QStringList({"selection C null"}));
    heard += listener.take();
    document->history()->undo();
    QCOMPARE(document->selectedObject().data()->name(), QStringLiteral("C"));
    QCOMPARE(listener.log.filter(QStringLiteral("selection")), QStringList({"selection none C"}));
    heard += listener.take();
    document->history()->redo();
    QVERIFY(!document->selectedObject());
    QCOMPARE(listener.log.filter(QStringLiteral("selection")), QStringList({"selection C null"}));

    heard += listener.take();
    QCOMPARE(heard.filter(QStringLiteral("stale")), QStringList());
}

void tst_History::containersAreNeverCopied()
{
    // The factory hands back the live root and containers for their kinds: a
    // copy of them would be the object itself, and deleting it would delete it.
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    StyleObjectTreeMeta *tree = document->tree();
    StyleObject *artboards = tree->artboards().data();
    StyleObject *components = tree->components().data();
    // Renames the root and both containers inside a command. The new names take effect, but the
    // history index stays 0: no step is made for them, so there is nothing to undo.
    document->beginCommand(1, QString());
    artboards->setName(QStringLiteral("boards"));
    components->setName(QStringLiteral("parts"));
    tree->root().data()->setName(QStringLiteral("top"));
    document->endCommand(false);
    QCOMPARE(document->history()->index(), 0);
    QCOMPARE(tree->artboards().data(), artboards);
    QCOMPARE(tree->components().data(), components);
    QCOMPARE(artboards->name(), QStringLiteral("boards"));
    QCOMPARE(document->artboardCount(), 1);
}

// Instances keep their active states through the removal of their master and
// its undo, also after the master once left the components container.
void tst_History::componentRemovalUndoKeepsActiveStates()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    IStyleComponentRepository *repository = document->componentRepository();
    StyleObjectTreeMeta *tree = document->tree();
    StyleObject *workspace = document->artboardAt(0).data();
    StyleObject *rect = document->createObject(QUuid::createUuid(), QUuid(), StyleObjectKind::Rect,
                                               StyleObjectRef(workspace), -1, QStringLiteral("Box"));
    StyleObject *otherRect = document->createObject(QUuid::createUuid(), QUuid(), StyleObjectKind::Rect,
                                                    StyleObjectRef(workspace), -1, QStringLiteral("Frame"));
    document->beginCommand(33, QString());
    auto *master = StyleComponentMeta::cast(repository->createComponent(StyleObjectRef(rect)).data());
    auto *other = StyleComponentMeta::cast(repository->createComponent(StyleObjectRef(otherRect)).data());
    QVERIFY(master && other);
    // Gives the master a state at index 1, which the instance and the nested one are switched to
    // below. An active index of 1 can be told from a reset to 0 when the states are checked after
    // undo.
    repository->addState(StyleObjectRef(master));
    const QUuid id = master->componentId();
    const QUuid masterUuid = master->uuid();
    StyleObject *instance = repository->createInstance(StyleObjectRef(master), StyleObjectRef(workspace), -1).data();
    // An unlinked instance inside another master.
    StyleObject *nested = repository->createInstance(StyleObjectRef(master), other->childAt(0), -1).data();
    StyleObject *linked = repository->editComponent(repository->componentIndexOf(StyleObjectRef(master))).data();
    QVERIFY(instance && nested && linked);
    document->setActiveState(StyleObjectRef(instance), 1);
    document->setActiveState(StyleObjectRef(nested), 1);
    document->endCommand(false);
    const QUuid instanceId = instance->uuid();
    const QUuid nestedId = nested->uuid();
    const QUuid linkedId = linked->uuid();

    // Out of the components container and back: the index follows the role.
    StyleObject *holder = document->createObject(QUuid::createUuid(), QUuid(), StyleObjectKind::Group,
                                                 StyleObjectRef(workspace), -1, QStringLiteral("holder"));
    document->beginCommand(1, QString());
    QVERIFY(document->reparent(StyleObjectRef(master), StyleObjectRef(holder), 0, false));
    document->endCommand(false);
    // Lying outside the container, the former master is filed among the instances of its own
    // component id. After the undo it is the master again and no longer listed as an instance.
    QVERIFY(tree->findComponentEntry(id)->master != master);
    QVERIFY(tree->findComponentEntry(id)->instances.contains(master));
    document->history()->undo();
    QCOMPARE(tree->findComponentEntry(id)->master, static_cast<StyleObject *>(master));
    QVERIFY(!tree->findComponentEntry(id)->instances.contains(master));

    const QString before = DocumentDump::dump(document.get());
    // Looks the object up at each call, as the rounds below remove and restore objects. The answer
    // -2 stands for an object that is missing or no component, and cannot be mistaken for a state
    // index.
    auto activeOf = [&](const QUuid &uuid) {
        const auto *component = StyleComponentMeta::cast(tree->find(uuid).data());
        return component ? component->activeStateIndex() : -2;
    };
    const int linkedActive = activeOf(linkedId);
    QVERIFY(linkedActive >= 0);
    // Begins while the move is undone, so that step is cut off and the undo in the loop takes back
    // the removal.
    document->beginCommand(1, QString());
    QVERIFY(repository->removeComponent(repository->componentIndexOf(StyleObjectRef(master))));
    document->endCommand(false);
    QVERIFY(!tree->find(masterUuid));
    // The second round undoes a removal that was itself redone, so redo has to leave the step able
    // to restore the same states again.
    for (int round = 0; round < 2; ++round) {
        document->history()->undo();
        QCOMPARE(DocumentDump::dump(document.get()), before);
        QCOMPARE(activeOf(instanceId), 1);
        QCOMPARE(activeOf(nestedId), 1);
        QCOMPARE(activeOf(linkedId), linkedActive);
        QCOMPARE(tree->findComponentEntry(id)->master, tree->find(masterUuid).data());
        document->history()->redo();
        QVERIFY(!tree->find(masterUuid));
    }
}

// A fixed-seed script of random edits, each in its own command. After every
// step the document is dumped; undoing everything must walk back through the
// same dumps to the first one, redoing everything forward to the last one.
void tst_History::randomizedEditScript()
{
    std::unique_ptr<StyleDocument> document(StyleDocument::create());
    // The seed fixes the sequence of draws, so a failing step can be met again. The uuids still
    // come from createUuid() and differ from run to run.
    QRandomGenerator random(20240611);
    StyleObjectTreeMeta *tree = document->tree();
    IStyleDocumentTheme *theme = document->documentTheme();
    StyleObjectTheme *objectTheme = tree->theme();
    IStyleComponentRepository *repository = document->componentRepository();
    document->addArtboard(QStringLiteral("Phone"), QSize(375, 812));
    document->addArtboard(QStringLiteral("Tablet"), QSize(768, 1024));

    // An empty list gives null without drawing a number, so a caller has to expect null.
    auto pick = [&](const QList<StyleObject *> &list) -> StyleObject * {
        return list.isEmpty() ? nullptr : list.at(random.bounded(int(list.size())));
    };
    auto color = [&] { return QColor::fromRgb(random.bounded(256), random.bounded(256), random.bounded(256)); };
    // Shapes that may be edited and containers that may take children;
    // masters' states count, instances' insides are left to the sync.
    // Free containers lie outside every component: only there do instances
    // go, so no component can end up inside itself.
    auto collect = [&](QList<StyleObject *> &shapes, QList<StyleObject *> &containers,
                       QList<StyleObject *> &components, QList<StyleObject *> &freeContainers) {
        // A std::function, because the lambda calls itself. The flag passed in says whether the
        // object lies inside an instance; the one handed to its children also turns true when the
        // object is an instance. An instance can thus be edited as a whole while its insides stay
        // out of the shape and container lists.
        std::function<void(StyleObject *, bool)> walk = [&](StyleObject *object, bool insideInstance) {
            const int kind = object->kind();
            bool inside = insideInstance;
            if ((kind == StyleObjectKind::Artboard || kind == StyleObjectKind::Group) && !parentComponent(object)
                && !insideInstance)
                freeContainers << object;
            if (StyleComponentMeta *component = StyleComponentMeta::cast(object)) {
                if (component->role() == StyleComponentMeta::Master)
                    components << object;
                else
                    inside = true;
                if (!insideInstance)
                    shapes << object;
            } else if (kind >= StyleObjectKind::Artboard && !insideInstance) {
                // The workspace artboard takes children but is no target itself, so the script can
                // neither remove nor move it and there is a container left to work in.
                if (!isWorkspaceArtboard(object) || kind != StyleObjectKind::Artboard)
                    shapes << object;
                if (kind == StyleObjectKind::Artboard || kind == StyleObjectKind::Group)
                    containers << object;
            } else if (kind == StyleObjectKind::ComponentState && !insideInstance) {
                containers << object;
            }
            for (int i = 0; i < object->childCount(); ++i)
                walk(object->childAt(i).data(), inside);
        };
        walk(tree->root().data(), false);
    };

    const int steps = 2000;
    QStringList dumps;
    // Entry 0 is the state before the first edit, entry i the state after i kept steps. The
    // operation that led to entry i is keptOps[i - 1].
    dumps << DocumentDump::dump(document.get());
    int kept = 0;
    QList<int> keptOps;
    for (int step = 0; step < steps; ++step) {
        // Gathered anew in each step, since the previous edit may have removed objects that the
        // lists point to.
        QList<StyleObject *> shapes;
        QList<StyleObject *> containers;
        QList<StyleObject *> components;
        QList<StyleObject *> freeContainers;
        collect(shapes, containers, components, freeContainers);
        // Keeps the design small enough to dump after every step.
        const bool crowded = tree->objectCount() > 250;
        const int historyBefore = document->history()->index();
        const int op = random.bounded(30);
        document->beginCommand(op, QStringLiteral("step %1").arg(step));
        StyleObject *shape = pick(shapes);
        StyleObject *container = pick(containers);
        switch (op) {
        case 0:
        case 1:
        case 2: {
            if (crowded)
                break;
            static const int kinds[] = {StyleObjectKind::Rect, StyleObjectKind::Ellipse, StyleObjectKind::Group,
                                        StyleObjectKind::Text, StyleObjectKind::Line};
            const int kind = kinds[random.bounded(5)];
            const int count = container ? container->childCount() : 0;
            // With n children the index runs from -1 to n - 1, where -1 appends; 3 children give
            // -1, 0, 1 or 2.
            StyleObject *created = document->createObject(QUuid::createUuid(), QUuid(), kind,
                                                          StyleObjectRef(container), random.bounded(count + 1) - 1,
                                                          QString());
            if (StyleShape *s = StyleShape::cast(created))
                s->setPosition(QPointF(random.bounded(300), random.bounded(300)));
            if (created && random.bounded(2))
                document->select(StyleObjectRef(created));
            break;
        }
        // Removal waits until there are more than eight shapes, to leave the other cases something
        // to edit.
        case 3:
            // Whole subtrees go, masters and instances included.
            if (shape && shapes.size() > 8)
                document->remove(StyleObjectRef(shape), random.bounded(2));
            break;
        case 4:
            // Whatever holds a component stays outside components, so no
            // master ever ends up inside one of its own instances.
            if (shape && containsComponent(shape))
                container = pick(freeContainers);
            if (shape && container) {
                // The count itself is a valid target, the place after the last child. A random
                // pair may still be one that cannot be combined, so canReparent() is asked first.
                const int index = random.bounded(container->childCount() + 1);
                if (document->canReparent(StyleObjectRef(shape), StyleObjectRef(container), index))
                    document->reparent(StyleObjectRef(shape), StyleObjectRef(container), index, random.bounded(2));
            }
            break;
        case 5:
            if (shape)
                shape->setName(QStringLiteral("n%1").arg(random.bounded(20)));
            break;
        case 6:
            if (StyleShape *s = StyleShape::cast(shape))
                s->setOpacity(random.bounded(100) / 100.0);
            break;
        case 7:
            if (StyleShape *s = StyleShape::cast(shape))
                s->setPosition(QPointF(random.bounded(500), random.bounded(500)));
            break;
        case 8:
            if (StyleShape *s = StyleShape::cast(shape))
                s->setVisible(!s->isVisible());
            break;
        case 9:
            if (StyleShape *s = StyleShape::cast(shape)) {
                StyleShapeFill fill = solid(color());
                // Now and then a link to a theme colour.
                if (theme->colorCount() > 0 && random.bounded(2))
                    fill.setColorLink(theme->colorId(random.bounded(theme->colorCount())));
                s->setFill(fill);
            }
            break;
        case 10:
            if (StyleShape *s = StyleShape::cast(shape)) {
                StyleShapeStroke stroke = s->stroke();
                stroke.setWidth(random.bounded(5));
                stroke.setColor(color());
                s->setStroke(stroke);
                s->setRotation(random.bounded(360));
            }
            break;
        case 11:
            theme->addColor(QStringLiteral("c%1").arg(step), QUuid::createUuid(), solid(color()), -1);
            break;
        case 12:
            if (theme->colorCount() > 0)
                theme->removeColor(random.bounded(theme->colorCount()));
            break;
        case 13:
            if (theme->colorCount() > 0)
                theme->setColorFill(random.bounded(theme->colorCount()), solid(color()),
                                    random.bounded(theme->themeCount()));
            break;
        case 14:
            if (theme->colorCount() > 1)
                theme->moveColor(random.bounded(theme->colorCount()), random.bounded(theme->colorCount() + 1));
            else if (theme->colorCount() > 0)
                theme->renameColor(0, QStringLiteral("only %1").arg(step));
            break;
        case 15: {
            StyleShapeFont font;
            font.setFamily(QStringLiteral("DejaVu Sans"));
            font.setSize(8 + random.bounded(20));
            if (theme->fontCount() > 0 && random.bounded(2)) {
                const int index = random.bounded(theme->fontCount());
                objectTheme->setFontValue(index, random.bounded(theme->themeCount()),
                                          StyleThemeFontValue(font, solid(color())));
            } else {
                theme->addFont(QStringLiteral("f%1").arg(step), QUuid::createUuid(), font, -1);
            }
            break;
        }
        case 16:
            if (theme->fontCount() > 0) {
                if (random.bounded(2))
                    theme->removeFont(random.bounded(theme->fontCount()));
                else
                    theme->moveFont(random.bounded(theme->fontCount()), random.bounded(theme->fontCount() + 1));
            }
            break;
        case 17:
            // With up to three themes one is inserted; from four on, two draws in three go to
            // removal, which keeps the count small. With three themes the insert position is 1, 2
            // or 3.
            if (theme->themeCount() < 4 || random.bounded(3) == 0)
                // Never before the base theme: the base one cannot be removed again.
                theme->insertTheme(QStringLiteral("t%1").arg(step), 1 + random.bounded(theme->themeCount()));
            else
                theme->removeTheme(random.bounded(theme->themeCount()));
            break;
        case 18:
            theme->setCurrentTheme(random.bounded(theme->themeCount()));
            theme->renameTheme(random.bounded(theme->themeCount()), QStringLiteral("r%1").arg(step));
            break;
        case 19: {
            QImage image(2, 2, QImage::Format_ARGB32);
            image.fill(color());
            const int choice = random.bounded(4);
            // The other choices need an index, so an empty list ends up here whatever was drawn.
            if (choice == 0 || theme->resourceCount() == 0)
                theme->resourceFor(StyleThemeResource(QUuid::createUuid(), QStringLiteral("img"), image));
            else if (choice == 1)
                theme->removeResource(random.bounded(theme->resourceCount()));
            else if (choice == 2)
                theme->moveResource(random.bounded(theme->resourceCount()), random.bounded(theme->resourceCount() + 1));
            else
                theme->renameResource(random.bounded(theme->resourceCount()), QStringLiteral("res%1").arg(step));
            break;
        }
        case 20:
            // Masters are made only from shapes without components inside.
            if (shape && !parentComponent(shape) && !containsComponent(shape) && shape->parent()
                && shape->kind() != StyleObjectKind::Artboard)
                document->makeComponent(StyleObjectRef(shape));
            break;
        case 21:
            if (StyleObject *master = pick(components); master && !crowded) {
                if (StyleObject *target = pick(freeContainers))
                    repository->createInstance(StyleObjectRef(master), StyleObjectRef(target), -1);
            }
            break;
        case 22:
            if (StyleObject *master = pick(components); master && !crowded)
                repository->addState(StyleObjectRef(master));
            break;
        case 23:
            if (StyleObject *master = pick(components)) {
                const int count = document->stateCount(StyleObjectRef(master));
                if (count > 0)
                    document->setActiveState(StyleObjectRef(master), random.bounded(count));
            }
            break;
        case 24:
            if (StyleObject *master = pick(components)) {
                const int count = document->stateCount(StyleObjectRef(master));
                // One draw in four removes the whole component. Otherwise a state goes, as long as
                // another one remains.
                if (random.bounded(4) == 0)
                    repository->removeComponent(repository->componentIndexOf(StyleObjectRef(master)));
                else if (count > 1)
                    repository->removeState(StyleObjectRef(master), random.bounded(count));
            }
            break;
        case 25:
            if (!components.isEmpty()) {
                const int index = random.bounded(int(components.size()));
                repository->setPublished(index, !repository->isPublished(index));
            }
            break;
        case 26:
            if (shape && shape->parent() && shape->kind() != StyleObjectKind::Artboard)
                document->groupObject(StyleObjectRef(shape));
            break;
        case 27:
            document->select(StyleObjectRef(shape));
            break;
        case 28:
            if (!components.isEmpty())
                repository->editComponent(random.bounded(int(components.size())));
            break;
        default:
            // Two edits of one object in one step.
            if (StyleShape *s = StyleShape::cast(shape)) {
                s->setOpacity(0.5);
                shape->setName(QStringLiteral("twice"));
            }
            break;
        }
        document->endCommand(false);
        // Operations such as makeComponent() or groupObject() run inside the open command; a begin
        // without its end in one of them would show here.
        QVERIFY2(!document->isCommandOpen(), qPrintable(QStringLiteral("step %1").arg(step)));
        // An edit that changed the history must have added exactly one step. If it added none, the
        // document has to look as before, or a change would have slipped past the history.
        if (document->history()->index() != historyBefore) {
            QCOMPARE(document->history()->index(), historyBefore + 1);
            dumps << DocumentDump::dump(document.get());
            keptOps << op;
            ++kept;
        } else {
            QCOMPARE(DocumentDump::dump(document.get()), dumps.last());
        }
    }
    // Guards the script itself: were most edits refused or without effect, the walk back would
    // prove little. More than 1000 of the 2000 have to count.
    QVERIFY(kept > steps / 2);
    QVERIFY(repository == document->componentRepository());

    IDocumentHistory *history = document->history();
    QCOMPARE(history->index(), kept);
    // After this undo the document has to match entry i - 1. The walk starts at the last step and
    // checks after each undo, so the first mismatch points at the step where restoring went off.
    for (int i = kept; i > 0; --i) {
        history->undo();
        const QString now = DocumentDump::dump(document.get());
        if (now != dumps.at(i - 1)) {
            qWarning("undo of step %d (edit %d) differs:", i, keptOps.at(i - 1));
            const QStringList a = now.split('\n');
            const QStringList b = dumps.at(i - 1).split('\n');
            int shown = 0;
            // value() gives an empty string past the end, so dumps of unequal length can be walked
            // up to the longer one. Nine differing lines are printed before the loop stops.
            for (int l = 0; l < qMax(a.size(), b.size()); ++l) {
                if (a.value(l) != b.value(l)) {
                    qWarning("  got      %s\n  expected %s", qPrintable(a.value(l)), qPrintable(b.value(l)));
                    if (++shown > 8)
                        break;
                }
            }

            QFAIL("undo did not restore the dump");
        }
    }
    // Goes forward over the same dumps: the i-th redo must give entry i. This shows that the undos
    // left the steps fit for replay.
    for (int i = 1; i <= kept; ++i) {
        history->redo();
        const QString now = DocumentDump::dump(document.get());
        if (now != dumps.at(i)) {
            qWarning("redo of step %d (edit %d) differs:", i, keptOps.at(i - 1));
            const QStringList a = now.split('\n');
            const QStringList b = dumps.at(i).split('\n');
            for (int l = 0; l < qMax(a.size(), b.size()); ++l) {
                if (a.value(l) != b.value(l)) {
                    qWarning("  got      %s\n  expected %s", qPrintable(a.value(l)), qPrintable(b.value(l)));
                    break;
                }
            }
            QFAIL("redo did not restore the dump");
        }
    }
}

// Component edits as a user makes them (drags in the linked instances of an
// outer component and of the component nested in it, instances made and
// deleted, each undone and redone) leave the same document whether
// synchronisation finds the instances holding a copy through its index or by
// walking them all. Identities are fresh in each run: they are numbered by
// first appearance in the tree.
void tst_History::componentEditsAgreeWithInstanceWalk()
{
    auto run = [](bool indexed) {
        // A static switch, not tied to a document, so it is set before the document is made and
        // applies to the whole run.
        StyleComponentSync::setInstanceIndexEnabled(indexed);
        std::unique_ptr<StyleDocument> document(StyleDocument::create());
        StyleObject *workspace = document->artboardAt(0).data();
        IStyleComponentRepository *repository = document->componentRepository();
        StyleObjectRef inner = repository->createComponent(StyleObjectRef(makeRect(document.get(), workspace, QStringLiteral("Inner"))));
        StyleObjectRef outer = repository->createComponent(StyleObjectRef(makeRect(document.get(), workspace, QStringLiteral("Outer"))));
        // Puts an instance of Inner into Outer, so a change of Inner also has to reach the
        // instances of Outer.
        repository->createInstance(inner, outer, 0);
        QList<StyleObjectRef> instances;
        // Alternates the two kinds: even positions hold instances of Inner, odd ones of Outer.
        // Position 2, deleted later, is the second instance of Inner.
        for (int i = 0; i < 4; ++i) {
            instances.append(repository->createInstance(inner, StyleObjectRef(workspace), -1));
            instances.append(repository->createInstance(outer, StyleObjectRef(workspace), -1));
        }
        auto drag = [&](StyleObjectRef linked, int steps) {
            StyleObject *state = StyleComponent::cast(linked.data())->activeState();
            document->beginCommand(1, QStringLiteral("Move"));
            quint64 builtBySecondStep = 0;
            for (int step = 1; step <= steps; ++step) {
                // Position and colour depend on both the step and the child: the second child in
                // step 2 goes to (7, 4) with the colour (40, 40, 7). A copy that missed a step or
                // took another child's values stands out in the dump.
                for (int i = 0; i < state->childCount(); ++i) {
                    if (StyleShape *shape = StyleShape::cast(state->childAt(i).data())) {
                        shape->setPosition(QPointF(3 * step + i, 2 * step));
                        shape->setFill(solid(QColor::fromRgb(step * 20, i * 40, 7)));
                    }
                }
                // Two steps are allowed for building the indexes, so the count from here on is the
                // limit. Drags of up to two steps are not measured.
                if (step == 2)
                    builtBySecondStep = StyleComponentSync::instanceIndexBuilds();
            }
            // Closed before the count is compared, so whatever the end of the command does to the
            // indexes is included. A failed QCOMPARE leaves this lambda alone; the rest of the run
            // goes on, with the test marked as failed.
            document->endCommand(false);
            // Property edits change no links, however the history records
            // them: the indexes the first steps built serve every later one.
            if (indexed && steps > 2)
                QCOMPARE(StyleComponentSync::instanceIndexBuilds(), builtBySecondStep);
        };
        // The studio opens a component for editing inside a command.
        auto edit = [&](StyleObjectRef component) {
            document->beginCommand(4, QStringLiteral("Edit"));
            StyleObjectRef linked = repository->editComponent(repository->componentIndexOf(component));
            document->endCommand(false);
            return linked;
        };
        StyleObjectRef linkedOuter = edit(outer);
        drag(linkedOuter, 5);
        document->history()->undo();
        document->history()->redo();
        // Adds an instance on the workspace and one inside Outer. This changes who holds copies,
        // so the drag that follows depends on the new instances being found.
        document->beginCommand(2, QStringLiteral("Instance"));
        repository->createInstance(inner, StyleObjectRef(workspace), 0);
        repository->createInstance(inner, outer, -1);
        document->endCommand(false);
        drag(linkedOuter, 3);
        // Takes back the drag and then the new instances; the redo brings back the instances
        // alone. The next drag replaces the undone one in the history.
        document->history()->undo();
        document->history()->undo();
        document->history()->redo();
        drag(linkedOuter, 2);
        StyleObjectRef linkedInner = edit(inner);
        drag(linkedInner, 4);
        document->beginCommand(3, QStringLiteral("Delete"));
        // Removed through the tree, not the document, yet within a command, so it can be undone:
        // the two undos below cover the drag and this removal, and the redo removes the instance
        // once more.
        document->tree()->remove(instances.at(2));
        document->endCommand(false);
        drag(linkedInner, 2);
        document->history()->undo();
        document->history()->undo();
        document->history()->redo();
        drag(linkedOuter, 1);

        QString text = DocumentDump::dump(document.get());
        static const QRegularExpression uuid(QStringLiteral("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"));
        QHash<QString, int> numbers;
        QString out;
        qsizetype from = 0;
        // Rebuilds the text with a number for each uuid: a new one gets the present size of the
        // table, a known one its old number. Ids A, B, A come out as #0, #1, #0, so it stays
        // visible which lines refer to the same object.
        for (auto it = uuid.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            out += text.mid(from, match.capturedStart() - from);
            const auto found = numbers.constFind(match.captured());
            const int number = found == numbers.cend() ? int(numbers.size()) : found.value();
            numbers.insert(match.captured(), number);
            out += QStringLiteral("#%1").arg(number);
            from = match.capturedEnd();
        }
        out += text.mid(from);
        // Made with fresh identities, a run files instances and links in
        // another order even without the index: the instance lists and the
        // lines are compared as sets.
        QStringList lines = out.split(QLatin1Char('\n'));
        // Splits an entry line into the part up to the instance list and the list itself, whose
        // members are sorted. Sorting as text puts #10 before #2, which does no harm as both runs
        // are sorted alike.
        static const QRegularExpression entry(QStringLiteral("^(entry .* instances )(.*)$"));
        for (QString &line : lines) {
            const QRegularExpressionMatch match = entry.match(line);
            if (match.hasMatch()) {
                QStringList ids = match.captured(2).split(QLatin1Char(','));
                ids.sort();
                line = match.captured(1) + ids.join(QLatin1Char(','));
            }
        }
        lines.sort();
        return lines;
    };
    const QStringList walked = run(false);
    const QStringList indexed = run(true);
    // The last run leaves the switch on already; setting it here keeps that true if the runs
    // change places, and it comes before the checks, which return on failure.
    StyleComponentSync::setInstanceIndexEnabled(true);
    // Makes sure that there is something to compare: two empty results would agree as well.
    QVERIFY(!walked.filter(QStringLiteral("'Outer'")).isEmpty());
    // Checked first, because at() below needs equal lengths. Going line by line then points to the
    // line that differs instead of two whole lists.
    QCOMPARE(indexed.size(), walked.size());
    for (qsizetype i = 0; i < walked.size(); ++i)
        QCOMPARE(indexed.at(i), walked.at(i));
}

// Provides main(), which runs the test class. The moc include after it is needed because a class
// with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_History)
#include "tst_history.moc"
