#pragma once

// Not part of the family's interface: the group's state and the services the
// page's adaptive layout and the group popup use.

#include "kavrin/ribbon/RibbonGroup.h"
#include "kavrin/ribbon/RibbonControl_p.h"

#include <QBasicTimer>
#include <QColor>
#include <QFont>
#include <QList>
#include <QMargins>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSize>
#include <QStyle>

namespace Kavrin {

class RibbonGroupStyleOption;

class RibbonGroupPrivate : public QObject
{
    Q_OBJECT
public:
    explicit RibbonGroupPrivate(RibbonGroup *group);
    ~RibbonGroupPrivate() override;
    RibbonGroup *kvr_p() const { return m_group; }
    static RibbonGroupPrivate *get(const RibbonGroup *group) { return group->kvr_d(); }

    void init();
    RibbonPage *page() const;
    RibbonBar *bar() const;
    RibbonRowMetrics metrics() const;
    bool isSimplified() const;

    // Size codes and stepping, used by the page's fitting.
    int currentSize();
    void setCurrentSize(int size);
    void setControlsSize(int size);
    bool canReduce();
    bool canExpand();
    void reduceSize();
    void expandSize();
    bool adjustControlSizes(bool expand);
    int nextSize(int size, bool reduce);

    // Measures (parent null) or places the controls; the width includes x.
    QSize layoutControls(QWidget *parent, int x, int y);
    void layoutOptionButton(QWidget *parent);
    // Places the controls and the option button in the controls parent, in a
    // group of the given size (the popup's own size while reduced).
    void placeControls(const RibbonRowMetrics &metrics, QSize groupSize);
    QSize sizeHint() const;
    QWidget *controlsParent() const;
    QWidget *popup(bool create);
    QSize contentSize() const { return m_contentSize; }
    bool hasOverflow() const { return m_overflow; }
    void initStyleOption(RibbonGroupStyleOption &option) const;
    // The style's reduced width for the title; also measures the title.
    int reducedWidth() const;
    // The widths at which the group's caption shows whole: its text and
    // option button alone, and with the spaces it has at full size. Zero
    // when the bar shows no captions.
    QPair<int, int> wholeCaptionWidths() const;
    void requestLayout();
    void removeAllControls(bool deleteControls);
    // The scroll of a reduced group shown as a window wider than its screen.
    void updateGroupScroll();
    void showGroupScroll(bool left, bool right);
    // The same arrows on the popup, which shows the scrolled content too.
    void showPopupScroll();
    // Room the shown scroll arrows of a group shown as a window take from
    // its own button, at its left and right.
    QMargins scrollArrowsRoom() const;
    void scrollGroup(bool forward);

public Q_SLOTS:
    void pressLeftScrollButton();
    void pressRightScrollButton();

public:
    RibbonGroup *m_group;
    QToolButton *m_optionButton = nullptr;
    QToolButton *m_buttonScrollLeft = nullptr;
    QToolButton *m_buttonScrollRight = nullptr;
    QWidget *m_popup = nullptr;
    QPointer<QToolButton> m_popupScrollLeft;
    QPointer<QToolButton> m_popupScrollRight;
    bool m_scrollLeftShown = false;
    bool m_scrollRightShown = false;
    QList<RibbonControl *> m_controls;
    int m_currentSize = RibbonControlSizeDefinition::GroupLarge;
    // The code the controls are laid out at: the group's own, or a less
    // reduced one whose layout is no wider (see setCurrentSize).
    int m_controlSize = RibbonControlSizeDefinition::GroupLarge;
    Qt::Alignment m_contentAlignment = Qt::AlignTop;
    Qt::Alignment m_controlsAlignment = Qt::AlignVCenter;
    int m_spacing = 0;
    bool m_optionButtonVisible = false;
    bool m_overflow = false;
    mutable QSize m_contentSize;
    QAction *m_optionAction = nullptr;
    QString m_title;
    QFont m_titleFont;
    QColor m_titleColor;
    QIcon m_icon;
    int m_scrollIndex = 0;
    int m_scrollOffset = 0;
    Qt::TextElideMode m_titleElideMode = Qt::ElideRight;
    int m_allowedSizes = 0;
    int m_sizeDefinition = 0x3F;

    // What the title measured last, and for what.
    struct Measured
    {
        QStyle *style = nullptr;
        int height = -1;
        QString title;
        QFont font;
        int reducedWidth = -1;
        int titleWidth = 0;
        int titleSpace = 0;
        int titleAdvance = 0;
    };
    mutable Measured m_measured;
};

// The action a group makes for addAction(icon, text, style, ...): it turns
// into a button control inside a group and a ribbon button on a tool bar.
class RibbonButtonAction : public QWidgetAction
{
    Q_OBJECT
public:
    RibbonButtonAction(QObject *parent, const QIcon &icon, const QString &text,
                       Qt::ToolButtonStyle style, QMenu *menu,
                       QToolButton::ToolButtonPopupMode mode);

protected:
    QWidget *createWidget(QWidget *parent) override;

private:
    Qt::ToolButtonStyle m_style;
    QToolButton::ToolButtonPopupMode m_popupMode;
};

} // namespace Kavrin
