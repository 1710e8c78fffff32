// The grid's editor widgets: the progress bar plain, with spin buttons and
// with a dial, the cell check box and radio button, and the editor and tool
// buttons, each in its states, under each application style and theme.

#include "Gallery.h"

#include "kavrin/base/GridEditorStyleOption.h"
#include "kavrin/grid/GridEditorSite.h"
#include "kavrin/grid/editors/GridCheckBox.h"
#include "kavrin/grid/editors/GridCheckBoxEditor.h"
#include "kavrin/grid/editors/GridColorEditor.h"
#include "kavrin/grid/editors/GridDateTimeEditor.h"
#include "kavrin/grid/editors/GridEditorButton.h"
#include "kavrin/grid/editors/GridNumericEditor.h"
#include "kavrin/grid/editors/GridProgressEditor.h"
#include "kavrin/grid/editors/GridStringEditor.h"
#include "kavrin/grid/editors/GridProgressBar.h"
#include "kavrin/grid/editors/GridProgressBar_p.h"
#include "kavrin/grid/editors/GridToolButton.h"
#include "kavrin/grid/views/Grid.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridViewBase.h"

#include <QApplication>
#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <functional>
#include <memory>
#include <vector>

using namespace Kavrin;

namespace {

// Both pictures of this file are grabbed under this name. The two VH_GALLERY_AREA lines at the end
// spell out the same word themselves, so a change here has to be made there too.
const QString Area = QStringLiteral("grid");

QIcon filterIcon(const QColor &color)
{
    QPixmap pixmap(16, 16);
    // A new QPixmap holds undefined pixels until it is filled. Without this the ground around the
    // funnel would be noise instead of letting the button show through.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    // A funnel: the rim runs from x 1 to x 15 at y 2, the sides close in to a stem between x 6 and
    // x 10 at y 8, and the stem's foot slants from y 14 on the right to y 12 on the left.
    painter.drawPolygon(QPolygon({QPoint(1, 2), QPoint(15, 2), QPoint(10, 8), QPoint(10, 14), QPoint(6, 12),
                                  QPoint(6, 8)}));
    return QIcon(pixmap);
}

// The picture's rows: a bold caption, then the widgets with a caption above
// each.
class Sheet
{
public:
    // Giving the host to the layout's constructor installs it there. That is why the callers can
    // size the finished picture from host.sizeHint().
    explicit Sheet(QWidget *host)
        : m_host(host)
        , m_rows(new QVBoxLayout(host))
    {
        m_rows->setSpacing(10);
    }

    // Begins a new row and makes it the target of add(), endRow() and host(). It has to come
    // first: until it has run, the layout those calls use and the row that host() returns are
    // null. Each row has a grid layout of its own, so a wide sample in one row doesn't move the
    // columns of another.
    void startRow(const QString &caption)
    {
        auto *row = new QWidget(m_host);
        m_layout = new QGridLayout(row);
        m_layout->setContentsMargins(0, 0, 0, 0);
        m_layout->setHorizontalSpacing(14);
        m_layout->setVerticalSpacing(2);
        m_rows->addWidget(row);
        m_column = 0;
        auto *label = new QLabel(caption, row);
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
        // As the rows don't share a layout, only this equal width makes the first sample start at
        // the same x in every row.
        label->setFixedWidth(100);
        m_layout->addWidget(label, 1, m_column++, Qt::AlignVCenter);
        m_row = row;
    }

    // Moves the widget into the current row, which owns it from then on, and fixes its size. The
    // pointer comes back with its own type, so a caller can put a state on the sample in the same
    // expression, as in bar(...)->setEnabled(false).
    template<typename W>
    W *add(W *widget, const QString &caption, const QSize &size)
    {
        widget->setParent(m_row);
        widget->setFixedSize(size);
        m_layout->addWidget(new QLabel(caption, m_row), 0, m_column, Qt::AlignBottom | Qt::AlignLeft);
        m_layout->addWidget(widget, 1, m_column++, Qt::AlignVCenter | Qt::AlignLeft);
        return widget;
    }

    // By now m_column is one past the last sample. After four samples in columns 1 to 4 it is 5,
    // and that empty column takes all the spare width, so the samples keep to the left with their
    // even spacing.
    void endRow() { m_layout->setColumnStretch(m_column, 1); }

