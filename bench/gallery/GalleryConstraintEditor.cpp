// The layout constraint editor docked and free, with and without the size
// limits, and a tall panel scrolled inside the scroll widget area, under each
// theme of the studio style.

#include "Gallery.h"

#include "design/model/StyleShapeConstraint.h"
#include "studio/AlignmentItem.h"
#include "studio/VHConstraintPolicyEdit.h"
#include "studio/VHPropLineEdit.h"
#include "studio/VHScrollWidgetArea.h"
#include "studio/VHStyleShapeAligmentWidget.h"

#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Registers a painter that takes four theme numbers in turn, applying the style first and only
// then building the widgets to be grabbed. Two builder functions supply a fresh top-level widget
// for each grab, so no widget state carries over from one theme to the next. The painter owns what
// they return and deletes it right after the grab.
const QString Area = QStringLiteral("studio");

QWidget *constraintFrame()
{
    auto *frame = new QWidget;
    frame->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(frame);

    auto *free = new VHConstraintPolicyEdit(frame);
    free->setConstraint(StyleShapeConstraint(0, true, false, true, true, false, false, -1, -1), QSizeF(0, 0),
                        QSizeF(400, 300.5));
    free->setExpertMode(true);
    layout->addWidget(free);

    auto *docked = new VHConstraintPolicyEdit(frame);
    // Default-constructed sizes are invalid (-1 by -1), unlike the valid zero minimum passed for
    // the free editor above.
    docked->setConstraint(StyleShapeConstraint(3, false, true, false, false, false, false, -1, 8), QSizeF(),
                          QSizeF());
    docked->setSpacing(-1, 8);
    docked->setExpertMode(false);
    layout->addWidget(docked);

    auto *top = new VHConstraintPolicyEdit(frame);
    top->setConstraint(StyleShapeConstraint(1, false, false, false, false, false, false, -1, -1), QSizeF(),
                       QSizeF());
    top->setExpertMode(false);
    // The pointer over the bottom anchor shows its hover background.
    top->alignWidget()->bottomAnchor()->setAttribute(Qt::WA_UnderMouse);
    layout->addWidget(top);

    // The height hint is read only after all three editors are in the layout, so it covers them
    // all.
    frame->resize(360, frame->sizeHint().height());
    return frame;
}

QWidget *scrollFrame()
{
    auto *area = new VHScrollWidgetArea;
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto *panel = new QWidget;
    panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    auto *layout = new QVBoxLayout(panel);
    for (int i = 1; i <= 24; ++i) {
        auto *edit = new VHPropLineEdit;
        edit->showText(QStringLiteral("Row %1").arg(i));
        layout->addWidget(edit);
    }
    area->setWidget(panel);
    area->resize(240, 260);
    // A scroll bar clamps its value to its current range, so the rows and the size must be set
    // first: with a maximum of 50, 120 would end up as 50.
    area->verticalScrollBar()->setValue(120);
    return area;
}

void paintConstraintEditor(VhGallery::Gallery &gallery)
{
    // The order must match the numbers applyStyle() takes, since one index picks both: 0 is saved
    // as "light", 3 as "black".
    static const char *const themes[] = {"light", "gray", "dark", "black"};
    for (int theme = 0; theme < 4; ++theme) {
        VhGallery::applyStyle(theme);
        QWidget *frame = constraintFrame();
        gallery.grab(Area, QStringLiteral("constrainteditor"), QString::fromLatin1(themes[theme]), frame);
        delete frame;
        QWidget *area = scrollFrame();
        gallery.grab(Area, QStringLiteral("scrollwidgetarea"), QString::fromLatin1(themes[theme]), area);
        delete area;
    }
}

} // namespace

VH_GALLERY_AREA(961, "studio", paintConstraintEditor);
