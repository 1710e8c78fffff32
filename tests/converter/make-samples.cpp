// Writes the small sample files that ./run.sh converts: a Figma archive
// (resources/samples/sample.fig) and an Adobe XD archive (sample.xd), built
// with the same fixture builders as the importer tests.
//   vh-makesamples [DIR]     (default: the source tree's resources/samples)

#include "tests/design/import/figma/FigmaTestSupport.h"
#include "tests/design/import/xd/XdTestSupport.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>

#include <cstdio>
#include "common/VHTest.h"

namespace {

// The sample's schema: the node list with sizes, positions and solid fills.
enum SampleType { NodeType, PaintType, Guid, ParentIndex, Vector, Matrix, Color, Paint, NodeChange, Message };

QByteArray sampleSchema()
{
    using namespace FigmaTest;
    const qint32 Bool = -1, Uint = -4, Float = -5, String = -6;
    return schemaBytes({
        {QStringLiteral("NodeType"), 0,
         {{QStringLiteral("NONE"), 0, false, 0},
          {QStringLiteral("DOCUMENT"), 0, false, 1},
          {QStringLiteral("CANVAS"), 0, false, 2},
          {QStringLiteral("FRAME"), 0, false, 4},
          {QStringLiteral("ELLIPSE"), 0, false, 9},
          {QStringLiteral("ROUNDED_RECTANGLE"), 0, false, 12}}},
        {QStringLiteral("PaintType"), 0, {{QStringLiteral("SOLID"), 0, false, 0}}},
        {QStringLiteral("GUID"), 1, {{QStringLiteral("sessionID"), Uint, false, 1}, {QStringLiteral("localID"), Uint, false, 2}}},
        {QStringLiteral("ParentIndex"), 2,
         {{QStringLiteral("guid"), Guid, false, 1}, {QStringLiteral("position"), String, false, 2}}},
        {QStringLiteral("Vector"), 1, {{QStringLiteral("x"), Float, false, 1}, {QStringLiteral("y"), Float, false, 2}}},
        {QStringLiteral("Matrix"), 1,
         {{QStringLiteral("m00"), Float, false, 1}, {QStringLiteral("m01"), Float, false, 2},
          {QStringLiteral("m02"), Float, false, 3}, {QStringLiteral("m10"), Float, false, 4},
          {QStringLiteral("m11"), Float, false, 5}, {QStringLiteral("m12"), Float, false, 6}}},
        {QStringLiteral("Color"), 1,
         {{QStringLiteral("r"), Float, false, 1}, {QStringLiteral("g"), Float, false, 2},
          {QStringLiteral("b"), Float, false, 3}, {QStringLiteral("a"), Float, false, 4}}},
        {QStringLiteral("Paint"), 2,
         {{QStringLiteral("type"), PaintType, false, 1}, {QStringLiteral("color"), Color, false, 2},
          {QStringLiteral("opacity"), Float, false, 3}, {QStringLiteral("visible"), Bool, false, 4}}},
        {QStringLiteral("NodeChange"), 2,
         {{QStringLiteral("guid"), Guid, false, 1},
          {QStringLiteral("parentIndex"), ParentIndex, false, 2},
          {QStringLiteral("type"), NodeType, false, 3},
          {QStringLiteral("name"), String, false, 4},
          {QStringLiteral("size"), Vector, false, 5},
          {QStringLiteral("transform"), Matrix, false, 6},
          {QStringLiteral("fillPaints"), Paint, true, 7}}},
        {QStringLiteral("Message"), 2, {{QStringLiteral("nodeChanges"), NodeChange, true, 1}}},
    });
}

struct SampleNode
{
    quint32 local;
    int parent;            // -1: the document
    const char *position;  // fractional-index key among the siblings
    quint32 type;
    const char *name;
    float width = 0, height = 0, x = 0, y = 0;
    QRgb fill = 0;         // 0: no fill
};

QByteArray sampleMessage(const QList<SampleNode> &nodes)
{
    FigmaTest::KiwiWriter w;
    w.varUint(1).varUint(quint32(nodes.size()));
    for (const SampleNode &node : nodes) {
        w.varUint(1).varUint(0).varUint(node.local);
        if (node.parent >= 0)
            w.varUint(2).varUint(1).varUint(0).varUint(quint32(node.parent)).varUint(2).string(
                QString::fromLatin1(node.position)).varUint(0);
        w.varUint(3).varUint(node.type);
        w.varUint(4).string(QString::fromUtf8(node.name));
        if (node.width > 0) {
            w.varUint(5).floatValue(node.width).floatValue(node.height);
            w.varUint(6).floatValue(1).floatValue(0).floatValue(node.x).floatValue(0).floatValue(1).floatValue(node.y);
        }
        if (node.fill) {
            w.varUint(7).varUint(1);
            w.varUint(1).varUint(0);
            w.varUint(2).floatValue(qRed(node.fill) / 255.0f).floatValue(qGreen(node.fill) / 255.0f)
                .floatValue(qBlue(node.fill) / 255.0f).floatValue(1);
            w.varUint(3).floatValue(1).varUint(4).byte(1).varUint(0);
        }
        w.varUint(0);
    }
    w.varUint(0);
    return w.data;
}

bool writeFigma(const QString &path)
{
    using namespace FigmaTest;
    const QList<SampleNode> nodes{
        {0, -1, "", 1, "Document"},
        {1, 0, "!", 2, "Home"},
        {2, 0, "\"", 2, "Settings"},
        {3, 1, "!", 4, "Header", 375, 64, 0, 0, qRgb(51, 102, 204)},
        {4, 3, "!", 12, "Button", 96, 32, 263, 16, qRgb(255, 255, 255)},
        {5, 1, "\"", 9, "Avatar", 48, 48, 16, 96, qRgb(230, 120, 40)},
        {6, 2, "!", 4, "Panel", 768, 400, 0, 0, qRgb(240, 240, 240)},
        {7, 0, "#", 2, "Internal Only Canvas"},
    };
    const QByteArray canvas = canvasBytes(deflateRaw(sampleSchema()), deflateRaw(sampleMessage(nodes)));
    QFile::remove(path);
    return writeZip(path, {{QStringLiteral("canvas.fig"), canvas}, {QStringLiteral("images/"), QByteArray(), true}});
}

bool writeXd(const QString &path)
{
    using namespace XdTest;
    const QString first = QStringLiteral("aaaaaaaa-0000-4000-8000-000000000001");
    const QString second = QStringLiteral("bbbbbbbb-0000-4000-8000-000000000002");
    QJsonObject library = libraryDocument(
        QJsonArray{colorElement(QStringLiteral("cccccccc-0000-4000-8000-000000000001"), QStringLiteral("Accent"),
                                rgb(51, 102, 204))});
    library.insert(QStringLiteral("artboards"),
                   QJsonObject{{first, QJsonObject{{"name", "Phone"}, {"width", 375}, {"height", 812}, {"x", 0}, {"y", 0}}},
                               {second, QJsonObject{{"name", "Tablet"}, {"width", 768}, {"height", 1024}, {"x", 500}, {"y", 0}}}});
    Archive zip;
    zip.add(QStringLiteral("resources/graphics/graphicContent.agc"), library);
    zip.add(QStringLiteral("artwork/phone/graphics/graphicContent.agc"),
            artworkDocument(first,
                            QJsonArray{rectNode(QStringLiteral("dddddddd-0000-4000-8000-000000000001"),
                                                QStringLiteral("Title bar"), 375, 64, solidStyle(51, 102, 204)),
                                       rectNode(QStringLiteral("dddddddd-0000-4000-8000-000000000002"),
                                                QStringLiteral("Card"), 335, 200, solidStyle(240, 240, 240),
                                                translate(20, 96))},
                            solidStyle(255, 255, 255)));
    zip.add(QStringLiteral("artwork/tablet/graphics/graphicContent.agc"),
            artworkDocument(second,
                            QJsonArray{groupNode(QStringLiteral("dddddddd-0000-4000-8000-000000000003"),
                                                 QStringLiteral("Toolbar"),
                                                 QJsonArray{rectNode(QStringLiteral("dddddddd-0000-4000-8000-000000000004"),
                                                                     QStringLiteral("Back"), 40, 40,
                                                                     solidStyle(200, 60, 60), translate(12, 12))})},
                            solidStyle(255, 255, 255)));
    QFileInfo info(path);
    QDir().mkpath(info.absolutePath());
    QTemporaryDir dir(info.absolutePath() + QStringLiteral("/.samples-XXXXXX"));
    const QString written = zip.write(dir, info.fileName());
    QFile::remove(path);
    return QFile::rename(written, path);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // the PNG writer of the XD builders needs the GUI types
    const QStringList args = app.arguments();
    const QString dir = args.size() > 1 ? args.at(1) : (VHTest::sourceDir() + QStringLiteral("/resources/samples"));
    QDir().mkpath(dir);
    const QString fig = QDir(dir).filePath(QStringLiteral("sample.fig"));
    const QString xd = QDir(dir).filePath(QStringLiteral("sample.xd"));
    if (!writeFigma(fig) || !writeXd(xd)) {
        std::fprintf(stderr, "could not write the samples into %s\n", qPrintable(dir));
        return 1;
    }
    std::printf("%s\n%s\n", qPrintable(fig), qPrintable(xd));
    return 0;
}