    // The current row, not the host given to the constructor: new samples are created as its
    // children. It changes with each startRow().
    QWidget *host() const { return m_row; }

private:
    QWidget *m_host;
    QVBoxLayout *m_rows;
    QWidget *m_row = nullptr;
    QGridLayout *m_layout = nullptr;
    // The next free column of the current row. Both the caption and its widget use it, and add()
    // moves it on only after the second of them.
    int m_column = 0;
};

// The pointer over the widget, as a real move leaves it.
void hover(QWidget *widget)
{
    // QStyleOption::initFrom() takes the mouse-over state from this attribute. No real pointer is
    // there to set it, and the event sent below doesn't set it either.
    widget->setAttribute(Qt::WA_UnderMouse);
    // The centre comes from the widget's present size, so the geometry must be final before
    // hover() is called. A bar of 150 by 22 gives (75, 11).
    const QPointF centre = QRectF(widget->rect()).center();
    QMouseEvent move(QEvent::MouseMove, centre, widget->mapToGlobal(centre), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // sendEvent() returns only after the widget has handled the move. What a caller sets
    // afterwards therefore stays as set, which the spin samples rely on.
    QCoreApplication::sendEvent(widget, &move);
}

void addProgressBars(Sheet &sheet)
{
    const QSize size(150, 22);
    // Makes one bar in the current row and returns it for further changes. It asks for
    // sheet.host(), so a row has to be started before it is called.
    const auto bar = [&](GridProgressBar::EditFieldKind kind, int value, const QString &caption) {
        auto *progress = new GridProgressBar(sheet.host());
        progress->setProperty("_q_no_animation", true);
        // With this range a value reads as a percentage: 35 is 35 % of the way, and the samples at
        // 0 and 100 show the two ends.
        progress->setRange(0, 100);
        progress->setValue(value);
        progress->setEditFieldKind(kind);
        return sheet.add(progress, caption, size);
    };

    sheet.startRow(QStringLiteral("Progress"));
    bar(GridProgressBar::NoEditField, 35, QStringLiteral("plain 35"));
    bar(GridProgressBar::NoEditField, 100, QStringLiteral("plain 100"));
    bar(GridProgressBar::NoEditField, 60, QStringLiteral("disabled"))->setEnabled(false);
    bar(GridProgressBar::NoEditField, 0, QStringLiteral("empty, no text"))->setTextVisible(false);
    sheet.endRow();

    sheet.startRow(QStringLiteral("Spin"));
    bar(GridProgressBar::SpinEditField, 60, QStringLiteral("60"));
    GridProgressBar *hovered = bar(GridProgressBar::SpinEditField, 60, QStringLiteral("up hovered"));
    // The move lands in the middle of the bar, so the hovered part is written into the private
    // data after it. In the other order the handling of the move could replace the choice.
    hover(hovered);
    hovered->kvr_d()->hoverControl = QStyle::SC_SpinBoxUp;
    GridProgressBar *pressed = bar(GridProgressBar::SpinEditField, 60, QStringLiteral("down pressed"));
    hover(pressed);
    pressed->kvr_d()->hoverControl = QStyle::SC_SpinBoxDown;
    // The state is a set of flags, here the Down button together with the mouse as what holds it.
    // It names the same button as hoverControl does, so the sample is hovered and pressed in one
    // place.
    pressed->kvr_d()->buttonState = GridProgressBarPrivate::Down | GridProgressBarPrivate::Mouse;
    bar(GridProgressBar::SpinEditField, 100, QStringLiteral("at 100"));
    bar(GridProgressBar::SpinEditField, 40, QStringLiteral("disabled"))->setEnabled(false);
    sheet.endRow();

    sheet.startRow(QStringLiteral("Dial"));
    bar(GridProgressBar::DialEditField, 70, QStringLiteral("70"));
    bar(GridProgressBar::DialEditField, 0, QStringLiteral("0"));
    bar(GridProgressBar::DialEditField, 25, QStringLiteral("wrapping 25"))->setWrapping(true);
    bar(GridProgressBar::DialEditField, 50, QStringLiteral("disabled"))->setEnabled(false);
    sheet.endRow();
}

void addCheckBoxes(Sheet &sheet, GridBase *grid)
{
    const QSize cell(80, 22);
    // Makes one box in the current row. Appearance, state and size vary, and the rest is alike for
    // all samples; the returned box lets a caller add hover, press, disabling or text.
    const auto box = [&](GridCheckBox::Appearance appearance, Qt::CheckState state, const QString &caption,
                         const QSize &size) {
        auto *check = new GridCheckBox(grid, sheet.host());
        check->setAppearance(appearance);
        check->setAlignment(Qt::AlignCenter);
        // Only the samples of the partial state are made tristate, and that before the state is
        // set. The plain on and off samples stay two-state boxes.
        check->setTristate(state == Qt::PartiallyChecked);
        check->setCheckState(state);
        // The box paints its own ground in the Base colour, the one EditorCell uses for a cell
        // that isn't selected. Otherwise the window colour of the host would show behind it.
        check->setAutoFillBackground(true);
        check->setBackgroundRole(QPalette::Base);
        // The first box took the window's focus and showed its ring, so that
        // "off" looked hovered: no sample here is the focused one.
        check->setFocusPolicy(Qt::NoFocus);
        return sheet.add(check, caption, size);
    };

    sheet.startRow(QStringLiteral("Check box"));
    box(GridCheckBox::CheckBoxAppearance, Qt::Unchecked, QStringLiteral("off"), cell);
    box(GridCheckBox::CheckBoxAppearance, Qt::Checked, QStringLiteral("on"), cell);
    box(GridCheckBox::CheckBoxAppearance, Qt::PartiallyChecked, QStringLiteral("partly"), cell);
    hover(box(GridCheckBox::CheckBoxAppearance, Qt::Unchecked, QStringLiteral("hovered"), cell));
    box(GridCheckBox::CheckBoxAppearance, Qt::Checked, QStringLiteral("pressed"), cell)->setDown(true);
    box(GridCheckBox::CheckBoxAppearance, Qt::Checked, QStringLiteral("disabled"), cell)->setEnabled(false);
    box(GridCheckBox::CheckBoxAppearance, Qt::PartiallyChecked, QStringLiteral("partly, disabled"), cell)
        ->setEnabled(false);
    box(GridCheckBox::CheckBoxAppearance, Qt::Unchecked, QStringLiteral("off, disabled"), cell)->setEnabled(false);
    // At 9 pixels high, against 22 for the others, this cell shows what becomes of the indicator
    // when the row is too low for it.
    box(GridCheckBox::CheckBoxAppearance, Qt::Checked, QStringLiteral("low cell"), QSize(80, 9));
    // The cell is 110 wide instead of 80 to make room for the text. The alignment set below
    // replaces the centring that the lambda gave it.
    GridCheckBox *text = box(GridCheckBox::CheckBoxAppearance, Qt::Checked, QStringLiteral("text"), QSize(110, 22));
    text->setText(QStringLiteral("Paid"));
    text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    sheet.endRow();

    sheet.startRow(QStringLiteral("Radio"));
    box(GridCheckBox::RadioButtonAppearance, Qt::Unchecked, QStringLiteral("off"), cell);
    box(GridCheckBox::RadioButtonAppearance, Qt::Checked, QStringLiteral("on"), cell);
    hover(box(GridCheckBox::RadioButtonAppearance, Qt::Unchecked, QStringLiteral("hovered"), cell));
    box(GridCheckBox::RadioButtonAppearance, Qt::Checked, QStringLiteral("disabled"), cell)->setEnabled(false);
    box(GridCheckBox::RadioButtonAppearance, Qt::Checked, QStringLiteral("low cell"), QSize(80, 9));
    sheet.endRow();
}

void addEditorButtons(Sheet &sheet)
{
    // Read from the application's palette on each call. The function runs once within each look,
    // so the icon is drawn again in the text colour of that look.
    const QIcon icon = filterIcon(QApplication::palette().color(QPalette::ButtonText));

    // The buttons sit on a panel over a grid, as an editor popup's do, and
    // take the grid's theme.
    struct Button
    {
        const char *caption;
        bool autoRaise;
        bool hovered;
        bool pressed;
    };
    // The pressed sample is hovered as well, since a button held down by the mouse has the pointer
    // over it.
    const Button buttons[] = {{"normal", false, false, false}, {"hovered", false, true, false},
                              {"pressed", false, true, true},  {"auto-raise", true, false, false},
                              {"auto-raise hovered", true, true, false}};
    sheet.startRow(QStringLiteral("Editor button"));
    for (const Button &b : buttons) {
        // add() fixes the grid's size at once, so grid->rect() is already 110 by 32 when the panel
        // copies it. The order of grid, panel and button matters, because each takes its geometry
        // from the one before.
        auto *grid = sheet.add(new GridBase(sheet.host()), QLatin1String(b.caption), QSize(110, 32));
        auto *panel = new QWidget(grid);
        panel->setGeometry(grid->rect());
        panel->setAutoFillBackground(true);
        auto *editor = new GridEditorButton(panel);
        editor->setText(QStringLiteral("Cancel"));
        editor->setAutoRaise(b.autoRaise);
        // Every state shows the same button: the icon is part of it.
        editor->setIcon(icon);
        // Four pixels of the panel stay visible on every side: 110 by 32 leaves the button 102 by
        // 24.
        editor->setGeometry(panel->rect().adjusted(4, 4, -4, -4));
        // After setGeometry(), because hover() aims at the centre of the button's current
        // rectangle.
        if (b.hovered)
            hover(editor);
        // The down state comes last, so that the handling of the simulated move can't change it.
        editor->setDown(b.pressed);
    }
    sheet.endRow();

    sheet.startRow(QStringLiteral("Tool button"));
    // Makes a tool button of either class and returns it as the common base. Text and icon are set
    // before sizeHint() is asked, because the hint becomes a fixed size and doesn't grow with
    // later changes.
    const auto tool = [&](const QString &caption, bool groupPanel) {
        GridToolButton *t = groupPanel ? new GridGroupPanelToolButton(sheet.host()) : new GridToolButton(sheet.host());
        t->setText(QStringLiteral("Find"));
        t->setIcon(icon);
        return sheet.add(t, caption, t->sizeHint());
    };
    tool(QStringLiteral("normal"), false);
    hover(tool(QStringLiteral("hovered"), false));
    tool(QStringLiteral("pressed"), false)->setDown(true);
    GridToolButton *menu = tool(QStringLiteral("menu"), true);
    // The size was already fixed in the lambda, without the menu. That is why it is worked out and
    // fixed a second time below.
    menu->setHasMenu(true);
    // The group panel gives the arrow its room; the hint leaves it out
    // while no menu is set.
    menu->setFixedSize(menu->sizeHint()
                       + QSize(menu->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, menu), 0));
    tool(QStringLiteral("disabled"), false)->setEnabled(false);
    sheet.endRow();
}

// Builds the whole sheet anew for each look, so that palette, icons and size hints belong to the
// look being painted. The three add functions fill the rows from the top down, and the finished
// host is grabbed as one picture.
void paintGridEditors(VhGallery::Gallery &g)
{
    VhGallery::forEachLook([&g](const QString &state) {
        QWidget host;
        host.setPalette(QApplication::palette());
        host.setAutoFillBackground(true);
        Sheet sheet(&host);
        // The check boxes are measured and painted through this grid's proxies.
        GridBase grid;
        addProgressBars(sheet);
        addCheckBoxes(sheet, &grid);
        addEditorButtons(sheet);
        // The host isn't shown here, so nothing else gives it a size that fits its rows. This must
        // follow the last added row.
        host.resize(host.sizeHint());
        g.grab(Area, QStringLiteral("editors"), state, &host);
    });
}

// One grid cell with its editor, as a table cell shows it: on the row's
// ground, selected or not, the editor's painting, or the editor's widget
// over it while editing and, for the kinds that always show their widget
// (check box, colour, progress), in every state.
class EditorCell : public QWidget, public GridEditorSite
{
public:
    // The cell acts as the editor's site: it creates the editor from the repository, hands itself
    // over, and then sets mode and value in that order. Only after that does it ask whether the
    // editor has a widget to embed. The editor may call back into the site's methods from
    // initEditor() on.
    EditorCell(GridEditorRepository *repository, const QVariant &value, bool selected, bool editing,
               QWidget *parent)
        : QWidget(parent)
        , m_selected(selected)
        , m_editor(repository->createEditor())
    {
        // The size comes first, since rect() is used below for the embedded widget and for the
        // style option.
        setFixedSize(150, 24);
        m_editor->initEditor(repository, this);
        if (editing)
            m_editor->setEditMode(true);
        m_editor->updateContext(value);
        // The answer decides who draws the value. With a widget, it covers the cell and paints
        // itself; with null, m_embedded stays null and paintEvent() lets the editor paint.
        if (QWidget *widget = m_editor->getCellWidget()) {
            widget->setParent(this);
            widget->setGeometry(rect());
            m_embedded = widget;
            // A progress bar gets its palette from the cell's style option, which carries the
            // selected state. The other embedded widgets are left with the palette they have.
            if (qobject_cast<GridProgressBar *>(widget)) {
                GridEditorStyleOption option;
                initStyleOption(&option);
                GridProgressEditor::followCellPalette(widget, option);
            }
        }
    }
    // The editor goes while the cell can still answer as its site, and before the QWidget base
    // deletes its children, the embedded widget among them.
    ~EditorCell() override { m_editor.reset(); }

