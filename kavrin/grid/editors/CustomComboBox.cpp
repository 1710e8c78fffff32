/*
 * Draws a combo-like field with the current style and opens a popup editor below or above it on an
 * arrow press, Space, F4 or Alt+Down. A subclass supplies the editor and, in createPopup(), hands
 * the popup to installPopup(). The modified flag ties field and popup together: it enables the OK
 * button, and hidePopup(), which the popup calls from its hide event, emits dataChanged() only
 * while the flag is set. Painting, hit tests and size hints share initStyleOption(), so an
 * override of it affects them all.
 */
#include "kavrin/grid/editors/CustomComboBox.h"

#include "kavrin/base/ScreenHelpers.h"
#include "kavrin/frame/BackstageWidget.h"
#include "kavrin/grid/editors/CustomComboBoxPopup.h"
#include "kavrin/grid/editors/GridEditorButton.h"
#include "kavrin/styles/StyleDrawHelpers.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QtWidgets/private/qeffects_p.h>

#include <QLayout>

#include <algorithm>
#include <cmath>

namespace Kavrin {

namespace {

// The popup's own floor; it grows to what its buttons' row needs.
constexpr QSize PopupMinimumSize(150, 100);

} // namespace

class CustomComboBoxPrivate
{
public:
    QIcon icon;
    Qt::Alignment iconAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter;
    // Sunken from a press on the arrow until the release or the hiding of the popup; meanwhile it
    // outranks hoverControl in initStyleOption().
    QStyle::StateFlag arrowState = QStyle::State_None;
    QStyle::SubControl hoverControl = QStyle::SC_None;
    // Kept so that a hover change can repaint the area being left as well as the one entered.
    QRect hoverRect;
    // Null until installPopup(); deleted by the box's destructor.
    CustomComboBoxPopup *popup = nullptr;
    int popupButtons = EditorPopup::OkButton | EditorPopup::CancelButton | EditorPopup::CrossButton;
    bool modified = false;
};

CustomComboBox::CustomComboBox(QWidget *parent)
    : QWidget(parent)
    , m_d(new CustomComboBoxPrivate)
{
    // Makes Qt send the hover events that event() handles.
    setAttribute(Qt::WA_Hover);
    setAttribute(Qt::WA_MouseTracking);
    setFocusPolicy(Qt::StrongFocus);
}

CustomComboBox::~CustomComboBox()
{
    // The popup goes first, so that hiding it reports to no half-destroyed box.
    if (m_d->popup) {
        // The popup tests this pointer in hideEvent() and cancelClick(), so clearing it cuts both
        // ways back into the box.
        m_d->popup->m_comboBox = nullptr;
        delete m_d->popup;
    }
    delete m_d;
}

QIcon CustomComboBox::icon() const
{
    return m_d->icon;
}

void CustomComboBox::setIcon(const QIcon &icon)
{
    m_d->icon = icon;
    // An icon adds to sizeHint(), so the layout has to ask again; the alignments only affect
    // painting.
    updateGeometry();
    update();
}

Qt::Alignment CustomComboBox::iconAlignment() const
{
    return m_d->iconAlignment;
}

void CustomComboBox::setIconAlignment(Qt::Alignment alignment)
{
    m_d->iconAlignment = alignment;
    update();
}

Qt::Alignment CustomComboBox::alignment() const
{
    return m_d->alignment;
}

void CustomComboBox::setAlignment(Qt::Alignment alignment)
{
    m_d->alignment = alignment;
    update();
}

int CustomComboBox::popupButtons() const
{
    return m_d->popupButtons;
}

void CustomComboBox::setPopupButtons(int buttons)
{
    m_d->popupButtons = buttons;
    // Without a popup this does nothing, and showPopup() applies the stored set later.
    updatePopupButtons();
}

bool CustomComboBox::isModified() const
{
    return m_d->modified;
}

void CustomComboBox::setModified(bool modified)
{
    m_d->modified = modified;
    // Clearing the flag makes the present state the one to return to. On cancel this runs after
    // undoModified(), so it sees the restored value.
    if (!modified)
        saveDefaultState();
    updatePopupButtons();
    update();
}

CustomComboBoxPopup *CustomComboBox::popup() const
{
    return m_d->popup;
}

void CustomComboBox::showPopup()
{
    // Runs at every opening, so an override must cope with a popup that already exists.
    createPopup();
    CustomComboBoxPopup *popup = m_d->popup;
    if (!popup)
        return;
    if (QWidget *central = popup->centralWidget())
        central->updateGeometry();
    // Must come before the geometry is worked out, because it can raise the minimum size used
    // below.
    updatePopupButtons();

    // A box shown through a backstage host sits in a hidden window that only
    // input moves; opened from code, the window may still be elsewhere.
    BackstageWidget::requestGlobalPos(this);
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    const QRect screen = kvr_screenGeometry(topLeft, this);
    // The popup's minimum already keeps its buttons' row whole.
    const int popupWidth = qMin(std::max({popup->minimumWidth(), width(), popupWidthHint()}),
                                qMax(popup->minimumWidth(), screen.width()));
    // The widest of minimum, field and hint wins, then the screen limits it: 150, 120 and 200 give
    // 200, or 180 on a screen 180 wide.
    QRect geometry(topLeft + QPoint(0, height()), QSize(popupWidth, popup->sizeHint().height()));
    // Below the field, cut at the screen's bottom while its smallest size
    // fits there; else above it when there is more room above. Never past
    // the screen's sides.
    const int below = screen.bottom() - geometry.top() + 1;
    // Both counts are in pixel rows; the one for below adds 1 because bottom() is the last row
    // inside the rectangle.
    const int above = topLeft.y() - screen.top();
    if (below < geometry.height()) {
        if (below >= popup->minimumHeight() || below >= above) {
            geometry.setBottom(screen.bottom());
        } else {
            // With screen rows 0 to 999, a field at 900 that is 20 high, and a popup 300 high with
            // minimum 100, below is 80 and above is 900, so the popup covers rows 600 to 899.
            geometry.setHeight(qMin(geometry.height(), above));
            geometry.moveBottom(topLeft.y() - 1);
        }
    }
    // The left edge is settled last, so it stays visible if the popup is wider than the screen.
    geometry.moveRight(qMin(geometry.right(), screen.right()));
    geometry.moveLeft(qMax(geometry.left(), screen.left()));
    popup->setGeometry(geometry);

    // The effect shows the popup itself, unrolling away from the field, so only the other branch
    // calls show().
    if (QApplication::isEffectEnabled(Qt::UI_FadeMenu))
        qScrollEffect(popup, geometry.top() < topLeft.y() ? QEffects::UpScroll : QEffects::DownScroll, 150);
    else
        popup->show();
    if (QWidget *editor = editorWidget())
        editor->setFocus(Qt::OtherFocusReason);
}

void CustomComboBox::hidePopup()
{
    // The release of the press that opened the popup went to the popup.
    setArrowState(QStyle::State_None);
    // The flag alone decides here, whichever way the popup was closed.
    if (m_d->modified)
        Q_EMIT dataChanged();
}

void CustomComboBox::saveDefaultState()
{
}

int CustomComboBox::popupWidthHint() const
{
    // Zero never wins the maximum taken in showPopup().
    return 0;
}

void CustomComboBox::initStyleOption(QStyleOptionComboBox *option) const
{
    option->initFrom(this);
    option->editable = true;
    option->subControls = QStyle::SC_All;
    if (m_d->arrowState == QStyle::State_Sunken) {
        option->activeSubControls = QStyle::SC_ComboBoxArrow;
        option->state |= QStyle::State_Sunken;
    } else {
        option->activeSubControls = m_d->hoverControl;
    }
    const int iconExtent = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    option->iconSize = QSize(iconExtent, iconExtent);
    // The option's currentText isn't set here; an override can fill it, and sizeHint() and
    // paintEvent() will use it.
    option->currentIcon = m_d->icon;
}

void CustomComboBox::installPopup(CustomComboBoxPopup *popup, const QSize &size)
{
    m_d->popup = popup;
    popup->setCentralWidget(editorWidget());
    // Set before resize(), which then raises a smaller requested size to this floor.
    popup->setMinimumSize(PopupMinimumSize);
    popup->resize(size);
}

void CustomComboBox::updatePopupButtons()
{
    CustomComboBoxPopup *popup = m_d->popup;
    if (!popup)
        return;
    popup->okButton()->setVisible(m_d->popupButtons & EditorPopup::OkButton);
    popup->cancelButton()->setVisible(m_d->popupButtons & EditorPopup::CancelButton);
    popup->crossButton()->setVisible(m_d->popupButtons & EditorPopup::CrossButton);
    popup->okButton()->setEnabled(m_d->modified);
    // A minimum set on a window outweighs its layout's: the size grip would
    // shrink the popup until its buttons are cut. The layout is activated
    // first, so that the buttons just shown or hidden count.
    if (QLayout *layout = popup->layout()) {
        layout->activate();
        // Takes the larger value per dimension: a layout needing 210 by 60 gives 210 by 100.
        popup->setMinimumSize(PopupMinimumSize.expandedTo(layout->totalMinimumSize()));
    }
}

void CustomComboBox::setArrowState(QStyle::StateFlag state)
{
    if (m_d->arrowState == state)
        return;
    m_d->arrowState = state;
    // Built after the new state is stored; only the arrow's area is repainted.
    QStyleOptionComboBox option;
    initStyleOption(&option);
    update(style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this));
}

