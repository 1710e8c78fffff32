// The ribbon customization document ("RibbonStorage"): writing, and reading
// that applies a document only once all of it has been accepted.

#include "kavrin/ribbon/RibbonCustomizeStorage_p.h"

#include "kavrin/ribbon/ActionGroupCustomization.h"
#include "kavrin/ribbon/RibbonBar.h"
#include "kavrin/ribbon/RibbonCustomizeEngine.h"
#include "kavrin/ribbon/RibbonCustomizeManager.h"
#include "kavrin/ribbon/RibbonCustomizeManager_p.h"
#include "kavrin/ribbon/RibbonGroup.h"
#include "kavrin/ribbon/RibbonPage.h"
#include "kavrin/xml/XmlStreamReader.h"
#include "kavrin/xml/XmlStreamWriter.h"

#include <QAction>
#include <QToolBar>
#include <QVariant>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <utility>

namespace Kavrin {

// Compares the whole string, so "2.10" or "3" is refused. loadState() asks this before it reads
// anything below the root.
bool kvr_isRibbonStorageVersion(const QString &version)
{
    // "3.0" was announced for readers before any writer used it.
    return version == QLatin1String("2.1") || version == QLatin1String("3.0");
}

namespace {

// Writer and reader share these names. A changed spelling makes the reader refuse documents that
// are already stored.
const QString kRibbonStorage = QStringLiteral("RibbonStorage");
const QString kQuickAccessBar = QStringLiteral("QuickAccessBar");
const QString kQuickAccessBarItem = QStringLiteral("QuickAccessBarItem");
const QString kRibbonBar = QStringLiteral("RibbonBar");
const QString kRibbonPage = QStringLiteral("RibbonPage");
const QString kRibbonGroup = QStringLiteral("RibbonGroup");
const QString kRibbonAction = QStringLiteral("RibbonAction");
const QString kNameId = QStringLiteral("nameId");
const QString kTitle = QStringLiteral("title");
const QString kVisible = QStringLiteral("visible");
const QString kType = QStringLiteral("type");
const QString kVersion = QStringLiteral("version");
// Values of the type attribute on pages and groups. Ordinary ones are written without it, and the
// reader refuses a value it does not know.
const QString kCustomPage = QStringLiteral("CustomPage");
const QString kCustomGroup = QStringLiteral("CustomGroup");
const QString kCopyGroup = QStringLiteral("CopyGroup");

// By name, not by value: an empty value may come back as a null string from a
// binary stream, which QXmlStreamAttributes::hasAttribute() takes for absent.
bool hasAttribute(const QXmlStreamAttributes &attributes, const QString &name)
{
    for (const QXmlStreamAttribute &attribute : attributes) {
        // The qualified name includes a prefix, so "x:title" does not count as "title".
        if (attribute.qualifiedName() == name)
            return true;
    }
    return false;
}

// Fixed lower-case spelling: readToolBarItem() takes just the exact text "true" for visible.
QString trueFalse(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

// --- Writing ---

void ToolBarCustomizeEngine::saveState(IXmlStreamWriter *writer)
{
    saveStateQuickAccessBar(writer);
}

// Writes the live state of the recorded tool bars, one item for each that has a customization
// object; the others are left out.
void ToolBarCustomizeEngine::saveStateQuickAccessBar(IXmlStreamWriter *writer)
{
    // Written even when no tool bar follows, because read() refuses a document whose first child
    // is anything else.
    writer->writeStartElement(kQuickAccessBar);
    // In recording order: a map keyed by address would make the file vary.
    for (QToolBar *toolBar : std::as_const(m_defaultToolBars)) {
        ActionGroupCustomization *customization = kvr_findActionGroupCustomization(toolBar);
        if (!customization)
            continue;
        // The title is the key by which apply() finds the tool bar again, so it should stay the
        // same from one run to the next; the window title is only a fallback.
        QString title = toolBar->objectName();
        if (title.isEmpty()) {
            qWarning("ToolBarCustomizeEngine::saveStateQuickAccessBar(): 'objectName' not set for QToolBar %p '%s', "
                     "using 'windowTitle' instead",
                     static_cast<void *>(toolBar), toolBar->windowTitle().toLocal8Bit().constData());
            title = toolBar->windowTitle();
        }
        writer->writeStartElement(kQuickAccessBarItem);
        writer->writeAttribute(kTitle, title);
        const QList<QAction *> actions = customization->actions();
        for (QAction *action : actions) {
            writer->writeStartElement(kRibbonAction);
            if (!action) {
                // A separator is stored as an empty nameId, which readToolBarItem() turns back
                // into a null entry.
                writer->writeAttribute(kNameId, QString());
            } else {
                QString id = actionId(action);
                // Without the fallback the action would be written with an empty nameId and come
                // back as a separator.
                if (id.isEmpty()) {
                    qWarning("ToolBarCustomizeEngine::saveStateQuickAccessBar(): 'objectName' not set for QAction "
                             "%p '%s', using 'text' instead",
                             static_cast<void *>(action), action->text().toLocal8Bit().constData());
                    id = action->text();
                }
                writer->writeAttribute(kNameId, id);
                // A hidden command stays in the list with visible set to false, so it keeps its
                // place for when it is shown again.
                writer->writeAttribute(kVisible, trueFalse(customization->isActionVisible(action)));
            }
            writer->writeEndElement();
        }
        writer->writeEndElement();
    }
    writer->writeEndElement();
}

void RibbonBarCustomizeEngine::saveState(IXmlStreamWriter *writer)
{
    // The quick access bar goes first and the pages second; read() accepts them in this order
    // only.
    saveStateQuickAccessBar(writer);
    // Written even if there is no bar and so no page inside, since read() insists on the element
    // when it works for a ribbon.
    writer->writeStartElement(kRibbonBar);
    saveStatePage(writer);
    writer->writeEndElement();
}

// Takes the pages from the bar itself, not from the edit copy, so changes not yet committed are
// not saved.
void RibbonBarCustomizeEngine::saveStatePage(IXmlStreamWriter *writer)
{
    if (!m_ribbonBar)
        return;
    const QList<RibbonPage *> pages = m_ribbonBar->pages();
    for (RibbonPage *page : pages) {
        if (!page)
            continue;
        const bool custom = kvr_isCustomPage(page);
        QString id = pageId(page);
        // A custom page may well have no identifier, so just an ordinary one earns the warning.
        if (id.isEmpty()) {
            if (!custom)
                qWarning("RibbonBarCustomizeEngine::saveState(): 'pageId' not set for RibbonPage %p '%s', using "
                         "'text' instead",
                         static_cast<void *>(page), page->title().toLocal8Bit().constData());
            // readRibbonBar() drops a page with an empty nameId, so the title takes its place.
            id = page->title();
        }
        writer->writeStartElement(kRibbonPage);
        writer->writeAttribute(kNameId, id);
        writer->writeAttribute(kTitle, page->title());
        writer->writeAttribute(kVisible, trueFalse(page->isPageVisible()));
        // Decides how the page is restored: with the type a new page is created, without it an
        // existing one is looked up by nameId.
        if (custom)
            writer->writeAttribute(kType, kCustomPage);
        // Groups are child elements, so all attributes of the page have to be written before this
        // call.
        saveStateGroup(writer, page);
        writer->writeEndElement();
    }
}

// Writes the groups of one page in their order on it, which is also the order in which
// applyGroups() lists them again.
void RibbonBarCustomizeEngine::saveStateGroup(IXmlStreamWriter *writer, RibbonPage *page)
{
    const QList<RibbonGroup *> groups = page->groups();
    for (RibbonGroup *group : groups) {
        if (!group)
            continue;
        const bool custom = kvr_isCustomGroup(group);
        const bool copy = kvr_isCopyGroup(group);
        QString id = groupId(group);
        if (id.isEmpty()) {
            if (!custom && !copy)
                qWarning("RibbonBarCustomizeEngine::saveStateGroup(): 'objectName' not set for RibbonGroup %p "
                         "'%s', using 'text' instead",
                         static_cast<void *>(group), group->title().toLocal8Bit().constData());
            id = group->title();
        }
        writer->writeStartElement(kRibbonGroup);
        writer->writeAttribute(kNameId, id);
        writer->writeAttribute(kTitle, group->title());
        // Just custom and copied groups store their commands. An ordinary group brings its own
        // from the application, and the reader skips whatever its element holds.
        if (custom || copy) {
            // A group carrying both marks is stored as a custom one.
            writer->writeAttribute(kType, custom ? kCustomGroup : kCopyGroup);
            const QList<QAction *> actions = group->actions();
            for (QAction *action : actions) {
                const QString id = actionId(action);
                // An action without an identifier could not be found again, so it is left out;
                // unlike the quick access bar there is no fallback to its text.
                if (id.isEmpty())
                    continue;
                writer->writeStartElement(kRibbonAction);
                writer->writeAttribute(kNameId, id);
                writer->writeEndElement();
            }
        }
        writer->writeEndElement();
    }
}

bool RibbonCustomizeManager::saveStateToDevice(QIODevice *device, bool autoFormatting)
{
    if (!device)
        return false;
    XmlStreamWriter writer(device);
    writer.setAutoFormatting(autoFormatting);
    return saveState(&writer);
}

// Writes the complete document: the root with its version, then what the engine adds. On false the
// output may already hold part of a document, so the caller should not keep it.
bool RibbonCustomizeManager::saveState(IXmlStreamWriter *writer)
{
    if (!writer)
        return false;
    writer->writeStartDocument(QStringLiteral("1.0"));
    // Declared ahead of the start element, so that the declaration lands on the root, as with
    // QXmlStreamWriter.
    writer->writeNamespace(QString::fromLatin1(kvr_familyNamespaceUri), QStringLiteral("Kavrin"));
    writer->writeStartElement(kRibbonStorage);
    writer->writeAttribute(kType, QStringLiteral("storage"));
    writer->writeAttribute(kVersion, QString::fromLatin1(kvr_ribbonStorageVersion));
    m_d->m_engine->saveState(writer);
    writer->writeEndDocument();
    // A full disk or a closed device must not pass for a saved customization.
    return !writer->hasError();
}

// --- Reading ---

RibbonCustomizeStorageReader::RibbonCustomizeStorageReader(ToolBarCustomizeEngine *engine)
    : m_engine(engine)
    , m_ribbonEngine(dynamic_cast<RibbonBarCustomizeEngine *>(engine))
{
}

// Keeps the first error only, so a general message added later cannot hide the precise one. It
// returns false so that callers can write "return fail(...)".
bool RibbonCustomizeStorageReader::fail(const QString &error)
{
    if (m_error.isEmpty())
        m_error = error;
    return false;
}

// False has three meanings: the parent element ended, the XML is broken, or the element limit was
// passed. A loop over this therefore has to finish with endOfList(), which tells them apart.
bool RibbonCustomizeStorageReader::nextStartElement(IXmlStreamReader *reader)
{
    if (!reader->readNextStartElement())
        return false;
    // Counts over the whole document together with skipElement(). The count is raised first, so
    // element number MaxElements still passes and the next one fails.
    if (++m_elements > MaxElements) {
        fail(QStringLiteral("more than %1 elements").arg(MaxElements));
        return false;
    }
    return true;
}

bool RibbonCustomizeStorageReader::endOfList(IXmlStreamReader *reader)
{
    // readNextStartElement() answers false at the end of a list and on an
    // error alike; a truncated or broken document is refused as a whole.
    if (!m_error.isEmpty())
        return false;
    if (reader->hasError())
        return fail(QStringLiteral("XML error: %1").arg(reader->errorString()));
    return true;
}

// Expects the reader on a start element and leaves it on the matching end, so the next
// nextStartElement() finds the sibling. For an element holding one child the depth runs 1, 2, 1,
// 0.
bool RibbonCustomizeStorageReader::skipElement(IXmlStreamReader *reader)
{
    int depth = 1;
    while (depth > 0) {
        switch (reader->readNext()) {
        case QXmlStreamReader::StartElement:
            // The skipped element itself is level 1, so it may hold MaxSkippedDepth - 1 levels
            // below it.
            if (++depth > MaxSkippedDepth)
                return fail(QStringLiteral("elements nested deeper than %1 levels").arg(MaxSkippedDepth));
            // Skipped elements count towards the same limit, or ignored content could be of any
            // size.
            if (++m_elements > MaxElements)
                return fail(QStringLiteral("more than %1 elements").arg(MaxElements));
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::Invalid:
        case QXmlStreamReader::EndDocument:
            // endOfList() is true here if no XML error was found, and then the early end is itself
            // the error; if it is false, the error is already recorded.
            return endOfList(reader) ? fail(QStringLiteral("unexpected end of the document")) : false;
        default:
            break;
        }
    }
    return true;
}

// The length counts UTF-16 units, as QString does; a text of exactly MaxTextLength passes.
bool RibbonCustomizeStorageReader::checkText(const QString &text, const char *what)
{
    if (text.size() > MaxTextLength)
        return fail(QStringLiteral("'%1' longer than %2 characters").arg(QLatin1String(what)).arg(MaxTextLength));
    return true;
}

// Expects the reader on the start of the root and stops at the root's end. It only fills
// m_toolBars and m_pages; no widget changes before apply(), which is what makes loading all or
// nothing.
bool RibbonCustomizeStorageReader::read(IXmlStreamReader *reader)
{
    if (!reader)
        return fail(QStringLiteral("no reader"));
    if (!nextStartElement(reader) || reader->name() != kQuickAccessBar) {
        // Called for its side effect: a pending XML error is recorded first, and the fail() below
        // then leaves it in place.
        endOfList(reader);
        return fail(QStringLiteral("'QuickAccessBar' expected"));
    }
    if (!readQuickAccessBar(reader))
        return false;
    // An engine for plain tool bars has no ribbon part, so it expects no such element; one that is
    // present is refused below as unknown.
    if (m_ribbonEngine) {
        if (!nextStartElement(reader) || reader->name() != kRibbonBar) {
            endOfList(reader);
            return fail(QStringLiteral("'RibbonBar' expected"));
        }
        if (!readRibbonBar(reader))
            return false;
    }
    // Here success is the failure: the root should have ended, so one more start element does not
    // belong.
    if (nextStartElement(reader))
        return fail(QStringLiteral("unknown element '%1'").arg(reader->name().toString()));
    return endOfList(reader);
}

// Goes on after the root until the document ends, so that a broken or overlong tail is noticed
// before anything is applied. Comments and white space are passed over.
bool RibbonCustomizeStorageReader::readToEnd(IXmlStreamReader *reader)
{
    for (;;) {
        switch (reader->readNext()) {
        case QXmlStreamReader::EndDocument:
            return endOfList(reader);
        case QXmlStreamReader::Invalid:
            // Records the parser's own message if there is one; the general text in the next line
            // only fills an empty error.
            endOfList(reader);
            return fail(QStringLiteral("unexpected end of the document"));
        case QXmlStreamReader::StartElement:
            return fail(QStringLiteral("content after the root element"));
        default:
            break;
        }
    }
}

bool RibbonCustomizeStorageReader::readQuickAccessBar(IXmlStreamReader *reader)
{
    while (nextStartElement(reader)) {
        if (reader->name() != kQuickAccessBarItem)
            return fail(QStringLiteral("'QuickAccessBarItem' expected, found '%1'").arg(reader->name().toString()));
        const QXmlStreamAttributes attributes = reader->attributes();
        if (!hasAttribute(attributes, kTitle))
            return fail(QStringLiteral("'QuickAccessBarItem' without 'title'"));
        // Tested before the item is read, so at most MaxToolBars are ever held.
        if (m_toolBars.size() >= MaxToolBars)
            return fail(QStringLiteral("more than %1 tool bars").arg(MaxToolBars));
        ToolBarItem item;
        item.title = attributes.value(kTitle).toString();
        if (!checkText(item.title, "title") || !readToolBarItem(reader, item))
            return false;
        // Added only once its commands have been read in full.
        m_toolBars.append(item);
    }
    return endOfList(reader);
}

bool RibbonCustomizeStorageReader::readToolBarItem(IXmlStreamReader *reader, ToolBarItem &item)
{
    int count = 0;
    while (nextStartElement(reader)) {
        if (reader->name() != kRibbonAction)
            return fail(QStringLiteral("'RibbonAction' expected, found '%1'").arg(reader->name().toString()));
        const QXmlStreamAttributes attributes = reader->attributes();
        // The attribute must be there but may be empty, as that is how a separator is written.
        if (!hasAttribute(attributes, kNameId))
            return fail(QStringLiteral("'RibbonAction' without 'nameId'"));
        if (++count > MaxToolBarActions)
            return fail(QStringLiteral("more than %1 quick access commands").arg(MaxToolBarActions));
        // An identifier the engine does not know is passed over without an error, so a document
        // still loads when a command no longer exists.
        const QString id = attributes.value(kNameId).toString();
        // Without the attribute a command is visible. With it just the exact "true" counts, so "1"
        // hides the command, whereas the same value on a page shows it.
        const bool visible = !hasAttribute(attributes, kVisible) || attributes.value(kVisible) == QLatin1String("true");
        if (!checkText(id, "nameId"))
            return false;
        if (id.isEmpty()) {
            // Separators are not subject to the rule against duplicates; a bar may have several.
            item.actions.append(nullptr);
        } else if (QAction *action = m_engine->m_actionIds.value(id)) {
            // Each command once: the customization holds one item per action.
            if (!item.actions.contains(action)) {
                item.actions.append(action);
                // Hidden commands are in both lists: actions gives the place, hidden the state.
                if (!visible)
                    item.hidden.append(action);
            }
        }
        // Moves to the end of this element; otherwise the loop would take a child of it for the
        // next command.
        if (!skipElement(reader))
            return false;
    }
    return endOfList(reader);
}

bool RibbonCustomizeStorageReader::readRibbonBar(IXmlStreamReader *reader)
{
    while (nextStartElement(reader)) {
        if (reader->name() != kRibbonPage)
            return fail(QStringLiteral("'RibbonPage' expected, found '%1'").arg(reader->name().toString()));
        const QXmlStreamAttributes attributes = reader->attributes();
        // The attributes must be present, though an empty value passes this test.
        if (!hasAttribute(attributes, kNameId) || !hasAttribute(attributes, kTitle)
            || !hasAttribute(attributes, kVisible))
            return fail(QStringLiteral("'RibbonPage' without 'nameId', 'title' or 'visible'"));
        if (m_pages.size() >= MaxPages)
            return fail(QStringLiteral("more than %1 pages").arg(MaxPages));
        PageItem page;
        page.id = attributes.value(kNameId).toString();
        page.title = attributes.value(kTitle).toString();
        // QVariant takes an empty text, "0" and "false" in any case for false, and everything
        // else, such as "1" or "yes", for true.
        page.visible = QVariant(attributes.value(kVisible).toString()).toBool();
        if (hasAttribute(attributes, kType)) {
            if (attributes.value(kType) != kCustomPage)
                return fail(QStringLiteral("unknown page type '%1'").arg(attributes.value(kType).toString()));
            page.custom = true;
        }
        if (!checkText(page.id, "nameId") || !checkText(page.title, "title"))
            return false;
        // Read even if the page is dropped below: the reader has to get past its content, and an
        // error in there still refuses the document.
        if (!readPage(reader, page))
            return false;
        // A page without an identifier is dropped without an error and does not count towards
        // MaxPages.
        if (!page.id.isEmpty())
            m_pages.append(page);
    }
    return endOfList(reader);
}

bool RibbonCustomizeStorageReader::readPage(IXmlStreamReader *reader, PageItem &page)
{
    while (nextStartElement(reader)) {
        if (reader->name() != kRibbonGroup)
            return fail(QStringLiteral("'RibbonGroup' expected, found '%1'").arg(reader->name().toString()));
        const QXmlStreamAttributes attributes = reader->attributes();
        if (!hasAttribute(attributes, kNameId) || !hasAttribute(attributes, kTitle))
            return fail(QStringLiteral("'RibbonGroup' without 'nameId' or 'title'"));
        if (page.groups.size() >= MaxGroupsPerPage)
            return fail(QStringLiteral("more than %1 groups in a page").arg(MaxGroupsPerPage));
        GroupItem group;
        group.id = attributes.value(kNameId).toString();
        group.title = attributes.value(kTitle).toString();
        // No type means an ordinary group, which apply() looks up and does not create.
        if (hasAttribute(attributes, kType)) {
            const auto type = attributes.value(kType);
            if (type == kCustomGroup)
                group.custom = true;
            else if (type == kCopyGroup)
                group.copy = true;
            else
                return fail(QStringLiteral("unknown group type '%1'").arg(type.toString()));
        }
        if (!checkText(group.id, "nameId") || !checkText(group.title, "title"))
            return false;
        if (!group.custom && !group.copy) {
            // An ordinary group keeps its own commands: its content is not read.
            if (!skipElement(reader))
                return false;
        } else if (!readGroup(reader, group)) {
            return false;
        }
        // Dropped after its content has been consumed, like a page without an identifier.
        if (!group.id.isEmpty())
            page.groups.append(group);
    }
    return endOfList(reader);
}

// Collects the commands of a custom or copied group. Unknown identifiers are passed over, and a
// command named twice is kept once at its first place.
bool RibbonCustomizeStorageReader::readGroup(IXmlStreamReader *reader, GroupItem &group)
{
    int count = 0;
    while (nextStartElement(reader)) {
        if (reader->name() != kRibbonAction)
            return fail(QStringLiteral("'RibbonAction' expected, found '%1'").arg(reader->name().toString()));
        if (++count > MaxGroupActions)
            return fail(QStringLiteral("more than %1 commands in a group").arg(MaxGroupActions));
        // A missing nameId is not an error here: value() then gives an empty text, which adds
        // nothing. Groups have no separators, so an empty identifier has no meaning of its own.
        const QString id = reader->attributes().value(kNameId).toString();
        if (!checkText(id, "nameId"))
            return false;
        if (QAction *action = id.isEmpty() ? nullptr : m_engine->m_actionIds.value(id)) {
            if (!group.actions.contains(action))
                group.actions.append(action);
        }
        if (!skipElement(reader))
            return false;
    }
    return endOfList(reader);
}

// Runs only after the document has been accepted, and has no way to report failure. It fills the
// engine's edit lists from the document and has the commit functions carry them over, the same way
// commit() does for the user's edits.
void RibbonCustomizeStorageReader::apply()
{
    for (const ToolBarItem &item : std::as_const(m_toolBars)) {
        // Items are matched by title. If two items name the same tool bar, the later one decides.
        QToolBar *toolBar = m_engine->findDefaultToolBar(item.title);
        if (ActionGroupCustomization *customization = kvr_findActionGroupCustomization(toolBar))
            customization->restoreActions(item.actions, item.hidden);
    }
    RibbonBarCustomizeEngine *engine = m_ribbonEngine;
    if (!engine || !engine->m_ribbonBar)
        return;

    RibbonBarUpdateScope scope(engine->m_ribbonBar);
    // The dialog may be editing: its copy is put aside while this applies.
    const QList<RibbonPage *> editPages = std::exchange(engine->m_editPages, {});
    // The titles, groups and commands are emptied along with the pages, so that unfinished edits
    // do not slip into what is committed here.
    const QList<RibbonPage *> editHiddenPages = std::exchange(engine->m_editHiddenPages, {});
    const auto editPageTitles = std::exchange(engine->m_editPageTitles, {});
    const auto editGroupTitles = std::exchange(engine->m_editGroupTitles, {});
    const auto editPageGroups = std::exchange(engine->m_editPageGroups, {});
    const auto editGroupActions = std::exchange(engine->m_editGroupActions, {});

    // Only for pages found by identifier does this guard matter; a custom page is new each time
    // and cannot repeat.
    QList<RibbonPage *> placedPages;
    for (const PageItem &item : std::as_const(m_pages)) {
        RibbonPage *page = nullptr;
        if (item.custom) {
            // Created without a parent and known just to the edit list until commitPages() runs.
            page = new RibbonPage();
            page->setTitle(item.title);
            page->setObjectName(item.id);
            page->setProperty(kvr_widgetCustomProperty, QString::fromLatin1(kvr_pageCustomValue));
        } else {
            page = engine->findPage(item.id);
            // A page named twice keeps its first place.
            if (!page || placedPages.contains(page))
                continue;
            // Set on the page directly, as the map of edited titles is empty while this runs.
            page->setTitle(item.title);
        }
        placedPages.append(page);
        // The order of the document becomes the order of the pages.
        engine->m_editPages.append(page);
        if (!item.visible)
            engine->m_editHiddenPages.append(page);
        // Groups are committed page by page here, before the pages themselves are committed after
        // the loop.
        applyGroups(page, item.groups);
    }
    engine->commitPages();
    engine->commitCurrentPage();

    // Put back only after the last commit, which still reads the lists filled above. An open edit
    // then goes on with its own copy.
    engine->m_editPages = editPages;
    engine->m_editHiddenPages = editHiddenPages;
    engine->m_editPageTitles = editPageTitles;
    engine->m_editGroupTitles = editGroupTitles;
    engine->m_editPageGroups = editPageGroups;
    engine->m_editGroupActions = editGroupActions;
}

// Builds the group list of one page and commits it at once, using m_editPageGroups and
// m_editGroupActions as input; apply() has emptied both before.
void RibbonCustomizeStorageReader::applyGroups(RibbonPage *page, const QList<GroupItem> &groups)
{
    RibbonBarCustomizeEngine *engine = m_ribbonEngine;
    QList<RibbonGroup *> list;
    // Gets entries for the newly created groups only. An ordinary group has none, as its commands
    // are not part of the document.
    QMap<RibbonGroup *, QList<QAction *>> actions;
    for (const GroupItem &item : groups) {
        if (item.custom || item.copy) {
            auto *group = new RibbonGroup();
            group->setTitle(item.title);
            if (item.custom)
                group->setProperty(kvr_widgetCustomProperty, QString::fromLatin1(kvr_groupCustomValue));
            else
                group->setProperty(kvr_widgetCopyProperty, QString::fromLatin1(kvr_groupCopyValue));
            // The qualified call goes past any addAction() of RibbonGroup to the one of QWidget,
            // which lists the action without taking ownership. saveStateGroup() finds it again
            // through actions().
            for (QAction *action : item.actions)
                group->QWidget::addAction(action);
            list.append(group);
            actions.insert(group, item.actions);
            continue;
        }
        // The search is not tied to this page, so a group the user moved is found wherever it was
        // before.
        RibbonGroup *group = engine->findGroup(item.id);
        // A group has one place: the first page that names it gets it.
        if (!group || m_placedGroups.contains(group))
            continue;
        // A member, not a local, because it has to span the calls for all pages: a group named on
        // pages 1 and 3 stays on page 1.
        m_placedGroups.append(group);
        group->setTitle(item.title);
        list.append(group);
    }
    // The only entry in the map, so the commit below deals with this page alone.
    engine->m_editPageGroups.insert(page, list);
    engine->m_editGroupActions = actions;
    engine->commitGroups();
    // Cleared so that the next page does not commit this one's groups again.
    engine->m_editPageGroups.clear();
    engine->m_editGroupActions.clear();
}

bool RibbonCustomizeManager::loadStateFromDevice(QIODevice *device)
{
    if (!device) {
        m_d->m_errorString = QStringLiteral("no device");
        return false;
    }
    XmlStreamReader reader(device);
    return loadState(&reader);
}

// Checks the root, its version, the content and the end of the document in turn, and only then
// applies. Every return of false comes before apply(), with the reason in errorString().
bool RibbonCustomizeManager::loadState(IXmlStreamReader *reader)
{
    // A message from an earlier attempt must not outlive a load that succeeds.
    m_d->m_errorString.clear();
    if (!reader) {
        m_d->m_errorString = QStringLiteral("no reader");
        return false;
    }
    // A new reader for each load: its first error, element count and placed groups pile up and are
    // not reset.
    RibbonCustomizeStorageReader storage(m_d->m_engine);
    // Read from the stream directly, so the root does not count towards the element limit.
    if (!reader->readNextStartElement() || reader->name() != kRibbonStorage) {
        m_d->m_errorString = reader->hasError() ? QStringLiteral("XML error: %1").arg(reader->errorString())
                                                : QStringLiteral("'RibbonStorage' expected");
        return false;
    }
    const QXmlStreamAttributes attributes = reader->attributes();
    if (!hasAttribute(attributes, kVersion) || !kvr_isRibbonStorageVersion(attributes.value(kVersion).toString())) {
        // A missing version ends up here too and is reported as ''.
        m_d->m_errorString = QStringLiteral("unsupported version '%1'").arg(attributes.value(kVersion).toString());
        return false;
    }
    // readToEnd() runs only if the content was accepted, so the message belongs to the step that
    // failed first.
    if (!storage.read(reader) || !storage.readToEnd(reader)) {
        m_d->m_errorString = storage.errorString();
        return false;
    }
    storage.apply();
    return true;
}

// For a caller that has already placed the reader on the enclosing element. Unlike loadState() it
// checks neither the version nor what follows that element, and tells no more than success or
// failure.
bool ToolBarCustomizeEngine::restoreState(IXmlStreamReader *reader)
{
    RibbonCustomizeStorageReader storage(this);
    if (!storage.read(reader))
        return false;
    storage.apply();
    return true;
}

bool RibbonBarCustomizeEngine::restoreState(IXmlStreamReader *reader)
{
    // The base version is enough: the reader it creates finds the ribbon engine behind the pointer
    // with dynamic_cast and then reads the pages as well.
    return ToolBarCustomizeEngine::restoreState(reader);
}

} // namespace Kavrin
