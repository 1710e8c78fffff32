// The application styles on a demo window of Qt's standard controls: the
// studio style in each of its four themes, and the office style.

#include "Gallery.h"

#include "kavrin/styles/AdobePhotoshopStyle.h"
#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/OfficeStyle.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QActionGroup>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <iterator>
#include <memory>

namespace {

// First part of each file name, as in appstyle-demo-Office.png. It is separate from the name in
// the registration at the end, which is what runAreas() filters by.
const QString Area = QStringLiteral("appstyle");

// The controls are created without a parent; adding them to the grid makes the group box their
// parent, so deleting the box deletes them. The box itself has no parent until demoWindow() puts
// it into its own grid, and the same holds for inputs(), ranges() and views().
QWidget *buttons()
{
    auto *box = new QGroupBox(QStringLiteral("Buttons"));
    auto *grid = new QGridLayout(box);
    auto *normal = new QPushButton(QStringLiteral("Normal"));
    auto *byDefault = new QPushButton(QStringLiteral("Default"));
    // Marks the button as default in the option it hands to the style, so the default look can be
    // seen even though the window is no dialog.
    byDefault->setDefault(true);
    auto *checked = new QPushButton(QStringLiteral("Checked"));
    // Has to come before setChecked(), which a button that is not checkable ignores.
    checked->setCheckable(true);
    checked->setChecked(true);
    auto *disabled = new QPushButton(QStringLiteral("Disabled"));
    disabled->setEnabled(false);
    auto *flat = new QPushButton(QStringLiteral("Flat"));
    flat->setFlat(true);
    auto *tool = new QToolButton;
    tool->setText(QStringLiteral("Tool"));
    tool->setIcon(VhGallery::swatchIcon(QColor(0x3399FF)));
    // The default is the icon alone, which would hide the text.
    tool->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    grid->addWidget(normal, 0, 0);
    grid->addWidget(byDefault, 0, 1);
    grid->addWidget(checked, 0, 2);
    grid->addWidget(disabled, 1, 0);
    grid->addWidget(flat, 1, 1);
    grid->addWidget(tool, 1, 2);

    auto *on = new QCheckBox(QStringLiteral("Checked"));
    on->setChecked(true);
    auto *off = new QCheckBox(QStringLiteral("Unchecked"));
    auto *partial = new QCheckBox(QStringLiteral("Partial"));
    partial->setTristate(true);
    partial->setCheckState(Qt::PartiallyChecked);
    auto *offDisabled = new QCheckBox(QStringLiteral("Disabled"));
    // Checked as well as disabled, so that the mark is painted in its disabled form.
    offDisabled->setChecked(true);
    offDisabled->setEnabled(false);
    grid->addWidget(on, 2, 0);
    grid->addWidget(off, 2, 1);
    grid->addWidget(partial, 2, 2);
    grid->addWidget(offDisabled, 3, 0);
    auto *radioOn = new QRadioButton(QStringLiteral("Radio on"));
    // Radio buttons under one parent exclude each other, so this is the one of the three in the
    // box that can be on; checking another would switch it off.
    radioOn->setChecked(true);
    auto *radioOff = new QRadioButton(QStringLiteral("Radio off"));
    grid->addWidget(radioOn, 3, 1);
    grid->addWidget(radioOff, 3, 2);
    auto *radioDisabled = new QRadioButton(QStringLiteral("Radio disabled"));
    radioDisabled->setEnabled(false);
    grid->addWidget(radioDisabled, 4, 0);
    return box;
}

QWidget *inputs()
{
    auto *box = new QGroupBox(QStringLiteral("Input"));
    auto *grid = new QGridLayout(box);
    auto *combo = new QComboBox;
    // The first item added becomes the current one, so the closed box reads "Combo box".
    combo->addItems({ QStringLiteral("Combo box"), QStringLiteral("Second") });
    auto *editable = new QComboBox;
    editable->setEditable(true);
    editable->addItem(QStringLiteral("Editable combo"));
    auto *spin = new QSpinBox;
    // Within the spin box's default range of 0 to 99; a larger value would be cut to 99 unless the
    // range were set first.
    spin->setValue(42);
    auto *doubleSpin = new QDoubleSpinBox;
    doubleSpin->setValue(3.25);
    doubleSpin->setEnabled(false);
    auto *line = new QLineEdit(QStringLiteral("Line edit"));
    auto *placeholder = new QLineEdit;
    placeholder->setPlaceholderText(QStringLiteral("Placeholder"));
    auto *disabledLine = new QLineEdit(QStringLiteral("Disabled"));
    disabledLine->setEnabled(false);
    auto *text = new QTextEdit(QStringLiteral("A text edit with two lines\nof plain text."));
    // A text edit takes whatever height it is offered; the fixed height keeps it from stretching
    // this group and the row of the window it stands in.
    text->setFixedHeight(54);
    grid->addWidget(new QLabel(QStringLiteral("Combo")), 0, 0);
    grid->addWidget(combo, 0, 1);
    grid->addWidget(editable, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Spin")), 1, 0);
    grid->addWidget(spin, 1, 1);
    grid->addWidget(doubleSpin, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Edit")), 2, 0);
    grid->addWidget(line, 2, 1);
    grid->addWidget(placeholder, 2, 2);
    grid->addWidget(disabledLine, 3, 1);
    grid->addWidget(text, 4, 0, 1, 3);
    return box;
}

QWidget *ranges()
{
    auto *box = new QGroupBox(QStringLiteral("Ranges"));
    auto *grid = new QGridLayout(box);
    auto *slider = new QSlider(Qt::Horizontal);
    // Sliders run from 0 to 99 unless told otherwise, so 40 puts the handle a little left of the
    // middle.
    slider->setValue(40);
    auto *ticks = new QSlider(Qt::Horizontal);
    ticks->setTickPosition(QSlider::TicksBelow);
    ticks->setTickInterval(10);
    ticks->setValue(70);
    auto *vertical = new QSlider(Qt::Vertical);
    vertical->setTickPosition(QSlider::TicksBothSides);
    vertical->setTickInterval(20);
    vertical->setValue(30);
    vertical->setFixedHeight(90);
    auto *scroll = new QScrollBar(Qt::Horizontal);
    scroll->setRange(0, 100);
    // The page step sets the handle's length. By Qt's usual formula, page / (range + page), 30
    // over a range of 100 gives 30/130, about 23 % of the groove; the vertical bar's 20 gives
    // 20/120, about 17 %.
    scroll->setPageStep(30);
    scroll->setValue(20);
    auto *vScroll = new QScrollBar(Qt::Vertical);
    vScroll->setRange(0, 100);
    vScroll->setPageStep(20);
    vScroll->setFixedHeight(90);
    auto *progress = new QProgressBar;
    progress->setValue(65);
    auto *progressDisabled = new QProgressBar;
    progressDisabled->setValue(30);
    progressDisabled->setEnabled(false);
    grid->addWidget(slider, 0, 0);
    grid->addWidget(ticks, 1, 0);
    grid->addWidget(scroll, 2, 0);
    grid->addWidget(progress, 3, 0);
    grid->addWidget(progressDisabled, 4, 0);
    // The upright controls span all five rows of the left column, so their 90 pixels do not force
    // a single row to that height.
    grid->addWidget(vertical, 0, 1, 5, 1);
    grid->addWidget(vScroll, 0, 2, 5, 1);
    return box;
}

QWidget *views()
{
    auto *tabs = new QTabWidget;
    auto *table = new QTableWidget(5, 3);
    table->setHorizontalHeaderLabels({ QStringLiteral("Name"), QStringLiteral("Kind"), QStringLiteral("Size") });
    table->setAlternatingRowColors(true);
    // As many names as the table has rows; the loop below indexes both with the same number.
    const char *const names[] = { "Header", "Logo", "Button", "Card", "Footer" };
    for (int row = 0; row < 5; ++row) {
        table->setItem(row, 0, new QTableWidgetItem(QString::fromLatin1(names[row])));
        // Odd rows are images and even ones frames, and the size grows by 40 a row: row 3 reads
        // Card, Image, 240.
        table->setItem(row, 1, new QTableWidgetItem(row % 2 ? QStringLiteral("Image") : QStringLiteral("Frame")));
        table->setItem(row, 2, new QTableWidgetItem(QString::number(120 + 40 * row)));
    }
    // Giving an item a check state is what makes its box appear, so only the first two rows have
    // one. The items must exist by now, as item() returns null for an empty cell.
    table->item(0, 0)->setCheckState(Qt::Checked);
    table->item(1, 0)->setCheckState(Qt::Unchecked);
    // Only the arrow is shown. Sorting itself stays off, so the rows keep the order they were
    // filled in and row 2 below is still "Button".
    table->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    table->horizontalHeader()->setSortIndicatorShown(true);
    table->horizontalHeader()->setStretchLastSection(true);
    table->selectRow(2);
    tabs->addTab(table, QStringLiteral("Table"));
    auto *tree = new QTreeWidget;
    tree->setHeaderLabels({ QStringLiteral("Layer"), QStringLiteral("Opacity") });
    // An item built on the tree is a top-level one, an item built on another item is its child.
    // The tree owns them all, which is why the results of some of these expressions can be
    // dropped.
    auto *page = new QTreeWidgetItem(tree, { QStringLiteral("Page 1"), QStringLiteral("100 %") });
    new QTreeWidgetItem(page, { QStringLiteral("Background"), QStringLiteral("100 %") });
    auto *group = new QTreeWidgetItem(page, { QStringLiteral("Group"), QStringLiteral("80 %") });
    new QTreeWidgetItem(group, { QStringLiteral("Text"), QStringLiteral("100 %") });
    new QTreeWidgetItem(tree, { QStringLiteral("Page 2"), QStringLiteral("100 %") });
    // Comes after the last item, since it opens the items that exist at the call and later ones
    // would start closed.
    tree->expandAll();
    tree->setCurrentItem(group);
    tabs->addTab(tree, QStringLiteral("Tree"));
    tabs->addTab(new QLabel(QStringLiteral("Third page")), QStringLiteral("Third"));
    // Only the page in front is painted, so the picture shows the table; the tree and the third
    // page add their tabs to the bar.
    tabs->setCurrentIndex(0);
    tabs->setMinimumHeight(190);
    return tabs;
}

QMainWindow *demoWindow()
{
    auto *window = new QMainWindow;
    window->setWindowTitle(QStringLiteral("Application style"));
    QMenuBar *menuBar = window->menuBar();
    // The ampersand marks the mnemonic letter. The menus stay empty because only their titles are
    // seen; an open menu is painted from demoMenu().
    for (const char *title : { "&File", "&Edit", "&View", "&Help" })
        menuBar->addMenu(QString::fromLatin1(title));
    QToolBar *toolBar = window->addToolBar(QStringLiteral("Tools"));
    toolBar->addAction(VhGallery::swatchIcon(QColor(0x3399FF)), QStringLiteral("New"));
    toolBar->addAction(VhGallery::swatchIcon(QColor(0x2E9E5B)), QStringLiteral("Open"));
    toolBar->addSeparator();
    QAction *checked = toolBar->addAction(VhGallery::swatchIcon(QColor(0xD04525)), QStringLiteral("Checked"));
    checked->setCheckable(true);
    checked->setChecked(true);
    QAction *disabled = toolBar->addAction(VhGallery::swatchIcon(QColor(0x888888)), QStringLiteral("Disabled"));
    disabled->setEnabled(false);

    auto *dock = new QDockWidget(QStringLiteral("Properties"));
    auto *dockBody = new QWidget;
    auto *dockLayout = new QVBoxLayout(dockBody);
    dockLayout->addWidget(new QLabel(QStringLiteral("Opacity")));
    auto *opacity = new QSlider(Qt::Horizontal);
    opacity->setValue(80);
    dockLayout->addWidget(opacity);
    dockLayout->addWidget(new QCheckBox(QStringLiteral("Visible")));
    dockLayout->addStretch();
    dock->setWidget(dockBody);
    // The window becomes the dock's parent here, as it does for the central widget below, so
    // deleting the window frees everything built in this function.
    window->addDockWidget(Qt::RightDockWidgetArea, dock);

    auto *central = new QWidget;
    auto *grid = new QGridLayout(central);
    grid->addWidget(buttons(), 0, 0);
    grid->addWidget(inputs(), 0, 1);
    grid->addWidget(ranges(), 1, 0);
    grid->addWidget(views(), 1, 1);
    auto *buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply);
    grid->addWidget(buttonBox, 2, 0, 1, 2);
    window->setCentralWidget(central);
    window->statusBar()->showMessage(QStringLiteral("Ready"));
    // Set while the window is still hidden, so that it is laid out at this size when grab() shows
    // it. The caller owns the window.
    window->resize(900, 640);
    return window;
}

QMenu *demoMenu()
{
    auto *menu = new QMenu;
    menu->addAction(VhGallery::swatchIcon(QColor(0x3399FF)), QStringLiteral("New"))->setShortcut(QKeySequence::New);
    menu->addAction(QStringLiteral("Open..."))->setShortcut(QKeySequence::Open);
    // A separator that carries a text; whether the text is drawn is up to the style, so the styles
    // may differ here.
    menu->addSection(QStringLiteral("Section"));
    QAction *check = menu->addAction(QStringLiteral("Checkable"));
    check->setCheckable(true);
    check->setChecked(true);
    // Exclusive by default, so checking the first action keeps the second one off. The menu is its
    // parent and deletes it; the caller deletes the menu.
    auto *group = new QActionGroup(menu);
    for (const char *text : { "Exclusive one", "Exclusive two" }) {
        QAction *action = menu->addAction(QString::fromLatin1(text));
        action->setCheckable(true);
        group->addAction(action);
    }
    group->actions().constFirst()->setChecked(true);
    menu->addSeparator();
    // Never opened: it is there for the arrow the style draws beside its entry.
    QMenu *sub = menu->addMenu(QStringLiteral("Sub-menu"));
    sub->addAction(QStringLiteral("Inside"));
    QAction *disabled = menu->addAction(QStringLiteral("Disabled"));
    disabled->setEnabled(false);
    menu->setActiveAction(menu->actions().constFirst());
    return menu;
}

// Two sub-windows, the active one in front, for the title bars and frames.
QMdiArea *demoMdi()
{
    auto *area = new QMdiArea;
    area->resize(460, 260);
    for (int i = 0; i < 2; ++i) {
        auto *text = new QTextEdit(QStringLiteral("Document %1").arg(i + 1));
        QMdiSubWindow *sub = area->addSubWindow(text);
        sub->setWindowTitle(QStringLiteral("Document %1").arg(i + 1));
        sub->setWindowIcon(QIcon(QStringLiteral(":/res/kavrinlogo32x32.png")));
        // The first lies at (10, 10) and the second at (160, 50), so they overlap, and the second
        // ends at 440 by 230, inside the area's 460x260.
        sub->setGeometry(10 + 150 * i, 10 + 40 * i, 280, 180);
        sub->show();
    }
    return area;
}

// The check box and radio marks in every state the style tells apart, twice
// their size so that rims and marks can be told apart.
QImage indicators()
{
    // Style and palette are those of the application at the call, so the look has to be set before
    // this function runs.
    QStyle *style = QApplication::style();
    const QPalette palette = QApplication::palette();
    // The columns. A style learns that a control is disabled from the absence of State_Enabled,
    // hence State_None in the last one; pressed includes the hover flag, as the pointer is over a
    // control being pressed.
    const struct
    {
        const char *name;
        QStyle::State state;
    } states[] = {{"normal", QStyle::State_Enabled},
                  {"hovered", QStyle::State_Enabled | QStyle::State_MouseOver},
                  {"pressed", QStyle::State_Enabled | QStyle::State_Sunken | QStyle::State_MouseOver},
                  {"focused", QStyle::State_Enabled | QStyle::State_HasFocus},
                  {"disabled", QStyle::State_None}};
    const struct
    {
        const char *name;
        QStyle::PrimitiveElement element;
        QStyle::State check;
    } rows[] = {{"Box off", QStyle::PE_IndicatorCheckBox, QStyle::State_Off},
                {"Box on", QStyle::PE_IndicatorCheckBox, QStyle::State_On},
                {"Box partly", QStyle::PE_IndicatorCheckBox, QStyle::State_NoChange},
                {"Radio off", QStyle::PE_IndicatorRadioButton, QStyle::State_Off},
                {"Radio on", QStyle::PE_IndicatorRadioButton, QStyle::State_On}};
    const int cell = 70;
    const int label = 80;
    // Five columns and five rows give 80 + 5 * 70 = 430 by 24 + 5 * 40 = 224 pixels; the top 24
    // hold the column titles. A new entry in either table enlarges the image by itself.
    QImage image(label + cell * int(std::size(states)), 24 + 40 * int(std::size(rows)), QImage::Format_ARGB32);
    image.fill(palette.color(QPalette::Window));
    QPainter painter(&image);
    painter.setPen(palette.color(QPalette::WindowText));
    for (int c = 0; c < int(std::size(states)); ++c)
        painter.drawText(QRect(label + c * cell, 0, cell, 20), Qt::AlignCenter, QString::fromLatin1(states[c].name));
    // Never shown: they stand in as the widget a style may ask about while it draws a mark.
    QCheckBox box;
    QRadioButton radio;
    for (int r = 0; r < int(std::size(rows)); ++r) {
        const int y = 24 + r * 40;
        painter.setPen(palette.color(QPalette::WindowText));
        painter.drawText(QRect(4, y, label, 32), Qt::AlignVCenter, QString::fromLatin1(rows[r].name));
        for (int c = 0; c < int(std::size(states)); ++c) {
            QStyleOptionButton option;
            option.initFrom(rows[r].element == QStyle::PE_IndicatorCheckBox ? static_cast<QWidget *>(&box)
                                                                             : static_cast<QWidget *>(&radio));
            option.palette = palette;
            // Replaces the state that initFrom() read from the hidden widget, so that hover, focus
            // and the rest come from the tables alone.
            option.state = states[c].state | rows[r].check;
            option.rect = QRect(0, 0, 16, 16);
            painter.save();
            // The mark is drawn as 16x16 at the origin, doubled to 32x32 and centred in its
            // column. For column 1, row 2 the origin moves to x = 80 + 70 + 19 = 169 and y = 24 +
            // 80 = 104. The move precedes the scaling, or the offsets would be doubled too; save()
            // and restore() keep one cell's transform from adding to the next.
            painter.translate(label + c * cell + (cell - 32) / 2, y);
            painter.scale(2, 2);
            style->drawPrimitive(rows[r].element, &option, &painter,
                                 rows[r].element == QStyle::PE_IndicatorCheckBox ? static_cast<QWidget *>(&box)
                                                                                  : static_cast<QWidget *>(&radio));
            painter.restore();
        }
    }
    return image;
}

// Writes four pictures under the style in force. The widgets are built afresh for each state and
// deleted on return, before the caller sets the next style, so nothing carries over from one look
// to another.
void paintDemo(VhGallery::Gallery &g, const QString &state)
{
    g.save(Area, QStringLiteral("indicators"), state, indicators());
    std::unique_ptr<QMainWindow> window(demoWindow());
    g.grab(Area, QStringLiteral("demo"), state, window.get());
    std::unique_ptr<QMenu> menu(demoMenu());
    // Opened as a menu before grab(), which then finds it visible and does not call show().
    menu->popup(QPoint(0, 0));
    // Repeated after opening, so that the first entry is highlighted in the picture whatever
    // popup() did to the active action.
    menu->setActiveAction(menu->actions().constFirst());
    g.grab(Area, QStringLiteral("menu"), state, menu.get());
    std::unique_ptr<QMdiArea> mdi(demoMdi());
    g.grab(Area, QStringLiteral("mdi"), state, mdi.get());
}

void paintAppStyles(VhGallery::Gallery &g)
{
    // The index is the look passed to applyStyle(), so the names have to stay in the order of the
    // theme numbers: 2 is painted as DarkGray.
    static const char *const themes[] = { "LightGray", "Gray", "DarkGray", "Black" };
    for (int theme = 0; theme < 4; ++theme) {
        VhGallery::applyStyle(theme);
        paintDemo(g, QString::fromLatin1(themes[theme]));
    }
    // This look is still set on return; runAreas() puts the family style back before the next
    // area.
    VhGallery::applyStyle(VhGallery::OfficeLook);
    paintDemo(g, QStringLiteral("Office"));
}

} // namespace

// Defines a constant named after the function, whose initialiser registers the area before main()
// runs; the function name must therefore be unique within the file.
VH_GALLERY_AREA(900, "appstyle", paintAppStyles);
