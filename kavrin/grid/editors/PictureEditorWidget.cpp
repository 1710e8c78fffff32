/*
 * Shows a picture in a scroll area and lets the user load, save, copy, paste, zoom and print it
 * from a context menu or by shortcut. The label holds the picture at its original size, and
 * zooming only resizes the label, so saving, copying and printing work on the full picture.
 * Loading and pasting go through setPixmapInternal with the changed flag, which marks the widget
 * modified and emits pictureChanged; setPixmap takes the same path without either. The file and
 * print dialogs run under a PopupHold.
 */
#include "kavrin/grid/editors/PictureEditorWidget.h"

#include "kavrin/grid/editors/EditorPopup.h"
#include "kavrin/grid/views/GridBase.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>

namespace Kavrin {

class PictureEditorWidgetPrivate
{
public:
    QLabel *imageLabel = nullptr;
    QAction *loadAct = nullptr;
    QAction *saveAct = nullptr;
    QAction *copyAct = nullptr;
    QAction *pasteAct = nullptr;
    QAction *zoomInAct = nullptr;
    QAction *zoomOutAct = nullptr;
    QAction *adjustSizeAct = nullptr;
    QAction *actualSizeAct = nullptr;
    QAction *printAct = nullptr;
    QMenu *contextMenu = nullptr;
    double scaleFactor = 1.0;
    bool modified = false;
};

namespace {

// Keeps the popup that holds the widget open while one of its dialogs is up.
class PopupHold
{
public:
    explicit PopupHold(const QWidget *widget)
        : m_popup(qobject_cast<EditorPopup *>(widget->parentWidget()))
    {
        if (m_popup)
            m_popup->setAutoHiding(true);
    }
    ~PopupHold()
    {
        if (m_popup)
            m_popup->setAutoHiding(false);
    }
    Q_DISABLE_COPY_MOVE(PopupHold)

private:
    // A dialog runs its own event loop, in which the popup may be destroyed; the guarded pointer
    // turns null then, and the destructor skips it.
    QPointer<EditorPopup> m_popup;
};

} // namespace

PictureEditorWidget::PictureEditorWidget(QWidget *parent)
    : QScrollArea(parent)
    , m_d(new PictureEditorWidgetPrivate)
{
    create();
}

PictureEditorWidget::~PictureEditorWidget()
{
    delete m_d;
}

void PictureEditorWidget::create()
{
    setAlignment(Qt::AlignCenter);
    setBackgroundRole(QPalette::Light);
    m_d->imageLabel = new QLabel;
    // Makes the label stretch its pixmap to its own size, which is what lets zoomImage work by
    // resizing alone.
    m_d->imageLabel->setScaledContents(true);
    m_d->imageLabel->adjustSize();
    // The scroll area takes ownership of the label, so the destructor does not delete it.
    setWidget(m_d->imageLabel);

    m_d->contextMenu = new QMenu(this);
    // Builds an action owned by this widget, connects it to a slot and appends it to the context
    // menu, so the order of the calls below is the order of the menu.
    auto makeAction = [this](const char *text, QKeySequence::StandardKey key, void (PictureEditorWidget::*slot)()) {
        auto *action = new QAction(GridBase::tr_compatible(text), this);
        if (key != QKeySequence::UnknownKey) {
            action->setShortcuts(key);
            // Only while the widget has the focus: the grid around it keeps its own keys.
            action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            // A shortcut limited to the widget works only if the action is added to that widget;
            // being in the context menu is not enough.
            QWidget::addAction(action);
        }
        connect(action, &QAction::triggered, this, slot);
        m_d->contextMenu->addAction(action);
        return action;
    };
    m_d->loadAct = makeAction("Load", QKeySequence::Open, &PictureEditorWidget::load);
    m_d->saveAct = makeAction("Save", QKeySequence::Save, &PictureEditorWidget::save);
    m_d->contextMenu->addSeparator();
    m_d->copyAct = makeAction("Copy", QKeySequence::Copy, &PictureEditorWidget::copy);
    m_d->pasteAct = makeAction("Paste", QKeySequence::Paste, &PictureEditorWidget::paste);
    m_d->zoomInAct = makeAction("Zoom In", QKeySequence::ZoomIn, &PictureEditorWidget::zoomIn);
    m_d->zoomOutAct = makeAction("Zoom Out", QKeySequence::ZoomOut, &PictureEditorWidget::zoomOut);
    m_d->contextMenu->addSeparator();
    m_d->adjustSizeAct = makeAction("A&djust Size", QKeySequence::UnknownKey, &PictureEditorWidget::adjustSize);
    m_d->actualSizeAct = makeAction("&Actual Size", QKeySequence::UnknownKey, &PictureEditorWidget::actualSize);
    // makeAction adds only actions with a key to the widget, so these two are added here.
    QWidget::addAction(m_d->adjustSizeAct);
    QWidget::addAction(m_d->actualSizeAct);
    m_d->contextMenu->addSeparator();
    m_d->printAct = makeAction("&Print", QKeySequence::UnknownKey, &PictureEditorWidget::print);
}

void PictureEditorWidget::setPixmap(const QPixmap &pixmap)
{
    setPixmapInternal(pixmap, false);
}

QPixmap PictureEditorWidget::pixmap() const
{
    return m_d->imageLabel->pixmap();
}

bool PictureEditorWidget::isModified() const
{
    return m_d->modified;
}

void PictureEditorWidget::setModified(bool modified)
{
    m_d->modified = modified;
}

double PictureEditorWidget::scaleFactor() const
{
    return m_d->scaleFactor;
}

void PictureEditorWidget::setPixmapInternal(const QPixmap &pixmap, bool changed)
{
    m_d->imageLabel->setPixmap(pixmap);
    m_d->imageLabel->adjustSize();
    // Set before the signal goes out, so that a slot asking isModified() sees the new state.
    m_d->modified = changed;
    if (changed)
        Q_EMIT pictureChanged();
}

void PictureEditorWidget::load()
{
    const PopupHold hold(this);
    const QString fileName =
        QFileDialog::getOpenFileName(parentWidget(), GridBase::tr_compatible("Open File"), QDir::currentPath());
    if (!fileName.isEmpty())
        loadImage(fileName);
}

void PictureEditorWidget::loadImage(const QString &fileName)
{
    QPixmap pixmap;
    // A file that cannot be read as a picture leaves the current one and its modified state as
    // they are.
    if (pixmap.load(fileName))
        setPixmapInternal(pixmap, true);
}

void PictureEditorWidget::save()
{
    const PopupHold hold(this);
    QStringList formats;
    const QList<QByteArray> supported = QImageWriter::supportedImageFormats();
    // Each format becomes a filter of its own, as in "BMP;;PNG", so the selected filter comes back
    // as a bare format name that saveImage can use both as suffix and as writer format.
    for (const QByteArray &format : supported)
        formats.append(QString::fromLatin1(format).toUpper());
    QString selectedFilter;
    const QString fileName =
        QFileDialog::getSaveFileName(this, GridBase::tr_compatible("Save As"), QDir::currentPath() + QStringLiteral("/image"),
                                     formats.join(QStringLiteral(";;")), &selectedFilter);
    if (!fileName.isEmpty())
        saveImage(fileName, selectedFilter);
}

void PictureEditorWidget::saveImage(const QString &fileName, const QString &format)
{
    const QPixmap picture = pixmap();
    if (picture.isNull() || format.isEmpty())
        return;
    const QFileInfo chosen(fileName);
    // The dialog confirmed the chosen name only: a name rebuilt with the
    // format's suffix may be another file, which is not replaced unasked.
    QString target = fileName;
    // With the format PNG, "photo.png" is kept because case is ignored, while "photo" or
    // "photo.txt" becomes "photo.PNG".
    if (chosen.suffix().compare(format, Qt::CaseInsensitive) != 0) {
        target = chosen.absolutePath() + QLatin1Char('/') + chosen.baseName() + QLatin1Char('.') + format;
        if (QFileInfo::exists(target)) {
            const QString question = GridBase::tr_compatible("%1 already exists.\nDo you want to replace it?")
                                         .arg(QDir::toNativeSeparators(target));
            // No is the default button, and any answer other than Yes leaves without writing.
            if (QMessageBox::question(this, GridBase::tr_compatible("Save As"), question,
                                      QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                != QMessageBox::Yes)
                return;
        }
    }
    // Written beside the old file and renamed over it only when whole.
    QSaveFile file(target);
    QString error;
    if (file.open(QIODevice::WriteOnly)) {
        QImageWriter writer(&file, format.toLatin1());
        if (writer.write(picture.toImage())) {
            // The only successful way out. Failing to open, encode or commit fills the error text
            // and ends at the message below.
            if (file.commit())
                return;
            error = file.errorString();
        } else {
            error = writer.errorString();
            // Drops the partly written data, so an existing file at the target keeps its old
            // contents.
            file.cancelWriting();
        }
    } else {
        error = file.errorString();
    }
    QMessageBox::critical(this, GridBase::tr_compatible("Save As"),
                          GridBase::tr_compatible("The picture could not be saved as %1:\n%2")
                              .arg(QDir::toNativeSeparators(target), error));
}

void PictureEditorWidget::copy()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    const QPixmap picture = pixmap();
    if (clipboard && !picture.isNull())
        clipboard->setPixmap(picture);
}

void PictureEditorWidget::paste()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    const QMimeData *data = clipboard->mimeData();
    if (!data || !data->hasImage())
        return;
    // The clipboard may announce an image that does not convert to a pixmap; the current picture
    // then stays.
    const QPixmap picture = clipboard->pixmap();
    if (!picture.isNull())
        setPixmapInternal(picture, true);
}

