#include "kavrin/grid/editors/GridMemoTextEdit.h"

#include <QFontMetrics>
#include <QSignalBlocker>
#include <QTextDocument>

namespace Kavrin {

GridMemoTextEdit::GridMemoTextEdit(QWidget *parent)
    : QTextEdit(parent)
{
}

GridMemoTextEdit::~GridMemoTextEdit() = default;

void GridMemoTextEdit::fitToCell(int indent, int height)
{
    if (frameShape() != QFrame::NoFrame)
        setFrameShape(QFrame::NoFrame);
    // The margins below take the document's own.
    if (document()->documentMargin() != 0) {
        // A new margin reports the document changed, though its text did
        // not: heard as an edit, the still empty document just opened
        // became the cell's value, and the memo opened blank.
        const QSignalBlocker quiet(this);
        document()->setDocumentMargin(0);
    }
    // As many whole lines as the cell holds; a line cut at the bottom, with
    // the next one peeking in, reads as neither.
    const int line = qMax(1, fontMetrics().height());
    const int lines = qMax(1, height / line);
    const int spare = qMax(0, height - lines * line);
    const QMargins margins(indent, spare / 2, indent, spare - spare / 2);
    if (viewportMargins() != margins)
        setViewportMargins(margins);
    // The margins are the editor's own ground, as the text's is: the cell's
    // selection under the editor does not show through at its edges.
    if (backgroundRole() != viewport()->backgroundRole())
        setBackgroundRole(viewport()->backgroundRole());
    const bool filled = !testAttribute(Qt::WA_NoSystemBackground);
    if (autoFillBackground() != filled)
        setAutoFillBackground(filled);
    // A bar's arrows in a cell a line or two high would be all of it.
    const Qt::ScrollBarPolicy bar = lines < 3 ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    if (verticalScrollBarPolicy() != bar)
        setVerticalScrollBarPolicy(bar);
}

} // namespace Kavrin
