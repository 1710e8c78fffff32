/*
 * Checks what grid editors have in common: notices about repository changes, the path of an edited
 * value through validation, activation, tool tips, preferred sizes and registration with the
 * repository. Fixture joins a view, a fake site and a repository to an editor without a widget, so
 * a test plays the widget by calling change() and then reads what the base class did. An Answer
 * scripts the view's validation handler, which can accept, refuse or replace the value. Many
 * expectations are counts, so it matters when a spy is created or a counter is read. One test uses
 * the real string editor to cover typing.
 */
#include "FakeEditorSite.h"
#include "kavrin/grid/editors/EditorValidationEventArgs.h"
#include "kavrin/grid/editors/GridEditorBase.h"
#include "kavrin/grid/editors/GridEditorRepository.h"
#include "kavrin/grid/editors/GridStringEditor.h"
#include "kavrin/grid/views/TestGridView.h"

#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QValidator>
#include <QtTest>

#include <functional>
#include <memory>

using namespace Kavrin;
using GridEditorsTest::FakeEditorSite;
using GridViewsTest::TestGrid;
using GridViewsTest::TestGridView;

namespace {

// An editor kind that only records what the base asks of it.
class RecordingEditor : public GridEditorBase
{
public:
    int repositoryUpdates = 0;
    // Values the base wrote into the widget, in order. An empty list means that the widget was
    // left alone.
    QList<QVariant> widgetValues;

    void repositoryUpdated() override { ++repositoryUpdates; }
    // What a kind's slot does when its widget reports a change.
    void change(const QVariant &value) { editingValueUpdated(value, true); }

protected:
    void createEditModeContext() override {}
    void destroyEditModeContext() override {}
    void setValueToWidget(const QVariant &value) override { widgetValues.append(value); }
};

class RecordingRepository : public GridEditorRepository
{
public:
    // The caller owns the new editor; Fixture keeps it in a unique_ptr.
    GridEditor *createEditor() override { return new RecordingEditor(); }
};

using RepositorySetter = std::function<void(GridEditorRepository &)>;

// How a handler of editorValidating answers; an invalid hint keeps the
// arguments' own.
struct Answer
{
    // While this is false the handler returns at once and the other fields have no effect.
    bool handled = false;
    bool valid = true;
    // An empty string differs from no hint: QString() makes a valid variant and clears the error
    // text, while QVariant() leaves the default text in place.
    QVariant hint;
    // When valid, takes the place of the value the user entered.
    QVariant replacement;
};

struct Fixture
{
    Fixture()
    {
        view = grid.setTestView();
        // There is no column here, so the repository works without a data binding.
        repository.initialize(view, nullptr);
        editor.reset(static_cast<RecordingEditor *>(repository.createEditor()));
        editor->initEditor(&repository, &site);
        editor->updateContext(QStringLiteral("old"));
    }

    void answerWith(const Answer &answer)
    {
        // The view is also the context object, so the connection ends with it. The answer is
        // captured by value because the handler runs long after this call has returned.
        QObject::connect(view, &GridViewBase::editorValidating, view, [answer](EditorValidationEventArgs *args) {
            if (!answer.handled)
                return;
            args->setHandled(true);
            args->setValueValid(answer.valid);
            if (answer.hint.isValid())
                args->setErrorHint(answer.hint.toString());
            if (answer.replacement.isValid())
                args->setEditingValue(answer.replacement);
        });
    }

    TestGrid grid;
    TestGridView *view = nullptr;
    FakeEditorSite site;
    RecordingRepository repository;
    // Declared last and therefore destroyed first, while the repository it is registered with
    // still exists.
    std::unique_ptr<RecordingEditor> editor;
};

} // namespace

// The macro specialises a Qt template, so it has to stand at global scope, after the type and
// before its first use as a column.
Q_DECLARE_METATYPE(RepositorySetter)

class tst_GridEditorBase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void setterRule_data();
    void setterRule();
    void changeProtocol_data();
    void changeProtocol();
    void repeatedValidation_data();
    void repeatedValidation();
    void valueWrittenIntoWidgetIsNoChange();
    void activationPolicy_data();
    void activationPolicy();
    void toolTip_data();
    void toolTip();
    void preferredSize();
    void editorsLeaveTheirRepository();
};

