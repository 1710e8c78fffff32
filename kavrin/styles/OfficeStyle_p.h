#pragma once

// Not part of the family's public interface: the office style's private object.

#include "kavrin/styles/CommonStyle_p.h"
#include "kavrin/styles/OfficeStyle.h"

#include <QBrush>

namespace Kavrin {

class OfficeStylePrivate : public CommonStylePrivate
{
    Q_OBJECT
public:
    OfficeStylePrivate() = default;
    ~OfficeStylePrivate() override;

    // The accent is the selection colour of the style's palette.
    void initStandardPalette(QPalette &palette) const override;

    QColor accentColor = OfficeStyle::accentColorValue(OfficeStyle::AccentColorBlue);
    QBrush savedMdiBackground;
    int accentIndex = OfficeStyle::AccentColorBlue;
    bool activeTabAccented = false;
    bool mdiWindowTitleIgnored = false;
    int popupDecoration = OfficeStyle::PopupSystemDecoration;

private:
    Q_DISABLE_COPY_MOVE(OfficeStylePrivate)
};

} // namespace Kavrin
