#include "common/ImageCounts.h"
#include "design/document/StyleDocument.h"
#include "design/document/StyleDocumentPainter.h"
#include "design/model/IStyleShapeAppearance.h"
#include "design/model/StyleEllipse.h"
#include "design/model/StyleLine.h"
#include "design/model/StyleObject.h"
#include "design/model/StyleObjectTheme.h"
#include "design/model/StyleObjectTreeMeta.h"
#include "design/model/StylePath.h"
#include "design/model/StyleRect.h"
#include "design/model/StyleShape.h"
#include "design/model/StyleShapeCorners.h"
#include "design/model/StyleShapeFill.h"
#include "design/model/StyleShapeFont.h"
#include "design/model/StyleShapeStroke.h"
#include "design/model/StyleText.h"
#include "design/model/StyleTextFrame.h"
#include "design/model/StyleTextPaintInfo.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <functional>
#include <memory>
#include <random>

// Zoomed far out, shapes smaller than a pixel are drawn as the ink they
// leave there instead of in full: the picture must stay what the
// full walk draws, and from zoom 1 on nothing may change at all.

namespace {

StyleShapeFill solid(const QColor &color)
{
    StyleShapeFill fill;
    fill.setColor(color);
    return fill;
}

// 100,000 objects: artboards of 1920 x 1080 in rows of eight, each with
// groups of mixed shapes of 8 to 40 units laid out in cells, from a fixed seed.
struct Design
{
    static constexpr int Artboards = 40;
    static constexpr int ArtboardsInARow = 8;
    static constexpr int Groups = 50;
    static constexpr int Shapes = 49;

    Design()
    {
        document.reset(StyleDocument::create());
        const QSizeF cell(192, 216);
        for (int a = 0; a < Artboards; ++a) {
            StyleObject *board =
                document->artboardAt(document->addArtboard(QStringLiteral("Screen %1").arg(a), QSize(1920, 1080)))
                    .data();
            StyleShape::cast(board)->setPosition(QPointF((a % ArtboardsInARow) * 2020.0, (a / ArtboardsInARow) * 1180.0));
            for (int g = 0; g < Groups; ++g) {
                StyleObject *group = create(StyleObjectKind::Group, board);
                StyleShape::cast(group)->setPosition(QPointF((g % 10) * cell.width(), (g / 10) * cell.height()));
                for (int s = 0; s < Shapes; ++s)
                    addShape(group, cell);
            }
        }
    }

    StyleObject *create(int kind, StyleObject *parent)
    {
        ++count;
        return document->createObject(QUuid(quint32(count), 0xde7a, 0x4000, 0x80, 0, 0, 0, 0, 0, 0, 1), QUuid(), kind,
                                      StyleObjectRef(parent), -1, QStringLiteral("Object %1").arg(count));
    }

    double uniform(double limit) { return double(random() % 100000) / 100000.0 * limit; }

