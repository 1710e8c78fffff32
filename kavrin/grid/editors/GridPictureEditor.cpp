/*
 * Paints a picture in the cell, scaled or at its own size, and swaps in a picture widget while the
 * cell is edited. Outside an edit, updateContext decodes the value once into m_cellPicture and
 * paintEvent draws from that copy; during one, the value goes to the widget, and pictureChanged
 * sends a change back in the column's edit type. The repository half holds the paint settings,
 * whose setters call changed(), and derives text and proportions from the value itself.
 * m_fittedScale tells a scale set by fitting from one the user chose.
 */
#include "kavrin/grid/editors/GridPictureEditor.h"

#include "kavrin/base/GridEditorStyleOption.h"
#include "kavrin/grid/GridEditorSite.h"
#include "kavrin/grid/editors/PictureEditorWidget.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridPixmapConversion.h"
#include "kavrin/grid/views/GridViewBase.h"

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QStyle>

namespace Kavrin {

namespace {

// Image bytes are decoded; the image types go through Qt's conversion, which
// leaves the image null for a value it cannot convert.
QImage imageFromVariant(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QByteArray:
        return QImage::fromData(value.toByteArray());
    case QMetaType::QPixmap:
    case QMetaType::QIcon:
    case QMetaType::QImage:
    case QMetaType::QBitmap: {
        QImage image;
        QMetaType::convert(value.metaType(), value.constData(), QMetaType::fromType<QImage>(), &image);
        return image;
    }
    default:
        return QImage();
    }
}

QPixmap transparentPicture()
{
    // A pixmap with sides, unlike the null one; its pixels are undefined until fill() clears them.
    QPixmap pixmap(8, 8);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

} // namespace

GridPictureEditorRepository::GridPictureEditorRepository()
{
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_defaultDisplayValue = kvr_pixmap_to_variant(QMetaType::QByteArray, transparentPicture());
    m_defaultEditValue = m_defaultDisplayValue;
}

GridEditor *GridPictureEditorRepository::createEditor()
{
    return new GridPictureEditor();
}

QVariant GridPictureEditorRepository::convertToVariant(int metaTypeId, const QPixmap &pixmap)
{
    return kvr_pixmap_to_variant(metaTypeId, pixmap);
}

void GridPictureEditorRepository::setTransformMode(Qt::TransformationMode mode)
{
    m_transformMode = mode;
    changed();
}

void GridPictureEditorRepository::setAspectRatioMode(Qt::AspectRatioMode mode)
{
    m_aspectRatioMode = mode;
    changed();
}

void GridPictureEditorRepository::setScaled(bool scaled)
{
    m_scaled = scaled;
    changed();
}

void GridPictureEditorRepository::setEnlarges(bool enlarges)
{
    m_enlarges = enlarges;
    changed();
}

void GridPictureEditorRepository::setImageEmptyText(const QString &text)
{
    m_imageEmptyText = text;
    changed();
}

void GridPictureEditorRepository::hidePictureEditor()
{
    if (GridViewBase *v = view())
        v->closeEditor();
}

QString GridPictureEditorRepository::convertToText(const QVariant &value)
{
    static const QString format = QStringLiteral("[Picture %1x%2]");
    const QImage image = imageFromVariant(value);
    // Counts image pixels: a 640 by 480 file gives "[Picture 640x480]", and a null image reports
    // both sides as 0.
    return format.arg(image.width()).arg(image.height());
}

int GridPictureEditorRepository::heightForWidth(int width, const QFont &font, const QVariant &value)
{
    Q_UNUSED(font);
    const QImage image = imageFromVariant(value);
    if (image.isNull())
        return -1;
    // At width 100 a 640 by 480 picture gets 100 / 640 * 480 = 75. The cast to double comes before
    // the division, which in integers would give 0 here; the null test above rules out a zero
    // divisor.
    return int(double(width) / image.width() * image.height());
}

int GridPictureEditorRepository::widthForHeight(int height, const QFont &font, const QVariant &value)
{
    const QImage image = imageFromVariant(value);
    // Without a picture the base class chooses the width, which is why font is still passed on.
    if (image.isNull())
        return GridEditorRepository::widthForHeight(height, font, value);
    return int(double(height) / image.height() * image.width());
}

QVariant kvr_editedPictureValue(const GridEditorRepository *repository, const QPixmap &pixmap)
{
    return kvr_pixmap_to_variant(repository->defaultValue(Qt::EditRole).typeId(), pixmap);
}

GridPictureEditor::GridPictureEditor() = default;

GridPictureEditor::~GridPictureEditor()
{
    delete m_widget;
}

QWidget *GridPictureEditor::getCellWidget()
{
    return m_widget;
}

GridPictureEditorRepository *GridPictureEditor::repository() const
{
    return static_cast<GridPictureEditorRepository *>(editorRepository());
}

void GridPictureEditor::repositoryUpdated()
{
    if (!m_widget)
        return;
    GridEditorContextUpdate guard(this);
    m_widget->setAttribute(Qt::WA_NoSystemBackground, repository()->transparentBackground());
    // The open cell shows its picture where the closed cell drew it.
    m_widget->setAlignment(repository()->alignment());
}

void GridPictureEditor::setValueToWidget(const QVariant &value)
{
    if (!m_widget)
        return;
    GridEditorContextUpdate guard(this);
    writeToWidget(m_widget, [this, &value] { m_widget->setPixmap(kvr_variant_to_pixmap(value)); });
    // Makes the test in fitPicture pass, so a new picture is fitted even if the user had zoomed
    // the one before.
    m_fittedScale = m_widget->scaleFactor();
    fitPicture();
}

void GridPictureEditor::fitPicture()
{
    // The scale is compared exactly because m_fittedScale was read from the same widget: a
    // difference means the user zoomed, and a resize then leaves the picture alone.
    if (!m_widget || m_widget->scaleFactor() != m_fittedScale)
        return;
    m_widget->adjustSize();
    m_fittedScale = m_widget->scaleFactor();
}

bool GridPictureEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_widget && event->type() == QEvent::Resize)
        fitPicture();
    return GridEditorBase::eventFilter(watched, event);
}

