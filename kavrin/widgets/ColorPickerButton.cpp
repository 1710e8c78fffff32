/*
 * Turns a click into a colour choice: selectColor() runs the modal dialog, hands an accepted new
 * colour to setColor() and then emits colorSelected. setBrush() picks a label from the brush's
 * style before the base class stores the brush. sizeHint() measures that label, so a longer text
 * asks for a wider button.
 */
#include "kavrin/widgets/ColorPickerButton.h"

#include "kavrin/styles/StyleDrawHelpers.h"

#include <QColorDialog>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace Kavrin {

ColorPickerButton::ColorPickerButton(const QColor &color, QWidget *parent)
    : ColorButton(color, parent)
{
    setMinimumWidth(50);
    connect(this, &QAbstractButton::clicked, this, &ColorPickerButton::selectColor);
}

void ColorPickerButton::selectColor()
{
    const QColor color = QColorDialog::getColor(this->color(), this, QString());
    // A cancelled dialog gives an invalid colour; that and an unchanged choice end here without a
    // signal.
    if (!color.isValid() || color == this->color())
        return;
    setColor(color);
    Q_EMIT colorSelected(color);
}

void ColorPickerButton::setBrush(const QBrush &brush)
{
    if (brush == this->brush())
        return;
    const Qt::BrushStyle style = brush.style();
    // Relies on the enum's order: NoBrush through DiagCrossPattern have one colour to name, so
    // solid red reads #ff0000.
    if (style <= Qt::DiagCrossPattern)
        setText(brush.color().name());
    else if (style == Qt::LinearGradientPattern || style == Qt::RadialGradientPattern
             || style == Qt::ConicalGradientPattern)
        setText(tr("[Gradient]"));
    else if (style == Qt::TexturePattern)
        setText(tr("[Texture]"));
    ColorButton::setBrush(brush);
}

QSize ColorPickerButton::sizeHint() const
{
    QStyleOptionButton option;
    option.initFrom(this);
    option.text = text().isEmpty() ? QStringLiteral("XXXX") : text();
    const QSize size = option.fontMetrics.size(Qt::TextShowMnemonic, option.text);
    QSize hint = style()->sizeFromContents(QStyle::CT_ComboBox, &option, size, this);
    // Wide enough for the label to keep its margin from the frame: at the
    // style's width a name ran up to the frame and read as cut.
    const int frame = kvr_DPIScaled(1, this);
    // At a scale of 1, a label 60 pixels wide needs at least 60 + 2 * (4 + 1) = 70.
    hint.setWidth(std::max(hint.width(), size.width() + 2 * (labelMargin() + frame)));
    return hint;
}

} // namespace Kavrin
