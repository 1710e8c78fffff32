/*
 * Data-driven Qt Test suite that builds a grid editor repository for a kind, creates one editor
 * from it and checks what that pair stores, paints and posts back. Most tests go through Cell,
 * which wires grid, host widget, fake site, repository and editor together in a fixed order. A
 * value enters through paint() or updateContext(), and the result is read from the painted image,
 * the live cell widget or the editor's own getters. Editing tests switch the editor to edit mode
 * first, drive the widget with input and then compare the value and its type. The per-kind
 * differences sit in the _data tables.
 */
#include "FakeEditorSite.h"
#include "kavrin/base/ColorHelpers.h"
#include "kavrin/grid/editors/GridCheckBox.h"
#include "kavrin/grid/editors/GridCheckBoxEditor.h"
#include "kavrin/grid/editors/GridRowCheckBox.h"
#include "kavrin/grid/editors/GridRowRadioButton.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/editors/GridColorEditor.h"
#include "kavrin/grid/editors/GridDateTimeEditor.h"
#include "kavrin/grid/editors/GridNumericEditor.h"
#include "kavrin/grid/editors/GridProgressBar.h"
#include "kavrin/grid/editors/GridProgressEditor.h"
#include "kavrin/grid/editors/GridStringEditor.h"
#include "kavrin/grid/views/TestGridView.h"
#include "kavrin/styles/AdobePhotoshopStyle.h"
#include "kavrin/widgets/ColorPickerButton.h"

#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QtTest>

#include <functional>
#include <memory>

using namespace Kavrin;
using GridEditorsTest::FakeEditorSite;
using GridViewsTest::TestGrid;
using GridViewsTest::TestGridView;

namespace {

using Configure = std::function<void(GridEditorRepository *)>;
using Drive = std::function<void(QWidget *)>;
using Read = std::function<QVariant(QWidget *)>;

// One kind's repository and one editor of it in a cell of the test grid.
struct Cell
{
    // The repository is initialized and given a fixed US English locale before configure runs, so
    // expected texts such as 1,234.50 do not depend on the machine. The row's settings go in
    // before the editor is created, so the editor starts from a configured repository.
    Cell(int kind, const Configure &configure, const QRect &rect = QRect(0, 0, 160, 24))
        : site(&host, rect)
        , repository(kvr_createEditorRepository(GridEditor::Type(kind)))
    {
        host.resize(300, 100);
        view = grid.setTestView();
        repository->initialize(view, nullptr);
        repository->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        // An empty Configure means default settings; calling an empty std::function would throw,
        // hence the test.
        if (configure)
            configure(repository.get());
        editor.reset(repository->createEditor());
        editor->initEditor(repository.get(), &site);
    }

    QImage paint(const QVariant &value) { return paintCell(editor.get(), site, value); }

    // Declaration order matters here: site is built from the address of host, and destruction runs
    // backwards, so the editor goes before its repository, and both go before the site, the host
    // and the grid.
    TestGrid grid;
    TestGridView *view = nullptr;
    QWidget host;
    FakeEditorSite site;
    std::unique_ptr<GridEditorRepository> repository;
    std::unique_ptr<GridEditor> editor;
};

// The white image stands for a cell in which nothing was drawn. QImage treats images of different
// formats as unequal even when they look alike, so this format has to match the one paintCell()
// returns.
QImage blank(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

QChar passwordCharacter(const QWidget *grid)
{
    // The mask character is a style hint and differs between styles and platforms, so it is asked
    // of the grid's own style and not written into the expected text.
    return QChar(grid->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, grid));
}

} // namespace

// QTest columns store their cells by metatype, so the std::function aliases must be declared
// before addColumn() or QFETCH can use them. The macro specializes a Qt template and has to stand
// outside the anonymous namespace.
Q_DECLARE_METATYPE(Configure)
Q_DECLARE_METATYPE(Drive)
Q_DECLARE_METATYPE(Read)

