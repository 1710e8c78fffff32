/*
 * Declares the widget for one ribbon group: its caption, icon and layout settings, the calls that
 * fill it with controls or actions, and the signals it sends. The only data member is a pointer to
 * RibbonGroupPrivate, which RibbonGroupPopup works from too. On opening, the popup copies the
 * group's font and palette, has the private object place the controls again, and only then takes
 * its size from it.
 */
#pragma once

#include "kavrin/ribbon/RibbonControl.h"

#include <QIcon>
#include <QToolButton>
#include <QWidget>
#include <QWidgetAction>

class QMenu;

namespace Kavrin {

class RibbonBar;
class RibbonGroupPrivate;

// A titled box of controls on a ribbon page, laid out in columns of up to the
// bar's row count; steps through smaller sizes when the page runs out of room.
class RibbonGroup : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool reduced READ isReduced)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QFont titleFont READ titleFont WRITE setTitleFont NOTIFY titleFontChanged)
    Q_PROPERTY(QColor titleColor READ titleColor WRITE setTitleColor)
    Q_PROPERTY(QIcon icon READ icon WRITE setIcon)
    Q_PROPERTY(int spacing READ spacing WRITE setSpacing)
    Q_PROPERTY(bool optionButtonVisible READ isOptionButtonVisible WRITE setOptionButtonVisible DESIGNABLE false)
    Q_PROPERTY(Qt::Alignment contentAlignment READ contentAlignment WRITE setContentAlignment)
    Q_PROPERTY(Qt::TextElideMode titleElideMode READ titleElideMode WRITE setTitleElideMode)
    Q_PROPERTY(Kavrin::RibbonControlSizeDefinition::GroupSizes sizeDefinition READ sizeDefinition WRITE setSizeDefinition)
public:
    explicit RibbonGroup(QWidget *parent = nullptr);
    RibbonGroup(QWidget *parent, const QString &title);
    ~RibbonGroup() override;

    RibbonBar *ribbonBar() const;

    bool isReduced() const;

    const QString &title() const;
    void setTitle(const QString &title);

    // Separate from font(): the popup copies font() for itself but paints the caption in this one.
    QFont titleFont() const;
    void setTitleFont(const QFont &font);

    QColor titleColor() const;
    void setTitleColor(const QColor &color);

    const QIcon &icon() const;
    void setIcon(const QIcon &icon);

    bool isOptionButtonVisible() const;
    void setOptionButtonVisible(bool visible = true);

    QAction *optionButtonAction() const;
    void setOptionButtonAction(QAction *action);

    Qt::Alignment contentAlignment() const;
    void setContentAlignment(Qt::Alignment alignment);

    Qt::Alignment controlsAlignment() const;
    void setControlsAlignment(Qt::Alignment alignment);

    int spacing() const;
    void setSpacing(int spacing);

    Qt::TextElideMode titleElideMode() const;
    void setTitleElideMode(Qt::TextElideMode mode);

    RibbonControlSizeDefinition::GroupSizes sizeDefinition() const;
    void setSizeDefinition(RibbonControlSizeDefinition::GroupSizes sizes);

    int controlCount() const;
    RibbonControl *control(int index) const;
    RibbonControl *controlByAction(QAction *action) const;
    void addControl(RibbonControl *control);
    void removeControl(RibbonControl *control);
    void clear();

    using QWidget::addAction;
    // These overloads would hide QWidget's own addAction() by name, hence the using line above.
    // With the default mode the button's arrow opens the menu and its face triggers the action.
    QAction *addAction(const QIcon &icon, const QString &text, Qt::ToolButtonStyle style,
                       QMenu *menu = nullptr,
                       QToolButton::ToolButtonPopupMode mode = QToolButton::MenuButtonPopup);
    QAction *addAction(QAction *action, Qt::ToolButtonStyle style, QMenu *menu = nullptr,
                       QToolButton::ToolButtonPopupMode mode = QToolButton::MenuButtonPopup);
    QAction *addSeparator();
    QWidgetAction *addWidget(QWidget *widget);
    QWidgetAction *addWidget(const QIcon &icon, const QString &text, QWidget *widget);

    // The popup takes its size from RibbonGroupPrivate::sizeHint(), not from this override, so a
    // change made only here leaves the popup as it was.
    QSize sizeHint() const override;

Q_SIGNALS:
    void released();
    void actionTriggered(QAction *action);
    void hidePopup();
    void titleChanged(const QString &title);
    void titleFontChanged(const QFont &font);

protected Q_SLOTS:
    void currentIndexChanged(int index);

protected:
    bool event(QEvent *event) override;
    // A press that closes the popup is kept from arriving here if it lies over the group. For a
    // group 60 wide at global x 100, that covers x 100 to 159.
    void mousePressEvent(QMouseEvent *event) override;
    // Hover does not rest on enter and leave alone: when the popup hides, it sets WA_UnderMouse
    // from the cursor position and repaints the group.
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    // The popup paints its own frame and caption from RibbonGroupPrivate::initStyleOption(), so
    // drawing added only here does not show there.
    void paintEvent(QPaintEvent *event) override;
    void actionEvent(QActionEvent *event) override;

private:
    friend class RibbonGroupPrivate;
    friend class RibbonPage;
    friend class RibbonPagePrivate;
    friend class RibbonGroupPopup;
    friend class RibbonOverflowMenu;
    friend class RibbonBar;
    friend class RibbonBarPrivate;
    Q_DISABLE_COPY_MOVE(RibbonGroup)
    RibbonGroupPrivate *kvr_d() const { return m_d; }
    // The popup uses this object unchecked when it measures, paints and resizes, so it must exist
    // for as long as the popup can do so.
    RibbonGroupPrivate *m_d;
};

} // namespace Kavrin
