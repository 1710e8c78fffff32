/*
 * Combines a horizontal slider and an optional pair of step buttons in one widget. The slider
 * alone holds the range, step and position; the pane passes calls on to it and relays its signals
 * as its own. A button press runs increment or decrement, which moves the slider, so steps and
 * drags are reported by the same route.
 */
#include "kavrin/ribbon/RibbonSliderPane.h"
#include "kavrin/ribbon/RibbonSliderPane_p.h"

#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/StyleDrawHelpers.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QStyleOptionButton>

namespace Kavrin {

namespace {

void registerSliderPaneType()
{
    qRegisterMetaType<RibbonSliderPane>();
}
// The registration runs during static initialization, so no code has to call it.
Q_CONSTRUCTOR_FUNCTION(registerSliderPaneType)

} // namespace

// --- RibbonSliderSlider ---

RibbonSliderSlider::RibbonSliderSlider(Qt::Orientation orientation, QWidget *parent)
    : QSlider(orientation, parent)
{
}

RibbonSliderSlider::~RibbonSliderSlider() = default;

// --- RibbonSliderButton ---

RibbonSliderButton::RibbonSliderButton(QWidget *parent, int arrow)
    : QPushButton(parent)
    , m_arrow(arrow)
{
}

RibbonSliderButton::~RibbonSliderButton() = default;

QSize RibbonSliderButton::sizeHint() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    // This is only the size of the contents; the style turns it into the button's full size.
    const QSize size(kvr_DPIScaled(12, this), kvr_DPIScaled(12, this));
    return style()->sizeFromContents(QStyle::ContentsType(CommonStyle::CT_RibbonSliderButton), &option, size, this);
}

void RibbonSliderButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The style tells plus from minus by the direction.
    option.direction = m_arrow == QStyle::PE_IndicatorArrowUp ? Qt::LeftToRight : Qt::RightToLeft;
    style()->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonSliderButton), &option, &painter, this);
}

// --- RibbonSliderPanePrivate ---

RibbonSliderPanePrivate::RibbonSliderPanePrivate(RibbonSliderPane *pane)
    : m_pane(pane)
{
}

// --- RibbonSliderPane ---

RibbonSliderPane::RibbonSliderPane(QWidget *parent)
    : QWidget(parent)
    , m_d(new RibbonSliderPanePrivate(this))
{
    m_d->m_slider = new RibbonSliderSlider(Qt::Horizontal, this);
    m_d->m_slider->setTickPosition(QSlider::NoTicks);
    m_d->m_layout = new QHBoxLayout;
    m_d->m_layout->setContentsMargins(0, 0, 0, 0);
    m_d->m_layout->setSpacing(4);
    m_d->m_layout->addWidget(m_d->m_slider);
    setLayout(m_d->m_layout);
    connect(m_d->m_slider, &QSlider::valueChanged, this, &RibbonSliderPane::valueChanged);
    connect(m_d->m_slider, &QSlider::sliderMoved, this, &RibbonSliderPane::sliderMoved);
}

RibbonSliderPane::~RibbonSliderPane()
{
    // This frees the private object only. The slider and the buttons are children of the pane, and
    // QWidget's destructor deletes them.
    delete m_d;
}

void RibbonSliderPane::setRange(int minimum, int maximum)
{
    // QAbstractSlider keeps the range ordered at each step. Going from 0..10 to 20..30 passes
    // through 20..20, and the value is clamped on the way. If the arguments are reversed the
    // maximum wins: 10 and 5 end as 5..5.
    m_d->m_slider->setMinimum(minimum);
    m_d->m_slider->setMaximum(maximum);
}

void RibbonSliderPane::setSingleStep(int step)
{
    m_d->m_slider->setSingleStep(step);
}

int RibbonSliderPane::singleStep() const
{
    return m_d->m_slider->singleStep();
}

void RibbonSliderPane::setValue(int value)
{
    m_d->m_slider->setValue(value);
}

int RibbonSliderPane::value() const
{
    return m_d->m_slider->value();
}

void RibbonSliderPane::setSliderPosition(int position)
{
    m_d->m_slider->setSliderPosition(position);
}

int RibbonSliderPane::sliderPosition() const
{
    return m_d->m_slider->sliderPosition();
}

void RibbonSliderPane::setScrollButtons(bool on)
{
    if (on) {
        // A second pair would stay behind, connected and visible.
        if (m_d->m_incrementButton || m_d->m_decrementButton)
            return;
        m_d->m_decrementButton = new RibbonSliderButton(this, QStyle::PE_IndicatorArrowDown);
        // Index 0 puts this button ahead of the slider, while the other one is appended behind it.
        m_d->m_layout->insertWidget(0, m_d->m_decrementButton, 0, Qt::AlignLeft | Qt::AlignVCenter);
        m_d->m_incrementButton = new RibbonSliderButton(this, QStyle::PE_IndicatorArrowUp);
        m_d->m_layout->addWidget(m_d->m_incrementButton, 0, Qt::AlignRight | Qt::AlignVCenter);
        // The buttons act on pressed, so the step is taken as the button goes down and not on its
        // release.
        m_d->m_decrementConnection =
            connect(m_d->m_decrementButton, &QAbstractButton::pressed, this, &RibbonSliderPane::decrement);
        m_d->m_incrementConnection =
            connect(m_d->m_incrementButton, &QAbstractButton::pressed, this, &RibbonSliderPane::increment);
    } else {
        // Switching off twice has no further effect: the connections are already cut and deleting
        // null does nothing. The pointers are reset because the other branch takes a non-null one
        // as a pair that is present.
        disconnect(m_d->m_decrementConnection);
        disconnect(m_d->m_incrementConnection);
        delete m_d->m_incrementButton;
        m_d->m_incrementButton = nullptr;
        delete m_d->m_decrementButton;
        m_d->m_decrementButton = nullptr;
    }
}

void RibbonSliderPane::increment()
{
    QSlider *slider = m_d->m_slider;
    // The sum is taken in 64 bits so that it cannot overflow near the limits of int. A step past
    // the maximum is dropped, not shortened: with a maximum of 100 and a step of 10, position 95
    // stays at 95, while 90 moves to 100.
    const qint64 position = qint64(slider->sliderPosition()) + slider->singleStep();
    if (position <= slider->maximum())
        slider->setSliderPosition(int(position));
}

void RibbonSliderPane::decrement()
{
    QSlider *slider = m_d->m_slider;
    // The same rule holds at the lower end: with a minimum of 0 and a step of 10, position 5 would
    // give -5 and so stays at 5.
    const qint64 position = qint64(slider->sliderPosition()) - slider->singleStep();
    if (position >= slider->minimum())
        slider->setSliderPosition(int(position));
}

} // namespace Kavrin
