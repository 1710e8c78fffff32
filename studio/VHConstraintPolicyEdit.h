/*
 * Declares a widget that acts as a plain view of a shape's constraint: values go in through
 * setters, and the user's changes come out as signals. It keeps no copy of the constraint, so a
 * receiver that refuses a change has to call the setters again to put the old values back.
 * Docking, anchor and size changes carry their new values in the signal, while the spacing signals
 * only say that something changed.
 */
#pragma once

#include "design/model/StyleShapeConstraint.h"

#include <QSizeF>
#include <QWidget>

class FixedLabel;
class HorizontalLine;
class QCheckBox;
class QLabel;
class VHPropLineEdit;
class VHShortLineEdit;
class VHStyleShapeAligmentWidget;

// Edits a shape's dock constraint, its spacings and its size limits. Shows
// what it is given and reports the user's changes; the setters emit nothing.
class VHConstraintPolicyEdit : public QWidget
{
    Q_OBJECT
public:
    explicit VHConstraintPolicyEdit(QWidget *parent = nullptr);
    ~VHConstraintPolicyEdit() override;

    // Built from the widgets at each call, so it includes changes made since the last
    // setConstraint.
    StyleShapeConstraint constraint() const;
    // Also picks which spacing edit is visible, by docking side, but does not fill in its text.
    void setConstraint(const StyleShapeConstraint &constraint, const QSizeF &minimum, const QSizeF &maximum);
    // A negative spacing shows as an empty edit ("Auto") and reads back as -1.
    void setSpacing(double vertical, double horizontal);
    void spacing(double &vertical, double &horizontal) const;
    // Shows or hides the minimum and maximum labels and edits; the fixed-size boxes and spacings
    // are unaffected.
    void setExpertMode(bool on);

    // The widgets returned here stay owned by this one and must not be deleted by the caller.
    VHStyleShapeAligmentWidget *alignWidget() const { return m_alignWidget; }
    QCheckBox *fixedWidthBox() const { return m_fixedWidthBox; }
    QCheckBox *fixedHeightBox() const { return m_fixedHeightBox; }
    QLabel *minWidthLabel() const { return m_minWidthLabel; }
    QLabel *minHeightLabel() const { return m_minHeightLabel; }
    QLabel *maxWidthLabel() const { return m_maxWidthLabel; }
    QLabel *maxHeightLabel() const { return m_maxHeightLabel; }
    VHPropLineEdit *minWidthEdit() const { return m_minWidthEdit; }
    VHPropLineEdit *minHeightEdit() const { return m_minHeightEdit; }
    VHPropLineEdit *maxWidthEdit() const { return m_maxWidthEdit; }
    VHPropLineEdit *maxHeightEdit() const { return m_maxHeightEdit; }
    FixedLabel *verticalSpacingLabel() const { return m_verticalSpacingLabel; }
    FixedLabel *horizontalSpacingLabel() const { return m_horizontalSpacingLabel; }
    VHShortLineEdit *verticalSpacingEdit() const { return m_verticalSpacingEdit; }
    VHShortLineEdit *horizontalSpacingEdit() const { return m_horizontalSpacingEdit; }

Q_SIGNALS:
    // Carries the full constraint, both spacings included, after a click on a fixed-size box or a
    // change in the alignment widget.
    void constraintChanged(StyleShapeConstraint constraint);
    // Holds width and height together, even when only one was edited.
    void minimumChanged(QSizeF min);
    void maximumChanged(QSizeF max);
    // Carries no value; read it with spacing().
    void verticalSpacingChanged();
    void horizontalSpacingChanged();

private Q_SLOTS:
    void alignmentChanged();
    void minEditFinished();
    void maxEditFinished();
    void verticalSpacingFinished();
    void horizontalSpacingFinished();
    void fixedClicked();

private:
    // These are children of this widget, directly or through its layouts, so Qt deletes them and
    // the destructor has nothing to do.
    VHStyleShapeAligmentWidget *m_alignWidget;
    QCheckBox *m_fixedWidthBox;
    QCheckBox *m_fixedHeightBox;
    QLabel *m_minWidthLabel;
    QLabel *m_minHeightLabel;
    QLabel *m_maxWidthLabel;
    QLabel *m_maxHeightLabel;
    VHPropLineEdit *m_minWidthEdit;
    VHPropLineEdit *m_minHeightEdit;
    VHPropLineEdit *m_maxWidthEdit;
    VHPropLineEdit *m_maxHeightEdit;
    HorizontalLine *m_separator;
    FixedLabel *m_verticalSpacingLabel;
    FixedLabel *m_horizontalSpacingLabel;
    VHShortLineEdit *m_verticalSpacingEdit;
    VHShortLineEdit *m_horizontalSpacingEdit;
    bool m_expertMode = false;

    Q_DISABLE_COPY_MOVE(VHConstraintPolicyEdit)
};
