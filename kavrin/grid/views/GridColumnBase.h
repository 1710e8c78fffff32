#pragma once

#include <QIcon>
#include <QObject>
#include <QString>

namespace Kavrin {

class GridModelDataBinding;
class GridViewBase;

// One column of a grid view. The view owns its columns; a column's index is
// its position in the view's list.
class GridColumnBase : public QObject
{
    Q_OBJECT
public:
    explicit GridColumnBase(GridViewBase *view);
    ~GridColumnBase() override;

    GridViewBase *view() const { return m_view; }
    int index() const;

    const QString &caption() const { return m_caption; }
    void setCaption(const QString &caption);
    const QIcon &icon() const { return m_icon; }
    void setIcon(const QIcon &icon);
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);

    // Registers the column with its view once it stands in the view's list;
    // finalize undoes that before the column is deleted.
    virtual void initialize();
    virtual void finalize();

private:
    friend class GridViewBase;
    Q_DISABLE_COPY_MOVE(GridColumnBase)
    GridViewBase *m_view;
    QString m_caption;
    QIcon m_icon;
    mutable int m_index = -1;
    bool m_visible = true;
};

// A column bound to one model column through a data binding of the view's
// controller; the binding lives as long as the column.
class GridColumn : public GridColumnBase
{
    Q_OBJECT
public:
    GridColumn(GridViewBase *view, int modelColumn);
    ~GridColumn() override;

    GridModelDataBinding *dataBinding() const { return m_binding; }
    int modelColumn() const;
    bool isSortEnabled() const { return m_sortEnabled; }
    void setSortEnabled(bool enabled) { m_sortEnabled = enabled; }

private:
    Q_DISABLE_COPY_MOVE(GridColumn)
    GridModelDataBinding *m_binding;
    bool m_sortEnabled = true;
};

} // namespace Kavrin
