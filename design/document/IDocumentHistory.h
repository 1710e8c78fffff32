#pragma once

class IHistoryCommand;

// The linear undo list of a document: commands before index are done, the
// ones at and after it are undone and can be redone.
class IDocumentHistory
{
public:
    virtual ~IDocumentHistory() = default;
    virtual int index() const = 0;
    // Replays commands until the index equals target (clamped to the list).
    virtual void setIndex(int target) = 0;
    virtual bool canUndo() const = 0;
    virtual bool canRedo() const = 0;
    virtual IHistoryCommand *undoCommand() const = 0;
    virtual IHistoryCommand *redoCommand() const = 0;
    virtual void undo() = 0;
    virtual void redo() = 0;
};
