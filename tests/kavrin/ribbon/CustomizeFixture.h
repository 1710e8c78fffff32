/*
 * Builds a ribbon window whose pages, groups and commands have predictable names, and turns the
 * state of a ribbon bar into lines of text that a test can compare. Window does the building in
 * its constructor and then offers lookups by title or object name. The text side needs no Window:
 * describe() takes a bar, asks kindOf() for the marks and actionName() for the commands.
 * parentlessRibbonWidgets() looks at the whole application instead of one bar, so it also reports
 * pages and groups that other code left behind.
 */
#pragma once

// A small customizable ribbon for the customization tests: three pages of two
// groups of three named commands, and a quick access bar of three commands
// around a separator. describe() prints what a user sees of it.

#include "kavrin/ribbon/ActionGroupCustomization.h"
#include "kavrin/ribbon/RibbonBar.h"
#include "kavrin/ribbon/RibbonCustomizeEngine.h"
#include "kavrin/ribbon/RibbonCustomizeManager.h"
#include "kavrin/ribbon/RibbonCustomizeManager_p.h"
#include "kavrin/ribbon/RibbonGroup.h"
#include "kavrin/ribbon/RibbonMainWindow.h"
#include "kavrin/ribbon/RibbonPage.h"
#include "kavrin/ribbon/RibbonQuickAccessBar.h"

#include <QAction>
#include <QApplication>
#include <QStringList>
#include <QTextEdit>

#include <memory>

namespace CustomizeFixture {

struct Window
{
    // Sole owner of the window. The three pointers below are borrowed from it and must not be used
    // once it is gone.
    std::unique_ptr<Kavrin::RibbonMainWindow> window;
    Kavrin::RibbonBar *bar = nullptr;
    Kavrin::RibbonCustomizeManager *manager = nullptr;
    Kavrin::RibbonQuickAccessBar *quick = nullptr;

    // Pages "Home", "Insert", "View"; groups "<Page>Group1/2" titled "<Page> 1/2";
    // commands "<Page><n>Cmd<k>"; quick access: Save, Undo, | , Redo.
    explicit Window(bool recordDefault = true)
        : window(new Kavrin::RibbonMainWindow)
    {
        window->setCentralWidget(new QTextEdit);
        bar = window->ribbonBar();
        // Held open over all three pages, so the bar lays out at the matching endUpdate() instead
        // of after each insertion.
        bar->beginUpdate();
        for (const QString &name : {QStringLiteral("Home"), QStringLiteral("Insert"), QStringLiteral("View")}) {
            Kavrin::RibbonPage *page = bar->addPage(name);
            for (int g = 1; g <= 2; ++g) {
                Kavrin::RibbonGroup *group = page->addGroup(QStringLiteral("%1 %2").arg(name).arg(g));
                // The object name has no space and the title has one: "HomeGroup1" is what group()
                // finds, "Home 1" is what describe() prints.
                group->setObjectName(QStringLiteral("%1Group%2").arg(name).arg(g));
                for (int k = 1; k <= 3; ++k) {
                    // Parented to the window so that action() can find it with findChild(). For
                    // "Home", g = 1 and k = 2 the text is "Home 1.2" and the object name
                    // "Home1Cmd2".
                    auto *action = new QAction(QStringLiteral("%1 %2.%3").arg(name).arg(g).arg(k), window.get());
                    action->setObjectName(QStringLiteral("%1%2Cmd%3").arg(name).arg(g).arg(k));
                    group->addAction(action, Qt::ToolButtonTextUnderIcon);
                }
            }
        }
        bar->endUpdate();
        quick = bar->quickAccessBar();
        // A null entry stands for the separator. The element type is spelled out because string
        // literals and nullptr together would not deduce to one type.
        for (const char *name : std::initializer_list<const char *>{"Save", "Undo", nullptr, "Redo"}) {
            if (!name) {
                quick->addSeparator();
                continue;
            }
            auto *action = new QAction(QString::fromLatin1(name), window.get());
            action->setObjectName(QString::fromLatin1(name));
            quick->addAction(action);
        }
        manager = bar->customizeManager();
        // Comes after the pages and the quick access commands, so the default state is taken from
        // the complete bar.
        if (recordDefault)
            manager->setDefaultState();
        // The window gets a size but is not shown; a test that needs it on screen has to show it.
        window->resize(900, 400);
    }

