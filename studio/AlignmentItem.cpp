#include "studio/AlignmentItem.h"

#include "kavrin/base/SegoeMDL2Font.h"
#include "kavrin/styles/StyleHelper.h"
#include "studio/VHAccentIcon.h"

#include <QColor>
#include <QPainter>
#include <QPalette>

namespace {

// A little over the 3:1 a mark needs: the plate's rounded rim and the
// glyph's edges are smoothed towards what lies under them.
constexpr double PlateContrast = 3.3;
constexpr double MarkContrast = 4.5;

} // namespace

AlignmentItem::AlignmentItem(int alignment, bool anchor, QWidget *parent)
    : QCheckBox(parent)
    , m_alignment(alignment)
    , m_anchor(anchor)
{
    setMouseTracking(true);
}

AlignmentItem::~AlignmentItem() = default;

QSize AlignmentItem::sizeHint() const
{
    if (!m_anchor)
        return QSize(25, 25);
    if (m_alignment == Qt::AlignLeft || m_alignment == Qt::AlignRight)
        return QSize(18, 25);
    return QSize(25, 18);
}

bool AlignmentItem::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}

void AlignmentItem::mouseMoveEvent(QMouseEvent *event)
{
    QCheckBox::mouseMoveEvent(event);
}

// The background follows the pointer.
void AlignmentItem::enterEvent(QEnterEvent *event)
{
    QCheckBox::enterEvent(event);
    update();
}

void AlignmentItem::leaveEvent(QEvent *event)
{
    QCheckBox::leaveEvent(event);
    update();
}

void AlignmentItem::paintEvent(QPaintEvent *)
{
    using Font = Kavrin::SegoeMDL2Font;
    using Kavrin::StyleHelper;
    // A chosen cell is a plate with its mark on it, set apart from the bare
    // marks around it by the plate's whole area, not only by the mark's hue:
    // a thin arrow in blue beside the same arrow in black read alike, and a
    // box drawn round a pinned arrow crossed it.
    const QWidget *ground = parentWidget() ? parentWidget() : this;
    const QColor window = ground->palette().color(QPalette::Window);
    QColor glyph(Qt::lightGray);
    QColor background(Qt::transparent);
    if (isEnabled()) {
        // The item draws no ground of its own, and a check box's palette may
        // hold another window colour.
        glyph = VHAccentIcon::shownOn(palette().color(QPalette::ButtonText), window);
        if (underMouse())
            background = palette().color(QPalette::Button);
        if (isChecked()) {
            background = StyleHelper::colorStandingOutOn(palette().color(QPalette::Highlight), window, PlateContrast);
            glyph = StyleHelper::colorStandingOutOn(palette().color(QPalette::HighlightedText), background,
                                                    MarkContrast);
        }
    } else if (isChecked()) {
        background = palette().color(QPalette::Disabled, QPalette::WindowText);
        glyph = window;
    }

    QPainter painter(this);
    QRect r = rect();
    if (isDown())
        r.translate(1, 1);
    if (background.alpha() > 0) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(background);
        painter.drawRoundedRect(QRectF(r).adjusted(2, 2, -2, -2), 3, 3);
        painter.setRenderHint(QPainter::Antialiasing, false);
    }

    if (m_anchor) {
        // The glyph's bar sits off centre; moved outward it meets the frame.
        switch (m_alignment) {
        case Qt::AlignLeft:
            Font::paintSymbol(&painter, Font::AnchorLeft, r.translated(-r.width() / 3, 0), glyph);
            break;
        case Qt::AlignTop:
            Font::paintSymbol(&painter, Font::AnchorTop, r.translated(0, -r.height() / 3), glyph);
            break;
        case Qt::AlignRight:
            Font::paintSymbol(&painter, Font::AnchorRight, r.translated(r.width() / 3, 0), glyph);
            break;
        case Qt::AlignBottom:
            Font::paintSymbol(&painter, Font::AnchorBottom, r.translated(0, r.height() / 3), glyph);
            break;
        default:
            break;
        }
        return;
    }

    const QRect inner = r.adjusted(2, 2, -2, -2);
    switch (m_alignment) {
    case Qt::AlignLeft:
        Font::paintSymbol(&painter, Font::DockLeft, inner, glyph);
        break;
    case Qt::AlignRight:
        Font::paintSymbol(&painter, Font::DockRight, inner, glyph);
        break;
    case Qt::AlignBottom:
        Font::paintSymbol(&painter, Font::DockBottom, inner, glyph);
        break;
    case Qt::AlignTop:
        // There is no top glyph: the bottom one, turned about the centre.
        painter.save();
        painter.translate(width(), height());
        painter.rotate(180);
        Font::paintSymbol(&painter, Font::DockBottom, inner, glyph);
        painter.restore();
        break;
    default:
        Font::paintSymbol(&painter, Font::DockCenter, inner, glyph);
        break;
    }
}
