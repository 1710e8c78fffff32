#include "kavrin/grid/editors/GridEditorButton.h"

#include "kavrin/styles/StyleDrawHelpers.h"

#include <QBitmap>
#include <QPainter>
#include <QStyle>

namespace Kavrin {

class GridEditorButtonPrivate
{
public:
    bool autoRaise = false;
};

GridEditorButton::GridEditorButton(QWidget *parent)
    : QAbstractButton(parent)
    , m_d(new GridEditorButtonPrivate)
{
    setMouseTracking(true);
}

GridEditorButton::~GridEditorButton()
{
    delete m_d;
}

void GridEditorButton::setAutoRaise(bool autoRaise)
{
    if (m_d->autoRaise == autoRaise)
        return;
    m_d->autoRaise = autoRaise;
    update();
}

bool GridEditorButton::autoRise() const
{
    return m_d->autoRaise;
}

QPalette GridEditorButton::getButtonPalette() const
{
    return palette();
}

void GridEditorButton::paintTexture(QPainter &painter, const QColor &color, const QRect &rect)
{
    const QPixmap glass(QStringLiteral(":res/grid_glass_bg.png"));
    if (glass.isNull()) {
        painter.fillRect(rect, color);
        return;
    }
    QPixmap tinted(glass.size());
    tinted.fill(color);
    tinted.setMask(glass.createHeuristicMask(true));
    {
        QPainter tintPainter(&tinted);
        tintPainter.drawPixmap(0, 0, glass);
    }
    kvr_draw_pixmap_texture(&painter, rect, tinted, 6, 6, 5, 5);
}

void GridEditorButton::paintEvent(QPaintEvent *)
{
    const QPalette buttonPalette = getButtonPalette();
    QColor background = buttonPalette.color(QPalette::Mid);
    if (underMouse())
        background = buttonPalette.color(isDown() ? QPalette::Dark : QPalette::Light);
    else if (m_d->autoRaise)
        background = Qt::transparent;

    QPainter painter(this);
    if (background.alpha() != 0)
        paintTexture(painter, background, rect());

    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    const QRect contents = rect().adjusted(margin, margin, -margin, -margin);
    painter.setFont(font());
    painter.setOpacity(1.0);
    painter.setPen(buttonPalette.color(QPalette::ButtonText));
    kvr_paint_icon_and_text(painter, Qt::LeftToRight, buttonPalette, contents, icon(),
                            QSize(contents.height(), contents.height()), true, Qt::AlignLeft | Qt::AlignVCenter,
                            text(), Qt::AlignCenter, Qt::ElideRight, 5, nullptr, QString(), Qt::CaseSensitive);
}

QSize GridEditorButton::sizeHint() const
{
    return QAbstractButton::sizeHint();
}

} // namespace Kavrin
