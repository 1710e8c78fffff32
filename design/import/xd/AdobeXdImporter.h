#pragma once

#include "design/import/xd/AdobeXdJsonObject.h"
#include "design/model/StylePath.h"
#include "design/model/StyleObjectRef.h"
#include "design/model/StyleShapeFill.h"
#include "design/model/StyleShapeFont.h"
#include "design/model/StyleShapePaddings.h"
#include "design/model/StyleShapeStroke.h"
#include "design/model/StyleTextFrame.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QFont>
#include <QFontMetricsF>
#include <QRectF>
#include <QRgb>
#include <QSet>
#include <QString>
#include <QTransform>
#include <QUuid>

class IStyleReaderProgress;
class QIODevice;
class IStyleShapeAppearance;
class QFont;
class StyleObject;
class StyleObjectTheme;
class StyleObjectTreeMeta;
class StyleShapeGradient;
class StyleThemeFontValue;

// One measured run of a text line, kept only while its text is converted.
struct AdobeXdTextRun
{
    double x = 0.0;
    double y = 0.0;
    int from = 0;
    int to = 0;
    StyleShapeFill fill;
    StyleShapeFont font;
};

using AdobeXdTextLine = QList<AdobeXdTextRun>;
using AdobeXdTextParagraph = QList<AdobeXdTextLine>;

// Bounds applied to untrusted archives. Generous for real documents, far
// below what would exhaust memory.
struct AdobeXdImportLimits
{
    qint64 maxEntrySize = qint64(256) << 20;    // one entry, uncompressed, as the zip directory states it
    qint64 maxArchiveTotal = qint64(2) << 30;   // every entry read, uncompressed
    int maxEntryCount = 200000;                 // entries listed in the zip directory
    int maxNodeDepth = 200;                     // nesting of scene nodes (groups in groups ...)
    int maxRuns = 100000;                       // measured runs of one text
};

// Turns an Adobe XD file (a zip archive of JSON scene files and binary
// resources) into design objects of a meta tree. One importer serves one import.
class AdobeXdImporter
{
public:
    // Shared by the converters; filled during one import.
    StyleObjectTreeMeta *tree = nullptr;
    IStyleReaderProgress *progress = nullptr;
    QJsonDocument document;
    AdobeXdJsonObject clipPaths;
    AdobeXdJsonObject gradients;
    QHash<QUuid, QString> componentGroups;
    QHash<QUuid, QString> colorGroups;
    QHash<QUuid, QString> characterStyleGroups;
    QList<StyleObject *> components;
    QSet<StyleObject *> frameContainers;
    QSet<StyleObject *> horizontalStacks;
    QSet<StyleObject *> verticalStacks;
    QString errorText;

    bool import(StyleObjectTreeMeta *tree, const QString &fileName);
    // The same from an archive already in memory or open elsewhere; fileName
    // only names the source in error lines.
    bool import(StyleObjectTreeMeta *tree, QIODevice *device, const QString &fileName);
    const QString &errorString() const { return errorText; }

    void setLimits(const AdobeXdImportLimits &limits) { m_limits = limits; }
    const AdobeXdImportLimits &limits() const { return m_limits; }
    // Objects without an id in the file get uuids derived from this seed and a
    // counter, so the same file always gives the same document. A null seed
    // (the default) derives one from the archive's directory.
    void setUuidSeed(const QUuid &seed) { m_uuidSeed = seed; }

    // Archive walk and dispatch.
    bool readChildren(const AdobeXdJsonArray &children, StyleObjectRef parent, const QTransform &parentTransform);
    bool readArtboard(const AdobeXdJsonObject &node);
    static QString readName(const AdobeXdJsonObject &node);
    static QUuid uuidFromId(const QString &id);
    static StyleShapePaddings readContentPadding(const AdobeXdJsonObject &ux);

