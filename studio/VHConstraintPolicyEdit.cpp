/*
 * Lays out the widgets for docking, anchors, fixed size, size limits and spacing, and translates
 * between them and a StyleShapeConstraint. The widgets themselves hold the values: constraint()
 * and spacing() read them at each call, while setConstraint and setSpacing write them. A user's
 * change runs through a private slot, which reads the widgets and emits the matching signal.
 * Loading a shape takes both setters, since setConstraint does not fill in the spacing edits.
 */
#include "studio/VHConstraintPolicyEdit.h"

#include "studio/AlignmentItem.h"
#include "studio/FixedLabel.h"
#include "studio/HorizontalLine.h"
#include "studio/VHShortLineEdit.h"
#include "studio/VHStyleShapeAligmentWidget.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

double spacingOf(const QLineEdit *edit)
{
    return edit->text().isEmpty() ? -1.0 : edit->text().toDouble();
}

// The counterpart of spacingOf: -1 clears the edit so that its "Auto" placeholder appears, whereas
// 0 is a real spacing and is shown as a number.
void showSpacing(VHPropLineEdit *edit, double value)
{
    edit->showText(value >= 0 ? VHPropLineEdit::numberText(value) : QString());
}

} // namespace

VHConstraintPolicyEdit::VHConstraintPolicyEdit(QWidget *parent)
    : QWidget(parent)
    , m_alignWidget(new VHStyleShapeAligmentWidget(this))
    , m_fixedWidthBox(new QCheckBox(tr("Fixed Width"), this))
    , m_fixedHeightBox(new QCheckBox(tr("Fixed Height"), this))
    , m_minWidthLabel(new QLabel(tr("Min"), this))
    , m_minHeightLabel(new QLabel(tr("Min"), this))
    , m_maxWidthLabel(new QLabel(tr("Max"), this))
    , m_maxHeightLabel(new QLabel(tr("Max"), this))
    , m_minWidthEdit(new VHPropLineEdit())
    , m_minHeightEdit(new VHPropLineEdit())
    , m_maxWidthEdit(new VHPropLineEdit())
    , m_maxHeightEdit(new VHPropLineEdit())
    , m_separator(new HorizontalLine(this))
    , m_verticalSpacingLabel(new FixedLabel())
    , m_horizontalSpacingLabel(new FixedLabel())
    , m_verticalSpacingEdit(new VHShortLineEdit())
    , m_horizontalSpacingEdit(new VHShortLineEdit())
{
    m_alignWidget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_verticalSpacingLabel->setText(tr("Spacing"));
    m_horizontalSpacingLabel->setText(tr("Spacing"));
    m_verticalSpacingLabel->setBuddy(m_verticalSpacingEdit);
    m_horizontalSpacingLabel->setBuddy(m_horizontalSpacingEdit);
    m_verticalSpacingEdit->setToolTip(tr("Vertical Spacing"));
    m_verticalSpacingEdit->setPlaceholderText(tr("Auto"));
    m_horizontalSpacingEdit->setToolTip(tr("Horizontal Spacing"));
    m_horizontalSpacingEdit->setPlaceholderText(tr("Auto"));

    // The edits and spacing labels were created without a parent. They become children of this
    // widget through the layouts, and are deleted with it.
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_alignWidget);
    auto *column = new QVBoxLayout();
    column->setContentsMargins(20, 0, 0, 0);
    layout->addLayout(column);

    // Builds one three-row grid, with minimum, maximum and spacing from top to bottom, and appends
    // it to the column. Both dimensions use it, so their rows stay alike.
    const auto addGroup = [column](QWidget *minLabel, QWidget *minEdit, QWidget *maxLabel, QWidget *maxEdit,
                                   QWidget *spacingLabel, QWidget *spacingEdit) {
        auto *grid = new QGridLayout();
        grid->setContentsMargins(0, 0, 0, 0);
        grid->addWidget(minLabel, 0, 0);
        grid->addWidget(minEdit, 0, 1);
        grid->addWidget(maxLabel, 1, 0);
        grid->addWidget(maxEdit, 1, 1);
        grid->addWidget(spacingLabel, 2, 0);
        grid->addWidget(spacingEdit, 2, 1);
        column->addLayout(grid);
    };
    column->addWidget(m_fixedWidthBox);
    // Horizontal spacing sits with the width and vertical spacing with the height, the axis on
    // which each applies.
    addGroup(m_minWidthLabel, m_minWidthEdit, m_maxWidthLabel, m_maxWidthEdit, m_horizontalSpacingLabel,
             m_horizontalSpacingEdit);
    column->addWidget(m_separator);
    column->addWidget(m_fixedHeightBox);
    addGroup(m_minHeightLabel, m_minHeightEdit, m_maxHeightLabel, m_maxHeightEdit, m_verticalSpacingLabel,
             m_verticalSpacingEdit);
    // The spacer takes up the spare height, so the groups stay together at the top.
    column->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Expanding));

    connect(m_alignWidget, &VHStyleShapeAligmentWidget::changed, this, &VHConstraintPolicyEdit::alignmentChanged);
    // The boxes are connected by clicked, not toggled: setChecked does not emit clicked, so
    // setConstraint can load them without reporting a change.
    connect(m_fixedWidthBox, &QCheckBox::clicked, this, &VHConstraintPolicyEdit::fixedClicked);
    connect(m_fixedHeightBox, &QCheckBox::clicked, this, &VHConstraintPolicyEdit::fixedClicked);
    // editingFinished comes when the user presses Return or leaves the edit, not at each keystroke
    // and not when code sets the text.
    connect(m_minWidthEdit, &QLineEdit::editingFinished, this, &VHConstraintPolicyEdit::minEditFinished);
    connect(m_minHeightEdit, &QLineEdit::editingFinished, this, &VHConstraintPolicyEdit::minEditFinished);
    connect(m_maxWidthEdit, &QLineEdit::editingFinished, this, &VHConstraintPolicyEdit::maxEditFinished);
    connect(m_maxHeightEdit, &QLineEdit::editingFinished, this, &VHConstraintPolicyEdit::maxEditFinished);
    connect(m_verticalSpacingEdit, &QLineEdit::editingFinished, this,
            &VHConstraintPolicyEdit::verticalSpacingFinished);
    connect(m_horizontalSpacingEdit, &QLineEdit::editingFinished, this,
            &VHConstraintPolicyEdit::horizontalSpacingFinished);
}

