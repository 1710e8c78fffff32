#pragma once

#include "design/import/figma/KiwiSchema.h"
#include "design/import/figma/KiwiValue.h"
#include "design/model/StyleObjectRef.h"
#include "design/model/StyleShapeFont.h" // Shapes, paints, text
#include "design/model/StyleShapeStroke.h" // Shapes, paints, text

#include <QByteArray>
#include <QColor>
#include <QTransform>
#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QMultiHash>
#include <QSet>
#include <QString>
#include <QUuid>

#include <functional>

class IStyleReaderProgress;
class StyleObject;
class StyleObjectTreeMeta;
// Shapes, paints, text
class IStyleRoundedShape;
class IStyleShapeAppearance;
struct StylePathElement;
struct StyleTextBlock;

// Bounds applied to untrusted archives. The defaults are generous: far above
// real documents, far below what would exhaust memory.
struct FigmaImportLimits
{
    qint64 maxEntrySize = qint64(1) << 30;      // one zip entry, uncompressed
    qint64 maxArchiveTotal = qint64(4) << 30;   // all entries read, uncompressed
    qint64 maxChunkSize = qint64(1) << 30;      // one decompressed canvas chunk
    int maxNodeDepth = 1024;                    // nesting of the node tree walk
    int decodeThreads = 0;                      // for long arrays; 0: as many as the machine has
};

// Decompresses length bytes of data at pos into out: a raw deflate stream
// (windowBits -15) or a zlib/gzip stream for other window bits. Fails when the
// stream is incomplete or its output would exceed maxOutput bytes; exceeded,
// when given, tells the second case.
bool inflateRange(const QByteArray &data, qint64 pos, qint64 length, QByteArray &out, int windowBits,
                  qint64 maxOutput = FigmaImportLimits().maxChunkSize, bool *exceeded = nullptr);
// Decompresses one zstd frame of length bytes at pos into out. The frame must
// record its content size, which must not exceed maxOutput.
bool zstdDecompressRange(const QByteArray &data, qint64 pos, qint64 length, QByteArray &out,
                         qint64 maxOutput = FigmaImportLimits().maxChunkSize);

// 64-bit guid of a node: sessionID in the low 32 bits, localID in the high ones.
bool readGuid(const KiwiObject &object, const QString &member, qint64 &guid);
bool readGuid(const KiwiObject &object, const KiwiName &member, qint64 &guid);
QUuid guidToUuid(qint64 first, qint64 second);
QUuid guidUuid(const KiwiObject &guid);
int blendModeComposition(int blendMode);

// Turns a Figma file (a zip archive of a Kiwi-encoded canvas and its images)
// into design objects of a meta tree. One object serves one import.
class FigmaImporter
{
public:
    enum NodeType {
        NoType = -2,
        UnknownType = -1,
        Document = 1,
        Canvas = 2,
        Frame = 4,
        BooleanOperation = 5,
        Vector = 6,
        Star = 7,
        Line = 8,
        Ellipse = 9,
        RegularPolygon = 11,
        RoundedRectangle = 12,
        Text = 13,
        Symbol = 15,
        Instance = 16,
        Section = 25,
        Variable = 28,
        VariableSet = 31,
        Brush = 37,
    };

    enum Flag : quint8 {
        DumpSchemaFlag = 0x01,
        DumpJsonFlag = 0x02,
        BuildingComponentsFlag = 0x04,
    };

    struct NodeRecord
    {
        int index = -1;
        int type = NoType; // of the listed node, as nodeType() gives it
        QString name;
        qint64 guid = -1;
        qint64 parentGuid = -1;
        QString componentName;
        QUuid componentId;
        QUuid stateId;
        // The walk's links, by place in the record table: the parent's record
        // and a run of the children's records in position order.
        int parent = -1;
        quint32 firstChild = 0;
        quint32 childCount = 0;
        bool walking = false;
    };

    struct ArtboardEntry
    {
        enum : quint8 { Visible = 0x01, InternalOnly = 0x02 };
        quint8 flags = 0;
        StyleObject *artboard = nullptr;
    };

    struct ImageEntry
    {
        QUuid uuid;
        int index = -1;
        int naming = 0;
    };

