// Geometric Figma nodes: rectangles, ellipses, lines, stars and polygons,
// vectors with their command blobs and vector networks, boolean operations.
#include "design/import/figma/FigmaImporter.h"

#include "design/model/IStyleFrame.h"
#include "design/model/IStyleRoundedShape.h"
#include "design/model/IStyleShapeAppearance.h"
#include "design/model/StyleCompound.h"
#include "design/model/StyleEllipse.h"
#include "design/model/StyleLine.h"
#include "design/model/StyleObjectTreeMeta.h"
#include "design/model/StylePath.h"
#include "design/model/StylePolygon.h"
#include "design/model/StyleRect.h"
#include "design/model/StyleShapeCorners.h"
#include "design/model/StyleShapePaddings.h"

#include <QPolygonF>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace {

// The record's 64-bit guid packs two 32-bit numbers, and each half goes to guidToUuid on its own.
// The casts through quint32 keep the top bit of a half from turning into a sign:
// 0x0000000500000007 gives the pair 5 and 7.
QUuid uuidOfRecord(const FigmaImporter::NodeRecord &record)
{
    const quint64 guid = quint64(record.guid);
    return guidToUuid(qint64(quint32(guid >> 32)), qint64(quint32(guid)));
}

// The tolerance is relative to the smaller magnitude, so it grows with the values: 1e6 and 1e6 +
// 1e-7 count as equal, 1 and 1 + 1e-7 do not.
bool fuzzyEqual(double a, double b)
{
    // Next to a zero the relative test would accept only an exact zero, so a fixed tolerance of
    // 1e-12 takes over. appendSegment depends on this when it compares tangents with (0, 0).
    if (a == 0 || b == 0)
        return std::fabs(a - b) <= 1e-12;
    return std::fabs(a - b) * 1e12 <= qMin(std::fabs(a), std::fabs(b));
}

bool fuzzyEqual(const QPointF &a, const QPointF &b)
{
    return fuzzyEqual(a.x(), b.x()) && fuzzyEqual(a.y(), b.y());
}