    // This override hides QWidget's own update() overloads, hence the qualified call. The flag
    // makes no difference: the whole cell is repainted.
    void update(bool) override { QWidget::update(); }
    // There is no model behind the cell, so the binding is null and the index below invalid. The
    // value reaches the editor only through updateContext() in the constructor.
    GridModelDataBinding *dataBinding() const override { return nullptr; }
    QModelIndex modelIndex() const override { return QModelIndex(); }
    QWidget *widget() const override { return const_cast<EditorCell *>(this); }
    // Both bases have a rect(), and this override makes the plain call inside the class
    // unambiguous.
    QRect rect() const override { return QWidget::rect(); }
    bool isEnabled() const override { return true; }
    bool isSelected() const override { return m_selected; }
    // Starts from the widget's own state and palette, then adds what QWidget doesn't know: the
    // repository's alignment and the selection. It serves both the editor's painting and the
    // palette of an embedded progress bar, so the two see the same cell.
    void initStyleOption(GridEditorStyleOption *option) override
    {
        option->initFrom(this);
        option->rect = rect();
        option->font = font();
        option->displayAlignment = m_editor->editorRepository()->alignment();
        option->iconSize = QSize(16, 16);
        if (m_selected)
            option->state |= QStyle::State_Selected;
    }
    // Tool tips, cursors and link clicks are dropped: the cell exists only to be painted.
    void showToolTip(const QString &) override {}
    void setCursor(const QCursor &) override {}
    void linkActivated(const QString &) override {}

protected:
    // Paints the ground, then the frame, then the value. The ground has to come first, because the
    // editor paints on top of it.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().brush(m_selected ? QPalette::Highlight : QPalette::Base));
        painter.setPen(palette().color(QPalette::Mid));
        // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle's size.
        // Taking one off keeps them inside: for 150 by 24 the frame covers x 0 to 149 and y 0 to
        // 23.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        if (m_embedded)
            return;
        GridEditorStyleOption option;
        initStyleOption(&option);
        m_editor->paintEvent(painter, option);
    }

private:
    bool m_selected;
    // Null when the editor paints the value itself. Otherwise it is a child of this cell, and this
    // pointer only marks that it is there.
    QWidget *m_embedded = nullptr;
    std::unique_ptr<GridEditor> m_editor;
};