class tst_GridEditorKinds : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs slots by name: a slot ending in _data fills the table, and its partner then
    // runs once for each row.
    void family_data();
    void family();
    void paintedText_data();
    void paintedText();
    void checkStates_data();
    void checkStates();
    void checkBoxClickedOutsideEditMode();
    void emptyBoxInSelectedCell_data();
    void emptyBoxInSelectedCell();
    void progressLabelFollowsTheCell_data();
    void progressLabelFollowsTheCell();
    void editMode_data();
    void editMode();
    void numericEditorWritesAsTheCell_data();
    void numericEditorWritesAsTheCell();
};

void tst_GridEditorKinds::family_data()
{
    // Policy and alignment are held as plain ints, so a row pins the exact numeric value and not
    // just the name of an enumerator.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("policy");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QVariant>("defaultValue");

    // The defaults are typed: a string, date or time kind gives a null value of its own type, not
    // an invalid QVariant.
    QTest::newRow("string") << int(GridEditor::String) << 312 << 0x82 << QVariant(QString());
    QTest::newRow("numeric") << int(GridEditor::Numeric) << 312 << 0x82 << QVariant(0);
    QTest::newRow("check box") << int(GridEditor::CheckBox) << 4095 << 0x84 << QVariant(false);
    QTest::newRow("colour") << int(GridEditor::Color) << 4095 << 0x82 << QVariant(QColor(Qt::white));
    QTest::newRow("date-time") << int(GridEditor::DateTime) << 1023 << 0x82 << QVariant(QDateTime());
    QTest::newRow("time") << int(GridEditor::Time) << 1023 << 0x82 << QVariant(QTime());
    QTest::newRow("date") << int(GridEditor::Date) << 1023 << 0x82 << QVariant(QDate());
    QTest::newRow("progress") << int(GridEditor::Progress) << 312 << 0x82 << QVariant(0.0);
}

void tst_GridEditorKinds::family()
{
    QFETCH(int, kind);
    QFETCH(int, policy);
    QFETCH(int, alignment);
    QFETCH(QVariant, defaultValue);

    TestGrid grid;
    TestGridView *view = grid.setTestView();
    // A model with one column is set so that the view has a column 0, whose data binding the
    // repository is initialized with below.
    QStandardItemModel model(1, 1);
    view->setModel(&model);
    auto *column = qobject_cast<GridColumn *>(view->getColumn(0));
    std::unique_ptr<GridEditorRepository> repository(kvr_createEditorRepository(GridEditor::Type(kind)));
    // Policy and alignment are read before initialize(), so they have to be right as soon as the
    // repository is created. The default value is read afterwards, when the binding is known.
    QCOMPARE(int(repository->editorActivationPolicy()), policy);
    QCOMPARE(int(repository->alignment()), alignment);
    repository->initialize(view, column->dataBinding());
    QCOMPARE(repository->defaultValue(Qt::DisplayRole), defaultValue);
    QCOMPARE(repository->defaultValue(Qt::EditRole), defaultValue);
}

