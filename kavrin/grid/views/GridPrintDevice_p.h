#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <memory>

namespace Kavrin {

class GridPrintEngine;

// Rows are printed through many small saves, translations and clips that
// draw nothing: a printer writes each of them out. This device passes the
// drawing on to the printer's painter and only the state a drawing uses,
// when it differs from what the printer already has. A painter on it starts
// without the printer painter's clip: it is given the sheet's clip itself.
class GridPrintDevice : public QPaintDevice
{
public:
    // `target` is an active painter on the printer; its state is kept.
    explicit GridPrintDevice(QPainter *target);
    ~GridPrintDevice() override;

    QPaintEngine *paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QPainter *m_target;
    std::unique_ptr<GridPrintEngine> m_engine;
};

class GridPrintEngine : public QPaintEngine
{
public:
    explicit GridPrintEngine(QPainter *target);

    bool begin(QPaintDevice *device) override;
    bool end() override;
    void updateState(const QPaintEngineState &state) override;
    Type type() const override { return QPaintEngine::User; }

    void drawRects(const QRect *rects, int count) override;
    void drawRects(const QRectF *rects, int count) override;
    void drawLines(const QLine *lines, int count) override;
    void drawLines(const QLineF *lines, int count) override;
    void drawEllipse(const QRectF &rect) override;
    void drawEllipse(const QRect &rect) override;
    void drawPath(const QPainterPath &path) override;
    void drawPoints(const QPointF *points, int count) override;
    void drawPoints(const QPoint *points, int count) override;
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override;
    void drawPolygon(const QPoint *points, int count, PolygonDrawMode mode) override;
    void drawPixmap(const QRectF &rect, const QPixmap &pixmap, const QRectF &source) override;
    void drawTextItem(const QPointF &point, const QTextItem &item) override;
    void drawTiledPixmap(const QRectF &rect, const QPixmap &pixmap, const QPointF &offset) override;
    void drawImage(const QRectF &rect, const QImage &image, const QRectF &source,
                   Qt::ImageConversionFlags flags) override;

private:
    // A clip in the printer's device coordinates: a rectangle, or a path
    // where it is no rectangle.
    struct Clip
    {
        bool on = false;
        bool isRect = true;
        QRectF rect;
        QPainterPath path;
        QPainterPath toPath() const;
        bool operator==(const Clip &other) const;
    };

    // Hands the state the next drawing needs to the printer's painter.
    void sync();
    void clip(const QRectF &rect, const QPainterPath &path, Qt::ClipOperation operation);

    QPainter *m_target;
    // The printer painter's own transformation, which everything drawn
    // here is moved by, and the clip the printer has now.
    QTransform m_base;
    Clip m_applied;

    QTransform m_transform;
    QPen m_pen;
    QBrush m_brush;
    QPointF m_brushOrigin;
    QFont m_font;
    QBrush m_background;
    Qt::BGMode m_backgroundMode = Qt::TransparentMode;
    QPainter::RenderHints m_hints;
    QPainter::CompositionMode m_composition = QPainter::CompositionMode_SourceOver;
    double m_opacity = 1.0;
    bool m_clipEnabled = false;
    Clip m_clip;
};

} // namespace Kavrin
