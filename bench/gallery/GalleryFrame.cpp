// Framed windows: the family's caption and border around a small document
// window, active and inactive, maximised, with a widget in the caption and
// with an application-chosen caption colour; the hosted window also under
// each studio theme.

#include "Gallery.h"

#include "kavrin/frame/BackstageWidget.h"
#include "kavrin/frame/WindowTitleBar.h"

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest/QTest>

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

// The caption buttons under the pointer and pressed, the close button last:
// the pointer moves over each in turn, as a person's does, and presses it.
void captionButtonStates(VhGallery::Gallery &g, const QString &suffix, QWidget *window)
{
    QWindow *handle = window->windowHandle();
    if (!handle)
        return;
    // From the right: close, maximise, minimise, each about a caption tall.
    const int height = WindowTitleBar::get(window)->titleHeight();
    const char *names[] = {"close", "maximize", "minimize"};
    for (int i = 0; i < 3; ++i) {
        const QPoint pos(window->width() - 1 - int((i + 0.5) * height * 1.5), height / 2);
        QTest::mouseMove(handle, pos);
        QApplication::processEvents();
        g.save(QStringLiteral("frame"), QStringLiteral("captionbuttons"),
               QStringLiteral("%1-hover%2").arg(QLatin1String(names[i]), suffix), VhGallery::shot(window));
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, pos);
        QApplication::processEvents();
        g.save(QStringLiteral("frame"), QStringLiteral("captionbuttons"),
               QStringLiteral("%1-pressed%2").arg(QLatin1String(names[i]), suffix), VhGallery::shot(window));
        // Released away from the button: nothing is clicked.
        QTest::mouseMove(handle, QPoint(window->width() / 2, window->height() / 2));
        QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, QPoint(window->width() / 2, window->height() / 2));
        QApplication::processEvents();
    }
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

// A view that paints the widget a backstage widget hosts, as a caption
// does, with the hosted widget's states: at rest, the pointer over its
// button, and the button pressed.
class BackstageHost : public QWidget
{
public:
    BackstageHost()
        : backstage(this)
    {
        setAutoFillBackground(true);
        resize(360, 70);
    }
    Kavrin::BackstageWidget backstage;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        backstage.paintContent(painter);
    }
};

void paintBackstageWidget(VhGallery::Gallery &g)
{
    for (const VhGallery::PanelLook &look : VhGallery::panelLooks) {
        const QPalette palette = VhGallery::applyPanelLook(look);
        BackstageHost host;
        host.setPalette(palette);
        auto *content = new QWidget;
        content->setPalette(palette);
        content->setAutoFillBackground(true);
        auto *row = new QHBoxLayout(content);
        row->setContentsMargins(4, 4, 4, 4);
        auto *search = new QLineEdit(QStringLiteral("Rectangle"));
        auto *check = new QCheckBox(QStringLiteral("Snap"));
        check->setChecked(true);
        auto *button = new QToolButton;
        button->setText(QStringLiteral("Share"));
        button->setAutoRaise(true);
        row->addWidget(search);
        row->addWidget(check);
        row->addWidget(button);
        content->resize(320, 34);
        host.backstage.setWidget(content, QRect(20, 18, 320, 34));
        host.show();
        QApplication::processEvents();
        g.grab(QStringLiteral("frame"), QStringLiteral("backstagewidget"), VhGallery::lookState(QStringLiteral("normal"), look),
               &host);
        // In the area's own coordinates, which the hosted widget fills.
        const QPoint over = button->geometry().center();
        host.backstage.send_mouseOverEvent(over);
        QMouseEvent move(QEvent::MouseMove, QPointF(over), QPointF(over), QPointF(host.mapToGlobal(over)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        host.backstage.send_mouseMoveEvent(&move);
        host.update();
        g.grab(QStringLiteral("frame"), QStringLiteral("backstagewidget"), VhGallery::lookState(QStringLiteral("hover"), look),
               &host);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(over), QPointF(over), QPointF(host.mapToGlobal(over)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        host.backstage.send_mousePressEvent(&press);
        host.update();
        g.grab(QStringLiteral("frame"), QStringLiteral("backstagewidget"),
               VhGallery::lookState(QStringLiteral("pressed"), look), &host);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(over), QPointF(over), QPointF(host.mapToGlobal(over)),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        host.backstage.send_mouseReleaseEvent(&release);
    }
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
        captionButtonStates(g, QLatin1Char('-') + name, window.get());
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
        captionButtonStates(g, QString(), window.get());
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
VH_GALLERY_AREA(41, "frame", paintBackstageWidget);
