#pragma once

#include <QIcon>

class QPixmap;

namespace Kavrin {

// An icon that shows the centred square of a picture as a circle (round) or a
// square, kept margin pixels inside the requested size.
class RoundIcon : public QIcon
{
public:
    RoundIcon(const QPixmap &pixmap, int margin, bool round);
    RoundIcon(const RoundIcon &other) = default;
    RoundIcon(RoundIcon &&other) noexcept = default;
    RoundIcon &operator=(const RoundIcon &other) = default;
    RoundIcon &operator=(RoundIcon &&other) noexcept = default;
    ~RoundIcon() = default;
};

} // namespace Kavrin
