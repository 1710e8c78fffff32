#include "studio/SDDocumentEditorContainer.h"

#include "studio/VHDocumentEditor.h"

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
    VHDocumentEditor *editor = m_editor;
    m_editor = nullptr;
    delete editor;
}

QSize SDDocumentEditorContainer::sizeHint() const
{
    return m_editor ? m_editor->sizeHint() : QWidget::sizeHint();
}

void SDDocumentEditorContainer::layoutChildren()
{
    if (m_editor)
        m_editor->setGeometry(0, 0, width(), height());
}

void SDDocumentEditorContainer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutChildren();
}
