/*
 * Sizes a label to its text but at least as tall as its buddy's size hint; both size hints go
 * through one helper.
 */
#include "studio/FixedLabel.h"

#include <QSize>
#include <QWidget>

#include <algorithm>

namespace {

QSize fieldTall(QSize hint, const QWidget *field)
{
    // A label without a buddy keeps QLabel's own height.
    if (field)
        hint.setHeight(std::max(hint.height(), field->sizeHint().height()));
    return hint;
}

} // namespace

FixedLabel::FixedLabel()
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

FixedLabel::~FixedLabel() = default;

QSize FixedLabel::sizeHint() const
{
    return fieldTall(QLabel::sizeHint(), buddy());
}

QSize FixedLabel::minimumSizeHint() const
{
    return fieldTall(QLabel::minimumSizeHint(), buddy());
}
