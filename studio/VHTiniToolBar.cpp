#include "studio/VHTiniToolBar.h"

#include "kavrin/base/ColorHelpers.h"
#include "kavrin/styles/StyleHelper.h"

#include <QColor>
#include <QFrame>
#include <QPalette>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// What a border that carries meaning must reach against its ground.
constexpr double OutlineContrast = 3.0;

} // namespace

VHTiniToolBar::VHTiniToolBar(QWidget *parent)
    : QToolBar(parent)
{
}

VHTiniToolBar::~VHTiniToolBar() = default;

QSize VHTiniToolBar::sizeHint() const
{
    return QWidget::sizeHint();
}

QSize VHTiniToolBar::minimumSizeHint() const
{
    return sizeHint();
}

void VHTiniToolBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionFrame option;
    option.initFrom(this);
    option.state |= QStyle::State_Sunken;
    option.lineWidth = 0;
    option.frameShape = QFrame::WinPanel;
    // Sunken, the panel's outer lines are Dark above and left, Light below
    // and right; in a dark theme Light is the ground's own colour, in a
    // light one Dark nearly is. Each is moved until it shows on the ground.
    const QWidget *host = parentWidget() ? parentWidget() : this;
    const QColor ground = host->palette().color(host->backgroundRole());
    const QColor away = Kavrin::kvr_isColorLight(ground) ? QColor(Qt::black) : QColor(Qt::white);
    for (const QPalette::ColorRole role : {QPalette::Light, QPalette::Dark}) {
        option.palette.setColor(role, Kavrin::StyleHelper::colorStandingOut(option.palette.color(role), ground, away,
                                                                            OutlineContrast));
    }
    style()->drawControl(QStyle::CE_ShapedFrame, &option, &painter, this);
}
