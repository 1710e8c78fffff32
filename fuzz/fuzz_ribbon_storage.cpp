// libFuzzer target: arbitrary octets as a stored ribbon customization, read as
// plain XML and as Fast Infoset into a small ribbon with a quick access bar.
// No input may crash, hang, leak or grow without bound; a refused input must
// leave the ribbon as it was.

#include "kavrin/ribbon/RibbonBar.h"
#include "kavrin/ribbon/RibbonCustomizeManager.h"
#include "kavrin/ribbon/RibbonGroup.h"
#include "kavrin/ribbon/RibbonPage.h"
#include "kavrin/ribbon/RibbonQuickAccessBar.h"
#include "kavrin/xml/FastInfosetStreamReader.h"
#include "kavrin/xml/XmlStreamReader.h"

#include "fuzz/ReusedFixture.h"
#include "fuzz/WidgetFuzzTarget.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QDataStream>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

volatile qsizetype g_sink = 0;

// Pages, groups and commands in the order the bar shows them.
QStringList snapshot(Kavrin::RibbonBar *bar)
{
    QStringList state;
    for (Kavrin::RibbonPage *page : bar->pages()) {
        state << page->title() + (page->isPageVisible() ? "+" : "-");
        for (Kavrin::RibbonGroup *group : page->groups()) {
            state << QLatin1Char(' ') + group->title();
            for (QAction *action : group->actions())
                state << QStringLiteral("  ") + action->objectName();
        }
    }
    for (QAction *action : bar->quickAccessBar()->actions())
        state << QStringLiteral("q ") + action->objectName();
    return state;
}

// A small ribbon, kept for the whole process; its first customization is
// saved as the reset loads it.
class RibbonUnderTest
{
public:
    RibbonUnderTest()
    {
        m_bar.setQuickAccessBarPosition(Kavrin::RibbonBar::BottomPosition);
        for (const char *name : {"Home", "Insert"}) {
            Kavrin::RibbonPage *page = m_bar.addPage(QString::fromLatin1(name));
            for (int g = 1; g <= 2; ++g) {
                Kavrin::RibbonGroup *group =
                    page->addGroup(QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(g));
                group->setObjectName(QStringLiteral("%1Group%2").arg(QLatin1String(name)).arg(g));
                group->addAction(QIcon(), QStringLiteral("Command %1").arg(g), Qt::ToolButtonTextUnderIcon);
            }
        }
        for (const char *name : {"Save", "Undo", "Redo"}) {
            auto *action = new QAction(QString::fromLatin1(name), &m_bar);
            action->setObjectName(QString::fromLatin1(name));
            m_bar.quickAccessBar()->addAction(action);
        }
        manager()->setDefaultState();
        m_firstPage = m_bar.currentPageIndex();
        m_firstState = saved();
    }

    Kavrin::RibbonBar *bar() { return &m_bar; }
    Kavrin::RibbonCustomizeManager *manager() { return m_bar.customizeManager(); }

    void reset()
    {
        QBuffer buffer(&m_firstState);
        buffer.open(QIODevice::ReadOnly);
        manager()->loadStateFromDevice(&buffer);
        // A stored customization may hide the current page; it holds no page to return to.
        m_bar.setCurrentPageIndex(m_firstPage);
    }

    // The stored customization, what the bar shows, its current page and which
    // quick access commands show.
    QByteArray fingerprint()
    {
        QByteArray print = saved();
        QDataStream out(&print, QIODevice::Append);
        out << snapshot(&m_bar) << m_bar.currentPageIndex();
        for (const QAction *action : m_bar.quickAccessBar()->actions())
            out << action->isVisible();
        return print;
    }

private:
    QByteArray saved()
    {
        return writtenBytes([this](QIODevice *device) { manager()->saveStateToDevice(device, false); });
    }

    Kavrin::RibbonBar m_bar;
    int m_firstPage = -1;
    QByteArray m_firstState;
};

} // namespace

void WidgetFuzz::readInto(const QByteArray &data, bool fastInfoset)
{
    static ReusedFixture<RibbonUnderTest> ribbon([] { return new RibbonUnderTest; });
    RibbonUnderTest &under = ribbon.fresh();
    Kavrin::RibbonBar *bar = under.bar();
    Kavrin::RibbonCustomizeManager *manager = under.manager();
    const QStringList before = snapshot(bar);

    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    std::unique_ptr<Kavrin::IXmlStreamReader> reader;
    if (fastInfoset)
        reader = std::make_unique<Kavrin::FastInfosetStreamReader>(&buffer);
    else
        reader = std::make_unique<Kavrin::XmlStreamReader>(&buffer);
    const bool loaded = manager->loadState(reader.get());
    const QStringList after = snapshot(bar);
    if (!loaded && after != before)
        std::abort(); // a refused document changed the ribbon
    g_sink = g_sink + after.size() + manager->errorString().size();

    // What was read is written again without trouble.
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    g_sink = g_sink + manager->saveStateToDevice(&out, false) + out.size();

    // Most inputs leave the ribbon as it was; it then needs no reset.
    ribbon.unchanged();
}
