#pragma once

#include "studio/VHTiniToolBar.h"

class QAction;

// The text frame's four style switches: bold, italic, underline and
// strikethrough, as checkable actions in that order.
class VHFontStyleToolBar : public VHTiniToolBar
{
    Q_OBJECT
public:
    explicit VHFontStyleToolBar(QWidget *parent = nullptr);
    ~VHFontStyleToolBar() override;

    QAction *boldAction() const { return m_bold; }
    QAction *italicAction() const { return m_italic; }
    QAction *underlineAction() const { return m_underline; }
    QAction *strikethroughAction() const { return m_strikethrough; }

private:
    Q_DISABLE_COPY_MOVE(VHFontStyleToolBar)
    QAction *addStyleAction(const QString &text, int symbol);

    QAction *m_bold;
    QAction *m_italic;
    QAction *m_underline;
    QAction *m_strikethrough;
};