    void addShape(StyleObject *group, const QSizeF &cell)
    {
        const QColor color = QColor::fromHsv(int(random() % 360), 160 + int(random() % 80), 200);
        const double w = 8 + uniform(32);
        const double h = 8 + uniform(32);
        const QPointF at(uniform(cell.width() - 40), uniform(cell.height() - 40));
        const int pick = int(random() % 20);
        StyleObject *object = nullptr;
        if (pick < 8) {
            object = create(StyleObjectKind::Rect, group);
            StyleRect::cast(object)->setRect(QRectF(0, 0, w, h));
            if (pick % 3 == 0)
                StyleRect::cast(object)->setCorners(StyleShapeCorners(4, 4, 4, 4));
        } else if (pick < 13) {
            object = create(StyleObjectKind::Ellipse, group);
            StyleEllipse::cast(object)->setCenter(QPointF(w / 2, h / 2));
            StyleEllipse::cast(object)->setRadius(QPointF(w / 2, h / 2));
        } else if (pick < 16) {
            object = create(StyleObjectKind::Path, group);
            QList<StylePathElement> elements;
            for (int i = 0; i < 5; ++i)
                elements.append(StylePathElement(qint8(i == 0 ? 0 : 1), QPointF(uniform(w), uniform(h))));
            StylePath::cast(object)->setElements(elements);
        } else if (pick < 18) {
            object = create(StyleObjectKind::Line, group);
            StyleLine::cast(object)->setP1(QPointF(0, 0));
            StyleLine::cast(object)->setP2(QPointF(w, h));
        } else {
            object = create(StyleObjectKind::Text, group);
            StyleText *text = StyleText::cast(object);
            StyleShapeFont font;
            font.setFamily(QStringLiteral("DejaVu Sans"));
            font.setSize(11);
            text->setFont(font);
            text->setText(QStringLiteral("Label %1").arg(count));
            text->setTextFrame(StyleTextFrame(StyleTextFrame::AutoWidth, -1, 16));
        }
        StyleShape::cast(object)->setPosition(at);
        IStyleShapeAppearance *appearance = IStyleShapeAppearance::cast(object);
        appearance->setFill(solid(color));
        if (pick % 4 == 1 || (pick >= 16 && pick < 18)) {
            StyleShapeStroke stroke;
            stroke.setColor(color.darker(160));
            stroke.setWidth(2);
            appearance->setStroke(stroke);
        }
    }

    std::unique_ptr<StyleDocument> document;
    std::mt19937 random{20261216};
    int count = 0;
};

enum Reference { FullWalk, InkWalk, NoReference };

// Counts the objects the painter walks into.
class CountingPainter : public StyleDocumentPainter
{
public:
    using StyleDocumentPainter::StyleDocumentPainter;
    void paint(QPainter *painter, StyleObject *object, const QRegion &exposed) override
    {
        ++visits;
        StyleDocumentPainter::paint(painter, object, exposed);
    }
    int visits = 0;
};

// The document rect `area` drawn at zoom z into an image of its size at z.
QImage render(const QRectF &area, double z, const std::function<void(QPainter *, const QRegion &)> &paint)
{
    const QSizeF size = area.size() * z;
    QImage image(int(std::ceil(size.width())), int(std::ceil(size.height())), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.scale(z, z);
    painter.translate(-area.topLeft());
    painter.save();
    paint(&painter, QRegion(area.toAlignedRect()));
    painter.restore();
    return image;
}

} // namespace

class tst_PaintDetail : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void fitAllMatchesFullWalk_data();
    void fitAllMatchesFullWalk();
    void summaryFollowsChanges_data();
    void summaryFollowsChanges();
    void fullDetailFromZoomOne_data();
    void fullDetailFromZoomOne();
    void selectedObjectStaysOutUnderAPixel();
    void textUnderAPixelLaysOutNothing();

private:
    std::unique_ptr<Design> m_design;
    QRectF m_content;
};

void tst_PaintDetail::initTestCase()
{
    m_design = std::make_unique<Design>();
    StyleObject *root = m_design->document->tree()->root().data();
    m_content = root->rect().united(root->boundingRect());
    QVERIFY(m_content.width() > 16000);
}

void tst_PaintDetail::cleanupTestCase()
{
    m_design.reset();
}

void tst_PaintDetail::fitAllMatchesFullWalk_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("reference");
    // At fit-all most shapes span a quarter to one pixel, groups five; then
    // groups span under a pixel, then artboards. There the full walk's own
    // picture is what its rasteriser and the rounding of thousands of faint
    // shapes to a pixel make of shapes a twentieth of a pixel big, which no
    // ink tells: summaries are held to the walk that draws their shapes as
    // ink instead. Where artboards are under a pixel, a handful of pixels
    // each mixes 2500 shapes: that rounding goes either way, and only the
    // walk is checked.
    // Fit-all takes the whole document; the smaller zooms its first row of
    // artboards, 20,000 objects.
    QTest::newRow("fit-all") << 480.0 << int(FullWalk);
    QTest::newRow("groups under a pixel") << 60.0 << int(InkWalk);
    QTest::newRow("artboards under a pixel") << 6.0 << int(NoReference);
}

