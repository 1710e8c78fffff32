// Style configuration timings: reading the base file and a generated larger
// file (4 themes x 50 widget records), and the warm lookups the style runs
// inside every metric, colour and pixmap query. Prints medians of repeated
// runs; started by hand, never by CTest.
//   bench_styleconfig [--write <file>]   also keeps the generated file

#include "kavrin/styles/StyleConfig.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <cstdio>

using Kavrin::StyleConfig;

namespace {

// Odd on purpose for median below: nine sorted samples have a true middle at index 4.
constexpr int Repeats = 9;
constexpr int Themes = 4;
// main looks up Widget10 and QWidget11, so at least twelve records must exist for those queries to
// find their own record.
constexpr int WidgetRecords = 50;

// Order matters: appendPalette takes the first roleCount names. Three roles give WindowText,
// Button and Light, and Light is what main asks of a subcontrol. 14 is the whole array, so no
// caller may pass more.
const char *const roles[] = { "WindowText", "Button", "Light", "Midlight", "Dark", "Mid", "Text", "BrightText",
                              "ButtonText", "Base", "Window", "Shadow", "Highlight", "HighlightedText" };
const char *const groups[] = { "Active", "Inactive", "Disabled" };
const char *const pixmapIds[] = { "Image_Close", "Image_Normal", "Image_Restore", "Image_Minimize",
                                  "Image_MenuCheckMark", "Image_ShadedArrowUp", "Image_ShadedArrowDown",
                                  "Image_GroupOption", "Image_RibbonButtonPopupMenu", "Image_ArowUpMenu",
                                  "Image_ArowDownMenu" };
const char *const sizes[] = { "9x9", "11x11", "13x13", "18x18" };

// The seed wraps in unsigned arithmetic, and the remainder is at most 0xEFFFFE. Adding 0x100000
// keeps the sum between 0x100000 and 0xFFFFFE, which is always six hex digits with no padding
// needed. Seed 0 gives #100000.
QByteArray color(int seed)
{
    return "#" + QByteArray::number(0x100000 + (seed * 2654435761u) % 0xEFFFFF, 16).toUpper();
}

void appendPalette(QByteArray &xml, const QByteArray &theme, int seed, int roleCount)
{
    xml += "    <palette theme=\"" + theme + "\">\n";
    // The step of 31 is larger than the 14 roles, so no two entries of one palette share a seed.
    // With seed 1000, Disabled (2) and Dark (4) use 1000 + 62 + 4 = 1066.
    for (int g = 0; g < 3; ++g) {
        xml += QByteArray("      <colors colorGroup=\"") + groups[g] + "\">\n";
        for (int r = 0; r < roleCount; ++r)
            xml += QByteArray("        <color colorRole=\"") + roles[r] + "\">" + color(seed + g * 31 + r) + "</color>\n";
        xml += "      </colors>\n";
    }
    xml += "    </palette>\n";
}

// A themed file of the shipped kind, larger than any of them.
QByteArray generatedFile()
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<STYLE version=\"1.0\">\n  <global>\n";
    for (int t = 0; t < Themes; ++t)
        appendPalette(xml, "Theme" + QByteArray::number(t), t * 1000, 14);
    xml += "    <standardPixmap>\n";
    // The seed takes the length of the state name, not its text: Black in Theme1 uses 7 + 5 = 12,
    // and White, also five letters, gets the same colour.
    for (int t = 0; t < Themes; ++t)
        for (const char *state : { "Black", "Gray", "LtGray", "White", "DkGray", "Black2" })
            xml += "      <colorState theme=\"Theme" + QByteArray::number(t) + "\" state=\"" + state + "\">"
                + color(t * 7 + int(qstrlen(state))) + "</colorState>\n";
    // 11 ids by 4 sizes make 44 records without a theme. Only names such as Image_Close-9x9.png
    // are written; no image is created beside the XML.
    for (const char *id : pixmapIds)
        for (const char *size : sizes)
            xml += QByteArray("      <pixmap id=\"") + id + "\" size=\"" + size + "\">" + id + "-" + size
                + ".png</pixmap>\n";
    xml += "    </standardPixmap>\n    <pixelMetric>\n";
    // Metric20 must stay in this range and out of the widget records, because main uses it to time
    // the fallback to the global section.
    for (int m = 0; m < 30; ++m)
        xml += "      <metric number=\"Metric" + QByteArray::number(m) + "\">" + QByteArray::number(m) + "</metric>\n";
    xml += "    </pixelMetric>\n    <styleHint>\n";
    for (int h = 0; h < 10; ++h)
        xml += "      <hint number=\"Hint" + QByteArray::number(h) + "\">" + QByteArray::number(h) + "</hint>\n";
    xml += "    </styleHint>\n  </global>\n";