    // Layout record of an auto-layout container; filled by the frame layout code.
    struct StackRecord
    {
        StyleObject *shape = nullptr;
        int orientation = 0;            // 1 horizontal, 2 vertical
        double spacing = 0.0;           // -1: spread evenly
        double verticalPadding = 0.0;
        double horizontalPadding = 0.0;
        bool primaryHug = false;
        bool counterHug = false;
    };

    // A node converter: (node, record, parent) in, created object out.
    using NodeConverter =
        std::function<StyleObjectRef(FigmaImporter &, const KiwiObject &node, NodeRecord &record,
                                     StyleObjectRef parent)>;

    FigmaImporter(int mode, bool dumpJson, bool dumpSchema, IStyleReaderProgress *progress);
    ~FigmaImporter();
    FigmaImporter(const FigmaImporter &) = delete;
    FigmaImporter &operator=(const FigmaImporter &) = delete;

    void reset();
    bool import(StyleObjectTreeMeta *tree, const QString &fileName);
    bool readArchive(const QString &fileName, QJsonValue &canvas);
    // The same read into the compact form, for readers of the whole canvas.
    bool readArchive(const QString &fileName, KiwiDocument &canvas);
    // The import of an already decoded canvas; fileName only names the source
    // in error lines.
    bool importCanvas(StyleObjectTreeMeta *tree, const QJsonValue &canvas, const QString &fileName = QString());
    // The same for a canvas decoded compactly, which the importer takes over.
    bool importCanvas(StyleObjectTreeMeta *tree, KiwiDocument &&canvas, const QString &fileName = QString());
    const QString &errorString() const { return errorText; }
    // What stopped the last archive read when it added no error line (the
    // canvas entry unreadable or not decodable), for callers that report it.
    const QString &canvasFailure() const { return m_canvasFailure; }

    void setLimits(const FigmaImportLimits &limits) { m_limits = limits; }
    const FigmaImportLimits &limits() const { return m_limits; }

    // Canvas container.
    bool decodeCanvas(const QByteArray &canvas, const QString &path, QJsonValue &value);
    // levels: the definitions' levels by index when already known (definitionLevels).
    static void appendDefinitionText(QString &text, const KiwiSchema &schema, const KiwiDefinition &definition,
                                     const QVector<int> *levels = nullptr);
    static void appendFieldText(QString &text, const KiwiSchema &schema, const KiwiDefinition &definition,
                                const KiwiField &field, const QVector<int> *levels = nullptr);
    static int definitionLevel(const KiwiSchema &schema, const KiwiDefinition &definition, int depth, int limit);
    static QVector<int> definitionLevels(const KiwiSchema &schema);
    static QString schemaText(const QByteArray &header, qint32 version, const KiwiSchema &schema);

    // Node tree.
    // Builds the node tree from the decoded canvas, then releases the canvas.
    bool buildDocument();
    bool readBlobs(const KiwiObject &root);
    bool readNodeChanges(const KiwiObject &root);
    static int nodeType(const KiwiObject &node);
    // The code of a node type by its name; present: whether the node names one.
    static int typeCode(bool present, const QString &name);
    int blendMode(const KiwiObject &node);
    bool buildNode(qint64 guid, StyleObjectRef parent);
    StyleObjectRef createNode(int type, const KiwiObject &node, NodeRecord &record, StyleObjectRef parent);
    StyleObjectRef createCanvas(const KiwiObject &node, NodeRecord &record, StyleObjectRef parent);
    StyleObject *createArtboard(const QUuid &uuid, const QString &name, bool workspace, quint8 entryFlags,
                                StyleObjectRef parent);
    void collectArtboards(QList<ArtboardEntry> &ordered);
    void fitArtboards(const QList<ArtboardEntry> &ordered, qint64 &total, int &count);
    StyleObject *buildComponent(const QUuid &componentId);
    bool readGuidPath(const KiwiObject &node, QList<QUuid> &path) const;
    StyleObject *findByGuidPath(StyleObject *object, const QList<QUuid> &path) const;

    // Registers the converter of a node type; node types without one create no
    // object and their children are walked with an empty parent.
    void setConverter(int type, const NodeConverter &converter) { m_converters.insert(type, converter); }
    StyleObjectTreeMeta *objectTree() const { return tree; }

