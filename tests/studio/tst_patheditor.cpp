#include "CanvasFixture.h"
#include "StudioTestSupport.h"

#include "design/document/IDocumentHistory.h"
#include "design/document/IHistoryCommand.h"
#include "design/document/StyleDocument.h"
#include "design/model/StylePath.h"
#include "design/model/StyleShape.h"
#include "design/model/StyleShapeConstraint.h"
#include "design/model/StyleShapeFill.h"
#include "kavrin/base/ColorHelpers.h"
#include "studio/SDApplicationSettings.h"
#include "studio/VHDocumentEditor.h"
#include "studio/VHDocumentPanel.h"
#include "studio/VHDocumentPathInplaceEdit.h"
#include "studio/VHDocumentPropertyPanel.h"
#include "studio/VHPropLineEdit.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Paths written as "M x y; L x y; C x y c1x c1y c2x c2y; Z", nodes the same
// way without Z: short enough for a table cell. "c x y" is a curve element
// alone, without its control points.
QList<StylePathElement> parseElements(const QString &text)
{
    QList<StylePathElement> elements;
    const QStringList steps = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &step : steps) {
        const QStringList f = step.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (f.isEmpty())
            continue;
        auto at = [&](int i) { return QPointF(f.value(i).toDouble(), f.value(i + 1).toDouble()); };
        const QString op = f.first();
        if (op == QLatin1String("M"))
            elements.append(StylePathElement(StylePathElement::Move, at(1)));
        else if (op == QLatin1String("L"))
            elements.append(StylePathElement(StylePathElement::Line, at(1)));
        else if (op == QLatin1String("Z"))
            elements.append(StylePathElement(StylePathElement::Close, QPointF()));
        else if (op == QLatin1String("c"))
            elements.append(StylePathElement(StylePathElement::Curve, at(1)));
        else if (op == QLatin1String("C")) {
            elements.append(StylePathElement(StylePathElement::Curve, at(1)));
            elements.append(StylePathElement(StylePathElement::CurveData, at(3)));
            elements.append(StylePathElement(StylePathElement::CurveData, at(5)));
        }
    }
    return elements;
}

QString describe(const QList<PathNode> &nodes, const QPointF &offset = QPointF())
{
    QStringList steps;
    // Six decimals: the model's moves of the elements leave rounding dust.
    auto num = [](double v) {
        const double r = std::round(v * 1e6) / 1e6;
        return QString::number(r == 0.0 ? 0.0 : r, 'g', 12);
    };
    for (const PathNode &node : nodes) {
        QString step = QStringLiteral("%1 %2 %3")
                           .arg(QLatin1String(node.type == PathNode::Move ? "M" : node.type == PathNode::Line ? "L" : "C"),
                                num(node.point.x() + offset.x()), num(node.point.y() + offset.y()));
        if (node.type == PathNode::Cubic)
            step += QStringLiteral(" %1 %2 %3 %4")
                        .arg(num(node.control1.x() + offset.x()), num(node.control1.y() + offset.y()),
                             num(node.control2.x() + offset.x()), num(node.control2.y() + offset.y()));
        steps.append(step);
    }
    return steps.join(QLatin1String("; "));
}

// A document window over one artboard "Board" holding the path "Curve" at
// (100, 80) with a green fill, shown at zoom 1. The model moves a path's
// elements to start at (0, 0) and its position with them whenever its parent
// lays it out, so points of the path are given as they were at first: the
// board point less (100, 80).
struct Canvas : StudioTest::CanvasFixture
{
    explicit Canvas(const QString &elements = QStringLiteral("M 0 0; L 200 0; L 200 100; Z"))
        : CanvasFixture(QSize(500, 400))
    {
        curve = document->createObject(QUuid::createUuid(), QUuid(), StyleObjectKind::Path, StyleObjectRef(board),
                                       -1, QStringLiteral("Curve"));
        // As the path tool leaves it: pinned nowhere.
        StyleShape::cast(curve)->setConstraint(StyleShapeConstraint());
        StyleShape::cast(curve)->setPosition(QPointF(100, 80));
        StylePath::cast(curve)->setElements(parseElements(elements));
        StyleShapeFill fill;
        fill.setColor(QColor(Qt::green));
        StyleShape::cast(curve)->setFill(fill);
        open();
    }

