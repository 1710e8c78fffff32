// Writes the material surface's noise texture:
//   vh-acrylicnoise <file.png>
// Run by the build; the file is compiled in as ":/res/acrylic_noise.png".
// An opaque grey white noise of 800 x 600 pixels, each pixel drawn on its own
// from a normal distribution around 127 with a deviation of 32, kept inside
// the levels 24 to 226. Integer arithmetic and a fixed seed give the same
// bytes on every run and every machine.

#include <QImage>
#include <QString>

#include <cstdint>
#include <cstdio>

namespace {

constexpr int Width = 800;
constexpr int Height = 600;
constexpr int Mean = 127;
constexpr int Deviation = 32;
constexpr int Lowest = 24;
constexpr int Highest = 226;

// splitmix64: small, well mixed and the same everywhere.
class Random
{
public:
    explicit Random(std::uint64_t seed)
        : m_state(seed)
    {
    }
    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t m_state;
};

// Twelve uniform 16-bit values add up to a near-normal sum with mean
// 12 * 32767.5 and a deviation of about 65536 (Irwin-Hall).
int grey(Random &random)
{
    for (;;) {
        std::int64_t sum = 0;
        for (int i = 0; i < 3; ++i) {
            const std::uint64_t bits = random.next();
            for (int k = 0; k < 4; ++k)
                sum += std::int64_t((bits >> (16 * k)) & 0xFFFF);
        }
        // (sum - 393210) / 65536 deviations, rounded to the nearest level.
        const std::int64_t scaled = (sum * 2 - 786420) * Deviation;
        const std::int64_t offset = scaled >= 0 ? (scaled + 65536) / 131072 : -((-scaled + 65536) / 131072);
        const int value = Mean + int(offset);
        if (value >= Lowest && value <= Highest)
            return value;
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vh-acrylicnoise <file.png>\n");
        return 2;
    }
    Random random(0x4B565241u);
    QImage image(Width, Height, QImage::Format_RGBA8888);
    for (int y = 0; y < Height; ++y) {
        uchar *line = image.scanLine(y);
        for (int x = 0; x < Width; ++x) {
            const uchar g = uchar(grey(random));
            line[4 * x] = g;
            line[4 * x + 1] = g;
            line[4 * x + 2] = g;
            line[4 * x + 3] = 255;
        }
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    if (!image.save(file, "PNG")) {
        std::fprintf(stderr, "vh-acrylicnoise: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
