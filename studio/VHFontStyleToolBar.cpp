/*
 * Builds a fixed tool bar of four font style toggles, each made by addStyleAction and kept in a
 * member.
 */
#include "studio/VHFontStyleToolBar.h"

#include "kavrin/base/SegoeMDL2Font.h"

#include <QAction>

VHFontStyleToolBar::VHFontStyleToolBar(QWidget *parent)
    : VHTiniToolBar(parent)
{
    setFloatable(false);
    setMovable(false);
    m_bold = addStyleAction(tr("Bold"), Kavrin::SegoeMDL2Font::Bold);
    m_italic = addStyleAction(tr("Italic"), Kavrin::SegoeMDL2Font::Italic);
    m_underline = addStyleAction(tr("Underline"), Kavrin::SegoeMDL2Font::Underline);
    m_strikethrough = addStyleAction(tr("Strikethrough"), Kavrin::SegoeMDL2Font::Strikethrough);
}

VHFontStyleToolBar::~VHFontStyleToolBar() = default;

QAction *VHFontStyleToolBar::addStyleAction(const QString &text, int symbol)
{
    // An invalid colour draws the glyph in the pen colour, so it follows the theme.
    QAction *action =
        addAction(Kavrin::SegoeMDL2Font::icon(Kavrin::SegoeMDL2Font::IconSymbol(symbol), QColor()), text);
    // Checkable, so that a button can show its style as on; the actions join no group here, so
    // Bold and Italic can be checked together.
    action->setCheckable(true);
    return action;
}