    for (int w = 0; w < WidgetRecords; ++w) {
        // Even records carry the family namespace and odd ones look like Qt classes: 10 becomes
        // Kavrin::Widget10, 11 becomes QWidget11. main times both kinds.
        const QByteArray name = w % 2 ? "QWidget" + QByteArray::number(w) : "Kavrin::Widget" + QByteArray::number(w);
        xml += "  <widget className=\"" + name + "\" hover=\"true\" autoFillBackground=\"false\">\n";
        for (int t = 0; t < Themes; ++t)
            appendPalette(xml, "Theme" + QByteArray::number(t), w * 100 + t, 6);
        // The seed leaves out the subcontrol, so the three of one widget hold equal palettes under
        // different ids.
        for (const char *sub : { "TitleBarCloseButton", "TitleBarMaxButton", "BackstageTitleBar" }) {
            xml += QByteArray("    <subControl id=\"") + sub + "\">\n";
            for (int t = 0; t < Themes; ++t)
                appendPalette(xml, "Theme" + QByteArray::number(t), w * 50 + t, 3);
            xml += "    </subControl>\n";
        }
        // Metric1 and Hint1 also exist globally with the value 1. Here Metric1 is 7, so the
        // widget's value differs from the global one. Fixed turns DPI scaling off for the unscaled
        // query.
        xml += "    <pixelMetric>\n      <metric number=\"Metric1\">7</metric>\n"
               "      <metric number=\"Fixed\" scalableDpi=\"false\">3</metric>\n    </pixelMetric>\n"
               "    <styleHint>\n      <hint number=\"Hint1\">1</hint>\n    </styleHint>\n    <pixmaps>\n";
        for (int t = 0; t < Themes; ++t)
            xml += "      <pixmap theme=\"Theme" + QByteArray::number(t) + "\" id=\"Background\">background.png</pixmap>\n";
        xml += "    </pixmaps>\n  </widget>\n";
    }
    xml += "</STYLE>\n";
    return xml;
}

// Sorts its own copy of the list. The list must not be empty, since at() needs a valid index.
double median(QList<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples.at(samples.size() / 2);
}

// Median milliseconds of one load.
double timeLoad(const QString &path, const QString &theme)
{
    QList<double> samples;
    // One object takes all the loads, so from the second round on load works on a configuration
    // that is already filled.
    StyleConfig config;
    for (int i = 0; i < Repeats; ++i) {
        QElapsedTimer timer;
        timer.start();
        // A failed load ends the series with -1, which main prints as the time and then carries
        // on.
        if (!config.load(path, theme)) {
            std::fprintf(stderr, "loading %s failed\n", qPrintable(path));
            return -1;
        }
        samples.append(timer.nsecsElapsed() / 1e6);
    }
    return median(samples);
}