// Reads a little-endian 32-bit float without a bounds check of its own. Callers must first make
// sure that four bytes follow offset, as readPoint and decodeCommands do.
float floatAt(const QByteArray &data, qint64 offset)
{
    quint32 bits = qFromLittleEndian<quint32>(data.constData() + offset);
    float value;
    // memcpy moves the bit pattern into the float without breaking the aliasing rules, as a
    // pointer cast would.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// An edge between two vertices, given by their indexes in the network. Each tangent is an offset
// from its own vertex, not a point, so two zero tangents mean a straight line.
struct VectorSegment
{
    quint32 start = 0;
    QPointF startTangent;
    quint32 end = 0;
    QPointF endTangent;

    // Both pairs have to be swapped together: a tangent belongs to its vertex, so the reversed
    // segment draws the same curve from the other end.
    void reverse()
    {
        std::swap(start, end);
        std::swap(startTangent, endTangent);
    }
};

// Each loop lists segment indexes in drawing order. Which way a segment runs is settled later, in
// appendRegionLoops.
struct VectorRegion
{
    QList<QList<quint32>> loops;
};

// Read view of a vector network blob. Every read stays inside the blob; the
// counts the blob announces are cut to what its size can hold, so a damaged
// header cannot make the decoder allocate or loop beyond the data.
class VectorNetworkReader
{
public:
    // The blob starts with three counts in 12 bytes, followed by 12 bytes per vertex, 28 per
    // segment and then the regions. With 3 vertices and 3 segments, the segments start at 12 + 36
    // = 48 and the regions at 48 + 84 = 132.
    explicit VectorNetworkReader(const QByteArray &blob) : data(blob)
    {
        vertexCount = readUint(0);
        const quint32 storedSegments = readUint(4);
        const quint32 storedRegions = readUint(8);
        // Widened before multiplying, because a large announced count would wrap in 32 bits and
        // could point back into the blob.
        segmentOffset = 12 + 12 * qint64(vertexCount);
        // Uses the announced count, not the cut one. When the segments are truncated, this offset
        // lies past the end of the blob and regionCount becomes 0, so segment bytes are not taken
        // for regions.
        regionOffset = segmentOffset + 28 * qint64(storedSegments);
        segmentCount = quint32(qMin<qint64>(storedSegments, qMax<qint64>(0, (size() - segmentOffset) / 28)));
        // A region takes at least its style word and loop count.
        regionCount = quint32(qMin<qint64>(storedRegions, qMax<qint64>(0, (size() - regionOffset) / 8)));
    }

    qint64 size() const { return data.size(); }

    // Gives 0 for a word that does not lie wholly inside the blob, so a caller cannot tell a
    // missing word from a stored zero.
    quint32 readUint(qint64 offset) const
    {
        if (offset < 0 || offset + 4 > size())
            return 0;
        return qFromLittleEndian<quint32>(data.constData() + offset);
    }

    // Leaves point as it was when the bytes are not all there. Callers therefore pass in a
    // default, which is (0, 0) for vertices and tangents alike.
    void readPoint(qint64 offset, QPointF &point) const
    {
        if (offset < 0 || offset + 8 > size())
            return;
        point = QPointF(floatAt(data, offset), floatAt(data, offset + 4));
    }

    QPointF vertex(quint32 index) const
    {
        QPointF point(0, 0);
        // The coordinates follow a first word that is not used here. Vertex 2, for example, has
        // its x at 12 + 24 + 4 = 40.
        readPoint(12 + 12 * qint64(index) + 4, point);
        return point;
    }

    VectorSegment readSegment(quint32 index) const
    {
        // The first word of the 28 bytes is skipped; the start index sits at 4 with its tangent at
        // 8, the end index at 16 with its tangent at 20. A record wholly past the end of the blob
        // yields vertex 0 to vertex 0 with zero tangents.
        const qint64 at = segmentOffset + 28 * qint64(index);
        VectorSegment segment;
        segment.start = readUint(at + 4);
        readPoint(at + 8, segment.startTangent);
        segment.end = readUint(at + 16);
        readPoint(at + 20, segment.endTangent);
        return segment;
    }

    // Moves offset past the region it reads. Regions vary in length, so they can only be found by
    // reading them in order: one with a single loop of 3 segments takes 4 + 4 + 4 + 12 = 24 bytes.
    VectorRegion readRegion(qint64 &offset) const
    {
        VectorRegion region;
        offset += 4; // style word
        quint32 loopCount = readUint(offset);
        offset += 4;
        loopCount = quint32(qMin<qint64>(loopCount, qMax<qint64>(0, (size() - offset) / 4)));
        // Cutting loopCount is not enough by itself, since the indexes inside the loops use up the
        // same bytes. The offset test ends the walk when they run out.
        for (quint32 l = 0; l < loopCount && offset < size(); ++l) {
            quint32 n = readUint(offset);
            offset += 4;
            // Cut before the reserve, so that memory is set aside only for indexes the blob can
            // really hold.
            n = quint32(qMin<qint64>(n, qMax<qint64>(0, (size() - offset) / 4)));
            QList<quint32> loop;
            loop.reserve(n);
            for (quint32 k = 0; k < n; ++k) {
                loop.append(readUint(offset));
                offset += 4;
            }
            region.loops.append(loop);
        }
        return region;
    }

    // A reference, so the blob must outlive the reader.
    const QByteArray &data;
    quint32 vertexCount = 0;
    quint32 segmentCount = 0;
    quint32 regionCount = 0;
    qint64 segmentOffset = 12;
    qint64 regionOffset = 12;
};

// Writes only the end point and relies on the previous segment having ended at this one's start;
// startsSubpath adds the Move that sets a new start. Callers must turn the segment the right way
// round before passing it.
void appendSegment(const VectorNetworkReader &reader, const VectorSegment &segment, bool startsSubpath,
                   QList<StylePathElement> &elements)
{
    const QPointF p0 = reader.vertex(segment.start);
    const QPointF p1 = reader.vertex(segment.end);
    const bool straight = fuzzyEqual(segment.startTangent, QPointF(0, 0))
        && fuzzyEqual(segment.endTangent, QPointF(0, 0));
    if (startsSubpath)
        elements.append(StylePathElement(StylePathElement::Move, p0));
    if (straight) {
        elements.append(StylePathElement(StylePathElement::Line, p1));
    } else {
        // A curve takes three elements, the end point first and then the two control points. From
        // (0, 0) to (10, 0) with both tangents (0, 5) it becomes Curve (10, 0), CurveData (0, 5),
        // CurveData (10, 5). decodeCommands builds the same order.
        elements.append(StylePathElement(StylePathElement::Curve, p1));
        elements.append(StylePathElement(StylePathElement::CurveData, p0 + segment.startTangent));
        elements.append(StylePathElement(StylePathElement::CurveData, p1 + segment.endTangent));
    }
}

// Appends the loops of the regions, each as a subpath of its own, and marks
// the segments they use. Returns the number of segments claimed.
qint64 appendRegionLoops(const VectorNetworkReader &reader, const QList<VectorRegion> &regions,
                         QList<StylePathElement> &elements, QList<bool> &used)
{
    qint64 claimed = 0;
    // Loop indexes come straight from the blob and may exceed the segment count, so an index that
    // has no flag is passed over.
    auto mark = [&used](quint32 index) {
        if (index < quint32(used.size()))
            used[index] = true;
    };
    for (const VectorRegion &region : regions) {
        for (const QList<quint32> &loop : region.loops) {
            const int m = int(loop.size());
            if (m == 0)
                continue;
            VectorSegment cur = reader.readSegment(loop.at(0));
            // The whole loop is counted through its first segment, and only while that segment is
            // free, so a second loop starting on the same segment adds nothing to the count.
            if (loop.at(0) < quint32(used.size()) && !used.at(loop.at(0))) {
                used[loop.at(0)] = true;
                claimed += m;
            }
            for (int l = 0; l < m; ++l) {
                VectorSegment next;
                if (l + 1 < m) {
                    next = reader.readSegment(loop.at(l + 1));
                    mark(loop.at(l + 1));
                    // Stored segments may point either way. If cur runs from 0 to 1 and next from
                    // 2 to 1, next is turned to run from 1 to 2 and the chain goes on.
                    if (next.start != cur.end) {
                        if (next.end == cur.end) {
                            next.reverse();
                        } else if (l == 0) {
                            // Only the first segment may still be turned, as later ones are tied
                            // to the segment before them. With cur 0 to 1 and next 2 to 0, both
                            // turn and give 1 to 0 and 0 to 2; with next 0 to 2, turning cur is
                            // enough.
                            if (next.end == cur.start) {
                                next.reverse();
                                cur.reverse();
                            } else if (next.start == cur.start) {
                                cur.reverse();
                            }
                        }
                    }
                }
                // cur is written only after next has been examined, because that step may reverse
                // it.
                appendSegment(reader, cur, l == 0, elements);
                cur = next;
            }
        }
    }
    return claimed;
}

// Appends the segments in stored order, chaining those that meet; sets closed
// when they form one chain that ends where it starts.
void appendOpenSegments(const VectorNetworkReader &reader, QList<StylePathElement> &elements, bool &closed,
                        const QList<bool> *used)
{
    closed = false;
    int starts = 0;
    // Tells that cur opens a new subpath. It decides both whether appendSegment writes a Move and
    // whether cur may still be reversed to meet next.
    bool first = true;
    const quint32 count = reader.segmentCount;
    if (count > 0) {
        VectorSegment cur = reader.readSegment(0);
        for (quint32 i = 0; i < count; ++i) {
            bool breakAfter = true;
            VectorSegment next;
            if (i + 1 < count) {
                next = reader.readSegment(i + 1);
                breakAfter = false;
                if (next.start != cur.end) {
                    if (next.end == cur.end) {
                        next.reverse();
                    } else if (!first) {
                        // cur already joins the segment before it, and turning it would tear that
                        // joint, so the chain ends here instead.
                        breakAfter = true;
                    } else if (next.end == cur.start) {
                        next.reverse();
                        cur.reverse();
                    } else {
                        // Assumes that the two do not meet, then takes this back if both leave the
                        // same vertex: 0 to 1 followed by 0 to 2 becomes 1 to 0 and 0 to 2.
                        breakAfter = true;
                        if (next.start == cur.start) {
                            cur.reverse();
                            breakAfter = false;
                        }
                    }
                }
            }
            // A segment already drawn by a region is left out. The chain breaks there, so that the
            // next segment begins with a Move of its own instead of a line from an unrelated
            // point.
            if (used && used->at(i)) {
                breakAfter = true;
            } else {
                appendSegment(reader, cur, first, elements);
                starts += first ? 1 : 0;
            }
            cur = next;
            first = breakAfter;
        }
    }
    // Several subpaths do not count as closed, even if each of them is a ring by itself.
    if (elements.isEmpty() || starts > 1)
        return;
    if (starts == 1 && elements.first().type != StylePathElement::Move)
        return;
    // A Move and a single Line enclose nothing.
    if (elements.size() <= 2)
        return;
    closed = fuzzyEqual(elements.last().point, elements.first().point);
}

// Pairs beginUpdate with endUpdate for a scope, so that the early returns in createPolygon and
// createVector end the update too. The object must live as long as the bracket; null is accepted
// and ignored.
class UpdateBracket
{
public:
    explicit UpdateBracket(StyleObject *object) : m_object(object)
    {
        if (m_object)
            m_object->beginUpdate();
    }
    ~UpdateBracket()
    {
        if (m_object)
            m_object->endUpdate();
    }
    // A copy would call endUpdate a second time for one beginUpdate.
    UpdateBracket(const UpdateBracket &) = delete;
    UpdateBracket &operator=(const UpdateBracket &) = delete;

private:
    StyleObject *m_object;
};

} // namespace

