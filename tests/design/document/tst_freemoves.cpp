#include "DocumentDump.h"

#include "design/document/IDocumentHistory.h"
#include "design/document/StyleDocument.h"
#include "design/model/StyleCanonicalSize.h"
#include "design/model/StyleEllipse.h"
#include "design/model/StyleLine.h"
#include "design/model/StyleObjectLayout.h"
#include "design/model/StylePath.h"
#include "design/model/StyleRect.h"
#include "design/model/StyleShape.h"
#include "design/model/StyleShapeContainer.h"
#include "design/model/StyleShapeMargins.h"
#include "design/model/StyleText.h"
#include "design/model/StyleTextFrame.h"

#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>
#include <bit>
#include <memory>

// Moving a free child may skip the full placement of its container where
// that placement would change nothing else. These tests drive two equal
// documents through the same random edits, one with the shortcut and one
// without, and require both to end every step with the same values, bit for
// bit (positions, rects, canonical values, scale algorithms, margins, text
// frames) and the same file.
class tst_FreeMoves : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void movesMatchTheFullPlacement_data();
    void movesMatchTheFullPlacement();
    void changedChildMatchesTheFullPlacement_data();
    void changedChildMatchesTheFullPlacement();
    void builtTreeMatchesTheFullPlacement();
};

namespace {

QString bits(double value)
{
    return QString::number(std::bit_cast<quint64>(value), 16);
}

QString rectBits(const QRectF &r)
{
    return QStringLiteral("%1 %2 %3 %4").arg(bits(r.x()), bits(r.y()), bits(r.width()), bits(r.height()));
}

// Every stored value a placement can touch, exactly.
void dumpExact(StyleObject *object, QStringList &out)
{
    QString line = QStringLiteral("%1 %2").arg(object->kind()).arg(object->name());
    if (StyleShape *shape = StyleShape::cast(object)) {
        const StyleCanonicalSize &cv = shape->canonicalSize();
        const StyleShapeMargins &m = shape->margins();
        line += QStringLiteral(" pos %1 %2 rect %3 canonical %4 [%5 %6 %7 %8 %9 %10] scale %11 %12 margins %13")
                    .arg(bits(shape->position().x()), bits(shape->position().y()), rectBits(shape->rect()))
                    .arg(shape->hasCanonicalSize())
                    .arg(bits(cv.canonicalWidth), bits(cv.canonicalHeight), bits(cv.canonicalLeft),
                         bits(cv.canonicalRight), bits(cv.canonicalTop), bits(cv.canonicalBottom))
                    .arg(shape->scaleAlgorithmX())
                    .arg(shape->scaleAlgorithmY())
                    .arg(rectBits(QRectF(m.marginLeft(), m.marginTop(), m.marginRight(), m.marginBottom())));
    }
    if (const StyleText *text = StyleText::cast(object)) {
        const StyleTextFrame &frame = text->textFrame();
        line += QStringLiteral(" frame %1 %2 %3").arg(frame.type()).arg(bits(frame.width()), bits(frame.height()));
    }
    out << line;
    for (int i = 0; i < object->childCount(); ++i) {
        if (StyleObject *child = object->childAt(i).data())
            dumpExact(child, out);
    }
}

// The first line where two dumps differ, both ways; empty when equal.
QString firstDifference(const QString &shortcut, const QString &full)
{
    const QStringList a = shortcut.split(QLatin1Char('\n'));
    const QStringList b = full.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QString x = a.value(i), y = b.value(i);
        if (x != y)
            return QStringLiteral("in place: %1\nfull placement: %2").arg(x, y);
    }
    return QString();
}

QString exact(StyleDocument *document)
{
    QStringList out;
    dumpExact(document->tree()->artboards().data(), out);
    return out.join(QLatin1Char('\n'));
}

// A document with an artboard holding shapes directly (a frame), a group of
// free shapes, a group nested in it and a group with its frame on; some
// shapes stand across the artboard's edges, and each holds a text of its
// own frame type.
struct Scene
{
    std::unique_ptr<StyleDocument> document{StyleDocument::create()};
    QList<StyleObject *> containers;
    // By identity: an undone addition frees its shape.
    QList<QUuid> leaves;
    // The changes each added shape cost, from its creation to its place.
    QList<quint64> addCosts;
    quint32 next = 1;

