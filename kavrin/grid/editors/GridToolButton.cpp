/*
 * Draws a flat push button that can show a menu arrow without owning a menu. The flag set by
 * setHasMenu feeds initStyleOption, which painting and all size calculations share, so the look
 * and the measurements follow the same style option. contentSize measures icon and text, sizeHint
 * adds the style's frame, and contentInset derives the free space at the sides.
 */
#include "kavrin/grid/editors/GridToolButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace Kavrin {

class GridToolButtonPrivate
{
public:
    bool hasMenu = false;
};

GridToolButton::GridToolButton(QWidget *parent)
    : QPushButton(parent)
    , m_d(new GridToolButtonPrivate)
{
    setFocusPolicy(Qt::NoFocus);
}

GridToolButton::~GridToolButton()
{
    delete m_d;
}

bool GridToolButton::hasMenu() const
{
    return m_d->hasMenu;
}

void GridToolButton::setHasMenu(bool hasMenu)
{
    if (m_d->hasMenu == hasMenu)
        return;
    m_d->hasMenu = hasMenu;
    // The arrow is part of the style option behind sizeHint, so layouts have to ask for the size
    // again.
    updateGeometry();
    update();
}

void GridToolButton::initStyleOption(QStyleOptionButton *option) const
{
    QPushButton::initStyleOption(option);
    option->features |= QStyleOptionButton::Flat;
    if (m_d->hasMenu)
        option->features |= QStyleOptionButton::HasMenu;
}

void GridToolButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_PushButton, option);
}

QSize GridToolButton::contentSize() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    int width = 0;
    int height = 0;
    if (!icon().isNull()) {
        width = iconSize().width() + 4;
        height = iconSize().height();
    }
    const QSize textSize = fontMetrics().size(Qt::TextShowMnemonic, text());
    width += textSize.width();
    // Counts the arrow only for a real QMenu; contentInset subtracts it separately when just the
    // flag is set.
    if (menu())
        width += style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, this);
    height = std::max(height, textSize.height());
    return QSize(width, height);
}

QSize GridToolButton::sizeHint() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_PushButton, &option, contentSize(), this);
}

int GridToolButton::contentInset() const
{
    // The style centres the contents; a menu arrow drawn at the right end
    // only shifts them left, so half the spare width is a safe bound.
    int spare = width() - contentSize().width();
    // With a width of 100, contents of 60 and an arrow of 12, the spare width is 28 and the inset
    // 14. A button narrower than its contents gives 0.
    if (hasMenu() && !menu()) {
        QStyleOptionButton option;
        initStyleOption(&option);
        spare -= style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, this);
    }
    return std::max(0, spare / 2);
}

GridGroupPanelToolButton::GridGroupPanelToolButton(QWidget *parent)
    : GridToolButton(parent)
{
}

} // namespace Kavrin
