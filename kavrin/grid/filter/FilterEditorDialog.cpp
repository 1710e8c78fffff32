/*
 * Hosts a filter editor in a scrollable tab and carries its tree back to the view's filter. Ok
 * applies only when the editor reports a change and then closes; Apply runs the same step and
 * keeps the dialog open. Each apply builds a new condition tree from the widgets as they stand.
 */
#include "kavrin/grid/filter/FilterEditorDialog.h"

#include "kavrin/grid/GridFilter.h"
#include "kavrin/grid/GridFilterCondition.h"
#include "kavrin/grid/filter/FilterEditor.h"
#include "kavrin/grid/filter/FilterEditorGroupWidget.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewUpdateBracket.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace Kavrin {

FilterEditorDialog::FilterEditorDialog(GridViewBase *view, QWidget *parent)
    : QDialog(parent)
    , m_view(view)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(GridBase::tr_compatible("Filter Editor"));

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    connect(m_buttons, SIGNAL(accepted()), this, SLOT(dialogOk()));
    connect(m_buttons, SIGNAL(rejected()), this, SLOT(dialogCancel()));
    // Apply has neither the accept nor the reject role, so its click arrives only through this
    // signal.
    connect(m_buttons, SIGNAL(clicked(QAbstractButton *)), this, SLOT(dialogClicked(QAbstractButton *)));

    auto *tabs = new QTabWidget(this);
    // With a single tab the bar is hidden and the editor seems to fill the dialog by itself.
    tabs->setTabBarAutoHide(true);
    // A deep tree scrolls instead of being cut off at the dialog's edge.
    auto *scroller = new QScrollArea(tabs);
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    m_editor = new FilterEditor(view, scroller);
    scroller->setWidget(m_editor);
    tabs->addTab(scroller, QStringLiteral("Visual"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(m_buttons);

    setApplyEnabled(false);
}

FilterEditorDialog::~FilterEditorDialog() = default;

void FilterEditorDialog::setApplyEnabled(bool enabled)
{
    // Ok always closes the dialog, applying what changed; only Apply waits
    // for a change. A dialog opened on a filter must not leave Cancel as the
    // one way out.
    m_buttons->button(QDialogButtonBox::Apply)->setEnabled(enabled);
}

void FilterEditorDialog::apply()
{
    if (!m_view)
        return;
    // Hiding the panel, setting the condition and showing the panel again fall into one update of
    // the view.
    GridViewUpdateBracket bracket(m_view);
    m_view->hideFilterPanel();
    // createCondition() hands over ownership of the tree: it is passed to the filter, or deleted
    // when there is no filter or the tree holds no condition.
    GridFilterGroupCondition *condition = m_editor->rootGroup()->createCondition();
    GridFilter *filter = m_view->filter();
    if (filter && condition->conditionCount() > 0) {
        filter->setCondition(condition, true);
        m_view->showFilterPanel();
    } else {
        delete condition;
    }
}

void FilterEditorDialog::dialogOk()
{
    if (m_editor->isModified())
        apply();
    accept();
}

void FilterEditorDialog::dialogCancel()
{
    reject();
}

void FilterEditorDialog::dialogClicked(QAbstractButton *button)
{
    // The signal also fires for Ok and Cancel; without this test Ok could apply twice and Cancel
    // would apply too.
    if (button == m_buttons->button(QDialogButtonBox::Apply))
        apply();
}

} // namespace Kavrin