// Returns false for an undefined value and leaves size as the caller preset it; the create methods
// below start from (-1, -1).
bool FigmaImporter::readSize(const KiwiValue &value, QSizeF &size)
{
    if (value.isUndefined())
        return false;
    double xy[2] = {0, 0};
    value.toObject().readNumbers({&"x"_kiwi, &"y"_kiwi}, xy);
    double width = xy[0];
    double height = xy[1];
    // An infinite length becomes -1, the same number the create methods preset for a missing size.
    if (std::isinf(width))
        width = -1;
    if (std::isinf(height))
        height = -1;
    size = QSizeF(width, height);
    return true;
}

// Callers pass the result of a cast without checking it, so a null shape is accepted here and
// nothing is read.
bool FigmaImporter::readCorners(const KiwiObject &node, IStyleRoundedShape *shape)
{
    if (!shape)
        return true;
    // A missing radius reads as -1 and so fails the tests for a positive value below.
    auto number = [&node](const KiwiName &name) { return node.value(name).toDouble(-1); };
    const double radius = number("cornerRadius"_kiwi);
    double corners[4] = {0, 0, 0, 0};
    if (radius > 0)
        std::fill(std::begin(corners), std::end(corners), radius);
    // The names stand in the order in which corners is handed to StyleShapeCorners. Changing one
    // order without the other would give radii to the wrong corners.
    const KiwiName *names[4] = {&"rectangleTopLeftCornerRadius"_kiwi, &"rectangleTopRightCornerRadius"_kiwi,
                                &"rectangleBottomLeftCornerRadius"_kiwi, &"rectangleBottomRightCornerRadius"_kiwi};
    for (int i = 0; i < 4; ++i) {
        const double value = number(*names[i]);
        // A positive value of a corner replaces the uniform radius: cornerRadius 8 with a top left
        // radius of 12 gives 12, 8, 8, 8.
        if (value > 0)
            corners[i] = value;
    }
    shape->setCorners(StyleShapeCorners(corners[0], corners[1], corners[2], corners[3]));
    if (node.value("borderStrokeWeightsIndependent"_kiwi).toBool(false)) {
        QMarginsF borders(0, 0, 0, 0);
        auto side = [&node](const KiwiName &name, double fallback) {
            const auto it = node.constFind(name);
            return it == node.constEnd() ? fallback : it->toDouble(0);
        };
        borders.setLeft(side("borderLeftWeight"_kiwi, 0));
        borders.setTop(side("borderTopWeight"_kiwi, 0));
        borders.setRight(side("borderRightWeight"_kiwi, 0));
        borders.setBottom(side("borderBottomWeight"_kiwi, 0));
        shape->setBorders(borders);
    }
    return true;
}