    QUuid uuid() { return QUuid(next++, 0xf4ee, 0x4000, 0x80, 0, 0, 0, 0, 0, 0, 7); }

    StyleObject *make(int kind, StyleObject *parent, const QString &name)
    {
        return document->createObject(uuid(), QUuid(), kind, StyleObjectRef(parent), -1, name);
    }

    // A new shape given its size and content, then its place, as a user or
    // an importer makes one: the shape changes alone until it is placed.
    StyleShape *leaf(StyleObject *parent, QRandomGenerator &random)
    {
        static const int kinds[] = {StyleObjectKind::Rect, StyleObjectKind::Rect,    StyleObjectKind::Rect,
                                    StyleObjectKind::Rect, StyleObjectKind::Ellipse, StyleObjectKind::Ellipse,
                                    StyleObjectKind::Line, StyleObjectKind::Path,    StyleObjectKind::Text};
        const quint64 before = document->tree()->changeStamp();
        const int kind = kinds[random.bounded(int(std::size(kinds)))];
        auto *shape = StyleShape::cast(make(kind, parent, QStringLiteral("leaf %1").arg(leaves.size())));
        const QSizeF size(5 + random.bounded(40) + random.bounded(8) / 8.0,
                          5 + random.bounded(30) + random.bounded(10) / 10.0);
        if (StyleLine *line = StyleLine::cast(shape)) {
            // Running up and off the origin, as drawn.
            line->setP1(QPointF(1.5, size.height()));
            line->setP2(QPointF(size.width(), 0.25));
        } else if (StylePath *path = StylePath::cast(shape)) {
            path->setElements({StylePathElement(StylePathElement::Move, QPointF(2, 3)),
                               StylePathElement(StylePathElement::Line, QPointF(size.width(), 1.5)),
                               StylePathElement(StylePathElement::Curve, QPointF(size.width() / 2, size.height())),
                               StylePathElement(StylePathElement::CurveData, QPointF(size.width(), size.height())),
                               StylePathElement(StylePathElement::CurveData, QPointF(0.5, size.height() / 3)),
                               StylePathElement(StylePathElement::Close, QPointF())});
        } else if (StyleText *text = StyleText::cast(shape)) {
            text->setText(QStringLiteral("Leaf %1").arg(leaves.size()));
        } else {
            shape->setRect(QRectF(QPointF(0, 0), size));
        }
        shape->setPosition(QPointF(random.bounded(440) - 20 + random.bounded(3) / 3.0, random.bounded(330) - 15));
        // Some shapes keep a rect off their origin, as files may store them.
        if (leaves.size() % 7 == 3) {
            shape->beginUpdate();
            shape->setRect(shape->rect().translated(3.5, -2));
            shape->endUpdate();
        }
        addCosts << document->tree()->changeStamp() - before;
        leaves << shape->uuid();
        return shape;
    }

    Scene(quint32 seed, bool inPlace)
    {
        StyleObjectLayout::setMovesInPlace(inPlace);
        QRandomGenerator random(seed);
        document->addArtboard(QStringLiteral("Board"), QSize(400, 300));
        StyleObject *board = document->artboardAt(1).data();
        StyleObject *group = make(StyleObjectKind::Group, board, QStringLiteral("group"));
        StyleObject *inner = make(StyleObjectKind::Group, group, QStringLiteral("inner"));
        StyleObject *framed = make(StyleObjectKind::Group, board, QStringLiteral("framed"));
        containers = {board, group, inner, framed};
        for (int i = 0; i < 40; ++i)
            leaf(containers.at(i % 4), random);
        // Texts of each frame type, one per container.
        const StyleTextFrame frames[] = {StyleTextFrame(StyleTextFrame::AutoWidth, -1, -1),
                                         StyleTextFrame(StyleTextFrame::AutoHeight, 80, -1),
                                         StyleTextFrame(StyleTextFrame::Area, 60, 30),
                                         StyleTextFrame(StyleTextFrame::AutoWidth, -1, -1)};
        for (int i = 0; i < 4; ++i) {
            auto *text = StyleText::cast(make(StyleObjectKind::Text, containers.at(i), QStringLiteral("text %1").arg(i)));
            text->setText(QStringLiteral("Caption number %1 runs on a little").arg(i));
            text->setTextFrame(frames[i]);
            text->setPosition(QPointF(12 + 90 * i, 9 + 40 * i));
            leaves << text->uuid();
        }
        StyleShapeContainer::cast(framed)->setFrame(true);
    }
};

} // namespace

