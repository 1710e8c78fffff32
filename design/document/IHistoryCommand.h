#pragma once

#include <QString>

// One undoable step.
class IHistoryCommand
{
public:
    virtual ~IHistoryCommand() = default;
    virtual const QString &text() const = 0;
    virtual void undo() = 0;
    virtual void redo() = 0;
};

// A step that keeps its display text; undo and redo are the subclass's.
class HistoryCommand : public IHistoryCommand
{
public:
    HistoryCommand() = default;
    ~HistoryCommand() override;
    const QString &text() const override { return m_text; }

protected:
    void setText(const QString &text) { m_text = text; }

private:
    QString m_text;
};
