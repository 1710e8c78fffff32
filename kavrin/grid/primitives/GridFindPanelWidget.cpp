/*
 * Builds the row of controls for searching a grid: the line edit, the back and forward buttons
 * and, for grids other than the filter popup's value grid, the match case and filter boxes. It
 * only creates and lays them out; the find panel connects their signals and does the searching.
 */
#include "kavrin/grid/primitives/GridFindPanelWidget.h"

#include "kavrin/base/SegoeMDL2Font.h"
#include "kavrin/grid/editors/GridCheckBox.h"
#include "kavrin/grid/editors/GridToolButton.h"
#include "kavrin/grid/views/GridBase.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QSpacerItem>
#include <QStyle>

namespace Kavrin {

namespace {

// The column filter popup's value grid searches, but neither matches case
// nor filters.
const QLatin1String FilterValueGridName("kvr_filtervaluegrid");

} // namespace

GridFindPanelWidget::GridFindPanelWidget(GridBase *grid)
    : m_lineEdit(new QLineEdit(this)),
      m_backButton(new GridGroupPanelToolButton(this)),
      m_forwardButton(new GridGroupPanelToolButton(this))
{
    setAttribute(Qt::WA_NoSystemBackground);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    m_lineEdit->setClearButtonEnabled(true);
    // Focus given to the whole widget goes to the line edit, so typing can start at once.
    setFocusProxy(m_lineEdit);
    m_backButton->setIcon(SegoeMDL2Font::icon(SegoeMDL2Font::FindBack));
    m_backButton->setToolTip(GridBase::tr_compatible("Find Back"));
    m_forwardButton->setIcon(SegoeMDL2Font::icon(SegoeMDL2Font::FindForward));
    m_forwardButton->setToolTip(GridBase::tr_compatible("Find Forward"));

    layout->addWidget(m_lineEdit, 2);
    layout->addWidget(m_backButton, 1);
    layout->addWidget(m_forwardButton, 1);
    // Collects the controls that keep their size hint; the line edit is left out so that it can
    // stretch.
    QList<QWidget *> fixed = {m_backButton, m_forwardButton};
    // No grid at all also gets the boxes. For the value grid they are not created, so callers have
    // to test for them.
    if (!grid || grid->objectName() != FilterValueGridName) {
        m_matchCaseBox = new GridCheckBox(grid, this);
        m_matchCaseBox->setText(GridBase::tr_compatible("Match Case"));
        m_matchCaseBox->setToolTip(GridBase::tr_compatible("Match Case for Text"));
        m_filterBox = new GridCheckBox(grid, this);
        m_filterBox->setText(GridBase::tr_compatible("Filter"));
        m_filterBox->setToolTip(GridBase::tr_compatible("Filtering by Matches"));
        // Each box stands well apart from the label before it, or a box
        // between two labels reads as either one's.
        const int apart = 3 * style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, m_matchCaseBox);
        layout->addSpacing(apart);
        layout->addWidget(m_matchCaseBox, 1);
        layout->addSpacing(apart);
        layout->addWidget(m_filterBox, 1);
        fixed << m_matchCaseBox << m_filterBox;
    }
    for (QWidget *widget : fixed)
        widget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Takes the width left over once the line edit has reached its maximum, so the controls stay
    // together at the leading edge instead of spreading out.
    layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Expanding));
}

GridFindPanelWidget::~GridFindPanelWidget() = default;

} // namespace Kavrin