struct KindSample
{
    const char *caption;
    // Returns a repository that the caller must own. It is meant to be called once per sample: the
    // date and time factories hand out an object made beforehand, so a second call would return
    // the same pointer.
    std::function<GridEditorRepository *()> make;
    QVariant value;
};

// Each helper lambda takes the settings and returns a second lambda that makes the repository
// later. The inner ones capture by value, since the helpers' arguments are gone by the time they
// run.
QList<KindSample> kindSamples()
{
    const auto string = [](QLineEdit::EchoMode echo, bool link) {
        return [echo, link] {
            auto *r = new GridStringEditorRepository();
            r->setEchoMode(echo);
            r->setHLink(link);
            r->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            return static_cast<GridEditorRepository *>(r);
        };
    };
    // The fixed locale keeps the separators of a value such as 1234.5 the same in the pictures of
    // every machine.
    const auto number = [](const QString &prefix, int decimals) {
        return [prefix, decimals] {
            auto *r = new GridNumericEditorRepository();
            r->setPrefix(prefix);
            r->setDecimals(decimals);
            r->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
            return static_cast<GridEditorRepository *>(r);
        };
    };
    const auto check = [](bool tristate) {
        return [tristate] {
            auto *r = new GridCheckBoxEditorRepository();
            r->setTristate(tristate);
            return static_cast<GridEditorRepository *>(r);
        };
    };
    // Unlike the other helpers this one receives the finished repository, which lets one lambda
    // serve three classes. The inner lambda only sets the format and passes the pointer on.
    const auto dated = [](GridDateTimeEditorRepository *r, const char *format) {
        return [r, format] {
            r->setDisplayFormat(QString::fromLatin1(format));
            return static_cast<GridEditorRepository *>(r);
        };
    };
    const auto progress = [](bool dial) {
        return [dial] {
            auto *r = new GridProgressEditorRepository();
            r->setDialEdit(dial);
            return static_cast<GridEditorRepository *>(r);
        };
    };
    // The tristate value 1 is the number of Qt::PartiallyChecked. The date and time rows share one
    // moment, which their formats write as 2024-02-29 13:05, 2024-02-29 and 13:05. The two
    // progress rows share 65, so that only the dial differs.
    return {
        {"String", string(QLineEdit::Normal, false), QStringLiteral("Jane Cooper, Springfield")},
        {"Password", string(QLineEdit::Password, false), QStringLiteral("secret")},
        {"Link", string(QLineEdit::Normal, true), QStringLiteral("kavrin.example")},
        {"Number", number(QStringLiteral("$"), 2), 1234.5},
        {"Integer", number(QString(), 0), 42},
        {"Check box", check(false), true},
        {"Tristate", check(true), 1},
        {"Colour", [] { return static_cast<GridEditorRepository *>(new GridColorEditorRepository()); },
         QColor(255, 0, 0)},
        {"Date-time", dated(new GridDateTimeEditorRepository(), "yyyy-MM-dd HH:mm"),
         QDateTime(QDate(2024, 2, 29), QTime(13, 5))},
        {"Date", dated(new GridDateEditorRepository(), "yyyy-MM-dd"), QDate(2024, 2, 29)},
        {"Time", dated(new GridTimeEditorRepository(), "HH:mm"), QTime(13, 5)},
        {"Progress", progress(false), 65},
        {"Progress dial", progress(true), 65},
    };
}