    Kavrin::RibbonBarCustomizeEngine *engine() const
    {
        return Kavrin::RibbonCustomizeManagerPrivate::get(manager)->m_engine;
    }

    // Searches the object name, such as "View2Cmd3" or "Undo", and gives null when nothing
    // matches.
    QAction *action(const QString &name) const { return window->findChild<QAction *>(name); }
    Kavrin::RibbonPage *page(const QString &title) const
    {
        // Pages carry no object name here, so the title is the key: a renamed page is found only
        // under its new title, and of two equal titles the first wins.
        for (Kavrin::RibbonPage *page : bar->pages()) {
            if (page->title() == title)
                return page;
        }
        return nullptr;
    }
    Kavrin::RibbonGroup *group(const QString &name) const { return window->findChild<Kavrin::RibbonGroup *>(name); }
};

inline QString kindOf(const QObject *object)
{
    // Tested before the copy mark, so an object that met both conditions would show "*".
    if (Kavrin::kvr_isCustomPage(object) || Kavrin::kvr_isCustomGroup(object))
        return QStringLiteral("*");
    if (Kavrin::kvr_isCopyGroup(object))
        return QStringLiteral("+");
    return QString();
}

inline QString actionName(const QAction *action)
{
    // A null action prints like a separator, which keeps its place visible in the output.
    if (!action)
        return QStringLiteral("|");
    return action->isSeparator() ? QStringLiteral("|") : action->objectName();
}

// One line per page: "Title[*][ hidden]: Group[*|+](cmd cmd) ...", then one
// line for the quick access bar's shown commands and one for its hidden ones.
inline QStringList describe(Kavrin::RibbonBar *bar)
{
    QStringList lines;
    for (Kavrin::RibbonPage *page : bar->pages()) {
        // A hidden custom page titled "Tools" gives "Tools* hidden:".
        QString line = page->title() + kindOf(page) + (page->isPageVisible() ? QString() : QStringLiteral(" hidden"))
            + QStringLiteral(":");
        for (Kavrin::RibbonGroup *group : page->groups()) {
            QStringList commands;
            for (QAction *action : group->actions())
                commands << actionName(action);
            // One arg() call fills all three markers in a single pass, so a percent sign in a
            // title is not taken for a marker. An empty group prints as "Home 1()".
            line += QStringLiteral(" %1%2(%3)").arg(group->title(), kindOf(group), commands.join(QLatin1Char(' ')));
        }
        lines << line;
    }
    QStringList shown;
    for (QAction *action : bar->quickAccessBar()->actions()) {
        // The bar's own customize action is left out, since it is not one of the commands under
        // test.
        if (action != bar->quickAccessBar()->customizeAction())
            shown << actionName(action);
    }
    lines << QStringLiteral("quick: ") + shown.join(QLatin1Char(' '));
    QStringList items;
    // Without a customization the "items: " line is still added, so the result has two lines more
    // than the bar has pages.
    if (auto *customization = Kavrin::kvr_findActionGroupCustomization(bar->quickAccessBar())) {
        for (QAction *action : customization->actions())
            items << actionName(action);
    }
    lines << QStringLiteral("items: ") + items.join(QLatin1Char(' '));
    return lines;
}

// Pages and groups that nobody owns: what a failed or dropped edit would leak.
inline QStringList parentlessRibbonWidgets()
{
    QStringList found;
    // A widget without a parent counts as a top-level one, hidden or not.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<Kavrin::RibbonPage *>(widget) || qobject_cast<Kavrin::RibbonGroup *>(widget))
            found << QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ')
                    + widget->property("title").toString();
    }
    // topLevelWidgets() promises no order, so the names are sorted to make the list comparable.
    found.sort();
    return found;
}

} // namespace CustomizeFixture