void tst_FreeMoves::cleanup()
{
    StyleObjectLayout::setMovesInPlace(true);
}

void tst_FreeMoves::movesMatchTheFullPlacement_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed : {1u, 2u, 3u, 4u, 5u, 6u})
        QTest::addRow("seed %u", seed) << seed;
}

void tst_FreeMoves::movesMatchTheFullPlacement()
{
    QFETCH(quint32, seed);
    Scene shortcut(seed, true), full(seed, false);
    const QString built = firstDifference(exact(shortcut.document.get()), exact(full.document.get()));
    QVERIFY2(built.isEmpty(), qPrintable(QStringLiteral("after building: %1").arg(built)));

    QRandomGenerator random(seed * 7919u);
    int moves = 0, quiet = 0;
    for (int step = 0; step < 400; ++step) {
        const int op = random.bounded(100);
        const int which = random.bounded(1 << 20);
        const double dx = random.bounded(2) ? random.bounded(9) - 4 + random.bounded(16) / 16.0 : 0.0;
        const double dy = random.bounded(7) ? random.bounded(7) - 3 + random.bounded(10) / 10.0 : 0.0;
        const double far = random.bounded(10) == 0 ? 150.0 : 1.0;
        const int run = op < 10 ? 5 : 1;
        QString what;
        const quint64 stampBefore = shortcut.document->tree()->changeStamp();
        quint64 stampAfter = stampBefore;
        for (Scene *scene : {&shortcut, &full}) {
            StyleObjectLayout::setMovesInPlace(scene == &shortcut);
            StyleDocument *document = scene->document.get();
            StyleShape *shape = StyleShape::cast(document->tree()->find(scene->leaves.at(which % scene->leaves.size())).data());
            const bool needsShape = op < 70 || (op >= 84 && op < 94) || op >= 97;
            if (!shape && needsShape) {
                what = QStringLiteral("nothing: the shape's addition was undone");
            } else if (op < 70) {
                // One move, or a drag of several steps in one command.
                what = QStringLiteral("move %1 by %2,%3 x%4").arg(shape->name()).arg(dx * far).arg(dy * far).arg(run);
                document->beginCommand(1, what);
                for (int i = 0; i < run; ++i)
                    shape->setPosition(shape->position() + QPointF(dx * far, dy * far));
                document->endCommand(false);
                if (scene == &shortcut)
                    stampAfter = document->tree()->changeStamp();
            } else if (op < 78) {
                what = QStringLiteral("undo");
                if (document->history()->canUndo())
                    document->history()->undo();
            } else if (op < 84) {
                what = QStringLiteral("redo");
                if (document->history()->canRedo())
                    document->history()->redo();
            } else if (op < 90) {
                // Containers and children resized: canonical values at work.
                StyleShape *target = which % 3 ? StyleShape::cast(scene->containers.at(1 + which % 3)) : shape;
                what = QStringLiteral("resize %1").arg(target->name());
                const QRectF r = target->rect();
                document->beginCommand(2, what);
                target->setRect(QRectF(r.topLeft(), QSizeF(r.width() * 1.1 + 1, r.height() * 0.9 + 1)));
                document->endCommand(false);
            } else if (op < 94) {
                what = QStringLiteral("opacity %1").arg(shape->name());
                document->beginCommand(3, what);
                shape->setOpacity(shape->opacity() > 0.5 ? 0.4 : 0.9);
                document->endCommand(false);
            } else if (op < 97) {
                what = QStringLiteral("add");
                document->beginCommand(4, what);
                QRandomGenerator place(which);
                scene->leaf(scene->containers.at(which % 4), place);
                document->endCommand(false);
            } else {
                what = QStringLiteral("margins %1").arg(shape->name());
                document->beginCommand(5, what);
                shape->setMargins(shape->margins().marginLeft() ? StyleShapeMargins(0, 0, 0, 0)
                                                                : StyleShapeMargins(2, 1, 0, 3));
                document->endCommand(false);
            }
        }
        const QString difference = firstDifference(exact(shortcut.document.get()), exact(full.document.get()));
        QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("after step %1 (%2): %3").arg(step).arg(what, difference)));
        if (op < 70) {
            ++moves;
            // In place, a step changes the moved shape alone: a handful of
            // changes where the full placement changes every sibling.
            if (stampAfter - stampBefore <= quint64(8 * run))
                ++quiet;
        }
    }
    // The documents' own identities (workspace, artboard) are random.
    const QRegularExpression uuid(QStringLiteral("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"));
    QCOMPARE(DocumentDump::dump(shortcut.document.get()).replace(uuid, QStringLiteral("id")),
             DocumentDump::dump(full.document.get()).replace(uuid, QStringLiteral("id")));
    // Most moves stay inside their container's bounds: the shortcut must
    // have served a good part of them, or this compared nothing.
    QVERIFY2(quiet * 5 > moves, qPrintable(QStringLiteral("%1 of %2 moves in place").arg(quiet).arg(moves)));
    // Likewise the first place of a new shape, once its container's bounds are settled.
    QCOMPARE(shortcut.addCosts.size(), full.addCosts.size());
    qsizetype quietAdds = 0;
    for (qsizetype i = 0; i < shortcut.addCosts.size(); ++i)
        quietAdds += shortcut.addCosts.at(i) < full.addCosts.at(i);
    QVERIFY2(quietAdds * 5 > shortcut.addCosts.size(),
             qPrintable(QStringLiteral("%1 of %2 new shapes placed in place").arg(quietAdds).arg(shortcut.addCosts.size())));
}

