/*
 * Keeps the state of one header item in plain fields and leaves what depends on the other columns,
 * such as position, fixing and width, to the view or its header layout. Some setters only store a
 * value, others also notify the view or its layout primitive, and those that affect the header's
 * layout mark the columns changed inside an update bracket. The view may have no layout primitive
 * yet, so paths through it test for null first.
 */
#include "kavrin/grid/views/GridColumnBase.h"

#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridCellMetrics.h"
#include "kavrin/grid/views/GridColumnEditor.h"
#include "kavrin/grid/views/GridColumnHeaderLayout.h"
#include "kavrin/grid/views/GridPrintLook.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewPrimitiveBase.h"
#include "kavrin/grid/views/GridViewUpdateBracket.h"
#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/StyleDrawHelpers.h"

#include <QAction>
#include <QStyle>
#include <QStyleOptionHeader>

namespace Kavrin {

// The view is used already in the initializer list, so it must not be null. Captions start
// left-aligned in a tree grid and right-aligned in other views.
GridColumnBase::GridColumnBase(GridViewBase *view, const QString &caption)
    : QObject(view->grid()),
      m_view(view),
      m_caption(caption),
      m_textAlignment(kvr_isTreeGrid(view) ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter)
{
}

GridColumnBase::~GridColumnBase()
{
    // The list holds plain pointers, so an action deleted elsewhere must be taken out of it first,
    // or it would be deleted twice.
    qDeleteAll(m_actionGroup);
}

int GridColumnBase::index() const
{
    return m_view->getColumnIndex(this);
}

int GridColumnBase::visualIndex() const
{
    return m_view->getVisualIndex(this);
}

void GridColumnBase::setVisualIndex(int visualIndex)
{
    m_view->setVisualIndex(this, visualIndex);
}

ItemPosition GridColumnBase::fixedKind() const
{
    return m_view->getColumnFixedPosition(this);
}

void GridColumnBase::setFixedKind(ItemPosition position)
{
    m_view->setColumnFixedPosition(this, position);
}

void GridColumnBase::setCaption(const QString &caption)
{
    m_caption = caption;
}

void GridColumnBase::setHtmlCaption(const QString &caption)
{
    if (m_htmlCaption == caption)
        return;
    // Stored before the layout is told, so that a layout reading the column back finds the new
    // caption.
    m_htmlCaption = caption;
    if (GridViewPrimitiveBase *layout = m_view->layout())
        layout->columnCaptionChanged(this);
}

void GridColumnBase::setCaptionVisible(bool visible)
{
    if (m_captionVisible == visible)
        return;
    m_captionVisible = visible;
    if (GridViewPrimitiveBase *layout = m_view->layout())
        layout->columnCaptionChanged(this);
}

QString GridColumnBase::toolTip() const
{
    return m_toolTip.isEmpty() ? m_caption : m_toolTip;
}

void GridColumnBase::setToolTip(const QString &toolTip)
{
    m_toolTip = toolTip;
}

void GridColumnBase::setIcon(const QIcon &icon)
{
    m_icon = icon;
}

void GridColumnBase::setIconAlignment(Qt::Alignment alignment)
{
    m_iconAlignment = alignment;
}

void GridColumnBase::setIconApperance(IconApperance apperance)
{
    // Each case changes only its own setting. IconHidden drops the icon itself, so showing one
    // again takes a new setIcon, and IconOnly hides the caption until setCaptionVisible(true).
    switch (apperance) {
    case IconHidden:
        m_icon = QIcon();
        break;
    case IconOnly:
        setCaptionVisible(false);
        break;
    case IconAtStart:
        m_iconAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        break;
    case IconAtEnd:
        m_iconAlignment = Qt::AlignRight | Qt::AlignVCenter;
        break;
    }
}

void GridColumnBase::setTextAlignment(Qt::Alignment alignment)
{
    if (m_textAlignment == alignment)
        return;
    m_textAlignment = alignment;
    m_view->textAlignmentChanged(this);
}

void GridColumnBase::setTextElideMode(Qt::TextElideMode mode)
{
    m_textElideMode = mode;
}

void GridColumnBase::setTextOrientation(Qt::Orientation orientation)
{
    if (m_textOrientation == orientation)
        return;
    m_textOrientation = orientation;
    // A vertical caption sets the header's height.
    markColumnsChanged();
}

void GridColumnBase::setFont(const QFont &font)
{
    m_font = font;
}

void GridColumnBase::setPen(const QPen &pen)
{
    m_pen = pen;
}

void GridColumnBase::setTextColor(const QColor &color)
{
    // Only the pen's colour changes; its width and style stay as setPen left them.
    m_pen.setColor(color);
}

void GridColumnBase::setBackgroundColor(const QColor &color)
{
    m_decorationColor = color;
}

void GridColumnBase::setDecorationColor(const QColor &color)
{
    m_decorationColor = color;
    // Replaces whatever alpha the caller passed: 85 of 255 is one third opaque. setBackgroundColor
    // writes the same field but keeps the given alpha, so the last of the two calls decides.
    m_decorationColor.setAlpha(85);
}

void GridColumnBase::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    // The view takes over the new state before its signal goes out, so directly connected slots
    // run after that call.
    m_view->setColumnVisible(this, visible);
    emit m_view->columnVisibleChanged(this, visible);
}

