/*
 * Gives a main window a ribbon bar as its menu widget and loads the translation of the ribbon's
 * texts. Each new window asks for the translation, but a flag shared by the whole process stops
 * after the first success. A failed load leaves the flag unset, so the next window tries again.
 */
#include "kavrin/ribbon/RibbonMainWindow.h"

#include "kavrin/ribbon/RibbonBar.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace Kavrin {

namespace {
bool s_translatorInstalled = false;
const char s_translationDir[] = ":/translations/ribbon";
} // namespace

QString kvr_ribbonTranslate(const char *sourceText, const char *disambiguation)
{
    return QCoreApplication::translate("Kavrin::RibbonBar", sourceText, disambiguation, -1);
}

bool kvr_loadRibbonTranslation(const QString &country)
{
    if (s_translatorInstalled)
        return true;
    auto *translator = new QTranslator(QCoreApplication::instance());
    bool loaded = false;
    if (country.isEmpty()) {
        const QStringList languages = QLocale().uiLanguages();
        for (const QString &language : languages) {
            // The languages come in the user's order of preference, so the first one with a
            // translation file wins.
            if (translator->load(QLocale(language), QString(), QString(), QLatin1String(s_translationDir), QString())) {
                loaded = true;
                break;
            }
        }
    } else {
        loaded = translator->load(country, QLatin1String(s_translationDir), QString(), QString());
    }
    if (!loaded) {
        // The application is the translator's parent and would otherwise keep the empty object
        // until it ends.
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    s_translatorInstalled = true;
    return true;
}

RibbonMainWindow::RibbonMainWindow(QWidget *parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
{
    kvr_loadRibbonTranslation(QString());
    setObjectName(QStringLiteral("RibbonMainWindow"));
}

RibbonMainWindow::~RibbonMainWindow() = default;

RibbonBar *RibbonMainWindow::ribbonBar() const
{
    if (QWidget *menu = menuWidget())
        return qobject_cast<RibbonBar *>(menu);
    auto *self = const_cast<RibbonMainWindow *>(this);
    auto *bar = new RibbonBar(self);
    self->setMenuWidget(bar);
    return bar;
}

void RibbonMainWindow::setRibbonBar(RibbonBar *bar)
{
    // The window takes ownership of the bar and schedules a different menu widget set before it
    // for deletion.
    setMenuWidget(bar);
}

void RibbonMainWindow::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
}

} // namespace Kavrin

#include "moc_RibbonMainWindow.cpp"
