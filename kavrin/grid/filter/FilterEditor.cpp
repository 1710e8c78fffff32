/*
 * Hosts a tree of filter groups under one root group and sizes itself to that tree. Changes can be
 * bracketed by beginUpdate() and endUpdate(), so that the tree is laid out once at the end. The
 * modified flag is passed on to the enclosing FilterEditorDialog, if there is one, to switch its
 * Apply button.
 */
#include "kavrin/grid/filter/FilterEditor.h"

#include "kavrin/base/ColorHelpers.h"

#include "kavrin/grid/filter/FilterEditorDialog.h"
#include "kavrin/grid/filter/FilterEditorGroupWidget.h"
#include "kavrin/grid/views/GridViewBase.h"
#include "kavrin/grid/views/GridViewOptions.h"
#include "kavrin/styles/StyleDrawHelpers.h"

#include <QPainter>

namespace Kavrin {

class FilterEditorPrivate
{
public:
    explicit FilterEditorPrivate(FilterEditor *q)
        : m_q(q)
    {
    }
    FilterEditor *kvr_p() const { return m_q; }

    FilterEditorDialog *dialog() const;

    GridViewBase *view = nullptr;
    QColor color = Qt::red;
    FilterEditorGroupWidget *rootGroup = nullptr;
    // Depth of nested updates: two begins and one end leave 1 and no layout yet; the second end
    // reaches 0 and lays out. Each begin needs its end.
    int updateCount = 0;
    bool modified = false;

private:
    FilterEditor *m_q;
};

// Climbs the whole parent chain, since other widgets such as a scroll area may lie between; null
// when the editor stands outside such a dialog.
FilterEditorDialog *FilterEditorPrivate::dialog() const
{
    for (QWidget *widget = kvr_p()->parentWidget(); widget; widget = widget->parentWidget()) {
        if (auto *dialog = qobject_cast<FilterEditorDialog *>(widget))
            return dialog;
    }
    return nullptr;
}

FilterEditor::FilterEditor(GridViewBase *view, QWidget *parent)
    : QWidget(parent)
    , m_d(new FilterEditorPrivate(this))
{
    // Set first, because readableColor() takes the ground colour from the view's options.
    m_d->view = view;
    // Red stays red on a light ground and turns lighter on a dark one.
    m_d->color = readableColor(Qt::red);
    setContentsMargins(10, 10, 10, 10);
    m_d->rootGroup = new FilterEditorGroupWidget(this, this);
    relayout();
}

// Left to QWidget, the root group would be deleted as a child only after m_d is gone.
FilterEditor::~FilterEditor()
{
    // The members ask their editor back while they go.
    delete m_d->rootGroup;
    m_d->rootGroup = nullptr;
    delete m_d;
}

GridViewBase *FilterEditor::view() const
{
    return m_d->view;
}

QColor FilterEditor::color() const
{
    return m_d->color;
}

// Estimates what paintEvent() leaves behind the text. Only a solid, fully opaque header brush
// gives its own colour; a gradient, or a brush with alpha 128, falls back to the background
// colour.
QColor FilterEditor::groundColor() const
{
    const GridViewOptions *options = m_d->view ? m_d->view->options() : nullptr;
    if (!options)
        return palette().color(backgroundRole());
    const QBrush brush = options->groupsHeaderBrush();
    if (brush.style() == Qt::SolidPattern && brush.color().alpha() == 255)
        return brush.color();
    return options->backgroundColor();
}

QColor FilterEditor::readableColor(const QColor &color, double ratio) const
{
    return kvr_colorWithContrast(color, groundColor(), ratio);
}

// The search starts at the parent, so an editor is not returned for itself.
FilterEditor *FilterEditor::of(const QWidget *widget)
{
    for (QWidget *ancestor = widget ? widget->parentWidget() : nullptr; ancestor;
         ancestor = ancestor->parentWidget()) {
        if (auto *editor = qobject_cast<FilterEditor *>(ancestor))
            return editor;
    }
    return nullptr;
}

FilterEditorGroupWidget *FilterEditor::rootGroup() const
{
    return m_d->rootGroup;
}

void FilterEditor::setCondition(GridFilterGroupCondition *condition)
{
    {
        FilterEditorUpdate update(this);
        m_d->rootGroup->clearMembers();
        m_d->rootGroup->setGroupOperator(1);
        if (condition)
            m_d->rootGroup->load(condition);
    }
    // Comes after loading, so that a freshly loaded condition counts as unmodified.
    setModified(false);
}

bool FilterEditor::isModified() const
{
    return m_d->modified;
}

void FilterEditor::setModified(bool modified)
{
    if (m_d->modified == modified)
        return;
    m_d->modified = modified;
    if (FilterEditorDialog *dialog = m_d->dialog())
        dialog->setApplyEnabled(modified);
}

void FilterEditor::beginUpdate()
{
    ++m_d->updateCount;
}

void FilterEditor::endUpdate()
{
    if (--m_d->updateCount == 0)
        relayout();
}

bool FilterEditor::isUpdating() const
{
    return m_d->updateCount > 0;
}

void FilterEditor::relayout()
{
    // The root group is still null while its own constructor runs.
    if (m_d->updateCount > 0 || !m_d->rootGroup)
        return;
    // Must come before the size is read: a root of 300 by 120 with margins of 10 gives a minimum
    // of 320 by 140.
    m_d->rootGroup->layoutGroup();
    const QMargins margins = contentsMargins();
    m_d->rootGroup->move(margins.left(), margins.top());
    // Inside a scroll area the whole tree stays reachable.
    setMinimumSize(m_d->rootGroup->size().grownBy(margins));
    update();
}

QSize FilterEditor::sizeHint() const
{
    return kvr_DPIScaled(QSize(400, 200), this);
}

void FilterEditor::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void FilterEditor::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const GridViewOptions *options = m_d->view ? m_d->view->options() : nullptr;
    if (!options)
        return;
    painter.fillRect(QWidget::rect(), options->backgroundColor());
    // Painted over the background, which shows through wherever the brush is not opaque.
    painter.fillRect(QWidget::rect(), options->groupsHeaderBrush());
}

} // namespace Kavrin
