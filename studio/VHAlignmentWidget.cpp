/*
 * Builds a row of six icon buttons from a fixed table and hands them out by index. It connects
 * nothing itself: a caller fetches a button and listens to its clicked() signal.
 */
#include "studio/VHAlignmentWidget.h"

#include "kavrin/base/FluentIcons.h"

#include <QCoreApplication>
#include <QHBoxLayout>

VHAlignmentWidget::Button::Button(QWidget *parent)
    : QToolButton(parent)
{
}

VHAlignmentWidget::Button::~Button() = default;

VHAlignmentWidget::VHAlignmentWidget(QWidget *parent)
    : QWidget(parent)
{
    struct Entry {
        Kavrin::FluentIcons::IconSymbol symbol;
        const char *toolTip;
    };
    // The order here is the index order of button(): entry 0 aligns left, entry 5 aligns bottom.
    // The texts are only marked here, under the context "QWidget", and the translate() call below
    // must name the same context to find them.
    static const Entry entries[6] = {
        {Kavrin::FluentIcons::AlignLeft, QT_TRANSLATE_NOOP("QWidget", "Align Left")},
        {Kavrin::FluentIcons::AlignCenterHorizontal, QT_TRANSLATE_NOOP("QWidget", "Align Horizontal")},
        {Kavrin::FluentIcons::AlignRight, QT_TRANSLATE_NOOP("QWidget", "Align Right")},
        {Kavrin::FluentIcons::AlignTop, QT_TRANSLATE_NOOP("QWidget", "Align Top")},
        {Kavrin::FluentIcons::AlignCenterVertical, QT_TRANSLATE_NOOP("QWidget", "Align Vertical")},
        {Kavrin::FluentIcons::AlignBottom, QT_TRANSLATE_NOOP("QWidget", "Align Bottom")},
    };

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    layout->setSpacing(10);
    for (int i = 0; i < 6; ++i) {
        auto *button = new Button(this);
        button->setIcon(Kavrin::FluentIcons::icon(entries[i].symbol, QColor()));
        button->setToolTip(QCoreApplication::translate("QWidget", entries[i].toolTip));
        button->setIconSize(QSize(24, 24));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        layout->addWidget(button);
        m_buttons[i] = button;
    }
}

VHAlignmentWidget::~VHAlignmentWidget() = default;

VHAlignmentWidget::Button *VHAlignmentWidget::button(int index) const
{
    // An index outside the row, such as -1 or 6, gives nullptr.
    return index >= 0 && index < 6 ? m_buttons[index] : nullptr;
}