    QPoint curveToViewport(const QPointF &point) const { return boardToViewport(point + QPointF(100, 80)); }
    // The nodes of the path being edited, at their first places.
    QString describeNodes() const
    {
        const QPointF offset = StyleShape::cast(pathEdit()->object())->position() - QPointF(100, 80);
        return describe(pathEdit()->nodes(), offset);
    }
    VHDocumentPathInplaceEdit *pathEdit() const
    {
        return dynamic_cast<VHDocumentPathInplaceEdit *>(editor->inplaceEdit());
    }
    // Selects the path and turns node editing on with Return.
    void editCurve()
    {
        document->select(StyleObjectRef(curve));
        QTest::keyClick(editor, Qt::Key_Return);
        QVERIFY(pathEdit());
        QVERIFY(pathEdit()->isNodeEditing());
    }
    QColor shownColor(const QPoint &viewportPoint) const
    {
        return viewport()->grab().toImage().pixelColor(viewportPoint);
    }

    StyleObject *curve = nullptr;
};

} // namespace

class tst_PathEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { StudioTest::installMessageHandler(); }
    void cleanup() { StudioTest::checkMessages(); }

    void create_data();
    void create();
    void dragControlPoint_data();
    void dragControlPoint();
    void doubleClick_data();
    void doubleClick();
    void doubleClickThenJitter();
    void closeOnLoad_data();
    void closeOnLoad();
    void markColours_data();
    void markColours();
    void heldMarksStandOut_data();
    void heldMarksStandOut();
    void hiddenWhileEditing();
};

// Board points; the path starts where the press is, so its nodes read in
// its own coordinates from (0, 0).
void tst_PathEditor::create_data()
{
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<QString>("nodes");

    QTest::newRow("press-drag") << QPointF(300, 200) << QPointF(360, 240) << QStringLiteral("M 0 0; L 60 40");
    QTest::newRow("click") << QPointF(300, 200) << QPointF(300, 200) << QStringLiteral("M 0 0; L 0.01 0.01");
}

void tst_PathEditor::create()
{
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(QString, nodes);

    Canvas canvas;
    const int index = canvas.historyIndex();
    canvas.panel->setPathTool();
    QCOMPARE(canvas.editor->toolMode(), 5);
    if (from == to)
        QTest::mouseClick(canvas.viewport(), Qt::LeftButton, Qt::NoModifier, canvas.boardToViewport(from));
    else
        canvas.drag(canvas.boardToViewport(from), canvas.boardToViewport(to));

    VHDocumentPathInplaceEdit *edit = canvas.pathEdit();
    QVERIFY(edit);
    StylePath *path = StylePath::cast(edit->object());
    QVERIFY(path);
    QVERIFY(path != StylePath::cast(canvas.curve));
    QCOMPARE(objectTransformTo(path, nullptr).map(QPointF(0, 0)), objectTransformTo(canvas.board, nullptr).map(from));
    // The creation stays in node editing, inside the creation's command.
    QVERIFY(edit->isNodeEditing());
    QVERIFY(canvas.document->isCommandOpen());
    QCOMPARE(describe(edit->nodes()), nodes);
    QCOMPARE(path->elements().size(), 2);
    QCOMPARE(path->elements().at(1).type, qint8(StylePathElement::Line));
    QCOMPARE(path->stroke().fill().color(), QColor(Qt::gray));
    QCOMPARE(path->fill().color(), QColor(Qt::white));
    // The property panel shows the size the drag gave, not the first node's.
    const auto field = [&](const QString &tip) {
        for (VHPropLineEdit *edit : canvas.panel->propertyPanel()->findChildren<VHPropLineEdit *>())
            if (edit->toolTip() == tip)
                return edit->text();
        return QStringLiteral("(none)");
    };
    QCOMPARE(field(QStringLiteral("Width")), VHPropLineEdit::numberText(path->rect().width()));
    QCOMPARE(field(QStringLiteral("Height")), VHPropLineEdit::numberText(path->rect().height()));

    // A press outside commits the one step and gives the selection tool back.
    QTest::mouseClick(canvas.viewport(), Qt::LeftButton, Qt::NoModifier, canvas.boardToViewport(QPointF(480, 20)));
    QVERIFY(!canvas.document->isCommandOpen());
    QCOMPARE(canvas.historyIndex(), index + 1);
    QCOMPARE(canvas.lastStepText(), QStringLiteral("Create Path '%1'").arg(path->name()));
    QCOMPARE(canvas.editor->toolMode(), 0);
    QCOMPARE(path->elements().size(), 2);
    QCOMPARE(path->elements().at(0).point, QPointF(0, 0));
}