void tst_GridEditorKinds::paintedText_data()
{
    // "text" is what valueToText() returns, "painted" is what the cell draws, and the two may
    // differ. "hintWhenNarrow" says whether a cell too narrow for its text offers that text as a
    // tool tip.
    QTest::addColumn<int>("kind");
    QTest::addColumn<Configure>("configure");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("painted");
    QTest::addColumn<bool>("hintWhenNarrow");

    const Configure none;
    // Each helper returns a Configure that casts the repository down without a check, so it may
    // only be used in a row whose kind matches the cast.
    const auto echo = [](QLineEdit::EchoMode mode) {
        return Configure([mode](GridEditorRepository *r) {
            static_cast<GridStringEditorRepository *>(r)->setEchoMode(mode);
        });
    };
    const Configure prefixed = [](GridEditorRepository *r) {
        static_cast<GridNumericEditorRepository *>(r)->setPrefix(QStringLiteral("$"));
        static_cast<GridNumericEditorRepository *>(r)->setSuffix(QStringLiteral(" net"));
    };
    // The lambda keeps the bare pointer and runs later, when the test function builds its Cell.
    // The argument therefore has to outlive this function, as a string literal does.
    const auto format = [](const char *text) {
        return Configure([text](GridEditorRepository *r) {
            static_cast<GridDateTimeEditorRepository *>(r)->setDisplayFormat(QString::fromLatin1(text));
        });
    };
    const QString abc = QStringLiteral("abc");
    const QString abcdef = QStringLiteral("abcdef");
    // Filled in by the test: the style's mask character, three times.
    const QString masked = QStringLiteral("***");

    QTest::newRow("plain text") << int(GridEditor::String) << none << QVariant(abcdef) << abcdef << abcdef << true;
    // Masking happens in painting only: valueToText() still returns "abc". The tool tip must stay
    // empty, since it would otherwise show the hidden text.
    QTest::newRow("password: three mask characters, no tool tip")
        << int(GridEditor::String) << echo(QLineEdit::Password) << QVariant(abc) << abc << masked << false;
    QTest::newRow("password echo on edit: masked too")
        << int(GridEditor::String) << echo(QLineEdit::PasswordEchoOnEdit) << QVariant(abc) << abc << masked << false;
    QTest::newRow("no echo: nothing") << int(GridEditor::String) << echo(QLineEdit::NoEcho) << QVariant(abc) << abc
                                      << QString() << false;
    // The limit shortens what is painted, "abcdef" to "abc", while the text and the narrow cell's
    // tool tip keep all six characters.
    QTest::newRow("max length 3 cuts")
        << int(GridEditor::String)
        << Configure([](GridEditorRepository *r) { static_cast<GridStringEditorRepository *>(r)->setMaxLength(3); })
        << QVariant(abcdef) << abcdef << abc << true;
    // The type inside the QVariant selects the number format. A double such as 1234.5 gets
    // grouping and two decimals, 1,234.50, and the prefix and suffix are put around the result.
    QTest::newRow("1234.5 with a prefix: the locale's 1234.50")
        << int(GridEditor::Numeric) << prefixed << QVariant(1234.5) << QStringLiteral("$1,234.50 net")
        << QStringLiteral("$1,234.50 net") << true;
    QTest::newRow("an int: no decimals") << int(GridEditor::Numeric) << none << QVariant(1234)
                                         << QStringLiteral("1,234") << QStringLiteral("1,234") << true;
    const Configure ungrouped = [](GridEditorRepository *r) {
        static_cast<GridNumericEditorRepository *>(r)->setGroupSeparatorShown(false);
    };
    // Without the separator the decimals rule stays as it was: the int 2014 has none, and the
    // double in the next row still gets two.
    QTest::newRow("a year: no group separator") << int(GridEditor::Numeric) << ungrouped << QVariant(2014)
                                                << QStringLiteral("2014") << QStringLiteral("2014") << true;
    QTest::newRow("an identifier, ungrouped decimals")
        << int(GridEditor::Numeric) << ungrouped << QVariant(1234.5) << QStringLiteral("1234.50")
        << QStringLiteral("1234.50") << true;
    // A float takes neither the grouping nor the padding to two decimals that a double gets, so
    // 1234.5f reads 1234.5.
    QTest::newRow("a float: no grouping") << int(GridEditor::Numeric) << none << QVariant(1234.5f)
                                          << QStringLiteral("1234.5") << QStringLiteral("1234.5") << true;
    // An empty expected text means the image must equal the blank one, and there is nothing to
    // offer as a tool tip.
    QTest::newRow("a null date: empty") << int(GridEditor::Date) << none << QVariant(QDate()) << QString()
                                        << QString() << false;
    QTest::newRow("a date in its format") << int(GridEditor::Date) << format("yyyy-MM-dd")
                                          << QVariant(QDate(2024, 2, 29)) << QStringLiteral("2024-02-29")
                                          << QStringLiteral("2024-02-29") << true;
    QTest::newRow("a time in its format") << int(GridEditor::Time) << format("HH:mm") << QVariant(QTime(13, 5))
                                          << QStringLiteral("13:05") << QStringLiteral("13:05") << true;
    QTest::newRow("a date-time in its format")
        << int(GridEditor::DateTime) << format("yyyy-MM-dd HH:mm")
        << QVariant(QDateTime(QDate(2024, 2, 29), QTime(13, 5))) << QStringLiteral("2024-02-29 13:05")
        << QStringLiteral("2024-02-29 13:05") << true;
    // The kinds whose cell shows a live widget: only their text is compared.
    QTest::newRow("red reads #ff0000") << int(GridEditor::Color) << none << QVariant(QColor(255, 0, 0))
                                       << QStringLiteral("#ff0000") << QString() << false;
    QTest::newRow("check box: true") << int(GridEditor::CheckBox) << none << QVariant(true) << QStringLiteral("true")
                                     << QString() << false;
    // As with numeric cells, the int 50 has no decimals, while the double 50.0 in the next row
    // reads 50.00.
    QTest::newRow("progress 50: 50") << int(GridEditor::Progress) << none << QVariant(50) << QStringLiteral("50")
                                     << QString() << false;
    QTest::newRow("progress 50.0: 50.00") << int(GridEditor::Progress) << none << QVariant(50.0)
                                          << QStringLiteral("50.00") << QString() << false;
}