VHConstraintPolicyEdit::~VHConstraintPolicyEdit() = default;

StyleShapeConstraint VHConstraintPolicyEdit::constraint() const
{
    // Starts with no docking and everything off; the lines below then overwrite each part from its
    // widget.
    StyleShapeConstraint result(0, false, false, false, false, false, false, 0, 0);
    const VHStyleShapeAligmentWidget *w = m_alignWidget;
    // A constraint holds one docking side, so the first checked item wins, in the order left,
    // right, top, bottom. With none checked the shape is not docked.
    if (w->leftItem()->isChecked())
        result.setAlignment(StyleShapeConstraint::AlignLeft);
    else if (w->rightItem()->isChecked())
        result.setAlignment(StyleShapeConstraint::AlignRight);
    else if (w->topItem()->isChecked())
        result.setAlignment(StyleShapeConstraint::AlignTop);
    else if (w->bottomItem()->isChecked())
        result.setAlignment(StyleShapeConstraint::AlignBottom);
    else
        result.setAlignment(StyleShapeConstraint::AlignNone);
    // The anchors are read whatever the docking side, and more than one of them may be set.
    result.setConstraintLeft(w->leftAnchor()->isChecked());
    result.setConstraintRight(w->rightAnchor()->isChecked());
    result.setConstraintTop(w->topAnchor()->isChecked());
    result.setConstraintBottom(w->bottomAnchor()->isChecked());
    result.setConstraintWidth(m_fixedWidthBox->isChecked());
    result.setConstraintHeight(m_fixedHeightBox->isChecked());
    // Both spacings are read, including that of an edit which setConstraint has hidden. An empty
    // one gives -1.
    result.setVerticalSpacing(spacingOf(m_verticalSpacingEdit));
    result.setHorizontalSpacing(spacingOf(m_horizontalSpacingEdit));
    return result;
}

