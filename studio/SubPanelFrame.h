#pragma once

#include <QFrame>

class VHDocumentPropertyPanel;

// A frame of the property panel that writes its edits through the panel
// itself rather than through signals.
class SubPanelFrame : public QFrame
{
    Q_OBJECT
public:
    explicit SubPanelFrame(VHDocumentPropertyPanel *panel, QWidget *parent = nullptr);
    ~SubPanelFrame() override;

    VHDocumentPropertyPanel *panel() const { return m_panel; }

protected:
    VHDocumentPropertyPanel *m_panel;

private:
    Q_DISABLE_COPY_MOVE(SubPanelFrame)
};
