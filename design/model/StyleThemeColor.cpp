/*
 * Stores a theme's own fill, padding the list first: theme 2 on an empty list makes three values,
 * 0 and 2 filled.
 */
#include "design/model/StyleThemeColor.h"

void StyleThemeColor::setValue(int theme, const StyleThemeColorValue &value)
{
    if (theme < 0)
        return;
    while (m_values.size() <= theme)
        m_values.append(StyleThemeColorValue());
    if (m_values.at(0).fill().isDefault())
        m_values[0] = StyleThemeColorValue(value.fill(), false);
    m_values[theme] = StyleThemeColorValue(value.fill(), true);
}