// Leaves the spacing texts as they are, even though the constraint carries spacings; constraint()
// goes on reporting what the edits hold until setSpacing changes them.
void VHConstraintPolicyEdit::setConstraint(const StyleShapeConstraint &constraint, const QSizeF &minimum,
                                           const QSizeF &maximum)
{
    m_alignWidget->setConstraint(constraint);
    m_fixedWidthBox->setChecked(constraint.constraintWidth());
    m_fixedHeightBox->setChecked(constraint.constraintHeight());
    m_minWidthEdit->showText(VHPropLineEdit::numberText(minimum.width()));
    m_minHeightEdit->showText(VHPropLineEdit::numberText(minimum.height()));
    m_maxWidthEdit->showText(VHPropLineEdit::numberText(maximum.width()));
    m_maxHeightEdit->showText(VHPropLineEdit::numberText(maximum.height()));

    const int a = constraint.alignment();
    // Only the spacing along the docking axis is shown. AlignTop shows the vertical label and edit
    // and hides the horizontal pair; AlignNone hides both pairs.
    const bool vertical = a == StyleShapeConstraint::AlignTop || a == StyleShapeConstraint::AlignBottom;
    const bool horizontal = a == StyleShapeConstraint::AlignLeft || a == StyleShapeConstraint::AlignRight;
    m_verticalSpacingLabel->setVisible(vertical);
    m_verticalSpacingEdit->setVisible(vertical);
    m_horizontalSpacingLabel->setVisible(horizontal);
    m_horizontalSpacingEdit->setVisible(horizontal);
}

void VHConstraintPolicyEdit::setSpacing(double vertical, double horizontal)
{
    // After setSpacing(12, -1) the horizontal edit is empty, and spacing() gives back 12 and -1.
    showSpacing(m_verticalSpacingEdit, vertical);
    showSpacing(m_horizontalSpacingEdit, horizontal);
}

void VHConstraintPolicyEdit::spacing(double &vertical, double &horizontal) const
{
    vertical = spacingOf(m_verticalSpacingEdit);
    horizontal = spacingOf(m_horizontalSpacingEdit);
}

void VHConstraintPolicyEdit::setExpertMode(bool on)
{
    m_expertMode = on;
    // The list type is spelled out because labels and edits are different classes, which auto
    // could not deduce to one element type.
    for (QWidget *widget : std::initializer_list<QWidget *>{m_minWidthLabel, m_minWidthEdit, m_maxWidthLabel,
                                                            m_maxWidthEdit, m_minHeightLabel, m_minHeightEdit,
                                                            m_maxHeightLabel, m_maxHeightEdit})
        widget->setVisible(on);
    // Hidden widgets take no room in the layout, so the parent is told that the size hint may have
    // changed.
    updateGeometry();
}

void VHConstraintPolicyEdit::alignmentChanged()
{
    // Sends the whole constraint, not just the changed side. Which spacing edit is visible does
    // not change here, but at the next setConstraint.
    Q_EMIT constraintChanged(constraint());
}

void VHConstraintPolicyEdit::fixedClicked()
{
    Q_EMIT constraintChanged(constraint());
}

void VHConstraintPolicyEdit::minEditFinished()
{
    // Both dimensions are sent although one edit was finished. An empty edit counts as 0, so a
    // width of 40 with no height is sent as 40x0.
    Q_EMIT minimumChanged(QSizeF(m_minWidthEdit->text().toDouble(), m_minHeightEdit->text().toDouble()));
}

void VHConstraintPolicyEdit::maxEditFinished()
{
    // Sends both maximum values as one size, read the same way as the minimum.
    Q_EMIT maximumChanged(QSizeF(m_maxWidthEdit->text().toDouble(), m_maxHeightEdit->text().toDouble()));
}

void VHConstraintPolicyEdit::verticalSpacingFinished()
{
    // The signal carries no value; a receiver gets it from spacing() or constraint().
    Q_EMIT verticalSpacingChanged();
}

void VHConstraintPolicyEdit::horizontalSpacingFinished()
{
    Q_EMIT horizontalSpacingChanged();
}