    // Document library and theme.
    bool readDocumentLibrary(const AdobeXdJsonObject &root);
    bool readColorElement(const AdobeXdJsonObject &element);
    bool readCharacterStyleElement(const AdobeXdJsonObject &element);
    bool readVideoElement(const AdobeXdJsonObject &element);
    struct GroupRecord
    {
        QString name;
        QString parentId;
    };
    using GroupTable = QHash<QUuid, GroupRecord>;
    static QString groupPath(const GroupTable &groups, const QString &id, int &kind);
    static QString groupedName(const QHash<QUuid, QString> &groups, const QString &name, const QUuid &id);
    static int ensureTheme(StyleObjectTheme *theme, const QString &name);
    static QUuid findThemeColor(StyleObjectTheme *theme, const StyleShapeFill &fill);
    // findThemeColor through an index of the theme's colour values, so a
    // document with many colours and many fills stays linear.
    QUuid themeColorFor(const StyleShapeFill &fill);
    // The coarse key of that index: equal fills always have equal keys.
    struct FillKey
    {
        int type = 0;
        bool transparent = true;
        QRgb rgba = 0;
        QUuid texture;
        QUuid link;
        bool operator==(const FillKey &other) const
        {
            return type == other.type && transparent == other.transparent && rgba == other.rgba
                && texture == other.texture && link == other.link;
        }
    };

    // Groups, symbols and copies.
    bool readSymbols(const AdobeXdJsonObject &root);
    StyleObject *readGroup(const AdobeXdJsonObject &node, StyleObjectRef parent, const QTransform &parentTransform);
    StyleObject *readSymbol(const AdobeXdJsonObject &node, StyleObjectRef parent, const QTransform &parentTransform);
    bool readSymbolState(const AdobeXdJsonObject &stateNode, StyleObject *component, const QUuid &componentId,
                         bool isDefault);
    bool readSyncMap(const AdobeXdJsonObject &ux, StyleObject *component);
    StyleObject *readRepeatGrid(const AdobeXdJsonObject &node, StyleObjectRef parent, const QTransform &parentTransform);
    StyleObject *readMaskGroup(const AdobeXdJsonObject &node, const AdobeXdJsonObject &clip, StyleObjectRef parent,
                               const QTransform &parentTransform);
    StyleObject *readSyncRef(const AdobeXdJsonObject &node, StyleObjectRef parent, const QTransform &parentTransform);

    // Post-processing.
    void linkComponentStates(StyleObject *component);
    void syncComponentStates(const QUuid &componentId);
    static void copyStatePaddings(StyleObject *master, StyleObject *other);
    void adjustFrameContainers();
    static void adjustDockedChildMargins(StyleObject *container, const QRectF &clientRect);
    static QRectF textRunsBounds(const QString &text, const QFont &defaultFont,
                                 const QList<AdobeXdTextParagraph> &paragraphs);

    // Shapes.
    StyleObject *readShape(const AdobeXdJsonObject &node, StyleObjectRef parent, const QTransform &parentTransform);
    StyleObject *readRect(const AdobeXdJsonObject &node, StyleObjectRef parent, const AdobeXdJsonObject &shape,
                          const QTransform &parentTransform);
    StyleObject *readLine(const AdobeXdJsonObject &node, StyleObjectRef parent, const AdobeXdJsonObject &shape,
                          const QTransform &parentTransform);
    StyleObject *readCircle(const AdobeXdJsonObject &node, StyleObjectRef parent, const AdobeXdJsonObject &shape,
                            const QTransform &parentTransform);
    StyleObject *readEllipse(const AdobeXdJsonObject &node, StyleObjectRef parent, const AdobeXdJsonObject &shape,
                             const QTransform &parentTransform);
    StyleObject *readPolygon(const AdobeXdJsonObject &node, StyleObjectRef parent, const AdobeXdJsonObject &shape,
                             const QTransform &parentTransform);
    StyleObject *readPath(const AdobeXdJsonObject &node, StyleObjectRef parent, const AdobeXdJsonObject &shape,
                          const QTransform &parentTransform);
    void readPathContent(StyleObject *object, const AdobeXdJsonObject &node, const AdobeXdJsonObject &shape,
                         const QTransform &parentTransform);
    StyleObject *readCompound(const AdobeXdJsonObject &node, StyleObjectRef parent, const AdobeXdJsonObject &shape,
                              const QTransform &parentTransform);

