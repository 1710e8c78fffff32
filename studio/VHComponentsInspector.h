#pragma once

#include <QWidget>

class ComponentsDocumentModel;
class QAction;
class VHDocumentPanel;

namespace Kavrin {
class CellClickEventArgs;
class ContextMenuEventArgs;
class GridTreeView;
class TreeGrid;
} // namespace Kavrin

// The Components page: every component of the document with its states and
// their objects; a component's row offers Edit Component and its removal.
class VHComponentsInspector : public QWidget
{
    Q_OBJECT
public:
    explicit VHComponentsInspector(VHDocumentPanel *panel, QWidget *parent = nullptr);
    ~VHComponentsInspector() override;

    Kavrin::TreeGrid *grid() const { return m_grid; }
    Kavrin::GridTreeView *view() const;
    ComponentsDocumentModel *model() const { return m_model; }
    QAction *editComponentAction() const { return m_editComponentAction; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private Q_SLOTS:
    void contextMenu(Kavrin::ContextMenuEventArgs *args);
    void objectDblClicked(Kavrin::CellClickEventArgs *args);
    void editComponent();

private:
    Q_DISABLE_COPY_MOVE(VHComponentsInspector)
    VHDocumentPanel *m_panel;
    Kavrin::TreeGrid *m_grid;
    ComponentsDocumentModel *m_model = nullptr;
    QAction *m_editComponentAction = nullptr;
};