    // Read access for diagnostics and tests: the records by guid (parents
    // that are not listed and the walk's root too), and the guids of a
    // record's children in position order.
    QHash<qint64, NodeRecord> nodeRecords() const;
    QList<qint64> nodeChildren(qint64 guid) const;
    const QMap<qint64, QByteArray> &blobMap() const { return blobs; }
    const QHash<QString, ImageEntry> &imageEntries() const { return images; }
    const QHash<QUuid, QUuid> &overrideKeyMap() const { return overrideKeys; }
    StyleObjectRef workspace() const { return workspaceArtboard; }
    int internalPages() const { return internalPageCount; }
    // Index of an image's theme resource, looked up by its uuid; -1 when the
    // image produced no resource.
    int imageResourceIndex(const QString &key) const;

    static bool readColor(const KiwiObject &color, QColor &value);
    static bool readTransform(const KiwiObject &node, QTransform &transform);

    // Frames, variables, symbols
    struct VariableSetRecord
    {
        qint64 guid = -1;
        QString name;
        bool isPublishable = false;
    };
    struct VariableValue
    {
        qint64 modeGuid = -1;
        int dataType = -2;
        int resolvedType = -2;
        bool boolValue = false;
        QString textValue;
        double floatValue = 0.0;
        QColor colorValue;
        StyleShapeFont fontValue;
        qint64 aliasGuid = -1;
        QString aliasKey;               // an alias to a library variable: its asset key
    };
    struct VariableRecord
    {
        qint64 guid = -1;
        QString name;
        QUuid uuid;
        qint64 setGuid = -1;
        bool isPublishable = false;
        int blendMode = -2;
        bool mask = false;
        int maskType = -2;
        int resolvedType = -2;
        QList<VariableValue> values;
    };
    struct VariableModeRecord
    {
        qint64 modeGuid = -1;
        qint64 setGuid = -1;
        QString name;
        int themeIndex = -1;
    };
    // Source of the identities the importer makes up (variables, assets,
    // instances placed on pages); tests give a repeatable one.
    void setUuidGenerator(const std::function<QUuid()> &generator) { m_uuidGenerator = generator; }
    // Made-up identities follow from the archive and their order, so that
    // converting the same file twice writes the same bytes.
    QUuid newUuid() const
    {
        return m_uuidGenerator ? m_uuidGenerator() : QUuid::createUuidV5(m_uuidSeed, QByteArray::number(++m_uuidCounter));
    }

    StyleObjectRef createFrame(const KiwiObject &node, NodeRecord &record, StyleObjectRef parent);
    bool readGeometry(const KiwiObject &node, StyleObject *shape, bool withTransform);
    void readStack(const KiwiObject &node, StyleObject *shape);
    static bool readStackPaddings(const KiwiObject &node, double &left, double &top, double &right, double &bottom);
    static bool readUnitValue(const KiwiObject &object, QPair<int, double> &value);
    static void transformPlacement(const QTransform &transform, const QSizeF &size, QPointF &position,
                                   double &rotation);
    static void sortChildrenAlongStack(QList<StyleObject *> &children, int orientation, const StyleObject *container);
    void finishLayout(StyleObjectRef object);
    void applyStack(StyleObject *container, const StackRecord &record);
    bool applyStackToChildren(StyleObject *container, const QRectF &inner, const QPointF &offset,
                              const StackRecord &record);
    const QHash<StyleObject *, StackRecord> &horizontalStackTable() const { return horizontalStacks; }
    const QHash<StyleObject *, StackRecord> &verticalStackTable() const { return verticalStacks; }

