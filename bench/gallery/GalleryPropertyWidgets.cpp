// The property panel's small widgets in one frame: the four-value editors on
// and off, the percent factor, the alignment row, the colour and font swatches
// linked and not, under each theme of the studio style.

#include "Gallery.h"

#include "studio/ColorEditButton.h"
#include "studio/ComboBoxEdit.h"
#include "studio/CustomToolButton.h"
#include "studio/FixedLabel.h"
#include "studio/FontEditButton.h"
#include "studio/HorizontalLine.h"
#include "studio/MarginsEditBox.h"
#include "studio/PaddingsEditBox.h"
#include "studio/RadiusCornersEditBox.h"
#include "studio/VHAlignmentWidget.h"
#include "studio/VHPercentFactorWidget.h"
#include "studio/VHPropCheckBox.h"
#include "studio/VHShortLineEdit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Renders one column of property-panel widgets once per theme and hands each result to the
// gallery. The paint function applies a theme first and only then has the frame built, so sizes
// and looks are taken from that theme. The frame builder fills the column from top to bottom and
// fetches the swatch line from its helper. The frame has no parent, so the loop owns it and
// deletes it after the grab, which takes the child widgets with it.
const QString Area = QStringLiteral("studio");

// Lays out six swatches: two colours, each unlinked then linked, make four colour buttons, and two
// font buttons follow in the same order. The buttons are made without a parent; adding them to the
// layout, which is already installed on the row, makes the row their owner.
QWidget *swatchRow(QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    const QColor colors[] = {QColor(0xe0, 0x6c, 0x3a), QColor(0xf4, 0xf1, 0xea)};
    for (const QColor &color : colors) {
        for (bool linked : {false, true}) {
            auto *button = new ColorEditButton;
            button->setColor(color);
            button->setLinked(linked);
            button->setFixedSize(32, 24);
            layout->addWidget(button);
        }
    }
    for (bool linked : {false, true}) {
        auto *button = new FontEditButton;
        button->setLinked(linked);
        button->setFixedSize(32, 24);
        layout->addWidget(button);
    }
    layout->addStretch();
    return row;
}

QWidget *propertyFrame()
{
    auto *frame = new QWidget;
    frame->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(frame);

    auto *margins = new MarginsEditBox(frame);
    // Three whole values and one fractional one, so the picture shows how the editor writes both.
    margins->setMargins(StyleShapeMargins(8, 4, 8, 4.5));
    layout->addWidget(margins);
    auto *paddings = new PaddingsEditBox(frame);
    paddings->setPaddings(StyleShapePaddings());
    layout->addWidget(paddings);
    auto *corners = new RadiusCornersEditBox(frame);
    corners->setCorners(StyleShapeCorners(12, 12, 0, 0));
    layout->addWidget(corners);
    layout->addWidget(new HorizontalLine(frame));

    // The grid starts unattached, so the labels and editors put in it have no parent until
    // addLayout below hands them to the frame.
    auto *grid = new QGridLayout;
    auto *opacityLabel = new FixedLabel;
    opacityLabel->setText(QStringLiteral("Opacity"));
    auto *opacity = new VHPercentFactorWidget;
    opacity->setValue(60);
    grid->addWidget(opacityLabel, 0, 0);
    grid->addWidget(opacity, 0, 1);
    auto *sizeLabel = new FixedLabel;
    sizeLabel->setText(QStringLiteral("Width"));
    auto *size = new VHShortLineEdit;
    size->showText(QStringLiteral("120.50"));
    grid->addWidget(sizeLabel, 1, 0);
    grid->addWidget(size, 1, 1, Qt::AlignLeft);
    auto *fontLabel = new FixedLabel;
    fontLabel->setText(QStringLiteral("Font"));
    auto *font = new ComboBoxEdit;
    font->setEditable(true);
    font->addItems({QStringLiteral("Sans"), QStringLiteral("Serif")});
    grid->addWidget(fontLabel, 2, 0);
    grid->addWidget(font, 2, 1);
    layout->addLayout(grid);

    auto *check = new VHPropCheckBox;
    check->setText(QStringLiteral("Clip Content"));
    check->setChecked(true);
    layout->addWidget(check);
    layout->addWidget(new VHAlignmentWidget(frame));
    layout->addWidget(swatchRow(frame));
    auto *more = new CustomToolButton(frame);
    more->setText(QStringLiteral("More"));
    layout->addWidget(more);
    // The height is asked for last because sizeHint counts only what the layout already holds; the
    // width stays at 360 whatever the theme.
    frame->resize(360, frame->sizeHint().height());
    return frame;
}

void paintPropertyWidgets(VhGallery::Gallery &gallery)
{
    // The position in this list is the number given to applyStyle, so index 2 is saved as "dark".
    // The loop bound has to follow the length of the list.
    static const char *const themes[] = {"light", "gray", "dark", "black"};
    for (int theme = 0; theme < 4; ++theme) {
        VhGallery::applyStyle(theme);
        QWidget *frame = propertyFrame();
        gallery.grab(Area, QStringLiteral("propertywidgets"), QString::fromLatin1(themes[theme]), frame);
        delete frame;
    }
}

} // namespace

VH_GALLERY_AREA(960, "studio", paintPropertyWidgets);