void tst_GridEditorBase::setterRule_data()
{
    QTest::addColumn<RepositorySetter>("setter");
    // Notices that each attached editor receives from one run of the setter function.
    QTest::addColumn<int>("updates");

    // The lambdas run only later, in setterRule, when this function has already returned. A static
    // object is still alive then and needs no capture.
    static QIntValidator validator;
    // The rows called unchanged pass in the repository's default values, so they must be adjusted
    // whenever a default changes.
    QTest::newRow("alignment unchanged") << RepositorySetter([](GridEditorRepository &r) {
        r.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }) << 0;
    QTest::newRow("alignment changed") << RepositorySetter([](GridEditorRepository &r) {
        r.setAlignment(Qt::AlignLeft);
    }) << 1;
    QTest::newRow("policy unchanged") << RepositorySetter([](GridEditorRepository &r) {
        r.setEditorActivationPolicy(GridEditor::ActivationPolicy(312));
    }) << 0;
    QTest::newRow("policy changed") << RepositorySetter([](GridEditorRepository &r) {
        r.setEditorActivationPolicy(GridEditor::F2Key);
    }) << 1;
    QTest::newRow("enabled, editable, hint, auto select unchanged") << RepositorySetter([](GridEditorRepository &r) {
        r.setEnabled(true);
        r.setEditable(true);
        r.setHintVisible(true);
        r.setAutoSelect(false);
        r.setTransparentBackground(true);
        r.setValidateOnEnter(true);
        r.setIconAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }) << 0;
    // Null is the default and the third call repeats the second, so only the second of the three
    // is a change.
    QTest::newRow("validator unchanged, then set") << RepositorySetter([](GridEditorRepository &r) {
        r.setValidator(nullptr);
        r.setValidator(&validator);
        r.setValidator(&validator);
    }) << 1;
    // Icon, locale and validation switch notify on every call, even when the value is the one
    // already set.
    QTest::newRow("icon always") << RepositorySetter([](GridEditorRepository &r) { r.setIcon(QIcon()); }) << 1;
    QTest::newRow("locale always") << RepositorySetter([](GridEditorRepository &r) { r.setLocale(r.locale()); })
                                   << 1;
    QTest::newRow("validation switch always") << RepositorySetter([](GridEditorRepository &r) {
        r.setValidationEnabled(true);
    }) << 1;
    // At least one of the two calls must change the value, yet no notice is sent for either.
    QTest::newRow("immediate post never") << RepositorySetter([](GridEditorRepository &r) {
        r.setImmediatePost(true);
        r.setImmediatePost(false);
    }) << 0;
}

void tst_GridEditorBase::setterRule()
{
    QFETCH(RepositorySetter, setter);
    QFETCH(int, updates);

    Fixture f;
    // A second editor on the same repository shows that a notice reaches every attached editor,
    // not just the first.
    RecordingEditor second;
    second.initEditor(&f.repository, &f.site);
    // Initialising an editor already counts as one update, so only the difference from here on
    // belongs to the setter.
    const int before = f.editor->repositoryUpdates;
    QCOMPARE(second.repositoryUpdates, 1);

    setter(f.repository);
    QCOMPARE(f.editor->repositoryUpdates - before, updates);
    QCOMPARE(second.repositoryUpdates - 1, updates);
}

void tst_GridEditorBase::changeProtocol_data()
{
    QTest::addColumn<bool>("validateOnEnter");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("validations");
    QTest::addColumn<QStringList>("toolTips");

    const Answer invalid{true, false, QVariant(), QVariant()};
    // The handler would refuse, but with validation on Enter a change does not ask it. The editor
    // is therefore modified after 0 validations, and the cell's value is still "old".
    QTest::newRow("on Enter: marked at once, nobody asked")
        << true << invalid << true << 0 << QStringList();
    // A value that no handler decides on is accepted.
    QTest::newRow("at once: nobody decides") << false << Answer() << true << 1 << QStringList();
    QTest::newRow("at once: valid") << false << Answer{true, true, QVariant(), QVariant()} << true << 1
                                    << QStringList();
    // The handler sets no hint of its own, so the default text of the arguments appears as the
    // tool tip.
    QTest::newRow("at once: invalid shows the hint")
        << false << invalid << false << 1 << QStringList{QStringLiteral("Validation Error")};
    // The value is refused just the same, but an empty hint shows no tool tip.
    QTest::newRow("at once: invalid with an empty hint")
        << false << Answer{true, false, QString(), QVariant()} << false << 1 << QStringList();
}

void tst_GridEditorBase::changeProtocol()
{
    QFETCH(bool, validateOnEnter);
    QFETCH(Answer, answer);
    QFETCH(bool, modified);
    QFETCH(int, validations);
    QFETCH(QStringList, toolTips);

    Fixture f;
    f.repository.setValidateOnEnter(validateOnEnter);
    f.answerWith(answer);
    // The spies are in place before edit mode starts, so a signal sent while opening or loading
    // the value would spoil the counts.
    QSignalSpy modifying(f.view, &GridViewBase::editorModifying);
    QSignalSpy validating(f.view, &GridViewBase::editorValidating);

    f.editor->setEditMode(true);
    f.editor->updateContext(QStringLiteral("old"));
    f.editor->change(QStringLiteral("new"));

    // Even a refused value stays as the editing value, so the user's input is not lost.
    QCOMPARE(f.editor->getEditingValue(), QVariant(QStringLiteral("new")));
    QCOMPARE(f.editor->isContextModified(), modified);
    // The view hears of a modification only when the change is accepted, or not yet checked.
    QCOMPARE(modifying.count(), modified ? 1 : 0);
    QCOMPARE(validating.count(), validations);
    QCOMPARE(f.site.toolTips, toolTips);
    // Each change asks the site for exactly one update, whatever the validation result.
    QCOMPARE(f.site.updates, 1);
    // A rejected value leaves the cell's value alone.
    QCOMPARE(f.editor->getContextValue(),
             QVariant(validations && modified ? QStringLiteral("new") : QStringLiteral("old")));

    // Leaving edit mode clears the modified mark, accepted or not.
    f.editor->setEditMode(false);
    QVERIFY(!f.editor->isContextModified());
}

