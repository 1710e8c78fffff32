// The grid's editor widgets: the progress bar plain, with spin buttons and
// with a dial, the cell check box and radio button, and the editor and tool
// buttons, each in its states, under each application style and theme.

#include "Gallery.h"

#include "kavrin/grid/editors/GridCheckBox.h"
#include "kavrin/grid/editors/GridEditorButton.h"
#include "kavrin/grid/editors/GridProgressBar.h"
#include "kavrin/grid/editors/GridProgressBar_p.h"
#include "kavrin/grid/editors/GridToolButton.h"
#include "kavrin/grid/views/GridBase.h"

#include <QApplication>
#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

using namespace Kavrin;

namespace {

const QString Area = QStringLiteral("grid");

QIcon filterIcon(const QColor &color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPolygon(QPolygon({QPoint(1, 2), QPoint(15, 2), QPoint(10, 8), QPoint(10, 14), QPoint(6, 12),
                                  QPoint(6, 8)}));
    return QIcon(pixmap);
}

// The picture's rows: a bold caption, then the widgets with a caption above
// each.
class Sheet
{
public:
    explicit Sheet(QWidget *host)
        : m_host(host)
        , m_rows(new QVBoxLayout(host))
    {
        m_rows->setSpacing(10);
    }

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
        label->setFixedWidth(100);
        m_layout->addWidget(label, 1, m_column++, Qt::AlignVCenter);
        m_row = row;
    }

    template<typename W>
    W *add(W *widget, const QString &caption, const QSize &size)
    {
        widget->setParent(m_row);
        widget->setFixedSize(size);
        m_layout->addWidget(new QLabel(caption, m_row), 0, m_column, Qt::AlignBottom | Qt::AlignLeft);
        m_layout->addWidget(widget, 1, m_column++, Qt::AlignVCenter | Qt::AlignLeft);
        return widget;
    }

    void endRow() { m_layout->setColumnStretch(m_column, 1); }

    QWidget *host() const { return m_row; }

private:
    QWidget *m_host;
    QVBoxLayout *m_rows;
    QWidget *m_row = nullptr;
    QGridLayout *m_layout = nullptr;
    int m_column = 0;
};

// The pointer over the widget, as a real move leaves it.
void hover(QWidget *widget)
{
    widget->setAttribute(Qt::WA_UnderMouse);
    const QPointF centre = QRectF(widget->rect()).center();
    QMouseEvent move(QEvent::MouseMove, centre, widget->mapToGlobal(centre), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

void addProgressBars(Sheet &sheet)
{
    const QSize size(150, 22);
    const auto bar = [&](GridProgressBar::EditFieldKind kind, int value, const QString &caption) {
        auto *progress = new GridProgressBar(sheet.host());
        progress->setProperty("_q_no_animation", true);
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
    hover(hovered);
    hovered->kvr_d()->hoverControl = QStyle::SC_SpinBoxUp;
    GridProgressBar *pressed = bar(GridProgressBar::SpinEditField, 60, QStringLiteral("down pressed"));
    hover(pressed);
    pressed->kvr_d()->hoverControl = QStyle::SC_SpinBoxDown;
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
    const auto box = [&](GridCheckBox::Appearance appearance, Qt::CheckState state, const QString &caption,
                         const QSize &size) {
        auto *check = new GridCheckBox(grid, sheet.host());
        check->setAppearance(appearance);
        check->setAlignment(Qt::AlignCenter);
        check->setTristate(state == Qt::PartiallyChecked);
        check->setCheckState(state);
        check->setAutoFillBackground(true);
        check->setBackgroundRole(QPalette::Base);
        return sheet.add(check, caption, size);
    };

    sheet.startRow(QStringLiteral("Check box"));
    box(GridCheckBox::CheckBoxAppearance, Qt::Unchecked, QStringLiteral("off"), cell);
    box(GridCheckBox::CheckBoxAppearance, Qt::Checked, QStringLiteral("on"), cell);
    box(GridCheckBox::CheckBoxAppearance, Qt::PartiallyChecked, QStringLiteral("partly"), cell);
    hover(box(GridCheckBox::CheckBoxAppearance, Qt::Unchecked, QStringLiteral("hovered"), cell));
    box(GridCheckBox::CheckBoxAppearance, Qt::Checked, QStringLiteral("pressed"), cell)->setDown(true);
    box(GridCheckBox::CheckBoxAppearance, Qt::Checked, QStringLiteral("disabled"), cell)->setEnabled(false);
    box(GridCheckBox::CheckBoxAppearance, Qt::Checked, QStringLiteral("low cell"), QSize(80, 9));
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
    const Button buttons[] = {{"normal", false, false, false}, {"hovered", false, true, false},
                              {"pressed", false, true, true},  {"auto-raise", true, false, false},
                              {"auto-raise hovered", true, true, false}};
    sheet.startRow(QStringLiteral("Editor button"));
    for (const Button &b : buttons) {
        auto *grid = sheet.add(new GridBase(sheet.host()), QLatin1String(b.caption), QSize(110, 32));
        auto *panel = new QWidget(grid);
        panel->setGeometry(grid->rect());
        panel->setAutoFillBackground(true);
        auto *editor = new GridEditorButton(panel);
        editor->setText(QStringLiteral("Cancel"));
        editor->setAutoRaise(b.autoRaise);
        if (QLatin1String(b.caption) == QLatin1String("normal"))
            editor->setIcon(icon);
        editor->setGeometry(panel->rect().adjusted(4, 4, -4, -4));
        if (b.hovered)
            hover(editor);
        editor->setDown(b.pressed);
    }
    sheet.endRow();

    sheet.startRow(QStringLiteral("Tool button"));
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
    menu->setHasMenu(true);
    // The group panel gives the arrow its room; the hint leaves it out
    // while no menu is set.
    menu->setFixedSize(menu->sizeHint()
                       + QSize(menu->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, menu), 0));
    tool(QStringLiteral("disabled"), false)->setEnabled(false);
    sheet.endRow();
}

void paintGridEditors(VhGallery::Gallery &g)
{
    struct Look
    {
        int look;
        const char *state;
    };
    const Look looks[] = {{0, "theme0"}, {1, "theme1"}, {2, "theme2"}, {3, "theme3"},
                          {VhGallery::OfficeLook, "office"}, {VhGallery::FamilyLook, "family"}};
    for (const Look &look : looks) {
        VhGallery::applyStyle(look.look);
        QWidget host;
        host.setPalette(QApplication::palette());
        host.setAutoFillBackground(true);
        Sheet sheet(&host);
        // The check boxes are measured and painted through this grid's proxies.
        GridBase grid;
        addProgressBars(sheet);
        addCheckBoxes(sheet, &grid);
        addEditorButtons(sheet);
        host.resize(host.sizeHint());
        g.grab(Area, QStringLiteral("editors"), QString::fromLatin1(look.state), &host);
    }
}

} // namespace

VH_GALLERY_AREA(705, "grid", paintGridEditors);
