#pragma once

#include "design/model/StyleObjectRef.h"

#include <QModelIndex>
#include <QPointer>
#include <QWidget>

class ArtboardDocumentModel;
class StyleObject;
class VHDocumentPanel;

namespace Kavrin {
class CellClickEventArgs;
class ContextMenuEventArgs;
class GridTreeView;
class TreeGrid;
} // namespace Kavrin

// The Artboard page: the object tree of the current artboard. A row the user
// focuses becomes the document's selection, one "Select" step each.
class VHArtboardInspector : public QWidget
{
    Q_OBJECT
public:
    explicit VHArtboardInspector(VHDocumentPanel *panel, QWidget *parent = nullptr);
    ~VHArtboardInspector() override;

    Kavrin::TreeGrid *grid() const { return m_grid; }
    Kavrin::GridTreeView *view() const;
    // Null until the first artboard is shown.
    ArtboardDocumentModel *model() const { return m_model; }

    void setArtboard(StyleObjectRef artboard);
    // Focuses the object's row, showing its artboard first when need be.
    void selectObject(StyleObject *object);

    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent *event) override;

private Q_SLOTS:
    void rowChanged(int oldRowIndex, int rowIndex);
    void objectDblClicked(Kavrin::CellClickEventArgs *args);
    void contextMenu(Kavrin::ContextMenuEventArgs *args);
    void modelDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);

private:
    Q_DISABLE_COPY_MOVE(VHArtboardInspector)
    void focusObjectRow(StyleObject *object);

    VHDocumentPanel *m_panel;
    Kavrin::TreeGrid *m_grid;
    ArtboardDocumentModel *m_model = nullptr;
    // Set while the inspector moves the focus itself: only the user's focus
    // changes are selections.
    bool m_following = false;
};
