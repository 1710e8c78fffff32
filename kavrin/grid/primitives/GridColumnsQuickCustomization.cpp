/*
 * Runs a popup of check boxes that mirror the visibility of the view's columns. The columns hold
 * the truth: a click writes to the column first, and the layout update then copies captions,
 * checks and enabled states back into the boxes. Adding a column only creates its box, which gets
 * its caption and check at the next layout update. The view pointer is cleared on detaching, so
 * code that may run later tests it first.
 */
#include "kavrin/grid/primitives/GridColumnsQuickCustomization.h"

#include "kavrin/grid/primitives/GridColumnCheckBox.h"
#include "kavrin/grid/primitives/GridColumnCustomizationBar.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridColumnBase.h"
#include "kavrin/grid/views/GridThemeManager.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/styles/StyleHelper.h"
#include "kavrin/widgets/TextLinkButton.h"

#include <QPainter>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace Kavrin {

// Being a child of the grid widget, the popup is deleted with it, possibly before the button that
// created it. The popup window flag makes it close on a click outside.
GridColumnsQuickCustomization::GridColumnsQuickCustomization(GridViewBase *view)
    : QWidget(view ? view->grid() : nullptr, Qt::Popup | Qt::FramelessWindowHint), m_view(view)
{
    setObjectName(QStringLiteral("kvr_columns_customization"));
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);

    auto makeLink = [this, layout](const QString &text) {
        auto *link = new TextLinkButton(this);
        link->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        link->setHyperlink(true);
        // The caption is wrapped in parentheses after translation, so "Select All" shows as
        // "(Select All)" and translations need not carry them.
        link->setText(QStringLiteral("(%1)").arg(text));
        layout->addWidget(link);
        return link;
    };
    m_selectAll = makeLink(GridBase::tr_compatible("Select All"));
    connect(m_selectAll, &QAbstractButton::clicked, this, &GridColumnsQuickCustomization::selectClicked);
    m_unselectAll = makeLink(GridBase::tr_compatible("Unselect All"));
    connect(m_unselectAll, &QAbstractButton::clicked, this, &GridColumnsQuickCustomization::unselectClicked);

    m_bar = new GridColumnCustomizationBar(view, this);
    m_bar->setMargins(QMargins(0, 4, 0, 4));
    m_bar->setItemIndent(2);
    // The stretch gives spare height to the bar, while the links keep their fixed size.
    layout->addWidget(m_bar, 1);
}

GridColumnsQuickCustomization::~GridColumnsQuickCustomization() = default;

GridColumnCheckBox *GridColumnsQuickCustomization::checkBoxOf(const QObject *column) const
{
    // Without this test a null argument would match a box whose column has already gone, since
    // such a box reports a null column too.
    if (!column)
        return nullptr;
    for (int i = 0; i < m_bar->getWidgetCount(); ++i) {
        GridColumnCheckBox *box = m_bar->checkBox(i);
        if (box && box->column() == column)
            return box;
    }
    return nullptr;
}

// Objects that are not columns are ignored, and so is a column that already has a box, so repeated
// notifications add nothing.
void GridColumnsQuickCustomization::columnAdded(QObject *column)
{
    auto *base = qobject_cast<GridColumnBase *>(column);
    if (!base || checkBoxOf(base))
        return;
    auto *box = new GridColumnCheckBox(base);
    connect(box, &QAbstractButton::clicked, this, &GridColumnsQuickCustomization::columnBoxClicked);
    m_bar->addWidget(box);
}

// The column is compared by address and never cast down or called, so this also works for an
// object that is already being destroyed.
void GridColumnsQuickCustomization::columnRemoved(QObject *column)
{
    // Boxes whose column is already gone go as well: none may outlive it.
    QList<GridColumnCheckBox *> gone;
    for (int i = 0; i < m_bar->getWidgetCount(); ++i) {
        GridColumnCheckBox *box = m_bar->checkBox(i);
        if (box && (!box->column() || static_cast<const QObject *>(box->column()) == column))
            gone.append(box);
    }
    // The boxes are collected first because removing one inside the counting loop would shift the
    // indexes and skip its neighbour.
    for (GridColumnCheckBox *box : std::as_const(gone)) {
        m_bar->removeWidget(box);
        delete box;
    }
}

void GridColumnsQuickCustomization::updateLayout()
{
    for (int i = 0; i < m_bar->getWidgetCount(); ++i) {
        GridColumnCheckBox *box = m_bar->checkBox(i);
        GridColumnBase *column = box ? box->column() : nullptr;
        if (!column)
            continue;
        // A column that may not be hidden, or whose parent is hidden, keeps its box but cannot be
        // toggled. After detaching there is no view to ask, so the boxes are disabled.
        box->setEnabled(column->isHidingEnabled() && m_view && m_view->hasVisibleParent(column));
        // Copying the column's state into the box must not be announced as a change of the box.
        const QSignalBlocker blocker(box);
        if (box->text() != column->caption())
            box->setText(column->caption());
        if (box->isChecked() != column->isVisible())
            box->setChecked(column->isVisible());
    }
    m_bar->refreshLayout();
    QLayout *layout = this->layout();
    // Only the size changes; the top left corner stays where the opener moved it, even when the
    // show event runs this again.
    setGeometry(QRect(geometry().topLeft(), layout->sizeHint() + QSize(2, 2)));
}

void GridColumnsQuickCustomization::detach()
{
    // Cleared before hiding, because hiding runs the hide event, which would otherwise reach for
    // the view's layout.
    m_view = nullptr;
    hide();
}

void GridColumnsQuickCustomization::columnBoxClicked(bool checked)
{
    // The box is known only as the signal's sender, so a direct call changes no column and merely
    // refreshes the list.
    auto *box = qobject_cast<GridColumnCheckBox *>(sender());
    if (GridColumnBase *column = box ? box->column() : nullptr)
        column->setVisible(checked);
    // If the column did not take the new visibility, its box returns to the real state here. Other
    // boxes may change too, as their enabled state depends on visible parents.
    updateLayout();
}

void GridColumnsQuickCustomization::selectClicked()
{
    m_bar->setChecked(true);
}

void GridColumnsQuickCustomization::unselectClicked()
{
    m_bar->setChecked(false);
}

void GridColumnsQuickCustomization::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    // Without a theme shade the frame takes the palette's own line colour,
    // leaning until it parts the list from its ground and from the grid's.
    const QColor shade = GridBase::themeManager()->shadeColor();
    QColor edge = shade.isValid() ? shade : palette().color(QPalette::Dark);
    edge = StyleHelper::colorStandingOutOn(edge, palette().color(QPalette::Base), StyleHelper::StateMarkApart);
    if (m_view && m_view->grid())
        edge = StyleHelper::colorStandingOutOn(edge, m_view->grid()->palette().color(QPalette::Base),
                                               StyleHelper::StateMarkApart);
    painter.setPen(edge);
    // A one-pixel outline covers one pixel more than the size given, so a popup 100 wide needs 99
    // to keep its right edge inside.
    painter.drawRect(0, 0, width() - 1, height() - 1);
}

// Columns may have changed while the list was closed, so it is brought up to date however it was
// shown.
void GridColumnsQuickCustomization::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    updateLayout();
}

void GridColumnsQuickCustomization::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // The corner button drawn pressed while the list was open.
    if (GridViewPrimitiveBase *layout = m_view ? m_view->layout() : nullptr)
        layout->update();
}

} // namespace Kavrin