void tst_PaintDetail::fitAllMatchesFullWalk()
{
    QFETCH(double, width);
    QFETCH(int, reference);
    const double zoom = width / m_content.width();
    StyleDocument *document = m_design->document.get();
    StyleObjectTreeMeta *tree = document->tree();
    StyleObject *root = tree->root().data();
    const QRectF area = reference == FullWalk ? m_content : QRectF(m_content.topLeft(), QSizeF(m_content.width(), 1080));
    auto walk = [&](double limit, int summaries, int *visits) {
        CountingPainter painter(tree);
        painter.setDetailLimit(limit);
        painter.setSummaryLimit(summaries);
        const QImage image = render(area, zoom, [&](QPainter *p, const QRegion &region) {
            painter.paint(p, root, region);
        });
        *visits = painter.visits;
        return image;
    };
    int fullVisits = 0;
    int inkVisits = 0;
    int detailVisits = 0;
    const QImage full = walk(0.0, 0, &fullVisits);
    const QImage ink = walk(1.0, 0, &inkVisits);
    // The first paint walks what is small, the second makes its summaries at
    // that zoom, the next ones draw from them.
    walk(1.0, StyleObjectPainter::MaximumSummaryCells, &detailVisits);
    walk(1.0, StyleObjectPainter::MaximumSummaryCells, &detailVisits);
    const QImage detail = walk(1.0, StyleObjectPainter::MaximumSummaryCells, &detailVisits);
    qInfo("mean difference to the full walk %.3f, to the walk drawing ink %.3f; %d, %d and %d visits",
          VHTest::meanChannelDifference(full, detail), VHTest::meanChannelDifference(ink, detail), detailVisits, inkVisits, fullVisits);
    // The walk leaves out what is under a pixel...
    QVERIFY2(detailVisits * 4 < fullVisits * 3,
             qPrintable(QStringLiteral("%1 of %2").arg(detailVisits).arg(fullVisits)));
    // ... and where groups are small, walks into none of them...
    if (reference != FullWalk)
        QVERIFY2(detailVisits <= 1 + Design::Artboards, qPrintable(QString::number(detailVisits)));
    // ... and the picture stays.
    if (reference != NoReference) {
        const double difference = VHTest::meanChannelDifference(reference == FullWalk ? full : ink, detail);
        QVERIFY2(difference <= 1.0, qPrintable(QString::number(difference)));
    }

    // The document's own paint at that zoom is the one with less detail.
    const QImage painted = render(area, zoom, [&](QPainter *p, const QRegion &region) {
        document->paint(p, StyleObjectRef(), region, zoom);
    });
    QCOMPARE(painted, detail);
}

void tst_PaintDetail::summaryFollowsChanges_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("fill") << QStringLiteral("fill");
    QTest::newRow("move") << QStringLiteral("move");
    QTest::newRow("order") << QStringLiteral("order");
    QTest::newRow("hidden") << QStringLiteral("hidden");
    QTest::newRow("removed") << QStringLiteral("removed");
    QTest::newRow("theme colour") << QStringLiteral("theme");
}

