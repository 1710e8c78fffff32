// Pictures of what the family paints, for looking at after a change:
//   vh-gallery --out <folder>
// writes one PNG per widget or image and state, named <area>-<what>-<state>.png.
// Area "style": Qt's standard widgets painted through the family style in the
// states normal, hover, pressed, disabled and focus, and the style's standard
// pixmaps in their states (enlarged four times, on a light and a dark ground).

#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/CommonStyle_p.h"

#include <QTest>
#include <QtWidgets>

#include <cstdio>
#include <functional>

using Kavrin::CommonStyle;
using Kavrin::CommonStylePrivate;

namespace {

class Gallery
{
public:
    explicit Gallery(const QString &folder)
        : m_folder(folder)
    {
    }

    bool save(const QString &area, const QString &what, const QString &state, const QImage &image)
    {
        const QString file = QStringLiteral("%1/%2-%3-%4.png").arg(m_folder, area, what, state);
        if (!image.save(file)) {
            std::fprintf(stderr, "vh-gallery: cannot write %s\n", qPrintable(file));
            m_failed = true;
            return false;
        }
        ++m_count;
        return true;
    }

    int count() const { return m_count; }
    bool failed() const { return m_failed; }

private:
    QString m_folder;
    int m_count = 0;
    bool m_failed = false;
};

// A widget shown alone in its own window, on the window colour.
struct Sample
{
    QString name;
    std::function<QWidget *()> create;
    // Puts the widget in its pressed look; null when it has none.
    std::function<void(QWidget *)> press;
    std::function<void(QWidget *)> release;
};

QPoint centreOf(QWidget *w)
{
    return w->rect().center();
}

template <class Button>
Sample buttonSample(const QString &name, std::function<Button *()> create)
{
    return { name, [create] { return create(); },
             [](QWidget *w) { static_cast<Button *>(w)->setDown(true); },
             [](QWidget *w) { static_cast<Button *>(w)->setDown(false); } };
}

// Where the handle of a slider or scroll bar is, as its style places it.
QPoint handleCentre(QAbstractSlider *slider, QStyle::ComplexControl control, QStyle::SubControl handle)
{
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.pageStep = slider->pageStep();
    option.singleStep = slider->singleStep();
    option.upsideDown = slider->invertedAppearance();
    option.subControls = QStyle::SC_All;
    return slider->style()->subControlRect(control, &option, handle, slider).center();
}

// Presses the handle with the mouse: the style shows it sunken only for a
// pressed sub-control, which only a press sets.
std::function<void(QWidget *)> pressHandle(QStyle::ComplexControl control, QStyle::SubControl handle)
{
    return [control, handle](QWidget *w) {
        auto *slider = static_cast<QAbstractSlider *>(w);
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, handleCentre(slider, control, handle));
    };
}

std::function<void(QWidget *)> releaseHandle()
{
    return [](QWidget *w) { QTest::mouseRelease(w, Qt::LeftButton); };
}