// The triangle's second node (200, 0) is a line: its virtual control points
// sit at 40 % (80, 0) and 60 % (120, 0) of the segment from (0, 0).
void tst_PathEditor::dragControlPoint_data()
{
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<QString>("nodes");

    QTest::newRow("first virtual") << QPointF(80, 0) << QPointF(80, -40)
                                   << QStringLiteral("M 0 0; C 200 0 80 -40 120 0; L 200 100; L 0 0");
    QTest::newRow("second virtual") << QPointF(120, 0) << QPointF(140, 50)
                                    << QStringLiteral("M 0 0; C 200 0 80 0 140 50; L 200 100; L 0 0");
    // Node drags carry the virtual points along: the line stays a line.
    QTest::newRow("node") << QPointF(200, 100) << QPointF(220, 140)
                          << QStringLiteral("M 0 0; L 200 0; L 220 140; L 0 0");
    // The move node and the closing node share (0, 0) and move together.
    QTest::newRow("shared node") << QPointF(0, 0) << QPointF(-20, 10)
                                 << QStringLiteral("M -20 10; L 200 0; L 200 100; L -20 10");
    // A press inside the path away from every mark adds a node and drags it.
    QTest::newRow("inside adds node") << QPointF(150, 30) << QPointF(170, 40)
                                      << QStringLiteral("M 0 0; L 200 0; L 200 100; L 0 0; L 170 40");
}

void tst_PathEditor::dragControlPoint()
{
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(QString, nodes);

    Canvas canvas;
    const QList<StylePathElement> before = StylePath::cast(canvas.curve)->elements();
    canvas.editCurve();
    const int index = canvas.historyIndex();
    canvas.drag(canvas.curveToViewport(from), canvas.curveToViewport(to));

    VHDocumentPathInplaceEdit *edit = canvas.pathEdit();
    QVERIFY(edit);
    QCOMPARE(canvas.describeNodes(), nodes);
    // Written back at once, with the cubic as its three elements.
    QCOMPARE(StylePath::cast(canvas.curve)->elements(), edit->toElements());
    QCOMPARE(edit->selectedNode(), -1);

    QTest::keyClick(canvas.editor, Qt::Key_Escape);
    QCOMPARE(canvas.historyIndex(), index);
    QCOMPARE(StylePath::cast(canvas.curve)->elements(), before);
}

void tst_PathEditor::doubleClick_data()
{
    QTest::addColumn<QString>("elements");
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<QString>("nodes");

    const QString curved = QStringLiteral("M 0 0; C 200 0 50 -50 150 -50; L 200 100; Z");
    QTest::newRow("reset first control") << curved << QPointF(50, -50)
                                         << QStringLiteral("M 0 0; C 200 0 80 0 150 -50; L 200 100; L 0 0");
    QTest::newRow("reset second control") << curved << QPointF(150, -50)
                                          << QStringLiteral("M 0 0; C 200 0 50 -50 120 0; L 200 100; L 0 0");
    QTest::newRow("remove line node") << curved << QPointF(200, 100)
                                      << QStringLiteral("M 0 0; C 200 0 50 -50 150 -50; L 0 0");
    // The move node goes; the cubic after it starts the subpath instead.
    QTest::newRow("remove move node") << curved << QPointF(0, 0) << QStringLiteral("M 200 0; L 200 100; L 0 0");
    QTest::newRow("remove only node") << QStringLiteral("M 0 0") << QPointF(0, 0) << QString();
}

