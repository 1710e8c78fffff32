#pragma once

#include "kavrin/grid/editors/GridEditorBase.h"
#include "kavrin/grid/editors/GridEditorRepository.h"

#include <QAbstractItemDelegate>
#include <QHash>
#include <QPointer>

class QEvent;

namespace Kavrin {

class FakeDelegateModel;
class GridDelegateAdapterEditor;

// Paints and edits a column's cells through any Qt item delegate. One
// delegate serves every editor of the repository; each editor presents its
// cell to it through a model of its own.
class GridDelegateAdapterEditorRepository : public GridEditorRepository
{
    Q_OBJECT
public:
    GridDelegateAdapterEditorRepository();
    ~GridDelegateAdapterEditorRepository() override;

    GridEditor *createEditor() override;

    // Not owned. A null delegate only drops the current one.
    void setDelegate(QAbstractItemDelegate *delegate);
    QAbstractItemDelegate *getDelegate() const { return m_delegate; }

protected Q_SLOTS:
    void delegateCloseEditor(QWidget *widget,
                             QAbstractItemDelegate::EndEditHint hint = QAbstractItemDelegate::NoHint);
    void delegateCommitData(QWidget *widget);
    void delegateSizeHintChanged(const QModelIndex &index);

private:
    friend class GridDelegateAdapterEditor;

    QPointer<QAbstractItemDelegate> m_delegate;
    // The delegate-made widget of every editor in edit mode.
    QHash<QWidget *, GridDelegateAdapterEditor *> m_widgets;
};

class GridDelegateAdapterEditor : public GridEditorBase
{
public:
    GridDelegateAdapterEditor();
    ~GridDelegateAdapterEditor() override;

    QAbstractItemModel *model() const;
    // The cell's place in the editor's own model.
    QModelIndex modelIndex() const;
    void initStyleOption(GridEditorStyleOption *option, const QModelIndex &index) const;
    void sendEventToDelegate(QEvent *event);

    QWidget *getCellWidget() override { return m_widget; }
    void repositoryUpdated() override;
    void updateContext(const QVariant &value) override;
    void paintEvent(QPainter &painter, const GridEditorStyleOption &option) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDblClickEvent(QMouseEvent *event) override;
    void mouseOverEvent(QEnterEvent *event) override;
    void mouseOutEvent() override;
    void wheelEvent(QWheelEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

protected:
    void createEditModeContext() override;
    void destroyEditModeContext() override;
    void setValueToWidget(const QVariant &value) override;

private:
    friend class FakeDelegateModel;

    GridDelegateAdapterEditorRepository *repository() const;
    QAbstractItemDelegate *delegate() const;
    // A value the delegate wrote into the model.
    void delegateEdited(const QVariant &value) { editingValueUpdated(value, true); }

    QWidget *m_widget = nullptr;
    FakeDelegateModel *m_model;
};

} // namespace Kavrin