void GridPictureEditor::updateContext(const QVariant &value)
{
    GridEditorContextUpdate guard(this);
    // While editing, the cell keeps the last committed picture until the
    // view hands the posted value back.
    if (m_editMode)
        setValueToWidget(value);
    else
        m_cellPicture = kvr_variant_to_pixmap(value);
    GridEditorBase::updateContext(value);
}

void GridPictureEditor::pictureChanged()
{
    editingValueUpdated(kvr_editedPictureValue(repository(), m_widget->pixmap()), true);
}

void GridPictureEditor::createEditModeContext()
{
    m_widget = new PictureEditorWidget(site() ? site()->widget() : nullptr);
    connect(m_widget, &PictureEditorWidget::pictureChanged, this, &GridPictureEditor::pictureChanged);
    m_widget->installEventFilter(this);
    repositoryUpdated();
}

void GridPictureEditor::destroyEditModeContext()
{
    delete m_widget;
    m_widget = nullptr;
}

void GridPictureEditor::paintEvent(QPainter &painter, const GridEditorStyleOption &option)
{
    GridPictureEditorRepository *repo = repository();
    if (!m_cellPicture.isNull() && m_cellPicture.width() > 0 && m_cellPicture.height() > 0) {
        // Logical size: a pixmap of 200 by 100 pixels at pixel ratio 2 takes 100 by 50 in the
        // cell.
        const QSize own = m_cellPicture.deviceIndependentSize().toSize();
        const bool fits = own.width() <= option.rect.width() && own.height() <= option.rect.height();
        // Scaling is skipped when it is off, or when the picture fits and may not be enlarged. At
        // pixel ratio 1, a 50 by 20 picture in a 100 by 40 cell is drawn at 100 by 40 with
        // enlarging on and stays 50 by 20 with it off.
        const QPixmap picture = repo->isScaled() && !(fits && !repo->enlarges())
            ? m_cellPicture.scaled(option.rect.size(), repo->aspectRatioMode(), repo->transformMode())
            : m_cellPicture;
        GridViewBase *v = view();
        // A plain left or right alignment is mirrored in a right-to-left grid; option.direction
        // stands in when the editor has no view or grid.
        const Qt::LayoutDirection direction =
            v && v->grid() ? v->grid()->layoutDirection() : option.direction;
        const QRect placed =
            QStyle::alignedRect(direction, repo->alignment(), picture.deviceIndependentSize().toSize(), option.rect);
        painter.save();
        // An unscaled picture can be larger than the cell; intersecting keeps whatever clip the
        // painter already had.
        painter.setClipRect(option.rect, Qt::IntersectClip);
        painter.drawPixmap(placed, picture);
        painter.restore();
        return;
    }

    QPalette palette = option.palette;
    // palette.color() without a group reads the current one, so an inactive window gets its own
    // highlighted text colour.
    palette.setCurrentColorGroup(option.state.testFlag(QStyle::State_Active) ? QPalette::Active
                                                                             : QPalette::Inactive);
    painter.save();
    painter.setPen(palette.color(option.state.testFlag(QStyle::State_Selected) ? QPalette::HighlightedText
                                                                               : QPalette::Text));
    painter.setFont(option.font);
    painter.drawText(option.rect, int(repo->alignment()), repo->imageEmptyText());
    painter.restore();
}

} // namespace Kavrin
