/*
 * Builds an options dialog with a list of page names on the left and the chosen page on the right.
 * Each added page is put in a wrapper with an icon and description header, and a list row is
 * created for it. A change of the current row hides the old wrapper and shows the new one. List
 * rows and the stored pages share one index, so both must grow together. Showing the dialog puts
 * the ribbon's customize manager into edit mode, and accepting or rejecting it ends that mode.
 */
#include "kavrin/ribbon/RibbonCustomizeDialog.h"
#include "kavrin/ribbon/RibbonCustomizeDialog_p.h"

#include "kavrin/base/ScreenHelpers.h"
#include "kavrin/ribbon/RibbonBar.h"
#include "kavrin/ribbon/RibbonBarCustomizePage.h"
#include "kavrin/ribbon/RibbonCustomizeManager.h"
#include "kavrin/ribbon/RibbonMainWindow.h"
#include "kavrin/ribbon/RibbonQuickAccessBarCustomizePage.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaMethod>
#include <QShowEvent>
#include <QSpacerItem>
#include <QStyleOption>
#include <QVBoxLayout>

namespace Kavrin {

namespace {
// The macro only marks the text for translation; init() translates it when a dialog is built.
const char KvrRibbonOptionsString[] = QT_TRANSLATE_NOOP("Kavrin::RibbonBar", "Options");
const char kvr_logoResource[] = ":/res/kavrinlogo32x32.png";
} // namespace

// RibbonCustomizeListWidget

RibbonCustomizeListWidget::RibbonCustomizeListWidget(QWidget *parent)
    : QListWidget(parent)
{
    // Page names sat two pixels from the list's border.
    setSpacing(3);
}

// Measures the widest page name with two extra letters as slack, then adds the spacing on both
// sides. A widest text of 80 with a spacing of 3 gives 86, and an empty list gives 6.
int RibbonCustomizeListWidget::textWidth() const
{
    QStyleOption option;
    option.initFrom(this);
    int width = 0;
    for (int row = 0; row < count(); ++row) {
        const QString text = item(row)->text() + QStringLiteral("XX");
        width = qMax(width, option.fontMetrics.boundingRect(text).width());
    }
    return width + 2 * spacing();
}

QSize RibbonCustomizeListWidget::sizeHint() const
{
    return QSize(textWidth(), QListWidget::sizeHint().height());
}

// The minimum uses the same width as the hint, so the layout does not squeeze the list below its
// longest name.
QSize RibbonCustomizeListWidget::minimumSizeHint() const
{
    return QSize(textWidth(), QListWidget::minimumSizeHint().height());
}

// RibbonCustomizePageWidget

RibbonCustomizePageWidget::RibbonCustomizePageWidget(QWidget *parent)
    : QWidget(parent)
    , m_iconLabel(new QLabel(this))
    , m_descriptionLabel(new QLabel(this))
    , m_headerLayout(new QHBoxLayout)
    , m_layout(new QVBoxLayout(this))
{
    QFont font = m_descriptionLabel->font();
    font.setBold(true);
    m_descriptionLabel->setFont(font);
    m_headerLayout->addWidget(m_iconLabel);
    m_headerLayout->addWidget(m_descriptionLabel, 1);
    m_layout->addLayout(m_headerLayout);
}

// The header is filled from the page's own window icon, status tip and window title, so these must
// be set before the page is added. They are read once and later changes are not followed.
void RibbonCustomizePageWidget::setContent(QWidget *content)
{
    m_content = content;
    QPixmap pixmap;
    const QIcon icon = content->windowIcon();
    if (!icon.isNull())
        pixmap = icon.pixmap(QSize(32, 32), QIcon::Normal, QIcon::Off);
    else
        pixmap = QPixmap(QString::fromLatin1(kvr_logoResource));
    m_iconLabel->setPixmap(pixmap);
    m_descriptionLabel->setText(content->statusTip());
    // Adding the page to the layout makes the wrapper its parent, and so its owner.
    m_layout->addWidget(content);
    // addPage() reads this title back for the list row.
    setWindowTitle(content->windowTitle());
}

// RibbonCustomizePageItem

RibbonCustomizePageItem::RibbonCustomizePageItem(const QString &text, RibbonCustomizePageWidget *widget)
    : QListWidgetItem(text, nullptr, QListWidgetItem::Type)
    , m_widget(widget)
{
}

// RibbonCustomizeDialogPrivate

RibbonCustomizeDialogPrivate::RibbonCustomizeDialogPrivate(RibbonCustomizeDialog *dialog)
    : m_dialog(dialog)
{
}

void RibbonCustomizeDialogPrivate::init()
{
    RibbonCustomizeDialog *dialog = m_dialog;
    dialog->setWindowFlags(dialog->windowFlags() & ~Qt::WindowContextHelpButtonHint);
    dialog->setWindowTitle(kvr_ribbonTranslate(KvrRibbonOptionsString));
    const QRect available = kvr_availableGeometry(dialog);
    // Two fifths of the available screen area each way, for example 768 by 432 on 1920 by 1080.
    dialog->resize((2 * available.width()) / 5, (2 * available.height()) / 5);

    m_verticalLayout = new QVBoxLayout(dialog);
    m_verticalLayout->setContentsMargins(2, 2, 2, 6);
    m_horizontalLayout = new QHBoxLayout();
    m_horizontalLayout->setSpacing(1);

    m_listPage = new RibbonCustomizeListWidget(dialog);
    m_listPage->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_listPage->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_horizontalLayout->addWidget(m_listPage, 0, Qt::AlignLeft);

    m_pageFrame = new QFrame(dialog);
    m_pageFrame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_pageFrame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    m_pageFrame->setAutoFillBackground(false);
    m_horizontalLayout->addWidget(m_pageFrame, 1);
    m_verticalLayout->addLayout(m_horizontalLayout);

    m_buttonBox = new QDialogButtonBox(dialog);
    m_buttonBox->setOrientation(Qt::Horizontal);
    m_buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    m_verticalLayout->addWidget(m_buttonBox);
    connect(m_buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);

    m_pageVBoxLayout = new QVBoxLayout(m_pageFrame);
    m_pageVBoxLayout->setSpacing(0);
    m_pageVBoxLayout->addSpacing(0);
    // This spacer must stay the last item: addPage() inserts wrappers just before it, and
    // switchToPage() looks it up at the end to change its policy.
    m_pageVBoxLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Ignored, QSizePolicy::MinimumExpanding));

    connect(m_listPage, &QListWidget::currentRowChanged, this, &RibbonCustomizeDialogPrivate::switchToPage);
}