void tst_GridEditorBase::repeatedValidation_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("validations");
    QTest::addColumn<QVariant>("contextValue");
    QTest::addColumn<QVariantList>("widgetValues");

    const QVariant edited(QStringLiteral("new"));
    QTest::newRow("handled and valid: asked once") << Answer{true, true, QVariant(), QVariant()} << true << 1
                                                   << edited << QVariantList();
    // The value is accepted and reaches the cell, but since nobody decided, the result is not
    // remembered and the next call asks again.
    QTest::newRow("unhandled: asked every time") << Answer() << true << 2 << edited << QVariantList();
    QTest::newRow("invalid: asked every time")
        << Answer{true, false, QVariant(), QVariant()} << false << 2 << QVariant(QStringLiteral("old"))
        << QVariantList();
    // The replacement becomes the cell's value and is written into the widget once; the second
    // validate() finds it already decided and writes nothing.
    QTest::newRow("replaced: written into the widget")
        << Answer{true, true, QVariant(), QStringLiteral("NEW")} << true << 1 << QVariant(QStringLiteral("NEW"))
        << QVariantList{QStringLiteral("NEW")};
}

void tst_GridEditorBase::repeatedValidation()
{
    QFETCH(Answer, answer);
    QFETCH(bool, result);
    QFETCH(int, validations);
    QFETCH(QVariant, contextValue);
    QFETCH(QVariantList, widgetValues);

    Fixture f;
    f.answerWith(answer);
    f.editor->setEditMode(true);
    f.editor->updateContext(QStringLiteral("old"));
    QSignalSpy modifying(f.view, &GridViewBase::editorModifying);
    QSignalSpy validating(f.view, &GridViewBase::editorValidating);
    // Validation on Enter is the default, so this change asks nobody. The expected validations
    // come from the two validate() calls alone: 1 if the first result is remembered, 2 if not.
    f.editor->change(QStringLiteral("new"));

    QCOMPARE(f.editor->validate(), result);
    QCOMPARE(f.editor->validate(), result);
    QCOMPARE(validating.count(), validations);
    QCOMPARE(f.editor->getContextValue(), contextValue);
    QCOMPARE(f.editor->widgetValues, widgetValues);
    // The one signal comes from change(); validating does not announce the modification again.
    QCOMPARE(modifying.count(), 1);
    // Only a decided, valid value is remembered.
    QCOMPARE(f.editor->isValidated(), validations == 1);
}

void tst_GridEditorBase::valueWrittenIntoWidgetIsNoChange()
{
    TestGrid grid;
    TestGridView *view = grid.setTestView();
    QWidget host;
    FakeEditorSite site(&host);
    GridStringEditorRepository repository;
    repository.initialize(view, nullptr);
    std::unique_ptr<GridEditor> editor(repository.createEditor());
    editor->initEditor(&repository, &site);
    // The line edit exists only in edit mode, so there is none yet.
    QVERIFY(!editor->getCellWidget());

    QSignalSpy modifying(view, &GridViewBase::editorModifying);
    editor->setEditMode(true);
    auto *edit = qobject_cast<QLineEdit *>(editor->getCellWidget());
    QVERIFY(edit);
    QCOMPARE(edit->parentWidget(), &host);
    // Setting text from code makes a line edit emit textChanged, and the editor must not take that
    // for an edit by the user.
    editor->updateContext(QStringLiteral("from the model"));
    QCOMPARE(edit->text(), QStringLiteral("from the model"));
    QCOMPARE(modifying.count(), 0);
    QVERIFY(!editor->isContextModified());

    // The user's typing is a change.
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("typed"));
    // One signal for each of the five letters in "typed". The first letter also replaces the
    // selected text, and that still counts as one change.
    QCOMPARE(modifying.count(), 5);
    QVERIFY(editor->isContextModified());
    QCOMPARE(static_cast<GridEditorBase *>(editor.get())->getEditingValue(), QVariant(QStringLiteral("typed")));

    editor->setEditMode(false);
    QVERIFY(!editor->getCellWidget());
}

