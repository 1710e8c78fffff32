/*
 * Pushes the wait cursor on construction and pops it on destruction, both only when the stored
 * flag is set.
 */
#include "kavrin/grid/AutoOverrideCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace Kavrin {

AutoOverrideCursor::AutoOverrideCursor(bool show)
    : m_shown(show)
{
    if (m_shown)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

AutoOverrideCursor::~AutoOverrideCursor()
{
    if (m_shown)
        QGuiApplication::restoreOverrideCursor();
}

} // namespace Kavrin
