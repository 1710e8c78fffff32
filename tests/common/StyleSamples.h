#pragma once

// The standard widgets the style's pictures and state tests stage, each alone
// in an active window of its own, and the way each is put in its states: the
// gallery's sheets and the tests that measure them see the same cells.

#include <QtWidgets>
#include <QTest>

#include <cstdio>
#include <functional>

namespace VHTest::StyleSamples {

// A widget shown alone in its own window, on the window colour.
struct Sample
{
    QString name;
    std::function<QWidget *()> create;
    // Puts the widget in its pressed look; null when it has none.
    std::function<void(QWidget *)> press;
    std::function<void(QWidget *)> release;
};

inline QPoint centreOf(QWidget *w)
{
    return w->rect().center();
}

template <class Button>
inline Sample buttonSample(const QString &name, std::function<Button *()> create)
{
    return { name, [create] { return create(); },
             [](QWidget *w) { static_cast<Button *>(w)->setDown(true); },
             [](QWidget *w) { static_cast<Button *>(w)->setDown(false); } };
}

// Where the handle of a slider or scroll bar is, as its style places it.
inline QPoint handleCentre(QAbstractSlider *slider, QStyle::ComplexControl control, QStyle::SubControl handle)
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
inline std::function<void(QWidget *)> pressHandle(QStyle::ComplexControl control, QStyle::SubControl handle)
{
    return [control, handle](QWidget *w) {
        auto *slider = static_cast<QAbstractSlider *>(w);
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, handleCentre(slider, control, handle));
    };
}

inline std::function<void(QWidget *)> releaseHandle()
{
    return [](QWidget *w) { QTest::mouseRelease(w, Qt::LeftButton); };
}

inline QList<Sample> samples()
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
        // A toggle, as the studio makes its own: checkable before it is laid out.
        b->setCheckable(true);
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
    // A box for a choice that holds for some of the selection only.
    list << buttonSample<QCheckBox>(QStringLiteral("checkbox_partial"), [] {
        auto *b = new QCheckBox(QStringLiteral("Lock layers"));
        b->setTristate(true);
        b->setCheckState(Qt::PartiallyChecked);
        return b;
    });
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
                       // A page keeps its content off the pane's edge, as a page's layout does.
                       auto *page = new QLabel(QStringLiteral("Fill"));
                       page->setMargin(6);
                       page->setAlignment(Qt::AlignLeft | Qt::AlignTop);
                       t->addTab(page, QStringLiteral("Fill"));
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