    bool readVariableSet(const KiwiObject &node, qint64 guid);
    bool readVariable(const KiwiObject &node, qint64 guid);
    bool readVariableValue(const KiwiObject &entry, VariableValue &value);
    bool readVariableReference(const KiwiObject &reference, VariableValue &value) const;
    const VariableValue *resolveVariableValue(const QList<VariableValue> &values, int index) const;
    // The variable an alias names, by guid or by asset key, whether the file
    // defines it or holds a copy from a library; null when it has neither.
    const VariableRecord *aliasTarget(const VariableValue &alias) const;
    static int variableDataType(const KiwiObject &object);
    static int variableResolvedType(const KiwiObject &object, const QString &member);
    bool readVariableMode(const KiwiObject &mode, qint64 setGuid);
    void buildThemes();
    void assetUuid(const QString &key, const QString &version, QUuid &uuid);
    const QMap<qint64, VariableSetRecord> &variableSetTable() const { return variableSets; }
    const QMap<qint64, VariableRecord> &variableTable() const { return variables; }
    const QMap<qint64, VariableModeRecord> &variableModeTable() const { return variableModes; }
    const QMap<QUuid, QString> &assetReferenceTable() const { return assetReferences; }

    StyleObjectRef createSymbol(const KiwiObject &node, NodeRecord &record, StyleObjectRef parent);
    StyleObjectRef createInstance(const KiwiObject &node, NodeRecord &record, StyleObjectRef parent);
    bool readEditInfo(const KiwiObject &node, qint32 &modification) const;
    bool readSymbolOverride(const KiwiObject &override, struct SymbolOverrideSet &set);
    // Whether an instance keeps the size its node gives rather than its content's.
    bool isFixedInstance(const KiwiObject &node, StyleObject *instance) const;
    StyleObject *promoteGroupToArtboard(StyleObject *group, StyleObject *page);
    // A page whose children are all clipped groups becomes one artboard per
    // group, appended to ordered, and is removed; false leaves it alone.
    bool splitPage(StyleObject *page, QList<ArtboardEntry> &ordered);
    // End of frames, variables, symbols

    // Shapes, paints, text
    enum StrokeChange : int { StrokePaint = 0x1, StrokeWeight = 0x2, StrokeDash = 0x4, StrokeAlign = 0x8 };
    // One entry of a text's style override table, by its styleID.
    struct TextStyleOverride
    {
        int styleID = 0;
        StyleShapeFont font;
        QUuid inheritedStyle;
        QUuid textStyle;
        StyleShapeFill fill;
    };
    // Caps on counts read from vector data, far above what real files hold.
    static constexpr quint32 MaxPolygonPoints = 4096;

    // Appearance and paints.
    bool readAppearance(const KiwiObject &node, IStyleShapeAppearance *appearance, int *strokeBlob = nullptr,
                        int *fillBlob = nullptr);
    int readFill(const KiwiArray &paints, StyleShapeFill &fill);
    int readStroke(const KiwiObject &node, int &changes, StyleShapeStroke &stroke);
    bool readPaintColor(const KiwiObject &paint, QUuid &link, QColor &color);
    static bool readGradientStops(const KiwiObject &paint, StyleShapeGradient &gradient);
    bool readImagePaint(const KiwiObject &paint, StyleShapeTexture &texture);
    bool resolveImage(const KiwiObject &paint, StyleShapeTexture &texture);
    static int imageScaleMode(const KiwiObject &paint);
    int paintType(const KiwiObject &paint);
    int strokeCap(const KiwiObject &node);
    void readFillStyle(const KiwiObject &node);
    // A text style: the design's named font, kept as a theme font of the
    // same name.
    void readTextStyleDefinition(const KiwiObject &node, const NodeRecord &record);

    // Shapes and vector data.
    StyleObjectRef createVector(const KiwiObject &node, NodeRecord &record, StyleObjectRef parent);
    StyleObjectRef createPolygon(const KiwiObject &node, NodeRecord &record, StyleObjectRef parent, bool regular);
    StyleObjectRef createLine(const KiwiObject &node, NodeRecord &record, StyleObjectRef parent);
    StyleObjectRef createEllipse(const KiwiObject &node, NodeRecord &record, StyleObjectRef parent);
    StyleObjectRef createRectangle(const KiwiObject &node, NodeRecord &record, StyleObjectRef parent);
    StyleObjectRef createBooleanOperation(const KiwiObject &node, NodeRecord &record, StyleObjectRef parent);
    static bool readSize(const KiwiValue &value, QSizeF &size);
    static bool readCorners(const KiwiObject &node, IStyleRoundedShape *shape);
    static bool readGeometryBlob(const KiwiArray &geometry, int &blobIndex, int &windingRule);
    bool decodeCommands(int blobIndex, QList<StylePathElement> &elements) const;
    bool decodeVectorNetwork(int blobIndex, QList<StylePathElement> &elements, int &closed) const;
    static int booleanOperation(const KiwiObject &node);

