// Framed windows: the family's caption and border around a small document
// window, active and inactive, maximised, with a widget in the caption and
// with an application-chosen caption colour; the hosted window also under
// each studio theme.

#include "Gallery.h"

#include "kavrin/frame/WindowTitleBar.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

namespace {

using Kavrin::WindowTitleBar;

// A plain document window, so that the caption has something to frame.
QWidget *makeWindow(const QString &title)
{
    auto *window = new QWidget;
    window->setWindowTitle(title);
    window->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(window);
    auto *label = new QLabel(QStringLiteral("Layers"));
    auto *text = new QPlainTextEdit;
    text->setPlainText(QStringLiteral("Frame 1\n  Rectangle\n  Text \"Welcome\"\nFrame 2\n  Group\n    Ellipse"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(new QPushButton(QStringLiteral("Cancel")));
    buttons->addWidget(new QPushButton(QStringLiteral("OK")));
    layout->addWidget(label);
    layout->addWidget(text);
    layout->addLayout(buttons);
    window->resize(520, 340);
    return window;
}

// Shows the window with its caption and activates it (or another window, for
// the inactive look) before painting it.
bool grabFramed(VhGallery::Gallery &g, const QString &what, const QString &state, QWidget *window, bool active,
                QWidget *other)
{
    window->show();
    WindowTitleBar *titleBar = WindowTitleBar::get(window);
    titleBar->show();
    QApplication::processEvents();
    QWidget *focus = active ? window : other;
    focus->show();
    focus->activateWindow();
    QApplication::setActiveWindow(focus);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    return g.grab(QStringLiteral("frame"), what, state, window);
}

// The search box and undo button the studio hosts left of its caption.
void hostSearch(QWidget *window)
{
    WindowTitleBar *titleBar = WindowTitleBar::get(window);
    titleBar->show();
    auto *strip = new QWidget;
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    auto *search = new QLineEdit;
    search->setPlaceholderText(QStringLiteral("Search commands"));
    search->setFixedWidth(170);
    auto *undo = new QToolButton;
    undo->setText(QStringLiteral("Undo"));
    row->addWidget(undo);
    row->addWidget(search);
    titleBar->setWidget(strip, WindowTitleBar::WidgetAlignLeft);
}

void paintFrames(VhGallery::Gallery &g)
{
    QWidget other;
    other.resize(100, 100);

    // The frame as the studio shows it, under each of its themes.
    for (const VhGallery::PanelLook &look : VhGallery::panelLooks) {
        if (look.look < 0)
            continue;
        VhGallery::applyPanelLook(look);
        const QString name = QLatin1String(look.name);
        std::unique_ptr<QWidget> window(makeWindow(QStringLiteral("Poster.vhd - VHStudio")));
        window->resize(680, 340);
        window->show();
        hostSearch(window.get());
        grabFramed(g, QStringLiteral("hosted"), QStringLiteral("active-") + name, window.get(), true, &other);
        grabFramed(g, QStringLiteral("hosted"), QStringLiteral("inactive-") + name, window.get(), false, &other);
    }
    VhGallery::applyStyle(VhGallery::FamilyLook);

    {
        std::unique_ptr<QWidget> window(makeWindow(QStringLiteral("Untitled - VHStudio")));
        grabFramed(g, QStringLiteral("window"), QStringLiteral("active"), window.get(), true, &other);
        grabFramed(g, QStringLiteral("window"), QStringLiteral("inactive"), window.get(), false, &other);
    }
    {
        std::unique_ptr<QWidget> window(makeWindow(QStringLiteral("Untitled - VHStudio")));
        window->showMaximized();
        QApplication::processEvents();
        grabFramed(g, QStringLiteral("window"), QStringLiteral("maximized"), window.get(), true, &other);
    }
    {
        std::unique_ptr<QWidget> window(makeWindow(QStringLiteral("Poster.vhd - VHStudio")));
        window->resize(680, 340);
        window->show();
        hostSearch(window.get());
        grabFramed(g, QStringLiteral("hosted"), QStringLiteral("active"), window.get(), true, &other);
        grabFramed(g, QStringLiteral("hosted"), QStringLiteral("inactive"), window.get(), false, &other);
    }
    {
        std::unique_ptr<QWidget> window(makeWindow(QStringLiteral("Untitled - VHStudio")));
        window->show();
        WindowTitleBar *titleBar = WindowTitleBar::get(window.get());
        titleBar->setBackgroundColor(QColor(43, 87, 154));
        titleBar->setTextColor(Qt::white);
        grabFramed(g, QStringLiteral("coloured"), QStringLiteral("active"), window.get(), true, &other);
        grabFramed(g, QStringLiteral("coloured"), QStringLiteral("inactive"), window.get(), false, &other);
    }
}

} // namespace

VH_GALLERY_AREA(40, "frame", paintFrames);