QList<Sample> samples()
{
    QList<Sample> list;
    list << buttonSample<QPushButton>(QStringLiteral("pushbutton"),
                                      [] { return new QPushButton(QStringLiteral("Apply")); });
    list << buttonSample<QPushButton>(QStringLiteral("pushbutton_default"), [] {
        auto *b = new QPushButton(QStringLiteral("OK"));
        b->setDefault(true);
        return b;
    });
    list << buttonSample<QToolButton>(QStringLiteral("toolbutton"), [] {
        auto *b = new QToolButton;
        b->setText(QStringLiteral("Tool"));
        b->setIcon(QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setAutoRaise(true);
        return b;
    });
    list << buttonSample<QToolButton>(QStringLiteral("toolbutton_menu"), [] {
        auto *b = new QToolButton;
        b->setText(QStringLiteral("Menu"));
        b->setPopupMode(QToolButton::MenuButtonPopup);
        b->setMenu(new QMenu(b));
        return b;
    });
    list << buttonSample<QCheckBox>(QStringLiteral("checkbox"), [] {
        auto *b = new QCheckBox(QStringLiteral("Snap to grid"));
        b->setChecked(true);
        return b;
    });
    list << buttonSample<QCheckBox>(QStringLiteral("checkbox_off"),
                                    [] { return new QCheckBox(QStringLiteral("Show rulers")); });
    list << buttonSample<QRadioButton>(QStringLiteral("radiobutton"), [] {
        auto *b = new QRadioButton(QStringLiteral("Pixels"));
        b->setChecked(true);
        return b;
    });
    list << Sample{ QStringLiteral("combobox"), [] {
                       auto *c = new QComboBox;
                       c->addItems({ QStringLiteral("Normal"), QStringLiteral("Multiply") });
                       return c;
                   },
                    nullptr, nullptr };
    list << Sample{ QStringLiteral("combobox_editable"), [] {
                       auto *c = new QComboBox;
                       c->setEditable(true);
                       c->addItems({ QStringLiteral("100%"), QStringLiteral("200%") });
                       return c;
                   },
                    nullptr, nullptr };
    list << Sample{ QStringLiteral("lineedit"), [] { return new QLineEdit(QStringLiteral("Layer 1")); }, nullptr,
                    nullptr };
    list << Sample{ QStringLiteral("spinbox"), [] {
                       auto *s = new QSpinBox;
                       s->setValue(42);
                       return s;
                   },
                    nullptr, nullptr };
    list << Sample{ QStringLiteral("slider"), [] {
                       auto *s = new QSlider(Qt::Horizontal);
                       s->setValue(40);
                       s->setMinimumWidth(160);
                       return s;
                   },
                    pressHandle(QStyle::CC_Slider, QStyle::SC_SliderHandle), releaseHandle() };
    list << Sample{ QStringLiteral("scrollbar"), [] {
                       auto *s = new QScrollBar(Qt::Horizontal);
                       s->setRange(0, 100);
                       s->setPageStep(30);
                       s->setValue(30);
                       s->setMinimumWidth(160);
                       return s;
                   },
                    pressHandle(QStyle::CC_ScrollBar, QStyle::SC_ScrollBarSlider), releaseHandle() };
    list << Sample{ QStringLiteral("progressbar"), [] {
                       auto *p = new QProgressBar;
                       p->setValue(60);
                       p->setMinimumWidth(160);
                       return p;
                   },
                    nullptr, nullptr };
    list << Sample{ QStringLiteral("groupbox"), [] {
                       auto *g = new QGroupBox(QStringLiteral("Grid"));
                       g->setCheckable(true);
                       auto *l = new QVBoxLayout(g);
                       l->addWidget(new QLabel(QStringLiteral("Spacing 8 px")));
                       return g;
                   },
                    nullptr, nullptr };
    list << Sample{ QStringLiteral("tabwidget"), [] {
                       auto *t = new QTabWidget;
                       t->addTab(new QLabel(QStringLiteral("Fill")), QStringLiteral("Fill"));
                       t->addTab(new QWidget, QStringLiteral("Stroke"));
                       t->addTab(new QWidget, QStringLiteral("Effects"));
                       t->setTabsClosable(true);
                       t->setMinimumSize(260, 90);
                       return t;
                   },
                    nullptr, nullptr };
    list << Sample{ QStringLiteral("menubar"), [] {
                       auto *m = new QMenuBar;
                       m->addMenu(QStringLiteral("File"));
                       m->addMenu(QStringLiteral("Edit"));
                       m->addMenu(QStringLiteral("View"));
                       return m;
                   },
                    nullptr, nullptr };
    list << Sample{ QStringLiteral("menu"), [] {
                       auto *m = new QMenu;
                       m->addAction(QStringLiteral("Cut"))->setShortcut(QKeySequence::Cut);
                       m->addAction(QStringLiteral("Copy"))->setShortcut(QKeySequence::Copy);
                       m->addSeparator();
                       QAction *check = m->addAction(QStringLiteral("Snap"));
                       check->setCheckable(true);
                       check->setChecked(true);
                       m->addMenu(QStringLiteral("Arrange"));
                       return m;
                   },
                    nullptr, nullptr };
    list << Sample{ QStringLiteral("treeview"), [] {
                       auto *t = new QTreeWidget;
                       t->setHeaderLabels({ QStringLiteral("Layer"), QStringLiteral("Kind") });
                       auto *top = new QTreeWidgetItem(t, { QStringLiteral("Artboard"), QStringLiteral("Frame") });
                       new QTreeWidgetItem(top, { QStringLiteral("Title"), QStringLiteral("Text") });
                       auto *chosen = new QTreeWidgetItem(top, { QStringLiteral("Logo"), QStringLiteral("Image") });
                       t->expandAll();
                       t->setCurrentItem(chosen);
                       t->setMinimumSize(240, 120);
                       return t;
                   },
                    nullptr, nullptr };
    list << Sample{ QStringLiteral("dial"), [] {
                       auto *d = new QDial;
                       d->setValue(30);
                       d->setMinimumSize(64, 64);
                       return d;
                   },
                    nullptr, nullptr };
    return list;
}

QImage grabOnWindow(QWidget *w)
{
    QImage image(w->size() * w->devicePixelRatio(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(w->devicePixelRatio());
    image.fill(w->palette().color(QPalette::Window));
    QPainter painter(&image);
    w->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

void hover(QWidget *sample, bool on)
{
    // Item views and scroll areas track the pointer on their viewport.
    QWidget *w = sample;
    if (auto *area = qobject_cast<QAbstractScrollArea *>(sample))
        w = area->viewport();
    // The offscreen platform has no pointer of its own: tell the widget the
    // pointer came in (or left) the way Qt's dispatch would; over the first
    // item of a menu or a view, else over the middle.
    QPointF local = centreOf(w);
    if (auto *menu = qobject_cast<QMenu *>(sample); menu && !menu->actions().isEmpty())
        local = menu->actionGeometry(menu->actions().constFirst()).center();
    else if (auto *view = qobject_cast<QAbstractItemView *>(sample); view && view->model())
        local = view->visualRect(view->model()->index(0, 0)).center();
    if (on) {
        QEnterEvent enter(local, local, w->mapToGlobal(local));
        QApplication::sendEvent(w, &enter);
        w->setAttribute(Qt::WA_UnderMouse, true);
        // Two moves: menus ignore the first one after they open.
        for (const QPointF &at : { QPointF(1, 1), local }) {
            QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QApplication::sendEvent(w, &move);
        }
        QHoverEvent hoverMove(QEvent::HoverMove, local, w->mapToGlobal(local), local);
        QApplication::sendEvent(w, &hoverMove);
    } else {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(w, &leave);
        w->setAttribute(Qt::WA_UnderMouse, false);
        QHoverEvent hoverLeave(QEvent::HoverLeave, QPointF(-1, -1), QPointF(-1, -1), local);
        QApplication::sendEvent(w, &hoverLeave);
    }
}

void paintWidgets(Gallery &gallery)
{
    for (const Sample &sample : samples()) {
        for (const QString &state : { QStringLiteral("normal"), QStringLiteral("hover"), QStringLiteral("pressed"),
                                      QStringLiteral("disabled"), QStringLiteral("focus") }) {
            if (state == QLatin1String("pressed") && !sample.press)
                continue;
            QWidget window;
            auto *layout = new QVBoxLayout(&window);
            layout->setContentsMargins(8, 8, 8, 8);
            // The window takes the sample's size hint and keeps it.
            layout->setSizeConstraint(QLayout::SetFixedSize);
            QWidget *w = sample.create();
            layout->addWidget(w);
            // A second widget to take the focus away from the sample.
            auto *other = new QLineEdit(&window);
            other->setFixedSize(1, 1);
            window.show();
            window.activateWindow();
            if (!QTest::qWaitForWindowActive(&window))
                std::fprintf(stderr, "vh-gallery: the window did not become active\n");
            other->setFocus(Qt::OtherFocusReason);

            // Only the hover picture has the pointer over the sample, wherever
            // the platform put its pointer.
            hover(w, state == QLatin1String("hover"));
            if (state == QLatin1String("pressed"))
                sample.press(w);
            else if (state == QLatin1String("disabled"))
                w->setEnabled(false);
            else if (state == QLatin1String("focus")) {
                // Focus frames are drawn for focus that came from the keyboard.
                window.setAttribute(Qt::WA_KeyboardFocusChange);
                w->setFocus(Qt::TabFocusReason);
            }
            QCoreApplication::processEvents();

            gallery.save(QStringLiteral("style"), sample.name, state, grabOnWindow(w));

            if (state == QLatin1String("hover"))
                hover(w, false);
            else if (state == QLatin1String("pressed"))
                sample.release(w);
        }
    }
}

// A pixmap enlarged four times, pixels kept square, on the given ground.
QImage enlarged(const QPixmap &pixmap, const QColor &ground)
{
    const int zoom = 4;
    const QSize size = pixmap.isNull() ? QSize(9, 9) : pixmap.deviceIndependentSize().toSize();
    QImage image(size * zoom + QSize(8, 8), QImage::Format_ARGB32_Premultiplied);
    image.fill(ground);
    QPainter painter(&image);
    if (pixmap.isNull()) {
        // Nothing came back: a red cross says so plainly.
        painter.setPen(QPen(Qt::red, 2));
        painter.drawLine(image.rect().topLeft(), image.rect().bottomRight());
        painter.drawLine(image.rect().topRight(), image.rect().bottomLeft());
        return image;
    }
    painter.drawImage(QRect(QPoint(4, 4), size * zoom), pixmap.toImage());
    return image;
}

struct PixmapCode
{
    const char *name;
    QStyle::StandardPixmap code;
};

void paintPixmaps(Gallery &gallery, CommonStyle *style)
{
    const PixmapCode codes[] = {
        { "SP_RibbonButtonPopupMenu", QStyle::StandardPixmap(CommonStyle::SP_RibbonButtonPopupMenu) },
        { "SP_RibbonGroupOption", QStyle::StandardPixmap(CommonStyle::SP_RibbonGroupOption) },
        { "SP_RibbonShadedArrowUp", QStyle::StandardPixmap(CommonStyle::SP_RibbonShadedArrowUp) },
        { "SP_RibbonShadedArrowDown", QStyle::StandardPixmap(CommonStyle::SP_RibbonShadedArrowDown) },
        { "SP_DockAutoHidePin", QStyle::StandardPixmap(CommonStyle::SP_DockAutoHidePin) },
        { "SP_DockAutoHidePinned", QStyle::StandardPixmap(CommonStyle::SP_DockAutoHidePinned) },
        { "SP_NavigationBack", QStyle::StandardPixmap(CommonStyle::SP_NavigationBack) },
        { "SP_TitleBarMinButton", QStyle::SP_TitleBarMinButton },
        { "SP_TitleBarMaxButton", QStyle::SP_TitleBarMaxButton },
        { "SP_TitleBarCloseButton", QStyle::SP_TitleBarCloseButton },
        { "SP_TitleBarNormalButton", QStyle::SP_TitleBarNormalButton },
        { "SP_TitleBarContextHelpButton", QStyle::SP_TitleBarContextHelpButton },
        { "SP_ArrowUp", QStyle::SP_ArrowUp },
        { "SP_ArrowDown", QStyle::SP_ArrowDown },
    };
    const QColor light(0xF3, 0xF3, 0xF3);
    QWidget host;
    host.setStyle(style);
    for (const PixmapCode &c : codes) {
        QStyleOption option;
        option.initFrom(&host);
        option.rect = QRect();
        option.state = QStyle::State_Enabled;
        gallery.save(QStringLiteral("style"), QLatin1String(c.name), QStringLiteral("normal"),
                     enlarged(style->standardPixmap(c.code, &option, &host), light));
        // Hovered glyphs are meant for a highlighted button.
        option.state = QStyle::State_Enabled | QStyle::State_MouseOver;
        gallery.save(QStringLiteral("style"), QLatin1String(c.name), QStringLiteral("hover"),
                     enlarged(style->standardPixmap(c.code, &option, &host), option.palette.color(QPalette::Highlight)));
        // As a disabled widget's option says it.
        option.state = QStyle::State_None;
        option.palette.setCurrentColorGroup(QPalette::Disabled);
        gallery.save(QStringLiteral("style"), QLatin1String(c.name), QStringLiteral("disabled"),
                     enlarged(style->standardPixmap(c.code, &option, &host), light));
        gallery.save(QStringLiteral("style"), QLatin1String(c.name), QStringLiteral("nooption"),
                     enlarged(style->standardPixmap(c.code, nullptr, nullptr), light));
    }

    // The tinted tables of the built-in images, each state on the ground it is made for.
    const struct
    {
        const char *image;
        const char *what;
    } images[] = {
        { "Image_GroupOption", "image_groupoption" },
        { "Image_RibbonButtonPopupMenu", "image_ribbonbuttonpopupmenu" },
        { "Image_ShadedArrowDown", "image_shadedarrowdown" },
        { "Image_ShadedArrowUp", "image_shadedarrowup" },
    };
    const struct
    {
        CommonStylePrivate::ImageState state;
        const char *name;
        QColor ground;
    } states[] = {
        { CommonStylePrivate::Black, "black", light },
        { CommonStylePrivate::Gray, "gray", light },
        { CommonStylePrivate::LtGray, "ltgray", QColor(0x2B, 0x2B, 0x2B) },
        { CommonStylePrivate::White, "white", QColor(0x2B, 0x2B, 0x2B) },
    };
    for (const auto &image : images) {
        for (const auto &state : states) {
            const QPixmap p = style->kvr_d()->standardPixmap(QLatin1String(image.image), state.state, nullptr);
            // Only the states the style fills for that image.
            if (!p.isNull())
                gallery.save(QStringLiteral("style"), QLatin1String(image.what), QLatin1String(state.name),
                             enlarged(p, state.ground));
        }
    }
}

QtMessageHandler previousHandler = nullptr;

// The offscreen platform reports every window whose size limits change; that
// says nothing about the pictures.
void quietHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message == QLatin1String("This plugin does not support propagateSizeHints()"))
        return;
    previousHandler(type, context, message);
}

} // namespace

int main(int argc, char **argv)
{
    previousHandler = qInstallMessageHandler(quietHandler);
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Pictures of what the family style paints."));
    parser.addHelpOption();
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("Folder for the PNG files."),
                                       QStringLiteral("folder"));
    parser.addOption(outOption);
    parser.process(app);
    if (!parser.isSet(outOption)) {
        std::fprintf(stderr, "vh-gallery: --out <folder> is required\n");
        return 2;
    }
    const QString folder = parser.value(outOption);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "vh-gallery: cannot create %s\n", qPrintable(folder));
        return 1;
    }

    // Fusion underneath, so that the pictures do not depend on the desktop.
    auto *style = new CommonStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setStyle(style);

    Gallery gallery(folder);
    paintWidgets(gallery);
    paintPixmaps(gallery, style);
    std::printf("vh-gallery: %d pictures in %s\n", gallery.count(), qPrintable(folder));
    return gallery.failed() ? 1 : 0;
}
