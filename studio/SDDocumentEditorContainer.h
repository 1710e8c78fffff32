#pragma once

#include <QWidget>

class VHDocumentEditor;
class VHDocumentPanel;

// Holds the canvas of a document window and keeps it filling the container.
class SDDocumentEditorContainer : public QWidget
{
    Q_OBJECT
public:
    explicit SDDocumentEditorContainer(VHDocumentPanel *panel);
    ~SDDocumentEditorContainer() override;

    VHDocumentEditor *editor() const { return m_editor; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void layoutChildren();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(SDDocumentEditorContainer)
    VHDocumentPanel *m_panel;
    VHDocumentEditor *m_editor;
};