void tst_PathEditor::doubleClick()
{
    QFETCH(QString, elements);
    QFETCH(QPointF, at);
    QFETCH(QString, nodes);

    Canvas canvas(elements);
    canvas.editCurve();
    const QPoint point = canvas.curveToViewport(at);
    QTest::mouseClick(canvas.viewport(), Qt::LeftButton, Qt::NoModifier, point);
    QTest::mouseDClick(canvas.viewport(), Qt::LeftButton, Qt::NoModifier, point);
    QTest::mouseRelease(canvas.viewport(), Qt::LeftButton, Qt::NoModifier, point);

    VHDocumentPathInplaceEdit *edit = canvas.pathEdit();
    QVERIFY(edit);
    QCOMPARE(canvas.describeNodes(), nodes);
    QCOMPARE(StylePath::cast(canvas.curve)->elements(), edit->toElements());
    QVERIFY(edit->isNodeEditing());
}

// The pointer may move a little between a double click and its release: the
// node that took the removed one's index must stay where it is.
void tst_PathEditor::doubleClickThenJitter()
{
    Canvas canvas;
    canvas.editCurve();
    const QPoint point = canvas.curveToViewport(QPointF(200, 100));
    QTest::mouseClick(canvas.viewport(), Qt::LeftButton, Qt::NoModifier, point);
    QTest::mouseDClick(canvas.viewport(), Qt::LeftButton, Qt::NoModifier, point);
    QTest::mouseMove(canvas.viewport(), point + QPoint(2, 1));
    QTest::mouseRelease(canvas.viewport(), Qt::LeftButton, Qt::NoModifier, point + QPoint(2, 1));
    QVERIFY(canvas.pathEdit());
    QCOMPARE(canvas.describeNodes(), QStringLiteral("M 0 0; L 200 0; L 0 0"));
}

// A close whose last point misses the start by rounding joins it; a real gap
// gets a closing line.
void tst_PathEditor::closeOnLoad_data()
{
    QTest::addColumn<QString>("elements");
    QTest::addColumn<QString>("nodes");
    // Nodes exactly at the last node's position.
    QTest::addColumn<int>("shared");

    QTest::newRow("exact") << QStringLiteral("M 10 10; L 200 10; L 10 10; Z")
                           << QStringLiteral("M 10 10; L 200 10; L 10 10") << 2;
    QTest::newRow("fuzzy") << QStringLiteral("M 10 10; L 200 10; L 10.000000000001 9.999999999999; Z")
                           << QStringLiteral("M 10 10; L 200 10; L 10 10") << 2;
    QTest::newRow("fuzzy curve") << QStringLiteral("M 10 10; C 10.000000000001 10 60 60 90 90; Z")
                                 << QStringLiteral("M 10 10; C 10 10 60 60 90 90") << 2;
    QTest::newRow("gap") << QStringLiteral("M 10 10; L 200 10; L 10.001 10; Z")
                         << QStringLiteral("M 10 10; L 200 10; L 10.001 10; L 10 10") << 2;
    QTest::newRow("second subpath") << QStringLiteral("M 0 0; L 5 5; M 50 50; L 90 50; L 50 50.0000000000001; Z")
                                    << QStringLiteral("M 0 0; L 5 5; M 50 50; L 90 50; L 50 50") << 2;
    // Outside input: a close before any move, a curve short of its controls.
    QTest::newRow("close without move") << QStringLiteral("L 20 20; Z") << QStringLiteral("L 20 20") << 1;
    QTest::newRow("curve short of controls") << QStringLiteral("M 10 10; L 20 20; c 30 30; L 40 40")
                                             << QStringLiteral("M 10 10; L 20 20") << 1;
}

void tst_PathEditor::closeOnLoad()
{
    QFETCH(QString, elements);
    QFETCH(QString, nodes);
    QFETCH(int, shared);

    Canvas canvas;
    VHDocumentPathInplaceEdit edit(canvas.editor, canvas.curve);
    edit.loadElements(parseElements(elements));
    QCOMPARE(describe(edit.nodes()), nodes);
    // The text rounds: a snapped close must be its start exactly.
    const QPointF last = edit.nodes().last().point;
    int count = 0;
    for (const PathNode &node : edit.nodes())
        count += node.point.x() == last.x() && node.point.y() == last.y();
    QCOMPARE(count, shared);
}

