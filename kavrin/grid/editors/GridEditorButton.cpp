#include "kavrin/grid/editors/GridEditorButton.h"

#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridCellMetrics.h"
#include "kavrin/grid/views/GridThemeManager.h"
#include "kavrin/styles/StyleDrawHelpers.h"

#include <QImage>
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
    QPalette result = palette();
    bool inGrid = false;
    for (const QWidget *ancestor = parentWidget(); ancestor && !inGrid; ancestor = ancestor->parentWidget())
        inGrid = qobject_cast<const GridBase *>(ancestor) != nullptr;
    if (!inGrid)
        return result;
    // Inside a grid the button takes the grid theme's shades, so that it
    // matches the grid's panel buttons.
    const QPalette &theme = GridBase::themeManager()->palette();
    for (const QPalette::ColorRole role : {QPalette::Mid, QPalette::Light, QPalette::Dark})
        result.setColor(role, theme.color(role));
    return result;
}

void GridEditorButton::paintTexture(QPainter &painter, const QColor &color, const QRect &rect)
{
    const QImage glass(QStringLiteral(":res/grid_glass_bg.png"));
    if (glass.isNull()) {
        painter.fillRect(rect, color);
        return;
    }
    kvr_draw_tinted_texture(&painter, rect, glass, color, 6, 6, 5, 5);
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
    QSize size = kvr_getItemSizeHint(const_cast<GridEditorButton *>(this), nullptr, font(), 1.0, text(), nullptr);
    if (!icon().isNull())
        size.rwidth() += size.height() + 5;
    return size;
}

} // namespace Kavrin