// Looks at the first entry only; an empty array returns false with both outputs untouched.
// windingRule becomes 0 for NONZERO, 1 for ODD, -1 for another value and -2 when the entry has no
// rule.
bool FigmaImporter::readGeometryBlob(const KiwiArray &geometry, int &blobIndex, int &windingRule)
{
    if (geometry.isEmpty())
        return false;
    const KiwiObject first = geometry.at(0).toObject();
    blobIndex = first.value("commandsBlob"_kiwi).toInt(-1);
    const auto rule = first.constFind("windingRule"_kiwi);
    if (rule == first.constEnd()) {
        windingRule = -2;
    } else {
        const QString value = rule->toString().toUpper();
        windingRule = value == QLatin1String("NONZERO") ? 0 : value == QLatin1String("ODD") ? 1 : -1;
    }
    return true;
}

// Returns 0 to 3 for a known operation, -1 for an unknown name and -2 when the node lacks the key.
// Upper and lower case are treated alike.
int FigmaImporter::booleanOperation(const KiwiObject &node)
{
    const auto it = node.constFind("booleanOperation"_kiwi);
    if (it == node.constEnd())
        return -2;
    const QString value = it->toString().toUpper();
    if (value == QLatin1String("UNION"))
        return 0;
    if (value == QLatin1String("INTERSECT"))
        return 1;
    if (value == QLatin1String("SUBTRACT"))
        return 2;
    if (value == QLatin1String("XOR"))
        return 3;
    return -1;
}

