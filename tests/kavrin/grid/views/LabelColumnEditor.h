#pragma once

#include "kavrin/grid/views/GridColumnEditor.h"

#include <QLabel>
#include <QList>
#include <QPointer>

// Gives a new label, which takes no mouse input, for every header that embeds it;
// keeps them so a test can tell which were deleted.
class LabelColumnEditor : public Kavrin::GridColumnEditor
{
public:
    QWidget *editorWidget(Kavrin::GridColumnBase *) override
    {
        auto *label = new QLabel(QStringLiteral("filter"));
        widgets.append(label);
        return label;
    }
    QList<QPointer<QLabel>> widgets;
};
