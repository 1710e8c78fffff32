/*
 * Keeps a document's commands in one list split by m_index: those below it are done, those from it
 * on can be redone. Undo and redo are single steps of setIndex, which replays commands between the
 * document's started and finished notifications. Deleting commands happens inside HistoryBrackets
 * instead.
 */
#include "design/document/DocumentHistoryManager.h"

#include "design/document/IHistoryCommand.h"
#include "design/document/StyleDocument.h"
#include "design/model/StyleObjectTreeMeta.h"

HistoryCommand::~HistoryCommand() = default;

namespace {

IStyleObjectTree *treeOf(StyleDocument *document)
{
    return document ? document->objectTree() : nullptr;
}

// Document batch outside, tree update bracket inside; closed in reverse.
class HistoryBrackets
{
public:
    // The tree is looked up once and kept, so beginUpdate and endUpdate reach the same one; a null
    // document simply skips them.
    explicit HistoryBrackets(StyleDocument *document) : m_batch(document), m_tree(treeOf(document))
    {
        if (m_tree)
            m_tree->beginUpdate();
    }
    ~HistoryBrackets()
    {
        if (m_tree)
            m_tree->endUpdate();
    }

private:
    StyleDocumentBatchGuard m_batch;
    IStyleObjectTree *m_tree;
};

} // namespace

DocumentHistoryManager::DocumentHistoryManager(StyleDocument *document) : m_document(document) {}

DocumentHistoryManager::~DocumentHistoryManager()
{
    {
        HistoryBrackets brackets(m_document);
        // Oldest first: a command's copies never refer to a later one.
        while (!m_commands.isEmpty())
            delete m_commands.takeFirst();
    }
    m_document = nullptr;
}

IHistoryCommand *DocumentHistoryManager::commandAt(int index) const
{
    return index >= 0 && index < m_commands.size() ? m_commands.at(index) : nullptr;
}

IHistoryCommand *DocumentHistoryManager::undoCommand() const
{
    return canUndo() ? m_commands.at(m_index - 1) : nullptr;
}

IHistoryCommand *DocumentHistoryManager::redoCommand() const
{
    return canRedo() ? m_commands.at(m_index) : nullptr;
}

void DocumentHistoryManager::undo()
{
    if (canUndo())
        setIndex(m_index - 1);
}

void DocumentHistoryManager::redo()
{
    if (canRedo())
        setIndex(m_index + 1);
}

void DocumentHistoryManager::setIndex(int target)
{
    // Outside the list there is nothing to replay to: clamp.
    target = qBound(0, target, int(m_commands.size()));
    if (target == m_index)
        return;
    if (m_document)
        m_document->notifyCommandStarted();
    m_replaying = true;
    if (target > m_index) {
        for (int i = m_index; i < target; ++i)
            m_commands.at(i)->redo();
    } else {
        // Undo runs newest first: from index 5 to target 2 it undoes commands 4, 3 and 2. Going
        // back up redoes 2, 3 and 4.
        for (int i = m_index - 1; i >= target; --i)
            m_commands.at(i)->undo();
    }
    m_replaying = false;
    // Set before the finished notification, so listeners asking for the index see the new
    // position.
    m_index = target;
    if (m_document)
        m_document->notifyCommandFinished();
}

void DocumentHistoryManager::push(IHistoryCommand *command)
{
    if (!command)
        return;
    HistoryBrackets brackets(m_document);
    // Deleting from the end keeps lower positions valid. With five commands and index 3, commands
    // 4 and 3 go, the new one lands at 3 and the index becomes 4.
    for (int i = int(m_commands.size()) - 1; i >= m_index; --i)
        delete m_commands.takeAt(i);
    m_commands.append(command);
    m_index = int(m_commands.size());
}
