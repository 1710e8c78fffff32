// The real sample file: every node of its page reaches the document as the
// expected kind, with names, geometry and paints read from the file.
#include "FigmaNodeFixtures.h"

#include "design/model/IStyleRoundedShape.h"
#include "design/model/IStyleShapeAppearance.h"
#include "design/model/StyleEllipse.h"
#include "design/model/StyleLine.h"
#include "design/model/StyleObjectMeta.h"
#include "design/model/StyleObjectTheme.h"
#include "design/model/IStyleObjectContainer.h"
#include "design/model/StylePath.h"
#include "design/model/StylePolygon.h"
#include "design/model/StyleRect.h"
#include "design/model/StyleShapeContainer.h"
#include "design/model/StyleShapeCorners.h"
#include "design/model/StyleText.h"
#include "design/model/StyleTextFrame.h"
#include "design/model/StyleTextParagraph.h"

#include <QtTest>
#include "common/VHTest.h"

using FigmaNodes::objectOf;

namespace {

QRgb rgbaF(double r, double g, double b)
{
    StyleShapeFill fill;
    fill.setColor(QColor::fromRgbF(float(r), float(g), float(b)));
    return fill.color().rgba();
}

// The tolerance is absolute because several expected values are 0, where a relative comparison
// such as qFuzzyCompare would accept nothing but an exact match. A NaN on either side makes the
// comparison false and so fails the check.
bool near(double a, double b)
{
    return qAbs(a - b) < 1e-3;
}

// Everything of an object the importer sets, as text, for comparing imports.
void describe(const StyleObjectTheme *theme, StyleObject *object, QStringList &out, int depth = 0)
{
    // A null object adds no line and ends its branch, which lets the recursion below pass on
    // childAt() unchecked.
    if (!object)
        return;
    // The indentation is part of the compared text, so an object that moves to another nesting
    // level changes its line even if nothing else about it differs.
    QString line = QString(depth, QLatin1Char(' ')) + QString::number(object->kind()) + QLatin1Char(' ')
        + object->name();
    // The uuid of the artboard named "Workspace" is left out, so two imports may differ there and
    // still compare equal. For other objects the uuid must repeat from import to import.
    if (object->kind() != StyleObjectKind::Artboard || object->name() != QLatin1String("Workspace"))
        line += QLatin1Char(' ') + objectUuid(object).toString();
    if (const StyleShape *shape = StyleShape::cast(object)) {
        // The blocks from here on are not exclusive: an object adds text for each cast that
        // succeeds. Doubles are written with arg()'s default of six significant digits, so
        // 237.22331 and 237.22334 read the same.
        const QRectF g = shape->geometry();
        line += QStringLiteral(" g%1,%2,%3,%4 r%5").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height())
                    .arg(shape->rotation());
    }
    if (IStyleShapeAppearance *appearance = IStyleShapeAppearance::cast(object)) {
        // The texture is written as its index in the theme instead of its uid, so the comparison
        // depends on the order of the resources and not on the identifiers they were given.
        line += QStringLiteral(" f%1/%2/%3 s%4/%5/%6 o%7")
                    .arg(appearance->fill().fillType())
                    .arg(appearance->fill().color().name(QColor::HexArgb))
                    .arg(theme->resourceIndex(appearance->fill().texture().uid()))
                    .arg(appearance->stroke().fill().color().name(QColor::HexArgb))
                    .arg(appearance->stroke().width())
                    .arg(appearance->stroke().alignType())
                    .arg(appearance->opacity());
    }
    if (const StylePolygon *polygon = StylePolygon::cast(object)) {
        for (const QPointF &p : polygon->polygon())
            line += QStringLiteral(" %1,%2").arg(p.x()).arg(p.y());
    }
    if (const StylePath *path = StylePath::cast(object)) {
        for (const StylePathElement &e : path->elements())
            line += QStringLiteral(" %1:%2,%3").arg(int(e.type)).arg(e.point.x()).arg(e.point.y());
    }
    if (const StyleText *text = StyleText::cast(object))
        line += QLatin1Char(' ') + text->text() + QLatin1Char(' ') + text->font().family();
    // The object's own line goes out before its children's, and these follow in container order,
    // so a changed stacking order shows up as a difference.
    out.append(line);
    if (IStyleObjectContainer *container = IStyleObjectContainer::cast(object)) {
        for (int i = 0; i < container->count(); ++i)
            describe(theme, container->childAt(i).data(), out, depth + 1);
    }
}

} // namespace