// Each command is one byte followed by its floats: 0 closes and takes 1 byte, 1 and 2 move and
// draw a line in 9, 4 draws a curve in 25. A command cut off by the end of the blob returns false,
// but the elements decoded before it stay in the list.
bool FigmaImporter::decodeCommands(int blobIndex, QList<StylePathElement> &elements) const
{
    const auto it = blobs.constFind(blobIndex);
    if (it == blobs.cend())
        return false;
    const QByteArray &blob = *it;
    const qint64 size = blob.size();
    qint64 i = 0;
    while (i < size) {
        const quint8 command = quint8(blob.at(i));
        switch (command) {
        case 0:
            elements.append(StylePathElement(StylePathElement::Close, QPointF(0, 0)));
            i += 1;
            break;
        case 1:
        case 2:
            if (i + 9 > size)
                return false;
            elements.append(StylePathElement(command == 1 ? StylePathElement::Move : StylePathElement::Line,
                                             QPointF(floatAt(blob, i + 1), floatAt(blob, i + 5))));
            i += 9;
            break;
        case 4:
            if (i + 25 > size)
                return false;
            // The blob stores both control points before the end point, while the element list
            // wants the end point first. Hence offset 17 is read before 1 and 9.
            elements.append(
                StylePathElement(StylePathElement::Curve, QPointF(floatAt(blob, i + 17), floatAt(blob, i + 21))));
            elements.append(
                StylePathElement(StylePathElement::CurveData, QPointF(floatAt(blob, i + 1), floatAt(blob, i + 5))));
            elements.append(
                StylePathElement(StylePathElement::CurveData, QPointF(floatAt(blob, i + 9), floatAt(blob, i + 13))));
            i += 25;
            break;
        default:
            i += 1;
            break;
        }
    }
    return true;
}

