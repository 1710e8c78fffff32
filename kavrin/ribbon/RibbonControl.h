#pragma once

#include <QFlags>
#include <QObject>
#include <QWidget>

class QAction;

namespace Kavrin {

class RibbonControl;
class RibbonControlPrivate;
class RibbonControlSizeDefinitionPrivate;
class RibbonGroup;
class RibbonWidgetControlPrivate;
class RibbonColumnBreakControlPrivate;

// How a control looks at one group size: image, label, visibility, stretching
// and its place in the group.
class RibbonControlSizeDefinition : public QObject
{
    Q_OBJECT
public:
    enum GroupSize {
        GroupLarge = 0x01,
        GroupMedium = 0x02,
        GroupSmall = 0x04,
        GroupPopup = 0x08,
        GroupSimplified = 0x10,
        GroupSimplifiedOverflow = 0x20,
    };
    Q_DECLARE_FLAGS(GroupSizes, GroupSize)

    enum ControlImageSize {
        ImageNone = 0,
        ImageLarge = 1,
        ImageSmall = 2,
    };

    RibbonControlSizeDefinition(RibbonControl *control, GroupSize size);
    ~RibbonControlSizeDefinition() override;

    ControlImageSize imageSize() const;
    void setImageSize(ControlImageSize size);

    bool isLabelVisible() const;
    void setLabelVisible(bool visible);

    bool isVisible() const;
    void setVisible(bool visible);

    bool isEnabled() const;
    void setEnabled(bool enabled);

    bool isStretchable() const;
    void setStretchable(bool stretchable);

    bool isWordWrap() const;
    void setWordWrap(bool wordWrap);

    bool showSeparator() const;
    void setShowSeparator(bool show);

    // Order key inside the group; -1 keeps the control's position.
    int visualIndex() const;
    void setVisualIndex(int index);

    int minimumItemCount() const;
    void setMinimumItemCount(int count);
    int maximumItemCount() const;
    void setMaximumItemCount(int count);

private:
    Q_DISABLE_COPY_MOVE(RibbonControlSizeDefinition)
    RibbonControlSizeDefinitionPrivate *kvr_d() const { return m_d; }
    RibbonControlSizeDefinitionPrivate *m_d;
};

// Everything a ribbon group shows: a widget with one size definition per group
// size code and a current code that the group (or the page) steps.
class RibbonControl : public QWidget
{
    Q_OBJECT
public:
    explicit RibbonControl(RibbonGroup *parent = nullptr);
    ~RibbonControl() override;

    RibbonGroup *parentGroup() const;
    RibbonControlSizeDefinition *sizeDefinition(RibbonControlSizeDefinition::GroupSize size) const;

    QAction *defaultAction() const;
    void setDefaultAction(QAction *action);

    // The stored code, first brought into the bar's mode (simplified or not).
    int currentSize() const;

    // In simplified mode a control steps 16 <-> 32 on its own; in the normal
    // ribbon only the whole group steps, so the base answers false there.
    virtual bool adjustCurrentSize(bool expand);
    virtual void setCurrentSize(int size);
    virtual void actionChanged(QAction *action);
    virtual void updateLayout();
    virtual void invalidateLayout();

    // The size the group's layout gives the control: the size hint, at least
    // the minimum size (hint), at most the maximum size.
    QSize layoutSize() const;

protected:
    // The code as last set, not brought into the bar's mode: what a setter
    // compares with (currentSize() may call the setter itself).
    int storedSize() const;

private:
    friend class RibbonGroup;
    friend class RibbonGroupPrivate;
    Q_DISABLE_COPY_MOVE(RibbonControl)
    RibbonControlPrivate *kvr_d() const { return m_d; }
    RibbonControlPrivate *m_d;
};

// A control that hosts one widget, optionally beside the action's icon and text.
class RibbonWidgetControl : public RibbonControl
{
    Q_OBJECT
public:
    RibbonWidgetControl(RibbonGroup *parent, bool widgetOnly);
    ~RibbonWidgetControl() override;

    QWidget *contentWidget() const;
    void setContentWidget(QWidget *widget);

    int horizontalMargin() const;
    void setMargins(int left, int top, int right, int bottom);

    QSize sizeHint() const override;
    void setCurrentSize(int size) override;

protected:
    void childEvent(QChildEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(RibbonWidgetControl)
    RibbonWidgetControlPrivate *kvr_wd() const { return m_wd; }
    RibbonWidgetControlPrivate *m_wd;
};

// Ends a column of small controls and draws a separator.
class RibbonColumnBreakControl : public RibbonWidgetControl
{
    Q_OBJECT
public:
    explicit RibbonColumnBreakControl(RibbonGroup *parent = nullptr);
    ~RibbonColumnBreakControl() override;

    Qt::Alignment alignmentText() const;
    void setAlignmentText(Qt::Alignment alignment);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(RibbonColumnBreakControl)
    RibbonColumnBreakControlPrivate *m_bd;
};

} // namespace Kavrin

Q_DECLARE_OPERATORS_FOR_FLAGS(Kavrin::RibbonControlSizeDefinition::GroupSizes)
