// Draws the style's built-in images into a folder, one PNG per image and size:
//   vh-baseimages <folder>
// Run by the build; the files are compiled in under ":/res/Base/". Glyph pixels
// are exactly opaque black, so that the style can tint them, and every other
// pixel is fully transparent: no anti-aliasing, the same bytes on every run.

#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>

namespace {

// The sizes the style picks by DPI (96, 110, 120-160, 168 and above).
constexpr int Sizes[] = { 9, 11, 13, 18 };

class Canvas
{
public:
    explicit Canvas(int size)
        : m_image(size, size, QImage::Format_ARGB32)
    {
        m_image.fill(0);
    }

    int size() const { return m_image.width(); }
    // Lines are two pixels wide at the largest size, as at twice the base DPI.
    int stroke() const { return size() >= 18 ? 2 : 1; }

    void set(int x, int y)
    {
        if (x >= 0 && y >= 0 && x < size() && y < size())
            m_image.setPixel(x, y, 0xFF000000u);
    }
    void fill(int x, int y, int w, int h)
    {
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
                set(x + i, y + j);
    }
    // A filled triangle with an odd base of `base` pixels centred on cx; the
    // apex points down from row `top` (or up to it).
    void triangle(int cx, int top, int base, bool down)
    {
        const int rows = (base + 1) / 2;
        for (int r = 0; r < rows; ++r) {
            const int half = down ? rows - 1 - r : r;
            fill(cx - half, top + r, 2 * half + 1, 1);
        }
    }

    const QImage &image() const { return m_image; }

private:
    QImage m_image;
};

// Odd width of the arrow glyphs: about half the image.
int arrowBase(int n)
{
    return 2 * ((n + 1) / 4) + 1;
}

// Centre column of an odd-width glyph; even images lean to the left.
int centre(int n)
{
    return (n - 1) / 2;
}

void drawShadedArrow(Canvas &c, bool down)
{
    const int n = c.size();
    const int base = arrowBase(n);
    const int rows = (base + 1) / 2;
    c.triangle(centre(n), (n - rows) / 2, base, down);
}

// The quick access bar's customize button: a bar over a down arrow.
void drawQuickAccess(Canvas &c)
{
    const int n = c.size();
    const int t = c.stroke();
    const int base = arrowBase(n);
    const int rows = (base + 1) / 2;
    const int gap = t;
    const int height = t + gap + rows;
    const int top = (n - height) / 2;
    c.fill(centre(n) - base / 2, top, base, t);
    c.triangle(centre(n), top + t + gap, base, true);
}

// The group's dialog launcher: the top and left sides of a box, and an arrow
// from inside the box to its bottom-right corner.
void drawGroupOption(Canvas &c)
{
    const int n = c.size();
    const int t = c.stroke();
    const int lo = 1;
    const int hi = n - 2;
    const int side = (hi - lo + 1) * 2 / 3;
    c.fill(lo, lo, side, t);
    c.fill(lo, lo, t, side);

    // The diagonal shaft, t pixels thick along the x axis.
    const int start = lo + t + 1 + (n >= 13 ? 1 : 0);
    for (int p = start; p <= hi; ++p)
        c.fill(p - t + 1, p, t, 1);
    // The head: two legs meeting in the corner.
    const int leg = (hi - start) * 2 / 3 + 1;
    c.fill(hi - leg + 1, hi - t + 1, leg, t);
    c.fill(hi - t + 1, hi - leg + 1, t, leg);
}

// A caption button's close glyph: the two diagonals of the image less a
// one-pixel margin.
void drawClose(Canvas &c)
{
    const int n = c.size();
    const int t = c.stroke();
    for (int p = 1; p <= n - 1 - t; ++p) {
        c.fill(p, p, t, 1);
        c.fill(n - 1 - p - (t - 1), p, t, 1);
    }
}

// A window outline with a caption edge as thick as two strokes.
void drawWindowBox(Canvas &c, int x, int y, int w, int h)
{
    const int t = c.stroke();
    c.fill(x, y, w, 2 * t);
    c.fill(x, y + h - t, w, t);
    c.fill(x, y, t, h);
    c.fill(x + w - t, y, t, h);
}

// One maximized window.
void drawRestore(Canvas &c)
{
    const int n = c.size();
    drawWindowBox(c, 1, 1, n - 2, n - 2);
}

// The restore-down glyph: a window behind, up and right, and one in front.
void drawNormal(Canvas &c)
{
    const int n = c.size();
    const int t = c.stroke();
    const int side = n - 2 - (n + 2) / 5;
    const int shift = n - 2 - side;
    // The back window shows its caption and right edge only.
    c.fill(1 + shift, 1, side, 2 * t);
    c.fill(1 + shift + side - t, 1, t, side);
    drawWindowBox(c, 1, 1 + shift, side, side);
}

// A bar along the bottom.
void drawMinimize(Canvas &c)
{
    const int n = c.size();
    const int t = c.stroke();
    c.fill(1, n - 2 - t, n - 2, t + (n >= 13 ? 1 : 0));
}

// A chevron for a menu's scroll buttons, pointing down or up.
void drawMenuChevron(Canvas &c, bool down)
{
    const int n = c.size();
    const int t = c.stroke();
    const int half = (n - 3) / 2;
    const int cx = centre(n);
    const int rows = half + 1;
    const int top = (n - rows - t + 1) / 2;
    for (int r = 0; r < rows; ++r) {
        const int y = down ? top + r : top + rows - 1 - r;
        const int dx = half - r;
        // The right leg mirrors the left one, also on even sizes.
        c.fill(cx - dx, y, t, t);
        c.fill(n - 1 - (cx - dx) - (t - 1), y, t, t);
    }
}

// A check mark: a short stroke down to the bottom third, a long one up to
// the top right.
void drawCheckMark(Canvas &c)
{
    const int n = c.size();
    const int t = c.stroke();
    const int lowX = n / 3;
    const int lowY = n - 2 - t;
    for (int i = 0; i <= lowX - 1; ++i)
        c.fill(1 + i, lowY - (lowX - 1) + i, t, t);
    for (int i = 0; 1 + lowX + i <= n - 2; ++i)
        c.fill(lowX + i, lowY - i, t, t);
}

struct Glyph
{
    const char *stem;
    void (*draw)(Canvas &);
};

const Glyph Glyphs[] = {
    { "group_option", drawGroupOption },
    { "qaccess_button", drawQuickAccess },
    { "indicator_shadedarrowdown", [](Canvas &c) { drawShadedArrow(c, true); } },
    { "indicator_shadedarrowup", [](Canvas &c) { drawShadedArrow(c, false); } },
    { "titlebar_close", drawClose },
    { "titlebar_normal", drawNormal },
    { "titlebar_restore", drawRestore },
    { "titlebar_minimize", drawMinimize },
    { "menu_arrowdown", [](Canvas &c) { drawMenuChevron(c, true); } },
    { "menu_arrowup", [](Canvas &c) { drawMenuChevron(c, false); } },
    { "menu_checkmark", drawCheckMark },
};

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vh-baseimages <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "vh-baseimages: cannot create %s\n", argv[1]);
        return 1;
    }
    for (const Glyph &glyph : Glyphs) {
        for (int n : Sizes) {
            Canvas canvas(n);
            glyph.draw(canvas);
            const QString file = QStringLiteral("%1/%2-%3x%3.png").arg(folder, QLatin1String(glyph.stem)).arg(n);
            if (!canvas.image().save(file, "PNG")) {
                std::fprintf(stderr, "vh-baseimages: cannot write %s\n", qPrintable(file));
                return 1;
            }
        }
    }
    return 0;
}