// Median nanoseconds of one call of f over many.
template<typename F>
double timeLookup(F f)
{
    // Many calls per sample make the cost of reading the timer vanish: 10 ms over 200000 calls is
    // 50 ns each. A slow first sample that fills caches hardly moves the median.
    constexpr int Calls = 200000;
    QList<double> samples;
    long long sink = 0;
    for (int i = 0; i < Repeats; ++i) {
        QElapsedTimer timer;
        timer.start();
        for (int c = 0; c < Calls; ++c)
            sink += f();
        samples.append(double(timer.nsecsElapsed()) / Calls);
    }
    // Using the sum in a visible effect stops the optimiser from dropping the loop. The number
    // compared with has no meaning, and a match prints just an empty line.
    if (sink == 42)
        std::puts("");
    return median(samples);
}

} // namespace

int main(int argc, char *argv[])
{
    // Must come before QApplication, which picks its platform plugin when constructed. A value set
    // by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    const QByteArray generated = generatedFile();
    {
        // The inner block closes the file, so buffered bytes reach the disk before load reads
        // them. A short write counts as failure too.
        QFile file(folder + QStringLiteral("styleconfig.xml"));
        if (!file.open(QIODevice::WriteOnly) || file.write(generated) != generated.size())
            return 1;
    }
    // Index 0 is the program and -1 means not found, so only a later position counts. A trailing
    // --write without a path is ignored, and a copy that can't be opened is skipped silently.
    const int writeArg = app.arguments().indexOf(QStringLiteral("--write"));
    if (writeArg > 0 && writeArg + 1 < app.arguments().size()) {
        QFile copy(app.arguments().at(writeArg + 1));
        if (copy.open(QIODevice::WriteOnly))
            copy.write(generated);
    }

    const QFile base(QStringLiteral(":/res/Base/default_styleconfig.xml"));
    std::printf("load base file (%lld bytes): %.3f ms\n", static_cast<long long>(base.size()),
                timeLoad(QStringLiteral(":/res/Base/"), QStringLiteral("Default")));
    std::printf("load generated file (%d themes x %d widgets, %lld bytes): %.3f ms\n", Themes, WidgetRecords,
                static_cast<long long>(generated.size()), timeLoad(folder, QStringLiteral("Theme2")));

    // Loaded once outside the timings and shared by all lookups below, which capture it by
    // reference.
    StyleConfig config;
    if (!config.load(folder, QStringLiteral("Theme2")))
        return 1;
    QWidget widget;
    const QString familyClass = QStringLiteral("Widget10");
    const QString qtClass = QStringLiteral("QWidget11");
    const QString metric = QStringLiteral("Metric1");
    const QString fixedMetric = QStringLiteral("Fixed");
    const QString globalMetric = QStringLiteral("Metric20");
    const QString hint = QStringLiteral("Hint1");
    const QString subControl = QStringLiteral("TitleBarCloseButton");
    const QString pixmap = QStringLiteral("Image_Close");

    std::printf("pixelMetric, family class, scaled: %.1f ns\n",
                timeLookup([&] { return config.pixelMetric(&widget, familyClass, metric, 0); }));
    std::printf("pixelMetric, Qt class, unscaled: %.1f ns\n",
                timeLookup([&] { return config.pixelMetric(&widget, qtClass, fixedMetric, 0); }));
    std::printf("pixelMetric, global fallback, scaled: %.1f ns\n",
                timeLookup([&] { return config.pixelMetric(&widget, familyClass, globalMetric, 0); }));
    std::printf("styleHint, family class: %.1f ns\n",
                timeLookup([&] { return config.styleHint(familyClass, hint, 0); }));
    // rgba() turns the colour into a number that timeLookup can sum; size() does the same for the
    // name in the last query.
    std::printf("colorSubControl, family class: %.1f ns\n", timeLookup([&] {
                    return config.colorSubControl(familyClass, subControl, QPalette::Active, QPalette::Light).rgba();
                }));
    std::printf("colorSubControl, Qt class: %.1f ns\n", timeLookup([&] {
                    return config.colorSubControl(qtClass, subControl, QPalette::Active, QPalette::Light).rgba();
                }));
    std::printf("standardPixmapName: %.1f ns\n",
                timeLookup([&] { return config.standardPixmapName(pixmap, &widget).size(); }));
    return 0;
}
