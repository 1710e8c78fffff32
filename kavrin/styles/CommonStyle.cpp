/*
 * Ties the public style to its private object and carries out the style's life cycle:
 * construction, installation, polishing and unpolishing. Polishing the application sets palettes
 * and fonts per class and installs the style as an event filter, and unpolishing takes these back.
 * Two flags of the private object steer the paths: busy keeps nested palette and popup work out
 * while the style itself changes things, and isKavrinStyle() decides whether the base style is
 * asked at all. Settings that alter the look are changed between beginUpdate and endUpdate, so
 * that widgets are unpolished under the old value and polished under the new one.
 */
#include "kavrin/styles/CommonStyle.h"

#include "kavrin/styles/CommonStyle_p.h"
#include "kavrin/styles/StyleHelper.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPixmapCache>
#include <QScrollBar>
#include <QTabBar>
#include <QTimerEvent>
#include <QWidget>

#include <memory>

namespace Kavrin {

namespace {

// The style a style-sheet style wraps. Qt publishes no accessor; the
// application makes the wrapped style the style-sheet style's child.
QStyle *styleSheetBase(QStyle *styleSheetStyle)
{
    // Only direct children count, because a deeper search could return a style nested inside the
    // wrapped one. The result is null when there is no such child.
    return styleSheetStyle->findChild<QStyle *>(QString(), Qt::FindDirectChildrenOnly);
}

// An editor's selection is its highlight under the highlighted text: where a
// class's palette gives it a highlight that text hardly reads on (the light
// blue under white, 2.9:1), the highlight darkens until the text reads.
QPalette withReadableSelection(const QString &className, QPalette palette)
{
    if (className != QLatin1String("QLineEdit") && className != QLatin1String("QAbstractSpinBox")
        && className != QLatin1String("QComboBox"))
        return palette;
    // The disabled group keeps its colours as the class palette gives them.
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
        const QColor text = palette.color(group, QPalette::HighlightedText);
        const QColor fill = palette.color(group, QPalette::Highlight);
        if (StyleHelper::contrastRatio(text, fill) < StyleHelper::TextReadable)
            palette.setColor(group, QPalette::Highlight,
                             StyleHelper::colorStandingOut(fill, text, StyleHelper::farthestFrom(text),
                                                           StyleHelper::TextReadable));
    }
    return palette;
}

} // namespace

CommonStyle::CommonStyle(QStyle *baseStyle)
    : QProxyStyle(baseStyle)
{
    setPrivate(new CommonStylePrivate);
}

CommonStyle::CommonStyle(const QString &baseStyleKey)
    : QProxyStyle(baseStyleKey)
{
    setPrivate(new CommonStylePrivate);
}

CommonStyle::CommonStyle(CommonStylePrivate &d)
    : QProxyStyle(static_cast<QStyle *>(nullptr))
{
    // With a null base, QProxyStyle falls back to the platform's default style.
    setPrivate(&d);
}

CommonStyle::~CommonStyle()
{
    delete d;
    d = nullptr;
}

void CommonStyle::setPrivate(CommonStylePrivate *privateObject)
{
    // Should init throw, the private object goes with the half-built style.
    std::unique_ptr<CommonStylePrivate> guard(privateObject);
    // Both pointers are set before init(), so that init() can reach the style through q. If init()
    // throws, the constructor fails and the destructor does not run, which leaves the guard as the
    // one owner that deletes the object.
    d = privateObject;
    d->q = this;
    d->init();
    guard.release();
}

CommonStyle *CommonStyle::ensureStyle()
{
    QStyle *current = QApplication::style();
    if (auto *style = qobject_cast<CommonStyle *>(current))
        return style;

    if (current && qstrcmp(current->metaObject()->className(), "QStyleSheetStyle") == 0) {
        // A null base is acceptable here: the new style then proxies the default one.
        QStyle *base = styleSheetBase(current);
        if (auto *style = qobject_cast<CommonStyle *>(base))
            return style;
        // The application wraps the new style in a style-sheet style again.
        auto *style = new CommonStyle(base);
        QApplication::setStyle(style);
        return style;
    }

    if (auto *proxy = qobject_cast<QProxyStyle *>(current)) {
        // Only one level is looked through; a CommonStyle deeper in a chain of proxies is not
        // found, and the chain gets wrapped below.
        if (auto *style = qobject_cast<CommonStyle *>(proxy->baseStyle()))
            return style;
    }

    // The proxy takes ownership of the current style and becomes its parent. This keeps setStyle
    // from deleting the old style as it replaces it, since the application deletes only a style
    // that is still its own child.
    auto *style = new CommonStyle(current);
    QApplication::setStyle(style);
    return style;
}