// The cast holds because addPage() puts nothing but RibbonCustomizePageItem into the list. A row
// that does not exist, such as -1, gives null.
RibbonCustomizePageWidget *RibbonCustomizeDialogPrivate::wrapperAt(int row) const
{
    auto *item = static_cast<RibbonCustomizePageItem *>(m_listPage->item(row));
    return item ? item->pageWidget() : nullptr;
}

void RibbonCustomizeDialogPrivate::addPage(QWidget *page)
{
    if (!page) {
        qWarning("RibbonCustomizeDialogPrivate::addPage: Cannot insert null page");
        return;
    }
    auto *wrapper = new RibbonCustomizePageWidget(m_pageFrame);
    wrapper->setContent(page);

    const QMetaObject *meta = page->metaObject();
    // A page may be a plain QWidget, so its slots are looked up by name and connected only if
    // present. The direct connection runs them inside QDialog::accept() or reject(), before the
    // edit mode is switched off.
    if (meta->indexOfSlot("accepted()") >= 0)
        connect(m_dialog, SIGNAL(accepted()), page, SLOT(accepted()), Qt::DirectConnection);
    if (meta->indexOfSlot("rejected()") >= 0)
        connect(m_dialog, SIGNAL(rejected()), page, SLOT(rejected()), Qt::DirectConnection);

    // The page is appended here and its row below, which keeps the index in m_pages equal to the
    // list row.
    m_pages.append(page);

    const bool enabled = m_pageVBoxLayout->isEnabled();
    // The layout is switched off until the wrapper is hidden, so the new page does not disturb the
    // one on show.
    m_pageVBoxLayout->setEnabled(false);
    m_pageVBoxLayout->insertWidget(m_pageVBoxLayout->count() - 1, wrapper);
    // An explicit hide also keeps the wrapper from appearing together with its parent frame.
    wrapper->hide();
    m_pageVBoxLayout->setEnabled(enabled);

    m_listPage->addItem(new RibbonCustomizePageItem(wrapper->windowTitle(), wrapper));
}