bool CustomComboBox::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove: {
        QStyleOptionComboBox option;
        initStyleOption(&option);
        const QPoint pos = static_cast<QHoverEvent *>(event)->position().toPoint();
        const QStyle::SubControl control = event->type() == QEvent::HoverLeave
                                               ? QStyle::SC_None
                                               : style()->hitTestComplexControl(QStyle::CC_ComboBox, &option, pos, this);
        // Moves within one sub-control stop here, so they cause no repaint.
        if (control != m_d->hoverControl) {
            const QRect oldRect = m_d->hoverRect;
            m_d->hoverControl = control;
            m_d->hoverRect = control == QStyle::SC_None
                                 ? QRect()
                                 : style()->subControlRect(QStyle::CC_ComboBox, &option, control, this);
            if (testAttribute(Qt::WA_Hover)) {
                update(oldRect);
                update(m_d->hoverRect);
            }
        }
        break;
    }
    default:
        break;
    }
    return QWidget::event(event);
}

QSize CustomComboBox::sizeHint() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRectF bounds = QFontMetricsF(font()).boundingRect(option.currentText);
    const int textHeight = int(std::ceil(bounds.height()));
    // Text 13 high gives 16 and text 15 high gives 17; the style adds its frame and arrow at the
    // end.
    QSize size(int(std::ceil(bounds.width())), textHeight < 14 ? 16 : textHeight + 2);
    if (!m_d->icon.isNull()) {
        // A 16 pixel icon needs a height of at least 18 and adds 20 to the width.
        size.setHeight(qMax(size.height(), option.iconSize.height() + 2));
        size.setWidth(size.width() + option.iconSize.width() + 4);
    }
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, size, this);
}

