#pragma once

#include <QDialog>

namespace Kavrin {

class RibbonCustomizeDialogPrivate;

// The options dialog that hosts customize pages: their titles on the left,
// the selected page under a header with its icon and description on the
// right, OK and Cancel below. Shown, it switches the ribbon's customize edit
// mode on; closed, off, after the pages have committed or cancelled.
class RibbonCustomizeDialog : public QDialog
{
    Q_OBJECT
public:
    explicit RibbonCustomizeDialog(QWidget *parent = nullptr);
    ~RibbonCustomizeDialog() override;

    // A page shows its windowTitle in the list, its windowIcon and statusTip
    // in the header; its slots accepted() and rejected(), where present, run
    // when the dialog is accepted or rejected.
    void addPage(QWidget *page);
    void setCurrentPage(QWidget *page);
    QWidget *page(int index) const;
    int pageCount() const;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

public Q_SLOTS:
    void accept() override;
    void reject() override;

private:
    Q_DISABLE_COPY_MOVE(RibbonCustomizeDialog)
    friend class RibbonCustomizeDialogPrivate;
    RibbonCustomizeDialogPrivate *kvr_d() const { return m_d; }
    RibbonCustomizeDialogPrivate *m_d;
};

} // namespace Kavrin