void tst_GridEditorBase::activationPolicy_data()
{
    QTest::addColumn<int>("policy");
    QTest::addColumn<int>("reason");
    QTest::addColumn<bool>("opens");

    QTest::newRow("empty policy, Enter") << 0 << int(GridEditor::EnterKey) << false;
    // A reason of 0 means no trigger at all and opens nothing, under the default policy as well.
    QTest::newRow("empty policy, no reason") << 0 << 0 << false;
    // The policy is a set of bits. 312 is 256 + 32 + 16 + 8; these rows show that the Enter flag
    // is among them and the F2 flag is not.
    QTest::newRow("default, Enter") << 312 << int(GridEditor::EnterKey) << true;
    QTest::newRow("default, no reason") << 312 << 0 << false;
    QTest::newRow("default, F2") << 312 << int(GridEditor::F2Key) << false;
    QTest::newRow("default, typing with the key passed")
        << 312 << int(GridEditor::TypingKey | GridEditor::PassKeyToEditor) << false;
    // 0xFFF sets the twelve lowest bits, so here the combined reason is accepted, while the
    // default policy refuses it.
    QTest::newRow("all twelve, typing with the key passed")
        << 0xFFF << int(GridEditor::TypingKey | GridEditor::PassKeyToEditor) << true;
    // This reason and the next do not open an editor even with all twelve bits set.
    QTest::newRow("all twelve, toggle") << 0xFFF << int(GridEditor::ToggleSelection) << false;
    QTest::newRow("all twelve, focus follows the mouse") << 0xFFF << int(GridEditor::FocusFollowsMouse) << false;
}

void tst_GridEditorBase::activationPolicy()
{
    QFETCH(int, policy);
    QFETCH(int, reason);
    QFETCH(bool, opens);
    QCOMPARE(GridEditor::acceptsReason(GridEditor::ActivationPolicy(policy), GridEditor::ActivationPolicyFlag(reason)),
             opens);
}

void tst_GridEditorBase::toolTip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("hintVisible");
    QTest::addColumn<bool>("offered");

    const QString longText = QStringLiteral("a text far too long for a narrow cell");
    QTest::newRow("fits") << QStringLiteral("short") << 300 << true << false;
    QTest::newRow("elided") << longText << 60 << true << true;
    // The text is cut off just as in the row above, but the repository's hint switch suppresses
    // the tip.
    QTest::newRow("elided, hint hidden") << longText << 60 << false << false;
}

void tst_GridEditorBase::toolTip()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(bool, hintVisible);
    QFETCH(bool, offered);

    Fixture f;
    f.repository.setHintVisible(hintVisible);
    // The width has to be set before the option is filled, because the option describes the cell
    // to the painting below.
    f.site.setRect(QRect(0, 0, width, 24));
    f.editor->updateContext(text);
    GridEditorStyleOption option;
    f.site.initStyleOption(&option);
    QImage image(width, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The editor paints before the tip is requested, so it has already met the cell's width and
    // knows whether the text was cut off.
    f.editor->paintEvent(painter, option);
    painter.end();
    QCOMPARE(f.editor->getToolTipText(), offered ? text : QString());
}

void tst_GridEditorBase::preferredSize()
{
    Fixture f;
    const QFont font = QApplication::font();
    // With empty text there is no preferred width, which is reported as -1.
    QCOMPARE(f.repository.widthForHeight(20, font, QString()), -1);
    const QFontMetrics metrics(font);
    // The width is that of the text plus one font height as margin: text 30 wide in a font 16 high
    // gives 46. The requested height of 20 plays no part.
    QCOMPARE(f.repository.widthForHeight(20, font, QStringLiteral("Cell")),
             metrics.size(Qt::TextSingleLine, QStringLiteral("Cell")).width() + metrics.height());
    // No preferred height is offered, even when there is text.
    QCOMPARE(f.repository.heightForWidth(100, font, QStringLiteral("Cell")), -1);
}

void tst_GridEditorBase::editorsLeaveTheirRepository()
{
    Fixture f;
    // Held by a plain pointer because the test deletes it itself below.
    auto *second = static_cast<RecordingEditor *>(f.repository.createEditor());
    second->initEditor(&f.repository, &f.site);
    // Editors are listed in the order in which they were initialised.
    QCOMPARE(f.repository.editors(), (QList<GridEditor *>{f.editor.get(), second}));
    delete second;
    // Destroying an editor is enough to take it off the list; the repository keeps no dangling
    // pointer to it.
    QCOMPARE(f.repository.editors(), QList<GridEditor *>{f.editor.get()});
    f.editor.reset();
    QVERIFY(f.repository.editors().isEmpty());
}

QTEST_MAIN(tst_GridEditorBase)
#include "tst_grideditorbase.moc"
