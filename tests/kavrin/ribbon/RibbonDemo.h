#pragma once

// The demo ribbon window that the ribbon tests drive: several pages, groups of
// large and small buttons, a tool bar control, a quick access bar and a pair of
// contextual pages.

#include "kavrin/base/SegoeMDL2Font.h"
#include "kavrin/ribbon/RibbonBar.h"
#include "kavrin/ribbon/RibbonGroup.h"
#include "kavrin/ribbon/RibbonMainWindow.h"
#include "kavrin/ribbon/RibbonPage.h"
#include "kavrin/ribbon/RibbonQuickAccessBar.h"
#include "kavrin/ribbon/RibbonToolBarControl.h"

#include <QAction>
#include <QTextEdit>

namespace RibbonDemo {

// The icons' colour; invalid (the default), they take the text colour of
// what paints them, so they follow the look as the studio's own do. A test
// that finds icons by their pixels sets one of its own.
inline QColor iconColor;

inline QIcon icon(int symbol)
{
    return Kavrin::SegoeMDL2Font::icon(static_cast<Kavrin::SegoeMDL2Font::IconSymbol>(symbol), iconColor);
}

inline void addLarge(Kavrin::RibbonGroup *group, const QStringList &texts, int symbol)
{
    for (const QString &text : texts)
        group->addAction(icon(symbol++), text, Qt::ToolButtonTextUnderIcon);
}

inline void addSmall(Kavrin::RibbonGroup *group, const QStringList &texts, int symbol)
{
    for (const QString &text : texts)
        group->addAction(icon(symbol++), text, Qt::ToolButtonTextBesideIcon);
}

// Fills the bar; the first page ("Home") has five groups, each with the icon
// it shows when reduced: Clipboard, Font (tool bar control), Paragraph,
// Styles, Editing.
inline void fill(Kavrin::RibbonBar *bar)
{
    using namespace Kavrin;
    bar->beginUpdate();
    RibbonPage *home = bar->addPage(QStringLiteral("&Home"));
    RibbonGroup *clipboard = home->addGroup(QStringLiteral("Clipboard"));
    clipboard->setIcon(icon(12));
    addLarge(clipboard, {QStringLiteral("Paste")}, 12);
    addSmall(clipboard, {QStringLiteral("Cut"), QStringLiteral("Copy"), QStringLiteral("Format Painter")}, 60);

    RibbonGroup *font = home->addGroup(QStringLiteral("Font"));
    font->setIcon(icon(99));
    auto *toolBar = new RibbonToolBarControl(font);
    font->addControl(toolBar);
    for (int i = 0; i < 4; ++i)
        toolBar->addAction(icon(99 + i), QStringLiteral("Style %1").arg(i + 1), Qt::ToolButtonIconOnly);
    toolBar->addSeparator();
    for (int i = 0; i < 4; ++i)
        toolBar->addAction(icon(241 + i), QStringLiteral("Colour %1").arg(i + 1), Qt::ToolButtonIconOnly);
    toolBar->addSeparator();
    for (int i = 0; i < 3; ++i)
        toolBar->addAction(icon(394 + i), QStringLiteral("Effect %1").arg(i + 1), Qt::ToolButtonIconOnly);

    RibbonGroup *paragraph = home->addGroup(QStringLiteral("Paragraph"));
    paragraph->setIcon(icon(300));
    addSmall(paragraph, {QStringLiteral("Bullets"), QStringLiteral("Numbering"), QStringLiteral("Indent"),
                         QStringLiteral("Align Left"), QStringLiteral("Center"), QStringLiteral("Align Right")},
             300);

    RibbonGroup *styles = home->addGroup(QStringLiteral("Styles"));
    styles->setIcon(icon(362));
    addLarge(styles, {QStringLiteral("Normal"), QStringLiteral("Heading 1"), QStringLiteral("Heading 2")}, 362);

    RibbonGroup *editing = home->addGroup(QStringLiteral("Editing"));
    editing->setIcon(icon(410));
    addLarge(editing, {QStringLiteral("Find")}, 410);
    addSmall(editing, {QStringLiteral("Replace"), QStringLiteral("Select")}, 420);

    RibbonPage *insert = bar->addPage(QStringLiteral("&Insert"));
    addLarge(insert->addGroup(QStringLiteral("Tables")), {QStringLiteral("Table")}, 500);
    addLarge(insert->addGroup(QStringLiteral("Illustrations")),
             {QStringLiteral("Pictures"), QStringLiteral("Shapes"), QStringLiteral("Chart")}, 510);
    addSmall(insert->addGroup(QStringLiteral("Links")), {QStringLiteral("Link"), QStringLiteral("Bookmark")}, 448);

    RibbonPage *view = bar->addPage(QStringLiteral("&View"));
    addLarge(view->addGroup(QStringLiteral("Views")), {QStringLiteral("Read Mode"), QStringLiteral("Print Layout")}, 600);
    addSmall(view->addGroup(QStringLiteral("Show")), {QStringLiteral("Ruler"), QStringLiteral("Gridlines")}, 610);
    addLarge(view->addGroup(QStringLiteral("Zoom")), {QStringLiteral("Zoom"), QStringLiteral("100%")}, 620);

    const QColor tableColor(0x3a, 0x96, 0x3a);
    for (const QString &title : {QStringLiteral("Design"), QStringLiteral("Layout")}) {
        RibbonPage *page = bar->addPage(title);
        page->setContextTitle(QStringLiteral("Table Tools"));
        page->setContextGroupName(QStringLiteral("table"));
        page->setContextColor(tableColor);
        page->setContextTextColor(Qt::white);
        addLarge(page->addGroup(QStringLiteral("Table Styles")), {QStringLiteral("Borders"), QStringLiteral("Shading")},
                 700);
    }

    QToolBar *quick = bar->quickAccessBar();
    quick->addAction(icon(800), QStringLiteral("Save"));
    quick->addAction(icon(810), QStringLiteral("Undo"));
    quick->addAction(icon(811), QStringLiteral("Redo"));
    bar->endUpdate();
}

// A ribbon window of the given size, shown.
inline Kavrin::RibbonMainWindow *makeWindow(int width, int height = 500)
{
    auto *window = new Kavrin::RibbonMainWindow;
    window->setWindowTitle(QStringLiteral("Document1 - Demo"));
    window->setCentralWidget(new QTextEdit);
    fill(window->ribbonBar());
    window->resize(width, height);
    return window;
}

} // namespace RibbonDemo
