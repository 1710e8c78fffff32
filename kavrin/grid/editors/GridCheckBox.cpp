/*
 * Draws a check box or radio button, zoomed and with optional text, as one block aligned in the
 * widget's rectangle. The indicator is measured and painted with the widget that styleWidget
 * picks, the text with the box's own style. The setters store into the private object, and those
 * that affect the picture ask for a repaint; sizeHint, hitButton and paintEvent then work from a
 * freshly filled style option.
 */
#include "kavrin/grid/editors/GridCheckBox.h"

#include "kavrin/grid/editors/GridPixmapHelpers.h"
#include "kavrin/grid/editors/GridRowCheckBox.h"
#include "kavrin/grid/editors/GridRowRadioButton.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/styles/StyleDrawHelpers.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>

#include <algorithm>
#include <cmath>

namespace Kavrin {

// Holds the settings and measuring helpers of one box, which creates it in its constructor and
// deletes it in its destructor.
class GridCheckBoxPrivate
{
public:
    explicit GridCheckBoxPrivate(GridCheckBox *owner, GridBase *grid)
        : m_owner(owner)
        , grid(grid)
    {
    }

    GridCheckBox *kvr_p() const { return m_owner; }

    // The widget whose style and style sheet measure and paint the indicator.
    const QWidget *styleWidget() const;
    // Room between the indicator and the text.
    int spacing() const;
    QSize textSize(int spacing) const;
    bool isRadio() const { return appearance != GridCheckBox::CheckBoxAppearance; }

    GridCheckBox *m_owner;
    // May be null; the box then measures and paints with its own style.
    GridBase *grid;
    GridCheckBox::Appearance appearance = GridCheckBox::CheckBoxAppearance;
    Qt::Alignment alignment;
    bool hitAnywhere = false;
    bool mouseOverPaintEnabled = true;
    bool inSelectedCell = false;
    double zoom = 1.0;
};

const QWidget *GridCheckBoxPrivate::styleWidget() const
{
    QWidget *proxy = nullptr;
    if (grid)
        proxy = isRadio() ? static_cast<QWidget *>(grid->rowRadioButtonProxy()) : grid->rowCheckBoxProxy();
    return proxy ? proxy : m_owner;
}

int GridCheckBoxPrivate::spacing() const
{
    return kvr_getPixelMetric(QStyle::PM_HeaderMargin, grid ? static_cast<const QWidget *>(grid) : m_owner);
}

// The text's bounds with one spacing on either side: at a spacing of 4, a text of 30 by 12 takes
// 38 by 12. Empty text takes no room at all, so a bare indicator gets no gaps.
QSize GridCheckBoxPrivate::textSize(int spacing) const
{
    const QString text = m_owner->text();
    if (text.isEmpty())
        return QSize(0, 0);
    const QSize size = m_owner->fontMetrics().boundingRect(text).size();
    return QSize(size.width() + 2 * spacing, size.height());
}

GridCheckBox::GridCheckBox(GridBase *grid, QWidget *parent)
    : QCheckBox(parent)
    , m_d(new GridCheckBoxPrivate(this, grid))
{
}

GridCheckBox::~GridCheckBox()
{
    delete m_d;
}

GridBase *GridCheckBox::grid() const
{
    return m_d->grid;
}

GridCheckBox::Appearance GridCheckBox::appearance() const
{
    return m_d->appearance;
}

void GridCheckBox::setAppearance(Appearance appearance)
{
    if (m_d->appearance == appearance)
        return;
    m_d->appearance = appearance;
    // A radio button's indicator may differ in size from a check box's, so the layout has to ask
    // for the size hint again. A new alignment only moves the block, and a repaint is enough
    // there.
    updateGeometry();
    update();
}

Qt::Alignment GridCheckBox::alignment() const
{
    return m_d->alignment;
}

void GridCheckBox::setAlignment(Qt::Alignment alignment)
{
    if (m_d->alignment == alignment)
        return;
    m_d->alignment = alignment;
    update();
}

bool GridCheckBox::hitAnywhereEnabled() const
{
    return m_d->hitAnywhere;
}

void GridCheckBox::setHitAnywhereEnabled(bool enabled)
{
    m_d->hitAnywhere = enabled;
}

bool GridCheckBox::isMouseOverPaintEnabled() const
{
    return m_d->mouseOverPaintEnabled;
}

void GridCheckBox::setMouseOverPaintEnabled(bool enabled)
{
    m_d->mouseOverPaintEnabled = enabled;
}

bool GridCheckBox::isInSelectedCell() const
{
    return m_d->inSelectedCell;
}

void GridCheckBox::setInSelectedCell(bool selected)
{
    if (m_d->inSelectedCell == selected)
        return;
    m_d->inSelectedCell = selected;
    update();
}

double GridCheckBox::zoomFactor() const
{
    return m_d->zoom;
}

void GridCheckBox::setZoomFactor(double zoom)
{
    // Zero and negative factors are dropped, as they would leave no picture to draw. A repaint
    // suffices for the others because sizeHint does not take the zoom into account.
    if (zoom <= 0 || m_d->zoom == zoom)
        return;
    m_d->zoom = zoom;
    update();
}

QSize GridCheckBox::checkSizeHint(const QStyleOptionButton &option) const
{
    const QWidget *widget = m_d->styleWidget();
    const QStyle::ContentsType type = m_d->isRadio() ? QStyle::CT_RadioButton : QStyle::CT_CheckBox;
    // Empty contents make the style answer with the size of the indicator alone.
    // GridCheckBoxEditor::paintEvent measures with the same extra pixel, so the two should change
    // together.
    return widget->style()->sizeFromContents(type, &option, QSize(0, 0), widget) + QSize(1, 1);
}

QSize GridCheckBox::sizeHint() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const QSize check = checkSizeHint(option);
    const QSize text = m_d->textSize(m_d->spacing());
    // Indicator and text stand side by side: 18 by 18 and 38 by 12 give 56 by 18.
    return QSize(text.width() + check.width(), std::max(text.height(), check.height()));
}

