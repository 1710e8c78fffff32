#pragma once

#include "kavrin/grid/graphics/EmbedGraphicPrimitive.h"

#include <QPointer>

namespace Kavrin {

class GridColumnBase;
class GridColumnEditor;

// Shows a column's editor widget inside its header. The widget is asked of
// the column editor once and then belongs to this primitive (see
// GridColumnEditor for who deletes what). The border lights up while the
// pointer is over it; a release the widget does not take is a click on the
// header.
class GridColumnEditorPrimitive : public EmbedGraphicPrimitive
{
public:
    GridColumnEditorPrimitive(GraphicPrimitive *header, GridColumnBase *column);
    ~GridColumnEditorPrimitive() override;

    // Null once the application has deleted it.
    GridColumnEditor *columnEditor() const { return m_columnEditor; }
    GridColumnBase *column() const { return m_column; }

    void mouseOverEvent(const QPoint &point) override;
    void mouseOutEvent() override;
    void mouseReleaseEvent(const QPoint &point, QMouseEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(GridColumnEditorPrimitive)
    QPointer<GridColumnEditor> m_columnEditor;
    QPointer<GridColumnBase> m_column;
};

} // namespace Kavrin
