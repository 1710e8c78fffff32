#pragma once

#include <QObject>

namespace Kavrin {

class GridViewBase;

// Base of every view's options record. The grid tells its root view what
// changed around it; the view passes the code on to its options.
class GridViewOptionsAbstract : public QObject
{
public:
    // A plain code, not a flag set.
    enum Changes {
        AllChanged = 0,     // the view has become a grid's root view
        PaletteChanged = 1,
        StyleChanged = 2,
        FontChanged = 3
    };

    explicit GridViewOptionsAbstract(GridViewBase *view);
    ~GridViewOptionsAbstract() override;

    virtual void updateOptions(Changes changes) = 0;

protected:
    GridViewBase *view() const;

private:
    Q_DISABLE_COPY_MOVE(GridViewOptionsAbstract)
    GridViewBase *m_view;
};

} // namespace Kavrin