void tst_GridEditorKinds::paintedText()
{
    QFETCH(int, kind);
    QFETCH(Configure, configure);
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    QFETCH(QString, painted);
    QFETCH(bool, hintWhenNarrow);

    Cell cell(kind, configure);
    QCOMPARE(cell.repository->valueToText(value), text);
    // The image must differ from a blank one exactly when a live widget or some text is expected.
    // This catches a cell that paints nothing as well as a NoEcho cell that paints something.
    const QImage image = cell.paint(value);
    // The kinds that keep a live widget paint that widget.
    const bool live = cell.editor->getCellWidget();
    QCOMPARE(image != blank(image.size()), live || !painted.isEmpty());
    if (live)
        return;
    // The placeholder is replaced here because the mask character needs a widget's style, which
    // does not exist yet while the table is filled.
    if (painted == QStringLiteral("***"))
        painted = QString(3, passwordCharacter(&cell.grid));
    // What a plain string cell paints for the expected text.
    Cell reference(GridEditor::String, Configure());
    // Comparing whole images with a default string cell of the same size checks font, position and
    // colour along with the characters, without stored reference pictures.
    QCOMPARE(image, reference.paint(painted));

    // Twelve pixels are too few for the texts in the table. The cell is painted before the tool
    // tip is read, because it is the painting that finds out whether the text fits.
    Cell narrow(kind, configure, QRect(0, 0, 12, 24));
    narrow.paint(value);
    QCOMPARE(narrow.editor->getToolTipText(), hintWhenNarrow ? text : QString());
}

void tst_GridEditorKinds::checkStates_data()
{
    QTest::addColumn<bool>("tristate");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("state");

    // In tristate mode only the known state numbers count. 5 and -1 are neither cast to
    // Qt::CheckState nor taken as true, but fall back to unchecked.
    QTest::newRow("tristate 5: unchecked") << true << QVariant(5) << int(Qt::Unchecked);
    QTest::newRow("tristate -1: unchecked") << true << QVariant(-1) << int(Qt::Unchecked);
    QTest::newRow("tristate 1: partly") << true << QVariant(1) << int(Qt::PartiallyChecked);
    QTest::newRow("tristate 2: checked") << true << QVariant(2) << int(Qt::Checked);
    QTest::newRow("true: checked") << false << QVariant(true) << int(Qt::Checked);
    // A conversion that took every non-empty string as true would fail this row.
    QTest::newRow("the text false: unchecked") << false << QVariant(QStringLiteral("false")) << int(Qt::Unchecked);
}

void tst_GridEditorKinds::checkStates()
{
    QFETCH(bool, tristate);
    QFETCH(QVariant, value);
    QFETCH(int, state);

    Cell cell(GridEditor::CheckBox, [tristate](GridEditorRepository *r) {
        static_cast<GridCheckBoxEditorRepository *>(r)->setTristate(tristate);
    });
    auto *box = qobject_cast<GridCheckBox *>(cell.editor->getCellWidget());
    QVERIFY(box);
    // Start from another state, so that the value must really be written.
    cell.editor->updateContext(state == Qt::Checked ? 0 : 2);
    // The start value is 0 when Checked is expected and 2 otherwise. If the box already stood in
    // the expected state, the final comparison would pass even if updateContext() did nothing.
    QCOMPARE_NE(int(box->checkState()), state);
    cell.editor->updateContext(value);
    QCOMPARE(int(box->checkState()), state);
    QCOMPARE(box->isTristate(), tristate);
}