// closed receives the number of regions, or 1 when there are none but the segments form one closed
// chain. Zero makes createVector drop the fill. An index without a blob returns false and leaves
// closed alone.
bool FigmaImporter::decodeVectorNetwork(int blobIndex, QList<StylePathElement> &elements, int &closed) const
{
    const auto it = blobs.constFind(blobIndex);
    if (it == blobs.cend())
        return false;
    const VectorNetworkReader reader(*it);
    closed = int(qMin<quint32>(reader.regionCount, quint32(INT_MAX)));

    QList<VectorRegion> regions;
    qint64 offset = reader.regionOffset;
    for (quint32 r = 0; r < reader.regionCount && offset < reader.size(); ++r)
        regions.append(reader.readRegion(offset));

    if (reader.regionCount > 0) {
        QList<bool> used(qsizetype(reader.segmentCount), false);
        const qint64 claimed = appendRegionLoops(reader, regions, elements, used);
        // Segments that the loops did not claim are drawn after the regions, and used keeps the
        // claimed ones from being drawn twice. The flag goes to scratch because closed already
        // holds the region count.
        if (claimed < qint64(reader.segmentCount)) {
            bool scratch = false;
            appendOpenSegments(reader, elements, scratch, &used);
        }
        return true;
    }
    bool flag = false;
    appendOpenSegments(reader, elements, flag, nullptr);
    if (flag)
        closed = 1;
    return true;
}

StyleObjectRef FigmaImporter::createEllipse(const KiwiObject &node, NodeRecord &record, StyleObjectRef parent)
{
    StyleObject *object = tree->object(tree->create(uuidOfRecord(record), QUuid(), StyleObjectKind::Ellipse, parent, -1));
    if (!object)
        return StyleObjectRef();
    object->setName(record.name);
    UpdateBracket bracket(object);
    readGeometry(node, object, true);
    readAppearance(node, IStyleShapeAppearance::cast(object));
    QSizeF size(-1, -1);
    readSize(node.value("size"_kiwi), size);
    if (StyleShape *shape = StyleShape::cast(object))
        shape->setRect(QRectF(QPointF(0, 0), size), 0);
    return StyleObjectRef(object);
}

StyleObjectRef FigmaImporter::createRectangle(const KiwiObject &node, NodeRecord &record, StyleObjectRef parent)
{
    StyleObject *object = tree->object(tree->create(uuidOfRecord(record), QUuid(), StyleObjectKind::Rect, parent, -1));
    if (!object)
        return StyleObjectRef();
    object->setName(record.name);
    UpdateBracket bracket(object);
    readGeometry(node, object, true);
    readAppearance(node, IStyleShapeAppearance::cast(object));
    readCorners(node, IStyleRoundedShape::cast(object));
    QSizeF size(-1, -1);
    readSize(node.value("size"_kiwi), size);
    if (StyleRect *rect = StyleRect::cast(object))
        rect->setRect(QRectF(QPointF(0, 0), size));
    return StyleObjectRef(object);
}

StyleObjectRef FigmaImporter::createBooleanOperation(const KiwiObject &node, NodeRecord &record,
                                                     StyleObjectRef parent)
{
    StyleObject *object =
        tree->object(tree->create(uuidOfRecord(record), QUuid(), StyleObjectKind::Compound, parent, -1));
    if (!object)
        return StyleObjectRef();
    object->setName(record.name);
    UpdateBracket bracket(object);
    readGeometry(node, object, true);
    readAppearance(node, IStyleShapeAppearance::cast(object));
    readCorners(node, IStyleRoundedShape::cast(object));
    StyleCompound *compound = StyleCompound::cast(object);
    // Operation codes map onto the compound's Add, Intersect, Subtract, Exclude.
    constexpr int Operations[] = {1, 3, 2, 4};
    // INTERSECT is code 1 and becomes 3, SUBTRACT is code 2 and stays 2. The negative codes fall
    // outside the table and leave the operation the compound was created with.
    const int code = booleanOperation(node);
    if (compound && code >= 0 && code < 4)
        compound->setOperation(Operations[code]);
    double left = 0, top = 0, right = 0, bottom = 0;
    IStyleFrame *frame = IStyleFrame::cast(object);
    if (readStackPaddings(node, left, top, right, bottom) && frame)
        frame->setPaddings(StyleShapePaddings(left, top, right, bottom));
    QSizeF size(-1, -1);
    if (readSize(node.value("size"_kiwi), size) && frame) {
        frame->setFrame(true);
        // The frame gets what remains inside the paddings, which must be read first: a width of
        // 100 with 10 left and 20 right gives 70. The floor of 0 covers paddings larger than the
        // node.
        frame->setSize(QSizeF(qMax(0.0, size.width() - left - right), qMax(0.0, size.height() - top - bottom)));
    }
    return StyleObjectRef(object);
}

