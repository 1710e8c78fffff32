#pragma once

// A generated file shaped like real design systems, for the tests and the
// benches alike: three levels of variant sets, leaf states holding
// rectangles, middle states rectangles and instances of leaf states, top
// states rectangles and instances of middle states; count instances of top
// states stand on pages. Every instance made inside a component has all the
// states of its component.

#include "FigmaNodeFixture.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace FigmaTest {

inline QJsonArray instanceHeavyNodes(int count, int states = 12)
{
    constexpr int Sets = 2;      // variant sets per level
    constexpr int Shapes = 3;    // rectangles in each state
    constexpr int Nested = 6;    // instances of the level below in each state
    constexpr int PerFrame = 25; // page instances in each frame
    int next = 3;
    QJsonArray nodes{figmaNode(0, QStringLiteral("DOCUMENT"), QStringLiteral("Document")),
                     figmaNode(1, QStringLiteral("CANVAS"), QStringLiteral("Components"), 0, QStringLiteral("!")),
                     figmaNode(2, QStringLiteral("CANVAS"), QStringLiteral("Screens"), 0, QStringLiteral("\""))};
    auto position = [](int i) { return QString::number(i + 10, 36); };
    auto rectangle = [&](int parent, int i) {
        nodes.append(figmaNode(next++, QStringLiteral("ROUNDED_RECTANGLE"), QStringLiteral("Shape %1").arg(i), parent,
                               position(i),
                               {{QStringLiteral("size"), vec(20 + i, 10 + i)},
                                {QStringLiteral("transform"), translation(4 * i, 3 * i)}}));
    };
    auto instance = [&](int parent, int i, int symbol, const QString &name) {
        const QJsonObject data{{QStringLiteral("symbolID"), guidObject(symbol)}};
        nodes.append(figmaNode(next++, QStringLiteral("INSTANCE"), name, parent, position(i),
                               {{QStringLiteral("symbolData"), data},
                                {QStringLiteral("size"), vec(40, 20)},
                                {QStringLiteral("transform"), translation(50 * (i % 5), 30 * (i / 5))}}));
    };
    QList<int> below;
    for (int level = 0; level < 3; ++level) {
        QList<int> symbols;
        for (int set = 0; set < Sets; ++set) {
            const int group = next++;
            nodes.append(figmaNode(group, QStringLiteral("FRAME"), QStringLiteral("Set %1.%2").arg(level).arg(set), 1,
                                   position(level * Sets + set),
                                   {{QStringLiteral("isStateGroup"), true}, {QStringLiteral("size"), vec(800, 600)}}));
            for (int state = 0; state < states; ++state) {
                const int symbol = next++;
                symbols.append(symbol);
                nodes.append(figmaNode(symbol, QStringLiteral("SYMBOL"), QStringLiteral("State=%1").arg(state), group,
                                       position(state),
                                       {{QStringLiteral("size"), vec(300, 200)},
                                        {QStringLiteral("transform"), translation(0, 210 * state)}}));
                for (int i = 0; i < Shapes; ++i)
                    rectangle(symbol, i);
                for (int i = 0; !below.isEmpty() && i < Nested; ++i)
                    instance(symbol, Shapes + i, below.at((state * 7 + i * 3 + set) % below.size()),
                             QStringLiteral("Nested %1").arg(i));
            }
        }
        below = symbols;
    }
    for (int i = 0; i < count; ++i) {
        if (i % PerFrame == 0) {
            nodes.append(figmaNode(next++, QStringLiteral("FRAME"), QStringLiteral("Screen %1").arg(i / PerFrame), 2,
                                   position(i / PerFrame),
                                   {{QStringLiteral("size"), vec(1200, 900)},
                                    {QStringLiteral("transform"),
                                     translation(1300 * (i / PerFrame % 10), 1000 * (i / PerFrame / 10))}}));
        }
        const int frame = next - 1 - (i % PerFrame);
        instance(frame, i % PerFrame, below.at((i * 5) % below.size()), QStringLiteral("Instance %1").arg(i));
    }
    return nodes;
}

// Writes the file as a .fig archive.
inline bool writeInstanceHeavy(const QString &archive, int count, int states = 12)
{
    static const NodeSchema schema;
    const QJsonArray nodes = instanceHeavyNodes(count, states);
    const QByteArray canvas = canvasBytes(deflateRaw(schema.schema()), deflateRaw(schema.message(nodes)));
    return writeZip(archive, {{QStringLiteral("canvas.fig"), canvas}});
}

} // namespace FigmaTest