void PictureEditorWidget::zoomImage(double factor)
{
    const QPixmap picture = pixmap();
    if (picture.isNull())
        return;
    // The factor is absolute, measured against the picture's original size and not its present
    // one. A 200 by 100 picture at 1.5 gives a label of 300 by 150.
    m_d->scaleFactor = factor;
    m_d->imageLabel->resize(qRound(picture.width() * factor), qRound(picture.height() * factor));
    // The limits only switch the actions. Starting from 1.0, five steps in reach about 3.05 and
    // disable zooming in; five steps out reach about 0.328 and disable zooming out. adjustSize may
    // still set a factor beyond either limit.
    m_d->zoomInAct->setEnabled(m_d->scaleFactor < 3.0);
    m_d->zoomOutAct->setEnabled(m_d->scaleFactor > 0.333);
}

void PictureEditorWidget::zoomIn()
{
    // 1.25 and 0.8 are reciprocals, so one step in followed by one step out returns to the same
    // zoom.
    zoomImage(m_d->scaleFactor * 1.25);
}

void PictureEditorWidget::zoomOut()
{
    zoomImage(m_d->scaleFactor * 0.8);
}

// Fits the picture to the viewport. It hides QWidget::adjustSize, so a call on this class scales
// the picture and does not resize the widget.
void PictureEditorWidget::adjustSize()
{
    const QPixmap picture = pixmap();
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0)
        return;
    // The room without scroll bars: a fitted picture needs none.
    const QSize room = maximumViewportSize();
    // The smaller ratio keeps the whole picture visible: a 600 by 300 picture in a room of 300 by
    // 200 has ratios 0.5 and 0.67, and 0.5 shows it at 300 by 150. Small pictures are enlarged the
    // same way.
    zoomImage(qMin(double(room.width()) / picture.width(), double(room.height()) / picture.height()));
}

void PictureEditorWidget::actualSize()
{
    zoomImage(1.0);
}

void PictureEditorWidget::print()
{
    const PopupHold hold(this);
    const QPixmap picture = pixmap();
    if (picture.isNull())
        return;
    QPrinter printer(QPrinter::ScreenResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QPainter painter(&printer);
    const QRect viewport = painter.viewport();
    QSize size = picture.size();
    // Finds the largest area on the page with the picture's proportions: a 400 by 200 picture on
    // an 800 by 1000 page gets 800 by 400.
    size.scale(viewport.size(), Qt::KeepAspectRatio);
    painter.setViewport(viewport.x(), viewport.y(), size.width(), size.height());
    // Maps picture pixels onto that area, so drawing at 0, 0 in the picture's own size fills it.
    painter.setWindow(picture.rect());
    painter.drawPixmap(0, 0, picture);
}

void PictureEditorWidget::contextMenuEvent(QContextMenuEvent *event)
{
    // popup() returns at once, unlike exec(); the menu belongs to the widget and is reused each
    // time.
    m_d->contextMenu->popup(event->globalPos());
}

} // namespace Kavrin
