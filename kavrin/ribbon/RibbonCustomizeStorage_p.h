#pragma once

// Not part of the family's interface: the "RibbonStorage" document reader.

#include <QList>
#include <QString>

class QAction;

namespace Kavrin {

class IXmlStreamReader;
class RibbonBarCustomizeEngine;
class ToolBarCustomizeEngine;
class RibbonGroup;
class RibbonPage;

// The document version written, and the versions read.
inline constexpr char kvr_ribbonStorageVersion[] = "2.1";
bool kvr_isRibbonStorageVersion(const QString &version);

// Reads a whole document into memory first and applies it only when every
// element was accepted, so a refused document changes nothing and makes
// nothing. The sizes below bound what a document may ask for.
class RibbonCustomizeStorageReader
{
public:
    static constexpr int MaxToolBars = 16;
    static constexpr int MaxToolBarActions = 4096;
    static constexpr int MaxPages = 1024;
    static constexpr int MaxGroupsPerPage = 1024;
    static constexpr int MaxGroupActions = 4096;
    static constexpr int MaxTextLength = 4096;
    static constexpr int MaxElements = 65536;
    static constexpr int MaxSkippedDepth = 32;

    // A ribbon engine reads the pages too; a tool bar engine only the quick
    // access bar.
    explicit RibbonCustomizeStorageReader(ToolBarCustomizeEngine *engine);

    // Reads the children of the element the reader stands in: QuickAccessBar,
    // then RibbonBar for a ribbon engine, then nothing more up to the end of
    // that element. Applies nothing.
    bool read(IXmlStreamReader *reader);
    // Reads on to the end of the document, which must come without error.
    bool readToEnd(IXmlStreamReader *reader);
    // Puts what was read onto the bar and the quick access bar.
    void apply();
    QString errorString() const { return m_error; }

private:
    struct ToolBarItem
    {
        QString title;
        QList<QAction *> actions;
        QList<QAction *> hidden;
    };
    struct GroupItem
    {
        QString id;
        QString title;
        bool custom = false;
        bool copy = false;
        QList<QAction *> actions;
    };
    struct PageItem
    {
        QString id;
        QString title;
        bool visible = true;
        bool custom = false;
        QList<GroupItem> groups;
    };

    bool fail(const QString &error);
    bool readQuickAccessBar(IXmlStreamReader *reader);
    bool readToolBarItem(IXmlStreamReader *reader, ToolBarItem &item);
    bool readRibbonBar(IXmlStreamReader *reader);
    bool readPage(IXmlStreamReader *reader, PageItem &page);
    bool readGroup(IXmlStreamReader *reader, GroupItem &group);
    bool checkText(const QString &text, const char *what);
    bool nextStartElement(IXmlStreamReader *reader);
    bool endOfList(IXmlStreamReader *reader);
    bool skipElement(IXmlStreamReader *reader);
    void applyGroups(RibbonPage *page, const QList<GroupItem> &groups);

    ToolBarCustomizeEngine *m_engine;
    RibbonBarCustomizeEngine *m_ribbonEngine;
    int m_elements = 0;
    QList<ToolBarItem> m_toolBars;
    QList<PageItem> m_pages;
    QList<RibbonGroup *> m_placedGroups;
    QString m_error;
};

} // namespace Kavrin