// A shape changed alone without being placed (a bracket, as readers and
// importers change shapes), then moved: where its own change moved its
// container's edge or left its scale algorithms stale, the move must still
// end as the full placement ends it.
void tst_FreeMoves::changedChildMatchesTheFullPlacement_data()
{
    QTest::addColumn<bool>("framed");
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<QPointF>("shift");
    QTest::addColumn<QPointF>("move");
    // In a group, the shape alone on its top edge: the shift raises the
    // edge, and with it the group, across the artboard's edge.
    QTest::newRow("group edge raised, then a move along it") << false << QPointF(30, 2) << QPointF(0, -4)
                                                          << QPointF(2, 0);
    QTest::newRow("group edge kept, then a move inside") << false << QPointF(30, 40) << QPointF(1, 1)
                                                       << QPointF(2, 1);
    // The group keeps its origin but its far side now reaches over the artboard's.
    QTest::newRow("group widened across the artboard, then a move") << false << QPointF(300, 40)
                                                                   << QPointF(80, 0) << QPointF(0, 1);
    // In the artboard, a shape across its left edge (scale algorithm 1) shifted inside.
    QTest::newRow("frame: from across the edge to inside") << true << QPointF(-10, 40) << QPointF(20, 0)
                                                         << QPointF(1, 0);
    QTest::newRow("frame: inside, then across the edge") << true << QPointF(30, 40) << QPointF(-40, 0)
                                                       << QPointF(0, 1);
}