void paintGridEditorKinds(VhGallery::Gallery &g)
{
    VhGallery::forEachLook([&g](const QString &state) {
        QWidget host;
        host.setPalette(QApplication::palette());
        host.setAutoFillBackground(true);
        Sheet sheet(&host);
        // The repositories serve a view of a grid, as a column's do, so that
        // the check boxes are measured and painted through its proxies.
        Grid grid;
        grid.setViewType(Grid::TableView);
        // Repositories live longer than the cells' editors.
        std::vector<std::unique_ptr<GridEditorRepository>> repositories;
        // Sheet::add() makes each cell a child of its row, yet the pointers are kept so that the
        // cells can be deleted ahead of the repositories. A deleted child leaves its parent's
        // list, so the host doesn't delete it again.
        std::vector<EditorCell *> cells;
        const QSize size(150, 24);
        const auto cell = [&](GridEditorRepository *repository, const QVariant &value, bool selected, bool editing,
                              const char *caption) {
            // Created without a parent, because add() gives it the current row as parent straight
            // afterwards.
            cells.push_back(new EditorCell(repository, value, selected, editing, nullptr));
            sheet.add(cells.back(), QLatin1String(caption), size);
        };
        for (const KindSample &sample : kindSamples()) {
            // The vector may move its unique_ptrs as it grows, but the repositories themselves
            // stay where they are. The plain pointers held by earlier cells remain valid.
            repositories.emplace_back(sample.make());
            GridEditorRepository *repository = repositories.back().get();
            // Before the first cell, whose constructor at once asks the repository for an editor.
            repository->initialize(grid.rootView(), nullptr);
            sheet.startRow(QLatin1String(sample.caption));
            // Three cells share one repository and one value and differ only in state. With 13
            // samples that makes 39 cells per look.
            cell(repository, sample.value, false, false, "cell");
            cell(repository, sample.value, true, false, "selected");
            cell(repository, sample.value, false, true, "editing");
            sheet.endRow();
        }
        host.resize(host.sizeHint());
        g.grab(Area, QStringLiteral("editorkinds"), state, &host);
        // The cells go first: their editors unregister from the repositories.
        qDeleteAll(cells);
    });
}

} // namespace

VH_GALLERY_AREA(705, "grid", paintGridEditors);
VH_GALLERY_AREA(706, "grid", paintGridEditorKinds);