GridColumnHeaderLayout *GridColumnBase::headerLayout() const
{
    GridViewPrimitiveBase *layout = m_view->layout();
    return layout ? layout->headerLayout() : nullptr;
}

int GridColumnBase::width() const
{
    GridColumnHeaderLayout *header = headerLayout();
    return header ? header->getWidth(this) : -1;
}

void GridColumnBase::setWidth(int width)
{
    GridColumnHeaderLayout *header = headerLayout();
    // The width lives in the header layout, not in this object. Without a header, or when the
    // layout returns false, nothing is announced.
    if (!header || !header->setWidth(this, width))
        return;
    // Holds the notification and the layout request together as one update.
    GridViewUpdateBracket bracket(m_view);
    m_view->columnWidthChanged(this);
    m_view->requestUpdateLayout();
}

void GridColumnBase::setMinWidth(int width)
{
    m_minWidth = width;
    // Raising the minimum pulls the maximum along: with limits 20 and 10000, a minimum of 12000
    // makes both 12000.
    m_maxWidth = qMax(width, m_maxWidth);
    markColumnsChanged();
}

void GridColumnBase::setMaxWidth(int width)
{
    // The minimum wins here: with a minimum of 20, a maximum of 10 is stored as 20.
    m_maxWidth = qMax(m_minWidth, width);
    markColumnsChanged();
}

void GridColumnBase::setHidingEnabled(bool enabled)
{
    m_hidingEnabled = enabled;
}

void GridColumnBase::setMovingEnabled(bool enabled)
{
    m_movingEnabled = enabled;
}

void GridColumnBase::setHorSizingEnabled(bool enabled)
{
    m_horSizingEnabled = enabled;
}

void GridColumnBase::setAutoWidth(bool autoWidth)
{
    m_autoWidth = autoWidth;
}

void GridColumnBase::setMenuButtonVisible(bool visible)
{
    if (m_menuButtonVisible == visible)
        return;
    m_menuButtonVisible = visible;
    markColumnsChanged();
}

GridColumnEditor *GridColumnBase::columnEditor() const
{
    return m_columnEditor;
}

void GridColumnBase::setColumnEditor(GridColumnEditor *editor)
{
    if (m_columnEditor == editor)
        return;
    // Without this, deleting the previous editor later would run its handler and take the new
    // editor out of the header. The pointer is null when that editor is already gone.
    if (m_columnEditor)
        disconnect(m_columnEditor, &QObject::destroyed, this, nullptr);
    // An editor the application deletes takes its widget out of the header
    // with it, as replacing it would.
    if (editor)
        connect(editor, &QObject::destroyed, this, [this] { applyColumnEditor(nullptr); });
    applyColumnEditor(editor);
}

void GridColumnBase::applyColumnEditor(GridColumnEditor *editor)
{
    // One bracket spans the change of widget and the new header layout. The view is marked
    // directly below, since the bracket is already open.
    GridViewUpdateBracket bracket(m_view);
    m_columnEditor = editor;
    if (GridViewPrimitiveBase *layout = m_view->layout())
        layout->columnEditorChanged(this, editor);
    m_view->markColumnsChanged();
}

bool GridColumnBase::isShowingFirst() const
{
    GridColumnHeaderLayout *header = headerLayout();
    return header && header->isShowingFirst(this);
}

bool GridColumnBase::isShowingLast() const
{
    GridColumnHeaderLayout *header = headerLayout();
    return header && header->isShowingLast(this);
}

int GridColumnBase::headerSectionPosition() const
{
    const bool first = isShowingFirst();
    const bool last = isShowingLast();
    // Both tests are false without a header layout, which gives Middle.
    if (first && last)
        return QStyleOptionHeader::OnlyOneSection;
    if (first)
        return QStyleOptionHeader::Beginning;
    return last ? QStyleOptionHeader::End : QStyleOptionHeader::Middle;
}

void GridColumnBase::initialize()
{
    m_view->columnCreated(this);
}

void GridColumnBase::finalize()
{
    m_view->columnDestroying(this);
}

void GridColumnBase::markColumnsChanged()
{
    GridViewUpdateBracket bracket(m_view);
    m_view->markColumnsChanged();
}

int GridColumnBase::headerButtonWidth() const
{
    const QWidget *grid = m_view->grid();
    return kvr_gridPixelMetric(QStyle::PM_HeaderMargin, grid) + kvr_gridPixelMetric(int(CommonStyle::PM_GridButtonSize), grid);
}

int GridColumnBase::extraWidth() const
{
    // Header items add this to both of the column's width limits, so the button does not eat into
    // the minimum left for the caption.
    return m_menuButtonVisible ? headerButtonWidth() : 0;
}

} // namespace Kavrin