    // Text.
    StyleObjectRef createText(const KiwiObject &node, NodeRecord &record, StyleObjectRef parent);
    bool readTextStyle(const KiwiObject &object, StyleShapeFont &font);
    static bool readFontName(const KiwiObject &object, StyleShapeFont &font);
    static int textAlignment(const KiwiObject &node);
    bool readTextData(const KiwiObject &textData, const StyleShapeFont &base, QString &text,
                      QList<StyleTextBlock> &blocks, QSizeF &layoutSize);
    bool readStyleOverride(const KiwiObject &entry, QMap<int, TextStyleOverride> &overrides);
    bool readStyleReference(const KiwiObject &reference, QUuid &uuid);
    // End of shapes, paints, text

private:
    void registerConverters();
    bool build(const QString &fileName);
    void resetTree();
    void addImage(const QString &key, const QByteArray &data);
    void report(int percent);
    void appendError(const QString &fileName);
    bool hasParentCycle() const;
    // The record of a guid, or -1.
    int recordOf(qint64 guid) const { return m_recordOf.value(guid, -1); }
    int addRecord(qint64 guid);
    bool buildRecord(int index, StyleObjectRef parent);
    void propagateStateGroups(const QList<qint64> &stateGroups);
    void queuePendingSymbols(const QList<qint64> &symbols);
    bool isStackContainer(StyleObject *object) const;
    void discardUnplaced(StyleObjectRef created);
    // Nodes of the canvas being built.
    qsizetype nodeCount() const { return m_nodes.size(); }
    KiwiObject nodeAt(qsizetype index) const { return m_nodes.at(index).toObject(); }
    void releaseCanvas();
    static double roundOpacity(double opacity);

    // The decoded canvas, kept compact and read in place (a canvas given as
    // JSON is converted to it first); released once the node tree is built.
    KiwiDocument m_canvas;
    KiwiArray m_nodes;
    bool m_compact = false;
    bool m_decodeCompact = false;
    // Records of the listed nodes and of the parents they name, in the order
    // they were met; m_recordOf finds them by guid, m_childRecords holds the
    // runs of children.
    QList<NodeRecord> m_records;
    QHash<qint64, int> m_recordOf;
    QList<int> m_childRecords;
    QHash<QUuid, QUuid> overrideKeys;
    QMultiHash<QUuid, qint64> pendingSymbols;
    IStyleReaderProgress *progress;
    QString errorText;
    qint32 mode;
    quint8 flags;
    StyleObjectTreeMeta *tree = nullptr;
    StyleObjectRef workspaceArtboard;
    qint32 internalPageCount = 0;
    QList<ArtboardEntry> artboards;
    QMap<qint64, QByteArray> blobs;
    QHash<QString, ImageEntry> images;
    QHash<StyleObject *, StackRecord> horizontalStacks;
    QHash<StyleObject *, StackRecord> verticalStacks;
    QSet<StyleObject *> resizeToFitGroups;
    // Frames, variables, symbols
    QMap<qint64, VariableSetRecord> variableSets;
    QMap<qint64, VariableRecord> variables;
    QMap<qint64, VariableModeRecord> variableModes;
    QMap<QUuid, QString> assetReferences;
    // Copies of library variables the file holds: they make no theme colours
    // but give references to them their values.
    QMap<qint64, VariableRecord> libraryVariables;
    QMap<QString, qint64> variableKeys;
    std::function<QUuid()> m_uuidGenerator;
    QUuid m_uuidSeed;
    mutable quint64 m_uuidCounter = 0;
    // End of frames, variables, symbols

    // Enum names met in the canvas, matched once each.
    KiwiNameCodes m_blendModes;
    KiwiNameCodes m_paintTypes;
    KiwiNameCodes m_strokeCaps;

    FigmaImportLimits m_limits;
    QHash<int, NodeConverter> m_converters;
    int m_walkDepth = 0;
    bool m_nodeListBroken = false;
    QString m_canvasFailure;
};
