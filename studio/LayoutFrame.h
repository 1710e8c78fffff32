/*
 * Declares the layout section of the property panel: a switch, two check boxes and three compound
 * editors, each with an accessor and slots that report its edits to the panel. The slots are the
 * way out to the panel; the setter and accessors are the way in.
 */
#pragma once

#include "design/model/StyleShapeConstraint.h"
#include "design/model/StyleShapeMargins.h"
#include "design/model/StyleShapePaddings.h"

#include "studio/SubPanelFrame.h"

#include <QSizeF>

class MarginsEditBox;
class PaddingsEditBox;
class VHConstraintPolicyEdit;
class VHDocumentPropertyPanel;
class VHPropCheckBox;
namespace Kavrin {
class ToggleSwitch;
}

// How a shape takes part in its parent's dock layout and how a container lays
// out its children. Edits go straight to the panel's shown object, each one
// history step.
class LayoutFrame : public SubPanelFrame
{
    Q_OBJECT
public:
    // The panel is handed to SubPanelFrame, and every slot below calls it, so it must outlive any
    // edit made here.
    explicit LayoutFrame(VHDocumentPropertyPanel *panel);
    ~LayoutFrame() override;

    // Emits nothing.
    void setConstraint(const StyleShapeConstraint &constraint, const QSizeF &minimumSize, const QSizeF &maximumSize);

    // The accessors lend pointers to child widgets; the frame keeps ownership, so a caller must
    // not delete them or keep them beyond the frame's life.
    Kavrin::ToggleSwitch *contentAwareSwitch() const { return m_contentAware; }
    VHPropCheckBox *clippingBox() const { return m_clipping; }
    VHPropCheckBox *frameBox() const { return m_frame; }
    VHConstraintPolicyEdit *constraintEdit() const { return m_constraint; }
    MarginsEditBox *marginsBox() const { return m_margins; }
    PaddingsEditBox *paddingsBox() const { return m_paddings; }

public Q_SLOTS:
    void constraintChanged(StyleShapeConstraint constraint);
    void minimumChanged(QSizeF min);
    void maximumChanged(QSizeF max);
    // The spacing slots take no value because the editor's signals carry none; each asks
    // m_constraint for the numbers.
    void verticalSpacingChanged();
    void horizontalSpacingChanged();
    void contentAwareClicked();
    void clippingClicked();
    void frameClicked();
    void paddingsChanged(StyleShapePaddings paddings);
    void marginsChanged(StyleShapeMargins margins);

private:
    Q_DISABLE_COPY_MOVE(LayoutFrame)
    Kavrin::ToggleSwitch *m_contentAware;
    VHPropCheckBox *m_clipping;
    VHPropCheckBox *m_frame;
    VHConstraintPolicyEdit *m_constraint;
    MarginsEditBox *m_margins;
    PaddingsEditBox *m_paddings;
};
