/*
 * Gives tests a tab bar whose tabs can be told their size, and opens up state that the library
 * classes keep to themselves. FixtureTabBar overrides createTab() to build FixtureTab objects,
 * copying tabHint and tabMinimum into each one as it is made. The size overrides of FixtureTab
 * then return those values, and texts() reads the tabs back in index order. NoAnimationStyle is a
 * separate style for tests that must not wait for an animation.
 */
#pragma once

#include "kavrin/widgets/AbstractTab.h"
#include "kavrin/widgets/AbstractTabBar.h"
#include "kavrin/widgets/AbstractTabBar_p.h"
#include "kavrin/widgets/AbstractTab_p.h"

#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionTabBarBase>

// A concrete tab bar for the tests: tabs of a fixed size when asked, and
// read access to the private state the drag leaves behind.
class FixtureTab : public Kavrin::AbstractTab
{
public:
    FixtureTab(Kavrin::AbstractTabBar *bar, const QIcon &icon, const QString &text)
        : Kavrin::AbstractTab(bar, icon, text)
    {
    }

    QSize sizeHint() const override
    {
        // A default QSize is (-1, -1) and so invalid, which leaves the size to the base class.
        // Both sides must be 0 or more to count: QSize(0, 0) is a fixed size, QSize(80, -1) is
        // not.
        return hint.isValid() ? hint : Kavrin::AbstractTab::sizeHint();
    }
    QSize minimumSizeHint() const override
    {
        return minimum.isValid() ? minimum : Kavrin::AbstractTab::minimumSizeHint();
    }

    Kavrin::AbstractTabPrivate *priv() const { return kvr_d(); }

    QSize hint;
    QSize minimum;
};

class FixtureTabBar : public Kavrin::AbstractTabBar
{
public:
    explicit FixtureTabBar(QWidget *parent = nullptr)
        : Kavrin::AbstractTabBar(parent)
    {
    }

    // Tabs made from now on get these sizes (invalid: the style decides).
    QSize tabHint;
    QSize tabMinimum;

    // The cast is unchecked and holds because createTab() below builds FixtureTab objects.
    FixtureTab *tab(int index) { return static_cast<FixtureTab *>(tabAt(index)); }
    Kavrin::AbstractTabBarPrivate *priv() const { return kvr_d(); }
    QStringList texts()
    {
        QStringList result;
        for (int i = 0; i < count(); ++i)
            result << tab(i)->text();
        return result;
    }
    QRect centerRect() const { return calcCenterRect(); }
    using Kavrin::AbstractTabBar::calcMinSize;

protected:
    Kavrin::AbstractTab *createTab(const QIcon &icon, const QString &text, QObject *) override
    {
        auto *tab = new FixtureTab(this, icon, text);
        tab->hint = tabHint;
        tab->minimum = tabMinimum;
        return tab;
    }
    void paintTabBarBase(QPainter *painter, const QStyleOptionTabBarBase *option) override
    {
        style()->drawPrimitive(QStyle::PE_FrameTabBarBase, option, painter, this);
    }
};

// A style that reports no animation duration.
class NoAnimationStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == QStyle::SH_Widget_Animation_Duration)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};
