/*
 * Shows a shape's fill, stroke and pen, and turns clicks, typed numbers, dropped data and picked
 * colours into change signals. setFill and setStroke load the local copies m_fill and m_stroke and
 * refresh the widgets with signals blocked. The slots edit those copies and emit the complete fill
 * or stroke, not the single property that changed. A colour from the dialog or the magnifier also
 * passes through setFill or setStroke first, so the swatch is up to date before the signal goes
 * out. Dropped data and corner radii are passed on without being stored here.
 */
#include "studio/AppearanceFrame.h"

#include "design/document/IStyleDocument.h"
#include "kavrin/base/SegoeMDL2Font.h"
#include "studio/ColorEditButton.h"
#include "studio/RadiusCornersEditBox.h"
#include "studio/VHDocumentPropertyPanel.h"
#include "studio/VHMagnifierTool.h"
#include "studio/VHPropCheckBox.h"
#include "studio/VHShortLineEdit.h"
#include "studio/VHTiniToolBar.h"

#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPen>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>

#include <cmath>

namespace {

// Returned without a parent; the grid that takes it in the constructor makes the frame its owner.
QToolButton *makePicker()
{
    auto *picker = new QToolButton();
    picker->setIcon(Kavrin::SegoeMDL2Font::icon(Kavrin::SegoeMDL2Font::ColorPicker, QColor()));
    picker->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return picker;
}

// The label only points at its buddy and does not own it; the caller must put both into a layout.
QLabel *makeBuddyLabel(const QString &text, QWidget *buddy)
{
    auto *label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

} // namespace

// The widgets start without a parent and are adopted when their layout or bar takes them, so a
// widget added to the initializer list must also be placed below.
AppearanceFrame::AppearanceFrame(VHDocumentPropertyPanel *panel)
    : SubPanelFrame(panel)
    , m_strokeCheck(new VHPropCheckBox())
    , m_strokeLabel(new QLabel(tr("Stroke")))
    , m_strokeButton(new ColorEditButton())
    , m_strokePicker(makePicker())
    , m_penGroup(new QGroupBox(tr("Pen")))
    , m_penStyle(new QComboBox())
    , m_outlineCenter(new QRadioButton(tr("Center")))
    , m_outlineInside(new QRadioButton(tr("Inside")))
    , m_outlineOutside(new QRadioButton(tr("Outside")))
    , m_capFlat(new QRadioButton(tr("Flat")))
    , m_capSquare(new QRadioButton(tr("Square")))
    , m_capRound(new QRadioButton(tr("Round")))
    , m_outlineBar(new VHTiniToolBar())
    , m_capBar(new VHTiniToolBar())
    , m_penSize(new VHShortLineEdit())
    , m_penGap(new VHShortLineEdit())
    , m_fillCheck(new VHPropCheckBox())
    , m_fillLabel(new QLabel(tr("Fill")))
    , m_fillButton(new ColorEditButton())
    , m_fillPicker(makePicker())
    , m_radiusCorners(new RadiusCornersEditBox())
    , m_proportional(new VHPropCheckBox())
{
    m_strokeCheck->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_fillCheck->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_strokeButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_fillButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Ignored drops the text's size hint, so these labels put no minimum on the width or height of
    // their rows.
    m_strokeLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_fillLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // Each pair only on its own button: the font button carries a pair with
    // the same keys, and the focused button decides which one acts.
    if (m_panel) {
        m_strokeButton->addAction(m_panel->strokeLinkAction());
        m_strokeButton->addAction(m_panel->strokeShowAction());
        m_fillButton->addAction(m_panel->fillLinkAction());
        m_fillButton->addAction(m_panel->fillShowAction());
    }

    // clicked, unlike toggled, is not emitted by setChecked, so these slots run for the user's
    // clicks and not for a refresh.
    connect(m_strokeCheck, &QAbstractButton::clicked, this, &AppearanceFrame::strokeEnabledClicked);
    connect(m_fillCheck, &QAbstractButton::clicked, this, &AppearanceFrame::fillEnabledClicked);
    connect(m_strokeButton, &QAbstractButton::clicked, this, &AppearanceFrame::strokeClicked);
    // Signal to signal: the drop goes straight to the listener and m_stroke keeps its old value
    // until setStroke is called.
    connect(m_strokeButton, &LinkEditButton::dropData, this, &AppearanceFrame::strokeDropData);
    connect(m_fillButton, &QAbstractButton::clicked, this, &AppearanceFrame::fillClicked);
    connect(m_fillButton, &LinkEditButton::dropData, this, &AppearanceFrame::fillDropData);
    connect(m_strokePicker, &QToolButton::clicked, this, &AppearanceFrame::strokePickerClicked);
    connect(m_fillPicker, &QToolButton::clicked, this, &AppearanceFrame::fillPickerClicked);

    m_penGroup->setFlat(true);
    // The position in this list is the stored style number: choosing "Dot", the third entry,
    // stores 2. Reordering the entries would change the meaning of existing strokes.
    m_penStyle->addItems({tr("Solid"), tr("Dash"), tr("Dot"), tr("Dash-Dot"), tr("Dash-Dot-Dot")});
    m_penStyle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    // Wider where the panel is: at its narrowest the row still holds the gap.
    m_penStyle->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_penStyle->setMinimumContentsLength(3);
    connect(m_penStyle, &QComboBox::currentIndexChanged, this, &AppearanceFrame::penStyleSelected);

    // Auto-exclusive buttons exclude each other among siblings of one parent, so the outline trio
    // and the cap trio have to stay in separate bars.
    for (QRadioButton *radio : {m_outlineCenter, m_outlineInside, m_outlineOutside}) {
        radio->setAutoExclusive(true);
        connect(radio, &QAbstractButton::clicked, this, &AppearanceFrame::penOutlineClicked);
    }
    m_outlineBar->addWidget(m_outlineInside);
    m_outlineBar->addWidget(m_outlineCenter);
    m_outlineBar->addWidget(m_outlineOutside);
    for (QRadioButton *radio : {m_capFlat, m_capSquare, m_capRound}) {
        radio->setAutoExclusive(true);
        connect(radio, &QAbstractButton::clicked, this, &AppearanceFrame::penCapClicked);
        m_capBar->addWidget(radio);
    }

    m_penSize->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_penGap->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    connect(m_penSize, &QLineEdit::editingFinished, this, &AppearanceFrame::penSizeEditFinished);
    connect(m_penGap, &QLineEdit::editingFinished, this, &AppearanceFrame::penGapEditFinished);

    m_radiusCorners->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Also passed straight through; the frame keeps no copy of the corners.
    connect(m_radiusCorners, &RadiusCornersEditBox::changed, this, &AppearanceFrame::radiusCornersChanged);
    m_proportional->setText(tr("Proportional"));
    m_proportional->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    connect(m_proportional, &QAbstractButton::clicked, this, &AppearanceFrame::proportionalClicked);

    auto *pen = new QGridLayout(m_penGroup);
    pen->setContentsMargins(5, 5, 5, 5);
    pen->setHorizontalSpacing(3);
    pen->setSizeConstraint(QLayout::SetMinAndMaxSize);
    pen->addWidget(makeBuddyLabel(tr("Style"), m_penStyle), 0, 0);
    pen->addWidget(m_penStyle, 0, 1);
    pen->addWidget(makeBuddyLabel(tr("Size"), m_penSize), 0, 2);
    pen->addWidget(m_penSize, 0, 3);
    pen->addWidget(makeBuddyLabel(tr("Gap"), m_penGap), 0, 4);
    pen->addWidget(m_penGap, 0, 5);
    pen->addWidget(makeBuddyLabel(tr("Outline"), m_outlineBar), 1, 0);
    // Spans columns 1 to 5, the rest of the six columns that the style, size and gap pairs fill in
    // row 0.
    pen->addWidget(m_outlineBar, 1, 1, 1, 5);
    pen->addWidget(makeBuddyLabel(tr("Cap"), m_capBar), 2, 0);
    pen->addWidget(m_capBar, 2, 1, 1, 5);

    auto *grid = new QGridLayout(this);
    // Only a minimum: where an item spans rows the grid's maximum falls below
    // its minimum, and the panel would then lay the frame over its neighbours.
    grid->setSizeConstraint(QLayout::SetMinimumSize);
    grid->setSpacing(5);
    grid->addWidget(m_fillCheck, 0, 0);
    grid->addWidget(m_fillButton, 0, 1);
    grid->addWidget(m_fillLabel, 0, 2);
    grid->addWidget(m_fillPicker, 0, 3);
    grid->addWidget(m_strokeCheck, 1, 0);
    grid->addWidget(m_strokeButton, 1, 1);
    grid->addWidget(m_strokeLabel, 1, 2);
    grid->addWidget(m_strokePicker, 1, 3);
    // Both reach under the pickers' column: at the panel's narrowest the pen's
    // rows and the four radii need the frame's whole width.
    grid->addWidget(m_penGroup, 2, 0, 1, 4);
    grid->addWidget(m_radiusCorners, 3, 0, 1, 4);
    grid->addWidget(m_proportional, 4, 0, 1, 3);
    // Spare width goes to the pickers' column, which keeps the check boxes and swatches together
    // at the left.
    grid->setColumnStretch(3, 1);
}

AppearanceFrame::~AppearanceFrame() = default;

// Null without a panel or without a document; setFill and setStroke hand that null on to the brush
// and pen conversion.
const IStyleObjectTree *AppearanceFrame::objectTree() const
{
    IStyleDocument *document = m_panel ? m_panel->document() : nullptr;
    return document ? document->objectTree() : nullptr;
}

// The check box follows the transparent flag, while the swatch is painted from a copy with that
// flag cleared; m_fill itself keeps the flag as given.
void AppearanceFrame::setFill(const StyleShapeFill &fill)
{
    const QSignalBlocker checkBlocker(m_fillCheck);
    const QSignalBlocker buttonBlocker(m_fillButton);
    m_fill = fill;
    m_fillCheck->setChecked(!fill.isTransparent());
    // A fill that is switched off still shows its colour.
    StyleShapeFill shown = fill;
    shown.setTransparent(false);
    // The brush is made for the button's size at this moment; a later resize does not rebuild it.
    m_fillButton->setBrush(shown.toBrush(QSizeF(m_fillButton->size()), objectTree()));
    m_fillButton->setLinked(!fill.colorLink().isNull());
}

void AppearanceFrame::setStroke(const StyleShapeStroke &stroke)
{
    const QSignalBlocker checkBlocker(m_strokeCheck);
    const QSignalBlocker buttonBlocker(m_strokeButton);
    // This blocker matters most: setCurrentIndex emits currentIndexChanged for changes made by
    // code too, which would otherwise call penStyleSelected during a refresh.
    const QSignalBlocker styleBlocker(m_penStyle);
    const QSignalBlocker centerBlocker(m_outlineCenter);
    const QSignalBlocker insideBlocker(m_outlineInside);
    const QSignalBlocker outsideBlocker(m_outlineOutside);
    const QSignalBlocker flatBlocker(m_capFlat);
    const QSignalBlocker squareBlocker(m_capSquare);
    const QSignalBlocker roundBlocker(m_capRound);
    const QSignalBlocker sizeBlocker(m_penSize);
    const QSignalBlocker gapBlocker(m_penGap);
    m_stroke = stroke;
    // On and off is the transparent flag of the stroke's fill, not a width of zero.
    const bool enabled = !stroke.fill().isTransparent();
    m_strokeCheck->setChecked(enabled);

    StyleShapeStroke shown = stroke;
    StyleShapeFill shownFill = stroke.fill();
    shownFill.setTransparent(false);
    shown.setFill(shownFill);
    const QPen pen = shown.toPen(objectTree());
    // A pen of style NoPen has nothing to show, so the swatch is emptied instead of taking that
    // pen's brush.
    m_strokeButton->setBrush(pen.style() == Qt::NoPen ? QBrush(Qt::NoBrush) : pen.brush());
    m_strokeButton->setLinked(!stroke.fill().colorLink().isNull());

    m_penGroup->setVisible(enabled);
    // The pen group is hidden now, so its fields keep their former contents until a stroke that is
    // switched on arrives.
    if (!enabled)
        return;
    m_penStyle->setCurrentIndex(stroke.style());
    // Exactly one of the three conditions holds, with any value other than Inside or Outside
    // counting as centre. Checking that button unchecks its siblings, so the order of the calls
    // does not matter. The caps below work the same way, with square as the fallback.
    m_outlineInside->setChecked(stroke.alignType() == StyleShapeStroke::Inside);
    m_outlineOutside->setChecked(stroke.alignType() == StyleShapeStroke::Outside);
    m_outlineCenter->setChecked(stroke.alignType() != StyleShapeStroke::Inside
                                && stroke.alignType() != StyleShapeStroke::Outside);
    m_capFlat->setChecked(stroke.cap() == StyleShapeStroke::FlatCap);
    m_capRound->setChecked(stroke.cap() == StyleShapeStroke::RoundCap);
    m_capSquare->setChecked(stroke.cap() != StyleShapeStroke::FlatCap && stroke.cap() != StyleShapeStroke::RoundCap);
    m_penSize->showText(VHPropLineEdit::numberText(stroke.width()));
    // The field labelled "Gap" shows and edits the stroke's miter limit.
    m_penGap->showText(VHPropLineEdit::numberText(stroke.miterLimit()));
}

// Switching off only sets the transparent flag, so colour and pen settings are still there when
// the stroke is switched on again. The pen group is not touched here: it appears or disappears
// with the next setStroke.
void AppearanceFrame::strokeEnabledClicked(bool checked)
{
    StyleShapeFill fill = m_stroke.fill();
    fill.setTransparent(!checked);
    m_stroke.setFill(fill);
    // A stroke that never had a colour starts as an invisible solid one, so
    // that its pen can be set up before a colour is chosen.
    if (checked && m_stroke.fill().fillType() == StyleShapeFill::NoFill)
        m_stroke.setColor(Qt::transparent);
    Q_EMIT strokeChanged(m_stroke);
}

// Only the flag changes; the colour stays in m_fill and on the swatch.
void AppearanceFrame::fillEnabledClicked(bool checked)
{
    m_fill.setTransparent(!checked);
    Q_EMIT fillChanged(m_fill);
}

// A cancelled dialog returns an invalid colour, which strokeColorUpdated drops. The stroke is
// copied only after the dialog has closed, so a refresh that came in meanwhile is not overwritten
// with older values.
void AppearanceFrame::strokeClicked()
{
    const QColor color = QColorDialog::getColor(m_strokeButton->color(), this, QString(), {});
    strokeColorUpdated(color);
}

void AppearanceFrame::fillClicked()
{
    const QColor color = QColorDialog::getColor(m_fillButton->color(), this, QString(), {});
    fillColorUpdated(color);
}

// Common end of the colour dialog and the magnifier. An invalid colour changes nothing and emits
// nothing.
void AppearanceFrame::strokeColorUpdated(QColor color)
{
    if (!color.isValid())
        return;
    // A chosen colour is the stroke's own: the theme colour it was linked to
    // stays as it is.
    StyleShapeStroke stroke = m_stroke;
    stroke.unlink(nullptr, QUuid());
    stroke.setColor(color);
    // Stores the new stroke in m_stroke and repaints the swatch before the signal, so a listener
    // that calls stroke() already reads the new value.
    setStroke(stroke);
    Q_EMIT strokeChanged(stroke);
}

// Counterpart of strokeColorUpdated for the fill, with the same order: drop the link, set the
// colour, show it, then emit.
void AppearanceFrame::fillColorUpdated(QColor color)
{
    if (!color.isValid())
        return;
    StyleShapeFill fill = m_fill;
    fill.unlink(nullptr, QUuid());
    fill.setColor(color);
    setFill(fill);
    Q_EMIT fillChanged(fill);
}

// The tool is made at the first click and then reused. Connecting inside the same branch keeps it
// to one connection, so one pick gives one strokeColorUpdated call.
void AppearanceFrame::strokePickerClicked()
{
    if (!m_strokeMagnifier) {
        m_strokeMagnifier = std::make_unique<VHMagnifierTool>(nullptr);
        connect(m_strokeMagnifier.get(), &VHMagnifierTool::colorPicked, this, &AppearanceFrame::strokeColorUpdated);
    }
    m_strokeMagnifier->start();
}

// A separate tool from the stroke's, since the connection alone decides which colour a pick
// changes.
void AppearanceFrame::fillPickerClicked()
{
    if (!m_fillMagnifier) {
        m_fillMagnifier = std::make_unique<VHMagnifierTool>(nullptr);
        connect(m_fillMagnifier.get(), &VHMagnifierTool::colorPicked, this, &AppearanceFrame::fillColorUpdated);
    }
    m_fillMagnifier->start();
}

// Index -1 means no selection. The current style is skipped as well, so choosing the same entry
// again emits nothing.
void AppearanceFrame::penStyleSelected(int index)
{
    if (index < 0 || index == m_stroke.style())
        return;
    m_stroke.setStyle(index);
    Q_EMIT strokeChanged(m_stroke);
}

// Reads the buttons rather than the sender, so one slot serves all three. A click on the button
// that is already checked ends at the comparison and records no change.
void AppearanceFrame::penOutlineClicked()
{
    int alignment = StyleShapeStroke::Central;
    if (m_outlineInside->isChecked())
        alignment = StyleShapeStroke::Inside;
    else if (m_outlineOutside->isChecked())
        alignment = StyleShapeStroke::Outside;
    if (alignment == m_stroke.alignType())
        return;
    m_stroke.setAlignType(alignment);
    Q_EMIT strokeChanged(m_stroke);
}

// Works like penOutlineClicked, with square as the result when neither flat nor round is checked.
void AppearanceFrame::penCapClicked()
{
    int cap = StyleShapeStroke::SquareCap;
    if (m_capFlat->isChecked())
        cap = StyleShapeStroke::FlatCap;
    else if (m_capRound->isChecked())
        cap = StyleShapeStroke::RoundCap;
    if (cap == m_stroke.cap())
        return;
    m_stroke.setCap(cap);
    Q_EMIT strokeChanged(m_stroke);
}

// Returns false and leaves value alone when the user has not typed in the field, so merely leaving
// it emits no change.
bool AppearanceFrame::takeEditedNumber(VHShortLineEdit *edit, double &value)
{
    if (!edit->isModified())
        return false;
    // Cleared at once, so that a second editingFinished for the same text is not taken as another
    // edit.
    edit->setModified(false);
    // Text that does not parse gives 0.0: "2.5" becomes 2.5 and "abc" becomes 0. Negative numbers
    // pass through unchanged.
    value = edit->text().toDouble();
    // "nan" and "inf" read as numbers here, but no pen can be drawn with them.
    if (!std::isfinite(value))
        value = 0.0;
    return true;
}

// The width goes into m_stroke and out with the signal; the field's text is not rewritten here,
// that happens in setStroke.
void AppearanceFrame::penSizeEditFinished()
{
    double width = 0.0;
    if (!takeEditedNumber(m_penSize, width))
        return;
    m_stroke.setWidth(width);
    Q_EMIT strokeChanged(m_stroke);
}

void AppearanceFrame::penGapEditFinished()
{
    double gap = 0.0;
    if (!takeEditedNumber(m_penGap, gap))
        return;
    m_stroke.setMiterLimit(gap);
    Q_EMIT strokeChanged(m_stroke);
}

// The flag has no copy in this frame; the check box itself holds the state.
void AppearanceFrame::proportionalClicked()
{
    Q_EMIT proportionalChanged(m_proportional->isChecked());
}
