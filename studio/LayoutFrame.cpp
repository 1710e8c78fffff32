/*
 * Builds the layout controls of the property panel in one grid and passes each edit to the panel
 * at once. Values come in through setConstraint or the widget accessors; edits go out from a
 * control's signal to a slot here and on to m_panel. The slots keep no copy of a value: they
 * forward the signal's argument or read the control when it fires.
 */
#include "studio/LayoutFrame.h"

#include "kavrin/widgets/ToggleSwitch.h"
#include "studio/MarginsEditBox.h"
#include "studio/PaddingsEditBox.h"
#include "studio/VHConstraintPolicyEdit.h"
#include "studio/VHDocumentPropertyPanel.h"
#include "studio/VHPropCheckBox.h"

#include <QGridLayout>
#include <QHBoxLayout>

LayoutFrame::LayoutFrame(VHDocumentPropertyPanel *panel)
    : SubPanelFrame(panel)
    , m_contentAware(new Kavrin::ToggleSwitch())
    , m_clipping(new VHPropCheckBox())
    , m_frame(new VHPropCheckBox())
    , m_constraint(new VHConstraintPolicyEdit())
    , m_margins(new MarginsEditBox())
    , m_paddings(new PaddingsEditBox())
{
    m_contentAware->setText(tr("Content-Aware Layout"));
    m_clipping->setText(tr("Clip Content"));
    m_frame->setText(tr("Frame"));

    // The three switches use clicked, which Qt emits for a user's click but not for setChecked, so
    // code that sets a check box's state does not send it back to the panel as an edit.
    connect(m_contentAware, &QAbstractButton::clicked, this, &LayoutFrame::contentAwareClicked);
    connect(m_clipping, &QAbstractButton::clicked, this, &LayoutFrame::clippingClicked);
    connect(m_frame, &QAbstractButton::clicked, this, &LayoutFrame::frameClicked);
    connect(m_constraint, &VHConstraintPolicyEdit::constraintChanged, this, &LayoutFrame::constraintChanged);
    connect(m_constraint, &VHConstraintPolicyEdit::minimumChanged, this, &LayoutFrame::minimumChanged);
    connect(m_constraint, &VHConstraintPolicyEdit::maximumChanged, this, &LayoutFrame::maximumChanged);
    connect(m_constraint, &VHConstraintPolicyEdit::verticalSpacingChanged, this,
            &LayoutFrame::verticalSpacingChanged);
    connect(m_constraint, &VHConstraintPolicyEdit::horizontalSpacingChanged, this,
            &LayoutFrame::horizontalSpacingChanged);
    connect(m_paddings, &PaddingsEditBox::changed, this, &LayoutFrame::paddingsChanged);
    connect(m_margins, &MarginsEditBox::changed, this, &LayoutFrame::marginsChanged);

    // The controls were created without a parent; adding them to this frame's layout makes them
    // its children, so they are deleted with it.
    auto *grid = new QGridLayout(this);
    // Ties the frame's minimum and maximum size to those of its layout, so it grows and shrinks
    // with its controls.
    grid->setSizeConstraint(QLayout::SetMinAndMaxSize);
    grid->addWidget(m_contentAware, 0, 0);
    grid->addWidget(m_constraint, 1, 0);
    auto *checks = new QHBoxLayout();
    checks->addWidget(m_clipping);
    checks->addWidget(m_frame);
    checks->addStretch(1);
    grid->addLayout(checks, 2, 0, Qt::AlignLeft);
    grid->addWidget(m_margins, 3, 0, Qt::AlignLeft);
    grid->addWidget(m_paddings, 4, 0, Qt::AlignLeft);
}

LayoutFrame::~LayoutFrame() = default;

void LayoutFrame::setConstraint(const StyleShapeConstraint &constraint, const QSizeF &minimumSize,
                                const QSizeF &maximumSize)
{
    m_constraint->setConstraint(constraint, minimumSize, maximumSize);
    // The constraint object carries the spacings too, but the editor takes them by a separate
    // call; both calls are needed to show one constraint in full.
    m_constraint->setSpacing(constraint.verticalSpacing(), constraint.horizontalSpacing());
}

void LayoutFrame::constraintChanged(StyleShapeConstraint constraint)
{
    m_panel->constraintChanged(constraint);
}

void LayoutFrame::minimumChanged(QSizeF min)
{
    m_panel->minimumChanged(min);
}

void LayoutFrame::maximumChanged(QSizeF max)
{
    m_panel->maximumChanged(max);
}

void LayoutFrame::verticalSpacingChanged()
{
    // The signal has no argument. The editor hands out both spacings together, and the vertical
    // one alone is sent, so the other stays out of this edit.
    double vertical = 0;
    double horizontal = 0;
    m_constraint->spacing(vertical, horizontal);
    m_panel->constraintVerticalSpacingChanged(vertical);
}

void LayoutFrame::horizontalSpacingChanged()
{
    // Mirror of verticalSpacingChanged: the vertical value is fetched because the call returns
    // both, then dropped.
    double vertical = 0;
    double horizontal = 0;
    m_constraint->spacing(vertical, horizontal);
    m_panel->constraintHorizontalSpacingChanged(horizontal);
}

void LayoutFrame::contentAwareClicked()
{
    m_panel->contentAwareChanged(m_contentAware->isOn());
}

void LayoutFrame::clippingClicked()
{
    m_panel->clippingChanged(m_clipping->isChecked());
}

void LayoutFrame::frameClicked()
{
    m_panel->frameChanged(m_frame->isChecked());
}

void LayoutFrame::paddingsChanged(StyleShapePaddings paddings)
{
    m_panel->paddingsChanged(paddings);
}

void LayoutFrame::marginsChanged(StyleShapeMargins margins)
{
    m_panel->marginsChanged(margins);
}
