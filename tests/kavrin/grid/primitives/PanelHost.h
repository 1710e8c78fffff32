#pragma once

// A window standing for a grid: a graphic control over its whole area whose
// root fills itself white (or its ground colour), for the panel primitives to live in, and a style
// that records what is asked of it.

#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/graphics/GraphicPrimitive.h"

#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QWidget>
#include <QtTest>

#include <memory>

namespace PanelTest {

// Answers the header margin with a value of its own and logs which metrics
// were asked for which widget.
class RecordingStyle : public QProxyStyle
{
public:
    RecordingStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        asked.append({metric, widget});
        if (metric == PM_HeaderMargin)
            return HeaderMargin;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
    static constexpr int HeaderMargin = 7;
    struct Query
    {
        PixelMetric metric;
        const QWidget *widget;
    };
    mutable QList<Query> asked;
};

class Control : public Kavrin::GraphicControl
{
public:
    using GraphicControl::setRoot;
};

class Root : public Kavrin::GraphicPrimitive
{
public:
    using GraphicPrimitive::GraphicPrimitive;
    void paintEvent(QPainter &painter) override { painter.fillRect(QRect(QPoint(0, 0), size()), ground); }
    QColor ground = Qt::white;
};

struct Host
{
    explicit Host(const QSize &size = QSize(240, 160))
    {
        grid.setStyle(style.get());
        grid.resize(size);
        control = new Control;
        control->setParent(&grid);
        control->setGeometry(QRect(QPoint(0, 0), size));
        QPalette palette = control->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        control->setPalette(palette);
        root = new Root(control, nullptr);
        control->setRoot(root);
        root->setRect(QRect(QPoint(0, 0), size));
    }
    ~Host() { delete control->rootPrimitive(); }
    bool show()
    {
        grid.show();
        return QTest::qWaitForWindowExposed(&grid);
    }
    QWindow *handle() const { return grid.windowHandle(); }
    // The pointer to a point of the control. A window made where the last one
    // was sees no move to where the pointer already is: it comes from a corner.
    void moveTo(const QPoint &point)
    {
        if (!entered) {
            QTest::mouseMove(handle(), QPoint(1, 1));
            QTest::mouseMove(handle(), QPoint(2, 2));
            entered = true;
        }
        QTest::mouseMove(handle(), control->mapTo(&grid, point));
    }
    void press(const QPoint &point)
    {
        moveTo(point);
        QTest::mousePress(handle(), Qt::LeftButton, Qt::NoModifier, control->mapTo(&grid, point));
    }
    void release(const QPoint &point)
    {
        QTest::mouseRelease(handle(), Qt::LeftButton, Qt::NoModifier, control->mapTo(&grid, point));
    }
    QImage picture() const { return control->grab().toImage().convertToFormat(QImage::Format_ARGB32); }

    // Outlives the widget that uses it.
    std::unique_ptr<RecordingStyle> style = std::make_unique<RecordingStyle>();
    QWidget grid;
    Control *control;
    Root *root;
    bool entered = false;
};

} // namespace PanelTest
