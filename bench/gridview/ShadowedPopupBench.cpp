// The grid's shadowed popups: a 320 x 240 popup (a frame, a caption and eight
// lines of text) with its 30-pixel drop shadow, in a control just large
// enough for it and its shadow:
//   vs-cachedimage: the control repainted with the popup's size and palette
//     unchanged, against a plain widget of the same size that fills the same
//     ground and draws one image of the finished popup over it;
//   vs-blur: the same repaint, against the popup rendered anew through the
//     shadow effect on every paint.
// Prints one "vs-<peer>: <case> <ours ms> <peer ms> <ours/peer>" line per
// comparison (medians of --repeat rounds after a warm-up; each round runs
// every case of a comparison in turn, so that a load on the machine falls on
// both sides alike), plus "check:" lines; exits with 1 when the pictures
// differ.

#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/primitives/GridWinShadowedPrimitive.h"

#include "GridViewBench.h"
#include "../BenchCases.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Kavrin;
using BenchCases::Case;
using BenchCases::medianMs;
using BenchCases::report;

namespace {

constexpr int Margin = 50;
const QSize PopupSize(320, 240);
const QSize ControlSize(PopupSize.width() + 2 * Margin, PopupSize.height() + 2 * Margin);

class Popup : public GridWinShadowedPrimitive
{
public:
    using GridWinShadowedPrimitive::GridWinShadowedPrimitive;
    using GridWinShadowedPrimitive::contentChanged;
    void paintContent(QPainter *painter) override
    {
        const QPalette &palette = control()->palette();
        const QRect r(QPoint(0, 0), size());
        painter->fillRect(r, palette.color(QPalette::Window));
        painter->setPen(palette.color(QPalette::Mid));
        painter->drawRect(r.adjusted(0, 0, -1, -1));
        painter->setPen(palette.color(QPalette::WindowText));
        painter->drawText(QRect(10, 6, r.width() - 20, 20), Qt::AlignLeft | Qt::AlignVCenter,
                          QStringLiteral("Customization"));
        for (int i = 0; i < 8; ++i)
            painter->drawText(QRect(16, 32 + i * 24, r.width() - 32, 22), Qt::AlignLeft | Qt::AlignVCenter,
                              QStringLiteral("Column %1").arg(i + 1));
    }
};

// White, or nothing for a picture of the popup alone.
class Ground : public GraphicPrimitive
{
public:
    Ground(GraphicControl *control, bool filled)
        : GraphicPrimitive(control, nullptr)
        , m_filled(filled)
    {
    }
    void paintEvent(QPainter &painter) override
    {
        if (m_filled)
            painter.fillRect(QRect(QPoint(0, 0), size()), Qt::white);
    }

private:
    bool m_filled;
};

class Control : public GraphicControl
{
public:
    explicit Control(bool filled = true)
    {
        auto *ground = new Ground(this, filled);
        setRoot(ground);
        resize(ControlSize);
        ground->setRect(QRect(QPoint(0, 0), ControlSize));
        popup = new Popup(ground);
        popup->setRect(QRect(QPoint(Margin, Margin), PopupSize));
    }
    ~Control() override { delete rootPrimitive(); }
    Popup *popup;
};

// The peer: a widget that fills the ground and draws one finished picture of
// the popup, shadow included.
class Picture : public QWidget
{
public:
    explicit Picture(const QImage &image)
        : m_pixmap(QPixmap::fromImage(image))
    {
        resize(ControlSize);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.drawPixmap(0, 0, m_pixmap);
    }

private:
    QPixmap m_pixmap;
};


QImage blankImage()
{
    QImage image(ControlSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void render(QWidget &widget, QImage &image)
{
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
}

int run(const GridViewBench::Options &options)
{
    int failures = 0;
    Control control;
    // The popup alone, as its first paint renders it: what the peer draws.
    Control alone(false);
    QImage popup = blankImage();
    render(alone, popup);
    Picture picture(popup);

    QImage ours = blankImage();
    QImage peer = blankImage();
    QImage blurred = blankImage();
    const std::vector<double> cached = medianMs(options.repeat, {
        {[&] { ours.fill(Qt::transparent); }, [&] { render(control, ours); }},
        {[&] { peer.fill(Qt::transparent); }, [&] { render(picture, peer); }},
    });
    report("cachedimage", "popup-repaint", cached[0], cached[1], 3);

    const std::vector<double> blur = medianMs(std::max(1, options.repeat / 10), {
        {[&] { ours.fill(Qt::transparent); }, [&] { render(control, ours); }},
        {[&] { blurred.fill(Qt::transparent); control.popup->contentChanged(); },
         [&] { render(control, blurred); }},
    });
    report("blur", "popup-repaint", blur[0], blur[1], 3);

    const bool samePeer = ours == peer;
    const bool sameBlur = ours == blurred;
    std::printf("check: kept picture equals the drawn image: %s\n", samePeer ? "yes" : "NO");
    std::printf("check: kept picture equals a fresh render: %s\n", sameBlur ? "yes" : "NO");
    failures += !samePeer + !sameBlur;
    if (!options.pngDir.isEmpty()) {
        QDir().mkpath(options.pngDir);
        ours.save(QDir(options.pngDir).filePath(QStringLiteral("popup-kept.png")));
        blurred.save(QDir(options.pngDir).filePath(QStringLiteral("popup-fresh.png")));
    }
    return failures;
}

} // namespace

GRIDVIEW_BENCH_SECTION(popup, "shadowed-popup", run);