void tst_GridEditorKinds::checkBoxClickedOutsideEditMode()
{
    Cell cell(GridEditor::CheckBox, Configure());
    auto *box = qobject_cast<GridCheckBox *>(cell.editor->getCellWidget());
    QVERIFY(box);
    // The box gets the cell's rectangle and the host is shown so that the simulated clicks land on
    // a visible widget of real size.
    box->setGeometry(cell.site.rect());
    cell.host.show();
    cell.editor->updateContext(false);
    QSignalSpy modifying(cell.view, &GridViewBase::editorModifying);

    // Outside edit mode the click must leave no trace: the state, the signal count and the context
    // value all stay as they were.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
    QCOMPARE(box->checkState(), Qt::Unchecked);
    QCOMPARE(modifying.count(), 0);
    QCOMPARE(cell.editor->getContextValue(), QVariant(false));

    // The same click in edit mode toggles the box, is announced by exactly one editorModifying
    // signal and marks the context as modified.
    cell.editor->setEditMode(true);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
    QCOMPARE(box->checkState(), Qt::Checked);
    QCOMPARE(modifying.count(), 1);
    QVERIFY(cell.editor->isContextModified());
}

void tst_GridEditorKinds::emptyBoxInSelectedCell_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<bool>("radio");
    // Painted by the editor into the cell, or as the box widget a cell
    // embeds, which the cell tells that it is selected.
    QTest::addColumn<bool>("embedded");
    // Two themes, two routes and two shapes give eight rows, with names such as "DarkGray radio,
    // embedded".
    for (const int theme : {int(AdobePhotoshopStyle::DarkGray), int(AdobePhotoshopStyle::Black)}) {
        const char *const name = theme == AdobePhotoshopStyle::DarkGray ? "DarkGray" : "Black";
        for (const bool embedded : {false, true}) {
            const char *const route = embedded ? ", embedded" : "";
            QTest::addRow("%s check box%s", name, route) << theme << false << embedded;
            QTest::addRow("%s radio%s", name, route) << theme << true << embedded;
        }
    }
}

// A dark empty box in a selected cell shows 3:1 on the selection: the box is
// told that its cell is selected.
void tst_GridEditorKinds::emptyBoxInSelectedCell()
{
    QFETCH(int, theme);
    QFETCH(bool, radio);
    QFETCH(bool, embedded);
    // setStyle() does not take ownership. Declared before the cell, the style is destroyed after
    // it, so the box never holds a dangling style, even when a failed check returns early.
    AdobePhotoshopStyle style;
    style.setTheme(AdobePhotoshopStyle::Theme(theme));
    Cell cell(GridEditor::CheckBox, Configure());
    auto *box = qobject_cast<GridCheckBox *>(cell.editor->getCellWidget());
    QVERIFY(box);
    box->setStyle(&style);
    box->setAppearance(radio ? GridCheckBox::RadioButtonAppearance : GridCheckBox::CheckBoxAppearance);
    cell.site.selected = true;
    cell.editor->updateContext(false);
    GridEditorStyleOption option;
    cell.site.initStyleOption(&option);
    // The theme may replace palette colours while polishing, so the highlight must be read after
    // this call to be the colour the selection really has.
    style.polish(option.palette);
    const QColor selection = option.palette.color(QPalette::Highlight);
    // The theme's own dark face: a light one would stand out by itself.
    QVERIFY(!kvr_isColorLight(option.palette.color(QPalette::Light)));
    // The image starts out filled with the selection colour. Pixels the box leaves alone then have
    // a contrast of 1 and cannot help the test to pass.
    QImage image(option.rect.size(), QImage::Format_ARGB32);
    image.fill(selection);
    if (embedded) {
        // A box in a grid is measured and painted through the grid's proxy.
        QWidget *proxy = box->grid() ? (radio ? static_cast<QWidget *>(box->grid()->rowRadioButtonProxy())
                                              : box->grid()->rowCheckBoxProxy())
                                     : nullptr;
        if (proxy)
            proxy->setStyle(&style);
        // On this route the editor does not paint, so the box is given by hand what a cell would
        // pass on: palette, size and the selected flag.
        box->setPalette(option.palette);
        box->resize(option.rect.size());
        box->setInSelectedCell(true);
        // DrawWindowBackground is left out of the flags, so render() does not cover the selection
        // colour already in the image.
        box->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        if (proxy)
            proxy->setStyle(nullptr);
    } else {
        QPainter painter(&image);
        cell.editor->paintEvent(painter, option);
    }
    // A contrast ratio of 1.0 means equal colours and is the lowest there is, so it is a sound
    // start for the maximum. The strongest pixel of the box decides, because its inside may well
    // stay close to the selection.
    double strongest = 1.0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            strongest = qMax(strongest, kvr_contrastRatio(image.pixelColor(x, y), selection));
    QVERIFY2(strongest >= 3.0, QByteArray::number(strongest));
    box->setStyle(nullptr);
}

