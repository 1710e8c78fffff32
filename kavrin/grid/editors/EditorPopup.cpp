#include "kavrin/grid/editors/EditorPopup.h"

#include "kavrin/base/FluentIcons.h"
#include "kavrin/grid/editors/GridEditorButton.h"
#include "kavrin/grid/primitives/GridCloseButtonPrimitive.h"
#include "kavrin/grid/views/GridBase.h"

#include <QGridLayout>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QSizeGrip>

namespace Kavrin {

class EditorPopupPrivate
{
public:
    GridEditorButton *okButton = nullptr;
    GridEditorButton *cancelButton = nullptr;
    GridEditorButton *crossButton = nullptr;
    bool autoHiding = false;
    QWidget *centralWidget = nullptr;
    QSizeGrip *sizeGrip = nullptr;
};

namespace {

GridEditorButton *createButton(EditorPopup *popup, const char *text, bool visible)
{
    auto *button = new GridEditorButton(popup);
    button->setText(GridBase::tr_compatible(text));
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setVisible(visible);
    return button;
}

} // namespace

EditorPopup::EditorPopup(QWidget *parent, bool okVisible, bool cancelVisible, bool crossVisible)
    : QWidget(parent, Qt::Popup)
    , m_d(new EditorPopupPrivate)
{
    m_d->okButton = createButton(this, "Ok", okVisible);
    m_d->okButton->setEnabled(false);
    m_d->cancelButton = createButton(this, "Cancel", cancelVisible);
    m_d->crossButton = createButton(this, "Close", crossVisible);
    m_d->sizeGrip = new QSizeGrip(this);
    // The icons count in the buttons' size, which the popup's width follows
    // before it is first shown.
    updateButtons();
    connect(m_d->okButton, &QAbstractButton::clicked, this, &EditorPopup::okClick);
    connect(m_d->cancelButton, &QAbstractButton::clicked, this, &EditorPopup::cancelClick);
    connect(m_d->crossButton, &QAbstractButton::clicked, this, &EditorPopup::closeClick);
}

EditorPopup::~EditorPopup()
{
    delete m_d;
}

void EditorPopup::setCentralWidget(QWidget *widget)
{
    setMaximumSize(1000, 1000);
    m_d->centralWidget = widget;
    if (widget)
        widget->setParent(this);
    delete layout();
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(3, 3, 3, 3);
    if (widget)
        grid->addWidget(widget, 0, 0, 1, 5);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(10, 10, 10, 10);
    buttons->addWidget(m_d->crossButton);
    buttons->addWidget(m_d->okButton);
    buttons->addWidget(m_d->cancelButton);
    grid->addLayout(buttons, 1, 3);
    grid->addWidget(m_d->sizeGrip, 1, 4, Qt::AlignRight | Qt::AlignBottom);
    grid->setColumnStretch(0, 1);
    for (int column : {2, 3, 4})
        grid->setColumnStretch(column, 0);
}

QWidget *EditorPopup::centralWidget() const
{
    return m_d->centralWidget;
}

GridEditorButton *EditorPopup::okButton() const
{
    return m_d->okButton;
}

GridEditorButton *EditorPopup::cancelButton() const
{
    return m_d->cancelButton;
}

GridEditorButton *EditorPopup::crossButton() const
{
    return m_d->crossButton;
}

void EditorPopup::setAutoHiding(bool autoHiding)
{
    m_d->autoHiding = autoHiding;
}

bool EditorPopup::isAutoHiding() const
{
    return m_d->autoHiding;
}

void EditorPopup::setVisible(bool visible)
{
    if (visible)
        updateButtons();
    else if (m_d->autoHiding)
        return;
    QWidget::setVisible(visible);
}

QSize EditorPopup::sizeHint() const
{
    return QWidget::sizeHint();
}

void EditorPopup::okClick()
{
    close();
}

void EditorPopup::cancelClick()
{
    close();
}

void EditorPopup::closeClick()
{
    close();
}

QIcon EditorPopup::getButtonIcon(Buttons kind) const
{
    // The OK mark takes the painter's pen, so it follows the theme's text.
    // The red marks keep the family's red where it reads on the button's
    // glass as painted; on the dark themes' glass, whose shine is lighter
    // than its tint, they move lighter, and are bold: their thin strokes
    // cover no pixel whole.
    switch (kind) {
    case OkButton:
        return FluentIcons::icon(FluentIcons::Checkmark);
    case CancelButton:
        return FluentIcons::icon(FluentIcons::DismissCircle,
                                 GridCloseButtonPrimitive::redOn(m_d->cancelButton->restGround()), QFont::Bold);
    case CrossButton:
        return FluentIcons::icon(FluentIcons::Dismiss,
                                 GridCloseButtonPrimitive::redOn(m_d->crossButton->restGround()), QFont::Bold);
    }
    return QIcon();
}

void EditorPopup::updateButtons()
{
    m_d->okButton->setIcon(getButtonIcon(OkButton));
    m_d->cancelButton->setIcon(getButtonIcon(CancelButton));
    m_d->crossButton->setIcon(getButtonIcon(CrossButton));
}

void EditorPopup::closeEvent(QCloseEvent *event)
{
    // A window closed by the toolkit loses its native window even when the
    // hide is refused; refusing the close keeps both.
    if (m_d->autoHiding) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void EditorPopup::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setPen(Qt::gray);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace Kavrin
