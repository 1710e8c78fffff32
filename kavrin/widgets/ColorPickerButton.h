#pragma once

#include "kavrin/widgets/ColorButton.h"

namespace Kavrin {

// A colour button that opens the colour dialog when clicked, shows the
// colour's name (or what kind of brush it holds) and reports the choice.
class ColorPickerButton : public ColorButton
{
    Q_OBJECT
public:
    explicit ColorPickerButton(const QColor &color = Qt::darkGray, QWidget *parent = nullptr);

    // The text follows the brush; setColor leaves it alone.
    void setBrush(const QBrush &brush) override;
    QSize sizeHint() const override;

public Q_SLOTS:
    void selectColor();

Q_SIGNALS:
    void colorSelected(const QColor &color);
};

} // namespace Kavrin
