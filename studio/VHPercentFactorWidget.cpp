#include "studio/VHPercentFactorWidget.h"

#include "kavrin/ribbon/RibbonSliderPane.h"
#include "studio/VHPercentEdit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

#include <cmath>
#include <limits>

namespace {

// The whole part of percent, kept inside int so a huge or NaN value cannot overflow.
int wholePercent(double percent)
{
    if (std::isnan(percent))
        return 0;
    const double whole = std::trunc(percent);
    if (whole >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (whole <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(whole);
}

} // namespace

VHPercentFactorWidget::VHPercentFactorWidget(QWidget *parent)
    : QWidget(parent)
    , m_slider(new Kavrin::RibbonSliderPane(this))
    , m_percentLabel(new QLabel(QStringLiteral("%"), this))
    , m_edit(new VHPercentEdit(false))
{
    m_slider->setRange(0, 100);
    m_slider->setSingleStep(1);
    m_slider->setSliderPosition(100);
    m_slider->setScrollButtons(true);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_slider);
    layout->addWidget(m_edit);
    layout->addWidget(m_percentLabel);

    connect(m_slider, &Kavrin::RibbonSliderPane::valueChanged, this, &VHPercentFactorWidget::sliderValueChanged);
    connect(m_edit, &QLineEdit::editingFinished, this, &VHPercentFactorWidget::editingFinished);
}

VHPercentFactorWidget::~VHPercentFactorWidget()
{
    // The field loses the focus while the base part tears the widget down and
    // reports its edit then: this part is gone by that time.
    QObject::disconnect(m_edit, nullptr, this, nullptr);
}

void VHPercentFactorWidget::setValue(double percent)
{
    const QSignalBlocker editBlocker(m_edit);
    const QSignalBlocker sliderBlocker(m_slider);
    const int value = wholePercent(percent);
    m_edit->showText(QString::number(value));
    if (m_slider->sliderPosition() != value)
        m_slider->setSliderPosition(value);
}

void VHPercentFactorWidget::sliderValueChanged(int value)
{
    setValue(value);
    Q_EMIT valueChanged(m_edit->text().toInt(nullptr, 10));
}

void VHPercentFactorWidget::editingFinished()
{
    // A typed fraction keeps its whole part, as the field shows it; read as
    // an integer, "12.5" would not be a number and become 0.
    setValue(m_edit->text().trimmed().toDouble());
    Q_EMIT valueChanged(m_edit->text().toInt(nullptr, 10));
}