void tst_GridEditorKinds::progressLabelFollowsTheCell_data()
{
    // Cells painted one after the other; the bar keeps the last one's colours.
    QTest::addColumn<QList<bool>>("selected");
    // The style writes the percentage beside the bar, on the cell's ground,
    // or over the bar's groove.
    QTest::addColumn<bool>("beside");
    // Two label places and three selection sequences give six rows. The sequence that ends in a
    // plain cell shows whether selected colours stick to the shared bar.
    for (const bool beside : {true, false}) {
        const char *const where = beside ? "label beside the bar" : "label over the bar";
        QTest::addRow("plain, %s", where) << QList<bool>{false} << beside;
        QTest::addRow("selected, %s", where) << QList<bool>{true} << beside;
        QTest::addRow("selected, then plain again, %s", where) << QList<bool>{true, false} << beside;
    }
}

void tst_GridEditorKinds::progressLabelFollowsTheCell()
{
    QFETCH(QList<bool>, selected);
    QFETCH(bool, beside);
    Cell cell(GridEditor::Progress, Configure());
    QPalette palette = QApplication::palette();
    // The two text colours are set to unusual, clearly different values, so the comparison at the
    // end tells which palette role the bar received.
    palette.setColor(QPalette::Text, QColor(0x20, 0x20, 0x20));
    palette.setColor(QPalette::HighlightedText, QColor(0xfe, 0xfe, 0xfe));
    // QPalette is a value, so this copy keeps the application's colours while the test palette is
    // in force.
    const QPalette saved = QApplication::palette();
    QApplication::setPalette(palette);
    cell.paint(50);
    QWidget *bar = cell.editor->getCellWidget();
    QVERIFY(bar);
    std::unique_ptr<QStyle> style(beside ? static_cast<QStyle *>(new AdobePhotoshopStyle)
                                         : QStyleFactory::create(QStringLiteral("Fusion")));
    bar->setStyle(style.get());
    // The same editor and bar serve every pass; only the site's selected flag changes. For {true,
    // false} the second paint has to undo the colours of the first.
    for (const bool on : selected) {
        cell.site.selected = on;
        cell.paint(50);
    }
    // Restored before the comparisons, since a failing QCOMPARE returns at once and would leave
    // the test palette to later tests.
    QApplication::setPalette(saved);

    // Over the groove the label keeps the text colour even in a selected cell.
    const QColor text = palette.color(selected.last() && beside ? QPalette::HighlightedText : QPalette::Text);
    // Both roles are checked because styles differ in which one they use for the label. Base must
    // stay the application's own, even in a selected cell.
    QCOMPARE(bar->palette().color(QPalette::Text), text);
    QCOMPARE(bar->palette().color(QPalette::WindowText), text);
    QCOMPARE(bar->palette().color(QPalette::Base), palette.color(QPalette::Base));
    // The style was declared after the cell and is destroyed first, so the bar has to let go of it
    // while it still exists.
    bar->setStyle(nullptr);
}

