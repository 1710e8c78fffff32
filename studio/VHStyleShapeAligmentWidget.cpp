/*
 * Edits a shape's docking and anchoring with nine toggle buttons laid out as a cross around a
 * centre. The four sides and the centre form an exclusive group, while the four anchors toggle
 * freely but count only while the centre is checked. setConstraint loads the buttons from a
 * constraint; a click goes to alignClicked or anchorClicked, which bring the other group into line
 * and then emit changed(). The buttons themselves hold the state between the two.
 */
#include "studio/VHStyleShapeAligmentWidget.h"

#include "design/model/StyleShapeConstraint.h"
#include "studio/AlignmentItem.h"
#include "studio/VHAccentIcon.h"

#include <QButtonGroup>
#include <QPainter>

VHStyleShapeAligmentWidget::VHStyleShapeAligmentWidget(QWidget *parent)
    : QWidget(parent)
    , m_alignGroup(new QButtonGroup(this))
    , m_anchorGroup(new QButtonGroup(this))
    , m_leftItem(new AlignmentItem(Qt::AlignLeft, false, this))
    , m_rightItem(new AlignmentItem(Qt::AlignRight, false, this))
    , m_topItem(new AlignmentItem(Qt::AlignTop, false, this))
    , m_bottomItem(new AlignmentItem(Qt::AlignBottom, false, this))
    , m_centerItem(new AlignmentItem(Qt::AlignCenter, false, this))
    , m_leftAnchor(new AlignmentItem(Qt::AlignLeft, true, this))
    , m_rightAnchor(new AlignmentItem(Qt::AlignRight, true, this))
    , m_topAnchor(new AlignmentItem(Qt::AlignTop, true, this))
    , m_bottomAnchor(new AlignmentItem(Qt::AlignBottom, true, this))
{
    m_alignGroup->setExclusive(true);
    m_anchorGroup->setExclusive(false);
    for (AlignmentItem *item : {m_leftItem, m_rightItem, m_topItem, m_bottomItem, m_centerItem})
        m_alignGroup->addButton(item);
    for (AlignmentItem *item : {m_leftAnchor, m_rightAnchor, m_topAnchor, m_bottomAnchor})
        m_anchorGroup->addButton(item);
    // buttonClicked comes from clicks and not from setChecked, so loading a constraint emits no
    // changed() and the handlers can set buttons without calling each other.
    connect(m_alignGroup, &QButtonGroup::buttonClicked, this, &VHStyleShapeAligmentWidget::alignClicked);
    connect(m_anchorGroup, &QButtonGroup::buttonClicked, this, &VHStyleShapeAligmentWidget::anchorClicked);
}

VHStyleShapeAligmentWidget::~VHStyleShapeAligmentWidget() = default;

void VHStyleShapeAligmentWidget::setConstraint(const StyleShapeConstraint &constraint)
{
    const int a = constraint.alignment();
    // An exclusive group refuses to uncheck its checked item; an alignment
    // read from a file outside 0..4 would then keep the previous shape's.
    m_alignGroup->setExclusive(false);
    m_leftItem->setChecked(a == StyleShapeConstraint::AlignLeft);
    m_rightItem->setChecked(a == StyleShapeConstraint::AlignRight);
    m_topItem->setChecked(a == StyleShapeConstraint::AlignTop);
    m_bottomItem->setChecked(a == StyleShapeConstraint::AlignBottom);
    m_centerItem->setChecked(a == StyleShapeConstraint::AlignNone);
    // Exclusive again before the user can click. An alignment that matched none of the five leaves
    // the whole group unchecked.
    m_alignGroup->setExclusive(true);
    // Anchors show only for an undocked shape: one docked left that also has its top constraint
    // set shows the left item alone.
    const bool free = a == StyleShapeConstraint::AlignNone;
    m_leftAnchor->setChecked(free && constraint.constraintLeft());
    m_rightAnchor->setChecked(free && constraint.constraintRight());
    m_topAnchor->setChecked(free && constraint.constraintTop());
    m_bottomAnchor->setChecked(free && constraint.constraintBottom());
}

