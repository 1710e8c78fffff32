// Paint cost of the family style: a 1920x1080 window full of Qt's standard
// controls, repainted whole under the family style and under Fusion alone
// (the style it wraps), alternately in one run. Prints medians; started by
// hand, never by CTest. The goal is the family style within 1.5x of Fusion.
//   bench_stylepaint [--rounds N]

#include "kavrin/styles/CommonStyle.h"

#include <QtWidgets>

#include <algorithm>
#include <cstdio>

using Kavrin::CommonStyle;

namespace {

constexpr int PaintsPerRound = 5;

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// One cell of the grid: a small panel with one of each common control.
QWidget *makeCell(int index)
{
    auto *cell = new QFrame;
    cell->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(cell);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(3);
    auto *button = new QPushButton(QStringLiteral("Button %1").arg(index));
    button->setDefault(index % 5 == 0);
    grid->addWidget(button, 0, 0);
    auto *check = new QCheckBox(QStringLiteral("Check"));
    check->setChecked(index % 2);
    grid->addWidget(check, 0, 1);
    auto *radio = new QRadioButton(QStringLiteral("Radio"));
    radio->setChecked(index % 3 == 0);
    grid->addWidget(radio, 1, 0);
    auto *combo = new QComboBox;
    combo->addItems({ QStringLiteral("Normal"), QStringLiteral("Multiply") });
    grid->addWidget(combo, 1, 1);
    auto *edit = new QLineEdit(QStringLiteral("Text %1").arg(index));
    grid->addWidget(edit, 2, 0);
    auto *spin = new QSpinBox;
    spin->setValue(index);
    grid->addWidget(spin, 2, 1);
    auto *slider = new QSlider(Qt::Horizontal);
    slider->setValue(index * 7 % 100);
    grid->addWidget(slider, 3, 0);
    auto *progress = new QProgressBar;
    progress->setValue(index * 13 % 100);
    grid->addWidget(progress, 3, 1);
    auto *tool = new QToolButton;
    tool->setText(QStringLiteral("Tool"));
    tool->setPopupMode(QToolButton::MenuButtonPopup);
    grid->addWidget(tool, 4, 0);
    auto *scroll = new QScrollBar(Qt::Horizontal);
    scroll->setValue(index * 11 % 100);
    grid->addWidget(scroll, 4, 1);
    return cell;
}

QWidget *makeWindow()
{
    auto *window = new QWidget;
    window->setFixedSize(1920, 1080);
    auto *outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *menuBar = new QMenuBar;
    for (const char *title : { "File", "Edit", "View", "Object", "Window", "Help" })
        menuBar->addMenu(QLatin1String(title));
    outer->addWidget(menuBar);
    auto *tabs = new QTabWidget;
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    int index = 0;
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 7; ++column)
            grid->addWidget(makeCell(index++), row, column);
    tabs->addTab(page, QStringLiteral("Controls"));
    tabs->addTab(new QWidget, QStringLiteral("Layers"));
    tabs->addTab(new QWidget, QStringLiteral("History"));
    outer->addWidget(tabs, 1);
    return window;
}

QList<double> paintTimes(QWidget *window, QImage &target)
{
    QList<double> times;
    QPainter painter(&target);
    // One unmeasured paint: caches of either style fill up first.
    window->render(&painter);
    for (int i = 0; i < PaintsPerRound; ++i) {
        QElapsedTimer timer;
        timer.start();
        window->render(&painter);
        times << timer.nsecsElapsed() / 1e6;
    }
    return times;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int rounds = 6;
    const QStringList args = app.arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--rounds"));
    if (at >= 0 && at + 1 < args.size())
        rounds = std::max(1, args[at + 1].toInt());

    QApplication::setStyle(QStringLiteral("Fusion"));
    QWidget *window = makeWindow();
    window->show();
    QCoreApplication::processEvents();
    QImage target(window->size(), QImage::Format_ARGB32_Premultiplied);

    QList<double> fusion;
    QList<double> family;
    for (int round = 0; round < rounds; ++round) {
        // The application owns the style it is given and deletes the previous one.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QCoreApplication::processEvents();
        fusion << paintTimes(window, target);

        QApplication::setStyle(new CommonStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
        QCoreApplication::processEvents();
        family << paintTimes(window, target);
    }
    delete window;

    const double f = median(fusion);
    const double k = median(family);
    std::printf("full repaint of a 1920x1080 window, %lld paints each (median)\n", (long long)fusion.size());
    std::printf("  Fusion:             %8.2f ms\n", f);
    std::printf("  family over Fusion: %8.2f ms\n", k);
    std::printf("  ratio:              %8.2fx (goal: within 1.5x)\n", k / f);
    return 0;
}
