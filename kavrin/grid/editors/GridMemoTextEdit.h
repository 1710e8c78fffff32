#pragma once

#include <QTextEdit>

namespace Kavrin {

// The memo's text edit as a cell hosts it: fitted to the cell, its text
// starts where the closed cell drew it and only whole lines show, the rest
// of the height kept above and below them.
class GridMemoTextEdit : public QTextEdit
{
    Q_OBJECT
public:
    explicit GridMemoTextEdit(QWidget *parent = nullptr);
    ~GridMemoTextEdit() override;

    // Fits the edit into a cell of the height given, with indent pixels
    // between the text and either edge.
    void fitToCell(int indent, int height);
};

} // namespace Kavrin
