#pragma once

#include <QObject>

class QAbstractItemModel;

namespace Kavrin {

class GridModelController;
class GridModelDataBinding;

// Passed with the view's relationConnecting signal: a handler that supplies
// the lookup model of a binding calls setModel. The grid library carries no
// widget code, so the handled flag lives here rather than in the widgets'
// event argument base.
class RelationEventArgs : public QObject
{
    Q_OBJECT

public:
    RelationEventArgs(GridModelController *controller, GridModelDataBinding *binding);
    ~RelationEventArgs() override;

    GridModelController *controller() const { return m_controller; }
    GridModelDataBinding *dataBinding() const { return m_binding; }
    QAbstractItemModel *model() const { return m_model; }
    void setModel(QAbstractItemModel *model) { m_model = model; }

    bool isHandled() const { return m_handled; }
    void setHandled(bool handled) { m_handled = handled; }

private:
    Q_DISABLE_COPY_MOVE(RelationEventArgs)
    GridModelController *m_controller;
    GridModelDataBinding *m_binding;
    QAbstractItemModel *m_model = nullptr;
    bool m_handled = false;
};

} // namespace Kavrin