StyleObjectRef FigmaImporter::createPolygon(const KiwiObject &node, NodeRecord &record, StyleObjectRef parent,
                                            bool regular)
{
    StyleObject *object =
        tree->object(tree->create(uuidOfRecord(record), QUuid(), StyleObjectKind::Polygon, parent, -1));
    if (!object)
        return StyleObjectRef();
    object->setName(record.name);
    UpdateBracket bracket(object);
    readGeometry(node, object, true);
    readAppearance(node, IStyleShapeAppearance::cast(object));
    QSizeF size(-1, -1);
    readSize(node.value("size"_kiwi), size);
    const qint64 stored = node.value("count"_kiwi).toInteger(-1);
    // Handed back all the same, so that the walk drops it when it found no place.
    if (stored < 2)
        return StyleObjectRef(object);
    // More points than this draw nothing a smaller count would not.
    const int n = int(qMin<qint64>(stored, MaxPolygonPoints));
    // A star with no inner scale, or with a scale of 1, comes out as a plain polygon of n points.
    // With another scale an inner point follows each outer one, half a step further round, and the
    // list holds 2n points before closing.
    const double scale = regular ? 1.0 : node.value("starInnerScale"_kiwi).toDouble(1.0);
    const double step = 2 * M_PI / n;
    const double w = size.width() / 2;
    const double h = size.height() / 2;
    QPolygonF points;
    points.reserve((scale != 1.0 ? 2 * n : n) + 1);
    for (int i = 0; i < n; ++i) {
        // Starting at -90 degrees puts the first point at the top, as y grows downwards. For n = 4
        // in a box of 100 by 100 the points are (50, 0), (100, 50), (50, 100) and (0, 50).
        const double a = i * step - M_PI / 2;
        points.append(QPointF(std::cos(a) * w + w, std::sin(a) * h + h));
        if (scale != 1.0)
            points.append(QPointF(std::cos(a + step / 2) * scale * w + w, std::sin(a + step / 2) * scale * h + h));
    }
    // Polygons are painted as open polylines: ending on the first point
    // draws the closing side.
    const QPointF start = points.first();
    points.append(start);
    if (StylePolygon *polygon = StylePolygon::cast(object))
        polygon->setPolygon(points);
    return StyleObjectRef(object);
}

StyleObjectRef FigmaImporter::createLine(const KiwiObject &node, NodeRecord &record, StyleObjectRef parent)
{
    StyleObject *object = tree->object(tree->create(uuidOfRecord(record), QUuid(), StyleObjectKind::Line, parent, -1));
    if (!object)
        return StyleObjectRef();
    object->setName(record.name);
    UpdateBracket bracket(object);
    readGeometry(node, object, false);
    int strokeBlob = -1;
    readAppearance(node, IStyleShapeAppearance::cast(object), &strokeBlob);
    QSizeF size(-1, -1);
    readSize(node.value("size"_kiwi), size);
    QTransform transform;
    readTransform(node, transform);
    // The node's transform goes into the end points themselves, so the line is stored by its two
    // mapped ends and not as a transformed box.
    QPointF p1 = transform.map(QPointF(0, 0));
    QPointF p2 = transform.map(QPointF(size.width(), size.height()));
    // The top left corner of both ends becomes the position, and the ends are kept relative to it.
    // Ends (50, 20) and (10, 60) give origin (10, 20), p1 (40, 0) and p2 (0, 40), so the slope and
    // direction survive.
    const QPointF origin(qMin(p1.x(), p2.x()), qMin(p1.y(), p2.y()));
    p1 -= origin;
    p2 -= origin;
    StyleLine *line = StyleLine::cast(object);
    if (line) {
        line->setP1(p1);
        line->setP2(p2);
    }
    QPointF position = origin;
    // Inside a frame the position counts from the inner edge of the paddings: an origin x of 30
    // with a left padding of 10 gives 20.
    if (IStyleFrame *frame = IStyleFrame::cast(object->frameParent())) {
        position.rx() -= frame->paddings().paddingLeft();
        position.ry() -= frame->paddings().paddingTop();
    }
    if (StyleShape *shape = StyleShape::cast(object))
        shape->setPosition(position);
    return StyleObjectRef(object);
}

