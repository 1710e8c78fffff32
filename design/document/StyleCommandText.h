#pragma once

#include <QString>

// Command kinds of undo steps (0 to 79). The kind only chooses the text the
// studio shows for a step; recording and replay are the same for all kinds.
namespace StyleCommandKind {
enum : int { Select = 0, First = 0, Last = 79, Count = 80 };
}

// The display text of a step of kind with subject in place of "%1",
// translated in the QObject context; empty for a kind outside 0..79.
QString styleCommandText(int kind, const QString &subject);
