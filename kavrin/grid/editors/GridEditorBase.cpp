/*
 * Carries a cell's value between its edit widget and the view. A widget change enters through
 * editingValueUpdated, becomes the editing value and goes through validate, which copies it to the
 * context value once accepted; setContextModified then tells the view, which may post it at once.
 * In the other direction updateContext installs a fresh value and clears the editing state.
 * initEditor has to run first, because validating and painting read the repository's settings.
 */
#include "kavrin/grid/editors/GridEditorBase.h"

#include "kavrin/base/GridEditorStyleOption.h"
#include "kavrin/grid/GridEditorSite.h"
#include "kavrin/grid/editors/EditorValidationEventArgs.h"
#include "kavrin/grid/editors/GridEditorRepository.h"
#include "kavrin/grid/views/GridBase.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/styles/StyleDrawHelpers.h"

#include <QPainter>
#include <QPixmap>

namespace Kavrin {

GridEditorBase::GridEditorBase()
    : m_validated(0)
    , m_contextModified(0)
    , m_visible(1)
{
}

// An editor that never went through initEditor has no repository and so sits in no list. Otherwise
// it takes itself out, so the repository keeps no pointer to a destroyed editor.
GridEditorBase::~GridEditorBase()
{
    if (m_repository)
        m_repository->m_editors.removeOne(this);
    m_repository = nullptr;
    m_site = nullptr;
}

void GridEditorBase::initEditor(GridEditorRepository *repository, GridEditorSite *site)
{
    m_site = site;
    m_repository = repository;
    m_repository->m_editors.append(this);
    // Comes last because it is virtual: an override may already read the site and the repository.
    repositoryUpdated();
}

void GridEditorBase::setEditMode(bool editMode)
{
    if (m_editMode == editMode)
        return;
    // Switched before the hook runs, so code called from either hook already sees the new mode;
    // while the context is being destroyed, isContextModified already answers false.
    m_editMode = editMode;
    if (editMode)
        createEditModeContext();
    else
        destroyEditModeContext();
}

// Depends on the last painting, which recorded whether the text fitted. The tip shows the
// committed value, not one still being edited.
QString GridEditorBase::getToolTipText() const
{
    if (!m_textElided || !m_repository || !m_repository->isHintVisible())
        return QString();
    return m_repository->valueToText(m_contextValue);
}

void GridEditorBase::updateContext(const QVariant &value)
{
    m_contextValue = value;
    m_contextModified = 0;
    m_validated = 1;
    // Outside edit mode no editing value is kept.
    m_editingValue = m_editMode ? value : QVariant();
    if (QWidget *widget = getCellWidget())
        widget->setEnabled(m_site && m_site->isEnabled());
    if (GridViewBase *v = view())
        Q_EMIT v->editorUpdated(this);
}

// Example: the context value is 5 and 12 was typed. A handler that replaces it with 10 and calls
// it valid leaves 10 in the widget, the editing value and the context value. If it rejects the
// value instead, the context value stays 5 and false is returned.
bool GridEditorBase::validate()
{
    if (!m_repository->isValidationEnabled()) {
        m_contextValue = m_editingValue;
        return true;
    }
    if (m_validated)
        return true;

    EditorValidationEventArgs args(this, m_editingValue, m_contextValue);
    if (GridViewBase *v = view())
        Q_EMIT v->editorValidating(&args);
    if (!args.isHandled()) {
        // Nobody decided: accepted, and asked again next time.
        m_contextValue = m_editingValue;
        return true;
    }
    if (args.isEditingValueChanged()) {
        m_editingValue = args.editingValue();
        m_validated = 0;
        setValueToWidget(args.editingValue());
    }
    // Set after the widget was written, so the handler's verdict is what remains.
    m_validated = args.isValueValid();
    if (m_validated) {
        m_contextValue = args.editingValue();
        return true;
    }
    if (!args.errorHint().isEmpty() && m_site)
        m_site->showToolTip(args.errorHint());
    return false;
}

void GridEditorBase::paintEvent(QPainter &painter, const GridEditorStyleOption &option)
{
    paintSimpleText(painter, option, m_repository->valueToText(m_contextValue));
}

void GridEditorBase::setEditingValue(const QVariant &value)
{
    m_editingValue = value;
    m_validated = 0;
}

void GridEditorBase::editingValueUpdated(const QVariant &value, bool updateSite)
{
    if (isContextUpdating())
        return;
    m_editingValue = value;
    m_validated = 0;
    // With validation on Enter, validate is not called here: the cell counts as modified while its
    // value is still unvalidated. Otherwise a rejected value stays in the editing value but does
    // not mark the cell modified.
    if (m_repository->validateOnEnter() || validate())
        setContextModified(true);
    if (updateSite && m_site)
        m_site->update(false);
}

void GridEditorBase::setContextModified(bool modified)
{
    m_contextModified = modified;
    if (!modified)
        return;
    GridViewBase *v = view();
    if (!v)
        return;
    Q_EMIT v->editorModifying(this);
    // The view posts the editor it has open; a handler may have closed it.
    if (m_repository && m_repository->immediatePost() && v->activeEditor() == this)
        v->postEditor();
}

void GridEditorBase::paintSimpleText(QPainter &painter, const GridEditorStyleOption &option, const QString &text)
{
    GridViewBase *v = view();
    const int margin = kvr_DPIScaled(4, v ? v->grid() : nullptr);
    const bool selected = option.state.testFlag(QStyle::State_Selected);

    painter.save();
    painter.setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter.setFont(option.font);
    const QRect rect = option.rect.adjusted(margin, 0, -margin, 0);
    // An icon in the option takes precedence over the repository's.
    const QIcon &icon = option.icon.isNull() ? m_repository->icon() : option.icon;
    bool fits = true;
    kvr_paint_icon_and_text(painter, option.direction, option.palette, rect, icon, option.iconSize,
                            option.state.testFlag(QStyle::State_Enabled), m_repository->iconAlignment(), text,
                            option.displayAlignment, Qt::ElideRight, margin, &fits, option.searchText,
                            option.searchCaseSensitivity);
    painter.restore();
    // Refreshed by each painting, since a wider column can make the same text fit; getToolTipText
    // reads it.
    m_textElided = !fits;
}

void GridEditorBase::prepareWidgetUpdate(QWidget *widget, GridEditorStyleOption *option) const
{
    if (m_site)
        m_site->initStyleOption(option);
    widget->setAttribute(Qt::WA_NoSystemBackground, m_repository->transparentBackground());
}

void GridEditorBase::paintCellWidget(QPainter &painter, const GridEditorStyleOption &option, QWidget *widget)
{
    // An empty rectangle would give a null pixmap with nothing to paint on.
    if (option.rect.isEmpty())
        return;
    if (widget->size() != option.rect.size())
        widget->resize(option.rect.size());
    // Through a picture of its own: a widget rendered straight onto the
    // painter of another widget's paint event draws nothing.
    const qreal ratio = painter.device()->devicePixelRatioF();
    // Sized in device pixels: a 100 by 20 cell at ratio 2 gets 200 by 40, and setting the ratio
    // makes it measure 100 by 20 again for drawing.
    QPixmap picture(option.rect.size() * ratio);
    picture.setDevicePixelRatio(ratio);
    // A new pixmap's content is undefined. The render flags leave out the window background, so
    // the cell's ground shows through wherever the widget paints nothing.
    picture.fill(Qt::transparent);
    widget->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    painter.drawPixmap(option.rect.topLeft(), picture);
}

// Null until initEditor has run, and also when the repository has no view, so callers check it.
GridViewBase *GridEditorBase::view() const
{
    return m_repository ? m_repository->view() : nullptr;
}

} // namespace Kavrin
