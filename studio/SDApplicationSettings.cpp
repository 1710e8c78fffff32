/*
 * Holds the application's view settings and pushes changes out to the open document panels and the
 * main window. Each setter ignores an equal value, stores a new one and then calls apply, so the
 * receivers find the new state when they are notified. Between beginUpdate and endUpdate the
 * values are still stored at once, but the notification waits for the outermost end.
 */
#include "studio/SDApplicationSettings.h"

#include "studio/MainWindow.h"
#include "studio/VHDocumentPanel.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <cmath>

SDApplicationSettings::SDApplicationSettings(MainWindow *owner) : m_owner(owner)
{
}

SDApplicationSettings::~SDApplicationSettings() = default;

void SDApplicationSettings::setStatusBarVisible(bool visible)
{
    if (m_statusBar == visible)
        return;
    m_statusBar = visible;
    apply();
}

void SDApplicationSettings::setExpertMode(bool expert)
{
    if (m_expertMode == expert)
        return;
    m_expertMode = expert;
    apply();
}

void SDApplicationSettings::setAcrylicEnabled(bool enabled)
{
    if (m_acrylic == enabled)
        return;
    m_acrylic = enabled;
    apply();
}

void SDApplicationSettings::setGridVisible(bool visible)
{
    if (m_gridVisible == visible)
        return;
    m_gridVisible = visible;
    apply();
}

void SDApplicationSettings::setGridSize(double size)
{
    // NaN never compares equal, so a NaN on either side always counts as a change.
    if (!std::isnan(size) && !std::isnan(m_gridSize) && size == m_gridSize)
        return;
    m_gridSize = size;
    apply();
}

void SDApplicationSettings::setGridColor(const QColor &color)
{
    if (m_gridColor == color)
        return;
    m_gridColor = color;
    apply();
}

void SDApplicationSettings::setStyle(const QString &name)
{
    static const QString known[] = {QStringLiteral("light"), QStringLiteral("gray"), QStringLiteral("dark"),
                                    QStringLiteral("black")};
    // Matching is exact and case-sensitive, so "Dark" or an unknown name ends up as gray.
    QString normalised = QStringLiteral("gray");
    for (const QString &candidate : known) {
        if (name == candidate) {
            normalised = candidate;
            break;
        }
    }
    if (m_style == normalised)
        return;
    m_style = normalised;
    apply();
}

void SDApplicationSettings::beginUpdate()
{
    ++m_updateCounter;
}

void SDApplicationSettings::endUpdate()
{
    // An unpaired end must not leave the counter below zero for good.
    if (m_updateCounter <= 0)
        return;
    // With nested pairs the counter goes 2, 1, 0 and only the last step notifies, even if no
    // setting changed in between.
    if (--m_updateCounter == 0)
        apply();
}

void SDApplicationSettings::apply()
{
    // During a batch this returns without recording anything, as endUpdate applies regardless.
    if (m_updateCounter > 0 || !m_owner)
        return;
    if (QMdiArea *area = m_owner->mdiArea()) {
        const QList<QMdiSubWindow *> windows = area->subWindowList(QMdiArea::CreationOrder);
        for (QMdiSubWindow *window : windows) {
            // Sub-windows holding another kind of widget are skipped.
            if (auto *panel = qobject_cast<VHDocumentPanel *>(window->widget()))
                panel->settingsUpdated(this);
        }
    }
    // The main window is told last, after its panels have taken the settings.
    m_owner->settingsUpdated();
}
