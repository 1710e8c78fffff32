/*
 * Keeps the panel pointer for derived frames without owning the panel.
 */
#include "studio/SubPanelFrame.h"

SubPanelFrame::SubPanelFrame(VHDocumentPropertyPanel *panel, QWidget *parent)
    : QFrame(parent)
    , m_panel(panel)
{
}

SubPanelFrame::~SubPanelFrame() = default;
