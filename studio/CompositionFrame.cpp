/*
 * Edits a shape's opacity and blend mode, converting between the model's values and what the
 * widgets show. Opacity is 0 to 1 outside and 0 to 100 in the field, and the blend mode's number
 * is the combo box index. The setters block signals, so only user changes are emitted.
 */
#include "studio/CompositionFrame.h"

#include "studio/VHPercentFactorWidget.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>

CompositionFrame::CompositionFrame()
    : m_opacity(new VHPercentFactorWidget())
    , m_composition(new QComboBox())
{
    m_opacity->setToolTip(tr("Opacity"));
    // The order must match the Composition values, as the index is cast both ways: "Multiply" is
    // entry 3 and is emitted as Composition(3).
    const QStringList items = {tr("Normal"),      tr("PassThrough"), tr("Plus"),       tr("Multiply"),
                               tr("Screen"),      tr("Overlay"),     tr("Darken"),     tr("Lighten"),
                               tr("Color Dodge"), tr("Color Burn"),  tr("Hard Light"), tr("Soft Light"),
                               tr("Difference"),  tr("Exclusion"),   tr("Hue"),        tr("Saturation"),
                               tr("Color"),       tr("Luminosity")};
    m_composition->addItems(items);
    connect(m_opacity, &VHPercentFactorWidget::valueChanged, this, &CompositionFrame::opacityEditChanged);
    connect(m_composition, &QComboBox::currentIndexChanged, this, &CompositionFrame::compositionBoxSelected);

    auto *grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetMinimumSize);
    grid->setSpacing(5);
    grid->addWidget(new QLabel(tr("Opacity")), 0, 0, 1, 3);
    grid->addWidget(m_opacity, 1, 0, 1, 3);
    grid->addWidget(new QLabel(tr("Composition")), 2, 0, 1, 3);
    grid->addWidget(m_composition, 3, 0, 1, 3);
}

CompositionFrame::~CompositionFrame() = default;

// Scales and clamps: 0.25 shows as 25, and 1.4 shows as 100.
void CompositionFrame::setOpacity(double opacity)
{
    const QSignalBlocker blocker(m_opacity);
    m_opacity->setValue(qBound(0.0, opacity * 100.0, 100.0));
}

void CompositionFrame::setComposition(IStyleShapeAppearance::Composition composition)
{
    if (m_composition->currentIndex() == int(composition))
        return;
    const QSignalBlocker blocker(m_composition);
    m_composition->setCurrentIndex(int(composition));
}

void CompositionFrame::compositionBoxSelected(int index)
{
    // Index -1 means nothing is selected and matches no blend mode.
    if (index < 0)
        return;
    Q_EMIT compositionChanged(IStyleShapeAppearance::Composition(index));
}

// A typed 45 is emitted as 0.45 and a typed 150 as 1.0.
void CompositionFrame::opacityEditChanged(qreal value)
{
    // The percent widget passes a typed value through unclamped; the model's
    // opacity is 0..1.
    Q_EMIT opacityChanged(qBound(0.0, value, 100.0) / 100.0);
}