// Viewport colours at the marks of the triangle in node editing.
void tst_PathEditor::markColours_data()
{
    QTest::addColumn<QString>("elements");
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<QColor>("colour");

    // The close misses the start by rounding and snaps to it on load.
    const QString snapped = QStringLiteral("M 100 0; L 200 100; L 0 100; L 100.00000000001 0; Z");
    QTest::newRow("shared start") << snapped << QPointF(100, 0) << QColor(Qt::blue);
    QTest::newRow("lone node") << snapped << QPointF(200, 100) << QColor(Qt::red);
    QTest::newRow("open start") << QStringLiteral("M 100 0; L 200 100; L 0 100") << QPointF(100, 0)
                                << QColor(Qt::red);
    // The first line's point at 40 %.
    QTest::newRow("virtual control") << snapped << QPointF(140, 40) << QColor(Qt::blue);
}

void tst_PathEditor::markColours()
{
    QFETCH(QString, elements);
    QFETCH(QPointF, at);
    QFETCH(QColor, colour);

    Canvas canvas(elements);
    canvas.editCurve();
    QCOMPARE(canvas.shownColor(canvas.curveToViewport(at)), colour);
}

void tst_PathEditor::heldMarksStandOut_data()
{
    QTest::addColumn<QPointF>("at");
    // Where only the board lies beside the mark: 1 below, -1 above.
    QTest::addColumn<int>("side");
    QTest::newRow("node") << QPointF(200, 100) << 1;
    // The first line's point at 40 %, drawn smaller.
    QTest::newRow("virtual control") << QPointF(80, 0) << -1;
}

// A held mark is yellow, and still stands out from the white board beside it.
void tst_PathEditor::heldMarksStandOut()
{
    QFETCH(QPointF, at);
    QFETCH(int, side);
    Canvas canvas;
    canvas.editCurve();
    const QPoint mark = canvas.curveToViewport(at);
    QTest::mousePress(canvas.viewport(), Qt::LeftButton, Qt::NoModifier, mark);
    const QImage shown = canvas.viewport()->grab().toImage();
    QTest::mouseRelease(canvas.viewport(), Qt::LeftButton, Qt::NoModifier, mark);
    const double ratio = shown.devicePixelRatio();
    const auto pixel = [&](int dx, int dy) { return shown.pixelColor(((mark + QPoint(dx, dy)) * ratio)); };
    QCOMPARE(pixel(0, 0), QColor(Qt::yellow));
    const QColor board = pixel(0, 12 * side);
    double best = 1.0;
    for (int d = 1; d <= 8; ++d)
        best = std::max(best, Kavrin::kvr_contrastRatio(pixel(0, d * side), board));
    QVERIFY2(best >= 3.0, qPrintable(QString::number(best)));
}

// Only while node editing the document painter leaves the path out, and the
// editor draws it in its place.
void tst_PathEditor::hiddenWhileEditing()
{
    Canvas canvas;
    const QPointF inside(250, 110);
    const QPoint shownInside = canvas.boardToViewport(inside);
    canvas.document->select(StyleObjectRef(canvas.curve));
    QCOMPARE(canvas.documentColor(inside), QColor(Qt::green));
    QCOMPARE(canvas.shownColor(shownInside), QColor(Qt::green));

    QTest::keyClick(canvas.editor, Qt::Key_Return);
    QVERIFY(canvas.pathEdit()->isNodeEditing());
    QVERIFY(canvas.documentColor(inside) != QColor(Qt::green));
    QCOMPARE(canvas.shownColor(shownInside), QColor(Qt::green));
    // A node dragged in: the old outline leaves the canvas.
    canvas.drag(canvas.curveToViewport(QPointF(200, 100)), canvas.curveToViewport(QPointF(200, 20)));
    QVERIFY(canvas.shownColor(canvas.boardToViewport(QPointF(295, 170))) != QColor(Qt::green));

    QTest::keyClick(canvas.editor, Qt::Key_Escape);
    QVERIFY(!canvas.pathEdit()->isNodeEditing());
    QCOMPARE(canvas.documentColor(inside), QColor(Qt::green));
    QCOMPARE(canvas.shownColor(canvas.boardToViewport(QPointF(295, 170))), QColor(Qt::green));
}

QTEST_MAIN(tst_PathEditor)
#include "tst_patheditor.moc"