// Takes the outline from the vector network if the node names one, else from the stroke's command
// blob, else from the node's box.
StyleObjectRef FigmaImporter::createVector(const KiwiObject &node, NodeRecord &record, StyleObjectRef parent)
{
    StyleObject *object = tree->object(tree->create(uuidOfRecord(record), QUuid(), StyleObjectKind::Path, parent, -1));
    if (!object)
        return StyleObjectRef();
    object->setName(record.name);
    UpdateBracket bracket(object);
    readGeometry(node, object, true);
    IStyleShapeAppearance *appearance = IStyleShapeAppearance::cast(object);
    int strokeBlob = -1;
    int fillBlob = -1;
    readAppearance(node, appearance, &strokeBlob, &fillBlob);
    QSizeF size(-1, -1);
    readSize(node.value("size"_kiwi), size);
    const auto data = node.constFind("vectorData"_kiwi);
    // Handed back all the same, so that the walk drops it when it found no place.
    if (data == node.constEnd())
        return StyleObjectRef(object);
    const KiwiObject vectorData = data->toObject();
    QSizeF normalized(-1, -1);
    readSize(vectorData.value("normalizedSize"_kiwi), normalized);
    const qint64 network = vectorData.value("vectorNetworkBlob"_kiwi).toInteger(-1);
    // Scales network coordinates from the normalized size to the node's size: 200 over 100 doubles
    // each x. A normalized side that is missing or zero gives a factor of 1 and avoids the
    // division by zero.
    const double sx = normalized.width() > 0 ? size.width() / normalized.width() : 1;
    const double sy = normalized.height() > 0 ? size.height() / normalized.height() : 1;
    StylePath *path = StylePath::cast(object);
    QList<StylePathElement> elements;
    if (network >= 0) {
        int closed = 0;
        // The result is not checked: an index without a blob leaves elements empty and closed at
        // 0, so the path gets no elements and the fill is cleared.
        decodeVectorNetwork(int(qMin<qint64>(network, INT_MAX)), elements, closed);
        for (StylePathElement &element : elements)
            element.point = QPointF(element.point.x() * sx, element.point.y() * sy);
        if (path)
            path->setElements(elements);
        // Has to come after readAppearance, which handles the node's own appearance and would
        // otherwise have the last word on the fill.
        if (closed == 0 && appearance)
            appearance->setFill(StyleShapeFill());
        return StyleObjectRef(object);
    }
    // These points are used as they are; sx and sy apply to network coordinates only.
    decodeCommands(strokeBlob, elements);
    if (elements.isEmpty()) {
        // Nothing to draw from: the node's box, hidden.
        const double w = size.width();
        const double h = size.height();
        elements = {StylePathElement(StylePathElement::Move, QPointF(0, 0)),
                    StylePathElement(StylePathElement::Line, QPointF(w, 0)),
                    StylePathElement(StylePathElement::Line, QPointF(w, h)),
                    StylePathElement(StylePathElement::Line, QPointF(0, h)),
                    StylePathElement(StylePathElement::Line, QPointF(0, 0))};
        if (appearance) {
            // The stroke and the fill inside it are held here as copies, so each must be set back
            // on its owner to take effect. Only the transparent flag changes, and the other stroke
            // settings stay.
            StyleShapeStroke stroke = appearance->stroke();
            StyleShapeFill strokeFill = stroke.fill();
            strokeFill.setTransparent(true);
            stroke.setFill(strokeFill);
            appearance->setStroke(stroke);
            StyleShapeFill fill = appearance->fill();
            fill.setTransparent(true);
            appearance->setFill(fill);
        }
    }
    if (path)
        path->setElements(elements);
    return StyleObjectRef(object);
}