// Both tests import the sample into trees of their own and share no state. Qt Test calls init()
// before each of them, so the check for the file is made twice.
class tst_FigmaSample : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void everyNodeImported();
    void deterministic();
};

void tst_FigmaSample::init()
{
    if (!QFileInfo::exists(FigmaTest::realSample()))
        VH_SKIP_MISSING(QStringLiteral("the real sample file is absent"));
}

void tst_FigmaSample::everyNodeImported()
{
    StyleObjectTreeMeta tree;
    FigmaImporter importer(0, false, false, nullptr);
    QVERIFY2(importer.import(&tree, FigmaTest::realSample()), qPrintable(importer.errorString()));

    // Kinds and names.
    const struct
    {
        int local;
        int kind;
        // This name serves as the failure message and, through fromLatin1(), as the expected
        // value. Latin-1 cannot hold the text node's name, so that node is checked after the loop.
        const char *name;
    } expected[] = {
        {2, StyleObjectKind::Rect, "Rectangle 1"},  {3, StyleObjectKind::Path, "Vector 1"},
        {4, StyleObjectKind::Ellipse, "Ellipse 1"}, {6, StyleObjectKind::Line, "Line 1"},
        {7, StyleObjectKind::Polygon, "Star 1"},    {8, StyleObjectKind::Group, "Group 1"},
        {9, StyleObjectKind::Polygon, "Polygon 1"},
    };
    // QVERIFY2 leaves the test on failure, so the lines after it may dereference the object. The
    // casts further down rely on the kinds proven here and are used without null checks of their
    // own.
    for (const auto &e : expected) {
        StyleObject *object = objectOf(tree, e.local, 1);
        QVERIFY2(object, e.name);
        QCOMPARE(object->kind(), e.kind);
        QCOMPARE(object->name(), QString::fromLatin1(e.name));
    }
    StyleObject *textObject = objectOf(tree, 5, 1);
    QVERIFY(textObject);
    QCOMPARE(textObject->kind(), int(StyleObjectKind::Text));
    // The name has a space where the characters, checked further down, have a newline; the line
    // separator U+2028 stays in both.
    QCOMPARE(textObject->name(), QStringLiteral("文字\u2028ABC 123145"));

    // The frame holds the rectangle and the ellipse.
    StyleObject *frame = objectOf(tree, 8, 1);
    QCOMPARE(objectOf(tree, 2, 1)->parent(), frame);
    QCOMPARE(objectOf(tree, 4, 1)->parent(), frame);

    // Rounded rectangle: size, radius, pink fill, inside stroke.
    StyleRect *rect = StyleRect::cast(objectOf(tree, 2, 1));
    QCOMPARE(rect->rect().size(), QSizeF(191, 165));
    QCOMPARE(rect->corners(), StyleShapeCorners(21, 21, 21, 21));
    QCOMPARE(rect->fill().color().rgba(), rgbaF(1, 0.60595703125, 0.60595703125));
    // The sample's matrix has m01 = -0.178 and m10 = 0.178. The rotation is
    // taken from the first column as Qt stores it, atan2(m21, m11) with
    // m21 = m01: -10.25 degrees, and the position is the top-left of the
    // rotated box, which m02 = 29.36 puts at x 0.
    QVERIFY2(near(rect->rotation(), -qRadiansToDegrees(std::atan2(0.1779462695121765, 0.9840402007102966))),
             qPrintable(QString::number(rect->rotation())));
    QVERIFY(near(rect->position().x(), 0) && near(rect->position().y(), 0));

    // Vector: a path from its network, within the node's box, grey fill.
    StylePath *path = StylePath::cast(objectOf(tree, 3, 1));
    // The size is checked first because first() on an empty list is not allowed.
    QVERIFY(path->elements().size() >= 2);
    QCOMPARE(path->elements().first().type, qint8(StylePathElement::Move));
    for (const StylePathElement &e : path->elements()) {
        // Close has no point to check, and CurveData holds control points, which may lie outside
        // the box even when the curve itself stays inside.
        if (e.type == StylePathElement::Close || e.type == StylePathElement::CurveData)
            continue;
        QVERIFY(e.point.x() >= -1e-3 && e.point.x() <= 237.2233 && e.point.y() >= -1e-3 && e.point.y() <= 184.148);
    }
    QCOMPARE(path->fill().color().rgba(), rgbaF(0.8509804010391235, 0.8509804010391235, 0.8509804010391235));
    QCOMPARE(path->stroke().fill().color(), QColor(0, 0, 0));

    // Ellipse.
    StyleEllipse *ellipse = StyleEllipse::cast(objectOf(tree, 4, 1));
    QCOMPARE(ellipse->rect().size(), QSizeF(115, 115));

    // Text: characters, font and a line height of 100 percent of 12.
    StyleText *text = StyleText::cast(textObject);
    QCOMPARE(text->text(), QStringLiteral("文字\u2028ABC\n123145"));
    QCOMPARE(text->font().family(), QStringLiteral("Inter"));
    QCOMPARE(text->font().size(), 12.0);
    QCOMPARE(text->font().weight(), 400);
    QCOMPARE(text->paragraph().lineHeight, 12.0);
    QCOMPARE(text->paragraph().align, int(Qt::AlignLeft | Qt::AlignTop));
    QCOMPARE(text->textFrame().width(), 42.0);
    QCOMPARE(text->textFrame().height(), 45.0);
    QCOMPARE(text->fill().color(), QColor(0, 0, 0));
    QCOMPARE(text->stroke().alignType(), int(StyleShapeStroke::Central)); // no stroke paints

    // Line: the direction lives in the points.
    StyleLine *line = StyleLine::cast(objectOf(tree, 6, 1));
    // The length times the matrix's first column gives the end point: 311.8926 times 0.8785 is 274
    // and times 0.4777 is 149. The rotation must then stay 0, or the slope would be applied twice.
    const double w = 311.8926086425781;
    QCOMPARE(line->p1(), QPointF(0, 0));
    QVERIFY(near(line->p2().x(), 0.8785074949264526 * w));
    QVERIFY(near(line->p2().y(), 0.47772854566574097 * w));
    QCOMPARE(line->rotation(), 0.0);
    QCOMPARE(line->stroke().fill().color(), QColor(0, 0, 0));

    // Star: five points and five inner ones, closed on the first, painted with the archive's image.
    StylePolygon *star = StylePolygon::cast(objectOf(tree, 7, 1));
    QCOMPARE(star->polygon().size(), 11);
    QVERIFY(near(star->polygon().first().x(), 115) && near(star->polygon().first().y(), 0));
    // The star is centred at (115, 115) with an outer radius of 115. Point 1 is the first inner
    // one, at 115 times 0.61, about 70.15 from the centre.
    QVERIFY(near(QLineF(QPointF(115, 115), star->polygon().at(1)).length(), 115 * 0.6100000143051147));
    QCOMPARE(star->fill().fillType(), int(StyleShapeFill::Texture));
    QCOMPARE(tree.theme()->resourceCount(), 1);
    QCOMPARE(star->fill().texture().uid(), tree.theme()->resource(0).uid());
    QCOMPARE(star->fill().texture().width(), 300.0);
    QCOMPARE(star->fill().texture().scaleBehavior(), int(StyleShapeTexture::Fill));
    QCOMPARE(tree.theme()->resourceName(0), QStringLiteral("pic_fe_watermelon"));

    // Regular polygon: eight points on its 158 box and the first again, stroked, fill kept empty.
    StylePolygon *polygon = StylePolygon::cast(objectOf(tree, 9, 1));
    QCOMPARE(polygon->polygon().size(), 9);
    QCOMPARE(polygon->polygon().last(), polygon->polygon().first());
    QVERIFY(near(polygon->polygon().first().x(), 79) && near(polygon->polygon().first().y(), 0));
    // Eight points lie 45 degrees apart, so point 4 is half a turn from point 0 at the top and
    // touches the bottom edge of the 158 box.
    QVERIFY(near(polygon->polygon().at(4).y(), 158));
    QCOMPARE(polygon->stroke().fill().color(), QColor(0, 0, 0));
    QCOMPARE(polygon->stroke().alignType(), int(StyleShapeStroke::Inside));
    QCOMPARE(polygon->fill().fillType(), int(StyleShapeFill::NoFill));
}

void tst_FigmaSample::deterministic()
{
    QStringList first;
    QStringList second;
    // Tree and importer are new in each pass, so nothing can carry over from the first import to
    // the second. The description is taken while the tree still exists.
    for (QStringList *out : {&first, &second}) {
        StyleObjectTreeMeta tree;
        FigmaImporter importer(0, false, false, nullptr);
        QVERIFY(importer.import(&tree, FigmaTest::realSample()));
        describe(tree.theme(), tree.root().data(), *out);
    }
    // Two empty descriptions would also be equal; this makes sure that there is something to
    // compare.
    QVERIFY(first.size() > 10);
    QCOMPARE(first, second);
}

QTEST_MAIN(tst_FigmaSample)
#include "tst_figmasample.moc"