void tst_GridEditorKinds::editMode_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<Read>("read");
    QTest::addColumn<QVariant>("shown");
    QTest::addColumn<Drive>("drive");
    QTest::addColumn<QVariant>("edited");

    // The readers and drivers cast the widget without a null check, so a row must pair them with
    // the widget class that its kind opens.
    const Read text = [](QWidget *w) { return QVariant(qobject_cast<QLineEdit *>(w)->text()); };
    const Read number = [](QWidget *w) { return QVariant(qobject_cast<QDoubleSpinBox *>(w)->value()); };
    const Read dateTime = [](QWidget *w) { return QVariant(qobject_cast<QDateTimeEdit *>(w)->dateTime()); };
    const Read check = [](QWidget *w) { return QVariant(int(qobject_cast<QCheckBox *>(w)->checkState())); };
    const Read colour = [](QWidget *w) { return QVariant(qobject_cast<ColorPickerButton *>(w)->brush().color()); };
    const Read progress = [](QWidget *w) { return QVariant(qobject_cast<GridProgressBar *>(w)->value()); };
    const auto key = [](Qt::Key k) { return Drive([k](QWidget *w) { QTest::keyClick(w, k); }); };
    // End moves the cursor behind the existing text first; "ab" followed by the typed "c" then
    // gives "abc" wherever the cursor stood.
    const Drive typed = [](QWidget *w) {
        QTest::keyClick(w, Qt::Key_End);
        QTest::keyClicks(w, QStringLiteral("c"));
    };
    const auto setDateTime = [](const QDateTime &to) {
        return Drive([to](QWidget *w) { qobject_cast<QDateTimeEdit *>(w)->setDateTime(to); });
    };
    // The two moments differ in both date and time, so the date and time rows show that the other
    // half is dropped: later becomes 1 March alone or 14:30 alone.
    const QDateTime noon(QDate(2024, 2, 29), QTime(12, 0));
    const QDateTime later(QDate(2024, 3, 1), QTime(14, 30));

    QTest::newRow("string: typed at the end") << int(GridEditor::String) << QVariant(QStringLiteral("ab")) << text
                                              << QVariant(QStringLiteral("ab")) << typed
                                              << QVariant(QStringLiteral("abc"));
    // The spin box shows -5 as 0.0, and one step up gives 1. The result is an int because the
    // cell's value was one, although the spin box itself works in doubles.
    QTest::newRow("numeric: a negative opens as 0") << int(GridEditor::Numeric) << QVariant(-5) << number
                                                    << QVariant(0.0) << key(Qt::Key_Up) << QVariant(1);
    QTest::newRow("numeric: 1234.5 stepped") << int(GridEditor::Numeric) << QVariant(1234.5) << number
                                             << QVariant(1234.5) << key(Qt::Key_Up) << QVariant(1235.5);
    QTest::newRow("date-time") << int(GridEditor::DateTime) << QVariant(noon) << dateTime << QVariant(noon)
                               << setDateTime(later) << QVariant(later);
    QTest::newRow("date: only the date") << int(GridEditor::Date) << QVariant(noon.date()) << dateTime
                                         << QVariant(QDateTime(noon.date(), QTime(0, 0))) << setDateTime(later)
                                         << QVariant(later.date());
    // The widget always holds a full date-time, so a bare time is shown on 1 January 2000, and
    // that date must not turn up in the posted value.
    QTest::newRow("time: only the time") << int(GridEditor::Time) << QVariant(noon.time()) << dateTime
                                         << QVariant(QDateTime(QDate(2000, 1, 1), noon.time()))
                                         << setDateTime(later) << QVariant(later.time());
    QTest::newRow("check box: clicked") << int(GridEditor::CheckBox) << QVariant(false) << check
                                        << QVariant(int(Qt::Unchecked)) << Drive([](QWidget *w) {
                                               QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier,
                                                                 w->rect().center());
                                           })
                                        << QVariant(true);
    // The button's signal is emitted directly, which stands for a choice in the picker without
    // opening any popup.
    QTest::newRow("colour: chosen") << int(GridEditor::Color) << QVariant(QColor(Qt::red)) << colour
                                    << QVariant(QColor(Qt::red)) << Drive([](QWidget *w) {
                                           Q_EMIT qobject_cast<ColorPickerButton *>(w)->colorSelected(Qt::blue);
                                       })
                                    << QVariant(QColor(Qt::blue));
    // The bar holds whole numbers, so the double 50.0 is shown as the int 50 and the edit is
    // posted as the int 51, unlike a numeric cell, which keeps a double.
    QTest::newRow("progress: stepped up") << int(GridEditor::Progress) << QVariant(50.0) << progress << QVariant(50)
                                          << key(Qt::Key_Up) << QVariant(51);
}

