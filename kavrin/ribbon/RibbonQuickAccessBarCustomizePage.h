#pragma once

#include <QStringList>
#include <QWidget>

namespace Kavrin {

class RibbonBar;
class RibbonQuickAccessBarCustomizePagePrivate;

// The "Quick Access Toolbar" page of the customize dialog: a command source
// on the left, the quick access bar's commands in the edit state on the
// right, and whether the bar sits below the ribbon.
class RibbonQuickAccessBarCustomizePage : public QWidget
{
    Q_OBJECT
public:
    explicit RibbonQuickAccessBarCustomizePage(RibbonBar *bar);
    ~RibbonQuickAccessBarCustomizePage() override;

    RibbonBar *ribbonBar() const;

    // The command categories offered in "Choose commands from:", in order;
    // each name is looked up with the customize manager's actionsOfCategory.
    // Read when the page is shown.
    QStringList categories() const;
    void setCategories(const QStringList &categories);

public Q_SLOTS:
    void accepted();

protected:
    void showEvent(QShowEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(RibbonQuickAccessBarCustomizePage)
    friend class RibbonQuickAccessBarCustomizePagePrivate;
    RibbonQuickAccessBarCustomizePagePrivate *kvr_d() const { return m_d; }
    RibbonQuickAccessBarCustomizePagePrivate *m_d;
};

} // namespace Kavrin
