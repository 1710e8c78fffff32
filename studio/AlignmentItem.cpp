#include "studio/AlignmentItem.h"

#include "kavrin/base/SegoeMDL2Font.h"
#include "kavrin/styles/StyleDrawHelpers.h"
#include "studio/VHAccentIcon.h"

#include <QColor>
#include <QPainter>
#include <QPalette>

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
    QColor glyph(Qt::lightGray);
    QColor background(Qt::transparent);
    if (isEnabled()) {
        // Thin marks on the panel: each moved until it stands out from it,
        // the checked blue included. The item draws no ground of its own,
        // and a check box's palette may hold another window colour.
        const QWidget *ground = parentWidget() ? parentWidget() : this;
        glyph = VHAccentIcon::shownOn(palette().color(isChecked() ? QPalette::Highlight : QPalette::ButtonText),
                                      ground->palette().color(QPalette::Window));
        if (underMouse())
            background = palette().color(QPalette::Button);
    }

    QPainter painter(this);
    painter.fillRect(rect(), background);
    QRect r = rect();
    if (isDown())
        r.translate(1, 1);

    if (m_anchor) {
        if (isChecked()) {
            painter.setPen(glyph);
            Kavrin::kvr_drawRect(&painter, r.adjusted(2, 2, -2, -2));
        }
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