    // Fills, strokes and blend modes.
    bool readFill(const AdobeXdJsonObject &style, StyleShapeFill &fill);
    bool applyFill(const AdobeXdJsonObject &style, StyleObject *shape);
    bool readPaint(const AdobeXdJsonValue &value, int kind, StyleShapeFill &fill);
    void readGradient(const AdobeXdJsonValue &value, StyleShapeGradient &gradient);
    static bool readColor(const AdobeXdJsonObject &color, QColor &out);
    void readStroke(const AdobeXdJsonObject &style, StyleShapeStroke &stroke);
    void applyStroke(const AdobeXdJsonObject &style, StyleObject *shape);
    static StyleShapeStroke defaultStroke();
    static bool readBlendMode(const AdobeXdJsonObject &style, IStyleShapeAppearance *appearance);

    // Texts and fonts.
    StyleObject *readText(const AdobeXdJsonObject &node, StyleObjectRef parent, const QTransform &parentTransform);
    static bool readFont(const AdobeXdJsonObject &font, StyleShapeFont &out);
    void readTextAttributes(const AdobeXdJsonObject &style, StyleObject *text);
    static void readTextFrame(const AdobeXdJsonObject &text, StyleTextFrame &frame);
    void readTextParagraphs(const AdobeXdJsonObject &text, const StyleShapeFont &baseFont,
                            QList<AdobeXdTextParagraph> &paragraphs);
    void readTextRun(const AdobeXdJsonObject &run, const StyleShapeFont &baseFont, AdobeXdTextRun &out);
    static bool readCharacterStyleContent(const AdobeXdJsonObject &element, StyleThemeFontValue &value);

    // Placement.
    bool readTransform(const AdobeXdJsonObject &node, const AdobeXdJsonObject &ux, const QTransform &parentTransform,
                       StyleObject *shape);
    void readConstraints(const AdobeXdJsonObject &ux, StyleObject *shape);

private:
    // The steps every single-object converter shares; content runs between
    // the constraints and the placement.
    template<typename Content>
    StyleObject *readObject(const AdobeXdJsonObject &node, StyleObject *object, const QTransform &parentTransform,
                            Content &&content);
    StyleObject *createObject(int kind, const QUuid &uuid, StyleObjectRef parent);
    QUuid nodeUuid(const AdobeXdJsonObject &node);
    QUuid newUuid();
    void addFrameContainer(StyleObject *object);
    void reportProgress(int value);
    struct FontMetrics
    {
        StyleShapeFont font;
        QFont qfont;
        QFontMetricsF metrics;
        double ascent = 0.0;
        QHash<QString, QSizeF> sizes;   // measured parts of texts
    };
    FontMetrics &metricsFor(const StyleShapeFont &font);
    QSizeF measure(const StyleShapeFont &font, const QString &part);
    void start(StyleObjectTreeMeta *target);
    bool readArchive(QIODevice *device, const QString &fileName);

    AdobeXdImportLimits m_limits;
    QUuid m_uuidSeed;
    quint64 m_uuidCounter = 0;
    int m_depth = 0;
    // Set when scene nodes nest beyond maxNodeDepth: the import then fails
    // instead of handing back a document with the deep part missing.
    bool m_tooDeep = false;
    // Insertion order of frameContainers, so the post-processing does not
    // depend on pointer hashing.
    QList<StyleObject *> m_frameContainerOrder;
    // Theme colour index: for a coarse key of a fill, the colours whose
    // compared values may equal it, in colour order.
    QHash<FillKey, QList<int>> m_colorIndex;
    bool m_colorIndexValid = false;
    QList<FontMetrics> m_metrics;
};

size_t qHash(const AdobeXdImporter::FillKey &key, size_t seed = 0);

// The subset of SVG path data XD writes: upper-case M, L, C and Z, every token
// followed by exactly one blank. Appends to elements; true when the list is
// not empty afterwards.
bool parseSvgPathData(const QString &text, QList<StylePathElement> &elements);
bool parseSvgNumber(const QString &text, int &cursor, double &value);
bool skipSvgBlank(const QString &text, int &cursor);