void CommonStyle::setStyleConfig(const QString &path, const QString &theme)
{
    // Cached per-class images are keyed without the configuration.
    QPixmapCache::clear();
    d->config.load(path, theme);
    if (theme != QLatin1String("Default"))
        d->updateStyle();
}

bool CommonStyle::isAnimationEnabled() const
{
    return d->animationEnabled;
}

void CommonStyle::setAnimationEnabled(bool enabled)
{
    d->animationEnabled = enabled;
}

bool CommonStyle::isDialogsIgnored() const
{
    return d->ignoreDialogs;
}

void CommonStyle::setDialogsIgnored(bool ignore)
{
    // An unchanged value returns early, because the update below unpolishes and polishes every
    // polished widget that uses this style.
    if (bool(d->ignoreDialogs) == ignore)
        return;
    // The flag must change between the two calls: unpolishing has to undo what the old value set
    // up, and polishing has to see the new one.
    d->beginUpdate(true);
    d->ignoreDialogs = ignore;
    d->endUpdate(true);
}

bool CommonStyle::isScrollBarsIgnored() const
{
    return d->ignoreScrollBars;
}

void CommonStyle::setScrollBarsIgnored(bool ignore)
{
    if (bool(d->ignoreScrollBars) == ignore)
        return;
    d->beginUpdate(true);
    d->ignoreScrollBars = ignore;
    d->endUpdate(true);
}

void CommonStyle::reset()
{
    // A full round with no setting changed in between, for a caller whose own settings have
    // already changed.
    d->beginUpdate(true);
    d->endUpdate(true);
}

QImage CommonStyle::invertColors(const QImage &image)
{
    return StyleHelper::invertColors(image);
}

uint CommonStyle::lightColor(const uint &rgb, int factor)
{
    return StyleHelper::lightColor(rgb, factor);
}

bool CommonStyle::event(QEvent *event)
{
    // Only the animation timer is handled here; timers with another id go on to the base class.
    if (event->type() == QEvent::Timer
        && static_cast<QTimerEvent *>(event)->timerId() == d->timer.timerId()) {
        d->doTimer();
        event->accept();
        return true;
    }
    return QProxyStyle::event(event);
}

bool CommonStyle::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sits on the application, so it sees the events of all its objects and picks out
    // the widgets. It only drops the animation and does not swallow the event; the base class
    // decides the return value.
    if ((event->type() == QEvent::Create || event->type() == QEvent::Destroy) && watched->isWidgetType())
        d->stopAnimation(watched);
    return QProxyStyle::eventFilter(watched, event);
}

void CommonStyle::polish(QPalette &palette)
{
    // Setting an application palette calls back into this function. While busy is up, the palette
    // is left exactly as it was handed over.
    if (d->busy)
        return;
    QProxyStyle::polish(palette);
    d->initStandardPalette(palette);
}

void CommonStyle::polish(QApplication *application)
{
    QProxyStyle::polish(application);
    // This must come before busy is raised: the empty palette has to pass through polish(QPalette
    // &) to receive the style's colours. The class palettes below are complete already and must
    // not be coloured again.
    QApplication::setPalette(QPalette());

    d->busy = true;
    const QMap<QString, QFont> fonts = d->getFontList();
    for (auto it = fonts.cbegin(); it != fonts.cend(); ++it)
        QApplication::setFont(it.value(), it.key().toLatin1().constData());
    const QMap<QString, QPalette> palettes = d->getPaletteList();
    for (auto it = palettes.cbegin(); it != palettes.cend(); ++it)
        QApplication::setPalette(withReadableSelection(it.key(), it.value()), it.key().toLatin1().constData());
    d->busy = false;

    if (application)
        application->installEventFilter(this);
}

void CommonStyle::polish(QWidget *widget)
{
    if (!widget)
        return;
    // Frames drawn before the polish show the old look, so the animation goes first.
    d->stopAnimation(widget);
    if (!d->isKavrinStyle()) {
        QProxyStyle::polish(widget);
        // The hover marks drawn over the base style's line edits, tabs and
        // items need a repaint when the pointer comes and goes.
        if (qobject_cast<QLineEdit *>(widget) || qobject_cast<QTabBar *>(widget))
            widget->setAttribute(Qt::WA_Hover);
        else if (auto *view = qobject_cast<QAbstractItemView *>(widget))
            view->viewport()->setAttribute(Qt::WA_Hover);
    }
    if (widget->isWindow()) {
        // Windows take the per-class fonts and palettes of the application polish.
        QEvent fontChange(QEvent::ApplicationFontChange);
        // sendEvent delivers at once and takes no ownership, so the event may live on the stack.
        QCoreApplication::sendEvent(widget, &fontChange);
        QEvent paletteChange(QEvent::ApplicationPaletteChange);
        QCoreApplication::sendEvent(widget, &paletteChange);
    }
    d->config.updateWidgetAttribute(widget);
}

