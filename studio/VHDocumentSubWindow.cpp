/*
 * Stands between a close request and the window: a modified document makes closeEvent ask first,
 * and only an accepted answer passes the event on to QMdiSubWindow.
 */
#include "studio/VHDocumentSubWindow.h"

#include "studio/VHDocumentPanel.h"

#include "design/document/IStyleDocument.h"

#include <QCloseEvent>
#include <QMessageBox>

VHDocumentSubWindow::VHDocumentSubWindow(QWidget *parent)
    : QMdiSubWindow(parent)
{
}

VHDocumentSubWindow::~VHDocumentSubWindow() = default;

VHDocumentPanel *VHDocumentSubWindow::documentPanel() const
{
    // Null when the window holds no widget or one of another type; closeEvent then closes without
    // asking.
    return qobject_cast<VHDocumentPanel *>(widget());
}

void VHDocumentSubWindow::closeEvent(QCloseEvent *event)
{
    VHDocumentPanel *panel = documentPanel();
    IStyleDocument *document = panel ? panel->document() : nullptr;
    if (document && document->isModified()) {
        const QMessageBox::StandardButton answer = QMessageBox::question(
            this, tr("Save Changes"),
            tr("The document \"%1\" has unsaved changes.\nDo you want to save them before closing?")
                .arg(document->name()),
            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
        // Discard skips the handler, and Save with no handler set counts as not saved, so the
        // window stays.
        const bool close = answer == QMessageBox::Discard
                           || (answer == QMessageBox::Save && m_saveHandler && m_saveHandler());
        if (!close) {
            event->ignore();
            return;
        }
    }
    QMdiSubWindow::closeEvent(event);
}
