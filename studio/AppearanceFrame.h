/*
 * Interface of the property panel's section for a shape's look. Values enter through setFill and
 * setStroke and leave through fillChanged and strokeChanged, each carrying the complete object, so
 * a listener need not know which control was used. The corner radii and the proportional flag have
 * no setter and no copy here; their boxes are reached through the accessors, which hand out the
 * live widgets.
 */
#pragma once

#include "design/model/StyleShapeCorners.h"
#include "design/model/StyleShapeFill.h"
#include "design/model/StyleShapeStroke.h"
#include "studio/SubPanelFrame.h"

#include <QColor>
#include <QString>
#include <QVariant>

#include <memory>

class ColorEditButton;
class IStyleObjectTree;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QToolButton;
class RadiusCornersEditBox;
class VHMagnifierTool;
class VHPropCheckBox;
class VHShortLineEdit;
class VHTiniToolBar;

// Fill, stroke and pen of a shape, its corner radii and the "Proportional"
// flag. Keeps its own copy of the shown fill and stroke: a user action
// changes the copy, shows it and emits it, and the panel writes it into the
// document.
class AppearanceFrame : public SubPanelFrame
{
    Q_OBJECT
public:
    // panel may be null: the swatches then get no link actions, and colours are resolved without
    // an object tree.
    explicit AppearanceFrame(VHDocumentPropertyPanel *panel);
    // Has to be defined where VHMagnifierTool is a complete type, because the unique_ptr members
    // delete it; this header only declares that class.
    ~AppearanceFrame() override;

    // Emit nothing.
    void setFill(const StyleShapeFill &fill);
    void setStroke(const StyleShapeStroke &stroke);

    // References to the frame's own copies: the next setter call or user edit changes what they
    // refer to, so copy the value to keep it.
    const StyleShapeFill &fill() const { return m_fill; }
    const StyleShapeStroke &stroke() const { return m_stroke; }

    VHPropCheckBox *strokeCheckBox() const { return m_strokeCheck; }
    QLabel *strokeLabel() const { return m_strokeLabel; }
    ColorEditButton *strokeButton() const { return m_strokeButton; }
    QToolButton *strokePicker() const { return m_strokePicker; }
    QGroupBox *penGroup() const { return m_penGroup; }
    QComboBox *penStyleBox() const { return m_penStyle; }
    QRadioButton *outlineCenterButton() const { return m_outlineCenter; }
    QRadioButton *outlineInsideButton() const { return m_outlineInside; }
    QRadioButton *outlineOutsideButton() const { return m_outlineOutside; }
    QRadioButton *capFlatButton() const { return m_capFlat; }
    QRadioButton *capSquareButton() const { return m_capSquare; }
    QRadioButton *capRoundButton() const { return m_capRound; }
    VHShortLineEdit *penSizeEdit() const { return m_penSize; }
    VHShortLineEdit *penGapEdit() const { return m_penGap; }
    VHPropCheckBox *fillCheckBox() const { return m_fillCheck; }
    ColorEditButton *fillButton() const { return m_fillButton; }
    QToolButton *fillPicker() const { return m_fillPicker; }
    RadiusCornersEditBox *radiusCornersBox() const { return m_radiusCorners; }
    VHPropCheckBox *proportionalBox() const { return m_proportional; }
    // Null until the picker was first used.
    VHMagnifierTool *fillMagnifier() const { return m_fillMagnifier.get(); }
    VHMagnifierTool *strokeMagnifier() const { return m_strokeMagnifier.get(); }

Q_SIGNALS:
    void strokeChanged(StyleShapeStroke stroke);
    void fillChanged(StyleShapeFill fill);
    // Drops do not touch the stored stroke or fill; the receiver has to apply the data and call
    // setStroke or setFill for it to show.
    void strokeDropData(QVariant variant, QString name);
    void fillDropData(QVariant variant, QString name);
    void proportionalChanged(bool proportional);
    void radiusCornersChanged(StyleShapeCorners corners);

public Q_SLOTS:
    void strokeEnabledClicked(bool checked);
    void strokeClicked();
    void strokePickerClicked();
    void strokeColorUpdated(QColor color);
    void penOutlineClicked();
    void penCapClicked();
    void penStyleSelected(int index);
    void penSizeEditFinished();
    void penGapEditFinished();
    void fillEnabledClicked(bool checked);
    void fillClicked();
    void fillPickerClicked();
    void fillColorUpdated(QColor color);
    void proportionalClicked();

private:
    Q_DISABLE_COPY_MOVE(AppearanceFrame)
    const IStyleObjectTree *objectTree() const;
    // The edited number of a pen field, or nothing when it was left unedited.
    bool takeEditedNumber(VHShortLineEdit *edit, double &value);

    // Being switched off is stored inside these values as the fill's transparent flag, so colour,
    // width and the rest survive while the check box is off.
    StyleShapeStroke m_stroke;
    StyleShapeFill m_fill;
    // The widgets belong to Qt's parent tree, through the layouts that hold them, and must not be
    // deleted by hand.
    VHPropCheckBox *m_strokeCheck;
    QLabel *m_strokeLabel;
    ColorEditButton *m_strokeButton;
    QToolButton *m_strokePicker;
    QGroupBox *m_penGroup;
    QComboBox *m_penStyle;
    QRadioButton *m_outlineCenter;
    QRadioButton *m_outlineInside;
    QRadioButton *m_outlineOutside;
    QRadioButton *m_capFlat;
    QRadioButton *m_capSquare;
    QRadioButton *m_capRound;
    VHTiniToolBar *m_outlineBar;
    VHTiniToolBar *m_capBar;
    VHShortLineEdit *m_penSize;
    VHShortLineEdit *m_penGap;
    VHPropCheckBox *m_fillCheck;
    QLabel *m_fillLabel;
    ColorEditButton *m_fillButton;
    QToolButton *m_fillPicker;
    RadiusCornersEditBox *m_radiusCorners;
    VHPropCheckBox *m_proportional;
    // Top-level windows, so not children of the frame.
    std::unique_ptr<VHMagnifierTool> m_fillMagnifier;
    std::unique_ptr<VHMagnifierTool> m_strokeMagnifier;
};