void tst_GridEditorKinds::editMode()
{
    QFETCH(int, kind);
    QFETCH(QVariant, value);
    QFETCH(Read, read);
    QFETCH(QVariant, shown);
    QFETCH(Drive, drive);
    QFETCH(QVariant, edited);

    Cell cell(kind, Configure());
    QSignalSpy modifying(cell.view, &GridViewBase::editorModifying);
    // Edit mode is switched on before the value is set and the widget is fetched, so the widget
    // examined is the one used for editing.
    cell.editor->setEditMode(true);
    cell.editor->updateContext(value);
    QWidget *widget = cell.editor->getCellWidget();
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget(), &cell.host);
    widget->setGeometry(cell.site.rect());
    cell.host.show();
    QCOMPARE(read(widget), shown);
    // Loading a value is not an edit. If updateContext() raised the signal, merely opening an
    // editor would look like a change by the user.
    QCOMPARE(modifying.count(), 0);

    drive(widget);
    // At least one signal is asked for and not exactly one, since a single action may change the
    // widget in several steps.
    QVERIFY(modifying.count() >= 1);
    QVERIFY(cell.editor->isContextModified());
    const QVariant editing = static_cast<GridEditorBase *>(cell.editor.get())->getEditingValue();
    // QVariant equality converts between number types, so an int 1 equals a double 1.0. The type
    // is compared on its own to notice a value posted in the wrong one.
    QCOMPARE(editing.metaType(), edited.metaType());
    QCOMPARE(editing, edited);
    // After a successful validate() the context value must be the edited one, in the form the cell
    // stores, for example a QDate and not the widget's QDateTime.
    QVERIFY(cell.editor->validate());
    QCOMPARE(cell.editor->getContextValue(), edited);
}

void tst_GridEditorKinds::numericEditorWritesAsTheCell_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("stepped");
    // The rows differ in number type: each step adds 1 and must come back as the type that went
    // in, so a long long may not shrink to an int.
    QTest::newRow("an int: grouped, no decimals, posted as an int") << QVariant(2085) << QVariant(2086);
    QTest::newRow("a long long") << QVariant(qlonglong(1240)) << QVariant(qlonglong(1241));
    QTest::newRow("a double: the repository's decimals") << QVariant(1234.5) << QVariant(1235.5);
}

// The open spin box shows the number as the closed cell paints it, within
// a cell as narrow as a table's number column, and posts the cell's type.
void tst_GridEditorKinds::numericEditorWritesAsTheCell()
{
    QFETCH(QVariant, value);
    QFETCH(QVariant, stepped);

    Cell cell(int(GridEditor::Numeric), Configure(), QRect(0, 0, 70, 22));
    cell.editor->setEditMode(true);
    cell.editor->updateContext(value);
    auto *spin = qobject_cast<QDoubleSpinBox *>(cell.editor->getCellWidget());
    QVERIFY(spin);
    spin->setGeometry(cell.site.rect());
    cell.host.show();
    // The width of the inner line edit is final only once the window is shown and laid out, and
    // the measurement below relies on it.
    QVERIFY(QTest::qWaitForWindowExposed(&cell.host));

    auto *line = spin->findChild<QLineEdit *>();
    QVERIFY(line);
    // Open and closed cell must agree on the text: 2085 reads 2,085 and 1234.5 reads 1,234.50 in
    // both.
    QCOMPARE(line->text(), cell.repository->valueToText(value));
    // The frame takes space on the left and on the right, so twice its width is subtracted before
    // the text is measured against the rest.
    const int room = line->width() - 2 * line->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, line);
    QVERIFY2(line->fontMetrics().horizontalAdvance(line->text()) <= room,
             qPrintable(QStringLiteral("\"%1\" in %2 pixels").arg(line->text()).arg(room)));

    QTest::keyClick(spin, Qt::Key_Up);
    // getEditingValue() is reached through GridEditorBase, hence the cast. It gives the value
    // still being edited, without a validate() first.
    const QVariant editing = static_cast<GridEditorBase *>(cell.editor.get())->getEditingValue();
    QCOMPARE(editing.metaType(), stepped.metaType());
    QCOMPARE(editing, stepped);
}

// Supplies main() with the application object that widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_GridEditorKinds)
#include "tst_grideditorkinds.moc"
