#pragma once

#include <QList>
#include <QString>

namespace Kavrin {

class GridColumnBase;
class GridViewBase;

// What a field chooser panel offers: a caption, a hint and the items. Views
// own their providers.
class GridFieldChooserProvider
{
public:
    virtual ~GridFieldChooserProvider() = default;
    virtual QString caption() const = 0;
    virtual QString hint() const = 0;
    virtual QList<GridColumnBase *> items() const = 0;
};

// The view's columns.
class GridFieldChooserColumnProvider : public GridFieldChooserProvider
{
public:
    explicit GridFieldChooserColumnProvider(GridViewBase *view);
    QString caption() const override;
    QString hint() const override;
    QList<GridColumnBase *> items() const override;

private:
    GridViewBase *m_view;
};

} // namespace Kavrin

namespace Kavrin {

// The columns of a card view in the order its cards show their fields.
class GridFieldChooserCardColumnProvider : public GridFieldChooserColumnProvider
{
public:
    explicit GridFieldChooserCardColumnProvider(GridViewBase *view);
    QList<GridColumnBase *> items() const override;

private:
    GridViewBase *m_cardView;
};

} // namespace Kavrin
