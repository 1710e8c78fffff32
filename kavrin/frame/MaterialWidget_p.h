#pragma once

// Not part of the family's interface: the state of MaterialWidget, for
// subclasses that extend it.

#include "kavrin/frame/MaterialWidget.h"

#include <QImage>

namespace Kavrin {

class MaterialWidgetPrivate
{
public:
    MaterialWidgetPrivate() = default;
    virtual ~MaterialWidgetPrivate() = default;
    MaterialWidget *kvr_p() const { return m_q; }

    // The process's noise texture, loaded on first use; null when missing.
    static const QImage &noiseImage();

    MaterialWidget::BlendType blendType = MaterialWidget::DisabledBlend;
    QColor tintColor = Qt::transparent;
    double tintOpacity = 0.7;
    double noiseOpacity = 0.04;
    QBrush acrylicBrush;
    // What the window painted behind the widget, in device pixels.
    QImage backstage{0, 0, QImage::Format_ARGB32_Premultiplied};
    QImage blurred;
    // How often the brush was built and the backstage blurred: lets tests see
    // that unchanged input is not worked again.
    int brushBuilds = 0;
    int blurs = 0;

private:
    friend class MaterialWidget;
    MaterialWidget *m_q = nullptr;
};

} // namespace Kavrin