// Five columns by five rows, the middle one of each being the centre item. Were each item's hint
// 20 by 20, the widget would ask for 100 by 100.
QSize VHStyleShapeAligmentWidget::sizeHint() const
{
    const int width = m_leftItem->sizeHint().width() + m_leftAnchor->sizeHint().width()
        + m_centerItem->sizeHint().width() + m_rightAnchor->sizeHint().width() + m_rightItem->sizeHint().width();
    const int height = m_topItem->sizeHint().height() + m_topAnchor->sizeHint().height()
        + m_centerItem->sizeHint().height() + m_bottomAnchor->sizeHint().height()
        + m_bottomItem->sizeHint().height();
    return QSize(width, height);
}

// Places the items by their size hints alone, from the top left corner, so room beyond sizeHint
// stays empty at the right and bottom.
void VHStyleShapeAligmentWidget::resizeEvent(QResizeEvent *)
{
    const QSize top = m_topItem->sizeHint();
    const QSize topAnchor = m_topAnchor->sizeHint();
    const QSize center = m_centerItem->sizeHint();
    const QSize bottomAnchor = m_bottomAnchor->sizeHint();
    const QSize left = m_leftItem->sizeHint();
    const QSize leftAnchor = m_leftAnchor->sizeHint();
    const QSize rightAnchor = m_rightAnchor->sizeHint();
    // The centre's corner, past the dock item and the anchor on each axis. With items of 20 by 20
    // it is (40, 40): the column then runs from the top item at y 0 to the bottom one at y 80, and
    // the row likewise along x.
    const int x0 = leftAnchor.width() + left.width();
    const int y0 = top.height() + topAnchor.height();

    m_topItem->setGeometry(QRect(QPoint(x0, 0), top));
    m_topAnchor->setGeometry(QRect(QPoint(x0, top.height()), topAnchor));
    m_centerItem->setGeometry(QRect(QPoint(x0, y0), center));
    m_bottomAnchor->setGeometry(QRect(QPoint(x0, y0 + center.height()), bottomAnchor));
    m_bottomItem->setGeometry(QRect(QPoint(x0, y0 + center.height() + bottomAnchor.height()),
                                    m_bottomItem->sizeHint()));

    m_leftItem->setGeometry(QRect(QPoint(0, y0), left));
    m_leftAnchor->setGeometry(QRect(QPoint(left.width(), y0), leftAnchor));
    m_rightAnchor->setGeometry(QRect(QPoint(x0 + center.width(), y0), rightAnchor));
    m_rightItem->setGeometry(QRect(QPoint(x0 + center.width() + rightAnchor.width(), y0),
                                   m_rightItem->sizeHint()));
}

void VHStyleShapeAligmentWidget::paintEvent(QPaintEvent *)
{
    // The union spans the centre and the anchors and leaves the dock items outside. With 20 by 20
    // items it is 60 by 60 at (20, 20), and 58 by 58 once drawn in by a pixel on each side. It
    // relies on the geometry set in resizeEvent.
    const QRect frame = (m_centerItem->geometry() | m_leftAnchor->geometry() | m_rightAnchor->geometry()
                         | m_topAnchor->geometry() | m_bottomAnchor->geometry())
                            .adjusted(1, 1, -1, -1);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The box stands for the object the arrows point at: drawn in their ink,
    // not a shade of the panel that vanishes on it.
    const QColor ink = isEnabled() ? VHAccentIcon::shownOn(palette().color(QPalette::ButtonText),
                                                           palette().color(QPalette::Window))
                                   : palette().color(QPalette::Disabled, QPalette::WindowText);
    painter.setPen(QPen(ink, 1, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    // On the pixel centres: a 1 px line on the grid lines is smeared to half strength.
    painter.drawRoundedRect(QRectF(frame).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4, Qt::AbsoluteSize);
}

void VHStyleShapeAligmentWidget::alignClicked(QAbstractButton *button)
{
    // The group has already checked the clicked item and released the one before it, so this
    // leaves no other side checked.
    for (AlignmentItem *item : {m_leftItem, m_rightItem, m_topItem, m_bottomItem}) {
        if (item != button)
            item->setChecked(false);
    }
    // A click on the centre keeps the anchors as they are; docking to a side clears them, the same
    // rule setConstraint follows.
    if (button != m_centerItem) {
        for (AlignmentItem *anchor : {m_leftAnchor, m_rightAnchor, m_topAnchor, m_bottomAnchor})
            anchor->setChecked(false);
        m_centerItem->setChecked(false);
    }
    Q_EMIT changed();
}

void VHStyleShapeAligmentWidget::anchorClicked(QAbstractButton *)
{
    // An anchor means the shape is not docked.
    m_centerItem->setChecked(true);
    Q_EMIT changed();
}