// Handles row changes from the user and from setCurrentRow(). With row -1 the old page is hidden
// and nothing takes its place.
void RibbonCustomizeDialogPrivate::switchToPage(int currentRow)
{
    if (currentRow != m_currentPage) {
        if (RibbonCustomizePageWidget *previous = wrapperAt(m_currentPage)) {
            previous->hide();
            if (QWidget *parent = previous->parentWidget())
                parent->update();
        }
    }
    m_currentPage = currentRow;
    RibbonCustomizePageWidget *wrapper = wrapperAt(currentRow);
    if (!wrapper)
        return;
    wrapper->show();

    // The first control of the page takes the focus.
    QWidget *candidate = wrapper->nextInFocusChain();
    // The focus chain is a ring through the whole window, so the walk ends on returning to the
    // wrapper or after 100 steps, and widgets outside the wrapper are passed over.
    for (int i = 0; i < 100 && candidate && candidate != wrapper; ++i, candidate = candidate->nextInFocusChain()) {
        if ((candidate->focusPolicy() & Qt::TabFocus) && wrapper->isAncestorOf(candidate)) {
            candidate->setFocus(Qt::OtherFocusReason);
            break;
        }
    }

    // A page that does not grow sits at the top; one that grows fills the frame.
    const int index = m_pageVBoxLayout->indexOf(wrapper);
    QLayoutItem *item = index >= 0 ? m_pageVBoxLayout->itemAt(index) : nullptr;
    const bool expands = item && (item->expandingDirections() & Qt::Vertical);
    if (QSpacerItem *spacer = m_pageVBoxLayout->itemAt(m_pageVBoxLayout->count() - 1)->spacerItem())
        spacer->changeSize(0, 0, QSizePolicy::Ignored, expands ? QSizePolicy::Ignored : QSizePolicy::MinimumExpanding);
    // A changed spacer takes effect only once the layout is invalidated.
    m_pageVBoxLayout->invalidate();
    m_pageFrame->repaint();
}

// The bar is taken from the first page of one of the two known kinds, and the search ends there
// even if that page has no bar or the bar has no manager. Other pages are skipped.
void RibbonCustomizeDialogPrivate::setCustomizeMode(bool edit)
{
    for (QWidget *page : qAsConst(m_pages)) {
        RibbonBar *bar = nullptr;
        if (auto *ribbonPage = qobject_cast<RibbonBarCustomizePage *>(page))
            bar = ribbonPage->ribbonBar();
        else if (auto *quickAccessPage = qobject_cast<RibbonQuickAccessBarCustomizePage *>(page))
            bar = quickAccessPage->ribbonBar();
        else
            continue;
        if (bar && bar->customizeManager())
            bar->customizeManager()->setEditMode(edit);
        return;
    }
}

// RibbonCustomizeDialog

RibbonCustomizeDialog::RibbonCustomizeDialog(QWidget *parent)
    : QDialog(parent)
    , m_d(new RibbonCustomizeDialogPrivate(this))
{
    m_d->init();
}

RibbonCustomizeDialog::~RibbonCustomizeDialog()
{
    delete m_d;
}

void RibbonCustomizeDialog::addPage(QWidget *page)
{
    m_d->addPage(page);
}

void RibbonCustomizeDialog::setCurrentPage(QWidget *page)
{
    const int index = m_d->m_pages.indexOf(page);
    if (index < 0)
        return;
    // Called while the dialog shows, the page shown so far must make way.
    if (index != m_d->m_currentPage) {
        // switchToPage() cannot do this, because m_currentPage is already the new index when the
        // row change reaches it.
        if (RibbonCustomizePageWidget *previous = m_d->wrapperAt(m_d->m_currentPage))
            previous->hide();
    }
    m_d->m_currentPage = index;
    m_d->m_listPage->setCurrentRow(index);
    // If the row was already current, setCurrentRow() sends no signal, so the wrapper is shown
    // here as well.
    if (RibbonCustomizePageWidget *wrapper = m_d->wrapperAt(index))
        wrapper->show();
}

QWidget *RibbonCustomizeDialog::page(int index) const
{
    // An index out of range gives null.
    return m_d->m_pages.value(index);
}

int RibbonCustomizeDialog::pageCount() const
{
    return int(m_d->m_pages.size());
}

// hideEvent() has hidden the wrappers, and selecting the row that is already current sends no
// signal. The current wrapper is therefore shown directly when the dialog opens again.
void RibbonCustomizeDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_d->setCustomizeMode(true);
    if (m_d->m_currentPage != -1) {
        m_d->m_listPage->setCurrentRow(m_d->m_currentPage);
        if (RibbonCustomizePageWidget *wrapper = m_d->wrapperAt(m_d->m_currentPage))
            wrapper->show();
    }
}

void RibbonCustomizeDialog::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    for (int row = 0; row < m_d->m_listPage->count(); ++row) {
        if (RibbonCustomizePageWidget *wrapper = m_d->wrapperAt(row))
            wrapper->hide();
    }
}

// The base call comes first: it emits accepted(), so the pages' slots run while the bar is still
// in edit mode.
void RibbonCustomizeDialog::accept()
{
    QDialog::accept();
    m_d->setCustomizeMode(false);
}

// Keeps the same order as accept(). Escape and closing the window also arrive here through
// QDialog, so the edit mode ends for them too.
void RibbonCustomizeDialog::reject()
{
    QDialog::reject();
    m_d->setCustomizeMode(false);
}

} // namespace Kavrin