void CommonStyle::unpolish(QApplication *application)
{
    QProxyStyle::unpolish(application);
    if (application)
        application->removeEventFilter(this);

    // Raised before the palette is set, or polish(QPalette &) would put the style's colours
    // straight back into it.
    d->busy = true;
    QApplication::setPalette(QStyle::standardPalette());
    const QMap<QString, QFont> fonts = d->getFontList();
    // An empty font removes the entry for the class. The lists must name the same classes as when
    // the application was polished, since only the classes they name now are reset.
    for (auto it = fonts.cbegin(); it != fonts.cend(); ++it)
        QApplication::setFont(QFont(), it.key().toLatin1().constData());
    const QMap<QString, QPalette> palettes = d->getPaletteList();
    for (auto it = palettes.cbegin(); it != palettes.cend(); ++it)
        QApplication::setPalette(QPalette(), it.key().toLatin1().constData());
    d->busy = false;
}

void CommonStyle::unpolish(QWidget *widget)
{
    if (!widget)
        return;
    d->stopAnimation(widget);
    if (d->isKavrinStyle())
        return;

    QProxyStyle::unpolish(widget);

    // The Windows 11 style leaves popups translucent and frameless; undo that
    // so the next style starts from a plain window.
    const bool popupKind = qobject_cast<QScrollBar *>(widget) || qobject_cast<QMenu *>(widget)
        || widget->inherits("QComboBoxPrivateContainer");
    // A nested unpolish of a popup skips this block while busy is up.
    if (!d->busy && popupKind && baseStyle()->inherits("QWindows11Style")) {
        d->busy = true;
        // Both attributes are put back after the window flags have changed, so that the widget
        // leaves with the values it came with.
        const bool created = widget->testAttribute(Qt::WA_WState_Created);
        const bool rightToLeft = widget->testAttribute(Qt::WA_RightToLeft);
        widget->setAttribute(Qt::WA_OpaquePaintEvent, false);
        widget->setAttribute(Qt::WA_TranslucentBackground, false);
        const Qt::WindowFlags cleared = Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint;
        // setWindowFlags hides the widget, so it is called only when one of the flags is really
        // set.
        if (widget->windowFlags() & cleared)
            widget->setWindowFlags(widget->windowFlags() & ~cleared);
        widget->setAttribute(Qt::WA_RightToLeft, rightToLeft);
        widget->setAttribute(Qt::WA_WState_Created, created);
        // Removing the effect also deletes it; a scroll bar keeps whatever effect it has.
        if (!qobject_cast<QScrollBar *>(widget))
            widget->setGraphicsEffect(nullptr);
        d->busy = false;
    }

    if (widget->inherits("Kavrin::DockDocumentLayoutPanel") || widget->inherits("Kavrin::DockCentralPanel"))
        widget->setAutoFillBackground(false);
}

QRect CommonStyle::itemTextRect(const QFontMetrics &metrics, const QRect &rect, int flags, bool enabled,
                                const QString &text) const
{
    // The qualified call goes to Qt's plain QStyle code and passes over the base style, which
    // QProxyStyle would ask. The two functions below choose in the same way.
    if (d->isKavrinStyle())
        return QStyle::itemTextRect(metrics, rect, flags, enabled, text);
    return QProxyStyle::itemTextRect(metrics, rect, flags, enabled, text);
}

QRect CommonStyle::itemPixmapRect(const QRect &rect, int flags, const QPixmap &pixmap) const
{
    if (d->isKavrinStyle())
        return QStyle::itemPixmapRect(rect, flags, pixmap);
    return QProxyStyle::itemPixmapRect(rect, flags, pixmap);
}

QPalette CommonStyle::standardPalette() const
{
    if (d->isKavrinStyle())
        return QStyle::standardPalette();
    return QProxyStyle::standardPalette();
}

QPixmap CommonStyle::generatedIconPixmap(QIcon::Mode mode, const QPixmap &pixmap, const QStyleOption *option) const
{
    return QProxyStyle::generatedIconPixmap(mode, pixmap, option);
}

int CommonStyle::layoutSpacing(QSizePolicy::ControlType control1, QSizePolicy::ControlType control2,
                               Qt::Orientation orientation, const QStyleOption *option,
                               const QWidget *widget) const
{
    return QProxyStyle::layoutSpacing(control1, control2, orientation, option, widget);
}

} // namespace Kavrin