void tst_FreeMoves::changedChildMatchesTheFullPlacement()
{
    QFETCH(bool, framed);
    QFETCH(QPointF, start);
    QFETCH(QPointF, shift);
    QFETCH(QPointF, move);
    QString dumps[2];
    for (bool inPlace : {true, false}) {
        StyleObjectLayout::setMovesInPlace(inPlace);
        std::unique_ptr<StyleDocument> document(StyleDocument::create());
        document->addArtboard(QStringLiteral("Board"), QSize(400, 300));
        StyleObject *board = document->artboardAt(1).data();
        quint32 next = 1;
        auto make = [&](int kind, StyleObject *parent, const QString &name) {
            return document->createObject(QUuid(next++, 0xf4ee, 0x4000, 0x80, 0, 0, 0, 0, 0, 0, 8), QUuid(), kind,
                                          StyleObjectRef(parent), -1, name);
        };
        StyleObject *parent = framed ? board : make(StyleObjectKind::Group, board, QStringLiteral("group"));
        auto *other = StyleShape::cast(make(StyleObjectKind::Rect, parent, QStringLiteral("other")));
        // Wide and tall: the shape stands alone on the group's top edge at most.
        other->setRect(QRectF(0, 0, 100, 60));
        other->setPosition(QPointF(10, 20));
        auto *shape = StyleShape::cast(make(StyleObjectKind::Rect, parent, QStringLiteral("shape")));
        shape->setRect(QRectF(0, 0, 30, 15));
        shape->setPosition(start);
        // Two moves: the second is placed in full from where the first left it.
        shape->setPosition(shape->position() + QPointF(0, 1));
        shape->setPosition(shape->position() + QPointF(0, -1));
        other->setPosition(other->position() + QPointF(1, 0));
        // A move in place: every level has found its children settled before the shape changes.
        shape->setPosition(shape->position() + QPointF(0.5, 0));
        shape->beginUpdate();
        shape->setRect(shape->rect().translated(shift));
        shape->endUpdate();
        shape->setPosition(shape->position() + move);
        dumps[inPlace] = exact(document.get());
    }
    const QString difference = firstDifference(dumps[true], dumps[false]);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// A tree built shape by shape through the model alone, as an importer or a
// script builds one: artboards of groups of fifty shapes of every kind, at
// coordinates of two decimals, each shape sized or filled first and placed
// last. Far edges of such bounds round, which the margins must see; a
// reshaped path is placed where it stands, whose curves' extent is measured
// again once moved.
void tst_FreeMoves::builtTreeMatchesTheFullPlacement()
{
    QString dumps[2];
    for (bool inPlace : {true, false}) {
        StyleObjectLayout::setMovesInPlace(inPlace);
        std::unique_ptr<StyleDocument> document(StyleDocument::create());
        StyleObjectTree *tree = document->tree();
        QRandomGenerator random(42);
        auto coordinate = [&] { return double(random.bounded(100000)) / 100.0; };
        quint32 next = 1;
        auto uuid = [&] { return QUuid(next++, 0xf4ee, 0x4000, 0x80, 0, 0, 0, 0, 0, 0, 9); };
        StyleObject *group = nullptr;
        for (int made = 0; made < 20000; ++made) {
            if (made % 1500 == 0) {
                document->addArtboard(QStringLiteral("Board %1").arg(made), QSize(1200, 900));
                group = nullptr;
            }
            if (!group || group->childCount() >= 50) {
                group = tree->createGroup(uuid(), document->artboardAt(document->artboardCount() - 1));
                StyleShape::cast(group)->setPosition(QPointF(coordinate(), coordinate()));
                continue;
            }
            const StyleObjectRef parent(group);
            StyleShape *shape = nullptr;
            switch (random.bounded(5)) {
            case 0:
                shape = StyleShape::cast(tree->createRect(uuid(), parent));
                StyleRect::cast(shape)->setRect(QRectF(0, 0, coordinate(), coordinate()));
                break;
            case 1: {
                auto *ellipse = StyleEllipse::cast(tree->createEllipse(uuid(), parent));
                ellipse->setCenter(QPointF(coordinate(), coordinate()));
                ellipse->setRadius(QPointF(coordinate(), coordinate()));
                shape = ellipse;
                break;
            }
            case 2:
                shape = StyleShape::cast(tree->createText(uuid(), parent));
                StyleText::cast(shape)->setText(QStringLiteral("Label number %1").arg(made));
                break;
            case 3: {
                auto *path = StylePath::cast(tree->createPath(uuid(), parent));
                // Every other one curved: its extent is not that of its points.
                static const qint8 lines[] = {StylePathElement::Move, StylePathElement::Line, StylePathElement::Line,
                                              StylePathElement::Line, StylePathElement::Line, StylePathElement::Line};
                static const qint8 curved[] = {StylePathElement::Move,      StylePathElement::Line,
                                               StylePathElement::Curve,     StylePathElement::CurveData,
                                               StylePathElement::CurveData, StylePathElement::Line};
                QList<StylePathElement> elements;
                for (int i = 0; i < 6; ++i)
                    elements.append(StylePathElement(made % 2 ? curved[i] : lines[i], QPointF(coordinate(), coordinate())));
                path->setElements(elements);
                shape = path;
                break;
            }
            default: {
                auto *line = StyleLine::cast(tree->createLine(uuid(), parent));
                line->setP1(QPointF(coordinate(), coordinate()));
                line->setP2(QPointF(coordinate(), coordinate()));
                shape = line;
                break;
            }
            }
            shape->setName(QStringLiteral("Shape %1").arg(made));
            shape->setPosition(QPointF(coordinate(), coordinate()));
        }
        dumps[inPlace] = exact(document.get());
    }
    const QString difference = firstDifference(dumps[true], dumps[false]);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

QTEST_MAIN(tst_FreeMoves)
#include "tst_freemoves.moc"