void CustomComboBox::mousePressEvent(QMouseEvent *event)
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QStyle::SubControl control =
        style()->hitTestComplexControl(QStyle::CC_ComboBox, &option, event->position().toPoint(), this);
    if (event->button() == Qt::LeftButton && control == QStyle::SC_ComboBoxArrow) {
        event->accept();
        // Set before the popup opens so that the arrow is drawn pressed.
        setArrowState(QStyle::State_Sunken);
        showPopup();
        return;
    }
    QWidget::mousePressEvent(event);
}

void CustomComboBox::mouseReleaseEvent(QMouseEvent *event)
{
    setArrowState(QStyle::State_None);
    QWidget::mouseReleaseEvent(event);
}

void CustomComboBox::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Keys from the keypad carry an extra modifier that would make the exact comparisons below
    // fail.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (((key == Qt::Key_Space || key == Qt::Key_F4) && modifiers == Qt::NoModifier)
        || (key == Qt::Key_Down && modifiers == Qt::AltModifier)) {
        // Hosts hand keys on ignored; the host would act on this one too.
        event->accept();
        showPopup();
        return;
    }
    // Lets other keys travel on to the parent widget.
    event->ignore();
}

void CustomComboBox::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The frame is drawn first, since the icon and text go on top of it, inside the edit field.
    style()->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, this);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this).adjusted(1, 0, -1, 0);
    kvr_paint_icon_and_text(painter, Qt::LeftToRight, option.palette, field, option.currentIcon, option.iconSize,
                            option.state & QStyle::State_Enabled, m_d->iconAlignment, option.currentText,
                            m_d->alignment, Qt::ElideRight, 5, nullptr, QString(), Qt::CaseInsensitive);
}

} // namespace Kavrin
