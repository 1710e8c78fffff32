/*
 * Sizes the canvas to the room it has and, while the status strip is a child of this container,
 * puts the strip above it. A resize runs layoutChildren; whoever moves the strip in or out must
 * call it too, as nothing here reacts to a change of parent.
 */
#include "studio/SDDocumentEditorContainer.h"

#include "studio/SDDocumentStatusBarPanel.h"
#include "studio/VHDocumentEditor.h"
#include "studio/VHDocumentPanel.h"

#include <QResizeEvent>

SDDocumentEditorContainer::SDDocumentEditorContainer(VHDocumentPanel *panel)
    : QWidget(nullptr)
    , m_panel(panel)
    , m_editor(nullptr)
{
    m_editor = new VHDocumentEditor(panel, this);
}

SDDocumentEditorContainer::~SDDocumentEditorContainer()
{
    // The member is cleared first, so a call that arrives while the canvas is being destroyed
    // finds null.
    VHDocumentEditor *editor = m_editor;
    m_editor = nullptr;
    delete editor;
}

QSize SDDocumentEditorContainer::sizeHint() const
{
    return m_editor ? m_editor->sizeHint() : QWidget::sizeHint();
}

// With the status strip above the canvas the container is never narrower
// than the strip, so the splitter takes the room from its other panes.
QSize SDDocumentEditorContainer::minimumSizeHint() const
{
    QSize size = m_editor ? m_editor->minimumSizeHint() : QWidget::minimumSizeHint();
    SDDocumentStatusBarPanel *status = m_panel ? m_panel->statusPanel() : nullptr;
    if (status && status->parentWidget() == this) {
        // A canvas minimum of 200x100 with a strip at least 600 wide and 30 high gives 600x130.
        const QSize strip = status->minimumSizeHint().expandedTo(status->minimumSize());
        size.setWidth(qMax(size.width(), strip.width()));
        size.setHeight(size.height() + status->sizeHint().height());
    }
    return size;
}

void SDDocumentEditorContainer::layoutChildren()
{
    // The strip may have come or gone, so the surrounding layout is told to ask for the size hints
    // again.
    updateGeometry();
    const int w = width();
    const int h = height();
    int top = 0;
    SDDocumentStatusBarPanel *status = m_panel ? m_panel->statusPanel() : nullptr;
    if (status && status->parentWidget() == this) {
        top = status->sizeHint().height();
        status->setGeometry(0, 0, w, top);
    }
    // In a container lower than the strip the canvas gets height 0, not a negative one.
    if (m_editor)
        m_editor->setGeometry(0, top, w, qMax(0, h - top));
}

void SDDocumentEditorContainer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutChildren();
}
