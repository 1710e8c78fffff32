/*
 * Keeps the view pointer without owning it; subclasses set the shared window later.
 */
#include "kavrin/frame/BackstageWidgetBase.h"

namespace Kavrin {

BackstageWidgetBase::BackstageWidgetBase(QWidget *viewWidget, QObject *parent)
    : QObject(parent)
    , m_viewWidget(viewWidget)
{
}

BackstageWidgetBase::~BackstageWidgetBase() = default;

} // namespace Kavrin
