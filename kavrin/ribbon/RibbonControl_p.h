#pragma once

// Not part of the family's interface: shared by the ribbon's controls, groups
// and pages.

#include "kavrin/ribbon/RibbonControl.h"

#include <QList>
#include <QMargins>
#include <QObject>
#include <QPointer>

namespace Kavrin {

class RibbonBar;
class RibbonPage;

// The row metrics a page, its groups and their controls are laid out with.
// They come from the bar; a page that no bar holds uses the family defaults
// (three rows of 22 pixels, the style's page margin, no layout margins).
struct RibbonRowMetrics
{
    int rowHeight = 22;
    int rowCount = 3;
    QMargins layoutMargins;
    QMargins pageMargins;
    int groupTitleHeight = 0;
    bool simplified = false;
    bool minimized = false;
    bool titleGroupsVisible = true;
    Qt::LayoutDirection layoutDirection = Qt::LeftToRight;
};

RibbonRowMetrics kvr_ribbonRowMetrics(const RibbonBar *bar, const QWidget *widget);
bool kvr_ribbonSimplified(const RibbonBar *bar);
// An update scope of the bar; without a bar the page is laid out at the end.
void kvr_ribbonBeginUpdate(RibbonBar *bar);
void kvr_ribbonEndUpdate(RibbonBar *bar, RibbonPage *page);
// Content wider than its room scrolls in chunks of the room's width, the last
// chunk the rest. One press of a scroll button: moves the chunk index and
// returns the offset before it is clamped to the content.
QList<int> kvr_ribbonScrollChunks(int content, int width);
int kvr_ribbonScrollStep(int offset, int &index, int content, int width, bool forward);

class RibbonControlSizeDefinitionPrivate
{
public:
    enum Flag {
        LabelVisible = 0x01,
        ShowSeparator = 0x04,
        Visible = 0x08,
        Enabled = 0x10,
        Stretchable = 0x20,
        WordWrap = 0x40,
    };

    RibbonControlSizeDefinition *definition = nullptr;
    RibbonControl *control = nullptr;
    RibbonControlSizeDefinition::ControlImageSize imageSize = RibbonControlSizeDefinition::ImageLarge;
    quint8 flags = 0;
    int visualIndex = -1;
    int minimumItemCount = -1;
    int maximumItemCount = -1;

    bool test(Flag flag) const { return (flags & flag) != 0; }
    // True when the value changed.
    bool set(Flag flag, bool on);
};

class RibbonControlPrivate : public QObject
{
    Q_OBJECT
public:
    explicit RibbonControlPrivate(RibbonControl *control);
    ~RibbonControlPrivate() override;
    RibbonControl *kvr_p() const { return m_control; }

    static int indexOfSize(int size);

    RibbonControl *m_control;
    RibbonGroup *m_parentGroup = nullptr;
    QList<RibbonControlSizeDefinition *> m_definitions;
    int m_currentSize = RibbonControlSizeDefinition::GroupLarge;
    // The action may be deleted before the control (a group cleared, a gallery
    // demo torn down): the control must not restyle through it afterwards.
    QPointer<QAction> m_defaultAction;
};

class RibbonWidgetControlPrivate
{
public:
    RibbonWidgetControl *control = nullptr;
    QWidget *contentWidget = nullptr;
    bool labelVisible = false;
    bool widgetOnly = false;
    int marginLeft = 4;
    int marginTop = 0;
    int marginRight = 4;
    int marginBottom = 0;
};

class RibbonColumnBreakControlPrivate
{
public:
    Qt::Alignment textAlignment = Qt::AlignVCenter;
};

} // namespace Kavrin