QRect GridCheckBox::clickAreaRect(QStyleOptionButton *option) const
{
    const QStyle::SubElement element = m_d->isRadio() ? QStyle::SE_RadioButtonClickRect
                                                       : QStyle::SE_CheckBoxClickRect;
    const QRect area = style()->subElementRect(element, option, this);
    // Only the size of the style's rectangle is used; its place follows the box's alignment.
    return QStyle::alignedRect(layoutDirection(), m_d->alignment, area.size(), option->rect);
}

bool GridCheckBox::hitButton(const QPoint &pos) const
{
    // The base button accepts the whole widget rectangle, where QCheckBox would narrow it to the
    // style's click area.
    if (m_d->hitAnywhere)
        return QAbstractButton::hitButton(pos);
    QStyleOptionButton option;
    initStyleOption(&option);
    return clickAreaRect(&option).contains(pos);
}

void GridCheckBox::keyPressEvent(QKeyEvent *event)
{
    // Ignored first so that the grid gets the key too (a space toggles the
    // box and moves nothing; arrows move the cell focus).
    event->ignore();
    QCheckBox::keyPressEvent(event);
}

void GridCheckBox::paintEvent(QPaintEvent *)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    QSize check = checkSizeHint(option);
    const int spacing = m_d->spacing();
    const QSize text = m_d->textSize(spacing);

    option.rect = QRect(QPoint(0, 0), check);
    // Without this flag, styles that tie the focus frame to keyboard use draw none. The active
    // state is forced below so that the indicator looks the same in an inactive window.
    option.state &= ~QStyle::State_KeyboardFocusChange;
    option.state |= QStyle::State_Active;
    if (m_d->inSelectedCell)
        option.state |= QStyle::State_Selected;
    // The style would otherwise paint the text into the indicator's pixmap; it is drawn separately
    // at the end.
    option.text.clear();

    QPainter painter(this);
    // Drawn at the zoomed size, not stretched afterwards, so the mark stays sharp.
    const QSize base = check;
    // Rounded to whole pixels: 18 by 18 at a zoom of 1.25 is 22.5 and becomes 23 by 23.
    check = QSize(int(std::lround(base.width() * m_d->zoom)), int(std::lround(base.height() * m_d->zoom)));
    QPixmap pixmap = kvr_createPixmapForPainter(&painter, check);
    pixmap.fill(Qt::transparent);
    {
        QPainter pixmapPainter(&pixmap);
        // Scaled by the rounded size rather than by the zoom itself, so that the indicator fills
        // the pixmap exactly: 23 / 18 in that example, not 1.25.
        pixmapPainter.scale(double(check.width()) / base.width(), double(check.height()) / base.height());
        const QWidget *widget = m_d->styleWidget();
        widget->style()->drawControl(m_d->isRadio() ? QStyle::CE_RadioButton : QStyle::CE_CheckBox, &option,
                                     &pixmapPainter, widget);
    }

    // Only the target rectangle shrinks, and the finished pixmap is scaled into it: in a widget 12
    // high, 23 by 23 becomes 12 by 12.
    if (height() < check.height())
        check = check.scaled(QSize(height(), height()), Qt::KeepAspectRatio);
    const QSize block(text.width() + check.width(), std::max(text.height(), check.height()));
    const QRect blockRect = QStyle::alignedRect(option.direction, m_d->alignment, block, rect());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRect(blockRect.topLeft(), check), pixmap);

    if (!text.isEmpty()) {
        QRect textRect = blockRect;
        // With an indicator 18 wide, a spacing of 4 and a text of 30, the block is 56 wide and the
        // text is centred in the 34 pixels that start at 22.
        textRect.setLeft(blockRect.left() + check.width() + spacing);
        style()->drawItemText(&painter, textRect, Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(),
                              this->text(), QPalette::WindowText);
    }
}

} // namespace Kavrin
