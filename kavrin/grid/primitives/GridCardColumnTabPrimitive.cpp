#include "kavrin/grid/primitives/GridCardColumnTabPrimitive.h"

#include "kavrin/grid/editors/GridCheckBox.h"
#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/primitives/GridCheckBoxPrimitive.h"
#include "kavrin/grid/views/GridColumnBase.h"

#include <QStyle>

namespace Kavrin {

namespace {

constexpr int EndGap = 5;

} // namespace

GridCardColumnTabPrimitive::GridCardColumnTabPrimitive(GraphicPrimitive *parent, GridColumnBase *column)
    : GridTabColumnPrimitiveBase(parent, column),
      m_checkBox(new GridCheckBoxPrimitive(this, true))
{
    if (GridCheckBox *box = m_checkBox->checkBox())
        connect(box, SIGNAL(clicked(bool)), this, SLOT(checkBoxClicked(bool)));
    updateCheckBox();
}

GridCardColumnTabPrimitive::~GridCardColumnTabPrimitive() = default;

void GridCardColumnTabPrimitive::updateCheckBox()
{
    GridCheckBox *box = m_checkBox->checkBox();
    if (!box || !column())
        return;
    // Set by the program: not a click of the user's.
    const QSignalBlocker blocker(box);
    box->setChecked(column()->isVisible());
}

void GridCardColumnTabPrimitive::checkBoxClicked(bool on)
{
    if (column())
        column()->setVisible(on);
}

QSize GridCardColumnTabPrimitive::closeButtonSizeHint(int margin) const
{
    if (!m_checkBox->visibility())
        return QSize();
    QSize size = m_checkBox->sizeHint();
    if (size.width() > 0)
        size.rwidth() += margin;
    return size;
}

int GridCardColumnTabPrimitive::leftIndent(int margin) const
{
    Q_UNUSED(margin);
    return 0;
}

int GridCardColumnTabPrimitive::rightIndent(int margin) const
{
    return m_checkBox->visibility() ? margin + m_checkBox->width() : 0;
}

void GridCardColumnTabPrimitive::updateLayout()
{
    const Qt::LayoutDirection direction = control() ? control()->layoutDirection() : Qt::LeftToRight;
    m_checkBox->setRect(QStyle::alignedRect(direction, Qt::AlignRight | Qt::AlignVCenter, m_checkBox->sizeHint(),
                                            boundedRect().adjusted(0, 0, -EndGap, 0)));
    GridTabColumnPrimitiveBase::updateLayout();
}

} // namespace Kavrin
