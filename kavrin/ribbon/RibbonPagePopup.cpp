/*
 * Opens a popup window that wears the ribbon bar's look and draws the frame for the bar's current
 * page. popup() copies font and palette first, then settles the vertical position, then shows the
 * window. While it is open, event() hands presses on a tab to that tab, and hiding repaints the
 * bar. The page is looked up again at each paint, so no page pointer is kept here.
 */
#include "kavrin/ribbon/RibbonPagePopup.h"

#include "kavrin/base/RibbonStyleOption.h"
#include "kavrin/base/ScreenHelpers.h"
#include "kavrin/ribbon/RibbonBar.h"
#include "kavrin/ribbon/RibbonPage.h"
#include "kavrin/ribbon/RibbonTabBar.h"
#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/CommonStyle_p.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

namespace Kavrin {

RibbonPagePopup::RibbonPagePopup(RibbonBar *ribbonBar)
    : QWidget(ribbonBar, Qt::Popup)
    , m_ribbonBar(ribbonBar)
{
}

RibbonPagePopup::~RibbonPagePopup() = default;

void RibbonPagePopup::adoptBarLook()
{
    QFont font = m_ribbonBar->font();
    // setFont() fills attributes not marked as resolved from the default font, so without the full
    // mask a size the bar merely inherited would be lost.
    font.setResolveMask(QFont::AllPropertiesResolved);
    setFont(font);
    QPalette palette = m_ribbonBar->palette();
    palette.setResolveMask(0xffffffffffffffffULL);
    setPalette(palette);
}

void RibbonPagePopup::popup(const QRect &globalRect)
{
    adoptBarLook();
    QRect rect = globalRect;
    const QRect available = kvr_availableGeometry(m_ribbonBar);
    if (available.height() < rect.top() + rect.height())
        rect.moveTop(available.height() - rect.height());
    // Must follow the bottom check, which can push the top negative: a 900 high rectangle with 800
    // available moves to -100, then back to 0, so the top edge wins.
    if (rect.top() < 0)
        rect.moveTop(0);
    setGeometry(rect);
    show();
}

bool RibbonPagePopup::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (m_ribbonBar->isMinimized()) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            // An open popup receives presses made outside it too, so the widget under the cursor
            // is looked up by global position.
            if (auto *tab = qobject_cast<RibbonTab *>(QApplication::widgetAt(mouse->globalPosition().toPoint()))) {
                // The tab decides whether the popup closes.
                const char *slot = event->type() == QEvent::MouseButtonPress ? "clicked" : "dblClicked";
                // Queued, so the tab reacts only after this handler has returned. The slot is
                // found by name at run time; renaming it in RibbonTab would still compile.
                QMetaObject::invokeMethod(tab, slot, Qt::QueuedConnection);
                // Skips QWidget::event(), which closes a popup on a press outside its rectangle.
                return true;
            }
        }
        break;
    case QEvent::Hide:
        m_ribbonBar->update();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void RibbonPagePopup::paintEvent(QPaintEvent *)
{
    RibbonPage *page = m_ribbonBar->page(m_ribbonBar->currentPageIndex());
    if (!page)
        return;
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(palette().color(QPalette::Window));
    {
        // The frame is drawn into an opaque image first, with the same option values as on screen,
        // so drawPopupEdge() gets the ground its edge lies on. The inner scope ends this painter
        // before the image is used.
        QPainter probe(&image);
        RibbonStyleOption option;
        option.initFrom(this);
        option.contextColor = page->contextColor();
        style()->drawPrimitive(static_cast<QStyle::PrimitiveElement>(CommonStyle::PE_RibbonBarFrame), &option, &probe,
                               this);
    }
    QPainter painter(this);
    RibbonStyleOption option;
    option.initFrom(this);
    option.contextColor = page->contextColor();
    style()->drawPrimitive(static_cast<QStyle::PrimitiveElement>(CommonStyle::PE_RibbonBarFrame), &option, &painter,
                           this);
    // The page drops over the document: an edge 3:1 from both its ground and
    // what lies under it tells where it ends (its frame's line stood
    // 1.4-1.9:1).
    const QPalette &pal = palette();
    CommonStylePrivate::drawPopupEdge(&painter, image, pal.color(QPalette::Shadow),
                                      { pal.color(QPalette::Base), pal.color(QPalette::Window) });
}

} // namespace Kavrin

#include "moc_RibbonPagePopup.cpp"
