/*
 * Gives backstage pages a plain QWidget base with no added behaviour.
 */
#include "kavrin/ribbon/RibbonBackstagePage.h"

namespace Kavrin {

RibbonBackstagePage::RibbonBackstagePage(QWidget *parent)
    : QWidget(parent)
{
}

RibbonBackstagePage::~RibbonBackstagePage() = default;

} // namespace Kavrin