inline QImage grabOnWindow(QWidget *w)
{
    QImage image(w->size() * w->devicePixelRatio(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(w->devicePixelRatio());
    // The ground is the window's, as on screen: a sample's own Window colour
    // may be a colour its style paints with (a check box's in the light
    // themes is dark grey), or a disabled one.
    const QWidget *ground = w->parentWidget() ? w->window() : w;
    image.fill(ground->palette().color(QPalette::Active, QPalette::Window));
    QPainter painter(&image);
    w->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

inline void hover(QWidget *sample, bool on)
{
    // Item views and scroll areas track the pointer on their viewport.
    QWidget *w = sample;
    if (auto *area = qobject_cast<QAbstractScrollArea *>(sample))
        w = area->viewport();
    // A tab widget is hovered on a tab that is not the current one.
    if (auto *tabs = qobject_cast<QTabWidget *>(sample))
        w = tabs->tabBar();
    // The offscreen platform has no pointer of its own: tell the widget the
    // pointer came in (or left) the way Qt's dispatch would; over the first
    // item of a menu or a view, else over the middle.
    QPointF local = centreOf(w);
    if (auto *menu = qobject_cast<QMenu *>(sample); menu && !menu->actions().isEmpty())
        local = menu->actionGeometry(menu->actions().constFirst()).center();
    else if (auto *bar = qobject_cast<QMenuBar *>(sample); bar && !bar->actions().isEmpty())
        local = bar->actionGeometry(bar->actions().constFirst()).center();
    else if (auto *tabBar = qobject_cast<QTabBar *>(w); tabBar && tabBar->count() > 1)
        local = tabBar->tabRect(1).center();
    // Sliders and scroll bars show hover on their handle only.
    else if (auto *slider = qobject_cast<QSlider *>(sample))
        local = handleCentre(slider, QStyle::CC_Slider, QStyle::SC_SliderHandle);
    else if (auto *scrollBar = qobject_cast<QScrollBar *>(sample))
        local = handleCentre(scrollBar, QStyle::CC_ScrollBar, QStyle::SC_ScrollBarSlider);
    else if (auto *view = qobject_cast<QAbstractItemView *>(sample); view && view->model())
        local = view->visualRect(view->model()->index(0, 0)).center();
    // A checkable group box shows hover on its title's check box.
    else if (auto *group = qobject_cast<QGroupBox *>(sample); group && group->isCheckable()) {
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.lineWidth = 1;
        option.subControls = QStyle::SC_GroupBoxCheckBox | QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        option.textAlignment = group->alignment();
        local = group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxCheckBox, group).center();
    }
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

// The sample alone in an active window of its own, the focus on a second,
// tiny widget that takes it away from the sample.
struct SampleWindow
{
    explicit SampleWindow(const Sample &from)
    {
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(8, 8, 8, 8);
        // The window takes the sample's size hint and keeps it.
        layout->setSizeConstraint(QLayout::SetFixedSize);
        sample = from.create();
        layout->addWidget(sample);
        other = new QLineEdit(&window);
        other->setFixedSize(1, 1);
        // A press staged on an earlier sample left the pointer where this
        // window opens: the sample would come up hovered.
        QCursor::setPos(-10000, -10000);
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            std::fprintf(stderr, "vh-gallery: the window did not become active\n");
        other->setFocus(Qt::OtherFocusReason);
    }

    QWidget window;
    QWidget *sample = nullptr;
    QLineEdit *other = nullptr;
};


// One state of a sheet: its name and the sample's picture in it.
struct Cell
{
    QString state;
    QImage image;
};

// The sample's states in the order a sheet shows them: normal, hover,
// pressed, checked (and checked pressed) for the buttons used as toggles,
// focus for what takes it, disabled. The style is the application's.
inline QList<Cell> sheetCells(const Sample &sample)
{
    SampleWindow staged(sample);
    QWidget &window = staged.window;
    QWidget *w = staged.sample;
    QLineEdit *other = staged.other;
    QCoreApplication::processEvents();

    QList<Cell> cells;
    const auto take = [&](const char *state) {
        QCoreApplication::processEvents();
        cells.append({QLatin1String(state), grabOnWindow(w)});
    };
    take("normal");
    if (!qobject_cast<QProgressBar *>(w)) {
        hover(w, true);
        take("hover");
        hover(w, false);
    }
    if (sample.press) {
        sample.press(w);
        take("pressed");
        sample.release(w);
    }
    // Buttons the studio uses as toggles.
    if (auto *button = qobject_cast<QAbstractButton *>(w);
        button && (qobject_cast<QToolButton *>(w) || sample.name == QLatin1String("pushbutton"))) {
        button->setCheckable(true);
        button->setChecked(true);
        take("checked");
        if (sample.press) {
            sample.press(w);
            take("checked pressed");
            sample.release(w);
            button->setChecked(true);
        }
        button->setChecked(false);
    }
    // Only what can take the focus shows it.
    if (w->focusPolicy() != Qt::NoFocus) {
        window.setAttribute(Qt::WA_KeyboardFocusChange);
        w->setFocus(Qt::TabFocusReason);
        take("focus");
        other->setFocus(Qt::OtherFocusReason);
    }
    w->setEnabled(false);
    take("disabled");
    return cells;
}

} // namespace VHTest::StyleSamples
