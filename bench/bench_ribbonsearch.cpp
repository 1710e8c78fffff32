// Ribbon search bar: filtering a ribbon of 5,000 commands (10 pages x 10
// groups x 50 actions, each with a text and a tool tip) at every keystroke.
// Prints, per kind of typing, the time of one keystroke's filtering alone and
// of one whole keystroke in the field with the result list open (filtering,
// list update and placement): median, 99th percentile and worst, in ms.
// The first keystroke of a search also looks at the ribbon's commands again
// and rebuilds the index when they changed; it is reported on its own lines. Started by hand (QT_QPA_PLATFORM=offscreen), never
// by CTest.
//   bench_ribbonsearch [repeats]   (default 200)

#include "kavrin/ribbon/RibbonBar.h"
#include "kavrin/ribbon/RibbonGroup.h"
#include "kavrin/ribbon/RibbonPage.h"
#include "kavrin/ribbon/RibbonSearchBar.h"
#include "kavrin/ribbon/RibbonSearchBar_p.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Kavrin;

namespace {

constexpr int Pages = 10;
constexpr int Groups = 10;
constexpr int ActionsPerGroup = 50;

const char *const Verbs[] = {"Insert", "Delete", "Format", "Align", "Export", "Import", "Select", "Group",
                             "Rotate", "Flip", "Merge", "Split", "Copy", "Paste", "Show", "Hide"};
const char *const Nouns[] = {"Table", "Shape", "Text", "Image", "Layer", "Artboard", "Component", "Path",
                             "Guide", "Grid", "Frame", "Style", "Colour", "Effect", "Page", "Symbol"};

// Every command gets a name of its own and a longer tool tip, as real ribbons have.
void fill(RibbonBar *bar)
{
    int n = 0;
    bar->beginUpdate();
    for (int p = 0; p < Pages; ++p) {
        RibbonPage *page = bar->addPage(QStringLiteral("Page %1").arg(p));
        for (int g = 0; g < Groups; ++g) {
            RibbonGroup *group = page->addGroup(QStringLiteral("Group %1").arg(g));
            for (int a = 0; a < ActionsPerGroup; ++a, ++n) {
                const QString verb = QLatin1String(Verbs[n % 16]);
                const QString noun = QLatin1String(Nouns[(n / 16) % 16]);
                auto *action = new QAction(QStringLiteral("%1 %2 %3").arg(verb, noun).arg(n / 256), group);
                action->setToolTip(QStringLiteral("%1 the selected %2 (variant %3)").arg(verb, noun.toLower()).arg(n));
                group->addAction(action, Qt::ToolButtonTextBesideIcon);
            }
        }
    }
    bar->endUpdate();
}

struct Figures
{
    double median = 0;
    double p99 = 0;
    double worst = 0;
};

Figures figures(std::vector<double> ms)
{
    Figures f;
    if (ms.empty())
        return f;
    std::sort(ms.begin(), ms.end());
    f.median = ms[ms.size() / 2];
    f.p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    f.worst = ms.back();
    return f;
}

void print(const char *what, const QString &typing, const std::vector<double> &ms)
{
    const Figures f = figures(ms);
    std::printf("%-22s %-12s keystrokes %6zu  median %7.3f ms  p99 %7.3f ms  worst %7.3f ms\n", what,
                qPrintable(typing), ms.size(), f.median, f.p99, f.worst);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setEffectEnabled(Qt::UI_FadeMenu, false);
    const int repeats = argc > 1 ? std::max(1, atoi(argv[1])) : 200;

    RibbonBar bar;
    fill(&bar);
    QWidget window;
    auto *search = new RibbonSearchBar(&bar);
    search->setParent(&window);
    search->setGeometry(10, 10, 300, 24);
    window.resize(800, 600);
    window.show();
    QApplication::setActiveWindow(&window);
    search->setFocus();
    QCoreApplication::processEvents();

    RibbonSearchBarPrivate *d = RibbonSearchBarPrivate::get(search);
    QElapsedTimer timer;
    timer.start();
    d->buildIndex();
    const double indexMs = timer.nsecsElapsed() / 1e6;
    qsizetype commands = 0;
    for (const RibbonSearchBarPrivate::IndexKey &key : d->m_index)
        commands += key.actions.size();
    std::printf("commands %d, index keys %lld, index entries %lld, first index build %.3f ms\n",
                Pages * Groups * ActionsPerGroup, static_cast<long long>(d->m_index.size()),
                static_cast<long long>(commands), indexMs);

    // A search's start looks at the ribbon again: unchanged, and with one
    // command renamed since the last search.
    QAction *renamed = bar.page(Pages / 2)->group(0)->actions().first();
    const QString originalText = renamed->text();
    {
        std::vector<double> same;
        std::vector<double> changed;
        for (int r = 0; r < repeats; ++r) {
            timer.restart();
            d->buildIndex();
            same.push_back(timer.nsecsElapsed() / 1e6);
            renamed->setText(r % 2 ? originalText : originalText + QStringLiteral(" (renamed)"));
            timer.restart();
            d->buildIndex();
            changed.push_back(timer.nsecsElapsed() / 1e6);
        }
        renamed->setText(originalText);
        d->buildIndex();
        print("index, ribbon same", QString(), same);
        print("index, one renamed", QString(), changed);
    }

    // Common words stop early at 40 results; rare ones and misses walk every key.
    const QStringList typings = {QStringLiteral("format"), QStringLiteral("artboard 1"), QStringLiteral("variant 4999"),
                                 QStringLiteral("zqxj"), QStringLiteral("s*e l?y"), QStringLiteral("[ai]mage")};

    for (const QString &typing : typings) {
        std::vector<double> ms;
        int found = 0;
        for (int r = 0; r < repeats; ++r) {
            for (int i = 1; i <= typing.size(); ++i) {
                const QString text = typing.left(i);
                timer.restart();
                const QList<QAction *> result = d->findActions(text);
                ms.push_back(timer.nsecsElapsed() / 1e6);
                found = int(result.size());
            }
        }
        print("filter", typing, ms);
        std::printf("%-22s %-12s last result %d commands\n", "", qPrintable(typing), found);
    }

    // Whole keystrokes in the field: the first one opens the list (and
    // rebuilds the index), the rest update the open list.
    const int fieldRepeats = std::max(1, repeats / 4);
    for (const QString &typing : typings) {
        std::vector<double> first;
        std::vector<double> firstChanged;
        std::vector<double> rest;
        for (int r = 0; r < 2 * fieldRepeats; ++r) {
            // Every other search follows a change to the ribbon.
            const bool change = r % 2;
            if (change)
                renamed->setText(r % 4 == 1 ? originalText + QStringLiteral(" (renamed)") : originalText);
            for (int i = 0; i < typing.size(); ++i) {
                QWidget *target = search->findChild<PopupMenu *>();
                if (!target || !target->isVisible())
                    target = search;
                timer.restart();
                QTest::keyClick(target, typing.at(i).toLatin1());
                (i > 0 ? rest : change ? firstChanged : first).push_back(timer.nsecsElapsed() / 1e6);
            }
            if (search->text() != typing)
                std::fprintf(stderr, "bench_ribbonsearch: the field reads \"%s\"\n", qPrintable(search->text()));
            search->closePopup();
        }
        print("keystroke, list open", typing, rest);
        print("first keystroke", typing, first);
        print("first, ribbon changed", typing, firstChanged);
    }
    return 0;
}
