#pragma once

#include <QDialog>

class QAbstractButton;
class QDialogButtonBox;

namespace Kavrin {

class FilterEditor;
class GridViewBase;

// The "Filter Editor" dialog: the view filter's whole condition tree edited
// visually. Ok and Apply make the tree the view filter's condition; they are
// enabled while the tree was changed.
class FilterEditorDialog : public QDialog
{
    Q_OBJECT
public:
    explicit FilterEditorDialog(GridViewBase *view, QWidget *parent = nullptr);
    ~FilterEditorDialog() override;

    FilterEditor *editor() const { return m_editor; }
    QDialogButtonBox *buttonBox() const { return m_buttons; }
    void setApplyEnabled(bool enabled);

private Q_SLOTS:
    void dialogOk();
    void dialogCancel();
    void dialogClicked(QAbstractButton *button);

private:
    // An empty tree changes nothing: the filter panel stays hidden and the
    // filter inactive.
    void apply();

    GridViewBase *m_view;
    QDialogButtonBox *m_buttons;
    FilterEditor *m_editor;
};

} // namespace Kavrin
