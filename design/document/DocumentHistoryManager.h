#pragma once

#include "design/document/IDocumentHistory.h"

#include <QList>

class IHistoryCommand;
class StyleDocument;

// The undo list of one document. Owns its commands; has no depth limit, a
// new step after undos cuts the undone ones off for good.
class DocumentHistoryManager : public IDocumentHistory
{
public:
    explicit DocumentHistoryManager(StyleDocument *document);
    ~DocumentHistoryManager() override;

    StyleDocument *document() const { return m_document; }

    int index() const override { return m_index; }
    int count() const { return int(m_commands.size()); }
    IHistoryCommand *commandAt(int index) const;
    void setIndex(int target) override;
    bool canUndo() const override { return m_index > 0; }
    bool canRedo() const override { return m_index < m_commands.size(); }
    IHistoryCommand *undoCommand() const override;
    IHistoryCommand *redoCommand() const override;
    void undo() override;
    void redo() override;

    // Takes a finished command that was applied while it was recorded.
    void push(IHistoryCommand *command);
    bool isReplaying() const { return m_replaying; }

private:
    StyleDocument *m_document;
    QList<IHistoryCommand *> m_commands;
    int m_index = 0;
    bool m_replaying = false;
};
