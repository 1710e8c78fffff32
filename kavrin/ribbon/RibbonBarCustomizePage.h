#pragma once

#include <QStringList>
#include <QWidget>

namespace Kavrin {

class RibbonBar;
class RibbonBarCustomizePagePrivate;

// The "Customize Ribbon" page of the customize dialog: the ribbon's edit
// state as a tree of pages, groups and commands, a command source beside it,
// and the buttons that edit the copy. The live ribbon changes on accept only.
class RibbonBarCustomizePage : public QWidget
{
    Q_OBJECT
public:
    explicit RibbonBarCustomizePage(RibbonBar *bar);
    ~RibbonBarCustomizePage() override;

    RibbonBar *ribbonBar() const;

    // The command categories offered in "Choose commands from:", in order;
    // each name is looked up with the customize manager's actionsOfCategory,
    // then pagesOfCategory. Read when the page is shown.
    QStringList categories() const;
    void setCategories(const QStringList &categories);

public Q_SLOTS:
    void accepted();
    void rejected();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(RibbonBarCustomizePage)
    friend class RibbonBarCustomizePagePrivate;
    RibbonBarCustomizePagePrivate *kvr_d() const { return m_d; }
    RibbonBarCustomizePagePrivate *m_d;
};

} // namespace Kavrin
