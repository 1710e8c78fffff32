#include "studio/VHAccentIcon.h"

#include "kavrin/base/ColorHelpers.h"
#include "kavrin/styles/StyleHelper.h"

#include <QAbstractButton>
#include <QEvent>
#include <QIcon>
#include <QPalette>

namespace {

// A symbol that carries meaning must reach 3:1 against its ground; the
// glyphs are thin outlines whose smoothed strokes keep only part of their
// colour, so the colour itself aims higher.
constexpr double SymbolContrast = 5.0;

} // namespace

VHAccentIcon::VHAccentIcon(QAbstractButton *button, Kavrin::SegoeMDL2Font::IconSymbol symbol, const QColor &accent)
    : QObject(button)
    , m_button(button)
    , m_symbol(symbol)
    , m_accent(accent)
{
    m_button->installEventFilter(this);
    apply();
}

VHAccentIcon::~VHAccentIcon() = default;

QColor VHAccentIcon::shownOn(const QColor &accent, const QColor &ground)
{
    const QColor away = Kavrin::kvr_isColorLight(ground) ? QColor(Qt::black) : QColor(Qt::white);
    return Kavrin::StyleHelper::colorStandingOut(accent, ground, away, SymbolContrast);
}

bool VHAccentIcon::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_button && (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange))
        apply();
    return QObject::eventFilter(watched, event);
}

void VHAccentIcon::apply()
{
    // A tool button at rest shows its parent's ground.
    const QColor ground = m_button->palette().color(QPalette::Active, QPalette::Window);
    m_button->setIcon(Kavrin::SegoeMDL2Font::icon(m_symbol, shownOn(m_accent, ground)));
}