// A container drawn from its summary shows a change inside it at the next
// paint.
void tst_PaintDetail::summaryFollowsChanges()
{
    QFETCH(QString, change);
    StyleDocument *document = m_design->document.get();
    // Below the generated rows, an artboard of a few pixels at this zoom with
    // two overlapping squares, each under a pixel, in a group nested in
    // another; the first child is on top.
    StyleObject *board =
        document->artboardAt(document->addArtboard(QStringLiteral("Small"), QSize(400, 400))).data();
    StyleShape::cast(board)->setPosition(QPointF(0, 7000));
    StyleObject *outer = m_design->create(StyleObjectKind::Group, board);
    StyleShape::cast(outer)->setPosition(QPointF(100, 100));
    StyleObject *group = m_design->create(StyleObjectKind::Group, outer);
    StyleObject *top = m_design->create(StyleObjectKind::Rect, group);
    StyleObject *below = m_design->create(StyleObjectKind::Rect, group);
    StyleRect::cast(top)->setRect(QRectF(0, 0, 40, 40));
    StyleRect::cast(below)->setRect(QRectF(0, 0, 40, 40));
    StyleShape::cast(below)->setPosition(QPointF(20, 0));
    StyleShape::cast(top)->setFill(solid(Qt::red));
    StyleShape::cast(below)->setFill(solid(Qt::blue));
    StyleObjectTheme *theme = document->tree()->theme();
    const QUuid accent(0x10d74, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    const int color =
        change == QLatin1String("theme") ? theme->addColor(QStringLiteral("Accent"), accent, solid(Qt::red)) : -1;
    if (color >= 0) {
        StyleShapeFill linked = solid(Qt::black);
        linked.setColorLink(accent);
        StyleShape::cast(top)->setFill(linked);
    }
    const double zoom = 0.02;
    const QRectF area(0, 7000, 400, 400);
    auto drawn = [&](StyleDocumentPainter &painter) {
        return render(area, zoom, [&](QPainter *p, const QRegion &region) {
            painter.paint(p, document->tree()->root().data(), region);
        });
    };
    CountingPainter detailed(document->tree());
    detailed.setDetailLimit(1.0);
    // Walked, then a picture made, then the root alone: the artboard is drawn
    // from its summary.
    drawn(detailed);
    drawn(detailed);
    detailed.visits = 0;
    const QImage before = drawn(detailed);
    QCOMPARE(detailed.visits, 1);

    if (change == QLatin1String("fill"))
        StyleShape::cast(top)->setFill(solid(Qt::green));
    else if (change == QLatin1String("move"))
        StyleShape::cast(top)->setPosition(QPointF(0, 100));
    else if (change == QLatin1String("order"))
        QVERIFY(below->setParent(group, 0));
    else if (change == QLatin1String("hidden"))
        StyleShape::cast(below)->setVisible(false);
    else if (change == QLatin1String("removed"))
        document->remove(StyleObjectRef(below), false);
    else
        theme->setColorFill(color, solid(Qt::green));
    const QImage after = drawn(detailed);
    drawn(detailed);
    detailed.visits = 0;
    const QImage again = drawn(detailed);
    QCOMPARE(detailed.visits, 1);
    StyleDocumentPainter walker(document->tree());
    const QImage full = drawn(walker);
    document->remove(StyleObjectRef(board), false);
    if (color >= 0)
        theme->removeColor(color);
    QVERIFY(after != before);
    for (const QImage &image : {after, again}) {
        const double difference = VHTest::meanChannelDifference(image, full);
        QVERIFY2(difference <= 1.0, qPrintable(QString::number(difference)));
    }
}

void tst_PaintDetail::fullDetailFromZoomOne_data()
{
    QTest::addColumn<double>("zoom");
    QTest::newRow("1") << 1.0;
    QTest::newRow("3") << 3.0;
}

void tst_PaintDetail::fullDetailFromZoomOne()
{
    QFETCH(double, zoom);
    // Dots far under a pixel beside the generated shapes.
    StyleDocument *document = m_design->document.get();
    StyleObject *board = document->artboardAt(0).data();
    const QRectF area(0, 0, 160, 120);
    QList<StyleObject *> dots;
    for (int i = 0; i < 12; ++i) {
        StyleObject *dot = m_design->create(StyleObjectKind::Rect, board);
        StyleRect::cast(dot)->setRect(QRectF(0, 0, 0.3, 0.2));
        StyleShape::cast(dot)->setPosition(QPointF(5 + 12.3 * i, 7 + 9.1 * i));
        StyleShape::cast(dot)->setFill(solid(Qt::black));
        dots.append(dot);
    }
    StyleObject *root = document->tree()->root().data();
    const QImage full = render(area, zoom, [&](QPainter *p, const QRegion &region) {
        StyleDocumentPainter(document->tree()).paint(p, root, region);
    });
    const QImage painted = render(area, zoom, [&](QPainter *p, const QRegion &region) {
        document->paint(p, StyleObjectRef(), region, zoom);
    });
    for (StyleObject *dot : std::as_const(dots))
        document->remove(StyleObjectRef(dot), false);
    QCOMPARE(painted, full);
}

void tst_PaintDetail::selectedObjectStaysOutUnderAPixel()
{
    StyleDocument *document = m_design->document.get();
    StyleObject *board = document->artboardAt(0).data();
    // A dark spot over the white artboard, and the group holding it, each
    // under a pixel at zoom 0.5, selected in turn.
    StyleObject *group = m_design->create(StyleObjectKind::Group, board);
    StyleShape::cast(group)->setPosition(QPointF(1901, 1061));
    StyleObject *spot = m_design->create(StyleObjectKind::Rect, group);
    StyleRect::cast(spot)->setRect(QRectF(0, 0, 1.5, 1.5));
    StyleShape::cast(spot)->setFill(solid(Qt::black));
    const QRectF area(1880, 1040, 40, 40);
    auto spotPixel = [&] {
        const QImage image = render(area, 0.5, [&](QPainter *p, const QRegion &region) {
            document->paint(p, StyleObjectRef(), region, 0.5);
        });
        return QColor(image.pixel(10, 10));
    };
    document->select(StyleObjectRef());
    const QColor shown = spotPixel();
    QVERIFY2(shown.lightness() < 240, qPrintable(shown.name()));
    for (StyleObject *selected : {spot, group}) {
        document->select(StyleObjectRef(selected));
        // The canvas draws the selection itself: the document leaves it out.
        document->setSelectionPainted(false);
        QCOMPARE(spotPixel().name(), QColor(Qt::white).name());
    }
    document->select(StyleObjectRef());
    document->remove(StyleObjectRef(group), false);
}

// Laying a text out for drawing is what costs; a text drawn as its ink
// never is, and still leaves that ink.
void tst_PaintDetail::textUnderAPixelLaysOutNothing()
{
    StyleDocument *document = m_design->document.get();
    StyleObject *board = document->artboardAt(0).data();
    StyleObject *object = m_design->create(StyleObjectKind::Text, board);
    StyleText *text = StyleText::cast(object);
    StyleShapeFont font;
    font.setFamily(QStringLiteral("DejaVu Sans"));
    font.setSize(11);
    text->setFont(font);
    text->setText(QStringLiteral("Far"));
    text->setTextFrame(StyleTextFrame(StyleTextFrame::AutoWidth, -1, 16));
    text->setPosition(QPointF(1000, 1000));
    text->setFill(solid(Qt::black));
    // Under a pixel both ways at this zoom.
    QVERIFY(object->boundingRect().united(object->rect()).width() * 0.02 < 1.0);
    const QRectF area(900, 900, 200, 200);
    const quint64 before = StyleTextPaintInfo::documentsMadeOnThisThread();
    const QImage image = render(area, 0.02, [&](QPainter *p, const QRegion &region) {
        document->paint(p, StyleObjectRef(), region, 0.02);
    });
    const quint64 made = StyleTextPaintInfo::documentsMadeOnThisThread() - before;
    document->remove(StyleObjectRef(object), false);
    QCOMPARE(made, quint64(0));
    QVERIFY2(QColor(image.pixel(2, 2)).lightness() < 255, qPrintable(QColor(image.pixel(2, 2)).name()));
}

QTEST_MAIN(tst_PaintDetail)
#include "tst_paintdetail.moc"
